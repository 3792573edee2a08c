#include "lib/bre_espeak_lexicon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/bre/phone_set.h"

namespace bre_espeak_lexicon_test {
namespace {

std::string Names(const std::vector<uint8_t>& phones) {
  std::string text;
  for (const uint8_t code : phones) {
    if (!text.empty()) text += ' ';
    text += std::string(qx::bre::PhoneName(code));
  }
  return text;
}

TEST(BritishEspeakLexicon, MapsTranscriptionsToBritishPhones) {
  struct Case {
    const char* word;
    const char* transcription;
    const char* phones;
  };
  const Case cases[] = {
      // Vowels, stress digits and the unstressed i and u.
      {"bath", "b'aaT", "B AA1 TH"},
      {"schedule", "S'Edju:l", "SH EH1 D Y UU0 L"},
      {"tomato", "t@m'A:toU", "T AX0 M AA1 T OW0"},
      {"laboratory", "la#b'0r@tri", "L AX0 B OH1 R AX0 T R IY0"},
      {"abbreviation", "a#br,i:vI;'eIS@n", "AX0 B R II2 V IH0 EY1 SH AX0 N"},
      {"regular", "r'EgjUla#", "R EH1 G Y UW0 L AX0 RX"},
      {"beautiful", "bj'u:tif@L", "B Y UU1 T IY0 F AX0 L"},
      {"additional", "a#d'IS@-n@L", "AX0 D IH1 SH AX0 N AX0 L"},
      {"croissant", "kw'A:sA~", "K W AA1 S AA0"},
      // The written r that is not spoken becomes RX, after the r-vowels
      // anywhere and after a weak vowel at the end of a word spelt with r.
      {"car", "k'A@", "K AA1 RX"},
      {"cards", "k'A@dz", "K AA1 RX D Z"},
      {"water", "w'O:ta#", "W OO1 T AX0 RX"},
      {"waters", "w'O:t3z", "W OO1 T AX0 RX Z"},
      {"father", "f'A:Da#", "F AA1 DH AX0 RX"},
      {"nurse", "n'3:s", "N ER1 RX S"},
      {"here", "h'i@3", "HH IA1 RX"},
      {"there", "D'e@", "DH EA1 RX"},
      {"tour", "t'U@", "T UA1 RX"},
      {"fire", "f'aI@", "F AY1 AX0 RX"},
      {"hour", "'aUa#", "AW1 AX0 RX"},
      {"modern", "m'0d3n", "M OH1 D AX0 RX N"},
      // Spoken r stays R; no r in the spelling, no RX.
      {"carry", "k'ari", "K AE1 R IY0"},
      {"area", "'e@ri@", "EA1 R IA0"},
      {"comma", "k'0ma#", "K OH1 M AX0"},
      {"idea", "aId'i@", "AY0 D IA1"},
      {"saw", "s'O:", "S OO1"},
      // Marks without phones: syllable breaks, pauses, word blanks.
      {"wheelbarrow", "w'i:l_b,aroU", "W II1 L B AE2 R OW0"},
      {"baton-rouge", "b,at@n r'u:Z", "B AE2 T AX0 N R UU1 ZH"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> phones;
    std::string error;
    ASSERT_TRUE(qx::tools::BritishPhonesOfEspeak(c.word, c.transcription, &phones, &error)) << c.word << ": " << error;
    EXPECT_EQ(Names(phones), c.phones) << c.word;
  }
}

TEST(BritishEspeakLexicon, RefusesWhatItCannotMap) {
  const char* const cases[] = {"", "'", "st", "k'A@Q", "b'&T"};
  for (const char* transcription : cases) {
    std::vector<uint8_t> phones;
    std::string error;
    EXPECT_FALSE(qx::tools::BritishPhonesOfEspeak("word", transcription, &phones, &error)) << transcription;
    EXPECT_FALSE(error.empty()) << transcription;
  }
}

TEST(BritishEspeakLexicon, ReadsWordLinesAndCountsTheOthers) {
  qx::tools::SourceStats stats;
  const auto entries = qx::tools::ReadEspeakLexicon("car\tk'A@\r\nno tab here\nbath\tb'aaT\n\nodd\tk'A@Q\n", &stats);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].word, "car");
  EXPECT_EQ(entries[0].variant, 1);
  EXPECT_EQ(Names(entries[1].phones), "B AA1 TH");
  EXPECT_EQ(stats.entries, 2);
  EXPECT_EQ(stats.skipped, 2);
}

TEST(BritishEspeakLexicon, HomographCarriersAndTheirReadings) {
  const std::pair<const char*, const char*> carriers[] = {
      {"n", "the"}, {"j", "the"}, {"v", "to"}, {"v_p", "had"}, {"dt", ""}, {"nil", ""}};
  for (const auto& [tag, carrier] : carriers) EXPECT_EQ(qx::tools::HomographCarrier(tag), carrier) << tag;

  qx::tools::SourceStats stats;
  const auto entries = qx::tools::ReadEspeakHomographs(
      "record\tn\tD@2 r'EkO@d\n"
      "record\tv\tt@5 rI2k'O@d\n"
      "object\tn\tDI2; '0bdZEkt\n"
      "odd\tn\tnocarrier\n"
      "odd\t\tD@2 r'EkO@d\n"
      "odd\tn\n",
      &stats);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].tag, "n");
  EXPECT_EQ(Names(entries[0].phones), "R EH1 K OO0 RX D");
  EXPECT_EQ(entries[1].tag, "v");
  EXPECT_EQ(Names(entries[1].phones), "R IH0 K OO1 RX D");
  EXPECT_EQ(entries[2].word, "object");
  EXPECT_EQ(Names(entries[2].phones), "OH1 B JH EH0 K T");
  EXPECT_EQ(stats.skipped, 3);
}

}  // namespace
}  // namespace bre_espeak_lexicon_test
