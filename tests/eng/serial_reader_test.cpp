// The serial-number and identification-number recognisers, text in and
// words out ("word:class letters:category@start-end/boundary"): groups and
// dashes, letters spelled, digits one by one with "oh" for 0, and the pause
// (boundary 8) after every group that no dash follows.
#include <gtest/gtest.h>

#include <string>

#include "entity_cases.h"
#include "lang/eng/entities/serial_reader.h"

namespace qx::test::eng::serial_reader_test {
namespace {

using namespace qx::eng;

class SerialReader : public EntityReaders {};

TEST_F(SerialReader, SerialAndIdentificationNumbers) {
  ExpectSpans({
      {"A1B2-C3D4-E5F6-G7H8",
       "A:AS:30@0-19|one:DD:30@0-19|B:AS:30@0-19|two:DD:30@0-19|dash:DD:30@0-19|C:AS:30@0-19|three:DD:30@0-19|D:AS:30@0-19|four:DD:30@0-19|dash:DD:30@0-19|E:AS:30@0-19|five:DD:30@0-19|F:AS:30@0-19|six:DD:30@0-19|dash:DD:30@0-19|G:AS:30@0-19|seven:DD:30@0-19|H:AS:30@0-19|eight:DD:30@0-19/8"},
      {"ABCD-EFGH-IJKL-MNOP",
       "ABCD:AD:24@0-19|EFGH:AD:24@0-19|IJKL:AD:24@0-19|MNOP:AD:24@0-19"},
      {"1234-5678-9012-3456",
       "one:DD:30@0-19|two:DD:30@0-19|three:DD:30@0-19|four:DD:30@0-19|dash:DD:30@0-19|five:DD:30@0-19|six:DD:30@0-19|seven:DD:30@0-19|eight:DD:30@0-19|dash:DD:30@0-19|nine:DD:30@0-19|oh:DD:30@0-19|one:DD:30@0-19|two:DD:30@0-19|dash:DD:30@0-19|three:DD:30@0-19|four:DD:30@0-19|five:DD:30@0-19|six:DD:30@0-19/8"},
      {"1234 5678 9012 3456",
       "one:DD:12@0-19|two:DD:12@0-19|three:DD:12@0-19|four:DD:12@0-19/8|five:DD:12@0-19|six:DD:12@0-19|seven:DD:12@0-19|eight:DD:12@0-19/8|nine:DD:12@0-19|oh:DD:12@0-19|one:DD:12@0-19|two:DD:12@0-19/8|three:DD:12@0-19|four:DD:12@0-19|five:DD:12@0-19|six:DD:12@0-19/8"},
      {"123-45-6789",
       "one:DD:12@0-11|two:DD:12@0-11|three:DD:12@0-11|dash:DD:12@0-11|four:DD:12@0-11|five:DD:12@0-11|dash:DD:12@0-11|six:DD:12@0-11|seven:DD:12@0-11|eight:DD:12@0-11|nine:DD:12@0-11/8"},
      {"123-05-6789",
       "one:DD:12@0-11|two:DD:12@0-11|three:DD:12@0-11|dash:DD:12@0-11|oh:DD:12@0-11|five:DD:12@0-11|dash:DD:12@0-11|six:DD:12@0-11|seven:DD:12@0-11|eight:DD:12@0-11|nine:DD:12@0-11/8"},
      {"123 45 6789",
       "one:DD:12@0-11|two:DD:12@0-11|three:DD:12@0-11/8|four:DD:12@0-11|five:DD:12@0-11/8|six:DD:12@0-11|seven:DD:12@0-11|eight:DD:12@0-11|nine:DD:12@0-11/8"},
      // No identification number: the operator reader takes the evenly
      // spaced dashes between numbers for subtraction.
      {"123 - 45 - 6789",
       "one:DD:28@0-3|hundred:DD:28@0-3|twenty:DD:28@0-3|three:DD:28@0-3|minus:SD:23@4-5|forty:DD:28@6-8|five:DD:28@6-8|minus:SD:23@9-10|six:DD:28@11-15|thousand:DD:28@11-15|"
       "seven:DD:28@11-15|hundred:DD:28@11-15|eighty:DD:28@11-15|nine:DD:28@11-15"},
      {"ABC1-DEF2-GH34",
       "ABC:AD:22@0-3|one:DD:22@3-4|DEF:AD:22@5-8|two:DD:22@8-9|GH:AS:22@10-12|thirty:DD:22@12-14|four:DD:22@12-14"},
      {"12-3456789",
       "one:DD:12@0-10|two:DD:12@0-10|dash:DD:12@0-10|three:DD:12@0-10|four:DD:12@0-10|five:DD:12@0-10|six:DD:12@0-10|seven:DD:12@0-10|eight:DD:12@0-10|nine:DD:12@0-10/8"},
      {"123456-1234567",
       "one:DD:12@0-14|two:DD:12@0-14|three:DD:12@0-14|four:DD:12@0-14|five:DD:12@0-14|six:DD:12@0-14|dash:DD:12@0-14|one:DD:12@0-14|two:DD:12@0-14|three:DD:12@0-14|four:DD:12@0-14|five:DD:12@0-14|six:DD:12@0-14|seven:DD:12@0-14/8"},
      {"A1B2-C3D4-E5F6-G7H8-J9K0",
       "A:AS:30@0-24|one:DD:30@0-24|B:AS:30@0-24|two:DD:30@0-24|dash:DD:30@0-24|C:AS:30@0-24|three:DD:30@0-24|D:AS:30@0-24|four:DD:30@0-24|dash:DD:30@0-24|E:AS:30@0-24|five:DD:30@0-24|F:AS:30@0-24|six:DD:30@0-24|dash:DD:30@0-24|G:AS:30@0-24|seven:DD:30@0-24|H:AS:30@0-24|eight:DD:30@0-24|dash:DD:30@0-24|J:AS:30@0-24|nine:DD:30@0-24|K:AS:30@0-24|oh:DD:30@0-24/8"},
      {"A1B2-C3D4-E5F6-G7H8-",
       "A:AS:30@0-19|one:DD:30@0-19|B:AS:30@0-19|two:DD:30@0-19|dash:DD:30@0-19|C:AS:30@0-19|three:DD:30@0-19|D:AS:30@0-19|four:DD:30@0-19|dash:DD:30@0-19|E:AS:30@0-19|five:DD:30@0-19|F:AS:30@0-19|six:DD:30@0-19|dash:DD:30@0-19|G:AS:30@0-19|seven:DD:30@0-19|H:AS:30@0-19|eight:DD:30@0-19/8"},
      // The number ends after its last group; the operator reader speaks
      // the dash that follows it.
      {"123-45-6789-12",
       "one:DD:12@0-11|two:DD:12@0-11|three:DD:12@0-11|dash:DD:12@0-11|four:DD:12@0-11|five:DD:12@0-11|dash:DD:12@0-11|six:DD:12@0-11|seven:DD:12@0-11|eight:DD:12@0-11|nine:DD:12@0-11/8|dash:SD:23@11-12|twelve:DD:28@12-14"},
  });
}

// Groups of 4 or 5 letters and digits, and the count twins of the patterns.
TEST_F(SerialReader, GroupsAndPatterns) {
  EXPECT_EQ(std::size(ENGTPP_SN_PTN_TBL), static_cast<size_t>(ENGTPP_SN_PTN_TBLLEN));
  EXPECT_EQ(std::size(ENGTPP_SSN_PTN_TBL), static_cast<size_t>(ENGTPP_SSN_PTN_TBLLEN));
  const std::pair<const char*, int32_t> groups[] = {{"A1B2", 1}, {"ABCDE", 1}, {"12345", 1}, {"ABC", 0},
                                                    {"ABCDEF", 0}, {"AB-C", 0},  {"", 0},      {"AB\xC9" "C", 0}};
  for (const auto& [text, valid] : groups) EXPECT_EQ(EngTPP_IsValidSerialNumber(text), valid) << text;
}

// A number that no longer fits in the sentence record moves whole to the
// next sentence.
TEST_F(SerialReader, NumberAtAFullRecord) {
  std::string text;
  for (int i = 0; i < 95; ++i) text += "go ";
  text += "123-45-6789";
  const std::vector<ReadSentence> read = Read(text);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].words.size(), 95u);
  EXPECT_EQ(Joined(read[1]), "one|two|three|dash|four|five|dash|six|seven|eight|nine/8");
}

}  // namespace
}  // namespace qx::test::eng::serial_reader_test
