// Korean unit database keys.
#include "lang/kor/unit_keys.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/unitdb/unit_index.h"
#include "lang/kor/phone_codes.h"

namespace qx::kor {

namespace {

using Pair = std::pair<uint8_t, uint8_t>;

// A context table: the codes that map to themselves and the others' values.
constexpr PhoneCodeTable<uint8_t> Table(std::initializer_list<uint8_t> identity, std::initializer_list<Pair> pairs) {
  // Value-initialised, so a code named in neither list maps to 0. Both lists have to be checked
  // when a phone code is added, or the new phone silently falls into class 0.
  PhoneCodeTable<uint8_t> table{};
  for (const uint8_t code : identity) table.values[code] = code;
  // Pairs are written after the identities, so a code listed in both would take the pair's value.
  for (const Pair& pair : pairs) table.values[pair.first] = pair.second;
  return table;
}

// Folds phone codes into the classes the unit keys compare; two phones with the same value count
// as the same context. The Break1 tables fold further than the plain ones: left code 17 stays 17
// in pcPhoneLC but becomes 2 in pcPhoneLC_Break1.
constexpr KorContextTables MakeContext() {
  KorContextTables t{};
  t.pcPhoneLC = Table({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 35, 36,
                       39, 45, 52, 59, 61, 66, 72, 73, 83, 87, 96},
                      {{37, 35}, {38, 36}, {42, 36}, {43, 39}, {44, 36}, {46, 35}, {47, 36}, {50, 36}, {51, 45},
                       {53, 39}, {54, 36}, {55, 61}, {58, 52}, {60, 61}, {69, 4}, {81, 8}, {97, 96}, {98, 96},
                       {99, 96}, {100, 96}, {101, 96}, {102, 96}});
  t.pcPhoneLC_Break1 =
      Table({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 26, 35, 36, 45, 59, 61, 66, 69, 72, 73, 81, 83, 87, 96},
            {{14, 11}, {15, 12}, {16, 11}, {17, 2},  {18, 5},  {19, 9},  {21, 3},  {22, 6},  {23, 7},  {24, 10},
             {25, 12}, {37, 35}, {38, 36}, {39, 35}, {42, 36}, {43, 35}, {44, 36}, {46, 35}, {47, 36}, {50, 36},
             {51, 45}, {52, 45}, {53, 35}, {54, 36}, {55, 61}, {58, 45}, {60, 61}, {97, 96}, {98, 96}, {99, 96},
             {100, 96}, {101, 96}, {102, 96}});
  t.pcPhoneCC = Table({2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                       26, 35, 36, 37, 38, 39, 43, 45, 46, 47, 51, 52, 53, 55, 58, 59, 60, 61, 66, 69, 72, 73, 81,
                       83, 87, 96},
                      {{42, 36}, {44, 38}, {50, 47}, {54, 47}, {97, 96}, {98, 96}, {99, 96}, {100, 96}, {101, 96},
                       {102, 96}});
  // Right contexts keep 97, 98, 100 and 101 apart, where the left and centre tables fold 97 to 102
  // all into 96.
  t.pcPhoneRC = Table({2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 14, 15, 16, 17, 18, 19, 20, 23, 26, 35, 36, 39, 45,
                       52, 59, 61, 66, 72, 83, 87, 96, 97, 98, 100, 101},
                      {{12, 11}, {21, 2},  {22, 5},  {24, 9},  {25, 14}, {37, 61}, {38, 61}, {42, 36}, {43, 61},
                       {44, 61}, {46, 52}, {47, 52}, {50, 52}, {51, 61}, {53, 52}, {54, 52}, {55, 52}, {58, 61},
                       {60, 59}, {69, 4},  {73, 7},  {81, 8},  {99, 98}, {102, 96}});
  t.pcPhoneRC_Break1 =
      Table({2, 4, 5, 7, 9, 11, 20, 35, 36, 52, 61, 66, 72, 73, 83, 87, 96, 97, 98, 100, 101},
            {{3, 2},   {6, 5},   {8, 4},   {10, 9},  {12, 11}, {14, 11}, {15, 11}, {16, 11}, {17, 2},  {18, 5},
             {19, 9},  {21, 2},  {22, 5},  {23, 7},  {24, 9},  {25, 11}, {26, 20}, {37, 61}, {38, 61}, {39, 35},
             {42, 36}, {43, 61}, {44, 61}, {45, 52}, {46, 52}, {47, 52}, {50, 52}, {51, 61}, {53, 52}, {54, 52},
             {55, 52}, {58, 61}, {59, 52}, {60, 52}, {69, 4},  {81, 8},  {99, 98}, {102, 96}});
  // Applied to the phone after next, and only behind the finals GetFeature_Phone tests for. Codes
  // such as 66, 69 and 87 are not listed here and give 0, the value the key also holds when the
  // slot does not apply.
  t.pcPhone_ClosureRC =
      Table({2, 4, 5, 9, 11, 20, 35, 37, 96, 97, 98, 100, 101},
            {{3, 2},   {6, 5},   {7, 4},   {8, 4},   {10, 9},  {12, 11}, {14, 5},  {15, 5},  {16, 5},  {17, 2},
             {18, 5},  {19, 9},  {21, 2},  {22, 5},  {23, 4},  {24, 9},  {25, 5},  {26, 20}, {36, 35}, {38, 37},
             {39, 35}, {42, 35}, {43, 37}, {44, 37}, {45, 35}, {46, 35}, {47, 35}, {50, 35}, {51, 37}, {52, 35},
             {53, 35}, {54, 35}, {55, 35}, {58, 37}, {59, 35}, {60, 35}, {61, 35}, {99, 98}, {102, 96}});
  // The merge tables are indexed with a class already folded into the phone key, not with a raw
  // phone code. A raw left 69 is 4 after pcPhoneLC, and 4 stays 4 here.
  t.pcPhoneLC_Merge =
      Table({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 26, 35, 36, 39, 45, 52, 59, 61, 87, 96},
            {{14, 11}, {15, 12}, {16, 11}, {17, 2},  {18, 5},  {19, 9},  {21, 3},  {22, 6},  {23, 7},  {24, 10},
             {25, 12}, {37, 35}, {38, 36}, {42, 36}, {43, 39}, {44, 36}, {46, 35}, {47, 36}, {50, 36}, {51, 45},
             {53, 39}, {54, 36}, {55, 61}, {58, 52}, {60, 61}, {66, 3},  {69, 4},  {72, 6},  {73, 7},  {81, 8},
             {83, 10}, {97, 96}, {98, 96}, {99, 96}, {100, 96}, {101, 96}, {102, 96}});
  t.pcPhoneRC_Merge =
      Table({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20, 26, 35, 36, 45, 52, 59, 61, 87, 96, 98, 100},
            {{12, 11}, {14, 11}, {15, 11}, {16, 11}, {17, 3},  {18, 6},  {19, 10}, {21, 2},  {22, 5},  {23, 7},
             {24, 9},  {25, 11}, {37, 61}, {38, 61}, {39, 35}, {42, 36}, {43, 61}, {44, 61}, {46, 52}, {47, 52},
             {50, 52}, {51, 61}, {53, 52}, {54, 52}, {55, 52}, {58, 61}, {60, 59}, {66, 3},  {69, 4},  {72, 6},
             {73, 7},  {81, 8},  {83, 10}, {97, 96}, {99, 98}, {101, 96}, {102, 96}});
  return t;
}

// Kind words of the unit-list parts, sorted.
struct KindWord {
  // Must stay sorted by word, because GetFileFlag searches by halves; the assertion below stops
  // the build otherwise.
  std::string_view word;
  uint8_t code;
};
constexpr std::array<KindWord, 8> kKindWords = {{
    {"ABC", 2},
    {"DOMAIN", 1},
    {"EXP", kPartExpressive},
    {"GEN", 0},
    {"NAME", kPartName},
    {"NUM", 3},
    {"NUM_SPLIT", kPartNumberSplit},
    {"SYL", 7},
}};

static_assert(std::is_sorted(kKindWords.begin(), kKindWords.end(),
                             [](const KindWord& a, const KindWord& b) { return a.word < b.word; }));

}  // namespace

const KorContextTables kKorContext = MakeContext();

// Builds the seven-value phone key from a context entry. Position packs the left boundary class in
// bits 3 to 5 and the right one in bits 0 to 2, so 19 means left 2, right 3.
// GetFeature_Ph2HalfPhone and GetClassTargetValue rely on this slot order.
int GetFeature_Phone(const PhoneContextEntry& r, std::span<uint8_t, kMaxClassKeyLength> key) {
  const KorContextTables& t = kKorContext;
  const int left = r.position >> 3 & 7;
  const int right = r.position & 7;
  // The coarser left table needs a left class of 2 or more and a left phone that is not an
  // initial.
  key[0] = left <= 1 || IsInitialCode(r.L) ? t.pcPhoneLC[r.L] : t.pcPhoneLC_Break1[r.L];
  key[1] = t.pcPhoneCC[r.C];
  // Unlike the left side, only right class 2 selects the coarser table: right code 3 becomes 2
  // there, but stays 3 for classes 1 and 3.
  key[2] = right == 2 ? t.pcPhoneRC_Break1[r.R] : t.pcPhoneRC[r.R];
  // The phone two to the left counts only when the left neighbour is the expanded H; otherwise the
  // slot is 0.
  key[3] = r.L == kExpandedH ? kKorPhones.pcPhoneKind[r.LL] : 0;
  if (r.R == kFinalG || r.R == kFinalD || r.R == kFinalB) {
    key[4] = t.pcPhone_ClosureRC[r.RR];
  } else if (r.R == kExpandedH) {
    key[4] = kKorPhones.pcPhoneKind[r.RR];
  } else {
    key[4] = 0;
  }
  key[5] = r.position & 0x3F;
  // Other flag bits are dropped so that they cannot make two keys differ.
  key[6] = r.flags & (kKindNumberSplit | kKindExpressive);
  return 1;
}

// Derives the key of one half from a finished phone key. Half 1 puts the left context first and
// half 2 the right, so the same slot means different things in each; slot 0 (0 or 1) keeps them
// apart. Any other half returns 0 with the key untouched.
int GetFeature_Ph2HalfPhone(std::span<const uint8_t, kMaxClassKeyLength> k,
                            std::span<uint8_t, kMaxHalfPhoneKeyLength> key, int half) {
  if (half != 1 && half != 2) return 0;
  // The class key keeps the neighbours' classes and both boundary classes;
  // a boundary counts as an edge from class 2 on.
  const int left = k[5] >> 3 & 7;
  const int right = k[5] & 7;
  const uint8_t left_edge = left > 1 ? 1 : 0;
  const uint8_t right_edge = right > 1 ? 1 : 0;
  const uint8_t centre_kind = kKorPhones.pcPhoneKind[k[1]];
  if (half == 1) {
    // The near boundary keeps its full class and the far one shrinks to an edge bit: left 2 and
    // right 3 give 10 * 2 + 1 = 21 here, and 10 * 3 + 1 = 31 in the second half.
    const uint8_t values[11] = {0,         k[6], k[0], k[3], left_edge, kKorContext.pcPhoneLC_Merge[k[0]],
                                static_cast<uint8_t>(10 * left + right_edge), k[1], k[2], static_cast<uint8_t>(right),
                                centre_kind};
    std::copy(std::begin(values), std::end(values), key.begin());
  } else {
    const uint8_t values[11] = {1,         k[6], k[2], centre_kind, right_edge, kKorContext.pcPhoneRC_Merge[k[2]],
                                static_cast<uint8_t>(10 * right + left_edge), k[1], k[4], static_cast<uint8_t>(left),
                                k[3]};
    std::copy(std::begin(values), std::end(values), key.begin());
  }
  return 1;
}

// Sums the weights of the slots where two phone keys differ; equal keys cost 0, and so does a null
// key. For a half-phone the derived slots are added on top, so a difference in slot 6 costs
// FeatureCostPh[6] and then FeatureCostHp[1]. Both pointers must lead to kMaxClassKeyLength bytes.
float GetClassTargetValue(const uint8_t* a, const uint8_t* b, int32_t half) {
  if (a == nullptr || b == nullptr) return 0.0f;
  float value = 0.0f;
  for (size_t i = 0; i < FeatureCostPh.size(); ++i) {
    if (a[i] != b[i]) value += FeatureCostPh[i];
  }
  if (half == 1 || half == 2) {
    // Zeroed so that slots the derivation does not write compare equal.
    std::array<uint8_t, kMaxHalfPhoneKeyLength> ha{};
    std::array<uint8_t, kMaxHalfPhoneKeyLength> hb{};
    GetFeature_Ph2HalfPhone(std::span<const uint8_t, kMaxClassKeyLength>(a, kMaxClassKeyLength), ha, half);
    GetFeature_Ph2HalfPhone(std::span<const uint8_t, kMaxClassKeyLength>(b, kMaxClassKeyLength), hb, half);
    for (size_t i = 0; i < FeatureCostHp.size(); ++i) {
      if (ha[i] != hb[i]) value += FeatureCostHp[i];
    }
  }
  return value;
}

// Matching is exact and case-sensitive; null or an unknown word gives 100, which is no listed
// kind's code.
uint8_t GetFileFlag(const char* kind) {
  if (kind == nullptr) return 100;
  const std::string_view word(kind);
  const auto* it = std::lower_bound(kKindWords.begin(), kKindWords.end(), word,
                                    [](const KindWord& k, std::string_view w) { return k.word < w; });
  // The lower bound is only the first word not less than the one sought: "NUM_S" lands on
  // "NUM_SPLIT", and the equality test turns it down.
  return it != kKindWords.end() && it->word == word ? it->code : 100;
}

int Read_Total_Unit_List(UnitDatabase* voice, const char* dblist_path, const char* unit_index_folder) {
  // The leading :: calls the core's reader; without it this function would call itself.
  if (::Read_Total_Unit_List(voice, dblist_path, unit_index_folder) != 1) return 0;
  for (int32_t u = 0; u < voice->unit_count; ++u) {
    const uint8_t file = voice->units.data_file[u];
    if (voice->data_file_kinds != nullptr && file < voice->data_file_count &&
        voice->data_file_kinds[file] == kPartNumberSplit) {
      // Byte 6 is the slot where GetFeature_Phone puts the same flag for a target, so units from
      // number-split parts match number-split targets. The OR keeps the byte's other bits, and the
      // index is widened before multiplying so that a large unit count does not overflow 32 bits.
      voice->units.feature_key[int64_t{u} * kUnitFeatureKeySize + 6] |= kKindNumberSplit;
    }
  }
  return 1;
}

}  // namespace qx::kor
