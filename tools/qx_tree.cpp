// qx_tree: writes a ".tree3" decision-tree file from its text form (see
// lib/tree_writer.h for the text).
//
//   qx_tree <tree text> <output .tree3>
#include <cstdio>
#include <string>

#include "lib/tool_files.h"
#include "lib/tree_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qx_tree <tree text> <output .tree3>\n");
    return 2;
  }
  const std::string input = argv[1];
  const std::string output = argv[2];
  std::string text;
  if (!qx::tools::ReadFile(input, &text)) {
    std::fprintf(stderr, "qx_tree: cannot read %s\n", input.c_str());
    return 1;
  }
  std::string error;
  if (!qx::tools::WriteTreeFile(text, output, &error)) {
    std::fprintf(stderr, "qx_tree: %s: %s\n", input.c_str(), error.c_str());
    return 1;
  }
  return 0;
}
