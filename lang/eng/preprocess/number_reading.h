// English number reading: digit strings to words. Cardinals and ordinals up
// to fifteen digits, decimals, digit-by-digit readings, house and building
// numbers (US and Canadian styles), brand and version numbers, and whether a
// number takes the plural. Plain text functions without state.
//
// Output is words separated by single blanks in a caller's buffer of
// kReadingSize bytes; nothing is written past it. The readers that append
// write " " and the word when the buffer is not empty, else the word alone;
// the converters whose names begin with Convert2 empty the buffer first
// (except Convert2Digit, which appends).
#pragma once

#include <cstdint>

namespace qx::eng {

// The size of every reading buffer.
inline constexpr int32_t kReadingSize = 256;

// Scales of the readers: 'L' a value below a billion, 'H' a count of billions.
inline constexpr int32_t kScaleLow = 'L';
inline constexpr int32_t kScaleHigh = 'H';

// Appends the cardinal words of a value: 'L' reads 0 to 999,999,999 (0 and
// larger values add nothing); 'H' reads the value as a count of billions,
// 0 to 999,999 (hundreds of billions and trillions).
void ReadCardinalNum(char* out, int64_t value, int32_t scale);
// The same for ordinals; with 'H', `lower` is the value below a billion that
// follows, which decides between "billion" and "billionth" (and "trillion").
void ReadOrdinalNum(char* out, int64_t value, int32_t scale, int64_t lower);

// The scale helpers: the words of `high` with the scale word, then `rest`.
void ReadCardinalNumberHundred(char* out, int64_t high, int64_t rest);
void ReadCardinalNumberThousand(char* out, int64_t high, int64_t rest);
void ReadCardinalNumberMillion(char* out, int64_t high, int64_t rest);
void ReadCardinalNumberBillion(char* out, int64_t high, int64_t rest);
void ReadCardinalNumberTrillion(char* out, int64_t high, int64_t rest);
void ReadOrdinalNumberHundred(char* out, int64_t high, int64_t rest);
void ReadOrdinalNumberThousand(char* out, int64_t high, int64_t rest);
void ReadOrdinalNumberMillion(char* out, int64_t high, int64_t rest);
void ReadOrdinalNumberBillion(char* out, int64_t high, int64_t rest, int64_t lower);
void ReadOrdinalNumberTrillion(char* out, int64_t high, int64_t rest, int64_t lower);

// A number text with optional thousands commas and decimal part ("1,234",
// "3.05"); with no_year 0 four digits starting with 1 to 9 read as a year.
void Convert2Cardinal(char* out, const char* text, int32_t no_year);
// An ordinal token ("21st", "1,000th"; a decimal stem reads as a cardinal).
void Convert2Ordinal(char* out, const char* token);
// Appends the digits one by one ("point" for ".", 0 as "oh", or "zero" with
// zero 1); with no_year 0 four digits starting with 1 to 9 replace the
// buffer with their year reading.
void Convert2Digit(char* out, const char* text, int32_t no_year, int32_t zero);
// 1 for a number with its right English ordinal suffix ("1st", "22nd",
// "113th", "1,000th"; not "11st", "2th").
int32_t IsOrdinalNumber(const char* token);

// Appends a one- or two-digit address part ("25" twenty five, "05" oh five).
void ReadAddrNum(char* out, const char* text);
// A US house or building number ("305" three oh five, "1200" twelve hundred).
void Convert2AddressNum_USA(char* out, const char* digits);
// A Canadian postal code part, letters as themselves ("K1A" K one A).
void Convert2AddressNum_CAN(char* out, const char* text);
// A model number ("747" seven forty seven); with a leading 0 or other bytes
// a plain cardinal.
void Convert2BrandNum(char* out, const char* text);
// A version number part by part ("10.04" ten point oh four).
void Convert2VersionNum(char* out, const char* text, int32_t no_year, int32_t zero);

// 1 when the number takes the plural (anything but one: "1", "01", "1.0"
// are singular); 0 also for a text that is no number.
int32_t IsPluralNum(const char* text);
// The plural of a unit: "-ending" appended to the singular, another field
// the plural itself, an empty field the singular. `out` holds kReadingSize.
void MakePluralWord(char* out, const char* singular, const char* plural_field);
// The integer part (commas removed) and the fraction after the first "."
// (empty when there is none); each out holds kReadingSize bytes.
void SplitDecimalFraction(char* integer_out, char* fraction_out, const char* text);
// 1 for a well-formed decimal number with a ".".
int32_t IsDecimalFraction(const char* text);
// 1 to 10 for "i" to "x" in any case and for the two-byte small and capital
// Roman numerals; -1 otherwise.
int32_t GetRomanNumeral(const char* text);

}  // namespace qx::eng
