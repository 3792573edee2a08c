/*
 * Checks how words are cut into syllables and how a sentence's word and syllable blocks grow. In
 * the word cases BuildFromScript fills the word records, SentenceSyllableAnalysis then cuts them,
 * and Render turns the result into text to compare; the order matters because the analysis works
 * on the phones written by the first step. The growth tests free a record's storage, reserve a
 * small block, plant pointers into it and reserve again. The last tests call the cluster check and
 * the syllabifier directly on phone rows, including lengths they must refuse.
 */
#include "core/prosody/syllabification.h"

#include <gtest/gtest.h>

#include "core/unitdb/phone_tables.h"
#include "prosody_fixture.h"

namespace qx::test::syllabification_test {
namespace {

// A word's syllables: onset phones plain, the nucleus in brackets, coda phones
// in parentheses, syllables separated by " | "; then the shapes, positions
// and stresses as digits.
struct Rendered {
  std::string syllables;
  // One digit per syllable: 0 is a nucleus alone, 1 has an onset, 2 has a coda, 3 has both, and 4
  // has no vowel at all, as in "HH M".
  std::string shapes;
  // One digit per syllable: 1 for the first or sole syllable, 2 for a middle one, 3 for the last.
  // A "#" or "-" mark restarts the count, so "B L UW1 # B EH1 R IY0" gives 113 and not 123.
  std::string positions;
  // One digit per syllable, taken from the digit on its vowel: "T IY1 - SH ER2 T" gives 12. A
  // syllable without a vowel gives 0.
  std::string stresses;
};

Rendered Render(const SynthWord& word) {
  Rendered r;
  for (int k = 0; k < word.syllable_count; ++k) {
    const SynthSyllable& s = word.syllables[k];
    if (k > 0) r.syllables += " | ";
    // first_phone counts from the start of the word, not of the sentence, so it indexes
    // word.phones and word.roles directly.
    for (int i = s.first_phone; i < s.first_phone + s.phone_count; ++i) {
      if (i > s.first_phone) r.syllables += ' ';
      const std::string name = eng::kUsPhoneTables.pcPhonemeStr[word.phones[i]];
      switch (word.roles[i]) {
        case kRoleOnset: r.syllables += name; break;
        case kRoleNucleus: r.syllables += '[' + name + ']'; break;
        case kRoleCoda: r.syllables += '(' + name + ')'; break;
        // A role outside the three known ones shows up as "?" in the text, so the comparison fails
        // with the phone named.
        default: r.syllables += '?' + name; break;
      }
    }
    // Adding to '0' gives one character per value only for 0 to 9, which keeps each string as long
    // as the word has syllables.
    r.shapes += static_cast<char>('0' + s.shape);
    r.positions += static_cast<char>('0' + s.position);
    r.stresses += static_cast<char>('0' + s.stress);
  }
  return r;
}

struct WordCase {
  const char* what;
  const char* pron;
  Rendered expected;
};

// Consonants between two vowels are split so that the longest permitted onset goes to the
// right-hand vowel and the rest closes the left one. In "IH0 K S T R IY1 M" the run K S T R gives
// T R to IY1 and leaves K S as the coda of IH0. At the start of a word there is no earlier
// syllable to take the S, so "S T R IY1 T" keeps it in the onset.
TEST(Syllabification, WordsIntoSyllables) {
  const WordCase cases[] = {
      {"a single vowel", "AH0", {"[AH0]", "0", "1", "0"}},
      {"onset and coda", "K AE1 T", {"K [AE1] (T)", "3", "1", "1"}},
      {"S T R is no entry: T R is the onset, and at the start of the word S joins it",
       "S T R IY1 T", {"S T R [IY1] (T)", "3", "1", "1"}},
      {"S T R inside a word: the S goes to the previous coda", "IH0 K S T R IY1 M",
       {"[IH0] (K) (S) | T R [IY1] (M)", "23", "13", "01"}},
      {"S K L never matches as a whole: K L is the onset", "AH0 S K L IY1",
       {"[AH0] (S) | K L [IY1]", "21", "13", "01"}},
      {"S P L likewise", "AH0 S P L IY1", {"[AH0] (S) | P L [IY1]", "21", "13", "01"}},
      {"a listed two-phone onset", "AH0 S P IY1", {"[AH0] | S P [IY1]", "01", "13", "01"}},
      {"NG never starts an onset", "S IH1 NG ER0", {"S [IH1] (NG) | [ER0]", "30", "13", "10"}},
      {"two vowels in a row", "IY0 AA1", {"[IY0] | [AA1]", "00", "13", "01"}},
      {"three syllables", "B AH0 N AE1 N AH0", {"B [AH0] | N [AE1] | N [AH0]", "111", "123", "010"}},
      {"a word of consonants only", "HH M", {"HH M", "4", "1", "0"}},
      {"a compound is syllabified part by part", "B L UW1 # B EH1 R IY0",
       {"B L [UW1] | B [EH1] | R [IY0]", "111", "113", "110"}},
      {"a link mark cuts too", "T IY1 - SH ER2 T", {"T [IY1] | SH [ER2] (T)", "13", "11", "12"}},
      {"a consonant part after a mark", "AE1 # S", {"[AE1] | S", "04", "11", "10"}},
  };
  for (const WordCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedFrontEnd front_end({{.words = {{.text = "w", .pron = c.pron}}}});
    SentenceRecord record;
    // Both steps are asserted, because Render would otherwise read word and syllable records that
    // were not filled.
    ASSERT_EQ(BuildFromScript(front_end, record.sentence.get()), 1);
    ASSERT_EQ(SentenceSyllableAnalysis(record.sentence.get()), 1);
    const Rendered r = Render(record->words[0]);
    EXPECT_EQ(r.syllables, c.expected.syllables);
    EXPECT_EQ(r.shapes, c.expected.shapes);
    EXPECT_EQ(r.positions, c.expected.positions);
    EXPECT_EQ(r.stresses, c.expected.stresses);
  }
}

// The words share one syllable block without gaps: they have 3, 1 and 1 syllables, so they start
// at offsets 0, 3 and 4, and the sentence counts 5. The word of consonants still takes up one
// record.
TEST(Syllabification, SentenceSyllablesFollowOneAnother) {
  ScriptedFrontEnd front_end({{.words = {{.text = "a", .pron = "B AH0 N AE1 N AH0"},
                                         {.text = "b", .pron = "HH M"},
                                         {.text = "c", .pron = "K AE1 T"}}}});
  SentenceRecord record;
  ASSERT_EQ(BuildFromScript(front_end, record.sentence.get()), 1);
  ASSERT_EQ(SentenceSyllableAnalysis(record.sentence.get()), 1);
  EXPECT_EQ(record->syllable_count, 5);
  EXPECT_EQ(record->words[0].syllables, record->syllables + 0);
  EXPECT_EQ(record->words[1].syllables, record->syllables + 3);
  EXPECT_EQ(record->words[2].syllables, record->syllables + 4);
}

// Drives the limits together: each phone is a vowel and so a syllable of its own, and the sentence
// has as many words as it may hold. Word w must then start at w * kMaxWordSyllables, and the last
// record holds the single last phone of the last word.
TEST(Syllabification, TheLongestWordsFillTheSentence) {
  std::string pron;
  for (int i = 0; i < kMaxWordPhones; ++i) pron += "AA1 ";
  std::vector<ScriptWord> words(kMaxSentenceWords, ScriptWord{.text = "a", .pron = pron});
  ScriptedFrontEnd front_end({{.words = words}});
  SentenceRecord record;
  // The word block grows from nothing as the words are read, the syllable
  // block as they are syllabified.
  FreeSentenceStorage(record.sentence.get());
  ASSERT_EQ(BuildFromScript(front_end, record.sentence.get()), 1);
  ASSERT_EQ(SentenceSyllableAnalysis(record.sentence.get()), 1);
  EXPECT_EQ(record->syllable_count, kMaxSentenceSyllables);
  EXPECT_EQ(record->syllable_capacity, kMaxSentenceSyllables);
  EXPECT_EQ(record->word_capacity, kMaxSentenceWords);
  for (int w = 0; w < kMaxSentenceWords; ++w) {
    ASSERT_EQ(record->words[w].syllables, record->syllables + w * kMaxWordSyllables) << w;
  }
  EXPECT_EQ(record->syllables[kMaxSentenceSyllables - 1].phone_count, 1);
  EXPECT_EQ(record->syllables[kMaxSentenceSyllables - 1].first_phone, kMaxWordPhones - 1);
}

// A grown word block keeps the words written and moves the phrases that
// point into it; its new records are zero; it never passes the limit.
TEST(Syllabification, TheWordBlockGrowsKeepingThePhrases) {
  SentenceRecord record;
  FreeSentenceStorage(record.sentence.get());
  ReserveSentenceWords(record.sentence.get(), 2);
  ASSERT_GE(record->word_capacity, 2);
  // The reserve may give more room than was asked for, so the real capacity is kept and the next
  // request is made one larger to force a growth.
  const int first_capacity = record->word_capacity;
  record->words[1].end = 17;
  record->words[1].durations[64] = 90;
  record->phrases[0].words = record->words;
  record->phrases[1].words = record->words + 1;

  ReserveSentenceWords(record.sentence.get(), first_capacity + 1);
  ASSERT_GT(record->word_capacity, first_capacity);
  EXPECT_EQ(record->words[1].end, 17);
  EXPECT_EQ(record->words[1].durations[64], 90);
  // Compared with the block's present address, so the check holds whether or not the growth moved
  // it. A phrase pointer that was null must stay null and not be shifted along.
  EXPECT_EQ(record->phrases[0].words, record->words);
  EXPECT_EQ(record->phrases[1].words, record->words + 1);
  EXPECT_EQ(record->phrases[2].words, nullptr);
  EXPECT_EQ(record->words[record->word_capacity - 1].end, 0);
  ReserveSentenceWords(record.sentence.get(), 1000);
  EXPECT_EQ(record->word_capacity, kMaxSentenceWords);
}

// A grown block keeps the syllables written and moves the words and phrases
// that point into it; its new records are zero; it never passes the limit.
TEST(Syllabification, TheSyllableBlockGrowsKeepingWhatPointsIntoIt) {
  SentenceRecord record;
  FreeSentenceStorage(record.sentence.get());
  ReserveSentenceWords(record.sentence.get(), kMaxSentenceWords);
  ReserveSentenceSyllables(record.sentence.get(), 3);
  ASSERT_GE(record->syllable_capacity, 3);
  const int first_capacity = record->syllable_capacity;
  record->syllables[2].stress = 1;
  record->syllables[2].pitch_points[11] = 190;
  record->words[0].syllables = record->syllables;
  record->words[1].syllables = record->syllables + 2;
  // A pointer to the very end of the block belongs to it too and has to move with it. After the
  // growth the same offset is the first of the new records.
  record->words[2].syllables = record->syllables + first_capacity;  // just past the block
  record->phrases[1].syllables = record->syllables + 2;
  // This record lies outside the block. The growth must tell such a pointer from one into the
  // block and leave it as it is.
  SynthSyllable elsewhere{};
  record->words[3].syllables = &elsewhere;

  ReserveSentenceSyllables(record.sentence.get(), first_capacity + 1);
  ASSERT_GT(record->syllable_capacity, first_capacity);
  EXPECT_EQ(record->syllables[2].stress, 1);
  EXPECT_EQ(record->syllables[2].pitch_points[11], 190);
  EXPECT_EQ(record->words[0].syllables, record->syllables);
  EXPECT_EQ(record->words[1].syllables, record->syllables + 2);
  EXPECT_EQ(record->words[2].syllables, record->syllables + first_capacity);
  EXPECT_EQ(record->phrases[1].syllables, record->syllables + 2);
  EXPECT_EQ(record->phrases[0].syllables, nullptr);
  EXPECT_EQ(record->words[3].syllables, &elsewhere);
  EXPECT_EQ(record->syllables[record->syllable_capacity - 1].stress, 0);
  EXPECT_EQ(record->syllables[first_capacity].pitch_points[0], 0);

  // A request below the present capacity must neither shrink nor move the block, so pointers taken
  // earlier stay valid.
  const SynthSyllable* const block = record->syllables;
  ReserveSentenceSyllables(record.sentence.get(), 1);
  EXPECT_EQ(record->syllables, block) << "room enough: nothing moves";
  ReserveSentenceSyllables(record.sentence.get(), 100000);
  EXPECT_EQ(record->syllable_capacity, kMaxSentenceSyllables);
}

// Turns a phone name into its code and the code into its pcPhone entry, the form in which the
// direct calls below take phones.
uint8_t Row(const char* phone) { return eng::kUsPhoneTables.pcPhone[eng::PhoneCodeOf(phone)]; }

TEST(Syllabification, OnsetClusterTest) {
  // Positions in the cases count from 1 and include both ends: 1 is rows[0], 2..3 is T R and 6..7
  // is K W. Position 0 would lie before the array, so it must give 0.
  const uint8_t rows[] = {Row("S"), Row("T"), Row("R"), Row("NG"), Row("AA1"), Row("K"), Row("W"), Row("S")};
  struct {
    int start, end, expected;
  } const cases[] = {
      {1, 1, 1},  // S
      {4, 4, 0},  // NG
      {5, 5, 0},  // a vowel
      {2, 3, 1},  // T R
      {1, 3, 0},  // S T R
      {6, 7, 1},  // K W
      {0, 1, 0},  // below 1
      {1, 0, 0},
      {5, 8, 0},  // four phones
      {3, 2, 0},  // empty
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ok_init_cluster(rows, c.start, c.end), c.expected) << c.start << ".." << c.end;
  }
}

// The limit lies between 65 and 66 phones, and a refused call reports a count of 0. The arrays
// hold 70 entries, so even the length that is refused stays inside them.
TEST(Syllabification, WorkRecordRefusesMoreThan65Phones) {
  uint8_t rows[70] = {};
  uint8_t accents[70] = {};
  for (uint8_t& r : rows) r = Row("AA1");
  SyllableWork work;
  EXPECT_EQ(make_basic_pron3(&work, rows, accents, 66), 0);
  EXPECT_EQ(work.count, 0);
  EXPECT_EQ(make_basic_pron3(&work, rows, accents, 65), 1);
  EXPECT_EQ(work.count, 65);
  // Room for one syllable is enough because both calls must be refused; 66 vowels would otherwise
  // need 66 records.
  SynthSyllable syllables[1] = {};
  uint8_t roles[70];
  EXPECT_EQ(Syllabification(rows, accents, 66, syllables, roles), 0);
  EXPECT_EQ(Syllabification(rows, accents, 0, syllables, roles), 0);
}

}  // namespace
}  // namespace qx::test::syllabification_test
