// Phrase synthesis: fills the call's output chunk (at most 60000 bytes of
// 16-bit, 16 kHz PCM) with the current phrase of its sentence. When a phrase
// starts, unit selection chooses its units and the phrase becomes its
// synthesis list; the list is then turned into samples unit by unit until it
// is done or the chunk cannot take the next unit, and the phrase resumes in
// the next chunk. Every sample written is counted into the call's word and
// phone timing.
#pragma once

#include <cstdint>

struct FixedTIB;
struct VariableTIB;

// Run modes of a call (its record's run_mode): how far each sentence goes.
namespace qx {
inline constexpr uint8_t kRunPreprocessOnly = 0;    // text preprocessing only
inline constexpr uint8_t kRunStopAfterTagging = 1;  // part-of-speech tagging, no synthesis at all
inline constexpr uint8_t kRunNoSelection = 2;       // prosody without unit selection
inline constexpr uint8_t kRunSelectionOnly = 3;     // unit selection without waveform
inline constexpr uint8_t kRunFullSynthesis = 4;     // everything (the default)
}  // namespace qx

// Works on the current phrase of the call's sentence: selects its units when
// it starts (the chunk-full flag is 0) and synthesises it as far as the chunk
// allows. Run mode 1 does nothing, 2 stops before unit selection, 3 after it.
// Always returns 0; the effects are in the call record (bytes in chunk,
// chunk-full flag, end-of-text flag, current unit).
int32_t PhraseToSpeech(FixedTIB* voice, VariableTIB* call);

// Turns the phrase's synthesis list into samples from the current unit on,
// building the list when the phrase is fresh. Returns 1 when the list was
// worked through (chunk-full flag 0), 0 when it stopped early: the chunk is
// full (flag 1; the current unit resumes in the next chunk) or the call is in
// unit-information mode.
int32_t SynthesizePhrase(VariableTIB* call, FixedTIB* voice);
