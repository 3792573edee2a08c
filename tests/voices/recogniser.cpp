#include "voices/recogniser.h"

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

namespace qx::test::voices {

Shell RunCommand(const std::string& command) {
  Shell result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

bool Installed(const std::string& program) { return RunCommand("command -v " + program).status == 0; }

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text + " ") {
    if (std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '\'') {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

int WordErrors(const std::vector<std::string>& reference, const std::vector<std::string>& hypothesis) {
  std::vector<int> row(hypothesis.size() + 1);
  for (size_t j = 0; j <= hypothesis.size(); ++j) row[j] = static_cast<int>(j);
  for (size_t i = 1; i <= reference.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (size_t j = 1; j <= hypothesis.size(); ++j) {
      const int substitution = diagonal + (reference[i - 1] == hypothesis[j - 1] ? 0 : 1);
      diagonal = row[j];
      row[j] = std::min({substitution, row[j] + 1, row[j - 1] + 1});
    }
  }
  return row[hypothesis.size()];
}

bool ConditionForRecogniser(const TempDir& dir, const std::vector<std::string>& names) {
  const std::string noise = dir.File("noise.wav");
  if (RunCommand("sox -R -V1 -n -r 16000 -c 1 -b 16 '" + noise + "' synth 30 whitenoise vol 0.0003").status != 0) {
    return false;
  }
  for (const std::string& name : names) {
    const std::string wave = dir.File(name + ".wav");
    const std::string padded = dir.File("padded.wav");
    if (RunCommand("sox -R -V1 '" + wave + "' '" + padded + "' pad 0.25 0.25 && sox -R -V1 -m -v 1 '" + padded +
                   "' -v 1 '" + noise + "' '" + wave + "' trim 0 $(soxi -D '" + padded + "')")
            .status != 0) {
      return false;
    }
  }
  return true;
}

std::map<std::string, std::string> Recognise(const TempDir& dir, const std::vector<std::string>& names,
                                             std::string* failure) {
  const std::string model = "/usr/share/pocketsphinx/model/en-us/";
  std::string control;
  for (const std::string& name : names) control += name + "\n";
  const std::string ctl = dir.Write("recognise.ctl", control);
  const std::string hyp = dir.File("recognised.hyp");
  const Shell run = RunCommand("pocketsphinx_batch -hmm " + model + "en-us -lm " + model + "en-us.lm.bin -dict " +
                               model + "cmudict-en-us.dict -ctl '" + ctl + "' -cepdir '" + dir.path() +
                               "' -cepext .wav -adcin yes -adchdr 44 -hyp '" + hyp + "'");
  if (run.status != 0) *failure = run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0);
  // "words (id score)" per file.
  std::map<std::string, std::string> heard;
  std::istringstream in(TempDir::Read(hyp));
  for (std::string line; std::getline(in, line);) {
    const size_t open = line.rfind(" (");
    const size_t open_id = line.rfind('(');
    if (open_id == std::string::npos) continue;
    std::istringstream id(line.substr(open_id + 1));
    std::string name;
    id >> name;
    heard[name] = open == std::string::npos ? std::string() : line.substr(0, open);
  }
  return heard;
}

}  // namespace qx::test::voices
