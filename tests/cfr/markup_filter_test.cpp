// The French input filter and markup converters: the one-byte special code,
// the two-byte symbols that never swallow an accented letter, the
// substitution and part-of-speech tags as they stand, the phoneme tag's
// alphabets; and the pauses before words with the French boundary symbols.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cfr/cfr_call_fixture.h"
#include "core/wave/unit_list.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/cfr/text_filter.h"
#include "markup/markup_fixture.h"

namespace qx::test::cfr::markup_filter_test {
namespace {

class FrenchFilter : public MarkupTest {
 protected:
  FrenchFilter() : MarkupTest(qx::cfr::FrenchLanguage()) {}
};

TEST_F(FrenchFilter, SpecialCodes) {
  struct Case {
    const char* what;
    std::string text;
    std::string filtered;
  };
  const Case cases[] = {
      {"the right single quotation mark", "l\x92homme", "l'homme"},
      {"an ideographic space", "a\xA1\xA1z", "a z"},
      {"a two-byte code not in the table", "a\xA2\xA1z", "a\xA2\xA1z"},
      {"guillemets around an accented word", "\xAB\xE9t\xE9\xBB", "\xAB\xE9t\xE9\xBB"},
      {"an inverted exclamation mark before an accented capital", "\xA1\xC9t\xE9!", "\xA1\xC9t\xE9!"},
      // As two-byte codes of the shared table these would become "I" and a
      // quotation mark, losing the letter.
      {"a pound sign before an accented capital", "5\xA3\xC9t\xE9", "5\xA3\xC9t\xE9"},
      {"an inverted exclamation mark before an accented capital", "\xA1\xC8re", "\xA1\xC8re"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunFilter(c.text, &qx::cfr::special_code_filtering), c.filtered) << c.what;
  }
  // The apostrophe's byte maps back to the quotation mark.
  RunFilter("l\x92homme", &qx::cfr::special_code_filtering);
  EXPECT_EQ(StartMap(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(EndMap(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(qx::cfr::Is2BytesCode("\xAB\xE9"), 0);
  EXPECT_EQ(qx::cfr::Is2BytesCode("\xA1\xA1"), 1);
  EXPECT_EQ(qx::cfr::Is2BytesCode("\xFD\xFE"), 1) << "the markup's region code stays one symbol";
}

// Plain bytes are passed over many at a time: a code is still found after
// any number of them, at either side of the stretches read at once.
TEST_F(FrenchFilter, SpecialCodesAfterLongPlainStretches) {
  for (int before = 0; before < 80; ++before) {
    const std::string plain(static_cast<size_t>(before), 'a');
    EXPECT_EQ(RunFilter(plain + "l\x92homme a\xA1\xA1z \xE9t\xE9", &qx::cfr::special_code_filtering),
              plain + "l'homme a z \xE9t\xE9")
        << before;
  }
}

TEST_F(FrenchFilter, SubstitutionAndPartOfSpeechTags) {
  EXPECT_EQ(Filter("<qxml_sub alias=\"Nations unies\">ONU</qxml_sub> ici"),
            kRegion + "Nations unies" + kPoint + " ici");
  EXPECT_EQ(Filter("</qxml_sub> ici"), "</qxml_sub> ici") << "a closing tag without an open one";
  EXPECT_EQ(Filter("<qxml_partofsp part=\"noun\">livre</qxml_partofsp>"), kRegion + "livre" + kPoint);
}

TEST_F(FrenchFilter, PhonemeAlphabets) {
  char out[64];
  char content[] = "mot";
  char ph[] = "m o";
  struct Case {
    const char* alphabet;
    std::string out;
  };
  // A pronunciation the converter cannot read leaves the content to be
  // spoken as written; an alphabet the table does not know copies ph.
  const std::string sampa = std::string("<\xA1\xDDT>mot\xFF") + static_cast<char>(qx::cfr::Ph("M")) + 'd' +
                            static_cast<char>(qx::cfr::Ph("O0")) + "</\xA1\xDD>";
  for (const Case& c : {Case{"X-SAMPA", sampa}, Case{"ipa", "mot"}, Case{"", "mot"}, Case{"x-klingon", "m o"}}) {
    char alphabet[16];
    std::snprintf(alphabet, sizeof alphabet, "%s", c.alphabet);
    EXPECT_EQ(qx::cfr::qxml_phoneme_convert(content, out, sizeof out, ph, alphabet), 1) << c.alphabet;
    EXPECT_EQ(std::string(out), c.out) << c.alphabet;
  }
}

TEST(FrenchWordPause, PausesByTheFrenchSymbols) {
  CfrCall call;
  call.SetWords({{"oui", "W I1", kBoundaryComma}, {"il", "IL1"}, {"vient", "V J EN1", kBoundaryPeriod}});
  ASSERT_EQ(call.Predict(), 1);
  SynthesisWork wave{};
  SentenceCursor cursor{};
  cursor.first_sentence = 0;
  const auto pause = [&](int w) {
    return GetWordPause(&wave, &cursor, &call.core(), w, &call.voice()->settings);
  };
  EXPECT_EQ(pause(0), 11000) << "a sentence after the first";
  EXPECT_EQ(pause(1), 3200) << "after a comma-level boundary";
  EXPECT_EQ(pause(2), 0);
  cursor.first_sentence = 1;
  EXPECT_EQ(pause(0), 0) << "the text's first sentence";
  call.call()->word_prosody.pause[2] = 30;
  EXPECT_EQ(pause(2), 480);
}

}  // namespace
}  // namespace qx::test::cfr::markup_filter_test
