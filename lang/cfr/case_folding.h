// The French library's case tables: besides A-Z and a-z, the seven accented
// Windows-1252 letters the French engine folds.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "core/runtime/language.h"
#include "core/runtime/zr_clib.h"

namespace qx::cfr {

// Á É Í Ñ Ó Ú Ü and á é í ñ ó ú ü.
inline constexpr std::array<std::pair<uint8_t, uint8_t>, 7> kAccentedLetterPairs = {{
    {0xC1, 0xE1}, {0xC9, 0xE9}, {0xCD, 0xED}, {0xD1, 0xF1}, {0xD3, 0xF3}, {0xDA, 0xFA}, {0xDC, 0xFC},
}};

inline constexpr CaseTable kToLower = MakeCaseTable(true, kAccentedLetterPairs);
inline constexpr CaseTable kToUpper = MakeCaseTable(false, kAccentedLetterPairs);
inline constexpr CaseFolding kCaseFolding{kToLower.data(), kToUpper.data()};

}  // namespace qx::cfr
