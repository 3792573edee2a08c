// The British phone set and its per-code tables: names sorted and found by
// binary search, codes to names, the allophone and boundary rows, the
// feature table, and the US English tables that were derived from them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "lang/bre/phone_set.h"
#include "lang/bre/prosody_tables.h"
#include "lang/common/phone_set.h"
#include "lang/eng/prosody_tables.h"

namespace qx::test::bre::phone_set_test {
namespace {

using qx::bre::kBrePhoneTables;
using qx::bre::PhoneCodeOf;

// A British phone or allophone code by name.
uint8_t Bre(std::string_view name) {
  // The lookup by name is tried first. The loop then covers codes 86 to 90, which follow ZH at 85
  // and carry the allophone names KV, PV, TQ, TV and DN. Bre("AA0") thus gives 1 and Bre("DN")
  // gives 90.
  if (const uint8_t code = PhoneCodeOf(name); code != 0) return code;
  for (unsigned code = 86; code <= 90; ++code) {
    if (qx::bre::PhoneName(code) == name) return static_cast<uint8_t>(code);
  }
  // ASSERT macros need a function that returns void, so an unknown name is recorded as a non-fatal
  // failure. The calling test goes on with code 0.
  ADD_FAILURE() << "no British phone " << name;
  return 0;
}

// Codes are one-based: the name at index i has code i + 1, which leaves 0 free to mean "not
// found". Both directions are checked, name to code and code to name.
TEST(BritishPhoneSet, EveryNameIsFoundAtItsCode) {
  for (int i = 0; i < qx::bre::CMUPHONESETLEN; ++i) {
    EXPECT_EQ(PhoneCodeOf(qx::bre::CMUPHONESET[i]), i + 1) << qx::bre::CMUPHONESET[i];
    EXPECT_EQ(qx::bre::PhoneName(static_cast<unsigned>(i + 1)), qx::bre::CMUPHONESET[i]);
    if (i > 0) {
      // A strict "less than" rules out duplicates as well as names out of order; the binary search
      // needs both.
      EXPECT_LT(std::strcmp(qx::bre::CMUPHONESET[i - 1], qx::bre::CMUPHONESET[i]), 0);
    }
  }
}

TEST(BritishPhoneSet, CodesOfNamesAndNamesOfCodes) {
  struct Case {
    const char* name;
    unsigned code;
  };
  // Fixed numbers catch a name added or removed in the middle of the set, which would shift the
  // codes after it and still pass the round trip above.
  const Case cases[] = {
      {"AA0", 1}, {"AX0", 13}, {"AY0", 14}, {"B", 17},  {"EA1", 22}, {"II1", 43}, {"IY0", 45}, {"OH0", 52},
      {"R", 65},  {"RX", 66},  {"UW0", 80}, {"ZH", 85}, {"KV", 86},  {"PV", 87},  {"TQ", 88},  {"TV", 89},
      {"DN", 90},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qx::bre::PhoneName(c.code), c.name) << c.code;
    EXPECT_STREQ(kBrePhoneTables.pcPhonemeStr[c.code], c.name) << c.code;
  }
  // The phones the British set lacks, lower case, partial and absent names.
  for (const char* absent : {"AO1", "AO0", "IY1", "IY2", "UW1", "UW2", "TD", "TN", "aa0", "AA", "", "AA0 "}) {
    EXPECT_EQ(PhoneCodeOf(absent), 0) << absent;
  }
  // 91 is the first code after DN, 100 and 107 are the symbols 'd' and 'k', and 1000 does not fit
  // in a byte. None of them has a phone name, and the answer is an empty text.
  for (unsigned code : {0u, 91u, 99u, 100u, 107u, 255u, 1000u}) EXPECT_EQ(qx::bre::PhoneName(code), "") << code;
}

// The function, the vowel flags and the type table each state which codes are vowels, so a change
// to one has to be made in all three. The loop runs past DN at 90 to take in unnamed codes as
// well.
TEST(BritishPhoneSet, SixtyVowelCodesAndYIsNoVowel) {
  int vowels = 0;
  for (unsigned code = 0; code < 96; ++code) {
    const bool vowel = qx::bre::IsVowelCode(code);
    vowels += vowel ? 1 : 0;
    EXPECT_EQ(kBrePhoneTables.pcPhoneVowel[code] != 0, vowel) << code;
    EXPECT_EQ(qx::bre::pcPhoneType[code] == 1, vowel) << code;
  }
  // AX0, IY0 and UW0 have no other stress forms; the other 57 codes are 19 vowels with three forms
  // each.
  EXPECT_EQ(vowels, 60);
  EXPECT_FALSE(qx::bre::IsVowelCode(Bre("Y")));
  EXPECT_FALSE(qx::bre::IsVowelCode(Bre("RX")));
  EXPECT_FALSE(qx::bre::IsVowelCode(200));
}

// One row of the per-code tables, by names; "-" for a code given as a number.
struct Row {
  const char* code;
  const char* lc;
  const char* cc;
  const char* rc;
  const char* lc_merge;
  const char* rc_merge;
  const char* stressed;
  int kind;
  int voiced;
  int vowel_stress;
  int sync;
  int type;
  // For phones and allophones this is sync + 1, as RX with sync 33 and row 34. The boundary
  // symbols have row 0.
  int feature_row;
};

// Turns a cell of the table below into a code. A single lower-case letter is its own code, so "d"
// is 100, while one-letter phones such as "W" are upper case and go on to Bre. "0" is caught
// before Bre, which would report it as an unknown phone.
uint8_t Value(const char* name) {
  if (std::strlen(name) == 1 && name[0] >= 'a') return static_cast<uint8_t>(name[0]);  // a boundary symbol
  if (std::strcmp(name, "0") == 0) return 0;
  return Bre(name);
}

// In these rows stress is -1 for consonants and boundary symbols, and type is 1 for vowels and 2
// for consonants. An allophone may have different classes on each side: KV keeps KV as its LC
// class but has K as its RC class and G as its LC merge class.
TEST(BritishPhoneTables, RowsOfPhonesAllophonesAndBoundaries) {
  const Row rows[] = {
      {"AA1", "AA0", "AA1", "AA0", "AA0", "AA0", "AA1", 1, 1, 1, 0, 1, 1},
      {"AH0", "AH0", "AH0", "AH0", "AA0", "AH0", "AH0", 1, 1, 0, 2, 1, 3},
      {"AX0", "AX0", "AX0", "AX0", "AX0", "AX0", "AX0", 1, 1, 0, 4, 1, 5},
      {"EY2", "AY0", "EY2", "EA0", "AY0", "AE0", "EY2", 1, 1, 2, 13, 1, 14},
      {"EA0", "EA0", "EA0", "EA0", "EA0", "AE0", "EA0", 1, 1, 3, 10, 1, 11},
      {"IY0", "IH0", "IY0", "IA0", "AY0", "IA0", "IY0", 1, 1, 0, 20, 1, 21},
      {"OW0", "AW0", "OW0", "OH0", "AW0", "OH0", "OW0", 1, 1, 0, 29, 1, 30},
      {"UU0", "UH0", "UU0", "UA0", "AW0", "UA0", "UU0", 1, 1, 3, 40, 1, 41},
      {"UW0", "UH0", "UW0", "UA0", "AW0", "UA0", "UW0", 1, 1, 0, 41, 1, 42},
      {"W", "AW0", "W", "W", "AW0", "UA0", "W", 2, 1, -1, 43, 2, 44},
      {"RX", "RX", "RX", "RX", "RX", "RX", "RX", 4, 0, -1, 33, 2, 34},
      {"ZH", "ZH", "ZH", "Z", "Z", "CH", "ZH", 3, 0, -1, 46, 2, 47},
      {"KV", "KV", "KV", "K", "G", "K", "K", 3, 0, -1, 22, 2, 23},
      {"PV", "PV", "PV", "P", "B", "P", "P", 3, 0, -1, 31, 2, 32},
      {"TQ", "T", "T", "T", "TQ", "TQ", "T", 3, 0, -1, 36, 2, 37},
      {"TV", "TV", "TV", "T", "D", "T", "T", 3, 0, -1, 36, 2, 37},
      {"DN", "D", "D", "D", "M", "N", "D", 2, 1, -1, 8, 2, 9},
      {"d", "d", "d", "d", "d", "d", "d", 5, 0, -1, 50, 100, 0},
      {"e", "d", "e", "d", "d", "d", "e", 5, 0, -1, 50, 100, 0},
      {"f", "0", "f", "0", "0", "0", "f", 5, 0, -1, 50, 0, 0},
      {"g", "d", "g", "d", "d", "d", "g", 5, 0, -1, 50, 100, 0},
      {"h", "d", "h", "h", "d", "d", "h", 5, 0, -1, 50, 100, 0},
      {"i", "d", "i", "d", "d", "d", "i", 5, 0, -1, 50, 100, 0},
  };
  const PhoneTables& t = kBrePhoneTables;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    const uint8_t code = Value(r.code);
    EXPECT_EQ(t.pcPhoneLC[code], Value(r.lc));
    EXPECT_EQ(t.pcPhoneCC[code], Value(r.cc));
    EXPECT_EQ(t.pcPhoneRC[code], Value(r.rc));
    EXPECT_EQ(t.pcPhoneLC_Merge[code], Value(r.lc_merge));
    EXPECT_EQ(t.pcPhoneRC_Merge[code], Value(r.rc_merge));
    EXPECT_EQ(t.pcStressedPhone[code], Value(r.stressed));
    EXPECT_EQ(t.pcPhoneKind[code], r.kind);
    EXPECT_EQ(t.pcPhoneVoiced[code], r.voiced);
    EXPECT_EQ(t.pcVowelStress[code], r.vowel_stress);
    EXPECT_EQ(t.pcPhoneSync[code], r.sync);
    EXPECT_EQ(qx::bre::pcPhoneType[code], r.type);
    EXPECT_EQ(t.pcPhone[code], r.feature_row);
    EXPECT_EQ(qx::bre::pcPhone_DN[code], std::strcmp(r.code, "DN") == 0 ? 1 : 0);
  }
}

// The exceptions to zero are the stress and sync tables. Code 0 has stress -1 and sync 0, while 91
// and 99 have stress -1 and the silence sync 50. From 106 on, where the pronunciation marks 'j'
// and 'k' lie, the sampled codes have zero in both.
TEST(BritishPhoneTables, UnnamedCodesHoldZeroBut) {
  const PhoneTables& t = kBrePhoneTables;
  struct Case {
    unsigned code;
    int vowel_stress;
    int sync;
  };
  for (const Case c : {Case{0, -1, 0}, Case{91, -1, 50}, Case{99, -1, 50}, Case{106, 0, 0}, Case{107, 0, 0},
                       Case{127, 0, 0}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(t.pcVowelStress[c.code], c.vowel_stress);
    EXPECT_EQ(t.pcPhoneSync[c.code], c.sync);
    EXPECT_EQ(t.pcPhoneCC[c.code], 0);
    EXPECT_EQ(t.pcPhoneKind[c.code], 0);
    EXPECT_EQ(t.pcStressedPhone[c.code], 0);
    EXPECT_EQ(t.pcPhone[c.code], 0);
    EXPECT_EQ(qx::bre::pcPhoneType[c.code], 0);
  }
  // Vowels carry their stress digit as accent; US-only tables are empty.
  EXPECT_EQ(t.pcPhoneAccent[Bre("OO2")], 2);
  EXPECT_EQ(t.pcVowelStress[Bre("OO1")], 1);
  for (unsigned code = 0; code < 128; ++code) {
    EXPECT_EQ(t.pcPhoneConstantUV[code], 0) << code;
    EXPECT_EQ(t.pcPhone_AO_Conversion[code], 0) << code;
  }
}

TEST(BritishPhoneTables, SyncNamesAndSilence) {
  const PhoneTables& t = kBrePhoneTables;
  EXPECT_EQ(t.sync_silence, 50);
  // This has to stop the test on a mismatch, because the lines below index the names up to 46.
  ASSERT_EQ(t.phoneme_count, 47);
  EXPECT_STREQ(t.pcPhoneme[0], "AA");
  EXPECT_STREQ(t.pcPhoneme[t.pcPhoneSync[Bre("RX")]], "RX");
  // An allophone shares the sync name of its base phone: TQ has sync 36, as TV has, and reads "T".
  EXPECT_STREQ(t.pcPhoneme[t.pcPhoneSync[Bre("TQ")]], "T");
  EXPECT_STREQ(t.pcPhoneme[46], "ZH");
  // Feature row 0 belongs to codes that are no phones, so names start at row 1 and lie one behind:
  // row 34 and phoneme 33 are both RX.
  for (int row = 1; row < qx::bre::kBritishPhoneSetRows; ++row) {
    EXPECT_STREQ(qx::bre::BritishPhoneSet[row].name, t.pcPhoneme[row - 1]) << row;
  }
}

TEST(BritishFeatureTable, RowsThatDifferFromUsEnglish) {
  struct Case {
    const char* name;
    int vowel_type;
    int manner;
  };
  const Case cases[] = {{"ER", 2, 0}, {"IY", 4, 0}, {"UW", 4, 0}, {"AX", 4, 0}, {"RX", 0, 6}, {"OO", 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PhoneFeatureRow* found = nullptr;
    for (const PhoneFeatureRow& row : qx::bre::BritishPhoneSet) {
      // Three characters take in the end of a two-letter name, so the match is exact: "RX" does
      // not match a row named "R".
      if (std::strncmp(row.name, c.name, 3) == 0) found = &row;
    }
    // The pointer is read below, so a missing row must end the test here.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->vowel_type, c.vowel_type);
    EXPECT_EQ(found->manner, c.manner);
  }
  // RX is the voiceless alveolar approximant; R the voiced one.
  EXPECT_EQ(qx::bre::BritishPhoneSet[34].voicing, 1);
  EXPECT_EQ(qx::bre::BritishPhoneSet[33].voicing, 2);
}

TEST(BritishProsodyTables, BoundaryMapAndSymbols) {
  const ProsodyLanguage& p = qx::bre::kBreProsody;
  // The map is built from its pointer and stated length, so the check covers the length, 13, along
  // with the letters.
  EXPECT_EQ(std::string(p.boundary_map, static_cast<size_t>(p.boundary_map_length)), "gedhdegeegegf");
  EXPECT_EQ(p.symbols.sentence_end, 'd');
  EXPECT_EQ(p.symbols.major, 'e');
  EXPECT_EQ(p.symbols.minor, 'f');
  EXPECT_EQ(p.symbols.none, 'g');
  EXPECT_EQ(p.symbols.question, 'h');
  EXPECT_EQ(p.symbols.pause, 'i');
  EXPECT_EQ(p.minor_break_score, 401);
  // These two marks stand between phones in a pronunciation string. They follow the boundary
  // symbols 'd' to 'i' and so cannot be mistaken for them.
  EXPECT_EQ(p.pron_link, 'j');
  EXPECT_EQ(p.pron_word_break, 'k');
  // This is ZH, the last named phone; the allophones from 86 on lie beyond it.
  EXPECT_EQ(p.last_phone_code, 85);
  const SelectionTables& s = qx::bre::kBreSelectionTables;
  // Entries 3 to 5 hold the word break mark, the major break and the sentence end, in the codes
  // checked above.
  EXPECT_EQ(s.pcBoundary[3], 'k');
  EXPECT_EQ(s.pcBoundary[4], 'e');
  EXPECT_EQ(s.pcBoundary[5], 'd');
  EXPECT_EQ(s.phone_TQ, Bre("TQ"));
  EXPECT_EQ(s.edge_mismatch_cost, 5000);
}

// Zero means that a code has no alternative. Counting the non-zero entries first shows that the
// seven pairs are the whole consonant table. K and P exchange with KV and PV in both directions,
// while TQ, TV and DN lead to T, T and D with no way back.
TEST(BritishSelectionTables, AllophoneAlternativesAndPhoneSets) {
  const SelectionTables& s = qx::bre::kBreSelectionTables;
  struct Case {
    const char* from;
    const char* to;
  };
  const Case pairs[] = {{"K", "KV"}, {"P", "PV"}, {"KV", "K"}, {"PV", "P"}, {"TQ", "T"}, {"TV", "T"}, {"DN", "D"}};
  int alternatives = 0;
  for (unsigned code = 0; code < 128; ++code) alternatives += s.pcPhoneConsonantMulti[code] != 0 ? 1 : 0;
  EXPECT_EQ(alternatives, 7);  // D and T have none
  for (const Case& c : pairs) EXPECT_EQ(s.pcPhoneConsonantMulti[Bre(c.from)], Bre(c.to)) << c.from;
  int vowels = 0;
  for (unsigned code = 0; code < 128; ++code) vowels += s.pcPhoneVowelMulti[code] != 0 ? 1 : 0;
  // One entry for each vowel with three stress forms; the two checked below lead from stress 2 to
  // stress 1.
  EXPECT_EQ(vowels, 19);
  EXPECT_EQ(s.pcPhoneVowelMulti[Bre("UU2")], Bre("UU1"));
  EXPECT_EQ(s.pcPhoneVowelMulti[Bre("AA2")], Bre("AA1"));
  EXPECT_EQ(s.pcPhoneVowelMulti[Bre("AX0")], 0);
  for (unsigned code = 0; code < 128; ++code) EXPECT_EQ(s.pcPhone_DN_TN[code], code == Bre("DN") ? 1 : 0) << code;
  EXPECT_EQ(s.pcPhone_L_R[Bre("R")], 1);
  EXPECT_EQ(s.pcPhone_L_R[Bre("RX")], 0);
  EXPECT_EQ(s.pcPhone_W_Y[Bre("Y")], 1);
}

// The US English context and merge classes were derived from the British
// ones: a phone both sets have takes the British classes, with each class the
// US set lacks named by its first US member (EA0 as EH0, IA0 as IH0, UA0 as
// UH0, OH0 as AO0), and the boundary symbols take the rows of the British
// symbol with the same role. A change to either table shows here.
TEST(BritishAndUsTables, UsClassesFollowTheBritishOnes) {
  // The return type is spelled out because the branches return both literals and a std::string.
  // Names outside the list pass through unchanged.
  const auto us_name = [](std::string_view british) -> std::string {
    if (british == "EA0") return "EH0";
    if (british == "IA0") return "IH0";
    if (british == "UA0") return "UH0";
    if (british == "OH0" || british == "OO0") return "AO0";
    return std::string(british);
  };
  const PhoneTables& b = kBrePhoneTables;
  const PhoneTables& u = qx::eng::kUsPhoneTables;
  // The US code of a phone or allophone name.
  const auto us_code = [](const std::string& name) -> uint8_t {
    if (name == "KV") return qx::eng::kPhoneKV;
    if (name == "PV") return qx::eng::kPhonePV;
    if (name == "TV") return qx::eng::kPhoneTV;
    if (name == "TQ") return qx::eng::kPhoneTQ;
    if (name == "DN") return qx::eng::kPhoneDN;
    return qx::eng::PhoneCodeOf(name);
  };
  // Compares classes by name, since the two sets number their phones differently. For EY2 the
  // British RC class is EA0, which us_name turns into EH0, so the US table must hold the US code
  // of EH0 there.
  const auto expect_class = [&](const char* what, uint8_t british_value, uint8_t us_value) {
    const std::string name = us_name(qx::bre::PhoneName(british_value));
    EXPECT_EQ(us_value, us_code(name)) << what << " " << name;
  };
  int shared = 0;
  for (int i = 0; i < qx::bre::CMUPHONESETLEN; ++i) {
    const char* name = qx::bre::CMUPHONESET[i];
    const uint8_t us = qx::eng::PhoneCodeOf(name);
    // A British phone without a US namesake, such as OO1, has nothing to compare with. The count
    // after the loop makes sure that the skip does not hide a shared phone.
    if (us == 0) continue;
    ++shared;
    SCOPED_TRACE(name);
    const uint8_t br = static_cast<uint8_t>(i + 1);
    expect_class("LC", b.pcPhoneLC[br], u.pcPhoneLC[us]);
    expect_class("RC", b.pcPhoneRC[br], u.pcPhoneRC[us]);
    expect_class("LC merge", b.pcPhoneLC_Merge[br], u.pcPhoneLC_Merge[us]);
    expect_class("RC merge", b.pcPhoneRC_Merge[br], u.pcPhoneRC_Merge[us]);
    EXPECT_EQ(b.pcPhoneKind[br], u.pcPhoneKind[us]);
    EXPECT_EQ(b.pcPhoneVoiced[br], u.pcPhoneVoiced[us]);
  }
  EXPECT_EQ(shared, 62);  // the 69 US phones less AO0-2, IY1, IY2, UW1 and UW2
  struct Allophone {
    const char* name;
    uint8_t us;
  };
  for (const Allophone a : {Allophone{"KV", qx::eng::kPhoneKV}, Allophone{"PV", qx::eng::kPhonePV},
                            Allophone{"TV", qx::eng::kPhoneTV}, Allophone{"TQ", qx::eng::kPhoneTQ},
                            Allophone{"DN", qx::eng::kPhoneDN}}) {
    SCOPED_TRACE(a.name);
    const uint8_t br = Bre(a.name);
    expect_class("CC", b.pcPhoneCC[br], u.pcPhoneCC[a.us]);
    expect_class("LC", b.pcPhoneLC[br], u.pcPhoneLC[a.us]);
    expect_class("RC", b.pcPhoneRC[br], u.pcPhoneRC[a.us]);
    expect_class("LC merge", b.pcPhoneLC_Merge[br], u.pcPhoneLC_Merge[a.us]);
    expect_class("RC merge", b.pcPhoneRC_Merge[br], u.pcPhoneRC_Merge[a.us]);
    EXPECT_EQ(b.pcPhoneKind[br], u.pcPhoneKind[a.us]);
  }
  // Boundary symbols by role: British symbol, US symbol.
  struct Boundary {
    uint8_t british;
    uint8_t us;
  };
  // Boundary codes have no phone names, so expect_class cannot compare them and the symbols are
  // mapped directly. The default keeps 0 as 0, which the row of 'f' needs because its LC and RC
  // classes are 0.
  const auto us_symbol = [](uint8_t british) -> uint8_t {
    switch (british) {
      case 'd': return 'Z';
      case 'e': return '[';
      case 'f': return '\\';
      case 'g': return ']';
      case 'h': return '^';
      case 'i': return '`';
      default: return british;
    }
  };
  for (const Boundary s : {Boundary{'d', 'Z'}, Boundary{'e', '['}, Boundary{'f', '\\'}, Boundary{'g', ']'},
                           Boundary{'h', '^'}, Boundary{'i', '`'}}) {
    SCOPED_TRACE(static_cast<char>(s.british));
    // For 'e' the British LC class is 'd', which maps to 'Z', so the US row of '[' must hold 'Z'.
    EXPECT_EQ(us_symbol(b.pcPhoneLC[s.british]), u.pcPhoneLC[s.us]);
    EXPECT_EQ(us_symbol(b.pcPhoneCC[s.british]), u.pcPhoneCC[s.us]);
    EXPECT_EQ(us_symbol(b.pcPhoneRC[s.british]), u.pcPhoneRC[s.us]);
    EXPECT_EQ(us_symbol(b.pcPhoneLC_Merge[s.british]), u.pcPhoneLC_Merge[s.us]);
    EXPECT_EQ(us_symbol(b.pcPhoneRC_Merge[s.british]), u.pcPhoneRC_Merge[s.us]);
  }
}

}  // namespace
}  // namespace qx::test::bre::phone_set_test
