// Test support: the language table in force for core tests, and a guard that
// swaps in another table (doubles for entry points) for one test and puts the
// table in force before it back when it goes.
#pragma once

#include "core/runtime/language.h"

namespace qx::test {

class ScopedLanguage {
 public:
  explicit ScopedLanguage(const LanguageTable& table);
  ~ScopedLanguage();
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;

 private:
  const LanguageTable* previous_;
};

}  // namespace qx::test
