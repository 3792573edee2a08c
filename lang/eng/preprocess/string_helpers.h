// Small routines on NUL-terminated strings shared by the English
// preprocessor's recognisers, its writers and the say-as readers: text
// tests, number shapes, spelled lengths, trimming and building, and the
// conversion of two-byte characters. Letters, capitals, small letters and
// digits are ASCII; white space is blank, tab, line feed and carriage return.
// Callers own buffers large enough for what they build.
#pragma once

#include <cstdint>

#include "lang/eng/analysis/phone_inventory.h"

namespace qx::eng {

inline bool TppIsUpper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool TppIsLower(char c) { return c >= 'a' && c <= 'z'; }
inline bool TppIsLetter(char c) { return TppIsUpper(c) || TppIsLower(c); }
inline bool TppIsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool TppIsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// 1 when the n-th byte (from 1) is one of ".?!;"; 0 for an empty text.
int32_t IsEOSMarkIncluded(const char* text, int32_t n);
// 1 when a double quote stands at `position` or within the n bytes before it.
int32_t IsCloseQuotationMark(const char* position, int32_t n);
// The offset of the first ")" or "]" of the text, looked for within the
// first kCloseParenthesisSearchLimit bytes; 0 when there is none.
inline constexpr int32_t kCloseParenthesisSearchLimit = 3000;
int32_t GetCloseParenthesis(const char* text);
// The English clitic at an apostrophe (text starts with "'"; `previous` is the
// byte before it): "'t" after "n", a lone "'" after "s" before white space,
// "'d", "'m", "'s", "'ll", "'re", "'ve", "'em", none followed by a letter.
// Copies it as written into `out` (4 bytes) and returns 1; else 0 and "".
int32_t GetShortForm(char* out, char previous, const char* text);

int32_t IsAllDigit(const char* text);            // non-empty, digits only
int32_t IsIntNumber(const char* text);           // digits and inner commas ("" gives 1)
int32_t IsAllLower(const char* text);            // non-empty, small letters only
int32_t IsAllAlpha4ConcatApos(const char* text); // non-empty, letters and "-"
int32_t IsCityName(const char* text);            // non-empty, letters, "-" and "'"
int32_t GetUpperCnt(const char* text);           // number of capitals
// Digits, commas between digits and points before a digit ("1,234.5", ".5",
// "1.2.3"; not "1,", ",1", "1.").
int32_t IsAllNumber(const char* text);
// A well-formed decimal number: thousands commas in groups of three, at most
// one point with digits after it, no leading zero in an integer part of two
// or more bytes ("1,234,567.89", "0.5"; not "01", "1,23", "1.").
int32_t IsArithmeticNum(const char* text);
// Copies only the digits of the text.
void GetPureNum(char* out, const char* text);

// Tests of the first two bytes.
int32_t IsDoubleBytesNumber(const char* text);  // full-width digit
int32_t IsDoubleBytesAlpha(const char* text);   // full-width letter
int32_t IsDoubleBytesChar(const char* text);    // any two-byte character
int32_t IsDoubleBytesUnit(const char* text);    // a unit sign
int32_t IsDoubleBytesIndex(const char* text);   // an enclosed or Roman number
// 1 when the two bytes form one character (0xA1-0xAD and 0xA1-0xFE, 0xAE
// and 0xA1-0xC2, or 0xFD 0xFE).
bool IsTwoByteChar(uint8_t first, uint8_t second);

// The letter names spelling a character takes (A-Z by their names, high
// Latin letters by their table), 0 for anything else; and the sum over a text.
int32_t GetAlphaPhoneLen4Char(uint8_t byte);
// The same with the letter names of the inventory in force passed in
// (EnglishPhones().alphabet), for callers that read a run of letters.
int32_t GetAlphaPhoneLen4Char(uint8_t byte, const EnglishPhoneInventory::Spelling* alphabet);
int32_t GetAlphaPhoneLen4Word(const char* text);

// Appending.
void MyStrCat(char* out, const char* text);  // " " and the text, or the text into an empty out
void MyStrCat_Delimiter(char* out, const char* text, char delimiter);
void MyStr_T(char* out, const char* text);  // no separator
void MyChar_T(char* out, char byte);

// Trimming in place; a text of trimmed bytes only becomes empty.
void StrTrimming(char* text);
void StrTrimming_Lhs(char* text);
void StrTrimming_Rhs(char* text);
void StrTrimmingChar(char* text, char byte);
void StrTrimmingChar_Lhs(char* text, char byte);
void StrTrimmingChar_Rhs(char* text, char byte);

// "new york" -> "New York", "NEW YORK" -> "New york".
void MakeUpper4AddrWord(char* text);
// The first occurrence of the byte within bytes 0..n, or null.
const char* MyStrChr(const char* text, char byte, int32_t n);
// 1 when the first n bytes are all non-NUL.
int32_t SIZECHECK(const char* text, int32_t n);
int32_t MyStrLen(const char* text, int32_t n);

// Converts two-byte characters to single bytes in place: modes 1 and 2 a run
// of full-width letters or digits, mode 3 one symbol (the symbols without a
// single-byte form stay). 1, or 0 when the text does not start with a
// two-byte character (it is left).
int32_t ConvertDBL2SGL_Char(char* text, int32_t mode);

// Without a caller in the engine.
int32_t MyBackwordStrLen(const char* position, int32_t n, const char* start);
int32_t IsPrevNewline(const char* position, const char* start);
void MyStrRemoveChar(char* text, char byte);
int32_t IsPreviousSayAsTag(const char* position, const char* start);
int32_t IsNextSayAsTag(const char* text);
// Splits a date at "." into up to three parts (3 digits with an optional
// ordinal suffix, or up to 15 letters), each part 16 bytes; 1 for two or
// three parts.
int32_t SplitDate(char (*parts)[16], int32_t* count, const char* text);

}  // namespace qx::eng
