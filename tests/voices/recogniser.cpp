/*
 * Drives command-line tools through the shell and judges speech by what a recogniser writes down.
 * The waves are first conditioned in place, then named in a control file for one batch run, whose
 * hypothesis file is parsed into a map from name to words; the error rate compares that map with
 * the texts spoken. Both ways of recognising share one runner and differ in the language
 * arguments. A separate part writes a copy of a voice whose unit records are permuted, rebuilding
 * the check values and the seal that depend on them.
 */
#include "voices/recogniser.h"

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>

#include "core/runtime/data_check.h"
#include "support/voice_seal.h"

namespace qx::test::voices {

// The output is read to its end before pclose, so a talkative command cannot block on a full pipe.
// Status stays -1 when the pipe cannot be opened, and is -1 too when the shell did not exit
// normally.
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
  // The added blank ends the last word. Anything but a letter or an apostrophe separates, so "It's
  // a Dog!" gives it's, a, dog. The casts keep negative char values out of the ctype functions,
  // where they are undefined.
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

// Edit distance in a single row: before turn i, row[j] is the cost of turning the first i - 1
// reference words into the first j heard ones. For "a b" against "b" the row goes from 0 1 to 1 1
// to 2 1, and the answer is 1, the deletion of "a".
int WordErrors(const std::vector<std::string>& reference, const std::vector<std::string>& hypothesis) {
  std::vector<int> row(hypothesis.size() + 1);
  for (size_t j = 0; j <= hypothesis.size(); ++j) row[j] = static_cast<int>(j);
  for (size_t i = 1; i <= reference.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (size_t j = 1; j <= hypothesis.size(); ++j) {
      const int substitution = diagonal + (reference[i - 1] == hypothesis[j - 1] ? 0 : 1);
      // Saves the previous row's value before it is overwritten; the next column needs it as its
      // diagonal.
      diagonal = row[j];
      row[j] = std::min({substitution, row[j] + 1, row[j - 1] + 1});
    }
  }
  return row[hypothesis.size()];
}

// Rewrites each wave in place, so a second call on the same names would pad them again. The waves
// must be 16 kHz like the noise for sox to mix them, and the noise lasts 30 seconds, which bounds
// the length it covers.
bool ConditionForRecogniser(const TempDir& dir, const std::vector<std::string>& names) {
  const std::string noise = dir.File("noise.wav");
  if (RunCommand("sox -R -V1 -n -r 16000 -c 1 -b 16 '" + noise + "' synth 30 whitenoise vol 0.0003").status != 0) {
    return false;
  }
  for (const std::string& name : names) {
    const std::string wave = dir.File(name + ".wav");
    const std::string padded = dir.File("padded.wav");
    // The explicit volumes of 1 stop sox from scaling down each input of a mix. A mix is as long
    // as its longest input, here usually the noise, so it is trimmed to the padded length.
    if (RunCommand("sox -R -V1 '" + wave + "' '" + padded + "' pad 0.25 0.25 && sox -R -V1 -m -v 1 '" + padded +
                   "' -v 1 '" + noise + "' '" + wave + "' trim 0 $(soxi -D '" + padded + "')")
            .status != 0) {
      return false;
    }
  }
  return true;
}

namespace {

// File names are appended directly, so the trailing slash has to stay.
constexpr const char* kModel = "/usr/share/pocketsphinx/model/en-us/";

// Runs the recogniser over the files with the given language arguments and
// reads what it heard.
std::map<std::string, std::string> RunRecogniser(const TempDir& dir, const std::vector<std::string>& names,
                                                 const std::string& language, std::string* failure) {
  std::string control;
  for (const std::string& name : names) control += name + "\n";
  const std::string ctl = dir.Write("recognise.ctl", control);
  const std::string hyp = dir.File("recognised.hyp");
  // Two runs can share a folder; without this a failed second run would hand back the words of the
  // first.
  std::filesystem::remove(hyp);
  // The control file holds bare names, to which the recogniser adds the folder and ".wav". It
  // skips 44 bytes and takes the rest as samples, so the waves need a plain 44-byte header.
  const Shell run = RunCommand("pocketsphinx_batch -hmm " + std::string(kModel) + "en-us " + language + " -ctl '" +
                               ctl + "' -cepdir '" + dir.path() + "' -cepext .wav -adcin yes -adchdr 44 -hyp '" +
                               hyp + "'");
  // Keeps the last 2000 characters, since the log is long and an error tends to stand at its end.
  if (run.status != 0) *failure = run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0);
  // "words (id score)" per file.
  std::map<std::string, std::string> heard;
  std::istringstream in(TempDir::Read(hyp));
  for (std::string line; std::getline(in, line);) {
    // For "the cat (emily-3 -1234)" the name is "emily-3" and the words are "the cat". A line that
    // starts with the bracket means nothing was heard and gives an empty string.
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

// The dictionary's word of an entry line: "word" or "word(2)" before the
// first blank.
std::string EntryWord(const std::string& line) {
  // "read(2) R EH D" gives "read", so alternative pronunciations count as the same word.
  const std::string head = line.substr(0, line.find_first_of(" \t"));
  return head.substr(0, head.find('('));
}

// Sets the message and answers false.
bool Fail(std::string* error, const std::string& message) {
  *error = message;
  return false;
}

// Both readers are little-endian and check no bounds; the caller has to make sure the bytes are
// there.
uint16_t Read16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
         static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Gives every unit of a part file (column layout) the fixed record and the
// data-file index of another unit: where its audio and pitch marks lie.
bool ShuffleUnitRecords(std::vector<uint8_t>* bytes, std::string* error) {
  // The layout walked here is a length byte and a header string, a 16-bit count of data files,
  // their entries, a 32-bit unit count, a 16-bit record size, the records, then one byte per unit.
  // Every check comes before the first write, so a refused index is left unchanged.
  std::vector<uint8_t>& b = *bytes;
  const std::string head = "ver.";
  if (b.empty() || b.size() < 1u + b[0] || b[0] < head.size() ||
      std::string(b.begin() + 1, b.begin() + 1 + static_cast<long>(head.size())) != head) {
    *error = "not a column-layout unit index";
    return false;
  }
  size_t at = 1u + b[0];
  if (b.size() < at + 2) return Fail(error, "truncated data-file list");
  const uint16_t files = Read16(b, at);
  at += 2;
  for (uint16_t f = 0; f < files; ++f) {
    if (b.size() < at + 2) return Fail(error, "truncated data-file list");
    // An entry is a 16-bit length, that many bytes and one more: a name of 5 bytes takes 8. A jump
    // past the end is caught by the next size check.
    at += 2u + Read16(b, at) + 1u;
  }
  if (b.size() < at + 6) return Fail(error, "truncated unit count");
  const uint32_t units = Read32(b, at);
  const uint16_t record = Read16(b, at + 4);
  at += 6;
  const size_t columns = at + static_cast<size_t>(units) * record;
  // At least two units are needed for a shuffle, and units - 1 below would wrap round for none.
  // Bytes after the one-byte column are allowed and stay as they are.
  if (units < 2 || record < 19 || b.size() < columns + units) return Fail(error, "truncated unit records");
  // A fixed shuffle (Fisher-Yates on a fixed-seed generator), the same on
  // every run.
  std::vector<uint32_t> order(units);
  for (uint32_t u = 0; u < units; ++u) order[u] = u;
  std::mt19937 random(45);
  // The standard fixes the sequence of mt19937 but not the results of std::shuffle, so the swaps
  // are spelt out to get the same order with any library.
  for (uint32_t u = units - 1; u > 0; --u) std::swap(order[u], order[random() % (u + 1)]);
  // Records are read from a copy because those in b are overwritten as the loop goes. Record and
  // index byte move together, as both are taken from order[u].
  const std::vector<uint8_t> original = b;
  for (uint32_t u = 0; u < units; ++u) {
    std::copy_n(original.begin() + static_cast<long>(at + size_t{order[u]} * record), record,
                b.begin() + static_cast<long>(at + size_t{u} * record));
    b[columns + u] = original[columns + order[u]];
  }
  return true;
}

}  // namespace

std::map<std::string, std::string> Recognise(const TempDir& dir, const std::vector<std::string>& names,
                                             std::string* failure) {
  const std::string model = kModel;
  return RunRecogniser(dir, names, "-lm " + model + "en-us.lm.bin -dict " + model + "cmudict-en-us.dict", failure);
}

std::vector<std::string> DictionaryWords() {
  std::ifstream in(std::string(kModel) + "cmudict-en-us.dict");
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);) {
    const std::string word = EntryWord(line);
    if (!word.empty() && (words.empty() || words.back() != word)) words.push_back(word);
  }
  // Callers can use a binary search on the result. The sort also brings together duplicates that
  // were not neighbours in the file.
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

std::map<std::string, std::string> RecogniseInVocabulary(const TempDir& dir, const std::vector<std::string>& names,
                                                         const std::vector<std::string>& texts, std::string* failure) {
  std::set<std::string> vocabulary;
  for (const std::string& text : texts) {
    for (const std::string& word : Words(text)) vocabulary.insert(word);
  }
  std::string entries;
  std::set<std::string> found;
  std::ifstream in(std::string(kModel) + "cmudict-en-us.dict");
  for (std::string line; std::getline(in, line);) {
    const std::string word = EntryWord(line);
    if (vocabulary.count(word) != 0) {
      // Keeps the whole line, so all pronunciations of a word reach the small dictionary.
      entries += line + "\n";
      found.insert(word);
    }
  }
  std::string missing;
  for (const std::string& word : vocabulary) {
    // Missing words end the call before the recogniser runs. An unreadable dictionary shows up
    // here too, as every word missing.
    if (found.count(word) == 0) missing += " " + word;
  }
  if (!missing.empty()) {
    *failure = "words missing from the recogniser's dictionary:" + missing;
    return {};
  }
  std::string loop;
  for (const std::string& word : vocabulary) loop += (loop.empty() ? "" : " | ") + word;
  const std::string grammar = dir.Write("vocabulary.gram", "#JSGF V1.0;\ngrammar vocabulary;\npublic <words> = ( " +
                                                                 loop + " )*;\n");
  const std::string dictionary = dir.Write("vocabulary.dict", entries);
  // A word costs more than the default insertion penalty: with a loop of
  // words and no language model the recogniser otherwise fills every pause
  // and every long vowel with "a" and "the".
  return RunRecogniser(dir, names, "-jsgf '" + grammar + "' -dict '" + dictionary + "' -wip 1e-3", failure);
}

// Errors and words are summed over all files before dividing: 1 error in 4 words and 3 in 6 give
// 40%, not the average of 25 and 50. A file absent from the map counts all its words as errors,
// and insertions can take the rate above 100.
double ErrorRate(const std::map<std::string, std::string>& heard, const std::vector<std::string>& names,
                 const std::vector<std::string>& texts, const std::string& label) {
  int errors = 0;
  int words = 0;
  for (size_t n = 0; n < names.size() && n < texts.size(); ++n) {
    const auto it = heard.find(names[n]);
    const std::string hypothesis = it != heard.end() ? it->second : std::string();
    const std::vector<std::string> reference = Words(texts[n]);
    errors += WordErrors(reference, Words(hypothesis));
    words += static_cast<int>(reference.size());
    std::printf("    %-14s %s\n", label.c_str(), hypothesis.c_str());
  }
  return words == 0 ? 0.0 : 100.0 * errors / words;
}

// The target should be a fresh folder, as making a link fails where the name already exists.
bool ShuffledVoiceCopy(const std::string& data_root, const std::vector<std::string>& keys,
                       const std::string& broken_root, std::string* error) {
  namespace fs = std::filesystem;
  const fs::path from(data_root);
  const fs::path to(broken_root);
  std::set<fs::path> voices;
  for (const std::string& key : keys) voices.insert("data-" + key);
  std::error_code code;
  fs::create_directories(to, code);
  if (code) return Fail(error, "cannot make " + broken_root);
  for (const fs::directory_entry& entry : fs::directory_iterator(from, code)) {
    const fs::path name = entry.path().filename();
    // The link target is made absolute because a relative one would be resolved from the link's
    // own folder.
    if (voices.count(name) == 0) fs::create_symlink(fs::absolute(entry.path()), to / name, code);
    if (code) return Fail(error, "cannot link " + entry.path().string());
  }
  for (const fs::path& voice : voices) {
    if (!fs::is_directory(from / voice)) return Fail(error, data_root + voice.string() + " is not a voice folder");
    // The broken copy is built as a builder would write it: its unit index
    // with check values of its own, and every other file of the voice bound
    // again to the seal these give, so that the load takes it.
    int shuffled = 0;
    std::vector<std::pair<fs::path, fs::path>> bound;  // the voice's other files, from and to
    // A folder is visited before its contents, so its copy exists by the time its files are
    // written.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from / voice, code)) {
      const fs::path target = to / voice / fs::relative(entry.path(), from / voice);
      if (entry.is_directory()) {
        fs::create_directories(target, code);
      } else if (entry.path().parent_path().filename() == "mc_idx_tbl" && entry.path().extension() == ".idx") {
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!qx::ReadDataTrailer(bytes, nullptr)) return Fail(error, entry.path().string() + ": no check value");
        // The old check value is cut off so that only content is shuffled; a new one is computed
        // over the changed bytes and appended.
        bytes.resize(bytes.size() - qx::kCheckTrailerSize);
        if (!ShuffleUnitRecords(&bytes, error)) return Fail(error, entry.path().string() + ": " + *error);
        const auto trailer = qx::DataCheckTrailer(target.string(), bytes, qx::CheckScope::kContent);
        bytes.insert(bytes.end(), trailer.begin(), trailer.end());
        std::ofstream out(target, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return Fail(error, "cannot write " + target.string());
        ++shuffled;
      } else if (entry.path().filename() == "dblist.idx") {
        fs::create_symlink(fs::absolute(entry.path()), target, code);
      } else {
        // These files wait until the loop is over, because the seal they are bound to comes from
        // the shuffled index on disk.
        bound.emplace_back(entry.path(), target);
      }
      if (code) return Fail(error, "cannot copy " + entry.path().string());
    }
    const uint64_t seal = VoiceSealOfFolder((to / voice / "M16").string() + "/");
    if (seal == 0) return Fail(error, voice.string() + ": cannot read its unit index");
    for (const auto& [source, target] : bound) {
      std::ofstream out(target, std::ios::binary);
      out << BoundToSeal(target.string(), TempDir::Read(source.string()), seal);
      if (!out) return Fail(error, "cannot write " + target.string());
    }
    // Without a shuffled index the copy would speak like the good voice, and a test expecting it
    // to fail would be misled.
    if (shuffled == 0) return Fail(error, voice.string() + " has no unit index");
  }
  return true;
}

}  // namespace qx::test::voices
