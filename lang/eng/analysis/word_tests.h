// Tests on single-byte word texts used across the English analyser. Letters
// are ASCII letters (a byte above 0x7F is never a letter); a null or empty
// text gives 0 unless said otherwise.
#pragma once

#include <cstdint>

namespace qx::eng {

// Case pattern: 0 no letter, 1 lower-case first letter and no capital after
// it, 2 one capital and it is the first letter, 3 otherwise.
int32_t GetWordType(const char* word);
// Copies with ASCII letters folded; `out` holds the text's length + 1 bytes.
void MakeLowerCase(char* out, const char* word);
void MakeUpperCase(char* out, const char* word);
int32_t IsVowelInWord(const char* word);       // a, e, i, o, u or y
int32_t IsAllAlpha(const char* word);
int32_t IsAllAlpha2Len(const char* word, int32_t n);
int32_t IsAllUpperCase(const char* word);      // no lower-case letter
int32_t IsAllAlphaUpper(const char* word);
int32_t IsAllAlphaLower(const char* word);
int32_t GetCharNumber(const char* word, char byte);
int32_t GetVowelNumber(const char* word);      // a, e, i, o, u (not y)
// Letter code: A-Z and a-z give 1 to 26, the apostrophe 28, else 0.
int32_t GetWordFeatureVal(char c);
// Reverses text[from..to] in place (text of at most 127 characters); 0 when
// `from` is negative or `to` reaches past the text.
int32_t RevStr(char* text, int32_t from, int32_t to);
// 1 when the text is longer than n and ends with the n-character suffix
// (case-insensitive).
int32_t MyStrBackStr(const char* text, const char* suffix, int32_t n);
// 1 when the word has the shape of a proper name ("John", "IBM", "A.B.",
// "AT&T", "McDonald", "O'Neil").
int32_t IsNamedEntityForm(const char* word);

// Membership of the analyser's word lists.
int32_t IsPREFIX(const char* word);
int32_t IsHAVE(const char* word);
int32_t IsGPW(const char* word);
int32_t IsAOF(const char* word);
int32_t IsAPW(const char* word);
int32_t IsVFW(const char* word);
int32_t IsNPW(const char* word);
// The word works as a verb's pre-word before `next` (which may be null or
// empty).
int32_t IsVPW(const char* word, const char* next);

}  // namespace qx::eng
