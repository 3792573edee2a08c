// Johab jamo indexes by name, as the transcription rules and the phone codes
// use them: initial, medial and final indexes of the Johab code (initial 1,
// medial 2 and final 1 are the fills; 13 is the silent initial ㅇ).
#pragma once

#include <cstdint>

namespace qx::kor::jamo {

// Initials.
inline constexpr uint8_t kFillInitial = 1;
inline constexpr uint8_t G = 2, GG = 3, N = 4, D = 5, DD = 6, L = 7, M = 8, B = 9, BB = 10, S = 11, SS = 12,
                         NG = 13, J = 14, JJ = 15, C = 16, K = 17, T = 18, P = 19, H = 20;

// Medials.
inline constexpr uint8_t kFillMedial = 2;
inline constexpr uint8_t A = 3, AE = 4, YA = 5, YAE = 6, EO = 7, E = 10, YEO = 11, YE = 12, O = 13, WA = 14, WAE = 15,
                         OE = 18, YO = 19, U = 20, WEO = 21, WE = 22, WI = 23, YU = 26, EU = 27, UI = 28, I = 29;

// Finals.
inline constexpr uint8_t kNoFinal = 1;
inline constexpr uint8_t fG = 2, fGG = 3, fGS = 4, fN = 5, fNJ = 6, fNH = 7, fD = 8, fL = 9, fLG = 10, fLM = 11,
                         fLB = 12, fLS = 13, fLT = 14, fLP = 15, fLH = 16, fM = 17, fB = 19, fBS = 20, fS = 21,
                         fSS = 22, fNG = 23, fJ = 24, fC = 25, fK = 26, fT = 27, fP = 28, fH = 29;

constexpr bool IsInitial(uint8_t i) { return i >= 1 && i <= 20; }
constexpr bool IsMedial(uint8_t m) {
  return (m >= 2 && m <= 7) || (m >= 10 && m <= 15) || (m >= 18 && m <= 23) || (m >= 26 && m <= 29);
}
constexpr bool IsFinal(uint8_t f) { return f >= 1 && f <= 29 && f != 18; }

// The plain obstruents that have a tense partner (ㄱ ㄷ ㅂ ㅅ ㅈ) and that partner.
constexpr bool IsPlainObstruent(uint8_t i) { return i == G || i == D || i == B || i == S || i == J; }
constexpr uint8_t Tense(uint8_t i) { return IsPlainObstruent(i) ? static_cast<uint8_t>(i + 1) : i; }

}  // namespace qx::kor::jamo
