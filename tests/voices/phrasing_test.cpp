// Where the Korean voices pause, against espeak-ng's Korean reading of the
// same sentences (the speech they were built from): no pause inside a noun
// phrase (a modifier and its noun, bracketed in
// tests/voices/sentences/phrasing_ko.txt), a pause at every comma, and in at
// least nine sentences of ten no more pauses than espeak-ng makes. The
// voices' pauses are read from their lip-sync logs, espeak-ng's from its
// audio (silences of 120 ms or more inside the speech; its pauses at commas
// last about 140 ms). The same sentences with a phrase break forced after
// every modifier (markup standing for a break predictor that cuts noun
// phrases) must be caught pausing inside a noun phrase in every sentence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lib/wave_file.h"
#include "qx/qx_kor.h"
#include "support/real_libraries.h"
#include "support/temp_dir.h"
#include "voices/distortion.h"
#include "voices/recogniser.h"

namespace phrasing_test {
namespace {

using qx::test::TempDir;
namespace voices = qx::test::voices;

constexpr double kShortestPause = 0.120;  // seconds of silence that make a pause
constexpr double kLeastAgreeing = 0.9;    // share of sentences with no pause espeak-ng lacks

struct Sentence {
  std::string utf8;                   // brackets removed
  std::string cut;                    // and a break forced after each word a pause may not follow
  std::set<std::string> inside;       // words a pause may not follow (CP949)
  std::set<std::string> before_comma; // words a pause must follow (CP949)
};

constexpr const char* kForcedBreak = "<qxml_break level=\"2\"/>";

std::vector<Sentence> ReadSentences() {
  std::vector<Sentence> out;
  for (const std::string& line : voices::NonEmptyLines(QX_SOURCE_ROOT "tests/voices/sentences/phrasing_ko.txt")) {
    if (line[0] == '#') continue;
    Sentence sentence;
    std::istringstream words(line);
    std::string word;
    bool open = false;
    while (words >> word) {
      const bool opens = word.front() == '[';
      const size_t close = word.find(']');
      std::string text = word;
      std::erase(text, '[');
      std::erase(text, ']');
      open = open || opens;
      const bool cuts = open && close == std::string::npos;
      if (cuts) sentence.inside.insert(qx::test::real::Encode(text, "CP949"));
      if (close != std::string::npos) open = false;
      if (text.back() == ',') sentence.before_comma.insert(qx::test::real::Encode(text, "CP949"));
      sentence.utf8 += (sentence.utf8.empty() ? "" : " ") + text;
      sentence.cut += (sentence.cut.empty() ? "" : " ") + text + (cuts ? kForcedBreak : "");
    }
    out.push_back(sentence);
  }
  return out;
}

// The words of a lip-sync log, each with the pauses that follow it (the
// pause blocks name the word before them).
struct LoggedWord {
  std::string text;
  int pauses_after = 0;
};

std::vector<LoggedWord> ReadLog(const std::string& log) {
  std::vector<LoggedWord> words;
  std::istringstream in(log);
  std::string line;
  bool silent = true;  // every phone of the block so far is a silence
  while (std::getline(in, line)) {
    if (line.find(" (") != std::string::npos && line.find(") : ") != std::string::npos) {
      silent = silent && line.find("(sil)") != std::string::npos;
      continue;
    }
    const size_t dash = line.find(" - ");
    const size_t colon = line.rfind(" : ");
    if (dash == std::string::npos || colon == std::string::npos || line.rfind("Total", 0) == 0) continue;
    const size_t text = line.find(' ', dash + 3);
    if (silent) {
      if (!words.empty()) ++words.back().pauses_after;
    } else {
      words.push_back({line.substr(text + 1, colon - text - 1)});
    }
    silent = true;
  }
  return words;
}

// Silences of kShortestPause or more between the first and last sound of a
// recording (10 ms frames quieter than 40 dB below its loudest).
int AcousticPauses(const std::string& path) {
  qx::tools::WaveAudio audio;
  std::string error;
  if (!qx::tools::ReadWaveFile(path, &audio, &error) || audio.sample_rate <= 0) return -1;
  const auto hop = static_cast<size_t>(audio.sample_rate / 100);
  std::vector<double> level;
  for (size_t k = 0; k + hop <= audio.samples.size(); k += hop) {
    double sum = 0.0;
    for (size_t n = k; n < k + hop; ++n) sum += static_cast<double>(audio.samples[n]) * audio.samples[n];
    level.push_back(sum / static_cast<double>(hop));
  }
  const double loudest = level.empty() ? 0.0 : *std::max_element(level.begin(), level.end());
  std::vector<bool> sound;
  for (const double l : level) sound.push_back(l > loudest * 1e-4);
  const auto first = std::find(sound.begin(), sound.end(), true);
  const auto last = std::find(sound.rbegin(), sound.rend(), true).base();
  int pauses = 0;
  int run = 0;
  for (auto f = first; f < last; ++f) {
    if (!*f) {
      ++run;
      continue;
    }
    if (run >= static_cast<int>(std::lround(kShortestPause * 100))) ++pauses;
    run = 0;
  }
  return pauses;
}

TEST(KoreanPhrasing, NoPauseCutsANounPhraseAndNoneWhereEspeakNgReadsOn) {
  if (!voices::Installed("espeak-ng")) GTEST_SKIP() << "espeak-ng is not installed (scripts/setup.sh installs it)";
  namespace real = qx::test::real;
  const auto library = std::find_if(real::Libraries().begin(), real::Libraries().end(),
                                    [](const real::Library& l) { return std::string(l.code) == "kor"; });
  ASSERT_NE(library, real::Libraries().end());
  const std::vector<real::BuiltVoice> built = real::BuiltVoices(QX_DATA_ROOT, *library);
  if (built.empty()) GTEST_SKIP() << "no Korean voice is built (scripts/setup.sh builds them)";
  const std::vector<Sentence> sentences = ReadSentences();
  ASSERT_GE(sentences.size(), 20u);
  TempDir dir;
  std::vector<int> espeak;
  for (size_t n = 0; n < sentences.size(); ++n) {
    const std::string wave = dir.File("espeak" + std::to_string(n) + ".wav");
    const std::string text = dir.Write("text.txt", sentences[n].utf8);
    ASSERT_EQ(voices::RunCommand("espeak-ng -v ko -w '" + wave + "' -f '" + text + "'").status, 0);
    espeak.push_back(AcousticPauses(wave));
    ASSERT_GE(espeak.back(), 0) << sentences[n].utf8;
  }
  for (const real::BuiltVoice& voice : built) {
    ASSERT_EQ(library->load(0, voice.number, QX_DATA_ROOT, 0, -1, 0, 0, -1), 0) << voice.key;
    // The words the voice speaks a text as, with the pauses after them.
    const auto logged = [&](const std::string& utf8, size_t n) {
      const std::string log = dir.File(std::string(voice.key) + std::to_string(n) + ".log");
      EXPECT_EQ(library->lip_sync(real::Encode(utf8, "CP949").c_str(), log.c_str(), voice.number, -1, -1, -1, -1, 0, 0),
                1)
          << utf8;
      return ReadLog(TempDir::Read(log));
    };
    // Pauses that cut one of the sentence's noun phrases.
    const auto cutting = [](const Sentence& sentence, const std::vector<LoggedWord>& words) {
      int cuts = 0;
      for (size_t w = 0; w + 1 < words.size(); ++w) {
        cuts += words[w].pauses_after > 0 && sentence.inside.count(words[w].text) > 0 ? 1 : 0;
      }
      return cuts;
    };
    int agreeing = 0;
    for (size_t n = 0; n < sentences.size(); ++n) {
      const Sentence& sentence = sentences[n];
      const std::vector<LoggedWord> words = logged(sentence.utf8, n);
      ASSERT_FALSE(words.empty()) << sentence.utf8;
      EXPECT_EQ(cutting(sentence, words), 0) << voice.key << " pauses inside a noun phrase: " << sentence.utf8;
      int pauses = 0;
      for (size_t w = 0; w < words.size(); ++w) {
        const bool pause = w + 1 < words.size() && words[w].pauses_after > 0;
        pauses += pause ? 1 : 0;
        EXPECT_FALSE(!pause && sentence.before_comma.count(words[w].text) > 0)
            << voice.key << " reads on over a comma: " << sentence.utf8;
      }
      // The check sees a noun phrase cut where a break is forced into it.
      if (!sentence.inside.empty()) {
        EXPECT_GT(cutting(sentence, logged(sentence.cut, n)), 0) << voice.key << ", breaks forced: " << sentence.cut;
      }
      agreeing += pauses <= espeak[n] ? 1 : 0;
      std::printf("  %s: %d pauses (espeak-ng %d)  %s\n", voice.key, pauses, espeak[n], sentence.utf8.c_str());
    }
    library->unload(voice.number);
    std::printf("%s: %d of %zu sentences pause no more than espeak-ng\n", voice.key, agreeing, sentences.size());
    EXPECT_GE(agreeing, std::ceil(kLeastAgreeing * static_cast<double>(sentences.size())))
        << voice.key << " pauses where espeak-ng reads on";
  }
}

}  // namespace
}  // namespace phrasing_test
