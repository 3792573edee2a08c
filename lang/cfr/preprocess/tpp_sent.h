// The French preprocessor's sentence record: at most 100 words, each with
// what the recognisers wrote for it (text, span, class letters, category,
// boundary, a pronunciation they already know) and what the analyser adds
// (pronunciation and its source, liaison, dictionary classes and marks).
// There is no separate analyser record: the analyser completes this one.
#pragma once

#include <cstdint>

#include "core/runtime/owners.h"

namespace qx::cfr {

// Words per sentence, bytes of a word's text (29 characters and a NUL) and of
// a pronunciation (64 phone codes and a NUL).
inline constexpr int kCfrMaxWords = 100;
inline constexpr int kCfrTextSize = 30;
inline constexpr int kCfrPronSize = 65;
inline constexpr int kCfrMaxPronLength = kCfrPronSize - 1;

// The category codes the analyser reads or writes (CFrTPPCategory).
enum CFrTPPCategory : uint32_t {
  kCategorySayAsCharacters = 0,
  kCategoryWord = 1,
  kCategoryNumber = 2,
  kCategoryDate = 3,
  kCategoryTime = 4,
  kCategoryCurrency = 5,
  kCategoryTelephone = 6,
  kCategoryUserDict = 7,
  kCategoryUrl = 8,
  kCategorySocialSecurity = 9,
  kCategoryMeasure = 10,
  kCategoryAbbreviation = 11,
  kCategoryBrandAbbreviation = 12,
  kCategoryCommonAbbreviation = 13,
  kCategoryFraction = 14,
  kCategoryPostalCode = 15,
  kCategorySymbol = 16,
  kCategoryExpression = 17,
  kCategoryOperator = 18,
  kCategorySayAsPronunciation = 19,
  kCategoryAliasWord = 20,
  kCategoryEnglish = 21,
};

// The boundary after a word (CFrTPPBoundary), 0 to 8.
enum CFrTPPBoundary : uint32_t {
  kBoundaryNone = 0,
  kBoundaryBreak = 1,
  kBoundaryPeriod = 2,
  kBoundaryQuestion = 3,
  kBoundaryComma = 4,
  kBoundaryTelephoneGroup = 5,
  kBoundarySocialSecurityGroup = 6,
  kBoundaryOperator = 7,
  kBoundaryExclamation = 8,
};

// Bits of a word's pronunciation source.
inline constexpr uint16_t kPronSourceDictionary = 1;  // given, or found in the dictionary
inline constexpr uint16_t kPronSourceRules = 2;       // letter-to-sound rules
inline constexpr uint16_t kPronSourceNumberFix = 4;   // changed by the number-word pass
inline constexpr uint16_t kPronSourceSpelled = 8;     // spelled letter by letter
inline constexpr uint16_t kPronSourceUserDict = 16;   // the user dictionary

struct CFrTPPWord {
  uint32_t start;            // offset of the word's first source byte
  uint32_t end;              // offset just past its source
  uint32_t text_length;      // length of `text`
  int32_t pause;             // milliseconds from a say-as pause prefix, -1 for none
  uint16_t pron_source;      // kPronSource* bits, only ever added
  uint16_t liaison_phone;    // 0, or the phone a following vowel brings out
  int16_t hyphen_position;   // index of the hyphen of a hyphenated word; 0 none
  uint16_t hyphen_joined;    // 1: a part written after a hyphen of the word before ("allez-vous")
  uint16_t reserved2;
  char class1;               // 'A' letters, 'D' digits, 'S' a sign, 'U' user dictionary
  char class2;               // 'D' normal rules, 'S' spell, 'U' pronunciation given, 'E' spell after the dictionary
  uint8_t dict_class1;       // class byte 1 of the dictionary entry
  uint8_t dict_class2;       // class byte 2 of the dictionary entry
  uint8_t word_list_class;   // 1 + index in the word list, 0 when absent
  uint8_t no_liaison;        // the entry forbids liaison before the word
  uint8_t rule_mark;         // the entry's rule flag: a final r is silent
  uint8_t english;           // the pronunciation is in English phone codes
  uint8_t elision;           // the word starts with an elided article or pronoun
  uint8_t english_word;      // said as an English word (in English codes or in French phones)
  uint8_t possessive;        // an English "'s" glued to the word ("Hannah's", "Let's"), said with it
  uint8_t identifier_joined;  // 1: a piece written after an underscore or the "::" of the word before ("user_name", "File::Temp")
  uint32_t category;         // CFrTPPCategory
  uint32_t boundary;         // CFrTPPBoundary after the word
  char text[kCfrTextSize];
  uint8_t pron[kCfrPronSize];              // PhoneCode string; empty: still to be found
  uint8_t pre_liaison_pron[kCfrPronSize];  // the pronunciation before liaison
};

struct CFrTPPUserDict;  // a loaded user dictionary

// One token taken as a candidate by a recogniser that gathers several tokens
// before it decides; the marks and the second letter mean what that
// recogniser makes them mean.
struct CFrTPPTppStr {
  int32_t blanks;        // blanks before the token
  uint32_t start;        // offset of the token's first character
  uint32_t end;          // offset just past the token (or the last token it covers)
  int32_t text_length;   // length of `text`
  uint8_t type;          // scanner type of the token
  uint8_t second_letter;
  uint8_t kind;          // 'N' digits, '-' a separating hyphen, ...
  uint16_t mark1;
  uint16_t mark2;
  uint16_t mark3;
  const char* next;      // the input just past the token
  char text[kCfrTextSize];
  char reading[256];     // the words computed for the candidate
};

inline constexpr int kCfrCandidateCapacity = 20;

// The recognisers' candidate list.
struct CFrTPPTppStrList {
  int32_t count;
  int32_t capacity;
  CFrTPPTppStr items[kCfrCandidateCapacity];
};

struct CFrTPPSent {
  int16_t word_count;      // words in use, 0 to 100
  uint32_t consumed;       // input bytes used by the sentence
  uint32_t url_continues;  // a URL cut at a '/' continues in the next step
  CFrTPPWord words[kCfrMaxWords];
  EngineMemory<CFrTPPTppStrList> candidates;
  CFrTPPUserDict* user_dict;     // not owned; may be null
  // 1 in the scratch record with which a user dictionary's loader reads the
  // alias targets (the plain tokeniser), 0 in every call's record (the full
  // recogniser chain). It lives here, not in the dictionary, because the
  // dictionary is shared by every call that attaches it.
  uint8_t reads_alias_targets;
  // A say-as tag too long for one record is cut between two of its groups:
  // the kind letter of the tag whose rest the next sentence reads first (0
  // for none) and the tag's pause value (-1 for none).
  uint8_t sayas_continues;
  int32_t sayas_pause;
};

}  // namespace qx::cfr
