#include "core/wave/ima_wave_blocks.h"

namespace qx {

namespace {

// Codes one sample into the output at `written`; answers false, changing
// nothing, when the output has no room for what the sample needs.
bool EncodeOne(int16_t sample, std::span<uint8_t> output, size_t& written,
               ImaWaveBlockState& state) {
  if (state.block_samples == 0) {
    if (output.size() - written < kImaWaveBlockHeaderBytes) return false;
    // The block header carries the sample itself; coding goes on from it.
    const auto bits = static_cast<uint16_t>(sample);
    output[written++] = static_cast<uint8_t>(bits & 0xFF);
    output[written++] = static_cast<uint8_t>(bits >> 8);
    output[written++] = static_cast<uint8_t>(state.coder.step_index);
    output[written++] = 0;
    state.coder.predicted_value = sample;
  } else if (state.has_pending == 0) {
    state.pending_code = ImaEncodeSample(sample, state.coder);
    state.has_pending = 1;
  } else {
    if (output.size() - written < 1) return false;
    const uint8_t code = ImaEncodeSample(sample, state.coder);
    output[written++] = static_cast<uint8_t>(state.pending_code | (code << 4));
    state.has_pending = 0;
  }
  if (++state.block_samples == kImaWaveBlockSamples) state.block_samples = 0;
  return true;
}

}  // namespace

void ResetImaWaveBlocks(ImaWaveBlockState& state) { state = ImaWaveBlockState{}; }

ImaWaveBlockResult EncodeImaWaveBlocks(std::span<const int16_t> pcm, std::span<uint8_t> output,
                                       ImaWaveBlockState& state) {
  ImaWaveBlockResult result;
  while (result.samples < pcm.size() &&
         EncodeOne(pcm[result.samples], output, result.bytes, state)) {
    ++result.samples;
  }
  return result;
}

size_t FinishImaWaveBlocks(std::span<uint8_t> output, ImaWaveBlockState& state) {
  if (state.block_samples == 0) return 0;
  const size_t missing = kImaWaveBlockSamples - state.block_samples;
  if ((missing + state.has_pending) / 2 > output.size()) return 0;
  size_t written = 0;
  for (size_t i = 0; i < missing; ++i) EncodeOne(0, output, written, state);
  return written;
}

}  // namespace qx
