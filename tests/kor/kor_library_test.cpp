// The Korean library end to end: Korean text to a WAVE file and to the
// analysis logs on a synthetic Korean voice, the load's error codes by the
// missing files, the default voice, the dictionary limits and the data root.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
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
  ASSERT_GT(wave.size(), 44u + 16000u) << "a header and speech";
  EXPECT_EQ(wave.substr(0, 4), "RIFF");
  // Text with markup, a question and a word joint without a break.
  const std::string marked = Cp949("색 연필 <qxml_pause time=\"200\"/> 열 개?");
  ASSERT_EQ(QX_TextToFile_KOR(4, marked.c_str(), path.c_str(), kYujin, -1, -1, -1, -1, 0, 0), 1);
  EXPECT_GT(TempDir::Read(path).size(), 44u + 3200u);
}

TEST_F(KoreanLibraryTest, AnalysisLogs) {
  const std::string text = Cp949("색 연필이 좋아? 학교 漢 나라.");
  const auto log = [&](int mode) {
    const std::string path = dir_->File("log.txt");
    std::remove(path.c_str());
    EXPECT_EQ(QX_TextToPreprocessInfoFile_KOR(text.c_str(), path.c_str(), mode, kYujin, -1, -1, -1, -1, 0, 0), 1)
        << mode;
    return Convert(TempDir::Read(path), "UTF-8", "CP949");
  };
  EXPECT_EQ(log(1), "색 1 nc \n연필이 2 nc ps \n좋아? 3 vj ec sq \n학교 1 nc \n나라. 2 nc se \n");
  EXPECT_EQ(log(2), "색 연필이 좋아?\n학교 漢 나라.\n");
  // Joined words are written with '='; the question ends in '?', a sentence
  // without a final ending in '%'.
  EXPECT_EQ(log(5), "생=년피리 조아?\n학꾜 나라%\n");
  // The phone information of a sentence holding a Hanja is not written.
  const std::string phones = log(3);
  EXPECT_EQ(phones.substr(0, phones.find('\n')), "색 연필이 좋아?");
  EXPECT_EQ(phones.find("漢"), std::string::npos);
  EXPECT_EQ(phones.find("학교"), std::string::npos);
  // Level 7 (level 6 writes its audio into the current folder).
  const std::string analysis = log(7);
  EXPECT_NE(analysis.find("색(0) [생] 0 (0 1)\n색/nc\n"), std::string::npos) << analysis;
  // Level 4 files a question under ".3".
  const std::string base = dir_->File("four");
  ASSERT_EQ(QX_TextToPreprocessInfoFile_KOR(text.c_str(), base.c_str(), 4, kYujin, -1, -1, -1, -1, 0, 0), 1);
  EXPECT_NE(TempDir::Read(base + ".3").find(Cp949("좋아?")), std::string::npos);
}

TEST_F(KoreanLibraryTest, TheDefaultVoiceAndTheDictionaryLimits) {
  unsigned int size = 0;
  EXPECT_EQ(QX_GetDBSize_KOR(&size, kYujin), 1);
  EXPECT_GT(size, 0u);
  EXPECT_EQ(QX_GetDBSize_KOR(&size, 25), 1) << "an index above 20 names voice 10";
  EXPECT_STREQ(QX_GetSpeakerName_KOR(25), QX_GetSpeakerName_KOR(kYujin));
  struct Case {
    int kind;
    int limit;
  };
  for (const Case c : {Case{0, 28}, Case{1, 99}, Case{2, 497}, Case{3, 497}, Case{4, -1}, Case{-1, -1}}) {
    EXPECT_EQ(QX_GetUserDictLimit_KOR(c.kind), c.limit) << c.kind;
  }
}

TEST_F(KoreanLibraryTest, AnotherRootIsRefused) {
  TempDir other;
  const std::string root = other.path() + "/";
  EXPECT_EQ(QX_LOADTTS_EXT_KOR(0, kYujin, root.c_str(), 0, -1, 0, 0, -1), 1) << "the loaded voice";
  EXPECT_EQ(QX_LOADTTS_EXT_KOR(0, 3, root.c_str(), 0, -1, 0, 0, -1), 1) << "a voice not loaded";
  unsigned int size = 0;
  EXPECT_EQ(QX_GetDBSize_KOR(&size, 3), -1);
}

// ---------------------------------------------------------------------------
// Loads of damaged data folders.

TEST(KoreanLibraryLoad, ErrorCodesOfTheMissingFiles) {
  TempDir dir;
  const std::string root = dir.path() + "/";
  WriteKoreanData(root, "yujin", 200);
  const auto load = [&] {
    const int result = QX_LOADTTS_EXT_KOR(0, kYujin, root.c_str(), 0, -1, 0, 0, -1);
    QX_UNLOADTTS_EXT_KOR(kYujin);
    return result;
  };
  ASSERT_EQ(load(), 0);
  struct Case {
    const char* file;
    int code;
  };
  const Case cases[] = {
      {"data-common/dict-kor/hashparams_enc", 3},
      {"data-common/dict-kor/korbi_comp.tree3", 4},
      {"data-common/dict-kor/hashparams_tpp", 5},
      {"data-yujin/M16/ttsdata/tree3/pitch/nb_f0.tree3", 8},
  };
  for (const Case& c : cases) {
    const std::string path = dir.File(c.file);
    const std::string saved = TempDir::Read(path);
    ASSERT_FALSE(saved.empty()) << c.file;
    ASSERT_EQ(std::remove(path.c_str()), 0);
    EXPECT_EQ(load(), c.code) << c.file;
    dir.Write(c.file, saved);
  }
  EXPECT_EQ(load(), 0);
}

TEST(KoreanLibraryLoad, RootsAreNormalised) {
  unsigned int size = 0;
  EXPECT_EQ(QX_GetDBSize_KOR(&size, kYujin), -1) << "nothing loaded";
  EXPECT_NE(QX_LOADTTS_EXT_KOR(0, 25, "C:\\tts\\db", 0, -1, 0, 0, -1), 0);
  char root[64] = {};
  ASSERT_EQ(QX_GetTTSInfo_KOR(3, 0, root, sizeof root), 0);
  EXPECT_STREQ(root, "C:/tts/db/");
  // A root of 511 bytes leaves no room for its data folders: nothing loads.
  const std::string long_root(511, 'r');
  EXPECT_NE(QX_LOADTTS_EXT_KOR(0, kYujin, long_root.c_str(), 0, -1, 0, 0, -1), 0);
  EXPECT_EQ(QX_GetDBSize_KOR(&size, kYujin), -1);
}

}  // namespace
}  // namespace qx::test::kor
