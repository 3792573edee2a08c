// The PCM samples of a WAVE file as the sound players read them: 16-bit PCM
// only, the chunks walked within the file's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qx::editor {

struct PcmWave {
  unsigned rate = 0;
  unsigned channels = 0;
  size_t offset = 0;  // of the first sample in the file's bytes
  size_t bytes = 0;   // sample bytes, whole frames only
};

// False unless `wave` is a RIFF WAVE file of 16-bit PCM with a data chunk
// after its format chunk; a data chunk longer than the file is cut to it.
bool ReadPcmWave(const std::vector<uint8_t>& wave, PcmWave* pcm);

}  // namespace qx::editor
