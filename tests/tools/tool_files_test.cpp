#include "lib/tool_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime/owners.h"
#include "lib/text_files.h"
#include "lib/unit_index_writer.h"
#include "support/temp_dir.h"

namespace tool_files_test {
namespace {

using qx::test::TempDir;

// The names of the files in a folder, in order.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplaceFile, WritesTheWholeFileOrLeavesTheOldOneAndNoTemporaryFile) {
  struct Case {
    const char* name;
    bool old_file;        // a file is at the path before
    bool write_succeeds;  // the writer of the temporary file succeeds
  };
  const Case cases[] = {
      {"a new file", false, true},
      {"over an old file", true, true},
      {"a failed write beside an old file", true, false},
      {"a failed write with no old file", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("data.bin");
    if (c.old_file) dir.Write("data.bin", "old bytes");
    std::string error;
    const bool written = qx::tools::ReplaceFile(
        path,
        [&](const std::string& temporary) {
          // The writer gets a file of its own in the same folder.
          EXPECT_EQ(std::filesystem::path(temporary).parent_path(), std::filesystem::path(path).parent_path());
          EXPECT_NE(temporary, path);
          std::ofstream(temporary, std::ios::binary) << "new bytes, half";
          return c.write_succeeds;
        },
        &error);
    EXPECT_EQ(written, c.write_succeeds);
    if (c.write_succeeds) {
      EXPECT_EQ(TempDir::Read(path), "new bytes, half");
      EXPECT_EQ(error, "");
    } else {
      EXPECT_EQ(error, "cannot write " + path);
      if (c.old_file) {
        EXPECT_EQ(TempDir::Read(path), "old bytes");
      }
    }
    const std::vector<std::string> expected =
        c.old_file || c.write_succeeds ? std::vector<std::string>{"data.bin"} : std::vector<std::string>{};
    EXPECT_EQ(FilesIn(dir.path()), expected) << "the temporary file is gone";
  }
}

TEST(ReplaceFile, FailsWhereNoFileCanTakeThePath) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("folder/inside"));
  std::string error;
  // A folder at the path: the temporary file is written but cannot replace it.
  EXPECT_FALSE(qx::tools::WriteWholeFile(dir.File("folder"), "bytes", &error));
  EXPECT_EQ(error, "cannot write " + dir.File("folder"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder/inside")));
  // No such folder: nothing can be written.
  EXPECT_FALSE(qx::tools::WriteWholeFile(dir.File("missing/data.bin"), "bytes", &error));
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"folder"});
}

TEST(ReplaceFile, CopiesAFileOverAnother) {
  TempDir dir;
  const std::string from = dir.Write("hand.csv", "word,reading\n");
  const std::string to = dir.Write("userdict.csv", "old,entry\n");
  std::string error;
  ASSERT_TRUE(qx::tools::ReplaceWithCopy(from, to, &error)) << error;
  EXPECT_EQ(TempDir::Read(to), "word,reading\n");
  EXPECT_FALSE(qx::tools::ReplaceWithCopy(dir.File("missing.csv"), to, &error));
  EXPECT_EQ(error, "cannot read " + dir.File("missing.csv"));
  EXPECT_EQ(TempDir::Read(to), "word,reading\n");
}

// A running engine maps the voice and dictionary files it has loaded: a
// builder that writes a new file at their path must leave the old mapping's
// bytes as they were (a file cut short under a mapping ends the reader with
// a bus error), while a reader that opens the path again gets the new file.
TEST(ReplaceFile, TheBuildersLeaveAMappedOldFileAsItWas) {
  const std::string old_bytes = [] {
    std::string bytes;
    while (bytes.size() < 20000) bytes += "the old file's line " + std::to_string(bytes.size()) + "\n";
    return bytes;
  }();
  const std::string new_text(30000, 'n');
  struct Writer {
    const char* name;
    std::function<bool(const std::string& path)> write;
  };
  const Writer writers[] = {
      {"whole file",
       [&](const std::string& path) {
         std::string error;
         return qx::tools::WriteWholeFile(path, new_text, &error);
       }},
      {"voice data file",
       [&](const std::string& path) {
         std::string error;
         const auto bytes = std::span(reinterpret_cast<const uint8_t*>(new_text.data()), new_text.size());
         return qx::WriteDataFile(path, bytes, &error);
       }},
      {"text container",
       [&](const std::string& path) {
         qx::tools::TextFileOptions options{.container = true, .tag = "nlp", .key = 3};
         return qx::tools::WriteTextFile(path, new_text, options).empty();
       }},
      {"counted list",
       [&](const std::string& path) {
         return qx::tools::WriteTextFile(path, new_text, qx::tools::CountedListOptions()).empty();
       }},
  };
  for (const Writer& writer : writers) {
    SCOPED_TRACE(writer.name);
    TempDir dir;
    const std::string path = dir.Write("loaded.dat", old_bytes);
    const qx::EngineFile file = qx::OpenPositionedFile(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    const qx::FileMap map(file.get());
    ASSERT_NE(map.get(), nullptr);
    ASSERT_TRUE(writer.write(path));
    EXPECT_TRUE(std::string_view(reinterpret_cast<const char*>(map.get()), map.size()) == old_bytes)
        << "the mapping no longer holds the old file's bytes";
    const std::string now = TempDir::Read(path);
    EXPECT_GE(now.size(), new_text.size()) << "the path holds the new file";
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"loaded.dat"});
  }
}

}  // namespace
}  // namespace tool_files_test
