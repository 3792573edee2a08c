// The key form of the pronunciation dictionary and the exception dictionary:
// the word lower-cased, with frequent letter pairs packed into single bytes
// 0x81 to 0xFF. Writers of those dictionaries pack their keys the same way.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "core/runtime/zr_clib.h"

namespace qx::eng {

// The 127 letter pairs in byte order; pair i packs into (i + 1) | 0x80.
inline constexpr char CONVERTKEY_TBL[][3] = {
    "ab", "ac", "ad", "ag", "ai", "al", "am", "an", "ap", "ar", "as", "at", "ba", "be", "bi", "bl",
    "bo", "ca", "ce", "ch", "ci", "ck", "co", "cr", "ct", "da", "de", "di", "ea", "ec", "ed", "ee",
    "el", "em", "en", "er", "es", "et", "fi", "ga", "ge", "gi", "gr", "ha", "he", "hi", "ho", "ia",
    "ic", "id", "ie", "ig", "il", "im", "in", "io", "ir", "is", "it", "iv", "ke", "la", "le", "li",
    "ll", "lo", "ly", "ma", "me", "mi", "mo", "na", "nc", "nd", "ne", "ng", "ni", "no", "ns", "nt",
    "oc", "og", "ol", "om", "on", "oo", "op", "or", "os", "ot", "ou", "pa", "pe", "ph", "pi", "po",
    "pr", "ra", "re", "ri", "ro", "rs", "rt", "sa", "sc", "se", "sh", "si", "so", "sp", "ss", "st",
    "su", "ta", "te", "th", "ti", "to", "tr", "ts", "ul", "un", "ur", "us", "ut", "ve", "wa",
};
inline constexpr int32_t CONVERTKEY_TBLLEN = 127;
static_assert(std::size(CONVERTKEY_TBL) == CONVERTKEY_TBLLEN);

// The index of the pair (a, b) in CONVERTKEY_TBL by binary search, -1 when absent.
constexpr int32_t ConvertKeyPairIndex(char a, char b) {
  int32_t lo = 0;
  int32_t hi = CONVERTKEY_TBLLEN - 1;
  while (lo <= hi) {
    const int32_t mid = (lo + hi) / 2;
    const int diff = a != CONVERTKEY_TBL[mid][0] ? static_cast<unsigned char>(a) - static_cast<unsigned char>(CONVERTKEY_TBL[mid][0])
                                                 : static_cast<unsigned char>(b) - static_cast<unsigned char>(CONVERTKEY_TBL[mid][1]);
    if (diff == 0) return mid;
    if (diff < 0) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  return -1;
}

// The key form of a word: every byte folded through zr_buffer_tolower (read
// as signed, so only ASCII letters change), then pairs of CONVERTKEY_TBL
// packed from the left. Writes the key and a NUL to `out`, which holds at
// least word.size() + 1 bytes (a key is never longer than its word), and
// returns the key's length.
inline int32_t PackDictKey(std::string_view word, char* out) {
  auto folded = [&](size_t i) {
    return static_cast<char>(zr_buffer_tolower[static_cast<int>(static_cast<signed char>(word[i])) + 128]);
  };
  size_t length = 0;
  size_t i = 0;
  while (i + 1 < word.size()) {
    const char a = folded(i);
    const char b = folded(i + 1);
    const int32_t pair = ConvertKeyPairIndex(a, b);
    if (pair >= 0) {
      out[length++] = static_cast<char>((pair + 1) | 0x80);
      i += 2;
    } else {
      out[length++] = a;
      i += 1;
    }
  }
  if (i < word.size()) out[length++] = folded(i);
  out[length] = '\0';
  return static_cast<int32_t>(length);
}

// The key form as a string (for writers of the dictionaries).
inline std::string DictKeyForm(std::string_view word) {
  std::string key(word.size() + 1, '\0');
  key.resize(static_cast<size_t>(PackDictKey(word, key.data())));
  return key;
}

// ConvertKeyWord: writes the key form of the NUL-terminated word to `out`,
// which holds at least the word's length + 1 bytes.
void ConvertKeyWord(const char* word, char* out);

}  // namespace qx::eng
