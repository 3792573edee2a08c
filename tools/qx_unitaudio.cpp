// qx_unitaudio: compresses raw 16-bit little-endian mono PCM into a unit audio
// stream, or with --decode turns a stream back into raw PCM.
//
//   qx_unitaudio INPUT.raw OUTPUT
//   qx_unitaudio --decode INPUT OUTPUT.raw

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/unitdb/unit_audio.h"
#include "lib/tool_files.h"
#include "lib/unit_audio_encoder.h"

namespace {

constexpr const char* kUsage =
    "usage: qx_unitaudio INPUT.raw OUTPUT          compress 16-bit little-endian mono PCM\n"
    "       qx_unitaudio --decode INPUT OUTPUT.raw  decompress back to raw PCM\n";

// An empty file gives an empty vector; nullopt means the file could not be opened or the stream
// went bad while reading.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string error;
  return qx::tools::WriteWholeFile(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error);
}

// Fills stream and returns 0, or returns 1 after a message. An odd byte count is refused before
// encoding, since half a sample would be left at the end.
int Compress(const std::string& input_path, const std::vector<uint8_t>& pcm,
             std::vector<uint8_t>& stream) {
  if (pcm.size() % 2 != 0) {
    std::fprintf(stderr, "qx_unitaudio: %s: %zu bytes is not a whole number of 16-bit samples\n",
                 input_path.c_str(), pcm.size());
    return 1;
  }
  std::vector<int16_t> samples(pcm.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    // The low byte comes first: 0x34 0x12 gives 0x1234. The bytes are joined as int, so 0xFF 0xFF
    // is 65535 until the cast makes it -1.
    samples[i] = static_cast<int16_t>(pcm[2 * i] | (pcm[2 * i + 1] << 8));
  }
  stream = qx::EncodeUnitAudio(samples);
  return 0;
}

// Decodes from the start of the stream on each try, into a larger buffer when the last was full.
// pcm is touched only once a decode succeeds.
int Decompress(const std::string& input_path, const std::vector<uint8_t>& stream,
               std::vector<uint8_t>& pcm) {
  // The stream carries no sample count: start with room for a long unit and
  // grow while the samples do not fit. The cheapest block, a zero block of 256
  // samples, takes 5 bits, which bounds the samples a stream can hold.
  const uint64_t most = (uint64_t{stream.size()} * 8 / 5 + 1) * qx::kUnitAudioMaxBlockSize;
  uint64_t capacity = 1 << 16;
  for (;;) {
    // The buffer is clipped to the bound. With 256-sample blocks, a 1000-byte stream gives 1601 *
    // 256 = 409856, so the tries are 65536, 131072, 262144 and then 409856 samples.
    std::vector<int16_t> samples(static_cast<size_t>(std::min(capacity, most)));
    uint32_t byte_count = 0;
    const qx::UnitAudioStatus status = qx::DecodeUnitAudio(stream, samples, &byte_count);
    // Once capacity reaches the bound, a full output is reported as an error like other failures,
    // which ends the loop.
    if (status == qx::UnitAudioStatus::kOutputFull && capacity < most) {
      capacity *= 2;
      continue;
    }
    if (status != qx::UnitAudioStatus::kOk) {
      std::fprintf(stderr, "qx_unitaudio: %s: %s (after %u samples)\n", input_path.c_str(),
                   qx::UnitAudioStatusText(status), byte_count / 2);
      return 1;
    }
    pcm.resize(byte_count);
    for (size_t i = 0; i < byte_count / 2; ++i) {
      // Going through uint16_t keeps the shift free of sign bits: -2 becomes 0xFFFE, written as FE
      // FF.
      const auto sample = static_cast<uint16_t>(samples[i]);
      pcm[2 * i] = static_cast<uint8_t>(sample & 0xFF);
      pcm[2 * i + 1] = static_cast<uint8_t>(sample >> 8);
    }
    return 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  bool decode = false;
  if (!args.empty() && args.front() == "--decode") {
    decode = true;
    args.erase(args.begin());
  }
  // Names starting with a dash are refused, so a --decode placed after the files gives the usage
  // text and not a file of that name.
  if (args.size() != 2 || args[0].starts_with("-") || args[1].starts_with("-")) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string input_path(args[0]);
  const std::string output_path(args[1]);

  const std::optional<std::vector<uint8_t>> input = ReadFile(input_path);
  if (!input) {
    std::fprintf(stderr, "qx_unitaudio: cannot read %s\n", input_path.c_str());
    return 1;
  }
  std::vector<uint8_t> output;
  const int result =
      decode ? Decompress(input_path, *input, output) : Compress(input_path, *input, output);
  // The output file is opened only after the whole conversion succeeds, so bad input leaves an
  // existing one as it was.
  if (result != 0) return result;
  if (!WriteFile(output_path, output)) {
    std::fprintf(stderr, "qx_unitaudio: cannot write %s\n", output_path.c_str());
    return 1;
  }
  return 0;
}
