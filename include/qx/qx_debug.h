/*
 * Debug hooks. The load and unload calls and the data loaders call them with
 * step labels ("load_CommonDB[ TppDict ]", "Tagger", ...); a build that
 * measures load time or memory can hang its timers and memory checks here.
 * In this engine they do nothing. Every language library exports them under
 * the same names.
 */
#ifndef QX_DEBUG_H
#define QX_DEBUG_H

#include "qx/qx_api.h"

#ifdef __cplusplus
extern "C" {
#endif

QX_EXPORT void QX_InitTimer(void);
QX_EXPORT void QX_ResetTimer(void);
QX_EXPORT void QX_PrintElaspedTime(const char* label);
QX_EXPORT void QX_InitMemChecker(void);
QX_EXPORT void QX_PrintMemInfo(const char* label);
QX_EXPORT void QX_FreeMemChecker(void);

#ifdef __cplusplus
}
#endif

#endif /* QX_DEBUG_H */
