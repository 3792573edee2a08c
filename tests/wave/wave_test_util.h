// Shared helpers of the wave tests: test signals, the G.711 tables, byte
// readers and a reference decoder of the WAVE IMA ADPCM block layout.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "core/wave/codecs.h"

namespace qx::test {

inline constexpr double kRate = 16000.0;

inline std::vector<int16_t> Sine(size_t count, double hz, double amplitude) {
  std::vector<int16_t> out(count);
  for (size_t i = 0; i < count; ++i) {
    out[i] = static_cast<int16_t>(std::lround(
        amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate)));
  }
  return out;
}

// Deterministic noise, uniform in [-amplitude, amplitude].
inline std::vector<int16_t> Noise(size_t count, int32_t amplitude, uint32_t seed = 12345) {
  std::vector<int16_t> out(count);
  for (auto& s : out) {
    seed = seed * 1664525u + 1013904223u;
    s = static_cast<int16_t>(static_cast<int32_t>(seed >> 16) % (2 * amplitude + 1) - amplitude);
  }
  return out;
}

// A speech-like mixture: three partials under a slow amplitude envelope.
inline std::vector<int16_t> Voiced(size_t count) {
  std::vector<int16_t> out(count);
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double envelope = 0.55 + 0.45 * std::sin(2.0 * std::numbers::pi * 3.0 * t);
    const double v = 6000.0 * std::sin(2.0 * std::numbers::pi * 150.0 * t) +
                     3000.0 * std::sin(2.0 * std::numbers::pi * 450.0 * t) +
                     1500.0 * std::sin(2.0 * std::numbers::pi * 1200.0 * t);
    out[i] = static_cast<int16_t>(std::lround(envelope * v));
  }
  return out;
}

// Every 16-bit value from -32768 upwards, repeated as needed.
inline std::vector<int16_t> Ramp(size_t count) {
  std::vector<int16_t> out(count);
  for (size_t i = 0; i < count; ++i)
    out[i] = static_cast<int16_t>(static_cast<int32_t>(i % 65536) - 32768);
  return out;
}

inline std::unique_ptr<G711Tables> PreparedTables() {
  auto tables = std::make_unique<G711Tables>();
  prepare_linear_data(*tables);
  prepare_ulaw_data(*tables);
  prepare_alaw_data(*tables);
  return tables;
}

inline uint32_t Le16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at] | (b[at + 1] << 8));
}
inline uint32_t Le32(std::span<const uint8_t> b, size_t at) {
  return Le16(b, at) | (Le16(b, at + 2) << 16);
}
inline uint32_t Be32(std::span<const uint8_t> b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
         b[at + 3];
}

inline std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Reference decoder of the WAVE IMA ADPCM layout (256-byte mono blocks, a
// 4-byte header, low nibble first), written from the format's description.
// A partial last block yields the samples of its whole bytes.
inline std::vector<int16_t> DecodeImaWaveBlocks(std::span<const uint8_t> data) {
  std::vector<int16_t> out;
  for (size_t block = 0; block < data.size(); block += 256) {
    const auto bytes = data.subspan(block, std::min<size_t>(256, data.size() - block));
    if (bytes.size() < 4) break;
    AdpcmState state;
    state.predicted_value = static_cast<int16_t>(Le16(bytes, 0));
    state.step_index = bytes[2];
    out.push_back(state.predicted_value);
    for (size_t i = 4; i < bytes.size(); ++i) {
      out.push_back(ImaDecodeSample(bytes[i] & 0x0F, state));
      out.push_back(ImaDecodeSample(static_cast<uint8_t>(bytes[i] >> 4), state));
    }
  }
  return out;
}

}  // namespace qx::test
