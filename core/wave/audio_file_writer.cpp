#include "core/wave/audio_file_writer.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <limits>

#include "core/runtime/file_layer.h"

namespace qx {

namespace {

bool AppendBytes(TtsFile* file, std::span<const uint8_t> bytes) {
  if (bytes.empty()) return true;
  const auto size = static_cast<uint32_t>(bytes.size());
  return TTS_fseek_fwrite(file, 0, SEEK_END, bytes.data(), 1, size) == static_cast<int32_t>(size);
}

// One piece of a chunk: the samples it took and the bytes to append.
struct Piece {
  size_t samples = 0;
  std::span<const uint8_t> bytes;
};

Piece Through(size_t count, std::span<const uint8_t> scratch) {
  return {count, scratch.first(count)};
}

// 16-bit samples, little-endian. On a little-endian host they are the
// samples' own bytes; otherwise they are laid out in the scratch buffer.
Piece Pcm16Piece(std::span<const int16_t> samples, std::span<uint8_t> scratch) {
  if constexpr (std::endian::native == std::endian::little) {
    return {samples.size(),
            std::span(reinterpret_cast<const uint8_t*>(samples.data()), 2 * samples.size())};
  } else {
    const size_t count = std::min(samples.size(), scratch.size() / 2);
    for (size_t i = 0; i < count; ++i) {
      const auto bits = static_cast<uint16_t>(samples[i]);
      scratch[2 * i] = static_cast<uint8_t>(bits & 0xFF);
      scratch[2 * i + 1] = static_cast<uint8_t>(bits >> 8);
    }
    return {count, scratch.first(2 * count)};
  }
}

Piece CodeWavePiece(WaveWriter& writer, const G711Tables& g711, std::span<const int16_t> samples,
                    std::span<uint8_t> scratch) {
  switch (writer.format_tag) {
    case kWaveTagAlaw:
      return Through(EncodeWithTable(g711.linear_to_alaw, samples, scratch), scratch);
    case kWaveTagMulaw:
      return Through(EncodeWithTable(g711.linear_to_ulaw, samples, scratch), scratch);
    case kWaveTagPcm8:
      return Through(Pcm16ToUnsigned8(samples, scratch), scratch);
    case kWaveTagImaAdpcm: {
      const ImaWaveBlockResult r = EncodeImaWaveBlocks(samples, scratch, writer.ima);
      return {r.samples, scratch.first(r.bytes)};
    }
    default:
      return Pcm16Piece(samples, scratch);
  }
}

uint32_t ToCount(size_t value) {
  return static_cast<uint32_t>(std::min<size_t>(value, std::numeric_limits<uint32_t>::max()));
}

bool WriteSndHeader(TtsFile* file, const SndHeader& header) {
  return WriteHeaderImage(file, BuildSndHeaderImage(header));
}

}  // namespace

int32_t StartWaveFile(TtsFile* file, uint16_t format_tag, WaveWriter& writer) {
  Initialize_WFHeader(writer.header, format_tag);
  writer.format_tag = format_tag;
  ResetImaWaveBlocks(writer.ima);
  return Write_WFHeader(writer.header, 0, 0, file);
}

int32_t WriteWaveChunk(TtsFile* file, WaveWriter& writer, const G711Tables& g711,
                       std::span<const int16_t> samples, std::span<uint8_t> scratch) {
  bool whole = true;
  size_t done = 0;
  while (done < samples.size()) {
    const Piece piece = CodeWavePiece(writer, g711, samples.subspan(done), scratch);
    if (piece.samples == 0 || !AppendBytes(file, piece.bytes)) {
      whole = false;
      break;
    }
    AddWaveChunk(writer.header, ToCount(2 * piece.samples), ToCount(piece.bytes.size()));
    done += piece.samples;
  }
  const int32_t header_written = Write_WFHeader(writer.header, 0, 0, file);
  return whole ? header_written : 0;
}

int32_t FinishWaveFile(TtsFile* file, WaveWriter& writer, std::span<uint8_t> scratch) {
  if (writer.format_tag != kWaveTagImaAdpcm || writer.ima.block_samples == 0) return 1;
  const size_t bytes = FinishImaWaveBlocks(scratch, writer.ima);
  if (bytes == 0 || !AppendBytes(file, scratch.first(bytes))) return 0;
  return Write_WFHeader(writer.header, 0, ToCount(bytes), file);
}

int32_t StartAuFile(TtsFile* file, SndHeader& header) {
  Initialize_SNDHeader(header, kOutputSampleRate);
  return WriteSndHeader(file, header) ? 1 : 0;
}

int32_t WriteAuChunk(TtsFile* file, SndHeader& header, const G711Tables& g711,
                     std::span<const int16_t> samples, std::span<uint8_t> scratch) {
  bool whole = !(samples.size() > 0 && scratch.empty());
  size_t done = 0;
  while (whole && done < samples.size()) {
    const size_t count = EncodeWithTable(g711.linear_to_ulaw, samples.subspan(done), scratch);
    if (!AppendBytes(file, scratch.first(count))) {
      whole = false;
      break;
    }
    const uint32_t grown = header.data_size + ToCount(count);
    header.data_size = grown < header.data_size ? std::numeric_limits<uint32_t>::max() : grown;
    done += count;
  }
  const bool header_written = WriteSndHeader(file, header);
  return whole && header_written ? 1 : 0;
}

}  // namespace qx
