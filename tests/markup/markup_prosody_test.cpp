// Breaks, pauses, marks, prosody and emotion tags: the codes they write, the
// points they store and the pairing of prosody regions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/markup/markup_handlers.h"
#include "tests/markup/markup_fixture.h"

namespace qx::test::markup_prosody_test {
namespace {

// Runs markup through the filter and checks the filtered text with its in-band codes, the points
// stored per prosody kind, and the list of marks. PointCase rows go through ProsodyTagTest::Check;
// the mark tests read Marks(), and handlers outside the tag table run through ExtraRowsFilter. The
// fixture holds the lists of the last run, so a test filters first and reads points or marks
// afterwards. A break or pause leaves one point, while a closed region leaves two: its value at
// the start and, at the end, the value to return to, or -1 if no region encloses it.
struct PointCase {
  std::string text;
  std::string filtered;
  int32_t kind;
  // Pairs of a byte position in the filtered text and a value. Codes are two bytes long: a break
  // or pause point names the last byte of its code, a region point the byte after it. In region,
  // "a", point the codes take bytes 0-1 and 3-4, so the points stand at 2 and 5.
  std::vector<Point> points;
};

class ProsodyTagTest : public MarkupTest {
 protected:
  // Filter has to run before Points, which reads what that run left in the fixture. The rows of a
  // test share one fixture, so points left over from the row before fail here too.
  void Check(const PointCase& c) {
    SCOPED_TRACE(c.text.substr(0, 80));
    EXPECT_EQ(Filter(c.text), c.filtered);
    EXPECT_EQ(Points(c.kind), c.points);
    // Catches a point stored under a second kind as well as the expected one, which the comparison
    // above cannot see.
    for (int32_t kind = 0; kind < kProsodyKindCount; ++kind) {
      if (kind != c.kind) {
        EXPECT_TRUE(Points(kind).empty()) << "kind " << kind;
      }
    }
  }
};

// Level 3 writes the sentence break code, the lower levels the plain point code; the level is
// stored either way. Pause times are held to 0 through 65535: -5 becomes 0, and 99999999999, too
// large for 32 bits, ends at 65535 instead of wrapping round.
TEST_F(ProsodyTagTest, BreaksAndPauses) {
  const PointCase kCases[] = {
      {"<qxml_break level=\"3\"/>", kSentenceBreak, kProsodyBreak, {{1, 3}}},
      {"<qx_break=3>", kSentenceBreak, kProsodyBreak, {{1, 3}}},
      {"<qxml_break level=\"0\"/>", kPoint, kProsodyBreak, {{1, 0}}},
      {"a<qxml_break LEVEL=\"2\"/>", "a" + kPoint, kProsodyBreak, {{2, 2}}},
      {"<qx_break=1/>", kPoint, kProsodyBreak, {{1, 1}}},
      {"<qxml_pause time=\"0\"/>", kPoint, kProsodyPause, {{1, 0}}},
      {"<qxml_pause time=\"100000\"/>", kPoint, kProsodyPause, {{1, 65535}}},
      {"<qxml_pause time=\"99999999999\"/>", kPoint, kProsodyPause, {{1, 65535}}},
      {"<qx_pause=-5>", kPoint, kProsodyPause, {{1, 0}}},
      {"<qx_pause=+250>x<qx_pause=7/>", kPoint + "x" + kPoint, kProsodyPause, {{1, 250}, {4, 7}}},
  };
  for (const PointCase& c : kCases) Check(c);
}

// Pitch is held to 50 through 200, speed to 50 through 400, volume to 0 through 500. A closing tag
// pairs with the innermost open region of its kind. If the outer pitch of 150 is never closed, its
// point is dropped and the inner closing point gets -1, not 150.
TEST_F(ProsodyTagTest, ValuesAreClampedAndRegionsPaired) {
  const PointCase kCases[] = {
      {"<qxml_pitch value=\"900\">a</qxml_pitch>", kRegion + "a" + kPoint, kProsodyPitch, {{2, 200}, {5, -1}}},
      {"<qx_pitch=-20>a</qx_pitch>", kRegion + "a" + kPoint, kProsodyPitch, {{2, 50}, {5, -1}}},
      {"<QX_SPEED=1000>a</qx_speed>", kRegion + "a" + kPoint, kProsodySpeed, {{2, 400}, {5, -1}}},
      {"<qxml_speed value=\"10\">a</QXML_SPEED>", kRegion + "a" + kPoint, kProsodySpeed, {{2, 50}, {5, -1}}},
      {"<qxml_volume value=\"0\">a</qxml_volume>", kRegion + "a" + kPoint, kProsodyVolume, {{2, 0}, {5, -1}}},
      {"<qx_volume=600>a</qx_volume>", kRegion + "a" + kPoint, kProsodyVolume, {{2, 500}, {5, -1}}},
      // A closing point restores the value in force before its region.
      {"<qxml_pitch value=\"150\">a <qxml_pitch value=\"120\">b</qxml_pitch> c</qxml_pitch> d",
       kRegion + "a " + kRegion + "b" + kPoint + " c" + kPoint + " d",
       kProsodyPitch,
       {{2, 150}, {6, 120}, {9, 150}, {13, -1}}},
      {"<qxml_speed value=\"200\">a</qxml_speed><qxml_speed value=\"300\">b</qxml_speed>",
       kRegion + "a" + kPoint + kRegion + "b" + kPoint,
       kProsodySpeed,
       {{2, 200}, {5, -1}, {7, 300}, {10, -1}}},
      {"<qxml_pitch value=\"60\"><qxml_pitch value=\"70\"><qxml_pitch value=\"80\">a</qxml_pitch>"
       "</qxml_pitch></qxml_pitch>",
       kRegion + kRegion + kRegion + "a" + kPoint + kPoint + kPoint,
       kProsodyPitch,
       {{2, 60}, {4, 70}, {6, 80}, {9, 70}, {11, 60}, {13, -1}}},
      // Points without a partner are dropped; their codes stay.
      {"a</qxml_pitch>", "a" + kPoint, kProsodyPitch, {}},
      {"<qxml_pitch value=\"150\">a", kRegion + "a", kProsodyPitch, {}},
      {"<qxml_pitch value=\"150\"><qxml_pitch value=\"120\">a</qxml_pitch>",
       kRegion + kRegion + "a" + kPoint,
       kProsodyPitch,
       {{4, 120}, {7, -1}}},
      {"</qxml_volume><qxml_volume value=\"90\">a</qxml_volume></qxml_volume>",
       kPoint + kRegion + "a" + kPoint + kPoint,
       kProsodyVolume,
       {{4, 90}, {7, -1}}},
  };
  for (const PointCase& c : kCases) Check(c);
}

TEST_F(ProsodyTagTest, KindsArePairedSeparately) {
  // The regions cross instead of nesting. Each closing tag finds the opening point of its own
  // kind, so pitch ends at 7 and speed at 9, both with -1 because neither counts as enclosing the
  // other.
  EXPECT_EQ(Filter("<qxml_pitch value=\"120\"><qxml_speed value=\"80\">a</qxml_pitch></qxml_speed>"),
            kRegion + kRegion + "a" + kPoint + kPoint);
  EXPECT_EQ(Points(kProsodyPitch), (std::vector<Point>{{2, 120}, {7, -1}}));
  EXPECT_EQ(Points(kProsodySpeed), (std::vector<Point>{{4, 80}, {9, -1}}));
}

// The tag writes two codes, so its point stands at 4. Unlike a pitch region, an emotion left open
// keeps its point, and a closing tag with nothing open stays text. So does a tag with an unknown
// category.
TEST_F(ProsodyTagTest, Emotion) {
  const std::string region = kEmotion + kRegion;
  const PointCase kCases[] = {
      {"<qxml_emotion category=\"anger\" level=\"2\">a</qxml_emotion>",
       region + "a" + kPoint,
       kProsodyEmotion,
       {{4, 201}, {7, -1}}},
      {"<qxml_emotion category=\"anger\" level=\"5\">a", region + "a", kProsodyEmotion, {{4, 301}}},
      {"<qxml_emotion category=\"anger\">a", region + "a", kProsodyEmotion, {{4, 301}}},
      {"<qxml_emotion category=\"love\" level=\"1\">a", region + "a", kProsodyEmotion, {{4, 122}}},
      {"<QXML_EMOTION CATEGORY=\"Happiness\" LEVEL=\"3\">", region, kProsodyEmotion, {{4, 300}}},
      {"<qxml_emotion category=\"various\">", region, kProsodyEmotion, {{4, 325}}},
      // The second closing tag finds no region open.
      {"<qxml_emotion category=\"fear\">a</qxml_emotion></qxml_emotion>",
       region + "a" + kPoint + "</qxml_emotion>",
       kProsodyEmotion,
       {{4, 303}, {7, -1}}},
      {"<qxml_emotion category=\"joy\">a", "<qxml_emotion category=\"joy\">a", kProsodyEmotion, {}},
  };
  for (const PointCase& c : kCases) Check(c);
}

// The value is the level times 100 plus the category's index: anger has index 1, so level 2 gives
// 201. Levels 0 and 4 and an empty level count as 3. An unknown or null category, or a null level,
// gives -1.
TEST(CalculateEmotionValue, IndexAndLevel) {
  struct Case {
    const char* category;
    const char* level;
    int32_t value;
  };
  const Case kCases[] = {
      {"anger", "2", 201},  {"ANGER", "", 301},  {"support", "3", 316}, {"various", "0", 325},
      {"happiness", "1", 100}, {"love", "4", 322}, {"joy", "1", -1},     {nullptr, "1", -1},
      {"anger", nullptr, -1},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(calculate_emotion_value(c.category, c.level), c.value)
        << (c.category != nullptr ? c.category : "null") << " " << (c.level != nullptr ? c.level : "null");
  }
}

class MarkTagTest : public MarkupTest {};

// A name keeps at most 511 bytes: 511 are whole, 512 lose one and get the cut status. Only the
// name's own length decides this, so a short name followed by 1600 or 2000 blanks stays whole.
TEST_F(MarkTagTest, NamesAndStatus) {
  struct Case {
    std::string text;
    std::string name;
    uint8_t status;
  };
  const Case kCases[] = {
      {"<qxml_mark/>", "", kMarkEmpty},
      {"<qxml_mark \t/>", "", kMarkEmpty},
      {"<qxml_mark name=\"x\"/>", "x", kMarkNameWhole},
      {"<qxml_mark NAME = \"A b\" />", "A b", kMarkNameWhole},
      {"<qxml_mark name=\"" + std::string(511, 'n') + "\"/>", std::string(511, 'n'), kMarkNameWhole},
      {"<qxml_mark name=\"" + std::string(512, 'n') + "\"/>", std::string(511, 'n'), kMarkNameCut},
      {"<qxml_mark name=\"" + std::string(600, 'n') + "\"/>", std::string(511, 'n'), kMarkNameCut},
      // An empty name is an empty mark.
      {"<qxml_mark name=\"\"/>", "", kMarkEmpty},
      {"<qxml_mark NAME = \"\" />", "", kMarkEmpty},
      // Names whose attribute text passes 1535 bytes are cut too.
      {"<qxml_mark name=\"" + std::string(1600, 'n') + "\"/>", std::string(511, 'n'), kMarkNameCut},
      {"<qxml_mark name=\"" + std::string(5000, 'n') + "\"/>", std::string(511, 'n'), kMarkNameCut},
      {"<qxml_mark \n Name=\t\"m\" " + std::string(2000, ' ') + "/>", "m", kMarkNameWhole},
      {"<qxml_mark name=\"" + std::string(300, 'a') + "\"" + std::string(1600, ' ') + "/>", std::string(300, 'a'),
       kMarkNameWhole},
      {"<qxml_mark" + std::string(1600, ' ') + "/>", "", kMarkEmpty},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(Filter(c.text), kPoint);
    // Stops the test on failure, because the lines below read entries[0].
    ASSERT_EQ(Marks().count, 1);
    const MarkEntry& entry = Marks().entries[0];
    EXPECT_EQ(std::string(entry.name), c.name);
    EXPECT_EQ(entry.status, c.status);
    EXPECT_EQ(entry.text_position, 0);
    EXPECT_EQ(entry.sample_position, 0u);
    EXPECT_EQ(entry.chunk_offset, 0u);
  }
}

// Long mark tags that do not have the form of a mark stay text, as short
// ones do.
TEST_F(MarkTagTest, LongAttributeTextsOfAnotherFormStayText) {
  // Each row breaks the form in one place: another attribute name, text after the closing quote, a
  // missing quote or equals sign, or no tag end. A fault behind the 1600 bytes counts as much as
  // one before them.
  const std::string kCases[] = {
      "<qxml_mark nome=\"" + std::string(1600, 'n') + "\"/>",
      "<qxml_mark name=\"" + std::string(1600, 'n') + "\" x/>",
      "<qxml_mark name=\"" + std::string(1600, 'n') + "/>",
      "<qxml_mark name " + std::string(1600, 'n') + "\"/>",
      "<qxml_mark name=" + std::string(1600, 'n') + "\"/>",
      "<qxml_mark name=\"" + std::string(1600, 'n') + "\"",  // no end
      "<qxml_mark nam=\"" + std::string(1600, 'n') + "\"/>",
  };
  for (const std::string& text : kCases) {
    SCOPED_TRACE(text.substr(0, 30) + "..." + text.substr(text.size() - 10));
    EXPECT_EQ(Filter(text), text);
    EXPECT_EQ(Marks().count, 0);
  }
}

TEST_F(MarkTagTest, MarksInTextOrderAtTheirTags) {
  const std::string first = "<qxml_mark name=\"one\"/>";
  EXPECT_EQ(Filter("ab" + first + "cd<qxml_mark/>e"), "ab" + kPoint + "cd" + kPoint + "e");
  ASSERT_EQ(Marks().count, 2);
  EXPECT_STREQ(Marks().entries[0].name, "one");
  EXPECT_EQ(Marks().entries[0].text_position, 2);
  // Positions count bytes of the client's text. The first tag is 23 bytes long, so the second mark
  // stands at 2 + 23 + 2 = 27, though its code begins at byte 6 of the filtered text.
  EXPECT_EQ(Marks().entries[1].text_position, static_cast<int32_t>(2 + first.size() + 2));
  EXPECT_EQ(Marks().first, -1);
  EXPECT_EQ(Marks().last, -1);
}

// The handlers without a row in the tag table, through a table of their own.
const QXMLTag kExtraRows[] = {
    {"<qxml_prosody", 13, ">", 1, process_qxml_prosody_tags, " \f\n\r\t\v=\""},
    {"</qxml_prosody", 14, ">", 1, process_qxml_prosody_tags, " \f\n\r\t\v"},
    {"<qxml_accent", 12, ">", 1, process_qxml_accent_tags, " \f\n\r\t\v=\""},
    {"</qxml_accent", 13, ">", 1, process_qxml_accent_tags, " \f\n\r\t\v"},
    {"<qxml_sentend", 13, "/>", 2, process_qxml_sentend_tags, " \f\n\r\t\v=\""},
    {"<qxml_audio", 11, "/>", 2, process_qxml_audio_tags, " \f\n\r\t\v=\""},
    {nullptr, 0, nullptr, 0, nullptr, nullptr},
};

// Has the three-argument form that RunFilter calls, with the extra rows fixed as the tag table.
char* ExtraRowsFilter(FilterCall* call, const char* input, char* output) {
  return FilterMarkupWith(call, input, output, kExtraRows);
}

class UnlistedTagTest : public MarkupTest {};

TEST_F(UnlistedTagTest, CombinedProsodyAccentSentenceEndAndAudio) {
  // One combined tag writes a region code for each of its attributes, and its closing tag a point
  // code for each region it opened.
  EXPECT_EQ(RunFilter("<qxml_prosody pitch=\"120\" speed=\"80\">a</qxml_prosody>", ExtraRowsFilter),
            kRegion + kRegion + "a" + kPoint + kPoint);
  EXPECT_EQ(Points(kProsodyPitch), (std::vector<Point>{{2, 120}, {7, -1}}));
  EXPECT_EQ(Points(kProsodySpeed), (std::vector<Point>{{4, 80}, {9, -1}}));
  EXPECT_TRUE(Points(kProsodyVolume).empty());

  // A closing tag ends only what its own opening tag set. The inner one closes pitch at 10 with
  // -1, as the outer tag set none, and volume at 12 with 500, the outer 600 after clamping. The
  // outer one then closes volume alone, at 14.
  EXPECT_EQ(RunFilter("<qxml_prosody volume=\"600\">a<qxml_prosody PITCH=\"300\" volume=\"1\">b"
                      "</qxml_prosody></qxml_prosody>",
                      ExtraRowsFilter),
            kRegion + "a" + kRegion + kRegion + "b" + kPoint + kPoint + kPoint);
  EXPECT_EQ(Points(kProsodyPitch), (std::vector<Point>{{5, 200}, {10, -1}}));
  EXPECT_EQ(Points(kProsodyVolume), (std::vector<Point>{{2, 500}, {7, 1}, {12, 500}, {14, -1}}));

  EXPECT_EQ(RunFilter("<qxml_prosody rate=\"1\">", ExtraRowsFilter), "<qxml_prosody rate=\"1\">");
  EXPECT_EQ(RunFilter("</qxml_prosody>", ExtraRowsFilter), "</qxml_prosody>");  // nothing open

  // Accent regions are paired like the others, but the level is not kept: 7 is stored as 0.
  EXPECT_EQ(RunFilter("<qxml_accent level=\"7\">a</qxml_accent>", ExtraRowsFilter), kRegion + "a" + kPoint);
  EXPECT_EQ(Points(kProsodyAccent), (std::vector<Point>{{2, 0}, {5, -1}}));

  // The level is not kept here either, yet a tag without it stays text. The point names the last
  // byte of the code, as for a break.
  EXPECT_EQ(RunFilter("a<qxml_sentend level=\"3\"/>", ExtraRowsFilter), "a" + kPoint);
  EXPECT_EQ(Points(kProsodySentenceEnd), (std::vector<Point>{{2, 0}}));
  EXPECT_EQ(RunFilter("<qxml_sentend/>", ExtraRowsFilter), "<qxml_sentend/>");

  // The audio tag is taken out and leaves no code behind.
  EXPECT_EQ(RunFilter("a<qxml_audio src=\"x.wav\"/>b", ExtraRowsFilter), "ab");
}

}  // namespace
}  // namespace qx::test::markup_prosody_test
