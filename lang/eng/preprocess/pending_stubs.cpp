// The stand-ins of pending_stubs.h. Each takes nothing and writes nothing.
#include "lang/eng/preprocess/pending_stubs.h"

namespace qx::eng {

#define QX_NOT_MINE(name)                                                                 \
  int32_t name(EngTPPSent* /*sentence*/, EngTPPToken* /*token*/, const char* /*text*/, \
               uint32_t /*offset*/) {                                                     \
    return -1;                                                                            \
  }
QX_NOT_MINE(EngTPP_IsSayAs)
QX_NOT_MINE(EngTPP_IsCurrency)
QX_NOT_MINE(EngTPP_IsDate)
QX_NOT_MINE(EngTPP_IsTime)
QX_NOT_MINE(EngTPP_IsTelephone)
QX_NOT_MINE(EngTPP_IsMeasure)
QX_NOT_MINE(EngTPP_IsFraction)
QX_NOT_MINE(EngTPP_IsExpression)
QX_NOT_MINE(EngTPP_IsOperator)
#undef QX_NOT_MINE


int32_t EngTPP_IsFullMeasureUnit(char* out, const char* /*word*/, const char* /*text*/, uint32_t /*offset*/,
                                 uint32_t* /*position*/, const EngTPPUserDict* /*dictionary*/) {
  out[0] = '\0';
  return 0;
}

std::span<const MultiTableSource> MeasureExactTables() { return {}; }
std::span<const MultiTableSource> MeasurePatternTables() { return {}; }
std::span<const MultiTableSource> MeasureContextTables() { return {}; }

}  // namespace qx::eng
