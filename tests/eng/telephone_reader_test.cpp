// The telephone reader: text in, the words of the number out.
#include <gtest/gtest.h>

#include "entity_cases.h"
#include "lang/eng/entities/telephone_reader.h"
#include "lang/eng/preprocess/number_reading.h"

namespace qx::test::eng::telephone_reader_test {
namespace {

using namespace qx::eng;
using TelephoneReader = EntityReaders;

// An expected word reads as text, class letters, category, the source bytes it came from and,
// after a slash, its boundary. Each digit word carries the span of the whole number, not of its
// own digit: all ten of "(555) 123-4567" have 0-14. A leading plus and an extension keep spans of
// their own, so in "555-1234 ext. 12" the number is 0-8, the word 9-12 and its digits 14-16.
TEST_F(TelephoneReader, NumbersInDetail) {
  ExpectSpans({
      {"(555) 123-4567",
       "five:DD:27@0-14|five:DD:27@0-14|five:DD:27@0-14/7|one:DD:27@0-14|two:DD:27@0-14|three:DD:27@0-14/7|"
       "four:DD:27@0-14|five:DD:27@0-14|six:DD:27@0-14|seven:DD:27@0-14"},
      {"+44 20 1234 5678",
       "plus:SD:27@0-1|four:DD:27@1-16|four:DD:27@1-16/7|two:DD:27@1-16|zero:DD:27@1-16/7|one:DD:27@1-16|"
       "two:DD:27@1-16|three:DD:27@1-16|four:DD:27@1-16/7|five:DD:27@1-16|six:DD:27@1-16|seven:DD:27@1-16|"
       "eight:DD:27@1-16"},
      {"555-1234 ext. 12",
       "five:DD:27@0-8|five:DD:27@0-8|five:DD:27@0-8/7|one:DD:27@0-8|two:DD:27@0-8|three:DD:27@0-8|"
       "four:DD:27@0-8/7|extension:AD:27@9-12|one:DD:27@14-16|two:DD:27@14-16/7"},
      {"Tel: 555 1234", "telephone:AD:27@0-3/7|five:DD:27@5-13|five:DD:27@5-13|five:DD:27@5-13/7|"
                        "one:DD:27@5-13|two:DD:27@5-13|three:DD:27@5-13|four:DD:27@5-13"},
  });
}

// Only words and boundaries are compared here. A group ending in two zeros is said with "hundred"
// (800, 1200) unless it opens with zero, as 0800 does.
TEST_F(TelephoneReader, Numbers) {
  ExpectWords({
      {"1-800-555-1234", "one/7|eight|hundred/7|five|five|five/7|one|two|three|four"},
      {"+1 555 123 4567", "plus|one/7|five|five|five/7|one|two|three/7|four|five|six|seven"},
      {"call 555-1234", "call|five|five|five/7|one|two|three|four"},
      {"at 555-1234", "at|five|five|five/7|one|two|three|four"},
      {"555 123 4567", "five|five|five/7|one|two|three/7|four|five|six|seven"},
      {"(Tel) 555 1234", "telephone/7|five|five|five/7|one|two|three|four"},
      {"Tel: none", "telephone|none"},
      {"fax 1200 0800", "fax/7|twelve|hundred/7|zero|eight|zero|zero"},
      // Numbers of the British plan: a first group opening with 0, ten or
      // eleven digits in all.
      {"020 7946 0018", "zero|two|zero/7|seven|nine|four|six/7|zero|zero|one|eight"},
      {"07700 900461", "zero|seven|seven|zero|zero/7|nine|zero|zero|four|six|one"},
      // A short code that a text message goes to.
      {"text STOP to 80082", "text|STOP|to|eight|zero|zero|eight|two"},
  });
}

// Not telephone numbers: read by the other recognisers.
TEST_F(TelephoneReader, NotNumbers) {
  // Several of these are near misses of numbers accepted above: "555-1234" lacks the "call" or
  // "at" before it, "020 7946" has only seven digits, and "02079 460018 12" has thirteen, past the
  // ten or eleven of the British plan.
  for (const char* text : {"555-1234", "TEL555", "+1 20 1234 5678", "12345 555 123 4567", "555 123 4567 8",
                           "020 7946", "send 5 to 80082", "02079 460018 12"}) {
    for (const ReadSentence& sentence : Read(text)) {
      for (const ReadWord& word : sentence.words) {
        EXPECT_NE(word.category, kCategoryTelephone) << text << ": " << word.text;
      }
    }
  }
}

TEST(TelephoneGroups, SpokenAndChecked) {
  // Both three and four digit groups take "hundred", and a leading zero forces digit by digit
  // reading even when the group ends in zero.
  const std::pair<const char*, const char*> groups[] = {
      {"1200", "twelve hundred"}, {"1900", "nineteen hundred"}, {"0800", "zero eight zero zero"},
      {"500", "five hundred"},    {"555", "five five five"},    {"050", "zero five zero"},
  };
  char out[kReadingSize];
  for (const auto& [digits, words] : groups) {
    Convert2PhoneNum(out, digits);
    EXPECT_STREQ(out, words) << digits;
  }
  EXPECT_EQ(IsCountryCode("44"), 1);
  EXPECT_EQ(IsCountryCode("1234"), 0);
  // With the second argument 1 a group of the wrong length is refused; with 0 the same digits
  // pass.
  EXPECT_EQ(IsAreaCode("5", 1), 0);
  EXPECT_EQ(IsAreaCode("5", 0), 1);
  EXPECT_EQ(IsLocalExchangeNum("1234", 1), 0);
  EXPECT_EQ(IsLocalExchangeNum("1234", 0), 1);
  // One letter among the digits is enough to refuse the group.
  EXPECT_EQ(IsSubscriberNum("12a4"), 0);
}

}  // namespace
}  // namespace qx::test::eng::telephone_reader_test
