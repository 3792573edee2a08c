// The French time reader over whole sentences: clock times with ':' and
// 'h', units, markers and zones, the clue words that make a lone number a
// time, the field test of say-as times, and bounds on untrusted input.
#include <gtest/gtest.h>

#include <string>

#include "cfr/preprocess_fixture.h"
#include "lang/cfr/preprocess/time_reader.h"

namespace qx::test::cfr::preprocess_times_test {
namespace {

using FrenchTimes = AnalyserSuite;

struct Case {
  std::string text;
  std::string words;
};

TEST_F(FrenchTimes, TimesInSentences) {
  const Case cases[] = {
      {"10:30", "dix|heures|trente"},
      {"10h30", "dix|heures|trente"},
      {"10:05", "dix|heures|cinq"},
      {"1:15", "une|heure|quinze"},
      {"21:00", "vingt|et|une|heures"},
      {"10:30:15", "dix|heures|trente|et|quinze|secondes"},
      {"10h30min20s", "dix|heures|trente|minutes|et|vingt|secondes"},
      {"10 heures", "dix|heures"},
      {"1 heure", "une|heure"},
      {"20 min", "vingt|minutes"},
      // The minutes before make the lone s the seconds of a duration.
      {"2 min 30 s", "deux|minutes|trente|secondes"},
      // A half, a quarter or three quarters after the hours are the
      // clock's, not minutes over a slash.
      {"1 h 1/2 de route", "une|heure|et|demie|de|route"},
      {"2 heures 1/4", "deux|heures|et|quart"},
      {"3 h 3/4", "trois|heures|trois|quarts"},
      {"il est 10", "il|est|dix|heures"},
      {"10:30 pm", "dix|heures|trente|PM"},
      {"10:30 pm, EST", "dix|heures|trente|PM|EST"},
      // After a label's colon and a blank the time starts; its minutes are
      // no digits said one by one.
      {("Arriv\xE9" "e : 6 h 05"), ("Arriv\xE9" "e|six|heures|cinq")},
      // A game's clock before the part of the game it falls in is said in
      // minutes and seconds; before another word it stays a time of day.
      {("\xE0 12:34 de la deuxi\xE8" "me p\xE9riode"),
       ("\xE0|douze|minutes|trente|quatre|de|la|deuxi\xE8" "me|p\xE9riode")},
      {("\xE0 1:05 de la 3e p\xE9riode"), ("\xE0|une|minute|cinq|de|la|troisi\xE8" "me|p\xE9riode")},
      {"\xE0 2:15 de la prolongation", "\xE0|deux|minutes|quinze|de|la|prolongation"},
      {"\xE0 0:45 du premier tiers", "\xE0|quarante|cinq|secondes|du|premier|tiers"},
      {"\xE0 12:34 de la gare", "\xE0|douze|heures|trente|quatre|de|la|gare"},
      {("\xE0 21:30 de la deuxi\xE8" "me p\xE9riode"),
       ("\xE0|vingt|et|une|heures|trente|de|la|deuxi\xE8" "me|p\xE9riode")},
  };
  for (const Case& c : cases) EXPECT_EQ(Words(*FirstSentence(c.text)), c.words) << c.text;
}

TEST_F(FrenchTimes, TextsThatAreNoTime) {
  // A unit after a second number is that number's ("8 \xE0 10 minutes"), as
  // is one after a word between ("les 15 derni\xE8res minutes").
  const std::string texts[] = {"10.30",      "30 min",   "10h", "10 h",     "10:3",
                               "\xE0 10",    "25:00",    "10",  "99:99:99", "8 \xE0 10 minutes",
                               "les 15 derni\xE8res minutes", "les 24 derni\xE8res heures"};
  for (const std::string& text : texts) {
    const SentPtr sent = FirstSentence(text);
    for (int i = 0; i < sent->word_count; ++i) {
      EXPECT_NE(sent->words[i].category, kCategoryTime) << text << " word " << i << " " << sent->words[i].text;
    }
  }
}

TEST_F(FrenchTimes, SpansAndClasses) {
  const SentPtr sent = FirstSentence("\xE0 10 heures pm");
  ASSERT_EQ(Words(*sent), "\xE0|dix|heures|PM");
  EXPECT_EQ(sent->words[2].category, kCategoryTime);
  EXPECT_EQ(sent->words[1].start, 2u);
  EXPECT_EQ(sent->words[1].end, 4u) << "the number words span the hours";
  EXPECT_EQ(sent->words[2].start, 5u) << "the unit word has its own span";
  EXPECT_EQ(sent->words[2].end, 11u);
  EXPECT_EQ(sent->words[3].class2, 'S') << "a marker is spelled";
  const SentPtr clock = FirstSentence("10:30:15 fin");
  ASSERT_GE(clock->word_count, 6);
  EXPECT_EQ(clock->words[5].end, 8u) << "the seconds end the span";
}

TEST_F(FrenchTimes, SayAsFields) {
  struct Field {
    std::string text;
    char field;
    int32_t mode;
    int32_t valid;
  };
  const Field fields[] = {
      {"9", 'H', 0, 1},   {"12", 'H', 0, 1},  {"13", 'H', 0, 0},  {"24", 'H', 2, 1},  {"25", 'H', 2, 0},
      {"23", 'H', 1, 1},  {"24", 'H', 1, 0},  {"59", 'M', 0, 1},  {"60", 'M', 0, 0},  {"60", 'S', 0, 1},
      {"61", 'S', 0, 0},  {"59,5", 'S', 0, 1}, {"60,5", 'S', 0, 0}, {"5", 'X', 0, 0},  {"123", 'M', 0, 0},
      {"", 'H', 0, 0},
  };
  for (const Field& f : fields) {
    EXPECT_EQ(IsAllTimeNum4SayAs(f.text.c_str(), f.field, f.mode), f.valid) << f.text << " " << f.field;
  }
  EXPECT_EQ(IsAllTimeNum4SayAs(nullptr, 'H', 0), 0);
}

TEST_F(FrenchTimes, UntrustedTextNeverOverruns) {
  const std::string digits(200, '1');
  const std::string texts[] = {
      "10:" + digits, digits + ":30", "10h30min20s" + digits, "1:1:1:1:1:1:1:1:1:1", "10:30 pm, , EST",
      "10:30 pm. . EST", "il est", "10h30min", "10 heures heures heures heures heures heures heures heures",
  };
  for (const std::string& text : texts) EXPECT_FALSE(Sentences(text).empty()) << text;
}

}  // namespace
}  // namespace qx::test::cfr::preprocess_times_test
