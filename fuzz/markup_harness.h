// A harness that runs client text through the input filter chain and checks
// what must hold for any bytes: each filter's measuring and filling passes
// agree on the length, every position map stays inside the client's text,
// and the prosody points and marks stay inside the filtered text. Shared by
// the markup property test and the markup fuzz target.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/dict/regex.h"
#include "core/markup/markup_hooks.h"
#include "core/markup/markup_parser.h"
#include "core/markup/markup_state.h"
#include "core/markup/text_filter.h"
#include "core/runtime/language.h"
#include "core/runtime/memory.h"

namespace qx::fuzz {

// Converter doubles with the converters' contract: replacement text in
// SayAsTag form (up to the whole capacity), or -1 with the content copied.
inline int32_t CopyDeclined(const char* content, char* out, int32_t capacity) {
  const size_t length = std::min<size_t>(std::strlen(content), static_cast<size_t>(capacity - 1));
  std::memcpy(out, content, length);
  out[length] = '\0';
  return -1;
}

// "<" marker kind ">" body "</" marker ">", the body repeated while `fill`
// asks for a long output; -1 when even one body does not fit.
inline int32_t WriteTag(char* out, int32_t capacity, char kind, std::string_view body, bool fill) {
  std::string text = std::string("<") + SayAsMarker + kind + ">";
  const std::string close = std::string("</") + SayAsMarker + ">";
  text += body;
  while (fill && !body.empty() && text.size() + body.size() + close.size() < static_cast<size_t>(capacity)) {
    text += body;
  }
  text += close;
  if (text.size() >= static_cast<size_t>(capacity)) return -1;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return 1;
}

inline int32_t SayAsDouble(char* content, char* out, int32_t capacity, char* interpretAs, char* format,
                           char* /*detail*/, char* pausetime, void* /*sentence*/) {
  if (interpretAs[0] == '\0') return CopyDeclined(content, out, capacity);
  std::string body = pausetime[0] != '\0' ? std::string("|") + pausetime + "|" + content : std::string(content);
  if (WriteTag(out, capacity, 'A', body, format[0] != '\0') < 0) return CopyDeclined(content, out, capacity);
  return 1;
}

inline int32_t SubDouble(char* content, char* out, int32_t capacity, char* alias, char* pos) {
  if (pos[0] != '\0' || WriteTag(out, capacity, 'S', alias, false) < 0) return CopyDeclined(content, out, capacity);
  return 1;
}

inline int32_t PartOfSpeechDouble(char* part, char* content, char* out, int32_t capacity) {
  if (content[0] == '\0') return CopyDeclined(content, out, capacity);
  std::string body = std::string(content) + "\xFF" + static_cast<char>(part[0] != '\0' ? part[0] : 'U');
  if (WriteTag(out, capacity, 'U', body, false) < 0) return CopyDeclined(content, out, capacity);
  return 1;
}

inline int32_t PronunciationDouble(char* ph, char* content, char* out, int32_t capacity) {
  if (ph[0] == '\0') return CopyDeclined(content, out, capacity);
  std::string body = std::string(content) + "\xFF" + ph;
  if (WriteTag(out, capacity, 'T', body, false) < 0) return CopyDeclined(content, out, capacity);
  return 1;
}

// The core's markup hooks with the doubles as the front end's converters.
inline constexpr MarkupHooks kConverterDoubles{
    .qxml_sayas = SayAsDouble,
    .qxml_sub = SubDouble,
    .sapi5_partofsp = PartOfSpeechDouble,
    .qxml_pron = PronunciationDouble,
    .qxml_sampa_pron = PronunciationDouble,
    .qxml_worldbet_pron = PronunciationDouble,
    .qxml_ipa_pron = PronunciationDouble,
    .sapi5_pron = PronunciationDouble,
};

// A language table carrying the doubles, on top of `base`.
inline LanguageTable WithConverterDoubles(const LanguageTable& base) {
  LanguageTable table = base;
  table.markup_hooks = &kConverterDoubles;
  return table;
}

class MarkupHarness {
 public:
  MarkupHarness() : patterns_(CompileRegex(QXML_reg_syntax)) {
    maps_.output_length = -1;
    call_ = FilterCall{&maps_, &markup_, patterns_, 0, nullptr};
    InitMarkupState(&call_);
  }
  ~MarkupHarness() {
    FreeMarkupState(&call_);
    FreeRegex(patterns_);
  }
  MarkupHarness(const MarkupHarness&) = delete;
  MarkupHarness& operator=(const MarkupHarness&) = delete;

  // Filters `text` (cut at its first NUL, as the C interface sees it) and
  // returns an empty string when every check holds, else what failed.
  std::string Check(std::string_view text, uint8_t highlight_type) {
    const std::string client(text.substr(0, text.find('\0')));
    call_.highlight_type = highlight_type;
    std::string failure = CheckChain(client);
    if (failure.empty()) failure = CheckPasses(client);
    return failure;
  }

  FilterCall* call() { return &call_; }

 private:
  // The whole chain through the engine's entry point.
  std::string CheckChain(const std::string& client) {
    char* filtered = InitialTextProcess(&call_, client.c_str(), 0, 0);
    if (client.empty()) return filtered == nullptr ? "" : "an empty text gave a filtered text";
    if (filtered == nullptr) return "no filtered text";
    const auto length = static_cast<int32_t>(std::strlen(filtered));
    ExternFree(filtered);
    const auto source = static_cast<int32_t>(client.size());
    if (maps_.output_length != -1) return "output length not reset";
    for (int32_t i = 0; i < length; ++i) {
      const SourceSpan span = MapSpanAt(maps_.map, i);
      if (span.start < 0 || span.end >= source || span.start > span.end) {
        return "map of byte " + std::to_string(i) + " outside the client's text";
      }
    }
    for (int32_t i = 1; i < source; ++i) {
      const int32_t step = CharacterIndex(maps_, i) - CharacterIndex(maps_, i - 1);
      if (step != 0 && step != 1) return "character map skips at " + std::to_string(i);
    }
    for (int32_t kind = 0; kind < kProsodyKindCount; ++kind) {
      const ProsodyPT& list = markup_.prosody_points[kind];
      if (list.count < 0 || list.count > list.capacity) return "point count beyond its arrays";
      for (int32_t i = 0; i < list.count; ++i) {
        if (list.positions[i] < 0 || list.positions[i] > length) return "point outside the filtered text";
        if (i > 0 && list.positions[i] < list.positions[i - 1]) return "points out of text order";
        if (kind <= kProsodyVolume && list.values[i] < -1) return "prosody value below -1";
      }
    }
    const MarkArray* marks = markup_.mark_array;
    if (marks->count < 0 || marks->count > marks->capacity) return "mark count beyond its entries";
    const int32_t limit = highlight_type() == 1 ? CharacterIndex(maps_, source - 1) + 1 : source;
    for (int32_t m = 0; m < marks->count; ++m) {
      const MarkEntry& entry = marks->entries[m];
      if (entry.text_position < 0 || entry.text_position >= limit) return "mark outside the client's text";
      if (std::memchr(entry.name, '\0', sizeof entry.name) == nullptr) return "mark name not terminated";
    }
    return "";
  }

  uint8_t highlight_type() const { return call_.highlight_type; }

  // Each filter again, pass by pass: the filling pass must produce exactly the
  // measured length; a filter that changed nothing has no filling pass and
  // hands on its input, which must be of the measured length.
  static inline TextFilter running_ = nullptr;
  static inline int32_t measured_ = -1;
  static inline int32_t filled_ = -1;
  static char* Recording(FilterCall* call, const char* input, char* output) {
    char* result = running_(call, input, output);
    (output == nullptr ? measured_ : filled_) = call->maps->output_length;
    return result;
  }

  std::string CheckPasses(const std::string& client) {
    if (client.empty()) return "";
    const auto length = static_cast<int32_t>(client.size());
    FreeTextFilterMaps(&maps_);
    SetIdentityMap(&maps_.map, length);
    maps_.source_length = length;
    auto* text = static_cast<char*>(ExternMalloc(length + 1));
    std::memcpy(text, client.c_str(), client.size() + 1);
    std::string failure;
    for (TextFilter filter : FILTER_func) {
      running_ = filter;
      measured_ = filled_ = -1;
      const char* input = text;
      text = do_text_filtering(&call_, text, Recording);
      if (text == nullptr) return "a filter gave no output";
      if (filled_ == -1 && text == input) filled_ = static_cast<int32_t>(std::strlen(text));
      if (measured_ != filled_) {
        failure = "measured " + std::to_string(measured_) + " bytes, filled " + std::to_string(filled_);
        break;
      }
      if (static_cast<int32_t>(std::strlen(text)) != filled_) {
        failure = "a NUL inside the filled output";
        break;
      }
    }
    ExternFree(text);
    return failure;
  }

  RegexSet* patterns_;
  TextFilterMaps maps_{};
  MarkupState markup_{};
  FilterCall call_{};
};

// The language table of a markup target: a language's names with the
// target's markup hooks.
inline LanguageTable MarkupFuzzLanguage(const MarkupHooks* hooks, const char* code, const char* suffix,
                                        const char* dict_folder, const char* user_dict) {
  LanguageTable table{};
  table.code = code;
  table.suffix = suffix;
  table.dict_folder = dict_folder;
  table.DefUserDictName = user_dict;
  table.markup_hooks = hooks;
  return table;
}

}  // namespace qx::fuzz
