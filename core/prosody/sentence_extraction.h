// Sentence extraction and prosody set-up: hands the filtered text from the
// call's offset to the language preprocessor, takes over the sentence's words
// and their spans, gives every word the sentence's base prosody, spreads the
// markup points (pitch, speed, volume and emotion regions, pauses and breaks)
// over the words, and turns the word spans into positions of the client's
// text.
//
// The routines work in place on the parts of the call record they use: the
// sentence cursor, the sentence record and its per-word arrays, the markup's
// point lists (whose cursors they move) and the input filter's position
// maps.
#pragma once

#include <array>
#include <cstdint>

#include "core/markup/markup_state.h"
#include "core/prosody/sentence_cursor.h"
#include "core/prosody/synth_sentence.h"
#include "core/prosody/voice_settings.h"

namespace qx {

// Kinds of markup point lists, as the markup filter numbers them.
using enum ::ProsodyKind;
using ::kProsodyKindCount;

// Sets the first n words' prosody to the cursor's base pitch, speed and
// volume, with no pause, break or emotion (-1).
void ResetWordProsody(const SentenceCursor& cursor, WordProsodyArrays* words, int n);

// Points of a markup list that sentence extraction reads: its count, kept
// inside what the list holds (none while it has no arrays).
int32_t HeldPoints(const ProsodyPT& list);

// Limits of per-word values by kind.
inline constexpr std::array<int32_t, kProsodyKindCount> Prosody_MaxValue = {200, 400, 500, 65535, 3, 0, 9, 9};
inline constexpr std::array<int32_t, kProsodyKindCount> Prosody_MinValue = {50, 50, 0, 0, 0, 0, 0, 0};

// Limits of the sentence's base prosody.
inline constexpr int32_t kMinBasePitch = 50, kMaxBasePitch = 200;
inline constexpr int32_t kMinBaseSpeed = 50, kMaxBaseSpeed = 400;
inline constexpr int32_t kMinBaseVolume = 0, kMaxBaseVolume = 500;

}  // namespace qx

// Extracts the next sentence from the cursor's offset (text_position) with
// the language preprocessor's per-call record. The base prosody comes from
// the call's values where it gave them, else from the voice's settings; the
// spans become positions of the client's text in characters when
// `highlight_type` is 1, else in bytes. Returns the new offset; 0 when the
// call has no filtered text. When the text is used up it sets the cursor's
// end-of-text flag and returns the unchanged offset.
int32_t ExtractOneSentence(qx::SentenceCursor* cursor, SynthSentence* sentence, qx::WordProsodyArrays* words,
                           qx::MarkupState* markup, const qx::TextFilterMaps& maps, uint8_t highlight_type,
                           const qx::VoiceSettings& voice, void* preprocessor);

// Spreads the markup points over the words of the current sentence, whose
// spans still lie in the filtered text and which ends at `sentence_end` (the
// cursor's offset plus the bytes the sentence took); sets the cursor's final
// pause. Returns 1.
int32_t prosody_modify_by_QXML(qx::SentenceCursor* cursor, const SynthSentence& sentence,
                               qx::WordProsodyArrays* words, qx::MarkupState* markup, int32_t sentence_end);

// The sentence's base prosody: the call's values where it gave them, else the
// voice's, clamped. Returns 1.
int32_t initialize_Sentence_Prosody(qx::SentenceCursor* cursor, const qx::VoiceSettings& voice);
