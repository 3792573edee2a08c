#include "lib/fixture_voice.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <numeric>

#include "lang/eng/phone_set.h"
#include "lib/eng_analysis_fixture.h"
#include "lib/eng_preprocess_fixture.h"
#include "lib/tree_writer.h"
#include "lib/unit_index_writer.h"

namespace qx::tools {
namespace {

constexpr int32_t kCodebookDimensions = 12;

// ---------------------------------------------------------------------------
// Prosody trees: small hand-made trees of the widths and feature counts the
// voice load asks for.

std::string ScalarTree(int features, int feature, int threshold, int yes, int no) {
  return "tree features " + std::to_string(features) + "\n  feature " + std::to_string(feature) + " > " +
         std::to_string(threshold) + "\n    leaf " + std::to_string(yes) + "\n    leaf " + std::to_string(no) +
         "\n";
}

std::string PitchContourLeaf(int start, int step) {
  std::string leaf = "leaf";
  for (int i = 0; i < 12; ++i) {
    leaf += ' ';
    leaf += std::to_string(start + step * i);
  }
  return leaf;
}

std::string VectorPitchTree(int start, int step) {
  return "tree features 12\n  feature 11 > 2\n    " + PitchContourLeaf(start, step) + "\n    " +
         PitchContourLeaf(start + 20, step) + "\n";
}

std::vector<VoiceTree> ProsodyTreeTexts() {
  std::vector<VoiceTree> trees;
  // Duration trees (9 features; durations in milliseconds).
  const char* duration_names[] = {"vshort", "vlong", "vdi", "vsch", "cstop", "cfri", "caff", "cnas", "capp"};
  int base = 60;
  for (const char* name : duration_names) {
    trees.push_back({std::string("duration/") + name, ScalarTree(9, 2, 40, base + 30, base)});
    base += 5;
  }
  // Scalar pitch trees (11 features; pitch classes) and vector pitch trees
  // (12 features; twelve pitch points in hertz).
  const struct {
    const char* scalar;
    const char* vector;
    int start;
    int step;
  } pitch[] = {{"nbt", "nbf", 120, 1}, {"bt", "bf", 130, -2}, {"sbt", "sbf", 125, -4}, {"qbt", "qbf", 115, 5}};
  int pitch_class = 1;
  for (const auto& p : pitch) {
    trees.push_back({std::string("pitch/") + p.scalar, ScalarTree(11, 0, 3, pitch_class + 1, pitch_class)});
    trees.push_back({std::string("pitch/") + p.vector, VectorPitchTree(p.start, p.step)});
    ++pitch_class;
  }
  return trees;
}

bool WriteTree(const std::string& text, const std::string& path, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return WriteTreeFile(text, path, error);
}

// ---------------------------------------------------------------------------
// The cepstral codebook: `n` vectors spread over a few dimensions, and the
// lower triangle of their Euclidean distances.

std::vector<float> CodebookDistances(uint16_t n) {
  std::vector<std::array<float, kCodebookDimensions>> codebook(n);
  for (uint16_t i = 0; i < n; ++i) {
    for (int d = 0; d < kCodebookDimensions; ++d) {
      codebook[i][d] = static_cast<float>(std::sin(0.37 * (i + 1) * (d + 1)) * (1.0 + 0.1 * d));
    }
  }
  std::vector<float> values;
  values.reserve(static_cast<size_t>(n) * (n + 1) / 2);
  for (uint16_t i = 0; i < n; ++i) {
    for (uint16_t j = 0; j <= i; ++j) {
      float sum = 0.0f;
      for (int d = 0; d < kCodebookDimensions; ++d) {
        const float diff = codebook[i][d] - codebook[j][d];
        sum += diff * diff;
      }
      values.push_back(std::sqrt(sum));
    }
  }
  return values;
}

}  // namespace

bool WriteFixtureVoice(const std::string& root, const std::string& voice_key, std::span<const FixtureUnit> units,
                       const FixtureVoiceOptions& options, FixtureVoiceFiles* files, std::string* error) {
  const VoiceModels models{CodebookDistances(options.codebook_size), ProsodyTreeTexts()};
  return WriteVoice(root, voice_key, units, options, models, files, error);
}

bool WriteFixtureCommon(const std::string& root, const std::string& dict_folder, std::string* error) {
  const std::string date = "2026-12-14 fixture data\n";
  const std::string folder = root + "data-common/" + dict_folder;
  return WriteDataFile(root + "db_build.date", std::span(reinterpret_cast<const uint8_t*>(date.data()), date.size()),
                       error) &&
         WriteTree(ScalarTree(15, 0, 2, 600, 100), folder + "/engbi.tree3", error) &&
         WriteEngAnalysisData(folder, FixtureEngAnalysisData(), error) &&
         WriteEngPreprocessData(folder, FixtureEngPreprocessData(), error);
}

// ---------------------------------------------------------------------------
// Synthetic units.

namespace {

// A small linear congruential generator: reproducible on every platform.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  int32_t Between(int32_t lo, int32_t hi) {  // lo..hi inclusive
    return lo + static_cast<int32_t>(Next() % static_cast<uint32_t>(hi - lo + 1));
  }

 private:
  uint32_t state_;
};

bool IsVoiced(std::string_view phone) {
  constexpr std::string_view kUnvoiced[] = {"CH", "F", "HH", "K", "P", "S", "SH", "T", "TH"};
  return std::find(std::begin(kUnvoiced), std::end(kUnvoiced), phone) == std::end(kUnvoiced);
}

uint8_t ContextPhone(Random& random) {
  // Mostly phones, sometimes the phrase boundary.
  if (random.Between(0, 9) == 0) return eng::kBoundarySentenceEnd;
  return static_cast<uint8_t>(random.Between(1, eng::CMUPHONESETLEN));
}

// One period: a decaying resonance for voiced phones, noise for the others.
void AppendPeriod(uint16_t period, bool voiced, int32_t amplitude, double resonance, Random& random,
                  std::vector<int16_t>* samples) {
  for (uint16_t t = 0; t < period; ++t) {
    double value;
    if (voiced) {
      value = amplitude * std::exp(-3.0 * t / period) * std::sin(2.0 * std::numbers::pi * resonance * t / 16000.0);
    } else {
      value = (static_cast<double>(random.Next() % 2001) - 1000.0) * amplitude / 4000.0;
    }
    samples->push_back(static_cast<int16_t>(std::lround(std::clamp(value, -32767.0, 32767.0))));
  }
}

uint8_t EnergyCode(std::span<const int16_t> period) {
  double sum = 0.0;
  for (const int16_t s : period) sum += static_cast<double>(s) * s;
  const double rms = period.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(period.size()));
  return static_cast<uint8_t>(std::min(255.0, rms / 64.0));
}

}  // namespace

std::vector<FixtureUnit> MakeSyntheticUnits(int32_t count, uint32_t seed, uint16_t codebook_size) {
  Random random(seed);
  std::vector<FixtureUnit> units;
  units.reserve(static_cast<size_t>(std::max(0, count)));
  const uint16_t rows = std::max<uint16_t>(1, codebook_size);
  for (int32_t id = 0; id < count; ++id) {
    const int32_t phone_index = id % eng::CMUPHONESETLEN;
    const std::string_view phone = eng::CMUPHONESET[phone_index];
    const bool voiced = IsVoiced(phone);
    FixtureUnit unit;
    const int32_t left_marks = random.Between(2, 5);
    const int32_t right_marks = random.Between(2, 5);
    const int32_t marks = left_marks + right_marks - 1;
    // Voiced: a pitch of 90 to 220 Hz drifting by a few samples a period;
    // unvoiced: 10 ms pseudo-periods.
    int32_t period = voiced ? 2 * (16000 / random.Between(90, 220) / 2) : 160;
    const int32_t amplitude = voiced ? random.Between(4000, 12000) : random.Between(500, 2000);
    const double resonance = 300.0 + 40.0 * phone_index;
    for (int32_t k = 0; k < marks; ++k) {
      const auto p = static_cast<uint16_t>(std::clamp(period, 40, 500));
      unit.pitch_periods.push_back(p);
      AppendPeriod(p, voiced, amplitude, resonance, random, &unit.samples);
      if (voiced) period += 2 * random.Between(-2, 2);
    }
    unit.left_marks = static_cast<uint8_t>(left_marks);
    unit.feature_key = {ContextPhone(random),
                        ContextPhone(random),
                        static_cast<uint8_t>(phone_index + 1),
                        ContextPhone(random),
                        ContextPhone(random),
                        static_cast<uint8_t>(random.Next() & 0xFF),
                        0};
    unit.duration_code = static_cast<uint8_t>(std::min<size_t>(255, (unit.samples.size() + 25) / 50));
    // Edge periods: first, middle (shared by the halves) and last.
    const size_t edges[3] = {0, static_cast<size_t>(left_marks - 1), static_cast<size_t>(marks - 1)};
    for (int e = 0; e < 3; ++e) {
      const size_t k = edges[e];
      const size_t offset = std::accumulate(unit.pitch_periods.begin(),
                                            unit.pitch_periods.begin() + static_cast<std::ptrdiff_t>(k), size_t{0});
      const uint16_t p = unit.pitch_periods[k];
      unit.pitch_codes[e] = static_cast<uint8_t>(std::min(255, voiced ? 16000 / p : 0));
      unit.energy_codes[e] = EnergyCode(std::span(unit.samples).subspan(offset, p));
      unit.cepstral_codes[e] = static_cast<uint16_t>((phone_index * 7 + e * 3 + random.Between(0, 2)) % rows);
    }
    units.push_back(std::move(unit));
  }
  return units;
}

}  // namespace qx::tools
