// Builds a hashed dictionary database from a text file of key<TAB>record
// lines.
//
//   qx_hashdb [--checksum] [--nlp] INPUT FOLDER DICTIONARY INDEX KEYCHECK PARAMETERS
//   qx_hashdb [--checksum] [--nlp] INPUT FOLDER --instance 0|1
//
// The second form takes the four file names of the pronunciation (0) or
// preprocessing (1) dictionary from the language table.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/runtime/language.h"
#include "lib/hash_db_builder.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: qx_hashdb [--checksum] [--nlp] INPUT FOLDER DICTIONARY INDEX KEYCHECK "
               "PARAMETERS\n"
               "       qx_hashdb [--checksum] [--nlp] INPUT FOLDER --instance 0|1\n"
               "INPUT holds one key<TAB>record line per entry.\n");
  return 2;
}

// Status 1 marks a failure in the work itself, while Usage returns 2 for a malformed command line,
// so a calling script can tell them apart.
int Fail(const std::string& message) {
  std::fprintf(stderr, "qx_hashdb: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  qx::HashDbBuildOptions options;
  std::vector<std::string> arguments;
  // The two flags may stand anywhere. Everything else, even a misspelled flag, is kept as a
  // positional argument, and the count then picks the form: "in.txt out --instance 1" leaves 4
  // arguments, the six-name form leaves 6.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--checksum") == 0) {
      options.kind = qx::HashDbHashKind::kChecksum;
    } else if (std::strcmp(argv[i], "--nlp") == 0) {
      options.nlp_prefix = true;
    } else {
      arguments.emplace_back(argv[i]);
    }
  }
  qx::HashDbFileNames names{};
  if (arguments.size() == 4 && arguments[2] == "--instance") {
    if (arguments[3] != "0" && arguments[3] != "1") return Usage();
    names = qx::CurrentLanguage().hash_dbs[arguments[3] == "0" ? 0 : 1];
    // A null dictionary name in the language table means the current language has no database for
    // that instance.
    if (names.dictionary == nullptr) return Fail("the language has no such dictionary");
  } else if (arguments.size() == 6) {
    // These are borrowed pointers into the strings of arguments, which must stay unchanged until
    // WriteHashDb has used the names.
    names = {arguments[2].c_str(), arguments[3].c_str(), arguments[4].c_str(),
             arguments[5].c_str()};
  } else {
    return Usage();
  }

  std::error_code status;
  // Passing an error_code makes a missing path return false instead of throwing, and a directory
  // is turned down before it is opened as a stream.
  if (!std::filesystem::is_regular_file(arguments[0], status)) {
    return Fail("cannot read " + arguments[0] + ": not a readable file");
  }
  std::ifstream input(arguments[0], std::ios::binary);
  if (!input) return Fail("cannot read " + arguments[0]);
  std::ostringstream text;
  text << input.rdbuf();
  if (input.bad()) return Fail("cannot read " + arguments[0]);

  std::string error;
  std::vector<qx::HashDbEntry> entries;
  if (!qx::ParseHashDbEntries(text.str(), entries, error)) return Fail(arguments[0] + ": " + error);
  if (entries.empty()) return Fail(arguments[0] + ": no entries");
  qx::HashDbImage image;
  qx::HashDbShape shape;
  // The image is built wholly in memory; only WriteHashDb is given the folder, so a parse or build
  // error ends the run before that step.
  if (!qx::BuildHashDb(entries, options, image, error, &shape)) {
    return Fail(arguments[0] + ": " + error);
  }
  if (!qx::WriteHashDb(image, arguments[1], names, error)) return Fail(error);
  std::printf("%zu keys, salt 0x%08x, a-size %u, b-size %u, longest record %u\n", entries.size(),
              shape.salt, shape.a_size, shape.b_size, shape.longest_record);
  return 0;
}
