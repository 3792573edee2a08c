// The French token scanner: cuts the next token out of filtered
// Windows-1252 text (a run of letters, a number, a run of one sign, a
// sentence-end sign, a Latin-1 symbol, a say-as tag, a paragraph break or the
// end of the text). The caller's mode switches joining rules on, so that one
// text can be one token for one recogniser and several for another.
#pragma once

#include <cstdint>

#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// Token types.
enum CFrTokenType : uint32_t {
  kTokenNone = 0,
  kTokenLetters = 1,
  kTokenNumber = 2,
  kTokenSigns = 3,
  kTokenSayAsOpen = 4,
  kTokenSayAsClose = 5,
  kTokenSymbol = 6,
  kTokenSentenceSign = 8,
  kTokenBreak = 9,  // a paragraph break or a run of equal end signs
  kTokenEnd = 10,
};

// Scanner modes with rules of their own.
inline constexpr int32_t kModePlain = 0;
inline constexpr int32_t kModeBoundary = 1;
inline constexpr int32_t kModeCardinal = 2;
inline constexpr int32_t kModeDate = 3;
inline constexpr int32_t kModeCurrency = 5;
inline constexpr int32_t kModeTelephone = 6;
inline constexpr int32_t kModeGender = 7;
inline constexpr int32_t kModeFrenchWord = 8;
inline constexpr int32_t kModeUrl = 9;
inline constexpr int32_t kModeSocialSecurity = 10;
inline constexpr int32_t kModeMeasure = 11;
inline constexpr int32_t kModeAbbreviation = 12;
inline constexpr int32_t kModeSayAsDate = 14;
inline constexpr int32_t kModeTimeReader = 15;
inline constexpr int32_t kModeSayAsTelephone = 16;
inline constexpr int32_t kModeAddress = 17;
inline constexpr int32_t kModeSymbol = 18;
inline constexpr int32_t kModeExpression = 19;
inline constexpr int32_t kModeCharacters = 20;

// The longest token text (a NUL follows).
inline constexpr int kCfrMaxTokenText = 29;

struct CFrTPPToken {
  uint32_t blanks;    // characters skipped before the token
  uint32_t newline;   // 1 when exactly one line feed was among them
  uint32_t start;     // offset of the token's first character
  uint32_t end;       // start + length
  uint32_t length;    // length of `text`
  uint32_t consumed;  // input bytes used: the skipped ones and the token's
  uint32_t type;      // CFrTokenType
  char text[36];
  const CFrTPPUserDict* user_dict;  // in: the dictionary the joins of modes 8 and 12 probe
};

// Fills `token` with the token at `text` (whose offset in the sentence is
// `offset`) and returns its consumed count: 0 only for an empty rest of text
// with nothing skipped. Reads `text` up to its terminating NUL only.
uint32_t GetEojeolSameType(CFrTPPToken* token, const char* text, uint32_t offset, int32_t mode);

// The elided words that keep their apostrophe join ("aujourd", "jusqu" ...),
// sorted for a case-insensitive search.
extern const char* const CTA_ELISION_TBL[];
extern const int32_t CTA_ELISION_TBLLEN;

// 1 when an entry of the user dictionary starts at `text`; the scanner's
// joins of hyphens and apostrophes stop before such an entry.
int32_t UserDictEntryStartsAt(const CFrTPPUserDict* dictionary, const char* text);

}  // namespace qx::cfr
