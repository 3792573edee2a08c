// Shared pieces of the English analyser: the sizes of its text and
// pronunciation fields, phone codes by name, the character classes it tests
// (ASCII letters only: a byte above 0x7F is read as signed and has no class)
// and bounded text helpers for its fixed-size fields.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/phone_inventory.h"
#include "lang/common/phone_set.h"

namespace qx::eng {

// A word part's text: 29 characters and a NUL.
inline constexpr int kEtaTextSize = 30;
inline constexpr int kEtaMaxTextLength = kEtaTextSize - 1;
// A pronunciation: at most 65 phone codes and a NUL.
inline constexpr int kEtaPronSize = 66;
inline constexpr int kEtaMaxPronLength = kEtaPronSize - 1;

// Character classes of one byte, read as signed as the engine's tables are.
inline uint8_t EtaCharType(char c) {
  return zr_chartype_table[static_cast<int>(static_cast<signed char>(c)) + 128];
}
inline bool EtaIsUpper(char c) { return (EtaCharType(c) & ZR_CT_UPPER) != 0; }
inline bool EtaIsLower(char c) { return (EtaCharType(c) & ZR_CT_LOWER) != 0; }
inline bool EtaIsLetter(char c) { return EtaIsUpper(c) || EtaIsLower(c); }
inline bool EtaIsDigit(char c) { return c >= '0' && c <= '9'; }
// An ASCII letter folded to lower case; other bytes unchanged.
inline char EtaLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
inline char EtaUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
// a, e, i, o, u or y in either case (IS_VOWEL_CHAR).
bool EtaIsVowelLetter(char c);

// Length of a text within a field of `size` bytes (the field may lack its NUL).
inline int32_t EtaLength(const char* text, int32_t size) {
  int32_t n = 0;
  while (n < size && text[n] != '\0') ++n;
  return n;
}
inline int32_t EtaLength(const uint8_t* text, int32_t size) {
  return EtaLength(reinterpret_cast<const char*>(text), size);
}

// Copies at most size - 1 bytes of the text and ends the copy; returns its length.
int32_t EtaCopy(char* destination, int32_t size, std::string_view text);
int32_t EtaCopy(uint8_t* destination, int32_t size, std::string_view text);

// Views of NUL-terminated pronunciations and texts.
inline std::string_view PronView(const uint8_t* pron, int32_t size = kEtaPronSize) {
  return {reinterpret_cast<const char*>(pron), static_cast<size_t>(EtaLength(pron, size))};
}
inline std::string_view TextView(const char* text, int32_t size = kEtaTextSize) {
  return {text, static_cast<size_t>(EtaLength(text, size))};
}

// Case-insensitive equality through the engine's case tables.
bool EtaEqualsI(std::string_view a, std::string_view b);
// The text ends with the suffix, compared case-insensitively.
bool EtaEndsWithI(std::string_view text, std::string_view suffix);

}  // namespace qx::eng
