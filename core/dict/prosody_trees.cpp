#include "core/dict/prosody_trees.h"

#include <array>
#include <string>

namespace {


// Load order of the voice's trees.
constexpr std::array<ProsodyTreeFile, 17> kTreeFiles{{
    {"pitch/nbt", &ProsodyTrees::nbt, kPitchFeatureCount, kCartAnyLeafWidth},
    {"pitch/nbf", &ProsodyTrees::nbf, kPitchVectorFeatureCount, kPitchPointCount},
    {"pitch/bt", &ProsodyTrees::bt, kPitchFeatureCount, kCartAnyLeafWidth},
    {"pitch/bf", &ProsodyTrees::bf, kPitchVectorFeatureCount, kPitchPointCount},
    {"pitch/qbt", &ProsodyTrees::qbt, kPitchFeatureCount, kCartAnyLeafWidth},
    {"pitch/qbf", &ProsodyTrees::qbf, kPitchVectorFeatureCount, kPitchPointCount},
    {"pitch/sbt", &ProsodyTrees::sbt, kPitchFeatureCount, kCartAnyLeafWidth},
    {"pitch/sbf", &ProsodyTrees::sbf, kPitchVectorFeatureCount, kPitchPointCount},
    {"duration/vshort", &ProsodyTrees::vshort, kDurationFeatureCount, kCartAnyLeafWidth},
    {"duration/vlong", &ProsodyTrees::vlong, kDurationFeatureCount, kCartAnyLeafWidth},
    {"duration/vdi", &ProsodyTrees::vdi, kDurationFeatureCount, kCartAnyLeafWidth},
    {"duration/vsch", &ProsodyTrees::vsch, kDurationFeatureCount, kCartAnyLeafWidth},
    {"duration/cstop", &ProsodyTrees::cstop, kDurationFeatureCount, kCartAnyLeafWidth},
    {"duration/cfri", &ProsodyTrees::cfri, kDurationFeatureCount, kCartAnyLeafWidth},
    {"duration/caff", &ProsodyTrees::caff, kDurationFeatureCount, kCartAnyLeafWidth},
    {"duration/cnas", &ProsodyTrees::cnas, kDurationFeatureCount, kCartAnyLeafWidth},
    {"duration/capp", &ProsodyTrees::capp, kDurationFeatureCount, kCartAnyLeafWidth},
}};

}  // namespace

int32_t LoadTreeFiles(const char* tree_folder, const ProsodyTreeFile* files, int32_t count, ProsodyTrees* trees) {
  *trees = ProsodyTrees{};
  if (tree_folder == nullptr) return -1;
  for (int32_t i = 0; i < count; ++i) {
    const ProsodyTreeFile& file = files[i];
    std::string path = std::string(tree_folder) + file.name + ".tree2";
    CartTree* tree = &(trees->*file.slot);
    const int32_t read = file.leaf_width == kCartAnyLeafWidth
                             ? read_tbm(tree, path.data(), file.feature_count)
                             : read_vec_tbm(tree, path.data(), file.feature_count, file.leaf_width);
    if (read == 0) return -1;
  }
  return 1;
}

int32_t load_trees(const char* tree_folder, ProsodyTrees* trees) {
  return LoadTreeFiles(tree_folder, kTreeFiles.data(), static_cast<int32_t>(kTreeFiles.size()), trees);
}

int32_t unload_trees(ProsodyTrees* trees) {
  for (const ProsodyTreeFile& file : kTreeFiles) free_tree(&(trees->*file.slot));
  return 1;
}

int32_t load_tree_bi(CartTree* tree, const char* path, int32_t feature_count) {
  if (path == nullptr) {
    *tree = CartTree{};
    return -1;
  }
  std::string name(path);  // read_tbm rewrites the last character
  return read_tbm(tree, name.data(), feature_count) != 0 ? 1 : -1;
}

int32_t unload_tree_bi(CartTree* tree) {
  free_tree(tree);
  return 1;
}
