// Writers into the Korean preprocessor's record: a character, a syllable, a
// string, a word break, English letters and digits read one by one, Hanja
// names and words; the span completion that gives every word of one source
// token that token's span; and the sentence-end test.
//
// Results: 1 (or bytes) for success, 0 when a limit of the record refused the
// write (nothing is written past the limits), -1 when the input is not of the
// inserter's kind.
#pragma once

#include <cstdint>

#include "lang/kor/preprocess/kortpp.h"

namespace qx::kor {

// Reading codes the inserters write.
inline constexpr uint16_t kCodeMark = 46;        // '.' and ','
inline constexpr uint16_t kCodeHangulText = 45;  // a Hangul syllable, a Hanja reading
inline constexpr uint16_t kCodeUserText = 54;    // user-dictionary text
inline constexpr uint16_t kCodeLetterName = 53;  // English letters read one by one
inline constexpr uint16_t kCodeHanName = 42;
inline constexpr uint16_t kCodeHanSplit = 43;

// Closes the open word (NUL-terminating it) and opens the next one with
// `next_start`, or with the closed word's span when `inherit`. 1; 0 when
// refused; an empty open word is left as it is (1).
int32_t CloseWord(KortppStruct* record, int32_t next_start, bool inherit = false);
// Whether CloseWord would close the open word now (an empty open word
// always passes: closing it does nothing).
bool CanCloseWord(const KortppStruct* record);
// Whether a comma written now through InsertChar could still be followed by
// the word break that ends its word. A reader that would otherwise write the
// comma and then meet a full record answers 0 first, writing nothing.
bool CommaCanClose(const KortppStruct* record);
int32_t InsertBlank(KortppStruct* record, int32_t start, int32_t ignored);
int32_t InsertChar(char c, int32_t position, KortppStruct* record, int32_t reading_type, uint16_t code);
int32_t Insert1Syllable(const char* text, int32_t position, KortppStruct* record, char class_letter,
                        int32_t reading_type, uint16_t code);
int32_t InsertEojeol(const char* text, int32_t position, KortppStruct* record, char class_letter,
                     int32_t reading_type, uint16_t code);
void InsertOldEnd(KortppWord* words, int32_t index, int32_t last, int32_t increase);
// Span completion after a match that consumed `consumed` bytes; `w` is the
// word the match began in.
void CompleteSpan(KortppStruct* record, int32_t w, int32_t consumed);
int32_t InsertSplitEng(const char* letters, KortppStruct* record, int32_t position, char class_letter,
                       int32_t reading_type, uint16_t code);
int32_t InsertEngSplit(const char* from, const char* to, int32_t position, KortppStruct* record);
int32_t InsertSplitNum(const char* digits, int32_t position, KortppStruct* record, int32_t reading_type,
                       uint16_t code, int32_t forced_break, int32_t mode);
int32_t InsertNumberSplitTag(const char* digits, int32_t position, KortppStruct* record, int32_t length,
                             int32_t kind, int32_t forced_break, int32_t mode);
int32_t InsertHanName(const char* from, const char* to, int32_t position, KortppStruct* record);
int32_t InsertHanSplit(const char* from, const char* to, int32_t position, KortppStruct* record);

// 1 when the sentence ends at text, -1 when not, 0 when a refused word break
// stopped the test.
int32_t KorTPP_IsSentEnd(const char* text, int32_t offset, KortppStruct* record);
int32_t IsNoSentenceEnd(const char* after_period, const KortppStruct* record);
// `out` needs kTokenOutSize bytes.
int32_t IsEngNextNum(const char* text, char* out);
int32_t IsPrevEng(const KortppStruct* record);
int32_t GetNextWord(const KortppStruct* record, int32_t word, int32_t morpheme, char* out);
int32_t IsPrevForeign(KortppStruct* record);

// The letter names A..Z and the digit names 0..9 (CP949).
extern const char* const EngHangul[26];
extern const char* const Digit_Id[10];
extern const char* const aszCountry[];
extern const char* const aszCurrency[];
extern const char* const aszForeignWord[];

}  // namespace qx::kor
