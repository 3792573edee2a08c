// The British English per-code phone tables, built at compile time from rows
// written by phone name. The US English tables were derived from these
// (lang/common/phone_set.cpp says how); tests/bre checks that both agree.
#include "lang/bre/phone_set.h"

#include <array>
#include <span>
#include <string_view>

namespace qx::bre {
namespace {

using std::string_view;

// Not a constant expression: reaching it fails the compile-time build of the
// tables, which is how a misspelt name in a row shows.
inline void UnknownPhoneName() {}

// The order is strict, so a duplicate name fails as well. PhoneCodeOf is a binary search and could
// miss names in an unsorted list.
consteval bool SortedPhoneSet() {
  for (int i = 1; i < CMUPHONESETLEN; ++i) {
    if (!(string_view(CMUPHONESET[i - 1]) < string_view(CMUPHONESET[i]))) return false;
  }
  return true;
}
static_assert(SortedPhoneSet(), "the phone names must be in ascending byte order");

// Ties an allophone's code to its name and to the phone it varies. Code(), Build() and PhoneName()
// all read this list.
struct AllophoneName {
  uint8_t code;
  string_view name;
  string_view base;
};

constexpr AllophoneName kAllophones[] = {
    {kPhoneKV, "KV", "K"}, {kPhonePV, "PV", "P"}, {kPhoneTQ, "TQ", "T"},
    {kPhoneTV, "TV", "T"}, {kPhoneDN, "DN", "D"},
};

// Looks among the 85 phones first and then among the allophones, so a row may name either: T gives
// 69 and TV gives 89.
consteval uint8_t Code(string_view name) {
  if (const uint8_t code = PhoneCodeOf(name); code != 0) return code;
  for (const AllophoneName& a : kAllophones) {
    if (a.name == name) return a.code;
  }
  UnknownPhoneName();
  return 0;
}

// Row of a base phone in the phone-feature table (pcPhoneme holds rows 1 to
// 47 in order).
consteval uint8_t Row(string_view base) {
  // Rows count from 1, which leaves 0 for codes without a row: AA is 1 and ZH is 47.
  for (int i = 0; i < kPhonemeCount; ++i) {
    if (string_view(pcPhoneme[i]) == base) return static_cast<uint8_t>(i + 1);
  }
  UnknownPhoneName();
  return 0;
}

// One row of the class table: a vowel (its codes X0 .. X2, or X0 alone) or a
// consonant. `stress0` is pcVowelStress of the stress-0 code.
struct ClassRow {
  string_view name;
  string_view lc, rc, lc_merge, rc_merge;
  uint8_t kind;
  uint8_t voiced;
  int8_t stress0;
};

// One row serves all stress forms of a vowel, so AA0, AA1 and AA2 get equal context classes,
// written by their stress-0 names. The last column is 3 or 0 and applies to the X0 code alone.
constexpr ClassRow kVowels[] = {
    {"AA", "AA0", "AA0", "AA0", "AA0", 1, 1, 3}, {"AE", "AE0", "AE0", "AE0", "AE0", 1, 1, 3},
    {"AH", "AH0", "AH0", "AA0", "AH0", 1, 1, 0}, {"AW", "AW0", "AA0", "AW0", "AA0", 1, 1, 3},
    {"AX", "AX0", "AX0", "AX0", "AX0", 1, 1, 0}, {"AY", "AY0", "AA0", "AY0", "AA0", 1, 1, 3},
    {"EA", "EA0", "EA0", "EA0", "AE0", 1, 1, 3}, {"EH", "EH0", "EA0", "AE0", "AE0", 1, 1, 3},
    {"ER", "ER0", "ER0", "ER0", "AH0", 1, 1, 0}, {"EY", "AY0", "EA0", "AY0", "AE0", 1, 1, 3},
    {"IA", "EA0", "IA0", "EA0", "IA0", 1, 1, 3}, {"IH", "IH0", "IA0", "AY0", "IA0", 1, 1, 0},
    {"II", "IH0", "IA0", "AY0", "IA0", 1, 1, 0}, {"IY", "IH0", "IA0", "AY0", "IA0", 1, 1, 0},
    {"OH", "OH0", "OH0", "OH0", "OH0", 1, 1, 3}, {"OO", "OO0", "OH0", "OH0", "OH0", 1, 1, 3},
    {"OW", "AW0", "OH0", "AW0", "OH0", 1, 1, 0}, {"OY", "AY0", "OH0", "AY0", "OH0", 1, 1, 3},
    {"UA", "EA0", "UA0", "EA0", "UA0", 1, 1, 3}, {"UH", "UH0", "UA0", "AW0", "UA0", 1, 1, 3},
    {"UU", "UH0", "UA0", "AW0", "UA0", 1, 1, 3}, {"UW", "UH0", "UA0", "AW0", "UA0", 1, 1, 0},
};

// W and Y take some of their classes from vowels, as in W's lc of AW0. The closing -1 is not read,
// since the build writes -1 for consonants itself.
constexpr ClassRow kConsonants[] = {
    {"B", "B", "B", "B", "B", 3, 0, -1},          {"CH", "CH", "CH", "CH", "CH", 4, 0, -1},
    {"D", "D", "D", "D", "D", 3, 0, -1},          {"DH", "DH", "DH", "D", "DH", 3, 0, -1},
    {"F", "F", "F", "B", "B", 4, 0, -1},          {"G", "G", "G", "G", "G", 3, 0, -1},
    {"HH", "HH", "HH", "HH", "HH", 2, 0, -1},     {"JH", "JH", "JH", "CH", "CH", 4, 0, -1},
    {"K", "K", "K", "K", "K", 4, 0, -1},          {"L", "L", "L", "L", "L", 2, 1, -1},
    {"M", "M", "M", "M", "M", 2, 1, -1},          {"N", "N", "N", "N", "N", 2, 1, -1},
    {"NG", "NG", "NG", "NG", "NG", 2, 1, -1},     {"P", "P", "P", "P", "P", 4, 0, -1},
    {"R", "R", "R", "R", "R", 2, 1, -1},          {"RX", "RX", "RX", "RX", "RX", 4, 0, -1},
    {"S", "S", "S", "S", "CH", 4, 0, -1},         {"SH", "SH", "SH", "S", "CH", 4, 0, -1},
    {"T", "T", "T", "T", "T", 4, 0, -1},          {"TH", "TH", "TH", "TH", "T", 4, 0, -1},
    {"V", "V", "V", "B", "V", 3, 0, -1},          {"W", "AW0", "W", "AW0", "UA0", 2, 1, -1},
    {"Y", "Y", "Y", "AY0", "Y", 2, 1, -1},        {"Z", "Z", "Z", "Z", "CH", 3, 0, -1},
    {"ZH", "ZH", "Z", "Z", "CH", 3, 0, -1},
};

// The allophones' own classes; the phone-class row and the sync code are
// the base phone's.
struct AllophoneRow {
  string_view name;
  // An allophone needs its own cc because it may take its base's code there, as TQ and DN do; a
  // plain phone gets its own code.
  string_view cc, lc, rc, lc_merge, rc_merge;
  uint8_t kind;
  uint8_t voiced;
};

constexpr AllophoneRow kAllophoneRows[] = {
    {"KV", "KV", "KV", "K", "G", "K", 3, 0}, {"PV", "PV", "PV", "P", "B", "P", 3, 0},
    {"TQ", "T", "T", "T", "TQ", "TQ", 3, 0}, {"TV", "TV", "TV", "T", "D", "T", 3, 0},
    {"DN", "D", "D", "D", "M", "N", 2, 1},
};

struct BoundaryRow {
  uint8_t code;
  uint8_t lc, cc, rc, lc_merge, rc_merge;
  uint8_t type;
};

// Shorthand for the class columns below. The 100 that ends a row is a phone type, not this code.
constexpr uint8_t d = kBoundarySentenceEnd;

// Classes are given as codes, since Code() knows no boundary names. The minor boundary differs
// from the rest: apart from its own cc, its classes and type are 0. The question keeps its own
// code in rc, where the remaining four have d.
constexpr BoundaryRow kBoundaries[] = {
    {kBoundarySentenceEnd, d, d, d, d, d, 100},
    {kBoundaryMajor, d, kBoundaryMajor, d, d, d, 100},
    {kBoundaryMinor, 0, kBoundaryMinor, 0, 0, 0, 0},
    {kBoundaryNone, d, kBoundaryNone, d, d, d, 100},
    {kBoundaryQuestion, d, kBoundaryQuestion, kBoundaryQuestion, d, d, 100},
    {kBoundaryPause, d, kBoundaryPause, d, d, d, 100},
};

// The unused codes between the allophones and the boundary symbols.
constexpr uint8_t kFirstUnused = 91;
constexpr uint8_t kLastUnused = 99;

struct Built {
  PhoneTables tables;
  PhoneCodeTable<uint8_t> dn;
  PhoneCodeTable<uint8_t> type;
  std::array<uint8_t, kIsVowelPhoneSize> is_vowel;
};

consteval void SetClasses(PhoneTables& t, uint8_t code, const ClassRow& row) {
  t.pcPhoneLC.values[code] = Code(row.lc);
  t.pcPhoneRC.values[code] = Code(row.rc);
  t.pcPhoneLC_Merge.values[code] = Code(row.lc_merge);
  t.pcPhoneRC_Merge.values[code] = Code(row.rc_merge);
  t.pcPhoneKind.values[code] = row.kind;
  t.pcPhoneVoiced.values[code] = row.voiced;
}

// Base phones must be filled in before the allophones, which copy their row and sync code from
// entries already written.
consteval Built Build() {
  Built b{};
  PhoneTables& t = b.tables;
  t.phone_set = CMUPHONESET;
  t.phone_set_count = CMUPHONESETLEN;
  t.pcPhoneme = pcPhoneme;
  t.phoneme_count = kPhonemeCount;
  t.sync_silence = kSilenceSync;
  t.pcVowelStress.outside = -1;
  t.pcPhonemeStr.values.fill("");
  // 0 is a real stress value, so codes that are no vowel have to be set to -1 explicitly, here and
  // in the loops below.
  t.pcVowelStress.values[0] = -1;
  for (int code = kFirstUnused; code <= kLastUnused; ++code) {
    t.pcVowelStress.values[code] = -1;
    t.pcPhoneSync.values[code] = kSilenceSync;
  }

  for (int index = 0; index < CMUPHONESETLEN; ++index) {
    const uint8_t code = static_cast<uint8_t>(index + 1);
    const string_view name = CMUPHONESET[index];
    const char last = name.back();
    // A closing digit marks a vowel, as no consonant name ends in one. AA1 is cut to AA to find
    // its rows.
    const bool vowel = last >= '0' && last <= '2';
    const string_view base = vowel ? name.substr(0, name.size() - 1) : name;
    const uint8_t row = Row(base);
    t.pcPhone.values[code] = row;
    // Sync codes count from 0, so phones use 0 to 46 and stay clear of silence at 50.
    t.pcPhoneSync.values[code] = static_cast<uint8_t>(row - 1);
    t.pcPhoneCC.values[code] = code;
    t.pcStressedPhone.values[code] = code;
    t.pcPhonemeStr.values[code] = CMUPHONESET[index];
    const ClassRow* found = nullptr;
    for (const ClassRow& r : vowel ? std::span<const ClassRow>(kVowels) : std::span<const ClassRow>(kConsonants)) {
      if (r.name == base) found = &r;
    }
    if (found == nullptr) UnknownPhoneName();
    SetClasses(t, code, *found);
    if (vowel) {
      const int stress = last - '0';
      t.pcPhoneVowel.values[code] = 1;
      t.pcPhoneAccent.values[code] = static_cast<uint8_t>(stress);
      // Stress 1 and 2 are kept, while 0 takes the row's own value: AE0 becomes 3 but AH0 stays 0.
      // pcPhoneAccent holds the plain digit.
      t.pcVowelStress.values[code] = stress == 0 ? found->stress0 : static_cast<int8_t>(stress);
      b.type.values[code] = 1;
      b.is_vowel[code] = 1;
    } else {
      t.pcVowelStress.values[code] = -1;
      b.type.values[code] = 2;
    }
  }

  for (const AllophoneRow& a : kAllophoneRows) {
    const uint8_t code = Code(a.name);
    uint8_t base = 0;
    for (const AllophoneName& n : kAllophones) {
      if (n.code == code) base = Code(n.base);
    }
    // From its base T, TV gets row 37, sync code 36 and, as its pcStressedPhone, code 69; its name
    // and most of its classes are its own.
    t.pcPhone.values[code] = t.pcPhone.values[base];
    t.pcPhoneSync.values[code] = t.pcPhoneSync.values[base];
    t.pcStressedPhone.values[code] = base;
    t.pcPhonemeStr.values[code] = a.name.data();  // a literal: NUL-terminated
    t.pcPhoneCC.values[code] = Code(a.cc);
    t.pcPhoneLC.values[code] = Code(a.lc);
    t.pcPhoneRC.values[code] = Code(a.rc);
    t.pcPhoneLC_Merge.values[code] = Code(a.lc_merge);
    t.pcPhoneRC_Merge.values[code] = Code(a.rc_merge);
    t.pcPhoneKind.values[code] = a.kind;
    t.pcPhoneVoiced.values[code] = a.voiced;
    t.pcVowelStress.values[code] = -1;
    b.type.values[code] = 2;
  }
  b.dn.values[kPhoneDN] = 1;

  // Boundaries get silence as their sync code and no pcPhone row, and they alone have kind 5.
  for (const BoundaryRow& r : kBoundaries) {
    t.pcPhoneLC.values[r.code] = r.lc;
    t.pcPhoneCC.values[r.code] = r.cc;
    t.pcPhoneRC.values[r.code] = r.rc;
    t.pcPhoneLC_Merge.values[r.code] = r.lc_merge;
    t.pcPhoneRC_Merge.values[r.code] = r.rc_merge;
    t.pcStressedPhone.values[r.code] = r.code;
    t.pcPhoneKind.values[r.code] = 5;
    t.pcVowelStress.values[r.code] = -1;
    t.pcPhoneSync.values[r.code] = kSilenceSync;
    b.type.values[r.code] = r.type;
  }
  return b;
}

constexpr Built kBuilt = Build();

}  // namespace

// constinit demands constant initialisation, so these tables are ready before any dynamic
// initialiser runs, in whichever source file it stands.
constinit const PhoneTables kBrePhoneTables = kBuilt.tables;
constinit const PhoneCodeTable<uint8_t> pcPhone_DN = kBuilt.dn;
constinit const PhoneCodeTable<uint8_t> pcPhoneType = kBuilt.type;
constinit const std::array<uint8_t, kIsVowelPhoneSize> IS_VOWEL_PHONE = kBuilt.is_vowel;

// Codes 1 to 85 index the name list, and 86 to 90 are searched among the allophones. Any other
// code gives a default view whose data() is null, so the result must not be passed on as a C
// string unchecked.
std::string_view PhoneName(unsigned code) {
  if (code >= 1 && code <= static_cast<unsigned>(CMUPHONESETLEN)) return CMUPHONESET[code - 1];
  for (const AllophoneName& a : kAllophones) {
    if (a.code == code) return a.name;
  }
  return {};
}

// The bound is tested first because boundary codes, from 100 up, lie past the 96 flags.
bool IsVowelCode(unsigned code) { return code < kIsVowelPhoneSize && IS_VOWEL_PHONE[code] != 0; }

}  // namespace qx::bre
