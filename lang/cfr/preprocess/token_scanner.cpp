#include "lang/cfr/preprocess/token_scanner.h"

#include <cstring>

#include "core/runtime/zr_clib.h"
#include "lang/cfr/analysis/letter_fold.h"
#include "lang/cfr/preprocess/number_reading.h"
#include "lang/cfr/preprocess/tpp_utils.h"

namespace qx::cfr {

const char* const CTA_ELISION_TBL[] = {"aujourd", "jusqu", "lorsqu", "presqu", "puisqu", "quelqu", "quoiqu"};
const int32_t CTA_ELISION_TBLLEN = static_cast<int32_t>(std::size(CTA_ELISION_TBL));

namespace {

// The longest spelled pronunciation a letter token may need.
constexpr int kSpellBudget = 64;

bool IsBlank(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsSignOfSet(uint8_t c) { return c != 0 && std::strchr("~`@#$%&^_|,:'+-*/={}[]()<>\\\"", c) != nullptr; }
bool IsEndSign(uint8_t c) { return c != 0 && std::strchr(".?!;", c) != nullptr; }
// The eleven signs that may follow an abbreviation's '/' or '.'.
bool IsClosingSign(uint8_t c) { return c != 0 && std::strchr(",:{}[]()<>\"", c) != nullptr; }

// Latin-1 symbols that form a token of their own (type 6).
bool IsSymbolToken(uint8_t c) {
  switch (c) {
    case 0x80: case 0x83: case 0x89: case 0x92: case 0x96: case 0x97: case 0xA2: case 0xA3: case 0xA5:
    case 0xA9: case 0xAE: case 0xB0: case 0xB2: case 0xB3: case 0xB7: case 0xBC: case 0xBD: case 0xBE:
    case 0xD7: case 0xF7:
      return true;
    default:
      return false;
  }
}
bool IsGuillemet(uint8_t c) { return c == 0xAB || c == 0xBB; }

bool IsDigitByte(uint8_t c) { return IsAsciiDigit(c); }

// A letter of a word: a French one, or an accented letter of another
// language, which the token holds as its base letter ("G\xF3mez": Gomez,
// "Mart\xEDnez", "S\xE3o Paulo"); but the capital A with a tilde, which
// opens every accented letter of UTF-8 text read as Windows-1252
// ("s\xC3\xA9curit\xC3\xA9"), a word no reader says.
bool IsWordLetter(uint8_t c) {
  return IsFrenchLetter(c) || (c >= 0x80 && c != 0xC3 && HighAlpha2French(c) < 0x80);
}

// A two-byte character, except that a Windows-1252 sign of 0xA1 to 0xAE
// followed by a French letter ("«élan") is that sign and that letter, as the
// input filter reads them.
bool IsTwoByteStart(const uint8_t* s) {
  if (s[0] == 0 || s[1] == 0 || IsDoubleBytesChar(reinterpret_cast<const char*>(s)) == 0) return false;
  return !(s[0] >= 0xA1 && s[0] <= 0xAE && IsFrenchLetter(s[1]));
}

// A byte skipped like a blank: control characters, Windows-1252 bytes of no
// class, and the symbols ± and µ.
bool IsSkipped(const uint8_t* s) {
  const uint8_t c = s[0];
  if (c == 0 || IsBlank(c)) return false;
  if (IsWordLetter(c) || IsDigitByte(c)) return false;
  if (IsTwoByteStart(s)) return false;
  if (c < 0x80) return !(IsSignOfSet(c) || IsEndSign(c));
  if (IsSymbolToken(c) || IsGuillemet(c)) return false;
  return true;
}

bool CaseInsensitiveEquals(const char* a, const char* b) { return zr_strcasecmp(a, b) == 0; }

bool IsElidingLetter(uint8_t c) { return c < 0x80 && std::strchr("cdjlmnstCDJLMNST", c) != nullptr && c != 0; }

bool InElisionTable(const char* letters) {
  for (int32_t i = 0; i < CTA_ELISION_TBLLEN; ++i) {
    if (CaseInsensitiveEquals(CTA_ELISION_TBL[i], letters)) return true;
  }
  return false;
}

class Scan {
 public:
  Scan(CFrTPPToken* token, const uint8_t* text, uint32_t offset, int32_t mode)
      : t_(token), s_(text), offset_(offset), mode_(mode) {}

  uint32_t Run() {
    const CFrTPPUserDict* dictionary = t_->user_dict;
    *t_ = CFrTPPToken{};
    user_dict_ = dictionary;
    uint32_t line_feeds = 0;
    while (s_[i_] != 0 && (IsBlank(s_[i_]) || IsSkipped(s_ + i_))) {
      if (s_[i_] == '\n') ++line_feeds;
      ++i_;
    }
    t_->blanks = static_cast<uint32_t>(i_);
    t_->start = offset_ + t_->blanks;
    if (line_feeds >= 2) return Finish(kTokenBreak);
    if (line_feeds == 1) t_->newline = 1;
    if (s_[i_] == 0) return Finish(kTokenEnd);
    const uint8_t c = s_[i_];
    if (IsWordLetter(c)) return Letters();
    if (IsDigitByte(c)) return Number();
    if (IsTwoByteStart(s_ + i_)) return TwoBytes();
    return Signs();
  }

 private:
  uint32_t Finish(uint32_t type) {
    text_[n_] = '\0';
    std::memcpy(t_->text, text_, n_ + 1);
    t_->length = static_cast<uint32_t>(n_);
    t_->end = t_->start + t_->length;
    t_->consumed = static_cast<uint32_t>(i_);
    t_->type = type;
    return t_->consumed;
  }

  void Put(uint8_t c) {
    text_[n_] = static_cast<char>(c);
    source_[n_] = i_;
    ++n_;
    text_[n_] = '\0';
  }

  bool HasByte(char c) const { return std::memchr(text_, c, n_) != nullptr; }

  // Characters after the last '.' of the text so far.
  size_t SinceLastPeriod() const {
    size_t k = n_;
    while (k > 0 && text_[k - 1] != '.') --k;
    return n_ - k;
  }

  // The length of an opening quote at `at` and the blanks after it when a
  // letter follows them (\xAB, \x93 or "; blanks and no-break spaces), else
  // 0.
  size_t QuotedWordAfter(size_t at) const {
    const uint8_t quote = s_[at];
    if (quote != 0xAB && quote != 0x93 && quote != '"') return 0;
    size_t k = at + 1;
    while (s_[k] == ' ' || s_[k] == 0xA0) ++k;
    return IsFrenchLetter(s_[k]) ? k - at : 0;
  }

  bool DictionaryStartsAt(size_t at) const {
    return user_dict_ != nullptr && UserDictEntryStartsAt(user_dict_, reinterpret_cast<const char*>(s_ + at)) != 0;
  }

  // Cuts a letter token that reached a limit back to just before its last
  // '-' or '.', when it holds one.
  uint32_t CutLetters() {
    for (size_t k = n_; k > 0; --k) {
      if (text_[k - 1] == '-' || text_[k - 1] == '.') {
        if (k - 1 == 0) break;
        i_ = source_[k - 1];
        n_ = k - 1;
        return Finish(kTokenLetters);
      }
    }
    // A long name written with capitals inside is cut before its last
    // capital after a small letter, where one of its words starts
    // ("UndefinedBehaviorSanitizer": UndefinedBehavior, Sanitizer), not
    // inside a word.
    for (size_t k = n_; k > 1; --k) {
      const auto c = static_cast<uint8_t>(text_[k - 1]);
      const auto before = static_cast<uint8_t>(text_[k - 2]);
      if (c >= 'A' && c <= 'Z' && before >= 'a' && before <= 'z') {
        i_ = source_[k - 1];
        n_ = k - 1;
        return Finish(kTokenLetters);
      }
    }
    return Finish(kTokenLetters);
  }

  uint32_t Letters() {
    int budget = 0;
    bool joined = false;
    bool term_done = false;
    for (;;) {
      // The letters of the run.
      while (IsWordLetter(s_[i_])) {
        const uint8_t letter = HighAlpha2French(s_[i_]);
        const int cost = GetAlphaPhoneLen4Char(letter) + 1;
        if (budget + cost > kSpellBudget || n_ >= kCfrMaxTokenText) return CutLetters();
        budget += cost;
        Put(letter);
        ++i_;
      }
      const uint8_t c = s_[i_];
      const uint8_t next = c != 0 ? s_[i_ + 1] : 0;
      const bool letter_next = IsWordLetter(next);
      if (n_ + 2 > static_cast<size_t>(kCfrMaxTokenText)) return Finish(kTokenLetters);
      if (mode_ == kModeAbbreviation) {
        if (c == '/' && n_ <= 2 && (next == 0 || IsBlank(next) || IsEndSign(next) || IsClosingSign(next))) {
          Put(c);
          ++i_;
          return Finish(kTokenLetters);
        }
        if (c == '/' && letter_next && n_ < 3) {
          Put(c);
          ++i_;
          joined = true;
          continue;
        }
        if (c == '.' && (next == 0 || IsDigitByte(next) || IsBlank(next) || IsEndSign(next) || IsClosingSign(next) ||
                         next == '/')) {
          Put(c);
          ++i_;
          return Finish(kTokenLetters);
        }
        // Letters between periods join while each group is short, so that
        // "p.ex." and "N.D.L.R." are one token.
        if (c == '.' && letter_next && SinceLastPeriod() < 3) {
          Put(c);
          ++i_;
          joined = true;
          continue;
        }
        if (c == '.' && next == '-' && IsFrenchLetter(s_[i_ + 2]) && n_ <= 2) {
          Put(c);
          ++i_;
          Put('-');
          ++i_;
          joined = true;
          continue;
        }
      }
      if (mode_ == kModeFrenchWord || mode_ == kModeAbbreviation) {
        if (c == '-' && letter_next) {
          if (DictionaryStartsAt(i_ + 1)) return Finish(kTokenLetters);
          Put(c);
          ++i_;
          joined = true;
          continue;
        }
        // An English negative ("don't", "can't", "isn't") is one word: the
        // apostrophe of its n't is no elision, and cut there the word reads
        // as a stem and a letter t.
        if ((c == '\'' || c == 0x92) && n_ >= 2 && (text_[n_ - 1] == 'n' || text_[n_ - 1] == 'N') &&
            (next == 't' || next == 'T') && !IsFrenchLetter(s_[i_ + 2])) {
          Put('\'');
          ++i_;
          joined = true;
          continue;
        }
        // An elided word joins the word after it, across the opening quote
        // that may stand between them ("l'\xAB Avare \xBB", "qu'\"il").
        const size_t quoted = (c == '\'' || c == 0x92) && !letter_next ? QuotedWordAfter(i_ + 1) : 0;
        if ((c == '\'' || c == 0x92) && (letter_next || quoted != 0)) {
          // The O' of Irish surnames joins the capital after it ("O'Brien").
          const bool irish = !joined && n_ == 1 && text_[0] == 'O' && next >= 'A' && next <= 'Z';
          const bool first_join = !joined && (CaseInsensitiveEquals(text_, "qu") || irish ||
                                              (n_ == 1 && IsElidingLetter(static_cast<uint8_t>(text_[0]))));
          const bool later_join = joined && IsElidingLetter(static_cast<uint8_t>(text_[n_ - 1]));
          if (first_join || later_join || InElisionTable(text_)) {
            if (DictionaryStartsAt(i_ + 1 + quoted)) return Finish(kTokenLetters);
            Put('\'');
            i_ += 1 + quoted;
            joined = true;
            continue;
          }
        }
        return Finish(kTokenLetters);
      }
      if (mode_ == kModeAbbreviation || mode_ == kModeUrl) return Finish(kTokenLetters);
      if (c == '.' && letter_next) {
        Put(c);
        ++i_;
        continue;
      }
      if (mode_ == kModeGender && c == '-' && letter_next) {
        Put(c);
        ++i_;
        continue;
      }
      if (mode_ == kModeExpression && !term_done && (IsDigitByte(c) || c == 0xB2 || c == 0xB3)) {
        term_done = true;
        while (n_ < static_cast<size_t>(kCfrMaxTokenText) &&
               (IsDigitByte(s_[i_]) || s_[i_] == 0xB2 || s_[i_] == 0xB3 || IsFrenchLetter(s_[i_]))) {
          Put(s_[i_]);
          ++i_;
        }
        return Finish(kTokenLetters);
      }
      if (mode_ == kModeTimeReader && c == '.' &&
          (CaseInsensitiveEquals(text_, "A.M") || CaseInsensitiveEquals(text_, "P.M"))) {
        Put(c);
        ++i_;
        return Finish(kTokenLetters);
      }
      if (mode_ == kModeAddress && n_ == 1 && IsFrenchUpper(static_cast<uint8_t>(text_[0])) && s_[i_ + 0] != 0 &&
          IsDigitByte(c) && next < 0x80 && IsFrenchUpper(next)) {
        Put(c);
        ++i_;
        continue;
      }
      return Finish(kTokenLetters);
    }
  }

  // The ordinal suffix after the digits ("1er", "1re", "1ère", "2ème", "3e").
  size_t OrdinalSuffix() const {
    const auto lower = [](uint8_t c) -> uint8_t {
      if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c - 'A' + 'a');
      if (c == 0xC8) return 0xE8;  // È
      return c;
    };
    const auto ends = [&](size_t k) { return !IsFrenchLetter(s_[i_ + k]); };
    const uint8_t a = lower(s_[i_]);
    const uint8_t b = a != 0 ? lower(s_[i_ + 1]) : 0;
    const uint8_t c = b != 0 ? lower(s_[i_ + 2]) : 0;
    const bool one = n_ == 1 && text_[0] == '1';
    // The plural's s after the ending ("1ers", "1res", "2es", "3èmes").
    const auto plural = [&](size_t k) { return s_[i_ + k] == 's' && ends(k + 1); };
    if (one && a == 'e' && b == 'r' && plural(2)) return 3;
    if (one && a == 'r' && b == 'e' && plural(2)) return 3;
    if (one && a == 0xE8 && b == 'r' && c == 'e' && plural(3)) return 4;
    if (a == 0xE8 && b == 'm' && c == 'e' && plural(3)) return 4;
    if (a == 'e' && plural(1)) return 2;
    if (one && a == 'e' && b == 'r' && ends(2)) return 2;
    if (one && a == 'r' && b == 'e' && ends(2)) return 2;
    if (one && a == 0xE8 && b == 'r' && c == 'e' && ends(3)) return 3;
    if (a == 0xE8 && b == 'm' && c == 'e' && ends(3)) return 3;
    if (a == 'e' && ends(1)) return 1;
    return 0;
  }

  bool ThreeDigitsAt(size_t at) const {
    return IsDigitByte(s_[at]) && IsDigitByte(s_[at + 1]) && IsDigitByte(s_[at + 2]) && !IsDigitByte(s_[at + 3]);
  }

  uint32_t CutNumber() {
    for (size_t k = n_; k > 0; --k) {
      if (text_[k - 1] == '.' && k - 1 > 0) {
        i_ = source_[k - 1];
        n_ = k - 1;
        break;
      }
    }
    return Finish(kTokenNumber);
  }

  uint32_t Number() {
    bool term_done = false;
    bool blank_groups = false;
    bool other_groups = false;
    for (;;) {
      while (IsDigitByte(s_[i_])) {
        if (n_ >= static_cast<size_t>(kCfrMaxTokenText)) return CutNumber();
        Put(s_[i_]);
        ++i_;
      }
      const uint8_t c = s_[i_];
      const uint8_t next = c != 0 ? s_[i_ + 1] : 0;
      if (mode_ == kModeExpression && !term_done &&
          ((IsFrenchLetter(c) && c != 'x' && c != 'X' && !IsDigitByte(next)) || c == 0xB2 || c == 0xB3)) {
        term_done = true;
        while (n_ < static_cast<size_t>(kCfrMaxTokenText) &&
               (IsDigitByte(s_[i_]) || s_[i_] == 0xB2 || s_[i_] == 0xB3 || IsFrenchLetter(s_[i_]))) {
          Put(s_[i_]);
          ++i_;
        }
        return Finish(kTokenNumber);
      }
      if (mode_ == kModeSayAsDate || mode_ == kModeSayAsTelephone) return Finish(kTokenNumber);
      const bool separators = mode_ != kModeDate && mode_ != kModeTelephone && mode_ != kModeCharacters;
      if (n_ + 4 >= static_cast<size_t>(kCfrMaxTokenText) && (c == '.' || c == ',' || c == ' ')) {
        return Finish(kTokenNumber);
      }
      if (separators) {
        const bool thousands = ((c == '.' && !HasByte(',')) || (c == ',' && !HasByte('.'))) && text_[0] != '0' &&
                               ThreeDigitsAt(i_ + 1) && !blank_groups;
        if (thousands) {
          other_groups = true;
          Put(c);
          ++i_;
          continue;
        }
        const bool decimal = ((c == ',' && !HasByte(',')) || (c == '.' && !HasByte('.'))) && IsDigitByte(next);
        // Groups of thousands apart take a decimal comma ("2 500,50").
        if (decimal && (!blank_groups || c == ',')) {
          other_groups = true;
          Put(c);
          ++i_;
          continue;
        }
      }
      if (mode_ == kModeAddress && n_ == 1 && c < 0x80 && IsFrenchUpper(c) && IsDigitByte(next)) {
        Put(c);
        ++i_;
        continue;
      }
      // Groups of thousands apart, by a blank or a no-break space.
      if (mode_ == kModeCardinal && (c == ' ' || c == 0xA0) && !other_groups && ThreeDigitsAt(i_ + 1)) {
        blank_groups = true;
        text_[n_] = '.';
        source_[n_] = i_;
        ++n_;
        ++i_;
        continue;
      }
      if (mode_ != kModeCardinal && mode_ != kModeTimeReader && mode_ != kModeCharacters && !HasByte(',')) {
        const size_t suffix = OrdinalSuffix();
        if (suffix > 0 && n_ + suffix <= static_cast<size_t>(kCfrMaxTokenText)) {
          for (size_t k = 0; k < suffix; ++k) {
            Put(s_[i_]);
            ++i_;
          }
        }
      }
      return Finish(kTokenNumber);
    }
  }

  uint32_t TwoBytes() {
    const auto* here = reinterpret_cast<const char*>(s_ + i_);
    size_t available = 0;
    while (available < 28 && s_[i_ + available] != 0) ++available;
    char out[40];
    int32_t used = ConvertDBL2SGL_Char(out, here, available, kDblLetters);
    uint32_t type = kTokenLetters;
    if (used == 0) {
      used = ConvertDBL2SGL_Char(out, here, available, kDblDigits);
      type = kTokenNumber;
    }
    if (used == 0) {
      used = ConvertDBL2SGL_Char(out, here, available, kDblSymbol);
      type = kTokenSigns;
    }
    for (const char* p = out; *p != '\0' && n_ < static_cast<size_t>(kCfrMaxTokenText); ++p) Put(static_cast<uint8_t>(*p));
    i_ += static_cast<size_t>(used);
    return Finish(type);
  }

  uint32_t Signs() {
    const uint8_t c = s_[i_];
    if (c == '<' && s_[i_ + 1] == 0xA1 && s_[i_ + 2] == 0xDD && s_[i_ + 3] >= 1 && s_[i_ + 3] <= 86 &&
        s_[i_ + 4] == '>') {
      Put(s_[i_ + 3]);
      i_ += 5;
      return Finish(kTokenSayAsOpen);
    }
    if (c == '<' && s_[i_ + 1] == '/' && s_[i_ + 2] == 0xA1 && s_[i_ + 3] == 0xDD && s_[i_ + 4] == '>') {
      i_ += 5;
      return Finish(kTokenSayAsClose);
    }
    if (mode_ == kModeUrl && c == ':' && s_[i_ + 1] == '/' && s_[i_ + 2] == '/') {
      for (int k = 0; k < 3; ++k) {
        Put(s_[i_]);
        ++i_;
      }
      return Finish(kTokenSigns);
    }
    if (IsSignOfSet(c) || IsSymbolToken(c) || IsGuillemet(c)) {
      while (s_[i_] == c && n_ < static_cast<size_t>(kCfrMaxTokenText)) {
        Put(IsGuillemet(c) ? static_cast<uint8_t>('"') : c);
        ++i_;
      }
      return Finish(IsSymbolToken(c) ? kTokenSymbol : kTokenSigns);
    }
    // A "!" or "?" glued before one equals sign is a sign of code's operator
    // ("!=", "?="), no end of a sentence.
    if ((c == '!' || c == '?') && s_[i_ + 1] == '=' && s_[i_ + 2] != '=') {
      Put(c);
      ++i_;
      return Finish(kTokenSigns);
    }
    // One of ".?!;".
    while (s_[i_] == c && n_ < static_cast<size_t>(kCfrMaxTokenText)) {
      Put(c);
      ++i_;
    }
    if (n_ == 1) return Finish(kTokenSentenceSign);
    return Finish(s_[i_] == '.' ? kTokenSigns : kTokenBreak);
  }

  CFrTPPToken* t_;
  const uint8_t* s_;
  uint32_t offset_;
  int32_t mode_;
  const CFrTPPUserDict* user_dict_ = nullptr;
  size_t i_ = 0;
  size_t n_ = 0;
  char text_[kCfrMaxTokenText + 8] = {};
  size_t source_[kCfrMaxTokenText + 8] = {};
};

}  // namespace

uint32_t GetEojeolSameType(CFrTPPToken* token, const char* text, uint32_t offset, int32_t mode) {
  if (token == nullptr) return 0;
  if (text == nullptr) {
    *token = CFrTPPToken{};
    token->type = kTokenEnd;
    token->start = offset;
    token->end = offset;
    return 0;
  }
  return Scan(token, reinterpret_cast<const uint8_t*>(text), offset, mode).Run();
}

}  // namespace qx::cfr
