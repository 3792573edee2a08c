// The letter-to-sound trees of "atmt.tree3": one classification tree per
// letter (A to Z, then the apostrophe) over the automaton's ten features (the
// seven letters around a letter, the leaves of the three letters to its
// right), trained on aligned dictionary words, and their scoring on held-out
// words through the engine's own feature and leaf-to-phone routines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/eng_phone_scheme.h"
#include "lib/tree_writer.h"

namespace qx::tools {

inline constexpr int kLtsTreeCount = 27;

struct LtsWord {
  std::string form;             // working form (LtsWorkingForm)
  std::vector<uint8_t> phones;  // the dictionary's pronunciation
  std::vector<uint8_t> leaves;  // one a letter (LtsAligner::Align)
};

struct LtsTrainOptions {
  int min_leaf = 1;          // examples at least on each side of a split
  int set_min_examples = 200;  // nodes that may ask for a set of letters or leaves
  int threads = 2;   // trees trained at the same time
  const EngPhoneScheme* scheme = &UsPhoneScheme();  // the leaves' numbering
};

// The 27 trees, trained on the aligned words (the leaves to the right are
// the aligned ones).
std::vector<TreeRecord> TrainLtsTrees(const std::vector<LtsWord>& words, const LtsTrainOptions& options);

// The leaves the trees give a working form, in text order, right to left as
// the automaton walks (with its rule for the middle E of three letters).
std::vector<uint8_t> PredictLtsLeaves(const std::vector<TreeRecord>& trees, std::string_view form,
                                      const EngPhoneScheme& scheme = UsPhoneScheme());

// Phone codes of leaves in text order, by the engine's conversion and phone
// rules.
std::vector<uint8_t> LtsLeavesToPhones(const std::vector<uint8_t>& leaves,
                                       const EngPhoneScheme& scheme = UsPhoneScheme());

struct LtsScore {
  int64_t words = 0;
  int64_t words_right = 0;         // every phone and stress right
  int64_t words_right_base = 0;    // every phone right, stress aside
  int64_t phones = 0;              // phones of the dictionary's pronunciations
  int64_t phone_errors = 0;        // edit distance, stress counted
  int64_t phone_errors_base = 0;   // edit distance, stress aside
};
LtsScore ScoreLts(const std::vector<TreeRecord>& trees, const std::vector<LtsWord>& words,
                  const EngPhoneScheme& scheme = UsPhoneScheme());
// "N held-out words: W% of words and P% of phones right (stress aside: ...)".
std::string FormatLtsScore(const LtsScore& score);

// The file record of the 27 trees.
TreeFileRecord LtsTreeFile(const std::vector<TreeRecord>& trees);

struct LtsBuildOptions {
  int held_out_every = 20;  // every n-th word is held out to score the trees
  int em_rounds = 5;        // rounds of the aligner
  int min_leaf = 1;
  int set_min_examples = 200;
  int threads = 2;
};

// The whole build of a letter-to-sound file from words with their phones
// (held out by the caller, every options.held_out_every-th word): the
// aligner's rounds over `train`, each word's leaves, the trees trained
// without the held-out words and scored on them (when there are any), then
// trained on all words and written to `path` (named `file_name` in its check
// trailer) in the load-ready form. `log` gets the alignment, the score and
// the trees, each line with the seconds since the start. False with the
// reason in `error`.
bool BuildLtsTreeFile(std::vector<LtsWord> train, std::vector<LtsWord> held_out, const EngPhoneScheme& scheme,
                      const LtsBuildOptions& options, const std::string& path, std::string_view file_name,
                      const std::function<void(const std::string&)>& log, std::string* error);

}  // namespace qx::tools
