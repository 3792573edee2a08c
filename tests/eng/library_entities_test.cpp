// The US English library speaks a paragraph of addresses, postal codes,
// serial and identification numbers, web and mail addresses with the
// fixture common data and a synthetic voice: the call succeeds, the WAVE
// file holds audio, and the entities' words reach the pipeline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fixture_library.h"
#include "support/temp_dir.h"

namespace qx::test::eng::library_entities_test {
namespace {

constexpr char kParagraph[] =
    "Write to 123 N Main St Apt 4, Springfield, IL 62701 or to P.O. Box 12. In Canada it is ON K1A 0B1. "
    "My number is 123-45-6789 and the key is A1B2-C3D4-E5F6-G7H8. Visit www.example.com/a/b or mail "
    "john@example.com; the server is http://192.168.0.1:8080/status.\n\nThanks.";

class LibraryEntities : public FixtureLibrarySuite {};

TEST_F(LibraryEntities, AParagraphOfEntitiesIsSpoken) {
  const std::string wave = dir_->path() + "/entities.wav";
  ASSERT_EQ(QX_TextToFile_ENG(kWaveFile, kParagraph, wave.c_str(), kEmily, -1, -1, -1, -1, 0, 0), 1);
  const std::string bytes = TempDir::Read(wave);
  ASSERT_GT(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  int32_t loudest = 0;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
    const auto sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
    loudest = std::max(loudest, std::abs(static_cast<int32_t>(sample)));
  }
  EXPECT_GT(loudest, 100);

  // The words as the pipeline received them, each with a pronunciation.
  const std::string words = SpokenWords(kParagraph);
  for (const char* expected :
       {"one twenty three North Main Street Apartment four Springfield Illinois six two seven oh one ",
        "P.O Box twelve ", "Ontario K one A oh B one ",
        "one two three dash four five dash six seven eight nine ",
        "A one B two dash C three D four dash E five F six dash G seven H eight ",
        "www dot example dot com slash a slash b ", "john at example dot com ",
        "HTTP colon slash slash one nine two dot one six eight dot oh dot one colon eighty eighty slash status "}) {
    EXPECT_NE(words.find(expected), std::string::npos) << expected << "\n" << words;
  }
}

}  // namespace
}  // namespace qx::test::eng::library_entities_test
