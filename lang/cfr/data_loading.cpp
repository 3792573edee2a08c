// The French data loading.
#include "lang/cfr/data_loading.h"

#include <array>
#include <string>

#include "core/api/loaders.h"
#include "core/runtime/memory.h"
#include "core/runtime/shared_state.h"
#include "lang/cfr/break_index.h"

namespace qx::cfr {

namespace {

constexpr char kSchwaTreeFile[] = "dict-cfr/schwa.tree2";


// Loading order; the duration trees' order is their duration class.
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
    {"duration/vsch", &ProsodyTrees::vdi, kDurationFeatureCount, kCartAnyLeafWidth},
    {"duration/cplos", &ProsodyTrees::vsch, kDurationFeatureCount, kCartAnyLeafWidth},
    {"duration/cnas", &ProsodyTrees::cstop, kDurationFeatureCount, kCartAnyLeafWidth},
    {"duration/ctril", &ProsodyTrees::cfri, kDurationFeatureCount, kCartAnyLeafWidth},
    {"duration/cfri", &ProsodyTrees::caff, kDurationFeatureCount, kCartAnyLeafWidth},
    {"duration/caff", &ProsodyTrees::cnas, kDurationFeatureCount, kCartAnyLeafWidth},
    {"duration/capp", &ProsodyTrees::capp, kDurationFeatureCount, kCartAnyLeafWidth},
}};

void Fail(uint16_t* error, uint16_t code) {
  if (error != nullptr) *error = code;
}

}  // namespace

int32_t load_tree_schwa(CommonTIB* common, const char* path) {
  if (common == nullptr || path == nullptr) return -1;
  unload_tree_schwa(common);
  auto* tree = static_cast<CartTree*>(ExternCalloc(1, sizeof(CartTree)));
  std::string name(path);  // read_tbm rewrites the last character
  if (read_tbm(tree, name.data(), kSchwaFeatureCount) == 0) {
    ExternFree(tree);
    return -1;
  }
  common->language_common = tree;
  return 1;
}

int32_t unload_tree_schwa(CommonTIB* common) {
  if (common == nullptr) return 1;
  auto* tree = static_cast<CartTree*>(common->language_common);
  if (tree != nullptr) {
    free_tree(tree);
    ExternFree(tree);
  }
  common->language_common = nullptr;
  return 1;
}

int32_t load_schwa(CommonTIB* common, uint16_t* error) {
  if (common != nullptr && load_tree_schwa(common, (std::string(common->common_path) + kSchwaTreeFile).c_str()) == 1) {
    return 1;
  }
  Fail(error, kLoadErrorSchwaTree);
  return -1;
}

int32_t unload_schwa(CommonTIB* common) { return unload_tree_schwa(common); }

int32_t load_trees(const char* tree_folder, ProsodyTrees* trees) {
  return LoadTreeFiles(tree_folder, kTreeFiles.data(), static_cast<int32_t>(kTreeFiles.size()), trees);
}

}  // namespace qx::cfr
