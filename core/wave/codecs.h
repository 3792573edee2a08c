// The sample codings of the engine's outputs. Output is 16-bit linear PCM at
// 16 kHz before coding; each coding turns a chunk of it into the bytes of one
// output format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/wave/adpcm.h"
#include "core/wave/g711.h"
#include "core/wave/ima_wave_blocks.h"

namespace qx {

// 8-bit unsigned PCM: the sample divided by 256 (truncated toward zero) plus
// 128, so -1 gives 128 and -256 gives 127. Codes min(input, output) samples
// and answers that count.
size_t Pcm16ToUnsigned8(std::span<const int16_t> input, std::span<uint8_t> output);

}  // namespace qx
