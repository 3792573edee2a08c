// Readers of numbers into the Korean preprocessor's record: Sino-Korean with
// the four-digit group names, native Korean before counters, English names of
// 0 to 10, decimals, expressions of numbers joined by operators, fractions
// and the fixed numbers read digit by digit; and the decisions around a
// number: which reading a counter takes, whether a minus between two values
// is a range, whether a number is a score, and the particle after it.
//
// Results: 1 (or bytes consumed) for success, 0 when the record refused a
// write, -1 when the text is not of the reader's kind.
#pragma once

#include <cstdint>

#include "lang/kor/preprocess/kortpp.h"

namespace qx::kor {

// Reading modes of InsertNum.
enum KorNumberMode : int32_t {
  kNumSino = 1,        // 일, 이, 삼 with the place and group names
  kNumNativeDet = 2,   // 한, 두, 세 (the form before a counter)
  kNumNativeCount = 3, // 하나, 둘, 셋
  kNumEnglish = 4,     // 원, 투, 쓰리 (0 to 10)
};

int32_t InsertNum(const char* digits, const char* counter, int32_t position, KortppStruct* record, int32_t mode,
                  int32_t reading_type, uint16_t code, int32_t ignored, int32_t forced_break, int32_t break_mode);
int32_t InsertNumberTag(const char* digits, int32_t position, KortppStruct* record, int32_t length,
                        int32_t forced_break, int32_t break_mode);
int32_t InsertLongNum(const char* expression, int32_t position, KortppStruct* record, int32_t mode,
                      int32_t reading_type, const char* counter, uint16_t code);
int16_t KorTPP_IsFraction(const char* text, int32_t position, KortppStruct* record, int32_t reading_type);
int16_t KorTPP_IsSplitNum(const char* text, int32_t position, KortppStruct* record, int32_t* cut);
int32_t IsSplitUnit(const char* counter, const char* digits);
int32_t IsSpecialCardinal(const char* counter, const KortppStruct* record, int32_t morpheme, const char* noun_before);
int32_t KorTPP_IsOrdinal(const KortppStruct* record, int32_t morpheme, const char* noun_before, const char* counter,
                         char tag);
// Turns "마이너스" between two values of one counter into "에서"; `word`
// holds at least 16 bytes.
void CheckOperator(char* word, const char* counter, KortppStruct* record);
int32_t IsScoreWord(const KortppStruct* record, int32_t direction);

// The last written word: the open word, or the one before it when the open
// word is empty (null when there is none).
const KortppWord* LastWrittenWord(const KortppStruct* record);

extern const char* const Digit_EngHan[11];
extern const char* const aszXnOrParticle[];
extern const char* const aszScoreParticle[];
extern const char* const aszDateParticle[];
extern const char* const aszAPTWord[];

}  // namespace qx::kor
