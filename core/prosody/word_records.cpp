#include "core/prosody/word_records.h"

namespace qx {
namespace {

// Marks inside pronunciation strings, and the highest phone code.
constexpr uint8_t kPronLink = 'c';
constexpr uint8_t kPronWordBreak = 'd';
constexpr uint8_t kPronFlap = 'M';
constexpr uint8_t kLastPhoneCode = 69;

void CopyPreprocessorFields(SynthWord* word, const PreprocessedWord& from) {
  word->text = from.text;
  word->pronunciation = from.pronunciation;
  word->pos_list = from.pos_list;
  word->boundary = static_cast<uint16_t>(from.boundary);
  word->multiword = from.multiword;
  word->category = static_cast<uint8_t>(from.category);
  word->class_letter1 = from.class_letter1;
  word->pos_class = from.pos_class;
  word->word_list_index = from.word_list_index;
  word->merged_parts = static_cast<uint16_t>(from.merged_parts);
}

// Reads the phone codes of the pronunciation (at most its first 65 bytes).
// Returns the phone count.
int ReadPhones(SynthWord* word, const uint8_t* pronunciation) {
  if (pronunciation == nullptr) return 0;
  int n = 0;
  for (int k = 0; k < kMaxWordPhones; ++k) {
    const uint8_t code = pronunciation[k];
    if (code == kPronLink || code == kPronWordBreak) {
      if (n > 0) word->link_marks[n - 1] = code == kPronLink ? kLinkJoin : kLinkWordBreak;
    } else if (code == kPronFlap || (code >= 1 && code <= kLastPhoneCode)) {
      word->phones[n] = code;
      word->phone_flags[n] = code == kPronFlap ? 1 : 0;
      word->link_marks[n] = kLinkNone;
      ++n;
    } else {
      break;  // NUL or any other byte ends the pronunciation
    }
  }
  return n;
}

uint8_t SentenceType(const SynthWord& last, const PreprocessedSentence& words) {
  switch (last.boundary) {
    case kBoundaryCodeExclamation:
      return kSentenceExclamation;
    case kBoundaryCodeQuestion:
      return words.wh_question != 0 ? kSentenceExclamation : kSentenceYesNoQuestion;
    default:
      return last.emotion_mark == kWordEmotionMark ? kSentenceExclamation : kSentenceStatement;
  }
}

}  // namespace

int32_t BuildWordRecords(SynthSentence* sentence, const PreprocessedSentence& words) {
  const int count = SentenceWordCount(*sentence);
  for (int w = 0; w < count; ++w) {
    SynthWord& word = sentence->words[w];
    if (w >= words.word_count) return 0;  // the preprocessor has no such word
    CopyPreprocessorFields(&word, words.words[w]);
    const int n = ReadPhones(&word, words.words[w].pronunciation);
    if (n == 0) return 0;
    word.phone_count = static_cast<uint8_t>(n);
  }
  for (int w = 0; w < count; ++w) {
    const bool emotion = sentence->emotion != nullptr && sentence->emotion[w] != -1;
    sentence->words[w].emotion_mark = emotion ? kWordEmotionMark : 0;
  }
  sentence->type = count > 0 ? SentenceType(sentence->words[count - 1], words) : kSentenceStatement;
  return 1;
}

}  // namespace qx

int32_t GetPOSTagFromTP_ZR(SynthSentence* sentence, const void* preprocessor) {
  qx::PreprocessedSentence words;
  qx::ReadPreprocessedSentence(preprocessor, &words);
  return qx::BuildWordRecords(sentence, words);
}
