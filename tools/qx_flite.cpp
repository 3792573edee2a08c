// qx_flite: renders lines of text with flite's kal16 diphone voice.
//
//   qx_flite [--jobs <n>] <lines> <folder>
//
// Every "id<TAB>text" line of <lines> is spoken as one utterance and written
// as "<folder>/<id>.wav" and "<folder>/<id>.lab": the files that
// "flite -voice kal16 -psdur -t <text> -o <id>.wav" writes, and the text it
// prints, "name:end " for every phone (end in seconds, three decimals) and a
// newline. One process renders many lines, so the voice and lexicon are set
// up once per worker instead of once per line. Lines are shared among <n>
// worker processes; each utterance is synthesised from its own text alone,
// so the files are the same whatever the number of jobs.
#include <flite.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "corpus_lines.h"

extern "C" cst_voice* register_cmu_us_kal16(const char* voxdir);

namespace {

using Line = qx::tools::CorpusLine;

// One line's audio and phone timings.
bool Render(cst_voice* voice, const Line& line, const std::string& folder) {
  cst_utterance* utterance = flite_synth_text(line.text.c_str(), voice);
  if (utterance == nullptr) {
    std::fprintf(stderr, "qx_flite: %s: no speech\n", line.id.c_str());
    return false;
  }
  std::string timings;
  char item[256];
  for (cst_item* s = relation_head(utt_relation(utterance, "Segment")); s != nullptr; s = item_next(s)) {
    std::snprintf(item, sizeof(item), "%s:%1.3f ", item_feat_string(s, "name"), item_feat_float(s, "end"));
    timings += item;
  }
  timings += '\n';
  const std::string wave = folder + line.id + ".wav";
  const std::string labels = folder + line.id + ".lab";
  flite_process_output(utterance, wave.c_str(), FALSE);
  delete_utterance(utterance);
  std::ofstream out(labels, std::ios::binary);
  out << timings;
  out.close();
  if (!out || !std::filesystem::exists(wave)) {
    std::fprintf(stderr, "qx_flite: %s: cannot write its files in %s\n", line.id.c_str(), folder.c_str());
    return false;
  }
  return true;
}

// Renders every line whose number is `worker` modulo `jobs`.
int Work(const std::vector<Line>& lines, size_t worker, size_t jobs, const std::string& folder) {
  flite_init();
  cst_voice* voice = register_cmu_us_kal16(nullptr);
  if (voice == nullptr) {
    std::fprintf(stderr, "qx_flite: flite's kal16 voice does not load\n");
    return 1;
  }
  int failed = 0;
  for (size_t i = worker; i < lines.size(); i += jobs) failed += Render(voice, lines[i], folder) ? 0 : 1;
  return failed == 0 ? 0 : 1;
}

int Usage() {
  std::fprintf(stderr, "usage: qx_flite [--jobs <n>] <lines> <folder>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int jobs = 1;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--jobs" && i + 1 < argc) {
      jobs = std::atoi(argv[++i]);
    } else if (!arg.empty() && arg[0] != '-') {
      paths.push_back(arg);
    } else {
      return Usage();
    }
  }
  if (paths.size() != 2 || jobs < 1 || jobs > 256) return Usage();
  std::vector<Line> lines;
  if (!qx::tools::ReadCorpusLines(paths[0], "qx_flite", lines)) return 1;
  std::string folder = paths[1];
  if (folder.back() != '/') folder += '/';
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);

  const size_t workers = std::min<size_t>(size_t(jobs), std::max<size_t>(lines.size(), 1));
  if (workers == 1) return Work(lines, 0, 1, folder);
  const bool done = qx::tools::RunWorkers(workers, workers, "qx_flite",
                                          [&](size_t worker) { return Work(lines, worker, workers, folder); });
  return done ? 0 : 1;
}
