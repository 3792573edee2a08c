// The recogniser's side of the voice tests: shell commands, the words of a
// text, the word errors of a hypothesis, Debian's pocketsphinx with its US
// English model hearing a set of WAVE files of a folder (with its whole
// vocabulary, or only the words of the sentences spoken), and a copy of a
// voice with its unit audio shuffled (a broken voice the measures must
// reject).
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

// The same, with a recogniser that knows only the words of the texts, in any
// order and number (a loop of them, their pronunciations from the model's
// dictionary). With the model's 130,000 words the US model hears 8 kHz and
// British speech so poorly that a good voice and noise score alike; with a
// few hundred it misses few words of clear speech, while speech whose
// sounds do not match their words still scores near or above 100% (it
// hears short words everywhere). Fails, naming them, when words of the
// texts are missing from the dictionary.
std::map<std::string, std::string> RecogniseInVocabulary(const TempDir& dir, const std::vector<std::string>& names,
                                                         const std::vector<std::string>& texts, std::string* failure);

// The words of the model's dictionary.
std::vector<std::string> DictionaryWords();

// The word error rate in percent of the files "<names[n]>" heard as given,
// each file having said texts[n]; prints what was heard of each under the
// label.
double ErrorRate(const std::map<std::string, std::string>& heard, const std::vector<std::string>& names,
                 const std::vector<std::string>& texts, const std::string& label);

// A data root at broken_root that holds the voices of data_root, the voices
// "data-<key>" of the keys broken: every unit plays the audio and pitch marks
// of another unit (a fixed shuffle), its selection data unchanged. The
// broken voices' other files are copies bound to the seal of their changed
// unit index; the other files of the root are links to data_root's. False
// with a message when a voice cannot be read.
bool ShuffledVoiceCopy(const std::string& data_root, const std::vector<std::string>& keys,
                       const std::string& broken_root, std::string* error);

}  // namespace qx::test::voices
