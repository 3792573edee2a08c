// The Korean user dictionary: the target check with every code, the three
// file forms, the longest-match search, and its entries read in sentences
// ("[skip]", blanks and commas in targets, word boundaries, markup codes,
// targets too long for a sentence).
#include <gtest/gtest.h>

#include <string>

#include "core/runtime/ascii_db.h"
#include "kor/tpp_fixture.h"
#include "lang/kor/preprocess/recognisers.h"

namespace qx::test::kor::tpp_user_dict_test {
namespace {

using Dictionary = std::unique_ptr<KorTppUserDict, void (*)(KorTppUserDict*)>;

Dictionary FromText(const std::string& cp949) {
  return Dictionary(KorTPP_Load_UserDict(nullptr, cp949.c_str(), static_cast<int32_t>(cp949.size()), 0),
                    KorTPP_Unload_UserDict);
}

std::string Repeat(const std::string& piece, int n, const std::string& joint = "") {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i > 0 ? joint : "") + piece;
  return out;
}

TEST(KorUserDictCheck, EveryCode) {
  struct Case {
    const char* name;
    std::string target;  // CP949
    int code;
    std::string normal;  // CP949, after a valid check
  };
  const std::string syllable = Cp949("가");
  const Case cases[] = {
      {"empty", "", -2, ""},
      {"497 bytes", Repeat(syllable, 248) + "a", -9, ""},
      {"[skip]", "[skip]", 1, "[skip]"},
      {"the full-width [skip]", Cp949("［ｓｋｉｐ］"), 1, Cp949("［ｓｋｉｐ］")},
      {"a word beginning with a letter", Cp949("가 a나"), -4, ""},
      {"a word beginning with a symbol", Cp949("、가"), -3, ""},
      {"only blanks", "   ", -3, ""},
      {"a 100th word", Repeat(syllable, 100, " "), -10, ""},
      {"a word of 15 syllables", Repeat(syllable, 15), -11, ""},
      {"a letter inside a word", Cp949("가a"), -5, ""},
      {"a comma inside a word", Cp949("가,나"), -5, ""},
      {"two sentence marks", Cp949("가. 나."), -6, ""},
      {"one mark not at the end", Cp949("가. 나"), -7, ""},
      {"a final underscore", Cp949("가_"), 1, Cp949("가 ")},
      {"marks become periods", Cp949("가나?"), 1, Cp949("가나.")},
      {"blanks are joined", Cp949("  가   나,  다# "), 1, Cp949("가 나, 다#")},
      {"an extension syllable", "\x81\x41", 1, "\x81\x41"},
  };
  for (const Case& c : cases) {
    std::string target = c.target;
    EXPECT_EQ(QX_CheckUserDictEntry_KOR(target.data()), c.code) << c.name;
    if (c.code == 1) {
      EXPECT_EQ(std::string(target.c_str()), c.normal) << c.name;
    }
  }
  EXPECT_EQ(QX_CheckUserDictEntry_KOR(nullptr), -1);
}

TEST(KorUserDictLoad, TheThreeForms) {
  SettleByteOrder();
  // CSV: a line of three fields and one with a Latin target are skipped.
  const Dictionary csv = FromText(Cp949("학교,핵교\n사과,apple\n하나,둘,셋\n\"대한\",\"대한 민국\"\n"));
  ASSERT_NE(csv, nullptr);
  EXPECT_EQ(csv->form, kUserDictFormCsv);
  EXPECT_EQ(csv->count, 2);
  // The legacy groups; a group without its "[원본]" line is dropped.
  const Dictionary legacy =
      FromText(Cp949("[원본]\n학교\n[변환]\n핵교\n잘못\n된\n줄\n[원본]\n사과\n[변환]\n능금\n[원본]\n배\n틀림\n배나무\n"));
  ASSERT_NE(legacy, nullptr);
  EXPECT_EQ(legacy->form, kUserDictFormLegacy);
  EXPECT_EQ(legacy->count, 2);
  EXPECT_GE(KorTPP_search_userdict(Cp949("사과").c_str(), legacy.get()), 0);
  // The container form from a file.
  TempDir dir;
  std::string payload = Cp949("학교,핵교\n");
  const std::string path = dir.File("user.csv");
  ASSERT_EQ(PutAsciiDB(payload.data(), static_cast<uint32_t>(payload.size()), path.c_str(), "kor", 7), 1);
  const Dictionary container(KorTPP_Load_UserDict(path.c_str(), nullptr, 0, 0), KorTPP_Unload_UserDict);
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->count, 1);
  // Nothing valid, empty, missing, and short files whose ends agree.
  EXPECT_EQ(FromText(Cp949("사과,apple\n")), nullptr);
  EXPECT_EQ(KorTPP_Load_UserDict(dir.File("missing.csv").c_str(), nullptr, 0, 0), nullptr);
  for (const char* bytes : {"", "abc", "abcab", "abcabc"}) {
    dir.Write("short.csv", bytes);
    EXPECT_EQ(KorTPP_Load_UserDict(dir.File("short.csv").c_str(), nullptr, 0, 0), nullptr) << bytes;
  }
}

TEST(KorUserDictSearch, LongestMatch) {
  const Dictionary dictionary = FromText(Cp949("대한,가\n대한민,나\n대한민국,다\n민국,라\n"));
  ASSERT_NE(dictionary, nullptr);
  const auto target = [&](const char* utf8) {
    const int32_t index = KorTPP_search_userdict(Cp949(utf8).c_str(), dictionary.get());
    return index < 0 ? std::string("-") : Convert(dictionary->entries[index].target, "UTF-8", "CP949");
  };
  EXPECT_EQ(target("대한민국만세"), "다");
  EXPECT_EQ(target("대한민"), "나");
  EXPECT_EQ(target("대한사람"), "가");
  EXPECT_EQ(target("민국"), "라");
  EXPECT_EQ(target("국민"), "-");
  EXPECT_EQ(target(""), "-");
  EXPECT_EQ(KorTPP_search_userdict("x", nullptr), -1);
}

// A text is searched only where a source can begin it (its first two bytes,
// or the one byte of a one-byte source): every source is still found after
// any byte, and a text that shares a source's first byte alone finds none.
TEST(KorUserDictSearch, SourcesOfOneByteAndMore) {
  const Dictionary dictionary = FromText(Cp949("K,케이\nok,오케이\n사과,배\n"));
  ASSERT_NE(dictionary, nullptr);
  struct Case {
    const char* text;
    const char* target;  // "-": none
  };
  const Case cases[] = {
      {"K", "케이"},   {"Kx", "케이"},     {"K사과", "케이"}, {"ok!", "오케이"}, {"o", "-"},
      {"oz", "-"},     {"사과나무", "배"}, {"사", "-"},       {"사람", "-"},     {"k", "-"},
  };
  for (const Case& c : cases) {
    const int32_t index = KorTPP_search_userdict(Cp949(c.text).c_str(), dictionary.get());
    const std::string found = index < 0 ? "-" : Convert(dictionary->entries[index].target, "UTF-8", "CP949");
    EXPECT_EQ(found, c.target) << c.text;
  }
}

class TppUserDictTest : public TppSuite {
 protected:
  void Use(const std::string& utf8_csv) {
    dictionary_ = FromText(Cp949(utf8_csv));
    ASSERT_NE(dictionary_, nullptr);
    record_->user_dict = dictionary_.get();
  }
  Dictionary dictionary_{nullptr, KorTPP_Unload_UserDict};
};

TEST_F(TppUserDictTest, EntriesReadInSentences) {
  Use("삭제,[skip]\n지움,［ｓｋｉｐ］\n두단,하나 둘\n쉼표,\"하나, 둘\"\n학교,핵교\n사과,능금\nabc,에이비씨\nＡＢ,에이비\n"
      "#,가 나\n");
  struct Case {
    const char* name;
    const char* text;
    const char* sentences;
  };
  const Case cases[] = {
      {"a source replaced", "학교 가요", "핵교[0,3] 가요[5,8] /9"},
      {"[skip] makes the source silent", "가 삭제 나", "가[0,1] 나[8,9] /10"},
      {"the full-width [skip]", "지움나", "나[4,5] /6"},
      {"a target with a blank", "두단이", "하나[0,5] 둘이[0,5] /6"},
      {"a target with a comma", "쉼표", "하나,[0,3] 둘[0,3] /4"},
      {"two entries side by side", "학교사과", "핵교[0,3] 능금[4,7] /8"},
      {"an entry inside a longer Latin word", "abcd", "에이[0,3] 비[0,3] 시[0,3] 디[0,3] /4"},
      {"an entry before a full-width letter", "abcＤ", "에이[0,4] 비[0,4] 시[0,4] 디[0,4] /5"},
      {"an entry before a blank", "abc 가", "에이비씨[0,2] 가[4,5] /6"},
      {"a full-width entry before a letter", "ＡＢc", "에이[0,4] 비[0,4] 시[0,4] /5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.text), c.sentences) << c.name;
}

TEST_F(TppUserDictTest, RecogniserArguments) {
  Use("12,십이\n학교,핵교\n");
  KortppStruct* record = record_.get();
  InitSent(record);
  const std::string digits = "12";
  EXPECT_LT(KorTPP_IsUserDict(digits.c_str(), 0, record, 0, 0, -1, 0), 0) << "the chain leaves digits alone";
  EXPECT_EQ(KorTPP_IsUserDict(digits.c_str(), 0, record, 1, 1, 2, 0), 2) << "the numeric reader asks for them";
  EXPECT_LT(KorTPP_IsUserDict(digits.c_str(), 0, record, 1, 1, 3, 0), 0) << "shorter than the token";
  const std::string word = Cp949("학교");
  EXPECT_EQ(KorTPP_IsUserDict(word.c_str(), 0, record, 0, 0, -1, 1), 0) << "after the end";
  record->user_dict = nullptr;
  EXPECT_LT(KorTPP_IsUserDict(word.c_str(), 0, record, 0, 0, -1, 0), 0);
}

TEST_F(TppUserDictTest, EntriesNeverReachOverMarkupCodes) {
  // A source holding the point code's bytes never matches across markup.
  dictionary_ = FromText(Cp949("가") + "\xA2\xFE" + Cp949("나,다\n"));
  ASSERT_NE(dictionary_, nullptr);
  record_->user_dict = dictionary_.get();
  EXPECT_EQ(Sentences(record_.get(), Cp949("가") + "\xA2\xFE" + Cp949("나")), "가[0,1] 나[4,5] /6");
}

TEST_F(TppUserDictTest, ATargetLongerThanASentenceReadsTheSource) {
  // 99 words of two syllables: 494 bytes fit the check but not a sentence.
  const std::string target = Repeat("가나", 99, " ");
  Use("학교," + target + "\n");
  EXPECT_EQ(Run("학교"), "학교[0,3] /4");
  EXPECT_EQ(Run("하나 학교"), "하나[0,3] /4 | 학교[1,4] /5");
}

TEST_F(TppUserDictTest, AWordOfAOneByteSourceIsKeptAtAnEarlyStop) {
  // "%" cannot follow "#" in the record: the sentence stops after both words
  // of "#"; alone in the next sentence "%" is read by its symbol name.
  Use("#,가 나\n%," + Repeat("가나", 99, " ") + "\n");
  EXPECT_EQ(Run("#%"), "가[0,0] 나[0,0] /1 | 퍼센트[0,0] /1");
}

TEST_F(TppUserDictTest, AStopAfterAPeriodSetAsideKeepsTheWord) {
  // The 98th word ends in a period set aside (an abbreviation); the entry
  // after it does not fit the record, so the sentence stops there.
  Use("b,나 다\n");
  std::string text;
  for (int i = 0; i < 97; ++i) text += Cp949("가 ");
  text += Cp949("가.b.c");
  KorTPP_TextPreProcessing(text.c_str(), record_.get(), 0);
  ASSERT_EQ(record_->word_count, 98);
  const KortppWord& last = record_->words[97];
  EXPECT_EQ(std::string(last.text), Cp949("가"));
  EXPECT_EQ(last.text_length, 2);
  EXPECT_EQ(record_->consumed, 294);
}

}  // namespace
}  // namespace qx::test::kor::tpp_user_dict_test
