/*
 * Copies the prosody features of the Korean front end's sentence record into a labelled line, and
 * grows the voice's duration and pitch trees from such examples. ReadKoreanProsody walks words,
 * syllables and phones, turning positions in the record into indices of the line; TrainKoreanTrees
 * fits a tree for each duration class and boundary type. The two halves share the order of the
 * features and the numbering of the trees, so a change to either has to be made on both sides.
 */
#include "voice/korean_prosody.h"

#include <algorithm>
#include <string>

#include "lang/kor/front_end.h"
#include "lang/kor/prosody_trees.h"
#include "lang/kor/sentence_records.h"
#include "lib/fixture_voice.h"
#include "voice/regression_tree.h"

namespace qx::voice {
namespace {

int16_t Signed(uint8_t byte) { return static_cast<int8_t>(byte); }

// The F0 trees' 22 features of a syllable, in the order the Korean
// prediction asks them.
std::vector<int16_t> KoreanF0Features(const uint8_t* f) {
  std::vector<int16_t> features;
  // Bytes 10 and 13 are read as unsigned and the others as signed: 0xFF gives 255 in the first
  // case and -1 in the second.
  const auto add = [&](int b) { features.push_back(b == 10 || b == 13 ? int16_t{f[b]} : Signed(f[b])); };
  // Bytes 0 to 5, 14 to 21, then 6 to 13 make the 22 features. Bytes 0 to 2 must stay in front,
  // since training treats features 0 to 2 as categories.
  for (int b = 0; b <= 5; ++b) add(b);
  for (int b = 14; b <= 21; ++b) add(b);
  for (int b = 6; b <= 13; ++b) add(b);
  return features;
}

}  // namespace

void ReadKoreanProsody(VariableTIB* call, tools::LabelledLine* line, size_t first_syllable, size_t first_phone) {
  const kor::SynthSentence* sentence = kor::KorSentence(call);
  if (sentence == nullptr) return;
  size_t phone = first_phone;
  for (int w = 0; w < kor::SentenceWords(*sentence); ++w) {
    const kor::SynthWord& word = sentence->words[w];
    if (word.syllables == nullptr) continue;
    // The word's syllables lie in the sentence's own array, so the pointer difference is the
    // word's offset among the sentence's syllables.
    const auto first = static_cast<size_t>(word.syllables - sentence->syllables);
    int index = 0;
    for (int k = 0; k < word.syllable_count; ++k) {
      const kor::SynthSyllable& syllable = word.syllables[k];
      const uint8_t* f = syllable.feature;
      const size_t at = first_syllable + first + static_cast<size_t>(k);
      if (at < line->syllables.size()) {
        line->syllables[at].pitch_tree = static_cast<int8_t>(std::min<uint8_t>(f[kor::kFeatBoundaryType], 3));
        line->syllables[at].own_pitch_features = KoreanF0Features(f);
      }
      int m = 0;
      // An empty slot (code 0) advances neither m nor index, so the feature groups are packed: a
      // syllable without an initial has its vowel in group 0.
      for (const uint8_t code : {syllable.initial, syllable.vowel, syllable.final}) {
        if (code == 0 || index >= kor::kMaxWordPhones) continue;
        const size_t i = phone + static_cast<size_t>(index);
        // A phone whose duration tree is negative on entry is left untouched.
        if (i < line->phones.size() && line->phones[i].duration_tree >= 0) {
          const uint8_t* d = f + kor::kSyllableFeatureBytes + 4 * m;
          const uint8_t type = d[3];
          // Types 1 to 6 are tree numbers already; any other value falls to tree 0.
          line->phones[i].duration_tree = static_cast<int8_t>(type >= 1 && type <= 6 ? type : 0);
          line->phones[i].duration_features = {d[0], d[1], d[2], f[kor::kFeatPartSyllables], f[kor::kFeatWordPosition],
                                               f[kor::kFeatPhrasePlace]};
        }
        ++m;
        ++index;
      }
    }
    phone += static_cast<size_t>(kor::WordPhones(word));
  }
}

std::vector<tools::VoiceTree> TrainKoreanTrees(const std::vector<tools::DurationExample>& durations,
                                              const std::vector<tools::SyllableExample>& syllables,
                                              const tools::ProsodyTrainingOptions& options) {
  std::vector<tools::VoiceTree> trees = tools::FixtureTreeTexts(tools::FixtureTrees::kKorean);
  const auto replace = [&](const std::string& path, const std::string& text) {
    for (tools::VoiceTree& tree : trees) {
      if (tree.path == path) tree.text = text;
    }
  };
  constexpr const char* kDurationTrees[] = {"pahyul", "pachal", "machal", "nasal", "glide", "mono", "di"};
  for (int c = 0; c < 7; ++c) {
    tools::RegressionData data;
    data.feature_count = kor::kDurationFeatures;
    for (const auto& d : durations) {
      if (d.tree == c) data.Add(d.features, std::span(&d.samples, 1));
    }
    if (data.size() == 0) continue;  // the stand-in's tree
    tools::RegressionTreeOptions cart;
    cart.min_leaf = options.duration_min_leaf;
    cart.max_depth = options.max_depth;
    cart.categorical = {0, 1, 2};  // the phone and its neighbours' classes
    cart.leaf_min = 1;
    cart.leaf_max = 65535;
    replace(std::string("duration/") + kDurationTrees[c], tools::TrainRegressionTree(data, cart));
  }
  constexpr const char* kF0Trees[] = {"b_f0", "sb_f0", "qb_f0", "nb_f0"};  // by boundary type
  for (int type = 0; type < 4; ++type) {
    size_t own = 0;
    for (const auto& s : syllables) own += s.tree == type && !s.own_features.empty() ? 1 : 0;
    // With a threshold of 50, a type with 30 syllables of its own learns from those of all types,
    // one with 50 from its own alone.
    const bool pooled = own < static_cast<size_t>(options.pitch_pooling_below);
    tools::RegressionData data;
    data.feature_count = kor::kF0Features;
    data.width = kor::kF0Points;
    for (const auto& s : syllables) {
      if (s.own_features.empty() || (!pooled && s.tree != type)) continue;
      data.Add(s.own_features, s.points);
    }
    if (data.size() == 0) continue;
    tools::RegressionTreeOptions cart;
    cart.min_leaf = options.pitch_min_leaf;
    cart.max_depth = options.max_depth;
    cart.categorical = {0, 1, 2};  // the syllable's initial, vowel and final
    cart.leaf_min = 1;
    cart.leaf_max = 65535;
    replace(std::string("pitch/") + kF0Trees[type], tools::TrainRegressionTree(data, cart));
  }
  return trees;
}

}  // namespace qx::voice
