// qx_kortpp: writes the Korean preprocessing dictionary.
//
//   qx_kortpp [--nlp] INPUT FOLDER     the four files from the text form (see
//                                      tools/lib/kor_tpp_writer.h); --nlp
//                                      writes the marked parameter file
//   qx_kortpp [--nlp] fixture FOLDER   the fixture dictionary of the Korean tests
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "lib/kor_tpp_writer.h"
#include "lib/tool_files.h"

int main(int argc, char** argv) {
  bool nlp = false;
  int first = 1;
  if (argc > 1 && std::strcmp(argv[1], "--nlp") == 0) {
    nlp = true;
    first = 2;
  }
  if (argc - first != 2) {
    std::fprintf(stderr, "usage: qx_kortpp [--nlp] INPUT FOLDER\n       qx_kortpp [--nlp] fixture FOLDER\n");
    return 2;
  }
  const std::string source = argv[first];
  const std::string folder = argv[first + 1];
  std::string text;
  if (source == "fixture") {
    text = qx::tools::FixtureKorTppText();
  } else if (!qx::tools::ReadFile(source, &text)) {
    std::fprintf(stderr, "qx_kortpp: cannot read %s\n", source.c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string error;
  if (!qx::tools::WriteKorTppDict(text, folder, nlp, error)) {
    std::fprintf(stderr, "qx_kortpp: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
