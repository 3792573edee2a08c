// The part-of-speech tag set of the English analyser (ZRTAGSET): handles,
// their homograph groups, and the handle lists and clusters that homograph
// resolution works on.
#pragma once

#include <cstdint>
#include <iterator>

namespace qx::eng {

struct EtaMorphNode;

// The 48 tags: Penn Treebank tags plus SBEGIN, SEND and NULL. A handle is
// the index of its tag; dictionary data store handle + 1.
inline constexpr char ZRTAGSET[][7] = {
    "#",   "$",   "''",   "(",    ")",    ",",   ".",   ":",      "CC",   "CD",  "DT",  "EX",
    "FW",  "IN",  "JJ",   "JJR",  "JJS",  "LS",  "MD",  "NN",     "NNP",  "NNPS", "NNS", "NULL",
    "PDT", "POS", "PRP",  "PRP$", "RB",   "RBR", "RBS", "RP",     "SBEGIN", "SEND", "SYM", "TO",
    "UH",  "VB",  "VBD",  "VBG",  "VBN",  "VBP", "VBZ", "WDT",    "WP",   "WP$", "WRB", "``",
};
inline constexpr int32_t ZRTAGSETLEN = 48;
static_assert(std::size(ZRTAGSET) == ZRTAGSETLEN);

// Handles named in the analyser's rules.
inline constexpr uint8_t kPosCD = 9;
inline constexpr uint8_t kPosFW = 12;
inline constexpr uint8_t kPosIN = 13;
inline constexpr uint8_t kPosJJ = 14;
inline constexpr uint8_t kPosJJR = 15;
inline constexpr uint8_t kPosMD = 18;
inline constexpr uint8_t kPosNN = 19;
inline constexpr uint8_t kPosNNP = 20;
inline constexpr uint8_t kPosNNPS = 21;
inline constexpr uint8_t kPosNNS = 22;
inline constexpr uint8_t kPosNULL = 23;
inline constexpr uint8_t kPosRB = 28;
inline constexpr uint8_t kPosVB = 37;
inline constexpr uint8_t kPosVBD = 38;
inline constexpr uint8_t kPosVBG = 39;
inline constexpr uint8_t kPosVBN = 40;
inline constexpr uint8_t kPosVBP = 41;
inline constexpr uint8_t kPosVBZ = 42;

// End of a handle list, and the separator of a node's POS groups.
inline constexpr uint8_t kPosListEnd = 255;
inline constexpr uint8_t kPosGroupSeparator = 'd';
// A node's POS list: its groups with separators and end mark.
inline constexpr int kEtaPosListSize = 20;

// Homograph group of each handle; none for handles outside the groups.
inline constexpr uint16_t kNoPolyGroup = 0xFFFF;
inline constexpr uint16_t ETA_HANDLE2POLYHANDLE[ZRTAGSETLEN] = {
    0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
    0,      1,      2,      3,      0xFFFF, 0xFFFF, 0xFFFF, 4,      5,      6,      7,      0xFFFF,
    0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 8,      0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
    0xFFFF, 9,      10,     11,     10,     9,      12,     0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
};
// The homograph group of a handle (any byte; none outside the tag set).
inline uint16_t PolyGroupOf(uint8_t handle) {
  return handle < ZRTAGSETLEN ? ETA_HANDLE2POLYHANDLE[handle] : kNoPolyGroup;
}

// One handle cluster: a POS group of a node with its vote counter.
inline constexpr int kClusterHandles = 16;  // 15 handles, then 255
struct HandleCluster {
  int32_t votes;
  uint8_t handles[kClusterHandles];
};
// The clusters of a node, one per POS group (one per pronunciation).
inline constexpr int kMaxHandleClusters = 20;
struct HandleClusters {
  int32_t count;
  HandleCluster clusters[kMaxHandleClusters];
};

struct PairwiseHandleAttribute {
  uint16_t proper_noun_elsewhere;
  uint16_t past_verb_elsewhere;
  int32_t noun;       // first noun cluster, -1 for none
  int32_t adjective;  // first adjective cluster
  int32_t verb;       // first verb cluster
  int32_t adverb;     // first adverb cluster
};

// The handle of a tag name (exact comparison), -1 when absent.
int32_t POS2Handle(const char* tag);
// The tag name of a handle (7 bytes); an empty text above 47.
void Handle2POS(char* out, int32_t handle);
// The tag names of a 255-terminated list joined by blanks; `out` holds
// kEtaPosListSize * 7 bytes.
void DecodePOSSet(char* out, const uint8_t* list);
inline constexpr int kDecodedPosSetSize = kEtaPosListSize * 7;

// 1 when a handle of the 255-terminated list belongs to the homograph group.
int32_t IsInHandleList4Poly(const uint8_t* list, int32_t group);
// 1 when the handle is among the first `count` bytes.
int32_t IsInHandleList(const uint8_t* bytes, int32_t count, uint8_t handle);
// Copies a 255-terminated list (at most kEtaPosListSize bytes with its end)
// writing VB for VBP and VBD for VBN, dropping a mapped handle whose target
// is already in the output. Returns the number of handles.
int32_t MakeOptHandleList(uint8_t* out, const uint8_t* list);
// One cluster per 'd'-separated group of a node's POS list, with the same
// mapping.
void GetHandleCluster(HandleClusters* out, const uint8_t* pos_list);
// The first cluster holding a handle of the same homograph group as
// `handle` (handles without a group match each other), -1 when none.
int32_t SearchHandleCluster(const HandleClusters* clusters, uint8_t handle);
// The number of the node's first POS group holding the handle, -1 when none.
int32_t SearchNode4Handle(const EtaMorphNode* node, uint8_t handle);
void GetPairwiseHandleAttribute(PairwiseHandleAttribute* out, const HandleClusters* clusters);

}  // namespace qx::eng
