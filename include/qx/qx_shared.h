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

/* Sound-device lock of older clients: does nothing and answers 0. */
QX_EXPORT int QX_SndLockOperation(void);

#ifdef __cplusplus
}
#endif

#endif /* QX_SHARED_H */
