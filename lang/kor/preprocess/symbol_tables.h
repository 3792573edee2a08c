// The symbol tables of the Korean symbol readers (row 0 of each empty).
#pragma once

#include <cstdint>

namespace qx::kor {

// Symbols with a spoken reading: one-byte spelling (a string list), CP949
// code (a code list) and reading.
inline constexpr int32_t kReadSymbolRows = 158;
inline constexpr int32_t kFirstFractionRow = 149;
extern const char* const Read1Symbol[kReadSymbolRows + 1];
extern const int16_t Read2SymbolCode[kReadSymbolRows + 1];
extern const char* const ReadSymbolHangul[kReadSymbolRows];
// The names of every mark: one-byte marks and their names, two-byte marks
// (a code list) and theirs.
inline constexpr int32_t kName1Rows = 34;
inline constexpr int32_t kName2Rows = 78;
extern const char* const Name1Symbol[kName1Rows + 1];
extern const char* const Name1SymbolHangul[kName1Rows];
extern const int16_t Name2SymbolCode[kName2Rows + 1];
extern const char* const NameSymbolHangul[kName2Rows];
// Circled and parenthesized list markers (code lists) and their readings.
inline constexpr int32_t kTitleRows = 70;
extern const int16_t Title2Index4Circle[kTitleRows + 1];
extern const int16_t Title2Index4Brace[kTitleRows + 1];
extern const char* const TitleIndexHangul[kTitleRows];

}  // namespace qx::kor
