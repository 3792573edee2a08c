#include "lib/bre_espeak_lexicon.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "lang/bre/phone_set.h"
#include "lib/eng_phone_scheme.h"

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
      // An -s after a voiceless consonant is voiceless, though the data writes z.
      {"graphs", "gr'aafz", "G R AA1 F S"},
      {"paragraphs", "p'ar@gr,aafz", "P AE1 R AX0 G R AA2 F S"},
      // Spoken r stays R; no r in the spelling, no RX.
      {"carry", "k'ari", "K AE1 R IY0"},
      {"area", "'e@ri@", "EA1 R IA0"},
      {"comma", "k'0ma#", "K OH1 M AX0"},
      {"idea", "aId'i@", "AY0 D IA1"},
      {"saw", "s'O:", "S OO1"},
      // Marks without phones: syllable breaks, pauses, word blanks.
      {"wheelbarrow", "w'i:l_b,aroU", "W II1 L B AE2 R OW0"},
      {"baton-rouge", "b,at@n r'u:Z", "B AE2 T AX0 N R UU1 ZH"},
      // TRAP before nt where the data gives BATH, but for the few words
      // that take BATH there; BATH before nch and other consonants.
      {"pantomime", "p'aant@m,aIm", "P AE1 N T AX0 M AY2 M"},
      {"canterbury", "k'aant@b@ri", "K AE1 N T AX0 B AX0 R IY0"},
      {"plant", "pl'aant", "P L AA1 N T"},
      {"disadvantaged", "dIs@dv'aantIdZd", "D IH0 S AX0 D V AA1 N T IH0 JH D"},
      {"branch", "br'aantS", "B R AA1 N CH"},
      {"dance", "d'aans", "D AA1 N S"},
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
  struct Carrier {
    const char* word;
    const char* tag;
    const char* carrier;
  };
  const Carrier carriers[] = {
      {"record", "n", "the"}, {"live", "j", "the"},     {"record", "v", "to"},   {"lives", "v", "he"},
      {"address", "v", "to"}, {"lead", "v_p", "had"},   {"that", "dt", ""},      {"record", "nil", ""},
  };
  for (const Carrier& c : carriers) EXPECT_EQ(qx::tools::HomographCarrier(c.word, c.tag), c.carrier) << c.word;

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

TEST(BritishEspeakLexicon, OneAndNoneTakeTheStrutVowel) {
  struct Case {
    const char* word;
    const char* transcription;
    const char* phones;
  };
  const Case cases[] = {
      {"one", "w'0n", "W AH1 N"},
      {"someone", "s'Vmw0n", "S AH1 M W AH0 N"},
      {"anyone's", "'EnIw,0nz", "EH1 N IH0 W AH2 N Z"},
      {"once", "w'0ns", "W AH1 N S"},
      {"none", "n'0n", "N AH1 N"},
      // LOT stays where the spelling has no "one": on, gone, quantity, nonsense.
      {"on", "'0n", "OH1 N"},
      {"gone", "g'0n", "G OH1 N"},
      {"quantity", "kw'0ntIti", "K W OH1 N T IH0 T IY0"},
      {"nonsense", "n'0ns@ns", "N OH1 N S AX0 N S"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> phones;
    std::string error;
    ASSERT_TRUE(qx::tools::BritishPhonesOfEspeak(c.word, c.transcription, &phones, &error)) << c.word << ": " << error;
    EXPECT_EQ(Names(phones), c.phones) << c.word;
  }
}

// A tagged reading with phones of the given scheme.
qx::tools::FestivalEntry Tagged(const char* word, const char* tag, std::string_view names,
                                const qx::tools::EngPhoneScheme& scheme) {
  qx::tools::FestivalEntry entry{word, tag, {}};
  while (!names.empty()) {
    const size_t blank = names.find(' ');
    entry.phones.push_back(scheme.code_of(names.substr(0, blank)));
    names = blank == std::string_view::npos ? std::string_view() : names.substr(blank + 1);
  }
  return entry;
}

TEST(BritishEspeakLexicon, ReadingsReadAlikeTakeTheUsDifferences) {
  const auto& british = qx::tools::BritishPhoneScheme();
  const auto& us = qx::tools::UsPhoneScheme();
  struct Case {
    const char* word;
    const char* alike;  // the British reading of both tags
    const char* us_noun;
    const char* us_verb;
    const char* derived;  // "n:PHONES" or "v:PHONES"; "" for none
  };
  const Case cases[] = {
      // A vowel of another quality (lead, does), stress moved with a
      // reduced vowel made full and a full one reduced (accent), a
      // consonant changed (excuse).
      {"lead", "L II1 D", "L EH1 D", "L IY1 D", "n:L EH1 D"},
      {"does", "D AH1 Z", "D OW1 Z", "D AH1 Z", "n:D OW1 Z"},
      {"accent", "AE1 K S AX0 N T", "AE1 K S EH2 N T", "AH0 K S EH1 N T", "v:AX0 K S EH1 N T"},
      {"excuse", "IH0 K S K Y UU1 S", "IH0 K S K Y UW1 S", "IH0 K S K Y UW1 Z", "v:IH0 K S K Y UU1 Z"},
      {"reject", "R IH0 JH EH1 K T", "R IY1 JH EH0 K T", "R IH0 JH EH1 K T", "n:R II1 JH EH0 K T"},
      // A quality that agrees counts whatever its stress digit (the US verb's
      // EY1 beside the British EY2).
      {"advocate", "AE1 D V AX0 K EY2 T", "AE1 D V AH0 K AH0 T", "AE1 D V AH0 K EY1 T", "n:AE1 D V AX0 K AX0 T"},
      // The r of the British reading pairs with nothing.
      {"record", "R EH1 K OO0 RX D", "R EH1 K ER0 D", "R IH0 K AO1 R D", "v:R IH0 K OO1 RX D"},
      // Sounds that do not pair up, and a British reading that matches both
      // US readings alike: nothing made.
      {"separates", "S EH1 P AX0 R EY2 T S", "S EH1 P R AH0 T S", "S EH1 P ER0 EY2 T S", ""},
      {"tie", "T AE1 K T", "T AA1 K T", "T AO1 K T", ""},
  };
  for (const Case& c : cases) {
    std::vector<qx::tools::FestivalEntry> readings = {Tagged(c.word, "n", c.alike, british),
                                                      Tagged(c.word, "v", c.alike, british)};
    const std::vector<qx::tools::FestivalEntry> festival = {Tagged(c.word, "n", c.us_noun, us),
                                                            Tagged(c.word, "v", c.us_verb, us)};
    const int replaced = qx::tools::CompleteBritishHomographs(&readings, festival);
    std::string got;
    for (const auto& entry : readings) {
      if (Names(entry.phones) != c.alike) got += entry.tag + ":" + Names(entry.phones);
    }
    EXPECT_EQ(got, c.derived) << c.word;
    EXPECT_EQ(replaced, got.empty() ? 0 : 1) << c.word;
  }
  // Readings espeak-ng already tells apart are left alone.
  std::vector<qx::tools::FestivalEntry> apart = {Tagged("lives", "n", "L AY1 V Z", british),
                                                 Tagged("lives", "v", "L IH1 V Z", british)};
  const std::vector<qx::tools::FestivalEntry> festival = {Tagged("lives", "n", "L AY1 V Z", us),
                                                          Tagged("lives", "v", "L IH1 V Z", us)};
  EXPECT_EQ(qx::tools::CompleteBritishHomographs(&apart, festival), 0);
  EXPECT_EQ(Names(apart[1].phones), "L IH1 V Z");
}

// A dictionary entry with phones of the given scheme.
qx::tools::CmuEntry Entry(const char* word, std::string_view names, const qx::tools::EngPhoneScheme& scheme,
                          int variant = 1) {
  const qx::tools::FestivalEntry tagged = Tagged(word, "", names, scheme);
  return {word, variant, tagged.phones};
}

TEST(BritishEspeakLexicon, HeadwordsTheUsDictionarySpellsTakeTheBritishLetters) {
  const auto& british = qx::tools::BritishPhoneScheme();
  const auto& us = qx::tools::UsPhoneScheme();
  std::vector<qx::tools::CmuEntry> readings = {
      Entry("mit", "M IH1 T", british),                     // espeak-ng's German word
      Entry("bbc", "B II2 B II2 S II1", british),           // its letters, stressed otherwise
      Entry("www", "W W W", british),                       // W's three vowels
      Entry("nato", "N EY1 T OW0", british),                // a word in both
      Entry("us", "AH1 S", british),                        // the first US reading a word
      Entry("r2", "AA1 T UU1", british),                    // not letters alone
  };
  const std::vector<qx::tools::CmuEntry> cmu = {
      Entry("mit", "EH1 M AY1 T IY1", us),
      Entry("mit", "M IH1 T", us, 2),
      Entry("bbc", "B IY2 B IY0 S IY1", us),
      Entry("www", "D AH1 B AH0 L Y UW0 D AH1 B AH0 L Y UW0 D AH1 B AH0 L Y UW0", us),
      Entry("nato", "N EY1 T OW0", us),
      Entry("us", "AH1 S", us),
      Entry("us", "Y UW2 EH1 S", us, 2),
      Entry("r2", "AA1 R T UW1", us),
  };
  EXPECT_EQ(qx::tools::SpellBritishInitialisms(&readings, cmu), 2);
  const char* const expected[] = {
      "EH1 M AY1 T II1", "B II2 B II2 S II1",
      "D AH1 B AX0 L Y UU0 D AH1 B AX0 L Y UU0 D AH1 B AX0 L Y UU0", "N EY1 T OW0", "AH1 S", "AA1 T UU1"};
  for (size_t k = 0; k < readings.size(); ++k) EXPECT_EQ(Names(readings[k].phones), expected[k]) << readings[k].word;
}

TEST(BritishEspeakLexicon, WordsTheBritishListLacksTakeTheUsStress) {
  const auto& british = qx::tools::BritishPhoneScheme();
  const auto& us = qx::tools::UsPhoneScheme();
  struct Case {
    const char* word;
    const char* british;  // espeak-ng's reading
    const char* us;       // the CMU dictionary's
    const char* expected;
  };
  const Case cases[] = {
      // The stress moved to a later vowel: the vowels whose stress changes
      // take the US vowel in British form (an unstressed AA the schwa, a
      // stressed one the PALM vowel).
      {"nadal", "N EY1 D AX0 L", "N AA0 D AE1 L", "N AX0 D AE1 L"},
      {"alcaraz", "AE1 L K AX0 R AE2 Z", "AA0 L K AA1 R AA0 Z", "AX0 L K AA1 R AX0 Z"},
      {"ravenna", "R EY1 V AX0 N AX0", "R AH0 V EH1 N AH0", "R AX0 V EH1 N AX0"},
      // The same primary stress, or the US one earlier: espeak-ng's stands.
      {"federer", "F EH1 D AX0 R AX0", "F EH1 D ER0 ER0", "F EH1 D AX0 R AX0"},
      {"outgunned", "AW0 T G AH1 N D", "AW1 T G AH2 N D", "AW0 T G AH1 N D"},
      // A first vowel the US reading stresses at all: a prefix or a compound.
      {"telepath", "T EH1 L IH0 P AE2 TH", "T EH2 L AH0 P AE1 TH", "T EH1 L IH0 P AE2 TH"},
      // Vowels that do not pair up one for one, and words of the British list.
      {"beyonce", "B EY1 OH0 N S", "B IH0 Y AO2 N S EY1", "B EY1 OH0 N S"},
      {"ballet", "B AE1 L EY0", "B AE0 L EY1", "B AE1 L EY0"},
      {"cafe", "K AE1 F EY0", "K AH0 F EY1", "K AE1 F EY0"},
      {"great-aunt", "G R EY1 T AA1 N T", "G R EY2 T AE1 N T", "G R EY1 T AA1 N T"},
  };
  std::vector<qx::tools::CmuEntry> readings;
  std::vector<qx::tools::CmuEntry> cmu;
  for (const Case& c : cases) {
    readings.push_back(Entry(c.word, c.british, british));
    cmu.push_back(Entry(c.word, c.us, us));
  }
  // The list in its own spelling: capitals, accents, Windows line ends.
  const std::set<std::string> listed = qx::tools::ReadBritishWordList("Ballet\r\ncaf\xC3\xA9\n\nna\xC3\xAFve");
  EXPECT_EQ(listed, (std::set<std::string>{"ballet", "cafe", "naive"}));
  EXPECT_EQ(qx::tools::StressUnlistedWordsAsListed(&readings, cmu, listed), 3);
  for (size_t k = 0; k < readings.size(); ++k) EXPECT_EQ(Names(readings[k].phones), cases[k].expected) << cases[k].word;
}

TEST(BritishEspeakLexicon, ShortWordsTheUsDictionaryLacksAreSpelledInCapitals) {
  const std::vector<qx::tools::CmuEntry> cmu = {Entry("cat", "K AE1 T", qx::tools::UsPhoneScheme())};
  std::vector<qx::tools::EngDictEntry> entries = {{"apr", 0, {}}, {"cat", 0, {}}, {"awl", 64, {}},
                                                  {"pram", 0, {}}, {"a", 0, {}}, {"o'", 0, {}}};
  EXPECT_EQ(qx::tools::MarkBritishOnlyShortWords(&entries, cmu), 2);
  const int expected[] = {8, 0, 72, 0, 0, 0};
  for (size_t k = 0; k < entries.size(); ++k) EXPECT_EQ(entries[k].flags, expected[k]) << entries[k].word;
}

}  // namespace
}  // namespace bre_espeak_lexicon_test
