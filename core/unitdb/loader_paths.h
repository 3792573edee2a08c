// File paths of the loaders: a folder path and the names appended to it,
// joined into one 512-byte path field or refused when they do not fit.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "core/runtime/data_paths.h"

namespace qx {

// Writes the pieces one after the other (no separator added) into `out`.
// Returns false, with `out` emptied, when the path and its terminator do not
// fit or a piece is missing.
inline bool JoinPath(std::span<char, kDBPathSize> out, std::initializer_list<const char*> pieces) {
  size_t length = 0;
  for (const char* piece : pieces) {
    if (piece == nullptr) {
      out[0] = '\0';
      return false;
    }
    const std::string_view text(piece);
    if (text.size() >= out.size() - length) {
      out[0] = '\0';
      return false;
    }
    text.copy(out.data() + length, text.size());
    length += text.size();
  }
  out[length] = '\0';
  return true;
}

}  // namespace qx
