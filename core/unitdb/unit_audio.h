// Unit audio decoder. Every unit's waveform is stored as an independent,
// headerless, lossless-compressed stream of 16-bit mono samples: block by
// block, a fixed polynomial prediction plus Rice-coded residuals. The decoder
// reads the subset these streams use: the four fixed predictors, zero blocks,
// block-size and bit-shift changes and the end command, with a running mean of
// the last four blocks (rounded).
//
// The decoder works on a memory buffer and a caller-sized output: every read is
// bounded by the input length, every write by the output capacity, and a
// stream that breaks either bound, or is malformed, is an error.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// gMasktab[i] = 2^i - 1 for i = 0 .. 32: the mask of the low i bits.
inline constexpr std::array<uint32_t, 33> gMasktab = [] {
  std::array<uint32_t, 33> table{};
  for (size_t i = 0; i < table.size(); ++i) {
    table[i] = i == 32 ? 0xFFFFFFFFu : (uint32_t{1} << i) - 1u;
  }
  return table;
}();

namespace qx {

// Field widths: the number of low bits of each coded value.
inline constexpr int32_t kUnitAudioCommandWidth = 2;
inline constexpr int32_t kUnitAudioResidualWidthBits = 3;
inline constexpr int32_t kUnitAudioBlockSizeWidthBits = 2;
inline constexpr int32_t kUnitAudioBitShiftWidthBits = 2;

inline constexpr size_t kUnitAudioMeanCount = 4;     // block means in the running mean
inline constexpr size_t kUnitAudioHistoryCount = 3;  // samples the predictors look back
inline constexpr uint32_t kUnitAudioDefaultBlockSize = 256;
inline constexpr uint32_t kUnitAudioMaxBlockSize = 256;
// A 16-bit sample other than 0 has at most 15 low zero bits, so no larger
// shift can describe one.
inline constexpr uint32_t kUnitAudioMaxBitShift = 15;
// A residual of width r is read with r + 1 low bits, at most one 32-bit word.
inline constexpr uint32_t kUnitAudioMaxResidualWidth = 31;
inline constexpr size_t kUnitAudioStagingBytes = 1024;

// Command codes of the stream.
enum UnitAudioCommand : uint32_t {
  kUnitAudioDiff0 = 0,  // s[i] = e + offset (running mean)
  kUnitAudioDiff1 = 1,  // s[i] = s[i-1] + e
  kUnitAudioDiff2 = 2,  // s[i] = 2 s[i-1] - s[i-2] + e
  kUnitAudioDiff3 = 3,  // s[i] = 3 (s[i-1] - s[i-2]) + s[i-3] + e
  kUnitAudioQuit = 4,
  kUnitAudioBlockSize = 5,
  kUnitAudioBitShift = 6,
  kUnitAudioLinearPrediction = 7,  // not used by unit streams
  kUnitAudioZero = 8,
  kUnitAudioVerbatim = 9,  // not used by unit streams
};

// Why a decode stopped.
enum class UnitAudioStatus {
  kOk,                  // the end command was reached
  kTruncated,           // the input ran out before the end command
  kUnsupportedCommand,  // a command outside the subset
  kBadValue,            // a code or parameter out of range
  kOutputFull,          // the samples would not fit the output
};

// A short English description of a status, for messages.
const char* UnitAudioStatusText(UnitAudioStatus status);

// Decoder state, fresh for every stream; it lives on the stack.
struct UnitAudioState {
  // Input and the staging copy words are taken from.
  const uint8_t* input = nullptr;
  uint32_t input_length = 0;
  uint32_t input_position = 0;
  std::array<uint8_t, kUnitAudioStagingBytes> staging{};
  uint32_t staged = 0;            // bytes of staging in use (a whole number of words)
  uint32_t staging_position = 0;  // next unread byte of staging
  // Bit reader: the current word; its low `word_bits` bits are not yet used.
  uint32_t word = 0;
  int32_t word_bits = 0;
  uint32_t block_size = kUnitAudioDefaultBlockSize;
  uint32_t bit_shift = 0;
  std::array<int32_t, kUnitAudioHistoryCount> history{};  // oldest first
  std::array<int64_t, kUnitAudioMeanCount> means{};       // oldest first
  uint32_t output_position = 0;                           // in bytes
  UnitAudioStatus status = UnitAudioStatus::kOk;          // the first failure
};

// Decodes one stream into `output` (host byte order). Stores the number of
// bytes written (2 per sample) in *byte_count: the whole unit on success, the
// blocks completed before the failure otherwise. Never writes past `output`.
UnitAudioStatus DecodeUnitAudio(std::span<const uint8_t> input, std::span<int16_t> output,
                                uint32_t* byte_count);

// DecodeUnitAudio for a caller that reads only the first `wanted` samples:
// stops before the first block that begins at or past them, answering kOk
// with *stopped set (when not null) and the bytes written so far. The
// samples written are those the whole decode writes there. A stream that
// ends or fails first answers as DecodeUnitAudio does, *stopped cleared.
UnitAudioStatus DecodeUnitAudioPrefix(std::span<const uint8_t> input, std::span<int16_t> output, size_t wanted,
                                      uint32_t* byte_count, bool* stopped);

}  // namespace qx

// The next 32-bit word of the input, most significant byte first. When no
// whole word is left (a final partial word included) the state fails as
// truncated and the answer is 0.
uint32_t wg(qx::UnitAudioState& state);

// The next unsigned Rice value with n low bits (0 <= n <= 32): q zero bits up
// to a 1 bit, then n bits; the value is q * 2^n plus those bits. A value that
// does not fit 32 bits fails the state as a bad value. Answers 0 once the state
// has failed.
uint32_t uvg(qx::UnitAudioState& state, int32_t n);

// Decodes one stream of input_length bytes into output, which holds
// output_capacity samples. Answers 1 when the end command is reached, with the
// bytes written in *byte_count; 0 for an unsupported command, a malformed or
// truncated stream, or one whose samples would not fit, with *byte_count the
// bytes of the blocks completed before it.
int32_t do_uncompress(const uint8_t* input, int16_t* output, uint32_t input_length,
                      uint32_t* byte_count, uint32_t output_capacity);
