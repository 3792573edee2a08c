// A phrase's synthesis list: word pauses, the list's units, its timing
// entries and its unit-information records.
#include "core/wave/unit_list.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/runtime/file_layer.h"
#include "core/runtime/owners.h"
#include "core/wave/unit_info_dump.h"
#include "lang/common/phone_set.h"
#include "phrase_fixture.h"
#include "support/temp_dir.h"
#include "support/test_language.h"

namespace unit_list_test {
namespace {

using qx::eng::PhoneCodeOf;
using qx::test::MadeUpInfo;
using qx::test::PhraseFixture;
using qx::test::TempDir;
using qx::test::WordSpec;

const uint8_t K = PhoneCodeOf("K");
const uint8_t AE1 = PhoneCodeOf("AE1");
const uint8_t T = PhoneCodeOf("T");
const uint8_t S = PhoneCodeOf("S");
constexpr uint8_t kSentenceEnd = 'Z';

class UnitListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    voice_ = std::make_unique<FixedTIB>();
    voice_->settings.pitch = 90;
    voice_->settings.volume = 80;
    voice_->settings.speed = 100;
    voice_->settings.comma_pause = 200;
  }

  // "cat, sat": a comma break after the first word; the second spoken at
  // speed 200. Word 0 has the pause of a sentence after the first (687 ms).
  void CatSat(int32_t first_pause = 687) { CatSat(p_, first_pause); }
  static void CatSat(PhraseFixture& p, int32_t first_pause = 687) {
    p.SetWords({
        {7, 9, '[', {K, AE1, T}, first_pause, 100, 110, 100},
        {11, 13, kSentenceEnd, {S, AE1, T}, -1, 200, 120, 150},
    });
    p.SetTargets({
        {0, 0, qx::kWholeUnit, 10, MadeUpInfo(220, 420)},
        {0, 1, qx::kLeftHalfUnit, 11, MadeUpInfo(220, 420, 2000, 50)},
        {0, 1, qx::kRightHalfUnit, 12, MadeUpInfo(220, 420, 3000, 60)},
        {0, 2, qx::kWholeUnit, 13, MadeUpInfo(300, 300, 4000, 70)},
        {1, 0, qx::kWholeUnit, 20, MadeUpInfo(200, 200, 5000, 80)},
        {1, 1, qx::kWholeUnit, 21, MadeUpInfo(250, 250, 6000, 90)},
        {1, 2, qx::kWholeUnit, 22, MadeUpInfo(260, 260, 7000, 100)},
    });
  }

  int32_t BuildList() { return BuildList(p_); }
  int32_t BuildList(PhraseFixture& p) { return BuildList(p, 2); }
  int32_t BuildList(PhraseFixture& p, int32_t word_count) {
    VariableTIB* call = p.call();
    return Get_IP_Info(qx::SynthesisUnitRoom(p.work()), &call->wave, &call->cursor, call->sentence, call->selection, 0, word_count,
                       &voice_->settings);
  }

  std::unique_ptr<FixedTIB> voice_;
  PhraseFixture p_;
};

// ---------------------------------------------------------------------------
// Word pauses.

TEST_F(UnitListTest, WordPausesFollowMarkupThenBoundaries) {
  struct Case {
    const char* what;
    int32_t word;
    int32_t markup;       // on that word, milliseconds
    uint8_t first_word;   // the call's first-word flag
    uint8_t previous;     // boundary symbol after the previous word
    int32_t comma_pause;  // of the call's voice; -1: the voice is not loaded
    int32_t expected;
    uint8_t flag_after;
  };
  const Case cases[] = {
      {"markup pause", 2, 100, 0, ']', 200, 1600, 0},
      {"markup pause of 0", 2, 0, 0, '[', 200, 0, 0},
      {"markup pause on the text's first word", 0, 250, 1, ']', 200, 4000, 0},
      {"markup pause of 0 on the text's first word", 0, 0, 1, ']', 200, 0, 0},
      {"the text's first word", 0, -1, 1, ']', 200, 0, 0},
      {"a sentence's first word without a pause", 0, -1, 0, ']', 200, 11000, 0},
      {"after a sentence end", 2, -1, 0, 'Z', 200, 11000, 0},
      {"after a question", 2, -1, 0, '^', 200, 11000, 0},
      {"after a major break", 2, -1, 0, '[', 200, 3200, 0},
      {"after a major break, a longer comma pause", 2, -1, 0, '[', 300, 4800, 0},
      {"after a major break, voice not loaded", 2, -1, 0, '[', -1, 3200, 0},
      {"after a minor break", 2, -1, 0, '\\', 200, 0, 0},
      {"after no break", 2, -1, 1, ']', 200, 0, 1},
  };
  for (const Case& c : cases) {
    PhraseFixture p;
    p.SetWords({{3, 5, c.previous, {K}}, {7, 9, c.previous, {T}}, {11, 13, kSentenceEnd, {S}}});
    p.sentence().pause[c.word] = c.markup;
    p.call()->cursor.first_sentence = c.first_word;
    p.work().last_word_start = -8;
    p.work().last_word_end = -9;
    voice_->settings.comma_pause = c.comma_pause;
    const qx::VoiceSettings* voice = c.comma_pause < 0 ? nullptr : &voice_->settings;
    EXPECT_EQ(GetWordPause(&p.call()->wave, &p.call()->cursor, p.call()->sentence, c.word, voice), c.expected)
        << c.what;
    EXPECT_EQ(p.work().word_pause, c.expected) << c.what;
    EXPECT_EQ(p.call()->cursor.first_sentence, c.flag_after) << c.what;
    const bool spanned = c.word == 0 && c.markup > 0 && c.first_word != 0;
    EXPECT_EQ(p.work().last_word_start, spanned ? 3 : -8) << c.what;
    EXPECT_EQ(p.work().last_word_end, spanned ? 3 : -9) << c.what;
  }
}

// ---------------------------------------------------------------------------
// The list.

TEST_F(UnitListTest, ListHoldsPausesAndUnitsWithTheirWordsProsody) {
  CatSat();
  ASSERT_EQ(BuildList(), 1);
  struct Expected {
    uint8_t kind;
    int32_t length;
    uint16_t target;
    uint16_t word;
    uint16_t phone;
    uint8_t half;
    uint8_t code;
    int32_t pitch, speed, volume;
  };
  const Expected expected[] = {
      {qx::kPauseUnit, 10992, qx::kNoIndex, 0, qx::kNoIndex, 0, 'Z', 90, 100, 80},  // 687 ms
      {qx::kDatabaseUnit, 520, 0, 0, 0, 0, K, 110, 100, 100},                       // 220 + 420 - 120
      {qx::kDatabaseUnit, 220, 1, 0, 1, 1, AE1, 110, 100, 100},
      {qx::kDatabaseUnit, 420, 2, 0, 1, 2, AE1, 110, 100, 100},
      {qx::kDatabaseUnit, 480, 3, 0, 2, 0, T, 110, 100, 100},
      // The comma pause of 3200 samples at the next word's speed 200; a pause
      // carries the phrase's first word.
      {qx::kPauseUnit, 1600, qx::kNoIndex, 0, qx::kNoIndex, 0, 'Z', 90, 100, 80},
      {qx::kDatabaseUnit, 280, 4, 1, 0, 0, S, 120, 200, 150},
      {qx::kDatabaseUnit, 380, 5, 1, 1, 0, AE1, 120, 200, 150},
      {qx::kDatabaseUnit, 400, 6, 1, 2, 0, T, 120, 200, 150},
  };
  ASSERT_EQ(p_.work().unit_count, std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const IPUnit& u = p_.work().units[i];
    const Expected& e = expected[i];
    EXPECT_EQ(u.kind, e.kind) << i;
    EXPECT_EQ(u.length, e.length) << i;
    EXPECT_EQ(u.target, e.target) << i;
    EXPECT_EQ(u.word, e.word) << i;
    EXPECT_EQ(u.phone, e.phone) << i;
    EXPECT_EQ(u.half, e.half) << i;
    EXPECT_EQ(u.phone_code, e.code) << i;
    EXPECT_EQ(u.pitch, e.pitch) << i;
    EXPECT_EQ(u.speed, e.speed) << i;
    EXPECT_EQ(u.volume, e.volume) << i;
    if (e.kind == qx::kDatabaseUnit) {
      EXPECT_EQ(u.unit_info, &p_.call()->selection->selected[e.target]) << i;
      EXPECT_EQ(u.data_file, 2) << i;
    }
  }
  // The right half's periods start at the left half's last mark.
  EXPECT_EQ(p_.work().units[3].pitch_mark_offset, 60u + 2u);
  EXPECT_EQ(p_.work().units[3].pitch_mark_count, 4);
  EXPECT_EQ(p_.work().units[1].pitch_mark_count, 6);
}

TEST_F(UnitListTest, FirstSentenceOfTheTextOpensWithoutAPause) {
  CatSat(0);  // the sentence preparation gives the text's first sentence 0 ms
  p_.call()->cursor.first_sentence = 1;
  ASSERT_EQ(BuildList(), 1);
  EXPECT_EQ(p_.work().units[0].kind, qx::kDatabaseUnit);
  EXPECT_EQ(p_.call()->cursor.first_sentence, 0);
}

TEST_F(UnitListTest, FinalPauseEndsTheSentencesLastPhraseOnly) {
  for (const uint16_t phrases : {1, 2}) {
    PhraseFixture p;
    CatSat(p);
    p.sentence().phrase_count = phrases;
    p.call()->cursor.final_pause = 500;
    ASSERT_EQ(BuildList(p), 1);
    if (phrases == 2) {
      EXPECT_EQ(p.work().unit_count, 9) << "not the last phrase";
      EXPECT_EQ(p.call()->cursor.final_pause, 500);
      continue;
    }
    ASSERT_EQ(p.work().unit_count, 10);
    const IPUnit& last = p.work().units[9];
    EXPECT_EQ(last.kind, qx::kPauseUnit);
    EXPECT_EQ(p.call()->cursor.final_pause, 8000) << "converted to samples";
    EXPECT_EQ(last.length, 4000) << "at the last unit's speed 200";
    EXPECT_EQ(last.speed, 200);
    EXPECT_EQ(last.word, 1);
    EXPECT_EQ(last.target, qx::kNoIndex);
  }
}

TEST_F(UnitListTest, TargetsWithoutAChosenUnitAreLeftOut) {
  CatSat();
  p_.call()->selection->best_path[2] = -1;
  ASSERT_EQ(BuildList(), 1);
  ASSERT_EQ(p_.work().unit_count, 8);
  EXPECT_EQ(p_.work().units[2].target, 1);
  EXPECT_EQ(p_.work().units[3].target, 3);
}

// The sentence's last syllable ("sat", one syllable, three voiced units
// lasting 150 ms each) glides against the periods of the rest of the phrase
// ("cat": 110 to 130 samples; a rise from their median, 120, a fall from
// their upper quarter, the lower pitch of 130): a yes/no question's climbs
// to the language's question-end pitch, any other sentence's (a statement, a
// WH question) comes down to its statement-end pitch, each of the first two
// units half of the way, the last holding it; the units keep the word's
// markup pitch (120) as their rate. Counted a word of two syllables (its
// units all in the first), "sat" glides only where the language takes the
// end pitch over the whole last word. A language without an end pitch
// keeps every unit as selected. Spoken as the fixture has it (70 ms in all),
// "sat" is too short for a glide: it starts on "cat"'s last unit, which
// leaves three units of "cat" to reckon the pitch from.
TEST_F(UnitListTest, TheLastSyllableGlidesUpInAYesNoQuestionAndDownOtherwise) {
  struct Case {
    const char* what;
    uint8_t type;
    int32_t question_end;
    int32_t statement_end;
    // The goals of "cat"'s last unit and of "sat"'s: the first unit's first,
    // then each unit's last (0: no glide).
    std::array<int16_t, 5> goals;
    bool whole_word;
    uint8_t syllables = 1;
    bool short_end = false;  // "sat" as the fixture has it
  };
  const Case cases[] = {
      {"question", qx::kSentenceYesNoQuestion, 141, 84, {0, 100, 120, 141, 141}, false},
      {"no question-end pitch", qx::kSentenceYesNoQuestion, 0, 84, {0, 0, 0, 0, 0}, false},
      {"statement", qx::kSentenceStatement, 141, 84, {0, 100, 92, 84, 84}, false},
      {"WH question", qx::kSentenceExclamation, 141, 84, {0, 100, 92, 84, 84}, false},
      {"no statement-end pitch", qx::kSentenceStatement, 141, 0, {0, 0, 0, 0, 0}, false},
      {"not the last syllable", qx::kSentenceStatement, 141, 84, {0, 0, 0, 0, 0}, false, 2},
      {"not the last syllable, over the last word", qx::kSentenceStatement, 141, 84, {0, 100, 92, 84, 84}, true, 2},
      {"short question", qx::kSentenceYesNoQuestion, 141, 84, {100, 113, 127, 141, 141}, false, 1, true},
      {"short statement", qx::kSentenceStatement, 141, 84, {100, 95, 90, 84, 84}, false, 1, true},
  };
  for (const Case& c : cases) {
    qx::LanguageTable table = qx::CurrentLanguage();
    table.question_end_pitch = c.question_end;
    table.statement_end_pitch = c.statement_end;
    table.end_pitch_over_last_word = c.whole_word;
    qx::test::ScopedLanguage language(table);
    PhraseFixture p;
    CatSat(p);
    if (!c.short_end) {
      for (int32_t t = 4; t < 7; ++t) {
        UnitInfo& info = p.call()->selection->selected[t];
        info.left_samples = static_cast<uint16_t>(info.left_samples + 1200);
        info.right_samples = static_cast<uint16_t>(info.right_samples + 1200);
      }
    }
    p.sentence().type = c.type;
    p.sentence().words[1].syllable_count = c.syllables;
    ASSERT_EQ(BuildList(p), 1) << c.what;
    ASSERT_EQ(p.work().unit_count, 9) << c.what;
    const bool glides = c.goals[4] != 0;
    const int32_t base = !glides ? 0 : c.type == qx::kSentenceYesNoQuestion ? 120 : 130;
    // "cat"'s last unit, then "sat"'s.
    for (const size_t u : {4, 6, 7, 8}) {
      const size_t k = u == 4 ? 0 : u - 5;
      const IPUnit& unit = p.work().units[u];
      EXPECT_EQ(unit.pitch, u == 4 ? 110 : 120) << c.what << " " << u;
      const bool moves = glides && c.goals[k] != 0;
      EXPECT_EQ(unit.base_period, moves ? base : 0) << c.what << " " << u;
      if (!moves) continue;
      EXPECT_EQ(unit.goal_first, c.goals[k]) << c.what << " " << u;
      EXPECT_EQ(unit.goal_last, c.goals[k + 1]) << c.what << " " << u;
    }
    for (size_t k = 1; k < 4; ++k) {
      EXPECT_EQ(p.work().units[k].pitch, 110) << c.what << ": \"cat\" keeps its pitch";
      EXPECT_EQ(p.work().units[k].base_period, 0) << c.what << ": \"cat\" does not glide";
    }
  }
}

// ---------------------------------------------------------------------------
// Timing entries.

TEST_F(UnitListTest, TimingEntriesOpenPerWordAndKindAndShareHalves) {
  CatSat();
  ASSERT_EQ(BuildList(), 1);
  SyncInfo& sync = p_.sync();
  sync.write_index = 599;  // the ring wraps after its last entry
  p_.work().last_word_start = 1;
  p_.work().last_word_end = 2;
  ASSERT_EQ(mapping_sync_info(&p_.call()->wave, p_.call()->sentence, qx::SynthesisUnitRoom(p_.work()).first(9)), 1);
  EXPECT_EQ(sync.write_index, 3);

  const int16_t words[] = {599, 0, 0, 0, 0, 1, 2, 2, 2};
  const int16_t phones[] = {0, 0, 1, 1, 2, 0, 0, 1, 2};
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(p_.work().units[i].sync_word, words[i]) << i;
    EXPECT_EQ(p_.work().units[i].sync_phone, phones[i]) << i;
  }
  struct Entry {
    int16_t phones;
    int32_t text_start, text_end, sentence_start, sentence_end, sentence_words, word;
    std::vector<uint16_t> codes;
  };
  const Entry entries[] = {
      {1, 1, 2, 0, 0, 0, 0, {40}},          // pause: the last span; the entry before (598) is empty
      {3, 7, 9, 7, 13, 2, 0, {19, 1, 30}},  // K, AE (two halves), T
      {1, 7, 9, 7, 13, 2, 0, {40}},         // pause: the span of the word before it
      {3, 11, 13, 7, 13, 2, 1, {28, 1, 30}},
  };
  const int32_t ring[] = {599, 0, 1, 2};
  for (size_t k = 0; k < 4; ++k) {
    const SyncWordEntry& got = sync.words[ring[k]];
    const Entry& e = entries[k];
    EXPECT_EQ(got.samples, 0u) << k;
    ASSERT_EQ(got.phone_count, e.phones) << k;
    EXPECT_EQ(got.text_start, e.text_start) << k;
    EXPECT_EQ(got.text_end, e.text_end) << k;
    EXPECT_EQ(got.sentence_start, e.sentence_start) << k;
    EXPECT_EQ(got.sentence_end, e.sentence_end) << k;
    EXPECT_EQ(got.sentence_words, e.sentence_words) << k;
    EXPECT_EQ(got.word_in_sentence, e.word) << k;
    for (int16_t ph = 0; ph < e.phones; ++ph) EXPECT_EQ(got.phones[ph].sync_code, e.codes[ph]) << k << "/" << ph;
  }

  // Samples are counted into a unit's word and phone.
  qx::CountUnitSamples(&p_.call()->wave, p_.work().units[2], 100);
  qx::CountUnitSamples(&p_.call()->wave, p_.work().units[3], 50);
  EXPECT_EQ(sync.words[0].samples, 150u);
  EXPECT_EQ(sync.words[0].phones[1].samples, 150u);
}

TEST_F(UnitListTest, MarkupPauseOnTheTextsFirstWordHasAnEmptySpanAtItsStart) {
  CatSat(250);
  p_.call()->cursor.first_sentence = 1;
  ASSERT_EQ(BuildList(), 1);
  ASSERT_EQ(p_.work().units[0].kind, qx::kPauseUnit);
  EXPECT_EQ(p_.work().units[0].length, 4000);
  mapping_sync_info(&p_.call()->wave, p_.call()->sentence,
                    qx::SynthesisUnitRoom(p_.work()).first(p_.work().unit_count));
  EXPECT_EQ(p_.sync().words[0].text_start, 7);
  EXPECT_EQ(p_.sync().words[0].text_end, 7);
}

// ---------------------------------------------------------------------------
// Unit-information dump.

class UnitInfoFiles {
 public:
  explicit UnitInfoFiles(VariableTIB* call)
      : call_(call),
        binary_(qx::OpenPlainFile(dir_.File("info.bin.dtt").c_str(), "wb")),
        text_(qx::OpenTextFile(dir_.File("info.asc.dtt").c_str(), "wt")) {
    call->wave.unit_info_binary_file = binary_.get();
    call->wave.unit_info_text_file = text_.get();
    EXPECT_NE(call->wave.unit_info_binary_file, nullptr);
    EXPECT_NE(call->wave.unit_info_text_file, nullptr);
    call->wave.unit_info_mode = 1;
  }
  ~UnitInfoFiles() { Close(); }

  void Close() {
    binary_.reset();
    text_.reset();
    call_->wave.unit_info_binary_file = nullptr;
    call_->wave.unit_info_text_file = nullptr;
  }
  std::string Binary() const { return TempDir::Read(dir_.File("info.bin.dtt")); }
  std::string Text() const { return TempDir::Read(dir_.File("info.asc.dtt")); }

 private:
  VariableTIB* call_;
  TempDir dir_;
  qx::EngineFile binary_;
  qx::EngineFile text_;
};

std::string Golden(const std::string& name) {
  return TempDir::Read(std::string(QX_SOURCE_DIR) + "/tests/wave/golden/" + name);
}

// Bytes as hex text, 16 a line.
std::string Hex(const std::string& bytes) {
  std::string out;
  char piece[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(piece, sizeof piece, "%02x", static_cast<unsigned char>(bytes[i]));
    out += piece;
    out += (i % 16 == 15 || i + 1 == bytes.size()) ? '\n' : ' ';
  }
  return out;
}

TEST_F(UnitListTest, UnitInformationDumpMatchesTheGoldenFiles) {
  if (G_isbigendian > 0) GTEST_SKIP() << "the binary golden file is little-endian";
  CatSat();
  p_.call()->selection->selected[3].left_samples = 0;  // target 3 becomes a unit without samples
  p_.call()->selection->selected[3].right_samples = 0;
  UnitInfoFiles files(p_.call());
  ASSERT_EQ(BuildList(), 1);
  files.Close();
  EXPECT_EQ(files.Text(), Golden("unit_info.asc.dtt"));
  EXPECT_EQ(Hex(files.Binary()), Golden("unit_info.bin.dtt.hex"));
}

TEST_F(UnitListTest, FullListKeepsItsFirst1100UnitsAndWritesNoRecords) {
  // 100 words of 10 phones, each word with a pause: 1000 units and 100
  // pauses fill the list; the final pause no longer fits.
  std::vector<WordSpec> words(100);
  std::vector<qx::test::TargetSpec> targets;
  for (uint8_t w = 0; w < 100; ++w) {
    words[w] = WordSpec{w * 10, w * 10 + 8, ']', std::vector<uint8_t>(10, K), 10};
    for (uint8_t k = 0; k < 10; ++k) targets.push_back({w, k, qx::kWholeUnit, 1, MadeUpInfo(200, 200)});
  }
  p_.SetWords(words);
  p_.SetTargets(targets);
  p_.call()->cursor.final_pause = 300;
  UnitInfoFiles files(p_.call());
  EXPECT_EQ(BuildList(p_, 100), 0);
  files.Close();
  EXPECT_EQ(p_.work().unit_count, qx::kMaxIPUnits);
  EXPECT_EQ(p_.work().units[qx::kMaxIPUnits - 1].target, 999);
  EXPECT_EQ(p_.call()->cursor.final_pause, 300) << "no final pause was added";
  EXPECT_EQ(files.Binary(), "");
  EXPECT_EQ(files.Text(), "");
}

}  // namespace
}  // namespace unit_list_test
