// The members of the Korean recogniser chain and the particle reader, as the
// sentence driver and the other members call them. Each follows the chain's
// contract: a negative result declines (nothing written), 0 stops the
// sentence, a positive result is the bytes consumed.
#pragma once

#include <cstdint>

#include "lang/kor/preprocess/kortpp.h"

namespace qx::kor {

int16_t KorTPP_IsSayAs(const char* text, int32_t offset, KortppStruct* record, int32_t after_end);
int16_t KorTPP_IsUserDict(const char* text, int32_t offset, KortppStruct* record, int32_t no_span,
                          int32_t allow_digit, int32_t min_length, int32_t after_end);
int16_t KorTPP_IsCurrency(const char* text, int32_t offset, KortppStruct* record, int32_t mode, int32_t after_end);
int16_t KorTPP_IsNumeric(const char* text, int32_t offset, KortppStruct* record, int32_t mode, const char* prefix,
                         int32_t after_end);
int16_t KorTPP_IsUrl(const char* text, int32_t offset, KortppStruct* record, int32_t continuing, int32_t after_end);
int16_t KorTPP_IsEngDict(const char* text, int32_t offset, KortppStruct* record, int32_t reading_type, int32_t code,
                         int32_t after_end);
int16_t KorTPP_IsTitleIndex(const char* text, int32_t offset, KortppStruct* record, int32_t after_end);
int16_t KorTPP_IsProcSymbol(const char* text, int32_t offset, KortppStruct* record, int32_t after_end);
int16_t KorTPP_IsHangul(const char* text, int32_t offset, KortppStruct* record, int32_t after_end);
// Adapts the particle after a number or Hanja reading: 2 when it wrote the
// adapted particle, 0 when it wrote nothing to skip, -1 when none follows.
int32_t ConvertJosa(const char* text, int32_t position, KortppStruct* record);

// "Not mine": the result of a member that declines.
inline constexpr int16_t kDecline = -1;

// The longest run of one sign a member takes at once (an even number of
// bytes, so that a run of two-byte signs ends on a whole sign). A longer run
// is taken in several pieces: the count fits the member's result, and a
// piece costs the same whatever follows it.
inline constexpr int32_t kLongestSignRun = 4096;

}  // namespace qx::kor
