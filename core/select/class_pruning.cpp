// Class distance and the cut of a class list to the nearest classes.
#include <algorithm>
#include <array>
#include <bit>
#include <span>

#include "core/dict/sort.h"
#include "core/select/candidate_classes.h"
#include "core/select/selection_tables.h"
#include "core/unitdb/phone_class.h"
#include "core/unitdb/phone_features.h"
#include "core/unitdb/unitdb_hooks.h"

namespace qx {
namespace {

bool IsVoiceClass(const UnitDatabase& voice, int32_t c) {
  return c >= 0 && static_cast<uint32_t>(c) < voice.classes.class_count;
}

int64_t MemberCount(const UnitDatabase& voice, int32_t c) {
  return IsVoiceClass(voice, c) && voice.classes.member_counts != nullptr
             ? voice.classes.member_counts[c]
             : 0;
}

// Little-endian load of N bytes (up to 8): byte i lands in bits 8i to 8i + 7.
template <size_t N>
uint64_t LoadBytes(const uint8_t* bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < N; ++i) value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  return value;
}

// One bit per non-zero byte of x: bit i for byte i.
uint32_t NonZeroBytes(uint64_t x) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  const uint64_t high = (((x & kLow7) + kLow7) | x) & ~kLow7;
  return static_cast<uint32_t>((high >> 7) * 0x0102040810204080ULL >> 56);
}

// The summed weights of every set of differing bytes, by the set's bits. The
// weights are whole numbers and their sums stay far below 2^24, so every sum
// is exact whatever the order of its terms.
template <size_t N>
constexpr std::array<float, size_t{1} << N> WeightSums(const std::array<float, N>& weights) {
  std::array<float, size_t{1} << N> sums{};
  for (size_t bits = 0; bits < sums.size(); ++bits) {
    for (size_t i = 0; i < N; ++i) {
      if ((bits >> i & 1) != 0) sums[bits] += weights[i];
    }
  }
  return sums;
}
constexpr auto kClassKeySums = WeightSums(FeatureCostPh);
constexpr auto kHalfKeySums = WeightSums(FeatureCostHp);
static_assert(FeatureCostPh.size() <= kMaxClassKeyLength && FeatureCostHp.size() <= 10);

// A language's own weights are summed from tables (LanguageWeightSums) only
// when they are whole numbers adding up to less than 2^24, whose every
// partial sum a float holds exactly, so that the tables' sums are the
// byte-order sums to the bit whatever their order.

// Fills `sums` from the weights from `first` on, bit i of a set standing
// for weights[first + i].
void SumEightWeights(std::span<const float> weights, size_t first, std::array<float, 256>& sums) {
  for (size_t bits = 0; bits < sums.size(); ++bits) {
    float sum = 0.0f;
    for (size_t i = 0; i < 8 && first + i < weights.size(); ++i) {
      if ((bits >> i & 1) != 0) sum += weights[first + i];
    }
    sums[bits] = sum;
  }
}

// The thread's sums of the weights, made again when the weights change.
const LanguageWeightSums& WeightSumsOf(std::span<const float> key_weights, std::span<const float> half_weights) {
  LanguageWeightSums& sums = ThreadSearchAreas().weight_sums;
  if (sums.key_weights != nullptr && sums.key_weights == key_weights.data() &&
      sums.key_count == key_weights.size() && sums.half_weights == half_weights.data() &&
      sums.half_count == half_weights.size()) {
    return sums;
  }
  sums.key_weights = key_weights.data();
  sums.key_count = key_weights.size();
  sums.half_weights = half_weights.data();
  sums.half_count = half_weights.size();
  double total = 0.0;
  bool whole = key_weights.size() <= 8 && half_weights.size() <= 16;
  for (const std::span<const float> weights : {key_weights, half_weights}) {
    for (const float w : weights) {
      whole = whole && w >= 0.0f && w < 16777216.0f && w == static_cast<float>(static_cast<int32_t>(w));
      total += w;
    }
  }
  sums.exact = whole && total < double{1 << 24};
  if (!sums.exact) return sums;
  SumEightWeights(key_weights, 0, sums.key);
  SumEightWeights(half_weights, 0, sums.half_low);
  SumEightWeights(half_weights, 8, sums.half_high);
  return sums;
}

// The class distance of the core's GetClassTargetValue from one target class
// key to the voice's classes, with the target's half-phone key formed once
// and the classes' half-phone keys those the voice formed at load. The same
// sums as GetClassTargetValue, in the same order.
//
// A language that gives its own weights (SelectionHooks::class_key_weights)
// gets the same sums as its get_class_target_value: the weights of the
// differing bytes added one by one in byte order, class key first.
class ClassDistance {
 public:
  ClassDistance(const uint8_t* key, int32_t half, const UnitDatabase& voice, std::span<const float> key_weights = {},
                std::span<const float> half_weights = {})
      : half_(half == kLeftHalf || half == kRightHalf ? half : 0),
        voice_(voice),
        key_weights_(key_weights),
        half_weights_(half_weights),
        weighted_(!key_weights.empty()) {
    if (weighted_) {
      const LanguageWeightSums& sums = WeightSumsOf(key_weights, half_weights);
      if (sums.exact) weight_sums_ = &sums;
      key_mask_ = LowBits(key_weights.size());
      half_mask_ = LowBits(half_weights.size());
    }
    key_bytes_ = weighted_ ? LoadBytes<kMaxClassKeyLength>(key) : LoadBytes<FeatureCostPh.size()>(key);
    if (half_ == 0) return;
    class_keys_ = voice.half_classes.keys[half_ - 1];
    const std::span<const uint8_t, kMaxClassKeyLength> k(key, kMaxClassKeyLength);
    half_formed_ = CurrentUnitDbHooks().get_feature_ph2_half_phone(k, half_key_, half_) == 1;
    half_low_ = LoadBytes<8>(half_key_.data());
    half_high_ = weighted_ ? LoadBytes<kMaxHalfPhoneKeyLength - 8>(half_key_.data() + 8)
                           : LoadBytes<2>(half_key_.data() + 8);
  }

  // False when the voice's classes have no half-phone keys to compare with,
  // or the language's weights are more than the keys' bytes.
  bool Usable() const {
    if (key_weights_.size() > kMaxClassKeyLength || half_weights_.size() > kMaxHalfPhoneKeyLength) return false;
    return half_ == 0 || class_keys_ != nullptr;
  }

  // Asks the memory for the keys the distance reads for class c.
  void Prefetch(int32_t c) const {
    if (!IsVoiceClass(voice_, c)) return;
    __builtin_prefetch(voice_.classes.keys[c].data());
    if (half_ != 0) __builtin_prefetch(class_keys_[c].data());
  }

  // Calls visit(distance) with the distance to a class as a function of the
  // class: the weights of the differing bytes, looked up by the set of them
  // (or added one by one where the language's weights have no tables), the
  // way of summing chosen once for the ranking, so that the loop over the
  // classes decides nothing per class.
  template <typename Visit>
  void WithDistance(Visit visit) const {
    if (weighted_ && weight_sums_ != nullptr) {
      if (half_ != 0) {
        visit([this](int32_t c) { return SummedKey(c) + SummedHalf(c); });
      } else {
        visit([this](int32_t c) { return SummedKey(c); });
      }
    } else if (weighted_) {
      visit([this](int32_t c) { return Weighted(c, voice_.classes.keys[c].data()); });
    } else if (half_ != 0 && half_formed_) {
      visit([this](int32_t c) { return CoreKey(c) + CoreHalf(c); });
    } else {
      visit([this](int32_t c) { return CoreKey(c); });
    }
  }

 private:
  // Adds the weights of the set bits of `differing` (bit i for byte i) in
  // byte order.
  static float AddWeights(float value, uint32_t differing, std::span<const float> weights) {
    differing &= (uint32_t{1} << weights.size()) - 1;
    for (; differing != 0; differing &= differing - 1) value += weights[static_cast<size_t>(std::countr_zero(differing))];
    return value;
  }

  // The language's weights added one by one.
  float Weighted(int32_t c, const uint8_t* b) const {
    float value = AddWeights(0.0f, NonZeroBytes(key_bytes_ ^ LoadBytes<kMaxClassKeyLength>(b)), key_weights_);
    if (half_ != 0) {
      // The language forms the target's half-phone key whatever the hook
      // answers; a key it could not form stays zero.
      const uint8_t* hb = class_keys_[c].data();
      const uint32_t differing = NonZeroBytes(half_low_ ^ LoadBytes<8>(hb)) |
                                 NonZeroBytes(half_high_ ^ LoadBytes<kMaxHalfPhoneKeyLength - 8>(hb + 8)) << 8;
      value = AddWeights(value, differing, half_weights_);
    }
    return value;
  }

  // The mask of the first `count` bits (all of them from 32 on).
  static uint32_t LowBits(size_t count) { return count >= 32 ? ~uint32_t{0} : (uint32_t{1} << count) - 1; }

  // The parts of the sums: the class key's, then the half-phone key's.
  float CoreKey(int32_t c) const {
    return kClassKeySums[NonZeroBytes(key_bytes_ ^ LoadBytes<FeatureCostPh.size()>(voice_.classes.keys[c].data()))];
  }
  float CoreHalf(int32_t c) const {
    const uint8_t* hb = class_keys_[c].data();
    return kHalfKeySums[NonZeroBytes(half_low_ ^ LoadBytes<8>(hb)) | NonZeroBytes(half_high_ ^ LoadBytes<2>(hb + 8)) << 8];
  }
  float SummedKey(int32_t c) const {
    return weight_sums_->key[NonZeroBytes(key_bytes_ ^ LoadBytes<kMaxClassKeyLength>(voice_.classes.keys[c].data())) &
                             key_mask_];
  }
  float SummedHalf(int32_t c) const {
    const uint8_t* hb = class_keys_[c].data();
    const uint32_t differing = (NonZeroBytes(half_low_ ^ LoadBytes<8>(hb)) |
                                NonZeroBytes(half_high_ ^ LoadBytes<kMaxHalfPhoneKeyLength - 8>(hb + 8)) << 8) &
                               half_mask_;
    return weight_sums_->half_low[differing & 0xFF] + weight_sums_->half_high[differing >> 8];
  }

  int32_t half_;
  const UnitDatabase& voice_;
  std::span<const float> key_weights_;
  std::span<const float> half_weights_;
  bool weighted_;
  const LanguageWeightSums* weight_sums_ = nullptr;  // null: the weights are added one by one
  const HalfPhoneKey* class_keys_ = nullptr;
  HalfPhoneKey half_key_{};
  bool half_formed_ = false;
  uint64_t key_bytes_ = 0;   // the class key's weighted bytes
  uint64_t half_low_ = 0;    // the half-phone key's bytes 0-7
  uint64_t half_high_ = 0;   // and the rest
  uint32_t key_mask_ = 0;    // the bytes a language weighs, of either key
  uint32_t half_mask_ = 0;
};

// Ranks `classes` by class distance to `key` and keeps the nearest (see
// PruningClasses_Phone).
int32_t RankClasses(int32_t max_classes, int32_t max_units, std::span<int32_t> out,
                    const uint8_t* key, int32_t half, std::span<const int32_t> classes,
                    UnitSelectionWork& call, const UnitDatabase& voice) {
  const int32_t room = std::min<int32_t>(max_classes, static_cast<int32_t>(out.size()));
  if (room <= 0 || key == nullptr) return 0;

  // Whether every class is kept: the count stops once either bound is
  // passed, the classes then being ranked whatever the rest hold.
  int64_t units = 0;
  int32_t valid = 0;
  for (const int32_t c : classes) {
    if (!IsVoiceClass(voice, c)) continue;
    ++valid;
    units += MemberCount(voice, c);
    if (valid > max_classes || units > max_units) break;
  }
  if (valid <= max_classes && units <= max_units) {
    int32_t kept = 0;
    for (const int32_t c : classes) {
      if (IsVoiceClass(voice, c) && kept < room) out[kept++] = c;
    }
    return kept;
  }

  const SelectionHooks& hooks = CurrentSelectionHooks();
  const auto class_distance = hooks.get_class_target_value;
  const bool weighted = !hooks.core_class_distance && !hooks.class_key_weights.empty();
  const ClassDistance own_distance = weighted ? ClassDistance(key, half, voice, hooks.class_key_weights,
                                                              hooks.half_key_weights)
                                              : ClassDistance(key, half, voice);
  const bool own = (hooks.core_class_distance || weighted) && own_distance.Usable();
  // The classes' keys lie scattered over the voice's tables: each is asked
  // for some classes before it is read.
  constexpr size_t kAhead = 8;
  RankedClass* const ranks = call.class_ranks;
  int32_t n = 0;
  if (own) {
    own_distance.WithDistance([&](auto distance) {
      int32_t count = 0;
      for (size_t i = 0; i < classes.size(); ++i) {
        if (i + kAhead < classes.size()) own_distance.Prefetch(classes[i + kAhead]);
        const int32_t c = classes[i];
        if (count == kMaxUnitCandidates) break;
        if (!IsVoiceClass(voice, c)) continue;
        ranks[count++] = {distance(c), c};
      }
      n = count;
    });
  } else {
    for (const int32_t c : classes) {
      if (n == kMaxUnitCandidates) break;
      if (!IsVoiceClass(voice, c)) continue;
      ranks[n++] = {class_distance(key, voice.classes.keys[c].data(), half), c};
    }
  }
  // Only the first `room` places are read.
  combosort_ranks_first(n, ranks, room);

  int32_t kept = 0;
  units = 0;
  for (int32_t i = 0; i < n && kept < room; ++i) {
    const int32_t c = ranks[i].index;
    out[kept++] = c;
    units += MemberCount(voice, c);
    if (units > max_units) break;
  }
  return kept;
}

}  // namespace
}  // namespace qx

float GetClassTargetValue(const uint8_t* a, const uint8_t* b, int32_t half) {
  using namespace qx;
  if (a == nullptr || b == nullptr) return 0.0f;
  // The core's own keys: 5 bytes and 10, weighted byte by byte.
  float value = 0.0f;
  for (size_t i = 0; i < FeatureCostPh.size(); ++i) {
    if (a[i] != b[i]) value += FeatureCostPh[i];
  }
  if (half == kLeftHalf || half == kRightHalf) {
    HalfPhoneKey ha{};
    HalfPhoneKey hb{};
    const std::span<const uint8_t, kMaxClassKeyLength> ka(a, kMaxClassKeyLength);
    const std::span<const uint8_t, kMaxClassKeyLength> kb(b, kMaxClassKeyLength);
    const UnitDbHooks& hooks = CurrentUnitDbHooks();
    if (hooks.get_feature_ph2_half_phone(ka, ha, half) == 1 && hooks.get_feature_ph2_half_phone(kb, hb, half) == 1) {
      for (size_t i = 0; i < FeatureCostHp.size(); ++i) {
        if (ha[i] != hb[i]) value += FeatureCostHp[i];
      }
    }
  }
  return value;
}

int32_t PruningClasses_Phone(int32_t max_classes, int32_t max_units, std::span<int32_t> out,
                             const uint8_t* key, UnitSelectionWork* call,
                             const UnitDatabase* voice) {
  if (call == nullptr || voice == nullptr) return 0;
  const int32_t count = std::clamp<int32_t>(call->class_count, 0, qx::kClassListSize);
  return qx::RankClasses(max_classes, max_units, out, key, qx::kWholePhone,
                         std::span<const int32_t>(call->class_list, static_cast<size_t>(count)),
                         *call, *voice);
}

int32_t PruningClasses_HalfPhone(int32_t max_classes, int32_t max_units, std::span<int32_t> out,
                                 const uint8_t* key, int32_t half, std::span<const int32_t> classes,
                                 UnitSelectionWork* call, const UnitDatabase* voice) {
  if (call == nullptr || voice == nullptr) return 0;
  return qx::RankClasses(max_classes, max_units, out, key, half, classes, *call, *voice);
}

int32_t remove_redundant_classes(int32_t count, int32_t* list) {
  if (list == nullptr || count <= 0) return 0;
  // A list tidied before is already ascending without duplicates.
  int32_t low = list[0];
  int32_t high = list[0];
  bool ascending = true;
  for (int32_t i = 1; i < count; ++i) {
    ascending = ascending && list[i] > list[i - 1];
    low = std::min(low, list[i]);
    high = std::max(high, list[i]);
  }
  if (ascending) return count;
  // A long list of classes lying near each other (the classes of one phone
  // do) is sorted through a bit per class of its range: no comparisons to
  // mispredict.
  constexpr int32_t kShortList = 16;
  constexpr int64_t kRangeWords = 256;
  const int64_t range = int64_t{high} - low + 1;
  if (count > kShortList && range <= kRangeWords * 64) {
    std::array<uint64_t, kRangeWords> bits;
    const auto words = static_cast<size_t>((range + 63) / 64);
    std::fill_n(bits.begin(), words, uint64_t{0});
    for (int32_t i = 0; i < count; ++i) {
      const auto offset = static_cast<uint64_t>(int64_t{list[i]} - low);
      bits[offset / 64] |= uint64_t{1} << (offset % 64);
    }
    int32_t kept = 0;
    for (size_t w = 0; w < words; ++w) {
      for (uint64_t word = bits[w]; word != 0; word &= word - 1)
        list[kept++] = static_cast<int32_t>(low + static_cast<int64_t>(w * 64) + std::countr_zero(word));
    }
    return kept;
  }
  // Equal integers are indistinguishable, so any sort gives the same list.
  std::sort(list, list + count);
  return static_cast<int32_t>(std::unique(list, list + count) - list);
}

int64_t FindClassCandidateNumber(const int32_t* list, int32_t count, const UnitDatabase* voice) {
  if (list == nullptr || voice == nullptr) return 0;
  int64_t units = 0;
  for (int32_t i = 0; i < count; ++i) units += qx::MemberCount(*voice, list[i]);
  return units;
}

bool ClassesHoldUnits(const int32_t* list, int32_t count, int64_t units, const UnitDatabase* voice) {
  if (units <= 0) return true;
  if (list == nullptr || voice == nullptr) return false;
  int64_t held = 0;
  for (int32_t i = 0; i < count; ++i) {
    held += qx::MemberCount(*voice, list[i]);
    if (held >= units) return true;
  }
  return false;
}
