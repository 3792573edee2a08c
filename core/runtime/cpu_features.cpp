// The processor's features, read once.
#include "core/runtime/cpu_features.h"

bool qx::ProcessorHasAvx2() {
#if defined(QX_AVX2_LOOPS)
  // Read once (thread-safe static initialisation) and constant after.
  static const bool kHasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return kHasAvx2;
#else
  return false;
#endif
}

bool qx::ProcessorHasBmi2() {
#if defined(QX_AVX2_LOOPS)
  static const bool kHasBmi2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("bmi2") != 0;
  }();
  return kHasBmi2;
#else
  return false;
#endif
}

bool qx::ProcessorHasLzcnt() {
#if defined(QX_AVX2_LOOPS)
  static const bool kHasLzcnt = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("lzcnt") != 0;
  }();
  return kHasLzcnt;
#else
  return false;
#endif
}
