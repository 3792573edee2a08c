// The French say-as converters of the markup: each interpret-as key with its
// format, detail and pause time turns a content into the exact in-text tag,
// or refuses with the content given back unchanged; outputs that would not
// fit are refused, never cut; and the markup filter puts the tag in place of
// a say-as tag's content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cfr/cfr_call_fixture.h"
#include "lang/cfr/preprocess/markup_sayas.h"
#include "lang/cfr/text_filter.h"
#include "markup/markup_fixture.h"

namespace qx::test::cfr::markup_sayas_test {
namespace {

// Large enough that the buffer plays no part in a refusal; the cases about limits give their own
// capacity.
constexpr int32_t kCapacity = 1536;
// Stands in the expected column for a refusal. RunCases() compares by value, and the other
// expected texts are tags beginning with "<", so the two cannot be confused.
const std::string kRefused = "(refused)";

// The tag of `kind` around text.
std::string Tag(char kind, const std::string& text) {
  // Tag('E', "12") gives "<", the bytes A1 DD, "E>12</", the same two bytes and ">": ten bytes
  // around the text, a number the capacity cases below depend on.
  return std::string("<\xA1\xDD") + kind + ">" + text + "</\xA1\xDD>";
}
// The pause time stands between bars ahead of the text, so Tag('E', 300, "12") wraps "|300|12".
// The spelling tag marks its pause differently and does not use this overload.
std::string Tag(char kind, int pause, const std::string& text) {
  std::string body = "|";
  body += std::to_string(pause);
  body += '|';
  body += text;
  return Tag(kind, body);
}

// The cases fill the members by position, so their order must stay as it is. The capacity comes
// last so that a row can leave it out and get the default.
struct Request {
  std::string key;
  std::string format;
  std::string detail;
  std::string pause;
  std::string content;
  int32_t capacity = kCapacity;
};

// The text is what stands before the first null in the output buffer; bytes behind it are not
// looked at.
struct Answer {
  int32_t result;
  std::string out;
};

// The converter takes writable character pointers, so each argument is copied first. The request
// stays untouched, and RunCases() can compare a refused answer with the content as it was given.
Answer Convert(const Request& r) {
  std::vector<char> content(r.content.begin(), r.content.end());
  // The converter is given no length for the content, so the terminator has to be added by hand to
  // the vector.
  content.push_back('\0');
  std::string key = r.key;
  std::string format = r.format;
  std::string detail = r.detail;
  std::string pause = r.pause;
  // The buffer is exactly as large as the capacity, so that a write past it
  // is caught.
  std::vector<char> out(static_cast<size_t>(r.capacity), '\x7F');
  const int32_t result = qx::cfr::qxml_sayas(content.data(), out.data(), r.capacity, key.data(), format.data(),
                                             detail.data(), pause.data(), nullptr);
  // The buffer was filled with 7F and not with zeros, so this read depends on the converter to
  // write the terminator, after a refusal as well.
  return {result, std::string(out.data())};
}

// One row of a table: what is asked and the exact output.
struct Case {
  Request request;
  std::string expected;  // kRefused: -1 with the content unchanged
};

// A refusal must return -1 and also leave the whole content in the output, blanks included. That
// holds only where the buffer can take the content, so a refusal in a smaller buffer is checked
// outside this function.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const Request& r = c.request;
    const Answer answer = Convert(r);
    // The rows share the same two checks, so the message carries the key, the three attributes and
    // the content to tell which row failed.
    const std::string what = r.key + " [" + r.format + "|" + r.detail + "|" + r.pause + "] '" + r.content + "'";
    if (c.expected == kRefused) {
      EXPECT_EQ(answer.result, -1) << what << " gave " << answer.out;
      EXPECT_EQ(answer.out, r.content) << what;
    } else {
      EXPECT_EQ(answer.result, 1) << what;
      EXPECT_EQ(answer.out, c.expected) << what;
    }
  }
}

// Keys match in either case. A pause is read from its leading digits, so "300ms" counts as 300,
// and 65535 is the highest value taken. Blanks around the content are dropped from a tag, but a
// refusal returns them: "  12 " under an unknown key comes back with its spaces.
TEST(FrenchSayAsConverters, KeysAndPauseTimes) {
  RunCases({
      {{"SSML:Cardinal", "", "", "", "12,5"}, Tag('E', "12,5")},
      {{"ssml:cardinal", "", "", "300", "12"}, Tag('E', 300, "12")},
      {{"ssml:cardinal", "", "", "65535", "12"}, Tag('E', 65535, "12")},
      {{"ssml:cardinal", "", "", "300ms", "12"}, Tag('E', 300, "12")},
      {{"ssml:cardinal", "", "", "65536", "12"}, kRefused},
      {{"ssml:cardinal", "", "", "-5", "12"}, kRefused},
      {{"ssml:cardinal", "", "", "99999999999999999999", "12"}, kRefused},
      {{"ssml:cardinal", "", "", "", "  12 \n"}, Tag('E', "12")},
      {{"ssml:unknown", "", "", "", "  12 "}, kRefused},
      {{"", "", "", "", " 12"}, kRefused},
      {{"ssml:cardinal", "", "", "", " \t "}, kRefused},
      // No key of the French table speaks parts of speech or substitutions.
      {{"sapi:partofsp", "", "", "", "livre"}, kRefused},
  });
}

// For a cardinal the format is the decimal sign and the detail the grouping character. The output
// drops the grouping and writes a comma as decimal sign: "-1 234,56" with "," and " " gives
// "-1234,56", and "3.5" with "." gives "3,5". The same character in both roles is refused. The
// list kinds, such as ordinals and digits, join their items with a quotation mark, so "1 2"
// becomes 1"2.
TEST(FrenchSayAsConverters, CardinalOrdinalDigitsNumbers) {
  RunCases({
      {{"ssml:cardinal", ",", " ", "", "-1 234,56"}, Tag('E', "-1234,56")},
      {{"ssml:cardinal", ".", "", "", "3.5"}, Tag('E', "3,5")},
      {{"ssml:cardinal", "", "", "", "+"}, kRefused},
      {{"ssml:cardinal", ",", ",", "", "12"}, kRefused},
      {{"ssml:cardinal", "", " ", "", "1 234,5"}, kRefused},  // a grouping character and no decimal point
      {{"ssml:cardinal", "..", "", "", "12"}, kRefused},
      {{"ssml:cardinal", ".", "", "", "1.2.3"}, kRefused},
      {{"ssml:cardinal", "", "", "", ",5"}, kRefused},
      {{"ssml:cardinal", "", " ", "", " 123"}, Tag('E', "123")},
      {{"ssml:cardinal", "", " ", "", "- 123"}, kRefused},  // grouping before the first digit
      {{"ssml:cardinal", "", "", "", "1-2"}, kRefused},
      {{"ssml:ordinal", "", "", "", "1 2"}, Tag('F', "1\"2")},
      {{"ssml:ordinal", "", "", "", "3e"}, kRefused},
      {{"ssml:ordinal", "x", "", "", "3"}, kRefused},
      {{"vxml:digits", "", "", "", "12 34"}, Tag('I', "12\"34")},
      {{"vxml:digits", "", "", "", "12a"}, kRefused},
      {{"vxml:number", "", "", "", "-12 +3,5 7"}, Tag('K', "-12\"+3,5\"7")},
      {{"vxml:number", "", "", "", "12 -"}, kRefused},
      {{"vxml:number", "", "", "", "+ -3"}, kRefused},
      {{"vxml:boolean", "", "", "", "true FALSE"}, Tag('G', "true\"FALSE")},
      {{"vxml:boolean", "", "", "", "vrai"}, kRefused},
  });
}

// The format's letters say which field each number fills, and the output is day, month, year with
// N for a field not given: 12/5/2014 under MDY becomes 5/12/2014, and 2014 under Y becomes
// N/N/2014. Without a format the day comes first. The day is held to 31 whatever the month, so
// 31/2 passes. The vxml form is eight digits, year first, where question marks leave a field open.
TEST(FrenchSayAsConverters, Dates) {
  RunCases({
      {{"ssml:date", "", "", "", "12/5/2014"}, Tag('A', "12/5/2014")},
      {{"ssml:date", "MDY", "", "", "12/5/2014"}, Tag('A', "5/12/2014")},
      {{"ssml:date", "mdy", "", "", "12-5-2014"}, Tag('A', "5/12/2014")},
      {{"ssml:date", "Y", "", "", "2014"}, Tag('A', "N/N/2014")},
      {{"ssml:date", "DM", "", "", "31/2"}, Tag('A', "31/2/N")},
      {{"ssml:date", "D", "", "", "3/5/2014"}, Tag('A', "3/N/N")},  // numbers beyond the format are skipped
      {{"ssml:date", "", "", "250", "1.2.2014"}, Tag('A', 250, "1/2/2014")},
      {{"ssml:date", "", "", "", "1/2/201"}, Tag('A', "1/2/201")},
      {{"ssml:date", "", "SAPI", "", "1/2/201"}, kRefused},
      {{"ssml:date", "", "sapi", "", "1/2/2014"}, kRefused},
      {{"ssml:date", "XYZ", "", "", "1/2/2014"}, kRefused},
      {{"ssml:date", "", "", "", "32/1/2014"}, kRefused},
      {{"ssml:date", "", "", "", "1/13/2014"}, kRefused},
      {{"ssml:date", "", "", "", "1//2014"}, kRefused},
      {{"ssml:date", "", "", "", "/1/2"}, kRefused},
      {{"ssml:date", "", "", "", "1/2/3/4"}, kRefused},
      {{"ssml:date", "DD", "", "", "1/2"}, kRefused},  // a field filled twice
      {{"sapi:date", "", "", "", "1/2/14"}, Tag('A', "1/2/14")},
      {{"sapi:date", "", "", "", "1/2/201"}, kRefused},
      {{"sapi:date", "YMD", "", "", "2014-05-12"}, Tag('A', "12/05/2014")},
      {{"sapi:date", "", "x", "", "1/2/14"}, kRefused},
      {{"vxml:date", "", "", "", "20140512"}, Tag('H', "12/05/2014")},
      {{"vxml:date", "", "", "", "????0512"}, Tag('H', "12/05/N")},
      {{"vxml:date", "", "", "", "201405??"}, Tag('H', "N/05/2014")},
      {{"vxml:date", "", "", "", "2014051"}, kRefused},
      {{"vxml:date", "", "", "", "20141305"}, kRefused},
      {{"vxml:date", "", "", "", "20140532"}, kRefused},
      {{"vxml:date", "", "", "", "???"}, kRefused},
      {{"vxml:date", "", "", "", "20140512 12"}, kRefused},  // a fourth field
  });
}

// Digits without separators are split in pairs from the right, so 93015 reads as 9:30:15. The ssml
// hour is checked against 12 unless the format asks for 24, which is why 1530 passes only with
// hms24. Durations put N for a missing field: 5'30" under ms gives N:5:30. In the vxml form a
// final h allows hours such as 13, and two times are joined when each carries its letter but
// refused when neither does.
TEST(FrenchSayAsConverters, TimesAndDurations) {
  RunCases({
      {{"ssml:time", "", "", "", "0930"}, Tag('B', "09:30")},
      {{"ssml:time", "hms24", "", "", "1530"}, Tag('B', "15:30")},
      {{"ssml:time", "", "", "", "1530"}, kRefused},  // the 12-hour check by default
      {{"ssml:time", "HMS12", "", "", "93015"}, Tag('B', "9:30:15")},
      {{"ssml:time", "", "", "", "3.45 pm"}, Tag('B', "3:45P")},
      {{"ssml:time", "", "", "", "9:30:15 AM"}, Tag('B', "9:30:15A")},
      {{"ssml:time", "", "", "", "9:30:15,5"}, Tag('B', "9:30:15,5")},
      {{"ssml:time", "", "", "", "25:00"}, kRefused},
      {{"ssml:time", "", "", "", "13:00"}, kRefused},
      {{"ssml:time", "HMS24", "", "", "13:00"}, Tag('B', "13:00")},
      {{"ssml:time", "", "", "", "3:45 pm pm"}, kRefused},
      {{"ssml:time", "", "", "", "9 30"}, kRefused},
      {{"ssml:time", "", "", "", "pm 9:30"}, kRefused},
      {{"ssml:time", "", "", "", "9:60"}, kRefused},
      {{"ssml:time", "hms", "", "", "9:30"}, kRefused},
      {{"ssml:time", "", "x", "", "9:30"}, kRefused},
      {{"qxml:duration", "HM", "", "", "1:30"}, Tag('U', "1:30:N")},
      {{"qxml:duration", "", "", "", "1:30:15"}, Tag('U', "1:30:15")},
      {{"qxml:duration", "ms", "ignored", "", "5'30\""}, Tag('U', "N:5:30")},
      {{"qxml:duration", "M", "", "", "45"}, Tag('U', "N:45:N")},
      {{"qxml:duration", "", "", "", "24:00:00"}, kRefused},
      {{"qxml:duration", "", "", "", "1:60"}, kRefused},
      {{"qxml:duration", "HX", "", "", "1:30"}, kRefused},
      {{"qxml:duration", "", "", "", ":30"}, kRefused},
      {{"vxml:time", "", "", "", "0930a"}, Tag('M', "09:30A")},
      {{"vxml:time", "", "", "", "1330h"}, Tag('M', "13:30")},
      {{"vxml:time", "", "", "", "0930a 1015p"}, Tag('M', "09:30A\"10:15P")},
      {{"vxml:time", "", "", "", "0930"}, Tag('M', "09:30")},
      {{"vxml:time", "", "", "", "1330a"}, kRefused},
      {{"vxml:time", "", "", "", "0960"}, kRefused},
      {{"vxml:time", "", "", "", "0930 1015"}, kRefused},
      {{"vxml:time", "", "", "", "0930ap"}, kRefused},
      {{"sapi:time", "", "", "", "12:30"}, Tag('N', "12:30")},
      {{"sapi:time", "", "", "", "24:00:30"}, Tag('N', "24:00:30")},
      {{"sapi:time", "", "", "", "12:30 13:45"}, Tag('N', "12:30\"13:45")},
      {{"sapi:time", "", "", "", "5' 30\""}, Tag('N', "00|05|30")},
      {{"sapi:time", "", "", "", "25:00"}, kRefused},
      {{"sapi:time", "", "", "", "12:30|15"}, kRefused},
      {{"sapi:time", "", "", "", "12"}, kRefused},
      {{"sapi:time", "", "", "", "'5"}, kRefused},
      {{"sapi:time", "", "", "", "12h30"}, kRefused},
  });
}

// The ssml form turns blanks and brackets into single hyphens, while in the vxml form a blank
// separates two numbers and becomes a quotation mark. Country code 1 is put in front as "+1-", but
// with 33 the number stays as it is. Capital letters become keypad digits: FLOWERS gives 3569377.
// In the vxml form x starts a further group of digits, which may stand alone as x89 but may not be
// empty.
TEST(FrenchSayAsConverters, TelephoneNumbers) {
  RunCases({
      {{"ssml:telephone", "", "", "", "+1 514 555-1234"}, Tag('C', "+1-514-555-1234")},
      {{"ssml:telephone", "33", "", "", "01 23 45 67 89"}, Tag('C', "01-23-45-67-89")},
      {{"ssml:telephone", "1", "", "", "514 555 1234"}, Tag('C', "+1-514-555-1234")},
      {{"ssml:telephone", "", "", "", "(514) 555-1234"}, Tag('C', "514-555-1234")},
      {{"ssml:telephone", "", "", "", "1-800-FLOWERS"}, Tag('C', "1-800-3569377")},
      {{"ssml:telephone", "", "", "", "555 quiz"}, kRefused},
      {{"ssml:telephone", "", "", "", "12*34"}, Tag('C', "12*34")},
      {{"ssml:telephone", "", "", "", "12#3#4"}, kRefused},
      {{"ssml:telephone", "", "", "", "12*-34"}, kRefused},
      {{"ssml:telephone", "", "", "", "(514 555"}, kRefused},
      {{"ssml:telephone", "", "", "", "-514"}, kRefused},
      {{"ssml:telephone", "", "", "", "+"}, kRefused},
      {{"ssml:telephone", "1234", "", "", "555"}, kRefused},
      {{"ssml:telephone", "", "x", "", "555"}, kRefused},
      {{"sapi:phone", "", "", "120", "555-1234"}, Tag('C', 120, "555-1234")},
      {{"sapi:phone", "x", "", "", "555-1234"}, kRefused},
      {{"vxml:phone", "", "", "", "5551234x89"}, Tag('L', "5551234x89")},
      {{"vxml:phone", "", "", "", "555 1234"}, Tag('L', "555\"1234")},
      {{"vxml:phone", "", "", "", "5551234x89 5550000"}, Tag('L', "5551234x89\"5550000")},
      {{"vxml:phone", "", "", "", "x89"}, Tag('L', "x89")},
      {{"vxml:phone", "", "", "", "x"}, kRefused},
      {{"vxml:phone", "", "", "", "555xx1"}, kRefused},
  });
}

// The unit must come before the amount, and the blank between them is dropped. The sapi form also
// takes currency signs, which the vxml form refuses. A blank inside a postal code becomes a
// hyphen, while one between two codes becomes a quotation mark. For sapi:number the format chooses
// the tag: fraction gives P, digit gives I, decimal or none gives K. A whole number before a
// fraction is joined with a plus, so "1 3/4" becomes 1+3/4.
TEST(FrenchSayAsConverters, CurrencyAddressesFractions) {
  // In the euro row the literal is split after \x80 because a hex escape takes in every hex digit
  // that follows, and the 5 would become part of it.
  RunCases({
      {{"vxml:currency", "", "", "", "USD 12,50"}, Tag('J', "USD12,50")},
      {{"vxml:currency", "", "", "", "eur 5 USD 3"}, Tag('J', "eur5\"USD3")},
      {{"vxml:currency", "", "", "", "USD"}, kRefused},
      {{"vxml:currency", "", "", "", "XYZ 5"}, kRefused},
      {{"vxml:currency", "", "", "", "$12"}, kRefused},
      {{"sapi:currency", "", "", "", "$12"}, Tag('O', "$12")},
      {{"sapi:currency", "", "", "", "\x80 5 CAD 3"}, Tag('O', "\x80" "5\"CAD3")},
      {{"sapi:currency", "", "", "", "12 $"}, kRefused},
      {{"sapi:address", "", "", "", "12345"}, Tag('R', "12345")},
      {{"sapi:address", "POSTAL", "", "", "H2X 1Y4 12345"}, Tag('R', "H2X-1Y4\"12345")},
      {{"sapi:address", "", "", "", "H2X"}, kRefused},
      {{"sapi:address", "", "", "", "123"}, kRefused},
      {{"sapi:address", "zip", "", "", "12345"}, kRefused},
      {{"sapi:number", "fraction", "", "", "1 3/4"}, Tag('P', "1+3/4")},
      {{"sapi:number", "fraction", "", "", "3/4 1/2"}, Tag('P', "3/4\"1/2")},
      {{"sapi:number", "fraction", "", "", "3/"}, kRefused},
      {{"sapi:number", "fraction", "", "", "1 2 3/4"}, kRefused},
      {{"sapi:number", "digit", "", "", "12 34"}, Tag('I', "12\"34")},
      {{"sapi:number", "", "", "", "-5"}, Tag('K', "-5")},
      {{"sapi:number", "decimal", "", "", "3,25"}, Tag('K', "3,25")},
      {{"sapi:number", "bogus", "", "", "5"}, kRefused},
      {{"sapi:number", "", "x", "", "5"}, kRefused},
  });
}

// Web and mail addresses share the tag Q, and the content is copied into it unchanged. The format
// is compared with its case, unlike the date formats above: "url" is accepted and "URL" refused.
// The ending is checked too, so exemple.com.ca passes in a mail address while exemple.ca.fr is
// refused.
TEST(FrenchSayAsConverters, NetAddresses) {
  RunCases({
      {{"sapi:web", "", "", "", "www.exemple.com"}, Tag('Q', "www.exemple.com")},
      {{"sapi:web", "url", "", "", "exemple.com"}, Tag('Q', "exemple.com")},
      {{"sapi:web", "", "", "", "mon.exemple.com.ca"}, Tag('Q', "mon.exemple.com.ca")},
      {{"sapi:web", "", "", "", "exemple.ca.fr"}, kRefused},
      {{"sapi:web", "", "", "", "abc.123"}, kRefused},
      {{"sapi:web", "", "", "", "abc123.com"}, Tag('Q', "abc123.com")},
      {{"sapi:web", "", "", "", "exemple. com"}, kRefused},
      {{"sapi:web", "URL", "", "", "exemple.com"}, kRefused},
      {{"sapi:web", "", "", "", "a.b.c.d.e.f.com"}, kRefused},
      {{"sapi:email", "", "", "", "jean@exemple.com"}, Tag('Q', "jean@exemple.com")},
      {{"sapi:email", "", "", "80", "jean@exemple.com.ca"}, Tag('Q', 80, "jean@exemple.com.ca")},
      {{"sapi:email", "", "", "", "jean@exemple"}, kRefused},
      {{"sapi:email", "", "", "", "www.exemple.com"}, kRefused},
  });
  // An empty format never passes the pattern check.
  char content[] = "exemple.com";
  char out[64];
  char none[] = "";
  EXPECT_EQ(qx::cfr::sapi_sayas_net(content, out, sizeof out, none, none, none), -1);
}

// The detail lists group sizes that must add up to the content: "2 1" splits abc into ab"c, while
// "2" leaves the c over and is refused. A quotation mark separates the groups in the output, and
// content that holds one is refused. The pause stands between two FF bytes instead of bars.
TEST(FrenchSayAsConverters, Characters) {
  RunCases({
      {{"ssml:characters", "", "", "", "ab 1!"}, Tag('D', "ab1!")},
      {{"ssml:characters", "Characters", "2 1", "", "abc"}, Tag('D', "ab\"c")},
      {{"ssml:characters", "", "", "300", "abc"}, Tag('D', "\xFF" "300\xFF" "abc")},
      {{"ssml:characters", "", "2", "", "abc"}, kRefused},  // the groups do not cover the content
      {{"ssml:characters", "", "2  1", "", "abc"}, kRefused},
      {{"ssml:characters", "letters", "", "", "abc"}, kRefused},
      {{"ssml:characters", "", "", "", "\xE9t\xE9"}, kRefused},
      {{"ssml:characters", "", "", "", "a\"b"}, kRefused},
  });
  // A long content is spelled in chunks of at most 98 weight, each a tag.
  const std::string letters(120, 'a');
  const Answer answer = Convert({"ssml:characters", "", "", "", letters});
  EXPECT_EQ(answer.result, 1);
  // Each plain letter weighs 1, so 120 of them fill one tag with 98 and leave 22 for the second.
  EXPECT_EQ(answer.out, Tag('D', std::string(98, 'a')) + Tag('D', std::string(22, 'a')));
}

// A converter whose output would pass its limits refuses instead of
// answering with cut text.
TEST(FrenchSayAsConverters, OutputLimits) {
  // Three hundred ones need 299 joining marks, which makes 599 bytes of text.
  std::string numbers;
  for (int i = 0; i < 300; ++i) numbers += "1 ";
  // With 200 letters the first check passes at capacity 220, as 200 + 10 is below it. The chunks
  // of 98, 98 and 4 then need three tags of ten extra bytes each, 230 in all.
  const std::string letters(200, 'a');
  // The two-digit cardinal shows the exact edges. Its tag takes 12 bytes and a terminator, so 13
  // is the smallest capacity that works. The prefix "|300|" adds five more, so 18 is just enough,
  // while 14 passes the length check and fails on the finished tag.
  RunCases({
      // 300 numbers joined by pause points pass the 511 bytes of a text.
      {{"ssml:ordinal", "", "", "", numbers}, kRefused},
      // The content leaves room, the three chunk tags do not.
      {{"ssml:characters", "", "", "", letters, 220}, kRefused},
      // The content length plus 10 must stay below the capacity.
      {{"ssml:cardinal", "", "", "", "12", 12}, kRefused},
      {{"ssml:cardinal", "", "", "", "12", 13}, Tag('E', "12")},
      // The tag with its pause prefix does not fit.
      {{"ssml:cardinal", "", "", "300", "12", 14}, kRefused},
      {{"ssml:cardinal", "", "", "300", "12", 18}, Tag('E', 300, "12")},
  });
  // A refusal in a buffer too small for the content keeps it terminated.
  const Answer tiny = Convert({"ssml:cardinal", "", "", "", "123456", 4});
  EXPECT_EQ(tiny.result, -1);
  // Four bytes hold three characters and the terminator. The content comes back cut here, so
  // RunCases(), which expects all of it, cannot check this case.
  EXPECT_EQ(tiny.out, "123");
}

// The markup's own say-as marker inside a content never becomes a tag of its
// own in the output.
TEST(FrenchSayAsConverters, ForgedTagsInContentAreRefused) {
  // The contents carry a full opening marker, only its first bytes, and a complete tag pair; each
  // is refused as a whole and not stripped of the marker. The literals are split before the A
  // because it is a hex digit and would otherwise be read into the escape \xDD.
  RunCases({
      {{"sapi:web", "", "", "", "ab.com<\xA1\xDD" "A>"}, kRefused},
      {{"ssml:characters", "", "", "", "a<\xA1\xDD"}, kRefused},
      {{"vxml:boolean", "", "", "", "true <\xA1\xDD" "A>1</\xA1\xDD>"}, kRefused},
  });
}

// The substitution tag's alias and the part-of-speech tag's content are
// written as plain text; one that does not fit is refused, not cut.
TEST(FrenchSayAsConverters, SubstitutionAndPartOfSpeechTexts) {
  // Both tables use this type. In the second one the member alias holds the tag's content, as that
  // converter has no alias.
  struct TextCase {
    const char* alias;
    int32_t capacity;
    int32_t result;
    std::string out;
  };
  // The alias has 13 characters and needs 14 bytes with its terminator. At 13 it is refused and
  // the tag's own content, ONU, is returned in its place. An empty alias is accepted and gives an
  // empty text.
  const TextCase subs[] = {
      {"Nations unies", 64, 1, "Nations unies"},
      {"Nations unies", 14, 1, "Nations unies"},
      {"Nations unies", 13, -1, "ONU"},
      {"", 8, 1, ""},
  };
  for (const TextCase& c : subs) {
    char content[] = "ONU";
    std::string alias = c.alias;
    char pos[] = "";
    std::vector<char> out(static_cast<size_t>(c.capacity), '\x7F');
    EXPECT_EQ(qx::cfr::qxml_sub(content, out.data(), c.capacity, alias.data(), pos), c.result) << c.capacity;
    EXPECT_EQ(std::string(out.data()), c.out) << c.capacity;
  }
  // Five letters need six bytes. With five the refusal still writes as much of the content as
  // fits, so only the result -1 tells "livr" from a proper answer.
  const TextCase parts[] = {
      {"livre", 6, 1, "livre"},
      {"livre", 5, -1, "livr"},
  };
  for (const TextCase& c : parts) {
    std::string content = c.alias;
    char part[] = "noun";
    std::vector<char> out(static_cast<size_t>(c.capacity), '\x7F');
    EXPECT_EQ(qx::cfr::sapi5_partofsp(part, content.data(), out.data(), c.capacity), c.result) << c.capacity;
    EXPECT_EQ(std::string(out.data()), c.out) << c.capacity;
  }
}

// The markup filter hands a say-as tag's content to the French converters.
class FrenchSayAsMarkup : public MarkupTest {
 protected:
  // The language handed to the shared fixture decides which converters Filter() reaches, so these
  // tests cover the way from the tag to the French table as well as the converters themselves.
  FrenchSayAsMarkup() : MarkupTest(qx::cfr::FrenchLanguage()) {}
};

// The region and point codes surround the content whether it was converted or refused; only the
// text between them differs. The date uses MDY so that the swapped day and month prove that the
// format attribute reached the converter.
TEST_F(FrenchSayAsMarkup, TagContentIsReplaced) {
  EXPECT_EQ(Filter("<qxml_sayas interpret-as=\"ssml:date\" format=\"MDY\">12/5/2014</qxml_sayas>"),
            kRegion + Tag('A', "5/12/2014") + kPoint);
  // A refused content is spoken as written.
  EXPECT_EQ(Filter("<qxml_sayas interpret-as=\"vxml:boolean\">peut-\xEAtre</qxml_sayas>"),
            kRegion + "peut-\xEAtre" + kPoint);
}

}  // namespace
}  // namespace qx::test::cfr::markup_sayas_test
