#include "lang/cfr/analysis/accents.h"

#include <cstdint>
#include <cstring>

#include "core/dict/hash_db.h"
#include "lang/cfr/analysis/tagger_dict.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {
namespace {

// The accented letters of French spelling for each plain letter, in
// Windows-1252 ("à", "â"; "é", "è", "ê", "ë"; ...).
const char* AccentsOfLetter(char letter) {
  switch (letter) {
    case 'a': return "\xE0\xE2";
    case 'e': return "\xE9\xE8\xEA\xEB";
    case 'i': return "\xEE\xEF";
    case 'o': return "\xF4";
    case 'u': return "\xF9\xFB\xFC";
    case 'c': return "\xE7";
    default: return "";
  }
}

constexpr uint8_t kLigatureOE = 0x9C;  // œ
constexpr uint8_t kAccentGraveE = 0xE8;   // è

// The number of spellings the search tries at most: a word of many vowel
// letters ("inconstitutionnellement") is left as written rather than
// costing thousands of look-ups.
constexpr long kMaxAccentSpellings = 4096;

struct AccentSearch {
  const char* key;
  char spelling[kCfrTextSize];
  char found[kCfrTextSize];
  int hits;
};

// The number of spellings from position `at` on, capped past the limit.
long CountAccentSpellings(const char* key, size_t at) {
  if (key[at] == '\0') return 1;
  long count = (1 + static_cast<long>(std::strlen(AccentsOfLetter(key[at])))) * CountAccentSpellings(key, at + 1);
  if (key[at] == 'o' && key[at + 1] == 'e') count += CountAccentSpellings(key, at + 2);
  return count > kMaxAccentSpellings ? kMaxAccentSpellings + 1 : count;
}

// A French form of the dictionary, not an English word's (a plural may have
// no pronunciation of its own: it is read through its singular).
bool IsFrenchFormOfDictionary(const char* spelling) {
  DictString value{};
  if (SearchTaggerDic(spelling, &value, 0) != 1) return false;
  TaggerDicData data{};
  ParseTaggerDicData(&data, value.text);
  return data.english == 0 && data.english_word == 0;
}

// Tries every spelling from key position `at`, written from `out` on;
// `accented` tells whether an accent was put before. Stops at a second hit.
void TryAccents(AccentSearch& search, size_t at, size_t out, bool accented) {
  if (search.hits > 1) return;
  if (search.key[at] == '\0') {
    search.spelling[out] = '\0';
    if (!accented || static_cast<uint8_t>(search.spelling[out - 1]) == kAccentGraveE) return;
    if (IsFrenchFormOfDictionary(search.spelling)) {
      if (search.hits++ == 0) std::memcpy(search.found, search.spelling, out + 1);
    }
    return;
  }
  const char letter = search.key[at];
  search.spelling[out] = letter;
  TryAccents(search, at + 1, out + 1, accented);
  for (const char* accent = AccentsOfLetter(letter); *accent != '\0'; ++accent) {
    search.spelling[out] = *accent;
    TryAccents(search, at + 1, out + 1, true);
  }
  if (letter == 'o' && search.key[at + 1] == 'e') {
    search.spelling[out] = static_cast<char>(kLigatureOE);
    TryAccents(search, at + 2, out + 1, true);
  }
}

}  // namespace

bool FoundByAccentSearch(std::string_view form) {
  if (form.empty() || static_cast<uint8_t>(form.back()) == kAccentGraveE) return false;
  bool accented = false;
  for (const char c : form) {
    if (c >= 'a' && c <= 'z') continue;
    const auto byte = static_cast<uint8_t>(c);
    bool known = byte == kLigatureOE;
    for (const char letter : {'a', 'e', 'i', 'o', 'u', 'c'}) {
      known = known || std::strchr(AccentsOfLetter(letter), c) != nullptr;
    }
    if (!known) return false;
    accented = true;
  }
  return accented;
}

bool FindAccentedForm(const char* key, char* form, size_t capacity) {
  if (key == nullptr || form == nullptr || capacity == 0) return false;
  const size_t length = strnlen(key, kCfrTextSize);
  if (length < 2 || length >= kCfrTextSize) return false;
  for (size_t i = 0; i < length; ++i) {
    if (key[i] < 'a' || key[i] > 'z') return false;
  }
  if (CountAccentSpellings(key, 0) > kMaxAccentSpellings) return false;
  AccentSearch search{key, {}, {}, 0};
  TryAccents(search, 0, 0, false);
  const size_t found = std::strlen(search.found);
  if (search.hits != 1 || found + 1 > capacity) return false;
  std::memcpy(form, search.found, found + 1);
  return true;
}

}  // namespace qx::cfr
