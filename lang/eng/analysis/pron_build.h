// Building pronunciations inside their 66-byte fields: appending phones
// without passing 65 codes, and the endings of plural and past forms, whose
// voicing follows the last phone.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "lang/eng/analysis/eta_common.h"

namespace qx::eng {

// The last phone and the one before it (0 when the pronunciation is shorter).
uint8_t LastPhone(const uint8_t* pron);
uint8_t PhoneBeforeLast(const uint8_t* pron);
// Appends phones; false, leaving the pronunciation unchanged, when they do
// not fit its 65 codes.
bool AppendPhones(uint8_t* pron, std::initializer_list<uint8_t> phones);
bool AppendPron(uint8_t* pron, const uint8_t* tail);
// The plural ending after the last phone: IH0 Z after a sibilant, S after
// F, K, P, T, TH, Z otherwise. The past ending: T after a voiceless phone,
// IH0 D after D or T, D otherwise.
bool AppendPluralEnding(uint8_t* pron);
bool AppendPastEnding(uint8_t* pron);
// Clitic endings whose first phone depends on the phone they follow: `short`
// after a vowel (or, when `after_r`, after a vowel and R), else AH0 + short.
bool AppendCliticEnding(uint8_t* pron, uint8_t phone, bool after_r);

}  // namespace qx::eng
