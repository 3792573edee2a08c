/*
 * Turns pronunciation bytes and source flags into readable text and tests pronunciations for
 * vowels. Names, marks and vowel flags come from EnglishPhones() at call time, so the same bytes
 * can decode differently under another language. The vowel scans stop at a zero byte or after
 * kEtaPronSize bytes.
 */
#include "lang/eng/analysis/phones.h"

#include <cstring>

namespace qx::eng {
void DecodePhoneSet(char* out, const uint8_t* pron) {
  out[0] = '\0';
  if (pron == nullptr) return;
  char* cursor = out;
  const EnglishPhoneInventory& phones = EnglishPhones();
  const int32_t length = EtaLength(pron, kEtaPronSize);
  for (int32_t i = 0; i < length; ++i) {
    const uint8_t code = pron[i];
    const char* name = "?";
    // Phone names are tried before the marks, so a mark must lie outside 1 to name_count to be
    // shown as one.
    if (code >= 1 && code <= phones.name_count) {
      name = phones.names[code - 1];
    } else if (code == phones.word_break) {
      name = "#";
    } else if (code == phones.link) {
      name = "-";
    } else if (phones.flap != 0 && code == phones.flap) {
      name = "TD";
    }
    if (i > 0) *cursor++ = ' ';
    const size_t n = std::strlen(name);
    std::memcpy(cursor, name, n);
    cursor += n;
  }
  *cursor = '\0';
}

int32_t GetPronTypeStr(char* out, uint16_t flags) {
  static constexpr char kLetters[] = "GEYRAST";
  int32_t count = 0;
  for (int bit = 0; bit < 7; ++bit) {
    // With flags 5, bits 0 and 2 are set, which gives "GY" and a count of 2.
    if ((flags & (1u << bit)) != 0) out[count++] = kLetters[bit];
  }
  out[count] = '\0';
  return count;
}

int32_t ExistVowelPhone(const uint8_t* pron) {
  if (pron == nullptr) return 1;
  for (int32_t i = 0; i < kEtaPronSize && pron[i] != 0; ++i) {
    if (IsVowelCode(pron[i])) return 0;
  }
  return 1;
}

int32_t IsVowelPhone(const uint8_t* pron, int32_t index) {
  if (pron == nullptr || index < 0 || index >= EtaLength(pron, kEtaPronSize)) return 0;
  return IsVowelCode(pron[index]) ? 1 : 0;
}

int32_t IsVowelInPron(const uint8_t* pron) {
  if (pron == nullptr) return 0;
  const int32_t last_phone = EnglishPhones().name_count;
  for (int32_t i = 0; i < kEtaPronSize && pron[i] != 0; ++i) {
    if (pron[i] <= last_phone && IsVowelCode(pron[i])) return 1;
  }
  return 0;
}

}  // namespace qx::eng
