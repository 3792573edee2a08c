/*
 * Measures how loud a voice is when the engine speaks given texts. It links the voice into a
 * temporary folder, loads it from there under the language's table, and has each text written to a
 * wave file. The loudness blocks of all the texts are pooled and gated once, giving one figure.
 */
#include "voice/spoken_level.h"

#include <stdlib.h>

#include <filesystem>

#include "core/runtime/language.h"
#include "lib/wave_file.h"
#include "qx/qx_eng.h"
#include "voice/corpus_labeller.h"
#include "voice/loudness.h"

namespace qx::voice {

bool SpokenLoudness(const std::string& data_root, const std::string& key, const VoiceLanguage* language,
                    const std::vector<std::string>& texts, double* loudness, std::string* error) {
  namespace fs = std::filesystem;
  const LanguageTable& table = language != nullptr && language->table != nullptr ? *language->table : BuiltInLanguage();
  int speaker = -1;
  for (int32_t i = 0; i < table.speaker_count; ++i) {
    // The voice's place in the table is the speaker number for the engine's load, speak and unload
    // calls.
    if (key == table.speakers[i].key) speaker = i;
  }
  if (speaker < 0) {
    *error = "the language has no voice " + key;
    return false;
  }
  char pattern[] = "/tmp/qx_level_XXXXXX";
  // mkdtemp writes the folder's name over the X's, so the pattern must be a writable array.
  if (mkdtemp(pattern) == nullptr) {
    *error = "cannot make a temporary folder";
    return false;
  }
  // The common data and this voice alone, so that the load reads nothing else.
  const std::string folder = std::string(pattern) + "/";
  std::error_code ec;
  // A relative link target would be resolved from the temporary folder, not the working directory.
  const fs::path root = fs::absolute(data_root, ec);
  for (const std::string& name : {std::string("data-common"), "data-" + key}) {
    if (!ec) fs::create_directory_symlink(root / name, folder + name, ec);
  }
  if (!ec) fs::create_symlink(root / "db_build.date", folder + "db_build.date", ec);
  std::vector<double> blocks;
  int spoken = 0;
  if (ec) {
    *error = "cannot link the voice: " + ec.message();
  } else {
    SetLanguageForTesting(&table);
    const int loaded = QX_LOADTTS_EXT_ENG(0, speaker, folder.c_str(), 0, -1, 0, 0, -1);
    if (loaded != 0) *error = "the engine does not load " + key + " (error " + std::to_string(loaded) + ")";
    const std::string wave = folder + "spoken.wav";
    for (size_t n = 0; loaded == 0 && n < texts.size(); ++n) {
      tools::WaveAudio audio;
      std::string unread;
      // Every text reuses the same wave path, so it is measured before the next is spoken. A text
      // that fails is left out.
      if (QX_TextToFile_ENG(4, texts[n].c_str(), wave.c_str(), speaker, -1, -1, -1, -1, 0, 0) != 1 ||
          !tools::ReadWaveFile(wave, &audio, &unread)) {
        continue;
      }
      const std::vector<double> more = LoudnessBlocks(audio.samples, audio.sample_rate);
      blocks.insert(blocks.end(), more.begin(), more.end());
      ++spoken;
    }
    if (loaded == 0) QX_UNLOADTTS_EXT_ENG(speaker);
    SetLanguageForTesting(language != nullptr ? language->table : nullptr);
    if (loaded == 0 && spoken == 0) *error = key + " speaks none of the texts";
  }
  // Removes the links themselves, not the voice data they point to.
  fs::remove_all(folder, ec);
  // Covers failed links, a failed load and texts that all failed; the message is already set and
  // *loudness stays untouched.
  if (spoken == 0) return false;
  *loudness = GatedLoudness(blocks);
  return true;
}

}  // namespace qx::voice
