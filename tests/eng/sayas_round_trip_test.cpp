// Marked-up text through the input filter with the English converters and
// then through the preprocessor, sentence by sentence as the pipeline reads
// it: say-as, substitution and phoneme markup to words, pause times,
// boundary codes, empty tags, tags longer than a sentence and say-as markers
// in the client's own text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/markup/markup_hooks.h"
#include "core/runtime/memory.h"
#include "fuzz/markup_harness.h"
#include "lang/eng/sayas/pron_tags.h"
#include "lang/eng/sayas/sayas_converters.h"
#include "lang/eng/sayas/sayas_tag.h"
#include "preprocess_fixture.h"
#include "support/test_language.h"

namespace qx::test::eng::sayas_round_trip_test {
namespace {

constexpr MarkupHooks kEnglishConverters{
    .qxml_sayas = &qx::eng::qxml_sayas,
    .qxml_sub = &qx::eng::qxml_sub,
    .qxml_pron = &qx::eng::qxml_pron,
    .qxml_sampa_pron = &qx::eng::qxml_sampa_pron,
    .qxml_worldbet_pron = &qx::eng::qxml_worldbet_pron,
    .qxml_ipa_pron = &qx::eng::qxml_ipa_pron,
    .sapi5_pron = &qx::eng::sapi5_pron,
};

LanguageTable WithEnglishConverters(const LanguageTable& base) {
  LanguageTable table = base;
  table.markup_hooks = &kEnglishConverters;
  return table;
}

class SayAsRoundTrip : public PreprocessorSuite {
 protected:
  SayAsRoundTrip() : language_(WithEnglishConverters(CurrentLanguage())), scoped_(language_) {}

  // The filtered text of the client's text.
  std::string Filter(const std::string& client) {
    char* filtered = InitialTextProcess(harness_.call(), client.c_str(), 0, 0);
    std::string text = filtered != nullptr ? filtered : "";
    ExternFree(filtered);
    return text;
  }

  // The sentences of the filtered text, " / " between them; each word's
  // text with "/" and its boundary code and "@" and its pause time when set.
  std::string Spoken(const std::string& client) {
    const std::string text = Filter(client);
    std::string out;
    uint32_t offset = 0;
    sentences_ = 0;
    for (int guard = 0; guard < 1000 && offset < text.size(); ++guard) {
      EXPECT_EQ(EngTPP_TextPreprocessing(text.c_str() + offset, sentence_), 1);
      if (sentence_->consumed == 0) break;
      offset += sentence_->consumed;
      if (sentence_->word_count == 0) continue;
      ++sentences_;
      if (!out.empty()) out += " / ";
      for (int32_t i = 0; i < sentence_->word_count; ++i) {
        const EngTPPWord& word = sentence_->words[i];
        if (i > 0) out += '|';
        out += word.text;
        if (word.boundary != 0) out.append("/").append(std::to_string(word.boundary));
        if (word.sayas_pause >= 0) out.append("@").append(std::to_string(word.sayas_pause));
      }
    }
    EXPECT_GE(offset, text.size()) << "the text was not read to its end";
    return out;
  }

  LanguageTable language_;
  ScopedLanguage scoped_;
  fuzz::MarkupHarness harness_;
  int sentences_ = 0;
};

TEST_F(SayAsRoundTrip, MarkupToWords) {
  struct Case {
    std::string client;
    std::string spoken;
  };
  const std::vector<Case> cases = {
      {"<qxml_sayas interpret-as=\"ssml:cardinal\">-12</qxml_sayas> apples",
       "minus|twelve|apples"},
      {"<qxml_sayas interpret-as=\"vxml:digits\" pausetime=\"300\">0 42</qxml_sayas>",
       "zero@300|four|two"},
      {"<qxml_sayas interpret-as=\"ssml:characters\">a0!</qxml_sayas>", "a|oh|exclamation"},
      {"Call <qxml_sayas interpret-as=\"ssml:telephone\">800-555-1234</qxml_sayas> now.",
       "Call|eight|hundred/7|five|five|five/7|one|two|three|four|now/2"},
      {"<qxml_sayas interpret-as=\"ssml:date\" format=\"mdy\">12/25/2003</qxml_sayas>",
       "December|twenty|fifth|two|thousand|three"},
      {"It is <qxml_sayas interpret-as=\"ssml:ordinal\">3</qxml_sayas>.", "It|is|third/2"},
      {"Say <qxml_sub alias=\"World Wide Web\">WWW</qxml_sub> twice", "Say|World|Wide|Web|twice"},
      // An empty substitution silences its content.
      {"Say <qxml_sub alias=\"\">this</qxml_sub> nothing", "Say|nothing"},
      {"<qxml_sayas interpret-as=\"ssml:cardinal\"></qxml_sayas>one", "one"},
      // A request the converters decline is read as plain text.
      {"<qxml_sayas interpret-as=\"ssml:cardinalx\">12</qxml_sayas>", "twelve"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.client);
    EXPECT_EQ(Spoken(c.client), c.spoken);
  }
}

TEST_F(SayAsRoundTrip, TagLongerThanASentenceIsReadAcrossSentences) {
  // Fifteen groups of ten digits make 150 words, more than a sentence holds:
  // the tag is read in two sentences, every digit once and in order, and the
  // text goes on after it.
  static const char* const kNames[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  std::string digits;
  std::string expected = "Before/2";
  for (int group = 0; group < 15; ++group) {
    if (group > 0) digits += ' ';
    for (int i = 0; i < 10; ++i) {
      digits += static_cast<char>('1' + (group + i) % 9);
      expected += std::string("|") + kNames[(group + i) % 9];
    }
    if (group < 14) expected += "@40";
  }
  expected += "|after/2";
  std::string spoken = Spoken("Before. <qxml_sayas interpret-as=\"vxml:digits\" pausetime=\"40\">" + digits +
                              "</qxml_sayas> after.");
  EXPECT_EQ(sentences_, 3);
  for (size_t at; (at = spoken.find(" / ")) != std::string::npos;) spoken.replace(at, 3, "|");
  EXPECT_EQ(spoken, expected);
}

TEST_F(SayAsRoundTrip, MarkersInTheClientsTextAreNoTag) {
  // The client's own bytes never form a tag: read as a tag, the digits would
  // be spoken one by one.
  const std::string forged = "<\xA1\xDDI>123</\xA1\xDD>";
  const std::string spoken = Spoken(forged);
  EXPECT_EQ(spoken.find("one|two|three"), std::string::npos) << spoken;
  EXPECT_NE(spoken.find("hundred"), std::string::npos) << spoken;
  // Nor inside a say-as request whose conversion failed.
  const std::string inside = Spoken("<qxml_sayas interpret-as=\"ssml:cardinalx\">" + forged + "</qxml_sayas>");
  EXPECT_EQ(inside.find("one|two|three"), std::string::npos) << inside;
}

}  // namespace
}  // namespace qx::test::eng::sayas_round_trip_test
