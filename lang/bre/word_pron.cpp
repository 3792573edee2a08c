/*
 * Turns letter-to-sound leaves into British phone codes and supplies the map that expands
 * compressed dictionary pronunciations. Both tables are written as phone names and translated
 * during compilation, so an unknown name or an overlong string stops the build. At run time
 * ConvertATMTPhone2CMUPhone expands the leaves from kLeafCodes and then passes its output to
 * AdjustPhoneConvertRule, which settles R against RX in place. The exported leaf table only marks
 * a two-phone leaf; the phones themselves are in kLeafCodes.
 */
#include "lang/bre/word_pron.h"

#include <string_view>

#include "lang/bre/phone_set.h"

namespace qx::bre {
namespace {

using std::string_view;

// Phone codes fit in a byte, so this 16-bit mark cannot be mistaken for one.
constexpr uint16_t kTwoPhones = 0xFFFF;

// Leaves 1 to 112 by phone names ("" no phone).
constexpr string_view kLeaves[kLastAtmtLeaf] = {
    "",        "AA0",     "AA1",     "AA2",     "AE0",     "AE1",     "AE2",     "AH0",     "AH1",
    "AH2",     "AW0",     "AW1",     "AW2",     "AX0",     "AX0 L",   "AX0 M",   "AX0 N",   "AX0 RX",
    "AY0",     "AY0 AX0", "AY1",     "AY1 AX0", "AY2",     "AY2 AX0", "B",       "CH",      "D",
    "DH",      "EA0",     "EA1",     "EA2",     "EH0",     "EH1",     "EH2",     "ER0",     "ER1",
    "ER2",     "EY0",     "EY1",     "EY2",     "F",       "G",       "G Z",     "HH",      "IA0",
    "IA1",     "IA2",     "IH0",     "IH0 Z",   "IH1",     "IH2",     "II0",     "II1",     "II2",
    "IY0",     "JH",      "K",       "K S",     "K SH",    "L",       "M",       "N",       "NG",
    "OH0",     "OH1",     "OH2",     "OO0",     "OO1",     "OO2",     "OW0",     "OW1",     "OW2",
    "OY0",     "OY1",     "OY2",     "P",       "R",       "RX",      "S",       "SH",      "T",
    "TH",      "T S",     "UA0",     "UA1",     "UA2",     "UH0",     "UH1",     "UH2",     "UU0",
    "UU1",     "UU2",     "UW0",     "V",       "W",       "W AA0",   "W AA1",   "W AA2",   "W AH0",
    "W AH1",   "W AH2",   "Y",       "Y AX0",   "Y UA0",   "Y UA1",   "Y UA2",   "Y UU0",   "Y UU1",
    "Y UU2",   "Y UW0",   "Z",       "ZH",
};

// Splits "A B C" into phone codes; fails the constant evaluation on an
// unknown name or more than `room` phones.
template <size_t N>
consteval std::array<uint8_t, N> Codes(string_view names, size_t room) {
  // Unused places stay 0, which readers take as the end. With N = 5 and room 4 a 0 always remains;
  // with N = 2 and room 2 a two-phone leaf fills the array, so its reader must also stop at the
  // array's end.
  std::array<uint8_t, N> out{};
  size_t count = 0;
  while (!names.empty()) {
    const size_t blank = names.find(' ');
    const uint8_t code = PhoneCodeOf(names.substr(0, blank));
    if (code == 0 || count == room) throw "bad phone string";
    out[count++] = code;
    names = blank == string_view::npos ? string_view() : names.substr(blank + 1);
  }
  return out;
}

consteval std::array<uint16_t, kLastAtmtLeaf> BuildLeafTable() {
  std::array<uint16_t, kLastAtmtLeaf> t{};
  for (int v = 0; v < kLastAtmtLeaf; ++v) {
    const auto codes = Codes<2>(kLeaves[v], 2);
    // Leaf 15, "AX0 L", gets the mark; leaf 2, "AA0", gets its code; leaf 1 has no phone and gets
    // 0.
    t[v] = codes[1] != 0 ? kTwoPhones : codes[0];
  }
  return t;
}

consteval std::array<std::array<uint8_t, 2>, kLastAtmtLeaf> BuildLeafCodes() {
  std::array<std::array<uint8_t, 2>, kLastAtmtLeaf> t{};
  for (int v = 0; v < kLastAtmtLeaf; ++v) t[v] = Codes<2>(kLeaves[v], 2);
  return t;
}

// The phones of each leaf (two at most; 0 for none).
constexpr auto kLeafCodes = BuildLeafCodes();

// The phone strings of the stored bytes 1 to 167.
constexpr string_view kPhoneStrings[] = {
    "AX0 R", "AX0 RX", "AX0 N", "IH0 N", "AX0 L", "IH0 NG", "T AX0", "T IH0", "SH AX0 N", "SH AX0",
    "T AX0 R", "N AX0", "IH0 S", "S T", "AX0 S", "AX0 RX Z", "L IY0", "EY1 SH AX0", "T AX0 RX", "K AX0",
    "L AX0", "R AX0", "IH0 K", "R IH0", "IY0 AX0", "D IH0", "N T", "M AX0", "IH0 S T", "B AX0 L",
    "ER1 RX", "B AX0", "AX0 B", "N AX0 S", "AX0 B AX0", "S IH0", "EY1 SH", "AX0 T", "EY1 S", "RX Z",
    "IH0 D", "AX0 N T", "AX0 M", "ER1 R", "D AX0", "IH0 Z", "S AX0", "AY0 Z", "L IH0", "N D",
    "OO1 RX", "AE1 N", "EH1 N", "R IY0", "OO1 R", "T IH0 NG", "T IH0 N", "T IH0 D", "N IH0", "P AX0",
    "IH0 T", "V AX0", "T R", "AH0 N", "N S", "AX0 N Z", "T S", "IH1 N", "M AX0 N", "AA1 RX",
    "K S", "K AX0 N", "T IY0", "AY2 Z IH0", "AX0 T IY0", "AX0 R AX0", "Z AX0", "V AX0 R", "P AX0 R", "D AX0 R",
    "AA1 R", "Z IH0", "RX D", "P R", "AX0 N S", "N Z", "EY2 T IH0", "D AX0 RX", "Y UU1", "M IH0",
    "IH1 S", "AY2 Z", "L AX0 R", "N T AX0", "AX0 L AY0", "R EH1", "V AX0 RX", "N D AX0", "EH1 K", "RX T",
    "IH0 V", "AX0 N AX0", "EY2 T", "AH2 N", "R IH1", "R AE1", "EH1 S", "L IH0 N", "IH1 L", "IH0 M",
    "S T AX0", "AX0 RX D", "P AX0 RX", "K AX0 L", "R IY0 AX0", "D IH0 S", "IH0 L", "AY0 Z EY1", "IY0 AX0 N", "R EY1",
    "L IH0 NG", "L AY0 Z", "Y UW0", "AX0 R IH0", "AX0 R IY0", "G AX0", "N AX0 L", "AX0 L IH0", "K R", "T IH0 K",
    "S K", "L AX0 RX", "AE1 K", "IH2 N", "IH0 K AX0", "K T", "Z EY1 SH", "R II0", "S T IH0", "IH0 NG Z",
    "JH IH0", "Z IH0 Z", "R IH0 N", "S IH0 Z", "T AX0 L", "L AX0 T", "RX S", "S P", "S T R", "OH1 N",
    "N AX0 R", "R IH0 NG", "T IH0 V", "IH0 F", "K AX0 R", "IH0 K S", "Z EY1 S", "AX0 L Z", "EH1 L", "L IH1",
    "T AX0 N", "L AY0", "IH1 L AX0", "S EH1", "L AX0 S", "Z IH0 NG", "AX0 L IY0",
};
// Adding or removing a string would shift the single phones that follow, and with them the meaning
// of the stored bytes.
static_assert(std::size(kPhoneStrings) == kPronUncompFirstPhone - 1);

consteval std::array<std::array<uint8_t, kPronUncompEntrySize>, ETA_MAX_PRON_UNCOMP_NUM> BuildMap() {
  std::array<std::array<uint8_t, kPronUncompEntrySize>, ETA_MAX_PRON_UNCOMP_NUM> map{};
  for (size_t entry = 0; entry < std::size(kPhoneStrings); ++entry) {
    // Entry 0 stays empty, so the strings are shifted by one: the first, "AX0 R", belongs to byte
    // 1.
    map[entry + 1] = Codes<kPronUncompEntrySize>(kPhoneStrings[entry], kPronUncompEntrySize - 1);
  }
  for (int phone = 1; phone <= CMUPHONESETLEN; ++phone) {
    // Phone 1 lands at entry 168 and phone 85 at 252, so a stored byte less 167 is the phone code.
    map[kPronUncompFirstPhone - 1 + phone][0] = static_cast<uint8_t>(phone);
  }
  map[kPronUncompLink][0] = kPronLink;
  map[kPronUncompWordBreak][0] = kPronWordBreak;
  return map;
}
// The last single phone must end right below the link mark at 253, or the marks written in
// BuildMap would overwrite phones.
static_assert(kPronUncompFirstPhone - 1 + CMUPHONESETLEN == 252);

constexpr uint8_t R = PhoneCodeOf("R");
constexpr uint8_t RX = PhoneCodeOf("RX");

}  // namespace

constinit const std::array<uint16_t, kLastAtmtLeaf> ATMT2CMU_PHONE_TBL = BuildLeafTable();
constinit const std::array<std::array<uint8_t, kPronUncompEntrySize>, ETA_MAX_PRON_UNCOMP_NUM> ETA_PRON_UNCOMP_MAP =
    BuildMap();

void LoadPronUncompMapTalbe() {}

int32_t AdjustPhoneConvertRule(uint8_t* codes) {
  if (codes == nullptr || codes[0] == 0) return 0;
  uint8_t work[kMaxPronCodes + 1] = {};
  int n = 0;
  // Stops at 65 codes even without a NUL; the zeroed extra place in `work` then supplies the
  // terminator.
  while (n < kMaxPronCodes && codes[n] != 0) {
    work[n] = codes[n];
    ++n;
  }
  for (int i = 0; i < n; ++i) {
    if (work[i] != R) continue;
    // The end is tested first, so a final R becomes RX whatever stands before it, even alone.
    // Elsewhere both neighbours count: in "AA1 R T" it becomes RX, in "AA1 R IY0" the following
    // vowel keeps it R, and in "T R AE1" it stays R too.
    if (i == n - 1) {
      work[i] = RX;
    } else if (i > 0 && !IsVowelCode(work[i + 1]) && IsVowelCode(work[i - 1])) {
      work[i] = RX;
    }
  }
  // The bound includes n so that the NUL is copied too; this is what cuts a longer string to 65
  // codes.
  for (int i = 0; i <= n; ++i) codes[i] = work[i];
  return 1;
}

int32_t ConvertATMTPhone2CMUPhone(uint8_t* out, const uint8_t* leaves) {
  out[0] = 0;
  if (leaves == nullptr) return 0;
  int n = 0;
  for (int k = 0; leaves[k] != 0; ++k) {
    const uint8_t v = leaves[k];
    // The loop ends at 0, so v is at least 1 here and v - 1 is a valid index once this test has
    // passed.
    if (v > kLastAtmtLeaf) {
      out[0] = 0;
      return 0;
    }
    for (const uint8_t code : kLeafCodes[v - 1]) {
      if (code == 0) break;
      // This leaves only the inner loop. Later leaves add nothing but are still checked, so one
      // above 112 makes the call fail even past the cut. With 64 codes written, a two-phone leaf
      // keeps its first phone only.
      if (n == kMaxPronCodes) {
        // No pronunciation holds more: the rest is cut, as the rule's work
        // buffer cuts it.
        break;
      }
      out[n++] = code;
    }
  }
  out[n] = 0;
  // The rule refuses an empty string, so leaves that give no phone at all, such as a string of
  // leaf 1 alone, end in 0.
  if (AdjustPhoneConvertRule(out) == 0) {
    out[0] = 0;
    return 0;
  }
  return 1;
}

}  // namespace qx::bre
