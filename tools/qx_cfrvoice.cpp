// qx_cfrvoice: writes a data directory with a synthetic Canadian French
// voice: the French common data the first load reads (the analyser's
// dictionary and word list, the break-index and schwa trees) and a voice of
// periodic synthetic units over the French phone codes, with the French
// trees and class keys (see lib/fixture_voice.h and lib/cfr_fixture_data.h).
//
//   qx_cfrvoice <root folder> <voice key> <unit count> [seed]
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/runtime/language.h"
#include "lang/cfr/cfr_language.h"
#include "lib/cfr_fixture_data.h"
#include "lib/fixture_voice.h"

namespace {

bool ParseNumber(const char* text, long lo, long hi, long* value) {
  char* end = nullptr;
  errno = 0;
  *value = std::strtol(text, &end, 10);
  return errno == 0 && end != text && *end == '\0' && *value >= lo && *value <= hi;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: qx_cfrvoice <root folder> <voice key> <unit count> [seed]\n");
    return 2;
  }
  std::string root = argv[1];
  if (root.empty()) {
    std::fprintf(stderr, "qx_cfrvoice: empty root folder\n");
    return 2;
  }
  if (root.back() != '/') root += '/';
  long count = 0;
  long seed = 1;
  if (!ParseNumber(argv[3], 1, 1'000'000, &count)) {
    std::fprintf(stderr, "qx_cfrvoice: unit count must be 1 to 1000000, not \"%s\"\n", argv[3]);
    return 2;
  }
  if (argc == 5 && !ParseNumber(argv[4], 0, 0xFFFFFFFFL, &seed)) {
    std::fprintf(stderr, "qx_cfrvoice: seed must be 0 to 4294967295, not \"%s\"\n", argv[4]);
    return 2;
  }
  // The class files take the French keys.
  qx::SetLanguageForTesting(&qx::cfr::FrenchLanguage());
  qx::tools::FixtureVoiceOptions options;
  options.trees = qx::tools::FixtureTrees::kFrench;
  options.part_count = count >= 1000 ? 4 : 1;
  qx::tools::FixtureVoiceFiles files;
  std::string error;
  if (!qx::tools::WriteFixtureFrenchCommon(root, &error) ||
      !qx::tools::WriteFixtureVoice(root, argv[2],
                                    qx::tools::MakeSyntheticFrenchUnits(static_cast<int32_t>(count),
                                                                        static_cast<uint32_t>(seed),
                                                                        options.codebook_size),
                                    options, &files, &error)) {
    std::fprintf(stderr, "qx_cfrvoice: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %ld units in %zu data files, %lld bytes of compressed audio\n", files.voice_folder.c_str(), count,
              files.data_file_names.size(), static_cast<long long>(files.audio_bytes));
  return 0;
}
