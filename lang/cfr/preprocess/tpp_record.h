// The preprocessor's sentence record: its constructor and destructor, the
// candidate list, and the writers through which every recogniser appends
// words. A writer fills the entry at the word count (cleared whole first, so
// that nothing of an earlier, abandoned word stays), sets consumed to the
// word's end and counts it. Texts longer than the word's 29 characters and
// pronunciations longer than its 64 codes are cut at the field. Each writer
// returns 1 when done (also for an empty text, which adds nothing) and 0 as
// soon as a word does not fit; the words written before that stay.
#pragma once

#include <cstdint>

#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

CFrTPPSent* CreateCFrTPPSent();
void FreeCFrTPPSent(CFrTPPSent* record);
CFrTPPTppStrList* CreateCFrTPPTppStrList();
void FreeCFrTPPTppStrList(CFrTPPTppStrList* list);
// Empties a candidate list: count 0, capacity 20, entries cleared.
void ResetCandidates(CFrTPPTppStrList* list);

// Accepts the process-wide parenthesis setting; French has no parenthesis handling.
void CFrTPP_SetParenthesisProcessCharNumber(CFrTPPSent* record, int32_t number);

// Clears entry `index` (every field 0, the pause -1).
void ClearWord(CFrTPPSent* record, int32_t index);
// Word count 0, the URL flag cleared unless it is 1, the 100 words zeroed.
void InitSent(CFrTPPSent* record);

int32_t InsertWord2Sent(CFrTPPSent* record, const char* text, uint32_t start, uint32_t end, char letter1,
                        char letter2, uint32_t category);
int32_t InsertPron2Sent(CFrTPPSent* record, const char* text, const uint8_t* pron, uint32_t start, uint32_t end,
                        char letter1, char letter2, uint32_t category);
// One word per part of the pronunciation cut at the byte 104 ('h').
int32_t InsertMultiPron2Sent(CFrTPPSent* record, const char* text, const uint8_t* pron, uint32_t start,
                             uint32_t end, char letter1, char letter2, uint32_t category);
// One word per piece of a mixed-case word.
int32_t InsertMixedWord2Sent(CFrTPPSent* record, const char* text, uint32_t start, uint32_t end, char letter1,
                             char letter2, uint32_t category);
// One word per non-empty part cut at '-'.
int32_t InsertLinkedWord2Sent(CFrTPPSent* record, const char* text, uint32_t start, uint32_t end, char letter1,
                              char letter2, uint32_t category);
// One word per non-empty part cut at blanks and tabs.
int32_t InsertString2Sent(CFrTPPSent* record, const char* text, uint32_t start, uint32_t end, char letter1,
                          char letter2, uint32_t category);
// One word whose pronunciation is the consonant code followed by `rest`;
// its elision flag is set.
int32_t InsertElisionPron2Sent(CFrTPPSent* record, const char* text, const uint8_t* rest, uint8_t consonant,
                               uint32_t start, uint32_t end, char letter1, char letter2, uint32_t category);

// One word per part of an alias text: parts end at a blank, a tab, '<',
// '>', '[' or ']'; a part closed by '>' is spelled (letter 2 'S'), one
// closed by ']' is dropped, the others take the given letters.
int32_t InsertUserdic2Sent(CFrTPPSent* record, const char* text, uint32_t start, uint32_t end, char letter1,
                           char letter2, uint32_t category);

}  // namespace qx::cfr
