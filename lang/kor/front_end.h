// The Korean sentence front end: the sentence stages of the Korean
// preprocessor, the Korean word and syllable records built from its words,
// the words' text and exception classes, the pause before a word, and the
// mirror of the Korean record that the core's unit selection and waveform
// stages read.
#pragma once

#include <cstdint>

#include "core/api/records.h"
#include "lang/kor/preprocess/kortpp.h"
#include "lang/kor/sentence_records.h"

namespace qx::kor {

// The call's Korean sentence record and preprocessor record.
SynthSentence* KorSentence(VariableTIB* call);
KortppStruct* KorPreprocessor(VariableTIB* call);

// Runs the preprocessor on the text at the call's offset and fills the word
// spans and per-word prosody (in the core's record); returns the new offset.
int32_t ExtractOneSentence(FixedTIB* voice, VariableTIB* call);
// The Korean word and syllable records of the preprocessor's words: 1, or 0
// when a word has no valid syllable or no phone.
int32_t GetPosTagging(VariableTIB* call, FixedTIB* voice);
// The text and exception classes and the reading codes of every word; 1.
int32_t GetFlagsSentence(VariableTIB* call);
int32_t GetTextFlagWord(const uint16_t* codes, int32_t length);
int32_t GetExceptionFlagWord(const uint16_t* codes, int32_t length);
// The class of a reading code (pcFlagMap; 0 outside it).
uint8_t FlagClass(uint16_t code);

// The pause in samples before word w (the waveform stage's GetWordPause,
// reading the break codes mirrored into the core's record).
int32_t GetWordPause(SynthesisWork* wave, SentenceCursor* cursor, const ::SynthSentence* sentence, int32_t w,
                     const VoiceSettings* voice);

// Writes what the core's stages read into the core's sentence record:
// phrases, word spans, phone contexts, durations, break codes as boundary
// symbols, syllables with their phones and pitch points.
void MirrorSentence(const SynthSentence& korean, ::SynthSentence* core);

// The Korean stages of a sentence (core/api/api_hooks.h), beside break
// prediction, phone context, features, durations and pitch: extraction with
// the sentence-text log (log level 2); the word records with the morpheme
// log (level 1), 0 when they fail; the logs of levels 3 to 8 after the phone
// context; and the finishing step, the mirror of the Korean record into the
// core's.
int32_t ExtractSentenceStage(FixedTIB* voice, VariableTIB* call);
int32_t TagSentenceStage(FixedTIB* voice, VariableTIB* call);
int32_t PrintReportsStage(FixedTIB* voice, VariableTIB* call);
int32_t FinishSentenceStage(FixedTIB* voice, VariableTIB* call);

// The preprocessor's sentence entry as the front end reaches it (the
// language's prosody hooks): the record's url_continues holds the flag of the
// previous sentence.
int32_t KorTextPreprocessingEntry(const char* text, void* preprocessor);

}  // namespace qx::kor
