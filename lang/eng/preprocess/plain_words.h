// The last recognisers of the chain, for what no entity or symbol reader
// took: the word rules (plural and agent forms of capital abbreviations, a
// lone vowel letter to be spelled) and plain words (every remaining letter
// token; hyphenated words through the linked-word writer; tokens without
// letters taken without a word). Also the word helpers of the writers and
// the expression reader.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// "CDs" as "CD's", "(a)", "vitamin A", "5-A": recogniser contract.
int32_t EngTPP_IsWordRule(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);
// Every other token: recogniser contract; reads the token into `token`.
int32_t EngTPP_IsEnglish(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// Copies the next case-run of `word` from *position into `out` ("PowerPoint":
// "Power", then "Point"; "iPhone": "i", then "Phone"), moves the position to
// the next piece and returns the piece's length (0 beyond `limit`). `out`
// holds the word's length + 1 bytes.
int32_t ENGTPP_SplitWord4MixedWord(char* out, const char* word, int32_t* position, int32_t limit);

// The words of an expression variable ("x2", "ab"): letters spelled, numbers
// read, superscripts by name; category 29. The text length, -1 for a token
// that cannot be read, 0 when the record filled up.
int32_t InsertVariable2Sent(EngTPPSent* sentence, const char* text, uint32_t start, uint32_t end);

// Without a caller in the engine.
// 0, or 2 for a hyphenated word after a known prefix, 1 for another one.
int32_t ENGTPP_IsLinkedWord(const char* word);
// 1 for a word of capital-led runs ("PowerPoint"), 0 otherwise ("iPhone", "McDonald").
int32_t ENGTPP_IsMixedWord(const char* word, int32_t length);
int32_t IsValid_X_Variable(const char* text);  // "x" or "X" and digits
int32_t IsValidVariable(const char* text);     // 1 to 5 of "abcxyz" and digits

}  // namespace qx::eng
