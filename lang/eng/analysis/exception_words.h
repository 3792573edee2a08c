// The exception dictionary applied to a sentence: the longest run of
// consecutive results whose texts, joined by "-", form an entry gets the
// entry's pronunciation, one segment per word.
#pragma once

#include <cstdint>

namespace qx::eng {

struct EtaPronResult;

// The longest key an exception walk builds.
inline constexpr int32_t kExceptionKeySize = 150;

// Writes the longest entry over results first, first + 1, ...; 1 with the
// number of results covered in *used, else 0 (*used 0).
int32_t ProcExceptivePron(EtaPronResult* results, int32_t first, int32_t count, int32_t* used);
// The text in lower case (destination of the text's length + 1 bytes) and,
// with the hyphen switch on, its number of "-" plus 1 (else 1). A character
// other than a letter, an apostrophe or (switch on) "-" gives 0 and an
// empty destination.
uint16_t Convert2ExceptiveWord(char* destination, const char* text, int32_t hyphen);
// Distributes a value over `covered` results from `first`: each result takes
// as many word-break-separated segments as its text has pieces (flags 2).
void PutPron2MultiWord(EtaPronResult* results, int32_t first, const uint8_t* value, int32_t covered);

}  // namespace qx::eng
