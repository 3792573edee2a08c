// The French phone set: the numbering of the one-byte phone codes every
// French pronunciation string is written in, the marks and boundary symbols
// above the phones, the English phones that English words inside French text
// keep, and the per-code tables through which the analysis, the prosody
// trees, the unit-class keys and the timing reports look at a phone.
//
// Codes:
//   0         end of a pronunciation string
//   1..99     French phones, index in CTA_PHONESET + 1
//   100 'd'   word break inside a pronunciation ("#")
//   101 'e'   hyphen link between the parts of a hyphenated word ("-")
//   102..108  word-boundary symbols of the prosody word records ('f'..'l')
//   111..113  the French allophones TX, TD, DN
//   121..189  English phones: the English code (CMUPHONESET index + 1) + 120
//   190..200  English allophones kv pv tv dn tn tq t1 td dv dj tc
// A word with the English flag keeps its English codes 1..69 in its
// pronunciation; they are raised by 120 only in the prosody word records.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "lang/common/phone_names.h"

namespace qx::cfr {

// The 99 French phone names in ascending byte order (binary search), then a
// null entry. A vowel carries a stress digit; "N" before it marks a nasal
// vowel, "L" a long one.
inline constexpr int32_t CTA_PHONESETLEN = 99;
inline constexpr const char* CTA_PHONESET[CTA_PHONESETLEN + 1] = {
    "A0",   "A1",   "AA0",  "AA1",  "AAL0", "AAL1", "AL0",  "AL1",  "AN0",  "AN1",  "ANL0", "ANL1", "AO0",
    "AO1",  "AOL0", "AOL1", "AQ0",  "AQ1",  "AX0",  "AX1",  "B",    "CH",   "D",    "DH",   "DZ",   "E0",
    "E1",   "EH0",  "EH1",  "EHL0", "EHL1", "EL0",  "EL1",  "EN0",  "EN1",  "ENL0", "ENL1", "EU0",  "EU1",
    "EUL0", "EUL1", "F",    "G",    "HH",   "I0",   "I1",   "IH0",  "IH1",  "IL0",  "IL1",  "J",    "JH",
    "K",    "L",    "M",    "N",    "NG",   "NY",   "O0",   "O1",   "OE0",  "OE1",  "OEL0", "OEL1", "OL0",
    "OL1",  "ON0",  "ON1",  "ONL0", "ONL1", "P",    "R",    "RH",   "S",    "SH",   "T",    "TH",   "TS",
    "U0",   "U1",   "UH0",  "UH1",  "UL0",  "UL1",  "UN0",  "UN1",  "UNL0", "UNL1", "V",    "W",    "WJ",
    "Y0",   "Y1",   "YH0",  "YH1",  "YL0",  "YL1",  "Z",    "ZH",   nullptr,
};

// The code of a French phone name (byte-wise, case-sensitive); 0 when absent.
constexpr uint8_t PhoneCodeOf(std::string_view name) {
  return PhoneCodeInSortedNames(CTA_PHONESET, CTA_PHONESETLEN, name);
}

namespace phone_set_detail {
// Not a constant expression: reaching it in Ph fails the build.
inline void UnknownPhoneName() {}
}  // namespace phone_set_detail

// The code of a phone name known at compile time; a misspelt name fails the
// build.
consteval uint8_t Ph(std::string_view name) {
  const uint8_t code = PhoneCodeOf(name);
  if (code == 0) phone_set_detail::UnknownPhoneName();
  return code;
}

// Marks inside pronunciation strings.
inline constexpr uint8_t kPronWordBreak = 'd';   // 100, printed "#"
inline constexpr uint8_t kPronHyphenLink = 'e';  // 101, printed "-"

// The French allophones.
inline constexpr uint8_t kPhoneTX = 111;
inline constexpr uint8_t kPhoneTD = 112;
inline constexpr uint8_t kPhoneDN = 113;

// English phone codes of a pronunciation are raised by this in the prosody
// word records; the English allophones follow them.
inline constexpr uint8_t kEnglishCodeOffset = 120;
inline constexpr uint8_t kFirstEnglishAllophone = 190;
inline constexpr uint8_t kLastEnglishAllophone = 200;

// The word-boundary symbol after a prosody word record.
enum CfrBoundarySymbol : uint8_t {
  kSymbolSentenceEnd = 'f',   // 102
  kSymbolComma = 'g',         // 103, comma-level break
  kSymbolMinorBreak = 'h',    // 104
  kSymbolNoBreak = 'i',       // 105
  kSymbolQuestionEnd = 'j',   // 106
  kSymbolExclamation = 'k',   // 107
  kSymbolReserved = 'l',      // 108, never produced
};

// The symbol for each CFrTPPBoundary code 0..8.
inline constexpr char pcBoundaryMap[] = "igfjgggik";
inline constexpr int32_t pcBoundaryMapLEN = 9;

// ---------------------------------------------------------------------------
// Per-code tables: 224 one-byte entries indexed by PhoneCode, except
// IS_VOWEL_PHONE (112 entries for the codes 1 to 112, indexed by code - 1).
// ---------------------------------------------------------------------------

inline constexpr int kCfrPhoneTableSize = 224;
using PerPhoneTable = std::array<uint8_t, kCfrPhoneTableSize>;

inline constexpr int kIsVowelPhoneSize = 112;
// 1 for the vowels and the glides J, W and WJ: the vowel test of liaison and
// of the letter-to-sound post-rules.
extern const std::array<uint16_t, kIsVowelPhoneSize> IS_VOWEL_PHONE;

extern const PerPhoneTable pcPhone;          // base-phone number (folds IH, EL, UH, YH and the allophones)
extern const PerPhoneTable pcPhoneCC;        // class as the centre of a unit
extern const PerPhoneTable pcPhoneLC;        // class of a neighbour's centre class as left context
extern const PerPhoneTable pcPhoneRC;        // ... as right context
extern const PerPhoneTable pcPhoneKind;      // 1 vowel, 2 to 4 consonants, 5 boundary symbol
extern const PerPhoneTable pcPhoneLC_Merge;  // merged left context of half-phone keys
extern const PerPhoneTable pcPhoneRC_Merge;  // merged right context of half-phone keys
extern const PerPhoneTable pcPhoneVoiced;
extern const PerPhoneTable pcPhoneClass;     // duration tree; 255 none
extern const PerPhoneTable pcPhoneSync;      // code reported in the timing records
extern const PerPhoneTable pcPhoneVowel;     // 1 for a name ending in a stress digit
extern const PerPhoneTable pcPhoneAccent;    // that stress digit
extern const PerPhoneTable pcStressedPhone;  // every code itself
extern const PerPhoneTable pcPhoneLiquidCons;          // L and RH
extern const PerPhoneTable pcPhoneSemiCons;            // J, W and WJ
extern const PerPhoneTable pcPhoneConnect2LiquidCons;  // consonants that may precede a liquid

// Duration classes of pcPhoneClass, each the index of its tree
// "duration/" + its name in the voice's duration trees: short, long and
// schwa vowels, plosives, nasals, trills, fricatives, affricates and
// approximants; none for the pauses.
enum CfrDurationClass : uint8_t {
  kCfrDurationVShort,
  kCfrDurationVLong,
  kCfrDurationVSch,
  kCfrDurationCPlos,
  kCfrDurationCNas,
  kCfrDurationCTril,
  kCfrDurationCFri,
  kCfrDurationCAff,
  kCfrDurationCApp,
};
inline constexpr uint8_t kDurationNone = 255;

// The printed name of every code (analysis logs): French names, "TX" "TD"
// "DN", the English names in lower case, the English allophones; empty for
// every other code.
inline constexpr int kPhonemeStrCount = 204;
extern const char (&pcPhonemeStr)[kPhonemeStrCount][5];

// Base phones: 1..64 the French names without stress digit, 101..139 the
// English ones in lower case; the other rows are empty.
inline constexpr int kBasePhoneCount = 140;
struct CfrPhoneRow {
  char name[5];
  uint8_t vowel;        // 1 for a vowel; 0 for consonants and glides
  uint8_t features[8];  // read by no routine
};
extern const CfrPhoneRow (&CfrPhoneSet)[kBasePhoneCount];
extern const char (&pcPhoneme)[kBasePhoneCount][5];

// The sync codes of pcPhoneSync: 0..63 the French base names, 64..102 the
// English ones, and the silence that pauses and boundary symbols report.
// pcSyncPhoneme names each code (the lip-sync log prints these names).
inline constexpr int kSyncCodeCount = 104;
inline constexpr uint8_t kSyncSilence = 103;
extern const char (&pcSyncPhoneme)[kSyncCodeCount][5];

// 1 when the code is a vowel or a glide by IS_VOWEL_PHONE; codes outside
// 1..112 (0, marks, allophones, English codes) are not.
inline bool IsVowelPhone(uint8_t code) {
  return code >= 1 && code <= kIsVowelPhoneSize && IS_VOWEL_PHONE[code - 1U] != 0;
}

// ---------------------------------------------------------------------------
// Routines about letters and phones.
// ---------------------------------------------------------------------------

// The number of vowel letters of a Windows-1252 word, each byte folded by
// the engine's lower-case table first: a e i o u y, à â ä å æ è é ê ë î ï ô
// ö ù û ü ÿ and œ. 0 for a null or empty text.
int32_t GetVowelNumber(const char* text);

// 1 for the French consonant codes (the glides J, W and WJ included), else 0.
int32_t CTA_IsConsonantPhoneme(uint8_t code);

// One letter per set pronunciation-source bit, in the order 'G' 1, 'A' 2,
// 'R' 4, 'S' 8, 'U' 16, then a NUL (`out` holds 6 bytes). Returns the number
// of letters.
int32_t GetPronTypeString(uint16_t flags, char* out);

// Text forms of pronunciation strings: names separated by one blank, "#" for
// the word break and "-" for the hyphen link, "?" for a code without a name.
// At most 64 codes are read; `out` holds kDecodedPronSize bytes.
inline constexpr int kCfrDecodeLimit = 64;
inline constexpr int kDecodedPronSize = kCfrDecodeLimit * 5 + 1;
// English codes 1..69 by CMUPHONESET.
void DecodeEngPhoneSet(char* out, const uint8_t* codes);
// French codes 1..99 by CTA_PHONESET.
void DecodePhoneSet(char* out, const uint8_t* codes);

}  // namespace qx::cfr
