// Numbers read in French: cardinals (units to billions, with the agreement
// of "un", the plural of "cent", "quatre vingts", "million", "milliard",
// "billion", and a decimal part after "virgule" or "point"), ordinals,
// address and telephone digit groups, the written-ordinal test, the gender
// of the noun after a number, and the number recogniser of the chain.
//
// Every reader appends blank-separated words to a caller's buffer of
// `capacity` bytes (never past it); compound numbers are separate words.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// Gender codes: 0 unknown, 'M' masculine, 'F' feminine, 'm' the ordinal form.
inline constexpr int16_t kGenderNone = 0;
inline constexpr int16_t kGenderMasculine = 'M';
inline constexpr int16_t kGenderFeminine = 'F';
inline constexpr int16_t kGenderOrdinal = 'm';

// Range codes: 'L' 0 to 999,999,999; 'H' the milliards above the last nine digits.
inline constexpr int16_t kRangeLow = 'L';
inline constexpr int16_t kRangeHigh = 'H';

void ReadCardinalNum(char* out, size_t capacity, int64_t value, int16_t range, int16_t gender);
void ReadCardinalNumberHundred(char* out, size_t capacity, int64_t hundreds, int64_t rest, int16_t gender);
void ReadCardinalNumberThousand(char* out, size_t capacity, int64_t thousands, int64_t rest, int16_t gender);
void ReadCardinalNumberMillion(char* out, size_t capacity, int64_t millions, int64_t rest, int16_t gender);
void ReadCardinalNumberBillion(char* out, size_t capacity, int64_t hundreds, int64_t rest, int16_t gender);
void ReadCardinalNumberTrillion(char* out, size_t capacity, int64_t thousands, int64_t rest, int16_t gender);

// A number string (integer, decimal with ',' or with '.') as a cardinal.
void Convert2Cardinal(char* out, size_t capacity, const char* text, int16_t gender);
// Clears `out` and writes the ordinal of a number text with its suffix of
// the given kind (1 "er", 2 "re", 3 "ère", 4 "ème", 5 "e", 0 none).
void Convert2Ordinal(char* out, size_t capacity, const char* text, int32_t kind, int16_t gender);
// The ordinal kind of a written ordinal, 0 for none.
int32_t IsOrdinalNumber(const char* text);
// One or two digits read as a group.
void ReadAddrNum(char* out, size_t capacity, const char* text, int16_t gender);
// Clears `out` and reads a digit string the way house numbers are spoken.
void Convert2AddressNum(char* out, size_t capacity, const char* text, int16_t gender);
// The gender of the noun at `text` (offset `offset` in the sentence): 'F',
// 'M' or 0.
int16_t WhatGenderIs(const char* text, uint32_t offset);
// The number of phones of a letter's spelled name, 0 for no letter.
int32_t GetAlphaPhoneLen4Char(uint8_t c);
// 1 to 3999 for a Roman numeral "I" to "MMMCMXCIX" in capitals written the
// usual way ("IV", not "IIII"), -1 otherwise.
int32_t GetExactRomanNumeral(const char* text);

// A number written in hexadecimal after "0x" ("0x80", "0xFFFF"), said as
// written: "zéro x", its digits one by one and its letters named.
int32_t CFrTPP_IsHexNumber(CFrTPPSent* sent, CFrTPPToken* token, const char* text, uint32_t offset);

// The chain's number recogniser: digits and the Roman numerals where a
// numeral is likely.
int32_t CFrTPP_IsNumber(CFrTPPSent* sent, CFrTPPToken* token, const char* text, uint32_t offset);

// A Canadian postal code in upper case, its halves apart or not ("J7Z 1X2"):
// letters named, digits as words, one word group per half. Recogniser
// contract.
int32_t CFrTPP_IsPostalCode(CFrTPPSent* sent, CFrTPPToken* token, const char* text, uint32_t offset);

// A reference code of capitals and digits opening with a digit, groups
// joined by hyphens, one of which holds a capital between two digits
// ("7Q2-48K", "2M9-PL4"; not the model "AT89S51"): every
// character read alone, letters named, digits as words, each hyphen
// "tiret". Recogniser contract.
int32_t CFrTPP_IsCharacterCode(CFrTPPSent* sent, CFrTPPToken* token, const char* text, uint32_t offset);

// The words `out` of a reading as one buffer's size.
inline constexpr size_t kReadingSize = 256;

}  // namespace qx::cfr
