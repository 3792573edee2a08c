#include "core/api/synthesis_stages.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "core/prosody/break_index.h"
#include "core/prosody/duration_pitch.h"
#include "core/prosody/sentence_extraction.h"
#include "core/prosody/word_records.h"
#include "core/runtime/language.h"
#include "core/runtime/memory.h"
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

std::atomic<const SynthesisStages*> g_synthesis_stages{&kDefaultStages};

namespace {

const CommonTIB* CommonOf(const FixedTIB* voice) { return voice != nullptr ? voice->common : nullptr; }

// The markup's point lists as sentence extraction reads them: the same
// arrays, with the counts kept inside what the lists hold.
std::array<MarkupPoints, kProsodyKindCount> PointsOf(const MarkupState& markup) {
  std::array<MarkupPoints, kProsodyKindCount> points{};
  for (int kind = 0; kind < kProsodyKindCount; ++kind) {
    const ProsodyPT& list = markup.prosody_points[static_cast<size_t>(kind)];
    const bool held = list.positions != nullptr && list.values != nullptr;
    points[static_cast<size_t>(kind)] = {held ? std::clamp(list.count, 0, list.capacity) : 0, list.cursor,
                                         list.positions, list.values};
  }
  return points;
}

}  // namespace

const SynthesisStages& DefaultSynthesisStages() { return kDefaultStages; }

const SynthesisStages& CurrentSynthesisStages() { return *g_synthesis_stages.load(std::memory_order_acquire); }

void SetSynthesisStages(const SynthesisStages* stages) {
  g_synthesis_stages.store(stages != nullptr ? stages : &kDefaultStages, std::memory_order_release);
}

int32_t ExtractSentenceStage(FixedTIB* voice, VariableTIB* call) {
  std::array<MarkupPoints, kProsodyKindCount> points = PointsOf(call->markup);
  const TextFilterMaps& maps = call->filter_maps;
  const CommonTIB* common = CommonOf(voice);

  SentenceCall sentence{};
  sentence.text = call->text;
  sentence.text_length = call->text_length;
  sentence.text_position = call->text_position;
  sentence.end_of_text = call->end_of_text;
  sentence.maps = {maps.start_map, maps.end_map, maps.character_map, maps.source_length};
  sentence.highlight_type = common != nullptr ? common->highlight_type : 0;
  sentence.pitch = {call->call_pitch, call->call_gave_pitch};
  sentence.speed = {call->call_speed, call->call_gave_speed};
  sentence.volume = {call->call_volume, call->call_gave_volume};
  sentence.voice_pitch = voice->pitch;
  sentence.voice_speed = voice->speed;
  sentence.voice_volume = voice->volume;
  sentence.words = &call->word_prosody;
  sentence.points = points.data();
  sentence.final_pause = call->final_pause;
  sentence.preprocessor = call->preprocessor;
  sentence.sentence = call->sentence;

  const int32_t position = ExtractOneSentence(&sentence);

  call->end_of_text = sentence.end_of_text;
  call->base_pitch = sentence.base_pitch;
  call->base_speed = sentence.base_speed;
  call->base_volume = sentence.base_volume;
  call->final_pause = sentence.final_pause;
  for (size_t kind = 0; kind < points.size(); ++kind) call->markup.prosody_points[kind].cursor = points[kind].cursor;
  return position;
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
  const auto context = CurrentLanguage().get_phoneme_context;
  return context != nullptr ? context(call->sentence) : 1;
}

int32_t PhraseStage(FixedTIB* voice, VariableTIB* call) {
  // Unit selection's work areas are large: a call gets them when its first
  // phrase is selected, outside the engine lock, and frees them with itself.
  if (call->selection == nullptr && call->run_mode != kRunStopAfterTagging && call->run_mode != kRunNoSelection) {
    call->selection = static_cast<UnitSelectionWork*>(ExternCalloc(1, sizeof(UnitSelectionWork)));
    InitUnitSelectionWork(call->selection, call->sentence);
  }
  return PhraseToSpeech(voice, call);
}

}  // namespace qx
