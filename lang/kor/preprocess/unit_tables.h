// The unit and currency tables of the Korean unit readers.
#pragma once

#include <cstdint>

namespace qx::kor {

// Unit rows 1..110 (row 0 empty): the ASCII spelling (empty where the unit
// has only a symbol; a string list), the CP949 symbol of rows 1..90 (a code
// list: element 0 a placeholder, ended by -1) and the spoken name.
inline constexpr int32_t kUnitRows = 111;
inline constexpr int32_t kUnit2ByteRows = 90;
inline constexpr int32_t kKilometreRow = 27;
extern const char* const Unit1ByteCode[kUnitRows + 1];
extern const int16_t KorTPP_Unit2ByteCode[kUnit2ByteRows + 2];
extern const char* const UnitHangul[kUnitRows];

// The ISO 4217 codes (a string list) and their spoken names.
inline constexpr int32_t kCurrencyCodes = 184;
extern const char* const aszCurrencyEng[kCurrencyCodes + 1];
extern const char* const aszCurrencyHan[kCurrencyCodes];

}  // namespace qx::kor
