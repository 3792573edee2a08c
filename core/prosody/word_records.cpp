#include "core/prosody/word_records.h"

#include "core/prosody/prosody_language.h"
#include "core/runtime/language.h"
#include "core/unitdb/phone_tables.h"

namespace qx {
namespace {

// The pronunciation marks of US English, for a language without prosody
// constants.
constexpr ProsodyLanguage kDefaultMarks{};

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

bool IsPhone(const ProsodyLanguage& marks, uint8_t code) {
  return code >= 1 && code <= marks.last_phone_code;
}

// Whether the non-rhotic r at pronunciation[k] is spoken: at the end of the
// string always; before a link mark, when the mark ends the string or a vowel
// follows it; otherwise only before a vowel.
bool KeepsNonRhoticR(const ProsodyLanguage& marks, const uint8_t* pronunciation, int k) {
  const PhoneTables* tables = CurrentLanguage().phone_tables;
  const auto vowel = [&](uint8_t code) {
    return IsPhone(marks, code) && tables != nullptr && tables->pcPhoneVowel[code] != 0;
  };
  if (k + 1 >= kMaxWordPhones || pronunciation[k + 1] == 0) return true;
  const uint8_t next = pronunciation[k + 1];
  if (next == marks.pron_link || next == marks.pron_word_break) {
    if (k + 2 >= kMaxWordPhones || !IsPhone(marks, pronunciation[k + 2])) return true;
    return vowel(pronunciation[k + 2]);
  }
  return vowel(next);
}

// Reads the phone codes of the pronunciation (at most its first 65 bytes).
// Returns the phone count.
int ReadPhones(SynthWord* word, const uint8_t* pronunciation) {
  if (pronunciation == nullptr) return 0;
  const ProsodyLanguage* language = CurrentProsody();
  const ProsodyLanguage& marks = language != nullptr ? *language : kDefaultMarks;
  int n = 0;
  for (int k = 0; k < kMaxWordPhones; ++k) {
    const uint8_t code = pronunciation[k];
    if (code == marks.pron_link || code == marks.pron_word_break) {
      if (n > 0) word->link_marks[n - 1] = code == marks.pron_link ? kLinkJoin : kLinkWordBreak;
    } else if (marks.non_rhotic_r != 0 && code == marks.non_rhotic_r &&
               !KeepsNonRhoticR(marks, pronunciation, k)) {
      // Dropped with the link mark after it.
      if (k + 1 < kMaxWordPhones &&
          (pronunciation[k + 1] == marks.pron_link || pronunciation[k + 1] == marks.pron_word_break))
        ++k;
    } else if ((marks.pron_flap != 0 && code == marks.pron_flap) || IsPhone(marks, code)) {
      word->phones[n] = code;
      word->phone_flags[n] = marks.pron_flap != 0 && code == marks.pron_flap ? 1 : 0;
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
