// The say-as tag bytes, the say-as driver and the SSML converters: content,
// format, detail and pause time to the exact tag bytes, or -1 with the
// content unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lang/eng/sayas/pron_tags.h"
#include "lang/eng/sayas/sayas_converters.h"
#include "lang/eng/sayas/sayas_tag.h"

namespace qx::test::eng::sayas_converters_test {
namespace {

using qx::eng::qxml_sayas;

// Room given to the converters unless a case passes its own size. It is far above what the short
// cases need, so a row that fails does so because of its content or options and not for lack of
// room.
constexpr int32_t kOutSize = 1536;

// An open tag is five bytes: '<', the two marker bytes, the kind letter and '>'. The kind is
// appended as a char and not written into the literal, because a hex escape takes in each hex
// digit that follows it: "\xDDE" would be read as one escape, not as 0xDD and 'E'.
std::string Open(char kind) { return std::string("<\xA1\xDD") + kind + ">"; }
// The close tag is also five bytes, so a tag adds ten bytes to its body. The size checks further
// down count on this.
const std::string kClose = "</\xA1\xDD>";
std::string Tag(char kind, const std::string& body) { return Open(kind) + body + kClose; }

// Fields are filled by position, so their order matters in the case tables: key, content, format,
// detail, pause time. A row may stop after the content, and the rest is then empty. To give only a
// pause time, a row has to spell out an empty format and detail.
struct Request {
  std::string interpret_as;
  std::string content;
  std::string format = "";
  std::string detail = "";
  std::string pausetime = "";
};

// The text is what stands before the first null byte in the output buffer, so bytes after the
// terminator are not compared.
struct Converted {
  int32_t result;
  std::string out;
};

// Runs one request through the driver. The driver takes plain char pointers, so the strings are
// copied into writable, null-terminated buffers first. The output size must be above zero and is
// passed on unchanged, which lets a test find the exact size at which a conversion stops fitting.
Converted Convert(const Request& r, int32_t out_size = kOutSize) {
  std::vector<char> content(r.content.begin(), r.content.end());
  content.push_back('\0');
  std::vector<char> interpret_as(r.interpret_as.begin(), r.interpret_as.end());
  interpret_as.push_back('\0');
  char format[64] = {};
  char detail[64] = {};
  char pausetime[64] = {};
  // The arrays start zeroed and at most 63 bytes are copied, so the last byte stays null even for
  // a longer option. An option above 63 characters would reach the driver cut short, so cases must
  // stay below that.
  std::strncpy(format, r.format.c_str(), sizeof format - 1);
  std::strncpy(detail, r.detail.c_str(), sizeof detail - 1);
  std::strncpy(pausetime, r.pausetime.c_str(), sizeof pausetime - 1);
  // The buffer is filled with a non-zero byte, so a result without its terminator shows up as
  // trailing 0x7F bytes instead of passing by luck on zeroed memory.
  std::vector<char> out(static_cast<size_t>(out_size), '\x7F');
  const int32_t result =
      qxml_sayas(content.data(), out.data(), out_size, interpret_as.data(), format, detail, pausetime, nullptr);
  return {result, std::string(out.data())};
}

// An empty expected text stands for failure, so this table cannot express a conversion that
// succeeds with an empty output. A success row needs the complete tag bytes.
struct Case {
  Request request;
  std::string expected;  // empty: the request fails and out holds the content
};

// Checks the result code and the output together: 1 with the exact tag, or -1 with the content as
// given, outer blanks included. The checks are EXPECT and not ASSERT, so one failing row does not
// hide the rows after it.
void ExpectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const Request& r = c.request;
    // PrintToString escapes the marker bytes and other unprintable bytes, so the trace of a
    // failing row can be read.
    SCOPED_TRACE(testing::PrintToString(r.interpret_as + " [" + r.content + "] format=" + r.format +
                                        " detail=" + r.detail + " pause=" + r.pausetime));
    const Converted got = Convert(r);
    if (c.expected.empty()) {
      EXPECT_EQ(got.result, -1);
      EXPECT_EQ(got.out, r.content);
    } else {
      EXPECT_EQ(got.result, 1);
      EXPECT_EQ(got.out, c.expected);
    }
  }
}

// The whole key has to match apart from case: one letter too many ("cardinals"), a mere beginning
// ("card") and an empty key all fail. The kinds differ by prefix too, since vxml:time gives 'M'
// where ssml:time gives 'B'.
TEST(SayAsDriver, KeysAreFoundWhateverTheirCase) {
  ExpectCases({
      {{"ssml:cardinal", "12"}, Tag('E', "12")},
      {{"SSML:Cardinal", "12"}, Tag('E', "12")},
      {{"ssml:cardinals", "12"}, ""},
      {{"", "12"}, ""},
      {{"ssml:card", "12"}, ""},
      {{"VXML:Time", "0930"}, Tag('M', "09:30")},
      {{"Sapi:Web", "example.com"}, Tag('Q', "example.com")},
      {{"QXML:DURATION", "1:30"}, Tag('V', "1:30:N")},
  });
}

// The pause time runs from 0 to 65535, and 0 still writes a prefix, which differs from giving no
// pause time. Characters (kind 'D') put 0xFF around the number instead of '|', since '|' can be a
// character to spell. The literals are split after "\xFF" so that the digits behind it do not join
// the escape.
TEST(SayAsDriver, TagBytesWithAndWithoutPausePrefix) {
  const Converted with = Convert({"ssml:cardinal", "12", "", "", "250"});
  EXPECT_EQ(with.out, Open('E') + "|250|12" + kClose);
  // Five bytes of open tag, five of "|250|", two of content and five of close tag make 17. Without
  // the prefix 12 remain.
  EXPECT_EQ(with.out.size(), 17u);
  const Converted without = Convert({"ssml:cardinal", "12"});
  EXPECT_EQ(without.out.size(), 12u);
  ExpectCases({
      {{"ssml:cardinal", "12", "", "", "0"}, Open('E') + "|0|12" + kClose},
      {{"ssml:cardinal", "12", "", "", "65535"}, Open('E') + "|65535|12" + kClose},
      {{"ssml:cardinal", "12", "", "", "65536"}, ""},
      {{"ssml:cardinal", "12", "", "", "-1"}, ""},
      {{"ssml:cardinal", "12", "", "", "1x"}, ""},
      {{"ssml:characters", "ab", "", "", "300"}, Open('D') + "\xFF" "300\xFF" "ab" + kClose},
  });
}

// The request as given comes back on a failure, even after a converter
// trimmed it or wrote a part of its tags.
TEST(SayAsDriver, FailureGivesTheContentUnchanged) {
  // In the first row the outer blanks must come back although trimming is part of the conversion.
  // In the second the quote stands behind 120 letters, and a chunk holds 98, so the bad byte lies
  // beyond the first chunk. The third is blank throughout and has nothing to convert.
  ExpectCases({
      {{"ssml:cardinal", "  12 x "}, ""},
      {{"ssml:characters", std::string(120, 'a') + "\"", "", "", ""}, ""},
      {{"ssml:cardinal", "   "}, ""},
  });
}

// Content that carries the marker bytes would let a client's text close the
// tag early and forge one of its own: every converter refuses it.
TEST(SayAsDriver, ContentWithAMarkerIsRefused) {
  // Holds a complete close tag and then an open tag of kind 'T'. Wrapped unchecked, it would read
  // as a finished tag around "12" followed by a second tag.
  const std::string forged = "12</\xA1\xDD><\xA1\xDDT>x";
  // The two marker bytes are enough for a refusal, even without angle brackets around them. The
  // pair has to be matched as a whole: the pound symbol that sapi:currency accepts, A1 CC, shares
  // its first byte with the marker.
  ExpectCases({
      {{"ssml:cardinal", forged}, ""},
      {{"ssml:characters", "ab\xA1\xDD"}, ""},
      {{"ssml:telephone", "555\xA1\xDD" "1234"}, ""},
      {{"vxml:digits", forged}, ""},
      {{"sapi:currency", "$5\xA1\xDD"}, ""},
      {{"sapi:time", "10:30\xA1\xDD"}, ""},
  });
}

// Two limits apply. A cardinal body has 512 bytes with its null, so 511 digits pass and 512 do
// not. The output must hold the tags as well: 1400 letters make 15 chunks of up to 98, whose tags
// add 150 bytes, and 1550 is more than 1536.
TEST(SayAsDriver, LongContentNeverConverts) {
  // Bodies are built in 512 bytes.
  EXPECT_EQ(Convert({"ssml:cardinal", std::string(511, '1')}, 1536).result, 1);
  EXPECT_EQ(Convert({"ssml:cardinal", std::string(512, '1')}, 1536).result, -1);
  // Chunk tags count against the room as well.
  EXPECT_EQ(Convert({"ssml:characters", std::string(1400, 'a')}, 1536).result, -1);
  // With ten tag bytes this content comes to exactly 1536 and leaves no byte for the null. The
  // content alone still fits, so it must come back whole.
  const Converted at_limit = Convert({"ssml:cardinal", std::string(1526, '1')}, 1536);
  EXPECT_EQ(at_limit.result, -1);
  EXPECT_EQ(at_limit.out, std::string(1526, '1'));
  // Content and body leave room for the tag around them.
  EXPECT_EQ(Convert({"ssml:cardinal", "123456"}, 16).result, -1);
  // Six digits, ten tag bytes and the null make 17, so this is the smallest size that works. For
  // two digits the same sum gives 13.
  EXPECT_EQ(Convert({"ssml:cardinal", "123456"}, 17).result, 1);
  EXPECT_EQ(Convert({"ssml:cardinal", "12"}, 13).result, 1);
}

// The format is the decimal-point character and the detail the grouping character. The body comes
// out in one form whichever were given: grouping dropped, '.' as the point. So "1.234,5" with ','
// and '.' becomes "1234.5".
TEST(SayAsCardinal, FormatAndDetail) {
  // With both options empty '.' is the point, as "3.25" shows, but a grouping character given
  // alone leaves no point at all. Group lengths are not checked: "1,2.5" gives "12.5". Each option
  // is at most one character, and the two must differ, or a mark in the number could be read
  // either way.
  ExpectCases({
      {{"ssml:cardinal", "-1,234.5", ".", ","}, Tag('E', "-1234.5")},
      {{"ssml:cardinal", "-1,234.5", "", ","}, ""},  // no decimal-point character
      {{"ssml:cardinal", "1.234,5", ",", "."}, Tag('E', "1234.5")},
      {{"ssml:cardinal", "1,2.5", ".", ","}, Tag('E', "12.5")},
      {{"ssml:cardinal", "1,234"}, ""},  // no grouping character by default
      {{"ssml:cardinal", "+7"}, Tag('E', "+7")},
      {{"ssml:cardinal", " 3.25 "}, Tag('E', "3.25")},
      {{"ssml:cardinal", "5-"}, ""},
      {{"ssml:cardinal", "+-5"}, ""},
      {{"ssml:cardinal", "1.2.3"}, ""},
      {{"ssml:cardinal", ".5"}, ""},
      {{"ssml:cardinal", "5."}, ""},
      {{"ssml:cardinal", ",5", ".", ","}, ""},  // grouping before any digit
      {{"ssml:cardinal", "-"}, ""},
      {{"ssml:cardinal", "1 2"}, ""},
      {{"ssml:cardinal", "12", ".", "."}, ""},
      {{"ssml:cardinal", "12", "..", ""}, ""},
      {{"ssml:cardinal", "12", ".", ",,"}, ""},
  });
}

// The detail lists group lengths, and a '"' is written between groups: "3 2 4" cuts nine
// characters into 123, 45 and 6789. The lengths must add up to the content, so "3 2", which covers
// five of nine, fails.
TEST(SayAsCharacters, GroupsAndBytes) {
  // Lengths are parted by exactly one blank, though blanks around the list are allowed. A detail
  // of blanks only is refused, while an empty one means no grouping. A '"' in the content is
  // refused, as it would look the same as the group separator. Blanks and tabs in the content are
  // dropped, and control bytes and bytes above 0x7F fail.
  ExpectCases({
      {{"ssml:characters", "123456789", "", "3 2 4"}, Tag('D', "123\"45\"6789")},
      {{"ssml:characters", "123456789", "characters", " 3 2 4 "}, Tag('D', "123\"45\"6789")},
      {{"ssml:characters", "123456789", "CHARACTERS", "9"}, Tag('D', "123456789")},
      {{"ssml:characters", "123456789", "", "3 2"}, ""},
      {{"ssml:characters", "123456789", "", "3  2 4"}, ""},
      {{"ssml:characters", "123456789", "", "3,2,4"}, ""},
      {{"ssml:characters", "123456789", "", "   "}, ""},
      {{"ssml:characters", "abc", "letters", ""}, ""},
      {{"ssml:characters", "a b\tc", "", ""}, Tag('D', "abc")},
      {{"ssml:characters", "a-b.c", "", ""}, Tag('D', "a-b.c")},
      {{"ssml:characters", "a\"b", "", ""}, ""},
      {{"ssml:characters", "a\x01" "b", "", ""}, ""},
      {{"ssml:characters", "a\xE9", "", ""}, ""},
      {{"ssml:characters", "\xA1\xDD", "", ""}, ""},
  });
}

TEST(SayAsOrdinal, NumbersSeparatedByPausePoints) {
  // The body carries bare numbers, so content that already has a suffix, such as "1st", is
  // refused. Neither a format nor a detail is accepted.
  ExpectCases({
      {{"ssml:ordinal", "1 2 3"}, Tag('F', "1\"2\"3")},
      {{"ssml:ordinal", "21"}, Tag('F', "21")},
      {{"ssml:ordinal", "1st"}, ""},
      {{"ssml:ordinal", "1 x"}, ""},
      {{"ssml:ordinal", "12", "x", ""}, ""},
      {{"ssml:ordinal", "12", "", "x"}, ""},
      {{"ssml:ordinal", std::string(40, '9')}, ""},  // longer than a token holds
  });
}

// Letters take their keypad digits in either case; Q and Z have none.
TEST(SayAsTelephone, GroupsKeysAndCountryCode) {
  // A run of separators such as ") " becomes one hyphen, but two hyphens in a row or one at the
  // start are refused. Letters turn into digits, so FLOWERS gives 3569377. A leading +1 stays in
  // the body, while +44 is left out. A '#' at the very end gets a group of its own.
  ExpectCases({
      {{"ssml:telephone", "+1 (800) 555-1234"}, Tag('C', "+1-800-555-1234")},
      {{"ssml:telephone", "1-800-FLOWERS"}, Tag('C', "1-800-3569377")},
      {{"ssml:telephone", "1-800-flowers"}, Tag('C', "1-800-3569377")},
      {{"ssml:telephone", "1-800-QUIZ"}, ""},
      {{"ssml:telephone", "555-1234#"}, Tag('C', "555-1234-#")},
      {{"ssml:telephone", "555-12#-4"}, ""},
      {{"ssml:telephone", "123#-45"}, Tag('C', "123#-45")},
      {{"ssml:telephone", "5551234", "44", ""}, Tag('C', "5551234")},
      {{"ssml:telephone", "5551234", "4444", ""}, ""},
      {{"ssml:telephone", "5551234", "", "x"}, ""},
      {{"ssml:telephone", "555 1234"}, Tag('C', "555-1234")},
      {{"ssml:telephone", "+44 20 7946 0958 12"}, Tag('C', "20-7946-0958-12")},
      {{"ssml:telephone", "-555"}, ""},
      {{"ssml:telephone", "555--1234"}, ""},
      {{"ssml:telephone", "555_1234"}, ""},
  });
}

// The body is month/day/year whatever the field order; missing fields are N.
TEST(SayAsDate, FieldOrders) {
  // The format says which field each number is. With "DMY", 25/12/2003 is day 25 and month 12, so
  // the body is 12/25/2003, while 25/13/2003 fails on month 13. Numbers beyond the format's fields
  // are dropped: "MD" turns the year into N. The detail "SAPI" must match in case and makes the
  // year check stricter.
  ExpectCases({
      {{"ssml:date", "25/12/2003", "DMY", ""}, Tag('A', "12/25/2003")},
      {{"ssml:date", "25/12/2003", "dmy", ""}, Tag('A', "12/25/2003")},
      {{"ssml:date", "12/25/2003"}, Tag('A', "12/25/2003")},
      {{"ssml:date", "12-25-2003"}, Tag('A', "12/25/2003")},
      {{"ssml:date", "12/2003", "MY", ""}, Tag('A', "12/N/2003")},
      {{"ssml:date", "2003/12/25", "YMD", ""}, Tag('A', "12/25/2003")},
      {{"ssml:date", "12/25/2003", "MD", ""}, Tag('A', "12/25/N")},
      {{"ssml:date", "25", "D", ""}, Tag('A', "N/25/N")},
      {{"ssml:date", "25/13/2003", "DMY", ""}, ""},
      {{"ssml:date", "12/25/2003", "XYZ", ""}, ""},
      {{"ssml:date", "12/25/2003", "", "SAPI"}, Tag('A', "12/25/2003")},
      {{"ssml:date", "12/25/2003", "", "sapi"}, ""},
      {{"ssml:date", "12/25/203", "", "SAPI"}, ""},  // three-digit years only without SAPI
      {{"ssml:date", "12/25/203"}, Tag('A', "12/25/203")},
      {{"ssml:date", "12/25/20031"}, ""},
      {{"ssml:date", "/12/25"}, ""},
      {{"ssml:date", "12//25"}, ""},
      {{"ssml:date", "12/x/25"}, ""},
  });
}

// Digits without separators are split from the right in pairs: "930" is 9 and 30, "93015" is 9, 30
// and 15. The hour keeps its digits as given, so "0930" gives "09:30" but "930" gives "9:30".
TEST(SayAsTime, FieldsPeriodsAndHourRange) {
  // Only "hms24" lets 13:00 through, as "hms" and "hms12" both stop at 12 hours. A blank may stand
  // before the period mark but not between hour and minutes, and the period must come last and
  // only once. It is shortened to a capital 'A' or 'P'.
  ExpectCases({
      {{"ssml:time", "0930"}, Tag('B', "09:30")},
      {{"ssml:time", "930"}, Tag('B', "9:30")},
      {{"ssml:time", "93015"}, Tag('B', "9:30:15")},
      {{"ssml:time", "9:30:15"}, Tag('B', "9:30:15")},
      {{"ssml:time", "9.30 PM"}, Tag('B', "9:30P")},
      {{"ssml:time", "9:30 am"}, Tag('B', "9:30A")},
      {{"ssml:time", "9 p"}, Tag('B', "9P")},
      {{"ssml:time", "13:00", "hms12", ""}, ""},
      {{"ssml:time", "13:00", "HMS24", ""}, Tag('B', "13:00")},
      {{"ssml:time", "13:00", "hms", ""}, ""},
      {{"ssml:time", "9:30", "", "x"}, ""},
      {{"ssml:time", "9 30"}, ""},
      {{"ssml:time", "PM 9:30"}, ""},
      {{"ssml:time", "9:30 PM AM"}, ""},
      {{"ssml:time", "9:61"}, ""},
      {{"ssml:time", "9.305"}, ""},
  });
}

TEST(SayAsVoiceXml, BooleanDigitsAndNumber) {
  // Items parted by blanks are joined with '"', and each must be complete: a sign without digits
  // fails wherever it stands. Booleans keep the case they came in. Unlike ssml:cardinal, a number
  // keeps its commas in the body.
  ExpectCases({
      {{"vxml:boolean", "true false"}, Tag('G', "true\"false")},
      {{"vxml:boolean", "TRUE"}, Tag('G', "TRUE")},
      {{"vxml:boolean", "yes"}, ""},
      {{"vxml:boolean", "true", "x", ""}, ""},
      {{"vxml:digits", "123 45"}, Tag('I', "123\"45")},
      {{"vxml:digits", "12a"}, ""},
      {{"vxml:digits", "1.5"}, ""},
      {{"vxml:digits", "12", "", "x"}, ""},
      {{"vxml:number", "-5 7"}, Tag('K', "-5\"7")},
      {{"vxml:number", "1,234.5"}, Tag('K', "1,234.5")},
      {{"vxml:number", "5 -"}, ""},
      {{"vxml:number", "+ + 5"}, ""},
      {{"vxml:number", "abc"}, ""},
  });
}

// Dates of 2, 4, 6 or 8 digits and '?' groups; at most eight marks.
TEST(SayAsVoiceXml, Date) {
  ExpectCases({
      {{"vxml:date", "20031225"}, Tag('H', "12/25/2003")},
      {{"vxml:date", "2003 12"}, Tag('H', "12/N/2003")},
      {{"vxml:date", "2003 1225"}, Tag('H', "12/25/2003")},
      {{"vxml:date", "200312"}, Tag('H', "12/N/2003")},
      {{"vxml:date", "????1225"}, Tag('H', "12/25/N")},
      {{"vxml:date", "2003 ??25"}, Tag('H', "N/25/2003")},
      {{"vxml:date", "200313"}, ""},
      {{"vxml:date", "20031232"}, ""},
      {{"vxml:date", "123"}, ""},
      {{"vxml:date", "12"}, ""},  // two digits need a mark before them
      {{"vxml:date", "2003x"}, ""},
      {{"vxml:date", "2003", "x", ""}, ""},
      // Long content beyond the pattern's eight marks is no date.
      {{"vxml:date", "20031225 20031225"}, Tag('H', "12/25/2003")},
      {{"vxml:date", "20031225 20031225 20031225"}, ""},
      {{"vxml:date", "20031225 20031225 20031225 20031225 20031225 20031225"}, ""},
  });
}

TEST(SayAsVoiceXml, Phone) {
  // An 'x' starts the extension and needs digits on both sides. Blanks part the numbers and become
  // '"', but hyphens are not accepted here, unlike in ssml:telephone.
  ExpectCases({
      {{"vxml:phone", "5551234x12"}, Tag('L', "5551234x12")},
      {{"vxml:phone", "555 1234"}, Tag('L', "555\"1234")},
      {{"vxml:phone", "5551234x12 5550000"}, Tag('L', "5551234x12\"5550000")},
      {{"vxml:phone", "X12"}, ""},
      {{"vxml:phone", "555x"}, ""},
      {{"vxml:phone", "555-1234"}, ""},
  });
}

TEST(SayAsVoiceXml, Currency) {
  // Code and amount are joined without the blank, and the code keeps its case. Each amount needs a
  // code of its own, so "USD 5 7" fails on the 7. A three-letter word that is no known currency is
  // refused like a short one.
  ExpectCases({
      {{"vxml:currency", "USD 12.50 EUR 3"}, Tag('J', "USD12.50\"EUR3")},
      {{"vxml:currency", "usd12"}, Tag('J', "usd12")},
      {{"vxml:currency", "USD 1,000"}, Tag('J', "USD1,000")},
      {{"vxml:currency", "USD 5", "", "", "200"}, Open('J') + "|200|USD5" + kClose},
      {{"vxml:currency", "12.50 USD"}, ""},  // the code comes first
      {{"vxml:currency", "USD"}, ""},
      {{"vxml:currency", "USD 5 7"}, ""},
      {{"vxml:currency", "XYZ 5"}, ""},
      {{"vxml:currency", "US 5"}, ""},
      {{"vxml:currency", "$ 5"}, ""},  // signs are SAPI's
      {{"vxml:currency", "USD x"}, ""},
      {{"vxml:currency", "USD 5", "x", ""}, ""},
  });
}

// Four digits hhmm, each optionally marked a, p, h (24-hour) or ?.
TEST(SayAsVoiceXml, Time) {
  // A mark closes its item, which is why "0930? 1200" holds two times and "0930 1415" fails. 'a'
  // and 'p' are written as capitals, while 'h' and '?' leave no letter: "1415h" becomes "14:15".
  // Marks count only in lower case, and hour 24 is refused even with 'h'.
  ExpectCases({
      {{"vxml:time", "0930a 1415h"}, Tag('M', "09:30A\"14:15")},
      {{"vxml:time", "0930"}, Tag('M', "09:30")},
      {{"vxml:time", "0930 p"}, Tag('M', "09:30P")},
      {{"vxml:time", "0930? 1200"}, Tag('M', "09:30\"12:00")},
      {{"vxml:time", "1300h"}, Tag('M', "13:00")},
      {{"vxml:time", "1300"}, ""},  // 12-hour unless marked h
      {{"vxml:time", "2530h"}, ""},
      {{"vxml:time", "2400h"}, ""},
      {{"vxml:time", "0960"}, ""},
      {{"vxml:time", "0930 1415"}, ""},  // items are separated by their marks
      {{"vxml:time", "0930A"}, ""},
      {{"vxml:time", "0930 a p"}, ""},
      {{"vxml:time", "930"}, ""},
      {{"vxml:time", "a"}, ""},
      {{"vxml:time", "0930", "", "x"}, ""},
  });
}

// h:m, h:m:s or h|m|s items; the adapter turns SAPI's minute and second
// marks (5' 30") into the vertical-bar style.
TEST(SayAsSapi, Time) {
  // The mark style fills in a zero hour and pads to two digits, so 5'30" becomes "00|05|30". The
  // bar style needs its three fields, and the styles must not be mixed in one item. Hour 24 is
  // accepted here, unlike in vxml:time, while 25 hours and 60 minutes are refused.
  ExpectCases({
      {{"sapi:time", "12:30:15"}, Tag('N', "12:30:15")},
      {{"sapi:time", "5'30\""}, Tag('N', "00|05|30")},
      {{"sapi:time", "15'30\""}, Tag('N', "00|15|30")},
      {{"sapi:time", "12:30 14:15"}, Tag('N', "12:30\"14:15")},
      {{"sapi:time", "24:00"}, Tag('N', "24:00")},
      {{"sapi:time", "1:2:3", "", "", "90"}, Open('N') + "|90|1:2:3" + kClose},
      {{"sapi:time", "25:00"}, ""},
      {{"sapi:time", "12:60"}, ""},
      {{"sapi:time", "12:30:61"}, ""},
      {{"sapi:time", "12"}, ""},
      {{"sapi:time", "12:"}, ""},
      {{"sapi:time", "12:30:15:10"}, ""},
      {{"sapi:time", "12|30"}, ""},
      {{"sapi:time", "12:30|15"}, ""},
      {{"sapi:time", "123:30"}, ""},
      {{"sapi:time", "'5"}, ""},  // a mark must follow something
      {{"sapi:time", "12:30x"}, ""},
      {{"sapi:time", "12:30", "x", ""}, ""},
      {{"sapi:time", "12:30", "", "x"}, ""},
  });
}

// The body is hours:minutes:seconds whatever the field order; missing
// fields are N.
TEST(SayAsDuration, FieldOrders) {
  // The format names the fields in the order given: "MS" reads 5'30" as five minutes and thirty
  // seconds and leaves the hours as N. Minutes may pass 59, as 90 does, but 100 is refused. Only
  // seconds take a fraction: "99.123456" is nine characters and fits, one digit more does not.
  ExpectCases({
      {{"qxml:duration", "1:30", "HM", ""}, Tag('V', "1:30:N")},
      {{"qxml:duration", "90", "M", ""}, Tag('V', "N:90:N")},
      {{"qxml:duration", "1:30:15"}, Tag('V', "1:30:15")},
      {{"qxml:duration", "2:1:1", "hms", "ignored"}, Tag('V', "2:1:1")},
      {{"qxml:duration", "5 '30\"", "MS", ""}, Tag('V', "N:5:30")},
      {{"qxml:duration", "1.5", "S", ""}, Tag('V', "N:N:1.5")},
      {{"qxml:duration", "99.123456", "S", ""}, Tag('V', "N:N:99.123456")},
      {{"qxml:duration", "1:30", "H", ""}, Tag('V', "1:N:N")},  // beyond the order: ignored
      {{"qxml:duration", "1:30", "", "", "500"}, Open('V') + "|500|1:30:N" + kClose},
      {{"qxml:duration", "99.1234567", "S", ""}, ""},  // seconds hold nine characters
      {{"qxml:duration", "101", "S", ""}, ""},
      {{"qxml:duration", "100", "M", ""}, ""},
      {{"qxml:duration", "1.5", "H", ""}, ""},
      {{"qxml:duration", "1:2:3:4"}, ""},  // a third separator
      {{"qxml:duration", "1 2"}, ""},       // the hours twice
      {{"qxml:duration", ":5"}, ""},
      {{"qxml:duration", "1::5"}, ""},
      {{"qxml:duration", "1:30", "HMSX", ""}, ""},
      {{"qxml:duration", "1h"}, ""},
  });
}

// US ZIP codes and Canadian postal codes in two halves.
TEST(SayAsSapi, Address) {
  // A Canadian code is two halves joined by a hyphen, and either half alone fails. Between items
  // stands '"'. Four digits pass as a ZIP code, three do not. The driver takes "POSTAL" in any
  // case or no format at all, which the direct calls below do not.
  ExpectCases({
      {{"sapi:address", "12345 K1A 0B1"}, Tag('R', "12345\"K1A-0B1")},
      {{"sapi:address", "K1A 0B1 12345", "POSTAL", ""}, Tag('R', "K1A-0B1\"12345")},
      {{"sapi:address", "1234"}, Tag('R', "1234")},
      {{"sapi:address", "K1A"}, ""},  // a first half alone
      {{"sapi:address", "0B1"}, ""},
      {{"sapi:address", "123"}, ""},
      {{"sapi:address", "Main St"}, ""},
      {{"sapi:address", "12345", "zip", ""}, ""},
      {{"sapi:address", "12345", "", "x"}, ""},
  });
  // The converter itself needs the format "postal", exactly; without one it
  // gives the content back.
  for (const char* given : {"", "POSTAL"}) {
    char content[] = "12345";
    char out[kOutSize] = {};
    // The length is one more than strlen so that the terminator is copied too. For the empty
    // format the vector then holds a single null byte and not nothing.
    std::vector<char> format(given, given + std::strlen(given) + 1);
    char detail[] = "";
    char pausetime[] = "";
    EXPECT_EQ(qx::eng::sapi_sayas_address(content, out, kOutSize, format.data(), detail, pausetime), -1) << given;
    // For "POSTAL" only the result code is checked. The output is compared for the empty format
    // alone.
    if (given[0] == '\0') {
      EXPECT_STREQ(out, "12345");
    }
  }
}

// Fractions with an optional whole number before them.
TEST(SayAsSapi, Fractions) {
  // A whole number is tied to the fraction after it by '+', so "1 1/2" is one item, "1+1/2", while
  // two fractions are parted by '"'. A whole number must be followed directly by its fraction: "1
  // 2 3/4" and "3/4 5" both fail.
  ExpectCases({
      {{"sapi:number", "1 1/2", "fraction", ""}, Tag('P', "1+1/2")},
      {{"sapi:number", "3/4 5/8", "Fraction", ""}, Tag('P', "3/4\"5/8")},
      {{"sapi:number", "3/4", "fraction", "", "100"}, Open('P') + "|100|3/4" + kClose},
      {{"sapi:number", "1/", "fraction", ""}, ""},
      {{"sapi:number", "/2", "fraction", ""}, ""},
      {{"sapi:number", "1/2/3", "fraction", ""}, ""},
      {{"sapi:number", "1 2 3/4", "fraction", ""}, ""},
      {{"sapi:number", "3/4 5", "fraction", ""}, ""},
      {{"sapi:number", "1//2", "fraction", ""}, ""},
      {{"sapi:number", "a/2", "fraction", ""}, ""},
  });
}

TEST(SayAsSapi, Currency) {
  // The one-byte pound sign A3 is widened to the two bytes A1 CC, so both spellings give the same
  // body. The sign or code must come before the amount. The literals are split before the digit 3
  // because it would otherwise become part of the hex escape.
  ExpectCases({
      {{"sapi:currency", "$ 5"}, Tag('O', "$5")},
      {{"sapi:currency", "$5 EUR 3"}, Tag('O', "$5\"EUR3")},
      {{"sapi:currency", "\xA3" "3"}, Tag('O', "\xA1\xCC" "3")},  // the pound sign as its CP949 symbol
      {{"sapi:currency", "\xA1\xCC 3"}, Tag('O', "\xA1\xCC" "3")},
      {{"sapi:currency", "USD 12.50"}, Tag('O', "USD12.50")},
      {{"sapi:currency", "$"}, ""},
      {{"sapi:currency", "5 $"}, ""},
      {{"sapi:currency", "# 5"}, ""},
      {{"sapi:currency", "$ 5", "x", ""}, ""},
  });
}

// Web addresses (format "url") and e-mail addresses (format "email") by
// the marks of their parts.
TEST(SayAsSapi, NetAddresses) {
  ExpectCases({
      {{"sapi:web", "www.example.com"}, Tag('Q', "www.example.com")},
      {{"sapi:web", "WWW.example.com.fr", "URL", ""}, Tag('Q', "WWW.example.com.fr")},
      {{"sapi:web", "www.example.shop.de"}, Tag('Q', "www.example.shop.de")},
      {{"sapi:web", "example.com"}, Tag('Q', "example.com")},
      {{"sapi:web", "mail.example.com"}, Tag('Q', "mail.example.com")},
      {{"sapi:web", "example.com.fr"}, Tag('Q', "example.com.fr")},
      {{"sapi:web", "mail.example.com.fr"}, Tag('Q', "mail.example.com.fr")},
      {{"sapi:email", "john@example.com"}, Tag('Q', "john@example.com")},
      {{"sapi:email", "john@mail.example.de"}, Tag('Q', "john@mail.example.de")},
      {{"sapi:email", "john@example.com", "", "", "150"}, Open('Q') + "|150|john@example.com" + kClose},
      {{"sapi:web", "example.fr.de"}, ""},  // no row holds two national domains
      {{"sapi:web", "john@example.com"}, ""},
      {{"sapi:email", "www.example.com"}, ""},
      {{"sapi:email", "john@example.com", "email", ""}, ""},
      {{"sapi:web", "www.ab.cd.ef.com"}, ""},  // more than seven parts
      {{"sapi:web", "www . example . com"}, ""},
      {{"sapi:web", "www.example.123"}, ""},
      {{"sapi:web", "example..com"}, ""},
      {{"sapi:web", "example.com", "email", ""}, ""},
      {{"sapi:web", "example.com", "", "x"}, ""},
  });
}

// The part-of-speech tag: the trimmed content, 0xFF and the part's letter.
TEST(SayAsPartOfSpeech, PartsAndWords) {
  // This converter is called directly and takes the part before the content, with no key, format
  // or pause time, so it has its own case type and loop.
  struct PosCase {
    std::string part;
    std::string content;
    std::string expected;  // empty: declined with the content unchanged
  };
  // The part is matched in any case but not trimmed, so " noun" fails while the content loses its
  // outer blanks. A hyphen needs a letter on both sides, and digits are refused. The content may
  // have 28 characters: with 0xFF and the letter that makes a body of 30 bytes.
  const PosCase kCases[] = {
      {"noun", "New York", Tag('U', "New York\xFFN")},
      {"Verb", " record ", Tag('U', "record\xFFV")},
      {"MODIFIER", "red", Tag('U', "red\xFFM")},
      {"function", "of", Tag('U', "of\xFF" "F")},
      {"unknown", "it's", Tag('U', "it's\xFFU")},
      {"Interjection", "uh-oh", Tag('U', "uh-oh\xFFI")},
      {"noun", "a_b\tc", Tag('U', "a_b\tc\xFFN")},
      {"noun", std::string(28, 'w'), Tag('U', std::string(28, 'w') + "\xFFN")},
      {"noun", std::string(29, 'w'), ""},
      {"noun", "R2D2", ""},
      {"noun", "-ab", ""},
      {"noun", "ab-", ""},
      {"noun", "a--b", ""},
      {"noun", "a -b", ""},
      {"noun", "a\xE9", ""},
      {"noun", "   ", ""},
      {"adverb", "fast", ""},
      {" noun", "fast", ""},
      {"", "fast", ""},
  };
  for (const PosCase& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.part + " [" + c.content + "]"));
    std::vector<char> part(c.part.begin(), c.part.end());
    part.push_back('\0');
    std::vector<char> content(c.content.begin(), c.content.end());
    content.push_back('\0');
    // Left unset on purpose of the check below: the string is built from it after a failure too,
    // so the converter has to write a terminated text in both outcomes.
    char out[kOutSize];
    const int32_t result = qx::eng::sapi5_partofsp(part.data(), content.data(), out, kOutSize);
    EXPECT_EQ(result, c.expected.empty() ? -1 : 1);
    EXPECT_EQ(std::string(out), c.expected.empty() ? c.content : c.expected);
  }
  // The tag and its 12 bytes around the content must fit the output.
  for (const auto& [size, result] : {std::pair{15, -1}, std::pair{16, 1}}) {
    char part[] = "noun";
    char content[] = "abc";
    // The array stays at 16 bytes while the size passed varies. Three letters and the twelve bytes
    // around them make 15, and the null needs one more, so 15 fails and 16 works.
    char out[16];
    EXPECT_EQ(qx::eng::sapi5_partofsp(part, content, out, size), result) << size;
  }
}

TEST(SayAsSapi, AdaptersOfDateNumberAndPhone) {
  // The adapters are narrower than the ssml converters they resemble: sapi:date refuses a
  // three-digit year and sapi:phone refuses a country code as format. For sapi:number the format
  // picks the kind of tag: none, "cardinal" or "decimal" give 'K', "digit" gives 'I' and
  // "fraction" gives 'P'.
  ExpectCases({
      {{"sapi:date", "12/25/2003"}, Tag('A', "12/25/2003")},
      {{"sapi:date", "25/12/2003", "DMY", ""}, Tag('A', "12/25/2003")},
      {{"sapi:date", "12/25/203"}, ""},
      {{"sapi:date", "12/25/2003", "", "x"}, ""},
      {{"sapi:number", "-5 7"}, Tag('K', "-5\"7")},
      {{"sapi:number", "12", "Cardinal", ""}, Tag('K', "12")},
      {{"sapi:number", "12", "decimal", ""}, Tag('K', "12")},
      {{"sapi:number", "123 45", "DIGIT", ""}, Tag('I', "123\"45")},
      {{"sapi:number", "1/2", "fraction", ""}, Tag('P', "1/2")},
      {{"sapi:number", "12", "ordinal", ""}, ""},
      {{"sapi:number", "12", "", "x"}, ""},
      {{"sapi:phone", "1-800-FLOWERS"}, Tag('C', "1-800-3569377")},
      {{"sapi:phone", "5551234", "44", ""}, ""},
  });
}

TEST(SayAsSubstitution, AliasInPlaceOfTheContent) {
  struct SubCase {
    std::string content;
    std::string alias;
    std::string pos;
    int32_t result;
    std::string out;
  };
  // The alias is trimmed and becomes the whole body. An empty alias is valid and gives an empty
  // tag, but a part of speech that is not empty is refused. The marker check covers the alias as
  // well, since it ends up inside the tag.
  const SubCase kCases[] = {
      {"WHO", "  World Health Organization ", "", 1, Tag('S', "World Health Organization")},
      {"WHO", "", "", 1, Tag('S', "")},
      {"WHO", "x", "noun", -1, "WHO"},
      {"WHO", "a<\xA1\xDD" "E>1</\xA1\xDD>", "", -1, "WHO"},
  };
  for (const SubCase& c : kCases) {
    SCOPED_TRACE(c.alias);
    std::vector<char> content(c.content.begin(), c.content.end());
    content.push_back('\0');
    std::vector<char> alias(c.alias.begin(), c.alias.end());
    alias.push_back('\0');
    std::vector<char> pos(c.pos.begin(), c.pos.end());
    pos.push_back('\0');
    char out[kOutSize];
    EXPECT_EQ(qx::eng::qxml_sub(content.data(), out, kOutSize, alias.data(), pos.data()), c.result);
    EXPECT_EQ(std::string(out), c.out);
  }
  // Content or alias too long for the output.
  char content[] = "abc";
  char alias[] = "abcdef";
  char pos[] = "";
  char out[16];
  // The six letters of the alias, ten tag bytes and the null need 17, one more than the buffer
  // has. The content must come back, not the alias.
  EXPECT_EQ(qx::eng::qxml_sub(content, out, 16, alias, pos), -1);
  EXPECT_STREQ(out, "abc");
}

// Chunks weigh at most 98: a letter or digit 1, a punctuation character 3.
TEST(SayAsCharacters, LongContentIsCutIntoChunks) {
  // Forty letters weigh 40 and nineteen hyphens 57, together 97. A twentieth hyphen would make
  // 100, above the limit, so the other eleven go into a second tag. When a pause time is given,
  // each chunk repeats the prefix, because each is a complete tag.
  const std::string letters(40, 'a');
  const std::string marks(30, '-');
  ExpectCases({
      {{"ssml:characters", letters + marks}, Tag('D', letters + std::string(19, '-')) + Tag('D', std::string(11, '-'))},
      {{"ssml:characters", std::string(98, 'x')}, Tag('D', std::string(98, 'x'))},
      {{"ssml:characters", std::string(99, 'x')}, Tag('D', std::string(98, 'x')) + Tag('D', "x")},
      {{"ssml:characters", std::string(99, 'x'), "", "", "300"},
       Open('D') + "\xFF" "300\xFF" + std::string(98, 'x') + kClose + Open('D') + "\xFF" "300\xFF" "x" + kClose},
  });
}

// Client text of any bytes gives a whole tag or the content unchanged,
// whatever the key.
TEST(SayAsDriver, AnyBytesGiveATagOrTheContent) {
  const char* const kKeys[] = {
      "qxml:duration", "sapi:address",   "sapi:currency", "sapi:date",     "sapi:email",   "sapi:number",
      "sapi:phone",    "sapi:time",      "sapi:web",      "ssml:cardinal", "ssml:characters", "ssml:date",
      "ssml:ordinal",  "ssml:telephone", "ssml:time",     "vxml:boolean",  "vxml:currency", "vxml:date",
      "vxml:digits",   "vxml:number",    "vxml:phone",    "vxml:time",
  };
  // The contents aim at places where lengths and tables run out: long digit runs, long names in an
  // address, repeated minute and second marks, a whole tag as text, bytes outside ASCII, and many
  // short items.
  const std::string kContents[] = {
      std::string(60, '9'),
      std::string(40, 'a') + "." + std::string(40, 'b') + ".com",
      "12:" + std::string(30, '3'),
      "5'5'5'5'5'5'5'5'5'5'\"\"\"",
      "\xA1\xDD\xA1\xDD<\xA1\xDD" "E>1</\xA1\xDD>",
      "\xFF\xFE\x80\x01\x7F 1/2 $ 3",
      std::string(500, '\'') + "1",
      "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
  };
  for (const char* key : kKeys) {
    for (const char* format : {"", "fraction", "postal", "MS"}) {
      for (const std::string& content : kContents) {
        SCOPED_TRACE(testing::PrintToString(std::string(key) + " " + format + " [" + content + "]"));
        // A pause time is given in each run, so the prefix takes part in the room needed whichever
        // converter is chosen.
        const Converted got = Convert({key, content, format, "", "7"});
        if (got.result == 1) {
          // Only the outer shape is checked, as the body depends on the key. The output must begin
          // with the opening bytes and end with a close tag, which also holds when characters are
          // cut into several tags.
          EXPECT_EQ(got.out.rfind(std::string("<\xA1\xDD"), 0), 0u);
          EXPECT_GE(got.out.size(), kClose.size());
          EXPECT_EQ(got.out.substr(got.out.size() - kClose.size()), kClose);
        } else {
          EXPECT_EQ(got.result, -1);
          EXPECT_EQ(got.out, content);
        }
      }
    }
  }
}

TEST(SayAsTagBytes, PausePrefixIsBounded) {
  // "taken" is the length of the prefix with both delimiters, so "|250|" gives 5. Zero means there
  // is no prefix and the text starts at once, while -1 means a prefix was begun but is malformed.
  struct PrefixCase {
    const char* text;
    char kind;
    int32_t taken;
    int32_t pause;
  };
  // Six digits are too many even when the value is small, as "|000001|" shows, and twenty nines
  // must be refused without overflowing. The kind decides the delimiter: for 'D' a leading '|' is
  // content and takes nothing, while an unclosed 0xFF is an error.
  const PrefixCase kCases[] = {
      {"|250|12", 'E', 5, 250},     {"|0|1", 'E', 3, 0},        {"|65535|1", 'E', 7, 65535},
      {"12", 'E', 0, 0},            {"|65536|1", 'E', -1, 0},   {"|000001|1", 'E', -1, 0},
      {"||1", 'E', -1, 0},          {"|12", 'E', -1, 0},        {"|99999999999999999999|", 'E', -1, 0},
      {"\xFF" "300\xFF" "a", 'D', 5, 300}, {"|300|a", 'D', 0, 0}, {"\xFF" "3", 'D', -1, 0},
  };
  for (const PrefixCase& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    // Starts at a value no prefix can give, so a reader that reports a length without storing the
    // pause is caught. The pause is compared only when a prefix was taken; in the other rows the
    // last number has no meaning.
    int32_t pause = -7;
    EXPECT_EQ(qx::eng::ReadSayAsPausePrefix(c.text, c.kind, &pause), c.taken);
    if (c.taken > 0) {
      EXPECT_EQ(pause, c.pause);
    }
  }
}

}  // namespace
}  // namespace qx::test::eng::sayas_converters_test
