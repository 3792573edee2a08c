// The key form of the pronunciation dictionary and the exception dictionary:
// the word lower-cased, with frequent letter pairs packed into single bytes
// 0x81 to 0xFF. Writers of those dictionaries pack their keys the same way.
#pragma once

#include <array>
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

namespace dict_key_detail {
// The pair index of every two small letters (26 x 26, first letter major),
// -1 where the pair is not in CONVERTKEY_TBL.
consteval std::array<int8_t, 26 * 26> BuildPairIndex() {
  std::array<int8_t, 26 * 26> index{};
  for (int8_t& entry : index) entry = -1;
  for (int32_t i = 0; i < CONVERTKEY_TBLLEN; ++i) {
    const char a = CONVERTKEY_TBL[i][0];
    const char b = CONVERTKEY_TBL[i][1];
    if (a < 'a' || a > 'z' || b < 'a' || b > 'z') throw "a pair of other than small letters";  // fails the build
    index[static_cast<size_t>((a - 'a') * 26 + (b - 'a'))] = static_cast<int8_t>(i);
  }
  return index;
}
inline constexpr std::array<int8_t, 26 * 26> kPairIndex = BuildPairIndex();
}  // namespace dict_key_detail

// The index of the pair (a, b) in CONVERTKEY_TBL, -1 when absent.
constexpr int32_t ConvertKeyPairIndex(char a, char b) {
  if (a < 'a' || a > 'z' || b < 'a' || b > 'z') return -1;
  return dict_key_detail::kPairIndex[static_cast<size_t>((a - 'a') * 26 + (b - 'a'))];
}

// The key form of a word: every byte folded through zr_buffer_tolower (read
// as signed, so only ASCII letters change), then pairs of CONVERTKEY_TBL
// packed from the left. Writes the key and a NUL to `out`, which holds at
// least word.size() + 1 bytes (a key is never longer than its word), and
// returns the key's length.
inline int32_t PackDictKey(std::string_view word, char* out) {
  const int16_t* const fold = zr_buffer_tolower_table();
  auto folded = [&](size_t i) {
    return static_cast<char>(fold[static_cast<int>(static_cast<signed char>(word[i])) + 128]);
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
