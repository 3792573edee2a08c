// One word of the English preprocessor's sentence record: what the
// recognisers wrote for it and what the analyser adds (parts of speech,
// pronunciation, flags). The analyser reads and completes a table of these.
#pragma once

#include <cstdint>

namespace qx::eng {

// Words per sentence, characters of a word's text and phone codes of its
// pronunciation.
inline constexpr int kTppMaxWords = 100;
inline constexpr int kTppTextSize = 30;  // 29 characters and a NUL
inline constexpr int kTppPronSize = 66;  // 65 phone codes and a NUL
inline constexpr int kTppPosListSize = 4;

// The boundary after a word (EngTPPBoundary).
enum EngTPPBoundary : int32_t {
  kBoundaryNoMark = 0,
  kBoundaryLineBreak = 1,
  kBoundaryPeriod = 2,
  kBoundaryQuestionMark = 3,
  kBoundaryExclamation = 4,
  kBoundaryComma = 5,
  kBoundaryHyphen = 11,
  kBoundaryCommaBeforeToo = 12,
};

// The recogniser that wrote a word (EngTPPCategory); the pipeline copies it
// into its word record.
enum EngTPPCategory : int32_t {
  kCategorySayAsChars = 0,
  kCategorySayAsPos = 1,       // say-as part of speech or phoneme
  kCategoryHighChar = 2,       // a high character read by name
  kCategoryCurrency = 3,
  kCategoryDate = 4,
  kCategoryTime = 5,
  kCategorySocialSecurity = 12,
  kCategoryFraction = 13,
  kCategoryMeasure = 15,
  kCategoryUrl = 16,
  kCategoryAddress = 18,
  kCategorySymbol = 19,
  kCategoryUserDictAlias = 21,
  kCategoryAbbreviation = 22,
  kCategoryOperator = 23,
  kCategoryPlainWord = 24,
  kCategoryUserDict = 25,
  kCategoryTelephone = 27,
  kCategoryNumber = 28,
  kCategoryExpression = 29,
  kCategorySerialNumber = 30,
};

// Address-mark values of a word.
inline constexpr uint16_t kAddressMarkPluralNumber = 1;
inline constexpr uint16_t kAddressMarkCityName = 31;

// A given part of speech is absent when the POS list starts with this byte.
inline constexpr uint8_t kTppNoPos = 255;

struct EngTPPWord {
  uint32_t start;          // offset of the word's first input byte
  uint32_t end;            // offset just behind its last input byte
  uint32_t text_length;    // length of `text`
  int32_t sayas_pause;     // milliseconds from a say-as pause prefix, -1 for none
  int32_t merged_parts;    // analysis results merged into the word
  int32_t clitic_offset;   // offset of a clitic suffix within the text
  int32_t clitic_length;   // its length
  uint16_t analyser_flags; // flags of the word's analysis results, OR-ed
  uint16_t address_mark;   // 1 plural number, 31 word of a city name
  uint16_t multiword_flag; // set by the part-of-speech step
  uint8_t dict_type;       // dictionary type of the first analysis result
  uint8_t class1;          // 'A' letters, 'D' digits, 'S' a sign, 'U' user dictionary
  uint8_t class2;          // 'D' default, 'S' spell, 'Y' pronunciation given, 'A', 'X'
  uint8_t pos_class;       // part-of-speech class from the preprocessing dictionary
  uint8_t word_list_index; // index + 1 in the analyser's word list, 0 when absent
  int32_t category;        // EngTPPCategory of the recogniser that wrote the word
  int32_t boundary;        // EngTPPBoundary after the word
  uint8_t pos_list[kTppPosListSize];  // a given part of speech and 255
  char text[kTppTextSize];
  uint8_t pron[kTppPronSize];         // PhoneCode string; empty when the analyser finds it
};

static_assert(sizeof(EngTPPWord) == 148);

}  // namespace qx::eng
