// Writer of compressed unit audio: the stream the unit audio decoder reads
// (fixed predictors, zero blocks, block-size and bit-shift changes, end
// command), lossless for any 16-bit signal.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qx {

// Packs bits into 32-bit words, most significant bit first, each word stored
// most significant byte first.
class UnitAudioBitWriter {
 public:
  // The low n bits of value (0 <= n <= 32).
  void PutBits(uint32_t value, int32_t n);
  // The Rice code of value with n low bits: value >> n zero bits, a 1 bit,
  // then the low n bits.
  void PutUnsigned(uint32_t value, int32_t n);
  // value >= 0 as 2 value, value < 0 as -2 value - 1, with n + 1 low bits.
  void PutSigned(int32_t value, int32_t n);
  void PutCommand(uint32_t command);
  // Pads the last word with zero bits and hands back the stream.
  std::vector<uint8_t> Finish();

 private:
  void PutBit(uint32_t bit);

  std::vector<uint8_t> bytes_;
  uint32_t word_ = 0;
  int32_t used_ = 0;  // bits of word_ filled
};

// Compresses 16-bit samples into one unit stream ending with the end command.
std::vector<uint8_t> EncodeUnitAudio(std::span<const int16_t> samples);

}  // namespace qx
