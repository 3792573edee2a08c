// The character tables and the case-insensitive comparisons that fold
// through them, in the standard and the French variants.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/runtime/language.h"
#include "core/runtime/zr_clib.h"
#include "lang/cfr/case_folding.h"
#include "support/test_language.h"

namespace zr_ctype_test {
namespace {

struct ClassRange {
  int first;
  int last;
  uint8_t bits;
};

// The byte classes, range by range.
constexpr ClassRange kClassRanges[] = {
    {0x00, 0x08, ZR_CT_CONTROL}, {0x0E, 0x1F, ZR_CT_CONTROL}, {0x7F, 0x7F, ZR_CT_CONTROL},
    {0x09, 0x0D, ZR_CT_SPACE},   {0x20, 0x20, ZR_CT_BLANK},
    {0x21, 0x2F, ZR_CT_PUNCT},   {0x3A, 0x40, ZR_CT_PUNCT},   {0x5B, 0x60, ZR_CT_PUNCT},
    {0x7B, 0x7E, ZR_CT_PUNCT},   {0x80, 0x82, ZR_CT_PUNCT},   {0x84, 0x89, ZR_CT_PUNCT},
    {0x8B, 0x8B, ZR_CT_PUNCT},   {0x8D, 0x99, ZR_CT_PUNCT},   {0x9B, 0x9B, ZR_CT_PUNCT},
    {0x9D, 0x9E, ZR_CT_PUNCT},   {0xA0, 0xBF, ZR_CT_PUNCT},   {0xD7, 0xD7, ZR_CT_PUNCT},
    {0xF7, 0xF7, ZR_CT_PUNCT},
    {0x30, 0x39, ZR_CT_DIGIT | ZR_CT_XDIGIT},
    {0x41, 0x46, ZR_CT_XDIGIT},  {0x61, 0x66, ZR_CT_XDIGIT},
    {0x61, 0x7A, ZR_CT_LOWER},   {0x83, 0x83, ZR_CT_LOWER},   {0x9A, 0x9A, ZR_CT_LOWER},
    {0x9C, 0x9C, ZR_CT_LOWER},   {0xDF, 0xF6, ZR_CT_LOWER},   {0xF8, 0xFF, ZR_CT_LOWER},
    {0x41, 0x5A, ZR_CT_UPPER},   {0x8A, 0x8A, ZR_CT_UPPER},   {0x8C, 0x8C, ZR_CT_UPPER},
    {0x9F, 0x9F, ZR_CT_UPPER},   {0xC0, 0xD6, ZR_CT_UPPER},   {0xD8, 0xDE, ZR_CT_UPPER},
};

TEST(CharTypeTable, ClassesEveryUnsignedByteAndNoSignedOne) {
  for (int index = 0; index < 128; ++index) {
    EXPECT_EQ(zr_chartype_table[index], 0) << "signed byte " << index - 128;
  }
  for (int byte = 0; byte < 256; ++byte) {
    uint8_t expected = 0;
    for (const ClassRange& range : kClassRanges) {
      if (byte >= range.first && byte <= range.last) expected |= range.bits;
    }
    EXPECT_EQ(zr_chartype_table[byte + 128], expected) << "byte 0x" << std::hex << byte;
  }
  // Ž and ž are symbols, not letters.
  EXPECT_EQ(zr_chartype_table[0x8E + 128], ZR_CT_PUNCT);
  EXPECT_EQ(zr_chartype_table[0x9E + 128], ZR_CT_PUNCT);
  // A char holding 0xE9 indexes the same table whichever way it is read.
  const char e_acute = '\xE9';
  EXPECT_EQ(zr_chartype_table[static_cast<unsigned char>(e_acute) + 128], ZR_CT_LOWER);
  EXPECT_EQ(zr_chartype_table[static_cast<signed char>(e_acute) + 128], 0);
}

constexpr int kFrenchCapitals[] = {0xC1, 0xC9, 0xCD, 0xD1, 0xD3, 0xDA, 0xDC};
constexpr int kFrenchSmall[] = {0xE1, 0xE9, 0xED, 0xF1, 0xF3, 0xFA, 0xFC};

// The value a case table must hold at an index: the byte itself, except the
// letters of the other case.
int ExpectedFold(int index, bool to_lower, bool french) {
  const int byte = index - 128;
  if (to_lower && byte >= 'A' && byte <= 'Z') return byte + 32;
  if (!to_lower && byte >= 'a' && byte <= 'z') return byte - 32;
  if (french) {
    for (int k = 0; k < 7; ++k) {
      if (to_lower && byte == kFrenchCapitals[k]) return kFrenchSmall[k];
      if (!to_lower && byte == kFrenchSmall[k]) return kFrenchCapitals[k];
    }
  }
  return byte;
}

void ExpectCaseTables(bool french) {
  const int16_t* lower = zr_buffer_tolower_table();
  const int16_t* upper = zr_buffer_toupper_table();
  for (int index = 0; index < 384; ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(lower[index], ExpectedFold(index, true, french));
    EXPECT_EQ(upper[index], ExpectedFold(index, false, french));
    EXPECT_EQ(zr_buffer_tolower[index], lower[index]);
    EXPECT_EQ(zr_buffer_toupper[index], upper[index]);
  }
  // Indexes outside the table stand for themselves.
  EXPECT_EQ(zr_buffer_tolower[-1], -129);
  EXPECT_EQ(zr_buffer_toupper[384], 256);
}

qx::LanguageTable FrenchLanguage() {
  qx::LanguageTable table = qx::CurrentLanguage();
  table.case_folding = &qx::cfr::kCaseFolding;
  return table;
}

TEST(CaseTables, StandardFoldsOnlyAsciiLetters) { ExpectCaseTables(false); }

TEST(CaseTables, FrenchAlsoFoldsSevenAccentedLetters) {
  const qx::LanguageTable french = FrenchLanguage();
  qx::test::ScopedLanguage scoped(french);
  ExpectCaseTables(true);
}

struct CaseCompareCase {
  const char* a;
  const char* b;
  uint32_t n;  // for zr_strncasecmp
  int32_t standard;
  int32_t french;
};

// Windows-1252 texts: "\xC9" is É, "\xE9" is é, "\xC0" is À, "\xE0" is à.
constexpr CaseCompareCase kCaseCompareCases[] = {
    {"HELLO", "hello", 10, 0, 0},
    {"abc", "ABD", 10, 'c' - 'd', 'c' - 'd'},
    {"ab", "ABC", 10, -'c', -'c'},                     // the first text ends first
    {"abc", "AB", 10, 'c', 'c'},
    {"\xC9" "COLE", "\xE9" "cole", 10, 0xC9 - 0xE9, 0},  // ÉCOLE and école
    {"\xC0", "\xE0", 10, 0xC0 - 0xE0, 0xC0 - 0xE0},  // À is never folded
    {"\xE9", "f", 10, 0xE9 - 'f', 0xE9 - 'f'},
    {"[", "a", 10, '[' - 'a', '[' - 'a'},            // folded values compare, not bytes
    {"abX", "ABy", 2, 0, 0},                         // only n bytes count
    {"abX", "ABy", 0, 0, 0},
    {"\xC9" "x", "\xE9" "y", 1, 0xC9 - 0xE9, 0},
};

void ExpectCaseCompare(bool french) {
  for (const CaseCompareCase& c : kCaseCompareCases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    const int32_t expected = french ? c.french : c.standard;
    if (c.n >= 10) {
      EXPECT_EQ(zr_strcasecmp(c.a, c.b), expected);
    }
    EXPECT_EQ(zr_strncasecmp(c.a, c.b, c.n), expected);
  }
}

TEST(CaseInsensitiveCompare, StandardFolding) { ExpectCaseCompare(false); }

TEST(CaseInsensitiveCompare, FrenchFolding) {
  const qx::LanguageTable french = FrenchLanguage();
  qx::test::ScopedLanguage scoped(french);
  ExpectCaseCompare(true);
}

TEST(CaseInsensitiveCompare, SamePointerIsEqualAtOnce) {
  const char text[] = "Same";
  EXPECT_EQ(zr_strcasecmp(text, text), 0);
  EXPECT_EQ(zr_strncasecmp(text, text, 100), 0);
}

}  // namespace
}  // namespace zr_ctype_test
