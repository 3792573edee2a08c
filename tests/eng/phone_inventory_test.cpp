// The US phone inventory: the front end reads it when the language table in
// force names none, and it gives the US codes, spellings and marks.
#include <gtest/gtest.h>

#include "lang/eng/analysis/phone_inventory.h"
#include "lang/eng/analysis/phones.h"
#include "lang/common/phone_set.h"

namespace qx::eng::phone_inventory_test {
namespace {

TEST(UsPhoneInventory, ReadWhenTheTableNamesNone) {
  EXPECT_EQ(&EnglishPhones(), &kUsPhoneInventory);
  struct Case {
    const char* name;
    uint8_t code;
  };
  for (const Case c : {Case{"AA0", 1}, Case{"AH0", 7}, Case{"IY1", 39}, Case{"ZH", 69}, Case{"RX", 0},
                       Case{"AX0", 0}, Case{"", 0}}) {
    EXPECT_EQ(Ph(c.name), c.code) << c.name;
  }
  EXPECT_EQ(Ph(EnglishPhones().article_vowel), PhoneCodeOf("AH0"));
  EXPECT_TRUE(IsVowelCode(PhoneCodeOf("Y")));  // US English counts Y with the vowels
  EXPECT_FALSE(IsVowelCode(200));
  const AlphabetPhone& e = SpelledLetter('E' - 'A');
  ASSERT_EQ(e.count, 1);
  EXPECT_EQ(e.phones[0], PhoneCodeOf("IY1"));
  EXPECT_EQ(EnglishPhones().word_break, 'd');
  EXPECT_EQ(EnglishPhones().alias_separator, '\\');
}

}  // namespace
}  // namespace qx::eng::phone_inventory_test
