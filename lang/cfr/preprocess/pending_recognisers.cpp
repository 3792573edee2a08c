/*
 * Declines every token offered as say-as.
 */
#include "lang/cfr/preprocess/pending_recognisers.h"

#include "lang/cfr/preprocess/number_reading.h"

namespace qx::cfr {

// Returning 0 instead would end the sentence in Chain::One.
int32_t CFrTPP_IsSayAs(CFrTPPSent*, CFrTPPToken*, const char*, uint32_t) { return -1; }

}  // namespace qx::cfr
