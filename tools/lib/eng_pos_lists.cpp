/*
 * Turns tagged lexicon entries into English word lists. NormalisedPosLexicon comes first: it folds
 * words to lower case, drops unsuitable ones and merges duplicates, and the other list functions
 * rely on that, since they check neither spelling nor repeats. Each of them picks a word's most
 * likely tag through BestTag and maps it to a class number, a tag handle or a closed-class test.
 * No state is kept between calls.
 */
#include "lib/eng_pos_lists.h"

#include <algorithm>
#include <map>

#include "lang/eng/analysis/tag_set.h"

namespace qx::tools {
namespace {

constexpr size_t kMaxListWordLength = 29;
constexpr size_t kMaxFunctionWords = 254;

// At least one letter is required, so "''" is dropped while "o'clock" passes. Capitals fail too,
// which is why the caller lowers the word before asking.
bool IsListWord(std::string_view word) {
  if (word.empty() || word.size() > kMaxListWordLength) return false;
  bool letter = false;
  for (const char c : word) {
    if (c >= 'a' && c <= 'z') {
      letter = true;
    } else if (c != '\'' && c != '-') {
      return false;
    }
  }
  // A group joins words: no hyphen at an end or twice in a row.
  return letter && word.front() != '-' && word.back() != '-' && word.find("--") == std::string_view::npos;
}

int PosListTagHandle(std::string_view tag) {
  for (int handle = 0; handle < eng::ZRTAGSETLEN; ++handle) {
    if (tag == eng::ZRTAGSET[handle]) return handle;
  }
  return -1;
}

bool IsClosedClass(std::string_view tag) {
  constexpr std::string_view kClosed[] = {"CC",  "DT",   "EX", "IN",  "MD", "PDT", "POS", "PRP",
                                          "PRP$", "RP", "TO", "WDT", "WP", "WP$", "WRB"};
  return std::find(std::begin(kClosed), std::end(kClosed), tag) != std::end(kClosed);
}

}  // namespace

// JJ and RB are matched as prefixes to take in JJR, JJS, RBR and RBS. WRB does not start with RB
// and so reaches its own test.
int PosClassOfTag(std::string_view tag) {
  if (tag == "NN" || tag == "NNS") return kPosClassNoun;
  if (tag == "NNP" || tag == "NNPS") return kPosClassProperNoun;
  if (tag == "VB" || tag == "VBP" || tag == "VBZ") return kPosClassVerb;
  if (tag == "VBD" || tag == "VBN" || tag == "VBG") return kPosClassParticiple;
  if (tag.starts_with("JJ")) return kPosClassAdjective;
  if (tag.starts_with("RB")) return kPosClassAdverb;
  if (tag == "DT" || tag == "PDT" || tag == "WDT") return kPosClassDeterminer;
  if (tag == "IN" || tag == "TO" || tag == "RP") return kPosClassPreposition;
  if (tag == "CC") return kPosClassConjunction;
  if (tag == "PRP" || tag == "PRP$" || tag == "WP" || tag == "WP$" || tag == "EX") return kPosClassPronoun;
  if (tag == "MD") return kPosClassModal;
  if (tag == "WRB") return kPosClassWhAdverb;
  if (tag == "CD") return kPosClassNumber;
  return kPosClassOther;
}

// Of NN at -8.109 and VB at -6.047 the larger, VB, wins. An entry without tags gives an empty
// string, which PosClassItems tests for.
std::string BestTag(const PosLexEntry& entry) {
  const auto best = std::max_element(entry.tags.begin(), entry.tags.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  return best == entry.tags.end() ? std::string() : best->first;
}

std::vector<PosLexEntry> NormalisedPosLexicon(const std::vector<PosLexEntry>& entries) {
  std::map<std::string, PosLexEntry> words;
  for (const PosLexEntry& entry : entries) {
    std::string lower = entry.word;
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (!IsListWord(lower)) continue;
    auto [at, inserted] = words.emplace(lower, entry);
    // The first spelling seen holds the place until one already in lower case replaces it: after
    // "Lead", "LEAD" is ignored and "lead" takes over. Of several lower-case entries the last one
    // stays.
    if (!inserted && entry.word != lower) continue;
    at->second = entry;
    at->second.word = lower;
  }
  std::vector<PosLexEntry> normalised;
  normalised.reserve(words.size());
  for (auto& [word, entry] : words) normalised.push_back(std::move(entry));
  return normalised;
}

std::string PosClassItems(const std::vector<PosLexEntry>& normalised) {
  std::string text;
  for (const PosLexEntry& entry : normalised) {
    const std::string tag = BestTag(entry);
    if (tag.empty()) continue;
    const char kind = entry.word.find('-') == std::string::npos ? 'G' : 'F';
    text += std::string(1, kind) + "\t" + entry.word + "\t" + std::to_string(PosClassOfTag(tag)) + "\n";
  }
  return text;
}

std::string SbdWordClassText(const std::vector<PosLexEntry>& normalised) {
  std::string text;
  for (const PosLexEntry& entry : normalised) {
    const int handle = PosListTagHandle(BestTag(entry));
    if (handle < 0 || entry.word.find('-') != std::string::npos) continue;
    text += entry.word + "|" + std::to_string(handle) + "\n";
  }
  return text;
}

std::vector<std::string> FunctionWords(const std::vector<PosLexEntry>& normalised) {
  std::vector<std::string> words;
  for (const PosLexEntry& entry : normalised) {
    // Normalised entries come in byte order, so the cap keeps the words that sort first.
    if (words.size() == kMaxFunctionWords) break;
    if (entry.word.find('-') == std::string::npos && IsClosedClass(BestTag(entry))) words.push_back(entry.word);
  }
  return words;
}

}  // namespace qx::tools
