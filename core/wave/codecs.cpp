/*
 * Codes the front of a chunk into the bytes of one output coding. EncodeOutput picks the routine
 * by the coding that StartOutputCoding set, and answers how many samples were taken and which
 * bytes stand for them. A caller must advance by the samples, not the bytes, because the ADPCM
 * codings do not keep the two in a fixed ratio. Between calls the coder holds the ADPCM state and
 * the number of pieces.
 */
#include "core/wave/codecs.h"

#include <algorithm>
#include <bit>

namespace qx {

namespace {

CodedPiece Through(size_t count, std::span<const uint8_t> scratch) { return {count, scratch.first(count)}; }

// The samples' own bytes: 16-bit samples in host byte order.
CodedPiece OwnBytes(std::span<const int16_t> samples) {
  // A view, not a copy: the piece is valid only as long as the caller's samples are.
  return {samples.size(), std::span(reinterpret_cast<const uint8_t*>(samples.data()), 2 * samples.size())};
}

// 16-bit samples, little-endian. On a little-endian host they are the
// samples' own bytes; otherwise they are laid out in the scratch buffer.
CodedPiece Pcm16LittlePiece(std::span<const int16_t> samples, std::span<uint8_t> scratch) {
  if constexpr (std::endian::native == std::endian::little) {
    return OwnBytes(samples);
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

CodedPiece DialogicPiece(OutputCoder& coder, std::span<const int16_t> samples, std::span<uint8_t> scratch) {
  // The piece count serves as the chunk index, so the first piece resets the ADPCM state and later
  // ones continue it. With 5 samples and room for 2 bytes all 5 are taken; with room for 1 byte
  // only 2 are, and the other 3 are left for the next piece.
  const int32_t written = Pcm2DialogicAdpcm(samples, scratch, coder.pieces, coder.dialogic);
  const auto bytes = static_cast<size_t>(std::max(written, 0));
  // Every pair that fitted is coded; an odd last sample goes with them.
  const size_t taken = 2 * bytes + 1 == samples.size() ? samples.size() : 2 * bytes;
  return {taken, scratch.first(bytes)};
}

}  // namespace

size_t Pcm16ToUnsigned8(std::span<const int16_t> input, std::span<uint8_t> output) {
  const size_t count = std::min(input.size(), output.size());
  for (size_t i = 0; i < count; ++i) {
    // The result spans the whole byte: -32768 gives 0 and 32767 gives 255.
    output[i] = static_cast<uint8_t>(input[i] / 256 + 128);
  }
  return count;
}

void StartOutputCoding(OutputCoder& coder, OutputCoding coding) {
  coder = OutputCoder{};
  coder.coding = coding;
}

CodedPiece EncodeOutput(OutputCoder& coder, const G711Tables& g711, std::span<const int16_t> samples,
                        std::span<uint8_t> scratch) {
  CodedPiece piece;
  switch (coder.coding) {
    case OutputCoding::kPcm16Native:
      piece = OwnBytes(samples);
      break;
    case OutputCoding::kPcm16Little:
      piece = Pcm16LittlePiece(samples, scratch);
      break;
    case OutputCoding::kAlaw:
      piece = Through(EncodeWithTable(g711.linear_to_alaw, samples, scratch), scratch);
      break;
    case OutputCoding::kMulaw:
      piece = Through(EncodeWithTable(g711.linear_to_ulaw, samples, scratch), scratch);
      break;
    case OutputCoding::kUnsigned8:
      piece = Through(Pcm16ToUnsigned8(samples, scratch), scratch);
      break;
    case OutputCoding::kDialogicAdpcm:
      piece = DialogicPiece(coder, samples, scratch);
      break;
    case OutputCoding::kImaWaveBlocks: {
      const ImaWaveBlockResult r = EncodeImaWaveBlocks(samples, scratch, coder.ima);
      piece = {r.samples, scratch.first(r.bytes)};
      break;
    }
  }
  ++coder.pieces;
  return piece;
}

}  // namespace qx
