// Phrase synthesis into the output chunk.
#include "core/wave/phrase_synthesis.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "core/runtime/memory.h"
#include "core/wave/join_smoothing.h"
#include "core/wave/overlap_add.h"
#include "core/wave/selected_units.h"
#include "core/wave/unit_fetch.h"
#include "core/wave/unit_list.h"

namespace {

// Writes `bytes` zero bytes at the chunk's byte count (never past the chunk).
void WriteSilence(SynthesisWork& work, int64_t bytes) {
  const int32_t at = std::clamp(work.chunk_bytes, 0, qx::kChunkBytes);
  const auto count = static_cast<int32_t>(std::clamp<int64_t>(bytes, 0, qx::kChunkBytes - at));
  if (work.chunk_destination != nullptr) std::memset(work.chunk_destination + at, 0, static_cast<size_t>(count));
  work.chunk_bytes = at + count;
}

// The unit's pitch periods and analysis frames (in the thread's areas).
// Smoothing left its periods in the pitch-period array; otherwise they are
// read from the voice.
void BuildFrames(SynthesisWork& work, const VoiceDatabase* voice, const IPUnit& unit, bool smoothed) {
  qx::WaveAreas& areas = qx::ThreadWaveAreas();
  if (qx::PlaysAsRecorded(unit)) {
    areas.frame_count = 0;
    return;
  }
  const int32_t periods = smoothed ? std::min<int32_t>(unit.pitch_mark_count, qx::kPitchPeriodCapacity)
                                   : qx::FetchUnitPitchPeriods(work.pitch_periods, unit, &work, voice);
  IPUnit counted = unit;
  counted.pitch_mark_count = static_cast<uint16_t>(periods);
  areas.frame_count = static_cast<int16_t>(get_wtab_voiced(areas.frames, work.pitch_periods, counted));
}

// Whether the chunk can take the unit: its expected length and a margin, and
// everything it may write. A unit is always started in an empty chunk (what
// does not fit is cut at the chunk's end), so every chunk makes progress.
bool ChunkTakes(const SynthesisWork& work, const IPUnit& unit) {
  if (work.chunk_bytes <= 0) return true;
  const int64_t expected = qx::ScaledLength(qx::DurationRate(unit.speed), unit.length);
  const qx::WaveAreas& areas = qx::ThreadWaveAreas();
  const auto frames =
      std::span<const PitchFrame>(areas.frames)
          .first(static_cast<size_t>(std::clamp<int32_t>(areas.frame_count, 0, qx::kPitchPeriodCapacity)));
  const int64_t need = std::max<int64_t>(qx::kChunkMargin + 2 * expected, 2 * qx::UnitOutputBound(unit, frames));
  return int64_t{work.chunk_bytes} + need <= qx::kChunkBytes;
}

// The pending smoothed unit's samples, from the thread's unit buffer into
// the call's held samples (grown to the unit's length), before the call
// returns with a full chunk.
void HoldUnitSamples(SynthesisWork& work, const IPUnit& unit) {
  const int32_t length = std::clamp(unit.length, 0, qx::kUnitSampleCapacity);
  if (work.held_samples == nullptr || length > work.held_capacity) {
    const int32_t capacity = std::max(length, 1);
    work.held_samples = static_cast<int16_t*>(
        ExternRealloc(work.held_samples, static_cast<uint32_t>(capacity) * sizeof(int16_t)));
    work.held_capacity = capacity;
  }
  std::copy_n(qx::ThreadWaveAreas().unit_samples.begin(), length, work.held_samples);
}

// The held samples back in the thread's unit buffer, as smoothing left them
// there: the unit's samples, 0 after them.
void RestoreHeldSamples(const SynthesisWork& work, const IPUnit& unit) {
  qx::WaveAreas& areas = qx::ThreadWaveAreas();
  const int32_t held = work.held_samples != nullptr ? std::min(work.held_capacity, qx::kUnitSampleCapacity) : 0;
  const int32_t length = std::clamp(unit.length, 0, held);
  std::copy_n(work.held_samples, length, areas.unit_samples.begin());
  const int32_t used = std::clamp(areas.unit_samples_used, length, qx::kUnitSampleCapacity);
  std::fill(areas.unit_samples.begin() + length, areas.unit_samples.begin() + used, int16_t{0});
  areas.unit_samples_used = length;
}

}  // namespace

int32_t SynthesizePhrase(SynthesisWork* wave, qx::SentenceCursor* cursor, SynthSentence* sentence_record,
                         const UnitSelectionWork* selection, const VoiceDatabase* voice,
                         const qx::VoiceSettings* settings) {
  if (wave == nullptr || sentence_record == nullptr) return 1;
  SynthSentence& sentence = *sentence_record;
  SynthesisWork& work = *wave;

  if (sentence.current_unit == 0 && work.chunk_full == 0) {
    const int32_t p = std::clamp<int32_t>(sentence.current_phrase, 0, qx::kMaxSentencePhrases - 1);
    const SynthPhrase& phrase = sentence.phrases[p];
    work.unit_count = 0;
    work.pending_smoothing = nullptr;
    qx::ForgetDecodedRecordings();
    // Each target gives at most a word pause and a unit, and the phrase may
    // end with the text's final pause: room for all of them (up to the
    // language's limit) leaves the list as a full-sized one would be.
    const int64_t bound = 2 * int64_t{selection != nullptr ? qx::PhraseTargetCount(*selection) : 0} + 2;
    qx::ReserveSynthesisUnits(wave, static_cast<int32_t>(std::min<int64_t>(bound, qx::PhraseUnitLimit())));
    Get_IP_Info(qx::SynthesisUnitRoom(work), wave, cursor, sentence_record, selection, phrase.first_word, phrase.word_count, settings);
    if (work.unit_info_mode != 0) {
      // The list went to the dump files; the phrase counts as finished.
      work.chunk_bytes += 2;
      if (work.chunk_bytes > qx::kChunkBytes) work.chunk_bytes = 0;
      return 0;
    }
    if (selection != nullptr) qx::PlanPhraseReads(*selection, wave, voice);
    work.tail_length = 0;
    work.timing_drift = 0;
    mapping_sync_info(wave, sentence_record, qx::SynthesisUnitRoom(work).first(work.unit_count));
  }

  const int32_t count = std::min<int32_t>(work.unit_count, static_cast<int32_t>(qx::SynthesisUnitRoom(work).size()));
  for (int32_t i = sentence.current_unit; i < count; ++i) {
    IPUnit& unit = work.units[i];
    const int32_t before = work.chunk_bytes;
    if (unit.kind == qx::kPauseUnit) {
      const int64_t bytes = 2 * int64_t{std::max(unit.length, 0)};
      if (before + bytes > qx::kChunkBytes) {
        // The pause is split exactly at the chunk's end; its rest opens the
        // next chunk.
        const int32_t room = qx::kChunkBytes - before;
        WriteSilence(work, room);
        unit.length = static_cast<int32_t>((bytes - room) / 2);
        qx::CountUnitSamples(wave, unit, static_cast<uint32_t>((work.chunk_bytes - before) >> 1));
        work.chunk_full = 1;
        return 0;
      }
      WriteSilence(work, bytes);
      work.tail_length = 0;
    } else {
      if (work.pending_smoothing == nullptr) {
        work.pending_smoothing = smoothing_unit(wave, selection, voice, i);
      } else {
        RestoreHeldSamples(work, unit);
      }
      const bool smoothed = work.pending_smoothing != nullptr;
      BuildFrames(work, voice, unit, smoothed);
      if (!ChunkTakes(work, unit)) {
        // The unit opens the next chunk; its smoothing is kept.
        if (smoothed) HoldUnitSamples(work, unit);
        work.chunk_full = 1;
        return 0;
      }
      if (!smoothed) {
        qx::WaveAreas& areas = qx::ThreadWaveAreas();
        qx::FetchUnitSamples(areas.unit_samples, &areas.unit_samples_used, unit, wave, voice);
      }
      synthesize_unit(wave, i);
      work.pending_smoothing = nullptr;
    }
    qx::CountUnitSamples(wave, unit, static_cast<uint32_t>((work.chunk_bytes - before) >> 1));
    sentence.current_unit = static_cast<uint16_t>(i + 1);
  }

  // A list without units (no target of the phrase got a unit) finishes the
  // phrase like any other.
  work.chunk_full = 0;
  return 1;
}
