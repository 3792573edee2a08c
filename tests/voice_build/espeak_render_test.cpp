// qx_espeak: lines spoken by espeak-ng become 16 kHz waves with phone labels
// that follow one another from 0 to the end of the audio; phoneme input
// comes back as the phones asked for; malformed lines are skipped. With
// --phonemes it writes espeak-ng's own transcription of each line instead,
// and with --text exactly what "espeak-ng -x -q" prints for a file.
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

// A voice named by a path is read from that voice file: French's with
// another statement tune speaks the same line differently from espeak-ng's
// French voice; a voice file that is not there stops the run.
TEST(EspeakRender, VoiceFileByPath) {
  test::TempDir dir;
  const std::string lines = dir.File("lines.txt");
  std::ofstream(lines) << "one\t[[l@ Sa d@ ma vwaz'in dOR syR l@ tw'a]].\n";
  const auto render = [&](const std::string& voice, const std::string& folder) {
    const std::string command =
        std::string(QX_ESPEAK_TOOL) + " --voice '" + voice + "' '" + lines + "' '" + dir.File(folder) + "' 2>/dev/null";
    return std::system(command.c_str());
  };
  ASSERT_EQ(render("fr", "named"), 0);
  ASSERT_EQ(render(QX_SOURCE_ROOT "tools/data/voices/espeak_cfr.voice", "file"), 0);
  tools::WaveAudio named;
  tools::WaveAudio file;
  std::string error;
  ASSERT_TRUE(tools::ReadWaveFile(dir.File("named") + "/one.wav", &named, &error)) << error;
  ASSERT_TRUE(tools::ReadWaveFile(dir.File("file") + "/one.wav", &file, &error)) << error;
  EXPECT_FALSE(file.samples.empty());
  EXPECT_NE(named.samples, file.samples);
  EXPECT_NE(render(dir.File("no-such-voice"), "missing"), 0);
  std::error_code ec;
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing") + "/one.wav", ec));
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

// --text gives espeak-ng -x's output byte for byte in the voices the data
// build reads: a clause a line, the stress the intonation pass adds to a word
// with none of its own ("ach", "abril"), an empty line, a line cut short by
// a NUL byte, and a line longer than espeak-ng's 999-byte reads.
TEST(EspeakRender, TextAsEspeakNgPrintsIt) {
  std::string long_line;
  for (int i = 0; i < 150; ++i) long_line += "bonjour ";
  const struct {
    const char* voice;
    std::string text;
  } cases[] = {
      {"en-gb-x-rp", "ach\nabril\naccion\nhello\n\nqu\nGood morning. How are you?\nthe read book, read it\n"},
      {"fr", std::string("a\0b\n", 4) + "argyez ami\nM. Dupont ami\nhomme papa\nles haricots\n\n" + long_line + "\nfin"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    const std::string text = dir.File("text.txt");
    std::ofstream(text, std::ios::binary) << c.text;
    const std::string expected = dir.File("expected.txt");
    const std::string out = dir.File("out.txt");
    const std::string espeak = std::string("espeak-ng -v ") + c.voice + " -x -q <'" + text + "' >'" + expected + "'";
    ASSERT_EQ(std::system(espeak.c_str()), 0) << c.voice;
    const std::string command =
        std::string(QX_ESPEAK_TOOL) + " --text --voice " + c.voice + " '" + text + "' '" + out + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << c.voice;
    EXPECT_EQ(test::TempDir::Read(out), test::TempDir::Read(expected)) << c.voice;
  }
}

}  // namespace
}  // namespace qx::voice::espeak_render_test
