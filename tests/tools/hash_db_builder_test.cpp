/*
 * Builds hash dictionaries in memory, writes them to a temporary directory and looks keys up
 * through the engine's reader; it also checks the line parser and runs the qx_hashdb program
 * through the shell. Lookups go through FetchResult, which needs the same instance to have been
 * opened with db_open before. The fixture sets the global byte-order flag before a test and closes
 * instances 0 and 1 after it, so a test that stops early leaves no dictionary open for the next
 * one.
 */
#include "lib/hash_db_builder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/dict/hash_db.h"
#include "core/runtime/language.h"
#include "support/temp_dir.h"

namespace hash_db_builder_test {
namespace {

using qx::HashDbEntry;
using qx::test::TempDir;

// Returns what db_fetch answers: the tests expect 1 for a key that is found and -1 for one that is
// not. The text must fit in key.text with a byte to spare, because it is copied without a length
// check.
int32_t FetchResult(const std::string& text, std::string* value_out = nullptr,
                    uint8_t instance = 0) {
  DictString key{};
  std::memcpy(key.text, text.data(), text.size());
  // The length counts the terminator, which comes from the zeroed key: "cat" has length 4 and the
  // empty key length 1.
  key.length = static_cast<int32_t>(text.size() + 1);
  DictString value{};
  const int32_t result = db_fetch(&key, &value, nullptr, instance);
  // Filled after a miss as well; the zeroed value then reads as an empty string unless the reader
  // wrote something.
  if (value_out != nullptr) *value_out = value.text;
  return result;
}

class HashDbBuilder : public ::testing::Test {
 protected:
  void SetUp() override { G_isbigendian = 0; }
  // Runs for tests that closed their instance or never opened one, so db_close has to accept an
  // instance that is not open.
  void TearDown() override {
    db_close(0);
    db_close(1);
  }
};

TEST_F(HashDbBuilder, RefusesEntriesTheFilesCannotHold) {
  struct Case {
    const char* name;
    std::vector<HashDbEntry> entries;
    const char* message;
  };
  // Keys and records with a NUL inside are given with an explicit length, since a bare literal
  // would end at the NUL. The long record is exactly 198 bytes and still refused, so more than its
  // own text counts towards the limit.
  const Case cases[] = {
      {"duplicate", {{"cat", "1"}, {"dog", "2"}, {"cat", "3"}}, "duplicate key: cat"},
      {"empty key", {{"cat", "1"}, {"", "2"}}, "empty key"},
      {"NUL in key", {{std::string("c\0t", 3), "1"}}, "key contains a NUL byte"},
      {"NUL in record", {{"cat", std::string("a\0b", 3)}}, "record contains a NUL byte"},
      {"record too long", {{"k", std::string(198, 'v')}}, "longer than 198 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qx::HashDbImage image;
    std::string error;
    EXPECT_FALSE(qx::BuildHashDb(c.entries, {}, image, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST_F(HashDbBuilder, EmptyDictionaryOpensAndAnswersNothing) {
  for (qx::HashDbHashKind kind : {qx::HashDbHashKind::kLookup, qx::HashDbHashKind::kChecksum}) {
    TempDir dir;
    qx::HashDbImage image;
    std::string error;
    qx::HashDbBuildOptions options;
    options.kind = kind;
    ASSERT_TRUE(qx::BuildHashDb({}, options, image, error)) << error;
    // The file names come from entry 0 of the language's table, to match the instance number 0
    // given to db_open.
    ASSERT_TRUE(qx::WriteHashDb(image, dir.path(), qx::CurrentLanguage().hash_dbs[0], error));
    ASSERT_EQ(db_open(dir.path().c_str(), 0), 1);
    EXPECT_EQ(FetchResult("anything"), -1);
    EXPECT_EQ(FetchResult(""), -1);
    // Instance 0 has to be free again before the next hash kind opens its own files in it.
    db_close(0);
  }
}

TEST(HashDbEntries, ParsesKeyTabRecordLines) {
  std::vector<HashDbEntry> entries;
  std::string error;
  // Five lines give four entries: the blank one is skipped, the carriage return is dropped, an
  // empty record is allowed, and the last line needs no newline.
  ASSERT_TRUE(qx::ParseHashDbEntries("cat\tA 1\r\n\ndog\t\nfox\ta\tb\nlast\tx", entries, error));
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].key, "cat");
  EXPECT_EQ(entries[0].record, "A 1");
  EXPECT_EQ(entries[1].record, "");
  EXPECT_EQ(entries[2].record, "a\tb");  // the record runs to the end of the line
  EXPECT_EQ(entries[3].record, "x");

  EXPECT_FALSE(qx::ParseHashDbEntries("cat\t1\nno tab here\n", entries, error));
  // Lines are numbered from 1, and the error names the line that failed, not the first one of the
  // input.
  EXPECT_EQ(error, "line 2: no TAB between key and record");
  EXPECT_FALSE(qx::ParseHashDbEntries("\tvalue\n", entries, error));
  EXPECT_EQ(error, "line 1: empty key");
}

// ---------------------------------------------------------------- the program

struct ToolRun {
  // The raw value from std::system. Its nonzero values depend on the platform, so the tests
  // compare it with 0 and nothing else.
  int status;
  std::string output;
};

// The shell splits the arguments, which are not quoted, so paths in them must hold no spaces.
// Standard error is redirected after standard output and so lands in the same log, where the
// messages are looked for.
ToolRun RunTool(const std::string& arguments, const TempDir& dir) {
  const std::string log = dir.File("tool.log");
  const std::string command =
      std::string(QX_BINARY_DIR) + "/tools/qx_hashdb " + arguments + " > " + log + " 2>&1";
  const int status = std::system(command.c_str());
  return {status, TempDir::Read(log)};
}

TEST_F(HashDbBuilder, ProgramBuildsADictionaryTheReaderOpens) {
  TempDir dir;
  std::string lines;
  // Keys run from word0 to word1999, which makes word2000 the first one that must be missing.
  for (int i = 0; i < 2000; ++i)
    lines += "word" + std::to_string(i) + "\tG " + std::to_string(i) + "\n";
  const std::string input = dir.Write("words.txt", lines);
  for (const char* form : {"", "--checksum --nlp"}) {
    SCOPED_TRACE(form);
    const ToolRun run =
        RunTool(std::string(form) + " " + input + " " + dir.path() + " --instance 1", dir);
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(db_open(dir.path().c_str(), 1), 1);
    std::string value;
    EXPECT_EQ(FetchResult("word1234", &value, 1), 1);
    EXPECT_EQ(value, "G 1234");
    EXPECT_EQ(FetchResult("word2000", nullptr, 1), -1);
    db_close(1);
  }
  // Four file names take the place of --instance here, and the dictionary's files must appear
  // under them.
  const ToolRun named = RunTool(input + " " + dir.path() + " d i c p", dir);
  ASSERT_EQ(named.status, 0) << named.output;
  for (const char* name : {"d", "i", "c", "p"}) {
    EXPECT_FALSE(TempDir::Read(dir.File(name)).empty()) << name;
  }
}

TEST_F(HashDbBuilder, ProgramRefusesBadInputWithAMessage) {
  TempDir dir;
  struct Case {
    const char* name;
    const char* input;  // null: the input file does not exist
    const char* message;
  };
  const Case cases[] = {
      {"missing file", nullptr, "cannot read"},
      {"duplicate key", "cat\t1\ndog\t2\ncat\t3\n", "duplicate key: cat"},
      {"no TAB", "cat\t1\ndog 2\n", "line 2: no TAB between key and record"},
      {"empty key", "\t1\n", "line 1: empty key"},
      {"no entries", "\n\n", "no entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null input leaves the file unwritten, so the program is given a path that does not exist.
    const std::string input =
        c.input != nullptr ? dir.Write("input.txt", c.input) : dir.File("absent.txt");
    const ToolRun run = RunTool(input + " " + dir.path() + " --instance 0", dir);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
  // Wrong command lines: no paths, one path, an instance number that is refused, and three file
  // names where four are needed.
  for (const char* arguments : {"", "only-input", "in out --instance 7", "in out a b c"}) {
    SCOPED_TRACE(arguments);
    const ToolRun run = RunTool(arguments, dir);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("usage:"), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace hash_db_builder_test
