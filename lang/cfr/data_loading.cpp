// The French data loading.
#include "lang/cfr/data_loading.h"

#include <array>
#include <string>

#include "core/api/loaders.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/runtime/shared_state.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/cfr/break_index.h"

namespace qx::cfr {

namespace {

// Fills the French trees of two records: the schwa tree in the common record's language_common
// slot, and the prosody trees of a voice. load_schwa builds the path and hands it to
// load_tree_schwa, which empties the slot through unload_tree_schwa before reading, so a reload
// does not leak the earlier tree. The slot is an untyped pointer that owns its tree until
// unload_tree_schwa takes it back. load_trees passes the table below to the shared loader.
constexpr char kSchwaTreeFile[] = "dict-cfr/schwa.tree2";


// Loading order; the duration trees' order is their duration class.
constexpr auto kTreeFiles = WithPitchTrees(std::array{
    DurationTreeFile("duration/vshort", kCfrDurationVShort),
    DurationTreeFile("duration/vlong", kCfrDurationVLong),
    DurationTreeFile("duration/vsch", kCfrDurationVSch),
    DurationTreeFile("duration/cplos", kCfrDurationCPlos),
    DurationTreeFile("duration/cnas", kCfrDurationCNas),
    DurationTreeFile("duration/ctril", kCfrDurationCTril),
    DurationTreeFile("duration/cfri", kCfrDurationCFri),
    DurationTreeFile("duration/caff", kCfrDurationCAff),
    DurationTreeFile("duration/capp", kCfrDurationCApp),
});

void Fail(uint16_t* error, uint16_t code) {
  if (error != nullptr) *error = code;
}

}  // namespace

int32_t load_tree_schwa(CommonTIB* common, const char* path) {
  if (common == nullptr || path == nullptr) return -1;
  unload_tree_schwa(common);
  EngineMemory<CartTree> tree = AllocateRecord<CartTree>();
  std::string name(path);  // read_tbm rewrites the last character
  // The slot was emptied above, so a failed read leaves it null rather than pointing at the
  // earlier tree.
  if (tree == nullptr || read_tbm(tree.get(), name.data(), kSchwaFeatureCount) == 0) return -1;
  common->language_common = tree.release();
  return 1;
}

int32_t unload_tree_schwa(CommonTIB* common) {
  if (common == nullptr) return 1;
  // The local owner gives back the record itself on return, so free_tree must release what the
  // tree holds before that.
  const EngineMemory<CartTree> tree(static_cast<CartTree*>(common->language_common));
  common->language_common = nullptr;
  if (tree != nullptr) free_tree(tree.get());
  return 1;
}

int32_t load_schwa(CommonTIB* common, uint16_t* error) {
  // Folder and file name are joined with no separator, so common_path must already end in one.
  if (common != nullptr && load_tree_schwa(common, (std::string(common->common_path) + kSchwaTreeFile).c_str()) == 1) {
    return 1;
  }
  Fail(error, kLoadErrorSchwaTree);
  return -1;
}

int32_t unload_schwa(CommonTIB* common) { return unload_tree_schwa(common); }

int32_t load_trees(const char* tree_folder, ProsodyTrees* trees, uint64_t voice_seal) {
  return LoadTreeFiles(tree_folder, kTreeFiles.data(), static_cast<int32_t>(kTreeFiles.size()), trees, voice_seal);
}

}  // namespace qx::cfr
