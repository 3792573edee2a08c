// The English front end's entries as the core's hook groups call them: the
// preprocessor's per-call record, the analyser's and the preprocessor's
// dictionaries of the common load, and the user dictionaries. The US and
// British language tables both point their hooks here.
#pragma once

#include <cstdint>

namespace qx::eng::front_end {

void* Create();
void Free(void* sentence);
void Attach(void* sentence, void* dictionary);
void SetParenthesis(void* sentence, int32_t number);
void SetLoaded(void* sentence);
void* LoadUserDict(const char* path, const char* buffer, int32_t size);
void UnloadUserDict(void* dictionary);

}  // namespace qx::eng::front_end
