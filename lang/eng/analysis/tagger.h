// The English analyser's per-channel work record and its driver: the words
// of one preprocessed sentence are cut into parts (clitics, trailing marks),
// each part gets the dictionary's pronunciations and parts of speech, one
// pronunciation is chosen and completed per part, the sentence is classified
// as WH question or not, and the words get their part-of-speech classes.
//
// The preprocessor creates one record with each sentence record and calls
// Eng_TagAnal_Text once per sentence; the results stay in the record until
// the next sentence.
#pragma once

#include <cstdint>

#include "core/dict/hash_db.h"
#include "core/runtime/owners.h"
#include "lang/eng/analysis/eta_common.h"
#include "lang/eng/analysis/tag_set.h"
#include "lang/eng/preprocess/tpp_word.h"

namespace qx::eng {

inline constexpr int kEtaMaxNodes = 200;
// A node's pronunciations: as many as a dictionary value holds
// (kDictMaxProns), and the empty one that follows the last.
inline constexpr int kEtaNodeProns = 6;

// How a result's pronunciation was obtained (its flags).
inline constexpr uint16_t kPronFromDict = 1;         // 'G'
inline constexpr uint16_t kPronFromException = 2;    // 'E'
inline constexpr uint16_t kPronGiven = 4;            // 'Y'
inline constexpr uint16_t kPronByRule = 8;           // 'R'
inline constexpr uint16_t kPronByAtmt = 16;          // 'A'
inline constexpr uint16_t kPronSpelled = 32;         // 'S'
inline constexpr uint16_t kPronByAtmtMarked = 64;    // 'T'

// One part of a word.
struct EtaMorphNode {
  uint16_t pron_count;  // dictionary pronunciation groups (0: none, or a given POS chose one)
  uint16_t word_index;
  uint8_t dict_type;    // 'E', 'A' or 0
  char text[kEtaTextSize];
  uint8_t pos_list[kEtaPosListSize];  // one group per pronunciation, 'd' between, 255 at the end
  uint8_t prons[kEtaNodeProns][kEtaPronSize];  // an empty string follows the last
  uint16_t dict_flags[4];
};

// The analysis of one node.
struct EtaPronResult {
  uint16_t flags;
  uint16_t word_index;
  uint16_t end_class;  // 0 no boundary mark, 3 '?', 1 any other
  uint8_t dict_type;
  char text[kEtaTextSize];
  uint8_t pron[kEtaPronSize];
  uint8_t spell_mark;  // 'X' when the word's second class letter is 'X', else '0'
  uint16_t dict_flags[4];
};

// The results of a sentence with its WH-question flag: one per node, in room
// for as many as the record's nodes (ReserveTaggerNodes grows both).
struct EtaResultList {
  int16_t count;
  uint16_t wh_flag;  // 1 when the sentence is a WH question
  EngineMemory<EtaPronResult[]> items;
};

// The nodes and the results are room for one sentence's parts: they grow
// with the longest sentence of the call (at most kEtaMaxNodes), zero-filled
// as they are added and kept from sentence to sentence, so a call of short
// sentences holds a few dozen instead of all 200.
struct EngTaggerStruct {
  int16_t node_count;
  int16_t node_capacity;  // nodes allocated
  EngineMemory<EtaMorphNode[]> nodes;  // node_capacity entries (null before the first)
  EtaResultList results;               // items: node_capacity entries, like the nodes
  BCache cache;  // look-ups of the pronunciation dictionary for this channel
};

// A new record with an empty cache (ExternCalloc), and its release.
EngTaggerStruct* CreateTaggerStruct();
void FreeTaggerStruct(EngTaggerStruct* tagger);
// Makes room for at least `count` nodes and as many results (kept ones stay,
// added ones are zero). 1, or 0 for a count above kEtaMaxNodes (nothing
// changes).
int32_t ReserveTaggerNodes(EngTaggerStruct* tagger, int32_t count);

// Analyses the sentence's words and completes them: pronunciations (with
// post-processing on), the WH flag, part-of-speech classes and word-list
// indexes. `cache` is the sentence's cache of the preprocessing dictionary.
// Returns 1 when every word was analysed, 0 for no words or when the 200
// nodes filled up.
int32_t Eng_TagAnal_Text(EngTaggerStruct* tagger, EngTPPWord* words, int32_t count,
                         int32_t post_process, BCache* cache);

// Builds the nodes; 0 when the 201st node would be needed.
int32_t Eng_MorphAnal_Text(EngTaggerStruct* tagger, const EngTPPWord* words, int32_t count,
                           int32_t post_process);
// Cuts the first part off `text` (the rest stays in `text`) into `part`;
// both hold kEtaTextSize bytes.
void StripWord(char* text, char* part, int32_t last_word, uint8_t given_pos, const uint8_t* given_pron,
               int32_t spell, BCache* cache);
void InsertNode(EtaMorphNode* node, const char* part, const char* value, int32_t word_index,
                int32_t previous_word_index, uint8_t given_pos, const uint8_t* given_pron,
                int32_t post_process);
// Fills the results from the nodes.
void ETA_G2P(EngTaggerStruct* tagger, const EngTPPWord* words, int32_t count);

// Part-of-speech classes and word-list indexes of the words. Returns 1.
int32_t ETA_POS(EngTPPWord* words, int32_t count, BCache* cache);
// 1 when a hyphen-joined group of words from `start` is in the preprocessing
// dictionary with an 'F' item; its value and the group's last word are
// written out.
int32_t ETA_POS_Search_MultiWord_TPPDict(char* value, const EngTPPWord* words, int32_t count,
                                         int32_t start, int32_t* last, BCache* cache);
// Writes a POS class over the words first..last as ETA_POS does for a group.
int32_t InsertWordPos2Sent(EngTPPWord* words, uint8_t pos_class, int32_t first, int32_t last);
// A fixed guess of tag entries for a word missing from the dictionary, in
// the byte form "T", handle + 1, weight, 0xFF, "T", handle + 1, weight;
// `out` holds kHandleUnkSize bytes.
inline constexpr int kHandleUnkSize = 16;
int32_t HandleUnk(const char* word, char* out);

}  // namespace qx::eng
