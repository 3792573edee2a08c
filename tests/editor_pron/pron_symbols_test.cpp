// The keyboards as the user sees them: each key labelled with the phonetic
// symbol of the character it types over what it types, no two keys alike,
// and typed pronunciations shown as phonetic symbols that read back to the
// same typed text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/pron/pron_scheme.h"

namespace qx::editor::pron_symbols_test {
namespace {

const PronScheme* const kSchemes[] = {&UsPronScheme(), &BritishPronScheme(), &FrenchPronScheme()};

// Every character of a scheme with its symbol: the keys, then the
// characters without a key.
std::vector<PronSymbol> Characters(const PronScheme& scheme) {
  std::vector<PronSymbol> characters;
  for (const PronKey& key : scheme.keys) characters.push_back({key.text, key.symbol});
  for (const PronSymbol& other : scheme.unkeyed) characters.push_back(other);
  return characters;
}

class SchemeTest : public ::testing::TestWithParam<const PronScheme*> {};

TEST_P(SchemeTest, NoTwoKeysAlike) {
  std::set<std::string> labels;
  for (const PronKey& key : GetParam()->keys) {
    EXPECT_FALSE(key.symbol.empty()) << key.button;
    EXPECT_FALSE(key.phones.empty()) << key.button;
    EXPECT_TRUE(labels.insert(KeyLabel(key)).second) << "button " << key.button << ": " << KeyLabel(key);
  }
}

// A symbol belongs to one character, and is no other character of the
// scheme: text typed on the physical keyboard keeps its meaning.
TEST_P(SchemeTest, SymbolsNameOneCharacterEach) {
  const std::vector<PronSymbol> characters = Characters(*GetParam());
  for (const PronSymbol& a : characters) {
    for (const PronSymbol& b : characters) {
      if (a.text == b.text) continue;
      EXPECT_NE(a.symbol, b.symbol) << a.text << " " << b.text;
      EXPECT_NE(a.symbol, b.text) << "the symbol of " << a.text << " is the character " << b.text;
    }
  }
}

// Any two characters in a row are shown and read back as they were typed:
// the symbols never run into each other.
TEST_P(SchemeTest, ShownTextReadsBackToTheTypedText) {
  const PronScheme& scheme = *GetParam();
  const std::vector<PronSymbol> characters = Characters(scheme);
  for (const PronSymbol& a : characters) {
    EXPECT_EQ(ShownPron(scheme, a.text), a.symbol);
    for (const PronSymbol& b : characters) {
      const std::string typed = std::string(a.text) + std::string(b.text);
      EXPECT_EQ(TypedPron(scheme, ShownPron(scheme, typed)), typed);
    }
  }
  // Characters of no key pass as they stand, both ways.
  EXPECT_EQ(ShownPron(scheme, "q\u4E00"), "q\u4E00");
  EXPECT_EQ(TypedPron(scheme, "q\u4E00"), "q\u4E00");
}

// A label that names a phone names one that the key gives inside a word
// ("k" before and after it), or at the end of one.
TEST_P(SchemeTest, LabelledPhonesAreWhatTheConverterReads) {
  const PronScheme& scheme = *GetParam();
  for (const PronKey& key : scheme.keys) {
    const std::string label(key.phones);
    const bool phone_name = std::all_of(label.begin(), label.end(), [](char c) {
      return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c));
    });
    if (!phone_name) continue;
    bool found = false;
    for (const std::string& typed : {"k" + std::string(key.text) + "k", "k" + std::string(key.text)}) {
      std::istringstream items(scheme.convert_to_tts(typed).value_or(""));
      for (std::string item; items >> item;) {
        // A British vowel's stress comes from the marks: its label has no
        // digit.
        found = found || item == label || (item.size() == label.size() + 1 && item.rfind(label, 0) == 0 &&
                                           std::isdigit(static_cast<unsigned char>(item.back())));
      }
    }
    EXPECT_TRUE(found) << "button " << key.button << " labelled " << label;
  }
}

INSTANTIATE_TEST_SUITE_P(Keyboards, SchemeTest, ::testing::ValuesIn(kSchemes),
                         [](const auto& test_case) { return std::string(test_case.param->suffix); });

struct LabelCase {
  const PronScheme* scheme;
  std::string typed;
  std::string label;
};

// Keys whose converter reading alone is not what they type, and keys that
// type no phone.
TEST(KeyLabels, SayWhatTheKeyTypes) {
  const LabelCase cases[] = {
      {&UsPronScheme(), "w", "w\nW"},                       // UW0 only at the end of a word
      {&UsPronScheme(), "j", "j\nY"},                       // IY0 only at the end of a word
      {&UsPronScheme(), "8", "\u00e6\u0301\nAE1"},
      {&UsPronScheme(), "%", "\u028c\nAH0"},                // three keys give AH0 alone
      {&UsPronScheme(), "'", "\u025c\nAH0"},
      {&UsPronScheme(), ">", "\u0259\nAH0"},
      {&UsPronScheme(), "=", "\u02d0\nlong"},
      {&BritishPronScheme(), "r", "r\nR"},                  // RX only at the end of a word
      {&BritishPronScheme(), "\u00a5", "\u02c8\nstress 1"},   // not the yen sign
      {&BritishPronScheme(), "\u00a6", "\u02cc\nstress 2"},
      {&BritishPronScheme(), "\u00a4", "\u203f\njoin"},
      {&BritishPronScheme(), "\u00a8", "\u0251\u02d0\nAA"},
      {&FrenchPronScheme(), "r", "\u0281\nRH"},
  };
  for (const LabelCase& c : cases) {
    const PronKey* found = nullptr;
    for (const PronKey& key : c.scheme->keys) {
      if (key.text == c.typed) found = &key;
    }
    ASSERT_NE(found, nullptr) << c.scheme->suffix << " " << c.typed;
    EXPECT_EQ(KeyLabel(*found), c.label) << c.scheme->suffix << " " << c.typed;
  }
}

}  // namespace
}  // namespace qx::editor::pron_symbols_test
