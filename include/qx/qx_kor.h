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

/* Process-wide English reading rule of the Korean preprocessor: n, a negative
 * n as 0; nothing before the first load. */
QX_EXPORT void QX_SetEnglishReadingRule_KOR(int n);
/* The Korean dictionary editor's check of a CP949 target, which it trims and
 * normalises in place: 1 when the target is valid, else a negative code. The
 * two names are one check. */
QX_EXPORT int QX_CheckUserDict_Target_KOR(char* text);
QX_EXPORT int QX_CheckUserDictEntry_KOR(char* text);

#ifdef __cplusplus
}
#endif

#endif /* QX_KOR_H */
