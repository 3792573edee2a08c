// qx_hangultables: writes the Hangul code tables of the Korean analyser.
//
//   qx_hangultables OUTPUT     the C++ source (lang/kor/analysis/hangul_code_tables.cpp)
#include <cstdio>
#include <fstream>
#include <string>

#include "lib/hangul_table_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qx_hangultables OUTPUT\n");
    return 2;
  }
  std::string source;
  std::string error;
  if (!qx::tools::WriteHangulCodeTables(source, error)) {
    std::fprintf(stderr, "qx_hangultables: %s\n", error.c_str());
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << source;
  if (!out.flush()) {
    std::fprintf(stderr, "qx_hangultables: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
