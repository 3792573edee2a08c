/* The C interface of libqx_eng, the US English engine: every function carries the suffix _ENG. */
#ifndef QX_ENG_H
#define QX_ENG_H

#include "qx/qx_api.h"

#ifdef __cplusplus
extern "C" {
#endif

#define QX_DECL_SUFFIX ENG
QX_DECLARE_API
#undef QX_DECL_SUFFIX

#ifdef __cplusplus
}
#endif

#endif /* QX_ENG_H */
