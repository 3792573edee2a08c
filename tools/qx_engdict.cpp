// qx_engdict: writes the English analyser's dictionaries.
//
//   qx_engdict pron INPUT FOLDER     the pronunciation dictionary (its four
//                                    hashed-database files) from lines
//                                    "word<TAB>[flags=N] [TAGS :] PHONES [; ...]"
//   qx_engdict except INPUT FOLDER   "exceptdict" from lines "key<TAB>PHONES"
//                                    (words joined by "-", "#" between their
//                                    pronunciations)
//   qx_engdict tpp INPUT FOLDER      the preprocessing dictionary (its four
//                                    hashed-database files) from lines
//                                    "G<TAB>word<TAB>value" (a word's class),
//                                    "F<TAB>group<TAB>value" (a hyphen-joined
//                                    group's class), "C<TAB>city name<TAB>value"
//   qx_engdict fixture FOLDER        the fixture data of the analyser's and the
//                                    preprocessor's tests
//
// Phones are the names of the US phone set; "#" is the word break and "-"
// the link. The text dictionaries ("chc_sort.txt2", "wab.txt2" and the
// preprocessor's "*_sort.txt2") are written with qx_textdb and the trees
// ("atmt.tree3", "poly.tree3", "sbd.tree3") with qx_tree.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/eng_analysis_fixture.h"
#include "lib/eng_dict_writer.h"
#include "lib/eng_preprocess_fixture.h"
#include "lib/eng_tpp_writer.h"

namespace {

constexpr char kUsage[] =
    "usage: qx_engdict pron INPUT FOLDER\n"
    "       qx_engdict except INPUT FOLDER\n"
    "       qx_engdict tpp INPUT FOLDER\n"
    "       qx_engdict fixture FOLDER";

int Fail(const std::string& message) {
  std::fprintf(stderr, "qx_engdict: %s\n", message.c_str());
  return 1;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  if (args.size() == 2 && args[0] == "fixture") {
    std::error_code ec;
    std::filesystem::create_directories(args[1], ec);
    if (!qx::tools::WriteEngAnalysisData(args[1], qx::tools::FixtureEngAnalysisData(), &error) ||
        !qx::tools::WriteEngPreprocessData(args[1], qx::tools::FixtureEngPreprocessData(), &error)) {
      return Fail(error);
    }
    return 0;
  }
  if (args.size() != 3 || (args[0] != "pron" && args[0] != "except" && args[0] != "tpp")) {
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
  }
  const std::optional<std::string> text = ReadFile(args[1]);
  if (!text) return Fail("cannot read " + args[1]);
  std::error_code ec;
  std::filesystem::create_directories(args[2], ec);
  if (args[0] == "tpp") {
    qx::tools::EngTppDictBuilder builder;
    if (!qx::tools::ParseEngTppText(*text, &builder, &error)) return Fail(error);
    const std::vector<qx::tools::EngTppEntry> entries = builder.Entries();
    if (!qx::tools::WriteEngTppDict(args[2], entries, &error)) return Fail(error);
    std::printf("%zu keys\n", entries.size());
    return 0;
  }
  if (args[0] == "pron") {
    std::vector<qx::tools::EngDictEntry> entries;
    if (!qx::tools::ParseEngDictText(*text, &entries, &error) ||
        !qx::tools::WriteEngPronDict(args[2], entries, &error)) {
      return Fail(error);
    }
    std::printf("%zu words\n", entries.size());
    return 0;
  }
  std::vector<qx::tools::EngExceptionEntry> entries;
  if (!qx::tools::ParseExceptionText(*text, &entries, &error) || !qx::tools::WriteExceptDict(args[2], entries, &error)) {
    return Fail(error);
  }
  std::printf("%zu exceptions\n", entries.size());
  return 0;
}
