// The serial and identification number recognisers of the English
// preprocessor's chain. EngTPP_IsSerialNumber reads product keys and serial
// numbers of groups of 4 or 5 letters and digits joined by '-'
// ("A1B2-C3D4-E5F6-G7H8"), letters spelled and digits one by one (category
// 30). EngTPP_IsSocialSecurity reads numbers of digit groups only: social
// security ("123-45-6789"), employer ("12-3456789"), card ("1234 5678 9012
// 3456") and registration ("123456-1234567") numbers, digit by digit
// (category 12). Both say "dash" for every '-' and pause after every group
// that no dash follows.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// Group patterns: a digit stands for a group of that many characters.
inline constexpr const char* ENGTPP_SN_PTN_TBL[] = {"4-4-4-4", "4-4-4-4-4", "4-4-4-4-4-4", "5-5-5-5-5"};
inline constexpr int32_t ENGTPP_SN_PTN_TBLLEN = 4;
inline constexpr const char* ENGTPP_SSN_PTN_TBL[] = {"27", "2-7", "324", "3-2-4", "4444", "4-4-4-4", "67", "6-7"};
inline constexpr int32_t ENGTPP_SSN_PTN_TBLLEN = 8;

// The boundary after a group that no dash follows: a comma-level pause
// without a spoken comma.
inline constexpr int32_t kBoundaryGroupPause = 8;

int32_t EngTPP_IsSerialNumber(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);
int32_t EngTPP_IsSocialSecurity(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// 0 when every group of the matched row is letters only, else 1.
int32_t EngTPP_IsSerialNumberPattern(const EngTPPTppStrList* list, int32_t row);
// 1 for a text of 4 or 5 letters and digits, else 0.
int32_t EngTPP_IsValidSerialNumber(const char* text);
// Write the candidates of an identification or a serial number; 1, or 0
// when the record is full.
int32_t EngTPP_SSN_Insert2Sent(EngTPPSent* sentence);
int32_t EngTPP_SerialNumber_Insert2Sent(EngTPPSent* sentence);

}  // namespace qx::eng
