// Test support: the language table in force for core tests, and a guard that
// swaps in another table (doubles for entry points) for one test.
#pragma once

#include "core/runtime/language.h"

namespace qx::test {

class ScopedLanguage {
 public:
  explicit ScopedLanguage(const LanguageTable& table);
  ~ScopedLanguage();
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;
};

}  // namespace qx::test
