#include "core/runtime/data_paths.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "core/api/interface.h"
#include "core/runtime/shared_state.h"

namespace data_paths_test {
namespace {

// Sets the process-wide root for one test and restores it afterwards.
class DataPaths : public ::testing::Test {
 protected:
  void SetUp() override { std::memcpy(saved_.data(), pcMainDBPath, kDBPathSize); }
  void TearDown() override { std::memcpy(pcMainDBPath, saved_.data(), kDBPathSize); }

  static void SetRoot(const char* root) { qx::NormalizeRootPath(root, std::span(pcMainDBPath)); }

  static std::string CommonPath(const char* root) {
    char path[kDBPathSize];
    const int length = get_CommonDBPath(path, root);
    EXPECT_EQ(length, static_cast<int>(std::strlen(path)));
    return path;
  }

 private:
  std::array<char, kDBPathSize> saved_{};
};

TEST_F(DataPaths, RootsAreNormalised) {
  struct Case {
    const char* root;
    const char* normalised;
  };
  const Case cases[] = {
      {"C:\\qx\\data", "C:/qx/data/"},
      {"/opt/qx/", "/opt/qx/"},
      {"mixed\\and/slashes\\", "mixed/and/slashes/"},
      {nullptr, "../"},
      {"", "../"},
  };
  for (const Case& c : cases) {
    SetRoot(c.root);
    EXPECT_STREQ(pcMainDBPath, c.normalised) << (c.root ? c.root : "(null)");
  }
}

TEST_F(DataPaths, CommonPathFollowsTheRoot) {
  SetRoot("D:\\voices\\qx");
  EXPECT_EQ(CommonPath(nullptr), "D:/voices/qx/data-common/");
  // A root given to the call is used as it stands.
  EXPECT_EQ(CommonPath("elsewhere/"), "elsewhere/data-common/");
}

TEST_F(DataPaths, WithoutARootEverythingLiesInTheParentFolder) {
  SetRoot(nullptr);
  EXPECT_EQ(CommonPath(nullptr), "../data-common/");

  auto voice = std::make_unique<VoicePaths>();
  ASSERT_EQ(get_DBPath(voice.get(), 1), 1);
  EXPECT_EQ(voice->speaker, 1);
  EXPECT_STREQ(voice->voice_path, "../data-beta/M16/");
  EXPECT_STREQ(voice->dist_table_path, "../data-beta/M16/ttsdata/");
  EXPECT_STREQ(voice->tree_path, "../data-beta/M16/ttsdata/tree3/");
  EXPECT_STREQ(voice->unit_index_path, "../data-beta/M16/mc_idx_tbl/");
  EXPECT_STREQ(voice->unit_audio_path, "../data-beta/M16/dat/");
  // Unit audio and pitch marks share one folder.
  EXPECT_STREQ(voice->pitch_mark_path, voice->unit_audio_path);
}

TEST_F(DataPaths, AnIndexWithoutARowIsRefused) {
  SetRoot("root");
  auto voice = std::make_unique<VoicePaths>();
  EXPECT_EQ(get_DBPath(voice.get(), 3), -1);
  EXPECT_EQ(get_DBPath(voice.get(), -1), -1);
  EXPECT_STREQ(voice->voice_path, "");
  EXPECT_EQ(get_DBPath(nullptr, 0), -1);
}

// A root too long for a folder path is refused, never cut short: the paths
// are left empty and the routines answer -1.
TEST_F(DataPaths, RootsTooLongForTheirFoldersAreRefused) {
  // "data-common/" is 12 bytes; 511 bytes fit a field.
  const std::string longest_common_root = std::string(498, 'r') + "/";
  SetRoot(longest_common_root.c_str());
  EXPECT_EQ(CommonPath(nullptr).size(), 511u);

  SetRoot((std::string(499, 'r') + "/").c_str());
  char path[kDBPathSize] = "old";
  EXPECT_EQ(get_CommonDBPath(path, nullptr), -1);
  EXPECT_STREQ(path, "");

  // The common path fits, the voice's deepest folder does not:
  // "data-alpha/M16/ttsdata/tree3/" is 29 bytes.
  SetRoot((std::string(482, 'r') + "/").c_str());
  EXPECT_EQ(CommonPath(nullptr).size(), 495u);
  auto voice = std::make_unique<VoicePaths>();
  EXPECT_EQ(get_DBPath(voice.get(), 0), -1);
  EXPECT_EQ(voice->speaker, 0);
  for (const char* folder : {voice->dist_table_path, voice->tree_path, voice->unit_index_path,
                             voice->unit_audio_path, voice->pitch_mark_path, voice->voice_path}) {
    EXPECT_STREQ(folder, "");
  }
  SetRoot((std::string(481, 'r') + "/").c_str());
  ASSERT_EQ(get_DBPath(voice.get(), 0), 1);
  EXPECT_EQ(std::strlen(voice->tree_path), 511u);

  // A root longer than a field is cut to 511 bytes by the load and then
  // refused by the path routines.
  const std::string huge(2000, 'h');
  SetRoot(huge.c_str());
  EXPECT_EQ(std::strlen(pcMainDBPath), 511u);
  EXPECT_EQ(get_CommonDBPath(path, nullptr), -1);
  EXPECT_EQ(get_DBPath(voice.get(), 0), -1);
  EXPECT_EQ(get_CommonDBPath(path, huge.c_str()), -1);
}

TEST(NormalizePath, AppendsASlashOnlyWhileItFits) {
  std::array<char, kDBPathSize> path{};
  std::memset(path.data(), 'p', 510);
  EXPECT_EQ(normalize_path(path.data()), 511);
  EXPECT_EQ(path[510], '/');

  path.fill('\0');
  std::memset(path.data(), 'p', 511);
  EXPECT_EQ(normalize_path(path.data()), 510);
  EXPECT_EQ(std::strlen(path.data()), 511u);
  EXPECT_EQ(path[510], 'p');

  char ends_in_slash[] = "a\\b\\";
  EXPECT_EQ(normalize_path(ends_in_slash), 3);
  EXPECT_STREQ(ends_in_slash, "a/b/");
}

TEST(PathKey, BuildsTheRegistryKeyOfARow) {
  EXPECT_STREQ(GetPathKey(0), "SOFTWARE\\ZR\\QX\\Alpha\\M16");
  EXPECT_STREQ(GetPathKey(1), "SOFTWARE\\ZR\\QX\\Beta\\M16");
  EXPECT_EQ(GetPathKey(2), nullptr);  // the row has no display name
  EXPECT_EQ(GetPathKey(3), nullptr);
  EXPECT_EQ(GetPathKey(-1), nullptr);
}

}  // namespace
}  // namespace data_paths_test
