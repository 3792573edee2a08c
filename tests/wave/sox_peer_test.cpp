// The audio files the engine writes, checked by a real reader: sox must open
// every WAVE and AU coding with the right encoding, rate, channel count and
// length, and decode it to the samples the coding stands for.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "core/runtime/file_layer.h"
#include "core/wave/audio_file_writer.h"
#include "support/sox_peer.h"
#include "support/temp_dir.h"
#include "wave_test_util.h"

namespace sox_peer_test {
namespace {

using Bytes = std::vector<uint8_t>;
using Samples = std::vector<int16_t>;
using qx::test::RunShell;
using qx::test::Soxi;
using qx::test::SoxDecode;
using qx::test::TempDir;

const G711Tables& Tables() {
  static const auto tables = qx::test::PreparedTables();
  return *tables;
}

// What a reader must decode from the file of a signal in each coding.
Samples ExpectedDecoding(uint16_t tag, const Samples& pcm) {
  Samples out(pcm.size());
  for (size_t i = 0; i < pcm.size(); ++i) {
    const int16_t s = pcm[i];
    switch (tag) {
      case qx::kWaveTagAlaw:
        out[i] = alaw2linear(linear2alaw(s));
        break;
      case qx::kWaveTagMulaw:
        out[i] = ulaw2linear(linear2ulaw(s));
        break;
      case qx::kWaveTagPcm8:
        out[i] = static_cast<int16_t>((s / 256) * 256);
        break;
      default:
        out[i] = s;
    }
  }
  return out;
}

struct PeerCase {
  std::string name;
  uint16_t tag;  // 0: an AU file
  std::string type;
  std::string encoding;
  std::string bits;
};

void PrintTo(const PeerCase& c, std::ostream* os) { *os << c.name; }

const PeerCase kPeerCases[] = {
    {"Pcm16", qx::kWaveTagPcm16, "wav", "Signed Integer PCM", "16"},
    {"Pcm8", qx::kWaveTagPcm8, "wav", "Unsigned Integer PCM", "8"},
    {"Alaw", qx::kWaveTagAlaw, "wav", "A-law", "8"},
    {"Mulaw", qx::kWaveTagMulaw, "wav", "u-law", "8"},
    {"ImaAdpcm", qx::kWaveTagImaAdpcm, "wav", "IMA ADPCM", "4"},
    {"Au", 0, "au", "u-law", "8"},
};

class SoxPeer : public ::testing::TestWithParam<PeerCase> {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunShell("command -v soxi").status, 0)
        << "soxi is not installed: the audio files cannot be checked (apt-get install sox)";
  }
};

TEST_P(SoxPeer, OpensTheFileWithItsFormatAndLength) {
  const PeerCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.File("speech." + c.type);
  // Two chunks, the second of odd length, and full-scale samples.
  Samples signal = qx::test::Voiced(16001);
  signal[100] = 32767;
  signal[101] = -32768;
  const size_t split = 10000;
  Bytes scratch(60000);

  TtsFile* file = TTS_fopen(path.c_str(), c.tag == 0 ? "wb" : "wb+");
  ASSERT_NE(file, nullptr);
  if (c.tag == 0) {
    SndHeader header;
    ASSERT_EQ(qx::StartAuFile(file, header), 1);
    ASSERT_EQ(qx::WriteAuChunk(file, header, Tables(), std::span(signal).first(split), scratch), 1);
    ASSERT_EQ(qx::WriteAuChunk(file, header, Tables(), std::span(signal).subspan(split), scratch),
              1);
  } else {
    qx::WaveWriter writer;
    ASSERT_EQ(qx::StartWaveFile(file, c.tag, writer), 1);
    ASSERT_EQ(qx::WriteWaveChunk(file, writer, Tables(), std::span(signal).first(split), scratch),
              1);
    ASSERT_EQ(qx::WriteWaveChunk(file, writer, Tables(), std::span(signal).subspan(split), scratch),
              1);
    ASSERT_EQ(qx::FinishWaveFile(file, writer, scratch), 1);
  }
  TTS_fclose(file);

  EXPECT_EQ(Soxi("-t", path), c.type);
  EXPECT_EQ(Soxi("-e", path), c.encoding);
  EXPECT_EQ(Soxi("-b", path), c.bits);
  EXPECT_EQ(Soxi("-r", path), "16000");
  EXPECT_EQ(Soxi("-c", path), "1");

  const Samples decoded = SoxDecode(dir, path);
  if (c.tag == qx::kWaveTagImaAdpcm) {
    // Whole blocks of 505 samples; the fact chunk holds the true count and
    // the last block is completed with coded silence.
    const size_t blocks = (signal.size() + 504) / 505;
    EXPECT_EQ(Soxi("-s", path), std::to_string(blocks * 505));
    ASSERT_EQ(decoded.size(), blocks * 505);
    const Bytes file_bytes = qx::test::Bytes(TempDir::Read(path));
    EXPECT_EQ(qx::test::Le32(file_bytes, 48), signal.size());  // fact sample count
    const Samples reference = qx::test::DecodeImaWaveBlocks(std::span(file_bytes).subspan(60));
    EXPECT_EQ(decoded, reference);
    double error = 0, level = 0;
    for (size_t i = 0; i < signal.size(); ++i) {
      error += (decoded[i] - signal[i]) * double(decoded[i] - signal[i]);
      level += signal[i] * double(signal[i]);
    }
    EXPECT_LT(error, 0.04 * level);  // better than 14 dB
  } else {
    EXPECT_EQ(Soxi("-s", path), std::to_string(signal.size()));
    EXPECT_EQ(decoded, ExpectedDecoding(c.tag == 0 ? qx::kWaveTagMulaw : c.tag, signal));
  }
}

INSTANTIATE_TEST_SUITE_P(Codings, SoxPeer, ::testing::ValuesIn(kPeerCases),
                         [](const auto& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace sox_peer_test
