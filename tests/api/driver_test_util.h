// Test support of the driver tests: a client of the buffer calls that drains
// a text chunk by chunk and watches the bytes behind the chunk, and the
// scripted audio of a text.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "api/scripted_synthesis.h"
#include "core/api/interface.h"
#include "support/temp_dir.h"

namespace qx::test {

using Bytes = std::vector<uint8_t>;
using Samples = std::vector<int16_t>;

// One answer of a buffer call.
struct Chunk {
  int result;
  Bytes bytes;
  bool operator==(const Chunk&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Chunk& c) {
  return out << "{" << c.result << ", " << c.bytes.size() << " bytes}";
}

inline constexpr int32_t kLargestChunk = 60000;
inline constexpr uint8_t kGuardByte = 0xA5;
inline constexpr size_t kGuardBytes = 4096;

// A client buffer of one chunk with a guard region behind it: no call may
// write past the chunk size of its format.
class ClientBuffer {
 public:
  explicit ClientBuffer(int32_t chunk_size)
      : chunk_size_(chunk_size), bytes_(static_cast<size_t>(chunk_size) + kGuardBytes, kGuardByte) {}
  void* data() { return bytes_.data(); }
  Bytes First(int32_t length) const {
    return Bytes(bytes_.begin(), bytes_.begin() + std::clamp(length, 0, chunk_size_));
  }
  bool GuardIntact() const {
    return std::all_of(bytes_.begin() + chunk_size_, bytes_.end(), [](uint8_t b) { return b == kGuardByte; });
  }

 private:
  int32_t chunk_size_;
  Bytes bytes_;
};

inline int32_t ChunkSizeOf(int format) { return format == 0 ? 60000 : format == 3 ? 15000 : 30000; }

// Drains a text through the plain buffer call (flag 0, then 1 until the
// result is not 0) on a channel of the scripted voice.
inline std::vector<Chunk> DrainBuffer(int format, const std::string& text, int channel = 0, int pause = -1) {
  std::vector<Chunk> chunks;
  ClientBuffer buffer(ChunkSizeOf(format));
  for (int flag = 0; chunks.size() < 10000; flag = 1) {
    int length = -1;
    const int result = QX_TextToBuffer(format, text.c_str(), buffer.data(), &length, flag, channel,
                                       ScriptedVoice::kSpeaker, -1, -1, -1, pause, 0, 0);
    EXPECT_TRUE(buffer.GuardIntact()) << "format " << format << " wrote past its chunk";
    chunks.push_back({result, result >= 0 ? buffer.First(length) : Bytes()});
    if (result != 0) break;
  }
  return chunks;
}

// All bytes of a drained text.
inline Bytes Concatenated(const std::vector<Chunk>& chunks) {
  Bytes out;
  for (const Chunk& c : chunks) out.insert(out.end(), c.bytes.begin(), c.bytes.end());
  return out;
}

inline Samples SamplesOf(const Bytes& pcm) {
  Samples out(pcm.size() / 2);
  std::memcpy(out.data(), pcm.data(), 2 * out.size());
  return out;
}

inline Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The samples of a word as the scripted phrase synthesis writes them.
inline Samples WordSamples(const std::string& text) {
  Samples out(static_cast<size_t>(ScriptedWordSamples(text)));
  for (size_t k = 0; k < out.size(); ++k) out[k] = ScriptedSample(text, static_cast<int32_t>(k));
  return out;
}

inline Samples Silence(int32_t milliseconds) { return Samples(static_cast<size_t>(16 * milliseconds), 0); }

inline Samples Join(std::initializer_list<Samples> parts) {
  Samples out;
  for (const Samples& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

}  // namespace qx::test
