// The Korean tagger's records and entry points. A channel's KorTaggerStruct
// holds everything one sentence's tagging uses: the letter records, segment
// stack and morpheme candidates of the Hangul run being analysed, the
// readings found, the lattice of the sentence with its Viterbi scores and the
// read-out slots. The KorTaggerResult receives the read-out: the sentence's
// eojeols with their morphemes, tags and compound boundaries.
//
// Entry points return 1 for success and -1 for failure; after a failure the
// caller uses the error analysis (GetErrorTa), which tags every eojeol as one
// proper noun.
#pragma once

#include <cstdint>

#include "lang/kor/analysis/tagger_dict.h"
#include "lang/kor/analysis/transcription.h"

namespace qx::kor {

// Limits of a sentence.
inline constexpr int32_t kMaxSentenceBytes = 700;     // the text is shorter
inline constexpr int32_t kMaxRunBytes = 60;           // bytes of a Hangul run
inline constexpr int32_t kMaxRunLetters = 121;        // Kimmo letters of a run
inline constexpr int32_t kMaxInsertedLetters = 8;     // letters an irregular rule adds
inline constexpr int32_t kMaxSegments = 3;
inline constexpr int32_t kMaxCandidates = 610;        // a Hangul run
inline constexpr int32_t kMaxNeighbours = 29;         // a list holds 29 and its end
inline constexpr int32_t kMaxReadings = 40;           // a sentence
inline constexpr int32_t kMaxNodes = 2500;
inline constexpr int32_t kMaxPath = 300;
inline constexpr int32_t kMaxEojeols = 100;
inline constexpr int32_t kMorphSlotSize = 61;
inline constexpr int32_t kMaxMorphText = 60;          // Kimmo letters of a looked-up span
inline constexpr int32_t kIrrRuleCount = 20;

struct KorLetter {
  int16_t start;    // in sixths of a letter
  int16_t end;
  char start_mark;  // 'o': a morpheme may begin here
  char end_mark;    // 'o': a morpheme may end with this letter
  char letter;
  char irr[kIrrRuleCount];  // 'o' where the rule applies
  int16_t syllable;         // 1 for the first syllable's letters
};

struct WordSegment {
  int16_t start;
  int16_t end;
  int16_t last_letter;   // the last inserted letter of a rule's segment (-1: none)
  int16_t first_letter;  // the first inserted letter (-1: none)
  int16_t low;           // lowest start allowed
  int16_t high;          // highest end allowed
  char direction;        // 'G' general, 'L' start moving left, 'R' end moving right
  int16_t replaced_start;  // the run letters the inserted ones stand for
  int16_t replaced_end;
};

struct MorphCand {
  int16_t level;
  char kind;
  int16_t start;
  int16_t end;
  int16_t reach;  // the furthest position reachable to the right (-1: none)
  int16_t right[kMaxNeighbours + 1];  // ended by -1
  char text[66];
  double prob;
  char tag;
  char irr;
  char compound[62];
  int16_t first_syllable;
  int16_t last_syllable;
};

struct ReadingEntry {
  char key[61];
  char reading[62];
};

struct LatticeNode {
  char kind;  // 'o': ends an eojeol
  int32_t best;
  int32_t run_start;
  int32_t run_end;
  int32_t cand_start;
  int32_t cand_end;
  double score;
  double prob;
  char text[61];
  char tag;
  char compound[62];
  int16_t first_syllable;
  int16_t last_syllable;
  int16_t right[kMaxNeighbours + 1];
  int16_t left[kMaxNeighbours + 1];
  char run_class;
  bool reached;  // scored from node 0
};

// A token of a lattice: its bytes, its first node and the top of the
// readings before its analysis.
struct LatticeToken {
  int16_t start;
  int16_t end;
  int16_t first_node;
  int16_t readings_before;
};

struct KorTaggerStruct {
  // The sentence.
  char text[kMaxSentenceBytes];
  char classes[kMaxSentenceBytes + 2];
  int32_t length;
  // The Hangul run being analysed.
  KorLetter letters[kMaxRunLetters + kMaxInsertedLetters];
  int32_t letter_count;
  int32_t end_position;
  WordSegment segments[kMaxSegments];
  int32_t segment_top;  // -1: empty
  MorphCand cands[kMaxCandidates];
  int32_t cand_count;
  ReadingEntry readings[kMaxReadings];
  int32_t reading_top;  // -1: empty
  // The lattice.
  LatticeNode nodes[kMaxNodes];
  int32_t node_count;
  int32_t lattice_count;
  // The first node the last lattice built anew: the nodes before it, with
  // their scores, are those of the lattice before (0: all built anew).
  int32_t first_new_node;
  // The last lattice built and scored, kept for the next tagging: its text
  // and classes, and its tokens with one more entry for the end node. A
  // text that begins with the same tokens (up to the class after the last of
  // them) keeps their nodes, readings and scores: a token's nodes and the
  // scores of a node depend only on what comes before them. `kept_tokens`
  // is 0 until a tagging has built and scored a whole lattice.
  char kept_text[kMaxSentenceBytes];
  char kept_classes[kMaxSentenceBytes + 2];
  int32_t kept_length;
  LatticeToken kept[kMaxPath + 1];
  int32_t kept_tokens;
  uint32_t kept_generation;  // the tagger's start it was built under
  int32_t built_tokens;  // tokens of the last lattice built
  // The best path of the last tagging, node numbers from the first morpheme.
  int32_t path[kMaxPath];
  int32_t path_length;
  bool tagged;  // the last tagging succeeded
  // The read-out.
  char morphs[kMaxPath][kMorphSlotSize];
  char tags[kMaxPath];
  int32_t eojeol_ends[kMaxEojeols];
  // The transcription of every eojeol.
  EojeolTran trans[kMaxEojeols];
};

struct EojeolAnalysis {
  int32_t count;
  char (*morphs)[kMorphSlotSize];
  char* tags;
  char boundary[64];
};

// The pronounced JamoString of an eojeol and its Johab text (a two-byte code
// per syllable, other bytes as they are), both NUL-terminated.
struct EojeolPronunciation {
  char jamo[kMaxEojeolJamo + 1];
  char johab[kMaxEojeolJamo + 1];
};

struct KorTaggerResult {
  int32_t count;
  char* eojeol[kMaxEojeols];
  EojeolAnalysis analysis[kMaxEojeols];
  EojeolPronunciation pronunciation[kMaxEojeols];
};

// Records, through the memory hooks, cleared. Null when memory runs out.
KorTaggerStruct* CreateTaggerStruct();
KorTaggerResult* CreateTaggerResult();
void FreeTaggerStruct(KorTaggerStruct* record);
void FreeTaggerResult(KorTaggerResult* result);

// Tags a sentence in Johab (words separated by blanks) with its class string
// (one byte per text byte). -1 for 700 bytes or more, for more tokens (runs
// of one class) than a path holds, or when the lattice cannot be built.
int32_t MAT_TAG(const char* text, const char* classes, KorTaggerStruct* record);
// The same with the classes derived from the text; a line feed or carriage
// return ends it.
int32_t MAT(const char* text, KorTaggerStruct* record);

// Rewrites the record's class string for its first `length` bytes (numbers,
// full stops, unit names; see AdjustClasses). MAT_TAG keeps the caller's
// classes as they are.
void TagAdjust(int32_t length, KorTaggerStruct* record);

// Reads the best path out into the result; -1 when the last tagging failed,
// the path breaks or the sentence has more than 100 eojeols.
int32_t GetTextAnalysis(KorTaggerStruct* record, KorTaggerResult* result);
// The error analysis of a Johab text: every eojeol one "nr" morpheme.
int32_t GetErrorTa(KorTaggerStruct* record, KorTaggerResult* result, const char* text);

// The pronunciation of every eojeol of the read-out into the result, after a
// successful GetTextAnalysis on the same records: -1 when the best path
// cannot be read again or does not give the read-out's eojeols, or an eojeol
// has more than kMaxEojeolJamo jamo; else 1.
int32_t GetPhonemeString(KorTaggerResult* result, KorTaggerStruct* record);
// The same after GetErrorTa, without dictionary readings and without the
// rules between eojeols: -1 when an eojeol has more than kMaxEojeolJamo jamo.
int32_t GetErrorPhon(KorTaggerResult* result, KorTaggerStruct* record);
// Fills the transcription records of `count` eojeols (already laid out by
// GetJohabNCat) from the path nodes path[starts[e] .. ends[e]], applies the
// readings and the rules of every eojeol, then the rules between them.
void ReadTran(const int32_t* path, const int32_t* starts, const int32_t* ends, EojeolTran* trans, int32_t count,
              int32_t path_length, KorTaggerStruct* record);

// ---------------------------------------------------------------------------
// The steps, for the tests.

int32_t PreMorphAn(const char* kimmo, KorTaggerStruct* record);
int32_t MorphAn(KorTaggerStruct* record);
int32_t GetLattice(KorTaggerStruct* record);
int32_t Viterbi_QX(KorTaggerStruct* record);
// The transition value from node p to its right neighbour c (the tag
// transition, changed by the hand rules).
double TransitionValue(const KorTaggerStruct& record, int32_t p, int32_t c);
// Node numbers of the best path from the end backwards (end and start node
// excluded); 1, or -1 (count 0) when the path breaks or passes 300 nodes.
int32_t GetBestPath(int32_t* path, int32_t* count, const KorTaggerStruct* record);
int32_t PredictUnknown(KorTaggerStruct* record);
// Marks the irregular rules of the letters of the run.
void GetIrr(KorTaggerStruct* record);
// The reading pushed for a Kimmo key: 1 with it in `out` (62 bytes), or -1.
int32_t FindRead(const char* key, char* out, const KorTaggerStruct* record);

bool IsCNBoundary(char h_tag, char n_tag, int32_t h_length, int32_t n_length, const char* h_text,
                  const char* n_text, int32_t k, int32_t s, char n_kind);
bool IsIndependenceWord(const char* n_text, char n_tag, int32_t k, int32_t h_length);
bool IsBoundNB(const char* text, char tag, int32_t flag);

}  // namespace qx::kor
