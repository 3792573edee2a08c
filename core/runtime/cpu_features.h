// What the processor running the engine offers beyond the baseline the
// engine is compiled for, read once when first asked.
#pragma once

// The compilers that build AVX2 copies of the sample and join loops, for a
// processor chosen when the program runs, define QX_AVX2_LOOPS. The choice is
// made by the engine's own call rather than by the loader (no indirect-function
// symbols): a resolver run during relocation would run before a sanitizer's
// runtime is ready.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define QX_AVX2_LOOPS 1
#endif

namespace qx {

// Whether the processor has AVX2 (false where QX_AVX2_LOOPS is not defined).
bool ProcessorHasAvx2();

// Whether the processor has BMI2 (false where QX_AVX2_LOOPS is not defined).
bool ProcessorHasBmi2();

// Whether the processor has LZCNT (false where QX_AVX2_LOOPS is not defined).
bool ProcessorHasLzcnt();

}  // namespace qx
