// Test support of the Korean library: a data folder with the Korean common
// data and one synthetic Korean voice, written with the Korean table in force
// (its 7- and 11-byte class keys), loaded through libqx_kor.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kor/kor_fixture.h"
#include "lang/kor/kor_language.h"
#include "lib/fixture_voice.h"
#include "lib/kor_fixture_data.h"
#include "qx/qx_kor.h"

namespace qx::test::kor {

inline constexpr int kYujin = 10;  // the library's default voice

// Writes the Korean common data and the voice `key` below `root`.
inline void WriteKoreanData(const std::string& root, const std::string& key, int32_t units) {
  ScopedLanguage korean(qx::kor::KoreanLanguage());
  std::string error;
  ASSERT_TRUE(tools::WriteFixtureKoreanCommon(root, &error)) << error;
  tools::FixtureVoiceOptions options;
  options.trees = tools::FixtureTrees::kKorean;
  tools::FixtureVoiceFiles files;
  ASSERT_TRUE(tools::WriteFixtureVoice(root, key, tools::MakeSyntheticKoreanUnits(units, 7, options.codebook_size),
                                       options, &files, &error))
      << error;
}

// The voice written once for a suite; each test loads and unloads it.
class KoreanVoiceSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    root_ = new std::string(dir_->path() + "/");
    WriteKoreanData(*root_, "yujin", 900);
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(Load(kYujin), 0); }
  void TearDown() override { QX_UNLOADTTS_EXT_KOR(kYujin); }

  static int Load(int speaker) { return QX_LOADTTS_EXT_KOR(0, speaker, root_->c_str(), 0, -1, 0, 0, -1); }

  static inline TempDir* dir_ = nullptr;
  static inline std::string* root_ = nullptr;
};

}  // namespace qx::test::kor
