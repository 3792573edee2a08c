// The expansion map of the pronunciation dictionary: every stored byte of a
// compressed pronunciation stands for a string of one to four phone codes.
// Bytes 1 to 183 are frequent phone strings, 184 to 252 the single phones of
// CMUPHONESET in order, 253 the word break and 254 the link; byte 255 only
// separates the groups of a dictionary value. The map is built at compile
// time from the phone names below.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "lang/common/phone_set.h"

namespace qx::eng {

inline constexpr int ETA_MAX_PRON_UNCOMP_NUM = 255;
inline constexpr int kPronUncompEntrySize = 5;  // four phone codes and a NUL
// The first stored byte that stands for a single phone (AA0).
inline constexpr int kPronUncompFirstPhone = 184;
inline constexpr uint8_t kPronUncompWordBreak = 253;
inline constexpr uint8_t kPronUncompLink = 254;
// Separates the groups of a dictionary value; never inside a pronunciation.
inline constexpr uint8_t kPronGroupSeparator = 255;

namespace pron_map_detail {

// The phone strings of the stored bytes 1 to 183, by phone name.
inline constexpr std::string_view kPhoneStrings[] = {
    "AH0 B AH0 L", "D AH0 N", "N IH0 S", "AA1 L",  // 1-4
    "B AA1", "B IY0", "HH AA1 R", "K AO1 R",  // 5-8
    "M Z", "AH0 P", "R OW0", "S AY1",  // 9-12
    "EY2 T", "K T", "M IY0", "R UW1",  // 13-16
    "S AH1", "M AH0 K", "AA1 P", "AE1 L",  // 17-20
    "D AH1", "EH1 T", "F AO1 R", "HH AY1",  // 21-24
    "IH2 Z AH0 M", "JH IY0", "M AA1 R", "M AH1",  // 25-28
    "M EH1", "P AE1", "Y UH0", "AH0 F",  // 29-32
    "AO1 L", "B AH1", "B ER1", "D IH1",  // 33-36
    "L AH1", "L OW1", "M B", "W AY1",  // 37-40
    "K AH0 N", "AH0 N T", "IH0 S T", "L IH0 NG",  // 41-44
    "S T ER0", "AH0 D", "AH2 N", "AO0 R",  // 45-48
    "B AE1", "D Z", "EH1 S T", "F ER0",  // 49-52
    "K AH1", "L AY1", "L EY1", "L UW1",  // 53-56
    "R AH1", "R AY1", "R EY1", "S ER0",  // 57-60
    "S K IY0", "T IH0 NG", "AA2 R", "AO2 R",  // 61-64
    "D ER0", "D IY0", "G ER0", "HH AE1",  // 65-68
    "IH0 Z", "IH1 R", "IY1 N", "K IY0",  // 69-72
    "K OW0", "K OW1", "L AA1", "L IY1",  // 73-76
    "L Z", "M IH1", "NG G", "OW1 L",  // 77-80
    "R AA1", "R IY2", "R OW1", "S IH1",  // 81-84
    "S IY0", "S IY1", "T OW0", "W IH1",  // 85-88
    "Z AH0 M", "B AH0 L", "S AH0 N", "T AH0 N",  // 89-92
    "T IH0 D", "AA0 R", "AE1 K", "AY2 Z",  // 93-96
    "EH1 K", "ER0 D", "EY1 SH AH0 N", "F L",  // 97-100
    "K AE1", "K ER0", "K W", "L AE1",  // 101-104
    "L EH1", "L ER0", "L IH1", "M AE1",  // 105-108
    "M ER0", "N ER0", "NG K", "P ER0",  // 109-112
    "R IY1", "V ER0", "Y UW1", "M AH0 N",  // 113-116
    "SH AH0 N", "B ER0", "M P", "AA1 N",  // 117-120
    "AE1 N", "AH0 B", "AH0 K", "AH0 L",  // 121-124
    "AH0 M", "AH0 N", "AH0 S", "AH0 T",  // 125-128
    "AO1 R", "B AH0", "B R", "D AH0",  // 129-132
    "D IH0", "EH1 L", "EH1 N", "EH1 R",  // 133-136
    "ER0 Z", "G R", "IH0 D", "IH0 K",  // 137-140
    "IH0 N", "IH0 NG", "IH0 S", "IH0 T",  // 141-144
    "IH1 L", "IH1 N", "IY0 AH0", "K AA1",  // 145-148
    "K AH0", "K L", "K R", "K S",  // 149-152
    "L AH0", "L D", "L IH0", "L IY0",  // 153-156
    "M AH0", "N AH0", "N D", "N IH0",  // 157-160
    "N IY0", "N S", "N T", "N Z",  // 161-164
    "P R", "R AE1", "R AH0", "R EH1",  // 165-168
    "R IH0", "R IH1", "R IY0", "S AH0",  // 169-172
    "S IH0", "S K", "S P", "S T",  // 173-176
    "SH AH0", "T AH0", "T ER0", "T IH0",  // 177-180
    "T IY0", "T R", "T S",  // 181-183
};
static_assert(std::size(kPhoneStrings) == 183);

consteval std::array<std::array<uint8_t, kPronUncompEntrySize>, ETA_MAX_PRON_UNCOMP_NUM> Build() {
  std::array<std::array<uint8_t, kPronUncompEntrySize>, ETA_MAX_PRON_UNCOMP_NUM> map{};
  for (size_t entry = 0; entry < std::size(kPhoneStrings); ++entry) {
    std::string_view names = kPhoneStrings[entry];
    size_t count = 0;
    while (!names.empty()) {
      const size_t blank = names.find(' ');
      const std::string_view name = names.substr(0, blank);
      const uint8_t code = PhoneCodeOf(name);
      if (code == 0 || count == 4) throw "bad phone string";  // fails the build
      map[entry + 1][count++] = code;
      names = blank == std::string_view::npos ? std::string_view() : names.substr(blank + 1);
    }
  }
  for (int phone = 1; phone <= CMUPHONESETLEN; ++phone) {
    map[kPronUncompFirstPhone - 1 + phone][0] = static_cast<uint8_t>(phone);
  }
  map[kPronUncompWordBreak][0] = kPronWordBreak;
  map[kPronUncompLink][0] = kPronLink;
  return map;
}

}  // namespace pron_map_detail

// Entry b: the NUL-terminated phone string of the stored byte b.
inline constexpr auto ETA_PRON_UNCOMP_MAP = pron_map_detail::Build();
static_assert(kPronUncompFirstPhone - 1 + CMUPHONESETLEN == 252);

// The tagger start's step that makes the map ready. The map is compiled in,
// so nothing is left to do at run time; it cannot fail and may run any number
// of times.
void LoadPronUncompMapTalbe();

}  // namespace qx::eng
