// The letter-to-sound automaton: one decision tree per letter maps a window
// of letters, and the leaves already chosen for the letters to its right, to
// a leaf code; leaf codes become phones and a few phone rules clean them up.
// A plausibility test over consonant clusters first rejects letter strings
// that do not look like English words.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/dict/letter_trees.h"
#include "lang/eng/analysis/eta_common.h"

namespace qx::eng {

// Leaf codes: 0 ends a leaf string, 1 a silent letter, 2 to 89 phones.
inline constexpr int kAtmtLastLeaf = 89;
inline constexpr uint8_t kAtmtSilentLeaf = 1;
inline constexpr uint8_t kAtmtLeafEH0 = 28;

namespace atmt_detail {
// The phones of the leaves 1 to 89.
inline constexpr std::string_view kLeafPhones[kAtmtLastLeaf] = {
    "", "AA0", "AA1", "AA2", "AE0", "AE1", "AE2", "AH0",  // 1-8
    "AH0 L", "AH0 M", "AH0 N", "ER0", "AH1", "AH2", "AO0", "AO1",  // 9-16
    "AO2", "AW0", "AW1", "AW2", "AY0", "AY1", "AY2", "B",  // 17-24
    "CH", "D", "DH", "EH0", "EH1", "EH2", "ER0", "ER1",  // 25-32
    "ER2", "EY0", "EY1", "EY2", "F", "G", "G Z", "G ZH",  // 33-40
    "HH", "HH W", "IH0", "IH1", "IH2", "IY0", "IY1", "IY2",  // 41-48
    "JH", "K", "K S", "K SH", "L", "M", "N", "NG",  // 49-56
    "OW0", "OW1", "OW2", "OY0", "OY1", "OY2", "P", "R",  // 57-64
    "S", "SH", "T", "TH", "T S", "UH0", "UH1", "UH2",  // 65-72
    "UW0", "UW1", "UW2", "V", "W", "W AH1", "W AH2", "Y",  // 73-80
    "Y AH0", "Y UH0", "Y UH1", "Y UH2", "Y UW0", "Y UW1", "Y UW2", "Z",  // 81-88
    "ZH",  // 89
};

consteval std::array<LetterLeafPhones, kAtmtLastLeaf + 1> BuildLeafPhones() {
  return BuildLetterLeafPhones<kAtmtLastLeaf + 1>(kLeafPhones, 1, [](std::string_view name) { return PhoneCodeOf(name); });
}

consteval std::array<uint16_t, kAtmtLastLeaf> BuildPhoneTable() {
  std::array<uint16_t, kAtmtLastLeaf> table{};
  const auto leaves = BuildLeafPhones();
  for (int leaf = 1; leaf <= kAtmtLastLeaf; ++leaf) {
    const auto& entry = leaves[static_cast<size_t>(leaf)];
    // Two-phone leaves and the R-coloured leaf 12 are converted by rule.
    table[static_cast<size_t>(leaf - 1)] =
        entry.count == 1 && leaf != 12 ? entry.phones[0] : (entry.count == 0 ? 0 : 0xFFFF);
  }
  return table;
}

}  // namespace atmt_detail

// The phones of each leaf (index = leaf code).
inline constexpr auto kAtmtLeafPhones = atmt_detail::BuildLeafPhones();
// The phone code of leaf c at c - 1; 0xFFFF for the leaves converted by rule.
inline constexpr auto ATMT2CMU_PHONE_TBL = atmt_detail::BuildPhoneTable();

// Writes a pronunciation of the word by the letter trees (flag bit 16) or,
// when they give no vowel, by spelling (flag bit 32). Returns 1, or 0 when
// the word is no target (the pronunciation is left as it was).
int32_t G2PAutomata(uint8_t* pron, const char* word, uint16_t* flags);
// The parts between hyphens converted one by one and joined with word
// breaks; stops at the first part not converted or one that would pass 63
// codes. Returns 1 when a part was converted; 0 writes nothing.
int32_t G2PAutomata4HyphenLinkedWord(uint8_t* pron, const char* word, uint16_t* flags);

// 1 when the word looks like an English word: letters and apostrophes only,
// a vowel letter, and consonant clusters valid where they stand.
int32_t IsAtmtTarget(const char* word);
// Position masks of a consonant cluster, as the chc flags hold them.
inline constexpr int32_t kClusterWholeWord = 8;
inline constexpr int32_t kClusterWordStart = 4;
inline constexpr int32_t kClusterInside = 2;
inline constexpr int32_t kClusterWordEnd = 1;
int32_t IsValidConsonant4ATMT(const char* cluster, int32_t length, int32_t word_length, int32_t mask);
// The cluster's entry in the chc dictionary when every bit of the mask is
// set in its flags, else -1.
int32_t SearchConsonantDic(const char* cluster, int32_t mask);

// Features of the letter at `position` of the upper-case working form: the
// letter codes of the seven letters around it and the leaves chosen for the
// three to its right (`leaves` holds the leaves right to left).
void GetFeature4Letter(int16_t* features, const char* word, int32_t length, int32_t position,
                       const uint8_t* leaves);
// Leaf string to phones, then the phone rules. 0 with an empty pronunciation
// on a leaf above 89.
int32_t ConvertATMTPhone2CMUPhone(uint8_t* pron, const uint8_t* leaves);
int32_t AdjustPhoneConvertRule(uint8_t* pron);

}  // namespace qx::eng
