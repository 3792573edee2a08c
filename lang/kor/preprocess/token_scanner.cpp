// The Korean token scanner.
#include "lang/kor/preprocess/token_scanner.h"

#include <cstring>
#include <iterator>

#include "lang/kor/preprocess/hangul_codes.h"

namespace qx::kor {

namespace {

// Cuts one token off the front of a CP949 text and writes it in a normalized form.
// GetEojeolSameType builds a Scanner for a single Run: the first character fixes the type, and the
// loop then takes characters of that type plus the blanks and separators the mode allows. Wide
// digits, letters and separators come out as ASCII, so the source position and the output length
// advance separately, and the result is the source length. Whatever may not end a token is given
// back before the return; number forms have their own operator and closing rules. GetPrepCode
// supplies the class letters for one-byte characters.
enum class TokenType { kNone, kDigit, kLetter, kTwoByte };

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDash(uint16_t code) { return code == 0xA1A9 || code == 0xA1AA || code == 0xA3AD; }
bool IsWidePeriod(uint16_t code) { return code == 0xA1A3 || code == 0xA3AE; }

// What a separator does.
struct Separator {
  // The written character may be filled in even when the separator is refused, so it counts only
  // if taken is true.
  bool taken = false;
  char written = 0;
};

// Holds the state of one scan. It starts from the member defaults and Run does not reset them, so
// an object serves for one Run.
class Scanner {
 public:
  Scanner(const char* text, char* out, int32_t mode, int32_t* kind, int32_t* cut)
      : text_(text), out_(out), mode_(mode), kind_(kind), cut_(cut) {}

  int32_t Run();

 private:
  // The first character fixes the token's type.
  void SetType();
  bool SameType(const char* at) const;
  bool IsDigitAt(const char* at) const { return IsAsciiDigit(*at) || CodeTypeAt(at) == kCodeWideDigit; }
  bool IsLetterOrDigitAt(const char* at) const {
    const int32_t type = CodeTypeAt(at);
    return IsAsciiDigit(*at) || IsAsciiLetter(*at) || type == kCodeWideDigit || type == kCodeWideLetter;
  }
  // Gives NUL while nothing is written, which matches no separator and no digit, so callers need
  // no test for an empty output.
  char LastWritten() const { return n_ > 0 ? out_[n_ - 1] : '\0'; }
  void Write(char c) { out_[n_++] = c; }
  // Remembers where the character began, so that it can be given back at its true width of 1 or 2
  // bytes. Blanks are recorded as well, although they write nothing.
  void Take(int32_t bytes) {
    starts_[chars_++] = pos_;
    pos_ += bytes;
  }
  bool BlankRuleMode() const {
    return mode_ == kScanDate || mode_ == kScanUnit || mode_ == kScanTelephone || mode_ == kScanScore ||
           mode_ == kScanNumberForm;
  }
  Separator OneByteSeparator(char c);
  Separator TwoByteSeparator(uint16_t code);
  bool NumberFormOperator(const char* at, char written, bool two_byte);
  void NumberFormFinal();
  // Returns output and source to a saved pair of places, then forgets the characters that began at
  // or behind the new position, keeping starts_ in step with pos_.
  void CutBack(int32_t out_place, int32_t text_place) {
    n_ = out_place;
    pos_ = text_place;
    while (chars_ > 0 && starts_[chars_ - 1] >= pos_) --chars_;
  }
  // Moves the source side alone. The caller shortens the output itself, because a blank has no
  // output character to remove.
  void GiveBackLast() {
    if (chars_ == 0) return;
    pos_ = starts_[--chars_];
  }

  const char* text_;
  char* out_;
  int32_t mode_;
  int32_t* kind_;
  int32_t* cut_;
  TokenType type_ = TokenType::kNone;
  int32_t code_class_ = -1;  // two-byte tokens
  // Compared by SameType, so a token that starts with some other one-byte mark runs on over marks
  // of the same class: "," also continues with ":" or "/".
  char class_letter_ = 0;    // one-byte tokens of no type
  int32_t pos_ = 0;
  int32_t n_ = 0;
  int32_t starts_[kTokenUrlLimit + 8] = {};
  int32_t chars_ = 0;
  // Ends the loop after the current character, which is still part of the token.
  bool stop_after_ = false;
  // Date mode: the separators taken so far.
  bool periods_ = false;
  bool dashes_ = false;
  bool slashes_ = false;
  // Unit mode: a period was taken in the current number.
  bool unit_period_ = false;
  // Number-form mode.
  struct Operator {
    // Both places are those before the operator, so cutting back to them removes the operator and
    // the number behind it.
    int32_t out_place;
    int32_t text_place;
    int32_t kind_before;
  };
  Operator ops_[kTokenLimit + 4] = {};
  int32_t op_count_ = 0;
  // 1 once a "*", "+", "=" or ":" has been taken; otherwise the first operator decides, 2 for a
  // dash and 3 for a slash.
  int32_t form_kind_ = 0;
  bool form_stop_ = false;
  // These three describe the number being scanned and start afresh after each operator.
  int32_t number_digits_ = 0;
  char number_first_ = 0;
  bool number_point_ = false;
  // True for "05", false for "0" and for "0.5", whose point marks it as a decimal.
  bool LeadingZero() const { return number_first_ == '0' && number_digits_ > 1 && !number_point_; }
};

// Wide digits and letters get the same type as their ASCII forms, so a token may mix both. Any
// other two-byte character limits the token to its own code class.
void Scanner::SetType() {
  if (IsTwoByte(text_)) {
    const int32_t type = get_codetype(CodeAt(text_));
    if (type == kCodeWideDigit) {
      type_ = TokenType::kDigit;
    } else if (type == kCodeWideLetter) {
      type_ = TokenType::kLetter;
    } else {
      type_ = TokenType::kTwoByte;
      code_class_ = type;
    }
  } else if (IsAsciiDigit(text_[0])) {
    type_ = TokenType::kDigit;
  } else if (IsAsciiLetter(text_[0])) {
    type_ = TokenType::kLetter;
  } else {
    type_ = TokenType::kNone;
    class_letter_ = GetPrepCode(text_[0]);
  }
}

bool Scanner::SameType(const char* at) const {
  // Needed before the class comparison: GetPrepCode puts NUL in the class of the comma, so a token
  // of that class would otherwise run past the end of the text.
  if (*at == '\0') return false;
  // The markup's in-band codes belong to no token.
  if (IsTwoByte(at) && IsInBandCode(at)) return false;
  if (IsTwoByte(at)) {
    const int32_t type = get_codetype(CodeAt(at));
    switch (type_) {
      case TokenType::kDigit:
        return type == kCodeWideDigit;
      case TokenType::kLetter:
        return type == kCodeWideLetter;
      case TokenType::kTwoByte:
        return type == code_class_;
      case TokenType::kNone:
        return false;
    }
    return false;
  }
  switch (type_) {
    case TokenType::kDigit:
      return IsAsciiDigit(*at);
    case TokenType::kLetter:
      return IsAsciiLetter(*at);
    case TokenType::kTwoByte:
      return false;
    case TokenType::kNone:
      return GetPrepCode(*at) == class_letter_;
  }
  return false;
}

Separator Scanner::OneByteSeparator(char c) {
  const char* next = text_ + pos_ + 1;
  // Looking one character ahead keeps a separator inside the token and off its end: in number mode
  // "1,234" is taken whole, while "1, 2" stops after "1".
  const bool next_same = SameType(next);
  switch (mode_) {
    case kScanEnglish:
      if (c == '-') return {next_same, '-'};
      // Refuses the same mark twice in a row, so an ellipsis does not become part of a word.
      if (c == '\'' || c == '.') return {LastWritten() != c, c};
      return {};
    case kScanNumber:
      if (c == '.' || c == ',') return {next_same, c};
      return {};
    case kScanDate:
      // A date keeps to one kind of separator. After the period in "2024.5-3" the dash is refused
      // and the token ends at "2024.5".
      if (c == '.' && !dashes_ && !slashes_) {
        periods_ = true;
        return {true, '.'};
      }
      if (c == '-' && !periods_ && !slashes_) {
        dashes_ = true;
        return {true, '-'};
      }
      if (c == '/' && !periods_ && !dashes_) {
        slashes_ = true;
        return {true, '/'};
      }
      return {};
    case kScanTime:
      return {c == ':', ':'};
    case kScanUnit:
      if (c == '-' || c == '/' || c == '~' || c == '*' || c == '+' || c == '=') {
        unit_period_ = false;
        return {true, c};
      }
      if (c == '.') {
        // One decimal point per number, and only before another digit; the operators above clear
        // the flag for the next number.
        if (unit_period_ || !next_same) return {};
        unit_period_ = true;
        return {true, '.'};
      }
      if (c == ',') return {next_same, ','};
      return {};
    case kScanRegistration:
      return {c == '-' && next_same, '-'};
    case kScanTelephone:
      if (c == '-' || c == '*' || c == '#') return {true, c};
      if (c == ')') return {next_same, ')'};
      return {};
    case kScanUrl:
      if (c == '-' || c == ':' || c == '~' || c == '&' || c == '@' || c == '_' || c == '?') return {true, c};
      if (c == '.') return {IsLetterOrDigitAt(next), '.'};
      if (c == '/') {
        if (LastWritten() != '/' && LastWritten() != ':') stop_after_ = true;
        return {true, '/'};
      }
      return {};
    case kScanOneByteUnit:
      return {c == '/', '/'};
    case kScanScore:
      return {c == '-' || c == ':', c};
    case kScanAddress:
      return {(c == '-' || c == '/') && next_same, c};
    default:
      return {};
  }
}

Separator Scanner::TwoByteSeparator(uint16_t code) {
  const char* next = text_ + pos_ + 2;
  const bool next_same = SameType(next);
  switch (mode_) {
    case kScanEnglish:
      if (code == 0xA1AF || code == 0xA1C7 || code == 0xA3A7) return {true, '\''};
      if (IsWidePeriod(code)) return {LastWritten() != '.', '.'};
      if (IsDash(code)) return {next_same, '-'};
      return {};
    case kScanNumber:
      if (IsWidePeriod(code)) return {next_same, '.'};
      if (code == 0xA3AC) return {next_same, ','};
      return {};
    case kScanDate:
      if ((IsWidePeriod(code) || code == 0xA4FD) && !dashes_ && !slashes_) {
        periods_ = true;
        // *kind is set by the two-byte separators alone, and Run gives it no starting value. A
        // caller has to preset it to tell whether one was met.
        if (kind_ != nullptr) *kind_ = 1;
        return {true, '.'};
      }
      if (IsDash(code) && !periods_ && !slashes_) {
        dashes_ = true;
        if (kind_ != nullptr) *kind_ = 3;
        return {true, '-'};
      }
      if (code == 0xA3AF && !periods_ && !dashes_) {
        slashes_ = true;
        if (kind_ != nullptr) *kind_ = 2;
        return {true, '/'};
      }
      // This dot tests and sets none of the three flags, so it may stand beside any other
      // separator of the date.
      if (code == 0xA1A4) {
        if (kind_ != nullptr) *kind_ = 5;
        return {true, '.'};
      }
      return {};
    case kScanTime:
      return {code == 0xA3BA, ':'};
    case kScanUnit:
      if (IsDash(code)) return {true, '-'};
      if (code == 0xA1AD) return {true, '~'};
      if (code == 0xA1BF || code == 0xA3AA) return {true, '*'};
      // Written as "!" and not "/", which keeps it distinct from a wide slash in the output.
      if (code == 0xA1C0) return {true, '!'};
      if (code == 0xA3AB) return {true, '+'};
      if (code == 0xA3AF) return {true, '/'};
      if (code == 0xA3BD) return {true, '='};
      if (IsWidePeriod(code)) {
        if (unit_period_ || !next_same) return {};
        unit_period_ = true;
        return {true, '.'};
      }
      if (code == 0xA3AC) return {next_same, ','};
      return {};
    case kScanRegistration:
      return {IsDash(code) && next_same, '-'};
    case kScanTelephone:
      if (IsDash(code)) return {true, '-'};
      if (code == 0xA3AA) return {true, '*'};
      if (code == 0xA3A3) return {true, '#'};
      if (code == 0xA3A9) return {true, ')'};
      return {};
    case kScanUrl:
      if (IsDash(code)) return {true, '-'};
      if (code == 0xA1AD) return {true, '~'};
      if (code == 0xA3BA) return {true, ':'};
      if (code == 0xA3A6) return {true, '&'};
      if (code == 0xA3BF) return {true, '?'};
      if (code == 0xA3C0) return {true, '@'};
      if (code == 0xA3DF) return {true, '_'};
      if (IsWidePeriod(code)) return {IsLetterOrDigitAt(next), '.'};
      return {};
    case kScanScore:
      if (IsDash(code)) return {true, '-'};
      if (code == 0xA3BA) return {true, ':'};
      return {};
    case kScanAddress:
      if (IsDash(code)) return {next_same, '-'};
      if (code == 0xA3AF) return {next_same, '/'};
      return {};
    default:
      return {};
  }
}

// Number form: an operator or decimal point at `at`, written as `written`.
// True when it was taken; form_stop_ ends the scan.
bool Scanner::NumberFormOperator(const char* at, char written, bool two_byte) {
  const int32_t bytes = two_byte ? 2 : 1;
  if (written == '.') {
    // A point needs a digit behind it and no leading zero before it; otherwise the whole scan ends
    // here, with the point left in the source.
    if (LeadingZero() || !IsDigitAt(at + bytes)) {
      form_stop_ = true;
      return false;
    }
    Write('.');
    Take(bytes);
    number_point_ = true;
    return true;
  }
  const bool dash = written == '-';
  const char last = LastWritten();
  // An operator has to follow a digit, except a dash after "=", which makes the result negative as
  // in "3-5=-2".
  if (!(IsAsciiDigit(last) || (dash && last == '='))) return false;
  // Dashes and the one-byte slash allow numbers like "05", so "05-03" stays whole. With other
  // operators a leading-zero number is dropped together with the operator before it: "3+05+2"
  // falls back to "3".
  const bool keeps_leading_zero = dash || (written == '/' && !two_byte);
  if (!keeps_leading_zero && LeadingZero()) {
    if (op_count_ > 0) {
      CutBack(ops_[op_count_ - 1].out_place, ops_[op_count_ - 1].text_place);
    } else {
      CutBack(0, 0);
    }
    form_stop_ = true;
    return false;
  }
  if (op_count_ >= static_cast<int32_t>(std::size(ops_))) return false;
  // Saved before the operator is written and the kind changes, since the cuts and the closing step
  // restore exactly this state.
  ops_[op_count_++] = {n_, pos_, form_kind_};
  if (written == '*' || written == '+' || written == '=' || written == ':') {
    form_kind_ = 1;
  } else if (form_kind_ == 0) {
    form_kind_ = dash ? 2 : 3;
  }
  Write(written);
  Take(bytes);
  number_digits_ = 0;
  number_first_ = 0;
  number_point_ = false;
  return true;
}

void Scanner::NumberFormFinal() {
  // Counts the operators left as trailing characters are given back; a number form needs at least
  // one.
  int32_t count = op_count_;
  // (1) A trailing leading-zero number goes back to the last operator unless
  // the form is a dash form; otherwise one trailing non-digit goes back.
  if (number_digits_ > 0 && LeadingZero() && form_kind_ != 2) {
    if (op_count_ > 0) {
      CutBack(ops_[op_count_ - 1].out_place, ops_[op_count_ - 1].text_place);
    } else {
      CutBack(0, 0);
    }
  } else if (n_ > 0 && !IsAsciiDigit(LastWritten())) {
    // A trailing operator must not decide the kind. In "1-2+" the plus had raised it from 2 to 1,
    // and giving the plus back restores 2.
    if (op_count_ > 0 && ops_[op_count_ - 1].out_place == n_ - 1) form_kind_ = ops_[op_count_ - 1].kind_before;
    --n_;
    GiveBackLast();
    --count;
  }
  // (2) Further non-digits at the end.
  while (n_ > 0 && !IsAsciiDigit(LastWritten())) {
    --n_;
    GiveBackLast();
    --count;
  }
  // A plain number is no number form: "12" and "12+" both end with no operator and give 0.
  if (count <= 0) {
    n_ = 0;
    pos_ = 0;
    return;
  }
  // A scan stopped by the length limit may have split its last number, so that number and its
  // operator are dropped.
  if (cut_ != nullptr && *cut_ == 1 && op_count_ > 0) CutBack(ops_[op_count_ - 1].out_place, ops_[op_count_ - 1].text_place);
  if (kind_ != nullptr) *kind_ = form_kind_;
}

int32_t Scanner::Run() {
  out_[0] = '\0';
  if (cut_ != nullptr) *cut_ = 0;
  if (text_[0] == '\0') return 0;
  SetType();
  const int32_t limit = mode_ == kScanUrl ? kTokenUrlLimit : kTokenLimit;
  while (text_[pos_] != '\0' && !stop_after_ && !form_stop_) {
    const char* at = text_ + pos_;
    const bool two = IsTwoByte(at);
    if (two && IsInBandCode(at)) break;
    // Tested before a write of up to two bytes, so the output can reach limit + 1 bytes and the
    // buffer needs one more for the terminator. Reaching the limit is not reported through cut in
    // URL mode.
    if (n_ >= limit) {
      if (mode_ != kScanUrl && cut_ != nullptr) *cut_ = 1;
      break;
    }
    const bool one_blank = *at == ' ';
    const bool wide_blank = two && CodeAt(at) == 0xA1A1;
    if (one_blank || wide_blank) {
      // In the modes that allow blanks a single one is skipped without output, but a blank between
      // two digits ends the token. "3 - 5" in unit mode gives "3-5" with 5 bytes read, while "3 5"
      // stops after "3".
      if (!BlankRuleMode() || n_ == 0) break;
      const int32_t bytes = wide_blank ? 2 : 1;
      const char* after = at + bytes;
      if (*after == ' ' || (IsTwoByte(after) && CodeAt(after) == 0xA1A1)) break;
      if (IsAsciiDigit(LastWritten()) && SameType(after)) break;
      Take(bytes);
      continue;
    }
    // A URL may mix letters and digits, whatever type its first character set.
    const bool url_any = mode_ == kScanUrl && !two && (IsAsciiDigit(*at) || IsAsciiLetter(*at));
    if (url_any || SameType(at)) {
      if (two) {
        const int32_t type = get_codetype(CodeAt(at));
        if (type == kCodeWideDigit || type == kCodeWideLetter) {
          // The second byte of a wide digit or letter is its ASCII code plus 0x80: 0xB5 becomes
          // 0x35, the digit "5".
          Write(static_cast<char>(static_cast<uint8_t>(at[1]) - 0x80));
        } else {
          Write(at[0]);
          Write(at[1]);
        }
      } else {
        Write(*at);
      }
      if (mode_ == kScanNumberForm && IsAsciiDigit(LastWritten())) {
        if (number_digits_ == 0) number_first_ = LastWritten();
        ++number_digits_;
      }
      Take(two ? 2 : 1);
      continue;
    }
    if (mode_ == kScanNumberForm) {
      char written = 0;
      if (!two) {
        // strchr would also find the terminator, but the loop condition has already ruled out NUL
        // here.
        if (std::strchr("*+=:/-.", *at) != nullptr) written = *at;
      } else {
        const uint16_t code = CodeAt(at);
        if (code == 0xA1BF || code == 0xA3AA) written = '*';
        if (code == 0xA3AB) written = '+';
        if (code == 0xA3BD) written = '=';
        if (code == 0xA3BA) written = ':';
        if (code == 0xA3AF) written = '/';
        if (IsDash(code)) written = '-';
        if (IsWidePeriod(code)) written = '.';
      }
      if (written == 0 || !NumberFormOperator(at, written, two)) break;
      continue;
    }
    const Separator separator = two ? TwoByteSeparator(CodeAt(at)) : OneByteSeparator(*at);
    if (!separator.taken) break;
    Write(separator.written);
    Take(two ? 2 : 1);
  }
  if (mode_ == kScanNumberForm) {
    if (n_ >= limit && text_[pos_] != '\0' && cut_ != nullptr) *cut_ = 1;
    out_[n_] = '\0';
    NumberFormFinal();
    out_[n_] = '\0';
    return n_ == 0 ? 0 : pos_;
  }
  // Closing: one-byte blanks and ")" at the end go back.
  while (chars_ > 0 && pos_ - starts_[chars_ - 1] == 1 && (text_[pos_ - 1] == ' ' || text_[pos_ - 1] == ')')) {
    if (text_[pos_ - 1] == ')' && n_ > 0 && out_[n_ - 1] == ')') --n_;
    GiveBackLast();
  }
  const auto drop_final = [&](char c) {
    if (n_ > 0 && out_[n_ - 1] == c) {
      --n_;
      GiveBackLast();
    }
  };
  if (mode_ == kScanUrl) drop_final('?');
  if (mode_ == kScanOneByteUnit) drop_final('/');
  if (mode_ == kScanEnglish) drop_final('-');
  out_[n_] = '\0';
  if (mode_ == kScanUnit) {
    // A unit-mode token must start and end with a digit. Something like "5-" is rejected as a
    // whole, with an empty output and 0, and not shortened to "5".
    if (n_ == 0 || !IsAsciiDigit(out_[0]) || !IsAsciiDigit(out_[n_ - 1])) {
      out_[0] = '\0';
      return 0;
    }
  }
  // This is the number of source bytes, which exceeds the output length when wide characters or
  // blanks were taken; callers advance the text by it.
  return pos_;
}

}  // namespace

int32_t GetEojeolSameType(const char* text, char* out, int32_t mode, int32_t* kind, int32_t* cut) {
  if (text == nullptr || out == nullptr) return 0;
  Scanner scanner(text, out, mode, kind, cut);
  return scanner.Run();
}

char GetPrepCode(char c) {
  const auto byte = static_cast<uint8_t>(c);
  // A single byte cannot tell Hangul from a two-byte symbol, so both give "H"; where that matters,
  // test the two-byte code first.
  if (byte >= 0x80) return 'H';
  // Has to come before the blank test: a line break keeps a class of its own, while the other
  // white space shares "S".
  if (c == '\n') return '#';
  if (IsAsciiDigit(c)) return 'N';
  if (IsAsciiLetter(c)) return 'E';
  if (c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r') return 'S';
  if (c == ',' || c == ':' || c == '/' || c == '\0') return ',';
  if (c == '?' || c == '!' || c == '.' || c == ';') return '.';
  return '*';
}

}  // namespace qx::kor
