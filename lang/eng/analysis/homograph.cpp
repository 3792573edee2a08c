/*
 * Chooses one pronunciation for a word that has several, from the words around it.
 * EstimatePron4Poly groups the word's part-of-speech handles into clusters, lets the word rules
 * decide first, and otherwise has a decision tree vote on the features that GetFeature4Poly
 * collects. Cluster k stands for pronunciation k of the node, which ties the votes and the rules
 * to the text copied out. EstimatePron4A and AdjustCommonRule4Poly hold ordered rules, where the
 * first match decides, and return 1 once they have written the destination.
 */
#include "lang/eng/analysis/homograph.h"

#include <cstring>
#include <initializer_list>

#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/tagger.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "lang/eng/analysis/word_class.h"
#include "lang/eng/analysis/word_lists.h"
#include "lang/eng/analysis/word_match.h"
#include "lang/eng/analysis/word_tests.h"
#include "lang/eng/preprocess/table_search.h"

namespace qx::eng {
namespace {

using word_match::InList;
using word_match::Is;
using word_match::IsAnyOf;
using word_match::IsEmpty;

// The text of node k, or null outside the sentence.
const char* TextAt(const EtaMorphNode* nodes, int32_t count, int32_t k) {
  return k >= 0 && k < count ? nodes[k].text : nullptr;
}

// Copies the pronunciation of cluster k of node i; 0 when there is no such cluster.
int32_t Choose(uint8_t* destination, const EtaMorphNode& node, int32_t k) {
  if (k < 0 || k >= kEtaNodeProns) return 0;
  EtaCopy(destination, kEtaPronSize, PronView(node.prons[k]));
  return 1;
}

// Only ASCII lower-case letters.
bool IsAllLower(const char* word) { return IsAllAlphaLower(word) != 0; }

}  // namespace

// The layout must match what the tree was trained on: 0 to 3 are the words at -2, -1, +1 and +2, 4
// to 7 their classes, 8 to 12 the surface forms from -2 to +2 with the word itself at 10, then the
// group and the capital flag. Slots that are not filled stay -1.
void GetFeature4Poly(int16_t* features, const EtaMorphNode* nodes, int32_t count, int32_t index, int16_t group) {
  for (int32_t k = 0; k < kPolyFeatures; ++k) features[k] = static_cast<int16_t>(0xFFFF);
  auto text = [&](int32_t k) { return TextAt(nodes, count, k); };
  const int32_t around[4] = {index - 2, index - 1, index + 1, index + 2};
  for (int32_t f = 0; f < 4; ++f) {
    const int32_t k = around[f];
    features[f] = static_cast<int16_t>(GetWordItself(text(k)));
    // A place outside the sentence gets class 0; at its edges the class is taken with a null
    // neighbour.
    features[4 + f] = static_cast<int16_t>(text(k) != nullptr ? GetWordClass(text(k - 1), text(k), text(k + 1)) : 0);
  }
  for (int32_t f = 0; f < 5; ++f) features[8 + f] = static_cast<int16_t>(GetWordSurfaceForm(text(index - 2 + f)));
  features[13] = group;
  features[14] = static_cast<int16_t>(EtaIsUpper(nodes[index].text[0]) ? 1 : 0);
}

// Picks between the letter name and the article for "a". The article comes from a single place
// near the end, when the next text is not a lone letter and no earlier rule has matched, as in "a
// dog". The last word of a sentence gets the letter name.
int32_t EstimatePron4A(uint8_t* destination, const EtaMorphNode* nodes, int32_t count, int32_t index) {
  const uint8_t kLetter = Ph("EY1");
  const uint8_t kArticle = Ph(EnglishPhones().article_vowel);
  const char* word = nodes[index].text;
  const char* prev = TextAt(nodes, count, index - 1);
  const char* next = TextAt(nodes, count, index + 1);
  const char* next2 = TextAt(nodes, count, index + 2);
  auto decide = [&]() -> uint8_t {
    if (IsAnyOf(prev, {"an", "the"})) return kLetter;
    if (next != nullptr) {
      if (InList(ETA_WC_CONJ_TBL, ETA_WC_CONJ_TBLLEN, next)) return kLetter;
      if (InList(ETA_BE_VERB_TBL, ETA_BE_VERB_TBLLEN, next) || IsCandidate4MD(next, nullptr) != 0 || Is(next, "of")) {
        // "can" and "must" may also be nouns, so they count as verbs here only after a capital: "A
        // can" gives the letter, while "a can" goes on to the later tests.
        if (!IsAnyOf(next, {"can", "must"})) return kLetter;
        if (EtaIsUpper(word[0])) return kLetter;
      }
    }
    if (next2 != nullptr && IsCandidate4MD(next, next2) != 0) return kLetter;
    if (next != nullptr && next[0] == ',' && (index == 0 || (prev != nullptr && prev[0] == ','))) return kLetter;
    // A capital in the middle of lower-case words marks the letter, as in "vitamin A is". The
    // first word is left out because its capital may only mark the start of the sentence.
    if (index >= 1 && next != nullptr && EtaIsUpper(word[0]) && IsAllLower(prev) && IsAllLower(next)) return kLetter;
    if (index < count - 1) {
      // The index test above guarantees that next exists, so its characters can be read from here
      // on.
      if (index == count - 2 && (next[0] == '.' || next[0] == '?' || next[0] == '!' || next[0] == ',')) return kLetter;
      // A lone letter before it suggests spelling, as in "b a".
      if (index >= 1 && prev != nullptr && std::strlen(prev) == 1 && EtaIsLetter(prev[0])) return kLetter;
      if (std::strlen(next) != 1 || !EtaIsLetter(next[0])) return kArticle;
      return kLetter;
    }
    return kLetter;
  };
  destination[0] = decide();
  destination[1] = 0;
  return 1;
}

// Returns 0 when no rule decides. Many rules return the result of choose directly, so a rule that
// matches but lacks its cluster also ends in 0, without trying the rules below it. Moving a rule
// therefore changes results.
int32_t AdjustCommonRule4Poly(uint8_t* destination, const EtaMorphNode* nodes, int32_t count, int32_t index,
                              const HandleClusters* clusters) {
  const EtaMorphNode& node = nodes[index];
  const char* word = node.text;
  const char* prev = TextAt(nodes, count, index - 1);
  const char* prev2 = TextAt(nodes, count, index - 2);
  const char* prev3 = TextAt(nodes, count, index - 3);
  const char* next = TextAt(nodes, count, index + 1);
  auto c = [&](uint8_t handle) { return SearchHandleCluster(clusters, handle); };
  auto choose = [&](int32_t k) { return k >= 0 ? Choose(destination, node, k) : 0; };

  if (next != nullptr) {
    // Before "of" the common noun readings are tried first, before "'s" the proper noun ones. A
    // word with no noun cluster falls through to the later rules.
    if (!Is(word, "nice") && Is(next, "of")) {
      for (const uint8_t handle : {kPosNN, kPosNNS, kPosNNP, kPosNNPS}) {
        if (c(handle) >= 0) return choose(c(handle));
      }
    } else if (Is(next, "'s")) {
      for (const uint8_t handle : {kPosNNP, kPosNNPS, kPosNN, kPosNNS}) {
        if (c(handle) >= 0) return choose(c(handle));
      }
    }
  }
  PairwiseHandleAttribute attributes;
  GetPairwiseHandleAttribute(&attributes, clusters);
  auto noun_rule = [&]() {
    if (attributes.proper_noun_elsewhere != 0) return 0;
    return attributes.noun >= 0 ? choose(attributes.noun) : choose(c(kPosNN));
  };

  // The word must open its written word and be followed by a hyphen with the same word_index, so a
  // later part of a hyphenated word does not count as a prefix.
  if ((index == 0 || nodes[index - 1].word_index != node.word_index) && next != nullptr &&
      InList(ETA_PREFIX_TBL, ETA_PREFIX_TBLLEN, word) && std::strcmp(next, "-") == 0 &&
      nodes[index + 1].word_index == node.word_index) {
    return choose(c(kPosIN));
  }
  if (index >= 1) {
    if (InList(ETA_APW_TBL, ETA_APW_TBLLEN, prev)) {
      return attributes.adjective >= 0 ? choose(attributes.adjective) : choose(attributes.adverb);
    }
    if (InList(ETA_AOF_TBL, ETA_AOF_TBLLEN, prev)) {
      // Here the class of the word two back can call for the past participle; otherwise the order
      // is base form, third person, then past tense.
      if (index >= 3 && GetWordClass(prev3, prev2, nullptr) == 3 && c(kPosVBN) >= 0) return choose(c(kPosVBN));
      if (c(kPosVB) >= 0) return choose(c(kPosVB));
      if (c(kPosVBZ) >= 0) return choose(c(kPosVBZ));
      return choose(c(kPosVBD));
    }
    if (IsNPW(prev) != 0) return noun_rule();
  }
  if (index >= 2 && GetWordClass(prev2, prev, word) == 7) return noun_rule();
  if (next != nullptr && IsVFW(next) != 0) {
    if (attributes.past_verb_elsewhere != 0) return 0;
    return choose(attributes.verb);
  }
  if (index >= 1) {
    // "have read" takes the participle and "to read" the base form. Unlike most rules here, these
    // test for the cluster first, so a word without it goes on to the rules below.
    if (IsAnyOf(prev, {"have", "has", "had", "been"}) && c(kPosVBN) >= 0) return choose(c(kPosVBN));
    if (Is(prev, "to") && c(kPosVB) >= 0) return choose(c(kPosVB));
    if (InList(ETA_WC_SUBJECTIVE_PRONOUN_TBL, ETA_WC_SUBJECTIVE_PRONOUN_TBLLEN, prev) && !Is(prev, "it")) {
      if (c(kPosVB) >= 0) return choose(c(kPosVB));
      if (c(kPosVBD) >= 0) return choose(c(kPosVBD));
    }
    if (IsVPW(prev, "") != 0) return choose(c(kPosVB));
  }
  if (index >= 2 && IsVPW(prev2, prev) != 0) return choose(c(kPosVB));
  // The rules below read the previous word, which the first word lacks.
  if (index == 0) return 0;
  const auto length = std::strlen(word);
  // Six letters are the least, so "being" and "bring" are not taken for an -ing form here.
  if (IsGPW(prev) != 0 && length >= 6 && EtaEndsWithI(word, "ing")) return choose(c(kPosVBG));
  if (!Is(prev, "how") && !(index >= 2 && Is(prev2, "how"))) return 0;
  // "how" before the word: its adjective reading before a pronoun ("how close he is").
  if (c(kPosVBN) < 0) {
    // Both branches make sure that next exists before the pronoun test reads it. Without an
    // adjective cluster the rule gives 0 either way.
    if (!(c(kPosJJ) >= 0 && next != nullptr)) return 0;
  } else if (next == nullptr) {
    return 0;
  }
  if (!InList(ETA_WC_PRONOUN_TBL, ETA_WC_PRONOUN_TBLLEN, next)) return 0;
  return choose(c(kPosJJ));
}

uint8_t* EstimatePron4Poly(uint8_t* destination, const EtaMorphNode* nodes, int32_t count, int32_t index,
                           int32_t word_count) {
  const EtaMorphNode& node = nodes[index];
  // A word alone has no context to judge by and takes its first pronunciation; "a" still goes on
  // to the rules.
  if (word_count < 2 && !Is(node.text, "a")) {
    EtaCopy(destination, kEtaPronSize, PronView(node.prons[0]));
    return destination;
  }
  HandleClusters clusters;
  GetHandleCluster(&clusters, node.pos_list);
  if (EstimatePron4ExceptiveWord(destination, nodes, count, index, &clusters) == 1) return destination;

  // The tree's vote: each candidate handle asks for a homograph group, and
  // every cluster holding that group gets a vote.
  const CartTree& tree = EtaTextAnalDic.poly;
  bool voted = false;
  // Without a loaded tree nobody votes, and the first pronunciation stands unless the "august"
  // rule below changes it.
  if (tree.leaves != nullptr) {
    for (int32_t g = 0; g < clusters.count; ++g) {
      const uint8_t* handles = clusters.clusters[g].handles;
      for (int32_t h = 0; h < kClusterHandles && handles[h] != kPosListEnd; ++h) {
        int16_t features[kPolyFeatures];
        // The context is the same for each handle; only the group in feature 13 changes, so the
        // tree is asked once per candidate reading. Its answer may name another group than the one
        // asked about.
        GetFeature4Poly(features, nodes, count, index, static_cast<int8_t>(PolyGroupOf(handles[h])));
        // The low byte is read as signed: 0x05 is group 5, while 0xFF becomes -1 and gives no
        // vote.
        const auto group = static_cast<int8_t>(tbm_output(&tree, features) & 0xFF);
        for (int32_t k = 0; k < clusters.count; ++k) {
          if (group >= 0 && IsInHandleList4Poly(clusters.clusters[k].handles, group) != 0) {
            ++clusters.clusters[k].votes;
            voted = true;
          }
        }
      }
    }
  }
  int32_t winner = 0;
  for (int32_t k = 1; k < clusters.count; ++k) {
    // The strict comparison leaves ties with the earlier cluster: votes of 1, 2, 2 choose cluster
    // 1, and no votes at all choose cluster 0.
    if (clusters.clusters[k].votes > clusters.clusters[winner].votes) winner = k;
  }
  // Case decides only when the tree gave no vote: "August" takes the proper noun reading and
  // "august" the adjective, if the word has that cluster.
  if (!voted && Is(node.text, "august")) {
    const int32_t k = SearchHandleCluster(&clusters, EtaIsUpper(node.text[0]) ? kPosNNP : kPosJJ);
    if (k >= 0) winner = k;
  }
  EtaCopy(destination, kEtaPronSize, PronView(node.prons[winner]));
  return destination;
}

}  // namespace qx::eng
