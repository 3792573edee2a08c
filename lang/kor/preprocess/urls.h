// The Korean URL reader's part writer and lists.
#pragma once

#include <cstdint>

#include "lang/kor/preprocess/kortpp.h"

namespace qx::kor {

// Reads one part of a URL (digits one by one, letters as English words) and
// speaks its separator; `before_at` picks the codes of a part before '@'.
// 1, or 0 when the record refused a write.
int32_t InsertURL(const char* part, char separator, int32_t offset, KortppStruct* record, int32_t reading_type,
                  bool before_at);

extern const char* const URL_SKIP[];
extern const char* const URL_Domain[];
extern const char* const URL_Nation_Domain[];

}  // namespace qx::kor
