// The synthesis list of a phrase and the limits of the waveform stage. After
// unit selection every phrase becomes a list of `IPUnit` records: pauses, and
// database units with the pitch, speed and volume they are to be spoken with.
// The waveform stage fetches each database unit into fixed work areas, cuts it
// into `PitchFrame` analysis frames at its pitch marks and overlap-adds them
// into the output chunk.
#pragma once

#include <cstdint>

struct UnitInfo;  // core/unitdb/unit_index.h

namespace qx {

// Units of one phrase's synthesis list.
inline constexpr int32_t kMaxIPUnits = 1100;
// Output chunk: 16-bit samples at 16 kHz.
inline constexpr int32_t kChunkBytes = 60000;
inline constexpr int32_t kSamplesPerMillisecond = 16;
// Samples a unit's work buffers hold.
inline constexpr int32_t kUnitSampleCapacity = 10000;
// Pitch periods (and frames) of one unit. The voice loader refuses unit
// records with more marks than this.
inline constexpr int32_t kPitchPeriodCapacity = 300;
// Cross-fade and tail buffers: a synthesis period is at most 31/16 of an
// analysis period, and analysis periods are at most 510 samples.
inline constexpr int32_t kCrossFadeCapacity = 1000;
inline constexpr int32_t kMaxPitchPeriod = 510;
static_assert(kMaxPitchPeriod * 31 / 16 <= kCrossFadeCapacity);
// Bytes kept free below the end of the chunk beyond a unit's expected length.
inline constexpr int32_t kChunkMargin = 2000;

// Target and phone index of a pause.
inline constexpr uint16_t kNoIndex = 65535;

// Kinds of list entries.
inline constexpr uint8_t kPauseUnit = 1;
inline constexpr uint8_t kDatabaseUnit = 2;

// Halves of a unit.
inline constexpr uint8_t kWholeUnit = 0;
inline constexpr uint8_t kLeftHalfUnit = 1;
inline constexpr uint8_t kRightHalfUnit = 2;

// The duration rate of a speed in percent: the rounded value of 10000 / speed,
// (speed div 2 + 10000) div speed, so speed 100 gives 100 and 200 gives 50.
// A speed below 1 is taken as 1 and the rate is at least 1: the rate divides
// frame positions.
constexpr int32_t DurationRate(int32_t speed) {
  const int32_t s = speed < 1 ? 1 : speed;
  const int32_t rate = (s / 2 + 10000) / s;
  return rate < 1 ? 1 : rate;
}

// A length scaled by a duration rate: (rate x length + 50) div 100, within
// the int32 range.
constexpr int32_t ScaledLength(int32_t rate, int64_t length) {
  const int64_t scaled = (static_cast<int64_t>(rate) * length + 50) / 100;
  if (scaled > INT32_MAX) return INT32_MAX;
  if (scaled < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(scaled);
}

}  // namespace qx

// One entry of a phrase's synthesis list: a pause or a database unit.
struct IPUnit {
  int32_t pitch;   // pitch rate, percent
  int32_t speed;   // speed, percent
  int32_t volume;  // volume, percent
  // Samples: a pause already scaled by the speed; a unit's whole recording or
  // its half (join smoothing may replace it).
  int32_t length;
  uint16_t target;     // index of the target in the phrase; kNoIndex for a pause
  uint16_t data_file;  // voice data file (".dat"/".upm" pair) of the unit
  const UnitInfo* unit_info;
  uint32_t pitch_mark_offset;  // first pitch-period byte of the unit or half in the ".upm" file
  // Pitch periods of the unit or half. Kept 16 bits wide: a whole unit has
  // left + right - 1 marks, which may pass 255.
  uint16_t pitch_mark_count;
  uint16_t first_pitch;  // first pitch period, samples
  uint16_t last_pitch;   // last pitch period, samples
  uint8_t half;          // qx::kWholeUnit, kLeftHalfUnit, kRightHalfUnit
  uint8_t kind;          // qx::kPauseUnit, kDatabaseUnit
  uint16_t word;         // word index in the sentence
  uint16_t phone;        // phone index in its word; kNoIndex for a pause
  int16_t sync_word;     // timing word entry that counts the unit's samples
  int16_t sync_phone;    // phone entry inside that word entry
  uint8_t phone_code;    // the target's phone code; the major-boundary code for a pause
  // A unit at the sentence's end glides towards the sentence's end pitch:
  // from `goal_first` at its first frame to `goal_last` at its last (percent
  // of the pitch of `base_period`, samples, a period of the rest of the
  // phrase), each frame's rate taken from its own period, so that the unit's
  // own rise or fall gives way. A rise never lowers a frame, a fall never
  // raises one. base_period 0: every frame keeps `pitch`.
  uint16_t base_period;
  int16_t goal_first;
  int16_t goal_last;
};

namespace qx {

// Whether a unit plays its recorded samples as they are: its own pitch and
// duration, no glide.
inline bool PlaysAsRecorded(const IPUnit& unit) {
  return unit.pitch == 100 && unit.speed == 100 && unit.base_period == 0;
}

// The pitch rate (percent) that takes a period of `period` samples to
// `goal`/100 times the pitch of a period of `base` samples: in a rise
// between 100 and 200, in a fall between 50 and 100.
constexpr int32_t GlideRate(int32_t base, int32_t goal, int32_t period, bool rising) {
  if (base <= 0 || period <= 0) return 100;
  const int64_t rate = int64_t{period} * goal / base;
  const int64_t low = rising ? 100 : 50;
  const int64_t high = rising ? 200 : 100;
  return static_cast<int32_t>(rate < low ? low : rate > high ? high : rate);
}

}  // namespace qx

// An analysis frame of a unit: one pitch mark with the periods around it.
struct PitchFrame {
  int32_t start;          // sample offset in the unit of the frame's left edge
  int32_t left;           // period before the pitch mark (at start + left)
  int32_t right;          // period after it
  int32_t duration_rate;  // percent
  int32_t pitch_rate;     // percent
};

// Fills a database unit's data file, unit-information pointer, length,
// pitch-mark offset and count, and first and last pitch period from its record
// according to its half (periods in samples are twice the stored bytes):
//   whole: L + R - middle samples, first .. last, left + right - 1 marks;
//   left:  L samples, first .. middle, the left marks;
//   right: R samples, middle .. last, the right marks from left - 1 on.
// A record whose sums fall below zero gives 0 (no samples, no marks).
void Get_UnitData_Info(IPUnit* unit, const UnitInfo* info);
