#include "voice/voice_build.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "voice/loudness.h"
#include "voice/mel_cepstrum.h"
#include "voice/spoken_level.h"
#include "lib/wave_file.h"
#include "lib/voice_writer.h"

namespace qx::voice {
namespace {

struct LineResult {
  bool read = false;
  bool labelled = false;
  LabelStats stats;
  tools::LineUnits units;
  double seconds = 0.0;
};

// Reads, labels and cuts one line. The labeller is shared: it runs under
// the lock, the rest runs beside the other workers.
void BuildLine(const CorpusEntry& entry, const VoiceBuildOptions& options, CorpusLabeller& labeller,
               std::mutex& labeller_lock, LineResult* result) {
  tools::WaveAudio audio;
  std::string error;
  if (!tools::ReadWaveFile(entry.wave_path, &audio, &error) || audio.sample_rate != options.units.pitch.sample_rate ||
      audio.samples.empty()) {
    return;
  }
  result->seconds = static_cast<double>(audio.samples.size()) / audio.sample_rate;
  std::vector<tools::AudioPhone> heard = entry.heard;
  if (!entry.flite_timings.empty()) {
    int32_t skipped = 0;
    heard = tools::ParseFliteTimings(entry.flite_timings, result->seconds, &skipped);
  }
  if (!entry.espeak_labels.empty() && options.espeak_map != nullptr) {
    int32_t bad = 0;
    const std::vector<tools::AudioPhone> labels = ParseEspeakLabels(entry.espeak_labels, &bad);
    std::vector<std::vector<std::string>> words;
    {
      std::lock_guard lock(labeller_lock);
      if (!labeller.Words(entry.text, &words)) words.clear();
    }
    std::vector<std::string> phones;
    for (const auto& word : words) phones.insert(phones.end(), word.begin(), word.end());
    int32_t extra = 0;
    heard = EspeakLabelsAsPhones(labels, phones, *options.espeak_map, &extra);
  }
  if (heard.empty()) return;
  result->read = true;
  tools::AbsorbShortPauses(&heard, options.shortest_pause);
  tools::LabelledLine line;
  line.id = entry.id;
  {
    std::lock_guard lock(labeller_lock);
    result->labelled = labeller.Label(entry.text, heard, &line, &result->stats);
  }
  if (!result->labelled) return;
  result->units = tools::BuildLineUnits(line, audio.samples, options.units);
}

// Evenly spread edge vectors for the codebook.
std::vector<tools::CepstralVector> TrainingVectors(const std::vector<std::array<tools::CepstralVector, 3>>& cepstra,
                                                   int32_t limit) {
  const size_t total = 3 * cepstra.size();
  const size_t stride = std::max<size_t>(1, total / static_cast<size_t>(std::max(1, limit)));
  std::vector<tools::CepstralVector> vectors;
  size_t k = 0;
  for (const auto& edges : cepstra) {
    for (const tools::CepstralVector& v : edges) {
      if (k++ % stride == 0) vectors.push_back(v);
    }
  }
  return vectors;
}

// The loudness of the units' speech: their samples one after the other, as
// a listener hears them joined (the pauses and silences of the recordings,
// which no unit holds, aside).
double UnitLoudness(const std::vector<tools::VoiceUnit>& units, int32_t rate) {
  std::vector<int16_t> speech;
  std::vector<double> blocks;
  for (const tools::VoiceUnit& unit : units) {
    speech.insert(speech.end(), unit.samples.begin(), unit.samples.end());
    // Measured a minute at a time, for the memory.
    if (speech.size() >= static_cast<size_t>(60 * rate)) {
      const std::vector<double> more = LoudnessBlocks(speech, rate);
      blocks.insert(blocks.end(), more.begin(), more.end());
      speech.clear();
    }
  }
  const std::vector<double> more = LoudnessBlocks(speech, rate);
  blocks.insert(blocks.end(), more.begin(), more.end());
  return GatedLoudness(blocks);
}

// Scales every unit's samples by `gain_db`, or less where their loudest
// sample would pass `ceiling` of full scale (so that the cross-fades of
// overlap-add and the default volume keep their headroom). Adds to the
// report's level figures.
void ScaleUnits(std::vector<tools::VoiceUnit>& units, double gain_db, double ceiling, VoiceBuildReport* report) {
  int32_t loudest = 0;
  for (const tools::VoiceUnit& unit : units) {
    for (const int16_t s : unit.samples) loudest = std::max(loudest, std::abs(int32_t{s}));
  }
  if (loudest == 0) return;
  double factor = std::pow(10.0, gain_db / 20.0);
  if (factor * loudest > ceiling * 32767.0) {
    report->peak_limited = true;
    factor = ceiling * 32767.0 / loudest;
  }
  for (tools::VoiceUnit& unit : units) {
    for (int16_t& s : unit.samples) {
      s = static_cast<int16_t>(std::clamp(std::lround(s * factor), -32767L, 32767L));
    }
  }
  report->level_gain_db += 20.0 * std::log10(factor);
  report->peak_dbfs = 20.0 * std::log10(std::min(1.0, factor * loudest / 32767.0));
}

// Scales the units so that they measure `loudness` (LUFS): voices built
// from sources of different loudness speak at one level.
void ScaleToLoudness(std::vector<tools::VoiceUnit>& units, int32_t rate, double loudness, double ceiling,
                     VoiceBuildReport* report) {
  report->source_loudness = UnitLoudness(units, rate);
  if (report->source_loudness <= kSilentLoudness) return;
  ScaleUnits(units, loudness - report->source_loudness, ceiling, report);
}

}  // namespace

bool BuildVoice(const std::vector<CorpusEntry>& corpus, const VoiceBuildOptions& options, VoiceBuildReport* report,
                std::string* error, const BuildProgress& progress) {
  namespace fs = std::filesystem;
  *report = VoiceBuildReport{};
  report->lines = static_cast<int32_t>(corpus.size());
  std::unique_ptr<CorpusLabeller> labeller = CorpusLabeller::Open(options.data_root, error, options.language);
  if (labeller == nullptr) return false;

  // Lines, several at a time.
  std::vector<LineResult> results(corpus.size());
  std::mutex labeller_lock;
  std::mutex progress_lock;
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};
  auto work = [&] {
    for (size_t i = next++; i < corpus.size(); i = next++) {
      BuildLine(corpus[i], options, *labeller, labeller_lock, &results[i]);
      const size_t finished = ++done;
      if (progress && (finished % 50 == 0 || finished == corpus.size())) {
        std::lock_guard lock(progress_lock);
        progress("recordings", static_cast<double>(finished) / static_cast<double>(corpus.size()));
      }
    }
  };
  std::vector<std::thread> workers;
  for (int32_t j = 1; j < std::max(1, options.jobs); ++j) workers.emplace_back(work);
  work();
  for (std::thread& t : workers) t.join();
  labeller.reset();

  std::vector<tools::VoiceUnit> units;
  std::vector<std::array<tools::CepstralVector, 3>> cepstra;
  std::vector<tools::DurationExample> durations;
  std::vector<tools::SyllableExample> syllables;
  for (LineResult& r : results) {
    if (!r.read) {
      ++report->lines_unread;
      continue;
    }
    if (!r.labelled) {
      ++report->lines_unlabelled;
      continue;
    }
    report->labels.Add(r.stats);
    report->audio_seconds += r.seconds;
    report->phones_not_stored += r.units.skipped_phones;
    std::move(r.units.units.begin(), r.units.units.end(), std::back_inserter(units));
    cepstra.insert(cepstra.end(), r.units.edge_cepstra.begin(), r.units.edge_cepstra.end());
    durations.insert(durations.end(), r.units.durations.begin(), r.units.durations.end());
    syllables.insert(syllables.end(), r.units.syllables.begin(), r.units.syllables.end());
    r.units = {};
  }
  report->units = static_cast<int32_t>(units.size());
  ScaleToLoudness(units, options.units.pitch.sample_rate, options.loudness, options.peak_ceiling, report);
  report->duration_examples = static_cast<int32_t>(durations.size());
  report->syllable_examples = static_cast<int32_t>(syllables.size());
  if (units.empty()) {
    *error = "no line gave a unit";
    return false;
  }

  if (progress) progress("codebook", 0.0);
  const std::vector<tools::CepstralVector> codebook =
      tools::TrainCodebook(TrainingVectors(cepstra, options.codebook_training_vectors), options.codebook_size);
  tools::AssignCepstralCodes(codebook, cepstra, units);
  if (progress) progress("prosody trees", 0.0);
  tools::VoiceModels models;
  models.codebook_distances = tools::CodebookDistances(codebook, options.distance_scale);
  models.trees = options.make_trees ? options.make_trees(durations, syllables)
                                    : tools::TrainProsodyTrees(durations, syllables, options.prosody);

  // Written beside the data root's voices and moved in place whole.
  if (progress) progress("writing", 0.0);
  const std::string final_folder = options.data_root + "data-" + options.voice_key;
  tools::VoiceOptions voice_options;
  voice_options.codebook_size = static_cast<uint16_t>(codebook.size());
  voice_options.units_per_data_file = options.units_per_data_file;
  const auto write = [&] {
    const std::string staging = options.data_root + ".staging-" + options.voice_key + "/";
    std::error_code ec;
    fs::remove_all(staging, ec);
    tools::VoiceFiles files;
    if (!tools::WriteVoice(staging, options.voice_key, units, voice_options, models, &files, error)) return false;
    // The old voice is moved aside rather than removed first, so that the
    // voice is missing only between the two renames; a process that has its
    // files open or mapped keeps reading them until it loads again.
    fs::rename(final_folder, staging + "old-" + options.voice_key, ec);
    ec.clear();
    fs::rename(staging + "data-" + options.voice_key, final_folder, ec);
    if (ec) {
      *error = "cannot move the voice in place: " + ec.message();
      return false;
    }
    fs::remove_all(staging, ec);
    return true;
  };
  if (!write()) return false;
  report->voice_folder = final_folder + "/";

  // Spoken on new text the voice takes other units than its recordings hold
  // in turn: its level follows what it says, once.
  if (!options.level_texts.empty()) {
    if (progress) progress("level", 0.0);
    double spoken = 0.0;
    if (!SpokenLoudness(options.data_root, options.voice_key, options.language, options.level_texts, &spoken,
                        error)) {
      return false;
    }
    report->spoken_loudness = spoken;
    const double gain = options.loudness - spoken;
    if (std::abs(gain) >= 0.1) {
      ScaleUnits(units, gain, options.peak_ceiling, report);
      if (!write()) return false;
    }
  }
  return true;
}

}  // namespace qx::voice
