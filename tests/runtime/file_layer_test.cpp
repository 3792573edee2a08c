/*
 * Runs the file layer against real files in a temporary folder and checks what comes back, what
 * the handle records and what is left on disk. A typical test writes known bytes, acts through a
 * handle of the positioned, plain or report family, closes it and reads the file again by other
 * means. The byte-order flag and the size accounting are process-wide, so scoped helpers save
 * them, set a known start and put them back; tests that share them cannot run at the same time in
 * one process. The seek counter is compared before and after a call, which shows whether the
 * cached position spared a seek.
 */
#include "core/runtime/file_layer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace file_layer_test {
namespace {

using qx::test::TempDir;

// Takes numbers rather than a literal because the expected data often holds zero bytes, and a
// string made from a C literal would end at the first of them.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// Text of `n` bytes 0, 1, 2, ... (mod 256): every offset has a known byte.
std::string Counting(size_t n) {
  std::string out(n, '\0');
  // The pattern repeats every 256 bytes: offset 300 holds 44, the same as offset 44. Comparisons
  // over longer runs therefore tell offsets apart only within one such period.
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>(i & 0xFF);
  return out;
}

// Sets the byte-order flag for one test and restores it afterwards.
class ScopedByteOrder {
 public:
  // The initialiser reads the old flag before the body overwrites it, so nested scopes unwind
  // correctly: an inner scope gives back the value the outer one had set.
  explicit ScopedByteOrder(int32_t value) : saved_(G_isbigendian) { G_isbigendian = value; }
  ~ScopedByteOrder() { G_isbigendian = saved_; }
  // A copy would restore the flag a second time, at a moment that no longer matches the scope it
  // was saved in.
  ScopedByteOrder(const ScopedByteOrder&) = delete;
  ScopedByteOrder& operator=(const ScopedByteOrder&) = delete;

 private:
  int32_t saved_;
};

// Empties the database-size accounting for one test and restores it afterwards.
class ScopedAccounting {
 public:
  // Count and total are saved by the initialisers before the body zeroes them. The table's old
  // entries stay where they are; the tests rely on entries at or past gDbFileIdx being ignored.
  ScopedAccounting() : index_(gDbFileIdx), local_(gDbSizeLocal) {
    // The whole array is copied, not just its used part, because a test may fill every slot. The
    // copy needs sizes_ to be at least as large as gDbFileSize.
    std::memcpy(sizes_.data(), gDbFileSize, sizeof(gDbFileSize));
    gDbFileIdx = 0;
    gDbSizeLocal = 0;
  }
  ~ScopedAccounting() {
    std::memcpy(gDbFileSize, sizes_.data(), sizeof(gDbFileSize));
    gDbFileIdx = index_;
    gDbSizeLocal = local_;
  }
  ScopedAccounting(const ScopedAccounting&) = delete;
  ScopedAccounting& operator=(const ScopedAccounting&) = delete;

 private:
  std::array<uint32_t, kDbFileSizeCapacity> sizes_{};
  int32_t index_;
  uint32_t local_;
};

// Googletest builds a new fixture for each test, so each one starts with its own folder, a
// byte-order flag of 0 and an empty accounting. Members are destroyed in reverse order, which
// restores the globals before the folder object goes.
class FileLayer : public ::testing::Test {
 protected:
  TempDir dir_;
  // With the flag at 0, reads hand over the bytes as they lie in the file. A test of conversion
  // opens its own scope with 1 on top of this one.
  ScopedByteOrder little_endian_{0};
  ScopedAccounting accounting_;
};

// ---------------------------------------------------------------- opening

TEST_F(FileLayer, PositionedOpenAcceptsOnlyBinaryModes) {
  const std::string existing = dir_.Write("data.bin", "abc");
  struct Case {
    const char* mode;
    bool opens;
  };
  // Modes are matched by their exact spelling: "rb+" opens while "r+b", which the C library's
  // fopen takes as the same mode, does not. An over-long or null mode is refused like an unknown
  // one.
  const Case cases[] = {
      {"rb", true},           {"rb+", true},    {"wb", true},   {"wb+", true},  {"ab", true},
      {"ab+", true},          {"r", false},     {"rt", false},  {"r+", false},  {"rt+", false},
      {"w", false},           {"wt", false},    {"w+", false},  {"wt+", false}, {"a", false},
      {"at", false},          {"a+", false},    {"at+", false}, {"r+b", false}, {"", false},
      {"rb+xxxxxxxx", false}, {nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode == nullptr ? "(null)" : c.mode);
    TtsFile* file = TTS_fopen(existing.c_str(), c.mode);
    EXPECT_EQ(file != nullptr, c.opens);
    if (file != nullptr) {
      EXPECT_STREQ(file->mode, c.mode);
      // A positioned handle works on its descriptor and carries no stdio stream, unlike the
      // handles ASCII_fopen gives.
      EXPECT_EQ(file->stream, nullptr);
      EXPECT_EQ(file->position, 0u);
      EXPECT_EQ(TTS_fclose(file), 0);
    }
    // A refused text mode leaves the file untouched.
    dir_.Write("data.bin", "abc");
  }
}

TEST_F(FileLayer, OpenRefusesMissingPathsAndFiles) {
  struct Case {
    const char* path;
    const char* mode;
  };
  // These strings must outlive the table below, which keeps only their c_str() pointers.
  const std::string missing = dir_.File("missing.bin");
  const std::string in_missing_folder = dir_.File("no/such/folder.bin");
  const Case cases[] = {
      {nullptr, "rb"},
      {"", "rb"},
      {missing.c_str(), "rb"},
      {missing.c_str(), "rb+"},
      {in_missing_folder.c_str(), "wb"},
      {nullptr, "r"},
      {"", "w"},
  };
  // Both families get each pair. For "r" and "w" the positioned open would refuse the mode anyway,
  // so those two rows tell something only about TTS_Lopen.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.path ? c.path : "(null)") << " " << c.mode);
    EXPECT_EQ(TTS_fopen(c.path, c.mode), nullptr);
    EXPECT_EQ(TTS_Lopen(c.path, c.mode), nullptr);
  }
  // A failed open must not leave an entry in the size table.
  EXPECT_EQ(gDbFileIdx, 0);
}

// Runs `open_file` (an open of `path`) and answers whether it came back on
// its own. An open that waits for a writer on a FIFO is released after some
// seconds by opening the FIFO's other end, so that the test fails instead of
// hanging.
template <typename Open>
bool ReturnsWithoutAWriter(const std::string& path, Open open_file) {
  std::atomic<bool> done{false};
  std::thread opener([&] {
    open_file();
    done = true;
  });
  // Polls for at least 1000 x 10 ms, about ten seconds, before the open is taken to be stuck.
  for (int i = 0; i < 1000 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Read once, before the release below, because afterwards done becomes true for a stuck open as
  // well.
  const bool on_its_own = done;
  // Repeated because a non-blocking open for writing fails on a FIFO until a reader is there; a
  // single try could come too early and leave the opener waiting for good.
  while (!done) {
    const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) close(writer);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The thread works on this function's locals by reference, so it has to end before they do. The
  // loop above makes sure that the join does not hang.
  opener.join();
  return on_its_own;
}

// Data files are regular files: a FIFO (whose open would wait for a writer),
// a folder or a device is refused at once by every mode that reads an
// existing file.
TEST_F(FileLayer, ReadOpensRefuseFilesThatAreNotRegular) {
  const std::string fifo = dir_.File("pipe.idx");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::vector<std::string> paths = {fifo, dir_.path()};
  // Added only where the device exists and can be read, since some sandboxes lack it.
  if (access("/dev/zero", R_OK) == 0) paths.push_back("/dev/zero");
  for (const std::string& path : paths) {
    for (const char* mode : {"rb", "rb+"}) {
      SCOPED_TRACE(path + " " + mode);
      // Starts as a non-null dummy so that the null seen below must have come from the open
      // itself. The pointer is compared but must not be followed; the open has overwritten it by
      // the time the helper returns.
      TtsFile* file = reinterpret_cast<TtsFile*>(1);
      EXPECT_TRUE(ReturnsWithoutAWriter(path, [&] { file = TTS_fopen(path.c_str(), mode); }));
      EXPECT_EQ(file, nullptr);
      if (file != nullptr) TTS_fclose(file);
    }
    // Text modes are tried here because this family accepts them. Giving them to TTS_fopen would
    // show nothing about the file's kind, as it refuses them by their spelling.
    for (const char* mode : {"r", "rt", "rb", "r+"}) {
      SCOPED_TRACE(path + " " + mode);
      TtsFile* file = reinterpret_cast<TtsFile*>(1);
      EXPECT_TRUE(ReturnsWithoutAWriter(path, [&] { file = TTS_Lopen(path.c_str(), mode); }));
      EXPECT_EQ(file, nullptr);
      if (file != nullptr) TTS_Lclose(file);
    }
  }
  EXPECT_EQ(gDbFileIdx, 0);
}

TEST_F(FileLayer, OpeningRecordsTheSizeAndTruncatesOrAppends) {
  struct Case {
    const char* mode;
    uint32_t size;      // recorded size of the 10-byte file
    const char* after;  // the file after writing "XY" at offset 0
  };
  // The recorded size is the one after the open took effect: a "w" mode has already emptied the
  // file and records 0, while "ab" records the 10 bytes it found.
  const Case cases[] = {
      {"rb+", 10, "XY23456789"},   {"wb", 0, "XY"}, {"wb+", 0, "XY"}, {"ab", 10, "0123456789XY"},
      {"ab+", 10, "0123456789XY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::string path = dir_.Write("f.bin", "0123456789");
    TtsFile* file = TTS_fopen(path.c_str(), c.mode);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->size, c.size);
    // Every mode asks for offset 0, but an appending descriptor ignores it. "rb+" overwrites the
    // first two bytes, while "ab" ends with 10 + 2 = 12 bytes.
    EXPECT_EQ(TTS_fseek_fwrite(file, 0, SEEK_SET, "XY", 1, 2), 2);
    EXPECT_EQ(TTS_fclose(file), 0);
    EXPECT_EQ(TempDir::Read(path), c.after);
  }
}

TEST_F(FileLayer, PlainOpenTreatsTextAndBinaryModesAlike) {
  struct Case {
    const char* mode;
    bool opens;
    uint32_t size;
    const char* after;  // file after writing "XY" (nullptr: write refused)
  };
  // The place of the letters counts here too: "rt+" and "wt" open, "r+t" and "wtb" do not. For
  // refused modes the size and after columns are not looked at.
  const Case cases[] = {
      {"r", true, 10, nullptr},
      {"rt", true, 10, nullptr},
      {"rb", true, 10, nullptr},
      {"r+", true, 10, "XY23456789"},
      {"rt+", true, 10, "XY23456789"},
      {"rb+", true, 10, "XY23456789"},
      {"w", true, 0, "XY"},
      {"wt", true, 0, "XY"},
      {"wb", true, 0, "XY"},
      {"w+", true, 0, "XY"},
      {"wt+", true, 0, "XY"},
      {"wb+", true, 0, "XY"},
      {"a", true, 10, "0123456789XY"},
      {"at", true, 10, "0123456789XY"},
      {"ab", true, 10, "0123456789XY"},
      {"a+", true, 10, "0123456789XY"},
      {"at+", true, 10, "0123456789XY"},
      {"ab+", true, 10, "0123456789XY"},
      {"r+t", false, 0, nullptr},
      {"x", false, 0, nullptr},
      {"", false, 0, nullptr},
      {"wtb", false, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::string path = dir_.Write("f.txt", "0123456789");
    TtsFile* file = TTS_Lopen(path.c_str(), c.mode);
    ASSERT_EQ(file != nullptr, c.opens);
    if (file == nullptr) continue;
    EXPECT_EQ(file->size, c.size);
    // The position reads 0 for the append modes as well, although their first write lands at
    // offset 10.
    EXPECT_EQ(TTS_Ltell(file), 0);
    // The write is tried on read-only handles too, and its result is judged only after the close,
    // so that the handle is closed on either path.
    const int32_t written = TTS_Lwrite("XY", 1, 2, file);
    EXPECT_EQ(TTS_Lclose(file), 0);
    if (c.after == nullptr) {
      EXPECT_EQ(written, -1);
      EXPECT_EQ(TempDir::Read(path), "0123456789");
    } else {
      EXPECT_EQ(written, 2);
      EXPECT_EQ(TempDir::Read(path), c.after);
    }
  }
  EXPECT_EQ(gDbFileIdx, 0);  // the plain family does no accounting
}

TEST_F(FileLayer, NewFilesAreCreatedWithPermission0644) {
  // With the mask cleared, the files show exactly the permission bits that were asked for. Under
  // the common mask 022 a request for 0666 would also come out as 0644 and the test could not
  // tell.
  const mode_t saved = umask(0);
  TtsFile* positioned = TTS_fopen(dir_.File("p.bin").c_str(), "wb");
  TtsFile* plain = TTS_Lopen(dir_.File("l.txt").c_str(), "a");
  // The mask belongs to the whole process, so it is put back before the assertions, which may
  // leave the test early.
  umask(saved);
  ASSERT_NE(positioned, nullptr);
  ASSERT_NE(plain, nullptr);
  for (const char* name : {"p.bin", "l.txt"}) {
    struct stat info {};
    ASSERT_EQ(stat(dir_.File(name).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u) << name;
  }
  TTS_fclose(positioned);
  TTS_Lclose(plain);
}

TEST_F(FileLayer, FilesBeyondThe32BitPositionsAreRefused) {
  const std::string path = dir_.File("huge.bin");
  {
    TtsFile* file = TTS_fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // Extending by ftruncate makes a file of 2^31 bytes without writing data, on file systems that
    // keep holes. Where that fails, the test is skipped.
    if (ftruncate(file->fd, off_t{1} << 31) != 0) {
      TTS_fclose(file);
      GTEST_SKIP() << "no sparse file of 2 GiB here";
    }
    TTS_fclose(file);
  }
  EXPECT_EQ(TTS_fopen(path.c_str(), "rb"), nullptr);
  EXPECT_EQ(TTS_Lopen(path.c_str(), "r"), nullptr);
  EXPECT_EQ(gDbFileIdx, 0);
  // One byte less gives 2^31 - 1 = 0x7FFFFFFF, the largest value of a signed 32-bit position,
  // which must still open and be recorded in full.
  ASSERT_EQ(truncate(path.c_str(), (off_t{1} << 31) - 1), 0);
  TtsFile* file = TTS_fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->size, 0x7FFFFFFFu);
  TTS_fclose(file);
}

// ------------------------------------------------------- cached position

TEST_F(FileLayer, SequentialPositionedReadsMakeNoSeek) {
  const std::string content = Counting(64);
  const std::string path = dir_.Write("data.bin", content);
  struct Read {
    int32_t offset;
    int whence;
    uint32_t count;
    bool seeks;
    size_t from;  // where in the file the bytes come from
  };
  struct Case {
    const char* name;
    std::vector<Read> reads;
  };
  // In the SEEK_CUR rows the first read ends at 4, the next takes bytes 4 to 7, and offset 4 from
  // position 8 then gives 12. In the last case -8 from the end of 64 bytes is 56, the read ends at
  // 60, and a SEEK_SET to 60 needs no seek.
  const Case cases[] = {
      {"first read at 0 after opening", {{0, SEEK_SET, 8, false, 0}}},
      {"reading on where the last ended",
       {{0, SEEK_SET, 8, false, 0}, {8, SEEK_SET, 4, false, 8}, {12, SEEK_SET, 4, false, 12}}},
      {"jumping forwards and back",
       {{16, SEEK_SET, 4, true, 16}, {4, SEEK_SET, 4, true, 4}, {8, SEEK_SET, 4, false, 8}}},
      {"SEEK_CUR always seeks",
       {{0, SEEK_SET, 4, false, 0}, {0, SEEK_CUR, 4, true, 4}, {4, SEEK_CUR, 4, true, 12}}},
      {"SEEK_END always seeks, then SEEK_SET reads on",
       {{-8, SEEK_END, 4, true, 56}, {60, SEEK_SET, 4, false, 60}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TtsFile* file = TTS_fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    for (const Read& r : c.reads) {
      SCOPED_TRACE(testing::Message() << "offset " << r.offset << " whence " << r.whence);
      std::string got(r.count, '\0');
      const uint64_t before = qx::FileLayerSeekCountForTesting();
      EXPECT_EQ(TTS_fseek_fread(file, r.offset, r.whence, got.data(), 1, r.count),
                static_cast<int32_t>(r.count));
      // Only a difference is tested, so the count left by earlier tests does not matter, nor does
      // how many seeks one jump takes.
      EXPECT_EQ(qx::FileLayerSeekCountForTesting() != before, r.seeks);
      EXPECT_EQ(got, content.substr(r.from, r.count));
      EXPECT_EQ(file->position, r.from + r.count);
    }
    TTS_fclose(file);
  }
}

TEST_F(FileLayer, ShortReadReturnsWholeElementsAndKeepsTheCacheTrue) {
  const std::string path = dir_.Write("data.bin", Counting(10));
  TtsFile* file = TTS_fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::array<uint32_t, 4> words{};
  // 10 bytes hold two whole 4-byte elements.
  EXPECT_EQ(TTS_fseek_fread(file, 0, SEEK_SET, words.data(), 4, 4), 2);
  // The position counts the bytes really read, 10, not the 2 x 4 = 8 of the whole elements. Were
  // it 8, the read at offset 8 below would skip its seek and start at 10, where nothing is left.
  EXPECT_EQ(file->position, 10u);
  // The caller goes on at the offset it expects after two elements.
  std::array<char, 4> rest{};
  EXPECT_EQ(TTS_fseek_fread(file, 8, SEEK_SET, rest.data(), 1, 4), 2);
  EXPECT_EQ(rest[0], 8);
  EXPECT_EQ(rest[1], 9);
  // At the end nothing more comes.
  EXPECT_EQ(TTS_fseek_fread(file, 10, SEEK_SET, rest.data(), 1, 4), 0);
  // Seeking past the end is allowed and the read simply finds nothing. The read at 2 after it
  // shows that the position kept from there does not mislead the next call.
  EXPECT_EQ(TTS_fseek_fread(file, 40, SEEK_SET, rest.data(), 2, 2), 0);
  EXPECT_EQ(TTS_fseek_fread(file, 2, SEEK_SET, rest.data(), 1, 2), 2);
  EXPECT_EQ(rest[0], 2);
  TTS_fclose(file);
}

TEST_F(FileLayer, AppendedWritesKeepTheCacheOnTheRealOffset) {
  const std::string path = dir_.Write("out.bin", "0123456789");
  // "ab+" lets one handle both append and read, so the cache left by the write can be tested by a
  // read straight after it.
  TtsFile* file = TTS_fopen(path.c_str(), "ab+");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(TTS_fseek_fwrite(file, 0, SEEK_SET, "ABCDEFGHIJ", 1, 10), 10);
  // The write went to the end; reading at offset 10 must read it, not skip
  // the seek because 10 bytes were written "from 0".
  std::string got(4, '\0');
  EXPECT_EQ(TTS_fseek_fread(file, 10, SEEK_SET, got.data(), 1, 4), 4);
  EXPECT_EQ(got, "ABCD");
  // The read before ended at 14, so this one has to seek back, and it finds the old bytes
  // untouched.
  EXPECT_EQ(TTS_fseek_fread(file, 2, SEEK_SET, got.data(), 1, 4), 4);
  EXPECT_EQ(got, "2345");
  TTS_fclose(file);
}

// A write that fails is remembered until the close, which answers it; the
// file a failed output left is removed only while its path still names it.
TEST_F(FileLayer, WritesThatFailShowAtTheCloseAndTheirFileGoesOnlyByItsOwnPath) {
  // /dev/full is a Linux device whose writes fail as if the disk were full. Opening it with "wb"
  // works although it is no regular file; the refusal tested above concerns modes that read an
  // existing file.
  if (access("/dev/full", W_OK) == 0) {
    TtsFile* full = TTS_fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    // Any result short of 4 is accepted; what matters is that the handle remembers the failure.
    EXPECT_LT(TTS_fseek_fwrite(full, 0, SEEK_SET, "abcd", 1, 4), 4);
    EXPECT_EQ(full->write_failed, 1);
    // The identity has to be taken while the handle is open, as the close ends the handle.
    const TtsFileIdentity device = TTS_Identity(full);
    EXPECT_EQ(TTS_CloseWritten(full), -1);
    TTS_RemoveIdentified("/dev/full", device);
    EXPECT_EQ(access("/dev/full", F_OK), 0) << "a device is never removed";
    // Stdio buffers this short line, so the print itself can succeed and the error appears only
    // when the close flushes the stream. That is why the result of the print is not tested.
    TtsFile* text = ASCII_fopen("/dev/full", "wt");
    ASSERT_NE(text, nullptr);
    ASCII_fprintf(text, "%s\n", "a line the stream holds until it is flushed");
    EXPECT_EQ(TTS_CloseWritten(text), -1);
  }
  const std::string path = dir_.File("report.txt");
  TtsFile* whole = ASCII_fopen(path.c_str(), "wt");
  ASSERT_NE(whole, nullptr);
  ASCII_fprintf(whole, "%d\n", 42);
  TtsFileIdentity written;
  EXPECT_EQ(TTS_CloseWritten(whole, &written), 0);
  // 42 and the newline make three bytes, so the size was taken after the buffered text had reached
  // the file.
  EXPECT_EQ(written.size, 3);
  // Another file put at the path meanwhile stays.
  ASSERT_EQ(std::remove(path.c_str()), 0);
  // A file system may give the new file the inode number just freed, so a number alone could
  // match. Here the sizes differ as well, 14 bytes against 3.
  dir_.Write("report.txt", "someone else's");
  TTS_RemoveIdentified(path.c_str(), written);
  EXPECT_EQ(qx::test::TempDir::Read(path), "someone else's");
  // The file itself goes.
  TtsFile* own = TTS_fopen(path.c_str(), "wb");
  ASSERT_NE(own, nullptr);
  TtsFileIdentity mine;
  EXPECT_EQ(TTS_CloseWritten(own, &mine), 0);
  TTS_RemoveIdentified(path.c_str(), mine);
  EXPECT_NE(access(path.c_str(), F_OK), 0);
  EXPECT_EQ(TTS_CloseWritten(nullptr), -1);
}

TEST_F(FileLayer, FailedTransfersAreCountedAsFailures) {
  const std::string path = dir_.Write("data.bin", Counting(32));
  std::array<char, 8> buffer{};
  struct Case {
    const char* name;
    const char* mode;
    int32_t offset;
    int whence;
    uint32_t element_size;
    uint32_t count;
    bool write;
    int32_t result;
  };
  // The results match a byte result of -1 divided by the element size: -1 / 1 is -1, while -1 / 2
  // and -1 / 4 come to 0. A caller with larger elements thus sees the same 0 as at the end of a
  // file. In the overflow rows 0x10000 x 0x10001 is 0x100010000, which cut to 32 bits would look
  // like a request for 65536 bytes, far more than the buffer holds.
  const Case cases[] = {
      {"read from a write-only file, bytes", "ab", 0, SEEK_SET, 1, 4, false, -1},
      {"read from a write-only file, words", "ab", 0, SEEK_SET, 2, 2, false, 0},
      {"write to a read-only file, bytes", "rb", 0, SEEK_SET, 1, 4, true, -1},
      {"write to a read-only file, words", "rb", 0, SEEK_SET, 4, 2, true, 0},
      {"negative offset, bytes", "rb", -4, SEEK_SET, 1, 4, false, -1},
      {"negative offset, words", "rb", -4, SEEK_SET, 2, 2, false, 0},
      {"before the start with SEEK_CUR", "rb", -100, SEEK_CUR, 1, 4, false, -1},
      {"unknown whence", "rb", 0, 77, 1, 4, false, -1},
      {"element size 0", "rb", 0, SEEK_SET, 0, 4, false, 0},
      {"element size 0 writing", "rb+", 0, SEEK_SET, 0, 4, true, 0},
      {"size x count past 32 bits", "rb", 0, SEEK_SET, 0x10000, 0x10001, false, 0},
      {"size x count past 32 bits writing", "rb+", 0, SEEK_SET, 0x10000, 0x10001, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TtsFile* file = TTS_fopen(path.c_str(), c.mode);
    ASSERT_NE(file, nullptr);
    // Move off offset 0 so that a read in the wrong place would show.
    if (c.mode[0] != 'a') {
      ASSERT_EQ(TTS_fseek_fread(file, 20, SEEK_SET, buffer.data(), 1, 1), 1);
    }
    // 0x55 is 85, and the file holds only the values 0 to 31, so a single byte read by mistake
    // would show in buffer[0].
    buffer.fill('\x55');
    const int32_t result =
        c.write ? TTS_fseek_fwrite(file, c.offset, c.whence, buffer.data(), c.element_size, c.count)
                : TTS_fseek_fread(file, c.offset, c.whence, buffer.data(), c.element_size, c.count);
    EXPECT_EQ(result, c.result);
    if (!c.write) {
      EXPECT_EQ(buffer[0], '\x55');
    }
    EXPECT_EQ(TTS_fclose(file), 0);
    EXPECT_EQ(TempDir::Read(path), Counting(32));
  }
}

TEST_F(FileLayer, PlainTransfersRefuseEmptyOrOverlongRuns) {
  const std::string path = dir_.Write("data.bin", Counting(8));
  TtsFile* file = TTS_Lopen(path.c_str(), "r+");
  ASSERT_NE(file, nullptr);
  std::array<char, 4> buffer{};
  EXPECT_EQ(TTS_Lread(buffer.data(), 0, 4, file), 0);
  EXPECT_EQ(TTS_Lread(buffer.data(), 0x10000, 0x10001, file), 0);
  EXPECT_EQ(TTS_Lwrite(buffer.data(), 0, 4, file), 0);
  EXPECT_EQ(TTS_LWRITE(buffer.data(), 0x10000, 0x10001, file), 0);
  // The four refused transfers have moved nothing.
  EXPECT_EQ(TTS_Ltell(file), 0);
  EXPECT_EQ(TTS_Lseek(file, -1, SEEK_SET), -1);
  // A successful seek answers 0, not the new offset; the position is asked for separately.
  EXPECT_EQ(TTS_Lseek(file, 6, SEEK_SET), 0);
  // From offset 6 of 8 bytes only two of the four come, and the position ends at 8.
  EXPECT_EQ(TTS_Lread(buffer.data(), 1, 4, file), 2);
  EXPECT_EQ(TTS_Ltell(file), 8);
  TTS_Lclose(file);
  EXPECT_EQ(TempDir::Read(path), Counting(8));
}

// A call's own output is appended to at the end, header rewrites at the
// start notwithstanding, without the engine lock: an append made while
// another thread holds the lock comes back on its own. The cached position
// follows the appends, so that the positioned family goes on from there.
TEST_F(FileLayer, AppendsToAnOwnFileGoToTheEndWithoutTheEngineLock) {
  const std::string path = dir_.File("out.wav");
  TtsFile* file = TTS_fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(TTS_fseek_fwrite(file, 0, SEEK_SET, "head", 1, 4), 4);
  EXPECT_EQ(TTS_fappend_own(file, "0123", 4), 4);
  // This leaves the position at 4. An append that trusted it would overwrite "0123" instead of
  // following it.
  ASSERT_EQ(TTS_fseek_fwrite(file, 0, SEEK_SET, "HEAD", 1, 4), 4);
  EXPECT_EQ(file->position, 4u);

  std::atomic<bool> done{false};
  int32_t appended = 0;
  pthread_mutex_lock(&_tfb_lock);
  std::thread appender([&] {
    // While the thread runs, the main thread touches neither the handle nor appended, and it reads
    // both only after the join, so the test itself adds no race.
    appended = TTS_fappend_own(file, "456789", 6);
    done = true;
  });
  for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const bool on_its_own = done;
  // Released before the join: if the append does wait for the lock, joining first would hang the
  // test instead of failing it.
  pthread_mutex_unlock(&_tfb_lock);
  appender.join();
  EXPECT_TRUE(on_its_own) << "the append waited for the engine lock";
  EXPECT_EQ(appended, 6);
  // 4 header bytes, 4 from the first append and 6 from the second.
  EXPECT_EQ(file->position, 14u);

  const uint64_t seeks = qx::FileLayerSeekCountForTesting();
  ASSERT_EQ(TTS_fseek_fwrite(file, 14, SEEK_SET, "!", 1, 1), 1);
  EXPECT_EQ(qx::FileLayerSeekCountForTesting(), seeks) << "the cache is at the end";
  EXPECT_EQ(TTS_fappend_own(file, "", 0), 0);
  EXPECT_EQ(TTS_fappend_own(nullptr, "x", 1), 0);
  TTS_fclose(file);
  EXPECT_EQ(TempDir::Read(path), "HEAD0123456789!");
}

TEST_F(FileLayer, ConcurrentPositionedReadsOfOneFileStayConsistent) {
  const std::string content = Counting(4096);
  const std::string path = dir_.Write("data.bin", content);
  TtsFile* file = TTS_fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  // Each thread counts in its own slot, so no atomic is needed, and the slots are compared only
  // after the joins.
  std::array<int, 4> mismatches{};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      std::array<char, 16> got{};
      for (int i = 0; i < 2000; ++i) {
        // The remainder is at most 254, so the last read starts at 4064 and ends at 4080, inside
        // the 4096 bytes, and a full 16 is due each time. Successive reads of a thread do not
        // adjoin, so each needs its seek; another thread's seek slipping in between seek and read
        // would bring wrong bytes.
        const int32_t offset = ((i * 7 + t * 131) % 255) * 16;
        if (TTS_fseek_fread(file, offset, SEEK_SET, got.data(), 1, 16) != 16 ||
            std::memcmp(got.data(), content.data() + offset, 16) != 0) {
          ++mismatches[static_cast<size_t>(t)];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, (std::array<int, 4>{}));
  TTS_fclose(file);
}

// Reads at an offset: the bytes of the offset, whole elements of a short
// read, and neither a seek nor a change of the cached position, so that the
// positioned family goes on where it was.
TEST_F(FileLayer, ReadsAtAnOffsetLeaveTheDescriptorAndTheCacheAlone) {
  const std::string content = Counting(64);
  const std::string path = dir_.Write("data.bin", content);
  TtsFile* file = TTS_fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::string got(8, '\0');
  ASSERT_EQ(TTS_fseek_fread(file, 8, SEEK_SET, got.data(), 1, 8), 8);  // the cache is at 16
  // Worked from 64 bytes: at 60, two 4-byte elements ask for 8 bytes, 4 are left and one element
  // is counted; at 62 only 2 are left, which make no whole element. Offsets at or past the end and
  // runs of size or count 0 give 0.
  const struct {
    uint32_t offset;
    uint32_t element_size;
    uint32_t count;
    int32_t elements;
    size_t bytes;  // compared with the file from the offset
  } cases[] = {
      {0, 1, 8, 8, 8},      {40, 1, 8, 8, 8},  {60, 1, 8, 4, 4},  {60, 4, 2, 1, 4},
      {62, 4, 2, 0, 0},     {64, 1, 4, 0, 0},  {200, 1, 4, 0, 0}, {200, 4, 1, 0, 0},
      {32, 2, 0, 0, 0},     {0, 0, 4, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << ", " << c.element_size << " x " << c.count);
    std::string buffer(16, '\0');
    const uint64_t seeks = qx::FileLayerSeekCountForTesting();
    EXPECT_EQ(TTS_fread_at(file, c.offset, buffer.data(), c.element_size, c.count), c.elements);
    // The offset is limited to 64 because substr throws when it starts beyond the string's end; at
    // 64 it gives an empty string, which suits the rows at 200.
    EXPECT_EQ(buffer.substr(0, c.bytes), content.substr(std::min<size_t>(c.offset, 64), c.bytes));
    EXPECT_EQ(qx::FileLayerSeekCountForTesting(), seeks);
    EXPECT_EQ(file->position, 16u);
  }
  // The positioned family reads on from its own position without a seek.
  const uint64_t seeks = qx::FileLayerSeekCountForTesting();
  ASSERT_EQ(TTS_fseek_fread(file, 16, SEEK_SET, got.data(), 1, 8), 8);
  EXPECT_EQ(got, content.substr(16, 8));
  EXPECT_EQ(qx::FileLayerSeekCountForTesting(), seeks);
  EXPECT_EQ(TTS_fread_at(nullptr, 0, got.data(), 1, 1), 0);
  TTS_fclose(file);

  // A descriptor that cannot be read fails as the positioned family does.
  TtsFile* writer = TTS_fopen(dir_.File("out.bin").c_str(), "wb");
  ASSERT_NE(writer, nullptr);
  // "wb" opens for writing only, so the read fails: -1 for single bytes and 0 for a 4-byte
  // element, as in the table of failed transfers.
  EXPECT_EQ(TTS_fread_at(writer, 0, got.data(), 1, 4), -1);
  EXPECT_EQ(TTS_fread_at(writer, 0, got.data(), 4, 1), 0);
  TTS_fclose(writer);
}

// Mixes both kinds of read on one handle: the even threads read at an offset, the odd ones through
// the shared position. A read at an offset that moved the descriptor could make a positioned read
// in another thread return the wrong bytes.
TEST_F(FileLayer, ConcurrentReadsAtOffsetsOfOneFileStayConsistent) {
  const std::string content = Counting(4096);
  const std::string path = dir_.Write("data.bin", content);
  TtsFile* file = TTS_fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::array<int, 8> mismatches{};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      std::array<char, 16> got{};
      for (int i = 0; i < 2000; ++i) {
        const uint32_t offset = static_cast<uint32_t>((i * 7 + t * 131) % 255) * 16;
        // Half of the threads mix in reads of the positioned family.
        const int32_t read = t % 2 == 0 ? TTS_fread_at(file, offset, got.data(), 1, 16)
                                        : TTS_fseek_fread(file, static_cast<int32_t>(offset), SEEK_SET,
                                                          got.data(), 1, 16);
        if (read != 16 || std::memcmp(got.data(), content.data() + offset, 16) != 0) {
          ++mismatches[static_cast<size_t>(t)];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, (std::array<int, 8>{}));
  TTS_fclose(file);
}

// ---------------------------------------------------------------- mapping

// Whether the page at `bytes` is mapped in the process.
bool PageMapped(const uint8_t* bytes) {
  // Only the address is used, so the function can be asked about memory that has already been
  // unmapped.
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  // msync wants the start of a page and fails on other addresses, which would look like an
  // unmapped page. With 4096-byte pages, 0x12345 is rounded down to 0x12000.
  void* start = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(bytes) / page * page);
  // msync fails with ENOMEM when the range is not mapped, so success means that the page is there.
  return msync(start, page, MS_ASYNC) == 0;
}

// Mappings lie together and go back to the system together: whatever the
// order they are unmapped in, each holds its file's bytes until it goes, the
// last one's unmapping gives back every page, and mapping starts afresh.
TEST_F(FileLayer, MappingsHoldTheirFilesInAnyOrderOfUnmapping) {
  // One file ends inside its second 4096-byte page, one fills a page exactly and one takes 18 such
  // pages, so both kinds of ending lie beside other mappings.
  const std::array<std::string, 3> contents = {Counting(5000), std::string(4096, 'b'), Counting(70001)};
  std::array<TtsFile*, 3> files{};
  for (size_t i = 0; i < files.size(); ++i) {
    files[i] = TTS_fopen(dir_.Write("map" + std::to_string(i), contents[i]).c_str(), "rb");
    ASSERT_NE(files[i], nullptr);
  }
  // First mapped goes first, last mapped goes first, and the middle one goes first.
  for (const std::array<size_t, 3>& order : {std::array<size_t, 3>{0, 1, 2}, {2, 1, 0}, {1, 2, 0}}) {
    SCOPED_TRACE(testing::PrintToString(order));
    // The second round maps again after the last unmapping of the first, which shows that mapping
    // works anew from that state.
    for (int round = 0; round < 2; ++round) {
      std::array<uint8_t*, 3> maps{};
      for (size_t i = 0; i < maps.size(); ++i) {
        maps[i] = TTS_map(files[i]);
        ASSERT_NE(maps[i], nullptr);
      }
      for (size_t k = 0; k < order.size(); ++k) {
        // Starting at k covers every mapping not yet given back, including the one about to go, so
        // damage done by an earlier unmapping to a neighbour is found.
        for (size_t i = k; i < order.size(); ++i) {
          const size_t live = order[i];
          ASSERT_EQ(std::memcmp(maps[live], contents[live].data(), contents[live].size()), 0) << live;
        }
        TTS_unmap(maps[order[k]], files[order[k]]->size);
      }
      // Asked only after the last unmapping, since a page of an earlier one may stay mapped until
      // then.
      for (const uint8_t* map : maps) EXPECT_FALSE(PageMapped(map));
    }
  }
  for (TtsFile* file : files) TTS_fclose(file);
}

// A mapping is private: what the process writes into it stays out of the
// file and out of the next mapping of it.
TEST_F(FileLayer, WritesIntoAMappingStayInTheProcess) {
  const std::string path = dir_.Write("private.bin", Counting(3000));
  TtsFile* file = TTS_fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  uint8_t* first = TTS_map(file);
  ASSERT_NE(first, nullptr);
  first[10] = 0xEE;
  // Mapped after the write, so a change that had reached the file would be seen here: byte 10 of
  // the pattern is 10, not 0xEE.
  uint8_t* second = TTS_map(file);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second[10], 10);
  EXPECT_EQ(first[10], 0xEE);
  TTS_unmap(first, file->size);
  TTS_unmap(second, file->size);
  TTS_fclose(file);
  EXPECT_EQ(TempDir::Read(path), Counting(3000));
}

// A file larger than the reserved range is mapped on its own, also while
// smaller ones lie in the range; an empty file or one that has become
// shorter since it was opened is not mapped at all.
TEST_F(FileLayer, LargeFilesAreMappedApartAndShortOnesNotAtAll) {
  const std::string small_path = dir_.Write("small.bin", Counting(9000));
  const std::string large_path = dir_.File("large.bin");
  {
    TtsFile* large = TTS_fopen(large_path.c_str(), "wb");
    ASSERT_NE(large, nullptr);
    // The file is one large hole with a single 'z' as its last byte, so both ends of the mapping
    // can be checked without writing 96 MiB. The order matters: the size is set first, and the
    // write then stays inside it.
    if (ftruncate(large->fd, off_t{96} << 20) != 0 || TTS_fseek_fwrite(large, (96 << 20) - 1, SEEK_SET, "z", 1, 1) != 1) {
      TTS_fclose(large);
      GTEST_SKIP() << "no sparse file of 96 MiB here";
    }
    TTS_fclose(large);
  }
  TtsFile* small = TTS_fopen(small_path.c_str(), "rb");
  TtsFile* large = TTS_fopen(large_path.c_str(), "rb");
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  uint8_t* small_map = TTS_map(small);
  uint8_t* large_map = TTS_map(large);
  ASSERT_NE(small_map, nullptr);
  ASSERT_NE(large_map, nullptr);
  EXPECT_EQ(large_map[0], 0);
  EXPECT_EQ(large_map[(96 << 20) - 1], 'z');
  TTS_unmap(large_map, large->size);
  // The large mapping must go at once, although the small one is still in use; the check after it
  // reads the small one's last byte, 8999 mod 256 = 39.
  EXPECT_FALSE(PageMapped(large_map));
  EXPECT_EQ(small_map[8999], static_cast<uint8_t>(8999 & 0xFF));
  TTS_unmap(small_map, small->size);

  TtsFile* empty = TTS_fopen(dir_.Write("empty.bin", "").c_str(), "rb");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(TTS_map(empty), nullptr);
  // The open handle still records 9000 bytes. Touching mapped pages that lie wholly beyond the end
  // of a file raises SIGBUS, so the mapping has to compare the present size and refuse.
  ASSERT_EQ(truncate(small_path.c_str(), 100), 0);
  EXPECT_EQ(TTS_map(small), nullptr);
  TTS_fclose(empty);
  TTS_fclose(small);
  TTS_fclose(large);
}

// ------------------------------------------------------------- byte order

TEST_F(FileLayer, BigEndianReadsReverseEvenElementsUpTo8Bytes) {
  const std::string content = Counting(24);
  const std::string path = dir_.Write("data.bin", content);
  struct Case {
    uint32_t element_size;
    uint32_t count;
    std::string expected;
  };
  // Elements of 2, 4, 6 and 8 bytes are reversed each on its own. Odd sizes and those above 8 come
  // unchanged, so 10 and 12 are copied although they are even.
  const Case cases[] = {
      {2, 4, Bytes({1, 0, 3, 2, 5, 4, 7, 6})},
      {4, 2, Bytes({3, 2, 1, 0, 7, 6, 5, 4})},
      {6, 1, Bytes({5, 4, 3, 2, 1, 0})},
      {8, 1, Bytes({7, 6, 5, 4, 3, 2, 1, 0})},
      {1, 8, content.substr(0, 8)},
      {3, 2, content.substr(0, 6)},
      {5, 1, content.substr(0, 5)},
      {12, 2, content.substr(0, 24)},
      {10, 1, content.substr(0, 10)},
  };
  const ScopedByteOrder big_endian(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.element_size << " x " << c.count);
    std::string got(c.expected.size(), '\0');
    TtsFile* positioned = TTS_fopen(path.c_str(), "rb");
    ASSERT_NE(positioned, nullptr);
    EXPECT_EQ(TTS_fseek_fread(positioned, 0, SEEK_SET, got.data(), c.element_size, c.count),
              static_cast<int32_t>(c.count));
    EXPECT_EQ(got, c.expected);
    // Cleared between the reads so that the result of one family cannot pass for that of the next.
    got.assign(c.expected.size(), '\0');
    EXPECT_EQ(TTS_fread_at(positioned, 0, got.data(), c.element_size, c.count), static_cast<int32_t>(c.count));
    EXPECT_EQ(got, c.expected);
    TTS_fclose(positioned);

    got.assign(c.expected.size(), '\0');
    TtsFile* plain = TTS_Lopen(path.c_str(), "rb");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(TTS_Lread(got.data(), c.element_size, c.count, plain), static_cast<int32_t>(c.count));
    EXPECT_EQ(got, c.expected);
    TTS_Lclose(plain);
  }
}

TEST_F(FileLayer, LittleEndianReadsNeverConvert) {
  const std::string content = Counting(8);
  const std::string path = dir_.Write("data.bin", content);
  TtsFile* file = TTS_fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::string got(8, '\0');
  EXPECT_EQ(TTS_fseek_fread(file, 0, SEEK_SET, got.data(), 2, 4), 4);
  EXPECT_EQ(got, content);
  TTS_fclose(file);
}

// The fixture's flag is 0 throughout, so these writers reverse whatever the flag says. Their rule
// also differs from that of the reads: odd sizes count, so a 3-byte element is reversed here but
// left alone by a big-endian read.
TEST_F(FileLayer, ReversingWritersReverseElementsOf2To8Bytes) {
  const std::string source = Counting(24);
  struct Case {
    uint32_t element_size;
    uint32_t count;
    std::string expected;
  };
  const Case cases[] = {
      {2, 3, Bytes({1, 0, 3, 2, 5, 4})},
      {3, 2, Bytes({2, 1, 0, 5, 4, 3})},
      {4, 1, Bytes({3, 2, 1, 0})},
      {7, 1, Bytes({6, 5, 4, 3, 2, 1, 0})},
      {8, 2, Bytes({7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8})},
      {1, 5, source.substr(0, 5)},
      {9, 1, source.substr(0, 9)},
      {12, 2, source.substr(0, 24)},
  };
  // The same source serves every case, so a writer that reversed its input in place would spoil
  // the rows after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.element_size << " x " << c.count);
    const std::string positioned_path = dir_.File("positioned.bin");
    TtsFile* positioned = TTS_fopen(positioned_path.c_str(), "wb+");
    ASSERT_NE(positioned, nullptr);
    EXPECT_EQ(TTS_FSEEK_FWRITE(positioned, 0, SEEK_SET, source.data(), c.element_size, c.count),
              static_cast<int32_t>(c.count));
    // The position advances by bytes, not elements: three 2-byte elements end at 6.
    EXPECT_EQ(positioned->position, c.expected.size());
    TTS_fclose(positioned);
    EXPECT_EQ(TempDir::Read(positioned_path), c.expected);

    const std::string plain_path = dir_.File("plain.bin");
    TtsFile* plain = TTS_Lopen(plain_path.c_str(), "wb");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(TTS_LWRITE(source.data(), c.element_size, c.count, plain),
              static_cast<int32_t>(c.count));
    TTS_Lclose(plain);
    EXPECT_EQ(TempDir::Read(plain_path), c.expected);
  }
}

TEST_F(FileLayer, ReversingWriteContinuesFromTheCachedPosition) {
  const std::string path = dir_.Write("out.bin", std::string(8, '.'));
  TtsFile* file = TTS_fopen(path.c_str(), "rb+");
  ASSERT_NE(file, nullptr);
  const uint16_t samples[] = {0x0102, 0x0304};
  ASSERT_EQ(TTS_FSEEK_FWRITE(file, 2, SEEK_SET, samples, 2, 1), 1);
  const uint64_t before = qx::FileLayerSeekCountForTesting();
  ASSERT_EQ(TTS_FSEEK_FWRITE(file, 4, SEEK_SET, samples + 1, 2, 1), 1);
  // The first write covered bytes 2 and 3 and left the cache at 4, just where the second begins.
  EXPECT_EQ(qx::FileLayerSeekCountForTesting(), before);
  TTS_fclose(file);
  // Each sample's bytes in memory, reversed.
  std::string expected = "........";
  const auto* bytes = reinterpret_cast<const char*>(samples);
  // Built from the samples as they lie in memory, so the expectation holds on hosts of either byte
  // order. On a little-endian host 0x0102 lies as 02 01 and reaches the file as 01 02.
  expected[2] = bytes[1];
  expected[3] = bytes[0];
  expected[4] = bytes[3];
  expected[5] = bytes[2];
  EXPECT_EQ(TempDir::Read(path), expected);
}

TEST(SwapData, CopiesOrReversesByTheByteOrderFlag) {
  const std::string source = Counting(16);
  struct Case {
    int32_t flag;
    int32_t element_size;
    int32_t count;
    std::string expected;  // the first bytes of the destination (rest untouched)
  };
  const std::string untouched(16, '#');
  // Any flag other than 0 reverses, as the row with -1 shows, but only for the sizes that reads
  // convert; 3 and 16 are copied. A count of 0 or less copies nothing, and the '#' bytes reveal
  // any write past the run.
  const Case cases[] = {
      {0, 2, 4, source.substr(0, 8) + untouched.substr(8)},
      {0, 3, 0, untouched},
      {0, 4, -1, untouched},
      {1, 2, 2, Bytes({1, 0, 3, 2}) + untouched.substr(4)},
      {-1, 4, 1, Bytes({3, 2, 1, 0}) + untouched.substr(4)},
      {1, 8, 2, Bytes({7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8})},
      {1, 3, 2, source.substr(0, 6) + untouched.substr(6)},
      {1, 16, 1, source},
      {1, 2, 0, untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "flag " << c.flag << " " << c.element_size << " x " << c.count);
    // This test has no fixture, so each case sets the flag itself and restores it at the end of
    // its turn.
    const ScopedByteOrder order(c.flag);
    std::string destination = untouched;
    EXPECT_EQ(swapdata(destination.data(), source.data(), c.element_size, c.count), 1);
    EXPECT_EQ(destination, c.expected);
  }
}

TEST(SwapData, ConvertsInPlace) {
  std::string data = Counting(8);
  {
    const ScopedByteOrder little(0);
    // Source and destination are the same buffer; with the flag at 0 this must leave the data as
    // it is.
    EXPECT_EQ(swapdata(data.data(), data.data(), 2, 4), 1);
    EXPECT_EQ(data, Counting(8));
  }
  // Declared after the inner scope has ended, so that the two helpers do not overlap.
  const ScopedByteOrder big(1);
  EXPECT_EQ(swapdata(data.data(), data.data(), 2, 4), 1);
  EXPECT_EQ(data, Bytes({1, 0, 3, 2, 5, 4, 7, 6}));
}

// Settled before any load, so that routines that read data files without a
// load call first read them in the right order.
TEST(ByteOrderFlag, StartsAsTheHost) { EXPECT_EQ(G_isbigendian, std::endian::native == std::endian::big ? 1 : 0); }

// --------------------------------------------------------------- accounting

TEST_F(FileLayer, ReadOpensCountEachDistinctSizeOnce) {
  // Twelve data files, two of the same length: eleven sizes are counted.
  uint32_t expected = 0;
  for (int i = 0; i < 12; ++i) {
    // Lengths run from 3 to 13 for the first eleven files, 88 bytes in all. The twelfth has 5
    // bytes like the third: its name differs, but only the length is compared, so it adds nothing.
    const size_t length = i == 11 ? 5 : 3 + static_cast<size_t>(i);
    if (i != 11) expected += static_cast<uint32_t>(length);
    const std::string path = dir_.Write(std::to_string(i) + ".bin", std::string(length, 'x'));
    // "rb" and "rb+" alternate to show that both count.
    TtsFile* file = TTS_fopen(path.c_str(), i % 2 == 0 ? "rb" : "rb+");
    ASSERT_NE(file, nullptr);
    TTS_fclose(file);
  }
  EXPECT_EQ(gDbFileIdx, 11);
  EXPECT_EQ(gDbSizeLocal, expected);
  // Opening for writing or appending counts nothing.
  for (const char* mode : {"wb", "wb+", "ab", "ab+"}) {
    TtsFile* file = TTS_fopen(dir_.File(std::string("w") + mode).c_str(), mode);
    ASSERT_NE(file, nullptr);
    TTS_fclose(file);
  }
  EXPECT_EQ(gDbFileIdx, 11);
  EXPECT_EQ(gDbSizeLocal, expected);
}

TEST_F(FileLayer, AccountingStopsAfter128DistinctSizes) {
  // The table is filled by hand with sizes from 1000 upwards, so the 3-byte file below is a new
  // size and is left out only because no slot is free.
  for (int i = 0; i < kDbFileSizeCapacity; ++i) gDbFileSize[i] = 1000 + static_cast<uint32_t>(i);
  gDbFileIdx = kDbFileSizeCapacity;
  const std::string path = dir_.Write("late.bin", "abc");
  TtsFile* file = TTS_fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(gDbFileIdx, kDbFileSizeCapacity);
  // The total was zeroed by the fixture and must stay so: a size that gets no slot is not added
  // either.
  EXPECT_EQ(gDbSizeLocal, 0u);
  EXPECT_EQ(is_duplicate_file(file), 1);  // a full table counts as duplicate
  TTS_fclose(file);
}

TEST_F(FileLayer, DuplicateTestAppendsNewSizesWithoutAddingToTheTotal) {
  // No file is opened; the test sets only the size in an otherwise zeroed handle.
  TtsFile handle{};
  struct Case {
    uint32_t size;
    int duplicate;
  };
  // Size 0 is a size like any other: it is new the first time, even if unused slots hold zeros,
  // and a duplicate the second time. The new sizes 10, 20 and 0 leave the count at 3.
  const Case cases[] = {{10, 0}, {20, 0}, {10, 1}, {0, 0}, {0, 1}, {20, 1}};
  for (const Case& c : cases) {
    handle.size = c.size;
    EXPECT_EQ(is_duplicate_file(&handle), c.duplicate) << c.size;
  }
  EXPECT_EQ(gDbFileIdx, 3);
  // Asking about a duplicate records the size but leaves the total alone, whereas an open for
  // reading raises both.
  EXPECT_EQ(gDbSizeLocal, 0u);
}

// ---------------------------------------------------------------- helpers

TEST_F(FileLayer, ReportFilesWriteThroughStdio) {
  const std::string path = dir_.File("report.txt");
  TtsFile* file = ASCII_fopen(path.c_str(), "wt");
  ASSERT_NE(file, nullptr);
  EXPECT_STREQ(file->mode, "wt");
  EXPECT_NE(file->stream, nullptr);
  // The result is the number of characters, as with fprintf: "units=42" and the newline make 9.
  EXPECT_EQ(ASCII_fprintf(file, "%s=%d\n", "units", 42), 9);
  // This close answers 1 for success, where TTS_fclose and TTS_Lclose answer 0.
  EXPECT_EQ(ASCII_fclose(file), 1);
  EXPECT_EQ(TempDir::Read(path), "units=42\n");
}

TEST_F(FileLayer, ReportFileOpenRefusesBadArguments) {
  const std::string path = dir_.File("report.txt");
  const std::string in_missing_folder = dir_.File("no/such/report.txt");
  const std::string missing = dir_.File("missing.txt");
  struct Case {
    const char* path;
    const char* mode;
  };
  const Case cases[] = {
      {nullptr, "wt"},
      {path.c_str(), nullptr},
      {path.c_str(), "wtxxxxxx"},  // 8 characters do not fit the mode field
      {in_missing_folder.c_str(), "wt"},
      {missing.c_str(), "rt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ASCII_fopen(c.path, c.mode), nullptr);
  }
  TtsFile* longest = ASCII_fopen(path.c_str(), "w+xxxxx");  // 7 characters fit
  // Whether the C library accepts the extra letters is its own affair, so a null result passes. If
  // the open works, all seven letters must have been kept.
  if (longest != nullptr) {
    EXPECT_STREQ(longest->mode, "w+xxxxx");
    ASCII_fclose(longest);
  }
}

TEST(FileLayerHelpers, CoreFileNameIsThePartAfterTheLastSeparator) {
  struct Case {
    const char* path;
    const char* name;
  };
  // Both separators count, and the last of either kind decides. A name without a separator gives
  // an empty string, not the name itself, so callers must pass a path with a folder part.
  const Case cases[] = {
      {"/data/voice/unit.idx", "unit.idx"},
      {"C:\\data\\tree.tree3", "tree.tree3"},
      {"a/b\\c", "c"},
      {"a\\b/c", "c"},
      {"plain.bin", ""},
      {"dir/", ""},
      {"", ""},
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(get_core_filename(c.path), c.name) << (c.path ? c.path : "(null)");
  }
}

TEST(FileLayerHelpers, DataAccessHooksDoNothing) {
  EXPECT_EQ(PrepareDBAccess(), 1);
  UnprepareDBAccess();
}

}  // namespace
}  // namespace file_layer_test
