// What the corpus renderers (qx_espeak, qx_flite) share: the "id<TAB>text"
// line lists they read (one utterance a line, its id naming the files
// written for it), and the worker processes they render in.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace qx::tools {

struct CorpusLine {
  std::string id;
  std::string text;
};

// Reads the lines of `path` into `lines`. A line whose id is empty, holds a
// '/' or is "." or ".." (it would name a file outside the folder), or that has
// no text after the tab, is skipped and counted on stderr under `tool`'s name.
// False (and a message) when the file cannot be read.
inline bool ReadCorpusLines(const std::string& path, const char* tool, std::vector<CorpusLine>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read %s\n", tool, path.c_str());
    return false;
  }
  int malformed = 0;
  for (std::string text; std::getline(in, text);) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const size_t tab = text.find('\t');
    const std::string id = tab == std::string::npos ? std::string() : text.substr(0, tab);
    const bool plain_id = !id.empty() && id.find('/') == std::string::npos && id != "." && id != "..";
    if (!plain_id || tab + 1 >= text.size()) {
      malformed += text.empty() ? 0 : 1;
      continue;
    }
    lines.push_back({id, text.substr(tab + 1)});
  }
  if (malformed > 0) std::fprintf(stderr, "%s: %d malformed lines skipped\n", tool, malformed);
  return true;
}

// Runs work(0) to work(count - 1), each in a process of its own (its answer
// the process's exit status), at most `at_once` at a time. False when one
// fails or cannot be started (said under `tool`'s name; none is started
// after it).
template <class Work>
bool RunWorkers(size_t count, size_t at_once, const char* tool, Work work) {
  bool ok = true;
  size_t running = 0;
  const auto reap = [&] {
    int status = 0;
    if (wait(&status) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
    --running;
  };
  for (size_t k = 0; k < count; ++k) {
    if (running >= at_once) reap();
    const pid_t pid = fork();
    if (pid == 0) _exit(work(k));
    if (pid < 0) {
      std::fprintf(stderr, "%s: cannot start a worker\n", tool);
      ok = false;
      break;
    }
    ++running;
  }
  while (running > 0) reap();
  return ok;
}

}  // namespace qx::tools
