// The Canadian French library's language table: what French is (its one
// voice, dictionary files, limits, sizes, phone, prosody and selection
// tables) and every routine the French library replaces. The library puts it
// in force; tests put it in force with the test support's guard.
#pragma once

#include "core/runtime/language.h"

namespace qx::cfr {

const LanguageTable& FrenchLanguage();

}  // namespace qx::cfr
