// The Korean numeric chain: the entry that tries its members in order at a
// digit, the particle step and span completion after a match, and the plain
// number reading when no member takes the digits.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "lang/kor/preprocess/inserters.h"
#include "lang/kor/preprocess/number_reading.h"
#include "lang/kor/preprocess/numeric_members.h"
#include "lang/kor/preprocess/recognisers.h"
#include "lang/kor/preprocess/tagger_calls.h"
#include "lang/kor/preprocess/token_scanner.h"

namespace qx::kor {

namespace {

// Picks a reading for a run of digits and writes it into the record. KorTPP_IsNumeric asks the
// specialised readers in a fixed order; the first that does not decline decides, and PlainNumber
// takes what is left. The record's open word is the shared state: readers append to it, so the
// word index is noted before a reader runs and Finish completes the span from there. Two tagging
// helpers fill in morphemes around the open word, so that a number can be judged by its
// neighbours.
constexpr uint16_t kCodeNumber = 37;
constexpr uint16_t kCodeDigit = 40;
constexpr uint16_t kCodePrefix = 47;

KortppWord& OpenWord(KortppStruct* record) { return record->words[record->word_count]; }

// Particle step and span completion after a match of n bytes that began in
// word w.
int16_t Finish(const char* text, int32_t offset, KortppStruct* record, int32_t w, int32_t n) {
  // The particle is looked for right behind the match, and its bytes join n before CompleteSpan
  // runs, so the span and the returned count both cover it.
  const int32_t particle = ConvertJosa(text + n, offset + n, record);
  if (particle > 0) n += particle;
  CompleteSpan(record, w, n);
  return static_cast<int16_t>(n);
}

// Mode 4 (English names) for a lone digit or 10 after a Latin letter or a
// word such as 빅; also after a word in Latin letters and a blank when the
// number stands alone, a version or a model (Python 3 [파이썬 쓰리], BIND 9).
// `after`: the text right after the number.
int32_t ChooseMode(const char* number, KortppStruct* record, const char* after) {
  if (!(std::strlen(number) == 1 || std::strcmp(number, "10") == 0)) return kNumSino;
  const KortppWord& open = OpenWord(record);
  // Class E on the last character written selects the English name without calling the tagger.
  if (open.text_length > 0 && open.classes[open.text_length - 1] == 'E') return kNumEnglish;
  if (open.text_length == 0) {
    if (record->word_count == 0) return kNumSino;
    const KortppWord& previous = record->words[record->word_count - 1];
    // With an empty open word the previous word decides. If its end is already set, the number
    // must also be followed by a blank or the end of the text; an end of -1 needs no such check.
    const bool alone = after[0] == '\0' || after[0] == ' ';
    return previous.text_length > 0 && previous.classes[previous.text_length - 1] == 'E' &&
                   (previous.end == -1 || alone)
               ? kNumEnglish
               : kNumSino;
  }
  // The open word has text that does not end in class E, so only its last morpheme can still ask
  // for English. A tagger failure falls back to Sino-Korean.
  if (TagWordsSoFar(record) != 1) return kNumSino;
  const KortppWord& tagged = OpenWord(record);
  if (tagged.morpheme_count == 0) return kNumSino;
  return IsStr(aszForeignWord, tagged.morphemes[tagged.morpheme_count - 1]) >= 0 ? kNumEnglish : kNumSino;
}

// Tries the user dictionary first, then treats four shapes apart: a token at the scanner's limit,
// a leading zero, a number with valid commas, and pieces between commas that do not form one
// number.
int16_t PlainNumber(const char* text, int32_t offset, KortppStruct* record, const char* prefix, int32_t after_end) {
  const int32_t w = record->word_count;
  char buffer[kTokenOutSize];
  const int32_t length = GetEojeolSameType(text, buffer, kScanNumber, nullptr, nullptr);
  if (length <= 0) return kDecline;
  const int16_t user = KorTPP_IsUserDict(text, offset, record, 1, 1, length, after_end);
  if (user > 0) return user;
  if (length == kTokenLimit) {
    // A long run of digits: read digit by digit, piece by piece.
    int32_t consumed = 0;
    for (int32_t piece = length;;) {
      const int32_t before = record->word_count;
      if (InsertSplitNum(buffer, offset + consumed, record, kReadNumber, kCodeDigit, 0, 0) == 0) {
        // Dropping the words of the failed piece keeps the pieces already read. Only a failure on
        // the first piece, with nothing consumed yet, stops the sentence.
        record->word_count = before;
        if (consumed == 0) return 0;
        break;
      }
      consumed += piece;
      if (KorTPP_IsNumChar(text + consumed) == 0) break;
      piece = GetEojeolSameType(text + consumed, buffer, kScanNumber, nullptr, nullptr);
      if (piece <= 0) break;
    }
    return Finish(text, offset, record, w, consumed);
  }
  // 007 is read digit by digit, while 0 and 0.5 go on to the ordinary number reading.
  if (buffer[0] == '0' && buffer[1] != '\0' && buffer[1] != '.') {
    int32_t consumed = length;
    // For 007.5 the token is scanned again as digits only, and just that length is consumed, so
    // the point and what follows stay in the text.
    if (std::strchr(buffer, '.') != nullptr) consumed = GetEojeolSameType(text, buffer, kScanDigits, nullptr, nullptr);
    if (CloseWord(record, -1) == 0) return 0;
    if (InsertSplitNum(buffer, offset, record, kReadNumber, kCodeDigit, 0, 0) == 0) return 0;
    return Finish(text, offset, record, w, consumed);
  }
  char digits[kTokenOutSize];
  const bool has_prefix = prefix != nullptr && prefix[0] != '\0';
  if (IsValidComma(buffer, digits) != 0) {
    // The range word stays attached to the open word, which holds the first value; another prefix
    // starts a word of its own.
    if (has_prefix && std::strcmp(prefix, "\xBF\xA1\xBC\xAD" /* 에서 */ /* the range word */) != 0 && CloseWord(record, -1) == 0) return 0;
    // The mode is chosen before the prefix is written, because afterwards the open word would end
    // in the prefix and hide the word that calls for English.
    const int32_t mode = ChooseMode(digits, record, text + length);
    if (has_prefix) {
      // CheckOperator rewrites the word in place and needs 16 bytes, so the prefix is copied out
      // of the caller's constant text first.
      char word[16];
      std::snprintf(word, sizeof word, "%s", prefix);
      CheckOperator(word, "", record);
      if (InsertEojeol(word, offset, record, 'H', kReadUnit, kCodePrefix) <= 0) return 0;
    }
    if (InsertNum(digits, "", offset, record, mode, kReadNumber, kCodeNumber, 0, 0, 0) == 0) return 0;
    return Finish(text, offset, record, w, length);
  }
  if (has_prefix && CloseWord(record, -1) == 0) return 0;
  char piece[kTokenOutSize];
  for (const char* rest = buffer; *rest != '\0';) {
    rest += GetNumSplitComma(rest, piece);
    const int32_t mode = ChooseMode(piece, record, text + length);
    if (InsertNum(piece, "", offset, record, mode, kReadNumber, kCodeNumber, 0, 0, 0) == 0) {
      return 0;
    }
    // The comma is written only while text remains, so it separates pieces and does not follow the
    // last one.
    if (*rest != '\0' && Insert1Syllable(",", offset, record, ',', kReadNumber, kCodeMark) == 0) return 0;
  }
  return Finish(text, offset, record, w, length);
}

}  // namespace

// Counts a non-empty open word as finished for the length of the tagger call, so that it is tagged
// with the words before it, then takes the count back. Callers can go on writing into the same
// word and find its morphemes still at words[word_count].
int32_t TagWordsSoFar(KortppStruct* record) {
  // The raised count must still index a slot of the array, so a record this full is refused before
  // anything changes.
  if (record->word_count >= kMaxTppWords - 1) return -1;
  KortppWord& open = OpenWord(record);
  const int32_t n = std::clamp(open.text_length, 0, kTppWordTextSize - 1);
  open.text[n] = '\0';
  open.classes[std::min(n, kTppCodeSize - 1)] = '\0';
  open.morpheme_count = 0;
  const bool counted = open.text_length > 0;
  if (counted) ++record->word_count;
  const int32_t result = CallTaggerBeforeSent(record, "", "", 0);
  if (counted) --record->word_count;
  return result;
}

int32_t TagWordsAfter(const char* text, const char* prefix, const char* prefix_classes, int32_t limit,
                      KortppStruct* record) {
  // Clears limit + 1 slots, the open word included: a limit of 1 clears two. Morphemes left by an
  // earlier call could otherwise pass for the new context.
  for (int32_t w = record->word_count; w < kMaxTppWords && w <= record->word_count + limit; ++w) {
    record->words[w].morpheme_count = 0;
  }
  if (record->word_count >= kMaxTppWords - 1) return -1;
  return CallTaggerAfterSent(text, prefix, prefix_classes, limit, record);
}

int16_t KorTPP_IsNumeric(const char* text, int32_t offset, KortppStruct* record, int32_t mode, const char* prefix,
                         int32_t after_end) {
  if (KorTPP_IsNumChar(text) == 0) return kDecline;
  // A digit met with after_end set stops the sentence here, so the calls below run with after_end
  // at zero.
  if (after_end != 0) return 0;
  const int32_t w = record->word_count;
  int32_t too_long = 0;
  int16_t result = KorTPP_IsCarNum(text, offset, record, 0, &too_long);
  if (result == 0) return 0;
  if (result > 0) return Finish(text, offset, record, w, result);
  int32_t want_particle = 0;
  result = KorTPP_IsUnit(text, offset, record, prefix, &too_long, &want_particle);
  if (result == 0) return 0;
  if (result > 0) {
    // The unit reader says whether a particle may follow. Without that request the span is
    // completed at once and the particle step is skipped.
    if (want_particle == 1) return Finish(text, offset, record, w, result);
    CompleteSpan(record, w, result);
    return result;
  }
  if (mode == 2) {
    // The order settles overlaps: a token such as 3-1 can suit both the address and the score
    // reader, and the earlier one is asked first. The x given to the telephone reader is neither
    // an opening bracket nor a plus, so its checks for those two do not apply.
    const auto members = {
        +[](const char* t, int32_t o, KortppStruct* r, int32_t* l) { return KorTPP_IsAddress(t, o, r, l); },
        +[](const char* t, int32_t o, KortppStruct* r, int32_t* l) { return KorTPP_IsPhone(t, o, r, 'x', 0, l, 0); },
        +[](const char* t, int32_t o, KortppStruct* r, int32_t* l) { return KorTPP_IsScore(t, o, r, l); },
        +[](const char* t, int32_t o, KortppStruct* r, int32_t* l) { return KorTPP_IsDate(t, o, r, 0, l); },
        +[](const char* t, int32_t o, KortppStruct* r, int32_t* l) { return KorTPP_IsTime(t, "", o, r, 0, l); },
        +[](const char* t, int32_t o, KortppStruct* r, int32_t* l) { return KorTPP_IsJuminNo(t, o, r, l); },
        +[](const char* t, int32_t o, KortppStruct* r, int32_t* l) { return KorTPP_IsNumForm(t, o, r, l); },
        +[](const char* t, int32_t o, KortppStruct* r, int32_t* l) { return KorTPP_IsSplitNum(t, o, r, l); },
    };
    for (auto member : members) {
      result = member(text, offset, record, &too_long);
      if (result == 0) return 0;
      if (result > 0) return Finish(text, offset, record, w, result);
    }
    // The URL result is returned as it is, without the particle step or span completion of Finish.
    result = KorTPP_IsUrl(text, offset, record, 0, after_end);
    if (result >= 0) return result;
  }
  return PlainNumber(text, offset, record, prefix, after_end);
}

}  // namespace qx::kor
