// Signs of UTF-8 text that the libraries' single-byte and Korean encodings
// lack, replaced by the plain sign they stand for, so that a sentence is not
// lost over one character: the minus sign and the non-breaking hyphens read
// as the hyphen-minus ("−28 °C" as "-28 °C"), the thin and narrow spaces (and
// the dot operator that French translations put for a narrow space before
// ":" or inside « ») as a non-breaking space, the prime as an apostrophe.
#pragma once

#include <string>
#include <string_view>

namespace qx::tools {

inline std::string FoldPlainSigns(std::string_view utf8) {
  struct Sign {
    std::string_view from;
    std::string_view to;
  };
  static constexpr Sign kSigns[] = {
      {"\u2212", "-"},      {"\u2010", "-"},      {"\u2011", "-"},      {"\u2009", "\u00A0"},
      {"\u202F", "\u00A0"}, {"\u2007", "\u00A0"}, {"\u22C5", "\u00A0"}, {"\u2032", "'"},
  };
  std::string out;
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    bool replaced = false;
    for (const Sign& sign : kSigns) {
      if (utf8.substr(at, sign.from.size()) == sign.from) {
        out += sign.to;
        at += sign.from.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += utf8[at++];
  }
  return out;
}

}  // namespace qx::tools
