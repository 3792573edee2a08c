// Reading and writing 16-bit mono PCM WAVE files: the speech of the voice
// builders' sources and the recordings they write for the recogniser.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qx::tools {

struct WaveAudio {
  int32_t sample_rate = 16000;
  std::vector<int16_t> samples;
};

// Parses a RIFF WAVE image holding 16-bit PCM (format 1 or the extensible
// format with a PCM sub-format); a stereo file is mixed down to mono. A data
// chunk whose stated size runs past the image is cut to what is there. False
// with a message for anything else.
bool ParseWave(std::span<const uint8_t> bytes, WaveAudio* audio, std::string* error);

// Reads and parses a file.
bool ReadWaveFile(const std::string& path, WaveAudio* audio, std::string* error);

// The bytes of a 44-byte-header PCM WAVE file.
std::vector<uint8_t> EncodeWave(const WaveAudio& audio);

bool WriteWaveFile(const std::string& path, const WaveAudio& audio, std::string* error);

}  // namespace qx::tools
