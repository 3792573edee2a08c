// The routines of the programming interface's level that a language may
// replace with its own of the same contract: the load of the common data,
// the input filter, the stages of a sentence (the analysis logs among them)
// and the two stages of every phrase. The language table points
// at an ApiHooks whose members the language sets for the routines it
// replaces; every other member keeps the core routine.
//
// The stages take the voice and the call record. A stage a table leaves null
// is skipped and counts as done: a null synthesize_phrase finishes every
// phrase without audio, and the drivers then deliver texts without samples.
#pragma once

#include <cstdint>

#include "core/api/call_stages.h"
#include "core/api/loaders.h"
#include "core/api/records.h"
#include "core/markup/text_filter.h"
#include "core/prosody/duration_pitch.h"
#include "core/prosody/word_records.h"
#include "core/runtime/language.h"

namespace qx {

using CallStage = int32_t (*)(FixedTIB* voice, VariableTIB* call);

struct ApiHooks {
  // The common data: loaded at the first load of the process, freed with the
  // last voice (load_CommonDB, unload_CommonDB).
  decltype(&::load_CommonDB) load_common_db = &::load_CommonDB;
  decltype(&::unload_CommonDB) unload_common_db = &::unload_CommonDB;
  // The language's own common data, loaded by load_CommonDB after the
  // break-index tree (1, or -1 with the error code set, leaving nothing
  // loaded) and released by unload_CommonDB; null: none.
  int32_t (*load_language_data)(CommonTIB* common, uint16_t* error) = nullptr;
  int32_t (*unload_language_data)(CommonTIB* common) = nullptr;

  // The input filter every text driver runs (InitialTextProcess, with the
  // choice of reading the client's text in place).
  decltype(&FilterClientText) initial_text_process = &FilterClientText;

  // The stages of a sentence. PreprocessSentence, the one sentence
  // preparation of every language, runs them in this order: extraction, the
  // word records (the part-of-speech step), breaks and phrases, the phone
  // context, the analysis logs, the syllable features of the predictions,
  // the durations, the pitch, and last the finishing step of a sentence that
  // went through every stage. A stage answers 0 (or a negative text position
  // from extraction) when the sentence cannot be spoken.
  CallStage extract_one_sentence = &ExtractSentenceStage;
  CallStage get_pos_tag_from_tp = &WordRecordsStage<&::GetPOSTagFromTP_ZR>;
  CallStage predict_break_index = &PredictBreakIndexStage;
  CallStage get_phoneme_context = &PhoneContextStage;
  CallStage print_reports = &PrintReports;
  // The core's predictions compute their features themselves: no step of
  // its own (GetCartInfo).
  CallStage get_cart_info = nullptr;
  CallStage predict_duration = &PredictionStage<&::Predict_Duration>;
  CallStage predict_pitch = &PredictionStage<&::Predict_Pitch>;
  // The core's record is the sentence the phrase stages read: nothing is
  // left to do. A language that prepares a record of its own writes what
  // the phrase stages read into the core's record here.
  CallStage finish_sentence = nullptr;

  // The two stages of every phrase (PhraseToSpeech runs them by run mode).
  CallStage select_phrase_units = &SelectPhraseUnits;
  CallStage synthesize_phrase = &SynthesizePhraseStage;
};

// The core's own routines.
inline constexpr ApiHooks kCoreApiHooks{};

// The language's programming-interface hooks, or the core routines when it
// has none.
inline const ApiHooks& CurrentApiHooks() {
  const ApiHooks* hooks = CurrentLanguage().api_hooks;
  return hooks != nullptr ? *hooks : kCoreApiHooks;
}

}  // namespace qx
