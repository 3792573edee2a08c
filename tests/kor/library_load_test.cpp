// The Korean library loads its tagger with the common data: without the
// tagger dictionary, or with a damaged one, the load fails with error 3.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lib/fixture_voice.h"
#include "lib/kor_dict_writer.h"
#include "qx/qx_kor.h"
#include "support/temp_dir.h"

namespace qx::test::kor::library_load_test {
namespace {

constexpr int kYujin = 10;  // the library's default voice
constexpr int kTaggerLoadError = 3;

TEST(KoreanLibrary, TaggerDictionaryLoadsWithTheCommonData) {
  TempDir dir;
  const std::string root = dir.path() + "/";
  std::string error;
  ASSERT_TRUE(tools::WriteFixtureCommon(root, "dict-kor", &error)) << error;
  const std::string folder = root + "data-common/dict-kor";
  const auto load = [&root] { return QX_LOADTTS_EXT_KOR(0, kYujin, root.c_str(), 0, -1, 0, 0, -1); };
  EXPECT_EQ(load(), kTaggerLoadError) << "no tagger dictionary";
  QX_UNLOADTTS_EXT_KOR(kYujin);
  ASSERT_TRUE(tools::WriteKorDict(tools::FixtureKorDictText(), folder, error)) << error;
  dir.Write("data-common/dict-kor/hashparams_enc", "NLP");
  EXPECT_EQ(load(), kTaggerLoadError) << "a damaged parameter file";
  QX_UNLOADTTS_EXT_KOR(kYujin);
  ASSERT_TRUE(tools::WriteKorDict(tools::FixtureKorDictText(), folder, error)) << error;
  EXPECT_NE(load(), kTaggerLoadError) << "the dictionary in place";
  QX_UNLOADTTS_EXT_KOR(kYujin);
}

}  // namespace
}  // namespace qx::test::kor::library_load_test
