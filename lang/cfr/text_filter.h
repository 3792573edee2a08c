// The French input filter's first step and its markup converters: the
// two-byte special codes of the shared table and the one-byte codes of the
// French table replaced, a two-byte symbol never taking an accented letter
// with it; the substitution and part-of-speech tags' texts as they stand;
// the phoneme tag's alphabets.
#pragma once

#include <cstdint>

#include "core/markup/text_filter.h"

namespace qx::cfr {

// A one-byte special code: the byte and its replacement.
struct Sp1BCodeEntry {
  uint8_t code;
  const char* replacement;
  const char* reading;
  uint8_t reading_flag;
};
inline constexpr int32_t kSp1BCodeRows = 1;
extern const Sp1BCodeEntry Sp1BCode[kSp1BCodeRows];

// 1 when the two bytes form one two-byte symbol by the shared rule, unless
// the symbol's second byte is a Windows-1252 letter after a first byte of
// 0xA1 to 0xAE: French text puts punctuation such as « or ¡ before accented
// letters, and the letter must stay a letter.
int32_t Is2BytesCode(const char* bytes);

// The special-code step (measuring with a null output).
char* special_code_filtering(FilterCall* call, const char* input, char* output);

// The substitution tag's text: the alias as it stands; 1. An alias that
// does not fit the capacity gives the content (cut to fit) and -1.
int32_t qxml_sub(char* content, char* out, int32_t capacity, char* alias, char* pos);
// The part-of-speech tag's text: the content as it stands; 1, or -1 when it
// had to be cut to fit.
int32_t sapi5_partofsp(char* part, char* content, char* out, int32_t capacity);
// The phoneme tag's ph by its alphabet (x-cmu, x-sapi, ipa or none,
// x-worldbet, x-sampa x-ntsampa x-tasampa; case ignored): 1, or -1 when the
// converter fails; another alphabet copies ph and answers 1.
int32_t qxml_phoneme_convert(char* content, char* out, int32_t capacity, char* ph, char* alphabet);

}  // namespace qx::cfr
