// Binary decision trees. A tree maps a vector of 16-bit features to a leaf;
// the leaf holds one 16-bit value (scalar trees) or a fixed number of them
// (vector trees). Every statistical prediction of the engine walks one.
//
// File form (".tree3"), little-endian, fields back to back without alignment:
//   uint16 node count N, uint8 leaf width W, uint32 value-set total S,
//   N node records: uint8 feature index, uint8 question type, int16 threshold,
//                   uint8 set size k, k x uint16 set values,
//                   int16 child A, int16 child B,
//   (N + 1) x W uint16 leaf values, leaf by leaf.
// A multiple-tree file is a uint32 tree count followed by that many trees.
//
// Load-ready form of a multiple-tree file (written by the data builder for
// the large letter-to-sound files), little-endian, read in place from a
// mapping instead of being parsed into blocks:
//   char[4] "qxtr", uint32 form version (1), uint32 tree count T,
//   T x 8 uint32 directory entries: node count N (at most 65535), leaf
//     width W, value-set total as declared, value count V, byte offsets of
//     the nodes, the values and the leaves, and 0;
//   then the sections: N node records of 12 bytes at an offset that is a
//     multiple of 4 (uint32 first value | set size << 24, int16 threshold,
//     int16 child A, int16 child B, uint8 feature index, uint8 question
//     type), V uint16 set values and (N + 1) x W uint16 leaf values at even
//     offsets.
// A node's set is set_size values from its first value on; the sets follow
// one another in node order. The file is checked as strictly as the packed
// form: every section inside the file, the same rules for features,
// children and cycles, and the sets exactly filling the values.
//
// Tree files are untrusted: a tree is refused when it is opened if it reads
// past its buffer, if a child names a node or leaf that does not exist, if a
// node asks for a feature beyond what its caller supplies, or if its nodes
// form a cycle. A walk of an accepted tree therefore stays in bounds and ends.
#pragma once

#include <cstdint>

// Question type of a set question; any other type is a threshold question.
constexpr uint8_t kCartSetQuestion = 'D';

// The leaf width argument of the readers that accept any width of 1 or more.
constexpr int32_t kCartAnyLeafWidth = 0;

struct CartNode {
  // The node's value set: set_size values from value_sets[first_value]. A
  // tree's sets hold at most 65535 x 255 values, which 24 bits count.
  uint32_t first_value : 24;
  uint32_t set_size : 8;
  int16_t threshold;
  // 0 or more: index of the next node; a negative value c: leaf -c - 1.
  int16_t child_a;
  int16_t child_b;
  uint8_t feature;   // position of the feature in the caller's feature vector
  uint8_t question;  // kCartSetQuestion, or a threshold question
};
static_assert(sizeof(CartNode) == 12,
              "a tree's nodes stay compact: a large tree has a hundred thousand, each page of them costs its load");

struct CartTree {
  CartNode* nodes;           // node_count records in file order; node 0 is the root
  uint16_t* value_sets;      // every node's value set, in file order
  uint16_t* leaves;          // (node_count + 1) x leaf_width values, leaf by leaf
  uint32_t value_set_total;  // as the file declares it
  uint16_t node_count;
  uint8_t leaf_width;  // 1 for scalar trees
  // 1 when nodes, value_sets and leaves point into the bytes of a load-ready
  // file rather than into blocks of the tree's own.
  uint8_t in_file;
  // The load-ready file's bytes, held by the first tree read from it: a
  // mapping (file_mapped 1) or a block; freeing that tree lets them go.
  uint8_t* file_bytes;
  uint32_t file_size;
  uint8_t file_mapped;
};

// Parses one tree from buffer[*position .. size) into `tree` and advances
// *position past it. The tree is refused (result 0, `tree` left zeroed and
// nothing allocated) when the buffer ends early, the set sizes add up to more
// than the declared total, a node reads a feature at or beyond feature_count,
// a child index names no node or leaf, the nodes form a cycle, the leaf width
// is 0, or leaf_width is not kCartAnyLeafWidth and differs from the file's.
// Returns 1 on success.
int32_t read_tree_data(CartTree* tree, const uint8_t* buffer, uint32_t size, uint32_t* position,
                       int32_t feature_count, int32_t leaf_width);

// Reads a scalar tree file whose walks are given feature_count features. The
// last character of `path` is replaced by '3' in the caller's buffer, so a
// ".tree2" name opens the ".tree3" file. Returns 1, or 0 when the file is
// missing or refused (nothing is left allocated). A voice's tree is verified
// against its voice's seal (core/runtime/data_check.h); 0 for common trees.
int32_t read_tbm(CartTree* tree, char* path, int32_t feature_count, uint64_t voice_seal = 0);

// The same for a vector tree whose leaves must hold leaf_width values (the
// size of the destination its callers hand to vtbm_output).
int32_t read_vec_tbm(CartTree* tree, char* path, int32_t feature_count, int32_t leaf_width,
                     uint64_t voice_seal = 0);

// Reads a multiple-tree file of scalar trees into trees[0 .. count), in the
// packed or the load-ready form. The file's tree count must equal `count`.
// Returns 1, or 0 when the file is missing, the count differs or a tree is
// refused; on failure the trees read before the refused one are freed again.
// The trees of a load-ready file share its bytes: free them together with
// free_tree_multiple.
int32_t read_tbm_multiple(CartTree* trees, char* path, int32_t count, int32_t feature_count);

// Takes the trees of a load-ready multiple-tree file (`data`, `size` bytes)
// into trees[0 .. count) without copying: the trees point into `data`, which
// must outlive them, and nothing is allocated for them. Every tree needs
// feature indexes below feature_count. Returns 1, or 0 (trees zeroed) when
// the bytes are not a load-ready file of `count` trees or a tree is refused.
int32_t read_ready_trees(CartTree* trees, const uint8_t* data, uint32_t size, int32_t count,
                         int32_t feature_count);

// Free a tree's blocks and zero the record; a zeroed record frees harmlessly.
void free_tree(CartTree* tree);
void free_vec_tree(CartTree* tree);
void free_tree_multiple(CartTree* trees, int32_t count);

// Walks the tree and returns the first value of the leaf reached,
// sign-extended from 16 bits. For scalar trees.
int32_t tbm_output(const CartTree* tree, const int16_t* features);

// Walks the tree and copies the leaf_width values of the leaf reached to
// `destination`. Returns 1.
int32_t vtbm_output(const CartTree* tree, const int16_t* features, uint16_t* destination);

// Walks the tree and returns the index of the leaf reached.
int32_t Search_CART(const CartTree* tree, const int16_t* features);

// 1 when `value` occurs among values[0 .. length), else 0.
int32_t isInVector(uint16_t value, const uint16_t* values, int32_t length);

// Prediction hooks that a language with its own duration and pitch
// prediction supplies; these defaults do nothing.
int32_t get_pred_dur();
int32_t get_pred_vector_f0();
