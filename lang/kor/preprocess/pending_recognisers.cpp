// Chain members whose readers are not part of this library yet: English
// words decline everything, and so English content of a say-as element is
// left to be read as ordinary text.
#include "lang/kor/preprocess/recognisers.h"
#include "lang/kor/preprocess/say_as.h"

namespace qx::kor {

int16_t KorTPP_IsEngDict(const char*, int32_t, KortppStruct*, int32_t, int32_t, int32_t) { return kDecline; }
int32_t InsertEngDistinct(const char*, const char*, int32_t, KortppStruct*) { return -1; }

}  // namespace qx::kor
