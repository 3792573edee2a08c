// The British sentence rules with the British table in force: the word
// records' reading of RX and the link marks, the allophone rules, the pause
// before a word and the break-index threshold.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/sentence_record.h"
#include "core/api/api_hooks.h"
#include "core/api/call_stages.h"
#include "core/api/records.h"
#include "core/prosody/analysis_dumps.h"
#include "core/prosody/prosody_hooks.h"
#include "core/prosody/break_index.h"
#include "core/prosody/word_records.h"
#include "core/runtime/file_layer.h"
#include "core/wave/unit_list.h"
#include "lang/bre/allophones.h"
#include "lang/bre/bre_language.h"
#include "lang/bre/phone_set.h"
#include "prosody/prosody_fixture.h"
#include "support/temp_dir.h"
#include "support/test_language.h"

namespace qx::test::bre::sentence_test {
namespace {

// Phone names to codes; "-" the link mark, "#" the word mark, "?" a byte
// that is no phone (200).
std::string Codes(std::string_view names) {
  std::string out;
  while (!names.empty()) {
    const size_t blank = names.find(' ');
    const std::string_view name = names.substr(0, blank);
    uint8_t code = 0;
    if (name == "#") {
      code = qx::bre::kPronWordBreak;
    } else if (name == "-") {
      code = qx::bre::kPronLink;
    } else if (name == "?") {
      code = 200;
    } else {
      code = qx::bre::PhoneCodeOf(name);
      for (unsigned allophone = 86; code == 0 && allophone <= 90; ++allophone) {
        if (qx::bre::PhoneName(allophone) == name) code = static_cast<uint8_t>(allophone);
      }
    }
    EXPECT_NE(code, 0) << name;
    out += static_cast<char>(code);
    names = blank == std::string_view::npos ? std::string_view() : names.substr(blank + 1);
  }
  return out;
}

// A word's phones as names, with "#" or "-" after a phone whose link mark
// says so.
std::string Names(const SynthWord& word) {
  std::string out;
  for (int i = 0; i < qx::WordPhoneCount(word); ++i) {
    if (!out.empty()) out += ' ';
    out += qx::bre::PhoneName(word.phones[i]);
    if (word.link_marks[i] == kLinkWordBreak) out += " #";
    if (word.link_marks[i] == kLinkJoin) out += " -";
  }
  return out;
}

class BritishSentence : public ::testing::Test {
 protected:
  BritishSentence() : language_(qx::bre::BritishLanguage()), sentence_(qx::test::NewSentence()) {}

  // Builds the word records of words given as phone-name texts.
  int Build(const std::vector<std::string>& pronunciations) {
    pronunciations_.clear();
    for (const std::string& p : pronunciations) pronunciations_.push_back(Codes(p));
    auto words = std::make_unique<PreprocessedSentence>();
    words->word_count = static_cast<int32_t>(pronunciations_.size());
    for (size_t w = 0; w < pronunciations_.size(); ++w) {
      words->words[w].text = "word";
      words->words[w].pronunciation = reinterpret_cast<const uint8_t*>(pronunciations_[w].c_str());
    }
    qx::ClearSentence(sentence_.get());
    sentence_->word_count = static_cast<uint16_t>(pronunciations_.size());
    return BuildWordRecords(sentence_.get(), *words);
  }

  ScopedLanguage language_;
  qx::test::SentencePtr sentence_;
  std::vector<std::string> pronunciations_;
};

TEST_F(BritishSentence, WordRecordsKeepRxOnlyBeforeAVowel) {
  struct Case {
    const char* pronunciation;
    const char* phones;
  };
  const Case cases[] = {
      {"K AA1 RX", "K AA1 RX"},                      // the end of the string: kept for the sentence rules
      {"K AA1 RX P IH0 T", "K AA1 P IH0 T"},         // before a consonant: dropped
      {"V EH1 RX IY0", "V EH1 RX IY0"},              // before a vowel: kept
      {"F OO1 RX - EH1 N D", "F OO1 RX - EH1 N D"},  // a vowel after the link mark
      {"F OO1 RX # T UU1", "F OO1 T UU1"},           // a consonant after the mark: dropped with it
      {"F OO1 RX #", "F OO1 RX #"},                  // the mark ends the string
      {"K AA1 RX ?", "K AA1"},                       // a byte that is no phone
      {"HH EH1 L OW0 # W ER1 L D", "HH EH1 L OW0 # W ER1 L D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pronunciation);
    ASSERT_EQ(Build({c.pronunciation}), 1);
    EXPECT_EQ(Names(sentence_->words[0]), c.phones);
  }
  // A word of nothing but a dropped RX has no phone.
  EXPECT_EQ(Build({"RX T"}), 1);
  EXPECT_EQ(Names(sentence_->words[0]), "T");
  EXPECT_EQ(Build({"RX ?"}), 0);
  EXPECT_EQ(Build({"?"}), 0);
}

TEST_F(BritishSentence, AllophoneRules) {
  struct Case {
    std::vector<std::string> words;
    std::vector<uint8_t> symbols;
    std::vector<std::string> phones;
  };
  const Case cases[] = {
      // Word-internal RX becomes R.
      {{"F AA1 RX AX0 RX"}, {'d'}, {"F AA1 R AX0"}},
      // Word-final RX: dropped at the sentence end, after a comma, before a
      // consonant; linking R before a vowel without boundary.
      {{"F AA1 RX"}, {'g'}, {"F AA1"}},
      {{"F AA1 RX", "AH1 W EY1"}, {'g', 'd'}, {"F AA1 R", "AH1 W EY1"}},
      {{"F AA1 RX", "AH1 W EY1"}, {'e', 'd'}, {"F AA1", "AH1 W EY1"}},
      {{"F AA1 RX", "D AW1 N"}, {'g', 'd'}, {"F AA1", "D AW1 N"}},
      {{"F AA1 RX", "D AW1 N"}, {'f', 'd'}, {"F AA1", "D AW1 N"}},
      // Plosives.
      {{"S T AA1 R"}, {'d'}, {"S TV AA1 R"}},
      {{"SH T IY0"}, {'d'}, {"SH TV IY0"}},
      {{"S T Y UU1 D"}, {'d'}, {"S TV Y UU1 D"}},
      {{"B AH1 T N"}, {'d'}, {"B AH1 TQ N"}},
      {{"B AA1 R T M"}, {'d'}, {"B AA1 R TQ M"}},
      {{"S K AY1"}, {'d'}, {"S KV AY1"}},
      {{"S P IH1 N"}, {'d'}, {"S PV IH1 N"}},
      {{"S T R"}, {'d'}, {"S T R"}},           // no vowel after the T
      {{"AA1 T S"}, {'d'}, {"AA1 T S"}},       // no nasal after the T
      {{"SH K AY1"}, {'d'}, {"SH K AY1"}},     // K only after S
      {{"S T"}, {'d'}, {"S T"}},               // too short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0]);
    ASSERT_EQ(Build(c.words), 1);
    for (size_t w = 0; w < c.words.size(); ++w) sentence_->words[w].symbol = c.symbols[w];
    EXPECT_EQ(qx::bre::ChangePhonemeByContext(sentence_.get()), 1);
    for (size_t w = 0; w < c.words.size(); ++w) EXPECT_EQ(Names(sentence_->words[w]), c.phones[w]) << w;
  }
}

TEST_F(BritishSentence, DroppedFinalRxLeavesTheLastSyllable) {
  ASSERT_EQ(Build({"F AA1 RX"}), 1);
  SynthSyllable syllable{};
  syllable.phone_count = 3;
  sentence_->words[0].syllables = &syllable;
  sentence_->words[0].syllable_count = 1;
  sentence_->words[0].symbol = 'd';
  qx::bre::ChangePhonemeByContext(sentence_.get());
  EXPECT_EQ(sentence_->words[0].phone_count, 2);
  EXPECT_EQ(syllable.phone_count, 2);
}

TEST_F(BritishSentence, PauseBeforeAWord) {
  ASSERT_EQ(Build({"AA1", "AA1", "AA1", "AA1", "AA1", "AA1"}), 1);
  const uint8_t symbols[] = {'d', 'h', 'e', 'f', 'g', 'd'};
  for (int w = 0; w < 6; ++w) sentence_->words[w].symbol = symbols[w];
  SynthesisWork wave{};
  qx::SentenceCursor cursor{};
  VoiceSettings voice{};
  voice.comma_pause = 250;
  struct Case {
    int word;
    int samples;
  };
  for (const Case c : {Case{1, 11000}, Case{2, 11000}, Case{3, 4000}, Case{4, 0}, Case{5, 0}}) {
    EXPECT_EQ(GetWordPause(&wave, &cursor, sentence_.get(), c.word, &voice), c.samples) << c.word;
  }
  EXPECT_EQ(GetWordPause(&wave, &cursor, sentence_.get(), 3, nullptr), 3200);
  cursor.first_sentence = 1;
  EXPECT_EQ(GetWordPause(&wave, &cursor, sentence_.get(), 0, &voice), 0);
  EXPECT_EQ(GetWordPause(&wave, &cursor, sentence_.get(), 0, &voice), 11000);
}

TEST_F(BritishSentence, BreakTreeInsertsAMinorBreakFrom401) {
  struct Case {
    const char* leaf;
    const char* symbols;
  };
  for (const Case c : {Case{"leaf 401", "ffd"}, Case{"leaf 400", "ggd"}, Case{"leaf 900", "ffd"}}) {
    SCOPED_TRACE(c.leaf);
    // The British tree reads 13 features a joint.
    TestTree tree(std::string("tree\n") + c.leaf + "\n", 13);
    ASSERT_EQ(Build({"K AA1", "K AA1", "K AA1"}), 1);
    for (int w = 0; w < 3; ++w) {
      sentence_->words[w].symbol = w == 2 ? 'd' : 'g';
      sentence_->words[w].start = w * 10;  // apart in the text
      sentence_->words[w].end = w * 10 + 5;
    }
    Build_PhraseStructure(sentence_.get());
    ASSERT_EQ(sentence_->phrase_count, 1);  // 'g' keeps the phrase going
    EXPECT_EQ(FindBreakIndex_CART(tree.get(), sentence_.get()), 1);
    std::string symbols;
    for (int w = 0; w < 3; ++w) symbols += static_cast<char>(sentence_->words[w].symbol);
    EXPECT_EQ(symbols, c.symbols);
  }
}

std::string Report(const std::function<int32_t(TtsFile*)>& print) {
  TempDir dir;
  const std::string path = dir.File("report.txt");
  TtsFile* file = ASCII_fopen(path.c_str(), "w");
  EXPECT_NE(file, nullptr);
  EXPECT_EQ(print(file), 1);
  ASCII_fclose(file);
  return TempDir::Read(path);
}

TEST_F(BritishSentence, ReportsPrintTheBritishCodes) {
  ASSERT_EQ(Build({"K AA1 - T", "AA1"}), 1);
  SynthSentence& s = *sentence_;
  s.words[0].symbol = 'f';
  s.words[1].symbol = 'd';
  for (int w = 0; w < 2; ++w) {
    for (int i = 0; i < s.words[w].phone_count; ++i) s.words[w].context[i].C = s.words[w].phones[i];
  }
  s.words[0].context[1].position = 21;  // AA1 closes a syllable inside the word
  const std::string text = "car-t a";
  s.words[0].start = 0;
  s.words[0].end = 4;
  s.words[1].start = 6;
  s.words[1].end = 6;
  // The sentence start, the syllable mark and the boundary symbols by their
  // British codes: 100, K 47, AA1 2, 103, T 69, 'f' 102, AA1 2, 'd' 100.
  EXPECT_EQ(Report([&](TtsFile* f) { return Print_Preprocess_Phone_Info(f, s, text); }),
            "car-t a\n8 : 100 47 2 103 69 102 2 100\n");
  // A minor break shows as a line break in the transcription.
  const std::string transcription = Report([&](TtsFile* f) { return Print_Preprocess_Transcription(f, s); });
  EXPECT_EQ(transcription.substr(0, 15), "K AA1 ^ T / AA1") << transcription;
}

// The preprocessor's words as a report reads them: one word read as a text
// alias, or one found in the dictionary.
uint16_t g_flags = 0;
int32_t OneWord(const void*, PreprocessedSentence* sentence) {
  sentence->word_count = 1;
  sentence->words[0].analyser_flags = g_flags;
  return 1;
}

TEST_F(BritishSentence, ReportsOfAliasSentencesAndPlainText) {
  ASSERT_EQ(Build({"K AA1"}), 1);
  sentence_->words[0].symbol = 'd';
  sentence_->words[0].end = 2;
  for (int i = 0; i < 2; ++i) sentence_->words[0].context[i].C = sentence_->words[0].phones[i];
  ProsodyHooks hooks{};
  hooks.read_sentence = &OneWord;
  LanguageTable table = qx::bre::BritishLanguage();
  table.prosody_hooks = &hooks;
  ScopedLanguage language(table);
  auto call = std::make_unique<VariableTIB>();
  call->sentence = sentence_.get();
  call->source_text = "car";
  call->speaker = 0;
  struct Case {
    uint8_t mode;
    uint16_t flags;
    const char* report;
  };
  const Case cases[] = {
      {kReportPhoneInfo, 16, "car\n0 : "},             // "A" alone: no items
      {kReportPhoneInfo, 16 | 1, "car\n4 : 100 47 2 100\n"},
      {kReportPhoneInfo, 2, "car\n4 : 100 47 2 100\n"},
      {kReportPlainText, 0, ""},                        // no plain-text writer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    g_flags = c.flags;
    call->report_mode = c.mode;
    EXPECT_EQ(Report([&](TtsFile* f) {
                call->analysis_file = f;
                return CurrentApiHooks().print_reports(nullptr, call.get());
              }),
              c.report);
  }
}

TEST(BritishReports, PronunciationTypeLetters) {
  struct Case {
    uint16_t flags;
    const char* letters;
  };
  const Case cases[] = {{0x7F, "GEYRAST"}, {16, "A"}, {0, ""}, {1 | 64, "GT"}, {0xFF80, ""}, {0xFFFF, "GEYRAST"}};
  for (const Case& c : cases) {
    char letters[kPronTypeStringSize];
    GetPronTypeString(c.flags, letters);
    EXPECT_STREQ(letters, c.letters) << c.flags;
  }
}

}  // namespace
}  // namespace qx::test::bre::sentence_test
