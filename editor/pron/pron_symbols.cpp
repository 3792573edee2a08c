// The phonetic symbols that the editors' windows show for the characters of
// a typed pronunciation, and back.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "editor/platform/utf8.h"
#include "editor/pron/pron_scheme.h"

namespace qx::editor {
namespace {

// Calls `visit(text, symbol)` for every character of the scheme, keys first.
template <typename Visit>
void ForEachSymbol(const PronScheme& scheme, Visit visit) {
  for (const PronKey& key : scheme.keys) visit(key.text, key.symbol);
  for (const PronSymbol& other : scheme.unkeyed) visit(other.text, other.symbol);
}

// The length in bytes of the UTF-8 character that starts at `at` (1 for a
// byte that starts none).
size_t CharLength(std::string_view text, size_t at) {
  const std::optional<Utf8Char> character = DecodeUtf8At(text, at);
  return character ? character->length : 1;
}

}  // namespace

std::string ShownPron(const PronScheme& scheme, std::string_view typed) {
  std::string shown;
  for (size_t at = 0; at < typed.size();) {
    const size_t length = CharLength(typed, at);
    const std::string_view character = typed.substr(at, length);
    std::string_view symbol = character;
    ForEachSymbol(scheme, [&](std::string_view text, std::string_view its_symbol) {
      if (text == character && !its_symbol.empty()) symbol = its_symbol;
    });
    shown += symbol;
    at += length;
  }
  return shown;
}

std::string TypedPron(const PronScheme& scheme, std::string_view shown) {
  std::string typed;
  for (size_t at = 0; at < shown.size();) {
    std::string_view best_text;
    size_t best_length = 0;
    ForEachSymbol(scheme, [&](std::string_view text, std::string_view symbol) {
      if (!symbol.empty() && symbol.size() > best_length && shown.substr(at, symbol.size()) == symbol) {
        best_text = text;
        best_length = symbol.size();
      }
    });
    if (best_length == 0) {
      best_length = CharLength(shown, at);
      best_text = shown.substr(at, best_length);
    }
    typed += best_text;
    at += best_length;
  }
  return typed;
}

std::string KeyLabel(const PronKey& key) {
  return std::string(key.symbol.empty() ? key.text : key.symbol) + "\n" + std::string(key.phones);
}

}  // namespace qx::editor
