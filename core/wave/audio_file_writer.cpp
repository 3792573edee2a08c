/*
 * Turns chunks of 16-bit samples into raw, WAVE and AU output files. A chunk runs through one loop
 * that codes as many samples as the scratch buffer allows, appends the bytes and only then calls
 * back, so that the header's counts grow with what is in the file. The WAVE and AU chunk routines
 * write their header again after the loop, even when it stopped early. A WAVE writer or AU header
 * must go through its start routine before the first chunk, and a WAVE file needs its finish
 * routine after the last.
 */
#include "core/wave/audio_file_writer.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/runtime/file_layer.h"

namespace qx {

namespace {

// The file is the call's own output: appended to without the engine lock.
bool AppendBytes(TtsFile* file, std::span<const uint8_t> bytes) {
  if (bytes.empty()) return true;
  const auto size = static_cast<uint32_t>(bytes.size());
  // Anything but the full count is a failure, so a partly appended piece is never counted in a
  // header.
  return TTS_fappend_own(file, bytes.data(), size) == static_cast<int32_t>(size);
}

// Codes a chunk piece by piece and appends every piece at the end of the
// file, handing it to `counted` once it is in the file. False when a piece
// could not be coded (no room in the scratch buffer) or appended.
template <typename Counted>
bool AppendCoded(TtsFile* file, OutputCoder& coder, const G711Tables& g711, std::span<const int16_t> samples,
                 std::span<uint8_t> scratch, Counted counted) {
  size_t done = 0;
  while (done < samples.size()) {
    const CodedPiece piece = EncodeOutput(coder, g711, samples.subspan(done), scratch);
    // A piece that takes no samples would repeat the loop forever, so it ends the chunk. Samples
    // without bytes are fine: a lone Dialogic sample is taken with nothing to append, and the
    // empty append succeeds.
    if (piece.samples == 0 || !AppendBytes(file, piece.bytes)) return false;
    counted(piece);
    done += piece.samples;
  }
  return true;
}

uint32_t ToCount(size_t value) {
  // Holds a count too large for 32 bits at the maximum instead of keeping its low bits.
  return static_cast<uint32_t>(std::min<size_t>(value, std::numeric_limits<uint32_t>::max()));
}

bool WriteSndHeader(TtsFile* file, const SndHeader& header) {
  return WriteHeaderImage(file, BuildSndHeaderImage(header));
}

}  // namespace

int32_t WriteRawChunk(TtsFile* file, OutputCoder& coder, const G711Tables& g711,
                      std::span<const int16_t> samples, std::span<uint8_t> scratch) {
  return AppendCoded(file, coder, g711, samples, scratch, [](const CodedPiece&) {}) ? 1 : 0;
}

OutputCoding WaveCodingOf(uint16_t format_tag) {
  switch (format_tag) {
    case kWaveTagAlaw:
      return OutputCoding::kAlaw;
    case kWaveTagMulaw:
      return OutputCoding::kMulaw;
    case kWaveTagPcm8:
      return OutputCoding::kUnsigned8;
    case kWaveTagImaAdpcm:
      return OutputCoding::kImaWaveBlocks;
    default:
      return OutputCoding::kPcm16Little;
  }
}

int32_t StartWaveFile(TtsFile* file, uint16_t format_tag, WaveWriter& writer) {
  Initialize_WFHeader(writer.header, format_tag);
  writer.format_tag = format_tag;
  StartOutputCoding(writer.coder, WaveCodingOf(format_tag));
  return Write_WFHeader(writer.header, 0, 0, file);
}

int32_t WriteWaveChunk(TtsFile* file, WaveWriter& writer, const G711Tables& g711,
                       std::span<const int16_t> samples, std::span<uint8_t> scratch) {
  const bool whole = AppendCoded(file, writer.coder, g711, samples, scratch, [&writer](const CodedPiece& piece) {
    AddWaveChunk(writer.header, ToCount(2 * piece.samples), ToCount(piece.bytes.size()));
  });
  const int32_t header_written = Write_WFHeader(writer.header, 0, 0, file);
  return whole ? header_written : 0;
}

int32_t FinishWaveFile(TtsFile* file, WaveWriter& writer, std::span<uint8_t> scratch) {
  // With no samples in an open block there is nothing to complete, and the header written after
  // the last chunk stands.
  if (writer.format_tag != kWaveTagImaAdpcm || writer.coder.ima.block_samples == 0) return 1;
  const size_t bytes = FinishImaWaveBlocks(scratch, writer.coder.ima);
  if (bytes == 0 || !AppendBytes(file, scratch.first(bytes))) return 0;
  return Write_WFHeader(writer.header, 0, ToCount(bytes), file);
}

int32_t StartAuFile(TtsFile* file, SndHeader& header) {
  Initialize_SNDHeader(header, kOutputSampleRate);
  return WriteSndHeader(file, header) ? 1 : 0;
}

int32_t WriteAuChunk(TtsFile* file, SndHeader& header, const G711Tables& g711,
                     std::span<const int16_t> samples, std::span<uint8_t> scratch) {
  // A fresh coder for each chunk is enough here: mu-law looks up every sample on its own and
  // carries nothing over.
  OutputCoder coder;
  StartOutputCoding(coder, OutputCoding::kMulaw);
  const bool whole = AppendCoded(file, coder, g711, samples, scratch, [&header](const CodedPiece& piece) {
    // The unsigned sum wraps past 32 bits, which shows as a smaller value: 4294967290 + 10 gives
    // 4, and the size is then held at 4294967295.
    const uint32_t grown = header.data_size + ToCount(piece.bytes.size());
    header.data_size = grown < header.data_size ? std::numeric_limits<uint32_t>::max() : grown;
  });
  const bool header_written = WriteSndHeader(file, header);
  return whole && header_written ? 1 : 0;
}

}  // namespace qx
