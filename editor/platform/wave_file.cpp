/*
 * Finds the samples of a WAVE file by walking its chunks from byte 12, keeping the format until
 * the first data chunk ends the walk. No samples are copied: the result is an offset and a length
 * into the caller's bytes.
 */
#include "editor/platform/wave_file.h"

#include <algorithm>
#include <cstring>

namespace qx::editor {

namespace {

uint32_t Little32(const uint8_t* p) {
  // The top byte is widened to unsigned first, as 0x80 or more shifted by 24 would not fit an int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Little16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool ReadPcmWave(const std::vector<uint8_t>& wave, PcmWave* pcm) {
  *pcm = PcmWave{};
  if (wave.size() < 12 || std::memcmp(wave.data(), "RIFF", 4) != 0 || std::memcmp(wave.data() + 8, "WAVE", 4) != 0) {
    return false;
  }
  bool format_ok = false;
  size_t at = 12;
  // `at` never passes the end of the bytes, so this subtraction cannot wrap; the checks at the
  // foot of the loop keep it so.
  while (wave.size() - at >= 8) {
    const uint32_t size = Little32(wave.data() + at + 4);
    const size_t body = at + 8;
    const size_t available = wave.size() - body;
    if (std::memcmp(wave.data() + at, "fmt ", 4) == 0 && size >= 16 && available >= 16) {
      format_ok = Little16(wave.data() + body) == 1 && Little16(wave.data() + body + 14) == 16;
      pcm->channels = Little16(wave.data() + body + 2);
      pcm->rate = Little32(wave.data() + body + 4);
    } else if (std::memcmp(wave.data() + at, "data", 4) == 0) {
      if (!format_ok || pcm->channels == 0 || pcm->rate == 0) return false;
      const size_t frame = 2 * static_cast<size_t>(pcm->channels);
      pcm->offset = body;
      pcm->bytes = std::min<size_t>(size, available);
      // Drops a partial last frame: in stereo a frame is 4 bytes, so 10 bytes become 8.
      pcm->bytes -= pcm->bytes % frame;
      return true;
    }
    if (size > available) return false;
    at = body + size;
    // Chunks start at even offsets.
    if ((size & 1) != 0) {
      if (at >= wave.size()) return false;
      ++at;
    }
  }
  return false;
}

}  // namespace qx::editor
