// The checks of a user-dictionary entry, also offered to the dictionary
// editors (source text, pronunciation target, alias target), and the
// conversion of a pronunciation in phone names into phone codes.
#pragma once

#include <cstdint>

namespace qx::eng {

// Bytes of the out buffer of CheckSource: the trimmed source and its NUL.
inline constexpr int32_t kCheckSourceSize = 50;
// Bytes of the out buffer of ConvertPronString.
inline constexpr int32_t kPronStringSize = 512;
// A pronunciation target of this many characters or more is refused.
inline constexpr int32_t kPronTargetLimit = 260;
// The phone codes of one pronunciation.
inline constexpr int32_t kPronMaxCodes = 65;

// Results of CheckPronString and CheckTargetString (0 or more is valid).
inline constexpr int32_t kCheckValid = 1;
inline constexpr int32_t kCheckValidAnyCase = 2;  // "[CI]" was cut off
inline constexpr int32_t kCheckEmpty = -1;
inline constexpr int32_t kCheckBadToken = -2;      // pronunciation: a phone before a blank, tab or "["
inline constexpr int32_t kCheckBadChar = -2;       // alias: a character the notation does not allow
inline constexpr int32_t kCheckTwoByte = -3;
inline constexpr int32_t kCheckBlankInSpelled = -4;
inline constexpr int32_t kCheckTooLong = -5;
inline constexpr int32_t kCheckLongWord = -6;
inline constexpr int32_t kCheckTooManyWords = -7;
inline constexpr int32_t kCheckOpenSpelled = -8;
inline constexpr int32_t kCheckBadLastToken = -9;
inline constexpr int32_t kCheckBadBracket = -11;   // a "[" at the start that is not "[SKIP]"
inline constexpr int32_t kCheckBadOption = -12;    // a "[" that does not start a final "[CI]"

// The source: leading and trailing white space removed, copied into `out`
// (kCheckSourceSize bytes; nothing is written past them). Its length, or -1
// empty, -3 a two-byte symbol, -5 50 characters or more (out emptied).
int32_t CheckSource(char* out, const char* text);
// A pronunciation target: phone names of the phone set (capitals with their
// stress digits) and "#" separated by blanks or tabs, optionally followed by
// "[CI]". Trimmed in place and "[CI]" cut off. 1, 2 with "[CI]", or a fault.
int32_t CheckPronString(char* text);
// An alias target: words of letters, a hyphen between two letters, "<...>"
// spelled, at most 10 words of 30 letters and 65 characters, optionally
// "[CI]"; or "[SKIP]" alone. Trimmed in place and "[CI]" cut off. 1, 2 with
// "[CI]", or a fault.
int32_t CheckTargetString(char* text);
// Phone names (any case) and "#" separated by blanks into phone codes ("#"
// the word break, "TD" the flap) in `out` (kPronStringSize bytes). 1, or 0
// for an unknown name, more than 65 phones or more codes than `out` holds.
int32_t ConvertPronString(uint8_t* out, const char* text);
// 1 for one of the clitics "'d", "'m", "'s", "'ll", "'ve", "'re", "'em" in
// any case.
int32_t IsShortForm4UserDic(const char* text);

}  // namespace qx::eng
