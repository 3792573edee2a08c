// The Korean phone codes: jamo to codes, the classifying tables, the jamo
// triples a pronunciation may hold, and the small context tests.
#include <gtest/gtest.h>

#include <string>

#include "lang/kor/analysis/jamo.h"
#include "lang/kor/phone_codes.h"

namespace qx::kor::phone_codes_test {
namespace {

// ConvertPhonemeCode reads one jamo index differently by position: G gives 2 as an initial
// (position 0) but 0 at position 3. The silent NG initial gives 0 just like the fill initial, so a
// vowel-initial syllable has no initial phone. Index 40 comes back unchanged.
TEST(KorPhoneCodes, JamoToCodes) {
  struct Case {
    uint8_t index;
    int32_t position;
    uint8_t code;
  };
  const Case cases[] = {
      {jamo::kFillInitial, 0, 0}, {jamo::NG, 0, 0},   {jamo::G, 0, 2},           {jamo::H, 0, 20},
      {jamo::kFillMedial, 1, 0},  {jamo::A, 1, 35},   {jamo::I, 1, 61},          {jamo::kNoFinal, 2, 0},
      {jamo::fG, 2, kFinalG},     {jamo::fNG, 2, 87}, {jamo::G, 3, 0},           {40, 0, 40},
  };
  // The braces widen the byte to int, so that a failure prints a number and not a character.
  for (const Case& c : cases) EXPECT_EQ(ConvertPhonemeCode(c.index, c.position), c.code) << int{c.index};
}

TEST(KorPhoneCodes, RangesTellPhonesApart) {
  // The bounds leave gaps: 64 is in none of the three ranges, nor are 0 to 32, where the initials
  // lie.
  for (unsigned code = 0; code < 128; ++code) {
    const auto c = static_cast<uint8_t>(code);
    EXPECT_EQ(IsVowelCode(c), code >= 33 && code <= 63);
    EXPECT_EQ(IsFinalCode(c), code >= 65 && code <= 95);
    EXPECT_EQ(IsBoundaryCode(c), code >= 96);
  }
}

TEST(KorPhoneCodes, Tables) {
  const KorPhoneTableSet& t = kKorPhones;
  // An expanded initial maps back to its plain code, while a code with no sound of its own gives
  // 0.
  EXPECT_EQ(t.pcPhone[kExpandedL], 7);
  EXPECT_EQ(t.pcPhone[kExpandedH], 20);
  EXPECT_EQ(t.pcPhone[kFinalNG], kFinalNG);
  EXPECT_EQ(t.pcPhone[70], 0) << "an unpronounced final";
  EXPECT_EQ(t.pcPhone[96], 0) << "a boundary code";
  EXPECT_EQ(t.pcPhoneKind[35], 1);
  EXPECT_EQ(t.pcPhoneKind[4], 2);
  EXPECT_EQ(t.pcPhoneKind[kExpandedH], 2);
  EXPECT_EQ(t.pcPhoneKind[kExpandedG], 3);
  // The plain code 2 is of kind 4 but its expanded form of kind 3, so replacing an initial also
  // changes its kind.
  EXPECT_EQ(t.pcPhoneKind[2], 4);
  EXPECT_EQ(t.pcPhoneKind[kFinalD], 4);
  EXPECT_EQ(t.pcPhoneKind[kFinalL], 2);
  EXPECT_EQ(t.pcPhoneKind[102], 5);
  EXPECT_EQ(t.pcPhoneKind[103], 0);
  EXPECT_EQ(t.pcPhoneSync[kExpandedJ], 14);
  EXPECT_EQ(t.pcPhoneSync[kBreakMajor], 96);
  EXPECT_EQ(t.pcPhoneSync[kBreakMinor], 0);
  EXPECT_EQ(t.pcVowelCC[42], 36);
  EXPECT_EQ(t.pcVowelCC[54], 47);
  // 255 answers for a code that is not a vowel; 2 is an initial.
  EXPECT_EQ(t.pcVowelCC[2], 255);
  EXPECT_EQ(t.pcVowelLC[60], 61);
  EXPECT_EQ(t.pcVowelLC[53], 39);
  // A 0 here means the initial has no expanded form.
  EXPECT_EQ(t.pcChosungExpand[14], kExpandedJ);
  EXPECT_EQ(t.pcChosungExpand[4], 0);
  EXPECT_EQ(std::string(kKorPhoneNames.names[kExpandedG]), "~\xA4\xA1");
  EXPECT_EQ(std::string(kKorPhoneNames.names[kFinalM]), "-\xA4\xB1");
  EXPECT_EQ(std::string(kKorPhoneNames.names[96]), "si");
  EXPECT_EQ(std::string(kKorPhoneTables.pcPhonemeStr[35]), "\xA4\xBF");
}

TEST(KorPhoneCodes, DurationClasses) {
  struct Case {
    uint8_t code;
    uint8_t type;
  };
  const Case cases[] = {{14, 1}, {16, 1}, {11, 2}, {20, 2}, {4, 3},  {kFinalNG, 3}, {7, 4}, {kFinalL, 4},
                        {35, 5}, {61, 5}, {37, 6}, {60, 6}, {2, 0},  {kExpandedJ, 0}, {kFinalB, 0}};
  // The class belongs to the exact code: 14 is of class 1, its expanded form of class 0.
  for (const Case& c : cases) EXPECT_EQ(get_PHONE_TYPE(c.code), c.type) << int{c.code};
}

TEST(KorPhoneCodes, ValidTriples) {
  // 가 나 다 라 and a fifth triple with the unused medial 8.
  const char jamo[] = {2, 3, 1, 4, 3, 1, 5, 3, 1, 7, 3, 1, 2, 8, 1};
  // The count goes in as the triples to check and comes out as the valid ones before the first bad
  // one. Of 5 the last fails, so it becomes 4 and the result 0; with 3 the bad triple is not
  // reached and the result is 1.
  int32_t count = 5;
  EXPECT_EQ(CheckValidPhonestrLength(jamo, &count), 0);
  EXPECT_EQ(count, 4);
  count = 3;
  EXPECT_EQ(CheckValidPhonestrLength(jamo, &count), 1);
  EXPECT_EQ(count, 3);
  // A final other than the seven pronounced ones ends the count.
  const char cluster[] = {2, 3, jamo::fLG, 4, 3, 1};
  // The length is in bytes, three to a triple. The valid second triple does not count, as the
  // first one ends the walk.
  EXPECT_EQ(ValidTriples(cluster, 6), 0);
  const char lone[] = {2, jamo::kFillMedial, jamo::kNoFinal};
  EXPECT_EQ(ValidTriples(lone, 3), 1) << "a fill vowel is valid";
}

TEST(KorPhoneCodes, ReconSylPacksJohab) {
  const char jamo[] = {2, 3, 1, 4, 3, 5};  // 가 난
  char out[4];
  // Each syllable is a set high bit and three five-bit fields: 2, 3, 1 pack as 1 00010 00011
  // 00001, which is 0x8861. The result counts bytes, and the buffer has no room for a terminator.
  ASSERT_EQ(ReconSyl(jamo, 6, out), 4);
  EXPECT_EQ(static_cast<uint8_t>(out[0]), 0x88);
  EXPECT_EQ(static_cast<uint8_t>(out[1]), 0x61);
  EXPECT_EQ(static_cast<uint8_t>(out[2]), 0x90);
  EXPECT_EQ(static_cast<uint8_t>(out[3]), 0x65);
}

TEST(KorPhoneCodes, ContextTests) {
  EXPECT_EQ(CheckNextPhone(4, 35), 1);
  EXPECT_EQ(CheckNextPhone(kExpandedL, 35), 1);
  // With no initial (0) the vowel decides: 43 passes and 35 does not.
  EXPECT_EQ(CheckNextPhone(0, 43), 1);
  EXPECT_EQ(CheckNextPhone(0, 35), 0);
  EXPECT_EQ(CheckNextPhone(2, 43), 0);
  EXPECT_EQ(CheckExceptContext(kFinalN, 7), 1);
  EXPECT_EQ(CheckExceptContext(kFinalN, kExpandedH), 1);
  EXPECT_EQ(CheckExceptContext(kFinalG, 7), 0);
  // ㅎ divides the finals by its form: the plain 20 passes after ㄱ but not after ㄴ, where the
  // expanded form does.
  EXPECT_EQ(CheckExceptContext(kFinalG, 20), 1);
  EXPECT_EQ(CheckExceptContext(kFinalN, 20), 0);
  EXPECT_EQ(CheckExceptContext(35, 4), 0) << "not a final";
}

}  // namespace
}  // namespace qx::kor::phone_codes_test
