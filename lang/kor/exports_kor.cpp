// The exported C interface of libqx_kor: every function with the suffix _KOR.
#include "lang/common/exports.inc"
