// The Korean front end on the real Korean data of build/data (built by
// scripts/build_data.sh): parts of speech of common words, the standard
// pronunciation compared with npm es-hangul's on a word list, and a sentence
// spoken with the fixture voice over the real common data.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kor/kor_fixture.h"
#include "lib/kor_phones.h"
#include "kor/kor_voice_fixture.h"
#include "kor/tpp_fixture.h"
#include "support/voice_seal.h"

namespace qx::test::kor::kor_data_test {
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
      // The copula's question in -ㄴ가(요), not the noun 인가.
      {"이것은 무엇인가요?", {"무엇/ni", "이/pp", "ㄴ가요/ef"}},
      // The endings -ㄹ걸 and -ㄹ수록 after a stem, not ㄹ and a noun.
      {"미리 말할걸.", {"말하/vb", "ㄹ걸/ef"}},
      {"먹을수록 배고프다.", {"먹/vb", "ㄹ수록/ec"}},
      // Adverbs, determiners and the copula.
      {"아주 빨리 달렸다.", {"아주/ad", "빨리/ad"}},
      {"그 사람은 학생이다.", {"그/dm", "사람/nc", "학생/nc", "이/pp", "다/ef"}},
      {"여러 사람이 어느 날 무슨 일이 있었는지 물었다.", {"여러/dn", "사람/nc", "어느/di", "날/nc", "무슨/di", "일/nc"}},
      // An irregular stem as written before a vowel is not that stem.
      {"정답을 맞혔다.", {"정답/nc", "을/po"}},
      // A word the dictionary lacks before 를 is a noun, not an unknown 르 verb.
      {"외부 어셈블러를 지원한다.", {"를/po", "지원하/vb"}},
      // Pronouns and bound nouns.
      {"우리는 할 수 있다.", {"우리/np", "는/pt", "수/nd", "있/vj"}},
      // Numbers and counters.
      {"책 세 권을 샀다.", {"책/nc", "세/du", "권/nu"}},
      // A counter and its particle after a numeral, not the noun 시가.
      {"두 시가 지났다.", {"두/du", "시/nu", "가/ps"}},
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
      // Our hand-written items: English words, and consonant clusters with
      // their flags for the start, the inside and the end of a word.
      {Search_EngDict, "computer", "컴퓨터"},
      {Search_EngDict, "Python", "파이썬"},
      {Search_EngDict, "chrome", "크롬"},
      {Search_EngConsDict, "STR", "110"},
      {Search_EngConsDict, "ck", "011"},
      {Search_EngConsDict, "kbs", "-"},
      {Search_EngDict, "kbs", "-"},
      // libhangul's Hanja words whose reading is not their characters' own
      // with the initial-sound rule on the first; those the characters read
      // alike (女子 여자, 來日 내일, 理由 이유) are left to them, and so are
      // readings without the rule (理由 니유).
      {Search_HanjaDict, Cp949("六月"), "유월"},
      {Search_HanjaDict, Cp949("女子"), "-"},
      {Search_HanjaDict, Cp949("來日"), "-"},
      {Search_HanjaDict, Cp949("理由"), "-"},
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

// Output lines of a command, or nothing when it fails.
std::vector<std::string> CommandLines(const std::string& command) {
  std::vector<std::string> out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string text;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
  if (pclose(pipe) != 0) return {};
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) out.push_back(line);
  return out;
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
  for (const std::string& line : CommandLines(command)) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) out.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  return out;
}

// Words of the list where es-hangul's reading is not the standard one, or
// where the standard allows both readings, with the reason. es-hangul runs
// with its tensing on (without it 국밥 stays 국밥), which also tenses every
// plain consonant after ㄴ and ㅁ.
struct KnownDifference {
  const char* word;
  const char* reason;
};
constexpr KnownDifference kKnownDifferences[] = {
    {"맑고", "ㄺ before ㄱ of an ending is read ㄹ; es-hangul reads ㄱ"},
    {"밟다", "the stem 밟- reads ㄼ as ㅂ before a consonant; es-hangul reads ㄹ"},
    {"흙이", "both letters of ㄺ are read before a vowel particle; es-hangul drops ㄹ"},
    {"희망", "ㅢ after a consonant is read ㅣ; es-hangul keeps ㅢ"},
    {"무늬", "ㅢ after a consonant is read ㅣ; es-hangul keeps ㅢ"},
    {"주의", "ㅢ past the first syllable may be read ㅣ; both are standard"},
    {"예의", "ㅢ past the first syllable may be read ㅣ; both are standard"},
    {"회의", "ㅢ past the first syllable may be read ㅣ; both are standard"},
    {"강의", "ㅢ past the first syllable may be read ㅣ; both are standard"},
    {"주의사항", "ㅢ past the first syllable may be read ㅣ; both are standard"},
    {"띄다", "ㅢ after a consonant is read ㅣ; es-hangul keeps ㅢ"},
    {"친구", "no tensing after ㄴ inside a noun; es-hangul tenses after every ㄴ"},
    {"남자", "no tensing after ㅁ inside a noun; es-hangul tenses after every ㅁ"},
    {"감사합니다", "no tensing after ㅁ inside a noun; es-hangul tenses after every ㅁ"},
    {"발달", "ㄷ after ㄹ in a Sino-Korean word is tensed; es-hangul leaves it plain"},
    {"절도", "ㄷ after ㄹ in a Sino-Korean word is tensed; es-hangul leaves it plain"},
    {"갈등", "ㄷ after ㄹ in a Sino-Korean word is tensed; es-hangul leaves it plain"},
    {"물질", "ㅈ after ㄹ in a Sino-Korean word is tensed; es-hangul leaves it plain"},
    {"꽃잎", "ㄴ is inserted before 잎 in a compound; es-hangul links ㅊ"},
    {"눈빛", "빛 after a noun in a native compound is tensed; es-hangul leaves it plain"},
    {"솜이불", "ㄴ is inserted before 이 in a compound of two words; es-hangul links ㅁ"},
    {"결단력", "ㄹ of a suffix after a word in ㄴ is read ㄴ and 단 is tensed; es-hangul reads ㄹㄹ"},
    {"음운론", "ㄹ of a suffix after a word in ㄴ is read ㄴ; es-hangul reads ㄹㄹ"},
    {"입원료", "ㄹ of a suffix after a word in ㄴ is read ㄴ; es-hangul reads ㄹㄹ"},
    {"생산량", "ㄹ of a suffix after a word in ㄴ is read ㄴ; es-hangul reads ㄹㄹ"},
    {"상견례", "ㄹ of a suffix after a word in ㄴ is read ㄴ; es-hangul reads ㄹㄹ"},
    {"식용유", "ㄴ is inserted before 유 in a compound and ㄱ links into 용; es-hangul reads 식굥유"},
};

// The word list's words with the reading each must have ("?" as the third
// field: a reading we do not give yet).
struct PinnedWord {
  std::string word;
  std::string reading;
  bool open = false;
};
std::vector<PinnedWord> PinnedWords() {
  std::vector<PinnedWord> out;
  std::ifstream in(std::string(QX_SOURCE_DIR) + "/tools/data/kor/pronunciation_words.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const size_t second = line.find('\t', tab + 1);
    const size_t reading_length = second == std::string::npos ? std::string::npos : second - tab - 1;
    out.push_back({line.substr(0, tab), line.substr(tab + 1, reading_length),
                   second != std::string::npos && line.substr(second + 1) == "?"});
  }
  return out;
}

using KoreanPronunciationCheck = RealDataSuite;

TEST_F(KoreanTaggerOnRealData, WordsReadAsTheirStandardPronunciation) {
  const std::vector<PinnedWord> words = PinnedWords();
  ASSERT_GT(words.size(), 250u);
  std::string open;
  int open_count = 0;
  for (const PinnedWord& pinned : words) {
    const std::string ours = Pronounce(pinned.word);
    if (pinned.open) {
      ++open_count;
      open += "  " + pinned.word + ": ours " + ours + ", standard " + pinned.reading + "\n";
      continue;
    }
    EXPECT_TRUE(ours == pinned.reading) << pinned.word << " reads " << ours << ", not " << pinned.reading;
  }
  std::printf("Korean word list: %zu words read as pinned; %d not read right yet:\n%s", words.size() - open_count,
              open_count, open.c_str());
}

TEST_F(KoreanPronunciationCheck, ListedWordsAgreeWithEsHangulButForTheKnownDifferences) {
  const std::string words = std::string(QX_SOURCE_DIR) + "/tools/data/kor/pronunciation_words.txt";
  const auto reference = EsHangulPronunciations(words);
  if (reference.empty()) GTEST_SKIP() << "node or npm es-hangul is missing (scripts/setup.sh installs it)";
  std::map<std::string, std::string> pinned;
  for (const PinnedWord& word : PinnedWords()) {
    if (!word.open) pinned[word.word] = word.reading;
  }
  std::map<std::string, const KnownDifference*> known;
  for (const KnownDifference& difference : kKnownDifferences) known[difference.word] = &difference;
  for (const auto& [word, theirs] : reference) {
    if (pinned.count(word) == 0) continue;
    if (known.count(word) != 0) {
      EXPECT_NE(theirs, pinned[word]) << word << " is no longer read differently by es-hangul";
    } else {
      EXPECT_EQ(theirs, pinned[word]) << word << ": es-hangul reads otherwise and no reason is given";
    }
  }
}

// The whole Korean front end (preprocessing, tagging, transcription and the
// rules across words) on the real common data, with the fixture voice: the
// transcription log of a sentence, its words separated by blanks.
class KoreanSentencesOnRealData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!DataBuilt()) return;
    dir_ = new TempDir;
    const std::string root = dir_->path() + "/";
    WriteKoreanData(root, "yujin", 900);
    for (const auto& file : std::filesystem::directory_iterator(kDictFolder)) {
      std::filesystem::copy_file(file.path(), root + "data-common/dict-kor/" + file.path().filename().string(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    // The default user dictionary the data build makes, loaded into slot 0.
    const std::string user_dict = std::string(QX_DATA_ROOT) + "data-common/userdict/userdict_kor.csv";
    if (std::filesystem::exists(user_dict)) {
      std::filesystem::create_directories(root + "data-common/userdict");
      std::filesystem::copy_file(user_dict, root + "data-common/userdict/userdict_kor.csv",
                                 std::filesystem::copy_options::overwrite_existing);
    }
    loaded_ = QX_LOADTTS_EXT_KOR(0, kYujin, root.c_str(), 0, -1, 0, 0, -1) == 0;
  }
  static void TearDownTestSuite() {
    if (loaded_) QX_UNLOADTTS_EXT_KOR(kYujin);
    loaded_ = false;
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    if (!DataBuilt()) GTEST_SKIP() << kDictFolder << " is not built (scripts/setup.sh builds it)";
    ASSERT_TRUE(loaded_);
  }

  // The transcription of a one-sentence text: joined words, compound marks
  // and the closing mark left out.
  static std::string Spoken(std::string_view utf8) {
    const std::string path = dir_->File("transcription.txt");
    std::remove(path.c_str());
    const std::string text = Cp949(utf8);
    if (QX_TextToPreprocessInfoFile_KOR(text.c_str(), path.c_str(), 5, kYujin, -1, -1, -1, -1, 0, 0) != 1) {
      return "(failed)";
    }
    std::string out;
    for (const char c : Convert(TempDir::Read(path), "UTF-8", "CP949")) {
      if (c == '-' || c == '\n') continue;
      out += c == '=' ? ' ' : c;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '.' || out.back() == '?' || out.back() == '%')) {
      out.pop_back();
    }
    return out;
  }

  static inline TempDir* dir_ = nullptr;
  static inline bool loaded_ = false;
};

TEST_F(KoreanSentencesOnRealData, SentencesReadAsTheStandardPronunciationHasThem) {
  struct Case {
    const char* text;
    const char* spoken;  // the standard reading, words as the break model joins them
    bool open = false;   // not read right yet: counted, not checked
  };
  const Case cases[] = {
      {"오늘은 날씨가 좋다.", "오느른 날씨가 조타"},
      {"학교에 간다.", "학꾜에 간다"},
      {"동생이 책을 읽었다.", "동생이 채글 일걷따"},
      {"국물이 맛있다.", "궁무리 마싣따"},
      {"물 한 잔 주세요.", "물 한 잔 주세요"},
      {"정답은 5이다.", "정다븐 오이다"},
      {"2은 짝수다.", "이는 짝쑤다"},
      {"$20을 냈다.", "이십딸러를 낻따"},
      {"3개를 샀다.", "세개를 삳따"},
      {"1일은 휴일이다.", "이리른 휴이리다"},
      {"8일에 만나자.", "파리레 만나자"},
      {"10일에 떠난다.", "시비레 떠난다"},
      {"15분 남았다.", "시 보분 나맏따"},
      {"101호에 산다.", "배 길호에 산다"},
      {"30분에 끝난다.", "삼십뿌네 끈난다"},
      {"2014년에 태어났다.", "이천 십 싸녀네 태어낟따"},
      {"좋은 영화를 봤다.", "조은 영화를 봗따"},
      {"큰 역할을 했다.", "큰 여카를 핻따"},
      {"많은 요리를 했다.", "마는 요리를 핻따"},
      {"먹을 거야.", "머글 꺼야"},
      {"할 수 있다.", "할 쑤 읻따"},
      {"발전이 빠르다.", "발쩌니 빠르다"},
      {"결정을 내렸다.", "결쩡을 내렫따"},
      {"여섯 시에 와.", "여섣 씨에 와"},
      {"理由가 뭐야?", "이유가 뭐야"},
      {"年金을 받는다.", "연그믈 반는다"},
      {"Python을 배운다.", "파이써늘 배운다"},
      {"Slack으로 보내.", "슬래그로 보내"},
      {"Excel 파일을 열어.", "엑쎌 파이를 여러"},
      {"Chrome을 열어.", "크로믈 여러"},
      // Compounds cut by the dictionary.
      {"서울역에서 만나요.", "서울려게서 만나요"},
      {"꽃잎이 떨어졌다.", "꼰니피 떠러젇따"},
      {"내복약을 먹었다.", "내봉냐글 머걷따"},
      {"대학입시가 어렵다.", "대항닙씨가 어렵따"},
      // More ordinary and hard cases.
      {"할 일이 많다.", "할 리리 만타"},
      {"100만 원이 들었다.", "뱅만 워니 드럳따"},
      {"3월 1일은 공휴일이다.", "사뭘 이리른 공휴이리다"},
      {"오후 3시 30분에 만나.", "오후 세시 삼십뿌네 만나"},
      {"7시 10분", "일곱씨 십뿐"},
      {"10월 16일에 왔다.", "시월 심 뉴기레 왇따"},
      {"3.14이다.", "삼쩌 밀 사이다"},
      {"5,000원이에요.", "오처눠니에요"},
      {"그는 1등을 했다.", "그는 일뜽을 핻따"},
      {"책 가방을 샀다.", "책 까방을 삳따"},
      {"밥 먹고 가.", "밤 먹꼬 가"},
      {"신라 시대의 유물이다.", "실라 시대에 유무리다"},
      {"국민 연금을 냈다.", "궁민 연그믈 낻따"},
      // The entries of the default user dictionary.
      {"TTS를 켰다.", "티티에스를 켣따"},
      {"Wi-Fi를 켰다.", "와이파이를 켣따"},
      // A range before a closing bracket, its counter tagged a common noun.
      {"약 15-30초)가 걸린다.", "약 씨 보에서 삼십초가 걸린다"},
      // 일 after a noun is work, with ㄴ inserted; 달 after 다음 the month; 장만
      // after digits the counter and 만; the verb in 고 after an adverb.
      {"농장 일을 돕는다.", "농장 니를 돔는다"},
      {"다음 달 보고서를 준비했다.", "다음 달 보고서를 준비핻따"},
      {"사진 3장만 뽑아 줘.", "사진 세장만 뽀바 줘"},
      {"꾹 참고 기다렸다.", "꾹 참꼬 기다렫따"},
      // English words: capitals of a word, the plural -s, an i before a word.
      {"UNIX 시스템을 쓴다.", "유닉쓰 시스테믈 쓴다"},
      {"Tools 메뉴를 연다.", "툴스 메뉴를 연다"},
      {"ipython을 쓴다.", "아이 파이써늘 쓴다"},
      // A run that may end a word stays with it; the r of power and store.
      {"ImageMagick을 쓴다.", "이미지 매지글 쓴다"},
      {"PowerShell 스크립트.", "파워 셸 스크립트"},
      // & between capitals is 앤, between words 앤드.
      {"M&A 시장이 커졌다.", "엠 앤 에이 시장이 커젇따"},
      {"톰 & 제리를 봤다.", "톰 앤드 제리를 봗따"},
      // 입고 after a bare noun is the verb, with ㄴ inserted before it.
      {"옷 입고 가자.", "온 닙꼬 가자"},
  };
  int right = 0;
  std::string open;
  for (const Case& c : cases) {
    const std::string spoken = Spoken(c.text);
    if (spoken == c.spoken) ++right;
    if (c.open) {
      open += std::string("  ") + c.text + " reads " + spoken + ", standard " + c.spoken + "\n";
      continue;
    }
    EXPECT_TRUE(spoken == c.spoken) << c.text << " reads " << spoken << ", not " << c.spoken;
  }
  std::printf("Korean sentences: %d of %zu read as the standard has them; not yet:\n%s", right, std::size(cases),
              open.c_str());
}

// A judged table of tests/kor_data: rows "SET<TAB>...<TAB>TEXT<TAB>READING
// [<TAB>REASON]", the text and reading at the given fields; REASON names a row
// not read right yet.
struct JudgedRow {
  char set;
  std::string text;
  std::string reading;
  std::string miss;
};
std::vector<JudgedRow> JudgedRows(const std::string& file, size_t text_field) {
  std::vector<JudgedRow> out;
  std::ifstream in(std::string(QX_SOURCE_DIR) + "/tests/kor_data/" + file);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    for (size_t at = 0;;) {
      const size_t tab = line.find('\t', at);
      fields.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    if (fields.size() < text_field + 2 || fields[0].size() != 1) continue;
    out.push_back({fields[0][0], fields[text_field], fields[text_field + 1],
                   fields.size() > text_field + 2 ? fields[text_field + 2] : ""});
  }
  return out;
}

// Reads every row of a table through the library: a row read otherwise than
// pinned fails, and so does a known miss that now reads right (its reason is
// then struck from the table). Prints, per set, how many read right.
void CheckJudgedTable(const char* what, const std::vector<JudgedRow>& rows,
                      const std::function<std::string(const std::string&)>& speak) {
  struct Count {
    int rows = 0;
    int right = 0;
  };
  std::map<char, Count> counts;
  std::map<std::string, int> reasons;
  for (const JudgedRow& row : rows) {
    const std::string spoken = speak(row.text);
    const bool right = tools::KoreanPhonesOf(spoken) == tools::KoreanPhonesOf(row.reading);
    Count& count = counts[row.set];
    ++count.rows;
    if (right) ++count.right;
    if (row.miss.empty()) {
      EXPECT_TRUE(right) << row.text << " reads " << spoken << ", not " << row.reading;
    } else {
      ++reasons[row.miss];
      EXPECT_FALSE(right) << row.text << " now reads right (" << spoken << "): strike its reason, " << row.miss;
    }
  }
  const std::map<char, const char*> names = {{'h', "held out"}, {'d', "fixed from"},
                                              {'x', "hard set"}, {'f', "fresh set"},
                                              {'g', "second fresh set"}, {'j', "third fresh set"},
                                              {'k', "fourth fresh set"}};
  for (const auto& [set, count] : counts) {
    const auto name = names.find(set);
    std::printf("Korean %s, %s: %d of %d read right (%.1f%%)\n", what, name != names.end() ? name->second : "?",
                count.right, count.rows, 100.0 * count.right / count.rows);
  }
  std::printf("Korean %s not read right yet, by reason:\n", what);
  for (const auto& [reason, n] : reasons) std::printf("  %d %s\n", n, reason.c_str());
}

TEST_F(KoreanSentencesOnRealData, JudgedSentencesReadAsANativeReaderSaysThem) {
  const std::vector<JudgedRow> rows = JudgedRows("sentences.tsv", 2);
  ASSERT_GE(rows.size(), 1600u);
  CheckJudgedTable("sentences", rows, [](const std::string& text) { return Spoken(text); });
}

TEST_F(KoreanSentencesOnRealData, JudgedDictionaryWordsReadAsANativeReaderSaysThem) {
  const std::vector<JudgedRow> rows = JudgedRows("words.tsv", 1);
  ASSERT_GE(rows.size(), 1300u);
  CheckJudgedTable("dictionary words", rows, [](const std::string& text) { return Spoken(text); });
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
  // The hand-made prosody trees in place of the fixture voice's, bound to
  // the voice as its builder binds its files.
  const std::string trees = root + "data-yujin/M16/ttsdata/tree3";
  ASSERT_TRUE(std::filesystem::is_directory(trees));
  const uint64_t seal = VoiceSealOfFolder(root + "data-yujin/M16/");
  ASSERT_NE(seal, 0u);
  const std::string prosody = std::string(QX_DATA_ROOT) + "kor-prosody";
  for (const auto& file : std::filesystem::recursive_directory_iterator(prosody)) {
    if (!file.is_regular_file()) continue;
    const std::string copy = trees + "/" + std::filesystem::relative(file.path(), prosody).string();
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << BoundToSeal(copy, TempDir::Read(file.path().string()), seal);
  }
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
}  // namespace qx::test::kor::kor_data_test
