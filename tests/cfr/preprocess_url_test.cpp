// The French URL reader in sentences: web, e-mail and IP addresses with
// protocols and ports, the path read segment by segment across sentence
// records, a user-dictionary word taken over as the user part of an
// address, the URL token scanner, and the reader's tables.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "cfr/preprocess_fixture.h"
#include "core/runtime/zr_clib.h"
#include "lang/cfr/preprocess/url_reader.h"
#include "lang/cfr/preprocess/user_dict.h"

namespace qx::test::cfr::preprocess_url_test {
namespace {

using FrenchUrls = AnalyserSuite;

struct DictFreer {
  void operator()(CFrTPPUserDict* dictionary) const { CFrTPP_Unload_UserDict(dictionary); }
};

TEST_F(FrenchUrls, AddressesInASentence) {
  const std::string csv = "jean,jeannot,A\n";
  const std::unique_ptr<CFrTPPUserDict, DictFreer> dictionary(
      CFrTPP_Load_UserDict(nullptr, csv.c_str(), static_cast<int32_t>(csv.size())));
  ASSERT_NE(dictionary, nullptr);
  struct Case {
    std::string text;
    bool with_dictionary;
    std::string words;  // the words of category 8 with their spans; empty: no URL
  };
  const Case cases[] = {
      // Host word, '.', generic domain; and with one more host word.
      {"exemple.com", false, "exemple@0-11|point@0-11|com@0-11"},
      {"mon.exemple.org", false, "mon@0-15|point@0-15|exemple@0-15|point@0-15|org@0-15"},
      // Names of letters joined by points, with no domain at their end: the
      // points are said; not with a digit in a name.
      {"media.types", false, "media@0-11|point@0-11|types@0-11"},
      {"Mono.Addins.Gui", false, "Mono@0-15|point@0-15|Addins@0-15|point@0-15|Gui@0-15"},
      {"fichier1.txt", false, ""},
      // A host word at a country code, and at two of them in a row.
      {"lapresse.ca", false, "lapresse@0-11|point@0-11|ca@0-11"},
      {"exemple.fr.ca", false, "exemple@0-13|point@0-13|fr@0-13|point@0-13|ca@0-13"},
      // "www" and country codes are spelled (two letters spelled as one word).
      {"www.exemple.com", false, "www@0-15|point@0-15|exemple@0-15|point@0-15|com@0-15"},
      {"www.exemple", false, ""},
      {"mon.exemple.co.uk", false, "mon@0-17|point@0-17|exemple@0-17|point@0-17|co@0-17|point@0-17|uk@0-17"},
      // E-mail addresses, at a generic domain and at country codes.
      {"jean@exemple.com", false, "jean@0-16|arobase@0-16|exemple@0-16|point@0-16|com@0-16"},
      {"jean@exemple.fr", false, "jean@0-15|arobase@0-15|exemple@0-15|point@0-15|fr@0-15"},
      {"user@exemple.ca", false, "user@0-15|arobase@0-15|exemple@0-15|point@0-15|ca@0-15"},
      // A user part that is also a domain name, and a domain of no table.
      {"info@exemple.ca", false, "info@0-15|arobase@0-15|exemple@0-15|point@0-15|ca@0-15"},
      {"jean@exemple.quebec", false, "jean@0-19|arobase@0-19|exemple@0-19|point@0-19|quebec@0-19"},
      {"Ecrire a jean@mail.exemple.ca", false,
       "jean@9-29|arobase@9-29|mail@9-29|point@9-29|exemple@9-29|point@9-29|ca@9-29"},
      // A government's address: one name more before the province's and the
      // country's codes.
      {"info@ville.quebec.qc.ca", false,
       "info@0-23|arobase@0-23|ville@0-23|point@0-23|quebec@0-23|point@0-23|qc@0-23|point@0-23|ca@0-23"},
      {"www.ville.quebec.qc.ca", false,
       "www@0-22|point@0-22|ville@0-22|point@0-22|quebec@0-22|point@0-22|qc@0-22|point@0-22|ca@0-22"},
      {"Voir ville.quebec.qc.ca. Fin", false,
       "ville@5-23|point@5-23|quebec@5-23|point@5-23|qc@5-23|point@5-23|ca@5-23"},
      // The user part written by the user dictionary is taken over, not written again.
      {"jean@exemple.com", true, "arobase@4-16|exemple@4-16|point@4-16|com@4-16"},
      // Four digit groups: no URL alone; an IP address after a protocol or before a port.
      {"192.168.0.1", false, ""},
      {"http://10.0.0.1",
       false,
       "HTTP@0-4|deux@4-7|points@4-7|barre@4-7|oblique@4-7|barre@4-7|oblique@4-7|un@7-15|z\xE9ro@7-15|"
       "point@7-15|z\xE9ro@7-15|point@7-15|z\xE9ro@7-15|point@7-15|un@7-15"},
      {"10.0.0.1:8080", false,
       "un@0-8|z\xE9ro@0-8|point@0-8|z\xE9ro@0-8|point@0-8|z\xE9ro@0-8|point@0-8|un@0-8|deux@8-9|points@8-9|"
       "huit@9-13|mille@9-13|quatre@9-13|vingts@9-13"},
      {"256.0.0.1:80", false, ""},
      // A port after a host name, its ':' said.
      {"exemple.com:80", false, "exemple@0-11|point@0-11|com@0-11|deux@11-12|points@11-12|quatre@12-14|vingts@12-14"},
      // A country code before ". " ends the URL; the '.' ends the sentence.
      {"Voir mon.exemple.co.uk. Fin", false,
       "mon@5-22|point@5-22|exemple@5-22|point@5-22|co@5-22|point@5-22|uk@5-22"},
      {"Voir exemple.com. Fin", false, "exemple@5-16|point@5-16|com@5-16"},
      // "mailto:" reads as a word, ':' as "deux points".
      {"mailto:jean@exemple.com", false,
       "MAILTO@0-6|deux@6-7|points@6-7|jean@7-23|arobase@7-23|exemple@7-23|point@7-23|com@7-23"},
      // A protocol before a host that is no pattern: its tokens one by one.
      {"ftp://serveur", false,
       "FTP@0-3|deux@3-6|points@3-6|barre@3-6|oblique@3-6|barre@3-6|oblique@3-6|serveur@6-13"},
      // The protocols of version control and file copies: git said as a
      // word, ssh spelled.
      {"git://serveur", false,
       "GIT@0-3|deux@3-6|points@3-6|barre@3-6|oblique@3-6|barre@3-6|oblique@3-6|serveur@6-13"},
      {"ssh://serveur", false,
       "SSH@0-3|deux@3-6|points@3-6|barre@3-6|oblique@3-6|barre@3-6|oblique@3-6|serveur@6-13"},
      // A blank after the protocol's separator, and a lone protocol word.
      {"http exemple", false, ""},
  };
  for (const Case& c : cases) {
    SentPtr sent = NewSent();
    sent->user_dict = c.with_dictionary ? dictionary.get() : nullptr;
    TextPreprocessing(sent.get(), c.text.c_str());
    EXPECT_EQ(Entity(*sent, kCategoryUrl), c.words) << c.text;
  }
  // The spelled parts: "www", country codes, second-level domains.
  const SentPtr sent = Recognised("www.exemple.co.uk");
  ASSERT_EQ(sent->word_count, 7);
  for (const int i : {0, 4, 6}) EXPECT_EQ(sent->words[i].class2, 'S') << i;
  EXPECT_EQ(sent->words[2].class2, 'D');
  EXPECT_EQ(sent->words[1].class1, 'S');
  // The article or preposition of a place's name joined by hyphens is a
  // word; a code of two letters is spelled.
  const SentPtr place = Recognised("info@riviere-du-loup.qc.ca");
  ASSERT_EQ(place->word_count, 11);
  EXPECT_STREQ(place->words[4].text, "du");
  EXPECT_EQ(place->words[4].class2, 'D');
  EXPECT_EQ(place->words[8].class2, 'S');
  // Capitals are spelled as the same capitals alone are ("CGI" of
  // "CGI.pm"), the same letters otherwise written read.
  for (const auto& [text, spelled] : {std::pair{"CGI.pm", 'S'}, std::pair{"Cgi.pm", 'D'}}) {
    const SentPtr module = Recognised(text);
    ASSERT_GE(module->word_count, 3) << text;
    EXPECT_EQ(module->words[0].class2, spelled) << text;
  }
}

TEST_F(FrenchUrls, APathIsReadSegmentBySegment) {
  struct Case {
    std::string text;
    std::string sentences;
  };
  const Case cases[] = {
      // Each segment after a '/' comes as a sentence of its own.
      {"http://www.exemple.ca/doc/page fin",
       "HTTP|deux|points|barre|oblique|barre|oblique|www|point|exemple|point|ca|barre|oblique / "
       "doc|barre|oblique / page|fin"},
      {"exemple.com/a?b=1 fin", "exemple|point|com|barre|oblique / a|point|d'interrogation|b|\xE9gal|un|fin"},
      // A '.' inside a path is read; one before a blank ends the sentence.
      {"exemple.com/index.html. Fin", "exemple|point|com|barre|oblique / index|point|html / Fin"},
      // So does a comma before a blank; one inside a path is read.
      {"exemple.com/doc/, fin", "exemple|point|com|barre|oblique / doc|barre|oblique / fin"},
      {"exemple.com/a,b fin", "exemple|point|com|barre|oblique / a|virgule|b|fin"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sentences(c.text), c.sentences) << c.text;

  // A URL that no longer fits the record starts the next sentence whole and
  // its path still follows it.
  std::string text;
  for (int i = 0; i < 97; ++i) text += "mot ";
  text += "exemple.com/abc fin";
  const SentPtr first = FirstSentence(text);
  EXPECT_EQ(first->word_count, 97);
  EXPECT_EQ(first->url_continues, 0u);
  EXPECT_EQ(Sentences(text.substr(first->consumed)), "exemple|point|com|barre|oblique / abc|fin");

  // The flag set by one sentence makes the next one start with the path.
  const SentPtr sent = NewSent();
  sent->url_continues = 1;
  CFrTPP_TextPreprocessing("abc/def", sent.get());
  EXPECT_EQ(Words(*sent), "abc|barre|oblique");
  EXPECT_EQ(sent->url_continues, 1u);
  EXPECT_EQ(sent->words[0].category, kCategoryUrl);
}

TEST_F(FrenchUrls, TheScannerAndUntrustedText) {
  struct Case {
    std::string text;
    int32_t index;
    uint32_t consumed;
    uint32_t type;
    std::string token;
  };
  const std::string long_run(80, 'a');
  const Case cases[] = {
      {"  abc-def.com", 0, 9, kTokenLetters, "abc-def"},
      {"2083/x", 1, 4, kTokenNumber, "2083"},
      {"a_b", 1, 3, kTokenLetters, "a_b"},
      {"-abc", 1, 1, kTokenSigns, "-"},
      {"ab-", 1, 3, kTokenLetters, "ab-"},
      {" abc", 1, 0, kTokenNone, ""},
      {"\xA2\xFE", 1, 0, kTokenNone, ""},
      {"\n\nabc", 0, 2, kTokenBreak, ""},
      {"  ", 0, 2, kTokenEnd, ""},
      // A run longer than a token's room is cut; the rest is the next token.
      {long_run, 1, static_cast<uint32_t>(kCfrMaxTokenText), kTokenLetters, std::string(kCfrMaxTokenText, 'a')},
  };
  for (const Case& c : cases) {
    CFrTPPToken token{};
    EXPECT_EQ(CFrTPP_GetURL(&token, c.text.c_str(), 0, c.index), c.consumed) << c.text;
    EXPECT_EQ(token.type, c.type) << c.text;
    EXPECT_EQ(token.text, c.token) << c.text;
  }
  EXPECT_EQ(CFrTPP_IsIPAddress("255.255.0.9"), 1);
  EXPECT_EQ(CFrTPP_IsIPAddress("1.2.3"), 0);
  EXPECT_EQ(CFrTPP_IsIPAddress("1.2.3.4.5"), 0);
  EXPECT_EQ(CFrTPP_IsIPAddress("1.2.3.1000"), 0);
  // Candidates joined into an IP address: each of at most three characters.
  CFrTPPTppStrList list{};
  const char* const parts[] = {"10", ".", "0", ".", "0", ".", "1"};
  for (const char* part : parts) std::strcpy(list.items[list.count++].text, part);
  EXPECT_EQ(CFrTPP_IsURLPattern(&list, 0, 1), 1);
  EXPECT_EQ(CFrTPP_IsURLPattern(&list, 0, 0), 0);
  EXPECT_EQ(CFrTPP_IsURLPattern(&list, 1, 0), 1);
  std::strcpy(list.items[0].text, "0010");
  EXPECT_EQ(CFrTPP_IsURLPattern(&list, 0, 1), 0);
  EXPECT_EQ(CFrTPP_IsURL_NationalBNDDetection(". x"), 1);
  EXPECT_EQ(CFrTPP_IsURL_NationalBNDDetection(".x"), 0);

  // Cut texts, long runs and long paths end without a fault and are read
  // to their end: a path with more words than a record holds goes on in the
  // next sentence instead of being refused at the start of every one.
  std::string long_path = "http://exemple.com/";
  for (int i = 0; i < 600; ++i) long_path += "ab.";
  long_path += "fin";
  struct Text {
    std::string text;
    std::string last_word;  // the last word read
  };
  const Text texts[] = {
      {"http:", "http"}, {"http://", "oblique"}, {"jean@", "jean"}, {"www.", "www"}, {"exemple.com:", "com"},
      {"exemple.com/", "oblique"}, {"http://" + std::string(3000, '9'), "neuf"},
      {"exemple.com/" + std::string(3000, 'z'), "z"}, {long_path, "fin"},
  };
  for (const Text& t : texts) {
    const std::string words = Sentences(t.text);
    ASSERT_GE(words.size(), t.last_word.size()) << t.text.substr(0, 20);
    EXPECT_EQ(words.substr(words.size() - t.last_word.size()), t.last_word) << t.text.substr(0, 20);
  }
}

TEST(FrenchUrlTables, CountsAndOrder) {
  struct Table {
    const char* const* rows;
    int32_t count;
    int32_t expected;
  };
  const Table tables[] = {
      {CFRTPP_PROTOCOL_TBL, CFRTPP_PROTOCOL_TBLLEN, 19},
      {CFRTPP_DOMAIN_NAME_UNIVERSAL_TBL, CFRTPP_DOMAIN_NAME_UNIVERSAL_TBLLEN, 14},
      {CFRTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBL, CFRTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBLLEN, 6},
      {CFRTPP_DOMAIN_NAME_NATIONAL_TBL, CFRTPP_DOMAIN_NAME_NATIONAL_TBLLEN, 247},
  };
  for (const Table& table : tables) {
    EXPECT_EQ(table.count, table.expected);
    for (int32_t i = 1; i < table.count; ++i) {
      EXPECT_LT(zr_strcasecmp(table.rows[i - 1], table.rows[i]), 0) << table.rows[i];
    }
  }
  EXPECT_EQ(CFRTPP_URL_PTN_TBLLEN, 25);
}

}  // namespace
}  // namespace qx::test::cfr::preprocess_url_test
