// The synthesis loop: turns a call's filtered text into chunks of 16-bit,
// 16 kHz PCM of at most 60000 bytes. A call is primed once with its first
// speakable sentence (InitTts4FileWrite); every GetTts then runs phrase after
// phrase (unit selection, then waveform generation) until the chunk is full
// or the text ends, preparing each sentence on the way (extraction and
// preprocessing, word records, breaks, phone context, reports, durations,
// pitch), and runs the voice's emphasis filter (core/wave/emphasis.h) over
// the finished chunk. The stages of a sentence and of a phrase come from the
// language's hooks (core/api/api_hooks.h), the core's own unless the language
// replaces them; their order is the same for every language.
#pragma once

#include <cstdint>

#include "core/api/records.h"
#include "core/markup/text_filter.h"

// The pause before a sentence is capped at this many milliseconds.
inline constexpr int32_t kMaxSentencePause = 65535;

// Sets the pause before the sentence, in the first entry of its pause array:
// the markup's when it left one, else none for the text's first sentence,
// else the call's pause argument, else the voice's sentence pause; capped at
// kMaxSentencePause.
void SetSentencePause(const FixedTIB* voice, VariableTIB* call);

// Primes the call with its filtered text (NUL-terminated, from the input
// filter; the call owns it from here on): text position 0, end-of-text flag
// clear, then sentences are prepared until one with words is ready (0) or
// the text ends without one (-1, end-of-text flag set).
int32_t InitTts4FileWrite(FixedTIB* voice, VariableTIB* call, char* text);
// The same for a filtered text the call may read in place (see
// qx::FilterClientText): the call owns only `text.owned`.
int32_t InitTts4FileWrite(FixedTIB* voice, VariableTIB* call, qx::FilteredText text);

// Prepares the next sentence for synthesis, running the language's sentence
// stages in order (extraction until the run mode asks for more than
// preprocessing, then the word records, breaks, phone context, reports,
// features, durations, pitch and the finishing step). 0 on success or when the text
// has ended (the end-of-text flag tells which), -1 when an analysis step
// failed (the caller moves on to the next sentence).
int32_t PreprocessSentence(FixedTIB* voice, VariableTIB* call);

// Works on the current phrase of the call's sentence: selects its units when
// it starts (the chunk-full flag is 0) and synthesises it as far as the chunk
// allows, through the language's two phrase stages. Run mode 1 does nothing,
// 2 stops before unit selection, 3 after it; a phrase without targets is not
// synthesised. Always returns 0; the effects are in the call record (bytes in
// chunk, chunk-full flag, current unit).
int32_t PhraseToSpeech(FixedTIB* voice, VariableTIB* call);

// Fills `destination` (kOutputBufferSize bytes) with the next chunk and
// returns its length in bytes, 0 when the text has ended.
int32_t GetTts(FixedTIB* voice, VariableTIB* call, uint8_t* destination);

// The loop of GetTts into the call's current destination, without the
// emphasis filter: 0, or the result of the last sentence preparation when the
// text ended while a sentence was sought.
int32_t SentenceToSpeech(FixedTIB* voice, VariableTIB* call);
