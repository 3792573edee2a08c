/* The C interface of libqx_kor, the Korean engine: every function carries the suffix _KOR. */
#ifndef QX_KOR_H
#define QX_KOR_H

#include "qx/qx_api.h"

#ifdef __cplusplus
extern "C" {
#endif

#define QX_DECL_SUFFIX KOR
QX_DECLARE_API
#undef QX_DECL_SUFFIX

#ifdef __cplusplus
}
#endif

#endif /* QX_KOR_H */
