// Korean preprocessor text helpers: code classes, CP949 <-> Johab, lists and
// counted line files.
#include "lang/kor/preprocess/hangul_codes.h"

#include <algorithm>
#include <cstring>

#include "core/runtime/file_layer.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/runtime/zr_clib.h"
#include "lang/kor/analysis/hangul_code.h"

namespace qx::kor {

// clang-format off
const uint16_t SpecTable[128] = {
    0xA1D9, 0xA1DA, 0xA2BE, 0xA1DF, 0xA2C0, 0xA2BC, 0xA1DC, 0xA1E0, 0xA1DB, 0xA1E1, 0xA1CE, 0xA1CF, 0xA2DC, 0xA2DD,
    0xA2B4, 0xA2BA, 0xA2B8, 0xA2D5, 0xA3A1, 0xA2D2, 0xA1D7, 0xA1AA, 0xA2D9, 0xA1E8, 0xA1E9, 0xA1E6, 0xA1E7, 0xA1D0,
    0xA1EA, 0xA1E3, 0xA1E5, 0xECED, 0xEAC5, 0xFBFD, 0xE2A9, 0xD9CA, 0xD0DD, 0xF7CF, 0xD2B4, 0xA2CF, 0xA1B8, 0xA1B9,
    0xA8F6, 0xA8F9, 0xA3DF, 0xA1AD, 0xA1C5, 0xA2C6, 0xA2C7, 0xA2C8, 0xA6A2, 0xA6A9, 0xA6BE, 0xA6B9, 0xA6C1, 0xA6C2,
    0xA6B4, 0xA6AD, 0xA6AF, 0xA6B0, 0xA6C3, 0xA6C4, 0xA6A4, 0xA6A6, 0xA6AA, 0xA6A8, 0xA6A7, 0xA6A1, 0xA6AB, 0xA6BC,
    0xA6B7, 0xA6B1, 0xA6AE, 0xA6B5, 0xA6B3, 0xA6B2, 0xA6AC, 0xA6B6, 0xA6BA, 0xA6BF, 0xA6B8, 0xA6BD, 0xA6C5, 0xA6C6,
    0xA6C8, 0xA6C7, 0xA6C0, 0xA6BB, 0xA6A5, 0xA6A3, 0xA2C3, 0xA2C9, 0xA2CA, 0xA2CB, 0xA2CC, 0xA5E1, 0xA9AC, 0xA5C3,
    0xA5F0, 0xA5D2, 0xA5F2, 0xA5EC, 0xA5F3, 0xA5D5, 0xA5E8, 0xA7D9, 0xA5E4, 0xA1C4, 0xA9AA, 0xA1F4, 0xA1FB, 0xA1D5,
    0xA1BE, 0xA1C3, 0xA1C2, 0xA1F2, 0xA1F3, 0xA1C0, 0xA2CD, 0xA1A3, 0xA1A4, 0xA1E7, 0xA1EE, 0xA9FA, 0xA9F7, 0x0000,
    0x0000, 0xAEC2,
};
// clang-format on

const char SentenceEndCharacter[] = {';', '!', '?', '.', static_cast<char>(kByteSetEnd), '\0'};

namespace {

// A wide row has 26 + 26 + 126 = 178 trails (up to 0xFE). A narrow row ends at 0xA0, giving 26 +
// 26 + 32 = 84, because trails from 0xA1 up belong to the KS X 1001 codes. Lead 0xC6 adds 18 more
// (0x41-0x52), so 8,804 + 18 = 8,822. ExtensionIndex and ExtensionCode both count with these
// values and must stay in step.
constexpr int32_t kWideRow = 178;    // extension syllables of leads 0x81-0xA0
constexpr int32_t kNarrowRow = 84;   // leads 0xA1-0xC5
constexpr int32_t kNarrowStart = 32 * kWideRow;  // 5,696
constexpr int32_t kLastRowStart = kNarrowStart + 37 * kNarrowRow;  // 8,804
constexpr int32_t kExtCount = 8822;

// Position of a trail byte in an extension row: 0x41-0x5A, 0x61-0x7A, 0x81-.
int32_t TrailPosition(uint32_t trail) {
  if (trail >= 0x41 && trail <= 0x5A) return static_cast<int32_t>(trail - 0x41);
  if (trail >= 0x61 && trail <= 0x7A) return static_cast<int32_t>(trail - 0x61 + 26);
  // No upper bound is tested here; ExtensionIndex checks the end of the row, 0xFE or 0xA0.
  if (trail >= 0x81) return static_cast<int32_t>(trail - 0x81 + 52);
  return -1;
}

// The extension index of a CP949 code, or -1 when it is no extension syllable.
int32_t ExtensionIndex(uint16_t code) {
  // Numbers the extension syllables from 0 in code order: 0x8141 gives 0, 0xA141 gives 5,696 and
  // 0xC652 gives 8,821. KorTPP_Wan2Johab reads its Johab table by this number.
  const uint32_t lead = code >> 8;
  const uint32_t trail = code & 0xFF;
  const int32_t position = TrailPosition(trail);
  if (position < 0) return -1;
  if (lead >= 0x81 && lead <= 0xA0) return trail <= 0xFE ? static_cast<int32_t>(lead - 0x81) * kWideRow + position : -1;
  if (lead >= 0xA1 && lead <= 0xC5) {
    return trail <= 0xA0 ? kNarrowStart + static_cast<int32_t>(lead - 0xA1) * kNarrowRow + position : -1;
  }
  if (lead == 0xC6 && trail >= 0x41 && trail <= 0x52) return kLastRowStart + position;
  return -1;
}

// The inverse of ExtensionIndex: 178 is row 1, position 0, which gives 0x8241. The index is not
// checked, so it must lie in 0 to 8,821.
uint16_t ExtensionCode(int32_t index) {
  int32_t lead;
  int32_t position;
  if (index < kNarrowStart) {
    lead = 0x81 + index / kWideRow;
    position = index % kWideRow;
  } else if (index < kLastRowStart) {
    lead = 0xA1 + (index - kNarrowStart) / kNarrowRow;
    position = (index - kNarrowStart) % kNarrowRow;
  } else {
    return static_cast<uint16_t>(0xC600 | (0x41 + index - kLastRowStart));
  }
  const int32_t trail = position < 26 ? 0x41 + position : position < 52 ? 0x61 + position - 26 : 0x81 + position - 52;
  return static_cast<uint16_t>(lead << 8 | trail);
}

// A binary search, so the table must be in ascending order. The position found is itself the
// result, as the callers compute the CP949 code from it.
int32_t SortedIndex(const uint16_t* table, int32_t count, uint16_t value) {
  const uint16_t* const end = table + count;
  const uint16_t* const at = std::lower_bound(table, end, value);
  return at != end && *at == value ? static_cast<int32_t>(at - table) : -1;
}

bool IsBlankByte(char c) { return c == ' '; }

}  // namespace

// In these tests a NUL at text[0] fails the first comparison, so text[1] is not read past the end
// of the string.
bool IsMarkupRegionStart(const char* text) {
  return static_cast<uint8_t>(text[0]) == 0xFD && static_cast<uint8_t>(text[1]) == 0xFE;
}
bool IsMarkupPoint(const char* text) {
  return static_cast<uint8_t>(text[0]) == kMarkupLead && static_cast<uint8_t>(text[1]) == 0xFE;
}
bool IsMarkupSentenceBreak(const char* text) {
  return static_cast<uint8_t>(text[0]) == kMarkupLead && static_cast<uint8_t>(text[1]) == 0xFD;
}
bool IsInBandCode(const char* text) {
  return IsMarkupRegionStart(text) ||
         (static_cast<uint8_t>(text[0]) == kMarkupLead && static_cast<uint8_t>(text[1]) >= 0xFC &&
          static_cast<uint8_t>(text[1]) <= 0xFE);
}

// The syllable ranges do not overlap: with a lead such as 0xB0, KS X 1001 syllables have trails
// from 0xA1 up and extension syllables trails up to 0xA0. So 0xB0A1 is class 0 and 0xB041 class 3.
// Leads 0xC9 and 0xFE match no range and end as kCodeSymbol.
int32_t get_codetype(uint16_t code) {
  const uint32_t lead = code >> 8;
  const uint32_t trail = code & 0xFF;
  if ((code >= 0xA3C1 && code <= 0xA3DA) || (code >= 0xA3E1 && code <= 0xA3FA)) return kCodeWideLetter;
  if (code >= 0xA3B0 && code <= 0xA3B9) return kCodeWideDigit;
  if (lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1 && trail <= 0xFE) return kCodeHangul;
  if (lead >= 0xCA && lead <= 0xFD && trail >= 0xA1 && trail <= 0xFE) return kCodeHanja;
  if (ExtensionIndex(code) >= 0) return kCodeExtHangul;
  return kCodeSymbol;
}

int32_t CodeTypeAt(const char* text) { return IsTwoByte(text) ? get_codetype(CodeAt(text)) : -1; }

bool IsHangulAt(const char* text) {
  const int32_t type = CodeTypeAt(text);
  return type == kCodeHangul || type == kCodeExtHangul;
}

uint16_t HanjaReading(uint16_t hanja) {
  const uint32_t lead = hanja >> 8;
  const uint32_t trail = hanja & 0xFF;
  // Keeps the row in 1 to 52 and the cell in 1 to 94, inside the 53 by 96 table. The cell holds
  // the reading as a Johab code, high byte first.
  if (lead < 0xCA || lead > 0xFD || trail < 0xA1 || trail > 0xFE) return 0;
  const uint8_t* cell = g_asHanjaTbl[lead - 0xC9][trail - 0xA0];
  return KorTPP_KSSM2ExtKS(static_cast<uint16_t>(cell[0] << 8 | cell[1]));
}

namespace {

// The initial-sound rule on a Johab syllable: initial in bits 10-14 (ㄴ 4,
// ㄹ 7, ㅇ 13), medial in bits 5-9.
uint16_t InitialSoundRule(uint16_t johab) {
  const uint32_t initial = johab >> 10 & 0x1F;
  const uint32_t medial = johab >> 5 & 0x1F;
  // ㅣ and the y-vowels ㅑ ㅒ ㅕ ㅖ ㅛ ㅠ.
  const bool i_like = medial == 29 || medial == 5 || medial == 6 || medial == 11 || medial == 12 || medial == 19 ||
                      medial == 26;
  // Both tests below look at the original initial, so a ㄹ that has become ㄴ is not changed a
  // second time.
  uint32_t changed = initial;
  if (initial == 7) changed = i_like ? 13 : 4;  // 理 리 -> 이, 老 로 -> 노
  if (initial == 4 && i_like) changed = 13;     // 年 년 -> 연, 女 녀 -> 여
  // Replaces bits 10-14 and leaves the top bit, the medial and the final alone: 리 0x9FA1 has
  // initial 7 and medial 29, takes initial 13 and becomes 이 0xB7A1.
  return static_cast<uint16_t>((johab & ~(0x1Fu << 10)) | changed << 10);
}

}  // namespace

uint16_t WordInitialHanjaReading(uint16_t hanja) {
  const uint32_t lead = hanja >> 8;
  const uint32_t trail = hanja & 0xFF;
  if (lead < 0xCA || lead > 0xFD || trail < 0xA1 || trail > 0xFE) return 0;
  const uint8_t* cell = g_asHanjaTbl[lead - 0xC9][trail - 0xA0];
  // The rule has to run before the conversion to CP949, since only the Johab code keeps initial
  // and medial in separate bits.
  return KorTPP_KSSM2ExtKS(InitialSoundRule(static_cast<uint16_t>(cell[0] << 8 | cell[1])));
}

uint16_t WordInitialSyllable(uint16_t syllable) {
  const char cp949[3] = {static_cast<char>(syllable >> 8), static_cast<char>(syllable & 0xFF), '\0'};
  char johab[3] = {};
  // IsHangulAt keeps Hanja and symbols out, because KorTPP_Wan2Johab would turn them into some
  // syllable as well and the caller would not get its code back.
  if (!IsHangulAt(cp949) || KorTPP_Wan2Johab(cp949, johab, 2) != 2) return syllable;
  const auto code = static_cast<uint16_t>(static_cast<uint8_t>(johab[0]) << 8 | static_cast<uint8_t>(johab[1]));
  return KorTPP_KSSM2ExtKS(InitialSoundRule(code));
}

// Each character keeps its byte length, so offsets into the Johab text are also offsets into the
// source. The destination needs room for length + 1 bytes.
int32_t KorTPP_Wan2Johab(const char* source, char* destination, int32_t length) {
  int32_t out = 0;
  int32_t i = 0;
  while (i < length && source[i] != '\0') {
    // A lead byte whose trail would lie beyond `length` is copied by itself, so a character cut by
    // the limit is not completed from outside the range.
    if (i + 1 >= length || !IsTwoByte(source + i)) {
      destination[out++] = source[i++];
      continue;
    }
    const auto lead = static_cast<uint8_t>(source[i]);
    const auto trail = static_cast<uint8_t>(source[i + 1]);
    uint16_t johab;
    if (lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1 && trail <= 0xFE) {
      // KStbl holds 94 syllables per lead: 0xB1A1 is entry 94. KorTPP_KSSM2KS divides by the same
      // 94 to get back.
      johab = KStbl[static_cast<size_t>((lead - 0xB0) * 94 + (trail - 0xA1))];
    } else if (lead >= 0xCA && lead <= 0xFD && trail >= 0xA1 && trail <= 0xFE) {
      const uint8_t* cell = g_asHanjaTbl[lead - 0xC9][trail - 0xA0];
      johab = static_cast<uint16_t>(cell[0] << 8 | cell[1]);
    } else {
      int32_t index = ExtensionIndex(CodeAt(source + i));
      if (index < 0) index = lead >= 0x81 && lead <= 0xC5 ? kExtCount : -1;
      index = std::clamp(index, 0, kExtCount - 1);
      johab = kCp949ExtJohab[static_cast<size_t>(index)];
    }
    destination[out++] = static_cast<char>(johab >> 8);
    destination[out++] = static_cast<char>(johab & 0xFF);
    i += 2;
  }
  destination[out] = '\0';
  return out;
}

// Tries the special codes, the syllables, the symbol and Hanja blocks and the single letters in
// that order. 0 means that the code has no KS X 1001 form.
uint16_t KorTPP_KSSM2KS(uint16_t johab) {
  const uint32_t lead = johab >> 8;
  const uint32_t trail = johab & 0xFF;
  // The last two trails, 0xFE and 0xFF, meet zero entries of SpecTable and so also count as having
  // no form.
  if (lead == 0xD4) return trail >= 0x81 ? SpecTable[trail - 0x81] : 0;
  if (const int32_t n = SortedIndex(KStbl.data(), kKStblCount, johab); n >= 0) {
    return static_cast<uint16_t>((0xB0 + n / 94) << 8 | (0xA1 + n % 94));
  }
  const bool symbol = lead >= 0xD9 && lead <= 0xDE;
  const bool hanja = lead >= 0xE0 && lead <= 0xF9;
  // One Johab lead covers two KS leads: trails from 0xA1 up belong to the second, lower ones to
  // the first, moved up to 0xA1-0xFE. Lead 0xE0 with trail 0x31 gives 2 * 0xE0 + 0x0A = 0x1CA, cut
  // to 0xCA, and 0x31 + 0x70 = 0xA1, so 0xCAA1; 0xE0A1 gives 0xCBA1.
  if (symbol || hanja) {
    if (!((trail >= 0x30 && trail <= 0x7E) || trail >= 0x91)) return 0;
    const uint32_t ks_trail = trail >= 0xA1 ? trail : trail <= 0x7E ? trail + 0x70 : trail + 0x5E;
    const uint32_t high = trail >= 0xA1 ? 1 : 0;
    const uint32_t ks_lead = (symbol ? 2 * lead + 0xEF + high : 2 * lead + 0x0A + high) & 0xFF;
    return static_cast<uint16_t>(ks_lead << 8 | (ks_trail & 0xFF));
  }
  // The position in Single is the offset from 0xA4A1, so the order of that table decides the
  // result.
  for (int32_t i = 0; i < kSingleCount; ++i) {
    if ((Single[static_cast<size_t>(i)] & 0xFFFF) == johab) return static_cast<uint16_t>(0xA4A1 + i);
  }
  return 0;
}

uint16_t KorTPP_KSSM2ExtKS(uint16_t johab) {
  // The KS form goes first; the extension table is searched only for what it lacks. A result of 0
  // means neither has the code.
  if (const uint16_t ks = KorTPP_KSSM2KS(johab); ks != 0) return ks;
  const int32_t n = SortedIndex(kCp949ExtJohab.data(), kCp949ExtCount, johab);
  return n >= 0 ? ExtensionCode(n) : 0;
}

int32_t KorTPP_Johab2Wan(const char* source, char* destination, int32_t length) {
  int32_t out = 0;
  int32_t i = 0;
  while (i < length && source[i] != '\0') {
    if (i + 1 >= length || !IsTwoByte(source + i)) {
      destination[out++] = source[i++];
      continue;
    }
    // A code without a CP949 form is left out, so that the rest of the text
    // stays readable.
    const uint16_t code = KorTPP_KSSM2ExtKS(CodeAt(source + i));
    if (code != 0) {
      destination[out++] = static_cast<char>(code >> 8);
      destination[out++] = static_cast<char>(code & 0xFF);
    }
    // Both bytes are passed even when nothing was written; otherwise the trail byte, which can be
    // an ASCII value, would be copied as a character of its own.
    i += 2;
  }
  destination[out] = '\0';
  return out;
}

int32_t IsCharacter(const char* set, char c) { return KorTPP_IsCharacter(set, c) >= 0 ? 1 : 0; }

// The scan stops at 0xFF and not at a NUL, so the set must contain that end mark. Position 0 is a
// hit, which is why callers compare with >= 0.
int32_t KorTPP_IsCharacter(const char* set, char c) {
  for (int32_t i = 0; static_cast<uint8_t>(set[i]) != kByteSetEnd; ++i) {
    if (set[i] == c) return i;
  }
  return -1;
}

// Starting at element 1 leaves 0 free to mean "not found". Both sides are compared as 16-bit
// values because codes from 0x8000 up are stored as negative numbers: 0xB0A1 is -20319 in the
// list.
int32_t KorTPP_IsWord(const int16_t* list, int32_t code) {
  for (int32_t i = 1; list[i] != -1; ++i) {
    if (static_cast<uint16_t>(list[i]) == static_cast<uint16_t>(code)) return i;
  }
  return 0;
}

// The end mark is tested before the entry, so the text "kortpp_end" itself is not found. A list
// without the mark would be read past its end.
int32_t IsStr(const char* const* list, const char* text) {
  for (int32_t i = 0; std::strcmp(list[i], kStringListEnd) != 0; ++i) {
    if (std::strcmp(list[i], text) == 0) return i;
  }
  return -1;
}

int32_t IsStr_i(const char* const* list, const char* text) {
  for (int32_t i = 0; std::strcmp(list[i], kStringListEnd) != 0; ++i) {
    if (zr_strcasecmp(list[i], text) == 0) return i;
  }
  return -1;
}

// Finds the longest entry that the text ends with: for "abc" and the entries "c" and "bc" the
// result is the position of "bc". Among equal lengths the first wins, and an empty entry cannot
// match.
int32_t IsSubStr(const char* const* list, const char* text) {
  const size_t length = std::strlen(text);
  int32_t best = -1;
  size_t best_length = 0;
  for (int32_t i = 0; std::strcmp(list[i], kStringListEnd) != 0; ++i) {
    const size_t entry = std::strlen(list[i]);
    if (entry <= length && entry > best_length && std::memcmp(text + length - entry, list[i], entry) == 0) {
      best = i;
      best_length = entry;
    }
  }
  return best;
}

const char* My_strchrset(const char* text, const char* set) {
  if (text == nullptr || set == nullptr) return nullptr;
  const char* at = std::strpbrk(text, set);
  return at;
}

const char* GetWord(const char* text, char* out, int32_t out_size) {
  if (text == nullptr || out_size <= 0) return nullptr;
  while (IsBlankByte(*text)) ++text;
  // An empty out and null tell a calling loop that no word is left. After the last word the result
  // still points at the NUL, so the end shows on the next call.
  if (*text == '\0') {
    out[0] = '\0';
    return nullptr;
  }
  int32_t n = 0;
  while (*text != '\0' && !IsBlankByte(*text)) {
    // A word too long for out is cut, but the scan runs on to its end, so the next call does not
    // take the remainder for a new word.
    if (n < out_size - 1) out[n++] = *text;
    ++text;
  }
  out[n] = '\0';
  return text;
}

// Empty text gives 1, here and in IsAllCapital, because the loop finds nothing that differs.
int32_t IsSameEng(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != text[0]) return 0;
  }
  return 1;
}

int32_t IsAllCapital(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    if ((zr_chartype_table[static_cast<uint8_t>(*p)] & ZR_CT_UPPER) == 0) return 0;
  }
  return 1;
}

namespace {
// The length must be even, as the text is read strictly in pairs, and at most 40 bytes, or 20
// characters. Failure is -1 and not 0, so the result cannot be used as a plain condition. Empty
// text gives 1.
int32_t AllOfClass(const char* text, int32_t a, int32_t b) {
  const size_t length = std::strlen(text);
  if (length % 2 != 0 || length > 40) return -1;
  for (size_t i = 0; i < length; i += 2) {
    const int32_t type = get_codetype(CodeAt(text + i));
    if (type != a && type != b) return -1;
  }
  return 1;
}
}  // namespace

int32_t IsValidHangulWord(const char* text) { return AllOfClass(text, kCodeHangul, kCodeExtHangul); }
int32_t IsValidHanjaWord(const char* text) { return AllOfClass(text, kCodeHanja, kCodeHanja); }

int32_t IsValidEnglishWord(const char* text) {
  if (std::strlen(text) > 20) return -1;
  for (const char* p = text; *p != '\0'; ++p) {
    const bool letter = (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z');
    if (!letter && *p != '\'' && *p != '.') return -1;
  }
  return 1;
}

// Accepts the digits 0 and 1 alone: "10" gives 1, "12" gives -1.
int32_t IsValidNumWord(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != '0' && *p != '1') return -1;
  }
  return 1;
}

int32_t SIZECHECK(const char* text, int32_t n) {
  // Stops at the first NUL, so a caller can use this before reading n bytes of a text that may be
  // shorter.
  for (int32_t i = 0; i < n; ++i) {
    if (text[i] == '\0') return 0;
  }
  return 1;
}

int32_t PutAsciiDBInTPP(const char* const* keys, const char* const* values, const char* path, int32_t count) {
  TtsFile* file = TTS_Lopen(path, "wb");
  if (file == nullptr) return -1;
  // A negative count is written as 0, which leaves a file with just its header. The shifts below
  // fix the byte order whatever the machine's own order is.
  const auto n = static_cast<uint32_t>(std::max(count, 0));
  const uint8_t head[4] = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16),
                           static_cast<uint8_t>(n >> 24)};
  bool ok = TTS_Lwrite(head, 1, 4, file) == 4;
  for (uint32_t i = 0; ok && i < n; ++i) {
    ok = TTS_Lwrite(keys[i], 1, static_cast<uint32_t>(std::strlen(keys[i])), file) >= 0;
    if (ok && values != nullptr) {
      ok = TTS_Lwrite(" ", 1, 1, file) == 1 &&
           TTS_Lwrite(values[i], 1, static_cast<uint32_t>(std::strlen(values[i])), file) >= 0;
    }
    if (ok) ok = TTS_Lwrite("\n", 1, 1, file) == 1;
  }
  TTS_Lclose(file);
  return ok ? 1 : -1;
}

char* GetAsciiDBBufferInTPP(const char* path, int32_t* length, int32_t spare, int32_t* count) {
  // Both results are cleared first, so they are 0 whenever null is returned.
  if (length != nullptr) *length = 0;
  if (count != nullptr) *count = 0;
  const EngineFile owner = OpenPlainFile(path, "rb");
  TtsFile* const file = owner.get();
  if (file == nullptr) return nullptr;
  const uint32_t size = file->size;
  // The plain form needs its 4-byte count; the shifted form its 3-byte tags,
  // the count, the key byte and its tags (11 bytes). A shorter file whose
  // first and last bytes agree is read as plain.
  if (size < 4 || size > 0x7FFFFFF0U) return nullptr;
  const EngineMemory<uint8_t[]> block = AllocateBytes<uint8_t>(static_cast<int32_t>(size));
  uint8_t* const bytes = block.get();
  if (bytes == nullptr || TTS_Lread(bytes, 1, size, file) != static_cast<int32_t>(size)) return nullptr;
  // The shifted form is known by its first three bytes being repeated at the end. With 20 bytes,
  // the count is at 3-6, the data at 7-15, the key at 16 and the closing tag at 17-19.
  const bool shifted = size >= 11 && std::memcmp(bytes, bytes + size - 3, 3) == 0;
  uint32_t begin = 4;
  uint32_t data_length = size - 4;
  uint8_t key = 0;
  uint32_t n = 0;
  if (shifted) {
    key = bytes[size - 4];
    // The subtraction wraps within a byte, so a stored 0x02 with key 0x05 gives 0xFD. The highest
    // byte is taken first, as the count is little-endian.
    for (int i = 3; i >= 0; --i) n = n << 8 | static_cast<uint8_t>(bytes[3 + i] - key);
    begin = 7;
    data_length = size - 11;
  } else {
    for (int i = 3; i >= 0; --i) n = n << 8 | bytes[i];
  }
  // `spare` of 1 adds one byte behind the NUL for the caller's use. The block is handed over to
  // the caller, who has to release it.
  auto* out = static_cast<char*>(ExternMalloc(static_cast<int32_t>(data_length + (spare == 1 ? 1 : 0) + 1)));
  if (out == nullptr) return nullptr;
  // The plain form has key 0, so the same loop serves as a straight copy.
  for (uint32_t i = 0; i < data_length; ++i) out[i] = static_cast<char>(bytes[begin + i] - key);
  out[data_length] = '\0';
  if (length != nullptr) *length = static_cast<int32_t>(data_length);
  if (count != nullptr) *count = static_cast<int32_t>(n);
  return out;
}

}  // namespace qx::kor
