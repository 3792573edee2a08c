// libFuzzer target: decision-tree bytes through read_tree_data. The first byte
// picks the feature count the caller supplies, the second the leaf width it
// asks for (0: any); the rest is the buffer, read tree after tree while trees
// are accepted. Every accepted tree is walked with feature vectors of exactly
// the accepted size, so a walk that reads past them or past the leaves is a
// sanitizer finding. The same bytes are then read as a load-ready
// multiple-tree file of (second byte mod 8) trees, from a block of exactly
// their size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/dict/cart_tree.h"

namespace {

void Walk(const CartTree& tree, const uint8_t* data, size_t size, int32_t feature_count) {
  // Exactly feature_count features, on the heap so that a read past them is seen.
  auto features = std::make_unique<int16_t[]>(static_cast<size_t>(feature_count));
  auto leaf = std::make_unique<uint16_t[]>(tree.leaf_width);
  for (int round = 0; round < 4; ++round) {
    for (int32_t i = 0; i < feature_count; ++i) {
      const size_t at = (static_cast<size_t>(i) * 2 + static_cast<size_t>(round)) % (size + 1);
      const int16_t from_input = at + 1 < size
                                     ? static_cast<int16_t>(data[at] | data[at + 1] << 8)
                                     : static_cast<int16_t>(i * 37 - 100);
      features[static_cast<size_t>(i)] =
          round == 0 ? 0 : round == 1 ? INT16_MIN : round == 2 ? INT16_MAX : from_input;
    }
    const int32_t leaf_index = Search_CART(&tree, features.get());
    if (leaf_index < 0 || leaf_index > tree.node_count) std::abort();
    static_cast<void>(tbm_output(&tree, features.get()));
    if (vtbm_output(&tree, features.get(), leaf.get()) != 1) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > UINT32_MAX) return 0;
  const int32_t feature_count = data[0] % 64;
  const int32_t leaf_width = data[1] % 8;  // 0 is kCartAnyLeafWidth
  const uint8_t* buffer = data + 2;
  const auto length = static_cast<uint32_t>(size - 2);
  uint32_t position = 0;
  for (int trees = 0; trees < 8 && position < length; ++trees) {
    CartTree tree{};
    const uint32_t before = position;
    if (read_tree_data(&tree, buffer, length, &position, feature_count, leaf_width) != 1) {
      // A refused tree leaves the record zeroed and allocates nothing.
      if (tree.nodes != nullptr || tree.value_sets != nullptr || tree.leaves != nullptr) std::abort();
      break;
    }
    if (position <= before || position > length) std::abort();
    if (leaf_width != kCartAnyLeafWidth && tree.leaf_width != leaf_width) std::abort();
    Walk(tree, buffer, length, feature_count);
    free_tree(&tree);
  }

  const int32_t count = data[1] % 8;
  const auto ready = std::make_unique<uint8_t[]>(length);
  if (length > 0) std::memcpy(ready.get(), buffer, length);
  CartTree trees[8]{};
  if (read_ready_trees(trees, ready.get(), length, count, feature_count) == 1) {
    for (int32_t i = 0; i < count; ++i) Walk(trees[i], buffer, length, feature_count);
    free_tree_multiple(trees, count);
  } else {
    // A refused file leaves every record zeroed.
    for (const CartTree& tree : trees) {
      if (tree.nodes != nullptr || tree.leaves != nullptr || tree.in_file != 0) std::abort();
    }
  }
  return 0;
}
