// The Canadian French part of the review tool: libqx_cfr's analysis log
// (its lines are those of the English libraries') and espeak-ng's French
// reading of each word as the reference, turned into the French phone set
// as the French data build turns it (the word read before a consonant and
// before a vowel, then the Québec affricates and lax vowels). espeak-ng runs
// through the build's own renderer, tools/qx_espeak, whose path the
// reference names; the words go to it in a file, never on a command line.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "english_log.h"
#include "lib/cfr_lexicon.h"
#include "lang/cfr/analysis/phone_set.h"
#include "review_language.h"

namespace qx::review {

const char* const kLibraryCharset = "WINDOWS-1252";

std::vector<Sentence> ParseLog(std::string_view log) { return ParseEnglishLog(log, kLibraryCharset); }

namespace {

namespace fs = std::filesystem;

// Phone names without their stress digits: French stress falls on the last
// syllable of the group, not of the word, and the log marks it by word.
std::string Unstressed(const std::string& phones) {
  std::istringstream in(phones);
  std::string out;
  for (std::string name; in >> name;) {
    while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.pop_back();
    if (!out.empty()) out += ' ';
    out += name;
  }
  return out;
}

std::string Names(const std::vector<uint8_t>& codes) {
  std::string names;
  for (const uint8_t code : codes) {
    if (code < 1 || code > cfr::CTA_PHONESETLEN) continue;
    if (!names.empty()) names += ' ';
    names += cfr::CTA_PHONESET[code - 1];
  }
  return names;
}

// The mnemonics of the word alone out of espeak-ng's reading of "WORD papa"
// or "WORD ami": everything before the last blank.
std::string OwnWord(const std::string& mnemonics) {
  const size_t blank = mnemonics.rfind(' ');
  return blank == std::string::npos ? std::string() : mnemonics.substr(0, blank);
}

class EspeakReference : public Reference {
 public:
  explicit EspeakReference(std::string renderer) : renderer_(std::move(renderer)) {}

  std::vector<Verdict> Check(const Sentence& sentence) const override {
    std::vector<Verdict> verdicts(sentence.words.size());
    const std::map<std::string, std::string> rendered = Render(sentence);
    for (size_t i = 0; i < sentence.words.size(); ++i) {
      const auto consonant = rendered.find(std::to_string(i) + "c");
      const auto vowel = rendered.find(std::to_string(i) + "v");
      if (consonant == rendered.end() || vowel == rendered.end()) continue;
      tools::CfrSpoken spoken;
      if (!tools::ReadCfrSpoken(OwnWord(consonant->second), OwnWord(vowel->second), &spoken) ||
          spoken.phones.empty()) {
        continue;
      }
      tools::QuebecReading(&spoken.phones, !spoken.english);
      const std::string reference = Unstressed(Names(spoken.phones));
      const std::string said = Unstressed(sentence.words[i].phones);
      Verdict& verdict = verdicts[i];
      verdict.reference = reference;
      // The word may end on its liaison consonant, which the reference
      // gives only in the reading before a vowel.
      const bool linked = said.size() > reference.size() && said.compare(0, reference.size(), reference) == 0 &&
                          said[reference.size()] == ' ' && said.find(' ', reference.size() + 1) == std::string::npos;
      verdict.mark = said == reference || linked ? Mark::kAgrees : Mark::kDiffers;
    }
    return verdicts;
  }

 private:
  // espeak-ng's mnemonics of every word before "papa" (id "<n>c") and
  // before "ami" (id "<n>v").
  std::map<std::string, std::string> Render(const Sentence& sentence) const {
    std::map<std::string, std::string> rendered;
    char folder_template[] = "/tmp/qx_review_cfr.XXXXXX";
    if (mkdtemp(folder_template) == nullptr) return rendered;
    const fs::path folder(folder_template);
    const std::string lines = (folder / "words.txt").string();
    const std::string output = (folder / "mnemonics.txt").string();
    {
      std::ofstream out(lines);
      for (size_t i = 0; i < sentence.words.size(); ++i) {
        out << i << "c\t" << sentence.words[i].text << " papa\n";
        out << i << "v\t" << sentence.words[i].text << " ami\n";
      }
    }
    const pid_t child = fork();
    if (child == 0) {
      const char* const argv[] = {renderer_.c_str(), "--phonemes", "--voice", "fr", lines.c_str(), output.c_str(),
                                  nullptr};
      std::freopen("/dev/null", "w", stderr);
      execv(renderer_.c_str(), const_cast<char* const*>(argv));
      _exit(127);
    }
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      std::ifstream in(output);
      for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) rendered[line.substr(0, tab)] = line.substr(tab + 1);
      }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return rendered;
  }

  std::string renderer_;
};

}  // namespace

std::unique_ptr<Reference> LoadReference(const std::string& path, std::string* error) {
  if (access(path.c_str(), X_OK) != 0 || fs::is_directory(path)) {
    *error = path + ": not the program tools/qx_espeak (espeak-ng's renderer of the French data build)";
    return nullptr;
  }
  return std::make_unique<EspeakReference>(path);
}

}  // namespace qx::review
