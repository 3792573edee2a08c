// The French data loading: the schwa tree, the French part of the common
// data (the common load loads and releases it through the language table),
// and the voice's seventeen prosody trees under their French names.
#pragma once

#include <cstdint>

#include "core/api/records.h"
#include "core/dict/prosody_trees.h"

namespace qx::cfr {

// Features the schwa tree is read with.
inline constexpr int32_t kSchwaFeatureCount = 5;

// The schwa tree in its slot of the common record: from `path`, or from
// "dict-cfr/schwa.tree2" of the common folder (error 11). 1, or -1.
int32_t load_tree_schwa(CommonTIB* common, const char* path);
int32_t unload_tree_schwa(CommonTIB* common);
int32_t load_schwa(CommonTIB* common, uint16_t* error);
int32_t unload_schwa(CommonTIB* common);

// The voice's trees in the French order and names: the eight pitch trees,
// then the duration trees vshort, vlong, vsch, cplos, cnas, ctril, cfri,
// caff and capp, each in the slot of its French duration class. 1, or -1 at
// the first that fails (the trees read before it stay for unload_trees).
int32_t load_trees(const char* tree_folder, ProsodyTrees* trees, uint64_t voice_seal = 0);

}  // namespace qx::cfr
