// British English sentences read through libqx_bre on the data in build/data,
// as its analysis log reports them (report mode 7, which stops before the
// waveform): the words each sentence becomes and the phones of the words
// whose reading is at stake, against the reading a careful reader of
// Received Pronunciation gives (british_sentences.tsv). A row that still
// reads wrong is listed by text in british_known_misses.tsv: the test fails
// on a row read wrong that is not listed, and on a listed row that reads
// right (so that it is moved out of the list). The share read right is
// printed per set: the sentences fixed from, those kept aside before any fix
// (the held-out figure) and the hard everyday inputs.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qx/qx_bre.h"
#include "support/temp_dir.h"
#include "support/windows1252.h"

namespace british_sentences_test {
namespace {

constexpr int kAnalysisLog = 7;
constexpr int kHarriet = 0;
const std::string kTableFolder = std::string(QX_SOURCE_DIR) + "/tests/bre_data/";

struct Row {
  std::string set;
  std::string text;
  std::vector<std::string> words;  // acceptable readings, normalised; empty: the text's own
  std::vector<std::pair<std::string, std::string>> phones;
};

struct LoggedWord {
  std::string text;
  std::string phones;  // phone names, link marks left out
};

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

// The words of a reading as they are compared: lower case, hyphens and
// punctuation as blanks, apostrophes kept inside a word, and one spelling
// for the words whose US and British spellings sound alike.
std::string Normalised(const std::string& text) {
  static const std::map<std::string, std::string> kSpellings = {
      {"meters", "metres"}, {"meter", "metre"}, {"kilometers", "kilometres"},
      {"liters", "litres"}, {"milliliters", "millilitres"}, {"centimeters", "centimetres"},
      {"millimeters", "millimetres"}, {"percent", "per cent"}, {"liter", "litre"}, {"milliliter", "millilitre"},
      {"centimeter", "centimetre"}, {"millimeter", "millimetre"}, {"kilometer", "kilometre"},
  };
  std::string cleaned;
  for (const char c : text) {
    const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const bool kept = (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9') || lower == '\'';
    cleaned += kept ? lower : ' ';
  }
  std::istringstream in(cleaned);
  std::string out;
  for (std::string word; in >> word;) {
    while (!word.empty() && word.front() == '\'') word.erase(word.begin());
    while (!word.empty() && word.back() == '\'') word.pop_back();
    if (word.empty()) continue;
    const auto spelling = kSpellings.find(word);
    out += (out.empty() ? "" : " ") + (spelling == kSpellings.end() ? word : spelling->second);
  }
  return out;
}

std::vector<Row> ReadTable() {
  std::vector<Row> rows;
  std::ifstream in(kTableFolder + "british_sentences.tsv");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = Fields(line);
    EXPECT_EQ(f.size(), 5u) << line;
    if (f.size() != 5) continue;
    Row row{f[0], f[2], {}, {}};
    for (size_t at = 0; !f[3].empty();) {
      const size_t bar = f[3].find(" | ", at);
      row.words.push_back(Normalised(f[3].substr(at, bar == std::string::npos ? std::string::npos : bar - at)));
      if (bar == std::string::npos) break;
      at = bar + 3;
    }
    std::istringstream pins(f[4]);
    for (std::string pin; std::getline(pins, pin, ';');) {
      while (!pin.empty() && pin.front() == ' ') pin.erase(pin.begin());
      const size_t equals = pin.find('=');
      EXPECT_NE(equals, std::string::npos) << line;
      if (equals != std::string::npos) row.phones.emplace_back(pin.substr(0, equals), pin.substr(equals + 1));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::map<std::string, std::string> ReadKnownMisses() {
  std::map<std::string, std::string> misses;
  std::ifstream in(kTableFolder + "british_known_misses.tsv");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = Fields(line);
    EXPECT_EQ(f.size(), 2u) << line;
    if (f.size() == 2) misses[f[0]] = f[1];
  }
  return misses;
}

std::vector<LoggedWord> ParseLog(const std::string& log) {
  std::vector<LoggedWord> words;
  const std::regex line(R"(^(\S+)\(\d\) \[ ([^\]]*)\])");
  std::istringstream in(log);
  for (std::string row; std::getline(in, row);) {
    std::smatch match;
    if (!std::regex_search(row, match, line)) continue;
    std::istringstream names(match[2].str());
    std::string phones;
    for (std::string name; names >> name;) {
      if (name != "#" && name != "-") phones += (phones.empty() ? "" : " ") + name;
    }
    words.push_back({match[1], phones});
  }
  return words;
}

// What is wrong with a row's reading; empty when it reads right.
std::string Misreading(const Row& row, const std::vector<LoggedWord>& logged) {
  std::string said;
  for (const LoggedWord& word : logged) said += (said.empty() ? "" : " ") + word.text;
  said = Normalised(said);
  const std::vector<std::string> right = row.words.empty() ? std::vector{Normalised(row.text)} : row.words;
  if (std::find(right.begin(), right.end(), said) == right.end()) return "words \"" + said + "\"";
  size_t from = 0;
  for (const auto& [word, phones] : row.phones) {
    size_t k = from;
    while (k < logged.size() && logged[k].text != word) ++k;
    if (k == logged.size()) return "no word " + word;
    if (logged[k].phones != phones) return word + " [" + logged[k].phones + "]";
    from = k + 1;
  }
  return {};
}

TEST(BritishSentences, ReadAsACarefulReaderWould) {
  if (!std::filesystem::is_directory(std::string(QX_DATA_ROOT) + "data-harriet") ||
      QX_LOADTTS_EXT_BRE(0, kHarriet, QX_DATA_ROOT, 0, -1, 0, 0, -1) != 0) {
    GTEST_SKIP() << QX_DATA_ROOT << ": run scripts/build_data.sh (data and voices)";
  }
  const std::vector<Row> rows = ReadTable();
  const std::map<std::string, std::string> misses = ReadKnownMisses();
  ASSERT_GE(rows.size(), 1500u);
  qx::test::TempDir dir;
  const std::string path = dir.path() + "/log.txt";
  std::map<std::string, std::pair<int, int>> shares;  // set -> right, rows
  std::set<std::string> texts;
  for (const Row& row : rows) {
    texts.insert(row.text);
    const std::string text = qx::test::Windows1252(row.text);
    ASSERT_FALSE(text.empty()) << row.text;
    ASSERT_EQ(QX_TextToPreprocessInfoFile_BRE(text.c_str(), path.c_str(), kAnalysisLog, kHarriet, -1, -1, -1, -1, 0, 0), 1)
        << row.text;
    const std::string miss = Misreading(row, ParseLog(qx::test::TempDir::Read(path)));
    const bool listed = misses.contains(row.text);
    if (miss.empty() && listed) ADD_FAILURE() << "now reads right, move it out of the known misses: " << row.text;
    if (!miss.empty() && !listed) ADD_FAILURE() << row.set << ": \"" << row.text << "\" read with " << miss;
    auto& [right, count] = shares[row.set];
    right += miss.empty() ? 1 : 0;
    ++count;
  }
  for (const auto& [text, reason] : misses) EXPECT_TRUE(texts.contains(text)) << "known miss not in the table: " << text;
  const std::pair<const char*, const char*> sets[] = {
      {"train", "fixed from"}, {"held", "held out"}, {"hard", "hard everyday inputs"},
      {"fresh", "first fresh hard inputs"}, {"fresh2", "second fresh hard inputs"},
      {"fresh3", "third fresh hard inputs"}, {"fresh4", "fourth fresh hard inputs"},
      {"fresh5", "fifth fresh hard inputs"}, {"issue", "kinds the issue names, with variants"}};
  for (const auto& [set, what] : sets) {
    const auto [right, count] = shares[set];
    if (count == 0) continue;
    std::printf("British sentences, %s: %d of %d read right (%.1f%%)\n", what, right, count,
                count == 0 ? 0.0 : 100.0 * right / count);
  }
  QX_UNLOADTTS_EXT_BRE(kHarriet);
}

}  // namespace
}  // namespace british_sentences_test
