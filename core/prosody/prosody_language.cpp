/*
 * Looks up the current language's prosody constants and bounds-checks reads of its phone-feature
 * table.
 */
#include "core/prosody/prosody_language.h"

#include "core/runtime/language.h"

namespace qx {

const ProsodyLanguage* CurrentProsody() { return CurrentLanguage().prosody; }

const PhoneFeatureRow& FeatureRow(const ProsodyLanguage& language, unsigned row) {
  // Static, so the returned reference outlives the call.
  static constexpr PhoneFeatureRow kEmptyRow{};
  return row < language.phone_set.size() ? language.phone_set[row] : kEmptyRow;
}

}  // namespace qx
