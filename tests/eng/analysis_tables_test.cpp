// The analyser's built-in tables: counts and search order of the word lists,
// the tag set, the key pairs, the expansion map, the letter spellings and the
// leaf phones, checked against what the routines that read them expect.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "analysis_fixture.h"
#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/atmt.h"
#include "lang/eng/analysis/dict_key.h"
#include "lang/common/pron_map.h"
#include "lang/eng/analysis/tag_set.h"
#include "lang/eng/analysis/word_lists.h"
#include "lang/eng/analysis/word_rules.h"
#include "lang/eng/preprocess/table_search.h"

namespace qx::test::eng::analysis_tables_test {
namespace {

// Holds the analyser's constant tables against the routines that read them, so that an edit
// breaking an order, a length or an index base shows up here. Most checks run both ways: a table
// is walked and each entry is looked up again, or a code is turned into phone names and compared
// with readable text. The cases share no state and load no fixture dictionaries; only the
// expansion map needs a load call before it is read.
struct List {
  const char* name;
  const char* const* table;
  int32_t count;
  size_t size;
  // Picks both the comparison of the order check and the search mode, which must agree: "B" sorts
  // before "a" by bytes but after it when case is ignored.
  bool case_sensitive = false;
};

// Takes std::size while the array is still an array, since the table field keeps only a pointer.
// The last field is left out and stays false, so case-sensitive lists are written out in full.
#define QX_LIST(table) {#table, table, table##LEN, std::size(table)}
const List kLists[] = {
    QX_LIST(ETA_BE_VERB_TBL),        QX_LIST(ETA_NEG_ADVERB_TBL),     QX_LIST(ETA_AUXILIARY_TBL),
    QX_LIST(ETA_HAVE_TBL),           QX_LIST(ETA_WC_CONJ_TBL),        QX_LIST(ETA_WC_DETERMINER_TBL),
    QX_LIST(ETA_WC_POSSESS_TBL),     QX_LIST(ETA_WC_PRONOUN_TBL),     QX_LIST(ETA_WC_SUBJECTIVE_PRONOUN_TBL),
    QX_LIST(ETA_WC_WH_CONJ_TBL),     QX_LIST(ETA_WC_NUMBER_TBL),      QX_LIST(ETA_WC_FUNCTION_TBL),
    QX_LIST(ETA_APW_TBL),            QX_LIST(ETA_AOF_TBL),            QX_LIST(ETA_NPW_TBL),
    QX_LIST(ETA_VFW_TBL),            QX_LIST(ETA_PREFIX_TBL),         QX_LIST(ETA_GPW_TBL),
    QX_LIST(ETA_PAST_CLUE_TBL),      QX_LIST(ETA_BOW_CLUE_TBL),       QX_LIST(ETA_LEAD_CLUE_TBL),
    QX_LIST(ETA_BASS_CLUE_TBL),
    QX_LIST(ETA_FUNC_4_INTERRO_TBL), QX_LIST(ETA_WH_4_INTERRO_TBL),   QX_LIST(ETA_CONJ_4_INTERRO_TBL),
    QX_LIST(ETA_BE_4_INTERRO_TBL),
    {"ETA_EMPHASIS_TBL", ETA_EMPHASIS_TBL, ETA_EMPHASIS_TBLLEN, std::size(ETA_EMPHASIS_TBL), true},
    QX_LIST(ETA_PERFECT_ADVERB_TBL), QX_LIST(ETA_LIVES_NOUN_CLUE_TBL), QX_LIST(ETA_LIVE_ADVERB_CLUE_TBL),
    {"ETA_SPELLED_CAPITALS_TBL", ETA_SPELLED_CAPITALS_TBL, ETA_SPELLED_CAPITALS_TBLLEN,
     std::size(ETA_SPELLED_CAPITALS_TBL), true},
};
#undef QX_LIST

TEST(AnalyserWordLists, CountTwinsAndSearchOrder) {
  for (const List& list : kLists) {
    SCOPED_TRACE(list.name);
    // Must stop the test on a mismatch: the loops below index by count, and one larger than the
    // array would read past its end.
    ASSERT_EQ(static_cast<size_t>(list.count), list.size);
    for (int32_t i = 1; i < list.count; ++i) {
      const int32_t order = list.case_sensitive ? zr_strcmp(list.table[i - 1], list.table[i])
                                                : zr_strcasecmp(list.table[i - 1], list.table[i]);
      // Strictly less, so a duplicate fails too; with two equal entries the search could return
      // either index.
      EXPECT_LT(order, 0) << list.table[i - 1] << " / " << list.table[i];
    }
    // Every single-word entry is found by the search that reads the list.
    for (int32_t i = 0; i < list.count; ++i) {
      // Entries of several words take part in the order check above but are not looked up.
      if (std::strchr(list.table[i], ' ') != nullptr) continue;
      EXPECT_EQ(BinSearchStrTable(list.table, list.table[i], list.count, list.case_sensitive ? 'S' : 'I'), i);
    }
  }
}

TEST(AnalyserWordLists, WhWordsAreSpelledAsWritten) {
  // The lists hold the words as people write them, so that they match.
  for (const char* word : {"wherever", "whosever"}) {
    EXPECT_GE(BinSearchStrTable(ETA_WC_WH_CONJ_TBL, word, ETA_WC_WH_CONJ_TBLLEN, 'I'), 0) << word;
    EXPECT_GE(BinSearchStrTable(ETA_WH_4_INTERRO_TBL, word, ETA_WH_4_INTERRO_TBLLEN, 'I'), 0) << word;
  }
}

TEST(StrTableSearch, EdgesOfTheSearch) {
  // The apostrophe sorts before the letters, so "'m" is the first entry and "were" the last: both
  // ends of the search range are reached.
  EXPECT_EQ(BinSearchStrTable(ETA_BE_VERB_TBL, "'m", ETA_BE_VERB_TBLLEN, 'I'), 0);
  EXPECT_EQ(BinSearchStrTable(ETA_BE_VERB_TBL, "WERE", ETA_BE_VERB_TBLLEN, 'I'), ETA_BE_VERB_TBLLEN - 1);
  EXPECT_EQ(BinSearchStrTable(ETA_BE_VERB_TBL, "WERE", ETA_BE_VERB_TBLLEN, 'S'), -1);
  EXPECT_EQ(BinSearchStrTable(ETA_BE_VERB_TBL, "", ETA_BE_VERB_TBLLEN, 'I'), -1);
  // A count of zero or below means an empty table, and the answer is -1 even for a word the table
  // holds.
  EXPECT_EQ(BinSearchStrTable(ETA_BE_VERB_TBL, "is", 0, 'I'), -1);
  EXPECT_EQ(BinSearchStrTable(ETA_BE_VERB_TBL, "is", -1, 'I'), -1);
  EXPECT_EQ(BinSearchStrTable(ETA_BE_VERB_TBL, nullptr, ETA_BE_VERB_TBLLEN, 'I'), -1);
}

TEST(AnalyserWordRules, SortedForTheirSearch) {
  for (int32_t i = 1; i < ETA_WORD_RULE_TBLLEN; ++i) {
    EXPECT_LT(zr_strcasecmp(ETA_WORD_RULE_TBL[i - 1].word, ETA_WORD_RULE_TBL[i].word), 0)
        << ETA_WORD_RULE_TBL[i].word;
  }
}

TEST(TagSet, HandlesAndNames) {
  EXPECT_EQ(POS2Handle("NNP"), 20);
  EXPECT_EQ(POS2Handle("nnp"), -1);
  EXPECT_EQ(POS2Handle("``"), 47);
  char name[8];
  Handle2POS(name, 48);
  EXPECT_STREQ(name, "");
  Handle2POS(name, 27);
  EXPECT_STREQ(name, "PRP$");
  // The round trip also proves the names distinct: two equal names would give one handle, and one
  // of them would fail.
  for (int32_t handle = 0; handle < ZRTAGSETLEN; ++handle) EXPECT_EQ(POS2Handle(ZRTAGSET[handle]), handle);
  char set[kDecodedPosSetSize];
  const uint8_t list[] = {kPosVB, kPosNN, kPosListEnd};
  DecodePOSSet(set, list);
  EXPECT_STREQ(set, "VB NN");
  const uint8_t empty[] = {kPosListEnd};
  // The buffer still holds "VB NN", so this also shows that an empty list overwrites it.
  DecodePOSSet(set, empty);
  EXPECT_STREQ(set, "");
}

TEST(TagSet, HomographGroups) {
  struct Case {
    const char* tag;
    uint16_t group;
  };
  const Case cases[] = {{"FW", 0},  {"IN", 1},  {"JJ", 2},  {"JJR", 3},  {"NN", 4},  {"NNP", 5},
                        {"NNPS", 6}, {"NNS", 7}, {"RB", 8},  {"VB", 9},   {"VBP", 9}, {"VBD", 10},
                        {"VBN", 10}, {"VBG", 11}, {"VBZ", 12}, {"DT", kNoPolyGroup}, {"MD", kNoPolyGroup}};
  // POS2Handle answers -1 for an unknown name, which the cast turns into 255, a byte without a
  // group.
  for (const Case& c : cases) EXPECT_EQ(PolyGroupOf(static_cast<uint8_t>(POS2Handle(c.tag))), c.group) << c.tag;
  // Bytes outside the tag set belong to no group (never an index past the table).
  EXPECT_EQ(PolyGroupOf(48), kNoPolyGroup);
  EXPECT_EQ(PolyGroupOf(255), kNoPolyGroup);
}

TEST(DictKey, PairsSortedAndPacked) {
  for (int32_t i = 1; i < CONVERTKEY_TBLLEN; ++i) EXPECT_LT(std::strcmp(CONVERTKEY_TBL[i - 1], CONVERTKEY_TBL[i]), 0);
  for (int32_t i = 0; i < CONVERTKEY_TBLLEN; ++i) {
    EXPECT_EQ(ConvertKeyPairIndex(CONVERTKEY_TBL[i][0], CONVERTKEY_TBL[i][1]), i);
  }
  // Pairs outside the table, among them bytes just outside the small letters.
  for (const char* pair : {"aa", "zz", "wb", "AB", "Ab", "`b", "a{", "\xE9" "a", "a\xE9", "a\0"}) {
    // The backquote is the byte before 'a' and the brace the byte after 'z'. "AB" fails as well,
    // so letters have to be made small before the pair lookup.
    EXPECT_EQ(ConvertKeyPairIndex(pair[0], pair[1]), -1) << pair;
  }
  struct Case {
    const char* word;
    std::string key;
  };
  // Pairs are packed from the left: ab, st, ra and ct of "abstract" give one byte each, eight
  // letters in four bytes, while "the" packs th and keeps e. Literals are split after an escape
  // where the next letter would otherwise be read as a hex digit.
  const Case cases[] = {
      {"A", "a"},
      {"Wa", "\xFF"},
      {"the", "\xF4" "e"},
      {"abstract", "\x81\xF0\xE2\x99"},
      {"", ""},
      {"x", "x"},
      {"caf\xE9", "\x92" "f\xE9"},  // a byte above 0x7F is kept as it is
  };
  for (const Case& c : cases) {
    char key[32];
    ConvertKeyWord(c.word, key);
    EXPECT_EQ(std::string(key), c.key) << c.word;
  }
}

TEST(PronUncompMap, Entries) {
  auto expand = [](std::initializer_list<uint8_t> stored) {
    std::string phones;
    for (const uint8_t byte : stored) {
      for (const uint8_t code : ETA_PRON_UNCOMP_MAP[byte]) {
        // A zero ends a row early; a row filled to its width has none and ends with the loop.
        if (code == 0) break;
        phones += static_cast<char>(code);
      }
    }
    return Names(phones);
  };
  LoadPronUncompMapTalbe();
  EXPECT_EQ(expand({213, 221}), "EY1 IY0");
  // One stored byte can open into several phones, here four.
  EXPECT_EQ(expand({99}), "EY1 SH AH0 N");
  EXPECT_EQ(expand({1, 253, 254}), "AH0 B AH0 L # -");
  EXPECT_EQ(expand({184}), "AA0");
  EXPECT_EQ(expand({252}), "ZH");
  EXPECT_EQ(expand({183}), "T S");
  EXPECT_EQ(ETA_PRON_UNCOMP_MAP[0][0], 0);
}

TEST(PhoneTables, VowelsAndSpellings) {
  for (int32_t code = 1; code <= CMUPHONESETLEN; ++code) {
    const std::string_view name = CMUPHONESET[code - 1];
    // Vowel names end in their stress digit, 0 to 2; "Y" has none but counts as a vowel in this
    // table.
    const bool vowel = (name.back() >= '0' && name.back() <= '2') || name == "Y";
    // The flags are indexed by the code itself, the names by code - 1, because code 0 ends a
    // pronunciation.
    EXPECT_EQ(IS_VOWEL_PHONE[static_cast<size_t>(code)] != 0, vowel) << name;
  }
  for (int32_t code = CMUPHONESETLEN + 1; code < kIsVowelPhoneSize; ++code) EXPECT_EQ(IS_VOWEL_PHONE[static_cast<size_t>(code)], 0);
  for (char c = 'a'; c <= 'z'; ++c) {
    EXPECT_EQ(IS_VOWEL_CHAR[c - 'a'] != 0, std::strchr("aeiouy", c) != nullptr) << c;
  }
  auto spelled = [](char letter) {
    // Only 'A' to 'Z' are valid here; any other character would index outside the 26 letters.
    const AlphabetPhone& entry = AlphabetPhoneTbl[static_cast<size_t>(letter - 'A')];
    return Names(std::string(reinterpret_cast<const char*>(entry.phones), entry.count));
  };
  EXPECT_EQ(spelled('A'), "EY1");
  EXPECT_EQ(spelled('H'), "EY1 CH");
  EXPECT_EQ(spelled('Q'), "K Y UW1");
  EXPECT_EQ(spelled('W'), "D AH1 B AH0 L Y UW0");
  EXPECT_EQ(spelled('Z'), "Z IY1");
}

TEST(PhoneTables, DecodersAndTests) {
  EXPECT_EQ(Names(Pron("IY1 # T")), "IY1 # T");
  // Code 90 has no phone name and is shown as "?".
  const std::string other = {static_cast<char>(kPronFlap), static_cast<char>(90), static_cast<char>(kPronLink)};
  EXPECT_EQ(Names(other), "TD ? -");
  // Each letter stands for one bit, lowest first in "GEYRAST": 1 is G, 8 is R and 64 is T. All
  // seven letters and the end mark fill the 8 bytes of FlagLetters exactly.
  EXPECT_EQ(FlagLetters(1 | 8 | 64), "GRT");
  EXPECT_EQ(FlagLetters(0), "");
  EXPECT_EQ(FlagLetters(127), "GEYRAST");

  // Kept in a named string because bytes points into it until the end of the test.
  const std::string tot = Pron("T AA1 T");
  const auto* bytes = reinterpret_cast<const uint8_t*>(tot.c_str());
  EXPECT_EQ(ExistVowelPhone(bytes), 0);  // 0 when a vowel exists
  // The answer is the reverse of IsVowelInPron: 1 means that no vowel was found.
  EXPECT_EQ(ExistVowelPhone(reinterpret_cast<const uint8_t*>(Pron("T T").c_str())), 1);
  EXPECT_EQ(IsVowelInPron(bytes), 1);
  EXPECT_EQ(IsVowelInPron(reinterpret_cast<const uint8_t*>("")), 0);
  EXPECT_EQ(IsVowelInPron(nullptr), 0);
  EXPECT_EQ(IsVowelPhone(bytes, 1), 1);
  EXPECT_EQ(IsVowelPhone(bytes, 0), 0);
  EXPECT_EQ(IsVowelPhone(bytes, -1), 0);
  EXPECT_EQ(IsVowelPhone(nullptr, 0), 0);
}

TEST(PhoneTables, IsVowelPhoneReadsOnlyThePronunciation) {
  // A pronunciation field of 66 bytes whose string is shorter: an index past
  // its end (up to 69) is not read as a phone, whatever the field holds there.
  uint8_t field[kEtaPronSize];
  // Every byte is a vowel code, so a read past the end mark at index 3 would answer 1 and be
  // noticed. Index 2 is the last phone, 40 lies in the field behind the mark, and 69 lies outside
  // the field.
  std::memset(field, Ph("AA1"), sizeof field);
  field[3] = 0;
  EXPECT_EQ(IsVowelPhone(field, 2), 1);
  EXPECT_EQ(IsVowelPhone(field, 3), 0);
  EXPECT_EQ(IsVowelPhone(field, 40), 0);
  EXPECT_EQ(IsVowelPhone(field, 69), 0);
}

TEST(AtmtLeaves, PhonesOfTheLeaves) {
  auto leaf = [](int code) {
    // Indexed by the leaf code itself, whereas ATMT2CMU_PHONE_TBL below starts at code 1 and needs
    // code - 1.
    const auto& phones = kAtmtLeafPhones[static_cast<size_t>(code)];
    return Names(std::string(reinterpret_cast<const char*>(phones.phones), phones.count));
  };
  EXPECT_EQ(leaf(1), "");
  EXPECT_EQ(leaf(2), "AA0");
  EXPECT_EQ(leaf(9), "AH0 L");
  EXPECT_EQ(leaf(12), "ER0");
  EXPECT_EQ(leaf(28), "EH0");
  EXPECT_EQ(leaf(52), "K SH");
  EXPECT_EQ(leaf(89), "ZH");
  EXPECT_EQ(ATMT2CMU_PHONE_TBL[2 - 1], Ph("AA0"));
  EXPECT_EQ(ATMT2CMU_PHONE_TBL[9 - 1], 0xFFFF);   // two phones: by rule
  EXPECT_EQ(ATMT2CMU_PHONE_TBL[12 - 1], 0xFFFF);  // ER0 by rule
  // Leaf 31 maps straight to ER0, while leaf 12, with the same phone, holds the 0xFFFF mark; the
  // two must not be merged.
  EXPECT_EQ(ATMT2CMU_PHONE_TBL[31 - 1], Ph("ER0"));
}

}  // namespace
}  // namespace qx::test::eng::analysis_tables_test
