// The French dictionary writer: the stored bytes of each kind of entry, and
// the entries it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cfr_fixture.h"

namespace qx::test::cfr::dict_writer_test {
namespace {

TEST(FrenchDictWriter, EncodesItemsAfterTheFlagByte) {
  struct Case {
    const char* line;
    std::string value;
  } const cases[] = {
      {"x\tclass2=6", std::string("\x20\x06", 2)},
      {"x\tclass1=5 class2=6", std::string("\x30\x05\xFF\x20\x06", 5)},
      {"x\tflags=2 class1=5 B", std::string("\x13\x15\xFF\x10\x05", 5)},
      {"x\tflags=68 B # ON0", std::string("\x45\x15\x64\x43", 4)},
      {"x\tflags=4", std::string("\x04", 1)},
      // English phones packed: B and AA1 alone (202, 185) around the link (254).
      {"x\ten B - AA1", std::string("\x08\xCA\xFE\xB9", 4)},
      // An English word; a French word's English reading after its classes.
      {"x\tflags=128 B", std::string("\x81\x15", 2)},
      {"x\tclass1=5 B english ON0 B", std::string("\x11\x15\xFF\x10\x05\xFF\x80\x43\x15", 9)},
      // An English surname's reading has a marker of its own.
      {"x\tclass1=2 B surname ON0 B", std::string("\x11\x15\xFF\x10\x02\xFF\x81\x43\x15", 9)},
      {"x\tB firstname ON0", std::string("\x01\x15\xFF\x82\x43", 5)},
      {"x\tB wordsurname ON0", std::string("\x01\x15\xFF\x83\x43", 5)},
      {"x\tB spelling ON0", std::string("\x01\x15\xFF\x84\x43", 5)},
      // A reading glued names end with adds its bit to the marker's kind.
      {"x\tB ending english ON0", std::string("\x01\x15\xFF\x88\x43", 5)},
      {"x\tB ending wordsurname ON0", std::string("\x01\x15\xFF\x8B\x43", 5)},
  };
  for (const Case& c : cases) {
    tools::CfrDictEntry entry;
    std::string error;
    ASSERT_TRUE(tools::ParseCfrDictLine(c.line, &entry, &error)) << c.line << ": " << error;
    std::string value;
    ASSERT_TRUE(tools::EncodeCfrDictValue(entry, &value, &error)) << c.line << ": " << error;
    EXPECT_EQ(value, c.value) << c.line;
  }
}

TEST(FrenchDictWriter, RefusesWhatCannotBeStored) {
  std::string many_phones = "x\t";
  for (int i = 0; i < 200; ++i) many_phones += "B ";
  const char* const bad_lines[] = {
      "x\tflags=1 A0",    // a bit the writer sets itself
      "x\t",              // nothing to store
      "x\tZZ",            // no such phone
      "x\ten ON0",        // not an English phone
      "x\tB english ZZ",  // no such phone in the English reading
      "x\tclass1=300",    // not a byte
      "\tA0",             // no word
      many_phones.c_str(),
  };
  for (const char* line : bad_lines) {
    std::vector<tools::CfrDictEntry> entries;
    std::string error;
    const bool parsed = tools::ParseCfrDictText(line, &entries, &error);
    const bool written = parsed && tools::WriteCfrPronDict(TempDir().path(), entries, &error);
    EXPECT_FALSE(written) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
  // Two words with one key.
  std::vector<tools::CfrDictEntry> entries;
  std::string error;
  ASSERT_TRUE(tools::ParseCfrDictText("ami\tA0\nAMI\tA0\n", &entries, &error)) << error;
  TempDir dir;
  EXPECT_FALSE(tools::WriteCfrPronDict(dir.path(), entries, &error));
}

}  // namespace
}  // namespace qx::test::cfr::dict_writer_test
