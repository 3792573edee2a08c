/*
 * Compiles the text form of decision trees into bytes, either as a compact stream or as sections
 * behind a directory. ParseTreeText splits the text into words line by line and hands each
 * question or leaf to a TreeBuilder, whose stack of open questions turns their order into child
 * links. A tree is closed by the next 'tree' line or the end of the text, and Finish then moves it
 * into the file record. The encoders check nothing themselves: they rely on the limits kept while
 * parsing. The first error ends the parse with its line number.
 */
#include "lib/tree_writer.h"

#include <charconv>
#include <optional>

#include "core/dict/cart_tree.h"
#include "lib/data_seal.h"
#include "lib/tool_files.h"

namespace qx::tools {
namespace {

// A full tree of 32767 questions has 32768 leaves; the last one's code is -32767 - 1 = -32768, the
// lowest int16_t.
constexpr int kMaxNodes = 32767;  // child indexes are signed 16-bit
constexpr int kMaxFeatures = 256;
// Set sizes and leaf widths are each stored in one byte; the ready form also packs the set size
// into the top 8 bits of a word.
constexpr int kMaxSetSize = 255;
constexpr int kMaxLeafWidth = 255;

std::string LineError(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

// Splits a line into words; '{' and '}' are words of their own and '#'
// ends the line.
std::vector<std::string_view> LineWords(std::string_view line) {
  // The comment is cut off before splitting, even in the middle of a word: "leaf 5#x" reads as
  // "leaf 5". The words are views into the caller's text.
  if (const size_t hash = line.find('#'); hash != std::string_view::npos) {
    line = line.substr(0, hash);
  }
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '{' || c == '}') {
      words.push_back(line.substr(i, 1));
      ++i;
    } else {
      // The first character is neither blank nor brace here, so the scan takes at least one and
      // the outer loop moves on. "{1 4}" gives the words "{", "1", "4" and "}".
      size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' &&
             line[end] != '{' && line[end] != '}') {
        ++end;
      }
      words.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

// A whole number in decimal (with an optional sign) or 0x hex.
std::optional<int64_t> Number(std::string_view word) {
  bool negative = false;
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) {
    negative = word[0] == '-';
    word.remove_prefix(1);
    // from_chars takes a minus sign of its own, so without this test "--5" would be read as 5.
    if (!word.empty() && (word[0] == '-' || word[0] == '+')) return std::nullopt;
  }
  int base = 10;
  // A bare "0x" is left as decimal, where from_chars stops at the x and the word is refused.
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    base = 16;
    word.remove_prefix(2);
  }
  if (word.empty()) return std::nullopt;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  // The error covers overflow and words without digits; the end test covers trailing characters,
  // as in "12a".
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return negative ? -value : value;
}

// A 16-bit value: -32768..65535, negatives in two's complement.
std::optional<uint16_t> Value16(std::string_view word) {
  const std::optional<int64_t> number = Number(word);
  if (!number || *number < -32768 || *number > 65535) return std::nullopt;
  // The cast wraps modulo 65536, so -1 and 65535 give the same stored value.
  return static_cast<uint16_t>(*number);
}

// A question waiting for its branches.
struct OpenQuestion {
  // Index into the builder's nodes, and so into its yes_ and no_ lists.
  size_t node;
  int line;
  int branches;  // 0: the yes-branch comes next, 1: the no-branch
};

// A tree being read: the nodes and leaves so far, each node's branches as
// child codes (node index, or -leaf - 1) and whether its yes-branch is child A.
class TreeBuilder {
 public:
  // The line is that of the 'tree' keyword, kept for the message about an empty tree.
  TreeBuilder(int line, int feature_limit) : line_(line), feature_limit_(feature_limit) {}

  bool AddQuestion(int line, TreeNodeRecord node, bool yes_is_a, std::string* error) {
    if (record_.nodes.size() >= static_cast<size_t>(kMaxNodes)) {
      *error = LineError(line, "more than 32767 questions in one tree");
      return false;
    }
    if (node.feature >= feature_limit_) {
      *error = LineError(line, "feature " + std::to_string(node.feature) +
                                   " is out of range for a tree of " +
                                   std::to_string(feature_limit_) + " features");
      return false;
    }
    const size_t index = record_.nodes.size();
    // Attach runs before the question is opened, while the back of the stack is still its parent;
    // opened first, the question would become its own child. A refused question also leaves no
    // node behind.
    if (!Attach(line, static_cast<int16_t>(index), error)) return false;
    record_.nodes.push_back(std::move(node));
    yes_is_a_.push_back(yes_is_a);
    // Placeholders that keep the lists level with the nodes; Attach fills them when the branches
    // arrive.
    yes_.push_back(0);
    no_.push_back(0);
    open_.push_back({index, line, 0});
    return true;
  }

  bool AddLeaf(int line, const std::vector<uint16_t>& values, std::string* error) {
    // The first leaf sets the width for the whole tree. ParseLeaf has already held the count to
    // 1..255, so the cast keeps it.
    if (leaf_count_ == 0) {
      record_.leaf_width = static_cast<uint8_t>(values.size());
    } else if (values.size() != record_.leaf_width) {
      *error = LineError(line, "leaf has " + std::to_string(values.size()) +
                                   " values; the tree's leaves have " +
                                   std::to_string(record_.leaf_width));
      return false;
    }
    // The extra -1 keeps leaf 0 (code -1) apart from node 0; leaf 2 gets -3.
    if (!Attach(line, static_cast<int16_t>(-leaf_count_ - 1), error)) return false;
    ++leaf_count_;
    record_.leaves.insert(record_.leaves.end(), values.begin(), values.end());
    return true;
  }

  // Checks that the tree is whole and stores the children as the file wants them.
  bool Finish(TreeRecord* tree, std::string* error) {
    // Tested first, because a builder that has received nothing also has an empty stack and would
    // pass the next test.
    if (!started_) {
      *error = LineError(line_, "empty tree: no question or leaf follows 'tree'");
      return false;
    }
    if (!open_.empty()) {
      // The back of the stack is the innermost unfinished question, the one the next line would
      // have gone to.
      const OpenQuestion& question = open_.back();
      *error = LineError(question.line, std::string("the question has no ") +
                                            (question.branches == 0 ? "yes-branch" : "no-branch"));
      return false;
    }
    for (size_t i = 0; i < record_.nodes.size(); ++i) {
      TreeNodeRecord& node = record_.nodes[i];
      // For "feature 3 > 12" the yes-branch is child B. If it is node 1 and the no-branch is leaf
      // 2, child_a becomes -3 and child_b 1.
      node.child_a = yes_is_a_[i] ? yes_[i] : no_[i];
      node.child_b = yes_is_a_[i] ? no_[i] : yes_[i];
    }
    *tree = std::move(record_);
    return true;
  }

 private:
  // Hangs a new question or leaf (its child code) on the open question, or
  // makes it the root.
  bool Attach(int line, int16_t code, std::string* error) {
    // An empty stack means either that nothing has been added yet, so this is the root, or that
    // the last open question has both its branches.
    if (open_.empty()) {
      if (started_) {
        *error = LineError(line, "the tree is already complete; start another with 'tree'");
        return false;
      }
      started_ = true;
      return true;
    }
    OpenQuestion& parent = open_.back();
    (parent.branches == 0 ? yes_ : no_)[parent.node] = code;
    // A nested question was counted as its parent's branch when it was added, so completing it
    // pops only itself. The parent reference is invalid after the pop.
    if (++parent.branches == 2) open_.pop_back();
    return true;
  }

  int line_;
  int feature_limit_;
  TreeRecord record_;
  // This list and the next two run parallel to record_.nodes.
  std::vector<bool> yes_is_a_;
  std::vector<int16_t> yes_;
  std::vector<int16_t> no_;
  std::vector<OpenQuestion> open_;
  int leaf_count_ = 0;
  bool started_ = false;
};

bool ParseFeature(int line, std::string_view word, uint8_t* feature, std::string* error) {
  const std::optional<int64_t> number = Number(word);
  if (!number) {
    *error = LineError(line, "feature index '" + std::string(word) + "' is not a number");
    return false;
  }
  // Checks only what fits the stored byte; the tree's own feature limit is applied in AddQuestion.
  if (*number < 0 || *number >= kMaxFeatures) {
    *error = LineError(line, "feature " + std::to_string(*number) + " is out of range (0..255)");
    return false;
  }
  *feature = static_cast<uint8_t>(*number);
  return true;
}

// "feature F OP T" or "feature F in { V ... }".
bool ParseQuestion(int line, const std::vector<std::string_view>& words, TreeNodeRecord* node,
                   bool* yes_is_a, std::string* error) {
  const std::string usage = "expected 'feature F <|<=|>|>= T' or 'feature F in {V ...}'";
  // Guards the reads of words[1] to words[3] below; the shortest set question, "feature F in {}",
  // has five words.
  if (words.size() < 4) {
    *error = LineError(line, usage);
    return false;
  }
  if (!ParseFeature(line, words[1], &node->feature, error)) return false;
  const std::string_view op = words[2];

  if (op == "in") {
    // A lone "{" at the end fails too, since it is then also the last word.
    if (words[3] != "{" || words.back() != "}") {
      *error = LineError(line, "a value set is written {V ...}");
      return false;
    }
    // Runs from the word after "{" to the one before "}", so "{}" gives no values. A brace in
    // between is refused as not being a number.
    for (size_t i = 4; i + 1 < words.size(); ++i) {
      const std::optional<uint16_t> value = Value16(words[i]);
      if (!value) {
        *error = LineError(line, "set value '" + std::string(words[i]) +
                                     "' is not a 16-bit value (-32768..65535)");
        return false;
      }
      node->values.push_back(*value);
    }
    if (node->values.size() > static_cast<size_t>(kMaxSetSize)) {
      *error = LineError(line, "more than 255 values in a set");
      return false;
    }
    node->question = kCartSetQuestion;
    *yes_is_a = true;
    return true;
  }

  if (words.size() != 4 || (op != "<" && op != "<=" && op != ">" && op != ">=")) {
    *error = LineError(line, usage);
    return false;
  }
  // Read with Number rather than Value16, which would accept 40000 and wrap it to a negative
  // threshold.
  const std::optional<int64_t> number = Number(words[3]);
  if (!number || *number < -32768 || *number > 32767) {
    *error = LineError(line, "threshold '" + std::string(words[3]) +
                                 "' is not a signed 16-bit number (-32768..32767)");
    return false;
  }
  // The file asks "feature > threshold"; < T and >= T ask it of T - 1.
  const int64_t threshold = (op == "<" || op == ">=") ? *number - 1 : *number;
  // "< 12" is stored as 11 with yes on child A: 11 > 11 is false and goes to A, 12 goes to B. ">=
  // 12" also stores 11, with yes on B. Only -32768 falls out of range this way, as -32769.
  if (threshold < -32768) {
    *error = LineError(line, "the question '" + std::string(op) + " -32768' cannot be stored");
    return false;
  }
  node->question = kThresholdQuestion;
  node->threshold = static_cast<int16_t>(threshold);
  *yes_is_a = op == "<" || op == "<=";
  return true;
}

bool ParseLeaf(int line, const std::vector<std::string_view>& words, std::vector<uint16_t>* values,
               std::string* error) {
  if (words.size() < 2) {
    *error = LineError(line, "a leaf needs at least one value");
    return false;
  }
  // The keyword is one of the words, so the number of values is one less.
  if (words.size() - 1 > static_cast<size_t>(kMaxLeafWidth)) {
    *error = LineError(line, "more than 255 values in a leaf");
    return false;
  }
  for (size_t i = 1; i < words.size(); ++i) {
    const std::optional<uint16_t> value = Value16(words[i]);
    if (!value) {
      *error = LineError(
          line, "leaf value '" + std::string(words[i]) + "' is not a 16-bit value (-32768..65535)");
      return false;
    }
    values->push_back(*value);
  }
  return true;
}

// "tree" or "tree features N".
bool ParseTreeLine(int line, const std::vector<std::string_view>& words, int* feature_limit,
                   std::string* error) {
  *feature_limit = kMaxFeatures;
  // The default of 256 excludes no feature, as ParseFeature stops at 255.
  if (words.size() == 1) return true;
  if (words.size() == 3 && words[1] == "features") {
    const std::optional<int64_t> count = Number(words[2]);
    if (count && *count >= 1 && *count <= kMaxFeatures) {
      *feature_limit = static_cast<int>(*count);
      return true;
    }
    *error = LineError(line, "feature count '" + std::string(words[2]) + "' is not 1..256");
    return false;
  }
  *error = LineError(line, "expected 'tree' or 'tree features N'");
  return false;
}

// Low byte first: 0x1234 is written as 34 12. PutU32 uses the same order.
void PutU16(std::string* out, uint16_t value) {
  out->push_back(static_cast<char>(value & 0xFF));
  out->push_back(static_cast<char>(value >> 8));
}

void PutU32(std::string* out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out->push_back(static_cast<char>(value >> shift));
}

}  // namespace

bool ParseTreeText(std::string_view text, TreeFileRecord* file, std::string* error) {
  *file = TreeFileRecord{};
  std::optional<TreeBuilder> tree;
  bool seen_content = false;
  int line = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++line;
    const std::vector<std::string_view> words = LineWords(text.substr(start, end - start));
    start = end + 1;
    if (words.empty()) continue;
    const std::string_view keyword = words[0];

    if (keyword == "multiple") {
      // Blank and comment lines do not set seen_content, so 'multiple' may come after them.
      if (seen_content || words.size() != 1) {
        *error = LineError(line, "'multiple' stands alone on the first line");
        return false;
      }
      file->multiple = true;
      seen_content = true;
      continue;
    }
    seen_content = true;

    if (keyword == "tree") {
      if (tree) {
        if (!file->multiple) {
          *error = LineError(line, "a second tree needs 'multiple' on the first line");
          return false;
        }
        // Only the next 'tree' line shows that the previous tree has ended, so it is checked and
        // stored here; the last one is finished after the loop. If Finish refuses, the new entry
        // stays in the list, so the record is of use only when the parse returns true.
        if (!tree->Finish(&file->trees.emplace_back(), error)) return false;
      }
      int feature_limit = 0;
      if (!ParseTreeLine(line, words, &feature_limit, error)) return false;
      // Replaces the builder whose record was just moved out, so no state passes from one tree to
      // the next.
      tree.emplace(line, feature_limit);
      continue;
    }

    if (keyword != "feature" && keyword != "leaf") {
      *error = LineError(
          line, "expected 'tree', 'feature' or 'leaf', found '" + std::string(keyword) + "'");
      return false;
    }
    if (!tree) {
      *error = LineError(line, "'tree' must come before its questions and leaves");
      return false;
    }
    if (keyword == "feature") {
      TreeNodeRecord node;
      bool yes_is_a = true;
      if (!ParseQuestion(line, words, &node, &yes_is_a, error)) return false;
      if (!tree->AddQuestion(line, std::move(node), yes_is_a, error)) return false;
    } else {
      std::vector<uint16_t> values;
      if (!ParseLeaf(line, words, &values, error)) return false;
      if (!tree->AddLeaf(line, values, error)) return false;
    }
  }
  if (!tree) {
    *error = LineError(line, "no tree in the text");
    return false;
  }
  return tree->Finish(&file->trees.emplace_back(), error);
}

// The header takes 7 bytes, each node 9 plus 2 per set value, and each leaf value 2. Two
// questions, one with a set of three, and three single-value leaves give 7 + 9 + 15 + 6 = 37
// bytes. A tree that is one leaf has a node count of 0 and its values directly after the header.
std::string EncodeTree(const TreeRecord& tree) {
  std::string out;
  uint32_t value_total = 0;
  for (const TreeNodeRecord& node : tree.nodes)
    value_total += static_cast<uint32_t>(node.values.size());
  PutU16(&out, static_cast<uint16_t>(tree.nodes.size()));
  out.push_back(static_cast<char>(tree.leaf_width));
  PutU32(&out, value_total);
  for (const TreeNodeRecord& node : tree.nodes) {
    out.push_back(static_cast<char>(node.feature));
    out.push_back(static_cast<char>(node.question));
    PutU16(&out, static_cast<uint16_t>(node.threshold));
    out.push_back(static_cast<char>(node.values.size()));
    for (uint16_t value : node.values) PutU16(&out, value);
    PutU16(&out, static_cast<uint16_t>(node.child_a));
    PutU16(&out, static_cast<uint16_t>(node.child_b));
  }
  for (uint16_t value : tree.leaves) PutU16(&out, value);
  return out;
}

std::string EncodeTreeFile(const TreeFileRecord& file) {
  std::string out;
  if (file.multiple) PutU32(&out, static_cast<uint32_t>(file.trees.size()));
  for (const TreeRecord& tree : file.trees) out += EncodeTree(tree);
  return out;
}

std::string EncodeReadyTreeFile(const TreeFileRecord& file) {
  constexpr uint32_t kHeaderBytes = 12;
  constexpr uint32_t kEntryBytes = 32;
  std::string out = "qxtr";
  PutU32(&out, 1);  // form version
  PutU32(&out, static_cast<uint32_t>(file.trees.size()));
  // The sections follow the directory, each tree's nodes on a 4-byte boundary.
  std::string sections;
  // Offsets count from the start of the file, although the sections are gathered in a separate
  // string and joined on at the end. With one tree the sections start at 12 + 32 = 44.
  const auto sections_start = static_cast<uint32_t>(kHeaderBytes + kEntryBytes * file.trees.size());
  for (const TreeRecord& tree : file.trees) {
    while ((sections_start + sections.size()) % 4 != 0) sections.push_back('\0');
    const auto nodes_offset = static_cast<uint32_t>(sections_start + sections.size());
    uint32_t value_count = 0;
    for (const TreeNodeRecord& node : tree.nodes) {
      // The low 24 bits hold the index of the node's first set value within the tree, the top 8
      // the set size. The index fits: 32767 nodes of 255 values make 8355585, below 16777216. A
      // first set of three values gives 0x03000000.
      PutU32(&sections, value_count | static_cast<uint32_t>(node.values.size()) << 24);
      PutU16(&sections, static_cast<uint16_t>(node.threshold));
      PutU16(&sections, static_cast<uint16_t>(node.child_a));
      PutU16(&sections, static_cast<uint16_t>(node.child_b));
      sections.push_back(static_cast<char>(node.feature));
      sections.push_back(static_cast<char>(node.question));
      value_count += static_cast<uint32_t>(node.values.size());
    }
    // Each node record is 12 bytes, so the values need no padding. For the 37-byte tree above,
    // alone in the file, the nodes start at 44, the values at 68 and the leaves at 74, and the
    // file ends at 80.
    const auto values_offset = static_cast<uint32_t>(sections_start + sections.size());
    for (const TreeNodeRecord& node : tree.nodes) {
      for (uint16_t value : node.values) PutU16(&sections, value);
    }
    const auto leaves_offset = static_cast<uint32_t>(sections_start + sections.size());
    for (uint16_t value : tree.leaves) PutU16(&sections, value);
    // These eight words must add up to kEntryBytes, or the offsets worked out from sections_start
    // would be wrong.
    for (uint32_t word : {static_cast<uint32_t>(tree.nodes.size()), static_cast<uint32_t>(tree.leaf_width),
                          value_count, value_count, nodes_offset, values_offset, leaves_offset, 0u}) {
      PutU32(&out, word);
    }
  }
  return out + sections;
}

bool TreeTextToBytes(std::string_view text, std::string* bytes, std::string* error) {
  TreeFileRecord file;
  // On bad text the caller's bytes stay as they were.
  if (!ParseTreeText(text, &file, error)) return false;
  *bytes = EncodeTreeFile(file);
  return true;
}

bool WriteTreeFile(std::string_view text, const std::string& path, std::string* error, uint64_t voice_seal) {
  std::string bytes;
  // The text is fully converted in memory before the path is touched, so bad text leaves an
  // existing file unchanged.
  if (!TreeTextToBytes(text, &bytes, error)) return false;
  return WriteWholeFile(path, WithCheckTrailer(path, std::move(bytes), CheckScope::kContent, voice_seal), error);
}

}  // namespace qx::tools
