// Header images of the audio files: the RIFF/WAVE header a call keeps for its
// WAVE output and the AU (".snd") header. The records hold the field values;
// the image builders lay them out byte by byte (WAVE little-endian, AU
// big-endian) whatever the host's byte order.
//
// WAVE layout: "RIFF", RIFF size, "WAVE", "fmt ", fmt size, then the fmt
// fields (tag, channels, rate, average bytes per second, block align, bits;
// for every written tag but 1 the extra size, and the block fields of the
// block codings), a "fact" chunk with the sample count for every written tag
// but 1, and the "data" chunk header with the data size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

struct TtsFile;

namespace qx {

// Format tags of the WAVE outputs. kWaveTagPcm8 is the engine's own tag for
// 8-bit unsigned PCM, written to the file as tag 1.
inline constexpr uint16_t kWaveTagPcm16 = 1;
inline constexpr uint16_t kWaveTagMsAdpcm = 2;
inline constexpr uint16_t kWaveTagAlaw = 6;
inline constexpr uint16_t kWaveTagMulaw = 7;
inline constexpr uint16_t kWaveTagImaAdpcm = 17;
inline constexpr uint16_t kWaveTagGsm610 = 49;
inline constexpr uint16_t kWaveTagPcm8 = 153;

inline constexpr uint32_t kOutputSampleRate = 16000;
inline constexpr uint32_t kMsAdpcmCoefficientCount = 7;

// Fixed offsets of the WAVE header.
inline constexpr uint32_t kWaveRiffSizeOffset = 4;
inline constexpr uint32_t kWaveFmtSizeOffset = 16;
inline constexpr uint32_t kWaveFmtOffset = 20;  // the fmt fields start here
inline constexpr uint32_t kWaveExtraSizeOffset = 36;
inline constexpr uint32_t kWaveSamplesPerBlockOffset = 38;
inline constexpr uint32_t kWaveCoefficientCountOffset = 40;
inline constexpr uint32_t kWaveCoefficientsOffset = 42;
inline constexpr uint32_t kWaveFactChunkBytes = 12;
inline constexpr uint32_t kWaveDataChunkHeaderBytes = 8;
inline constexpr uint32_t kWaveHeaderMaxBytes = 90;  // MS ADPCM

// The fixed description of one format tag.
struct WaveFormat {
  uint16_t written_tag;
  uint32_t fmt_size;
  uint16_t block_align;
  uint16_t bits_per_sample;
  uint16_t extra_size;
  uint16_t samples_per_block;  // 1 for tags without a block structure
};

constexpr WaveFormat WaveFormatOf(uint16_t format_tag) {
  switch (format_tag) {
    case kWaveTagPcm16:
      return {1, 16, 2, 16, 0, 1};
    case kWaveTagPcm8:
      return {1, 16, 1, 8, 0, 1};
    case kWaveTagAlaw:
      return {6, 18, 1, 8, 0, 1};
    case kWaveTagMulaw:
      return {7, 18, 1, 8, 0, 1};
    case kWaveTagImaAdpcm:
      return {17, 20, 256, 4, 2, 505};
    case kWaveTagMsAdpcm:
      return {2, 50, 128, 4, 32, 244};
    case kWaveTagGsm610:
      return {49, 20, 65, 0, 2, 320};
    default:
      return {0, 18, 0, 16, 0, 1};
  }
}

constexpr bool HasFactChunk(const WaveFormat& format) { return format.written_tag != 1; }
constexpr uint32_t WaveFactOffset(const WaveFormat& format) {
  return kWaveFmtOffset + format.fmt_size;
}
constexpr uint32_t WaveDataChunkOffset(const WaveFormat& format) {
  return WaveFactOffset(format) + (HasFactChunk(format) ? kWaveFactChunkBytes : 0);
}
constexpr uint32_t WaveHeaderSize(const WaveFormat& format) {
  return WaveDataChunkOffset(format) + kWaveDataChunkHeaderBytes;
}
constexpr uint32_t WaveAverageBytesPerSecond(const WaveFormat& format) {
  return (format.block_align * kOutputSampleRate + format.samples_per_block / 2u) /
         format.samples_per_block;
}

static_assert(WaveHeaderSize(WaveFormatOf(kWaveTagPcm16)) == 44);
static_assert(WaveHeaderSize(WaveFormatOf(kWaveTagPcm8)) == 44);
static_assert(WaveHeaderSize(WaveFormatOf(kWaveTagAlaw)) == 58);
static_assert(WaveHeaderSize(WaveFormatOf(kWaveTagMulaw)) == 58);
static_assert(WaveHeaderSize(WaveFormatOf(kWaveTagImaAdpcm)) == 60);
static_assert(WaveHeaderSize(WaveFormatOf(kWaveTagMsAdpcm)) == kWaveHeaderMaxBytes);
static_assert(WaveFactOffset(WaveFormatOf(kWaveTagAlaw)) == 38);
static_assert(WaveFactOffset(WaveFormatOf(kWaveTagImaAdpcm)) == 40);
static_assert(WaveFactOffset(WaveFormatOf(kWaveTagGsm610)) == 40);
static_assert(WaveFactOffset(WaveFormatOf(kWaveTagMsAdpcm)) == 70);
static_assert(WaveFactOffset(WaveFormatOf(0)) == 38);
static_assert(kWaveCoefficientsOffset + 4 * kMsAdpcmCoefficientCount == 70);

// Bytes of coded data that a chunk of pcm_bytes of 16-bit PCM adds: n / 4 for
// the 4-bit codings, n / 2 for the 8-bit ones, n for 16-bit PCM and unlisted
// tags (which write 16-bit samples).
constexpr uint32_t CodedBytes(uint16_t format_tag, uint32_t pcm_bytes) {
  switch (format_tag) {
    case kWaveTagImaAdpcm:
    case kWaveTagMsAdpcm:
    case kWaveTagGsm610:
      return pcm_bytes / 4;
    case kWaveTagAlaw:
    case kWaveTagMulaw:
    case kWaveTagPcm8:
      return pcm_bytes / 2;
    default:
      return pcm_bytes;
  }
}

}  // namespace qx

// The WAVE header image of a call: the values of the fields, host order.
struct WaveHeader {
  uint32_t riff_size = 0;
  uint32_t fmt_size = 0;
  uint16_t format_tag = 0;  // as written: 1 for 8-bit PCM, 0 for an unlisted tag
  uint16_t channels = 0;
  uint32_t sample_rate = 0;
  uint32_t average_bytes_per_second = 0;
  uint16_t block_align = 0;
  uint16_t bits_per_sample = 0;
  uint16_t extra_size = 0;
  uint16_t samples_per_block = 0;
  uint16_t coefficient_count = 0;
  std::array<int16_t, 2 * qx::kMsAdpcmCoefficientCount> coefficients{};
  uint32_t fact_sample_count = 0;
  uint32_t data_size = 0;
};

// The AU header record: 28 bytes, the field values in host order.
struct SndHeader {
  char magic[4];
  uint32_t header_size;
  uint32_t data_size;
  uint32_t encoding;
  uint32_t sample_rate;
  uint32_t channels;
  char annotation[4];
};
static_assert(sizeof(SndHeader) == 28);

// Builds the image for a format tag with data size and sample count 0;
// returns 1.
int32_t Initialize_WFHeader(WaveHeader& header, uint16_t format_tag);

// Adds a chunk to the counts (pcm_bytes of 16-bit PCM, n / 2 samples, and the
// data_bytes written to the file for it) and rewrites the whole header at the
// start of the file. Returns 1, or 0 when the header could not be written.
int32_t Write_WFHeader(WaveHeader& header, uint32_t pcm_bytes, uint32_t data_bytes, TtsFile* file);

// Fills an AU header: ".snd", 28, data size 0, encoding 1 (8-bit mu-law), the
// rate, 1 channel, a zero annotation; returns 1.
int32_t Initialize_SNDHeader(SndHeader& header, uint32_t sample_rate);

namespace qx {

// The bytes of a header image.
struct WaveHeaderImage {
  std::array<uint8_t, kWaveHeaderMaxBytes> bytes{};
  uint32_t size = 0;
  std::span<const uint8_t> view() const { return std::span(bytes).first(size); }
};

// Adds a chunk to the counts and recomputes the RIFF size (no file access).
void AddWaveChunk(WaveHeader& header, uint32_t pcm_bytes, uint32_t data_bytes);

// Lays the header out little-endian. A header whose fmt size is not one the
// builder makes yields an empty image.
WaveHeaderImage BuildWaveHeaderImage(const WaveHeader& header);

// Lays the AU header out big-endian.
std::array<uint8_t, sizeof(SndHeader)> BuildSndHeaderImage(const SndHeader& header);

// Writes an image at the start of a file; true when it was written whole.
bool WriteHeaderImage(TtsFile* file, std::span<const uint8_t> image);

}  // namespace qx
