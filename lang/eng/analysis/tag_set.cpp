/*
 * Converts part-of-speech tags between names and handles, and searches and groups the handle lists
 * of the tagger. A list ends at kPosListEnd and may be cut into groups by kPosGroupSeparator;
 * GetHandleCluster turns each group into a cluster, and the cluster searches and
 * GetPairwiseHandleAttribute work on that result. Clusters hold mapped handles, whereas
 * SearchNode4Handle reads the raw list.
 */
#include "lang/eng/analysis/tag_set.h"

#include <cstring>
#include <initializer_list>

#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/tagger.h"

namespace qx::eng {
namespace {

// VB for VBP and VBD for VBN; other handles unchanged.
uint8_t MappedHandle(uint8_t handle) {
  if (handle == kPosVBP) return kPosVB;
  if (handle == kPosVBN) return kPosVBD;
  return handle;
}

// Appends a handle to a 255-terminated list of at most `capacity` handles,
// mapping VBP and VBN and dropping a mapped handle already present.
void AppendMapped(uint8_t* list, int32_t* count, int32_t capacity, uint8_t handle) {
  const uint8_t mapped = MappedHandle(handle);
  // Only a changed handle is checked: after VB a VBP adds nothing, while a handle that needs no
  // mapping is appended as it comes.
  if (mapped != handle && IsInHandleList(list, *count, mapped) != 0) return;
  // `capacity` leaves out the terminator, so the buffer needs one byte more. Handles beyond it are
  // dropped silently.
  if (*count >= capacity) return;
  list[(*count)++] = mapped;
  list[*count] = kPosListEnd;
}

}  // namespace

// A handle is the tag's index in ZRTAGSET, so reordering that table changes the meaning of stored
// handles. Null and unknown names give -1.
int32_t POS2Handle(const char* tag) {
  if (tag == nullptr) return -1;
  for (int32_t handle = 0; handle < ZRTAGSETLEN; ++handle) {
    if (std::strcmp(ZRTAGSET[handle], tag) == 0) return handle;
  }
  return -1;
}

void Handle2POS(char* out, int32_t handle) {
  out[0] = '\0';
  if (handle < 0 || handle >= ZRTAGSETLEN) return;
  std::strcpy(out, ZRTAGSET[handle]);
}

void DecodePOSSet(char* out, const uint8_t* list) {
  out[0] = '\0';
  if (list == nullptr) return;
  char* cursor = out;
  for (int32_t i = 0; i < kEtaPosListSize - 1 && list[i] != kPosListEnd; ++i) {
    if (list[i] >= ZRTAGSETLEN) continue;
    // The space goes before each name but the first, so skipped handles leave no stray blanks.
    if (cursor != out) *cursor++ = ' ';
    cursor = zr_stpcpy(cursor, ZRTAGSET[list[i]]);
  }
  *cursor = '\0';
}

int32_t IsInHandleList4Poly(const uint8_t* list, int32_t group) {
  if (list == nullptr) return 0;
  for (int32_t i = 0; i < kEtaPosListSize && list[i] != kPosListEnd; ++i) {
    // Compares groups rather than handles, and does not stop at group separators.
    if (PolyGroupOf(list[i]) == group) return 1;
  }
  return 0;
}

int32_t IsInHandleList(const uint8_t* bytes, int32_t count, uint8_t handle) {
  for (int32_t i = 0; i < count; ++i) {
    if (bytes[i] == handle) return 1;
  }
  return 0;
}

int32_t MakeOptHandleList(uint8_t* out, const uint8_t* list) {
  int32_t count = 0;
  // `out` must not be the same buffer as `list`, because its first byte is overwritten before the
  // list is read.
  out[0] = kPosListEnd;
  for (int32_t i = 0; i < kEtaPosListSize - 1 && list[i] != kPosListEnd; ++i) {
    AppendMapped(out, &count, kEtaPosListSize - 1, list[i]);
  }
  return count;
}

void GetHandleCluster(HandleClusters* out, const uint8_t* pos_list) {
  out->count = 0;
  if (pos_list == nullptr || pos_list[0] == kPosListEnd) return;
  int32_t handles = 0;
  HandleCluster* cluster = &out->clusters[0];
  cluster->votes = 0;
  cluster->handles[0] = kPosListEnd;
  out->count = 1;
  for (int32_t i = 0; i < kEtaPosListSize && pos_list[i] != kPosListEnd; ++i) {
    if (pos_list[i] == kPosGroupSeparator) {
      // Groups beyond kMaxHandleClusters are dropped; the clusters already filled stay valid.
      if (out->count == kMaxHandleClusters) return;
      // An empty group still takes a cluster, which keeps cluster numbers equal to the group
      // numbers of SearchNode4Handle.
      cluster = &out->clusters[out->count++];
      cluster->votes = 0;
      cluster->handles[0] = kPosListEnd;
      handles = 0;
      continue;
    }
    AppendMapped(cluster->handles, &handles, kClusterHandles - 1, pos_list[i]);
  }
}

int32_t SearchHandleCluster(const HandleClusters* clusters, uint8_t handle) {
  const uint16_t group = PolyGroupOf(handle);
  for (int32_t k = 0; k < clusters->count; ++k) {
    const uint8_t* handles = clusters->clusters[k].handles;
    for (int32_t i = 0; i < kClusterHandles && handles[i] != kPosListEnd; ++i) {
      // A handle of the same group is enough, and the lowest cluster number wins.
      if (PolyGroupOf(handles[i]) == group) return k;
    }
  }
  return -1;
}

int32_t SearchNode4Handle(const EtaMorphNode* node, uint8_t handle) {
  int32_t group = 0;
  for (int32_t i = 0; i < kEtaPosListSize && node->pos_list[i] != kPosListEnd; ++i) {
    if (node->pos_list[i] == kPosGroupSeparator) {
      ++group;
    } else if (node->pos_list[i] == handle) {
      // The result counts the separators passed: a handle directly after the first one gives 1.
      return group;
    }
  }
  return -1;
}

void GetPairwiseHandleAttribute(PairwiseHandleAttribute* out, const HandleClusters* clusters) {
  *out = PairwiseHandleAttribute{0, 0, -1, -1, -1, -1};
  auto holds = [&](int32_t k, std::initializer_list<int32_t> groups) {
    for (const int32_t group : groups) {
      if (IsInHandleList4Poly(clusters->clusters[k].handles, group) != 0) return true;
    }
    return false;
  };
  for (int32_t k = 0; k < clusters->count; ++k) {
    // The test for a negative index keeps the first cluster that fits; a class found nowhere stays
    // -1.
    if (out->adjective < 0 && holds(k, {2})) out->adjective = k;
    if (out->adverb < 0 && holds(k, {8})) out->adverb = k;
    if (out->verb < 0 && holds(k, {9, 12})) out->verb = k;
    if (out->noun < 0 && holds(k, {4, 7})) out->noun = k;
  }
  // A second pass is needed because "elsewhere" depends on the final noun and verb clusters. With
  // groups 4, 9 and 10 in clusters 0, 1 and 2, noun is 0, verb is 1, and cluster 2 sets
  // past_verb_elsewhere.
  for (int32_t k = 0; k < clusters->count; ++k) {
    if (k == out->noun) continue;
    if (out->noun >= 0 && holds(k, {5, 6})) out->proper_noun_elsewhere = 1;
    if (out->verb >= 0 && k != out->verb && holds(k, {10})) out->past_verb_elsewhere = 1;
  }
}

}  // namespace qx::eng
