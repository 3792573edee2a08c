// The writers of alias texts and of URL text: how each cuts its text into
// words, the class letters and span of every word, the user dictionary
// inside a URL, and a record that fills up part way.
#include <gtest/gtest.h>

#include <string>

#include "cfr/preprocess_fixture.h"
#include "lang/cfr/preprocess/tpp_record.h"
#include "lang/cfr/preprocess/url_writer.h"
#include "lang/cfr/preprocess/user_dict.h"

namespace qx::test::cfr::preprocess_writers_test {
namespace {

// Each word as "text/letter1letter2", joined by '|'.
std::string Lettered(const CFrTPPSent& sent) {
  std::string out;
  for (int i = 0; i < sent.word_count; ++i) {
    if (i > 0) out += '|';
    out += sent.words[i].text;
    out += '/';
    out += sent.words[i].class1;
    out += sent.words[i].class2;
  }
  return out;
}

void Fill(CFrTPPSent* sent, int words) {
  for (int i = 0; i < words; ++i) ASSERT_EQ(InsertWord2Sent(sent, "mot", 0, 3, 'A', 'D', kCategoryWord), 1);
}

TEST(FrenchWriters, AliasTexts) {
  struct Case {
    const char* text;
    const char* words;
  };
  const Case cases[] = {
      {"bonjour", "bonjour/AD"},
      {"mon\tami  cher", "mon/AD|ami/AD|cher/AD"},
      {"<abc> salut", "abc/AS|salut/AD"},  // a part closed by '>' is spelled
      {"[note] salut", "salut/AD"},        // a part closed by ']' is dropped
      {"a<bc>d", "a/AD|bc/AS|d/AD"},
      {"< x >", "x/AD"},                   // only the part that '>' closes is spelled
      {"", ""},
  };
  for (const Case& c : cases) {
    SentPtr sent = NewSent();
    EXPECT_EQ(InsertUserdic2Sent(sent.get(), c.text, 4, 9, 'A', 'D', kCategoryAliasWord), 1) << c.text;
    EXPECT_EQ(Lettered(*sent), c.words) << c.text;
    for (int i = 0; i < sent->word_count; ++i) {
      EXPECT_EQ(sent->words[i].start, 4u);
      EXPECT_EQ(sent->words[i].end, 9u);
      EXPECT_EQ(sent->words[i].category, kCategoryAliasWord);
    }
  }
  SentPtr sent = NewSent();
  Fill(sent.get(), kCfrMaxWords - 1);
  EXPECT_EQ(InsertUserdic2Sent(sent.get(), "un deux", 0, 7, 'A', 'D', kCategoryAliasWord), 0);
  EXPECT_EQ(sent->word_count, kCfrMaxWords);
  EXPECT_STREQ(sent->words[kCfrMaxWords - 1].text, "un");
}

TEST(FrenchWriters, UrlTexts) {
  struct Case {
    const char* text;
    char letter;
    const char* words;
  };
  const Case cases[] = {
      {"www.radio.ca", 'D', "www/AD|point/SD|radio/AD|point/SD|ca/AS"},
      // A short word is spelled; the longer ones after it keep the letter given.
      {"fr.yahoo.com", 'D', "fr/AS|point/SD|yahoo/AD|point/SD|com/AD"},
      {"fr.yahoo.com", 'S', "fr/AS|point/SD|yahoo/AS|point/SD|com/AS"},
      {"http://x", 'D', "http/AD|deux/SD|points/SD|barre/SD|oblique/SD|barre/SD|oblique/SD|x/AS"},
      {"a/12", 'D', "a/AS|barre/SD|oblique/SD|un/DD|deux/DD"},
      {"page_un", 'D', "page/AD|tiret/SD|bas/SD|un/AS"},
      {"a%b", 'D', "a/AS|b/AS"},  // not a sign of URLs: nothing said
  };
  for (const Case& c : cases) {
    SentPtr sent = NewSent();
    const auto length = static_cast<int32_t>(std::strlen(c.text));
    EXPECT_EQ(InsertURL2Sent(sent.get(), c.text, 10, 10 + length, 0, c.letter), length) << c.text;
    EXPECT_EQ(Lettered(*sent), c.words) << c.text;
    for (int i = 0; i < sent->word_count; ++i) {
      EXPECT_EQ(sent->words[i].start, 10u) << c.text;
      EXPECT_EQ(sent->words[i].end, 10u + static_cast<uint32_t>(length)) << c.text;
      EXPECT_EQ(sent->words[i].category, kCategoryUrl) << c.text;
    }
  }
  SentPtr sent = NewSent();
  Fill(sent.get(), kCfrMaxWords - 1);
  EXPECT_EQ(InsertURL2Sent(sent.get(), "abc.ca", 0, 6, 0, 'D'), 0);
  EXPECT_EQ(sent->word_count, kCfrMaxWords);
}

using FrenchUrlUserDict = AnalyserSuite;

TEST_F(FrenchUrlUserDict, EntriesInsideAUrl) {
  const std::string csv = "radio,B ON0,P\n";
  CFrTPPUserDict* dictionary = CFrTPP_Load_UserDict(nullptr, csv.c_str(), static_cast<int32_t>(csv.size()));
  ASSERT_NE(dictionary, nullptr);
  SentPtr sent = NewSent();
  sent->user_dict = dictionary;
  EXPECT_EQ(InsertURL2Sent(sent.get(), "www.radio.ca", 5, 17, 0, 'D'), 12);
  EXPECT_EQ(Lettered(*sent), "www/AD|point/SD|radio/UU|point/SD|ca/AS");
  EXPECT_EQ(sent->words[2].category, kCategoryUserDict);
  EXPECT_EQ(sent->words[2].start, 5u);
  EXPECT_EQ(sent->words[2].end, 17u);
  CFrTPP_Unload_UserDict(dictionary);
}

}  // namespace
}  // namespace qx::test::cfr::preprocess_writers_test
