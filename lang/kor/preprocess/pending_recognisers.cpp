// Chain members whose readers are not part of this library yet: the say-as
// reader declines everything.
#include "lang/kor/preprocess/recognisers.h"

namespace qx::kor {

int16_t KorTPP_IsSayAs(const char*, int32_t, KortppStruct*, int32_t) { return kDecline; }

}  // namespace qx::kor
