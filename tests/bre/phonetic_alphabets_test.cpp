// The British phonetic-alphabet converters: SAMPA, WorldBet and IPA to
// British phone names, the repair of a phone-name text, and the choice of a
// converter by the alphabet's name.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/markup/markup_hooks.h"
#include "lang/bre/bre_language.h"
#include "lang/bre/phonetic_alphabets.h"
#include "support/test_language.h"

namespace qx::test::bre::phonetic_alphabets_test {
namespace {

using qx::bre::kCmuTextSize;

std::string Repeat(const std::string& item, int times, const std::string& separator) {
  std::string text;
  for (int i = 0; i < times; ++i) text += (i > 0 ? separator : "") + item;
  return text;
}

TEST(BritishSampa, Converts) {
  struct Case {
    std::string sampa;
    int result;  // bytes consumed, 0 failure
    std::string names;
  };
  const Case cases[] = {
      {"'kA:", 4, "K AA1 "},
      {"@", 1, "AX0 "},
      {"'@", 2, "AX0 "},  // the schwa is always unstressed
      {"hi ", 3, "HH IY0 "},
      {"hi:", 3, "HH II0 "},
      {"'hi:", 4, "HH II1 "},
      {"hu.", 3, "HH UW0 "},
      {"%tSe@", 5, "CH EA2 "},
      {"'fI@ dZU@", 9, "F IA1 # JH UA0 "},
      {"Q#OI|aU", 7, "OH0 # OY0 AW0 "},
      {"{ V 3: 3", 8, "AE0 # AH0 # ER0 # ER0 "},
      {"ka", 0, ""},       // "a" without "U" or "I"
      {"kx", 0, ""},
      {"''kA:", 0, ""},    // a second stress mark
      {"  kA:  ", 7, "K AA0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sampa);
    char out[kCmuTextSize];
    EXPECT_EQ(qx::bre::ConvertSampaToCMU(out, c.sampa.c_str(), kCmuTextSize), c.result);
    EXPECT_EQ(std::string(out), c.names);
  }
}

TEST(BritishSampa, LongTextsStopAtAWordBreak) {
  char out[kCmuTextSize];
  // 70 phones in words of ten: cut at the break before the 65th phone.
  const std::string words = Repeat(Repeat("p", 10, ""), 7, " ");
  EXPECT_EQ(qx::bre::ConvertSampaToCMU(out, words.c_str(), kCmuTextSize), 65);
  EXPECT_EQ(std::string(out), Repeat(Repeat("P ", 10, ""), 6, "# "));
  // Without a break there is nowhere to cut.
  const std::string one_word = Repeat("p", 70, "");
  EXPECT_EQ(qx::bre::ConvertSampaToCMU(out, one_word.c_str(), kCmuTextSize), 0);
  EXPECT_STREQ(out, "");
}

TEST(BritishWorldBet, Converts) {
  struct Case {
    std::string worldbet;
    int result;
    std::string names;
  };
  const Case cases[] = {
      {"'ju:", 1, "Y UU1 "},
      {"k'A", 1, "K AA1 "},
      {",>I&", 1, "OY2 AX0 "},
      {"e&#u&#I&", 1, "EA0 # UA0 # IA0 "},
      {"5^@3:9", 1, "OH0 AH0 AE0 ER0 R "},
      {"iu", 1, "IY0 UW0 "},
      {"#k##", 1, "K "},
      {"3", 0, ""},
      {"a", 0, ""},
      {"k A", 0, ""},  // a blank is no WorldBet
      {"W", 0, ""},
      {Repeat("p", 64, ""), 1, Repeat("P ", 64, "")},
      {Repeat("p", 65, ""), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.worldbet);
    char out[kCmuTextSize];
    EXPECT_EQ(qx::bre::ConvertWorldBetToCMU(out, c.worldbet.c_str(), kCmuTextSize), c.result);
    EXPECT_EQ(std::string(out), c.names);
  }
}

TEST(BritishIpa, ToWorldBet) {
  struct Case {
    std::string ipa;
    int result;
    std::string worldbet;
  };
  const Case cases[] = {
      {"596;618;", 1, ">I"},
      {"593;720;", 1, "A"},
      {"593;", 0, ""},           // no length mark after it
      {"105;720;", 1, "i:"},
      {"720;", 0, ""},           // a length mark first
      {"107;720;", 0, ""},
      {"952;650;601;", 1, "Tu&"},
      {"97;618;", 1, "aI"},
      {"97;", 0, ""},
      {"604;", 0, ""},
      {"107;32;32;116;32;", 1, "k#t"},
      {"32;35;", 0, ""},         // nothing but separators
      {"99;", 0, ""},            // c is no WorldBet letter
      {"0;", 0, ""},
      {"x;", 0, ""},
      {"1071;", 0, ""},          // 107 then 1: a fourth digit starts a number
      {"107", 1, "k"},
      {Repeat("107;", 64, ""), 1, Repeat("k", 64, "")},
      {Repeat("107;", 65, ""), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ipa);
    char out[kCmuTextSize];
    EXPECT_EQ(qx::bre::ConvertIPA2WorldBet(out, c.ipa.c_str(), kCmuTextSize), c.result);
    EXPECT_EQ(std::string(out), c.worldbet);
  }
  // The WorldBet of an IPA text goes on to phone names; the W of 653 is no
  // WorldBet there.
  char worldbet[kCmuTextSize];
  char names[kCmuTextSize];
  ASSERT_EQ(qx::bre::ConvertIPA2WorldBet(worldbet, "596;618;", kCmuTextSize), 1);
  EXPECT_EQ(qx::bre::ConvertWorldBetToCMU(names, worldbet, kCmuTextSize), 1);
  EXPECT_STREQ(names, "OY0 ");
  ASSERT_EQ(qx::bre::ConvertIPA2WorldBet(worldbet, "653;", kCmuTextSize), 1);
  EXPECT_EQ(qx::bre::ConvertWorldBetToCMU(names, worldbet, kCmuTextSize), 0);
}

TEST(BritishPostprocessing, RxAndPrimaryStress) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"K AA1 R ", "K AA1 RX"},
      {"B AA0 T ", "B AA1 T"},
      {"B AX0 T ", "B AX0 T"},
      {"HH IY0 # B AA0 ", "HH IY0 # B AA1"},
      {"R EH1 D ", "R EH1 D"},
      {"F AA1 R M ", "F AA1 RX M"},
      {"F AA1 R IH0 ", "F AA1 R IH0"},
      {"F AA1 R # AX0 ", "F AA1 RX # AX0"},
      {"S T R IY0 T ", "S T R IY0 T"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    char text[kCmuTextSize] = {};
    std::snprintf(text, sizeof text, "%s", c.in);
    EXPECT_EQ(qx::bre::PostprocessingCMU(text), 1);
    EXPECT_STREQ(text, c.out);
  }
  // R grows into RX: a text that would outgrow its buffer is refused whole.
  char text[kCmuTextSize] = {};
  const std::string many = Repeat("AA1 R", 63, " # ");  // 501 bytes, 564 with RX
  std::snprintf(text, sizeof text, "%s", many.c_str());
  EXPECT_EQ(qx::bre::PostprocessingCMU(text), 0);
  EXPECT_EQ(std::string(text), many);
  EXPECT_EQ(qx::bre::PostprocessingCMU(nullptr), 0);
}

// A converter double that records which one ran.
const char* g_ran = nullptr;
template <const char* kName>
int32_t Recording(char*, char*, char* out, int32_t) {
  g_ran = kName;
  out[0] = '\0';
  return 1;
}
constexpr char kCmu[] = "cmu";
constexpr char kSapi[] = "sapi";
constexpr char kIpa[] = "ipa";
constexpr char kWorldBet[] = "worldbet";
constexpr char kSampa[] = "sampa";

int32_t Failing(char*, char*, char*, int32_t) { return 0; }

TEST(BritishPhonemeAlphabets, ChoiceByName) {
  MarkupHooks hooks{};
  hooks.qxml_pron = &Recording<kCmu>;
  hooks.sapi5_pron = &Recording<kSapi>;
  hooks.qxml_ipa_pron = &Recording<kIpa>;
  hooks.qxml_worldbet_pron = &Recording<kWorldBet>;
  hooks.qxml_sampa_pron = &Recording<kSampa>;
  LanguageTable table = qx::bre::BritishLanguage();
  table.markup_hooks = &hooks;
  ScopedLanguage language(table);
  struct Case {
    const char* alphabet;
    const char* converter;  // null: the content is copied unchanged
  };
  const Case cases[] = {
      {"x-cmu", kCmu},         {"X-CMU", kCmu},          {"x-sapi", kSapi},     {"ipa", kIpa},
      {"", kIpa},              {"x-worldbet", kWorldBet}, {"x-sampa", kSampa},   {"x-ntsampa", kSampa},
      {"X-NTSAMPA", kSampa},   {"x-tasampa", nullptr},    {"klingon", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alphabet);
    g_ran = nullptr;
    char content[] = "tomato";
    char ph[] = "t@'mA:t@U";
    char alphabet[32];
    std::snprintf(alphabet, sizeof alphabet, "%s", c.alphabet);
    char out[64] = "x";
    EXPECT_EQ(qx::bre::qxml_phoneme_convert(content, out, sizeof out, ph, alphabet), 1);
    EXPECT_EQ(g_ran, c.converter);
    if (c.converter == nullptr) {
      EXPECT_STREQ(out, "tomato");
    }
  }
  hooks.qxml_sampa_pron = &Failing;
  char content[] = "tomato";
  char ph[] = "x";
  char alphabet[] = "x-sampa";
  char out[64];
  EXPECT_EQ(qx::bre::qxml_phoneme_convert(content, out, sizeof out, ph, alphabet), -1);
}

}  // namespace
}  // namespace qx::test::bre::phonetic_alphabets_test
