// Bounds and defaults of the voice settings (the voice record's pitch, speed,
// volume, pauses and emphasis), shared by the setters and the engine
// information call.
#pragma once

#include <cstdint>

namespace qx {

struct SettingBounds {
  int32_t lowest;
  int32_t highest;
  int32_t standard;  // the value of a new voice record
};

inline constexpr SettingBounds kPitchBounds{50, 200, 100};     // percent
inline constexpr SettingBounds kSpeedBounds{50, 400, 100};     // percent
inline constexpr SettingBounds kVolumeBounds{0, 500, 100};     // percent
inline constexpr SettingBounds kSentencePauseBounds{0, 65535, 687};  // milliseconds
inline constexpr SettingBounds kCommaPauseBounds{0, 65535, 200};     // milliseconds
inline constexpr SettingBounds kEmphasisBounds{-95, 95, 0};

// Output sampling rate of every voice.
inline constexpr int32_t kSamplingRate = 16000;

}  // namespace qx

// Whether the host stores multi-byte values big-end first: the engine runs on
// little-endian hosts and answers 0.
int is_bigendian();
