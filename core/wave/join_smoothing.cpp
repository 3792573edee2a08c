// Blending a unit's edges with its neighbours' natural continuations.
#include "core/wave/join_smoothing.h"

#include <algorithm>
#include <numeric>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/select/selection_records.h"
#include "core/unitdb/phone_context.h"
#include "core/unitdb/voice_database.h"
#include "core/wave/selected_units.h"
#include "core/wave/synthesis_work.h"
#include "core/wave/unit_fetch.h"
#include "core/wave/windowing.h"

#if defined(QX_AVX2_LOOPS)
#include <immintrin.h>
#endif

namespace {

// Bit 7 of feature-key byte 6: the unit is followed in the recordings by the
// unit with the next id.
constexpr uint8_t kSuccessionFlag = 0x80;
constexpr int32_t kPositionByte = 5;
constexpr int32_t kFlagByte = 6;
// Boundary kinds from this one on (phrase-level breaks) are never smoothed.
constexpr int kPhraseBreakKind = 3;

// The unit ids and feature keys of the voice.
class VoiceUnits {
 public:
  explicit VoiceUnits(const VoiceDatabase* voice)
      : count_(voice == nullptr ? 0 : voice->units.unit_count),
        keys_(voice == nullptr ? nullptr : voice->units.units.feature_key) {}

  bool Valid(int64_t unit) const { return keys_ != nullptr && unit >= 0 && unit < count_; }
  int32_t count() const { return count_; }
  uint8_t KeyByte(int64_t unit, int32_t byte) const {
    return Valid(unit) ? keys_[unit * qx::kUnitFeatureKeySize + byte] : uint8_t{0};
  }
  bool Succeeded(int64_t unit) const { return (KeyByte(unit, kFlagByte) & kSuccessionFlag) != 0; }

 private:
  int32_t count_;
  const uint8_t* keys_;
};

// The blend of one side: the neighbour's continuation, its periods and
// samples, the periods blended (nSide) and the side's weight unit (A or B).
struct Side {
  int32_t mode = qx::kNoSmoothing;
  int32_t marks = 0;    // periods blended on this side
  int32_t scale = 1;    // mode x marks, or 1 without smoothing
  int32_t periods = 0;  // periods of the neighbour read
};

std::span<const int16_t> Segment(std::span<const int16_t> buffer, int64_t first, int64_t count) {
  const auto size = static_cast<int64_t>(buffer.size());
  const int64_t begin = std::clamp<int64_t>(first, 0, size);
  const int64_t end = std::clamp<int64_t>(first + count, begin, size);
  return buffer.subspan(static_cast<size_t>(begin), static_cast<size_t>(end - begin));
}

// Adds one windowed segment, weighted by weight / total, to output[at ..]
// (the part of it inside the unit buffer).
void AddWeighted(qx::WaveAreas& areas, int32_t at, int32_t width, int16_t weight, int32_t total) {
  const int32_t first = std::max(0, -at);
  const int32_t end = std::min(width, qx::kUnitSampleCapacity - at);
  if (end <= first) return;
  qx::AddWeightedSamples(std::span<int16_t>(areas.unit_samples).subspan(at + first, end - first),
                         std::span<const int16_t>(areas.window_buffer).subspan(first, end - first), weight, total);
}

}  // namespace

namespace qx {
namespace {

#if defined(QX_AVX2_LOOPS)
// The first count / 16 x 16 samples of AddWeightedSamples (below) sixteen
// at a time, with the same steps in wider registers (the unpacking and the
// packing both work within each half, so the samples keep their places);
// answers how many.
[[gnu::target("avx2")]] int64_t AddSixteenAtATime(int16_t* out, const int16_t* in, int16_t weight, float divisor,
                                                  int64_t count) {
  const __m256i low = _mm256_set1_epi16(static_cast<int16_t>(kSampleMin));
  const __m256i high = _mm256_set1_epi16(static_cast<int16_t>(kSampleMax));
  const __m256i weights = _mm256_set1_epi16(weight);
  const __m256 divisors = _mm256_set1_ps(divisor);
  int64_t j = 0;
  for (; j + 16 <= count; j += 16) {
    const __m256i samples = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + j));
    const __m256i product_low = _mm256_mullo_epi16(samples, weights);
    const __m256i product_high = _mm256_mulhi_epi16(samples, weights);
    const __m256i first_half = _mm256_cvttps_epi32(
        _mm256_div_ps(_mm256_cvtepi32_ps(_mm256_unpacklo_epi16(product_low, product_high)), divisors));
    const __m256i second_half = _mm256_cvttps_epi32(
        _mm256_div_ps(_mm256_cvtepi32_ps(_mm256_unpackhi_epi16(product_low, product_high)), divisors));
    const __m256i weighted =
        _mm256_min_epi16(_mm256_max_epi16(_mm256_packs_epi32(first_half, second_half), low), high);
    auto* sums = reinterpret_cast<__m256i*>(out + j);
    const __m256i sum = _mm256_adds_epi16(_mm256_loadu_si256(sums), weighted);
    _mm256_storeu_si256(sums, _mm256_min_epi16(_mm256_max_epi16(sum, low), high));
  }
  return j;
}
#endif

}  // namespace

// Sixteen samples at a time where the processor has AVX2, eight where it
// has SSE2, with the steps of
// WeightedSample and SaturatedSample: the 16 x 16-bit products whole, their
// quotients in float truncated toward zero, then both limits taken by
// saturating to 16 bits and clamping to the sample range.
void AddWeightedSamples(std::span<int16_t> out, std::span<const int16_t> in, int16_t weight, int32_t total) {
  const auto count = static_cast<int64_t>(std::min(out.size(), in.size()));
  const auto divisor = static_cast<float>(total);
  int64_t j = 0;
#if defined(QX_AVX2_LOOPS)
  if (ProcessorHasAvx2()) j = AddSixteenAtATime(out.data(), in.data(), weight, divisor, count);
#endif
#if defined(__SSE2__)
  const __m128i low = _mm_set1_epi16(static_cast<int16_t>(kSampleMin));
  const __m128i high = _mm_set1_epi16(static_cast<int16_t>(kSampleMax));
  const __m128i weights = _mm_set1_epi16(weight);
  const __m128 divisors = _mm_set1_ps(divisor);
  const auto quotients = [&](__m128i products) {
    return _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(products), divisors));
  };
  for (; j + 8 <= count; j += 8) {
    const __m128i samples = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in.data() + j));
    const __m128i product_low = _mm_mullo_epi16(samples, weights);
    const __m128i product_high = _mm_mulhi_epi16(samples, weights);
    const __m128i first_half = quotients(_mm_unpacklo_epi16(product_low, product_high));
    const __m128i second_half = quotients(_mm_unpackhi_epi16(product_low, product_high));
    const __m128i weighted = _mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(first_half, second_half), low), high);
    auto* sums = reinterpret_cast<__m128i*>(out.data() + j);
    const __m128i sum = _mm_adds_epi16(_mm_loadu_si128(sums), weighted);
    _mm_storeu_si128(sums, _mm_min_epi16(_mm_max_epi16(sum, low), high));
  }
#endif
  for (; j < count; ++j) out[j] = SaturatedSample(int32_t{out[j]} + WeightedSample(weight, in[j], divisor));
}

SmoothingModes JoinSmoothingModes(const SynthesisWork* wave, const UnitSelectionWork* selection_work,
                                  const VoiceDatabase* voice, int32_t i) {
  SmoothingModes modes{kNoSmoothing, kNoSmoothing};
  if (wave == nullptr || selection_work == nullptr || i < 0 || i >= wave->unit_count) return modes;
  const UnitSelectionWork& selection = *selection_work;
  const IPUnit& unit = wave->units[i];
  const int32_t t = unit.target;
  const int32_t targets = PhraseTargetCount(selection);
  const VoiceUnits units(voice);
  if (unit.kind != kDatabaseUnit || t >= targets) return modes;
  const int64_t u = ChosenUnit(selection, t);
  if (!units.Valid(u)) return modes;
  const uint8_t half = selection.targets[t].half;
  const uint8_t position = units.KeyByte(u, kPositionByte);

  // Left: the previous target's unit v does not flow into u.
  const int64_t v = ChosenUnit(selection, t - 1);
  if (t > 0 && units.Valid(v) && !(PositionLeftEdge(position) && PositionLeftKind(position) >= kPhraseBreakKind) &&
      !(half == kRightHalfUnit && v == u) && v != units.count() - 1) {
    if (half == kRightHalfUnit) {
      modes.left = kSmoothHalfway;
    } else if ((v == u - 1 && units.Succeeded(v)) || !units.Succeeded(v)) {
      modes.left = kNoSmoothing;
    } else {
      modes.left = units.Succeeded(u - 1) ? kSmoothHalfway : kSmoothFromNeighbour;
    }
  }
  // Right: u does not flow into the next target's unit w.
  const int64_t w = ChosenUnit(selection, t + 1);
  if (t + 1 < targets && units.Valid(w) &&
      !(PositionRightEdge(position) && PositionRightKind(position) >= kPhraseBreakKind) &&
      !(half == kLeftHalfUnit && w == u) && w != 0) {
    if (half == kLeftHalfUnit) {
      modes.right = kSmoothHalfway;
    } else if ((w == u + 1 && units.Succeeded(u)) || !units.Succeeded(w - 1)) {
      modes.right = kNoSmoothing;
    } else {
      modes.right = units.Succeeded(u) ? kSmoothHalfway : kSmoothFromNeighbour;
    }
  }
  return modes;
}

void EvenOutMarks(std::span<uint16_t> periods, int32_t count) {
  const auto n = static_cast<int32_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(periods.size())));
  if (n < 3) return;
  // Replaces period k - 1 once mark k is moved; mark k + 1 is read from the
  // periods still untouched.
  int32_t before = 0;         // the original mark k - 1
  int32_t mark = periods[0];  // the original mark k
  int32_t moved = 0;          // the new mark k - 1
  for (int32_t k = 1; k < n; ++k) {
    const int32_t after = mark + periods[k];
    const int32_t sum = before + mark + after;
    const int32_t next = (2 * sum + 3) / 6;
    periods[k - 1] = static_cast<uint16_t>(next - moved);
    moved = next;
    before = mark;
    mark = after;
  }
  periods[n - 1] = static_cast<uint16_t>(mark - moved);
}

}  // namespace qx

IPUnit* smoothing_unit(SynthesisWork* wave, const UnitSelectionWork* selection, const VoiceDatabase* voice,
                       int32_t i) {
  const qx::SmoothingModes modes = qx::JoinSmoothingModes(wave, selection, voice, i);
  if (modes.left == qx::kNoSmoothing && modes.right == qx::kNoSmoothing) return nullptr;
  SynthesisWork& work = *wave;
  qx::WaveAreas& areas = qx::ThreadWaveAreas();
  IPUnit& unit = work.units[i];
  const int32_t t = unit.target;

  // The unit itself.
  qx::FetchUnitSamples(areas.own_samples, &areas.own_samples_used, unit, wave, voice);
  const int32_t n = qx::FetchUnitPitchPeriods(areas.own_periods, unit, wave, voice);
  qx::EvenOutMarks(areas.own_periods, n);
  if (n == 0) return nullptr;

  // The neighbours' continuations, with the unit's half and volume.
  Side left;
  Side right;
  UnitInfo left_info{};
  UnitInfo right_info{};
  if (modes.left != qx::kNoSmoothing) {
    IPUnit record = unit;
    const int32_t v = qx::ChosenUnit(*selection, t - 1);
    const int32_t id = unit.half == qx::kRightHalfUnit ? v : v + 1;
    // Only the periods blended are read from the left neighbour.
    if (qx::PrepareNeighbour(&record, areas.left_samples, &areas.left_samples_used, areas.left_periods, id, &left_info,
                             wave, voice, std::min(qx::kSmoothingPeriods, n)) == 1) {
      left.periods = record.pitch_mark_count;
      qx::EvenOutMarks(areas.left_periods, left.periods);
      left.marks = std::min({qx::kSmoothingPeriods, left.periods, n});
      if (left.marks > 0) {
        left.mode = modes.left;
        left.scale = left.mode * left.marks;
      }
    }
  }
  if (modes.right != qx::kNoSmoothing) {
    IPUnit record = unit;
    const int32_t w = qx::ChosenUnit(*selection, t + 1);
    const int32_t id = unit.half == qx::kLeftHalfUnit ? w : w - 1;
    if (qx::PrepareNeighbour(&record, areas.right_samples, &areas.right_samples_used, areas.right_periods, id,
                             &right_info, wave, voice, -1) == 1) {
      right.periods = record.pitch_mark_count;
      qx::EvenOutMarks(areas.right_periods, right.periods);
      right.marks = std::min({qx::kSmoothingPeriods, right.periods, n});
      if (right.marks > 0) {
        right.mode = modes.right;
        right.scale = right.mode * right.marks;
      }
    }
  }
  if (left.mode == qx::kNoSmoothing && right.mode == qx::kNoSmoothing) return nullptr;

  // Weights per pitch mark k = 0 .. n; they add up to total at every mark.
  const int32_t total = left.scale * right.scale;
  auto& wl = areas.left_weights;
  auto& wo = areas.own_weights;
  auto& wr = areas.right_weights;
  std::fill_n(wl.begin(), n + 1, int16_t{0});
  std::fill_n(wr.begin(), n + 1, int16_t{0});
  for (int32_t k = 0; k < left.marks; ++k) wl[k] = static_cast<int16_t>((left.marks - k) * right.scale);
  for (int32_t k = 0; k < right.marks; ++k) wr[n - k] = static_cast<int16_t>((right.marks - k) * left.scale);
  for (int32_t k = 0; k <= n; ++k) wo[k] = static_cast<int16_t>(total - wl[k] - wr[k]);

  // Blended periods. The right neighbour's last periods line up with the
  // unit's last ones.
  const int32_t m = right.periods;
  const auto right_period = [&](int32_t k) { return int32_t{areas.right_periods[m - n + k]}; };
  int32_t length = 0;
  for (int32_t k = 0; k < n; ++k) {
    int32_t period = areas.own_periods[k];
    if (wl[k] != 0 || wr[k + 1] != 0) {
      int32_t sum = period * (wo[k] + wo[k + 1]) + total;
      if (wl[k] > 0) sum += areas.left_periods[k] * (wl[k] + wl[k + 1]);
      if (wr[k + 1] > 0) sum += right_period(k) * (wr[k] + wr[k + 1]);
      period = sum / (2 * total);
    }
    work.pitch_periods[k] = static_cast<uint16_t>(period);
    length += period;
  }
  // The rebuilt unit must fit the unit buffer; otherwise it is fetched plainly.
  if (length > qx::kUnitSampleCapacity) return nullptr;

  // The rebuilt unit is written over cleared samples; what an earlier unit
  // left past them is cleared too.
  const int32_t cleared = std::clamp(std::max(areas.unit_samples_used, length), 0, qx::kUnitSampleCapacity);
  std::fill_n(areas.unit_samples.begin(), cleared, int16_t{0});
  areas.unit_samples_used = length;
  const std::span<const int16_t> own(areas.own_samples);
  const std::span<const int16_t> left_wave(areas.left_samples);
  const std::span<const int16_t> right_wave(areas.right_samples);
  int32_t right_position = 0;
  for (int32_t k = 0; k < m - right.marks; ++k) right_position += areas.right_periods[k];
  int32_t output = 0;
  int32_t own_position = 0;
  int32_t left_position = 0;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t period = work.pitch_periods[k];
    const int32_t own_period = areas.own_periods[k];
    if (wl[k] == 0 && wr[k + 1] == 0) {
      const std::span<const int16_t> copy = Segment(own, own_position, period);
      std::copy(copy.begin(), copy.end(), areas.unit_samples.begin() + output);
    } else {
      const std::span<const int16_t> own_segment = Segment(own, own_position, own_period);
      const int32_t left_period = areas.left_periods[k];
      const std::span<const int16_t> left_segment = Segment(left_wave, left_position, left_period);
      const int32_t far_period = wr[k + 1] > 0 ? right_period(k) : 0;
      const std::span<const int16_t> right_segment = Segment(right_wave, right_position, far_period);
      // The falling halves carry the weights of mark k, the rising halves
      // those of mark k + 1.
      do_windowing_right(areas.window_buffer, own_segment, own_period, period);
      AddWeighted(areas, output, period, wo[k], total);
      if (wl[k] > 0) {
        do_windowing_right(areas.window_buffer, left_segment, left_period, period);
        AddWeighted(areas, output, period, wl[k], total);
      }
      if (wr[k] > 0) {
        do_windowing_right(areas.window_buffer, right_segment, far_period, period);
        AddWeighted(areas, output, period, wr[k], total);
      }
      do_windowing_left(areas.window_buffer, own_segment, own_period, period);
      AddWeighted(areas, output, period, wo[k + 1], total);
      if (wl[k + 1] > 0) {
        do_windowing_left(areas.window_buffer, left_segment, left_period, period);
        AddWeighted(areas, output, period, wl[k + 1], total);
      }
      if (wr[k + 1] > 0) {
        do_windowing_left(areas.window_buffer, right_segment, far_period, period);
        AddWeighted(areas, output, period, wr[k + 1], total);
      }
      if (wl[k] > 0) left_position += left_period;
      if (wr[k + 1] > 0) right_position += far_period;
    }
    own_position += own_period;
    output += period;
  }

  unit.length = length;
  unit.pitch_mark_count = static_cast<uint16_t>(n);
  unit.first_pitch = work.pitch_periods[0];
  unit.last_pitch = work.pitch_periods[n - 1];
  return &unit;
}
