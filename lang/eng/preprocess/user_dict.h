// The user dictionary: entries whose source text, wherever it stands in the
// input as whole tokens, is read as the entry's target instead. A target is
// a pronunciation in phone codes or the pronunciations of an alias text,
// prepared when the dictionary is loaded, so that a hit only copies them into
// word entries.
//
// A loaded dictionary is shared by every call that attaches it and is only
// read: which reader a call's record uses is the record's own choice. Loading and freeing are the slot code's business
// (core/api/user_dict_slots.h): a dictionary in use by a live call is never
// freed.
#pragma once

#include <cstdint>

#include "lang/common/user_dict.h"

namespace qx::eng {

struct EngTPPSent;

// The longest source, in characters.
inline constexpr int32_t kUserDictMaxSource = 49;
// Sources of this many characters or more are written as the word "source".
inline constexpr int32_t kUserDictLongSource = 30;

// The records and their order are the common user dictionary's.
using EngTPPUserDictEntry = UserDictEntry;
using EngTPPUserDictTable = UserDictTable;
struct EngTPPUserDict : UserDict {};

// Loads a dictionary from the CSV file at `path` when `buffer` is null or
// `size` below 1, else from the buffer; either may be wrapped in the text
// container. Lines that fail a check are left out. Null for an unreadable,
// empty or non-CSV text and for a text without any valid line.
EngTPPUserDict* EngTPP_Load_UserDict(const char* path, const char* buffer, int32_t size);
// Frees both tables with every entry, and the dictionary; null is accepted.
void EngTPP_Unload_UserDict(EngTPPUserDict* dictionary);

// 1 when the dictionary's loaded flag is not 0; 0 for 0 or a null dictionary.
int32_t CheckLoadUserDicFlag(const EngTPPUserDict* dictionary);

// The entry of the case-sensitive (CS) or case-insensitive (CI) table whose
// source stands at the start of `text` on a token boundary, the longest
// first; -1 when none (also for a null dictionary). The flag changes nothing.
int32_t EngTPP_Search_UserDict_CS(const EngTPPUserDict* dictionary, const char* text, int32_t flag);
int32_t EngTPP_Search_UserDict_CI(const EngTPPUserDict* dictionary, const char* text, int32_t flag);
// 1 when a match of n bytes at the text ends on a token boundary: before
// white space or the end, between two tokens, or inside a token before its
// first "." or "-" followed by a letter, or before a clitic that ends it
// ("New York's", "New York-based"; not "New Yorker").
int32_t IsTokenBoundary4UserDic(const char* text, int32_t n, int32_t flag, const EngTPPUserDict* dictionary);

// The recogniser: the entry at the text (after white space) read into the
// sentence, one word per part of its target (class letters 'U', 'Y',
// category 25), starting at offset + the skipped blanks and ending at `end`,
// or at the source's end when `end` is 0. Bytes taken, 0 when the record is
// full, -1 when no entry stands there.
int32_t EngTPP_IsUserDic(EngTPPSent* sentence, const char* text, uint32_t offset, uint32_t end);

// Orders a table's entries (case 'S' byte order, 'I' case-insensitive) and
// builds its index by length. 1, or 0 when the table is empty.
int32_t EngTPP_Sort_UserDict(EngTPPUserDictTable* table, int32_t count, char case_kind);

}  // namespace qx::eng
