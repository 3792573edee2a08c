// IMA ADPCM in the block layout that WAVE files of format tag 17 declare:
// mono blocks of 256 bytes holding 505 samples. A block starts with a 4-byte
// header (the block's first sample as int16 little-endian, the step index,
// a zero byte); its other 504 samples follow as 252 bytes, two per byte with
// the earlier sample in the low nibble.
//
// The coder runs chunk by chunk: its state carries the position in the block
// and a code that still waits for its partner nibble, so a file holds only
// whole bytes after every chunk and the blocks run on across chunks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/wave/adpcm.h"

namespace qx {

inline constexpr uint32_t kImaWaveBlockBytes = 256;
inline constexpr uint32_t kImaWaveBlockSamples = 505;
inline constexpr uint32_t kImaWaveBlockHeaderBytes = 4;

struct ImaWaveBlockState {
  AdpcmState coder;
  uint16_t block_samples = 0;  // samples already in the current block (0 .. 504)
  uint8_t pending_code = 0;    // low nibble of the byte being filled
  uint8_t has_pending = 0;     // 1 while pending_code waits for its partner
};

struct ImaWaveBlockResult {
  size_t samples = 0;  // samples consumed
  size_t bytes = 0;    // bytes written
};

// A fresh coder at the start of a file: predicted value 0, index 0, no block.
void ResetImaWaveBlocks(ImaWaveBlockState& state);

// Codes samples until they run out or the output cannot take the next byte
// (a block header needs four). The last code of a chunk may stay pending.
ImaWaveBlockResult EncodeImaWaveBlocks(std::span<const int16_t> pcm, std::span<uint8_t> output,
                                       ImaWaveBlockState& state);

// Completes an open block with coded silence, so that a finished file holds
// whole blocks. Answers the bytes written; none when the output cannot hold
// the rest of the block (at most 252 bytes).
size_t FinishImaWaveBlocks(std::span<uint8_t> output, ImaWaveBlockState& state);

}  // namespace qx
