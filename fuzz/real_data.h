// The real common data a text fuzz target reads instead of its fixtures, so
// that the dictionaries the set-up builds meet hostile text with their own
// entries. QX_FUZZ_DATA names the data root, the folder that holds
// "data-common" (scripts/setup.sh builds it in build/data); unset or empty,
// a target writes and reads its fixtures. QX_FUZZ_LANGUAGE=bre makes the
// English targets read the British data under the British table.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace qx::fuzz {

// The data root QX_FUZZ_DATA names, or null when it is unset or empty.
inline const char* RealDataRoot() {
  const char* root = std::getenv("QX_FUZZ_DATA");
  return root != nullptr && *root != '\0' ? root : nullptr;
}

// The folder `dict_folder` ("dict-kor") of the data root, or empty when no
// root is named. A root without that folder ends the run: a run asked to
// read the real data never falls back to the fixtures unnoticed.
inline std::string RealDictFolder(const char* dict_folder) {
  const char* root = RealDataRoot();
  if (root == nullptr) return {};
  std::string folder = std::string(root) + "/data-common/" + dict_folder;
  if (!std::filesystem::is_directory(folder)) {
    std::fprintf(stderr, "QX_FUZZ_DATA: no dictionary folder %s\n", folder.c_str());
    std::abort();
  }
  std::fprintf(stderr, "reading the real dictionaries of %s\n", folder.c_str());
  return folder;
}

// Whether the English targets read the real British data
// (QX_FUZZ_LANGUAGE=bre beside a data root).
inline bool BritishData() {
  const char* language = std::getenv("QX_FUZZ_LANGUAGE");
  return RealDataRoot() != nullptr && language != nullptr && std::strcmp(language, "bre") == 0;
}

}  // namespace qx::fuzz
