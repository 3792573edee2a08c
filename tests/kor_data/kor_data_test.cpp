// The Korean front end on the real Korean data of build/data (built by
// scripts/build_data.sh): parts of speech of common words, the standard
// pronunciation compared with npm es-hangul's on a word list, and a sentence
// spoken with the fixture voice over the real common data.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kor/kor_fixture.h"
#include "kor/kor_voice_fixture.h"
#include "kor/tpp_fixture.h"

namespace qx::test::kor {
namespace {

const std::string kDictFolder = std::string(QX_DATA_ROOT) + "data-common/dict-kor";

bool DataBuilt() { return std::filesystem::exists(kDictFolder + "/ttsdict_enc"); }

// The tagger opened on the real dictionary for the suite.
class RealDataSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!DataBuilt()) return;
    SettleByteOrder();
    language_ = new ScopedLanguage(KoreanTestLanguage());
    opened_ = Kor_Tagger_Init(kDictFolder.c_str()) == 1;
  }
  static void TearDownTestSuite() {
    if (opened_) Kor_Tagger_Close();
    opened_ = false;
    delete language_;
    language_ = nullptr;
  }
  void SetUp() override {
    if (!DataBuilt()) GTEST_SKIP() << kDictFolder << " is not built (scripts/setup.sh builds it)";
    ASSERT_TRUE(opened_) << "the tagger dictionary in " << kDictFolder << " does not open";
  }

  std::string TagSentence(std::string_view utf8) {
    const std::string johab = Johab(utf8);
    const std::string classes = ClassesOf(johab);
    if (MAT_TAG(johab.c_str(), classes.c_str(), records_.tagger.get()) != 1) return "failed";
    if (GetTextAnalysis(records_.tagger.get(), records_.result.get()) != 1) return "failed";
    return ReadOut(*records_.result);
  }

  // The pronounced eojeols of a sentence joined by blanks.
  std::string Pronounce(std::string_view utf8) {
    const std::string analysis = TagSentence(utf8);
    if (analysis == "failed") return "(not tagged)";
    if (GetPhonemeString(records_.result.get(), records_.tagger.get()) != 1) return "(not transcribed)";
    std::string out;
    for (int32_t e = 0; e < records_.result->count; ++e) {
      if (e > 0) out += ' ';
      out += FromJohab(records_.result->pronunciation[e].johab);
    }
    return out;
  }

  TaggerRecords records_;
  static inline ScopedLanguage* language_ = nullptr;
  static inline bool opened_ = false;
};

using KoreanTaggerOnRealData = RealDataSuite;

TEST_F(KoreanTaggerOnRealData, CommonWordsTakeTheirPartsOfSpeech) {
  struct Case {
    const char* sentence;
    std::vector<const char*> morphemes;  // "morpheme/tag" items of the read-out
  };
  const Case cases[] = {
      // Nouns of the packaged stems with particles; an action noun.
      {"학교에 간다.", {"학교/nc", "에/pa", "가/vb"}},
      {"정부가 발표를 했다.", {"정부/nc", "가/ps", "발표/na", "를/po"}},
      {"사람들은 책을 읽었다.", {"사람/nc", "들/xn", "은/pt", "책/nc", "을/po", "읽/vb"}},
      // Verbs and adjectives of the packaged stems with our endings.
      {"날씨가 따뜻하고 맑다.", {"날씨/nc", "따뜻하/vj", "고/ec", "맑/vj", "다/ef"}},
      {"동생이 밥을 먹었습니다.", {"동생/nc", "이/ps", "밥/nc", "먹/vb", "습니다/ef"}},
      // Irregular stems: ㅂ (춥-, 새롭-), ㄹ dropped (만들-), 르 (부르-).
      {"날씨가 추워서 옷을 입었다.", {"춥/vj", "어서/ec", "옷/nc", "입/vb"}},
      {"정부는 새로운 정책을 발표했다.", {"새롭/vj", "ㄴ/ed", "정책/nc", "발표하/vb"}},
      {"우리가 만든 음식이 맛있었다.", {"만들/vb", "ㄴ/ed", "음식/nc", "맛있/vj"}},
      {"그녀는 노래를 잘 부른다.", {"그녀/np", "잘/ad", "부르/vb"}},
      // An auxiliary predicate after its connective ending; a question.
      {"그는 빨리 달리지 않았다.", {"달리/vb", "지/ex", "않/vx"}},
      {"이것은 무엇입니까?", {"이것/nm", "무엇/ni", "이/pp", "ㅂ니까/ef"}},
      // Adverbs, determiners and the copula.
      {"아주 빨리 달렸다.", {"아주/ad", "빨리/ad"}},
      {"그 사람은 학생이다.", {"그/dm", "사람/nc", "학생/nc", "이/pp", "다/ef"}},
      // Pronouns and bound nouns.
      {"우리는 할 수 있다.", {"우리/np", "는/pt", "수/nd", "있/vj"}},
      // Numbers and counters.
      {"책 세 권을 샀다.", {"책/nc", "세/du", "권/nu"}},
      {"아이들은 2014년에 태어났다.", {"아이/nc", "들/xn", "은/pt", "2014/nb", "년/nu"}},
  };
  for (const Case& c : cases) {
    const std::string analysis = TagSentence(c.sentence);
    for (const char* morpheme : c.morphemes) {
      const std::string item = morpheme;
      // Items are whole: bounded by the start, '+', ' ' or the end.
      bool found = false;
      for (size_t at = analysis.find(item); at != std::string::npos; at = analysis.find(item, at + 1)) {
        const bool start_ok = at == 0 || analysis[at - 1] == '+' || analysis[at - 1] == ' ';
        const size_t end = at + item.size();
        const bool end_ok = end == analysis.size() || analysis[end] == '+' || analysis[end] == ' ';
        if (start_ok && end_ok) found = true;
      }
      EXPECT_TRUE(found) << c.sentence << ": " << item << " not in " << analysis;
    }
  }
}

TEST(KoreanPreprocessingDictionaryOnRealData, ReadingsOfEnglishWordsClustersAndHanjaWords) {
  if (!DataBuilt()) GTEST_SKIP() << kDictFolder << " is not built (scripts/setup.sh builds it)";
  SettleByteOrder();
  ScopedLanguage korean(KoreanTppTestLanguage());
  ASSERT_EQ(Load_PrepDict(kDictFolder.c_str()), 1);
  using Search = int32_t (*)(const char*, char*, BCache*);
  struct Case {
    Search search;
    std::string word;  // CP949
    const char* reading;  // "-" when the word has no field of the kind
  };
  const Case cases[] = {
      // Our hand-written items.
      {Search_EngDict, "computer", "컴퓨터"},
      {Search_EngConsDict, "KBS", "케이비에스"},
      {Search_EngDict, "kbs", "-"},
      // libhangul's Hanja words whose reading is not their characters' own
      // (the initial-sound rule), and one the characters read alike.
      {Search_HanjaDict, Cp949("女子"), "여자"},
      {Search_HanjaDict, Cp949("來日"), "내일"},
      {Search_HanjaDict, Cp949("良心"), "양심"},
      {Search_HanjaDict, Cp949("學校"), "-"},
  };
  for (const Case& c : cases) {
    char out[kTppFieldSize + 1] = "";
    const std::string found = c.search(c.word.c_str(), out, nullptr) == 1 ? Convert(out, "UTF-8", "CP949") : "-";
    EXPECT_EQ(found, c.reading) << Convert(c.word, "UTF-8", "CP949");
  }
  EXPECT_EQ(Search_EngSpellDict("KBS", nullptr, nullptr), 1);
  EXPECT_EQ(Search_EngSpellDict("Seoul", nullptr, nullptr), 0);
  EXPECT_EQ(Search_EngSpellAmbigDict("IT", nullptr, nullptr), 1);
  Unload_PrepDict();
}

// Words of tools/data/kor/pronunciation_words.txt pronounced by es-hangul
// (tools/data/kor/standard_pronunciation.js); empty when node or the package
// is missing.
std::vector<std::pair<std::string, std::string>> EsHangulPronunciations(const std::string& words) {
  const std::string modules = std::string(QX_SOURCE_DIR) + "/build/npm/node_modules";
  if (!std::filesystem::exists(modules + "/es-hangul/package.json")) return {};
  const std::string command = "NODE_PATH='" + modules + "' node '" + QX_SOURCE_DIR +
                              "/tools/data/kor/standard_pronunciation.js' '" + words + "' 2>/dev/null";
  std::vector<std::pair<std::string, std::string>> out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string text;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
  if (pclose(pipe) != 0) return {};
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) out.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  return out;
}

// Words where es-hangul's reading is not the standard one, or where the
// standard allows both readings: the word, our (standard) pronunciation and
// the reason. es-hangul runs with its tensing on (without it 국밥 stays 국밥),
// which also tenses every plain consonant after ㄴ and ㅁ.
struct KnownDifference {
  const char* word;
  const char* standard;
  const char* reason;
};
constexpr KnownDifference kKnownDifferences[] = {
    {"맑고", "말꼬", "ㄺ before ㄱ of an ending is read ㄹ; es-hangul reads ㄱ"},
    {"밟다", "밥따", "the stem 밟- reads ㄼ as ㅂ before a consonant; es-hangul reads ㄹ"},
    {"흙이", "흘기", "both letters of ㄺ are read before a vowel particle; es-hangul drops ㄹ"},
    {"희망", "히망", "ㅢ after a consonant is read ㅣ; es-hangul keeps ㅢ"},
    {"무늬", "무니", "ㅢ after a consonant is read ㅣ; es-hangul keeps ㅢ"},
    {"주의", "주이", "ㅢ past the first syllable may be read ㅣ; both are standard"},
    {"예의", "예이", "ㅢ past the first syllable may be read ㅣ; both are standard"},
    {"회의", "회이", "ㅢ past the first syllable may be read ㅣ; both are standard"},
    {"강의", "강이", "ㅢ past the first syllable may be read ㅣ; both are standard"},
    {"주의사항", "주이사항", "ㅢ past the first syllable may be read ㅣ; both are standard"},
    {"띄다", "띠다", "ㅢ after a consonant is read ㅣ; es-hangul keeps ㅢ"},
    {"친구", "친구", "no tensing after ㄴ inside a noun; es-hangul tenses after every ㄴ"},
    {"남자", "남자", "no tensing after ㅁ inside a noun; es-hangul tenses after every ㅁ"},
    {"감사합니다", "감사함니다", "no tensing after ㅁ inside a noun; es-hangul tenses after every ㅁ"},
};

using KoreanPronunciationCheck = RealDataSuite;

TEST_F(KoreanPronunciationCheck, TranscriptionAgreesWithEsHangul) {
  const std::string words = std::string(QX_SOURCE_DIR) + "/tools/data/kor/pronunciation_words.txt";
  const auto reference = EsHangulPronunciations(words);
  if (reference.empty()) GTEST_SKIP() << "node or npm es-hangul is missing (scripts/setup.sh installs it)";
  std::map<std::string, const KnownDifference*> known;
  for (const KnownDifference& difference : kKnownDifferences) known[difference.word] = &difference;
  int compared = 0;
  int agreed = 0;
  std::string differences;
  for (const auto& [word, theirs] : reference) {
    const std::string ours = Pronounce(word);
    const auto exception = known.find(word);
    if (exception != known.end()) {
      // Ours must be the standard form es-hangul misses.
      EXPECT_EQ(ours, exception->second->standard) << word << ": " << exception->second->reason;
      EXPECT_NE(theirs, exception->second->standard) << word << " is no longer read differently by es-hangul";
      continue;
    }
    ++compared;
    if (ours == theirs) {
      ++agreed;
    } else {
      differences += "  " + word + ": ours " + ours + ", es-hangul " + theirs + "\n";
    }
  }
  ASSERT_GT(compared, 0);
  const double agreement = 100.0 * agreed / compared;
  std::printf(
      "Korean pronunciation: %d of %d words agree with es-hangul (%.1f%%); %zu known differences left out "
      "(%d of %zu words with them)\n%s",
      agreed, compared, agreement, std::size(kKnownDifferences), agreed, reference.size(), differences.c_str());
  EXPECT_GE(agreement, 85.0) << differences;
}

TEST(KoreanSpeechOnRealData, FixtureVoiceSpeaksOverTheRealCommonDataWithTheHandMadeProsodyTrees) {
  if (!DataBuilt()) GTEST_SKIP() << kDictFolder << " is not built (scripts/setup.sh builds it)";
  TempDir dir;
  const std::string root = dir.path() + "/";
  WriteKoreanData(root, "yujin", 900);
  // The real common data in place of the fixture's.
  const std::string target = root + "data-common/dict-kor";
  for (const auto& file : std::filesystem::directory_iterator(kDictFolder)) {
    std::filesystem::copy_file(file.path(), target + "/" + file.path().filename().string(),
                               std::filesystem::copy_options::overwrite_existing);
  }
  // The hand-made prosody trees in place of the fixture voice's.
  const std::string trees = root + "data-yujin/M16/ttsdata/tree3";
  ASSERT_TRUE(std::filesystem::is_directory(trees));
  std::filesystem::copy(std::string(QX_DATA_ROOT) + "kor-prosody", trees,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(QX_LOADTTS_EXT_KOR(0, kYujin, root.c_str(), 0, -1, 0, 0, -1), 0);
  const std::string path = dir.File("speech.wav");
  const std::string text = Cp949("오늘은 날씨가 맑고 따뜻합니다. 大韓民國의 KBS 뉴스를 들었어요?");
  EXPECT_EQ(QX_TextToFile_KOR(4, text.c_str(), path.c_str(), kYujin, -1, -1, -1, -1, 0, 0), 1);
  QX_UNLOADTTS_EXT_KOR(kYujin);
  const std::string wave = TempDir::Read(path);
  EXPECT_EQ(wave.substr(0, 4), "RIFF");
  // About 100 ms a syllable from the hand-made duration trees: the 30
  // syllables take more than 1.5 s of 16-bit samples at 16 kHz.
  EXPECT_GT(wave.size(), 44u + 48000u);
}

}  // namespace
}  // namespace qx::test::kor
