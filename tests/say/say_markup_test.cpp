// The command-line clients' markup: SSML onto the engine's tags, the
// engine's tags kept or skipped, and plain text kept from being markup.
#include <gtest/gtest.h>

#include <string>

#include "say/say_markup.h"

namespace say_markup_test {

// Runs marked-up text through the converter and compares both the engine text and the warnings
// printed on the way. ToEngine captures stderr around SayMarkup_ToEngine, copies the text and the
// warnings into a Marked and frees the buffer; ExpectCases does this for each row of a table. The
// tables cover SSML inside a speak element and the engine's own tags outside it. The last test
// takes the other path, SayMarkup_Unmarked, where tags are to stay plain text.
struct Marked {
  std::string text;
  std::string warnings;
};

// With ipa_code_points at 1 an IPA pronunciation comes out as decimal code points, with 0 as the
// characters written. A null data pointer in the result counts as empty text.
Marked ToEngine(const std::string& text, int ipa_code_points = 1) {
  SayBuffer out = {};
  testing::internal::CaptureStderr();
  EXPECT_EQ(SayMarkup_ToEngine(text.c_str(), ipa_code_points, "qx_say", &out), 1);
  // Both members are filled before the buffer is freed, as the text is copied out of it. Fetching
  // the captured text also ends the capture, which must happen before the next one can start.
  Marked result{out.data != nullptr ? out.data : "", testing::internal::GetCapturedStderr()};
  SayBuffer_Free(&out);
  return result;
}

// An empty warning demands that nothing at all was printed, while any other one needs only to
// occur somewhere in the output.
struct Case {
  const char* what;
  const char* in;
  const char* out;
  const char* warning;  // a part of the warnings, "" for none
};

template <size_t N>
void ExpectCases(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    const Marked got = ToEngine(c.in);
    EXPECT_EQ(got.text, c.out) << c.what;
    if (c.warning[0] == '\0') {
      EXPECT_EQ(got.warnings, "") << c.what;
    } else {
      EXPECT_NE(got.warnings.find(c.warning), std::string::npos) << c.what << ": " << got.warnings;
    }
  }
}

// Values are converted as well as names: "2s" becomes 2000 milliseconds, while "100s" would be
// 100000 and is held at 65535. A relative pitch of +10% is 110 on a scale where 100 is unchanged,
// +6dB is about twice the amplitude and so 200, and -12st is one octave down and so 50.
TEST(SayMarkupTest, MapsSsmlOntoTheEngineTags) {
  // Where a tag has no equivalent, its tags go and its content stays, with a warning in the rows
  // that name one; an unreadable break time still gives a break, at level 2. Double quotes inside
  // a value turn into single ones, because the value is written between double quotes. The IPA
  // bytes C9 99 are U+0259, hence 601 after 116 for 't'.
  const Case cases[] = {
      {"speak and the XML declaration go", "<?xml version=\"1.0\"?><speak version=\"1.1\">Hi.</speak>", "Hi.", ""},
      {"a comment goes", "<speak>a<!-- no -->b</speak>", "ab", ""},
      {"break time in seconds", "<speak>a<break time=\"2s\"/>b</speak>", "a<qxml_pause time=\"2000\"/>b", ""},
      {"break time in milliseconds", "<speak>a<break time='250ms'/>b</speak>", "a<qxml_pause time=\"250\"/>b", ""},
      {"a break too long is the longest pause", "<speak><break time=\"100s\"/></speak>", "<qxml_pause time=\"65535\"/>", ""},
      {"break strength", "<speak>a<break strength=\"x-strong\"/>b<break/>c</speak>",
       "a<qxml_break level=\"3\"/>b<qxml_break level=\"2\"/>c", ""},
      {"a break time that is none", "<speak>a<break time=\"soon\"/></speak>", "a<qxml_break level=\"2\"/>",
       "<break time=\"soon\"/> is not a time"},
      {"prosody closes in reverse", "<speak><prosody rate=\"slow\" pitch=\"+10%\">a</prosody>b</speak>",
       "<qxml_speed value=\"75\"><qxml_pitch value=\"110\">a</qxml_pitch></qxml_speed>b", ""},
      {"prosody in decibels and semitones", "<speak><prosody volume=\"+6dB\" pitch=\"-12st\">a</prosody></speak>",
       "<qxml_volume value=\"200\"><qxml_pitch value=\"50\">a</qxml_pitch></qxml_volume>", ""},
      {"a prosody value without equivalent", "<speak><prosody pitch=\"200Hz\">a</prosody></speak>", "a",
       "<prosody pitch=\"200Hz\"> has no equivalent"},
      {"say-as with the date's order", "<speak><say-as interpret-as=\"date\" format=\"dmy\">25/12/2003</say-as></speak>",
       "<qxml_sayas interpret-as=\"ssml:date\" format=\"DMY\">25/12/2003</qxml_sayas>", ""},
      {"say-as of a number as an ordinal", "<speak><say-as interpret-as=\"number\" format=\"ordinal\">3</say-as></speak>",
       "<qxml_sayas interpret-as=\"ssml:ordinal\">3</qxml_sayas>", ""},
      {"say-as spelled out", "<speak><say-as interpret-as=\"spell-out\">ABC</say-as></speak>",
       "<qxml_sayas interpret-as=\"ssml:characters\">ABC</qxml_sayas>", ""},
      {"an engine say-as key passes", "<speak><say-as interpret-as=\"vxml:phone\">5551234</say-as></speak>",
       "<qxml_sayas interpret-as=\"vxml:phone\">5551234</qxml_sayas>", ""},
      {"say-as the engine cannot read", "<speak><say-as interpret-as=\"expletive\">darn</say-as></speak>", "darn",
       "<say-as interpret-as=\"expletive\"> is not one the engine reads"},
      {"phoneme in IPA as code points", "<speak><phoneme alphabet=\"ipa\" ph=\"t\xC9\x99\">the</phoneme></speak>",
       "<qxml_phoneme alphabet=\"ipa\" ph=\"116;601;\">the</qxml_phoneme>", ""},
      {"phoneme in X-SAMPA", "<speak><phoneme alphabet=\"x-sampa\" ph=\"t@\">the</phoneme></speak>",
       "<qxml_phoneme alphabet=\"x-sampa\" ph=\"t@\">the</qxml_phoneme>", ""},
      {"sub", "<speak><sub alias=\"World Wide Web\">WWW</sub></speak>",
       "<qxml_sub alias=\"World Wide Web\">WWW</qxml_sub>", ""},
      {"mark", "<speak>a<mark name=\"here\"/>b</speak>", "a<qxml_mark name=\"here\"/>b", ""},
      {"entities are decoded", "<speak>AT&amp;T &lt; 5 &#233;</speak>", "AT&T < 5 \xC3\xA9", ""},
      {"a decoded '<' never starts an engine tag", "<speak>&lt;qxml_pause time=\"1\"/></speak>",
       "< qxml_pause time=\"1\"/>", ""},
      {"an element the engine lacks", "<speak><emphasis level=\"strong\">now</emphasis> <p>x</p></speak>", "now x",
       "<emphasis> is not one the engine has"},
      {"a quote inside a value", "<speak><sub alias='say \"hi\"'>x</sub></speak>",
       "<qxml_sub alias=\"say 'hi'\">x</qxml_sub>", ""},
  };
  ExpectCases(cases);
}

// Tags that are kept are copied as written, capitals and old forms included. A rejected tag is cut
// out alone: the blanks on both sides remain, hence "a  b" with two, and so does the content of a
// rejected region.
TEST(SayMarkupTest, KeepsTheEngineTagsItTakesAndSkipsTheOthers) {
  // Names have to match as a whole, so qxml_breakfast is not taken for qxml_break. A tag with no
  // '>' is dropped up to the end of its last readable part, and the text after it is still read:
  // the pause following the broken pitch tag survives. Only names the converter knows are treated
  // so outside SSML, which is why "<b c" stays.
  const Case cases[] = {
      {"a pause", "a <qxml_pause time=\"300\"/> b", "a <qxml_pause time=\"300\"/> b", ""},
      {"tag names in capitals", "<QXML_PAUSE TIME=\"300\"/>", "<QXML_PAUSE TIME=\"300\"/>", ""},
      {"a pitch region", "<qxml_pitch value=\"150\">a</qxml_pitch>", "<qxml_pitch value=\"150\">a</qxml_pitch>", ""},
      {"old forms", "<qx_pitch=-20>a</qx_pitch><qx_break=3>", "<qx_pitch=-20>a</qx_pitch><qx_break=3>", ""},
      {"the old substitution", "<say-as sub=\"Doctor\">Dr.</say-as>", "<say-as sub=\"Doctor\">Dr.</say-as>", ""},
      {"an empty mark", "a<qxml_mark/>", "a<qxml_mark/>", ""},
      {"a misspelt attribute", "a <qxml_pause tme=\"3\"/> b", "a  b", "an attribute it needs is missing"},
      {"a break level out of range", "<qxml_break level=\"5\"/>", "", "the attribute's value is not one it takes"},
      {"a pause without its slash", "<qxml_pause time=\"3\">", "", "it must end with \"/>\""},
      {"an unknown engine tag", "<qxml_breakfast/>x", "x", "no such tag"},
      {"a say-as end without its start", "a</qxml_sayas>", "a", "no such tag is open"},
      {"an emotion the engine lacks", "<qxml_emotion category=\"joy\">a</qxml_emotion>", "a",
       "<qxml_emotion category=\"joy\"> is not a tag"},
      {"an old break level", "<qx_break=7>", "", "the level must be 0 to 3"},
      {"a '<' that is no tag", "3 < 4 and 5 <6", "3 < 4 and 5 <6", ""},
      {"a tag cut off by the end", "a <qxml_pause time=\"3\"", "a ", "<qxml_pause time=\"3\" has no '>'"},
      {"a tag cut off by the next", "a <qxml_pitch value=\"150\" b <qxml_pause time=\"3\"/>",
       "a  b <qxml_pause time=\"3\"/>", "<qxml_pitch value=\"150\" has no '>'"},
      {"an old form cut off", "a <qx_break=3 b", "a  b", "<qx_break=3 has no '>'"},
      {"an SSML tag cut off", "<speak>a <break</speak>", "a ", "<break has no '>'"},
      {"a name after '<' outside SSML stays text", "a <b c", "a <b c", ""},
  };
  ExpectCases(cases);
}

TEST(SayMarkupTest, WarnsOncePerKindOfTag) {
  const Marked got = ToEngine("<speak><foo>a</foo><foo>b</foo><bar/></speak>");
  EXPECT_EQ(got.text, "ab");
  // The first and the last occurrence share one offset when the name is printed no more than once,
  // although two foo elements were read.
  EXPECT_EQ(got.warnings.find("<foo>"), got.warnings.rfind("<foo>"));
  // Having warned about one element must not silence the warning for a different one.
  EXPECT_NE(got.warnings.find("<bar>"), std::string::npos);
}

TEST(SayMarkupTest, KoreanTakesThePronunciationAsWritten) {
  // The three bytes are the one syllable U+AC00, which as a code point would be 44032. No alphabet
  // is given, and the output names "ipa".
  const Marked got = ToEngine("<speak><phoneme ph=\"\xEA\xB0\x80\">x</phoneme></speak>", 0);
  EXPECT_EQ(got.text, "<qxml_phoneme alphabet=\"ipa\" ph=\"\xEA\xB0\x80\">x</qxml_phoneme>");
}

// A blank after the '<' is enough to break up a tag, so nothing is removed from the text. It is
// put in for closing tags, capitals, old forms and the fullwidth '<' (U+FF1C) too, while "<b>" and
// a lone '<' are left as they are.
TEST(SayMarkupTest, PlainTextKeepsTheEngineTagsFromBeingRead) {
  const std::pair<const char*, const char*> cases[] = {
      {"a <qxml_pause time=\"9\"/> b", "a < qxml_pause time=\"9\"/> b"},
      {"</QXML_PITCH> <qx_break=3> <say-as sub=\"x\">", "< /QXML_PITCH> < qx_break=3> < say-as sub=\"x\">"},
      {"\xEF\xBC\x9Cqxml_pause time=\"9\"/\xEF\xBC\x9E", "\xEF\xBC\x9C qxml_pause time=\"9\"/\xEF\xBC\x9E"},
      {"<b>bold</b> 3 < 4", "<b>bold</b> 3 < 4"},
  };
  for (const auto& [in, out] : cases) {
    // Each round starts from a zeroed buffer and frees it, so no text carries over to the next
    // case.
    SayBuffer buffer = {};
    SayMarkup_Unmarked(in, &buffer);
    EXPECT_STREQ(buffer.data, out) << in;
    SayBuffer_Free(&buffer);
  }
}

}  // namespace say_markup_test
