// qx_cfrvoice: writes a data directory with a synthetic Canadian French
// voice: the French common data the first load reads (the analyser's
// dictionary and word list, the break-index and schwa trees) and a voice of
// periodic synthetic units over the French phone codes, with the French
// trees and class keys (see lib/fixture_voice.h and lib/cfr_fixture_data.h).
//
//   qx_cfrvoice <root folder> <voice key> <unit count> [seed]
#include "core/runtime/language.h"
#include "lang/cfr/cfr_language.h"
#include "lib/cfr_fixture_data.h"
#include "lib/fixture_voice.h"
#include "lib/fixture_voice_tool.h"

int main(int argc, char** argv) {
  // The class files take the French keys.
  qx::SetLanguageForTesting(&qx::cfr::FrenchLanguage());
  qx::tools::FixtureVoiceTool tool;
  tool.program = "qx_cfrvoice";
  tool.options.trees = qx::tools::FixtureTrees::kFrench;
  tool.write_common = [](const std::string& root, std::string* error) {
    return qx::tools::WriteFixtureFrenchCommon(root, error);
  };
  tool.make_units = [](int32_t count, uint32_t seed, uint16_t codebook_size) {
    return qx::tools::MakeSyntheticFrenchUnits(count, seed, codebook_size);
  };
  return qx::tools::RunFixtureVoiceTool(tool, argc, argv);
}
