// The exported debug hooks: places for timers and memory checks, empty here.
#include "qx/qx_debug.h"

extern "C" {

void QX_InitTimer(void) {}
void QX_ResetTimer(void) {}
void QX_PrintElaspedTime(const char* /*label*/) {}
void QX_InitMemChecker(void) {}
void QX_PrintMemInfo(const char* /*label*/) {}
void QX_FreeMemChecker(void) {}

}  // extern "C"
