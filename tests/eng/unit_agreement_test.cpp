// The singular of a unit's name before a noun: the names it changes and the
// amounts it leaves alone.
#include <gtest/gtest.h>

#include "entity_cases.h"
#include "lang/eng/preprocess/unit_agreement.h"

namespace qx::test::eng::unit_agreement_test {
namespace {

using namespace qx::eng;
using UnitAgreement = EntityReaders;

TEST(UnitNames, Singulars) {
  const std::pair<const char*, const char*> cases[] = {
      {"dollars", "dollar"}, {"inches", "inch"},  {"feet", "foot"}, {"kilometers", "kilometer"},
      {"megabytes", "megabyte"}, {"hours", "hour"}, {"percent", nullptr}, {"gas", nullptr}, {"us", nullptr},
      {"yen", nullptr}, {"basis", nullptr},
  };
  for (const auto& [plural, singular] : cases) {
    char out[kTppTextSize] = {};
    EXPECT_EQ(SingularUnit(plural, out), singular != nullptr) << plural;
    if (singular != nullptr) {
      EXPECT_STREQ(out, singular) << plural;
    }
  }
}

// After "a" any word but a few makes the amount an adjective.
TEST_F(UnitAgreement, AmountsBeforeANoun) {
  ExpectWords({
      {"a $5 bill", "a|five|dollar|bill"},
      {"a 10 km race", "a|ten|kilometer|race"},
      {"a 9 in. pan", "a|nine|inch|pan"},
      {"a 2 MB file", "a|two|megabyte|file"},
      {"$5 a day", "five|dollars|a|day"},
      {"a $5 for each", "a|five|dollars|for|each"},
      {"costs $5 today", "costs|five|dollars|today"},
      // After "the" or a possessive, whatever the word's commonest part of
      // speech; not before a verb of the amount.
      {"his 10 km run", "his|ten|kilometer|run"},
      {"the 5 kg is", "the|five|kilograms|is"},
      // Before a plural noun whatever comes before; not before an adverb.
      {"uses 2 MB PDFs", "uses|two|megabyte|PDF's"},
      {"sends 2 MB daily", "sends|two|megabytes|daily"},
      // Before a word that "of" follows, which names what the amount
      // measures; and not before "of" itself.
      {"one 8 oz can of beans", "one|eight|ounce|can|of|beans"},
      {"use 500 ml of stock", "use|five|hundred|milliliters|of|stock"},
      // A name of two words changes its last.
      {"a 2 kWh battery", "a|two|kilowatt|hour|battery"},
  });
}

}  // namespace
}  // namespace qx::test::eng::unit_agreement_test
