/*
 * Works out which phone pairs a line of speech holds and picks dictionary words to speak the pairs
 * still wanted. ParseCmuLexicon turns dictionary text into words, and ChooseCarrierLines takes
 * such words through three passes that share one shrinking set of open pairs: a greedy choice by
 * the pairs inside words, grouping into lines, then extra lines for pairs that only word edges
 * make. LineDiphones tells the last two passes what a finished line covers. DiphoneWalk stands
 * apart and needs only a phone list.
 */
#include "voice/diphone_carriers.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <queue>
#include <sstream>

#include "voice/phone_labels.h"

namespace qx::tools {

// Slides a window of two along the phones, starting from the pause: A B gives pau-A, A-B and
// B-pau. An empty line yields no pairs, not pau-pau.
std::set<Diphone> LineDiphones(std::span<const std::string> phones) {
  std::set<Diphone> pairs;
  std::string previous(kPauseName);
  for (const std::string& p : phones) {
    pairs.insert({previous, p});
    previous = p;
  }
  if (!phones.empty()) pairs.insert({previous, std::string(kPauseName)});
  return pairs;
}

std::vector<std::string> DiphoneWalk(std::span<const std::string> phones) {
  // Nodes: "pau" and the phones; Hierholzer's algorithm from "pau".
  std::vector<std::string> nodes{std::string(kPauseName)};
  for (const std::string& p : phones) {
    if (std::find(nodes.begin(), nodes.end(), p) == nodes.end()) nodes.push_back(p);
  }
  const size_t n = nodes.size();
  // Edges leave a node in index order, so one counter per node marks the used ones. With n nodes
  // the walk has n * n + 1 entries: a single phone A gives pau pau A A pau.
  std::vector<size_t> next_edge(n, 0);  // edges of node v: v -> 0, 1, ..., n - 1
  std::vector<size_t> stack{0};
  std::vector<size_t> circuit;
  while (!stack.empty()) {
    const size_t v = stack.back();
    if (next_edge[v] < n) {
      stack.push_back(next_edge[v]++);
    } else {
      // A node is recorded only once its edges are used up, so the circuit comes out backwards and
      // is reversed below.
      circuit.push_back(v);
      stack.pop_back();
    }
  }
  std::reverse(circuit.begin(), circuit.end());
  std::vector<std::string> walk;
  for (const size_t v : circuit) walk.push_back(nodes[v]);
  return walk;
}

std::vector<LexiconWord> ParseCmuLexicon(const std::string& text, int32_t* skipped) {
  std::vector<LexiconWord> words;
  std::istringstream in(text);
  std::string previous;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.rfind(";;;", 0) == 0) continue;
    std::istringstream fields(line);
    std::string word;
    fields >> word;
    // These lines do not count in *skipped.
    if (word.find('(') != std::string::npos) continue;  // alternative pronunciation
    bool alphabetic = !word.empty();
    for (const char c : word) alphabetic = alphabetic && std::isalpha(static_cast<unsigned char>(c)) != 0;
    LexiconWord entry;
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    entry.word = word;
    bool known = true;
    for (std::string phone; fields >> phone;) {
      const std::string base = BaseName(phone);
      // One unusable phone rejects the whole line, because leaving it out would join its
      // neighbours into a pair the word does not have.
      known = known && !base.empty() && base != kPauseName;
      entry.phones.push_back(base);
    }
    if (!alphabetic || !known || entry.phones.empty()) {
      ++*skipped;
      continue;
    }
    // Only neighbouring repeats are dropped. As previous moves only on an accepted word, a
    // readable entry can still stand in for an unreadable one before it.
    if (word == previous) continue;
    previous = word;
    words.push_back(std::move(entry));
  }
  return words;
}

std::vector<std::vector<std::string>> ChooseCarrierLines(std::span<const LexiconWord> lexicon,
                                                         const std::set<Diphone>& wanted, int32_t words_per_line,
                                                         std::set<Diphone>* missing) {
  std::set<Diphone> open = wanted;
  // Words in order of preference among equal gains: shorter, then alphabetical.
  std::vector<size_t> order(lexicon.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (lexicon[a].phones.size() != lexicon[b].phones.size()) return lexicon[a].phones.size() < lexicon[b].phones.size();
    return lexicon[a].word < lexicon[b].word;
  });
  auto inner_pairs = [&](size_t w) {
    std::vector<Diphone> pairs;
    const auto& p = lexicon[w].phones;
    for (size_t k = 0; k + 1 < p.size(); ++k) pairs.push_back({p[k], p[k + 1]});
    return pairs;
  };
  // Counts distinct open pairs, so a pair that occurs twice in a word counts once.
  auto gain = [&](size_t w) {
    std::set<Diphone> adds;
    for (const Diphone& d : inner_pairs(w)) {
      if (open.count(d) != 0) adds.insert(d);
    }
    return static_cast<int32_t>(adds.size());
  };

  // Lazy greedy over the words' inner pairs: a gain only shrinks as pairs
  // are covered, so a word whose fresh gain still leads is the best.
  using Entry = std::pair<int32_t, int64_t>;  // gain, -rank
  // The queue yields its largest entry first, hence the negated rank: at equal gain, ranks 2 and 5
  // are stored as -2 and -5, and rank 2 wins.
  std::priority_queue<Entry> queue;
  for (size_t rank = 0; rank < order.size(); ++rank) {
    const int32_t g = gain(order[rank]);
    if (g > 0) queue.push({g, -static_cast<int64_t>(rank)});
  }
  std::vector<size_t> chosen;
  while (!queue.empty()) {
    const auto [old_gain, negative_rank] = queue.top();
    queue.pop();
    const size_t w = order[static_cast<size_t>(-negative_rank)];
    const int32_t fresh = gain(w);
    if (fresh <= 0) continue;
    // Stored gains are upper bounds. A word stored with 3 that now adds only 1 goes back with 1,
    // behind a word stored with 2.
    if (fresh < old_gain) {
      queue.push({fresh, negative_rank});
      continue;
    }
    chosen.push_back(w);
    for (const Diphone& d : inner_pairs(w)) open.erase(d);
  }

  std::vector<std::vector<std::string>> lines;
  auto add_line = [&](const std::vector<size_t>& words) {
    std::vector<std::string> line;
    std::vector<std::string> phones;
    for (const size_t w : words) {
      line.push_back(lexicon[w].word);
      phones.insert(phones.end(), lexicon[w].phones.begin(), lexicon[w].phones.end());
    }
    // Also closes the pairs across word joins and at the pauses, which the greedy pass ignored, so
    // the edge pass adds no lines for them.
    for (const Diphone& d : LineDiphones(phones)) open.erase(d);
    lines.push_back(std::move(line));
  };
  // At least 1, since a step of 0 would never end the loop. Seven words at 3 per line give lines
  // of 3, 3 and 1.
  const auto per_line = static_cast<size_t>(std::max(1, words_per_line));
  for (size_t i = 0; i < chosen.size(); i += per_line) {
    add_line(std::vector<size_t>(chosen.begin() + static_cast<std::ptrdiff_t>(i),
                                 chosen.begin() + static_cast<std::ptrdiff_t>(std::min(chosen.size(), i + per_line))));
  }

  // Pairs only word edges make: the shortest word ending in the first phone
  // beside the shortest word starting with the second (or a line edge).
  std::map<std::string, size_t> first_ending;
  std::map<std::string, size_t> first_starting;
  for (const size_t w : order) {
    // The order runs from the shortest word and emplace keeps the first entry, so each phone gets
    // its shortest word. Each word must have at least one phone, as ParseCmuLexicon ensures.
    first_ending.emplace(lexicon[w].phones.back(), w);
    first_starting.emplace(lexicon[w].phones.front(), w);
  }
  const std::string pause(kPauseName);
  // A copy, because add_line erases from open during the loop; a pair that an earlier line
  // happened to cover is then passed over.
  std::vector<Diphone> edges(open.begin(), open.end());
  for (const Diphone& d : edges) {
    if (open.count(d) == 0) continue;
    std::vector<size_t> words;
    if (d.first != pause) {
      const auto it = first_ending.find(d.first);
      if (it == first_ending.end()) continue;
      words.push_back(it->second);
    }
    if (d.second != pause) {
      const auto it = first_starting.find(d.second);
      if (it == first_starting.end()) continue;
      words.push_back(it->second);
    }
    // The pair pau-pau asks for no word, so it gets no line and stays missing.
    if (!words.empty()) add_line(words);
  }
  *missing = open;
  return lines;
}

}  // namespace qx::tools
