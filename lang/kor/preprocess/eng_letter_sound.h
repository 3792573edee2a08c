// Reading of an English word in Hangul by rule: a test whether the word looks
// like English at all, context rules that turn its letters into English
// phones, the phones' numeric codes, and the Korean loanword spelling of the
// phone sequence as Johab syllables.
#pragma once

#include <cstdint>

namespace qx::kor {

// A reading holds at most this many syllables; a longer one is refused.
inline constexpr int32_t kAutoeMaxSyllables = 40;
// Phone codes a word may have.
inline constexpr int32_t kAutoeMaxPhones = 42;
// Syllable slots: the limit, the two syllables one phone may add past it
// before the count is checked again, and the open slot.
inline constexpr int32_t kAutoeSlots = kAutoeMaxSyllables + 3;
// Bytes `out` of autoe_advanced needs: two per syllable and the NUL.
inline constexpr int32_t kAutoeOutSize = 2 * kAutoeMaxSyllables + 1;
// Bytes the phone-name string of nrl_rules may hold (with its NUL).
inline constexpr int32_t kNrlOutSize = 512;

// Phone codes of the conversion (the CMU names with the two mergers).
enum AutoePhone : int32_t {
  kPhAa = 1, kPhAe, kPhAh, kPhAo, kPhAw, kPhAy, kPhB, kPhCh, kPhD, kPhDh, kPhEh, kPhEr, kPhEy, kPhF, kPhG,
  kPhHh, kPhIh, kPhIy, kPhJh, kPhK, kPhL, kPhM, kPhN, kPhNg, kPhOw, kPhOy, kPhP, kPhR, kPhS, kPhSh, kPhT,
  kPhTh, kPhUh, kPhUw, kPhV, kPhW, kPhY, kPhZ, kPhZh, kPhAx, kPhWh, kPhTs, kPhDz,
};

struct HanSlot {
  int32_t initial;
  int32_t medial;
  int32_t final;
};

// The number of syllables written to `out` (kAutoeOutSize bytes: two-byte
// Johab codes and a NUL), or 0 when the word is refused or too long. `limit`
// is the channel's English-reading limit (0: none).
int32_t autoe_advanced(const char* word, char* out, int32_t limit);
int32_t autoe_main(const char* word, char* out, int32_t limit);
// 1 refuse, 0 accept.
int32_t IsInvalidEnglish(const char* word, int32_t length, int32_t limit);
// The phone names of the word, lower case, each followed by a blank, into
// `out` (kNrlOutSize bytes). 1; 0 when the names do not fit.
int32_t nrl_rules(const char* word, char* out);
// The codes of the phone-name string into `codes` (kAutoeMaxPhones + 1
// entries): their number, or -1 past kAutoeMaxPhones.
int32_t arrange_phone(const char* phones, int32_t* codes);
// The syllables of `count` codes as Johab into `out` (kAutoeOutSize bytes),
// using `slots` (kAutoeSlots entries): their number, or -1 past
// kAutoeMaxSyllables.
int32_t english_phone_to_korean(char* out, int32_t count, HanSlot* slots, const int32_t* codes);

// The number of rules in the list of a capital letter, or of the other
// characters for anything else.
int32_t NrlRuleCount(char list);

}  // namespace qx::kor
