// The preprocessor's entry and recogniser chain: where sentences end and
// what they consume, line breaks, the give-back of a recogniser's words,
// tokens no recogniser takes, the alias-target reader, the merge of the
// analysis into the words, the record between sentences and the pipeline's
// view of the sentence.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lang/eng/preprocess/user_dict.h"
#include "lang/eng/preprocess/word_writers.h"
#include "preprocess_fixture.h"

namespace qx::test::eng::preprocessor_test {
namespace {

// The tests share one record, sentence_, which the preprocessor fills. EngTPP_TextPreprocessing
// can be called on it again and again, as the loops below do. Tests that call the inner functions
// directly clear the record with InitSent between runs, or words of the last run would still be in
// it.
class Preprocessor : public PreprocessorSuite {};

TEST_F(Preprocessor, EmptyTextsAndWhereASentenceEnds) {
  // The inner function reports a text without words as -1. The outer entry returns 1 for the empty
  // text below, so its return value does not tell whether there are words; the word count does.
  EXPECT_EQ(TextPreprocessing(sentence_, ""), -1);
  EXPECT_EQ(sentence_->word_count, 0);
  EXPECT_EQ(sentence_->consumed, 0u);
  InitSent(sentence_);
  EXPECT_EQ(TextPreprocessing(sentence_, " \t\n "), -1);
  EXPECT_EQ(sentence_->word_count, 0);
  EXPECT_EQ(EngTPP_TextPreprocessing("", sentence_), 1);

  struct Case {
    const char* text;
    const char* words;
    uint32_t consumed;
  };
  // In the expected strings words are parted by "|", and the number after "/" is the boundary: 1
  // for a line break, 2 for a period, 5 for a comma. In the first row the period ends at offset
  // 12, and the three blanks bring the consumed count to 15, where "Next" begins.
  const Case cases[] = {
      // The blanks after the mark belong to the ended sentence.
      {"Hello world.   Next", "Hello|world/2", 15},
      // A token taken without a word after the mark is taken into it too.
      {"Done. ) Next", "Done/2", 8},
      {"Done.", "Done/2", 5},
      {"Done. ", "Done/2", 6},
      {"no end", "no|end", 6},
      {"one\ntwo", "one/1|two", 7},
      // The comma's mark stays; a line break marks only a word without one.
      {"one,\ntwo", "one/5|two", 8},
      {"\xB6 and \xA9", "paragraph|and|copyright", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(EngTPP_TextPreprocessing(c.text, sentence_), 1);
    ReadSentence read;
    for (int32_t i = 0; i < sentence_->word_count; ++i) {
      // Text and boundary are the two fields the expected strings show, so the others are filled
      // with zeros.
      read.words.push_back({sentence_->words[i].text, sentence_->words[i].boundary, 0, 0, 0, 0, 0, "", 0});
    }
    EXPECT_EQ(Joined(read), c.words);
    EXPECT_EQ(sentence_->consumed, c.consumed);
  }
  // A sign that is spoken as a word carries its own category and class, which tells it from a
  // written word.
  ASSERT_EQ(EngTPP_TextPreprocessing("\xB6", sentence_), 1);
  EXPECT_EQ(sentence_->words[0].category, kCategoryHighChar);
  EXPECT_EQ(sentence_->words[0].class1, 'S');
}

TEST_F(Preprocessor, EveryWordHasItsPronunciation) {
  // One text covers several rules at once. The closing quotation mark is taken into the sentence
  // it ends, the comma keeps its boundary 5 before "\r\n", the hyphen parts two words, the
  // accented letter becomes "e", and the last sentence ends without a mark.
  const std::vector<ReadSentence> sentences =
      Read("The quick box. \"Why?\" she said,\r\nand\ta caf\xE9-like NASA day!\n\nIt's zork's end");
  ASSERT_EQ(sentences.size(), 4u);
  EXPECT_EQ(Joined(sentences[0]), "The|quick|box/2");
  EXPECT_EQ(Joined(sentences[1]), "Why/3");
  EXPECT_EQ(Joined(sentences[2]), "she|said/5|and|a|cafe|like|NASA|day/4");
  EXPECT_EQ(Joined(sentences[3]), "It's|zork's|end");
  for (const ReadSentence& sentence : sentences) {
    for (const ReadWord& word : sentence.words) EXPECT_FALSE(word.pron.empty()) << word.text;
  }
  // Offsets lead back into the text.
  EXPECT_EQ(sentences[0].words[1].start, 4u);
  EXPECT_EQ(sentences[0].words[1].end, 9u);
}

TEST_F(Preprocessor, TokensNoRecogniserTakesArePassedOver) {
  // Say-as close tags without an open one, lone two-byte signs, control and
  // unused high bytes: the reading always moves on.
  const std::string texts[] = {
      "x</\xA1\xDD>y",
      std::string(50, '\x81'),
      "</\xA1\xDD></\xA1\xDD></\xA1\xDD>",
      "<\xA1\xDD\x01><\xA1\xDD\x01>",
      "\xFD\xFE\xA2\xFE\xA2\xFC",
      std::string("a\0b", 3),
  };
  for (const std::string& text : texts) {
    uint32_t total = 0;
    // The start is an offset in the whole text, so the value is replaced and not added up. What
    // remains is the end of the last sentence, and it must not lie beyond the text. The loop also
    // shows that Read comes to an end on such input.
    for (const ReadSentence& sentence : Read(text)) total = sentence.start + sentence.consumed;
    EXPECT_LE(total, text.size());
  }
  // A token that is passed over still separates what stands on both sides: the result is two
  // words, not "xy".
  EXPECT_EQ(Sentences("x</\xA1\xDD>y"), "x|y");
  EXPECT_EQ(Sentences("x\xA2\xFEy"), "x|y");
}

TEST_F(Preprocessor, GiveBackRestoresTheRecord) {
  // Word i covers offsets 10 i to 10 i + 2. The two fields set by hand make it visible whether
  // giving words back clears a whole entry or just its text.
  for (int i = 0; i < 5; ++i) {
    std::string text("w");
    text += std::to_string(i);
    ASSERT_EQ(InsertWord2Sent(sentence_, text.c_str(), 10u * i, 10u * i + 2, 'A', 'D', 24), 1);
    sentence_->words[i].merged_parts = 3;
    sentence_->words[i].clitic_offset = 1;
  }
  // The first number is how many words to keep, the second how many entries had been written. The
  // consumed count goes back to the end of the last word kept: word 1 ends at 10 + 2, which is 12.
  RestoreSent(sentence_, 2, 5);
  EXPECT_EQ(sentence_->word_count, 2);
  EXPECT_EQ(sentence_->consumed, 12u);
  EXPECT_EQ(sentence_->words[1].merged_parts, 3);
  for (int i = 2; i < 5; ++i) {
    // Every entry the recogniser wrote is empty again.
    EXPECT_EQ(sentence_->words[i].merged_parts, 0) << i;
    EXPECT_EQ(sentence_->words[i].clitic_offset, 0) << i;
    EXPECT_EQ(sentence_->words[i].text[0], '\0') << i;
    // An empty entry has -1 here and not 0, so clearing a record means more than filling it with
    // zeros.
    EXPECT_EQ(sentence_->words[i].sayas_pause, -1) << i;
  }
  // With nothing left the consumed count stays.
  sentence_->consumed = 7;
  // No word is left whose end could be used, so the count stays at 7.
  RestoreSent(sentence_, 0, 2);
  EXPECT_EQ(sentence_->word_count, 0);
  EXPECT_EQ(sentence_->consumed, 7u);
  EXPECT_EQ(sentence_->words[0].text[0], '\0');
  // A full record keeps its last entry.
  InitSent(sentence_);
  for (int i = 0; i < kTppMaxWords; ++i) ASSERT_EQ(InsertWord2Sent(sentence_, "w", 0, 1, 'A', 'D', 24), 1);
  // The number of words kept equals the size of the record here, so that index lies one past the
  // last entry. Nothing may be cleared in this case.
  RestoreSent(sentence_, kTppMaxWords, kTppMaxWords);
  EXPECT_EQ(sentence_->word_count, kTppMaxWords);
  EXPECT_STREQ(sentence_->words[kTppMaxWords - 1].text, "w");
}

TEST_F(Preprocessor, AFullRecordEndsTheSentenceAfterItsLastWord) {
  std::string text;
  // The text has more words than the record can hold. Each word takes 3 bytes with its blank, so
  // the 100th ends at 99 * 3 + 2, which is 299. The blank after it is not consumed, and the other
  // 30 words make up the next sentence.
  for (int i = 0; i < 130; ++i) text += "ab ";
  const std::vector<ReadSentence> sentences = Read(text);
  ASSERT_EQ(sentences.size(), 2u);
  EXPECT_EQ(sentences[0].words.size(), 100u);
  EXPECT_EQ(sentences[0].consumed, 299u);  // the end of the 100th word
  EXPECT_EQ(sentences[1].words.size(), 30u);
}

TEST_F(Preprocessor, TheRecordBetweenSentences) {
  struct Case {
    int16_t flag;
    int16_t kept;
  };
  // Clearing the record keeps the flag when it is 1 and turns any other value tried here into 0,
  // so that one piece of state passes from one sentence to the next.
  for (const Case c : {Case{1, 1}, Case{2, 0}, Case{-1, 0}, Case{0, 0}}) {
    sentence_->url_continue = c.flag;
    sentence_->word_count = 3;
    sentence_->wh_flag = 1;
    sentence_->consumed = 9;
    // Entry 50 lies far beyond the three words counted. Clearing must reach it too, since a
    // recogniser may have written entries that were given back later.
    sentence_->words[50].merged_parts = 2;
    InitSent(sentence_);
    EXPECT_EQ(sentence_->url_continue, c.kept) << c.flag;
    EXPECT_EQ(sentence_->word_count, 0);
    EXPECT_EQ(sentence_->wh_flag, 0);
    EXPECT_EQ(sentence_->consumed, 0u);
    EXPECT_EQ(sentence_->words[50].merged_parts, 0);
    EXPECT_EQ(sentence_->words[50].sayas_pause, -1);
  }
  sentence_->url_continue = 0;
  EngTPP_SetParenthesisProcessCharNumber(sentence_, 5);
  EXPECT_EQ(sentence_->parenthesis_chars, 5u);
  // The candidate list has to survive the calls of InitSent above with its capacity unchanged.
  ASSERT_NE(sentence_->candidates, nullptr);
  EXPECT_EQ(sentence_->candidates->capacity, kTppStrListCapacity);
}

TEST_F(Preprocessor, AliasTargetsOfADictionaryBeingLoaded) {
  EngTPPUserDict dictionary{0, 0, -1, nullptr, nullptr};
  EngTPP_AttachUserDict(sentence_, &dictionary);
  EXPECT_EQ(CheckLoadUserDicFlag(&dictionary), 1);
  // This field of the record selects the reader. It is set by hand here because no dictionary file
  // is loaded.
  sentence_->reads_alias_targets = 1;  // as the loader's scratch record
  struct Case {
    const char* text;
    int32_t result;
    const char* words;
  };
  // A plain word gets class2 'D' and a word in angle brackets 'S', while a part in square brackets
  // is skipped. A hyphen parts two words. A digit makes the reader give up with -1, but the words
  // read before it stay in the record, so callers must look at the result and not just at the
  // words.
  const Case cases[] = {
      {"ay <bc> [skip] dee", 1, "ay:AD|bc:AS|dee:AD"},
      {"x-ray", 1, "x:AD|ray:AD"},
      {"ay 5 bee", -1, "ay:AD"},
      {"   ", -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The alias reader adds to the record it is given, so each case has to start from an empty
    // one.
    InitSent(sentence_);
    EXPECT_EQ(TextPreprocessing4UserDict(sentence_, c.text), c.result);
    std::string words;
    for (int32_t i = 0; i < sentence_->word_count; ++i) {
      const EngTPPWord& word = sentence_->words[i];
      EXPECT_EQ(word.category, kCategoryUserDictAlias);
      if (!words.empty()) words += '|';
      words += word.text;
      words += ':';
      words += static_cast<char>(word.class1);
      words += static_cast<char>(word.class2);
    }
    EXPECT_EQ(words, c.words);
  }
  // The record reads with the alias reader while it is the loader's and
  // gives the words their pronunciations.
  ASSERT_EQ(EngTPP_TextPreprocessing("the <ab>", sentence_), 1);
  ASSERT_EQ(sentence_->word_count, 2);
  EXPECT_EQ(sentence_->words[1].class2, 'S');
  // Class2 'S' means the word is spelled out: the names of the letters A and B, with "#" between
  // them.
  EXPECT_EQ(Names(sentence_->words[1].pron), "EY1 # B IY1");
  EngTPP_SetLoadUserDic(sentence_);  // a call's record: the full chain
  EXPECT_EQ(dictionary.loaded, -1);  // the shared dictionary is not written
  ASSERT_EQ(EngTPP_TextPreprocessing("the <ab>", sentence_), 1);
  EXPECT_EQ(sentence_->word_count, 2);  // "<" and ">" are signs now
  EXPECT_EQ(sentence_->words[1].class2, 'D');
  // The dictionary is a local variable and the record holds a pointer to it. It is detached first,
  // and the reader is then chosen again without it, so that nothing points to it once the test
  // returns.
  EngTPP_AttachUserDict(sentence_, nullptr);
  EngTPP_SetLoadUserDic(sentence_);
}

// An analysis result of word `index`.
EtaPronResult Result(uint16_t index, const std::string& text, const std::string& pron, uint16_t flags = 1) {
  // Starting from zero leaves each field that is not set below at 0. The copies are bounded by the
  // sizes of the fields.
  EtaPronResult result{};
  result.word_index = index;
  result.flags = flags;
  EtaCopy(result.text, kEtaTextSize, text);
  EtaCopy(result.pron, kEtaPronSize, pron);
  return result;
}

// The tests hand made-up analysis results to the merge, so each controls exactly how many parts a
// word has and what they contain.
class Merge : public Preprocessor {
 protected:
  // The offsets are placeholders, the same for each word, as the merge tests do not look at them.
  // A failed ASSERT leaves this helper but not the test that called it.
  void Word(const std::string& text, uint8_t class1 = 'A', uint8_t class2 = 'D') {
    ASSERT_EQ(InsertWord2Sent(sentence_, text.c_str(), 0, 1, class1, class2, 24), 1);
  }
  int32_t MergeOf(const std::vector<EtaPronResult>& items, uint16_t wh = 0) {
    // The array is allocated on the first call and used again after that, so `items` may hold at
    // most kEtaMaxNodes results. Entries behind the count can be left over from an earlier call,
    // which makes the count the real end of the list.
    if (results_.items == nullptr) results_.items = AllocateZeroed<EtaPronResult>(kEtaMaxNodes);
    results_.count = static_cast<int16_t>(items.size());
    results_.wh_flag = wh;
    for (size_t i = 0; i < items.size(); ++i) results_.items[i] = items[i];
    return MergeTagResults(sentence_, results_);
  }
  EtaResultList results_{};
};

TEST_F(Merge, PartsOfOneWordJoin) {
  Word("it's");
  Word("fine");
  // Results with the same word index are parts of one word. Their pronunciations are joined in
  // order and their flags combined, 1 and 16 to 17, while the text stays as written. A word made
  // of several parts no longer has a part of speech of its own, so the list holds kTppNoPos.
  ASSERT_EQ(MergeOf({Result(0, "it", Pron("IH1 T"), 1), Result(0, "'s", Pron("S"), 16), Result(1, "fine", Pron("F AY1 N"))},
                    1),
            1);
  const EngTPPWord& word = sentence_->words[0];
  EXPECT_EQ(word.merged_parts, 2);
  EXPECT_EQ(word.pos_list[0], kTppNoPos);
  EXPECT_EQ(word.pos_list[1], kTppNoPos);
  EXPECT_EQ(word.pos_list[2], kTppNoPos);
  EXPECT_EQ(Names(word.pron), "IH1 T S");
  EXPECT_EQ(word.analyser_flags, 17);
  EXPECT_STREQ(word.text, "it's");
  EXPECT_EQ(sentence_->words[1].merged_parts, 1);
  EXPECT_EQ(sentence_->wh_flag, 1);
  // A word without results fails the merge.
  InitSent(sentence_);
  Word("a");
  Word("b");
  // Word 1 has no result in the list, so the merge reports -1 although word 0 was found.
  EXPECT_EQ(MergeOf({Result(0, "a", Pron("EY1"))}), -1);
  // The word left without results has no pronunciation: the pipeline does
  // not speak such a sentence.
  EXPECT_EQ(sentence_->words[1].pron[0], 0);
}

TEST_F(Merge, FiveOrMorePartsKeepTextAndFields) {
  Word("abcde");
  Word("next");
  const std::string twenty = Pron("AH0 B K D EH1 F G HH IH1 JH K L M N OW1 P K R S T");
  // The sums below depend on exactly 20 codes for each part.
  ASSERT_EQ(twenty.size(), 20u);
  std::vector<EtaPronResult> items;
  for (int part = 0; part < 6; ++part) items.push_back(Result(0, std::string(1, static_cast<char>('a' + part)), twenty));
  items.push_back(Result(1, "next", Pron("N EH1 K S T")));
  ASSERT_EQ(MergeOf(items), 1);
  const EngTPPWord& word = sentence_->words[0];
  EXPECT_EQ(word.merged_parts, 5);  // the sixth part is not merged
  for (int i = 0; i < kTppPosListSize; ++i) EXPECT_EQ(word.pos_list[i], kTppNoPos) << i;
  EXPECT_STREQ(word.text, "abcde");
  EXPECT_EQ(word.text_length, 5u);
  // Whole parts as long as they fit the 65 codes.
  EXPECT_EQ(EtaLength(word.pron, kTppPronSize), 60);
  // The next word must come through unchanged, which shows that the extra parts did not spill over
  // into its entry.
  EXPECT_EQ(sentence_->words[1].merged_parts, 1);
  EXPECT_STREQ(sentence_->words[1].text, "next");
}

TEST_F(Merge, TextCutAtAMarkupPointIsJoinedWithinItsField) {
  // The literal is split in two because a hex escape takes in every hex digit that follows, and
  // "c" and "d" are hex digits. Written as one literal, \xFE would run on into "cd". The "b"
  // further down is split off for the same reason.
  Word("ab\xA2\xFE" "cd");
  ASSERT_EQ(MergeOf({Result(0, "ab", Pron("EY1 B")), Result(0, "\xA2\xFE" "cd", ""), Result(0, "cd", Pron("S IY1 D"))}),
            1);
  EXPECT_STREQ(sentence_->words[0].text, "abcd");
  EXPECT_EQ(sentence_->words[0].text_length, 4u);
  EXPECT_EQ(Names(sentence_->words[0].pron), "EY1 B S IY1 D");

  InitSent(sentence_);
  const std::string head(25, 'a');
  Word(head + "\xA2\xFE" "b");
  const std::string tail(29, 'b');
  // The text field has room for 29 characters: 25 of the head and 4 of the first tail. The second
  // tail adds no text, but both still add their whole pronunciation, as the two fields are filled
  // independently.
  ASSERT_EQ(MergeOf({Result(0, head, Pron("EY1")), Result(0, "\xA2\xFE" "b", ""), Result(0, tail, Pron("B IY1")),
                     Result(0, tail, Pron("B IY1"))}),
            1);
  const EngTPPWord& word = sentence_->words[0];
  EXPECT_EQ(std::string(word.text), head + "bbbb");
  EXPECT_LE(word.text_length, 29u);
  EXPECT_EQ(Names(word.pron), "EY1 B IY1 B IY1");
}

TEST_F(Merge, GivenPronunciations) {
  const std::string given = Pron("G IH1 V AH0 N");
  // The codes are kept in a std::string, so they are cast to the byte pointer the function takes.
  // The two words differ in class1 and in the last number, and both have class2 'Y'.
  ASSERT_EQ(InsertPron2Sent(sentence_, "given", reinterpret_cast<const uint8_t*>(given.c_str()), 0, 5, 'A', 'Y', 24), 1);
  ASSERT_EQ(InsertPron2Sent(sentence_, "user", reinterpret_cast<const uint8_t*>(given.c_str()), 6, 10, 'U', 'Y', 25), 1);
  ASSERT_EQ(MergeOf({Result(0, "given", Pron("AH0")), Result(1, "user", Pron("Y UW1 Z ER0"))}), 1);
  // The first word keeps the pronunciation it was inserted with, and the second takes the one from
  // the analysis. Both arrive with a pronunciation, so having one is not enough to keep it.
  EXPECT_EQ(Names(sentence_->words[0].pron), "G IH1 V AH0 N");
  EXPECT_EQ(Names(sentence_->words[1].pron), "Y UW1 Z ER0");
}

TEST_F(Preprocessor, ThePipelinesViewOfTheSentence) {
  ASSERT_EQ(EngTPP_TextPreprocessing("What time is it?", sentence_), 1);
  PreprocessedSentence view{};
  ASSERT_EQ(EngTPP_ReadSentence(sentence_, &view), 1);
  EXPECT_EQ(view.word_count, 4);
  EXPECT_EQ(view.consumed, 16u);
  EXPECT_EQ(view.wh_question, 1);
  EXPECT_STREQ(view.words[1].text, "time");
  EXPECT_EQ(view.words[1].start, 5u);
  EXPECT_EQ(view.words[1].end, 9u);
  // The comparison is between pointers: the view refers to the array in the record and holds no
  // copy. It must be used before the record is cleared or filled with the next sentence.
  EXPECT_EQ(view.words[1].pronunciation, sentence_->words[1].pron);
  EXPECT_EQ(view.words[1].category, kCategoryPlainWord);
  EXPECT_EQ(view.words[1].pos_class, 19);  // "time" is 'G 19' in the preprocessing dictionary
  EXPECT_EQ(view.words[3].boundary, kBoundaryQuestionMark);
  EXPECT_EQ(view.words[0].sayas_pause, -1);
  PreprocessedSentence none{};
  // A null record counts as a sentence without words and is not an error, so callers have to go by
  // the word count.
  EXPECT_EQ(EngTPP_ReadSentence(nullptr, &none), 1);
  EXPECT_EQ(none.word_count, 0);
}

}  // namespace
}  // namespace qx::test::eng::preprocessor_test
