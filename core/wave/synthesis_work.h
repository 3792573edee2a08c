// The waveform part of a call record: the output chunk being filled, the
// phrase's synthesis list, the periods of the unit being synthesised, what
// overlap-add carries from unit to unit, and the timing
// the samples are counted into with the reports that read it. Every fixed
// buffer has the size its users bound their writes by; the synthesis list
// grows with the longest phrase of the call and is kept from phrase to
// phrase (qx::ReserveSynthesisUnits). The sample buffers a step works in are
// the thread's (qx::WaveAreas).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <type_traits>

#include "core/runtime/file_layer.h"
#include "core/unitdb/unit_index.h"
#include "core/wave/ip_unit.h"
#include "core/wave/windowing.h"
#include "qx/qx_api.h"

struct LipSyncLog;  // core/wave/lip_sync_log.h

namespace qx {
// Recordings decoded in one synthesis step: a unit's own, and the
// neighbours' continuations its joins are smoothed with.
inline constexpr int32_t kDecodedRecordings = 3;
// Parts of the ".dat" files read since the phrase began, kept so that the
// streams of the units next to a unit just read (its neighbours'
// continuations and the next units chosen often are) need no read of their
// own; each read takes at least kAudioReadAhead bytes.
inline constexpr int32_t kAudioReads = 3;
inline constexpr uint32_t kAudioReadAhead = 8192;
// Runs a phrase's read plan holds at most (a phrase with more reads the
// streams of the rest with the read-ahead).
inline constexpr int32_t kPlannedRuns = 256;
}  // namespace qx

// Bytes of a ".dat" file that hold unit recordings' streams one after
// another.
struct PlannedRun {
  const TtsFile* file;
  uint32_t offset;
  uint64_t end;  // past the last stream's last byte
};

// A part of a ".dat" file as one read gave it.
struct AudioRead {
  const TtsFile* file;    // null for an empty slot
  uint64_t files_closed;  // FilesClosed() when it was read (see DecodedRecording)
  uint32_t offset;
  uint32_t size;  // bytes read
  uint32_t last_use;
  std::array<uint8_t, UINT16_MAX> bytes;
};

// One unit's whole recording, decoded, with the stream it came from.
struct DecodedRecording {
  const TtsFile* file;     // the ".dat" file read; null for an empty slot
  uint64_t files_closed;   // FilesClosed() when it was read: the handle was the same file while it holds
  uint32_t audio_offset;
  uint16_t compressed_length;
  uint8_t complete;   // the whole stream was read and decoded
  uint8_t stopped;    // the decode stopped once it held the samples then wanted
  int32_t samples;    // decoded samples (those of the blocks completed when the stream fails)
  uint32_t last_use;  // the fetch count when it was last used
  std::array<int16_t, qx::kUnitSampleCapacity> pcm;
};

namespace qx {

// The work areas that unit fetch, join smoothing and overlap-add use only
// while they run, one set per thread (a call keeps nothing in them from one
// step to the next): the parts of the data files read and the recordings
// decoded since the current phrase began (so that a unit serving several
// joins is decoded once), the unit as overlap-add reads it with its frames,
// the unit and its neighbours' continuations as smoothing blends them with
// their periods,
// the per-mark weights, a windowing buffer and the two halves of a
// cross-fade. A decoded recording, and the bytes read, are taken again only
// while no file has been closed since they were read. A unit that smoothing
// prepared and a full chunk left waiting is held by its call
// (SynthesisWork::held_samples).
struct WaveAreas {
  AudioRead reads[kAudioReads];
  // The runs of streams the current phrase may fetch, apart and ordered by
  // file and offset (qx::PlanPhraseReads): a read for a stream in one of
  // them takes the rest of that run with it.
  std::array<PlannedRun, kPlannedRuns> planned;
  int32_t planned_count;
  DecodedRecording recordings[kDecodedRecordings];
  uint32_t recording_uses;
  std::array<int16_t, kUnitSampleCapacity> unit_samples;
  std::array<int16_t, kUnitSampleCapacity> own_samples;
  std::array<int16_t, kUnitSampleCapacity> left_samples;
  std::array<int16_t, kUnitSampleCapacity> right_samples;
  // For each sample buffer above: the samples from its start that may be
  // other than 0; all after them are 0. Every writer of a buffer keeps its
  // count true, so that a fetch clears only what an earlier one used.
  int32_t unit_samples_used;
  int32_t own_samples_used;
  int32_t left_samples_used;
  int32_t right_samples_used;
  std::array<uint16_t, kPitchPeriodCapacity> own_periods;
  std::array<uint16_t, kPitchPeriodCapacity> left_periods;
  std::array<uint16_t, kPitchPeriodCapacity> right_periods;
  std::array<int16_t, kPitchPeriodCapacity + 1> left_weights;
  std::array<int16_t, kPitchPeriodCapacity + 1> own_weights;
  std::array<int16_t, kPitchPeriodCapacity + 1> right_weights;
  // The frames of the unit being synthesised, built from its periods.
  std::array<PitchFrame, kPitchPeriodCapacity> frames;
  int16_t frame_count;
  std::array<int16_t, kCrossFadeCapacity> window_buffer;
  // The rising and falling parts of a cross-fade.
  std::array<int16_t, kCrossFadeCapacity> rising;
  std::array<int16_t, kCrossFadeCapacity> falling;
};

// The calling thread's wave areas, made on first use (zeroed) and freed when
// the thread ends.
WaveAreas& ThreadWaveAreas();

}  // namespace qx

struct SynthesisWork {
  // The output chunk being filled: its destination (a 60000-byte buffer),
  // the bytes written and the chunk-full flag (the current phrase goes on in
  // the next chunk).
  uint8_t* chunk_destination;
  int32_t chunk_bytes;
  int16_t chunk_full;

  // Timing: the SyncInfo the samples are counted into, and the lip-sync log
  // (null by default) with the next ring entry it prints and its counters.
  SyncInfo* sync_info;
  LipSyncLog* lip_sync_log;
  int32_t lip_sync_next_word;
  int32_t lip_sync_counters[2];

  // Unit-information mode: every phrase's list goes to the two dump files
  // instead of being synthesised.
  uint8_t unit_info_mode;
  TtsFile* unit_info_binary_file;
  TtsFile* unit_info_text_file;

  // Marks of the extended buffer call: the last one reported, and the output
  // samples counted so far.
  int32_t last_mark;
  int32_t output_samples;

  // Set when a unit's audio or pitch marks came back short or could not be
  // decoded (a voice file cut or damaged after its load): the call fails
  // rather than speak silence in their place.
  uint8_t data_fault;

  // The phrase's synthesis list: room for unit_capacity units (null before
  // the call's first phrase), of which unit_count are the phrase's.
  IPUnit* units;
  int32_t unit_capacity;
  uint16_t unit_count;
  // Non-null while the current unit's samples and periods were prepared by
  // join smoothing but not yet synthesised.
  IPUnit* pending_smoothing;

  // Word pauses: the last pause computed (samples), and the source span of
  // the last word whose timing entry was opened (a pause's entry takes it).
  int32_t word_pause;
  int32_t last_word_start;
  int32_t last_word_end;

  // The unit's pitch periods as overlap-add reads them (its frames are
  // built from them in the thread's areas).
  std::array<uint16_t, qx::kPitchPeriodCapacity> pitch_periods;
  // The samples of the pending smoothed unit while it waits for the next
  // chunk (the thread's unit buffer may serve other calls meanwhile): room
  // for held_capacity samples, grown to the longest unit held and kept for
  // the call (null before the first).
  int16_t* held_samples;
  int32_t held_capacity;

  // The buffer of unit-record reads. (The data-file bytes read, the decoded
  // recordings and the sample buffers are the thread's: qx::WaveAreas.)
  std::array<uint8_t, qx::kMaxUnitRecordSize> unit_record;

  // Overlap-add: the end of the previous unit kept for the next one.
  std::array<int16_t, qx::kCrossFadeCapacity> tail;
  int16_t tail_saved;  // samples in the tail buffer
  // Samples of the previous unit's end pending to be cross-faded into the
  // next unit (0: the next unit starts without a tail).
  int16_t tail_length;
  // Output samples the phrase's re-timed units wrote beyond (negative: short
  // of) their stretched analysis lengths, which the next re-timed unit makes
  // up for; within one pitch period either way.
  int32_t timing_drift;
};
static_assert(std::is_trivially_copyable_v<SynthesisWork>);

namespace qx {

// Makes room in the synthesis list for `count` units (kept within 0 and
// kMaxIPUnits); the units held stay. The room grows in steps (at least
// doubling) so that a call's phrases seldom reallocate it.
void ReserveSynthesisUnits(SynthesisWork* work, int32_t count);
// Frees the synthesis list (no room left) and the held unit samples.
void FreeSynthesisUnits(SynthesisWork* work);

// The synthesis list's room as a span of units.
inline std::span<IPUnit> SynthesisUnitRoom(const SynthesisWork& work) {
  if (work.units == nullptr) return {};
  return {work.units, static_cast<size_t>(std::clamp<int32_t>(work.unit_capacity, 0, kMaxIPUnits))};
}

}  // namespace qx
