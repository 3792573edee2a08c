// The pitch marks of every voice's recordings (build/voices, the corpus the
// voices of build/data were built from) beside an independent tracker:
// Debian's praat finds the glottal pulses of the same recordings ("To
// PointProcess (periodic, cc)" over the voice's pitch range). Printed per
// voice: the share of praat's pulses with a voiced mark of ours within 1 ms,
// the share of praat's periods whose pitch ours match within 5%, and the
// local jitter (mean difference of consecutive periods over the mean period,
// praat's definition) of our marks and of praat's pulses, both where praat
// hears voicing. Marks that wander
// around the pulses make every unit's periods irregular, and the voices speak
// with that jitter: the marks of a voice built from synthetic speech
// (espeak-ng's, whose periods are regular) may be at most 1.3 times as
// jittery as praat's pulses of the same recordings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "lib/wave_file.h"
#include "support/temp_dir.h"
#include "voice/pitch_marks.h"
#include "voices/praat.h"
#include "voices/recogniser.h"

namespace pitch_marks_test {
namespace {

using qx::test::TempDir;
namespace voices = qx::test::voices;

constexpr double kAllowedJitterRatio = 1.3;
constexpr size_t kFiles = 40;  // recordings measured per voice, spread over the corpus

struct Corpus {
  const char* key;
  const char* folder;  // below build/voices
  double min_f0;       // the pitch range the voice was built with
  double max_f0;
  bool synthetic;  // built from espeak-ng
};

const Corpus kCorpora[] = {
    {"brian", "brian/audio", 60, 200, false},  {"emily", "emily/audio", 120, 400, false},
    {"harriet", "bre/harriet", 100, 400, true}, {"oliver", "bre/oliver", 60, 200, true},
    {"minho", "kor/minho", 60, 250, true},      {"yujin", "kor/yujin", 100, 400, true},
    {"chantal", "chantal/audio", 60, 200, true},
};

// Our voiced marks in seconds, one list per voiced stretch.
std::vector<std::vector<double>> VoicedMarks(const qx::tools::PitchMarks& marks, double rate) {
  std::vector<std::vector<double>> stretches;
  bool open = false;
  for (size_t k = 0; k < marks.period_count(); ++k) {
    if (marks.voiced[k] == 0) {
      open = false;
      continue;
    }
    if (!open) stretches.push_back({marks.marks[k] / rate});
    stretches.back().push_back(marks.marks[k + 1] / rate);
    open = true;
  }
  return stretches;
}

// The spans of praat's voiced runs: pulses less than 20 ms apart.
std::vector<std::pair<double, double>> PulseRuns(const std::vector<double>& pulses) {
  std::vector<std::pair<double, double>> runs;
  for (size_t i = 0; i < pulses.size(); ++i) {
    if (i == 0 || pulses[i] - pulses[i - 1] > 0.02) runs.push_back({pulses[i], pulses[i]});
    runs.back().second = pulses[i];
  }
  return runs;
}

// The parts of a stretch of marks inside praat's voiced runs (give or take
// a millisecond): jitter is compared where both trackers hear voicing, not
// across a voicing edge or a pitch reset praat leaves out.
std::vector<std::vector<double>> WithinRuns(const std::vector<double>& marks,
                                            const std::vector<std::pair<double, double>>& runs) {
  std::vector<std::vector<double>> parts;
  int current = -1;
  for (const double m : marks) {
    int run = -1;
    for (size_t r = 0; r < runs.size(); ++r) {
      if (m >= runs[r].first - 0.001 && m <= runs[r].second + 0.001) run = static_cast<int>(r);
    }
    if (run >= 0 && run != current) parts.emplace_back();
    if (run >= 0) parts.back().push_back(m);
    current = run;
  }
  return parts;
}

TEST(PitchMarks, AgreeWithPraatAndAreNoMoreJitteryThanTheirRecordings) {
  if (!voices::Installed("praat")) GTEST_SKIP() << "praat is not installed (scripts/setup.sh installs it)";
  int measured = 0;
  for (const Corpus& corpus : kCorpora) {
    const std::filesystem::path folder = std::filesystem::path(QX_SOURCE_ROOT "build/voices") / corpus.folder;
    if (!std::filesystem::is_directory(folder)) continue;
    std::vector<std::string> all;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() == ".wav") all.push_back(entry.path().string());
    }
    std::sort(all.begin(), all.end());
    std::vector<std::string> files;
    const size_t step = std::max<size_t>(1, all.size() / kFiles);
    for (size_t i = 0; i < all.size() && files.size() < kFiles; i += step) files.push_back(all[i]);
    if (files.empty()) continue;
    TempDir dir;
    std::string failure;
    const std::map<std::string, std::vector<double>> praat =
        voices::PraatPulses(dir, files, corpus.min_f0, corpus.max_f0, &failure);
    ASSERT_EQ(failure, "") << corpus.key;
    ASSERT_EQ(praat.size(), files.size()) << corpus.key;

    qx::tools::PitchOptions options;
    options.min_f0 = corpus.min_f0;
    options.max_f0 = corpus.max_f0;
    voices::Jitter ours;
    voices::Jitter theirs;
    int pulses = 0;
    int near = 0;
    int periods = 0;
    int agreeing = 0;
    for (const std::string& file : files) {
      qx::tools::WaveAudio audio;
      std::string error;
      ASSERT_TRUE(qx::tools::ReadWaveFile(file, &audio, &error)) << file << ": " << error;
      options.sample_rate = audio.sample_rate;
      const qx::tools::PitchMarks marks =
          qx::tools::FindPitchMarks(audio.samples, qx::tools::TrackPitch(audio.samples, options), options);
      const std::vector<std::vector<double>> stretches = VoicedMarks(marks, audio.sample_rate);
      std::vector<double> all_marks;
      for (const std::vector<double>& stretch : stretches) {
        for (const std::vector<double>& run : WithinRuns(stretch, PulseRuns(praat.at(file)))) ours.Add(run);
        all_marks.insert(all_marks.end(), stretch.begin(), stretch.end());
      }
      std::sort(all_marks.begin(), all_marks.end());
      const std::vector<double>& p = praat.at(file);
      theirs.Add(p);
      // The nearest voiced mark of each pulse, and the period after it.
      for (size_t i = 0; i < p.size(); ++i) {
        const auto at = std::lower_bound(all_marks.begin(), all_marks.end(), p[i]);
        size_t nearest = all_marks.size();
        double distance = 1e9;
        for (auto it : {at, at == all_marks.begin() ? at : at - 1}) {
          if (it != all_marks.end() && std::fabs(*it - p[i]) < distance) {
            distance = std::fabs(*it - p[i]);
            nearest = static_cast<size_t>(it - all_marks.begin());
          }
        }
        ++pulses;
        if (distance <= 0.001) ++near;
        if (i + 1 < p.size() && p[i + 1] - p[i] <= 0.02) {
          ++periods;
          if (nearest + 1 < all_marks.size()) {
            const double period = all_marks[nearest + 1] - all_marks[nearest];
            if (std::fabs(period - (p[i + 1] - p[i])) <= 0.05 * (p[i + 1] - p[i])) ++agreeing;
          }
        }
      }
    }
    ASSERT_GT(pulses, 0) << corpus.key;
    const double ratio = theirs.Value() > 0.0 ? ours.Value() / theirs.Value() : 0.0;
    std::printf("%-8s %zu recordings: %5.1f%% of praat's pulses with a mark within 1 ms, %5.1f%% of its periods "
                "matched within 5%%; jitter %.2f%% (praat's pulses %.2f%%, x%.2f)\n",
                corpus.key, files.size(), 100.0 * near / pulses, periods ? 100.0 * agreeing / periods : 0.0,
                100.0 * ours.Value(), 100.0 * theirs.Value(), ratio);
    if (corpus.synthetic) {
      EXPECT_LE(ratio, kAllowedJitterRatio) << corpus.key << ": the marks are more jittery than the recordings";
    }
    ++measured;
  }
  if (measured == 0) GTEST_SKIP() << "no voice's recordings are in build/voices (scripts/setup.sh makes them)";
}

}  // namespace
}  // namespace pitch_marks_test
