/*
 * Writes text as plain, container and sorted files and reads it back with the engine's own reader,
 * so writer and reader are held against each other. WriteTextFile answers with an error message,
 * empty on success, and the tests for refused input also check that no file is left behind.
 * ReadBack and ContainerOptions are the helpers the tests share.
 */
#include "lib/text_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/runtime/ascii_db.h"
#include "core/runtime/data_check.h"
#include "core/runtime/memory.h"
#include "support/data_file.h"
#include "support/temp_dir.h"

namespace text_files_test {
namespace {

using qx::test::TempDir;
using qx::tools::TextFileOptions;
using qx::tools::WriteTextFile;

// What the engine's reader gives back for a file.
std::optional<std::string> ReadBack(const std::string& path) {
  // Gives no value when the reader returns no buffer, so a file that cannot be read differs from
  // an empty text. The text is copied by its length, NUL bytes included, before the buffer is
  // freed.
  uint32_t length = 0;
  char* buffer = GetAsciiDBBuffer(path.c_str(), &length, 0);
  if (buffer == nullptr) return std::nullopt;
  std::string text(buffer, length);
  ExternFree(buffer);
  return text;
}

// The key is an int and not a byte, so that tests can pass 256 and -1 and see them refused.
TextFileOptions ContainerOptions(std::string tag, int key, bool sort = false) {
  return {.sort_lines = sort, .container = true, .tag = std::move(tag), .key = key};
}

TEST(TextFiles, WrittenFilesReadBackAsTheirText) {
  // Bytes above 127 are included because they must come through unchanged in each form.
  const std::string text = "abbey\nabbot\n\xE9t\xE9\n\xFF\xFE\n";
  const TextFileOptions forms[] = {
      {},
      ContainerOptions("eng", 0),
      ContainerOptions("dic", 93),
      ContainerOptions("\x01\xFF~", 255),
  };
  TempDir dir;
  for (const TextFileOptions& options : forms) {
    SCOPED_TRACE(options.container ? options.tag + " " + std::to_string(options.key) : "plain");
    // The same path is used for each form, so a later write has to replace the whole file of the
    // one before.
    const std::string path = dir.File("list.txt2");
    ASSERT_EQ(WriteTextFile(path, text, options), "");
    EXPECT_EQ(ReadBack(path), text);
    // The file ends in its check value, which the engine's loaders verify.
    EXPECT_NE(qx::OpenDataFile(path.c_str()), nullptr);
    const std::string file = qx::test::DataFileContent(path);
    if (options.container) {
      // The container adds seven bytes, the three-byte tag at both ends and one more, so a text of
      // 4 bytes gives 11.
      EXPECT_EQ(file.size(), text.size() + 7);
      EXPECT_EQ(file.substr(0, 3), options.tag);
      EXPECT_EQ(file.substr(file.size() - 3), options.tag);
    } else {
      EXPECT_EQ(file, text);
    }
  }
}

// A file a person edits (a user dictionary) is written as it is.
TEST(TextFiles, AFileWithoutCheckValueIsTheTextAlone) {
  TempDir dir;
  const std::string path = dir.File("userdict.csv");
  TextFileOptions options;
  options.check_value = false;
  ASSERT_EQ(WriteTextFile(path, "a,b\n", options), "");
  // Read raw here, so an added check value would show up as extra bytes.
  EXPECT_EQ(TempDir::Read(path), "a,b\n");
  EXPECT_EQ(qx::OpenDataFile(path.c_str()), nullptr) << "no check value to verify";
}

TEST(TextFiles, SortsLinesInByteOrder) {
  // Sorting also tidies the lines: the carriage return and the empty line go, and the last line
  // gains its newline. Capitals come before small letters, and the line starting with byte 0xE9
  // comes last because bytes compare as unsigned.
  const std::string text = "pear\r\nApple\n\nbanana\n\xE9t\xE9\nZebra\napple";
  const std::string sorted = "Apple\nZebra\napple\nbanana\npear\n\xE9t\xE9\n";
  EXPECT_EQ(qx::tools::SortLines(text), sorted);
  EXPECT_EQ(qx::tools::SortLines(""), "");

  TempDir dir;
  const std::string path = dir.File("sorted");
  ASSERT_EQ(WriteTextFile(path, text, ContainerOptions("srt", 17, true)), "");
  EXPECT_EQ(ReadBack(path), sorted);
}

TEST(TextFiles, ParsesKeyBytes) {
  EXPECT_EQ(qx::tools::ParseKeyByte("0"), 0);
  EXPECT_EQ(qx::tools::ParseKeyByte("255"), 255);
  // A refused key gives no value rather than 0, as 0 is a valid key. Signs, spaces, hex and
  // trailing letters are refused, and so is a number too long for an int.
  for (const char* bad : {"", "256", "-1", "12a", " 5", "0x10", "99999999999"}) {
    EXPECT_EQ(qx::tools::ParseKeyByte(bad), std::nullopt) << bad;
  }
}

TEST(TextFiles, RefusesBadOptionsAndWritesNothing) {
  TempDir dir;
  const std::string path = dir.File("out");
  // A tag must have exactly three bytes and no NUL, which is why the third one is given with its
  // length; the two keys lie just outside 0 to 255.
  const TextFileOptions bad[] = {
      ContainerOptions("ab", 5),
      ContainerOptions("abcd", 5),
      ContainerOptions(std::string("a\0b", 3), 5),
      ContainerOptions("abc", 256),
      ContainerOptions("abc", -1),
  };
  for (const TextFileOptions& options : bad) {
    EXPECT_NE(WriteTextFile(path, "text\n", options), "");
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  // The writer does not create missing folders but reports the failure.
  EXPECT_NE(WriteTextFile(dir.File("no/folder/out"), "text\n", {}), "");
}

// A plain file whose first and last three bytes agree would be read as a
// container; the writer refuses it as plain text and writes it as a container.
TEST(TextFiles, PlainTextThatReadsAsAContainerIsRefused) {
  TempDir dir;
  const std::string path = dir.File("out");
  // The text starts and ends with the three bytes a, b and newline, which a reader would take for
  // a tag.
  const std::string text = "ab\nxyz\nab\n";
  EXPECT_TRUE(qx::tools::PlainTextReadsAsContainer(text));
  EXPECT_NE(WriteTextFile(path, text, {}), "");
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_EQ(WriteTextFile(path, text, ContainerOptions("tts", 9)), "");
  EXPECT_EQ(ReadBack(path), text);

  // Sorting can make such a text.
  TextFileOptions sorted;
  sorted.sort_lines = true;
  // In sorted order the lines are ab, ab, b and zab, so the text that would be written begins and
  // ends with "ab" and a newline.
  EXPECT_NE(WriteTextFile(path, "ab\nb\nzab\nab\n", sorted), "");

  EXPECT_FALSE(qx::tools::PlainTextReadsAsContainer("abcabc"));  // too short
  // The first and last three bytes differ after the NUL and still count as equal, so the
  // comparison stops at a NUL as it does for C strings.
  EXPECT_TRUE(qx::tools::PlainTextReadsAsContainer(std::string("a\0b...a\0c", 9)));
}

}  // namespace
}  // namespace text_files_test
