/*
 * Reads a short arithmetic expression, a term, an operator and a term, and writes its words into
 * the sentence record. CFrTPP_IsExpression gathers candidates into the record's own list, tries
 * the "times" reading of a count, then matches the kinds, checks the spacing and the context, and
 * only then writes. Longer expressions are read in steps: "2+3+4" gives "2+3" first, and the next
 * call, at "+4", finds the expression word that ends there and takes "3" as a first term already
 * spoken. The checks therefore have to come before the first insertion, and the steps depend on
 * the category and the end offset stored with the last word.
 */
#include "lang/cfr/preprocess/expression_reader.h"

#include <cstring>
#include <initializer_list>

#include "lang/cfr/preprocess/fraction_reader.h"
#include "lang/cfr/preprocess/lookback.h"
#include "lang/cfr/preprocess/measure_reader.h"
#include "lang/cfr/preprocess/number_reading.h"
#include "lang/cfr/preprocess/tpp_record.h"
#include "lang/cfr/preprocess/tpp_utils.h"

namespace qx::cfr {

// CFrTPP_IsExpression matches row 1 by its index, so the order of the rows matters.
const char* const CFRTPP_EXPRESSION_PTN_TBL[] = {"VS", "VOV"};
const int32_t CFRTPP_EXPRESSION_PTN_TBLLEN = 2;

namespace {

// At most this many candidates are gathered; the first three decide.
constexpr int32_t kMaxExpressionCandidates = 4;
// The longest variable ("x2", "abc").
constexpr uint32_t kMaxVariableLength = 5;

// Bracket flags of a term (mark2).
constexpr uint16_t kFlagOpenParenthesis = 1;
// An opening flag sits on the term after the bracket and a closing flag on the term before it;
// brackets get no candidate of their own.
constexpr uint16_t kFlagCloseParenthesis = 2;
constexpr uint16_t kFlagOpenBrace = 4;
constexpr uint16_t kFlagCloseBrace = 8;

// What the previous token was.
enum class Prev { kNone, kNumber, kVariable, kOperator, kOpenParenthesis, kOpenBrace, kCloseParenthesis, kCloseBrace };

bool IsDigitsOnly(const char* text) {
  if (text == nullptr || text[0] == '\0') return false;
  for (const char* p = text; *p != '\0'; ++p) {
    if (!IsAsciiDigit(static_cast<uint8_t>(*p))) return false;
  }
  return true;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsNumberText(const char* text) { return IsArithmeticNum(text) != 0 || IsArithmeticNum_ENG(text) != 0; }

// One to five characters, each a digit or one of "abcxyz".
bool IsVariableText(const char* text, uint32_t length) {
  if (length < 1 || length > kMaxVariableLength) return false;
  for (uint32_t i = 0; i < length; ++i) {
    const char c = text[i];
    // The zero byte is tested apart because strchr would find it at the end of "abcxyz".
    if (!IsAsciiDigit(static_cast<uint8_t>(c)) && (c == '\0' || std::strchr("abcxyz", c) == nullptr)) return false;
  }
  return true;
}

// "x3": an 'x' glued to digits, read as the operator and a number.
bool IsTimesGluedToDigits(const CFrTPPToken& token) {
  if (token.type != kTokenLetters || token.length < 2) return false;
  if (token.text[0] != 'x' && token.text[0] != 'X') return false;
  return IsDigitsOnly(token.text + 1);
}

int32_t SuperscriptCode(const CFrTPPToken& token) {
  if (token.length != 1) return 0;
  const int32_t row = BinSearchCharMapTable(CFRTPP_MSR_SUPERSCRIPTION_TBL, static_cast<uint8_t>(token.text[0]),
                                            CFRTPP_MSR_SUPERSCRIPTION_TBLLEN);
  // Codes start at 2 for row 0, so that 0 can mean "no superscript"; SuperscriptName takes the
  // same 2 off again, and the two must change together.
  return row >= 0 ? row + 2 : 0;
}

const char* SuperscriptName(uint16_t code) {
  const int32_t row = static_cast<int32_t>(code) - 2;
  if (row < 0 || row >= CFRTPP_MSR_SUPERSCRIPTION_TBLLEN) return nullptr;
  return CFRTPP_MSR_SUPERSCRIPTION_TBL[row].name;
}

CFrTPPTppStr Candidate(const CFrTPPToken& token, char kind) {
  // The cleared item starts with no marks and an empty reading; Take and AddTerm count on mark1,
  // mark2 and mark3 being 0 here.
  CFrTPPTppStr item{};
  item.blanks = static_cast<int32_t>(token.blanks);
  item.start = token.start;
  item.end = token.end;
  item.text_length = static_cast<int32_t>(token.length);
  item.type = static_cast<uint8_t>(token.type);
  item.kind = static_cast<uint8_t>(kind);
  const size_t n = strnlen(token.text, sizeof item.text - 1);
  std::memcpy(item.text, token.text, n);
  item.text[n] = '\0';
  return item;
}

const char* OperatorReading(const CFrTPPTppStr& item) {
  // mark3 is set by Take when an equals sign is glued to the operator, as in "<=" or "==".
  const bool joined = item.mark3 != 0;
  switch (item.text[0]) {
    case '+': return "plus";
    case '-': return "moins";
    case '*': return "fois";
    // The accented letters are single Latin-1 bytes. A hex escape swallows any hex digits that
    // follow it, so a word with one of those letters after the accent has to be split into two
    // literals.
    case '/': return "divis\xE9 par";
    case 'x': case 'X': return "par";
    case '<': case '>': return ComparisonReading(item.text[0], joined);
    case '=': return joined ? "\xE9gal \xE9gal" : "\xE9gal";
    default: return nullptr;
  }
}

// The last word of the sentence when it is an expression's and ends where
// the token before the position ends, at most one byte before it: that token
// becomes the carried-over first term.
bool CFrTPP_IsExpression_NUM(CFrTPPTppStr* carried, const CFrTPPSent& record, const char* text, uint32_t offset) {
  if (record.word_count < 1 || offset == 0) return false;
  const CFrTPPWord& word = record.words[record.word_count - 1];
  if (word.category != kCategoryExpression) return false;
  CFrTPPToken last{};
  // `text` must point into the sentence at `offset`, since text - offset is taken as the start of
  // the sentence.
  if (GetPrevWordTokens(&last, nullptr, text - offset, offset, kModeExpression) < 1) return false;
  // The test for last.end > offset comes before the unsigned subtraction, which would otherwise
  // wrap.
  if (last.end != word.end || last.end > offset || offset - last.end > 1) return false;
  *carried = Candidate(last, 'V');
  // A length of 0 marks the term as already spoken: the insertion skips it and no reading is made
  // for it. Its text stays, because the minus and times checks still need to know whether it is
  // made of digits.
  carried->text_length = 0;
  return true;
}

// Gathers the candidates of an expression from the position.
class Gatherer {
 public:
  Gatherer(CFrTPPTppStrList* list, const char* text, uint32_t offset, bool continuation)
      : list_(list), text_(text), offset_(offset), first_(continuation) {
    // The carried term counts as a variable, so the next token must be an operator, and a
    // superscript cannot attach to a term whose words are already written.
    if (continuation) prev_ = Prev::kVariable;
  }

  void Run() {
    uint32_t at = 0;
    int32_t plain_left = 0;
    // The limit is one above the three candidates used, so the loop goes on after the third term
    // and can still attach its superscript and closing brackets.
    while (list_->count < kMaxExpressionCandidates) {
      CFrTPPToken token{};
      const int32_t mode = plain_left > 0 ? kModePlain : kModeExpression;
      const uint32_t used = GetEojeolSameType(&token, text_ + at, offset_ + at, mode);
      if (used == 0 || token.length == 0 || token.type == kTokenEnd || token.type == kTokenBreak) return;
      if (mode == kModeExpression && (prev_ == Prev::kNumber || first_) && IsTimesGluedToDigits(token)) {
        // The position does not move here. For "2x3" the token "x3" is dropped and the same bytes
        // are scanned again in plain mode, to give "x" as the operator and "3" as a term; after
        // these two tokens the expression mode returns.
        plain_left = 2;  // this token and the next one, read again in the plain mode
        first_ = false;
        continue;
      }
      if (plain_left > 0) --plain_left;
      first_ = false;
      // A refused token ends the gathering without an error; the candidates before it stay and are
      // judged by the caller.
      if (!Take(token)) return;
      at += used;
    }
  }

 private:
  // Needs a non-empty list. The states that lead here, after a term, an operator or a closing
  // parenthesis, are entered only once an item has been added, or with the carried term in place.
  CFrTPPTppStr& Last() { return list_->items[list_->count - 1]; }

  // There is no check for room: Run tests the count before each token, and Take adds at most one
  // item per token.
  void Add(const CFrTPPTppStr& item) { list_->items[list_->count++] = item; }

  bool AfterTerm() const { return prev_ == Prev::kNumber || prev_ == Prev::kVariable; }
  bool AfterOpening() const { return prev_ == Prev::kOpenParenthesis || prev_ == Prev::kOpenBrace; }
  bool AfterClosing() const { return prev_ == Prev::kCloseParenthesis || prev_ == Prev::kCloseBrace; }

  // One token: false ends the gathering.
  bool Take(const CFrTPPToken& token) {
    const bool near = token.blanks < 2;
    const bool glued = token.blanks == 0;
    // For a longer token `c` is the zero byte, so none of the single-sign tests below can match.
    const char c = token.length == 1 ? token.text[0] : '\0';

    const bool sign = c == '+' || c == '-' || c == '*' || c == '/';
    const bool times = token.type == kTokenLetters && (c == 'x' || c == 'X');
    const bool comparison = c == '<' || c == '>' || c == '=';
    // A comparison needs a term before it, except that "=" may also follow a closing bracket, as
    // in "(2+3)=5".
    if ((AfterTerm() || AfterOpening() || AfterClosing()) && near &&
        (sign || times || (AfterTerm() && comparison) || (!AfterTerm() && c == '='))) {
      if (AfterOpening()) return false;  // a bracket opens a term, never an operator
      Add(Candidate(token, 'O'));
      prev_ = Prev::kOperator;
      return true;
    }
    // Only one equals sign can join an operator. With "===" the third sign finds mark3 set,
    // matches no later case and ends the gathering.
    if (prev_ == Prev::kOperator && c == '=' && glued && Last().mark3 == 0 &&
        (Last().text[0] == '<' || Last().text[0] == '>' || Last().text[0] == '=')) {
      Last().end += 1;
      Last().text_length += 1;
      Last().mark3 = 1;
      return true;
    }
    // A parenthesis may stand inside a brace, "{(", but not directly inside another parenthesis.
    // The flag waits in pending_ until AddTerm gives it to the next term.
    if (c == '(' && near && (prev_ == Prev::kNone || prev_ == Prev::kOperator || prev_ == Prev::kOpenBrace)) {
      pending_ |= kFlagOpenParenthesis;
      ++parentheses_;
      prev_ = Prev::kOpenParenthesis;
      return true;
    }
    // Only a parenthesis opened in this gathering is closed. In "2+3)" the count is 0, so the sign
    // ends the gathering and stays outside the expression.
    if (c == ')' && glued && AfterTerm() && parentheses_ > 0) {
      Last().mark2 |= kFlagCloseParenthesis;
      --parentheses_;
      prev_ = Prev::kCloseParenthesis;
      return true;
    }
    if (c == '{' && near && (prev_ == Prev::kNone || prev_ == Prev::kOperator) && braces_ == 0) {
      pending_ |= kFlagOpenBrace;
      ++braces_;
      prev_ = Prev::kOpenBrace;
      return true;
    }
    if (c == '}' && glued && (AfterTerm() || prev_ == Prev::kCloseParenthesis) && braces_ > 0) {
      Last().mark2 |= kFlagCloseBrace;
      --braces_;
      prev_ = Prev::kCloseBrace;
      return true;
    }
    if (prev_ == Prev::kNumber && glued && token.type == kTokenSymbol && Last().mark1 == 0) {
      const int32_t code = SuperscriptCode(token);
      if (code != 0) {
        Last().mark1 = static_cast<uint16_t>(code);
        // The superscript has no candidate of its own, so the number's end and length grow by its
        // one byte; the caller works out the consumed length from that end.
        Last().end += 1;
        Last().text_length += 1;
        return true;
      }
    }
    // Two terms in a row are refused: after a number, a variable or a closing bracket only an
    // operator can go on.
    const bool term_allowed = prev_ == Prev::kNone || prev_ == Prev::kOperator || AfterOpening();
    if (!term_allowed || !near) return false;
    if (token.type == kTokenNumber && IsNumberText(token.text)) {
      AddTerm(token, 'N', Prev::kNumber);
      return true;
    }
    // Digits that neither number test accepts must stop here, since IsVariableText takes digits
    // too and would let them pass as a variable.
    if (token.type == kTokenNumber && IsDigitsOnly(token.text)) return false;
    if ((token.type == kTokenLetters || token.type == kTokenNumber) && IsVariableText(token.text, token.length)) {
      AddTerm(token, 'V', Prev::kVariable);
      return true;
    }
    return false;
  }

  void AddTerm(const CFrTPPToken& token, char kind, Prev prev) {
    CFrTPPTppStr item = Candidate(token, kind);
    item.mark2 = pending_;
    // Cleared at once, so that the brackets belong to this term alone.
    pending_ = 0;
    Add(item);
    prev_ = prev;
  }

  CFrTPPTppStrList* list_;
  const char* text_;
  uint32_t offset_;
  bool first_;
  Prev prev_ = Prev::kNone;
  uint16_t pending_ = 0;
  int32_t parentheses_ = 0;
  int32_t braces_ = 0;
};

// Looks at the token after the expression: an operator sign glued to it
// means a following step; any other token gives the gender.
void CFrTPP_IsExpression_CLUE(const char* text, uint32_t offset, bool* has_next, int16_t* gender) {
  *has_next = false;
  *gender = kGenderNone;
  CFrTPPToken next{};
  GetEojeolSameType(&next, text, offset, kModeExpression);
  if (next.consumed == 0 || next.length == 0 || next.type == kTokenEnd || next.type == kTokenBreak) return;
  const char c = next.length == 1 ? next.text[0] : '\0';
  // Zero is excluded first because strchr finds the terminator too. An operator set apart by a
  // blank gives neither a following step nor a gender.
  if (c != '\0' && std::strchr("+-*/=", c) != nullptr) {
    *has_next = next.blanks == 0;
    return;
  }
  *gender = WhatGenderIs(text, offset);
}

// Final checks and the number readings of the three candidates.
bool CFrTPP_IsExpressionPattern(CFrTPPTppStrList* list, bool continuation, bool has_next, int16_t gender,
                                const char* sentence) {
  // The caller has already matched term, operator, term, so three items are present.
  CFrTPPTppStr* items = list->items;
  const CFrTPPTppStr& op = items[1];
  const char sign = op.text[0];
  const bool times = sign == 'x' || sign == 'X';
  if (!continuation) {
    const int32_t room = times ? 1 : 0;
    // Both sides of the operator must be spaced alike: "2x3" and "2 x 3" pass, "2 x3" does not,
    // and operators other than x allow no blank. A continuation skips this test.
    if (op.blanks > room || items[2].blanks > room || op.blanks != items[2].blanks) return false;
  }
  // "12/05/2014" is a date.
  if (sign == '/' && IsDigitsOnly(items[0].text) && IsDigitsOnly(items[2].text)) {
    const char* after = sentence + items[2].end;
    if (after[0] == '/' && IsAsciiDigit(static_cast<uint8_t>(after[1]))) return false;
  }
  const auto letters_only = [](const CFrTPPTppStr& term) { return IsAllAlpha(term.text) != 0; };
  const auto length = [](const CFrTPPTppStr& term) { return std::strlen(term.text); };
  // When both sides are letter tokens each needs a digit and at most three characters: "x2+y2"
  // passes, "a+b" does not.
  if (items[0].type == kTokenLetters && items[2].type == kTokenLetters) {
    for (const int32_t i : {0, 2}) {
      if (letters_only(items[i]) || length(items[i]) > 3) return false;
    }
  }
  for (const int32_t i : {0, 2}) {
    if (letters_only(items[i]) && length(items[i]) > 3) return false;
  }
  if (times && !(IsDigitsOnly(items[0].text) && IsDigitsOnly(items[2].text))) return false;
  // A minus needs digits on both sides and a further step: "5-3=2" is read as a difference, while
  // "5-3" alone is left, since the hyphen may mean something else. For a continuation has_next is
  // already true.
  if (sign == '-' && !(has_next && IsDigitsOnly(items[0].text) && IsDigitsOnly(items[2].text))) return false;
  if (sign == '-' && InTeamRecord(sentence, op.start)) return false;
  // Groups of digits joined by hyphens alone, no equals sign after them,
  // are a reference's number ("dossier 2025-11-0042", "450-12-3"), not a
  // difference: the operator reader says their hyphens.
  if (sign == '-' && !continuation) {
    const auto digit = [sentence](uint32_t at) { return IsAsciiDigit(static_cast<uint8_t>(sentence[at])); };
    uint32_t at = items[0].start;
    int32_t joins = 0;
    while (digit(at)) ++at;
    // Looking one byte ahead stays within the string, because the byte at `at` is a hyphen and not
    // the terminator.
    while (sentence[at] == '-' && digit(at + 1)) {
      ++joins;
      ++at;
      while (digit(at)) ++at;
    }
    while (sentence[at] == ' ') ++at;
    // "450-12-3" has two joins and nothing after them, so it is refused; "10-3-2=5" has two joins
    // too, but the equals sign keeps it an expression.
    if (joins >= 2 && (sentence[at] == '\0' || std::strchr("=+*/", sentence[at]) == nullptr)) return false;
  }
  // Digits glued after a letter are a name's ("binutils-x86-64-linux-gnu",
  // "i686-64"): the hyphen after them joins the name's pieces, no minus.
  if (sign == '-' && items[0].start > 0 && IsAsciiLetter(sentence[items[0].start - 1])) {
    return false;
  }
  for (const int32_t i : {0, 2}) {
    // Variables get no reading here; InsertVariable2Sent makes their words at insertion.
    if (items[i].kind != 'N' || items[i].text_length == 0) continue;
    items[i].reading[0] = '\0';
    Convert2Cardinal(items[i].reading, sizeof items[i].reading, items[i].text, gender);
    // A number without words rejects the whole expression while the record is still untouched.
    if (items[i].reading[0] == '\0') return false;
  }
  return true;
}

// Writes the words of the expression: 1, 0 when the record filled up.
int32_t CFrTPP_Expression_Insert2Sent(CFrTPPSent* record, const CFrTPPTppStrList& list) {
  for (int32_t i = 0; i < list.count; ++i) {
    const CFrTPPTppStr& item = list.items[i];
    // This is the carried term, whose words the previous step wrote.
    if (item.text_length == 0) continue;
    const auto write = [&](const char* words, uint32_t start, uint32_t end, char letter1, char letter2) {
      return InsertString2Sent(record, words, start, end, letter1, letter2, kCategoryExpression);
    };
    const uint16_t flags = item.mark2;
    const uint32_t openings = ((flags & kFlagOpenBrace) != 0 ? 1u : 0u) + ((flags & kFlagOpenParenthesis) != 0 ? 1u : 0u);
    // The start steps back over the opening brackets: in "{(2" the term starts at 2 and has two
    // openings, so both bracket readings cover bytes 0 to 2.
    const uint32_t open_start = item.start >= openings ? item.start - openings : 0;
    // The brace goes first because gathering accepts "{(" but not "({".
    if ((flags & kFlagOpenBrace) != 0 && write("accolade ouvrante", open_start, item.start, 'S', 'D') == 0) return 0;
    if ((flags & kFlagOpenParenthesis) != 0 && write("parenth\xE8se ouvrante", open_start, item.start, 'S', 'D') == 0) {
      return 0;
    }
    if (item.kind == 'O') {
      const char* reading = OperatorReading(item);
      if (reading != nullptr && write(reading, item.start, item.end, 'S', 'D') == 0) return 0;
    } else {
      const char* power = SuperscriptName(item.mark1);
      if (power != nullptr && write(power, item.start, item.end, 'D', 'D') == 0) return 0;
      if (item.kind == 'N') {
        if (write(item.reading, item.start, item.end, 'D', 'D') == 0) return 0;
      } else if (InsertVariable2Sent(record, item.text, item.start, item.end) == 0) {
        return 0;
      }
    }
    // The term's end leaves out its closing brackets. In "3)}" with the term ending at 1, the
    // parenthesis covers 1 to 2 and the brace 2 to 3.
    uint32_t close_at = item.end;
    if ((flags & kFlagCloseParenthesis) != 0) {
      if (write("parenth\xE8se fermante", close_at, close_at + 1, 'S', 'D') == 0) return 0;
      ++close_at;
    }
    if ((flags & kFlagCloseBrace) != 0 && write("accolade fermante", close_at, close_at + 1, 'S', 'D') == 0) return 0;
  }
  return 1;
}

// A count before a letter x set apart by blanks says how many times
// something is taken: "4 x la dose" "quatre fois la dose" ("2.5 x taille"
// too), and "4 x 100 m"
// the relay of four hundred metres, "quatre fois cent m\xE8tres", a small count
// before a distance of fifty or more and its unit (the unit and its number
// are left to the measures). Sizes keep "par" ("2 x 4", "12 pi x 14 pi").
// The length of the count and its "fois" from the position, 0 for none.
uint32_t CountTimes(CFrTPPSent* record, const CFrTPPTppStrList& list, const char* text, uint32_t offset) {
  if (list.count < 2) return 0;
  const CFrTPPTppStr& count = list.items[0];
  const CFrTPPTppStr& sign = list.items[1];
  // Exactly one blank is required before the x, and the test on `next` asks for one after it, so
  // the glued "4x100" never gets this reading.
  if (count.kind != 'N' || count.mark1 != 0 || count.mark2 != 0 || sign.kind != 'O' || sign.type != kTokenLetters ||
      sign.blanks != 1 || (sign.text[0] != 'x' && sign.text[0] != 'X')) {
    return 0;
  }
  const char* sentence = text - offset;
  CFrTPPToken next{};
  GetEojeolSameType(&next, sentence + sign.end, sign.end, kModeExpression);
  if (next.blanks != 1 || next.length == 0) return 0;
  // Two candidates mean that the word after the x is no term: "4 x la dose" stops at "la". A
  // single letter or a word the unit table knows is refused.
  if (list.count == 2) {
    if (next.type != kTokenLetters || next.length < 2 ||
        CFrTPP_GetGenderTypeInMSRTbl(sentence + sign.end, sign.end, nullptr) == 1) {
      return 0;
    }
  } else {
    const CFrTPPTppStr& distance = list.items[2];
    // The digit tests come before DigitValue, so that it is called on plain digits only. "4 x 100
    // m" passes with 4 at most 12 and 100 at least 50; "2 x 4" fails on the 4.
    if (distance.kind != 'N' || distance.mark1 != 0 || distance.mark2 != 0 || !IsDigitsOnly(count.text) ||
        !IsDigitsOnly(distance.text) || DigitValue(count.text) > 12 || DigitValue(distance.text) < 50) {
      return 0;
    }
    CFrTPPToken unit{};
    GetEojeolSameType(&unit, sentence + distance.end, distance.end, kModeMeasure);
    if (unit.blanks != 1 || unit.type != kTokenLetters ||
        CFrTPP_GetGenderTypeInMSRTbl(sentence + distance.end, distance.end, nullptr) != 1) {
      return 0;
    }
  }
  char words[kReadingSize] = {};
  Convert2Cardinal(words, sizeof words, count.text, kGenderNone);
  if (words[0] == '\0') return 0;
  if (InsertString2Sent(record, words, count.start, count.end, 'D', 'D', kCategoryExpression) == 0 ||
      InsertString2Sent(record, "fois", sign.start, sign.end, 'S', 'D', kCategoryExpression) == 0) {
    return 0;
  }
  // Only the count and the x are consumed; the distance or the noun stays for the readers that
  // follow.
  return sign.end - offset;
}

}  // namespace

int32_t InsertVariable2Sent(CFrTPPSent* record, const char* text, uint32_t start, uint32_t end) {
  if (record == nullptr || text == nullptr) return 0;
  uint32_t at = 0;
  while (text[at] != '\0') {
    CFrTPPToken token{};
    // The text is split again in plain mode, so "x2" gives a letter and a number. The pieces are
    // all written with the offsets of the whole variable.
    const uint32_t used = GetEojeolSameType(&token, text + at, start + at, kModePlain);
    if (used == 0 || token.length == 0) break;
    at += used;
    int32_t written = 1;
    if (token.type == kTokenLetters) {
      written = InsertWord2Sent(record, token.text, start, end, 'A', 'S', kCategoryExpression);
    } else if (token.type == kTokenNumber) {
      char words[kReadingSize] = {};
      Convert2Cardinal(words, sizeof words, token.text, kGenderNone);
      written = InsertString2Sent(record, words, start, end, 'D', 'D', kCategoryExpression);
    } else if (const char* name = SuperscriptName(static_cast<uint16_t>(SuperscriptCode(token)))) {
      written = InsertString2Sent(record, name, start, end, 'D', 'D', kCategoryExpression);
    } else {
      // An unexpected token ends the variable but is no failure; 0 is kept for null arguments and
      // a word that could not be inserted.
      break;
    }
    if (written == 0) return 0;
  }
  return 1;
}

// Returns the bytes consumed from `text`, 0 when an insertion fails and -1 when the text is not an
// expression.
int32_t CFrTPP_IsExpression(CFrTPPSent* record, CFrTPPToken* /*token*/, const char* text, uint32_t offset) {
  if (record == nullptr || text == nullptr || record->candidates == nullptr) return -1;
  // A parenthesis that opens a fraction and the noun it counts ("60 ml (1/4
  // tasse)") holds a quantity, not a division: the fraction reader reads it
  // after the parenthesis.
  {
    size_t at = std::strspn(text, " \t");
    if (text[at] == '(') {
      ++at;
      const size_t numerator = std::strspn(text + at, "0123456789");
      const size_t denominator = numerator > 0 && text[at + numerator] == '/'
                                     ? std::strspn(text + at + numerator + 1, "0123456789")
                                     : 0;
      // The text after the denominator is read only when there is one.
      const char* after = denominator > 0 ? text + at + numerator + 1 + denominator : nullptr;
      // In "(1/4 tasse" the byte after the blank is "t", so the text is refused here, while
      // "(1/4)" has no blank there and goes on. Bytes from 0xC0 up are taken as accented letters.
      if (after != nullptr && after[0] == ' ') {
        const auto letter = static_cast<uint8_t>(after[1]);
        if ((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') || letter >= 0xC0) return -1;
      }
    }
  }
  CFrTPPTppStrList* list = record->candidates.get();
  // The list belongs to the record and is used again on each call, so nothing may rely on its
  // contents from an earlier one.
  ResetCandidates(list);
  CFrTPPTppStr carried{};
  const bool continuation = CFrTPP_IsExpression_NUM(&carried, *record, text, offset);
  // The carried term must be in place before gathering starts, so that the operator and the new
  // term become items 1 and 2.
  if (continuation) list->items[list->count++] = carried;
  Gatherer(list, text, offset, continuation).Run();

  if (!continuation) {
    // Tried before the pattern because "4 x 100 m" would also match term, operator, term and have
    // its x read as "par".
    const uint32_t counted = CountTimes(record, *list, text, offset);
    if (counted > 0) return static_cast<int32_t>(counted);
  }
  if (list->count < 3) return -1;
  // The fourth byte stays zero and ends the string; numbers and variables both count as V, so
  // "2+x" gives "VOV".
  char kinds[4] = {};
  for (int32_t i = 0; i < 3; ++i) kinds[i] = list->items[i].kind == 'O' ? 'O' : 'V';
  if (std::strcmp(kinds, CFRTPP_EXPRESSION_PTN_TBL[1]) != 0) return -1;
  // A fourth candidate lies past the consumed text and is gathered again by the next call.
  list->count = 3;

  const CFrTPPTppStr& last = list->items[2];
  // Closing brackets are not part of the term's end: in "(2+3)" at offset 0 the last term ends at
  // 4, and the parenthesis makes it 5.
  uint32_t end = last.end;
  if ((last.mark2 & kFlagCloseParenthesis) != 0) ++end;
  if ((last.mark2 & kFlagCloseBrace) != 0) ++end;
  // Keeps the unsigned subtraction below from wrapping.
  if (end < offset) return -1;
  const uint32_t consumed = end - offset;

  // A continuation keeps these defaults, so a last minus as in "=9-4" needs no operator after it
  // and the numbers are read without a gender.
  bool has_next = true;
  int16_t gender = kGenderNone;
  if (!continuation) CFrTPP_IsExpression_CLUE(text + consumed, end, &has_next, &gender);
  if (!CFrTPP_IsExpressionPattern(list, continuation, has_next, gender, text - offset)) return -1;
  if (CFrTPP_Expression_Insert2Sent(record, *list) == 0) return 0;
  return static_cast<int32_t>(consumed);
}

}  // namespace qx::cfr
