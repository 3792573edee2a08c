// The WAVE reader of the sound players: well-formed 16-bit PCM files give
// their samples, anything else is refused without reading past the bytes.
#include "editor/platform/wave_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qx::editor::wave_file_test {
namespace {

// Builds small WAVE files in memory, byte by byte, and checks what ReadPcmWave makes of them. The
// helpers nest: little-endian numbers go into a format chunk, chunks go into a RIFF file, and each
// case pairs such a file with the expected result.
std::string Le32(uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
          static_cast<char>(v >> 24)};
}
std::string Le16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// Byte rate and frame size follow from the other values: mono, 16 bits at 16000 gives 32000 bytes
// a second and 2 a frame.
std::string Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  return "fmt " + Le32(16) + Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * channels * bits / 8) +
         Le16(static_cast<uint16_t>(channels * bits / 8)) + Le16(bits);
}

// The size counts "WAVE" and the chunks, but not the 8 bytes before them.
std::string Riff(const std::string& chunks) { return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks; }

struct WaveCase {
  const char* name;
  std::string file;
  bool ok;
  size_t offset;
  size_t bytes;
};

class WaveTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(WaveTest, Reads) {
  const WaveCase& c = GetParam();
  const std::vector<uint8_t> bytes(c.file.begin(), c.file.end());
  PcmWave pcm;
  EXPECT_EQ(ReadPcmWave(bytes, &pcm), c.ok);
  // Offset and size mean something only on success. The rate is fixed, so an accepted case must
  // use 16000.
  if (c.ok) {
    EXPECT_EQ(pcm.rate, 16000u);
    EXPECT_EQ(pcm.offset, c.offset);
    EXPECT_EQ(pcm.bytes, c.bytes);
  }
}

const std::string kFormat = Format(1, 1, 16000, 16);

// Samples start at 44: 12 bytes of RIFF header, 24 of format chunk, 8 of data header. The odd LIST
// chunk adds 8 + 3 and a padding byte, giving 56. Data claiming 1000 bytes is cut to the 6
// present, and 3 bytes drop to one whole frame of 2. The size 0xFFFFFFF0 would wrap a 32-bit
// position back into the file.
INSTANTIATE_TEST_SUITE_P(
    Files, WaveTest,
    ::testing::Values(
        WaveCase{"Plain", Riff(kFormat + "data" + Le32(4) + "abcd"), true, 44, 4},
        WaveCase{"OddChunkBeforeData", Riff(kFormat + "LIST" + Le32(3) + "xyz" + std::string(1, '\0') + "data" + Le32(2) + "ab"),
                 true, 56, 2},
        WaveCase{"DataLongerThanFile", Riff(kFormat + "data" + Le32(1000) + "abcdef"), true, 44, 6},
        WaveCase{"HalfFrameDropped", Riff(kFormat + "data" + Le32(3) + "abc"), true, 44, 2},
        WaveCase{"NotRiff", "RIFX" + Le32(4) + "WAVE", false, 0, 0},
        WaveCase{"Empty", "", false, 0, 0},
        WaveCase{"ALaw", Riff(Format(6, 1, 16000, 8) + "data" + Le32(2) + "ab"), false, 0, 0},
        WaveCase{"DataBeforeFormat", Riff("data" + Le32(2) + "ab" + kFormat), false, 0, 0},
        WaveCase{"ChunkPastTheEnd", Riff(kFormat + "LIST" + Le32(0xFFFFFFF0u) + "xy"), false, 0, 0},
        WaveCase{"CutInChunkHeader", Riff(kFormat + "dat"), false, 0, 0},
        WaveCase{"NoChannels", Riff(Format(1, 0, 16000, 16) + "data" + Le32(2) + "ab"), false, 0, 0}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace qx::editor::wave_file_test
