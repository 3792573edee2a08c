// The prosody trees of a voice and the break-index tree of the common data:
// which files they are read from, how many features their walks are given,
// and loading and freeing them as a set.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/dict/cart_tree.h"

// Features of the break-index tree (one per word boundary).
constexpr int32_t kBreakIndexFeatureCount = 15;
// Features of the duration trees (one per phone).
constexpr int32_t kDurationFeatureCount = 9;
// Features of the scalar pitch trees (one per syllable); the vector pitch
// trees are also given the pitch class as one more feature.
constexpr int32_t kPitchFeatureCount = 11;
constexpr int32_t kPitchVectorFeatureCount = kPitchFeatureCount + 1;
// Pitch points per syllable: the leaf width of the vector pitch trees.
constexpr int32_t kPitchPointCount = 12;

// Duration trees a voice record holds: one for each duration class of its
// language.
constexpr int32_t kDurationClassCount = 9;

// The duration classes of the English voices, by vowel type and consonant
// manner; the tree of each is "duration/" + its name (vshort, vlong, vdi,
// vsch, cstop, cfri, caff, cnas, capp). A language with classes of its own
// numbers them itself.
enum DurationClass : int32_t {
  kDurationVShort,
  kDurationVLong,
  kDurationVDi,
  kDurationVSch,
  kDurationCStop,
  kDurationCFri,
  kDurationCAff,
  kDurationCNas,
  kDurationCApp,
};

// The 17 prosody trees a voice record holds.
struct ProsodyTrees {
  // Duration trees, indexed by the language's duration class.
  CartTree duration[kDurationClassCount];
  // Scalar pitch trees (pitch class): no break, major break, sentence end, question end.
  CartTree nbt;
  CartTree bt;
  CartTree sbt;
  CartTree qbt;
  // Vector pitch trees (twelve pitch points), the same four places.
  CartTree nbf;
  CartTree bf;
  CartTree sbf;
  CartTree qbf;
};

// Reads the 17 trees from tree_folder + "pitch/nbt.tree2" and so on (each
// opened as its ".tree3" file), in the order nbt, nbf, bt, bf, qbt, qbf, sbt,
// sbf, then the duration trees of the nine classes in their order. Returns 1,
// or -1 at the first tree that fails; the trees read before it stay loaded
// and unload_trees frees them. The record is cleared first. Each file is
// verified against the voice's seal (core/runtime/data_check.h).
int32_t load_trees(const char* tree_folder, ProsodyTrees* trees, uint64_t voice_seal = 0);

// Frees every tree of the record. Returns 1.
int32_t unload_trees(ProsodyTrees* trees);

// One tree file of a voice and the record slot it fills: a pitch tree's
// member, or (member null) the duration tree of a duration class.
struct ProsodyTreeFile {
  const char* name;  // below the tree folder, without extension
  CartTree ProsodyTrees::*pitch_slot;
  int32_t duration_class;
  int32_t feature_count;
  int32_t leaf_width;  // kCartAnyLeafWidth for the scalar trees
};

constexpr ProsodyTreeFile PitchTreeFile(const char* name, CartTree ProsodyTrees::*slot, int32_t feature_count,
                                        int32_t leaf_width) {
  return {name, slot, -1, feature_count, leaf_width};
}
constexpr ProsodyTreeFile DurationTreeFile(const char* name, int32_t duration_class) {
  return {name, nullptr, duration_class, kDurationFeatureCount, kCartAnyLeafWidth};
}

// A voice's tree files: the pitch trees every language reads, then the
// duration trees of the language's own classes, in the order they load.
template <size_t N>
constexpr std::array<ProsodyTreeFile, 8 + N> WithPitchTrees(const std::array<ProsodyTreeFile, N>& durations) {
  std::array<ProsodyTreeFile, 8 + N> files{{
      PitchTreeFile("pitch/nbt", &ProsodyTrees::nbt, kPitchFeatureCount, kCartAnyLeafWidth),
      PitchTreeFile("pitch/nbf", &ProsodyTrees::nbf, kPitchVectorFeatureCount, kPitchPointCount),
      PitchTreeFile("pitch/bt", &ProsodyTrees::bt, kPitchFeatureCount, kCartAnyLeafWidth),
      PitchTreeFile("pitch/bf", &ProsodyTrees::bf, kPitchVectorFeatureCount, kPitchPointCount),
      PitchTreeFile("pitch/qbt", &ProsodyTrees::qbt, kPitchFeatureCount, kCartAnyLeafWidth),
      PitchTreeFile("pitch/qbf", &ProsodyTrees::qbf, kPitchVectorFeatureCount, kPitchPointCount),
      PitchTreeFile("pitch/sbt", &ProsodyTrees::sbt, kPitchFeatureCount, kCartAnyLeafWidth),
      PitchTreeFile("pitch/sbf", &ProsodyTrees::sbf, kPitchVectorFeatureCount, kPitchPointCount),
  }};
  for (size_t i = 0; i < N; ++i) files[8 + i] = durations[i];
  return files;
}

// The record slot a tree file fills; null for a duration class out of range.
CartTree* TreeSlot(ProsodyTrees* trees, const ProsodyTreeFile& file);

// Reads `count` trees of `files` from tree_folder + name + ".tree2" (each
// opened as its ".tree3" file), in that order, as load_trees does with its
// own list: a language with other file names or another order of its
// duration trees passes its own list. Returns 1, or -1 at the first tree
// that fails; the record is cleared first.
int32_t LoadTreeFiles(const char* tree_folder, const ProsodyTreeFile* files, int32_t count, ProsodyTrees* trees,
                      uint64_t voice_seal = 0);

// Reads the break-index tree of the common data, whose walks are given
// feature_count features. Returns 1, or -1.
int32_t load_tree_bi(CartTree* tree, const char* path, int32_t feature_count);

// Frees the break-index tree. Returns 1.
int32_t unload_tree_bi(CartTree* tree);
