/*
 * Resolves the selection hooks from the current language on each call, caching nothing.
 */
#include "core/select/selection_hooks.h"

#include "core/runtime/language.h"

namespace qx {

namespace {
constexpr SelectionHooks kCoreSelectionHooks{};
}  // namespace

const SelectionHooks& CurrentSelectionHooks() {
  const SelectionHooks* hooks = CurrentLanguage().selection_hooks;
  // Null falls back to the core defaults, so callers need no check.
  return hooks != nullptr ? *hooks : kCoreSelectionHooks;
}

}  // namespace qx
