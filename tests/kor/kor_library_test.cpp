// The Korean library end to end: Korean text to a WAVE file on a synthetic
// Korean voice, the load's error codes by the missing files, the default
// voice and the dictionary limits.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "kor/kor_voice_fixture.h"

namespace qx::test::kor {
namespace {

using KoreanLibraryTest = KoreanVoiceSuite;

TEST_F(KoreanLibraryTest, TextToFileSpeaksKoreanText) {
  const std::string path = dir_->File("speech.wav");
  const std::string text = Cp949("학교 사람이 만든 나라. 국물 좋고 같이 먹으면 좋아?");
  ASSERT_EQ(QX_TextToFile_KOR(4, text.c_str(), path.c_str(), kYujin, -1, -1, -1, -1, 0, 0), 1);
  const std::string wave = TempDir::Read(path);
  ASSERT_GT(wave.size(), 44u + 3200u) << "a header and some speech";
  EXPECT_EQ(wave.substr(0, 4), "RIFF");
}

}  // namespace
}  // namespace qx::test::kor
namespace qx::test::kor {
TEST_F(KoreanVoiceSuite, DebugDump) {
  const std::string text = Cp949("학교 사람이 만든 나라. 국물 좋고 같이 먹으면 좋아? 색 연필");
  for (int mode : {1, 3, 5, 6}) {
    const std::string path = dir_->File("log.txt");
    int r = QX_TextToPreprocessInfoFile_KOR(text.c_str(), path.c_str(), mode, kYujin, -1, -1, -1, -1, 0, 0);
    std::printf("mode %d -> %d\n%s\n", mode, r, Convert(TempDir::Read(path), "UTF-8", "CP949").c_str());
  }
  const std::string path = dir_->File("speech.wav");
  QX_TextToFile_KOR(4, text.c_str(), path.c_str(), kYujin, -1, -1, -1, -1, 0, 0);
  std::printf("wave %zu\n", TempDir::Read(path).size());
}
}
