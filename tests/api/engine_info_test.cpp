/*
 * Checks the engine's information queries through their answer codes, the values they write and
 * what they leave untouched when they refuse; no voice is loaded for this. The tests steer some
 * queries through globals: the root path, the stored build date of the data and the byte order
 * flag. These outlive a test, so the tests that set the root path empty it again at their end.
 * Outputs are filled with known values before a call, so that a missing or forbidden write shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/api/interface.h"
#include "core/api/lifecycle.h"
#include "core/api/settings.h"
#include "core/runtime/data_paths.h"
#include "core/runtime/file_layer.h"
#include "support/temp_dir.h"

namespace qx::test::engine_info_test {
namespace {

// The test language: voices "alpha", "beta" (the default, index 1) and
// "gamma" (without a display name); build date "Feb  3 2014".

int32_t IntegerInfo(int index, int* result) {
  // This start value is none of the expected answers, so a query that writes nothing can be told
  // from one that answers 0.
  int32_t value = -12345;
  *result = QX_GetTTSInfo(index, 0, &value, sizeof value);
  return value;
}

TEST(EngineInfoTest, IntegerItems) {
  struct Case {
    int index;
    int32_t value;
  };
  const Case cases[] = {
      {4, 0},      {8, 0},      {9, 0},       {19, 0},    {22, 0},    {26, 0},
      {5, 3},      {6, 1},      {10, 16000},  {11, 200},  {25, 200},  {12, 100},
      {15, 100},   {18, 100},   {13, 50},     {16, 50},   {14, 400},  {17, 500},
      {20, 65535}, {24, 65535}, {21, 687},
  };
  for (const Case& c : cases) {
    int result = -1;
    EXPECT_EQ(IntegerInfo(c.index, &result), c.value) << "index " << c.index;
    EXPECT_EQ(result, 0) << "index " << c.index;
  }
}

TEST(EngineInfoTest, ItemsWithoutAnAnswerAndUnknownIndexes) {
  struct Case {
    int index;
    int result;
  };
  // Result 0 alone does not prove that a value was written: index 101 answers 0 and leaves the
  // output as it was, just as the refused indexes do.
  const Case cases[] = {{7, 1}, {101, 0}, {27, 2}, {100, 2}, {-1, 2}, {1, 2}, {2, 2}, {102, 2}};
  for (const Case& c : cases) {
    int result = -1;
    EXPECT_EQ(IntegerInfo(c.index, &result), -12345) << "index " << c.index;  // nothing written
    EXPECT_EQ(result, c.result) << "index " << c.index;
  }
}

// An integer answer is 4 bytes: a smaller output is too small and is not
// written (the bytes behind the given size stay as they were).
TEST(EngineInfoTest, IntegerItemsNeedFourBytesOfOutput) {
  for (int index : {5, 10, 21}) {
    // Size -1 must count as too small, so the size has to be compared as a signed number; as an
    // unsigned one it would be huge and pass.
    for (int size : {-1, 0, 1, 2, 3}) {
      // Eight bytes leave room for a wrong four-byte write, which then shows in the check instead
      // of damaging the stack.
      std::array<uint8_t, 8> out;
      out.fill(0xA5);
      EXPECT_EQ(QX_GetTTSInfo(index, 0, out.data(), size), 4) << "index " << index << " size " << size;
      EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0xA5; }))
          << "index " << index << " size " << size;
    }
    int32_t value = 0;
    EXPECT_EQ(QX_GetTTSInfo(index, 0, &value, sizeof value), 0) << "index " << index;
  }
}

TEST(EngineInfoTest, NullOutputIsReportedBeforeTheIndex) {
  // With a real output, index 5 answers 0 and index 27 answers 2; the null output turns both into
  // 3.
  for (int index : {0, 3, 5, 23, 27, 100}) EXPECT_EQ(QX_GetTTSInfo(index, 0, nullptr, 64), 3);
}

TEST(EngineInfoTest, QuerySettlesTheByteOrder) {
  // -1 is neither answer, so the 0 found below was stored by the query itself.
  G_isbigendian = -1;
  int32_t value = 0;
  QX_GetTTSInfo(5, 0, &value, sizeof value);
  EXPECT_EQ(G_isbigendian, 0);
  EXPECT_EQ(is_bigendian(), 0);
}

TEST(EngineInfoTest, BuildDateOfTheLibraryNeedsTwelveBytes) {
  char out[32];
  std::memset(out, '#', sizeof out);
  // The date has 11 characters and needs a twelfth byte for its terminator.
  EXPECT_EQ(QX_GetTTSInfo(0, 0, out, 11), 4);
  EXPECT_EQ(out[0], '#');
  EXPECT_EQ(QX_GetTTSInfo(0, 0, out, 12), 0);
  EXPECT_STREQ(out, "Feb  3 2014");
}

TEST(EngineInfoTest, RootPathItem) {
  char out[64];
  pcMainDBPath[0] = '\0';
  EXPECT_EQ(QX_GetTTSInfo(3, 0, out, 4), 0);
  EXPECT_STREQ(out, "../");  // no root set yet
  EXPECT_EQ(QX_GetTTSInfo(3, 0, out, 3), 4);

  std::strcpy(pcMainDBPath, "/data/voices/");
  // The path has 13 characters, so 13 bytes are one too few and 14 just fit.
  EXPECT_EQ(QX_GetTTSInfo(3, 0, out, 13), 4);
  EXPECT_EQ(QX_GetTTSInfo(3, 0, out, 14), 0);
  EXPECT_STREQ(out, "/data/voices/");
  pcMainDBPath[0] = '\0';
}

TEST(EngineInfoTest, BuildDateOfTheDataIsReadAfresh) {
  TempDir root;
  const std::string root_path = root.path() + "/";
  std::strcpy(pcMainDBPath, root_path.c_str());
  std::strcpy(QX_gDBBuildDate, "old");

  char out[64];
  std::memset(out, '#', sizeof out);
  // A missing file answers 0 and writes nothing; the text stays.
  EXPECT_EQ(QX_GetTTSInfo(23, 0, out, sizeof out), 0);
  EXPECT_EQ(out[0], '#');
  EXPECT_STREQ(QX_gDBBuildDate, "old");

  root.Write("db_build.date", "2024-05-06 build 7\n");
  EXPECT_EQ(QX_GetTTSInfo(23, 0, out, sizeof out), 0);
  EXPECT_STREQ(out, "2024-05-06 build 7\n");
  EXPECT_STREQ(QX_gDBBuildDate, "2024-05-06 build 7\n");
  // The text has 19 characters with its newline, which is kept, so it needs 20 bytes.
  EXPECT_EQ(QX_GetTTSInfo(23, 0, out, 19), 4);

  // A file longer than the text holds keeps its first 1023 bytes.
  root.Write("db_build.date", std::string(1500, 'x'));
  // The output is larger than the 1023 bytes kept, so the cut comes from the stored text and not
  // from the output size.
  std::string big(2000, '#');
  EXPECT_EQ(QX_GetTTSInfo(23, 0, big.data(), static_cast<int>(big.size())), 0);
  EXPECT_EQ(std::strlen(big.c_str()), 1023u);
  EXPECT_EQ(std::strlen(QX_gDBBuildDate), 1023u);
  pcMainDBPath[0] = '\0';
  QX_gDBBuildDate[0] = '\0';
}

TEST(EngineInfoTest, VoiceTableRows) {
  char key[64] = "#";
  char folder[64] = "#";
  EXPECT_EQ(QX_SpeakersInfo(0, key, folder), 3);
  EXPECT_STREQ(key, "alpha");
  EXPECT_STREQ(folder, "alpha");
  // Either output may be null, and the answer is 3 for each valid row.
  EXPECT_EQ(QX_SpeakersInfo(2, key, nullptr), 3);
  EXPECT_STREQ(key, "gamma");
  EXPECT_EQ(QX_SpeakersInfo(1, nullptr, nullptr), 3);

  // Rows outside the table are not read.
  for (int row : {3, 99, -1}) {
    std::strcpy(key, "#");
    EXPECT_EQ(QX_SpeakersInfo(row, key, folder), -1) << row;
    EXPECT_STREQ(key, "#");
  }
}

TEST(EngineInfoTest, SpeakerNamesAndVersion) {
  EXPECT_STREQ(QX_GetSpeakerName(0), "Alpha");
  // A valid voice without a display name gives an empty name; only an index outside the table
  // falls back to the default voice.
  EXPECT_STREQ(QX_GetSpeakerName(2), "");
  EXPECT_STREQ(QX_GetSpeakerName(99), "Beta");  // the default voice
  EXPECT_STREQ(QX_GetSpeakerName(-1), "Beta");
  EXPECT_STREQ(QX_GetDefVersion(), "Beta-M16-FileIO");
}

TEST(EngineInfoTest, SpeakerIndexRules) {
  struct Case {
    int32_t given;
    int32_t selected;
  };
  // An index outside the table selects the default voice, not the nearest end: 3 becomes 1, not 2.
  const Case cases[] = {{0, 0}, {2, 2}, {3, 1}, {99, 1}, {-1, 1}, {INT32_MIN, 1}};
  for (const Case& c : cases) EXPECT_EQ(ClampSpeaker(c.given), c.selected) << c.given;

  // Keys match regardless of case, and an unknown or null key selects the default voice, so the
  // result is always a usable index.
  EXPECT_EQ(get_proper_speakerID("GAMMA"), 2);
  EXPECT_EQ(get_proper_speakerID("alpha"), 0);
  EXPECT_EQ(get_proper_speakerID("delta"), 1);
  EXPECT_EQ(get_proper_speakerID(""), 1);
  EXPECT_EQ(get_proper_speakerID(nullptr), 1);
}

}  // namespace
}  // namespace qx::test::engine_info_test
