// The phonetic alphabets of the phoneme tag in French: SAMPA, WorldBet and
// IPA code points to French phone names, and the five converters that write
// the tag's say-as text of French phone codes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/runtime/zr_clib.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/cfr/preprocess/phonetic_alphabets.h"
#include "lang/cfr/preprocess/pron_tags.h"

namespace qx::test::cfr::phonetic_alphabets_test {
namespace {

using namespace qx::cfr;

std::string Repeat(const std::string& part, int times, const std::string& separator) {
  std::string out;
  for (int i = 0; i < times; ++i) out += (i > 0 ? separator : "") + part;
  return out;
}

// The result of a name converter: its return value and its text.
struct Names {
  int32_t result;
  std::string text;
};
using NameConverter = int32_t (*)(char* out, const char* in, int32_t limit);
Names ConvertNames(NameConverter convert, const std::string& in) {
  char out[kCfrPhoneTextSize];
  std::memset(out, '@', sizeof out);
  const int32_t result = convert(out, in.c_str(), 0);
  return {result, out};
}

TEST(FrenchAlphabets, SampaSymbols) {
  struct Case {
    const char* sampa;
    const char* names;  // null: the conversion fails
  };
  const Case cases[] = {
      // Each vowel alone, long, nasal and nasal long where the alphabet has it.
      {"a a: a~ a~:", "A0 # AL0 # AN0 # ANL0"},
      {"{~ {~:", "AN0 # ANL0"},
      {"e e: e~ e~:", "E0 # EL0 # EN0 # ENL0"},
      {"i i: o o: o~ o~:", "I0 # IL0 # O0 # OL0 # ON0 # ONL0"},
      {"u u: y y:", "U0 # UL0 # Y0 # YL0"},
      {"2 2: 2~ 2~:", "EU0 # EUL0 # UN0 # UNL0"},
      {"9 9: 9~ 9~:", "OE0 # OEL0 # UN0 # UNL0"},
      {"A A: O O: E E:", "AA0 # AAL0 # AO0 # AOL0 # EH0 # EHL0"},
      {"Q @ I Y U", "AQ0 # AX0 # IH0 # YH0 # UH0"},
      {"pbtdkg", "P B T D K G"},
      {"tStsdZdz", "CH TS JH DZ"},
      {"fvszTDSZ", "F V S Z TH DH SH ZH"},
      {"mnJN", "M N NY NG"},
      {"lrRR\\", "L R RH RH"},
      {"hjHw", "HH J WJ W"},
      {"a?i", "A0 I0"},
      // Every stress mark selects the stressed form of the next vowel and
      // waits over consonants.
      {"b'o~Zu:R", "B ON1 ZH UL0 RH"},
      {"%a*e'i", "A1 E1 I1"},
      {"'bra", "B R A1"},
      {"a'", "A0"},
      // Separators: a run writes one break, none at either end; '.' and '|'
      // write nothing.
      {"a  b", "A0 # B"},
      {" #a##b# ", "A0 # B"},
      {"a # b", "A0 # B"},
      {"a.b|i", "A0 B I0"},
      {"", ""},
      // Symbols outside the alphabet.
      {"{", nullptr},
      {"i~", nullptr},
      {"Q:", nullptr},
      {"@:", nullptr},
      {"x", nullptr},
      {"a-b", nullptr},
      {"a\tb", nullptr},
      {"''a", nullptr},
      {"'%a", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sampa);
    const Names names = ConvertNames(ConvertSampaToCMU, c.sampa);
    if (c.names == nullptr) {
      EXPECT_EQ(names.result, 0);
      EXPECT_EQ(names.text, "");
    } else {
      EXPECT_EQ(names.result, static_cast<int32_t>(std::strlen(c.sampa)));
      EXPECT_EQ(names.text, c.names);
    }
  }
}

TEST(FrenchAlphabets, SampaCutsLongTextsAtAWordBreak) {
  // 70 phones with a blank after the 40th: the 65th item is reached, and
  // the text is cut before the break; the rest converts on its own.
  const std::string sampa = Repeat("b", 40, "") + " " + Repeat("d", 30, "");
  Names names = ConvertNames(ConvertSampaToCMU, sampa);
  EXPECT_EQ(names.result, 40);
  EXPECT_EQ(names.text, Repeat("B", 40, " "));
  names = ConvertNames(ConvertSampaToCMU, sampa.substr(40));
  EXPECT_EQ(names.result, 31);
  EXPECT_EQ(names.text, Repeat("D", 30, " "));
  // Items are phones and breaks together: 32 phones and 31 breaks pass
  // whole, one phone more is the 65th item.
  EXPECT_EQ(ConvertNames(ConvertSampaToCMU, Repeat("b", 32, " ")).result, 63);
  names = ConvertNames(ConvertSampaToCMU, Repeat("b", 33, " "));
  EXPECT_EQ(names.result, 63) << "cut before the last break";
  EXPECT_EQ(names.text, Repeat("B", 32, " # "));
  // 65 phones without a word break cannot be cut.
  EXPECT_EQ(ConvertNames(ConvertSampaToCMU, std::string(65, 'b')).result, 0);
  EXPECT_EQ(ConvertNames(ConvertSampaToCMU, std::string(64, 'b')).result, 64);
}

TEST(FrenchAlphabets, WorldBetSymbols) {
  struct Case {
    const char* worldbet;
    const char* names;  // null: the conversion fails
  };
  const Case cases[] = {
      {"aa:a~a~:", "A0 AL0 AN0 ANL0"},
      {"ee:e~e~:", "E0 EL0 EN0 ENL0"},
      {"ii:oo:o~o~:", "I0 IL0 O0 OL0 ON0 ONL0"},
      {"uu:yy:", "U0 UL0 Y0 YL0"},
      {"77:88:8~8~:", "EU0 EUL0 OE0 OEL0 UN0 UNL0"},
      {"AA:>>:EE:", "AA0 AAL0 AO0 AOL0 EH0 EHL0"},
      {"5&IYU", "AQ0 AX0 IH0 YH0 UH0"},
      {"pbtdkg", "P B T D K G"},
      {"tStsdZdz", "CH TS JH DZ"},
      {"fvszTDSZ", "F V S Z TH DH SH ZH"},
      {"mnnjN", "M N NY NG"},
      {"l9K", "L R RH"},
      {"hjjww", "HH J WJ W"},
      {"bo~Zu9", "B ON0 ZH U0 R"},
      {"'a%e,i", "A1 E1 I1"},
      {"#a##b#", "A0 # B"},
      {"a.b|i", "A0 B I0"},
      // Blanks are not separators here.
      {"b o~ Z", nullptr},
      {"I:", nullptr},
      {">~", nullptr},
      {"r", nullptr},
      {"x", nullptr},
      {"''a", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.worldbet);
    const Names names = ConvertNames(ConvertWorldBetToCMU, c.worldbet);
    EXPECT_EQ(names.result, c.names != nullptr ? 1 : 0);
    EXPECT_EQ(names.text, c.names != nullptr ? c.names : "");
  }
  // At most 64 items, breaks counted, and no cutting.
  EXPECT_EQ(ConvertNames(ConvertWorldBetToCMU, std::string(64, 'b')).result, 1);
  EXPECT_EQ(ConvertNames(ConvertWorldBetToCMU, std::string(65, 'b')).result, 0);
  EXPECT_EQ(ConvertNames(ConvertWorldBetToCMU, Repeat("b", 33, "#")).result, 0);
}

TEST(FrenchAlphabets, IpaCodePoints) {
  struct Case {
    std::string ipa;
    const char* worldbet;  // null: the conversion fails
  };
  const Case cases[] = {
      {"97;98;100;101;102;103;104;105;106;107;108;109;", "abdefghijklm"},
      {"110;111;112;115;116;117;118;119;121;122;", "nopstuvwyz"},
      {"240;248;331;339;593;594;596;601;", "D7N8A5>&"},
      {"603;613;618;626;633;641;643;650;", "EjwInj9KSU"},
      {"655;658;676;679;712;716;771;952;", "YZdZtS',~T"},
      {"98;111;771;658;117;641;", "bo~ZuK"},
      {"97;720;596;720;339;720;97;771;720;", "a:>:8:a~:"},
      // Word breaks: none at either end, one for a run.
      {"32;98;32;35;46;97;46;", "b#a"},
      {";;98;;", "b"},
      {"98", "b"},
      // Letters without a WorldBet symbol, and other code points.
      {"99;", nullptr},
      {"113;", nullptr},
      {"114;", nullptr},
      {"120;", nullptr},
      {"65;", nullptr},
      {"230;", nullptr},
      // A length mark only after a vowel or a tilde.
      {"98;720;", nullptr},
      {"720;97;", nullptr},
      {"601;720;", nullptr},
      // Numbers reading as 0, and nothing but breaks.
      {"0;", nullptr},
      {"abc;", nullptr},
      {"", nullptr},
      {";;", nullptr},
      {"32;35;", nullptr},
      // A number is read from at most three characters.
      {"1000;", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ipa);
    const Names names = ConvertNames(ConvertIPA2WorldBet, c.ipa);
    EXPECT_EQ(names.result, c.worldbet != nullptr ? 1 : 0);
    EXPECT_EQ(names.text, c.worldbet != nullptr ? c.worldbet : "");
  }
  EXPECT_EQ(ConvertNames(ConvertIPA2WorldBet, Repeat("98;", 64, "")).result, 1);
  EXPECT_EQ(ConvertNames(ConvertIPA2WorldBet, Repeat("98;", 65, "")).result, 0);
}

// ---------------------------------------------------------------------------
// The converters of the phoneme tag.
// ---------------------------------------------------------------------------

using Converter = int32_t (*)(char* ph, char* word, char* out, int32_t capacity);

// The codes of a tag as names: French phones by name, the word break "#",
// other codes as their byte.
std::string CodeNames(const std::string& codes) {
  std::string out;
  for (const char c : codes) {
    const auto code = static_cast<uint8_t>(c);
    if (!out.empty()) out += ' ';
    if (code >= 1 && code <= CTA_PHONESETLEN) {
      out += CTA_PHONESET[code - 1];
    } else if (code == kPronWordBreak) {
      out += '#';
    } else {
      out += c;
    }
  }
  return out;
}

struct Tags {
  int32_t result;
  std::string out;
  std::vector<std::string> words;
  std::vector<std::string> codes;
};

// Runs a converter with an output of `capacity` bytes followed by guard
// bytes that must stay untouched.
Tags Convert(Converter convert, std::string ph, std::string word, int32_t capacity = 1024) {
  constexpr size_t kGuard = 32;
  std::vector<char> out(static_cast<size_t>(capacity) + kGuard, '@');
  Tags tags{};
  tags.result = convert(ph.data(), word.data(), out.data(), capacity);
  for (size_t k = static_cast<size_t>(capacity); k < out.size(); ++k) {
    EXPECT_EQ(out[k], '@') << "written past the capacity at " << k;
  }
  tags.out.assign(out.data(), strnlen(out.data(), static_cast<size_t>(capacity)));
  const std::string open = "<\xA1\xDDT>";
  const std::string close = "</\xA1\xDD>";
  size_t at = 0;
  while ((at = tags.out.find(open, at)) != std::string::npos) {
    const size_t start = at + open.size();
    const size_t mark = tags.out.find('\xFF', start);
    const size_t end = tags.out.find(close, start);
    if (mark == std::string::npos || end == std::string::npos || mark > end) break;
    tags.words.push_back(tags.out.substr(start, mark - start));
    tags.codes.push_back(CodeNames(tags.out.substr(mark + 1, end - mark - 1)));
    at = end + close.size();
  }
  return tags;
}

TEST(FrenchPronunciationTags, TheSameWordInEveryAlphabet) {
  struct Case {
    const char* alphabet;
    Converter convert;
    const char* ph;
  };
  const Case cases[] = {
      {"x-cmu", qxml_pron, " b ON zh U0 R "},
      {"x-sapi", sapi5_pron, "b on\tzh u r"},
      {"SAMPA", qxml_sampa_pron, "bo~Zur"},
      {"WorldBet", qxml_worldbet_pron, "bo~Zu9"},
      {"IPA", qxml_ipa_pron, "98;111;771;658;117;633;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alphabet);
    const Tags tags = Convert(c.convert, c.ph, "bonjour");
    EXPECT_EQ(tags.result, 1);
    EXPECT_EQ(tags.words, std::vector<std::string>{"bonjour"});
    EXPECT_EQ(tags.codes, std::vector<std::string>{"B ON0 ZH U0 R"});
    EXPECT_EQ(tags.out.size(), 5 + 7 + 1 + 5 + 5U) << "nothing besides the tag";
  }
}

// A word carrying the marker bytes could close its tag early and forge
// another: every alphabet refuses it and gives the word back.
TEST(FrenchPronunciationTags, AWordWithAMarkerIsRefused) {
  const std::string forged = "x</\xA1\xDD><\xA1\xDDT>y";
  const struct {
    const char* alphabet;
    Converter convert;
    const char* ph;
  } cases[] = {
      {"x-cmu", qxml_pron, "B ON0 ZH U0 R"},       {"x-sapi", sapi5_pron, "b on zh u r"},
      {"SAMPA", qxml_sampa_pron, "bo~Zur"},         {"WorldBet", qxml_worldbet_pron, "bo~Zu9"},
      {"IPA", qxml_ipa_pron, "98;111;771;658;117;633;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alphabet);
    const Tags tags = Convert(c.convert, c.ph, forged);
    EXPECT_EQ(tags.result, -1);
    EXPECT_EQ(tags.out, forged);
  }
}

TEST(FrenchPronunciationTags, OneWordPerAlphabet) {
  struct Case {
    const char* what;
    Converter convert;
    const char* ph;
    const char* codes;  // null: declined
  };
  const Case cases[] = {
      {"x-cmu names in any case", qxml_pron, "b ON zh U0 R", "B ON0 ZH U0 R"},
      {"x-cmu two-letter vowel", qxml_pron, "AA EH YH", "AA0 EH0 YH0"},
      {"x-cmu stressed and long three-letter names", qxml_pron, "A1 AL1 oe1", "A1 AL1 OE1"},
      {"x-cmu four-letter long form", qxml_pron, "AAL0", nullptr},
      {"x-cmu one-letter vowel", qxml_pron, "A", nullptr},
      {"x-cmu small two-letter vowel", qxml_pron, "aa", nullptr},
      {"x-cmu unknown name", qxml_pron, "B XX", nullptr},
      {"x-cmu nothing but breaks", qxml_pron, "# #", nullptr},
      {"SAMPA", qxml_sampa_pron, "b'o~Zu:R", "B ON1 ZH UL0 RH"},
      {"SAMPA r", qxml_sampa_pron, "r", "R"},
      {"SAMPA lone {", qxml_sampa_pron, "{", nullptr},
      {"SAMPA glottal stop alone", qxml_sampa_pron, "?", nullptr},
      {"WorldBet with blanks", qxml_worldbet_pron, "b o~ Z", nullptr},
      {"WorldBet", qxml_worldbet_pron, "'bo~Zu9", "B ON1 ZH U0 R"},
      {"IPA", qxml_ipa_pron, "98;111;771;658;117;641;", "B ON0 ZH U0 RH"},
      {"IPA stress and length", qxml_ipa_pron, "712;98;97;720;", "B AL1"},
      {"IPA nasal open o", qxml_ipa_pron, "596;771;", nullptr},
      {"IPA length after a consonant", qxml_ipa_pron, "98;720;", nullptr},
      {"IPA r", qxml_ipa_pron, "114;", nullptr},
      {"IPA names", qxml_ipa_pron, "b on", nullptr},
      {"SAPI stress and length", sapi5_pron, "s1 h a lng", "HH AL1"},
      {"SAPI stress", sapi5_pron, "S2 a", "A1"},
      {"SAPI length keeps the stress digit", sapi5_pron, "on lng ax lng b lng", "ONL0 AX0 B"},
      {"SAPI stress waits over consonants and glides", sapi5_pron, "s1 b wj oen", "B WJ UN1"},
      {"SAPI word breaks", sapi5_pron, "_& b on _& _&", "B ON0"},
      {"SAPI inner word breaks", sapi5_pron, "b _& _& on _s", "B # ON0"},
      {"SAPI signs", sapi5_pron, "b . _! _, _. _?", "B e p q n o"},
      {"SAPI final exclamation", sapi5_pron, "b on _!", "B ON0 p"},
      {"SAPI unknown symbol", sapi5_pron, "b xx", nullptr},
      {"SAPI four-letter symbol", sapi5_pron, "b long", nullptr},
      {"SAPI marks only", sapi5_pron, "s1 lng _&", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Tags tags = Convert(c.convert, c.ph, "mot");
    if (c.codes == nullptr) {
      EXPECT_EQ(tags.result, -1);
      EXPECT_EQ(tags.out, "mot");
    } else {
      EXPECT_EQ(tags.result, 1);
      EXPECT_EQ(tags.words, std::vector<std::string>{"mot"});
      EXPECT_EQ(tags.codes, std::vector<std::string>{c.codes});
    }
  }
}

TEST(FrenchPronunciationTags, TwoLetterNamesEndingInADigitKeepIt) {
  // A capital vowel letter and a digit is a complete name: no second digit.
  struct Case {
    const char* ph;
    const char* codes;
  };
  for (const Case& c : {Case{"U0", "U0"}, Case{"U1", "U1"}, Case{"I1", "I1"}, Case{"Y0", "Y0"}, Case{"UN", "UN0"}}) {
    SCOPED_TRACE(c.ph);
    const Tags tags = Convert(qxml_pron, c.ph, "mot");
    EXPECT_EQ(tags.result, 1);
    EXPECT_EQ(tags.codes, std::vector<std::string>{c.codes});
  }
}

TEST(FrenchPronunciationTags, EnginePhonesWordBreaks) {
  // Without a word: a tag per word, only the first carrying the (empty) word.
  Tags tags = Convert(qxml_pron, "B ON # ZH U0 R", "");
  EXPECT_EQ(tags.result, 1);
  EXPECT_EQ(tags.words, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(tags.codes, (std::vector<std::string>{"B ON0", "ZH U0 R"}));
  // With a word: one tag, the break written between the words.
  tags = Convert(qxml_pron, "B ON # ZH U0 R", "bonjour");
  EXPECT_EQ(tags.codes, std::vector<std::string>{"B ON0 # ZH U0 R"});
  // Breaks at either end and repeated breaks go.
  for (const char* word : {"", "bon"}) {
    tags = Convert(qxml_pron, "# B ON #", word);
    EXPECT_EQ(tags.codes, std::vector<std::string>{"B ON0"}) << word;
    tags = Convert(qxml_pron, "B # # ON # #", word);
    EXPECT_EQ(tags.codes.size(), word[0] == '\0' ? 2U : 1U) << word;
  }
  // A fault in a later word declines the whole pronunciation rather than
  // dropping the words after the first.
  const std::string faults[] = {"B ON # ZH XX", "B ON # ZHHH", "B ON # " + Repeat("B", 65, " ")};
  for (const std::string& ph : faults) {
    tags = Convert(qxml_pron, ph, "");
    EXPECT_EQ(tags.result, -1) << ph;
    EXPECT_EQ(tags.out, "") << ph;
  }
}

TEST(FrenchPronunciationTags, Limits) {
  // 64 codes per tag, word breaks included.
  EXPECT_EQ(Convert(qxml_pron, Repeat("B", 64, " "), "x").result, 1);
  EXPECT_EQ(Convert(qxml_pron, Repeat("B", 65, " "), "x").result, -1);
  EXPECT_EQ(Convert(qxml_pron, Repeat("B", 33, " # "), "x").result, -1);
  EXPECT_EQ(Convert(sapi5_pron, Repeat("b", 64, " "), "x").result, 1);
  EXPECT_EQ(Convert(sapi5_pron, Repeat("s1 a", 64, " "), "x").result, 1);
  EXPECT_EQ(Convert(sapi5_pron, Repeat("b", 65, " "), "x").out, "x");
  // Without a word, every word may have 64 codes, but all the tags stay
  // below 512 bytes: seven words of 60 phones fit, eight do not.
  struct Limit {
    int words;
    int32_t result;
  };
  for (const Limit& l : {Limit{7, 1}, Limit{8, -1}}) {
    const Tags tags = Convert(qxml_pron, Repeat(Repeat("B", 60, " "), l.words, " # "), "");
    EXPECT_EQ(tags.result, l.result) << l.words;
    EXPECT_EQ(tags.codes.size(), l.result == 1 ? static_cast<size_t>(l.words) : 0U);
  }
  // SAMPA: 70 phones with a blank after the 40th give two tags.
  Tags tags = Convert(qxml_sampa_pron, Repeat("b", 40, "") + " " + Repeat("d", 30, ""), "mot");
  EXPECT_EQ(tags.result, 1);
  EXPECT_EQ(tags.words, (std::vector<std::string>{"mot", ""}));
  EXPECT_EQ(tags.codes, (std::vector<std::string>{Repeat("B", 40, " "), Repeat("D", 30, " ")}));
  EXPECT_EQ(Convert(qxml_sampa_pron, std::string(70, 'b'), "mot").result, -1);
  // WorldBet and IPA do not cut.
  EXPECT_EQ(Convert(qxml_worldbet_pron, std::string(65, 'b'), "mot").result, -1);
  EXPECT_EQ(Convert(qxml_ipa_pron, Repeat("98;", 65, ""), "mot").result, -1);
}

TEST(FrenchPronunciationTags, SmallOutputsAreNeverOverrun) {
  // Every converter with outputs around the size of its tag: either the
  // whole tag fits or the word comes back (cut to the output when it must).
  const Converter converters[] = {qxml_pron, qxml_sampa_pron, qxml_worldbet_pron, qxml_ipa_pron, sapi5_pron};
  const char* phs[] = {"B ON", "bo~", "bo~", "98;111;771;", "b on"};
  for (size_t k = 0; k < std::size(converters); ++k) {
    for (const char* word : {"", "mot", "bonjour"}) {
      const size_t whole = 5 + std::strlen(word) + 1 + 2 + 5;
      for (int32_t capacity = 1; capacity <= static_cast<int32_t>(whole) + 8; ++capacity) {
        SCOPED_TRACE(std::string(phs[k]) + " / " + word + " / " + std::to_string(capacity));
        const Tags tags = Convert(converters[k], phs[k], word, capacity);
        if (tags.result == 1) {
          EXPECT_EQ(tags.out.size(), whole);
          EXPECT_EQ(tags.codes, std::vector<std::string>{"B ON0"});
        } else {
          EXPECT_EQ(tags.result, -1);
          EXPECT_EQ(tags.out, std::string(word).substr(0, static_cast<size_t>(capacity - 1)));
        }
      }
    }
  }
  // A pronunciation without a word gives several tags: they must fit the
  // caller's output as a whole.
  const Tags tags = Convert(qxml_pron, "B # ON # ZH", "", 24);
  EXPECT_EQ(tags.result, -1);
}

TEST(FrenchPronunciationTags, TrimsThePronunciationInPlace) {
  char ph[] = " \t b on \r\n";
  char word[] = "bon";
  char out[64];
  EXPECT_EQ(sapi5_pron(ph, word, out, sizeof out), 1);
  EXPECT_STREQ(ph, "b on");
  for (const char* blank : {"", " \t\r\n"}) {
    const Tags tags = Convert(qxml_sampa_pron, blank, "bon");
    EXPECT_EQ(tags.result, -1);
    EXPECT_EQ(tags.out, "bon");
  }
  EXPECT_EQ(qxml_pron(nullptr, word, out, sizeof out), -1);
  EXPECT_STREQ(out, "bon");
}

TEST(FrenchPronunciationTags, SapiTableIsSortedForItsSearch) {
  for (int32_t k = 1; k < SAPI_PHONE_SETLEN; ++k) {
    EXPECT_LT(zr_strcasecmp(SAPI_PHONE_SET[k - 1], SAPI_PHONE_SET[k]), 0) << SAPI_PHONE_SET[k];
  }
  // Each symbol with its code, by name.
  struct Pair {
    const char* symbol;
    int32_t code;
  };
  const Pair pairs[] = {
      {".", kPronHyphenLink}, {"_&", kPronWordBreak}, {"_s", kPronWordBreak}, {"_!", 'p'},
      {"a", Ph("A0")},        {"q", Ph("AQ0")},       {"oen", Ph("UN0")},     {"nj", Ph("NY")},
      {"h", Ph("HH")},        {"zh", Ph("ZH")},       {"s1", kSapiStress1},   {"lng", kSapiLength},
  };
  for (const Pair& p : pairs) {
    int32_t row = -1;
    for (int32_t k = 0; k < SAPI_PHONE_SETLEN; ++k) {
      if (std::strcmp(SAPI_PHONE_SET[k], p.symbol) == 0) row = k;
    }
    ASSERT_GE(row, 0) << p.symbol;
    EXPECT_EQ(SAPI2CMU_PHONE_TBL[row + 1], p.code) << p.symbol;
  }
}

}  // namespace
}  // namespace qx::test::cfr::phonetic_alphabets_test
