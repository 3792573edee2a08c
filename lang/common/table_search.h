// Searches over the English front end's built-in sorted tables. Every search
// returns the 0-based row, or -1 when nothing matches (also for a null or
// empty key and for a count below 1). A case argument of 'I' compares with
// zr_strcasecmp (ASCII letters folded), any other value as unsigned bytes;
// the table must be sorted in that order.
//
// The multi-word searches match keys of several blank-separated words
// against the current word and the tokens that follow it in the input: text
// points at the input at the current token, text_offset is that point's
// offset in the call's text (the tokens keep absolute offsets), and
// *position, relative to text, is just behind the current word on entry and
// just behind the last matched token after a match of several words.
#pragma once

#include <cstdint>

#include "lang/common/table_records.h"

namespace qx::eng {

struct EngTPPUserDict;

// A word list, whole strings compared.
int32_t BinSearchStrTable(const char* const* table, const char* key, int32_t count, int32_t case_mode);
// A key-value table by its key.
int32_t BinSearchStrMapTable(const StrMapRec* table, const char* key, int32_t count, int32_t case_mode);
// A currency table by its code.
int32_t BinSearchCurMapTable(const CurMapRec* table, const char* key, int32_t count, int32_t case_mode);
// A unit table by key, accepting the plural ending of rows with an empty
// full name and a "-ending" plural ("angstroms" finds "angstrom", "-s").
int32_t BinSearchMsrMapTable(const MsrMapRec* table, const char* key, int32_t count, int32_t case_mode);
// A unit table by key, exact and case-sensitive.
int32_t BinSearchCSMsrMapTable(const MsrMapRec* table, const char* key, int32_t count);

// A word list whose rows may be phrases of blank-separated words, searched
// with each of the up to word_count words (ending early at a null or empty
// one) as a phrase's first word and the words after it as its rest. The row
// of the first word position that matches.
int32_t BinSearchClueTable(const char* const* table, const char* const* words, int32_t count, int32_t case_mode,
                           int32_t word_count);

// A currency table whose code or written name is matched by the word, also
// with a plural ending in the unit field ("dollars" finds "dollar", "-s"),
// or whose written name of several words ("EUA nine") is matched by the word
// and the tokens after it; the position moves only for the latter.
int32_t BinSearchMultiCurMapTable(const CurMapRec* table, const char* word, int32_t count, int32_t case_mode,
                                  const char* text, uint32_t text_offset, uint32_t* position,
                                  const EngTPPUserDict* dictionary);
// A unit table whose keys may span several words ("kilo meter"), the last
// one possibly with the row's plural ending (*plural set to 1 then).
int32_t BinSearchMultiMsrMapTable(const MsrMapRec* table, const char* word, int32_t count, int32_t case_mode,
                                  const char* text, uint32_t text_offset, uint32_t* position, int32_t* plural,
                                  const EngTPPUserDict* dictionary);
// A word list whose rows may span several words ("Post Office Box").
int32_t BinSearchMultiStrTable(const char* const* table, const char* word, const char* text, uint32_t text_offset,
                               uint32_t* position, int32_t count, int32_t case_mode,
                               const EngTPPUserDict* dictionary);
// A key-value table whose keys may span several words ("N. Dak").
int32_t BinSearchMultiStrMapTable(const StrMapRec* table, const char* word, const char* text, uint32_t text_offset,
                                  uint32_t* position, int32_t count, int32_t case_mode,
                                  const EngTPPUserDict* dictionary);

// The longest key of up to max_words words (the first word and the letter
// tokens after it, at most 29 bytes) found in a table of the given kind: 'M'
// units, 'S' key-value rows, 'C' currencies, 'D' a word list.
int32_t BinMultiSearchTable(const void* table, const char* first_word, int32_t count, int32_t case_mode, char kind,
                            int32_t max_words, const char* text, uint32_t text_offset, uint32_t* position);

}  // namespace qx::eng
