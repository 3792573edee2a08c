/*
 * Converts between WAVE file images and 16-bit mono samples. Reading loads the whole file into
 * memory, then walks its chunks: the format chunk sets the channel count that the data chunk is
 * decoded with, so it has to come first. Writing builds the complete image in memory before a file
 * is created. Numbers are put together byte by byte in little-endian order, so the host's byte
 * order does not matter.
 */
#include "lib/wave_file.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

namespace qx::tools {
namespace {

// The caller makes sure that four bytes are there. Each byte is widened before its shift, since a
// high byte shifted by 24 as an int would reach the sign bit.
uint32_t Le32(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
         static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Le16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
void Put32(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>* out, uint16_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

// The sample rate is stored before the format is checked, so a false return can leave it changed;
// the samples are touched only on success.
bool ParseWave(std::span<const uint8_t> bytes, WaveAudio* audio, std::string* error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    *error = "not a RIFF WAVE file";
    return false;
  }
  uint16_t channels = 0;
  uint16_t bits = 0;
  bool have_format = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint32_t size = Le32(bytes, at + 4);
    const size_t body = at + 8;
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
      if (size < 16 || body + 16 > bytes.size()) {
        *error = "short format chunk";
        return false;
      }
      uint16_t format = Le16(bytes, body);
      channels = Le16(bytes, body + 2);
      audio->sample_rate = static_cast<int32_t>(Le32(bytes, body + 4));
      bits = Le16(bytes, body + 14);
      // The extensible format keeps its real code in the first two bytes of the sub-format, 24
      // bytes into the chunk. A chunk too short for it keeps the extensible code and is refused
      // below.
      if (format == kFormatExtensible && size >= 26 && body + 26 <= bytes.size()) format = Le16(bytes, body + 24);
      if (format != kFormatPcm || bits != 16 || channels < 1 || channels > 2 || audio->sample_rate <= 0) {
        *error = "not 16-bit PCM with one or two channels";
        return false;
      }
      have_format = true;
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      // Without a format the channel count is still 0, and the frame division below would divide
      // by it.
      if (!have_format) {
        *error = "data before the format chunk";
        return false;
      }
      const size_t available = bytes.size() - body;
      const size_t length = size > available ? available : size;
      const size_t frame = 2u * channels;
      // An incomplete last frame is dropped: 7 bytes of stereo give one frame of 4.
      const size_t frames = length / frame;
      audio->samples.resize(frames);
      for (size_t i = 0; i < frames; ++i) {
        int32_t sum = 0;
        for (size_t c = 0; c < channels; ++c) sum += static_cast<int16_t>(Le16(bytes, body + i * frame + 2 * c));
        // Channels promotes to int, so the division is signed and rounds toward zero: -3 and 0
        // give -1.
        audio->samples[i] = static_cast<int16_t>(sum / channels);
      }
      return true;
    }
    // Chunks start at even offsets: a body of 5 bytes is followed by one pad byte.
    at = body + size + (size & 1u);
  }
  *error = have_format ? "no data chunk" : "no format chunk";
  return false;
}

bool ReadWaveFile(const std::string& path, WaveAudio* audio, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot be opened";
    return false;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!ParseWave(bytes, audio, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}

std::vector<uint8_t> EncodeWave(const WaveAudio& audio) {
  const auto data = static_cast<uint32_t>(audio.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + data);
  for (const char c : std::string_view("RIFF")) out.push_back(static_cast<uint8_t>(c));
  // The RIFF size leaves out its own 8 header bytes: three samples give 36 + 6 = 42.
  Put32(&out, 36 + data);
  for (const char c : std::string_view("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
  Put32(&out, 16);
  Put16(&out, kFormatPcm);
  Put16(&out, 1);
  Put32(&out, static_cast<uint32_t>(audio.sample_rate));
  Put32(&out, static_cast<uint32_t>(audio.sample_rate) * 2);
  Put16(&out, 2);
  Put16(&out, 16);
  for (const char c : std::string_view("data")) out.push_back(static_cast<uint8_t>(c));
  Put32(&out, data);
  for (const int16_t s : audio.samples) Put16(&out, static_cast<uint16_t>(s));
  return out;
}

bool WriteWaveFile(const std::string& path, const WaveAudio& audio, std::string* error) {
  const std::vector<uint8_t> bytes = EncodeWave(audio);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    *error = path + ": cannot be created";
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Closing comes first in the test so that the file is closed after a short write too; it also
  // flushes, so its failure means lost data.
  if (std::fclose(file) != 0 || !ok) {
    *error = path + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace qx::tools
