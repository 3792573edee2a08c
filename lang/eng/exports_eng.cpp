// The exported C interface of libqx_eng: every function with the suffix _ENG.
#include "lang/common/exports.inc"
