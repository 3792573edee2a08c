// The stand-ins of pending_stubs.h. Each takes nothing and writes nothing.
#include "lang/eng/preprocess/pending_stubs.h"

namespace qx::eng {

#define QX_NOT_MINE(name)                                                                 \
  int32_t name(EngTPPSent* /*sentence*/, EngTPPToken* /*token*/, const char* /*text*/, \
               uint32_t /*offset*/) {                                                     \
    return -1;                                                                            \
  }
QX_NOT_MINE(EngTPP_IsSayAs)
#undef QX_NOT_MINE

}  // namespace qx::eng
