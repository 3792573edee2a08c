// The stages the synthesis loop runs for every sentence and every phrase,
// reached through one process-wide table so that the loop and the drivers
// above it do not depend on which stages are built in.
//
// Every stage takes the call's voice and call record. The default table holds
// the engine's own stages. A stage left null in a table is skipped: a null
// phrase_to_speech finishes every phrase without audio, as run mode 2 does
// (prosody without unit selection), and the drivers then deliver texts
// without samples (header-only files, buffer calls that end with length 0).
#pragma once

#include <cstdint>

#include "core/api/records.h"

namespace qx {

// Run modes of a call (its record's run_mode): how far each sentence goes.
inline constexpr uint8_t kRunPreprocessOnly = 0;    // text preprocessing only
inline constexpr uint8_t kRunStopAfterTagging = 1;  // part-of-speech tagging, no synthesis at all
inline constexpr uint8_t kRunNoSelection = 2;       // prosody without unit selection
inline constexpr uint8_t kRunSelectionOnly = 3;     // unit selection without waveform
inline constexpr uint8_t kRunFullSynthesis = 4;     // everything (the default)

using SynthesisStage = int32_t (*)(FixedTIB* voice, VariableTIB* call);

struct SynthesisStages {
  // Sentence extraction and prosody set-up: extracts the next sentence from
  // the call's text position and returns the new position; sets the call's
  // end-of-text flag when the text is used up (ExtractOneSentence).
  SynthesisStage extract_sentence;
  // The sentence's word records from the preprocessor's words: 1, or 0 when
  // a word yields no phone (GetPOSTagFromTP_ZR).
  SynthesisStage build_words;
  // Boundary symbols and phrases: 1, or 0 on failure (Predict_BreakIndex).
  SynthesisStage predict_breaks;
  // Phone context of every phone: 1, or 0 on failure (GetPhonemeContext).
  SynthesisStage phoneme_context;
  // Phone durations and syllable pitch: 1, or 0 on failure.
  SynthesisStage predict_duration;
  SynthesisStage predict_pitch;
  // Produces the sentence's current phrase into the call's chunk, or the
  // part of it that fits: adds its bytes to the call's chunk byte count
  // (never past kOutputBufferSize), and sets the chunk-full flag when the
  // phrase must go on in the next chunk or the end-of-text flag when nothing
  // is left to speak (PhraseToSpeech).
  SynthesisStage phrase_to_speech;
};

// The engine's own stages.
const SynthesisStages& DefaultSynthesisStages();

// The stages in force: the default ones unless replaced.
const SynthesisStages& CurrentSynthesisStages();

// Replaces the stages in force (null restores the defaults). Set it while no
// call runs: running calls read the table without a lock.
void SetSynthesisStages(const SynthesisStages* stages);

// The stages of the sentence analysis with the call's parts, as the default
// table runs them.
int32_t ExtractSentenceStage(FixedTIB* voice, VariableTIB* call);
int32_t BuildWordsStage(FixedTIB* voice, VariableTIB* call);
int32_t PredictBreaksStage(FixedTIB* voice, VariableTIB* call);
int32_t PredictDurationStage(FixedTIB* voice, VariableTIB* call);
int32_t PredictPitchStage(FixedTIB* voice, VariableTIB* call);
// The language's phone context of the sentence (GetPhonemeContext).
int32_t PhonemeContextStage(FixedTIB* voice, VariableTIB* call);
// Phrase synthesis (PhraseToSpeech); gives the call unit selection's work
// areas first when it has none.
int32_t PhraseStage(FixedTIB* voice, VariableTIB* call);

}  // namespace qx

// Works on the current phrase of the call's sentence: selects its units when
// it starts (the chunk-full flag is 0) and synthesises it as far as the chunk
// allows. Run mode 1 does nothing, 2 stops before unit selection, 3 after it.
// Always returns 0; the effects are in the call record (bytes in chunk,
// chunk-full flag, end-of-text flag, current unit).
int32_t PhraseToSpeech(FixedTIB* voice, VariableTIB* call);
