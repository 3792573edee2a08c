// Reading decision trees from ".tree3" files: each file is read whole in one
// transfer (a large one is mapped instead) and parsed from memory; the trees
// of a load-ready multiple-tree file are used in place in its bytes.
#include <cstring>

#include "core/dict/cart_tree.h"
#include "core/runtime/file_layer.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/runtime/data_check.h"

namespace {

// Files from this size up are mapped rather than read: setting up and tearing
// down a mapping costs as much as reading a few pages into a block, which the
// heap hands out again for the next file.
constexpr uint32_t kMappedTreeFileSize = 64 * 1024;

// A tree file's bytes: mapped, or read into a block where the file cannot be
// mapped.
struct FileBuffer {
  qx::FileMap mapped;
  qx::EngineMemory<uint8_t[]> bytes;
  uint32_t size = 0;

  const uint8_t* data() const { return mapped.get() != nullptr ? mapped.get() : bytes.get(); }
};

// Makes a ".tree2" name open the ".tree3" file: the last character of the
// path becomes '3', in the caller's buffer. False for an empty path.
bool PointAtTree3(char* path) {
  if (path == nullptr || path[0] == '\0') return false;
  path[std::strlen(path) - 1] = '3';
  return true;
}

// Reads (or maps, when large) the whole file, verified (against the voice's
// seal when it is not 0); false when it cannot be opened, verified or read.
bool ReadWholeFile(const char* path, FileBuffer* buffer, uint64_t voice_seal = 0) {
  const qx::EngineFile file = qx::OpenDataFile(path, qx::CheckScope::kContent, voice_seal);
  if (file == nullptr) return false;
  const uint32_t size = file->size;
  if (size > INT32_MAX) return false;  // data files stay below 2^31 bytes
  buffer->size = size;
  // Packed trees are parsed from the bytes and the bytes let go (the trees of
  // a load-ready file keep them): for a large file a mapping spares the copy
  // into a block.
  if (size >= kMappedTreeFileSize) {
    buffer->mapped = qx::FileMap(file.get());
    if (buffer->mapped.get() != nullptr) return true;
  }
  buffer->bytes = qx::AllocateBytes<uint8_t>(static_cast<int32_t>(size));
  return TTS_fseek_fread(file.get(), 0, SEEK_SET, buffer->bytes.get(), 1, size) == static_cast<int32_t>(size);
}

int32_t ReadSingleTree(CartTree* tree, char* path, int32_t feature_count, int32_t leaf_width, uint64_t voice_seal) {
  *tree = CartTree{};
  if (!PointAtTree3(path)) return 0;
  FileBuffer buffer;
  if (!ReadWholeFile(path, &buffer, voice_seal)) return 0;
  uint32_t position = 0;
  return read_tree_data(tree, buffer.data(), buffer.size, &position, feature_count, leaf_width);
}

}  // namespace

int32_t read_tbm(CartTree* tree, char* path, int32_t feature_count, uint64_t voice_seal) {
  return ReadSingleTree(tree, path, feature_count, kCartAnyLeafWidth, voice_seal);
}

int32_t read_vec_tbm(CartTree* tree, char* path, int32_t feature_count, int32_t leaf_width, uint64_t voice_seal) {
  return ReadSingleTree(tree, path, feature_count, leaf_width, voice_seal);
}

int32_t read_tbm_multiple(CartTree* trees, char* path, int32_t count, int32_t feature_count) {
  if (count < 0 || !PointAtTree3(path)) return 0;
  FileBuffer buffer;
  if (!ReadWholeFile(path, &buffer)) return 0;
  if (read_ready_trees(trees, buffer.data(), buffer.size, count, feature_count) == 1) {
    // The trees point into the file's bytes: the first of them keeps them.
    if (count > 0) {
      trees[0].file_size = buffer.size;
      trees[0].file_mapped = buffer.mapped.get() != nullptr ? 1 : 0;
      trees[0].file_bytes = trees[0].file_mapped != 0 ? buffer.mapped.release() : buffer.bytes.release();
    }
    return 1;
  }
  if (buffer.size < 4) return 0;
  uint32_t file_count;
  swapdata(&file_count, buffer.data(), 4, 1);
  if (file_count != static_cast<uint32_t>(count)) return 0;

  uint32_t position = 4;
  for (int32_t i = 0; i < count; ++i) {
    if (read_tree_data(&trees[i], buffer.data(), buffer.size, &position, feature_count, kCartAnyLeafWidth) ==
        0) {
      free_tree_multiple(trees, i);
      return 0;
    }
  }
  return 1;
}
