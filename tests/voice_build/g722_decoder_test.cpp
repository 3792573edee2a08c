// The decoder of the wideband recorded prompts: a prompt's G.722 copy,
// decoded, follows the loudness contour and the spectra below 4 kHz of its
// 8 kHz copy (two encodings of one recording) frame by frame, and not
// another prompt's; above 4 kHz it holds the little energy speech has there.
#include "voice/g722_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/wave_file.h"

namespace qx::voice::g722_decoder_test {
namespace {

constexpr const char* kPrompts = "/usr/share/asterisk/sounds/en_US_f_Allison/";

// Log energies of 10 ms frames of the pre-emphasised samples (the emphasis
// keeps the hum and the low band, which the two copies filter differently,
// from ruling the contour).
std::vector<double> Contour(const std::vector<int16_t>& samples, int32_t rate) {
  const auto hop = static_cast<size_t>(rate / 100);
  std::vector<double> out;
  for (size_t k = 1; k + hop <= samples.size(); k += hop) {
    double sum = 0.0;
    for (size_t n = k; n < k + hop; ++n) {
      const double v = samples[n] - 0.95 * samples[n - 1];
      sum += v * v;
    }
    out.push_back(std::log10(1.0 + sum / static_cast<double>(hop)));
  }
  return out;
}

// Log energies of 250 Hz bands from 250 to 3750 Hz in frames of 16 ms (a
// plain DFT of Hann-windowed frames), and the share of the energy above
// 4 kHz in decibels.
struct Spectra {
  std::vector<double> bands;
  double high_share = 0.0;
};

Spectra BandSpectra(const std::vector<int16_t>& samples, int32_t rate) {
  const auto size = static_cast<size_t>(rate / 1000 * 16);
  const double bin_hz = static_cast<double>(rate) / static_cast<double>(size);
  std::vector<double> window(size);
  std::vector<double> cosine(size);
  std::vector<double> sine(size);
  for (size_t n = 0; n < size; ++n) {
    const double angle = 2.0 * std::numbers::pi * static_cast<double>(n) / static_cast<double>(size);
    window[n] = 0.5 - 0.5 * std::cos(angle);
    cosine[n] = std::cos(angle);
    sine[n] = std::sin(angle);
  }
  Spectra out;
  double low = 0.0;
  double high = 0.0;
  std::vector<double> frame(size);
  for (size_t k = 0; k + size <= samples.size(); k += size) {
    for (size_t n = 0; n < size; ++n) frame[n] = window[n] * samples[k + n];
    std::vector<double> bands(15, 0.0);
    for (size_t b = 1; b < size / 2; ++b) {
      double re = 0.0;
      double im = 0.0;
      for (size_t n = 0; n < size; ++n) {
        re += frame[n] * cosine[b * n % size];
        im -= frame[n] * sine[b * n % size];
      }
      const double power = re * re + im * im;
      const double hz = static_cast<double>(b) * bin_hz;
      (hz < 4000.0 ? low : high) += power;
      if (hz >= 250.0 && hz < 3750.0) bands[static_cast<size_t>(hz / 250.0)] += power;
    }
    for (size_t band = 1; band < bands.size(); ++band) out.bands.push_back(std::log10(1.0 + bands[band]));
  }
  out.high_share = 10.0 * std::log10((high + 1.0) / (low + high + 1.0));
  return out;
}

double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const size_t n = std::min(a.size(), b.size());
  double ma = 0.0;
  double mb = 0.0;
  for (size_t i = 0; i < n; ++i) {
    ma += a[i] / static_cast<double>(n);
    mb += b[i] / static_cast<double>(n);
  }
  double ab = 0.0;
  double aa = 0.0;
  double bb = 0.0;
  for (size_t i = 0; i < n; ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 0.0;
}

TEST(G722Decoder, FollowsThe8kHzCopyOfTheSamePrompt) {
  if (!std::filesystem::exists(std::string(kPrompts) + "vm-goodbye.g722")) {
    GTEST_SKIP() << "asterisk-core-sounds-en-g722 is not installed (scripts/setup.sh installs it)";
  }
  const struct {
    const char* wideband;
    const char* narrow;
    bool same;
  } kCases[] = {
      {"vm-goodbye", "vm-goodbye", true},
      {"vm-password", "vm-password", true},
      {"vm-intro", "vm-intro", true},
      {"vm-password", "vm-goodbye", false},  // another prompt: the measure can fail
      {"vm-goodbye", "vm-password", false},
  };
  for (const auto& c : kCases) {
    std::ifstream in(std::string(kPrompts) + c.wideband + ".g722", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << c.wideband;
    std::vector<int16_t> decoded;
    G722Decoder().Decode(bytes, &decoded);
    ASSERT_EQ(decoded.size(), 2 * bytes.size()) << c.wideband;
    qx::tools::WaveAudio narrow;
    std::string error;
    ASSERT_TRUE(qx::tools::ReadWaveFile(std::string(kPrompts) + c.narrow + ".wav", &narrow, &error)) << error;
    ASSERT_EQ(narrow.sample_rate, 8000);
    const double contour = Correlation(Contour(decoded, 16000), Contour(narrow.samples, 8000));
    // The spectra of the first two seconds (a plain DFT is slow).
    const auto first = [](const std::vector<int16_t>& x, size_t n) {
      return std::vector<int16_t>(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(std::min(n, x.size())));
    };
    const Spectra wide = BandSpectra(first(decoded, 32000), 16000);
    const double spectra = Correlation(wide.bands, BandSpectra(first(narrow.samples, 16000), 8000).bands);
    if (c.same) {
      EXPECT_EQ(decoded.size(), 2 * narrow.samples.size()) << c.wideband;
      EXPECT_GT(contour, 0.9) << c.wideband;
      EXPECT_GT(spectra, 0.9) << c.wideband;
      // Speech puts a few percent of its energy above 4 kHz: none there is
      // an upper band lost, much more the lower band mirrored into it.
      EXPECT_GT(wide.high_share, -30.0) << c.wideband;
      EXPECT_LT(wide.high_share, -18.0) << c.wideband;
    } else {
      EXPECT_LT(contour, 0.75) << c.wideband << " against " << c.narrow;
      EXPECT_LT(spectra, 0.75) << c.wideband << " against " << c.narrow;
    }
  }
}

}  // namespace
}  // namespace qx::voice::g722_decoder_test
