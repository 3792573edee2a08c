/*
 * Writes WAVE and AU files through the chunk writers and reads them back from disk to check
 * headers and data. A WAVE file goes through StartWaveFile, any number of WriteWaveChunk calls and
 * FinishWaveFile, with a WaveWriter carrying the running state; an AU file needs just its start
 * and chunk calls. The header has to be right after each chunk, not only at the end, so the tests
 * parse the file while it is still open. Expected data comes from coding the whole signal in one
 * go, which shows that chunk and scratch sizes leave no trace in the output.
 */
#include "core/wave/audio_file_writer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/runtime/file_layer.h"
#include "core/runtime/owners.h"
#include "support/temp_dir.h"
#include "wave_test_util.h"

namespace audio_file_writer_test {
namespace {

using Bytes = std::vector<uint8_t>;
using Samples = std::vector<int16_t>;
using qx::test::Be32;
using qx::test::Le32;
using qx::test::TempDir;

constexpr size_t kChunkSamples = 30000;  // a full chunk of the synthesis loop
constexpr size_t kNodeBytes = 60000;     // the call's output node

// An open output file, closed at the end of the scope.
struct OutFile {
  // Members are initialised in declaration order, so owner has to stay declared before file, which
  // is taken from it.
  OutFile(const std::string& path, const char* mode)
      : owner(qx::OpenPositionedFile(path.c_str(), mode)), file(owner.get()) {}
  qx::EngineFile owner;
  // Borrowed from owner and valid only as long as this object; null when the open failed, which
  // some tests assert on.
  TtsFile* file;
};

Bytes ReadFile(const std::string& path) { return qx::test::Bytes(TempDir::Read(path)); }

// The WAVE file's parts, checked against the file's own length.
struct ParsedWave {
  uint32_t header_size = 0;
  uint32_t data_size = 0;
  uint32_t fact = 0;
  Bytes data;
};

// Finds the parts by arithmetic: 20 bytes up to the format fields, the fields themselves, 12 for a
// fact chunk when the tag is not PCM, and 8 for the data chunk's head. That gives 20 + 16 + 8 = 44
// for PCM and 20 + 18 + 12 + 8 = 58 for A-law. The size checks run inside, so calling it is
// already a test.
ParsedWave ParseWave(const Bytes& file) {
  ParsedWave p;
  EXPECT_GE(file.size(), 44u);
  // ASSERT macros need a function returning void, so the short file is turned away by hand before
  // any field is read.
  if (file.size() < 44) return p;
  const uint32_t fmt_size = Le32(file, 16);
  const bool has_fact = qx::test::Le16(file, 20) != 1;
  p.header_size = 20 + fmt_size + (has_fact ? 12 : 0) + 8;
  // The data size is the last field of the header, so it sits four bytes before the samples.
  p.data_size = Le32(file, p.header_size - 4);
  if (has_fact) p.fact = Le32(file, 20 + fmt_size + 8);
  EXPECT_EQ(Le32(file, 4), file.size() - 8);
  EXPECT_EQ(p.data_size, file.size() - p.header_size);
  p.data.assign(file.begin() + p.header_size, file.end());
  return p;
}

const G711Tables& Tables() {
  // Built on first use and kept for the whole run, so the reference returned stays valid across
  // tests.
  static const auto tables = qx::test::PreparedTables();
  return *tables;
}

// The data bytes each tag must produce for a signal coded in one go.
Bytes ExpectedData(uint16_t tag, const Samples& pcm) {
  // Two bytes a sample is the widest coding; the extra block leaves room for the last IMA block,
  // which is filled up to full size.
  Bytes out(pcm.size() * 2 + qx::kImaWaveBlockBytes);
  size_t n = 0;
  switch (tag) {
    case qx::kWaveTagAlaw:
      n = linear2alaw_array(pcm, out);
      break;
    case qx::kWaveTagMulaw:
      n = linear2ulaw_array(pcm, out);
      break;
    case qx::kWaveTagPcm8:
      n = qx::Pcm16ToUnsigned8(pcm, out);
      break;
    case qx::kWaveTagImaAdpcm: {
      qx::ImaWaveBlockState state;
      n = qx::EncodeImaWaveBlocks(pcm, out, state).bytes;
      // Samples short of a full block wait in the state until this call, which writes behind the
      // bytes already there.
      n += qx::FinishImaWaveBlocks(std::span(out).subspan(n), state);
      break;
    }
    default:
      // PCM16 data is little-endian in the file, so the bytes are split by hand and do not depend
      // on the machine's byte order.
      for (const int16_t s : pcm) {
        out[n++] = static_cast<uint8_t>(s & 0xFF);
        out[n++] = static_cast<uint8_t>((s >> 8) & 0xFF);
      }
  }
  out.resize(n);
  return out;
}

struct WriterCase {
  uint16_t tag;
  size_t scratch;  // bytes of the scratch buffer
};

void PrintTo(const WriterCase& c, std::ostream* os) {
  *os << "tag " << c.tag << ", scratch " << c.scratch;
}

class WaveWriterTest : public ::testing::TestWithParam<WriterCase> {};

// Chunk after chunk, the file stays a valid WAVE file of what it holds, and
// the finished file holds the whole signal in the tag's coding.
TEST_P(WaveWriterTest, EveryChunkLeavesAValidFile) {
  const WriterCase c = GetParam();
  TempDir dir;
  const std::string path = dir.File("out.wav");
  const Samples signal = qx::test::Voiced(2 * kChunkSamples + 1001);
  // The chunks add up to the signal's 61001 samples. The chunk of one sample makes the next begin
  // at an odd position, so IMA has to carry on in the middle of a byte.
  const size_t chunks[] = {kChunkSamples, 1, kChunkSamples, 1000};

  OutFile out(path, "wb+");
  ASSERT_NE(out.file, nullptr);
  qx::WaveWriter writer;
  Bytes scratch(c.scratch);
  ASSERT_EQ(qx::StartWaveFile(out.file, c.tag, writer), 1);
  const ParsedWave empty = ParseWave(ReadFile(path));
  EXPECT_EQ(empty.data_size, 0u);

  size_t at = 0;
  for (const size_t n : chunks) {
    ASSERT_EQ(
        qx::WriteWaveChunk(out.file, writer, Tables(), std::span(signal).subspan(at, n), scratch),
        1);
    at += n;
    const ParsedWave p = ParseWave(ReadFile(path));
    if (c.tag != qx::kWaveTagPcm16 && c.tag != qx::kWaveTagPcm8) {
      // fact counts samples, not bytes, so it must match the samples handed over so far even where
      // the data is compressed.
      EXPECT_EQ(p.fact, at);
    }
  }
  ASSERT_EQ(at, signal.size());
  // The data can be compared only after this call, since IMA may still hold an unfinished block.
  ASSERT_EQ(qx::FinishWaveFile(out.file, writer, scratch), 1);
  const ParsedWave p = ParseWave(ReadFile(path));
  EXPECT_EQ(p.data, ExpectedData(c.tag, signal));
  if (c.tag == qx::kWaveTagImaAdpcm) {
    // The last block is padded to full size while fact keeps the true 61001, which lets a reader
    // drop the padding.
    EXPECT_EQ(p.data_size % qx::kImaWaveBlockBytes, 0u);
    EXPECT_EQ(p.fact, signal.size());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tags, WaveWriterTest,
    ::testing::Values(WriterCase{qx::kWaveTagPcm16, kNodeBytes},
                      WriterCase{qx::kWaveTagPcm8, kNodeBytes},
                      WriterCase{qx::kWaveTagAlaw, kNodeBytes},
                      WriterCase{qx::kWaveTagMulaw, kNodeBytes},
                      WriterCase{qx::kWaveTagImaAdpcm, kNodeBytes},
                      // A scratch buffer smaller than a chunk: coded piece by piece.
                      WriterCase{qx::kWaveTagAlaw, 777}, WriterCase{qx::kWaveTagPcm8, 1},
                      WriterCase{qx::kWaveTagImaAdpcm, 300}),
    [](const auto& param_info) {
      // Test names must be unique and may hold only letters, digits and underscores. The tag alone
      // would not do, as A-law, PCM8 and IMA each appear with two scratch sizes.
      return "Tag" + std::to_string(param_info.param.tag) + "_Scratch" +
             std::to_string(param_info.param.scratch);
    });

TEST(WaveWriter, EightBitSamples) {
  TempDir dir;
  const std::string path = dir.File("8bit.wav");
  OutFile out(path, "wb+");
  qx::WaveWriter writer;
  Bytes scratch(kNodeBytes);
  qx::StartWaveFile(out.file, qx::kWaveTagPcm8, writer);
  // The values show division by 256 toward zero, then an offset of 128. -1 gives 0 and so 128, and
  // -257 gives -1 and so 127; an arithmetic shift would give 127 and 126.
  const Samples pcm = {-1, -256, 32767, -32768, 0, 255, 256, -257};
  ASSERT_EQ(qx::WriteWaveChunk(out.file, writer, Tables(), pcm, scratch), 1);
  const Bytes file = ReadFile(path);
  ASSERT_EQ(file.size(), 44u + pcm.size());
  EXPECT_EQ(Bytes(file.begin() + 44, file.end()), (Bytes{128, 127, 255, 0, 128, 128, 129, 127}));
  EXPECT_EQ(qx::test::Le16(file, 32), 1u);  // block align
  EXPECT_EQ(qx::test::Le16(file, 34), 8u);
}

TEST(WaveWriter, TextWithoutAudioLeavesTheHeaderOnly) {
  TempDir dir;
  for (const uint16_t tag : {qx::kWaveTagPcm16, qx::kWaveTagAlaw, qx::kWaveTagImaAdpcm}) {
    SCOPED_TRACE(tag);
    const std::string path = dir.File("empty" + std::to_string(tag) + ".wav");
    OutFile out(path, "wb+");
    qx::WaveWriter writer;
    Bytes scratch(kNodeBytes);
    ASSERT_EQ(qx::StartWaveFile(out.file, tag, writer), 1);
    // An empty chunk counts as success, and the finish after it must not write a padded IMA block
    // for no samples.
    ASSERT_EQ(qx::WriteWaveChunk(out.file, writer, Tables(), {}, scratch), 1);
    ASSERT_EQ(qx::FinishWaveFile(out.file, writer, scratch), 1);
    const Bytes file = ReadFile(path);
    EXPECT_EQ(file.size(), qx::WaveHeaderSize(qx::WaveFormatOf(tag)));
    EXPECT_EQ(ParseWave(file).data_size, 0u);
  }
}

TEST(WaveWriter, AlawFileOf1000Samples) {
  TempDir dir;
  const std::string path = dir.File("alaw.wav");
  OutFile out(path, "wb+");
  qx::WaveWriter writer;
  Bytes scratch(kNodeBytes);
  qx::StartWaveFile(out.file, qx::kWaveTagAlaw, writer);
  qx::WriteWaveChunk(out.file, writer, Tables(), qx::test::Sine(1000, 300, 9000), scratch);
  const Bytes file = ReadFile(path);
  // 58 header bytes and 1000 data bytes at one byte a sample. The RIFF size leaves out the first
  // 8, giving 1050; offset 46 is the fact count and 54 the data size. No finish call was needed
  // for these to be right.
  EXPECT_EQ(file.size(), 1058u);
  EXPECT_EQ(Le32(file, 4), 1050u);
  EXPECT_EQ(Le32(file, 46), 1000u);
  EXPECT_EQ(Le32(file, 54), 1000u);
}

TEST(WaveWriter, FailedWritesAreReported) {
  TempDir dir;
  // Mode "rb" does not create a file, so an empty one is made first; the open then succeeds and it
  // is the writes that fail.
  const std::string path = dir.Write("readonly.wav", "");
  OutFile out(path, "rb");
  ASSERT_NE(out.file, nullptr);
  qx::WaveWriter writer;
  Bytes scratch(kNodeBytes);
  EXPECT_EQ(qx::StartWaveFile(out.file, qx::kWaveTagPcm16, writer), 0);
  EXPECT_EQ(qx::WriteWaveChunk(out.file, writer, Tables(), Samples(100, 7), scratch), 0);
  EXPECT_EQ(writer.header.data_size, 0u);  // nothing counted that was not written
  SndHeader au;
  EXPECT_EQ(qx::StartAuFile(out.file, au), 0);
  EXPECT_EQ(qx::WriteAuChunk(out.file, au, Tables(), Samples(100, 7), scratch), 0);
  EXPECT_EQ(au.data_size, 0u);
}

TEST(WaveWriter, ScratchTooSmallToCodeFailsWithoutWriting) {
  TempDir dir;
  const std::string path = dir.File("small.wav");
  OutFile out(path, "wb+");
  qx::WaveWriter writer;
  Bytes scratch(3);  // an IMA block header needs four
  qx::StartWaveFile(out.file, qx::kWaveTagImaAdpcm, writer);
  EXPECT_EQ(qx::WriteWaveChunk(out.file, writer, Tables(), Samples(10, 7), scratch), 0);
  // Just the IMA header, 20 + 20 + 12 + 8 bytes: the failed chunk added nothing.
  EXPECT_EQ(ReadFile(path).size(), 60u);
  SndHeader au;
  qx::StartAuFile(out.file, au);
  // Mu-law needs one byte of scratch per sample, so an empty buffer cannot make progress and must
  // be reported as a failure.
  EXPECT_EQ(qx::WriteAuChunk(out.file, au, Tables(), Samples(10, 7), {}), 0);
}

TEST(AuWriter, FileOf1000Samples) {
  TempDir dir;
  const std::string path = dir.File("out.au");
  OutFile out(path, "wb");
  SndHeader header;
  Bytes scratch(kNodeBytes);
  ASSERT_EQ(qx::StartAuFile(out.file, header), 1);
  EXPECT_EQ(ReadFile(path).size(), 28u);  // a text without audio: the header only
  const Samples pcm = qx::test::Sine(1000, 440, 12000);
  // Split at 600 to show that the second chunk is appended and that both are counted in the
  // header's data size.
  ASSERT_EQ(qx::WriteAuChunk(out.file, header, Tables(), std::span(pcm).first(600), scratch), 1);
  ASSERT_EQ(qx::WriteAuChunk(out.file, header, Tables(), std::span(pcm).subspan(600), scratch), 1);
  const Bytes file = ReadFile(path);
  ASSERT_EQ(file.size(), 1028u);
  // AU headers are big-endian: data offset, data size, encoding (1 is 8-bit mu-law), sample rate
  // and channels.
  EXPECT_EQ(Be32(file, 4), 28u);
  EXPECT_EQ(Be32(file, 8), 1000u);
  EXPECT_EQ(Be32(file, 12), 1u);
  EXPECT_EQ(Be32(file, 16), 16000u);
  EXPECT_EQ(Be32(file, 20), 1u);
  Bytes expected(pcm.size());
  linear2ulaw_array(pcm, expected);
  EXPECT_EQ(Bytes(file.begin() + 28, file.end()), expected);
}

}  // namespace
}  // namespace audio_file_writer_test
