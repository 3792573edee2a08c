/*
 * Checks the CSV parser, the test for whether a buffer looks like CSV, and the line writer, and
 * finally that written lines parse back to their fields. A parser is created, given a line by
 * parse_csv_string and then asked for its fields, which stay in the parser's copy or, in mode 1,
 * in the caller's own line. That is why the helpers copy the fields out before the parser is
 * released. Buffers of exact size are used where a read or write past the end would matter.
 */
#include "core/runtime/csv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace csv_test {
namespace {

// Parsers come from CsvParser_Init and go back through CsvParser_Exit, which also accepts null.
struct ParserDeleter {
  void operator()(CsvParser* parser) const { CsvParser_Exit(parser); }
};
using ParserOwner = std::unique_ptr<CsvParser, ParserDeleter>;

ParserOwner NewParser() { return ParserOwner(CsvParser_Init()); }

// Stays below the reported count, because CsvParser_GetField gives null beyond it and a string
// cannot be built from null.
std::vector<std::string> Fields(CsvParser* parser) {
  std::vector<std::string> fields;
  for (int i = 0; i < CsvParser_GetNfields(parser); ++i) {
    fields.emplace_back(CsvParser_GetField(parser, i));
  }
  return fields;
}

// Parses a line (in a copy, mode 0) and returns the result and the fields.
std::pair<int, std::vector<std::string>> Parse(const std::string& line) {
  ParserOwner parser = NewParser();
  std::string text = line;
  const int result = parse_csv_string(parser.get(), text.data(), 0);
  // The fields are copied here while the parser is still alive; in mode 0 they lie in its own copy
  // of the line.
  return {result, Fields(parser.get())};
}

// Puts commas between the fields and none after the last; a closing separator has to come in
// through tail.
std::string Repeat(const std::string& field, int count, const std::string& tail = "") {
  std::string line;
  for (int i = 0; i < count; ++i) line += (i > 0 ? "," : "") + field;
  return line + tail;
}

TEST(CsvParser, NewParserHasTheDefaults) {
  ParserOwner parser = NewParser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->field_limit, 100);
  EXPECT_EQ(parser->field_count, 0);
  EXPECT_EQ(parser->line, nullptr);
  EXPECT_STREQ(parser->separators, ",");
  EXPECT_NE(parser->separators, Gfieldsep);  // its own copy
}

struct ParseCase {
  const char* name;
  std::string line;
  std::vector<std::string> fields;
};

// Blanks are skipped before a field and around quotes, but kept inside and after a plain field. A
// separator at the very end opens no field, so "a,b," has two, while the blank in "a, " is enough
// to open an empty second one. A quote opens a quoted field only at its start, so the one after
// the 0xE9 byte is ordinary text.
TEST(CsvParser, SplitsLinesIntoFields) {
  const ParseCase cases[] = {
      {"doubled quotes and blanks outside the quotes", "  \"a\"\"b\"\"\"  ,c", {"a\"b\"", "c"}},
      {"unclosed quote takes the rest", "\"abc, def", {"abc, def"}},
      {"separator at the end adds no field", "a,b,", {"a", "b"}},
      {"blanks inside and after a plain field stay", "a b ,\t\r\n c", {"a b ", "c"}},
      {"vertical tab and form feed are not blanks", "\va,\fb", {"\va", "\fb"}},
      {"empty fields between separators", "a,,b", {"a", "", "b"}},
      {"separator inside quotes", "\"a,b\",c", {"a,b", "c"}},
      {"empty quoted field", "\"\",x", {"", "x"}},
      {"text after the closing quote loses its first byte", "\"ab\"cd,ef", {"ab", "d", "ef"}},
      {"blank after the last separator makes an empty field", "a, ", {"a", ""}},
      {"high bytes are ordinary", "\xB0\xA1,\xE9\"", {"\xB0\xA1", "\xE9\""}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [result, fields] = Parse(c.line);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(fields, c.fields);
  }
}

// The limit is on fields, not separators: 100 fields with a closing comma still succeed. With 101
// the result is -4, yet the first 100 fields stay readable, so a caller has to look at the result
// and not just at the count.
TEST(CsvParser, HundredFieldsAtMost) {
  {
    const auto [result, fields] = Parse(Repeat("f", 100));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(fields.size(), 100u);
  }
  {
    const auto [result, fields] = Parse(Repeat("f", 100, ","));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(fields.size(), 100u);
  }
  {
    const auto [result, fields] = Parse(Repeat("f", 101));
    EXPECT_EQ(result, -4);
    ASSERT_EQ(fields.size(), 100u);
    EXPECT_EQ(fields.back(), "f");
  }
}

// Cutting means writing into the line: ends of fields become NUL and a doubled quote is closed up
// to one. Only mode 1 does this in the caller's memory; 0, 2 and -1 all work on a copy.
TEST(CsvParser, ModeOneCutsTheCallersLineOtherModesCopy) {
  const std::string original = "\"x\"\"y\", z";
  for (int mode : {0, 2, -1}) {
    std::string line = original;
    ParserOwner parser = NewParser();
    ASSERT_EQ(parse_csv_string(parser.get(), line.data(), mode), 1);
    EXPECT_EQ(line, original) << "mode " << mode;
    // Even when a copy is cut, parser->line keeps the caller's pointer.
    EXPECT_EQ(parser->line, line.data());
    EXPECT_EQ(Fields(parser.get()), (std::vector<std::string>{"x\"y", "z"}));
  }

  std::string line = original;
  char* first = nullptr;
  {
    ParserOwner parser = NewParser();
    ASSERT_EQ(parse_csv_string(parser.get(), line.data(), 1), 1);
    EXPECT_NE(line, original);
    // The field has to lie inside the caller's line, which shows that nothing was copied.
    first = CsvParser_GetField(parser.get(), 0);
    EXPECT_GE(first, line.data());
    EXPECT_LT(first, line.data() + line.size());
  }
  // The fields live in the caller's line and outlast the parser.
  EXPECT_STREQ(first, "x\"y");
}

// The count starts again with each parse: index 1 was "b" after the first line and is null after
// the second.
TEST(CsvParser, ANewParseReplacesTheLastOne) {
  ParserOwner parser = NewParser();
  std::string first = "a,b,c";
  std::string second = "d";
  ASSERT_EQ(parse_csv_string(parser.get(), first.data(), 0), 1);
  ASSERT_EQ(parse_csv_string(parser.get(), second.data(), 0), 1);
  EXPECT_EQ(Fields(parser.get()), std::vector<std::string>{"d"});
  EXPECT_EQ(CsvParser_GetField(parser.get(), 1), nullptr);
}

// A missing parser gives -1 and a missing line -2. Index 2 is refused because the line "a,b" has
// just the indexes 0 and 1.
TEST(CsvParser, MissingArgumentsAndIndexesOutOfRange) {
  std::string line = "a,b";
  EXPECT_EQ(parse_csv_string(nullptr, line.data(), 0), -1);
  ParserOwner parser = NewParser();
  EXPECT_EQ(parse_csv_string(parser.get(), nullptr, 0), -2);
  EXPECT_EQ(CsvParser_GetNfields(nullptr), 0);
  EXPECT_EQ(CsvParser_GetField(nullptr, 0), nullptr);
  EXPECT_EQ(CsvParser_GetField(parser.get(), 0), nullptr);  // nothing parsed yet
  ASSERT_EQ(parse_csv_string(parser.get(), line.data(), 0), 1);
  EXPECT_EQ(CsvParser_GetField(parser.get(), -1), nullptr);
  EXPECT_EQ(CsvParser_GetField(parser.get(), 2), nullptr);
  EXPECT_STREQ(CsvParser_GetField(parser.get(), 1), "b");
  CsvParser_Exit(nullptr);
}

struct IsCsvCase {
  const char* name;
  std::string bytes;  // the buffer holds exactly these bytes, no NUL after them
  int min_fields;
  int expected;
};

// The first line with content alone decides. In the second case "a",b,c has three fields, and the
// four on the next line do not help to reach the minimum of 4. A NUL before the content is
// skipped, but one after it ends the line, so "a", NUL, ",b,c" has a single field. Going over a
// hundred fields is no failure here, unlike in parse_csv_string.
TEST(CsvIsCsv, LooksAtTheFirstNonEmptyLineWithinTheLength) {
  const IsCsvCase cases[] = {
      {"empty lines and blanks before the line", "\n\r\n  \t\"a\",b,c\nd", 3, 1},
      {"too few fields", "\n\"a\",b,c\nd,e,f,g", 4, 0},
      {"only blanks", " \r\n\t\n ", 1, 0},
      {"NUL bytes are skipped like blanks", std::string("\0\0a,b", 5), 2, 1},
      {"line ends at a NUL", std::string("a\0,b,c", 6), 2, 0},
      {"line ends at the length", "a,b,c", 3, 1},
      {"more than a hundred fields still count", Repeat("x", 120), 100, 1},
  };
  for (const IsCsvCase& c : cases) {
    SCOPED_TRACE(c.name);
    // An exact-size heap block: reading past the length is caught.
    auto buffer = std::make_unique<char[]>(c.bytes.size());
    std::memcpy(buffer.get(), c.bytes.data(), c.bytes.size());
    EXPECT_EQ(CsvParser_IsCsv(buffer.get(), c.min_fields, static_cast<int>(c.bytes.size())),
              c.expected);
    EXPECT_EQ(std::string(buffer.get(), c.bytes.size()), c.bytes);  // left unchanged
  }
}

TEST(CsvIsCsv, OnlyTheGivenLengthIsRead) {
  // Has no closing NUL, so the length is the one thing that ends the line: with 3 bytes just "a,b"
  // is seen, which is two fields. A length of zero or less counts as no line.
  char buffer[] = {'a', ',', 'b', ',', 'c'};
  EXPECT_EQ(CsvParser_IsCsv(buffer, 3, 3), 0);  // "a,b"
  EXPECT_EQ(CsvParser_IsCsv(buffer, 2, 3), 1);
  EXPECT_EQ(CsvParser_IsCsv(buffer, 1, 0), 0);
  EXPECT_EQ(CsvParser_IsCsv(buffer, 1, -5), 0);
  EXPECT_EQ(CsvParser_IsCsv(nullptr, 1, 5), 0);
}

// Builds a line into an exact-size heap block so that any write past the
// size is caught.
std::pair<int, std::string> MakeLine(std::vector<std::string> fields, int out_size) {
  // The pointers lead into the by-value copy of fields, which lives until the function returns, so
  // the writer gets changeable strings that are not the caller's.
  std::vector<char*> pointers;
  for (std::string& field : fields) pointers.push_back(field.data());
  auto out = std::make_unique<char[]>(static_cast<size_t>(out_size));
  const int result = CsvParser_MakeCsv(pointers.data(), static_cast<int>(pointers.size()),
                                          out.get(), out_size);
  // On failure the buffer holds a part line, so an empty string is returned in its place.
  return {result, result == 1 ? std::string(out.get()) : std::string()};
}

// The size must cover the quotes, the commas, the doubled quotes and the NUL. "ab" takes 4 bytes
// in quotes, the comma 1 and c"d takes 6 with its quote doubled: 11 characters, so 12 bytes fit
// and 11 do not.
TEST(CsvMakeCsv, QuotesEveryFieldAndFailsWhenTheLineDoesNotFit) {
  const auto [fits, line] = MakeLine({"ab", "c\"d"}, 12);
  EXPECT_EQ(fits, 1);
  EXPECT_EQ(line, "\"ab\",\"c\"\"d\"");
  EXPECT_EQ(line.size(), 11u);
  EXPECT_EQ(MakeLine({"ab", "c\"d"}, 11).first, -1);
  // The doubled quote needs two bytes: one byte short fails there too.
  EXPECT_EQ(MakeLine({"\""}, 4).first, -1);
  EXPECT_EQ(MakeLine({"\""}, 5).second, "\"\"\"\"");
}

// An empty field fails like a null one, but a list of no fields is valid and gives an empty line,
// for which one byte is enough.
TEST(CsvMakeCsv, EmptyOrMissingFieldsAndArguments) {
  EXPECT_EQ(MakeLine({"a", ""}, 64).first, -1);
  EXPECT_EQ(MakeLine({}, 1), (std::pair<int, std::string>{1, ""}));

  char* with_null[] = {nullptr};
  char out[16];
  EXPECT_EQ(CsvParser_MakeCsv(with_null, 1, out, sizeof out), -1);
  EXPECT_EQ(CsvParser_MakeCsv(nullptr, 1, out, sizeof out), -1);
  char field[] = "a";
  char* fields[] = {field};
  EXPECT_EQ(CsvParser_MakeCsv(fields, 1, nullptr, 16), -1);
  EXPECT_EQ(CsvParser_MakeCsv(fields, 1, out, 0), -1);
}

// Writing stops at the empty field after its opening quote, so five bytes of the line remain.
// Behind them shows the filling, four '1' characters and a NUL in the tenth byte. The buffer is
// therefore not empty after a failure, and a caller must go by the result.
TEST(CsvMakeCsv, FailureLeavesThePartLineAndTheFilling) {
  std::string a = "a";
  std::string empty;
  char* fields[] = {a.data(), empty.data()};
  char out[10];
  EXPECT_EQ(CsvParser_MakeCsv(fields, 2, out, sizeof out), -1);
  EXPECT_EQ(std::string(out, sizeof out), std::string("\"a\",\"1111\0", 10));
}

// Every line the writer makes parses back to the fields it was given.
TEST(CsvMakeCsv, LinesReadBackAsTheirFields) {
  // No row has an empty field, since the writer refuses those.
  const std::vector<std::vector<std::string>> rows = {
      // Windows-1252 letters right before quotes.
      {"caf\xE9\"", "\xE9\"\"x", "na\xEF\"ve\xE8\"", "\xC9\""},
      // UTF-8: a quote after a two-byte and after a three-byte character.
      {"\xC3\xA9\"", "\xE2\x82\xAC\"5", "\xC3\xA9t\xC3\xA9"},
      // CP949: syllables, one right before a quote, one at the field's end.
      {"\xB0\xA1\xB3\xAA", "\xB0\xA1\"", "\xC7\xD1\xB1\xDB", "x\xB0"},
      // A lead byte followed by a quote (no character of any encoding the
      // engine reads has a quote as its second byte).
      {"\x81\"", "\xFE\"\"", "\x81"},
      // Quotes at the start and the end, commas, blanks.
      {"\"x\"", "\"", "a,b", " a b ", ",", "\t"},
  };
  for (const auto& row : rows) {
    const auto [result, line] = MakeLine(row, 256);
    ASSERT_EQ(result, 1);
    // Parse cuts a copy, so line is still whole for the failure messages.
    const auto [parsed, fields] = Parse(line);
    EXPECT_EQ(parsed, 1) << line;
    EXPECT_EQ(fields, row) << line;
  }
}

// The writer works byte by byte: 0x81 is not paired with the quote after it, so that quote is
// still doubled. Left single, it would close the field early when the line is read back.
TEST(CsvMakeCsv, AHighByteBeforeAQuoteDoesNotHideTheQuote) {
  const auto [result, line] = MakeLine({"\x81\"", "b"}, 64);
  ASSERT_EQ(result, 1);
  EXPECT_EQ(line, "\"\x81\"\"\",\"b\"");
}

}  // namespace
}  // namespace csv_test
