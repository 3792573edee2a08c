// Unit audio and pitch periods from the voice's data files, read at their
// offsets without the engine lock.
#include "core/wave/unit_fetch.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "core/runtime/memory.h"
#include "core/runtime/shared_state.h"
#include "core/unitdb/unit_audio.h"
#include "core/unitdb/voice_database.h"
#include "core/wave/join_smoothing.h"
#include "core/wave/selected_units.h"
#include "core/wave/synthesis_work.h"

namespace {

// The open file of data file `number` in a table of the voice, or null.
TtsFile* DataFile(TtsFile* const* table, const VoiceDatabase* voice, uint32_t number) {
  if (voice == nullptr || table == nullptr) return nullptr;
  if (number >= static_cast<uint32_t>(std::max(voice->open_file_table_size, 0))) return nullptr;
  return table[number];
}

// Offsets of the data files are read through the file layer's 32-bit offsets.
bool Addressable(uint32_t offset) { return offset <= static_cast<uint32_t>(INT32_MAX); }

// Orders planned runs by file, then offset.
bool PlannedBefore(const PlannedRun& a, const PlannedRun& b) {
  const auto file_a = reinterpret_cast<uintptr_t>(a.file);
  const auto file_b = reinterpret_cast<uintptr_t>(b.file);
  return file_a != file_b ? file_a < file_b : a.offset < b.offset;
}

// The bytes to read for the `length` bytes at `offset` of the file, into a
// slot of `capacity` bytes: from there to the end of the planned run that
// holds them (as much of it as the slot holds), else the fixed read-ahead.
uint32_t ReadLength(const qx::WaveAreas& work, const TtsFile* file, uint32_t offset, uint32_t length,
                    uint32_t capacity) {
  const PlannedRun* const first = work.planned.data();
  const PlannedRun* const last = first + std::clamp(work.planned_count, 0, qx::kPlannedRuns);
  // The last run that starts at or before the offset.
  const PlannedRun* run = std::upper_bound(first, last, PlannedRun{file, offset, 0}, PlannedBefore);
  if (run == first || (--run)->file != file || uint64_t{offset} + length > run->end) {
    return std::max(length, std::min(qx::kAudioReadAhead, capacity));
  }
  return static_cast<uint32_t>(std::clamp<uint64_t>(run->end - offset, length, capacity));
}

// The unit's compressed stream, `length` bytes at `offset` of the file or
// as many of them as the file holds: taken from a part of the file read
// since the phrase began, else read with what follows it (ReadLength) into
// the slot read longest ago. Empty when nothing can be read.
std::span<const uint8_t> StreamBytes(qx::WaveAreas& work, const TtsFile* file, uint64_t closed, uint32_t offset,
                                     uint32_t length, uint32_t use) {
  AudioRead* slot = &work.reads[0];
  for (AudioRead& read : work.reads) {
    if (read.file == file && read.files_closed == closed && read.offset <= offset &&
        uint64_t{offset} + length <= uint64_t{read.offset} + read.size) {
      read.last_use = use;
      return std::span<const uint8_t>(read.bytes).subspan(offset - read.offset, length);
    }
    if (slot->file != nullptr && (read.file == nullptr || read.last_use < slot->last_use)) slot = &read;
  }
  const uint32_t wanted = ReadLength(work, file, offset, length, static_cast<uint32_t>(slot->bytes.size()));
  const int32_t got = TTS_fread_at(file, offset, slot->bytes.data(), 1, wanted);
  if (got <= 0) {
    slot->file = nullptr;
    return {};
  }
  slot->file = file;
  slot->files_closed = closed;
  slot->offset = offset;
  slot->size = static_cast<uint32_t>(got);
  slot->last_use = use;
  return std::span<const uint8_t>(slot->bytes).first(std::min(length, slot->size));
}

// The unit's recording, decoded at least up to its first `wanted` samples
// (the whole of it when the decode was not stopped): taken from the
// recordings decoded since the phrase began, or decoded into the slot of the
// same recording, else the slot used longest ago. Null when the audio cannot
// be read at all.
const DecodedRecording* DecodeRecording(const UnitInfo& info, uint32_t data_file, const VoiceDatabase* voice,
                                        int32_t wanted) {
  qx::WaveAreas& work = qx::ThreadWaveAreas();
  TtsFile* file = DataFile(voice->unit_audio_files, voice, data_file);
  const uint32_t length = std::min<uint32_t>(info.compressed_length, work.reads[0].bytes.size());
  if (file == nullptr || length == 0 || !Addressable(info.audio_offset)) return nullptr;
  const uint32_t use = ++work.recording_uses;
  const uint64_t closed = qx::FilesClosed();
  DecodedRecording* slot = &work.recordings[0];
  for (DecodedRecording& recording : work.recordings) {
    if (recording.file == file && recording.files_closed == closed && recording.audio_offset == info.audio_offset &&
        recording.compressed_length == length) {
      if (recording.stopped == 0 || recording.samples >= wanted) {
        recording.last_use = use;
        return &recording;
      }
      // Decoded too short: decoded again, in place.
      slot = &recording;
      break;
    }
    // An empty slot, else the one used longest ago.
    if (slot->file != nullptr && (recording.file == nullptr || recording.last_use < slot->last_use)) {
      slot = &recording;
    }
  }
  const std::span<const uint8_t> stream = StreamBytes(work, file, closed, info.audio_offset, length, use);
  if (stream.empty()) return nullptr;
  uint32_t bytes = 0;
  bool stopped = false;
  const bool ok = qx::DecodeUnitAudioPrefix(stream, slot->pcm, static_cast<size_t>(std::max(wanted, 0)), &bytes,
                                            &stopped) == qx::UnitAudioStatus::kOk;
  slot->file = file;
  slot->files_closed = closed;
  slot->audio_offset = info.audio_offset;
  slot->compressed_length = static_cast<uint16_t>(length);
  slot->samples = static_cast<int32_t>(std::min<uint32_t>(bytes / 2, slot->pcm.size()));
  slot->complete = ok && !stopped && stream.size() == length ? 1 : 0;
  slot->stopped = stopped ? 1 : 0;
  slot->last_use = use;
  return slot;
}

// Whether a fetch whose audio comes back short marks the call's data fault:
// a unit to be spoken does; a neighbour read only to smooth a join does not
// (without it the join is left as it is).
enum class ShortAudio : uint8_t { kFault, kTolerate };

// Fills out[0 .. count-1] with the unit's samples (0 where the recording has
// none), count being its length cut to at most `limit`, and clears what of
// out[count ..] the count `used` says may be set; `used` becomes count. Null
// `used`: out is cleared in full.
int32_t FetchInto(std::span<int16_t> out, int32_t* used, const IPUnit& unit, SynthesisWork* wave,
                  const VoiceDatabase* voice, int32_t limit = INT32_MAX, ShortAudio short_audio = ShortAudio::kFault) {
  const auto size = static_cast<int32_t>(out.size());
  const auto clear_after = [&](int32_t count) {
    const int32_t end = used == nullptr ? size : std::clamp(*used, count, size);
    std::fill(out.begin() + count, out.begin() + end, int16_t{0});
    if (used != nullptr) *used = count;
  };
  if (wave == nullptr || voice == nullptr || unit.unit_info == nullptr) {
    clear_after(0);
    return 0;
  }
  const UnitInfo& info = *unit.unit_info;
  const int32_t start = unit.half == qx::kRightHalfUnit ? int32_t{info.left_samples} - unit.first_pitch : 0;
  const auto count = static_cast<int32_t>(std::clamp<int64_t>(std::min(unit.length, limit), 0, size));
  // A cut unit needs the recording only up to its last sample.
  const int32_t wanted =
      count < unit.length ? static_cast<int32_t>(std::clamp<int64_t>(int64_t{start} + count, 0, INT32_MAX)) : INT32_MAX;
  const DecodedRecording* decoded = DecodeRecording(info, unit.data_file, voice, wanted);
  const int32_t available = decoded == nullptr ? 0 : decoded->samples;
  // out[j] = recording[start + j] where the recording has that sample: for
  // j in [first, end); 0 before and after.
  const auto first = static_cast<int32_t>(std::clamp<int64_t>(-int64_t{start}, 0, count));
  const auto end = static_cast<int32_t>(std::clamp<int64_t>(int64_t{available} - start, first, count));
  std::fill(out.begin(), out.begin() + first, int16_t{0});
  if (end > first) {
    const auto from = decoded->pcm.begin() + (int64_t{start} + first);
    std::copy(from, from + (end - first), out.begin() + first);
  }
  std::fill(out.begin() + end, out.begin() + count, int16_t{0});
  const bool whole = decoded != nullptr && decoded->complete != 0 && first == 0 && end == count;
  // Audio that cannot be read or decoded, or holds fewer samples than the
  // unit's record says, is a damaged voice: no silence is spoken for it.
  const bool missing = decoded == nullptr || (decoded->complete == 0 && decoded->stopped == 0) || end < count;
  if (count > 0 && missing && short_audio == ShortAudio::kFault) wave->data_fault = 1;
  clear_after(count);
  if (unit.volume != 100) {
    for (int32_t j = 0; j < count; ++j) out[j] = qx::VolumeSample(out[j], unit.volume);
  }
  return whole && count == unit.length ? 1 : 0;
}

}  // namespace

int32_t FetchPcmDataFromDB(std::span<int16_t> out, const IPUnit& unit, SynthesisWork* wave,
                           const VoiceDatabase* voice) {
  return FetchInto(out, nullptr, unit, wave, voice);
}

namespace qx {

int32_t FetchUnitSamples(std::span<int16_t> out, int32_t* used, const IPUnit& unit, SynthesisWork* wave,
                         const VoiceDatabase* voice) {
  return FetchInto(out, used, unit, wave, voice);
}

int32_t FetchUnitPitchPeriods(std::span<uint16_t> periods, const IPUnit& unit, SynthesisWork* wave,
                              const VoiceDatabase* voice) {
  const int32_t got = get_Ipml_PM(periods, unit, voice);
  const auto wanted = static_cast<int32_t>(
      std::min<size_t>({unit.pitch_mark_count, periods.size(), static_cast<size_t>(kPitchPeriodCapacity)}));
  if (got < wanted && wave != nullptr) wave->data_fault = 1;
  return got;
}

// Frees the thread's wave areas when the thread ends.
struct WaveAreasOwner {
  WaveAreas* areas = nullptr;
  ~WaveAreasOwner() { ExternFree(areas); }
};

thread_local WaveAreasOwner g_wave_areas;

WaveAreas& ThreadWaveAreas() {
  if (g_wave_areas.areas == nullptr) g_wave_areas.areas = static_cast<WaveAreas*>(ExternCalloc(1, sizeof(WaveAreas)));
  return *g_wave_areas.areas;
}

void ForgetDecodedRecordings() {
  WaveAreas& areas = ThreadWaveAreas();
  for (DecodedRecording& recording : areas.recordings) recording.file = nullptr;
  for (AudioRead& read : areas.reads) read.file = nullptr;
  areas.planned_count = 0;
}

void PlanPhraseReads(const UnitSelectionWork& selection, SynthesisWork* wave, const VoiceDatabase* voice) {
  WaveAreas& areas = ThreadWaveAreas();
  areas.planned_count = 0;
  // Without kept records a neighbour's record would cost a read of its own.
  if (wave == nullptr || voice == nullptr || voice->units.records == nullptr) return;
  const UnitDatabase& units = voice->units;
  // Runs in the phrase's order first: chosen units follow one another in the
  // recordings more often than not, and so do their neighbours.
  int32_t count = 0;
  PlannedRun run{nullptr, 0, 0};
  const auto add_stream = [&](const UnitInfo& info, uint32_t data_file) {
    if (count >= kPlannedRuns) return;
    const TtsFile* file = DataFile(voice->unit_audio_files, voice, data_file);
    if (file == nullptr || info.compressed_length == 0) return;
    const uint64_t end = uint64_t{info.audio_offset} + info.compressed_length;
    if (file == run.file && info.audio_offset >= run.offset && info.audio_offset <= run.end) {
      run.end = std::max(run.end, end);
      return;
    }
    if (run.file != nullptr) areas.planned[static_cast<size_t>(count++)] = run;
    run = {file, info.audio_offset, end};
  };
  const auto add = [&](int64_t id) {
    if (id >= 0 && id < units.unit_count) add_stream(units.records[id], units.records[id].data_file);
  };
  // Each unit spoken, and the neighbour's continuation that join smoothing
  // blends at each of its joins (as smoothing_unit fetches them): at its
  // left join the unit after the previous target's (that unit itself before
  // a right half), at its right join the unit before the next target's (that
  // unit itself after a left half).
  const int32_t spoken = std::min<int32_t>(wave->unit_count, static_cast<int32_t>(SynthesisUnitRoom(*wave).size()));
  for (int32_t i = 0; i < spoken; ++i) {
    const IPUnit& unit = wave->units[i];
    if (unit.kind != kDatabaseUnit) continue;
    const int32_t t = unit.target;
    const SmoothingModes modes = JoinSmoothingModes(wave, &selection, voice, i);
    if (modes.left != kNoSmoothing) {
      const int64_t v = ChosenUnit(selection, t - 1);
      add(unit.half == kRightHalfUnit ? v : v + 1);
    }
    if (unit.unit_info != nullptr) add_stream(*unit.unit_info, unit.data_file);
    if (modes.right != kNoSmoothing) {
      const int64_t w = ChosenUnit(selection, t + 1);
      add(unit.half == kLeftHalfUnit ? w : w - 1);
    }
  }
  if (run.file != nullptr && count < kPlannedRuns) areas.planned[static_cast<size_t>(count++)] = run;
  // Ordered, with the runs that meet or overlap made one.
  const auto first = areas.planned.begin();
  std::sort(first, first + count, PlannedBefore);
  int32_t kept = 0;
  for (int32_t i = 0; i < count; ++i) {
    const PlannedRun& next = areas.planned[static_cast<size_t>(i)];
    PlannedRun* const last = kept > 0 ? &areas.planned[static_cast<size_t>(kept - 1)] : nullptr;
    if (last != nullptr && last->file == next.file && next.offset <= last->end) {
      last->end = std::max(last->end, next.end);
    } else {
      areas.planned[static_cast<size_t>(kept++)] = next;
    }
  }
  areas.planned_count = kept;
}

}  // namespace qx

int32_t get_Ipml_PM(std::span<uint16_t> periods, const IPUnit& unit, const VoiceDatabase* voice) {
  TtsFile* file = voice == nullptr ? nullptr : DataFile(voice->pitch_mark_files, voice, unit.data_file);
  const auto count = static_cast<uint32_t>(std::min<size_t>(unit.pitch_mark_count, periods.size()));
  if (file == nullptr || count == 0 || !Addressable(unit.pitch_mark_offset)) return 0;
  const uint32_t wanted = std::min<uint32_t>(count, qx::kPitchPeriodCapacity);
  if (voice->pitch_mark_bytes != nullptr) {
    // The file's bytes as the load read them: as many as it holds from the offset.
    const KeptFileBytes& kept = voice->pitch_mark_bytes[unit.data_file];
    const uint32_t offset = unit.pitch_mark_offset;
    const uint32_t got = offset < kept.size ? std::min(wanted, kept.size - offset) : 0;
    for (uint32_t k = 0; k < got; ++k) periods[k] = static_cast<uint16_t>(2 * kept.bytes[offset + k]);
    return static_cast<int32_t>(got);
  }
  uint8_t bytes[qx::kPitchPeriodCapacity];
  const int32_t read = TTS_fread_at(file, unit.pitch_mark_offset, bytes, 1, wanted);
  const int32_t got = std::max(read, 0);
  for (int32_t k = 0; k < got; ++k) periods[k] = static_cast<uint16_t>(2 * bytes[k]);
  return got;
}

int32_t GetUnitData_Interp(IPUnit* record, std::span<int16_t> samples, std::span<uint16_t> periods, int32_t unit_id,
                           UnitInfo* info, SynthesisWork* wave, const VoiceDatabase* voice) {
  return qx::PrepareNeighbour(record, samples, nullptr, periods, unit_id, info, wave, voice, INT32_MAX);
}

namespace qx {

int32_t PrepareNeighbour(IPUnit* record, std::span<int16_t> samples, int32_t* used, std::span<uint16_t> periods,
                         int32_t unit_id, UnitInfo* info, SynthesisWork* wave, const VoiceDatabase* voice,
                         int32_t periods_read) {
  if (record == nullptr || info == nullptr || wave == nullptr || voice == nullptr) return 0;
  if (GetUnitData_FileAccess(info, unit_id, wave->unit_record, &voice->units) != 1) return 0;
  Get_UnitData_Info(record, info);
  const int32_t count = get_Ipml_PM(periods, *record, voice);
  // Evening out the marks moves none of the first periods_read of them past
  // the unit's mark periods_read + 1 as read, so the samples before that
  // mark are all a caller reads.
  int32_t limit = INT32_MAX;
  if (periods_read >= 0 && periods_read < count) {
    limit = 0;
    for (int32_t k = 0; k <= periods_read; ++k) limit += periods[static_cast<size_t>(k)];
  }
  FetchInto(samples, used, *record, wave, voice, limit, ShortAudio::kTolerate);
  record->pitch_mark_count = static_cast<uint16_t>(count);
  return 1;
}

}  // namespace qx
