/*
 * Stores a test's language table with release order, so CurrentLanguage's acquire load sees its
 * contents filled in.
 */
#include "core/runtime/language.h"

namespace qx {

namespace detail {
std::atomic<const LanguageTable*> language_for_testing{nullptr};
}  // namespace detail

void SetLanguageForTesting(const LanguageTable* table) {
  detail::language_for_testing.store(table, std::memory_order_release);
}

}  // namespace qx
