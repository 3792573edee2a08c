// The distortion side of the voice tests: the mel-cepstral distortion of a
// voice's renderings against its source's, summed over held-out sentences
// and checked against the source's other variant.
#pragma once

#include <string>
#include <vector>

namespace qx::test::voices {

// The non-empty lines of a text file (the held-out sentences).
std::vector<std::string> NonEmptyLines(const std::string& path);

// A UTF-8 text in the Korean library's code page (empty when it has no
// such text).
std::string Cp949(const std::string& utf8);

// The distortion of two WAVE files after dynamic time warping (negative
// when one cannot be measured).
double Distortion(const std::string& a, const std::string& b);

// A voice's distortions against the renderings of its own variant of the
// source and of the other variant.
struct VariantDistortion {
  double sum = 0.0;
  double sum_other = 0.0;
  int measured = 0;

  // Measures one sentence of ours against both renderings; a failure to
  // measure against the own variant fails the test, one against either
  // leaves the sentence out.
  void Add(const std::string& ours, const std::string& own, const std::string& other, const std::string& label);
};

// Prints the voice's mean distortion against both variants and checks that
// it stays below the bound and nearer its own variant than the other.
void ExpectNearerOwnVariant(const VariantDistortion& distortion, const std::string& key, const std::string& other,
                            double bound);

}  // namespace qx::test::voices
