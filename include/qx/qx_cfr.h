/* The C interface of libqx_cfr, the Canadian French engine: every function carries the suffix _CFR. */
#ifndef QX_CFR_H
#define QX_CFR_H

#include "qx/qx_api.h"

#ifdef __cplusplus
extern "C" {
#endif

#define QX_DECL_SUFFIX CFR
QX_DECLARE_API
#undef QX_DECL_SUFFIX

#ifdef __cplusplus
}
#endif

#endif /* QX_CFR_H */
