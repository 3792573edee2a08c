// Word classes and surface forms of the homograph features and rules, and
// the modal and verb-position tests. Comparisons are case-insensitive except
// for "I".
#pragma once

#include <cstdint>

namespace qx::eng {

struct EtaResultList;

// Word class 0 to 12 of `word` seen between `previous` and `next` (either
// may be null).
int32_t GetWordClass(const char* previous, const char* word, const char* next);
// Surface form 0 to 8 of a word by its ending.
int32_t GetWordSurfaceForm(const char* word);
// 0 for no word, 2 + its row in ETA_WC_FUNCTION_TBL, else 1.
int32_t GetWordItself(const char* word);
// 1 when the word (with the next word, which may be null) works as a modal.
int32_t IsCandidate4MD(const char* word, const char* next);
// 1 when result i stands where a verb's base form is expected.
int32_t IsVerbRoot(const EtaResultList* results, int32_t index);
// 1 when the word is a number word.
int32_t IsCandidate4CD(const char* word);

}  // namespace qx::eng
