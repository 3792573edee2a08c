// The exported C interface of libqx_kor: every function with the suffix _KOR.
#include "lang/common/exports.inc"

#include "lang/kor/preprocess/user_dict.h"
#include "qx/qx_kor.h"

// The calls only the Korean library has.
extern "C" {

QX_EXPORT void QX_SetEnglishReadingRule_KOR(int n) { QX_SetEnglishReadingRule(n); }

QX_EXPORT int QX_CheckUserDict_Target_KOR(char* text) { return qx::kor::QX_CheckUserDictEntry_KOR(text); }

QX_EXPORT int QX_CheckUserDictEntry_KOR(char* text) { return qx::kor::QX_CheckUserDictEntry_KOR(text); }

}  // extern "C"
