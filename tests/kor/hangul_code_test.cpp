// The Hangul code tables and the converters between KS X 1001, Johab, the
// Kimmo form and index triples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "kor/kor_fixture.h"
#include "lang/kor/analysis/hangul_code.h"
#include "lib/hangul_table_writer.h"

namespace qx::test::kor::hangul_code_test {
namespace {

// Checks the Hangul converters against each other, against an independent codec and at their
// limits. The tables come first, since the code searches rely on their order; then each of the
// 11,172 syllables makes the trip through Johab, CP949 and the Kimmo letters, and the remaining
// tests take lone letters, malformed input and full buffers. Code builds the two-byte text of a
// code, high byte first, for the string converters. The input and output selection in the last
// test is stored between calls, so it has to be set before each use that depends on it.
std::string Code(uint16_t code) { return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}; }

// Generates the table source again in memory and compares it with the file in the tree as text, so
// a hand edit there fails even if the values stay right.
TEST(HangulTables, AreWhatTheCodecsGive) {
  std::string source;
  std::string error;
  ASSERT_TRUE(tools::WriteHangulCodeTables(source, error)) << error;
  EXPECT_EQ(source, TempDir::Read(std::string(QX_SOURCE_DIR) + "/lang/kor/analysis/hangul_code_tables.cpp"))
      << "regenerate with qx_hangultables";
}

TEST(HangulTables, AreAscendingForTheirSearches) {
  EXPECT_EQ(KStbl.size(), static_cast<size_t>(kKStblCount));
  EXPECT_TRUE(std::is_sorted(KStbl.begin(), KStbl.end()));
  // is_sorted accepts equal neighbours, so duplicates need this second check.
  EXPECT_EQ(std::adjacent_find(KStbl.begin(), KStbl.end()), KStbl.end());
  EXPECT_EQ(kCp949ExtJohab.size(), static_cast<size_t>(kCp949ExtCount));
  EXPECT_TRUE(std::is_sorted(kCp949ExtJohab.begin(), kCp949ExtJohab.end()));
  EXPECT_EQ(std::adjacent_find(kCp949ExtJohab.begin(), kCp949ExtJohab.end()), kCp949ExtJohab.end());
  // Together the 11,172 syllables, none twice.
  std::vector<uint16_t> all(KStbl.begin(), KStbl.end());
  all.insert(all.end(), kCp949ExtJohab.begin(), kCp949ExtJohab.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::unique(all.begin(), all.end()) - all.begin(), 11172);
}

// Every syllable: KS X 1001 or CP949 code, Johab and the Kimmo form go round.
TEST(HangulCodes, EverySyllableRoundTrips) {
  int syllables = 0;
  // The index counts finals fastest: initial * 588 + medial * 28 + final, with 19 initials, 21
  // medials and 28 finals making 11,172.
  for (int index = 0; index < 11172; ++index) {
    const int initial = index / (21 * 28);
    const int medial = index / 28 % 21;
    const int final = index % 28;
    // Johab's medial codes are not consecutive: 8, 9, 16, 17, 24 and 25 are left out.
    static constexpr int kMedials[21] = {3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
    // Johab packs a set top bit and three five-bit fields. Index 0 gives 0x8000 | 2 << 10 | 3 << 5
    // | 1 = 0x8861, which is 가. The finals leave out code 18, so final 16 becomes 17 but final 17
    // becomes 19.
    const auto johab = static_cast<uint16_t>(0x8000 | (initial + 2) << 10 | kMedials[medial] << 5 |
                                             (final == 0 ? 1 : final < 17 ? final + 1 : final + 2));
    const uint16_t cp949 = JohabToCp949(johab);
    ASSERT_NE(cp949, 0) << std::hex << johab;
    ASSERT_EQ(Cp949ToJohab(cp949), johab) << std::hex << cp949;
    // Convert takes the target encoding before the source, and serves as a second opinion on the
    // table lookup.
    ASSERT_EQ(Convert(Code(johab), "CP949", "JOHAB"), Code(cp949)) << std::hex << johab;
    char kimmo[kHanTextSize];
    char back[kHanTextSize];
    ASSERT_EQ(jh2kimmo(Code(johab).c_str(), kimmo, sizeof kimmo), 1);
    ASSERT_EQ(kimmo2jh(kimmo, back, sizeof back), 1) << kimmo;
    ASSERT_EQ(std::string(back), Code(johab)) << kimmo;
    // Only syllables of KS X 1001 have a code here. They go through the KS converters too and are
    // counted against the table size; the others have to be refused by Ksc2Combi, though
    // JohabToCp949 knows them.
    const bool in_ks = Combi2Ksc(johab) != 0;
    if (in_ks) {
      ++syllables;
      ASSERT_EQ(Ksc2Combi(cp949), johab);
      char ks_text[kHanTextSize];
      ASSERT_EQ(kimmo2ks(kimmo, ks_text, sizeof ks_text), 1);
      ASSERT_EQ(std::string(ks_text), Code(cp949));
      ASSERT_EQ(ks2kimmo(ks_text, back, sizeof back), 1);
      ASSERT_STREQ(back, kimmo);
    } else {
      ASSERT_EQ(Ksc2Combi(cp949), 0) << std::hex << cp949;
    }
  }
  EXPECT_EQ(syllables, kKStblCount);
}

TEST(HangulCodes, CharacterCodes) {
  struct Case {
    const char* name;
    uint16_t ks;
    uint16_t johab;
  };
  const Case cases[] = {
      {"first syllable", 0xB0A1, 0x8861},  // 가
      {"last syllable", 0xC8FE, Cp949ToJohab(0xC8FE)},
      {"jamo consonant", 0xA4A1, 0x8841},  // ㄱ
      {"jamo cluster", 0xA4A3, 0x8444},    // ㄳ
      {"jamo vowel", 0xA4BF, 0x8461},      // ㅏ
      {"jamo ieung as a lone final", 0xA4B7, 0x8017},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Ksc2Combi(c.ks), c.johab) << c.name;
    EXPECT_EQ(Combi2Ksc(c.johab), c.ks) << c.name;
    // The second argument gives the direction: 1 goes from KS to Johab, 0 back.
    EXPECT_EQ(syllable(c.ks, 1), c.johab) << c.name;
    EXPECT_EQ(syllable(c.johab, 0), c.ks) << c.name;
  }
  // The search returns an index, or -1 for a missing code. 0x8863 would be 갂, which KS X 1001 does
  // not contain.
  EXPECT_EQ(binsearch(KStbl.data(), 0x8861), 0);
  EXPECT_EQ(binsearch(KStbl.data(), 0x8862), 1);
  EXPECT_EQ(binsearch(KStbl.data(), 0x8863), -1);
}

// Codes of the same rows outside KS X 1001 find no syllable: a CP949 code
// whose trail byte lies below 0xA1 is not read as one further on.
TEST(HangulCodes, KsCodesOutsideTheTablesFail) {
  // Besides low trail bytes such as 0xB241, the list has a trail byte of 0xFF, a lead byte after
  // the last syllable row (0xC9A1), one before the KS rows (0x8141) and plain ASCII (0x4141).
  const uint16_t codes[] = {0xB241, 0xC641, 0xB2A0, 0xB0A0, 0xB0FF, 0xC9A1, 0xA4D4, 0xA4A0, 0x8141, 0x4141};
  for (const uint16_t code : codes) {
    EXPECT_EQ(Ksc2Combi(code), 0) << std::hex << code;
  }
  // The extended syllable itself is known to the full CP949 conversion.
  EXPECT_EQ(Code(Cp949ToJohab(0xB241)), Convert(Code(0xB241), "JOHAB", "CP949"));
}

// Capitals are finals and small letters initials, so 값 is g, a and the final cluster BS. A silent
// initial ㅇ is not written: 들어 becomes d_Le, with the vowel straight after the final L.
TEST(HangulCodes, KimmoForms) {
  struct Case {
    const char* utf8;
    const char* kimmo;
  };
  const Case cases[] = {
      {"가", "ga"}, {"값", "gaBS"}, {"앙", "a*"}, {"의", "yi"}, {"왜", "w8"}, {"뭐", "mwe"},
      {"만들", "maNd_L"}, {"들어", "d_Le"}, {"ㄱ", "G"}, {"ㅇ", "*"}, {"a1", "a1"},
  };
  for (const Case& c : cases) {
    // The lone ㅇ is given directly as 0x8017, the code in which it stands as a final and is
    // written as *.
    const std::string johab = c.utf8 == std::string("ㅇ") ? Code(0x8017) : Johab(c.utf8);
    char kimmo[kHanTextSize];
    ASSERT_EQ(jh2kimmo(johab.c_str(), kimmo, sizeof kimmo), 1) << c.utf8;
    EXPECT_STREQ(kimmo, c.kimmo) << c.utf8;
  }
}

TEST(HangulCodes, KimmoToJohab) {
  // These two lengths sit on either side of the input limit: 61 letters convert and 62 are
  // refused.
  static const std::string k61(61, 'a');
  static const std::string k62(62, 'a');
  struct Case {
    const char* name;
    const char* kimmo;
    int32_t result;
    std::string johab;
  };
  const Case cases[] = {
      {"a vowel alone takes the silent initial", "a", 1, Code(0xB461)},
      {"a final alone is a lone initial", "G", 1, Code(0x8841)},
      {"a final cluster alone is the lone initial of its first letter", "GS", 1, Code(0x8841)},
      {"the lone final ieung", "*", 1, Code(0x8017)},
      {"empty", "", 1, ""},
      {"an initial before a final", "gG", 0, ""},
      {"an initial at the end", "g", 0, ""},
      {"other characters are copied", "ga1", 1, Code(0x8861) + "1"},
      // A semivowel left without its vowel forms no syllable.
      {"a final semivowel", "gy", 0, ""},
      {"a semivowel before another character", "gy1", 0, ""},
      {"vowel letters that name no medial", "gwo", 0, ""},
      {"61 letters", k61.c_str(), 1, ""},
      {"62 letters", k62.c_str(), 0, ""},
  };
  for (const Case& c : cases) {
    char out[kHanTextSize];
    EXPECT_EQ(kimmo2jh(c.kimmo, out, sizeof out), c.result) << c.name;
    // An empty expectation means that only the result is checked, as for the 61 letters.
    if (c.result == 1 && !c.johab.empty()) {
      EXPECT_EQ(std::string(out), c.johab) << c.name;
    }
  }
  char small[3];
  // Two syllables need four bytes and a terminator, more than the three available.
  EXPECT_EQ(kimmo2jh("gaga", small, sizeof small), 0) << "an output that does not fit";
}

TEST(HangulCodes, KsConversionLimits) {
  // 30 two-byte characters fit in 60 bytes; a 31st does not.
  std::string thirty;
  for (int i = 0; i < 30; ++i) thirty += Code(0xB0A1);
  char out[kHanTextSize];
  // The last argument of 1 selects KS to Johab, as the mixed text below shows.
  EXPECT_EQ(ks(thirty.c_str(), out, sizeof out, 1), 1);
  EXPECT_EQ(ks((thirty + Code(0xB0A1)).c_str(), out, sizeof out, 1), 0);
  // The first unmapped code stops it.
  EXPECT_EQ(ks((Code(0xB0A1) + Code(0xB241)).c_str(), out, sizeof out, 1), 0);
  // Single bytes are copied.
  std::string mixed = "1";
  mixed += Code(0xB0A1);
  ASSERT_EQ(ks(mixed.c_str(), out, sizeof out, 1), 1);
  std::string expected = "1";
  expected += Code(0x8861);
  EXPECT_EQ(std::string(out), expected);
}

TEST(HangulCodes, IndexTriples) {
  const std::string johab = Johab("가1나");
  char triples[kHanTextSize];
  // Syllables only.
  ASSERT_EQ(jh2syllable(johab.c_str(), triples, sizeof triples), 2);
  // Each syllable is three bytes holding the same numbers as the Johab fields: 가 is 2, 3 and 1,
  // where 1 stands for no final. The digit between the syllables is dropped.
  EXPECT_EQ(std::string(triples), std::string("\x02\x03\x01\x04\x03\x01"));
  // Single-byte characters stay single bytes.
  ASSERT_EQ(jh2bytes(johab.c_str(), triples, sizeof triples), 7);
  // The literal is split around the digit because a hex escape takes as many hex digits as follow;
  // joined, \x01 and 1 would be read as one number.
  EXPECT_EQ(std::string(triples), std::string("\x02\x03\x01" "1" "\x04\x03\x01"));
  EXPECT_EQ(SizeofStr(johab.c_str()), 7);
  char back[kHanTextSize];
  // In the pattern, three H stand for a triple and * for a byte copied as it is. The result counts
  // output bytes, 2 + 1 + 2 = 5, whereas jh2syllable and ks2syllable count syllables.
  EXPECT_EQ(encodejohab(triples, back, sizeof back, "HHH*HHH"), 5);
  EXPECT_EQ(std::string(back), johab);
  EXPECT_EQ(mkjohab("\x02\x03\x01\x04\x03\x01", back, sizeof back), 4);
  EXPECT_EQ(std::string(back), Johab("가나"));
  EXPECT_EQ(syllable2ks("\x02\x03\x01\x04\x03\x01", back, sizeof back), 4);
  EXPECT_EQ(std::string(back), Cp949("가나"));
  EXPECT_EQ(ks2syllable(Cp949("가나").c_str(), triples, sizeof triples), 2);
}

// More than 30 syllables do not convert instead of being cut short.
TEST(HangulCodes, SyllableToKsRefusesMoreThanThirty) {
  std::string triples;
  for (int i = 0; i < 31; ++i) triples += "\x02\x03\x01";
  char out[kHanTextSize];
  // 90 bytes are 30 triples and give 60 bytes of KS text.
  EXPECT_EQ(syllable2ks(triples.substr(0, 90).c_str(), out, sizeof out), 60);
  EXPECT_EQ(syllable2ks(triples.c_str(), out, sizeof out), 0);
}

// The classes are initials 0, semivowels 1, vowels 2, finals 3 and anything else 4. Case matters,
// n being an initial and N a final, and so do the digits: 8 and 9 are vowel letters while 1 is
// none.
TEST(HangulCodes, LetterClasses) {
  for (const char c : std::string("ghqndlmbrsvfjzcktp")) EXPECT_EQ(whattype(c), 0) << c;
  for (const char c : std::string("wy")) EXPECT_EQ(whattype(c), 1) << c;
  for (const char c : std::string("aeoui_89")) EXPECT_EQ(whattype(c), 2) << c;
  for (const char c : std::string("NDLMBSJG*CPHQVTK")) EXPECT_EQ(whattype(c), 3) << c;
  for (const char c : std::string("1 xZ#")) EXPECT_EQ(whattype(c), 4) << c;
  EXPECT_TRUE(Is_head('N') && Is_head('L') && Is_head('B') && Is_head('M'));
  EXPECT_FALSE(Is_head('G'));
}

TEST(HangulCodes, ConverterSelection) {
  const std::string johab = Johab("가");
  char out[kHanTextSize];
  // Selection 0 means KS text and 1 means Johab, set separately for input and output.
  InputHanCode(0);
  OutputHanCode(0);
  EXPECT_EQ(InputConvert(Cp949("가").c_str(), out, sizeof out), 1);
  EXPECT_STREQ(out, "ga");
  EXPECT_EQ(OutputConvert("ga", out, sizeof out), 1);
  EXPECT_EQ(std::string(out), Cp949("가"));
  OutputHanCode(7);  // changes only the stored code
  EXPECT_EQ(OutputHanCodeValue(), 7);
  EXPECT_EQ(OutputConvert("ga", out, sizeof out), 1);
  EXPECT_EQ(std::string(out), Cp949("가"));
  InputHanCode(1);
  OutputHanCode(1);
  EXPECT_EQ(InputConvert(johab.c_str(), out, sizeof out), 1);
  EXPECT_STREQ(out, "ga");
  EXPECT_EQ(OutputConvert("ga", out, sizeof out), 1);
  EXPECT_EQ(std::string(out), johab);
}

}  // namespace
}  // namespace qx::test::kor::hangul_code_test
