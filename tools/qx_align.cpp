// qx_align: phone alignment of recorded prompts by models trained on them.
//
//   qx_align prompts <transcript list> <sounds folder>
//       "id<TAB>path<TAB>text" for every prompt of the list whose recording
//       "<sounds folder>/<path>.wav" is there, numbers left as written (the
//       id is the path with '/' as '-').
//   qx_align train <phones> <waves folder> <labels> [--jobs <n>] [--min-score <s>] [--stops <P,T,...>]
//       Trains phone models on the recordings "<id>.wav" (16 kHz) of the
//       lines of "phones" ("id<TAB>PH PH | PH ...", the output of
//       "qx_voicebuild words") and writes every line's alignment to
//       "labels" ("id<TAB>start<TAB>end<TAB>phone" lines, seconds). Lines
//       whose mean frame score falls more than --min-score (default 5)
//       below the corpus's median are left out: their text and recording
//       do not agree. The stops (default B,D,G,K,P,T) get a model of their
//       closure besides that of their release; a stop's label holds both.
//       The glides (J, W, WJ) are held to 40 ms in training.
//   qx_align agreement <reference labels> <labels> [--tolerance <seconds>]
//       The share of the reference's phone boundaries that the labels place
//       within the tolerance (default 0.02).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lib/tool_files.h"
#include "lib/wave_file.h"
#include "voice/hmm_aligner.h"
#include "voice/prompt_text.h"

namespace {

namespace fs = std::filesystem;

int Usage() {
  std::fprintf(stderr,
               "usage: qx_align prompts <transcript list> <sounds folder>\n"
               "       qx_align train <phones> <waves folder> <labels> [--jobs <n>] [--min-score <s>] [--stops <P,T,...>]\n"
               "       qx_align agreement <reference labels> <labels> [--tolerance <seconds>]\n");
  return 2;
}

using qx::tools::Folder;
using qx::tools::ReadFile;

int Prompts(int argc, char** argv) {
  if (argc != 4) return Usage();
  return qx::voice::PrintRecordedPrompts("qx_align", argv[2], argv[3], false);
}

int Train(int argc, char** argv) {
  if (argc < 5) return Usage();
  qx::voice::AlignerOptions options;
  options.closure_phones = {"B", "D", "G", "K", "P", "T"};
  options.glide_phones = {"J", "W", "WJ"};
  double min_score = 5.0;
  for (int i = 5; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--jobs" && i + 1 < argc) {
      options.jobs = std::atoi(argv[++i]);
    } else if (arg == "--min-score" && i + 1 < argc) {
      min_score = std::atof(argv[++i]);
    } else if (arg == "--stops" && i + 1 < argc) {
      options.closure_phones.clear();
      std::istringstream stops(argv[++i]);
      for (std::string stop; std::getline(stops, stop, ',');) {
        if (!stop.empty()) options.closure_phones.push_back(stop);
      }
    } else {
      return Usage();
    }
  }
  if (options.jobs < 1 || options.jobs > 256 || !(min_score > 0.0)) return Usage();
  std::string text;
  if (!ReadFile(argv[2], &text)) {
    std::fprintf(stderr, "qx_align: cannot read %s\n", argv[2]);
    return 1;
  }
  const std::string waves = Folder(argv[3]);
  std::vector<qx::voice::AlignerLine> lines;
  int unread = 0;
  std::istringstream in(text);
  for (std::string row; std::getline(in, row);) {
    const size_t tab = row.find('\t');
    if (tab == std::string::npos || tab == 0) continue;
    qx::voice::AlignerLine line;
    line.id = row.substr(0, tab);
    line.words.emplace_back();
    std::istringstream phones(row.substr(tab + 1));
    for (std::string phone; phones >> phone;) {
      if (phone == "|") {
        line.words.emplace_back();
      } else {
        line.words.back().push_back(phone);
      }
    }
    qx::tools::WaveAudio audio;
    std::string error;
    if (!qx::tools::ReadWaveFile(waves + line.id + ".wav", &audio, &error) || audio.sample_rate != options.sample_rate) {
      ++unread;
      continue;
    }
    line.frames = qx::voice::AlignerFeatures(audio.samples, options);
    line.bands = qx::voice::AlignerBandEnergies(audio.samples, options);
    lines.push_back(std::move(line));
  }
  const std::vector<qx::voice::AlignedLine> aligned = qx::voice::TrainAndAlign(lines, options);
  std::vector<double> scores;
  for (const auto& a : aligned) {
    if (a.aligned) scores.push_back(a.score);
  }
  if (scores.empty()) {
    std::fprintf(stderr, "qx_align: no line aligned\n");
    return 1;
  }
  std::sort(scores.begin(), scores.end());
  const double median = scores[scores.size() / 2];
  std::ofstream out(argv[4]);
  int written = 0;
  int poor = 0;
  int failed = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!aligned[i].aligned) {
      ++failed;
      continue;
    }
    if (aligned[i].score < median - min_score) {
      std::fprintf(stderr, "qx_align: %s left out (score %.1f, median %.1f)\n", lines[i].id.c_str(),
                   aligned[i].score, median);
      ++poor;
      continue;
    }
    out << qx::voice::FormatPromptLabels({lines[i].id, aligned[i].phones});
    ++written;
  }
  if (!out) {
    std::fprintf(stderr, "qx_align: cannot write %s\n", argv[4]);
    return 1;
  }
  std::printf("aligned %d of %zu lines (%d recordings unreadable, %d without a path, %d left out by score)\n", written,
              lines.size() + static_cast<size_t>(unread), unread, failed, poor);
  return 0;
}

bool ReadLabels(const std::string& path, std::map<std::string, std::vector<qx::tools::AudioPhone>>* out) {
  std::string text;
  if (!ReadFile(path, &text)) {
    std::fprintf(stderr, "qx_align: cannot read %s\n", path.c_str());
    return false;
  }
  int32_t bad = 0;
  for (auto& prompt : qx::voice::ParsePromptLabels(text, &bad)) (*out)[prompt.id] = std::move(prompt.phones);
  if (bad > 0) std::fprintf(stderr, "qx_align: %s: %d bad lines\n", path.c_str(), bad);
  return true;
}

int Agreement(int argc, char** argv) {
  if (argc != 4 && argc != 6) return Usage();
  double tolerance = 0.02;
  if (argc == 6) {
    if (std::string(argv[4]) != "--tolerance") return Usage();
    tolerance = std::atof(argv[5]);
    if (!(tolerance > 0.0)) return Usage();
  }
  std::map<std::string, std::vector<qx::tools::AudioPhone>> reference;
  std::map<std::string, std::vector<qx::tools::AudioPhone>> labels;
  if (!ReadLabels(argv[2], &reference) || !ReadLabels(argv[3], &labels)) return 1;
  qx::voice::BoundaryAgreement agreement;
  for (const auto& [id, phones] : reference) {
    const auto it = labels.find(id);
    qx::voice::AddBoundaryAgreement(phones, it != labels.end() ? it->second : std::vector<qx::tools::AudioPhone>{},
                                    tolerance, &agreement);
  }
  std::printf("%d of %d boundaries within %.0f ms (%.1f%%) on %d prompts (%d not aligned as the reference)\n",
              agreement.within, agreement.boundaries, 1000.0 * tolerance, 100.0 * agreement.Share(), agreement.lines,
              agreement.lines_missing);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "prompts") return Prompts(argc, argv);
  if (command == "train") return Train(argc, argv);
  if (command == "agreement") return Agreement(argc, argv);
  return Usage();
}
