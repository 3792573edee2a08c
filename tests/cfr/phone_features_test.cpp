// French phone context, features and durations: TX and TS after the number
// words, the class keys of English phones at a boundary, the duration and
// pitch features, and the duration trees by duration class.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "cfr/cfr_call_fixture.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/cfr/data_loading.h"
#include "lang/cfr/phone_features.h"

namespace qx::test::cfr::phone_features_test {
namespace {

namespace fr = qx::cfr;

// Each case gives the first word the same phones "V EN1 T" and the second "D EU1", whatever their
// spelling. A different last phone can therefore only come from the two spellings and the boundary
// between them: "vingt" with "deux" gives TX, with "huit" TS, and a comma, a capital or "trois"
// leaves T.
TEST(FrenchPhoneFeatures, FinalTBecomesTxOrTsAfterNumberWords) {
  struct Case {
    const char* word;
    const char* next;
    uint32_t boundary;
    const char* last;
  };
  const Case cases[] = {
      {"vingt", "deux", kBoundaryNone, "TX"},   {"soixante", "douze", kBoundaryNone, "TX"},
      {"vingt", "huit", kBoundaryNone, "TS"},   {"Vingt", "deux", kBoundaryNone, "T"},
      {"vingt", "deux", kBoundaryComma, "T"},   {"vingt", "trois", kBoundaryNone, "T"},
  };
  for (const Case& c : cases) {
    CfrCall call;
    call.SetWords({{c.word, "V EN1 T", c.boundary}, {c.next, "D EU1", kBoundaryPeriod}});
    ASSERT_EQ(call.Predict(), 1);
    ASSERT_EQ(fr::ChangePhonemeByContext(&call.core()), 1);
    const std::string phones = call.Phones(0);
    // The text after the last blank is the final phone. With a single phone rfind returns npos,
    // and npos + 1 wraps to 0, so the whole string is compared.
    EXPECT_EQ(phones.substr(phones.rfind(' ') + 1), c.last) << c.word << " " << c.next;
  }
  // The tables are also searched directly: the ordinal has its own row, spelled in Latin-1, and
  // "huit" must be missing from the TX rows.
  EXPECT_EQ(fr::SearchContextTable(fr::CfrContextTable_T2TS, fr::kT2TSRows, "cinquante", "huiti\xE8me"), 1);
  EXPECT_EQ(fr::SearchContextTable(fr::CfrContextTable_T2TX, fr::kT2TXRows, "cinquante", "huit"), 0);
}

// A neighbour's key is zeroed only for an English phone, and each side on its own. The left one
// goes when the first position argument is 2 and the first flag is set; with 1 there, or without
// the flag, it stays. The French phone keeps both neighbours even with both flags set.
TEST(FrenchPhoneFeatures, ClassKeysOfEnglishPhonesAtABoundary) {
  ScopedLanguage french(fr::FrenchLanguage());
  const uint8_t english = kEnglishCodeOffset + 1;  // aa0
  const uint8_t french_phone = PhoneCodeOf("A1");
  const uint8_t left = PhoneCodeOf("B");
  const uint8_t right = PhoneCodeOf("D");
  struct Case {
    uint8_t phone;
    uint8_t position;
    bool left_zero;
    bool right_zero;
  };
  const Case cases[] = {
      {english, MakePosition(2, 0, true, false), true, false},
      {english, MakePosition(1, 0, true, false), false, false},
      {english, MakePosition(2, 0, false, false), false, false},
      {english, MakePosition(0, 3, false, true), false, true},
      {french_phone, MakePosition(2, 3, true, true), false, false},
  };
  for (const Case& c : cases) {
    const PhoneContextEntry entry{0, left, c.phone, right, 0, c.position, 0x21};
    // The key starts as zeros, so a nonzero neighbour below was really written.
    std::array<uint8_t, kMaxClassKeyLength> key{};
    ASSERT_EQ(fr::GetFeature_Phone(entry, key), 1);
    EXPECT_EQ(key[0] == 0, c.left_zero) << int{c.phone} << " " << int{c.position};
    EXPECT_EQ(key[2] == 0, c.right_zero) << int{c.phone} << " " << int{c.position};
    EXPECT_EQ(key[3], c.position);
    // The entry carries 0x21, and its low bit must not reach the key.
    EXPECT_EQ(key[4], 0x20) << "only the EXP bit of the flags";
  }
}

TEST(FrenchPhoneFeatures, DurationFeatures) {
  CfrCall call;
  call.SetWords({{"il", "IL1"}, {"abats", "AAL0 B A1"}, {"gros", "G RH O1", kBoundaryPeriod}});
  ASSERT_EQ(call.Predict(), 1);
  // Features of phone p of word w, where p counts from the start of the word and not of the
  // syllable.
  const auto features = [&](int w, int p) {
    std::array<int16_t, kDurationFeatureCount> f{};
    const ::SynthWord& word = call.word(w);
    int s = 0;
    while (s + 1 < word.syllable_count && word.syllables[s + 1].first_phone <= p) ++s;
    EXPECT_EQ(fr::GetDurationFeature(f, call.core(), w, s, p), 1);
    return f;
  };
  // AAL0 (code 5, base 3): the tables read with the base number.
  const auto aal = features(1, 0);
  EXPECT_EQ(aal[0], 2);
  EXPECT_EQ(aal[3], 0);
  // Slot 1 describes the left side of the phone and slot 2 the right, with the same numbers in
  // both: 67 across a joined word, 65 at the edge of the text.
  EXPECT_EQ(aal[1], 67) << "after a word joined by 'i'";
  EXPECT_EQ(features(0, 0)[1], 65) << "the text's first phone";
  EXPECT_EQ(features(2, 2)[2], 65) << "before the sentence end";
  EXPECT_EQ(features(1, 2)[2], 67) << "before a word joined by 'i'";
  EXPECT_EQ(features(2, 2)[6], 3);
  EXPECT_EQ(features(0, 0)[6], 1);
  EXPECT_EQ(features(2, 2)[8], kRoleNucleus);

  // An English phone whose base number is 128 or more reads 0, not before
  // the tables.
  int code = 0;
  // The first English code with such a base is taken from the table rather than written here, so
  // the test follows changes to pcPhone.
  for (int c = kEnglishCodeOffset + 1; c <= kEnglishCodeOffset + eng::CMUPHONESETLEN; ++c) {
    if (pcPhone[static_cast<size_t>(c)] >= 128) {
      code = c;
      break;
    }
  }
  // Without a match code stays 0 and the checks below would prove nothing.
  ASSERT_NE(code, 0);
  // The code is replaced after Predict, so the word keeps the syllables computed for "IL1" and
  // only the table lookups see the new phone.
  call.word(0).phones[0] = static_cast<uint8_t>(code);
  const auto high = features(0, 0);
  EXPECT_EQ(high[0], 0);
  EXPECT_EQ(high[3], 0);
}

// Pitch features belong to a syllable, not a phone: the last two arguments are the word and the
// syllable.
TEST(FrenchPhoneFeatures, PitchFeatures) {
  CfrCall call;
  call.SetWords({{"patrie", "P A1 T RH I1", kBoundaryPeriod}});
  ASSERT_EQ(call.Predict(), 1);
  std::array<int16_t, kPitchFeatureCount> f{};
  ASSERT_EQ(fr::GetPitchFeature(f, call.core(), 0, 0), 1);
  // The syllable is represented by the base number of its vowel, not of the P that opens it.
  EXPECT_EQ(f[1], pcPhone[PhoneCodeOf("A1")]);
  EXPECT_EQ(f[2], 1);
  EXPECT_EQ(f[4], 0) << "no syllable before";
  EXPECT_EQ(f[5], kPositionLast);
  EXPECT_EQ(f[6], 1);
  EXPECT_EQ(f[8], 2);
  ASSERT_EQ(fr::GetPitchFeature(f, call.core(), 0, 1), 1);
  EXPECT_EQ(f[5], 4) << "the last syllable";
  EXPECT_EQ(f[6], 3);
  // "patrie" has syllables 0 and 1, so index 2 is refused.
  EXPECT_EQ(fr::GetPitchFeature(f, call.core(), 0, 2), 0);
}

// The voice's French duration trees each land in the slot of their own
// duration class, the class pcPhoneClass gives the phones.
TEST(FrenchPhoneFeatures, EachDurationTreeLoadsIntoTheSlotOfItsClass) {
  SettleByteOrder();
  TempDir dir;
  std::filesystem::create_directories(dir.File("pitch"));
  std::filesystem::create_directories(dir.File("duration"));
  std::string error;
  const auto write = [&](const std::string& name, const std::string& text) {
    EXPECT_TRUE(tools::WriteTreeFile(text, dir.File(name + ".tree3"), &error)) << name << ": " << error;
  };
  // These pitch trees hold one leaf with a value for each pitch point. They only complete the
  // voice directory; the checks below read the duration trees.
  std::string points = "tree features 12\n  leaf";
  for (int i = 0; i < kPitchPointCount; ++i) points += " 1";
  for (const char* name : {"nbt", "bt", "qbt", "sbt"}) write(std::string("pitch/") + name, ConstantTree(11, 1));
  for (const char* name : {"nbf", "bf", "qbf", "sbf"}) write(std::string("pitch/") + name, points + "\n");
  struct File {
    const char* name;
    uint8_t duration_class;
  };
  const File durations[] = {
      {"vshort", fr::kCfrDurationVShort}, {"vlong", fr::kCfrDurationVLong}, {"vsch", fr::kCfrDurationVSch},
      {"cplos", fr::kCfrDurationCPlos},   {"cnas", fr::kCfrDurationCNas},   {"ctril", fr::kCfrDurationCTril},
      {"cfri", fr::kCfrDurationCFri},     {"caff", fr::kCfrDurationCAff},   {"capp", fr::kCfrDurationCApp},
  };
  // Each file gets its own constant, from 100 for "vshort" to 108 for "capp", so a tree loaded
  // into another class's slot shows by its number.
  for (size_t i = 0; i < std::size(durations); ++i) {
    write(std::string("duration/") + durations[i].name, ConstantTree(9, 100 + static_cast<int>(i)));
  }
  ProsodyTrees trees{};
  ASSERT_EQ(fr::load_trees((dir.path() + "/").c_str(), &trees), 1);
  std::array<int16_t, kDurationFeatureCount> f{};
  for (size_t i = 0; i < std::size(durations); ++i) {
    // A constant tree ignores its input, so the zeroed features are enough.
    EXPECT_EQ(tbm_output(&trees.duration[durations[i].duration_class], f.data()), 100 + static_cast<int>(i))
        << durations[i].name;
  }
  unload_trees(&trees);
}

TEST(FrenchPhoneFeatures, DurationsFromTheTreeOfTheDurationClass) {
  CfrCall call;
  call.SetWords({{"patrie", "P A1 T RH I1", kBoundaryPeriod}});
  ASSERT_EQ(call.Predict(), 1);
  ProsodyTrees trees{};
  // Slot d answers 100 + d, so each predicted duration tells which tree produced it: 103 means
  // class 3.
  for (int d = 0; d < kDurationClassCount; ++d) trees.duration[d] = ReadTree(ConstantTree(9, 100 + d), 9);
  ASSERT_EQ(fr::Predict_Duration(trees, &call.core()), 1);
  const ::SynthWord& word = call.word(0);
  for (int p = 0; p < word.phone_count; ++p) {
    // The equality also requires that the tree's output reaches the word unscaled.
    EXPECT_EQ(word.durations[p], 100 + pcPhoneClass[word.phones[p]]) << call.Phones(0) << " " << p;
    EXPECT_LE(pcPhoneClass[word.phones[p]], 8);
  }
  unload_trees(&trees);
}

}  // namespace
}  // namespace qx::test::cfr::phone_features_test
