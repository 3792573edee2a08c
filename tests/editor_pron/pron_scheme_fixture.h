// Test support for the editors' pronunciation schemes: a fixture over one
// scheme and the entry check of the engine that reads its phone strings,
// with the checks that every scheme's tests make of its converter and its
// keyboard.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "editor/pron/pron_scheme.h"

namespace qx::editor {

// A language's check of a user-dictionary pronunciation (0 or more accepts).
using EngineCheck = int32_t (*)(char* text);

// The font's character that a key's text types; nullopt when it has none.
using KeyCode = std::optional<std::string> (*)(std::string_view text);

struct ConversionCase {
  std::string typed;   // UTF-8
  std::string result;  // the converter's phone string
};

class PronSchemeTest : public ::testing::Test {
 protected:
  PronSchemeTest(const PronScheme& scheme, EngineCheck check) : scheme_(scheme), check_(check) {}

  std::optional<std::string> Convert(std::string_view typed) const { return scheme_.convert_to_tts(typed); }

  // The engine's check, on a copy that it may write into.
  bool EngineAccepts(const std::string& phones) const {
    std::vector<char> buffer(phones.begin(), phones.end());
    buffer.push_back('\0');
    return check_(buffer.data()) >= 0;
  }

  void ExpectConversions(const std::vector<ConversionCase>& cases) const {
    for (const ConversionCase& c : cases) {
      const std::optional<std::string> result = Convert(c.typed);
      ASSERT_TRUE(result.has_value()) << "typed \"" << c.typed << "\"";
      EXPECT_EQ(*result, c.result) << "typed \"" << c.typed << "\"";
    }
  }

  void ExpectRefused(const std::vector<std::string>& typed_texts) const {
    for (const std::string& typed : typed_texts) EXPECT_EQ(Convert(typed), std::nullopt) << typed;
  }

  // Each text converts, and the engine's check accepts (or refuses) what it
  // gives.
  void ExpectEngineJudges(std::initializer_list<std::string> typed_texts, bool accepted) const {
    for (const std::string& typed : typed_texts) {
      const std::optional<std::string> result = Convert(typed);
      ASSERT_TRUE(result.has_value()) << typed;
      EXPECT_EQ(EngineAccepts(*result), accepted) << typed << " -> " << *result;
    }
  }

  // The keyboard has `buttons` buttons numbered from 1 in order, each with a
  // meaning and typing one character of the font, no two the same.
  void ExpectKeyboard(std::string_view suffix, size_t buttons, KeyCode code_of) const {
    EXPECT_EQ(scheme_.suffix, suffix);
    ASSERT_EQ(scheme_.keys.size(), buttons);
    std::set<std::string> codes;
    for (size_t i = 0; i < scheme_.keys.size(); ++i) {
      const PronKey& key = scheme_.keys[i];
      EXPECT_EQ(key.button, static_cast<int>(i) + 1);
      const std::optional<std::string> code = code_of(key.text);
      ASSERT_TRUE(code.has_value()) << key.button;
      EXPECT_EQ(code->size(), 1u) << key.button;
      EXPECT_FALSE(key.meaning.empty()) << key.button;
      codes.insert(*code);
    }
    EXPECT_EQ(codes.size(), buttons);
  }

  const PronScheme& scheme() const { return scheme_; }

 private:
  const PronScheme& scheme_;
  EngineCheck check_;
};

}  // namespace qx::editor
