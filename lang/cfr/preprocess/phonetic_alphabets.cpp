#include "lang/cfr/preprocess/phonetic_alphabets.h"

#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lang/cfr/analysis/phone_set.h"

namespace qx::cfr {
namespace {

constexpr size_t kMaxPhoneText = kCfrPhoneTextSize - 1;
constexpr size_t kMaxIpaCodePoints = 64;
// A code point is read from at most this many characters.
constexpr size_t kIpaNumberWidth = 3;

// One symbol of an alphabet and the French name it writes: a vowel's name
// lacks its stress digit; an empty name writes nothing.
struct AlphabetSymbol {
  std::string_view symbol;
  std::string_view name;
  bool vowel;
};

// How an alphabet is read besides its symbols.
struct Alphabet {
  std::span<const AlphabetSymbol> symbols;
  std::string_view stress_marks;
  std::string_view breaks;  // separators that write a word break
  std::string_view silent;  // separators that write nothing
};

constexpr AlphabetSymbol kSampa[] = {
    {"a", "A", true},     {"a:", "AL", true},   {"a~", "AN", true},   {"a~:", "ANL", true}, {"{~", "AN", true},
    {"{~:", "ANL", true}, {"e", "E", true},     {"e:", "EL", true},   {"e~", "EN", true},   {"e~:", "ENL", true},
    {"i", "I", true},     {"i:", "IL", true},   {"o", "O", true},     {"o:", "OL", true},   {"o~", "ON", true},
    {"o~:", "ONL", true}, {"u", "U", true},     {"u:", "UL", true},   {"y", "Y", true},     {"y:", "YL", true},
    {"2", "EU", true},    {"2:", "EUL", true},  {"2~", "UN", true},   {"2~:", "UNL", true}, {"9", "OE", true},
    {"9:", "OEL", true},  {"9~", "UN", true},   {"9~:", "UNL", true}, {"A", "AA", true},    {"A:", "AAL", true},
    {"O", "AO", true},    {"O:", "AOL", true},  {"E", "EH", true},    {"E:", "EHL", true},  {"Q", "AQ", true},
    {"@", "AX", true},    {"I", "IH", true},    {"Y", "YH", true},    {"U", "UH", true},
    {"p", "P", false},    {"b", "B", false},    {"t", "T", false},    {"d", "D", false},    {"k", "K", false},
    {"g", "G", false},    {"tS", "CH", false},  {"ts", "TS", false},  {"dZ", "JH", false},  {"dz", "DZ", false},
    {"f", "F", false},    {"v", "V", false},    {"s", "S", false},    {"z", "Z", false},    {"T", "TH", false},
    {"D", "DH", false},   {"S", "SH", false},   {"Z", "ZH", false},   {"m", "M", false},    {"n", "N", false},
    {"J", "NY", false},   {"N", "NG", false},   {"l", "L", false},    {"r", "R", false},    {"R", "RH", false},
    {"R\\", "RH", false}, {"h", "HH", false},   {"j", "J", false},    {"H", "WJ", false},   {"w", "W", false},
    {"?", "", false},
};

constexpr AlphabetSymbol kWorldBet[] = {
    {"a", "A", true},     {"a:", "AL", true},   {"a~", "AN", true},   {"a~:", "ANL", true}, {"e", "E", true},
    {"e:", "EL", true},   {"e~", "EN", true},   {"e~:", "ENL", true}, {"i", "I", true},     {"i:", "IL", true},
    {"o", "O", true},     {"o:", "OL", true},   {"o~", "ON", true},   {"o~:", "ONL", true}, {"u", "U", true},
    {"u:", "UL", true},   {"y", "Y", true},     {"y:", "YL", true},   {"7", "EU", true},    {"7:", "EUL", true},
    {"8", "OE", true},    {"8:", "OEL", true},  {"8~", "UN", true},   {"8~:", "UNL", true}, {"A", "AA", true},
    {"A:", "AAL", true},  {">", "AO", true},    {">:", "AOL", true},  {"E", "EH", true},    {"E:", "EHL", true},
    {"5", "AQ", true},    {"&", "AX", true},    {"I", "IH", true},    {"Y", "YH", true},    {"U", "UH", true},
    {"p", "P", false},    {"b", "B", false},    {"t", "T", false},    {"d", "D", false},    {"k", "K", false},
    {"g", "G", false},    {"tS", "CH", false},  {"ts", "TS", false},  {"dZ", "JH", false},  {"dz", "DZ", false},
    {"f", "F", false},    {"v", "V", false},    {"s", "S", false},    {"z", "Z", false},    {"T", "TH", false},
    {"D", "DH", false},   {"S", "SH", false},   {"Z", "ZH", false},   {"m", "M", false},    {"n", "N", false},
    {"nj", "NY", false},  {"N", "NG", false},   {"l", "L", false},    {"9", "R", false},    {"K", "RH", false},
    {"h", "HH", false},   {"j", "J", false},    {"jw", "WJ", false},  {"w", "W", false},
};

// Every name an alphabet writes is a French phone (a vowel with either
// stress digit).
consteval bool AllNamesKnown(std::span<const AlphabetSymbol> symbols) {
  for (const AlphabetSymbol& s : symbols) {
    if (s.name.empty()) continue;
    if (!s.vowel) {
      if (PhoneCodeOf(s.name) == 0) return false;
      continue;
    }
    for (const char digit : {'0', '1'}) {
      char name[8] = {};
      for (size_t k = 0; k < s.name.size(); ++k) name[k] = s.name[k];
      name[s.name.size()] = digit;
      if (PhoneCodeOf(std::string_view(name, s.name.size() + 1)) == 0) return false;
    }
  }
  return true;
}
static_assert(AllNamesKnown(kSampa));
static_assert(AllNamesKnown(kWorldBet));

constexpr Alphabet kSampaAlphabet{kSampa, "'%*", " #", ".|"};
constexpr Alphabet kWorldBetAlphabet{kWorldBet, "'%,", "#", ".|"};

// The longest symbol of the alphabet that starts the text at `at`.
const AlphabetSymbol* LongestSymbol(const Alphabet& alphabet, std::string_view text, size_t at) {
  const AlphabetSymbol* best = nullptr;
  for (const AlphabetSymbol& s : alphabet.symbols) {
    if (text.substr(at, s.symbol.size()) == s.symbol && (best == nullptr || s.symbol.size() > best->symbol.size())) {
      best = &s;
    }
  }
  return best;
}

// The outcome of a walk over an alphabet's text.
struct Walk {
  bool ok = false;
  std::string names;
  size_t taken = 0;  // input bytes the names stand for
};

// Reads the text with the alphabet. Phones and word breaks count together
// as items; when `cut_at_break` is set the walk stops at the 65th item and
// cuts the names before the last word break (failing without one), else
// more than 64 items fail.
Walk Convert(const Alphabet& alphabet, std::string_view text, bool cut_at_break) {
  Walk walk;
  std::string& names = walk.names;
  bool stress_pending = false;
  int32_t items = 0;
  bool have_break = false;
  size_t break_length = 0;  // names before the last word break
  size_t break_at = 0;      // input offset of its separator
  auto append = [&](std::string_view name, char digit) {
    if (!names.empty()) names += ' ';
    names += name;
    if (digit != '\0') names += digit;
  };
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (alphabet.stress_marks.find(c) != std::string_view::npos) {
      // A second mark before the vowel of the first is no symbol.
      if (stress_pending) return walk;
      stress_pending = true;
      ++i;
      continue;
    }
    if (alphabet.silent.find(c) != std::string_view::npos) {
      ++i;
      continue;
    }
    if (alphabet.breaks.find(c) != std::string_view::npos) {
      // A run of separators writes one break (" # " included); none at
      // either end.
      const bool ends = i + 1 >= text.size() || alphabet.breaks.find(text[i + 1]) != std::string_view::npos;
      if (names.empty() || ends) {
        ++i;
        continue;
      }
      have_break = true;
      break_length = names.size();
      break_at = i;
      append("#", '\0');
      ++i;
    } else {
      const AlphabetSymbol* symbol = LongestSymbol(alphabet, text, i);
      if (symbol == nullptr) return walk;
      i += symbol->symbol.size();
      if (symbol->name.empty()) continue;
      if (symbol->vowel) {
        append(symbol->name, stress_pending ? '1' : '0');
        stress_pending = false;
      } else {
        append(symbol->name, '\0');
      }
    }
    if (names.size() > kMaxPhoneText) return walk;
    if (++items > kCfrAlphabetMaxItems) {
      if (!cut_at_break || !have_break) return walk;
      names.resize(break_length);
      while (!names.empty() && names.back() == ' ') names.pop_back();
      walk.taken = break_at;
      walk.ok = true;
      return walk;
    }
  }
  walk.taken = text.size();
  walk.ok = true;
  return walk;
}

void CopyNames(char* out, const std::string& names) {
  // The walks never let the names pass kMaxPhoneText bytes.
  const size_t n = names.size() < kMaxPhoneText ? names.size() : kMaxPhoneText;
  std::memcpy(out, names.data(), n);
  out[n] = '\0';
}

// WorldBet of the IPA code points, by code point.
struct IpaSymbol {
  int32_t code;
  const char* worldbet;
};
constexpr IpaSymbol kIpa[] = {
    {32, "#"},  {35, "#"},   {46, "#"},   {97, "a"},   {98, "b"},   {100, "d"}, {101, "e"}, {102, "f"},
    {103, "g"}, {104, "h"},  {105, "i"},  {106, "j"},  {107, "k"},  {108, "l"}, {109, "m"}, {110, "n"},
    {111, "o"}, {112, "p"},  {115, "s"},  {116, "t"},  {117, "u"},  {118, "v"}, {119, "w"}, {121, "y"},
    {122, "z"}, {240, "D"},  {248, "7"},  {331, "N"},  {339, "8"},  {593, "A"}, {594, "5"}, {596, ">"},
    {601, "&"}, {603, "E"},  {613, "jw"}, {618, "I"},  {626, "nj"}, {633, "9"}, {641, "K"}, {643, "S"},
    {650, "U"}, {655, "Y"},  {658, "Z"},  {676, "dZ"}, {679, "tS"}, {712, "'"}, {716, ","}, {720, ":"},
    {771, "~"}, {952, "T"},
};
constexpr int32_t kIpaLengthMark = 720;
// The code points a length mark may follow: the vowels with long forms and
// the combining tilde.
constexpr int32_t kIpaLengthened[] = {97, 101, 105, 111, 117, 121, 593, 596, 603, 339, 248, 771};

bool IsIpaBreak(int32_t code) { return code == 32 || code == 35 || code == 46; }

const char* IpaWorldBet(int32_t code) {
  for (const IpaSymbol& s : kIpa) {
    if (s.code == code) return s.worldbet;
  }
  return nullptr;
}

bool Lengthens(int32_t previous) {
  for (const int32_t code : kIpaLengthened) {
    if (code == previous) return true;
  }
  return false;
}

// The code points of the text: each number is read from at most three
// characters up to the next ';'; its leading digits give its value. False
// for a number reading as 0 or more than kMaxIpaCodePoints numbers.
bool IpaCodePoints(std::string_view text, std::vector<int32_t>* codes) {
  size_t i = 0;
  for (;;) {
    while (i < text.size() && text[i] == ';') ++i;
    if (i >= text.size()) return true;
    size_t end = i;
    while (end < text.size() && end - i < kIpaNumberWidth && text[end] != ';') ++end;
    int32_t value = 0;
    for (size_t k = i; k < end && text[k] >= '0' && text[k] <= '9'; ++k) value = value * 10 + (text[k] - '0');
    if (value == 0 || codes->size() >= kMaxIpaCodePoints) return false;
    codes->push_back(value);
    i = end;
  }
}

}  // namespace

int32_t ConvertSampaToCMU(char* out, const char* sampa, int32_t /*limit*/) {
  if (out == nullptr) return 0;
  out[0] = '\0';
  if (sampa == nullptr) return 0;
  const std::string_view text(sampa);
  if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return 0;
  const Walk walk = Convert(kSampaAlphabet, text, true);
  if (!walk.ok) return 0;
  CopyNames(out, walk.names);
  return static_cast<int32_t>(walk.taken);
}

int32_t ConvertWorldBetToCMU(char* out, const char* worldbet, int32_t /*limit*/) {
  if (out == nullptr) return 0;
  out[0] = '\0';
  if (worldbet == nullptr) return 0;
  const Walk walk = Convert(kWorldBetAlphabet, worldbet, false);
  if (!walk.ok) return 0;
  CopyNames(out, walk.names);
  return 1;
}

int32_t ConvertIPA2WorldBet(char* out, const char* ipa, int32_t /*limit*/) {
  if (out == nullptr) return 0;
  out[0] = '\0';
  if (ipa == nullptr) return 0;
  std::vector<int32_t> read;
  if (!IpaCodePoints(ipa, &read)) return 0;
  // Word breaks at the start, after another break and at the end go.
  std::vector<int32_t> codes;
  for (const int32_t code : read) {
    if (IsIpaBreak(code) && (codes.empty() || IsIpaBreak(codes.back()))) continue;
    codes.push_back(code);
  }
  while (!codes.empty() && IsIpaBreak(codes.back())) codes.pop_back();
  std::string worldbet;
  for (size_t k = 0; k < codes.size(); ++k) {
    const char* symbol = IpaWorldBet(codes[k]);
    if (symbol == nullptr) return 0;
    if (codes[k] == kIpaLengthMark && (k == 0 || !Lengthens(codes[k - 1]))) return 0;
    worldbet += symbol;
  }
  const size_t first = worldbet.find_first_not_of('#');
  if (first == std::string::npos) return 0;
  worldbet = worldbet.substr(first, worldbet.find_last_not_of('#') - first + 1);
  // At most 64 code points of at most two characters each.
  CopyNames(out, worldbet);
  return 1;
}

int32_t PostprocessingCMU(char* /*text*/) { return 1; }

}  // namespace qx::cfr
