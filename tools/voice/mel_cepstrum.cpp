/*
 * Turns speech frames into short cepstral vectors and quantises them. The MelCepstrum constructor
 * prepares the window, the triangular filters and the cosine table once; At then only reads them,
 * running each frame through the window, Fft, filter energies, logarithm and cosine transform.
 * TrainCodebook groups such vectors into codewords, assigning them through NearestCodeword, and
 * CodebookDistances tabulates how far the codewords lie from each other.
 */
#include "voice/mel_cepstrum.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace qx::tools {
namespace {

double Mel(double hz) { return 1127.0 * std::log(1.0 + hz / 700.0); }
double Hertz(double mel) { return 700.0 * (std::exp(mel / 1127.0) - 1.0); }

// The squared distance is enough for comparing and for summing distortion; CodebookDistances takes
// the root itself.
float Distance2(const CepstralVector& a, const CepstralVector& b) {
  float sum = 0.0f;
  for (int d = 0; d < kCepstralOrder; ++d) {
    const float diff = a[d] - b[d];
    sum += diff * diff;
  }
  return sum;
}

}  // namespace

void Fft(std::vector<double>& re, std::vector<double>& im) {
  const size_t n = re.size();
  // Puts the input in bit-reversed order. j counts along with i but carries from the top bit down:
  // for n = 8, i = 1, 2, 3 gives j = 4, 2, 6. Swapping only when i < j keeps a pair from being
  // swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) {
      std::swap(re[i], re[j]);
      std::swap(im[i], im[j]);
    }
  }
  // Butterflies merge transforms of half the length into ones of `length`, doubling up to n. The
  // result is not scaled by n.
  for (size_t length = 2; length <= n; length <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
    const double wr = std::cos(angle);
    const double wi = std::sin(angle);
    for (size_t i = 0; i < n; i += length) {
      double cr = 1.0;
      double ci = 0.0;
      for (size_t k = 0; k < length / 2; ++k) {
        const size_t a = i + k;
        const size_t b = a + length / 2;
        const double tr = re[b] * cr - im[b] * ci;
        const double ti = re[b] * ci + im[b] * cr;
        re[b] = re[a] - tr;
        im[b] = im[a] - ti;
        re[a] += tr;
        im[a] += ti;
        // The new real part waits in `next` because the imaginary part still needs the old cr.
        const double next = cr * wr - ci * wi;
        ci = cr * wi + ci * wr;
        cr = next;
      }
    }
  }
}

MelCepstrum::MelCepstrum(const CepstrumOptions& options) : options_(options) {
  // The minimum also keeps the window's divisor, its size less one, above 0. The FFT size then
  // doubles from 512 until the frame fits: 400 samples use 512 points, 600 use 1024.
  options_.frame_length = std::max(16, options_.frame_length);
  while (fft_size_ < options_.frame_length) fft_size_ *= 2;
  window_.resize(static_cast<size_t>(options_.frame_length));
  for (size_t k = 0; k < window_.size(); ++k) {
    window_[k] = 0.54 - 0.46 * std::cos(2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(window_.size() - 1));
  }
  // Capped at half the sample rate, beyond which the spectrum has no bins of its own.
  const double top = options_.max_frequency > 0.0 ? std::min(options_.max_frequency, options_.sample_rate / 2.0)
                                                  : options_.sample_rate / 2.0;
  // At least 13 bands, because in the cosine table the coefficient numbered like the band count is
  // zero everywhere; with 12 bands the twelfth would carry nothing.
  const int bands = std::max(kCepstralOrder + 1, options_.bands);
  const double mel_low = Mel(0.0);
  const double mel_high = Mel(top);
  const double bin_hz = static_cast<double>(options_.sample_rate) / fft_size_;
  // The edges are evenly spaced in mel, and each band's centre is the next one's left edge, so
  // neighbouring triangles overlap. With 24 bands up to 8 kHz the first band peaks near 74 Hz, and
  // the bin at 31.25 Hz weighs about 0.42 in it.
  for (int b = 0; b < bands; ++b) {
    const double left = Hertz(mel_low + (mel_high - mel_low) * b / (bands + 1));
    const double centre = Hertz(mel_low + (mel_high - mel_low) * (b + 1) / (bands + 1));
    const double right = Hertz(mel_low + (mel_high - mel_low) * (b + 2) / (bands + 1));
    const auto first = static_cast<int32_t>(std::ceil(left / bin_hz));
    std::vector<double> weights;
    for (int32_t k = first; k * bin_hz <= right && k <= fft_size_ / 2; ++k) {
      const double f = k * bin_hz;
      weights.push_back(f <= centre ? (f - left) / (centre - left) : (right - f) / (right - centre));
    }
    if (weights.empty()) {  // a band narrower than a bin takes its nearest bin
      weights.push_back(1.0);
      band_start_.push_back(std::min(fft_size_ / 2, static_cast<int32_t>(std::lround(centre / bin_hz))));
    } else {
      band_start_.push_back(first);
    }
    band_weights_.push_back(std::move(weights));
  }
  dct_.resize(static_cast<size_t>(bands));
  for (int b = 0; b < bands; ++b) {
    for (int c = 0; c < kCepstralOrder; ++c) {
      // The c + 1 leaves out coefficient 0, the overall level, so a uniform gain does not change
      // the vector as long as no band is at the energy floor.
      dct_[static_cast<size_t>(b)][static_cast<size_t>(c)] =
          std::sqrt(2.0 / bands) * std::cos(std::numbers::pi * (c + 1) * (b + 0.5) / bands);
    }
  }
}

CepstralVector MelCepstrum::At(std::span<const int16_t> samples, int64_t centre) const {
  std::vector<double> re(static_cast<size_t>(fft_size_), 0.0);
  std::vector<double> im(static_cast<size_t>(fft_size_), 0.0);
  const int64_t start = centre - options_.frame_length / 2;
  const auto n = static_cast<int64_t>(samples.size());
  auto sample = [&](int64_t i) { return i >= 0 && i < n ? static_cast<double>(samples[static_cast<size_t>(i)]) : 0.0; };
  for (int32_t k = 0; k < options_.frame_length; ++k) {
    const int64_t i = start + k;
    // Pre-emphasis reads the sample before the frame too, so the frame's first value is no special
    // case.
    re[static_cast<size_t>(k)] = (sample(i) - 0.97 * sample(i - 1)) * window_[static_cast<size_t>(k)];
  }
  Fft(re, im);
  CepstralVector out{};
  for (size_t b = 0; b < band_weights_.size(); ++b) {
    double energy = 0.0;
    for (size_t w = 0; w < band_weights_[b].size(); ++w) {
      const auto k = static_cast<size_t>(band_start_[b]) + w;
      energy += band_weights_[b][w] * (re[k] * re[k] + im[k] * im[k]);
    }
    // The floor of 1 makes the logarithm 0 at least, so a silent frame gives a zero vector rather
    // than minus infinity.
    const double log_energy = std::log(std::max(energy, 1.0));
    for (int c = 0; c < kCepstralOrder; ++c) out[static_cast<size_t>(c)] += static_cast<float>(log_energy * dct_[b][static_cast<size_t>(c)]);
  }
  return out;
}

uint16_t NearestCodeword(std::span<const CepstralVector> codebook, const CepstralVector& v) {
  uint16_t best = 0;
  float best_distance = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < codebook.size(); ++i) {
    const float d = Distance2(codebook[i], v);
    // The strict comparison keeps the lowest index among equals. An empty codebook gives 0, and
    // indices must fit 16 bits.
    if (d < best_distance) {
      best_distance = d;
      best = static_cast<uint16_t>(i);
    }
  }
  return best;
}

std::vector<CepstralVector> TrainCodebook(std::span<const CepstralVector> data, int32_t size, int32_t iterations) {
  if (data.empty() || size < 1) return {CepstralVector{}};
  {
    // Few data vectors: each distinct one is a codeword.
    std::vector<CepstralVector> distinct(data.begin(), data.end());
    // Sorting brings equal vectors together, which std::unique needs; the codebook returned here
    // is in sorted order and may be smaller than `size`.
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (distinct.size() <= static_cast<size_t>(size)) return distinct;
  }
  std::vector<CepstralVector> codebook(1, CepstralVector{});
  for (const CepstralVector& v : data) {
    for (int d = 0; d < kCepstralOrder; ++d) codebook[0][d] += v[d] / static_cast<float>(data.size());
  }
  std::vector<uint16_t> owner(data.size(), 0);
  while (codebook.size() < static_cast<size_t>(size)) {
    // Split every codeword (or, near the target size, the ones with the
    // largest distortion) into two slightly shifted ones.
    std::vector<double> distortion(codebook.size(), 0.0);
    for (size_t i = 0; i < data.size(); ++i) distortion[owner[i]] += Distance2(data[i], codebook[owner[i]]);
    std::vector<size_t> order(codebook.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The stable sort leaves ties in index order, which keeps training reproducible.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return distortion[a] > distortion[b]; });
    // For a size of 6 the codebook grows 1, 2, 4, 6: the last round splits only the two worst
    // codewords.
    const size_t splits = std::min(codebook.size(), static_cast<size_t>(size) - codebook.size());
    for (size_t s = 0; s < splits; ++s) {
      CepstralVector shifted = codebook[order[s]];
      for (int d = 0; d < kCepstralOrder; ++d) {
        // The constant part separates the halves even where a component is 0; a component of 2.0
        // becomes 2.021 and 1.979.
        const float delta = 0.01f * std::fabs(shifted[d]) + 1e-3f;
        shifted[d] += delta;
        codebook[order[s]][d] -= delta;
      }
      codebook.push_back(shifted);
    }
    // k-means refinement.
    for (int32_t it = 0; it < iterations; ++it) {
      std::vector<CepstralVector> sums(codebook.size(), CepstralVector{});
      std::vector<int64_t> counts(codebook.size(), 0);
      bool changed = false;
      for (size_t i = 0; i < data.size(); ++i) {
        const uint16_t c = NearestCodeword(codebook, data[i]);
        changed = changed || c != owner[i];
        owner[i] = c;
        ++counts[c];
        for (int d = 0; d < kCepstralOrder; ++d) sums[c][d] += data[i][d];
      }
      for (size_t c = 0; c < codebook.size(); ++c) {
        if (counts[c] == 0) continue;  // an empty cell keeps its codeword
        for (int d = 0; d < kCepstralOrder; ++d) codebook[c][d] = sums[c][d] / static_cast<float>(counts[c]);
      }
      // In the first pass the owners date from before the split, so finding them unchanged does
      // not yet show that the codewords have settled.
      if (!changed && it > 0) break;
    }
  }
  return codebook;
}

std::vector<float> CodebookDistances(std::span<const CepstralVector> codebook, float scale) {
  std::vector<float> values;
  values.reserve(codebook.size() * (codebook.size() + 1) / 2);
  for (size_t i = 0; i < codebook.size(); ++i) {
    // The entry for row i and column j stands at i * (i + 1) / 2 + j, so row 3, column 1 is value
    // 7.
    for (size_t j = 0; j <= i; ++j) values.push_back(scale * std::sqrt(Distance2(codebook[i], codebook[j])));
  }
  return values;
}

}  // namespace qx::tools
