/* The C interface of libqx_bre, the British English engine: every function carries the suffix _BRE. */
#ifndef QX_BRE_H
#define QX_BRE_H

#include "qx/qx_api.h"

#ifdef __cplusplus
extern "C" {
#endif

#define QX_DECL_SUFFIX BRE
QX_DECLARE_API
#undef QX_DECL_SUFFIX

#ifdef __cplusplus
}
#endif

#endif /* QX_BRE_H */
