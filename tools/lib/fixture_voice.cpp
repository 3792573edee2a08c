/*
 * Builds synthetic voices and the common data that goes with them. Units are made phone by phone
 * from a seeded generator: first the waveform, period by period, then the feature key, then the
 * codes of three edge periods. WriteFixtureVoice joins units with a computed distance table and
 * prosody trees composed as text, and passes them to WriteVoice. One Random object runs by
 * reference through the making of a whole unit list, so the order of its draws is part of the
 * result: adding, removing or moving a draw changes the units that a seed gives.
 */
#include "lib/fixture_voice.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <unordered_map>
#include <numeric>

#include "lang/cfr/analysis/phone_set.h"
#include "lang/common/phone_set.h"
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
  // The leaf for a value above the threshold comes first: ScalarTree(9, 2, 40, 90, 60) tests
  // "feature 2 > 40", then lists leaf 90 and leaf 60.
  return "tree features " + std::to_string(features) + "\n  feature " + std::to_string(feature) + " > " +
         std::to_string(threshold) + "\n    leaf " + std::to_string(yes) + "\n    leaf " + std::to_string(no) +
         "\n";
}

// Twelve points on a straight line, the last at start + 11 * step: (120, 1) runs from 120 to 131,
// (125, -4) from 125 down to 81.
std::string PitchContourLeaf(int start, int step) {
  std::string leaf = "leaf";
  for (int i = 0; i < 12; ++i) {
    leaf += ' ';
    leaf += std::to_string(start + step * i);
  }
  return leaf;
}

// Both leaves have the same slope and differ only in level, the first lying 20 higher.
std::string VectorPitchTree(int start, int step) {
  return "tree features 12\n  feature 11 > 2\n    " + PitchContourLeaf(start, step) + "\n    " +
         PitchContourLeaf(start + 20, step) + "\n";
}

std::vector<VoiceTree> ProsodyTreeTexts() {
  std::vector<VoiceTree> trees;
  // Duration trees (9 features; durations in milliseconds).
  const char* duration_names[] = {"vshort", "vlong", "vdi", "vsch", "cstop", "cfri", "caff", "cnas", "capp"};
  // The base rises from 60 to 100, so each duration tree has its own pair of leaves: vshort 90 and
  // 60, vlong 95 and 65, capp 130 and 100.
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
  // Neighbouring trees overlap by one class: nbt gives 2 or 1, bt 3 or 2, and so on up to 5 or 4
  // for qbt.
  int pitch_class = 1;
  for (const auto& p : pitch) {
    trees.push_back({std::string("pitch/") + p.scalar, ScalarTree(11, 0, 3, pitch_class + 1, pitch_class)});
    trees.push_back({std::string("pitch/") + p.vector, VectorPitchTree(p.start, p.step)});
    ++pitch_class;
  }
  return trees;
}

// The Korean voice's trees: seven duration trees (6 features), four tone
// trees (6 features, the one of syllables inside a phrase 14) and four F0
// trees (22 features, twelve points).
std::string KoreanF0Tree(int start, int step) {
  // The first leaf lies 15 higher, so b_f0 starts at 155 or at 140.
  return "tree features 22\n  feature 14 > 3\n    " + PitchContourLeaf(start, step) + "\n    " +
         PitchContourLeaf(start + 15, step) + "\n";
}

std::vector<VoiceTree> KoreanTreeTexts() {
  std::vector<VoiceTree> trees;
  const char* durations[] = {"pahyul", "pachal", "machal", "nasal", "glide", "mono", "di"};
  // Bases run from 50 to 110 with the first leaf 20 above: pahyul gets 70 and 50, di 130 and 110.
  int base = 50;
  for (const char* name : durations) {
    trees.push_back({std::string("duration/") + name, ScalarTree(6, 5, 1, base + 20, base)});
    base += 10;
  }
  const struct {
    const char* tone;
    const char* f0;
    int features;
    int start;
    int step;
  } pitch[] = {{"b_tobi", "b_f0", 6, 140, -3}, {"sb_tobi", "sb_f0", 6, 130, -5},
               {"qb_tobi", "qb_f0", 6, 120, 6},  {"nb_tobi", "nb_f0", 14, 135, 1}};
  int tone = 1;
  for (const auto& p : pitch) {
    // Feature 3 exists in both widths, 6 and 14, so one test serves all four tone trees.
    trees.push_back({std::string("pitch/") + p.tone, ScalarTree(p.features, 3, 1, tone + 1, tone)});
    trees.push_back({std::string("pitch/") + p.f0, KoreanF0Tree(p.start, p.step)});
    ++tone;
  }
  return trees;
}

// The French voice's trees: the eight pitch trees as the English ones and
// nine duration trees (9 features) named by the French duration classes.
std::vector<VoiceTree> FrenchTreeTexts() {
  std::vector<VoiceTree> trees;
  for (VoiceTree& tree : ProsodyTreeTexts()) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The trees may be moved out because the loop runs over a temporary vector that nothing
    // else reads.
    if (tree.path.rfind("pitch/", 0) == 0) trees.push_back(std::move(tree));
  }
  const char* durations[] = {"vshort", "vlong", "vsch", "cplos", "cnas", "ctril", "cfri", "caff", "capp"};
  int base = 60;
  for (const char* name : durations) {
    trees.push_back({std::string("duration/") + name, ScalarTree(9, 2, 40, base + 30, base)});
    base += 5;
  }
  return trees;
}

bool WriteTree(const std::string& text, const std::string& path, std::string* error) {
  std::error_code ec;
  // A folder that exists already is no error, and the overload taking `ec` does not throw for a
  // failed creation; the result returned is that of WriteTreeFile alone.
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
      // Computed from the indices without Random, so the table depends on n and not on the seed of
      // the units.
      codebook[i][d] = static_cast<float>(std::sin(0.37 * (i + 1) * (d + 1)) * (1.0 + 0.1 * d));
    }
  }
  std::vector<float> values;
  values.reserve(static_cast<size_t>(n) * (n + 1) / 2);
  for (uint16_t i = 0; i < n; ++i) {
    // j runs up to i itself, so the zero diagonal is stored too and row i starts at i * (i + 1) /
    // 2. For 32 vectors that makes 528 values.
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

std::vector<VoiceTree> FixtureTreeTexts(FixtureTrees trees) {
  return trees == FixtureTrees::kKorean   ? KoreanTreeTexts()
         : trees == FixtureTrees::kFrench ? FrenchTreeTexts()
                                          : ProsodyTreeTexts();
}

bool WriteFixtureVoice(const std::string& root, const std::string& voice_key, std::span<const FixtureUnit> units,
                       const FixtureVoiceOptions& options, FixtureVoiceFiles* files, std::string* error) {
  // The table has codebook_size rows, so the units must have been made with the same size or a
  // smaller one; a larger cepstral code would have no row here.
  const VoiceModels models{CodebookDistances(options.codebook_size), FixtureTreeTexts(options.trees)};
  return WriteVoice(root, voice_key, units, options, models, files, error);
}

bool WriteFixtureCommon(const std::string& root, const std::string& dict_folder, std::string* error) {
  const std::string date = "2026-12-14 fixture data\n";
  const std::string folder = root + "data-common/" + dict_folder;
  // The chain stops at the first failure. WriteTree has to come before the two data writers,
  // because it creates the folder that WriteEngPreprocessData expects to exist.
  return WriteDataFile(root + "db_build.date", std::span(reinterpret_cast<const uint8_t*>(date.data()), date.size()),
                       error, Seal::kNone) &&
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
  // The unsigned arithmetic wraps modulo 2^32, and seed 0 starts from state 1.
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short cycles. Dropping eight of them leaves
    // 24-bit values that can stand the remainders taken by the callers.
    return state_ >> 8;
  }
  int32_t Between(int32_t lo, int32_t hi) {  // lo..hi inclusive
    // hi must not lie below lo: hi = lo - 1 would divide by zero. Between(2, 5) takes the
    // remainder by 4 and adds 2.
    return lo + static_cast<int32_t>(Next() % static_cast<uint32_t>(hi - lo + 1));
  }

 private:
  uint32_t state_;
};

// Whatever is not listed counts as voiced, so vowels need no entry.
bool IsVoiced(std::string_view phone) {
  constexpr std::string_view kUnvoiced[] = {"CH", "F", "HH", "K", "P", "S", "SH", "T", "TH"};
  return std::find(std::begin(kUnvoiced), std::end(kUnvoiced), phone) == std::end(kUnvoiced);
}

uint8_t ContextPhone(Random& random) {
  // Mostly phones, sometimes the phrase boundary.
  if (random.Between(0, 9) == 0) return eng::kBoundarySentenceEnd;
  // Phone codes count from 1, so the set's length is itself the last code.
  return static_cast<uint8_t>(random.Between(1, eng::CMUPHONESETLEN));
}

// One period: a decaying resonance for voiced phones, noise for the others.
void AppendPeriod(uint16_t period, bool voiced, int32_t amplitude, double resonance, Random& random,
                  std::vector<int16_t>* samples) {
  for (uint16_t t = 0; t < period; ++t) {
    double value;
    if (voiced) {
      // The phase starts again with t, so each voiced period begins at 0 and its envelope has
      // fallen to about 5 percent (e^-3) at the end. That is what ties the waveform to the pitch
      // marks.
      value = amplitude * std::exp(-3.0 * t / period) * std::sin(2.0 * std::numbers::pi * resonance * t / 16000.0);
    } else {
      // The draw of -1000 to 1000 is scaled to a quarter of the amplitude at most: 2000 gives
      // noise within 500 either way.
      value = (static_cast<double>(random.Next() % 2001) - 1000.0) * amplitude / 4000.0;
    }
    samples->push_back(static_cast<int16_t>(std::lround(std::clamp(value, -32767.0, 32767.0))));
  }
}

uint8_t EnergyCode(std::span<const int16_t> period) {
  double sum = 0.0;
  for (const int16_t s : period) sum += static_cast<double>(s) * s;
  const double rms = period.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(period.size()));
  // The cast drops the fraction: an RMS of 3200 gives 50, and 16320 or more gives 255.
  return static_cast<uint8_t>(std::min(255.0, rms / 64.0));
}

}  // namespace

namespace {

// The Korean phone codes of the synthetic units: initials, word-medial
// variants, vowels and the pronounced finals.
std::vector<uint8_t> KoreanPhones() {
  // 52 distinct codes: 24 from the first loop, which leaves out 13, then 21 and 7. The place in
  // this list also sets a unit's resonance and cepstral rows, so a code inserted in the middle
  // shifts those of the codes after it.
  std::vector<uint8_t> phones;
  for (uint8_t c = 2; c <= 26; ++c) {
    if (c != 13) phones.push_back(c);
  }
  for (const uint8_t c : {35, 36, 37, 38, 39, 42, 43, 44, 45, 46, 47, 50, 51, 52, 53, 54, 55, 58, 59, 60, 61}) {
    phones.push_back(c);
  }
  for (const uint8_t c : {66, 69, 72, 73, 81, 83, 87}) phones.push_back(c);
  return phones;
}

// The range 35 to 61 also covers codes that KoreanPhones does not list, such as 40 and 48. Its
// finals 66, 72 and 83 come out unvoiced.
bool IsKoreanVoiced(uint8_t code) {
  // Vowels, the sonorants and the word-medial ㄱ ㄷ ㄹ ㅂ ㅈ ㅎ.
  return (code >= 35 && code <= 61) || code == 4 || code == 7 || code == 8 || (code >= 21 && code <= 26) ||
         code == 69 || code == 73 || code == 81 || code == 87;
}

// The French phone codes of the synthetic units.
std::vector<uint8_t> FrenchPhones() {
  std::vector<uint8_t> phones;
  for (uint8_t c = 1; c <= 99; ++c) phones.push_back(c);
  for (const uint8_t c : {111, 112, 113, 121, 130, 151, 175}) phones.push_back(c);
  return phones;
}

bool IsFrenchVoiced(uint8_t code) {
  constexpr std::string_view kUnvoiced[] = {"CH", "F", "HH", "K", "P", "S", "SH", "T", "TH", "TS"};
  // Code 0 and codes above 99 are settled before the lookup, which indexes the names by code - 1.
  // Of the extra codes in FrenchPhones, 111 and 112 are the unvoiced ones.
  if (code == 0 || code > 99) return code != 111 && code != 112;
  const std::string_view name = cfr::CTA_PHONESET[code - 1];
  return std::find(std::begin(kUnvoiced), std::end(kUnvoiced), name) == std::end(kUnvoiced);
}

// One synthetic unit; `feature_key` gives its key after its periods are made.
FixtureUnit SyntheticUnit(Random& random, bool voiced, double resonance, int32_t phone_index, uint16_t rows,
                          const std::function<std::array<uint8_t, 7>()>& feature_key);

// `count` units of a Korean or French voice, cycling through `phones`: each
// key holds the unit's phone between four context phones drawn by
// `context`, and a syllable position of up to four syllables before it and
// `most_after` after it.
std::vector<FixtureUnit> SyllableUnits(Random& random, const std::vector<uint8_t>& phones, int32_t count,
                                       uint16_t codebook_size, int most_after, bool (*voiced)(uint8_t),
                                       double (*resonance)(int32_t), const std::function<uint8_t()>& context) {
  const auto phone_count = static_cast<int32_t>(phones.size());
  std::vector<FixtureUnit> units;
  units.reserve(static_cast<size_t>(std::max(0, count)));
  // SyntheticUnit takes a remainder by this number, so a codebook size of 0 is raised to 1 and
  // every code becomes row 0.
  const uint16_t rows = std::max<uint16_t>(1, codebook_size);
  for (int32_t id = 0; id < count; ++id) {
    const int32_t index = id % phone_count;
    const uint8_t code = phones[static_cast<size_t>(index)];
    // The key function captures locals of this loop by reference, which holds because
    // SyntheticUnit calls it before returning and does not keep it.
    units.push_back(SyntheticUnit(random, voiced(code), resonance(index), index, rows, [&] {
      const int left = random.Between(0, 4);
      const int right = random.Between(0, most_after);
      // Bits 0 to 2 hold the syllables after, bits 3 to 5 those before, and 0x40 and 0x80 tell
      // that each is not zero: left 2 and right 3 give 0xD3. most_after must therefore not exceed
      // 7.
      const auto position =
          static_cast<uint8_t>(right | left << 3 | (right != 0 ? 0x40 : 0) | (left != 0 ? 0x80 : 0));
      const uint8_t ll = context();
      const uint8_t l = context();
      const uint8_t r = context();
      const uint8_t rr = context();
      return std::array<uint8_t, 7>{ll, l, code, r, rr, position, 0};
    }));
  }
  return units;
}

}  // namespace

std::vector<FixtureUnit> MakeSyntheticKoreanUnits(int32_t count, uint32_t seed, uint16_t codebook_size) {
  Random random(seed);
  const std::vector<uint8_t> phones = KoreanPhones();
  const auto phone_count = static_cast<int32_t>(phones.size());
  const auto context = [&] {
    // Mostly phones, sometimes a break code (96 to 102).
    if (random.Between(0, 7) == 0) return static_cast<uint8_t>(random.Between(96, 102));
    return phones[static_cast<size_t>(random.Between(0, phone_count - 1))];
  };
  // With 52 phones the resonances run from 300 to 2085 Hz.
  return SyllableUnits(random, phones, count, codebook_size, 6, &IsKoreanVoiced,
                       [](int32_t index) { return 300.0 + 35.0 * index; }, context);
}

namespace {

FixtureUnit SyntheticUnit(Random& random, bool voiced, double resonance, int32_t phone_index, uint16_t rows,
                          const std::function<std::array<uint8_t, 7>()>& feature_key) {
  FixtureUnit unit;
  const int32_t left_marks = random.Between(2, 5);
  const int32_t right_marks = random.Between(2, 5);
  // The middle period belongs to both halves and is counted once: 2 to 5 marks on each side make 3
  // to 9 periods.
  const int32_t marks = left_marks + right_marks - 1;
  // Voiced: a pitch of 90 to 220 Hz drifting by a few samples a period;
  // unvoiced: 10 ms pseudo-periods.
  int32_t period = voiced ? 2 * (16000 / random.Between(90, 220) / 2) : 160;
  const int32_t amplitude = voiced ? random.Between(4000, 12000) : random.Between(500, 2000);
  for (int32_t k = 0; k < marks; ++k) {
    // A voiced period starts at an even 72 to 176 samples and moves by at most 4 each time, so
    // nine periods stay within 40 to 208, inside these limits.
    const auto p = static_cast<uint16_t>(std::clamp(period, 40, 500));
    unit.pitch_periods.push_back(p);
    AppendPeriod(p, voiced, amplitude, resonance, random, &unit.samples);
    // Drawn after the last period too, where the new length goes unused but the draw still
    // advances the generator.
    if (voiced) period += 2 * random.Between(-2, 2);
  }
  unit.left_marks = static_cast<uint8_t>(left_marks);
  // Called only now, so the key's draws follow those of the waveform.
  unit.feature_key = feature_key();
  // Counts steps of 50 samples, rounded to the nearest: 830 samples give 17.
  unit.duration_code = static_cast<uint8_t>(std::min<size_t>(255, (unit.samples.size() + 25) / 50));
  // Edge periods: first, middle (shared by the halves) and last.
  const size_t edges[3] = {0, static_cast<size_t>(left_marks - 1), static_cast<size_t>(marks - 1)};
  for (int e = 0; e < 3; ++e) {
    const size_t k = edges[e];
    // The periods before k add up to the sample where period k begins.
    const size_t offset = std::accumulate(unit.pitch_periods.begin(),
                                          unit.pitch_periods.begin() + static_cast<std::ptrdiff_t>(k), size_t{0});
    const uint16_t p = unit.pitch_periods[k];
    // The pitch in hertz at 16000 samples a second, 0 for unvoiced units: 160 samples give 100,
    // while periods below 63 samples reach the cap of 255.
    unit.pitch_codes[e] = static_cast<uint8_t>(std::min(255, voiced ? 16000 / p : 0));
    unit.energy_codes[e] = EnergyCode(std::span(unit.samples).subspan(offset, p));
    // Units of one phone land on nearby rows: phone index 5 at the middle edge gives 38 to 40,
    // which 32 rows turn into 6 to 8.
    unit.cepstral_codes[e] = static_cast<uint16_t>((phone_index * 7 + e * 3 + random.Between(0, 2)) % rows);
  }
  return unit;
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
    // The key holds the phone as index + 1, in line with ContextPhone. Its sixth byte is any eight
    // random bits here, not the packed position of SyllableUnits.
    units.push_back(SyntheticUnit(random, IsVoiced(phone), 300.0 + 40.0 * phone_index, phone_index, rows, [&] {
      const uint8_t ll = ContextPhone(random);
      const uint8_t l = ContextPhone(random);
      const uint8_t r = ContextPhone(random);
      const uint8_t rr = ContextPhone(random);
      return std::array<uint8_t, 7>{ll, l, static_cast<uint8_t>(phone_index + 1), r, rr,
                                    static_cast<uint8_t>(random.Next() & 0xFF), 0};
    }));
  }
  return units;
}

}  // namespace qx::tools

namespace qx::tools {

std::vector<FixtureUnit> MakeSyntheticFrenchUnits(int32_t count, uint32_t seed, uint16_t codebook_size) {
  Random random(seed);
  const std::vector<uint8_t> phones = FrenchPhones();
  const auto context = [&] {
    // Mostly French phones, sometimes a boundary symbol 'f', 'g' or 'i'.
    const int pick = random.Between(0, 9);
    if (pick == 0) return static_cast<uint8_t>(cfr::kSymbolSentenceEnd);
    if (pick == 1) return static_cast<uint8_t>(cfr::kSymbolComma);
    if (pick == 2) return static_cast<uint8_t>(cfr::kSymbolNoBreak);
    return static_cast<uint8_t>(random.Between(1, cfr::CTA_PHONESETLEN));
  };
  // The remainder keeps resonances between 300 and 1080 Hz, so list places 0, 40 and 80 sound at
  // the same one.
  return SyllableUnits(random, phones, count, codebook_size, 5, &IsFrenchVoiced,
                       [](int32_t index) { return 300.0 + 20.0 * (index % 40); }, context);
}

}  // namespace qx::tools
