// The phones a Korean reading written in Hangul says, for comparing two
// readings (the data tests' pinned readings, the review tool's second
// opinion): each syllable's consonants and vowel, the silent initial left
// out and a final the same consonant as an initial (a final said before a
// vowel belongs to either syllable: 꼳 위 and 꼬 뒤 say the same), and a
// tensed initial after ㄱ ㄷ ㅂ the same as the plain one (no obstruent after
// them is plain: 책 가방 and 책 까방 say the same). Blanks, marks and other
// characters say nothing.
#pragma once

#include <string_view>
#include <vector>

namespace qx::tools {

// Consonants as their initial index (0-18; the final ㅇ 100), vowels as 20 +
// their medial index.
inline std::vector<int> KoreanPhonesOf(std::string_view utf8) {
  static constexpr int kFinalAsInitial[28] = {-1, 0, 1, 0, 2, 2, 2, 3, 5, 0, 6, 5, 5, 5, 7, 5,
                                              6,  7, 7, 9, 10, 100, 12, 14, 15, 16, 17, 18};
  std::vector<int> out;
  const auto consonant = [&](int initial) {
    const bool after_stop = !out.empty() && (out.back() == 0 || out.back() == 3 || out.back() == 7);
    const bool tense = initial == 1 || initial == 4 || initial == 8 || initial == 10 || initial == 13;
    out.push_back(after_stop && tense ? initial - 1 : initial);
  };
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if ((b & 0xF0) == 0xE0 && i + 2 < utf8.size()) {
      const int code = (b & 0x0F) << 12 | (utf8[i + 1] & 0x3F) << 6 | (utf8[i + 2] & 0x3F);
      if (code >= 0xAC00 && code <= 0xD7A3) {
        const int s = code - 0xAC00;
        if (s / 588 != 11) consonant(s / 588);
        out.push_back(20 + s % 588 / 28);
        if (s % 28 != 0) consonant(kFinalAsInitial[s % 28]);
      }
      i += 3;
    } else {
      ++i;
    }
  }
  return out;
}

}  // namespace qx::tools
