// Whether the words around a number make it a telephone number: "at" right
// before it, a telephone word among the five words before it ("call 911"),
// or an extension word among the five tokens after it.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// Sides of a clue test: the words before, the tokens after, or both.
inline constexpr int32_t kClueLeft = 'L';
inline constexpr int32_t kClueRight = 'R';
inline constexpr int32_t kClueBoth = 'B';

// 1 when a telephone clue surrounds the number at `text` (offset `offset`);
// the tokens after it are read from `position` bytes after `text` on. When
// `next_token` is given and a token after the number was read, the first one
// is copied into it. Otherwise 0.
int32_t EngTPP_IsTelePhone_CLUE(EngTPPSent* sentence, const char* text, uint32_t offset, int32_t side,
                                uint32_t position, EngTPPToken* next_token);

}  // namespace qx::eng
