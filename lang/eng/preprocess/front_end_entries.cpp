/*
 * Bridges callers that hold only untyped handles to the typed preprocessor calls: the handle from
 * Create goes through Attach, SetParenthesis and SetLoaded and ends in Free, while one from
 * LoadUserDict goes to Attach and ends in UnloadUserDict.
 */
#include "lang/eng/preprocess/front_end_entries.h"

#include "lang/eng/preprocess/preprocessor.h"
#include "lang/eng/preprocess/tpp_records.h"
#include "lang/eng/preprocess/user_dict.h"

namespace qx::eng::front_end {

void* Create() { return CreateEngTPPSent(); }
void Free(void* sentence) { FreeEngTPPSent(static_cast<EngTPPSent*>(sentence)); }
void Attach(void* sentence, void* dictionary) {
  EngTPP_AttachUserDict(static_cast<EngTPPSent*>(sentence), static_cast<EngTPPUserDict*>(dictionary));
}
// Negative numbers are passed on as 0, because a plain cast to unsigned would turn -1 into
// 4294967295.
void SetParenthesis(void* sentence, int32_t number) {
  EngTPP_SetParenthesisProcessCharNumber(static_cast<EngTPPSent*>(sentence),
                                         number > 0 ? static_cast<uint32_t>(number) : 0);
}
void SetLoaded(void* sentence) { EngTPP_SetLoadUserDic(static_cast<EngTPPSent*>(sentence)); }
void* LoadUserDict(const char* path, const char* buffer, int32_t size) {
  return EngTPP_Load_UserDict(path, buffer, size);
}
void UnloadUserDict(void* dictionary) { EngTPP_Unload_UserDict(static_cast<EngTPPUserDict*>(dictionary)); }

}  // namespace qx::eng::front_end
