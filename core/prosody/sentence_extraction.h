// Sentence extraction and prosody set-up: hands the filtered text from the
// call's offset to the language preprocessor, takes over the sentence's words
// and their spans, gives every word the sentence's base prosody, spreads the
// markup points (pitch, speed, volume and emotion regions, pauses and breaks)
// over the words, and turns the word spans into positions of the client's
// text.
//
// The routines take the parts of the call they use (the filtered text with
// its position maps, the prosody settings, the per-word arrays, the markup
// point lists and the preprocessor's record) as one record of pointers and
// values, so that they do not depend on the layout of the call record.
#pragma once

#include <array>
#include <cstdint>

#include "core/markup/markup_state.h"
#include "core/prosody/synth_sentence.h"

namespace qx {

// Kinds of markup point lists, as the markup filter numbers them.
using enum ::ProsodyKind;
using ::kProsodyKindCount;

// One list of markup points of one kind, in text order: positions in the
// filtered text and values (for pitch, speed and volume -1 closes a region).
// The cursor is the next point not yet applied to a sentence.
struct MarkupPoints {
  int32_t count;
  int32_t cursor;
  int32_t* positions;
  int32_t* values;
};

// Limits of per-word values by kind.
inline constexpr std::array<int32_t, kProsodyKindCount> Prosody_MaxValue = {200, 400, 500, 65535, 3, 0, 9, 9};
inline constexpr std::array<int32_t, kProsodyKindCount> Prosody_MinValue = {50, 50, 0, 0, 0, 0, 0, 0};

// Limits of the sentence's base prosody.
inline constexpr int32_t kMinBasePitch = 50, kMaxBasePitch = 200;
inline constexpr int32_t kMinBaseSpeed = 50, kMaxBaseSpeed = 400;
inline constexpr int32_t kMinBaseVolume = 0, kMaxBaseVolume = 500;

// The input filter's position maps: per byte of the filtered text the first
// and last byte of the client's text it comes from, and per byte of the
// client's text its character index.
struct PositionMaps {
  const int32_t* start_map;  // filtered text length entries
  const int32_t* end_map;    // filtered text length entries
  const int32_t* char_map;   // client text length entries
  int32_t client_length;
};

// A prosody value the call gave (given != 0) or left to the voice.
struct GivenValue {
  int32_t value;
  uint8_t given;
};

// The parts of a call that sentence extraction reads and writes.
struct SentenceCall {
  // The filtered text, its length and the bytes already consumed.
  const char* text;
  int32_t text_length;
  int32_t text_position;
  int32_t end_of_text;  // set when the preprocessor consumes nothing
  PositionMaps maps;
  uint8_t highlight_type;  // 1: positions in characters of the client's text; else bytes

  // The call's prosody as given, and the voice's settings in its place.
  GivenValue pitch, speed, volume;
  int32_t voice_pitch, voice_speed, voice_volume;
  // The sentence's base prosody after clamping.
  int32_t base_pitch, base_speed, base_volume;

  WordProsodyArrays* words;
  MarkupPoints* points;  // kProsodyKindCount lists, by kind; null: no markup
  int32_t final_pause;   // milliseconds after the text's last word, -1 none

  void* preprocessor;  // the language preprocessor's per-call record
  SynthSentence* sentence;
};

}  // namespace qx

// Extracts the next sentence from the call's offset (text_position). Returns
// the new offset; 0 when the call has no filtered text. When the text is used
// up it sets the end-of-text flag and returns the unchanged offset.
int32_t ExtractOneSentence(qx::SentenceCall* call);

// Spreads the markup points over the words of the current sentence, whose
// spans still lie in the filtered text and which ends at `sentence_end` (the
// call's offset plus the bytes the sentence took). Returns 1.
int32_t prosody_modify_by_QXML(qx::SentenceCall* call, int32_t sentence_end);

// The sentence's base prosody: the call's values where it gave them, else the
// voice's, clamped. Returns 1.
int32_t initialize_Sentence_Prosody(qx::SentenceCall* call);
