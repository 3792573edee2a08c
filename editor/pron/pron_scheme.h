// The pronunciation schemes of the dictionary editors: the characters of the
// phonetic font that a language's on-screen keyboard types, the phonetic
// symbols the window shows for them, and the converter that turns text typed
// in that font into the engine's phone string. All plain data and pure
// functions, usable without any user interface.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qx::editor {

// One button of an on-screen pronunciation keyboard, in keyboard order.
struct PronKey {
  int button;                 // 1-based button number
  std::string_view text;      // the UTF-8 text the button types (the font's character)
  std::string_view symbol;    // how the window shows that character: a phonetic symbol
  std::string_view phones;    // what it types, as its label says: the engine phone ("AA1", "W") or a word
  std::string_view meaning;   // how the converter reads it in context (tool tip)
};

// A character the converter reads that has no button (it comes from the
// physical keyboard), with the symbol the window shows for it.
struct PronSymbol {
  std::string_view text;
  std::string_view symbol;
};

// A language's typed-pronunciation scheme.
struct PronScheme {
  std::string_view suffix;          // "ENG", "BRE", "CFR"
  std::span<const PronKey> keys;    // the on-screen keyboard
  // Typed text to the engine's phone string; nullopt when the text holds a
  // character the converter refuses. An empty result means no item.
  std::optional<std::string> (*convert_to_tts)(std::string_view typed);
  std::span<const PronSymbol> unkeyed = {};
  // Keys in a row of the on-screen keyboard.
  int columns = 12;
};

const PronScheme& UsPronScheme();
const PronScheme& BritishPronScheme();
const PronScheme& FrenchPronScheme();

// Typed text as the window shows it: each character of the scheme as its
// phonetic symbol, any other character as it stands.
std::string ShownPron(const PronScheme& scheme, std::string_view typed);
// Shown text back to typed text: each symbol (the longest that matches
// first) as its character, any other character as it stands, so that a
// character typed on the physical keyboard keeps its meaning (no symbol is
// another character of the scheme).
std::string TypedPron(const PronScheme& scheme, std::string_view shown);
// A key's label: its symbol over what it types.
std::string KeyLabel(const PronKey& key);

}  // namespace qx::editor
