// A scripted source of sentences, phrases and samples behind the synthesis
// loop, for the driver tests and benchmarks.
//
// The text decides what is spoken. The scripted preprocessor cuts the
// filtered text into sentences at '.', '?' and '!' and into words at blanks
// and commas (markup codes separate words too); every word is one phrase.
// A word of digits lasts that many samples, any other word 100 samples per
// byte; a word starting with '_' has no pronunciation, so its sentence fails
// the word records and is skipped. Phrase synthesis writes a pause of 16
// samples a millisecond before a word with a pause, then the word's samples
// (a wave that depends on the word's text), opens their timing entries
// and splits a pause, or a word longer than a chunk, at the chunk's end;
// a shorter word that does not fit waits for the next chunk.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/api/api_hooks.h"
#include "core/api/call_record.h"
#include "core/api/front_end_hooks.h"
#include "core/prosody/front_end.h"
#include "core/prosody/prosody_hooks.h"
#include "core/runtime/language.h"
#include "core/select/selection_hooks.h"
#include "core/wave/sync_info.h"
#include "lang/common/phone_set.h"

namespace qx::test {

// Sync codes the scripted phrase synthesis gives its phones.
inline constexpr uint16_t kScriptedWordSync = 2;    // "AH"
inline constexpr uint16_t kScriptedPauseSync = 40;  // silence

// The scripted preprocessor's per-call record, which also keeps the scripted
// phrase synthesis' progress.
struct ScriptedRecord {
  PreprocessedSentence sentence{};
  std::string texts[kMaxPreprocessedWords];
  std::string pronunciation;
  std::string no_pronunciation;
  // Phrase synthesis: samples of the current unit already written, the
  // timing entries of the current phrase, and the span of the last word.
  int32_t unit_done = 0;
  int32_t pause_entry = -1;
  int32_t word_entry = -1;
  int32_t last_start = 0;
  int32_t last_end = 0;
};

// Samples of a word.
inline int32_t ScriptedWordSamples(std::string_view text) {
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos) {
    return static_cast<int32_t>(std::min<int64_t>(std::stoll(std::string(text)), 10000000));
  }
  return static_cast<int32_t>(100 * text.size());
}

// Sample k of a word: a triangle wave whose period and phase depend on the
// word's text, so that every word sounds different and the ADPCM codings
// can follow it.
inline int16_t ScriptedSample(std::string_view text, int32_t k) {
  uint32_t seed = 2166136261u;
  for (char c : text) seed = (seed ^ static_cast<uint8_t>(c)) * 16777619u;
  const int32_t period = 40 + static_cast<int32_t>(seed % 160);
  const int32_t phase = static_cast<int32_t>((static_cast<uint32_t>(k) + (seed >> 8)) % static_cast<uint32_t>(period));
  const int32_t rise = 4 * 9000 * phase / period;  // 0 .. 36000
  return static_cast<int16_t>(rise <= 18000 ? rise - 9000 : 27000 - rise);
}

namespace scripted {

inline bool IsWordByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte != 0 && byte < 0x80 && std::isspace(byte) == 0 && c != '.' && c != '?' && c != '!' && c != ',';
}

inline void* Create() {
  auto* record = new ScriptedRecord;
  record->pronunciation = std::string(1, static_cast<char>(eng::PhoneCodeOf("AH0")));
  return record;
}
inline void Free(void* record) { delete static_cast<ScriptedRecord*>(record); }

inline int32_t Preprocess(const char* text, void* preprocessor) {
  auto* record = static_cast<ScriptedRecord*>(preprocessor);
  PreprocessedSentence& out = record->sentence;
  out = PreprocessedSentence{};
  size_t i = 0;
  int n = 0;
  while (text[i] != '\0' && n < kMaxPreprocessedWords) {
    const char c = text[i];
    if (c == '.' || c == '?' || c == '!') {
      if (n > 0) out.words[n - 1].boundary = c == '.' ? 2 : c == '?' ? 3 : 4;
      ++i;
      break;
    }
    if (c == ',' && n > 0) out.words[n - 1].boundary = 5;
    if (!IsWordByte(c)) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (IsWordByte(text[i])) ++i;
    PreprocessedWord& word = out.words[n];
    record->texts[n].assign(text + start, i - start);
    word.start = static_cast<uint32_t>(start);
    word.end = static_cast<uint32_t>(i);
    word.sayas_pause = -1;
    word.merged_parts = 1;
    word.analyser_flags = 1;
    word.category = 24;
    static constexpr uint8_t kPosList[4] = {255, 255, 255, 255};
    word.pos_list = kPosList;
    ++n;
  }
  for (int w = 0; w < n; ++w) {
    out.words[w].text = record->texts[w].c_str();
    const std::string& pron = record->texts[w][0] == '_' ? record->no_pronunciation : record->pronunciation;
    out.words[w].pronunciation = reinterpret_cast<const uint8_t*>(pron.c_str());
  }
  out.word_count = n;
  out.consumed = static_cast<uint32_t>(i);
  return 1;
}

inline int32_t Read(const void* preprocessor, PreprocessedSentence* sentence) {
  *sentence = static_cast<const ScriptedRecord*>(preprocessor)->sentence;
  return 1;
}

// Every word its own phrase.
inline int32_t Breaks(FixedTIB* /*voice*/, VariableTIB* call) {
  SynthSentence& s = *call->sentence;
  s.phrase_count = s.word_count;
  for (uint16_t w = 0; w < s.word_count; ++w) {
    s.phrases[w] = SynthPhrase{w, 1, 0, &s.words[w], nullptr};
  }
  return 1;
}

// Opens a timing entry at the write index; returns its index.
inline int32_t OpenEntry(SyncInfo& sync, uint16_t code, int32_t start, int32_t end, const SynthSentence& s,
                         int32_t word) {
  const int32_t e = sync.write_index;
  SyncWordEntry& entry = sync.words[e];
  entry.phone_count = 1;
  qx::WritableSyncPhones(sync, e)[0] = {0, code};
  entry.samples = 0;
  entry.text_start = start;
  entry.text_end = end;
  entry.sentence_start = s.words[0].start;
  entry.sentence_end = s.words[s.word_count - 1].end;
  entry.sentence_words = s.word_count;
  entry.word_in_sentence = word;
  sync.write_index = (e + 1) % sync.word_count;
  return e;
}

inline void Count(SyncInfo& sync, int32_t entry, int32_t samples) {
  if (entry < 0) return;
  sync.words[entry].samples += static_cast<uint32_t>(samples);
  qx::WritableSyncPhones(sync, entry)[0].samples += static_cast<uint32_t>(samples);
}

inline int32_t Phrase(FixedTIB* /*voice*/, VariableTIB* call) {
  if (call->run_mode != 4) return 0;  // no audio below full synthesis
  auto* record = static_cast<ScriptedRecord*>(call->preprocessor);
  SynthSentence& s = *call->sentence;
  const uint16_t w = s.phrases[s.current_phrase].first_word;
  const SynthWord& word = s.words[w];
  const int32_t pause = std::max(s.pause[w], 0) * 16;
  const int32_t samples = ScriptedWordSamples(word.text);
  SyncInfo& sync = *call->wave.sync_info;
  if (call->wave.chunk_full == 0 && s.current_unit == 0) {
    record->unit_done = 0;
    record->pause_entry =
        pause > 0 ? OpenEntry(sync, kScriptedPauseSync, record->last_start, record->last_end, s, w) : -1;
    record->word_entry = OpenEntry(sync, kScriptedWordSync, word.start, word.end, s, w);
    record->last_start = word.start;
    record->last_end = word.end;
    if (w == 0) call->cursor.first_sentence = 0;
  }
  call->wave.chunk_full = 0;
  for (; s.current_unit < 2; ++s.current_unit, record->unit_done = 0) {
    const bool is_pause = s.current_unit == 0;
    const int32_t total = is_pause ? pause : samples;
    const int32_t remaining = total - record->unit_done;
    const int32_t room = (kOutputBufferSize - call->wave.chunk_bytes) / 2;
    int32_t n = remaining;
    if (remaining > room) {
      if (!is_pause && total <= kOutputBufferSize / 2) {
        call->wave.chunk_full = 1;  // waits for the next chunk
        return 0;
      }
      n = room;
    }
    uint8_t* out = call->wave.chunk_destination + call->wave.chunk_bytes;
    for (int32_t k = 0; k < n; ++k) {
      const int16_t value = is_pause ? int16_t{0} : ScriptedSample(word.text, record->unit_done + k);
      std::memcpy(out + 2 * k, &value, sizeof value);
    }
    call->wave.chunk_bytes += 2 * n;
    record->unit_done += n;
    Count(sync, is_pause ? record->pause_entry : record->word_entry, n);
    if (n < remaining) {
      call->wave.chunk_full = 1;
      return 0;
    }
  }
  return 0;
}

}  // namespace scripted

// The scripted stages: the engine's sentence extraction and word records
// with the scripted phrases and phrase synthesis (no durations, pitch or unit
// selection).
inline constexpr ApiHooks kScriptedStages{
    .predict_break_index = &scripted::Breaks,
    .predict_duration = nullptr,
    .predict_pitch = nullptr,
    .select_phrase_units = nullptr,
    .synthesize_phrase = &scripted::Phrase,
};
// No phone context either.
inline constexpr SelectionHooks kScriptedSelection{.get_phoneme_context = nullptr};

// The scripted preprocessor: its per-call record and its sentences.
inline constexpr FrontEndHooks kScriptedFrontEnd{.create_tpp_sent = &scripted::Create,
                                                 .free_tpp_sent = &scripted::Free};
inline constexpr ProsodyHooks kScriptedPreprocessor{.text_preprocessing = &scripted::Preprocess,
                                                    .read_sentence = &scripted::Read};

// The language `base` with the scripted preprocessor.
inline LanguageTable ScriptedLanguageOf(const LanguageTable& base) {
  LanguageTable table = base;
  table.front_end_hooks = &kScriptedFrontEnd;
  table.prosody_hooks = &kScriptedPreprocessor;
  return table;
}

}  // namespace qx::test
