/*
 * Checks the bytes that the header builders produce for WAVE and SND files. The WAVE tests follow
 * one path: an initializer fills a header struct for a format tag, chunks may be added to its
 * counts, and the builder turns the struct into an image whose fields are read back at fixed
 * offsets. Initialization has to come first, since adding chunks only accumulates onto what it
 * set. The SND test compares a complete image, then rebuilds it after changing the data size.
 */
#include "core/wave/wave_header.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "wave_test_util.h"

namespace wave_header_test {
namespace {

using qx::test::Be32;
using qx::test::Le16;
using qx::test::Le32;

// Copies four bytes without a bounds check, so the caller must know that at + 4 lies within the
// image.
std::string Text(std::span<const uint8_t> image, size_t at) {
  return {reinterpret_cast<const char*>(image.data() + at), 4};
}

// Negative, so it cannot collide with a stored value: an extra size of 0 is a real field and is
// still checked.
constexpr int32_t kAbsent = -1;

struct HeaderCase {
  uint16_t tag;
  uint32_t size;
  uint32_t fmt_size;
  // Can differ from the tag asked for: 153 is written as 1, and the unlisted 99 as 0.
  uint16_t written_tag;
  // For block formats this is rate * block_align / samples_per_block to the nearest integer: 16000
  // * 256 / 505 = 8110.9 gives 8111.
  uint32_t average_bytes;
  uint16_t block_align;
  uint16_t bits;
  int32_t extra_size;         // kAbsent: no field
  int32_t samples_per_block;  // kAbsent: no field
  int32_t fact_offset;        // kAbsent: no fact chunk
  uint32_t data_offset;
};

// The offsets follow from fmt_size: the fmt body starts at 20, so 18 bytes put the fact chunk at
// 38, its 12 bytes put data at 50, and the 8-byte data chunk header ends the image at 58.
constexpr HeaderCase kHeaders[] = {
    {1, 44, 16, 1, 32000, 2, 16, kAbsent, kAbsent, kAbsent, 36},
    {153, 44, 16, 1, 16000, 1, 8, kAbsent, kAbsent, kAbsent, 36},
    {6, 58, 18, 6, 16000, 1, 8, 0, kAbsent, 38, 50},
    {7, 58, 18, 7, 16000, 1, 8, 0, kAbsent, 38, 50},
    {17, 60, 20, 17, 8111, 256, 4, 2, 505, 40, 52},
    {49, 60, 20, 49, 3250, 65, 0, 2, 320, 40, 52},
    {2, 90, 50, 2, 8393, 128, 4, 32, 244, 70, 82},
    {99, 58, 18, 0, 0, 0, 16, 0, kAbsent, 38, 50},  // an unlisted tag
};

TEST(WaveHeader, EmptyFileImagePerTag) {
  for (const auto& c : kHeaders) {
    SCOPED_TRACE(c.tag);
    WaveHeader header;
    EXPECT_EQ(Initialize_WFHeader(header, c.tag), 1);
    const qx::WaveHeaderImage image = qx::BuildWaveHeaderImage(header);
    const auto b = image.view();
    // Fatal on a mismatch, because the reads below index the image by offsets that hold only for
    // this size.
    ASSERT_EQ(b.size(), c.size);
    EXPECT_EQ(Text(b, 0), "RIFF");
    EXPECT_EQ(Le32(b, 4), c.size - 8);  // everything after the size field
    EXPECT_EQ(Text(b, 8), "WAVE");
    EXPECT_EQ(Text(b, 12), "fmt ");
    EXPECT_EQ(Le32(b, 16), c.fmt_size);
    EXPECT_EQ(Le16(b, 20), c.written_tag);
    EXPECT_EQ(Le16(b, 22), 1u);
    EXPECT_EQ(Le32(b, 24), 16000u);
    EXPECT_EQ(Le32(b, 28), c.average_bytes);
    EXPECT_EQ(Le16(b, 32), c.block_align);
    EXPECT_EQ(Le16(b, 34), c.bits);
    if (c.extra_size != kAbsent) {
      EXPECT_EQ(Le16(b, 36), static_cast<uint32_t>(c.extra_size));
    }
    if (c.samples_per_block != kAbsent) {
      EXPECT_EQ(Le16(b, 38), static_cast<uint32_t>(c.samples_per_block));
    }
    if (c.fact_offset != kAbsent) {
      const auto at = static_cast<size_t>(c.fact_offset);
      EXPECT_EQ(Text(b, at), "fact");
      EXPECT_EQ(Le32(b, at + 4), 4u);
      EXPECT_EQ(Le32(b, at + 8), 0u);
    }
    EXPECT_EQ(Text(b, c.data_offset), "data");
    EXPECT_EQ(Le32(b, c.data_offset + 4), 0u);
  }
}

TEST(WaveHeader, MsAdpcmCarriesItsSevenCoefficientPairs) {
  WaveHeader header;
  Initialize_WFHeader(header, qx::kWaveTagMsAdpcm);
  const qx::WaveHeaderImage image = qx::BuildWaveHeaderImage(header);
  const auto b = image.view();
  EXPECT_EQ(Le16(b, 40), 7u);
  const int16_t pairs[14] = {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232};
  // Le16 returns an unsigned value, so the cast restores the sign: -256 is stored as 0xFF00 and
  // read as 65280.
  for (size_t i = 0; i < 14; ++i) EXPECT_EQ(static_cast<int16_t>(Le16(b, 42 + 2 * i)), pairs[i]);
}

// How much a chunk of n bytes of 16-bit PCM adds to the data size.
TEST(WaveHeader, CodedBytesPerTag) {
  struct Case {
    uint16_t tag;
    uint32_t bytes;
  };
  constexpr Case cases[] = {{17, 15000}, {2, 15000}, {49, 15000},  {1, 60000},
                            {6, 30000},  {7, 30000}, {153, 30000}, {99, 60000}};
  // The 60000 bytes are 30000 samples: four bits each give 15000 bytes, eight bits 30000, and an
  // unlisted tag counts as uncompressed.
  for (const auto& c : cases) EXPECT_EQ(qx::CodedBytes(c.tag, 60000), c.bytes) << c.tag;
}

TEST(WaveHeader, PcmFileOf32000Samples) {
  WaveHeader header;
  Initialize_WFHeader(header, qx::kWaveTagPcm16);
  qx::AddWaveChunk(header, 60000, 60000);
  qx::AddWaveChunk(header, 4000, 4000);
  const qx::WaveHeaderImage image = qx::BuildWaveHeaderImage(header);
  EXPECT_EQ(image.size, 44u);
  // The 64000 data bytes plus the 36 header bytes that follow the RIFF size field.
  EXPECT_EQ(Le32(image.view(), 4), 64036u);
  EXPECT_EQ(Le32(image.view(), 40), 64000u);
}

TEST(WaveHeader, AlawFileOf1000Samples) {
  WaveHeader header;
  Initialize_WFHeader(header, qx::kWaveTagAlaw);
  // Takes the PCM byte count first and the coded count second; 2000 PCM bytes are 1000 samples,
  // one byte each in A-law.
  qx::AddWaveChunk(header, 2000, qx::CodedBytes(qx::kWaveTagAlaw, 2000));
  const qx::WaveHeaderImage image = qx::BuildWaveHeaderImage(header);
  const auto b = image.view();
  EXPECT_EQ(b.size(), 58u);  // the data starts at 58
  EXPECT_EQ(Le32(b, 16), 18u);
  EXPECT_EQ(Le16(b, 36), 0u);
  EXPECT_EQ(Le32(b, 46), 1000u);  // fact sample count
  EXPECT_EQ(Le32(b, 54), 1000u);  // data size
  // 50 header bytes after the size field plus 1000 data bytes.
  EXPECT_EQ(Le32(b, 4), 1050u);
}

// 8-bit PCM counts its samples but writes no fact chunk.
TEST(WaveHeader, EightBitPcmIsWrittenAsTagOneWithoutFact) {
  WaveHeader header;
  Initialize_WFHeader(header, qx::kWaveTagPcm8);
  qx::AddWaveChunk(header, 2000, qx::CodedBytes(qx::kWaveTagPcm8, 2000));
  EXPECT_EQ(header.fact_sample_count, 1000u);
  const qx::WaveHeaderImage image = qx::BuildWaveHeaderImage(header);
  const auto b = image.view();
  ASSERT_EQ(b.size(), 44u);
  EXPECT_EQ(Le16(b, 20), 1u);
  EXPECT_EQ(Text(b, 36), "data");
  EXPECT_EQ(Le32(b, 40), 1000u);
  EXPECT_EQ(Le32(b, 4), 1036u);
}

TEST(WaveHeader, CountsSaturateInsteadOfWrapping) {
  WaveHeader header;
  Initialize_WFHeader(header, qx::kWaveTagPcm16);
  qx::AddWaveChunk(header, 0xFFFFFFF0u, 0xFFFFFFF0u);
  // In 32 bits the data size would wrap to 0xF0 here; the RIFF size, 36 larger, already passes the
  // limit with the first chunk.
  qx::AddWaveChunk(header, 0x100, 0x100);
  EXPECT_EQ(header.data_size, 0xFFFFFFFFu);
  EXPECT_EQ(header.riff_size, 0xFFFFFFFFu);
}

TEST(WaveHeader, UnknownLayoutGivesNoImage) {
  WaveHeader header;
  Initialize_WFHeader(header, qx::kWaveTagAlaw);
  // No known layout has this fmt size, and the builder reports that through an image of size 0.
  header.fmt_size = 200;
  EXPECT_EQ(qx::BuildWaveHeaderImage(header).size, 0u);
  header.fmt_size = 16;  // a fact chunk needs the extra size field
  EXPECT_EQ(qx::BuildWaveHeaderImage(header).size, 0u);
}

TEST(SndHeader, ImageIsBigEndian) {
  SndHeader header;
  // Fills the struct with a nonzero pattern, so a field that initialization left unset would show
  // up in the expected bytes.
  std::memset(&header, 0x5A, sizeof(header));
  EXPECT_EQ(Initialize_SNDHeader(header, 16000), 1);
  auto image = qx::BuildSndHeaderImage(header);
  const std::vector<uint8_t> expected = {'.', 's', 'n', 'd', 0,    0,    0, 28, 0, 0, 0, 0, 0, 0,
                                         0,   1,   0,   0,   0x3E, 0x80, 0, 0,  0, 1, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.end()), expected);
  header.data_size = 1000;
  image = qx::BuildSndHeaderImage(header);
  EXPECT_EQ(Be32(image, 8), 1000u);
  EXPECT_EQ(Be32(image, 4), 28u);
}

}  // namespace
}  // namespace wave_header_test
