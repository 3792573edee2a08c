// Readers of the open sources of the US English data: the entries they take
// and the odd lines they skip and count.
#include "lib/eng_sources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/common/phone_set.h"

namespace eng_sources_test {
namespace {

using qx::tools::SourceStats;

// Turns phone names, with the stress digit on the vowel, into codes through PhoneCodeOf, keeping
// their order, so that the expected pronunciations below can be spelled as text.
std::vector<uint8_t> Phones(std::initializer_list<const char*> names) {
  std::vector<uint8_t> codes;
  for (const char* name : names) codes.push_back(qx::eng::PhoneCodeOf(name));
  return codes;
}

// Four good entries are mixed with four faulty ones, so a reader that stops at the first odd line,
// or keeps part of a faulty one, fails the counts at the end.
TEST(EngSources, CmuDictionaryModule) {
  const std::string text =
      "/** @type {{ [word: string]: string }} */\n"
      "export const dictionary = {\n"
      "  \"'bout\": \"B AW1 T\",\n"
      "  \"a\": \"AH0\",\n"
      "  \"a(2)\": \"EY1\",\n"
      "  \"aalborg\": \"AO1 L B AO0 R G # place, danish\",\n"
      "  \"bad\": \"B AE1 XX\",\n"          // unknown phone
      "  \"empty\": \"\",\n"                // no phones
      "  \"b(x)\": \"B IY1\",\n"            // a variant that is no number
      "  \"unclosed: \"K\",\n"              // broken quotes
      "}\n";
  SourceStats stats;
  const auto entries = qx::tools::ReadCmuDictionary(text, &stats);
  // This has to be an ASSERT: the checks below index up to entries[3] and would read past the end
  // of a shorter vector.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].word, "'bout");
  EXPECT_EQ(entries[0].phones, Phones({"B", "AW1", "T"}));
  // The "(2)" is cut from the key "a(2)" and becomes the variant, so both readings of "a" share
  // one word.
  EXPECT_EQ(entries[2].word, "a");
  EXPECT_EQ(entries[2].variant, 2);
  EXPECT_EQ(entries[2].phones, Phones({"EY1"}));
  EXPECT_EQ(entries[3].phones, Phones({"AO1", "L", "B", "AO0", "R", "G"}));  // the comment is dropped
  // Only the lines between the braces count. The type comment, the export line and the closing
  // brace are in neither total, so 8 lines split into 4 entries and 4 skipped.
  EXPECT_EQ(stats.lines, 8);
  EXPECT_EQ(stats.entries, 4);
  EXPECT_EQ(stats.skipped, 4);
}

// The source gives one stress number per syllable, and the reader moves it onto the vowel: ((p r
// iy) 0) becomes P R IY0 and ((z eh n t) 1) becomes Z EH1 N T.
TEST(EngSources, FestivalLexicon) {
  const std::string text =
      "MNCL\n"
      "(\"present\" n (((p r eh) 1) ((z ax n t) 0)))\n"
      "(\"present\" v (((p r iy) 0) ((z eh n t) 1)))\n"
      "(\"Lemonick\" b (((l eh) 0) ((m ah) 1) ((n ax k) 0)))\n"
      "(\"odd\" nil (((q q) 1)))\n"       // unknown phone
      "(\"odd\" nil (((aa d) 7)))\n"      // stress out of range
      "(\"odd\" nil)\n";                  // no syllables
  SourceStats stats;
  const auto entries = qx::tools::ReadFestivalLexicon(text, &stats);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].tag, "n");
  EXPECT_EQ(entries[0].phones, Phones({"P", "R", "EH1", "Z", "AH0", "N", "T"}));  // ax is AH0
  EXPECT_EQ(entries[1].tag, "v");
  EXPECT_EQ(entries[1].phones, Phones({"P", "R", "IY0", "Z", "EH1", "N", "T"}));
  EXPECT_EQ(entries[2].word, "Lemonick");
  // These are the three "odd" lines; the MNCL header is not counted as skipped.
  EXPECT_EQ(stats.skipped, 3);
}

// Tags come out in upper case whatever the source has, and a key need not be a word: "%" is kept
// like the others.
TEST(EngSources, PosLexicon) {
  const std::string text =
      "MNCL\n"
      "(\"lead\" ((jj -8.138) (nn -8.109) (vb -6.047) ) () )\n"
      "(\"%\" ((jj -8.774) (nn -3.286) ) () )\n"
      "(\"prp$x\" ((prp$ -1.5) ) () )\n"
      "(\"bad\" ((jj) ) () )\n"          // a tag without its probability
      "(\"bad\" ((jj x1) ) () )\n"       // a probability that is no number
      "(\"none\" () () )\n";
  SourceStats stats;
  const auto entries = qx::tools::ReadPosLexicon(text, &stats);
  ASSERT_EQ(entries.size(), 3u);
  ASSERT_EQ(entries[0].tags.size(), 3u);
  EXPECT_EQ(entries[0].tags[2].first, "VB");
  EXPECT_DOUBLE_EQ(entries[0].tags[2].second, -6.047);
  EXPECT_EQ(entries[1].word, "%");
  EXPECT_EQ(entries[2].tags[0].first, "PRP$");
  // Both "bad" lines and "none", whose tag list is empty.
  EXPECT_EQ(stats.skipped, 3);
}

TEST(EngSources, StreetTypesAndQuotedLists) {
  const std::string streets =
      "module.exports = [\n"
      "  {\n"
      "    \"suffix\": \"ARCADE\",\n"
      "    \"abbrs\": [\"ARC\", \"ARCADE \"],\n"
      "    \"standardAbbr\": \"ARC\"\n"
      "  },\n"
      "  {\n"
      "    \"abbrs\": [\"XX\"]\n"  // no suffix
      "  },\n"
      "  {\n"
      "    \"suffix\": \"AVENUE\",\n"
      "    \"abbrs\": [\"AV\", \"AVE\"],\n"
      "    \"standardAbbr\": \"AVE\"\n"
      "  }\n"
      "];\n";
  SourceStats stats;
  const auto types = qx::tools::ReadStreetTypes(streets, &stats);
  // The object without a suffix leaves no gap, so AVENUE, third in the text, is types[1].
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].suffix, "ARCADE");
  EXPECT_EQ(types[0].abbreviations, (std::vector<std::string>{"ARC", "ARCADE"}));  // trimmed
  EXPECT_EQ(types[1].standard, "AVE");
  EXPECT_EQ(stats.skipped, 1);

  SourceStats list_stats;
  const auto names = qx::tools::ReadQuotedList("var cities = [\n  \"Akron\",\n  \"  \",\n  \"Ann Arbor\"\n];\n",
                                               &list_stats);
  // An item of blanks alone is dropped and counted, while the space inside "Ann Arbor" stays.
  EXPECT_EQ(names, (std::vector<std::string>{"Akron", "Ann Arbor"}));
  EXPECT_EQ(list_stats.skipped, 1);
}

}  // namespace
}  // namespace eng_sources_test
