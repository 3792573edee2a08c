// The command line shared by the fixture voice programs (qx_voice,
// qx_korvoice, ...): "<root folder> <voice key> <unit count> [seed]", the
// language's common data and synthetic units, one summary line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lib/fixture_voice.h"

namespace qx::tools {

struct FixtureVoiceTool {
  // The program's name in its messages.
  const char* program = "";
  // Writes the language's common data below `root` (ends in '/').
  std::function<bool(const std::string& root, std::string* error)> write_common;
  // The synthetic units of a voice of `count` units.
  std::function<std::vector<FixtureUnit>(int32_t count, uint32_t seed, uint16_t codebook_size)> make_units;
  // Options beyond the part count, which follows the unit count.
  FixtureVoiceOptions options;
};

// Runs the program on its arguments: 0 written, 1 a write failed, 2 bad
// arguments (each with its message on standard error).
int RunFixtureVoiceTool(const FixtureVoiceTool& tool, int argc, char** argv);

}  // namespace qx::tools
