// The say-as tag reader: tag bytes to the words it writes (text, class
// letters, category, span, pause times and boundary codes), the bytes it
// reports, rejections of malformed tags, and tags whose reading does not fit
// one sentence.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lang/eng/preprocess/preprocessor.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/tpp_records.h"
#include "lang/eng/preprocess/word_writers.h"
#include "lang/eng/sayas/sayas_reader.h"

namespace qx::test::eng::sayas_reader_test {
namespace {

using namespace qx::eng;

std::string Open(char kind) { return std::string("<\xA1\xDD") + kind + ">"; }
const std::string kClose = "</\xA1\xDD>";
std::string Tag(char kind, const std::string& content) { return Open(kind) + content + kClose; }
std::string Pause(int value) { return "|" + std::to_string(value) + "|"; }
std::string PauseD(int value) { return "\xFF" + std::to_string(value) + "\xFF"; }

class SayAsReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { sentence_ = CreateEngTPPSent(); }
  void TearDown() override { FreeEngTPPSent(sentence_); }

  // Reads the tag at the start of `text` as the dispatcher offers it.
  int32_t ReadAt(const std::string& text, uint32_t position = 0) {
    text_ = text;
    EngTPPToken token;
    GetEojeolSameType(&token, text_.c_str() + position, position, kScanGeneral, nullptr, text_.c_str());
    return EngTPP_IsSayAs(sentence_, &token, text_.c_str() + position, position);
  }

  // "text:letters" per word, with "/b" and the boundary code and "/p" and
  // the pause time when set, joined by blanks.
  std::string Words() const {
    std::string out;
    for (int32_t i = 0; i < sentence_->word_count; ++i) {
      const EngTPPWord& word = sentence_->words[i];
      if (!out.empty()) out += ' ';
      out += word.text;
      out += ':';
      out += static_cast<char>(word.class1);
      out += static_cast<char>(word.class2);
      if (word.boundary != 0) out.append("/b").append(std::to_string(word.boundary));
      if (word.sayas_pause >= 0) out.append("/p").append(std::to_string(word.sayas_pause));
    }
    return out;
  }

  std::string text_;
  EngTPPSent* sentence_ = nullptr;
};

struct Case {
  std::string tag;
  std::string words;  // Words() after reading
  int32_t category;
};


TEST_F(SayAsReaderTest, ReadsEachKindIntoWords) {
  const std::vector<Case> cases = {
      // Cardinal and number: signs, pause points with and without a pause time.
      {Tag('E', "-12\"7"), "minus:SD twelve:DD/b1 seven:DD", 28},
      {Tag('K', Pause(250) + "3\"+4"), "three:DD/p250 plus:SD four:DD", 28},
      {Tag('E', "1,234.5"), "one:DD thousand:DD two:DD hundred:DD thirty:DD four:DD point:DD five:DD", 28},
      {Tag('E', "1999"), "one:DD thousand:DD nine:DD hundred:DD ninety:DD nine:DD", 28},
      // Ordinal.
      {Tag('F', "21\"3"), "twenty:DD first:DD/b1 third:DD", 28},
      // Digits: "zero" for 0.
      {Tag('I', Pause(300) + "0\"42"), "zero:DD/p300 four:DD two:DD", 28},
      // Boolean in any case.
      {Tag('G', "true\"FALSE"), "TRUE:AD/b1 FALSE:AD", 24},
      // VoiceXML phone with an extension.
      {Tag('L', "55x12"), "five:DD five:DD/b1 extension:AD one:DD two:DD", 27},
      {Tag('L', Pause(100) + "5x1"), "five:DD/p100 extension:AD one:DD", 27},
      // Telephone: hyphen boundary 7, keys, the '+' passed over.
      {Tag('C', "800-5551234"), "eight:DD hundred:DD/b7 five:DD five:DD five:DD one:DD two:DD three:DD four:DD", 27},
      {Tag('C', "+1-2*#"), "one:DD/b7 two:DD asterisk:SD sharp:SD", 27},
      {Tag('C', Pause(40) + "1-2"), "one:DD/p40 two:DD", 27},
      // Address: ZIP codes and Canadian postal codes.
      {Tag('R', "12345-6789"), "one:DD two:DD three:DD four:DD five:DD sixty:DD seven:DD eighty:DD nine:DD", 18},
      {Tag('R', Pause(90) + "K1A-0B1"), "K:AS one:AD A:AS/p90 oh:DD B:DS one:DD", 18},
      // Characters: spelled letters, "oh" for 0, punctuation by name.
      {Tag('D', "a0!"), "a:AS oh:DD exclamation:SD", 0},
      {Tag('D', PauseD(300) + "ab\"c"), "ab:AS/p300 c:AS", 0},
      {Tag('D', "|5|"), "vertical bar:SD five:DD vertical bar:SD", 0},
      // Substitution: words and numbers (with year reading).
      {Tag('S', "World Wide Web"), "World:AD Wide:AD Web:AD", 24},
      {Tag('S', "in 1999"), "in:AD nineteen:DD ninety:DD nine:DD", 24},
      // Dates: month name, ordinal day, year.
      {Tag('A', "12/25/2003"), "December:DD twenty:DD fifth:DD two:DD thousand:DD three:DD", 4},
      {Tag('H', "12/25/03"), "December:DD twenty:DD fifth:DD two:DD thousand:DD three:DD", 4},
      {Tag('A', "12/25/850"), "December:DD twenty:DD fifth:DD eight:DD hundred:DD fifty:DD", 4},
      {Tag('A', "N/25/N"), "twenty:DD fifth:DD", 4},
      {Tag('A', "N/N/2003"), "two:DD thousand:DD three:DD", 4},
      {Tag('A', Pause(200) + "1/2/N"), "January:DD/p200 second:DD/p200", 4},
      // Times in the colon style.
      {Tag('B', "9:05"), "nine:DD oh:DD five:DD", 5},
      {Tag('M', "9:05\"10:30"), "nine:DD oh:DD five:DD ten:DD thirty:DD", 5},
      {Tag('B', "9:00P"), "nine:DD PM:AS", 5},
      {Tag('B', "9"), "nine:DD o'clock:AD", 5},
      {Tag('B', "9:00"), "nine:DD o'clock:AD", 5},
      {Tag('N', "12:30:15"), "twelve:DD thirty:DD and:AD fifteen:DD seconds:DD", 5},
      {Tag('N', "12:30:00"), "twelve:DD thirty:DD", 5},
      {Tag('B', "1:00:01"), "one:DD o'clock:AD and:AD one:DD second:DD", 5},
      {Tag('M', Pause(50) + "9:05\"7A"), "nine:DD/p50 oh:DD five:DD/p50 seven:DD AM:AS", 5},
      // Times in the vertical-bar style: hours and period are not read.
      {Tag('N', "00|05|30"), "five:DD minutes:AD and:AD thirty:DD seconds:DD", 5},
      {Tag('N', "00|05|00"), "five:DD minutes:AD and:AD zero:DD second:DD", 5},
      {Tag('N', "00|01|01"), "one:DD minute:AD and:AD one:DD second:DD", 5},
      // Durations.
      {Tag('V', "2:1:1"), "two:DD hours:AD one:DD minute:AD and:AD one:DD second:DD", 5},
      {Tag('V', "1:30:N"), "one:DD hour:AD thirty:DD minutes:AD", 5},
      {Tag('V', "1:N:30"), "one:DD hour:AD and:AD thirty:DD seconds:DD", 5},
      {Tag('V', "N:N:5"), "five:DD seconds:DD", 5},
      {Tag('V', "N:0:N"), "zero:DD minute:AD", 5},
      {Tag('V', Pause(70) + "1:2:N"), "one:DD hour:AD/p70 two:DD minutes:AD/p70", 5},
      // Money: sub-units, country adjectives, signs.
      {Tag('J', "USD12.50"), "twelve:DD dollars:AD and:AD fifty:DD cents:AD", 3},
      {Tag('J', "USD0.01"), "one:DD cent:AD", 3},
      {Tag('J', "USD1"), "one:DD U.S.:AD dollar:AD", 3},
      {Tag('J', "AED3\"usd2"), "three:DD United:AD Arab:AD Emirates:AD dirhams:AD/b1 two:DD U.S.:AD dollars:AD", 3},
      {Tag('O', "$5"), "five:DD dollars:SD", 3},
      {Tag('O', "$1"), "one:DD dollar:SD", 3},
      {Tag('O', "USD2.5"), "two:DD point:DD five:DD U.S.:AD dollars:AD", 3},
      // Fractions.
      {Tag('P', "3/4"), "three:DD fourths:DD", 13},
      {Tag('P', "1/2"), "one:DD second:DD", 13},
      {Tag('P', "1+1/2"), "one:DD one:DD second:DD", 13},
      {Tag('P', "2 1/2"), "two:DD one:DD seconds:DD", 13},
      {Tag('P', "3/4\"1/3"), "three:DD fourths:DD/b1 one:DD third:DD", 13},
      // Net addresses.
      {Tag('Q', "www.example.com"), "www:AS dot:SD example:AD dot:SD com:AD", 16},
      {Tag('Q', "john@mail.co.kr"), "john:AD at:SD mail:AD dot:SD co:AS dot:SD kr:AS", 16},
      {Tag('Q', Pause(20) + "ab.com"), "ab:AS/p20 dot:SD/p20 com:AD/p20", 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    InitSent(sentence_);
    const std::string text = "  " + c.tag + " after";
    ASSERT_EQ(ReadAt(text), static_cast<int32_t>(c.tag.size() + 2));
    EXPECT_EQ(Words(), c.words);
    const auto content_start = static_cast<uint32_t>(2 + Open('A').size());
    const auto close = static_cast<uint32_t>(2 + c.tag.size() - kClose.size());
    for (int32_t i = 0; i < sentence_->word_count; ++i) {
      EXPECT_EQ(sentence_->words[i].category, c.category);
      EXPECT_EQ(sentence_->words[i].start, content_start);
      EXPECT_EQ(sentence_->words[i].end, close);
    }
    EXPECT_EQ(sentence_->sayas_resume.kind, 0);
  }
}

TEST_F(SayAsReaderTest, ReadsPronunciationAndPartOfSpeechWhole) {
  struct PronCase {
    std::string tag;
    std::string text;  // the word's text, empty: nothing written
    std::string pron;
    uint8_t pos;       // first POS list entry
    uint8_t class2;
  };
  const std::string long_word(35, 'w');
  const std::vector<PronCase> cases = {
      {Tag('T', "tomato\xFF\x01\x02\x64\x03"), "tomato", "\x01\x02\x64\x03", 255, 'Y'},
      // A word too long for the text field is "null"; the last sentence mark
      // becomes the word's punctuation, the others and 'r' are dropped.
      {Tag('T', long_word + "\xFF\x01\x6E\x02\x6F"), "null?", "\x01\x02", 255, 'Y'},
      {Tag('T', "\xFF\x05\x72"), "null", "\x05", 255, 'Y'},
      {Tag('T', "go\xFF\x05\x70"), "go!", "\x05", 255, 'Y'},
      {Tag('T', std::string(29, 'z') + "\xFF\x05\x71"), std::string(29, 'z'), "\x05", 255, 'Y'},
      {Tag('T', "a\xFF" "b\xFF\x07"), "a\xFF" "b", "\x07", 255, 'Y'},
      {Tag('T', "\xFF\x07"), "null", "\x07", 255, 'Y'},
      // Part of speech: the letter's POS handle, none for 'F' and 'U'.
      {Tag('U', "run\xFFV"), "run", "", 37, 'D'},
      {Tag('U', "wow\xFFI"), "wow", "", 36, 'D'},
      {Tag('U', "red\xFFM"), "red", "", 14, 'D'},
      {Tag('U', "dog\xFFN"), "dog", "", 19, 'D'},
      {Tag('U', "the\xFF" "F"), "the", "", 255, 'D'},
  };
  for (const PronCase& c : cases) {
    SCOPED_TRACE(c.tag);
    InitSent(sentence_);
    ASSERT_EQ(ReadAt(c.tag), static_cast<int32_t>(c.tag.size()));
    ASSERT_EQ(sentence_->word_count, 1);
    const EngTPPWord& word = sentence_->words[0];
    EXPECT_EQ(std::string(word.text), c.text);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(word.pron)), c.pron);
    EXPECT_EQ(word.pos_list[0], c.pos);
    EXPECT_EQ(word.class1, 'A');
    EXPECT_EQ(word.class2, c.class2);
    EXPECT_EQ(word.category, 1);
    const auto content_length = static_cast<uint32_t>(c.tag.size() - 10);
    EXPECT_EQ(word.start, 5u);
    EXPECT_EQ(word.end, 5u + content_length);
  }
}

TEST_F(SayAsReaderTest, EmptyTagsSayNothing) {
  const std::vector<std::string> texts = {Tag('S', ""), Tag('E', "  \t"), Tag('W', ""), " \n" + Tag('I', " ")};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    InitSent(sentence_);
    EXPECT_EQ(ReadAt(text), static_cast<int32_t>(text.size()));
    EXPECT_EQ(sentence_->word_count, 0);
  }
}

TEST_F(SayAsReaderTest, RefusesMalformedTags) {
  const std::vector<std::string> texts = {
      Open('E') + "12",                                   // no close tag
      Open('E') + "12</\xA1\xDD",                         // truncated close tag
      Tag('W', "12"),                                     // kind letter outside A to V
      Tag('@', "12"),
      Tag('\x01', "12"),
      Tag('E', "12" + Open('E') + "3"),                   // a tag inside a tag
      Tag('E', "|123456|12"),                             // pause prefix of six digits
      Tag('E', "|65536|12"),                              // pause above 65535
      Tag('E', "|12"),                                    // prefix not closed
      Tag('E', "||12"),                                   // prefix without digits
      Tag('E', "|1a|12"),
      Tag('D', "\xFF" "99999999999999999999\xFF" "a"),
      Tag('E', "12abc"),                                  // a token the kind does not read
      Tag('E', "12\"\"3"),                                // two pause points in a row
      Tag('I', "12.5"),
      Tag('G', "maybe"),
      Tag('A', "13/1/2000"),                              // month outside 1 to 12
      Tag('A', "0/1/2000"),
      Tag('A', "1/2/3/4"),                                // a fourth field
      Tag('A', "N/N/N/N"),
      Tag('B', "123:00"),                                 // hour of three digits
      Tag('B', "1:2:3:4"),
      Tag('V', "1:2:3:4"),
      Tag('J', "12"),                                     // amount without currency
      Tag('J', "XYZ12"),
      Tag('J', "$5"),                                     // signs are SAPI only
      Tag('O', "USDEUR5"),
      Tag('Q', "www.1234.com"),                           // digits in a net address
      Tag('Q', "a.b"),                                    // one-letter token
      Tag('R', "123"),
      Tag('S', "don't"),
      Tag('S', "a+b"),
      Tag('T', "word"),                                   // no 0xFF
      Tag('T', "word\xFF"),                               // no codes
      Tag('T', "w\xFF" + std::string(66, '\x01')),        // too many codes
      Tag('T', "w\xFF\x01\x69"),                          // code outside the phones and marks
      Tag('T', std::string(520, 'a') + "\xFF\x01"),       // content above 512 bytes
      Tag('U', "run\xFF"),
      Tag('U', "run\xFFVV"),
      Tag('U', "\xFFV"),
      Tag('U', std::string(30, 'r') + "\xFFV"),
      Tag('E', "12<"),                                    // a token running into the close tag
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    InitSent(sentence_);
    EXPECT_EQ(ReadAt(text), -1);
    EXPECT_EQ(sentence_->sayas_resume.kind, 0);
  }
  // A token that is no open tag is not the reader's.
  InitSent(sentence_);
  EXPECT_EQ(ReadAt("12"), -1);
}

TEST_F(SayAsReaderTest, FullSentenceGivesTheTagToTheNextSentence) {
  // After other words, a tag that does not fit waits for the next sentence.
  for (int i = 0; i < 99; ++i) ASSERT_EQ(InsertWord2Sent(sentence_, "w", 0, 1, 'A', 'D', 24), 1);
  const std::string tag = Tag('I', "123");
  EXPECT_EQ(ReadAt("w " + tag, 2), 0);
  EXPECT_EQ(sentence_->sayas_resume.kind, 0);
  // A single word still fits.
  InitSent(sentence_);
  for (int i = 0; i < 99; ++i) ASSERT_EQ(InsertWord2Sent(sentence_, "w", 0, 1, 'A', 'D', 24), 1);
  const std::string word_tag = Tag('U', "run\xFFV");
  EXPECT_EQ(ReadAt("w " + word_tag, 2), static_cast<int32_t>(word_tag.size()));
  EXPECT_EQ(sentence_->word_count, 100);
  EXPECT_EQ(ReadAt("w " + word_tag, 2), 0);
}

TEST_F(SayAsReaderTest, LongTagIsCutAfterWholeTokensAndGoesOn) {
  // 150 digits in digit runs of ten, which the scanner reads as tokens of
  // at most 29 digits: the first sentence takes the runs that fit.
  std::string digits;
  for (int i = 0; i < 15; ++i) digits += (i > 0 ? "\"" : "") + std::string(10, static_cast<char>('1' + i % 9));
  const std::string tag = Tag('I', Pause(5) + digits);
  const std::string text = tag + " end";
  const int32_t first = ReadAt(text);
  ASSERT_GT(first, 0);
  EXPECT_EQ(sentence_->word_count, 100);  // ten runs of ten digits
  EXPECT_EQ(sentence_->sayas_resume.kind, 'I');
  EXPECT_EQ(sentence_->sayas_resume.state.pause, 5);
  // The cut comes after the pause point that follows the tenth run.
  EXPECT_EQ(sentence_->words[99].sayas_pause, 5);
  EXPECT_EQ(text.substr(static_cast<size_t>(first), 10), std::string(10, '2'));

  InitSent(sentence_);
  EXPECT_EQ(sentence_->sayas_resume.kind, 'I');  // kept for the next sentence
  const std::string rest = text.substr(static_cast<size_t>(first));
  const int32_t second = EngTPP_ContinueSayAs(sentence_, rest.c_str(), 0);
  EXPECT_EQ(second, static_cast<int32_t>(rest.size() - 4));
  EXPECT_EQ(sentence_->word_count, 50);
  EXPECT_EQ(sentence_->sayas_resume.kind, 0);
  EXPECT_EQ(std::string(sentence_->words[49].text), "six");
  EXPECT_EQ(sentence_->words[9].sayas_pause, 5);
  EXPECT_EQ(sentence_->words[49].sayas_pause, -1);
}

TEST_F(SayAsReaderTest, PendingTagThatIsGoneIsDropped) {
  sentence_->sayas_resume.kind = 'I';
  sentence_->sayas_resume.state.pause = -1;
  EXPECT_EQ(EngTPP_ContinueSayAs(sentence_, "12 no close tag", 0), -1);
  EXPECT_EQ(sentence_->sayas_resume.kind, 0);
  EXPECT_EQ(sentence_->word_count, 0);
}

TEST_F(SayAsReaderTest, KindReadersStopAtTheCloseTag) {
  // Called on their own, the readers read up to the close tag they are
  // given and report the content's bytes.
  const std::string text = "|7|1\"2" + kClose + "3";
  const char* close = text.c_str() + text.find(kClose);
  EXPECT_EQ(EngTPP_IsSayAsCardinal_SSML(sentence_, text.c_str(), 0, close), 6);
  EXPECT_EQ(Words(), "one:DD/p7 two:DD");
  InitSent(sentence_);
  EXPECT_EQ(EngTPP_IsSayAsDigits_VXML(sentence_, text.c_str(), 0, text.c_str() + 4), 4);
  EXPECT_EQ(Words(), "one:DD");
  // A pronunciation whose word is blanks only says nothing.
  InitSent(sentence_);
  const std::string pron = " \t\xFF\x07";
  EXPECT_EQ(EngTPP_IsSayAsPron(sentence_, pron.c_str(), 0, pron.c_str() + pron.size()), 4);
  EXPECT_EQ(sentence_->word_count, 0);
}

}  // namespace
}  // namespace qx::test::eng::sayas_reader_test
