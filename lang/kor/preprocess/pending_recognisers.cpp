// Chain members whose readers are not part of this library yet: the say-as
// reader, currency, units, dates, times, URLs, English words and title
// indexes decline everything. The symbol reader reads only the
// sentence marks and the comma, which it attaches to the word before them,
// so that sentences end at their punctuation.
#include "lang/kor/preprocess/inserters.h"
#include "lang/kor/preprocess/numeric_members.h"
#include "lang/kor/preprocess/recognisers.h"

namespace qx::kor {

int16_t KorTPP_IsSayAs(const char*, int32_t, KortppStruct*, int32_t) { return kDecline; }
int16_t KorTPP_IsUrl(const char*, int32_t, KortppStruct*, int32_t, int32_t) { return kDecline; }
int16_t KorTPP_IsEngDict(const char*, int32_t, KortppStruct*, int32_t, int32_t, int32_t) { return kDecline; }
int16_t KorTPP_IsTitleIndex(const char*, int32_t, KortppStruct*, int32_t) { return kDecline; }

int16_t KorTPP_IsProcSymbol(const char* text, int32_t offset, KortppStruct* record, int32_t /*after_end*/) {
  const char c = text[0];
  if (c != '.' && c != '?' && c != '!' && c != ';' && c != ',') return kDecline;
  if (InsertChar(c, offset, record, 0, kCodeMark) == 0) return 0;
  // The mark's byte joins the span of the word it was attached to.
  int32_t w = record->word_count;
  if (record->words[w].text_length == 0 && w > 0) --w;  // attached to the closed word before
  KortppWord& word = record->words[w];
  if (word.text_length > 0 && word.start >= 0 && word.end < offset) {
    word.end = offset;
    CompleteSpan(record, w, 0);
  }
  return 1;
}

}  // namespace qx::kor
