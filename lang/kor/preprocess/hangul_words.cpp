// The two ends of the Korean recogniser chain: user-dictionary matches,
// which write an entry's target instead of its source, and Hangul words, the
// catch-all that copies syllables and breaks words at everything else.
#include <cstring>

#include "lang/kor/preprocess/inserters.h"
#include "lang/kor/preprocess/recognisers.h"
#include "lang/kor/preprocess/token_scanner.h"

namespace qx::kor {

namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The match of `length` bytes ends inside a run of Latin letters or digits.
bool EndsInsideRun(const char* text, const char* source, int32_t length) {
  // `next` is the character of the text behind the match. An entry "AB" is refused in "ABC" but
  // not in "AB1", since a letter followed by a digit does not continue the run. At the end of the
  // text nothing matches.
  const char* next = text + length;
  const int32_t next_type = CodeTypeAt(next);
  const bool two_byte_end = length >= 2 && (static_cast<uint8_t>(source[length - 1]) & 0x80) != 0;
  if (two_byte_end) {
    const int32_t type = get_codetype(CodeAt(source + length - 2));
    // An entry ending in Hangul or another two-byte character may be followed by anything, such as
    // a particle.
    if (type != kCodeWideLetter && type != kCodeWideDigit) return false;
    if (next_type == type) return true;
    return next_type < 0 && (type == kCodeWideLetter ? IsAsciiLetter(*next) : IsAsciiDigit(*next));
  }
  const char last = source[length - 1];
  if (IsAsciiLetter(last)) return (next_type < 0 && IsAsciiLetter(*next)) || next_type == kCodeWideLetter;
  if (IsAsciiDigit(last)) return (next_type < 0 && IsAsciiDigit(*next)) || next_type == kCodeWideDigit;
  return false;
}

// A match never reaches over the markup's in-band codes: entries apply to
// the text only.
bool CoversInBandCode(const char* text, int32_t length) {
  // Goes character by character, so the trail of one character and the lead of the next are not
  // taken for a code.
  for (int32_t i = 0; i < length && text[i] != '\0'; i += IsTwoByte(text + i) ? 2 : 1) {
    if (IsTwoByte(text + i) && IsInBandCode(text + i)) return true;
  }
  return false;
}

}  // namespace

// A positive result is the number of source bytes used, kDecline means that the entry does not
// apply here, and 0 stops. Each kDecline is returned before the record is changed, so the position
// can still be tried by others.
int16_t KorTPP_IsUserDict(const char* text, int32_t offset, KortppStruct* record, int32_t no_span,
                          int32_t allow_digit, int32_t min_length, int32_t after_end) {
  const KorTppUserDict* dictionary = record->user_dict;
  if (dictionary == nullptr || dictionary->count < 0) return kDecline;
  if (allow_digit == 0 && KorTPP_IsNumChar(text) != 0) return kDecline;
  const int32_t index = KorTPP_search_userdict(text, dictionary);
  if (index < 0 || index >= dictionary->count) return kDecline;
  const KorTppUserDictEntry& entry = dictionary->entries[index];
  if (CoversInBandCode(text, entry.source_length)) return kDecline;
  if (after_end != 0) return 0;
  if (min_length > 0 && entry.source_length < min_length) return kDecline;
  // The room for the whole target is checked before the first syllable is written.
  if (record->output_count + entry.target_length > kBreakOutputLimit) return 0;
  if (EndsInsideRun(text, entry.source, entry.source_length)) return kDecline;
  // Two entries never share a word.
  const KortppWord& current = record->words[record->word_count];
  // 'Z' is the class given to target syllables below, so a word ending in it came from an earlier
  // entry.
  if (current.text_length > 0 && current.classes[current.text_length - 1] == 'Z' && CloseWord(record, -1) == 0) {
    return 0;
  }
  if (IsSkipTarget(entry.target)) {
    if (CloseWord(record, -1) == 0) return 0;
    return static_cast<int16_t>(entry.source_length);
  }
  // Taken before the loop, because blanks and commas in the target close words and move word_count
  // on; the span has to start at the first word written.
  const int32_t w = record->word_count;
  const char* target = entry.target;
  for (int32_t i = 0; target[i] != '\0';) {
    const char c = target[i];
    if (c == '.' || c == ',') {
      if (InsertChar(c, offset, record, 0, kCodeMark) == 0) return 0;
      if (c == ',' && CloseWord(record, -1) == 0) return 0;
      ++i;
      continue;
    }
    if (c == ' ') {
      // The flag differs for a final blank: "a b" passes true, "a " passes false.
      const bool last = target[i + 1] == '\0';
      if (CloseWord(record, -1, !last) == 0) return 0;
      ++i;
      continue;
    }
    if (Insert1Syllable(target + i, offset, record, 'Z', 0, kCodeUserText) == 0) return 0;
    i += IsTwoByte(target + i) ? 2 : 1;
  }
  if (no_span == 0) CompleteSpan(record, w, entry.source_length);
  return static_cast<int16_t>(entry.source_length);
}

int16_t KorTPP_IsHangul(const char* text, int32_t offset, KortppStruct* record, int32_t after_end) {
  // This function never declines: a Hangul syllable is written, and any other character closes the
  // word and is passed over, so the scan moves on. 0 means no room, a failed call or Hangul after
  // the end.
  if (record->output_count >= kHangulOutputLimit) return 0;
  if (IsHangulAt(text)) {
    if (after_end != 0) return 0;
    if (Insert1Syllable(text, offset, record, 'H', 0, kCodeHangulText) == 0) return 0;
    CompleteSpan(record, record->word_count, 2);
    return 2;
  }
  const bool two = IsTwoByte(text);
  // A one-byte character clears the period flag; a two-byte one leaves it as it was.
  if (!two) record->period_flag = 0;
  if (CloseWord(record, -1) == 0) return 0;
  return two ? 2 : 1;
}

}  // namespace qx::kor
