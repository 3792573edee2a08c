/*
 * Generates a small praat script, runs it once over a list of files and turns its text output back
 * into numbers grouped by path. The two trackers differ only in the script body they hand to a
 * shared runner, which owns the loop over the files, the output format and the parsing. The runner
 * sets the failure only when the command fails and leaves it alone otherwise. The jitter is
 * separate arithmetic on pulse times: sequences are added first, then the value is asked for.
 */
#include "voices/praat.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "voices/recogniser.h"

namespace qx::test::voices {

namespace {

// Runs a praat script that writes "file <path>" and then one value a line
// for each file of the list into its output, and reads the values by file.
std::map<std::string, std::vector<double>> RunPerFile(const TempDir& dir, const std::vector<std::string>& files,
                                                      const std::string& body, double min_f0, double max_f0,
                                                      std::string* failure) {
  std::string list;
  for (const std::string& file : files) list += file + "\n";
  const std::string listing = dir.Write("praat-files.txt", list);
  const std::string out = dir.File("praat-values.txt");
  // The script only appends, so the values of an earlier run in the same folder would be read
  // again if its output stayed.
  std::filesystem::remove(out);
  const std::string script = dir.Write("per-file.praat",
                                       "form Per file\n  sentence list\n  sentence out\n  real low\n  real high\nendform\n"
                                       "files = Read Strings from raw text file: list$\n"
                                       "n = Get number of strings\n"
                                       "for i to n\n"
                                       "  selectObject: files\n"
                                       "  file$ = Get string: i\n"
                                       "  sound = Read from file: file$\n"
                                       "  appendFileLine: out$, \"file \", file$\n" +
                                           body +
                                       "endfor\n");
  char range[64];
  std::snprintf(range, sizeof range, " %g %g", min_f0, max_f0);
  const Shell run = RunCommand("praat --run '" + script + "' '" + listing + "' '" + out + "'" + range);
  if (run.status != 0) *failure = run.output;
  std::map<std::string, std::vector<double>> values;
  std::istringstream in(TempDir::Read(out));
  std::string current;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("file ", 0) == 0) {
      current = line.substr(5);
      // Makes an empty list for a file that yields no values, which tells it from a file praat
      // never reached.
      values[current];
    } else if (!current.empty() && !line.empty()) {
      values[current].push_back(std::stod(line));
    }
  }
  return values;
}

}  // namespace

std::map<std::string, std::vector<double>> PraatPulses(const TempDir& dir, const std::vector<std::string>& files,
                                                       double min_f0, double max_f0, std::string* failure) {
  // The body relies on the sound just read being the selected object, and removes what each turn
  // created so that objects do not pile up over a long list.
  return RunPerFile(dir, files,
                    "  pulses = To PointProcess (periodic, cc): low, high\n"
                    "  m = Get number of points\n"
                    "  for k to m\n"
                    "    t = Get time from index: k\n"
                    "    appendFileLine: out$, fixed$ (t, 6)\n"
                    "  endfor\n"
                    "  removeObject: sound, pulses\n",
                    min_f0, max_f0, failure);
}

std::map<std::string, std::vector<double>> PraatPitch(const TempDir& dir, const std::vector<std::string>& files,
                                                      double min_f0, double max_f0, std::string* failure) {
  // An undefined frame becomes 0 in the script because std::stod throws on text that is not a
  // number.
  return RunPerFile(dir, files,
                    "  selectObject: sound\n"
                    "  pitch = To Pitch: 0.01, low, high\n"
                    "  m = Get number of frames\n"
                    "  for k to m\n"
                    "    f = Get value in frame: k, \"Hertz\"\n"
                    "    if f = undefined\n"
                    "      f = 0\n"
                    "    endif\n"
                    "    appendFileLine: out$, fixed$ (f, 2)\n"
                    "  endfor\n"
                    "  removeObject: sound, pitch\n",
                    min_f0, max_f0, failure);
}

// Pulses at 0, 0.0100, 0.0202 and 0.0300 give periods of 10, 10.2 and 9.8 ms and differences of
// 0.2 and 0.4 ms, so the value is 0.3 / 10 = 0.03. Each call starts afresh at its first pulse: no
// period spans two sequences.
void Jitter::Add(const std::vector<double>& pulses) {
  constexpr double kShortest = 0.0001;
  constexpr double kLongest = 0.02;
  constexpr double kFactor = 1.3;
  auto usable = [&](double p) { return p >= kShortest && p <= kLongest; };
  for (size_t i = 1; i < pulses.size(); ++i) {
    const double p = pulses[i] - pulses[i - 1];
    if (!usable(p)) continue;
    // A period counts towards the mean even when its neighbour rules out the difference below.
    sum_period += p;
    ++periods;
    if (i < 2) continue;
    const double q = pulses[i - 1] - pulses[i - 2];
    // The factor is tested both ways: after 14 ms a period of 10 ms is skipped, since 14 > 1.3 *
    // 10.
    if (!usable(q) || p > kFactor * q || q > kFactor * p) continue;
    sum_difference += std::fabs(p - q);
    ++differences;
  }
}

double Jitter::Value() const {
  return differences == 0 || periods == 0 ? 0.0 : (sum_difference / differences) / (sum_period / periods);
}

}  // namespace qx::test::voices
