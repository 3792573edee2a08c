// Shared pieces of the French say-as converters: the common checks that open
// every converter, the bounded text a converter builds, the token reader over
// the content and the writer of the finished tag.
#pragma once

#include <cstdint>
#include <cstring>

#include "lang/cfr/preprocess/token_scanner.h"

namespace qx::cfr::sayas {

// The largest text a converter builds (a NUL follows).
inline constexpr int32_t kTextMax = 511;
// The group separator inside a tag's text (the reader's pause point).
inline constexpr char kPausePoint = '"';
// No pause prefix.
inline constexpr int32_t kNoPause = -1;

// An attribute value; null counts as empty.
inline const char* Value(const char* text) { return text != nullptr ? text : ""; }
inline bool Empty(const char* text) { return text == nullptr || text[0] == '\0'; }

// The converter's text: at most kTextMax bytes; a write that would pass the
// limit fails and marks the text failed.
class Text {
 public:
  bool Put(const char* bytes, size_t n) {
    if (!ok_ || static_cast<size_t>(length_) + n > static_cast<size_t>(kTextMax)) return ok_ = false;
    std::memcpy(text_ + length_, bytes, n);
    length_ += static_cast<int32_t>(n);
    text_[length_] = '\0';
    return true;
  }
  bool Put(const char* text) { return Put(text, std::strlen(text)); }
  bool Put(char c) { return Put(&c, 1); }
  bool ok() const { return ok_; }
  bool empty() const { return length_ == 0; }
  int32_t length() const { return length_; }
  const char* c_str() const { return text_; }
  int32_t Count(char c) const {
    int32_t n = 0;
    for (int32_t i = 0; i < length_; ++i) n += text_[i] == c ? 1 : 0;
    return n;
  }

 private:
  char text_[kTextMax + 1] = {};
  int32_t length_ = 0;
  bool ok_ = true;
};

// A short pattern of one letter per token or group.
class Pattern {
 public:
  bool Add(char c) {
    if (length_ >= kMax) return false;
    text_[length_++] = c;
    text_[length_] = '\0';
    return true;
  }
  char Last() const { return length_ > 0 ? text_[length_ - 1] : '\0'; }
  bool empty() const { return length_ == 0; }
  bool Is(const char* text) const { return std::strcmp(text_, text) == 0; }
  bool EndsWith(const char* text) const {
    const size_t n = std::strlen(text);
    return static_cast<size_t>(length_) >= n && std::memcmp(text_ + length_ - n, text, n) == 0;
  }
  bool Has(char c) const { return std::memchr(text_, c, static_cast<size_t>(length_)) != nullptr; }
  void Clear() {
    length_ = 0;
    text_[0] = '\0';
  }
  const char* c_str() const { return text_; }

 private:
  static constexpr int32_t kMax = 600;
  char text_[kMax + 1] = {};
  int32_t length_ = 0;
};

// Steps 1, 3 and 4 of every converter: the content leaves room for a tag
// (its length plus 10 below the capacity), the pause time is empty (*pause
// kNoPause) or has a value of at most 65535 (its leading digits; a negative
// value fails), and the content, trimmed of blanks, tabs and line ends in
// place, is not empty.
bool Start(char* content, int32_t capacity, const char* pausetime, int32_t* pause);
// The content length check alone (step 1).
bool Fits(const char* content, int32_t capacity);

// Writes the tag of `kind` around text into out: "<" marker kind ">",
// the pause prefix when pause is not kNoPause ('|', or 0xFF for kind 'D'),
// `prefix` (may be null), text, "</" marker ">". False when the text's
// length plus 10 is not below the capacity, when the whole tag would not fit,
// or when the text holds the marker bytes.
bool WriteTag(char* out, int32_t capacity, char kind, int32_t pause, const char* text, const char* prefix = nullptr);
// Appends one more tag at the end of out (the chunks of kind 'D').
bool AppendTag(char* out, int32_t capacity, char kind, int32_t pause, const char* text);

// The token reader over a trimmed content.
class Tokens {
 public:
  Tokens(const char* content, int32_t mode) : at_(content), mode_(mode) {}
  // The next token; false at the end of the content (*failed stays false)
  // or when the scan fails, gives the end token, a say-as tag or a token of
  // length 0 such as a paragraph break (*failed set).
  bool Next(CFrTPPToken* token, bool* failed);
  // True when only blanks are left.
  bool AtEnd() const;
  // The content at the reader's position.
  const char* at() const { return at_; }
  int32_t count() const { return count_; }

 private:
  const char* at_;
  int32_t mode_;
  int32_t count_ = 0;
};

// Currency pairs (a three-letter code, or with `signs` a currency sign,
// then the amount) written as one tag of `kind`.
int32_t ConvertCurrency(char* content, char* out, int32_t capacity, const char* format, const char* detail,
                        const char* pausetime, bool signs, char kind);

// Token tests.
bool IsOneByte(const CFrTPPToken& token, char c);
bool IsDigitRun(const CFrTPPToken& token);
bool IsNumberToken(const CFrTPPToken& token);

// The field checks of dates (value, or -1): a day of one or two digits 1 to
// 31; a month of one or two digits 1 to 12; a year of two digits, three
// digits 100 to 999 or four digits (mode 1), or of two or four digits
// (mode 2).
int32_t GetDateDay(const char* text);
int32_t GetDateMonth(const char* text);
int32_t GetDateYear(const char* text, int32_t mode);
// 1 for one to three digits.
int32_t IsCountryCode(const char* text);

}  // namespace qx::cfr::sayas
