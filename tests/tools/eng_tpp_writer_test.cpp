// The writers of the English preprocessor's data: class items merged per
// key, city names under their hyphen-joined key, the text form, and the
// lines and trees they refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/eng_preprocess_fixture.h"
#include "lib/eng_tpp_writer.h"
#include "support/temp_dir.h"

namespace eng_tpp_writer_test {
namespace {

using qx::tools::EngTppDictBuilder;
using qx::tools::EngTppEntry;

// Flattens the builder's entries to "word=value;" in the order it returns them, so one string
// comparison checks keys, values and sorting together.
std::string Entries(const EngTppDictBuilder& builder) {
  std::string out;
  for (const EngTppEntry& entry : builder.Entries()) out += entry.word + "=" + entry.value + ";";
  return out;
}

TEST(EngTppWriter, ItemsMergePerKey) {
  EngTppDictBuilder builder;
  std::string error;
  ASSERT_TRUE(qx::tools::ParseEngTppText("# items\n\nG\twell-known\t12\r\nF\twell-known\t3\nC\tSalt Lake City\t9\n"
                                         "C\tWilkes-Barre\t4\nG\ttime\t19\n",
                                         &builder, &error))
      << error;
  // Keys sort by byte, capitals before small letters. The two "well-known" lines share one entry,
  // with their items in the order given. The class letter of a city is not copied from its line:
  // both were given as C, but the two-part name is stored under B and the three-part one under C.
  EXPECT_EQ(Entries(builder), "Salt-Lake-City=C 9;Wilkes-Barre=B 4;time=G 19;well-known=G 12 F 3;");
}

TEST(EngTppWriter, RefusedItemsAndLines) {
  std::string error;
  EngTppDictBuilder builder;
  EXPECT_FALSE(builder.AddWordClass("two words", "1", &error));
  EXPECT_FALSE(builder.AddWordClass("", "1", &error));
  EXPECT_FALSE(builder.AddWordClass("word", "", &error));
  EXPECT_FALSE(builder.AddWordClass("word", "1 2", &error));
  EXPECT_FALSE(builder.AddWordClass(std::string(150, 'a'), "1", &error));
  EXPECT_FALSE(builder.AddGroupClass("nohyphen", "1", &error));
  EXPECT_FALSE(builder.AddCity("a b c d e f", "1", &error));
  EXPECT_FALSE(builder.AddCity("  ", "1", &error));
  // Equal items are not folded together, so each round lengthens the value of "many" until the
  // builder refuses. The loop stops there to keep that message in error; if no add were refused,
  // the comparison after it would fail.
  for (int i = 0; i < 60; ++i) {
    if (!builder.AddWordClass("many", "123", &error)) break;
  }
  EXPECT_EQ(error, "the items of 'many' are too long");
  // In turn: spaces in place of tabs, an unknown class letter, a class of two letters, and a
  // missing value.
  for (const char* line : {"G word 1", "X\tword\t1", "GG\tword\t1", "G\tword"}) {
    EngTppDictBuilder parsed;
    EXPECT_FALSE(qx::tools::ParseEngTppText(line, &parsed, &error)) << line;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the line number.
    EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
  }
}

// Each case spoils one field of data that starts as a new copy of the fixture, and writes to its
// own directory, so no damage or output carries over from the case before.
TEST(EngTppWriter, RefusedDataFiles) {
  using Data = qx::tools::EngPreprocessData;
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; each edits the copy
    // in place.
    void (*damage)(Data*);
  };
  const Case cases[] = {
      {"no dictionary entry", [](Data* d) { d->dictionary = "# nothing\n"; }},
      {"a word class out of range", [](Data* d) { d->sbd_classes += "dog|48\n"; }},
      {"a word class that is no number", [](Data* d) { d->sbd_classes += "dog|x\n"; }},
      {"an abbreviation without case rule", [](Data* d) { d->abbr_second += "Ltd|3\n"; }},
      {"a value in a word list", [](Data* d) { d->street_full += "Lane|x\n"; }},
      {"a line without key", [](Data* d) { d->city_names += "|x\n"; }},
      {"an empty list", [](Data* d) { d->abbr_third.assign(1, '\n'); }},
      {"a tree over a 17th feature", [](Data* d) { d->sbd_tree = "tree\nfeature 16 > 0\n  leaf 1\n  leaf 0\n"; }},
      {"two trees", [](Data* d) { d->sbd_tree = "multiple\ntree\n  leaf 1\ntree\n  leaf 0\n"; }},
  };
  for (const Case& c : cases) {
    qx::test::TempDir dir;
    Data data = qx::tools::FixtureEngPreprocessData();
    c.damage(&data);
    // Declared inside the loop so that a message left by an earlier case cannot satisfy the check
    // for a non-empty error.
    std::string error;
    EXPECT_FALSE(qx::tools::WriteEngPreprocessData(dir.path(), data, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
}  // namespace eng_tpp_writer_test
