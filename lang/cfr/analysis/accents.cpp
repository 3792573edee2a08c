#include "lang/cfr/analysis/accents.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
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
// The forms one search keeps; it stops past them.
constexpr int kMaxAccentForms = 3;

struct AccentSearch {
  const char* key;
  char spelling[kCfrTextSize];
  char found[kMaxAccentForms][kCfrTextSize];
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
// `accented` tells whether an accent was put before. Stops past the forms
// it keeps.
void TryAccents(AccentSearch& search, size_t at, size_t out, bool accented) {
  if (search.hits > kMaxAccentForms) return;
  if (search.key[at] == '\0') {
    search.spelling[out] = '\0';
    if (!accented || static_cast<uint8_t>(search.spelling[out - 1]) == kAccentGraveE) return;
    if (IsFrenchFormOfDictionary(search.spelling)) {
      if (search.hits < kMaxAccentForms) std::memcpy(search.found[search.hits], search.spelling, out + 1);
      ++search.hits;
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

// Whether `text` is one of `words`.
template <size_t N>
bool AmongAccentContext(const char* text, const char* const (&words)[N]) {
  return std::any_of(std::begin(words), std::end(words), [text](const char* w) { return std::strcmp(text, w) == 0; });
}

// The word in small letters (a to z; other bytes kept).
void LowerWord(const char* text, char (&lower)[kCfrTextSize]) {
  for (size_t i = 0; i + 1 < sizeof lower && text[i] != '\0'; ++i) {
    const char c = text[i];
    lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
}

// Whether the dictionary holds `form` as a noun's or an adjective's
// singular.
bool HasNumber(const char* form) {
  DictString value{};
  if (SearchTaggerDic(form, &value, 0) != 1) return false;
  TaggerDicData data{};
  ParseTaggerDicData(&data, value.text);
  return data.plural != 0;
}

// Of two forms that differ in a last "e" and "é" (the present or a noun,
// the past participle: "fete": "fête", "fêté"; "apprecie"), the one the
// word before calls for: the participle after an auxiliary or a degree
// adverb ("a apprecie", "vraiment apprecie"), the other after a determiner
// or a subject pronoun ("bonne fete", "la fete", "on fete"). Two forms whose
// accents differ before their last letter too are no present and its
// participle, but a determiner still calls for the one in "e" ("la meme":
// "même", not "mémé"; "un eleve": "élève"). -1 when neither.
int ChoiceByWordBefore(const char (&first)[kCfrTextSize], const char (&second)[kCfrTextSize], const char* before) {
  static constexpr const char* kBeforeParticiple[] = {
      "a",     "ai",     "as",     "avons", "avez",  "ont",   "est",   "suis",   "es",     "sommes", "etes",
      "\xEAtes", "sont", "\xE9t\xE9", "ete", "etait", "\xE9tait", "tres", "tr\xE8s", "vraiment", "bien", "trop",
      // The auxiliary after an elided pronoun ("j'ai reserve", "il l'a
      // commande", "elle s'est inscrite").
      "j'ai", "l'ai", "l'as", "l'a", "l'ont", "m'a", "t'a", "s'est", "t'es", "c'est"};
  const size_t n = std::strlen(first);
  if (before == nullptr || n < 2 || std::strlen(second) != n) return -1;
  const auto last_first = static_cast<uint8_t>(first[n - 1]);
  const auto last_second = static_cast<uint8_t>(second[n - 1]);
  int participle = -1;
  if (last_first == 0xE9 && last_second == 'e') participle = 0;
  if (last_second == 0xE9 && last_first == 'e') participle = 1;
  if (participle < 0) return -1;
  const bool one_stem = std::memcmp(first, second, n - 1) == 0;
  char lower[kCfrTextSize] = {};
  LowerWord(before, lower);
  if (CallsForNoun(before)) {
    // The form in "é" when it alone is a noun or an adjective ("un resume":
    // "résumé", not the verb "résume").
    const char* present = participle == 0 ? second : first;
    const char* past = participle == 0 ? first : second;
    return !HasNumber(present) && HasNumber(past) ? participle : 1 - participle;
  }
  if (!one_stem) return -1;
  if (AmongAccentContext(lower, kBeforeParticiple)) return participle;
  // A subject pronoun calls for the present ("on fete", "il eleve").
  static constexpr const char* kSubjects[] = {"je", "tu", "il", "elle", "on", "ils", "elles"};
  if (AmongAccentContext(lower, kSubjects)) return 1 - participle;
  return -1;
}

// Of three forms or more, some in a last "é", the first of the others when
// they are all said alike, which a determiner before calls for ("la meme":
// "même" or "mème", not "mémé"). -1 when they differ or none ends in "é".
int NounsSaidAlike(const AccentSearch& search) {
  int first = -1;
  bool participle = false;
  TaggerDicData kept{};
  for (int k = 0; k < search.hits && k < kMaxAccentForms; ++k) {
    const size_t n = std::strlen(search.found[k]);
    if (n > 0 && static_cast<uint8_t>(search.found[k][n - 1]) == 0xE9) {
      participle = true;
      continue;
    }
    DictString value{};
    if (SearchTaggerDic(search.found[k], &value, 0) != 1) return -1;
    TaggerDicData data{};
    ParseTaggerDicData(&data, value.text);
    if (first < 0) {
      first = k;
      kept = data;
    } else if (std::strcmp(reinterpret_cast<const char*>(kept.pron), reinterpret_cast<const char*>(data.pron)) != 0) {
      return -1;
    }
  }
  return participle ? first : -1;
}

}  // namespace

bool CallsForNoun(const char* before) {
  static constexpr const char* kBeforeNoun[] = {"le",   "la",   "les",   "un",    "une",   "ma",   "ta",  "sa",
                                                "mon",  "ton",  "son",   "ce",    "cette", "des",  "du",  "au",
                                                "aux",  "mes",  "tes",   "ses",   "nos",   "vos",  "leur", "leurs",
                                                "notre", "votre", "bonne", "belle", "grande", "petite"};
  if (before == nullptr) return false;
  char lower[kCfrTextSize] = {};
  LowerWord(before, lower);
  return AmongAccentContext(lower, kBeforeNoun);
}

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

bool FindAccentedForm(const char* key, char* form, size_t capacity, const char* before) {
  if (key == nullptr || form == nullptr || capacity == 0) return false;
  const size_t length = strnlen(key, kCfrTextSize);
  if (length < 2 || length >= kCfrTextSize) return false;
  for (size_t i = 0; i < length; ++i) {
    if (key[i] < 'a' || key[i] > 'z') return false;
  }
  if (CountAccentSpellings(key, 0) > kMaxAccentSpellings) return false;
  AccentSearch search{key, {}, {}, 0};
  TryAccents(search, 0, 0, false);
  int chosen = search.hits == 1 ? 0 : -1;
  if (search.hits == 2) chosen = ChoiceByWordBefore(search.found[0], search.found[1], before);
  if (search.hits > 2 && search.hits <= kMaxAccentForms && CallsForNoun(before)) {
    chosen = NounsSaidAlike(search);
  }
  if (chosen < 0) return false;
  const size_t found = std::strlen(search.found[chosen]);
  if (found + 1 > capacity) return false;
  std::memcpy(form, search.found[chosen], found + 1);
  return true;
}

}  // namespace qx::cfr
