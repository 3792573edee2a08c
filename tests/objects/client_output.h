// Output of the object-module clients: one line per call of the case table,
// the case's name and what the call gave. The same client source is built
// once with a module's object and once with the library's own objects; the
// two programs must print the same lines. Included once per client.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/runtime/language.h"

// The core leaves the language table in force to the program: the clients
// run with an empty one (no data is loaded), the same in both builds.
namespace qx {
const LanguageTable& BuiltInLanguage() {
  static const LanguageTable table{};
  return table;
}
}  // namespace qx

namespace qx::test::objects {

// Bytes as two hex digits each, up to the first NUL or `limit` bytes.
inline std::string Hex(const void* bytes, size_t limit) {
  std::string out;
  const auto* p = static_cast<const uint8_t*>(bytes);
  char digits[3];
  for (size_t i = 0; i < limit && p[i] != 0; ++i) {
    std::snprintf(digits, sizeof digits, "%02x", p[i]);
    out += digits;
  }
  return out;
}

inline void Line(const std::string& name, const std::string& result) {
  std::printf("%s: %s\n", name.c_str(), result.c_str());
}

}  // namespace qx::test::objects
