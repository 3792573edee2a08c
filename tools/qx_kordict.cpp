// qx_kordict: writes the Korean tagger dictionary.
//
//   qx_kordict INPUT FOLDER     the dictionary's four files from the text form
//                               (see tools/lib/kor_dict_writer.h)
//   qx_kordict fixture FOLDER   the fixture dictionary of the Korean tests
#include <cstdio>
#include <filesystem>
#include <string>

#include "lib/kor_dict_writer.h"
#include "lib/tool_files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qx_kordict INPUT FOLDER\n       qx_kordict fixture FOLDER\n");
    return 2;
  }
  const std::string source = argv[1];
  const std::string folder = argv[2];
  std::string text;
  if (source == "fixture") {
    text = qx::tools::FixtureKorDictText();
  } else if (!qx::tools::ReadFile(source, &text)) {
    std::fprintf(stderr, "qx_kordict: cannot read %s\n", source.c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string error;
  if (!qx::tools::WriteKorDict(text, folder, error)) {
    std::fprintf(stderr, "qx_kordict: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
