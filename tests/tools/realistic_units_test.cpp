// The realistic benchmark units: real phone sequences, runs of consecutive
// units, classes of uneven sizes.
#include "lib/realistic_units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "core/unitdb/phone_context.h"
#include "lang/common/phone_set.h"

namespace realistic_units_test {
namespace {

using qx::tools::FixtureUnit;

// Set in the last key byte of a unit whose successor in the list continues the same run; the walk
// below takes a clear bit as the end of a run.
constexpr uint8_t kSuccession = 0x80;

TEST(RealisticUnits, EveryLexiconPhoneIsAPhoneOfTheSet) {
  for (const qx::tools::LexiconWord& word : qx::tools::RealisticLexicon()) {
    std::istringstream in(word.phones);
    int count = 0;
    for (std::string name; in >> name; ++count) EXPECT_NE(qx::eng::PhoneCodeOf(name), 0) << word.text << ": " << name;
    // Without this a word with an empty phone list would pass, as the loop above would check
    // nothing.
    EXPECT_GT(count, 0) << word.text;
  }
}

TEST(RealisticUnits, RunsOfUnitsFollowTheirRecordedContext) {
  const std::vector<FixtureUnit> units = qx::tools::MakeRealisticUnits(3000, 11);
  ASSERT_EQ(units.size(), 3000u);
  int runs = 0;
  // Looks at neighbouring pairs, so the last unit is checked only as a successor.
  for (size_t i = 0; i + 1 < units.size(); ++i) {
    const auto& key = units[i].feature_key;
    const auto& next = units[i + 1].feature_key;
    if ((key[6] & kSuccession) == 0) {
      ++runs;
      // A run ends with its sentence: the right context is the sentence end.
      EXPECT_EQ(key[3], qx::eng::kBoundarySentenceEnd) << i;
      EXPECT_EQ(next[1], qx::eng::kBoundarySentenceEnd) << "a sentence starts after " << i;
      continue;
    }
    // Inside a phrase the neighbours' contexts interlock; at a comma the next
    // phrase starts from the major boundary.
    if (key[3] == qx::eng::kBoundaryMajor) {
      EXPECT_EQ(next[1], qx::eng::kBoundarySentenceEnd) << i;
      EXPECT_EQ(qx::PositionRightKind(key[5]), 4) << i;
    } else {
      // The key holds left, own, right and second-right phone in bytes 1 to 4. In the sequence P,
      // Q, R, S a unit on Q has Q, R, S in bytes 2 to 4, and the next unit must have the same
      // three in bytes 1 to 3.
      EXPECT_EQ(key[3], next[2]) << i;
      EXPECT_EQ(key[2], next[1]) << i;
      EXPECT_EQ(key[4], next[3]) << i;
    }
  }
  // More than 100 runs in 3000 units means fewer than 30 units a run on average.
  EXPECT_GT(runs, 100) << "many sentences of a few dozen units";
  for (const FixtureUnit& unit : units) {
    EXPECT_EQ(std::accumulate(unit.pitch_periods.begin(), unit.pitch_periods.end(), size_t{0}), unit.samples.size());
    EXPECT_GE(unit.left_marks, 2);
    EXPECT_LT(unit.left_marks, unit.pitch_periods.size());
  }
  // Unit 49 is the same whether 50 or 3000 units are asked for, so with one seed a shorter list
  // matches the start of a longer one.
  EXPECT_EQ(qx::tools::MakeRealisticUnits(50, 11)[49].feature_key, units[49].feature_key) << "reproducible";
}

TEST(RealisticUnits, ContextsRecurUnevenly) {
  const std::vector<FixtureUnit> units = qx::tools::MakeRealisticUnits(20000, 3);
  std::map<std::array<uint8_t, 4>, int> contexts;  // L, C, R, position
  for (const FixtureUnit& unit : units) {
    const auto& k = unit.feature_key;
    // Bytes 4 and 6 are left out, so units that differ only there count as one context.
    ++contexts[{k[1], k[2], k[3], k[5]}];
  }
  std::vector<int> sizes;
  for (const auto& [context, count] : contexts) sizes.push_back(count);
  // Fatal, since max_element on an empty list returns its end, which must not be dereferenced.
  ASSERT_FALSE(sizes.empty());
  const int largest = *std::max_element(sizes.begin(), sizes.end());
  EXPECT_GT(largest, 200) << "a common context recurs hundreds of times";
  const auto singles = std::count(sizes.begin(), sizes.end(), 1);
  // With 1000 different contexts, more than 200 of them must occur exactly once.
  EXPECT_GT(singles, static_cast<long>(sizes.size() / 5)) << "many contexts occur once";
}

}  // namespace
}  // namespace realistic_units_test
