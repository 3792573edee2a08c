// The recognisers of numbers, abbreviations, titles and symbols, text in and
// the words of the sentences out: their texts, class letters, categories,
// how the analyser found their pronunciations, and boundaries.
#include <gtest/gtest.h>

#include <string>

#include "lang/eng/preprocess/measure_units.h"
#include "lang/eng/preprocess/tpp_tables.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/number_recogniser.h"
#include "lang/eng/preprocess/symbols.h"
#include "lang/eng/preprocess/telephone_clue.h"
#include "lang/eng/preprocess/titles.h"
#include "lang/eng/preprocess/word_writers.h"
#include "preprocess_fixture.h"

namespace qx::test::eng::recognisers_test {
namespace {

class Recognisers : public PreprocessorSuite {
 protected:
  struct Case {
    const char* text;
    const char* words;
  };
  // The words of every sentence, with boundaries ("Note/1|this").
  void ExpectWords(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(Words(c.text), c.words) << c.text;
  }
  std::string Words(std::string_view text) {
    std::string out;
    for (const ReadSentence& sentence : Read(text)) {
      if (!out.empty()) out += '|';
      out += Joined(sentence);
    }
    return out;
  }
};

TEST_F(Recognisers, WordsInDetail) {
  struct Detail {
    const char* text;
    const char* words;  // text:class letters:category:pronunciation source/boundary
  };
  const Detail cases[] = {
      {"12345678901",
       "twelve:DD:28:S|billion:DD:28:A|three:DD:28:S|hundred:DD:28:A|forty:DD:28:A|five:DD:28:G|million:DD:28:A|"
       "six:DD:28:A|hundred:DD:28:A|seventy:DD:28:A|eight:DD:28:S|thousand:DD:28:A|nine:DD:28:A|hundred:DD:28:A|"
       "one:DD:28:A"},
      {"the 40th", "the:AD:24:G|fortieth:DD:28:A"},
      {"the 1990s", "the:AD:24:G|nineteen:DD:4:A|ninety's:DD:4:RA"},
      {"6' tall", "six:DD:28:A|feet:DD:28:A|tall:AD:24:A"},
      {"call 911", "call:AD:24:A|nine:DD:28:A|one:DD:28:A|one:DD:28:A"},
      {"Dr. Smith", "doctor:AD:22:A|Smith:AD:22:A"},
      {"Elm Dr.", "Elm:AD:24:S|Drive:AD:22:A/2"},
      {"St. Louis", "Saint:AD:18:A|Louis:AD:18:A"},
      {"Mr. & Mrs. Smith", "Mister:AD:22:A|and:AD:22:G|Misses:AD:22:A|Smith:AD:24:A"},
      {"MP3", "MP:AS:22:S|three:DD:22:S"},
      {"Henry VIII", "Henry:AD:22:S|the:AD:22:GR|eighth:AD:22:S"},
      {"x <= 5", "x:AS:29:S|less:SD:29:A|than:SD:29:A|or:SD:29:A|equal:SD:29:A|to:SD:29:G|five:DD:29:G"},
      {"CDs", "CD's:AD:24:RS"},
      {"(a)", "a:AS:24:GS"},
      {"Q&A", "Q:AD:22:S|and:AD:22:G|A:AS:22:GS"},
      {"AT&T", "AT:AS:22:S|and:AD:22:G|T:AS:22:S"},
      {"R&D", "R:AS:22:S|and:AD:22:G|D:AS:22:S"},
      {"it's 'cause", "it's:AD:24:GR|'cause:AD:21:A"},
      {"\xA8\xCF" "2010", "copyright:SD:19:A|twenty:DD:19:S|ten:DD:19:A"},
  };
  for (const Detail& c : cases) EXPECT_EQ(Detailed(c.text), c.words) << c.text;
}

TEST_F(Recognisers, Numbers) {
  ExpectWords({
      {"World War II", "World|War|two"},
      {"World War I", "World|War|one"},
      {"Chapter V", "Chapter|five"},
      {"a X", "a|X"},
      {"the IV", "the|IV"},
      {"XXI", "XXI"},
      // Above XX after "the": the ordinal.
      {"the XXXII", "the|thirty|second"},
      {"the XXI century", "the|twenty|first|century"},
      {"the XL size", "the|XL|size"},
      {"The XXV Olympiad", "The|twenty|fifth|Olympiad"},
      // Up to XX after "the" too before a name or "century", not before
      // another noun nor as a lone letter.
      {"the XX Olympiad", "the|twentieth|Olympiad"},
      {"the XIX century", "the|nineteenth|century"},
      {"the XX chromosome", "the|twenty|chromosome"},
      {"the X Factor", "the|X|Factor"},
      // Sizes keep "by", and "in" without its period is no unit.
      {"3x4 in size", "three|by|four|in|size"},
      {"in H1 2024", "in|H|one|twenty|twenty|four"},
      // Four digits in pairs: a year alone in brackets, a port, a section of a code.
      {"Wade (1973) held", "Wade/1|nineteen|seventy|three/1|held"},
      {"Jones [2019] EWCA", "Jones/1|twenty|nineteen/1|EWCA"},
      {"(1973 cars)", "one|thousand|nine|hundred|seventy|three|cars"},
      {"port 8080", "port|eighty|eighty"},
      {"set the port to 8443", "set|the|port|to|eighty|four|forty|three"},
      {"\xA1\xD7 1983", "section|nineteen|eighty|three"},
      {"sold 8080 cars", "sold|eight|thousand|eighty|cars"},
      // A release after a name opening the sentence before a verb.
      {"Python 3.12 drops it", "Python|three|point|twelve|drops|it"},
      {"About 3.25 remains", "About|three|point|two|five|remains"},
      {"numpy==1.26", "numpy|equals|equals|one|point|twenty|six"},
      // A house number before a street's name written out.
      {"at 742 Evergreen Terrace", "at|seven|forty|two|Evergreen|Terrace"},
      {"at 123 Main Street", "at|one|twenty|three|Main|Street"},
      {"at 123 Main", "at|one|two|three|Main"},
      {"21st", "twenty|first"},
      // Not the ordinal of eleven: a weight in stone, as "11 st".
      {"11st", "eleven|stone"},
      {"12 st", "twelve|stone"},
      {"25 yds and 2 tbsp", "twenty|five|yards|and|two|tablespoons"},
      {"the 1990's", "the|nineteen|ninety's"},
      {"70s", "seventy's"},
      {"1990sx", "one|thousand|nine|hundred|ninety|sx"},
      {"1'.", "one|foot/2"},
      {"1' .", "one/2"},
      {"2'", "two|feet"},
      {"5'10\"", "five|feet|ten|inches"},
      {"6'1\" tall", "six|feet|one|inch|tall"},
      {"a 1\" nail", "a|one|inch|nail"},
      {"won the game 3-2", "won|the|game|three|to|two"},
      // Two numbers joined by a hyphen: a score, a vote, a range or a span
      // of seasons, whichever is the larger; a third number makes a code.
      {"3-2", "three|to|two"},
      {"won 102-98", "won|one|hundred|two|to|ninety|eight"},
      {"the 2020-21 season", "the|twenty|twenty|to|twenty|one|season"},
      {"in May, 1985", "in|May/5|nineteen|eighty|five"},
      // A point between thousands before a plural count; a decimal before
      // "times".
      {"20.000 lists", "twenty|thousand|lists"},
      {"1.333 times", "one|point|three|three|three|times"},
      // The years of a copyright, one or a list.
      {"Copyright (c) 1993 X", "Copyright|nineteen|ninety|three|X"},
      {"Copyright 1991, 1992 by", "Copyright|nineteen|ninety|one/5|nineteen|ninety|two|by"},
      {"the copyright 1000 people own", "the|copyright|one|thousand|people|own"},
      {"aged 5-10 may attend", "aged|five|to|ten|may|attend"},
      {"open 9 a.m.-5 p.m.", "open|nine|AM|to|five|PM/2"},
      {"$25-$40", "twenty|five|dollars|to|forty|dollars"},
      {"12-34-56", "twelve|dash|thirty|four|dash|fifty|six"},
      {"F-16", "F|sixteen"},
      // Four digits are a year only where a year is meant.
      {"1234", "one|thousand|two|hundred|thirty|four"},
      {"1066 people", "one|thousand|sixty|six|people"},
      {"in 1066", "in|ten|sixty|six"},
      {"since 1990", "since|nineteen|ninety"},
      {"the summer of 1969", "the|summer|of|nineteen|sixty|nine"},
      {"a total of 1500", "a|total|of|one|thousand|five|hundred"},
      {"from 1990 to 2000", "from|nineteen|ninety|to|two|thousand"},
      {"1066 AD", "ten|sixty|six|AD"},
      {"2020 was a year", "twenty|twenty|was|a|year"},
      {"Yes. 2020 was a year", "Yes/2|twenty|twenty|was|a|year"},
      // Regnal numbers after a name; counted things keep the cardinal.
      {"Pope John Paul II", "Pope|John|Paul|the|second"},
      {"Type II", "Type|two"},
      {"Apollo XI", "Apollo|eleven"},
      // Above XX only after a capitalised word, and only numerals with I, V
      // or X that cannot be a size or a word ("XL", "MDC").
      {"won Super Bowl LVII", "won|Super|Bowl|fifty|seven"},
      {"Pope John XXIII", "Pope|John|the|twenty|third"},
      {"a Size XL", "a|Size|XL"},
      {"the MDC", "the|MDC"},
      // Three digits after a capitalised word inside a sentence name a
      // model or a room; round hundreds and counts stay counts.
      {"a Boeing 747 jet", "a|Boeing|seven|forty|seven|jet"},
      {"in Room 101", "in|Room|one|oh|one"},
      {"the Fortune 500", "the|Fortune|five|hundred"},
      {"gave Bill 300 dollars", "gave|Bill|three|hundred|dollars"},
      // Four digits after such a word too: a flight, a room, the year that
      // ends a law's name (whatever word follows that); a count after a
      // word of quantity opening the sentence.
      {"on Flight 1549 today", "on|Flight|fifteen|forty|nine|today"},
      {"in Room 1204 now", "in|Room|twelve|oh|four|now"},
      {"the Human Rights Act 1998 says", "the|Human|Rights|Act|nineteen|ninety|eight|says"},
      {"the Sale of Goods Act 1979 covers it", "the|Sale|of|Goods|Act|nineteen|seventy|nine|covers|it"},
      {"the Civil Rights Act of 1964 banned", "the|Civil|Rights|Act|of|nineteen|sixty|four|banned"},
      {"the Education Amendments of 1972 ban", "the|Education|Amendments|of|nineteen|seventy|two|ban"},
      {"Nearly 1500 fans came", "Nearly|one|thousand|five|hundred|fans|came"},
      {"Tokyo 2020 was delayed", "Tokyo|twenty|twenty|was|delayed"},
      {"About 1500 came", "About|one|thousand|five|hundred|came"},
      // A year naming an event, after a determiner and before a name or a
      // singular word; a plural makes a count.
      {"won the 2022 World Cup", "won|the|twenty|twenty|two|World|Cup"},
      {"the 2020 election", "the|twenty|twenty|election"},
      {"the 2000 people", "the|two|thousand|people"},
      // Digits of a ZIP code, the inches of a height, numbers joined.
      {"ZIP 90210", "ZIP|nine|oh|two|one|oh"},
      {"zip code 90210", "zip|code|nine|oh|two|one|oh"},
      {"the code is 90210", "the|code|is|nine|oh|two|one|oh"},
      {"about 90210", "about|ninety|thousand|two|hundred|ten"},
      {"5 ft 10 in", "five|feet|ten|inches"},
      {"3x4", "three|by|four"},
      // Sizes joined by an 'x' read with "by", a product before '=' with
      // "times"; four digits in pairs.
      {"12 x 8 x 4 in.", "twelve|by|eight|by|four|inches/2"},
      {"24x18x12 inches", "twenty|four|by|eighteen|by|twelve|inches"},
      {"1920 x 1080 pixels", "nineteen|twenty|by|ten|eighty|pixels"},
      {"3 x 4 = 12", "three|times|four|equals|twelve"},
      {"4 in. long", "four|inches|long"},
      // A factor: its x said times before a word.
      {"3x faster", "three|times|faster"},
      {"the 4x100m relay", "the|four|by|one|hundred|meter|relay"},
      // Decimal sizes; a lone m after sizes is meters.
      {"is 4.5 x 3.2 m", "is|four|point|five|by|three|point|two|meters"},
      {"is 4 x 3 m wide", "is|four|by|three|meters|wide"},
      // A count times things named in capitals or a weight in grams.
      {"uses 2 x AA batteries", "uses|two|times|double|A|batteries"},
      {"of 3 x 100g bars", "of|three|times|one|hundred|gram|bars"},
      // A count with its magnitude's letter before a plural.
      {"10M downloads", "ten|million|downloads"},
      {"5K workers", "five|thousand|workers"},
      {"a 5K run", "a|five|K|run"},
      // bn and mn wherever they stand; k and m also before a word that is no
      // plural or at a clause's end, not after a determiner; a capital K or
      // M then only after a decimal (M after a count of ten or more too).
      {"worth 1.5bn now", "worth|one|point|five|billion|now"},
      {"a 1.5bn deal", "a|one|point|five|billion|deal"},
      {"hit 7.6m last year", "hit|seven|point|six|million|last|year"},
      {"is worth 80m, and", "is|worth|eighty|million/5|and"},
      {"earns 45k a year", "earns|forty|five|thousand|a|year"},
      {"ran 10k today", "ran|ten|k|today"},
      {"ran 5k in 25 minutes", "ran|five|k|in|twenty|five|minutes"},
      {"is 18k gold", "is|eighteen|karat|gold"},
      {"won the 100m final", "won|the|one|hundred|meter|final"},
      {"supports 4K, and", "supports|four|K/5|and"},
      // A count joined to an s after a word of waiting is seconds; a
      // decade elsewhere.
      {"wait 30s before", "wait|thirty|seconds|before"},
      {"set the timeout to 30s now", "set|the|timeout|to|thirty|seconds|now"},
      {"poll every 5s until", "poll|every|five|seconds|until"},
      {"in her 30s now", "in|her|thirty's|now"},
      // Two counts joined by a colon as a ratio beside a word of ratios;
      // times, scores, degrees and verses stay as they were.
      {"a 1:10 dilution", "a|one|to|ten|dilution"},
      {"a 16:9 aspect", "a|sixteen|to|nine|aspect"},
      {"earned a 2:1 in", "earned|a|two|one|in"},
      {"meet at 9:30 now", "meet|at|nine|thirty|now"},
      {"read Genesis 1:1 now", "read|Genesis|one|one|now"},
      // A PIN digit by digit; World War abbreviations.
      {"my PIN is 4821", "my|PIN|is|four|eight|two|one"},
      {"after WWII ended", "after|World|War|Two|ended"},
      // An emergency number digit by digit after a word; a cricket score
      // before its overs with "for".
      {"the NHS 111 service", "the|NHS|one|one|one|service"},
      {"call 999 now", "call|nine|nine|nine|now"},
      {"was 245/6 after 50 overs", "was|two|hundred|forty|five|for|six|after|fifty|overs"},
      {"was 3/4 of it", "was|three|quarters|of|it"},
      // A rating out of five, ten or a hundred after a word of rating or
      // before stars.
      {"rated 4/5 by", "rated|four|out|of|five|by"},
      {"got 3.5/5 stars", "got|three|point|five|out|of|five|stars"},
      {"took 4/5 of it", "took|four|fifths|of|it"},
      {"send c/o Jane", "send|care|of|Jane"},
      // A video's lines in pairs with their letter.
      {"in 1080p now", "in|ten|eighty|p|now"},
      {"in 720p now", "in|seven|twenty|p|now"},
      // A hexadecimal number digit by digit.
      {"is 0x01 now", "is|zero|x|zero|one|now"},
      {"is 0x1F now", "is|zero|x|one|F|now"},
      {"shares of 3M rose", "shares|of|three|M|rose"},
      {"valued at 2.5B now", "valued|at|two|point|five|billion|now"},
      {"is 3.1T now", "is|three|point|one|trillion|now"},
      {"meet at 4B now", "meet|at|four|B|now"},
      // A release number after "version" or a name inside the sentence.
      {"version 2.100 is", "version|two|point|one|hundred|is"},
      {"of Python 3.10 useful", "of|Python|three|point|ten|useful"},
      {"on GotoBLAS2 1.13 BSD", "on|GotoBLAS|two|one|point|thirteen|BSD"},
      {"weighs 2.50 kg", "weighs|two|point|five|zero|kilograms"},
      // A letter x joined to a number is a name's: no sum.
      {"x86-64", "x|eighty|six|dash|sixty|four"},
      {"24/7", "twenty|four|seven"},
      {"1,234", "one|thousand|two|hundred|thirty|four"},
      {"0123", "oh|one|two|three"},
      {"007", "oh|oh|seven"},
      {"00", "zero|zero"},
      {"1.2.3", "one|point|two|point|three"},
      // A file's ending after a release number keeps its dot; a sentence's
      // full stop is no dot.
      {"app-1.4.2.zip", "app|one|point|four|point|two|dot|zip"},
      // A network standard's number, its amendment's letters spelled; a
      // measure of the same digits stays a count.
      {"802.11ac", "eight|oh|two|dot|eleven|A|C"},
      {"an 802.3 network", "an|eight|oh|two|dot|three|network"},
      {"802.11 kg", "eight|hundred|two|point|one|one|kilograms"},
      {"It is 1.2.3. Then", "It|is|one|point|two|point|three/2|Then"},
      {"3.05", "three|point|zero|five"},
      {"model 747J", "model|seven|forty|seven|J"},
      {"1st-class", "first|class"},
  });
  // A plural number marks its last word.
  const std::pair<const char*, uint16_t> marks[] = {{"2", 1}, {"1", 0}, {"1.0", 0}, {"0", 1}, {"21", 1}};
  for (const auto& [text, mark] : marks) {
    const std::vector<ReadSentence> read = Read(text);
    ASSERT_EQ(read.size(), 1u) << text;
    EXPECT_EQ(sentence_->words[sentence_->word_count - 1].address_mark, mark) << text;
  }
}

// Roman numerals above XX in their one correct form; none without I, V
// or X, none of two letters with L, C, D or M.
TEST(RomanNumerals, AboveTwenty) {
  const std::pair<const char*, int32_t> cases[] = {
      {"XXI", 21},   {"XLIX", 49}, {"LIV", 54},  {"LVII", 57}, {"XCIX", 99}, {"MMXXIV", 2024}, {"MMMCMXCIX", 3999},
      {"XX", -1},    {"XIV", -1},  {"IIII", -1}, {"XXXX", -1}, {"IC", -1},   {"VX", -1},       {"XL", -1},
      {"DC", -1},    {"MDC", -1},  {"CCC", -1},  {"MIX", 1009}, {"ABC", -1}, {"", -1},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(LargeRomanNumeral(text), value) << text;
}

TEST_F(Recognisers, NumberClues) {
  const char* const numerals[] = {"I", "V", "X", "XIX", "XX", "XXI", "i", "IIII", "", "\xA5\xB0", "\xA5\xB9", "\xA5\xA1"};
  const int32_t values[] = {1, 5, 10, 19, 20, -1, -1, -1, -1, 1, 10, -1};
  for (size_t i = 0; i < std::size(numerals); ++i) EXPECT_EQ(GetExactRomanNumeral(numerals[i]), values[i]) << i;

  struct Clue {
    const char* text;
    uint32_t number;  // offset of the number
    uint32_t after;   // bytes of the number and what belongs to it
    int32_t side;
    int32_t score;
    int32_t telephone;
  };
  const Clue clues[] = {
      {"the game 3-2", 9, 3, 'B', 1, 0},      {"3-2 run", 0, 3, 'R', 1, 0},     {"3-2 run", 0, 3, 'L', 0, 0},
      {"x 3-2 y", 2, 3, 'B', 0, 0},           {"call 911", 5, 3, 'L', 0, 1},    {"at 911", 3, 3, 'B', 0, 1},
      {"911 ext 5", 0, 3, 'R', 0, 1},         {"911 ext 5", 0, 3, 'L', 0, 0},   {"dial the 555", 9, 3, 'B', 0, 1},
  };
  for (const Clue& c : clues) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EngTPP_IsScore_CLUE(sentence_, c.text + c.number, c.number, c.side, c.after), c.score);
    EXPECT_EQ(EngTPP_IsTelePhone_CLUE(sentence_, c.text + c.number, c.number, c.side, c.after, nullptr),
              c.telephone);
  }
  EngTPPToken next{};
  EXPECT_EQ(EngTPP_IsTelePhone_CLUE(sentence_, "911 ext", 0, 'R', 3, &next), 1);
  EXPECT_STREQ(next.text, "ext");
}

TEST_F(Recognisers, Abbreviations) {
  ExpectWords({
      {"No. 5", "Number|five"},
      {"No 5", "No|five"},
      {"vol. 3-4", "Volume|three|to|four"},
      {"pp. 12-15", "pages|twelve|to|fifteen"},
      // A rent per calendar month, in small letters only.
      {"rent pcm", "rent|per|calendar|month"},
      {"PCM audio", "PCM|audio"},
      {"PP 3", "pages|three"},
      // One page, or pages before a range.
      {"p. 12", "page|twelve"},
      {"p. 12-15", "pages|twelve|to|fifteen"},
      // A telephone extension, said digit by digit.
      {"ext. 4021", "extension|four|oh|two|one"},
      {"Ext 12", "extension|one|two"},
      // A book's number of ten or thirteen digits, said one by one without
      // its hyphens; other numbers after ISBN stay as they are.
      {"ISBN 0-201-61633-5", "ISBN|zero|two|zero|one|six|one|six|three|three|five"},
      {"ISBN: 0-8044-2957-X", "ISBN|zero|eight|zero|four|four|two|nine|five|seven|X"},
      {"ISBN 12 is", "ISBN|twelve|is"},
      {"Smith & Co. is", "Smith|and|Company|is"},
      {"Smith Co-op", "Smith|Co|op"},
      {"Elm Dr. Smith", "Elm|doctor|Smith"},  // a name with a title inside (NTN)
      {"Main St is", "Main|Street|is"},
      {"Main St.", "Main|Street/2"},
      {"Main St", "Main|St"},
      {"Mr. and Mrs.", "Mister|and|Misses"},
      {"Mr or Ms Jones", "Mister|or|Miz|Jones"},
      {"Ms Jones", "Miz|Jones"},
      {"Ste. Marie", "Sainte|Marie"},
      {"Town Ctr", "Town|Center"},
      {"Blue Pkwy", "Blue|Parkway"},
      {"w/ sugar and milk", "with|sugar|and|milk"},
      {"approx", "approximately"},
      {"costs $50 pp now", "costs|fifty|dollars|per|person|now"},
      // With their period before what they qualify.
      {"the est. cost", "the|estimated|cost"},
      {"Est. 1985", "established|nineteen|eighty|five"},
      {"the max. load", "the|maximum|load"},
      {"Max. Jones", "Max/2|Jones"},
      {"see Fig. 3", "see|Figure|three"},
      {"Figs. 3 and 4", "Figures|three|and|four"},
      {"a fig tree", "a|fig|tree"},
      {"Ch. 2", "Chapter|two"},
      {"cited Art. 8 of it", "cited|Article|eight|of|it"},
      {"see para. 12 today", "see|paragraph|twelve|today"},
      // Parts of a law or a contract: without their period before a number
      // too ("Art" in its capital only), and before a number with points.
      {"see para 4 now", "see|paragraph|four|now"},
      {"see Art 8 now", "see|Article|eight|now"},
      {"modern art 8 times", "modern|art|eight|times"},
      {"breached cl. 4.2 of it", "breached|clause|four|point|two|of|it"},
      {"under cl 12 of it", "under|clause|twelve|of|it"},
      {"see sec. 4.1 now", "see|Section|four|point|one|now"},
      {"in Sch. 2 of it", "in|Schedule|two|of|it"},
      {"see ss 3 and 4 of it", "see|sections|three|and|four|of|it"},
      {"read ch 3 now", "read|Chapter|three|now"},
      {"in vol 2 of it", "in|Volume|two|of|it"},
      {"paras. 3 and 4", "paragraphs|three|and|four"},
      {"the art of it", "the|art|of|it"},
      // A case's v. between two names: versus, and no end of a sentence.
      {"Roe v. Wade was", "Roe|versus|Wade|was"},
      {"Roe v Wade", "Roe|v|Wade"},
      // A v joined to a release number: version, each part a whole number;
      // not inside a file's name nor joined to more letters.
      {"to v20.10 now", "to|version|twenty|point|ten|now"},
      {"then V3.1.", "then|version|three|point|one/2"},
      {"a v1.2a now", "a|v|one|dot|two|a|now"},
      {"A V8 engine", "A|V|eight|engine"},
      {"the Rt Hon member", "the|right|honorable|member"},
      {"the Rt. Hon. Jane Smith", "the|right|honorable|Jane|Smith"},
      {"Man Utd won", "Man|United|won"},
      {"31 pts and 12 rebs", "thirty|one|points|and|twelve|rebounds"},
      {"onto Rte 9", "onto|Route|nine"},
      {"Happy Xmas", "Happy|Christmas"},
      {"up YoY and QoQ", "up|year|over|year|and|quarter|over|quarter"},
      {"see s. 12 now", "see|section|twelve|now"},
      // Read only with their period, which then ends no sentence.
      {"Truthful, adj. Dumb", "Truthful/5|adjective|Dumb"},
      {"Bugs, pl. n. Small", "Bugs/5|plural|noun|Small"},
      {"a cache (ie. a map)", "a|cache/1|that|is|a|map"},
      {"pl", "pl"},
      {"Btw", "by|the|way"},
      {"BTW", "BTW"},
      {"B52", "B|fifty|two"},
      {"B52's", "B|fifty|two's"},
      {"Route66", "Route|sixty|six"},
      {"A3rd", "A|third"},
      {"A3RD", "A|three|RD"},
  });
}

TEST_F(Recognisers, WithUnlessAUnitFollows) {
  // A unit table of the measure reader in the descriptor of exact units.
  static constexpr MsrMapRec kUnits[] = {{"g", "gram", "-s"}, {"kg", "kilogram", "-s"}};
  const MultiTableSource source{kUnits, 2, 'S'};
  EngTPPMultiTable* descriptor = CreateEngTPPMultiTable(&source, 1);
  EngTPPMultiTable* loaded = EngTppDic.msr_exact;
  EngTppDic.msr_exact = descriptor;
  ExpectWords({
      {"w/ sugar and milk", "with|sugar|and|milk"},
      {"w/sugar", "with|sugar"},
      // The measure reader, earlier in the chain, reads a unit after the
      // slash; "w" is a watt there.
      {"w/kg", "watt|per|kilogram"},
      // After a blank the word after the next one is tested, and it must
      // be there.
      {"w/ g x", "with|gram|x"},
      {"w/ kg", "w|slash|kilogram"},
      // A written unit name of several words after the blank is a unit too.
      {"w/ fluid ounces", "w|slash|fluid|ounces"},
      {"W/ sugar.", "with|sugar/2"},
  });
  char name[kReadingSize];
  EXPECT_EQ(EngTPP_IsAllMeasureUnit(name, descriptor, "kg", 1), 1);
  EXPECT_STREQ(name, "kilograms");
  EXPECT_EQ(EngTPP_IsAllMeasureUnit(name, descriptor, "KG", 0), 0);
  descriptor->skip_flags[0] = 1;
  EXPECT_EQ(EngTPP_IsAllMeasureUnit(name, descriptor, "kg", 0), 0);
  EngTppDic.msr_exact = loaded;
  FreeEngTPPMultiTable(descriptor);
}

TEST_F(Recognisers, TitlesAndNames) {
  ExpectWords({
      {"Dr. John Smith Jr.", "doctor|John|Smith|Junior"},
      {"J. R. R. Tolkien", "J|R|R/2|Tolkien"},
      {"Chas. Dickens", "Chas/2|Dickens"},
      {"Chas. Dickens Smith Jones", "Charles|Dickens|Smith|Jones"},
      {"Dr. Smith Co", "doctor|Smith|Company"},
      {"Dr. said", "Doctor|said"},
      {"Dr.'s office", "doctor's|office"},
      {"Smith, John", "Smith/5|John"},
      // MS and JUN are read as titles with their period only.
      {"Ms. Smith", "miz|Smith"},
      {"MS Smith", "MS|Smith"},
      {"Use MS Word", "Use|MS|Word"},
      {"Ask Ms. Smith", "Ask|miz|Smith"},
      {"Jun. Smith", "junior|Smith"},
      {"Jun Smith", "Jun|Smith"},
  });
  // The pattern tests on a list of candidates.
  EngTPPTppStrList& list = *sentence_->candidates;
  auto set = [&](std::initializer_list<std::pair<uint8_t, const char*>> candidates) {
    list.count = 0;
    for (const auto& [letter, text] : candidates) {
      EngTPPTppStr& c = list.items[list.count++];
      c = EngTPPTppStr{};
      c.class_letter = letter;
      std::snprintf(c.text, sizeof c.text, "%s", text);
    }
  };
  set({{'t', "Dr"}, {'N', "Smith"}});
  EXPECT_EQ(EngTPP_IsAbbreviationPattern(&list, "TN"), 1);
  set({{'T', "Doctor"}, {'N', "Smith"}});
  EXPECT_EQ(EngTPP_IsAbbreviationPattern(&list, "TN"), 0);
  set({{'t', "Ms"}, {'N', "Smith"}});
  EXPECT_EQ(EngTPP_IsAbbreviationPattern(&list, "TN"), 0);
  list.items[0].period_flag = 1;
  EXPECT_EQ(EngTPP_IsAbbreviationPattern(&list, "TN"), 1);
  set({{'t', "Jun's"}, {'s', "'s"}});
  EXPECT_EQ(EngTPP_IsAbbreviationPattern(&list, "Ts"), 0);
  list.items[0].period_flag = 1;
  EXPECT_EQ(EngTPP_IsAbbreviationPattern(&list, "Ts"), 1);
  set({{'t', "Dr"}, {'N', "Smith"}, {'W', "co"}});
  EXPECT_EQ(EngTPP_IsAbbreviationPattern(&list, "TNN"), 0);
  set({{'N', "A"}, {'W', "B"}, {'R', "II"}});
  EXPECT_EQ(EngTPP_IsAbbreviationPattern(&list, "NNR"), 0);
  set({{'W', "A"}, {'I', "B"}, {'W', "C"}});
  EXPECT_EQ(EngTPP_IsAbbreviationPattern(&list, "NIN"), 0);
  set({{'N', "A"}, {'N', "B"}, {'N', "C"}, {'N', "D"}});
  EXPECT_EQ(EngTPP_IsAbbreviationPattern(&list, "NNNN"), 0);
  list.items[2].class_letter = 'A';
  EXPECT_EQ(EngTPP_IsAbbreviationPattern(&list, "NNNN"), 1);

  EngTPPToken letter{};
  letter.text[0] = 'V';
  EXPECT_EQ(EngTPP_IsValidInitName(sentence_, &letter, ". Smith", 0), 1);
  EXPECT_EQ(EngTPP_IsValidInitName(sentence_, &letter, " Smith", 0), 0);
  EXPECT_EQ(EngTPP_IsValidInitName(sentence_, &letter, ". smith", 0), 0);
  letter.text[0] = 'J';
  EXPECT_EQ(EngTPP_IsValidInitName(sentence_, &letter, " smith", 0), 1);
  EXPECT_EQ(IsShortForm4Abbrevition("' x"), 1);
  EXPECT_EQ(IsShortForm4Abbrevition("'s."), 1);
  EXPECT_EQ(IsShortForm4Abbrevition("'sx"), 0);
}

TEST_F(Recognisers, Symbols) {
  ExpectWords({
      {"x\xB2", "x|squared"},
      {"\xA5\xF0", "pi"},
      {"\xA8\xD0", "D"},
      {"a, too", "a/12|too"},
      {"a, b", "a/5|b"},
      {"a,", "a"},
      {"goin' home", "goin'|home"},
      {"the boss' car", "the|boss'|car"},
      {"boss'x", "boss'x"},
      {"x < 5", "x|less|than|five"},
      {"x > y", "x/1|y"},
      {"1 ] 2", "one/1|two"},
      {"10:30", "ten|thirty"},
      {"Note: this", "Note/1|this"},
      {"3~5", "three|to|five"},
      {"a @ b", "a|at|b"},
      {"a \\ b", "a|back|slash|b"},
      {"#5", "number|five"},
      {"# x", "x"},
      // A hashtag after a blank; a sign inside a word stays silent.
      {"use #TTSday now", "use|hashtag|TTSday|now"},
      {"C#x", "C|x"},
      {"'.'", "dot"},
      {"a \"\xA9\" b", "a|copyright|b"},
      {"He asked \"why", "He|asked/1|why"},
      {"said \"and", "said/1|and"},
      {"2 ++ 3", "two|plus|plus|three"},
      {"a +++++ b", "a|plus|plus|plus|b"},
      {"a -- b", "a/1|b"},
      {"learn .NET", "learn|dot|net"},
      // A mark of the sentence before, or a comma, is not turned into a break.
      {"Is it? \"Why not?\"", "Is|it/3|Why|not/3"},
      {"a, (b)", "a/5|b"},
      // Marks in round brackets: a plural ending and the trade marks are not
      // read, a "(C)" before a year or "by" is the copyright sign.
      {"the file(s) here", "the|file|here"},
      {"Intel(R) chips", "Intel|chips"},
      {"Java(TM) code", "Java|code"},
      // So are their signs joined to a name; alone they are named.
      {"Intel\xA2\xE7 chips", "Intel|chips"},
      {"Java\xA2\xE2 code", "Java|code"},
      {"the \xA2\xE2 sign", "the|trademark|sign"},
      {"is (C) by Bandai", "is|copyright|by|Bandai"},
      {"Copyright (C) 2004", "Copyright|two|thousand|four"},
      {"choose (c) now", "choose/1|c/1|now"},
  });
}

TEST_F(Recognisers, BracketedTextByItsLength) {
  struct Limit {
    uint32_t limit;
    const char* text;
    const char* words;
  };
  const Limit cases[] = {
      // The closing bracket after a word is a break too.
      {5, "x (ab) y", "x/1|y"},         {5, "x (abcdef) y", "x/1|abcdef/1|y"}, {0, "x (abcdef) y", "x/1|y"},
      {1, "x (a) y", "x/1|a/1|y"},      {1, "x (a y", "x|a|y"},
  };
  for (const Limit& c : cases) {
    EngTPP_SetParenthesisProcessCharNumber(sentence_, c.limit);
    EXPECT_EQ(Words(c.text), c.words) << c.limit << " " << c.text;
  }
}

TEST_F(Recognisers, ACliticAfterTheSentenceEndNeverOverfillsTheRecord) {
  // After a sentence end the joined word is not written: one word more than
  // the sentence holds ends it before the apostrophe, and a full record ends
  // it the same way without counting past its last entry.
  const char text[] = "U.S.'s";
  const uint32_t apostrophe = 4;
  for (const int words : {1, kTppMaxWords - 1, kTppMaxWords}) {
    SCOPED_TRACE(words);
    InitSent(sentence_);
    for (int i = 0; i < words; ++i) {
      ASSERT_EQ(InsertWord2Sent(sentence_, "U.S", 0, 3, 'A', 'D', kCategoryPlainWord), 1);
    }
    EngTPPToken token;
    const int32_t result = EngTPP_IsSymbol(sentence_, &token, text + apostrophe, apostrophe, words);
    if (words == kTppMaxWords) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(sentence_->word_count, kTppMaxWords);
    } else {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(sentence_->word_count, words + 1);
    }
  }
  // Without a sentence end the word is written again with the clitic.
  InitSent(sentence_);
  ASSERT_EQ(InsertWord2Sent(sentence_, "U.S", 0, 3, 'A', 'D', kCategoryPlainWord), 1);
  EngTPPToken token;
  EXPECT_EQ(EngTPP_IsSymbol(sentence_, &token, text + apostrophe, apostrophe, 0), 2);
  EXPECT_STREQ(sentence_->words[0].text, "U.S's");
  EXPECT_EQ(sentence_->words[0].end, 6u);
}

}  // namespace
}  // namespace qx::test::eng::recognisers_test
