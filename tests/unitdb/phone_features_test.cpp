// Phone class keys and half-phone keys built from context records, worked by
// hand over the US English phone tables of the test language.
#include "core/unitdb/phone_features.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/runtime/language.h"
#include "core/unitdb/phone_class.h"
#include "core/unitdb/phone_context.h"
#include "lang/common/phone_set.h"
#include "support/test_language.h"

namespace phone_features_test {
namespace {

// The core's keys: 5 bytes and 10, written at the start of the key arrays.
using Key5 = std::array<uint8_t, 5>;
using Key10 = std::array<uint8_t, 10>;
using qx::HalfPhoneKey;
using qx::MakePosition;
using qx::PhoneClassKey;

// Copies the leading N bytes of a longer key array so that they compare directly with a Key5 or
// Key10. N must not exceed M, because copy_n takes N bytes whatever the size of the source.
template <size_t N, size_t M>
std::array<uint8_t, N> First(const std::array<uint8_t, M>& key) {
  std::array<uint8_t, N> first{};
  std::copy_n(key.begin(), N, first.begin());
  return first;
}

// A core class key in a key array, zero after it.
PhoneClassKey Widen(const Key5& key) {
  PhoneClassKey wide{};
  std::copy(key.begin(), key.end(), wide.begin());
  return wide;
}

// A code of 0 is recorded as a test failure that names the phone, but it is still returned and the
// test goes on with it.
uint8_t C(const char* name) {
  const uint8_t code = qx::eng::PhoneCodeOf(name);
  EXPECT_NE(code, 0) << name;
  return code;
}

// The boundary byte is the character 'Z' itself. It is not the phone code that C("Z") looks up,
// and the expected keys below use both.
constexpr uint8_t Z = 'Z';

TEST(GetFeaturePhone, ClassKeysOfContextRecords) {
  struct Case {
    const char* what;
    PhoneContextEntry entry;
    Key5 key;
  };
  const uint8_t word_start = MakePosition(4, 0, true, false);
  // The key holds left class, centre class, right class, position and flags; the two outermost
  // phones of an entry leave no trace in it. In the second row EY1 on the left becomes AY0, T
  // stays, OW1 on the right becomes AO0, 0x09 is copied and 0x21 & 0x20 gives 0x20. The flags 0xDF
  // in the last row have every bit set except 0x20, so they give 0.
  const Case cases[] = {
      {"phrase start: boundary context stays, consonants are their own class",
       {Z, Z, C("S"), C("P"), C("IH1"), word_start, 0},
       {Z, C("S"), C("P"), word_start, 0}},
      {"vowel context classed by its end on the left and its start on the right; flags keep only 0x20",
       {C("AA1"), C("EY1"), C("T"), C("OW1"), C("N"), 0x09, 0x21},
       {C("AY0"), C("T"), C("AO0"), 0x09, 0x20}},
      {"W as left context classes with AW; KV is its own centre; IY classes with IH on the right",
       {Z, C("W"), qx::eng::kPhoneKV, C("IY1"), Z, 0x12, 0xFF},
       {C("AW0"), qx::eng::kPhoneKV, C("IH0"), 0x12, 0x20}},
      {"allophones: TQ on the left as T, OH1 centre as AO1, ZH on the right as Z",
       {Z, qx::eng::kPhoneTQ, qx::eng::kPhoneOH1, C("ZH"), Z, 0, 0},
       {C("T"), C("AO1"), C("Z"), 0, 0}},
      {"boundaries: '[' on the left as 'Z', '^' on the right stays '^'; TD centre as T",
       {Z, '[', qx::eng::kPhoneTD, '^', '^', 0x46, 0},
       {Z, C("T"), '^', 0x46, 0}},
      {"codes past the tables give class 0",
       {1, 200, 255, 128, 7, 0xFF, 0xDF},
       {0, 0, 0, 0xFF, 0}},
  };
  for (const Case& c : cases) {
    PhoneClassKey key{};
    // A non-zero filler also reveals a zero written past the fifth byte.
    key.fill(0xEE);
    EXPECT_EQ(GetFeature_Phone(c.entry, key), 1) << c.what;
    EXPECT_EQ(First<5>(key), c.key) << c.what;
    EXPECT_EQ(key[5], 0xEE) << c.what << ": the rest of the array is left as it is";
    EXPECT_EQ(key[6], 0xEE) << c.what;
  }
}

TEST(GetFeaturePhone, UnitFeatureKeyBytesReadAsAContextRecord) {
  // Read in order, the bytes are five phones, the position and the flags. M, AE1 and N are their
  // own classes here, so the key is bytes 1 to 3 followed by bytes 5 and 6.
  const uint8_t bytes[7] = {Z, C("M"), C("AE1"), C("N"), Z, 0x0A, 0x20};
  PhoneClassKey key{};
  ASSERT_EQ(GetFeature_Phone(qx::PhoneContextFromBytes(bytes), key), 1);
  EXPECT_EQ(First<5>(key), (Key5{C("M"), C("AE1"), C("N"), 0x0A, 0x20}));
}

struct HalfCase {
  const char* what;
  Key5 phone_key;
  Key10 left;   // half 1
  Key10 right;  // half 2
};

TEST(GetFeaturePh2HalfPhone, HalfPhoneKeysOfBothHalves) {
  const uint8_t S = C("S"), PV = qx::eng::kPhonePV, IH0 = C("IH0"), AW0 = C("AW0"), T = C("T"), W = C("W");
  const uint8_t UH0 = C("UH0"), AA1 = C("AA1"), DH = C("DH"), ER1 = C("ER1"), D = C("D"), CH = C("CH");
  // Half 1 looks at the left neighbour and edge, half 2 at the right ones. Bytes 3 and 9 are the
  // kinds of the near and the far neighbour, so they swap between the halves. Byte 6 is ten times
  // the near edge's kind plus the far side's boundary flag: in the first row 4 * 10 + 0 = 40 for
  // half 1 and 0 * 10 + 1 = 1 for half 2. Byte 8 is the far edge's kind, 0 and then 4.
  const HalfCase cases[] = {
      {"left edge of kind 4 counts (lb' 1), no right boundary",
       {S, PV, IH0, MakePosition(4, 0, true, false), 0},
       {0, 0, PV, 4, 1, S, 40, S, 0, 1},
       {1, 0, PV, 1, 0, IH0, 1, IH0, 4, 4}},
      {"edges of kind 1 (inside a word) do not count: lb' = rb' = 0",
       {AW0, T, W, MakePosition(1, 1, true, true), 0x20},
       {0, 0x20, T, 1, 0, AW0, 10, AW0, 1, 2},
       {1, 0x20, T, 2, 0, UH0, 10, W, 1, 1}},
      {"right edge of kind 2 counts (rb' 1); kind 3 on the left without its edge bit gives lb' 0",
       {Z, AA1, '[', MakePosition(3, 2, false, true), 0},
       {0, 0, AA1, 5, 0, Z, 31, Z, 2, 5},
       {1, 0, AA1, 5, 1, Z, 20, '[', 3, 5}},
      {"right kind 5 without its edge bit gives rb' 0; left edge of kind 2 counts",
       {DH, ER1, S, MakePosition(2, 5, true, false), 0},
       {0, 0, ER1, 3, 1, D, 20, DH, 5, 4},
       {1, 0, ER1, 4, 0, CH, 51, S, 2, 3}},
      {"codes past the tables read kind and merged class 0; raw bytes are copied",
       {200, 7, 150, 0xFF, 0x20},
       {0, 0x20, 7, 0, 1, 0, 71, 200, 7, 0},
       {1, 0x20, 7, 0, 1, 0, 71, 150, 7, 0}},
  };
  for (const HalfCase& c : cases) {
    HalfPhoneKey left{};
    HalfPhoneKey right{};
    EXPECT_EQ(GetFeature_Ph2HalfPhone(Widen(c.phone_key), left, 1), 1) << c.what;
    EXPECT_EQ(GetFeature_Ph2HalfPhone(Widen(c.phone_key), right, 2), 1) << c.what;
    EXPECT_EQ(First<10>(left), c.left) << c.what;
    EXPECT_EQ(First<10>(right), c.right) << c.what;
  }
}

TEST(GetFeaturePh2HalfPhone, OnlyHalvesOneAndTwo) {
  // The phone key is an ordinary one, so that a refusal can come from the half number alone.
  const PhoneClassKey phone_key = Widen({C("S"), C("T"), C("AA1"), 0x80 | 0x20, 0});
  for (int half : {0, 3, -1, 256}) {
    HalfPhoneKey key{};
    key.fill(0xEE);
    EXPECT_EQ(GetFeature_Ph2HalfPhone(phone_key, key, half), 0) << half;
    for (uint8_t b : key) EXPECT_EQ(b, 0xEE) << "half " << half << " wrote the key";
  }
}

TEST(CheckUnVoiced, ByTheVoicingOfThePhone) {
  struct Case {
    uint8_t phone;
    int unvoiced;
  };
  // The last row holds codes that stand for no phone; they answer 1, like an unvoiced phone.
  const Case cases[] = {
      {C("AA1"), 0}, {C("ER0"), 0}, {C("M"), 0}, {C("Y"), 0}, {C("W"), 0},
      {C("T"), 1},   {C("S"), 1},   {C("HH"), 1},
      {C("B"), 1},   {C("Z"), 1},  // voiced obstruents count as unvoiced for unit selection
      {qx::eng::kPhoneTD, 0}, {qx::eng::kPhoneDV, 0}, {qx::eng::kPhoneDN, 0}, {qx::eng::kPhoneTN, 0},
      {qx::eng::kPhoneOH1, 0}, {qx::eng::kPhoneTV, 1}, {qx::eng::kPhoneKV, 1}, {qx::eng::kPhoneTC, 1},
      {'Z', 1}, {0, 1}, {200, 1},
  };
  for (const Case& c : cases) {
    const PhoneContextEntry entry{Z, Z, c.phone, Z, Z, 0, 0};
    EXPECT_EQ(CheckUnVoiced(entry), c.unvoiced) << int{c.phone};
  }
}

TEST(PhoneFeatures, RefusedWithoutPhoneTables) {
  // Only the phone tables are taken out of a copy of the current language, so the refusals below
  // come from their absence.
  qx::LanguageTable without = qx::CurrentLanguage();
  without.phone_tables = nullptr;
  qx::test::ScopedLanguage scoped(without);

  const PhoneContextEntry entry{Z, C("S"), C("T"), C("AA1"), Z, 0x80 | 0x20, 0};
  PhoneClassKey key{};
  key.fill(0xEE);
  EXPECT_EQ(GetFeature_Phone(entry, key), 0);
  for (uint8_t b : key) EXPECT_EQ(b, 0xEE);

  HalfPhoneKey half{};
  half.fill(0xEE);
  EXPECT_EQ(GetFeature_Ph2HalfPhone(key, half, 1), 0);
  EXPECT_EQ(GetFeature_Ph2HalfPhone(key, half, 2), 0);
  for (uint8_t b : half) EXPECT_EQ(b, 0xEE);

  // T answers 1 in the voicing test above, so this 0 is the refusal and not a voicing.
  EXPECT_EQ(CheckUnVoiced(entry), 0);
}

}  // namespace
}  // namespace phone_features_test
