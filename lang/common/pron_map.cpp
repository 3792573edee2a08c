/*
 * Only an empty function; the map itself is constexpr data.
 */
#include "lang/common/pron_map.h"

namespace qx::eng {

void LoadPronUncompMapTalbe() {}

}  // namespace qx::eng
