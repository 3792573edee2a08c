/*
 * Checks the readers and writers of a small container format, and the splitters that cut a loaded
 * text into words or lines. A container is a three-byte tag, the payload with a key added to each
 * byte, the key byte and the tag again; other content counts as plain text. Four Read helpers
 * bring the different readers to one result type, so that one table of cases serves them all. The
 * writer tests compare the raw file and then read some of it back.
 */
#include "core/runtime/ascii_db.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/runtime/memory.h"
#include "support/temp_dir.h"

namespace ascii_db_test {
namespace {

using qx::test::TempDir;

// The buffers these readers return are released with ExternFree, so a plain unique_ptr with delete
// would not match.
struct BufferDeleter {
  void operator()(char* buffer) const { ExternFree(buffer); }
};
using Buffer = std::unique_ptr<char, BufferDeleter>;

// The set includes NUL, so a payload compared as a C string would end at its first byte; the
// helpers therefore go by length.
std::string AllByteValues() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

// Builds the expected file independently of the writers. It adds seven bytes to the payload: two
// tags of three and the key. The sum wraps modulo 256, so byte 100 with key 200 is stored as 44.
std::string Container(const std::string& tag, const std::string& payload, uint8_t key) {
  std::string file = tag;
  for (char c : payload) file.push_back(static_cast<char>(static_cast<uint8_t>(c) + key));
  file.push_back(static_cast<char>(key));
  return file + tag;
}

// What each reader makes of one file: the payload, or nothing.
struct Read {
  // Tells an empty payload from no result at all: "abcKabc" is found with an empty payload, a
  // missing file is not found.
  bool found = false;
  std::string payload;
  bool operator==(const Read&) const = default;
};

Read ReadWithBuffer(const std::string& path) {
  uint32_t length = 0;
  Buffer buffer(GetAsciiDBBuffer(path.c_str(), &length, 0));
  return buffer ? Read{true, std::string(buffer.get(), length)} : Read{};
}

Read ReadWithBufferEX(const std::string& path) {
  uint32_t length = 0;
  Buffer buffer(GetAsciiDBBufferEX(path.c_str(), &length, 0));
  return buffer ? Read{true, std::string(buffer.get(), length)} : Read{};
}

// Unlike the buffer readers, GetAsciiDBFile hands back an open file with the payload still
// shifted. The caller has to skip the tag, subtract the key and close the file, which this helper
// does.
Read ReadWithFile(const std::string& path) {
  uint32_t length = 0;
  // Starts at a value other than 0, so the check for plain files shows that the function itself
  // wrote the 0.
  uint8_t key = 0xAA;
  TtsFile* file = GetAsciiDBFile(path.c_str(), &length, 0, &key);
  if (file == nullptr) return {};
  // For plain text the length is the whole file; for a container it is smaller by
  // kAsciiDBOverhead.
  const bool container = length != file->size;
  EXPECT_TRUE(length == file->size || length + kAsciiDBOverhead == file->size);
  std::string payload(length, '\0');
  if (length > 0) {
    EXPECT_EQ(TTS_fseek_fread(file, container ? 3 : 0, SEEK_SET, payload.data(), 1, length),
              static_cast<int32_t>(length));
  }
  if (!container) {
    EXPECT_EQ(key, 0);
  }
  for (char& c : payload) c = static_cast<char>(static_cast<uint8_t>(c) - key);
  TTS_fclose(file);
  return {true, payload};
}

Read ReadFromMemory(const std::string& bytes) {
  int32_t length = -1;
  Buffer buffer(GetAsciiDBBufferFromBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()),
                                           &length, 0));
  return buffer ? Read{true, std::string(buffer.get(), static_cast<size_t>(length))} : Read{};
}

struct ReadCase {
  const char* name;
  std::string file;
  std::string payload;
};

// Seven bytes are the least a container can have, so "abcabc" stays plain despite its equal ends.
// In "the end of the" the byte before the closing tag is a blank, 32, and serves as the key: 'e'
// (101) becomes 'E' (69) and each blank becomes NUL, which gives seven bytes.
TEST(AsciiDBRead, EveryReaderUnwrapsContainersAndPassesPlainText) {
  const ReadCase cases[] = {
      {"container with every byte value", Container("tts", AllByteValues(), 200),
       AllByteValues()},
      {"key 0", Container("dic", "word list\n", 0), "word list\n"},
      {"seven bytes: empty payload", "abcKabc", ""},
      {"plain text", "apple\nbanana\n", "apple\nbanana\n"},
      {"six bytes are plain even with equal ends", "abcabc", "abcabc"},
      // A plain text that begins and ends with the same three characters is
      // taken for a container: the payload lies between them, unshifted by
      // the byte before the closing three (here a blank).
      {"plain text with equal ends reads as a container", "the end of the",
       std::string("\0END\0OF", 7)},
  };
  TempDir dir;
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write("data", c.file);
    const Read want{true, c.payload};
    EXPECT_EQ(ReadWithBuffer(path), want);
    EXPECT_EQ(ReadWithBufferEX(path), want);
    EXPECT_EQ(ReadWithFile(path), want);
    EXPECT_EQ(ReadFromMemory(c.file), want);
  }
}

// An empty file counts as no result, the same as a missing one. A null path is refused too, and
// the length pointer may be null there.
TEST(AsciiDBRead, MissingAndEmptyFilesGiveNothing) {
  TempDir dir;
  const std::string empty = dir.Write("empty", "");
  for (const std::string& path : {empty, dir.File("missing")}) {
    EXPECT_EQ(ReadWithBuffer(path), Read{});
    EXPECT_EQ(ReadWithBufferEX(path), Read{});
    EXPECT_EQ(ReadWithFile(path), Read{});
  }
  EXPECT_EQ(GetAsciiDBBuffer(nullptr, nullptr, 0), nullptr);
}

// The 15 bytes start with a, NUL, b and end with a, NUL, c. Compared as texts both tags are "a",
// so the file reader sees a container with 15 - 7 = 8 payload bytes. Compared as bytes they
// differ, and the memory reader returns the whole input as plain text.
TEST(AsciiDBRead, FileReadersCompareTheTagsAsTextsTheBufferReaderAsBytes) {
  // Equal up to the NUL, different after it.
  const std::string bytes("a\0b payload a\0c", 15);
  TempDir dir;
  const std::string path = dir.Write("data", bytes);
  uint32_t length = 0;
  Buffer from_file(GetAsciiDBBuffer(path.c_str(), &length, 0));
  EXPECT_EQ(length, bytes.size() - kAsciiDBOverhead);
  EXPECT_EQ(ReadFromMemory(bytes), (Read{true, bytes}));
}

// With flag 1 the buffer has one byte more than the reported length, so the caller can close the
// text with a NUL. The length stays 10 and does not count that byte.
TEST(AsciiDBRead, FlagOneLeavesASpareByte) {
  TempDir dir;
  const std::string path = dir.Write("ten", "0123456789");
  for (auto read : {GetAsciiDBBuffer, GetAsciiDBBufferEX}) {
    uint32_t length = 0;
    Buffer buffer(read(path.c_str(), &length, 1));
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(length, 10u);
    buffer.get()[10] = '\0';  // the eleventh byte is the caller's
    EXPECT_STREQ(buffer.get(), "0123456789");
  }
  int32_t length = 0;
  Buffer copy(GetAsciiDBBufferFromBuffer("0123456789", 10, &length, 1));
  EXPECT_EQ(length, 10);
  copy.get()[10] = '\0';
}

TEST(AsciiDBRead, MemoryReaderRefusesNullAndHugeLengthsAndKeepsItsInput) {
  int32_t length = 7;
  EXPECT_EQ(GetAsciiDBBufferFromBuffer(nullptr, 4, &length, 0), nullptr);
  const char small[] = "abc";
  // 0x80000000 is one more than the signed length can express. It has to be refused on the number
  // alone, as the array holds just four bytes.
  EXPECT_EQ(GetAsciiDBBufferFromBuffer(small, 0x80000000u, &length, 0), nullptr);

  const std::string container = Container("xyz", "payload", 9);
  // The shift is undone in the returned copy; the caller's bytes must stay as they were.
  const std::string before = container;
  Buffer buffer(GetAsciiDBBufferFromBuffer(container.data(),
                                           static_cast<uint32_t>(container.size()), &length, 0));
  EXPECT_EQ(container, before);
  EXPECT_EQ(std::string(buffer.get(), static_cast<size_t>(length)), "payload");
}

TEST(AsciiDBWrite, ContainersReadBackWithEveryKey) {
  TempDir dir;
  const std::string path = dir.File("out");
  for (int key : {1, 7, 128, 255}) {
    SCOPED_TRACE(key);
    // Made anew for each key, because the writer shifts the caller's buffer in place and a second
    // pass would add its key on top of the first.
    std::string payload = AllByteValues();
    ASSERT_EQ(PutAsciiDB(payload.data(), static_cast<uint32_t>(payload.size()), path.c_str(),
                         "dic", key),
              1);
    // The file holds the shifted bytes (modulo 256), and so does the
    // caller's buffer afterwards.
    const std::string file = TempDir::Read(path);
    EXPECT_EQ(file, Container("dic", AllByteValues(), static_cast<uint8_t>(key)));
    EXPECT_EQ(payload, file.substr(3, 256));
    EXPECT_EQ(static_cast<uint8_t>(file[3 + 255]), static_cast<uint8_t>(255 + key));
    EXPECT_EQ(ReadWithBuffer(path), (Read{true, AllByteValues()}));
  }
}

// A null tag is treated like one of the wrong length. The file holds 'x' + 2 = 'z' followed by the
// key byte 2, between two "tts" tags.
TEST(AsciiDBWrite, TagsOtherThanThreeCharactersBecomeTts) {
  TempDir dir;
  const std::string path = dir.File("out");
  for (const char* tag : {"ab", "abcd", "", static_cast<const char*>(nullptr)}) {
    char payload[] = "x";
    ASSERT_EQ(PutAsciiDB(payload, 1, path.c_str(), tag, 2), 1);
    EXPECT_EQ(TempDir::Read(path), "ttsz\2tts");
  }
}

TEST(AsciiDBWrite, PlainWriterForms) {
  TempDir dir;
  const std::string path = dir.File("out");
  {
    // No tag and key 0: plain text.
    char payload[] = "abc x abc";
    ASSERT_EQ(PutAsciiDBEX(payload, 9, path.c_str(), "", 0), 1);
    // Compared as raw bytes, because a reader would take this text for a container: it has nine
    // bytes and begins and ends with "abc".
    EXPECT_EQ(TempDir::Read(path), "abc x abc");
  }
  {
    char payload[] = "words";
    ASSERT_EQ(PutAsciiDBEX(payload, 5, path.c_str(), "eng", 3), 1);
    EXPECT_EQ(TempDir::Read(path), Container("eng", "words", 3));
  }
  {
    // A tag with key 0 still gets its key byte: readers expect one.
    char payload[] = "words";
    ASSERT_EQ(PutAsciiDBEX(payload, 5, path.c_str(), "eng", 0), 1);
    EXPECT_EQ(ReadWithBufferEX(path), (Read{true, "words"}));
  }
  {
    // A key without tags would leave a shifted text no reader unshifts.
    const std::string refused = dir.File("refused");
    char payload[] = "words";
    EXPECT_EQ(PutAsciiDBEX(payload, 5, refused.c_str(), "", 3), -1);
    // A negative length is refused as well. Both refusals come before the payload is shifted, and
    // no readable file is left behind.
    EXPECT_EQ(PutAsciiDBEX(payload, -1, refused.c_str(), "eng", 3), -1);
    EXPECT_STREQ(payload, "words");
    EXPECT_EQ(ReadWithBuffer(refused), Read{});
  }
}

// The payload may be shifted only once the file is open. The second call relies on that too, since
// it gets the same buffer.
TEST(AsciiDBWrite, AFileThatCannotBeCreatedFailsAndLeavesTheBuffer) {
  TempDir dir;
  const std::string path = dir.File("no/such/folder/out");
  char payload[] = "abc";
  EXPECT_EQ(PutAsciiDB(payload, 3, path.c_str(), "tts", 5), -1);
  EXPECT_EQ(PutAsciiDBEX(payload, 3, path.c_str(), "tts", 5), -1);
  EXPECT_STREQ(payload, "abc");
}

// The splitters over a text in an exact-size heap block ending in its NUL.
std::vector<std::string> Split(const std::string& text, char* (*split)(char**, char*)) {
  auto block = std::make_unique<char[]>(text.size() + 1);
  std::memcpy(block.get(), text.data(), text.size());
  block[text.size()] = '\0';
  char* cursor = block.get();
  // Points at the closing NUL, one past the last character; a cursor that reaches it yields null.
  char* const end = block.get() + text.size();
  // Holds copies, since the pieces point into the block, which is freed on return.
  std::vector<std::string> pieces;
  while (char* piece = split(&cursor, end)) pieces.emplace_back(piece);
  EXPECT_EQ(split(&cursor, end), nullptr);  // stays at the end
  return pieces;
}

struct SplitCase {
  const char* name;
  std::string text;
  std::vector<std::string> words;
  std::vector<std::string> lines;
};

// Both splitters skip blanks before a piece, but the line splitter keeps those after it: "one \t "
// stays whole. CR, LF and NUL each end a line, and empty lines yield nothing, so CR LF does not
// produce an extra piece.
TEST(TextSplitters, CutWordsAndLines) {
  const SplitCase cases[] = {
      {"two words, several blanks and a line break", "  one \t \n  two  ", {"one", "two"},
       {"one \t ", "two  "}},
      {"lines ending in CR LF", "first line\r\nsecond\r\n\r\nthird\r\n",
       {"first", "line", "second", "third"}, {"first line", "second", "third"}},
      {"every blank and NUL separate words", std::string("a\tb\nc\vd\fe\rf g\0h", 15),
       {"a", "b", "c", "d", "e", "f", "g", "h"}, {"a\tb", "c\vd\fe", "f g", "h"}},
      {"word up to the end", "last", {"last"}, {"last"}},
      {"high bytes are not blanks", "\xA0x\xA0 \x85", {"\xA0x\xA0", "\x85"}, {"\xA0x\xA0 \x85"}},
      {"nothing but blanks", " \r\n\t ", {}, {}},
      {"empty", "", {}, {}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Split(c.text, MakeWordString), c.words);
    EXPECT_EQ(Split(c.text, MakeWordString_LineEnd), c.lines);
  }
}

// The blank after "ab" is overwritten with a NUL and the cursor moves past it to the 'c'. The
// piece is thus a pointer into the caller's text, not a copy.
TEST(TextSplitters, CutInPlaceAndRefuseBadCursors) {
  char text[] = "ab cd";
  char* cursor = text;
  char* const end = text + 5;
  EXPECT_EQ(MakeWordString(&cursor, end), text);
  EXPECT_EQ(text[2], '\0');
  EXPECT_EQ(cursor, text + 3);

  // A cursor beyond the end is refused like a null one; otherwise the search would run on past the
  // text.
  char* beyond = end + 1;
  char* none = nullptr;
  for (auto split : {MakeWordString, MakeWordString_LineEnd}) {
    EXPECT_EQ(split(nullptr, end), nullptr);
    EXPECT_EQ(split(&none, end), nullptr);
    EXPECT_EQ(split(&beyond, end), nullptr);
  }
}

}  // namespace
}  // namespace ascii_db_test
