// Test support of the end-to-end tests: a scripted front end that hands out
// one sentence of given words and phones for every text, a record of the
// phone contexts the engine builds for it, voices of periodic units written
// into a temporary folder, and readers of the output.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/api/front_end_hooks.h"
#include "core/api/interface.h"
#include "core/prosody/front_end.h"
#include "core/prosody/prosody_hooks.h"
#include "core/prosody/synth_sentence.h"
#include "core/select/selection_hooks.h"
#include "core/unitdb/phone_context.h"
#include "lang/common/phone_set.h"
#include "lib/fixture_voice.h"
#include "support/fixture_install.h"
#include "support/temp_dir.h"
#include "support/test_language.h"

namespace qx::test::e2e {

inline constexpr int kSpeaker = 1;  // the test language's default voice

// A word of the scripted sentence: its text and its phones by name.
struct Word {
  std::string text;
  std::string phones;
};

// The sentence every text is read as, and the phone contexts of its phones
// as the engine built them (in sentence order), shared by the hooks below.
struct Script {
  std::vector<Word> words;
  std::vector<PhoneContextEntry> contexts;
};

inline Script& CurrentScript() {
  static Script script;
  return script;
}

// The per-call record of the scripted front end.
struct FrontEndRecord {
  std::vector<std::string> texts;
  std::vector<std::string> prons;
  uint32_t consumed = 0;
};

inline std::string Pron(const std::string& names) {
  std::string out;
  std::istringstream in(names);
  std::string name;
  while (in >> name) {
    const uint8_t code = eng::PhoneCodeOf(name);
    EXPECT_NE(code, 0) << name;
    out += static_cast<char>(code);
  }
  return out;
}

namespace hooks {

inline void* Create() { return new FrontEndRecord; }
inline void Free(void* record) { delete static_cast<FrontEndRecord*>(record); }

// The whole text is one sentence made of the script's words.
inline int32_t Preprocess(const char* text, void* preprocessor) {
  auto* record = static_cast<FrontEndRecord*>(preprocessor);
  record->texts.clear();
  record->prons.clear();
  for (const Word& w : CurrentScript().words) {
    record->texts.push_back(w.text);
    record->prons.push_back(Pron(w.phones));
  }
  record->consumed = static_cast<uint32_t>(std::strlen(text));
  return 1;
}

inline int32_t Read(const void* preprocessor, PreprocessedSentence* out) {
  static constexpr uint8_t kPosList[4] = {255, 255, 255, 255};
  const auto* record = static_cast<const FrontEndRecord*>(preprocessor);
  *out = PreprocessedSentence{};
  const size_t n = std::min<size_t>(record->texts.size(), kMaxPreprocessedWords);
  out->word_count = record->consumed == 0 ? 0 : static_cast<int32_t>(n);
  out->consumed = record->consumed;
  for (size_t i = 0; i < n; ++i) {
    PreprocessedWord& p = out->words[i];
    p.start = 0;
    p.end = record->consumed;
    p.sayas_pause = -1;
    p.merged_parts = 1;
    p.analyser_flags = 1;
    p.class_letter1 = 'A';
    p.pos_class = 'G';
    p.category = 24;
    p.boundary = i + 1 == n ? 2 : 0;  // '.' after the last word
    p.pos_list = kPosList;
    p.text = record->texts[i].c_str();
    p.pronunciation = reinterpret_cast<const uint8_t*>(record->prons[i].c_str());
  }
  return 1;
}

// The engine's phone context, recorded for the test.
inline int32_t RecordingPhonemeContext(SynthSentence* sentence) {
  const int32_t result = ::GetPhonemeContext(sentence);
  auto& contexts = CurrentScript().contexts;
  contexts.clear();
  for (uint16_t w = 0; w < sentence->word_count; ++w) {
    const SynthWord& word = sentence->words[w];
    contexts.insert(contexts.end(), word.context, word.context + word.phone_count);
  }
  return result;
}

// The core's selection routines, the phone context recorded.
inline constexpr SelectionHooks kRecordingSelection{.get_phoneme_context = &RecordingPhonemeContext};

// The scripted front end: its per-call record and its sentence.
inline constexpr FrontEndHooks kFrontEnd{.create_tpp_sent = &Create, .free_tpp_sent = &Free};
inline constexpr ProsodyHooks kPreprocessor{.text_preprocessing = &Preprocess, .read_sentence = &Read};

}  // namespace hooks

// The test language with the scripted front end.
inline LanguageTable ScriptedLanguage() {
  LanguageTable table = BuiltInLanguage();
  table.front_end_hooks = &hooks::kFrontEnd;
  table.prosody_hooks = &hooks::kPreprocessor;
  table.selection_hooks = &hooks::kRecordingSelection;
  return table;
}

// Succession flag of a feature key: the unit with the next id follows it in
// the recordings.
inline constexpr uint8_t kFollowedByNext = 0x80;

// A unit of `marks` pitch periods of `period` samples each: a sine of the
// given amplitude, so its pitch marks are exact.
inline tools::FixtureUnit PeriodicUnit(uint8_t phone, int period, int marks, double amplitude,
                                       const PhoneContextEntry& context) {
  tools::FixtureUnit unit;
  for (int m = 0; m < marks; ++m) {
    unit.pitch_periods.push_back(static_cast<uint16_t>(period));
    for (int k = 0; k < period; ++k) {
      unit.samples.push_back(static_cast<int16_t>(std::lround(amplitude * std::sin(6.283185307179586 * k / period))));
    }
  }
  unit.left_marks = static_cast<uint8_t>((marks + 1) / 2);
  unit.feature_key = {context.LL, context.L, phone, context.R, context.RR, context.position, context.flags};
  unit.duration_code = static_cast<uint8_t>(std::min<size_t>(255, (unit.samples.size() + 25) / 50));
  for (int e = 0; e < 3; ++e) {
    unit.pitch_codes[e] = static_cast<uint8_t>(std::min(255, 16000 / period));
    unit.energy_codes[e] = static_cast<uint8_t>(std::min(255.0, amplitude / 128));
    unit.cepstral_codes[e] = static_cast<uint16_t>(phone % 32);
  }
  return unit;
}

// Writes the common data and a voice of `units` below `root` and loads it.
inline void LoadVoice(const std::string& root, const std::vector<tools::FixtureUnit>& units) {
  LoadFixtureVoice(root, units, kSpeaker);
}

// One record of a unit-information text dump: its "Name : value" lines.
using DumpRecord = std::map<std::string, std::string>;

inline std::vector<DumpRecord> ReadDump(const std::string& text) {
  std::vector<DumpRecord> records;
  std::istringstream in(text);
  std::string line;
  DumpRecord current;
  while (std::getline(in, line)) {
    if (line.empty()) {
      if (current.count("TypeFlag") != 0) records.push_back(current);
      current.clear();
      continue;
    }
    const size_t colon = line.find(" : ");
    if (colon != std::string::npos) current[line.substr(0, colon)] = line.substr(colon + 3);
  }
  if (current.count("TypeFlag") != 0) records.push_back(current);
  return records;
}

// The database units of a dump, pauses left out.
inline std::vector<DumpRecord> UnitRecords(const std::vector<DumpRecord>& records) {
  std::vector<DumpRecord> units;
  std::copy_if(records.begin(), records.end(), std::back_inserter(units),
               [](const DumpRecord& r) { return r.at("TypeFlag") == "2"; });
  return units;
}

// 16-bit samples of a raw PCM file.
inline std::vector<int16_t> PcmOf(const std::string& bytes) {
  std::vector<int16_t> out(bytes.size() / 2);
  std::memcpy(out.data(), bytes.data(), 2 * out.size());
  return out;
}

// The lag in [min_lag, max_lag] with the highest normalised autocorrelation
// over the samples that are not silent.
inline int DominantPeriod(const std::vector<int16_t>& pcm, int min_lag, int max_lag) {
  std::vector<double> x;
  for (int16_t s : pcm) {
    if (s != 0) x.push_back(s);
  }
  int best = 0;
  double best_score = -2;
  for (int lag = min_lag; lag <= max_lag && lag < static_cast<int>(x.size()); ++lag) {
    double xy = 0, xx = 0, yy = 0;
    for (size_t i = 0; i + static_cast<size_t>(lag) < x.size(); ++i) {
      xy += x[i] * x[i + lag];
      xx += x[i] * x[i];
      yy += x[i + lag] * x[i + lag];
    }
    const double score = xy / std::sqrt(xx * yy + 1);
    if (score > best_score) {
      best_score = score;
      best = lag;
    }
  }
  return best;
}

}  // namespace qx::test::e2e
