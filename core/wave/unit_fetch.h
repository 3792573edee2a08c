// Fetching a database unit for synthesis: its compressed audio from the
// voice's ".dat" file, decoded, cut to the requested half and scaled by the
// volume; and its pitch periods from the ".upm" file. The voice's data files
// are untrusted: a unit whose audio cannot be read or decoded in full is
// fetched as silence where samples are missing, never past a buffer.
#pragma once

#include <cstdint>
#include <span>

#include "core/wave/ip_unit.h"

struct SynthesisWork;
struct VoiceDatabase;
struct UnitInfo;
struct UnitSelectionWork;

// Fills `out` with the unit's samples: its length samples of the decoded
// recording, from the start for a whole unit or a left half, from left-half
// length - first pitch period for a right half; samples the recording does not
// hold, and the rest of `out`, are 0. Unless the volume is 100 every sample
// becomes (sample x volume) / 100, limited to 32766 and -32767. Returns 1, or 0
// when the unit's audio could not be read or decoded in full.
// The recording is decoded through the thread's wave areas, or taken from the
// recordings decoded there since ForgetDecodedRecordings; its stream may come
// from a part of the data file read there since then.
int32_t FetchPcmDataFromDB(std::span<int16_t> out, const IPUnit& unit, SynthesisWork* wave,
                           const VoiceDatabase* voice);

// Reads the unit's pitch periods: its pitch-mark count of bytes at its
// pitch-mark offset in its data file's ".upm" file, each doubled. Returns the
// number of periods read (at most the span's size; 0 when nothing can be read).
int32_t get_Ipml_PM(std::span<uint16_t> periods, const IPUnit& unit, const VoiceDatabase* voice);

// Prepares another unit for join smoothing: reads unit `unit_id`'s record into
// `info`, completes `record` (its half already set) from it, fetches its
// samples and reads its periods; the record's pitch-mark count becomes the
// number of periods read. Returns 1, or 0 when the unit's record cannot be
// read (the record is then left as it was).
int32_t GetUnitData_Interp(IPUnit* record, std::span<int16_t> samples, std::span<uint16_t> periods, int32_t unit_id,
                           UnitInfo* info, SynthesisWork* wave, const VoiceDatabase* voice);

namespace qx {

// FetchPcmDataFromDB into one of the call's sample buffers, whose first
// *used samples are all that may be other than 0: clears only those of them
// past the unit's samples, and sets *used to the unit's sample count.
int32_t FetchUnitSamples(std::span<int16_t> out, int32_t* used, const IPUnit& unit, SynthesisWork* wave,
                         const VoiceDatabase* voice);

// get_Ipml_PM for a unit to be spoken: pitch marks that come back short
// mark the call's data fault.
int32_t FetchUnitPitchPeriods(std::span<uint16_t> periods, const IPUnit& unit, SynthesisWork* wave,
                              const VoiceDatabase* voice);

// GetUnitData_Interp into one of the call's sample buffers, kept as
// FetchUnitSamples keeps it (null `used`: the buffer is cleared in full).
// A caller that reads only the samples of the first `periods_read` periods
// (after EvenOutMarks) gets at least those, the rest of the unit cut (and
// decoded only as far as they need); a negative count, or one of all the
// periods or more, fetches the whole unit.
int32_t PrepareNeighbour(IPUnit* record, std::span<int16_t> samples, int32_t* used, std::span<uint16_t> periods,
                         int32_t unit_id, UnitInfo* info, SynthesisWork* wave, const VoiceDatabase* voice,
                         int32_t periods_read);

// Empties the thread's decoded recordings, the parts of the data files read
// and the read plan: the next fetch reads and decodes afresh.
// Every phrase begins with it.
void ForgetDecodedRecordings();

// The thread's read plan for the phrase `selection` chose, whose units are
// in `wave`'s list: the stream of each unit spoken and, at each of its joins
// that join smoothing blends, the stream of the neighbour's continuation it
// blends with (where the voice keeps its unit records), as runs of streams
// that follow one another in a file. A read for a stream
// in a run then takes, in one system call, the rest of the run with it and
// nothing past it; one for any other stream reads ahead a fixed length. The
// plan only sizes reads: a plan left by another call's phrase costs bytes,
// never samples.
void PlanPhraseReads(const UnitSelectionWork& selection, SynthesisWork* wave, const VoiceDatabase* voice);

// A sample scaled by a volume in percent: (sample x volume) / 100 truncated
// toward zero; a product above 3276699 gives 32766, one below -3276799 gives
// -32767.
constexpr int16_t VolumeSample(int16_t sample, int32_t volume) {
  const int64_t product = int64_t{sample} * volume;
  if (product > 3276699) return 32766;
  if (product < -3276799) return -32767;
  return static_cast<int16_t>(product / 100);
}

}  // namespace qx
