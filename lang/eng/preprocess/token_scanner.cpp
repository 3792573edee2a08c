/*
 * Cuts the input text into typed tokens, one per call, under joining rules that depend on the scan
 * mode. GetEojeolSameType first asks the thread's current ScanMemo, if it covers the text, and
 * otherwise lets a Scanner read the token. Scanner skips the blanks, then loops over the bytes:
 * letters, digits, high bytes, two-byte characters and signs each have a reader that appends to
 * the token's text and says whether the token goes on. Two counts run side by side, the input
 * bytes taken and the text bytes written, because a converted character may differ in length from
 * its source. AnyMode then decides whether the result may be remembered for all modes or for its
 * own mode alone.
 */
#include "lang/eng/preprocess/token_scanner.h"

#include <cstring>

#include "lang/eng/analysis/phones.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/tpp_tables.h"
#include "lang/eng/preprocess/user_dict.h"

namespace qx::eng {
namespace {

// A word stops before its spelled length (letter names and a pause each)
// would exceed this, so that it can always be spelled within one
// pronunciation field.
constexpr int32_t kMaxSpelledLength = 64;
// A run of full-width letters or digits.
constexpr uint32_t kMaxFullWidthBytes = 28;

// strchr also finds the closing zero of its set, so the zero byte has to be ruled out first;
// IsOneOf does the same.
bool IsSignChar(uint8_t b) { return b != 0 && std::strchr("~`@#$%&^_|,:'+-*/={}[]()<>\\\"", b) != nullptr; }
bool IsSentenceMark(uint8_t b) { return b == '.' || b == '?' || b == '!' || b == ';'; }
bool IsLetter(uint8_t b) { return TppIsLetter(static_cast<char>(b)); }
bool IsDigit(uint8_t b) { return TppIsDigit(static_cast<char>(b)); }
bool IsWhite(uint8_t b) { return TppIsWhite(static_cast<char>(b)); }
bool IsOneOf(uint8_t b, const char* set) { return b != 0 && std::strchr(set, b) != nullptr; }
bool IsValidHigh(uint8_t b) { return b >= 0x80 && ValidHighAscii[b - 0x80] != 0; }
// 0xD7 and 0xF7 lie inside the range of letters but are left out, as ConvertHigh turns them into
// signs.
bool IsLetterLikeHigh(uint8_t b) {
  return (b >= 0xC0 && b != 0xD7 && b != 0xF7) || b == 0x8A || b == 0x8C || b == 0x9A || b == 0x9C || b == 0x9F;
}
// Folds ASCII letters only; high bytes must match exactly.
bool EqualsI(uint8_t a, char b) {
  const auto lower = [](uint8_t c) { return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c - 'A' + 'a') : c; };
  return lower(a) == lower(static_cast<uint8_t>(b));
}
// The second byte is the ASCII letter with its top bit set: 0xC1 stands for 'A' (0x41) and 0xE1
// for 'a' (0x61). Full-width digits follow the same scheme from 0xB0 for '0'.
bool IsFullWidthLetter(uint8_t first, uint8_t second) {
  return first == 0xA3 && ((second >= 0xC1 && second <= 0xDA) || (second >= 0xE1 && second <= 0xFA));
}
bool IsFullWidthDigit(uint8_t first, uint8_t second) { return first == 0xA3 && second >= 0xB0 && second <= 0xB9; }

// What a valid high byte becomes in a token's text.
enum class HighKind { kLetter, kSign, kKept };
// The text is null for kKept, where the caller stores the byte itself.
struct HighForm {
  const char* text;
  HighKind kind;
};
HighForm ConvertHigh(uint8_t b, bool after_letter, bool before_letter) {
  constexpr HighKind L = HighKind::kLetter;
  constexpr HighKind S = HighKind::kSign;
  switch (b) {
    case 0x80: return {"\xA2\xE6", S};
    case 0x82: case 0x8B: case 0x91: case 0x92: case 0x9B: return {"'", S};
    case 0x84: case 0x93: case 0x94: case 0xAB: case 0xBB: return {"\"", S};
    case 0x85: return {"\xA1\xA6", S};
    case 0x89: return {"\xA2\xB6", S};
    case 0x8A: case 0x9A: return {"sh", L};
    case 0x8C: case 0x9C: return {"oe", L};
    case 0x96: return {"-", S};
    case 0x97: return {"--", S};
    case 0x99: return {"\xA2\xE2", S};
    case 0x9F: case 0xDD: case 0xDE: case 0xFD: case 0xFE: case 0xFF: return {"y", L};
    case 0xA0: return {" ", S};
    case 0xA2: return {"\xA1\xCB", S};
    case 0xA3: return {"\xA1\xCC", S};
    case 0xA5: return {"\xA1\xCD", S};
    case 0xA6: return {"|", S};
    case 0xA7: return {"\xA1\xD7", S};
    case 0xAE: return {"\xA2\xE7", S};
    case 0xB0: return {"\xA1\xC6", S};
    case 0xB1: return {"\xA1\xBE", S};
    case 0xB2: return {"\xA9\xF7", S};
    case 0xB3: return {"\xA9\xF8", S};
    case 0xB9: return {"\xA9\xF6", S};
    case 0xB5: return {"\xA5\xEC", S};
    case 0xBC: return {"\xA8\xF9", S};
    case 0xBD: return {"\xA8\xF6", S};
    case 0xBE: return {"\xA8\xFA", S};
    // The one byte whose reading depends on its neighbours: a letter next to another letter, a
    // symbol when it stands alone.
    case 0xC5: return after_letter || before_letter ? HighForm{"a", L} : HighForm{"\xA1\xCA", S};
    case 0xC6: case 0xE6: return {"ae", L};
    case 0xC7: case 0xE7: return {"c", L};
    case 0xD0: case 0xF0: return {"th", L};
    case 0xD1: case 0xF1: return {"n", L};
    case 0xD7: return {"\xA1\xBF", S};
    case 0xDF: return {"ss", L};
    case 0xF7: return {"\xA1\xC0", S};
    default: break;
  }
  if ((b >= 0xC0 && b <= 0xC4) || (b >= 0xE0 && b <= 0xE5)) return {"a", L};
  if ((b >= 0xC8 && b <= 0xCB) || (b >= 0xE8 && b <= 0xEB)) return {"e", L};
  if ((b >= 0xCC && b <= 0xCF) || (b >= 0xEC && b <= 0xEF)) return {"i", L};
  if ((b >= 0xD2 && b <= 0xD6) || b == 0xD8 || (b >= 0xF2 && b <= 0xF6) || b == 0xF8) return {"o", L};
  if ((b >= 0xD9 && b <= 0xDC) || (b >= 0xF9 && b <= 0xFC)) return {"u", L};
  return {nullptr, HighKind::kKept};  // 0x83, 0xA4, 0xA9, 0xB6: the byte itself
}

// What a joining rule decided. After kJoined the reading loop goes on with the next byte, after
// kEnd the token is closed. kNone means that no rule applied; Read then still lets a letter-like
// high byte continue the word.
enum class Join { kNone, kJoined, kEnd };

// Reads one token from a zero-terminated text. An object serves for a single Scan, as the counters
// are set only at construction, and AnyMode is meaningful after that Scan.
class Scanner {
 public:
  Scanner(EngTPPToken* token, const char* text, uint32_t offset, int32_t mode, const EngTPPUserDict* dictionary,
          const char* text_begin)
      : token_(token), p_(text), offset_(offset), mode_(mode), dictionary_(dictionary), text_begin_(text_begin) {}

  uint32_t Scan() {
    std::memset(token_, 0, sizeof *token_);
    bool check_user_dict = Read();
    // CutBack lowers the length but leaves the dropped bytes in place, so the text has to be
    // closed here.
    token_->text[length_] = '\0';
    if (token_->type == kTokenEnd || token_->type == kTokenParagraph || token_->type == kTokenSayAsOpen ||
        token_->type == kTokenSayAsClose) {
      check_user_dict = false;
    }
    // The lookup uses the finished text, after joins and conversions, first with case and then
    // without.
    if (check_user_dict && dictionary_ != nullptr && length_ > 0 &&
        (EngTPP_Search_UserDict_CS(dictionary_, token_->text, 0) >= 0 ||
         EngTPP_Search_UserDict_CI(dictionary_, token_->text, 0) >= 0)) {
      token_->userdict_mark = 1;
    }
    // Exactly one line feed counts as a new line; two or more have already made the token a
    // paragraph.
    token_->newline = line_feeds_ == 1 ? 1 : 0;
    token_->blanks = blanks_;
    token_->consumed = c_;
    // An end or paragraph token made of blanks alone never called Start, so it is placed behind
    // the blanks with an empty extent.
    token_->start = started_ ? token_->start : offset_ + c_;
    // The blanks all lie before the start. With offset 10 and "  cat", start is 12, five bytes are
    // taken, and end is 12 + 5 - 2 = 15.
    token_->end = token_->start + c_ - blanks_;
    token_->length = length_;
    return c_;
  }

  // Whether every scan mode reads the token just scanned alike: a run of
  // ASCII letters or of digits right after the blanks, ended by a blank or
  // the text's end, which no mode's joining rule takes further ("United"
  // aside, which the address modes join with a following "States").
  bool AnyMode() const {
    const uint32_t type = token_->type;
    // Joined and plain ASCII bytes take one input byte for each text byte; a different count shows
    // that something was converted.
    if ((type != kTokenLetters && type != kTokenDigits) || length_ == 0 || c_ - blanks_ != length_) return false;
    const uint8_t after = Here();
    if (after != '\0' && !IsWhite(after)) return false;
    for (uint32_t i = blanks_; i < c_; ++i) {
      // Equal counts are not enough: a high byte turned into "e" also takes one byte for one, and
      // a joined "-" or "." does too. The input bytes themselves are therefore tested.
      const auto b = static_cast<uint8_t>(p_[i]);
      if (type == kTokenLetters ? !IsLetter(b) : !IsDigit(b)) return false;
    }
    return !TextIs("United");
  }

 private:
  // The byte k places after the scan point, or 0 when the text ends before it.
  uint8_t Ahead(uint32_t k) const {
    // Tests each byte on the way, so a lookahead never runs past the closing zero.
    for (uint32_t i = 0; i < k; ++i) {
      if (p_[c_ + i] == '\0') return 0;
    }
    return static_cast<uint8_t>(p_[c_ + k]);
  }
  uint8_t Here() const { return static_cast<uint8_t>(p_[c_]); }
  // The byte before the scan point, 0 when there is none.
  uint8_t Before() const {
    // Within the token the previous byte is known. At its first byte the text may be looked at
    // backwards only when the caller has said where it begins.
    if (c_ > 0) return static_cast<uint8_t>(p_[c_ - 1]);
    if (text_begin_ != nullptr && p_ > text_begin_) return static_cast<uint8_t>(p_[-1]);
    return 0;
  }

  void Start() {
    // A token may pass through several readers, as a word with an accented letter does; the first
    // call fixes the start.
    if (!started_) {
      started_ = true;
      token_->start = offset_ + c_;
    }
  }
  bool HasChar(char ch) const { return std::memchr(token_->text, ch, length_) != nullptr; }
  bool TextIs(const char* word) const {
    return length_ == std::strlen(word) && std::memcmp(token_->text, word, length_) == 0;
  }
  bool TextIsI(const char* word) const {
    if (length_ != std::strlen(word)) return false;
    for (uint32_t i = 0; i < length_; ++i) {
      if (!EqualsI(static_cast<uint8_t>(token_->text[i]), word[i])) return false;
    }
    return true;
  }
  // The letter names spelling a byte (GetAlphaPhoneLen4Char), with the
  // inventory's letter names fetched once per token.
  int32_t LetterNames(uint8_t b) {
    if (alphabet_ == nullptr) alphabet_ = EnglishPhones().alphabet;
    if (IsLetter(b)) return alphabet_[(b | 0x20) - 'a'].count;  // A-Z as a-z
    return GetAlphaPhoneLen4Char(b, alphabet_);
  }
  int32_t Spelled(const char* text, size_t n) {
    int32_t sum = 0;
    for (size_t i = 0; i < n; ++i) {
      // Each letter costs its count from the inventory plus one for the pause: a count of 2 makes
      // 3. Digits and signs cost nothing here.
      if (TppIsLetter(text[i])) sum += LetterNames(static_cast<uint8_t>(text[i])) + 1;
    }
    return sum;
  }
  bool Fits(const char* text, size_t n) {
    // Both limits have to hold: the size of the text buffer and the spelled length.
    return length_ + n <= static_cast<uint32_t>(kTokenMaxLength) && spelled_ + Spelled(text, n) <= kMaxSpelledLength;
  }
  // Appends n text bytes standing for `taken` input bytes.
  void Append(const char* text, size_t n, uint32_t taken) {
    for (size_t i = 0; i < n; ++i) {
      // Each byte of the group gets the input position where the group began, so that CutBack
      // never lands inside it. There is no size check here; the caller sees to the room.
      input_at_[length_] = c_;
      token_->text[length_++] = text[i];
    }
    spelled_ += Spelled(text, n);
    c_ += taken;
  }
  Join TryJoin(const char* text, uint32_t taken) {
    const size_t n = std::strlen(text);
    // Without room the joining character is not taken and becomes the start of the next token.
    if (!Fits(text, n)) return Join::kEnd;
    Append(text, n, taken);
    return Join::kJoined;
  }
  Join AppendAndEnd(const char* text, uint32_t taken) {
    const size_t n = std::strlen(text);
    // Ends the token either way; a suffix that does not fit is left in the input.
    if (Fits(text, n)) Append(text, n, taken);
    return Join::kEnd;
  }
  // Drops the text from index k on; the input goes back with it.
  void CutBack(uint32_t k) {
    // For "abc-def" cut at index 3 the text becomes "abc" and the next scan begins at the hyphen.
    // The spelled length is not wound back, so a caller has to end the token afterwards.
    c_ = input_at_[k];
    length_ = k;
  }
  bool UserDictEntryAt(uint32_t position) const {
    // Searches the input behind the joining character, not the token's text.
    return dictionary_ != nullptr && (EngTPP_Search_UserDict_CS(dictionary_, p_ + position, 0) >= 0 ||
                                      EngTPP_Search_UserDict_CI(dictionary_, p_ + position, 0) >= 0);
  }
  void SetType(uint32_t type) { token_->type = type; }

  // Reads the token; false when the user dictionary is not to mark it.
  bool Read() {
    // Each pass classifies the byte at the scan point. The order of the tests matters: high bytes
    // that pair with their successor must get past the single-byte case, and signs are reached
    // only while the text is still empty.
    for (;;) {
      const uint8_t b = Here();
      if (b == '\0' || IsWhite(b)) {
        // White space behind the text is not taken; it counts as blanks of the next token.
        if (length_ > 0) return true;
        while (IsWhite(Here())) {
          if (Here() == '\n') ++line_feeds_;
          ++blanks_;
          ++c_;
        }
        // The paragraph token takes the blanks with it and has no text, so the word behind them is
        // read by the next scan.
        if (line_feeds_ >= 2) {
          SetType(kTokenParagraph);
          return false;
        }
        if (Here() == '\0') {
          SetType(kTokenEnd);
          return false;
        }
        continue;
      }
      if (b >= 0x80 && IsValidHigh(b) && !IsTwoByteChar(b, Ahead(1))) {
        if (HighChar(b)) continue;
        return true;
      }
      if (IsLetter(b)) {
        const Join join = Letters();
        if (join == Join::kJoined) continue;
        // Lets an accented letter go on with the word: for "caf" followed by 0xE9 no joining rule
        // applies, and HighChar then adds the "e".
        if (join == Join::kNone && IsValidHigh(Here()) && IsLetterLikeHigh(Here()) && !IsTwoByteChar(Here(), Ahead(1))) {
          continue;
        }
        return !skip_user_dict_;
      }
      if (IsDigit(b)) {
        if (Digits() == Join::kJoined) continue;
        return true;
      }
      // A two-byte character or a sign never extends a token; it waits for the next scan.
      if (length_ > 0) return true;
      if (b >= 0x80 && IsTwoByteChar(b, Ahead(1))) {
        TwoByte();
        return true;
      }
      if (!IsSignChar(b) && !IsSentenceMark(b)) {
        // Counted as a blank so that start and end still match the input. The token behind it
        // therefore does not look attached to the one before.
        ++blanks_;  // a control byte or a high byte the scanner does not take
        ++c_;
        continue;
      }
      if (Sign(b)) continue;
      return token_->type != kTokenSayAsOpen && token_->type != kTokenSayAsClose;
    }
  }

  // A valid single high byte. True when the token goes on after it.
  bool HighChar(uint8_t b) {
    const bool letter_like = IsLetterLikeHigh(b);
    // A high byte that is a sign closes the word before it and is read by the next scan.
    if (length_ > 0 && !letter_like) return false;
    Start();
    // Checked only when there is text already, as a single converted letter fits into an empty
    // token.
    if (letter_like && length_ > 0 &&
        (spelled_ + LetterNames(b) + 1 > kMaxSpelledLength ||
         length_ + static_cast<uint32_t>(IS_TRANS_HIGH_ASCII_LEN(b)) >= static_cast<uint32_t>(kTokenMaxLength))) {
      return false;  // the token ends before the byte
    }
    const uint8_t next = Ahead(1);
    const bool after_letter = length_ > 0 && TppIsLetter(token_->text[length_ - 1]);
    const bool before_letter = IsLetter(next) || (IsValidHigh(next) && IsLetterLikeHigh(next));
    const HighForm form = ConvertHigh(b, after_letter, before_letter);
    if (form.kind == HighKind::kLetter) {
      const size_t n = std::strlen(form.text);
      for (size_t i = 0; i < n; ++i) {
        input_at_[length_] = c_;
        token_->text[length_++] = form.text[i];
      }
      // The spelled length is charged for the original byte, once, even if its text has two
      // letters such as "ae".
      spelled_ += LetterNames(b) + 1;
      // The mark is the text length up to and including the last converted letter.
      if (mode_ == kScanPlainWord) token_->converted_mark = static_cast<uint16_t>(length_);
      ++c_;
      SetType(kTokenLetters);
      // The word goes on only if a letter follows directly. After an accented last letter the
      // joining rules of LetterJoins are therefore not tried, and a hyphen behind it starts a new
      // token.
      return before_letter;
    }
    if (length_ > 0) return false;
    if (form.kind == HighKind::kKept) {
      input_at_[length_] = c_;
      token_->text[length_++] = static_cast<char>(b);
      SetType(kTokenHighChar);
    } else {
      // Takes 0 input bytes here because the shared step below moves over the one source byte,
      // which may stand for two bytes of text.
      Append(form.text, std::strlen(form.text), 0);
      SetType(kTokenSigns);
    }
    ++c_;
    return false;
  }

  // A run of ASCII letters and the joining rules after it.
  Join Letters() {
    // Runs again for each further piece of a joined word: in "U.S" it reads "U", the join adds the
    // period, and the next pass reads "S".
    Start();
    SetType(kTokenLetters);
    while (IsLetter(Here())) {
      const char letter = static_cast<char>(Here());
      const int32_t names = LetterNames(Here()) + 1;
      if (length_ >= static_cast<uint32_t>(kTokenMaxLength) || spelled_ + names > kMaxSpelledLength) {
        // Cut back before the last hyphen or period, so that the rest is
        // read as the next token.
        for (uint32_t k = length_; k-- > 1;) {
          // The search stops at index 1, so a cut always leaves some text. If there is no hyphen
          // or period, the token simply ends at the limit.
          if (token_->text[k] == '-' || token_->text[k] == '.') {
            CutBack(k);
            break;
          }
        }
        return Join::kEnd;
      }
      input_at_[length_] = c_;
      token_->text[length_++] = letter;
      spelled_ += names;
      ++c_;
    }
    return LetterJoins();
  }

  Join LetterJoins() {
    // Looks at the bytes right behind the letters and takes a joining character if the mode allows
    // it. Most joins require a letter to follow, so a final period or hyphen stays outside the
    // word. The loop in Letters has added at least one byte, which makes the accesses to the last
    // text byte valid.
    const uint8_t n0 = Here();
    const uint8_t n1 = Ahead(1);
    const uint8_t n2 = Ahead(2);
    const bool general = mode_ != kScanPlainWord && mode_ != kScanUrl && mode_ != kScanInitials &&
                         mode_ != kScanSymbol && mode_ != kScanSymbolTest && mode_ != kScanBrand &&
                         mode_ != kScanSayAsChars && mode_ != kScanSerialNumber;
    if (general) {
      // Applies before the rules of the mode, so "A.M" is already one text when the time mode
      // looks at its last period.
      if (n0 == '.' && IsLetter(n1)) return TryJoin(".", 1);
      if (TextIsI("int") && n0 == '\'' && IsLetter(n1)) return TryJoin("'", 1);
    }
    char clitic[4];
    switch (mode_) {
      case kScanPlainWord:
        if (n0 == '-' && IsLetter(n1)) {
          // If the user dictionary knows what follows the hyphen, the token ends so that the entry
          // can be read on its own. The part before it is then not looked up itself.
          if (UserDictEntryAt(c_ + 1)) {
            skip_user_dict_ = true;
            return Join::kEnd;
          }
          return TryJoin("-", 1);
        }
        if (n0 == '.' && IsLetter(n1)) {
          // "home.The" ends at "home": a small first letter, no period so far and a capital behind
          // the period point to a sentence end without a blank.
          if (!HasChar('.') && TppIsLower(token_->text[0]) && TppIsUpper(static_cast<char>(n1))) return Join::kEnd;
          if (UserDictEntryAt(c_ + 1)) {
            skip_user_dict_ = true;
            return Join::kEnd;
          }
          return TryJoin(".", 1);
        }
        if (n0 == '\'') {
          // At most one apostrophe ending per word. GetShortForm leaves the ending in `clitic`,
          // whose length is also the number of input bytes taken.
          if (!HasChar('\'') && GetShortForm(clitic, token_->text[length_ - 1], p_ + c_) == 1) {
            const size_t n = std::strlen(clitic);
            if (!Fits(clitic, n)) return Join::kEnd;
            Append(clitic, n, static_cast<uint32_t>(n));
            // After the ending only a hyphen with a letter behind it carries the word further.
            if (Here() == '-' && IsLetter(Ahead(1))) return TryJoin("-", 1);
            return Join::kEnd;
          }
          if (TextIsI("wi")) return AppendAndEnd("'", 1);
        }
        if (n0 == '.' && n1 == '\'') return PeriodClitic();
        return Join::kNone;
      case kScanUserDictBoundary:
        if (n0 == '-' && IsLetter(n1)) return TryJoin("-", 1);
        // Unlike in the plain word mode, the ending always closes the token here, and no hyphen is
        // joined behind it.
        if (n0 == '\'' && !HasChar('\'') && GetShortForm(clitic, token_->text[length_ - 1], p_ + c_) == 1) {
          return AppendAndEnd(clitic, static_cast<uint32_t>(std::strlen(clitic)));
        }
        if (n0 == '.' && n1 == '\'') return PeriodClitic();
        return Join::kNone;
      case kScanSapiAddress:
      case kScanAddress:
        if ((n0 == '-' || n0 == '.') && IsLetter(n1)) {
          const char joined[2] = {static_cast<char>(n0), '\0'};
          return TryJoin(joined, 1);
        }
        // A possessive street name: "Queen's Rd", "St John's Wood".
        if (n0 == '\'' && EqualsI(n1, 's') && !IsLetter(n2) && !HasChar('\'')) return AppendAndEnd("'s", 2);
        // Takes the digit of a code such as "W1A": the capital behind it makes the loop return to
        // Letters for the rest.
        if (length_ == 1 && TppIsUpper(token_->text[0]) && IsDigit(n0) && TppIsUpper(static_cast<char>(n1))) {
          const char digit[2] = {static_cast<char>(n0), '\0'};
          return TryJoin(digit, 1);
        }
        // Requires exactly one blank. The blank is at 0 and "States" at 1 to 6, so the byte at 7
        // must not be a letter.
        if (TextIs("United") && n0 == ' ' && std::strncmp(p_ + c_ + 1, "States", 6) == 0 && !IsLetter(Ahead(7))) {
          return AppendAndEnd(" States", 7);
        }
        return Join::kNone;
      case kScanSecondaryAddress:
        if (length_ == 1 && TppIsUpper(token_->text[0]) && IsDigit(n0)) {
          const char digit[2] = {static_cast<char>(n0), '\0'};
          return TryJoin(digit, 1);
        }
        return Join::kNone;
      case kScanCityName:
        if ((n0 == '-' || n0 == '\'') && IsLetter(n1)) {
          const char joined[2] = {static_cast<char>(n0), '\0'};
          return TryJoin(joined, 1);
        }
        return Join::kNone;
      case kScanInitials:
      case kScanBrand:
        // Keeps names such as "O'Neil" in one token.
        if (n0 == '\'' && IsLetter(n1)) return TryJoin("'", 1);
        return Join::kNone;
      case kScanCommonAbbr:
        return CommonAbbrJoins(n0, n1, n2);
      case kScanSayAsTime:
        // Takes the last period, which the general rule leaves out because no letter follows it.
        if ((TextIsI("A.M") || TextIsI("P.M")) && n0 == '.') return AppendAndEnd(".", 1);
        return Join::kNone;
      case kScanCurrency:
        if (TextIsI("pa") && n0 == '\'' && EqualsI(n1, 'a') && EqualsI(n2, 'n') && EqualsI(Ahead(3), 'g') &&
            EqualsI(Ahead(4), 'a')) {
          return TryJoin("'", 1);
        }
        return Join::kNone;
      case kScanSerialNumber:
        // Nothing is appended; the loop simply goes on with the digits. "AB12" becomes one token,
        // with the type of the run read last, here digits.
        return IsDigit(n0) ? Join::kJoined : Join::kNone;
      default:
        return Join::kNone;
    }
  }

  // ".'s" after a word.
  Join PeriodClitic() {
    char clitic[4];
    if (GetShortForm(clitic, '.', p_ + c_ + 1) != 1) return Join::kNone;
    // Room for the period, an ending of up to three bytes and the closing zero.
    char joined[5] = {'.'};
    std::strcpy(joined + 1, clitic);
    return AppendAndEnd(joined, static_cast<uint32_t>(std::strlen(joined)));
  }

  Join CommonAbbrJoins(uint8_t n0, uint8_t n1, uint8_t n2) {
    const bool one_capital = length_ == 1 && TppIsUpper(token_->text[0]);
    // "w/" counts as an abbreviation only before a blank, a mark, a bracket or the end. "w/o" is
    // left to the later rule for one letter and a slash.
    if (length_ <= 2 && n0 == '/' &&
        (n1 == 0 || IsWhite(n1) || IsSentenceMark(n1) || IsOneOf(n1, ",:{}[]()<>\""))) {
      return AppendAndEnd("/", 1);
    }
    // These few texts keep their period as part of the token. "S.&P" comes about through the next
    // rule, which joins ".&" after a single capital.
    if ((TextIs("Mrs") || TextIs("S.&P") || TextIs("Sec") || TextIs("ca")) && n0 == '.' &&
        (IsDigit(n1) || n1 == 0 || IsWhite(n1) || IsSentenceMark(n1) || IsOneOf(n1, ",:{}[]()<>;/\""))) {
      return AppendAndEnd(".", 1);
    }
    if (one_capital && n0 == '.' && n1 == '&' && TppIsUpper(static_cast<char>(n2))) return TryJoin(".&", 2);
    // Capitals joined by "&": "Q&A", "AT&T", "R&D".
    bool few_capitals = length_ >= 1 && length_ <= 3;
    // The "&" itself is not a capital, so after "Q&A" the test fails and no second "&" is joined.
    for (uint32_t k = 0; k < length_ && few_capitals; ++k) few_capitals = TppIsUpper(token_->text[k]);
    if (few_capitals && n0 == '&' && TppIsUpper(static_cast<char>(n1))) return TryJoin("&", 1);
    if (TextIs("OK") && n0 == '!') return AppendAndEnd("!", 1);
    if (length_ == 1 && n0 == '/' && IsLetter(n1)) return TryJoin("/", 1);
    return Join::kNone;
  }

  // A run of digits and the number rules after it.
  Join Digits() {
    Start();
    SetType(kTokenDigits);
    while (IsDigit(Here())) {
      if (length_ >= static_cast<uint32_t>(kTokenMaxLength)) {
        // A number that is too long is cut before its last comma, so that the next token does not
        // begin in the middle of a group.
        for (uint32_t k = length_; k-- > 1;) {
          if (token_->text[k] == ',') {
            CutBack(k);
            break;
          }
        }
        return Join::kEnd;
      }
      const char digit = static_cast<char>(Here());
      Append(&digit, 1, 1);
    }
    return NumberRules();
  }

  Join NumberRules() {
    // The rules are tried in order and the first that fits decides. Unlike LetterJoins this never
    // returns kNone: a number that nothing extends is finished.
    const uint8_t n0 = Here();
    const uint8_t n1 = Ahead(1);
    const uint8_t n2 = Ahead(2);
    // "x" is left out, so "2x" gives "2" and a separate token. A digit behind the letter also
    // prevents the join.
    if (mode_ == kScanExpression && !variable_joined_ && IsLetter(n0) && n0 != 'x' && n0 != 'X' && !IsDigit(n1)) {
      variable_joined_ = true;
      const char letter[2] = {static_cast<char>(n0), '\0'};
      return AppendAndEnd(letter, 1);  // "2a"
    }
    // Dates, telephone numbers and character-wise reading need their groups apart, so commas and
    // points are not joined there.
    if (mode_ != kScanDate && mode_ != kScanTelephone && mode_ != kScanSsmlDate && mode_ != kScanSsmlTelephone &&
        mode_ != kScanSayAsChars) {
      // A comma belongs to the number only before exactly three digits: "1,234" is one token,
      // "1,2345" is not. A leading zero or an earlier decimal point rules it out.
      if (n0 == ',' && IsDigit(n1) && IsDigit(n2) && IsDigit(Ahead(3)) && !IsDigit(Ahead(4)) && !HasChar('.') &&
          token_->text[0] != '0') {
        return TryJoin(",", 1);
      }
      // One decimal point at most: "1.2.3" stops after "1.2". In number mode the later rule joins
      // the second point as well.
      if (n0 == '.' && IsDigit(n1) && !HasChar('.')) return TryJoin(".", 1);
    }
    // The counterpart of the rule in LetterJoins, for codes that begin with a digit, such as
    // "1A2".
    if ((mode_ == kScanSapiAddress || mode_ == kScanAddress) && length_ == 1 && TppIsUpper(static_cast<char>(n0)) &&
        IsDigit(n1)) {
      const char capital[2] = {static_cast<char>(n0), '\0'};
      return TryJoin(capital, 1);
    }
    if (mode_ == kScanNumber && n0 == '.' && IsDigit(n1)) return TryJoin(".", 1);
    // "401k" and "401(k)" are typed as letters so that they can be treated like a word.
    if ((mode_ == kScanGeneral || mode_ == kScanCommonAbbr) && TextIs("401")) {
      if ((n0 == 'k' || n0 == 'K') && !IsLetter(n1)) {
        const char k[2] = {static_cast<char>(n0), '\0'};
        SetType(kTokenLetters);
        return AppendAndEnd(k, 1);
      }
      if (n0 == '(' && (n1 == 'k' || n1 == 'K') && n2 == ')') {
        const char k[4] = {'(', static_cast<char>(n1), ')', '\0'};
        SetType(kTokenLetters);
        return AppendAndEnd(k, 3);
      }
    }
    if (mode_ == kScanSayAsChars) return Join::kEnd;
    // Lets letters and digits alternate within one serial number.
    if (mode_ == kScanSerialNumber) return IsLetter(n0) ? Join::kJoined : Join::kEnd;
    // An ordinal suffix.
    if (!HasChar('.') && n0 != 0 && n1 != 0 && !IsLetter(n2)) {
      const char last = token_->text[length_ - 1];
      // 11, 12 and 13 take "th" whatever their last digit: "11th" and "112th", but "21st".
      const bool teen = length_ >= 2 && token_->text[length_ - 2] == '1' && (last == '1' || last == '2' || last == '3');
      const bool th = EqualsI(n0, 't') && EqualsI(n1, 'h');
      bool right = false;
      switch (last) {
        case '1': right = EqualsI(n0, 's') && EqualsI(n1, 't'); break;
        case '2': right = EqualsI(n0, 'n') && EqualsI(n1, 'd'); break;
        // "3Rd" in this spelling is not an ordinal, while "3rd" and "3RD" are.
        case '3': right = EqualsI(n0, 'r') && EqualsI(n1, 'd') && !(n0 == 'R' && n1 == 'd'); break;
        default: right = th; break;
      }
      if (teen ? th : right) {
        const char suffix[3] = {static_cast<char>(n0), static_cast<char>(n1), '\0'};
        return AppendAndEnd(suffix, 2);
      }
    }
    return Join::kEnd;
  }

  // A two-byte character: a run of full-width letters or digits, or one symbol.
  void TwoByte() {
    Start();
    const uint8_t first = Here();
    const uint8_t second = Ahead(1);
    const bool letters = IsFullWidthLetter(first, second);
    // A run holds either letters or digits; the first character of the other kind ends it.
    if (letters || IsFullWidthDigit(first, second)) {
      char run[kMaxFullWidthBytes + 1];
      uint32_t n = 0;
      // Two bytes are added at a time, so the limit of 28 bytes gives at most 14 characters.
      while (n + 2 <= kMaxFullWidthBytes) {
        const uint8_t a = Here();
        const uint8_t b = a != 0 ? Ahead(1) : 0;
        if (letters ? !IsFullWidthLetter(a, b) : !IsFullWidthDigit(a, b)) break;
        if (letters) {
          // Clearing the top bit gives the ASCII letter, whose spelled length is charged like that
          // of a plain one.
          const uint8_t single = b ^ 0x80;
          const int32_t names = LetterNames(single) + 1;
          if (spelled_ + names > kMaxSpelledLength) break;
          spelled_ += names;
        }
        // Indexed by character, because each pair becomes a single text byte.
        input_at_[n / 2] = c_;
        run[n++] = static_cast<char>(a);
        run[n++] = static_cast<char>(b);
        c_ += 2;
      }
      run[n] = '\0';
      ConvertDBL2SGL_Char(run, letters ? 1 : 2);
      length_ = static_cast<uint32_t>(std::strlen(run));
      std::memcpy(token_->text, run, length_);
      SetType(letters ? kTokenLetters : kTokenDigits);
      return;
    }
    // The buffer is as large as a token's text, since the conversion happens in place and the
    // result may be longer than the pair.
    char symbol[kTokenMaxLength + 1] = {static_cast<char>(first), static_cast<char>(second), '\0'};
    ConvertDBL2SGL_Char(symbol, 3);
    length_ = static_cast<uint32_t>(std::strlen(symbol));
    std::memcpy(token_->text, symbol, length_);
    c_ += 2;
    SetType(kTokenSigns);
  }

  // A sign or a sentence mark at the start of a token. True when the token
  // goes on (the byte started a number or a word).
  bool Sign(uint8_t b) {
    Start();
    const uint8_t n1 = Ahead(1);
    const uint8_t n2 = Ahead(2);
    // A five-byte opening tag. Its fourth byte, from 0x01 to 0x57, becomes the one-byte text of
    // the token. The tags have to be tested before the run of equal signs, which would take the
    // "<" alone.
    if (b == '<' && n1 == 0xA1 && n2 == 0xDD && Ahead(3) >= 0x01 && Ahead(3) <= 0x57 && Ahead(4) == '>') {
      token_->text[length_++] = static_cast<char>(Ahead(3));
      c_ += 5;
      SetType(kTokenSayAsOpen);
      return false;
    }
    if (b == '<' && n1 == '/' && n2 == 0xA1 && Ahead(3) == 0xDD && Ahead(4) == '>') {
      // The closing tag leaves the text empty, so its length is 0 although five bytes are
      // consumed.
      c_ += 5;
      SetType(kTokenSayAsClose);
      return false;
    }
    if ((mode_ == kScanUrl && b == ':' && n1 == '/' && n2 == '/')) {
      Append("://", 3, 3);
      SetType(kTokenSigns);
      return false;
    }
    if (b == '\\') {
      // Taken one at a time: two backslashes give two tokens, where two hyphens give one.
      Append("\\", 1, 1);
      SetType(kTokenSigns);
      return false;
    }
    if (mode_ == kScanDate && b == '\'') {
      if (IsDigit(n1) || (n1 == 's' && !IsLetter(n2))) {
        // The apostrophe becomes the first text byte, and the loop goes on with the digits or the
        // "s", which also set the type.
        Append("'", 1, 1);  // '99, 's
        return true;
      }
    }
    if (mode_ == kScanInitials && b == '\'') {
      char clitic[4];
      // The token starts with the apostrophe, so the letter the ending belongs to has to come from
      // the input before it.
      if (GetShortForm(clitic, static_cast<char>(Before()), p_ + c_) == 1) {
        const size_t n = std::strlen(clitic);
        Append(clitic, n, static_cast<uint32_t>(n));
        SetType(kTokenSigns);
        return false;
      }
    }
    // After a letter the period is not a decimal point, so "a.5" does not give ".5". The point is
    // now in the text, which keeps the ordinary decimal rule from joining another one.
    if ((mode_ == kScanGeneral || mode_ == kScanSentenceEnd || mode_ == kScanNumber || mode_ == kScanCurrency) &&
        b == '.' && IsDigit(n1) && !IsLetter(Before())) {
      Append(".", 1, 1);  // .5
      return true;
    }
    if (mode_ == kScanSayAsChars && IsSignChar(b)) {
      const char sign[2] = {static_cast<char>(b), '\0'};
      // One sign per token, so that each can be read out separately.
      Append(sign, 1, 1);
      SetType(kTokenSigns);
      return false;
    }
    // A run of one character.
    while (Here() == b && length_ < static_cast<uint32_t>(kTokenMaxLength)) {
      const char ch = static_cast<char>(b);
      Append(&ch, 1, 1);
    }
    // Sorts the run by kind and length: "--" is a sign, a single "." a mark, "..." a sign again,
    // while a repeated "?", "!" or ";" is typed as a paragraph.
    if (IsSignChar(b)) {
      SetType(kTokenSigns);
    } else if (length_ == 1) {
      SetType(mode_ == kScanSymbol ? kTokenSigns : kTokenMark);
    } else {
      SetType(b == '.' ? kTokenSigns : kTokenParagraph);
    }
    return false;
  }

  EngTPPToken* token_;
  const char* p_;
  uint32_t offset_;
  int32_t mode_;
  const EngTPPUserDict* dictionary_;
  // May be null, for instance when a copy is scanned; then no byte before the scan position is
  // read.
  const char* text_begin_;

  uint32_t c_ = 0;         // bytes taken from the scan position
  uint32_t blanks_ = 0;
  uint32_t line_feeds_ = 0;
  uint32_t length_ = 0;    // of the token's text
  int32_t spelled_ = 0;    // spelled length of its letters
  // Tells a start already stored from one not yet known, for which a value of 0 would not do.
  bool started_ = false;
  // Set when the word was ended in favour of a user dictionary entry behind its hyphen or period.
  bool skip_user_dict_ = false;
  bool variable_joined_ = false;
  const EnglishPhoneInventory::Spelling* alphabet_ = nullptr;
  // The input position of each text byte, written with the byte (read only
  // below the text's length).
  uint32_t input_at_[kTokenTextSize];
};

}  // namespace

namespace {

// The innermost memo of this thread; each thread has its own, so no locking is needed.
thread_local ScanMemo* g_scan_memo = nullptr;

}  // namespace

// A consumed count or word count of 0 marks an empty slot, so the other members need no initial
// value. Memos nest: the new one hides the outer one until it is destroyed, and they must go in
// reverse order. The text must stay unchanged meanwhile.
ScanMemo::ScanMemo(const char* text) : text_(text), outer_(g_scan_memo) {
  for (Entry& entry : entries_) entry.consumed = 0;
  for (Entry& entry : any_mode_) entry.consumed = 0;
  for (WordsBefore& slot : words_before_) slot.words = 0;
  for (WordsBefore& slot : any_mode_words_) slot.words = 0;
  g_scan_memo = this;
}

ScanMemo::~ScanMemo() { g_scan_memo = outer_; }

ScanMemo* ScanMemo::For(const char* text) {
  ScanMemo* const memo = g_scan_memo;
  // Compares the address, not the contents, and looks at the innermost memo alone.
  return memo != nullptr && text != nullptr && memo->text_ == text ? memo : nullptr;
}

// Returns the bytes taken, leading blanks included, so a caller advances by the result. With a
// memo, a place is looked up first among the tokens that read alike in every mode, then among
// those of the given mode, and scanned if neither has it.
uint32_t GetEojeolSameType(EngTPPToken* token, const char* text, uint32_t offset, int32_t mode,
                           const EngTPPUserDict* dictionary, const char* text_begin, bool* any_mode) {
  bool alike = false;
  bool* const told = any_mode != nullptr ? any_mode : &alike;
  ScanMemo* const memo = g_scan_memo;
  // Texts the memo does not cover, such as the copies of preceding words, are scanned directly and
  // not stored.
  if (memo == nullptr || text_begin == nullptr || text_begin != memo->text() || text < text_begin ||
      static_cast<size_t>(text - text_begin) > UINT32_MAX) {
    Scanner scanner(token, text, offset, mode, dictionary, text_begin);
    const uint32_t consumed = scanner.Scan();
    if (any_mode != nullptr) *any_mode = scanner.AnyMode();
    return consumed;
  }
  // A scan reads only the text from its place on and the byte before it,
  // which the memo's unchanging text gives alike at every scan of the place.
  const auto position = static_cast<uint32_t>(text - text_begin);
  ScanMemo::Entry& any_mode_entry = memo->AnyModeSlot(position);
  // The offset and the dictionary belong to the key because they shape the token's positions and
  // its dictionary mark. A scan at the end of the text consumes 0 bytes, so it never counts as
  // stored and is simply repeated.
  if (any_mode_entry.consumed != 0 && any_mode_entry.position == position && any_mode_entry.offset == offset &&
      any_mode_entry.dictionary == dictionary) {
    *token = any_mode_entry.token;
    *told = true;
    return any_mode_entry.consumed;
  }
  // A hit here reports false, as tokens that read alike in every mode are stored in the other
  // table.
  ScanMemo::Entry& in_mode = memo->Slot(position, mode);
  if (in_mode.consumed != 0 && in_mode.position == position && in_mode.offset == offset && in_mode.mode == mode &&
      in_mode.dictionary == dictionary) {
    *token = in_mode.token;
    *told = false;
    return in_mode.consumed;
  }
  Scanner scanner(token, text, offset, mode, dictionary, text_begin);
  const uint32_t consumed = scanner.Scan();
  *told = scanner.AnyMode();
  // Overwrites whatever place the slot held before; the comparisons above then miss for that
  // place, and it is scanned again.
  ScanMemo::Entry& entry = *told ? any_mode_entry : in_mode;
  entry.dictionary = dictionary;
  entry.position = position;
  entry.offset = offset;
  entry.mode = mode;
  entry.consumed = consumed;
  entry.token = *token;
  return consumed;
}

int32_t IS_TRANS_HIGH_ASCII_LEN(uint8_t byte) {
  // Gives the number of text bytes for a byte. HighChar asks only about letter-like bytes, where
  // the result agrees with ConvertHigh: 2 for 0xC6 ("ae"), 1 for 0xE9 ("e").
  if (byte < 0x80) return 1;
  switch (byte) {
    case 0x80: case 0x81: case 0x86: case 0x87: case 0x88: case 0x8D: case 0x8E: case 0x8F: case 0x90:
    case 0x95: case 0x98: case 0x9D: case 0x9E: case 0xA1: case 0xA8: case 0xAA: case 0xAC: case 0xAD:
    case 0xAF: case 0xB4: case 0xB7: case 0xB8: case 0xBA: case 0xBF:
      return 0;
    case 0x82: case 0x85: case 0x89: case 0x8A: case 0x8C: case 0x97: case 0x99: case 0x9A: case 0x9C:
    case 0xA2: case 0xA3: case 0xA5: case 0xA7: case 0xAE: case 0xB0: case 0xB1: case 0xB2: case 0xB3:
    case 0xB9: case 0xBC: case 0xBD: case 0xBE: case 0xC6: case 0xD0: case 0xD7: case 0xDF: case 0xE6:
    case 0xF0: case 0xF7:
      return 2;
    default:
      return 1;
  }
}

}  // namespace qx::eng
