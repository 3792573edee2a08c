// Members of the Korean symbol dispatcher and the readers of named symbols.
// Each follows the chain's contract: a negative result declines (nothing
// written), 0 stops the sentence, a positive result is the bytes consumed.
#pragma once

#include <cstdint>

#include "lang/kor/preprocess/kortpp.h"

namespace qx::kor {

int16_t KorTPP_IsSpecialTag(const char* text, int32_t offset, KortppStruct* record, int32_t after_end);
int16_t KORTPP_IsRepeatSymbol(const char* text, int32_t offset, KortppStruct* record, int32_t after_end);
int16_t KorTPP_IsOperator(const char* text, int32_t offset, KortppStruct* record, int32_t after_end);
int16_t KorTPP_IsSpecialSymbol(const char* text, int32_t offset, KortppStruct* record, int32_t after_end);
int16_t KorTPP_IsReadSymbol(const char* text, int32_t offset, KortppStruct* record, int32_t after_end);
int16_t KorTPP_IsSkipSymbol(const char* text, int32_t offset, KortppStruct* record);
// Names any mark ("느낌표", "콤마" ...): 2 or 1 (its bytes), 0 when the record
// refused the write, -1 for a character without a name.
int16_t KorTPP_IsReadAllSymbol(const char* text, int32_t offset, KortppStruct* record);
// The older tag form <qx_read="kind">content</qx_read>: the bytes up to the
// end of the closing tag, -1, or 0.
int16_t KorTPP_IsQXTag(const char* text, int32_t offset, KortppStruct* record, int32_t after_end);

}  // namespace qx::kor
