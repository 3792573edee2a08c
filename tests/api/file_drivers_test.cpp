// The file call: its results, every output format checked by sox as a real
// reader, and files whose writes fail.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "api/driver_test_util.h"
#include "core/wave/adpcm.h"
#include "core/runtime/memory.h"
#include "core/wave/g711.h"
#include "support/largest_request.h"
#include "support/sox_peer.h"

namespace qx::test::file_drivers_test {
namespace {

constexpr int kSpeaker = ScriptedVoice::kSpeaker;

int TextToFile(int format, const char* text, const std::string& path, int speaker = kSpeaker) {
  return QX_TextToFile(format, text, path.c_str(), speaker, -1, -1, -1, -1, 0, 0);
}

class FileDriversTest : public ::testing::Test {
 protected:
  ScriptedVoice voice_;
  TempDir dir_;
};

TEST_F(FileDriversTest, FailuresAreReportedBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    int format;
    const char* text;
    int speaker;
    int result;
  };
  const Case cases[] = {
      {"format 6", 6, "10.", kSpeaker, -1},
      {"format 10", 10, "10.", kSpeaker, -1},
      {"negative format", -1, "10.", kSpeaker, -1},
      {"voice not loaded", 4, "10.", 0, -5},
      {"text NULL", 0, nullptr, kSpeaker, -3},
      {"empty text", 9, "", kSpeaker, -4},
  };
  for (const Case& c : cases) {
    const std::string path = dir_.File(std::string(c.name) + ".out");
    EXPECT_EQ(TextToFile(c.format, c.text, path, c.speaker), c.result) << c.name;
    EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
  }
  EXPECT_EQ(TextToFile(4, "10.", dir_.File("missing/folder.wav")), -6);
  EXPECT_EQ(QX_TextToFile(0, "10.", nullptr, kSpeaker, -1, -1, -1, -1, 0, 0), -6);

  // Without a free call slot the file is opened, then closed empty.
  voice_.voice().channel_limit = 0;
  const std::string path = dir_.File("busy.wav");
  EXPECT_EQ(TextToFile(4, "10.", path), -2);
  EXPECT_EQ(TempDir::Read(path), "");
}

// ---------------------------------------------------------------------------
// The client's text is read where it lies: a call that ends with the
// interface call that gave it needs no copy, so no block as large as a long
// text is asked for, and the largest block does not grow with the text.

TEST_F(FileDriversTest, ALongPlainTextIsReadInPlace) {
  // The largest block a file call of the text asks for.
  const auto largest_block = [&](const std::string& text) {
    g_largest_request = 0;
    SetSystemAllocatorForTesting(&kRecordingAllocator);
    const int result = TextToFile(0, text.c_str(), dir_.File("text.raw"));
    SetSystemAllocatorForTesting(nullptr);
    EXPECT_EQ(result, 1);
    return g_largest_request;
  };
  const std::string short_text = "10. 20.";
  const std::string long_text = "10." + std::string(size_t{1} << 20, ' ') + "20.";
  // The first call builds the call record that the voice keeps for the next.
  largest_block(short_text);
  const size_t short_largest = largest_block(short_text);
  const size_t long_largest = largest_block(long_text);
  EXPECT_LT(long_largest, long_text.size());
  EXPECT_EQ(long_largest, short_largest);
}

// ---------------------------------------------------------------------------
// Every format, read by sox.

struct FormatCase {
  const char* name;
  int format;
  // soxi's view of the file: its own for WAVE and AU, else that of a WAVE
  // copy that sox makes reading the raw file with these options.
  const char* raw_options;
  const char* type;
  const char* encoding;
  const char* bits;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

const FormatCase kFormats[] = {
    {"RawPcm", 0, "-t raw -r 16000 -e signed-integer -b 16 -L -c 1", "wav", "Signed Integer PCM", "16"},
    {"RawAlaw", 1, "-t raw -r 16000 -e a-law -b 8 -c 1", "wav", "A-law", "8"},
    {"RawMulaw", 2, "-t raw -r 16000 -e u-law -b 8 -c 1", "wav", "u-law", "8"},
    {"RawDialogic", 3, "-t vox -r 16000 -c 1", "wav", nullptr, nullptr},
    {"WavePcm", 4, nullptr, "wav", "Signed Integer PCM", "16"},
    {"Wave8Bit", 5, nullptr, "wav", "Unsigned Integer PCM", "8"},
    {"WaveAlaw", 7, nullptr, "wav", "A-law", "8"},
    {"WaveMulaw", 8, nullptr, "wav", "u-law", "8"},
    {"Au", 9, nullptr, "au", "u-law", "8"},
};

// The text's chunks: 20001, 30000, 30000 and 5992 samples (the first odd).
const char kText[] = "20001 15000. 40000.";
const std::vector<size_t> kChunkSamples = {20001, 30000, 30000, 5992};

Samples TextSamples() {
  return Join({WordSamples("20001"), WordSamples("15000"), Silence(687), WordSamples("40000")});
}

// What a reader decodes from the file: each coding's rendering of the text's
// samples. Dialogic: the samples themselves without the last of each chunk of
// an odd length.
Samples ExpectedDecoding(int format) {
  const Samples pcm = TextSamples();
  Samples out;
  if (format == 3) {
    size_t start = 0;
    for (const size_t n : kChunkSamples) {
      out.insert(out.end(), pcm.begin() + static_cast<ptrdiff_t>(start),
                 pcm.begin() + static_cast<ptrdiff_t>(start + n / 2 * 2));
      start += n;
    }
    return out;
  }
  for (const int16_t s : pcm) {
    switch (format) {
      case 1:
      case 7:
        out.push_back(alaw2linear(linear2alaw(s)));
        break;
      case 2:
      case 8:
      case 9:
        out.push_back(ulaw2linear(linear2ulaw(s)));
        break;
      case 5:
        out.push_back(static_cast<int16_t>((s / 256) * 256));
        break;
      default:
        out.push_back(s);
    }
  }
  return out;
}

// Energy of the difference relative to the energy of the reference.
double RelativeError(const Samples& decoded, const Samples& reference) {
  double difference = 0;
  double level = 0;
  for (size_t i = 0; i < decoded.size() && i < reference.size(); ++i) {
    difference += std::pow(decoded[i] - reference[i], 2.0);
    level += std::pow(reference[i], 2.0);
  }
  return difference / level;
}

class FileFormats : public FileDriversTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FileFormats, SoxReadsTheFileWithItsEncodingRateAndLength) {
  ASSERT_TRUE(SoxInstalled()) << "sox is not installed: the files cannot be checked (apt-get install sox)";
  const FormatCase& c = GetParam();
  const std::string path = dir_.File(std::string(c.name) + (c.format == 9 ? ".au" : ".out"));
  ASSERT_EQ(TextToFile(c.format, kText, path), 1);
  const Bytes file = BytesOf(TempDir::Read(path));

  size_t samples = TextSamples().size();
  if (c.format == 3) {
    // Two samples a byte; a chunk of an odd number of samples loses its last.
    size_t bytes = 0;
    for (const size_t n : kChunkSamples) bytes += n / 2;
    EXPECT_EQ(file.size(), bytes);
    samples = 2 * bytes;
  }

  std::string view = path;
  if (c.raw_options != nullptr) {
    view = dir_.File(std::string(c.name) + ".wav");
    const CommandResult r = RunShell(std::string("sox ") + c.raw_options + " '" + path + "' '" + view + "'");
    ASSERT_EQ(r.status, 0) << r.output;
  }
  EXPECT_EQ(Soxi("-t", view), c.type);
  if (c.encoding != nullptr) {
    EXPECT_EQ(Soxi("-e", view), c.encoding);
    EXPECT_EQ(Soxi("-b", view), c.bits);
  }
  EXPECT_EQ(Soxi("-r", view), "16000");
  EXPECT_EQ(Soxi("-c", view), "1");
  EXPECT_EQ(Soxi("-s", view), std::to_string(samples));

  const Samples decoded = SoxDecode(dir_, path, c.raw_options != nullptr ? c.raw_options : "");
  const Samples expected = ExpectedDecoding(c.format);
  ASSERT_EQ(decoded.size(), expected.size());
  if (c.format != 3) {
    EXPECT_EQ(decoded, expected);
  } else {
    // The engine's own decoder follows the signal closely; sox's OKI decoder
    // rounds its steps differently (and has 1411 where the engine's table
    // has 1408), so it drifts further but still renders the signal.
    AdpcmState state;
    Samples own(2 * file.size());
    DialogicAdpcm2Pcm(file, own, 0, state);
    EXPECT_LT(RelativeError(own, expected), 0.02);
    EXPECT_LT(RelativeError(decoded, expected), 0.2);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, FileFormats, ::testing::ValuesIn(kFormats),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A text whose words take no samples (the scripted word "0") is spoken into
// a file of its header alone; a text with nothing to speak is no text (-3),
// and its file is left as opened, empty.
TEST_F(FileDriversTest, ATextWithoutAudioLeavesTheHeaderOnly) {
  struct Case {
    int format;
    size_t size;
  };
  for (const Case c : {Case{0, 0}, Case{3, 0}, Case{4, 44}, Case{5, 44}, Case{7, 58}, Case{8, 58}, Case{9, 28}}) {
    const std::string path = dir_.File("empty" + std::to_string(c.format) + (c.format == 9 ? ".au" : ".wav"));
    EXPECT_EQ(TextToFile(c.format, "_silent.", path), -3) << c.format;
    EXPECT_EQ(TempDir::Read(path).size(), 0u) << c.format;
    EXPECT_EQ(TextToFile(c.format, "0.", path), 1) << c.format;
    EXPECT_EQ(TempDir::Read(path).size(), c.size) << c.format;
    if (c.size > 0 && SoxInstalled()) {
      EXPECT_EQ(Soxi("-s", path), "0") << c.format;
    }
  }
}

// ---------------------------------------------------------------------------
// Writes that fail.

TEST_F(FileDriversTest, AFullDiskFailsTheCall) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  for (const int format : {0, 1, 2, 3, 4, 5, 7, 8, 9}) {
    EXPECT_EQ(TextToFile(format, kText, "/dev/full"), -6) << format;
    // Also a text without audio: the header cannot be written (a raw file
    // has nothing to write).
    EXPECT_EQ(TextToFile(format, "0.", "/dev/full"), format <= 3 ? 1 : -6) << format;
    EXPECT_EQ(TextToFile(format, "_silent.", "/dev/full"), -3) << format;
  }
  for (const VariableTIB* call : TIB_Mvariable[kSpeaker]) EXPECT_EQ(call, nullptr) << "the call was freed";
}

// Phrase synthesis that closes the call's output file when the second chunk
// starts, as if the descriptor had been closed under the engine.
std::atomic<int> g_chunks_started{0};
int32_t ClosingPhrase(FixedTIB* voice, VariableTIB* call) {
  if (call->wave.chunk_bytes == 0 && ++g_chunks_started == 2 && call->output_file != nullptr) {
    close(call->output_file->fd);
    call->output_file->fd = -1;
  }
  return kScriptedStages.synthesize_phrase(voice, call);
}

TEST_F(FileDriversTest, AClosedDescriptorFailsTheCallAndKeepsWhatWasWritten) {
  ApiHooks stages = kScriptedStages;
  stages.synthesize_phrase = &ClosingPhrase;
  ScopedStages scoped(stages);
  // Chunks of 20000 and 15000 samples.
  const Samples first = WordSamples("20000");
  for (const int format : {0, 4, 9}) {
    g_chunks_started = 0;
    const std::string path = dir_.File("closed" + std::to_string(format) + (format == 9 ? ".au" : ".wav"));
    EXPECT_EQ(TextToFile(format, "20000 15000.", path), -6) << format;
    const Bytes file = BytesOf(TempDir::Read(path));
    if (format == 0) {
      EXPECT_EQ(SamplesOf(file), first);
    } else if (SoxInstalled()) {
      EXPECT_EQ(Soxi("-s", path), std::to_string(first.size())) << "a valid file of the first chunk";
    }
  }
}

}  // namespace
}  // namespace qx::test::file_drivers_test
