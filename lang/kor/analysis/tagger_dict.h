// The Korean tagger dictionary: hashed database instance 0 in the Korean
// dictionary folder ("ttsdict_enc", "hashidx_enc", "hashcont_enc",
// "hashparams_enc"), keyed by morphemes in Kimmo form coded one byte per unit
// (KimmoEncryption). A value lists up to 20 blank-separated fields of at most
// 40 bytes: byte 0 gives the field's kind (bits 3-5) and the irregular class
// (bits 0-2); 'T' fields carry a tag and a corpus frequency, 'P' fields a
// pre-analysed morpheme sequence, 'R' fields a reading (a JamoString) and 'B'
// fields the compound-noun boundaries.
//
// The database is opened once by the tagger's start and read without locks
// by every channel (each read positioned under the file layer's lock).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qx::kor {

// The longest record of the Korean dictionary and the key text size.
inline constexpr uint32_t kMaxKorRecordLength = 100;
inline constexpr size_t kKorKeySize = 100;

// Fields of a value.
inline constexpr int kMaxDicFields = 20;
inline constexpr size_t kDicFieldSize = 40;
using KorDicField = std::array<char, kDicFieldSize + 1>;  // NUL-terminated

// Field kinds and the kind bytes' bases.
inline constexpr uint8_t kFieldMorpheme = 8;     // 'T': 8-15
inline constexpr uint8_t kFieldPreAnalysed = 16;  // 'P': 16-23
inline constexpr uint8_t kFieldReading = 24;     // 'R': 24-31
inline constexpr uint8_t kFieldBoundary = 40;    // 'B': 40-47

// A morpheme of a 'P' field.
inline constexpr int kMaxPreMorphs = 10;
inline constexpr size_t kPreMorphTextSize = 61;
struct PreMorph {
  char tag;
  char separator;  // '$' or '+'
  char text[kPreMorphTextSize];
};

// The key-coding units: per code the unit's Kimmo text and length (codes 0,
// 9, 10, 13 and 32 hold none), and per character the number of units that
// begin with it and the code of the first.
struct KimmoUnit {
  char text[3];
  int32_t length;  // 0: no unit
};
struct KimmoUnitGroup {
  uint8_t count;
  uint8_t first;
};
extern const std::array<KimmoUnit, 256> g_szKimmoE_tbl;
extern const std::array<KimmoUnitGroup, 256> g_nLenStart;

// Opens the dictionary in the folder and checks it: 1, or -1 when a file is
// missing or malformed or a record is longer than 100 bytes (nothing stays
// open then). CloseDict closes it.
int32_t OpenDict(const char* folder);
void CloseDict();

// The unit codes of a Kimmo text: their number, or 0 with an empty key when a
// character begins no unit or the key does not fit.
int32_t KimmoEncryption(const char* kimmo, char* key, size_t key_size);

// Splits a value into field slots: the field count, or -1 for more than 20
// fields or a field over 40 bytes.
int32_t SplitStr(KorDicField* fields, const char* value);

// Field decoders.
char GetTagDec(uint8_t kind_byte);   // 'T', 'P', 'R', 'B' or 0
char GetIrrDec(uint8_t kind_byte);   // '0', 'h', 'b', 's', 'l', 'L' or 'd'
int32_t GetFreqDec(const char* two);  // at least 1
// The compound-boundary string of a morpheme of syllables first..last from a
// 'B' code (into `out`, `out_size` bytes).
void GetCompdDec(const char* two, char* out, size_t out_size, int32_t first, int32_t last);
// ln(frequency / unigram count of the tag); a count of 0 is taken as 1.
double LexicalLogProb(int32_t frequency, char tag);

// Looks a morpheme (at most 60 bytes of Kimmo form) up. Fields of a 'T' kind
// get their log probability at their index; a 'B' field sets `boundary` (62
// bytes), a later 'T' field clears it. A field whose tag is no tag is
// dropped (its kind byte cleared). A missing morpheme gives count 0.
// Returns 1, or -1 when the value cannot be split.
int32_t RealLookupDict(const char* kimmo, KorDicField* fields, double* probs, char* boundary, int32_t first,
                       int32_t last, int32_t* count);

// Copies the reading of the first 'R' field of a split value (its JamoString)
// into `out`: 1, or 0 with `out` empty when there is none.
int32_t GetReadField(const KorDicField* fields, int32_t count, char* out, size_t out_size);
// The reading the dictionary gives a Kimmo text: 1 with it in `out`, or 0.
int32_t LookupReading(const char* kimmo, char* out, size_t out_size);

// Decodes a 'P' field: the morpheme count with the two position marks, or -1
// for more than 10 morphemes, a text over 60 bytes, a tag that is no tag or a
// malformed field.
int32_t DecodePreMor(PreMorph* out, const char* field, char marks[2]);
// One log probability per pre-analysed morpheme; 1, or -1 on a split error.
int32_t GetPreProbs(double* probs, const PreMorph* morphs, int32_t count);

// The front end's start and close of the tagger: the dictionary, the model
// and the converter selections (Johab in and out). 1, or -1.
int32_t Kor_Tagger_Init(const char* folder);
int32_t Kor_Tagger_Close();
// Counts the tagger's starts and closes: a lattice built under another count
// was built with another dictionary.
uint32_t TaggerGeneration();

}  // namespace qx::kor
