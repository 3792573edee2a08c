/*
 * Keeps the running totals of a WAVE output and turns WAVE and AU header records into bytes. A
 * WAVE header is set up once for its format tag; each chunk then adds to its data and sample
 * counts, the RIFF size is derived again from those totals, and the whole header is laid out anew
 * and written over the start of the file. This works because the header's length depends on the
 * format fields and not on the counts. Both layouts go through one writer that places bytes by
 * shifts, so the host's byte order has no effect.
 */
#include "core/wave/wave_header.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "core/runtime/file_layer.h"

namespace {

constexpr std::array<int16_t, 2 * qx::kMsAdpcmCoefficientCount> kMsAdpcmCoefficients = {
    256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232};

constexpr uint32_t kSndMagicAndHeaderSize = 28;
constexpr uint32_t kSndEncodingMulaw8 = 1;

// Tests against the room left above b before adding, so the sum cannot wrap: 0xFFFFFFF0 plus 0x20
// gives 0xFFFFFFFF, not 0x10.
uint32_t SaturatingAdd(uint32_t a, uint32_t b) {
  return a > std::numeric_limits<uint32_t>::max() - b ? std::numeric_limits<uint32_t>::max()
                                                      : a + b;
}

// RIFF size: everything after the RIFF size field.
uint32_t RiffSize(const WaveHeader& header) {
  // The 20 counts "WAVE" (4), the fmt chunk's id and size (8) and the data chunk's id and size
  // (8). Empty 16-bit PCM gives 16 + 20 = 36, which is the 44-byte header less its first 8 bytes.
  const uint32_t fact = header.format_tag != 1 ? qx::kWaveFactChunkBytes : 0;
  return SaturatingAdd(header.data_size, header.fmt_size + 20 + fact);
}

// Writes values at explicit offsets of an image, in one byte order.
class ImageWriter {
 public:
  ImageWriter(std::span<uint8_t> image, bool big_endian) : image_(image), big_(big_endian) {}

  // The array type admits four-letter ids only; the terminating zero is not copied.
  void Text(uint32_t offset, const char (&text)[5]) { std::memcpy(&image_[offset], text, 4); }
  void U16(uint32_t offset, uint16_t value) { Put(offset, value, 2); }
  void U32(uint32_t offset, uint32_t value) { Put(offset, value, 4); }

 private:
  void Put(uint32_t offset, uint32_t value, uint32_t size) {
    for (uint32_t i = 0; i < size; ++i) {
      // Little-endian shifts by 0, 8, 16, 24 and big-endian by the reverse, so the 16-bit value
      // 0x1234 becomes 34 12 or 12 34.
      const uint32_t shift = 8 * (big_ ? size - 1 - i : i);
      image_[offset + i] = static_cast<uint8_t>(value >> shift);
    }
  }

  std::span<uint8_t> image_;
  bool big_;
};

}  // namespace

int32_t Initialize_WFHeader(WaveHeader& header, uint16_t format_tag) {
  const qx::WaveFormat format = qx::WaveFormatOf(format_tag);
  header = WaveHeader{};
  header.fmt_size = format.fmt_size;
  header.format_tag = format.written_tag;
  header.channels = 1;
  header.sample_rate = qx::kOutputSampleRate;
  header.average_bytes_per_second = qx::WaveAverageBytesPerSecond(format);
  header.block_align = format.block_align;
  header.bits_per_sample = format.bits_per_sample;
  header.extra_size = format.extra_size;
  header.samples_per_block = format.samples_per_block;
  if (format.written_tag == qx::kWaveTagMsAdpcm) {
    header.coefficient_count = qx::kMsAdpcmCoefficientCount;
    header.coefficients = kMsAdpcmCoefficients;
  }
  // Must follow the format fields, since the size depends on the fmt size and the written tag.
  header.riff_size = RiffSize(header);
  return 1;
}

int32_t Write_WFHeader(WaveHeader& header, uint32_t pcm_bytes, uint32_t data_bytes, TtsFile* file) {
  // The counts grow before the write and stay grown if it fails, so repeating the call with the
  // same chunk would count it twice.
  qx::AddWaveChunk(header, pcm_bytes, data_bytes);
  const qx::WaveHeaderImage image = qx::BuildWaveHeaderImage(header);
  return image.size != 0 && qx::WriteHeaderImage(file, image.view()) ? 1 : 0;
}

int32_t Initialize_SNDHeader(SndHeader& header, uint32_t sample_rate) {
  std::memcpy(header.magic, ".snd", 4);
  header.header_size = kSndMagicAndHeaderSize;
  header.data_size = 0;
  header.encoding = kSndEncodingMulaw8;
  header.sample_rate = sample_rate;
  header.channels = 1;
  std::memset(header.annotation, 0, sizeof(header.annotation));
  return 1;
}

namespace qx {

void AddWaveChunk(WaveHeader& header, uint32_t pcm_bytes, uint32_t data_bytes) {
  header.data_size = SaturatingAdd(header.data_size, data_bytes);
  // The sample count comes from the PCM size, not the coded size: 1000 PCM bytes coded as 500
  // mu-law bytes add 500 samples.
  header.fact_sample_count = SaturatingAdd(header.fact_sample_count, pcm_bytes / 2);
  header.riff_size = RiffSize(header);
}

WaveHeaderImage BuildWaveHeaderImage(const WaveHeader& header) {
  WaveHeaderImage image;
  // Only the fmt sizes the builder makes have a known layout.
  const uint32_t fmt_size = header.fmt_size;
  if (fmt_size != 16 && fmt_size != 18 && fmt_size != 20 && fmt_size != 50) return image;
  const bool has_fact = header.format_tag != 1;
  // With 16 fmt bytes the next chunk starts at 20 + 16 = 36, the very offset of the extra size.
  if (fmt_size == 16 && has_fact) return image;  // no room for the extra size

  ImageWriter w(image.bytes, false);
  w.Text(0, "RIFF");
  w.U32(kWaveRiffSizeOffset, header.riff_size);
  w.Text(8, "WAVE");
  w.Text(12, "fmt ");
  w.U32(kWaveFmtSizeOffset, fmt_size);
  w.U16(20, header.format_tag);
  w.U16(22, header.channels);
  w.U32(24, header.sample_rate);
  w.U32(28, header.average_bytes_per_second);
  w.U16(32, header.block_align);
  w.U16(34, header.bits_per_sample);
  if (has_fact) w.U16(kWaveExtraSizeOffset, header.extra_size);
  if (fmt_size >= 20) w.U16(kWaveSamplesPerBlockOffset, header.samples_per_block);
  if (fmt_size == 50) {
    w.U16(kWaveCoefficientCountOffset, header.coefficient_count);
    for (size_t i = 0; i < header.coefficients.size(); ++i) {
      w.U16(kWaveCoefficientsOffset + 2 * static_cast<uint32_t>(i),
            static_cast<uint16_t>(header.coefficients[i]));
    }
  }
  // From here offsets depend on the format: MS ADPCM has "fact" at 70, "data" at 82 and ends at
  // 90.
  uint32_t offset = kWaveFmtOffset + fmt_size;
  if (has_fact) {
    w.Text(offset, "fact");
    w.U32(offset + 4, 4);
    w.U32(offset + 8, header.fact_sample_count);
    offset += kWaveFactChunkBytes;
  }
  w.Text(offset, "data");
  w.U32(offset + 4, header.data_size);
  image.size = offset + kWaveDataChunkHeaderBytes;
  return image;
}

std::array<uint8_t, sizeof(SndHeader)> BuildSndHeaderImage(const SndHeader& header) {
  std::array<uint8_t, sizeof(SndHeader)> image{};
  ImageWriter w(image, true);
  // The magic and annotation are byte strings, so they are copied unswapped.
  std::memcpy(&image[0], header.magic, 4);
  w.U32(4, header.header_size);
  w.U32(8, header.data_size);
  w.U32(12, header.encoding);
  w.U32(16, header.sample_rate);
  w.U32(20, header.channels);
  std::memcpy(&image[24], header.annotation, 4);
  return image;
}

bool WriteHeaderImage(TtsFile* file, std::span<const uint8_t> image) {
  if (file == nullptr) return false;
  const auto size = static_cast<uint32_t>(image.size());
  // With an element size of 1 the result is compared in bytes, so a short write counts as failure.
  return TTS_fseek_fwrite(file, 0, SEEK_SET, image.data(), 1, size) == static_cast<int32_t>(size);
}

}  // namespace qx
