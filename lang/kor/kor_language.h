// The Korean library's language table: what Korean is (voices, dictionary
// files, limits, sizes, phone and selection tables) and every routine the
// Korean library replaces. The library puts it in force; tests put it in
// force with the test support's guard.
#pragma once

#include "core/runtime/language.h"

namespace qx::kor {

const LanguageTable& KoreanLanguage();

}  // namespace qx::kor
