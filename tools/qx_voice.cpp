// qx_voice: writes a data directory with a synthetic voice: the common data
// the first load reads and a voice of periodic synthetic units, a few for
// every phone of the US English phone set (see lib/fixture_voice.h).
//
//   qx_voice <root folder> <voice key> <unit count> [seed]
#include "lib/fixture_voice.h"
#include "lib/fixture_voice_tool.h"

int main(int argc, char** argv) {
  qx::tools::FixtureVoiceTool tool;
  tool.program = "qx_voice";
  tool.write_common = [](const std::string& root, std::string* error) {
    return qx::tools::WriteFixtureCommon(root, "dict-eng", error);
  };
  tool.make_units = [](int32_t count, uint32_t seed, uint16_t codebook_size) {
    return qx::tools::MakeSyntheticUnits(count, seed, codebook_size);
  };
  return qx::tools::RunFixtureVoiceTool(tool, argc, argv);
}
