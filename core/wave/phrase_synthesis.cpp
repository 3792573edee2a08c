// Phrase synthesis into the output chunk.
#include "core/wave/phrase_synthesis.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "core/api/records.h"
#include "core/runtime/language.h"
#include "core/wave/join_smoothing.h"
#include "core/wave/overlap_add.h"
#include "core/wave/selected_units.h"
#include "core/wave/unit_fetch.h"
#include "core/wave/unit_list.h"

namespace {

// Writes `bytes` zero bytes at the chunk's byte count (never past the chunk).
void WriteSilence(VariableTIB* call, int64_t bytes) {
  const int32_t at = std::clamp(call->chunk_bytes, 0, qx::kChunkBytes);
  const auto count = static_cast<int32_t>(std::clamp<int64_t>(bytes, 0, qx::kChunkBytes - at));
  if (call->chunk_destination != nullptr) std::memset(call->chunk_destination + at, 0, static_cast<size_t>(count));
  call->chunk_bytes = at + count;
}

// The unit's pitch periods and analysis frames. Smoothing left its periods in
// the pitch-period array; otherwise they are read from the voice.
void BuildFrames(VariableTIB* call, const FixedTIB* voice, const IPUnit& unit, bool smoothed) {
  SynthesisWork& work = call->wave;
  if (unit.pitch == 100 && qx::DurationRate(unit.speed) == 100) {
    work.frame_count = 0;
    return;
  }
  const int32_t periods = smoothed ? std::min<int32_t>(unit.pitch_mark_count, qx::kPitchPeriodCapacity)
                                   : get_Ipml_PM(work.pitch_periods, unit, voice);
  IPUnit counted = unit;
  counted.pitch_mark_count = static_cast<uint16_t>(periods);
  work.frame_count = static_cast<int16_t>(get_wtab_voiced(work.frames, work.pitch_periods, counted));
}

// Whether the chunk can take the unit: its expected length and a margin, and
// everything it may write. A unit is always started in an empty chunk (what
// does not fit is cut at the chunk's end), so every chunk makes progress.
bool ChunkTakes(const VariableTIB* call, const IPUnit& unit) {
  if (call->chunk_bytes <= 0) return true;
  const int64_t expected = qx::ScaledLength(qx::DurationRate(unit.speed), unit.length);
  const SynthesisWork& work = call->wave;
  const auto frames =
      std::span<const PitchFrame>(work.frames)
          .first(static_cast<size_t>(std::clamp<int32_t>(work.frame_count, 0, qx::kPitchPeriodCapacity)));
  const int64_t need = std::max<int64_t>(qx::kChunkMargin + 2 * expected, 2 * qx::UnitOutputBound(unit, frames));
  return int64_t{call->chunk_bytes} + need <= qx::kChunkBytes;
}

}  // namespace

int32_t SynthesizePhrase(VariableTIB* call, FixedTIB* voice) {
  if (call == nullptr || call->sentence == nullptr) return 1;
  SynthSentence& sentence = *call->sentence;
  SynthesisWork& work = call->wave;

  if (sentence.current_unit == 0 && call->chunk_full == 0) {
    const int32_t p = std::clamp<int32_t>(sentence.current_phrase, 0, qx::kMaxSentencePhrases - 1);
    const SynthPhrase& phrase = sentence.phrases[p];
    work.unit_count = 0;
    work.pending_smoothing = nullptr;
    Get_IP_Info(work.units, call, phrase.first_word, phrase.word_count, voice);
    if (call->unit_info_mode != 0) {
      // The list went to the dump files; the phrase counts as finished.
      call->chunk_bytes += 2;
      if (call->chunk_bytes > qx::kChunkBytes) call->chunk_bytes = 0;
      return 0;
    }
    work.tail_length = 0;
    mapping_sync_info(call, std::span<IPUnit>(work.units).first(work.unit_count));
  }

  const int32_t count = std::min<int32_t>(work.unit_count, qx::kMaxIPUnits);
  for (int32_t i = sentence.current_unit; i < count; ++i) {
    IPUnit& unit = work.units[i];
    const int32_t before = call->chunk_bytes;
    if (unit.kind == qx::kPauseUnit) {
      const int64_t bytes = 2 * int64_t{std::max(unit.length, 0)};
      if (before + bytes > qx::kChunkBytes) {
        // The pause is split exactly at the chunk's end; its rest opens the
        // next chunk.
        const int32_t room = qx::kChunkBytes - before;
        WriteSilence(call, room);
        unit.length = static_cast<int32_t>((bytes - room) / 2);
        qx::CountUnitSamples(call, unit, static_cast<uint32_t>((call->chunk_bytes - before) >> 1));
        call->chunk_full = 1;
        return 0;
      }
      WriteSilence(call, bytes);
      work.tail_length = 0;
    } else {
      if (work.pending_smoothing == nullptr) work.pending_smoothing = smoothing_unit(call, voice, i);
      const bool smoothed = work.pending_smoothing != nullptr;
      BuildFrames(call, voice, unit, smoothed);
      if (!ChunkTakes(call, unit)) {
        // The unit opens the next chunk; its smoothing is kept.
        call->chunk_full = 1;
        return 0;
      }
      if (!smoothed) FetchPcmDataFromDB(work.unit_samples, unit, call, voice);
      synthesize_unit(call, i);
      work.pending_smoothing = nullptr;
    }
    qx::CountUnitSamples(call, unit, static_cast<uint32_t>((call->chunk_bytes - before) >> 1));
    sentence.current_unit = static_cast<uint16_t>(i + 1);
  }

  // A list without units (no target of the phrase got a unit) finishes the
  // phrase like any other.
  call->chunk_full = 0;
  return 1;
}

int32_t PhraseToSpeech(FixedTIB* voice, VariableTIB* call) {
  if (call == nullptr || voice == nullptr || call->run_mode == qx::kRunStopAfterTagging) return 0;
  if (call->chunk_full == 0) {
    if (call->run_mode == qx::kRunNoSelection || call->sentence == nullptr || call->selection == nullptr) return 0;
    UnitSelectionWork& selection = *call->selection;
    if (selection.candidates[0] == nullptr) qx::InitUnitSelectionWork(&selection, call->sentence);
    selection.sentence = call->sentence;
    selection.target_count = 0;
    const auto select = qx::CurrentLanguage().unit_selection;
    if (select == nullptr) return 0;
    select(call->sentence->current_phrase, &selection, &voice->db.units);
    if (selection.target_count <= 0) return 0;
  }
  if (call->run_mode == qx::kRunSelectionOnly) return 0;
  SynthesizePhrase(call, voice);
  return 0;
}
