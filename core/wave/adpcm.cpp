/*
 * Converts 16-bit PCM to and from three ADPCM forms: Dialogic and IMA with 4 bits a sample, and a
 * 2-bit form. Each coder keeps a predicted value and a step index in the caller's AdpcmState, and
 * each code moves both, so samples must be handled in stream order with one state per stream and
 * direction. The encoders update the state with the difference the decoder will rebuild, which
 * keeps both sides in step. The block functions reset the state at chunk 0 and carry it on through
 * later chunks.
 */
#include "core/wave/adpcm.h"

#include <algorithm>
#include <cmath>

const std::array<int16_t, 49> step_size = {
    16,  17,  19,  21,  23,  25,  28,  31,  34,  37,  41,   45,   50,   55,   60,  66,  73,
    80,  88,  97,  107, 118, 130, 143, 157, 173, 190, 209,  230,  253,  279,  307, 337, 371,
    408, 449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1408, 1552};

const std::array<int16_t, 49> step_size_2bit = {
    9,   10,  11,  12,  13,  15,  16,  18,  20,  22,  24,  27,  30,  33,  36,  39,  43,
    48,  52,  58,  64,  70,  78,  85,  94,  103, 114, 125, 138, 151, 167, 184, 202, 222,
    244, 269, 296, 326, 358, 394, 434, 477, 525, 577, 636, 699, 769, 844, 931};

namespace qx {

const std::array<int16_t, kImaStepCount> kImaStepSize = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// Indexed by the whole 4-bit code. Bit 3 is only the sign, so both halves are the same: small
// differences lower the step index by one, large ones raise it by 2 to 8.
const std::array<int8_t, 16> kImaIndexAdjust = {-1, -1, -1, -1, 2, 4, 6, 8,
                                                -1, -1, -1, -1, 2, 4, 6, 8};

}  // namespace qx

namespace {

// 12-bit coders keep the predicted value in -2048 .. 2048.
constexpr int32_t kPredictedMin12 = -2048;
constexpr int32_t kPredictedMax12 = 2048;
// The last index of both 49-entry step tables, so one clamp in Advance12 serves the 4-bit and the
// 2-bit coder.
constexpr int32_t kLastStep12 = 48;

// The step of the state's index; the index is held in range before use.
template <size_t N>
int32_t StepOf(const std::array<int16_t, N>& table, const AdpcmState& state) {
  // The state comes from the caller and may hold an index this table lacks: 60, valid for IMA,
  // reads entry 48 of a 49-entry table.
  const auto index = std::clamp<int32_t>(state.step_index, 0, static_cast<int32_t>(N) - 1);
  return table[static_cast<size_t>(index)];
}

// Applies a rebuilt difference and an index change to a 12-bit coder state.
int16_t Advance12(AdpcmState& state, int32_t difference, bool negative, int32_t index_change) {
  // Summed in 32 bits so that the clamp sees the true value: 2040 + 30 gives 2070 and is held at
  // 2048.
  const int32_t predicted = state.predicted_value + (negative ? -difference : difference);
  state.predicted_value =
      static_cast<int16_t>(std::clamp(predicted, kPredictedMin12, kPredictedMax12));
  state.step_index =
      static_cast<int16_t>(std::clamp(state.step_index + index_change, 0, kLastStep12));
  return state.predicted_value;
}

// Any chunk index other than 0 continues from the state the previous chunk left.
void ResetAtFirstChunk(int32_t chunk_index, AdpcmState& state) {
  if (chunk_index == 0) adpcm_init(state);
}

// Undoes the shift by 4 made before encoding. The upper limit 2048 becomes 32768, which round16
// holds at 32767.
int16_t Scale12To16(int16_t value) { return round16(static_cast<float>(value) * 16.0f); }

}  // namespace

int16_t round16(float value) {
  // NaN fails both range tests below, and converting it or an out-of-range float to an integer is
  // undefined.
  if (std::isnan(value)) return 0;
  if (value > 32767.0f) return 32767;
  if (value < -32768.0f) return -32768;
  return static_cast<int16_t>(value + 0.5f);
}

void adpcm_init(AdpcmState& state) {
  state.predicted_value = 0;
  state.step_index = 0;
}

// ---- Dialogic ADPCM ----

int32_t step_adjust(uint8_t code) {
  // Only the three magnitude bits count; the mask drops the sign bit.
  static constexpr std::array<int8_t, 8> kChange = {-1, -1, -1, -1, 2, 4, 6, 8};
  return kChange[code & 7];
}

// Rebuilds the difference as step/8 plus the fractions the code's bits select, each divided on its
// own. With step 16, code 5 gives 2 + 4 + 16 = 22, and the index then rises by 4. The step must be
// read before Advance12 changes the index.
int16_t adpcm_decode(uint8_t code, AdpcmState& state) {
  const int32_t step = StepOf(step_size, state);
  int32_t difference = step / 8;
  if ((code & 1) != 0) difference += step / 4;
  if ((code & 2) != 0) difference += step / 2;
  if ((code & 4) != 0) difference += step;
  return Advance12(state, difference, (code & 8) != 0, step_adjust(code));
}

// Takes a sample on the 12-bit scale and finds the magnitude bits by successive subtraction. From
// a fresh state (step 16), sample 20 sets bit 4 and leaves 4, which is below 8 but reaches 4, so
// the code is 5.
uint8_t adpcm_encode(int16_t sample, AdpcmState& state) {
  const int32_t step = StepOf(step_size, state);
  int32_t difference = sample - state.predicted_value;
  uint8_t code = 0;
  if (difference < 0) {
    code = 8;
    difference = -difference;
  }
  if (difference >= step) {
    code |= 4;
    difference -= step;
  }
  if (difference >= step / 2) {
    code |= 2;
    difference -= step / 2;
  }
  if (difference >= step / 4) code |= 1;
  // Run for its effect on the state: the next difference is taken from the value the decoder will
  // have, 22 in the example and not 20, so coding errors do not pile up.
  adpcm_decode(code, state);
  return code;
}

int32_t Pcm2DialogicAdpcm(std::span<const int16_t> pcm, std::span<uint8_t> output,
                          int32_t chunk_index, AdpcmState& state) {
  ResetAtFirstChunk(chunk_index, state);
  // Only whole bytes are written; an odd last sample is left uncoded and does not touch the state.
  const size_t bytes = std::min(pcm.size() / 2, output.size());
  for (size_t i = 0; i < bytes; ++i) {
    // The first sample of a pair goes to the high half and must be encoded first, because the
    // second one uses the state it leaves.
    const uint8_t high = adpcm_encode(static_cast<int16_t>(pcm[2 * i] >> 4), state);
    const uint8_t low = adpcm_encode(static_cast<int16_t>(pcm[2 * i + 1] >> 4), state);
    output[i] = static_cast<uint8_t>((high << 4) | low);
  }
  return static_cast<int32_t>(bytes);
}

int32_t DialogicAdpcm2Pcm(std::span<const uint8_t> adpcm, std::span<int16_t> pcm,
                          int32_t chunk_index, AdpcmState& state) {
  ResetAtFirstChunk(chunk_index, state);
  const size_t bytes = std::min(adpcm.size(), pcm.size() / 2);
  for (size_t i = 0; i < bytes; ++i) {
    pcm[2 * i] = Scale12To16(adpcm_decode(static_cast<uint8_t>(adpcm[i] >> 4), state));
    pcm[2 * i + 1] = Scale12To16(adpcm_decode(static_cast<uint8_t>(adpcm[i] & 0x0F), state));
  }
  return static_cast<int32_t>(2 * bytes);
}

// ---- 2-bit ADPCM ----

int32_t step_adjust_2bit(uint8_t code) { return (code & 1) != 0 ? 3 : -1; }

// Bit 0 adds a whole step to the fixed half step, and bit 1 is the sign. At index 0 the step is 9,
// so code 1 gives 4 + 9 = 13 and moves the index to 3.
int16_t adpcm_decode_2bit(uint8_t code, AdpcmState& state) {
  const int32_t step = StepOf(step_size_2bit, state);
  int32_t difference = step / 2;
  if ((code & 1) != 0) difference += step;
  return Advance12(state, difference, (code & 2) != 0, step_adjust_2bit(code));
}

uint8_t adpcm_encode_2bit(int16_t sample, AdpcmState& state) {
  const int32_t step = StepOf(step_size_2bit, state);
  const int32_t difference = sample - state.predicted_value;
  uint8_t code = difference < 0 ? 2 : 0;
  if (std::abs(difference) >= step) code |= 1;
  adpcm_decode_2bit(code, state);
  return code;
}

int32_t Pcm2TwoBitAdpcm(std::span<const int16_t> pcm, std::span<uint8_t> output,
                        int32_t chunk_index, AdpcmState& state) {
  ResetAtFirstChunk(chunk_index, state);
  // Four samples fill a byte; up to three left over are not coded.
  const size_t bytes = std::min(pcm.size() / 4, output.size());
  for (size_t i = 0; i < bytes; ++i) {
    uint32_t packed = 0;
    for (size_t k = 0; k < 4; ++k) {
      // Each shift moves earlier codes up, so the first sample ends in bits 7 and 6, where
      // TwoBitAdpcm2Pcm reads it first.
      packed = (packed << 2) | adpcm_encode_2bit(static_cast<int16_t>(pcm[4 * i + k] >> 4), state);
    }
    output[i] = static_cast<uint8_t>(packed);
  }
  return static_cast<int32_t>(bytes);
}

int32_t TwoBitAdpcm2Pcm(std::span<const uint8_t> adpcm, std::span<int16_t> pcm, int32_t chunk_index,
                        AdpcmState& state) {
  ResetAtFirstChunk(chunk_index, state);
  const size_t bytes = std::min(adpcm.size(), pcm.size() / 4);
  for (size_t i = 0; i < bytes; ++i) {
    for (size_t k = 0; k < 4; ++k) {
      const auto code = static_cast<uint8_t>((adpcm[i] >> (6 - 2 * k)) & 3);
      pcm[4 * i + k] = Scale12To16(adpcm_decode_2bit(code, state));
    }
  }
  return static_cast<int32_t>(4 * bytes);
}

// ---- IMA ADPCM ----

namespace qx {

namespace {

// The IMA prediction covers the full 16-bit range, so its samples are neither shifted before
// encoding nor scaled after decoding.
int16_t AdvanceIma(AdpcmState& state, int32_t difference, uint8_t code) {
  const int32_t predicted = state.predicted_value + ((code & 8) != 0 ? -difference : difference);
  state.predicted_value = static_cast<int16_t>(std::clamp(predicted, -32768, 32767));
  state.step_index = static_cast<int16_t>(
      std::clamp(state.step_index + kImaIndexAdjust[code & 15], 0, kImaStepCount - 1));
  return state.predicted_value;
}

}  // namespace

// Builds the code and the rebuilt difference together. From a fresh state (step 7), sample 10 sets
// bit 4 and leaves 3, then meets the halved step 3 and sets bit 2: code 6, rebuilt 0 + 7 + 3 = 10,
// as ImaDecodeSample computes it.
uint8_t ImaEncodeSample(int16_t sample, AdpcmState& state) {
  int32_t step = StepOf(kImaStepSize, state);
  int32_t difference = sample - state.predicted_value;
  uint8_t code = 0;
  if (difference < 0) {
    code = 8;
    difference = -difference;
  }
  // The rebuilt difference follows the decoder's sum of step fractions.
  int32_t rebuilt = step >> 3;
  if (difference >= step) {
    code |= 4;
    difference -= step;
    rebuilt += step;
  }
  step >>= 1;
  if (difference >= step) {
    code |= 2;
    difference -= step;
    rebuilt += step;
  }
  step >>= 1;
  if (difference >= step) {
    code |= 1;
    rebuilt += step;
  }
  AdvanceIma(state, rebuilt, code);
  return code;
}

int16_t ImaDecodeSample(uint8_t code, AdpcmState& state) {
  const int32_t step = StepOf(kImaStepSize, state);
  int32_t difference = step >> 3;
  if ((code & 4) != 0) difference += step;
  if ((code & 2) != 0) difference += step >> 1;
  if ((code & 1) != 0) difference += step >> 2;
  return AdvanceIma(state, difference, code);
}

}  // namespace qx

// Carries on from the given state without a reset. Returns the bytes touched, so three samples
// give 2.
size_t adpcm_coder(std::span<const int16_t> pcm, std::span<uint8_t> output, AdpcmState& state) {
  const size_t count = std::min(pcm.size(), 2 * output.size());
  for (size_t i = 0; i < count; ++i) {
    const uint8_t code = qx::ImaEncodeSample(pcm[i], state);
    if (i % 2 == 0) {
      // Assigning the whole byte clears its low half, so the output needs no clearing and an odd
      // last sample leaves zero there.
      output[i / 2] = static_cast<uint8_t>(code << 4);
    } else {
      output[i / 2] = static_cast<uint8_t>(output[i / 2] | code);
    }
  }
  return (count + 1) / 2;
}

size_t adpcm_decoder(std::span<const uint8_t> input, std::span<int16_t> pcm, AdpcmState& state) {
  // The size of pcm sets where decoding stops; with room for it, the zero half after an odd last
  // sample is decoded as a sample too.
  const size_t count = std::min(pcm.size(), 2 * input.size());
  for (size_t i = 0; i < count; ++i) {
    const uint8_t byte = input[i / 2];
    const auto code = static_cast<uint8_t>(i % 2 == 0 ? byte >> 4 : byte & 0x0F);
    pcm[i] = qx::ImaDecodeSample(code, state);
  }
  return count;
}

int32_t Pcm2ImaAdpcm(std::span<const int16_t> pcm, std::span<uint8_t> output, int32_t chunk_index,
                     AdpcmState& state) {
  ResetAtFirstChunk(chunk_index, state);
  const size_t count = std::min(pcm.size(), 2 * output.size());
  adpcm_coder(pcm.first(count), output, state);
  return static_cast<int32_t>(count / 2);
}

int32_t ImaAdpcm2Pcm(std::span<const uint8_t> ima, std::span<int16_t> pcm, int32_t chunk_index,
                     AdpcmState& state) {
  ResetAtFirstChunk(chunk_index, state);
  // The result is twice the sample count, the PCM size in bytes, whereas DialogicAdpcm2Pcm and
  // TwoBitAdpcm2Pcm return samples.
  return static_cast<int32_t>(2 * adpcm_decoder(ima, pcm, state));
}
