#include "core/wave/codecs.h"

#include <algorithm>

namespace qx {

size_t Pcm16ToUnsigned8(std::span<const int16_t> input, std::span<uint8_t> output) {
  const size_t count = std::min(input.size(), output.size());
  for (size_t i = 0; i < count; ++i) {
    output[i] = static_cast<uint8_t>(input[i] / 256 + 128);
  }
  return count;
}

}  // namespace qx
