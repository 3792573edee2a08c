// Shared pieces of the Korean say-as converters: the bounded writer of their
// output, the character reader with full-width folding, and the frame that
// every converter runs in (leading blanks, the empty content, the refusal).
#pragma once

#include <cstdint>
#include <cstring>

#include "lang/kor/preprocess/hangul_codes.h"
#include "lang/kor/preprocess/token_scanner.h"

namespace qx::kor::sayas {

inline constexpr const char* kOpenTag = "<say-as type=";
inline constexpr const char* kCloseTag = "</say-as>";
inline constexpr const char* kPauseTag = "<qx_pause>";
// Characters a converter's work buffer holds (the time readers 28).
inline constexpr int32_t kWorkChars = 30;
inline constexpr int32_t kTimeWorkChars = 28;

// Appends to the caller's buffer and keeps it NUL-terminated; a write that
// would not leave room for the NUL fails and marks the whole output failed.
class Out {
 public:
  Out(char* buffer, int32_t capacity) : buffer_(buffer), capacity_(capacity) {
    if (capacity_ > 0) buffer_[0] = '\0';
  }
  bool Put(const char* bytes, int32_t n) {
    if (!ok_ || n < 0 || static_cast<int64_t>(length_) + n >= capacity_) return ok_ = false;
    std::memcpy(buffer_ + length_, bytes, static_cast<size_t>(n));
    length_ += n;
    buffer_[length_] = '\0';
    return true;
  }
  bool Put(const char* text) { return Put(text, static_cast<int32_t>(std::strlen(text))); }
  bool Put(char c) { return Put(&c, 1); }
  bool Open(const char* kind) { return Put(kOpenTag) && Put(kind) && Put('>'); }
  bool Close() { return Put(kCloseTag); }
  // Closes an element, with the pause part first when a pause time is given.
  bool CloseWithPause(const char* pausetime) {
    if (pausetime != nullptr && pausetime[0] != '\0' && !(Put(kPauseTag) && Put(pausetime))) return false;
    return Close();
  }
  // A whole element of `kind` around body.
  bool Element(const char* kind, const char* body) { return Open(kind) && Put(body) && Close(); }
  bool ok() const { return ok_; }
  int32_t length() const { return length_; }
  char Last() const { return length_ > 0 ? buffer_[length_ - 1] : '\0'; }
  // Drops the last byte (a separator that turned out to trail).
  void Drop() {
    if (length_ > 0) buffer_[--length_] = '\0';
  }

 private:
  char* buffer_;
  int32_t capacity_;
  int32_t length_ = 0;
  bool ok_ = true;
};

// A small bounded text: a work buffer of at most kMax bytes.
template <int32_t kMax>
class Work {
 public:
  bool Put(char c) {
    if (length_ >= kMax) return false;
    text_[length_++] = c;
    text_[length_] = '\0';
    return true;
  }
  bool Put(const char* bytes, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      if (!Put(bytes[i])) return false;
    }
    return true;
  }
  const char* c_str() const { return text_; }
  int32_t length() const { return length_; }
  char Last() const { return length_ > 0 ? text_[length_ - 1] : '\0'; }
  void Drop() {
    if (length_ > 0) text_[--length_] = '\0';
  }

 private:
  char text_[kMax + 1] = {};
  int32_t length_ = 0;
};

// Checks month and day (days per month with a 29-day February) and writes
// the date element year "/" month "/" day, missing fields "0".
bool WriteDate(Out& out, const char* year, const char* month, const char* day);

// One character of the content: its bytes, its code (two-byte) and, for a
// one-byte character or a full-width digit or letter, the one-byte form.
struct Char {
  int32_t bytes = 0;
  uint16_t code = 0;  // two-byte code, 0 for a one-byte character
  int32_t type = -1;  // get_codetype of a two-byte character, -1 otherwise
  char ascii = '\0';  // the byte, or the folded full-width digit or letter
};

inline Char ReadChar(const char* text) {
  Char c;
  c.bytes = CharBytes(text);
  if (c.bytes == 2) {
    c.code = CodeAt(text);
    c.type = get_codetype(c.code);
    if (c.type == kCodeWideDigit || c.type == kCodeWideLetter) {
      c.ascii = static_cast<char>(static_cast<uint8_t>(text[1]) - 0x80);
    }
  } else if (c.bytes == 1) {
    c.ascii = text[0];
  }
  return c;
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// A Hangul, Hanja or extended-Hangul syllable.
inline bool IsSyllable(const Char& c) {
  return c.type == kCodeHangul || c.type == kCodeHanja || c.type == kCodeExtHangul;
}
inline bool IsHangulSyllable(const Char& c) { return c.type == kCodeHangul || c.type == kCodeExtHangul; }

// True when only blanks follow at text.
inline bool OnlyBlanks(const char* text) {
  for (int32_t n = KorTPP_IsBlank(text); text[0] != '\0'; n = KorTPP_IsBlank(text)) {
    if (n == 0) return false;
    text += n;
  }
  return true;
}

// The content with its leading blanks skipped.
inline char* SkipBlanks(char* text) {
  for (int32_t n = KorTPP_IsBlank(text); n > 0; n = KorTPP_IsBlank(text)) text += n;
  return text;
}

// The refusal: the content unchanged (cut to the capacity) and -1.
inline int32_t Refuse(const char* text, char* out, int32_t capacity) {
  if (out == nullptr || capacity <= 0) return -1;
  size_t length = std::strlen(text);
  if (length > static_cast<size_t>(capacity - 1)) length = static_cast<size_t>(capacity - 1);
  std::memmove(out, text, length);
  out[length] = '\0';
  return -1;
}

// The frame of every converter: leading blanks skipped, an empty content
// gives an empty out and 1, and a conversion that fails (false, or an output
// that did not fit) is a refusal.
template <typename Convert>
int32_t Run(char* content, char* out, int32_t capacity, Convert convert) {
  if (content == nullptr) content = const_cast<char*>("");
  if (out == nullptr || capacity <= 0) return -1;
  char* text = SkipBlanks(content);
  if (text[0] == '\0') {
    out[0] = '\0';
    return 1;
  }
  Out writer(out, capacity);
  if (convert(static_cast<const char*>(text), writer) && writer.ok()) return 1;
  return Refuse(text, out, capacity);
}

// An attribute value, empty when absent.
inline const char* Value(const char* text) { return text != nullptr ? text : ""; }

}  // namespace qx::kor::sayas
