// The French tables of the core, built from the analyser's per-code tables.
#include "lang/cfr/cfr_tables.h"

#include <algorithm>
#include <iterator>

#include "lang/cfr/analysis/phone_set.h"

namespace qx::cfr {

namespace {

constexpr uint16_t kRange = kCfrPhoneTableSize;

PhoneCodeTable<uint8_t> From(const PerPhoneTable& source) {
  PhoneCodeTable<uint8_t> table{};
  table.range = kRange;
  std::copy(source.begin(), source.end(), table.values.begin());
  return table;
}

PhoneTables MakePhoneTables() {
  PhoneTables t{};
  t.phone_set = CTA_PHONESET;
  t.phone_set_count = CTA_PHONESETLEN;
  t.pcPhone = From(pcPhone);
  t.pcPhoneLC = From(pcPhoneLC);
  t.pcPhoneCC = From(pcPhoneCC);
  t.pcPhoneRC = From(pcPhoneRC);
  t.pcPhoneLC_Merge = From(pcPhoneLC_Merge);
  t.pcPhoneRC_Merge = From(pcPhoneRC_Merge);
  t.pcPhoneKind = From(pcPhoneKind);
  t.pcPhoneVoiced = From(pcPhoneVoiced);
  t.pcPhoneVowel = From(pcPhoneVowel);
  t.pcPhoneAccent = From(pcPhoneAccent);
  t.pcStressedPhone = From(pcStressedPhone);
  t.pcPhoneSync = From(pcPhoneSync);
  t.pcVowelStress.range = kRange;
  t.pcVowelStress.outside = -1;
  t.pcPhoneConstantUV.range = kRange;
  t.pcPhone_AO_Conversion.range = kRange;
  t.pcPhonemeStr.range = kRange;
  for (int c = 0; c < kRange; ++c) {
    const auto code = static_cast<size_t>(c);
    // A stressed vowel counts as stressed, an unstressed one as unstressed.
    t.pcVowelStress.values[code] =
        pcPhoneVowel[code] != 0 ? static_cast<int8_t>(pcPhoneAccent[code] != 0 ? 1 : 3) : int8_t{-1};
    t.pcPhoneConstantUV.values[code] =
        pcPhoneVowel[code] == 0 && pcPhoneKind[code] >= 2 && pcPhoneKind[code] <= 4 && pcPhoneVoiced[code] == 0 ? 1
                                                                                                                : 0;
    t.pcPhonemeStr.values[code] = c < kPhonemeStrCount ? pcPhonemeStr[c] : "";
  }
  t.pcPhoneme = pcSyncPhoneme;
  t.phoneme_count = kSyncCodeCount;
  t.sync_silence = kSyncSilence;
  return t;
}

// The base-phone rows as the shared syllabifier reads them: the names (at
// most two letters are kept, every English base fits) and the vowel flag.
struct FeatureRows {
  PhoneFeatureRow rows[kBasePhoneCount];
};
FeatureRows MakeFeatureRows() {
  FeatureRows f{};
  for (int i = 0; i < kBasePhoneCount; ++i) {
    const CfrPhoneRow& row = CfrPhoneSet[i];
    f.rows[i].name[0] = row.name[0];
    f.rows[i].name[1] = row.name[0] != '\0' ? row.name[1] : '\0';
    f.rows[i].name[2] = '\0';
    f.rows[i].vowel = row.vowel;
  }
  return f;
}
const FeatureRows kFeatureRows = MakeFeatureRows();

// The onset clusters of the English parts: the English clusters in lower
// case, as the English base names of the French phone set are written.
constexpr const char* const CC_onset[] = {
    "b", "b l", "b r", "b y", "ch", "d", "d r", "d w", "d y", "dh", "f", "f l", "f r", "f y", "g", "g l", "g r",
    "g w", "g y", "hh", "hh", "hh", "jh", "k", "k l", "k r", "k w", "k y", "l", "m", "m y", "n", "n y", "p", "p l",
    "p r", "p y", "p w", "r", "s", "s f", "s fr", "s k", "s kl", "s kr", "s kw", "s ky", "s l", "s m", "s my", "s n",
    "s p", "s pl", "s pr", "s py", "s t", "s tr", "s ty", "s v", "s w", "s y", "sh", "sh ", "sh ", "sh ", "sh ",
    "sh ", "t", "t r", "t w", "t y", "th", "th ", "th ", "th ", "v", "v y", "w", "w y", "y", "z", ""};

// Left kinds 0 to 4 and right kinds 0 to 7 of the French costs.
constexpr std::array<std::array<int32_t, kLeftKinds>, kLeftKinds> kSyl1Cost = {{
    {0, 20, 20, 50, 50}, {20, 0, 2, 20, 50}, {10, 2, 0, 5, 50}, {10, 10, 2, 0, 5}, {10, 10, 10, 2, 0}}};
constexpr std::array<std::array<int32_t, kRightKinds>, kRightKinds> kSyllCost = {{
    {0, 20, 20, 100, 500, 500, 1000, 500},
    {20, 0, 5, 100, 500, 500, 1000, 500},
    {20, 5, 0, 5, 500, 500, 1000, 500},
    {100, 100, 100, 0, 20, 50, 1000, 500},
    {100, 100, 100, 5, 0, 20, 1000, 500},
    {100, 100, 100, 50, 20, 0, 1000, 500},
    {100, 100, 100, 100, 100, 500, 0, 100},
    {100, 100, 100, 100, 100, 20, 1000, 0},
}};
constexpr std::array<std::array<int32_t, kRightKinds>, kRightKinds> kConnectCost = {{
    {0, 20, 500, 1000, 1000, 1000, 5000, 1000},
    {20, 0, 500, 1000, 1000, 1000, 5000, 1000},
    {500, 500, 0, 50, 500, 1000, 5000, 1000},
    {1000, 1000, 50, 0, 10, 100, 5000, 1000},
    {1000, 1000, 500, 10, 0, 100, 5000, 1000},
    {1000, 1000, 1000, 500, 100, 0, 5000, 1000},
    {5000, 5000, 5000, 5000, 5000, 5000, 0, 1000},
    {1000, 1000, 1000, 1000, 1000, 100, 1000, 0},
}};

SelectionTables MakeSelectionTables() {
  SelectionTables t{};
  t.boundaries = ContextBoundaryCodes{kSymbolSentenceEnd, kSymbolComma, kSymbolNoBreak, kSymbolQuestionEnd,
                                      kSymbolMinorBreak};
  t.spread_min_kind = 1;
  // A phone target keeps its whole-phone classes when they hold more than 2 units.
  t.min_class_units = 3;
  t.pcBoundary = {0, 0, 0, kSymbolReserved, kSymbolComma, kSymbolSentenceEnd, 0, 0};
  for (auto* table : {&t.pcPhoneConsonantMulti, &t.pcPhoneVowelMulti, &t.pcPhone_DN_TN, &t.pcPhone_L_R,
                      &t.pcPhone_W_Y}) {
    table->range = kRange;
  }
  t.pnSyl1Cost = kSyl1Cost;
  t.pnSyllCost = kSyllCost;
  t.pnConnectCost = kConnectCost;
  t.pnVUTCost = {{{0, 100, 0}, {100, 0, 0}, {0, 0, 0}}};
  // Half-phone joins compare the phones' centre classes; a way's total adds
  // the join cost last.
  t.half_joins_by_centre_class = true;
  t.join_cost_added_last = true;
  t.pfConnectWeight = {{{10, 10, 5}, {10, 5, 2}, {10, 5, 2}, {10, 2, 2}, {10, 5, 2}}};
  t.fInvWeightT = 10.0f;
  return t;
}

}  // namespace

const PhoneTables kCfrPhoneTables = MakePhoneTables();

const ProsodyLanguage kCfrProsody{
    .symbols = {.sentence_end = kSymbolSentenceEnd,
                .major = kSymbolComma,
                .minor = kSymbolMinorBreak,
                .none = kSymbolNoBreak,
                .question = kSymbolQuestionEnd,
                .pause = kSymbolExclamation},
    .boundary_map = pcBoundaryMap,
    .boundary_map_length = pcBoundaryMapLEN,
    .phone_set = std::span<const PhoneFeatureRow>(kFeatureRows.rows),
    .onsets = CC_onset,
    .allophones = nullptr,
    .you_words = {},
    .transcription_line_break2 = -1,
};

const SelectionTables kCfrSelectionTables = MakeSelectionTables();

uint8_t RelaxedBoundaryCode(int kind) {
  switch (kind) {
    case 3: return kSymbolReserved;
    case 4: return kSymbolComma;
    case 5: return kSymbolSentenceEnd;
    default: return 0;
  }
}

}  // namespace qx::cfr
