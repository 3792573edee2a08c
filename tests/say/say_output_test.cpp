// The command-line clients' outputs: files written whole or not at all,
// within the size a WAVE file can hold.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "say/say_output.h"
#include "support/temp_dir.h"

namespace say_output_test {

namespace fs = std::filesystem;

// Checks the headers and the file handling of the clients' audio output, mostly in a temporary
// folder of each test's own. An output is opened with a format and a size limit, takes samples
// through SayOutput_Write, and ends in SayOutput_Finish, or in SayOutput_Abandon after a failed
// write. Until it is finished, the data of a regular file sits in a temporary file beside the
// target. The tests therefore look at the target with Read and count the folder's files with
// Entries, to see both what appeared and what was left behind.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  // A file that can't be opened reads as "", the same as an empty one, so existence has to be
  // checked separately.
  if (in) bytes << in.rdbuf();
  return bytes.str();
}

// Counts the temporary file along with the target, so a leftover shows up as one entry too many.
size_t Entries(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(SayOutputTest, WaveHeadersOfEachFormat) {
  struct Case {
    const char* format;
    size_t length;
    uint16_t tag;
    // The RIFF size leaves out the first 8 bytes of the header, so this is the header length less
    // 8: 44 - 8 = 36 and 58 - 8 = 50.
    uint32_t riff_extra;  // RIFF size beyond the data
  };
  const Case cases[] = {{"wav", 44, 1, 36}, {"wav8", 44, 1, 36}, {"wav-alaw", 58, 6, 50}, {"wav-ulaw", 58, 7, 50}};
  for (const Case& c : cases) {
    uint8_t header[64];
    ASSERT_EQ(SayOutput_Header(SayFormat_Find(c.format), 1000, 500, header), c.length) << c.format;
    // Puts the bytes together lowest first, as WAVE files store them, whatever the byte order of
    // the machine.
    const auto u32 = [&](size_t at) {
      return uint32_t(header[at]) | uint32_t(header[at + 1]) << 8 | uint32_t(header[at + 2]) << 16 |
             uint32_t(header[at + 3]) << 24;
    };
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header), 4), "RIFF");
    EXPECT_EQ(u32(4), 1000 + c.riff_extra) << c.format;
    EXPECT_EQ(header[20] | header[21] << 8, c.tag) << c.format;
    // The data size is the last field before the samples, at offset 40 in the short header and 54
    // in the long one.
    EXPECT_EQ(u32(c.length - 4), 1000u) << c.format;
  }
  uint8_t au[64];
  ASSERT_EQ(SayOutput_Header(SayFormat_Find("au"), 1000, 1000, au), 28u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(au), 4), ".snd");
  // Unlike the WAVE fields, the numbers of an AU header are stored highest byte first.
  EXPECT_EQ(au[8] << 24 | au[9] << 16 | au[10] << 8 | au[11], 1000);
  EXPECT_EQ(SayOutput_Header(SayFormat_Find("raw"), 1000, 500, au), 0u);
}

TEST(SayOutputTest, AFileAppearsOnlyWhenWhole) {
  qx::test::TempDir dir;
  const fs::path target = fs::path(dir.path()) / "out.wav";
  SayOutput output;
  ASSERT_EQ(SayOutput_Open(&output, target.c_str(), SayFormat_Find("wav"), SAY_CONTAINER_LIMIT), 1) << output.error;
  const std::vector<int16_t> samples(100, 256);
  ASSERT_EQ(SayOutput_Write(&output, samples.data(), samples.size() * 2, samples.size()), 1);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(Entries(dir.path()), 1u);  // the temporary file beside it
  ASSERT_EQ(SayOutput_Finish(&output), 1) << output.error;
  const std::string written = Read(target);
  ASSERT_EQ(written.size(), 44u + 200u);
  // One byte is enough to look at, since 100 samples of 2 bytes make 200, which fits the lowest
  // byte of the size.
  EXPECT_EQ(static_cast<uint8_t>(written[40]), 200);  // the data size, written at the end
  // Still one entry: the finished file has taken the place of the temporary one.
  EXPECT_EQ(Entries(dir.path()), 1u);
}

TEST(SayOutputTest, EightBitSamplesAreMadeFromSixteen) {
  qx::test::TempDir dir;
  const fs::path target = fs::path(dir.path()) / "out.raw";
  // The engine's 8-bit format of raw files is unsigned: sample / 256 + 128.
  const SayFormat eight = {"eight", 0, SAY_RAW, 0, 8};
  SayOutput output;
  ASSERT_EQ(SayOutput_Open(&output, target.c_str(), &eight, SAY_CONTAINER_LIMIT), 1);
  // The division rounds toward zero: -255 / 256 is 0 and gives 0x80, where a shift would give
  // 0x7F. The ends of the range map to 0xFF and 0x00, and 511 gives 1 + 128 = 0x81.
  const int16_t samples[] = {0, 32767, -32768, -255, 511};
  ASSERT_EQ(SayOutput_Write(&output, samples, sizeof samples, 5), 1);
  ASSERT_EQ(SayOutput_Finish(&output), 1);
  // The length is passed because the expected bytes contain a NUL, which would otherwise end the
  // string early.
  EXPECT_EQ(Read(target), std::string("\x80\xFF\x00\x80\x81", 5));
}

TEST(SayOutputTest, SpeechPastTheLimitWritesNothing) {
  qx::test::TempDir dir;
  const fs::path target = fs::path(dir.path()) / "long.wav";
  { std::ofstream(target) << "old"; }
  SayOutput output;
  // The limit counts the header: after the first write the file is at 44 + 200 = 244 of 344 bytes,
  // and the second would bring it to 444.
  ASSERT_EQ(SayOutput_Open(&output, target.c_str(), SayFormat_Find("wav"), 44 + 300), 1);
  const std::vector<int16_t> samples(100, 1);
  EXPECT_EQ(SayOutput_Write(&output, samples.data(), 200, 100), 1);
  EXPECT_EQ(SayOutput_Write(&output, samples.data(), 200, 100), 0);
  EXPECT_NE(std::string(output.error).find("long.wav: the speech is longer than a WAVE file can hold"),
            std::string::npos)
      << output.error;
  // Takes the temporary file away, so the old file is the only entry left and has its old content.
  SayOutput_Abandon(&output);
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(Entries(dir.path()), 1u);
}

TEST(SayOutputTest, RawFilesHaveNoLimit) {
  qx::test::TempDir dir;
  SayOutput output;
  // The limit of 10 is far below the 200 bytes written, yet it does not apply to a format without
  // a size field.
  ASSERT_EQ(SayOutput_Open(&output, (fs::path(dir.path()) / "x.raw").c_str(), SayFormat_Find("raw"), 10), 1);
  const std::vector<int16_t> samples(100, 1);
  EXPECT_EQ(SayOutput_Write(&output, samples.data(), 200, 100), 1);
  EXPECT_EQ(SayOutput_Finish(&output), 1);
}

TEST(SayOutputTest, ErrorsNameTheFileAndTheReason) {
  qx::test::TempDir dir;
  SayOutput output;
  const fs::path missing = fs::path(dir.path()) / "no" / "x.wav";
  EXPECT_EQ(SayOutput_Open(&output, missing.c_str(), SayFormat_Find("wav"), SAY_CONTAINER_LIMIT), 0);
  EXPECT_NE(std::string(output.error).find(missing.string() + ": cannot write a file in"), std::string::npos);
  EXPECT_NE(std::string(output.error).find("No such file or directory"), std::string::npos) << output.error;

  // The folder itself is given as the target; the attempt fails at opening and leaves no temporary
  // file inside.
  EXPECT_EQ(SayOutput_Open(&output, dir.path().c_str(), SayFormat_Find("wav"), SAY_CONTAINER_LIMIT), 0);
  EXPECT_NE(std::string(output.error).find("Is a directory"), std::string::npos) << output.error;
  EXPECT_EQ(Entries(dir.path()), 0u);

  // A device is named as itself, never as standard output.
  EXPECT_EQ(SayOutput_Open(&output, "/dev/full", SayFormat_Find("wav"), SAY_CONTAINER_LIMIT), 0);
  // Writes to this device fail with a full disk, and the error arrives from SayOutput_Open
  // already, so opening a WAVE output on a device writes to it at once.
  EXPECT_STREQ(output.error, "/dev/full: cannot write: No space left on device");
}

TEST(SayOutputTest, AReplacedFileKeepsItsMode) {
  qx::test::TempDir dir;
  const fs::path target = fs::path(dir.path()) / "mode.wav";
  { std::ofstream(target) << "old"; }
  // A new file would get its mode from the process's defaults, so the mode of the file being
  // replaced has to be carried over.
  chmod(target.c_str(), 0640);
  SayOutput output;
  // The format comes from the argument and not from the file name, so ".wav" is written as raw
  // here.
  ASSERT_EQ(SayOutput_Open(&output, target.c_str(), SayFormat_Find("raw"), SAY_CONTAINER_LIMIT), 1);
  const int16_t sample = 1;
  ASSERT_EQ(SayOutput_Write(&output, &sample, 2, 1), 1);
  ASSERT_EQ(SayOutput_Finish(&output), 1);
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}


TEST(SayOutputTest, ADeviceIsWrittenAsItStands) {
  // No temporary file beside /dev/null, nothing renamed over it.
  SayOutput output;
  ASSERT_EQ(SayOutput_Open(&output, "/dev/null", SayFormat_Find("wav"), SAY_CONTAINER_LIMIT), 1) << output.error;
  const int16_t sample = 1;
  ASSERT_EQ(SayOutput_Write(&output, &sample, 2, 1), 1);
  ASSERT_EQ(SayOutput_Finish(&output), 1) << output.error;
  struct stat info {};
  ASSERT_EQ(stat("/dev/null", &info), 0);
  // Had a finished file been renamed over the path, it would now be a regular file and no longer a
  // character device.
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST(SayOutputTest, ALinkKeepsLeadingToTheFileWritten) {
  qx::test::TempDir dir;
  const fs::path file = fs::path(dir.path()) / "file.raw";
  const fs::path link = fs::path(dir.path()) / "link.raw";
  { std::ofstream(file) << "old"; }
  fs::create_symlink(file, link);
  SayOutput output;
  ASSERT_EQ(SayOutput_Open(&output, link.c_str(), SayFormat_Find("raw"), SAY_CONTAINER_LIMIT), 1);
  // Stored lowest byte first, the sample is 0x42 and then 0x41, which reads as "BA".
  const int16_t sample = 0x4142;
  ASSERT_EQ(SayOutput_Write(&output, &sample, 2, 1), 1);
  ASSERT_EQ(SayOutput_Finish(&output), 1);
  // A rename onto the link's own path would replace the link and leave file.raw with "old", so the
  // output has to go to the file it leads to.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(file), "BA");
}

}  // namespace say_output_test
