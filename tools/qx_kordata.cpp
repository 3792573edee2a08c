// qx_kordata: builds the Korean common data ("data-common/dict-kor/") from
// open sources and our hand-written lists (see lib/kor_data_build.h).
//
//   qx_kordata dict FOLDER --hunspell KO.DIC --hanja HANJA.TXT --hand DIR [--text OUT]
//       the tagger dictionary: hunspell stems with the morphemes of
//       DIR/morphemes.txt, readings and compound cuts (lib/kor_readings.h);
//       --text also writes its text form to OUT
//   qx_kordata prep FOLDER --hanja HANJA.TXT --cmu INDEX.JS --hand DIR [--common WORDS] [--text OUT]
//       the preprocessing dictionary: DIR/preprocess.txt, the readings of
//       the CMU dictionary's words (lib/kor_english.h; WORDS, a word list
//       whose words in small letters are the common English words, not
//       names) and the Hanja words
//   qx_kordata break FOLDER --hand DIR
//       the break-index tree from the hand-made DIR/break_tree.txt
//   qx_kordata prosody FOLDER --hand DIR
//       the Korean voices' prosody trees from the hand-made
//       DIR/prosody_trees.txt, as FOLDER/duration/... and FOLDER/pitch/...
//       (a voice's tree folder)
//   qx_kordata userdict FOLDER --hand DIR
//       the default user dictionary FOLDER/userdict_kor.csv: the hand-written
//       DIR/userdict_kor.csv (UTF-8) in CP949, the encoding the Korean
//       library and editor read
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "lib/kor_data_build.h"
#include "lib/kor_dict_writer.h"
#include "lib/kor_english.h"
#include "lib/kor_fixture_data.h"
#include "lib/kor_tpp_writer.h"
#include "lib/tool_files.h"
#include "lib/tree_writer.h"

namespace {

bool ReadFile(const std::string& path, std::string& text) {
  if (qx::tools::ReadFile(path, &text)) return true;
  std::fprintf(stderr, "qx_kordata: cannot read %s\n", path.c_str());
  return false;
}

int Usage() {
  std::fprintf(stderr,
               "usage: qx_kordata dict FOLDER --hunspell KO.DIC --hanja HANJA.TXT --hand DIR\n"
               "       qx_kordata prep FOLDER --hanja HANJA.TXT --cmu INDEX.JS --hand DIR [--common WORDS] [--text OUT]\n"
               "       qx_kordata break FOLDER --hand DIR\n"
               "       qx_kordata prosody FOLDER --hand DIR\n"
               "       qx_kordata userdict FOLDER --hand DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || (argc - 3) % 2 != 0) return Usage();
  const std::string step = argv[1];
  const std::string folder = argv[2];
  std::map<std::string, std::string> options;
  for (int i = 3; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  if (options.count("--hand") == 0) return Usage();
  const std::string hand = options["--hand"] + "/";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string error;

  if (step == "dict") {
    std::string dic;
    std::string morphemes;
    std::string hanja;
    std::string readings;
    std::string plain;
    if (options.count("--hunspell") == 0 || options.count("--hanja") == 0) return Usage();
    if (!ReadFile(options["--hunspell"], dic) || !ReadFile(hand + "morphemes.txt", morphemes) ||
        !ReadFile(options["--hanja"], hanja) || !ReadFile(hand + "readings.txt", readings) ||
        !ReadFile(hand + "compounds_read_plain.txt", plain)) {
      return 1;
    }
    std::string text;
    qx::tools::KorTaggerDictCounts counts;
    if (!qx::tools::MakeKorTaggerDictText(dic, morphemes, hanja, readings, text, counts, error, plain) ||
        !qx::tools::WriteKorDict(text, folder, error)) {
      std::fprintf(stderr, "qx_kordata: %s\n", error.c_str());
      return 1;
    }
    // The text form too, for a reviewer of the derived readings and cuts.
    if (options.count("--text") != 0) {
      std::ofstream out(options["--text"], std::ios::binary);
      out << text;
      if (!out) {
        std::fprintf(stderr, "qx_kordata: cannot write %s\n", options["--text"].c_str());
        return 1;
      }
    }
    std::printf("  tagger dictionary: %d entries;", counts.entries);
    for (const auto& [tag, count] : counts.stems_by_tag) std::printf(" %s %d", tag.c_str(), count);
    std::printf("; %d hand-written morphemes; %d words left out; %d compounds cut; %d readings (%d hand-written)\n",
                counts.hand_written, counts.skipped, counts.compounds, counts.readings, counts.hand_readings);
    return 0;
  }
  if (step == "prep") {
    std::string list;
    std::string hanja;
    std::string cmu;
    if (options.count("--hanja") == 0 || options.count("--cmu") == 0) return Usage();
    if (!ReadFile(hand + "preprocess.txt", list) || !ReadFile(options["--hanja"], hanja) ||
        !ReadFile(options["--cmu"], cmu)) {
      return 1;
    }
    // The hand-made English readings ("E", KEY, READING), for the parts of
    // the dictionary's compounds.
    std::map<std::string, std::string> hand_english;
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
      const size_t tab = line.find('\t', 2);
      std::string reading;
      if (line.rfind("E\t", 0) != 0 || tab == std::string::npos ||
          !qx::tools::Utf8ToCp949(line.substr(tab + 1), reading)) {
        continue;
      }
      hand_english[line.substr(2, tab - 2)] = reading;
    }
    // The common English words: a list's words of small letters only.
    std::set<std::string> common;
    if (options.count("--common") != 0) {
      std::string words;
      if (!ReadFile(options["--common"], words)) return 1;
      std::istringstream in(words);
      for (std::string word; std::getline(in, word);) {
        const bool small = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        if (small) common.insert(word);
      }
    }
    int unread = 0;
    const std::map<std::string, std::string> english =
        qx::tools::KorReadingsOfCmu(cmu, &unread, hand_english, common);
    if (english.empty()) {
      std::fprintf(stderr, "qx_kordata: no word of %s read\n", options["--cmu"].c_str());
      return 1;
    }
    std::string text;
    int hanja_words = 0;
    int english_words = 0;
    if (!qx::tools::MakeKorPrepDictText(list, hanja, english, text, hanja_words, english_words, error) ||
        !qx::tools::WriteKorTppDict(text, folder, false, error)) {
      std::fprintf(stderr, "qx_kordata: %s\n", error.c_str());
      return 1;
    }
    std::printf("  preprocessing dictionary: %d Hanja words, %d English words (%d of the CMU dictionary not read)\n",
                hanja_words, english_words, unread);
    if (options.count("--text") != 0) {
      std::ofstream out(options["--text"], std::ios::binary);
      out << text;
    }
    return 0;
  }
  if (step == "break") {
    std::string tree;
    if (!ReadFile(hand + "break_tree.txt", tree)) return 1;
    if (!qx::tools::WriteTreeFile(tree, folder + "/" + qx::tools::kKorBreakTreeFile, &error)) {
      std::fprintf(stderr, "qx_kordata: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (step == "prosody") {
    std::string text;
    if (!ReadFile(hand + "prosody_trees.txt", text)) return 1;
    std::vector<std::pair<std::string, std::string>> trees;
    if (!qx::tools::SplitKorProsodyTrees(text, trees, error)) {
      std::fprintf(stderr, "qx_kordata: prosody_trees.txt: %s\n", error.c_str());
      return 1;
    }
    for (const auto& [path, tree] : trees) {
      const std::string file = folder + "/" + path + ".tree3";
      std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
      if (!qx::tools::WriteTreeFile(tree, file, &error)) {
        std::fprintf(stderr, "qx_kordata: %s: %s\n", path.c_str(), error.c_str());
        return 1;
      }
    }
    return 0;
  }
  if (step == "userdict") {
    std::string text;
    std::string cp949;
    if (!ReadFile(hand + "userdict_kor.csv", text)) return 1;
    if (!qx::tools::Utf8ToCp949(text, cp949)) {
      std::fprintf(stderr, "qx_kordata: userdict_kor.csv holds a character CP949 has no code for\n");
      return 1;
    }
    if (!qx::tools::WriteWholeFile(folder + "/userdict_kor.csv", cp949, &error)) {
      std::fprintf(stderr, "qx_kordata: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  return Usage();
}
