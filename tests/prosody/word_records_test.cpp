/*
 * Checks how the front end's words become word records: phones, link marks, copied fields and the
 * sentence type. Most tests script the words and run BuildFromScript on a fresh SentenceRecord;
 * one calls BuildWordRecords itself to feed a byte that phone names cannot express. A return of 1
 * means the records may be read, 0 that the sentence failed.
 */
#include "core/prosody/word_records.h"

#include <gtest/gtest.h>

#include "prosody_fixture.h"

namespace qx::test::word_records_test {
namespace {

// Each name is followed by a blank, the last one too, so the names stay apart when read as a
// pronunciation.
std::string Repeat(std::string_view name, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) (out += name) += ' ';
  return out;
}

struct PhoneCase {
  const char* what;
  std::string pron;
  // Null means that the names and marks are not compared, only the number of phones.
  const char* phones;  // expected names
  const char* marks;   // expected link marks, one per phone
};

// A mark makes no phone of its own; it is noted on the phone before it, 1 for "#" and 2 for "-".
// In "K AE1 T - F IY1 SH" the T is the third phone, which gives 002000. A mark with no phone
// before it is dropped.
TEST(WordRecords, PhonesAndLinkMarksFromThePronunciation) {
  const PhoneCase cases[] = {
      {"plain", "K AE1 T", "K AE1 T", "000"},
      {"a leading word break has no phone before it", "# K AE1 T", "K AE1 T", "000"},
      {"a link mark after a phone", "K AE1 T - F IY1 SH", "K AE1 T F IY1 SH", "002000"},
      {"a word break mark after a phone", "B L UW1 # B EH1 R IY0", "B L UW1 B EH1 R IY0", "0010000"},
      {"the flap given as M", "W AO1 TD ER0", "W AO1 TD ER0", "0000"},
      {"only the first 65 bytes are read", Repeat("AA0", 70), nullptr, nullptr},
  };
  for (const PhoneCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedFrontEnd front_end({{.words = {{.text = "word", .pron = c.pron, .boundary = 2}}}});
    SentenceRecord record;
    ASSERT_EQ(BuildFromScript(front_end, record.sentence.get()), 1);
    const SynthWord& word = record->words[0];
    if (c.phones == nullptr) {
      EXPECT_EQ(word.phone_count, kMaxWordPhones);
      continue;
    }
    EXPECT_EQ(PhoneNames(word), c.phones);
    // link_marks holds the characters '0', '1' and '2', not small numbers. The length is passed so
    // that the comparison covers one mark per phone.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(word.link_marks), word.phone_count), c.marks);
    for (int i = 0; i < word.phone_count; ++i) {
      EXPECT_EQ(word.phone_flags[i], word.phones[i] == eng::kPronFlap ? 1 : 0) << i;
    }
  }
}

// One word without phones is enough to fail the whole sentence, even after a good word. Marks
// alone do not count as phones.
TEST(WordRecords, AWordWithoutPhonesFailsTheSentence) {
  for (const char* pron : {"", "#", "- #"}) {
    ScriptedFrontEnd front_end({{.words = {{.text = "a", .pron = "AH0"}, {.text = "b", .pron = pron}}}});
    SentenceRecord record;
    EXPECT_EQ(BuildFromScript(front_end, record.sentence.get()), 0) << '"' << pron << '"';
  }
}

// The phones before the bad byte are kept and the rest is dropped: K stays, and AE1 after 0x80 is
// not reached. One phone is enough for the call to succeed.
TEST(WordRecords, AByteThatIsNoPhoneEndsThePronunciation) {
  SentenceRecord record;
  // Set by hand to match view.word_count, since BuildWordRecords is called here without the
  // scripted front end.
  record->word_count = 1;
  PreprocessedSentence view{};
  const uint8_t pron[] = {eng::PhoneCodeOf("K"), 0x80, eng::PhoneCodeOf("AE1"), 0};
  view.word_count = 1;
  view.words[0].pronunciation = pron;
  ASSERT_EQ(BuildWordRecords(record.sentence.get(), view), 1);
  EXPECT_EQ(PhoneNames(record->words[0]), "K");
}

TEST(WordRecords, CopiesTheWordFields) {
  ScriptedFrontEnd front_end({{.words = {{.text = "hello",
                                          .pron = "HH AH0 L OW1",
                                          .boundary = 0x10005,
                                          .category = 0x11c,
                                          .word_list_index = 7,
                                          .pos_class = 'F',
                                          .multiword = 3}}}});
  SentenceRecord record;
  ASSERT_EQ(BuildFromScript(front_end, record.sentence.get()), 1);
  const SynthWord& word = record->words[0];
  EXPECT_STREQ(word.text, "hello");
  EXPECT_EQ(word.boundary, 5);     // low 16 bits
  EXPECT_EQ(word.category, 0x1c);  // low byte
  EXPECT_EQ(word.word_list_index, 7);
  EXPECT_EQ(word.pos_class, 'F');
  EXPECT_EQ(word.multiword, 3);
  // The script gives no value for the next three fields, so these are the values a new word record
  // starts with.
  EXPECT_EQ(word.class_letter1, 'A');
  EXPECT_EQ(word.merged_parts, 1);
  EXPECT_EQ(word.pos_list[0], 255);
  EXPECT_EQ(word.pronunciation[0], eng::PhoneCodeOf("HH"));
}

struct TypeCase {
  const char* what;
  // In these cases 2 ends a statement, 3 a question and 4 an exclamation, while 0 stands for no
  // final mark.
  int32_t last_boundary;
  uint16_t wh_question;
  int emotion_word;  // -1 none
  uint8_t type;
};

// The boundary of the last word decides first. A WH question (3 with the flag set) is typed as an
// exclamation, and an emotion word turns a statement into one only when it is the last word.
TEST(WordRecords, SentenceTypeFromTheLastWord) {
  const TypeCase cases[] = {
      {"statement", 2, 0, -1, kSentenceStatement},
      {"yes/no question", 3, 0, -1, kSentenceYesNoQuestion},
      {"WH question", 3, 1, -1, kSentenceExclamation},
      {"exclamation", 4, 0, -1, kSentenceExclamation},
      {"emotion on the first word only", 2, 0, 0, kSentenceStatement},
      {"emotion on the last word", 2, 0, 1, kSentenceExclamation},
      {"emotion does not make a question an exclamation", 3, 0, 1, kSentenceYesNoQuestion},
      {"no final mark", 0, 0, -1, kSentenceStatement},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedFrontEnd front_end({{.words = {{.text = "you", .pron = "Y UW1"},
                                           {.text = "go", .pron = "G OW1", .boundary = c.last_boundary}},
                                 .wh_question = c.wh_question}});
    SentenceRecord record;
    // Must be set before the build, which reads it to mark the word and choose the type.
    if (c.emotion_word >= 0) record.arrays->emotion[c.emotion_word] = 301;
    ASSERT_EQ(BuildFromScript(front_end, record.sentence.get()), 1);
    EXPECT_EQ(record->type, c.type);
    for (int w = 0; w < 2; ++w) {
      // The mark is set on its word even where it leaves the type alone, as with an emotion on the
      // first word.
      EXPECT_EQ(record->words[w].emotion_mark, w == c.emotion_word ? kWordEmotionMark : 0) << w;
    }
  }
}

}  // namespace
}  // namespace qx::test::word_records_test
