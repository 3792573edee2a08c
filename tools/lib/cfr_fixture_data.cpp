#include "lib/cfr_fixture_data.h"

#include <filesystem>
#include <fstream>

#include "lib/cfr_analysis_fixture.h"
#include "lib/tool_files.h"
#include "lib/tree_writer.h"

namespace qx::tools {

namespace {

// Break scores: always below the minor-break threshold (501), so that the
// breaks come from the text and the markup alone.
constexpr char kBreakTree[] = "tree features 11\n  leaf 100\n";
// The schwa tree: a schwa after a word ending in RH (base 46), 600; after
// any other phone 100.
constexpr char kSchwaTree[] =
    "tree features 5\n  feature 2 > 45\n    feature 2 > 46\n      leaf 100\n      leaf 600\n    leaf 100\n";

}  // namespace

bool WriteFixtureFrenchCommon(const std::string& root, std::string* error) {
  std::error_code ec;
  const std::string folder = root + "data-common/dict-cfr";
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    *error = "cannot create " + folder;
    return false;
  }
  return WriteWholeFile(root + "db_build.date", "2026-12-14 fixture data\n", error) &&
         WriteCfrAnalysisData(folder, FixtureCfrAnalysisData(), error) &&
         WriteTreeFile(kBreakTree, folder + "/" + kCfrBreakTreeFile, error) &&
         WriteTreeFile(kSchwaTree, folder + "/" + kCfrSchwaTreeFile, error);
}

}  // namespace qx::tools
