// The fraction reader: text in, the words of the fraction out.
#include <gtest/gtest.h>

#include <cstring>

#include "entity_cases.h"
#include "lang/eng/entities/fraction_reader.h"
#include "lang/eng/preprocess/number_reading.h"

namespace qx::test::eng::fraction_reader_test {
namespace {

using namespace qx::eng;
using FractionReader = EntityReaders;

TEST_F(FractionReader, FractionsInDetail) {
  ExpectSpans({
      {"1 3/4", "one:DD:13@0-1|and:AD:13@0-1|three:DD:13@2-5|quarters:DD:13@2-5"},
      {"\xA8\xF6", "one:DD:13@0-2|half:DD:13@0-2"},
      {"1\xA8\xF6", "one:DD:13@0-1|and:AD:13@0-1|a:DD:13@1-3|half:DD:13@1-3"},
      {"about 3\xB2/4\xB2", "about:AD:24@0-5|three:DD:13@6-11|squared:SD:13@6-11|over:SD:13@6-11|four:DD:13@6-11|"
                            "squared:SD:13@6-11"},
  });
}

TEST_F(FractionReader, Fractions) {
  ExpectWords({
      {"1/2", "one|half"},
      {"3/4", "three|quarters"},
      {"2/3", "two|thirds"},
      {"1 \xBD", "one|and|a|half"},
      {"about 5/8", "about|five|eighths"},
      {"5/8 cup", "five|eighths|cup"},
      {"5/8 km", "five|eighths|kilometer"},
      {"about 3/1", "about|three|firsts"},
      {"2 1/2", "two|and|a|half"},
      // Only "one" of a mixed number's fraction becomes "a".
      {"2 3/4", "two|and|three|quarters"},
      {"1/2 of it", "one|half|of|it"},
      // Parts of a hundred and equal parts are a split, not a fraction; a
      // blood pressure reads "over".
      {"a 50/50 split", "a|fifty|fifty|split"},
      {"a 60/40 split", "a|sixty|forty|split"},
      {"20/20 vision", "twenty|twenty|vision"},
      {"blood pressure 120/80", "blood|pressure|one|twenty|over|eighty"},
  });
  // A mixed number marks its last word plural.
  ASSERT_EQ(Read("1 3/4").size(), 1u);
  EXPECT_EQ(sentence_->words[sentence_->word_count - 1].address_mark, kAddressMarkPluralNumber);
}

TEST_F(FractionReader, NotFractions) {
  for (const char* text : {"5/8", "1 3/4 5", "1/2/2003", "3\xB2/4", "1/2x"}) {
    const std::string spans = Spans(text);
    if (std::strcmp(text, "1 3/4 5") == 0) {
      // "1 3/4" is refused as a whole; "3/4" alone is read afterwards.
      EXPECT_EQ(spans.find("and:AD:13"), std::string::npos) << spans;
      continue;
    }
    EXPECT_EQ(spans.find(":13@"), std::string::npos) << text << ": " << spans;
  }
}

TEST(FractionWords, Convert2Fraction) {
  struct Case {
    const char* numerator;
    int32_t numerator_power;
    const char* denominator;
    int32_t denominator_power;
    int32_t result;
    const char* words;  // numerator words | denominator words
    int32_t plural;
    int32_t ordinal;
  };
  const Case cases[] = {
      {"1", 0, "2", 0, 1, "one|half", 0, 1},
      {"3", 0, "2", 0, 1, "three|halves", 1, 1},
      {"3", 0, "4", 0, 1, "three|quarters", 0, 1},
      {"1", 0, "4", 6, 1, "one|four", 0, 0},
      {"5", 0, "8", 0, 1, "five|eighths", 0, 1},
      {"1", 0, "8", 0, 1, "one|eighth", 0, 1},
      {"3", 0, "1", 0, 1, "three|firsts", 1, 1},
      {"3", 6, "4", 0, 1, "three|quarters", 1, 1},
      {"3", 0, "5", 6, 1, "three|five", 0, 0},
      {"0", 0, "5", 0, 0, "", 0, 0},
      {"5", 0, "0", 0, 0, "", 0, 0},
      {"1.5", 0, "2", 0, 0, "", 0, 0},
      // Powers of large values are held at a ceiling instead of overflowing.
      {"99999999999", 6, "99999999998", 7, 1, "", 1, 0},
      {"99999999998", 7, "99999999999", 6, 1, "", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.numerator) + "/" + c.denominator);
    char top[kReadingSize];
    char bottom[kReadingSize];
    std::strcpy(top, c.numerator);
    std::strcpy(bottom, c.denominator);
    int32_t plural = -1;
    int32_t ordinal = -1;
    ASSERT_EQ(Convert2Fraction(top, c.numerator_power, bottom, c.denominator_power, &plural, &ordinal), c.result);
    if (c.result == 0) continue;
    if (c.words[0] != '\0') {
      EXPECT_EQ(std::string(top) + "|" + bottom, c.words);
    }
    EXPECT_EQ(plural, c.plural);
    EXPECT_EQ(ordinal, c.ordinal);
  }
}

}  // namespace
}  // namespace qx::test::eng::fraction_reader_test
