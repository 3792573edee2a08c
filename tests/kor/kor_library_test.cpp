// The Korean library end to end: Korean text to a WAVE file and to the
// analysis logs on a synthetic Korean voice, the load's error codes by the
// missing files, the default voice, the dictionary limits and the data root.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kor/kor_voice_fixture.h"
#include "support/mark_drain.h"

namespace qx::test::kor::kor_library_test {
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

// The spans of the words a buffer call times, as its timing ring gives them.
std::set<std::pair<int32_t, int32_t>> WordSpans(const std::string& text) {
  std::set<std::pair<int32_t, int32_t>> spans;
  std::vector<uint8_t> buffer(60000);
  for (int flag = 0, result = 0, calls = 0; result == 0 && calls < 100; flag = 1, ++calls) {
    int length = 0;
    SyncInfo* sync = nullptr;
    MarkArray* marks = nullptr;
    result = QX_TextToBufferEX_KOR(0, text.c_str(), buffer.data(), &length, flag, 3, kYujin, &sync, &marks, -1, -1,
                                   -1, -1, 0, 0);
    EXPECT_GE(result, 0);
    if (sync == nullptr) continue;
    for (int32_t w = std::max(sync->start.word, 0); w <= sync->end.word && w < sync->word_count; ++w) {
      if (sync->words[w].phone_count > 0) spans.insert({sync->words[w].text_start, sync->words[w].text_end});
    }
  }
  return spans;
}

// With the highlight type 1 a word's span counts characters of the client's
// text (a byte of 0x80 or more with a byte after it begins a two-byte one):
// those of its span in bytes, whether the filter leaves the text as it is
// (the character map then reads the call's text) or changes it (a symbol it
// replaces).
TEST_F(KoreanLibraryTest, WordSpansCountCharactersWithHighlightTypeOne) {
  for (const char* utf8 : {"학교 사람이 만든 나라. 국물 좋고 같이 먹으면 좋아?", "①항 학교 사람이 만든 나라."}) {
    SCOPED_TRACE(utf8);
    const std::string text = Cp949(utf8);
    // The character of every byte, counted.
    std::vector<int32_t> character;
    for (size_t i = 0, c = 0; i < text.size(); ++c) {
      const bool pair = (static_cast<uint8_t>(text[i]) & 0x80) != 0 && i + 1 < text.size();
      character.push_back(static_cast<int32_t>(c));
      if (pair) character.push_back(static_cast<int32_t>(c));
      i += pair ? 2 : 1;
    }
    QX_SetTextTypeForHighlight_KOR(0);
    const auto bytes = WordSpans(text);
    QX_SetTextTypeForHighlight_KOR(1);
    const auto characters = WordSpans(text);
    QX_SetTextTypeForHighlight_KOR(0);
    ASSERT_GE(bytes.size(), 4u);
    std::set<std::pair<int32_t, int32_t>> expected;
    for (const auto& [start, end] : bytes) {
      ASSERT_TRUE(start >= 0 && end < static_cast<int32_t>(text.size()));
      expected.insert({character[static_cast<size_t>(start)], character[static_cast<size_t>(end)]});
    }
    EXPECT_EQ(characters, expected);
  }
}

// A mark before every kind of punctuation and between words, over several
// chunks: the extended call reports each once, in order, also where a
// word's span runs over the mark's tag to the punctuation after it.
TEST_F(KoreanLibraryTest, EveryMarkIsReportedOnce) {
  std::vector<std::string> names;
  const std::string text =
      MarkedText(Cp949("오늘은 |좋은 |날입니다|, 그리고 |학교|. 좋아|? 정말|! "
                       "하나|; 둘|: 셋| |\"넷|\" (다섯|) 여섯|. "),
                 3, &names);
  ExpectEveryMarkOnce(DrainMarks(&QX_TextToBufferEX_KOR, text, kYujin), names);
}

TEST_F(KoreanLibraryTest, NumbersDatesUnitsSymbolsAndUrlsSpeak) {
  const std::string path = dir_->File("entities.wav");
  // A paragraph of every kind the recognisers read: numbers and particles,
  // car, telephone and registration numbers, arithmetic, scores, addresses,
  // dates, times, units, currency, symbols, signs, marks and URLs.
  const std::string text = Cp949(
      "1,234,567명은 3개, 21명, 3층에 있다. 서울12가3456 차와 02-123-4567 번호, 800101-1234560. "
      "3+4=7이고 3:1로 승리했다. 역삼동 123-45번지, 아파트 101/1203. 2013.5.3에 12:05, 3:30:15. "
      "30%, 5km-10km, 25℃, $1.5K, USD 20, ＄100달러. ①항 ㈜ 정말!!! 서울~부산 1½ -5 +82-2-123-4567 "
      "^^123 ^^[^^홍길동^^]^^ 학교(school)는 “학교”는 가…나. www.abc.com/index.html, user12@mail.co.kr, "
      "192.168.0.1 빅3 007 1234567890123456789012345678901234567890");
  ASSERT_EQ(QX_TextToFile_KOR(4, text.c_str(), path.c_str(), kYujin, -1, -1, -1, -1, 0, 0), 1);
  EXPECT_GT(TempDir::Read(path).size(), 44u + 16000u);
}

TEST_F(KoreanLibraryTest, MixedTextAndUserDictionaries) {
  const std::string path = dir_->File("mixed.wav");
  // Several sentences, punctuation, Hanja (one read by the preprocessing
  // dictionary), Latin letters and line breaks.
  const std::string text = Cp949("大韓民國 만세! 학교(學校)에 가요.\n\nabc 나라, 漢江이 좋아?\r\n사람");
  ASSERT_EQ(QX_TextToFile_KOR(4, text.c_str(), path.c_str(), kYujin, -1, -1, -1, -1, 0, 0), 1);
  EXPECT_GT(TempDir::Read(path).size(), 44u + 16000u);
  // A dictionary in slot 7 read by the calls that name it.
  const std::string csv = Cp949("학교,핵교\n나라,[skip]\n");
  EXPECT_EQ(QX_LOAD_UserDict_EXT_KOR(7, nullptr, csv.c_str(), static_cast<int>(csv.size())), 1);
  EXPECT_EQ(QX_LOAD_UserDict_EXT_KOR(7, nullptr, csv.c_str(), static_cast<int>(csv.size())), -2) << "taken";
  const std::string spoken = Cp949("학교 나라");
  ASSERT_EQ(QX_TextToFile_KOR(4, spoken.c_str(), path.c_str(), kYujin, -1, -1, -1, -1, 7, 0), 1);
  EXPECT_GT(TempDir::Read(path).size(), 44u);
  // Slots out of range, and a dictionary of no valid entry.
  EXPECT_EQ(QX_LOAD_UserDict_EXT_KOR(-1, nullptr, csv.c_str(), static_cast<int>(csv.size())), -1);
  EXPECT_EQ(QX_LOAD_UserDict_EXT_KOR(1024, nullptr, csv.c_str(), static_cast<int>(csv.size())), -1);
  EXPECT_EQ(QX_UNLOAD_UserDict_EXT_KOR(-1), -2);
  const std::string bad = "abc,def\n";
  EXPECT_EQ(QX_LOAD_UserDict_EXT_KOR(8, nullptr, bad.c_str(), static_cast<int>(bad.size())), -3);
  // A call naming a slot outside the table is an argument error.
  EXPECT_EQ(QX_TextToFile_KOR(4, spoken.c_str(), path.c_str(), kYujin, -1, -1, -1, -1, -5, 0), -1);
  EXPECT_EQ(QX_UNLOAD_UserDict_EXT_KOR(7), 1);
  // The editors' target check.
  std::string target = Cp949("핵교_");
  EXPECT_EQ(QX_CheckUserDict_TargetNorm_KOR(target.data()), 1);
  EXPECT_EQ(target, Cp949("핵교 "));
  std::string latin = "abc";
  EXPECT_EQ(QX_CheckUserDict_TargetPhon_KOR(latin.data()), -4);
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
  // The Hanja reads as its Hangul syllable.
  EXPECT_EQ(log(1), "색 1 nc \n연필이 2 nc ps \n좋아? 3 vj ec sq \n학교 1 nc \n한 2 vb ed \n나라. 2 nc se \n");
  EXPECT_EQ(log(2), "색 연필이 좋아?\n학교 漢 나라.\n");
  // Joined words are written with '='; the question ends in '?', a sentence
  // without a final ending in '%'.
  EXPECT_EQ(log(5), "생=년피리 조아?\n학꾜 한 나라%\n");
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
      {"data-common/dict-kor/sinosyl_kor", 3},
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
}  // namespace qx::test::kor::kor_library_test
