// The address recogniser, text in and words out: street addresses with
// their units, post-office boxes, cities, states and postal codes, with the
// spans of text the words cover and the boundaries inside an address
// ("word:class letters:category@start-end/boundary"). The fixture knows the
// cities Boston, New York, Salt Lake City, Springfield, Mount (Mt) Vernon,
// North Platte (never "N Platte"), Winston-Salem, Austin and IBM, the
// street words Avenue, Boulevard, Drive, Highway, Road and Street with their
// abbreviations, and the city-word abbreviations Ft, Mt and St.
#include <gtest/gtest.h>

#include <string>

#include "entity_cases.h"
#include "lang/eng/entities/city_state_reader.h"
#include "lang/eng/entities/postcode_reader.h"

namespace qx::test::eng::address_reader_test {
namespace {

using namespace qx::eng;

class AddressReader : public EntityReaders {};

// House numbers, directions, prefixes, street names and street words; a
// name and an abbreviation alone only after "at" or "on"; a comma after the
// street kept with it; the city, state and code as its follow-on.
TEST_F(AddressReader, StreetAddresses) {
  ExpectSpans({
      {"123 N Main St Apt 4, Springfield, IL 62701",
       "one:DD:18@0-3|twenty:DD:18@0-3|three:DD:18@0-3|North:AD:18@4-5|Main:AD:18@6-10|Street:AD:18@11-13|Apartment:AD:18@14-17|four:DD:18@18-19/5|Springfield:AD:18@21-32/9|Illinois:AD:18@34-36/10|six:DD:18@37-42|two:DD:18@37-42|seven:DD:18@37-42|oh:DD:18@37-42|one:DD:18@37-42"},
      {"123 Elm St",
       "one:DD:18@0-3|twenty:DD:18@0-3|three:DD:18@0-3|Elm:AD:18@4-7|Street:AD:18@8-10"},
      // Left to the number reader, which reads a house number as addresses are.
      {"123 Elm Street",
       "one:DD:28@0-3|twenty:DD:28@0-3|three:DD:28@0-3|Elm:AD:24@4-7|Street:AD:24@8-14"},
      {"123 N Elm Street",
       "one:DD:18@0-3|twenty:DD:18@0-3|three:DD:18@0-3|North:AD:18@4-5|Elm:AD:18@6-9|Street:AD:18@10-16"},
      {"123 N ST",
       "one:DD:18@0-3|twenty:DD:18@0-3|three:DD:18@0-3|North:AD:18@4-5|Street:AD:18@6-8"},
      {"Elm St",
       "Elm:AD:24@0-3|St:AD:24@4-6"},
      {"on Elm St",
       "on:AD:24@0-2|Elm:AD:18@3-6|Street:AD:18@7-9"},
      {"at the Elm St",
       "at:AD:24@0-2|the:AD:24@3-6|Elm:AD:18@7-10|Street:AD:18@11-13"},
      {"Elm Ave",
       "Elm:AD:18@0-3|Avenue:AD:18@4-7"},
      // A house number and an ordinal street, whether or not the number
      // could be a month.
      {"12 5th Ave",
       "twelve:DD:18@0-2|fifth:AD:18@3-6|Avenue:AD:18@7-10"},
      {"350 5th Ave",
       "three:DD:18@0-3|fifty:DD:18@0-3|fifth:AD:18@4-7|Avenue:AD:18@8-11"},
      {"Highway 101",
       "Highway:AD:18@0-7|one:DD:18@8-11|oh:DD:18@8-11|one:DD:18@8-11"},
      {"Pacific Highway 101",
       "Pacific:AD:18@0-7|Highway:AD:18@8-15|one:DD:18@16-19|oh:DD:18@16-19|one:DD:18@16-19"},
      {"Mt Vernon Rd",
       "Mount:AD:18@0-2|Vernon:AD:18@3-9|Road:AD:18@10-12"},
      {"123 Elm St, Springfield",
       "one:DD:18@0-3|twenty:DD:18@0-3|three:DD:18@0-3|Elm:AD:18@4-7|Street:AD:18@8-10/5|Springfield:AD:18@12-23"},
      {"123 Main St.",
       "one:DD:18@0-3|twenty:DD:18@0-3|three:DD:18@0-3|Main:AD:18@4-8|Street:AD:18@9-11/2"},
      {"Ford Focus St",
       "Ford:AD:24@0-4|Focus:AD:24@5-10|St:AD:24@11-13"},
      {"at Ford Focus St",
       "at:AD:24@0-2|Ford:AD:18@3-7|Focus:AD:18@8-13|Street:AD:18@14-16"},
      {"on Baker St",
       "on:AD:24@0-2|Baker:AD:24@3-8|St:AD:24@9-11"},
      // A direction in capitals may open the street.
      {"E 86th St.",
       "East:AD:18@0-1|eighty:AD:18@2-6|sixth:AD:18@2-6|Street:AD:18@7-9/2"},
      // A state's abbreviation names a street before a street type.
      {"at 77 Mass. Ave.",
       "at:AD:24@0-2|seventy:DD:18@3-5|seven:DD:18@3-5|Massachusetts:AD:18@6-10|Avenue:AD:18@12-15/2"},
      // A street type's word before an abbreviation is the name.
      {"onto Park Ave. now",
       "onto:AD:24@0-4|Park:AD:18@5-9|Avenue:AD:18@10-13|now:AD:24@15-18"},
      {"on Hwy. 1",
       "on:AD:24@0-2|highway:AD:18@3-6|one:DD:18@8-9"},
      {"Ft. Worth",
       "Fort:AD:18@0-2|Worth:AD:18@4-9"},
      // A possessive name is one word of the street.
      {"42 Queen's Rd.",
       "forty:DD:18@0-2|two:DD:18@0-2|Queen's:AD:18@3-10|Road:AD:18@11-13/2"},
  });
}

// Unit designators and their numbers, the number sign, and post-office boxes.
TEST_F(AddressReader, UnitsAndBoxes) {
  ExpectSpans({
      {"Apt 4",
       "Apartment:AD:18@0-3|four:DD:18@4-5"},
      {"# 12",
       "number:SD:19@0-1|twelve:DD:28@2-4"},
      {"12 Elm St # 5",
       "twelve:DD:18@0-2|Elm:AD:18@3-6|Street:AD:18@7-9|number:AD:18@10-11|five:DD:18@12-13"},
      {"Apartment 4",
       "Apartment:AD:24@0-9|four:DD:28@10-11"},
      {"No 5",
       "No:AD:24@0-2|five:DD:28@3-4"},
      {"Apt 5-7",
       "Apartment:AD:18@0-3|five:DD:18@4-5|to:AD:18@5-6|seven:DD:18@6-7"},
      {"Apt B and C",
       "Apartment:AD:18@0-3|B:AS:18@4-5|and:AD:18@6-9|C:AS:18@10-11"},
      // No unit number: the operator reader speaks the dashes.
      {"Apt 5 -7",
       "Apt:AD:24@0-3|five:DD:28@4-5|dash:SD:23@6-7|seven:DD:28@7-8"},
      {"Apt 5-7-9",
       "Apt:AD:24@0-3|five:DD:28@4-5|dash:SD:23@5-6|seven:DD:28@6-7|dash:SD:23@7-8|nine:DD:28@8-9"},
      // No unit number: the date reader reads the numbers as a date.
      {"Apt 12-5/03",
       "Apt:AD:24@0-3|December:DD:4@4-11|fifth:DD:4@4-11|two:DD:4@4-11|thousand:DD:4@4-11|three:DD:4@4-11"},
      {"Ste. 3",
       "Suite:AD:18@0-3|three:DD:18@5-6"},
      // A number sign after the unit is read with it.
      {"Apt. #12",
       "Apartment:AD:18@0-3|number:AD:18@0-3|twelve:DD:18@6-8"},
      {"123 Main St Bsmt",
       "one:DD:18@0-3|twenty:DD:18@0-3|three:DD:18@0-3|Main:AD:18@4-8|Street:AD:18@9-11|Basement:AD:18@12-16"},
      {"P.O. Box 123",
       "P.O:AD:18@0-8|Box:AD:18@0-8|one:DD:18@9-12|twenty:DD:18@9-12|three:DD:18@9-12"},
      {"P.O.Box 5",
       "P.O:AD:18@0-7|Box:AD:18@0-7|five:DD:18@8-9"},
      {"POB. 7",
       "P.O:AD:18@0-3|Box:AD:18@0-3|seven:DD:18@5-6"},
      {"Post Office Box 12",
       "Postoffice:AD:18@0-15|Box:AD:18@0-15|twelve:DD:18@16-18"},
      {"P.O Box",
       "P.O:AD:18@0-7|Box:AD:18@0-7"},
  });
}

// Cities known to the dictionary, then states (codes, postal abbreviations,
// full names), country words and ZIP or Canadian postal codes.
TEST_F(AddressReader, CitiesStatesAndCodes) {
  ExpectSpans({
      {"Springfield, IL 62701",
       "Springfield:AD:18@0-11/9|Illinois:AD:18@13-15/10|six:DD:18@16-21|two:DD:18@16-21|seven:DD:18@16-21|oh:DD:18@16-21|one:DD:18@16-21"},
      {"Springfield, IL",
       "Springfield:AD:18@0-11/9|Illinois:AD:18@13-15"},
      {"Springfield IL",
       "Springfield:AD:18@0-11|IL:AD:24@12-14"},
      {"IL 62701",
       "Illinois:AD:18@0-2/10|six:DD:18@3-8|two:DD:18@3-8|seven:DD:18@3-8|oh:DD:18@3-8|one:DD:18@3-8"},
      {"IL",
       "IL:AD:24@0-2"},
      {"Mass 02134",
       "Mass:AD:24@0-4|oh:DD:28@5-10|two:DD:28@5-10|one:DD:28@5-10|three:DD:28@5-10|four:DD:28@5-10"},
      {"Mass. 02134",
       "Massachusetts:AD:18@0-4/10|oh:DD:18@6-11|two:DD:18@6-11|one:DD:18@6-11|three:DD:18@6-11|four:DD:18@6-11"},
      {"NY 10001-1234",
       "New:AD:18@0-2|York:AD:18@0-2/10|one:DD:18@3-8|oh:DD:18@3-8|oh:DD:18@3-8|oh:DD:18@3-8|one:DD:18@3-8|dash:SD:18@8-9|twelve:DD:18@9-13|thirty:DD:18@9-13|four:DD:18@9-13"},
      // The code does not go on over a blank; the operator reader speaks the dash.
      {"NY 10001 -1234",
       "New:AD:18@0-2|York:AD:18@0-2/10|one:DD:18@3-8|oh:DD:18@3-8|oh:DD:18@3-8|oh:DD:18@3-8|one:DD:18@3-8|dash:SD:23@9-10|one:DD:28@10-14|thousand:DD:28@10-14|two:DD:28@10-14|hundred:DD:28@10-14|thirty:DD:28@10-14|"
       "four:DD:28@10-14"},
      {"NY, USA 10001-1234",
       "New:AD:18@0-2|York:AD:18@0-2/10|USA:AD:18@4-7/10|one:DD:18@8-13|oh:DD:18@8-13|oh:DD:18@8-13|oh:DD:18@8-13|one:DD:18@8-13|dash:SD:18@13-14|twelve:DD:18@14-18|thirty:DD:18@14-18|four:DD:18@14-18"},
      {"N. Dak 58501",
       "North:AD:18@0-6|Dakota:AD:18@0-6/10|five:DD:18@7-12|eight:DD:18@7-12|five:DD:18@7-12|oh:DD:18@7-12|one:DD:18@7-12"},
      {"FSM 96941",
       "Federated:AD:18@0-3|States:AD:18@0-3|of:AD:18@0-3|Micronesia:AD:18@0-3/10|nine:DD:18@4-9|six:DD:18@4-9|nine:DD:18@4-9|four:DD:18@4-9|one:DD:18@4-9"},
      {"ON K1A 0B1",
       "Ontario:AD:18@0-2/10|K:AS:18@3-6|one:AD:18@3-6|A:AS:18@3-6/10|oh:AD:18@7-10|B:AS:18@7-10|one:AD:18@7-10/10"},
      {"ON K1A 0D1",
       "Ontario:AD:18@0-2/10|K:AS:18@3-6|one:AD:18@3-6|A:AS:18@3-6/10|zero:DD:28@7-8|D:AS:22@8-9|one:DD:22@9-10"},
      {"Nova Scotia B3H 1A1",
       "nova:AD:18@0-11|scotia:AD:18@0-11/10|B:AS:18@12-15|three:AD:18@12-15|H:AS:18@12-15/10|one:AD:18@16-19|A:AS:18@16-19|one:AD:18@16-19/10"},
      {"Boston",
       "Boston:AD:18@0-6"},
      {"Salt Lake City, UT 84101",
       "Salt:AD:18@0-4|Lake:AD:18@5-9|City:AD:18@10-14/9|Utah:AD:18@16-18/10|eight:DD:18@19-24|four:DD:18@19-24|one:DD:18@19-24|oh:DD:18@19-24|one:DD:18@19-24"},
      {"New York, and",
       "New:AD:18@0-3|York:AD:18@4-8/5|and:AD:24@10-13"},
      {"Mt. Vernon, NY 10550",
       "Mount:AD:18@0-2|Vernon:AD:18@4-10/9|New:AD:18@12-14|York:AD:18@12-14/10|one:DD:18@15-20|oh:DD:18@15-20|five:DD:18@15-20|five:DD:18@15-20|oh:DD:18@15-20"},
      // A hyphened name is found under its words, as the dictionary keeps it.
      {"Winston-Salem, NC 27101",
       "Winston:AD:18@0-13|Salem:AD:18@0-13/9|North:AD:18@15-17|Carolina:AD:18@15-17/10|two:DD:18@18-23|seven:DD:18@18-23|one:DD:18@18-23|oh:DD:18@18-23|one:DD:18@18-23"},
      {"North Platte",
       "North:AD:18@0-5|Platte:AD:18@6-12"},
      {"N Platte",
       "N:AD:24@0-1|Platte:AD:24@2-8"},
      {"Boston Road",
       "Boston:AD:24@0-6|Road:AD:24@7-11"},
      {"Boston II",
       "Boston:AD:22@0-6|the:AD:22@7-9|second:AD:22@7-9"},
      {"Austin Powers",
       "Austin:AD:24@0-6|Powers:AD:24@7-13"},
      {"IBM",
       "IBM:AD:24@0-3"},
  });
}

// British postcodes: letters spelled a run at a time, the outward
// district as a number, the inward digit alone.
TEST_F(AddressReader, BritishPostcodes) {
  ExpectSpans({
      {"SW1A 2AA", "SW:AS:18@0-8|one:DD:18@0-8|A:AS:18@0-8|two:DD:18@0-8|AA:AS:18@0-8"},
      {"B33 8TH.", "B:AS:18@0-7|thirty:DD:18@0-7|three:DD:18@0-7|eight:DD:18@0-7|TH:AS:18@0-7/2"},
  });
  const std::pair<const char*, uint32_t> lengths[] = {
      {"M1 1AE", 6},    {"EC1A 1BB, London", 8}, {"W1D 3QF", 7},  {"BA12 3PM", 0}, {"M1", 0},
      {"sw1a 2aa", 0},  {"SW1A 2AAB", 0},        {"SW1A  2AA", 0}, {"SWA1 2AA", 0}, {"SW123 4AB", 0},
      {"SW1A 2A", 0},   {"", 0},
  };
  for (const auto& [text, length] : lengths) EXPECT_EQ(PostcodeLength(text), length) << text;
}

TEST_F(AddressReader, PostalCodeTests) {
  struct Code {
    const char* text;
    int32_t usa;
    int32_t canada;
  };
  const Code codes[] = {
      {"62701", 1, 0}, {"1234", 1, 0}, {"123", 0, 0},  {"123456", 0, 0}, {"6270a", 0, 0}, {"K1A", 0, 1},
      {"k1a", 0, 1},   {"0B1", 0, 2},  {"0D1", 0, 0},  {"W1A", 0, 0},    {"K1O", 0, 0},   {"K1", 0, 0},
      {"", 0, 0},      {"1A1B", 0, 0}, {"AAA", 0, 0},
  };
  for (const Code& c : codes) {
    const auto n = static_cast<int32_t>(std::string(c.text).size());
    EXPECT_EQ(EngTPP_IsZipCode_USA(c.text, n), c.usa) << c.text;
    EXPECT_EQ(EngTPP_IsZipCode_CAN(c.text, n), c.canada) << c.text;
  }
  // The length given must be the text's.
  EXPECT_EQ(EngTPP_IsZipCode_USA("62701", 4), 0);
  EXPECT_EQ(EngTPP_IsZipCode_CAN("K1A0B1", 3), 0);
}

// An address that no longer fits in the sentence record moves whole to the
// next sentence.
TEST_F(AddressReader, AddressAtAFullRecord) {
  std::string text;
  for (int i = 0; i < 95; ++i) text += "go ";
  text += "123 N Main St Apt 4, Springfield, IL 62701";
  const std::vector<ReadSentence> read = Read(text);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].words.size(), 95u);
  EXPECT_EQ(Joined(read[1]),
            "one|twenty|three|North|Main|Street|Apartment|four/5|Springfield/9|Illinois/10|six|two|seven|oh|one");
}

}  // namespace
}  // namespace qx::test::eng::address_reader_test
