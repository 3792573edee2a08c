// The Korean part of the review tool: libqx_kor's analysis log (each word
// as the preprocessor wrote it, its pronunciation and its morphemes with
// their tags) and npm es-hangul's standard pronunciation of each word as the
// second opinion. es-hangul is not the standard: it tenses every plain
// consonant after ㄴ and ㅁ and knows no word-fixed tensing nor ㄴ insertion,
// so a mark says "read this first", not "this is wrong".
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "lib/kor_phones.h"
#include "log_reader.h"
#include "review_language.h"

namespace qx::review {

const char* const kLibraryCharset = "CP949";

std::vector<Sentence> ParseLog(std::string_view log) {
  // "TEXT(BREAK) [PRONUNCIATION] COMPOUND-MARKS (START END)", then a line of
  // the morphemes, "text/tag+text/tag".
  static const std::regex kWordLine(R"(^(.+)\((\d)\) \[(.*)\] ([01]*) \((\d+) (\d+)\)$)");
  return ReadLog(
      log, kWordLine, kLibraryCharset,
      [](const std::smatch& match, Word* word) { word->phones = LibraryToUtf8(match[3].str(), kLibraryCharset); },
      [](const std::string& line, Word* word) { word->tags = LibraryToUtf8(line, kLibraryCharset); });
}

namespace {

// The Hangul syllables of a word (what es-hangul reads), or empty.
std::string HangulOf(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
    if (n == 3 && i + 2 < utf8.size()) {
      const int code = (b & 0x0F) << 12 | (utf8[i + 1] & 0x3F) << 6 | (utf8[i + 2] & 0x3F);
      if (code >= 0xAC00 && code <= 0xD7A3) out += utf8.substr(i, 3);
    }
    i += n;
  }
  return out;
}

// es-hangul in a node process of its own, one word a line in and its
// pronunciation a line out, for the life of the reference.
class EsHangul : public Reference {
 public:
  ~EsHangul() override {
    if (to_ != nullptr) std::fclose(to_);
    if (from_ != nullptr) std::fclose(from_);
    if (child_ > 0) waitpid(child_, nullptr, 0);
  }

  bool Start(const std::string& modules, std::string* error) {
    if (!std::filesystem::exists(modules + "/es-hangul/package.json")) {
      *error = "no npm es-hangul in " + modules + " (scripts/setup.sh installs it)";
      return false;
    }
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
      *error = "no pipe for node";
      return false;
    }
    signal(SIGPIPE, SIG_IGN);
    child_ = fork();
    if (child_ < 0) {
      *error = "node cannot start";
      return false;
    }
    if (child_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      setenv("NODE_PATH", modules.c_str(), 1);
      static const char kScript[] =
          "const { standardizePronunciation } = require('es-hangul');"
          "require('readline').createInterface({ input: process.stdin }).on('line', (word) => {"
          "  let said = '(error)';"
          "  try { said = standardizePronunciation(word, { hardConversion: true }); } catch (e) {}"
          "  process.stdout.write(said + '\\n');"
          "});";
      execlp("node", "node", "-e", kScript, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
    if (to_ == nullptr || from_ == nullptr || Say("가") != "가") {
      *error = "node with es-hangul does not answer";
      return false;
    }
    return true;
  }

  std::vector<Verdict> Check(const Sentence& sentence) const override {
    std::vector<Verdict> verdicts;
    for (const Word& word : sentence.words) {
      Verdict verdict;
      const std::string hangul = HangulOf(word.text);
      if (hangul.empty() || HangulOf(word.phones).empty()) {
        verdict.mark = Mark::kUnknown;
      } else {
        verdict.reference = Say(hangul);
        // The word's first initial may be tensed by the word before it (책
        // 세 권 [책 쎄 권]), which es-hangul, reading the word alone, cannot
        // know: it is compared plain.
        std::vector<int> ours = tools::KoreanPhonesOf(word.phones);
        std::vector<int> theirs = tools::KoreanPhonesOf(verdict.reference);
        for (std::vector<int>* phones : {&ours, &theirs}) {
          const int first = phones->empty() ? -1 : phones->front();
          if (first == 1 || first == 4 || first == 8 || first == 10 || first == 13) phones->front() = first - 1;
        }
        verdict.mark = verdict.reference == "(error)" ? Mark::kUnknown : ours == theirs ? Mark::kAgrees : Mark::kDiffers;
      }
      verdicts.push_back(verdict);
    }
    return verdicts;
  }

 private:
  std::string Say(const std::string& word) const {
    if (std::fprintf(to_, "%s\n", word.c_str()) < 0 || std::fflush(to_) != 0) return "(error)";
    char line[1024];
    if (std::fgets(line, sizeof line, from_) == nullptr) return "(error)";
    std::string said(line);
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
    return said;
  }

  pid_t child_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

}  // namespace

std::unique_ptr<Reference> LoadReference(const std::string& path, std::string* error) {
  auto reference = std::make_unique<EsHangul>();
  if (!reference->Start(path, error)) return nullptr;
  return reference;
}

}  // namespace qx::review
