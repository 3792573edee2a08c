// The Korean token scanner and the small lexical tests the recognisers
// share. GetEojeolSameType cuts one token of one character type out of the
// text under a scan mode; each mode lets its own separators into the token
// and writes them in ASCII (full-width digits and letters too).
#pragma once

#include <cstdint>

namespace qx::kor {

// Scan modes.
enum KorScanMode : int32_t {
  kScanPlain = 0,
  kScanEnglish = 1,
  kScanNumber = 2,
  kScanDate = 3,
  kScanTime = 4,
  kScanUnit = 5,
  kScanRegistration = 6,
  kScanTelephone = 7,
  kScanUrl = 8,
  kScanOneByteUnit = 9,
  kScanScore = 10,
  kScanNumberForm = 11,
  kScanAddress = 12,
  kScanDigits = 13,
};

// Bytes a token may hold (the URL mode's limit is kTokenUrlLimit); `out`
// needs room for the limit, one more character and the NUL.
inline constexpr int32_t kTokenLimit = 28;
inline constexpr int32_t kTokenUrlLimit = 498;
inline constexpr int32_t kTokenOutSize = 32;
inline constexpr int32_t kTokenUrlOutSize = 502;

// Writes the token at text into out and returns the source bytes it covers.
// `kind` (may be null) is written only in the date mode (separator kind: 1
// period, 2 slash, 3 dash, 5 middle dot) and the number-form mode (operator
// kind); `cut` (may be null) becomes 1 when the token was cut at its limit.
int32_t GetEojeolSameType(const char* text, char* out, int32_t mode, int32_t* kind, int32_t* cut);

// The class letter of a one-byte character.
char GetPrepCode(char c);

int32_t KorTPP_IsBlank(const char* text);
int32_t KorTPP_IsNewLine(const char* text);
int32_t KorTPP_IsOpenBrace(const char* text);
int32_t KorTPP_IsCloseBrace(const char* text);
int32_t GetCloseParenthesis(const char* text, int32_t* kind);
int32_t GetCloseSpecialTag(const char* text, char c);
int32_t IsParticle(char tag);
int32_t IsUrlStartSymbol(const char* text);
int32_t IsAllEng(const char* text);
int32_t KorTPP_IsNumChar(const char* text);
int32_t GetCho(const char* text);
int32_t GetJong(const char* text);
int32_t IsJong(const char* text);
// `out` receives at most the text's length + 1 bytes.
int32_t IsValidComma(const char* text, char* out);
int32_t GetNumSplitComma(const char* text, char* out);
// `operand` and `word` need the expression's length + 1 and 16 bytes.
int32_t GetValidNum(const char* expression, char* operand, char* word);
// `out` needs 64 bytes.
int32_t GetOperator(const char* text, char* out);
int32_t IsTimeEng(const char* word);
int32_t IsBeforeTimeWord(const char* word, char tag);
int32_t IsBeforeScoreWord(const char* word, char tag);
int32_t IsAfterScoreWord(const char* word, char tag);
// `out` needs 30 bytes.
int32_t KorTPP_GetURL(const char* text, char* out, const char* stop_set, char* stop, int32_t* all_digits);
int32_t GetNumFromPattern(const char* text, int32_t* value, char* out, const char* stop_set, int32_t* position);
// Writes at most out_size bytes.
void GetOrdinalHan(const char* number, const char* measure, char* out, int32_t out_size);
int32_t IsUnitXn(const char* text);

// The native readings of 0..99 (entry 0 empty): determiner forms and
// counting forms, CP949.
extern const char* const TotalOrdinal[100];
extern const char* const TotalOrdinalNoDet[100];

}  // namespace qx::kor
