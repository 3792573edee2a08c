// The French date reader over whole sentences: written and numeric dates,
// day lists and ranges, clue words, weekdays, month abbreviations with and
// without their period, "AC", and the bounds on untrusted digit runs.
#include <gtest/gtest.h>

#include <string>

#include "cfr/preprocess_fixture.h"
#include "lang/cfr/preprocess/date_reader.h"

namespace qx::test::cfr::preprocess_dates_test {
namespace {

using FrenchDates = AnalyserSuite;

struct Case {
  std::string text;
  std::string words;
};

TEST_F(FrenchDates, DatesInSentences) {
  const Case cases[] = {
      {"le 1er mars 2007", "le|premier|mars|deux|mille|sept"},
      {"5 janv. 2007", "cinq|Janvier|deux|mille|sept"},
      {"5 janv 2007", "cinq|Janvier|deux|mille|sept"},
      {"2007/03/05", "cinq|Mars|deux|mille|sept"},
      {"03/05/2007", "trois|Mai|deux|mille|sept"},
      {"le 1-2-99", "le|premier|F\xE9vrier|quatre|vingt|dix|neuf"},
      {"5, 6 et 7 mars", "cinq|six|et|sept|mars"},
      {"5-7 mars", "cinq|\xE0|sept|mars"},
      {"en 1999-2007", "en|mille|neuf|cent|quatre|vingt|dix|neuf|\xE0|deux|mille|sept"},
      {"en 12/2007", "en|D\xE9" "cembre|deux|mille|sept"},
      // A day and a month of two digits each after le, du or au; a fraction
      // of one digit, or with no article, is none.
      {"d\xFB le 15/06.", "d\xFB|le|quinze|Juin"},
      // The day's zero makes no range of days ("03/04"), nor does a clock
      // time after it ("06 \xE0 9 h").
      {"le 03/04 chez", "le|trois|Avril|chez"},
      {"le 15/06 \xE0 9 h", "le|quinze|Juin|\xE0|neuf|heures"},
      {"le 3/4 des", "le|trois|quarts|des"},
      {"vu 15/06 fin", "vu|quinze|barre|oblique|z\xE9ro|six|fin"},
      {"300 AC", "trois|cents|AC"},
      {"Lundi 5 mars 2007", "Lundi|cinq|mars|deux|mille|sept"},
      {"Lun. 5", "Lundi|cinq"},
      {"Lundi", "Lundi"},
      {"mar. 5", "Mardi|cinq"},
      {"5 janv., il", "cinq|Janvier|il"},
      {"15 f\xE9vrier 2007", "quinze|f\xE9vrier|deux|mille|sept"},
      {"15 F\xC9VRIER 2007", "quinze|f\xE9vrier|deux|mille|sept"},
      // The month tables spell August "AOÛT": every case of it is a month.
      {"15 ao\xFBt 2007", "quinze|ao\xFBt|deux|mille|sept"},
      {"15 Ao\xFBt 2007", "quinze|ao\xFBt|deux|mille|sept"},
      {"15 AO\xDBT 2007", "quinze|ao\xFBt|deux|mille|sept"},
      {"15 ao\xFBt", "quinze|ao\xFBt"},
      {"le 3 ao\xFB. 2007", "le|trois|Ao\xFBt|deux|mille|sept"},
      {"Lundi, 5 mars", "Lundi|cinq|mars"},
      {"1985 av. J.-C.", "mille|neuf|cent|quatre|vingt|cinq|avant|J\xE9sus-Christ"},
      // A day's number and an abbreviated month with its period, whatever
      // follows; a word in lower case after the period goes on the sentence.
      {"5 janv.", "cinq|Janvier"},
      {"le 30 sept.", "le|trente|Septembre"},
      {"le 30 oct. dernier", "le|trente|Octobre|dernier"},
      {"le 1er d\xE9" "c. \xE0 10 h", "le|premier|D\xE9" "cembre|\xE0|dix|heures"},
      // A weekday's short form without its period before a clock time.
      {"sam 10h", "Samedi|dix|heures"},
      // The two-capital month codes of best-before dates, between a day
      // and a year in full, either way round.
      {"avant 15 NO 2026", "avant|quinze|Novembre|deux|mille|vingt|six"},
      {"avant 2026 JA 15", "avant|quinze|Janvier|deux|mille|vingt|six"},
      // Two years in a row: one season, the hyphen a pause.
      {"la saison 2022-2023", "la|saison|deux|mille|vingt|deux|deux|mille|vingt|trois"},
  };
  for (const Case& c : cases) {
    const SentPtr sent = FirstSentence(c.text);
    EXPECT_EQ(Words(*sent), c.words) << c.text;
  }
}

TEST_F(FrenchDates, TextsThatAreNoDate) {
  // Read by the later recognisers: no word of them is a date.
  const std::string texts[] = {
      "12/2007", "1999-2007", "5 janv", "Lun 5", "sec. 1-2-99", "7-5", "2007-03-05x", "mar", "de 12-5-3 en",
      // A month code's letters are French words but between a day and a
      // year in full, in capitals.
      "du 15 AU 20", "le 15 no 2026", "du 15 NO 20",
  };
  for (const std::string& text : texts) {
    const SentPtr sent = FirstSentence(text);
    for (int i = 0; i < sent->word_count; ++i) {
      EXPECT_NE(sent->words[i].category, kCategoryDate) << text << " word " << i << " " << sent->words[i].text;
    }
  }
}

TEST_F(FrenchDates, SpansAndCategories) {
  // Numeric dates: every word spans the whole date; the day list words span
  // their own tokens.
  const SentPtr numeric = FirstSentence("le 03/05/2007.");
  ASSERT_GE(numeric->word_count, 6);
  // The analyser files the number words under numbers; the month stays a date.
  EXPECT_EQ(numeric->words[2].category, kCategoryDate);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(numeric->words[i].start, 3u) << i;
    EXPECT_EQ(numeric->words[i].end, 13u) << i;
    EXPECT_EQ(numeric->words[i].class1, 'D') << i;
  }
  const SentPtr list = FirstSentence("5, 6 et 7 mars");
  ASSERT_EQ(list->word_count, 5);
  EXPECT_EQ(list->words[1].start, 3u);
  EXPECT_EQ(list->words[1].end, 4u);
  EXPECT_EQ(list->words[2].class1, 'A');
  EXPECT_EQ(list->words[4].start, 10u);
  EXPECT_EQ(list->words[4].end, 14u);
  const SentPtr weekday = FirstSentence("Lun. 5");
  ASSERT_EQ(weekday->word_count, 2);
  EXPECT_EQ(weekday->words[0].end, 4u) << "the period belongs to the abbreviation";
  EXPECT_EQ(weekday->words[0].category, kCategoryDate);
  EXPECT_NE(weekday->words[1].category, kCategoryDate) << "the day is left to the number reader";
}

TEST_F(FrenchDates, FieldHelpers) {
  EXPECT_EQ(GetDeterministicDateDay("1er"), 1);
  EXPECT_EQ(GetDeterministicDateDay("1re"), 1);
  EXPECT_EQ(GetDeterministicDateDay("1\xE8re"), 1);
  EXPECT_EQ(GetDeterministicDateDay("2e"), -1);
  EXPECT_EQ(GetDeterministicDateDay("1"), -1);
  EXPECT_EQ(GetDeterministicDateYearCFr("2007"), 2007);
  EXPECT_EQ(GetDeterministicDateYearCFr("'99"), 99);
  EXPECT_EQ(GetDeterministicDateYearCFr("0999"), -1);
  EXPECT_EQ(GetDateYearCFr("099"), -1);
  EXPECT_EQ(GetDateYearCFr("12345"), 12345);
  // A run of digits beyond 32 bits saturates instead of wrapping negative.
  EXPECT_EQ(GetDateYearCFr("99999999999999999999999"), INT32_MAX);
  EXPECT_EQ(IsAllDateNum("'99"), 1);
  EXPECT_EQ(IsAllDateNum("'"), 0);
  EXPECT_EQ(IsAllDateNum("1er"), 1);
  struct Year {
    std::string text;
    std::string words;
  };
  const Year years[] = {
      {"0", "deux mille"},
      {"05", "deux mille cinq"},
      {"98", "quatre vingt dix huit"},
      {"1985", "mille neuf cent quatre vingt cinq"},
      {"x", ""},
  };
  for (const Year& y : years) {
    char out[256] = {};
    ConvertYear2SpeechNum(out, sizeof(out), y.text.c_str(), 0);
    EXPECT_EQ(std::string(out), y.words) << y.text;
  }
}

TEST_F(FrenchDates, YearRangesBeyondAnyIntegerCompareByTheirDigits) {
  // The second year is larger by one more digit: a range, read with "à".
  const SentPtr sent = FirstSentence("en 99999999999999999999-999999999999999999999");
  ASSERT_GE(sent->word_count, 3);
  EXPECT_EQ(sent->words[0].category, kCategoryDate);
  bool range = false;
  for (int i = 0; i < sent->word_count; ++i) range = range || std::string(sent->words[i].text) == "\xE0";
  EXPECT_TRUE(range) << Words(*sent);
  // The other way round it is no range, and so no date.
  const SentPtr reversed = FirstSentence("en 999999999999999999999-99999999999999999999");
  EXPECT_NE(reversed->words[0].category, kCategoryDate) << Words(*reversed);
}

TEST_F(FrenchDates, UntrustedTextNeverOverruns) {
  const std::string digits(200, '9');
  const std::string texts[] = {
      "en " + digits,
      digits + "/" + digits + "/" + digits,
      "5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 1, 2 et 3",
      "le 1-", "5 janv.", "Lun.", "1985 av. J.-", "1985 av.", "5,", "5, 6 et", "en",
      "en 99999999999999999999-999999999999999999999",
  };
  for (const std::string& text : texts) {
    const std::string words = Sentences(text);
    EXPECT_FALSE(words.empty()) << text;
  }
}

}  // namespace
}  // namespace qx::test::cfr::preprocess_dates_test
