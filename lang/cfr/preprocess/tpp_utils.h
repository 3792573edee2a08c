// Small string tests and conversions shared by the French recognisers:
// character classes, the French number syntax ('.' between thousands, ','
// before decimals) and its English twin, the plural test of unit names,
// digit-by-digit reading, postal-code tests and the conversion of two-byte
// (full-width) characters to one-byte text.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qx::cfr {

// Character classes of a Windows-1252 byte: ASCII through the engine's
// character table, bytes from 0x80 through the French letter table.
bool IsFrenchLetter(uint8_t c);
bool IsFrenchUpper(uint8_t c);
bool IsFrenchLower(uint8_t c);
bool IsAsciiDigit(uint8_t c);

// Whether the text, at `offset` in its sentence, starts with digits written
// right after a letter: the digits of a name ("Mp4h", "e2fsck"), not a time
// or a measure.
bool DigitsAfterLetter(const char* text, uint32_t offset);

// Whether the hyphen at `at` in the sentence joins three or four numbers of
// one or two digits, with no blank in the run ("12-5-3"): a team's wins,
// losses and ties, said one after the other, not a subtraction nor a range.
bool InTeamRecord(const char* sentence, uint32_t at);

// Whether the hyphen at `at` in the sentence joins the games of a tennis set
// ("6-4", "7-5", "4-6") or the points of its tie-break ("7-6 (7-4)") in a
// list of two sets or more parted by a comma and a blank ("6-4, 7-5"): the
// games are said one after the other ("six quatre"), not "six \xE0 quatre"
// as a single score.
bool InTennisSets(const char* sentence, uint32_t at);

// 1 when the text is not empty and every byte is a letter.
int32_t IsAllAlpha(const char* text);
// 1 when the text is not empty and made of digits, a '.' or ',' standing
// between two digits, a ',' also first before a digit ("3,14", "1.000", ",5").
int32_t IsAllNumber(const char* text);
// 1 for a French number: '.' between thousands groups of the integer part, at
// most one ',' followed by a digit; no leading zero in a longer integer part.
int32_t IsArithmeticNum(const char* text);
// The English-form twin: ',' between thousands, at most one '.' before decimals.
int32_t IsArithmeticNum_ENG(const char* text);

// Splits a French number at its ','; the integer part without its '.'
// separators. Both outputs hold at least 30 bytes.
void SplitDecimalFraction_CFR(char* integer, char* fraction, const char* text);
// The English twin: split at '.', the integer part without its ','.
void SplitDecimalFraction_ENG_CFR(char* integer, char* fraction, const char* text);

// 1 when the number is greater than 1 (or 1 with a non-zero fraction).
int32_t IsPluralNum_CFR(const char* text);
int32_t IsPluralNum_ENG(const char* text);
int32_t IsPluralNum(const char* text);

// Appends the French word of each digit, ',' ("virgule") and '.' ("point")
// of the text to `out` (capacity bytes), blank-separated.
void Convert2Digit(char* out, size_t capacity, const char* text);

// The reading of a Canadian postal-code half: digits as words, letters as
// themselves, blank-separated; stops at the first other character.
void Convert2AddressNum_CAN(char* out, size_t capacity, const char* text);
// 1 for a Canadian first half (letter digit letter), 2 for a second half
// (digit letter digit), 0 otherwise.
int32_t IsZipCode_CAN(const char* text, int32_t length);
// 1 for four or five digits.
int32_t IsZipCode_USA(const char* text, int32_t length);

// 1 when the first two bytes are one two-byte character (the markup's
// region-start code 0xFD 0xFE included).
int32_t IsDoubleBytesChar(const char* text);

// Two-byte conversion kinds.
inline constexpr int32_t kDblLetters = 1;
inline constexpr int32_t kDblDigits = 2;
inline constexpr int32_t kDblSymbol = 3;

// Converts the two-byte characters at the start of `text` (of `length` bytes)
// into `out` (at least length + 1 bytes): letters and digits pair by pair
// while the pairs are of that kind, one symbol for kind 3. Returns the input
// bytes converted, 0 when the text does not start with a two-byte character.
int32_t ConvertDBL2SGL_Char(char* out, const char* text, size_t length, int32_t kind);

// Reads the digits of a number text into a value, saturating: a string of
// more digits than fit gives UINT64_MAX instead of wrapping.
uint64_t DigitValue(const char* text);

// Appends `word` to `out` (capacity bytes): copied into an empty buffer,
// after one blank otherwise; cut at the capacity.
void AppendWord(char* out, size_t capacity, const char* word);

// The words of a comparison sign '<' or '>', with a joined '=' when
// `or_equal`: "inf\xE9rieur \xE0", "sup\xE9rieur ou \xE9gal \xE0".
const char* ComparisonReading(char sign, bool or_equal);

}  // namespace qx::cfr
