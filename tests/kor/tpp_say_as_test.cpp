// The Korean say-as elements that the markup filter writes into the text:
// each KIND read into words, pause times and spans; elements the reader
// refuses read as ordinary text; forged and malformed elements.
#include <gtest/gtest.h>

#include <string>

#include "kor/tpp_reading_fixture.h"
#include "lang/kor/preprocess/recognisers.h"
#include "lang/kor/preprocess/say_as.h"

namespace qx::test::kor::tpp_say_as_test {
namespace {

// The markup filter's region start, written before a converter's output.
const std::string kRegion = "\xFD\xFE";

// Speak() differs from the base suite's Read() in what it shows: forced breaks in place of spans.
// It checks the spans itself on each sentence, so a table row needs no positions.
class SayAsTest : public ReadingSuite {
 protected:
  // Every sentence of the CP949 text as "text/type!break" words (type left
  // out when 0, break when none), sentences joined by " | "; consumed_ is
  // the bytes the sentences took.
  std::string Speak(const std::string& text) {
    std::string out;
    consumed_ = 0;
    // consumed_ is both the read position and the result. The limit of 20 turns, with the stop at
    // zero bytes below, makes a reader that gets stuck end in a short count that the tests notice.
    for (int turn = 0; turn < 20 && consumed_ < text.size(); ++turn) {
      KorTPP_TextPreProcessing(text.c_str() + consumed_, record_.get(), record_->url_continues);
      if (!out.empty()) out += " | ";
      out += Words();
      // Every word lies in the bytes of its sentence.
      for (int32_t w = 0; w < record_->word_count; ++w) {
        const KortppWord& word = record_->words[w];
        // Both ends are inclusive and relative to the sentence, not to the text, so end must stay
        // below this sentence's consumed. EXPECT is needed because the fatal ASSERT macros work
        // only in functions that return void.
        EXPECT_TRUE(word.start >= 0 && word.start <= word.end && word.end < record_->consumed)
            << Words() << " word " << w << " [" << word.start << ',' << word.end << "] of " << record_->consumed;
      }
      if (record_->consumed <= 0) break;
      consumed_ += static_cast<size_t>(record_->consumed);
    }
    return out;
  }

  // An element as the markup filter writes it: behind a region start.
  std::string Element(std::string_view utf8) { return kRegion + Cp949(utf8); }

  size_t consumed_ = 0;

  // Only closed words are listed, unlike TypedWords() and Texts() of the base suite, so a word the
  // preprocessor failed to close would be missing from the result.
  std::string Words() const {
    std::string out;
    for (int32_t w = 0; w < record_->word_count; ++w) {
      const KortppWord& word = record_->words[w];
      if (!out.empty()) out += ' ';
      out += Convert(std::string(word.text, static_cast<size_t>(word.text_length)), "UTF-8", "CP949");
      if (word.reading_type != 0) out += '/' + std::to_string(word.reading_type);
      // -1 stands for no break. Other values are printed as stored: the time given after qx_pause,
      // or -2 where a break is set without a time.
      if (word.forced_break != -1) out += '!' + std::to_string(word.forced_break);
    }
    return out;
  }
};

// The element is written without the region start, which Element() puts before it after converting
// the rest to CP949.
struct Case {
  const char* name;
  const char* element;  // UTF-8
  const char* words;
};

TEST_F(SayAsTest, EveryKindReadsItsContent) {
  // The kinds differ mostly in where the pause lands. With number:sd it follows each digit; with
  // number:p it follows the last digit of a group, so 12 3 puts 40 on 이 and 삼 but not on 일. With
  // letter:sw the blank hands 70 to the word before it, and the last word falls back to -2. With
  // number:cc the breaks follow the thousands places: 천 and the final 사 of 1,234. Zero seconds in
  // a time or duration are not spoken.
  const Case cases[] = {
      {"cardinal numbers with a sign and a blank", "<say-as type=number:d>-12 3</say-as>",
       "마이너스/11 십/11 이, 삼/11"},
      {"native counting", "<say-as type=number:o>3</say-as>", "셋/11"},
      {"a fraction: denominator, fraction word, numerator", "<say-as type=number:f>3/4</say-as>",
       "사분에/11 삼/11"},
      {"a fraction of larger numbers", "<say-as type=number:f> 12/100 </say-as>", "백분에/11 십/11 이/11"},
      {"digits one by one", "<say-as type=number:s>102</say-as>", "일/11 공/11 이/11"},
      {"digits with a pause after every digit", "<say-as type=number:sd>123<qx_pause>300</say-as>",
       "일!300 이!300 삼!300"},
      {"a sign takes the pause too", "<say-as type=number:sd>-12<qx_pause>50</say-as>",
       "마이너스/11!50 일!50 이!50"},
      {"no pause time: a break of 100", "<say-as type=number:sd>7</say-as>", "칠!-2"},
      {"slow digits ignore the pause", "<say-as type=number:ss>45<qx_pause>9</say-as>", "사 오"},
      {"cardinal with the group check", "<say-as type=number:cc>1,234</say-as>", "천/11!-2 이백/11 삼십/11 사/11!-2"},
      {"phone groups, the pause after every group", "<say-as type=number:p>12 3<qx_pause>40</say-as>",
       "일 이!40 삼!40"},
      {"address digits and the hyphen word", "<say-as type=address>12-3</say-as>",
       "일/10 이에,/10 삼/10"},
      {"a name, one word", "<say-as type=name>홍길동</say-as>", "홍길동"},
      {"a name with a blank", "<say-as type=name>김 철수</say-as>", "김 철수"},
      {"yes", "<say-as type=boolean>예</say-as>", "예/16"},
      {"no", "<say-as type=boolean>아니요</say-as>", "아니요/16"},
      {"characters: letter, digit, symbol name", "<say-as type=characters>a1#</say-as>",
       "에이 일/11 샵"},
      {"characters: a blank is a pause", "<say-as type=characters>a b</say-as>", "에이, 비"},
      {"split characters: the blank by its name", "<say-as type=letter:sc>a b</say-as>",
       "에이!-2 블랭크!-2 비!-2"},
      {"split characters with a pause", "<say-as type=letter:sc>가1<qx_pause>20</say-as>",
       "가!20 일/11!20"},
      {"split characters: Hanja by its reading, symbols by reading or name, full-width letters silent",
       "<say-as type=letter:sc>韓~＃Ａ</say-as>", "한!-2 틸드!-2 샵!-2"},
      {"split words: the blank gives its pause to the word before",
       "<say-as type=letter:sw>a b<qx_pause>70</say-as>", "에이!70 비!-2"},
      {"split words without a pause", "<say-as type=letter:sw>a b</say-as>", "에이!-2 비!-2"},
      {"Hangul split syllable by syllable", "<say-as type=letter:ks>가나</say-as>", "가 나"},
      {"English spelled", "<say-as type=letter:es>ab</say-as>", "에이 비"},
      {"a date", "<say-as type=date>2013/11/01</say-as>", "이천/1 십/1 삼년/1 십/1 일월/1 일일/1"},
      {"a time with the afternoon word", "<say-as type=time>오후1:05:0</say-as>", "오후/2 한시/2 오분/2"},
      {"a duration", "<say-as type=duration>1:30:0</say-as>", "한시간/2 삼십분/2"},
      {"a telephone number", "<say-as type=telephone>02-123</say-as>", "공/6 이에,/6 일/6 이/6 삼/6"},
      {"a name as Hangul letters", "<say-as type=letter:kn>홍길동</say-as>", "홍길동"},
      {"native counting of two numbers", "<say-as type=number:o>2 10</say-as>", "둘, 열/11"},
      {"a measure", "<say-as type=measure>5kg</say-as>", "오킬로그램/9"},
      {"an amount", "<say-as type=currency>$12</say-as>", "십/4 이달러/4"},
      {"a web address", "<say-as type=net>www.abc.com</say-as>", "더블류/8 더블류/8 더블류/8 쩜/8 에이/8 비/8 시/8 쩜/8 시/8 오/8 엠/8"},
      {"a car number with its region", "<say-as type=carnum_k>서울12가3456</say-as>", "서울/7 일/7 이/7 가에,/7 삼/7 사/7 오/7 육/7"},
      {"a car number without a region", "<say-as type=carnum_k>12가3456<qx_pause>10</say-as>", "일/7 이/7 가에,/7 삼/7 사/7 오/7 육/7"},
  };
  for (const Case& c : cases) {
    const std::string text = Element(c.element);
    EXPECT_EQ(Speak(text), c.words) << c.name;
    // Equality shows that no sentence stopped at zero bytes and that the reading ended at the last
    // byte of the closing text.
    EXPECT_EQ(consumed_, text.size()) << c.name;
  }
}

TEST_F(SayAsTest, WordsOfAnElementShareItsSpan) {
  // The content begins at byte 2 + 22; "-12 3" is 5 bytes.
  Speak(Element("<say-as type=number:d>-12 3</say-as>"));
  // The four words are the sign, 십, 이 and 삼. The count is asserted so that the loop does not look
  // at words outside the sentence.
  ASSERT_EQ(record_->word_count, 4);
  // Even 삼, which comes from the second number, carries the span of the whole content. The tag
  // bytes lie outside it, so a position reported from a word points at the text and not at the
  // markup.
  for (int32_t w = 0; w < 4; ++w) {
    EXPECT_EQ(record_->words[w].start, 24) << w;
    EXPECT_EQ(record_->words[w].end, 28) << w;
  }
}

// Content a reader refuses, and elements without their closing text, are
// read exactly as their content alone would be, the tag bytes silently.
TEST_F(SayAsTest, RefusedContentIsReadAsText) {
  // The expected words are not spelled out: content is read a second time without its tags, and
  // both readings must agree. A row therefore stays right when the ordinary reading of its content
  // changes.
  struct Refused {
    const char* name;
    std::string element;  // UTF-8
    std::string content;
  };
  // Split characters take one word each, and a record refuses to break word 98, so 112 digits
  // cannot fit into one sentence.
  const std::string digits(112, '1');
  const Refused cases[] = {
      {"a date the date reader refuses", "<say-as type=date> 1</say-as>", " 1"},
      {"a measure without a unit", "<say-as type=measure>가나</say-as>", "가나"},
      {"a telephone number the reader refuses", "<say-as type=telephone>가</say-as>", "가"},
      {"a time the reader refuses", "<say-as type=time> 1</say-as>", " 1"},
      {"a day-half word cut in two", "<say-as type=time>오1:00</say-as>", "오1:00"},
      {"misplaced group commas", "<say-as type=number:cc>1,2345</say-as>", "1,2345"},
      {"a syllable in cardinal content stays whole", "<say-as type=number:d>1가</say-as>", "1가"},
      {"the full-width plus is no minus", "<say-as type=number:d>＋5</say-as>", "＋5"},
      {"a one-byte character in a name", "<say-as type=name>김a1</say-as>", "김a1"},
      {"a yes with more text", "<say-as type=boolean>예외</say-as>", "예외"},
      {"a yes after a blank", "<say-as type=boolean> 예</say-as>", " 예"},
      {"a boolean of many letters", "<say-as type=boolean>aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa</say-as>",
       "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
      {"a numerator over 29 bytes", "<say-as type=number:f>1234567890123456789012345678901/2</say-as>",
       "1234567890123456789012345678901/2"},
      {"a denominator over 29 bytes", "<say-as type=number:f>1/1234567890123456789012345678901</say-as>",
       "1/1234567890123456789012345678901"},
      {"a fraction without a slash", "<say-as type=number:f>12</say-as>", "12"},
      {"a character without a name", "<say-as type=characters>가</say-as>", "가"},
      {"two numbers where one is read", "<say-as type=number:cd>1 2</say-as>", "1 2"},
      {"more characters than a sentence holds", "<say-as type=letter:sc>" + digits + "</say-as>", digits},
      {"no closing text", "<say-as type=number:d>12", "12"},
      {"no closing text after a name", "<say-as type=name>김", "김"},
  };
  for (const Refused& c : cases) {
    const std::string element = Element(c.element);
    const std::string spoken = Speak(element);
    // This check has to come before the next line, where the second Speak() overwrites consumed_.
    // Both texts begin with the region start, so they differ in the tag bytes alone.
    EXPECT_EQ(consumed_, element.size()) << c.name;
    EXPECT_EQ(spoken, Speak(Element(c.content))) << c.name;
  }
  // The full-width plus read as ordinary text is a plus.
  EXPECT_EQ(Speak(Element("<say-as type=number:d>＋5</say-as>")), "플러스/9 오/11");
}

TEST_F(SayAsTest, BlanksBetweenTokensAreWordBreaks) {
  // In these kinds a blank only separates words, while in number:d it also puts a comma on the
  // word before, as in 이, 삼 for "-12 3". Content made of blanks gives no words, yet its element
  // must still be consumed to the end.
  const Case cases[] = {
      {"digits", "<say-as type=number:s>12 3</say-as>", "일/11 이/11 삼/11"},
      {"digits after a leading blank", "<say-as type=number:s> 1</say-as>", "일/11"},
      {"address groups", "<say-as type=address>1 2-3</say-as>", "일/10 이에,/10 삼/10"},
      {"only blanks", "<say-as type=number:s>   </say-as>", ""},
  };
  for (const Case& c : cases) {
    const std::string text = Element(c.element);
    EXPECT_EQ(Speak(text), c.words) << c.name;
    EXPECT_EQ(consumed_, text.size()) << c.name;
  }
}

// No blank stands between the closing text of one element and the opening tag of the next, so the
// reader has to stop exactly at the boundary. After a refusal the content is ordinary text, and
// its leftover closing text must neither be spoken nor hide the element behind it.
TEST_F(SayAsTest, ElementsBackToBackAndAroundText) {
  // A converter may write several elements one after another.
  EXPECT_EQ(Speak(Element("<say-as type=number:s>1</say-as><say-as type=number:s>2</say-as>")),
            "일/11 이/11");
  // A refused element's closing text is passed over, and the element behind
  // it is still read.
  EXPECT_EQ(Speak(Element("<say-as type=date> 가</say-as><say-as type=number:s>2</say-as>")),
            "가 이/11");
  // Text after the element is read on its own.
  EXPECT_EQ(Speak(Element("<say-as type=name>홍길동</say-as>") + "\xA2\xFE" + Cp949("씨")), "홍길동 씨");
}

TEST_F(SayAsTest, RecogniserResults) {
  struct Direct {
    const char* name;
    std::string text;
    int32_t after_end;
    // A positive result is the bytes to step over, 0 ends the sentence in front of the element,
    // and -1 says that no element starts here.
    int16_t result;
  };
  // The whole element is 22 bytes of opening tag, 5 of content and 9 of closing text, 36 together.
  // When the content is refused or the closing text is absent, the result is just the 22 of the
  // opening tag, which leaves the content to the ordinary readers.
  const Direct cases[] = {
      {"a whole element", "<say-as type=number:d>-12 3</say-as>", 0, 36},
      {"after the sentence end it starts the next sentence", "<say-as type=number:d>5</say-as>", 1, 0},
      {"capitals are no tag", "<SAY-AS type=number:d>5</say-as>", 0, -1},
      {"a blank inside is no tag", "<say-as  type=number:d>5</say-as>", 0, -1},
      {"an unknown kind", "<say-as type=spell>5</say-as>", 0, -1},
      {"a typed tag as the input filter leaves it", "< say-as type=number:d>5</say-as>", 0, -1},
      {"a closing text alone", "</say-as>", 0, -1},
      {"refused content: the opening tag goes", "<say-as type=number:d>x</say-as>", 0, 22},
      {"no closing text: the opening tag goes", "<say-as type=number:d>5", 0, 22},
  };
  for (const Direct& c : cases) {
    // Starting over keeps words written for one row from taking room or changing the context in
    // the next.
    InitSent(record_.get());
    EXPECT_EQ(KorTPP_IsSayAs(c.text.c_str(), 0, record_.get(), c.after_end), c.result) << c.name;
  }
}

// A record too full for the element ends the sentence before it: nothing of
// the element stays, even when a reader wrote a first word (a day-half word,
// a region word, a sign) before it ran out of room.
TEST_F(SayAsTest, FullRecordEndsTheSentenceBeforeTheElement) {
  // The first three begin with something that becomes a word of its own, 오후, 서울 or the minus sign,
  // so their readers can have changed the record before a later syllable is refused.
  const char* const elements[] = {
      "<say-as type=time>오후1:05:0</say-as>",
      "<say-as type=carnum_k>서울12가3456</say-as>",
      "<say-as type=number:d>-12</say-as>",
      "<say-as type=name>홍길동</say-as>",
      "<say-as type=letter:sc>ab</say-as>",
  };
  for (const char* e : elements) {
    const std::string text = Cp949(e);
    InitSent(record_.get());
    ASSERT_EQ(InsertEojeol(Cp949("가").c_str(), 0, record_.get(), 'H', 0, kCodeHangulText), 2);
    // Only the counter is raised; the record still holds the single word 가. Since a break fits, a
    // reader could close 가 and then fail, which is the state that has to be undone.
    record_->output_count = kSyllableOutputLimit + 5;  // a word break fits, a syllable does not
    // This is a copy and not a reference, because a reference would follow whatever the reader
    // does to the record.
    const KortppWord before = record_->words[0];
    EXPECT_EQ(KorTPP_IsSayAs(text.c_str(), 0, record_.get(), 0), 0) << e;
    // word_count 0 means that 가 is still the open word. With the output count and the text also as
    // before, the caller can end the sentence there and read the element again in an empty record.
    EXPECT_EQ(record_->word_count, 0) << e;
    EXPECT_EQ(record_->output_count, kSyllableOutputLimit + 5) << e;
    EXPECT_EQ(std::string(record_->words[0].text), std::string(before.text)) << e;
  }
}

TEST_F(SayAsTest, ReadersReportMissingCloseAndBadSyntax) {
  using Reader = int32_t (*)(const char*, int32_t, KortppStruct*);
  struct Direct {
    const char* name;
    Reader reader;
    const char* content;
    // The content starts behind the opening tag, and a success counts the bytes through the
    // closing text: "12,345" is 6, plus 9 makes 15. Blanks around the content count too, so " 12
    // " gives 5 + 9 = 14. KorTPP_IsSayAs reports the 22 bytes of its number:d tag on top of such a
    // count. Missing closing text and bad syntax both give -1.
    int32_t result;
  };
  const Direct cases[] = {
      {"group commas checked", qx::kor::KorTPP_InsertNumberCC, "1,2345</say-as>", -1},
      {"group commas right", qx::kor::KorTPP_InsertNumberCC, "12,345</say-as>", 15},
      {"no closing text", qx::kor::KorTPP_InsertNumberS, "123", -1},
      {"number:f over 29 bytes", qx::kor::KorTPP_InsertNumberF, "1/123456789012345678901234567890</say-as>", -1},
      {"number:f of 29 bytes", qx::kor::KorTPP_InsertNumberF, "1/12345678901234567890123456789</say-as>", 40},
      {"text after one number", qx::kor::KorTPP_InsertNumberSS, "12 3</say-as>", -1},
      {"blanks after one number", qx::kor::KorTPP_InsertNumberSS, " 12  </say-as>", 14},
      {"a sign where none is taken", qx::kor::KorTPP_InsertNumberSF, "-1</say-as>", -1},
      {"boolean word only", qx::kor::KorTPP_InsertBoolean, "\xBF\xB9 </say-as>", 12},
  };
  for (const Direct& c : cases) {
    // The readers write into the record as they go, so each row gets an empty one and its result
    // depends on its own content.
    InitSent(record_.get());
    EXPECT_EQ(c.reader(c.content, 0, record_.get()), c.result) << c.name;
  }
}

// Truncations of elements, and a lead byte put in at every place, never
// crash, overrun or hang, and the text is always consumed to its end.
TEST_F(SayAsTest, DamagedElementsAreSafe) {
  const char* const elements[] = {
      "<say-as type=number:f>12/34</say-as>",
      "<say-as type=name>김철수</say-as>",
      "<say-as type=number:p>12 34<qx_pause>300</say-as>",
      "<say-as type=letter:sc>a가~<qx_pause>5</say-as>",
      "<say-as type=time>오전9:30:0</say-as>",
      "<say-as type=characters>a #</say-as>",
  };
  for (const char* e : elements) {
    const std::string whole = Element(e);
    // The shortest cut keeps just the two bytes of the region start, and the last one is the whole
    // element, so the cuts fall inside the tag, the content, the pause and the closing text.
    for (size_t n = 2; n <= whole.size(); ++n) {
      for (const bool lead : {false, true}) {
        std::string text = whole.substr(0, n);
        // 0xB0 opens a two-byte CP949 character, and here it is the last byte of the text. A
        // reader that steps two bytes without looking for the second would pass the terminator.
        if (lead) text[n - 1] = '\xB0';
        Speak(text);
        // Speak() has already checked the spans of each sentence by now. This line adds that the
        // damaged text was read to its end within the 20 turns.
        EXPECT_EQ(consumed_, text.size()) << e << " cut at " << n;
      }
    }
  }
}

}  // namespace
}  // namespace qx::test::kor::tpp_say_as_test
