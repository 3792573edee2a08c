// British pronunciations: phone-name text to codes and its check, the
// letter-to-sound leaves and the non-rhotic r, and the expansion map of the
// compressed dictionary strings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "lang/bre/phone_set.h"
#include "lang/bre/pron_strings.h"
#include "lang/bre/word_pron.h"

namespace qx::test::bre::pronunciation_test {
namespace {

// Phone names (and "#" for the word mark) to a code string.
std::string Codes(std::string_view names) {
  std::string out;
  while (!names.empty()) {
    const size_t blank = names.find(' ');
    const std::string_view name = names.substr(0, blank);
    const uint8_t code = name == "#" ? qx::bre::kPronWordBreak : qx::bre::PhoneCodeOf(name);
    EXPECT_NE(code, 0) << name;
    out += static_cast<char>(code);
    names = blank == std::string_view::npos ? std::string_view() : names.substr(blank + 1);
  }
  return out;
}

std::string Convert(const std::string& text, int* result) {
  uint8_t out[qx::bre::kPronCodesSize + 8];
  std::memset(out, 0x55, sizeof out);
  *result = qx::bre::ConvertPronString(out, text.c_str());
  return reinterpret_cast<const char*>(out);
}

std::string Repeat(const std::string& item, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += (i > 0 ? " " : "") + item;
  return text;
}

TEST(BritishPronString, Converts) {
  struct Case {
    std::string text;
    int result;
    std::string codes;  // phone names
  };
  const Case cases[] = {
      {"hh eh1 l ow0 # w er1 l d", 1, "HH EH1 L OW0 # W ER1 L D"},
      {"\t\r\n K AA1\tRX\n", 1, "K AA1 RX"},
      {"OO1 # # UU0", 1, "OO1 # # UU0"},
      {"", 1, ""},
      {"K AE1 T TD", 0, ""},   // no TD in the British set
      {"K AO1 R", 0, ""},      // nor AO
      {"K AA1 RXX", 0, ""},    // longer than any name
      {"K AA1 R%", 0, ""},
      {Repeat("AA1", 65), 1, Repeat("AA1", 65)},
      {Repeat("AA1", 64) + " #", 1, Repeat("AA1", 64) + " #"},
      {Repeat("AA1", 66), 0, ""},
      {Repeat("AA1", 65) + " #", 0, ""},  // word marks count too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int result = -1;
    const std::string out = Convert(c.text, &result);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(out, Codes(c.codes));
  }
  uint8_t out[qx::bre::kPronCodesSize] = {7};
  EXPECT_EQ(qx::bre::ConvertPronString(out, nullptr), 0);
  EXPECT_EQ(out[0], 0);
}

TEST(BritishPronString, Checks) {
  struct Case {
    std::string text;
    int result;
    const char* trimmed;
  };
  const std::string long_text = Repeat("AA1", 65);  // 259 characters
  const Case cases[] = {
      {"K AA1 RX", 1, "K AA1 RX"},
      {"  K AA1 RX [CI]  ", 2, "K AA1 RX"},
      {"K AA1 RX[ci]", 2, "K AA1 RX"},
      {"K AA1 RX [CX]", -12, nullptr},
      {"K AA1 AO1", -9, nullptr},  // no AO in the British set
      {"K AO1 R", -2, nullptr},     // an unknown name before more text

      {"k aa1 rx", -2, nullptr},  // the check is case-sensitive
      {"II1 # UU0", 1, "II1 # UU0"},
      {"", -1, nullptr},
      {"   ", -1, nullptr},
      {"[CI]", -1, nullptr},
      {long_text, 1, nullptr},
      {long_text + " ", 1, nullptr},
      {long_text + " B", -5, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    EXPECT_EQ(qx::bre::CheckPronString(text.data()), c.result);
    if (c.trimmed != nullptr) {
      EXPECT_STREQ(text.c_str(), c.trimmed);
    }
  }
  EXPECT_EQ(qx::bre::CheckPronString(nullptr), -1);
}

TEST(BritishWordPron, NonRhoticR) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"K AA1 R", "K AA1 RX"},
      {"K AA1 R P IH0 T", "K AA1 RX P IH0 T"},
      {"R EH1 D", "R EH1 D"},
      {"V EH1 R IY0", "V EH1 R IY0"},
      {"R", "RX"},
      {"S T R S", "S T R S"},  // after a consonant an R stays R
      {"AA1 R R", "AA1 RX RX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string codes = Codes(c.in);
    EXPECT_EQ(qx::bre::AdjustPhoneConvertRule(reinterpret_cast<uint8_t*>(codes.data())), 1);
    EXPECT_EQ(codes, Codes(c.out));
  }
  uint8_t empty[1] = {0};
  EXPECT_EQ(qx::bre::AdjustPhoneConvertRule(empty), 0);
  EXPECT_EQ(qx::bre::AdjustPhoneConvertRule(nullptr), 0);
  // A string longer than a pronunciation is cut to 65 codes.
  std::string long_codes = Codes(Repeat("AA1", 70));
  EXPECT_EQ(qx::bre::AdjustPhoneConvertRule(reinterpret_cast<uint8_t*>(long_codes.data())), 1);
  EXPECT_EQ(std::strlen(long_codes.c_str()), 65u);
}

TEST(BritishWordPron, LeavesToPhones) {
  struct Case {
    std::string leaves;
    int result;
    const char* phones;
  };
  const Case cases[] = {
      {"\x39\x03\x4D", 1, "K AA1 RX"},            // K, AA1, R at the end
      {"\x39\x03\x4D\x4C\x30\x51", 1, "K AA1 RX P IH0 T"},
      {"\x01\x12", 1, "AX0 RX"},                  // leaf 1 writes nothing; 18 is AX0 RX
      {"\x6C\x0F", 1, "Y UU1 AX0 L"},
      {"\x70", 1, "ZH"},
      {"\x39\x71", 0, ""},                        // 113 is no leaf
      {"\x39\xFF", 0, ""},
      {"\x01", 0, ""},                            // no phone at all
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phones);
    uint8_t out[qx::bre::kMaxPronCodes + 1];
    std::memset(out, 0x55, sizeof out);
    EXPECT_EQ(qx::bre::ConvertATMTPhone2CMUPhone(out, reinterpret_cast<const uint8_t*>(c.leaves.c_str())), c.result);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out)), Codes(c.phones));
  }
  EXPECT_EQ(qx::bre::ATMT2CMU_PHONE_TBL[0], 0);
  EXPECT_EQ(qx::bre::ATMT2CMU_PHONE_TBL[14], 0xFFFF);  // leaf 15: AX0 L
  EXPECT_EQ(qx::bre::ATMT2CMU_PHONE_TBL[qx::bre::kAtmtLeafEH0 - 1], qx::bre::PhoneCodeOf("EH0"));
  EXPECT_EQ(qx::bre::ATMT2CMU_PHONE_TBL[111], qx::bre::PhoneCodeOf("ZH"));
}

TEST(BritishWordPron, CompressedDictionaryMap) {
  struct Case {
    int entry;
    const char* phones;
  };
  const Case cases[] = {
      {1, "AX0 R"},    {2, "AX0 RX"},  {18, "EY1 SH AX0"}, {35, "AX0 B AX0"}, {89, "Y UU1"},
      {138, "R II0"},  {167, "AX0 L IY0"}, {168, "AA0"},   {180, "AX0"},       {252, "ZH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const auto& entry = qx::bre::ETA_PRON_UNCOMP_MAP[static_cast<size_t>(c.entry)];
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry.data())), Codes(c.phones));
  }
  EXPECT_EQ(qx::bre::ETA_PRON_UNCOMP_MAP[0][0], 0);
  EXPECT_EQ(qx::bre::ETA_PRON_UNCOMP_MAP[253][0], 'j');
  EXPECT_EQ(qx::bre::ETA_PRON_UNCOMP_MAP[254][0], 'k');
  EXPECT_EQ(qx::bre::ETA_PRON_UNCOMP_MAP[254][1], 0);
}

}  // namespace
}  // namespace qx::test::bre::pronunciation_test
