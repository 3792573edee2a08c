// Test support: the seal that binds a voice's files (core/runtime/data_check.h),
// for tests that put files of their own into a voice as its builder would.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/runtime/data_check.h"
#include "support/temp_dir.h"

namespace qx::test {

// The seal of the voice in `voice_folder` (".../M16/"): from the check values
// its part index files ("mc_idx_tbl/<part>.idx") carry, in the order of its
// "dblist.idx". 0 when the list or a part carries none.
inline uint64_t VoiceSealOfFolder(const std::string& voice_folder) {
  const auto trailer_of = [](const std::string& bytes, DataTrailer* trailer) {
    return ReadDataTrailer(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), trailer);
  };
  const std::string list = TempDir::Read(voice_folder + "dblist.idx");
  if (!trailer_of(list, nullptr)) return 0;
  std::istringstream words(list.substr(0, list.size() - kCheckTrailerSize));
  int count = 0;
  words >> count;
  std::vector<uint32_t> checks;
  std::string name;
  std::string kind;
  for (int p = 0; p < count && words >> name >> kind; ++p) {
    if (!name.ends_with(".idx")) name += ".idx";
    DataTrailer part{};
    if (!trailer_of(TempDir::Read(voice_folder + "mc_idx_tbl/" + name), &part)) return 0;
    checks.push_back(part.check);
  }
  return count > 0 && checks.size() == static_cast<size_t>(count) ? VoiceSealOf(checks) : 0;
}

// The bytes of a file named `name` as stored (content and trailer) with their
// check value bound again to the seal: the same content as a file of another
// voice. Bytes without a trailer are returned as they are.
inline std::string BoundToSeal(const std::string& name, const std::string& stored, uint64_t seal) {
  DataTrailer trailer{};
  if (!ReadDataTrailer(std::span(reinterpret_cast<const uint8_t*>(stored.data()), stored.size()), &trailer)) {
    return stored;
  }
  const std::string content = stored.substr(0, stored.size() - kCheckTrailerSize);
  const auto sealed = DataCheckTrailer(
      name, std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size()), trailer.scope, seal);
  return content + std::string(reinterpret_cast<const char*>(sealed.data()), sealed.size());
}

}  // namespace qx::test
