#include "editor/platform/codec.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace qx::editor {

namespace {

const char* IconvName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kWindows1252: return "WINDOWS-1252";
    case TextEncoding::kCp949: return "CP949";
    case TextEncoding::kUtf8: break;
  }
  return "UTF-8";
}

std::optional<std::string> Convert(std::string_view text, const char* from, const char* to) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  char* in = const_cast<char*>(text.data());
  size_t in_left = text.size();
  char block[256];
  bool ok = true;
  while (in_left > 0) {
    char* cursor = block;
    size_t out_left = sizeof block;
    const size_t result = iconv(converter, &in, &in_left, &cursor, &out_left);
    out.append(block, static_cast<size_t>(cursor - block));
    if (result == static_cast<size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  iconv_close(converter);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    size_t length = 0;
    uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and codes above the last plane are refused.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::optional<std::string> EncodeText(std::string_view utf8, TextEncoding encoding) {
  if (!IsValidUtf8(utf8)) return std::nullopt;
  if (encoding == TextEncoding::kUtf8) return std::string(utf8);
  return Convert(utf8, "UTF-8", IconvName(encoding));
}

std::optional<std::string> DecodeText(std::string_view bytes, TextEncoding encoding) {
  if (encoding == TextEncoding::kUtf8) {
    if (!IsValidUtf8(bytes)) return std::nullopt;
    return std::string(bytes);
  }
  return Convert(bytes, IconvName(encoding), "UTF-8");
}

}  // namespace qx::editor
