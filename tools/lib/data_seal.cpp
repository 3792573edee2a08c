/*
 * Computes the check trailer over a file's finished bytes and appends it, so the bytes must be
 * complete before the call.
 */
#include "lib/data_seal.h"

#include <span>

namespace qx::tools {

std::string WithCheckTrailer(std::string_view name, std::string bytes, CheckScope scope, uint64_t voice_seal) {
  const auto trailer = DataCheckTrailer(
      name, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), scope, voice_seal);
  bytes.append(reinterpret_cast<const char*>(trailer.data()), trailer.size());
  return bytes;
}

}  // namespace qx::tools
