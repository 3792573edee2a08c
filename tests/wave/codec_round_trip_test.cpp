// Every coding, coded and decoded, stays within its error bound on a table of
// signals: the G.711 laws and 8-bit PCM sample by sample, the adaptive codings
// in root-mean-square error against the signal's own level.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/wave/codecs.h"
#include "wave_test_util.h"

namespace codec_round_trip_test {
namespace {

using Samples = std::vector<int16_t>;

struct Signal {
  std::string name;
  std::function<Samples()> make;
};

// Built once, on the first call, and shared by all tests. The suite refers to signals by index and
// puts each name into a test name, so names must be unique and hold only letters, digits and
// underscores, as GoogleTest requires.
const std::vector<Signal>& Signals() {
  static const std::vector<Signal> signals = {
      {"Silence", [] { return Samples(8000, 0); }},
      {"Sine440", [] { return qx::test::Sine(16000, 440.0, 8000.0); }},
      {"FullScaleSine100", [] { return qx::test::Sine(16000, 100.0, 32767.0); }},
      {"QuietSine1000", [] { return qx::test::Sine(16000, 1000.0, 300.0); }},
      {"Voiced", [] { return qx::test::Voiced(16000); }},
      {"Noise", [] { return qx::test::Noise(16000, 2000); }},
      {"Ramp", [] { return qx::test::Ramp(65536); }},
  };
  return signals;
}

// The static local keeps what PreparedTables() returned alive for the whole run, so the reference
// stays valid and the tables are prepared only once.
const G711Tables& Tables() {
  static const auto tables = qx::test::PreparedTables();
  return *tables;
}

// Summing in double matters: one full-scale square is 2^30, so a 32-bit sum would overflow after
// two of them. An empty signal gives 0 instead of 0/0.
double Rms(const Samples& s) {
  double sum = 0;
  for (const int16_t v : s) sum += double(v) * v;
  return s.empty() ? 0.0 : std::sqrt(sum / double(s.size()));
}

// Largest error allowed at a sample; -1: judged by RMS instead.
using SampleBound = std::function<int32_t(int32_t)>;

// An empty sample_bound selects the RMS criterion; otherwise the two rms fields are not read. An
// entry that sets neither would demand an exact round trip, since both default to 0.
struct Codec {
  std::string name;
  std::function<Samples(const Samples&)> round_trip;
  SampleBound sample_bound;  // empty for the adaptive codings
  // Adaptive codings: RMS error <= floor + ratio x signal RMS. The floor is the
  // idle noise of the smallest step, the ratio the coarseness of the coding
  // (0.2 keeps 4-bit codings above 14 dB on any of the signals).
  double rms_floor = 0;
  // Example: a floor of 16 and a ratio of 0.2 allow an RMS error of 216 on a signal whose RMS is
  // 1000.
  double rms_ratio = 0;
};

// Encodes through the 65536-entry table but expands with the segment routine, so a mismatch
// between the two shows up as a sample error.
Samples G711RoundTrip(std::span<const uint8_t, 65536> table, int16_t (*expand)(uint8_t),
                      const Samples& pcm) {
  std::vector<uint8_t> codes(pcm.size());
  // EXPECT, not ASSERT: ASSERT returns without a value and would not compile in a function that
  // returns samples.
  EXPECT_EQ(qx::EncodeWithTable(table, pcm, codes), pcm.size());
  Samples out(pcm.size());
  for (size_t i = 0; i < codes.size(); ++i) out[i] = expand(codes[i]);
  return out;
}

template <typename Encode, typename Decode>
Samples AdpcmRoundTrip(Encode encode, Decode decode, size_t samples_per_byte, const Samples& pcm) {
  // The extra byte leaves room for the samples that remain when the count is not a multiple of
  // samples_per_byte.
  std::vector<uint8_t> coded(pcm.size() / samples_per_byte + 1);
  AdpcmState state;
  // The encoder returns the number of bytes written; shrinking to it keeps unused bytes from being
  // decoded.
  coded.resize(static_cast<size_t>(encode(pcm, coded, 0, state)));
  // Sized from the bytes, so the result can differ slightly in length from the input; the test
  // compares the common part.
  Samples out(coded.size() * samples_per_byte);
  decode(coded, out, 0, state);
  return out;
}

const std::vector<Codec>& Codecs() {
  static const std::vector<Codec> codecs = {
      {"Mulaw",
       [](const Samples& s) { return G711RoundTrip(Tables().linear_to_ulaw, ulaw2linear, s); },
       [](int32_t x) { return (std::abs(x) + 132) / 32; }},
      {"Alaw",
       [](const Samples& s) { return G711RoundTrip(Tables().linear_to_alaw, alaw2linear, s); },
       [](int32_t x) { return (std::abs(x) + 256) / 32; }},
      {"Unsigned8",
       [](const Samples& s) {
         std::vector<uint8_t> bytes(s.size());
         qx::Pcm16ToUnsigned8(s, bytes);
         Samples out(s.size());
         // Byte 0 becomes -32768 and byte 255 becomes 32512, so 32767 comes back 255 too low,
         // which is exactly the bound below.
         for (size_t i = 0; i < s.size(); ++i)
           out[i] = static_cast<int16_t>((bytes[i] - 128) * 256);
         return out;
       },
       [](int32_t) { return 255; }},
      {"Dialogic",
       [](const Samples& s) { return AdpcmRoundTrip(Pcm2DialogicAdpcm, DialogicAdpcm2Pcm, 2, s); },
       {},
       32.0,
       0.2},
      {"TwoBit",
       [](const Samples& s) { return AdpcmRoundTrip(Pcm2TwoBitAdpcm, TwoBitAdpcm2Pcm, 4, s); },
       {},
       64.0,
       0.65},
      {"Ima",
       [](const Samples& s) { return AdpcmRoundTrip(Pcm2ImaAdpcm, ImaAdpcm2Pcm, 2, s); },
       {},
       16.0,
       0.2},
      {"ImaWaveBlocks",
       [](const Samples& s) {
         // One byte per sample is ample: 505 samples take 256 bytes, so 8000 samples fill 16
         // blocks, 4096 bytes. FinishImaWaveBlocks needs that spare room to complete the last
         // block.
         std::vector<uint8_t> coded(s.size());
         qx::ImaWaveBlockState state;
         qx::ResetImaWaveBlocks(state);
         const auto r = qx::EncodeImaWaveBlocks(s, coded, state);
         EXPECT_EQ(r.samples, s.size());
         coded.resize(r.bytes + qx::FinishImaWaveBlocks(std::span(coded).subspan(r.bytes), state));
         Samples out = qx::test::DecodeImaWaveBlocks(coded);
         // Drops the padding of the completed last block: 16 blocks decode to 8080 samples for a
         // signal of 8000.
         out.resize(s.size());
         return out;
       },
       {},
       16.0,
       0.2},
  };
  return codecs;
}

class RoundTrip : public ::testing::TestWithParam<std::tuple<size_t, size_t>> {};

TEST_P(RoundTrip, StaysWithinTheCodecsErrorBound) {
  const Codec& codec = Codecs()[std::get<0>(GetParam())];
  const Samples signal = Signals()[std::get<1>(GetParam())].make();
  const Samples decoded = codec.round_trip(signal);
  // A coding may lose up to four samples at the end. Adding to the left side avoids an unsigned
  // subtraction that would wrap for very short signals.
  ASSERT_GE(decoded.size() + 4, signal.size());
  const size_t n = std::min(decoded.size(), signal.size());
  Samples error(n);
  for (size_t i = 0; i < n; ++i) {
    // The difference can reach 65535 in size, so it is held in 32 bits. Only the copy for Rms() is
    // clamped; the per-sample check uses the exact value.
    const int32_t e = decoded[i] - signal[i];
    error[i] = static_cast<int16_t>(std::clamp(e, -32768, 32767));
    if (codec.sample_bound) {
      ASSERT_LE(std::abs(e), codec.sample_bound(signal[i])) << "sample " << i << " = " << signal[i];
    }
  }
  if (!codec.sample_bound) {
    // The level is taken over the same n samples as the error. For silence it is 0, which leaves
    // only the floor.
    const Samples head(signal.begin(), signal.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_LE(Rms(error), codec.rms_floor + codec.rms_ratio * Rms(head));
  }
}

INSTANTIATE_TEST_SUITE_P(CodecsBySignals, RoundTrip,
                         ::testing::Combine(::testing::Range<size_t>(0, Codecs().size()),
                                            ::testing::Range<size_t>(0, Signals().size())),
                         [](const auto& param_info) {
                           return Codecs()[std::get<0>(param_info.param)].name + "_" +
                                  Signals()[std::get<1>(param_info.param)].name;
                         });

}  // namespace
}  // namespace codec_round_trip_test
