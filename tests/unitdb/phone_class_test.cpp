// Phone classes and half-phone orders, read from the files the writers
// produce or built from the units, the class searches, and the distance
// tables.
#include "core/unitdb/phone_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/runtime/language.h"
#include "core/unitdb/phone_context.h"
#include "core/unitdb/unit_index.h"
#include "core/unitdb/unitdb_hooks.h"
#include "lib/phone_class_writer.h"
#include "lib/unit_index_writer.h"
#include "support/test_language.h"
#include "unitdb/unit_db_fixture.h"

namespace phone_class_test {
namespace {

using qx::HalfPhoneKey;
using qx::PhoneClassEntry;
using qx::PhoneClassKey;
using qx::test::AsText;
using qx::test::NewVoice;
using qx::test::OpenDescriptorCount;
using qx::test::VoicePtr;
using FeatureKey = std::array<uint8_t, 7>;

// A voice holding only unit columns with the given feature keys.
VoicePtr VoiceOf(const std::vector<FeatureKey>& keys) {
  VoicePtr voice = NewVoice();
  // EXPECT is used in the helpers that return a value, because a failing ASSERT does a bare return
  // and compiles only in void functions; a failure here is recorded and the helper goes on.
  EXPECT_EQ(Malloc_UnitData(&voice->units, static_cast<int32_t>(keys.size())), 1);
  voice->unit_count = static_cast<int32_t>(keys.size());
  // Feature keys lie packed, seven bytes per unit, so unit 2 starts at byte 14 of the column.
  for (size_t u = 0; u < keys.size(); ++u)
    std::memcpy(voice->units.feature_key + 7 * u, keys[u].data(), 7);
  return voice;
}

// Key i comes from seed + i, so calls with nearby seeds overlap: seeds 1 and 3 with four keys each
// share the keys made from 3 and 4. Tests that want unrelated contexts must start far apart.
std::vector<FeatureKey> VariedKeys(int n, uint32_t seed = 1) {
  std::vector<FeatureKey> keys;
  for (int i = 0; i < n; ++i)
    keys.push_back(qx::test::MakeUnit(seed + static_cast<uint32_t>(i), 0).feature_key);
  return keys;
}

// The table as plain values.
std::vector<PhoneClassEntry> Entries(const PhoneClassTable& table) {
  // Class order and member order are both kept, so comparing two of these vectors with == also
  // checks the order of the classes and of the units inside them.
  std::vector<PhoneClassEntry> out;
  for (uint32_t c = 0; c < table.class_count; ++c) {
    PhoneClassEntry e{table.keys[c], {}};
    for (uint32_t m = 0; m < table.member_counts[c]; ++m)
      e.members.push_back(table.class_members[c][m]);
    out.push_back(e);
  }
  return out;
}

// Groups the keys with the writer's own code rather than the reader's, so a mistake in
// Classify_PhoneUnit cannot hide in the file. The key length in the file follows the current
// language, so a caller that wants other keys must call this while its language is in force.
std::vector<uint8_t> ClassFile(const std::vector<FeatureKey>& keys) {
  std::vector<PhoneClassEntry> classes;
  EXPECT_TRUE(qx::BuildPhoneClasses(keys, &classes));
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(qx::EncodeClassIndex(static_cast<uint32_t>(keys.size()), classes, &bytes, &error))
      << error;
  return bytes;
}

// The keys differ in the position byte alone, so under the five-byte class keys two units share a
// class exactly when their positions are equal.
FeatureKey KeyWithPosition(uint8_t position) { return {1, 20, 30, 40, 50, position, 0}; }

TEST(ClassifyPhoneUnit, RunsOfEqualKeysBecomeClassesWithAscendingMembers) {
  // Keys by unit: K3 K1 K3 K2 K1 K3; sorted K1 K1 K2 K3 K3 K3.
  const std::vector<FeatureKey> keys = {KeyWithPosition(3), KeyWithPosition(1), KeyWithPosition(3),
                                        KeyWithPosition(2), KeyWithPosition(1), KeyWithPosition(3)};
  VoicePtr voice = VoiceOf(keys);
  ASSERT_EQ(Classify_PhoneUnit(&voice->classes, &voice->units, voice->unit_count), 1);
  const std::vector<PhoneClassEntry> classes = Entries(voice->classes);
  ASSERT_EQ(classes.size(), 3u);
  // Position 1 belongs to units 1 and 4, position 2 to unit 3, position 3 to units 0, 2 and 5.
  const std::vector<uint32_t> members[] = {{1, 4}, {3}, {0, 2, 5}};
  for (int c = 0; c < 3; ++c) {
    // Byte 3 of the class key holds the position. Classes must come in ascending key order, so
    // class 0 has position 1 and class 2 has position 3.
    EXPECT_EQ(classes[c].key[3], c + 1);
    EXPECT_EQ(classes[c].members, members[c]);
  }
}

TEST(ClassifyPhoneUnit, EqualsTheWritersIndependentGrouping) {
  // A voice with no units must classify with success too, and give no classes.
  for (int n : {0, 1, 2, 17, 18, 600}) {
    SCOPED_TRACE(n);
    const std::vector<FeatureKey> keys = VariedKeys(n, 77);
    VoicePtr voice = VoiceOf(keys);
    ASSERT_EQ(Classify_PhoneUnit(&voice->classes, &voice->units, voice->unit_count), 1);
    std::vector<PhoneClassEntry> expected;
    ASSERT_TRUE(qx::BuildPhoneClasses(keys, &expected));
    EXPECT_EQ(Entries(voice->classes), expected);
  }
}

TEST(MakePhoneClass, ClassesReadFromTheFileEqualThoseBuiltAndFillTheColumn) {
  const std::vector<FeatureKey> keys = VariedKeys(400, 5);
  qx::test::TempDir dir;
  const std::string path = qx::test::WriteSealedFile(dir, "class.idx", AsText(ClassFile(keys)));

  // Three voices over the same keys take the three routes: one only reads the file, one only
  // groups its units, and one goes through Make_PhoneClass, which also fills the units' class
  // column.
  VoicePtr read = VoiceOf(keys);
  ASSERT_EQ(Read_PhoneClass(read.get(), path.c_str()), 1);
  VoicePtr built = VoiceOf(keys);
  ASSERT_EQ(Classify_PhoneUnit(&built->classes, &built->units, built->unit_count), 1);
  EXPECT_EQ(Entries(read->classes), Entries(built->classes));

  VoicePtr made = VoiceOf(keys);
  ASSERT_EQ(Make_PhoneClass(made.get(), path.c_str()), 1);
  for (int32_t u = 0; u < made->unit_count; ++u) {
    // The column is checked from both sides: the class it names must list the unit among its
    // members, and a search with the unit's own seven-byte context must arrive at the same class.
    const uint32_t c = made->units.class_index[u];
    ASSERT_LT(c, made->classes.class_count);
    const auto* members = made->classes.class_members[c];
    // std::find returns the end pointer when nothing is found, so differing from the end means
    // that the unit is a member.
    EXPECT_NE(
        std::find(members, members + made->classes.member_counts[c], static_cast<uint32_t>(u)),
        members + made->classes.member_counts[c]);
    EXPECT_EQ(Find_Phone_Class(keys[u], &made->classes), static_cast<int32_t>(c));
  }
}

// A language whose class keys are all seven bytes of the context record.
int KeyOfTheWholeRecord(const PhoneContextEntry& entry, std::span<uint8_t, qx::kMaxClassKeyLength> key) {
  // This is the byte order of a unit's feature key, so the class key comes out as a plain copy of
  // the context, which the test below relies on when it compares the two byte by byte.
  const uint8_t bytes[] = {entry.LL, entry.L, entry.C, entry.R, entry.RR, entry.position, entry.flags};
  std::copy(std::begin(bytes), std::end(bytes), key.begin());
  return 1;
}

TEST(PhoneClassKeys, TheLanguageSetsTheirLengthAndTheirRoutine) {
  static constexpr qx::UnitDbHooks kSevenByteKeys{.get_feature_phone = &KeyOfTheWholeRecord};
  // Starts from a copy of the current language so that only the key length and the key routine
  // differ. The two belong together: the routine writes seven bytes, and class_key_length has to
  // say seven.
  qx::LanguageTable seven = qx::CurrentLanguage();
  seven.class_key_length = 7;
  seven.unitdb_hooks = &kSevenByteKeys;
  // Units 0 and 1 differ only in flag bits the core's key leaves out; unit 2
  // only in the phone two to the right, which it leaves out too.
  const std::vector<FeatureKey> keys = {{1, 20, 30, 40, 50, 6, 1}, {1, 20, 30, 40, 50, 6, 2},
                                        {1, 20, 30, 40, 51, 6, 1}};
  // The directory and path are declared outside the block because the file written under the
  // seven-byte language is read again after that language is gone.
  qx::test::TempDir dir;
  std::string path;
  {
    // Key length and routine are taken from the language in force, so classifying, encoding and
    // reading must happen while this object lives. At the closing brace the five-byte keys are
    // back.
    qx::test::ScopedLanguage scoped(seven);
    VoicePtr voice = VoiceOf(keys);
    ASSERT_EQ(Classify_PhoneUnit(&voice->classes, &voice->units, voice->unit_count), 1);
    ASSERT_EQ(voice->classes.class_count, 3u) << "all seven bytes tell the classes apart";
    for (size_t u = 0; u < keys.size(); ++u) {
      const int32_t c = Find_Phone_Class(keys[u], &voice->classes);
      ASSERT_GE(c, 0);
      EXPECT_EQ(voice->classes.keys[c], (PhoneClassKey{keys[u][0], keys[u][1], keys[u][2], keys[u][3], keys[u][4],
                                                        keys[u][5], keys[u][6]}));
    }
    // The class file stores the language's key length and its keys packed.
    const std::vector<uint8_t> bytes = ClassFile(keys);
    // A 9-byte header, then a 2-byte member count and a 7-byte key for each of the three classes,
    // then a 4-byte id for each of the three units: 9 + 27 + 12 = 48 bytes.
    ASSERT_EQ(bytes.size(), 9u + (2 + 7) * 3 + 4 * 3);
    // The key length follows the two 32-bit counts: units at byte 0 and classes at byte 4.
    EXPECT_EQ(bytes[8], 7);
    path = qx::test::WriteSealedFile(dir, "class.idx", AsText(bytes));
    VoicePtr read = VoiceOf(keys);
    ASSERT_EQ(Read_PhoneClass(read.get(), path.c_str()), 1);
    EXPECT_EQ(Entries(read->classes), Entries(voice->classes));
  }
  // The core's five-byte keys make one class of the three, and refuse a file
  // of seven-byte keys.
  VoicePtr voice = VoiceOf(keys);
  ASSERT_EQ(Classify_PhoneUnit(&voice->classes, &voice->units, voice->unit_count), 1);
  EXPECT_EQ(voice->classes.class_count, 1u);
  VoicePtr read = VoiceOf(keys);
  // The file is sound in itself, but its stored key length of 7 does not match the 5 now in force.
  // Reading it with the wrong stride would misplace the keys and the member lists, so it has to be
  // refused.
  EXPECT_EQ(Read_PhoneClass(read.get(), path.c_str()), 0);
}

// Little-endian, as in the files: 0x01020304 is stored as 04 03 02 01.
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
// The top byte is widened to unsigned before the shift; as a plain int, a byte of 0x80 or more
// shifted by 24 would land in the sign bit.
uint32_t Get32(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// One way of changing an encoded file, edited in place. An empty function means that no file is
// written at all, which must lead to building instead of refusal. The half-phone test uses the
// same type and passes 0 as the unit count.
struct ClassFileMutation {
  const char* what;
  // bytes, class count, unit count
  std::function<void(std::vector<uint8_t>&, uint32_t, uint32_t)> apply;
};

TEST(MakePhoneClass, ClassFilesThatDoNotFitTheUnitsAreRefusedAndMissingOnesBuilt) {
  const std::vector<FeatureKey> keys = VariedKeys(120, 9);
  VoicePtr reference = VoiceOf(keys);
  ASSERT_EQ(Classify_PhoneUnit(&reference->classes, &reference->units, reference->unit_count), 1);
  const std::vector<PhoneClassEntry> expected = Entries(reference->classes);
  // The member counts, two bytes each, start right after the 9-byte header.
  const auto counts_at = [](uint32_t c) { return 9 + 2 * size_t{c}; };
  // The keys follow the whole block of counts, five bytes each: with 10 classes, key 3 starts at 9
  // + 20 + 15 = 44.
  const auto keys_at = [](uint32_t classes, uint32_t c) {
    return 9 + 2 * size_t{classes} + 5 * size_t{c};
  };
  // The unit ids come last, after two count bytes and five key bytes per class. m runs over the
  // joined member lists and not within one class: with 10 classes, entry 5 starts at 9 + 70 + 20 =
  // 99.
  const auto members_at = [](uint32_t classes, uint32_t m) {
    return 9 + 7 * size_t{classes} + 4 * size_t{m};
  };

  // The edits aim at separate checks: header counts against the voice and the file's size, the
  // member counts, the ids, and the keys against their order and the units. The huge class count
  // matters for the arithmetic, since seven bytes times 0xFFFFFFFF is about 30 billion and wraps
  // in 32 bits.
  const ClassFileMutation mutations[] = {
      {"missing", nullptr},
      {"unit count one below the voice's",
       [](auto& b, uint32_t, uint32_t u) { Put32(b, 0, u - 1); }},
      {"unit count one above the voice's",
       [](auto& b, uint32_t, uint32_t u) { Put32(b, 0, u + 1); }},
      {"key length 7", [](auto& b, uint32_t, uint32_t) { b[8] = 7; }},
      {"no class", [](auto& b, uint32_t, uint32_t) { Put32(b, 4, 0); }},
      {"one class more", [](auto& b, uint32_t c, uint32_t) { Put32(b, 4, c + 1); }},
      {"huge class count", [](auto& b, uint32_t, uint32_t) { Put32(b, 4, 0xFFFFFFFF); }},
      {"a class without members",
       [&](auto& b, uint32_t, uint32_t) {
         // Class 0's members are handed to class 1, so the counts still add up to the unit count
         // and only the empty class is wrong. Editing the low byte is enough, because 120 units
         // cannot make a sum above 255.
         b[counts_at(1)] = static_cast<uint8_t>(b[counts_at(1)] + b[counts_at(0)]);
         b[counts_at(0)] = 0;
       }},
      {"counts one above the units", [&](auto& b, uint32_t, uint32_t) { ++b[counts_at(2)]; }},
      {"unit id past the voice",
       [&](auto& b, uint32_t c, uint32_t u) { Put32(b, members_at(c, 7), u); }},
      {"huge unit id",
       [&](auto& b, uint32_t c, uint32_t) { Put32(b, members_at(c, 0), 0xFFFFFFF0); }},
      {"a unit listed twice",
       [&](auto& b, uint32_t c, uint32_t) {
         // Entry 6 overwrites entry 5: the number of entries is right and the ids are in range,
         // yet one unit appears twice and another nowhere. Only a check that tracks which units
         // were seen notices this.
         Put32(b, members_at(c, 5), Get32(b, members_at(c, 6)));
       }},
      {"keys of two classes swapped",
       [&](auto& b, uint32_t c, uint32_t) {
         // Exchanges the five bytes of key 0 with those of key 1, which breaks the ascending order
         // the binary searches need and also puts units under a key that is not theirs.
         std::swap_ranges(b.begin() + static_cast<ptrdiff_t>(keys_at(c, 0)),
                          b.begin() + static_cast<ptrdiff_t>(keys_at(c, 1)),
                          b.begin() + static_cast<ptrdiff_t>(keys_at(c, 1)));
       }},
      {"a class key changed", [&](auto& b, uint32_t c, uint32_t) { b[keys_at(c, 3) + 3] ^= 0x40; }},
      {"last byte missing", [](auto& b, uint32_t, uint32_t) { b.pop_back(); }},
      {"cut after the header", [](auto& b, uint32_t, uint32_t) { b.resize(9); }},
      {"empty file", [](auto& b, uint32_t, uint32_t) { b.clear(); }},
  };
  for (const ClassFileMutation& m : mutations) {
    SCOPED_TRACE(m.what);
    qx::test::TempDir dir;
    // For the missing case this path stays as it is, naming a file that was never written.
    std::string path = dir.File("class.idx");
    if (m.apply) {
      std::vector<uint8_t> bytes = ClassFile(keys);
      m.apply(bytes, static_cast<uint32_t>(expected.size()), static_cast<uint32_t>(keys.size()));
      path = qx::test::WriteSealedFile(dir, "class.idx", AsText(bytes));
    }
    VoicePtr voice = VoiceOf(keys);
    // Taken after the voice is set up and before the read, so the comparison below shows whether a
    // read that gave up halfway left its file open.
    const int before = OpenDescriptorCount();
    EXPECT_EQ(Read_PhoneClass(voice.get(), path.c_str()), 0);
    // A refused file must leave the table empty and not half filled, even when the fault lies in
    // the last section and the counts and keys had already been read.
    EXPECT_EQ(voice->classes.class_count, 0u);
    EXPECT_EQ(voice->classes.members, nullptr);
    EXPECT_EQ(OpenDescriptorCount(), before);
    // A missing file is built from the units; a damaged one is a damaged
    // voice, refused (the classes built would not be those of the file).
    if (m.apply) {
      EXPECT_EQ(Make_PhoneClass(voice.get(), path.c_str()), 0);
      // The failure kind is what the loader's error code is derived from, so a refused class file
      // must be recorded as a class failure.
      EXPECT_EQ(voice->failure, qx::UnitDbFailure::kClasses);
      continue;
    }
    ASSERT_EQ(Make_PhoneClass(voice.get(), path.c_str()), 1);
    EXPECT_EQ(Entries(voice->classes), expected);
  }
}

TEST(MakePhoneClass, FailsWithoutPhoneFeatures) {
  qx::LanguageTable no_phones = qx::CurrentLanguage();
  no_phones.phone_tables = nullptr;
  // The voice is set up before the language is replaced, so only Make_PhoneClass runs without
  // phone tables.
  VoicePtr voice = VoiceOf(VariedKeys(10));
  qx::test::ScopedLanguage language(no_phones);
  // The path does not exist, so the classes would have to be built from the units, and building
  // needs the phone tables to form the keys.
  EXPECT_EQ(Make_PhoneClass(voice.get(), "/nonexistent/class.idx"), 0);
  EXPECT_EQ(voice->failure, qx::UnitDbFailure::kClasses);
  EXPECT_EQ(qx::UnitDbLoadErrorCode(voice->failure), 7);
  EXPECT_EQ(voice->classes.class_count, 0u);
}

// half is 1 for left and 2 for right, while the index arrays count from 0, so callers looping over
// h pass h + 1.
HalfPhoneKey HalfKey(const PhoneClassTable& table, uint32_t c, int half) {
  HalfPhoneKey key{};
  EXPECT_EQ(GetFeature_Ph2HalfPhone(table.keys[c], key, half), 1);
  return key;
}

// Each order lists every class once, with non-decreasing half-phone keys.
void ExpectSortedPermutation(const PhoneClassTable& table, const HalfPhoneClassIndex& index) {
  for (int h = 0; h < 2; ++h) {
    // ASSERT in this void helper leaves only the helper, not the calling test. It must stop here,
    // since the count bounds the copy below.
    ASSERT_EQ(index.count[h], static_cast<int32_t>(table.class_count));
    std::vector<uint32_t> order(index.order[h], index.order[h] + index.count[h]);
    std::vector<uint32_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // Sorting a copy must give 0, 1, 2 and so on without gap or repeat, which proves that no class
    // is missing or listed twice. It also has to come before the key checks, which use the entries
    // as indices into the class keys.
    for (uint32_t c = 0; c < sorted.size(); ++c) ASSERT_EQ(sorted[c], c);
    // Starts at 1 to compare neighbours, so orders of no class or one class pass without a
    // comparison. Equal neighbours are allowed, because different classes can share a half-phone
    // key.
    for (size_t i = 1; i < order.size(); ++i) {
      EXPECT_LE(HalfKey(table, order[i - 1], h + 1), HalfKey(table, order[i], h + 1))
          << "half " << h << " at " << i;
    }
  }
}

TEST(BuildHalfPhoneClass, OrdersEveryClassByHalfPhoneKey) {
  for (int n : {0, 1, 2, 3, 17, 300, 2000}) {
    SCOPED_TRACE(n);
    VoicePtr voice = VoiceOf(VariedKeys(n, 3));
    ASSERT_EQ(Classify_PhoneUnit(&voice->classes, &voice->units, voice->unit_count), 1);
    // The half-phone orders are made from the class table, so the classes must be there first.
    // With no units both steps must still succeed.
    ASSERT_EQ(Build_HalfPhoneClass(&voice->half_classes, &voice->classes), 1);
    ExpectSortedPermutation(voice->classes, voice->half_classes);
  }
}

// A voice with classes built and the half-phone file the writer produces.
struct HalfPhoneVoice {
  VoicePtr voice;
  // Class indices in half-phone key order, element 0 for the left half and 1 for the right.
  std::array<std::vector<uint32_t>, 2> orders;
};

// The voice's own half_classes is left unfilled; the writer's orders are only returned beside it.
// A test then either encodes them into a file to read or calls Build_HalfPhoneClass before it
// searches.
HalfPhoneVoice VoiceWithHalfPhoneOrders(int units) {
  const std::vector<FeatureKey> keys = VariedKeys(units, 11);
  HalfPhoneVoice v{VoiceOf(keys), {}};
  EXPECT_EQ(Classify_PhoneUnit(&v.voice->classes, &v.voice->units, v.voice->unit_count), 1);
  const std::vector<PhoneClassEntry> classes = Entries(v.voice->classes);
  EXPECT_TRUE(qx::BuildHalfPhoneOrders(classes, &v.orders));
  return v;
}

// Two orders agree when they list the same key sequence and the same set of
// classes under each key (equal keys may come in either order).
void ExpectSameOrder(const PhoneClassTable& table, const HalfPhoneClassIndex& a,
                     const HalfPhoneClassIndex& b) {
  for (int h = 0; h < 2; ++h) {
    // The loop below reads b up to a's count, so unequal counts must stop the helper.
    ASSERT_EQ(a.count[h], b.count[h]);
    // Classes are gathered under their key, so ties may stand either way round: if classes 4 and 7
    // share a key, the orders 4 7 2 and 7 4 2 agree, while 4 2 7 does not.
    std::map<HalfPhoneKey, std::multiset<uint32_t>> runs_a;
    std::map<HalfPhoneKey, std::multiset<uint32_t>> runs_b;
    for (int32_t i = 0; i < a.count[h]; ++i) {
      EXPECT_EQ(HalfKey(table, a.order[h][i], h + 1), HalfKey(table, b.order[h][i], h + 1));
      runs_a[HalfKey(table, a.order[h][i], h + 1)].insert(a.order[h][i]);
      runs_b[HalfKey(table, b.order[h][i], h + 1)].insert(b.order[h][i]);
    }
    EXPECT_EQ(runs_a, runs_b);
  }
}

TEST(MakeHalfPhoneClass, OrdersReadFromTheFileEqualThoseBuilt) {
  HalfPhoneVoice v = VoiceWithHalfPhoneOrders(500);
  qx::test::TempDir dir;
  const std::string path =
      qx::test::WriteSealedFile(dir, "classhp.idx", AsText(qx::EncodeHalfPhoneClassIndex(v.orders[0], v.orders[1])));
  ASSERT_EQ(Read_HalfPhoneClass(v.voice.get(), path.c_str()), 1);
  // The order in the file must be taken over exactly, ties included. Against the reader's own
  // builder only agreement up to ties is asked for below, since the two need not arrange equal
  // keys alike.
  for (int h = 0; h < 2; ++h) {
    EXPECT_EQ(
        std::vector<uint32_t>(v.voice->half_classes.order[h],
                              v.voice->half_classes.order[h] + v.voice->half_classes.count[h]),
        v.orders[h]);
  }
  HalfPhoneClassIndex built{};
  ASSERT_EQ(Build_HalfPhoneClass(&built, &v.voice->classes), 1);
  ExpectSameOrder(v.voice->classes, v.voice->half_classes, built);
  // This index is a local of the test and not part of the voice, so releasing the voice would not
  // free it.
  Close_HalfPhoneClass(&built);
}

TEST(MakeHalfPhoneClass, FilesThatDoNotFitTheClassesAreRefusedAndMissingOnesBuilt) {
  HalfPhoneVoice v = VoiceWithHalfPhoneOrders(300);
  const uint32_t classes = v.voice->classes.class_count;
  ASSERT_GT(classes, 10u);
  // Positions of the left and right lists in the file.
  const size_t left = 4;
  // The file holds the left count, the left list, the right count and the right list, in 4-byte
  // values. With 100 classes the left list fills bytes 4 to 403, the right count sits at 404 and
  // the right list starts at 408; right - 4 is therefore the right count.
  const size_t right = 8 + 4 * size_t{classes};
  // The last class of an order has a key greater than the first one's.
  ASSERT_LT(HalfKey(v.voice->classes, v.orders[0].front(), 1),
            HalfKey(v.voice->classes, v.orders[0].back(), 1));
  ASSERT_LT(HalfKey(v.voice->classes, v.orders[1].front(), 2),
            HalfKey(v.voice->classes, v.orders[1].back(), 2));
  // Exchanges the first and last entries. The list still names each class once, so only the key
  // order is wrong, and it surely is, because the checks above showed that the two ends have
  // different keys.
  const auto swap_ends = [classes](std::vector<uint8_t>& b, size_t list) {
    for (int i = 0; i < 4; ++i) std::swap(b[list + i], b[list + 4 * (classes - 1) + i]);
  };
  // Two neighbours of the left order with equal keys: listing the first
  // twice keeps the order sorted but drops the second class.
  size_t twin = 0;
  // Stops at the first pair of equal neighbours. The bound is tested before the keys, so twin + 1
  // is never read past the end; without such a pair the check below ends the test.
  while (twin + 1 < v.orders[0].size() && HalfKey(v.voice->classes, v.orders[0][twin], 1) !=
                                              HalfKey(v.voice->classes, v.orders[0][twin + 1], 1)) {
    ++twin;
  }
  ASSERT_LT(twin + 1, v.orders[0].size()) << "the fixture has classes of equal left half-phone keys";
  // Valid class indices end at the class count minus one, so writing the count itself gives the
  // smallest invalid index. Cutting at right - 4 leaves a complete left half and not even a count
  // for the right one.
  const ClassFileMutation mutations[] = {
      {"missing", nullptr},
      {"left list not in key order", [&](auto& b, uint32_t, uint32_t) { swap_ends(b, left); }},
      {"right list not in key order", [&](auto& b, uint32_t, uint32_t) { swap_ends(b, right); }},
      {"left count one short", [](auto& b, uint32_t c, uint32_t) { Put32(b, 0, c - 1); }},
      {"right count one more", [&](auto& b, uint32_t c, uint32_t) { Put32(b, right - 4, c + 1); }},
      {"huge count", [](auto& b, uint32_t, uint32_t) { Put32(b, 0, 0xFFFFFFFF); }},
      {"class index past the classes",
       [&](auto& b, uint32_t c, uint32_t) { Put32(b, right + 8, c); }},
      {"a class twice, another missing",
       [&](auto& b, uint32_t, uint32_t) { Put32(b, left + 4 * (twin + 1), v.orders[0][twin]); }},
      {"last byte missing", [](auto& b, uint32_t, uint32_t) { b.pop_back(); }},
      {"only the left half", [&](auto& b, uint32_t, uint32_t) { b.resize(right - 4); }},
  };
  HalfPhoneClassIndex built{};
  ASSERT_EQ(Build_HalfPhoneClass(&built, &v.voice->classes), 1);
  for (const ClassFileMutation& m : mutations) {
    SCOPED_TRACE(m.what);
    qx::test::TempDir dir;
    std::string path = dir.File("classhp.idx");
    if (m.apply) {
      std::vector<uint8_t> bytes = qx::EncodeHalfPhoneClassIndex(v.orders[0], v.orders[1]);
      // The unit count is passed as 0 because none of these edits uses it; a half-phone file
      // speaks of classes only.
      m.apply(bytes, classes, 0);
      path = qx::test::WriteSealedFile(dir, "classhp.idx", AsText(bytes));
    }
    const int before = OpenDescriptorCount();
    EXPECT_EQ(Read_HalfPhoneClass(v.voice.get(), path.c_str()), 0);
    // One voice serves the whole loop, and the missing case, which runs first, leaves freshly
    // built orders in it. The next failing read therefore has to drop those as well, or stale
    // orders would pass for the content of a refused file.
    EXPECT_EQ(v.voice->half_classes.order[0], nullptr);
    EXPECT_EQ(v.voice->half_classes.order[1], nullptr);
    EXPECT_EQ(OpenDescriptorCount(), before);
    if (m.apply) {
      EXPECT_EQ(Make_HalfPhoneClass(v.voice.get(), path.c_str()), 0) << "a damaged file is refused, not rebuilt";
      continue;
    }
    ASSERT_EQ(Make_HalfPhoneClass(v.voice.get(), path.c_str()), 1);
    for (int h = 0; h < 2; ++h) {
      // Exact equality is right here, ties included, since both orders come from the same builder
      // over the same classes.
      EXPECT_TRUE(std::equal(built.order[h], built.order[h] + built.count[h],
                             v.voice->half_classes.order[h],
                             v.voice->half_classes.order[h] + v.voice->half_classes.count[h]));
    }
  }
  Close_HalfPhoneClass(&built);
}

// A table over the given keys, as the reader would hold it.
struct ManualTable {
  std::vector<PhoneClassKey> keys;
  // Only the class count and the key pointer are set; members and counts stay null. That is enough
  // for the key searches but not for code that walks the members.
  PhoneClassTable table{};
  // table.keys points into the vector of this same object, so a copy of the struct would still
  // point at the original's keys. The keys must be given in ascending order, as the searches halve
  // the range.
  explicit ManualTable(std::vector<PhoneClassKey> k) : keys(std::move(k)) {
    table.class_count = static_cast<uint32_t>(keys.size());
    table.keys = keys.data();
  }
};

// Stops at the terminator or at the key's capacity, whichever comes first, and leaves the
// remaining bytes zero: "B\x80" becomes 42 80 00 and so on in hex.
PhoneClassKey K(const char* text) {
  PhoneClassKey key{};
  for (size_t i = 0; i < key.size() && text[i] != '\0'; ++i) key[i] = static_cast<uint8_t>(text[i]);
  return key;
}

TEST(BsearchClassDim, CountsTheRunOfClassesAgreeingInTheFirstBytes) {
  ManualTable t({K("AAxxx"), K("ABaaa"), K("ABbbb"), K("ABccc"), K("ACxxx")});
  struct Case {
    const char* key;
    int32_t d;
    int32_t count;
    int32_t first;
  };
  // With d = 2 the key ABzzz is compared as AB, which classes 1 to 3 share: count 3, first 1. With
  // d = 4, ABbbz still matches ABbbb. A d of 0 or less compares nothing, so all five classes
  // match; a d beyond the key compares the whole key. With no match the count is 0 and first is
  // -1.
  const Case cases[] = {
      {"ABzzz", 2, 3, 1}, {"ABbbb", 5, 1, 2},  {"ABbbz", 4, 1, 2},  {"AAxxx", 2, 1, 0},
      {"ACxxx", 2, 1, 4}, {"A????", 1, 5, 0},  {"ADxxx", 2, 0, -1}, {"A0xxx", 2, 0, -1},
      {"ZZZZZ", 0, 5, 0}, {"ZZZZZ", -2, 5, 0}, {"ABbbb", 9, 1, 2},
  };
  for (const Case& c : cases) {
    int32_t first = -1;
    EXPECT_EQ(bsearch_class_dim(&t.table, K(c.key), c.d, &first), c.count) << c.key << " d=" << c.d;
    EXPECT_EQ(first, c.first) << c.key << " d=" << c.d;
  }
  ManualTable empty({});
  int32_t first = -1;
  EXPECT_EQ(bsearch_class_dim(&empty.table, K("AAxxx"), 5, &first), 0);
}

TEST(BsearchClass, FindsEveryKeyAtItsIndexAndNothingElse) {
  for (int n : {0, 1, 2, 3, 4, 7, 64}) {
    std::vector<PhoneClassKey> keys;
    // The keys get the even values 2, 4, 6 and so on, which leaves an odd value free before,
    // between and after them. The largest absent value, 2 * 64 + 1 = 129, still fits in the byte.
    for (int i = 0; i < n; ++i) keys.push_back({0, 0, 0, static_cast<uint8_t>(2 * i + 2), 0});
    ManualTable t(keys);
    for (int i = 0; i < n; ++i) EXPECT_EQ(bsearch_class(&t.table, keys[i]), i) << n;
    // There is one gap more than there are keys, hence i <= n. For n = 3 the keys are 2, 4, 6 and
    // the absent values 1, 3, 5, 7; for n = 0 only the empty search is tried.
    for (int i = 0; i <= n; ++i) {
      const PhoneClassKey absent = {0, 0, 0, static_cast<uint8_t>(2 * i + 1), 0};
      EXPECT_EQ(bsearch_class(&t.table, absent), -1) << n << " " << i;
    }
  }
}

TEST(SearchHalfPhoneClass, RunsOfMatchingClassesByKeyLength) {
  HalfPhoneVoice v = VoiceWithHalfPhoneOrders(400);
  ASSERT_EQ(Build_HalfPhoneClass(&v.voice->half_classes, &v.voice->classes), 1);
  const PhoneClassTable& table = v.voice->classes;
  for (uint32_t c = 0; c < table.class_count; c += 3) {
    // A class's members share its key, so the context of the first one is enough to search for the
    // class.
    const uint32_t unit = table.class_members[c][0];
    FeatureKey feature{};
    std::memcpy(feature.data(), v.voice->units.feature_key + 7 * unit, 7);
    for (int half : {1, 2}) {
      const HalfPhoneKey target = HalfKey(table, c, half);
      for (int32_t d : {10, 7, 3, 1}) {
        SCOPED_TRACE("class " + std::to_string(c) + " half " + std::to_string(half) + " d " +
                     std::to_string(d));
        // The last field is the input, the number of leading key bytes to compare; the search
        // fills in the first two. Ten is the full length of a half-phone key.
        HalfPhoneClassRun run{nullptr, 0, d};
        ASSERT_EQ(Find_HalfPhone_Class(&run, feature, half, v.voice.get()), 1);
        const uint32_t* order = v.voice->half_classes.order[half - 1];
        const int32_t n = v.voice->half_classes.count[half - 1];
        // Says whether the class at place i of the order shares the first d key bytes with the
        // target, worked out directly from the class table and independent of the search.
        const auto agrees = [&](int32_t i) {
          return std::memcmp(HalfKey(table, order[i], half).data(), target.data(),
                             static_cast<size_t>(d)) == 0;
        };
        // run.first points into the voice's own order array, so the difference is the run's
        // position in it.
        const int32_t start = static_cast<int32_t>(run.first - order);
        for (int32_t i = start; i < start + run.count; ++i) EXPECT_TRUE(agrees(i));
        // The order is sorted by key, so agreeing classes stand side by side. If the neighbours
        // just outside the run disagree, the run is complete; at either end of the order there is
        // no neighbour to look at.
        if (start > 0) {
          EXPECT_FALSE(agrees(start - 1));
        }
        if (start + run.count < n) {
          EXPECT_FALSE(agrees(start + run.count));
        }
        EXPECT_NE(std::find(run.first, run.first + run.count, c), run.first + run.count);
      }
    }
  }
}

// An index put together without the classes' half-phone keys (only the
// orders) is searched by forming the keys as the search goes: the same runs.
TEST(SearchHalfPhoneClass, AnIndexWithoutKeysGivesTheSameRuns) {
  HalfPhoneVoice v = VoiceWithHalfPhoneOrders(400);
  ASSERT_EQ(Build_HalfPhoneClass(&v.voice->half_classes, &v.voice->classes), 1);
  const PhoneClassTable& table = v.voice->classes;
  for (uint32_t c = 0; c < table.class_count; c += 7) {
    for (int half : {1, 2}) {
      // The search below is given no half number: the key itself has to tell which of the two
      // orders is meant.
      const HalfPhoneKey key = HalfKey(table, c, half);
      for (int32_t d : {10, 6, 2, 0}) {
        HalfPhoneClassRun with{nullptr, 0, d};
        ASSERT_EQ(search_HalfPhoneClass(&with, key, v.voice.get()), 1);
        HalfPhoneClassIndex& index = v.voice->half_classes;
        // The two key arrays of this half are taken out for one search and kept here, since the
        // index owns them.
        HalfPhoneKey* keys = index.keys[half - 1];
        qx::PackedHalfPhoneKey* packed = index.ordered_keys[half - 1];
        index.keys[half - 1] = nullptr;
        index.ordered_keys[half - 1] = nullptr;
        HalfPhoneClassRun without{nullptr, 0, d};
        const int found = search_HalfPhoneClass(&without, key, v.voice.get());
        // Put back before the result is asserted. A failing ASSERT returns from the test at once,
        // and the voice would then be released with these arrays detached.
        index.keys[half - 1] = keys;
        index.ordered_keys[half - 1] = packed;
        ASSERT_EQ(found, 1);
        // Compares pointers, so both searches must land on the same place in the same order array,
        // not merely on equal classes.
        EXPECT_EQ(without.first, with.first) << c << " " << half << " " << d;
        EXPECT_EQ(without.count, with.count) << c << " " << half << " " << d;
      }
    }
  }
}

// The longest beginning of a target's key that some class shares, against
// every class's key, and the searches that find classes up to it only.
TEST(SearchHalfPhoneClass, TheLongestSharedBeginningOfAKey) {
  HalfPhoneVoice v = VoiceWithHalfPhoneOrders(300);
  ASSERT_EQ(Build_HalfPhoneClass(&v.voice->half_classes, &v.voice->classes), 1);
  const PhoneClassTable& table = v.voice->classes;
  const std::vector<FeatureKey> targets = VariedKeys(60, 9001);  // mostly contexts of no class
  for (const FeatureKey& feature : targets) {
    for (int half : {1, 2}) {
      // A target's key is formed in two steps: its context gives the class key, and the class key
      // gives the key of the chosen half.
      PhoneClassKey class_key{};
      ASSERT_EQ(GetFeature_Phone(qx::PhoneContextFromBytes(feature), class_key), 1);
      HalfPhoneKey key{};
      ASSERT_EQ(GetFeature_Ph2HalfPhone(class_key, key, half), 1);
      int32_t expected = 0;
      for (uint32_t c = 0; c < table.class_count; ++c) {
        const HalfPhoneKey other = HalfKey(table, c, half);
        // Counts the leading bytes shared with this class's key. The largest such count over the
        // classes is the answer: if the best class agrees in the first four bytes and differs in
        // the fifth, it is 4.
        int32_t common = 0;
        while (common < 10 && other[static_cast<size_t>(common)] == key[static_cast<size_t>(common)]) ++common;
        expected = std::max(expected, common);
      }
      const int32_t longest = qx::LongestHalfPhoneMatch(feature, half, v.voice.get());
      EXPECT_EQ(longest, expected);
      HalfPhoneClassRun run{nullptr, 0, longest};
      EXPECT_EQ(Find_HalfPhone_Class(&run, feature, half, v.voice.get()), 1);
      // One byte more than the longest match must find nothing. At 10 there is no longer length to
      // try, because greater lengths compare the whole key and would match again.
      if (longest < 10) {
        run = {nullptr, 0, longest + 1};
        EXPECT_EQ(Find_HalfPhone_Class(&run, feature, half, v.voice.get()), 0);
      }
    }
  }
  VoicePtr empty = NewVoice();
  // -1 means that there was nothing to search or no such half. It is kept apart from 0, which says
  // that classes exist but none shares even the first byte.
  EXPECT_EQ(qx::LongestHalfPhoneMatch(targets[0], 1, empty.get()), -1);
  EXPECT_EQ(qx::LongestHalfPhoneMatch(targets[0], 3, v.voice.get()), -1) << "no such half";
}

// The runs of one key found one after another, each stepped out to from the
// last or from the key's place, against a search of the whole order: lengths
// shrinking (the class search's relaxing), then growing and jumping about,
// for keys of classes and keys of none, with and without packed keys.
TEST(SearchHalfPhoneClass, RunsOfOneKeyAgreeWithWholeSearches) {
  HalfPhoneVoice v = VoiceWithHalfPhoneOrders(300);
  ASSERT_EQ(Build_HalfPhoneClass(&v.voice->half_classes, &v.voice->classes), 1);
  const PhoneClassTable& table = v.voice->classes;
  std::vector<HalfPhoneKey> keys;
  // c advances by 5, so its parity alternates and the keys take turns between left and right:
  // class 0 gives a left key, class 5 a right one, class 10 a left one.
  for (uint32_t c = 0; c < table.class_count; c += 5) keys.push_back(HalfKey(table, c, 1 + static_cast<int>(c % 2)));
  for (const FeatureKey& feature : VariedKeys(40, 4242)) {
    for (int half : {1, 2}) {
      HalfPhoneKey key{};
      ASSERT_TRUE(qx::TargetHalfPhoneKey(feature, half, &key));
      keys.push_back(key);
    }
  }
  // The sequence matters, because one HalfPhoneRuns object answers all of these lengths and may
  // start from the run it found last. The repeated 5 asks for the same run again; 12 and -2 lie
  // outside the key's length.
  const std::vector<int32_t> lengths = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 3, 10, 5, 5, 12, -2, 1, 7};
  for (const bool packed : {true, false}) {
    HalfPhoneClassIndex& index = v.voice->half_classes;
    // The index owns the packed keys, so the pointers are saved before the second pass clears
    // them. index.keys stays in place, unlike in the test above that removes both.
    qx::PackedHalfPhoneKey* ordered[2] = {index.ordered_keys[0], index.ordered_keys[1]};
    if (!packed) index.ordered_keys[0] = index.ordered_keys[1] = nullptr;
    for (const HalfPhoneKey& key : keys) {
      qx::HalfPhoneRuns runs(key, v.voice.get());
      EXPECT_EQ(runs.longest(), qx::LongestHalfPhoneMatch(key, v.voice.get()));
      for (const int32_t d : lengths) {
        HalfPhoneClassRun whole{nullptr, 0, d};
        // The count starts at a wrong value of 5, so a Find that fails without resetting it is
        // caught by the comparison with the whole search.
        HalfPhoneClassRun stepped{nullptr, 5, d};
        const int expected = search_HalfPhoneClass(&whole, key, v.voice.get());
        EXPECT_EQ(runs.Find(&stepped), expected) << packed << " " << d;
        EXPECT_EQ(stepped.first, whole.first) << packed << " " << d;
        EXPECT_EQ(stepped.count, whole.count) << packed << " " << d;
      }
    }
    // The loop above uses only EXPECT, so nothing returns early and this restoring is reached even
    // after a mismatch.
    index.ordered_keys[0] = ordered[0];
    index.ordered_keys[1] = ordered[1];
  }
  // A null voice must be tolerated: the longest match is -1, and Find fails and resets the count
  // of 3 to 0. A voice without classes behaves the same way below.
  qx::HalfPhoneRuns none(keys[0], nullptr);
  HalfPhoneClassRun run{nullptr, 3, 0};
  EXPECT_EQ(none.longest(), -1);
  EXPECT_EQ(none.Find(&run), 0);
  EXPECT_EQ(run.count, 0);
  VoicePtr empty = NewVoice();
  qx::HalfPhoneRuns in_empty(keys[0], empty.get());
  EXPECT_EQ(in_empty.longest(), -1);
  EXPECT_EQ(in_empty.Find(&run), 0);
}

TEST(SearchHalfPhoneClass, NoMatchEmptyOrdersAndKeyLengthLimits) {
  HalfPhoneVoice v = VoiceWithHalfPhoneOrders(200);
  ASSERT_EQ(Build_HalfPhoneClass(&v.voice->half_classes, &v.voice->classes), 1);
  const int32_t n = v.voice->half_classes.count[1];

  HalfPhoneKey absent{};
  absent.fill(0xFE);  // a right-half key no class has
  // The count starts at 7 to show that a search without a match clears it and does not leave the
  // caller an old run.
  HalfPhoneClassRun run{nullptr, 7, 10};
  EXPECT_EQ(search_HalfPhoneClass(&run, absent, v.voice.get()), 0);
  EXPECT_EQ(run.count, 0);
  EXPECT_EQ(run.first, nullptr);

  // Even when no byte is compared, the key still decides the order: this one belongs to the right
  // half, so the run is the whole right order.
  for (int32_t d : {0, -5}) {
    run = {nullptr, 0, d};  // nothing compared: every class matches
    ASSERT_EQ(search_HalfPhoneClass(&run, absent, v.voice.get()), 1);
    EXPECT_EQ(run.count, n);
    EXPECT_EQ(run.first, v.voice->half_classes.order[1]);
  }

  const HalfPhoneKey key = HalfKey(v.voice->classes, 0, 1);
  HalfPhoneClassRun ten{nullptr, 0, 10};
  HalfPhoneClassRun more{nullptr, 0, 50};  // compares the whole key, no further
  ASSERT_EQ(search_HalfPhoneClass(&ten, key, v.voice.get()), 1);
  ASSERT_EQ(search_HalfPhoneClass(&more, key, v.voice.get()), 1);
  EXPECT_EQ(more.first, ten.first);
  EXPECT_EQ(more.count, ten.count);

  VoicePtr empty = NewVoice();
  run = {nullptr, 0, 10};
  EXPECT_EQ(search_HalfPhoneClass(&run, key, empty.get()), 0);
  const FeatureKey feature{};
  EXPECT_EQ(Find_HalfPhone_Class(&run, feature, 3, v.voice.get()), 0);  // no such half
  EXPECT_EQ(run.count, 0);
}

TEST(DistTables, ComputedTableValues) {
  VoicePtr voice = NewVoice();
  ASSERT_EQ(Make_Dist_Table(voice.get()), 1);
  // The values fit the squared difference divided by the mean: 3 and 2 give 1 / 2.5 = 0.4, 2 and 0
  // give 4 / 1 = 4, and 255 and 0 give 65025 / 127.5 = 510. For 0 and 0 the mean is zero, and the
  // entry must be 0 and not a division by zero.
  const DistTable& t = voice->computed_table;
  EXPECT_EQ(t.n, 256);
  EXPECT_FLOAT_EQ(DistTableValue(t, 0, 0), 0.0f);
  EXPECT_FLOAT_EQ(DistTableValue(t, 2, 0), 4.0f);
  EXPECT_FLOAT_EQ(DistTableValue(t, 3, 2), 0.4f);
  EXPECT_FLOAT_EQ(DistTableValue(t, 2, 3), 0.4f);
  EXPECT_FLOAT_EQ(DistTableValue(t, 255, 0), 510.0f);
  EXPECT_FLOAT_EQ(DistTableValue(t, 7, 7), 0.0f);
  // Only the lower triangle is stored, row r having r + 1 values. Row 255 starts at 255 * 256 / 2
  // = 32640, and its 256 values end exactly at the total of 32896.
  EXPECT_EQ(t.rows[255] + 256, t.values + 256 * 257 / 2);
}

// values must hold the rows of the lower triangle one after another, n * (n + 1) / 2 of them:
// three rows take six values.
std::vector<uint8_t> DistFile(uint16_t n, std::vector<float> values) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(qx::EncodeDistTable(n, values, &bytes, &error)) << error;
  return bytes;
}

TEST(DistTables, CepstralTableRowsStartAtTheirTriangleOffsets) {
  qx::test::TempDir dir;
  const std::string path = qx::test::WriteSealedFile(dir, "cepdist.tbl", AsText(DistFile(3, {1, 2, 3, 4, 5, 6})));
  VoicePtr voice = NewVoice();
  ASSERT_EQ(Read_Dist_Table(&voice->cepstral_table, path.c_str()), 1);
  const DistTable& t = voice->cepstral_table;
  ASSERT_EQ(t.n, 3);
  // Row r starts at r * (r + 1) / 2, so row 2 starts at 3. The lookup of (1, 2) has to swap its
  // arguments and read row 2, column 1, which is the fifth value.
  EXPECT_EQ(t.rows[2], t.values + 3);
  EXPECT_FLOAT_EQ(t.rows[2][0], 4.0f);
  EXPECT_FLOAT_EQ(DistTableValue(t, 1, 2), 5.0f);
  EXPECT_FLOAT_EQ(DistTableValue(t, 2, 2), 6.0f);
  EXPECT_FLOAT_EQ(DistTableValue(t, 1, 1), 3.0f);
}

TEST(DistTables, MissingOrShortFilesFailTheLoadWithCodeSix) {
  struct Case {
    const char* what;
    std::string bytes;  // empty: no file
    bool write;
    // This reader reports failure as -1, unlike the class readers, which return 0.
    int result;
    uint16_t n;
  };
  const std::string three(AsText(DistFile(3, {1, 2, 3, 4, 5, 6})));
  // 0xFFFF rows would need 65535 * 65536 / 2 = 2147450880 values, while only 64 bytes follow. The
  // size has to be checked without overflow.
  const std::string big_n = std::string("\xFF\xFF", 2) + std::string(64, '\0');
  // A table of no rows is valid, and bytes after the last needed value are ignored. The strings
  // with zero bytes are given an explicit length, because a plain literal would end at the first
  // zero.
  const Case cases[] = {
      {"no file", "", false, -1, 0},
      {"empty file", "", true, -1, 0},
      {"one byte", std::string("\x03", 1), true, -1, 0},
      {"last value short", three.substr(0, three.size() - 1), true, -1, 0},
      {"row count larger than the values", big_n, true, -1, 0},
      {"no rows", std::string("\0\0", 2), true, 1, 0},
      {"longer than needed", three + "extra", true, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qx::test::TempDir dir;
    const std::string path = c.write ? qx::test::WriteSealedFile(dir, "cepdist.tbl", c.bytes) : dir.File("cepdist.tbl");
    VoicePtr voice = NewVoice();
    const int before = OpenDescriptorCount();
    EXPECT_EQ(Read_Dist_Table(&voice->cepstral_table, path.c_str()), c.result);
    EXPECT_EQ(OpenDescriptorCount(), before);
    // A failed read must leave a row count of 0, so that no lookup goes to a table without values.
    EXPECT_EQ(voice->cepstral_table.n, c.n);
    if (c.result < 0) {
      EXPECT_EQ(voice->cepstral_table.values, nullptr);
    }
  }
  EXPECT_EQ(qx::UnitDbLoadErrorCode(qx::UnitDbFailure::kDistTable), 6);
}

TEST(ClassHelpers, KeyComparisons) {
  struct Case {
    const char* a;
    const char* b;
    int32_t d;
    int32_t full;
    int32_t dim;
  };
  // Bytes compare as unsigned: 0x80 is greater than 0x7f, where signed characters would say the
  // opposite. A d of 0 makes any two keys equal, and a d of 9, beyond the five letters, gives the
  // same answer as the full comparison.
  const Case cases[] = {
      {"ABCDE", "ABCDE", 5, 0, 0},   {"ABCDE", "ABCDF", 4, -1, 0}, {"ABCDF", "ABCDE", 5, 1, 1},
      {"B\x80", "B\x7f", 2, 1, 1},   {"AAAAA", "BAAAA", 0, -1, 0}, {"AAAAA", "BAAAA", 1, -1, -1},
      {"ABCDE", "ABCDF", 9, -1, -1},
  };
  for (const Case& c : cases) {
    const PhoneClassKey a = K(c.a);
    const PhoneClassKey b = K(c.b);
    EXPECT_EQ(compare_feat(a.data(), b.data()), c.full) << c.a << " " << c.b;
    EXPECT_EQ(compare_feat_dim(a.data(), b.data(), c.d), c.dim) << c.a << " " << c.b << " " << c.d;
  }
}

TEST(ClassHelpers, DistancesSetsAndTrainingKeys) {
  // Squared difference over the mean: 4 / 2 = 2 for 3 and 1. For -1 and 1 the mean is zero, and
  // the result is defined as 0.
  EXPECT_FLOAT_EQ(find_normalized_dist(3, 1), 2.0f);
  EXPECT_FLOAT_EQ(find_normalized_dist(0, 0), 0.0f);
  EXPECT_FLOAT_EQ(find_normalized_dist(-1, 1), 0.0f);
  EXPECT_FLOAT_EQ(find_mean_normalized_dist(3, 1), 1.0f);
  EXPECT_FLOAT_EQ(find_mean_normalized_dist(2, -2), 0.0f);

  // The first occurrence counts, so 5 is found at 0 and not at 2. Zero is an ordinary element and
  // no terminator: it is found at 3 when the length covers it and is absent when the length is 3.
  const uint8_t set[] = {5, 9, 5, 0};
  EXPECT_EQ(FindIndexInSet(5, set, 4), 0);
  EXPECT_EQ(FindIndexInSet(0, set, 4), 3);
  EXPECT_EQ(FindIndexInSet(0, set, 3), -1);
  EXPECT_EQ(FindIndexInSet(9, set, 0), -1);

  VoicePtr voice = VoiceOf(VariedKeys(50));
  ASSERT_EQ(Classify_PhoneUnit(&voice->classes, &voice->units, voice->unit_count), 1);
  for (int half : {1, 2}) {
    // A fresh structure for each half, closed at the end of the round, so the arrays of the left
    // half are not lost when the right half is filled.
    HalfPhoneTrainData data{};
    ASSERT_EQ(GetTrainData(&voice->classes, &data, half), 1);
    ASSERT_EQ(data.count, static_cast<int32_t>(voice->classes.class_count));
    for (int32_t c = 0; c < data.count; ++c) {
      // Training keys come in class order and not in sorted order: entry c describes class c.
      EXPECT_EQ(data.index[c], static_cast<uint32_t>(c));
      EXPECT_EQ(data.keys[c], HalfKey(voice->classes, static_cast<uint32_t>(c), half));
    }
    CloseTrainData(&data);
  }
  HalfPhoneTrainData data{};
  // Halves are numbered 1 and 2, so 0 is refused.
  EXPECT_EQ(GetTrainData(&voice->classes, &data, 0), 0);
  EXPECT_EQ(GetPhoneClassIndex(nullptr, &voice->units), 0);
  EXPECT_EQ(GetPhoneClassIndex(&voice->classes, nullptr), 0);
  // An unknown context gives -1, since 0 is a valid class index.
  EXPECT_EQ(Find_Phone_Class(FeatureKey{1, 2, 3, 4, 5, 0xFF, 0}, &voice->classes), -1);
}

// The voice loader's sequence over files written by the writers: the class
// files of a voice with an expressive part are used as they are, and a later
// step's failure leaves nothing open once the voice is released.
TEST(VoiceClassFiles, WrittenClassFilesAreUsedAndReleasedAfterAFailure) {
  const std::vector<qx::UnitIndexPart> parts = {qx::test::MakePart("gen", "GEN", 2, 150, 1),
                                                qx::test::MakePart("exp", "EXP", 1, 60, 1)};
  qx::test::VoiceFolder folder;
  folder.WriteParts(parts, {});
  std::string error;
  // The keys are gathered over both parts, so the class files describe the units of the whole
  // voice and not of a single part.
  ASSERT_TRUE(qx::WriteClassFiles(folder.voice(), qx::VoiceFeatureKeys(parts), &error)) << error;
  const std::string class_path = folder.voice() + "class.idx";
  const std::string classhp_path = folder.voice() + "classhp.idx";
  const int before = OpenDescriptorCount();
  {
    VoicePtr voice = NewVoice();
    ASSERT_EQ(folder.Load(voice.get()), 1);
    EXPECT_EQ(Read_PhoneClass(voice.get(), class_path.c_str()), 1);
    EXPECT_EQ(Read_HalfPhoneClass(voice.get(), classhp_path.c_str()), 1);
    // Checks that the two files belong together: the orders read must list exactly the classes
    // read before them, in key order.
    ExpectSortedPermutation(voice->classes, voice->half_classes);
    ASSERT_EQ(Make_Dist_Table(voice.get()), 1);

    // The tables are taken away only after the real class files were read, so the failure strikes
    // a voice that already holds classes, orders, a distance table and open part files.
    qx::LanguageTable no_phones = qx::CurrentLanguage();
    no_phones.phone_tables = nullptr;
    qx::test::ScopedLanguage language(no_phones);
    EXPECT_EQ(Make_PhoneClass(voice.get(), "/nonexistent/class.idx"), 0);
    // The failing step does not close what earlier steps opened; the part files stay open until
    // the voice's units are closed.
    EXPECT_EQ(OpenDescriptorCount(), before + 2);  // the two part files
    // Closes the part files and also releases the classes and the half-phone orders, as the checks
    // below show. The distance tables are closed by their own calls.
    Close_UnitIndex(voice.get());
    Close_Dist_Table(&voice->cepstral_table);
    Close_Dist_Table(&voice->computed_table);
    EXPECT_EQ(OpenDescriptorCount(), before);
    // The voice object still exists after these calls, so its pointers must be cleared and not
    // left at freed memory.
    EXPECT_EQ(voice->parts, nullptr);
    EXPECT_EQ(voice->classes.keys, nullptr);
    EXPECT_EQ(voice->half_classes.order[0], nullptr);
  }
}

}  // namespace
}  // namespace phone_class_test
