// What a language brings to the prosody stages: its preprocessor's
// per-sentence entry and the reader of its sentence (the front end), and the
// prosody routines it may replace with its own of the same contract: the
// break-index tree step and the feature vectors of the duration and pitch
// trees. The language table points at a ProsodyHooks whose members the
// language sets; every other member keeps the core's.
#pragma once

#include <cstdint>

#include "core/prosody/break_index.h"
#include "core/prosody/duration_pitch.h"
#include "core/prosody/front_end.h"
#include "core/runtime/language.h"

namespace qx {

struct ProsodyHooks {
  // The preprocessor's per-sentence entry (EngTPP_TextPreprocessing): reads
  // one sentence of the NUL-terminated `text` into the per-call record.
  // Returns 1. Null while the language has no preprocessor.
  int32_t (*text_preprocessing)(const char* text, void* preprocessor) = nullptr;
  // Reads the per-call record's sentence into the pipeline's view of it: word
  // count, bytes consumed, WH-question flag and the words. Returns 1. Null
  // while the language has no preprocessor.
  int32_t (*read_sentence)(const void* preprocessor, PreprocessedSentence* sentence) = nullptr;

  // The minor breaks the break-index tree inserts (FindBreakIndex_CART,
  // called by Predict_BreakIndex).
  decltype(&::FindBreakIndex_CART) find_break_index_cart = &::FindBreakIndex_CART;
  // The features of the duration and pitch trees (called by Predict_Duration
  // and Predict_Pitch).
  decltype(&::GetDurationFeature) get_duration_feature = &::GetDurationFeature;
  decltype(&::GetPitchFeature) get_pitch_feature = &::GetPitchFeature;
};

// The core's own routines.
inline constexpr ProsodyHooks kCoreProsodyHooks{};

// The language's prosody hooks, or the core's when it has none.
inline const ProsodyHooks& CurrentProsodyHooks() {
  const ProsodyHooks* hooks = CurrentLanguage().prosody_hooks;
  return hooks != nullptr ? *hooks : kCoreProsodyHooks;
}

}  // namespace qx
