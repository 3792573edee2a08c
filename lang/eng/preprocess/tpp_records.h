// The English preprocessor's per-call record: the words of the sentence being
// read (at most 100), the bytes the sentence took, the URL-continuation flag
// that carries over to the next sentence, the analyser's work record, the
// candidate list of the multi-token recognisers, the attached user
// dictionary and the lookup cache of the preprocessing dictionary. Also the
// token record that the token scanner fills and every recogniser passes on.
//
// One record belongs to one call; nothing in it is shared between channels.
#pragma once

#include <cstdint>

#include "core/dict/hash_db.h"
#include "core/runtime/owners.h"
#include "lang/eng/analysis/tagger.h"
#include "lang/eng/preprocess/tpp_word.h"
#include "lang/eng/sayas/sayas_reader_state.h"

namespace qx::eng {

struct EngTPPUserDict;  // lang/eng/preprocess/user_dict.h

// Characters of a token's text (29 and a NUL, in a 40-byte field).
inline constexpr int kTokenTextSize = 40;
inline constexpr int kTokenMaxLength = 29;

// Token types (EngTPPToken::type).
enum EngTPPTokenType : uint32_t {
  kTokenNone = 0,
  kTokenLetters = 1,
  kTokenDigits = 2,
  kTokenSigns = 3,
  kTokenSayAsOpen = 4,
  kTokenSayAsClose = 5,
  kTokenHighChar = 6,     // a single high character kept as it is
  kTokenMark = 7,         // a single sentence mark
  kTokenParagraph = 8,    // a paragraph break, or a run of "?", "!" or ";"
  kTokenEnd = 9,
};

// One token of the input (GetEojeolSameType).
struct EngTPPToken {
  uint32_t blanks;          // white-space and skipped bytes before the token
  uint32_t newline;         // 1 when exactly one line break preceded it
  uint32_t start;           // offset of its first byte
  uint32_t end;             // offset just behind it: start + consumed - blanks
  uint32_t length;          // length of `text`
  uint32_t consumed;        // bytes taken from the scan position, blanks included
  uint16_t converted_mark;  // scan mode 8: text length reached at an accented letter
  uint16_t userdict_mark;   // 1 when the text is in the user dictionary
  uint32_t type;            // EngTPPTokenType
  char text[kTokenTextSize];
};
static_assert(sizeof(EngTPPToken) == 72);

// One candidate token of a multi-token recogniser.
inline constexpr int kTppStrTextSize = 30;
inline constexpr int kTppStrExpansionSize = 258;
struct EngTPPTppStr {
  uint32_t blanks;
  uint32_t start;
  uint32_t end;
  uint32_t length;
  uint8_t token_type;
  uint8_t reader_flag;
  uint8_t class_letter;
  uint16_t mark;         // 1 a comma follows, 2 a hyphen follows
  uint16_t period_flag;  // 1 when a following period was taken with it
  const char* input;     // its position in the input text
  char text[kTppStrTextSize];
  char expansion[kTppStrExpansionSize];
};

inline constexpr int32_t kTppStrListCapacity = 20;
struct EngTPPTppStrList {
  int32_t count;
  int32_t capacity;  // always kTppStrListCapacity
  EngTPPTppStr items[kTppStrListCapacity];
};

struct EngTPPSent {
  int16_t word_count;           // filled entries of `words`, 0 to 100
  uint16_t wh_flag;             // the analyser found a WH question
  uint32_t consumed;            // input bytes the sentence took
  uint32_t parenthesis_chars;   // process-wide parenthesis setting
  int16_t url_continue;         // 1: the next sentence starts inside a URL
  SayAsResume sayas_resume;     // a say-as tag the next sentence goes on reading
  EngineMemory<EngTaggerStruct> tagger;  // the analyser's work record
  EngTPPWord words[kTppMaxWords];
  EngineMemory<EngTPPTppStrList> candidates;  // null when it could not be made
  EngTPPUserDict* user_dict;    // attached, not owned
  // 1 in the scratch record with which a user dictionary's loader reads the
  // alias targets (the alias-target reader), 0 in every call's record (the
  // full recogniser chain). It lives here, not in the dictionary, because
  // the dictionary is shared by every call that attaches it.
  int16_t reads_alias_targets;
  BCache cache;                 // preprocessing-dictionary lookups
};

// A new zero-filled record with its analyser record, its candidate list and
// both caches ready. The record is returned even when the candidate list
// could not be made (the list pointer is then null).
EngTPPSent* CreateEngTPPSent();
// Frees the record with its analyser record and candidate list; the attached
// user dictionary stays.
void FreeEngTPPSent(EngTPPSent* sentence);

EngTPPTppStrList* CreateEngTPPTppStrList();
void FreeEngTPPTppStrList(EngTPPTppStrList* list);

// Clears the record between sentences: no words, every entry zeroed with
// say-as pause -1; the URL-continuation flag survives only with the value 1,
// and a say-as tag cut at the sentence's end stays pending.
void InitSent(EngTPPSent* sentence);
// Clears one word entry (zeroed, say-as pause -1).
void ClearWordEntry(EngTPPWord* word);

void EngTPP_SetParenthesisProcessCharNumber(EngTPPSent* sentence, uint32_t number);
// Makes the record read its sentences through the full recogniser chain (a
// call's record); the attached dictionary is left untouched.
void EngTPP_SetLoadUserDic(EngTPPSent* sentence);
// Attaches the call's user dictionary (null detaches).
void EngTPP_AttachUserDict(EngTPPSent* sentence, EngTPPUserDict* dictionary);

}  // namespace qx::eng
