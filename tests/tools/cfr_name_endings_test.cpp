// The words glued names of commands and packages end with, learnt from a
// small list of names: what counts as a glued name, how it is cut and which
// last pieces are kept.
#include "lib/cfr_name_endings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cfr_name_endings_test {
namespace {

const std::set<std::string> kWords = {"net", "star", "time", "date", "scan", "port", "host", "trace", "tool", "menu"};
const std::set<std::string> kBoth = {"date", "scan", "trace", "menu"};

std::set<std::string> Learn(const std::vector<std::string>& names, int min_names) {
  return qx::tools::LearnNameEndings(
      names, [](std::string_view word) { return kWords.count(std::string(word)) != 0; },
      [](std::string_view word) { return kBoth.count(std::string(word)) != 0; }, min_names);
}

TEST(CfrNameEndings, LastPiecesOfEnoughGluedNamesAreKept) {
  const std::vector<std::string> names = {
      "ntpdate",       // letters, then the word
      "stardate",      // two words
      "xdate-utils",   // a run of letters among others
      "Timedate1",     // capitals and digits part the runs
      "portscan", "hostscan",  // scan ends two names only
      "strace",
  };
  EXPECT_EQ(Learn(names, 3), (std::set<std::string>{"date"}));
  EXPECT_EQ(Learn(names, 2), (std::set<std::string>{"date", "scan"}));
}

TEST(CfrNameEndings, NamesThatAreNotGluedOrEndOtherwiseCountNothing) {
  const std::vector<std::string> names = {
      "date", "date", "date",  // a word alone is no glued name
      "ntpdate", "ntpdate",    // a name counts once
      "date2", "a-date",       // runs shorter than five letters
      "datenet", "scantool",   // the word opens the name
      "nettimes",              // a word that ends no name as a piece ("times" is no word)
      "menus",                 // the plural is not the word
  };
  EXPECT_TRUE(Learn(names, 2).empty());
  EXPECT_EQ(Learn(names, 1), (std::set<std::string>{"date"}));
}

TEST(CfrNameEndings, TheCutCoveringMostWithWordsDecides) {
  // Words and runs of letters between them ("xqz", "q") make the pieces.
  EXPECT_EQ(Learn({"nettrace", "xqztrace", "qtrace"}, 3), (std::set<std::string>{"trace"}));
  // Of "portscandate", port, scan and date cover it all: date ends it, not a
  // run of letters after "portscan".
  EXPECT_EQ(Learn({"portscandate"}, 1), (std::set<std::string>{"date"}));
  // A word inside a longer run is no piece when runs cover less otherwise:
  // "scanx" ends in the letter x.
  EXPECT_TRUE(Learn({"portscanx"}, 1).empty());
}

TEST(CfrNameEndings, TheCommittedListReadsBackAsWritten) {
  const std::set<std::string> endings = {"client", "date", "trace"};
  const std::string text = qx::tools::FormatNameEndings("# learnt from 3 names\n# one a line", endings);
  // The header as given, a newline closing it, then the words sorted.
  EXPECT_EQ(text, "# learnt from 3 names\n# one a line\nclient\ndate\ntrace\n");
  std::set<std::string> read;
  std::string error;
  ASSERT_TRUE(qx::tools::ParseNameEndings(text, &read, &error)) << error;
  EXPECT_EQ(read, endings);
}

TEST(CfrNameEndings, AListEditedByHandReadsItsWordsOrNamesTheBadLine) {
  struct Case {
    const char* text;
    bool ok;
    std::set<std::string> words;
    const char* error;
  };
  const Case cases[] = {
      // Blank lines, comments, a carriage return and blanks around a word.
      {"# header\r\n\r\n  scan \r\n\ttrace\n#date\n\n", true, {"scan", "trace"}, ""},
      {"", true, {}, ""},
      {"date", true, {"date"}, ""},  // no newline after the last line
      // A word in capitals, with a digit, or two words on a line.
      {"date\nScan\n", false, {}, "line 2 is no word of small letters a to z"},
      {"# header\ndate2\n", false, {}, "line 2 is no word of small letters a to z"},
      {"date trace\n", false, {}, "line 1 is no word of small letters a to z"},
  };
  for (const Case& c : cases) {
    std::set<std::string> read = {"stale"};
    std::string error;
    EXPECT_EQ(qx::tools::ParseNameEndings(c.text, &read, &error), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(read, c.words) << c.text;
    } else {
      EXPECT_EQ(error, c.error) << c.text;
    }
  }
}

}  // namespace
}  // namespace cfr_name_endings_test
