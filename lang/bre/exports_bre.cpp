// The exported C interface of libqx_bre: every function with the suffix _BRE.
#include "lang/common/exports.inc"
