/*
 * Supplies the analyser's vowel test, bounded copy and case-insensitive comparisons; the byte copy
 * forwards to the char copy, and the suffix test runs the equality on the tail of the text.
 */
#include "lang/eng/analysis/eta_common.h"

#include <algorithm>
#include <cstring>

namespace qx::eng {

bool EtaIsVowelLetter(char c) {
  switch (EtaLower(c)) {
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'y':
      return true;
    default:
      return false;
  }
}

int32_t EtaCopy(char* destination, int32_t size, std::string_view text) {
  // Without room for a NUL nothing is written, so the destination is then not a terminated text.
  if (size < 1) return 0;
  const auto length = static_cast<int32_t>(std::min<size_t>(text.size(), static_cast<size_t>(size - 1)));
  // The text may overlap the destination, which memmove allows.
  std::memmove(destination, text.data(), static_cast<size_t>(length));
  destination[length] = '\0';
  return length;
}

int32_t EtaCopy(uint8_t* destination, int32_t size, std::string_view text) {
  return EtaCopy(reinterpret_cast<char*>(destination), size, text);
}

bool EtaEqualsI(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (zr_buffer_tolower[static_cast<unsigned char>(a[i]) + 128] !=
        zr_buffer_tolower[static_cast<unsigned char>(b[i]) + 128]) {
      return false;
    }
  }
  return true;
}

bool EtaEndsWithI(std::string_view text, std::string_view suffix) {
  // The size test comes first because the subtraction would wrap for a suffix longer than the
  // text.
  return text.size() >= suffix.size() && EtaEqualsI(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace qx::eng
