// The writers of the English analyser's dictionaries: the text form of the
// entries, the values they encode to, and what they refuse.
#include "lib/eng_dict_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/eng/analysis/tag_set.h"
#include "lang/common/phone_set.h"
#include "lib/text_files.h"
#include "support/temp_dir.h"
#include "support/data_file.h"

namespace eng_dict_writer_test {
namespace {

using qx::tools::EngDictEntry;

std::string Byte(int value) { return std::string(1, static_cast<char>(value)); }

TEST(EngDictWriter, TextFormToValues) {
  struct Case {
    const char* line;
    std::string value;
  };
  const Case cases[] = {
      // One pronunciation: flag 1, stored bytes of the expansion map.
      {"station\tS T EY1 SH AH0 N", Byte(1) + Byte(176) + Byte(99)},
      // Groups: flag 2, POS bytes (handle + 1), '|', stored bytes, 255 between.
      {"read\tVB VBP : R IY1 D ; VBD : R EH1 D",
       Byte(2) + Byte(qx::eng::kPosVB + 1) + Byte(qx::eng::kPosVBP + 1) + "|" + Byte(113) + Byte(204) + Byte(255) +
           Byte(qx::eng::kPosVBD + 1) + "|" + Byte(168) + Byte(204)},
      // Flags with and without a pronunciation.
      {"NASA\tflags=8 N AE1 S AH0", Byte(9) + Byte(228) + Byte(188) + Byte(172)},
      {"IBM\tflags=0x04", Byte(4)},
      {"linked\tAA1 - B # K", Byte(1) + Byte(185) + Byte(254) + Byte(202) + Byte(253) + Byte(225)},
  };
  for (const Case& c : cases) {
    EngDictEntry entry;
    std::string error;
    ASSERT_TRUE(qx::tools::ParseEngDictLine(c.line, &entry, &error)) << c.line << ": " << error;
    std::string value;
    ASSERT_TRUE(qx::tools::EncodeEngDictValue(entry, &value, &error)) << c.line << ": " << error;
    EXPECT_EQ(value, c.value) << c.line;
  }
}

TEST(EngDictWriter, RefusedEntries) {
  const char* lines[] = {
      "no tab here",
      "\tAA1",
      "word\tAA9",
      "word\tXX : AA1",
      "word\tflags=300 AA1",
      "word\tflags=x",
  };
  for (const char* line : lines) {
    EngDictEntry entry;
    std::string error;
    EXPECT_FALSE(qx::tools::ParseEngDictLine(line, &entry, &error)) << line;
    EXPECT_FALSE(error.empty());
  }
  auto refused = [](const EngDictEntry& entry) {
    std::string value;
    std::string error;
    return !qx::tools::EncodeEngDictValue(entry, &value, &error) && !error.empty();
  };
  EngDictEntry entry{"word", 0, {}};
  EXPECT_TRUE(refused(entry));  // neither a pronunciation nor a flag
  entry.flags = 1;
  EXPECT_TRUE(refused(entry));  // the pronunciation bits are the writer's
  entry.flags = 0;
  entry.groups.assign(6, {{qx::eng::kPosNN}, {1}});
  EXPECT_TRUE(refused(entry));  // more than five pronunciations
  entry.groups.assign(1, {std::vector<uint8_t>(20, qx::eng::kPosNN), {1}});
  EXPECT_TRUE(refused(entry));  // more than 19 parts of speech
  entry.groups.assign(1, {{48}, {1}});
  EXPECT_TRUE(refused(entry));  // no tag
  entry.groups.assign(1, {{}, std::vector<uint8_t>(199, 1)});
  EXPECT_TRUE(refused(entry));  // longer than 199 bytes
  entry.groups.assign(1, {{}, {qx::eng::kPronFlap}});
  EXPECT_TRUE(refused(entry));  // a code the map cannot store

  std::vector<qx::tools::EngDictEntry> entries;
  std::string error;
  EXPECT_TRUE(qx::tools::ParseEngDictText("# comment\n\nword\tAA1\r\n", &entries, &error)) << error;
  EXPECT_EQ(entries.size(), 1u);
  EXPECT_FALSE(qx::tools::ParseEngDictText("a\tAA1\nb\tQQ\n", &entries, &error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;

  qx::test::TempDir dir;
  entries = {{"Read", 0, {{{}, {1}}}}, {"read", 0, {{{}, {2}}}}};
  EXPECT_FALSE(qx::tools::WriteEngPronDict(dir.path(), entries, &error));  // one key form twice
}

TEST(EngDictWriter, ExceptionsByNumberOfWords) {
  std::vector<qx::tools::EngExceptionEntry> entries;
  std::string error;
  ASSERT_TRUE(qx::tools::ParseExceptionText("b-c\tB # S\na\tEY1\nd-e-f\tD # IY1 # F\n", &entries, &error)) << error;
  std::string bytes;
  ASSERT_TRUE(qx::tools::EncodeExceptDict(entries, &bytes, &error)) << error;
  auto word = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
  };
  EXPECT_EQ(word(0), 1u);  // first group: one word
  EXPECT_EQ(word(4), 3u);  // last group: three words
  EXPECT_EQ(word(8), 1u);  // the groups follow in order
  EXPECT_EQ(word(12), 1u);
  entries.push_back(entries[0]);
  EXPECT_FALSE(qx::tools::EncodeExceptDict(entries, &bytes, &error));  // a key given twice
  EXPECT_FALSE(qx::tools::EncodeExceptDict({}, &bytes, &error));
  EXPECT_FALSE(qx::tools::ParseExceptionText("a-b EY1\n", &entries, &error));
}

TEST(EngDictWriter, SortsDictionaryLinesByKey) {
  EXPECT_EQ(qx::tools::SortDictLinesCaseInsensitive("abc|1\nAB|2\n\nb|3\r\n"), "AB|2\nabc|1\nb|3\n");
}

TEST(TextFiles, CountedContainerNeedsATag) {
  qx::test::TempDir dir;
  qx::tools::TextFileOptions options;
  options.counted = true;
  EXPECT_NE(qx::tools::WriteTextFile(dir.File("x.txt2"), "a\n", options), "");
  options.container = true;
  options.tag = "nlp";
  options.key = 1;
  EXPECT_EQ(qx::tools::WriteTextFile(dir.File("x.txt2"), "a\nb", options), "");
  const std::string bytes = qx::test::DataFileContent(dir.File("x.txt2"));
  EXPECT_EQ(bytes.size(), 3u + 17u);
  EXPECT_EQ(bytes[3 + 3 + 1], static_cast<char>('2' + 1));  // the count, shifted by the key
  EXPECT_EQ(qx::tools::CountLines("a\nb"), 2);
  EXPECT_EQ(qx::tools::CountLines("a\nb\n"), 2);
  EXPECT_EQ(qx::tools::CountLines(""), 0);
}

}  // namespace
}  // namespace eng_dict_writer_test
