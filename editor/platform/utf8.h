// Reading UTF-8 text one character at a time, with the checks that every
// reader of the editors' UTF-8 makes: the pronunciation converters that map
// characters to a font's code page and the encoding layer that validates
// window text and files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qx::editor {

// One character of UTF-8 text.
struct Utf8Char {
  char32_t code = 0;
  size_t length = 0;  // bytes of its sequence, 1 to 4
};

// The character whose sequence starts at byte `at` of `text`; nullopt for a
// malformed sequence: a byte that cannot lead one, a sequence cut off by the
// end of the text, a byte that does not continue one, an overlong form, a
// surrogate, or a code above the last plane.
inline std::optional<Utf8Char> DecodeUtf8At(std::string_view text, size_t at) {
  const auto lead = static_cast<uint8_t>(text[at]);
  if (lead < 0x80) return Utf8Char{lead, 1};
  size_t length = 0;
  char32_t code = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (text.size() - at < length) return std::nullopt;
  for (size_t k = 1; k < length; ++k) {
    const auto follow = static_cast<uint8_t>(text[at + k]);
    if ((follow & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (follow & 0x3F);
  }
  // The smallest character that needs a sequence of each length.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return Utf8Char{code, length};
}

}  // namespace qx::editor
