// A decoder of ITU-T G.722 speech at 64 kbit/s: each byte holds a 6-bit code
// of the lower sub-band and a 2-bit code of the upper one, and gives two
// 16 kHz samples (sub-band ADPCM, then the receive quadrature mirror filter).
// The recorded prompts come in this wideband form as well as at 8 kHz.
#ifndef QX_TOOLS_VOICE_G722_DECODER_H_
#define QX_TOOLS_VOICE_G722_DECODER_H_

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace qx::voice {

class G722Decoder {
 public:
  G722Decoder();

  // Appends the two samples of each byte to `out`.
  void Decode(std::span<const uint8_t> bytes, std::vector<int16_t>* out);

 private:
  // One sub-band's adaptive predictor and quantiser scale.
  struct Band {
    int32_t s = 0;   // signal estimate
    int32_t sp = 0;  // pole part of the estimate
    int32_t sz = 0;  // zero part of the estimate
    std::array<int32_t, 3> r{};   // reconstructed signal, now and the two before
    std::array<int32_t, 3> a{};   // pole coefficients (a[1], a[2])
    std::array<int32_t, 3> ap{};  // their next values
    std::array<int32_t, 3> p{};   // partial reconstructions
    std::array<int32_t, 7> d{};   // quantised differences
    std::array<int32_t, 7> b{};   // zero coefficients
    std::array<int32_t, 7> bp{};  // their next values
    int32_t nb = 0;               // log scale factor
    int32_t det = 0;              // scale factor
  };

  static void Adapt(Band& band, int32_t difference);

  std::array<Band, 2> bands_;       // lower, upper
  std::array<int32_t, 24> mirror_{};  // the receive filter's history
};

}  // namespace qx::voice

#endif  // QX_TOOLS_VOICE_G722_DECODER_H_
