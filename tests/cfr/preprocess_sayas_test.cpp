// The French say-as readers in sentences: the words, classes, categories,
// spans and pauses each kind of tag gives; tags refused whole (malformed,
// truncated, of another kind's syntax, forged by a client); and tags that
// do not fit one sentence record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cfr/cfr_call_fixture.h"
#include "cfr/preprocess_fixture.h"
#include "lang/cfr/preprocess/sayas_reader.h"
#include "markup/markup_fixture.h"

namespace qx::test::cfr::preprocess_sayas_test {
namespace {

using FrenchSayAs = AnalyserSuite;

const std::string kMarker = "\xA1\xDD";
const std::string kClose = "</" + kMarker + ">";

std::string Tag(char kind, const std::string& body) { return "<" + kMarker + kind + ">" + body + kClose; }

// An empty record as the sentence entry prepares one: no words, no pauses.
void Clear(CFrTPPSent* sent) {
  sent->word_count = 0;
  sent->consumed = 0;
  for (int w = 0; w < kCfrMaxWords; ++w) ClearWord(sent, w);
}

SentPtr Empty() {
  SentPtr sent = NewSent();
  Clear(sent.get());
  return sent;
}

// The words the recognisers write, before the analyser runs.
SentPtr Recognised(const std::string& text) {
  SentPtr sent = Empty();
  TextPreprocessing(sent.get(), text.c_str());
  return sent;
}

// The class letters of the words, pair by pair: "DD AS".
std::string Classes(const CFrTPPSent& sent) {
  std::string out;
  for (int i = 0; i < sent.word_count; ++i) {
    if (i > 0) out += ' ';
    out += sent.words[i].class1;
    out += sent.words[i].class2;
  }
  return out;
}

// Words with their pause and boundary where set: "douze:300|deux|mille:b1".
std::string Pauses(const CFrTPPSent& sent) {
  std::string out;
  for (int i = 0; i < sent.word_count; ++i) {
    const CFrTPPWord& word = sent.words[i];
    if (i > 0) out += '|';
    out += word.text;
    if (word.pause >= 0) out.append(":").append(std::to_string(word.pause));
    if (word.boundary != kBoundaryNone) out.append(":b").append(std::to_string(word.boundary));
  }
  return out;
}

// The recogniser run on the tag at the start of `text`, as the chain runs it.
int32_t IsSayAs(CFrTPPSent* sent, const std::string& text, uint32_t offset = 0) {
  CFrTPPToken token{};
  GetEojeolSameType(&token, text.c_str(), offset, kModePlain);
  return CFrTPP_IsSayAs(sent, &token, text.c_str(), offset);
}

TEST_F(FrenchSayAs, ReadingsOfEachKind) {
  struct Case {
    char kind;
    std::string body;
    std::string words;
    std::string classes;
    uint32_t category;
  };
  const std::string exclamation = "point|d'exclamation";
  const Case cases[] = {
      // Dates: day (the first as an ordinal), month by name, year; 'N' for a missing field.
      {'A', "12/5/2014", "douze|Mai|deux|mille|quatorze", "DD DD DD DD DD", kCategoryDate},
      {'A', "1/5/2014", "premier|Mai|deux|mille|quatorze", "DD DD DD DD DD", kCategoryDate},
      {'A', "3/5/N", "trois|Mai", "DD DD", kCategoryDate},
      {'H', "01/05/N", "premier|Mai", "DD DD", kCategoryDate},
      {'H', "N/12/2014", "D\xE9" "cembre|deux|mille|quatorze", "DD DD DD DD", kCategoryDate},
      // Times: feminine hours, a zero minute not spoken, the mark spelled.
      {'B', "3:05P", "trois|heures|cinq|PM", "DD AD DD AS", kCategoryTime},
      {'B', "3:00", "trois|heures", "DD AD", kCategoryTime},
      {'B', "1:01:01A", "une|heure|une|et|une|seconde|AM", "DD AD DD AD DD DD AS", kCategoryTime},
      {'M', "09:05", "neuf|heures|cinq", "DD AD DD", kCategoryTime},
      {'M', "3:00\"4:30", "trois|heures|quatre|heures|trente", "DD AD DD AD DD", kCategoryTime},
      // Minutes and seconds of a SAPI time; the hours are not spoken.
      {'N', "00|5|30", "cinq|minutes|et|trente|secondes", "DD AD AD DD DD", kCategoryTime},
      {'N', "00|1|1", "une|minute|et|une|seconde", "DD AD AD DD DD", kCategoryTime},
      // Telephone numbers by groups; '+' skipped, '*' and '#' named.
      {'C', "+1-514", "un|cinq|un|quatre", "DD DD DD DD", kCategoryTelephone},
      {'C', "14*#", "quatorze|ast\xE9risque|croisillon", "DD SD SD", kCategoryTelephone},
      // Characters: letters spelled, digits one by one, each sign of a run named.
      {'D', "ab1!", "ab|un|" + exclamation, "AS DD SD SD", kCategorySayAsCharacters},
      {'D', "!!", exclamation + "|" + exclamation, "SD SD SD SD", kCategorySayAsCharacters},
      {'D', "\\", "barre|oblique|invers\xE9" "e", "SD SD SD", kCategorySayAsCharacters},
      // Cardinals with their signs; ordinals.
      {'E', "-12\"13", "moins|douze|treize", "SD DD DD", kCategoryNumber},
      {'K', "+3", "plus|trois", "SD DD", kCategoryNumber},
      {'K', "3,5", "trois|virgule|cinq", "DD DD DD", kCategoryNumber},
      {'F', "3", "troisi\xE8me", "DD", kCategoryNumber},
      // Booleans, whatever their case.
      {'G', "TRUE\"false", "vrai|faux", "AD AD", kCategoryWord},
      // Digits one by one; a VoiceXML telephone number with its extension.
      {'I', "120", "un|deux|z\xE9ro", "DD DD DD", kCategoryNumber},
      {'L', "12x3", "un|deux|extension|trois", "DD DD AD DD", kCategoryTelephone},
      // Amounts after a code (name made plural, country), or after a sign (name only).
      {'J', "CAD2\"eur1", "deux|dollars|canadien|un|euro", "DD AD AD DD AD", kCategoryCurrency},
      {'O', "$1", "un|dollar", "DD SD", kCategoryCurrency},
      // Fractions: the whole and numerator as cardinals, the denominator as an ordinal.
      {'P', "1+3/4", "un|trois|quatri\xE8me", "DD DD DD", kCategoryFraction},
      // Addresses on the web and e-mail: "www" and country codes spelled, signs named.
      {'Q', "www.exemple.com", "www|point|exemple|point|com", "AS SD AD SD AD", kCategoryUrl},
      {'Q', "jean@abc123.fr", "jean|arobase|abc|un|deux|trois|point|fr", "AD SD AD DD DD DD SD AS", kCategoryUrl},
      // Postal codes: Canadian halves.
      {'R', "12345", "un|deux|trois|quatre|cinq", "DD DD DD DD DD", kCategoryPostalCode},
      {'R', "H2X-1Y4", "H|deux|X|un|Y|quatre", "AD AD AD DD DD DD", kCategoryPostalCode},
      // Substitution text: words and cardinals.
      {'S', "Nations unies 2", "Nations|unies|deux", "AD AD DD", kCategoryWord},
      // Durations in the default form; "et" before the seconds after another field.
      {'U', "1:N:1", "un|heure|et|un|seconde", "DD AD AD DD DD", kCategoryTime},
      {'U', "N:2:N", "deux|minutes", "DD AD", kCategoryTime},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(1, c.kind) + " " + c.body));
    const std::string text = Tag(c.kind, c.body);
    const SentPtr sent = Recognised(text);
    EXPECT_EQ(Words(*sent), c.words);
    EXPECT_EQ(Classes(*sent), c.classes);
    for (int i = 0; i < sent->word_count; ++i) EXPECT_EQ(sent->words[i].category, c.category) << i;
    EXPECT_EQ(sent->consumed, text.size());
  }
}

TEST_F(FrenchSayAs, PronunciationTags) {
  struct Case {
    std::string body;
    std::string text;
    std::string pron;  // phone names
  };
  const std::string bon = Pron("B ON0");
  const Case cases[] = {
      {"bon\xFF" + bon, "bon", "B ON0"},
      {"  bon \xFF" + bon, "bon", "B ON0"},
      // No text, or one too long for a word, becomes "null".
      {"\xFF" + bon, "null", "B ON0"},
      {std::string(30, 'a') + "\xFF" + bon, "null", "B ON0"},
      // The syllable mark is dropped; a final sentence mark becomes punctuation.
      {"bon\xFF" + Pron("B") + "e" + Pron("ON0") + "o", "bon?", "B ON0"},
      {"bon\xFF" + bon + "n", "bon.", "B ON0"},
      {"bon\xFF" + Pron("B") + "q" + Pron("ON0"), "bon", "B ON0"},
      // The last 0xFF ends the text.
      {"a\xFF" "b\xFF" + bon, "a\xFF" "b", "B ON0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.body));
    const SentPtr sent = Recognised(Tag('T', c.body));
    ASSERT_EQ(sent->word_count, 1);
    const CFrTPPWord& word = sent->words[0];
    EXPECT_STREQ(word.text, c.text.c_str());
    EXPECT_EQ(Names(word.pron), c.pron);
    EXPECT_EQ(word.class1, 'A');
    EXPECT_EQ(word.class2, 'U');
    EXPECT_EQ(word.category, kCategorySayAsPronunciation);
  }
  // The analyser keeps the given pronunciation.
  const SentPtr sent = FirstSentence("le " + Tag('T', "zzz\xFF" + Pron("B ON0")));
  ASSERT_EQ(sent->word_count, 2);
  EXPECT_EQ(Names(sent->words[1].pron), "B ON0");
}

// Every word of a tag spans its content: from the first byte after the
// blanks that follow the opening tag to the closing tag.
TEST_F(FrenchSayAs, SpansAndBytesUsed) {
  struct Case {
    std::string text;
    std::string words;  // word@start-end of the words from the tag
    int32_t used;       // bytes the recogniser reports for the tag at the start of the text
  };
  const Case cases[] = {
      {"ab " + Tag('I', "12") + " cd", "un@8-10|deux@8-10", -1},
      {"ab " + Tag('I', "  |50|12") + " cd", "un@10-16|deux@10-16", -1},
      {"ab " + Tag('T', " bon\xFF" + Pron("B ON0")), "bon@9-15", -1},
      {"  " + Tag('I', " 7 "), "sept@8-10", 15},
      {Tag('E', "1") + " cd", "un@5-6", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    const SentPtr sent = Recognised(c.text);
    std::string words;
    for (int i = 0; i < sent->word_count; ++i) {
      const CFrTPPWord& word = sent->words[i];
      if (word.start < 3 || word.text == std::string("cd")) continue;
      if (!words.empty()) words += '|';
      words += std::string(word.text) + "@" + std::to_string(word.start) + "-" + std::to_string(word.end);
    }
    EXPECT_EQ(words, c.words);
    if (c.used >= 0) {
      const SentPtr alone = Empty();
      EXPECT_EQ(IsSayAs(alone.get(), c.text), c.used);
    }
  }
}

TEST_F(FrenchSayAs, PausePoints) {
  struct Case {
    char kind;
    std::string body;
    std::string words;  // with ":pause" and ":b<boundary>" where set
  };
  const Case cases[] = {
      // A date's '/' gives the word before it the prefix pause.
      {'A', "|300|12/N/2014", "douze:300|deux|mille|quatorze"},
      {'A', "12/N/2014", "douze|deux|mille|quatorze"},
      // A double quote: the prefix pause, or else the newline boundary.
      {'E', "12\"13", "douze:b1|treize"},
      {'E', "|250|12\"13", "douze:250|treize"},
      {'I', "|0|1\"2", "un:0|deux"},
      {'D', "\xFF" "40\xFF" "a\"b", "a:40|b"},
      // Telephone groups: the prefix pause only.
      {'C', "|200|14-15", "quatorze:200|quinze"},
      {'C', "14-15", "quatorze|quinze"},
      {'R', "|20|H2X-1Y4", "H|deux|X:20|un|Y|quatre"},
      // Durations at ':'.
      {'U', "|70|1:2:N", "un|heure:70|deux|minutes:70"},
      // Times: the word before the minutes, before "et" and "et" itself, the
      // group's last word at a double quote.
      {'B', "|100|3:05\"4:00", "trois|heures:100|cinq:100|quatre|heures"},
      {'N', "|10|00|5|30", "cinq|minutes:10|et:10|trente|secondes"},
      {'B', "3:05\"4:00", "trois|heures|cinq|quatre|heures"},
      // Addresses: every token's last word.
      {'Q', "|5|abc.com", "abc:5|point:5|com:5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(1, c.kind) + " " + c.body));
    EXPECT_EQ(Pauses(*Recognised(Tag(c.kind, c.body))), c.words);
  }
  // A pause point first in the tag changes the word before the tag.
  EXPECT_EQ(Pauses(*Recognised("ab " + Tag('E', "|9|\"1"))), "ab:9|un");
}

// Tags the readers refuse write nothing and leave the record as it was.
TEST_F(FrenchSayAs, RefusedTags) {
  struct Case {
    const char* what;
    std::string text;
  };
  const std::string many_codes = "a\xFF" + std::string(66, '\x05');
  const Case cases[] = {
      {"no closing tag", "<" + kMarker + "E>12"},
      {"a cut closing tag", "<" + kMarker + "E>12</" + kMarker},
      {"a kind past 'U'", Tag('V', "12")},
      {"a lower-case kind", "<" + kMarker + "e>12" + kClose},
      {"a kind of two bytes", "<" + kMarker + "EE>12" + kClose},
      {"a pause prefix not closed", Tag('E', "|300 12")},
      {"six pause digits", Tag('E', "|000001|12")},
      {"a pause above 65535", Tag('E', "|65536|12")},
      {"an empty pause prefix", Tag('E', "||12")},
      {"a letter in the pause prefix", Tag('E', "|3a|12")},
      {"letters as a cardinal", Tag('E', "12 abc")},
      {"a double quote in a telephone number", Tag('C', "14\"15")},
      {"not a boolean", Tag('G', "maybe")},
      {"an amount without a currency", Tag('J', "12")},
      {"an unknown currency code", Tag('J', "XYZ12")},
      {"a sign in a VoiceXML amount", Tag('J', "$12")},
      {"a digit label in an address", Tag('Q', "abc.123")},
      {"a blank in an address", Tag('Q', "abc .com")},
      {"a month of thirteen", Tag('A', "1/13/2014")},
      {"four date fields", Tag('A', "1/2/3/4")},
      {"three-digit hours", Tag('B', "123:00")},
      {"three time separators", Tag('B', "1:2:3:4")},
      {"four duration fields", Tag('U', "1:2:3:4")},
      {"no 0xFF in a pronunciation", Tag('T', "bon")},
      {"no codes after 0xFF", Tag('T', "bon\xFF")},
      {"a code outside the phones", Tag('T', "bon\xFF\xC8")},
      {"more than 65 codes", Tag('T', many_codes)},
      {"a pronunciation longer than 512 bytes", Tag('T', std::string(510, 'a') + "\xFF" + Pron("B ON0"))},
      {"a sign in a substitution", Tag('S', "a + b")},
      {"an opening tag inside the content", Tag('E', "1<" + kMarker + "E>2")},
      {"a sign without a name", Tag('D', "a\xA9")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SentPtr sent = Empty();
    ASSERT_EQ(InsertWord2Sent(sent.get(), "avant", 0, 5, 'A', 'D', kCategoryWord), 1);
    EXPECT_EQ(IsSayAs(sent.get(), c.text, 5), -1);
    EXPECT_EQ(Pauses(*sent), "avant");
  }
}

// A tag with nothing but blanks is used whole and says nothing.
TEST_F(FrenchSayAs, EmptyTags) {
  for (const std::string& body : {std::string(), std::string(" \t\r\n ")}) {
    const std::string tag = Tag('E', body);
    const SentPtr sent = Empty();
    EXPECT_EQ(IsSayAs(sent.get(), tag), static_cast<int32_t>(tag.size()));
    EXPECT_EQ(sent->word_count, 0);
    EXPECT_EQ(Words(*Recognised("ab " + tag + " cd")), "ab|cd");
  }
}

// Only the markup filter writes a tag: the marker bytes in a client's text
// reach the preprocessor with a blank before them and are no tag.
class FrenchForgedSayAs : public MarkupTest {
 protected:
  FrenchForgedSayAs() : MarkupTest(qx::cfr::FrenchLanguage()) {}
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    std::string error;
    ASSERT_TRUE(tools::WriteCfrAnalysisData(dir_->path(), tools::FixtureCfrAnalysisData(), &error)) << error;
    ASSERT_EQ(CFr_Tagger_Init(dir_->path().c_str()), 1);
  }
  static void TearDownTestSuite() {
    CFr_Tagger_Close();
    delete dir_;
    dir_ = nullptr;
  }
  static inline TempDir* dir_ = nullptr;
};

TEST_F(FrenchForgedSayAs, ClientMarkersAreNoTag) {
  const std::string cases[] = {
      Tag('G', "TRUE"),
      "x" + Tag('G', "TRUE"),
      "<qxml_speed value=\"100\">" + Tag('G', "TRUE") + "</qxml_speed>",
  };
  for (const std::string& client : cases) {
    SCOPED_TRACE(testing::PrintToString(client));
    const std::string filtered = Filter(client);
    EXPECT_EQ(filtered.find("<" + kMarker), std::string::npos);
    const SentPtr sent = Recognised(filtered);
    EXPECT_EQ(Words(*sent).find("vrai"), std::string::npos) << Words(*sent);
  }
}

// Marked-up text through the filter, whose converters write the tags, and
// the preprocessor, whose readers speak them.
TEST_F(FrenchForgedSayAs, MarkupIsReadThroughConverterAndReader) {
  const struct {
    std::string markup;
    std::string word;  // a word the reading holds
  } cases[] = {
      {"<qxml_sayas interpret-as=\"ssml:cardinal\">123</qxml_sayas>", "cent"},
      {"<qxml_sayas interpret-as=\"ssml:ordinal\">2</qxml_sayas>", "deuxi\xE8me"},
      {"<qxml_sayas interpret-as=\"ssml:characters\">abc</qxml_sayas>", "abc"},
      {"<qxml_sayas interpret-as=\"vxml:boolean\">true</qxml_sayas>", "vrai"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.markup);
    const std::string filtered = Filter(c.markup);
    EXPECT_NE(filtered.find("<" + kMarker), std::string::npos) << "the converter wrote a tag";
    const std::string words = Words(*Recognised(filtered));
    EXPECT_NE(("|" + words + "|").find("|" + c.word + "|"), std::string::npos) << words;
  }
}

// A tag that does not fit after the words of a record starts the next
// record; one too long for an empty record is cut between two groups, and
// the text after it is still read.
TEST_F(FrenchSayAs, TagsAcrossRecords) {
  std::string words99;
  for (int i = 0; i < 99; ++i) words99 += "mot ";
  const std::string ten = "1234567890";
  std::string fifteen_groups = ten;
  for (int i = 1; i < 15; ++i) fifteen_groups += "\"" + ten;
  const std::string long_number = "9999999999999,99999999999999";
  struct Case {
    const char* what;
    std::string text;
    std::string counts;  // words per sentence
    std::string last;    // the last sentence's words
  };
  const Case cases[] = {
      {"ending a full record", words99.substr(4) + Tag('I', "12") + " fin", "100 1", "fin"},
      {"after 99 words", words99 + Tag('I', "123") + " fin", "99 4", "un|deux|trois|fin"},
      {"fifteen groups of ten digits", Tag('I', fifteen_groups) + " fin", "100 51",
       "un|deux|trois|quatre|cinq|six|sept|huit|neuf|z\xE9ro|un|deux|trois|quatre|cinq|six|sept|huit|neuf|"
       "z\xE9ro|un|deux|trois|quatre|cinq|six|sept|huit|neuf|z\xE9ro|un|deux|trois|quatre|cinq|six|sept|huit|"
       "neuf|z\xE9ro|un|deux|trois|quatre|cinq|six|sept|huit|neuf|z\xE9ro|fin"},
      {"a cut after words of the record", "a " + Tag('I', fifteen_groups), "1 100 50", ""},
      {"no group boundary", Tag('U', long_number + ":" + long_number + ":" + long_number) + " fin", "100 1",
       "fin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SentPtr sent = Empty();
    std::string counts;
    std::string last;
    size_t at = 0;
    for (int guard = 0; guard < 20; ++guard) {
      TextPreprocessing(sent.get(), c.text.c_str() + at);
      if (sent->consumed == 0) break;
      if (sent->word_count > 0) {
        if (!counts.empty()) counts += ' ';
        counts += std::to_string(sent->word_count);
        last = Words(*sent);
      }
      at += sent->consumed;
      Clear(sent.get());
    }
    EXPECT_EQ(counts, c.counts);
    if (!c.last.empty()) {
      EXPECT_EQ(last, c.last);
    }
  }
  // The pause points of a cut tag stay with their words in both records.
  const SentPtr first = Empty();
  TextPreprocessing(first.get(), Tag('I', "|30|" + fifteen_groups).c_str());
  ASSERT_EQ(first->word_count, 100);
  EXPECT_EQ(first->words[9].pause, 30);
  EXPECT_EQ(first->words[99].pause, 30);
  EXPECT_EQ(first->sayas_continues, 'I');
}

// The readers of each kind called on their content alone.
TEST_F(FrenchSayAs, ReadersOnTheirContent) {
  using Reader = int32_t (*)(CFrTPPSent*, const char*, uint32_t, const char*);
  struct Case {
    Reader reader;
    std::string content;
    int32_t used;
    std::string words;
  };
  const Case cases[] = {
      {&CFrTPP_IsSayAsCardinal_SSML, "|5|12", 5, "douze"},
      {&CFrTPP_IsSayAsCardinal_SSML, "douze", -1, ""},
      {&CFrTPP_IsSayAsDigits_VXML, "12", 2, "un|deux"},
      {&CFrTPP_IsSayAsSub, "|5|", -1, ""},
      {&CFrTPP_IsSayAsDate_SSML, "N/N/N", 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    const std::string text = c.content + kClose;
    const SentPtr sent = Empty();
    EXPECT_EQ(c.reader(sent.get(), text.c_str(), 0, text.c_str() + c.content.size()), c.used);
    EXPECT_EQ(Words(*sent), c.words);
  }
  // A full record: 0, and the words written before stay.
  const SentPtr sent = Empty();
  for (int i = 0; i < kCfrMaxWords - 1; ++i) InsertWord2Sent(sent.get(), "mot", 0, 3, 'A', 'D', kCategoryWord);
  const std::string text = "12" + kClose;
  EXPECT_EQ(CFrTPP_IsSayAsDigits_VXML(sent.get(), text.c_str(), 0, text.c_str() + 2), 0);
  EXPECT_EQ(sent->word_count, kCfrMaxWords);
}

}  // namespace
}  // namespace qx::test::cfr::preprocess_sayas_test
