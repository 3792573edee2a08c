// The word-entry writers: offsets, text, class letters and category of each
// word, the full record, and the writers that cut one item into several
// words (pronunciation parts, blank-separated readings, hyphen-linked words,
// alias notation, mixed case, serial numbers and URLs).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "lang/eng/preprocess/plain_words.h"
#include "lang/eng/preprocess/tpp_records.h"
#include "lang/eng/preprocess/word_writers.h"

namespace qx::test::eng::word_writers_test {
namespace {

using namespace qx::eng;

// Every test gets a fresh sentence record, created in SetUp and freed in TearDown, which the
// fixture owns. Tests that go through several cases empty it with InitSent instead of creating
// another.
class WordWriters : public ::testing::Test {
 protected:
  void SetUp() override { sentence_ = CreateEngTPPSent(); }
  void TearDown() override { FreeEngTPPSent(sentence_); }

  // "text:class1class2" of every word, joined by "|".
  std::string Words() const {
    std::string out;
    for (int32_t i = 0; i < sentence_->word_count; ++i) {
      const EngTPPWord& word = sentence_->words[i];
      if (!out.empty()) out += "|";
      out += std::string(word.text) + ":" + static_cast<char>(word.class1) + static_cast<char>(word.class2);
    }
    return out;
  }
  // Adds count one-letter words and expects room for all of them, so the caller must not ask for
  // more than the record has left.
  void Fill(int32_t count) {
    for (int32_t i = 0; i < count; ++i) ASSERT_EQ(InsertWord2Sent(sentence_, "w", 0, 1, 'A', 'D', 24), 1);
  }

  EngTPPSent* sentence_ = nullptr;
};

TEST_F(WordWriters, OneWordWithItsFields) {
  // The arguments after the text are the part of speech, the start and end offsets, the two class
  // letters and the category. The single part of speech is followed by kTppNoPos as its end mark,
  // and consumed moves to the end offset, 8.
  ASSERT_EQ(InsertPOS2Sent(sentence_, "lead", 7, 4, 8, 'A', 'D', kCategoryPlainWord), 1);
  const EngTPPWord& word = sentence_->words[0];
  EXPECT_EQ(word.start, 4u);
  EXPECT_EQ(word.end, 8u);
  EXPECT_EQ(word.text_length, 4u);
  EXPECT_EQ(word.category, kCategoryPlainWord);
  EXPECT_EQ(word.pos_list[0], 7);
  EXPECT_EQ(word.pos_list[1], kTppNoPos);
  EXPECT_EQ(word.sayas_pause, -1);
  EXPECT_EQ(sentence_->consumed, 8u);
  const std::string pron = Pron("L IY1 D");
  // This writer stores a pronunciation but no part of speech, so the list starts directly with its
  // end mark.
  ASSERT_EQ(InsertPron2Sent(sentence_, "lead", reinterpret_cast<const uint8_t*>(pron.c_str()), 9, 13, 'A', 'Y', 24), 1);
  EXPECT_EQ(Names(sentence_->words[1].pron), "L IY1 D");
  EXPECT_EQ(sentence_->words[1].pos_list[0], kTppNoPos);
  // A text longer than a word holds is cut to 29 characters.
  ASSERT_EQ(InsertWord2Sent(sentence_, std::string(40, 'x').c_str(), 0, 40, 'A', 'D', 24), 1);
  EXPECT_EQ(std::string(sentence_->words[2].text), std::string(29, 'x'));
  // The stored length is that of the cut text, not the 40 characters passed in.
  EXPECT_EQ(sentence_->words[2].text_length, 29u);
}

TEST_F(WordWriters, EmptyTextsAndAFullRecord) {
  // An empty text is a success that adds no word, so a caller must not take 1 as proof that the
  // record grew.
  EXPECT_EQ(InsertWord2Sent(sentence_, "", 0, 0, 'A', 'D', 24), 1);
  EXPECT_EQ(InsertString2Sent(sentence_, "", 0, 0, 'A', 'D', 24), 1);
  EXPECT_EQ(sentence_->word_count, 0);
  Fill(kTppMaxWords);
  // A known value is put here because the refused calls below pass 6 as their end offset: if one
  // of them still moved consumed, it would no longer be 1.
  sentence_->consumed = 1;
  const std::string pron = Pron("AH0");
  const auto* codes = reinterpret_cast<const uint8_t*>(pron.c_str());
  EXPECT_EQ(InsertWord2Sent(sentence_, "x", 5, 6, 'A', 'D', 24), 0);
  EXPECT_EQ(InsertPOS2Sent(sentence_, "x", 1, 5, 6, 'A', 'D', 24), 0);
  EXPECT_EQ(InsertPron2Sent(sentence_, "x", codes, 5, 6, 'A', 'D', 24), 0);
  EXPECT_EQ(InsertMultiPron2Sent(sentence_, "x", codes, 5, 6, 'A', 'D', 24), 0);
  EXPECT_EQ(InsertString2Sent(sentence_, "x y", 5, 6, 'A', 'D', 24), 0);
  EXPECT_EQ(InsertLinkedWord2Sent(sentence_, "x-y", 5, 6, 'A', 'D', 24, 2), 0);
  EXPECT_EQ(InsertUserdic2Sent(sentence_, "x <y>", 5, 6, 'A', 'D', 24), 0);
  EXPECT_EQ(sentence_->word_count, kTppMaxWords);
  EXPECT_EQ(sentence_->consumed, 1u);
  // With mode 2 the linked-word writer marks boundaries, so this checks that its refused call did
  // not mark the word already in the last place.
  EXPECT_EQ(sentence_->words[kTppMaxWords - 1].boundary, kBoundaryNoMark);
}

TEST_F(WordWriters, PronunciationParts) {
  // A backslash separates the parts. Each part becomes a word of its own, and all of them repeat
  // the whole text "ABC".
  const std::string prons = Pron("EY1") + "\\" + Pron("B IY1") + "\\" + Pron("S IY1");
  ASSERT_EQ(InsertMultiPron2Sent(sentence_, "ABC", reinterpret_cast<const uint8_t*>(prons.c_str()), 0, 3, 'U', 'Y', 25),
            1);
  ASSERT_EQ(sentence_->word_count, 3);
  EXPECT_EQ(Names(sentence_->words[1].pron), "B IY1");
  EXPECT_EQ(Words(), "ABC:UY|ABC:UY|ABC:UY");
  const std::string trailing = prons + "\\";
  ASSERT_EQ(InsertMultiPron2Sent(sentence_, "ABC", reinterpret_cast<const uint8_t*>(trailing.c_str()), 0, 3, 'U', 'Y',
                                 25),
            1);
  // The closing backslash starts a fourth, empty part that is still written: 3 earlier words plus
  // 4 make 7.
  ASSERT_EQ(sentence_->word_count, 7);
  EXPECT_EQ(sentence_->words[6].pron[0], 0);
  // A part longer than a pronunciation field is cut to 65 codes.
  const std::string long_part(80, static_cast<char>(Pron("AH0")[0]));
  ASSERT_EQ(InsertMultiPron2Sent(sentence_, "x", reinterpret_cast<const uint8_t*>(long_part.c_str()), 0, 1, 'U', 'Y',
                                 25),
            1);
  EXPECT_EQ(EtaLength(sentence_->words[7].pron, kTppPronSize), kTppPronSize - 1);
}

TEST_F(WordWriters, ReadingsOfSeveralWords) {
  // Runs of blanks, the tab and the blank at the end separate words without producing empty ones.
  // All the words share the offsets of the item they came from.
  ASSERT_EQ(InsertString2Sent(sentence_, "twenty  one\tthousand ", 4, 9, 'D', 'D', 28), 1);
  EXPECT_EQ(Words(), "twenty:DD|one:DD|thousand:DD");
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sentence_->words[i].start, 4u);
    EXPECT_EQ(sentence_->words[i].end, 9u);
  }
  InitSent(sentence_);
  // The second class passed in, 'x', is not used: the writer sets 'S' for the single letter K and
  // 'D' for the other pieces.
  ASSERT_EQ(InsertCANZipCode2Sent(sentence_, "K 1A zero", 0, 7, 'D', 'x', 18), 1);
  EXPECT_EQ(Words(), "K:DS|1A:DD|zero:DD");
}

TEST_F(WordWriters, LinkedWords) {
  struct Case {
    const char* text;
    int32_t hyphen_mode;
    const char* words;
    const char* boundaries;
  };
  // A small s, er or ers after capitals gets an apostrophe, so "CDs" becomes "CD's", but "Cds" and
  // "ABS" stay as they are. In mode 1 a single letter gets class 'S', except the "a" of "a-b",
  // which keeps 'D'. In mode 2 a doubled or closing hyphen adds no empty word.
  const Case cases[] = {
      {"CDs", 1, "CD's:AD", "0"},
      {"DJers", 1, "DJ'ers:AD", "0"},
      {"DJer", 1, "DJ'er:AD", "0"},
      {"Cds", 1, "Cds:AD", "0"},
      {"ABS", 1, "ABS:AD", "0"},
      {"x-ray", 1, "x:AS|ray:AD", "00"},
      {"a-b", 1, "a:AD|b:AS", "00"},
      {"re-do-it", 2, "re:AD|do:AD|it:AD", "11110"},
      {"re--do-", 2, "re:AD|do:AD", "1111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    InitSent(sentence_);
    ASSERT_EQ(InsertLinkedWord2Sent(sentence_, c.text, 0, 5, 'A', 'D', 24, c.hyphen_mode), 1);
    EXPECT_EQ(Words(), c.words);
    std::string boundaries;
    // The boundary numbers are joined without a gap, so "11110" for three words reads as 11, 11
    // and 0: a piece with a hyphen after it has 11 and the last piece 0. In "re--do-" both pieces
    // are followed by a hyphen, hence "1111".
    for (int32_t i = 0; i < sentence_->word_count; ++i) boundaries += std::to_string(sentence_->words[i].boundary);
    EXPECT_EQ(boundaries, c.boundaries);
  }
}

TEST_F(WordWriters, AliasNotationAndMixedCase) {
  struct Case {
    const char* text;
    bool mixed;
    const char* words;
  };
  // In alias notation a part in angle brackets becomes a word of class 'S', and a part in square
  // brackets is left out. The mixed-case writer splits "iPhone" after one small letter, but it
  // keeps "IBMcomputer" whole.
  const Case cases[] = {
      {"plain", false, "plain:AD"},
      {"ay <bc> [skip] dee", false, "ay:AD|bc:AS|dee:AD"},
      {"<ab>cd", false, "ab:AS|cd:AD"},
      {"PowerPoint", true, "Power:AD|Point:AD"},
      {"iPhone", true, "i:AD|Phone:AD"},
      {"IBMcomputer", true, "IBMcomputer:AD"},
      {"John'sBook", true, "John's:AD|Book:AD"},
      {"SaysHello", true, "Says:AD|Hello:AD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    InitSent(sentence_);
    if (c.mixed) {
      ASSERT_EQ(InsertMixedWord2Sent(sentence_, c.text, 0, 5, 'A', 'D', 24), 1);
    } else {
      ASSERT_EQ(InsertUserdic2Sent(sentence_, c.text, 0, 5, 'A', 'D', 21), 1);
    }
    EXPECT_EQ(Words(), c.words);
  }
}

TEST_F(WordWriters, UrlsAndSerialNumbersTokenByToken) {
  // The result is the length consumed, 22 - 10 = 12, and every token carries the offsets of the
  // whole address. The two slashes are named one by one, unlike the dashes further down.
  EXPECT_EQ(InsertURL2Sent(sentence_, "http://co.uk", 10, 22, 0, 'D'), 12);
  EXPECT_EQ(Words(),
            "http:AD|colon:SD|slash:SD|slash:SD|co:AS|dot:SD|uk:AS");
  for (int32_t i = 0; i < sentence_->word_count; ++i) {
    EXPECT_EQ(sentence_->words[i].start, 10u);
    EXPECT_EQ(sentence_->words[i].end, 22u);
    EXPECT_EQ(sentence_->words[i].category, kCategoryUrl);
  }
  InitSent(sentence_);
  // A run of one sign is read once; a sign without a name is passed over.
  EXPECT_EQ(InsertURL2Sent(sentence_, "abc--x^y", 0, 8, 0, 'D'), 8);
  EXPECT_EQ(Words(), "abc:AD|dash:SD|x:AS|y:AS");
  InitSent(sentence_);
  // A year is read as one; other numbers digit by digit.
  EXPECT_EQ(InsertURL2Sent(sentence_, "a_2024_1234", 0, 11, 0, 'D'), 11);
  EXPECT_EQ(Words(), "a:AS|underscore:SD|twenty:DD|twenty:DD|four:DD|underscore:SD|one:DD|two:DD|three:DD|four:DD");
  InitSent(sentence_);
  // The blank separates the groups and counts towards the 5 characters consumed. The text with a
  // hyphen below returns 0.
  EXPECT_EQ(InsertSerialNumber2Sent(sentence_, "AB CD", 0, 5), 5);
  EXPECT_EQ(Words(), "AB:AS|CD:AS");
  EXPECT_EQ(sentence_->words[0].category, kCategorySerialNumber);
  EXPECT_EQ(InsertSerialNumber2Sent(sentence_, "AB-1", 0, 4), 0);
  // The number to add is taken from the current count, so the record ends up exactly full whatever
  // the calls above wrote. The URL writer then has no room and returns 0 as its consumed length.
  Fill(kTppMaxWords - sentence_->word_count);
  EXPECT_EQ(InsertURL2Sent(sentence_, "abc", 0, 3, 0, 'D'), 0);
}

}  // namespace
}  // namespace qx::test::eng::word_writers_test
