/*
 * Turns one labelled line and its recording into stored units and prosody training examples.
 * BuildLineUnits tracks the pitch, sets the pitch marks from that track, and derives the cuts,
 * pitch codes and contours from the two, so a change to the tracker moves all of them. Units and
 * edge cepstra leave in step, one entry per unit. The cepstral codes then hold only a join flag,
 * and AssignCepstralCodes adds the rows once a codebook exists, pairing units with cepstra purely
 * by index.
 */
#include "voice/voice_units.h"

#include <algorithm>
#include <cmath>

namespace qx::tools {
namespace {

constexpr size_t kMaxUnitPeriods = 300;     // the pitch-period arrays of synthesis
constexpr int64_t kMaxUnitSamples = 10000;  // the unit sample buffer of synthesis
constexpr int32_t kMaxHalfMarks = 255;      // a half's mark count is one byte
constexpr double kContourStep = 0.0025;     // seconds between the contour's pitch samples
constexpr double kShortestVoicedPart = 0.03;

uint8_t PitchCode(double hertz) { return static_cast<uint8_t>(std::clamp<long>(std::lround(hertz), 0, 255)); }

double Rms(std::span<const int16_t> x) {
  if (x.empty()) return 0.0;
  double sum = 0.0;
  for (const int16_t s : x) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(x.size()));
}

// The pitch contour of a syllable: its voiced phones' spans laid end to end,
// cut into twelfths, each the mean of the voiced pitch inside it; twelfths
// without a voiced frame take their nearest neighbour's. False when the
// voiced part is too short or holds no pitch.
bool SyllableContour(const LabelledLine& line, const LabelledSyllable& syllable, const PitchTrack& track,
                     std::array<float, kPitchPoints>* points) {
  // One unusable phone rejects the whole syllable, while unvoiced phones are merely left out,
  // which closes the gaps between voiced spans.
  std::vector<std::pair<double, double>> spans;
  double total = 0.0;
  for (int32_t k = 0; k < syllable.phone_count; ++k) {
    const LabelledPhone& p = line.phones[static_cast<size_t>(syllable.first_phone + k)];
    if (!p.usable) return false;
    if (!p.voiced || p.end <= p.start) continue;
    spans.push_back({p.start, p.end});
    total += p.end - p.start;
  }
  if (total < kShortestVoicedPart) return false;
  std::array<double, kPitchPoints> sum{};
  std::array<int, kPitchPoints> count{};
  double laid = 0.0;
  for (const auto& [start, end] : spans) {
    // Sampling at the middle of each step gives the shortest accepted part, 0.03 s in one span,
    // about twelve samples, one per twelfth.
    for (double t = start + kContourStep / 2; t < end; t += kContourStep) {
      const float f0 = track.At(t);
      // The position counts voiced time only: with spans of 0.10 s and 0.14 s, a point 0.05 s into
      // the second lies at 0.15 of 0.24 s, so 12 * 0.15 / 0.24 = 7.5 gives bin 7. The min keeps
      // rounding at the very end from reaching bin 12.
      const auto bin = std::min<size_t>(kPitchPoints - 1, static_cast<size_t>(kPitchPoints * (laid + t - start) / total));
      if (f0 > 0.0f) {
        sum[bin] += f0;
        ++count[bin];
      }
    }
    laid += end - start;
  }
  bool any = false;
  for (int k = 0; k < kPitchPoints; ++k) any = any || count[static_cast<size_t>(k)] > 0;
  if (!any) return false;
  for (int k = 0; k < kPitchPoints; ++k) {
    int best = -1;
    // Searches outwards, the earlier side first, so a tie goes to the earlier twelfth: with only 2
    // and 6 filled, 4 copies 2. The check above guarantees a hit; without it best could stay -1
    // and be used as an index.
    for (int d = 0; d < kPitchPoints && best < 0; ++d) {
      for (const int j : {k - d, k + d}) {
        if (j >= 0 && j < kPitchPoints && count[static_cast<size_t>(j)] > 0) {
          best = j;
          break;
        }
      }
    }
    (*points)[static_cast<size_t>(k)] = static_cast<float>(sum[static_cast<size_t>(best)] / count[static_cast<size_t>(best)]);
  }
  return true;
}

// The pitch of every period: a voiced period's own (or, given a track, the
// track's at the period's centre where the track is voiced there), across
// unvoiced ones the line between the voiced periods on either side (the
// nearest one's at the ends), 0 when the recording has none.
std::vector<double> PeriodPitch(const PitchMarks& marks, double rate, const PitchTrack* track) {
  const size_t count = marks.period_count();
  std::vector<double> pitch(count, 0.0);
  std::vector<size_t> voiced;
  for (size_t k = 0; k < count; ++k) {
    if (marks.voiced[k] == 0) continue;
    pitch[k] = rate / (marks.marks[k + 1] - marks.marks[k]);
    if (track != nullptr) {
      const float tracked = track->At(0.5 * (marks.marks[k] + marks.marks[k + 1]) / rate);
      if (tracked > 0.0f) pitch[k] = tracked;
    }
    voiced.push_back(k);
  }
  if (voiced.empty()) return pitch;
  size_t next = 0;  // index into `voiced` of the first voiced period after k
  for (size_t k = 0; k < count; ++k) {
    while (next < voiced.size() && voiced[next] <= k) ++next;
    if (marks.voiced[k] != 0) continue;
    if (next == 0) {
      pitch[k] = pitch[voiced.front()];
    } else if (next == voiced.size()) {
      pitch[k] = pitch[voiced.back()];
    } else {
      // Period k is unvoiced here, so a < k < b and the division is never by zero. With 100 Hz at
      // period 3 and 120 Hz at period 7, period 4 gets 105 Hz.
      const size_t a = voiced[next - 1];
      const size_t b = voiced[next];
      const double t = static_cast<double>(k - a) / static_cast<double>(b - a);
      pitch[k] = pitch[a] + t * (pitch[b] - pitch[a]);
    }
  }
  return pitch;
}

}  // namespace

// One step is 50 samples: 1230 samples give 24.6 + 0.5, cut to 25. From 12725 samples on the code
// stays at 255.
uint8_t DurationCode(double samples) {
  return static_cast<uint8_t>(std::clamp<long>(static_cast<long>(samples / 50.0 + 0.5), 0, 255));
}

LineUnits BuildLineUnits(const LabelledLine& line, std::span<const int16_t> samples, const UnitBuildOptions& options) {
  LineUnits out;
  const double rate = options.pitch.sample_rate;
  const PitchTrack track = TrackPitch(samples, options.pitch);
  const PitchMarks marks = FindPitchMarks(samples, track, options.pitch);
  const MelCepstrum cepstrum(options.cepstrum);
  const auto n = static_cast<int64_t>(samples.size());
  // Maps a phone to its unit's index; -1 marks phones that were left out or skipped.
  std::vector<int32_t> unit_of(line.phones.size(), -1);
  const std::vector<double> contour = PeriodPitch(marks, rate, options.pitch_codes_from_track ? &track : nullptr);

  for (size_t i = 0; i < line.phones.size(); ++i) {
    const LabelledPhone& phone = line.phones[i];
    if (!phone.usable) continue;
    const int64_t a = std::clamp<int64_t>(std::llround(phone.start * rate), 0, n);
    const int64_t b = std::clamp<int64_t>(std::llround(phone.end * rate), 0, n);
    // Must come before the period lookups, which need at least one period. A span lying wholly
    // outside the recording is clamped to nothing and also ends here.
    if (marks.period_count() == 0 || b <= a) {
      ++out.skipped_phones;
      continue;
    }
    // The cut widens to whole periods: with marks at 0, 80, 160, 240 and 320, a phone from 100 to
    // 250 takes periods 1 to 3, samples 80 to 320, with its middle in period 2.
    const size_t j0 = marks.PeriodAt(a);
    const size_t j1 = marks.PeriodAt(b);
    const size_t jm = std::clamp(marks.PeriodAt((a + b) / 2), j0, j1);
    const int64_t s0 = marks.marks[j0];
    const int64_t s1 = marks.marks[j1 + 1];
    // The middle period counts in both halves, so the halves together have one mark more than the
    // unit has periods. These limits also make the narrowing casts below lossless.
    if (j1 < j0 || j1 - j0 + 1 > kMaxUnitPeriods || s1 - s0 > kMaxUnitSamples ||
        jm - j0 + 1 > static_cast<size_t>(kMaxHalfMarks) || j1 - jm + 1 > static_cast<size_t>(kMaxHalfMarks)) {
      ++out.skipped_phones;
      continue;
    }
    VoiceUnit unit;
    unit.samples.assign(samples.begin() + s0, samples.begin() + s1);
    for (size_t k = j0; k <= j1; ++k) {
      unit.pitch_periods.push_back(static_cast<uint16_t>(marks.marks[k + 1] - marks.marks[k]));
    }
    unit.left_marks = static_cast<uint8_t>(jm - j0 + 1);
    unit.feature_key = phone.key;
    // Cleared because the label cannot tell whether the next phone will get a unit; the loop after
    // this one sets it again where that holds.
    unit.feature_key[6] = static_cast<uint8_t>(unit.feature_key[6] & ~kSuccessionFlag);
    // Measures the labelled span, not the longer stretch of whole periods stored as samples.
    unit.duration_code = DurationCode(static_cast<double>(b - a));
    std::array<CepstralVector, 3> cepstra{};
    // In a short phone these may be the same period, which then simply fills several edges alike.
    const size_t edges[3] = {j0, jm, j1};
    for (int e = 0; e < 3; ++e) {
      const size_t k = edges[e];
      const int32_t from = marks.marks[k];
      const int32_t period = marks.marks[k + 1] - from;
      const double rms = Rms(samples.subspan(static_cast<size_t>(from), static_cast<size_t>(period)));
      unit.pitch_codes[static_cast<size_t>(e)] = PitchCode(options.pitch_scale * contour[k]);
      unit.energy_codes[static_cast<size_t>(e)] = static_cast<uint8_t>(std::min(255.0, rms / options.energy_step));
      // Voicing is tested first, so a quiet voiced edge still counts as voiced. The flag sits in
      // the top two bits, leaving the low 14 at 0 for the codebook row.
      const uint16_t flag = marks.voiced[k] != 0 ? kJoinVoiced : rms < options.silence_rms ? kJoinSilent : kJoinUnvoiced;
      unit.cepstral_codes[static_cast<size_t>(e)] = static_cast<uint16_t>(flag << 14);
      cepstra[static_cast<size_t>(e)] = cepstrum.At(samples, from + period / 2);
    }
    unit_of[i] = static_cast<int32_t>(out.units.size());
    out.units.push_back(std::move(unit));
    out.edge_cepstra.push_back(cepstra);
    if (phone.duration_tree >= 0) {
      out.durations.push_back({phone.duration_tree, phone.duration_features, static_cast<float>(b - a)});
    }
  }
  for (size_t i = 0; i + 1 < line.phones.size(); ++i) {
    // Both phones need units, next to each other in the output. Without the test for >= 0, a
    // skipped phone (-1) before unit 0 would satisfy the sum and index with -1.
    if (line.phones[i].continues && unit_of[i] >= 0 && unit_of[i + 1] == unit_of[i] + 1) {
      out.units[static_cast<size_t>(unit_of[i])].feature_key[6] |= kSuccessionFlag;
    }
  }
  for (const LabelledSyllable& syllable : line.syllables) {
    if (syllable.first_phone < 0 || syllable.phone_count < 1 ||
        static_cast<size_t>(syllable.first_phone + syllable.phone_count) > line.phones.size()) {
      continue;
    }
    SyllableExample example{syllable.pitch_tree, syllable.pitch_features, {}, syllable.own_pitch_features};
    if (!SyllableContour(line, syllable, track, &example.points)) continue;
    // The contour comes back in hertz; the same factor as for the units' pitch codes keeps the two
    // comparable. At 0.5, 300 Hz becomes 150. Unlike the codes, points are neither rounded nor
    // capped.
    for (float& point : example.points) point = static_cast<float>(point * options.pitch_scale);
    out.syllables.push_back(example);
  }
  return out;
}

void AssignCepstralCodes(std::span<const CepstralVector> codebook, std::span<const std::array<CepstralVector, 3>> cepstra,
                         std::span<VoiceUnit> units) {
  for (size_t u = 0; u < units.size() && u < cepstra.size(); ++u) {
    for (size_t e = 0; e < 3; ++e) {
      // Masking drops any earlier row, so codes can be assigned again with another codebook. The
      // row has 14 bits, enough for 16384 codewords; a higher index would wrap.
      const uint16_t flag = units[u].cepstral_codes[e] & 0xC000;
      units[u].cepstral_codes[e] = static_cast<uint16_t>(flag | (NearestCodeword(codebook, cepstra[u][e]) & 0x3FFF));
    }
  }
}

}  // namespace qx::tools
