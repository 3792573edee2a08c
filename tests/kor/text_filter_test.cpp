// The Korean input filter and phoneme tag: CP949 characters, the symbol
// table, the user dictionary's sources, and the phoneme tag's content.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "kor/kor_fixture.h"
#include "lang/kor/analysis/hangul_code.h"
#include "lang/kor/kor_language.h"
#include "lang/kor/preprocess/kortpp.h"
#include "lang/kor/text_filter.h"
#include "markup/markup_fixture.h"

namespace qx::test::kor::text_filter_test {
namespace {

using namespace qx::kor;

// The parts joined (appended one by one).
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text.append(part);
  return text;
}

class KoreanFilterTest : public MarkupTest {
 protected:
  KoreanFilterTest() : MarkupTest(qx::kor::KoreanLanguage()) {}
};

TEST_F(KoreanFilterTest, SymbolsAreReplaced) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"full-width letters and digits", Cp949("ＡＢ１"), "AB1"},
      {"a Katakana letter", Cp949("カ"), Cp949("카")},
      {"a small Hiragana letter", Cp949("ぁ"), Cp949("아")},
      {"a voiced kana", Cp949("ガ"), Cp949("가")},
      {"the syllabic n", Cp949("ン"), " "},
      {"quotation marks", Cp949("“가”"), Cp949("\"가\"")},
      {"the ideographic space", Cp949("가　나"), Cp949("가 나")},
      {"a symbol outside the table", Cp949("、"), Cp949("、")},
      {"Hangul", Cp949("한국어"), Cp949("한국어")},
  };
  for (const Case& c : cases) EXPECT_EQ(Filter(c.in), c.out) << c.name;
  // Every byte of a reading maps to its symbol's span.
  EXPECT_EQ(Filter(Cp949("aカ")), Cp949("a카"));
  EXPECT_EQ(StartMap(), (std::vector<int32_t>{0, 1, 1}));
  EXPECT_EQ(EndMap(), (std::vector<int32_t>{0, 2, 2}));
}

TEST_F(KoreanFilterTest, EveryLeadByteWithAFollowerIsOneCharacter) {
  // 가 (KS X 1001), an extended syllable of CP949 (0x8141) and an ASCII byte.
  Filter("\xB0\xA1\x81\x41z", 1);
  EXPECT_EQ(CharacterMap(), (std::vector<int32_t>{0, 0, 1, 1, 2}));
  EXPECT_EQ(Is2BytesCode("\x81\x41"), 1);
  EXPECT_EQ(Is2BytesCode("\x81"), 0);
  EXPECT_EQ(Is2BytesCode("ab"), 0);
}

TEST_F(KoreanFilterTest, UserDictionarySourcesKeepTheirSymbols) {
  const std::string source = Cp949("ＡＢ회사");
  const std::string csv = Cat({source, ",", Cp949("에이비회사"), "\n"});
  KorTppUserDict* dictionary = KorTPP_Load_UserDict(nullptr, csv.c_str(), static_cast<int32_t>(csv.size()), 0);
  ASSERT_NE(dictionary, nullptr);
  KortppStruct* tpp = CreateKortppStruct();
  tpp->user_dict = dictionary;
  call()->tpp_sentence = tpp;
  EXPECT_EQ(Filter(Cat({source, Cp949("ＡＢ")})), Cat({source, "AB"}));
  EXPECT_EQ(StartMap()[0], 0);
  EXPECT_EQ(EndMap()[0], static_cast<int32_t>(source.size()) - 1) << "the whole source's span";
  call()->tpp_sentence = nullptr;
  FreeKortppStruct(tpp);
  KorTPP_Unload_UserDict(dictionary);
  EXPECT_EQ(KorTPP_search_userdict("abc", nullptr), -1);
}

// The filter finds what it changes wherever it lies: before, across and after
// the stretches of 64 bytes it passes over, after a run of two-byte
// characters of either parity, with a user dictionary of a few leading bytes
// or of many, and never in the second byte of a character (a lead byte takes
// the byte after it, whatever it is).
TEST_F(KoreanFilterTest, ChangesAreFoundWhereverTheyLie) {
  const std::string hangul = Cp949("가");
  const std::string symbol = Cp949("ＡＢ");
  std::string many_leads;  // sources beginning with nine different bytes
  for (const char* source : {"a1", "b1", "c1", "d1", "e1", "f1", "g1", "h1", "PC"}) {
    many_leads += std::string(source) + "," + Cp949("피") + "\n";
  }
  const std::string few_leads = "PC," + Cp949("피씨") + "\n";
  const std::string* const dictionaries[] = {nullptr, &few_leads, &many_leads};
  for (const std::string* csv : dictionaries) {
    KorTppUserDict* dictionary =
        csv != nullptr ? KorTPP_Load_UserDict(nullptr, csv->c_str(), static_cast<int32_t>(csv->size()), 0) : nullptr;
    KortppStruct* tpp = CreateKortppStruct();
    tpp->user_dict = dictionary;
    call()->tpp_sentence = tpp;
    for (int before = 0; before < 140; before += 3) {
      for (const char* gap : {"", " ", "z "}) {
        // `before` bytes of Hangul and blanks (a lone high byte when odd).
        std::string lead;
        while (static_cast<int>(lead.size()) + 2 <= before) lead += lead.size() % 10 == 8 ? "  " : hangul;
        if (static_cast<int>(lead.size()) < before) lead += ' ';
        const std::string text = Cat({lead, gap, symbol, " ", hangul, "\xB0<say-as type=name>"});
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(Filter(text), Cat({lead, gap, "AB ", hangul, "\xB0<say-as type=name>"}));
        if (dictionary != nullptr) {
          const std::string source = Cat({lead, gap, "PC", hangul});
          EXPECT_EQ(Filter(source), source);
          EXPECT_EQ(EndMap()[lead.size() + std::string(gap).size()],
                    static_cast<int32_t>(lead.size() + std::string(gap).size()) + 1)
              << "the source is one span";
        }
        EXPECT_EQ(Filter(Cat({lead, gap, "<say-as type=name>"})), Cat({lead, gap, "< say-as type=name>"}));
      }
    }
    call()->tpp_sentence = nullptr;
    FreeKortppStruct(tpp);
    KorTPP_Unload_UserDict(dictionary);
  }
}

// A say-as element in the filtered text comes only from a converter: an
// opening tag the client typed, anywhere, gets a blank behind its '<'.
TEST_F(KoreanFilterTest, TypedSayAsTagsAreBrokenUp) {
  struct Case {
    const char* name;
    std::string text;
    std::string filtered;
  };
  const std::string name = Cp949("가");
  const Case cases[] = {
      {"in plain text", "<say-as type=number:d>12</say-as>", "< say-as type=number:d>12</say-as>"},
      {"every one of them", "a<say-as type=date><say-as type=carnum_k>",
       "a< say-as type=date>< say-as type=carnum_k>"},
      {"in content written as it stands",
       Cat({"<qxml_phoneme ph=\"x\"><say-as type=name>", name, "</say-as></qxml_phoneme>"}),
       Cat({kRegion, "< say-as type=name>", name, "</say-as>", kPoint})},
      {"in content no converter takes",
       "<qxml_sayas interpret-as=\"none\"><say-as type=number:d>5</say-as></qxml_sayas>",
       Cat({kRegion, "< say-as type=number:d>5</say-as>", kPoint})},
      {"not a kind of the reader", "<say-as type=spell>1", "<say-as type=spell>1"},
      {"capitals", "<SAY-AS type=name>", "<SAY-AS type=name>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Filter(c.text), c.filtered) << c.name;
    EXPECT_EQ(StartMap().size(), c.filtered.size()) << c.name;
  }
}

TEST_F(KoreanFilterTest, PhonemeTagsAreReadAsText) {
  const std::string word = Cp949("가나");
  EXPECT_EQ(Filter(Cat({"<qxml_phoneme ph=\"ga na\">", word, "</qxml_phoneme>"})), Cat({kRegion, word, kPoint}));
  EXPECT_EQ(Filter(Cat({"<qxml_phoneme ph=\"x\">", word, "  </qxml_phoneme>"})), Cat({kRegion, word, kPoint}))
      << "blanks before the closing tag dropped";
  EXPECT_EQ(Filter("<qxml_phoneme ph=\"x\"/>"), Cat({kRegion, kPoint}));
  // Without its closing tag the tag is no tag: the text is filtered as it is.
  const std::string open = Cat({"<qxml_phoneme ph=\"x\">", word});
  EXPECT_EQ(Filter(open), open);
  // Content past 511 bytes is kept whole.
  const std::string long_content(700, 'a');
  EXPECT_EQ(Filter(Cat({"<qxml_phoneme ph=\"x\">", long_content, "</qxml_phoneme>"})), Cat({kRegion, long_content, kPoint}));
  // A ph value of more than 511 bytes refuses the tag.
  const std::string long_ph = Cat({"<qxml_phoneme ph=\"", std::string(600, 'p'), "\">a</qxml_phoneme>"});
  EXPECT_EQ(Filter(long_ph).substr(0, 13), "<qxml_phoneme");
  char out[8];
  char content[] = "abc";
  EXPECT_EQ(qxml_phoneme_convert(content, out, sizeof out, nullptr, nullptr), 1);
  EXPECT_STREQ(out, "abc");
}

TEST(KoreanSpecialCodes, TableIsSortedWithItsCount) {
  EXPECT_EQ(kKorSp2BCodeRows, 242);
  EXPECT_TRUE(std::is_sorted(kKorSp2BCode, kKorSp2BCode + kKorSp2BCodeRows,
                             [](const Sp2BCodeEntry& a, const Sp2BCodeEntry& b) { return a.code < b.code; }));
  const auto readings = std::count_if(kKorSp2BCode, kKorSp2BCode + kKorSp2BCodeRows,
                                      [](const Sp2BCodeEntry& e) { return e.reading_flag != 0; });
  EXPECT_EQ(readings, 167);
  for (const Sp2BCodeEntry& e : kKorSp2BCode) {
    if (e.reading_flag == 0) continue;
    // Every reading is one Hangul syllable of CP949.
    ASSERT_EQ(std::strlen(e.reading), 2u) << std::hex << e.code;
    EXPECT_NE(Cp949ToJohab(static_cast<uint16_t>(static_cast<uint8_t>(e.reading[0]) << 8 |
                                                 static_cast<uint8_t>(e.reading[1]))),
              0)
        << std::hex << e.code;
  }
  const uint16_t code = 0xABAB;  // カ
  EXPECT_EQ(codecmp(&code, &kKorSp2BCode[0].code), 0xABAB - 0xA1A1);
}

}  // namespace
}  // namespace qx::test::kor::text_filter_test
