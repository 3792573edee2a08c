/*
 * Checks a one-tap filter that adds a percentage of the previous sample to each sample, in place.
 * What links one call to the next is a 16-bit state passed by reference, so a stream must be
 * filtered in order with the same variable. A table of tiny chunks fixes the arithmetic and the
 * state left behind. The other tests compare split chunks, and a raw byte buffer, with one pass
 * over the whole signal.
 */
#include "core/wave/emphasis.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "wave_test_util.h"

namespace qx::test::emphasis_test {
namespace {

using Samples = std::vector<int16_t>;

// For a positive factor state_after is the last output, for a negative one the last input. With
// factor 95 and state 32000, the input 32000 gives 32000 + 30400 = 62400, which saturates to
// 32766, and that is the state. With factor -95 the input -32000 saturates to -32767, but the
// state is -32000.
struct EmphasisCase {
  const char* name;
  int32_t factor;
  int16_t state;
  Samples in;
  Samples out;
  int16_t state_after;
};

TEST(EmphasisFilter, FiltersWithTruncatingDivisionAndSaturation) {
  const EmphasisCase cases[] = {
      {"positive factor feeds back the output", 50, 0, {1000, 0, 0}, {1000, 500, 250}, 250},
      {"negative factor feeds forward the input", -50, 0, {1000, 0, 0}, {1000, -499, 0}, 0},
      {"the state is the previous output", 50, 1000, {0}, {500}, 500},
      {"positive overflow saturates to 32766", 95, 32000, {32000}, {32766}, 32766},
      {"negative overflow saturates to -32767", 95, -32000, {-32000}, {-32767}, -32767},
      {"negative factor saturates too", -95, 32000, {-32000}, {-32767}, -32000},
      {"even without feedback 32767 becomes 32766", 1, 0, {32767}, {32766}, 32766},
      {"and -32768 becomes -32767", -1, 0, {-32768}, {-32767}, -32768},
      {"factor 0 leaves the chunk and the state", 0, 77, {5, -5}, {5, -5}, 77},
      {"an empty chunk leaves the state", 50, 123, {}, {}, 123},
      {"factors beyond 95 act as 95", 400, 0, {1000, 0}, {1000, 950}, 950},
  };
  for (const EmphasisCase& c : cases) {
    Samples samples = c.in;
    int16_t state = c.state;
    EmphasisFilter(samples, c.factor, state);
    EXPECT_EQ(samples, c.out) << c.name;
    EXPECT_EQ(state, c.state_after) << c.name;
  }
}

// The cuts leave a piece of a single sample, which must both use the state of the piece before and
// hand on its own.
TEST(EmphasisFilter, ChunksFilteredInARowEqualTheWholeFilteredAtOnce) {
  const Samples signal = Voiced(1000);
  for (const int32_t factor : {70, -70, 95}) {
    Samples whole = signal;
    int16_t whole_state = 0;
    EmphasisFilter(whole, factor, whole_state);

    Samples pieces = signal;
    int16_t state = 0;
    EmphasisFilter(std::span(pieces).first(333), factor, state);
    EmphasisFilter(std::span(pieces).subspan(333, 1), factor, state);
    EmphasisFilter(std::span(pieces).subspan(334), factor, state);
    EXPECT_EQ(pieces, whole) << factor;
    EXPECT_EQ(state, whole_state) << factor;
  }
}

// A chunk buffer filtered in place, at an odd address and longer than the
// filter's working block, gives the samples of the filter over the whole.
TEST(EmphasisFilter, ChunkBuffersAreFilteredLikeTheirSamples) {
  const Samples signal = Voiced(2500);
  for (const int32_t factor : {60, -60}) {
    Samples expected = signal;
    int16_t expected_state = 0;
    EmphasisFilter(expected, factor, expected_state);

    // One byte in front puts the samples at an odd address, and one byte behind serves as the odd
    // trailing byte. Samples go in and out through memcpy because an int16_t access at such an
    // address is undefined.
    std::vector<uint8_t> buffer(1 + 2 * signal.size() + 1, 0xAB);
    std::memcpy(buffer.data() + 1, signal.data(), 2 * signal.size());
    int16_t state = 0;
    // An odd byte count: the last byte is no sample and stays as it is.
    EmphasisFilterChunk(buffer.data() + 1, static_cast<int32_t>(2 * signal.size() + 1), factor, state);
    Samples filtered(signal.size());
    std::memcpy(filtered.data(), buffer.data() + 1, 2 * filtered.size());
    EXPECT_EQ(filtered, expected) << factor;
    EXPECT_EQ(state, expected_state) << factor;
    EXPECT_EQ(buffer.back(), 0xAB) << factor;
  }
}

}  // namespace
}  // namespace qx::test::emphasis_test
