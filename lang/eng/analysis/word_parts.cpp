#include "lang/eng/analysis/word_parts.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "lang/eng/analysis/eta_common.h"
#include "lang/eng/analysis/phone_inventory.h"
#include "lang/eng/analysis/phones.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "lang/eng/preprocess/tpp_dict_search.h"

namespace qx::eng {
namespace {

// The dictionary's first pronunciation of the word (no letter-to-sound).
bool DictionaryPron(uint8_t* pron, std::string_view word, BCache* cache) {
  pron[0] = 0;
  if (word.empty() || word.size() > static_cast<size_t>(kEtaMaxTextLength)) return false;
  char text[kEtaTextSize];
  EtaCopy(text, kEtaTextSize, word);
  TaggerDicData value;
  if (LookupTaggerDic(text, &value, cache) != 1 || value.count < 1) return false;
  EtaCopy(pron, kEtaPronSize, PronView(value.prons[0]));
  return pron[0] != 0;
}

// A word of the part-of-speech lexicon or of five letters or more, not a
// short name or rare word the pronunciation dictionary also holds ("buil",
// "ted"); a first part may also be a combining form ("uni", "multi").
bool IsCommonWord(std::string_view word, bool first) {
  static constexpr std::string_view kForms[] = {"auto", "hyper", "inter", "macro", "meta",  "micro", "mini",
                                                "mono", "multi", "nano",  "poly",  "re",    "sub",   "super",
                                                "tele", "un",    "uni",   "up"};
  if (first) {
    for (const std::string_view form : kForms) {
      if (word == form) return true;
    }
  }
  if (word.size() >= 5) return true;
  char text[kEtaTextSize];
  EtaCopy(text, kEtaTextSize, word);
  // No cache: the preprocessing dictionary is not the pronunciation
  // dictionary whose cache the caller holds, and a look-up without one reads
  // the record directly.
  return WordClassOf(text, nullptr) != 0;
}

bool IsVowelLetter(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// The code with its primary stress made secondary ("EY1" to "EY2").
uint8_t Secondary(uint8_t code) {
  const std::string_view name = PhoneNameOf(code);
  if (name.empty() || name.back() != '1') return code;
  std::string lowered(name);
  lowered.back() = '2';
  const uint8_t demoted = Ph(lowered);
  return demoted != 0 ? demoted : code;
}

}  // namespace

bool AmericanSpelling(const char* word, char* out) {
  struct Variant {
    const char* british;
    const char* american;
  };
  static constexpr Variant kVariants[] = {
      {"isations", "izations"}, {"isation", "ization"}, {"isable", "izable"}, {"ising", "izing"},
      {"isers", "izers"},       {"iser", "izer"},       {"ised", "ized"},     {"ises", "izes"},
      {"ise", "ize"},           {"ysing", "yzing"},     {"ysed", "yzed"},     {"yses", "yzes"},
      {"yse", "yze"},           {"ourites", "orites"},  {"ourite", "orite"},  {"ourable", "orable"},
      {"ouring", "oring"},      {"oured", "ored"},      {"ours", "ors"},      {"our", "or"},
      {"tres", "ters"},         {"tre", "ter"},         {"lling", "ling"},    {"lled", "led"},
      {"llers", "lers"},        {"ller", "ler"},        {"ences", "enses"},   {"ence", "ense"},
      {"oeuvring", "euvering"}, {"oeuvred", "euvered"}, {"oeuvres", "euvers"}, {"oeuvre", "euver"},
  };
  if (word == nullptr) return false;
  const std::string_view w(word);
  for (const Variant& v : kVariants) {
    const std::string_view ending(v.british);
    if (w.size() < ending.size() + 2 || !w.ends_with(ending)) continue;
    std::string other(w.substr(0, w.size() - ending.size()));
    other += v.american;
    return EtaCopy(out, kEtaTextSize, other) > 0;
  }
  // The Greek and Latin ae and oe of British spelling are e in American
  // spelling ("paediatric", "anaemia", "oestrogen", "diarrhoea"): in a word
  // in small letters, not at its end.
  for (const char c : w) {
    if (c < 'a' || c > 'z') return false;
  }
  for (size_t at = 0; at + 2 < w.size(); ++at) {
    if ((w[at] == 'a' || w[at] == 'o') && w[at + 1] == 'e') {
      std::string other(w.substr(0, at));
      other += w.substr(at + 1);
      return EtaCopy(out, kEtaTextSize, other) > 0;
    }
  }
  return false;
}

namespace {

// A program's name: a word with the d of a daemon ("feedbackd") or the rc of
// a settings file ("inputrc") after it, the letters spelled. The word of a
// daemon ends in a consonant that takes no -ed ("happend" is a misspelling).
bool ProgramName(uint8_t* pron, const std::string& w, BCache* cache) {
  uint8_t stem[kEtaPronSize];
  size_t cut = 0;
  if (w.ends_with("rc") && w.size() >= 5) {
    cut = w.size() - 2;
  } else if (w.ends_with("d") && w.size() >= 6 && std::string_view("kgptxh").find(w[w.size() - 2]) != std::string_view::npos) {
    cut = w.size() - 1;
  } else {
    return false;
  }
  const std::string_view first(w.data(), cut);
  if (!IsCommonWord(first, false) || !DictionaryPron(stem, first, cache)) return false;
  int32_t n = 0;
  for (int32_t k = 0; stem[k] != 0 && n < kEtaPronSize - 1; ++k) pron[n++] = stem[k];
  for (size_t at = cut; at < w.size(); ++at) {
    const AlphabetPhone& letter = SpelledLetter(static_cast<size_t>(w[at] - 'a'));
    for (uint16_t k = 0; k < letter.count && n < kEtaPronSize - 1; ++k) pron[n++] = letter.phones[k];
  }
  pron[n] = 0;
  return n > 0;
}

}  // namespace

bool GetPron4Compound(uint8_t* pron, const char* word, BCache* cache) {
  if (word == nullptr) return false;
  std::string w(word);
  if (w.size() < 5 || w.size() > static_cast<size_t>(kEtaMaxTextLength)) return false;
  // "Mc" before a word of the dictionary with its capital: "McJob",
  // "McMansion" (the names, "McDonald", are the dictionary's own).
  if (w.size() >= 5 && w[0] == 'M' && w[1] == 'c' && w[2] >= 'A' && w[2] <= 'Z') {
    std::string rest = w.substr(2);
    rest[0] = static_cast<char>(rest[0] - 'A' + 'a');
    for (const char c : rest) {
      if (c < 'a' || c > 'z') return false;
    }
    uint8_t word_pron[kEtaPronSize];
    if (!DictionaryPron(word_pron, rest, cache)) return false;
    int32_t n = 0;
    // The weak vowel of the language's "a" (AH0, or AX0 in British).
    for (const uint8_t code : {Ph("M"), Ph(EnglishPhones().article_vowel), Ph("K")}) pron[n++] = code;
    for (int32_t k = 0; word_pron[k] != 0 && n < kEtaPronSize - 1; ++k) pron[n++] = word_pron[k];
    pron[n] = 0;
    return true;
  }
  // A program's name may open a sentence: its capital is lowered; so is the
  // X of a name of the X Window System before a word ("Xsession").
  if (w[0] >= 'A' && w[0] <= 'Z') {
    std::string lower = w;
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    bool small = true;
    for (const char c : lower) small = small && c >= 'a' && c <= 'z';
    if (!small) return false;
    if (w[0] == 'X') return GetPron4Compound(pron, lower.c_str(), cache);
    return ProgramName(pron, lower, cache);
  }
  // Words in small letters only: a capitalised word is rather a name
  // ("Middlesbrough" is no "middles" and "brough").
  for (const char c : w) {
    if (c < 'a' || c > 'z') return false;
  }
  if (ProgramName(pron, w, cache)) return true;
  // Endings that make a word of the stem before them ("fat|ness", "era|sure"),
  // not a second word.
  static constexpr std::string_view kEndings[] = {"able", "ible", "less", "ment", "ness", "ship", "sure", "ture",
                                                  "tion", "ted",  "ter",  "ters", "ful",  "ward", "wards"};
  uint8_t left[kEtaPronSize];
  uint8_t right[kEtaPronSize];
  // Consonant letters before a word, the letters spelled: "gcloud" G
  // cloud, "xhost", "dselect", "ddccontrol" D D C control. A run of two or
  // three stands before a word of four letters or more and is no onset of
  // an English syllable ("str", "pl", "ch").
  for (size_t run = 1; run <= 3 && run + 3 < w.size(); ++run) {
    const char last = w[run - 1];
    if (IsVowelLetter(last) || last == 'y') break;
    if (run >= 2) {
      const char before = w[run - 2];
      const bool onset = (run == 2 && (before == 's' || last == 'h' || last == 'r' || last == 'l' || last == 'w')) ||
                         (run == 3 && w[0] == 's');
      if (onset || w.size() - run < 4) continue;
    }
    const std::string_view rest(w.data() + run, w.size() - run);
    if (!IsCommonWord(rest, false) || !DictionaryPron(right, rest, cache)) continue;
    int32_t n = 0;
    for (size_t at = 0; at < run; ++at) {
      const AlphabetPhone& letter = SpelledLetter(static_cast<size_t>(w[at] - 'a'));
      for (uint16_t k = 0; k < letter.count && n < kEtaPronSize - 1; ++k) pron[n++] = letter.phones[k];
    }
    for (int32_t k = 0; right[k] != 0 && n < kEtaPronSize - 1; ++k) pron[n++] = right[k];
    pron[n] = 0;
    return n > 0;
  }
  if (w.size() < 7) return false;
  size_t best_cut = 0;
  for (size_t cut = 2; cut + 3 <= w.size(); ++cut) {
    const std::string_view first(w.data(), cut);
    const std::string_view second(w.data() + cut, w.size() - cut);
    if (IsVowelLetter(second[0])) continue;
    if (cut < 3 && first != "up" && first != "un" && first != "re") continue;
    // A short last word after a long first one is rather an ending
    // ("travers|al").
    if (second.size() == 3 && first.size() > 5) continue;
    // A letter doubled or a letter group split across the cut belongs to
    // one word ("flat|ted", "plug|gable", "mat|cher", "sun|g").
    const char a = first.back();
    const char b = second[0];
    if (a == b || (b == 'h' && std::string_view("tscpwg").find(a) != std::string_view::npos) ||
        (a == 'c' && b == 'k') || (a == 'n' && b == 'g') || (a == 't' && second.starts_with("ch"))) {
      continue;
    }
    bool ending = false;
    for (const std::string_view e : kEndings) ending = ending || second == e;
    if (ending || !IsCommonWord(first, true) || !IsCommonWord(second, false) ||
        !DictionaryPron(right, second, cache) || !DictionaryPron(left, first, cache)) {
      continue;
    }
    // The cut whose shorter part is longest, then the longer second word:
    // "data|store" over "datas|tore".
    const auto shorter = [&](size_t c) { return std::min(c, w.size() - c); };
    if (best_cut == 0 || shorter(cut) > shorter(best_cut) ||
        (shorter(cut) == shorter(best_cut) && cut < best_cut)) {
      best_cut = cut;
    }
  }
  if (best_cut == 0) return false;
  const std::string_view first(w.data(), best_cut);
  DictionaryPron(left, first, cache);
  DictionaryPron(right, std::string_view(w.data() + best_cut, w.size() - best_cut), cache);
  int32_t n = 0;
  if (first == "un" || first == "re") {
    // The prefix is weak; the word after it keeps its stress.
    pron[n++] = first == "un" ? Ph("AH0") : Ph("R");
    pron[n++] = first == "un" ? Ph("N") : Ph("IY0");
    for (int32_t k = 0; right[k] != 0 && n < kEtaPronSize - 1; ++k) pron[n++] = right[k];
  } else {
    for (int32_t k = 0; left[k] != 0 && n < kEtaPronSize - 1; ++k) pron[n++] = left[k];
    for (int32_t k = 0; right[k] != 0 && n < kEtaPronSize - 1; ++k) pron[n++] = Secondary(right[k]);
  }
  pron[n] = 0;
  return n > 0;
}

bool CompoundInSmallLetters(uint8_t* reading, const char* piece, BCache* cache) {
  char lower[kEtaTextSize];
  size_t k = 0;
  for (; piece[k] != '\0' && k + 1 < sizeof lower; ++k) lower[k] = EtaLower(piece[k]);
  lower[k] = '\0';
  return EtaIsUpper(piece[0]) && GetPron4Compound(reading, lower, cache);
}

}  // namespace qx::eng
