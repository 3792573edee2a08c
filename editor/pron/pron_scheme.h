// The pronunciation schemes of the dictionary editors: the characters of the
// phonetic font that a language's on-screen keyboard types, and the converter
// that turns text typed in that font into the engine's phone string. Both are
// plain data and pure functions, usable without any user interface.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qx::editor {

// One button of an on-screen pronunciation keyboard, in keyboard order.
struct PronKey {
  int button;                 // 1-based button number
  std::string_view text;      // the UTF-8 text the button types
  std::string_view meaning;   // what the converter reads it as (tool tip)
};

// A language's typed-pronunciation scheme.
struct PronScheme {
  std::string_view suffix;          // "ENG", "BRE", "CFR"
  std::span<const PronKey> keys;    // the on-screen keyboard
  // Typed text to the engine's phone string; nullopt when the text holds a
  // character the converter refuses. An empty result means no item.
  std::optional<std::string> (*convert_to_tts)(std::string_view typed);
};

const PronScheme& UsPronScheme();
const PronScheme& BritishPronScheme();
const PronScheme& FrenchPronScheme();

}  // namespace qx::editor
