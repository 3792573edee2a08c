// The in-text say-as tag that the markup converters write and the English
// preprocessor reads:
//   "<" SayAsMarker kind ">" [pause prefix] content "</" SayAsMarker ">"
// The pause prefix is "|" digits "|" (kind 'D': 0xFF digits 0xFF), at most
// five digits, 0 to 65535. Inside the content a double quote is a pause point.
#pragma once

#include <cstdint>

namespace qx::eng {

inline constexpr char kSayAsPausePoint = '"';
inline constexpr char kSayAsPauseBar = '|';
inline constexpr char kSayAsPauseBarD = '\xFF';
inline constexpr int32_t kSayAsOpenLength = 5;
inline constexpr int32_t kSayAsCloseLength = 5;
inline constexpr int32_t kSayAsMaxPauseDigits = 5;
inline constexpr int32_t kSayAsMaxPause = 65535;
// Bytes of a body the converters build on the stack.
inline constexpr int32_t kSayAsBodySize = 512;

// The say-as driver: interpretAs looked up case-insensitively among the
// say-as keys; 1 with the tag(s) in out, or -1 with content copied to out.
int32_t qxml_sayas(char* content, char* out, int32_t outSize, char* interpretAs, char* format, char* detail,
                   char* pausetime, void* sentence);

// True when pausetime is empty or an unsigned decimal of at most 65535.
bool SayAsPauseTimeValid(const char* pausetime);
// The first checks of every converter: content length plus 10 below outSize,
// pause time valid, no say-as marker in the content, content trimmed and not
// empty.
bool SayAsContentValid(char* content, int32_t outSize, const char* pausetime);
// Writes one complete tag of `kind` with body into out; false (out untouched)
// when body length plus 10 is not below outSize.
bool WriteSayAsTag(char* out, int32_t outSize, char kind, const char* pausetime, const char* body);
// Appends one complete tag at the end of out (the chunked kind 'D').
bool AppendSayAsTag(char* out, int32_t outSize, char kind, const char* pausetime, const char* body);
// Reads the pause prefix at text (kind is the tag's kind): the bytes it takes
// (0 when none stands there) and its value in *pause, or -1 when the prefix is
// malformed (no digits, more than five, above 65535, or not closed).
int32_t ReadSayAsPausePrefix(const char* text, char kind, int32_t* pause);

}  // namespace qx::eng
