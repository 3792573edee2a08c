// Small routines about letters and phones: vowel letters, consonant codes,
// the letters of pronunciation sources and the text forms of pronunciations.
#include <cstring>
#include <string_view>

#include "core/runtime/zr_clib.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/common/phone_set.h"

namespace qx::cfr {
namespace {

// The vowel letters after lower-casing: the ASCII ones and à â ä å æ è é ê ë
// î ï ô ö ù û ü ÿ œ.
bool IsVowelLetter(int letter) {
  switch (letter) {
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'y':
    case 0xE0: case 0xE2: case 0xE4: case 0xE5: case 0xE6: case 0xE8: case 0xE9: case 0xEA: case 0xEB:
    case 0xEE: case 0xEF: case 0xF4: case 0xF6: case 0xF9: case 0xFB: case 0xFC: case 0xFF: case 0x9C:
      return true;
    default:
      return false;
  }
}

// Writes the names of up to 64 codes, blank-separated, through `name_of`.
template <typename NameOf>
void Decode(char* out, const uint8_t* codes, NameOf name_of) {
  size_t at = 0;
  out[0] = '\0';
  if (codes == nullptr) return;
  for (int i = 0; i < kCfrDecodeLimit && codes[i] != 0; ++i) {
    std::string_view name = "?";
    if (codes[i] == kPronWordBreak) {
      name = "#";
    } else if (codes[i] == kPronHyphenLink) {
      name = "-";
    } else if (const char* known = name_of(codes[i]); known != nullptr) {
      name = known;
    }
    if (i > 0) out[at++] = ' ';
    std::memcpy(out + at, name.data(), name.size());
    at += name.size();
  }
  out[at] = '\0';
}

}  // namespace

int32_t GetVowelNumber(const char* text) {
  if (text == nullptr) return 0;
  int32_t count = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    const int folded = zr_buffer_tolower[static_cast<uint8_t>(*c) + 128];
    if (IsVowelLetter(folded)) ++count;
  }
  return count;
}

int32_t CTA_IsConsonantPhoneme(uint8_t code) {
  const bool consonant = (code >= 21 && code <= 25) || (code >= 42 && code <= 44) || (code >= 51 && code <= 58) ||
                         (code >= 71 && code <= 78) || (code >= 89 && code <= 91) || code == 98 || code == 99;
  return consonant ? 1 : 0;
}

int32_t GetPronTypeString(uint16_t flags, char* out) {
  constexpr struct {
    uint16_t bit;
    char letter;
  } kLetters[] = {{1, 'G'}, {2, 'A'}, {4, 'R'}, {8, 'S'}, {16, 'U'}};
  int32_t count = 0;
  for (const auto& entry : kLetters) {
    if ((flags & entry.bit) != 0) out[count++] = entry.letter;
  }
  out[count] = '\0';
  return count;
}

void DecodeEngPhoneSet(char* out, const uint8_t* codes) {
  Decode(out, codes, [](uint8_t code) -> const char* {
    return code >= 1 && code <= eng::CMUPHONESETLEN ? eng::CMUPHONESET[code - 1] : nullptr;
  });
}

void DecodePhoneSet(char* out, const uint8_t* codes) {
  Decode(out, codes, [](uint8_t code) -> const char* {
    return code >= 1 && code <= CTA_PHONESETLEN ? CTA_PHONESET[code - 1] : nullptr;
  });
}

}  // namespace qx::cfr
