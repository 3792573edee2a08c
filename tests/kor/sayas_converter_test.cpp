// The Korean say-as converters of the markup: a say-as request (key,
// format, detail, pause time, content) rewritten as the in-text say-as
// elements the preprocessor reads, or refused with the content unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kor/kor_fixture.h"
#include "lang/kor/kor_language.h"
#include "lang/kor/preprocess/markup_sayas.h"
#include "markup/markup_fixture.h"

namespace qx::test::kor::sayas_converter_test {
namespace {

using namespace qx::kor;

// Default output size for both the hook helper and the older converters, far above the length of
// the results expected in the tables, so a refusal there comes from the content and not from lack
// of room. The tests of tight buffers pass their own capacity.
constexpr int32_t kCapacity = 1536;

// One say-as call as raw bytes. Only the content can hold Korean text, so the caller converts it
// to CP949 first; the other fields are plain ASCII and go to the hook as they are.
struct Request {
  std::string key;
  std::string format;
  std::string detail;
  std::string pause;
  std::string content;  // CP949
};

// What the hook gave back: the tables expect a code of 1 for an accepted request and -1 for a
// refused one. The text is still CP949 and has to be converted before it is compared with a UTF-8
// literal.
struct Result {
  int32_t code;
  std::string out;
};

// The target charset comes before the source charset in the call. Results are turned into UTF-8 so
// that they can be compared with the literals of the tables.
std::string FromCp949(std::string_view cp949) { return Convert(cp949, "UTF-8", "CP949"); }

// Runs the say-as hook on writable copies of the request.
Result Say(const Request& r, int32_t capacity = kCapacity) {
  // The hook takes non-const char pointers for its five texts, so it is given local copies. The
  // request stays unchanged, and a test can run the same one again with another capacity.
  std::string content = r.content;
  std::string key = r.key;
  std::string format = r.format;
  std::string detail = r.detail;
  std::string pause = r.pause;
  // Sixteen guard bytes follow the capacity that the hook is told. The whole buffer starts as 0x7F
  // and holds no NUL, so a NUL in the result can only come from the converter.
  std::vector<char> out(static_cast<size_t>(capacity) + 16, '\x7F');
  const int32_t code =
      qxml_sayas(content.data(), out.data(), capacity, key.data(), format.data(), detail.data(), pause.data(), nullptr);
  // Nothing may be written at or beyond the capacity.
  for (size_t i = static_cast<size_t>(capacity); i < out.size(); ++i) EXPECT_EQ(out[i], '\x7F') << "byte " << i;
  // The output is read up to its first NUL, so the converter has to terminate it within the
  // capacity on refusal as well as on success.
  return {code, std::string(out.data())};
}

// A case: UTF-8 content and expected output; an empty `out` with `refused`
// means the content must come back unchanged (leading blanks removed).
struct Case {
  // The first four fields are passed to the hook unchanged, while the content is converted to
  // CP949. What the format and detail mean depends on the key: for ssml:cardinal they are the
  // decimal and the grouping mark, for qxml:number a kind and a style.
  const char* key;
  const char* format;
  const char* detail;
  const char* pause;
  const char* content;
  const char* out;  // UTF-8, or nullptr for a refusal
};

// Runs each row through the hook with the default capacity. The label carries key, format, detail
// and content, because a failure inside this shared loop would otherwise not show which row it
// belongs to.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const Result r = Say({c.key, c.format, c.detail, c.pause, Cp949(c.content)});
    const std::string label = std::string(c.key) + " [" + c.format + "|" + c.detail + "] \"" + c.content + "\"";
    // A null pointer marks a refusal, while an empty string is an accepted request with an empty
    // result. Keep the two apart when adding rows: empty content is expected to give code 1 and
    // "", not -1.
    if (c.out == nullptr) {
      std::string unchanged = Cp949(c.content);
      // If the content is nothing but blanks, the search gives npos and the erase removes the
      // whole string. Only the ASCII blank is dropped here; a full-width blank at the start would
      // stay.
      unchanged.erase(0, unchanged.find_first_not_of(' '));
      EXPECT_EQ(r.code, -1) << label;
      // A refusal is compared as CP949 bytes, which also shows that the content was not re-encoded
      // on the way. An accepted result is compared as UTF-8 text.
      EXPECT_EQ(r.out, unchanged) << label;
    } else {
      EXPECT_EQ(r.code, 1) << label;
      EXPECT_EQ(FromCp949(r.out), c.out) << label;
    }
  }
}

// The key must match as a whole, whatever its case: "ssml:date2" is refused although it begins
// with a known key. The result depends on the key's meaning and not its spelling, so
// "Vxml:Boolean" gives the same element as the lower-case form.
TEST(KorSayAsKeys, KeysAreLookedUpWithoutRegardToCase) {
  RunCases({
      {"SSML:DATE", "ymd", "", "", "20131101", "<say-as type=date>2013/11/01</say-as>"},
      {"Vxml:Boolean", "", "", "", "TRUE", "<say-as type=boolean>예</say-as>"},
      {"SAPI:E-MAIL", "", "", "", "a@b.com", "<say-as type=net>a@b.com</say-as>"},
      // Unknown keys and no key: the content as it stands.
      {"ssml:unknown", "", "", "", "123", nullptr},
      {"", "", "", "", "123", nullptr},
      {"ssml:date2", "", "", "", "20131101", nullptr},
  });
}

// Content that is empty once the leading blanks are gone counts as done: code 1 and no element at
// all, even where the converter would refuse an empty number or date. Blanks are dropped before
// conversion, so "  12" becomes a digits element holding 12.
TEST(KorSayAsKeys, EmptyContentAndLeadingBlanks) {
  RunCases({
      {"ssml:date", "", "", "", "", ""},
      {"qxml:number", "digit", "", "", "   ", ""},
      {"vxml:digits", "", "", "", "  12", "<say-as type=number:s>12</say-as>"},
      // A refusal gives the content without its leading blanks.
      {"vxml:digits", "", "", "", "  1a", nullptr},
  });
}

TEST(KorSayAsConverters, Dates) {
  RunCases({
      {"ssml:date", "ymd", "", "", "20131101", "<say-as type=date>2013/11/01</say-as>"},
      {"ssml:date", "ymd", "", "", "2013-02-30", nullptr},
      {"ssml:date", "ymd", "", "", "2012-02-29", "<say-as type=date>2012/02/29</say-as>"},
      {"ssml:date", "dmy", "", "", "01.11.2013", "<say-as type=date>2013/11/01</say-as>"},
      {"ssml:date", "mdy", "", "", "110113", "<say-as type=date>13/11/01</say-as>"},
      {"ssml:date", "ym", "", "", "201311", "<say-as type=date>2013/11/0</say-as>"},
      {"ssml:date", "y", "", "", "2013", "<say-as type=date>2013/0/0</say-as>"},
      {"ssml:date", "", "", "", "20131101", "<say-as type=date>2013/11/01</say-as>"},
      {"ssml:date", "", "", "", "1101", "<say-as type=date>0/11/01</say-as>"},
      {"ssml:date", "", "", "", "2013／11／01", "<say-as type=date>2013/11/01</say-as>"},
      {"ssml:date", "", "", "", "２０１３．１１．０１", "<say-as type=date>2013/11/01</say-as>"},
      {"ssml:date", "ymd", "", "", "2013-13-01", nullptr},
      {"ssml:date", "dmy", "", "", "32/00/2013", nullptr},
      {"ssml:date", "ymd", "", "", "2013-11-01 ", "<say-as type=date>2013/11/01</say-as>"},
      {"ssml:date", "ymd", "", "", "2013 11 01", nullptr},
      {"ssml:date", "ymd", "", "", "2013년11월", nullptr},
      {"ssml:date", "ymd", "", "", "201311011", nullptr},
      {"ssml:date", "ymd", "", "", "1234567890123456789012345678901", nullptr},
      {"vxml:date", "", "", "", "20131101", "<say-as type=date>2013/11/01</say-as>"},
      {"vxml:date", "", "", "", "????1101", "<say-as type=date>0/11/01</say-as>"},
      {"vxml:date", "", "", "", "2013??01", "<say-as type=date>2013/0/01</say-as>"},
      {"vxml:date", "", "", "", "2013？？？？", "<say-as type=date>2013/0/0</say-as>"},
      {"vxml:date", "", "", "", "20130230", nullptr},
      {"vxml:date", "", "", "", "2013110", nullptr},
      {"vxml:date", "", "", "", "201?1101", nullptr},
      {"sapi:date", "mdy", "", "", "12/5/2013", "<say-as type=date>2013/12/5</say-as>"},
      {"sapi:date", "", "", "", "2013-12-05", "<say-as type=date>2013/12/05</say-as>"},
      {"sapi:date", "", "", "", "20131205", "<say-as type=date>2013/12/05</say-as>"},
      {"sapi:date", "", "", "", "13125", "<say-as type=date>13/12/5</say-as>"},
      {"sapi:date", "dmy", "", "", "5 12 13", "<say-as type=date>13/12/5</say-as>"},
      {"sapi:date", "", "", "", "2013년", nullptr},
      {"sapi:date", "ymd", "", "", "2013-12-32", nullptr},
  });
}

// The English am or pm mark may stand on either side of the time and becomes a Korean word in
// front. Missing seconds become 0, and a format of ms puts 0 in the hours: "5:07" gives 0:5:07.
// Minutes stop at 59, and hms12 refuses hour 13. vxml:time needs exactly four digits and one of a,
// p, h or ?, with no seconds in its output; "1330a" fails because 13 is no hour of a half day. In
// sapi:time the quote marks mean minutes and seconds, so 5'30" gives 0:5:30.
TEST(KorSayAsConverters, Times) {
  RunCases({
      {"ssml:time", "", "", "", "1:05 pm", "<say-as type=time>오후1:05:0</say-as>"},
      {"ssml:time", "", "", "", "a.m. 9:30", "<say-as type=time>오전9:30:0</say-as>"},
      {"ssml:time", "", "", "", "P 9:30", "<say-as type=time>오후9:30:0</say-as>"},
      {"ssml:time", "", "", "", "12:30:15,250", "<say-as type=time>12:30:15:250</say-as>"},
      {"ssml:time", "", "", "", "0930", "<say-as type=time>09:30:0</say-as>"},
      {"ssml:time", "", "", "", "12:00", "<say-as type=time>12:0:0</say-as>"},
      {"ssml:time", "", "", "", "0:0", "<say-as type=time>00:0:0</say-as>"},
      {"ssml:time", "", "", "", "00", nullptr},
      {"ssml:time", "", "", "", "25:00", nullptr},
      {"ssml:time", "", "", "", "12:60", nullptr},
      {"ssml:time", "", "", "", "123:45", nullptr},
      {"ssml:time", "", "", "", "12,30", nullptr},
      {"ssml:time", "", "", "", "noon 12", nullptr},
      {"ssml:time", "", "", "", "1:05 pm x", nullptr},
      {"ssml:time", "", "", "", "1 2:30", nullptr},
      {"ssml:time", "", "", "", "오후1:05", nullptr},
      {"ssml:time", "hms12", "", "", "11:59:59", "<say-as type=time>11:59:59</say-as>"},
      {"ssml:time", "hms12", "", "", "13:00:00", nullptr},
      {"ssml:time", "hms24", "", "", "13:00:00", "<say-as type=time>13:0:0</say-as>"},
      {"ssml:time", "hms24", "", "", "13:00:00.5", "<say-as type=time>13:00:00:5</say-as>"},
      {"ssml:time", "hm", "", "", "0", "<say-as type=time>00:00:0</say-as>"},
      {"ssml:time", "ms", "", "", "5:07", "<say-as type=time>0:5:07</say-as>"},
      {"ssml:time", "hx", "", "", "5", nullptr},
      {"ssml:time", "", "", "", "1234567890123456789012345678901", nullptr},
      {"vxml:time", "", "", "", "0930p", "<say-as type=time>오후09:30</say-as>"},
      {"vxml:time", "", "", "", "0930a", "<say-as type=time>오전09:30</say-as>"},
      {"vxml:time", "", "", "", "1330a", nullptr},
      {"vxml:time", "", "", "", "2330h", "<say-as type=time>23:30</say-as>"},
      {"vxml:time", "", "", "", "2530h", nullptr},
      {"vxml:time", "", "", "", "0960", nullptr},
      {"vxml:time", "", "", "", "0930?", "<say-as type=time>09:30</say-as>"},
      {"vxml:time", "", "", "", "930p", nullptr},
      {"vxml:time", "", "", "", "0930pm", nullptr},
      {"sapi:time", "", "", "", "10:30 pm", "<say-as type=time>오후10:30:0</say-as>"},
      {"sapi:time", "", "", "", "am 7.15", "<say-as type=time>오전7:15:0</say-as>"},
      {"sapi:time", "", "", "", "5'30\"", "<say-as type=time>0:5:30</say-as>"},
      {"sapi:time", "", "", "", "45\"", "<say-as type=time>0:0:45</say-as>"},
      {"sapi:time", "", "", "", "3 o'clock", "<say-as type=time>3:0:0</say-as>"},
      {"sapi:time", "", "", "", "25:00", nullptr},
      {"sapi:time", "", "", "", "10:30 later", nullptr},
      {"sapi:time", "", "", "", "10 30", nullptr},
  });
}

// A duration is not a time of day: 99 hours pass and 100 do not, and with ms the minutes may
// exceed 59, so "90:15" gives 0:90:15. The clock format hms12, which ssml:time accepts, is refused
// here.
TEST(KorSayAsConverters, Durations) {
  RunCases({
      {"qxml:duration", "", "", "", "1:30:15", "<say-as type=duration>1:30:15</say-as>"},
      {"qxml:duration", "", "", "", "99:59:59", "<say-as type=duration>99:59:59</say-as>"},
      {"qxml:duration", "", "", "", "1:30:15.250", "<say-as type=duration>1:30:15:250</say-as>"},
      {"qxml:duration", "ms", "", "", "90:15", "<say-as type=duration>0:90:15</say-as>"},
      {"qxml:duration", "", "", "", "100:00:00", nullptr},
      {"qxml:duration", "", "", "", "1h30m", nullptr},
      {"qxml:duration", "hms12", "", "", "1:30:15", nullptr},
  });
}

// The three keys treat separators differently. ssml:telephone turns brackets, dots, blanks and
// line breaks into single hyphens, drops a leading plus and a trailing hyphen, and spells letters
// on the keypad: FLOWERS becomes 3569377. vxml:phone accepts no hyphen, and its x starts an
// extension that is left out when no digits follow. sapi:phone refuses letters and does not split
// at blanks, so "+1 (425)" joins into 1425.
TEST(KorSayAsConverters, TelephoneNumbers) {
  RunCases({
      {"ssml:telephone", "", "", "", "+82 (2) 123-4567", "<say-as type=telephone>82-2-123-4567</say-as>"},
      {"ssml:telephone", "82", "", "", "02.123.4567", "<say-as type=telephone>02-123-4567</say-as>"},
      {"ssml:telephone", "", "", "", "1-800-FLOWERS", "<say-as type=telephone>1-800-3569377</say-as>"},
      {"ssml:telephone", "", "", "", "０２－１２３＃", "<say-as type=telephone>02-123#</say-as>"},
      {"ssml:telephone", "", "", "", "123*45-", "<say-as type=telephone>123*45</say-as>"},
      {"ssml:telephone", "", "", "", "(02)\n123", "<say-as type=telephone>02-123</say-as>"},
      {"ssml:telephone", "1234", "", "", "123", nullptr},
      {"ssml:telephone", "", "", "", "12+3", nullptr},
      {"ssml:telephone", "", "", "", "123!", nullptr},
      {"ssml:telephone", "", "", "", "전화123", nullptr},
      {"vxml:phone", "", "", "", "8005551234x12", "<say-as type=telephone>8005551234-12</say-as>"},
      {"vxml:phone", "", "", "", "123ｘ", "<say-as type=telephone>123</say-as>"},
      {"vxml:phone", "", "", "", "123-4567", nullptr},
      // Blanks and "(" are passed over, ")" and "-" separate.
      {"sapi:phone", "", "", "", "+1 (425) 555-0100", "<say-as type=telephone>1425-555-0100</say-as>"},
      {"sapi:phone", "", "", "", "--02..123--", "<say-as type=telephone>02-123</say-as>"},
      {"sapi:phone", "", "", "", "02-ABC", nullptr},
      {"sapi:phone", "", "", "", "02-국번", nullptr},
  });
}

// For qxml:number the format and detail choose the suffix of the element type, and a pause is
// written before the closing tag. With phone, the detail lists group lengths whose sum must equal
// the digit count: "3 4" fits the seven digits of 010-1234, but neither "010-123" nor a lone "3"
// works. ssml:cardinal takes its decimal mark from the format and its grouping mark from the
// detail, so "1.234,5" becomes 1234.5. A slash makes a sapi:number a fraction even without a
// format, but just one slash is allowed.
TEST(KorSayAsConverters, NumbersAndDigits) {
  RunCases({
      {"qxml:number", "digit", "distinct", "300", "123", "<say-as type=number:sd>123<qx_pause>300</say-as>"},
      {"qxml:number", "digit", "slow", "", "123", "<say-as type=number:ss>123</say-as>"},
      {"qxml:number", "digit", "fast", "", "123", "<say-as type=number:sf>123</say-as>"},
      {"qxml:number", "digit", "", "", "123", "<say-as type=number:s>123</say-as>"},
      {"qxml:number", "cardinal", "", "", "+1,234.5", "<say-as type=number:d>+1234.5</say-as>"},
      {"qxml:number", "cardinal", "distinct", "", "-12", "<say-as type=number:cd>-12</say-as>"},
      {"qxml:number", "cardinal", "currency", "", "1,234", "<say-as type=number:cc>1234</say-as>"},
      {"qxml:number", "", "", "", "１２。５", "<say-as type=number:d>12.5</say-as>"},
      {"qxml:number", "cardinal", "", "", "12+3", nullptr},
      {"qxml:number", "cardinal", "", "", "12 3", nullptr},
      {"qxml:number", "cardinal", "", "", "12개", nullptr},
      {"qxml:number", "phone", "3 4", "200", "010-1234", "<say-as type=number:p>010 1234 <qx_pause>200</say-as>"},
      {"qxml:number", "phone", "", "", "02)123", "<say-as type=number:p>02123</say-as>"},
      {"qxml:number", "phone", "3 4", "", "010-123", nullptr},
      {"qxml:number", "phone", "3", "", "010-1234", nullptr},
      {"qxml:number", "phone", "3 x", "", "010", nullptr},
      {"qxml:number", "phone", "", "", "010번", nullptr},
      {"ssml:cardinal", "", "", "", "-1,234.5", "<say-as type=number:d>-1234.5</say-as>"},
      {"ssml:cardinal", ",", ".", "", "1.234,5", "<say-as type=number:d>1234.5</say-as>"},
      {"ssml:cardinal", ",", "", "", "1.5", nullptr},
      {"ssml:cardinal", "", " ", "", "1 234", "<say-as type=number:d>1234</say-as>"},
      {"ssml:cardinal", "", "", "", "1 234", nullptr},
      {"ssml:cardinal", "", "", "", "１２，３４５", "<say-as type=number:d>12345</say-as>"},
      {"ssml:cardinal", "", "", "", "12원", nullptr},
      {"ssml:ordinal", "", "", "", "1,2.3", "<say-as type=number:o>1 2 3</say-as>"},
      {"ssml:ordinal", "", "", "", "１．２", "<say-as type=number:o>1 2</say-as>"},
      {"ssml:ordinal", "", "", "", "1st", nullptr},
      {"vxml:digits", "", "", "", "1,234.5", "<say-as type=number:s>1234.5</say-as>"},
      {"vxml:digits", "", "", "", "12。5", "<say-as type=number:s>12.5</say-as>"},
      {"vxml:digits", "", "", "", "-12", nullptr},
      {"vxml:number", "", "", "", "-1,234.5", "<say-as type=number:d>-1234.5</say-as>"},
      {"vxml:number", "", "", "", "12*3", nullptr},
      {"vxml:number", "", "", "", "12가", nullptr},
      {"sapi:number", "", "", "", "1,234", "<say-as type=number:d>1234</say-as>"},
      {"sapi:number", "ordinal", "", "", "3", "<say-as type=number:o>3</say-as>"},
      {"sapi:number", "digit", "", "", "1 2 3", "<say-as type=number:s>123</say-as>"},
      {"sapi:number", "fraction", "", "", "3/4", "<say-as type=number:f>3/4</say-as>"},
      {"sapi:number", "", "", "", "3／4", "<say-as type=number:f>3/4</say-as>"},
      {"sapi:number", "fraction", "", "", "34", nullptr},
      {"sapi:number", "", "", "", "1/2/3", nullptr},
      {"sapi:number", "", "", "", "-3", nullptr},
  });
}

// The detail gives group lengths that must use up the characters exactly: "2 1" splits ab1 into
// "ab 1 ", with a blank after each group, while "2" leaves one over and "2 2" asks for four.
// Without a detail, blanks are removed. An unknown format still counts as success, code 1, but
// gives the bare content with no element around it.
TEST(KorSayAsConverters, Characters) {
  RunCases({
      {"ssml:characters", "", "", "", "a1#", "<say-as type=characters>a1#</say-as>"},
      {"ssml:characters", "characters", "", "", "A B", "<say-as type=characters>AB</say-as>"},
      {"ssml:characters", "", "2 1", "", "ab1", "<say-as type=characters>ab 1 </say-as>"},
      {"ssml:characters", "", "", "", "ＡＢ", "<say-as type=characters>AB</say-as>"},
      // Another format leaves the content as it is.
      {"ssml:characters", "glyphs", "", "", "가나", "가나"},
      {"ssml:characters", "", "2", "", "abc", nullptr},
      {"ssml:characters", "", "2 2", "", "abc", nullptr},
      {"ssml:characters", "", "0", "", "a", nullptr},
      {"ssml:characters", "", "", "", "a가", nullptr},
      {"ssml:characters", "", "", "", "a\x01", nullptr},
  });
}

// The type suffix joins the kind of letters and the way of reading, so hangul with name gives kn.
// Not every pair exists: english with name is refused. Hangul takes syllables, Chinese characters
// and blanks; english takes letters and blanks, with full-width ones turned into ASCII; characters
// also takes digits and signs.
TEST(KorSayAsConverters, Letters) {
  RunCases({
      {"qxml:letter", "hangul", "split", "", "홍길동", "<say-as type=letter:ks>홍길동</say-as>"},
      {"qxml:letter", "hangul", "name", "", "홍 길동", "<say-as type=letter:kn>홍 길동</say-as>"},
      {"qxml:letter", "hangul", "split", "", "漢字", "<say-as type=letter:ks>漢字</say-as>"},
      {"qxml:letter", "english", "split", "", "ＩＢＭ pc", "<say-as type=letter:es>IBM pc</say-as>"},
      {"qxml:letter", "english", "distinct", "100", "NEW YORK",
       "<say-as type=letter:ed>NEW YORK<qx_pause>100</say-as>"},
      {"qxml:letter", "characters", "split-word", "", "a b", "<say-as type=letter:sw>a b</say-as>"},
      {"qxml:letter", "characters", "split-characters", "50", "가1!",
       "<say-as type=letter:sc>가1!<qx_pause>50</say-as>"},
      {"qxml:letter", "hangul", "split", "", "홍A", nullptr},
      {"qxml:letter", "english", "split", "", "IBM1", nullptr},
      {"qxml:letter", "english", "name", "", "IBM", nullptr},
      {"qxml:letter", "", "", "", "IBM", nullptr},
  });
}

TEST(KorSayAsConverters, LongLettersAreSplitIntoElementsOfOneKind) {
  // Characters weigh 8 each: at most 475 in one element.
  const std::string letters(100, 'a');
  const Result r = Say({"qxml:letter", "characters", "split-characters", "20", letters});
  ASSERT_EQ(r.code, 1);
  const std::string open = "<say-as type=letter:sc>";
  const std::string close = "<qx_pause>20</say-as>";
  std::string body;
  size_t elements = 0;
  // Walks the output element by element. The next opening tag must start right where the last
  // closing text ended, so stray bytes between elements fail the test. Each element has to carry
  // the pause, not just the last one.
  for (size_t at = 0; at < r.out.size(); ++elements) {
    ASSERT_EQ(r.out.compare(at, open.size(), open), 0) << r.out;
    const size_t end = r.out.find(close, at);
    ASSERT_NE(end, std::string::npos);
    const std::string part = r.out.substr(at + open.size(), end - at - open.size());
    // The bound allows one character beyond the limit: 60 letters weigh 480 and pass under 483,
    // while 61 weigh 488 and fail.
    EXPECT_LE(part.size() * 8, 475u + 8u);
    body += part;
    at = end + close.size();
  }
  EXPECT_GE(elements, 2u);
  // The joined parts must equal the input, so no letter is lost or doubled where one element ends
  // and the next begins.
  EXPECT_EQ(body, letters);

  // Syllables weigh 2: the character count splits them, 97 at most.
  std::string syllables;
  // 120 syllables weigh 240, below 475, so the weight alone would leave them in one element and
  // only the limit on the count can split them.
  for (int i = 0; i < 120; ++i) syllables += Cp949("가");
  const Result h = Say({"qxml:letter", "hangul", "split", "", syllables});
  ASSERT_EQ(h.code, 1);
  const std::string first_close = "</say-as>";
  const size_t end = h.out.find(first_close);
  ASSERT_NE(end, std::string::npos);
  const std::string first_open = "<say-as type=letter:ks>";
  // The first closing tag's offset less the length of the opening tag is the size of the first
  // content: 97 syllables of two bytes, 194 bytes. This relies on the output beginning with the
  // opening tag.
  EXPECT_EQ(end - first_open.size(), 97u * 2u);
  EXPECT_NE(h.out.find(first_open, end), std::string::npos);
}

// A plate is one or two digits, a syllable and four digits; with old, a known region name must
// come first, and without it none may. A vxml:currency code must be a known one of three letters
// in front of the number, or be absent, whereas sapi:currency requires a currency sign. An address
// is cut down to its numbers joined by hyphens. Web content is split at blanks, so one request can
// give several elements with nothing between them.
TEST(KorSayAsConverters, CarNumbersBooleansCurrencyAddressesAndNet) {
  RunCases({
      {"qxml:licenseplate", "korea", "", "", "12가3456", "<say-as type=carnum_k>12가3456</say-as>"},
      {"qxml:licenseplate", "korea", "old", "", "서울12가3456", "<say-as type=carnum_k>서울12가3456</say-as>"},
      {"qxml:licenseplate", "korea", "old", "", "제주1가3456", "<say-as type=carnum_k>제주1가3456</say-as>"},
      {"qxml:licenseplate", "korea", "old", "", "12가3456", nullptr},
      {"qxml:licenseplate", "korea", "old", "", "한국12가3456", nullptr},
      {"qxml:licenseplate", "korea", "", "", "서울12가3456", nullptr},
      {"qxml:licenseplate", "korea", "", "", "123가3456", nullptr},
      {"qxml:licenseplate", "korea", "", "", "12가345", nullptr},
      {"qxml:licenseplate", "korea", "", "", "12가 3456", nullptr},
      {"qxml:licenseplate", "usa", "", "", "12가3456", nullptr},
      {"vxml:boolean", "", "", "", "TRUE", "<say-as type=boolean>예</say-as>"},
      {"vxml:boolean", "", "", "", "false ", "<say-as type=boolean>아니요</say-as>"},
      {"vxml:boolean", "", "", "", "ｔｒｕｅ", "<say-as type=boolean>예</say-as>"},
      {"vxml:boolean", "", "", "", "yes", nullptr},
      {"vxml:boolean", "", "", "", "t rue", nullptr},
      {"vxml:boolean", "", "", "", "true1", nullptr},
      // Longer than the work buffer: refused, nothing overrun.
      {"vxml:boolean", "", "", "", "truetruetruetruetruetruetruetruetruetrue", nullptr},
      {"vxml:currency", "", "", "", "USD 1,234.50", "<say-as type=currency>USD1234.50</say-as>"},
      {"vxml:currency", "", "", "", "-12.5", "<say-as type=currency>-12.5</say-as>"},
      {"vxml:currency", "", "", "", "ABC12", nullptr},
      {"vxml:currency", "", "", "", "US12", nullptr},
      {"vxml:currency", "", "", "", "USDE12", nullptr},
      {"vxml:currency", "", "", "", "12USD", nullptr},
      {"vxml:currency", "", "", "", "$12", nullptr},
      {"sapi:currency", "", "", "", "$1,234.5", "<say-as type=currency>$1234.5</say-as>"},
      {"sapi:currency", "", "", "", "12  ￦", "<say-as type=currency>12 ￦</say-as>"},
      {"sapi:currency", "", "", "", "1234", nullptr},
      {"sapi:currency", "", "", "", "$12k", nullptr},
      {"sapi:address", "", "", "", "역 123-45", nullptr},
      {"sapi:address", "", "", "", "- 123 / 45 -", "<say-as type=address>123-45</say-as>"},
      {"sapi:address", "", "", "", "１２３ 45", "<say-as type=address>123-45</say-as>"},
      {"sapi:web", "", "", "", "www.example.com", "<say-as type=net>www.example.com</say-as>"},
      {"sapi:web", "", "", "", "a.com b.org", "<say-as type=net>a.com</say-as><say-as type=net>b.org</say-as>"},
      {"sapi:web", "", "", "", "-a.com", nullptr},
      {"sapi:e-mail", "", "", "", "홍@a.com", nullptr},
  });
}

// Every converter answers within the caller's capacity: a replacement that
// does not fit is refused, never cut.
TEST(KorSayAsConverters, OutputThatDoesNotFitIsRefused) {
  // A request and its complete answer. The length of that answer sets the capacities tried, so it
  // must be the exact CP949 output; the texts here are ASCII, where bytes and characters agree.
  struct Fit {
    Request request;
    std::string whole;  // what a large buffer receives
  };
  // Sixty digits are longer than the 12-byte buffer tried below, so this row also shows the
  // refused content itself being cut.
  const std::string many(60, '7');
  const Fit fits[] = {
      {{"vxml:digits", "", "", "", many}, "<say-as type=number:s>" + many + "</say-as>"},
      {{"qxml:number", "digit", "distinct", "300", "123"}, "<say-as type=number:sd>123<qx_pause>300</say-as>"},
      {{"ssml:characters", "", "", "", "abc"}, "<say-as type=characters>abc</say-as>"},
      {{"qxml:letter", "english", "split", "", "abc"}, "<say-as type=letter:es>abc</say-as>"},
      {{"sapi:web", "", "", "", "a.com b.org"}, "<say-as type=net>a.com</say-as><say-as type=net>b.org</say-as>"},
      {{"ssml:date", "ymd", "", "", "20131101"}, "<say-as type=date>2013/11/01</say-as>"},
  };
  for (const Fit& f : fits) {
    const auto size = static_cast<int32_t>(f.whole.size());
    // The capacity counts the closing NUL, so one byte more than the text is the smallest buffer
    // that succeeds.
    const Result exact = Say(f.request, size + 1);
    EXPECT_EQ(exact.code, 1) << f.whole;
    EXPECT_EQ(exact.out, f.whole);
    // One byte short (and a tight buffer): the content, cut to the buffer.
    for (const int32_t capacity : {size, 12, 1}) {
      const Result cut = Say(f.request, capacity);
      EXPECT_EQ(cut.code, -1) << f.whole << " in " << capacity;
      // One byte is kept for the NUL: with a capacity of 12 the sixty sevens come back as eleven,
      // and with 1 the result is an empty string. The contents are ASCII, so the cut cannot fall
      // inside a two-byte character.
      EXPECT_EQ(cut.out, f.request.content.substr(0, static_cast<size_t>(capacity - 1)));
    }
  }
}

// The older converters of the family, called directly.
TEST(KorSayAsConverters, OlderConverters) {
  struct OldCase {
    const char* name;
    // The shared signature is content, output and capacity. The older duration converter takes a
    // format as a fourth argument and therefore has its own table further down.
    int32_t (*convert)(char*, char*, int32_t);
    const char* content;  // UTF-8
    const char* out;      // UTF-8, nullptr: refused
  };
  // The substitution gives just the quoted text, with no element around it. The measure drops the
  // blank before the unit and matches the unit without regard to case but keeps it as written, so
  // full-width "５KG" becomes 5KG. In a name the ideographic blank becomes an ASCII one.
  const OldCase cases[] = {
      {"substitution", vxml_sayas_sub, "say \"hello\" now", "hello"},
      {"substitution without quotes", vxml_sayas_sub, "hello", nullptr},
      {"name", vxml_sayas_name, "홍 길동", "<say-as type=name>홍 길동</say-as>"},
      {"name with the ideographic blank", vxml_sayas_name, "홍　길동", "<say-as type=name>홍 길동</say-as>"},
      {"name with a letter", vxml_sayas_name, "홍A", nullptr},
      {"measure", vxml_sayas_measure, "10 km", "<say-as type=measure>10km</say-as>"},
      {"measure case-insensitive", vxml_sayas_measure, "５KG", "<say-as type=measure>5KG</say-as>"},
      {"measure with a two-byte unit", vxml_sayas_measure, "3㎏", "<say-as type=measure>3㎏</say-as>"},
      {"measure with no unit word", vxml_sayas_measure, "10 xyz", nullptr},
      {"measure with a syllable", vxml_sayas_measure, "10개", nullptr},
  };
  for (const OldCase& c : cases) {
    std::string content = Cp949(c.content);
    // Kept before the call because the converter receives a writable pointer to the content, so
    // the content itself is no reliable reference afterwards.
    const std::string original = content;
    char out[kCapacity];
    const int32_t code = c.convert(content.data(), out, kCapacity);
    if (c.out == nullptr) {
      EXPECT_EQ(code, -1) << c.name;
      EXPECT_EQ(std::string(out), original) << c.name;
    } else {
      EXPECT_EQ(code, 1) << c.name;
      EXPECT_EQ(FromCp949(out), c.out) << c.name;
    }
  }
  char out[kCapacity];
  // Here the format carries a prefix, "duration:ms", where the qxml:duration key takes plain ms.
  // The hours are bounded more tightly too: 25 is refused, while that key accepts up to 99. A
  // missing last part becomes 0, so "1-30" gives 1:30:0, and digits without a separator are
  // refused.
  const struct {
    const char* format;
    const char* content;
    const char* out;
  } durations[] = {
      {"", "1:30:15", "<say-as type=duration>1:30:15</say-as>"},
      {"", "1-30", "<say-as type=duration>1:30:0</say-as>"},
      {"duration:ms", "30:15", "<say-as type=duration>0:30:15</say-as>"},
      {"", "25:00:00", nullptr},
      {"", "1:2:3:4", nullptr},
      {"", "123", nullptr},
      {"", "1 2", nullptr},
      {"", "1h", nullptr},
  };
  for (const auto& d : durations) {
    std::string content = d.content;
    const int32_t code = vxml_sayas_duration(content.data(), out, kCapacity, d.format);
    EXPECT_EQ(code, d.out != nullptr ? 1 : -1) << d.content;
    // Contents and results are ASCII, so they are compared without conversion. The output buffer
    // is shared by all the rows, so each call has to terminate its own text or the rest of the
    // previous result would show.
    EXPECT_EQ(std::string(out), d.out != nullptr ? d.out : d.content) << d.content;
  }
}

// The name and measure elements: complete, or refused with the content as it
// was, whatever room is left for the closing text.
TEST(KorSayAsConverters, NameAndMeasureAreNeverLeftOpen) {
  // The texts are stored in CP949 already, because the capacities below are worked out from their
  // byte lengths.
  const struct {
    int32_t (*convert)(char*, char*, int32_t);
    std::string content;
    std::string whole;
  } cases[] = {
      {vxml_sayas_name, Cp949("홍길동"), Cp949("<say-as type=name>홍길동</say-as>")},
      {vxml_sayas_measure, "10km", "<say-as type=measure>10km</say-as>"},
  };
  for (const auto& c : cases) {
    const auto whole = static_cast<int32_t>(c.whole.size());
    // The closing tag has nine bytes, so a shortage of 1 to 9 ends inside it and 10 also reaches
    // the content. These are the sizes at which the opening tag and the content would still go in
    // but the element could not be completed.
    for (int32_t room = 0; room <= 10; ++room) {
      const int32_t capacity = whole + 1 - room;
      std::string content = c.content;
      std::vector<char> out(static_cast<size_t>(capacity) + 4, '\x7F');
      const int32_t code = c.convert(content.data(), out.data(), capacity);
      if (room == 0) {
        EXPECT_EQ(code, 1);
        EXPECT_EQ(std::string(out.data()), c.whole);
      } else {
        EXPECT_EQ(code, -1) << c.whole << " short by " << room;
        // The content comes back whole here: the smallest capacity tried is 24 bytes for the name
        // (33 + 1 - 10) and 25 for the measure, more than either content needs.
        EXPECT_EQ(std::string(out.data()), c.content);
      }
      EXPECT_EQ(out[static_cast<size_t>(capacity)], '\x7F');
    }
  }
}

TEST(KorSayAsHelpers, GetNumAndKeypadDigits) {
  char digits[8];
  int32_t value = 0;
  // The return value is the number of characters used, skipped ones included, so a caller can move
  // on by it: two slashes and four digits make 6. The last argument limits the digits taken, and
  // the digit buffer needs one more byte for the NUL.
  EXPECT_EQ(GetNum("//2013/11", &value, digits, 4), 6);
  EXPECT_STREQ(digits, "2013");
  EXPECT_EQ(value, 2013);
  // Reading stops at the digit limit even when more digits follow, which lets undivided input such
  // as "123456" be taken apart field by field.
  EXPECT_EQ(GetNum("123456", &value, digits, 2), 2);
  EXPECT_STREQ(digits, "12");
  // With no digit to find, the whole text is passed over and counted, the digits are an empty
  // string and the value is set to 0, not left at the one from the call before.
  EXPECT_EQ(GetNum("abc", &value, digits, 2), 3);
  EXPECT_STREQ(digits, "");
  EXPECT_EQ(value, 0);
  // The two strings run in parallel, one key for each character. Upper and lower case give the
  // same key, and anything that is not a letter gives the character '0': the digit 1 is not passed
  // through as itself, so a caller has to handle digits before calling.
  const std::string letters = "abcdefghijklmnopqrstuvwxyzABZ1-";
  const std::string keys = "2223334445556667777888999922900";
  for (size_t i = 0; i < letters.size(); ++i) EXPECT_EQ(GetEngToTelNum(letters[i]), keys[i]) << letters[i];
}

// The markup filter hands a say-as tag's content to the Korean converters.
class KorSayAsMarkupTest : public MarkupTest {
 protected:
  // Sets up the markup fixture with the Korean language, so that the say-as content met by the
  // filter goes to the converters tested above.
  KorSayAsMarkupTest() : MarkupTest(qx::kor::KoreanLanguage()) {}
};

TEST_F(KorSayAsMarkupTest, TagContentIsReplaced) {
  // These two byte pairs frame the content in the filter's output, whether it was converted or
  // refused. They are joined as raw bytes outside the CP949 conversion, which applies only to the
  // text between them.
  const std::string region = "\xFD\xFE";
  const std::string point = "\xA2\xFE";
  EXPECT_EQ(Filter("<qxml_sayas interpret-as=\"VXML:BOOLEAN\">true</qxml_sayas>"),
            region + Cp949("<say-as type=boolean>예</say-as>") + point);
  // A refused content is spoken as written.
  EXPECT_EQ(Filter("<qxml_sayas interpret-as=\"vxml:boolean\">maybe</qxml_sayas>"), region + "maybe" + point);
}

}  // namespace
}  // namespace qx::test::kor::sayas_converter_test
