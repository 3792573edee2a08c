/*
 * Turns pronunciations written in SAMPA, WorldBet, numbered IPA code points or an editors'
 * notation into blank-separated phone names such as "B AE1 T", with a stress digit on each vowel.
 * The SAMPA and WorldBet converters loop over the text, deal with stress marks and word breaks
 * themselves, and hand other positions to a symbol function of the AlphabetScheme, which appends
 * phones to a PhoneText and returns the bytes it took. IPA is turned into WorldBet text, which
 * must go through the WorldBet converter to become phones. The font-text path converts its
 * notation and then runs PostprocessingCMU, which rewrites a finished phone text in place.
 */
#include "lang/eng/preprocess/phonetic_alphabets.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/tpp_tables.h"

namespace qx::eng {
namespace {

// Reaching this count ends a SAMPA stretch, so one call yields at most 64 phones and leaves the
// rest to the next. WorldBet has the same ceiling of 64 but fails instead of cutting.
constexpr int32_t kSampaStretchPhones = 65;
constexpr int32_t kWorldBetMaxPhones = 64;
constexpr size_t kIpaMaxCodePoints = 64;
constexpr int kIpaMaxDigits = 3;

// `at` must not lie past the end, or substr throws; the symbol functions pass a position inside
// the text. Near the end substr comes back short and the comparison is false.
bool StartsWith(std::string_view text, size_t at, std::string_view pattern) {
  return text.substr(at, pattern.size()) == pattern;
}

bool IsSampaLongVowel(char c) { return std::strchr("@VA{OIEiUu", c) != nullptr; }

// One SAMPA symbol at `i`: writes its phones and returns the bytes it
// takes, 0 for a symbol outside the alphabet.
size_t SampaSymbol(std::string_view s, size_t i, PhoneText& p) {
  struct Pair {
    std::string_view symbol;
    std::string_view phone;
  };
  // Longest match first: "aUr" must be tried before "aU", or it would give AW and a separate R
  // instead of AW and ER0. Pairs go before single letters for the same reason.
  static constexpr Pair kDiphthongsWithR[] = {{"aUr", "AW"}, {"aIr", "AY"}, {"OIr", "OY"}};
  static constexpr Pair kDiphthongs[] = {{"aU", "AW"}, {"aI", "AY"}, {"OI", "OY"}};
  static constexpr Pair kVowelsWithR[] = {{"ir", "IH"}, {"er", "EH"}, {"ur", "UH"}};
  static constexpr Pair kAffricates[] = {{"dZ", "JH"}, {"tS", "CH"}};
  static constexpr Pair kSyllabic[] = {{"m=", "M"}, {"n=", "N"}, {"l=", "L"}};
  // Tried before the consonant t, which would take one byte and leave "_", a symbol outside the
  // alphabet, to fail the whole conversion.
  if (StartsWith(s, i, "t_v")) {
    p.Consonant("TD");
    return 3;
  }
  for (const Pair& pair : kDiphthongsWithR) {
    if (StartsWith(s, i, pair.symbol)) {
      p.Vowel(pair.phone);
      p.Fixed("ER0");
      return 3;
    }
  }
  if (StartsWith(s, i, "3:`")) {
    p.Vowel("ER");
    return 3;
  }
  for (const Pair& pair : kAffricates) {
    if (StartsWith(s, i, pair.symbol)) {
      p.Consonant(pair.phone);
      return 2;
    }
  }
  for (const Pair& pair : kSyllabic) {
    if (StartsWith(s, i, pair.symbol)) {
      p.Fixed("AH0");
      p.Consonant(pair.phone);
      return 2;
    }
  }
  for (const Pair& pair : kDiphthongs) {
    if (StartsWith(s, i, pair.symbol)) {
      p.Vowel(pair.phone);
      return 2;
    }
  }
  // The vowel differs from that of the single letter, so these go first: "er" is EH R, while e
  // alone is EY.
  for (const Pair& pair : kVowelsWithR) {
    if (StartsWith(s, i, pair.symbol)) {
      p.Vowel(pair.phone);
      p.Consonant("R");
      // A backtick after the r is taken with it, as after the consonant r.
      return i + 2 < s.size() && s[i + 2] == '`' ? 3 : 2;
    }
  }
  // "@r" is one vowel, but "@r`" falls through and is read as AH, then as R with its backtick.
  // PostprocessingCMU later joins a stressed-digit AH and a following R to ER.
  if (StartsWith(s, i, "@r") && !(i + 2 < s.size() && s[i + 2] == '`')) {
    p.Vowel("ER");
    return 2;
  }
  const char c = s[i];
  // The two tables are parallel: the index of the letter is the index of its phone, so an
  // insertion must be made at the same place in both.
  static constexpr std::string_view kConsonants = "DNSTZbdfghklmnpstjvwz";
  static constexpr std::string_view kConsonantNames[] = {"DH", "NG", "SH", "TH", "ZH", "B", "D",
                                                         "F",  "G",  "HH", "K",  "L",  "M", "N",
                                                         "P",  "S",  "T",  "Y",  "V",  "W", "Z"};
  if (const size_t k = kConsonants.find(c); k != std::string_view::npos) {
    p.Consonant(kConsonantNames[k]);
    return 1;
  }
  if (c == 'r') {
    p.Consonant("R");
    return i + 1 < s.size() && s[i + 1] == '`' ? 2 : 1;
  }
  // Returns 1 because 0 would make the converter reject the whole text.
  if (c == 'K') return 1;  // no phone
  if (c == 'e') {
    p.Vowel("EY");
    return i + 1 < s.size() && s[i + 1] == 'I' ? 2 : 1;
  }
  if (c == 'o') {
    p.Vowel("OW");
    return i + 1 < s.size() && s[i + 1] == 'U' ? 2 : 1;
  }
  // A bare a is missing here and fails; it is known only inside the diphthongs above. A length
  // colon is taken with its vowel and leaves the phone unchanged, so "i" and "i:" are both IY.
  static constexpr std::string_view kVowels = "@VA{OIEiUu";
  static constexpr std::string_view kVowelNames[] = {"AH", "AH", "AA", "AE", "AO", "IH", "EH", "IY", "UH", "UW"};
  if (const size_t k = kVowels.find(c); k != std::string_view::npos) {
    p.Vowel(kVowelNames[k]);
    return IsSampaLongVowel(c) && i + 1 < s.size() && s[i + 1] == ':' ? 2 : 1;
  }
  return 0;
}

// One WorldBet symbol at `i`, the same way.
size_t WorldBetSymbol(std::string_view s, size_t i, PhoneText& p) {
  // Past the end this yields NUL, which equals no symbol, so the lookahead needs no length checks
  // of its own.
  auto at = [&](size_t k) { return i + k < s.size() ? s[i + k] : '\0'; };
  auto colon = [&](size_t taken) { return at(taken) == ':' ? taken + 1 : taken; };
  if (StartsWith(s, i, "ju:")) {
    p.Consonant("Y");
    p.Vowel("UW");
    return 3;
  }
  struct Pair {
    std::string_view symbol;
    std::string_view phone;
    bool vowel;
  };
  // Pairs go before single symbols, as "3r" is ER but 3 alone is AH. The letters e, o and O are
  // known only in pairs; without a partner they reach the default case and return 0.
  static constexpr Pair kPairs[] = {
      {"dZ", "JH", false}, {"tS", "CH", false}, {"aI", "AY", true}, {"aU", "AW", true}, {"O:", "AO", true},
      {"3r", "ER", true},  {"=r", "ER", true},  {"&r", "ER", true}, {"eI", "EY", true}, {"ei", "EY", true},
      {"@U", "OW", true},  {"oU", "OW", true},  {"OI", "OY", true}, {">I", "OY", true}, {">i", "OY", true},
  };
  for (const Pair& pair : kPairs) {
    if (!StartsWith(s, i, pair.symbol)) continue;
    if (pair.vowel) {
      p.Vowel(pair.phone);
    } else {
      p.Consonant(pair.phone);
    }
    return 2;
  }
  // Two phones from one symbol: the first vowel takes a waiting stress and the second stays 0.
  // ConvertIpa writes the "i&" form for 105 followed by 601.
  if (StartsWith(s, i, "I@") || StartsWith(s, i, "i&")) {
    p.Vowel("IY");
    p.Fixed("AH0");
    return 2;
  }
  if (StartsWith(s, i, "U@") || StartsWith(s, i, "u&")) {
    p.Vowel("UW");
    p.Fixed("AH0");
    return 2;
  }
  const char c = s[i];
  static constexpr std::string_view kConsonants = "DNSTZbdfghkxlmnpstr9wWvjz";
  static constexpr std::string_view kConsonantNames[] = {"DH", "NG", "SH", "TH", "ZH", "B", "D", "F", "G",
                                                         "HH", "K",  "K",  "L",  "M",  "N", "P", "S", "T",
                                                         "R",  "R",  "W",  "W",  "V",  "Y", "Z"};
  if (const size_t k = kConsonants.find(c); k != std::string_view::npos) {
    p.Consonant(kConsonantNames[k]);
    return 1;
  }
  switch (c) {
    case '5':
    case 'Q':
      p.Vowel("AA");
      return 1;
    case 'A':
      p.Vowel("AA");
      return colon(1);
    case '{':
      p.Vowel("AE");
      return 1;
    case 'a':
      p.Vowel("AE");  // not before I or U, which form diphthongs above
      return 1;
    case 'V':
      p.Vowel("AH");
      return 1;
    case '3':
    case '&':
    case '@':
      p.Vowel("AH");  // not before r (or U after @), which form vowels above
      // The colon is not taken after &, so in "&:" it is met as a symbol of its own and fails,
      // while "3:" and "@:" are a single AH.
      return c == '&' ? 1 : colon(1);
    case '>':
      p.Vowel("AO");
      return 1;
    case 'E':
      p.Vowel("EH");
      return colon(1);
    case 'I':
      p.Vowel("IH");
      return 1;
    case 'i':
      p.Vowel("IY");
      return colon(1);
    case 'U':
      p.Vowel("UH");
      return 1;
    case 'u':
      p.Vowel("UW");
      return colon(1);
    default:
      return 0;
  }
}

// `code` is a decimal Unicode code point. `worldbet` can be two characters or a stress mark: 712
// and 716 become the apostrophe and percent sign that ConvertWorldBet reads as stress 1 and 2.
struct IpaSymbol {
  int32_t code;
  const char* worldbet;
};
constexpr IpaSymbol kIpaPlain[] = {
    {97, "a"},   {98, "b"},   {100, "d"},  {102, "f"},  {103, "g"},  {104, "h"},  {105, "i"}, {106, "j"},
    {107, "k"},  {108, "l"},  {109, "m"},  {110, "n"},  {111, "o"},  {112, "p"},  {115, "s"}, {116, "t"},
    {118, "v"},  {119, "w"},  {120, "x"},  {122, "z"},  {230, "{"},  {240, "D"},  {331, "N"}, {593, "A"},
    {594, "Q"},  {602, "=r"}, {603, "E"},  {604, "3"},  {605, "3r"}, {618, "I"},  {633, "9"}, {643, "S"},
    {650, "U"},  {653, "W"},  {658, "Z"},  {676, "dZ"}, {679, "tS"}, {712, "'"},  {716, "%"}, {952, "T"},
};

bool IsIpaSeparator(int32_t code) { return code == 32 || code == 35 || code == 46; }

// The WorldBet of one IPA code point between its neighbours (0 for none);
// null for a code point without one.
const char* IpaToWorldBet(int32_t code, int32_t previous, int32_t next) {
  // These depend on a neighbour because WorldBetSymbol reads pairs. 101 before 618 is written "e",
  // so that "eI" gives EY, and otherwise "E", since a bare e has no reading. 652 before 618 gives
  // "aI", read as AY. A separator or stress mark between the two counts as the neighbour and
  // breaks the pair.
  switch (code) {
    case 101:
      return next == 105 || next == 618 ? "e" : "E";
    case 117:
      return next == 601 ? "U" : "u";
    case 596:
      return next == 720 ? "O" : ">";
    case 601:
      return next == 720 ? "3" : previous == 105 ? "&" : "@";
    case 652:
      return next == 618 ? "a" : "V";
    case 720:
      return previous == 603 ? "@" : ":";
    default:
      break;
  }
  for (const IpaSymbol& symbol : kIpaPlain) {
    if (symbol.code == code) return symbol.worldbet;
  }
  return nullptr;
}

// The phones of a phone-name text.
std::vector<std::string> Phones(std::string_view text) {
  std::vector<std::string> phones;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    size_t to = at;
    while (to < text.size() && text[to] != ' ') ++to;
    if (to > at) phones.emplace_back(text.substr(at, to - at));
    at = to;
  }
  return phones;
}

// The trailing digit is also how this code tells a vowel from a consonant or a "#".
bool HasStress(const std::string& phone) { return !phone.empty() && phone.back() >= '0' && phone.back() <= '2'; }
std::string Base(const std::string& phone) { return HasStress(phone) ? phone.substr(0, phone.size() - 1) : phone; }
// Call only after HasStress: a consonant would return a letter, and back() on an empty text is
// undefined.
char Digit(const std::string& phone) { return phone.back(); }
bool IsOneOf(const std::string& base, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (base == name) return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// The converters' control flow, shared by the languages' symbol tables.

void PhoneText::Vowel(std::string_view base) {
  // A stress mark stands before its vowel and waits in pending_ until a vowel spends it; below
  // zero means none and writes 0. Clearing it keeps one mark to one vowel.
  Add(std::string(base) + static_cast<char>('0' + (pending_ < 0 ? 0 : pending_)));
  pending_ = -1;
}

void PhoneText::Fixed(std::string_view name) {
  Add(name);
  // The name already carries its digit, so the style decides only whether a waiting mark is used
  // up here or passes on to a later vowel.
  if (style_.fixed_takes_stress) pending_ = -1;
}

void PhoneText::Break(size_t at) {
  // The length is noted before the "#" is added, so a cut back to it drops the separator too; `at`
  // is the matching input position. Raw is used instead of Add because a break must not count as a
  // phone.
  breaks_.push_back({text_.size(), at});
  Raw("#");
}

// Returns the input position of the last break, or -1 with the text unchanged when there is none.
// The phone count is not reduced, so after a cut the text is only fit to be copied out.
int64_t PhoneText::CutAtLastBreak() {
  if (breaks_.empty()) return -1;
  const auto [length, at] = breaks_.back();
  text_.resize(length);
  if (!style_.trailing_blank) {
    while (!text_.empty() && text_.back() == ' ') text_.pop_back();
  }
  return static_cast<int64_t>(at);
}

void PhoneText::CopyTo(char* out) const {
  // `out` must hold kMaxCmuText + 1 bytes; longer text is truncated.
  const size_t n = std::min(text_.size(), kMaxCmuText);
  std::memcpy(out, text_.data(), n);
  out[n] = '\0';
}

void PhoneText::Add(std::string_view name) {
  ++phones_;
  Raw(name);
}

void PhoneText::Raw(std::string_view name) {
  if (style_.trailing_blank) {
    text_ += name;
    text_ += ' ';
  } else {
    if (!text_.empty()) text_ += ' ';
    text_ += name;
  }
}

// Returns the input bytes read, so that a long text can be converted in pieces. A result below the
// input length is the position of a word break; the next call can start there, as a leading break
// writes nothing. 0 means failure or empty input, with `out` left empty.
int32_t ConvertSampa(const AlphabetScheme& scheme, char* out, const char* sampa) {
  out[0] = '\0';
  if (sampa == nullptr) return 0;
  const std::string_view s(sampa);
  PhoneText p(scheme.text);
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\'' || c == '%' || c == '*') {
      if (!p.Stress(c == '\'' ? 1 : 2)) return 0;
      ++i;
      continue;
    }
    if (scheme.sampa_skipped.find(c) != std::string_view::npos) {
      ++i;
      continue;
    }
    if (c == ' ' || c == '#') {
      // Only the last separator of a run writes a break: in "b # d" the first blank and the "#"
      // see another separator next, and the second blank writes the "#". Separators at the start
      // or end of the text write none.
      const bool repeated = i + 1 < s.size() && (scheme.sampa_break_repeats_only_itself
                                                      ? s[i + 1] == c
                                                      : (s[i + 1] == ' ' || s[i + 1] == '#'));
      if (!p.empty() && i + 1 < s.size() && !repeated) p.Break(i);
      ++i;
      continue;
    }
    const int32_t before = p.phones();
    const size_t taken = scheme.sampa_symbol(s, i, p);
    if (taken == 0 || p.overflow()) return 0;
    // One symbol can add two phones, as "aUr" does, so the count can go from 64 to 66; hence a
    // crossing test and not an equality.
    if (before < kSampaStretchPhones && p.phones() >= kSampaStretchPhones) {
      // A stretch ends at the word break before its 65th phone.
      const int64_t cut = p.CutAtLastBreak();
      // A first word that reaches the limit by itself has no break to end at, and the conversion
      // fails.
      if (cut < 0) return 0;
      p.CopyTo(out);
      return static_cast<int32_t>(cut);
    }
    i += taken;
  }
  p.CopyTo(out);
  return static_cast<int32_t>(s.size());
}

// All or nothing, unlike ConvertSampa: the result is 1 or 0, and more than 64 phones fail. Words
// are parted by "#" alone; a blank is an unknown symbol. An empty text succeeds with an empty
// result.
int32_t ConvertWorldBet(const AlphabetScheme& scheme, char* out, const char* worldbet) {
  out[0] = '\0';
  if (worldbet == nullptr) return 0;
  const std::string_view s(worldbet);
  PhoneText p(scheme.text);
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\'' || c == '%' || c == ',') {
      if (!p.Stress(c == '\'' ? 1 : 2)) return 0;
      ++i;
      continue;
    }
    if (c == '.' || c == '|') {
      ++i;
      continue;
    }
    if (c == '#') {
      const bool last = i + 1 >= s.size() || s[i + 1] == '#';
      if (!p.empty() && !last) p.Break(i);
      ++i;
      continue;
    }
    const size_t taken = scheme.worldbet_symbol(s, i, p);
    if (taken == 0 || p.overflow() || p.phones() > kWorldBetMaxPhones) return 0;
    i += taken;
  }
  p.CopyTo(out);
  return 1;
}

// Reads decimal code points, "98;105;" for b and i, and writes WorldBet, here "bi". The numbers
// are collected first because a symbol can depend on the neighbour on either side. `out` must hold
// kMaxCmuText + 1 bytes.
int32_t ConvertIpa(const AlphabetScheme& scheme, char* out, const char* ipa) {
  out[0] = '\0';
  if (ipa == nullptr) return 0;
  std::vector<int32_t> codes;
  for (const char* p = ipa; *p != '\0';) {
    int32_t code = 0;
    int digits = 0;
    // In this mode the semicolon is optional, so "105601" is 105 and 601. In the other each
    // number, the last included, must end in one, and a fourth digit fails.
    if (scheme.ipa_numbers_of_three_digits) {
      // At most three digits make a number; a fourth starts the next one.
      for (; *p >= '0' && *p <= '9' && digits < kIpaMaxDigits; ++p, ++digits) code = code * 10 + (*p - '0');
      if (digits == 0 || code == 0) return 0;
      if (*p == ';') ++p;
    } else {
      for (; TppIsDigit(*p); ++p) {
        if (++digits > kIpaMaxDigits) return 0;
        code = code * 10 + (*p - '0');
      }
      if (digits == 0 || *p != ';' || code == 0) return 0;
      ++p;
    }
    if (codes.size() == kIpaMaxCodePoints) return 0;
    codes.push_back(code);
  }
  std::string text;
  for (size_t k = 0; k < codes.size(); ++k) {
    const int32_t previous = k > 0 ? codes[k - 1] : 0;
    const int32_t next = k + 1 < codes.size() ? codes[k + 1] : 0;
    if (IsIpaSeparator(codes[k])) {
      // The first separator of a run writes the "#". A run of two at the end still leaves one,
      // which the trim below removes: 98, 32, 32 gives "b#" and then "b".
      if (k > 0 && !IsIpaSeparator(previous) && k + 1 < codes.size()) text += '#';
      continue;
    }
    const char* symbol = scheme.ipa_symbol(codes[k], previous, next);
    if (symbol == nullptr) return 0;
    text += symbol;
    if (text.size() > kMaxCmuText) return 0;
  }
  const size_t first = text.find_first_not_of('#');
  // Empty input, or input of separators alone, ends here as a failure.
  if (first == std::string::npos) return 0;
  text = text.substr(first, text.find_last_not_of('#') - first + 1);
  std::memcpy(out, text.c_str(), text.size() + 1);
  return 1;
}

namespace {
// US English: blank-joined names, a fixed vowel leaves the pending stress,
// "$" is skipped too, and a blank or "#" after either ends no word.
constexpr AlphabetScheme kUsScheme{
    .text = {.trailing_blank = false, .fixed_takes_stress = false},
    .sampa_symbol = &SampaSymbol,
    .sampa_skipped = "|.$",
    .sampa_break_repeats_only_itself = false,
    .worldbet_symbol = &WorldBetSymbol,
    .ipa_symbol = &IpaToWorldBet,
    .ipa_numbers_of_three_digits = false,
};
}  // namespace

int32_t ConvertSampaToCMU(char* out, const char* sampa, int32_t /*size*/) { return ConvertSampa(kUsScheme, out, sampa); }

int32_t ConvertWorldBetToCMU(char* out, const char* worldbet, int32_t /*size*/) {
  return ConvertWorldBet(kUsScheme, out, worldbet);
}

int32_t ConvertIPA2WorldBet(char* out, const char* ipa, int32_t /*size*/) { return ConvertIpa(kUsScheme, out, ipa); }

// Works in place and can lengthen the text, so the buffer must hold kMaxCmuText + 1 bytes whatever
// the input. Tests look at the original phones, not at `result`, so one replacement does not set
// off another, and the first branch that fits wins. A result that is too long returns 0 and leaves
// `text` unchanged.
int32_t PostprocessingCMU(char* text) {
  if (text == nullptr) return 0;
  const std::vector<std::string> phones = Phones(std::string_view(text, strnlen(text, kMaxCmuText)));
  std::vector<std::string> result;
  auto word_end = [&](size_t k) { return k + 1 == phones.size() || phones[k + 1] == "#"; };
  for (size_t k = 0; k < phones.size(); ++k) {
    const std::string& phone = phones[k];
    const std::string base = Base(phone);
    const bool stressed = HasStress(phone);
    const std::string* next = k + 1 < phones.size() ? &phones[k + 1] : nullptr;
    if ((phone == "W" || phone == "Y") && word_end(k)) {
      result.push_back(phone == "W" ? "UW0" : "IY0");
    } else if (stressed && IsOneOf(base, {"IH", "UH"}) && word_end(k)) {
      // The digit is kept: "S IH1 T IH0" ends in IY0, while the inner IH1 stays.
      result.push_back((base == "IH" ? "IY" : "UW") + std::string(1, Digit(phone)));
    } else if (stressed && base == "AH" && next != nullptr && *next == "R") {
      // The R is absorbed and skipped: "HH AH1 R D" gives "HH ER1 D".
      result.push_back("ER" + std::string(1, Digit(phone)));
      ++k;
    } else if (stressed && IsOneOf(base, {"AA", "AE", "AO", "EH", "IH", "UH"}) && next != nullptr &&
               HasStress(*next) && Base(*next) == "ER") {
      // The ER shrinks to a plain R and its digit is lost: "EH1 ER0" gives "EH1 R".
      result.push_back(phone);
      result.push_back("R");
      ++k;
    } else if (stressed && IsOneOf(base, {"IH", "UH"}) && next != nullptr && next->size() == 3 && HasStress(*next) &&
               k + 2 < phones.size()) {
      // Before another vowel: "IH0 AH0 N" gives "IY0 AH0 N". A following ER was handled above, and
      // a following vowel that is the last phone of the text does not trigger the change.
      result.push_back((base == "IH" ? "IY" : "UW") + std::string(1, Digit(phone)));
    } else if (IsOneOf(phone, {"L", "M", "N"}) && next != nullptr && k > 0 && !HasStress(phones[k - 1])) {
      // An L, M or N after a consonant, with no vowel still to come, gets its own AH0: "B AE1 T L
      // Z" gives "B AE1 T AH0 L Z". After a vowel and a liquid it needs none, so "F IH1 L M Z"
      // stays. The search runs to the end of the text, past any "#".
      bool vowel_later = false;
      for (size_t j = k + 1; j < phones.size(); ++j) vowel_later = vowel_later || HasStress(phones[j]);
      const bool after_vowel_liquid =
          IsOneOf(phones[k - 1], {"L", "R"}) && k >= 2 && HasStress(phones[k - 2]);
      if (!vowel_later && !after_vowel_liquid) result.push_back("AH0");
      result.push_back(phone);
    } else {
      result.push_back(phone);
    }
  }
  std::string joined;
  for (const std::string& phone : result) {
    if (!joined.empty()) joined += ' ';
    joined += phone;
  }
  // Without a primary stress the first 0 is raised: "B IY0 B IY0" gives "B IY1 B IY0". This looks
  // at the whole text, so a 1 in one word leaves the others alone; a 2 does not count.
  if (joined.find('1') == std::string::npos) {
    const size_t zero = joined.find('0');
    if (zero != std::string::npos) joined[zero] = '1';
  }
  if (joined.size() > kMaxCmuText) return 0;
  std::memcpy(text, joined.c_str(), joined.size() + 1);
  return 1;
}

// ---------------------------------------------------------------------------
// The editors' notation.

namespace {

// The place in `symbols` is the stress, so one character gives vowel and digit: '1' stands at
// place 1 of the first row and means AA1. Rows may share a phone, so phones cannot be mapped back
// to one notation.
struct NotationVowel {
  char symbols[3];  // by stress 0, 1, 2
  const char* phone;
};
constexpr NotationVowel kNotationVowels[] = {
    {{'!', '1', 'Q'}, "AA"}, {{'#', '3', 'S'}, "AO"}, {{'F', '6', 'V'}, "EH"},  {{'e', '9', 'Y'}, "EH"},
    {{'o', ';', '['}, "AO"}, {{'i', ':', 'Z'}, "IH"}, {{'u', '<', '\\'}, "UH"}, {{'(', '8', 'X'}, "AE"},
    {{'%', '5', 'U'}, "AH"}, {{'\'', '7', 'W'}, "AH"},
};
struct NotationConsonant {
  char symbol;
  const char* phone;
};
constexpr NotationConsonant kNotationConsonants[] = {
    {'b', "B"}, {'d', "D"}, {'f', "F"}, {'g', "G"},  {'h', "HH"}, {'j', "Y"},  {'k', "K"},  {'l', "L"},
    {'m', "M"}, {'n', "N"}, {'p', "P"}, {'r', "R"},  {'s', "S"},  {'t', "T"},  {'v', "V"},  {'w', "W"},
    {'z', "Z"}, {'A', "CH"}, {'B', "JH"}, {'*', "TH"}, {'+', "DH"}, {',', "SH"}, {'-', "ZH"}, {'.', "NG"},
};
// Counts characters, while kFontTextLimit counts bytes at two a character; 75 characters are 150
// bytes, so this limit is met first.
constexpr int32_t kNotationMaxCharacters = 75;
constexpr int32_t kFontTextLimit = 260;
constexpr size_t kCmuResultLimit = 265;

// The phone of a notation vowel with its stress, or an empty text.
std::string NotationVowelPhone(char c) {
  // Kept out of the table because it has an unstressed form only. The empty result below doubles
  // as the callers' test for "not a vowel".
  if (c == '>') return "AH0";
  for (const NotationVowel& vowel : kNotationVowels) {
    for (int stress = 0; stress < 3; ++stress) {
      if (vowel.symbols[stress] == c) return std::string(vowel.phone) + static_cast<char>('0' + stress);
    }
  }
  return {};
}

}  // namespace

int32_t IsVowel4UserDictPron(char c) {
  // The NUL test is needed because strchr would find the table's own terminator.
  return c != '\0' && std::strchr(ENGTPP_USERDICT_PRON_VOWEL_TBL, c) != nullptr ? 1 : 0;
}

int32_t ConvertUserdict2CMU(const char* notation, char* out) {
  out[0] = '\0';
  if (notation == nullptr) return 0;
  std::string text;
  auto add = [&](std::string_view name) {
    if (!text.empty()) text += ' ';
    text += name;
  };
  // Serves "=", which writes nothing and is accepted only after a vowel; "]" and "^" in between do
  // not disturb it. "1]=" passes, while "b=" and "1==" fail.
  bool after_vowel = false;
  for (const char* p = notation; *p != '\0'; ++p) {
    const char c = *p;
    if (c == ' ') {
      while (p[1] == ' ') ++p;
      // A run of blanks gives one "#", at the start and end of the text too, unlike in the
      // alphabet converters.
      add("#");
      after_vowel = false;
      continue;
    }
    if (c == ']' || c == '^') continue;
    if (c == '=') {
      if (!after_vowel) return 0;
      after_vowel = false;
      continue;
    }
    const std::string vowel = NotationVowelPhone(c);
    if (!vowel.empty()) {
      add(vowel);
      after_vowel = true;
      continue;
    }
    const NotationConsonant* consonant = nullptr;
    for (const NotationConsonant& candidate : kNotationConsonants) {
      if (candidate.symbol == c) consonant = &candidate;
    }
    if (consonant == nullptr) return 0;
    add(consonant->phone);
    after_vowel = false;
  }
  if (text.size() > kMaxCmuText) return 0;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return 1;
}

// `length` is in bytes, low byte first in each pair; an odd last byte is ignored and a zero
// character ends the text. Results: -1 null pointer, -2 too long, -3 character outside the
// notation, -4 conversion failed, -5 post-processing failed. Once the characters are accepted
// `notation` is filled, even if a later step fails and leaves `cmu` empty.
int32_t ConvertPelmo2Userdict(const uint8_t* font_text, int32_t length, char* notation, char* cmu) {
  if (font_text == nullptr || notation == nullptr || cmu == nullptr) return -1;
  notation[0] = '\0';
  cmu[0] = '\0';
  if (length < 0 || length >= kFontTextLimit || length / 2 > kNotationMaxCharacters) return -2;
  std::string typed;
  for (int32_t i = 0; i + 1 < length; i += 2) {
    const uint16_t character = static_cast<uint16_t>(font_text[i] | font_text[i + 1] << 8);
    if (character == 0) break;
    if (character < 32 || character > 122) return -3;
    const char c = static_cast<char>(character);
    const bool known = c == ' ' || c == ']' || c == '^' || c == '=' || !NotationVowelPhone(c).empty() ||
                       std::any_of(std::begin(kNotationConsonants), std::end(kNotationConsonants),
                                   [c](const NotationConsonant& consonant) { return consonant.symbol == c; });
    if (!known) return -3;
    // The font writes the affricates as two characters.
    if (!typed.empty() && typed.back() == 't' && c == ',') {
      // "t,1" becomes "A1" and reads CH AA1, not T SH AA1. The caller's `notation` receives this
      // shorter form.
      typed.back() = 'A';
    } else if (!typed.empty() && typed.back() == 'd' && c == '-') {
      typed.back() = 'B';
    } else {
      typed += c;
    }
  }
  std::memcpy(notation, typed.c_str(), typed.size() + 1);
  char phones[kCmuTextSize];
  // Each character is known by now, but the order can still fail, as with "=" after a consonant.
  if (ConvertUserdict2CMU(typed.c_str(), phones) == 0) return -4;
  if (std::strlen(phones) >= kCmuResultLimit) return -2;
  // Runs on the local buffer, so `cmu` is written only after each step has succeeded.
  if (PostprocessingCMU(phones) == 0) return -5;
  std::memcpy(cmu, phones, std::strlen(phones) + 1);
  return 1;
}

}  // namespace qx::eng
