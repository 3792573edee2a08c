// Builds a voice from a labelled corpus: each line's recording and the
// phones heard in it go through the corpus labeller (the engine's front
// end) and the unit builder, several lines at a time; then the cepstral
// codebook is trained over all unit edges, the prosody trees over all phone
// durations and syllable contours, and the voice is written below the data
// root as "data-<key>". A line whose recording or labels cannot be read, or
// whose text the front end cannot speak, is skipped and counted.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "voice/espeak_phones.h"
#include "voice/phone_labels.h"
#include "voice/prosody_training.h"
#include "voice/voice_units.h"
#include "voice/corpus_labeller.h"

namespace qx::voice {

struct CorpusEntry {
  std::string id;
  std::string text;
  std::string wave_path;  // 16-bit mono at the build's sample rate
  // The phones heard: either flite's "-psdur" text (timings clamped to the
  // recording's length) or phones already parsed.
  std::string flite_timings;
  std::vector<tools::AudioPhone> heard;
  // Or qx_espeak's labels of a rendering of the front end's own phones
  // (read with the build's espeak-ng phone map).
  std::string espeak_labels;
};

struct VoiceBuildOptions {
  std::string data_root;  // ends in '/'; holds "data-common/" and "db_build.date"
  std::string voice_key;
  tools::UnitBuildOptions units;
  tools::ProsodyTrainingOptions prosody;
  int32_t codebook_size = 256;
  // Edge vectors the codebook is trained on, at most (evenly spread).
  int32_t codebook_training_vectors = 60000;
  // Factor of the cepstral distances in "cepdist.tbl".
  float distance_scale = 1.0f;
  int32_t units_per_data_file = 4000;
  int32_t jobs = 2;
  // The integrated loudness (LUFS, ITU-R BS.1770) every voice's units are
  // brought to, so that switching voices keeps the level, unless their
  // loudest sample would then pass `peak_ceiling` (a share of full scale),
  // which the gain stops at.
  double loudness = -23.0;
  // The units' samples are the loudest the voice speaks at its default
  // volume: overlap-add weighs two periods by weights that add up to one.
  double peak_ceiling = 0.966;  // 0.3 dB below full scale
  // Texts none of the recordings hold (in the library's code page): once
  // written, the voice speaks them and its units are scaled again by what
  // their loudness lacks of `loudness`, so that it is the voice's speech,
  // not its units, that measures it. Empty: the units' level stands.
  std::vector<std::string> level_texts;
  // Silences shorter than this (seconds) between phones are not pauses.
  double shortest_pause = 0.03;
  // The corpus's language when it is not the library's own, and the
  // mnemonics of its phones in espeak-ng's labels (both kept alive by the
  // caller).
  const VoiceLanguage* language = nullptr;
  const EspeakPhoneMap* espeak_map = nullptr;
  // The language's own trees from the examples, instead of the trained US
  // ones (the examples are those the labeller gave).
  std::function<std::vector<tools::VoiceTree>(const std::vector<tools::DurationExample>&,
                                              const std::vector<tools::SyllableExample>&)>
      make_trees;
};

struct VoiceBuildReport {
  int32_t lines = 0;
  int32_t lines_unread = 0;     // recording or labels not readable
  int32_t lines_unlabelled = 0; // text the front end could not speak, or labels that do not match
  LabelStats labels;
  int32_t units = 0;
  int32_t phones_not_stored = 0;  // usable phones the unit builder could not store
  int32_t duration_examples = 0;
  int32_t syllable_examples = 0;
  double audio_seconds = 0.0;
  double source_loudness = 0.0;  // LUFS of the units as cut from the recordings
  double spoken_loudness = 0.0;  // LUFS of the level texts spoken by the voice first written
  double level_gain_db = 0.0;    // the scaling of the units' samples to the loudness
  double peak_dbfs = 0.0;        // the voice's loudest sample after it
  bool peak_limited = false;     // the ceiling, not the loudness, set the gain
  std::string voice_folder;
};

// Progress: a stage name and the share of it done (0 to 1).
using BuildProgress = std::function<void(const std::string& stage, double done)>;

bool BuildVoice(const std::vector<CorpusEntry>& corpus, const VoiceBuildOptions& options, VoiceBuildReport* report,
                std::string* error, const BuildProgress& progress = {});

}  // namespace qx::voice
