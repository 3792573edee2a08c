// ADPCM codings of the engine's 16-bit, 16 kHz output: Dialogic (OKI) 4-bit
// ADPCM and the engine's own 2-bit ADPCM, both on 12-bit samples, and IMA/DVI
// ADPCM on 16-bit samples. A call keeps one coder state; the chunk routines
// reset it at chunk index 0 and carry it over for every later chunk.
//
// Every routine works on spans: it reads at most the input's length and
// writes at most the output's length, coding fewer samples when the output
// cannot hold them all.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Coder state of a call: the predicted value and the step index.
struct AdpcmState {
  int16_t predicted_value = 0;
  int16_t step_index = 0;
};

// Dialogic step table (49 entries); entry 47 is 1408.
extern const std::array<int16_t, 49> step_size;
// 2-bit step table (49 entries).
extern const std::array<int16_t, 49> step_size_2bit;

// The nearest int16 of a value: above 32767 gives 32767, below -32768 gives
// -32768, anything else the truncation of value + 0.5.
int16_t round16(float value);

// Dialogic ADPCM.
// Index change of a code: -1 for magnitudes 0-3, then 2, 4, 6, 8.
int32_t step_adjust(uint8_t code);
// One step: a 12-bit sample to its 4-bit code, and a code to the new 12-bit
// predicted value (-2048 .. 2048); both update the state.
uint8_t adpcm_encode(int16_t sample, AdpcmState& state);
int16_t adpcm_decode(uint8_t code, AdpcmState& state);
// Two samples per byte, the first in the high nibble; an odd last sample is
// dropped. Answers the bytes written (n / 2 when the output holds them).
int32_t Pcm2DialogicAdpcm(std::span<const int16_t> pcm, std::span<uint8_t> output,
                          int32_t chunk_index, AdpcmState& state);
// High nibble first; answers the samples written (2 per byte decoded).
int32_t DialogicAdpcm2Pcm(std::span<const uint8_t> adpcm, std::span<int16_t> pcm,
                          int32_t chunk_index, AdpcmState& state);

// 2-bit ADPCM.
// Index change of a code: 3 when the magnitude bit is set, else -1.
int32_t step_adjust_2bit(uint8_t code);
uint8_t adpcm_encode_2bit(int16_t sample, AdpcmState& state);
int16_t adpcm_decode_2bit(uint8_t code, AdpcmState& state);
// Four samples per byte from bits 7-6 down to 1-0; samples beyond the last
// multiple of four are dropped. Answers the bytes written (n / 4).
int32_t Pcm2TwoBitAdpcm(std::span<const int16_t> pcm, std::span<uint8_t> output,
                        int32_t chunk_index, AdpcmState& state);
// Answers the samples written (4 per byte decoded).
int32_t TwoBitAdpcm2Pcm(std::span<const uint8_t> adpcm, std::span<int16_t> pcm, int32_t chunk_index,
                        AdpcmState& state);

// IMA ADPCM.
// Predicted value 0, index 0.
void adpcm_init(AdpcmState& state);
// Codes min(pcm, 2 x output) samples, two per byte with the first in the high
// nibble; after an odd count the last byte holds the last sample in its high
// nibble. Answers the bytes written, the half-filled one included.
size_t adpcm_coder(std::span<const int16_t> pcm, std::span<uint8_t> output, AdpcmState& state);
// Decodes min(pcm, 2 x input) samples in the same nibble order; answers that
// count.
size_t adpcm_decoder(std::span<const uint8_t> input, std::span<int16_t> pcm, AdpcmState& state);
// Chunk forms: the coder answers the whole bytes coded (n / 2), the decoder
// the bytes of PCM written (2 per sample).
int32_t Pcm2ImaAdpcm(std::span<const int16_t> pcm, std::span<uint8_t> output, int32_t chunk_index,
                     AdpcmState& state);
int32_t ImaAdpcm2Pcm(std::span<const uint8_t> ima, std::span<int16_t> pcm, int32_t chunk_index,
                     AdpcmState& state);

namespace qx {

inline constexpr int32_t kImaStepCount = 89;
extern const std::array<int16_t, kImaStepCount> kImaStepSize;
extern const std::array<int8_t, 16> kImaIndexAdjust;

// One IMA step: a 16-bit sample to its 4-bit code, and a code to the new
// predicted value; both update the state.
uint8_t ImaEncodeSample(int16_t sample, AdpcmState& state);
int16_t ImaDecodeSample(uint8_t code, AdpcmState& state);

}  // namespace qx
