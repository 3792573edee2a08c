// US and British English read from the data that scripts/build_data.sh
// builds into build/data, as their analysis logs report it: the words each
// sentence becomes, the phones of the words whose reading depends on the
// data or on their neighbours, and the minor breaks of long British
// sentences. Each table holds ordinary sentences and hard cases
// (abbreviations, homographs, numbers, symbols, dates); every sentence must
// read right, and the share read right is printed.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "qx/qx_bre.h"
#include "qx/qx_eng.h"
#include "support/temp_dir.h"
#include "support/windows1252.h"

namespace english_data_test {
namespace {

constexpr int kAnalysisLog = 7;
constexpr int kEmily = 4;    // the US library's default voice
constexpr int kHarriet = 0;  // the British library's default voice

struct LoggedWord {
  std::string text;
  std::string phones;  // phone names, word breaks left out
  int break_digit;     // 1 a minor break after the word
};

std::vector<LoggedWord> ParseLog(const std::string& log) {
  std::vector<LoggedWord> words;
  const std::regex line(R"(^(\S+)\((\d)\) \[ ([^\]]*)\])");
  std::istringstream in(log);
  for (std::string row; std::getline(in, row);) {
    std::smatch match;
    if (!std::regex_search(row, match, line)) continue;
    std::istringstream names(match[3].str());
    std::string phones;
    for (std::string name; names >> name;) {
      if (name == "#" || name == "-") continue;
      phones += (phones.empty() ? "" : " ") + name;
    }
    words.push_back({match[1], phones, match[2].str()[0] - '0'});
  }
  return words;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// One sentence: the words it must become (blank-separated, any case) and
// the phones of some of them, in order of the words.
struct Case {
  const char* text;
  const char* words;
  std::vector<std::pair<const char*, const char*>> phones;
};

// What is wrong with the reading of a case; empty when it is read right.
std::string Misreading(const Case& c, const std::vector<LoggedWord>& logged) {
  std::string words;
  for (const LoggedWord& word : logged) words += (words.empty() ? "" : " ") + word.text;
  if (Lower(words) != Lower(c.words)) return "words \"" + words + "\"";
  size_t from = 0;
  for (const auto& [word, phones] : c.phones) {
    size_t k = from;
    while (k < logged.size() && Lower(logged[k].text) != Lower(word)) ++k;
    if (k == logged.size()) return std::string("no word ") + word;
    if (logged[k].phones != phones) return std::string(word) + " [" + logged[k].phones + "]";
    from = k + 1;
  }
  return {};
}

class EnglishData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new qx::test::TempDir;
    us_ = std::filesystem::is_directory(std::string(QX_DATA_ROOT) + "data-emily") &&
          QX_LOADTTS_EXT_ENG(0, kEmily, QX_DATA_ROOT, 0, -1, 0, 0, -1) == 0;
    british_ = std::filesystem::is_directory(std::string(QX_DATA_ROOT) + "data-harriet") &&
               QX_LOADTTS_EXT_BRE(0, kHarriet, QX_DATA_ROOT, 0, -1, 0, 0, -1) == 0;
  }
  static void TearDownTestSuite() {
    if (us_) QX_UNLOADTTS_EXT_ENG(kEmily);
    if (british_) QX_UNLOADTTS_EXT_BRE(kHarriet);
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    if (!us_ || !british_) GTEST_SKIP() << QX_DATA_ROOT << ": run scripts/build_data.sh (data and voices)";
  }

  static std::vector<LoggedWord> Us(const char* text) {
    const std::string path = dir_->path() + "/us.txt";
    EXPECT_EQ(QX_TextToPreprocessInfoFile_ENG(text, path.c_str(), kAnalysisLog, kEmily, -1, -1, -1, -1, 0, 0), 1);
    return ParseLog(qx::test::TempDir::Read(path));
  }
  static std::vector<LoggedWord> British(const char* text) {
    const std::string path = dir_->path() + "/british.txt";
    EXPECT_EQ(QX_TextToPreprocessInfoFile_BRE(text, path.c_str(), kAnalysisLog, kHarriet, -1, -1, -1, -1, 0, 0), 1);
    return ParseLog(qx::test::TempDir::Read(path));
  }

  // Reads every case; each miss fails, and the share read right is printed.
  template <typename Reader>
  static void ExpectShare(const char* what, const std::vector<Case>& cases, Reader read) {
    int right = 0;
    for (const Case& c : cases) {
      const std::string miss = Misreading(c, read(c.text));
      if (miss.empty()) {
        ++right;
      } else {
        ADD_FAILURE() << what << ": \"" << c.text << "\" read with " << miss;
      }
    }
    const double share = static_cast<double>(right) / static_cast<double>(cases.size());
    std::printf("%s: %d of %zu sentences read right (%.0f%%)\n", what, right, cases.size(), 100.0 * share);
  }

  static inline qx::test::TempDir* dir_ = nullptr;
  static inline bool us_ = false;
  static inline bool british_ = false;
};

TEST_F(EnglishData, UsSentencesReadAsACarefulReaderWould) {
  const std::vector<Case> cases = {
      // Abbreviations: the dotted ones are spelled, not found as words.
      {"The U.S. economy grew.", "The U.S economy grew", {{"U.S", "Y UW1 EH1 S"}}},
      {"He moved to the U.K. last year.", "He moved to the U.K last year", {{"U.K", "Y UW1 K EY1"}}},
      {"Dr. Smith lives on Main St.", "doctor Smith lives on Main Street", {{"lives", "L IH1 V Z"}}},
      // Homographs from their neighbours.
      {"Have you read it?", "Have you read it", {{"read", "R EH1 D"}}},
      {"I will read it tomorrow.", "I will read it tomorrow", {{"read", "R IY1 D"}}},
      {"He read the book yesterday.", "He read the book yesterday", {{"read", "R EH1 D"}}},
      {"He wound the clock.", "He wound the clock", {{"wound", "W AW1 N D"}}},
      {"The wound healed quickly.", "The wound healed quickly", {{"wound", "W UW1 N D"}}},
      {"I object to that object.", "I object to that object",
       {{"object", "AH0 B JH EH1 K T"}, {"object", "AA1 B JH EH0 K T"}}},
      {"She plays the bass in a band.", "She plays the bass in a band", {{"bass", "B EY1 S"}}},
      {"We caught a bass in the lake.", "We caught a bass in the lake", {{"bass", "B AE1 S"}}},
      {"Please record the show.", "Please record the show", {{"record", "R AH0 K AO1 R D"}}},
      {"The record was broken.", "The record was broken", {{"record", "R EH1 K ER0 D"}}},
      {"Close the door.", "Close the door", {{"Close", "K L OW1 Z"}}},
      {"The shop is close to home.", "The shop is close to home", {{"close", "K L OW1 S"}}},
      {"The live concert was great.", "The live concert was great", {{"live", "L AY1 V"}}},
      {"They live in a small house.", "They live in a small house", {{"live", "L IH1 V"}}},
      {"The wind is strong today.", "The wind is strong today", {{"wind", "W IH1 N D"}}},
      {"Old lead paint is toxic.", "Old lead paint is toxic", {{"lead", "L EH1 D"}}},
      {"They are separate rooms.", "They are separate rooms", {{"separate", "S EH1 P R AH0 T"}}},
      // Numbers: a year only where a year is meant.
      {"About 1066 people came.", "About one thousand sixty six people came", {}},
      {"It happened in 1066.", "It happened in ten sixty six", {}},
      {"The war ended in 1945.", "The war ended in nineteen forty five", {}},
      {"There were 2500 people there.", "There were two thousand five hundred people there", {}},
      {"Henry VIII had six wives.", "Henry the eighth had six wives", {}},
      {"Elizabeth II was queen.", "Elizabeth the second was queen", {}},
      {"World War II ended.", "World War two ended", {}},
      {"My zip code is 90210.", "My zip code is nine oh two one oh", {}},
      {"He is 5 ft 10 in tall.", "He is five feet ten inches tall", {}},
      {"It costs $5.99 plus tax.", "It costs five dollars and ninety nine cents plus tax", {}},
      {"The 21st century began.", "The twenty first century began", {}},
      // Symbols.
      {"Call AT&T now.", "Call AT and T now", {{"AT", "EY1 T IY1"}}},
      {"The store is open 24/7.", "The store is open twenty four seven", {}},
      {"The room is 3x4 meters.", "The room is three by four meters", {}},
      {"Write to john.smith@example.com today.", "Write to john dot smith at example dot com today", {}},
      // Ordinary sentences.
      {"The quick brown fox jumps over the lazy dog.", "The quick brown fox jumps over the lazy dog",
       {{"the", "DH AH0"}}},
      {"A cat sat on a mat.", "A cat sat on a mat", {{"A", "AH0"}, {"a", "AH0"}}},
      {"Does he know the answer?", "Does he know the answer", {{"Does", "D AH1 Z"}}},
      {"The meeting starts at 10:30 am.", "The meeting starts at ten thirty AM", {}},
      {"Call 555-123-4567 for help.", "Call five five five one two three four five six seven for help", {}},
      {"The temperature fell to 5 degrees.", "The temperature fell to five degrees", {}},
      {"She has three cats and two dogs.", "She has three cats and two dogs", {}},
      {"We arrived on March 3, 2024.", "We arrived on March third twenty twenty four", {}},
      {"The project cost 1,500 dollars.", "The project cost one thousand five hundred dollars", {}},
      {"Our flight leaves at noon.", "Our flight leaves at noon", {}},
      {"The children played in the park.", "The children played in the park", {}},
  };
  ExpectShare("US English", cases, Us);
}

TEST_F(EnglishData, BritishSentencesReadAsACarefulReaderWould) {
  const std::vector<Case> cases = {
      {"03/04/2024", "the third of April twenty twenty four", {}},
      {"We met on 25/12/2023.", "We met on the twenty fifth of December twenty twenty three", {}},
      {"A cat sat on a mat.", "A cat sat on a mat", {{"A", "AX0"}, {"a", "AX0"}}},
      {"The book of the month.", "The book of the month", {{"The", "DH AX0"}, {"of", "AX0 V"}}},
      {"Tea for two and cake to share.", "Tea for two and cake to share",
       {{"for", "F AX0"}, {"and", "AX0 N D"}, {"to", "T AX0"}}},
      {"The U.S. economy grew.", "The U.S economy grew", {}},
      {"Henry VIII had six wives.", "Henry the eighth had six wives", {}},
      {"Have you read it?", "Have you read it", {{"read", "R EH1 D"}}},
      {"The car is parked outside the theatre.", "The car is parked outside the theatre", {}},
      {"About 1066 people came.", "About one thousand and sixty six people came", {}},
      {"It costs \xA3" "5.", "It costs five pounds", {}},  // the library reads Windows-1252
      {"The colour of the sky is blue.", "The colour of the sky is blue", {{"of", "AX0 V"}}},
      {"We met on 3 April 2024.", "We met on the third of April twenty twenty four", {}},
      {"The shop opens on April 3.", "The shop opens on April third", {}},
      {"He wound the clock.", "He wound the clock", {{"wound", "W AW1 N D"}}},
      {"Elizabeth II was queen.", "Elizabeth the second was queen", {}},
  };
  ExpectShare("British English", cases, British);
}

TEST_F(EnglishData, LongBritishSentencesTakeMinorBreaks) {
  // Sentences of fifteen words or more with punctuation inside: at least one
  // minor break inside a phrase.
  const char* const sentences[] = {
      "The committee met on Tuesday and decided that the proposals for the new town centre should be published, "
      "after a long debate.",
      "After the meeting, the members of the council walked slowly back to the old town hall in the rain and "
      "talked about the plans.",
  };
  for (const char* sentence : sentences) {
    int minor = 0;
    for (const LoggedWord& word : British(sentence)) minor += word.break_digit == 1 ? 1 : 0;
    EXPECT_GE(minor, 1) << sentence;
  }
}


// The table of judged US readings (us_readings.tsv beside this file): each
// row's words and the phones of its words at stake, pinned to a careful
// reader's reading. A row with a reason is a known miss: it must still read
// wrong (once it reads right, its reason goes), and every other row must
// read right. The share read right of each set is printed.
TEST_F(EnglishData, UsReadingsTable) {
  std::ifstream in(std::string(QX_SOURCE_DIR) + "/tests/eng_data/us_readings.tsv");
  ASSERT_TRUE(in) << "tests/eng_data/us_readings.tsv";
  std::map<std::string, std::pair<int, int>> shares;  // set -> right, rows
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    for (size_t from = 0;;) {
      const size_t tab = line.find('\t', from);
      fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    ASSERT_EQ(fields.size(), 6u) << line;
    std::vector<std::pair<std::string, std::string>> phones;
    for (size_t from = 0; from < fields[4].size();) {
      const size_t end = std::min(fields[4].find(';', from), fields[4].size());
      const std::string pair = fields[4].substr(from, end - from);
      const size_t equals = pair.find('=');
      ASSERT_NE(equals, std::string::npos) << line;
      phones.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
      from = end + 1;
    }
    std::vector<std::pair<const char*, const char*>> at_stake;
    for (const auto& [word, reading] : phones) at_stake.emplace_back(word.c_str(), reading.c_str());
    const std::string text = qx::test::Windows1252(fields[2]);
    EXPECT_FALSE(text.empty()) << fields[2];
    const std::vector<LoggedWord> logged = Us(text.c_str());
    // The words may name other readings a careful reader gives, parted by " | ".
    std::string miss;
    for (size_t from = 0;;) {
      const size_t bar = fields[3].find(" | ", from);
      const std::string words = fields[3].substr(from, bar == std::string::npos ? std::string::npos : bar - from);
      miss = Misreading(Case{text.c_str(), words.c_str(), at_stake}, logged);
      if (miss.empty() || bar == std::string::npos) break;
      from = bar + 3;
    }
    auto& [right, rows] = shares[fields[0]];
    ++rows;
    right += miss.empty() ? 1 : 0;
    if (fields[5].empty()) {
      EXPECT_TRUE(miss.empty()) << fields[0] << ": \"" << fields[2] << "\" read with " << miss;
    } else {
      EXPECT_FALSE(miss.empty()) << fields[0] << ": \"" << fields[2] << "\" reads right now; drop its known miss ("
                                 << fields[5] << ")";
    }
  }
  const std::map<std::string, std::string> names = {
      {"held", "held-out third"}, {"fix", "two thirds fixed from"}, {"hard", "hard everyday inputs"},
      {"fresh", "first fresh hard inputs"}, {"fresh2", "second fresh hard inputs"},
      {"fresh3", "third fresh hard inputs"}, {"fresh4", "fourth fresh hard inputs"},
      {"fresh5", "fifth fresh hard inputs"}, {"issue", "kinds the issue names, with variants"}};
  for (const auto& [set, share] : shares) {
    const auto name = names.find(set);
    EXPECT_NE(name, names.end()) << "a row of an unknown set " << set;
    std::printf("US English %s: %d of %d sentences read right (%.1f%%)\n",
                name != names.end() ? name->second.c_str() : set.c_str(), share.first, share.second,
                100.0 * share.first / share.second);
  }
}

}  // namespace
}  // namespace english_data_test
