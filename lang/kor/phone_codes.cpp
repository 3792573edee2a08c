/*
 * Builds the Korean phone tables and phone names at compile time and classifies phone codes and
 * jamo strings at run time. MakeTables assigns each code its base phone, kind, lip-sync code and
 * vowel classes; MakeNames gives the codes printable names; MakePhoneTables combines both into the
 * table the core reads, so kTables and kNames must be defined before it. Jamo arrive as initial,
 * medial and final indexes: ValidTriples checks them, ReconSyl packs them into two-byte syllables,
 * and ConvertPhonemeCode turns one index into a phone code. The remaining functions test single
 * codes or neighbouring phones by the same numbering.
 */
#include "lang/kor/phone_codes.h"

#include "lang/kor/analysis/jamo.h"

namespace qx::kor {

namespace {

constexpr uint8_t kMonophthongs[] = {35, 36, 39, 42, 45, 52, 59, 61};

constexpr bool IsMonophthong(uint8_t code) {
  for (const uint8_t c : kMonophthongs) {
    if (c == code) return true;
  }
  return false;
}

// The medial indexes have gaps, so the range alone is not enough: 40 lies between 35 and 61 but is
// no vowel. The range test runs first and keeps the index given to IsMedial within 3 to 29.
constexpr bool IsKorVowel(uint8_t code) { return code >= 35 && code <= 61 && jamo::IsMedial(code - kVowelBase); }
constexpr bool IsPronouncedFinal(uint8_t code) {
  return code == kFinalG || code == kFinalN || code == kFinalD || code == kFinalL || code == kFinalM ||
         code == kFinalB || code == kFinalNG;
}
constexpr bool IsKorInitial(uint8_t code) { return code >= 2 && code <= 20 && code != 13; }

// The base phone of an expanded code.
constexpr uint8_t BaseOfExpanded(uint8_t code) {
  // Indexed by distance from kExpandedG, so the six expanded codes must stay consecutive and in
  // this order. MakeTables writes the opposite mapping into pcChosungExpand, and the two must
  // change together.
  constexpr uint8_t kBase[] = {2, 5, 7, 9, 14, 20};
  return code >= kExpandedG && code <= kExpandedH ? kBase[code - kExpandedG] : 0;
}

constexpr KorPhoneTableSet MakeTables() {
  KorPhoneTableSet t{};
  t.pcVowelCC.outside = 255;
  t.pcVowelLC.outside = 255;
  for (unsigned c = 0; c < kPhoneTableSize; ++c) {
    const auto code = static_cast<uint8_t>(c);
    // Base phone.
    if ((code >= 1 && code <= 20) || code == 34 || IsKorVowel(code) || IsPronouncedFinal(code)) {
      t.pcPhone.values[c] = code;
    } else if (BaseOfExpanded(code) != 0) {
      t.pcPhone.values[c] = BaseOfExpanded(code);
    }
    // Kind.
    if (IsKorVowel(code)) {
      // The tests run from narrow to wide: 4, 7 and 8 are also initials and would fall into kind 4
      // if that test came first. Codes such as 13 match no branch and keep kind 0, although they
      // have a base phone.
      t.pcPhoneKind.values[c] = 1;
    } else if (code == 4 || code == 7 || code == 8 || code == kExpandedH || code == kFinalN || code == kFinalL ||
               code == kFinalM || code == kFinalNG) {
      t.pcPhoneKind.values[c] = 2;
    } else if (code >= kExpandedG && code <= kExpandedJ) {
      // The range stops before kExpandedH, which already got kind 2. kExpandedL does belong here,
      // unlike its base phone 7, which has kind 2.
      t.pcPhoneKind.values[c] = 3;
    } else if (IsKorInitial(code) || code == kFinalG || code == kFinalD || code == kFinalB) {
      t.pcPhoneKind.values[c] = 4;
    } else if (code >= 96 && code <= 102) {
      t.pcPhoneKind.values[c] = 5;
    }
    // Lip-sync code.
    if (t.pcPhone.values[c] != 0) {
      // An expanded code takes the lip-sync code of its base phone, since pcPhone has already
      // folded it.
      t.pcPhoneSync.values[c] = t.pcPhone.values[c];
    } else if (code == 96 || code == 97 || code == 100 || code == 101) {
      t.pcPhoneSync.values[c] = 96;
    }
    // Vowel classes of the vowel-sequence lengthening.
    t.pcVowelCC.values[c] = 255;
    t.pcVowelLC.values[c] = 255;
    if (IsKorVowel(code)) {
      // Vowels treated as the same sound share a centre class: 42 joins 36, 44 joins 38, and 50
      // and 54 join 47. Every other vowel is its own class.
      uint8_t centre = code;
      if (code == 42) centre = 36;
      if (code == 44) centre = 38;
      if (code == 50 || code == 54) centre = 47;
      t.pcVowelCC.values[c] = centre;
      // A compound vowel falls into the class of the simple vowel it ends in: 37 and 46 both give
      // 35, and 53 gives 39. Codes that are not vowels keep 255, the value also used outside the
      // table.
      uint8_t left = 0;
      switch (code) {
        case 35: case 37: case 46: left = 35; break;
        case 36: case 38: case 42: case 44: case 47: case 50: case 54: left = 36; break;
        case 39: case 43: case 53: left = 39; break;
        case 45: case 51: left = 45; break;
        case 52: case 58: left = 52; break;
        case 55: case 60: case 61: left = 61; break;
        case 59: left = 59; break;
        default: left = 255; break;
      }
      t.pcVowelLC.values[c] = left;
    }
  }
  t.pcChosungExpand.values[2] = kExpandedG;
  t.pcChosungExpand.values[5] = kExpandedD;
  t.pcChosungExpand.values[7] = kExpandedL;
  t.pcChosungExpand.values[9] = kExpandedB;
  t.pcChosungExpand.values[14] = kExpandedJ;
  t.pcChosungExpand.values[20] = kExpandedH;
  return t;
}

// CP949 compatibility jamo of the initials (by Johab initial index), vowels
// (by medial index) and finals (by final index).
constexpr uint16_t kInitialJamo[21] = {0,      0,      0xA4A1, 0xA4A2, 0xA4A4, 0xA4A7, 0xA4A8,
                                       0xA4A9, 0xA4B1, 0xA4B2, 0xA4B3, 0xA4B5, 0xA4B6, 0xA4B7,
                                       0xA4B8, 0xA4B9, 0xA4BA, 0xA4BB, 0xA4BC, 0xA4BD, 0xA4BE};
constexpr uint16_t kMedialJamo[30] = {0,      0,      0,      0xA4BF, 0xA4C0, 0xA4C1, 0xA4C2, 0xA4C3, 0,      0,
                                      0xA4C4, 0xA4C5, 0xA4C6, 0xA4C7, 0xA4C8, 0xA4C9, 0,      0,      0xA4CA, 0xA4CB,
                                      0xA4CC, 0xA4CD, 0xA4CE, 0xA4CF, 0,      0,      0xA4D0, 0xA4D1, 0xA4D2, 0xA4D3};
constexpr uint16_t kFinalJamo[30] = {0,      0,      0xA4A1, 0xA4A2, 0xA4A3, 0xA4A4, 0xA4A5, 0xA4A6, 0xA4A7, 0xA4A9,
                                     0xA4AA, 0xA4AB, 0xA4AC, 0xA4AD, 0xA4AE, 0xA4AF, 0xA4B0, 0xA4B1, 0,      0xA4B2,
                                     0xA4B4, 0xA4B5, 0xA4B6, 0xA4B7, 0xA4B8, 0xA4BA, 0xA4BB, 0xA4BC, 0xA4BD, 0xA4BE};

// Writes the jamo's high byte first, as CP949 text is stored. No terminator is written: the name
// relies on zeroed storage and needs four bytes when it has a prefix.
constexpr void SetName(char* name, char prefix, uint16_t jamo) {
  int at = 0;
  if (prefix != 0) name[at++] = prefix;
  name[at++] = static_cast<char>(jamo >> 8);
  name[at] = static_cast<char>(jamo & 0xFF);
}

constexpr PhoneNames MakeNames() {
  PhoneNames n{};
  for (uint8_t c = 2; c <= 20; ++c) {
    if (c != 13) SetName(n.names[c], 0, kInitialJamo[c]);
  }
  // The prefixes keep names apart where codes share a letter: '~' marks an expanded initial and
  // '-' a final. Index 2 of both the initial and the final table is 0xA4A1, for example.
  for (uint8_t c = kExpandedG; c <= kExpandedH; ++c) SetName(n.names[c], '~', kInitialJamo[BaseOfExpanded(c)]);
  for (uint8_t m = 3; m <= 29; ++m) {
    if (jamo::IsMedial(m)) SetName(n.names[m + kVowelBase], 0, kMedialJamo[m]);
  }
  for (const uint8_t code : {kFinalG, kFinalN, kFinalD, kFinalL, kFinalM, kFinalB, kFinalNG}) {
    SetName(n.names[code], '-', kFinalJamo[code - kFinalBase]);
  }
  n.names[kSilence][0] = 's';
  n.names[kSilence][1] = 'i';
  return n;
}

constexpr KorPhoneTableSet kTables = MakeTables();
constexpr PhoneNames kNames = MakeNames();

constexpr PhoneTables MakePhoneTables() {
  PhoneTables t{};
  t.phone_set = nullptr;
  t.phone_set_count = 0;
  t.pcPhone = kTables.pcPhone;
  t.pcPhoneKind = kTables.pcPhoneKind;
  t.pcPhoneSync = kTables.pcPhoneSync;
  // Stress selects no different phone, so the stressed lookup gives the same result as the plain
  // one.
  t.pcStressedPhone = kTables.pcPhone;
  for (unsigned c = 0; c < kPhoneTableSize; ++c) {
    const uint8_t kind = kTables.pcPhoneKind.values[c];
    // Kind 3 is neither voiced here nor constantly unvoiced below, so kExpandedG has 0 in both
    // tables.
    t.pcPhoneVoiced.values[c] = kind == 1 || kind == 2 ? 1 : 0;
    t.pcPhoneVowel.values[c] = kind == 1 ? 1 : 0;
    t.pcVowelStress.values[c] = kind == 1 ? 1 : -1;
    t.pcPhoneConstantUV.values[c] = kind == 4 ? 1 : 0;
    // The table stores pointers into kNames, whose static storage keeps them valid after the table
    // is returned by value.
    t.pcPhonemeStr.values[c] = kNames.names[c];
  }
  t.pcVowelStress.outside = -1;
  t.pcPhoneme = kNames.names;
  t.phoneme_count = static_cast<int32_t>(kPhoneTableSize);
  t.sync_silence = kSilence;
  return t;
}

}  // namespace

const KorPhoneTableSet kKorPhones = kTables;
const PhoneNames kKorPhoneNames = kNames;
const PhoneTables kKorPhoneTables = MakePhoneTables();

uint8_t ConvertPhonemeCode(uint8_t index, int32_t position) {
  // Johab indexes end below 33, so a larger value is taken as a finished phone code and returned
  // unchanged, whatever the position.
  if (index >= 33) return index;
  switch (position) {
    // A filler or a silent NG initial yields no phone, so the syllable starts with its vowel.
    // Medial and final indexes are shifted into their own code ranges: medial 3 becomes 35.
    case 0: return index == jamo::kFillInitial || index == jamo::NG ? kNoPhone : index;
    case 1: return index == jamo::kFillMedial ? kNoPhone : static_cast<uint8_t>(index + kVowelBase);
    case 2: return index == jamo::kNoFinal ? kNoPhone : static_cast<uint8_t>(index + kFinalBase);
    default: return kNoPhone;
  }
}

uint8_t get_PHONE_TYPE(uint8_t code) {
  if (code >= 14 && code <= 16) return 1;
  if (code == 11 || code == 12 || code == 20) return 2;
  if (code == 4 || code == 8 || code == kFinalN || code == kFinalM || code == kFinalNG) return 3;
  if (code == 7 || code == kFinalL) return 4;
  // The simple vowels must be tested before IsKorVowel, which accepts them too and would give them
  // type 6.
  if (IsMonophthong(code)) return 5;
  if (IsKorVowel(code)) return 6;
  return 0;
}

// Each triple becomes one Johab syllable: a set top bit, then five bits each for initial, medial
// and final. Indexes 2, 3, 1 give 0x88 0x61. An incomplete last triple is dropped, out needs two
// bytes per triple, and no terminator is added.
int32_t ReconSyl(const char* jamo, int32_t length, char* out) {
  int32_t written = 0;
  for (int32_t i = 0; i + 3 <= length; i += 3) {
    const auto initial = static_cast<uint8_t>(jamo[i]);
    const auto medial = static_cast<uint8_t>(jamo[i + 1]);
    const auto final = static_cast<uint8_t>(jamo[i + 2]);
    out[written++] = static_cast<char>((0x80 | initial << 2 | medial >> 3) & 0xFF);
    out[written++] = static_cast<char>((medial << 5 | final) & 0xFF);
  }
  return written;
}

int32_t ValidTriples(const char* jamo, int32_t length) {
  int32_t count = 0;
  for (int32_t i = 0; i + 3 <= length; i += 3) {
    const auto initial = static_cast<uint8_t>(jamo[i]);
    const auto medial = static_cast<uint8_t>(jamo[i + 1]);
    const auto final = static_cast<uint8_t>(jamo[i + 2]);
    // Only the seven pronounced finals or no final pass, so a cluster must already be reduced to
    // its spoken consonant. Counting stops at the first bad triple, even if good ones follow.
    const bool pronounced_final = final == jamo::kNoFinal || IsPronouncedFinal(static_cast<uint8_t>(final + kFinalBase));
    if (initial < 1 || initial > 20 || !jamo::IsMedial(medial) || !pronounced_final) {
      break;
    }
    ++count;
  }
  return count;
}

// The count is in triples, not bytes. With four triples and a bad third one, the count drops to 2
// and the result is 0; a count of zero passes with 1.
int32_t CheckValidPhonestrLength(const char* jamo, int32_t* count) {
  const int32_t valid = ValidTriples(jamo, 3 * *count);
  if (valid < *count) {
    *count = valid;
    return 0;
  }
  return 1;
}

int32_t CheckNextPhone(uint8_t initial, uint8_t vowel) {
  if (initial == 4 || initial == 7 || initial == 8 || initial == kExpandedL) return 1;
  // The vowel matters only when the syllable has no initial phone; the listed codes are the vowels
  // that begin with a y glide.
  if (initial == kNoPhone && (vowel == 37 || vowel == 38 || vowel == 43 || vowel == 44 || vowel == 51 || vowel == 58)) {
    return 1;
  }
  return 0;
}

int32_t CheckExceptContext(uint8_t final, uint8_t next_initial) {
  const bool stop = final == kFinalG || final == kFinalD || final == kFinalB;
  // The IsFinalCode test keeps a syllable without a final from counting as a sonorant one.
  // Sonorant finals match kExpandedH but not plain 20, while stop finals match only plain 20.
  if (IsFinalCode(final) && !stop &&
      (next_initial == 4 || next_initial == 7 || next_initial == 8 || next_initial == kExpandedL ||
       next_initial == kExpandedH)) {
    return 1;
  }
  return stop && next_initial == 20 ? 1 : 0;
}

}  // namespace qx::kor
