// Debian's praat as an independent pitch tracker for the voice tests: the
// glottal pulses and the F0 it finds in WAVE files, and the jitter of a
// pulse sequence as praat defines it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace qx::test::voices {

// Praat's pulses ("To PointProcess (periodic, cc)" over the pitch range) of
// every file, by path, in seconds; one praat run for all. The failure holds
// praat's output when it fails.
std::map<std::string, std::vector<double>> PraatPulses(const TempDir& dir, const std::vector<std::string>& files,
                                                       double min_f0, double max_f0, std::string* failure);

// Praat's F0 ("To Pitch" every 10 ms over the pitch range) of every file,
// by path, in hertz, 0 for an unvoiced frame; one praat run for all.
std::map<std::string, std::vector<double>> PraatPitch(const TempDir& dir, const std::vector<std::string>& files,
                                                      double min_f0, double max_f0, std::string* failure);

// The jitter of sequences of glottal pulses in seconds, as praat's "Get
// jitter (local)" with its standard limits measures it: the mean difference
// of consecutive periods over the mean period, periods of 0.1 to 20 ms,
// neighbours within a factor of 1.3.
struct Jitter {
  double sum_difference = 0.0;
  int differences = 0;
  double sum_period = 0.0;
  int periods = 0;

  void Add(const std::vector<double>& pulses);
  double Value() const;
};

}  // namespace qx::test::voices
