// The file side of the audio outputs. Raw files are the coded bytes alone.
// WAVE and AU files have a header that goes out before the first chunk and is
// rewritten after each one, so that a file cut short is still a valid file of
// the audio written so far.
//
// A driver opens the file (raw and AU "wb", WAVE "wb+"), keeps a writer for
// the length of its call and hands every chunk of 16-bit PCM to it together
// with a scratch buffer (the call's second output node). Chunks are coded by
// EncodeOutput (core/wave/codecs.h) through the scratch buffer piece by
// piece, so a chunk of any length never writes past it. Each piece is
// appended at the end of the file before the header that counts it is
// rewritten: the header never claims bytes the file does not hold.
//
// Headers and 16-bit samples are laid out little-endian (AU: big-endian)
// explicitly, so the files are the same on every host.
#pragma once

#include <cstdint>
#include <span>

#include "core/wave/codecs.h"
#include "core/wave/wave_header.h"

struct TtsFile;

namespace qx {

// Codes one chunk and appends it at the end of a raw file. Returns 1, or 0
// when a write came up short or the scratch buffer cannot hold the coding's
// next bytes.
int32_t WriteRawChunk(TtsFile* file, OutputCoder& coder, const G711Tables& g711,
                      std::span<const int16_t> samples, std::span<uint8_t> scratch);

// What a call keeps for its WAVE output.
struct WaveWriter {
  WaveHeader header;
  uint16_t format_tag = kWaveTagPcm16;  // the call's tag (153 for 8-bit PCM)
  OutputCoder coder;                    // the tag's coding
};

// The coding of a WAVE format tag.
OutputCoding WaveCodingOf(uint16_t format_tag);

// Builds the header for the tag, resets the coder and writes the header of an
// empty file. Returns 1, or 0 when the header could not be written.
int32_t StartWaveFile(TtsFile* file, uint16_t format_tag, WaveWriter& writer);

// Codes one chunk and appends it, then rewrites the header:
//   tags 6 and 7: one byte per sample through the common record's table;
//   tag 153: one byte per sample, 8-bit unsigned;
//   tag 17: IMA ADPCM blocks of 505 samples;
//   tag 1 and any other: the 16-bit samples.
// Returns 1, or 0 when a write came up short (the header then counts what
// was appended before) or the scratch buffer cannot hold one IMA block header.
int32_t WriteWaveChunk(TtsFile* file, WaveWriter& writer, const G711Tables& g711,
                       std::span<const int16_t> samples, std::span<uint8_t> scratch);

// At the end of the text: completes an open IMA block with coded silence and
// rewrites the header (the fact chunk keeps the true sample count). Nothing to
// do for the other tags. Returns 1, or 0 on a failed write.
int32_t FinishWaveFile(TtsFile* file, WaveWriter& writer, std::span<uint8_t> scratch);

// Builds the AU header (data size 0) and writes it. Returns 1 or 0.
int32_t StartAuFile(TtsFile* file, SndHeader& header);

// Codes one chunk through the common record's linear to mu-law table, appends
// it and rewrites the header with the new data size. Returns 1 or 0.
int32_t WriteAuChunk(TtsFile* file, SndHeader& header, const G711Tables& g711,
                     std::span<const int16_t> samples, std::span<uint8_t> scratch);

}  // namespace qx
