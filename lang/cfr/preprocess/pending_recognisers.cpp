#include "lang/cfr/preprocess/pending_recognisers.h"

#include "lang/cfr/preprocess/number_reading.h"

namespace qx::cfr {

int32_t CFrTPP_IsSayAs(CFrTPPSent*, CFrTPPToken*, const char*, uint32_t) { return -1; }
int32_t CFrTPP_IsDate(CFrTPPSent*, CFrTPPToken*, const char*, uint32_t) { return -1; }
int32_t CFrTPP_IsTime(CFrTPPSent*, CFrTPPToken*, const char*, uint32_t) { return -1; }
int32_t CFrTPP_IsCurrency(CFrTPPSent*, CFrTPPToken*, const char*, uint32_t) { return -1; }
int32_t CFrTPP_IsTelephone(CFrTPPSent*, CFrTPPToken*, const char*, uint32_t) { return -1; }
int32_t CFrTPP_IsMeasure(CFrTPPSent*, CFrTPPToken*, const char*, uint32_t) { return -1; }
int32_t CFrTPP_IsOperator(CFrTPPSent*, CFrTPPToken*, const char*, uint32_t) { return -1; }

int32_t CFrTPP_GetGenderTypeInMSRTbl(const char*, uint32_t, char*) { return 0; }

MsrTable MeasureAbbreviationTable(int32_t) { return MsrTable{nullptr, 0}; }

void Convert2PhoneNum(char* out, size_t capacity, const char* digits) {
  Convert2AddressNum(out, capacity, digits, kGenderNone);
}

}  // namespace qx::cfr
