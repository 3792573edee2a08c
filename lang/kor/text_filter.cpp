// The Korean input filter and phoneme tag. The first step also breaks up
// say-as opening tags typed by the client.
#include "lang/kor/text_filter.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/dict/sort.h"
#include "core/markup/markup_handlers.h"
#include "core/markup/markup_state.h"
#include "core/runtime/zr_clib.h"
#include "lang/kor/preprocess/kortpp.h"
#include "lang/kor/preprocess/say_as.h"

namespace qx::kor {

namespace {

// The longest phoneme attribute value the tag accepts.
constexpr size_t kMaxPhonemeValue = 511;

bool Filling(const FilterCall* call, const char* output) { return output != nullptr && call->maps->output_length >= 0; }

const KorTppUserDict* UserDictOf(const FilterCall* call) {
  const auto* tpp = static_cast<const KortppStruct*>(call->tpp_sentence);
  return tpp != nullptr ? static_cast<const KorTppUserDict*>(tpp->user_dict) : nullptr;
}

}  // namespace

int32_t Is2BytesCode(const char* text) {
  return text[0] != '\0' && text[1] != '\0' && (static_cast<uint8_t>(text[0]) & 0x80) != 0 ? 1 : 0;
}

int32_t codecmp(const void* a, const void* b) {
  return static_cast<int32_t>(*static_cast<const uint16_t*>(a)) - *static_cast<const uint16_t*>(b);
}

char* special_code_filtering(FilterCall* call, const char* input, char* output) {
  // The symbol table is sorted: a code outside its range is none of its
  // codes (Hangul and Hanja lie above every symbol).
  const uint16_t lowest_symbol = kKorSp2BCode[0].code;
  const uint16_t highest_symbol = kKorSp2BCode[kKorSp2BCodeRows - 1].code;
  const bool fill = Filling(call, output);
  const int32_t f = fill ? 1 : 0;
  // Bytes written other than as they came are counted: a text the filter
  // leaves alone is its own output.
  call->maps->edits = 0;
  const KorTppUserDict* dictionary = UserDictOf(call);
  int32_t in = 0;
  int32_t out = 0;
  // The first byte not yet written of a stretch copied as it is: characters
  // the filter leaves alone are written a stretch at a time, each byte
  // leading to itself.
  int32_t plain = 0;
  const auto flush = [&] {
    EmitInput(call, output, &out, f, input, plain, in - plain);
    plain = in;
  };
  // Two-byte characters whose first byte lies above every symbol's are no
  // symbol (Hangul, Hanja): while they begin no source either, they are
  // passed over two bytes at a time.
  const auto above_symbols = std::max<uint8_t>(0x7F, static_cast<uint8_t>(highest_symbol >> 8));
  while (input[in] != '\0' && out + (in - plain) <= kMaxFilteredTextLength) {
    while (static_cast<uint8_t>(input[in]) > above_symbols && input[in + 1] != '\0' &&
           (dictionary == nullptr || !dictionary->MayBegin(input + in))) {
      in += 2;
      if (out + (in - plain) > kMaxFilteredTextLength) break;
    }
    if (input[in] == '\0' || out + (in - plain) > kMaxFilteredTextLength) break;
    // The client's text never carries a say-as element: only the converters
    // write one. An opening tag typed by the client gets a blank behind its
    // '<', so the preprocessor reads it as ordinary text.
    if (input[in] == '<' && SayAsTagBytes(input + in) > 0) {
      ++in;
      flush();
      EmitBytes(call, output, &out, f, " ", 1, SpanOf(call, in - 1, in - 1));
      continue;
    }
    // A source of the user dictionary stays as it is (the preprocessor
    // replaces it), one span for all of it.
    const int32_t entry =
        dictionary != nullptr && dictionary->MayBegin(input + in) ? KorTPP_search_userdict(input + in, dictionary) : -1;
    if (entry >= 0) {
      const int32_t length = dictionary->entries[entry].source_length;
      flush();
      EmitBytes(call, output, &out, f, input + in, length, SpanOf(call, in, in + length - 1));
      in += length;
      plain = in;
      continue;
    }
    if (Is2BytesCode(input + in) != 0) {
      const auto code =
          static_cast<uint16_t>(static_cast<uint8_t>(input[in]) << 8 | static_cast<uint8_t>(input[in + 1]));
      const int32_t row = code < lowest_symbol || code > highest_symbol
                              ? -1
                              : bv_search(&code, kKorSp2BCode, kKorSp2BCodeRows, sizeof(Sp2BCodeEntry), codecmp);
      if (row >= 0) {
        flush();
        const Sp2BCodeEntry& symbol = kKorSp2BCode[row];
        const char* text = symbol.reading_flag != 0 ? symbol.reading : symbol.replacement;
        EmitBytes(call, output, &out, f, text, static_cast<int32_t>(std::strlen(text)), SpanOf(call, in, in + 1));
        in += 2;
        plain = in;
        continue;
      }
      // Another character stays as it is.
      in += 2;
      continue;
    }
    ++in;
  }
  flush();
  if (fill) output[std::min(out, call->maps->output_length)] = '\0';
  call->maps->output_length = out;
  return output;
}

int32_t qxml_phoneme_convert(char* content, char* out, int32_t capacity, char* /*ph*/, char* /*alphabet*/) {
  if (capacity <= 0) return 1;
  const size_t length = std::min(std::strlen(content), static_cast<size_t>(capacity - 1));
  std::memcpy(out, content, length);
  out[length] = '\0';
  return 1;
}

uint32_t process_qxml_phoneme_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                   const QXMLTag* row, FilterCall* call) {
  Tag tag;
  if (!ReadTag(text, inPos, row, &tag)) return 0;
  const char* attributes = tag.attributes.data();
  auto& open = call->markup->open_container;
  const SourceSpan tag_span = TagSpan(call, *inPos, tag);
  if (AttributeMatches(call, attributes, 0)) {
    if (!BeginsClosingTag(text, *inPos) || open[kOpenPhoneme] == 0) return 0;
    EmitBytes(call, out, outPos, fill, MarkupPointCode, kMarkupCodeLength, tag_span);
    open[kOpenPhoneme] = 0;
    *inPos += tag.length;
    return 1;
  }
  if (!AttributeMatches(call, attributes, 7)) return 0;
  std::array<char, kAttributeValueSize> value{};
  if (ReadAttributeValue(value.data(), attributes, "ph", "PH", row->delimiters) == ValueRead::kTooLong) return 0;
  if (std::strlen(value.data()) > kMaxPhonemeValue) return 0;
  if (AttributeMatches(call, attributes, 8) &&
      ReadAttributeValue(value.data(), attributes, "alphabet", "ALPHABET", row->delimiters) == ValueRead::kTooLong) {
    return 0;
  }
  const uint32_t attribute_length = zr_strlen(attributes);
  const bool self_closing = attribute_length > 0 && attributes[attribute_length - 1] == '/';
  if (self_closing) {
    EmitBytes(call, out, outPos, fill, MarkupRegionStartCode, kMarkupCodeLength, tag_span);
    EmitBytes(call, out, outPos, fill, MarkupPointCode, kMarkupCodeLength, tag_span);
    open[kOpenPhoneme] = 0;
    *inPos += tag.length;
    return 1;
  }
  const int32_t start = *inPos + tag.length;
  const int32_t end = FindClosingString(call, text, start, "</qxml_phoneme", "</QXML_PHONEME");
  if (end < 0) return 0;
  // The content is kept whole, read as text; blanks before the closing tag
  // are dropped.
  int32_t last = end;
  while (last > start && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
  EmitBytes(call, out, outPos, fill, MarkupRegionStartCode, kMarkupCodeLength, tag_span);
  EmitInput(call, out, outPos, fill, text, start, last - start);
  open[kOpenPhoneme] = 1;
  *inPos = end;
  return 1;
}

}  // namespace qx::kor
