#include "lang/eng/analysis/word_parts.h"

#include <cstring>
#include <string>
#include <string_view>

#include "lang/eng/analysis/eta_common.h"
#include "lang/eng/analysis/phone_inventory.h"
#include "lang/eng/analysis/tagger_dict.h"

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
  return false;
}

bool GetPron4Compound(uint8_t* pron, const char* word, BCache* cache) {
  if (word == nullptr) return false;
  std::string w(word);
  if (w.size() < 7 || w.size() > static_cast<size_t>(kEtaMaxTextLength)) return false;
  for (size_t i = 0; i < w.size(); ++i) {
    char& c = w[i];
    if (i == 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c < 'a' || c > 'z') return false;
  }
  uint8_t left[kEtaPronSize];
  uint8_t right[kEtaPronSize];
  // The longest first word that leaves a word after it.
  for (size_t cut = w.size() - 3; cut >= 2; --cut) {
    const std::string_view first(w.data(), cut);
    const std::string_view second(w.data() + cut, w.size() - cut);
    if (IsVowelLetter(second[0])) continue;
    const bool prefix = first == "up" || first == "un";
    if (cut < 3 && !prefix) continue;
    if (!DictionaryPron(right, second, cache) || !DictionaryPron(left, first, cache)) continue;
    int32_t n = 0;
    if (first == "un") {
      // The prefix is weak; the word after it keeps its stress.
      pron[n++] = Ph("AH0");
      pron[n++] = Ph("N");
      for (int32_t k = 0; right[k] != 0 && n < kEtaPronSize - 1; ++k) pron[n++] = right[k];
    } else {
      for (int32_t k = 0; left[k] != 0 && n < kEtaPronSize - 1; ++k) pron[n++] = left[k];
      for (int32_t k = 0; right[k] != 0 && n < kEtaPronSize - 1; ++k) pron[n++] = Secondary(right[k]);
    }
    pron[n] = 0;
    return n > 0;
  }
  return false;
}

}  // namespace qx::eng
