// Mel-frequency cepstra of speech frames and a vector-quantised codebook of
// them: the cepstral codes of a voice's unit edges and the distance table
// the join cost reads ("cepstral distance table") come from here.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace qx::tools {

inline constexpr int kCepstralOrder = 12;
using CepstralVector = std::array<float, kCepstralOrder>;

struct CepstrumOptions {
  int32_t sample_rate = 16000;
  int32_t frame_length = 400;  // samples, centred on the frame's position
  int32_t bands = 24;          // mel filters
  double max_frequency = 0.0;  // top of the filter bank; 0: half the rate
};

// Coefficients 1 to 12 of the mel cepstrum (log filter-bank energies through
// an orthonormal DCT-II) of a Hamming-windowed, pre-emphasised frame.
class MelCepstrum {
 public:
  explicit MelCepstrum(const CepstrumOptions& options);

  // The frame centred on sample `centre`; samples outside count as 0.
  CepstralVector At(std::span<const int16_t> samples, int64_t centre) const;

 private:
  CepstrumOptions options_;
  int32_t fft_size_ = 512;
  std::vector<double> window_;
  // Per band: first FFT bin and its weights.
  std::vector<int32_t> band_start_;
  std::vector<std::vector<double>> band_weights_;
  std::vector<std::array<double, kCepstralOrder>> dct_;  // [band][coefficient]
};

// In-place radix-2 FFT of n = re.size() points (a power of two).
void Fft(std::vector<double>& re, std::vector<double>& im);

// A codebook of `size` vectors trained on the data by splitting (LBG) and
// k-means refinement, reproducibly. Fewer data vectors than `size` give one
// codeword per distinct vector. Empty data gives one zero vector.
std::vector<CepstralVector> TrainCodebook(std::span<const CepstralVector> data, int32_t size,
                                          int32_t iterations = 8);

// The codeword nearest to the vector (Euclidean), the first of equals.
uint16_t NearestCodeword(std::span<const CepstralVector> codebook, const CepstralVector& v);

// The lower triangle with diagonal of the codewords' Euclidean distances,
// row after row (row i: columns 0 to i), times `scale`.
std::vector<float> CodebookDistances(std::span<const CepstralVector> codebook, float scale = 1.0f);

}  // namespace qx::tools
