#include "voice/corpus_labeller.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "core/api/api_hooks.h"
#include "core/prosody/break_index.h"
#include "core/prosody/prosody_hooks.h"
#include "core/prosody/prosody_language.h"
#include "core/runtime/language.h"
#include "core/unitdb/phone_tables.h"
#include "lang/common/phone_set.h"
#include "lib/fixture_voice.h"
#include "qx/qx_eng.h"

namespace qx::voice {
namespace {

using tools::AudioPhone;
using tools::LabelledLine;
using tools::LabelledPhone;
using tools::LabelledSyllable;

// Seconds of silence between two words that make a pause.
constexpr double kShortestPause = 0.03;

// What the hooks of one reading see and leave.
struct Reading {
  bool second = false;
  bool failed = false;
  // First reading: each word's phone codes.
  std::vector<std::vector<uint8_t>> words;
  // Second reading: per phone a replacement code (0 keeps it), per word
  // whether a pause follows it (1), none does (0) or it is not known (-1).
  std::vector<uint8_t> replacement;
  std::vector<int8_t> pause_after;
  size_t word_cursor = 0;
  size_t phone_cursor = 0;
  LabelledLine* line = nullptr;
};

std::mutex g_reading_lock;  // one reading at a time: the hooks are global
Reading* g_reading = nullptr;
const VoiceLanguage* g_language = nullptr;  // the reading's language, null for US English

const BoundarySymbols& Symbols() { return CurrentProsody()->symbols; }

// First reading: each word's phone codes.
void TakeWordPhones(const SynthSentence& sentence, Reading& r) {
  for (int w = 0; w < SentenceWordCount(sentence); ++w) {
    const SynthWord& word = sentence.words[w];
    r.words.emplace_back(word.phones, word.phones + WordPhoneCount(word));
  }
}

int32_t BreaksThenAudio(FixedTIB* voice, VariableTIB* call) {
  const int32_t result = PredictBreakIndexStage(voice, call);
  Reading& r = *g_reading;
  SynthSentence& sentence = *call->sentence;
  const int n = SentenceWordCount(sentence);
  if (!r.second) {
    TakeWordPhones(sentence, r);
    return result;
  }
  const BoundarySymbols& s = Symbols();
  for (int w = 0; w < n; ++w) {
    SynthWord& word = sentence.words[w];
    for (int p = 0; p < WordPhoneCount(word); ++p, ++r.phone_cursor) {
      if (r.phone_cursor >= r.replacement.size()) {
        r.failed = true;
        return result;
      }
      if (r.replacement[r.phone_cursor] != 0) word.phones[p] = r.replacement[r.phone_cursor];
    }
    const size_t index = r.word_cursor + static_cast<size_t>(w);
    const int8_t pause = index < r.pause_after.size() ? r.pause_after[index] : -1;
    if (w + 1 < n && pause == 1 && (word.symbol == s.none || word.symbol == s.minor)) word.symbol = s.major;
    if (w + 1 < n && pause == 0 && (word.symbol == s.major || word.symbol == s.pause)) word.symbol = s.minor;
  }
  r.word_cursor += static_cast<size_t>(n);
  Build_PhraseStructure(&sentence);
  return result;
}

int8_t DurationTreeOf(const PhoneFeatureRow& row) {
  if (row.vowel == 1) return row.vowel_type >= 1 && row.vowel_type <= 4 ? static_cast<int8_t>(row.vowel_type - 1) : -1;
  switch (row.manner) {
    case 1: return 4;
    case 2: return 5;
    case 3: return 6;
    case 4:
    case 5: return 7;
    case 6: return 8;
    default: return -1;
  }
}

int8_t PitchTreeOf(const SynthWord& word, int s) {
  const BoundarySymbols& symbols = Symbols();
  if (s == word.syllable_count - 1) {
    if (word.symbol == symbols.question) return 3;
    if (word.symbol == symbols.sentence_end) return 2;
    if (word.symbol == symbols.major) return 1;
  }
  return 0;
}

// Appends a word's syllables (their spans of the line's phones) and phones
// (code, context, voicing and syllable, -1 outside every syllable) to the
// line. `on_syllable(out, s)` and `on_phone(phone, s, p)`, with s the
// word's syllable of its phone p or -1, add what the reading takes besides.
template <typename OnSyllable, typename OnPhone>
void AppendWord(const SynthWord& word, const PhoneTables& tables, LabelledLine& line, OnSyllable on_syllable,
                OnPhone on_phone) {
  const size_t first_syllable = line.syllables.size();
  const size_t first_phone = line.phones.size();
  for (int s = 0; s < word.syllable_count && word.syllables != nullptr; ++s) {
    const SynthSyllable& syllable = word.syllables[s];
    LabelledSyllable out;
    on_syllable(out, s);
    out.first_phone = static_cast<int32_t>(first_phone + syllable.first_phone);
    out.phone_count = syllable.phone_count;
    line.syllables.push_back(out);
  }
  for (int p = 0; p < WordPhoneCount(word); ++p) {
    LabelledPhone phone;
    phone.phone = word.phones[p];
    const PhoneContextEntry& c = word.context[p];
    phone.key = {c.LL, c.L, c.C, c.R, c.RR, c.position, c.flags};
    phone.voiced = tables.pcPhoneVoiced[phone.phone] != 0;
    int in_syllable = -1;
    for (int s = 0; s < word.syllable_count && word.syllables != nullptr; ++s) {
      const SynthSyllable& syllable = word.syllables[s];
      if (p >= syllable.first_phone && p < syllable.first_phone + syllable.phone_count) {
        phone.syllable = static_cast<int32_t>(first_syllable) + s;
        in_syllable = s;
        break;
      }
    }
    on_phone(phone, in_syllable, p);
    line.phones.push_back(phone);
  }
}

// Takes the finished sentence's phones and syllables in place of the
// duration prediction (nothing is spoken).
int32_t CaptureSentence(const ProsodyTrees& /*trees*/, SynthSentence* sentence) {
  Reading& r = *g_reading;
  if (!r.second || r.line == nullptr) return 1;
  const PhoneTables& tables = *CurrentLanguage().phone_tables;
  const ProsodyLanguage& language = *CurrentProsody();
  const ProsodyHooks& hooks = CurrentProsodyHooks();
  LabelledLine& line = *r.line;
  for (int w = 0; w < SentenceWordCount(*sentence); ++w) {
    const SynthWord& word = sentence->words[w];
    AppendWord(
        word, tables, line,
        [&](LabelledSyllable& out, int s) {
          out.pitch_tree = PitchTreeOf(word, s);
          hooks.get_pitch_feature(out.pitch_features, *sentence, w, s);
        },
        [&](LabelledPhone& phone, int s, int p) {
          if (s < 0) return;  // outside every syllable: never spoken
          phone.duration_tree = g_language != nullptr && g_language->duration_class != nullptr
                                    ? g_language->duration_class(phone.phone)
                                    : DurationTreeOf(FeatureRow(language, tables.pcPhone[phone.phone]));
          hooks.get_duration_feature(phone.duration_features, *sentence, w, s, p);
        });
  }
  return 1;
}

// A language's own sentence preparation, read as it leaves each sentence
// after its finishing step: the first reading takes its words' phone codes,
// the second its phones, their contexts and syllables (unless CaptureSentence
// reads them).
CallStage g_language_finish = nullptr;

int32_t FinishThenCapture(FixedTIB* voice, VariableTIB* call) {
  const int32_t result = g_language_finish != nullptr ? g_language_finish(voice, call) : 1;
  Reading& r = *g_reading;
  if (result == 0 || call->sentence == nullptr) return result;
  const SynthSentence& sentence = *call->sentence;
  if (!r.second) {
    TakeWordPhones(sentence, r);
    return result;
  }
  if (r.line == nullptr || (g_language != nullptr && g_language->prosody_features)) return result;
  const PhoneTables& tables = *CurrentLanguage().phone_tables;
  const size_t first_syllable = r.line->syllables.size();
  const size_t first_phone = r.line->phones.size();
  for (int w = 0; w < SentenceWordCount(sentence); ++w) {
    AppendWord(
        sentence.words[w], tables, *r.line, [](LabelledSyllable&, int) {},
        [](LabelledPhone& phone, int s, int) {
          if (s >= 0 && g_language != nullptr && g_language->duration_class != nullptr) {
            phone.duration_tree = g_language->duration_class(phone.phone);
          }
        });
  }
  if (g_language != nullptr && g_language->read_prosody != nullptr) {
    g_language->read_prosody(call, r.line, first_syllable, first_phone);
  }
  return result;
}

constexpr ApiHooks MakeHooks() {
  ApiHooks hooks;
  hooks.predict_break_index = &BreaksThenAudio;
  hooks.predict_duration = &PredictionStage<&CaptureSentence>;
  hooks.predict_pitch = nullptr;
  hooks.select_phrase_units = nullptr;
  hooks.synthesize_phrase = nullptr;
  return hooks;
}
constexpr ApiHooks kLabellingHooks = MakeHooks();

LanguageTable MakeTable() {
  LanguageTable table = BuiltInLanguage();
  table.api_hooks = &kLabellingHooks;
  return table;
}

// The labelling table of a language: its own table and hooks, with its
// sentence preparation read as it leaves each sentence (and, for a language
// with prosody features, its duration prediction taken as for US English)
// and nothing spoken.
LanguageTable MakeLanguageTable(const VoiceLanguage& language) {
  const LanguageTable& base = *language.table;
  static ApiHooks hooks;
  hooks = base.api_hooks != nullptr ? *base.api_hooks : ApiHooks{};
  g_language_finish = hooks.finish_sentence;
  hooks.finish_sentence = &FinishThenCapture;
  if (language.prosody_features) hooks.predict_duration = &PredictionStage<&CaptureSentence>;
  hooks.select_phrase_units = nullptr;
  hooks.synthesize_phrase = nullptr;
  LanguageTable table = base;
  table.api_hooks = &hooks;
  return table;
}

// The base name of a phone code ("AH" for AH0, "T" for the flap).
std::string BaseNameOf(uint8_t code) {
  const PhoneTables& tables = *CurrentLanguage().phone_tables;
  const uint8_t sync = tables.pcPhoneSync[code];
  return tables.pcPhoneme != nullptr && sync < eng::kPhonemeCount ? std::string(tables.pcPhoneme[sync]) : std::string();
}

// The code of a base name with the stress digit of `like` when it is a vowel.
uint8_t CodeWithStressOf(const std::string& base, uint8_t like) {
  if (!tools::IsVowelName(base)) return eng::PhoneCodeOf(base);
  const std::string_view old = like >= 1 && like <= eng::CMUPHONESETLEN ? eng::CMUPHONESET[like - 1] : "";
  const char digit = !old.empty() && old.back() >= '0' && old.back() <= '2' ? old.back() : '0';
  return eng::PhoneCodeOf(base + digit);
}

}  // namespace

void LabelStats::Add(const LabelStats& o) {
  phones += o.phones;
  matched += o.matched;
  substituted += o.substituted;
  unheard += o.unheard;
  extra_audio += o.extra_audio;
  pauses += o.pauses;
  usable += o.usable;
}

std::unique_ptr<CorpusLabeller> CorpusLabeller::Open(const std::string& data_root, std::string* error,
                                                     const VoiceLanguage* language) {
  namespace fs = std::filesystem;
  std::unique_ptr<CorpusLabeller> labeller(new CorpusLabeller);
  char pattern[] = "/tmp/qx_labeller_XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    *error = "cannot make a temporary folder";
    return nullptr;
  }
  labeller->folder_ = std::string(pattern) + "/";
  std::error_code ec;
  const fs::path root = fs::absolute(data_root, ec);
  fs::create_directory_symlink(root / "data-common", labeller->folder_ + "data-common", ec);
  if (!ec) fs::create_symlink(root / "db_build.date", labeller->folder_ + "db_build.date", ec);
  if (ec) {
    *error = "cannot link the common data: " + ec.message();
    return nullptr;
  }
  if (language != nullptr && language->table != nullptr) {
    labeller->language_ = language;
    const LanguageTable& table = *language->table;
    SetLanguageForTesting(&table);
    labeller->speaker_ = table.default_speaker;
    tools::FixtureVoiceOptions options;
    options.trees = language->stand_in_trees;
    tools::FixtureVoiceFiles files;
    const bool written = tools::WriteFixtureVoice(labeller->folder_, table.speakers[labeller->speaker_].key,
                                                  language->stand_in_units(), options, &files, error);
    const int loaded =
        written ? QX_LOADTTS_EXT_ENG(0, labeller->speaker_, labeller->folder_.c_str(), 0, -1, 0, 0, -1) : -1;
    if (written && loaded != 0) {
      *error = "the engine does not load the common data below " + data_root + " (error " + std::to_string(loaded) +
               ")";
    }
    if (loaded != 0) {
      // Nothing to unload.
      std::filesystem::remove_all(labeller->folder_, ec);
      labeller->folder_.clear();
      return nullptr;
    }
    return labeller;
  }
  const LanguageTable& language_table = BuiltInLanguage();
  labeller->speaker_ = language_table.default_speaker;
  tools::FixtureVoiceFiles files;
  if (!tools::WriteFixtureVoice(labeller->folder_, language_table.speakers[labeller->speaker_].key,
                                tools::MakeSyntheticUnits(2 * eng::CMUPHONESETLEN, 1), {}, &files, error)) {
    return nullptr;
  }
  const int loaded = QX_LOADTTS_EXT_ENG(0, labeller->speaker_, labeller->folder_.c_str(), 0, -1, 0, 0, -1);
  if (loaded != 0) {
    *error = "the engine does not load the common data below " + data_root + " (error " + std::to_string(loaded) + ")";
    return nullptr;
  }
  return labeller;
}

CorpusLabeller::~CorpusLabeller() {
  if (!folder_.empty()) {
    QX_UNLOADTTS_EXT_ENG(speaker_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
}

namespace {

// One reading of a text with the labelling hooks in force; afterwards the
// language's own table (or the built-in one) is in force again.
bool Read(const std::string& text, int speaker, Reading* reading, const VoiceLanguage* language) {
  std::lock_guard lock(g_reading_lock);
  g_reading = reading;
  g_language = language;
  if (language != nullptr) {
    // Made again when a labeller of another language reads (a program, or
    // a test, may label in several languages one after another).
    static LanguageTable language_table;
    static const LanguageTable* made_from = nullptr;
    static bool made_with_features = false;
    if (made_from != language->table || made_with_features != language->prosody_features) {
      language_table = MakeLanguageTable(*language);
      made_from = language->table;
      made_with_features = language->prosody_features;
    }
    SetLanguageForTesting(&language_table);
  } else {
    static const LanguageTable table = MakeTable();
    SetLanguageForTesting(&table);
  }
  const int result = QX_TextToFile_ENG(0, text.c_str(), "/dev/null", speaker, -1, -1, -1, -1, 0, 0);
  SetLanguageForTesting(language != nullptr ? language->table : nullptr);
  g_reading = nullptr;
  return result == 1 && !reading->failed;
}

// Our name of a phone code in the labeller's language.
std::string NameOf(uint8_t code, const VoiceLanguage* language) {
  return language != nullptr ? language->phone_name(code) : BaseNameOf(code);
}

}  // namespace

bool CorpusLabeller::Words(const std::string& text, std::vector<std::vector<std::string>>* words) {
  Reading reading;
  words->clear();
  if (!Read(text, speaker_, &reading, language_) || reading.words.empty()) return false;
  for (const auto& codes : reading.words) {
    std::vector<std::string> names;
    for (const uint8_t code : codes) names.push_back(NameOf(code, language_));
    words->push_back(std::move(names));
  }
  return true;
}

bool CorpusLabeller::Label(const std::string& text, std::span<const AudioPhone> heard, LabelledLine* line,
                           LabelStats* stats) {
  Reading first;
  if (!Read(text, speaker_, &first, language_) || first.words.empty()) return false;

  // The front end's phones against the phones heard.
  std::vector<uint8_t> codes;
  std::vector<size_t> word_last;  // index of each word's last phone + 1
  for (size_t w = 0; w < first.words.size(); ++w) {
    for (const uint8_t code : first.words[w]) {
      codes.push_back(code);
    }
    word_last.push_back(codes.size());
  }
  std::vector<std::string> names;
  for (const uint8_t code : codes) names.push_back(NameOf(code, language_));
  std::vector<size_t> heard_index;  // the heard phones that are not pauses
  std::vector<std::string> heard_names;
  for (size_t j = 0; j < heard.size(); ++j) {
    if (heard[j].name == tools::kPauseName) continue;
    heard_index.push_back(j);
    heard_names.push_back(heard[j].name);
  }
  LabelStats local;
  local.phones = static_cast<int32_t>(codes.size());
  std::vector<int64_t> match(codes.size(), -1);  // index into `heard`
  std::vector<uint8_t> clean(codes.size(), 1);
  Reading second;
  second.second = true;
  second.replacement.assign(codes.size(), 0);
  std::vector<uint8_t> heard_used(heard_names.size(), 0);
  std::vector<int64_t> heard_pos(codes.size(), -1);  // index into heard_names
  for (const tools::AlignedPair& step : tools::AlignPhoneNames(names, heard_names)) {
    if (step.a < 0) {
      ++local.extra_audio;
      continue;
    }
    const auto i = static_cast<size_t>(step.a);
    if (step.b < 0) {
      // A phone not heard: it and its neighbours are not clean.
      ++local.unheard;
      clean[i] = 0;
      if (i > 0) clean[i - 1] = 0;
      if (i + 1 < clean.size()) clean[i + 1] = 0;
      continue;
    }
    const auto j = static_cast<size_t>(step.b);
    if (heard_names[j] == names[i]) {
      ++local.matched;
    } else if (language_ == nullptr && tools::IsVowelName(heard_names[j]) == tools::IsVowelName(names[i])) {
      ++local.substituted;
      second.replacement[i] = CodeWithStressOf(heard_names[j], codes[i]);
    } else {
      clean[i] = 0;
    }
    heard_used[j] = 1;
    heard_pos[i] = static_cast<int64_t>(j);
    match[i] = static_cast<int64_t>(heard_index[j]);
  }
  // A phone next to a heard phone the text does not have is not clean.
  for (size_t i = 0; i < codes.size(); ++i) {
    const int64_t j = heard_pos[i];
    if (j < 0) continue;
    if ((j > 0 && heard_used[static_cast<size_t>(j - 1)] == 0) ||
        (static_cast<size_t>(j + 1) < heard_used.size() && heard_used[static_cast<size_t>(j + 1)] == 0)) {
      clean[i] = 0;
    }
  }
  // Pauses after words: silence heard between a word's last phone and the
  // next word's first.
  second.pause_after.assign(first.words.size(), -1);
  for (size_t w = 0; w + 1 < first.words.size(); ++w) {
    if (first.words[w].empty() || first.words[w + 1].empty()) continue;
    const int64_t left = match[word_last[w] - 1];
    const int64_t right = match[word_last[w]];
    if (left < 0 || right < 0 || right <= left) continue;
    double silence = 0.0;
    for (int64_t j = left + 1; j < right; ++j) {
      if (heard[static_cast<size_t>(j)].name == tools::kPauseName) silence += heard[static_cast<size_t>(j)].end - heard[static_cast<size_t>(j)].start;
    }
    second.pause_after[w] = silence >= kShortestPause ? 1 : 0;
    local.pauses += second.pause_after[w] == 1 ? 1 : 0;
  }

  line->phones.clear();
  line->syllables.clear();
  second.line = line;
  if (language_ != nullptr) second.pause_after.clear();
  if (!Read(text, speaker_, &second, language_) || line->phones.size() != codes.size()) {
    line->phones.clear();
    line->syllables.clear();
    return false;
  }
  for (size_t i = 0; i < codes.size(); ++i) {
    LabelledPhone& phone = line->phones[i];
    if (match[i] < 0) continue;
    const AudioPhone& a = heard[static_cast<size_t>(match[i])];
    phone.start = a.start;
    phone.end = a.end;
    phone.usable = clean[i] != 0 && a.end > a.start;
    phone.continues = i + 1 < codes.size() && match[i + 1] == match[i] + 1;
    local.usable += phone.usable ? 1 : 0;
  }
  stats->Add(local);
  return true;
}

int8_t EnglishDurationClass(uint8_t code) {
  const PhoneTables& tables = *CurrentLanguage().phone_tables;
  return DurationTreeOf(FeatureRow(*CurrentProsody(), tables.pcPhone[code]));
}

}  // namespace qx::voice
