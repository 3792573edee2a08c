#include "lib/cfr_lexicon.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <map>
#include <sstream>
#include <unordered_map>

#include "lang/cfr/analysis/phone_set.h"
#include "lang/common/phone_set.h"

namespace qx::tools {

namespace {

// Windows-1252 bytes 0x80..0x9F that hold letters; the rest of 0xA0..0xFF
// are the Latin-1 characters of the same numbers.
// The characters of Windows-1252 between 0x80 and 0x9F (the other bytes are
// the code points themselves).
constexpr std::array<std::pair<char32_t, uint8_t>, 27> kHighLetters{{
    {U'\u20AC', 0x80}, {U'\u201A', 0x82}, {U'\u0192', 0x83}, {U'\u201E', 0x84}, {U'\u2026', 0x85},
    {U'\u2020', 0x86}, {U'\u2021', 0x87}, {U'\u02C6', 0x88}, {U'\u2030', 0x89}, {U'\u0160', 0x8A},
    {U'\u2039', 0x8B}, {U'\u0152', 0x8C}, {U'\u017D', 0x8E}, {U'\u2018', 0x91}, {U'\u2019', 0x92},
    {U'\u201C', 0x93}, {U'\u201D', 0x94}, {U'\u2022', 0x95}, {U'\u2013', 0x96}, {U'\u2014', 0x97},
    {U'\u02DC', 0x98}, {U'\u2122', 0x99}, {U'\u0161', 0x9A}, {U'\u203A', 0x9B}, {U'\u0153', 0x9C},
    {U'\u017E', 0x9E}, {U'\u0178', 0x9F}}};

bool DecodeUtf8(std::string_view text, std::u32string* out) {
  out->clear();
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<uint8_t>(text[i]);
    int extra = 0;
    char32_t c = 0;
    if (byte < 0x80) {
      c = byte;
    } else if ((byte & 0xE0) == 0xC0) {
      c = byte & 0x1F;
      extra = 1;
    } else if ((byte & 0xF0) == 0xE0) {
      c = byte & 0x0F;
      extra = 2;
    } else if ((byte & 0xF8) == 0xF0) {
      c = byte & 0x07;
      extra = 3;
    } else {
      return false;
    }
    if (i + static_cast<size_t>(extra) >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    // An overlong form ("\xC0\x80" for NUL), a surrogate or a code past
    // U+10FFFF is no character.
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
    out->push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

void AppendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// One position of a suffix condition: any character, or a set (negated or
// not) of characters.
struct ConditionChar {
  bool any = false;
  bool negated = false;
  std::u32string set;
  bool Matches(char32_t c) const {
    if (any) return true;
    const bool in = set.find(c) != std::u32string::npos;
    return in != negated;
  }
};

struct SuffixRule {
  std::u32string strip;
  std::u32string add;
  std::vector<ConditionChar> condition;
  uint32_t tags = 0;
};

bool ParseCondition(const std::u32string& text, std::vector<ConditionChar>* out) {
  out->clear();
  if (text == U".") return true;
  for (size_t i = 0; i < text.size(); ++i) {
    ConditionChar c;
    if (text[i] == U'.') {
      c.any = true;
    } else if (text[i] == U'[') {
      size_t j = i + 1;
      if (j < text.size() && text[j] == U'^') {
        c.negated = true;
        ++j;
      }
      while (j < text.size() && text[j] != U']') c.set.push_back(text[j++]);
      if (j >= text.size()) return false;
      i = j;
    } else {
      c.set.push_back(text[i]);
    }
    out->push_back(std::move(c));
  }
  return true;
}

bool EndsWith(const std::u32string& word, const std::u32string& end) {
  return word.size() >= end.size() && word.compare(word.size() - end.size(), end.size(), end) == 0;
}

bool ConditionHolds(const std::u32string& word, const std::vector<ConditionChar>& condition) {
  if (condition.size() > word.size()) return false;
  const size_t start = word.size() - condition.size();
  for (size_t k = 0; k < condition.size(); ++k) {
    if (!condition[k].Matches(word[start + k])) return false;
  }
  return true;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    if (at > start) fields.push_back(line.substr(start, at - start));
  }
  return fields;
}

// Tags of the morphological fields of a stem or a rule.
uint32_t MorphTags(const std::vector<std::string_view>& fields, size_t first) {
  uint32_t tags = 0;
  for (size_t k = first; k < fields.size(); ++k) {
    std::string_view f = fields[k];
    while (!f.empty() && f.back() == '!') f.remove_suffix(1);  // a marked form
    if (f.substr(0, 3) == "po:") {
      const std::string_view p = f.substr(3);
      if (p == "nom") {
        tags |= kCfrNoun;
      } else if (p == "adj") {
        tags |= kCfrAdjective;
      } else if (p.size() >= 2 && p[0] == 'v' && p[1] >= '0' && p[1] <= '3') {
        tags |= kCfrVerb;
      } else if (p == "adv") {
        tags |= kCfrAdverb;
      } else if (p == "npr" || p == "prn" || p == "patr") {
        tags |= kCfrProperName;
        if (p == "prn") tags |= kCfrFirstName;
        if (p == "patr") tags |= kCfrSurname;
      } else if (p == "infi") {
        tags |= kCfrInfinitive;
      } else if (p == "3pl") {
        tags |= kCfrThirdPlural;
      } else if (p == "ppas" || p == "ppre") {
        tags |= kCfrParticiple;
      } else if (p == "det" || p.substr(0, 3) == "pro" || p == "prep" || p.substr(0, 2) == "cj" || p == "loc.prep") {
        tags |= kCfrFunctionWord;
      }
    } else if (f == "is:mas") {
      tags |= kCfrMasculine;
    } else if (f == "is:fem") {
      tags |= kCfrFeminine;
    } else if (f == "is:epi") {
      tags |= kCfrMasculine | kCfrFeminine;
    } else if (f == "is:sg") {
      tags |= kCfrSingular;
    } else if (f == "is:pl") {
      tags |= kCfrPlural;
    } else if (f == "is:inv") {
      tags |= kCfrInvariable;
    }
  }
  if ((tags & kCfrNoun) != 0 && (tags & (kCfrMasculine | kCfrFeminine)) == kCfrFeminine) tags |= kCfrFeminineNoun;
  if ((tags & kCfrNoun) != 0 && (tags & (kCfrMasculine | kCfrFeminine)) == kCfrMasculine) tags |= kCfrMasculineNoun;
  return tags;
}

bool IsWordChar(char32_t c) {
  if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return true;
  if (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) return true;
  return c == U'\u0152' || c == U'\u0153' || c == U'\u0178';
}

// Letters with inner hyphens and apostrophes ('’' becomes '\'').
bool CleanWord(std::u32string* word) {
  for (char32_t& c : *word) {
    if (c == U'\u2019') c = U'\'';
  }
  if (word->empty() || !IsWordChar(word->front()) || !IsWordChar(word->back())) return false;
  for (const char32_t c : *word) {
    if (!IsWordChar(c) && c != U'-' && c != U'\'') return false;
  }
  return true;
}

// Flags of a ".dic" entry: two characters each ("FLAG long").
std::vector<std::u32string> LongFlags(const std::u32string& text) {
  std::vector<std::u32string> flags;
  for (size_t k = 0; k + 1 < text.size(); k += 2) flags.push_back(text.substr(k, 2));
  return flags;
}

}  // namespace

bool Utf8ToWindows1252(std::string_view utf8, std::string* out) {
  std::u32string chars;
  if (!DecodeUtf8(utf8, &chars)) return false;
  out->clear();
  for (const char32_t c : chars) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out->push_back(static_cast<char>(c));
      continue;
    }
    const auto* high =
        std::find_if(kHighLetters.begin(), kHighLetters.end(), [c](const auto& p) { return p.first == c; });
    if (high == kHighLetters.end()) return false;
    out->push_back(static_cast<char>(high->second));
  }
  return true;
}

std::string Windows1252ToUtf8(std::string_view text) {
  std::string out;
  for (const char byte : text) {
    const auto b = static_cast<uint8_t>(byte);
    const auto* high =
        std::find_if(kHighLetters.begin(), kHighLetters.end(), [b](const auto& p) { return p.second == b; });
    AppendUtf8(high != kHighLetters.end() ? high->first : static_cast<char32_t>(b), &out);
  }
  return out;
}

bool ExpandFrenchHunspell(std::string_view dic, std::string_view aff, size_t max_length, std::vector<CfrForm>* forms,
                          std::string* error) {
  // The suffix rules by flag; the flag that marks stems that cannot stand alone.
  std::map<std::u32string, std::vector<SuffixRule>> rules;
  std::u32string need_affix;
  // A prefix and the suffix flags its words take.
  struct Prefix {
    std::u32string add;
    std::vector<std::u32string> flags;
  };
  std::map<std::u32string, std::vector<Prefix>> prefixes;
  size_t rule_count = 0;
  for (size_t at = 0; at < aff.size();) {
    size_t end = aff.find('\n', at);
    if (end == std::string_view::npos) end = aff.size();
    const std::vector<std::string_view> f = Fields(aff.substr(at, end - at));
    at = end + 1;
    if (f.size() == 2 && f[0] == "NEEDAFFIX") DecodeUtf8(f[1], &need_affix);
    // The prefixes that make words ("kilo", "milli" of "kilowatt",
    // "millilitres"; none, with a plural, for "watts"), not the elided
    // articles ("l'", "d'") or the letters of unit symbols.
    if (f.size() >= 5 && f[0] == "PFX" && f[2] == "0" && f[4] == ".") {
      std::u32string flag;
      Prefix prefix;
      const std::string_view add_text = f[3];
      const size_t slash = add_text.find('/');
      std::u32string continuation;
      if (slash != std::string_view::npos) DecodeUtf8(add_text.substr(slash + 1), &continuation);
      prefix.flags = LongFlags(continuation);
      if (!DecodeUtf8(f[1], &flag) || !DecodeUtf8(add_text.substr(0, slash), &prefix.add)) continue;
      if (prefix.add == U"0") prefix.add.clear();  // the stem itself, with the prefix's suffixes
      if ((prefix.add.empty() || prefix.add.size() >= 3) &&
          std::all_of(prefix.add.begin(), prefix.add.end(),
                      [](char32_t c) { return IsWordChar(c) && !(c >= U'A' && c <= U'Z'); })) {
        prefixes[flag].push_back(std::move(prefix));
      }
      continue;
    }
    if (f.size() < 5 || f[0] != "SFX") continue;
    SuffixRule rule;
    std::u32string flag;
    std::u32string condition;
    std::string_view add = f[3];
    add = add.substr(0, add.find('/'));
    if (!DecodeUtf8(f[1], &flag) || !DecodeUtf8(f[2], &rule.strip) || !DecodeUtf8(add, &rule.add) ||
        !DecodeUtf8(f[4], &condition) || !ParseCondition(condition, &rule.condition)) {
      continue;
    }
    if (rule.strip == U"0") rule.strip.clear();
    if (rule.add == U"0") rule.add.clear();
    rule.tags = MorphTags(f, 5);
    rules[flag].push_back(std::move(rule));
    ++rule_count;
  }
  if (rule_count == 0) {
    *error = "the affix file has no suffix rules";
    return false;
  }

  std::unordered_map<std::string, uint32_t> found;
  auto keep = [&](std::u32string word, uint32_t tags) {
    if (!CleanWord(&word)) return;
    std::string utf8;
    for (const char32_t c : word) AppendUtf8(c, &utf8);
    std::string text;
    if (!Utf8ToWindows1252(utf8, &text) || text.size() > max_length) return;
    found[text] |= tags;
  };

  bool first_line = true;
  for (size_t at = 0; at < dic.size();) {
    size_t end = dic.find('\n', at);
    if (end == std::string_view::npos) end = dic.size();
    std::string_view line = dic.substr(at, end - at);
    at = end + 1;
    if (first_line) {  // the entry count
      first_line = false;
      continue;
    }
    const std::vector<std::string_view> f = Fields(line);
    if (f.empty()) continue;
    const size_t slash = f[0].find('/');
    std::u32string stem;
    std::u32string flag_text;
    if (!DecodeUtf8(f[0].substr(0, slash), &stem)) continue;
    if (slash != std::string_view::npos) DecodeUtf8(f[0].substr(slash + 1), &flag_text);
    const uint32_t stem_tags = MorphTags(f, 1);
    const std::vector<std::u32string> flags = LongFlags(flag_text);
    if (need_affix.empty() || std::find(flags.begin(), flags.end(), need_affix) == flags.end()) keep(stem, stem_tags);
    // The stem through its suffixes, and each stem its prefixes make through
    // the stem's suffixes and the prefix's own.
    std::vector<std::pair<std::u32string, std::vector<std::u32string>>> stems{{stem, flags}};
    for (const std::u32string& flag : flags) {
      const auto found_prefixes = prefixes.find(flag);
      if (found_prefixes == prefixes.end()) continue;
      for (const Prefix& prefix : found_prefixes->second) {
        std::vector<std::u32string> suffix_flags = flags;
        suffix_flags.insert(suffix_flags.end(), prefix.flags.begin(), prefix.flags.end());
        stems.emplace_back(prefix.add + stem, std::move(suffix_flags));
        keep(stems.back().first, stem_tags);
      }
    }
    for (const auto& [base, base_flags] : stems) {
      for (const std::u32string& flag : base_flags) {
        const auto found_rules = rules.find(flag);
        if (found_rules == rules.end()) continue;
        for (const SuffixRule& rule : found_rules->second) {
          if (!EndsWith(base, rule.strip) || !ConditionHolds(base, rule.condition)) continue;
          keep(base.substr(0, base.size() - rule.strip.size()) + rule.add, stem_tags | rule.tags);
        }
      }
    }
  }
  // A plural in "s" of a singular noun or adjective is marked: the build
  // leaves it out when it is said as its singular, since the pronunciation
  // pass reads it through the singular (whose plural mark gives the liaison
  // Z), and keeps it when it is said otherwise ("œufs", "bœufs").
  constexpr uint32_t kNominal = kCfrNoun | kCfrAdjective;
  constexpr uint32_t kNominalOnly = kNominal | kCfrMasculine | kCfrFeminine | kCfrPlural | kCfrInvariable |
                                    kCfrFeminineNoun | kCfrMasculineNoun;
  forms->clear();
  forms->reserve(found.size());
  for (const auto& [word, tags] : found) {
    uint32_t kept = tags;
    // An invariable noun in its own right ("fils", "os") is no such plural.
    if (word.size() > 1 && word.back() == 's' && (tags & kCfrPlural) != 0 && (tags & kCfrInvariable) == 0 &&
        (tags & ~kNominalOnly) == 0) {
      const auto singular = found.find(word.substr(0, word.size() - 1));
      if (singular != found.end() && (singular->second & kNominal) != 0 && (singular->second & kCfrSingular) != 0) {
        kept |= kCfrRegularPlural;
      }
    }
    forms->push_back({word, kept});
  }
  std::sort(forms->begin(), forms->end(), [](const CfrForm& a, const CfrForm& b) { return a.word < b.word; });
  return true;
}

namespace {

struct Mnemonic {
  std::string_view espeak;
  std::string_view phones;  // French phone names, a vowel's without its digit ("A")
};

// espeak-ng's French phonemes, longest first where one is the start of
// another. The nasal vowels carry '~'; ':' after a vowel lengthens it.
constexpr Mnemonic kFrenchMnemonics[] = {
    {"E~", "EN"}, {"A~", "AN"}, {"O~", "ON"}, {"W~", "UN"}, {"n^", "NY"}, {"tS", "CH"}, {"dZ", "JH"},
    {"a", "A"},   {"A", "AA"},  {"e", "E"},   {"E", "EH"},  {"i", "I"},   {"o", "O"},   {"O", "AO"},
    {"u", "U"},   {"y", "Y"},   {"Y", "EU"},  {"W", "OE"},  {"@", "AX"},  {"p", "P"},   {"b", "B"},
    {"t", "T"},   {"d", "D"},   {"k", "K"},   {"g", "G"},   {"f", "F"},   {"v", "V"},   {"s", "S"},
    {"z", "Z"},   {"S", "SH"},  {"Z", "ZH"},  {"m", "M"},   {"n", "N"},   {"N", "NG"},  {"l", "L"},
    {"R", "RH"},  {"r", "RH"},  {"j", "J"},   {"w", "W"},   {"H", "WJ"},  {"h", "HH"},  {"x", "K"},
    {"T", "TH"},  {"D", "DH"},
};

// espeak-ng's English phonemes (what "-v fr" writes between "(en)" and
// "(fr)" for a word it reads as English) as the French phones a Québec
// speaker says them with: the lax vowels of "kit" and "foot" as IH and UH,
// the diphthongs as a vowel and a glide, the r espeak-ng's British English
// leaves unsaid after a vowel ("mark", "server") said, and the English
// consonants the French phone set holds (TH, DH, HH, NG, CH, JH).
constexpr Mnemonic kEnglishMnemonics[] = {
    {"aI@", "A J OE RH"}, {"aI3", "A J OE RH"}, {"aU@", "A W OE RH"}, {"i@3", "I RH"}, {"@L", "OE L"},
    {"3:", "OE RH"},      {"A:", "AA"},         {"A@", "AA RH"},      {"O:", "AO"},    {"O@", "AO RH"},
    {"o@", "AO RH"},      {"U@", "U RH"},       {"e@", "EH RH"},      {"i@", "I AX"}, {"i:", "I"},
    {"u:", "U"},          {"aI", "A J"},        {"aU", "A W"},        {"eI", "E J"},   {"OI", "AO J"},
    {"oU", "O"},          {"aa", "A"},          {"tS", "CH"},         {"dZ", "JH"},    {"@", "AX"},
    {"3", "OE RH"},       {"a", "A"},           {"e", "EH"},          {"E", "EH"},     {"I", "IH"},
    {"i", "I"},           {"0", "AO"},          {"O", "AO"},          {"u", "U"},      {"U", "UH"},
    {"V", "OE"},          {"p", "P"},           {"b", "B"},           {"t", "T"},      {"d", "D"},
    {"k", "K"},           {"g", "G"},           {"f", "F"},           {"v", "V"},      {"s", "S"},
    {"z", "Z"},           {"S", "SH"},          {"Z", "ZH"},          {"m", "M"},      {"n", "N"},
    {"N", "NG"},          {"l", "L"},           {"r", "RH"},          {"j", "J"},      {"w", "W"},
    {"h", "HH"},          {"x", "K"},           {"T", "TH"},          {"D", "DH"},
};

// Vowels that have a long form.
bool HasLongForm(std::string_view vowel) { return vowel != "AX"; }

bool IsVowelName(std::string_view name) {
  // A vowel's names carry a stress digit: the set's names ending in 0, cut.
  static const std::vector<std::string_view> kVowels = [] {
    std::vector<std::string_view> vowels;
    for (int32_t k = 0; k < cfr::CTA_PHONESETLEN; ++k) {
      const std::string_view at = cfr::CTA_PHONESET[k];
      if (at.ends_with('0')) vowels.push_back(at.substr(0, at.size() - 1));
    }
    return vowels;
  }();
  return std::find(kVowels.begin(), kVowels.end(), name) != kVowels.end();
}

template <size_t N>
const Mnemonic* MatchAt(const Mnemonic (&table)[N], std::string_view text, size_t at) {
  for (const Mnemonic& m : table) {
    const std::string_view e = m.espeak;
    if (text.substr(at, e.size()) == e) return &m;
  }
  return nullptr;
}

// Whether a vowel of the table starts at `at` (stress marks skipped).
template <size_t N>
bool VowelAt(const Mnemonic (&table)[N], std::string_view text, size_t at) {
  while (at < text.size() && (text[at] == '\'' || text[at] == ',')) ++at;
  const Mnemonic* m = at < text.size() ? MatchAt(table, text, at) : nullptr;
  if (m == nullptr) return false;
  const std::string_view first = std::string_view(m->phones).substr(0, std::string_view(m->phones).find(' '));
  return IsVowelName(first);
}

// Whether a phone of the table follows `at` at all.
template <size_t N>
bool PhoneAfter(const Mnemonic (&table)[N], std::string_view text, size_t at) {
  for (; at < text.size(); ++at) {
    if (MatchAt(table, text, at) != nullptr) return true;
  }
  return false;
}

// Appends the phones of names without stress digits ("A J", "OE RH"): the
// first vowel stressed when `stressed`, a vowel in its long form when
// `lengthened`. False for a name the phone set has not; `vowel` tells
// whether a vowel was among them.
bool AppendPhoneNames(std::string_view names, bool stressed, bool lengthened, std::vector<uint8_t>* phones,
                      bool* vowel) {
  *vowel = false;
  while (!names.empty()) {
    const size_t blank = names.find(' ');
    std::string name(names.substr(0, blank));
    names = blank == std::string_view::npos ? std::string_view() : names.substr(blank + 1);
    if (IsVowelName(name)) {
      if (lengthened && HasLongForm(name)) name += 'L';
      name += stressed && !*vowel ? '1' : '0';
      *vowel = true;
    }
    const uint8_t code = cfr::PhoneCodeOf(name);
    if (code == 0) return false;
    phones->push_back(code);
  }
  return true;
}

// The phones of a run of mnemonics through a table; false for a mnemonic the
// table does not hold. `english` reads English mnemonics (their variant
// marks '#', '/' and '-' after a phoneme, '?' a glottal stop said as
// nothing).
template <size_t N>
bool ReadMnemonics(const Mnemonic (&table)[N], std::string_view mnemonics, bool english, std::vector<uint8_t>* phones,
                   bool* liaison) {
  bool stress_next = false;
  // espeak-ng starts "huit" and its kin with a pause mark before the glide.
  const bool glide_start = mnemonics.substr(0, 2) == "_|";
  size_t i = 0;
  while (i < mnemonics.size()) {
    const char c = mnemonics[i];
    if (c == '\'') {
      stress_next = true;
      ++i;
      continue;
    }
    // Secondary stress, syllable and word links, pauses and their lengths.
    if (std::string_view(",-=_!:# |;%?").find(c) != std::string_view::npos) {
      ++i;
      continue;
    }
    const Mnemonic* match = MatchAt(table, mnemonics, i);
    if (match == nullptr) return false;
    i += std::string_view(match->espeak).size();
    std::string_view names = match->phones;
    const bool consonant = names.find(' ') == std::string_view::npos && !IsVowelName(names);
    // A consonant followed by "2" is a liaison consonant: at the end of the
    // word it is said only before a vowel and left out; inside a compound
    // ("États-Unis") it is always said.
    if (!english && consonant && i < mnemonics.size() && mnemonics[i] == '2') {
      ++i;
      if (!PhoneAfter(table, mnemonics, i)) {
        *liaison = true;
        continue;
      }
    }
    // Variant marks of espeak's phonemes ("a#", "E2", "r2", "I2") name the
    // same phone here; in English only "2" and "5" are marks, "0" and "3"
    // being the vowels of "lot" and "nurse".
    while (i < mnemonics.size() &&
           (mnemonics[i] == '#' ||
            (english ? (mnemonics[i] == '2' || mnemonics[i] == '5') : (mnemonics[i] >= '0' && mnemonics[i] <= '9')) ||
            (english && (mnemonics[i] == '/' || mnemonics[i] == '-')))) {
      ++i;
    }
    // French "y" straight before a vowel is the glide of "huit", "lui",
    // "huile"; a word that starts on it with the vowel right after it, no
    // stress mark between, starts on the vowel ("USB" read "yEsb'e").
    const bool marked = i < mnemonics.size() && (mnemonics[i] == '\'' || mnemonics[i] == ',');
    if (!english && names == "Y" && VowelAt(table, mnemonics, i) && (!phones->empty() || glide_start || marked)) {
      phones->push_back(cfr::Ph("WJ"));
      continue;
    }
    const bool lengthened = !english && i < mnemonics.size() && mnemonics[i] == ':';
    bool vowel = false;
    if (!AppendPhoneNames(names, stress_next, lengthened, phones, &vowel)) return false;
    if (vowel) stress_next = false;
  }
  return true;
}

// What is left of a word that ends in a glide after a consonant: "gn"
// written "nj" ("lignes" read "l'inj") is NY; any other glide there is its
// vowel ("jouent" read "Zw").
void MendFinalGlide(std::vector<uint8_t>* phones) {
  const size_t n = phones->size();
  if (n >= 3 && (*phones)[n - 1] == cfr::Ph("J") && (*phones)[n - 2] == cfr::Ph("N") &&
      cfr::IsVowelPhone((*phones)[n - 3])) {
    phones->pop_back();
    phones->back() = cfr::Ph("NY");
    return;
  }
  if (n >= 1 && (n == 1 || !cfr::IsVowelPhone((*phones)[n - 2]))) {
    const uint8_t last = phones->back();
    if (last == cfr::Ph("W")) phones->back() = cfr::Ph("U1");
    if (last == cfr::Ph("J")) phones->back() = cfr::Ph("I1");
    if (last == cfr::Ph("WJ")) phones->back() = cfr::Ph("Y1");
  }
}

// The base name of a phone (its stress digit cut).
std::string_view BaseName(uint8_t code) {
  if (code < 1 || code > cfr::CTA_PHONESETLEN) return {};
  std::string_view name = cfr::CTA_PHONESET[code - 1];
  if (!name.empty() && name.back() >= '0' && name.back() <= '9') name.remove_suffix(1);
  return name;
}

bool OneOf(uint8_t code, std::initializer_list<std::string_view> bases) {
  const std::string_view base = BaseName(code);
  return std::find(bases.begin(), bases.end(), base) != bases.end();
}

// The code of a vowel of another quality with the same stress digit.
uint8_t Requalified(uint8_t code, std::string_view base) {
  const std::string_view name = cfr::CTA_PHONESET[code - 1];
  return cfr::PhoneCodeOf(std::string(base) + name.back());
}

}  // namespace

bool EspeakToCfrPhones(std::string_view mnemonics, std::vector<uint8_t>* phones, bool* liaison) {
  phones->clear();
  *liaison = false;
  if (!ReadMnemonics(kFrenchMnemonics, mnemonics, false, phones, liaison)) return false;
  MendFinalGlide(phones);
  // espeak-ng writes the dz of "pizza" as two z.
  for (size_t k = 0; k + 1 < phones->size(); ++k) {
    if ((*phones)[k] == cfr::Ph("Z") && (*phones)[k + 1] == cfr::Ph("Z")) {
      (*phones)[k] = cfr::Ph("D");
    }
  }
  return !phones->empty();
}

bool EspeakEnglishToCfrPhones(std::string_view mnemonics, std::vector<uint8_t>* phones) {
  phones->clear();
  constexpr std::string_view kOpen = "(en)";
  constexpr std::string_view kClose = "(fr)";
  if (mnemonics.substr(0, kOpen.size()) != kOpen || mnemonics.size() < kOpen.size() + kClose.size() ||
      mnemonics.substr(mnemonics.size() - kClose.size()) != kClose) {
    return false;
  }
  const std::string_view inner = mnemonics.substr(kOpen.size(), mnemonics.size() - kOpen.size() - kClose.size());
  if (inner.find('(') != std::string_view::npos) return false;
  bool unused = false;
  if (!ReadMnemonics(kEnglishMnemonics, inner, true, phones, &unused)) return false;
  // An r-coloured vowel before the r that starts the next syllable says one
  // r ("security": S IH K J U RH IH TS I, not U RH RH).
  constexpr uint8_t r = cfr::Ph("RH");
  phones->erase(std::unique(phones->begin(), phones->end(),
                            [](uint8_t a, uint8_t b) { return a == r && b == r; }),
                phones->end());
  // The unstressed i that ends "copy" or "happy" is tense.
  if (!phones->empty() && phones->back() == cfr::Ph("IH0")) phones->back() = cfr::Ph("I0");
  // The unstressed "i@" after a lax i and l, before n or m, is the glide and
  // schwa American English says there ("William", "millionth"): W IH L J AX
  // M, not the two vowels I AX.
  std::vector<uint8_t>& p = *phones;
  for (size_t k = 0; k + 4 < p.size(); ++k) {
    if (OneOf(p[k], {"IH"}) && p[k + 1] == cfr::Ph("L") && p[k + 2] == cfr::Ph("I0") && p[k + 3] == cfr::Ph("AX0") &&
        OneOf(p[k + 4], {"N", "M"})) {
      p[k + 2] = cfr::Ph("J");
    }
  }
  // After n or r, the vowel of "-ld" is a schwa ("Reynolds", "Harold",
  // "channeled"): no syllabic l follows those, as it does a stop ("bottled").
  for (size_t k = 1; k + 2 < p.size(); ++k) {
    if (OneOf(p[k - 1], {"N", "RH"}) && p[k] == cfr::Ph("OE0") && p[k + 1] == cfr::Ph("L") && p[k + 2] == cfr::Ph("D")) {
      p[k] = cfr::Ph("AX0");
    }
  }
  // No English word ends in a voiceless consonant and d: the past ending
  // after one is a t ("typed", "faced"), which espeak-ng writes d after a
  // silent e.
  if (p.size() >= 2 && p.back() == cfr::Ph("D") && OneOf(p[p.size() - 2], {"P", "K", "F", "S", "SH", "CH", "TH"})) {
    p.back() = cfr::Ph("T");
  }
  return !phones->empty();
}

bool EspeakMixedToCfrPhones(std::string_view mnemonics, std::vector<uint8_t>* phones) {
  phones->clear();
  constexpr std::string_view kOpen = "(en)";
  constexpr std::string_view kClose = "(fr)";
  bool french = false;
  bool english = false;
  std::vector<uint8_t> said;
  while (!mnemonics.empty()) {
    const size_t open = mnemonics.find(kOpen);
    const std::string_view before = mnemonics.substr(0, open);
    if (!before.empty()) {
      bool unused = false;
      if (!EspeakToCfrPhones(before, &said, &unused)) return false;
      QuebecAffricates(&said);
      phones->insert(phones->end(), said.begin(), said.end());
      french = true;
    }
    if (open == std::string_view::npos) break;
    const size_t close = mnemonics.find(kClose, open + kOpen.size());
    if (close == std::string_view::npos) return false;
    const std::string whole(mnemonics.substr(open, close + kClose.size() - open));
    if (!EspeakEnglishToCfrPhones(whole, &said)) return false;
    phones->insert(phones->end(), said.begin(), said.end());
    english = true;
    mnemonics.remove_prefix(close + kClose.size());
  }
  if (!french || !english) phones->clear();
  return !phones->empty();
}

namespace {

// The CMU dictionary's phones (stress digits cut) as French phones; the
// vowel of "lot" before r is the AA of "mark", done by the caller.
constexpr std::pair<std::string_view, std::string_view> kArpabet[] = {
    {"AA", "AO"},  {"AE", "A"},   {"AH", "OE"}, {"AO", "AO"}, {"AW", "A W"}, {"AY", "A J"}, {"EH", "EH"},
    {"ER", "OE RH"}, {"EY", "E J"}, {"IH", "IH"}, {"IY", "I"},  {"OW", "O"},   {"OY", "AO J"}, {"UH", "UH"},
    {"UW", "U"},   {"B", "B"},    {"CH", "CH"}, {"D", "D"},   {"DH", "DH"},  {"F", "F"},     {"G", "G"},
    {"HH", "HH"},  {"JH", "JH"},  {"K", "K"},   {"L", "L"},   {"M", "M"},    {"N", "N"},     {"NG", "NG"},
    {"P", "P"},    {"R", "RH"},   {"S", "S"},   {"SH", "SH"}, {"T", "T"},    {"TH", "TH"},   {"V", "V"},
    {"W", "W"},    {"Y", "J"},    {"Z", "Z"},   {"ZH", "ZH"},
};

}  // namespace

bool CmuToCfrPhones(std::string_view arpabet, std::vector<uint8_t>* phones) {
  phones->clear();
  std::vector<std::string_view> names;
  while (!arpabet.empty()) {
    const size_t blank = arpabet.find(' ');
    if (blank != 0) names.push_back(arpabet.substr(0, blank));
    arpabet = blank == std::string_view::npos ? std::string_view() : arpabet.substr(blank + 1);
  }
  for (size_t k = 0; k < names.size(); ++k) {
    std::string_view name = names[k];
    char stress = 0;
    if (!name.empty() && name.back() >= '0' && name.back() <= '2') {
      stress = name.back();
      name.remove_suffix(1);
    }
    const auto* found = std::find_if(std::begin(kArpabet), std::end(kArpabet),
                                     [name](const auto& row) { return row.first == name; });
    if (found == std::end(kArpabet)) return false;
    std::string_view french = found->second;
    const bool before_r = k + 1 < names.size() && names[k + 1] == "R";
    if (name == "AA" && before_r) french = "AA";
    // The u of "secure", "tour" before r is tense.
    if (name == "UH" && before_r) french = "U";
    // An unstressed vowel of "about" or "lemon" is a schwa.
    if (name == "AH" && stress == '0') french = "AX";
    // A last unstressed vowel before l is said as in "example", "available":
    // OE L; so is the prefix "un" ("unstable").
    if (name == "AH" && stress == '0' && k + 2 == names.size() && names[k + 1] == "L") french = "OE";
    if (name == "AH" && stress == '0' && k == 0 && names.size() > 2 && names[1] == "N") french = "OE";
    bool vowel = false;
    if (!AppendPhoneNames(french, stress == '1', false, phones, &vowel)) return false;
  }
  return !phones->empty();
}

bool CmuWordToCfrPhones(std::string_view word, std::string_view arpabet, std::vector<uint8_t>* phones) {
  if (!CmuToCfrPhones(arpabet, phones)) return false;
  std::vector<uint8_t>& p = *phones;
  const size_t n = p.size();
  // The last unstressed vowel before l is said as in "example" before the
  // plural and past endings too ("enables", "disabled").
  if (n >= 4 && p[n - 3] == cfr::Ph("AX0") && p[n - 2] == cfr::Ph("L") &&
      OneOf(p[n - 1], {"Z", "S", "D"})) {
    p[n - 3] = cfr::Ph("OE0");
  }
  // A first unstressed vowel before n is OE for the prefix "un" only: "an"
  // keeps its schwa ("analysis", "another").
  if (n >= 2 && p[0] == cfr::Ph("OE0") && p[1] == cfr::Ph("N") && !word.starts_with("un")) p[0] = cfr::Ph("AX0");
  // An unstressed i, written i or y before a vowel letter, between a vowel's
  // one consonant and the stressed last vowel is a glide ("Danielle" D A N J
  // EH L, "Juliette", "Javier"); not after two consonants ("Gabrielle"),
  // first in the word, nor before a stressed vowel other syllables follow
  // ("peculiarities").
  const auto vowel = [](uint8_t code) { return cfr::IsVowelPhone(code) && !OneOf(code, {"J", "W", "WJ"}); };
  bool glide_spelled = false;
  for (size_t k = 0; k + 1 < word.size(); ++k) {
    glide_spelled = glide_spelled || ((word[k] == 'i' || word[k] == 'y') &&
                                      std::string_view("aeiou").find(word[k + 1]) != std::string_view::npos);
  }
  for (size_t k = 2; glide_spelled && k + 1 < n; ++k) {
    if (p[k] == cfr::Ph("I0") && !vowel(p[k - 1]) && vowel(p[k - 2]) && vowel(p[k + 1]) &&
        cfr::CTA_PHONESET[p[k + 1] - 1][BaseName(p[k + 1]).size()] == '1' &&
        std::none_of(p.begin() + static_cast<std::ptrdiff_t>(k) + 2, p.end(), vowel)) {
      p[k] = cfr::Ph("J");
    }
  }
  // The a of "arr" written first in the word is the vowel of "cat", as
  // Canada and Britain say it, not the American e of "merry" ("Harris",
  // "Larry", "marry": A RH).
  const size_t first_letter = word.find_first_of("aeiouy");
  const auto first_vowel = std::find_if(p.begin(), p.end(), vowel);
  if (first_letter != std::string_view::npos && word.substr(first_letter, 3) == "arr" && first_vowel != p.end() &&
      first_vowel + 1 != p.end() && OneOf(*first_vowel, {"EH"}) && first_vowel[1] == cfr::Ph("RH")) {
    *first_vowel = Requalified(*first_vowel, "A");
  }
  // The i before r that an e spells is the tense one of "clear", as North
  // America says it ("zero", "hero", "period", "gears": Z I RH O), not the
  // lax one the CMU dictionary writes; the i or y of "spirit", "mirror" and
  // "lyric" keeps it lax.
  const bool lax_spelled = word.find("ir") != std::string_view::npos || word.find("yr") != std::string_view::npos;
  for (size_t k = 0; !lax_spelled && k + 1 < n; ++k) {
    if (p[k + 1] != cfr::Ph("RH")) continue;
    if (p[k] == cfr::Ph("IH0")) p[k] = cfr::Ph("I0");
    if (p[k] == cfr::Ph("IH1")) p[k] = cfr::Ph("I1");
  }
  // The "-berg" of a name keeps the e its spelling gives it ("Spielberg",
  // "Bloomberg": B EH RH G), not the American r-coloured schwa.
  if (n >= 4 && word.ends_with("berg") && p[n - 4] == cfr::Ph("B") && p[n - 3] == cfr::Ph("OE0") &&
      p[n - 2] == cfr::Ph("RH") && p[n - 1] == cfr::Ph("G")) {
    p[n - 3] = cfr::Ph("EH0");
  }
  // The r after the diphthong of "fire", closing its syllable, follows the
  // schwa the CMU dictionary writes in "fire" and leaves out of "vampire"
  // and "admire" (A J OE RH).
  for (size_t k = 0; k + 2 < p.size(); ++k) {
    if (BaseName(p[k]) == "A" && p[k + 1] == cfr::Ph("J") && p[k + 2] == cfr::Ph("RH") &&
        (k + 3 == p.size() || !vowel(p[k + 3]))) {
      p.insert(p.begin() + static_cast<std::ptrdiff_t>(k) + 2, cfr::Ph("OE0"));
    }
  }
  return true;
}

std::string WithLaxEndings(std::string_view arpabet) {
  std::vector<std::string> names;
  std::istringstream in{std::string(arpabet)};
  for (std::string name; in >> name;) names.push_back(name);
  const size_t n = names.size();
  // An ending follows a syllable of the stem.
  const auto vowel = [](const std::string& name) { return !name.empty() && name.back() >= '0' && name.back() <= '2'; };
  if (n >= 4 && names[n - 2] == "AH0" && std::any_of(names.begin(), names.end() - 3, vowel)) {
    const std::string& before = names[n - 3];
    const bool hissing = before == "S" || before == "Z" || before == "SH" || before == "ZH" || before == "CH" ||
                         before == "JH";
    if ((names[n - 1] == "Z" && hissing) || (names[n - 1] == "D" && (before == "T" || before == "D"))) {
      names[n - 2] = "IH0";
    }
  }
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : " ") + name;
  return joined;
}

std::string CmuPhoneNames(const std::vector<uint8_t>& codes) {
  std::string names;
  for (const uint8_t code : codes) {
    if (code >= 1 && code <= eng::CMUPHONESETLEN) names += std::string(names.empty() ? "" : " ") + eng::CMUPHONESET[code - 1];
  }
  return names;
}

bool SameCfrBases(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](uint8_t x, uint8_t y) { return BaseName(x) == BaseName(y); });
}

bool PeopleOrLanguageInEse(std::string_view key) {
  const size_t n = key.size();
  return n >= 7 && key.ends_with("ese") && std::string_view("nlmtu").find(key[n - 4]) != std::string_view::npos;
}

bool SameConsonantSkeleton(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  const auto skeleton = [](const std::vector<uint8_t>& phones) {
    std::vector<std::string_view> consonants;
    for (const uint8_t code : phones) {
      const std::string_view name = BaseName(code);
      if (name.empty()) continue;
      if (name.size() >= 2 && name[1] == 'N' && std::string_view("AEOU").find(name[0]) != std::string_view::npos) {
        consonants.emplace_back("N");
      } else if (name == "TS" || name == "DZ") {
        consonants.emplace_back(name == "TS" ? "T" : "D");
      } else if (!cfr::IsVowelPhone(code) || name == "J" || name == "W" || name == "WJ") {
        consonants.push_back(name);
      }
    }
    return consonants;
  };
  return skeleton(a) == skeleton(b);
}

void QuebecAffricates(std::vector<uint8_t>* phones) {
  std::vector<uint8_t>& p = *phones;
  // t and d before i, y and their glides are affricated ("petit", "tu",
  // "dire", "durée").
  for (size_t k = 0; k + 1 < p.size(); ++k) {
    if (!OneOf(p[k + 1], {"I", "IH", "IL", "Y", "YH", "YL", "J", "WJ"})) continue;
    if (p[k] == cfr::Ph("T")) p[k] = cfr::Ph("TS");
    if (p[k] == cfr::Ph("D")) p[k] = cfr::Ph("DZ");
  }
}

void QuebecReading(std::vector<uint8_t>* phones, bool french) {
  if (!french) return;
  QuebecAffricates(phones);
  std::vector<uint8_t>& p = *phones;
  // i, y and u of the last syllable: lax when a consonant closes it
  // ("vite", "jupe", "poule"), long before the lengthening
  // consonants r, v, z and zh ("lire", "ruse"), as the letter-to-sound
  // post-rules say them.
  size_t last = p.size();
  for (size_t k = p.size(); k-- > 0;) {
    if (cfr::IsVowelPhone(p[k]) && !OneOf(p[k], {"J", "W", "WJ"})) {
      last = k;
      break;
    }
  }
  if (last == p.size()) return;
  const size_t after = p.size() - last - 1;
  // An o closed by the word's last consonant takes the quality French gives
  // it there: closed before z ("rose", "propose", "dose"), open before r
  // ("adores", "sonores", "dinosaures"), whatever the renderer wrote.
  if (after == 1 && p.back() == cfr::Ph("Z") && OneOf(p[last], {"AO", "AOL"})) {
    p[last] = Requalified(p[last], BaseName(p[last]) == "AO" ? "O" : "OL");
    return;
  }
  if (after == 1 && p.back() == cfr::Ph("RH") && OneOf(p[last], {"O", "OL"})) {
    p[last] = Requalified(p[last], BaseName(p[last]) == "O" ? "AO" : "AOL");
    return;
  }
  // An eu closed by v is open and long ("peuvent", "preuve", "pieuvre"), as
  // before the other lengthening consonants; so is it open before a stop
  // and l ("meuble", "aveugle", "peuple") and before a last r.
  if (OneOf(p[last], {"EU", "EUL"})) {
    const bool before_v =
        after >= 1 && p[last + 1] == cfr::Ph("V") && (after == 1 || (after == 2 && p.back() == cfr::Ph("RH")));
    const bool before_l = after == 2 && OneOf(p[last + 1], {"B", "G", "P"}) && p.back() == cfr::Ph("L");
    if (before_v) {
      p[last] = Requalified(p[last], "OEL");
    } else if (before_l || (after == 1 && p.back() == cfr::Ph("RH"))) {
      p[last] = Requalified(p[last], BaseName(p[last]) == "EU" ? "OE" : "OEL");
    }
    return;
  }
  if (!OneOf(p[last], {"I", "Y", "U"})) return;
  for (size_t k = last + 1; k < p.size(); ++k) {
    if (cfr::IsVowelPhone(p[k])) return;
  }
  const std::string_view base = BaseName(p[last]);
  const auto lengthening = [](uint8_t code) { return OneOf(code, {"RH", "V", "Z", "ZH"}); };
  const bool long_vowel = (after == 1 && lengthening(p[last + 1])) ||
                          (after == 2 && p[last + 1] == cfr::Ph("V") && p[last + 2] == cfr::Ph("RH"));
  // One consonant but a lengthening one, or two or more consonants but v
  // and r, close it: "vite", "bible", "liste", "film", "course", "titre",
  // "libre" (an r after a consonant, often left unsaid, lengthens nothing).
  const bool closed = (after == 1 && !lengthening(p[last + 1])) || (after >= 2 && !long_vowel);
  if (long_vowel) {
    p[last] = Requalified(p[last], std::string(base) + "L");
  } else if (closed) {
    p[last] = Requalified(p[last], std::string(base) + "H");
  }
}

void SoundFinalEnte(std::string_view word, std::vector<uint8_t>* phones) {
  if (!word.ends_with("ente") && !word.ends_with("entes")) return;
  if (phones->empty() || BaseName(phones->back()) != "AN") return;
  phones->push_back(cfr::Ph("T"));
}

void SilenceVerbEnding(const CfrForm& form, std::vector<uint8_t>* phones) {
  constexpr uint32_t kOtherThanVerb = kCfrNoun | kCfrAdjective | kCfrAdverb | kCfrProperName | kCfrParticiple |
                                      kCfrFunctionWord | kCfrInfinitive;
  if ((form.tags & kCfrThirdPlural) == 0 || (form.tags & kOtherThanVerb) != 0 || !form.word.ends_with("ent") ||
      phones->size() < 2 || BaseName(phones->back()) != "AN" || cfr::IsVowelPhone((*phones)[phones->size() - 2])) {
    return;
  }
  phones->pop_back();
}

void SayNominalEnt(const CfrForm& form, std::vector<uint8_t>* phones) {
  if ((form.tags & (kCfrNoun | kCfrAdjective | kCfrAdverb)) == 0) return;
  if (!form.word.ends_with("ent") && !form.word.ends_with("ents")) return;
  std::vector<uint8_t>& p = *phones;
  if (p.size() < 2 || cfr::IsVowelPhone(p.back()) || OneOf(p[p.size() - 2], {"AN", "ANL"})) return;
  // The nasal takes the stress of the vowel before the consonant.
  for (uint8_t& code : p) {
    const std::string_view name = cfr::CTA_PHONESET[code - 1];
    if (name.back() == '1') code = cfr::PhoneCodeOf(std::string(BaseName(code)) + "0");
  }
  p.push_back(cfr::Ph("AN1"));
}

void GlideOfOpeningHu(std::string_view word, std::vector<uint8_t>* phones) {
  if (word.size() < 3 || (word[0] != 'h' && word[0] != 'H') || word[1] != 'u') return;
  std::vector<uint8_t>& p = *phones;
  if (p.size() < 2 || BaseName(p[0]) != "Y" || !cfr::IsVowelPhone(p[1]) || OneOf(p[1], {"J", "W", "WJ"})) return;
  p[0] = cfr::Ph("WJ");
}

void TakeBaseO(const std::vector<uint8_t>& base, std::vector<uint8_t>* phones) {
  std::vector<uint8_t>& p = *phones;
  if (base.size() != p.size()) return;
  size_t last = p.size();
  for (size_t k = p.size(); k-- > 0;) {
    if (cfr::IsVowelPhone(p[k]) && !OneOf(p[k], {"J", "W", "WJ"})) {
      last = k;
      break;
    }
  }
  if (last == p.size() || !OneOf(p[last], {"O", "OL"}) || !OneOf(base[last], {"AO", "AOL"})) return;
  for (size_t k = 0; k < p.size(); ++k) {
    if (k != last && BaseName(p[k]) != BaseName(base[k])) return;
  }
  p[last] = Requalified(p[last], BaseName(base[last]));
}

void SayOuBeforeSilentE(std::string_view word, std::vector<uint8_t>* phones) {
  const size_t ouer = word.find("ouer");
  if (ouer == std::string_view::npos || ouer + 4 >= word.size()) return;
  std::vector<uint8_t>& p = *phones;
  for (size_t k = 0; k + 1 < p.size(); ++k) {
    if (BaseName(p[k]) == "W" && BaseName(p[k + 1]) == "RH") p[k] = cfr::Ph("U0");
  }
}

namespace {

struct LearnedPrefix {
  std::string_view letters;
  size_t phones;  // as espeak-ng says it: "micro" M I K RH O
};

constexpr LearnedPrefix kLearnedPrefixes[] = {
    {"auto", 3},  {"giga", 4}, {"kilo", 4},  {"macro", 5}, {"micro", 5}, {"milli", 4},
    {"mini", 4},  {"mono", 4}, {"multi", 5}, {"nano", 4},  {"pico", 4},
};

const LearnedPrefix* LearnedPrefixBeforeS(std::string_view word) {
  for (const LearnedPrefix& prefix : kLearnedPrefixes) {
    const size_t n = prefix.letters.size();
    if (word.size() >= n + 3 && word.starts_with(prefix.letters) && word[n] == 's' && word[n + 1] != 's' &&
        (std::strchr("aeiouy", word[n + 1]) != nullptr || static_cast<uint8_t>(word[n + 1]) >= 0xC0)) {
      return &prefix;
    }
  }
  return nullptr;
}

}  // namespace

size_t PrefixBeforeS(std::string_view word) {
  const LearnedPrefix* prefix = LearnedPrefixBeforeS(word);
  return prefix != nullptr ? prefix->letters.size() : 0;
}

bool SayAfterPrefix(std::string_view word, const std::vector<uint8_t>& rest, std::vector<uint8_t>* phones) {
  const LearnedPrefix* prefix = LearnedPrefixBeforeS(word);
  std::vector<uint8_t>& p = *phones;
  if (prefix == nullptr || p.size() <= prefix->phones || BaseName(p[prefix->phones]) != "Z" || rest.empty() ||
      BaseName(rest[0]) != "S") {
    return false;
  }
  p.resize(prefix->phones);
  p.insert(p.end(), rest.begin(), rest.end());
  return true;
}

bool NamesLetters(std::string_view word, const std::vector<uint8_t>& phones) {
  const auto letters = std::count_if(word.begin(), word.end(), [](char c) {
    return std::strchr("aeiouy", c) != nullptr || static_cast<uint8_t>(c) >= 0xC0;
  });
  const auto vowels = std::count_if(phones.begin(), phones.end(), [](uint8_t phone) {
    return cfr::IsVowelPhone(phone) && phone != cfr::Ph("J") && phone != cfr::Ph("W") && phone != cfr::Ph("WJ");
  });
  return vowels > letters;
}

bool SaysWhatItShortens(std::string_view word, const std::vector<uint8_t>& phones) {
  const auto letters = std::count_if(word.begin(), word.end(), [](char c) {
    return std::strchr("aeiouy", c) != nullptr || static_cast<uint8_t>(c) >= 0xC0;
  });
  const auto vowels = std::count_if(phones.begin(), phones.end(), [](uint8_t phone) {
    return cfr::IsVowelPhone(phone) && phone != cfr::Ph("J") && phone != cfr::Ph("W") && phone != cfr::Ph("WJ");
  });
  return letters >= 1 && vowels >= letters + 2;
}

bool EnglishDerivedWord(const std::string& word, const std::unordered_set<std::string>& common) {
  for (const std::string_view suffix : {"able", "ible"}) {
    if (word.size() < suffix.size() + 3 || !word.ends_with(suffix)) continue;
    const std::string stem = word.substr(0, word.size() - suffix.size());
    if (common.count(stem) != 0 || common.count(stem + "e") != 0 ||
        (stem[stem.size() - 1] == stem[stem.size() - 2] && common.count(stem.substr(0, stem.size() - 1)) != 0)) {
      return true;
    }
  }
  for (const std::string_view prefix : {"micro", "macro", "mega", "hyper", "super", "cyber", "multi"}) {
    if (word.size() >= prefix.size() + 4 && word.starts_with(prefix) && common.count(word.substr(prefix.size())) != 0) {
      return true;
    }
  }
  return false;
}

bool EnglishInflectedWord(const std::string& word, const std::unordered_set<std::string>& common) {
  for (const std::string_view ending : {"ers", "er", "ings", "ing", "ed"}) {
    if (word.size() < ending.size() + 3 || !word.ends_with(ending)) continue;
    const std::string stem = word.substr(0, word.size() - ending.size());
    if (stem.back() == 'i' || stem.back() == 'y') return false;
    const bool doubled = stem[stem.size() - 1] == stem[stem.size() - 2];
    return common.count(stem) != 0 || common.count(stem + "e") != 0 ||
           (doubled && common.count(stem.substr(0, stem.size() - 1)) != 0);
  }
  return false;
}

void StrutOfOne(std::string_view word, std::vector<uint8_t>* phones) {
  if (word.find("one") == std::string_view::npos && word.find("once") == std::string_view::npos) return;
  std::vector<uint8_t>& p = *phones;
  for (size_t k = 1; k + 1 < p.size(); ++k) {
    if (p[k - 1] == cfr::Ph("W") && BaseName(p[k]) == "AO" && p[k + 1] == cfr::Ph("N")) {
      p[k] = Requalified(p[k], "OE");
    }
  }
}

void OpenBySpelling(std::string_view word, std::vector<uint8_t>* phones) {
  std::vector<uint8_t>& p = *phones;
  if (p.size() < 2) return;
  // The ending's letters without the plural and verb endings.
  std::string_view stem = word;
  if (stem.ends_with("ent")) {
    stem.remove_suffix(2);
  } else if (stem.ends_with("es")) {
    stem.remove_suffix(1);
  }
  const uint8_t last = p.back();
  uint8_t& vowel = p[p.size() - 2];
  if (stem.ends_with("eune") && last == cfr::Ph("N") && BaseName(vowel) == "EU") {
    vowel = Requalified(vowel, "OE");
    return;
  }
  // "-ogue" and "-oque" but "-auque" ("rauque", "glauque").
  const bool ogue = stem.ends_with("ogue") && last == cfr::Ph("G");
  const bool oque = stem.ends_with("oque") && last == cfr::Ph("K");
  if ((ogue || oque) && (stem.size() == 4 || stem[stem.size() - 5] != 'a') && OneOf(vowel, {"O", "OL"})) {
    vowel = Requalified(vowel, BaseName(vowel) == "O" ? "AO" : "AOL");
  }
}

bool ReadCfrSpoken(std::string_view before_consonant, std::string_view before_vowel, CfrSpoken* spoken) {
  std::vector<uint8_t> alone;
  std::vector<uint8_t> linked;
  bool marked = false;
  bool unused = false;
  const bool has_alone = !before_consonant.empty() && EspeakToCfrPhones(before_consonant, &alone, &unused);
  const bool has_linked = !before_vowel.empty() && EspeakToCfrPhones(before_vowel, &linked, &marked);
  spoken->phones.clear();
  spoken->liaison = false;
  spoken->english = false;
  if (!has_alone && !has_linked) {
    // A word espeak-ng reads as English, whole.
    spoken->english = EspeakEnglishToCfrPhones(before_consonant, &spoken->phones) ||
                      EspeakEnglishToCfrPhones(before_vowel, &spoken->phones);
    return spoken->english;
  }
  if (!has_alone) {
    spoken->phones = std::move(linked);
    spoken->liaison = marked;
    return true;
  }
  spoken->phones = std::move(alone);
  if (!has_linked) return true;
  // The same phones, their stress apart, and a consonant more.
  const std::vector<uint8_t>& base = spoken->phones;
  const bool one_more = linked.size() == base.size() + 1 &&
                        std::equal(base.begin(), base.end(), linked.begin(),
                                   [](uint8_t a, uint8_t b) { return BaseName(a) == BaseName(b); }) &&
                        !cfr::IsVowelPhone(linked.back());
  spoken->liaison = marked || one_more;
  return true;
}

CfrDictEntry MakeCfrEntry(const CfrForm& form, const CfrSpoken& spoken) {
  CfrDictEntry entry;
  entry.word = form.word;
  entry.phones = spoken.phones;
  const uint32_t t = form.tags & ~kCfrRegularPlural;
  // A name takes the class of a noun: "les Haïtiens", "les États-Unis" link
  // as "les amis" does.
  const bool nominal = (t & (kCfrNoun | kCfrAdjective | kCfrProperName)) != 0;
  if (spoken.blocks_liaison) entry.flags |= 2;
  const std::string& w = form.word;
  auto ends = [&w](std::string_view end) {
    return w.size() >= end.size() && w.compare(w.size() - end.size(), end.size(), end) == 0;
  };
  if (ends("er") && !spoken.phones.empty() && spoken.phones.back() != cfr::Ph("RH")) entry.flags |= 4;
  if (nominal && (t & kCfrSingular) != 0 && (t & kCfrPlural) == 0) entry.flags |= 64;
  if (nominal) {
    if ((t & kCfrFeminine) != 0 && (t & kCfrMasculine) == 0) {
      entry.class1 = 8;
    } else if ((t & kCfrNoun) != 0 && (t & kCfrAdjective) == 0 && (t & kCfrSingular) != 0 && (t & kCfrPlural) == 0) {
      entry.class1 = 1;
    } else {
      entry.class1 = 2;
    }
    // A feminine noun beside a reading of another kind ("une photo", "une
    // victime", "vingt et une personnes") keeps its gender in the bit 16,
    // which the number before it agrees with.
    if (entry.class1 != 8 && (t & kCfrFeminineNoun) != 0 && (t & kCfrMasculineNoun) == 0) entry.class1 |= 16;
  }
  constexpr uint32_t kNounOnly = kCfrNoun | kCfrProperName | kCfrMasculine | kCfrFeminine | kCfrSingular | kCfrPlural |
                                 kCfrInvariable | kCfrFeminineNoun | kCfrMasculineNoun;
  if (spoken.liaison && (t & ~kNounOnly) != 0) {
    entry.class2 |= 1;
  }
  if ((t & kCfrThirdPlural) != 0 && ends("ent") && !spoken.phones.empty() &&
      spoken.phones.back() != cfr::Ph("T")) {
    entry.class2 |= 8;
  }
  return entry;
}

}  // namespace qx::tools
