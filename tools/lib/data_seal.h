// The check-value trailer of the data files the engine loads
// (core/runtime/data_check.h): every writer of such a file ends it so.
#pragma once

#include <string>
#include <string_view>

#include "core/runtime/data_check.h"

namespace qx::tools {

// The bytes of a file named `name` (its path's last part counts) followed by
// their trailer; a voice's file with its voice's seal.
std::string WithCheckTrailer(std::string_view name, std::string bytes,
                             CheckScope scope = CheckScope::kContent, uint64_t voice_seal = 0);

}  // namespace qx::tools
