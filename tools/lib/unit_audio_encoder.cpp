#include "lib/unit_audio_encoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

#include "core/unitdb/unit_audio.h"

namespace qx {

void UnitAudioBitWriter::PutBit(uint32_t bit) {
  word_ = (word_ << 1) | (bit & 1u);
  if (++used_ == 32) {
    for (int shift = 24; shift >= 0; shift -= 8) {
      bytes_.push_back(static_cast<uint8_t>(word_ >> shift));
    }
    word_ = 0;
    used_ = 0;
  }
}

void UnitAudioBitWriter::PutBits(uint32_t value, int32_t n) {
  for (int32_t i = n - 1; i >= 0; --i) PutBit(value >> i);
}

void UnitAudioBitWriter::PutUnsigned(uint32_t value, int32_t n) {
  const uint64_t quotient = uint64_t{value} >> n;
  for (uint64_t i = 0; i < quotient; ++i) PutBit(0);
  PutBit(1);
  PutBits(value, n);
}

void UnitAudioBitWriter::PutSigned(int32_t value, int32_t n) {
  const int64_t v = value;
  PutUnsigned(static_cast<uint32_t>(v >= 0 ? 2 * v : -2 * v - 1), n + 1);
}

void UnitAudioBitWriter::PutCommand(uint32_t command) {
  PutUnsigned(command, kUnitAudioCommandWidth);
}

std::vector<uint8_t> UnitAudioBitWriter::Finish() {
  while (used_ != 0) PutBit(0);
  return std::move(bytes_);
}

namespace {

// The decoder's state as far as the encoder must mirror it: predictions are
// made from exactly the values the decoder will hold, so any choice of
// predictor, width or shift decodes back to the same samples.
struct DecoderMirror {
  uint32_t block_size = kUnitAudioDefaultBlockSize;
  uint32_t bit_shift = 0;
  std::array<int32_t, kUnitAudioHistoryCount> history{};
  std::array<int64_t, kUnitAudioMeanCount> means{};

  int64_t Offset() const {
    int64_t sum = 0;
    for (const int64_t mean : means) sum += mean;
    int64_t offset = (sum + 2) / 4;
    if (bit_shift != 0) offset = (offset >> (bit_shift - 1)) >> 1;
    return offset;
  }

  // After a block of values (before the shift).
  void Update(std::span<const int32_t> values) {
    int64_t sum = static_cast<int64_t>(values.size() / 2);
    for (const int32_t v : values) sum += v;
    std::shift_left(means.begin(), means.end(), 1);
    means.back() = sum / static_cast<int64_t>(values.size()) * (int64_t{1} << bit_shift);
    std::array<int32_t, kUnitAudioHistoryCount + kUnitAudioMaxBlockSize> all{};
    std::copy(history.begin(), history.end(), all.begin());
    std::copy(values.begin(), values.end(), all.begin() + kUnitAudioHistoryCount);
    std::copy_n(all.begin() + values.size(), kUnitAudioHistoryCount, history.begin());
  }
};

// The residuals of one predictor over a block of values.
std::vector<int32_t> Residuals(const DecoderMirror& mirror, uint32_t predictor,
                               std::span<const int32_t> values) {
  std::vector<int64_t> s(mirror.history.begin(), mirror.history.end());
  s.insert(s.end(), values.begin(), values.end());
  const int64_t offset = mirror.Offset();
  std::vector<int32_t> residuals(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    const size_t k = i + kUnitAudioHistoryCount;
    int64_t prediction = 0;
    switch (predictor) {
      case kUnitAudioDiff0:
        prediction = offset;
        break;
      case kUnitAudioDiff1:
        prediction = s[k - 1];
        break;
      case kUnitAudioDiff2:
        prediction = 2 * s[k - 1] - s[k - 2];
        break;
      default:
        prediction = 3 * (s[k - 1] - s[k - 2]) + s[k - 3];
        break;
    }
    // Values and history are 16-bit, so the residual stays far inside 32 bits.
    residuals[i] = static_cast<int32_t>(s[k] - prediction);
  }
  return residuals;
}

uint32_t RiceCode(int32_t residual) {
  const int64_t v = residual;
  return static_cast<uint32_t>(v >= 0 ? 2 * v : -2 * v - 1);
}

// The cheapest residual width for a block and its size in bits.
std::pair<uint32_t, uint64_t> BestWidth(std::span<const int32_t> residuals) {
  std::pair<uint32_t, uint64_t> best{0, std::numeric_limits<uint64_t>::max()};
  // Residuals of 16-bit samples need under 20 bits, so wider codes never win.
  // The size is convex in the width: one bit wider saves each code
  // ceil((code >> (width + 1)) / 2) bits, never more than the step before, and
  // costs each one bit. So the first width no smaller than the one before is
  // past the (first) smallest, and the search stops there.
  for (uint32_t width = 0; width <= 24; ++width) {
    uint64_t bits = 0;
    for (const int32_t e : residuals) bits += (uint64_t{RiceCode(e)} >> (width + 1)) + width + 2;
    if (bits >= best.second) break;
    best = {width, bits};
  }
  return best;
}

// The low zero bits shared by every sample of the block (the block has a
// sample other than 0, so at most 15).
uint32_t CommonShift(std::span<const int16_t> block) {
  uint32_t shift = kUnitAudioMaxBitShift;
  for (const int16_t sample : block) {
    if (sample != 0) {
      shift = std::min<uint32_t>(shift, std::countr_zero(static_cast<uint16_t>(sample)));
    }
  }
  return shift;
}

}  // namespace

std::vector<uint8_t> EncodeUnitAudio(std::span<const int16_t> samples) {
  UnitAudioBitWriter writer;
  DecoderMirror mirror;
  for (size_t start = 0; start < samples.size(); start += kUnitAudioMaxBlockSize) {
    const auto block =
        samples.subspan(start, std::min<size_t>(kUnitAudioMaxBlockSize, samples.size() - start));
    const auto size = static_cast<uint32_t>(block.size());
    if (size != mirror.block_size) {
      const auto width = static_cast<uint32_t>(std::bit_width(size));
      writer.PutCommand(kUnitAudioBlockSize);
      writer.PutUnsigned(width, kUnitAudioBlockSizeWidthBits);
      writer.PutUnsigned(size, static_cast<int32_t>(width));
      mirror.block_size = size;
    }

    if (std::all_of(block.begin(), block.end(), [](int16_t s) { return s == 0; })) {
      writer.PutCommand(kUnitAudioZero);
      mirror.Update(std::vector<int32_t>(size, 0));
      continue;
    }

    const uint32_t shift = CommonShift(block);
    if (shift != mirror.bit_shift) {
      writer.PutCommand(kUnitAudioBitShift);
      writer.PutUnsigned(shift, kUnitAudioBitShiftWidthBits);
      mirror.bit_shift = shift;
    }
    std::vector<int32_t> values(size);
    // Exact: every sample has at least `shift` low zero bits.
    std::transform(block.begin(), block.end(), values.begin(),
                   [shift](int16_t s) { return int32_t{s} >> shift; });

    uint32_t best_predictor = 0;
    uint32_t best_width = 0;
    uint64_t best_bits = std::numeric_limits<uint64_t>::max();
    std::vector<int32_t> best_residuals;
    for (uint32_t predictor = kUnitAudioDiff0; predictor <= kUnitAudioDiff3; ++predictor) {
      std::vector<int32_t> residuals = Residuals(mirror, predictor, values);
      const auto [width, bits] = BestWidth(residuals);
      if (bits < best_bits) {
        best_predictor = predictor;
        best_width = width;
        best_bits = bits;
        best_residuals = std::move(residuals);
      }
    }
    writer.PutCommand(best_predictor);
    writer.PutUnsigned(best_width, kUnitAudioResidualWidthBits);
    for (const int32_t e : best_residuals) writer.PutSigned(e, static_cast<int32_t>(best_width));
    mirror.Update(values);
  }
  writer.PutCommand(kUnitAudioQuit);
  return writer.Finish();
}

}  // namespace qx
