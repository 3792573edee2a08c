/*
 * Calls that every language library exports under one and the same name,
 * without its language suffix.
 */
#ifndef QX_SHARED_H
#define QX_SHARED_H

#include "qx/qx_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Process-wide English reading rule of the Korean preprocessor: n, a negative
 * n as 0; nothing before the first load. The other libraries store it too. */
QX_EXPORT void QX_SetEnglishReadingRule_KOR(int n);
/* Sound-device lock of older clients: does nothing and answers 0. */
QX_EXPORT int QX_SndLockOperation(void);

#ifdef __cplusplus
}
#endif

#endif /* QX_SHARED_H */
