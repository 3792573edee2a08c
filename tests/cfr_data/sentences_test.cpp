// French sentences read through libqx_cfr on the data of build/data, as its
// analysis log reports them (no audio): real text from Debian (package
// descriptions, the Debian reference, manual pages) and everyday Québec
// sentences, each pinned to what a careful Québec reader says
// (sentences.tsv). A row still read otherwise is listed with its reason in
// known_misses.tsv: the test fails when a row not listed reads wrong, and
// when a listed row reads right (it is then taken off the list). The share
// of the held-out third and of the hard everyday inputs read right is
// printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cfr/cfr_voice_fixture.h"
#include "lib/cfr_lexicon.h"
#include "qx/qx_cfr.h"
#include "say/say_text.h"
#include "support/temp_dir.h"

namespace qx::test::cfr::sentences_test {
namespace {

namespace fs = std::filesystem;

constexpr int kAnalysisLog = 7;
const std::string kTable = std::string(QX_SOURCE_DIR) + "/tests/cfr_data/sentences.tsv";
const std::string kMisses = std::string(QX_SOURCE_DIR) + "/tests/cfr_data/known_misses.tsv";

bool FrenchDataBuilt() { return fs::exists(std::string(QX_DATA_ROOT) + "data-common/dict-cfr/cfrttsdict"); }

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

// Phones compared as heard: no stress digit, no spelling mark between
// letters.
std::string Heard(const std::vector<std::string>& names) {
  std::string heard;
  for (std::string name : names) {
    while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.pop_back();
    if (name.empty() || name == "#") continue;
    heard += (heard.empty() ? "" : " ") + name;
  }
  return heard;
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

struct Row {
  std::string id;
  std::string set;
  std::string text;                 // UTF-8
  std::vector<std::string> words;   // as said
  std::vector<std::string> phones;  // per word, "" when not pinned
};

struct Reading {
  std::vector<std::string> words;
  std::vector<std::string> phones;
};

// The words of one sentence and their phones from the analysis log.
Reading Read(const TempDir& dir, const std::string& text) {
  // A sign Windows-1252 lacks is read as the nearest it holds, as the
  // command-line clients read it ("−" as "-").
  SayBuffer converted = {};
  EXPECT_EQ(SayText_ToCharset(text.c_str(), "WINDOWS-1252", "test", "the sentence", &converted), 1) << text;
  const std::string windows(converted.data != nullptr ? converted.data : "", converted.length);
  SayBuffer_Free(&converted);
  const std::string path = dir.File("log.txt");
  std::remove(path.c_str());
  EXPECT_EQ(
      QX_TextToPreprocessInfoFile_CFR(windows.c_str(), path.c_str(), kAnalysisLog, kChantal, -1, -1, -1, -1, 0, 0), 1)
      << text;
  Reading reading;
  const std::regex line(R"(^(\S+)\(\d\) \[ ([^\]]*)\])");
  std::istringstream in(tools::Windows1252ToUtf8(TempDir::Read(path)));
  for (std::string row; std::getline(in, row);) {
    std::smatch match;
    if (!std::regex_search(row, match, line)) continue;
    reading.words.push_back(match[1]);
    reading.phones.push_back(Heard(Split(match[2].str(), ' ')));
  }
  return reading;
}

// Empty when the reading is the row's, else what differs.
std::string Differences(const Row& row, const Reading& reading) {
  std::string said;
  std::string expected;
  for (const std::string& word : reading.words) said += (said.empty() ? "" : "|") + word;
  for (const std::string& word : row.words) expected += (expected.empty() ? "" : "|") + word;
  if (Lower(said) != Lower(expected)) return "words: " + said + "\n    expected: " + expected;
  std::string differences;
  for (size_t i = 0; i < row.words.size(); ++i) {
    if (row.phones[i].empty()) continue;
    const std::string pinned = Heard(Split(row.phones[i], '.'));
    if (reading.phones[i] != pinned) {
      differences += "\n    " + row.words[i] + ": " + reading.phones[i] + " (expected " + pinned + ")";
    }
  }
  return differences;
}

std::vector<Row> LoadTable() {
  std::vector<Row> rows;
  std::ifstream in(kTable);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = Split(line, '\t');
    if (fields.size() != 6) {
      ADD_FAILURE() << "a row of " << kTable << " has " << fields.size() << " fields: " << line;
      continue;
    }
    Row row{fields[0], fields[1], fields[3], Split(fields[4], '|'), Split(fields[5], '|')};
    if (row.phones.size() != row.words.size()) {
      ADD_FAILURE() << row.id << ": " << row.words.size() << " words, " << row.phones.size() << " phone fields";
      continue;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::map<std::string, std::string> LoadMisses() {
  std::map<std::string, std::string> misses;
  std::ifstream in(kMisses);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    misses[line.substr(0, tab)] = tab == std::string::npos ? "" : line.substr(tab + 1);
  }
  return misses;
}

TEST(FrenchSentences, ReadAsAQuebecReaderSaysThemButTheKnownMisses) {
  if (!FrenchDataBuilt()) GTEST_SKIP() << "build/data is not built (scripts/setup.sh builds it)";
  const std::vector<Row> rows = LoadTable();
  const std::map<std::string, std::string> misses = LoadMisses();
  ASSERT_GE(rows.size(), 1500u);
  for (const auto& [id, reason] : misses) {
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const Row& row) { return row.id == id; }))
        << "known miss " << id << " is no row of the table";
  }
  ASSERT_EQ(QX_LOADTTS_EXT_CFR(0, kChantal, QX_DATA_ROOT, 0, -1, 0, 0, -1), 0);
  TempDir dir;
  std::map<std::string, std::pair<size_t, size_t>> shares;  // set: rows read right, rows
  for (const Row& row : rows) {
    const std::string differences = Differences(row, Read(dir, row.text));
    const bool listed = misses.count(row.id) != 0;
    auto& [right, total] = shares[row.set];
    ++total;
    if (differences.empty()) ++right;
    if (differences.empty() && listed) {
      ADD_FAILURE() << row.id << " now reads right: take it off known_misses.tsv (" << misses.at(row.id) << ")\n  "
                    << row.text;
    } else if (!differences.empty() && !listed) {
      ADD_FAILURE() << row.id << " reads otherwise than pinned:\n  " << row.text << "\n    " << differences;
    }
  }
  QX_UNLOADTTS_EXT_CFR(kChantal);
  for (const auto& [set, share] : shares) {
    std::printf("French sentences read right, %s: %zu of %zu (%.1f%%)\n", set.c_str(), share.first, share.second,
                100.0 * static_cast<double>(share.first) / static_cast<double>(share.second));
  }
}

}  // namespace
}  // namespace qx::test::cfr::sentences_test
