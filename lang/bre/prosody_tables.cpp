/*
 * Holds the British constant data that the prosody stages and unit selection read. The selection
 * tables start as a copy of the US ones and are then overridden field by field, while the prosody
 * constants are listed whole and borrow only the onsets from US English. Phone names become codes
 * during compilation, so no table is filled at start-up and other static initializers can read
 * them in any order.
 */
#include "lang/bre/prosody_tables.h"

#include <string_view>

#include "lang/bre/phone_set.h"
#include "lang/eng/prosody_tables.h"
#include "lang/eng/selection_tables.h"

namespace qx::bre {

// name, vowel, vowel type (1 short, 2 long, 3 diphthong, 4 reduced), height,
// backness, rounding, manner, place, voicing
constinit const PhoneFeatureRow BritishPhoneSet[kBritishPhoneSetRows] = {
    {"", 0, 0, 0, 0, 0, 0, 0, 0},
    {"AA", 1, 2, 2, 2, 1, 0, 0, 0},  {"AE", 1, 1, 2, 1, 1, 0, 0, 0},  {"AH", 1, 1, 2, 2, 1, 0, 0, 0},
    {"AW", 1, 3, 2, 2, 1, 0, 0, 0},  {"AX", 1, 4, 2, 2, 1, 0, 0, 0},  {"AY", 1, 3, 2, 2, 1, 0, 0, 0},
    {"B", 0, 0, 0, 0, 0, 1, 1, 2},   {"CH", 0, 0, 0, 0, 0, 3, 3, 1},  {"D", 0, 0, 0, 0, 0, 1, 2, 2},
    {"DH", 0, 0, 0, 0, 0, 2, 5, 2},  {"EA", 1, 3, 2, 2, 1, 0, 0, 0},  {"EH", 1, 1, 2, 1, 1, 0, 0, 0},
    {"ER", 1, 2, 2, 2, 1, 0, 0, 0},  {"EY", 1, 3, 2, 1, 1, 0, 0, 0},  {"F", 0, 0, 0, 0, 0, 2, 4, 1},
    {"G", 0, 0, 0, 0, 0, 1, 6, 2},   {"HH", 0, 0, 0, 0, 0, 2, 7, 1},  {"IA", 1, 3, 2, 2, 1, 0, 0, 0},
    {"IH", 1, 1, 1, 1, 1, 0, 0, 0},  {"II", 1, 2, 1, 1, 1, 0, 0, 0},  {"IY", 1, 4, 1, 1, 1, 0, 0, 0},
    {"JH", 0, 0, 0, 0, 0, 3, 3, 2},  {"K", 0, 0, 0, 0, 0, 1, 6, 1},   {"L", 0, 0, 0, 0, 0, 5, 2, 2},
    {"M", 0, 0, 0, 0, 0, 4, 1, 2},   {"N", 0, 0, 0, 0, 0, 4, 2, 2},   {"NG", 0, 0, 0, 0, 0, 4, 6, 2},
    {"OH", 1, 1, 2, 2, 2, 0, 0, 0},  {"OO", 1, 2, 2, 2, 2, 0, 0, 0},  {"OW", 1, 3, 2, 2, 2, 0, 0, 0},
    {"OY", 1, 3, 2, 2, 2, 0, 0, 0},  {"P", 0, 0, 0, 0, 0, 1, 1, 1},   {"R", 0, 0, 0, 0, 0, 6, 2, 2},
    {"RX", 0, 0, 0, 0, 0, 6, 2, 1},  {"S", 0, 0, 0, 0, 0, 2, 2, 1},   {"SH", 0, 0, 0, 0, 0, 2, 3, 1},
    {"T", 0, 0, 0, 0, 0, 1, 2, 1},   {"TH", 0, 0, 0, 0, 0, 2, 5, 1},  {"UA", 1, 3, 1, 2, 2, 0, 0, 0},
    {"UH", 1, 1, 1, 2, 2, 0, 0, 0},  {"UU", 1, 2, 1, 2, 2, 0, 0, 0},  {"UW", 1, 4, 2, 2, 2, 0, 0, 0},
    {"V", 0, 0, 0, 0, 0, 2, 4, 2},   {"W", 0, 0, 0, 0, 0, 6, 1, 2},   {"Y", 0, 0, 0, 0, 0, 6, 3, 2},
    {"Z", 0, 0, 0, 0, 0, 2, 2, 2},   {"ZH", 0, 0, 0, 0, 0, 2, 3, 2},
};

namespace {

// PhoneCodeOf answers 0 for an unknown name, which would quietly fill entry 0 of a table; here a
// misspelled name stops the build instead.
consteval uint8_t Phone(std::string_view name) {
  const uint8_t code = PhoneCodeOf(name);
  if (code == 0) throw "unknown phone name";  // fails the constant evaluation
  return code;
}

consteval SelectionTables BuildSelectionTables() {
  // A field not assigned below keeps its US value, so a change to the US tables reaches the
  // British voices as well. The phone-indexed tables replaced below are emptied before they are
  // filled; otherwise entries set for US phone codes would remain among the British ones.
  SelectionTables t = eng::kUsSelectionTables;
  t.boundaries = {kBoundarySentenceEnd, kBoundaryMajor, kBoundaryNone, kBoundaryQuestion, kBoundaryJoint};
  // A vowel's position class spreads onto its consonants only from class 3 on.
  t.spread_min_kind = 3;
  t.phone_TQ = kPhoneTQ;
  t.phone_T = Phone("T");
  t.phone_L = Phone("L");
  t.phone_R = Phone("R");
  t.pcBoundary = {0, 0, 0, kBoundaryJoint, kBoundaryMajor, kBoundarySentenceEnd, 0, 0};
  t.pcPhoneConsonantMulti = {};
  // Each phone has room for one alternative. K and KV lead to each other, as do P and PV, but TQ
  // and TV both lead to T and DN to D with no way back: the entries of T and D stay 0.
  t.pcPhoneConsonantMulti.values[Phone("K")] = kPhoneKV;
  t.pcPhoneConsonantMulti.values[Phone("P")] = kPhonePV;
  t.pcPhoneConsonantMulti.values[kPhoneKV] = Phone("K");
  t.pcPhoneConsonantMulti.values[kPhonePV] = Phone("P");
  t.pcPhoneConsonantMulti.values[kPhoneTQ] = Phone("T");
  t.pcPhoneConsonantMulti.values[kPhoneTV] = Phone("T");
  t.pcPhoneConsonantMulti.values[kPhoneDN] = Phone("D");
  t.pcPhoneVowelMulti = {};
  for (int index = 0; index < CMUPHONESETLEN; ++index) {
    const std::string_view name = CMUPHONESET[index];
    // Phone codes count from 1 and `index` from 0, so the phone at `index` has code index + 1 and
    // the stored value is the code of the name just before it. A match at index 2 sets entry 3 to
    // 2. This relies on CMUPHONESET listing each vowel's "2" form right after the form that is to
    // replace it. The size test also keeps name[2] within the name.
    if (name.size() == 3 && name[2] == '2') t.pcPhoneVowelMulti.values[index + 1] = static_cast<uint8_t>(index);
  }
  // The join cost's DN set: DN alone.
  t.pcPhone_DN_TN = {};
  t.pcPhone_DN_TN.values[kPhoneDN] = 1;
  t.pcPhone_L_R = {};
  // The values here are membership flags, not phone codes as in the alternatives above.
  t.pcPhone_L_R.values[Phone("L")] = 1;
  t.pcPhone_L_R.values[Phone("R")] = 1;
  t.pcPhone_W_Y = {};
  t.pcPhone_W_Y.values[Phone("W")] = 1;
  t.pcPhone_W_Y.values[Phone("Y")] = 1;
  t.edge_mismatch_cost = 5000;
  t.half_joins_by_boundaries = true;
  t.prune_emotion_words = true;
  t.question_end_relaxes = true;
  // 12 of 30 candidates: the joins cost a fifth of what 30 cost, and the
  // voice tests' measures of the British voices keep.
  t.kept_units = 12;
  return t;
}

}  // namespace

// The boundary map's length leaves out the NUL of the string: 13 symbols for codes 0 to 12. A flap
// of 0 matches no phone, since phone codes start at 1.
constinit const ProsodyLanguage kBreProsody{
    .symbols = {.sentence_end = kBoundarySentenceEnd,
                .major = kBoundaryMajor,
                .minor = kBoundaryMinor,
                .none = kBoundaryNone,
                .question = kBoundaryQuestion,
                .pause = kBoundaryPause},
    .boundary_map = pcBoundaryMap,
    .boundary_map_length = static_cast<int32_t>(sizeof pcBoundaryMap - 1),
    .phone_set = BritishPhoneSet,
    // The admissible onsets are those of US English.
    .onsets = eng::CC_onset,
    // The British allophone rules replace the US ones whole (their own hook).
    .allophones = nullptr,
    .you_words = {},
    .transcription_line_break2 = -1,
    .transcription_break_symbol = kBoundaryMinor,
    .minor_break_score = 401,
    .pron_link = kPronLink,
    .pron_word_break = kPronWordBreak,
    .pron_flap = 0,
    .last_phone_code = static_cast<uint8_t>(CMUPHONESETLEN),
    .non_rhotic_r = PhoneCodeOf("RX"),
};

constinit const SelectionTables kBreSelectionTables = BuildSelectionTables();

}  // namespace qx::bre
