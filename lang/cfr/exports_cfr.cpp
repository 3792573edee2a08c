// The exported C interface of libqx_cfr: every function with the suffix _CFR.
#include "lang/common/exports.inc"
