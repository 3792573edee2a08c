/*
 * Takes phones to espeak-ng and back through one shared map. On the way out, EspeakSyllables and
 * EspeakClauseEnds read stress and punctuation, EspeakSlotStress fits the stress to the line's
 * slots, and EspeakPhonemeInput writes the marks into the phoneme string. On the way back,
 * ParseEspeakLabels reads timed labels and EspeakLabelsAsPhones folds them into phones. Stress
 * slots are known only by their position in the line, so the marks must be made from the same
 * words and map that they are written with. The counters are added to, not reset, so the caller
 * must initialise them and can total several calls.
 */
#include "voice/espeak_phones.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace qx::voice {

EspeakPhoneMap ParseEspeakPhoneMap(std::string_view text, int32_t* bad) {
  EspeakPhoneMap map;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    const size_t hash = line.find('#');
    // Cut before the fields are split, so neither a name nor a mnemonic can contain '#', and a
    // line with only a comment counts as blank.
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    std::string name;
    if (!(fields >> name)) continue;
    std::vector<std::string> mnemonics;
    for (std::string m; fields >> m;) mnemonics.push_back(m);
    // The first definition of a name stays in the map.
    if (mnemonics.empty() || map.count(name) != 0) {
      ++*bad;
      continue;
    }
    map.emplace(name, std::move(mnemonics));
  }
  return map;
}

bool EspeakPhonemeInput(const std::vector<std::vector<std::string>>& words, const EspeakPhoneMap& map,
                        std::string* input, std::string* unknown, const EspeakLineMarks* marks) {
  // Built locally and handed over only at the end, so a failure leaves *input untouched. No words
  // give "[[]]".
  std::string out = "[[";
  bool open = true;  // within "[[...]]"
  // Runs on through the whole line without restarting at a word, matching the order of the entries
  // EspeakSlotStress returns.
  size_t slot = 0;
  for (size_t w = 0; w < words.size(); ++w) {
    if (!open) {
      out += " [[";
      open = true;
    } else if (w > 0) {
      out += ' ';
    }
    for (const std::string& phone : words[w]) {
      const auto it = map.find(phone);
      if (it == map.end()) {
        *unknown = phone;
        return false;
      }
      for (const std::string& m : it->second) {
        if (m != kEspeakStressSlot) {
          out += m;
        } else if (marks != nullptr && slot < marks->stress.size()) {
          if (marks->stress[slot] != 0) out += marks->stress[slot];
          // A slot without stress still uses up its entry; otherwise later marks would land on the
          // wrong vowels.
          ++slot;
        }
      }
    }
    if (marks != nullptr && w < marks->after_word.size() && !marks->after_word[w].empty()) {
      out += "]]";
      out += marks->after_word[w];
      open = false;
    }
  }
  // When punctuation follows the last word, the brackets are closed already.
  if (open) out += "]]";
  *input = out;
  return true;
}

std::vector<EspeakSyllable> EspeakSyllables(std::string_view mnemonics, const EspeakPhoneMap& map) {
  std::vector<std::string> vowels;
  for (const auto& [name, list] : map) {
    for (size_t i = 0; i + 1 < list.size(); ++i) {
      if (list[i] == kEspeakStressSlot) vowels.push_back(list[i + 1]);
    }
  }
  // Longest first, so that a vowel is not taken for a shorter one it starts with.
  std::sort(vowels.begin(), vowels.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() > b.size() : a < b;
  });
  // Several phones may share a vowel. The sort has put equal strings side by side, as unique
  // requires.
  vowels.erase(std::unique(vowels.begin(), vowels.end()), vowels.end());
  std::vector<EspeakSyllable> syllables;
  // The latest mark waits here across consonants for the next vowel. With the vowels "oU" and "@",
  // the text "h@l'oU" gives "@" with no stress and "oU" with primary stress.
  char pending = 0;
  for (size_t at = 0; at < mnemonics.size();) {
    const char c = mnemonics[at];
    if (c == '\'' || c == ',') {
      pending = c;
      ++at;
      continue;
    }
    const auto vowel = std::find_if(vowels.begin(), vowels.end(),
                                    [&](const std::string& v) { return mnemonics.substr(at).starts_with(v); });
    if (vowel == vowels.end()) {
      ++at;
      continue;
    }
    syllables.push_back({*vowel, pending});
    pending = 0;
    // Steps over the whole vowel so that its tail is not read as another one. This needs non-empty
    // vowels to advance, which the parser's splitting on blanks ensures.
    at += vowel->size();
  }
  return syllables;
}

std::vector<char> EspeakSlotStress(const std::vector<std::vector<std::string>>& words, const EspeakPhoneMap& map,
                                   std::span<const EspeakSyllable> syllables, int32_t* differ) {
  std::vector<std::string> ours;  // the vowel after each slot
  for (const auto& word : words) {
    for (const std::string& phone : word) {
      const auto it = map.find(phone);
      if (it == map.end()) continue;
      for (size_t i = 0; i < it->second.size(); ++i) {
        // A slot with nothing after it gets an empty name, which keeps the slot numbering in step.
        if (it->second[i] == kEspeakStressSlot) ours.push_back(i + 1 < it->second.size() ? it->second[i + 1] : "");
      }
    }
  }
  std::vector<std::string> theirs;
  for (const EspeakSyllable& s : syllables) theirs.push_back(s.vowel);
  std::vector<char> stress(ours.size(), 0);
  int32_t same = 0;
  for (const tools::AlignedPair& step : tools::AlignPhoneNames(ours, theirs)) {
    if (step.a < 0 || step.b < 0) continue;
    const auto i = static_cast<size_t>(step.a);
    const auto j = static_cast<size_t>(step.b);
    // The stress is taken even where the two vowels differ; the mismatch shows only in *differ.
    stress[i] = syllables[j].stress;
    // With four slots, three of them aligned and two of those on the same vowel, same ends at 2
    // and *differ grows by 2.
    same += ours[i] == theirs[j] ? 1 : 0;
  }
  *differ += static_cast<int32_t>(ours.size()) - same;
  return stress;
}

std::vector<std::string> EspeakClauseEnds(std::string_view text, size_t words) {
  std::vector<std::string> tokens;
  for (size_t at = 0; at < text.size();) {
    const size_t start = text.find_first_not_of(" \t\r\n", at);
    if (start == std::string_view::npos) break;
    // For the last token the search returns npos, the largest size_t, which the minimum turns into
    // the text's length.
    const size_t end = std::min(text.size(), text.find_first_of(" \t\r\n", start));
    tokens.emplace_back(text.substr(start, end - start));
    at = end;
  }
  // A token's clause end: its last punctuation mark, if it ends with marks.
  const auto clause_end = [](std::string_view token) {
    char mark = 0;
    for (size_t i = token.size(); i > 0; --i) {
      const char c = token[i - 1];
      if (c == '.' || c == '?' || c == '!') {
        // The scan runs from the end, and a sentence mark replaces a comma but not another
        // sentence mark: "what?," gives "?" and "what?!" gives "!".
        if (mark == 0 || mark == ',') mark = c;
      } else if (c == ',' || c == ';' || c == ':') {
        if (mark == 0) mark = ',';
      } else if (c != '"' && c != '\'' && c != ')' && c != ']') {
        // Quotes and closing brackets are stepped over, so "end.)" still gives "."; the first
        // other character stops the scan.
        break;
      }
    }
    return mark != 0 ? std::string(1, mark) : std::string();
  };
  std::vector<std::string> after(words);
  if (words == 0 || tokens.empty()) return after;
  if (tokens.size() == words) {
    for (size_t w = 0; w < words; ++w) after[w] = clause_end(tokens[w]);
  } else {
    // With unequal counts a token cannot be tied to a word: "room 25" is two tokens but may be
    // three spoken words. Only the end is certain to match.
    after.back() = clause_end(tokens.back());
  }
  return after;
}

bool IsEspeakPause(std::string_view mnemonic) { return !mnemonic.empty() && mnemonic[0] == '_'; }

std::vector<tools::AudioPhone> ParseEspeakLabels(std::string_view text, int32_t* bad) {
  std::vector<tools::AudioPhone> labels;
  std::istringstream in{std::string(text)};
  double last_end = 0.0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    const size_t t1 = line.find('\t');
    // Without a first tab, t1 + 1 would wrap to 0 and search from the start, so npos is passed on
    // and the one check below covers both tabs.
    const size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
    if (t2 == std::string::npos || t2 + 1 >= line.size()) {
      ++*bad;
      continue;
    }
    const std::string first = line.substr(0, t1);
    const std::string second = line.substr(t1 + 1, t2 - t1 - 1);
    char* end_a = nullptr;
    char* end_b = nullptr;
    const double start = std::strtod(first.c_str(), &end_a);
    const double end = std::strtod(second.c_str(), &end_b);
    // For an empty field strtod consumes nothing and stops at the terminator, which looks like a
    // complete number, so emptiness is tested separately.
    const bool numbers = !first.empty() && !second.empty() && *end_a == '\0' && *end_b == '\0';
    // The negated comparisons also reject NaN, which compares false with everything, and the upper
    // limit rejects infinity. The small slack allows for rounding where labels touch.
    if (!numbers || !(start >= last_end - 1e-6) || !(end > start) || end > std::numeric_limits<float>::max()) {
      ++*bad;
      continue;
    }
    labels.push_back({line.substr(t2 + 1), start, end});
    // Only accepted lines move this on, so a rejected line with a late time does not cause the
    // ones after it to be rejected.
    last_end = end;
  }
  return labels;
}

std::vector<tools::AudioPhone> EspeakLabelsAsPhones(std::span<const tools::AudioPhone> labels,
                                                    std::span<const std::string> phones, const EspeakPhoneMap& map,
                                                    int32_t* extra) {
  // What the map says the phones were spoken as, each mnemonic with its phone.
  std::vector<std::string> expected;
  // Runs parallel to expected: a phone with two spoken mnemonics appears here twice.
  std::vector<size_t> owner;
  for (size_t i = 0; i < phones.size(); ++i) {
    const auto it = map.find(phones[i]);
    if (it == map.end()) continue;
    for (const std::string& m : it->second) {
      if (m == kEspeakStressSlot) continue;  // never spoken
      expected.push_back(m);
      owner.push_back(i);
    }
  }
  std::vector<size_t> spoken;  // the labels that are not pauses
  std::vector<std::string> spoken_names;
  for (size_t j = 0; j < labels.size(); ++j) {
    if (IsEspeakPause(labels[j].name)) continue;
    spoken.push_back(j);
    spoken_names.push_back(labels[j].name);
  }
  constexpr size_t kNone = std::numeric_limits<size_t>::max();
  // Pauses and labels that match no phone keep kNone.
  std::vector<size_t> label_owner(labels.size(), kNone);
  for (const tools::AlignedPair& step : tools::AlignPhoneNames(expected, spoken_names)) {
    if (step.b < 0) continue;
    if (step.a < 0) {
      ++*extra;
      continue;
    }
    label_owner[spoken[static_cast<size_t>(step.b)]] = owner[static_cast<size_t>(step.a)];
  }
  // Each phone's span: from its first label's start to its last label's end.
  std::vector<double> start(phones.size(), -1.0);
  std::vector<double> end(phones.size(), -1.0);
  for (size_t j = 0; j < labels.size(); ++j) {
    const size_t i = label_owner[j];
    if (i == kNone) continue;
    // Labels are visited in time order, so the first start is kept while the end grows: labels at
    // 0.10-0.16 and 0.16-0.25 make one phone of 0.10-0.25.
    if (start[i] < 0.0) start[i] = labels[j].start;
    end[i] = std::max(end[i], labels[j].end);
  }
  std::vector<tools::AudioPhone> out;
  std::vector<uint8_t> emitted(phones.size(), 0);
  for (size_t j = 0; j < labels.size(); ++j) {
    if (IsEspeakPause(labels[j].name)) {
      // Pauses that touch become one: 0.00-0.20 and 0.20-0.30 give a single "pau" of 0.00-0.30.
      if (!out.empty() && out.back().name == tools::kPauseName && out.back().end >= labels[j].start - 1e-9) {
        out.back().end = labels[j].end;
      } else {
        out.push_back({std::string(tools::kPauseName), labels[j].start, labels[j].end});
      }
      continue;
    }
    const size_t i = label_owner[j];
    // A phone is written once, at its first label and with its full span; its later labels add
    // nothing.
    if (i == kNone || emitted[i] != 0) continue;
    emitted[i] = 1;
    out.push_back({phones[i], start[i], end[i]});
  }
  return out;
}

}  // namespace qx::voice
