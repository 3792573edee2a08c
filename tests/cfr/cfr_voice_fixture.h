// Test support of the French library: a data folder with the French common
// data and the synthetic voice "chantal", written with the French table in
// force (its class keys), loaded through libqx_cfr.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "lang/cfr/cfr_language.h"
#include "lib/cfr_fixture_data.h"
#include "lib/fixture_voice.h"
#include "qx/qx_cfr.h"
#include "support/byte_order.h"
#include "support/temp_dir.h"
#include "support/test_language.h"

namespace qx::test::cfr {

inline constexpr int kChantal = 0;  // the library's default voice

// Writes the French common data and the voice "chantal" below `root`.
inline void WriteFrenchData(const std::string& root, int32_t units, tools::FixtureVoiceFiles* files = nullptr) {
  SettleByteOrder();
  ScopedLanguage french(qx::cfr::FrenchLanguage());
  std::string error;
  ASSERT_TRUE(tools::WriteFixtureFrenchCommon(root, &error)) << error;
  tools::FixtureVoiceOptions options;
  options.trees = tools::FixtureTrees::kFrench;
  tools::FixtureVoiceFiles written;
  ASSERT_TRUE(tools::WriteFixtureVoice(root, "chantal", tools::MakeSyntheticFrenchUnits(units, 5, options.codebook_size),
                                       options, &written, &error))
      << error;
  if (files != nullptr) *files = written;
}

inline int LoadFrench(const std::string& root) {
  return QX_LOADTTS_EXT_CFR(0, kChantal, root.c_str(), 0, -1, 0, 0, -1);
}

// The voice written once for a suite; each test loads and unloads it.
class FrenchVoiceSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    root_ = new std::string(dir_->path() + "/");
    WriteFrenchData(*root_, 900);
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(LoadFrench(*root_), 0); }
  void TearDown() override { QX_UNLOADTTS_EXT_CFR(kChantal); }

  static inline TempDir* dir_ = nullptr;
  static inline std::string* root_ = nullptr;
};

}  // namespace qx::test::cfr
