/*
 * Learns a letter model for each language and writes out where the two disagree. A model counts
 * letter groups when constructed, then gives smoothed probabilities; the builder scores a group by
 * the log of its English probability over its French one, and skips it when a shorter written
 * group says nearly the same. Probabilities are memoised, so the counts must be complete before
 * the first is asked for.
 */
#include "lib/cfr_english_shape.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "lang/cfr/analysis/english_shape.h"
#include "lib/data_seal.h"

namespace qx::tools {
namespace {

constexpr size_t kShapeOrder = static_cast<size_t>(qx::cfr::kEnglishShapeOrder);
// A context seen n times weighs its own estimate n / (n + kShapeContextWeight).
constexpr double kShapeContextWeight = 5.0;
// Letters and edges a group's last byte may be: a to z and "$".
constexpr double kShapeLetterCount = 27.0;
constexpr int kShapeLeastCount = 2;
// In natural log: a factor of about 1.35 between the two ratios, or 30 in the file's hundredths.
constexpr double kShapeLeastDifference = 0.3;

bool IsPlainShapeWord(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The letter model of one language: counts of every group of one to four
// bytes of its edged words, and of every group as the context of a longer
// one.
class ShapeLetterModel {
 public:
  explicit ShapeLetterModel(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
      if (!IsPlainShapeWord(word)) continue;
      ++words_;
      // "an" becomes "^an$", which gives groups such as "^an", "n$" and "$" and adds three to
      // letters_, as "^" is never predicted.
      const std::string edged = "^" + word + "$";
      for (size_t i = 0; i < edged.size(); ++i) {
        for (size_t size = 1; size <= kShapeOrder && i + size <= edged.size(); ++size) {
          const std::string group = edged.substr(i, size);
          ++counts_[group];
          // Kept apart from counts_ because a group at the end of a word has no next byte; with
          // this total the shares after a context add up to one.
          if (size > 1) ++contexts_[group.substr(0, size - 1)];
        }
        if (edged[i] != '^') ++letters_;
      }
    }
  }
  size_t words() const { return words_; }
  int count(const std::string& group) const {
    const auto at = counts_.find(group);
    return at == counts_.end() ? 0 : at->second;
  }
  const std::unordered_map<std::string, int>& counts() const { return counts_; }

  // The probability of a group's last byte after the bytes before it.
  double Probability(const std::string& group) {
    if (const auto known = memo_.find(group); known != memo_.end()) return known->second;
    double p = 0;
    if (group.size() == 1) {
      // Adding one for each of the 27 possible bytes keeps the result above zero, so the
      // logarithms taken later stay finite.
      p = (count(group) + 1.0) / (static_cast<double>(letters_) + kShapeLetterCount);
    } else {
      const double lower = Probability(group.substr(1));
      const auto context = contexts_.find(group.substr(0, group.size() - 1));
      const double seen = context == contexts_.end() ? 0.0 : context->second;
      // For a context seen 5 times, 3 of them with this last byte, and a shorter estimate of 0.1:
      // (3 + 5 * 0.1) / (5 + 5) = 0.35.
      p = seen == 0 ? lower : (count(group) + kShapeContextWeight * lower) / (seen + kShapeContextWeight);
    }
    memo_.emplace(group, p);
    return p;
  }

 private:
  size_t words_ = 0;
  size_t letters_ = 0;
  std::unordered_map<std::string, int> counts_;
  std::unordered_map<std::string, int> contexts_;
  std::unordered_map<std::string, double> memo_;
};

}  // namespace

std::string BuildCfrEnglishShape(const std::vector<std::string>& french, const std::vector<std::string>& english) {
  ShapeLetterModel french_model(french);
  ShapeLetterModel english_model(english);
  if (french_model.words() == 0 || english_model.words() == 0) return {};
  std::vector<std::string> groups;
  for (const ShapeLetterModel* model : {&french_model, &english_model}) {
    for (const auto& [group, count] : model->counts()) {
      // "^" alone predicts nothing.
      if (group != "^") groups.push_back(group);
    }
  }
  // Shorter groups come first because a longer one is compared with those already written;
  // duplicates from the two models become neighbours for unique.
  std::sort(groups.begin(), groups.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
  std::unordered_map<std::string, double> written;
  for (const std::string& group : groups) {
    if (group.size() > 1 && french_model.count(group) + english_model.count(group) < kShapeLeastCount) continue;
    const double score = std::log(english_model.Probability(group)) - std::log(french_model.Probability(group));
    if (group.size() > 1) {
      // Drops leading bytes until a written group or the last byte alone is left. With "n" at
      // 0.10, "on" at 0.35 is skipped, so "ion" at 0.45 is measured against "n" and written.
      std::string shorter = group.substr(1);
      while (shorter.size() > 1 && written.count(shorter) == 0) shorter.erase(0, 1);
      const auto at = written.find(shorter);
      if (at != written.end() && std::fabs(at->second - score) < kShapeLeastDifference) continue;
    }
    written.emplace(group, score);
  }
  std::vector<std::pair<std::string, double>> rows(written.begin(), written.end());
  // Sorting makes the text independent of the hash map's order.
  std::sort(rows.begin(), rows.end());
  std::string text;
  for (const auto& [group, score] : rows) {
    // A last letter twice as likely in English scores 0.693 and is written as 69.
    text += group + " " + std::to_string(static_cast<int>(std::lround(score * 100))) + "\n";
  }
  return WithCheckTrailer(qx::cfr::kEnglishShapeFile, std::move(text));
}

}  // namespace qx::tools
