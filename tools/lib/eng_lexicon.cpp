#include "lib/eng_lexicon.h"

#include <algorithm>
#include <array>
#include <span>
#include <map>
#include <set>
#include <unordered_map>

#include "lang/eng/analysis/tag_set.h"
#include "lang/common/phone_set.h"

namespace qx::tools {
namespace {

constexpr size_t kMaxWordLength = 29;
constexpr size_t kMaxPhones = 65;
constexpr size_t kMaxLexiconGroups = 5;
// A node holds the POS bytes of all groups, a separator between groups and
// an end mark in 20 bytes.
constexpr size_t kPosListBytes = 20;

// The reading families of Festival's homograph tags.
enum class Family { kNone, kNoun, kVerb, kAdjective, kPast, kDeterminer };

Family FamilyOfTag(std::string_view tag) {
  if (tag == "n") return Family::kNoun;
  if (tag == "v") return Family::kVerb;
  if (tag == "j") return Family::kAdjective;
  if (tag == "v_p") return Family::kPast;
  if (tag == "dt") return Family::kDeterminer;
  return Family::kNone;
}

// The family a Penn tag of the part-of-speech lexicon belongs to.
Family FamilyOfPennTag(std::string_view tag) {
  if (tag.starts_with("NN")) return Family::kNoun;
  if (tag == "VBD" || tag == "VBN") return Family::kPast;
  if (tag.starts_with("VB")) return Family::kVerb;
  if (tag.starts_with("JJ") || tag.starts_with("RB")) return Family::kAdjective;
  if (tag == "DT") return Family::kDeterminer;
  return Family::kNone;
}

int LexiconTagHandle(std::string_view tag) {
  for (int handle = 0; handle < eng::ZRTAGSETLEN; ++handle) {
    if (tag == eng::ZRTAGSET[handle]) return handle;
  }
  return -1;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Whether two phone strings hold the same phones, stress aside.
bool SameBase(const std::vector<uint8_t>& a, std::span<const uint8_t> b,
              const EngPhoneScheme& scheme = UsPhoneScheme()) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&scheme](uint8_t x, uint8_t y) {
           return scheme.BaseOf(x) == scheme.BaseOf(y);
         });
}

// Written out element by element: the library's comparison of byte vectors
// trips GCC's object-size check in optimised builds.
bool SamePhones(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// The vowel of primary stress of a reading. Festival marks a secondary
// stress with 1 as well ("increase" n IH1 N K R IY1 S, "protest" v
// P R OW1 T EH1 S T): of several, the first is a noun's or an adjective's,
// the last a verb's, as English shifts the stress of such pairs.
size_t PrimaryVowel(const std::vector<uint8_t>& phones, Family family,
                    const EngPhoneScheme& scheme = UsPhoneScheme()) {
  size_t primary = phones.size();
  for (size_t i = 0; i < phones.size(); ++i) {
    if (!scheme.IsPrimary(phones[i])) continue;
    if (primary == phones.size() || family == Family::kVerb || family == Family::kPast) primary = i;
  }
  return primary;
}

// How well a CMU reading agrees in stress with Festival's reading of the
// same phones: first whether they put the primary stress on the same
// vowel, then how many vowels carry the same digit.
int StressAgreement(const std::vector<uint8_t>& cmu, const std::vector<uint8_t>& festival, Family family) {
  int same = 0;
  for (size_t i = 0; i < cmu.size() && i < festival.size(); ++i) same += cmu[i] == festival[i] ? 1 : 0;
  const bool primary_together = PrimaryVowel(cmu, Family::kNoun) == PrimaryVowel(festival, family);
  return (primary_together ? 1000 : 0) + same;
}

struct Reading {
  Family family;
  std::vector<uint8_t> phones;
  std::vector<std::string> tags;
  double best = -1e300;  // the best log probability of its tags
};

// The default tags of a family that the part-of-speech lexicon gave none.
std::vector<std::string> DefaultTags(Family family, std::string_view word) {
  const bool plural = word.size() > 2 && word.back() == 's' && word[word.size() - 2] != 's';
  switch (family) {
    case Family::kNoun: return {plural ? "NNS" : "NN"};
    case Family::kVerb:
      if (plural) return {"VBZ"};
      if (word.ends_with("ed")) return {"VBD", "VBN"};
      if (word.ends_with("ing")) return {"VBG"};
      return {"VB", "VBP"};
    case Family::kAdjective: return {"JJ"};
    case Family::kPast: return {"VBD", "VBN"};
    case Family::kDeterminer: return {"DT"};
    case Family::kNone: break;
  }
  return {};
}

// The readings of a homograph: Festival's tagged pronunciations (its own
// phones replaced by the CMU reading with the same phones), the lexicon's
// tags shared out by family, equal pronunciations merged, the most likely
// reading first. Empty when the word is no homograph.
std::vector<Reading> HomographReadings(std::string_view word, const std::vector<const FestivalEntry*>& festival,
                                       const std::vector<const CmuEntry*>& cmu, const PosLexEntry* poslex) {
  std::vector<Reading> readings;
  for (const FestivalEntry* entry : festival) {
    const Family family = FamilyOfTag(entry->tag);
    if (family == Family::kNone) continue;
    Reading reading{family, entry->phones, {}};
    const CmuEntry* best = nullptr;
    for (const CmuEntry* variant : cmu) {
      if (!SameBase(variant->phones, entry->phones)) continue;
      if (best == nullptr || StressAgreement(variant->phones, entry->phones, family) >
                                 StressAgreement(best->phones, entry->phones, family)) {
        best = variant;
      }
    }
    if (best != nullptr) reading.phones = best->phones;
    readings.push_back(std::move(reading));
  }
  bool distinct = false;
  for (const Reading& reading : readings) distinct = distinct || !SamePhones(reading.phones, readings[0].phones);
  if (!distinct) return {};

  // The lexicon's tags go to the reading of their family; adjectives and
  // adverbs without an adjective reading go with the noun, past forms
  // without a past reading with the verb.
  auto find = [&](Family family) -> Reading* {
    for (Reading& reading : readings) {
      if (reading.family == family) return &reading;
    }
    return nullptr;
  };
  if (poslex != nullptr) {
    for (const auto& [tag, probability] : poslex->tags) {
      Family family = FamilyOfPennTag(tag);
      Reading* target = find(family);
      if (target == nullptr && family == Family::kAdjective) target = find(Family::kNoun);
      if (target == nullptr && family == Family::kPast) target = find(Family::kVerb);
      if (target == nullptr || LexiconTagHandle(tag) < 0) continue;
      target->tags.push_back(tag);
      target->best = std::max(target->best, probability);
    }
  }
  for (Reading& reading : readings) {
    if (reading.tags.empty()) reading.tags = DefaultTags(reading.family, word);
  }
  // Readings with the same pronunciation become one; a tag stays with the
  // first reading that has it.
  std::vector<Reading> merged;
  for (Reading& reading : readings) {
    auto same = std::find_if(merged.begin(), merged.end(),
                             [&](const Reading& r) { return SamePhones(r.phones, reading.phones); });
    if (same == merged.end()) {
      merged.push_back(std::move(reading));
      continue;
    }
    same->tags.insert(same->tags.end(), reading.tags.begin(), reading.tags.end());
    same->best = std::max(same->best, reading.best);
  }
  std::stable_sort(merged.begin(), merged.end(), [](const Reading& a, const Reading& b) { return a.best > b.best; });
  std::set<std::string> used;
  size_t bytes = 0;
  std::vector<Reading> kept;
  for (Reading& reading : merged) {
    std::vector<std::string> tags;
    for (const std::string& tag : reading.tags) {
      if (used.insert(tag).second) tags.push_back(tag);
    }
    // POS bytes plus a separator or the end mark must fit the node's list.
    if (tags.empty() || kept.size() == kMaxLexiconGroups || bytes + tags.size() + 1 > kPosListBytes) continue;
    bytes += tags.size() + 1;
    reading.tags = std::move(tags);
    kept.push_back(std::move(reading));
  }
  return kept.size() < 2 ? std::vector<Reading>{} : kept;
}

EngDictEntry EntryOf(std::string_view word, const std::vector<Reading>& readings) {
  EngDictEntry entry;
  entry.word = std::string(word);
  for (const Reading& reading : readings) {
    EngPronGroup group;
    for (const std::string& tag : reading.tags) group.handles.push_back(static_cast<uint8_t>(LexiconTagHandle(tag)));
    group.phones = reading.phones;
    entry.groups.push_back(std::move(group));
  }
  return entry;
}

// The clitics the analyser cuts off words and reads by rule from the
// pronunciation before them (and only when the dictionary lacks them).
bool IsClitic(std::string_view word) {
  constexpr std::string_view kClitics[] = {"'s", "'ve", "'em", "'re", "'ll", "'d", "'m", "n't"};
  return std::find(std::begin(kClitics), std::end(kClitics), word) != std::end(kClitics);
}

bool IsConsonantLetter(char c) {
  return c >= 'a' && c <= 'z' && c != 'a' && c != 'e' && c != 'i' && c != 'o' && c != 'u' && c != 'y';
}

// Cuts `phones` into one segment per part, each with the phones (stress
// aside) of one of the part's readings. Fills `cuts` with the segment ends.
bool CutPhones(std::span<const uint8_t> phones, const std::vector<const std::vector<const CmuEntry*>*>& parts,
               size_t part, const EngPhoneScheme& scheme, std::vector<size_t>* cuts) {
  if (part == parts.size()) return phones.empty();
  for (const CmuEntry* reading : *parts[part]) {
    const size_t n = reading->phones.size();
    if (n > phones.size() || !SameBase(reading->phones, phones.first(n), scheme)) continue;
    cuts->push_back(n);
    if (CutPhones(phones.subspan(n), parts, part + 1, scheme, cuts)) return true;
    cuts->pop_back();
  }
  return false;
}

}  // namespace

bool IsDictionaryWord(std::string_view word) {
  if (word.empty() || word.size() > kMaxWordLength) return false;
  bool letter = false;
  for (size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    if (c >= 'a' && c <= 'z') {
      letter = true;
    } else if (c != '\'' && c != '.' && c != '-') {
      return false;
    } else if (c == '.' && i + 1 < word.size() && word[i + 1] != '.') {
      // A period inside the word: a dotted abbreviation ("u.s.", "e.g.") or
      // a letter's plural ("u.s"). The preprocessor drops the closing period
      // of an abbreviation before the look-up, so "U.S." would find the
      // plural "u.s" ("use"); left out, such words are spelled.
      return false;
    }
  }
  return letter;
}

std::vector<EngDictEntry> BuildPronDictionary(const EngLexiconInput& input, EngLexiconReport* report) {
  std::map<std::string, std::vector<const CmuEntry*>> cmu;
  std::vector<std::string> order;
  for (const CmuEntry& entry : input.cmu) {
    if (!IsDictionaryWord(entry.word) || IsClitic(entry.word) || entry.phones.size() > kMaxPhones) {
      if (entry.variant == 1) ++report->skipped_words;
      continue;
    }
    auto& readings = cmu[entry.word];
    if (readings.empty()) order.push_back(entry.word);
    readings.push_back(&entry);
  }
  for (auto& [word, readings] : cmu) {
    std::stable_sort(readings.begin(), readings.end(),
                     [](const CmuEntry* a, const CmuEntry* b) { return a->variant < b->variant; });
  }
  std::unordered_map<std::string, std::vector<const FestivalEntry*>> festival;
  for (const FestivalEntry& entry : input.festival) festival[Lower(entry.word)].push_back(&entry);
  // The lexicon lists some words in several cases; the lower-case one wins.
  std::unordered_map<std::string, const PosLexEntry*> poslex;
  for (const PosLexEntry& entry : input.poslex) {
    const std::string key = Lower(entry.word);
    auto [at, inserted] = poslex.emplace(key, &entry);
    if (!inserted && entry.word == key) at->second = &entry;
  }
  std::map<std::string, const EngDictEntry*> hand;
  for (const EngDictEntry& entry : input.hand_entries) hand[Lower(entry.word)] = &entry;

  std::vector<EngDictEntry> entries;
  entries.reserve(order.size() + hand.size());
  for (const std::string& word : order) {
    if (const auto at = hand.find(word); at != hand.end()) {
      entries.push_back(*at->second);
      entries.back().word = word;
      ++report->hand_entries;
      hand.erase(at);
    } else {
      const auto tagged = festival.find(word);
      const auto pos = poslex.find(word);
      std::vector<Reading> readings;
      if (tagged != festival.end()) {
        const std::vector<const CmuEntry*> none;
        readings = HomographReadings(word, tagged->second, input.match_tagged_readings ? cmu[word] : none,
                                     pos == poslex.end() ? nullptr : pos->second);
      }
      if (readings.empty()) {
        EngDictEntry entry;
        entry.word = word;
        entry.groups.push_back(EngPronGroup{{}, cmu[word].front()->phones});
        entries.push_back(std::move(entry));
      } else {
        entries.push_back(EntryOf(word, readings));
      }
    }
    if (entries.back().groups.size() > 1) ++report->homographs;
  }
  for (const auto& [word, entry] : hand) {
    entries.push_back(*entry);
    entries.back().word = word;
    ++report->hand_entries;
    if (entry->groups.size() > 1) ++report->homographs;
  }
  report->words = static_cast<int64_t>(entries.size());
  return entries;
}

std::vector<EngExceptionEntry> BuildHyphenExceptions(const std::vector<CmuEntry>& cmu, const EngPhoneScheme& scheme) {
  std::map<std::string, std::vector<const CmuEntry*>> readings;
  for (const CmuEntry& entry : cmu) {
    if (IsDictionaryWord(entry.word)) readings[entry.word].push_back(&entry);
  }
  std::vector<EngExceptionEntry> exceptions;
  for (const auto& [word, list] : readings) {
    if (word.find('-') == std::string::npos) continue;
    std::vector<std::string> parts;
    size_t at = 0;
    for (;;) {
      const size_t dash = word.find('-', at);
      parts.push_back(word.substr(at, dash == std::string::npos ? std::string::npos : dash - at));
      if (dash == std::string::npos) break;
      at = dash + 1;
    }
    std::vector<const std::vector<const CmuEntry*>*> part_readings;
    for (const std::string& part : parts) {
      const auto found = readings.find(part);
      if (part.empty() || found == readings.end()) break;
      part_readings.push_back(&found->second);
    }
    if (part_readings.size() != parts.size() || parts.size() < 2) continue;
    const std::vector<uint8_t>& phones = list.front()->phones;
    std::vector<size_t> cuts;
    if (!CutPhones(phones, part_readings, 0, scheme, &cuts)) continue;
    EngExceptionEntry entry{word, {}};
    bool differs = false;
    size_t start = 0;
    for (size_t k = 0; k < cuts.size(); ++k) {
      if (k > 0) entry.phones.push_back(scheme.word_break);
      const auto segment = std::span(phones).subspan(start, cuts[k]);
      entry.phones.insert(entry.phones.end(), segment.begin(), segment.end());
      const std::vector<uint8_t>& own = part_readings[k]->front()->phones;
      differs = differs || !std::equal(segment.begin(), segment.end(), own.begin(), own.end());
      start += cuts[k];
    }
    if (differs) exceptions.push_back(std::move(entry));
  }
  return exceptions;
}

std::string ConsonantClusterText(const std::vector<std::string>& words, int min_count) {
  constexpr int kWhole = 0, kStart = 1, kInside = 2, kEnd = 3;
  std::map<std::string, std::array<int, 4>> counts;
  for (const std::string& raw : words) {
    const std::string word = Lower(raw);
    if (word.empty() || word.find_first_not_of("abcdefghijklmnopqrstuvwxyz'") != std::string::npos) continue;
    size_t run_start = 0;
    size_t run = 0;
    auto note = [&](int place) {
      if (run >= 2 && run <= 8) ++counts[word.substr(run_start, run)][static_cast<size_t>(place)];
    };
    for (size_t i = 0; i < word.size(); ++i) {
      const char c = word[i];
      if (c == '\'') {
        run = 0;
      } else if (!IsConsonantLetter(c)) {
        note(run_start == 0 ? kStart : kInside);
        run = 0;
      } else {
        if (run == 0) run_start = i;
        ++run;
        if (i + 1 == word.size()) note(run_start == 0 ? kWhole : kEnd);
      }
    }
  }
  std::string text;
  for (const auto& [cluster, places] : counts) {
    std::string flags;
    for (const int count : places) flags.push_back(count >= min_count ? '1' : '0');
    if (flags != "0000") text += cluster + "|" + flags + "\n";
  }
  return text;
}

}  // namespace qx::tools
