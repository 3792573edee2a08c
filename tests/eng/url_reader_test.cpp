// The URL, e-mail and IP address reader, text in and words out
// ("word:class letters:category@start-end/boundary"; sentences joined by
// " / "): web addresses with and without a protocol, mail and IP addresses,
// ports, and paths read one segment a sentence record while the
// URL-continues flag carries them on.
#include <gtest/gtest.h>

#include <string>

#include "entity_cases.h"
#include "lang/eng/entities/url_reader.h"
#include "lang/eng/entities/url_tables.h"

namespace qx::test::eng::url_reader_test {
namespace {

using namespace qx::eng;

class UrlReader : public EntityReaders {
 protected:
  // The spans of each sentence record, records joined by " / ".
  std::string Records(std::string_view text) {
    std::string out;
    for (const ReadSentence& sentence : Read(text)) {
      std::string record;
      for (const ReadWord& word : sentence.words) {
        if (!record.empty()) record += '|';
        record += word.text + ':' + static_cast<char>(word.class1) + static_cast<char>(word.class2) + ':' +
                  std::to_string(word.category) + '@' + std::to_string(word.start) + '-' + std::to_string(word.end);
        if (word.boundary != 0) record += '/' + std::to_string(word.boundary);
      }
      if (!out.empty()) out += " / ";
      out += record;
    }
    return out;
  }
  void ExpectRecords(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(Records(c.text), c.words) << c.text;
  }

  // The texts of every word of every sentence, joined.
  std::string AllText(std::string_view text) {
    std::string out;
    for (const ReadSentence& sentence : Read(text)) {
      for (const ReadWord& word : sentence.words) out += word.text;
    }
    return out;
  }
};

TEST_F(UrlReader, AddressesAndPaths) {
  ExpectRecords({
      {"www.example.com/a/b",
       "www:AS:16@0-15|dot:SD:16@0-15|example:AD:16@0-15|dot:SD:16@0-15|com:AD:16@0-15|slash:SD:16@15-16 / "
       "a:AS:16@16-17|slash:SD:16@17-18 / b:AS:16@18-19"},
      // "co" of "co.uk" is said as a word, "ac" of "ac.uk" spelled.
      {"www.example.co.uk",
       "www:AS:16@0-17|dot:SD:16@0-17|example:AD:16@0-17|dot:SD:16@0-17|co:AD:16@0-17|dot:SD:16@0-17|uk:AS:16@0-17"},
      {"www.example.ac.uk",
       "www:AS:16@0-17|dot:SD:16@0-17|example:AD:16@0-17|dot:SD:16@0-17|ac:AS:16@0-17|dot:SD:16@0-17|uk:AS:16@0-17"},
      // A period or comma at the end of a path closes the sentence or clause.
      {"see example.com/help.",
       "see:AD:24@0-3|example:AD:16@4-15|dot:SD:16@4-15|com:AD:16@4-15|slash:SD:16@15-16 / help:AD:16@16-20/2"},
      // A one-letter host is read as raw tokens; a segment that white space
      // ends keeps its words.
      {"http://x.com/a/ b",
       "HTTP:AS:16@0-4|colon:SD:16@4-7|slash:SD:16@4-7|slash:SD:16@4-7|x:AS:16@7-8|dot:SD:16@8-9|com:AD:16@9-12|"
       "slash:SD:16@12-13 / a:AS:16@13-14|slash:SD:16@14-15 / b:AD:24@16-17"},
      {"www.example.com/a/b",
       "www:AS:16@0-15|dot:SD:16@0-15|example:AD:16@0-15|dot:SD:16@0-15|com:AD:16@0-15|slash:SD:16@15-16 / a:AS:16@16-17|slash:SD:16@17-18 / b:AS:16@18-19"},
      {"example.com",
       "example:AD:16@0-11|dot:SD:16@0-11|com:AD:16@0-11"},
      {"one.two.three.com",
       "one:AD:16@0-17|dot:SD:16@0-17|two:AD:16@0-17|dot:SD:16@0-17|three:AD:16@0-17|dot:SD:16@0-17|com:AD:16@0-17"},
      {"a.com",
       "a.com:AD:24@0-5"},
      {"john@example.com",
       "john:AD:16@0-16|at:SD:16@0-16|example:AD:16@0-16|dot:SD:16@0-16|com:AD:16@0-16"},
      {"john.smith@example.com",
       "john:AD:16@0-22|dot:SD:16@0-22|smith:AD:16@0-22|at:SD:16@0-22|example:AD:16@0-22|dot:SD:16@0-22|"
       "com:AD:16@0-22"},
      {"mary.jane.doe@example.com",
       "mary:AD:16@0-25|dot:SD:16@0-25|jane:AD:16@0-25|dot:SD:16@0-25|doe:AD:16@0-25|at:SD:16@0-25|"
       "example:AD:16@0-25|dot:SD:16@0-25|com:AD:16@0-25"},
      {"http://192.168.0.1",
       "HTTP:AS:16@0-4|colon:SD:16@4-7|slash:SD:16@4-7|slash:SD:16@4-7|one:DD:16@7-18|nine:DD:16@7-18|two:DD:16@7-18|dot:SD:16@7-18|one:DD:16@7-18|six:DD:16@7-18|eight:DD:16@7-18|dot:SD:16@7-18|oh:DD:16@7-18|dot:SD:16@7-18|one:DD:16@7-18"},
      {"192.168.0.1:8080",
       "one:DD:16@0-11|nine:DD:16@0-11|two:DD:16@0-11|dot:SD:16@0-11|one:DD:16@0-11|six:DD:16@0-11|eight:DD:16@0-11|dot:SD:16@0-11|oh:DD:16@0-11|dot:SD:16@0-11|one:DD:16@0-11|colon:SD:16@11-16|eighty:DD:16@11-16|eighty:DD:16@11-16"},
      {"Go to example.com. Then",
       "Go:AD:24@0-2|to:AD:24@3-5|example:AD:16@6-17|dot:SD:16@6-17|com:AD:16@6-17/2 / Then:AD:24@19-23"},
      {"http://example.com/a/b/c",
       "HTTP:AS:16@0-4|colon:SD:16@4-7|slash:SD:16@4-7|slash:SD:16@4-7|example:AD:16@7-18|dot:SD:16@7-18|com:AD:16@7-18|slash:SD:16@18-19 / a:AS:16@19-20|slash:SD:16@20-21 / b:AS:16@21-22|slash:SD:16@22-23 / c:AS:16@23-24"},
      {"FTP://a.b",
       "FTP:AS:16@0-3|colon:SD:16@3-6|slash:SD:16@3-6|slash:SD:16@3-6|a:AS:16@6-7|dot:SD:16@7-8|b:AS:16@8-9"},
      {"http://www.example.com:8080/index.html",
       "HTTP:AS:16@0-4|colon:SD:16@4-7|slash:SD:16@4-7|slash:SD:16@4-7|www:AS:16@7-22|dot:SD:16@7-22|example:AD:16@7-22|dot:SD:16@7-22|com:AD:16@7-22|colon:SD:16@22-27|eighty:DD:16@22-27|eighty:DD:16@22-27|slash:SD:16@27-28 / index:AD:16@28-33|dot:SD:16@33-34|html:AD:16@34-38"},
      // The local host and its port; a port's three digits said one by
      // one, four in pairs.
      {"localhost:8080",
       "localhost:AD:16@0-9|colon:SD:16@9-14|eighty:DD:16@9-14|eighty:DD:16@9-14"},
      {"example.com:443",
       "example:AD:16@0-11|dot:SD:16@0-11|com:AD:16@0-11|colon:SD:16@11-15|four:DD:16@11-15|four:DD:16@11-15|three:DD:16@11-15"},
      {"mailto://x",
       "MAILTO:AD:16@0-6|colon:SD:16@6-9|slash:SD:16@6-9|slash:SD:16@6-9|x:AS:16@9-10"},
      {"http:// x",
       "HTTP:AS:16@0-4|colon:SD:16@4-7|slash:SD:16@4-7|slash:SD:16@4-7|x:AD:24@8-9"},
  });
}

// Mail addresses whose user names hold dots, underscores, hyphens, digits
// and single letters, and hosts of more words than the pattern rows: every
// sign is said. A generic domain before a further word is a host word.
TEST_F(UrlReader, MailAddressesAndLongHosts) {
  ExpectWords({
      {"j.doe_99@uni.edu.au", "j|dot|doe|underscore|nine|nine|at|uni|dot|edu|dot|au"},
      {"bob_jones@web.net", "bob|underscore|jones|at|web|dot|net"},
      {"exim4-users@lists.alioth.debian.org",
       "exim|four|dash|users|at|lists|dot|alioth|dot|debian|dot|org"},
      {"a.b.c@mail.example.co.uk", "a|dot|b|dot|c|at|mail|dot|example|dot|co|dot|uk"},
      {"kim@uni-bonn.de", "kim|at|uni|dash|bonn|dot|de"},
      {"lists.alioth.debian.org", "lists|dot|alioth|dot|debian|dot|org"},
      {"https://web.example.com",
       "HTTPS|colon|slash|slash|web|dot|example|dot|com"},
  });
}

// The token reader: a run of letters and digits with inner '-' and '_', or
// one other character; a later token must start at once.
TEST_F(UrlReader, UrlTokens) {
  struct Token {
    const char* text;
    int32_t index;
    uint32_t consumed;
    uint32_t type;
    const char* token;
  };
  const Token tokens[] = {
      {"  example.com", 0, 9, kTokenLetters, "example"}, {"my-site_1.org", 1, 9, kTokenLetters, "my-site_1"},
      {"8080/", 1, 4, kTokenDigits, "8080"},             {"-abc", 1, 1, kTokenSigns, "-"},
      {"ab-", 1, 3, kTokenLetters, "ab-"},               {"ab-.c", 1, 2, kTokenLetters, "ab"},
      {" x", 1, 0, kTokenNone, ""},                       {"\xA2\xFEx", 1, 0, kTokenNone, ""},
      {"\n\nx", 0, 2, kTokenParagraph, ""},             {"  ", 0, 2, kTokenEnd, ""},
  };
  for (const Token& t : tokens) {
    EngTPPToken token;
    EXPECT_EQ(EngTPP_GetURL(&token, t.text, 10, t.index), t.consumed) << t.text;
    EXPECT_EQ(token.type, t.type) << t.text;
    EXPECT_STREQ(token.text, t.token) << t.text;
  }
}

// A run longer than the token, element and word texts hold (29 bytes) is
// cut into tokens that keep every character.
TEST_F(UrlReader, LongRunsKeepEveryCharacter) {
  const std::string run(63, 'a');
  EngTPPToken token;
  EXPECT_EQ(EngTPP_GetURL(&token, run.c_str(), 0, 0), 29u);
  EXPECT_EQ(token.length, 29u);
  EXPECT_EQ(EngTPP_GetURL(&token, run.c_str() + 29, 29, 1), 29u);
  EXPECT_EQ(EngTPP_GetURL(&token, run.c_str() + 58, 58, 1), 5u);
  EXPECT_EQ(token.end, 63u);
  EXPECT_EQ(AllText("http://" + run + ".com"), "HTTPcolonslashslash" + run + "dotcom");
}

// A path is read at most 2083 bytes at a time; the rest is read as text.
TEST_F(UrlReader, PathCap) {
  const std::string path(3000, 'a');
  const std::vector<ReadSentence> read = Read("http://example.com/" + path);
  uint32_t url_end = 0;
  uint32_t first_other = 0;
  for (const ReadSentence& sentence : read) {
    for (const ReadWord& word : sentence.words) {
      if (word.category == kCategoryUrl) url_end = std::max(url_end, word.end);
      if (word.category != kCategoryUrl && first_other == 0) first_other = word.start;
    }
  }
  // 71 tokens of 29 letters: the 72nd would pass the cap.
  EXPECT_EQ(url_end, 19u + 71u * 29u);
  EXPECT_EQ(first_other, url_end);
}

// Raw URL tokens that fill the sentence record go on in the next record:
// nothing is lost.
TEST_F(UrlReader, RawTokensBeyondTheRecord) {
  std::string url = "http://";
  for (int i = 0; i < 80; ++i) url += "a.";
  url += "b";
  const std::vector<ReadSentence> read = Read(url);
  ASSERT_GE(read.size(), 2u);
  std::string words;
  for (const ReadSentence& sentence : read) {
    EXPECT_LE(sentence.words.size(), 100u);
    for (const ReadWord& word : sentence.words) {
      EXPECT_EQ(word.category, kCategoryUrl) << word.text;
      words += word.text + " ";
    }
  }
  std::string expected = "HTTP colon slash slash ";
  for (int i = 0; i < 80; ++i) expected += "a dot ";
  EXPECT_EQ(words, expected + "b ");
}

TEST_F(UrlReader, IpAddressesAndDomainEnds) {
  const std::pair<const char*, int32_t> ips[] = {
      {"192.168.0.1", 1}, {"255.255.255.255", 1}, {"256.1.1.1", 0}, {"1.2.3", 0},    {"1.2.3.4.5", 0},
      {"1.2.3.4.", 0},    {"0001.2.3.4", 0},      {"1..3.4", 0},    {"a.b.c.d", 0}, {"", 0},
  };
  for (const auto& [text, ip] : ips) EXPECT_EQ(IsIPAddress(text), ip) << text;
  const std::pair<const char*, int32_t> ends[] = {{"/x", 1}, {":80", 1}, {" ", 1}, {"", 1},  {". x", 1},
                                                  {".", 1},  {".x", 0},  {"x", 0}, {"-", 0}, {"\xA2\xFE", 1}};
  for (const auto& [text, end] : ends) EXPECT_EQ(EngTPP_IsURL_NationalBNDDetection(text), end) << text;
}

}  // namespace
}  // namespace qx::test::eng::url_reader_test
