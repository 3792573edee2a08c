#include "lib/eng_hand_trees.h"

#include <initializer_list>

#include "lib/eng_pos_lists.h"

namespace qx::tools {
namespace {

// Homograph groups of the vote (the analyser's groups of Penn tags).
constexpr int kGroupJJ = 2, kGroupJJR = 3, kGroupNN = 4, kGroupNNP = 5, kGroupNNPS = 6, kGroupNNS = 7;
constexpr int kGroupVB = 9, kGroupVBD = 10, kGroupVBG = 11, kGroupVBZ = 12;
// Word classes of the neighbours (0 none, 1 any other word).
constexpr int kClassNone = 0, kClassWord = 1, kClassModal = 2, kClassBe = 3, kClassConjunction = 4,
              kClassFunction = 5, kClassNegative = 6, kClassPossessive = 7, kClassPronoun = 8, kClassNumber = 9,
              kClassSign = 10, kClassWh = 11, kClassDeterminer = 12;
// Surface forms: an adverb in -ly.
constexpr int kSurfaceLy = 4;
// Feature numbers of the homograph vector.
constexpr int kPrevClass = 5, kNextClass = 6, kNextSurface = 11, kCandidateGroup = 13;

// Votes for the candidate's own group when it is one of `groups`, else for
// none (-1).
std::string VoteOwnGroup(std::initializer_list<int> groups, const std::string& indent) {
  std::string text;
  std::string at = indent;
  for (const int group : groups) {
    text += at + "feature " + std::to_string(kCandidateGroup) + " in {" + std::to_string(group) + "}\n";
    text += at + "  leaf " + std::to_string(group) + "\n";
    at += "  ";
  }
  text += at + "leaf -1\n";
  return text;
}

std::string N(int value) { return std::to_string(value); }

}  // namespace

std::string HomographTreeText() {
  std::string text = "# the homograph vote: the word class before the homograph decides the family\n";
  text += "tree features 15\n";
  const std::initializer_list<int> nouns = {kGroupNN, kGroupNNS, kGroupNNP, kGroupNNPS, kGroupJJ, kGroupJJR};
  const std::initializer_list<int> verbs = {kGroupVB, kGroupVBZ, kGroupVBD};
  text += "feature " + N(kPrevClass) + " in {" + N(kClassPossessive) + " " + N(kClassDeterminer) + "}\n";
  text += VoteOwnGroup({kGroupNN, kGroupNNS, kGroupNNP, kGroupNNPS, kGroupJJ, kGroupJJR}, "  ");
  text += "  feature " + N(kPrevClass) + " in {" + N(kClassModal) + " " + N(kClassPronoun) + "}\n";
  text += VoteOwnGroup({kGroupVB, kGroupVBZ, kGroupVBD}, "    ");
  text += "    feature " + N(kPrevClass) + " in {" + N(kClassBe) + "}\n";
  text += VoteOwnGroup({kGroupJJ, kGroupJJR, kGroupVBD, kGroupVBG}, "      ");
  // After a preposition a noun or adjective: "for use in", "in contrast".
  text += "      feature " + N(kPrevClass) + " in {" + N(kClassFunction) + "}\n";
  text += VoteOwnGroup(nouns, "        ");
  // After any other word the word after decides: a verb before a
  // determiner, pronoun, possessive, number, negation, wh-word or adverb in
  // -ly ("PCs use the", "metals contract when", "costs rise sharply"); a
  // singular noun or an adjective before the end, a sign, a conjunction or
  // "be" ("production use.", "storage object.", "fresh produce is", "keep
  // the files separate."), not a plural, which may be the verb in -s ("what
  // the option does."), nor before a preposition ("people live in").
  text += "        feature " + N(kPrevClass) + " in {" + N(kClassWord) + "}\n";
  text += "          feature " + N(kNextClass) + " in {" + N(kClassDeterminer) + " " + N(kClassPronoun) + " " +
          N(kClassPossessive) + " " + N(kClassNumber) + " " + N(kClassNegative) + " " + N(kClassWh) + "}\n";
  text += VoteOwnGroup(verbs, "            ");
  text += "            feature " + N(kNextSurface) + " in {" + N(kSurfaceLy) + "}\n";
  text += VoteOwnGroup(verbs, "              ");
  text += "              feature " + N(kNextClass) + " in {" + N(kClassNone) + " " + N(kClassSign) + " " +
          N(kClassConjunction) + " " + N(kClassBe) + "}\n";
  text += VoteOwnGroup({kGroupNN, kGroupNNP, kGroupJJ, kGroupJJR}, "                ");
  text += "                leaf -1\n";
  text += "          leaf -1\n";
  return text;
}

std::string SentenceBoundaryTreeText() {
  // Features: 0 length of the word before the mark, 1 its case type (1 all
  // capitals), 2 in the first abbreviation list, 3 in the second, 4 in any,
  // 5 a period inside it; 8 the case type of the word after (2 small
  // letters, 4 digits), 14 its word class (2 pronouns, 6 determiners, 10
  // wh-words).
  return R"(# sentence boundary: leaf 1 ends the sentence
tree features 16
feature 2 in {1}
  leaf 0
  feature 8 in {2}
    leaf 0
    feature 0 in {1}
      feature 1 in {1}
        leaf 0
        leaf 1
      feature 4 in {1}
        feature 3 in {1}
          feature 8 in {4}
            leaf 0
            leaf 1
          feature 14 in {2 6 10}
            leaf 1
            leaf 0
        feature 5 in {1}
          feature 14 in {2 6 10}
            leaf 1
            leaf 0
          leaf 1
)";
}

std::string BreakIndexTreeText(int features) {
  // Features: 3 syllables before the boundary in the phrase, 7 syllables
  // after it up to the next break, 9 and 10 the part-of-speech classes of
  // the words before and after, 11 the multiword flag of the word before.
  std::string text = "# minor breaks inside long phrases: scores of 501 and more break\n";
  text += "tree features " + std::to_string(features) + "\n";
  text += "feature 11 > 0\n";
  text += "  leaf 100\n";
  text += "  feature 3 < 4\n";
  text += "    leaf 100\n";
  text += "    feature 7 < 4\n";
  text += "      leaf 100\n";
  text += "      feature 10 in {" + N(kPosClassConjunction) + "}\n";
  text += "        leaf 600\n";
  text += "        feature 3 < 7\n";
  text += "          leaf 100\n";
  text += "          feature 7 < 7\n";
  text += "            leaf 100\n";
  text += "            feature 10 in {" + N(kPosClassPreposition) + " " + N(kPosClassWhAdverb) + "}\n";
  text += "              feature 9 in {" + N(kPosClassNoun) + " " + N(kPosClassProperNoun) + " " +
          N(kPosClassAdverb) + "}\n";
  text += "                leaf 600\n";
  text += "                leaf 100\n";
  text += "              leaf 100\n";
  return text;
}

}  // namespace qx::tools
