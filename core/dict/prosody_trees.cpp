/*
 * Reads a voice's prosody trees into one record and frees them again, and does the same for the
 * single break-index tree. load_trees passes its built-in list to LoadTreeFiles, which finds the
 * target of each entry through TreeSlot and picks the reader by leaf width. Loading stops at the
 * first failure, so a record may be partly filled when it reaches unload_trees.
 */
#include "core/dict/prosody_trees.h"

#include <array>
#include <string>

namespace {


// Load order of the voice's trees.
constexpr auto kTreeFiles = WithPitchTrees(std::array{
    DurationTreeFile("duration/vshort", kDurationVShort),
    DurationTreeFile("duration/vlong", kDurationVLong),
    DurationTreeFile("duration/vdi", kDurationVDi),
    DurationTreeFile("duration/vsch", kDurationVSch),
    DurationTreeFile("duration/cstop", kDurationCStop),
    DurationTreeFile("duration/cfri", kDurationCFri),
    DurationTreeFile("duration/caff", kDurationCAff),
    DurationTreeFile("duration/cnas", kDurationCNas),
    DurationTreeFile("duration/capp", kDurationCApp),
});

}  // namespace

CartTree* TreeSlot(ProsodyTrees* trees, const ProsodyTreeFile& file) {
  if (trees == nullptr) return nullptr;
  // A pitch member wins over the class number; pitch entries carry class -1, which the range test
  // below would turn into null.
  if (file.pitch_slot != nullptr) return &(trees->*file.pitch_slot);
  return file.duration_class >= 0 && file.duration_class < kDurationClassCount ? &trees->duration[file.duration_class]
                                                                                : nullptr;
}

int32_t LoadTreeFiles(const char* tree_folder, const ProsodyTreeFile* files, int32_t count, ProsodyTrees* trees,
                      uint64_t voice_seal) {
  *trees = ProsodyTrees{};
  // The record is already cleared here, so a null folder leaves it empty.
  if (tree_folder == nullptr) return -1;
  for (int32_t i = 0; i < count; ++i) {
    const ProsodyTreeFile& file = files[i];
    // No separator is added, so tree_folder must end with its own. The string is rebuilt for each
    // file because the reader gets a writable buffer and changes it.
    std::string path = std::string(tree_folder) + file.name + ".tree2";
    CartTree* tree = TreeSlot(trees, file);
    if (tree == nullptr) return -1;
    const int32_t read = file.leaf_width == kCartAnyLeafWidth
                             ? read_tbm(tree, path.data(), file.feature_count, voice_seal)
                             : read_vec_tbm(tree, path.data(), file.feature_count, file.leaf_width, voice_seal);
    // If the third file fails, the first two trees stay loaded and the later slots stay as
    // cleared.
    if (read == 0) return -1;
  }
  return 1;
}

int32_t load_trees(const char* tree_folder, ProsodyTrees* trees, uint64_t voice_seal) {
  return LoadTreeFiles(tree_folder, kTreeFiles.data(), static_cast<int32_t>(kTreeFiles.size()), trees, voice_seal);
}

int32_t unload_trees(ProsodyTrees* trees) {
  for (CartTree& tree : trees->duration) free_tree(&tree);
  // The pitch trees are separate members, so a new one must be added to this list to be freed.
  for (CartTree* tree : {&trees->nbt, &trees->bt, &trees->sbt, &trees->qbt, &trees->nbf, &trees->bf, &trees->sbf,
                         &trees->qbf}) {
    free_tree(tree);
  }
  return 1;
}

int32_t load_tree_bi(CartTree* tree, const char* path, int32_t feature_count) {
  if (path == nullptr) {
    *tree = CartTree{};
    return -1;
  }
  std::string name(path);  // read_tbm rewrites the last character
  // Turns the reader's zero or non-zero result into -1 or 1; no seal is passed, so the reader's
  // default applies.
  return read_tbm(tree, name.data(), feature_count) != 0 ? 1 : -1;
}

int32_t unload_tree_bi(CartTree* tree) {
  free_tree(tree);
  return 1;
}
