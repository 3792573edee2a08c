/*
 * Turns aligned words into one classification tree a letter, runs the trees over a word and scores
 * the phones they give by edit distance. BuildLtsTreeFile drives it: the aligner's rounds come
 * first, then each word's leaves, then training, since TrainOnce passes over a word that lacks one
 * leaf a letter. Training and prediction build their features through the same routine and the
 * same reversed leaf buffer. Training fills that buffer with aligned leaves, prediction with the
 * trees' own answers so far.
 */
#include "lib/lts_trainer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "core/dict/letter_trees.h"
#include "lang/eng/analysis/atmt.h"
#include "lang/bre/word_pron.h"
#include "lang/eng/analysis/eta_common.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "lib/cart_trainer.h"
#include "lib/data_seal.h"
#include "lib/lts_align.h"
#include "lib/tool_files.h"

namespace qx::tools {
namespace {

constexpr int kFeatures = eng::kAtmtFeatureCount;
// Letter codes reach 28 (the apostrophe); leaves reach the scheme's last.
constexpr int kLetterValueLimit = 29;

// Y counts as a vowel, so the middle E rule in PredictLtsLeaves leaves "YES" alone. Only upper
// case is known, which working forms guarantee.
bool IsVowelLetter(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U' || c == 'Y'; }

// The ten features of position p; `right_to_left` holds the leaves chosen so
// far, the leaf of position q at n - 1 - q.
void Features(std::string_view form, int32_t p, const uint8_t* right_to_left, uint16_t* out) {
  int16_t features[kFeatures];
  LetterTreeFeatures(features, form.data(), static_cast<int32_t>(form.size()), p, right_to_left);
  for (int k = 0; k < kFeatures; ++k) out[k] = static_cast<uint16_t>(features[k]);
}

// Edit distance with a single row: after round i, row[j] is the cost of turning the first i codes
// of `a` into the first j of `b`. For {5, 7} against {5} the row goes {0, 1}, {1, 0}, {2, 1}, and
// the answer is 1. With `base_only`, codes of the same base phone match.
int64_t EditDistance(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, bool base_only,
                     const EngPhoneScheme& scheme) {
  auto same = [&](uint8_t x, uint8_t y) {
    if (!base_only || x == y) return x == y;
    return scheme.BaseOf(x) == scheme.BaseOf(y);
  };
  std::vector<int64_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int64_t>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    int64_t diagonal = row[0];
    row[0] = static_cast<int64_t>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      // The old row[j] is the diagonal of the next column, so it is saved before the line below
      // overwrites it.
      const int64_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// Trees trained on the words; the leaves of the letters to the right are the
// aligned ones.
std::vector<TreeRecord> TrainOnce(const std::vector<LtsWord>& words, const LtsTrainOptions& options) {
  std::vector<CartExamples> examples(kLtsTreeCount);
  for (CartExamples& set : examples) set.feature_count = kFeatures;
  for (const LtsWord& word : words) {
    const size_t n = word.form.size();
    if (word.leaves.size() != n) continue;
    // A working form has at most 29 characters, so 32 entries hold all its leaves. Raising that
    // limit means enlarging this buffer and the one in PredictLtsLeaves.
    uint8_t right_to_left[32] = {};
    // The whole word is filled in at once, the letter's own leaf included. Features of position p
    // may therefore use only entries below n - 1 - p, or a tree would be trained on its own
    // answer.
    for (size_t q = 0; q < n; ++q) right_to_left[n - 1 - q] = word.leaves[q];
    for (size_t p = 0; p < n; ++p) {
      const int letter = LtsLetterIndex(word.form[p]);
      if (letter < 0) continue;
      CartExamples& set = examples[static_cast<size_t>(letter)];
      // Examples lie end to end, kFeatures values each. The address of the new ones is taken after
      // the resize, which may move the storage.
      const size_t at = set.features.size();
      set.features.resize(at + kFeatures);
      Features(word.form, static_cast<int32_t>(p), right_to_left, &set.features[at]);
      set.classes.push_back(word.leaves[p]);
    }
  }
  CartOptions cart;
  // Leaf codes serve as classes and also as feature values beside the letter codes. A last leaf of
  // 89 gives a class limit of 90 and a value limit of max(29, 90) = 90.
  const int leaf_limit = std::min(options.scheme->last_leaf + 1, kLtsLeafLimit);
  cart.value_limit = std::max(kLetterValueLimit, leaf_limit);
  cart.class_limit = leaf_limit;
  cart.min_leaf = options.min_leaf;
  cart.set_min_examples = options.set_min_examples;
  std::vector<TreeRecord> trees(kLtsTreeCount);
  // Each tree number is handed out once, so every thread writes a different element of `trees`.
  // That needs no lock as long as the vector keeps its size and `examples` is only read.
  std::atomic<int> next{0};
  auto work = [&] {
    for (int k = next++; k < kLtsTreeCount; k = next++) {
      if (examples[static_cast<size_t>(k)].size() == 0) {
        // A letter no word has: silent.
        trees[static_cast<size_t>(k)].leaves = {kLtsSilentLeaf};
        continue;
      }
      trees[static_cast<size_t>(k)] = TrainCart(examples[static_cast<size_t>(k)], cart);
    }
  };
  std::vector<std::thread> threads;
  // Counting starts at 1 because the calling thread works too: 2 threads start one more, and 0 or
  // less leaves the caller alone.
  for (int t = 1; t < std::max(1, options.threads); ++t) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
  return trees;
}

}  // namespace

std::vector<TreeRecord> TrainLtsTrees(const std::vector<LtsWord>& words, const LtsTrainOptions& options) {
  return TrainOnce(words, options);
}

// Walks from the last letter to the first because each tree asks about leaves to the right, which
// must be chosen already.
std::vector<uint8_t> PredictLtsLeaves(const std::vector<TreeRecord>& trees, std::string_view form,
                                      const EngPhoneScheme& scheme) {
  const auto n = static_cast<int32_t>(form.size());
  uint8_t right_to_left[32] = {};
  int32_t count = 0;
  for (int32_t p = n - 1; p >= 0; --p) {
    const int letter = LtsLetterIndex(form[static_cast<size_t>(p)]);
    // A character without a tree gets no leaf and does not advance `count`. Features expects the
    // leaf of position q at n - 1 - q, which holds only when every character is a letter or
    // apostrophe, as in a working form.
    if (letter < 0) continue;
    uint16_t features[kFeatures];
    Features(form, p, right_to_left, features);
    auto leaf = static_cast<uint8_t>(CartPredict(trees[static_cast<size_t>(letter)], features));
    const char c = form[static_cast<size_t>(p)];
    // The position tests leave only the middle of three letters: a silent E in "BED" becomes the
    // scheme's eh0 leaf. The change is made before the leaf is stored, so the letter to the left
    // sees the new one.
    if (c == 'E' && leaf == kLtsSilentLeaf && (n == 2 || n == 3) && p != 0 && p != n - 1 &&
        !IsVowelLetter(form[static_cast<size_t>(p - 1)]) && !IsVowelLetter(form[static_cast<size_t>(p + 1)])) {
      leaf = scheme.eh0_leaf;
    }
    right_to_left[count++] = leaf;
  }
  std::vector<uint8_t> leaves(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) leaves[static_cast<size_t>(i)] = right_to_left[count - 1 - i];
  return leaves;
}

std::vector<uint8_t> LtsLeavesToPhones(const std::vector<uint8_t>& leaves, const EngPhoneScheme& scheme) {
  std::vector<uint8_t> string(leaves);
  // The conversions get no length, so a zero code marks the end of the leaves.
  string.push_back(0);
  uint8_t pron[eng::kEtaPronSize + 8] = {};
  static_assert(bre::kMaxPronCodes < eng::kEtaPronSize);
  // A scheme's own conversion goes first; without one, the British scheme is known by its name and
  // any other takes the US conversion.
  if (scheme.convert_leaves != nullptr) {
    scheme.convert_leaves(pron, string.data());
  } else if (std::string_view(scheme.name) == BritishPhoneScheme().name) {
    bre::ConvertATMTPhone2CMUPhone(pron, string.data());
  } else {
    eng::ConvertATMTPhone2CMUPhone(pron, string.data());
  }
  std::vector<uint8_t> phones;
  for (size_t i = 0; i < eng::kEtaPronSize && pron[i] != 0; ++i) phones.push_back(pron[i]);
  return phones;
}

// Predicts from the form alone; the aligned leaves of the words are not used. Surplus phones count
// as errors too, so a word can have more errors than dictionary phones.
LtsScore ScoreLts(const std::vector<TreeRecord>& trees, const std::vector<LtsWord>& words,
                  const EngPhoneScheme& scheme) {
  LtsScore score;
  for (const LtsWord& word : words) {
    const std::vector<uint8_t> phones = LtsLeavesToPhones(PredictLtsLeaves(trees, word.form, scheme), scheme);
    const int64_t errors = EditDistance(word.phones, phones, false, scheme);
    const int64_t base_errors = EditDistance(word.phones, phones, true, scheme);
    ++score.words;
    score.words_right += errors == 0 ? 1 : 0;
    score.words_right_base += base_errors == 0 ? 1 : 0;
    score.phones += static_cast<int64_t>(word.phones.size());
    score.phone_errors += errors;
    score.phone_errors_base += base_errors;
  }
  return score;
}

std::string FormatLtsScore(const LtsScore& score) {
  // An empty whole gives 0, so a score without words prints 0.0% of words but 100.0% of phones.
  // With 2 dictionary phones and 3 errors the phone figure is 100 - 150 = -50.0%.
  auto percent = [](int64_t part, int64_t whole) { return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole); };
  char text[256];
  std::snprintf(text, sizeof text,
                "%lld held-out words: %.1f%% of words and %.1f%% of phones right (stress aside: %.1f%% and %.1f%%)",
                static_cast<long long>(score.words), percent(score.words_right, score.words),
                100.0 - percent(score.phone_errors, score.phones), percent(score.words_right_base, score.words),
                100.0 - percent(score.phone_errors_base, score.phones));
  return text;
}

TreeFileRecord LtsTreeFile(const std::vector<TreeRecord>& trees) {
  TreeFileRecord file;
  file.multiple = true;
  file.trees = trees;
  return file;
}

// Both word lists are taken by value because the leaves are written into them and the lists are
// merged at the end.
bool BuildLtsTreeFile(std::vector<LtsWord> train, std::vector<LtsWord> held_out, const EngPhoneScheme& scheme,
                      const LtsBuildOptions& build, const std::string& path, std::string_view file_name,
                      const std::function<void(const std::string&)>& log, std::string* error) {
  LtsTrainOptions options;
  options.min_leaf = build.min_leaf;
  options.set_min_examples = build.set_min_examples;
  options.threads = build.threads;
  options.scheme = &scheme;
  const auto start = std::chrono::steady_clock::now();
  auto seconds = [&start] {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s",
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return std::string(text);
  };
  LtsAligner aligner(*options.scheme);
  {
    // Only the training words shape the probabilities, so the score stays independent of the
    // held-out ones. The block frees these copies before the trees are trained.
    std::vector<std::string> forms;
    std::vector<std::vector<uint8_t>> phones;
    for (const LtsWord& word : train) {
      forms.push_back(word.form);
      phones.push_back(word.phones);
    }
    for (int round = 0; round < build.em_rounds; ++round) aligner.Train(forms, phones);
  }
  int64_t unaligned = 0;
  // Held-out words need leaves as well, since they join the final training.
  for (std::vector<LtsWord>* words : {&train, &held_out}) {
    for (LtsWord& word : *words) {
      if (!aligner.Align(word.form, word.phones, &word.leaves)) ++unaligned;
    }
  }
  log("letter-to-phone alignment: " + std::to_string(train.size() + held_out.size()) + " words, " +
      std::to_string(unaligned) + " unalignable (" + seconds() + ")");
  if (!held_out.empty()) {
    // These trees serve the score only and are dropped; the file gets the ones trained after the
    // merge below.
    const std::vector<TreeRecord> scored = TrainLtsTrees(train, options);
    log("letter-to-sound: " + FormatLtsScore(ScoreLts(scored, held_out, *options.scheme)) + " (" + seconds() + ")");
  }
  train.insert(train.end(), std::make_move_iterator(held_out.begin()), std::make_move_iterator(held_out.end()));
  const std::vector<TreeRecord> trees = TrainLtsTrees(train, options);
  size_t nodes = 0;
  for (const TreeRecord& tree : trees) nodes += tree.nodes.size();
  const std::string bytes = WithCheckTrailer(file_name, EncodeReadyTreeFile(LtsTreeFile(trees)));
  if (!WriteWholeFile(path, bytes, error)) {
    *error = "cannot write " + std::string(file_name);
    return false;
  }
  log("letter-to-sound trees: " + std::to_string(kLtsTreeCount) + " trees, " + std::to_string(nodes) +
      " questions, trained on all " + std::to_string(train.size()) + " words (" + seconds() + ")");
  return true;
}

}  // namespace qx::tools
