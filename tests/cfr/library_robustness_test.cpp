// Untrusted client text through the French library's file and buffer calls
// on the synthetic voice: random bytes (Windows-1252 letters and two-byte
// codes among them), markup pieces and long texts. Every call answers one of
// its documented results and ends; the sanitizers check the rest.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cfr/cfr_voice_fixture.h"

namespace qx::test::cfr::library_robustness_test {
namespace {

using FrenchLibraryRobustness = FrenchVoiceSuite;

// Text() picks and joins pieces independently, so a closing tag can come without its opening one,
// an opened tag may never close, and the lone "<" and quotation mark can fall inside or beside
// other markup.
const char* const kPieces[] = {
    "Bonjour", "Chantal", "vingt", "deux", "quatre", "vingts", "et", "l\x92homme", "\xE9t\xE9", "\xAB", "\xBB",
    "\xA1\xA1", "\xA3\xC9", "\xFD\xFE", "\xA2\xFD", "\xA1\xDD", ".", ",", "?", "!", " ", "  ", "\n", "123",
    "<qxml_pause time=\"300\"/>", "<qxml_break level=\"0\"/>", "<qxml_sub alias=\"Nations unies\">", "</qxml_sub>",
    "<qxml_partofsp part=\"noun\">", "</qxml_partofsp>", "<qxml_phoneme ph=\"b o\" alphabet=\"x-sampa\">",
    "</qxml_phoneme>", "<qxml_mark name=\"m\"/>", "<qxml_emotion category=\"anger\" level=\"2\">", "</qxml_emotion>",
    "<qxml_sayas interpret-as=\"date\">", "</qxml_sayas>", "<", "\"",
};

// The index picks the kind of text: multiples of 3 give raw bytes, and an index of 1 modulo 25
// gives 400 pieces instead of 1 to 30. The first test wins, so of the 60 indices used here 1 and
// 26 give long texts, while 51, divisible by 3, gives bytes.
std::string Text(std::mt19937& rng, int index) {
  std::string text;
  if (index % 3 == 0) {
    const int n = 1 + static_cast<int>(rng() % 120);
    // The range is 1 to 255: a zero byte would end the text early, since the calls receive it
    // through c_str().
    for (int i = 0; i < n; ++i) text += static_cast<char>(1 + rng() % 255);
    return text;
  }
  const int n = index % 25 == 1 ? 400 : 1 + static_cast<int>(rng() % 30);
  for (int i = 0; i < n; ++i) {
    text += kPieces[rng() % std::size(kPieces)];
    if (rng() % 2 == 0) text += ' ';
  }
  return text;
}

TEST_F(FrenchLibraryRobustness, AnyTextGivesADocumentedResult) {
  // The fixed seed makes each run produce the same texts, so the index in a failure message is
  // enough to find the text again.
  std::mt19937 rng(29);
  const std::string path = dir_->File("any.raw");
  std::vector<uint8_t> buffer(60000);
  for (int i = 0; i < 60; ++i) {
    const std::string text = Text(rng, i);
    const int file = QX_TextToFile_CFR(i % 2 == 0 ? 0 : 9, text.c_str(), path.c_str(), kChantal, -1, -1, -1, -1, 0, 0);
    EXPECT_TRUE(file == 1 || file == -3) << i << ": " << file;
    int length = 0;
    int result = 0;
    // Flag 0 starts the call and flag 1 fetches further chunks while the result is 0. A call that
    // never ends leaves the loop after 500 rounds with result 0, which the check below reports as
    // a failure.
    for (int flag = 0, calls = 0; calls < 500; ++calls, flag = 1) {
      result = QX_TextToBuffer_CFR(i % 4, text.c_str(), buffer.data(), &length, flag, 1, kChantal, -1, -1, -1, -1, 0,
                                   0);
      if (result != 0) break;
    }
    EXPECT_TRUE(result == 1 || result == -3) << i << ": " << result;
    const int verify = QX_VerifyTTS_CFR(text.c_str(), kChantal, 0, 0);
    EXPECT_TRUE(verify == 1 || verify == -5 || verify == -2) << i << ": " << verify;
  }
}

}  // namespace
}  // namespace qx::test::cfr::library_robustness_test
