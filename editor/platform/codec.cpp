/*
 * Converts text between UTF-8 and a dictionary file's encoding, and finds the spot to name when
 * that fails. EncodeText and DecodeText convert a whole text or nothing, through iconv except for
 * UTF-8 itself, which is only checked. CharWithoutForm and BytesNotText run the same conversions
 * on one character at a time, so the place they report agrees with the refusal.
 */
#include "editor/platform/codec.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "editor/platform/utf8.h"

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
  // A full block gives E2BIG, which is no failure: iconv has moved the input on, and the loop goes
  // round with an empty block. 300 ASCII letters bound for Windows-1252 take two rounds, 256 bytes
  // and then 44. Other errors, such as a cut-off sequence or a character without a form, end the
  // loop and the partial output is dropped. Empty text skips the loop and gives an empty string.
  while (in_left > 0) {
    char* cursor = block;
    size_t out_left = sizeof block;
    const size_t result = iconv(converter, &in, &in_left, &cursor, &out_left);
    out.append(block, static_cast<size_t>(cursor - block));
    if (result == static_cast<size_t>(-1) && errno != E2BIG) {
      // Leaves the loop rather than the function, so that the converter is still closed.
      ok = false;
      break;
    }
  }
  iconv_close(converter);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace

std::string_view EncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kWindows1252: return "Windows-1252";
    case TextEncoding::kCp949: return "CP949";
    case TextEncoding::kUtf8: break;
  }
  return "UTF-8";
}

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const std::optional<Utf8Char> c = DecodeUtf8At(text, i);
    if (!c) return false;
    i += c->length;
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

namespace {

std::string ByteName(uint8_t byte) {
  char name[16];
  std::snprintf(name, sizeof name, "the byte 0x%02X", byte);
  return name;
}

}  // namespace

std::optional<std::string> CharWithoutForm(std::string_view utf8, TextEncoding encoding) {
  for (size_t at = 0; at < utf8.size();) {
    const std::optional<Utf8Char> character = DecodeUtf8At(utf8, at);
    if (!character) return ByteName(static_cast<uint8_t>(utf8[at]));
    const std::string_view text = utf8.substr(at, character->length);
    if (!EncodeText(text, encoding)) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character->code));
      return "\u201c" + std::string(text) + "\u201d (" + code + ")";
    }
    at += character->length;
  }
  return std::nullopt;
}

std::optional<std::string> BytesNotText(std::string_view bytes, TextEncoding encoding) {
  // The longest sequence of one character in each encoding.
  const size_t longest = encoding == TextEncoding::kUtf8 ? 4 : encoding == TextEncoding::kCp949 ? 2 : 1;
  for (size_t at = 0; at < bytes.size();) {
    size_t length = 0;
    // Tries the shortest length first: a lead byte alone does not decode, so the next byte is
    // added. In CP949 the bytes 41 B0 A1 FF pass as one byte, then two, and FF is reported at
    // column 4; columns count bytes from 1.
    for (size_t n = 1; n <= longest && at + n <= bytes.size() && length == 0; ++n) {
      if (DecodeText(bytes.substr(at, n), encoding)) length = n;
    }
    if (length == 0) return ByteName(static_cast<uint8_t>(bytes[at])) + " at column " + std::to_string(at + 1);
    at += length;
  }
  return std::nullopt;
}

}  // namespace qx::editor
