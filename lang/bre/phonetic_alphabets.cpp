/*
 * Reads pronunciations written in SAMPA, WorldBet or IPA and turns them into British phone names.
 * The shared English readers walk the text and call back, through the British scheme, the symbol
 * functions defined here. SAMPA and WorldBet symbols become phones directly, while IPA becomes
 * WorldBet text that needs a second conversion. A separate step settles R against RX and supplies
 * a missing stress in finished phone text, and the markup entry picks a converter by the
 * alphabet's name.
 */
#include "lang/bre/phonetic_alphabets.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/markup/markup_hooks.h"
#include "core/runtime/zr_clib.h"
#include "lang/eng/preprocess/phonetic_alphabets.h"

namespace qx::bre {
namespace {

using eng::kMaxCmuText;
using eng::PhoneText;

// A pattern longer than the rest of the text simply fails, as substr clips at the end; at itself
// must not exceed the text's size.
bool StartsWith(std::string_view text, size_t at, std::string_view pattern) {
  return text.substr(at, pattern.size()) == pattern;
}

struct Pair {
  std::string_view symbol;
  std::string_view phone;
};

// The first pair whose symbol stands at `i`, or null.
template <size_t N>
const Pair* Find(std::string_view s, size_t i, const Pair (&pairs)[N]) {
  // The first match wins, so a longer symbol must stand before its own prefix: with d ahead of dZ,
  // the text dZ would be read as D and then ZH.
  for (const Pair& pair : pairs) {
    if (StartsWith(s, i, pair.symbol)) return &pair;
  }
  return nullptr;
}

// The end of the text does not count as a word end here: "i." gives IY0, while an i that closes
// the text is read as II.
bool EndsSampaWord(std::string_view s, size_t i) {
  return i < s.size() && (s[i] == '.' || s[i] == '|' || s[i] == '#' || s[i] == ' ');
}

// One SAMPA symbol at `i`: writes its phone and returns the bytes it takes,
// 0 for a symbol outside the alphabet.
size_t SampaSymbol(std::string_view s, size_t i, PhoneText& p) {
  static constexpr Pair kConsonants[] = {
      {"dZ", "JH"}, {"tS", "CH"}, {"D", "DH"}, {"N", "NG"}, {"S", "SH"}, {"T", "TH"}, {"Z", "ZH"},
      {"b", "B"},   {"h", "HH"},  {"d", "D"},  {"t", "T"},  {"f", "F"},  {"g", "G"},  {"k", "K"},
      {"l", "L"},   {"m", "M"},   {"n", "N"},  {"p", "P"},  {"r", "R"},  {"s", "S"},  {"j", "Y"},
      {"z", "Z"},   {"w", "W"},   {"v", "V"},
  };
  static constexpr Pair kVowels[] = {
      {"aU", "AW"}, {"aI", "AY"}, {"e@", "EA"}, {"eI", "EY"}, {"I@", "IA"}, {"@U", "OW"}, {"OI", "OY"},
      {"U@", "UA"}, {"3:", "ER"}, {"3", "ER"},  {"A:", "AA"}, {"A", "AA"},  {"i:", "II"}, {"O:", "OO"},
      {"O", "OO"},  {"u:", "UU"}, {"{", "AE"},  {"V", "AH"},  {"e", "EH"},  {"I", "IH"},  {"Q", "OH"},
      {"U", "UH"},
  };
  if (const Pair* c = Find(s, i, kConsonants)) {
    p.Consonant(c->phone);
    return c->symbol.size();
  }
  if (const Pair* v = Find(s, i, kVowels)) {
    p.Vowel(v->phone);
    return v->symbol.size();
  }
  // Reached only when neither list matched, so @U, i: and u: are already taken and each case is a
  // single character.
  switch (s[i]) {
    case '@':
      p.Fixed("AX0");
      return 1;
    case 'i':
      if (EndsSampaWord(s, i + 1)) {
        p.Fixed("IY0");
      } else {
        p.Vowel("II");
      }
      return 1;
    case 'u':
      if (EndsSampaWord(s, i + 1)) {
        p.Fixed("UW0");
      } else {
        p.Vowel("UU");
      }
      return 1;
    default:
      return 0;  // "a" without "U" or "I", or a character outside the alphabet
  }
}

// One WorldBet symbol at `i`, as SampaSymbol.
size_t WorldBetSymbol(std::string_view s, size_t i, PhoneText& p) {
  // The one symbol that writes two phones; it is tested before the lists, where a plain j is Y.
  if (StartsWith(s, i, "ju:")) {
    p.Consonant("Y");
    p.Vowel("UU");
    return 3;
  }
  static constexpr Pair kConsonants[] = {
      {"dZ", "JH"}, {"tS", "CH"}, {"D", "DH"}, {"N", "NG"}, {"S", "SH"}, {"T", "TH"}, {"Z", "ZH"},
      {"b", "B"},   {"h", "HH"},  {"d", "D"},  {"t", "T"},  {"f", "F"},  {"g", "G"},  {"k", "K"},
      {"l", "L"},   {"m", "M"},   {"n", "N"},  {"p", "P"},  {"9", "R"},  {"s", "S"},  {"j", "Y"},
      {"z", "Z"},   {"w", "W"},   {"v", "V"},
  };
  // A character can differ between the alphabets: @ is AE here but AX0 in SAMPA, and 3 needs its
  // colon here.
  static constexpr Pair kVowels[] = {
      {"aU", "AW"}, {"aI", "AY"}, {"e&", "EA"}, {"eI", "EY"}, {"I&", "IA"}, {"&u", "OW"}, {">I", "OY"},
      {"u&", "UA"}, {"i:", "II"}, {"u:", "UU"}, {"3:", "ER"}, {"A", "AA"},  {">", "OO"},  {"^", "AH"},
      {"@", "AE"},  {"e", "EH"},  {"I", "IH"},  {"U", "UH"},  {"5", "OH"},
  };
  if (const Pair* c = Find(s, i, kConsonants)) {
    p.Consonant(c->phone);
    return c->symbol.size();
  }
  if (const Pair* v = Find(s, i, kVowels)) {
    p.Vowel(v->phone);
    return v->symbol.size();
  }
  // Unlike in SAMPA, a bare i or u is reduced whatever follows it.
  switch (s[i]) {
    case '&':
      p.Fixed("AX0");
      return 1;
    case 'i':
      p.Fixed("IY0");
      return 1;
    case 'u':
      p.Fixed("UW0");
      return 1;
    default:
      return 0;  // "a" or "3" standing alone, or a character outside the alphabet
  }
}

// The WorldBet of one IPA code point between its neighbours (0 at an end),
// or null when it has none there.
const char* IpaToWorldBet(int32_t code, int32_t previous, int32_t next) {
  // Neighbours matter where several code points form one WorldBet symbol. An empty string accepts
  // a code point without writing text, whereas null means it has no reading. So 593 720 gives "A"
  // and "", later read as AA, but 593 without 720 gives null; 601 650 gives "&u", later read as
  // OW.
  switch (code) {
    case 952: return "T";
    case 720:
      if (previous == 105 || previous == 117 || previous == 604) return ":";
      if (previous == 593 || previous == 596) return "";
      return nullptr;
    case 712: return "'";
    case 716: return ",";
    case 676: return "dZ";
    case 679: return "tS";
    case 658: return "Z";
    case 650: return previous == 601 || next == 601 ? "u" : "U";
    case 652: return "^";
    case 653: return "W";
    case 643: return "S";
    case 633: return "9";
    case 618: return "I";
    case 593: return next == 720 ? "A" : nullptr;
    case 594: return "5";
    case 596: return next == 618 || next == 720 ? ">" : nullptr;
    case 601: return "&";
    case 604: return next == 720 ? "3" : nullptr;
    case 331: return "N";
    case 240: return "D";
    case 230: return "@";
    case 97: return next == 618 || next == 650 ? "a" : nullptr;
    default: break;
  }
  static constexpr std::string_view kLetters = "bdefghijklmnpstuvwz";
  static constexpr const char* kLetterText[] = {"b", "d", "e", "f", "g", "h", "i", "j", "k", "l",
                                                "m", "n", "p", "s", "t", "u", "v", "w", "z"};
  // The two lists pair by position. The range test must come before the cast, which could fold a
  // larger code point onto a letter: 354 would become 98, a b.
  if (code >= 98 && code <= 122) {
    const size_t k = kLetters.find(static_cast<char>(code));
    if (k != std::string_view::npos) return kLetterText[k];
  }
  return nullptr;
}

// The blank-separated tokens of a phone-name text.
std::vector<std::string> Tokens(std::string_view text) {
  std::vector<std::string> tokens;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    size_t to = at;
    while (to < text.size() && text[to] != ' ') ++to;
    // Runs of blanks make no empty token; PostprocessingCMU relies on this when it reads a token's
    // first character.
    if (to > at) tokens.emplace_back(text.substr(at, to - at));
    at = to;
  }
  return tokens;
}

bool HasStressDigit(const std::string& token) {
  return !token.empty() && token.back() >= '0' && token.back() <= '2';
}

// Gives the element's own content as the result instead of a pronunciation: copies at most
// capacity - 1 bytes and ends them with a NUL. Null content counts as empty, and nothing is
// written when capacity is below 1. The answer is -1 in either case.
int32_t Decline(const char* content, char* out, int32_t capacity) {
  if (capacity < 1) return -1;
  const char* text = content != nullptr ? content : "";
  const size_t n = strnlen(text, static_cast<size_t>(capacity - 1));
  std::memcpy(out, text, n);
  out[n] = '\0';
  return -1;
}

// British English: every name followed by a blank, a reduced vowel uses the
// pending stress mark up, and IPA numbers of up to three digits.
constexpr eng::AlphabetScheme kBreScheme{
    .text = {.trailing_blank = true, .fixed_takes_stress = true},
    .sampa_symbol = &SampaSymbol,
    .sampa_skipped = "|.",
    .sampa_break_repeats_only_itself = true,
    .worldbet_symbol = &WorldBetSymbol,
    .ipa_symbol = &IpaToWorldBet,
    .ipa_numbers_of_three_digits = true,
};

}  // namespace

int32_t ConvertSampaToCMU(char* out, const char* sampa, int32_t /*size*/) {
  return eng::ConvertSampa(kBreScheme, out, sampa);
}

int32_t ConvertWorldBetToCMU(char* out, const char* worldbet, int32_t /*size*/) {
  return eng::ConvertWorldBet(kBreScheme, out, worldbet);
}

// The result is WorldBet text, which ConvertWorldBetToCMU can turn into phone names.
int32_t ConvertIPA2WorldBet(char* out, const char* ipa, int32_t /*size*/) {
  return eng::ConvertIpa(kBreScheme, out, ipa);
}

// Works in place, r first and then stress. AA1 R T becomes AA1 RX T, while an R before II1 stays;
// B AX0 N AE0 N AX0 gets AE1. At most kMaxCmuText bytes are read, and the buffer needs room for
// that many plus the NUL. Null or an overlong result returns 0.
int32_t PostprocessingCMU(char* text) {
  if (text == nullptr) return 0;
  const std::vector<std::string> tokens = Tokens(std::string_view(text, strnlen(text, kMaxCmuText)));
  std::string result;
  for (size_t k = 0; k < tokens.size(); ++k) {
    const std::string& token = tokens[k];
    const bool last = k + 1 == tokens.size();
    const std::string* next = last ? nullptr : &tokens[k + 1];
    std::string written = token;
    if (token == "R") {
      const bool before_break = last || *next == "#";
      const bool after_vowel = k > 0 && HasStressDigit(tokens[k - 1]);
      // Vowel names of the set start with one of these letters and consonant names do not. The
      // token is never empty, so strchr cannot match its own terminator.
      const bool before_consonant = next != nullptr && std::strchr("AEIOU", (*next)[0]) == nullptr;
      if (before_break || (after_vowel && before_consonant)) written = "RX";
    }
    result += written;
    result += ' ';
  }
  if (result.find('1') == std::string::npos) {
    // The first unstressed full vowel takes the primary stress.
    for (size_t at = result.find('0'); at != std::string::npos; at = result.find('0', at + 1)) {
      if (at >= 2) {
        const std::string_view base(result.data() + at - 2, 2);
        // AX, IY and UW exist in the 0 form alone, so a 1 would make an unknown name. A text with
        // no other vowel stays without primary stress.
        if (base == "AX" || base == "IY" || base == "UW") continue;
      }
      result[at] = '1';
      break;
    }
  }
  if (!result.empty()) result.pop_back();
  // Every R made RX grows the text: one that no longer fits its buffer is
  // refused and left as it was.
  if (result.size() > kMaxCmuText) return 0;
  std::memcpy(text, result.c_str(), result.size() + 1);
  return 1;
}

// Returns -1 only when a converter answers 0. An unknown alphabet and an unset converter both copy
// the content out and return 1, since the -1 from Decline is not 0 either.
int32_t qxml_phoneme_convert(char* content, char* out, int32_t capacity, char* ph, char* alphabet) {
  const MarkupHooks& hooks = CurrentMarkupHooks();
  // A null alphabet counts as an empty name, which selects IPA below.
  const char* name = alphabet != nullptr ? alphabet : "";
  PronunciationConverter convert = nullptr;
  if (zr_strcasecmp(name, "x-cmu") == 0) {
    convert = hooks.qxml_pron;
  } else if (zr_strcasecmp(name, "x-sapi") == 0) {
    convert = hooks.sapi5_pron;
  } else if (name[0] == '\0' || zr_strcasecmp(name, "ipa") == 0) {
    convert = hooks.qxml_ipa_pron;
  } else if (zr_strcasecmp(name, "x-worldbet") == 0) {
    convert = hooks.qxml_worldbet_pron;
  } else if (zr_strcasecmp(name, "x-ntsampa") == 0 || zr_strcasecmp(name, "x-sampa") == 0) {
    convert = hooks.qxml_sampa_pron;
  } else {
    Decline(content, out, capacity);  // an alphabet the British engine does not read ("x-tasampa")
    return 1;
  }
  const int32_t result = convert != nullptr ? convert(ph, content, out, capacity) : Decline(content, out, capacity);
  return result != 0 ? 1 : -1;
}

}  // namespace qx::bre
