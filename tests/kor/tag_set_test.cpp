// The tag set, the connection table, the transition model and the built-in
// tables the analyser searches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "lang/kor/analysis/morph_internal.h"
#include "lang/kor/analysis/tag_set.h"
#include "lang/kor/analysis/unknown_syllables.h"

namespace qx::kor::tag_set_test {
namespace {

// Turns a tag's character code into a table index. TagIndex answers -1 for a code outside the set,
// which the cast would make a huge index, so this is for known tags only.
size_t I(char tag) { return static_cast<size_t>(TagIndex(tag)); }

TEST(TagSet, NamesAndIndices) {
  EXPECT_EQ(Tag("INI"), '0');
  EXPECT_EQ(Tag("nc"), ';');
  EXPECT_EQ(Tag("ex"), '\\');
  EXPECT_EQ(Tag("ef"), '`');
  EXPECT_EQ(Tag("FIN"), 'e');
  // The codes run on from '0': 'h' is 104, 56 above it, which is the place of "NULL" in
  // posTagsName. An unlisted name gives 'i', one past that, and TagIndex refuses this code with
  // -1.
  EXPECT_EQ(TagIdx("NULL"), 'h');
  EXPECT_EQ(TagIdx("sq"), 'g');
  EXPECT_EQ(TagIdx("xx"), 'i');
  EXPECT_EQ(TagIndex('i'), -1);
  EXPECT_EQ(TagIndex('/'), -1);
  // The labels are CP949 text ("시작" for the start).
  EXPECT_STREQ(posTagsName[0], "\xbd\xc3\xc0\xdb");
  EXPECT_STREQ(posTagsName[56], "NULL");
  EXPECT_EQ(tagfreq[I(Tag("nc"))], 63589);
  EXPECT_EQ(tagfreq[I(Tag("int"))], 1);
}

TEST(TagSet, ConnectionTable) {
  EXPECT_TRUE(Connects(Tag("nc"), Tag("ps")));
  EXPECT_TRUE(Connects(Tag("vb"), Tag("int")));
  EXPECT_TRUE(Connects(Tag("INI"), Tag("sq")));
  EXPECT_FALSE(Connects(Tag("sc"), Tag("nc")));
  EXPECT_FALSE(Connects(Tag("ps"), Tag("vb")));
  // A left tag outside the set must be answered with false, as it has no row to look in.
  EXPECT_FALSE(Connects('~', Tag("nc")));
  for (const char* empty : {"sl", "sy", "FIN", "NULL"}) {
    const auto& row = tranTable[static_cast<size_t>(TagNameIndex(empty))];
    // The cells are characters, so the digit '1' is counted and not the number 1.
    EXPECT_EQ(std::count(row.begin(), row.end(), '1'), 0) << empty;
  }
  // The "INI" row allows 39 tags, "sc" two.
  EXPECT_EQ(std::count(tranTable[0].begin(), tranTable[0].end(), '1'), 39);
  EXPECT_EQ(std::count(tranTable[1].begin(), tranTable[1].end(), '1'), 2);
}

TEST(TagSet, TransitionModel) {
  const ProbMatrix& p = tranprob();
  const CountMatrix& counts = kTagBigramCounts;
  // The counts the model must hold.
  EXPECT_EQ(counts[0][I(Tag("nc"))], 1516);
  EXPECT_EQ(counts[I(Tag("nc"))][I(Tag("nc"))], 4923);
  EXPECT_EQ(counts[I(Tag("nc"))][I(Tag("ps"))], 2436);
  EXPECT_EQ(counts[I(Tag("vb"))][I(Tag("ec"))], 2775);
  EXPECT_EQ(counts[I(Tag("ef"))][I(Tag("se"))], 4872);
  EXPECT_EQ(counts[I(Tag("se"))][I(Tag("FIN"))], 0);
  EXPECT_EQ(counts[I(Tag("sc"))][I(Tag("nc"))], 507);
  // Empty rows: -11.5 in columns 0-54, 1.0 for "sq".
  for (const char* row : {"sy", "am", "ai", "FIN", "int"}) {
    const size_t r = static_cast<size_t>(TagNameIndex(row));
    // These rows sum to 0, so a logarithm of count / sum has no value here; the fixed floor stands
    // in for it.
    for (size_t c = 0; c < 55; ++c) {
      EXPECT_EQ(counts[r][c], 0) << row;
      EXPECT_EQ(p[r][c], kZeroCountLogProb) << row;
    }
    EXPECT_EQ(p[r][55], 1.0) << row;
  }
  // Every transition into "sq" scores 1.0; its own row keeps the raw counts.
  for (size_t r = 0; r < 55; ++r) EXPECT_EQ(p[r][55], 1.0);
  // Counts as doubles, not logarithms: 21 stays 21.0 and a count of 0 stays 0.0 instead of getting
  // the floor.
  EXPECT_EQ(p[55][I(Tag("sr"))], 21.0);
  EXPECT_EQ(p[55][I(Tag("px"))], 1.0);
  EXPECT_EQ(p[55][I(Tag("nc"))], 0.0);
  // Index 56 is "NULL". Its row and column are all zero, also where they cross "sq", so the 1.0 of
  // column 55 ends at row 55.
  for (size_t i = 0; i < 57; ++i) {
    EXPECT_EQ(p[56][i], 0.0);
    EXPECT_EQ(p[i][56], 0.0);
  }
  // Log rows: a count of 0 scores -11.5, the others ln(count / row sum).
  EXPECT_EQ(p[I(Tag("se"))][I(Tag("FIN"))], kZeroCountLogProb);
  // The sum is a double so that 2436 / sum below is not an integer division, and it leaves out
  // columns 55 and 56, as the model does.
  double sum = 0;
  for (size_t c = 0; c < 55; ++c) sum += counts[I(Tag("nc"))][c];
  EXPECT_DOUBLE_EQ(p[I(Tag("nc"))][I(Tag("ps"))], std::log(2436 / sum));
}

TEST(TagSet, ClassesAndPredicates) {
  struct Case {
    char cls;
    const char* tag;
  };
  const Case cases[] = {{'!', "sy"}, {'$', "INI"}, {'*', "so"}, {',', "sc"}, {'-', "sd"}, {'.', "se"},
                        {'?', "sq"}, {'@', "su"}, {'C', "sr"}, {'E', "fw"}, {'M', "nr"}, {'N', "nb"},
                        {'O', "sl"}, {'Z', "nc"}, {'H', "FIN"}};
  for (const Case& c : cases) EXPECT_EQ(GetPos(c.cls), TagIdx(c.tag)) << c.cls;
  // CharTag gives the class of a byte and GetPos the tag of a class, so the two chain: '%' gives
  // '@', which gives "su", and '&' gives '*', which gives "so".
  EXPECT_EQ(CharTag(0xB0), 'H');
  EXPECT_EQ(CharTag('\n'), '#');
  EXPECT_EQ(CharTag('%'), '@');
  EXPECT_EQ(CharTag('~'), '-');
  EXPECT_EQ(CharTag('&'), '*');
  EXPECT_TRUE(IsFUnit("KG"));
  EXPECT_FALSE(IsFUnit("kgs"));
  EXPECT_TRUE(IsNoun(Tag("en")) && IsNoun(Tag("ad")) && !IsNoun(Tag("vb")));
  EXPECT_TRUE(IsNumber(Tag("nn")) && !IsNumber(Tag("nu")));
  EXPECT_TRUE(IsSymbol(Tag("so")) && !IsSymbol(Tag("sc")));
  EXPECT_TRUE(IsDet(Tag("pd")) && IsDet(Tag("ed")) && !IsDet(Tag("nc")));
}

// Table n holds the keys of n + 1 bytes, so a key's length picks its table. A new row has to go in
// at its sorted place, and the expected count changes with it.
TEST(BuiltInTables, IrregularTriggersAreSortedForTheirSearch) {
  const int32_t expected[5] = {5, 115, 201, 29, 10};
  for (size_t n = 0; n < 5; ++n) {
    const detail::IrrTable& table = detail::irrTable[n];
    EXPECT_EQ(table.count, expected[n]);
    for (int32_t i = 0; i < table.count; ++i) {
      EXPECT_EQ(table.rows[i].key.size(), n + 1) << table.rows[i].key;
      if (i > 0) {
        // Strictly less, so a key that stands twice fails as well as one out of order.
        EXPECT_LT(table.rows[i - 1].key, table.rows[i].key);
      }
      for (const int32_t rule : table.rows[i].rule) EXPECT_TRUE(rule >= -1 && rule < kIrrRuleCount);
    }
  }
}

TEST(BuiltInTables, SyllableListsAreSortedForTheirSearch) {
  std::vector<const SyllableList*> lists = {&notmorphTbl, &exclTbl};
  for (const SyllableList& list : yongeonTbl) lists.push_back(&list);
  for (const SyllableList& list : busaTbl) lists.push_back(&list);
  for (const SyllableList* list : lists) {
    ASSERT_GT(list->count, 0);
    // The predicate matches a pair that falls or repeats, so reaching the end means the list is
    // strictly ascending.
    EXPECT_TRUE(std::adjacent_find(list->syllables, list->syllables + list->count,
                                   [](uint16_t a, uint16_t b) { return a >= b; }) == list->syllables + list->count);
    for (int32_t i = 0; i < list->count; ++i) {
      const uint16_t code = list->syllables[i];
      // The range of the KS X 1001 syllables: lead byte 0xB0 to 0xC8, trail byte 0xA1 to 0xFE. The
      // lead byte is the high half of the code.
      EXPECT_TRUE(code >> 8 >= 0xB0 && code >> 8 <= 0xC8 && (code & 0xFF) >= 0xA1 && (code & 0xFF) <= 0xFE);
    }
  }
  EXPECT_EQ(notmorphTbl.count, 9);
  EXPECT_TRUE(InList(notmorphTbl, 0xB4C2));  // 는
  EXPECT_TRUE(InList(yongeonTbl[0], 0xB0A1));  // 가
}

}  // namespace
}  // namespace qx::kor::tag_set_test
