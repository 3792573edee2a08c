// qx_korvoice: writes a data directory with a synthetic Korean voice: the
// Korean common data the first load reads (tagger dictionary, break tree,
// preprocessing dictionary) and a voice of periodic synthetic units over the
// Korean phone codes, with the Korean trees and class keys (see
// lib/fixture_voice.h and lib/kor_fixture_data.h).
//
//   qx_korvoice <root folder> <voice key> <unit count> [seed]
#include "core/runtime/language.h"
#include "lang/kor/kor_language.h"
#include "lib/fixture_voice.h"
#include "lib/fixture_voice_tool.h"
#include "lib/kor_fixture_data.h"

int main(int argc, char** argv) {
  // The class files take the Korean keys.
  qx::SetLanguageForTesting(&qx::kor::KoreanLanguage());
  qx::tools::FixtureVoiceTool tool;
  tool.program = "qx_korvoice";
  tool.options.trees = qx::tools::FixtureTrees::kKorean;
  tool.write_common = [](const std::string& root, std::string* error) {
    return qx::tools::WriteFixtureKoreanCommon(root, error);
  };
  tool.make_units = [](int32_t count, uint32_t seed, uint16_t codebook_size) {
    return qx::tools::MakeSyntheticKoreanUnits(count, seed, codebook_size);
  };
  return qx::tools::RunFixtureVoiceTool(tool, argc, argv);
}
