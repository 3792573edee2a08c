#include "lang/eng/entities/operator_reader.h"

#include <cstdlib>
#include <cstring>

#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/phone_inventory.h"
#include "lang/eng/entities/currency_tables.h"
#include "lang/eng/entities/entity_tokens.h"
#include "lang/eng/entities/measure_names.h"
#include "lang/eng/preprocess/measure_units.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/token_helpers.h"
#include "lang/eng/preprocess/tpp_dict.h"
#include "lang/eng/preprocess/word_writers.h"
#include "lang/eng/preprocess/year_reading.h"

namespace qx::eng {
namespace {

// What the reader does with the sign.
struct Reading {
  const char* words;  // null: nothing spoken
  uint32_t end;       // offset behind what it takes
};

bool Arithmetic(const EngTPPToken& token) {
  return token.type == kTokenDigits && IsArithmeticNum(token.text) != 0;
}
bool IsOneOf(const EngTPPToken& token, const char* signs) {
  return token.length == 1 && token.text[0] != '\0' && std::strchr(signs, token.text[0]) != nullptr;
}
// A currency sign: one sign character ("$") or a high character ("£", "€").
bool IsCurrencySign(const EngTPPToken& token) {
  return (IsSignToken(token) || token.type == kTokenHighChar) && token.length >= 1 && token.length <= 2 &&
         BinSearchCSMsrMapTable(ENGTPP_CURRENCY_SYMBOL_TBL, token.text, ENGTPP_CURRENCY_SYMBOL_TBLLEN) >= 0;
}
bool IsTwoByteFraction(const EngTPPToken& token) {
  if (token.length < 1 || token.length > 2 || EngTPP_IsMeasureCandidate(&token) == 0 || token.type == kTokenLetters) {
    return false;
  }
  return BinSearchStrMapTable(ENGTPP_FRACTION_TBL, token.text, ENGTPP_FRACTION_TBLLEN, 'S') >= 0;
}

class OperatorReader {
 public:
  OperatorReader(EngTPPSent* sentence, const char* text, uint32_t offset) : at_{sentence, text, offset} {}
  int32_t Read();

 private:
  bool IsUnit(const EngTPPToken& token, uint32_t pos, char* name) const;
  bool AfterMeasure() const;
  bool AfterAmount() const;
  bool IsScore() const;
  EngTPPWord* LastWordAtPrev() const;
  Reading Minus();
  Reading MinusAfterNumber();
  Reading MinusAfterWord();
  Reading Range() const;

  EntityCursor at_;
  EngTPPToken sign_{};
  EngTPPToken prevprev_{};
  EngTPPToken prev_{};
  EngTPPToken next_[4]{};
  uint32_t next_pos_[4]{};
};

bool OperatorReader::IsUnit(const EngTPPToken& token, uint32_t pos, char* name) const {
  if (!IsToken(token)) return false;
  if (IsMeasureUnitWord(name, token.text, 0, true)) return true;
  if (token.type != kTokenLetters) return false;
  uint32_t behind = token.consumed;
  return EngTPP_IsFullMeasureUnit(name, token.text, at_.text + pos, at_.offset + pos, &behind,
                                  at_.sentence->user_dict) == 1;
}

EngTPPWord* OperatorReader::LastWordAtPrev() const {
  EngTPPSent* sentence = at_.sentence;
  if (sentence->word_count == 0 || !IsToken(prev_)) return nullptr;
  EngTPPWord& last = sentence->words[sentence->word_count - 1];
  return last.end == prev_.end ? &last : nullptr;
}

bool OperatorReader::AfterMeasure() const {
  const EngTPPWord* last = LastWordAtPrev();
  return last != nullptr && last->category == kCategoryMeasure;
}

// The two numbers are a game's score: a word of winning, losing or scoring
// among the words before them ("Arsenal beat Chelsea 2-1", "won 3-0"), a
// game's end just before them ("it finished 1-1", not "ended at 5-6 pm"),
// or a word of the result after them ("a 2-1 win").
bool OperatorReader::IsScore() const {
  static constexpr const char* kBefore[] = {"beat",  "beats", "defeated", "draw",    "drew",  "led",   "lost",
                                            "score", "scored", "trailed", "trailing", "won",  "win",   "wins"};
  static constexpr const char* kJustBefore[] = {"ended", "finished"};
  static constexpr const char* kAfter[] = {"defeat", "draw", "lead", "loss", "victory", "win"};
  char before[kPrevTokenListSize][kPrevTokenTextSize] = {};
  if (GetPrevTokenList(before, at_.text - at_.offset, at_.text, kScanGeneral) == 1) {
    for (const auto& token : before) {
      for (const char* word : kBefore) {
        if (zr_strcasecmp(token, word) == 0) return true;
      }
    }
    // The nearest token is the first number; the word before it, next.
    for (const char* word : kJustBefore) {
      if (zr_strcasecmp(before[1], word) == 0) return true;
    }
    // The next score of a list after one read as a score, without "to"
    // among its words: "won 6-4, 6-2".
    const auto digits = [](const char* text) { return text[0] != '\0' && IsAllDigit(text) != 0; };
    const EngTPPSent* sentence = at_.sentence;
    if (std::strcmp(before[1], ",") == 0 && digits(before[2]) && std::strcmp(before[3], "-") == 0 &&
        digits(before[4]) && sentence->word_count >= 2) {
      for (int32_t k = sentence->word_count - 1; k >= 0 && k >= sentence->word_count - 4; --k) {
        if (std::strcmp(sentence->words[k].text, "to") == 0) return false;
      }
      return true;
    }
  }
  for (const char* word : kAfter) {
    if (TokenIsI(next_[1], word)) return true;
  }
  return false;
}

bool OperatorReader::AfterAmount() const {
  const EngTPPWord* last = LastWordAtPrev();
  return last != nullptr && last->category == kCategoryCurrency;
}

// The range test of "5-10": the tokens around the two numbers must be
// punctuation or words. Two numbers so joined are a range ("5-10 may
// attend"), a score or a vote ("won 102-98", "5-4") or a span of seasons
// ("2020-21"), all read with "to", whichever number is the larger.
Reading OperatorReader::Range() const {
  const Reading dash{"dash", sign_.end};
  const Reading to{"to", sign_.end};
  const auto passes = [](const EngTPPToken& token, uint32_t blanks, bool* hard_fail) {
    const bool sign = token.type == kTokenSigns || token.type == kTokenMark || token.type == kTokenParagraph;
    if (sign && token.length > 0 && std::strchr(",:'()<>.?!;\"", token.text[0]) != nullptr) return true;
    if (token.length == 2 && static_cast<uint8_t>(token.text[0]) == 0xA2 &&
        static_cast<uint8_t>(token.text[1]) == 0xFE) {
      return true;
    }
    if (token.type == kTokenDigits || (token.length > 0 && std::strchr("+-*/=", token.text[0]) != nullptr)) {
      *hard_fail = true;
      return false;
    }
    return blanks > 0;
  };
  const EngTPPToken& next = next_[0];
  const EngTPPToken& next2 = next_[1];
  bool hard_fail = false;
  const bool before = !IsToken(prevprev_) || passes(prevprev_, prev_.blanks, &hard_fail);
  if (hard_fail) return dash;
  // A unit sign joined to the second number passes too: "25-28°C"; so does
  // the clock's am or pm after two hours: "7-10am", "5-11 p.m.".
  char unit[kReadingSize];
  const bool hours = std::atoi(prev_.text) <= 12 && std::atoi(next.text) <= 12 && next2.blanks <= 1 &&
                     (TokenIsI(next2, "am") || TokenIsI(next2, "pm") ||
                      ((TokenIsI(next2, "a") || TokenIsI(next2, "p")) && IsChar1(next_[2], '.') &&
                       next_[2].blanks == 0));
  const bool after = !IsToken(next2) || hours ||
                     (next2.blanks == 0 && IsSignToken(next2) && IsUnit(next2, next_pos_[1], unit)) ||
                     passes(next2, next2.blanks, &hard_fail);
  if (hard_fail) return dash;
  if (before && after && std::strchr(prev_.text, '.') == nullptr && std::strchr(next.text, '.') == nullptr) {
    // Scores of the games whose scores stay below a hundred (football,
    // tennis, rugby) are said without "to" where the language says them so.
    const bool small = std::atoi(prev_.text) < 100 && std::atoi(next.text) < 100;
    if (!small || !IsScore() || !EnglishPhones().scores_without_to) return to;
    // Such a score's nought is nil: "won 3-0" three nil, "a 0-0 draw" nil
    // nil (the first number is already written).
    EngTPPWord* first = LastWordAtPrev();
    if (std::strcmp(prev_.text, "0") == 0 && first != nullptr && std::strcmp(first->text, "zero") == 0) {
      zr_strcpy(first->text, "nil");
      first->text_length = 3;
    }
    if (std::strcmp(next.text, "0") == 0) return Reading{"nil", next.end};
    return Reading{nullptr, sign_.end};
  }
  if (TokenIsI(next2, "points") || TokenIsI(next2, "run")) return to;
  return dash;
}

Reading OperatorReader::MinusAfterNumber() {
  const uint32_t blanks = sign_.blanks;
  const EngTPPToken& next = next_[0];
  const EngTPPToken& next2 = next_[1];
  const EngTPPToken& next3 = next_[2];
  const EngTPPToken& next4 = next_[3];
  const Reading minus{"minus", sign_.end};
  const Reading dash{"dash", sign_.end};
  const Reading silent{nullptr, sign_.end};
  if (IsSignToken(next) && IsTwoByteFraction(next)) {
    return (blanks < 2 && blanks == next.blanks) || next.blanks == 0 ? minus : dash;
  }
  if (next.type != kTokenDigits) {
    EngTPPWord* before = LastWordAtPrev();
    if (before != nullptr && blanks > 0 && next.type == kTokenLetters && next.blanks > 0) before->boundary = 1;
    return silent;
  }
  // A span of seasons: "2004-05".
  if (blanks == 0 && next.blanks == 0 && IsYearSpan(prev_.text, next.text)) return {"to", sign_.end};
  // A span of clock times: "10:00-18:00" after a time read as one.
  const EngTPPWord* last = LastWordAtPrev();
  if (last != nullptr && last->category == kCategoryTime && blanks == next.blanks && blanks < 2 &&
      IsChar1(next2, ':') && next2.blanks == 0) {
    return {"to", sign_.end};
  }
  if (!Arithmetic(prev_) || !Arithmetic(next)) return dash;
  const bool even = blanks == next.blanks;
  if (IsOneOf(next2, "-+*/=xX") && even && next2.blanks == blanks && blanks < 2) {
    return IsChar1(next2, '-') && blanks == 0 ? dash : minus;
  }
  if (IsChar1(next2, '/') && even && next2.blanks < 2) {
    return Arithmetic(next3) && next3.blanks == next2.blanks ? minus : dash;
  }
  if (IsTwoByteFraction(next2) && even && next2.blanks < 2) return minus;
  if (Arithmetic(next2) && even && next2.blanks < 2) {
    return IsChar1(next3, '/') && next3.blanks == 0 && Arithmetic(next4) && next4.blanks == 0 ? minus : dash;
  }
  // A sign before the first number makes a sum; a letter x joined to it
  // is a name's ("x86-64").
  const bool named = prevprev_.type == kTokenLetters && prev_.blanks == 0;
  if (IsOneOf(prevprev_, "-+*/=xX") && !named && prev_.blanks == blanks && even && blanks <= 1 &&
      (!IsToken(next2) || next2.type != kTokenDigits)) {
    return IsChar1(prevprev_, '-') && blanks == 0 ? dash : minus;
  }
  if (blanks > 1 || !even) return dash;
  return Range();
}

Reading OperatorReader::MinusAfterWord() {
  const uint32_t blanks = sign_.blanks;
  const EngTPPToken& next = next_[0];
  const EngTPPToken& next2 = next_[1];
  const Reading minus{"minus", sign_.end};
  const Reading dash{"dash", sign_.end};
  const Reading silent{nullptr, sign_.end};
  if (blanks > 0 && Arithmetic(next) && next.blanks == 0) return minus;
  // A span of clock times: "9 a.m.-5 p.m.", "9am-5pm".
  const EngTPPSent* sentence = at_.sentence;
  if (blanks == 0 && Arithmetic(next) && next.blanks == 0 && sentence->word_count > 0) {
    const char* last = sentence->words[sentence->word_count - 1].text;
    if (std::strcmp(last, "AM") == 0 || std::strcmp(last, "PM") == 0) return Reading{"to", sign_.end};
  }
  if (AfterMeasure() && blanks < 3 && Arithmetic(next) && next.blanks < 3) return dash;
  const bool exponent = Arithmetic(prevprev_) && prev_.type == kTokenLetters &&
                        (TokenIs(prev_, "e") || TokenIs(prev_, "E")) && blanks < 2 && Arithmetic(next) &&
                        next.blanks < 2;
  if (exponent || (prev_.type != kTokenLetters && Arithmetic(next) && next.blanks == 0)) return minus;
  if (IsOneOf(prev_, ",;%$#~") && blanks >= 1 && blanks <= 2 && Arithmetic(next) && next.blanks >= 1 &&
      next.blanks <= 2) {
    return dash;
  }
  EngTPPWord* last = LastWordAtPrev();
  if (last != nullptr && prev_.type == kTokenLetters && blanks >= 1 && blanks <= 2 &&
      (next.type == kTokenLetters || next.type == kTokenDigits) && next.blanks >= 1 && next.blanks <= 2) {
    last->boundary = 1;
    return silent;
  }
  if (last != nullptr && (TokenIs(prev_, "K") || TokenIs(prev_, "k")) && blanks <= 2 && blanks == next.blanks &&
      next.type == kTokenDigits && IsToken(next2) && next2.blanks <= 2 && TokenIsI(next2, "school")) {
    return {"through", sign_.end};
  }
  return silent;
}

Reading OperatorReader::Minus() {
  const EngTPPToken& next = next_[0];
  const EngTPPToken& next2 = next_[1];
  if (IsCurrencySign(next) && next.blanks < 3) {
    if (next2.type != kTokenDigits || next2.blanks > 2) return {nullptr, sign_.end};
    // Between two amounts it is a range: "$25-$40", "£5-£10", and with
    // blanks around the sign after an amount read as money, "£28,500 -
    // £32,000"; a sum goes on to an equals sign.
    const bool sum = IsChar1(next_[2], '=');
    if (sum) return {"minus", sign_.end};
    // An amount with its magnitude's letter before ("£1.5m-£2m") is one too.
    const bool scaled = prev_.type == kTokenLetters && prev_.blanks == 0 && AfterAmount();
    if ((prev_.type == kTokenDigits || scaled) &&
        (sign_.blanks == 0 || (sign_.blanks == 1 && next.blanks == 1 && AfterAmount()))) {
      return {"to", sign_.end};
    }
    return {next.blanks == 0 ? "minus" : "dash", sign_.end};
  }
  if (!IsToken(prev_)) {
    if (!Arithmetic(next) || next.blanks > 2) return {nullptr, sign_.end};
    return {next.blanks == 0 ? "minus" : "dash", sign_.end};
  }
  // Between two dates of a day and a month it is a range: "1 Sept - 30 Nov",
  // "Jan 5 - Feb 3".
  const EngTPPWord* last = LastWordAtPrev();
  if (last != nullptr && last->category == kCategoryDate && sign_.blanks <= 1 && next.blanks == sign_.blanks &&
      next2.blanks == 1 &&
      ((next.type == kTokenDigits && next2.type == kTokenLetters) ||
       (next.type == kTokenLetters && TppIsUpper(next.text[0]) && next2.type == kTokenDigits))) {
    return {"to", sign_.end};
  }
  return prev_.type == kTokenDigits ? MinusAfterNumber() : MinusAfterWord();
}

int32_t OperatorReader::Read() {
  sign_ = at_.At(0, kScanGeneral);
  // A lone letter x is a sign only between two measures (below).
  const bool letter_x = sign_.type == kTokenLetters && (TokenIs(sign_, "x") || TokenIs(sign_, "X"));
  if ((sign_.type != kTokenSigns && !letter_x) || sign_.length == 0) return -1;
  const PrevTokens before = GetPrevTokens(at_.text, at_.offset, 2, kScanGeneral);
  prevprev_ = before.prevprev;
  prev_ = before.prev;
  uint32_t pos = sign_.consumed;
  for (int i = 0; i < 4; ++i) {
    next_pos_[i] = pos;
    next_[i] = at_.At(pos, kScanGeneral);
    if (!IsToken(next_[i])) {
      for (int k = i; k < 4; ++k) next_[k] = EngTPPToken{};
      break;
    }
    pos += next_[i].consumed;
  }
  const EngTPPToken& next = next_[0];
  const EngTPPToken& next2 = next_[1];
  const uint32_t blanks = sign_.blanks;
  const auto c = static_cast<uint8_t>(sign_.text[0]);
  const auto c2 = static_cast<uint8_t>(sign_.text[1]);
  Reading reading{nullptr, sign_.end};
  char unit[kReadingSize];
  char words[kReadingSize * 2];
  if (sign_.length == 1 && c == '=') {
    reading.words = "equals";
  } else if (sign_.length == 2 && c == '=' && c2 == '=') {
    reading.words = "equals equals";  // a test of equality in code, a pinned version ("numpy==1.26")
  } else if (sign_.length == 1 && c == '+') {
    reading.words = "plus";
    if (IsSign1(next, '-') && next.type == kTokenSigns && next.blanks == 0) reading = {"plus minus", next.end};
  } else if (sign_.length == 1 && c == '*') {
    const bool numbers = Arithmetic(prev_) && (!IsToken(prevprev_) || prev_.blanks > 0) && Arithmetic(next) &&
                         next.blanks == blanks && blanks < 2;
    const bool measures = AfterMeasure() && blanks < 2 && Arithmetic(next) && next.blanks < 2 && next2.blanks <= 1 &&
                          IsUnit(next2, next_pos_[1], unit);
    if (numbers || measures) reading.words = "times";
  } else if (((sign_.length == 1 && (c == 'x' || c == 'X')) || (sign_.length == 2 && c == 0xA1 && c2 == 0xBF)) &&
             blanks <= 2) {
    reading.words = "x";
    if (AfterMeasure() && blanks < 2) {
      if (!IsToken(next)) return -1;
      if (Arithmetic(next) && next.blanks < 2) {
        if (!IsToken(next2)) return -1;
        if (next2.blanks < 2 && IsUnit(next2, next_pos_[1], unit)) reading.words = "by";
      }
    }
  } else if (sign_.length == 1 && c == '/') {
    if (prev_.type == kTokenLetters && next.type == kTokenLetters && blanks == 0 && next.blanks == 0) {
      reading.words = nullptr;
    } else if (prev_.type == kTokenDigits && next.type == kTokenDigits && blanks == 0 && next.blanks == 0 &&
               IsYearSpan(prev_.text, next.text)) {
      reading.words = "to";  // a span of seasons: "the 2019/20 season"
    } else if (prev_.type == kTokenDigits && blanks < 2 && next.type == kTokenLetters && next.blanks == blanks &&
               IsUnit(next, next_pos_[0], unit)) {
      std::strcpy(words, "per ");
      std::strcat(words, unit);
      reading = {words, next.end};
    } else if (AfterMeasure() && blanks < 2 && Arithmetic(next) && next.blanks == 0 && next2.blanks < 2 &&
               IsUnit(next2, next_pos_[1], unit)) {
      reading.words = "per";
    } else {
      reading.words = "slash";
    }
  } else if (sign_.length == 1 && c == '-') {
    reading = Minus();
  } else {
    return -1;
  }
  if (letter_x && (reading.words == nullptr || std::strcmp(reading.words, "by") != 0)) return -1;
  if (reading.words != nullptr &&
      InsertString2Sent(at_.sentence, reading.words, sign_.start, reading.end, 'S', 'D', kCategoryOperator) == 0) {
    return 0;
  }
  return static_cast<int32_t>(reading.end - at_.offset);
}

}  // namespace

int32_t EngTPP_IsOperator(EngTPPSent* sentence, EngTPPToken* /*token*/, const char* text, uint32_t offset) {
  OperatorReader reader(sentence, text, offset);
  return reader.Read();
}

}  // namespace qx::eng
