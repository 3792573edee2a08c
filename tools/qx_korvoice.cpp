// qx_korvoice: writes a data directory with a synthetic Korean voice: the
// Korean common data the first load reads (tagger dictionary, break tree,
// preprocessing dictionary) and a voice of periodic synthetic units over the
// Korean phone codes, with the Korean trees and class keys (see
// lib/fixture_voice.h and lib/kor_fixture_data.h).
//
//   qx_korvoice <root folder> <voice key> <unit count> [seed]
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/runtime/language.h"
#include "lang/kor/kor_language.h"
#include "lib/fixture_voice.h"
#include "lib/kor_fixture_data.h"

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
    std::fprintf(stderr, "usage: qx_korvoice <root folder> <voice key> <unit count> [seed]\n");
    return 2;
  }
  std::string root = argv[1];
  if (root.empty()) {
    std::fprintf(stderr, "qx_korvoice: empty root folder\n");
    return 2;
  }
  if (root.back() != '/') root += '/';
  long count = 0;
  long seed = 1;
  if (!ParseNumber(argv[3], 1, 1'000'000, &count)) {
    std::fprintf(stderr, "qx_korvoice: unit count must be 1 to 1000000, not \"%s\"\n", argv[3]);
    return 2;
  }
  if (argc == 5 && !ParseNumber(argv[4], 0, 0xFFFFFFFFL, &seed)) {
    std::fprintf(stderr, "qx_korvoice: seed must be 0 to 4294967295, not \"%s\"\n", argv[4]);
    return 2;
  }
  // The class files take the Korean keys.
  qx::SetLanguageForTesting(&qx::kor::KoreanLanguage());
  qx::tools::FixtureVoiceOptions options;
  options.trees = qx::tools::FixtureTrees::kKorean;
  options.part_count = count >= 1000 ? 4 : 1;
  qx::tools::FixtureVoiceFiles files;
  std::string error;
  if (!qx::tools::WriteFixtureKoreanCommon(root, &error) ||
      !qx::tools::WriteFixtureVoice(root, argv[2],
                                    qx::tools::MakeSyntheticKoreanUnits(static_cast<int32_t>(count),
                                                                        static_cast<uint32_t>(seed),
                                                                        options.codebook_size),
                                    options, &files, &error)) {
    std::fprintf(stderr, "qx_korvoice: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %ld units in %zu data files, %lld bytes of compressed audio\n", files.voice_folder.c_str(), count,
              files.data_file_names.size(), static_cast<long long>(files.audio_bytes));
  return 0;
}
