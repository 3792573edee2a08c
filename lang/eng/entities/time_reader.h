// The time reader of the English preprocessor's chain: clock times ("10:30",
// "10:30 pm", "7.15 a.m. EST", "10:00:05", "9 pm", "5 min", "1:30 hrs"),
// read as the hour, the minutes street-style ("ten oh five"), "o'clock",
// seconds, a unit word, "AM"/"PM" and a time zone's full name. Every word
// has category 5. Also the digit checks of the say-as time converters.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// The recogniser: bytes taken, 0 when the sentence record is full, -1 when
// the text is not a time.
int32_t EngTPP_IsTime(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// 1 when time clue words surround a time at the position whose tokens after
// it start `position` bytes on (sides 'L', 'R', 'B'). With `at` given, a
// word "at" right before sets it and answers 1; with `next` given, the first
// token after the time is copied there.
int32_t EngTPP_IsTime_CLUE(EngTPPSent* sentence, const char* text, uint32_t offset, int32_t side, uint32_t position,
                           int32_t* at, EngTPPToken* next);

// 1 when a say-as time field ('H', 'M' or 'S') is a valid number in the mode.
int32_t IsAllTimeNum4SayAs(const char* text, int32_t field, int32_t mode);
// 1 for one digit, or two digits below 100 (wide), 25 (hour) or 61.
int32_t IsAllTimeNum(const char* text, int32_t hour, int32_t wide);

}  // namespace qx::eng
