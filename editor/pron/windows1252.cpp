/*
 * Turns UTF-8 into Windows-1252 by decoding one character at a time and looking up its code,
 * giving up at the first that fails.
 */
#include "editor/pron/windows1252.h"

#include <array>
#include <cstddef>

#include "editor/platform/utf8.h"

namespace qx::editor {
namespace {

// The characters of codes 0x80 to 0x9F; 0 where the code page holds none.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

std::optional<unsigned char> CodeOf(char32_t c) {
  // These characters have codes equal to their code points. U+0080 to U+009F do not, and end in
  // nullopt.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (size_t i = 0; i < kHighControls.size(); ++i) {
    // The index gives the code: U+0152 is entry 12, so 0x8C.
    if (kHighControls[i] != 0 && kHighControls[i] == c) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> Utf8ToWindows1252(std::string_view text) {
  std::string out;
  // Enough room, as each character takes at least one byte in UTF-8 and exactly one here.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const std::optional<Utf8Char> c = DecodeUtf8At(text, i);
    if (!c) return std::nullopt;
    const std::optional<unsigned char> code = CodeOf(c->code);
    if (!code) return std::nullopt;
    out += static_cast<char>(*code);
    i += c->length;
  }
  return out;
}

}  // namespace qx::editor
