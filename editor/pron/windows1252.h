// Typed text of the editors' fields (UTF-8) as the single-byte Windows-1252
// codes that the British and French pronunciation fonts are laid out in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qx::editor {

// The Windows-1252 bytes of UTF-8 text; nullopt for malformed UTF-8 or a
// character that Windows-1252 cannot hold.
std::optional<std::string> Utf8ToWindows1252(std::string_view text);

}  // namespace qx::editor
