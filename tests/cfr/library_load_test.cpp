// The French library loads its analyser's dictionary and word list with the
// common data: without any one of their files, or with a damaged one, the
// load fails with error 3.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lib/cfr_analysis_fixture.h"
#include "lib/fixture_voice.h"
#include "qx/qx_cfr.h"
#include "support/temp_dir.h"

namespace qx::test::cfr::library_load_test {
namespace {

constexpr int kChantal = 0;  // the library's default voice
constexpr int kTaggerLoadError = 3;

TEST(FrenchLibrary, AnalyserDataLoadsWithTheCommonData) {
  TempDir dir;
  const std::string root = dir.path() + "/";
  std::string error;
  ASSERT_TRUE(tools::WriteFixtureCommon(root, "dict-cfr", &error)) << error;
  const std::string folder = root + "data-common/dict-cfr";
  const auto load = [&root] { return QX_LOADTTS_EXT_CFR(0, kChantal, root.c_str(), 0, -1, 0, 0, -1); };
  const auto write = [&folder, &error] {
    return tools::WriteCfrAnalysisData(folder, tools::FixtureCfrAnalysisData(), &error);
  };
  for (const char* name : {"hashparams", "cfrttsdict", "hashidx", "hashcont", "wab.txt2"}) {
    ASSERT_TRUE(write()) << error;
    std::filesystem::remove(folder + "/" + name);
    EXPECT_EQ(load(), kTaggerLoadError) << "without " << name;
    QX_UNLOADTTS_EXT_CFR(kChantal);
  }
  ASSERT_TRUE(write()) << error;
  dir.Write("data-common/dict-cfr/hashparams", "NLP");
  EXPECT_EQ(load(), kTaggerLoadError) << "a damaged parameter file";
  QX_UNLOADTTS_EXT_CFR(kChantal);
  ASSERT_TRUE(write()) << error;
  EXPECT_NE(load(), kTaggerLoadError) << "the data in place";
  QX_UNLOADTTS_EXT_CFR(kChantal);
}

}  // namespace
}  // namespace qx::test::cfr::library_load_test
