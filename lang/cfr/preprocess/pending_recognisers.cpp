#include "lang/cfr/preprocess/pending_recognisers.h"

#include "lang/cfr/preprocess/number_reading.h"

namespace qx::cfr {

int32_t CFrTPP_IsURLContinue(CFrTPPSent* record, const char*, uint32_t) {
  // Nothing sets the flag while no URL reader exists; clear a stray value so
  // that the chain never waits on it.
  if (record != nullptr) record->url_continues = 0;
  return -1;
}
int32_t CFrTPP_IsSayAs(CFrTPPSent*, CFrTPPToken*, const char*, uint32_t) { return -1; }
int32_t CFrTPP_IsURL(CFrTPPSent*, CFrTPPToken*, const char*, uint32_t) { return -1; }
int32_t CFrTPP_IsFraction(CFrTPPSent*, CFrTPPToken*, const char*, uint32_t) { return -1; }
int32_t CFrTPP_IsExpression(CFrTPPSent*, CFrTPPToken*, const char*, uint32_t) { return -1; }

}  // namespace qx::cfr
