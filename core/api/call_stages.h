// The core's stages of a call, each on the voice and the call record: the
// sentence stages of the synthesis loop that reach prosody's and selection's
// routines with the call's parts, the analysis logs, and the two stages of
// every phrase, unit selection and waveform generation. They are the
// defaults of the language's programming-interface hooks
// (core/api/api_hooks.h).
#pragma once

#include <cstdint>

#include "core/api/records.h"
#include "core/dict/prosody_trees.h"

namespace qx {

// Run modes of a call (its record's run_mode): how far each sentence goes.
inline constexpr uint8_t kRunPreprocessOnly = 0;    // text preprocessing only
inline constexpr uint8_t kRunStopAfterTagging = 1;  // part-of-speech tagging, no synthesis at all
inline constexpr uint8_t kRunNoSelection = 2;       // prosody without unit selection
inline constexpr uint8_t kRunSelectionOnly = 3;     // unit selection without waveform
inline constexpr uint8_t kRunFullSynthesis = 4;     // everything (the default)

// Sentence extraction on the call's sentence cursor from its text position
// (ExtractOneSentence with the call's parts, the voice's settings and the
// common record's highlight type): the new text position; the cursor's
// end-of-text flag is set when the text is used up.
int32_t ExtractSentenceStage(FixedTIB* voice, VariableTIB* call);

// A routine on the call's sentence record and its preprocessor record as a
// stage: the word records of the preprocessor's words (GetPOSTagFromTP_ZR or
// a language's routine of the same contract).
template <int32_t (*BuildWords)(SynthSentence*, const void*)>
int32_t WordRecordsStage(FixedTIB* /*voice*/, VariableTIB* call) {
  return BuildWords(call->sentence, call->preprocessor);
}

// A prediction from the voice's prosody trees on the call's sentence record
// as a stage (Predict_Duration, Predict_Pitch or a language's routine of the
// same contract).
template <int32_t (*Predict)(const ProsodyTrees&, SynthSentence*)>
int32_t PredictionStage(FixedTIB* voice, VariableTIB* call) {
  return Predict(voice->db.trees, call->sentence);
}

// Boundary symbols and phrases (Predict_BreakIndex with the common record's
// break-index tree and the call's break levels): 1, or 0 on failure.
int32_t PredictBreakIndexStage(FixedTIB* voice, VariableTIB* call);

// The phone context of the sentence with the selection module's routine
// (its get_phoneme_context hook; none: nothing to do): 1, or 0 on failure.
int32_t PhoneContextStage(FixedTIB* voice, VariableTIB* call);

// The analysis logs of the prepared sentence to the call's report file, by
// its report mode: 3 phone information, 5 transcription, 6 and 7 the
// analysis log, 10 the plain text. Returns 1.
int32_t PrintReports(FixedTIB* voice, VariableTIB* call);

// What a language's reports leave out of the core's: the items of the
// phone-information report of a sentence holding a word read as a text
// alias alone (pronunciation-type flags 16), and the plain text of mode 10.
struct ReportChoices {
  bool alias_sentence_items = true;
  bool plain_text = true;
};
// PrintReports with those choices (a language's own report stage).
int32_t PrintReportsWith(FixedTIB* voice, VariableTIB* call, const ReportChoices& choices);

// Unit selection for the sentence's current phrase. The call's selection
// work areas are set up here, at its first phrase (they are large: they are
// allocated outside the engine lock and freed with the call). Returns 1 when
// the phrase has targets to speak, else 0.
int32_t SelectPhraseUnits(FixedTIB* voice, VariableTIB* call);

// Waveform generation of the current phrase into the call's chunk from the
// units chosen for it (SynthesizePhrase with the call's parts): 1 when the
// phrase is done, 0 when it goes on in the next chunk.
int32_t SynthesizePhraseStage(FixedTIB* voice, VariableTIB* call);

}  // namespace qx
