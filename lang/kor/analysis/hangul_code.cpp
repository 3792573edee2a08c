/*
 * Converts Korean text between KS X 1001/CP949 two-byte codes, johab codes and Kimmo letters, with
 * johab as the hub: KS text reaches Kimmo letters through a johab buffer, and the way back does
 * too. A johab code is bit 15 plus three five-bit indices for initial, medial and final, which
 * select cells of Chos, Jungs and Jongs. The text converters write through Out, which keeps
 * results bounded and terminated. The process-wide input and output selections decide which route
 * InputConvert and OutputConvert take.
 */
#include "lang/kor/analysis/hangul_code.h"

#include <algorithm>
#include <atomic>
#include <cstring>


namespace qx::kor {

// A cell's position is its five-bit johab index, so no cell may move. Cell 13 is the silent
// initial, which Kimmo letters leave unwritten.
constinit const std::array<KimmoCell, 32> Chos = {{
    {}, {}, {"g"}, {"q"}, {"n"}, {"d"}, {"f"}, {"l"}, {"m"}, {"b"}, {"r"}, {"s"}, {"v"}, {},
    {"j"}, {"z"}, {"c"}, {"k"}, {"t"}, {"p"}, {"h"}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
}};
// Two-letter medials begin with w or y; kimmo2jh relies on this when it holds a semivowel back
// until its vowel arrives.
constinit const std::array<KimmoCell, 32> Jungs = {{
    {},     {},     {},     {"a"},  {"8"},  {"ya"}, {"y8"}, {"e"},  {},     {},     {"9"},
    {"ye"}, {"y9"}, {"o"},  {"wa"}, {"w8"}, {},     {},     {"wi"}, {"yo"}, {"u"},  {"we"},
    {"w9"}, {"wu"}, {},     {},     {"yu"}, {"_"},  {"yi"}, {"i"},  {},     {},
}};
// Finals use letters that no initial uses, so a single letter shows whether a consonant closes a
// syllable. A cluster fills two places of its cell, such as GS at index 4.
constinit const std::array<KimmoCell, 32> Jongs = {{
    {},     {},     {"G"},  {"Q"},  {"GS"}, {"N"},  {"NJ"}, {"NH"}, {"D"},  {"L"},  {"LG"},
    {"LM"}, {"LB"}, {"LS"}, {"LT"}, {"LP"}, {"LH"}, {"M"},  {},     {"B"},  {"BS"}, {"S"},
    {"V"},  {"*"},  {"J"},  {"C"},  {"K"},  {"T"},  {"P"},  {"H"},  {},     {},
}};

namespace {

// strchr also matches the terminator, so without the first test a NUL would count as a member of
// each set.
bool In(const char* set, char c) { return c != '\0' && std::strchr(set, c) != nullptr; }

// Johab index fills.
constexpr int kFillMedial = 2;
// An absent medial is index 2 and an absent final is index 1, not 0, so ga without a final is 2,
// 3, 1 and packs to 0x8861.
constexpr int kFillFinal = 1;
constexpr int kIeungInitial = 13;

// The KS X 1001 syllable rows.
constexpr unsigned kKsFirstLead = 0xB0;
constexpr unsigned kKsFirstTrail = 0xA1;
constexpr unsigned kKsLastTrail = 0xFE;
constexpr unsigned kKsRowLength = 94;
constexpr unsigned kJamoLead = 0xA4;
constexpr unsigned kJamoFirstTrail = 0xA1;

// The longest Kimmo form kimmo2jh reads, and the KS output limit of `ks`.
constexpr size_t kMaxKimmoLetters = 61;
// Tested before each character is converted, so a two-byte code that starts at length 59 can still
// bring the output to 61 bytes.
constexpr size_t kKsOutputLimit = 60;
constexpr int kMaxKsTriples = 30;

bool IsLead(char c) { return (static_cast<uint8_t>(c) & 0x80) != 0; }

uint16_t CodeAt(const char* text) {
  // The casts to uint8_t keep a signed char from sign-extending a lead byte over the upper bits.
  return static_cast<uint16_t>(static_cast<uint8_t>(text[0]) << 8 | static_cast<uint8_t>(text[1]));
}

void PutCode(char* out, uint16_t code) {
  out[0] = static_cast<char>(code >> 8);
  out[1] = static_cast<char>(code & 0xFF);
}

// Position of a CP949 extended syllable code in kCp949ExtJohab, or -1.
int32_t ExtendedIndex(uint16_t code) {
  const unsigned lead = code >> 8;
  const unsigned trail = code & 0xFF;
  if (lead < 0x81 || lead > 0xC6) return -1;
  int32_t column;
  if (trail >= 0x41 && trail <= 0x5A) {
    column = static_cast<int32_t>(trail - 0x41);
  } else if (trail >= 0x61 && trail <= 0x7A) {
    column = static_cast<int32_t>(trail - 0x61 + 26);
  } else if (trail >= 0x81 && trail <= 0xFE && (lead < 0xA1 || trail < 0xA1)) {
    // From lead 0xA1 on, trails of 0xA1 and above belong to the KS X 1001 rows, so this range
    // shrinks from 126 columns to 32.
    column = static_cast<int32_t>(trail - 0x81 + 52);
  } else {
    return -1;
  }
  constexpr int32_t kWideRow = 178;   // leads 0x81-0xA0
  constexpr int32_t kNarrowRow = 84;  // leads 0xA1-0xC6
  // Wide rows come first, then narrow ones: 0x8141 is index 0, 0x8241 is 178 and 0xA141 is 32 *
  // 178 = 5696. Codes past the end of the table are turned away below.
  const int32_t index = lead < 0xA1 ? static_cast<int32_t>(lead - 0x81) * kWideRow + column
                                    : 32 * kWideRow + static_cast<int32_t>(lead - 0xA1) * kNarrowRow + column;
  return index < kCp949ExtCount ? index : -1;
}

// Undoes ExtendedIndex, so the row widths and trail ranges must stay equal to those there. Index
// 230 is row 1, column 52, which gives 0x8281.
uint16_t ExtendedCode(int32_t index) {
  constexpr int32_t kWideRow = 178;
  constexpr int32_t kNarrowRow = 84;
  int32_t lead;
  int32_t column;
  if (index < 32 * kWideRow) {
    lead = 0x81 + index / kWideRow;
    column = index % kWideRow;
  } else {
    lead = 0xA1 + (index - 32 * kWideRow) / kNarrowRow;
    column = (index - 32 * kWideRow) % kNarrowRow;
  }
  const int32_t trail = column < 26 ? 0x41 + column : column < 52 ? 0x61 + column - 26 : 0x81 + column - 52;
  return static_cast<uint16_t>(lead << 8 | trail);
}

// The converter selections.
std::atomic<int32_t> g_input_code{1};
std::atomic<int32_t> g_output_code{1};
// Kept apart from the code because a code other than 0 or 1 is stored for the getters but leaves
// the route as it was.
std::atomic<bool> g_input_johab{true};
std::atomic<bool> g_output_johab{true};

// Appends bytes to a bounded output.
class Out {
 public:
  Out(char* out, size_t size) : out_(out), size_(size) {
    // A size of zero is accepted: nothing is written and each later Put fails.
    if (size_ > 0) out_[0] = '\0';
  }
  bool Put(const char* bytes, size_t count) {
    // The extra one reserves the terminator, so a buffer of 7 holds three two-byte codes. A
    // refused Put changes nothing, leaving the earlier text terminated.
    if (length_ + count + 1 > size_) return false;
    std::memcpy(out_ + length_, bytes, count);
    length_ += count;
    out_[length_] = '\0';
    return true;
  }
  bool Put(char c) { return Put(&c, 1); }
  size_t length() const { return length_; }

 private:
  char* out_;
  size_t size_;
  size_t length_ = 0;
};

// Both letters must match, so a one-letter cell needs NUL in the second place. Index 0 means
// either empty letters or no match; make2c tells the two apart for vowels by looking at the
// letters.
int32_t CellIndex(const std::array<KimmoCell, 32>& cells, const char letters[2]) {
  for (int32_t i = 0; i < 32; ++i) {
    if (cells[static_cast<size_t>(i)][0] == letters[0] && cells[static_cast<size_t>(i)][1] == letters[1]) {
      return i;
    }
  }
  return 0;
}

}  // namespace

bool Is_cho(char c) { return In("ghqndlmbrsvfjzcktp", c); }
bool Is_jung(char c) { return In("aeoui_89", c); }
bool Is_half(char c) { return In("wy", c); }
bool Is_jong(char c) { return In("NDLMBSJG*CPHQVTK", c); }
bool Is_head(char c) { return In("NLBM", c); }

// The results are the row and column numbers of kActions in kimmo2jh, with 4 for anything that is
// no Kimmo letter. The four sets share no letter, so the order of the tests does not matter.
int32_t whattype(char c) {
  if (Is_jung(c)) return 2;
  if (Is_cho(c)) return 0;
  if (Is_half(c)) return 1;
  if (Is_jong(c)) return 3;
  return 4;
}

uint16_t Ksc2Combi(uint16_t code) {
  const unsigned lead = code >> 8;
  const unsigned trail = code & 0xFF;
  if (lead == kJamoLead) {
    if (trail < kJamoFirstTrail || trail >= kJamoFirstTrail + kSingleCount) return 0;
    return static_cast<uint16_t>(Single[trail - kJamoFirstTrail] & 0xFFFF);
  }
  // The trail byte is tested on its own: a CP949 code of the same rows with a
  // trail below 0xA1 is no KS X 1001 syllable.
  if (trail < kKsFirstTrail || trail > kKsLastTrail) return 0;
  // A lead below 0xB0 wraps to a huge unsigned index, so the single upper bound test rejects it as
  // well. 0xB0A1 gives 0 and 0xB1A2 gives 95.
  const unsigned index = (lead - kKsFirstLead) * kKsRowLength + (trail - kKsFirstTrail);
  if (index >= static_cast<unsigned>(kKStblCount)) return 0;
  return KStbl[index];
}

uint16_t Combi2Ksc(uint16_t johab) {
  // The position in KStbl alone yields the KS code: n = 95 is row 1, column 1, or 0xB1A2. The
  // single letters are scanned only when the syllable table has no match.
  const int32_t n = binsearch(KStbl.data(), johab);
  if (n >= 0) {
    return static_cast<uint16_t>((kKsFirstLead + static_cast<unsigned>(n) / kKsRowLength) << 8 |
                                 (kKsFirstTrail + static_cast<unsigned>(n) % kKsRowLength));
  }
  for (int32_t i = 0; i < kSingleCount; ++i) {
    if ((Single[static_cast<size_t>(i)] & 0xFFFF) == johab) {
      return static_cast<uint16_t>(kJamoLead << 8 | (kJamoFirstTrail + static_cast<unsigned>(i)));
    }
  }
  return 0;
}

uint16_t syllable(uint16_t code, int32_t direction) { return direction == 1 ? Ksc2Combi(code) : Combi2Ksc(code); }

// The table must be in ascending order and hold kKStblCount entries, as no length is passed.
int32_t binsearch(const uint16_t* table, uint16_t value) {
  const uint16_t* const end = table + kKStblCount;
  const uint16_t* const at = std::lower_bound(table, end, value);
  return at != end && *at == value ? static_cast<int32_t>(at - table) : -1;
}

uint16_t Cp949ToJohab(uint16_t code) {
  if (const uint16_t johab = Ksc2Combi(code); johab != 0) return johab;
  const int32_t index = ExtendedIndex(code);
  return index >= 0 ? kCp949ExtJohab[static_cast<size_t>(index)] : 0;
}

uint16_t JohabToCp949(uint16_t johab) {
  if (const uint16_t code = Combi2Ksc(johab); code != 0) return code;
  // Needs kCp949ExtJohab in ascending order; the position found is what ExtendedCode turns back
  // into bytes.
  const auto at = std::lower_bound(kCp949ExtJohab.begin(), kCp949ExtJohab.end(), johab);
  if (at == kCp949ExtJohab.end() || *at != johab) return 0;
  return ExtendedCode(static_cast<int32_t>(at - kCp949ExtJohab.begin()));
}

// Packs the letters kimmo2jh has gathered, with NUL in each unused place. For h, a, N the indices
// 20, 3 and 5 give 0xD065.
uint16_t make2c(char initial, const char vowels[2], const char finals[2]) {
  int32_t first = 0;
  for (int32_t i = 0; i < 32; ++i) {
    if (Chos[static_cast<size_t>(i)][0] == initial) {
      first = i;
      break;
    }
  }
  int32_t medial = CellIndex(Jungs, vowels);
  int32_t final = CellIndex(Jongs, finals);
  // Vowel letters that name no medial make no syllable.
  if (medial == 0 && vowels[0] != '\0') return 0;
  // A syllable that starts with its vowel takes the silent initial, so a alone becomes 13, 3, 1,
  // or 0xB461.
  if (first == 0 && medial != 0) first = kIeungInitial;
  // A final with neither initial nor vowel is a lone consonant: N finds n at index 4 and packs
  // with both fills to 0x9041. jh2kimmo recognises the two fills and writes N again.
  if (first == 0 && medial == 0 && finals[0] != '\0') {
    const char lower = static_cast<char>(finals[0] >= 'A' && finals[0] <= 'Z' ? finals[0] - 'A' + 'a' : finals[0]);
    for (int32_t i = 0; i < 32; ++i) {
      if (Chos[static_cast<size_t>(i)][0] != '\0' && Chos[static_cast<size_t>(i)][0] == lower) {
        first = i;
        medial = kFillMedial;
        final = kFillFinal;
        break;
      }
    }
  }
  if (final == 0) final = kFillFinal;
  return static_cast<uint16_t>(0x8000 | first << 10 | medial << 5 | final);
}

int32_t jh2kimmo(const char* johab, char* out, size_t out_size) {
  Out o(out, out_size);
  for (const char* p = johab; *p != '\0';) {
    if (!IsLead(*p)) {
      if (!o.Put(*p++)) return 0;
      continue;
    }
    if (p[1] == '\0') break;  // a lead byte without its follower ends the text
    const uint16_t code = CodeAt(p);
    p += 2;
    const int initial = code >> 10 & 31;
    const int medial = code >> 5 & 31;
    const int final = code & 31;
    if (medial == kFillMedial && final == kFillFinal) {
      const char letter = Chos[static_cast<size_t>(initial)][0];
      if (letter != '\0' && !o.Put(static_cast<char>(letter - 'a' + 'A'))) return 0;
      continue;
    }
    // Empty cells have length zero, so the silent initial and a filled final vanish without a case
    // of their own.
    for (const auto* cell : {&Chos[static_cast<size_t>(initial)], &Jungs[static_cast<size_t>(medial)],
                             &Jongs[static_cast<size_t>(final)]}) {
      if (!o.Put(cell->data(), std::strlen(cell->data()))) return 0;
    }
  }
  return 1;
}

// Looks one letter ahead to find where syllables end. For haN, h is stored, a waits because a
// final follows, and N at the end emits 0xD065. Returns 0 on overlong or malformed letters and on
// a full output.
int32_t kimmo2jh(const char* kimmo, char* out, size_t out_size) {
  Out o(out, out_size);
  const size_t length = std::strlen(kimmo);
  if (length > kMaxKimmoLetters) return 0;
  // act_tbl[this][next]: 0 fail, 5 initial, 1/3/8 vowel, 9/4 final, 6 copy.
  static constexpr int8_t kActions[5][5] = {
      {0, 5, 5, 0, 0}, {1, 3, 3, 1, 1}, {8, 8, 8, 1, 8}, {9, 9, 9, 4, 9}, {6, 6, 6, 6, 6}};
  char initial = '\0';
  char vowels[2] = {};
  char finals[2] = {};
  const auto pending = [&] { return initial != '\0' || vowels[0] != '\0' || finals[0] != '\0'; };
  const auto emit = [&] {
    const uint16_t code = make2c(initial, vowels, finals);
    initial = '\0';
    vowels[0] = vowels[1] = finals[0] = finals[1] = '\0';
    if (code == 0) return false;
    char bytes[2];
    PutCode(bytes, code);
    return o.Put(bytes, 2);
  };
  for (size_t i = 0; i < length; ++i) {
    const char c = kimmo[i];
    // The end of the text counts as class 4, so the last letter closes its syllable just as a
    // foreign character would.
    const int32_t next = i + 1 < length ? whattype(kimmo[i + 1]) : 4;
    switch (kActions[whattype(c)][next]) {
      case 5:
        initial = c;
        break;
      case 1:
      case 3:
      case 8: {
        const int32_t action = kActions[whattype(c)][next];
        if (vowels[0] == '\0') {
          vowels[0] = c;
        } else {
          vowels[1] = c;
        }
        // Action 8 closes a syllable that has no final. Action 3 usually means a semivowel waiting
        // for its vowel, but once the second place is filled it must emit before another letter
        // overwrites it.
        if ((action == 8 || (action == 3 && vowels[1] != '\0')) && !emit()) return 0;
        break;
      }
      case 9:
      case 4: {
        const bool second = finals[0] != '\0';
        if (second) {
          finals[1] = c;
        } else {
          finals[0] = c;
        }
        // A final emits when no further final follows or when it is the second, since a cell holds
        // two letters at most. In aNJ the N waits and the J closes the syllable.
        if ((kActions[3][next] == 9 || second) && !emit()) return 0;
        break;
      }
      case 6:
        // A semivowel still waiting for its vowel forms no syllable.
        if (pending()) return 0;
        if (!o.Put(c)) return 0;
        break;
      default:
        return 0;
    }
  }
  return pending() ? 0 : 1;
}

// Direction 1 turns KS codes into johab, other values the reverse. A code without a counterpart or
// a lead byte at the very end fails the call, but what was converted before it stays in the
// output.
int32_t ks(const char* in, char* out, size_t out_size, int32_t direction) {
  Out o(out, out_size);
  for (const char* p = in; *p != '\0';) {
    if (o.length() >= kKsOutputLimit) return 0;
    if (!IsLead(*p)) {
      if (!o.Put(*p++)) return 0;
      continue;
    }
    if (p[1] == '\0') return 0;
    const uint16_t code = syllable(CodeAt(p), direction);
    if (code == 0) return 0;
    char bytes[2];
    PutCode(bytes, code);
    if (!o.Put(bytes, 2)) return 0;
    p += 2;
  }
  return 1;
}

int32_t ks2kimmo(const char* ks_text, char* out, size_t out_size) {
  char johab[kHanTextSize];
  return ks2jhkimmo(ks_text, johab, sizeof johab, out, out_size);
}

int32_t ks2jhkimmo(const char* ks_text, char* johab_out, size_t johab_size, char* kimmo_out, size_t kimmo_size) {
  // Emptied here because a failure in ks returns before jh2kimmo would do it.
  if (kimmo_size > 0) kimmo_out[0] = '\0';
  if (ks(ks_text, johab_out, johab_size, 1) == 0) return 0;
  return jh2kimmo(johab_out, kimmo_out, kimmo_size);
}

int32_t kimmo2ks(const char* kimmo, char* out, size_t out_size) {
  char johab[kHanTextSize];
  return kimmo2jhks(kimmo, johab, sizeof johab, out, out_size);
}

int32_t kimmo2jhks(const char* kimmo, char* johab_out, size_t johab_size, char* ks_out, size_t ks_size) {
  if (ks_size > 0) ks_out[0] = '\0';
  if (kimmo2jh(kimmo, johab_out, johab_size) == 0) return 0;
  return ks(johab_out, ks_out, ks_size, 0);
}

// Unpacks each code into three raw index bytes. An index can be 0, so callers must use the
// returned length and not strlen; -1 means the output is too small.
int32_t jh2bytes(const char* johab, char* out, size_t out_size) {
  Out o(out, out_size);
  for (const char* p = johab; *p != '\0';) {
    if (!IsLead(*p)) {
      if (!o.Put(*p++)) return -1;
      continue;
    }
    if (p[1] == '\0') break;
    const uint16_t code = CodeAt(p);
    const char triple[3] = {static_cast<char>(code >> 10 & 31), static_cast<char>(code >> 5 & 31),
                            static_cast<char>(code & 31)};
    if (!o.Put(triple, 3)) return -1;
    p += 2;
  }
  return static_cast<int32_t>(o.length());
}

int32_t mkjohab(const char* triples, char* out, size_t out_size) {
  Out o(out, out_size);
  // Stops at the first zero byte, so 0 cannot serve as an index and an incomplete last triple is
  // dropped. Values must stay below 32, or they spill into the neighbouring bits.
  for (const char* p = triples; p[0] != '\0' && p[1] != '\0' && p[2] != '\0'; p += 3) {
    const auto initial = static_cast<uint8_t>(p[0]);
    const auto medial = static_cast<uint8_t>(p[1]);
    const auto final = static_cast<uint8_t>(p[2]);
    const char bytes[2] = {static_cast<char>(0x80 | initial << 2 | medial >> 3),
                           static_cast<char>((medial << 5 | final) & 0xFF)};
    if (!o.Put(bytes, 2)) return -1;
  }
  return static_cast<int32_t>(o.length());
}

int32_t syllable2jh(const char* triples, char* out, size_t out_size) { return mkjohab(triples, out, out_size); }

int32_t encodejohab(const char* jamo, char* out, size_t out_size, const char* classes) {
  Out o(out, out_size);
  const size_t length = std::strlen(jamo);
  for (size_t i = 0; i < length;) {
    const char cls = classes[i];
    // Only the class of a triple's first byte is examined. With fewer than three bytes left, a
    // marked byte is copied singly.
    if ((cls == 'H' || cls == 'U') && i + 3 <= length) {
      const auto initial = static_cast<uint8_t>(jamo[i]);
      const auto medial = static_cast<uint8_t>(jamo[i + 1]);
      const auto final = static_cast<uint8_t>(jamo[i + 2]);
      const char bytes[2] = {static_cast<char>(0x80 | initial << 2 | medial >> 3),
                             static_cast<char>((medial << 5 | final) & 0xFF)};
      if (!o.Put(bytes, 2)) return -1;
      i += 3;
    } else {
      if (cls == '\0') break;
      if (!o.Put(jamo[i])) return -1;
      ++i;
    }
  }
  return static_cast<int32_t>(o.length());
}

// Returns the number of syllables, not bytes. Single bytes are skipped, so the output holds
// exactly three bytes per syllable.
int32_t jh2syllable(const char* johab, char* out, size_t out_size) {
  Out o(out, out_size);
  int32_t count = 0;
  for (const char* p = johab; *p != '\0';) {
    if (!IsLead(*p)) {
      ++p;
      continue;
    }
    if (p[1] == '\0') break;
    const uint16_t code = CodeAt(p);
    const char triple[3] = {static_cast<char>(code >> 10 & 31), static_cast<char>(code >> 5 & 31),
                            static_cast<char>(code & 31)};
    if (!o.Put(triple, 3)) return -1;
    ++count;
    p += 2;
  }
  return count;
}

int32_t ks2syllable(const char* ks_text, char* out, size_t out_size) {
  char johab[kHanTextSize];
  if (ks(ks_text, johab, sizeof johab, 1) == 0) return -1;
  return jh2syllable(johab, out, out_size);
}

int32_t syllable2ks(const char* triples, char* out, size_t out_size) {
  if (out_size > 0) out[0] = '\0';
  int32_t count = 0;
  for (const char* p = triples; p[0] != '\0' && p[1] != '\0' && p[2] != '\0'; p += 3) ++count;
  // Thirty triples make 60 bytes; ks would refuse a 31st code at its output limit.
  if (count > kMaxKsTriples) return 0;
  char johab[kHanTextSize];
  const int32_t length = mkjohab(triples, johab, sizeof johab);
  if (length <= 0) return 0;
  if (ks(johab, out, out_size, 0) == 0) return 0;
  // The johab length is also the KS length, as a syllable takes two bytes in both.
  return length;
}

// Gives the size of the jh2bytes form without its terminator: one code and one space make 3 + 1 =
// 4. A lone lead byte at the end counts as 1.
int32_t SizeofStr(const char* text) {
  int32_t size = 0;
  for (const char* p = text; *p != '\0';) {
    if (IsLead(*p) && p[1] != '\0') {
      size += 3;
      p += 2;
    } else {
      size += 1;
      ++p;
    }
  }
  return size;
}

void InputHanCode(int32_t code) {
  // The two stores are separate and relaxed, so another thread may briefly see the new flag
  // together with the old code.
  if (code == 1 || code == 0) g_input_johab.store(code == 1, std::memory_order_relaxed);
  g_input_code.store(code, std::memory_order_relaxed);
}

void OutputHanCode(int32_t code) {
  if (code == 1 || code == 0) g_output_johab.store(code == 1, std::memory_order_relaxed);
  g_output_code.store(code, std::memory_order_relaxed);
}

int32_t InputHanCodeValue() { return g_input_code.load(std::memory_order_relaxed); }
int32_t OutputHanCodeValue() { return g_output_code.load(std::memory_order_relaxed); }

int32_t InputConvert(const char* text, char* out, size_t out_size) {
  return g_input_johab.load(std::memory_order_relaxed) ? jh2kimmo(text, out, out_size)
                                                       : ks2kimmo(text, out, out_size);
}

int32_t OutputConvert(const char* kimmo, char* out, size_t out_size) {
  return g_output_johab.load(std::memory_order_relaxed) ? kimmo2jh(kimmo, out, out_size)
                                                        : kimmo2ks(kimmo, out, out_size);
}

}  // namespace qx::kor
