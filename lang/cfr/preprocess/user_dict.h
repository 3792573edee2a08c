// The French user dictionary: source words or phrases of the input mapped
// to a replacement text (an alias, whose words the analyser pronounces at
// load time) or to a pronunciation typed as French phone names. Loaded from
// the editors' CSV files into two tables (case-sensitive and
// case-insensitive), each ordered by source length and then by source text,
// and searched for the longest source that ends on a token boundary.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/cfr/preprocess/tpp_sent.h"
#include "lang/common/user_dict.h"

namespace qx::cfr {

// The records and their order are the common user dictionary's: an alias's
// words' pronunciations joined by 'h'.
using CFrTPPUserDictEntry = eng::UserDictEntry;
using CFrTPPUserDictTable = eng::UserDictTable;
struct CFrTPPUserDict : eng::UserDict {};

// The longest alias pronunciation kept (the words' pronunciations joined).
inline constexpr int32_t kMaxAliasTarget = eng::kUserDictMaxTarget;

// Reads the file at `path` when `buffer` is null or `length` below 1, else
// the buffer. The new dictionary, or null when nothing valid could be read.
CFrTPPUserDict* CFrTPP_Load_UserDict(const char* path, const char* buffer, int32_t length);
void CFrTPP_Unload_UserDict(CFrTPPUserDict* dictionary);
// Orders the table's entries by source length, then by source text (case
// letter 'I' case-insensitive), the larger kind first among equal sources,
// and builds the per-length index; 1, or 0 when memory fails.
int32_t CFrTPP_Sort_UserDict(CFrTPPUserDictTable* table, int32_t count, int32_t case_letter);

int32_t CFrTPP_Search_UserDict_CS(const CFrTPPUserDict* dictionary, const char* text, int16_t end_offset);
int32_t CFrTPP_Search_UserDict_CI(const CFrTPPUserDict* dictionary, const char* text, int16_t end_offset);
int32_t IsTokenBoundary4UserDic(const char* text, int32_t length, int16_t end_offset,
                                const CFrTPPUserDict* dictionary);

// Blank-separated French phone names ("#" a word break) into PhoneCodes in
// `out` (kCfrPronSize bytes): 1, or 0 on an unknown name or more codes than a
// word's pronunciation holds (out then emptied).
int32_t ConvertPronString(uint8_t* out, const char* text);
// The source check: the trimmed source into `out` (50 bytes) and its
// length; -1 empty, -3 a two-byte character, -5 50 characters or more.
int32_t CheckSource(char* out, const char* text);
// The entry checks; both cut `text` in place before a final "[CI]".
int32_t CheckPronString(char* text);
int32_t CheckTargetString(char* text);

// The chain's user-dictionary recogniser: category 7, letters 'U','U'.
int32_t CFrTPP_IsUserDic(CFrTPPSent* record, const char* text, uint32_t offset, int16_t end_offset);

}  // namespace qx::cfr
