// Phone classes, half-phone class orders and distance tables of a voice.
//
// Unit selection asks for the units of a phone class (all units whose phone
// class key is equal) or for the classes whose half-phone key matches a
// target's; the keys are as long as the language says (ClassKeyLength,
// HalfPhoneKeyLength). The phone-class table is read from "class.idx" or built
// from the units' feature keys; the half-phone orders are read from
// "classhp.idx" or built. A missing, short or inconsistent class file is no
// error: the index is built instead. The join cost looks up two triangular
// distance tables, the cepstral one read from "cepdist.tbl" and a computed one.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/unitdb/phone_features.h"

struct UnitData;
struct UnitDatabase;

namespace qx {

// Keys in arrays of the longest length, zero after the key.
using PhoneClassKey = std::array<uint8_t, kMaxClassKeyLength>;
using HalfPhoneKey = std::array<uint8_t, kMaxHalfPhoneKeyLength>;
// Rows of the computed distance table.
inline constexpr uint16_t kComputedDistRows = 256;

}  // namespace qx

// Units grouped by phone class key. Every unit belongs to exactly one class.
struct PhoneClassTable {
  uint32_t class_count;
  // Members per class. Kept 32 bits wide in memory: a class built from a
  // large voice can pass 65535 units ("class.idx" stores 16 bits).
  uint32_t* member_counts;
  qx::PhoneClassKey* keys;   // ascending, byte-wise unsigned
  uint32_t** class_members;  // per class: its first entry in `members`
  uint32_t* members;         // unit ids, class after class, ascending within a class
};

namespace qx {
// A half-phone key as two big-endian numbers (bytes 0-7, then 8-10 in the top
// of the second): numbers compare as the keys do byte by byte, and a masked
// pair compares the keys' beginnings.
struct PackedHalfPhoneKey {
  uint64_t high;
  uint64_t low;
};
}  // namespace qx

// For the left half [0] and the right half [1]: every class index, ordered by
// the classes' half-phone keys for that half (non-decreasing), and the
// half-phone key of every class by class index, formed once when the orders
// are read or built (null in an index put together without them: the
// searches then form the keys as they go). `ordered_keys` holds the keys
// along each order, packed, for the searches (null with `keys`).
struct HalfPhoneClassIndex {
  uint32_t* order[2];
  int32_t count[2];
  qx::HalfPhoneKey* keys[2];
  qx::PackedHalfPhoneKey* ordered_keys[2];
};

// Lower triangle with diagonal: row i holds columns 0 to i.
struct DistTable {
  uint16_t n;
  float** rows;
  float* values;  // n(n+1)/2, row after row
};

// The run of half-phone order entries that match a key.
struct HalfPhoneClassRun {
  const uint32_t* first;   // first matching entry of the half's order
  int32_t count;           // matching entries
  int32_t compare_length;  // key bytes to compare, set by the caller (0 to the key length)
};

// The half-phone keys of all classes for one half, with an identity index.
struct HalfPhoneTrainData {
  int32_t count;
  qx::HalfPhoneKey* keys;
  uint32_t* index;
};

// Reads "class.idx" (Read_PhoneClass) or, when there is none, builds the
// classes from the units (Classify_PhoneUnit), then writes every unit's class
// index into the unit column. Returns 1, or 0 (voice->failure = kClasses)
// when building fails or the file is there but cannot be read whole and
// right (damaged, or without its check value): a damaged voice, not a voice
// without the file. The class files, as every file of a voice, are verified
// against the voice's seal (core/runtime/data_check.h; 0: the name alone).
int Make_PhoneClass(UnitDatabase* voice, const char* class_path, uint64_t voice_seal = 0);
// 1 when "class.idx" is present and valid (the table is filled), else 0 with
// nothing of it kept. The file stores its key length, which must be the
// language's, and the keys packed.
int Read_PhoneClass(UnitDatabase* voice, const char* class_path, uint64_t voice_seal = 0);
// Builds the table from the units' feature keys. 1, or 0 when a key cannot be
// formed (the table is left empty).
int Classify_PhoneUnit(PhoneClassTable* table, const UnitData* units, int32_t unit_count);

// Reads "classhp.idx" or, when there is none, builds both orders. Returns 1,
// or 0 when building fails or the file is there but cannot be read (as
// Make_PhoneClass).
int Make_HalfPhoneClass(UnitDatabase* voice, const char* classhp_path, uint64_t voice_seal = 0);

namespace qx {

// Whether a data file is there to be read (whatever its bytes).
bool DataFilePresent(const char* path);

}  // namespace qx
// 1 when the file is present and valid, else 0 with nothing of it kept.
int Read_HalfPhoneClass(UnitDatabase* voice, const char* classhp_path, uint64_t voice_seal = 0);
// Heap-sorts the class indexes by half-phone key, left half then right half.
// 1, or 0 when a key cannot be formed.
int Build_HalfPhoneClass(HalfPhoneClassIndex* index, const PhoneClassTable* table);
void Close_HalfPhoneClass(HalfPhoneClassIndex* index);

// The class index of a class key (zero after the key, as every key array
// is), or -1.
int32_t bsearch_class(const PhoneClassTable* table, std::span<const uint8_t, qx::kMaxClassKeyLength> key);
// The number of consecutive classes whose keys agree with the key in the
// first d bytes (0 to the key length), and the first of them; 0 when none.
int32_t bsearch_class_dim(const PhoneClassTable* table, std::span<const uint8_t, qx::kMaxClassKeyLength> key,
                          int32_t d, int32_t* first);

// Forms the class key and the half-phone key (half 1 left, 2 right) of a
// target's 7-byte feature key and searches that half's order. 1 with the run,
// or 0 with count 0.
int Find_HalfPhone_Class(HalfPhoneClassRun* result, std::span<const uint8_t, 7> feature_key,
                         int half, const UnitDatabase* voice);
namespace qx {
// The longest beginning of the half-phone key of a target's feature key (in
// bytes, at most the key length) that the key of some class of the half
// shares: Find_HalfPhone_Class finds classes for every compare length up to
// it and for none beyond. -1 when the key cannot be formed or the half has no
// classes.
int32_t LongestHalfPhoneMatch(std::span<const uint8_t, 7> feature_key, int half, const UnitDatabase* voice);
// The same for a half-phone key formed before (TargetHalfPhoneKey); the key's
// first byte chooses the half, as in search_HalfPhoneClass.
int32_t LongestHalfPhoneMatch(const HalfPhoneKey& key, const UnitDatabase* voice);
// The half-phone key (half 1 left, 2 right) of a target's 7-byte feature key,
// as Find_HalfPhone_Class forms it; false when it cannot be formed.
bool TargetHalfPhoneKey(std::span<const uint8_t, 7> feature_key, int half, HalfPhoneKey* key);
}  // namespace qx

// Searches the half chosen by the key's first byte (0 left, non-zero right)
// comparing result->compare_length bytes. 1 with the run, or 0 with count 0.
// Both ends of the run are found by binary search over the order.
int search_HalfPhoneClass(HalfPhoneClassRun* result, std::span<const uint8_t, qx::kMaxHalfPhoneKeyLength> key,
                          const UnitDatabase* voice);

namespace qx {
// The runs of one half-phone key for several compare lengths, each as
// search_HalfPhoneClass finds it. The key is placed in its half's order once;
// a run is then found by stepping out from an entry known to be in it (the
// previous run when the length is not above the previous one's), a few
// neighbouring entries instead of two searches of the whole order.
class HalfPhoneRuns {
 public:
  // A null voice finds nothing.
  HalfPhoneRuns(const HalfPhoneKey& key, const UnitDatabase* voice);

  // LongestHalfPhoneMatch(key, voice).
  int32_t longest() const { return longest_; }
  // search_HalfPhoneClass(result, key, voice).
  int Find(HalfPhoneClassRun* result);

 private:
  HalfPhoneKey key_;
  const UnitDatabase* voice_;
  // The half's order and its packed keys (null when the index has none: the
  // runs are then searched for as search_HalfPhoneClass does).
  const uint32_t* order_ = nullptr;
  const PackedHalfPhoneKey* keys_ = nullptr;
  int32_t count_ = 0;
  PackedHalfPhoneKey packed_{0, 0};
  int32_t longest_ = -1;
  int32_t anchor_ = 0;  // an entry sharing the longest beginning with the key
  // The last run found, [first, stop), and its compare length (-1 before).
  int32_t last_length_ = -1;
  int32_t last_first_ = 0;
  int32_t last_stop_ = 0;
};
}  // namespace qx

// 1, or -1 when the file is missing or shorter than 2 + 4 n(n+1)/2 bytes (the
// table is then left empty). Verified against the voice's seal, as Make_PhoneClass.
int Read_Dist_Table(DistTable* table, const char* path, uint64_t voice_seal = 0);
// Sets up the computed 256-row table: (i - j)^2 / ((i + j) / 2), 0 at (0, 0).
// Its values are the compiler's, one read-only copy for every voice.
int Make_Dist_Table(UnitDatabase* voice);
void Close_Dist_Table(DistTable* table);

// The computed table's value for byte values i and j (in either order):
// (i - j)^2 / ((i + j) / 2), 0 at (0, 0).
constexpr float ComputedDistance(int32_t i, int32_t j) {
  const auto difference = static_cast<float>(i - j);
  const auto mean = static_cast<float>(i + j) * 0.5f;
  // At (0, 0) the difference is 0 and the quotient 0 / 1. (No branch: the
  // join cost computes many of these in one loop.)
  return difference * difference / (mean + static_cast<float>(i + j == 0));
}

// The value of (a, b), the larger one as the row. Both must lie below n.
inline float DistTableValue(const DistTable& table, uint32_t a, uint32_t b) {
  return a >= b ? table.rows[a][b] : table.rows[b][a];
}

// Byte-wise unsigned comparison of two class keys (pointers to key arrays,
// zero after the key): -1, 0 or 1. The _dim form compares the first d bytes
// (0 to the key length).
int32_t compare_feat(const void* a, const void* b);
int32_t compare_feat_dim(const void* a, const void* b, int32_t d);

// The class index of a unit's 7-byte feature key, or -1.
int32_t Find_Phone_Class(std::span<const uint8_t, 7> feature_key, const PhoneClassTable* table);
// Writes each member's class index into the column. 0 for a missing argument.
int GetPhoneClassIndex(const PhoneClassTable* table, UnitData* units);
// Frees the four class arrays.
void Close_Class_Info(PhoneClassTable* table);

// (a - b)^2 / ((a + b) / 2), and ((a - b) / ((a + b) / 2))^2; 0 when the mean is 0.
float find_normalized_dist(float a, float b);
float find_mean_normalized_dist(float a, float b);
// Index of the first byte of the set equal to the value, or -1.
int32_t FindIndexInSet(uint8_t value, const uint8_t* set, int32_t n);
// The half-phone keys of all classes for half 1 or 2. 1, or 0 for another half
// or when a key cannot be formed.
int GetTrainData(const PhoneClassTable* table, HalfPhoneTrainData* out, int half);
void CloseTrainData(HalfPhoneTrainData* data);
