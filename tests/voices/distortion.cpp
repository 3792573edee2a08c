/*
 * Turns pairs of WAVE files into a pass or fail on how close a voice is to its source. Distortion
 * scores one pair, VariantDistortion::Add sums the scores sentence by sentence, and
 * ExpectNearerOwnVariant averages the sums once a voice's sentences are in. The text helpers
 * supply the sentences to speak; both report failure by an empty result, which callers must check.
 */
#include "voices/distortion.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <fstream>

#include "lib/wave_file.h"
#include "voice/cepstral_distortion.h"

namespace qx::test::voices {

std::vector<std::string> NonEmptyLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

std::string Cp949(const std::string& utf8) {
  iconv_t convert = iconv_open("CP949", "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1)) return {};
  std::string in = utf8;
  // A three-byte Hangul syllable gets 16 bytes here, of which iconv fills 2 and leaves room at 14,
  // so the resize below keeps 2.
  std::string out(4 * utf8.size() + 4, '\0');
  char* from = in.data();
  char* to = out.data();
  size_t left = in.size();
  size_t room = out.size();
  const size_t done = iconv(convert, &from, &left, &to, &room);
  iconv_close(convert);
  if (done == static_cast<size_t>(-1)) return {};
  out.resize(out.size() - room);
  return out;
}

double Distortion(const std::string& a, const std::string& b) {
  tools::WaveAudio wa;
  tools::WaveAudio wb;
  std::string error;
  if (!tools::ReadWaveFile(a, &wa, &error) || !tools::ReadWaveFile(b, &wb, &error) ||
      wa.sample_rate != wb.sample_rate) {
    return -1.0;
  }
  // Ten milliseconds of samples, 160 at 16 kHz; the equal rates checked above let one hop serve
  // both files.
  const int32_t hop = wa.sample_rate / 100;
  return tools::WarpedCepstralDistortion(tools::SpeechFrames(wa.samples, wa.sample_rate, hop),
                                         tools::SpeechFrames(wb.samples, wb.sample_rate, hop));
}

void VariantDistortion::Add(const std::string& ours, const std::string& own, const std::string& other,
                            const std::string& label) {
  const double mcd = Distortion(ours, own);
  const double mcd_other = Distortion(ours, other);
  EXPECT_GE(mcd, 0.0) << label;
  // Both sums skip the same sentences, so one count divides both and the means stay comparable.
  if (mcd < 0.0 || mcd_other < 0.0) return;
  sum += mcd;
  sum_other += mcd_other;
  ++measured;
}

void ExpectNearerOwnVariant(const VariantDistortion& distortion, const std::string& key, const std::string& other,
                            double bound) {
  // Guards the divisions below; it returns from this function only, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop too.
  ASSERT_GT(distortion.measured, 0);
  const double mean = distortion.sum / distortion.measured;
  const double mean_other = distortion.sum_other / distortion.measured;
  std::printf("%s against espeak-ng: mel-cepstral distortion %.2f dB over %d held-out sentences "
              "(%.2f dB against the %s variant)\n",
              key.c_str(), mean, distortion.measured, mean_other, other.c_str());
  EXPECT_LT(mean, bound) << key;
  EXPECT_LT(mean, mean_other) << key;
}

}  // namespace qx::test::voices
