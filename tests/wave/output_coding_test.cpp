// The one coding routine of every output, chunk after chunk and piece after
// piece, against each coding's rule applied to the whole signal at once.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/wave/codecs.h"
#include "wave_test_util.h"

namespace output_coding_test {
namespace {

using Bytes = std::vector<uint8_t>;
using Samples = std::vector<int16_t>;
using qx::OutputCoding;

const G711Tables& Tables() {
  static const auto tables = qx::test::PreparedTables();
  return *tables;
}

// The coding's rule over a whole signal, from the per-sample routines.
Bytes PerSample(const Samples& pcm, const std::function<uint8_t(int16_t)>& code) {
  Bytes out;
  for (const int16_t s : pcm) out.push_back(code(s));
  return out;
}

Bytes HostBytes(const Samples& pcm) {
  Bytes out(2 * pcm.size());
  std::memcpy(out.data(), pcm.data(), out.size());
  return out;
}

Bytes LittleEndian(const Samples& pcm) {
  Bytes out;
  for (const int16_t s : pcm) {
    out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) & 0xFF));
    out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
  }
  return out;
}

// Dialogic: the 12-bit samples coded from a fresh state, two a byte, the
// first in the high nibble; an odd last sample has no byte.
Bytes Dialogic(const Samples& pcm) {
  AdpcmState state;
  Bytes out;
  for (size_t i = 0; i + 1 < pcm.size(); i += 2) {
    const uint8_t high = adpcm_encode(static_cast<int16_t>(pcm[i] >> 4), state);
    const uint8_t low = adpcm_encode(static_cast<int16_t>(pcm[i + 1] >> 4), state);
    out.push_back(static_cast<uint8_t>((high << 4) | low));
  }
  return out;
}

Bytes ImaBlocks(const Samples& pcm) {
  qx::ImaWaveBlockState state;
  Bytes out(2 * pcm.size() + qx::kImaWaveBlockBytes);
  out.resize(qx::EncodeImaWaveBlocks(pcm, out, state).bytes);
  return out;
}

struct CodingCase {
  const char* name;
  OutputCoding coding;
  std::function<Bytes(const Samples&)> whole;
};

const CodingCase kCodings[] = {
    {"Pcm16Native", OutputCoding::kPcm16Native, HostBytes},
    {"Pcm16Little", OutputCoding::kPcm16Little, LittleEndian},
    {"Alaw", OutputCoding::kAlaw, [](const Samples& s) { return PerSample(s, linear2alaw); }},
    {"Mulaw", OutputCoding::kMulaw, [](const Samples& s) { return PerSample(s, linear2ulaw); }},
    {"Unsigned8", OutputCoding::kUnsigned8,
     [](const Samples& s) {
       return PerSample(s, [](int16_t x) { return static_cast<uint8_t>(x / 256 + 128); });
     }},
    {"DialogicAdpcm", OutputCoding::kDialogicAdpcm, Dialogic},
    {"ImaWaveBlocks", OutputCoding::kImaWaveBlocks, ImaBlocks},
};

// Codes a signal as a driver does: chunk by chunk, each chunk piece by piece
// through a scratch buffer of `scratch_size` bytes.
Bytes CodeInChunks(qx::OutputCoder& coder, const Samples& signal, const std::vector<size_t>& chunks,
                   size_t scratch_size) {
  Bytes out;
  Bytes scratch(scratch_size);
  size_t at = 0;
  for (const size_t n : chunks) {
    const std::span<const int16_t> chunk = std::span(signal).subspan(at, n);
    for (size_t done = 0; done < chunk.size();) {
      const qx::CodedPiece piece = qx::EncodeOutput(coder, Tables(), chunk.subspan(done), scratch);
      EXPECT_GT(piece.samples, 0u);
      if (piece.samples == 0) return out;
      out.insert(out.end(), piece.bytes.begin(), piece.bytes.end());
      done += piece.samples;
    }
    at += n;
  }
  return out;
}

// The chunks are `pattern` (samples of each chunk; even sizes keep every
// Dialogic sample) said `times` times over. Every test process copies each
// parameter many times as it registers the cases, so a parameter stays small.
struct Split {
  const char* name;
  std::vector<size_t> pattern;
  size_t scratch;
  size_t times = 1;

  std::vector<size_t> Chunks() const {
    std::vector<size_t> chunks;
    for (size_t i = 0; i < times; ++i) chunks.insert(chunks.end(), pattern.begin(), pattern.end());
    return chunks;
  }
};

const Split kSplits[] = {
    {"OneChunk", {61002}, 200000},
    {"FullChunksAndShortOnes", {30000, 2, 30000, 1000}, 60000},
    {"PiecesThroughASmallScratch", {30000, 2, 30000, 1000}, 301},
    {"ChunksOfTwoSamples", {2}, 60000, 30501},
};

void PrintTo(const CodingCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const Split& s, std::ostream* os) { *os << s.name; }

class OutputCodingTest : public ::testing::TestWithParam<std::tuple<CodingCase, Split>> {};

// However a text's audio falls into chunks and pieces, the bytes are those of
// the whole coded at once: the ADPCM codings carry their state over every
// boundary. A coder started again codes the next text from a fresh state.
TEST_P(OutputCodingTest, ChunkBoundariesLeaveTheBytesOfTheWhole) {
  const auto& [c, split] = GetParam();
  const Samples signal = qx::test::Voiced(61002);
  const Bytes expected = c.whole(signal);

  const std::vector<size_t> chunks = split.Chunks();
  qx::OutputCoder coder;
  qx::StartOutputCoding(coder, c.coding);
  EXPECT_EQ(CodeInChunks(coder, signal, chunks, split.scratch), expected);
  qx::StartOutputCoding(coder, c.coding);
  EXPECT_EQ(CodeInChunks(coder, signal, chunks, split.scratch), expected);
}

INSTANTIATE_TEST_SUITE_P(Codings, OutputCodingTest,
                         ::testing::Combine(::testing::ValuesIn(kCodings), ::testing::ValuesIn(kSplits)),
                         [](const auto& param_info) {
                           return std::string(std::get<0>(param_info.param).name) + "_" + std::get<1>(param_info.param).name;
                         });

// A Dialogic chunk with an odd sample count loses its last sample: the piece
// takes it, no byte stands for it, and the coder goes on with the next chunk.
TEST(OutputCoding, DialogicDropsTheOddLastSampleOfEachChunk) {
  const Samples signal = qx::test::Voiced(12);
  qx::OutputCoder coder;
  qx::StartOutputCoding(coder, OutputCoding::kDialogicAdpcm);
  Bytes scratch(16);
  Bytes out;
  size_t at = 0;
  for (const size_t n : {3, 4, 5}) {
    const qx::CodedPiece piece = qx::EncodeOutput(coder, Tables(), std::span(signal).subspan(at, n), scratch);
    EXPECT_EQ(piece.samples, n);
    EXPECT_EQ(piece.bytes.size(), n / 2);
    out.insert(out.end(), piece.bytes.begin(), piece.bytes.end());
    at += n;
  }
  // Samples 2 (end of the first chunk) and 11 (end of the last) are dropped.
  Samples kept = signal;
  kept.erase(kept.begin() + 11);
  kept.erase(kept.begin() + 2);
  EXPECT_EQ(out, Dialogic(kept));
}

}  // namespace
}  // namespace output_coding_test
