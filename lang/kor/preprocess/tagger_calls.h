// The Korean preprocessor's calls of the morphological tagger: at the end of
// a sentence (morphemes, tags, compound boundaries and pronunciation of every
// word) and in the middle of one (the parts of speech of the words before or
// after a position).
#pragma once

#include <cstdint>

#include "lang/kor/preprocess/kortpp.h"

namespace qx::kor {

// The tagger's input text holds at most this many bytes.
inline constexpr int32_t kTaggerInputSize = 500;

// Tags words 0 .. word index - 1 followed by the extra text; with
// `pronunciation` also transcribes them. 1.
int32_t CallTaggerBeforeSent(KortppStruct* record, const char* extra_text, const char* extra_classes,
                             int32_t pronunciation);
// Tags the prefix followed by the text after the position, up to `limit`
// eojeols, into the words from the word index on. 1, or -1 when the tagger
// fails or the eojeols would reach past word 99.
int32_t CallTaggerAfterSent(const char* text, const char* prefix_text, const char* prefix_classes,
                            int32_t limit, KortppStruct* record);
// Copies eojeol k of the result into the word: the morphemes (at most 30,
// each cut to the word's morpheme field on a character boundary) and, with
// `pronunciation`, the boundary string and the pronunciations (cut on a
// syllable boundary).
void StoreEojeol(KortppWord& word, const KorTaggerResult& result, int32_t k, bool pronunciation);

}  // namespace qx::kor
