// Parsing, checking, walking and freeing of decision trees.
#include "core/dict/cart_tree.h"

#include <cstring>

#include "core/runtime/file_layer.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"

namespace {

template <typename T>
using ExternBlock = qx::EngineMemory<T[]>;

template <typename T>
ExternBlock<T> AllocateArray(uint32_t count) {
  return qx::AllocateBytes<T>(static_cast<int32_t>(count * sizeof(T)));
}

// Reads the little-endian fields of a tree from a byte range. On a
// little-endian host (the byte order is looked at once, when the reader is
// made) the fields are copied as they are; else every multi-byte field
// passes through swapdata. Callers check Has() first.
class FieldReader {
 public:
  FieldReader(const uint8_t* data, uint32_t size) : data_(data), size_(size), as_is_(G_isbigendian == 0) {}

  bool Has(uint64_t bytes) const { return bytes <= size_ - offset_; }
  uint32_t offset() const { return offset_; }

  uint8_t U8() { return data_[offset_++]; }
  uint16_t U16() {
    uint16_t value;
    if (as_is_) {
      std::memcpy(&value, data_ + offset_, 2);
    } else {
      swapdata(&value, data_ + offset_, 2, 1);
    }
    offset_ += 2;
    return value;
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  uint32_t U32() {
    uint32_t value;
    swapdata(&value, data_ + offset_, 4, 1);
    offset_ += 4;
    return value;
  }
  void Values(uint16_t* destination, uint32_t count) {
    if (as_is_) {
      // Value sets hold a value or two: a loop, not a call.
      for (uint32_t i = 0; i < count; ++i) std::memcpy(destination + i, data_ + offset_ + 2 * i, 2);
    } else if (count > 0) {
      swapdata(destination, data_ + offset_, 2, static_cast<int32_t>(count));
    }
    offset_ += 2 * count;
  }
  // Values() for a long run (the leaves): one copy.
  void Run(uint16_t* destination, uint32_t count) {
    if (count > 0) swapdata(destination, data_ + offset_, 2, static_cast<int32_t>(count));
    offset_ += 2 * count;
  }
  void Skip(uint32_t bytes) { offset_ += bytes; }

 private:
  const uint8_t* data_;
  uint32_t size_;
  bool as_is_;
  uint32_t offset_ = 0;
};

constexpr uint32_t kHeaderBytes = 7;     // node count, leaf width, value-set total

// A child names node 0 .. N - 1, or (negative) leaf 0 .. N.
bool ChildInRange(int16_t child, uint16_t node_count) {
  if (child >= 0) return child < node_count;
  return -static_cast<int32_t>(child) - 1 <= static_cast<int32_t>(node_count);
}

// First pass over the node records: checks that each lies inside the buffer
// and that its feature and children are in range, and sums the set sizes.
// *forward tells whether every child node comes after its parent in the file
// (as trees are written, depth first), which rules out a cycle.
// Leaves `reader` just past the last node.
bool ScanNodes(FieldReader& reader, uint16_t node_count, int32_t feature_count,
               uint32_t* set_total, bool* forward) {
  uint32_t total = 0;
  bool after_parent = true;
  for (int32_t i = 0; i < node_count; ++i) {
    if (!reader.Has(5)) return false;
    const uint8_t feature = reader.U8();
    reader.Skip(3);  // question type, threshold
    const uint8_t set_size = reader.U8();
    if (!reader.Has(2u * set_size + 4)) return false;
    reader.Skip(2u * set_size);
    const int16_t child_a = reader.I16();
    const int16_t child_b = reader.I16();
    if (feature >= feature_count) return false;
    if (!ChildInRange(child_a, node_count) || !ChildInRange(child_b, node_count)) return false;
    // A leaf (negative) passes; a node must lie after its parent.
    after_parent = after_parent && (child_a < 0 || child_a > i) && (child_b < 0 || child_b > i);
    total += set_size;
  }
  *set_total = total;
  *forward = after_parent;
  return true;
}

// Second pass: fills the node table and the value-set store (both sized by
// the first pass).
static_assert(uint32_t{UINT16_MAX} * UINT8_MAX < (1u << 24), "every value-set index of a tree fits its node");
void FillNodes(FieldReader& reader, CartNode* nodes, uint16_t node_count, uint16_t* value_sets) {
  uint32_t next_value = 0;
  for (uint32_t i = 0; i < node_count; ++i) {
    CartNode& node = nodes[i];
    node.feature = reader.U8();
    node.question = reader.U8();
    node.threshold = reader.I16();
    node.set_size = reader.U8();
    node.first_value = next_value;
    reader.Values(value_sets + next_value, node.set_size);
    next_value += node.set_size;
    node.child_a = reader.I16();
    node.child_b = reader.I16();
  }
}

// True when following children from some node can come back to it, which
// would make a walk endless. Depth-first over every node; a node on the
// current path seen again closes a cycle.
bool NodesFormCycle(const CartNode* nodes, uint16_t node_count) {
  enum : uint8_t { kUnvisited, kChildANext, kChildBNext, kChildrenSeen, kDone };
  ExternBlock<uint8_t> state = AllocateArray<uint8_t>(node_count);
  ExternBlock<uint16_t> path = AllocateArray<uint16_t>(node_count);
  for (uint32_t i = 0; i < node_count; ++i) state[i] = kUnvisited;

  for (uint32_t start = 0; start < node_count; ++start) {
    if (state[start] != kUnvisited) continue;
    uint32_t depth = 0;
    path[depth++] = static_cast<uint16_t>(start);
    state[start] = kChildANext;
    while (depth > 0) {
      const uint16_t node = path[depth - 1];
      int16_t child;
      if (state[node] == kChildANext) {
        child = nodes[node].child_a;
        state[node] = kChildBNext;
      } else if (state[node] == kChildBNext) {
        child = nodes[node].child_b;
        state[node] = kChildrenSeen;
      } else {
        state[node] = kDone;
        --depth;
        continue;
      }
      if (child < 0) continue;  // a leaf
      if (state[child] == kDone) continue;
      if (state[child] != kUnvisited) return true;  // back on the current path
      state[child] = kChildANext;
      path[depth++] = static_cast<uint16_t>(child);
    }
  }
  return false;
}

// The load-ready form of a multiple-tree file.
constexpr uint8_t kReadyMagic[4] = {'q', 'x', 't', 'r'};
constexpr uint32_t kReadyVersion = 1;
constexpr uint32_t kReadyHeaderBytes = 12;  // magic, version, tree count
constexpr uint32_t kReadyEntryWords = 8;    // one directory entry
constexpr uint32_t kReadyNodeBytes = 12;

// True when this host lays a CartNode out as the load-ready form stores a
// node record (little-endian fields, the first value in the low 24 bits of
// the first word), so the records serve as nodes where they lie.
bool NodeLayoutMatchesFile() {
  CartNode probe{};
  probe.first_value = 0x030201;
  probe.set_size = 0x04;
  probe.threshold = 0x0605;
  probe.child_a = 0x0807;
  probe.child_b = 0x0A09;
  probe.feature = 0x0B;
  probe.question = 0x0C;
  constexpr uint8_t kStored[kReadyNodeBytes] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  return std::memcmp(&probe, kStored, sizeof kStored) == 0;
}
static_assert(sizeof(CartNode) == kReadyNodeBytes, "a load-ready node record is a CartNode");

// One directory entry of a load-ready file.
struct ReadyEntry {
  uint32_t node_count;
  uint32_t leaf_width;
  uint32_t value_set_total;
  uint32_t value_count;
  uint32_t nodes_offset;
  uint32_t values_offset;
  uint32_t leaves_offset;
  uint32_t reserved;
};

// Checks one tree of a load-ready file and points `tree` at its sections:
// each section inside the file and aligned for its records, every node's
// feature and children in range, the sets following one another and filling
// the values exactly, no cycle. One pass over the nodes; a cycle is searched
// for only when some child does not follow its parent.
bool TakeReadyTree(const ReadyEntry& entry, const uint8_t* data, uint32_t size, int32_t feature_count,
                   CartTree* tree) {
  if (entry.node_count > UINT16_MAX || entry.leaf_width == 0 || entry.leaf_width > UINT8_MAX) return false;
  if (entry.value_count > entry.value_set_total || entry.reserved != 0) return false;
  const uint64_t leaf_values = (uint64_t{entry.node_count} + 1) * entry.leaf_width;
  if (entry.nodes_offset % alignof(CartNode) != 0 || entry.values_offset % 2 != 0 || entry.leaves_offset % 2 != 0) {
    return false;
  }
  if (uint64_t{entry.nodes_offset} + uint64_t{kReadyNodeBytes} * entry.node_count > size ||
      uint64_t{entry.values_offset} + 2ull * entry.value_count > size ||
      uint64_t{entry.leaves_offset} + 2 * leaf_values > size) {
    return false;
  }
  const auto* nodes = reinterpret_cast<const CartNode*>(data + entry.nodes_offset);
  const auto node_count = static_cast<uint16_t>(entry.node_count);
  // Every node is checked without a branch on what it holds (whether a
  // child is a leaf or a node follows no pattern, and a large file has a
  // hundred thousand nodes): the faults are gathered and looked at once.
  // A child c is in range when -(N + 1) <= c <= N - 1, that is when
  // c + N + 1 lies in 0 .. 2N.
  // A child that is a node at or before its parent (0 <= c <= i) is
  // c <= i taken unsigned, where a leaf (negative) is large. The flags are
  // whole words, which keeps them in registers.
  const uint32_t child_span = 2u * node_count;
  uint32_t next_value = 0;
  uint32_t fault = 0;
  uint32_t backward = 0;
  for (uint32_t i = 0; i < node_count; ++i) {
    const CartNode& node = nodes[i];
    const int32_t a = node.child_a;
    const int32_t b = node.child_b;
    fault |= static_cast<uint32_t>(node.feature >= feature_count) |
             static_cast<uint32_t>(node.first_value != next_value) |
             static_cast<uint32_t>(static_cast<uint32_t>(a + node_count + 1) > child_span) |
             static_cast<uint32_t>(static_cast<uint32_t>(b + node_count + 1) > child_span);
    backward |=
        static_cast<uint32_t>(static_cast<uint32_t>(a) <= i) | static_cast<uint32_t>(static_cast<uint32_t>(b) <= i);
    next_value += node.set_size;
  }
  if (fault != 0 || next_value != entry.value_count) return false;
  if (backward != 0 && NodesFormCycle(nodes, node_count)) return false;

  // The walks only read the tree; the bytes stay as the file holds them.
  tree->nodes = const_cast<CartNode*>(nodes);
  tree->value_sets = const_cast<uint16_t*>(reinterpret_cast<const uint16_t*>(data + entry.values_offset));
  tree->leaves = const_cast<uint16_t*>(reinterpret_cast<const uint16_t*>(data + entry.leaves_offset));
  tree->value_set_total = entry.value_set_total;
  tree->node_count = node_count;
  tree->leaf_width = static_cast<uint8_t>(entry.leaf_width);
  tree->in_file = 1;
  return true;
}

// The walk shared by the three evaluators.
int32_t FindLeaf(const CartTree* tree, const int16_t* features) {
  if (tree->node_count == 0) return 0;
  int32_t index = 0;
  for (;;) {
    const CartNode& node = tree->nodes[index];
    const int16_t feature = features[node.feature];
    int16_t child;
    if (node.question == kCartSetQuestion) {
      child = isInVector(static_cast<uint16_t>(feature), tree->value_sets + node.first_value, node.set_size) != 0
                  ? node.child_a
                  : node.child_b;
    } else {
      child = feature > node.threshold ? node.child_b : node.child_a;
    }
    if (child < 0) return -static_cast<int32_t>(child) - 1;
    index = child;
  }
}

}  // namespace

int32_t read_tree_data(CartTree* tree, const uint8_t* buffer, uint32_t size, uint32_t* position,
                       int32_t feature_count, int32_t leaf_width) {
  *tree = CartTree{};
  if (buffer == nullptr || *position > size) return 0;
  FieldReader reader(buffer + *position, size - *position);
  if (!reader.Has(kHeaderBytes)) return 0;
  const uint16_t node_count = reader.U16();
  const uint8_t width = reader.U8();
  const uint32_t value_set_total = reader.U32();
  if (width == 0) return 0;  // a leaf without values has nothing to give a walk
  if (leaf_width != kCartAnyLeafWidth && width != leaf_width) return 0;

  // Everything the counts promise must lie in the buffer before anything is
  // allocated for it.
  const uint32_t nodes_start = reader.offset();
  uint32_t set_total = 0;
  bool forward = false;
  if (!ScanNodes(reader, node_count, feature_count, &set_total, &forward)) return 0;
  if (set_total > value_set_total) return 0;
  const uint32_t leaf_values = (static_cast<uint32_t>(node_count) + 1) * width;
  if (!reader.Has(2ull * leaf_values)) return 0;

  // The value-set store holds the values the nodes have; a declared total
  // above their sum is accepted but not trusted for the allocation.
  ExternBlock<CartNode> nodes;
  ExternBlock<uint16_t> value_sets;
  if (node_count > 0) {
    nodes = AllocateArray<CartNode>(node_count);
    value_sets = AllocateArray<uint16_t>(set_total);
    qx::PrepareToFill(nodes.get(), sizeof(CartNode) * node_count);
    qx::PrepareToFill(value_sets.get(), sizeof(uint16_t) * set_total);
    FieldReader node_reader(buffer + *position + nodes_start, size - *position - nodes_start);
    FillNodes(node_reader, nodes.get(), node_count, value_sets.get());
    // Children that all follow their parents cannot lead back to them; any
    // other order is searched for a cycle.
    if (!forward && NodesFormCycle(nodes.get(), node_count)) return 0;
  }
  ExternBlock<uint16_t> leaves = AllocateArray<uint16_t>(leaf_values);
  qx::PrepareToFill(leaves.get(), sizeof(uint16_t) * leaf_values);
  reader.Run(leaves.get(), leaf_values);

  tree->nodes = nodes.release();
  tree->value_sets = value_sets.release();
  tree->leaves = leaves.release();
  tree->value_set_total = value_set_total;
  tree->node_count = node_count;
  tree->leaf_width = width;
  *position += reader.offset();
  return 1;
}

int32_t read_ready_trees(CartTree* trees, const uint8_t* data, uint32_t size, int32_t count,
                         int32_t feature_count) {
  if (count < 0) return 0;
  for (int32_t i = 0; i < count; ++i) trees[i] = CartTree{};
  if (data == nullptr || size < kReadyHeaderBytes || std::memcmp(data, kReadyMagic, sizeof kReadyMagic) != 0) {
    return 0;
  }
  // The records are used where they lie: they must be aligned as nodes, and
  // the host must lay nodes out as the file does.
  if (!NodeLayoutMatchesFile() || reinterpret_cast<uintptr_t>(data) % alignof(CartNode) != 0) return 0;
  auto word = [data](uint64_t at) {
    uint32_t value;
    std::memcpy(&value, data + at, 4);
    return value;
  };
  if (word(4) != kReadyVersion || word(8) != static_cast<uint32_t>(count)) return 0;
  if (kReadyHeaderBytes + 4ull * kReadyEntryWords * static_cast<uint64_t>(count) > size) return 0;
  for (int32_t i = 0; i < count; ++i) {
    ReadyEntry entry;
    std::memcpy(&entry, data + kReadyHeaderBytes + 4ull * kReadyEntryWords * static_cast<uint64_t>(i), sizeof entry);
    if (!TakeReadyTree(entry, data, size, feature_count, &trees[i])) {
      for (int32_t k = 0; k <= i; ++k) trees[k] = CartTree{};
      return 0;
    }
  }
  return 1;
}

void free_tree(CartTree* tree) {
  if (tree->in_file == 0) {
    ExternFree(tree->nodes);
    ExternFree(tree->value_sets);
    ExternFree(tree->leaves);
  }
  if (tree->file_bytes != nullptr) {
    if (tree->file_mapped != 0) {
      TTS_unmap(tree->file_bytes, tree->file_size);
    } else {
      ExternFree(tree->file_bytes);
    }
  }
  *tree = CartTree{};
}

void free_vec_tree(CartTree* tree) { free_tree(tree); }

void free_tree_multiple(CartTree* trees, int32_t count) {
  for (int32_t i = 0; i < count; ++i) free_tree(&trees[i]);
}

int32_t tbm_output(const CartTree* tree, const int16_t* features) {
  const int32_t leaf = FindLeaf(tree, features);
  return static_cast<int16_t>(tree->leaves[leaf * tree->leaf_width]);
}

int32_t vtbm_output(const CartTree* tree, const int16_t* features, uint16_t* destination) {
  const int32_t leaf = FindLeaf(tree, features);
  const uint16_t* values = tree->leaves + leaf * tree->leaf_width;
  for (uint32_t i = 0; i < tree->leaf_width; ++i) destination[i] = values[i];
  return 1;
}

int32_t Search_CART(const CartTree* tree, const int16_t* features) {
  return FindLeaf(tree, features);
}

int32_t isInVector(uint16_t value, const uint16_t* values, int32_t length) {
  for (int32_t i = 0; i < length; ++i) {
    if (values[i] == value) return 1;
  }
  return 0;
}

int32_t get_pred_dur() { return 0; }

int32_t get_pred_vector_f0() { return 1; }
