// The recogniser's side of the voice tests: shell commands, the words of a
// text, the word errors of a hypothesis, and Debian's pocketsphinx with its
// US English model hearing a set of WAVE files of a folder.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace qx::test::voices {

struct Shell {
  int status = -1;
  std::string output;
};

// Runs a shell command, its standard error joined to its output.
Shell RunCommand(const std::string& command);
bool Installed(const std::string& program);

// Lower-case words of letters and apostrophes.
std::vector<std::string> Words(const std::string& text);

// Substitutions, deletions and insertions that turn the reference into the
// hypothesis, at the fewest.
int WordErrors(const std::vector<std::string>& reference, const std::vector<std::string>& hypothesis);

// Every file "<name>.wav" of the folder as if recorded in a quiet room: a
// quarter second before and after the speech and a faint noise floor
// throughout (-70 dB). Synthetic sentences start on their first phone; the
// recogniser loses first words that start on the file's first frame or that
// follow digital silence. False when sox fails on a file.
bool ConditionForRecogniser(const TempDir& dir, const std::vector<std::string>& names);

// What the recogniser hears in each file "<name>.wav" of the folder, by name.
std::map<std::string, std::string> Recognise(const TempDir& dir, const std::vector<std::string>& names,
                                             std::string* failure);

}  // namespace qx::test::voices
