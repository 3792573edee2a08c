/*
 * Converts between 16-bit samples, mu-law and A-law. The two coders and the mu-law expansion are
 * constexpr, so their full tables are built at compile time; the prepare routines copy these into
 * a G711Tables, one member each, and EncodeWithTable then codes by lookup in such a table. A table
 * must therefore be prepared before it is used for coding. The single-sample and array functions
 * compute their result directly and need no preparation.
 */
#include "core/wave/g711.h"

#include <algorithm>
#include <bit>

namespace {

// Its meaning differs between the laws: once the code's bits are restored, a set bit marks a
// negative sample in mu-law but a positive one in A-law.
constexpr int32_t kSignBit = 0x80;
constexpr int32_t kQuantMask = 0x0F;
constexpr int32_t kSegMask = 0x70;
constexpr int32_t kSegShift = 4;

constexpr int32_t kUlawBias = 132;
// Magnitudes from here on saturate: with the bias they reach 32767.
constexpr int32_t kUlawClip = 32635;

// Segment of a biased mu-law magnitude, indexed by magnitude >> 7: the
// position of its highest set bit.
constexpr std::array<uint8_t, 256> kUlawSegment = [] {
  std::array<uint8_t, 256> table{};
  // Starts at 1 because entry 0 has no highest set bit, and bit_width(0) - 1 would not be a
  // segment. UlawCode never reads entry 0, as the bias makes every magnitude at least 132.
  for (size_t i = 1; i < table.size(); ++i) {
    table[i] = static_cast<uint8_t>(std::bit_width(i) - 1);
  }
  return table;
}();

// Upper ends of the eight A-law segments of the 13-bit magnitude.
constexpr std::array<int32_t, 8> kAlawSegmentEnd = {0x1F,  0x3F,  0x7F,  0xFF,
                                                    0x1FF, 0x3FF, 0x7FF, 0xFFF};

// The G.711 conversion tables between the laws, on 7-bit magnitude indexes.
// kUlawToAlaw holds the A-law index plus one; kAlawToUlaw the mu-law index.
// clang-format off
constexpr std::array<uint8_t, 128> kUlawToAlaw = {
    1,   1,   2,   2,   3,   3,   4,   4,   5,   5,   6,   6,   7,   7,   8,   8,
    9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,
    25,  27,  29,  31,  33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  44,
    46,  48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  62,
    64,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,
    81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95,  96,
    97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112,
    113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128};

constexpr std::array<uint8_t, 128> kAlawToUlaw = {
    1,   3,   5,   7,   9,   11,  13,  15,  16,  17,  18,  19,  20,  21,  22,  23,
    24,  25,  26,  27,  28,  29,  30,  31,  32,  32,  33,  33,  34,  34,  35,  35,
    36,  37,  38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  48,  49,  49,
    50,  51,  52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  62,  63,  64,  64,
    65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,
    80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95,
    96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111,
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127};
// clang-format on

constexpr uint8_t UlawCode(int16_t sample) {
  // 32-bit arithmetic: the magnitude of -32768 is 32768 and saturates like
  // that of -32767.
  const int32_t sign = sample < 0 ? kSignBit : 0;
  int32_t magnitude = sample < 0 ? -int32_t{sample} : int32_t{sample};
  magnitude = magnitude > kUlawClip ? 32767 : magnitude + kUlawBias;
  const int32_t segment = kUlawSegment[static_cast<size_t>(magnitude >> 7)];
  // Keeps the four bits below the highest set one. For sample 1000 the biased magnitude is 1132,
  // 1132 >> 7 is 8 and the segment 3; 1132 >> 6 is 17, so the mantissa is 1. The bits 0x31 are
  // inverted to 0xCE, which expands back to 988.
  const int32_t mantissa = (magnitude >> (segment + 3)) & kQuantMask;
  return static_cast<uint8_t>(~(sign | (segment << kSegShift) | mantissa));
}

constexpr uint8_t AlawCode(int16_t sample) {
  int32_t value = sample >> 3;
  int32_t mask = 0xD5;
  if (value < 0) {
    mask = 0x55;
    // The complement maps -1 to 0 and -4096 to 4095, so negative values stay within the last
    // segment end; plain negation would give 4096.
    value = ~value;
  }
  int32_t segment = 0;
  while (segment < 8 && value > kAlawSegmentEnd[static_cast<size_t>(segment)]) ++segment;
  if (segment >= 8) return static_cast<uint8_t>(0x7F ^ mask);
  // Segments 0 and 1 share one step size, hence the same shift. Sample 1000 gives value 125,
  // segment 2 and mantissa 15; 0x2F ^ 0xD5 is code 0xFA, which alaw2linear expands to 1008.
  const int32_t mantissa = (segment < 2 ? value >> 1 : value >> segment) & kQuantMask;
  return static_cast<uint8_t>(((segment << kSegShift) | mantissa) ^ mask);
}

// An encoder's code of every 16-bit sample, computed when the library is
// built: a load copies the table instead of coding 65536 samples.
template <uint8_t (*Code)(int16_t)>
constexpr std::array<uint8_t, 65536> CodeTable() {
  std::array<uint8_t, 65536> table{};
  // The counter is wider than the sample so that it can pass 32767 and end the loop.
  for (int32_t sample = -32768; sample <= 32767; ++sample) {
    const auto s = static_cast<int16_t>(sample);
    // Filling and lookup must use the same index function, or EncodeWithTable would fetch another
    // sample's code.
    table[qx::G711Index(s)] = Code(s);
  }
  return table;
}


template <typename In, typename Out, typename Fn>
size_t MapEach(std::span<const In> input, std::span<Out> output, Fn fn) {
  const size_t count = std::min(input.size(), output.size());
  for (size_t i = 0; i < count; ++i) output[i] = fn(input[i]);
  return count;
}

constexpr int16_t UlawExpansion(uint8_t code) {
  const int32_t u = ~code & 0xFF;
  // The bias added by the coder goes in before the shift and comes off after it. Codes 0xFF and
  // 0x7F both expand to 0, and 0x80 to the largest value, 32124.
  int32_t t = ((u & kQuantMask) << 3) + kUlawBias;
  t <<= (u & kSegMask) >> kSegShift;
  return static_cast<int16_t>((u & kSignBit) != 0 ? kUlawBias - t : t - kUlawBias);
}

}  // namespace

constexpr std::array<int16_t, 256> kG711UlawToLinear = [] {
  std::array<int16_t, 256> table{};
  for (size_t code = 0; code < table.size(); ++code) table[code] = UlawExpansion(static_cast<uint8_t>(code));
  return table;
}();
constexpr std::array<uint8_t, 65536> kG711LinearToUlaw = CodeTable<UlawCode>();
constexpr std::array<uint8_t, 65536> kG711LinearToAlaw = CodeTable<AlawCode>();

int16_t ulaw2linear(uint8_t code) { return UlawExpansion(code); }

int16_t alaw2linear(uint8_t code) {
  const int32_t a = code ^ 0x55;
  int32_t t = (a & kQuantMask) << 4;
  const int32_t segment = (a & kSegMask) >> kSegShift;
  if (segment == 0) {
    // Half a step, which puts the result mid-interval. No code expands to 0: the smallest results
    // are 8 for 0xD5 and -8 for 0x55.
    t += 8;
  } else {
    // 0x108 is the leading bit that the code leaves out, 0x100, plus the same half step of 8.
    t = (t + 0x108) << (segment - 1);
  }
  return static_cast<int16_t>((a & kSignBit) != 0 ? t : -t);
}

uint8_t linear2ulaw(int16_t sample) { return UlawCode(sample); }

uint8_t linear2alaw(int16_t sample) { return AlawCode(sample); }

uint8_t alaw2ulaw(uint8_t code) {
  // The top bit means positive in both laws, so it selects the mask that leaves a 7-bit index and
  // is kept in the result. Code 0xD5 has index 0, whose entry 1 gives 0xFE; both codes expand to
  // 8.
  return (code & 0x80) != 0 ? static_cast<uint8_t>(0xFF ^ kAlawToUlaw[code ^ 0xD5])
                            : static_cast<uint8_t>(0x7F ^ kAlawToUlaw[code ^ 0x55]);
}

uint8_t ulaw2alaw(uint8_t code) {
  // The 1 comes off because the table's entries are one too high. The way back is not always
  // exact: 0xFF becomes 0xD5, which alaw2ulaw turns into 0xFE.
  return (code & 0x80) != 0 ? static_cast<uint8_t>(0xD5 ^ (kUlawToAlaw[0xFF ^ code] - 1))
                            : static_cast<uint8_t>(0x55 ^ (kUlawToAlaw[0x7F ^ code] - 1));
}

int32_t prepare_linear_data(G711Tables& tables) {
  tables.ulaw_to_linear = kG711UlawToLinear;
  return 1;
}

int32_t prepare_ulaw_data(G711Tables& tables) {
  tables.linear_to_ulaw = kG711LinearToUlaw;
  return 1;
}

int32_t prepare_alaw_data(G711Tables& tables) {
  tables.linear_to_alaw = kG711LinearToAlaw;
  return 1;
}

size_t ulaw2linear_array(std::span<const uint8_t> input, std::span<int16_t> output) {
  return MapEach(input, output, ulaw2linear);
}

size_t alaw2linear_array(std::span<const uint8_t> input, std::span<int16_t> output) {
  return MapEach(input, output, alaw2linear);
}

size_t linear2ulaw_array(std::span<const int16_t> input, std::span<uint8_t> output) {
  return MapEach(input, output, linear2ulaw);
}

size_t linear2alaw_array(std::span<const int16_t> input, std::span<uint8_t> output) {
  return MapEach(input, output, linear2alaw);
}

namespace qx {

size_t EncodeWithTable(std::span<const uint8_t, 65536> table, std::span<const int16_t> input,
                       std::span<uint8_t> output) {
  // The lambda captures a view, so the 65536 codes are not copied. Coding stops at the shorter of
  // the two spans.
  return MapEach(input, output, [table](int16_t sample) { return table[G711Index(sample)]; });
}

}  // namespace qx
