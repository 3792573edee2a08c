// Test support: data files as the data builders write them, ending in their
// check value (core/runtime/data_check.h), for tests that make the bytes of
// a file themselves.
#pragma once

#include <string>
#include <string_view>

#include "lib/data_seal.h"
#include "support/temp_dir.h"

namespace qx::test {

// Writes `bytes` and their check value (a voice's file's bound to its voice's
// seal) to the file `name` inside the folder and returns its path.
inline std::string WriteSealedFile(const TempDir& dir, std::string_view name, std::string_view bytes,
                                 CheckScope scope = CheckScope::kContent, uint64_t voice_seal = 0) {
  return dir.Write(name, tools::WithCheckTrailer(name, std::string(bytes), scope, voice_seal));
}

// The content of a data file without its check value: what a test changes
// before writing the file again with WriteSealedFile.
inline std::string DataFileContent(const std::string& path) {
  std::string bytes = TempDir::Read(path);
  return bytes.size() >= kCheckTrailerSize ? bytes.substr(0, bytes.size() - kCheckTrailerSize) : bytes;
}

}  // namespace qx::test
