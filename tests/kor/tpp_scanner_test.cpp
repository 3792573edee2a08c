// The Korean token scanner under its scan modes, and the lexical tests the
// recognisers share.
#include <gtest/gtest.h>

#include <string>

#include "kor/kor_fixture.h"
#include "lang/kor/preprocess/hangul_codes.h"
#include "lang/kor/preprocess/token_scanner.h"

namespace qx::test::kor::tpp_scanner_test {
namespace {

// Runs GetEojeolSameType over short CP949 strings and packs what it reports into one Token, so a
// single comparison checks the text written, the bytes covered, the kind and the cut flag
// together. Tables hold their input in UTF-8; it is converted before the scan, so a Hangul
// syllable, a Hanja or a full-width sign counts as two bytes in the covered figure. The scan tests
// go through Scan, while the lexical tests call the small classifying and number functions
// directly. Nothing is shared between tests, and a failed EXPECT lets the remaining rows run.
struct Token {
  std::string out;
  int32_t covered;
  int32_t kind;
  int32_t cut;
  bool operator==(const Token&) const = default;
};

// GoogleTest uses this operator to print both tokens when a comparison fails. The text goes out as
// the CP949 bytes it holds, unconverted.
std::ostream& operator<<(std::ostream& os, const Token& t) {
  return os << '"' << t.out << "\" covers " << t.covered << " kind " << t.kind << " cut " << t.cut;
}

// Gives all modes a buffer of the URL output size. Both out-parameters start at -1, so a value the
// scanner did not write shows up as -1 in the result.
Token Scan(const std::string& cp949, int32_t mode) {
  char out[kTokenUrlOutSize];
  int32_t kind = -1;
  // The tables expect 0 or 1 here, so the scanner has to write the cut flag even when the token is
  // empty, unlike the kind.
  int32_t cut = -1;
  const int32_t covered = GetEojeolSameType(cp949.c_str(), out, mode, &kind, &cut);
  // The buffer becomes a string up to its first NUL and is not initialised above, so the scanner
  // must terminate it even when it covers nothing.
  return {out, covered, kind, cut};
}

TEST(KorTokenScanner, ModeTable) {
  // The input is converted when the row runs, but the expected token is compared as it stands, so
  // Hangul or Hanja in it must already be wrapped in Cp949.
  struct Case {
    const char* name;
    int32_t mode;
    std::string text;  // UTF-8
    Token token;       // kind -1: not written
  };
  const std::string wide_hangul = "한국어";
  // Covered counts input bytes, not output bytes. "１．５" is three two-byte characters, so it covers
  // 6 although "1.5" has 3, and "1 -2" covers 4 because the dropped blank still counts. A
  // character that cannot end a token is given back: "ab-" covers only 2.
  const Case cases[] = {
      {"plain syllables end at a blank", kScanPlain, "한국 사람", {Cp949("한국"), 4, -1, 0}},
      {"plain Hanja end at Hangul", kScanPlain, "漢字는", {Cp949("漢字"), 4, -1, 0}},
      {"digits with a comma", kScanNumber, "1,234원", {"1,234", 5, -1, 0}},
      {"full-width digits", kScanNumber, "１２３", {"123", 6, -1, 0}},
      {"a full-width period between digits", kScanNumber, "1．5", {"1.5", 4, -1, 0}},
      {"a full-width period between full-width digits", kScanNumber, "１．５", {"1.5", 6, -1, 0}},
      {"34 digits are cut at 28", kScanNumber, std::string(34, '7'), {std::string(28, '7'), 28, -1, 1}},
      {"apostrophes between letters", kScanEnglish, "rock'n'roll", {"rock'n'roll", 11, -1, 0}},
      {"a hyphen between letters", kScanEnglish, "e-mail", {"e-mail", 6, -1, 0}},
      {"two apostrophes in a row", kScanEnglish, "ab''c", {"ab'", 3, -1, 0}},
      {"a final hyphen", kScanEnglish, "ab-", {"ab", 2, -1, 0}},
      {"full-width letters", kScanEnglish, "ＡＢc", {"ABc", 5, -1, 0}},
      {"a date of periods", kScanDate, "2024.1.2", {"2024.1.2", 8, -1, 0}},
      {"a date mixing period and dash", kScanDate, "2024.1-2", {"2024.1", 6, -1, 0}},
      {"a middle dot", kScanDate, "3·1", {"3.1", 4, 5, 0}},
      {"a full-width dash", kScanDate, "1－2", {"1-2", 4, 3, 0}},
      {"a blank before a dash", kScanDate, "1 -2", {"1-2", 4, -1, 0}},
      {"a blank after a dash", kScanTelephone, "1- 2", {"1-2", 4, -1, 0}},
      {"a blank between numbers", kScanScore, "1 2", {"1", 1, -1, 0}},
      {"an ideographic blank between numbers", kScanScore, "1　2", {"1", 1, -1, 0}},
      {"a blank before Hangul", kScanDate, "1 가", {"1", 1, -1, 0}},
      {"an ideographic blank before Hangul", kScanDate, "1　가", {"1", 3, -1, 0}},
      {"a time", kScanTime, "10:30분", {"10:30", 5, -1, 0}},
      {"a unit expression", kScanUnit, "1.5+2.5", {"1.5+2.5", 7, -1, 0}},
      {"a full-width plus does not restart the period", kScanUnit, "1.5＋2.5", {"1.5+2", 6, -1, 0}},
      {"two periods in a number", kScanUnit, "1.2.3", {"1.2", 3, -1, 0}},
      {"a number and a dash only", kScanUnit, "1-", {"", 0, -1, 0}},
      {"a registration number", kScanRegistration, "800101-1234567", {"800101-1234567", 14, -1, 0}},
      {"a telephone number", kScanTelephone, "02)123-4567", {"02)123-4567", 11, -1, 0}},
      {"a URL keeps the double slash, ends after a later one", kScanUrl, "http://a.b/c", {"http://a.b/", 11, -1, 0}},
      {"a slash after a letter ends the URL token", kScanUrl, "ab/cd", {"ab/", 3, -1, 0}},
      {"a final question mark", kScanUrl, "ab?", {"ab", 2, -1, 0}},
      {"a one-byte unit", kScanOneByteUnit, "km/h", {"km/h", 4, -1, 0}},
      {"a final slash of a unit", kScanOneByteUnit, "km/", {"km", 2, -1, 0}},
      {"a score", kScanScore, "3:2", {"3:2", 3, -1, 0}},
      {"an address number", kScanAddress, "12-3/4", {"12-3/4", 6, -1, 0}},
      {"plain digits", kScanDigits, "12-3", {"12", 2, -1, 0}},
      {"a closing parenthesis goes back", kScanTelephone, "12)", {"12", 2, -1, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Scan(Cp949(c.text), c.mode), c.token) << c.name;
}

// A form needs a number, an operator and another number; "1" and "1+" give an empty token and
// leave the kind unwritten. In these rows a plus, an asterisk or an equals sign gives kind 1 even
// after a dash, as in "1-2+3"; otherwise a leading dash gives 2 and a leading slash 3.
TEST(KorTokenScanner, NumberForms) {
  struct Case {
    const char* text;  // UTF-8
    Token token;
  };
  // A leading zero is judged by its place: "01+2" is refused outright, "1-01" is accepted whole,
  // and "1+01" falls back to "1" but still reports kind 1.
  const Case cases[] = {
      {"1-2/3", {"1-2/3", 5, 2, 0}}, {"1/2-3", {"1/2-3", 5, 3, 0}}, {"1-2+3", {"1-2+3", 5, 1, 0}},
      {"1=-2", {"1=-2", 4, 1, 0}},   {"1", {"", 0, -1, 0}},         {"1+", {"", 0, -1, 0}},
      {"1-2-", {"1-2", 3, 2, 0}},    {"1*2-", {"1*2", 3, 1, 0}},    {"1+01", {"1", 1, 1, 0}},
      {"1-01", {"1-01", 4, 2, 0}},   {"01+2", {"", 0, -1, 0}},      {"01.5", {"", 0, -1, 0}},
      {"1．5+2", {"1.5+2", 6, 1, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Scan(Cp949(c.text), kScanNumberForm), c.token) << c.text;
}

TEST(KorTokenScanner, MarkupRegionCodeEndsEveryToken) {
  // 0xFD 0xFE has the form of a Hanja but is the markup's region code.
  const std::string text = Cp949("漢") + "\xFD\xFE" + Cp949("字");
  // Hanja normally run on, as 漢字 covering 4 bytes shows in the mode table, so stopping at 2 here
  // is due to the region code alone.
  EXPECT_EQ(Scan(text, kScanPlain), (Token{Cp949("漢"), 2, -1, 0}));
  // At the very start the code yields zero covered bytes, so a caller cannot advance by the
  // covered count alone.
  EXPECT_EQ(Scan("\xFD\xFE", kScanPlain), (Token{"", 0, -1, 0}));
}

TEST(KorLexicalTests, ClassesBlanksAndBraces) {
  // The expected string lists one class letter per argument in the same order: 'a' gives E, '7'
  // gives N, and so on to the lead byte 0xB0, which gives H.
  EXPECT_EQ(std::string({GetPrepCode('a'), GetPrepCode('7'), GetPrepCode(' '), GetPrepCode('\n'), GetPrepCode(':'),
                         GetPrepCode('!'), GetPrepCode('%'), GetPrepCode('\xB0')}),
            "ENS#,.*H");
  EXPECT_EQ(KorTPP_IsBlank("\t"), 1);
  // The result is the width of the blank in bytes, so the two-byte ideographic blank gives 2. The
  // brace tests below return 1 even for a two-byte brace.
  EXPECT_EQ(KorTPP_IsBlank("\xA1\xA1"), 2);
  EXPECT_EQ(KorTPP_IsBlank("x"), 0);
  EXPECT_EQ(KorTPP_IsOpenBrace("("), 1);
  EXPECT_EQ(KorTPP_IsOpenBrace("\xA3\xA8"), 1);
  EXPECT_EQ(KorTPP_IsCloseBrace("\xA3\xA9"), 1);
  EXPECT_EQ(KorTPP_IsCloseBrace("("), 0);
  int32_t kind = -1;
  // Offset 5 is the second closing parenthesis, not the first one at offset 2.
  EXPECT_EQ(GetCloseParenthesis("ab)(c)d", &kind), 5);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(GetCloseParenthesis("abc", &kind), 0);
  // The kind still held 1 from the call before, so this shows that a failed search writes it back
  // to 0.
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(IsJong(Cp949("각").c_str()), 1);
  EXPECT_EQ(IsJong(Cp949("가").c_str()), 0);
}

TEST(KorLexicalTests, NumbersOperatorsAndReadings) {
  char out[64];
  // Commas are accepted only when they group thousands, and the number is then written without
  // them. A comma after a decimal period is refused too.
  EXPECT_EQ(IsValidComma("1,234,567", out), 1);
  EXPECT_STREQ(out, "1234567");
  EXPECT_EQ(IsValidComma("12,34", out), 0);
  EXPECT_EQ(IsValidComma("1.5,000", out), 0);
  // The first part is taken with its comma, so 3 bytes are used while only "12" is written.
  EXPECT_EQ(GetNumSplitComma("12,3", out), 3);
  EXPECT_STREQ(out, "12");
  char word[16];
  EXPECT_EQ(GetValidNum("3+4", out, word), 2);
  EXPECT_STREQ(out, "3");
  EXPECT_EQ(Convert(word, "UTF-8", "CP949"), "플러스");
  // The blank before the operator is counted, and the minus between two numbers is read as a range
  // word, not as a minus.
  EXPECT_EQ(GetValidNum("3 -4", out, word), 3);
  EXPECT_EQ(Convert(word, "UTF-8", "CP949"), "에서");
  EXPECT_EQ(GetOperator("+-3", out), 2);
  EXPECT_EQ(Convert(out, "UTF-8", "CP949"), "플러스 마이너스");
  // Two signs in a row are read, but a third makes the whole run fail.
  EXPECT_EQ(GetOperator("+-+3", out), 0);
  EXPECT_EQ(GetOperator("->", out), 0);
  EXPECT_EQ(IsTimeEng("p.m."), 2);
  EXPECT_EQ(IsTimeEng("AM"), 1);
  EXPECT_EQ(IsTimeEng("pM"), 0);
  // Converts the counter to CP949 and the reading back to UTF-8, so the checks below can use plain
  // literals.
  const auto ordinal = [](const char* number, const char* measure) {
    char text[32];
    GetOrdinalHan(number, Cp949(measure).c_str(), text, sizeof text);
    return Convert(text, "UTF-8", "CP949");
  };
  EXPECT_EQ(ordinal("3", "개"), "세");
  EXPECT_EQ(ordinal("20", "개"), "스무");
  EXPECT_EQ(ordinal("21", "개"), "스물 한");
  // The numeral changes with the counter: 3 is 세 before 개, but the 3 of 13 becomes 서 before 말.
  EXPECT_EQ(ordinal("13", "말"), "열 서");
  EXPECT_EQ(ordinal("4", "냥"), "넉");
  EXPECT_EQ(ordinal("100", "개"), "");
  // The same first syllable passes before a blank and fails when another syllable follows it.
  EXPECT_EQ(IsUnitXn(Cp949("당 ").c_str()), 1);
  EXPECT_EQ(IsUnitXn(Cp949("당신").c_str()), 0);
  // The word alone does not decide; the same text is refused under another tag.
  EXPECT_EQ(IsAfterScoreWord(Cp949("승리").c_str(), Tag("na")), 1);
  EXPECT_EQ(IsAfterScoreWord(Cp949("승리").c_str(), Tag("nc")), 0);
  EXPECT_EQ(IsBeforeTimeWord(Cp949("일").c_str(), Tag("nb")), 0);
}

}  // namespace
}  // namespace qx::test::kor::tpp_scanner_test
