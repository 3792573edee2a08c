// The processor's features, read once.
#include "core/runtime/cpu_features.h"

#if defined(QX_AVX2_LOOPS)
namespace {

// The answer of `ask` on this processor, asked once (thread-safe static
// initialisation, one for each feature's own lambda) and constant after.
template <typename Ask>
bool AskedOnce(Ask ask) {
  static const bool kAnswer = [&] {
    __builtin_cpu_init();
    return ask();
  }();
  return kAnswer;
}

}  // namespace

bool qx::ProcessorHasAvx2() { return AskedOnce([] { return __builtin_cpu_supports("avx2") != 0; }); }
bool qx::ProcessorHasBmi2() { return AskedOnce([] { return __builtin_cpu_supports("bmi2") != 0; }); }
bool qx::ProcessorHasLzcnt() { return AskedOnce([] { return __builtin_cpu_supports("lzcnt") != 0; }); }
#else
bool qx::ProcessorHasAvx2() { return false; }
bool qx::ProcessorHasBmi2() { return false; }
bool qx::ProcessorHasLzcnt() { return false; }
#endif
