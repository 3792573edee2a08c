// The measure reader and its unit names: text in, the words of the measure
// out.
#include <gtest/gtest.h>

#include <string>

#include "entity_cases.h"
#include "lang/eng/entities/measure_names.h"
#include "lang/eng/entities/measure_reader.h"
#include "lang/eng/preprocess/number_reading.h"

namespace qx::test::eng::measure_reader_test {
namespace {

using namespace qx::eng;
using MeasureReader = EntityReaders;

TEST_F(MeasureReader, MeasuresInDetail) {
  ExpectSpans({
      {"5 km/h", "five:DD:15@0-1|kilometers:AD:15@2-4|per:SD:15@4-5|hour:AD:15@5-6"},
      {"5-inch", "five:DD:15@0-1|inch:AD:15@2-6"},
      {"5 sq m", "five:DD:15@0-1|square:DD:15@2-6|meters:AD:15@2-6"},
      {"20\xA1\xC6" "C", "twenty:DD:15@0-2|degrees:AD:15@2-4|celsius:AD:15@4-5"},
      {"$5/lb", "five:DD:3@0-2|dollars:SD:3@0-2|per:SD:15@2-3|pound:AD:15@3-5"},
      {"a mile", "a:AD:24@0-1|mile:AD:15@2-6"},
  });
}

TEST_F(MeasureReader, Measures) {
  ExpectWords({
      {"5 km", "five|kilometers"},
      {"1 km", "one|kilometer"},
      {"Hz", "hertz"},
      {"%", "percent"},
      {"mph", "mile|per|hour"},
      {"5 mph", "five|miles|per|hour"},
      {"5 g", "five|grams"},
      {"5\xA5\xEC" "A", "five|microamperes"},
      {"$5/share", "five|dollars|per|share"},
      {"$1,850/mo", "one|thousand|eight|hundred|fifty|dollars|per|month"},
      {"3 wks", "three|weeks"},
      {"by 6 wkts", "by|six|wickets"},
      {"to 32 psi", "to|thirty|two|pounds|per|square|inch"},
      {"a 5000 mAh cell", "a|five|thousand|milliamp|hour|cell"},
      {"at 12 kn", "at|twelve|knots"},
      // Four digits of the clock before hours after a word of time; a count
      // of hours elsewhere.
      {"at 1400 hrs", "at|fourteen|hundred|hours"},
      {"from 1430 hours", "from|fourteen|thirty|hours"},
      {"the 1400 hours of", "the|one|thousand|four|hundred|hours|of"},
      {"at 60fps", "at|sixty|frames|per|second"},
      // An m right after a count of hours is minutes.
      {"11h 30m long", "eleven|hours|thirty|minutes|long"},
      {"5 cu ft", "five|cubic|feet"},
      // A length raised to two or three is an area or a volume, said
      // before it; other units keep the mark after them.
      {"5 m\xA9\xF7", "five|square|meters"},
      {"85 m\xB2 flat", "eighty|five|square|meters|flat"},
      {"1.2 g/cm\xB3", "one|point|two|grams|per|cubic|centimeter"},
      {"9.8 m/s\xB2", "nine|point|eight|meters|per|second|squared"},
      // Units of medicine and the laboratory, the micro sign joined to its
      // unit as one word.
      {"5.2 mmol/L", "five|point|two|millimoles|per|liter"},
      {"90 \xA5\xEC" "mol/L", "ninety|micromoles|per|liter"},
      {"35 \xA5\xEC" "g/m\xB3", "thirty|five|micrograms|per|cubic|meter"},
      {"50 \xA5\xEC" "g per day", "fifty|micrograms|per|day"},
      {"400 mcg", "four|hundred|micrograms"},
      {"5 ng/mL", "five|nanograms|per|milliliter"},
      {"4.1 mEq/L", "four|point|one|milliequivalents|per|liter"},
      {"5 mmHg", "five|millimeters|of|mercury"},
      // A rate's change of a few hundred at most is in basis points, a
      // line's speed in bits per second.
      {"rose 25 bps", "rose|twenty|five|basis|points"},
      {"at 9600 bps", "at|nine|thousand|six|hundred|bits|per|second"},
      {"12 reb and 8 ast", "twelve|rebounds|and|eight|assists"},
      {"1, 2 and 3 kg", "one|two|and|three|kilograms"},
      {"5-10 km", "five|to|ten|kilometers"},
      {"5 kilometers", "five|kilometers"},
      {"3 kilo meters", "three|kilo|meters"},
      {"12 in long", "twelve|inches|long"},
      {"5ft 6in", "five|feet|six|inches"},
      // "in" joined to a number: the singular before the noun it measures.
      {"a 55in screen", "a|fifty|five|inch|screen"},
      // An "in" between hyphens is the word.
      {"a 1-in-100-year flood", "a|one|in|one|hundred|year|flood"},
      // A unit's abbreviation in capitals without a quantity is an initialism.
      {"the RPM package", "the|RPM|package"},
      {"3000 RPM", "three|thousand|revolutions|per|minute"},
      {"12in wide", "twelve|inches|wide"},
      {"5in the queue", "five|in|the|queue"},
      {"45 mpg", "forty|five|miles|per|gallon"},
      {"5 W bulb", "five|watts|bulb"},
      // A lone "V" near words of electric supply is volts, a lone "L" near
      // liquids and their vessels liters.
      {"a 9V battery", "a|nine|volt|battery"},
      // A lone "C" near words of temperature is degrees Celsius.
      {"the temperature was -3C", "the|temperature|was|minus|three|degrees|celsius"},
      {"a temperature of 1C", "a|temperature|of|one|degree|celsius"},
      {"12 V supply", "twelve|volts|supply"},
      // A capital V alone is volts too; a lone A only beside words of
      // wiring.
      {"sockets give 230 V", "sockets|give|two|hundred|thirty|volts"},
      {"a 5 A fuse", "a|five|amp|fuse"},
      // A capital C after a number below nought is degrees.
      {"it was -5C", "it|was|minus|five|degrees|celsius"},
      {"the bottle holds 1.5 L", "the|bottle|holds|one|point|five|liters"},
      {"a 2L engine", "a|two|liter|engine"},
      // A lone "m" near words of distance and size is meters.
      {"8,849 m high", "eight|thousand|eight|hundred|forty|nine|meters|high"},
      {"ran the 100 m in", "ran|the|one|hundred|meters|in"},
      {"swam 50m in", "swam|fifty|meters|in"},
      // Verbs of a distance are no clue of inches.
      {"threw a 180 in the final", "threw|a|one|hundred|eighty|in|the|final"},
      {"a record in the 200 m.", "a|record|in|the|two|hundred|meters/2"},
      {"1 Gbps", "one|gigabit|per|second"},
      {"100 Mbps", "one|hundred|megabits|per|second"},
      // A unit after "per" by its name.
      {"0.5 mg per kg", "zero|point|five|milligrams|per|kilogram"},
      // The plural of a fluid or troy ounce is on the ounce.
      {"5 fl oz", "five|fluid|ounces"},
      // A line break does not end a measure, three blanks do.
      {"5\nkm", "five|kilometers"},
      {"5   km", "five|km"},
  });
}

TEST_F(MeasureReader, NotMeasures) {
  for (const char* text : {"km", "9.8 g", "5 m", "5 in.", "5 ha", "size 12 L", "plan 5 V", "won 3 V 1", "got a 5 A in", "a PS5",
                           "an MG5", "the 3 M company", "and 5G", "3 A*s"}) {
    for (const ReadSentence& sentence : Read(text)) {
      for (const ReadWord& word : sentence.words) {
        EXPECT_NE(word.category, kCategoryMeasure) << text << ": " << word.text;
      }
    }
  }
}

// A run of power marks after one unit: one is read with the unit, the rest
// by the symbol reader; the pattern and the element list never grow past
// their bounds.
TEST_F(MeasureReader, RunOfPowerMarks) {
  std::string text = "5 m";
  for (int i = 0; i < 40; ++i) text += "\xA9\xF7";
  const std::string words = Words(text);
  EXPECT_EQ(words.rfind("five|square|meters|squared", 0), 0u) << words;
  const std::string spans = Spans(text);
  EXPECT_NE(spans.find("meters:AD:15@2-5|squared:SD:19@5-7"), std::string::npos) << spans;
}

TEST(MeasureNames, FullNamesAndCandidates) {
  char out[kReadingSize];
  struct Case {
    const char* input;  // the word and what follows it
    int32_t found;
    const char* name;
  };
  const Case cases[] = {
      {"kilometers", 1, "kilometers"}, {"kilometer", 1, "kilometer"}, {"Acres", 1, "Acres"},
      {"kilo meters", 1, "kilo meters"}, {"calory", 1, "calories"},  {"furlongs", 1, "furlongs"},
      {"flurb", 0, ""},                 {"ab", 0, ""},
  };
  for (const Case& c : cases) {
    std::string word(c.input);
    word = word.substr(0, word.find(' '));
    uint32_t position = static_cast<uint32_t>(word.size());
    EXPECT_EQ(EngTPP_IsFullMeasureUnit(out, word.c_str(), c.input, 0, &position, nullptr), c.found) << c.input;
    EXPECT_STREQ(out, c.name) << c.input;
  }
  // A position past the end of the text is held at its end.
  uint32_t far = 1000;
  EXPECT_EQ(EngTPP_IsFullMeasureUnit(out, "kilo", "kilo", 0, &far, nullptr), 0);

  EngTPP_Measure_MakeFullMeasure(out, 1, "foot", "", "feet");
  EXPECT_STREQ(out, "feet");
  EngTPP_Measure_MakeFullMeasure(out, 1, "inch", "", "-es");
  EXPECT_STREQ(out, "inches");
  EngTPP_Measure_MakeFullMeasure(out, 0, "calory", "calories", "");
  EXPECT_STREQ(out, "calories");
  EngTPP_Measure_MakeFullMeasure(out, 1, "lux", "", "");
  EXPECT_STREQ(out, "lux");

  EngTPPToken token{};
  token.type = kTokenLetters;
  token.length = 2;
  std::strcpy(token.text, "km");
  EXPECT_EQ(EngTPP_IsMeasureCandidate(&token), 1);
  token.type = kTokenSigns;
  token.length = 1;
  std::strcpy(token.text, "%");
  EXPECT_EQ(EngTPP_IsMeasureCandidate(&token), 1);
  std::strcpy(token.text, "/");
  EXPECT_EQ(EngTPP_IsMeasureCandidate(&token), 0);
  token.length = 2;
  std::strcpy(token.text, "\xA7\xB0");
  EXPECT_EQ(EngTPP_IsMeasureCandidate(&token), 1);
  EXPECT_EQ(EngTPP_IsMeasureCandidate(nullptr), 0);
}

}  // namespace
}  // namespace qx::test::eng::measure_reader_test
