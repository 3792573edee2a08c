// Any bytes typed into a pronunciation field give a phone string made of
// phone names, word marks and blanks, or a refusal; never anything else.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editor/pron/pron_scheme.h"

namespace qx::editor::pron_bytes_test {
namespace {

bool OnlyPhoneText(const std::string& text) {
  for (const char c : text) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '2') || c == '#' || c == ' ')) return false;
  }
  return true;
}

// The UTF-8 form of a character below 256.
std::string Latin(int c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
}

TEST(PronSchemes, EveryPairOfBytesOrCharactersGivesPhoneTextOrARefusal) {
  const PronScheme* schemes[] = {&UsPronScheme(), &BritishPronScheme(), &FrenchPronScheme()};
  for (const PronScheme* scheme : schemes) {
    for (int a = 0; a < 256; ++a) {
      for (int b = 0; b < 256; ++b) {
        // Raw bytes, and the same codes as the characters a field holds.
        const std::string raw = {static_cast<char>(a), static_cast<char>(b)};
        for (const std::string& typed : {raw, Latin(a) + Latin(b)}) {
          const std::optional<std::string> result = scheme->convert_to_tts(typed);
          if (result) {
            ASSERT_TRUE(OnlyPhoneText(*result)) << scheme->suffix << " " << a << " " << b;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace qx::editor::pron_bytes_test
