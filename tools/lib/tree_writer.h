// Writer of ".tree3" decision-tree files from a text description.
//
// Text form
// ---------
//   # phrase-break tree             '#' starts a comment that runs to the end of the line
//   tree features 15                starts a tree; "features N" (optional, 1..256)
//                                   bounds its feature indexes to 0..N-1
//     feature 3 > 12                a threshold question on feature 3
//       feature 5 in {1 4 7}        its yes-branch: a set question
//         leaf 700                  yes-branch of the set question
//         leaf 300                  its no-branch
//       leaf -1                     no-branch of "feature 3 > 12"
//
// Every question is followed by its yes-branch and then its no-branch; a
// branch is a leaf or another question. Indentation is for the reader only:
// the structure comes from this order alone.
//
//   feature F OP T     F is 0..255; OP is <, <=, > or >=; T a signed 16-bit
//                      number. Stored as the file's threshold question
//                      (feature > threshold goes to child B, else to child A);
//                      < and >= store T - 1.
//   feature F in {V ...}
//                      a set question ('D'): is the feature one of the values?
//                      Up to 255 values; the set may be empty.
//   leaf V ...         a leaf with one value (scalar tree) or several (vector
//                      tree); every leaf of a tree holds the same number of
//                      values, 1 to 255, which is the tree's leaf width.
//   multiple           first line only: the file is a multiple-tree file (a
//                      tree count, then the trees). Without it the text holds
//                      exactly one tree.
//
// Values (V, T) are 16-bit: -32768..65535 in decimal or 0x hex; negative
// values are stored in two's complement (-1 is 0xFFFF). Questions and leaves
// are numbered in the order they appear from 0: the first question is the
// root (node 0) and the k-th leaf is leaf k. A tree that is a single leaf has
// no nodes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx::tools {

// Question type the writer stores for threshold questions (the engine treats
// every type other than 'D' as one).
constexpr uint8_t kThresholdQuestion = 'T';

// One node record of a ".tree3" file, as stored.
struct TreeNodeRecord {
  uint8_t feature = 0;
  uint8_t question = kThresholdQuestion;
  int16_t threshold = 0;
  std::vector<uint16_t> values;
  int16_t child_a = 0;
  int16_t child_b = 0;
};

// One tree as stored: nodes in file order and (nodes + 1) x leaf_width leaf values.
struct TreeRecord {
  uint8_t leaf_width = 1;
  std::vector<TreeNodeRecord> nodes;
  std::vector<uint16_t> leaves;
};

struct TreeFileRecord {
  bool multiple = false;  // a tree count precedes the trees
  std::vector<TreeRecord> trees;
};

// Parses the text form. On failure returns false and sets *error to
// "line N: <what is wrong>".
bool ParseTreeText(std::string_view text, TreeFileRecord* file, std::string* error);

// The bytes of one tree, with the value-set total set to the sum of the
// nodes' set sizes.
std::string EncodeTree(const TreeRecord& tree);

// The bytes of a whole file: one tree, or the tree count and the trees.
std::string EncodeTreeFile(const TreeFileRecord& file);

// The load-ready bytes of a multiple-tree file (whatever file.multiple
// says): the trees' node records, set values and leaves in sections that
// the engine uses where they lie (the form is described in
// core/dict/cart_tree.h).
std::string EncodeReadyTreeFile(const TreeFileRecord& file);

// Text form to file bytes in one step.
bool TreeTextToBytes(std::string_view text, std::string* bytes, std::string* error);

// Text form to a file at `path`, sealed with its check value (a voice's tree
// bound to its voice's seal); false with *error set on bad text or when the
// file cannot be written.
bool WriteTreeFile(std::string_view text, const std::string& path, std::string* error, uint64_t voice_seal = 0);

}  // namespace qx::tools
