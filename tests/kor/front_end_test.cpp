// The Korean sentence front end: word and syllable records from the
// preprocessor's words, text and exception classes, the pause before a
// word, the sentence extraction over the preprocessor's entry, and the mirror
// the core's stages read.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/prosody/prosody_hooks.h"
#include "kor/kor_call_fixture.h"

namespace qx::test::kor::front_end_test {
namespace {

using namespace qx::kor;

using FrontEndTest = KoreanTableSuite;

// Drives the Korean front end from hand-made preprocessor output and reads back the records it
// fills. In the first group SetWords writes the preprocessor's words, GetPosTagging turns them
// into the Korean sentence's words and syllables, and MirrorSentence copies the finished sentence
// into the core's record, so the calls have to come in that order. The extraction tests replace
// the preprocessor by a scripted function and run ExtractOneSentence over a text cursor. That
// script and the log of texts handed over are reached through globals which the fixture sets and
// clears.
TEST_F(FrontEndTest, WordRecordsTakeThePronunciationsSyllables) {
  KorCall c;
  c.SetWords({{"학교", "학꾜", {{"학교", "nc"}}}, {"사람이", "사라미", {{"사람", "nc"}, {"이", "ps"}}}});
  ASSERT_EQ(GetPosTagging(c.call(), nullptr), 1);
  EXPECT_EQ(c.korean().word_count, 2);
  EXPECT_EQ(c.korean().syllable_count, 5);
  const qx::kor::SynthWord& first = c.word(0);
  EXPECT_EQ(first.syllable_count, 2);
  EXPECT_EQ(first.phone_count, 5) << "ㅎ ㅏ ㄱ | ㄲ ㅛ";
  EXPECT_STREQ(first.compound_flags, "00");
  EXPECT_EQ(Convert(first.pronunciation, "UTF-8", "CP949"), "학꾜");
  const qx::kor::SynthSyllable& hak = first.syllables[0];
  EXPECT_EQ(hak.initial, 20);
  EXPECT_EQ(hak.vowel, 35);
  EXPECT_EQ(hak.final, kFinalG);
  EXPECT_EQ(hak.phone_count, 3);
  const qx::kor::SynthSyllable& gyo = first.syllables[1];
  // 3 is ㄲ, taken from the pronunciation 학꾜; the written 교 would start with 2, the code of ㄱ.
  EXPECT_EQ(gyo.initial, 3);
  EXPECT_EQ(gyo.final, 0);
  const qx::kor::SynthWord& second = c.word(1);
  // All words share the sentence's one syllable array, each pointing at its own first entry: the
  // two syllables of 학교 put this word at index 2.
  EXPECT_EQ(second.syllables, &c.korean().syllables[2]);
  EXPECT_EQ(second.syllables[0].initial, 11);
  EXPECT_EQ(second.syllables[2].initial, 8) << "미";
  EXPECT_EQ(second.morpheme_count, 2);
  EXPECT_EQ(Convert(second.morphemes[1], "UTF-8", "CP949"), "이");
  EXPECT_EQ(second.tags[1], TagIdx("ps"));
}

// A call's sentence record starts without blocks, grows with its longest
// sentence, and keeps its words' texts and morphemes when the preprocessor's
// words (the thread's) are filled again.
TEST_F(FrontEndTest, WordRecordsGrowWithTheSentenceAndOwnTheirTexts) {
  KorCall c;
  // The fixture reserves the record at its limits, so the blocks are released first to make the
  // growth start from nothing.
  FreeKorSentenceStorage(&c.korean());
  // The lengths force a first allocation, then a larger one, and then reuse by a shorter sentence,
  // all on the same record.
  for (const int words : {2, 40, 3}) {
    std::vector<WordSpec> specs;
    // Each word is pronounced 사라미 whatever its text, so word w has three syllables and starts at
    // syllable 3 * w.
    for (int w = 0; w < words; ++w) specs.push_back({w % 2 == 0 ? "학교" : "사람이", "사라미", {{"사람", "nc"}, {"이", "ps"}}});
    c.SetWords(specs);
    ASSERT_EQ(GetPosTagging(c.call(), nullptr), 1) << words;
    ASSERT_EQ(c.korean().word_count, words);
    EXPECT_EQ(c.korean().syllable_count, 3 * words);
    EXPECT_GE(c.korean().word_capacity, words);
    // With the source words blanked, a record that still pointed into them would show empty texts
    // below.
    for (int w = 0; w < kMaxTppWords; ++w) c.tpp().words[w] = KortppWord{};
    for (int w = 0; w < words; ++w) {
      const qx::kor::SynthWord& word = c.word(w);
      EXPECT_EQ(Convert(word.text, "UTF-8", "CP949"), w % 2 == 0 ? "학교" : "사람이") << w;
      ASSERT_EQ(word.morpheme_count, 2);
      EXPECT_EQ(Convert(word.morphemes[0], "UTF-8", "CP949"), "사람") << w;
      EXPECT_EQ(Convert(word.morphemes[1], "UTF-8", "CP949"), "이") << w;
      EXPECT_EQ(word.syllables, &c.korean().syllables[3 * w]);
    }
  }
  EXPECT_EQ(c.korean().word_capacity, 40) << "a shorter sentence keeps the blocks";
}

// A word is cut at its first invalid syllable and succeeds if at least one stands before it. 가닭나
// therefore keeps only 가, losing the valid 나 as well, while 닭 alone leaves nothing and makes the
// whole call return 0.
TEST_F(FrontEndTest, SyllablesStopAtTheFirstInvalidOne) {
  struct Case {
    const char* pronunciation;
    int32_t result;
    int syllables;
  };
  const Case cases[] = {
      {"가나", 1, 2},
      {"가닭나", 1, 1},   // ㄺ is no pronounced final: the count stops there
      {"닭", 0, 0},       // no valid syllable: the word fails
      {"ㄱ", 1, 1},       // a lone consonant: initial with the fill vowel
  };
  for (const Case& t : cases) {
    KorCall c;
    c.SetWords({{"가나", t.pronunciation, {{"가나", "nc"}}}});
    EXPECT_EQ(GetPosTagging(c.call(), nullptr), t.result) << t.pronunciation;
    if (t.result == 1) {
      EXPECT_EQ(c.word(0).syllable_count, t.syllables) << t.pronunciation;
    }
  }
}

// The two flag strings mark opposite sides of a joint. The preprocessor's 00100 flags 박, the first
// syllable after the joint in 국립|박물관; the word record's 01000 flags 립, the last syllable before
// it.
TEST_F(FrontEndTest, CompoundFlagsMarkTheJointsInsideAWord) {
  KorCall c;
  c.SetWords({{"국립박물관", "", {{"국립박물관", "nc"}}, {}, "00100"}, {"집", "", {{"집", "nc"}}, {}, "0"}});
  ASSERT_EQ(GetPosTagging(c.call(), nullptr), 1);
  EXPECT_STREQ(c.word(0).compound_flags, "01000");
  EXPECT_STREQ(c.word(1).compound_flags, "0");
}

TEST_F(FrontEndTest, AWordHoldsAtMost14Syllables) {
  // Fifteen syllables would take 45 phone slots of 42, a 30-byte
  // pronunciation of 32 with its terminator and 16 compound flags of 31:
  // the word keeps the syllables its record holds.
  std::string word;
  for (int i = 0; i < 15; ++i) word += "각";
  KorCall c;
  c.SetWords({{word.c_str(), "", {{word.c_str(), "nc"}}}});
  ASSERT_EQ(GetPosTagging(c.call(), nullptr), 1);
  EXPECT_EQ(c.word(0).syllable_count, qx::kor::kMaxWordSyllables);
  // 각 has three phones, so 14 syllables fill the 42 slots exactly.
  EXPECT_EQ(c.word(0).phone_count, qx::kor::kMaxWordPhones);
  EXPECT_EQ(std::strlen(c.word(0).pronunciation), 28u);
  EXPECT_EQ(std::strlen(c.word(0).compound_flags), 14u);
}

// 가나 is four bytes in CP949 and each byte carries one reading code, hence four codes a case. The
// text class and the exception class are found separately: codes of class 8 give text class 3,
// codes of class 7 give 0, and one differing code among them is enough to clear the exception
// class.
TEST_F(FrontEndTest, TextAndExceptionClasses) {
  struct Case {
    const char* name;
    std::vector<uint16_t> codes;
    std::vector<Morph> morphemes;
    bool emotion;
    uint8_t text_class;
    uint8_t exception_class;
  };
  const Case cases[] = {
      {"plain Hangul", {0, 0, 0, 0}, {{"사람", "nc"}}, false, 0, 0},
      {"digits tagged as numbers though their codes differ", {1, 4, 1, 4}, {{"12", "nb"}}, false, 3, 0},
      {"codes of class 8", {17, 19, 20, 21}, {{"가나", "nc"}}, false, 3, 8},
      {"codes of class 7", {43, 52, 43, 52}, {{"가나", "nc"}}, false, 0, 7},
      {"codes of class 10", {23, 26, 23, 26}, {{"가나", "nc"}}, false, 10, 10},
      {"an emotion region", {0, 0, 0, 0}, {{"가나", "nc"}}, true, 0, 12},
      {"mixed classes", {43, 0, 0, 0}, {{"가나", "nc"}}, false, 0, 0},
  };
  for (const Case& t : cases) {
    KorCall c;
    c.SetWords({{"가나", "", t.morphemes, t.codes}});
    // The fixture leaves each emotion slot at -1; a value set here yields class 12 although the
    // codes are those of plain Hangul.
    if (t.emotion) c.call()->word_prosody.emotion[0] = 5;
    ASSERT_EQ(GetPosTagging(c.call(), nullptr), 1) << t.name;
    EXPECT_EQ(c.word(0).text_class, t.text_class) << t.name;
    EXPECT_EQ(c.word(0).exception_class, t.exception_class) << t.name;
    EXPECT_EQ(c.word(0).first_code, t.codes[0]) << t.name;
    EXPECT_EQ(c.word(0).last_code, t.codes[3]) << t.name;
  }
  const uint16_t sevens[] = {43, 52};
  EXPECT_EQ(GetTextFlagWord(sevens, 2), 0);
  EXPECT_EQ(GetExceptionFlagWord(sevens, 2), 7);
}

// The pause before word 1 depends on the break code of word 0 and on the markup slot of word 1
// itself, where -1 means no markup. Times are in milliseconds at 16 samples each: the comma pause
// of 200 gives 3200 and a markup of 50 gives 800, even where there is no break.
TEST_F(FrontEndTest, PauseBeforeAWord) {
  struct Case {
    const char* name;
    uint8_t code_before;
    int32_t markup;
    bool voice;
    int32_t samples;
  };
  const Case cases[] = {
      {"after a sentence end", kBreakSentenceEnd, -1, true, 11000},
      {"after a question", kBreakQuestion, -1, true, 11000},
      {"after a major break", kBreakMajor, -1, true, 200 * 16},
      {"after a major break of a voice not loaded", kBreakMajor, -1, false, 3200},
      {"after an exception word", kBreakException, -1, true, 1600},
      {"after a minor break", kBreakMinor, -1, true, 0},
      {"after no break", kBreakNone, -1, true, 0},
      {"after a sentence end without a final ending", kBreakNoEnding, -1, true, 0},
      {"a markup pause", kBreakNone, 50, true, 800},
  };
  for (const Case& t : cases) {
    KorCall c;
    ::SynthSentence& s = c.core();
    s.word_count = 2;
    s.words[0].symbol = t.code_before;
    s.pause[1] = t.markup;
    const VoiceSettings settings{100, 100, 100, 0, 687, 200};
    EXPECT_EQ(GetWordPause(&c.call()->wave, &c.call()->cursor, &s, 1, t.voice ? &settings : nullptr), t.samples)
        << t.name;
  }
  // The text's first word waits for nothing; a later sentence's first word
  // for the sentence gap.
  KorCall c;
  c.core().word_count = 1;
  // The first call uses up the first_sentence flag the fixture set, so the same call repeated
  // below returns the sentence gap.
  EXPECT_EQ(GetWordPause(&c.call()->wave, &c.call()->cursor, &c.core(), 0, nullptr), 0);
  EXPECT_EQ(c.call()->cursor.first_sentence, 0);
  EXPECT_EQ(GetWordPause(&c.call()->wave, &c.call()->cursor, &c.core(), 0, nullptr), 11000);
}

// ---------------------------------------------------------------------------
// Extraction over a scripted preprocessor.

// The script of the preprocessor double: per call, the bytes it takes and
// the words it makes (start and end offsets in the text handed to it).
struct Step {
  int32_t consumed;
  std::vector<std::pair<int32_t, int32_t>> words;
};
// The hook receives only a text and a record, so the script and the log have to be reached through
// globals. They point into the running fixture and are null outside it.
std::vector<Step>* g_script = nullptr;
std::vector<std::string>* g_seen = nullptr;

// Logs the text it is given and then plays the next step. Once the script is empty it takes
// nothing and finds no words, the same answer as a step written {0, {}}.
int32_t ScriptedPreprocessor(const char* text, void* record) {
  auto* tpp = static_cast<KortppStruct*>(record);
  g_seen->push_back(text);
  if (g_script->empty()) {
    tpp->consumed = 0;
    tpp->word_count = 0;
    return 0;
  }
  // Copied, since erasing the front element would leave a reference to it dangling.
  const Step step = g_script->front();
  g_script->erase(g_script->begin());
  tpp->consumed = step.consumed;
  tpp->word_count = static_cast<int32_t>(step.words.size());
  for (size_t w = 0; w < step.words.size(); ++w) {
    tpp->words[w].start = step.words[w].first;
    tpp->words[w].end = step.words[w].second;
  }
  // A step without words returns 0 even when it consumed bytes, so a caller has to look at
  // consumed to tell skipped text from text not taken.
  return step.words.empty() ? 0 : 1;
}

// Runs extraction under the Korean language table with its hooks replaced by the scripted
// preprocessor. The hooks are put into the table before the table is put in force. A test fills
// script_ and then calls Extract.
class ExtractionTest : public ::testing::Test {
 protected:
  ExtractionTest() {
    hooks_.text_preprocessing = &ScriptedPreprocessor;
    table_ = qx::kor::KoreanLanguage();
    table_.prosody_hooks = &hooks_;
    language_ = std::make_unique<ScopedLanguage>(table_);
    g_script = &script_;
    g_seen = &seen_;
  }
  ~ExtractionTest() override {
    g_script = nullptr;
    g_seen = nullptr;
  }
  int32_t Extract(KorCall& c, const std::string& text) {
    // The cursor keeps a bare pointer, so the text is held in a member that outlives the call.
    text_ = text;
    c.call()->cursor.text = text_.data();
    c.call()->cursor.text_length = static_cast<int32_t>(text_.size());
    return ExtractOneSentence(c.voice(), c.call());
  }

  // Members are destroyed in reverse order, so the hooks and the table declared here outlive the
  // scoped language that uses them.
  ProsodyHooks hooks_;
  LanguageTable table_;
  std::unique_ptr<ScopedLanguage> language_;
  std::vector<Step> script_;
  std::vector<std::string> seen_;
  std::string text_;
};

TEST_F(ExtractionTest, WordsTakeTheCallsOffset) {
  KorCall c;
  c.call()->cursor.text_position = 4;
  script_ = {{7, {{0, 1}, {3, 5}}}};
  // The script counts from the text it is handed, the results from the start of the whole text:
  // with the cursor at 4, the word at 3 to 5 becomes 7 to 9, and the 7 bytes taken end at 11.
  EXPECT_EQ(Extract(c, "abc. xy zzz. next"), 11);
  ASSERT_EQ(c.core().word_count, 2);
  EXPECT_EQ(c.core().words[0].start, 4);
  EXPECT_EQ(c.core().words[0].end, 5);
  EXPECT_EQ(c.core().words[1].start, 7);
  EXPECT_EQ(c.core().words[1].end, 9);
  EXPECT_EQ(c.call()->word_prosody.pause[1], -1);
  EXPECT_EQ(c.call()->word_prosody.pitch[0], 100);
}

TEST_F(ExtractionTest, ASentenceWithoutWordsIsSkipped) {
  KorCall c;
  script_ = {{3, {}}, {2, {{0, 1}}}};
  EXPECT_EQ(Extract(c, "<m>ab"), 5);
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[1], "ab");
  // The word sat at offset 0 of the second text, which began after the 3 skipped bytes.
  EXPECT_EQ(c.core().words[0].start, 3);
  EXPECT_EQ(c.call()->cursor.end_of_text, 0);
}

TEST_F(ExtractionTest, TextThePreprocessorDoesNotTakeIsStepped) {
  // A preprocessor that takes nothing at some character: the text goes on
  // after that character instead of ending there with the call reporting
  // success.
  KorCall c;
  script_ = {{0, {}}, {2, {{0, 1}}}};
  // One byte is stepped over and two are taken, which ends at 3.
  EXPECT_EQ(Extract(c, "?ab"), 3);
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[1], "ab");
  EXPECT_EQ(c.core().word_count, 1);
  EXPECT_EQ(c.call()->cursor.end_of_text, 0);
  // A two-byte character is stepped whole.
  KorCall d;
  script_ = {{0, {}}, {1, {{0, 0}}}};
  // The log belongs to the fixture, not to the call, so the entries of the first extraction are
  // dropped before seen_[1] is read again.
  seen_.clear();
  EXPECT_EQ(Extract(d, "\xB0\xA1z"), 3);
  EXPECT_EQ(seen_[1], "z");
  // Only blanks left: the text has ended.
  KorCall e;
  script_ = {{0, {}}};
  EXPECT_EQ(Extract(e, " \t\n"), 3);
  EXPECT_EQ(e.call()->cursor.end_of_text, 1);
}

TEST_F(FrontEndTest, MirrorGivesTheCoreWhatItsStagesRead) {
  KorCall c;
  c.SetWords({{"학교", "", {{"학교", "nc"}}}, {"가", "", {{"가", "nc"}}}});
  ASSERT_EQ(GetPosTagging(c.call(), nullptr), 1);
  // The fields set by hand below are ones the mirror has to carry over, so they are written before
  // MirrorSentence runs. Index 4 is the last of the five phones of 학교.
  qx::kor::SynthSentence& k = c.korean();
  k.words[0].break_code = kBreakMajor;
  k.words[1].break_code = kBreakQuestion;
  k.words[0].durations[4] = 777;
  k.words[0].context[4].C = 51;
  k.words[1].exception_class = 12;
  k.syllables[1].f0[11] = 190;
  k.phrase_count = 2;
  k.phrases[0] = {0, 1, 2, &k.words[0], &k.syllables[0]};
  k.phrases[1] = {1, 1, 1, &k.words[1], &k.syllables[2]};
  MirrorSentence(k, &c.core());
  const ::SynthSentence& core = c.core();
  EXPECT_EQ(core.phrase_count, 2);
  EXPECT_EQ(core.phrases[1].first_word, 1);
  // The pointer has to lead into the core's own syllables; a plain copy would still point into the
  // Korean record.
  EXPECT_EQ(core.phrases[1].syllables, &core.syllables[2]);
  EXPECT_EQ(core.words[0].symbol, kBreakMajor);
  EXPECT_EQ(core.words[0].phone_count, 5);
  EXPECT_EQ(core.words[0].durations[4], 777);
  EXPECT_EQ(core.words[0].context[4].C, 51);
  // 교 starts after the three phones of 학.
  EXPECT_EQ(core.words[0].syllables[1].first_phone, 3);
  EXPECT_EQ(core.words[0].syllables[1].pitch_points[11], 190);
  EXPECT_EQ(core.words[1].emotion_mark, kWordEmotionMark);
  EXPECT_EQ(core.type, kSentenceYesNoQuestion);
}

}  // namespace
}  // namespace qx::test::kor::front_end_test
