/*
 * Defines a single function whose empty body does nothing when called.
 */
#include "lang/eng/analysis/pron_map.h"

namespace qx::eng {

void LoadPronUncompMapTalbe() {}

}  // namespace qx::eng
