// The time reader: text in, the words of the time out.
#include <gtest/gtest.h>

#include "entity_cases.h"
#include "lang/eng/entities/time_reader.h"

namespace qx::test::eng::time_reader_test {
namespace {

using namespace qx::eng;
using TimeReader = EntityReaders;

TEST_F(TimeReader, TimesInDetail) {
  ExpectSpans({
      {"at 10:30", "at:AD:24@0-2|ten:DD:5@3-8|thirty:DD:5@3-8"},
      {"10:05 am", "ten:DD:5@0-5|oh:DD:5@0-5|five:DD:5@0-5|AM:AS:5@6-8"},
      {"7.15 a.m. EST", "seven:DD:5@0-4|fifteen:DD:5@0-4|AM:AS:5@5-8|Eastern:AD:5@10-13|Standard:AD:5@10-13|"
                        "Time:AD:5@10-13"},
      {"10:00:05", "ten:DD:5@0-8|o'clock:AD:5@0-8|and:AD:5@0-8|five:DD:5@0-8|seconds:AD:5@0-8"},
      {"5 hrs", "five:DD:5@0-1|hours:AD:5@2-5"},
  });
}

TEST_F(TimeReader, Times) {
  ExpectWords({
      {"10:30 pm", "ten|thirty|PM"},
      {"at 10:00", "at|ten|o'clock"},
      {"1:30 hrs", "one|thirty|hour"},
      {"9 pm", "nine|PM"},
      {"5 min", "five|minutes"},
      {"1 min", "one|minute"},
      {"10 pm, EST", "ten|PM|Eastern|Standard|Time"},
      {"10 pm, then EST", "ten|PM/5|then|EST"},
      {"10:01:01 time", "ten|oh|one|and|one|second|time"},
      // Zero seconds are not spoken.
      {"00:05:00", "zero|oh|five"},
      // Hours below ten, minutes and seconds with no word of the clock
      // before: a duration; after "at", the clock's time.
      {"her time was 2:03:45", "her|time|was|two|hours|three|minutes|and|forty|five|seconds"},
      {"in 1:00:05", "in|one|hour|and|five|seconds"},
      {"at 3:15:20", "at|three|fifteen|and|twenty|seconds"},
      // A time written with a point: after a time's word, a train's time,
      // the second of two times.
      {"set the alarm for 5.15", "set|the|alarm|for|five|fifteen"},
      {"the 10.15 to Paddington", "the|ten|fifteen|to|Paddington"},
      {"at 6.45 or 7.15", "at|six|forty|five|or|seven|fifteen"},
      // Two times of a range, each the clock's without a word before; an
      // afternoon's hour of the twenty-four-hour clock with "hundred".
      {"open 10:00-18:00 daily", "open|ten|o'clock|to|eighteen|hundred|daily"},
      {"open 10:00 to 18:30", "open|ten|o'clock|to|eighteen|thirty"},
      {"at 18:00", "at|eighteen|hundred"},
  });
}

// These are read by the other recognisers (numbers, words).
TEST_F(TimeReader, NotTimes) {
  // A point before a length of time, a unit or a share is a decimal point.
  for (const char* text : {"10:30", "10:00:5", "9:30 min", "25:00", "12:5 pm", "9.58 seconds", "1.5 hours",
                           "in 2.25 minutes", "at 5.25 per cent", "at 5.25%", "at 2.45 kg", "the 10.15 to go",
                           "from 4.75 to 5.25"}) {
    for (const ReadSentence& sentence : Read(text)) {
      for (const ReadWord& word : sentence.words) EXPECT_NE(word.category, kCategoryTime) << text << ": " << word.text;
    }
  }
}

TEST(TimeFields, SayAsDigits) {
  struct Case {
    const char* text;
    int32_t field;
    int32_t mode;
    int32_t valid;
  };
  const Case cases[] = {
      {"9", 'H', 0, 1},   {"12", 'H', 0, 1},  {"13", 'H', 0, 0},  {"24", 'H', 2, 1},   {"25", 'H', 2, 0},
      {"23", 'H', 1, 1},  {"24", 'H', 1, 0},  {"99", 'H', 3, 1},  {"59", 'M', 0, 1},   {"60", 'M', 0, 0},
      {"60", 'S', 0, 1},  {"61", 'S', 0, 0},  {"5.5", 'S', 0, 1}, {"60.5", 'S', 0, 0}, {"5.5", 'M', 0, 0},
      {"5", 'X', 0, 0},   {"", 'H', 0, 0},    {"123", 'H', 3, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(IsAllTimeNum4SayAs(c.text, c.field, c.mode), c.valid) << c.text;
  EXPECT_EQ(IsAllTimeNum("7", 0, 0), 1);
  EXPECT_EQ(IsAllTimeNum("24", 1, 0), 1);
  EXPECT_EQ(IsAllTimeNum("25", 1, 0), 0);
  EXPECT_EQ(IsAllTimeNum("60", 0, 0), 1);
  EXPECT_EQ(IsAllTimeNum("99", 0, 1), 1);
  EXPECT_EQ(IsAllTimeNum("100", 0, 1), 0);
}

}  // namespace
}  // namespace qx::test::eng::time_reader_test
