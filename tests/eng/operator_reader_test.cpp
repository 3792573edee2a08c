// The operator reader: text in, the words around the sign out.
#include <gtest/gtest.h>

#include "entity_cases.h"
#include "lang/eng/entities/operator_reader.h"

namespace qx::test::eng::operator_reader_test {
namespace {

using namespace qx::eng;
using OperatorReader = EntityReaders;

TEST_F(OperatorReader, SignsInDetail) {
  ExpectSpans({
      {"10-5", "ten:DD:28@0-2|to:SD:23@2-3|five:DD:28@3-4"},
      {"5-10", "five:DD:28@0-1|to:SD:23@1-2|ten:DD:28@2-4"},
      {"K-12 school", "K:AD:24@0-1|through:SD:23@1-2|twelve:DD:28@2-4|school:AD:24@5-11"},
      {"1e-5", "one:DD:28@0-1|e:AS:24@1-2|minus:SD:23@2-3|five:DD:28@3-4"},
      {"5/kg", "five:DD:28@0-1|per:SD:23@1-4|kilogram:SD:23@1-4"},
      {"+-5", "plus:SD:23@0-2|minus:SD:23@0-2|five:DD:28@2-3"},
  });
}

TEST_F(OperatorReader, Signs) {
  ExpectWords({
      // An '=' after a lone letter does not make the letter a unit.
      {"a = b", "a|equals|b"},
      {"3 * 4", "three|times|four"},
      {"a * b", "a|b"},
      {"5 km \xA1\xBF 3 km", "five|kilometers|by|three|kilometers"},
      {"and/or", "and|or"},
      {"a / b", "a|slash|b"},
      {"-5", "minus|five"},
      {"- 5", "dash|five"},
      {"3-2 points", "three|to|two|points"},
      {"beat them 2-1", "beat|them|two|to|one"},
      {"- $5", "dash|five|dollars"},
      // Two amounts of money joined by a dash are a range, a sum goes on to
      // an equals sign.
      {"$25-$40", "twenty|five|dollars|to|forty|dollars"},
      {"\xA3" "5-\xA3" "10", "five|pounds|to|ten|pounds"},
      {"\xA3" "1.5m-\xA3" "2m", "one|point|five|million|pounds|to|two|million|pounds"},
      {"\xA3" "28,500 - \xA3" "32,000", "twenty|eight|thousand|five|hundred|pounds|to|thirty|two|thousand|pounds"},
      {"$10 - $5 = $5", "ten|dollars|minus|five|dollars|equals|five|dollars"},
      // A range before a unit sign joined to its second number.
      {"25-28\xA1\xC9", "twenty|five|to|twenty|eight|degrees|celsius"},
      // Two clock hours before am or pm; numbers above twelve stay a dash.
      {"7-10am", "seven|to|ten|AM"},
      {"5-11 p.m.", "five|to|eleven|PM/2"},
      {"14-16pm", "fourteen|dash|sixteen|PM"},
      // Spans of seasons, written with a dash or a slash.
      {"the 2004-05 season", "the|two|thousand|four|to|oh|five|season"},
      {"the 2019/20 season", "the|twenty|nineteen|to|twenty|season"},
      {"the 1999-2000 season", "the|nineteen|ninety|nine|to|two|thousand|season"},
      // The word before a spaced dash takes a pause; the dash is not spoken.
      {"word - word", "word/1|word"},
  });
}

}  // namespace
}  // namespace qx::test::eng::operator_reader_test
