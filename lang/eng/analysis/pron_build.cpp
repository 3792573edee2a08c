/*
 * Extends zero-terminated phone strings in place. The ending functions look at the last phone to
 * choose what follows, then hand the choice to AppendPhones, which checks the room before it
 * writes and whose false result they pass on. Every append writes the new terminator itself, so
 * calls can follow one another on the same field.
 */
#include "lang/eng/analysis/pron_build.h"

#include <cstring>

#include "lang/eng/analysis/phones.h"

namespace qx::eng {
namespace {

bool OneOf(uint8_t code, std::initializer_list<uint8_t> set) {
  for (const uint8_t member : set) {
    if (member == code) return true;
  }
  return false;
}

}  // namespace

uint8_t LastPhone(const uint8_t* pron) {
  const int32_t n = EtaLength(pron, kEtaPronSize);
  return n >= 1 ? pron[n - 1] : 0;
}

uint8_t PhoneBeforeLast(const uint8_t* pron) {
  const int32_t n = EtaLength(pron, kEtaPronSize);
  return n >= 2 ? pron[n - 2] : 0;
}

bool AppendPhones(uint8_t* pron, std::initializer_list<uint8_t> phones) {
  const int32_t n = EtaLength(pron, kEtaPronSize);
  if (n + static_cast<int32_t>(phones.size()) > kEtaMaxPronLength) return false;
  int32_t at = n;
  for (const uint8_t phone : phones) pron[at++] = phone;
  pron[at] = 0;
  return true;
}

bool AppendPron(uint8_t* pron, const uint8_t* tail) {
  const int32_t n = EtaLength(pron, kEtaPronSize);
  const int32_t m = EtaLength(tail, kEtaPronSize);
  if (n + m > kEtaMaxPronLength) return false;
  // Both lengths are taken before the move, and memmove allows the tail to lie inside pron itself.
  std::memmove(pron + n, tail, static_cast<size_t>(m));
  pron[n + m] = 0;
  return true;
}

bool AppendPluralEnding(uint8_t* pron) {
  const uint8_t last = LastPhone(pron);
  if (OneOf(last, {Ph("CH"), Ph("JH"), Ph("S"), Ph("SH"), Ph("Z"), Ph("ZH")})) {
    return AppendPhones(pron, {Ph("IH0"), Ph("Z")});
  }
  if (OneOf(last, {Ph("F"), Ph("K"), Ph("P"), Ph("T"), Ph("TH")})) return AppendPhones(pron, {Ph("S")});
  return AppendPhones(pron, {Ph("Z")});
}

bool AppendPastEnding(uint8_t* pron) {
  const uint8_t last = LastPhone(pron);
  if (OneOf(last, {Ph("CH"), Ph("F"), Ph("HH"), Ph("K"), Ph("P"), Ph("S"), Ph("SH"), Ph("TH")})) {
    return AppendPhones(pron, {Ph("T")});
  }
  // T is not in the voiceless set above, so it arrives here with D: a stem ending in T gains IH0
  // D, not a second T.
  if (last == Ph("D") || last == Ph("T")) return AppendPhones(pron, {Ph("IH0"), Ph("D")});
  return AppendPhones(pron, {Ph("D")});
}

bool AppendCliticEnding(uint8_t* pron, uint8_t phone, bool after_r) {
  const uint8_t last = LastPhone(pron);
  // A final R counts like a vowel only with a vowel before it; a consonant and R still take AH0
  // first.
  const bool vowel = IsVowelCode(last) || (after_r && last == Ph("R") && IsVowelCode(PhoneBeforeLast(pron)));
  return vowel ? AppendPhones(pron, {phone}) : AppendPhones(pron, {Ph("AH0"), phone});
}

}  // namespace qx::eng
