// The British English library's language table: what British English is (its
// two voices, dictionary files, limits, sizes, phone, prosody and selection
// tables) and every routine the British library replaces. The library puts
// it in force; tests put it in force with the test support's guard.
#pragma once

#include "core/runtime/language.h"

namespace qx::bre {

const LanguageTable& BritishLanguage();

}  // namespace qx::bre
