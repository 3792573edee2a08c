/*
 * Turns the command line into one fixture voice: it checks the arguments, writes the common data,
 * then makes and writes the units. The language-specific work comes in through the two callables
 * of the tool, which must both be set.
 */
#include "lib/fixture_voice_tool.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace qx::tools {
namespace {

// A whole decimal number within [lo, hi], or false.
bool ParseNumber(const char* text, long lo, long hi, long* value) {
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old value would look
  // like a failure.
  errno = 0;
  *value = std::strtol(text, &end, 10);
  return errno == 0 && end != text && *end == '\0' && *value >= lo && *value <= hi;
}

}  // namespace

int RunFixtureVoiceTool(const FixtureVoiceTool& tool, int argc, char** argv) {
  const char* name = tool.program;
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s <root folder> <voice key> <unit count> [seed]\n", name);
    return 2;
  }
  std::string root = argv[1];
  if (root.empty()) {
    std::fprintf(stderr, "%s: empty root folder\n", name);
    return 2;
  }
  // Paths below the root are formed by plain concatenation.
  if (root.back() != '/') root += '/';
  long count = 0;
  long seed = 1;
  if (!ParseNumber(argv[3], 1, 1'000'000, &count)) {
    std::fprintf(stderr, "%s: unit count must be 1 to 1000000, not \"%s\"\n", name, argv[3]);
    return 2;
  }
  if (argc == 5 && !ParseNumber(argv[4], 0, 0xFFFFFFFFL, &seed)) {
    std::fprintf(stderr, "%s: seed must be 0 to 4294967295, not \"%s\"\n", name, argv[4]);
    return 2;
  }
  FixtureVoiceOptions options = tool.options;
  // Overrides the part count in a copy of the tool's options: 999 units give one part, 1000 give
  // four.
  options.part_count = count >= 1000 ? 4 : 1;
  FixtureVoiceFiles files;
  std::string error;
  // Units are made only once the common data is written.
  if (!tool.write_common(root, &error) ||
      !WriteFixtureVoice(root, argv[2],
                         tool.make_units(static_cast<int32_t>(count), static_cast<uint32_t>(seed),
                                         options.codebook_size),
                         options, &files, &error)) {
    std::fprintf(stderr, "%s: %s\n", name, error.c_str());
    return 1;
  }
  std::printf("%s: %ld units in %zu data files, %lld bytes of compressed audio\n", files.voice_folder.c_str(), count,
              files.data_file_names.size(), static_cast<long long>(files.audio_bytes));
  return 0;
}

}  // namespace qx::tools
