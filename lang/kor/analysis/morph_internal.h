// The morphological analyser's steps shared by the search, the irregular
// rules and the unknown-word model: the letter view of the top segment, the
// candidate table, the connection test and the entering of dictionary fields.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "lang/kor/analysis/tagger.h"

namespace qx::kor::detail {

// A trigger row of the irregular rules: an n-gram of Kimmo letters and up to
// three rules (-1 none).
struct IrrRow {
  std::string_view key;
  int32_t rule[3];
};
// The trigger rows of the n-grams of one length, sorted by key bytes for the
// binary search.
struct IrrTable {
  const IrrRow* rows;
  int32_t count;
};
// Lengths 1 to 5.
extern const std::array<IrrTable, 5> irrTable;
// The letter a rule marks: the n-gram's last letter plus the shift.
extern const std::array<int32_t, kIrrRuleCount> irrShift;

// Which fields of a looked-up span become candidates.
enum class FieldFilter : uint8_t {
  kAll,          // every 'T', 'P' and 'R' field
  kStems,        // predicate stems of one irregular class
  kStemsIeo,     // predicate stems, "pp" or "ep", regular
  kEndings,      // endings, regular
  kEndingsNoEn,  // endings other than "en", regular
};

// The letters of the top segment's view in position order: the run's own
// letters, with the inserted letters of a rule's segment in place of those
// they stand for. Returns their count.
int32_t SegmentLetters(const KorTaggerStruct& record, int16_t* indices);
// The letter of the view whose end is `position`, or 'x'.
char LetterBefore(const KorTaggerStruct& record, int32_t position);
// True when an allomorph with the tag may follow the letter.
bool AllomorphFits(char before, char tag, const char* text);
// Syllables a Kimmo text opens (as the letter records count them).
int32_t SyllablesOf(const char* kimmo);
// The letter record marks of a letter given the letter before it; returns
// whether the letter opens a syllable.
bool LetterMarks(char letter, char previous, char* start_mark, char* end_mark);

// Appends a candidate; its index, or -1 when the table is full.
int32_t MakeMor(KorTaggerStruct& record, int16_t level, int16_t start, int16_t end, int16_t reach,
                const int16_t* right, const char* text, double prob, char tag, char irr, const char* compound,
                int16_t first_syllable, int16_t last_syllable);
// Collects into `right` (ended by -1) the candidates that may follow a
// morpheme with `left_tag` ending at `position`; returns the end position
// (moved over a linking vowel) and sets the reach (-1 for none).
int32_t ConTest(KorTaggerStruct& record, int16_t* reach, int16_t* right, int32_t position, char left_tag,
                int16_t* last_syllable);
// Enters the fields of the top segment's span.
int32_t PutEntry(KorTaggerStruct& record, const char* text, KorDicField* fields, const double* probs,
                 const char* boundary, int16_t first_syllable, int16_t last_syllable, int32_t count,
                 FieldFilter filter, char irr_class);
// The text of the top segment's span (at most 60 letters) with its first
// and last syllable numbers.
void MakeWord(char* out, const KorTaggerStruct& record, int16_t* first_syllable, int16_t* last_syllable);

int32_t MakeOneWSM(KorTaggerStruct& record, const WordSegment& segment);
int32_t WSMPop(KorTaggerStruct& record);

// Runs the irregular rule on letter `a` (a span starting there reaches the end).
int32_t RunIrregular(KorTaggerStruct& record, int32_t rule, int32_t a);

}  // namespace qx::kor::detail
