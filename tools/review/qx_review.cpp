// qx_review, qx_review_bre, ...: reads a text file through one language
// library's analysis log and prints, sentence by sentence, each word as said
// with its phones and what the log tells of it, marking the words whose
// phones an independent reference does not give ('*') or does not know ('?'),
// so that a reviewer reads the disagreements first. One driver, built once
// per library with its language's part (review_language.h): QX_REVIEW_SUFFIX
// names the library's suffix, QX_REVIEW_HEADER its header, QX_REVIEW_NAME the
// program, QX_REVIEW_DATA the default data folder and QX_REVIEW_REFERENCE the
// reference's default location.
//
//   qx_review [options] FILE
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include QX_REVIEW_HEADER
#include "review_language.h"

// Two macros are needed because ## pastes its operands unexpanded: the outer one lets
// QX_REVIEW_SUFFIX expand first. With the suffix bre, QX_REVIEW_FN(QX_LOADTTS) becomes
// QX_LOADTTS_bre; pasted directly it would end in the macro's own name.
#define QX_REVIEW_PASTE_(name, suffix) name##_##suffix
#define QX_REVIEW_PASTE(name, suffix) QX_REVIEW_PASTE_(name, suffix)
#define QX_REVIEW_FN(name) QX_REVIEW_PASTE(name, QX_REVIEW_SUFFIX)

namespace {

using qx::review::Mark;
using qx::review::Sentence;
using qx::review::Verdict;

constexpr int kAnalysisLog = 7;  // the report mode of the analysis log, without audio

const char kUsage[] =
    "usage: " QX_REVIEW_NAME " [options] FILE\n"
    "Reads each line of the UTF-8 FILE (\"-\": standard input) through the\n"
    "library's analysis log and prints every sentence with its words as said,\n"
    "their phones and flags. A word is marked '*' when the reference gives\n"
    "other phones (shown after it) and '?' when the reference lacks it.\n"
    "  -d, --data DIR        engine data folder; default $QX_DATA, else\n"
    "                        " QX_REVIEW_DATA "\n"
    "  -v, --voice VOICE     voice key or number; default: the library's default\n"
    "  -r, --reference PATH  the reference; default " QX_REVIEW_REFERENCE "\n"
    "      --flagged         print only the sentences with a marked word\n"
    "  -h, --help            this text\n";

// The voice's index: a number, or a key of the voice table (any case).
bool FindVoice(const std::string& name, int* index) {
  char key[256];
  char folder[256];
  // The return value of this call serves as the number of voices; the key and folder of row 0 go
  // unused here.
  const int count = QX_REVIEW_FN(QX_SpeakersInfo)(0, key, folder);
  char* end = nullptr;
  const long number = std::strtol(name.c_str(), &end, 10);
  // Only a name that is a number to its last character is taken as an index: "3" is, "3x" goes on
  // to the key search. A number out of range fails here without trying the keys.
  if (end != name.c_str() && *end == '\0') {
    *index = static_cast<int>(number);
    // The test is on the long, so a number too large for an int is refused whatever the cast above
    // made of it.
    return number >= 0 && number < count;
  }
  for (int row = 0; row < count; ++row) {
    if (QX_REVIEW_FN(QX_SpeakersInfo)(row, key, folder) >= 0 && strcasecmp(key, name.c_str()) == 0) {
      *index = row;
      return true;
    }
  }
  return false;
}

// A file that cannot be opened gives an empty string, not an error. Binary mode hands the log's
// bytes on unchanged, still in the library's encoding, which ParseLog expects.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Totals of the closing summary. A refused line counts in both lines and refused, so ten lines
// with text of which two fail show as 10 and 2.
struct Counts {
  int lines = 0, sentences = 0, flagged_sentences = 0, words = 0, differing = 0, unknown = 0, refused = 0;
};

void PrintSentence(int line, const Sentence& sentence, const std::vector<Verdict>& verdicts) {
  size_t width = 0;
  for (const auto& word : sentence.words) width = std::max(width, word.text.size());
  std::printf("%d: %s\n", line, sentence.text.c_str());
  for (size_t k = 0; k < sentence.words.size(); ++k) {
    const auto& word = sentence.words[k];
    // A word without a verdict is shown as unknown. This also keeps verdicts[k] below in bounds,
    // since kDiffers can only come from an existing verdict.
    const Mark mark = k < verdicts.size() ? verdicts[k].mark : Mark::kUnknown;
    const char sign = mark == Mark::kDiffers ? '*' : mark == Mark::kUnknown ? '?' : ' ';
    std::string shown = word.phones;
    if (!word.tags.empty()) shown += "  (" + word.tags + ")";
    std::printf("  %c %-*s  %s", sign, static_cast<int>(width), word.text.c_str(), shown.c_str());
    if (mark == Mark::kDiffers) std::printf("    reference: %s", verdicts[k].reference.c_str());
    std::printf("\n");
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  // A QX_DATA that is set but empty still replaces the built-in default; --data overrides both.
  std::string data = std::getenv("QX_DATA") != nullptr ? std::getenv("QX_DATA") : QX_REVIEW_DATA;
  std::string voice_name;
  std::string reference_path = QX_REVIEW_REFERENCE;
  std::string file;
  bool flagged_only = false;
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    // Takes the next argument as the option's value, whatever it looks like, and moves k past it
    // so that the loop doesn't read it again. Usage errors exit with 2, failures of the reference,
    // engine or files with 1.
    auto value = [&](std::string* out) {
      if (k + 1 >= argc) {
        std::fprintf(stderr, QX_REVIEW_NAME ": %s needs a value\n", argv[k]);
        std::exit(2);
      }
      *out = argv[++k];
    };
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "-d" || arg == "--data") {
      value(&data);
    } else if (arg == "-v" || arg == "--voice") {
      value(&voice_name);
    } else if (arg == "-r" || arg == "--reference") {
      value(&reference_path);
    } else if (arg == "--flagged") {
      // The size test lets a lone "-" through as the file name for standard input.
      flagged_only = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, QX_REVIEW_NAME ": unknown option %s\n%s", argv[k], kUsage);
      return 2;
    } else if (file.empty()) {
      file = argv[k];
    } else {
      std::fprintf(stderr, QX_REVIEW_NAME ": one text file only\n");
      return 2;
    }
  }
  if (file.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string error;
  // The reference is loaded before the engine and the temporary file exist, so a failure here has
  // nothing to unload or delete.
  const auto reference = qx::review::LoadReference(reference_path, &error);
  if (!reference) {
    std::fprintf(stderr, QX_REVIEW_NAME ": %s\n", error.c_str());
    return 1;
  }
  // -1 stands for no voice chosen; FindVoice leaves an index of 0 or more when it succeeds.
  int voice = -1;
  if (!voice_name.empty() && !FindVoice(voice_name, &voice)) {
    std::fprintf(stderr, QX_REVIEW_NAME ": no voice \"%s\"\n", voice_name.c_str());
    return 2;
  }
  if (voice < 0) QX_REVIEW_FN(QX_GetTTSInfo)(6, 0, &voice, static_cast<int>(sizeof voice));
  // An empty folder stays empty, as adding the slash would turn it into the root folder.
  if (!data.empty() && data.back() != '/') data += '/';
  if (const int loaded = QX_REVIEW_FN(QX_LOADTTS)(0, voice, data.c_str(), 0); loaded != 0) {
    std::fprintf(stderr, QX_REVIEW_NAME ": cannot load voice %d from %s: error %d\n", voice, data.c_str(), loaded);
    return 1;
  }
  // mkstemp writes the unique name over the X's, so this must be a writable array. Each run gets
  // its own log file.
  char log_path[] = "/tmp/qx_review_XXXXXX";
  const int log_fd = mkstemp(log_path);
  if (log_fd < 0) {
    std::perror(QX_REVIEW_NAME ": a temporary file");
    QX_REVIEW_FN(QX_UNLOADTTS)(voice);
    return 1;
  }
  // Only the name is needed, because the library is given the path. From here on, every exit has
  // to delete the file and unload the voice.
  close(log_fd);

  std::ifstream named(file);
  // For "-" the stream opened above fails, but its state is never looked at.
  std::istream& in = file == "-" ? std::cin : named;
  if (!in) {
    std::fprintf(stderr, QX_REVIEW_NAME ": cannot read %s\n", file.c_str());
    unlink(log_path);
    QX_REVIEW_FN(QX_UNLOADTTS)(voice);
    return 1;
  }
  Counts counts;
  // Blank lines count here but not in counts.lines, so the printed numbers match the lines of the
  // input file.
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // getline drops only the line feed, so text with CR LF endings would otherwise pass a carriage
    // return to the library.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    ++counts.lines;
    std::string text;
    // A line that cannot be converted is reported even with --flagged, and the run goes on.
    if (!qx::review::Utf8ToLibrary(line, qx::review::kLibraryCharset, &text)) {
      std::printf("%d: not text the library's encoding (%s) holds: %s\n\n", number, qx::review::kLibraryCharset,
                  line.c_str());
      ++counts.refused;
      continue;
    }
    // Every call is given the same log path, so a line's log must be parsed before the next call.
    const int result =
        QX_REVIEW_FN(QX_TextToPreprocessInfoFile)(text.c_str(), log_path, kAnalysisLog, voice, -1, -1, -1, -1, 0, 0);
    if (result != 1) {
      std::printf("%d: the library answers %d: %s\n\n", number, result, line.c_str());
      ++counts.refused;
      continue;
    }
    // ParseLog only views the string from ReadFile, which is gone once the loop starts; this works
    // because the sentences own their strings.
    for (const Sentence& sentence : qx::review::ParseLog(ReadFile(log_path))) {
      const std::vector<Verdict> verdicts = reference->Check(sentence);
      bool flagged = false;
      for (const Verdict& verdict : verdicts) {
        // Each comparison adds 0 or 1. Verdicts of differs, unknown and agrees add one to each
        // total and flag the sentence once.
        counts.differing += verdict.mark == Mark::kDiffers;
        counts.unknown += verdict.mark == Mark::kUnknown;
        flagged = flagged || verdict.mark != Mark::kAgrees;
      }
      ++counts.sentences;
      counts.words += static_cast<int>(sentence.words.size());
      counts.flagged_sentences += flagged;
      if (flagged || !flagged_only) PrintSentence(number, sentence, verdicts);
    }
  }
  unlink(log_path);
  QX_REVIEW_FN(QX_UNLOADTTS)(voice);
  // The summary goes to stderr, so redirected output holds only the sentences and refused lines.
  // The exit status is 0 even when words differ.
  std::fprintf(stderr,
               QX_REVIEW_NAME ": %d lines, %d sentences (%d with a marked word), %d words: %d differ from the "
                              "reference, %d unknown to it; %d lines not read\n",
               counts.lines, counts.sentences, counts.flagged_sentences, counts.words, counts.differing,
               counts.unknown, counts.refused);
  return 0;
}
