// British word pronunciation: the letter-to-sound leaves turned into British
// phones, the non-rhotic r rule that follows, and the expansion map of the
// British pronunciation dictionary's compressed strings.
#pragma once

#include <array>
#include <cstdint>

namespace qx::bre {

// Leaf codes of the British letter-to-sound trees: 1 (no phone) to 112.
inline constexpr int32_t kLastAtmtLeaf = 112;
// Phone of leaf v at entry v - 1; 0xFFFF for a two-phone leaf, 0 for leaf 1.
extern const std::array<uint16_t, kLastAtmtLeaf> ATMT2CMU_PHONE_TBL;
// The leaf that the short-word E rule writes: EH0.
inline constexpr uint8_t kAtmtLeafEH0 = 32;

// Most phone codes of a pronunciation, and its room with the NUL.
inline constexpr int32_t kMaxPronCodes = 65;

// Writes the phones of the NUL-terminated leaf string into `out` (at most 65
// codes and a NUL), then applies AdjustPhoneConvertRule. 1, or 0 with `out`
// emptied for a leaf above 112 or when the rule refuses.
int32_t ConvertATMTPhone2CMUPhone(uint8_t* out, const uint8_t* leaves);

// The non-rhotic r: an R at the end of the string, or after a vowel and
// before a consonant, becomes RX; others stay R. The string is cut to 65
// codes. 1, or 0 for a null or empty string.
int32_t AdjustPhoneConvertRule(uint8_t* codes);

// The expansion map of compressed dictionary pronunciations: every stored
// byte stands for up to four phone codes (entry 0 empty, 1 to 167 phone
// strings, 168 to 252 the 85 single phones, 253 the link mark, 254 the word
// mark).
inline constexpr int ETA_MAX_PRON_UNCOMP_NUM = 255;
inline constexpr int kPronUncompEntrySize = 5;
inline constexpr int kPronUncompFirstPhone = 168;
inline constexpr uint8_t kPronUncompLink = 253;
inline constexpr uint8_t kPronUncompWordBreak = 254;
extern const std::array<std::array<uint8_t, kPronUncompEntrySize>, ETA_MAX_PRON_UNCOMP_NUM> ETA_PRON_UNCOMP_MAP;

// The tagger start's step that makes the map ready. The map is compiled in:
// nothing is left to do at run time.
void LoadPronUncompMapTalbe();

}  // namespace qx::bre
