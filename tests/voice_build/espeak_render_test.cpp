// qx_espeak: lines spoken by espeak-ng become 16 kHz waves with phone labels
// that follow one another from 0 to the end of the audio; phoneme input
// comes back as the phones asked for; malformed lines are skipped. With
// --phonemes it writes espeak-ng's own transcription of each line instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/wave_file.h"
#include "support/temp_dir.h"
#include "voice/espeak_phones.h"

namespace qx::voice::espeak_render_test {
namespace {

TEST(EspeakRender, WavesAndLabelsOfEachLine) {
  test::TempDir dir;
  const std::string lines = dir.File("lines.txt");
  std::ofstream(lines) << "one\tGood morning.\n"
                       << "two\t[[taZNa]]\n"
                       << "no tab here\n"
                       << "../escape\tx\n";
  const std::string out = dir.File("out");
  const std::string command = std::string(QX_ESPEAK_TOOL) + " --voice en --jobs 2 '" + lines + "' '" + out + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  struct Case {
    const char* id;
    std::vector<std::string> phones;  // the phones asked for; empty: any
  } cases[] = {{"one", {}}, {"two", {"t", "a", "Z", "N", "a"}}};
  for (const Case& c : cases) {
    tools::WaveAudio audio;
    std::string error;
    ASSERT_TRUE(tools::ReadWaveFile(out + "/" + c.id + ".wav", &audio, &error)) << error;
    EXPECT_EQ(audio.sample_rate, 16000);
    int32_t bad = 0;
    const auto labels = ParseEspeakLabels(test::TempDir::Read(out + "/" + c.id + ".lab"), &bad);
    EXPECT_EQ(bad, 0);
    ASSERT_FALSE(labels.empty());
    EXPECT_DOUBLE_EQ(labels.front().start, 0.0);
    for (size_t i = 1; i < labels.size(); ++i) EXPECT_DOUBLE_EQ(labels[i].start, labels[i - 1].end) << c.id << i;
    EXPECT_NEAR(labels.back().end, static_cast<double>(audio.samples.size()) / 16000.0, 1e-4);
    std::vector<std::string> spoken;
    for (const auto& l : labels) {
      if (!IsEspeakPause(l.name)) spoken.push_back(l.name);
    }
    if (!c.phones.empty()) {
      EXPECT_EQ(spoken, c.phones) << c.id;
    }
  }
  std::error_code ec;
  EXPECT_FALSE(std::filesystem::exists(dir.File("escape.wav"), ec));
}

// espeak-ng's own transcription of each line, every clause of it, with its
// stress marks.
TEST(EspeakRender, PhonemesOfEachLine) {
  test::TempDir dir;
  const std::string lines = dir.File("lines.txt");
  std::ofstream(lines) << "one\tGood morning.\n"
                       << "two\tHello. How are you?\n";
  const std::string out = dir.File("phonemes.txt");
  const std::string command = std::string(QX_ESPEAK_TOOL) + " --phonemes --voice en '" + lines + "' '" + out + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::istringstream in(test::TempDir::Read(out));
  std::vector<std::string> ids;
  std::vector<std::string> transcriptions;
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    ids.push_back(line.substr(0, tab));
    transcriptions.push_back(line.substr(tab + 1));
  }
  ASSERT_EQ(ids, (std::vector<std::string>{"one", "two"}));
  EXPECT_NE(transcriptions[0].find("m'O@nIN"), std::string::npos) << transcriptions[0];
  // Both clauses of the second line: "Hello." and "How are you?".
  EXPECT_NE(transcriptions[1].find("l'oU"), std::string::npos) << transcriptions[1];
  EXPECT_NE(transcriptions[1].find("h'aU"), std::string::npos) << transcriptions[1];
}

}  // namespace
}  // namespace qx::voice::espeak_render_test
