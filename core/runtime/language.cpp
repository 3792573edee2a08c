#include "core/runtime/language.h"

#include <atomic>

namespace qx {
namespace {
std::atomic<const LanguageTable*> g_override{nullptr};
}  // namespace

const LanguageTable& CurrentLanguage() {
  const LanguageTable* table = g_override.load(std::memory_order_acquire);
  return table != nullptr ? *table : BuiltInLanguage();
}

void SetLanguageForTesting(const LanguageTable* table) {
  g_override.store(table, std::memory_order_release);
}

}  // namespace qx
