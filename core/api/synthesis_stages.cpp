/*
 * Supplies the built-in steps that take a call from text to sound, as a table of function pointers
 * that can be swapped as a whole while the program runs. The stages are thin adapters: they pick
 * the needed parts out of the voice and the call record and pass them on. Sentence stages work on
 * the sentence held by the call, which the phrase stage then reads. PhraseStage provides the
 * selection work area before PhraseToSpeech selects units and synthesises them.
 */
#include "core/api/synthesis_stages.h"

#include <atomic>

#include "core/prosody/break_index.h"
#include "core/prosody/duration_pitch.h"
#include "core/prosody/sentence_extraction.h"
#include "core/prosody/word_records.h"
#include "core/runtime/language.h"
#include "core/runtime/memory.h"
#include "core/select/selection_hooks.h"
#include "core/select/selection_records.h"
#include "core/wave/phrase_synthesis.h"

namespace qx {

namespace {

constexpr SynthesisStages kDefaultStages{
    .extract_sentence = &ExtractSentenceStage,
    .build_words = &BuildWordsStage,
    .predict_breaks = &PredictBreaksStage,
    .phoneme_context = &PhonemeContextStage,
    .predict_duration = &PredictDurationStage,
    .predict_pitch = &PredictPitchStage,
    .phrase_to_speech = &PhraseStage,
};

}  // namespace

// Starts at the default table and is never set to null, so readers can dereference it unchecked.
std::atomic<const SynthesisStages*> g_synthesis_stages{&kDefaultStages};

namespace {

const CommonTIB* CommonOf(const FixedTIB* voice) { return voice != nullptr ? voice->common : nullptr; }

}  // namespace

const SynthesisStages& DefaultSynthesisStages() { return kDefaultStages; }

const SynthesisStages& CurrentSynthesisStages() { return *g_synthesis_stages.load(std::memory_order_acquire); }

void SetSynthesisStages(const SynthesisStages* stages) {
  // Null brings the defaults back. Only the pointer is stored, so a caller's table must outlive
  // its use; the release store pairs with the acquire load above, making the table's contents
  // visible to other threads.
  g_synthesis_stages.store(stages != nullptr ? stages : &kDefaultStages, std::memory_order_release);
}

int32_t ExtractSentenceStage(FixedTIB* voice, VariableTIB* call) {
  const CommonTIB* common = CommonOf(voice);
  return ExtractOneSentence(&call->cursor, call->sentence, &call->word_prosody, &call->markup, call->filter_maps,
                            common != nullptr ? common->highlight_type : uint8_t{0}, voice->settings,
                            call->preprocessor);
}

int32_t BuildWordsStage(FixedTIB* /*voice*/, VariableTIB* call) {
  return GetPOSTagFromTP_ZR(call->sentence, call->preprocessor);
}

int32_t PredictBreaksStage(FixedTIB* voice, VariableTIB* call) {
  const CommonTIB* common = CommonOf(voice);
  return Predict_BreakIndex(common != nullptr ? &common->bi_tree : nullptr, call->sentence, call->preprocessor,
                            call->word_prosody.breaks);
}

int32_t PredictDurationStage(FixedTIB* voice, VariableTIB* call) {
  return Predict_Duration(voice->db.trees, call->sentence);
}

int32_t PredictPitchStage(FixedTIB* voice, VariableTIB* call) {
  return Predict_Pitch(voice->db.trees, call->sentence);
}

int32_t PhonemeContextStage(FixedTIB* /*voice*/, VariableTIB* call) {
  const auto context = CurrentSelectionHooks().get_phoneme_context;
  // Without a hook the answer is 1, since 0 would read as a failed stage.
  return context != nullptr ? context(call->sentence) : 1;
}

int32_t PhraseStage(FixedTIB* voice, VariableTIB* call) {
  // Unit selection's work areas are large: a call gets them when its first
  // phrase is selected, outside the engine lock, and frees them with itself.
  if (call->selection == nullptr && call->run_mode != kRunStopAfterTagging && call->run_mode != kRunNoSelection) {
    // Later phrases find the pointer set and reuse this area.
    call->selection = static_cast<UnitSelectionWork*>(ExternCalloc(1, sizeof(UnitSelectionWork)));
    InitUnitSelectionWork(call->selection, call->sentence);
  }
  return PhraseToSpeech(voice, call);
}

}  // namespace qx

int32_t PhraseToSpeech(FixedTIB* voice, VariableTIB* call) {
  using namespace qx;
  if (call == nullptr || voice == nullptr || call->run_mode == kRunStopAfterTagging) return 0;
  // A phrase resumed with the flag at 1 skips this block and goes on with the targets already in
  // the work area; selecting again would replace them midway.
  if (call->wave.chunk_full == 0) {
    if (call->run_mode == kRunNoSelection || call->sentence == nullptr || call->selection == nullptr) return 0;
    UnitSelectionWork& selection = *call->selection;
    if (selection.candidates[0] == nullptr) InitUnitSelectionWork(&selection, call->sentence);
    selection.sentence = call->sentence;
    // Cleared first, so that a selection that adds nothing ends at the check below instead of
    // speaking the previous phrase's targets again.
    selection.target_count = 0;
    const auto select = CurrentSelectionHooks().unit_selection;
    if (select == nullptr) return 0;
    select(call->sentence->current_phrase, &selection, &voice->db.units);
    if (selection.target_count <= 0) return 0;
  }
  if (call->run_mode == kRunSelectionOnly) return 0;
  SynthesizePhrase(&call->wave, &call->cursor, call->sentence, call->selection, &voice->db, &voice->settings);
  return 0;
}
