// French number reading: cardinals from zero to billions with their
// agreements, decimals, ordinals, address groups, the written-ordinal test,
// and the number utilities (French and English number forms, plurals, digit
// reading, two-byte conversion).
#include <gtest/gtest.h>

#include <string>

#include "cfr/cfr_fixture.h"
#include "lang/cfr/preprocess/number_reading.h"
#include "lang/cfr/preprocess/tpp_utils.h"

namespace qx::test::cfr::preprocess_numbers_test {
namespace {

// The buffer starts empty because the cardinal reader writes behind the text already there, as the
// test of a zero behind words shows.
std::string Cardinal(const std::string& text, int16_t gender = kGenderNone) {
  char out[kReadingSize] = {};
  Convert2Cardinal(out, sizeof(out), text.c_str(), gender);
  return out;
}

// The kind found by IsOrdinalNumber is handed on to the reader, so these cases test the two
// together: a wrong kind shows up as a wrong ending.
std::string Ordinal(const std::string& text) {
  char out[kReadingSize] = {};
  Convert2Ordinal(out, sizeof(out), text.c_str(), IsOrdinalNumber(text.c_str()), kGenderNone);
  return out;
}

// Reads a number as an address says it, in groups instead of as one cardinal.
std::string Address(const std::string& text) {
  char out[kReadingSize] = {};
  Convert2AddressNum(out, sizeof(out), text.c_str(), kGenderNone);
  return out;
}

TEST(FrenchNumbers, Cardinals) {
  struct Case {
    std::string text;
    int16_t gender;
    std::string words;
  };
  // Rows sit in pairs around each rule. "quatre vingts" and "deux cents" lose their s before a
  // further number, as in 81 and 201. The feminine changes a final "un" only, so 71 and a million
  // stay as they are. A period before three digits groups them (1.000), otherwise it is spoken
  // (3.14). Decimals are read as a number, with a leading zero said first: 3,50 ends in
  // "cinquante", 3,05 in "zéro cinq". Sixteen digits are read one by one.
  const Case cases[] = {
      {"0", 0, "z\xE9ro"},
      {"00", 0, "z\xE9ro"},
      {"1", 0, "un"},
      {"1", 'F', "une"},
      {"16", 0, "seize"},
      {"17", 0, "dix sept"},
      {"21", 0, "vingt et un"},
      {"21", 'F', "vingt et une"},
      {"61", 'F', "soixante et une"},
      {"70", 0, "soixante dix"},
      {"71", 0, "soixante et onze"},
      {"71", 'F', "soixante et onze"},
      {"77", 0, "soixante dix sept"},
      {"80", 0, "quatre vingts"},
      {"81", 0, "quatre vingt un"},
      {"81", 'F', "quatre vingt une"},
      {"90", 0, "quatre vingt dix"},
      {"91", 0, "quatre vingt onze"},
      {"99", 0, "quatre vingt dix neuf"},
      {"100", 0, "cent"},
      {"200", 0, "deux cents"},
      {"201", 0, "deux cent un"},
      {"1000", 0, "mille"},
      {"1001", 0, "mille un"},
      {"2000", 0, "deux mille"},
      {"21000", 'F', "vingt et une mille"},
      {"200000", 0, "deux cents mille"},
      {"1000000", 0, "un million"},
      {"1000000", 'F', "un million"},
      {"2000000", 0, "deux millions"},
      {"1000000000", 0, "un milliard"},
      {"2000000000", 0, "deux milliards"},
      {"100000000000", 0, "cent milliards"},
      {"1000000000000", 0, "billion"},
      {"2000000000000", 0, "deux billions"},
      {"2000000000001", 'F', "deux billions une"},
      {"1.000", 0, "mille"},
      {"3,05", 0, "trois virgule z\xE9ro cinq"},
      {"3,50", 0, "trois virgule cinquante"},
      {"2,0", 0, "deux virgule z\xE9ro"},
      {"3.14", 0, "trois point quatorze"},
      {"1,234.5", 0, "mille deux cent trente quatre point cinq"},
      {",5", 0, "virgule cinq"},
      {"1234567890123456", 0, "un deux trois quatre cinq six sept huit neuf z\xE9ro un deux trois quatre cinq six"},
  };
  // The gender is part of the message because some texts, such as 21, occur with and without it.
  for (const Case& c : cases) EXPECT_EQ(Cardinal(c.text, c.gender), c.words) << c.text << " " << c.gender;
}

TEST(FrenchNumbers, ZeroAppendsNothingBehindWords) {
  char out[kReadingSize] = "trois";
  // A lone zero is "zéro" in an empty buffer, but behind other words it adds nothing and leaves
  // them untouched.
  Convert2Cardinal(out, sizeof(out), "0", kGenderNone);
  EXPECT_STREQ(out, "trois");
}

TEST(FrenchNumbers, ReadersNeverPassTheBuffer) {
  char out[12] = {};
  // The full reading needs far more than 12 bytes, so it has to be cut. A length below the
  // buffer's size shows that the end mark is still inside.
  Convert2Cardinal(out, sizeof(out), "777777777777", kGenderNone);
  EXPECT_LT(std::strlen(out), sizeof(out));
  // The buffer is not cleared in between, so the digit reader starts with what the cardinal reader
  // left and has to respect the space that remains.
  Convert2Digit(out, sizeof(out), "12345678901234567890");
  EXPECT_LT(std::strlen(out), sizeof(out));
}

TEST(FrenchNumbers, Ordinals) {
  struct Case {
    std::string text;
    std::string words;
  };
  // "1e" gives "premier", like "1er", while a 1 at the end of a larger number gives "unième", as
  // in 21e and 1001e. A decimal has no ordinal, so 2,5e is read as a plain number without its
  // ending.
  const Case cases[] = {
      {"1er", "premier"},         {"1re", "premi\xE8re"},        {"1\xE8re", "premi\xE8re"},
      {"1e", "premier"},          {"2e", "deuxi\xE8me"},         {"5e", "cinqui\xE8me"},
      {"9e", "neuvi\xE8me"},      {"4e", "quatri\xE8me"},        {"11e", "onzi\xE8me"},
      {"21e", "vingt et uni\xE8me"}, {"80e", "quatre vingti\xE8me"}, {"1001e", "mille et uni\xE8me"},
      {"1000e", "milli\xE8me"},   {"1000000e", "millioni\xE8me"}, {"3\xE8me", "troisi\xE8me"},
      {"2,5e", "deux virgule cinq"},
  };
  for (const Case& c : cases) EXPECT_EQ(Ordinal(c.text), c.words) << c.text;
}

TEST(FrenchNumbers, WrittenOrdinals) {
  struct Case {
    std::string text;
    int32_t kind;
  };
  // The kind tells the ending: 1 for er, 2 for re, 3 for ère, 4 for ème in small or capital
  // letters, 5 for a bare e. The endings er and re need the number to be exactly 1, so 2er, 11er
  // and 2re give 0. Digits have to come first, which rules out "e" and "x2e".
  const Case cases[] = {{"1er", 1}, {"1re", 2}, {"1\xE8re", 3}, {"1\xE8me", 4}, {"3\xC8ME", 4}, {"2e", 5},
                        {"21e", 5}, {"2er", 0}, {"11er", 0},    {"2re", 0},     {"e", 0},        {"", 0},
                        {"x2e", 0},  {"7E", 0},  {"1E", 0}};  // a capital E after digits: a hexadecimal digit
  for (const Case& c : cases) EXPECT_EQ(IsOrdinalNumber(c.text.c_str()), c.kind) << c.text;
}

TEST(FrenchNumbers, AddressGroups) {
  struct Case {
    std::string text;
    std::string words;
  };
  // Three digits split into one and two (5, 14), four into two pairs (12, 34), and a zero opening
  // a pair is said, as in 2005. Round hundreds and thousands stay whole, with "un mille" where the
  // cardinal is just "mille". Other numbers of five digits or more are read digit by digit.
  const Case cases[] = {
      {"7", "sept"},
      {"07", "z\xE9ro sept"},
      {"00", "z\xE9ro z\xE9ro"},
      {"42", "quarante deux"},
      {"514", "cinq quatorze"},
      {"305", "trois z\xE9ro cinq"},
      {"300", "trois cents"},
      {"1234", "douze trente quatre"},
      {"2005", "vingt z\xE9ro cinq"},
      {"3000", "trois mille"},
      {"1000", "un mille"},
      {"12000", "douze mille"},
      {"12345", "un deux trois quatre cinq"},
      {"123456", "un deux trois quatre cinq six"},
  };
  for (const Case& c : cases) EXPECT_EQ(Address(c.text), c.words) << c.text;
}

TEST(FrenchNumbers, RomanNumeralsAndLetterPhones) {
  const struct {
    const char* text;
    // Only the standard spelling in capitals counts, up to MMMCMXCIX, 3000 + 900 + 90 + 9 = 3999.
    // Repeats such as IIII, false pairs such as IC, small letters and empty text give -1.
    int32_t value;
  } kRoman[] = {
      {"IX", 9},     {"XIV", 14},  {"XLII", 42},   {"MCMXCIX", 1999}, {"MMMCMXCIX", 3999},
      {"ix", -1},    {"IIII", -1}, {"IC", -1},     {"VX", -1},        {"MMMM", -1},
      {"XIVX", -1},  {"", -1},     {"MMMDCCCLXXXVIIII", -1},
  };
  for (const auto& c : kRoman) EXPECT_EQ(GetExactRomanNumeral(c.text), c.value) << c.text;
  EXPECT_EQ(GetExactRomanNumeral(nullptr), -1);
  EXPECT_EQ(GetAlphaPhoneLen4Char('a'), 1);
  EXPECT_EQ(GetAlphaPhoneLen4Char('X'), 3);
  EXPECT_EQ(GetAlphaPhoneLen4Char('y'), 5);
  EXPECT_EQ(GetAlphaPhoneLen4Char('w'), 7);
  EXPECT_EQ(GetAlphaPhoneLen4Char(0xE9), 1);  // é spells as e
  EXPECT_EQ(GetAlphaPhoneLen4Char('3'), 0);
}

TEST(FrenchNumberUtilities, NumberForms) {
  struct Case {
    std::string text;
    int32_t french;
    int32_t english;
    int32_t all_number;
  };
  // The French form groups by periods and takes a decimal comma, the English one the reverse.
  // "1.000.00" fails as French since its last group has two digits, and "01" fails in both for its
  // leading zero. The all-number test is looser and accepts these two, but not a blank or a
  // separator at the end.
  const Case cases[] = {
      {"1.000.000", 1, 0, 1}, {"1.000.00", 0, 0, 1}, {"1 000", 0, 0, 0}, {"12,50", 1, 0, 1},
      {"1.234.567,89", 1, 0, 1}, {"1.23", 0, 1, 1},  {"0.5", 0, 1, 1},  {"01", 0, 0, 1},
      {"3,", 0, 0, 0},        {",5", 1, 0, 1},       {"1,5", 1, 0, 1},  {"1.", 0, 0, 0},
      {"1,000.5", 0, 1, 1},   {"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsArithmeticNum(c.text.c_str()), c.french) << c.text;
    EXPECT_EQ(IsArithmeticNum_ENG(c.text.c_str()), c.english) << c.text;
    EXPECT_EQ(IsAllNumber(c.text.c_str()), c.all_number) << c.text;
  }
}

TEST(FrenchNumberUtilities, PluralsWithoutOverflow) {
  struct Case {
    std::string text;
    int32_t plural;
  };
  // 30 digits: read without a wrapping integer, far above 1.
  const Case cases[] = {{"1", 0},   {"1,5", 1}, {"1.5", 1}, {"0,5", 0}, {"2", 1},
                        {"1,0", 0}, {"0", 0},   {"100000000000000000000000000000", 1},
                        {"18446744073709551617", 1}, {"", 0}};
  // A value is plural only above 1, so 1,5 is and 1,0 is not. 18446744073709551617 is 2^64 + 1,
  // which would wrap to 1 in 64 bits and wrongly count as singular.
  for (const Case& c : cases) EXPECT_EQ(IsPluralNum(c.text.c_str()), c.plural) << c.text;
  // A value too large for 64 bits stops at the maximum instead of wrapping.
  EXPECT_EQ(DigitValue("99999999999999999999999999999"), UINT64_MAX);
  // Separators are skipped, so this reads 1234 and not 1.
  EXPECT_EQ(DigitValue("1.234"), 1234u);
}

TEST(FrenchNumberUtilities, DigitsAndPostalCodes) {
  char out[kReadingSize] = {};
  Convert2Digit(out, sizeof(out), "007");
  EXPECT_STREQ(out, "z\xE9ro z\xE9ro sept");
  // The digit reader appends, so without this reset "sept" would stay in front of the next result.
  out[0] = '\0';
  Convert2Digit(out, sizeof(out), "12,5");
  EXPECT_STREQ(out, "un deux virgule cinq");
  // No reset is needed here: this reader replaces the earlier "un deux virgule cinq".
  Convert2AddressNum_CAN(out, sizeof(out), "H2X");
  EXPECT_STREQ(out, "H deux X");
  // The result tells the halves of a Canadian code apart: 1 for letter, digit, letter and 2 for
  // digit, letter, digit. The pattern alone is not enough, since a first half opening with D is
  // refused.
  EXPECT_EQ(IsZipCode_CAN("H2X", 3), 1);
  EXPECT_EQ(IsZipCode_CAN("1Y4", 3), 2);
  EXPECT_EQ(IsZipCode_CAN("D2X", 3), 0);
  EXPECT_EQ(IsZipCode_USA("12345", 5), 1);
  EXPECT_EQ(IsZipCode_USA("1234a", 5), 0);
}

TEST(FrenchNumberUtilities, TwoByteCharacters) {
  // Both bytes count: after the lead byte AE, C2 is accepted and C3 is not.
  EXPECT_EQ(IsDoubleBytesChar("\xA3\xC1"), 1);
  EXPECT_EQ(IsDoubleBytesChar("\xAE\xC2"), 1);
  EXPECT_EQ(IsDoubleBytesChar("\xAE\xC3"), 0);
  // The markup's region-start code is one two-byte character.
  EXPECT_EQ(IsDoubleBytesChar("\xFD\xFE"), 1);
  EXPECT_EQ(IsDoubleBytesChar("\xA1"), 0);
  char out[32];
  // The result is the number of input bytes converted, not of characters written: six bytes in,
  // three letters out. Each letter is the second byte less 0x80, so C1 gives 41, "A".
  EXPECT_EQ(ConvertDBL2SGL_Char(out, "\xA3\xC1\xA3\xC2\xA3\xC3", 6, kDblLetters), 6);
  EXPECT_STREQ(out, "ABC");
  // One two-byte sign can become two characters, so the output is not always half the input's
  // length.
  EXPECT_EQ(ConvertDBL2SGL_Char(out, "\xA1\xB6", 2, kDblSymbol), 2);
  EXPECT_STREQ(out, "<<");
  EXPECT_EQ(ConvertDBL2SGL_Char(out, "\xA3\xA1", 2, kDblSymbol), 2);
  EXPECT_STREQ(out, "!");
  // Plain single-byte text is not converted, and the result is 0.
  EXPECT_EQ(ConvertDBL2SGL_Char(out, "ab", 2, kDblSymbol), 0);
}

}  // namespace
}  // namespace qx::test::cfr::preprocess_numbers_test
