// qx_cfrdict: writes the French analyser's dictionary data.
//
//   qx_cfrdict INPUT FOLDER            the pronunciation dictionary's four
//                                      files from the text form (see
//                                      tools/lib/cfr_dict_writer.h)
//   qx_cfrdict INPUT FOLDER WORDLIST   and "wab.txt2" from a file of one word
//                                      a line
//   qx_cfrdict fixture FOLDER          the fixture data of the French tests
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/cfr_analysis_fixture.h"
#include "lib/cfr_dict_writer.h"
#include "lib/tool_files.h"

namespace {

using qx::tools::ReadFile;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr,
                 "usage: qx_cfrdict INPUT FOLDER [WORDLIST]\n"
                 "       qx_cfrdict fixture FOLDER\n");
    return 2;
  }
  const std::string source = argv[1];
  const std::string folder = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string error;
  if (source == "fixture" && argc == 3) {
    if (!qx::tools::WriteCfrAnalysisData(folder, qx::tools::FixtureCfrAnalysisData(), &error)) {
      std::fprintf(stderr, "qx_cfrdict: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  std::string text;
  if (!ReadFile(source, &text)) {
    std::fprintf(stderr, "qx_cfrdict: cannot read %s\n", source.c_str());
    return 1;
  }
  std::vector<qx::tools::CfrDictEntry> entries;
  if (!qx::tools::ParseCfrDictText(text, &entries, &error) ||
      !qx::tools::WriteCfrPronDict(folder, entries, &error)) {
    std::fprintf(stderr, "qx_cfrdict: %s\n", error.c_str());
    return 1;
  }
  if (argc == 4) {
    std::string words;
    if (!ReadFile(argv[3], &words)) {
      std::fprintf(stderr, "qx_cfrdict: cannot read %s\n", argv[3]);
      return 1;
    }
    if (!qx::tools::WriteCfrWordList(folder, words, &error)) {
      std::fprintf(stderr, "qx_cfrdict: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
