// The US English per-code phone tables, built at compile time from rows
// written by phone name.
//
// The context classes of unit keys (pcPhoneLC, pcPhoneCC, pcPhoneRC) and the
// merged classes of half-phone keys (pcPhoneLC_Merge, pcPhoneRC_Merge) follow
// the British English tables phone by phone, by name:
//  - A phone both sets share takes the British row. As a left context a vowel
//    is classed by how it ends (EY, OY with AY; OW with AW; IY with IH; UW
//    with UH; W with AW), as a right context by how it starts (AW, AY with AA;
//    EY with EH; OW, OY with AO; IY with IH; UW with UH); a vowel class is
//    named by the stress-0 code of the vowel.
//  - A class the British tables name by a phone US English lacks is named by
//    its first US member (lowest code): EA0 becomes EH0, IA0 IH0, UA0 UH0 and
//    OH0 (and OO0) AO0. US AO, which the British set lacks, takes the row of
//    the British OH, the same back rounded vowel.
//  - The allophones the British set has (KV, PV, TQ, TV, DN) take its rows.
//    The others (TN, T1, TD, DV, DJ, TC and OH0 to OH2) take the entries of
//    their base phone, as in the phone class table (pcPhone): in pcPhoneCC an
//    OH keeps its stress (OH1 classes with AO1).
//  - Boundary symbols take the British rows of the symbol with the same role:
//    'Z' (sentence end) stands for itself everywhere; '[', ']', '^' and '`'
//    are themselves as centre and 'Z' as context, except that '^' stays '^'
//    as right context; '\' (minor break) is itself as centre and 0 as context.
//    'a' and '_' have no British counterpart with entries and hold 0.
// A code not named holds 0 in every table but pcVowelStress, which holds -1
// for every code that is not a vowel (bounded lookups past the table read the
// same values).
#include "lang/common/phone_set.h"

#include <array>
#include <string_view>

namespace qx::eng {
namespace {

using std::string_view;

// The base phones, without stress digit, in the order of the rows of the
// phone-feature table (row = index + 1) and of the timing sync codes
// (sync code = index).
constexpr std::array<string_view, 39> kBasePhones = {
    "AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH", "EH", "ER", "EY",
    "F",  "G",  "HH", "IH", "IY", "JH", "K",  "L",  "M",  "N",  "NG", "OW", "OY",
    "P",  "R",  "S",  "SH", "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH",
};

// The sync code of silence, given to the pause codes 'Z' to '^'.
constexpr uint8_t kSilenceSync = 40;

// The names the lip-sync log prints are the base phones in sync-code order.
consteval bool PhonemeNamesFollowBasePhones() {
  for (size_t i = 0; i < kBasePhones.size(); ++i) {
    if (kBasePhones[i] != string_view(pcPhoneme[i])) return false;
  }
  return kBasePhones.size() == kPhonemeCount;
}
static_assert(PhonemeNamesFollowBasePhones());

struct AllophoneName {
  uint8_t code;
  string_view name;
  string_view base;
};

constexpr AllophoneName kAllophones[] = {
    {kPhoneKV, "KV", "K"},   {kPhonePV, "PV", "P"},   {kPhoneTV, "TV", "T"},     {kPhoneDN, "DN", "D"},
    {kPhoneTN, "TN", "T"},   {kPhoneTQ, "TQ", "T"},   {kPhoneT1, "T1", "T"},     {kPhoneTD, "TD", "T"},
    {kPhoneDV, "DV", "D"},   {kPhoneDJ, "DJ", "D"},   {kPhoneTC, "TC", "T"},     {kPhoneOH0, "OH0", "AO0"},
    {kPhoneOH1, "OH1", "AO1"}, {kPhoneOH2, "OH2", "AO2"},
};

// Not a constant expression: reaching it fails the compile-time build of the
// tables, which is how a misspelt name in a row shows.
inline void UnknownPhoneName() {}

// Code of a phone or allophone name.
consteval uint8_t Code(string_view name) {
  if (const uint8_t code = PhoneCodeOf(name); code != 0) return code;
  for (const AllophoneName& a : kAllophones) {
    if (a.name == name) return a.code;
  }
  UnknownPhoneName();
  return 0;
}

consteval int BaseIndex(string_view base) {
  for (size_t i = 0; i < kBasePhones.size(); ++i) {
    if (kBasePhones[i] == base) return static_cast<int>(i);
  }
  UnknownPhoneName();
  return -1;
}

// A vowel, for its three stress codes. `stress0` is the pcVowelStress of the
// stress-0 code: 0 for a reduced vowel, 3 for a full one.
struct VowelRow {
  string_view base;
  string_view lc, rc, lc_merge, rc_merge;
  int8_t stress0;
};

constexpr VowelRow kVowels[] = {
    {"AA", "AA0", "AA0", "AA0", "AA0", 3},
    {"AE", "AE0", "AE0", "AE0", "AE0", 3},
    {"AH", "AH0", "AH0", "AA0", "AH0", 0},
    {"AO", "AO0", "AO0", "AO0", "AO0", 3},
    {"AW", "AW0", "AA0", "AW0", "AA0", 3},
    {"AY", "AY0", "AA0", "AY0", "AA0", 3},
    {"EH", "EH0", "EH0", "AE0", "AE0", 3},
    {"ER", "ER0", "ER0", "ER0", "AH0", 0},
    {"EY", "AY0", "EH0", "AY0", "AE0", 3},
    {"IH", "IH0", "IH0", "AY0", "IH0", 0},
    {"IY", "IH0", "IH0", "AY0", "IH0", 0},
    {"OW", "AW0", "AO0", "AW0", "AO0", 0},
    {"OY", "AY0", "AO0", "AY0", "AO0", 3},
    {"UH", "UH0", "UH0", "AW0", "UH0", 3},
    {"UW", "UH0", "UH0", "AW0", "UH0", 3},
};

struct ConsonantRow {
  string_view name;
  string_view lc, rc, lc_merge, rc_merge;
  uint8_t kind;
  uint8_t voiced;
};

constexpr ConsonantRow kConsonants[] = {
    {"B", "B", "B", "B", "B", 3, 0},          {"CH", "CH", "CH", "CH", "CH", 4, 0},
    {"D", "D", "D", "D", "D", 3, 0},          {"DH", "DH", "DH", "D", "DH", 3, 0},
    {"F", "F", "F", "B", "B", 4, 0},          {"G", "G", "G", "G", "G", 3, 0},
    {"HH", "HH", "HH", "HH", "HH", 2, 0},     {"JH", "JH", "JH", "CH", "CH", 4, 0},
    {"K", "K", "K", "K", "K", 4, 0},          {"L", "L", "L", "L", "L", 2, 1},
    {"M", "M", "M", "M", "M", 2, 1},          {"N", "N", "N", "N", "N", 2, 1},
    {"NG", "NG", "NG", "NG", "NG", 2, 1},     {"P", "P", "P", "P", "P", 4, 0},
    {"R", "R", "R", "R", "R", 2, 1},          {"S", "S", "S", "S", "CH", 4, 0},
    {"SH", "SH", "SH", "S", "CH", 4, 0},      {"T", "T", "T", "T", "T", 4, 0},
    {"TH", "TH", "TH", "TH", "T", 4, 0},      {"V", "V", "V", "B", "V", 3, 0},
    {"W", "AW0", "W", "AW0", "UH0", 2, 1},    {"Y", "Y", "Y", "AY0", "Y", 2, 1},
    {"Z", "Z", "Z", "Z", "CH", 3, 0},         {"ZH", "ZH", "Z", "Z", "CH", 3, 0},
};

// An allophone's own classes; an empty name takes the base phone's entry.
struct AllophoneRow {
  string_view name;
  string_view cc, lc, rc, lc_merge, rc_merge;
  uint8_t kind;
  uint8_t voiced;
};

constexpr AllophoneRow kAllophoneRows[] = {
    {"KV", "KV", "KV", "K", "G", "K", 3, 0},
    {"PV", "PV", "PV", "P", "B", "P", 3, 0},
    {"TV", "TV", "TV", "T", "D", "T", 3, 0},
    {"DN", "D", "D", "D", "M", "N", 2, 1},
    {"TN", "", "", "", "", "", 2, 1},
    {"TQ", "T", "T", "T", "TQ", "TQ", 3, 0},
    {"T1", "", "", "", "", "", 4, 0},
    {"TD", "", "", "", "", "", 3, 1},
    {"DV", "", "", "", "", "", 3, 1},
    {"DJ", "", "", "", "", "", 3, 0},
    {"TC", "", "", "", "", "", 4, 0},
    {"OH0", "", "", "", "", "", 1, 1},
    {"OH1", "", "", "", "", "", 1, 1},
    {"OH2", "", "", "", "", "", 1, 1},
};

struct BoundaryRow {
  uint8_t code;
  uint8_t cc, lc, rc, merge;  // centre and context classes
  uint8_t kind;
  uint8_t stressed;  // the code a report prints
  uint8_t sync;
};

constexpr uint8_t Z = kBoundarySentenceEnd;

constexpr BoundaryRow kBoundaries[] = {
    {kBoundarySentenceEnd, Z, Z, Z, Z, 5, Z, kSilenceSync},
    {kBoundaryMajor, kBoundaryMajor, Z, Z, Z, 5, kBoundaryMajor, kSilenceSync},
    {kBoundaryMinor, kBoundaryMinor, 0, 0, 0, 0, kBoundaryMinor, kSilenceSync},
    {kBoundaryNone, kBoundaryNone, Z, Z, Z, 5, kBoundaryMinor, kSilenceSync},
    {kBoundaryQuestion, kBoundaryQuestion, Z, kBoundaryQuestion, Z, 5, kBoundaryQuestion, kSilenceSync},
    {'_', 0, 0, 0, 0, 5, '_', 0},
    {kBoundaryPause, kBoundaryPause, Z, Z, Z, 5, kBoundaryPause, 0},
    {kBoundaryJoint, 0, 0, 0, 0, 5, kBoundaryPause, 0},
};

consteval uint8_t Or(string_view name, uint8_t base_value) { return name.empty() ? base_value : Code(name); }

consteval PhoneTables BuildUsPhoneTables() {
  PhoneTables t{};
  t.phone_set = CMUPHONESET;
  t.phone_set_count = CMUPHONESETLEN;
  t.pcPhoneme = pcPhoneme;
  t.phoneme_count = kPhonemeCount;
  t.sync_silence = kSilenceSync;
  t.pcVowelStress.values.fill(-1);
  t.pcVowelStress.outside = -1;
  t.pcPhonemeStr.values.fill("");
  for (const string_view voiceless : {"CH", "F", "K", "P", "S", "SH", "T", "TH"}) {
    t.pcPhoneConstantUV.values[Code(voiceless)] = 1;
  }

  for (int index = 0; index < CMUPHONESETLEN; ++index) {
    const uint8_t code = static_cast<uint8_t>(index + 1);
    const string_view name = CMUPHONESET[index];
    const char last = name.back();
    const bool vowel = last >= '0' && last <= '2';
    const string_view base = vowel ? name.substr(0, name.size() - 1) : name;
    const int row = BaseIndex(base);

    t.pcPhone.values[code] = static_cast<uint8_t>(row + 1);
    t.pcPhoneSync.values[code] = static_cast<uint8_t>(row);
    t.pcPhoneCC.values[code] = code;
    t.pcStressedPhone.values[code] = code;
    t.pcPhonemeStr.values[code] = CMUPHONESET[index];

    if (vowel) {
      const int stress = last - '0';
      const VowelRow* v = nullptr;
      for (const VowelRow& candidate : kVowels) {
        if (candidate.base == base) v = &candidate;
      }
      if (v == nullptr) UnknownPhoneName();
      t.pcPhoneLC.values[code] = Code(v->lc);
      t.pcPhoneRC.values[code] = Code(v->rc);
      t.pcPhoneLC_Merge.values[code] = Code(v->lc_merge);
      t.pcPhoneRC_Merge.values[code] = Code(v->rc_merge);
      t.pcPhoneKind.values[code] = 1;
      t.pcPhoneVoiced.values[code] = 1;
      t.pcPhoneVowel.values[code] = 1;
      t.pcPhoneAccent.values[code] = static_cast<uint8_t>(stress);
      t.pcVowelStress.values[code] = stress == 0 ? v->stress0 : static_cast<int8_t>(stress);
    } else {
      const ConsonantRow* c = nullptr;
      for (const ConsonantRow& candidate : kConsonants) {
        if (candidate.name == name) c = &candidate;
      }
      if (c == nullptr) UnknownPhoneName();
      t.pcPhoneLC.values[code] = Code(c->lc);
      t.pcPhoneRC.values[code] = Code(c->rc);
      t.pcPhoneLC_Merge.values[code] = Code(c->lc_merge);
      t.pcPhoneRC_Merge.values[code] = Code(c->rc_merge);
      t.pcPhoneKind.values[code] = c->kind;
      t.pcPhoneVoiced.values[code] = c->voiced;
    }
  }

  for (const AllophoneRow& a : kAllophoneRows) {
    const uint8_t code = Code(a.name);
    uint8_t base = 0;
    for (const AllophoneName& n : kAllophones) {
      if (n.code == code) base = Code(n.base);
    }
    t.pcPhone.values[code] = t.pcPhone.values[base];
    t.pcPhoneSync.values[code] = t.pcPhoneSync.values[base];
    t.pcStressedPhone.values[code] = base;
    if (a.name.starts_with("OH")) t.pcPhone_AO_Conversion.values[base] = code;
    t.pcPhonemeStr.values[code] = a.name.data();  // a literal: NUL-terminated
    t.pcPhoneCC.values[code] = Or(a.cc, base);
    t.pcPhoneLC.values[code] = Or(a.lc, t.pcPhoneLC.values[base]);
    t.pcPhoneRC.values[code] = Or(a.rc, t.pcPhoneRC.values[base]);
    t.pcPhoneLC_Merge.values[code] = Or(a.lc_merge, t.pcPhoneLC_Merge.values[base]);
    t.pcPhoneRC_Merge.values[code] = Or(a.rc_merge, t.pcPhoneRC_Merge.values[base]);
    t.pcPhoneKind.values[code] = a.kind;
    t.pcPhoneVoiced.values[code] = a.voiced;
    t.pcPhoneVowel.values[code] = t.pcPhoneVowel.values[base];
    t.pcPhoneAccent.values[code] = t.pcPhoneAccent.values[base];
    t.pcVowelStress.values[code] = t.pcPhoneVowel.values[base] != 0 ? t.pcVowelStress.values[base] : int8_t{-1};
  }

  for (const BoundaryRow& b : kBoundaries) {
    t.pcPhoneCC.values[b.code] = b.cc;
    t.pcPhoneLC.values[b.code] = b.lc;
    t.pcPhoneRC.values[b.code] = b.rc;
    t.pcPhoneLC_Merge.values[b.code] = b.merge;
    t.pcPhoneRC_Merge.values[b.code] = b.merge;
    t.pcPhoneKind.values[b.code] = b.kind;
    t.pcStressedPhone.values[b.code] = b.stressed;
    t.pcPhoneSync.values[b.code] = b.sync;
  }
  return t;
}

}  // namespace

constinit const PhoneTables kUsPhoneTables = BuildUsPhoneTables();

}  // namespace qx::eng
