// The US English library speaks a paragraph of dates, times, telephone
// numbers, money, measures, fractions, expressions and operators: through
// the interface, on the fixture voice, every entity reaches the pipeline as
// words with pronunciations, and the WAVE file holds audio.
#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "fixture_library.h"

namespace qx::test::eng::entities_speak_test {
namespace {

constexpr char kParagraph[] =
    "On 12/05/2003 at 10:30 pm, call (555) 123-4567 or +44 20 1234 5678. "
    "It cost $1.50, USD 5 or A$5; prices ran $5-10 and \xA3" "2.50. "
    "Drive 5 km/h past a 5-inch pipe with 1 3/4 cups. "
    "Note 3+4=7 and (3+4)=7; 10-5 is five; read pages 5-10 of the K-12 school book, 1e-5 and 7.15 a.m. EST.";

class EntitiesSpeak : public FixtureLibrarySuite {};

TEST_F(EntitiesSpeak, AParagraphOfEntities) {
  const std::string wave = dir_->path() + "/entities.wav";
  ASSERT_EQ(QX_TextToFile_ENG(kWaveFile, kParagraph, wave.c_str(), kEmily, -1, -1, -1, -1, 0, 0), 1);
  const std::string bytes = TempDir::Read(wave);
  ASSERT_GT(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");

  const std::string joined = SpokenWords(kParagraph);
  for (const char* reading :
       {"December fifth two thousand three", "ten thirty PM", "five five five", "plus four four",
        "one dollar and fifty cents", "five U.S. dollars", "five Australian dollars", "five to ten dollars",
        "two pounds and fifty pence", "five kilometers per hour", "five inch", "one and three quarters",
        "three plus four equals seven", "opening round bracket", "ten to five", "five to ten", "K through twelve",
        "minus five", "seven fifteen AM Eastern Standard Time"}) {
    EXPECT_NE(joined.find(reading), std::string::npos) << reading << "\n" << joined;
  }
}

}  // namespace
}  // namespace qx::test::eng::entities_speak_test
