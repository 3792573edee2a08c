// The English preprocessor's token scanner: skips white space, reads one run
// of characters of one kind (letters, digits, signs, a say-as tag, a high
// character, a sentence mark) and normalises Windows-1252 high characters and
// two-byte symbols on the way. The scan mode names the caller and switches on
// the joining rules only some callers want (U.S.A, 1,000, 21st, 401(k),
// S.&P.). The input is never changed; the token's text holds the normalised
// characters, at most 29 of them.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// Scan modes: the callers.
enum EngTPPScanMode : int32_t {
  kScanGeneral = 0,        // the dispatcher, the alias reader, most look-ahead
  kScanSentenceEnd = 1,    // sentence-boundary detection
  kScanNumber = 2,
  kScanDate = 3,
  kScanTime = 4,
  kScanCurrency = 5,
  kScanTelephone = 6,
  kScanPlainWord = 8,
  kScanUrl = 9,
  kScanSocialSecurity = 10,
  kScanMeasure = 11,
  kScanInitials = 12,      // initials, titles and brand abbreviations
  kScanFraction = 13,
  kScanSsmlDate = 14,
  kScanSayAsTime = 15,
  kScanSsmlTelephone = 16,
  kScanSapiAddress = 17,
  kScanSymbol = 18,
  kScanExpression = 19,
  kScanHighChar = 20,
  kScanAddress = 21,       // addresses and the multi-word table searches
  kScanCityName = 22,
  kScanUserDictBoundary = 23,
  kScanSymbolTest = 24,
  kScanSecondaryAddress = 25,
  kScanBrand = 26,
  kScanCommonAbbr = 27,
  kScanSayAsChars = 28,
  kScanSerialNumber = 29,
};

// Reads one token at `text` (the scan position, NUL-terminated) into
// `token`, which is zero-filled first. `offset` is the position's offset in
// the call's text and is added to every offset written into the token; the
// user dictionary (or null) marks tokens that it holds. `text_begin` is the
// start of the text `text` points into, when known: a rule that looks at the
// byte before the scan position reads it only inside that text (without it
// there is no byte before). Returns the bytes consumed, leading blanks
// included; 0 with type kTokenEnd at the end of the text. With `any_mode`,
// answers there whether every scan mode reads the token alike (false when
// that is not known).
uint32_t GetEojeolSameType(EngTPPToken* token, const char* text, uint32_t offset, int32_t mode,
                           const EngTPPUserDict* dictionary, const char* text_begin = nullptr,
                           bool* any_mode = nullptr);

// The tokens scanned in one text while it is preprocessed: the recognisers
// read the tokens after the one they look at, each in its own scan mode, so
// the same token is asked for again and again. While a memo is in force on
// a thread, GetEojeolSameType keeps the last tokens scanned in its text
// (`text_begin` the memo's text) and gives a token asked for again at the
// same place, offset, mode and user dictionary from the memo; a token that
// every mode reads alike (a plain word or number before a blank) is given
// for the place in any mode. The text must
// not change while the memo is in force. A memo made while another is in
// force replaces it until it ends.
class ScanMemo {
 public:
  explicit ScanMemo(const char* text);
  ~ScanMemo();
  ScanMemo(const ScanMemo&) = delete;
  ScanMemo& operator=(const ScanMemo&) = delete;

  struct Entry {
    const EngTPPUserDict* dictionary;
    uint32_t position;  // of the scan in the memo's text
    uint32_t offset;
    int32_t mode;
    uint32_t consumed;  // what the scan returned; 0 for an empty slot
    EngTPPToken token;
  };
  // Slots chosen by place and mode; a scan replaces what its slot held.
  static constexpr uint32_t kSlots = 64;

  const char* text() const { return text_; }
  Entry& Slot(uint32_t position, int32_t mode) {
    return entries_[(position * 8u + static_cast<uint32_t>(mode)) % kSlots];
  }
  Entry& AnyModeSlot(uint32_t position) { return any_mode_[position % kSlots]; }

  // The tokens of the words before a place of the text (GetPrevTokens), by
  // the place's offset, the mode and the count of words read (2 or 3).
  struct WordsBefore {
    uint32_t offset;
    int32_t mode;
    int32_t words;  // 0 for an empty slot
    EngTPPToken tokens[3];  // the third word back, the second, the nearest
  };
  static constexpr uint32_t kWordsBeforeSlots = 32;
  WordsBefore& WordsBeforeSlot(uint32_t offset, int32_t mode, int32_t words) {
    return words_before_[(offset * 8u + static_cast<uint32_t>(mode) * 2u + static_cast<uint32_t>(words)) %
                         kWordsBeforeSlots];
  }
  // Words before a place that every mode reads alike, by offset and count.
  static constexpr uint32_t kAnyModeWordsSlots = 16;
  WordsBefore& AnyModeWordsBeforeSlot(uint32_t offset, int32_t words) {
    return any_mode_words_[(offset * 2u + static_cast<uint32_t>(words)) % kAnyModeWordsSlots];
  }

  // The memo in force on this thread when its text starts at `text`, else null.
  static ScanMemo* For(const char* text);

 private:
  const char* text_;
  ScanMemo* outer_;
  Entry entries_[kSlots];
  Entry any_mode_[kSlots];
  WordsBefore words_before_[kWordsBeforeSlots];
  WordsBefore any_mode_words_[kAnyModeWordsSlots];
};

// The length a byte takes in a token's text: 0 for a skipped byte, 1 or 2.
int32_t IS_TRANS_HIGH_ASCII_LEN(uint8_t byte);

}  // namespace qx::eng
