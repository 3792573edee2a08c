// The English preprocessor's per-sentence entry: clears the call's record,
// reads one sentence of the text into at most 100 words through the fixed
// chain of recognisers, has the analyser find the words' pronunciations and
// parts of speech and merges its results back into the words. The caller
// reads the word count, the bytes the sentence took and the words.
#pragma once

#include <cstdint>

#include "core/prosody/front_end.h"
#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// The recogniser contract: > 0 input bytes taken (the words appended), 0 the
// record is full, < 0 not this recogniser's text.
using TppRecogniser = int32_t (*)(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// Reads one sentence of the NUL-terminated text (every offset in the record
// is relative to it). Always 1: the caller judges the sentence by its word
// count, and a sentence whose words were not all analysed has words without
// pronunciation, which the pipeline does not speak.
int32_t EngTPP_TextPreprocessing(const char* text, EngTPPSent* sentence);

// The recogniser chain: 1 when the sentence holds a word, else -1.
int32_t TextPreprocessing(EngTPPSent* sentence, const char* text);
// The reader of a user dictionary's alias targets (while the dictionary is
// being loaded): letter words, "<...>" spelled, "[...]" left out. 1 when a
// word was read, 0 when the record filled up, -1 otherwise.
int32_t TextPreprocessing4UserDict(EngTPPSent* sentence, const char* text);
// Analyses the words and merges the results into them: 1 when every word
// received results, else -1.
int32_t EngTPP_TextAnal(EngTPPSent* sentence, int32_t preprocessed);
// The merge: the results of each word fill its entry in word order (the
// first result's pronunciation, dictionary type and flags; each further
// part's pronunciation appended while it fits the field and the word has at
// most four parts merged, a part mark in the POS list within its four bytes).
// The text of a word cut at a markup point is joined again from the parts
// after the cut, within the text field. 1 when every word got results.
int32_t MergeTagResults(EngTPPSent* sentence, const EtaResultList& results);

// The pilcrow and the copyright sign read by name: recogniser contract.
int32_t EngTPP_IsHighAscii(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// Gives back what a recogniser appended: the word count returns to n (from
// `reached`), the consumed count to the end of word n - 1 (kept when n is
// 0), and every entry from n to reached - 1 is cleared.
void RestoreSent(EngTPPSent* sentence, int32_t n, int32_t reached);

// The language's hooks: the entry, and the pipeline's view of the sentence.
int32_t EngTPP_TextPreprocessingHook(const char* text, void* sentence);
int32_t EngTPP_ReadSentence(const void* sentence, PreprocessedSentence* view);

}  // namespace qx::eng
