// The input filter: the two-byte rule, the special-code table, the position
// maps and the filter chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/dict/sort.h"
#include "core/markup/text_filter.h"
#include "tests/markup/markup_fixture.h"

namespace qx::test::text_filter_test {
namespace {

TEST(Is2BytesCode, TwoByteRule) {
  struct Case {
    const char* bytes;
    int32_t expected;
  };
  const Case kCases[] = {
      {"\xA1\xA1", 1}, {"\xAD\xFE", 1}, {"\xA1\xA0", 0}, {"\xA1\xFF", 0}, {"\xA0\xA1", 0},
      {"\xAE\xA1", 1}, {"\xAE\xC2", 1}, {"\xAE\xC3", 0}, {"\xAF\xA1", 0}, {"\xFD\xFE", 1},
      {"\xFD\xFD", 0}, {"\xFE\xFE", 0}, {"\xA2\xFE", 1}, {"\xA2\xFD", 1}, {"\xA2\xFC", 1},
      {"\xA1\xDD", 1}, {"\xA1", 0},     {"", 0},         {"ab", 0},       {"\x80\xA1", 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Is2BytesCode(c.bytes), c.expected) << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(Sp2BCode, SortedRowsWithOneBytePlainForms) {
  for (int32_t i = 1; i < kSp2BCodeRows; ++i) EXPECT_LT(Sp2BCode[i - 1].code, Sp2BCode[i].code) << i;
  for (const Sp2BCodeEntry& row : Sp2BCode) {
    EXPECT_EQ(std::strlen(row.replacement), 1u) << std::hex << row.code;
    EXPECT_EQ(row.reading_flag, 0);
    EXPECT_GT(std::strlen(row.reading), 0u);
  }
  struct Row {
    uint16_t code;
    const char* replacement;
  };
  const Row kRows[] = {{0xA1A1, " "}, {0xA1B0, "\""}, {0xA1C8, "\""}, {0xA3A2, "\""}, {0xA3AF, "/"},
                       {0xA3B0, "0"}, {0xA3B9, "9"},  {0xA3BA, ":"},  {0xA3BC, "<"},  {0xA3BD, "="},
                       {0xA3BE, ">"}, {0xA3C1, "A"},  {0xA3DA, "Z"},  {0xA3DF, "_"},  {0xA3E1, "a"},
                       {0xA3FA, "z"}};
  for (const Row& row : kRows) {
    const int32_t index = bv_search(&row.code, Sp2BCode, kSp2BCodeRows, sizeof(Sp2BCodeEntry), sp2Bcode_cmp);
    ASSERT_GE(index, 0) << std::hex << row.code;
    EXPECT_STREQ(Sp2BCode[index].replacement, row.replacement);
  }
  const uint16_t missing = 0xA3BB;
  EXPECT_EQ(bv_search(&missing, Sp2BCode, kSp2BCodeRows, sizeof(Sp2BCodeEntry), sp2Bcode_cmp), -1);
}

class TextFilterTest : public MarkupTest {};

// Filtered bytes and the start and end maps back to the client's text.
TEST_F(TextFilterTest, FilteredBytesAndPositionMaps) {
  struct Case {
    std::string text;
    std::string filtered;
    std::vector<int32_t> start;
    std::vector<int32_t> end;
  };
  const std::string pause = "\xA3\xBCqxml_pause time=\"200\"/\xA3\xBE";  // full-width brackets
  const int32_t last = static_cast<int32_t>(pause.size()) - 1;
  const Case kCases[] = {
      {"ab", "ab", {0, 1}, {0, 1}},
      {"\xA1\xA1", " ", {0}, {1}},  // ideographic space
      {"a\xA3\xBC" "b", "a<b", {0, 1, 3}, {0, 2, 3}},
      {"\xA3\xC1\xA3\xE1", "Aa", {0, 2}, {1, 3}},
      {"\xA1\xA2x", "\xA1\xA2x", {0, 0, 2}, {1, 1, 2}},  // a two-byte character without a row
      {"\xAE\xC3x", "\xAE\xC3x", {0, 1, 2}, {0, 1, 2}},  // not a two-byte character
      {pause, kPoint, {0, 0}, {last, last}},
      {"x" + pause + "y", "x" + kPoint + "y", {0, 1, 1, last + 2}, {0, last + 1, last + 1, last + 2}},
      // Codes of a tag map to the whole tag; the old forms and two-code tags too.
      {"<qx_break=3>x", kSentenceBreak + "x", {0, 0, 12}, {11, 11, 12}},
      {"<qxml_emotion category=\"fear\">", kEmotion + kRegion, {0, 0, 0, 0}, {29, 29, 29, 29}},
      {"a\xA1\xA1<qxml_mark/>", "a " + kPoint, {0, 1, 3, 3}, {0, 2, 14, 14}},
      // In-band codes written by the client pass through as text.
      {"x\xFD\xFEy", "x\xFD\xFEy", {0, 1, 1, 3}, {0, 2, 2, 3}},
      {"\xA2\xFE\xA2\xFD\xA2\xFC", "\xA2\xFE\xA2\xFD\xA2\xFC", {0, 0, 2, 2, 4, 4}, {1, 1, 3, 3, 5, 5}},
      // A client's say-as marker gets a blank before it (mapped to the marker).
      {"\xA1\xDD" "A>", " \xA1\xDD" "A>", {0, 0, 0, 2, 3}, {1, 1, 1, 2, 3}},
      {"a\xFD", "a\xFD", {0, 1}, {0, 1}},
      {"a\xA2", "a\xA2", {0, 1}, {0, 1}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(Filter(c.text), c.filtered);
    EXPECT_EQ(StartMap(), c.start);
    EXPECT_EQ(EndMap(), c.end);
  }
}

// A filter that changes nothing hands its input on: the text, and the maps
// of the filters before it, come out as they went in, whether or not a byte
// that can begin a tag or a two-byte code stands in it.
TEST_F(TextFilterTest, UnchangedTextKeepsTheMapsOfTheStepsBefore) {
  struct Case {
    std::string text;
    std::string filtered;
    std::vector<int32_t> start;
    std::vector<int32_t> end;
  };
  const Case kCases[] = {
      {"a < b", "a < b", {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
      {"<b><qxml_>", "<b><qxml_>", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"<qxml_mark", "<qxml_mark", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"\xB0\xA1<", "\xB0\xA1<", {0, 1, 2}, {0, 1, 2}},  // a syllable: no two-byte code
      // The special codes change the text, the markup does not.
      {"\xA3\xC1 < \xA3\xE1", "A < a", {0, 2, 3, 4, 5}, {1, 2, 3, 4, 6}},
      {"x\xA1\xA2<", "x\xA1\xA2<", {0, 1, 1, 3}, {0, 2, 2, 3}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(Filter(c.text), c.filtered);
    EXPECT_EQ(StartMap(), c.start);
    EXPECT_EQ(EndMap(), c.end);
    EXPECT_EQ(Marks().count, 0);
    for (int32_t kind = 0; kind < kProsodyKindCount; ++kind) EXPECT_TRUE(Points(kind).empty());
  }
}

TEST_F(TextFilterTest, CharacterMapCountsTwoByteCharactersOnce) {
  struct Case {
    std::string text;
    std::vector<int32_t> characters;
  };
  const Case kCases[] = {
      {"ab", {0, 1}},
      {"\xA1\xA1", {0, 0}},
      {"a\xA1\xA1" "b", {0, 1, 1, 2}},
      {"\xAE\xC3x", {0, 1, 2}},  // a lone 0xAE before 0xC3 is a character of its own
      {"\xFD\xFE\xFD", {0, 0, 1}},
      {"\xA1", {0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    Filter(c.text);
    EXPECT_EQ(CharacterMap(), c.characters);
  }
}

// A client's text never carries a say-as tag: only the converters write one.
// Every marker pair of the client that follows an ASCII byte gets a blank
// before it, wherever the client's bytes reach the filtered text.
TEST_F(TextFilterTest, ForgedSayAsMarkersCannotFormATag) {
  struct Case {
    std::string text;
    std::string filtered;
  };
  const std::string m = "\xA1\xDD";
  const Case kCases[] = {
      {"<" + m + "E>12</" + m + ">", "< " + m + "E>12</ " + m + ">"},
      {"\xA3\xBC" + m + "E>", "< " + m + "E>"},  // a full-width '<' becomes '<' first
      {"<qxml_sayas interpret-as=\"\"><" + m + "E>1</" + m + "></qxml_sayas>",
       kRegion + "< " + m + "E>1</ " + m + ">" + kPoint},  // declined content as written
      {"<<qxml_speed value=\"100\">" + m + "E>", "<" + kRegion + " " + m + "E>"},
      {"\xB0\xA1\xDD", "\xB0\xA1\xDD"},  // 0xA1 is the second byte of a syllable here
      {m + m, " " + m + m},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(Filter(c.text), c.filtered);
    EXPECT_EQ(StartMap().size(), c.filtered.size());
  }
}

TEST_F(TextFilterTest, NoTextForNullOrEmpty) {
  EXPECT_EQ(InitialTextProcess(call(), nullptr, 0, 0), nullptr);
  EXPECT_EQ(InitialTextProcess(call(), "", 0, 0), nullptr);
}

TEST_F(TextFilterTest, MarkPositionsInBytesOrCharacters) {
  const std::string text = "\xA1\xA1<qxml_mark name=\"m\"/>x";
  EXPECT_EQ(Filter(text, 0), " " + kPoint + "x");
  ASSERT_EQ(Marks().count, 1);
  EXPECT_EQ(Marks().entries[0].text_position, 2);  // the byte where the tag starts
  Filter(text, 1);
  ASSERT_EQ(Marks().count, 1);
  EXPECT_EQ(Marks().entries[0].text_position, 1);  // one character before it
}

TEST_F(TextFilterTest, RefilteringReplacesTheMapsAndLists) {
  Filter("<qxml_pause time=\"5\"/><qxml_mark/>");
  EXPECT_EQ(Points(kProsodyPause).size(), 1u);
  EXPECT_EQ(Marks().count, 1);
  EXPECT_EQ(Filter("plain"), "plain");
  EXPECT_TRUE(Points(kProsodyPause).empty());
  EXPECT_EQ(Marks().count, 0);
  EXPECT_EQ(StartMap(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

class JeitaFilterTest : public MarkupTest {
 protected:
  std::string Run(const std::string& text) { return RunFilter(text, jeita_it_6004_filtering); }
};

TEST_F(JeitaFilterTest, ControlRunsBecomeTags) {
  const std::string kEnd = "</jtml_pitch></jtml_speed></jtml_volume>";
  const auto pitch = [](int v) { return "</jtml_pitch><jtml_pitch value=\"" + std::to_string(v) + "\">"; };
  const auto speed = [](int v) { return "</jtml_speed><jtml_speed value=\"" + std::to_string(v) + "\">"; };
  const auto volume = [](int v) { return "</jtml_volume><jtml_volume value=\"" + std::to_string(v) + "\">"; };
  struct Case {
    std::string text;
    std::string filtered;
  };
  const Case kCases[] = {
      {"F5", pitch(150) + kEnd},
      {"M0", pitch(75) + kEnd},
      {"S9 go", speed(140) + " go" + kEnd},
      {"V7", volume(100) + kEnd},
      {"S120%", speed(120) + kEnd},
      {"F5%", pitch(5) + kEnd},
      {"V05%", kEnd},   // a number with a leading 0 is refused
      {"F12", kEnd},    // two digits without "%" are no control
      {"HELLO", kEnd},  // the run is dropped
      {"M3V9x", pitch(100) + volume(199) + "x" + kEnd},
      {"aF5", "a</jtml_pitch><jtml_pitch value=\"150\">" + kEnd},
      {"", kEnd},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Run(c.text), c.filtered);
  }
  // The closing tags stand one byte past the end of the input.
  Run("ab");
  EXPECT_EQ(StartMap().back(), 2);
  EXPECT_EQ(EndMap().back(), 2);
  EXPECT_EQ(StartMap()[0], 0);
}

TEST(JeitaControlValue, DigitAfterTheLetter) {
  EXPECT_EQ(get_control_value("F5", 0, 2), 5);
  EXPECT_EQ(get_control_value("F55", 0, 3), -1);
  EXPECT_EQ(get_control_value("F55", 0, 2), 5);  // the second digit lies outside len
  EXPECT_EQ(get_control_value("F", 0, 1), -1);
  EXPECT_EQ(get_control_value("FX", 0, 2), -1);
}

// The run-length position map against a byte-by-byte model of it: writes of
// groups over and past what it holds, with gaps, and copies of ranges that
// cut groups at either end.
TEST(PositionMap, MatchesAByteModel) {
  using Model = std::vector<SourceSpan>;
  const auto write = [](Model* model, int32_t at, int32_t group, int32_t count, SourceSpan span) {
    model->resize(static_cast<size_t>(std::min<int32_t>(at, static_cast<int32_t>(model->size()))));
    model->resize(static_cast<size_t>(at), SourceSpan{0, 0});
    for (int32_t j = 0; j < count; ++j) {
      for (int32_t k = 0; k < group; ++k) model->push_back({span.start + j * group, span.end + j * group});
    }
  };
  const auto expect_same = [](const PositionMap& map, const Model& model, int step) {
    ASSERT_EQ(map.length, static_cast<int32_t>(model.size())) << step;
    for (int32_t i = -1; i <= map.length; ++i) {
      const SourceSpan got = MapSpanAt(map, i);
      const SourceSpan want = i >= 0 && i < map.length ? model[static_cast<size_t>(i)] : SourceSpan{0, 0};
      ASSERT_EQ(got.start, want.start) << "step " << step << " byte " << i;
      ASSERT_EQ(got.end, want.end) << "step " << step << " byte " << i;
    }
  };
  PositionMap from{nullptr, 0, 0, 0};
  PositionMap to{nullptr, 0, 0, 0};
  Model from_model;
  Model to_model;
  uint32_t seed = 12345;
  const auto next = [&seed](int32_t below) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 16) % static_cast<uint32_t>(below));
  };
  for (int step = 0; step < 400; ++step) {
    // The source map: tags (one group of several bytes), copied text (one-byte
    // groups) and gaps, sometimes written over.
    const int32_t at = next(4) == 0 ? next(from.length + 1) : from.length + next(3);
    const int32_t group = next(3) == 0 ? 1 + next(6) : 1;
    const int32_t count = 1 + next(group == 1 ? 20 : 3);
    const SourceSpan span{next(500), 0};
    const SourceSpan spanned{span.start, span.start + next(8)};
    WriteMapGroups(&from, at, group, count, spanned);
    write(&from_model, at, group, count, spanned);
    expect_same(from, from_model, step);

    // A range of it copied into the other map at or before its end.
    const int32_t first = next(from.length);
    const int32_t taken = 1 + next(from.length - first);
    const int32_t into = next(to.length + 2);
    CopyMapRange(&to, into, from, first, taken);
    write(&to_model, into, 1, 0, SourceSpan{0, 0});
    to_model.insert(to_model.end(), from_model.begin() + first, from_model.begin() + first + taken);
    expect_same(to, to_model, step);
  }
  FreePositionMap(&from);
  FreePositionMap(&to);
}

// Character indexes of the client's bytes (a two-byte character counts once)
// and the first byte of each character, across the words and blocks of the
// map: by a language's two-byte rule, by the lead-byte rule (every high byte
// with a byte after it leads, the byte after it being its second whatever it
// is), and by that rule with the map reading the text it was built from.
TEST(CharacterMap, IndexesAndFirstBytesMatchACount) {
  std::string text;
  for (int i = 0; i < 1500; ++i) text += i % 7 == 0 ? "\xB0\xA1" : (i % 11 == 0 ? "\xA1" : "a");
  // Runs of high bytes of every length up to 70 (odd ones take the ASCII
  // byte after them), starting at every offset of a word.
  for (int run = 1; run <= 70; ++run) text += std::string(static_cast<size_t>(run), '\xC1') + "b";
  text += "\xB0";  // a lead byte at the very end stands alone
  const auto n = static_cast<int32_t>(text.size());
  struct Case {
    const char* name;
    bool by_lead;
    bool keep_source;
  };
  const Case cases[] = {
      {"the language's rule", false, false},
      {"the lead-byte rule", true, false},
      {"the lead-byte rule, read from the text", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextFilterMaps maps{};
    maps.output_length = -1;
    BuildCharacterMap(&maps, text.c_str(), n, &::Is2BytesCode, c.by_lead ? 0x80 : 0xA1, c.by_lead);
    if (c.keep_source) {
      KeepCharacterMapBySource(&maps, text.c_str());
      EXPECT_EQ(maps.wide_starts, nullptr);
    }
    std::vector<int32_t> index;
    for (int32_t i = 0, character = 0; i < n; ++character) {
      const bool lead = c.by_lead ? (static_cast<uint8_t>(text[static_cast<size_t>(i)]) & 0x80) != 0
                                  : Is2BytesCode(text.c_str() + i) != 0;
      const bool pair = lead && i + 1 < n;
      index.push_back(character);
      if (pair) index.push_back(character);
      i += pair ? 2 : 1;
    }
    for (int32_t i = 0; i < n; ++i) ASSERT_EQ(CharacterIndex(maps, i), index[static_cast<size_t>(i)]) << i;
    const int32_t characters = index.empty() ? 0 : index.back() + 1;
    for (int32_t ch = 0; ch <= characters; ++ch) {
      const auto first = std::lower_bound(index.begin(), index.end(), ch) - index.begin();
      ASSERT_EQ(FirstByteOfCharacter(maps, ch), first) << ch;
    }
    // Positions outside the text are kept inside it.
    EXPECT_EQ(CharacterIndex(maps, -5), 0);
    EXPECT_EQ(CharacterIndex(maps, n + 9), index.back());
    FreeTextFilterMaps(&maps);
  }
}

// A map built from bytes other than the call's text keeps its bits.
TEST(CharacterMap, KeepsItsBitsForAnotherText) {
  const std::string text = "\xB0\xA1\xB0\xA1 a";
  const std::string other = text;
  TextFilterMaps maps{};
  BuildCharacterMap(&maps, text.c_str(), static_cast<int32_t>(text.size()), &::Is2BytesCode, 0x80, true);
  KeepCharacterMapBySource(&maps, other.c_str());
  EXPECT_NE(maps.wide_starts, nullptr);
  EXPECT_EQ(CharacterIndex(maps, 5), 3);
  FreeTextFilterMaps(&maps);
}

// The pass over bytes that cannot begin a two-byte character stops at the
// first that can, wherever it lies in the blocks read at once.
TEST(CharacterMap, CandidateSearchStopsAtTheFirstPossibleLead) {
  struct Case {
    const char* name;
    int32_t lead_at;  // where the only high byte lies (-1: none)
    uint8_t byte;
    uint8_t lowest;
    int32_t from;
    int32_t expected;
  };
  constexpr int32_t kLength = 80;
  const Case cases[] = {
      {"lead in the first block of 32", 5, 0xB0, 0xA1, 0, 5},
      {"lead past two blocks of 32", 70, 0xB0, 0xA1, 0, 70},
      {"lead in the blocks of 8", 66, 0xC8, 0xA1, 3, 66},
      {"byte below the core's lowest lead passed over", 40, 0x90, 0xA1, 0, kLength},
      {"the same byte a lead where every high byte may be", 40, 0x90, 0x80, 0, 40},
      {"lowest 0 asks at every byte", 40, 0x90, 0, 7, 7},
      {"no lead at all", -1, 0, 0xA1, 0, kLength},
      {"search from the lead itself", 12, 0xB0, 0xA1, 12, 12},
      {"search from past the end", -1, 0, 0xA1, kLength + 4, kLength + 4},
  };
  for (const Case& c : cases) {
    std::string text(kLength, 'a');
    if (c.lead_at >= 0) text[static_cast<size_t>(c.lead_at)] = static_cast<char>(c.byte);
    EXPECT_EQ(NextTwoByteCandidate(text.c_str(), c.from, kLength, c.lowest), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace qx::test::text_filter_test
