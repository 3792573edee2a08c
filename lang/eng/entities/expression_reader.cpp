/*
 * Turns a short arithmetic expression at a text position into spoken words appended to the
 * sentence record. A reader object is built for each call: Continued checks whether the text goes
 * on from words of an earlier step, Scan splits it into operands and operators, Read picks the
 * longest prefix that fits a pattern, Judge refuses doubtful ones and prepares the number words,
 * and Write inserts the result. The order matters, as later stages rely on fields set by earlier
 * ones. Steps are linked through the sentence record alone, by its last word's category and end
 * offset.
 */
#include "lang/eng/entities/expression_reader.h"

#include <cstring>

#include "lang/eng/analysis/word_tests.h"
#include "lang/eng/entities/entity_tokens.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/plain_words.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/word_writers.h"

namespace qx::eng {

// Patterns: V an operand, O an operator.
inline constexpr const char* ENGTPP_EXPRESSION_PTN_TBL[] = {"V", "VOV"};
// Read picks row 0 for one element and row 1 for three, and Judge branches on the same numbers, so
// the row order is fixed.
inline constexpr int32_t ENGTPP_EXPRESSION_PTN_TBLLEN = 2;
static_assert(std::size(ENGTPP_EXPRESSION_PTN_TBL) == ENGTPP_EXPRESSION_PTN_TBLLEN);

namespace {

// One more than the longest pattern: Scan's loop must run again after the third element, or the
// power mark and closing brackets behind the second operand would stay unread.
constexpr int32_t kMaxElements = 4;

// Bracket flags of an operand.
constexpr uint16_t kOpenRound = 1;
// Separate bits let one operand carry both kinds: in "{(3+4)}" the 3 gets 1 + 4 = 5 and the 4 gets
// 2 + 8 = 10.
constexpr uint16_t kCloseRound = 2;
constexpr uint16_t kOpenCurly = 4;
constexpr uint16_t kCloseCurly = 8;

// One operand or operator. The end offset takes in an attached power mark, while text keeps the
// bare token. Judge fills spoken, and just for numbers, so Write must come after it.
struct ExpressionElement {
  uint32_t blanks;
  uint32_t start;
  uint32_t end;
  int32_t length;  // -1 for the operand the expression goes on from
  uint32_t type;
  char cls;        // N V O
  char op;         // the operator's sign: + - * / < > = x
  uint16_t power;  // row of ENGTPP_MSR_SUPERSCRIPTION_TBL + 2, 0 none
  uint16_t brackets;
  bool or_equal;
  uint32_t open_round;  // offsets of the brackets around the operand
  uint32_t open_curly;
  uint32_t close_round;
  uint32_t close_curly;
  char text[kTppStrTextSize];
  char spoken[kReadingSize];
};

bool IsOperand(char cls) { return cls == 'N' || cls == 'V'; }
bool IsBracket(char cls) { return cls == '(' || cls == '{'; }

// A variable: at most five of the letters a, b, c, x, y, z and digits.
bool IsVariableText(const EngTPPToken& token) {
  if (token.length == 0 || token.length > 5) return false;
  for (const char* p = token.text; *p != '\0'; ++p) {
    if (std::strchr("abcxyz0123456789", *p) == nullptr) return false;
  }
  return true;
}

// The operator a sign token stands for, or 0.
char OperatorOf(const EngTPPToken& token) {
  // The bytes are compared as unsigned, since plain char may be signed and 0xA1 or 0xD7 would then
  // never match.
  const auto c = static_cast<uint8_t>(token.text[0]);
  const auto c2 = static_cast<uint8_t>(token.text[1]);
  if (token.length == 1 && (c == '+' || c == '-' || c == '*' || c == '/')) return static_cast<char>(c);
  if ((token.length == 2 && c == 0xA1 && c2 == 0xBF) || (token.length == 1 && (c == 0xD7 || c == 0xB7))) return '*';
  if ((token.length == 2 && c == 0xA1 && c2 == 0xC0) || (token.length == 1 && c == 0xF7)) return '/';
  return 0;
}

class ExpressionReader {
 public:
  ExpressionReader(EngTPPSent* sentence, const char* text, uint32_t offset) : at_{sentence, text, offset} {}
  int32_t Read();

 private:
  bool Continued();
  void Scan();
  bool Judge(int32_t row, bool clue, const EngTPPToken& next1);
  int32_t Write(int32_t used);
  ExpressionElement& Add(const EngTPPToken& token, char cls);

  EntityCursor at_;
  ExpressionElement items_[kMaxElements]{};
  int32_t count_ = 0;
  bool continued_ = false;
  // The last token before the position. Continued fills it even when it answers false, and Scan
  // and Judge consult it, so Continued has to run first.
  EngTPPToken prev_{};
};

ExpressionElement& ExpressionReader::Add(const EngTPPToken& token, char cls) {
  ExpressionElement& e = items_[count_++];
  e = ExpressionElement{};
  e.blanks = token.blanks;
  e.start = token.start;
  e.end = token.end;
  e.length = static_cast<int32_t>(token.length);
  e.type = token.type;
  e.cls = cls;
  CopyField(e.text, token.text);
  return e;
}

// The step goes on when the sentence's last word is an expression word that ends exactly where the
// previous token ends, at most one byte before the position. For "3+4=7" the second call stands at
// "=7" and adds the 4 as a leading operand, so that the pattern VOV fits.
bool ExpressionReader::Continued() {
  prev_ = GetPrevTokens(at_.text, at_.offset, 2, kScanExpression).prev;
  const EngTPPSent* sentence = at_.sentence;
  if (!IsToken(prev_) || sentence->word_count == 0) return false;
  const EngTPPWord& last = sentence->words[sentence->word_count - 1];
  if (last.category != kCategoryExpression || last.end != prev_.end) return false;
  if (prev_.end > at_.offset || at_.offset - prev_.end > 1) return false;
  ExpressionElement& e = Add(prev_, 'V');
  // Length -1 marks the operand as already spoken: Judge gives it no words and Write skips it.
  e.length = -1;
  return true;
}

// A state machine driven by before, the class of the last accepted token: N, V, O, S for a power
// mark, or the bracket itself. The first token that fits no branch ends the scan. Branch order
// matters: an x behind an operand or a closing bracket is tried as an operator first, and is a
// variable elsewhere.
void ExpressionReader::Scan() {
  uint32_t pos = 0;
  char before = continued_ ? 'V' : 0;  // the class of the token read before
  uint16_t pending = 0;                 // opening brackets waiting for their operand
  uint32_t pending_round = 0;
  uint32_t pending_curly = 0;
  int32_t round = 0;
  int32_t curly = 0;
  bool curly_closed = false;
  bool mode0 = false;
  const bool first_continued = continued_;
  while (count_ < kMaxElements) {
    EngTPPToken token = at_.At(pos, mode0 ? kScanGeneral : kScanExpression);
    mode0 = false;
    if (!IsToken(token)) break;
    const bool first = count_ == 0 && before == 0;
    ExpressionElement* last = count_ > 0 ? &items_[count_ - 1] : nullptr;
    // "3x5": the 'x' stands alone.
    if ((before == 'N' || (first_continued && count_ == 1 && before == 'V')) && token.length > 1 &&
        (token.text[0] == 'x' || token.text[0] == 'X') && IsAllDigit(token.text + 1) != 0) {
      // The expression scan took "x5" as one token. Reading it again in general mode frees the x,
      // and mode0 keeps that mode for the next token, so the 5 comes out alone.
      token = at_.At(pos, kScanGeneral);
      mode0 = true;
    }
    const bool after_operand = IsOperand(before) || before == 'S';
    const bool after_bracket = before == ')' || before == '}' || IsBracket(before);
    const bool sign = IsSignToken(token) || token.type == kTokenHighChar;
    const char op = sign ? OperatorOf(token) : 0;
    int32_t row = -1;
    if (pending != 0 && !(token.type == kTokenDigits || token.type == kTokenLetters) && !IsChar1(token, '(') &&
        !IsChar1(token, '{')) {
      break;  // an opening bracket is followed directly by an operand
    }
    if ((after_operand || after_bracket) && pending == 0 && op != 0 && token.blanks < 2) {
      Add(token, 'O').op = op;
      before = 'O';
    } else if ((after_operand || after_bracket) && pending == 0 && token.type == kTokenLetters &&
               token.length == 1 && (token.text[0] == 'x' || token.text[0] == 'X') && token.blanks < 2) {
      Add(token, 'O').op = 'x';
      before = 'O';
    } else if (sign && token.length == 1 && token.blanks < 2 && pending == 0 &&
               ((after_operand && std::strchr("<>=", token.text[0]) != nullptr) ||
                (after_bracket && token.text[0] == '='))) {
      Add(token, 'O').op = token.text[0];
      before = 'O';
    } else if (before == 'O' && last != nullptr && std::strchr("<>=", last->op) != nullptr && !last->or_equal &&
               IsSign1(token, '=') && token.blanks == 0) {
      // A '=' touching '<', '>' or '=' joins that operator. The length becomes 2, which takes "<="
      // past the strict tests in Judge for one-character operators.
      last->or_equal = true;
      last->end = token.end;
      last->length += 1;
    } else if (IsSign1(token, '(') && token.blanks < 2 && (first || before == 'O' || before == '{')) {
      pending |= kOpenRound;
      pending_round = token.start;
      ++round;
      before = '(';
    } else if (IsSign1(token, ')') && token.blanks == 0 && IsOperand(before) && last != nullptr &&
               ((round > 0 && !IsToken(prev_)) || IsToken(prev_)) && (last->brackets & kCloseRound) == 0) {
      // With a token before the position an unopened bracket is accepted too, since an earlier
      // step may have read the opening one: "(3+4+5)" is closed in its second step.
      last->brackets |= kCloseRound;
      last->close_round = token.start;
      if (round > 0) --round;
      before = ')';
    } else if (IsSign1(token, '{') && token.blanks < 2 && (first || before == 'O') && !curly_closed) {
      pending |= kOpenCurly;
      pending_curly = token.start;
      ++curly;
      before = '{';
    } else if (IsSign1(token, '}') && token.blanks == 0 && (IsOperand(before) || before == ')') && last != nullptr &&
               ((curly > 0 && !IsToken(prev_)) || IsToken(prev_)) && (last->brackets & kCloseCurly) == 0) {
      last->brackets |= kCloseCurly;
      last->close_curly = token.start;
      if (curly > 0) --curly;
      curly_closed = true;
      before = '}';
    } else if (IsOperand(before) && last != nullptr && last->power == 0 && sign && token.blanks == 0 &&
               token.length <= 2 &&
               (row = BinSearchStrMapTable(ENGTPP_MSR_SUPERSCRIPTION_TBL, token.text,
                                           ENGTPP_MSR_SUPERSCRIPTION_TBLLEN, 'I')) >= 0) {
      // The offset of 2 leaves 0 for no mark, and Write subtracts it again to find the row.
      last->power = static_cast<uint16_t>(row + 2);
      last->end = token.end;
      if (last->length >= 0) last->length = static_cast<int32_t>(last->end - last->start);
      before = 'S';
    } else if (token.blanks <= 1 && !IsOperand(before) && before != 'S' &&
               ((token.type == kTokenDigits && IsArithmeticNum(token.text) != 0) ||
                ((token.type == kTokenLetters || (token.type == kTokenDigits && IsAllDigit(token.text) == 0)) &&
                 IsVariableText(token)))) {
      if ((pending != 0 && token.blanks != 0)) break;
      const bool number = token.type == kTokenDigits && IsArithmeticNum(token.text) != 0;
      ExpressionElement& e = Add(token, number ? 'N' : 'V');
      e.brackets = pending;
      e.open_round = pending_round;
      e.open_curly = pending_curly;
      pending = 0;
      curly_closed = false;
      before = e.cls;
    } else {
      break;
    }
    pos += token.consumed;
  }
  // An operand still waiting for its opening bracket's operand ends before it.
  while (count_ > 0 && items_[count_ - 1].cls == 'O' && pending != 0) {
    --count_;
    pending = 0;
  }
}

int32_t ExpressionReader::Read() {
  continued_ = Continued();
  Scan();
  if (count_ == 0 || items_[0].cls == 'O') return -1;
  // Trailing elements are cut until a pattern fits. "3+4=7" scans as 3 + 4 =, and four elements
  // have no pattern, so the first three are taken and "=7" is left for the next step.
  for (int32_t length = count_; length >= 1; --length) {
    char pattern[kMaxElements + 1] = {};
    for (int32_t i = 0; i < length; ++i) pattern[i] = IsOperand(items_[i].cls) ? 'V' : 'O';
    const int32_t row = length == 3 ? 1 : length == 1 ? 0 : -1;
    if (row < 0 || std::strcmp(pattern, ENGTPP_EXPRESSION_PTN_TBL[row]) != 0) continue;
    const ExpressionElement& last = items_[length - 1];
    uint32_t consumed = last.end - at_.offset;
    // Closing brackets lie outside the operand's end offset. Each is one byte and touches what
    // precedes it, so "(3+4)" takes 4 + 1 = 5 bytes.
    if ((last.brackets & kCloseRound) != 0) ++consumed;
    if ((last.brackets & kCloseCurly) != 0) ++consumed;
    EngTPPToken next1{};
    bool clue = false;
    if (row == 1 && !continued_) {
      clue = EngTPP_IsExpression_CLUE(at_.sentence, at_.text, at_.offset, 'R', consumed, &next1, nullptr) == 1;
    }
    // A refusal ends the call without a try at a shorter length: with a power mark on the x, "x
    // +1" is refused for its uneven blanks, although the marked x alone would pass.
    if (!Judge(row, clue, next1)) return -1;
    if (length == 1 && continued_) return -1;
    return Write(length) == 0 ? 0 : static_cast<int32_t>(consumed);
  }
  return -1;
}

bool ExpressionReader::Judge(int32_t row, bool clue, const EngTPPToken& next1) {
  char words[kReadingSize];
  const auto speak = [&](ExpressionElement& e) {
    if (e.cls == 'N' && e.length > 0) {
      Convert2Cardinal(words, e.text, 0);
      CopyField(e.spoken, words);
    }
  };
  if (row == 0) {
    if (items_[0].power == 0 || items_[0].length < 0) return false;
    speak(items_[0]);
    return true;
  }
  ExpressionElement& a = items_[0];
  ExpressionElement& o = items_[1];
  ExpressionElement& b = items_[2];
  // Blanks must be even on both sides of the operator, so "3 +4" fails. An operand behind an
  // opening bracket has 0 blanks, so the operator before that bracket must have none either.
  if (o.blanks != b.blanks) return false;
  if (continued_ && o.blanks != a.blanks) return false;
  // A first step with no power mark and a one-character operator needs support from outside: an
  // operator and a number after it, as in "3+4=7", or a sign before it with the same spacing.
  // "3+4" alone is refused.
  if (!continued_ && a.power == 0 && b.power == 0 && o.length == 1) {
    const bool x = o.op == 'x';
    if (x && (o.blanks > 1 || b.blanks > 1)) return false;
    if (!x && o.blanks > 0) return false;
    if (!clue) {
      const bool sign_before = IsSignToken(prev_) && prev_.length == 1 &&
                               std::strchr("+*=/-", prev_.text[0]) != nullptr && prev_.blanks == o.blanks;
      if (!sign_before) return false;
    } else if (b.blanks != next1.blanks) {
      return false;
    }
    // Runs such as "1-2-3" are refused: the sign found next to the pair is the same as the one
    // inside it.
    const bool digits = IsAllDigit(a.text) != 0 && IsAllDigit(b.text) != 0;
    if (digits && (o.op == '/' || o.op == '-')) {
      const EngTPPToken& around = clue ? next1 : prev_;
      if (IsSign1(around, o.op)) return false;
    }
    const bool a_letters = a.type == kTokenLetters;
    const bool b_letters = b.type == kTokenLetters;
    // Two letter operands are refused if either has no digit, so "x+y=2" fails while "x+1=2"
    // passes.
    if (a_letters && b_letters &&
        (IsAllAlpha(a.text) != 0 || IsAllAlpha(b.text) != 0 || a.length > 3 || b.length > 3)) {
      return false;
    }
    if ((a_letters && IsAllAlpha(a.text) != 0 && a.length > 3) || (b_letters && IsAllAlpha(b.text) != 0 && b.length > 3)) {
      return false;
    }
    if (x && !digits) return false;
    // Minus has the strictest rule: "5-3=2" passes, "x-3=2" does not.
    if (o.op == '-' && (!clue || !digits)) return false;
  }
  speak(a);
  speak(b);
  return true;
}

// Inserts the words in reading order and returns 0 at the first insert that fails. Opening
// brackets go curly then round and closing ones round then curly, because Scan accepts "{(" and
// ")}" but not the reverse nesting.
int32_t ExpressionReader::Write(int32_t used) {
  EngTPPSent* sentence = at_.sentence;
  const auto bracket = [&](const char* words, uint32_t at) {
    return InsertString2Sent(sentence, words, at, at + 1, 'S', 'D', kCategoryExpression);
  };
  for (int32_t i = 0; i < used; ++i) {
    const ExpressionElement& e = items_[i];
    if (e.length < 1) continue;
    if ((e.brackets & kOpenCurly) != 0 && bracket("opening curly bracket", e.open_curly) == 0) return 0;
    if ((e.brackets & kOpenRound) != 0 && bracket("opening round bracket", e.open_round) == 0) return 0;
    if (e.cls == 'N') {
      if (InsertString2Sent(sentence, e.spoken, e.start, e.end, 'D', 'D', kCategoryExpression) == 0) return 0;
    } else if (e.cls == 'V') {
      if (InsertVariable2Sent(sentence, e.text, e.start, e.end) == 0) return 0;
    } else {
      const char* word = "";
      switch (e.op) {
        case 'x':
        case '*':
          word = "times";
          break;
        case '+':
          word = "plus";
          break;
        case '-':
          word = "minus";
          break;
        case '/':
          word = "over";
          break;
        case '<':
          word = e.or_equal ? "less than or equal to" : "less than";
          break;
        case '>':
          word = e.or_equal ? "greater than or equal to" : "greater than";
          break;
        case '=':
          word = e.or_equal ? "equal to" : "equals";
          break;
        default:
          break;
      }
      if (InsertString2Sent(sentence, word, e.start, e.end, 'S', 'D', kCategoryExpression) == 0) return 0;
    }
    if (e.power >= 2 && InsertString2Sent(sentence, ENGTPP_MSR_SUPERSCRIPTION_TBL[e.power - 2].value, e.start, e.end,
                                          'D', 'D', kCategoryExpression) == 0) {
      return 0;
    }
    if ((e.brackets & kCloseRound) != 0 && bracket("closing round bracket", e.close_round) == 0) return 0;
    if ((e.brackets & kCloseCurly) != 0 && bracket("closing curly bracket", e.close_curly) == 0) return 0;
  }
  return 1;
}

}  // namespace

int32_t EngTPP_IsExpression(EngTPPSent* sentence, EngTPPToken* /*token*/, const char* text, uint32_t offset) {
  ExpressionReader reader(sentence, text, offset);
  return reader.Read();
}

int32_t EngTPP_IsExpression_CLUE(EngTPPSent* sentence, const char* text, uint32_t offset, int32_t side,
                                 uint32_t position, EngTPPToken* next1, EngTPPToken* next2) {
  if (side != 'R' && side != 'B') return 0;
  const EntityCursor at{sentence, text, offset};
  const EngTPPToken first = at.At(position, kScanExpression);
  const EngTPPToken second = IsToken(first) ? at.At(position + first.consumed, kScanExpression) : EngTPPToken{};
  if (next1 != nullptr) *next1 = first;
  if (next2 != nullptr) *next2 = second;
  // The length test must come before strchr, which would also find the terminating zero of an
  // empty text in the sign list.
  const bool operator_next = IsSignToken(first) && first.length == 1 && std::strchr("+*=/-", first.text[0]) != nullptr &&
                             first.blanks == 0;
  return operator_next && second.type == kTokenDigits && second.blanks == 0 ? 1 : 0;
}

}  // namespace qx::eng
