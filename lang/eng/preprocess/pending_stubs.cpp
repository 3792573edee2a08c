// The stand-ins of pending_stubs.h. Each takes nothing and writes nothing.
#include "lang/eng/preprocess/pending_stubs.h"

namespace qx::eng {

#define QX_NOT_MINE(name)                                                                 \
  int32_t name(EngTPPSent* /*sentence*/, EngTPPToken* /*token*/, const char* /*text*/, \
               uint32_t /*offset*/) {                                                     \
    return -1;                                                                            \
  }
QX_NOT_MINE(EngTPP_IsSayAs)
QX_NOT_MINE(EngTPP_IsURL)
QX_NOT_MINE(EngTPP_IsSerialNumber)
QX_NOT_MINE(EngTPP_IsSocialSecurity)
QX_NOT_MINE(EngTPP_IsAddress)
#undef QX_NOT_MINE

int32_t EngTPP_IsURLContinue(EngTPPSent* /*sentence*/, const char* /*text*/, uint32_t /*offset*/) { return -1; }

}  // namespace qx::eng
