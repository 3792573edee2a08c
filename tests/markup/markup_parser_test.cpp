// The tag table, tag matching, attribute reading, and which tags are taken
// as markup and which are left as text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/dict/regex.h"
#include "core/markup/markup_handlers.h"
#include "tests/markup/markup_fixture.h"

namespace qx::test::markup_parser_test {
namespace {

TEST(QxmlTags, RowsAreConsistent) {
  int32_t rows = 0;
  for (const QXMLTag* row = QXML_Tags; row->open_length != 0; ++row, ++rows) {
    SCOPED_TRACE(row->open);
    EXPECT_EQ(row->open_length, static_cast<int32_t>(std::strlen(row->open)));
    EXPECT_EQ(row->end_length, static_cast<int32_t>(std::strlen(row->end)));
    EXPECT_TRUE(std::strcmp(row->end, ">") == 0 || std::strcmp(row->end, "/>") == 0);
    ASSERT_NE(row->handler, nullptr);
    const bool closing = row->open[1] == '/';
    if (closing && std::strcmp(row->open, "</qxml_skip") != 0) {
      EXPECT_STREQ(row->delimiters, " \f\n\r\t\v");
    }
    if (!closing && std::strchr(row->delimiters, '"') != nullptr) {
      EXPECT_EQ(row->delimiters[std::strlen(row->delimiters) - 1], '"');  // the quote stays last
    }
  }
  EXPECT_EQ(rows, kQxmlTagRows);
}

TEST(QxmlRegSyntax, EveryPatternCompiles) {
  RegexSet* set = CompileRegex(QXML_reg_syntax);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->count, kQxmlPatternCount);
  for (int32_t i = 0; i < set->count; ++i) EXPECT_NE(set->programs[i], nullptr) << i;
  // The category check admits every name the emotion tag knows, and only those.
  for (int32_t i = 0; i < kEmotionCategoryCount; ++i) {
    const std::string text = std::string(" category=\"") + G_EmotionCategory[i] + "\"";
    EXPECT_EQ(IsMatchRegex(text.c_str(), set, 23), 1) << G_EmotionCategory[i];
  }
  EXPECT_EQ(IsMatchRegex(" category=\"joy\"", set, 23), 0);
  EXPECT_EQ(IsMatchRegex(" category=\"lovely\"", set, 23), 0);
  FreeRegex(set);
}

TEST(GetAttributesString, TextBetweenOpenAndEndString) {
  struct Case {
    std::string text;
    int32_t row;
    int32_t result;
    std::string attributes;
  };
  const Case kCases[] = {
      {"<qxml_break level=\"1\"/>", 0, 1, " level=\"1\""},
      {"<qxml_break level=\"1\">", 0, 0, ""},  // no "/>"
      {"<qxml_break level=\"1\"> x />", 0, 1, " level=\"1\"> x "},
      {"<qxml_pitch>", 9, 1, ""},
      {"<qxml_pitch", 9, 0, ""},
      {"<qxml_pi", 9, 0, ""},  // shorter than the open string
      {"<qx_pitch=12>", 21, 1, "=12"},
      {"<qxml_pitch" + std::string(1535, 'a') + ">", 9, 1, std::string(1535, 'a')},
      {"<qxml_pitch" + std::string(1536, 'a') + ">", 9, 0, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    char dst[kAttributeTextSize] = "junk";
    const int32_t pos = 0;
    EXPECT_EQ(get_attributes_string(dst, sizeof dst, c.text.c_str(), &pos, &QXML_Tags[c.row]), c.result);
    EXPECT_EQ(std::string(dst), c.attributes);
  }
  // Never beyond the destination.
  char small[8];
  const int32_t pos = 0;
  EXPECT_EQ(get_attributes_string(small, sizeof small, "<qxml_pitch 1234567>", &pos, &QXML_Tags[9]), 0);
  EXPECT_EQ(get_attributes_string(small, sizeof small, "<qxml_pitch 123456>", &pos, &QXML_Tags[9]), 1);
  EXPECT_STREQ(small, " 123456");
}

TEST(GetSubAttributesString, QuotedValueOfANamedAttribute) {
  const char* kQuoted = " \f\n\r\t\v=\"";
  struct Case {
    const char* attributes;
    const char* name;
    int32_t result;
    const char* value;
  };
  const Case kCases[] = {
      {" alias=\"Doctor\" pos=\"noun\"", "pos", 1, "noun"},
      {" alias=\"Doctor\" pos=\"noun\"", "alias", 1, "Doctor"},
      {" ALIAS = \"x\"", "alias", 1, "x"},
      {" alias=\"a b\"", "alias", 1, "a b"},
      {" alias=\"open", "alias", 1, "open"},  // the value runs to the end
      {" alias=\"x\"", "pos", 0, ""},
      {" alias= ", "alias", 0, ""},  // the text ends before a value
      {" alias=\"\"", "alias", 0, ""},
      {" aliases=\"x\"", "alias", 0, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.attributes) + " / " + c.name);
    char dst[kAttributeTextSize] = "junk";
    EXPECT_EQ(get_sub_attributes_string(dst, sizeof dst, c.attributes, c.name, kQuoted), c.result);
    EXPECT_STREQ(dst, c.value);
  }
  char small[4];
  EXPECT_EQ(get_sub_attributes_string(small, sizeof small, " alias=\"Doctor\"", "alias", kQuoted), 1);
  EXPECT_STREQ(small, "Doc");  // cut to the destination
  const char* attributes = " a=\"b\" Name=\"c\"";
  EXPECT_EQ(searchtok(attributes, "NAME", kQuoted), attributes + 7);
  EXPECT_EQ(searchtok(attributes, "c d", kQuoted), nullptr);
}

// Handlers of a table of test rows: each consumes its open string and writes
// its length in bytes, or moves both positions and fails.
uint32_t Consume(const char* /*text*/, int32_t* inPos, char* /*out*/, int32_t* outPos, int32_t /*fill*/,
                 const QXMLTag* row, FilterCall* /*call*/) {
  *inPos += row->open_length;
  *outPos += row->open_length;
  return 1;
}
uint32_t Fail(const char* /*text*/, int32_t* inPos, char* /*out*/, int32_t* outPos, int32_t /*fill*/,
              const QXMLTag* /*row*/, FilterCall* /*call*/) {
  *inPos += 100;
  *outPos += 100;
  return 0;
}
const QXMLTag kTestRows[] = {
    {"<ab", 3, ">", 1, Consume, ""},
    {"<abc", 4, ">", 1, Consume, ""},
    {"<ABD", 4, ">", 1, Consume, ""},
    {"<abx", 4, ">", 1, Fail, ""},
    {nullptr, 0, nullptr, 0, nullptr, nullptr},
};

class ProcessXmlTest : public MarkupTest {};

TEST_F(ProcessXmlTest, LongestCaseInsensitiveMatchWins) {
  struct Case {
    const char* text;
    uint32_t result;
    int32_t consumed;
  };
  const Case kCases[] = {
      {"<abc>", 1, 4}, {"<ABC>", 1, 4}, {"<abd", 1, 4}, {"<ab>", 1, 3}, {"<a", 0, 0},
      {"<abx", 0, 0},  // the handler failed: both positions come back
      {"x<ab", 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    int32_t in = 0;
    int32_t out = 7;
    EXPECT_EQ(ProcessXML(kTestRows, c.text, &in, nullptr, &out, 0, call()), c.result);
    EXPECT_EQ(in, c.consumed);
    EXPECT_EQ(out, 7 + c.consumed);
  }
}

class MarkupParserTest : public MarkupTest {};

TEST_F(MarkupParserTest, RejectedTagsStayText) {
  const std::string kCases[] = {
      "<qxml_pitch>a",  // no attributes, not a closing tag
      "</qxml_sayas>",  // no say-as region open
      "<qxml_break level=\"2\">",
      "<qxml_break level=\"2\"> and later />",
      "<qxml_breakfast/>",
      "<qxml_pause time=\"x\"/>",
      "<qxml_pause time=\"" + std::string(1527, ' ') + "3\"/>",  // attribute text of 1536 bytes
      "<qxml_sayas interpret-as=\"date\">never closed",
      "</qxml_emotion>",
      "<qxml_skip x>a</qxml_skip>",
      "<qx_pitch=150/>",
      "<qx_break=4>",
      "<qxml_pitch value=\"-5\">",
      "<qxml_emotion category=\"joy\">",
      "<qxml_partofsp part=\"adverb\">x</qxml_partofsp>",
      "<qxml_sub>x</qxml_sub>",
      "<say-as sub=\"\">x</say-as>",
      "<qxml_phoneme alphabet=\"ipa\">x</qxml_phoneme>",
      "<qxml_sayas interpret-as=\"" + std::string(512, 'a') + "\">x</qxml_sayas>",  // value too long
      "<",
      "<qxml_",
  };
  for (const std::string& text : kCases) {
    SCOPED_TRACE(text.substr(0, 60));
    EXPECT_EQ(Filter(text), text);
  }
}

TEST_F(MarkupParserTest, AcceptedTagForms) {
  struct Case {
    std::string text;
    std::string filtered;
  };
  const Case kCases[] = {
      {"<QXML_PAUSE TIME=\"300\"/>", kPoint},
      {"<qxml_pause time=\"300\" />", kPoint},
      {"<qx_pause=300/>", kPoint},
      {"<qx_pause=300>", kPoint},
      {"<qxml_pause time=\"" + std::string(1526, ' ') + "3\"/>", kPoint},  // attribute text of 1535 bytes
      {"a <qxml_pause\ttime = \" 1 \"\n/> b", "a " + kPoint + " b"},
      {"<<qxml_mark/>", "<" + kPoint},
      // The first closing tag ends a say-as region; the inner opening tag is content.
      {"<qxml_sayas interpret-as=\"x\">a<qxml_sayas interpret-as=\"y\">b</qxml_sayas>c</qxml_sayas>",
       kRegion + SayAs('A', "a<qxml_sayas interpret-as=\"y\">b") + kPoint + "c</qxml_sayas>"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    EXPECT_EQ(Filter(c.text), c.filtered);
  }
}

// A pattern missing from the set must not let every attribute text through.
TEST_F(MarkupParserTest, MissingPatternAcceptsNothing) {
  auto* set = const_cast<RegexSet*>(call()->patterns);
  ExternFree(set->programs[6]);  // the pause pattern
  set->programs[6] = nullptr;
  EXPECT_EQ(Filter("<qxml_pause time=\"300\"/>"), "<qxml_pause time=\"300\"/>");
  EXPECT_EQ(Filter("<qxml_pause time=\"abc\"/>"), "<qxml_pause time=\"abc\"/>");
  EXPECT_EQ(Filter("<qxml_break level=\"1\"/>"), kPoint);  // the other patterns still work

  const RegexSet* patterns = call()->patterns;
  call()->patterns = nullptr;  // no set at all
  EXPECT_EQ(Filter("<qxml_pitch value=\"120\">a"), "<qxml_pitch value=\"120\">a");
  EXPECT_EQ(Filter("<qxml_skip junk>a</qxml_skip>"), "<qxml_skip junk>a</qxml_skip>");
  call()->patterns = patterns;
}

}  // namespace
}  // namespace qx::test::markup_parser_test
