// The engine's own small C library: string and memory routines, number
// parsing and formatting, a tokeniser, a random generator and the character
// tables. Lengths and counts are 32-bit throughout. Comparisons work on
// unsigned bytes and return the difference of the first differing bytes.
//
// Every routine is re-entrant except zr_rand, whose process-wide state has
// no lock (one thread at a time).
#pragma once

#include <array>
#include <cstdarg>
#include <cstdint>
#include <span>
#include <utility>

// ---------------------------------------------------------------------------
// Character tables. Each is indexed by a byte value plus 128, so that a byte
// read as signed (-128 to -1) and one read as unsigned (0 to 255) both index
// it directly: zr_chartype_table[c + 128] for `char c` or `unsigned char c`.
// ---------------------------------------------------------------------------

// Class bits of zr_chartype_table. The entries reached by a signed byte
// (-128 to -1) are 0; every unsigned byte has at least one class.
inline constexpr uint8_t ZR_CT_CONTROL = 0x01;  // 0x00-0x08, 0x0E-0x1F, 0x7F
inline constexpr uint8_t ZR_CT_SPACE = 0x02;    // tab, line feed, VT, form feed, CR
inline constexpr uint8_t ZR_CT_BLANK = 0x04;    // the blank 0x20
inline constexpr uint8_t ZR_CT_PUNCT = 0x08;    // punctuation and symbols (Windows-1252 ones too)
inline constexpr uint8_t ZR_CT_DIGIT = 0x10;    // '0'-'9' (always together with ZR_CT_XDIGIT)
inline constexpr uint8_t ZR_CT_XDIGIT = 0x20;   // '0'-'9', 'A'-'F', 'a'-'f'
inline constexpr uint8_t ZR_CT_LOWER = 0x40;    // lower-case letter (Windows-1252 ones too)
inline constexpr uint8_t ZR_CT_UPPER = 0x80;    // upper-case letter (Windows-1252 ones too)

extern const uint8_t zr_chartype_table[384];

// The case tables: 384 signed 16-bit entries, entry byte + 128 holding the
// byte's folded value (entries -128 to -1 map to themselves). A-Z fold to
// a-z in zr_buffer_tolower and a-z to A-Z in zr_buffer_toupper; a language
// whose table carries case tables of its own (qx::LanguageTable::case_folding,
// built with qx::MakeCaseTable) folds its further letter pairs as well.
//
// The tables follow the language in force (qx::CurrentLanguage()), read at
// each use. Two forms:
//   zr_buffer_tolower[c + 128]        one entry (an index outside 0..383
//                                     maps to itself, index - 128)
//   zr_buffer_tolower_table()         the whole 384-entry table in force, for
//                                     loops that fold many bytes
class ZrCaseTable {
 public:
  enum class Direction : uint8_t { kToLower, kToUpper };
  constexpr explicit ZrCaseTable(Direction direction) : direction_(direction) {}
  int16_t operator[](int32_t index) const;

 private:
  Direction direction_;
};

inline constexpr ZrCaseTable zr_buffer_tolower{ZrCaseTable::Direction::kToLower};
inline constexpr ZrCaseTable zr_buffer_toupper{ZrCaseTable::Direction::kToUpper};

const int16_t* zr_buffer_tolower_table();
const int16_t* zr_buffer_toupper_table();

namespace qx {

using CaseTable = std::array<int16_t, 384>;

// A case table: every entry the byte value it stands for (negative values for
// the signed half), with the ASCII letters of one case folded to the other
// and each (capital, small) pair of unsigned bytes folded the same way.
constexpr CaseTable MakeCaseTable(bool to_lower, std::span<const std::pair<uint8_t, uint8_t>> pairs = {}) {
  CaseTable table{};
  for (int index = 0; index < 384; ++index) table[static_cast<size_t>(index)] = static_cast<int16_t>(index - 128);
  for (int letter = 0; letter < 26; ++letter) {
    const int capital = 'A' + letter;
    const int small = 'a' + letter;
    if (to_lower) {
      table[static_cast<size_t>(capital + 128)] = static_cast<int16_t>(small);
    } else {
      table[static_cast<size_t>(small + 128)] = static_cast<int16_t>(capital);
    }
  }
  for (const auto& [capital, small] : pairs) {
    if (to_lower) {
      table[size_t{capital} + 128] = small;
    } else {
      table[size_t{small} + 128] = capital;
    }
  }
  return table;
}

}  // namespace qx

// Decimal scaling by binary exponent: tentothe2tothe[i] = 10^(2^i) and
// twoto[i] = 2^i, for i = 0 to 8.
extern const double tentothe2tothe[9];
extern const int32_t twoto[9];

// ---------------------------------------------------------------------------
// Routines that behave as their standard C namesakes.
// ---------------------------------------------------------------------------

int32_t zr_abs(int32_t value);  // the smallest value stays as it is
double zr_fabs(double value);   // -0.0 and NaN come back unchanged

void* zr_memchr(const void* block, int32_t byte, uint32_t n);
int32_t zr_memcmp(const void* a, const void* b, uint32_t n);
void* zr_memcpy(void* destination, const void* source, uint32_t n);
void* zr_memmove(void* destination, const void* source, uint32_t n);
void* zr_mempcpy(void* destination, const void* source, uint32_t n);  // destination + n
void* zr_memset(void* block, int32_t byte, uint32_t n);

uint32_t zr_strlen(const char* text);
char* zr_strcpy(char* destination, const char* source);
char* zr_strncpy(char* destination, const char* source, uint32_t n);  // NUL-pads to n
char* zr_stpcpy(char* destination, const char* source);
char* zr_stpncpy(char* destination, const char* source, uint32_t n);  // NUL-pads to n
char* zr_strcat(char* destination, const char* source);
char* zr_strncat(char* destination, const char* source, uint32_t n);  // always terminates

int32_t zr_strcmp(const char* a, const char* b);
int32_t zr_strncmp(const char* a, const char* b, uint32_t n);

char* zr_strchr(const char* text, int32_t byte);   // byte 0 finds the terminator
char* zr_strrchr(const char* text, int32_t byte);  // byte 0 finds the terminator
char* zr_strpbrk(const char* text, const char* accept);
uint32_t zr_strspn(const char* text, const char* accept);
uint32_t zr_strcspn(const char* text, const char* reject);
char* zr_strstr(const char* haystack, const char* needle);  // empty needle: haystack

// A copy in a new block from ExternMalloc; the caller frees it with ExternFree.
char* zr_strdup(const char* text);

// Re-entrant tokeniser: a null text continues from *save. Leading delimiters
// are skipped; at the end of the text *save is left at the terminator and the
// result is null. Otherwise the token is ended with a NUL at the next
// delimiter and *save points past it (or at the terminator when no delimiter
// follows). A null text with a null *save gives null.
char* zr_strtok_r(char* text, const char* delimiters, char** save);

// ---------------------------------------------------------------------------
// Routines with the engine's own rules.
// ---------------------------------------------------------------------------

// Case-insensitive comparisons through zr_buffer_tolower (unsigned bytes):
// the difference of the first differing folded values, 0 at once for equal
// pointers (and for n = 0).
int32_t zr_strcasecmp(const char* a, const char* b);
int32_t zr_strncasecmp(const char* a, const char* b, uint32_t n);

// Reverses the text in place and returns it; null, "" and one-byte texts
// come back unchanged.
char* zr_strrev(char* text);

// Reads an integer after white space: an optional sign, "0x"/"0X" for base
// 16, a leading 0 for base 8, else base 10; wraps in 32 bits. Stores it and
// returns the position of the byte that ended the number.
char* astoi(const char* text, int32_t* value);

// Reads a decimal number with an optional fraction and exponent ('e' or 'E',
// read by astoi, so "e010" is octal); exponent magnitudes above 511 count as
// 511. No infinity, NaN or hexadecimal mantissas.
double zr_atof(const char* text);

// 32-bit conversions in a base (0: from the prefix). Overflow gives
// 2147483647 (-2147483647 for a negative number) for zr_strtol and
// 4294967295 for zr_strtoul. *end (when asked) is the byte after the last
// digit, or the start of the text when no digit was read.
int32_t zr_strtol(const char* text, char** end, uint32_t base);
uint32_t zr_strtoul(const char* text, char** end, uint32_t base);
int32_t zr_atol(const char* text);  // zr_strtol base 10
int32_t zr_atoi(const char* text);  // the same routine

// Writes the value in the radix (2 to 36, lower-case letters) and returns the
// buffer, which must hold 34 bytes (32 binary digits, sign, terminator).
// Every 32-bit value is written, the smallest one included. A radix outside
// 2 to 36 writes an empty text.
char* zr_ltoa(int32_t value, char* buffer, int32_t radix);
char* zr_itoa(int32_t value, char* buffer, int32_t radix);

// printf-like formatting into a buffer the caller sized for the result
// (there is no size argument); returns the number of characters written and
// always terminates the output. Conversions: flags '+' '-' then '0', width,
// '.' precision, modifiers l/L and u/U, letters d D o O x X p P s S c C and
// e E f F g G (all fixed-point), "%%". Integer arguments are 32-bit (int or
// unsigned int, 'l' included; 'p' reads an unsigned int too); floating ones
// double; 's' a text (null prints as an empty text).
int32_t zr_sprintf(char* output, const char* format, ...);
int32_t zr_sprintf_internal(char* output, const char* format, va_list arguments);

// A pseudo-random integer in [low, high] (Park and Miller's minimal standard
// generator, seeded from the clock on the first call). An empty range
// (high < low) advances the generator and gives low.
uint32_t zr_rand(uint32_t low, int32_t high);

namespace qx {

// Seeds zr_rand's generator as the first call would (tests only).
void SeedRandomForTesting(uint32_t seed);

}  // namespace qx
