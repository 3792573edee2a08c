// The members of the Korean numeric chain: what kind of number begins at a
// digit (car number, quantity with a unit, address, telephone number, score,
// date, time, resident registration number, arithmetic form, fixed number,
// URL, plain number) and its reading. Each follows the chain's contract: a
// negative result declines (nothing written), 0 stops the sentence, a
// positive result is the bytes consumed.
#pragma once

#include <cstdint>

#include "lang/kor/preprocess/kortpp.h"

namespace qx::kor {

// The region words that may begin a car number (a string list).
extern const char* const KorTPP_RegionStr[];

int16_t KorTPP_IsCarNum(const char* text, int32_t offset, KortppStruct* record, int32_t region_known,
                        int32_t* too_long);
int16_t KorTPP_IsNumForm(const char* text, int32_t offset, KortppStruct* record, int32_t* too_long);
int16_t KorTPP_IsPhone(const char* text, int32_t offset, KortppStruct* record, char before, int32_t lenient,
                       int32_t* too_long, int32_t after_end);
int16_t KorTPP_IsJuminNo(const char* text, int32_t offset, KortppStruct* record, int32_t* too_long);
int16_t KorTPP_IsScore(const char* text, int32_t offset, KortppStruct* record, int32_t* too_long);
int16_t KorTPP_IsAddress(const char* text, int32_t offset, KortppStruct* record, int32_t* too_long);
int16_t KorTPP_IsUnit(const char* text, int32_t offset, KortppStruct* record, const char* prefix, int32_t* too_long,
                      int32_t* want_particle);
int16_t KorTPP_IsDate(const char* text, int32_t offset, KortppStruct* record, int32_t lenient, int32_t* too_long);
int16_t KorTPP_IsTime(const char* text, const char* prefix, int32_t offset, KortppStruct* record, int32_t time_mode,
                      int32_t* too_long);

// The unit readers at the text after a number (`number` may be empty: then
// only the unit is spoken): the bytes of blank and unit consumed. `probe` 1
// asks only whether a unit symbol follows (0 when one does).
int16_t KorTPP_Is2ByteUnit(const char* after, int32_t offset, const char* number, KortppStruct* record,
                           const char* prefix, int32_t probe);
int16_t KorTPP_Is1ByteUnit(const char* after, int32_t offset, const char* number, KortppStruct* record,
                           const char* prefix);
int16_t KorTPP_IsHangulUnit(const char* after, int32_t offset, const char* number, KortppStruct* record,
                            const char* prefix);
// 1 when it read the number for a special counter, 0 on a refused write, -1
// when the counter is not special.
int16_t KorTPP_IsSpecialUnit(const char* unit, const char* number, int32_t offset, KortppStruct* record);

// Whether a two-part date token is a historic date followed by one of its
// words (the words after it already tagged): 1 or 0.
int32_t IsSplitDate(const char* token, const KortppStruct* record);
int32_t IsSplitDate_Special(const char* token, const KortppStruct* record);

// Context tagging shared by the members. TagWordsSoFar tags the words up to
// and including the open word (its text terminated, its morphemes cleared);
// TagWordsAfter tags the text after a position into the words from the open
// word on, clearing their old morphemes first. Both return 1, or -1 when the
// tagger fails.
int32_t TagWordsSoFar(KortppStruct* record);
int32_t TagWordsAfter(const char* text, const char* prefix, const char* prefix_classes, int32_t limit,
                      KortppStruct* record);

}  // namespace qx::kor
