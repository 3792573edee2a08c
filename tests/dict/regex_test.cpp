/*
 * Checks the regular expression engine at three levels: single programs through regcomp and
 * regexec, lists of patterns through CompileRegex and IsMatchRegex, and the compiled bytes and
 * search hints. The markup attribute patterns are written in a shorthand that Expand turns into
 * real patterns; they are compiled once into a set that their suite shares and addresses by index.
 * The other tests compile what they need and hold it in smart pointers that call the matching
 * release function. The last test compares the engine's answers with those of std::regex on
 * generated patterns.
 */
#include "core/dict/regex.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/runtime/memory.h"

namespace regex_test {
namespace {

using qx::RegexMatch;
using qx::regcomp;
using qx::regexec;

// A set and a lone program are released differently: FreeRegex for what CompileRegex returns,
// ExternFree for what regcomp returns. unique_ptr skips the deleter for null, so a failed
// compilation needs no special care.
struct SetDeleter {
  void operator()(RegexSet* set) const { FreeRegex(set); }
};
struct ProgramDeleter {
  void operator()(RegexProgram* prog) const { ExternFree(prog); }
};
using SetPtr = std::unique_ptr<RegexSet, SetDeleter>;
using ProgramPtr = std::unique_ptr<RegexProgram, ProgramDeleter>;

// CompileRegex takes no count and reads up to the first empty string, so one is added here. An
// empty pattern in the argument would end the list early.
SetPtr Compile(const std::vector<std::string>& patterns) {
  std::vector<const char*> list;
  for (const auto& p : patterns) list.push_back(p.c_str());
  list.push_back("");
  return SetPtr(CompileRegex(list.data()));
}

ProgramPtr CompileOne(const std::string& pattern) { return ProgramPtr(regcomp(pattern.c_str())); }

// The markup attribute patterns, written as in the tag documentation: W is
// the whitespace set and a word in «» has each letter as a two-case set.
std::string Expand(std::string_view text) {
  // In UTF-8 each of these quotes takes two bytes, so they are compared and skipped by their size,
  // not as single characters.
  static const std::string kOpenQuote = "\u00ab";
  static const std::string kCloseQuote = "\u00bb";
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == 'W') {
      out += "[ \f\n\r\t\v]";
      ++i;
    } else if (text.substr(i, kOpenQuote.size()) == kOpenQuote) {
      // Each opening quote needs its closing one. For «ph» at byte 3 the closing quote is found at
      // 7, the word has 7 - 3 - 2 = 2 letters, giving [Pp][Hh], and reading goes on at byte 9.
      const size_t end = text.find(kCloseQuote, i);
      for (char c : text.substr(i + kOpenQuote.size(), end - i - kOpenQuote.size())) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
          out += '[';
          out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
          out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          out += ']';
        } else {
          out += c;
        }
      }
      i = end + kCloseQuote.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

// The order counts: name n becomes group 3 + n of the category pattern, so "anger", at index 1, is
// group 4.
const char* const kEmotionNames[] = {
    "happiness", "anger",    "disgust",    "fear",     "sadness",  "surprise",
    "expression", "apology", "approval",   "check",    "complement", "greeting",
    "question",  "request",  "puzzle",     "suspicion", "support"};

// A pattern's position in the list is the index that the tests pass to Match, so an insertion
// would shift all the later ones.
std::vector<std::string> AttributePatterns() {
  const char* const kList[] = {
      R"(^W*$)",
      R"(W*(«src»)W*=W*"(.)*"W*)",
      R"(W*(«format»)W*=W*"(.)*"W*)",
      R"(^W*(«level»)W*=W*"W*([0]|[1]|[2]|[3])W*"W*$)",
      R"(^W*(«name»)W*=W*"(.)*"W*$)",
      R"(^W*(«part»)W*=W*"W*((«noun»)|(«verb»)|(«modifier»)|(«function»)|(«interjection»)|(«unknown»))W*"W*$)",
      R"(^W*(«time»)W*=W*"W*[0-9]+W*"W*$)",
      R"(W*(«ph»)W*=W*"(.)*"W*)",
      R"(W*(«alphabet»)W*=W*"(.)*"W*)",
      R"(W*(«pitch»)W*=W*"W*[0-9]+W*"W*)",
      R"(W*(«speed»)W*=W*"W*[0-9]+W*"W*)",
      R"(W*(«volume»)W*=W*"W*[0-9]+W*"W*)",
      R"(^W*(«value»)W*=W*"W*[0-9]+W*"W*$)",
      R"(W*(«interpret»-«as»)W*=W*"(.)*"W*)",
      R"(W*(«format»)W*=W*"(.)*"W*)",
      R"(W*(«detail»)W*=W*"(.)*"W*)",
      R"(W*(«pausetime»)W*=W*"W*[0-9]+W*"W*)",
      R"(W*(«alias»)W*=W*"(.)*"W*)",
      R"(W*(«pos»)W*=W*"(.)*"W*)",
      R"(^=([+-]?[0-9]+)$)",
      R"(^=([0]|[1]|[2]|[3])$)",
      R"(^W*(«sub»)W*=W*".+W*"W*$)",
      R"(^W*(«level»)W*=W*"W*([0]|[1]|[2]|[3]|[4]|[5]|[6]|[7]|[8]|[9])W*"W*$)",
      "", // 23: the emotion categories, built below
      R"(W*(«level»)W*=W*"W*([1]|[2]|[3])W*"W*)",
  };
  std::string categories = R"(W*(«category»)W*=W*"W*()";
  for (const char* name : kEmotionNames) {
    // The bar goes between names only: after the opening parenthesis the last character is '(',
    // after a name it is ')'. A leading bar would add an empty alternative and let category=""
    // match.
    if (categories.back() != '(') categories += '|';
    categories += std::string("(\u00ab") + name + "\u00bb)";
  }
  categories += R"()W*"W*)";

  std::vector<std::string> out;
  // The empty entry has to be replaced before the list reaches Compile, where it would cut off the
  // patterns from 23 on.
  for (const char* p : kList) out.push_back(Expand(*p != '\0' ? p : categories));
  return out;
}

constexpr int kCategoryPattern = 23;

class AttributePatternsTest : public ::testing::Test {
 protected:
  // The fixture keeps a raw pointer, so release() takes the set away from its smart pointer, and
  // TearDownTestSuite frees it after the last test of the suite.
  static void SetUpTestSuite() { set_ = Compile(AttributePatterns()).release(); }
  static void TearDownTestSuite() {
    FreeRegex(set_);
    set_ = nullptr;
  }
  // Errors come back as negative numbers, so an expected 0 means a real search without a match,
  // not a pattern that failed to compile.
  static int Match(int index, const std::string& text) {
    return IsMatchRegex(text.c_str(), set_, index);
  }
  static RegexSet* set_;
};
RegexSet* AttributePatternsTest::set_ = nullptr;

TEST_F(AttributePatternsTest, AllCompile) {
  ASSERT_NE(set_, nullptr);
  ASSERT_EQ(set_->count, 25);
  // The count includes patterns that failed to compile, which leave a null program in their place,
  // so each one has to be looked at.
  for (int i = 0; i < set_->count; ++i) EXPECT_NE(set_->programs[i], nullptr) << "pattern " << i;
}

TEST_F(AttributePatternsTest, AcceptAndRejectAttributeTexts) {
  struct Case {
    int index;
    const char* text;
    int expected;
  };
  // Patterns with ^ and $ must account for the whole text, while the others find their attribute
  // among its neighbors, as ph after alphabet. In time="3x" the digits end at 3 and only blanks or
  // the quote may follow, so x fails. In sub="" the .+ has to use up the second quote, and none is
  // left to close the value.
  const Case kCases[] = {
      {0, " \t\n\r\f\v", 1},
      {0, " x ", 0},
      {3, " level=\"2\"", 1},
      {3, " LEVEL = \" 3 \" ", 1},
      {3, " level=\"4\"", 0},
      {3, " level=\"2\">more text", 0},  // a break tag without "/>"
      {4, " name=\"a b\"", 1},
      {4, " name=\"\"", 1},
      {4, " nam=\"a\"", 0},
      {5, " part=\"noun\"", 1},
      {5, " PART=\"Interjection\" ", 1},
      {5, " part=\"adverb\"", 0},
      {6, " time=\"300\" ", 1},
      {6, " TiMe=\"300\"", 1},
      {6, " time=\"3x\"", 0},
      {6, " time=\"\"", 0},
      {7, " alphabet=\"ipa\" ph=\"h eh\"", 1},
      {7, " alphabet=\"ipa\"", 0},
      {12, " value=\"120\"", 1},
      {12, " value=\"-5\"", 0},
      {13, " interpret-as=\"date\" format=\"ymd\"", 1},
      {13, " interpret_as=\"date\"", 0},
      {19, "=+12", 1},
      {19, "=-3", 1},
      {19, "=300", 1},
      {19, "= 3", 0},
      {19, "=12a", 0},
      {19, "=+", 0},
      {19, "=", 0},
      {20, "=2", 1},
      {20, "=4", 0},
      {20, "=23", 0},
      {21, " sub=\"x\"", 1},
      {21, " sub=\"\"", 0},
      {22, " level=\"9\"", 1},
      {22, " level=\"10\"", 0},
      {24, " level=\"1\"", 1},
      {24, " level=\"0\"", 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Match(c.index, c.text), c.expected) << "pattern " << c.index << " on '" << c.text << "'";
  }
}

// The category check has 19 groups, one per name from the third group on.
TEST_F(AttributePatternsTest, CategoryCheckAcceptsEachNameAndNothingElse) {
  for (const char* name : kEmotionNames) {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(Match(kCategoryPattern, std::string(" category=\"") + name + "\""), 1) << name;
    EXPECT_EQ(Match(kCategoryPattern, " CATEGORY = \" " + upper + " \" "), 1) << upper;
  }
  // Near misses: after "support" only blanks or the quote may come, so the s of "supports" fails,
  // and so does the second word of "apology check". The empty value fits no alternative.
  for (const char* other : {"joy", "happy", "approve", "supports", "", "apology check"}) {
    EXPECT_EQ(Match(kCategoryPattern, std::string(" category=\"") + other + "\""), 0) << other;
  }
}

TEST_F(AttributePatternsTest, CategoryCheckRecordsTheGroupOfTheMatchedName) {
  const RegexProgram* prog = set_->programs[kCategoryPattern];
  for (int n = 0; n < 17; ++n) {
    const std::string text = std::string(" category=\"") + kEmotionNames[n] + "\"";
    RegexMatch match;
    ASSERT_EQ(regexec(prog, text.c_str(), &match), 1) << kEmotionNames[n];
    const int group = 3 + n;
    for (int g = 3; g < 20; ++g) {
      // Alternatives that were tried and given up must leave no positions behind. For "support",
      // the last name, sixteen others come first, and groups 3 to 18 must still be null.
      if (g != group) {
        EXPECT_EQ(match.start[g], nullptr) << "group " << g << " for " << kEmotionNames[n];
        continue;
      }
      ASSERT_NE(match.start[g], nullptr) << kEmotionNames[n];
      ASSERT_NE(match.end[g], nullptr) << kEmotionNames[n];
      EXPECT_EQ(std::string(match.start[g], match.end[g]), kEmotionNames[n]);
    }
    EXPECT_EQ(std::string(match.start[1], match.end[1]), "category");
    // Group 2 encloses the whole alternation, so it spans the same text as the group of the name.
    EXPECT_EQ(std::string(match.start[2], match.end[2]), kEmotionNames[n]);
  }
}

// Client text of any length and any bytes: a long text neither overruns nor
// exhausts the stack, and runs of repetitions are not retried over and over.
TEST_F(AttributePatternsTest, LongTexts) {
  const size_t kLong = 100 * 1024;
  const std::string blanks(kLong, ' ');
  const std::string letters(kLong, 'x');
  const std::string digits(kLong, '7');
  std::string high(kLong, '\0');
  // Runs through 0x80 to 0xff again and again. No byte is zero, so c_str() hands over the full
  // length.
  for (size_t i = 0; i < kLong; ++i) high[i] = static_cast<char>(0x80 + i % 0x80);

  struct Case {
    int index;
    std::string text;
    int expected;
  };
  // The unclosed sub value is the costly one: both .+ and W* accept blanks, so trying every split
  // of 102,400 blanks between them would take about five billion steps before the answer 0. The
  // name texts with blanks after the closing quote match through the final W*, until an x at the
  // end breaks the $.
  const Case kCases[] = {
      {0, blanks, 1},
      {0, blanks + "x", 0},
      {4, " name=\"" + letters + "\"", 1},
      {4, " name=\"" + letters, 0},
      {4, " name=\"" + blanks + "\"" + blanks, 1},
      {4, " name=\"" + blanks + "\"" + blanks + "x", 0},
      {7, blanks + "\"", 0},
      {7, blanks + "ph" + blanks + "=" + blanks + "\"" + high + "\"" + blanks, 1},
      {19, "=" + digits, 1},
      {19, "=" + digits + "a", 0},
      {21, " sub=\"" + blanks + "x", 0},
      {21, " sub=\"" + blanks + "\"", 1},
      {kCategoryPattern, blanks + "category=\"" + blanks + "\"", 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Match(c.index, c.text), c.expected) << "pattern " << c.index;
  }
  // The text has no blank, quote or equals sign, so no pattern can find anything in it.
  for (int i = 0; i < set_->count; ++i) EXPECT_EQ(Match(i, high), 0) << "pattern " << i;
}

TEST(Regex, LoopsOverLongTextsKeepOffTheStack) {
  std::string text;
  // 51,200 pairs, that is as many passes of (ab)* and twice as many of (a|b)+. One stack frame per
  // pass would go very deep.
  for (int i = 0; i < 50 * 1024; ++i) text += "ab";
  const ProgramPtr loop = CompileOne("^(ab)*$");
  const ProgramPtr plus_loop = CompileOne("^(a|b)+$");
  ASSERT_NE(loop, nullptr);
  ASSERT_NE(plus_loop, nullptr);
  EXPECT_EQ(regexec(loop.get(), text.c_str(), nullptr), 1);
  EXPECT_EQ(regexec(plus_loop.get(), text.c_str(), nullptr), 1);
  // The odd "a" makes (ab)* fail only at the very end, after all the passes, so the way back is
  // tried at full length as well. The other loop would accept it, hence the "c" before its second
  // search.
  text += "a";
  EXPECT_EQ(regexec(loop.get(), text.c_str(), nullptr), 0);
  text += "c";
  EXPECT_EQ(regexec(plus_loop.get(), text.c_str(), nullptr), 0);
}

// Returns -1 for a pattern that does not compile, which no case expects, so a compile error cannot
// pass for "no match".
int Search(const std::string& pattern, const std::string& text) {
  const ProgramPtr prog = CompileOne(pattern);
  if (prog == nullptr) return -1;
  return regexec(prog.get(), text.c_str(), nullptr);
}

TEST(Regex, Matching) {
  struct Case {
    const char* pattern;
    const char* text;
    int expected;
  };
  // In "^a*ab$" on "aaab" the star first takes all three letters and has to give one back before
  // "ab" fits. In "b*$" on "aaa" the empty match at position 0 fails on the anchor, and the search
  // moves on until the end of the text. The literal "\xc3" "a" is split because a hex escape would
  // otherwise take the a as another digit.
  const Case kCases[] = {
      // anchors
      {"^ab", "abc", 1},
      {"^ab", "cab", 0},
      {"ab$", "cab", 1},
      {"ab$", "abc", 0},
      {"^$", "", 1},
      {"^$", "a", 0},
      // alternation, tried in order with backtracking into the next one
      {"cat|dog", "hotdog", 1},
      {"cat|dog", "cow", 0},
      {"^(cat|dog)$", "dogs", 0},
      {"^(a|ab)c$", "abc", 1},
      {"a|", "zzz", 1},
      // "?"
      {"^colou?r$", "color", 1},
      {"^colou?r$", "colour", 1},
      {"^colou?r$", "colouur", 0},
      {"^(ab)?c$", "c", 1},
      {"^(ab)?c$", "ababc", 0},
      // repetitions give back what the rest needs
      {"^a*$", "", 1},
      {"^a+$", "", 0},
      {"^a*ab$", "aaab", 1},
      {"^x*xy$", "xxxy", 1},
      {"^[0-9]+0$", "1000", 1},
      {"^[0-9]+0$", "1001", 0},
      {"^.*b.*b$", "abcbb", 1},
      {"^(ab)*$", "abab", 1},
      {"^(ab)*$", "aba", 0},
      {"^(ab)+$", "", 0},
      {"^(ab)+c$", "ababc", 1},
      {"^abc*$", "ab", 1},  // the sign takes only the last letter of a run
      {"^abc*$", "abcc", 1},
      {"^abc*$", "abab", 0},
      {"^(a*b)*$", "aabbab", 1},
      {"^(a*b)*$", "aabbaa", 0},
      // any byte
      {"^.$", "\xff", 1},
      {"^...$", "ab", 0},
      // sets
      {"^[a-c]+$", "abcba", 1},
      {"^[a-c]+$", "abd", 0},
      {"^[^a-c]+$", "xyz", 1},
      {"^[^a-c]+$", "xaz", 0},
      {"^[^a]$", "", 0},
      {"^[]a]+$", "]a]", 1},
      {"^[^]a]$", "b", 1},
      {"^[^]a]$", "]", 0},
      {"^[-a]+$", "-a-", 1},
      {"^[a-]+$", "a-", 1},
      {"^[^-]$", "-", 0},
      {"^[a-a]$", "a", 1},
      {"^[a-a]$", "b", 0},
      {"^[+-]?1$", "-1", 1},
      {"^[\x80-\xff]+$", "\xc3\xa9", 1},
      {"^[\x80-\xff]+$", "\xc3" "a", 0},
      {"^[^\x80-\xff]+$", "abc", 1},
      {"\xe9t\xe9", "l'\xe9t\xe9", 1},
      // escapes and case
      {"^a\\.b$", "a.b", 1},
      {"^a\\.b$", "axb", 0},
      {"\\(", "(", 1},
      {"^\\*+$", "***", 1},
      {"abc", "ABC", 0},
      // search positions: a first byte, a required literal, anywhere
      {"b+c", "aaabbbc", 1},
      {"xyz", "xyxyxyz", 1},
      {"x*abc", "zzabc", 1},
      {"x*abc", "zzab", 0},
      {"b*$", "aaa", 1},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Search(c.pattern, c.text), c.expected) << "'" << c.pattern << "' on '" << c.text << "'";
  }
}

TEST(Regex, ValueSpelledPlainOrInTwoCases) {
  for (const char* text : {"value", " value=\"1\""}) EXPECT_EQ(Search("value", text), 1) << text;
  for (const char* text : {"Value", "VALUE", "valu"}) EXPECT_EQ(Search("value", text), 0) << text;
  for (const char* text : {"value", "VALUE", "vAlUe"}) {
    // Case is ignored only where the pattern spells out both letters; the engine itself tells them
    // apart, as the loop above shows.
    EXPECT_EQ(Search("[Vv][Aa][Ll][Uu][Ee]", text), 1) << text;
  }
  EXPECT_EQ(Search("[Vv][Aa][Ll][Uu][Ee]", "valve"), 0);
}

// Zero repetitions are a match, so the search must succeed at the first position and not skip
// ahead looking for a q.
TEST(Regex, LetterStarMatchesEmptyTextAtTheStart) {
  const ProgramPtr prog = CompileOne("q*");
  ASSERT_NE(prog, nullptr);
  for (const char* text : {"a", "xyz", "\x80"}) {
    RegexMatch match;
    ASSERT_EQ(regexec(prog.get(), text, &match), 1) << text;
    // EXPECT_EQ compares the pointers here, not the characters: the match has to be empty and lie
    // at the very start.
    EXPECT_EQ(match.start[0], text);
    EXPECT_EQ(match.end[0], text);
  }
}

TEST(Regex, CompileFailures) {
  struct Case {
    const char* pattern;
    const char* cause;
  };
  // A repetition sign needs an operand before it that cannot match the empty text, so (a*)* and
  // (a|)* are refused, not looped over. In "[a-c-b]" the second hyphen makes a range from c down
  // to b.
  const Case kCases[] = {
      {"(ab", "unmatched ("},
      {"a(b|c", "unmatched ( after an alternation"},
      {"ab)", "unmatched )"},
      {"(a))b", "text left after the pattern"},
      {"[ab", "unmatched ["},
      {"[]", "unmatched [ (the first ] is literal)"},
      {"[^", "unmatched [ after the negation"},
      {"(a*)*", "* after something that can match the empty text"},
      {"(a?)+", "+ after something that can match the empty text"},
      {"^*", "* after an anchor"},
      {"(a|)*", "* after a group with an empty alternative"},
      {"a**", "repetition sign after another"},
      {"a*?", "repetition sign after another"},
      {"a+*", "repetition sign after another"},
      {"*a", "repetition sign first"},
      {"a|+b", "repetition sign first in an alternative"},
      {"(?a)", "repetition sign first in a group"},
      {"[z-a]", "range start above its end"},
      {"[a-c-b]", "range start above its end after a range"},
      {"ab\\", "final backslash"},
  };
  for (const Case& c : kCases) EXPECT_EQ(CompileOne(c.pattern), nullptr) << c.pattern << ": " << c.cause;
  // Close neighbors of the failures: empty groups and alternatives are fine as long as they are
  // not repeated, signs are plain characters inside a set, and each ? in "a?b?" has its own
  // operand.
  for (const char* ok : {"()", "a|", "(|a)", "[a-a]", "a\\*", "[*+?]", "a?b?"}) {
    EXPECT_NE(CompileOne(ok), nullptr) << ok;
  }
}

TEST(Regex, GroupLimit) {
  std::string pattern;
  std::string text;
  for (int n = 1; n <= 29; ++n) {
    // Letters a to z for groups 1 to 26, then '1', '2' and '3' for 27 to 29. All differ, so each
    // group can match at one place only.
    const char c = static_cast<char>(n <= 26 ? 'a' + n - 1 : '0' + n - 26);
    pattern += std::string("(") + c + ")";
    text += c;
  }
  const ProgramPtr prog = CompileOne(pattern);
  ASSERT_NE(prog, nullptr);
  RegexMatch match;
  ASSERT_EQ(regexec(prog.get(), text.c_str(), &match), 1);
  for (int n = 1; n <= 29; ++n) {
    // Group n holds one byte, at offset n - 1: group 5 starts at offset 4 and ends at 5.
    EXPECT_EQ(match.start[n], match.start[0] + n - 1) << "group " << n;
    EXPECT_EQ(match.end[n], match.start[0] + n) << "group " << n;
  }
  text[14] = '!';  // group 15 no longer matches
  EXPECT_EQ(regexec(prog.get(), text.c_str(), &match), 0);

  EXPECT_EQ(CompileOne(pattern + "(z)"), nullptr);  // a 30th group
  // Wrapping the pattern makes a 30th group just as appending one does, so the limit counts
  // parentheses wherever they stand.
  EXPECT_EQ(CompileOne("(" + pattern + ")"), nullptr);
}

TEST(Regex, ProgramSizeLimit) {
  // Magic byte, BRANCH, EXACTLY with its text and NUL, END: text + 11 bytes.
  EXPECT_NE(CompileOne(std::string(32755, 'a')), nullptr);
  // 32,755 letters make 32,766 bytes, the largest program accepted here; one more letter makes
  // 32,767 and is refused.
  EXPECT_EQ(CompileOne(std::string(32756, 'a')), nullptr);
  // Far beyond the limit the size must not wrap: 200,011 bytes counted in 16 bits would look like
  // 3,403 and pass.
  EXPECT_EQ(CompileOne(std::string(200000, 'a')), nullptr);
}

TEST(Regex, ProgramLayout) {
  const ProgramPtr prog = CompileOne("(a)");
  ASSERT_NE(prog, nullptr);
  // BRANCH -> END; OPEN 1 -> BRANCH -> CLOSE 1 -> END; EXACTLY "a" -> CLOSE 1.
  const uint8_t kExpected[] = {0234, 6, 0, 17, 21, 0, 3, 6, 0, 8, 8, 0, 5, 'a', 0, 51, 0, 3, 0, 0, 0};
  // Compares all 21 bytes, so a change in the order of the nodes, their offsets or their codes
  // fails here even if matching still works.
  EXPECT_EQ(std::memcmp(prog->program, kExpected, sizeof(kExpected)), 0);
  // The pattern opens with a group, so neither its first byte nor a required literal is recorded,
  // although every match needs an "a".
  EXPECT_EQ(prog->first_char, 0);
  EXPECT_EQ(prog->anchored, 0);
  EXPECT_EQ(prog->required, nullptr);
}

TEST(Regex, SearchHints) {
  // The star applies to b alone, which leaves "a" as a literal of its own at the start, and the
  // search can look for that byte.
  const ProgramPtr literal = CompileOne("ab*c");
  ASSERT_NE(literal, nullptr);
  EXPECT_EQ(literal->first_char, 'a');
  EXPECT_EQ(literal->anchored, 0);

  const ProgramPtr anchored = CompileOne("^ab");
  ASSERT_NE(anchored, nullptr);
  EXPECT_EQ(anchored->anchored, 1);
  EXPECT_EQ(anchored->first_char, 0);

  // Starts with a repetition: the longest literal on the outer chain, the
  // last of equal length; literals inside groups do not count.
  const ProgramPtr required = CompileOne("x*abc*de(fghij)");
  ASSERT_NE(required, nullptr);
  ASSERT_NE(required->required, nullptr);
  // The star takes the c away from "abc", leaving "ab". That ties with "de" at two letters and the
  // later one wins, while the longer "fghij" is inside a group. The length is stored apart, so the
  // string is built from both.
  EXPECT_EQ(std::string(required->required, static_cast<size_t>(required->required_length)), "de");

  const ProgramPtr two_ways = CompileOne("ab|cd");  // no single first byte
  ASSERT_NE(two_ways, nullptr);
  EXPECT_EQ(two_ways->first_char, 0);
  EXPECT_EQ(regexec(two_ways.get(), "xcd", nullptr), 1);
}

TEST(Regex, GroupPositionsOfTheLastPass) {
  const ProgramPtr prog = CompileOne("(a|b)*c(d)?");
  ASSERT_NE(prog, nullptr);
  const char* text = "xabc";
  RegexMatch match;
  // At x there are no passes and no c, so the match starts at offset 1. The loop then takes a and
  // b, and group 1 keeps the last pass, offsets 2 to 3. Group 2 took no part, so both its pointers
  // are null.
  ASSERT_EQ(regexec(prog.get(), text, &match), 1);
  EXPECT_EQ(match.start[0], text + 1);
  EXPECT_EQ(match.end[0], text + 4);
  EXPECT_EQ(match.start[1], text + 2);
  EXPECT_EQ(match.end[1], text + 3);
  EXPECT_EQ(match.start[2], nullptr);
  EXPECT_EQ(match.end[2], nullptr);
}

TEST(Regex, CompileRegexList) {
  EXPECT_EQ(CompileRegex(nullptr), nullptr);
  const char* const kEmpty[] = {""};
  EXPECT_EQ(CompileRegex(kEmpty), nullptr);

  // The "c" after the first empty string is not counted.
  const char* const kStopsAtEmpty[] = {"a", "b", "", "c", ""};
  const SetPtr short_set(CompileRegex(kStopsAtEmpty));
  ASSERT_NE(short_set, nullptr);
  EXPECT_EQ(short_set->count, 2);

  // A pattern that fails keeps its place as a null program, so "d" is still found at index 3 and
  // the indexes of the callers stay valid.
  const SetPtr set = Compile({"a", "b", "(c", "d"});
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->count, 4);
  EXPECT_NE(set->programs[0], nullptr);
  EXPECT_NE(set->programs[1], nullptr);
  EXPECT_EQ(set->programs[2], nullptr);
  EXPECT_NE(set->programs[3], nullptr);
  EXPECT_EQ(IsMatchRegex("d", set.get(), 3), 1);

  FreeRegex(nullptr);
}

TEST(Regex, IsMatchRegexResults) {
  const SetPtr set = Compile({"ab", "cd", "(bad", "x*"});
  ASSERT_NE(set, nullptr);
  struct Case {
    const char* text;
    const RegexSet* set;
    int32_t index;
    int32_t expected;
  };
  // The order of the checks shows where several faults meet: the text is tested before the set,
  // and the set before the index. So an empty text gives -5 even with no set and index -1, and
  // even a pattern that could match nothing does not see it. Since errors are nonzero, a match has
  // to be tested as 1. Index 4 is the count itself, the first one out of range.
  const Case kCases[] = {
      {nullptr, set.get(), 0, -4},
      {nullptr, nullptr, 0, -4},
      {"", set.get(), 0, -5},
      {"", nullptr, -1, -5},
      {"ab", nullptr, 0, -1},
      {"ab", set.get(), -1, -2},
      {"ab", set.get(), 4, -2},
      {"ab", set.get(), 2, -3},
      {"xaby", set.get(), 0, 1},
      {"acbd", set.get(), 0, 0},
      {"zzz", set.get(), 3, 1},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(IsMatchRegex(c.text, c.set, c.index), c.expected)
        << (c.text ? c.text : "(null)") << " index " << c.index;
  }
}

TEST(Regex, ProgramWithoutMagicByteNeverMatches) {
  ProgramPtr prog = CompileOne("a");
  ASSERT_NE(prog, nullptr);
  // The first byte marks a valid program. Without it regexec reports no match, the same answer as
  // for a text that does not fit.
  prog->program[0] = 0;
  EXPECT_EQ(regexec(prog.get(), "a", nullptr), 0);
}

// Searches of one set from several threads at once each get their own
// positions.
TEST(Regex, ConcurrentSearchesKeepTheirOwnPositions) {
  const ProgramPtr prog = CompileOne("=([0-9]+)");
  ASSERT_NE(prog, nullptr);
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    // t is captured by value, because the loop changes it while earlier threads are running. The
    // program is shared and only read; each search gets its own RegexMatch.
    threads.emplace_back([&, t] {
      // Each thread looks for its own digit in its own length, 150 threes for thread 2, so
      // positions taken from another thread would show up as wrong text.
      const std::string digits(static_cast<size_t>(t + 1) * 50, static_cast<char>('1' + t));
      const std::string text = "x=" + digits + " y";
      for (int i = 0; i < 2000; ++i) {
        RegexMatch match;
        if (regexec(prog.get(), text.c_str(), &match) != 1 ||
            std::string(match.start[1], match.end[1]) != digits) {
          // Each thread writes to its own element of a vector that is not resized, so no lock is
          // needed. The counts are read only after the joins.
          ++failures[static_cast<size_t>(t)];
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(failures[static_cast<size_t>(t)], 0) << "thread " << t;
}

// Random patterns and texts against the standard library's engine: the answer
// (a match somewhere or none) must agree, however the search reaches it.
TEST(Regex, AgreesWithStandardRegexOnRandomCases) {
  // The fixed seed gives the same cases on each run, so a failure can be repeated.
  std::mt19937 random(12345);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

  // atom := letter | "." | set | "(" alternation ")"; piece := atom [*+?]
  std::function<std::string(int)> alternation;
  auto atom = [&](int depth) -> std::string {
    // Case 5, the group, can only be drawn while depth is above 0, which ends the recursion:
    // starting from 2, groups nest at most two deep.
    switch (pick(depth > 0 ? 6 : 5)) {
      case 0:
      case 1:
        return std::string(1, static_cast<char>('a' + pick(2)));
      case 2:
        return ".";
      case 3:
        return pick(2) ? "[ab]" : "[^a]";
      case 4:
        return "[b-c]";
      default: {
        std::string group(1, '(');
        group += alternation(depth - 1);
        group += ')';
        return group;
      }
    }
  };
  auto branch = [&](int depth) {
    std::string out;
    const int pieces = 1 + pick(3);
    for (int i = 0; i < pieces; ++i) {
      out += atom(depth);
      // Half of the atoms get a sign, and none gets two: regcomp refuses "a*?", while ECMAScript
      // reads it as a lazy repetition.
      const int sign = pick(6);
      if (sign < 3) out += "*+?"[sign];
    }
    return out;
  };
  alternation = [&](int depth) {
    std::string out = branch(depth);
    while (pick(3) == 0) {
      out += '|';
      out += branch(depth);
    }
    return out;
  };

  for (int i = 0; i < 1500; ++i) {
    std::string pattern = alternation(2);
    // The parentheses keep the anchor over all alternatives; "^a|b" would anchor only the first
    // one.
    if (pick(4) == 0) pattern = "^(" + pattern + ")";
    if (pick(4) == 0) pattern = "(" + pattern + ")$";
    const ProgramPtr prog = CompileOne(pattern);
    if (prog == nullptr) continue;  // a repeated operand that can be empty
    const std::regex reference(pattern, std::regex::ECMAScript);
    for (int j = 0; j < 6; ++j) {
      std::string text;
      // Four short texts of up to 9 letters from a to c, then two of up to 39 from a and b only,
      // where repetitions find more to take and give back.
      const int length = j < 4 ? pick(10) : pick(40);
      for (int k = 0; k < length; ++k) text += static_cast<char>('a' + pick(j < 4 ? 3 : 2));
      const bool expected = std::regex_search(text, reference);
      EXPECT_EQ(regexec(prog.get(), text.c_str(), nullptr), expected ? 1 : 0)
          << "'" << pattern << "' on '" << text << "'";
    }
  }
}

}  // namespace
}  // namespace regex_test
