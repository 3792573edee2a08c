// The token scanner: runs of one kind, the joining rules of each scan mode,
// the conversion of Windows-1252 and two-byte characters, say-as tags, the
// 29-character and spelled-length cuts, and the offsets of a token.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "lang/eng/preprocess/token_helpers.h"
#include "lang/eng/preprocess/token_scanner.h"

namespace qx::test::eng::token_scanner_test {
namespace {

using namespace qx::eng;

// "text:type" of every token, joined by "|".
std::string Scan(std::string_view text, int32_t mode) {
  const std::string copy(text);
  std::string out;
  uint32_t position = 0;
  for (int guard = 0; guard < 200; ++guard) {
    EngTPPToken token;
    const uint32_t taken = GetEojeolSameType(&token, copy.c_str() + position, position, mode, nullptr, copy.c_str());
    EXPECT_LE(token.length, 29u);
    EXPECT_EQ(token.consumed, taken);
    if (taken == 0 || token.type == kTokenEnd) break;
    position += taken;
    if (!out.empty()) out += "|";
    out += std::string(token.text, token.length) + ":" + std::to_string(token.type);
  }
  return out;
}

struct Case {
  const char* text;
  int32_t mode;
  const char* tokens;
};

TEST(TokenScanner, RunsMarksAndParagraphs) {
  const Case cases[] = {
      {"Hello, world!", kScanGeneral, "Hello:1|,:3|world:1|!:7"},
      {"  \n\n  word", kScanGeneral, ":8|word:1"},
      {"one\ntwo", kScanGeneral, "one:1|two:1"},
      {"wait...", kScanGeneral, "wait:1|...:3"},
      {"stop!!", kScanGeneral, "stop:1|!!:8"},
      {"what?;", kScanGeneral, "what:1|?:7|;:7"},
      {".", kScanSymbol, ".:3"},
      {"--- ==", kScanGeneral, "---:3|==:3"},
      {"a\\\\b", kScanGeneral, "a:1|\\:3|\\:3|b:1"},
      {"a\x81" "b", kScanGeneral, "a:1|b:1"},
      {"\x01\x02x", kScanGeneral, "x:1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Scan(c.text, c.mode), c.tokens) << c.text;
}

TEST(TokenScanner, HighCharactersAndTwoByteSymbols) {
  const Case cases[] = {
      {"caf\xE9", kScanGeneral, "cafe:1"},
      {"\xC6sop", kScanGeneral, "aesop:1"},
      {"na\xEFve", kScanGeneral, "naive:1"},
      {"Stra\xDF" "e", kScanGeneral, "Strasse:1"},
      {"\x80" "5", kScanGeneral, "\xA2\xE6:3|5:2"},
      {"\x93quoted\x94", kScanGeneral, "\":3|quoted:1|\":3"},
      {"a\x97" "b", kScanGeneral, "a:1|--:3|b:1"},
      {"\xB6 \xA9", kScanGeneral, "\xB6:6|\xA9:6"},
      {"\xC5 ", kScanGeneral, "\xA1\xCA:3"},  // the angstrom sign
      {"\xC5ngstr\xF6m", kScanGeneral, "angstrom:1"},
      {"\xA3\xC1\xA3\xC2", kScanGeneral, "AB:1"},
      {"\xA3\xB1\xA3\xB2", kScanGeneral, "12:2"},
      {"\xA3\xBF", kScanGeneral, "?:3"},
      {"\xA2\xFD" "x", kScanGeneral, "\xA2\xFD:3|x:1"},
      {"\xFD\xFEx", kScanGeneral, "\xFD\xFE:3|x:1"},
      {"\xE9\xFD\xFE", kScanGeneral, "e:1|\xFD\xFE:3"},
  };
  for (const Case& c : cases) EXPECT_EQ(Scan(c.text, c.mode), c.tokens) << c.text;
}

TEST(TokenScanner, SayAsTags) {
  const Case cases[] = {
      {"<\xA1\xDD" "A>x</\xA1\xDD>", kScanGeneral, "A:4|x:1|:5"},
      {"<\xA1\xDD\x57>", kScanGeneral, "\x57:4"},
      {"<\xA1\xDDX>", kScanGeneral, "<:3|\xA1\xDD:3|X:1|>:3"},  // a kind above 0x57 is no tag
      {"</\xA1\xDD", kScanGeneral, "<:3|/:3|\xA1\xDD:3"},
  };
  for (const Case& c : cases) EXPECT_EQ(Scan(c.text, c.mode), c.tokens) << c.text;
}

TEST(TokenScanner, NumbersAndOrdinals) {
  const Case cases[] = {
      {"1,000,000", kScanGeneral, "1,000,000:2"},
      {"1,000,000", kScanDate, "1:2|,:3|000:2|,:3|000:2"},
      {"1,000,000", kScanTelephone, "1:2|,:3|000:2|,:3|000:2"},
      {"0,123 1,23", kScanGeneral, "0:2|,:3|123:2|1:2|,:3|23:2"},
      {"3.14 1.2.3", kScanGeneral, "3.14:2|1.2:2|.3:2"},
      {"1.2.3", kScanNumber, "1.2.3:2"},
      {".5 a.5", kScanGeneral, ".5:2|a:1|.:7|5:2"},
      {"21st 22nd 23rd 24th 20th", kScanGeneral, "21st:2|22nd:2|23rd:2|24th:2|20th:2"},
      {"11st 12th 13TH 111th", kScanGeneral, "11:2|st:1|12th:2|13TH:2|111th:2"},
      {"3Rd 3RD 2th 1sta", kScanGeneral, "3:2|Rd:1|3RD:2|2:2|th:1|1:2|sta:1"},
      {"21st", kScanSayAsChars, "21:2|st:1"},
      {"401k 401(K) 401ks", kScanGeneral, "401k:1|401(K):1|401:2|ks:1"},
      {"2a 2x", kScanExpression, "2a:2|2:2|x:1"},
      {"'99 's", kScanDate, "'99:2|'s:1"},
      {"AB12CD", kScanSerialNumber, "AB12CD:1"},
      {"1A2", kScanAddress, "1A2:2"},
  };
  for (const Case& c : cases) EXPECT_EQ(Scan(c.text, c.mode), c.tokens) << c.text << " mode " << c.mode;
}

TEST(TokenScanner, JoiningRulesOfTheModes) {
  const Case cases[] = {
      {"U.S.A e.g int'l", kScanGeneral, "U.S.A:1|e.g:1|int'l:1"},
      {"x-ray O'Neil", kScanGeneral, "x:1|-:3|ray:1|O:1|':3|Neil:1"},
      {"x-ray it's can't wi' y'all", kScanPlainWord, "x-ray:1|it's:1|can't:1|wi':1|y:1|':3|all:1"},
      {"left.Then U.S.A Co.'s", kScanPlainWord, "left:1|.:7|Then:1|U.S.A:1|Co.'s:1"},
      {"he's-going", kScanPlainWord, "he's-going:1"},
      {"x-ray it's Co.'s", kScanUserDictBoundary, "x-ray:1|it's:1|Co.'s:1"},
      {"United States A1B Salt-Lake", kScanAddress, "United States:1|A1B:1|Salt-Lake:1"},
      {"United Statesman", kScanAddress, "United:1|Statesman:1"},
      {"A12", kScanSecondaryAddress, "A12:2"},
      {"Wilkes-Barre O'Hara", kScanCityName, "Wilkes-Barre:1|O'Hara:1"},
      {"O'Neil", kScanBrand, "O'Neil:1"},
      {"w/ A&P S.&P. OK! A/C Mrs. ca.5", kScanCommonAbbr, "w/:1|A&P:1|S.&P.:1|OK!:1|A/C:1|Mrs.:1|ca.:1|5:2"},
      {"a.m. P.M.", kScanSayAsTime, "a.m.:1|P.M.:1"},
      {"pa'anga", kScanCurrency, "pa'anga:1"},
      {"http://x.y", kScanUrl, "http:1|://:3|x:1|.:7|y:1"},
      {"--", kScanSayAsChars, "-:3|-:3"},
  };
  for (const Case& c : cases) EXPECT_EQ(Scan(c.text, c.mode), c.tokens) << c.text << " mode " << c.mode;
}

TEST(TokenScanner, LengthAndSpelledLengthCuts) {
  const std::string thirty_a(30, 'a');
  const std::string nine_w(9, 'w');
  const Case cases[] = {
      // 29 characters at most.
      {thirty_a.c_str(), kScanGeneral, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaa:1|a:1"},
      // "w" spells as seven phones: eight of them fill the 64.
      {nine_w.c_str(), kScanGeneral, "wwwwwwww:1|w:1"},
      // A hyphenated word that hits a limit is cut before its last hyphen.
      {"aeioaeioae-aeioaeioae-aeioaeioae", kScanPlainWord, "aeioaeioae-aeioaeioae:1|-:3|aeioaeioae:1"},
      {"ww-wwwwwww", kScanPlainWord, "ww:1|-:3|wwwwwww:1"},
      // An accented letter that does not fit ends the word before it.
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaa\xDF", kScanGeneral, "aaaaaaaaaaaaaaaaaaaaaaaaaaaa:1|ss:1"},
      {"1234567890123456789012345678901", kScanGeneral, "12345678901234567890123456789:2|01:2"},
      // A clitic or suffix that would not fit is not joined.
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaa'll", kScanPlainWord, "aaaaaaaaaaaaaaaaaaaaaaaaaaaa:1|':3|ll:1"},
      {"1234567890123456789012345678th", kScanGeneral, "1234567890123456789012345678:2|th:1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Scan(c.text, c.mode), c.tokens) << c.text;
}

TEST(TokenScanner, OffsetsBlanksAndMarks) {
  EngTPPToken token;
  EXPECT_EQ(GetEojeolSameType(&token, " \n word next", 10, kScanGeneral, nullptr), 7u);
  EXPECT_EQ(token.blanks, 3u);
  EXPECT_EQ(token.newline, 1u);
  EXPECT_EQ(token.start, 13u);
  EXPECT_EQ(token.end, 17u);
  EXPECT_EQ(token.length, 4u);

  EXPECT_EQ(GetEojeolSameType(&token, "  \n\n  x", 0, kScanGeneral, nullptr), 6u);
  EXPECT_EQ(token.type, static_cast<uint32_t>(kTokenParagraph));
  EXPECT_EQ(token.start, 6u);
  EXPECT_EQ(token.newline, 0u);

  EXPECT_EQ(GetEojeolSameType(&token, "   ", 0, kScanGeneral, nullptr), 3u);
  EXPECT_EQ(token.type, static_cast<uint32_t>(kTokenEnd));
  EXPECT_EQ(GetEojeolSameType(&token, "", 0, kScanGeneral, nullptr), 0u);
  EXPECT_EQ(token.type, static_cast<uint32_t>(kTokenEnd));

  // Mode 8 marks where an accented letter was converted.
  GetEojeolSameType(&token, "caf\xE9s", 0, kScanPlainWord, nullptr);
  EXPECT_EQ(std::string(token.text), "cafes");
  EXPECT_EQ(token.converted_mark, 4);
  GetEojeolSameType(&token, "caf\xE9s", 0, kScanGeneral, nullptr);
  EXPECT_EQ(token.converted_mark, 0);

  // "." starts a number only when no letter stands right before it.
  const char* text = "a.5";
  GetEojeolSameType(&token, text + 1, 1, kScanGeneral, nullptr, text);
  EXPECT_EQ(std::string(token.text), ".");
  GetEojeolSameType(&token, text + 1, 1, kScanGeneral, nullptr);  // no byte before known
  EXPECT_EQ(std::string(token.text), ".5");
}

TEST(TokenScanner, TransformedLengths) {
  struct Length {
    uint8_t byte;
    int32_t length;
  };
  const Length lengths[] = {{'a', 1}, {0x80, 0}, {0x81, 0}, {0xBF, 0}, {0x8A, 2}, {0xDF, 2},
                            {0xE6, 2}, {0xE9, 1}, {0xC5, 1}, {0xFF, 1}, {0x83, 1}};
  for (const Length& l : lengths) EXPECT_EQ(IS_TRANS_HIGH_ASCII_LEN(l.byte), l.length) << int{l.byte};
}


// Under a memo, every place of a text read in several modes, in turn and
// again, gives byte for byte the token a scan without the memo gives (a
// token read alike in every mode among them), and
// the tokens of the words before it those read without the memo; the mode,
// the offset and the count of words each tell them apart. A memo's
// tokens are not given for a text at the same place once the memo has ended,
// and a memo made inside another covers only its own text.
TEST(ScanMemo, GivesWhatAScanGives) {
  const std::string text = "x-ray U.S.A it's Co.'s United States 1,000.5 pa'anga A12 Wilkes-Barre caf\xE9 '99 42 go";
  const int32_t modes[] = {kScanGeneral, kScanPlainWord, kScanAddress, kScanCurrency, kScanNumber,
                           kScanSecondaryAddress, kScanCityName, kScanSayAsChars, kScanDate};
  const auto same = [](const EngTPPToken& a, const EngTPPToken& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const ScanMemo memo(text.c_str());
  for (int round = 0; round < 2; ++round) {
    for (uint32_t place = 0; place < text.size(); ++place) {
      for (const int32_t mode : modes) {
        for (const uint32_t offset : {place, place + 100}) {
          EngTPPToken expected;
          EngTPPToken given;
          std::string copy = text;  // not the memo's text: scanned afresh
          const uint32_t scanned = GetEojeolSameType(&expected, copy.c_str() + place, offset, mode, nullptr,
                                                     copy.c_str());
          const uint32_t taken = GetEojeolSameType(&given, text.c_str() + place, offset, mode, nullptr, text.c_str());
          ASSERT_EQ(taken, scanned) << "place " << place << " mode " << mode << " offset " << offset;
          ASSERT_TRUE(same(given, expected)) << "place " << place << " mode " << mode << " offset " << offset;
        }
        for (const int32_t words : {1, 2, 3}) {
          const std::string copy = text;
          const PrevTokens expected = GetPrevTokens(copy.c_str() + place, place, words, mode);
          const PrevTokens given = GetPrevTokens(text.c_str() + place, place, words, mode);
          ASSERT_TRUE(same(given.prev, expected.prev) && same(given.prevprev, expected.prevprev) &&
                      same(given.prev3, expected.prev3))
              << "place " << place << " mode " << mode << " words " << words;
        }
      }
    }
  }

  std::string changing = "x-ray";
  EngTPPToken token;
  {
    const ScanMemo inner(changing.c_str());
    GetEojeolSameType(&token, changing.c_str(), 0, kScanPlainWord, nullptr, changing.c_str());
    EXPECT_EQ(std::string(token.text), "x-ray");
    // The outer memo's text is still read right inside the inner memo.
    GetEojeolSameType(&token, text.c_str() + 6, 6, kScanGeneral, nullptr, text.c_str());
    EXPECT_EQ(std::string(token.text), "U.S.A");
  }
  changing[1] = ' ';
  GetEojeolSameType(&token, changing.c_str(), 0, kScanPlainWord, nullptr, changing.c_str());
  EXPECT_EQ(std::string(token.text), "x");
}

}  // namespace
}  // namespace qx::test::eng::token_scanner_test
