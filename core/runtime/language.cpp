#include "core/runtime/language.h"

#include <atomic>

#include "core/runtime/shared_state.h"

namespace qx {

std::atomic<const LanguageTable*> g_language_override{nullptr};

const LanguageTable& CurrentLanguage() {
  const LanguageTable* table = g_language_override.load(std::memory_order_acquire);
  return table != nullptr ? *table : BuiltInLanguage();
}

void SetLanguageForTesting(const LanguageTable* table) {
  g_language_override.store(table, std::memory_order_release);
}

}  // namespace qx
