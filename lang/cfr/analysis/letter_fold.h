// Fixed conversions of Windows-1252 French letters: lower-casing that knows
// the French accented capitals, folding accented letters to plain ones, and
// the key form under which words are stored in the French pronunciation
// dictionary (frequent letter pairs and accented letters packed into single
// bytes from 0x81). The key form must reproduce the stored keys exactly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qx::cfr {

// Classes of the bytes 0x80..0xFF (ValidHighAscii, indexed by byte - 0x80).
inline constexpr uint8_t kHighCapital = 0x80;  // Œ Ÿ À Â Ä Å Æ Ç È É Ê Ë Î Ï Ñ Ô Ö Ù Û Ü
inline constexpr uint8_t kHighSmall = 0x40;    // œ à â ä å æ ç è é ê ë î ï ñ ô ö ù û ü ÿ
inline constexpr uint8_t kHighSymbol = 0x08;   // € ƒ ‰ ’ – — ¢ £ ¥ © « ® ° ± ² ³ µ · » ¼ ½ ¾ × ÷
extern const std::array<uint8_t, 128> ValidHighAscii;

// The class of a byte in ValidHighAscii; 0 for the ASCII half.
uint8_t HighAsciiClass(uint8_t byte);

// The packed key bytes: row i stands for the key byte (i + 1) | 0x80. Rows 0
// to 104 are letter pairs, 105 to 126 single accented letters and the pairs
// "ér" (114) and "ét" (115).
inline constexpr int CONVERTKEY_TBLLEN = 127;
extern const char CONVERTKEY_TBL[CONVERTKEY_TBLLEN][3];
inline constexpr int kConvertKeyPairRows = 105;
inline constexpr int kConvertKeyRowER = 114;

// One byte lower-cased: a French capital to its small letter (Œ to œ, Ÿ to
// ÿ), an ASCII capital through the engine's lower-case table; every other
// byte unchanged.
uint8_t LowerFrenchByte(uint8_t byte);

// The text lower-cased into `out` (capacity bytes, at most capacity - 1
// characters copied). Null when the text is null or empty, or `out` is null
// or has no room.
char* ToAllLower(char* out, size_t capacity, const char* text);

// 1 when the text is not empty and every byte is an ASCII capital.
int32_t IsAllUpper(const char* text);

// An accented letter that French does not use folded to its base letter;
// every other value unchanged.
uint8_t HighAlpha2French(uint8_t ch);
// Any accented letter folded to its base letter; 0 for every other value
// (ASCII included). Only the low byte of the argument counts.
uint8_t HighAlpha2Alpha(int32_t ch);
// 0..25 for a small ASCII letter, -1 when `flag` (its low byte) is not 0 or
// `ch` is not one.
int32_t Alpha2AlphaTableIndex(int32_t ch, int32_t flag);

// The word lower-cased, each French small letter folded to its base letter,
// œ and æ written as two letters. The result can be twice as long as the
// word; at most capacity - 1 bytes are written. Returns the length.
size_t ConvertHighAlpha2Alpha(char* out, size_t capacity, const char* word);
// The word lower-cased and then folded by HighAlpha2French, at most
// capacity - 1 bytes. Returns the length.
size_t ConvertHighAlpha2French(char* out, size_t capacity, const char* word);

// The dictionary key of a word into `key` (capacity bytes with its NUL).
// Returns the key's length, or -1 with an empty key when the key does not fit
// (a word that long is not in the dictionary).
int32_t ConvertKeyWord(const char* word, char* key, size_t capacity);

}  // namespace qx::cfr
