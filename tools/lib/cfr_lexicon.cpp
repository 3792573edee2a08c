#include "lib/cfr_lexicon.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <unordered_map>

#include "lang/cfr/analysis/phone_set.h"

namespace qx::tools {

namespace {

// Windows-1252 bytes 0x80..0x9F that hold letters; the rest of 0xA0..0xFF
// are the Latin-1 characters of the same numbers.
constexpr std::array<std::pair<char32_t, uint8_t>, 4> kHighLetters{{
    {U'\u0152', 0x8C}, {U'\u0153', 0x9C}, {U'\u0160', 0x8A}, {U'\u0178', 0x9F}}};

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
  bool skipped = false;  // a verb form left out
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
uint32_t MorphTags(const std::vector<std::string_view>& fields, size_t first, bool* skipped) {
  uint32_t tags = 0;
  bool kept_tense = false;
  bool other_tense = false;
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
      } else if (p == "infi") {
        tags |= kCfrInfinitive;
      } else if (p == "3pl") {
        tags |= kCfrThirdPlural;
      } else if (p == "ppas" || p == "ppre") {
        tags |= kCfrParticiple;
      } else if (p == "ipre" || p == "iimp") {
        kept_tense = true;
      } else if (p == "ipsi" || p == "simp" || p == "ifut" || p == "cond" || p == "spre" || p == "impe") {
        other_tense = true;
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
  if (skipped != nullptr) {
    *skipped = other_tense && !kept_tense && (tags & (kCfrInfinitive | kCfrParticiple)) == 0;
  }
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
  size_t rule_count = 0;
  for (size_t at = 0; at < aff.size();) {
    size_t end = aff.find('\n', at);
    if (end == std::string_view::npos) end = aff.size();
    const std::vector<std::string_view> f = Fields(aff.substr(at, end - at));
    at = end + 1;
    if (f.size() == 2 && f[0] == "NEEDAFFIX") DecodeUtf8(f[1], &need_affix);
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
    rule.tags = MorphTags(f, 5, &rule.skipped);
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
    const uint32_t stem_tags = MorphTags(f, 1, nullptr);
    const std::vector<std::u32string> flags = LongFlags(flag_text);
    if (need_affix.empty() || std::find(flags.begin(), flags.end(), need_affix) == flags.end()) keep(stem, stem_tags);
    for (const std::u32string& flag : flags) {
      const auto found_rules = rules.find(flag);
      if (found_rules == rules.end()) continue;
      for (const SuffixRule& rule : found_rules->second) {
        if (rule.skipped || !EndsWith(stem, rule.strip) || !ConditionHolds(stem, rule.condition)) continue;
        keep(stem.substr(0, stem.size() - rule.strip.size()) + rule.add, stem_tags | rule.tags);
      }
    }
  }
  // A plural in "s" of a singular noun or adjective is left out: the
  // pronunciation pass reads it as the singular (whose plural mark gives the
  // liaison Z).
  constexpr uint32_t kNominal = kCfrNoun | kCfrAdjective;
  constexpr uint32_t kNominalOnly = kNominal | kCfrMasculine | kCfrFeminine | kCfrPlural | kCfrInvariable;
  forms->clear();
  forms->reserve(found.size());
  for (const auto& [word, tags] : found) {
    // An invariable noun in its own right ("fils", "os") keeps its entry.
    if (word.size() > 1 && word.back() == 's' && (tags & kCfrPlural) != 0 && (tags & kCfrInvariable) == 0 &&
        (tags & ~kNominalOnly) == 0) {
      const auto singular = found.find(word.substr(0, word.size() - 1));
      if (singular != found.end() && (singular->second & kNominal) != 0 && (singular->second & kCfrSingular) != 0) {
        continue;
      }
    }
    forms->push_back({word, tags});
  }
  std::sort(forms->begin(), forms->end(), [](const CfrForm& a, const CfrForm& b) { return a.word < b.word; });
  return true;
}

namespace {

struct Mnemonic {
  const char* espeak;
  const char* phone;  // a vowel's name without its digit ("A"), or a consonant's
  bool vowel;
};

// espeak-ng's French phonemes, longest first where one is the start of
// another. The nasal vowels carry '~'; ':' after a vowel lengthens it.
constexpr Mnemonic kMnemonics[] = {
    {"E~", "EN", true}, {"A~", "AN", true}, {"O~", "ON", true}, {"W~", "UN", true},
    {"n^", "NY", false}, {"tS", "CH", false}, {"dZ", "JH", false},
    {"a", "A", true},   {"A", "AA", true},  {"e", "E", true},   {"E", "EH", true},
    {"i", "I", true},   {"o", "O", true},   {"O", "AO", true},  {"u", "U", true},
    {"y", "Y", true},   {"Y", "EU", true},  {"W", "OE", true},  {"@", "AX", true},
    {"p", "P", false},  {"b", "B", false},  {"t", "T", false},  {"d", "D", false},
    {"k", "K", false},  {"g", "G", false},  {"f", "F", false},  {"v", "V", false},
    {"s", "S", false},  {"z", "Z", false},  {"S", "SH", false}, {"Z", "ZH", false},
    {"m", "M", false},  {"n", "N", false},  {"N", "NG", false}, {"l", "L", false},
    {"R", "RH", false}, {"r", "RH", false}, {"j", "J", false},  {"w", "W", false},
    {"H", "WJ", false}, {"h", "HH", false}, {"x", "K", false},  {"T", "TH", false},
    {"D", "DH", false},
};

// Vowels that have a long form.
bool HasLongForm(std::string_view vowel) { return vowel != "AX"; }

}  // namespace

bool EspeakToCfrPhones(std::string_view mnemonics, std::vector<uint8_t>* phones, bool* liaison) {
  phones->clear();
  *liaison = false;
  bool stress_next = false;
  size_t i = 0;
  while (i < mnemonics.size()) {
    const char c = mnemonics[i];
    if (c == '\'') {
      stress_next = true;
      ++i;
      continue;
    }
    // Secondary stress, syllable and word links, pauses and their lengths.
    if (std::string_view(",-=_!:# |;%").find(c) != std::string_view::npos) {
      ++i;
      continue;
    }
    // A consonant followed by "2" is the liaison consonant said only before
    // a vowel: it ends the word.
    const Mnemonic* match = nullptr;
    for (const Mnemonic& m : kMnemonics) {
      const std::string_view e = m.espeak;
      if (mnemonics.substr(i, e.size()) == e) {
        match = &m;
        break;
      }
    }
    if (match == nullptr) return false;
    i += std::string_view(match->espeak).size();
    if (!match->vowel && i < mnemonics.size() && mnemonics[i] == '2') {
      *liaison = true;
      ++i;
      continue;
    }
    // Variant digits of espeak's phonemes ("a#", "E2", "r2") name the same
    // phone here.
    while (i < mnemonics.size() && (mnemonics[i] == '#' || (mnemonics[i] >= '0' && mnemonics[i] <= '9'))) ++i;
    std::string name = match->phone;
    // "y" straight before a vowel is the glide of "huit", "lui", "suis".
    if (name == "Y") {
      size_t next = i;
      while (next < mnemonics.size() && (mnemonics[next] == '\'' || mnemonics[next] == ',')) ++next;
      const bool vowel_next = std::any_of(std::begin(kMnemonics), std::end(kMnemonics), [&](const Mnemonic& m) {
        return m.vowel && mnemonics.substr(next, std::string_view(m.espeak).size()) == m.espeak;
      });
      if (next < mnemonics.size() && vowel_next) {
        phones->push_back(cfr::PhoneCodeOf("WJ"));
        continue;
      }
    }
    if (match->vowel) {
      if (i < mnemonics.size() && mnemonics[i] == ':' && HasLongForm(name)) name += 'L';
      name += stress_next ? '1' : '0';
      stress_next = false;
    }
    const uint8_t code = cfr::PhoneCodeOf(name);
    if (code == 0) return false;
    phones->push_back(code);
  }
  // A word that ends in a glide after a consonant ("jouent" read "Zw") ends
  // in the vowel of that glide.
  const size_t n = phones->size();
  if (n >= 1 && (n == 1 || cfr::IS_VOWEL_PHONE[(*phones)[n - 2] - 1] == 0)) {
    const uint8_t last = phones->back();
    if (last == cfr::PhoneCodeOf("W")) phones->back() = cfr::PhoneCodeOf("U1");
    if (last == cfr::PhoneCodeOf("J")) phones->back() = cfr::PhoneCodeOf("I1");
    if (last == cfr::PhoneCodeOf("WJ")) phones->back() = cfr::PhoneCodeOf("Y1");
  }
  return !phones->empty();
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
  if (!has_alone && !has_linked) return false;
  if (!has_alone) {
    spoken->phones = std::move(linked);
    spoken->liaison = marked;
    return true;
  }
  spoken->phones = std::move(alone);
  if (!has_linked) return true;
  // The same phones, their stress apart, and a consonant more.
  const auto unstressed = [](uint8_t code) {
    std::string_view name = cfr::CTA_PHONESET[code - 1];
    if (!name.empty() && name.back() >= '0' && name.back() <= '9') name.remove_suffix(1);
    return name;
  };
  const std::vector<uint8_t>& base = spoken->phones;
  const bool one_more =
      linked.size() == base.size() + 1 &&
      std::equal(base.begin(), base.end(), linked.begin(),
                 [&unstressed](uint8_t a, uint8_t b) { return unstressed(a) == unstressed(b); }) &&
      cfr::IS_VOWEL_PHONE[linked.back() - 1] == 0;
  spoken->liaison = marked || one_more;
  return true;
}

CfrDictEntry MakeCfrEntry(const CfrForm& form, const CfrSpoken& spoken) {
  CfrDictEntry entry;
  entry.word = form.word;
  entry.phones = spoken.phones;
  const uint32_t t = form.tags;
  const bool nominal = (t & (kCfrNoun | kCfrAdjective)) != 0;
  if (spoken.blocks_liaison) entry.flags |= 2;
  const std::string& w = form.word;
  auto ends = [&w](std::string_view end) {
    return w.size() >= end.size() && w.compare(w.size() - end.size(), end.size(), end) == 0;
  };
  if (ends("er") && !spoken.phones.empty() && spoken.phones.back() != cfr::PhoneCodeOf("RH")) entry.flags |= 4;
  if (nominal && (t & kCfrSingular) != 0 && (t & kCfrPlural) == 0) entry.flags |= 64;
  if (nominal) {
    if ((t & kCfrFeminine) != 0 && (t & kCfrMasculine) == 0) {
      entry.class1 = 8;
    } else if ((t & kCfrNoun) != 0 && (t & kCfrAdjective) == 0 && (t & kCfrSingular) != 0 && (t & kCfrPlural) == 0) {
      entry.class1 = 1;
    } else {
      entry.class1 = 2;
    }
  }
  constexpr uint32_t kNounOnly = kCfrNoun | kCfrMasculine | kCfrFeminine | kCfrSingular | kCfrPlural | kCfrInvariable;
  if (spoken.liaison && (t & ~kNounOnly) != 0) {
    entry.class2 |= 1;
  }
  if ((t & kCfrThirdPlural) != 0 && ends("ent") && !spoken.phones.empty() &&
      spoken.phones.back() != cfr::PhoneCodeOf("T")) {
    entry.class2 |= 8;
  }
  return entry;
}

}  // namespace qx::tools
