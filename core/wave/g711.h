// G.711 A-law and mu-law. The per-sample routines compute the ITU-T segment
// codes and their standard expansions; the drivers code whole chunks by one
// lookup per sample in tables that the compiler makes and the common record
// points at.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The tables the compiler made: mu-law code to linear sample, and linear
// sample + 32768 to mu-law and to A-law code.
extern const std::array<int16_t, 256> kG711UlawToLinear;
extern const std::array<uint8_t, 65536> kG711LinearToUlaw;
extern const std::array<uint8_t, 65536> kG711LinearToAlaw;

// The G.711 tables of the common record: views of the tables above, which
// stay in the library's read-only pages (a copy per load wrote 128 KiB of
// fresh pages). The two 65536-entry tables are indexed by sample + 32768.
struct G711Tables {
  std::span<const int16_t, 256> ulaw_to_linear{kG711UlawToLinear};
  std::span<const uint8_t, 65536> linear_to_ulaw{kG711LinearToUlaw};
  std::span<const uint8_t, 65536> linear_to_alaw{kG711LinearToAlaw};
};

// Point one table each at its constant; every one returns 1.
int32_t prepare_linear_data(G711Tables& tables);
int32_t prepare_ulaw_data(G711Tables& tables);
int32_t prepare_alaw_data(G711Tables& tables);

// Standard expansions: mu-law code 0 gives -32124, A-law 0xD5 gives +8.
int16_t ulaw2linear(uint8_t code);
int16_t alaw2linear(uint8_t code);

// Segment encoders. The sample -32768 codes as -32767 (mu-law 0x00): done in
// 16 bits its magnitude overflows and would code as a value near zero.
uint8_t linear2ulaw(int16_t sample);
uint8_t linear2alaw(int16_t sample);

// The same per element over min(input, output) elements; answer that count.
size_t ulaw2linear_array(std::span<const uint8_t> input, std::span<int16_t> output);
size_t alaw2linear_array(std::span<const uint8_t> input, std::span<int16_t> output);
size_t linear2ulaw_array(std::span<const int16_t> input, std::span<uint8_t> output);
size_t linear2alaw_array(std::span<const int16_t> input, std::span<uint8_t> output);

// Code conversions between the two laws through the G.711 conversion tables.
uint8_t alaw2ulaw(uint8_t code);
uint8_t ulaw2alaw(uint8_t code);

namespace qx {

// Index of a sample in the 65536-entry tables.
constexpr size_t G711Index(int16_t sample) { return static_cast<size_t>(sample + 32768); }

// Codes min(input, output) samples by one lookup each in a linear-to-law
// table of the common record; answers the count.
size_t EncodeWithTable(std::span<const uint8_t, 65536> table, std::span<const int16_t> input,
                       std::span<uint8_t> output);

}  // namespace qx
