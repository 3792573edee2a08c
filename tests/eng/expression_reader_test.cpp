// The expression reader: text in, the words of the expression out.
#include <gtest/gtest.h>

#include "entity_cases.h"
#include "lang/eng/entities/expression_reader.h"

namespace qx::test::eng::expression_reader_test {
namespace {

using namespace qx::eng;
using ExpressionReader = EntityReaders;

// Runs short texts through the preprocessor and looks for category 29, which the words of an
// expression carry. Words read from one sign share its span: "(" at 0-1 gives three words, all
// 0-1.
TEST_F(ExpressionReader, ExpressionsInDetail) {
  ExpectSpans({
      {"3+4=7", "three:DD:29@0-1|plus:SD:29@1-2|four:DD:29@2-3|equals:SD:29@3-4|seven:DD:29@4-5"},
      {"(3+4)=7", "opening:SD:29@0-1|round:SD:29@0-1|bracket:SD:29@0-1|three:DD:29@1-2|plus:SD:29@2-3|"
                  "four:DD:29@3-4|closing:SD:29@4-5|round:SD:29@4-5|bracket:SD:29@4-5|equals:SD:29@5-6|"
                  "seven:DD:29@6-7"},
      {"x+1=2", "x:AS:29@0-1|plus:SD:29@1-2|one:DD:29@2-3|equals:SD:29@3-4|two:DD:29@4-5"},
      {"x\xA9\xF7", "x:AS:29@0-3|squared:DD:29@0-3"},
  });
}

// Compares words and boundaries only. Between two numbers "x" is read "times", while in "x+1=2"
// above it stays a letter.
TEST_F(ExpressionReader, Expressions) {
  ExpectWords({
      {"{(3+4)}=7", "opening|curly|bracket|opening|round|bracket|three|plus|four|closing|round|bracket|closing|"
                    "curly|bracket|equals|seven"},
      {"3<=4", "three|less|than|or|equal|to|four"},
      {"3x5=15", "three|times|five|equals|fifteen"},
  });
}

// Read by the other recognisers, not as expressions.
TEST_F(ExpressionReader, NotExpressions) {
  for (const char* text : {"3+4", "3 + 4", "a+b", "3/4/5", "3-4-5", "(3+4)", "( +3)", "5x3"}) {
    const std::string spans = Spans(text);
    // The colon and "@" enclose the category field in the output of Spans, so an offset of 29 does
    // not match.
    EXPECT_EQ(spans.find(":29@"), std::string::npos) << text << ": " << spans;
  }
}

}  // namespace
}  // namespace qx::test::eng::expression_reader_test
