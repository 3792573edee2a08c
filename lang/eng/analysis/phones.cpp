#include "lang/eng/analysis/phones.h"

#include <cstring>

namespace qx::eng {
void DecodePhoneSet(char* out, const uint8_t* pron) {
  out[0] = '\0';
  if (pron == nullptr) return;
  char* cursor = out;
  const int32_t length = EtaLength(pron, kEtaPronSize);
  for (int32_t i = 0; i < length; ++i) {
    const uint8_t code = pron[i];
    const char* name = "?";
    if (code >= 1 && code <= CMUPHONESETLEN) {
      name = CMUPHONESET[code - 1];
    } else if (code == kPronWordBreak) {
      name = "#";
    } else if (code == kPronLink) {
      name = "-";
    } else if (code == kPronFlap) {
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
  for (int32_t i = 0; i < kEtaPronSize && pron[i] != 0; ++i) {
    if (pron[i] <= CMUPHONESETLEN && IsVowelCode(pron[i])) return 1;
  }
  return 0;
}

}  // namespace qx::eng
