// Text encodings of the editors: UTF-8 in the window, and UTF-8,
// Windows-1252 or code page 949 in files and engine calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qx::editor {

enum class TextEncoding { kUtf8, kWindows1252, kCp949 };

// The encoding's name as users know it: "UTF-8", "Windows-1252", "CP949".
std::string_view EncodingName(TextEncoding encoding);

bool IsValidUtf8(std::string_view text);
// Window text (UTF-8) in the encoding; nothing when a character has no form
// there.
std::optional<std::string> EncodeText(std::string_view utf8, TextEncoding encoding);
// Bytes in the encoding as UTF-8; nothing when they are not valid text of it.
std::optional<std::string> DecodeText(std::string_view bytes, TextEncoding encoding);

// The first character of window text (UTF-8) that has no form in the
// encoding, named for the user: "“😀” (U+1F600)", or "the byte 0xFF" for a
// byte that is not UTF-8; nothing when all of the text has a form.
std::optional<std::string> CharWithoutForm(std::string_view utf8, TextEncoding encoding);
// The first bytes of `bytes` that are not text in the encoding, named for
// the user with their place: "the byte 0x81 at column 4"; nothing when all
// of it is text.
std::optional<std::string> BytesNotText(std::string_view bytes, TextEncoding encoding);

}  // namespace qx::editor
