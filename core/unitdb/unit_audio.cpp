#include "core/unitdb/unit_audio.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "core/runtime/cpu_features.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(QX_AVX2_LOOPS)
#include <immintrin.h>
#endif

namespace qx {
namespace {

// One block with the previous block's last samples in front of it, so that
// the predictors read s[i-1] .. s[i-3] without a special case at the start.
using BlockBuffer = std::array<int32_t, kUnitAudioHistoryCount + kUnitAudioMaxBlockSize>;

void Fail(UnitAudioState& state, UnitAudioStatus status) {
  if (state.status == UnitAudioStatus::kOk) state.status = status;
}

bool Failed(const UnitAudioState& state) { return state.status != UnitAudioStatus::kOk; }

// Copies the next part of the input into the staging buffer. Only whole words
// are staged: a final partial word cannot be completed from real input bytes,
// so the stream is treated as having run out there.
bool Refill(UnitAudioState& state) {
  if (state.input_position >= state.input_length) return false;
  const uint32_t count = std::min<uint32_t>(static_cast<uint32_t>(kUnitAudioStagingBytes),
                                            state.input_length - state.input_position);
  std::memcpy(state.staging.data(), state.input + state.input_position, count);
  state.input_position += count;
  state.staged = count & ~3u;
  state.staging_position = 0;
  return state.staged != 0;
}

// Makes sure the bit reader holds at least one unused bit.
bool LoadBits(UnitAudioState& state) {
  if (state.word_bits > 0) return true;
  const uint32_t word = wg(state);
  if (Failed(state)) return false;
  state.word = word;
  state.word_bits = 32;
  return true;
}

// The next n bits (1 <= n <= 32) as an unsigned number; they may straddle two words.
uint32_t ReadBits(UnitAudioState& state, int32_t n) {
  uint64_t value = 0;
  while (n > 0) {
    if (!LoadBits(state)) return 0;
    const int32_t take = std::min(n, state.word_bits);
    const uint32_t chunk = (state.word >> (state.word_bits - take)) & gMasktab[take];
    value = (value << take) | chunk;
    state.word_bits -= take;
    n -= take;
  }
  return static_cast<uint32_t>(value);
}

// The signed value with n low bits: even codes are 0, 1, 2 ..., odd codes -1, -2 ...
int32_t SignedValue(UnitAudioState& state, int32_t n) {
  const uint32_t u = uvg(state, n + 1);
  const int64_t half = u / 2;
  return static_cast<int32_t>((u & 1u) == 0 ? half : -half - 1);
}

// The running-mean offset the DIFF0 predictor adds: the rounded mean of the
// last four block means, brought back to the scale of the decoded values.
int64_t BlockOffset(const UnitAudioState& state) {
  int64_t sum = 0;
  for (const int64_t mean : state.means) sum += mean;
  int64_t offset = (sum + static_cast<int64_t>(kUnitAudioMeanCount / 2)) /
                   static_cast<int64_t>(kUnitAudioMeanCount);
  if (state.bit_shift != 0) offset = (offset >> (state.bit_shift - 1)) >> 1;
  return offset;
}

// The 32-bit word at `bytes`, most significant byte first.
uint32_t BigEndianWord(const uint8_t* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

// The bit reader's unused bits in a 64-bit window, top bit first, with the
// next staged word taken in ahead while fewer than 32 bits are left. Put
// back into the state (a word taken ahead given back to the staging copy),
// the reader is where it would be had the bits been read one code at a time.
struct BitWindow {
  uint64_t bits = 0;  // the unused bits from the top; the rest 0
  int32_t count = 0;  // how many
  uint32_t position = 0;

  explicit BitWindow(const UnitAudioState& state)
      : bits(state.word_bits > 0 ? uint64_t{state.word} << (64 - state.word_bits) : 0),
        count(state.word_bits),
        position(state.staging_position) {}

  void PutBack(UnitAudioState& state) const {
    const bool ahead = count > 32;
    state.word_bits = ahead ? count - 32 : count;
    state.word = state.word_bits > 0 ? static_cast<uint32_t>(bits >> (64 - state.word_bits)) : 0;
    state.staging_position = ahead ? position - 4 : position;
  }
};

// The prediction of a DIFF0 .. DIFF3 block from the last three values
// (p1 the latest); DIFF0 predicts the running-mean offset.
template <uint32_t kCommand>
int64_t Predict(int64_t offset, int64_t p1, int64_t p2, int64_t p3) {
  if constexpr (kCommand == kUnitAudioDiff0) {
    return offset;
  } else if constexpr (kCommand == kUnitAudioDiff1) {
    return p1;
  } else if constexpr (kCommand == kUnitAudioDiff2) {
    return 2 * p1 - p2;
  } else {
    return 3 * (p1 - p2) + p3;
  }
}

// One residual read by SignedValue: the window's bits put back into the
// state first and the window taken from it again after. `failed` when the
// read fails the stream.
struct SlowResidual {
  BitWindow window;
  int64_t e;
  bool failed;
};

[[gnu::noinline]] SlowResidual ReadResidualSlowly(UnitAudioState& state, const BitWindow& window,
                                                  int32_t residual_bits) {
  window.PutBack(state);
  const int64_t e = SignedValue(state, residual_bits);
  return {BitWindow(state), e, Failed(state)};
}

// The residual codes of a block: the unsigned Rice values as read (even
// codes stand for 0, 1, 2 ..., odd ones for -1, -2 ...), each of 32 bits at
// most. A block's values are made from them afterwards, so that the reading
// loop does the bit reading alone: it keeps each code as the stop bit over
// the low bits (`raw`) and the count of zeros before the stop bit (`zeros`),
// the code being raw + (zeros - 1) x 2^width; a code read otherwise is kept
// whole with a count of 1.
struct BlockCodes {
  std::array<uint32_t, kUnitAudioMaxBlockSize> raw;
  std::array<uint8_t, kUnitAudioMaxBlockSize> zeros;
  int32_t width;  // of the low bits
};

// The count of zeros a code kept whole is stored with: it adds nothing to raw.
constexpr uint8_t kWholeCode = 1;

// Code i of the block.
uint32_t Code(const BlockCodes& codes, uint32_t i) {
  return static_cast<uint32_t>(uint64_t{codes.raw[i]} + (static_cast<uint64_t>(int64_t{codes.zeros[i]} - 1)
                                                          << codes.width));
}

// The window of ReadResidualCodes as the fast loop keeps it: the unused
// bits from the top with a marker bit right below them and 0 under it, so
// that the window is never 0, its top set bit is found without a test, and
// the count of unused bits (63 less the marker's place) needs no update.
uint64_t Marked(uint64_t bits, int32_t count) { return bits | (uint64_t{1} << (63 - count)); }

// Reads codes from `*marked` into codes[i .. size) while each is read
// without a further test (see ReadResidualCodes) and answers the index of
// the first code left. The next staged word is taken in whenever fewer than
// 32 bits are unused (the marker then sits in the upper half), so the
// window never holds more than 63 and a whole code is consumed by one shift.
[[gnu::always_inline]] inline uint32_t ReadPlainCodes(uint64_t* marked, const uint8_t** next,
                                                      const uint8_t* staged_end, int32_t width, uint32_t first,
                                                      uint32_t size, BlockCodes& codes) {
  // The highest set bit of the window at or above this one leaves a code of
  // at most 32 bits: zeros = 63 - top, need = zeros + width + 1 <= 32. The
  // marker, below 32 while the code is read, is never taken for a stop bit.
  const int32_t lowest_top = 32 + width;
  uint64_t bits = *marked;
  const uint8_t* word = *next;
  size_t i = first;
  for (; i != size; ++i) {
    if (static_cast<uint32_t>(bits) == 0) {
      if (word >= staged_end) break;
      // The word goes where the marker was, a new marker below it.
      const int32_t marker = __builtin_ctzll(bits);  // the marker keeps the window from being 0
      bits = (bits & (bits - 1)) | (((uint64_t{BigEndianWord(word)} << 1) | 1u) << (marker - 32));
      word += 4;
    }
    const int32_t zeros = __builtin_clzll(bits);
    const int32_t top = 63 ^ zeros;
    if (top < lowest_top) break;
    // The code's bits as a number are the stop bit over the low bits (the
    // value is zeros x 2^width plus the low bits, zeros = 63 - top).
    const int32_t rest = top - width;  // the bits after the code, 32 .. 63
    codes.raw[i] = static_cast<uint32_t>(bits >> rest);
    codes.zeros[i] = static_cast<uint8_t>(zeros);
    bits <<= (width - top) & 63;  // 64 - rest
  }
  *marked = bits;
  *next = word;
  return static_cast<uint32_t>(i);
}

uint32_t ReadPlainCodesBaseline(uint64_t* marked, const uint8_t** next, const uint8_t* staged_end, int32_t width,
                                uint32_t i, uint32_t size, BlockCodes& codes) {
  return ReadPlainCodes(marked, next, staged_end, width, i, size, codes);
}

// The eight bytes at `bytes` as a number, the first most significant.
uint64_t BigEndianDoubleWord(const uint8_t* bytes) {
  uint64_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
  return value;
}

// Codes ReadCodesByBytes reads after each load at most: with the short
// codes of speech, five at most fit the 56 bits a load leaves held.
constexpr int kCodesPerLoad = 5;

// Reads codes into codes[i .. size) from the staged bytes, from bit
// `*position` of them on, while each is read without a further test (the
// codes ReadPlainCodes reads at once), and answers the index of the first
// code left, with *position moved past the codes read.
//
// Speech residuals are short codes, so that a reader which takes in a word
// when the bits held run low does so at a point it cannot foresee. Here each
// round takes in the eight bytes from the first byte not wholly held on,
// under the bits held, whatever is left: a byte held in part is taken in
// again, and or-ing in the same bits changes nothing. That leaves 56 bits
// or more held without a branch, and the round then reads up to
// kCodesPerLoad codes while the bits held cover them. The rounds stop while
// fewer than eight staged bytes are left from that byte on: no byte past the
// staged ones is read.
template <bool kHasLzcnt>
[[gnu::always_inline]] inline uint32_t ReadCodesByBytes(const uint8_t* staged, uint32_t staged_bytes,
                                                        uint32_t* position, int32_t width, uint32_t first,
                                                        uint32_t size, BlockCodes& codes) {
  const uint32_t start = *position;
  if (first == size || staged_bytes < sizeof(uint64_t) || start / 8 > staged_bytes - sizeof(uint64_t)) return first;
  const uint8_t* const last = staged + staged_bytes - sizeof(uint64_t);
  // As in ReadPlainCodes: a set bit at or above this one leaves a code of
  // at most 32 bits.
  const int32_t lowest_top = 32 + width;
  // `bits` holds `count` bits from the top, then the bits that follow them
  // in the stream or 0; `next` is the byte at bit `count`.
  uint64_t bits = BigEndianDoubleWord(staged + start / 8) << (start % 8);
  uint64_t count = 56 - start % 8;
  const uint8_t* next = staged + start / 8 + 7;
  size_t i = first;
  // A code is read from the count of zeros before its stop bit, the bits
  // then moving up by that count, the stop bit and the low bits: each code
  // waits for the one before it, and this keeps that wait to a count, an
  // add and a shift. At most this many zeros leave a code of 32 bits at
  // most (the stop bit at or above lowest_top).
  const int64_t most_zeros = 63 - lowest_top;
  // The stop bit and the low bits; the shift that brings them down from the
  // top. All in 64 bits, so that no count is widened on the way.
  const uint64_t stop_and_low = static_cast<uint64_t>(width) + 1;
  const uint64_t low_shift = static_cast<uint64_t>(63 - width);
  // The zeros before the next stop bit; more than most_zeros where the bits
  // held are all 0. LZCNT counts 64 for 0, so that no bit need be set below
  // them first, which would put one more step in the wait of each code.
  const auto leading_zeros = [&]() -> int64_t {
    if constexpr (kHasLzcnt) {
      return std::countl_zero(bits);
    } else {
      return __builtin_clzll(bits | 1u);
    }
  };
  // Keeps the code after `zeros` zeros.
  const auto take = [&](int64_t zeros) {
    const uint64_t used = static_cast<uint64_t>(zeros) + stop_and_low;  // 1 .. 32
    codes.raw[i] = static_cast<uint32_t>((bits << zeros) >> low_shift);
    codes.zeros[i] = static_cast<uint8_t>(zeros);
    bits <<= used;
    count -= used;
    ++i;
  };
  // Takes in the bytes from the first one not wholly held on.
  const auto load = [&] {
    bits |= BigEndianDoubleWord(next) >> count;
    next += (63 - count) / 8;
    count |= 56;
  };
  // Whether the next code after the first of a round is held whole.
  const auto held = [&](int64_t zeros) {
    return zeros <= most_zeros && static_cast<uint64_t>(zeros) + stop_and_low <= count;
  };
  // The rounds that cannot reach the block's end: no code of theirs is
  // compared with it.
  bool long_code = false;
  const ptrdiff_t last_round = static_cast<ptrdiff_t>(size) - kCodesPerLoad;  // the last index a round starts at
  while (next <= last && static_cast<ptrdiff_t>(i) <= last_round) {
    load();
    // The first code: held whole when it takes 32 bits at most.
    const int64_t zeros = leading_zeros();
    if (zeros > most_zeros) {
      long_code = true;
      break;
    }
    take(zeros);
    // The others while the bits held cover them.
    for (int step = 1; step < kCodesPerLoad; ++step) {
      const int64_t later_zeros = leading_zeros();
      if (!held(later_zeros)) break;
      take(later_zeros);
    }
  }
  // The last rounds of the block, as the ones above but stopping at its end.
  while (!long_code && i != size && next <= last) {
    load();
    const int64_t zeros = leading_zeros();
    if (zeros > most_zeros) break;
    take(zeros);
    for (int step = 1; step < kCodesPerLoad && i != size; ++step) {
      const int64_t later_zeros = leading_zeros();
      if (!held(later_zeros)) break;
      take(later_zeros);
    }
  }
  *position = static_cast<uint32_t>(next - staged) * 8 - static_cast<uint32_t>(count);
  return static_cast<uint32_t>(i);
}

uint32_t ReadCodesByBytesBaseline(const uint8_t* staged, uint32_t staged_bytes, uint32_t* position, int32_t width,
                                  uint32_t first, uint32_t size, BlockCodes& codes) {
  return ReadCodesByBytes<false>(staged, staged_bytes, position, width, first, size, codes);
}

#if defined(QX_AVX2_LOOPS)
// The same where the processor has BMI2, whose shifts by a count in any
// register spare the moves through the one count register, and LZCNT: a
// code's stop bit is found by a count of leading zeros, which takes a
// quarter of the time of the bit scan the baseline compiles it to on some
// processors, and each code waits for the one before it.
[[gnu::target("bmi2,lzcnt")]] uint32_t ReadPlainCodesBmi2(uint64_t* marked, const uint8_t** next,
                                                     const uint8_t* staged_end, int32_t width, uint32_t i,
                                                     uint32_t size, BlockCodes& codes) {
  return ReadPlainCodes(marked, next, staged_end, width, i, size, codes);
}

[[gnu::target("bmi2,lzcnt")]] uint32_t ReadCodesByBytesBmi2(const uint8_t* staged, uint32_t staged_bytes,
                                                       uint32_t* position, int32_t width, uint32_t first,
                                                       uint32_t size, BlockCodes& codes) {
  return ReadCodesByBytes<true>(staged, staged_bytes, position, width, first, size, codes);
}
#endif

// Reads the block's residual codes into codes[0 .. block_size) and answers
// how many were read: all of them, or those before the read that failed the
// stream.
//
// Most codes are read by ReadPlainCodes from the bit window: the same value
// and the same bits consumed as SignedValue, which reads the others (a code
// longer than the window, or one whose value does not fit 32 bits). While
// the window can be refilled, a code whose zeros, stop bit and low bits take
// at most 32 bits is read without further test: the window then holds it,
// and its value fits 32 bits.
[[gnu::noinline]] uint32_t ReadResidualCodes(UnitAudioState& state, int32_t residual_bits, BlockCodes& codes) {
  const int32_t width = residual_bits + 1;  // SignedValue reads n + 1 low bits
  codes.width = width;
  const uint8_t* const staged = state.staging.data();
  const uint8_t* staged_end = staged + state.staged;
  BitWindow window(state);
  uint64_t bits = window.bits;
  int32_t count = window.count;
  const uint8_t* next = staged + window.position;
  const auto current = [&] {
    window.bits = bits;
    window.count = count;
    window.position = static_cast<uint32_t>(next - staged);
    return window;
  };
#if defined(QX_AVX2_LOOPS)
  const bool bmi2 = ProcessorHasBmi2() && ProcessorHasLzcnt();
  const auto read_bytes = bmi2 ? ReadCodesByBytesBmi2 : ReadCodesByBytesBaseline;
  const auto read_plain = bmi2 ? ReadPlainCodesBmi2 : ReadPlainCodesBaseline;
#else
  const auto read_bytes = ReadCodesByBytesBaseline;
  const auto read_plain = ReadPlainCodesBaseline;
#endif
  const uint32_t size = state.block_size;
  uint32_t i = 0;
  while (i != size) {
    // Most codes by bytes; the window is then taken from the word that holds
    // the next bit, for the last staged bytes and the code that stopped them.
    uint32_t position = static_cast<uint32_t>(next - staged) * 8 - static_cast<uint32_t>(count);
    i = read_bytes(staged, state.staged, &position, width, i, size, codes);
    next = staged + (position + 31) / 32 * 4;
    count = static_cast<int32_t>(static_cast<uint32_t>(next - staged) * 8 - position);
    bits = count > 0 ? uint64_t{BigEndianWord(next - 4)} << (64 - count) : 0;
    if (i == size) break;
    uint64_t marked = Marked(bits, count);
    i = read_plain(&marked, &next, staged_end, width, i, size, codes);
    count = 63 - std::countr_zero(marked);
    bits = marked & (marked - 1);
    if (i == size) break;
    // Near the end of the staged words, or a long code.
    const int32_t zeros = std::countl_zero(bits | 1u);
    const int32_t need = zeros + width + 1;  // the zeros, the stop bit and the low bits
    if (need <= count) {
      const uint64_t u = (bits >> (64 - need)) + ((uint64_t(zeros) - 1u) << width);
      if ((u >> 32) == 0) {
        bits <<= need;
        count -= need;
        codes.raw[i] = static_cast<uint32_t>(u);
        codes.zeros[i++] = kWholeCode;
        continue;
      }
    }
    const SlowResidual slow = ReadResidualSlowly(state, current(), residual_bits);
    if (slow.failed) return i;
    // The read may have staged the next part of the input.
    window = slow.window;
    bits = window.bits;
    count = window.count;
    next = staged + window.position;
    staged_end = staged + state.staged;
    // SignedValue's value is that of a code of 32 bits at most.
    codes.raw[i] = slow.e >= 0 ? static_cast<uint32_t>(2 * slow.e) : static_cast<uint32_t>(-2 * slow.e - 1);
    codes.zeros[i++] = kWholeCode;
  }
  current().PutBack(state);
  return size;
}

// The signed residual of a code.
int64_t Residual(uint32_t code) { return static_cast<int64_t>(code >> 1) ^ -static_cast<int64_t>(code & 1u); }

// Makes the values of codes [first, end) into s[first ..] one at a time, each checked
// to fit 32 bits, and answers their sum. A value outside 32 bits fails the
// stream as a bad value, in front of any failure noted before (it comes
// first in the stream), and ends the block.
template <uint32_t kCommand>
int64_t ExactValues(UnitAudioState& state, const BlockCodes& codes, uint32_t first, uint32_t end, int32_t* s,
                    int64_t offset) {
  int64_t sum = 0;
  for (uint32_t i = first; i < end; ++i) {
    const int32_t* before = s + i;
    const int64_t value = Residual(Code(codes, i)) + Predict<kCommand>(offset, before[-1], before[-2], before[-3]);
    // Decoded values are 32-bit; a stream that leaves that range is malformed.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
      state.status = UnitAudioStatus::kBadValue;
      return sum;
    }
    s[i] = static_cast<int32_t>(value);
    sum += value;
  }
  return sum;
}

#if defined(__SSE2__)
// Values and residuals below this magnitude keep every prediction and every
// sum of a block's lane inside 32 bits: the first value that left them would
// be a residual below 2^23 plus a prediction below 7 x 2^23 of values below
// 2^23, so no value does, and 64 values of a lane add up to less than 2^29.
constexpr int32_t kPlainValueBits = 23;

// The running sums of the four lanes: lane k is x[0] + .. + x[k].
__m128i RunningSums(__m128i x) {
  x = _mm_add_epi32(x, _mm_slli_si128(x, 4));
  return _mm_add_epi32(x, _mm_slli_si128(x, 8));
}

// Lane 3 of x in every lane.
__m128i LastLane(__m128i x) { return _mm_shuffle_epi32(x, 0xFF); }

// Whether the history's last three values and the offset are each of
// magnitude below 2^23 (|x| as x ^ (x >> 31)), where the lanes' sums cannot
// wrap.
inline bool HistoryIsPlain(const int32_t* s, int64_t offset) {
  constexpr int64_t kLimit = int64_t{1} << kPlainValueBits;
  const auto magnitude = [](int64_t x) { return x < 0 ? -x - 1 : x; };
  return magnitude(s[-1]) < kLimit && magnitude(s[-2]) < kLimit && magnitude(s[-3]) < kLimit &&
         magnitude(offset) < kLimit;
}

// Makes the values of the first n codes (a multiple of four) into s[0 ..],
// four at a time in 32-bit lanes: the prediction of each order undone as
// that many running sums of the residuals, started from the history's last
// value and differences. Answers false, with s[] not to be used, when a
// value, a residual, the history or the offset is too large to be sure no
// 32-bit sum wrapped; else true with the values' sum in *sum.
template <uint32_t kCommand>
bool PlainValues(const BlockCodes& codes, uint32_t n, int32_t* s, int64_t offset, int64_t* sum) {
  const int32_t h1 = s[-1];
  const int32_t h2 = s[-2];
  const int32_t h3 = s[-3];
  if (!HistoryIsPlain(s, offset)) return false;
  const __m128i one = _mm_set1_epi32(1);
  const __m128i zero = _mm_setzero_si128();
  const __m128i width = _mm_cvtsi32_si128(codes.width);  // 32 shifts every bit out
  __m128i value = _mm_set1_epi32(kCommand == kUnitAudioDiff0 ? static_cast<int32_t>(offset) : h1);
  __m128i slope = _mm_set1_epi32(h1 - h2);
  __m128i curve = _mm_set1_epi32(h1 - 2 * h2 + h3);
  __m128i seen = zero;  // the magnitudes of everything, or-ed
  __m128i total = zero;
  for (uint32_t i = 0; i < n; i += 4) {
    int32_t zeros_bytes = 0;
    std::memcpy(&zeros_bytes, codes.zeros.data() + i, sizeof zeros_bytes);
    const __m128i zeros = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(zeros_bytes), zero), zero);
    const __m128i code = _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(codes.raw.data() + i)),
                                       _mm_sll_epi32(_mm_sub_epi32(zeros, one), width));
    // |e| < 2^23 is code / 2 < 2^23.
    const __m128i half = _mm_srli_epi32(code, 1);
    const __m128i e = _mm_xor_si128(half, _mm_sub_epi32(zero, _mm_and_si128(code, one)));
    __m128i v;
    if constexpr (kCommand == kUnitAudioDiff0) {
      v = _mm_add_epi32(e, value);
    } else if constexpr (kCommand == kUnitAudioDiff1) {
      v = _mm_add_epi32(RunningSums(e), value);
      value = LastLane(v);
    } else if constexpr (kCommand == kUnitAudioDiff2) {
      const __m128i d = _mm_add_epi32(RunningSums(e), slope);
      slope = LastLane(d);
      v = _mm_add_epi32(RunningSums(d), value);
      value = LastLane(v);
    } else {
      const __m128i dd = _mm_add_epi32(RunningSums(e), curve);
      curve = LastLane(dd);
      const __m128i d = _mm_add_epi32(RunningSums(dd), slope);
      slope = LastLane(d);
      v = _mm_add_epi32(RunningSums(d), value);
      value = LastLane(v);
    }
    seen = _mm_or_si128(seen, _mm_or_si128(half, _mm_xor_si128(v, _mm_srai_epi32(v, 31))));
    total = _mm_add_epi32(total, v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(s + i), v);
  }
  // Every lane of `seen` below 2^23: no bit at or above bit 23 set.
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(seen, kPlainValueBits), zero)) != 0xFFFF) return false;
  alignas(16) std::array<int32_t, 4> lanes{};
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes.data()), total);
  *sum = int64_t{lanes[0]} + lanes[1] + lanes[2] + lanes[3];
  return true;
}
#endif

#if defined(QX_AVX2_LOOPS)
// The running sums of the eight lanes: the four of each half, then the
// lower half's last added to the upper half.
[[gnu::target("avx2")]] inline __m256i RunningSumsWide(__m256i x) {
  x = _mm256_add_epi32(x, _mm256_slli_si256(x, 4));
  x = _mm256_add_epi32(x, _mm256_slli_si256(x, 8));
  return _mm256_add_epi32(x, _mm256_shuffle_epi32(_mm256_permute2x128_si256(x, x, 0x08), 0xFF));
}

// Lane 7 of x in every lane.
[[gnu::target("avx2")]] inline __m256i LastLaneWide(__m256i x) {
  return _mm256_permutevar8x32_epi32(x, _mm256_set1_epi32(7));
}

// PlainValues eight at a time (n a multiple of eight), where the processor
// has AVX2: the same values, the same bound and the same answer.
template <uint32_t kCommand>
[[gnu::target("avx2")]] bool PlainValuesWide(const BlockCodes& codes, uint32_t n, int32_t* s, int64_t offset,
                                             int64_t* sum) {
  const int32_t h1 = s[-1];
  const int32_t h2 = s[-2];
  const int32_t h3 = s[-3];
  if (!HistoryIsPlain(s, offset)) return false;
  const __m256i one = _mm256_set1_epi32(1);
  const __m256i zero = _mm256_setzero_si256();
  const __m128i width = _mm_cvtsi32_si128(codes.width);  // 32 shifts every bit out
  __m256i value = _mm256_set1_epi32(kCommand == kUnitAudioDiff0 ? static_cast<int32_t>(offset) : h1);
  __m256i slope = _mm256_set1_epi32(h1 - h2);
  __m256i curve = _mm256_set1_epi32(h1 - 2 * h2 + h3);
  __m256i seen = zero;
  __m256i total = zero;
  for (uint32_t i = 0; i < n; i += 8) {
    int64_t zeros_bytes = 0;
    std::memcpy(&zeros_bytes, codes.zeros.data() + i, sizeof zeros_bytes);
    const __m256i zeros = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(zeros_bytes));
    const __m256i code =
        _mm256_add_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(codes.raw.data() + i)),
                         _mm256_sll_epi32(_mm256_sub_epi32(zeros, one), width));
    const __m256i half = _mm256_srli_epi32(code, 1);
    const __m256i e = _mm256_xor_si256(half, _mm256_sub_epi32(zero, _mm256_and_si256(code, one)));
    __m256i v;
    if constexpr (kCommand == kUnitAudioDiff0) {
      v = _mm256_add_epi32(e, value);
    } else if constexpr (kCommand == kUnitAudioDiff1) {
      v = _mm256_add_epi32(RunningSumsWide(e), value);
      value = LastLaneWide(v);
    } else if constexpr (kCommand == kUnitAudioDiff2) {
      const __m256i d = _mm256_add_epi32(RunningSumsWide(e), slope);
      slope = LastLaneWide(d);
      v = _mm256_add_epi32(RunningSumsWide(d), value);
      value = LastLaneWide(v);
    } else {
      const __m256i dd = _mm256_add_epi32(RunningSumsWide(e), curve);
      curve = LastLaneWide(dd);
      const __m256i d = _mm256_add_epi32(RunningSumsWide(dd), slope);
      slope = LastLaneWide(d);
      v = _mm256_add_epi32(RunningSumsWide(d), value);
      value = LastLaneWide(v);
    }
    seen = _mm256_or_si256(seen, _mm256_or_si256(half, _mm256_xor_si256(v, _mm256_srai_epi32(v, 31))));
    total = _mm256_add_epi32(total, v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(s + i), v);
  }
  if (!_mm256_testz_si256(seen, _mm256_set1_epi32(~((int32_t{1} << kPlainValueBits) - 1)))) return false;
  alignas(32) std::array<int32_t, 8> lanes{};
  _mm256_store_si256(reinterpret_cast<__m256i*>(lanes.data()), total);
  int64_t lane_sum = 0;
  for (const int32_t lane : lanes) lane_sum += lane;
  *sum = lane_sum;
  return true;
}
#endif

// Decodes the residuals of a DIFF0 .. DIFF3 block into block[3 ..] and
// answers the sum of the decoded values: the codes read first, then made
// into values. A decoded value outside 32 bits fails the stream.
template <uint32_t kCommand>
int64_t DecodeResiduals(UnitAudioState& state, int32_t residual_bits, int32_t* s, int64_t offset) {
  BlockCodes codes;
  const uint32_t read = ReadResidualCodes(state, residual_bits, codes);
  if (read != state.block_size) {
    // The read failed; a value of the codes before it outside 32 bits came
    // first.
    ExactValues<kCommand>(state, codes, 0, read, s, offset);
    return 0;
  }
#if defined(QX_AVX2_LOOPS)
  if (ProcessorHasAvx2()) {
    const uint32_t whole = read & ~7u;
    int64_t sum = 0;
    if (PlainValuesWide<kCommand>(codes, whole, s, offset, &sum)) {
      return sum + ExactValues<kCommand>(state, codes, whole, read, s, offset);
    }
    return ExactValues<kCommand>(state, codes, 0, read, s, offset);
  }
#endif
#if defined(__SSE2__)
  const uint32_t whole = read & ~3u;
  int64_t sum = 0;
  if (PlainValues<kCommand>(codes, whole, s, offset, &sum)) {
    return sum + ExactValues<kCommand>(state, codes, whole, read, s, offset);
  }
#endif
  return ExactValues<kCommand>(state, codes, 0, read, s, offset);
}

// Decodes a DIFF0 .. DIFF3 block into block[3 ..] and answers the sum of its values.
int64_t DecodePredictedBlock(UnitAudioState& state, uint32_t command, BlockBuffer& block) {
  const uint32_t width = uvg(state, kUnitAudioResidualWidthBits);
  if (Failed(state)) return 0;
  if (width > kUnitAudioMaxResidualWidth) {
    Fail(state, UnitAudioStatus::kBadValue);
    return 0;
  }
  const int32_t residual_bits = static_cast<int32_t>(width);
  const int64_t offset = BlockOffset(state);
  int32_t* s = block.data() + kUnitAudioHistoryCount;
  switch (command) {
    case kUnitAudioDiff0:
      return DecodeResiduals<kUnitAudioDiff0>(state, residual_bits, s, offset);
    case kUnitAudioDiff1:
      return DecodeResiduals<kUnitAudioDiff1>(state, residual_bits, s, offset);
    case kUnitAudioDiff2:
      return DecodeResiduals<kUnitAudioDiff2>(state, residual_bits, s, offset);
    default:
      return DecodeResiduals<kUnitAudioDiff3>(state, residual_bits, s, offset);
  }
}

// A value saturated to 16 bits.
int32_t Saturated16(int32_t value) {
  return std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
}

#if defined(QX_AVX2_LOOPS)
// The first samples of FinishBlock sixteen at a time, where the processor has
// AVX2: each value limited to 16 bits, shifted up and saturated to 16 bits
// again. Answers how many were written (a multiple of sixteen).
[[gnu::target("avx2")]] uint32_t SaturateSixteenAtATime(const int32_t* s, int16_t* out, uint32_t size,
                                                        uint32_t shift) {
  const __m128i count = _mm_cvtsi32_si128(static_cast<int32_t>(shift));
  const __m256i low = _mm256_set1_epi32(std::numeric_limits<int16_t>::min());
  const __m256i high = _mm256_set1_epi32(std::numeric_limits<int16_t>::max());
  uint32_t i = 0;
  for (; i + 16 <= size; i += 16) {
    __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 8));
    if (shift != 0) {
      a = _mm256_sll_epi32(_mm256_max_epi32(_mm256_min_epi32(a, high), low), count);
      b = _mm256_sll_epi32(_mm256_max_epi32(_mm256_min_epi32(b, high), low), count);
    }
    // The packing works within each 128-bit half: put the quarters in order.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_permute4x64_epi64(_mm256_packs_epi32(a, b), 0xD8));
  }
  return i;
}
#endif

// Updates the running mean and the history from a decoded block, whose values
// add up to block_sum, and writes its samples, shifted up by the bit shift and
// saturated to 16 bits.
void FinishBlock(UnitAudioState& state, const BlockBuffer& block, int64_t block_sum, std::span<int16_t> output) {
  const uint32_t size = state.block_size;
  const int32_t* s = block.data() + kUnitAudioHistoryCount;
  const int64_t scale = int64_t{1} << state.bit_shift;

  const int64_t sum = size / 2 + block_sum;
  std::shift_left(state.means.begin(), state.means.end(), 1);
  state.means.back() = sum / static_cast<int64_t>(size) * scale;
  // The last three values of history + block, so short blocks carry the
  // older history along.
  std::copy_n(block.begin() + size, kUnitAudioHistoryCount, state.history.begin());

  const size_t first = state.output_position / 2;
  if (output.size() - first < size) return Fail(state, UnitAudioStatus::kOutputFull);
  // s x 2^shift saturated to 16 bits, in 32-bit steps: a value beyond the
  // 16-bit range saturates whatever the shift, so it is limited first.
  // Eight at a time where the processor has SSE2, whose packing saturates
  // to 16 bits as Saturated16 does.
  const uint32_t shift = state.bit_shift;
  int16_t* out = output.data() + first;
  uint32_t i = 0;
#if defined(QX_AVX2_LOOPS)
  if (ProcessorHasAvx2()) i = SaturateSixteenAtATime(s, out, size, shift);
#endif
#if defined(__SSE2__)
  const __m128i count = _mm_cvtsi32_si128(static_cast<int32_t>(shift));
  for (; i + 8 <= size; i += 8) {
    __m128i packed = _mm_packs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 4)));
    if (shift != 0) {
      const __m128i low = _mm_sra_epi32(_mm_unpacklo_epi16(packed, packed), _mm_cvtsi32_si128(16));
      const __m128i high = _mm_sra_epi32(_mm_unpackhi_epi16(packed, packed), _mm_cvtsi32_si128(16));
      packed = _mm_packs_epi32(_mm_sll_epi32(low, count), _mm_sll_epi32(high, count));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packed);
  }
#endif
  if (shift == 0) {
    for (; i < size; ++i) out[i] = static_cast<int16_t>(Saturated16(s[i]));
  } else {
    for (; i < size; ++i) out[i] = static_cast<int16_t>(Saturated16(Saturated16(s[i]) * (int32_t{1} << shift)));
  }
  state.output_position += 2 * size;
}

}  // namespace

const char* UnitAudioStatusText(UnitAudioStatus status) {
  switch (status) {
    case UnitAudioStatus::kOk:
      return "decoded";
    case UnitAudioStatus::kTruncated:
      return "the stream ends before its end command";
    case UnitAudioStatus::kUnsupportedCommand:
      return "the stream holds an unsupported command";
    case UnitAudioStatus::kBadValue:
      return "the stream holds a value out of range";
    case UnitAudioStatus::kOutputFull:
      return "the samples do not fit the output";
  }
  return "unknown status";
}

UnitAudioStatus DecodeUnitAudio(std::span<const uint8_t> input, std::span<int16_t> output,
                                uint32_t* byte_count) {
  return DecodeUnitAudioPrefix(input, output, SIZE_MAX, byte_count, nullptr);
}

UnitAudioStatus DecodeUnitAudioPrefix(std::span<const uint8_t> input, std::span<int16_t> output, size_t wanted,
                                      uint32_t* byte_count, bool* stopped) {
  if (stopped != nullptr) *stopped = false;
  UnitAudioState state;
  state.input = input.data();
  // Lengths beyond 32 bits are not representable in the stream's interface.
  state.input_length =
      static_cast<uint32_t>(std::min<size_t>(input.size(), std::numeric_limits<uint32_t>::max()));
  // The byte count is 32-bit: use at most as many samples as it can report.
  output = output.first(std::min<size_t>(output.size(), std::numeric_limits<uint32_t>::max() / 2));

  BlockBuffer block{};
  while (!Failed(state)) {
    if (state.output_position / 2 >= wanted) {
      if (stopped != nullptr) *stopped = true;
      break;
    }
    const uint32_t command = uvg(state, kUnitAudioCommandWidth);
    if (Failed(state)) break;
    switch (command) {
      case kUnitAudioDiff0:
      case kUnitAudioDiff1:
      case kUnitAudioDiff2:
      case kUnitAudioDiff3: {
        std::copy(state.history.begin(), state.history.end(), block.begin());
        const int64_t sum = DecodePredictedBlock(state, command, block);
        if (!Failed(state)) FinishBlock(state, block, sum, output);
        break;
      }
      case kUnitAudioZero:
        std::copy(state.history.begin(), state.history.end(), block.begin());
        std::fill_n(block.begin() + kUnitAudioHistoryCount, state.block_size, 0);
        FinishBlock(state, block, 0, output);
        break;
      case kUnitAudioQuit:
        if (byte_count != nullptr) *byte_count = state.output_position;
        return UnitAudioStatus::kOk;
      case kUnitAudioBlockSize: {
        const uint32_t width = uvg(state, kUnitAudioBlockSizeWidthBits);
        if (Failed(state)) break;
        if (width > 32) {
          Fail(state, UnitAudioStatus::kBadValue);
          break;
        }
        const uint32_t size = uvg(state, static_cast<int32_t>(width));
        if (Failed(state)) break;
        if (size == 0 || size > kUnitAudioMaxBlockSize) {
          Fail(state, UnitAudioStatus::kBadValue);
          break;
        }
        state.block_size = size;
        break;
      }
      case kUnitAudioBitShift: {
        const uint32_t shift = uvg(state, kUnitAudioBitShiftWidthBits);
        if (Failed(state)) break;
        if (shift > kUnitAudioMaxBitShift) {
          Fail(state, UnitAudioStatus::kBadValue);
          break;
        }
        state.bit_shift = shift;
        break;
      }
      default:
        Fail(state, UnitAudioStatus::kUnsupportedCommand);
        break;
    }
  }
  if (byte_count != nullptr) *byte_count = state.output_position;
  return state.status;
}

}  // namespace qx

uint32_t wg(qx::UnitAudioState& state) {
  if (state.status != qx::UnitAudioStatus::kOk) return 0;
  if (state.staging_position >= state.staged && !qx::Refill(state)) {
    qx::Fail(state, qx::UnitAudioStatus::kTruncated);
    return 0;
  }
  const uint8_t* bytes = state.staging.data() + state.staging_position;
  state.staging_position += 4;
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
         uint32_t{bytes[3]};
}

uint32_t uvg(qx::UnitAudioState& state, int32_t n) {
  if (state.status != qx::UnitAudioStatus::kOk) return 0;
  if (n < 0 || n > 32) {
    qx::Fail(state, qx::UnitAudioStatus::kBadValue);
    return 0;
  }
  // The largest quotient whose value still fits 32 bits.
  const uint64_t max_quotient = uint64_t{std::numeric_limits<uint32_t>::max()} >> n;
  uint64_t quotient = 0;
  for (;;) {
    if (!qx::LoadBits(state)) return 0;
    const uint32_t unused = state.word << (32 - state.word_bits);
    if (unused == 0) {
      quotient += static_cast<uint64_t>(state.word_bits);
      state.word_bits = 0;
    } else {
      const int32_t zeros = std::countl_zero(unused);
      quotient += static_cast<uint64_t>(zeros);
      state.word_bits -= zeros + 1;  // the 1 bit is consumed too
    }
    if (quotient > max_quotient) {
      qx::Fail(state, qx::UnitAudioStatus::kBadValue);
      return 0;
    }
    if (unused != 0) break;
  }
  if (n == 0) return static_cast<uint32_t>(quotient);
  const uint32_t low = qx::ReadBits(state, n);
  if (state.status != qx::UnitAudioStatus::kOk) return 0;
  return static_cast<uint32_t>((quotient << n) | low);
}

int32_t do_uncompress(const uint8_t* input, int16_t* output, uint32_t input_length,
                      uint32_t* byte_count, uint32_t output_capacity) {
  if (byte_count != nullptr) *byte_count = 0;
  if ((input == nullptr && input_length != 0) || (output == nullptr && output_capacity != 0)) {
    return 0;
  }
  const std::span<const uint8_t> in =
      input == nullptr ? std::span<const uint8_t>{} : std::span<const uint8_t>{input, input_length};
  const std::span<int16_t> out =
      output == nullptr ? std::span<int16_t>{} : std::span<int16_t>{output, output_capacity};
  return qx::DecodeUnitAudio(in, out, byte_count) == qx::UnitAudioStatus::kOk ? 1 : 0;
}
