// The date reader and the date fields: text in, the words of the date out.
#include <gtest/gtest.h>

#include "entity_cases.h"
#include "lang/eng/entities/date_fields.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/year_reading.h"

namespace qx::test::eng::date_reader_test {
namespace {

using namespace qx::eng;

TEST(DateFields, YearsMonthsAndDays) {
  struct Year {
    const char* text;
    int32_t mode;
    int32_t value;
  };
  const Year years[] = {
      {"03", 0, 3},     {"012", 0, -1},  {"999", 0, 999}, {"0999", 0, -1}, {"12345", 0, 12345},
      {"01234", 0, -1}, {"999", 2, -1},  {"0999", 2, 999}, {"0999", 1, 999}, {"3", 0, -1},
      {"12a", 0, -1},   {"12345", 1, -1}, {"99999999999999", 0, -1},
  };
  for (const Year& y : years) EXPECT_EQ(GetDateYear(y.text, y.mode), y.value) << y.text << " " << y.mode;
  const std::pair<const char*, int32_t> certain[] = {
      {"2003", 2003}, {"0999", -1}, {"999", -1}, {"'98", 98}, {"'9", -1}, {"'998", -1}, {"", -1}};
  for (const auto& [text, value] : certain) EXPECT_EQ(GetDeterministicDateYear(text), value) << text;
  for (const char* text : {"0", "13", "012", "", "1a"}) EXPECT_EQ(GetDateMonth(text, 0), -1) << text;
  EXPECT_EQ(GetDateMonth("09", 0), 9);
  for (const char* text : {"0", "32", "001", ""}) EXPECT_EQ(GetDateDay(text, 0), -1) << text;
  EXPECT_EQ(GetDateDay("31", 0), 31);
  EXPECT_EQ(GetDeterministicDateDay("31st"), 31);
  EXPECT_EQ(GetDeterministicDateDay("32nd"), -1);
  EXPECT_EQ(GetDeterministicDateDay("101st"), -1);
  for (const char* text : {"5", "'98", "'2003", "5th", "31st"}) EXPECT_EQ(IsAllDateNum(text), 1) << text;
  for (const char* text : {"", "'", "5x", "32nd", "1,000"}) EXPECT_EQ(IsAllDateNum(text), 0) << text;
}

TEST(DateFields, YearsSpoken) {
  const std::pair<const char*, const char*> cases[] = {
      {"0", "two thousand"},          {"7", "two thousand seven"},   {"2000", "two thousand"},
      {"2009", "two thousand nine"},  {"2010", "twenty ten"},        {"1900", "nineteen hundred"},
      {"1905", "nineteen oh five"},   {"1100", "eleven hundred"},    {"1000", "one thousand"},
      {"45", "forty five"},           {"12000", "twelve thousand"},
  };
  char out[kReadingSize];
  for (const auto& [text, words] : cases) {
    ConvertYear2SpeechNum(out, text);
    EXPECT_STREQ(out, words) << text;
  }
}

using DateReader = EntityReaders;

TEST_F(DateReader, NumericDatesInDetail) {
  ExpectSpans({
      {"12/05/2003", "December:DD:4@0-10|fifth:DD:4@0-10|two:DD:4@0-10|thousand:DD:4@0-10|three:DD:4@0-10"},
      {"25/12/2003", "December:DD:4@0-10|twenty:DD:4@0-10|fifth:DD:4@0-10|two:DD:4@0-10|thousand:DD:4@0-10|"
                     "three:DD:4@0-10"},
      {"on 5 May 2003", "on:AD:24@0-2|May:AD:4@3-13|fifth:DD:4@3-13|two:DD:4@3-13|thousand:DD:4@3-13|"
                        "three:DD:4@3-13"},
      {"Mon. the 5th of May", "Monday:AD:4@0-3|the:AD:4@5-8|fifth:DD:4@9-12|of:AD:4@13-15|May:AD:4@16-19"},
      {"1990s", "nineteen:DD:4@0-5|ninety's:DD:4@0-5"},
      {"500 BC", "five:DD:4@0-3|hundred:DD:4@0-3|BC:AD:4@4-6"},
      {"in 1990-1995", "in:AD:4@0-2|nineteen:DD:4@3-7|ninety:DD:4@3-7|to:AD:4@7-8|nineteen:DD:4@8-12|"
                       "ninety:DD:4@8-12|five:DD:4@8-12"},
  });
}

TEST_F(DateReader, Dates) {
  ExpectWords({
      {"2003/12/25", "December|twenty|fifth|two|thousand|three"},
      {"12.05.2003", "December|fifth|two|thousand|three"},
      {"due 12/05", "due|December|fifth"},
      {"until 12/05", "until|December|fifth"},
      {"Jan. 5", "January|fifth"},
      {"on Mon", "on|Monday"},
      // An abbreviated weekday before a date, its period or comma between
      // or not; alone it is a word.
      {"meet Mon 3/4", "meet|Monday|March|fourth"},
      {"meet Mon, March 4", "meet|Monday/5|March|fourth"},
      {"the Sun rose", "the|Sun|rose"},
      // Two weekdays or months joined by a dash: a span.
      {"open Mon-Fri", "open|Monday|to|Friday"},
      {"Mon.-Fri.", "Monday|to|Friday/2"},
      {"runs Jan-Mar", "runs|January|to|March"},
      // A day and an abbreviated month at both ends of a range: both dates,
      // the dash between read "to"; one alone without a clue is no date.
      {"runs 6 Jan to 14 Mar", "runs|January|sixth|to|March|fourteenth"},
      {"open 1 Sept - 30 Nov", "open|September|first|to|November|thirtieth"},
      {"open Jan 5 - Feb 3", "open|January|fifth|to|February|third"},
      {"runs 3 Feb to June", "runs|three|Feb|to|June"},
      {"Monday-Friday", "Monday|to|Friday"},
      // Abbreviated names in a list of their kind (a comma's pause kept).
      {"Jan, Feb and Mar were cold", "January/5|February|and|March|were|cold"},
      {"Apr, May, Jun", "April/5|May/5|June"},
      {"open Mon, Wed or Fri", "open|Monday/5|Wednesday|or|Friday"},
      {"Oct., Nov. and Dec. sales", "October/5|November|and|December|sales"},
      {"Jan and Dean sang", "Jan|and|Dean|sang"},
      // A day and its month after a weekday, month first; a day alone after
      // a weekday with "the".
      {"on Monday 26 August", "on|Monday|August|twenty|sixth"},
      {"on Fri 13th", "on|Friday|the|thirteenth"},
      // A weekday abbreviation before a count is no date.
      {"Wed 12 exams", "Wed|twelve|exams"},
      {"Mar-a-Lago", "Mar|a|Lago"},
      {"the 5th of May", "the|fifth|of|May"},
      {"5-7 May", "fifth|to|seventh|May"},
      {"May 5, 6 and 7", "May|fifth|sixth|and|seventh"},
      {"1990's", "nineteen|ninety's"},
      {"in 2000", "in|two|thousand"},
      {"Monday, the 5th of May 2003", "Monday|the|fifth|of|May|two|thousand|three"},
      {"May 5th, 2003", "May|fifth|two|thousand|three"},
      {"due Jan", "due|January"},
      {"12/05 lunar calendar", "December|fifth|lunar|calendar"},
      // A month number and an ordinal day parted by a blank alone need a clue.
      {"on 12 5th", "on|December|fifth"},
  });
}

// Texts that are no date are read by the other recognisers: the numbers stay
// numbers (category 28), the words plain words.
TEST_F(DateReader, NotDates) {
  const char* const texts[] = {
      "12.05.03", "12/05", "1/2/3", "May", "5 may", "Jan", "Jan.", "2000", "5-6-7",
      "12/05/2003abc",
      // A house number and an ordinal street; spans of seasons.
      "12 5th Ave", "the 2004-05 season", "the 2011/12 season", "in 2019/20",
  };
  for (const char* text : texts) {
    for (const ReadSentence& sentence : Read(text)) {
      for (const ReadWord& word : sentence.words) EXPECT_NE(word.category, kCategoryDate) << text << ": " << word.text;
    }
  }
}

}  // namespace
}  // namespace qx::test::eng::date_reader_test
