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

}  // namespace qx::editor
