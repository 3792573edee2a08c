// The Korean input filter and markup variants: a CP949 byte of 0x80 or more
// with a following byte is one character; the special-code step protects the
// sources of the channel's user dictionary and replaces the Korean table's
// symbols; the phoneme tag keeps its content as text.
#pragma once

#include <cstdint>

#include "core/markup/markup_parser.h"
#include "core/markup/text_filter.h"

namespace qx::kor {

inline constexpr int32_t kKorSp2BCodeRows = 242;
extern const Sp2BCodeEntry kKorSp2BCode[kKorSp2BCodeRows];

// 1 when at least two bytes remain and the first has its high bit set.
int32_t Is2BytesCode(const char* text);
// Difference of the two 16-bit codes the arguments point at.
int32_t codecmp(const void* a, const void* b);
// The special-code step (measuring with a null output).
char* special_code_filtering(FilterCall* call, const char* input, char* output);
// The phoneme tag's converter: the content, unchanged; 1.
int32_t qxml_phoneme_convert(char* content, char* out, int32_t capacity, char* ph, char* alphabet);
// The phoneme tag: its content is read as text.
uint32_t process_qxml_phoneme_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                   const QXMLTag* row, FilterCall* call);

}  // namespace qx::kor
