/*
 * Aligns the letters of a word with its phones by giving each letter one leaf, which stands for no
 * phone, one phone or two. The constructor builds the leaf tables from the phone scheme and starts
 * every letter with equal probabilities; each call of Train re-estimates them once from a word
 * list, and Align then picks the likeliest path. Both walk the same grid, letters used by phones
 * used, and accept only upper-case letters and the apostrophe, the form LtsWorkingForm produces.
 */
#include "lib/lts_align.h"

#include <algorithm>
#include <utility>


namespace qx::tools {
namespace {

constexpr size_t kMaxForm = 29;

}  // namespace

// Returns 0 when no leaf fits, which is free as a mark because the constructor numbers pairs from
// 1. A nonzero result implies j + 2 <= phones.size(), so callers use column j + 2 without a check
// of their own.
uint8_t LtsAligner::PairLeaf(const std::vector<uint8_t>& phones, size_t j) const {
  if (j + 1 >= phones.size()) return 0;
  // A later leaf with the same phones wins.
  for (auto at = leaves_.pairs.rbegin(); at != leaves_.pairs.rend(); ++at) {
    if (at->first.first == phones[j] && at->first.second == phones[j + 1]) return at->second;
  }
  return 0;
}

namespace {

// The row of a letter (callers check the letters first; anything else reads
// the apostrophe's row).
size_t Row(char c) {
  const int index = LtsLetterIndex(c);
  return static_cast<size_t>(index < 0 ? kLtsLetters - 1 : index);
}

}  // namespace

int LtsLetterIndex(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c == '\'') return 26;
  return -1;
}

std::string LtsWorkingForm(std::string_view word) {
  std::string form;
  bool letter = false;
  for (const char c : word) {
    if (c >= 'a' && c <= 'z') {
      form.push_back(static_cast<char>(c - 'a' + 'A'));
      letter = true;
    } else if (c >= 'A' && c <= 'Z') {
      form.push_back(c);
      letter = true;
    } else if (c == '\'') {
      form.push_back(c);
    } else {
      return {};
    }
  }
  // "McCoy" becomes "MACCOY", while "MCS", with no vowel after the prefix, stays as it is. The
  // length test comes afterwards, so the inserted A counts towards the limit.
  if (form.size() >= 3 && form.starts_with("MC") && form.find_first_of("AEIOUY", 2) != std::string::npos) {
    form.insert(1, 1, 'A');
  }
  if (!letter || form.size() > kMaxForm) return {};
  return form;
}

LtsAligner::LtsAligner(const EngPhoneScheme& scheme) {
  const int last = std::min(scheme.last_leaf, kLtsLeafLimit - 1);
  std::array<bool, kLtsLeafLimit> usable{};
  for (int leaf = 1; leaf <= last; ++leaf) usable[static_cast<size_t>(leaf)] = true;
  for (const uint8_t leaf : scheme.unused_leaves) {
    if (leaf < kLtsLeafLimit) usable[leaf] = false;
  }
  int choices = 0;
  for (int leaf = 1; leaf <= last; ++leaf) {
    const auto& phones = (*scheme.leaf_phones)[static_cast<size_t>(leaf)];
    leaves_.count[static_cast<size_t>(leaf)] = static_cast<uint8_t>(phones.size());
    if (!usable[static_cast<size_t>(leaf)]) continue;
    ++choices;
    // If two usable leaves have the same single phone, the later one replaces the earlier,
    // matching the order in which PairLeaf searches.
    if (phones.size() == 1) leaves_.single[phones[0]] = static_cast<uint8_t>(leaf);
    if (phones.size() == 2) leaves_.pairs.push_back({{phones[0], phones[1]}, static_cast<uint8_t>(leaf)});
  }
  // With four usable leaves each starts at 0.25. An unused leaf starts at zero and stays there,
  // since Train only scales the present probabilities.
  for (auto& row : probability_) {
    for (int leaf = 1; leaf <= last; ++leaf) {
      row[static_cast<size_t>(leaf)] = usable[static_cast<size_t>(leaf)] ? 1.0 / choices : 0.0;
    }
  }
}

// One pass of expectation-maximisation. forms and phones run in parallel, so phones needs an entry
// for each form. Counts are gathered under the old table, which changes only after the last word;
// the order of the words therefore carries no weight.
void LtsAligner::Train(const std::vector<std::string>& forms, const std::vector<std::vector<uint8_t>>& phones) {
  std::array<std::array<double, kLtsLeafLimit>, kLtsLetters> counts{};
  std::vector<double> alpha;
  std::vector<double> beta;
  for (size_t w = 0; w < forms.size(); ++w) {
    const std::string& form = forms[w];
    const std::vector<uint8_t>& ph = phones[w];
    const size_t n = form.size();
    const size_t m = ph.size();
    // A letter takes at most two phones, so more than 2 * n cannot be placed; such words are
    // skipped without a message.
    if (n == 0 || m > 2 * n || !std::all_of(form.begin(), form.end(), [](char c) { return LtsLetterIndex(c) >= 0; })) {
      continue;
    }
    const size_t width = m + 1;
    // Cell i * width + j of alpha sums the probability of all ways in which the first i letters
    // give the first j phones; beta holds the same for what remains after that point.
    alpha.assign((n + 1) * width, 0.0);
    beta.assign((n + 1) * width, 0.0);
    alpha[0] = 1.0;
    for (size_t i = 0; i < n; ++i) {
      const auto& p = probability_[Row(form[i])];
      for (size_t j = 0; j <= m; ++j) {
        const double a = alpha[i * width + j];
        if (a == 0.0) continue;
        alpha[(i + 1) * width + j] += a * p[kLtsSilentLeaf];
        if (j < m && leaves_.single[ph[j]] != 0) alpha[(i + 1) * width + j + 1] += a * p[leaves_.single[ph[j]]];
        if (const uint8_t pair = PairLeaf(ph, j); pair != 0) alpha[(i + 1) * width + j + 2] += a * p[pair];
      }
    }
    const double total = alpha[n * width + m];
    // No path covers the word, and the shares below would divide by zero.
    if (total <= 0.0) continue;
    beta[n * width + m] = 1.0;
    for (size_t i = n; i-- > 0;) {
      const auto& p = probability_[Row(form[i])];
      auto& c = counts[Row(form[i])];
      for (size_t j = 0; j <= m; ++j) {
        const double a = alpha[i * width + j];
        double b = 0.0;
        auto step = [&](uint8_t leaf, size_t to) {
          const double flow = p[leaf] * beta[(i + 1) * width + to];
          b += flow;
          // Adds the share of the word's probability that runs through this step. If two
          // alignments score 0.03 and 0.01, their steps count 0.75 and 0.25, so an unlikely word
          // weighs as much per letter as a likely one.
          if (a != 0.0) c[leaf] += a * flow / total;
        };
        step(kLtsSilentLeaf, j);
        if (j < m && leaves_.single[ph[j]] != 0) step(leaves_.single[ph[j]], j + 1);
        if (const uint8_t pair = PairLeaf(ph, j); pair != 0) step(pair, j + 2);
        beta[i * width + j] = b;
      }
    }
  }
  for (size_t letter = 0; letter < counts.size(); ++letter) {
    double sum = 0.0;
    for (const double c : counts[letter]) sum += c;
    // A letter not met in training keeps its old row.
    if (sum <= 0.0) continue;
    for (size_t leaf = 0; leaf < counts[letter].size(); ++leaf) probability_[letter][leaf] = counts[letter][leaf] / sum;
  }
}

bool LtsAligner::Align(std::string_view form, const std::vector<uint8_t>& phones, std::vector<uint8_t>* leaves) const {
  const size_t n = form.size();
  const size_t m = phones.size();
  leaves->clear();
  if (n == 0 || m > 2 * n) return false;
  for (const char c : form) {
    if (LtsLetterIndex(c) < 0) return false;
  }
  const size_t width = m + 1;
  // -1 marks a cell not reached, so even a score of zero is recorded, though it is not extended.
  std::vector<double> best((n + 1) * width, -1.0);
  std::vector<uint8_t> from_leaf((n + 1) * width, 0);
  best[0] = 1.0;
  for (size_t i = 0; i < n; ++i) {
    const auto& p = probability_[Row(form[i])];
    for (size_t j = 0; j <= m; ++j) {
      const double a = best[i * width + j];
      if (a <= 0.0) continue;
      auto step = [&](uint8_t leaf, size_t to) {
        const double score = a * p[leaf];
        // On a tie the first score stays. Columns are visited in ascending order, so the leaf with
        // more phones wins.
        if (score > best[(i + 1) * width + to]) {
          best[(i + 1) * width + to] = score;
          from_leaf[(i + 1) * width + to] = leaf;
        }
      };
      step(kLtsSilentLeaf, j);
      if (j < m && leaves_.single[phones[j]] != 0) step(leaves_.single[phones[j]], j + 1);
      if (const uint8_t pair = PairLeaf(phones, j); pair != 0) step(pair, j + 2);
    }
  }
  if (best[n * width + m] <= 0.0) return false;
  leaves->assign(n, 0);
  size_t j = m;
  // Walks back from the last cell, each leaf's phone count giving the previous column: with 2
  // letters and 3 phones, a last leaf of one phone leads to column 2 and a first leaf of two to
  // column 0. The silent step keeps its column, so this relies on that leaf having a count of 0.
  for (size_t i = n; i-- > 0;) {
    const uint8_t leaf = from_leaf[(i + 1) * width + j];
    (*leaves)[i] = leaf;
    j -= leaves_.count[leaf];
  }
  return true;
}

}  // namespace qx::tools
