// The French clock-time reader: times written with ':' or 'h' (*10:30*,
// *10h30*, *10h30min20s*, *10:30:15*), a number with a time unit (*10
// heures*, *20 min*), "am"/"pm" and time zones, spoken with feminine
// numbers (*une heure*, *vingt et une heures*), and the field test of
// say-as times.
#pragma once

#include <cstdint>

#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// The chain's time recogniser: bytes consumed, 0 when the sentence is full,
// -1 when the text is not a time.
int32_t CFrTPP_IsTime(CFrTPPSent* sent, CFrTPPToken* token, const char* text, uint32_t offset);

// 1 when `text` is a valid hour ('H'), minute ('M') or second ('S') field
// of a say-as time; hour mode 0 allows hours below 13, mode 2 below 25,
// other modes below 24.
// The bytes from `at` in `text` through a hyphen or a dash that sets two
// clock times written with an h apart ("8h-17h"), said "\xE0"; 0 when there
// is none.
uint32_t CFrTPP_ClockRangeDash(const char* text, uint32_t at);

int32_t IsAllTimeNum4SayAs(const char* text, char field, int32_t hour_mode);

}  // namespace qx::cfr
