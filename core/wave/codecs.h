// The sample codings of the engine's outputs. Output is 16-bit linear PCM at
// 16 kHz before coding; one routine, EncodeOutput, turns a chunk of it into
// the bytes of any output format, for the raw files, the WAVE and AU files
// and the client buffers alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/wave/adpcm.h"
#include "core/wave/g711.h"
#include "core/wave/ima_wave_blocks.h"

namespace qx {

// 8-bit unsigned PCM: the sample divided by 256 (truncated toward zero) plus
// 128, so -1 gives 128 and -256 gives 127. Codes min(input, output) samples
// and answers that count.
size_t Pcm16ToUnsigned8(std::span<const int16_t> input, std::span<uint8_t> output);

// The codings an output can ask for.
enum class OutputCoding : uint8_t {
  kPcm16Native,   // 16-bit samples in host byte order (raw files, buffers)
  kPcm16Little,   // 16-bit samples, little-endian (WAVE files)
  kAlaw,          // G.711 A-law, one byte a sample
  kMulaw,         // G.711 mu-law, one byte a sample
  kUnsigned8,     // 8-bit unsigned PCM, one byte a sample
  kDialogicAdpcm, // Dialogic ADPCM, two samples a byte
  kImaWaveBlocks, // IMA ADPCM in the WAVE block layout
};

// The coder of one output of one text: its coding and what the ADPCM codings
// carry from chunk to chunk.
struct OutputCoder {
  OutputCoding coding = OutputCoding::kPcm16Native;
  int32_t pieces = 0;     // pieces coded since the text started
  AdpcmState dialogic;    // starts afresh with the text's first piece
  ImaWaveBlockState ima;  // the block being filled
};

// Readies a coder for the start of a text in `coding`.
void StartOutputCoding(OutputCoder& coder, OutputCoding coding);

// One coded piece of a chunk: the samples it took and the bytes that stand
// for them.
struct CodedPiece {
  size_t samples = 0;
  std::span<const uint8_t> bytes;
};

// Whether a coding hands out the samples' own bytes (EncodeOutput then needs
// no scratch buffer).
constexpr bool CodesInPlace(OutputCoding coding) { return coding == OutputCoding::kPcm16Native; }

// Codes the front of `samples` into `scratch` and answers the piece. The
// 16-bit codings whose layout is the host's hand out the samples' own bytes
// and take all of them; every other coding takes what its bytes fit into
// the scratch buffer, so a caller codes a long chunk piece after piece.
// Per coding:
//   A-law, mu-law: one lookup per sample in the common record's tables;
//   Dialogic: a chunk with an odd sample count loses its last sample (it is
//     taken, and no byte stands for it);
//   IMA blocks: the last code of a piece may wait in the coder for its
//     partner nibble; a block header needs four bytes of scratch.
// A piece that takes no sample of a non-empty chunk means the scratch buffer
// is too small for the coding's next bytes.
CodedPiece EncodeOutput(OutputCoder& coder, const G711Tables& g711, std::span<const int16_t> samples,
                        std::span<uint8_t> scratch);

}  // namespace qx
