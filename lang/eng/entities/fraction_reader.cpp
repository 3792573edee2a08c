/*
 * Recognises a fraction at a text position and appends its spoken words to the sentence record.
 * Read gathers tokens into elements, cuts the list down to the longest one that matches a pattern,
 * and looks at the words around it. A pair of numbers joined by a slash goes to ReadPair first,
 * which may read it as a split or a blood pressure. Otherwise Judge checks spacing and context and
 * stores the words, and Write inserts them, so Judge has to succeed before Write runs.
 * Convert2Fraction and the clue test can also be called on their own.
 */
#include "lang/eng/entities/fraction_reader.h"

#include <cstdlib>
#include <cstring>

#include "core/runtime/zr_clib.h"
#include "lang/eng/entities/entity_tokens.h"
#include "lang/eng/entities/measure_names.h"
#include "lang/eng/preprocess/measure_units.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/tpp_dict.h"
#include "lang/eng/preprocess/word_writers.h"

namespace qx::eng {

// Patterns: F a fraction sign, N a number, / the slash.
inline constexpr const char* ENGTPP_FRACTION_PTN_TBL[] = {"F", "NF", "N/N", "NN/N"};
// Read chooses the row from the element count, and Judge and Write test rows by number, so a
// reordered table would change what they do.
inline constexpr int32_t ENGTPP_FRACTION_PTN_TBLLEN = 4;
static_assert(std::size(ENGTPP_FRACTION_PTN_TBL) == ENGTPP_FRACTION_PTN_TBLLEN);

namespace {

constexpr int32_t kMaxElements = 6;

// One number, fraction sign or slash. With a power mark, end and length grow to cover it while
// text keeps the digits. Judge sets plural on the denominator, and Write reads it from the last
// element used.
struct FractionElement {
  uint32_t blanks;
  uint32_t start;
  uint32_t end;
  uint32_t length;
  uint32_t type;
  char cls;             // N F /
  uint16_t power;       // row of ENGTPP_MSR_SUPERSCRIPTION_TBL + 1, 0 none
  bool ordinal;         // on the '/': the denominator is spoken as an ordinal
  bool plural;
  char text[kTppStrTextSize];
  char spoken[kReadingSize];
};

// The exponent of a power mark; 0 for the mark "n", whose value is unknown.
int32_t Exponent(int32_t power) {
  // Entry i belongs to row i of ENGTPP_MSR_SUPERSCRIPTION_TBL, so a change to that table's rows
  // has to be repeated here.
  static constexpr int32_t kExponents[] = {1, 2, 3, 4, 0, 2, 3};
  return power >= 1 && power <= ENGTPP_MSR_SUPERSCRIPTION_TBLLEN ? kExponents[power - 1] : 1;
}

// The value raised to the power mark's exponent, held at a ceiling so that
// no power overflows.
int64_t Raised(int64_t value, int32_t power) {
  constexpr int64_t kCeiling = int64_t{1} << 40;
  const int32_t exponent = power == 0 ? 1 : Exponent(power);
  if (exponent == 0) return value;
  int64_t result = 1;
  // Comparing with kCeiling / value before multiplying keeps the product in range, and the inner
  // test avoids a division by 0. Value 3 with exponent 2 goes 1, 3, 9. The result serves for
  // comparing sizes, not for speaking.
  for (int32_t i = 0; i < exponent; ++i) result = result > kCeiling / (value > 0 ? value : 1) ? kCeiling : result * value;
  return result;
}

int64_t DigitValue(const char* text) {
  char digits[kReadingSize];
  GetPureNum(digits, text);
  int64_t value = 0;
  // Digits are no longer added once the value reaches 2 to the 40th, so a long number cannot
  // overflow and is then just known to be large.
  for (const char* p = digits; *p != '\0'; ++p) value = value < (int64_t{1} << 40) ? value * 10 + (*p - '0') : value;
  return value;
}

bool IsFractionSign(const EngTPPToken& token, int32_t* row) {
  if ((token.type != kTokenSigns && token.type != kTokenHighChar) || token.length < 1 || token.length > 2) return false;
  *row = BinSearchStrMapTable(ENGTPP_FRACTION_TBL, token.text, ENGTPP_FRACTION_TBLLEN, 'S');
  return *row >= 0;
}

class FractionReader {
 public:
  FractionReader(EngTPPSent* sentence, const char* text, uint32_t offset) : at_{sentence, text, offset} {}
  int32_t Read();
  int32_t ReadPair(uint32_t consumed);

 private:
  bool Judge(int32_t row, bool clue, const EngTPPToken& next);
  int32_t Write(int32_t row, int32_t used);

  EntityCursor at_;
  FractionElement items_[kMaxElements]{};
  int32_t count_ = 0;
};

void Fill(FractionElement* element, const EngTPPToken& token, char cls) {
  *element = FractionElement{};
  element->blanks = token.blanks;
  element->start = token.start;
  element->end = token.end;
  element->length = token.length;
  element->type = token.type;
  element->cls = cls;
  CopyField(element->text, token.text);
}

// Two whole numbers joined by a slash that are no fraction: a split or a
// ratio whose parts make a hundred or match ("60/40", "50/50", "20/20"),
// read as the two numbers; a blood pressure after its name ("120/80")
// read "one twenty over eighty". -1 when the pair is none of these.
int32_t FractionReader::ReadPair(uint32_t consumed) {
  const FractionElement& top = items_[0];
  const FractionElement& bottom = items_[2];
  if (IsAllDigit(top.text) == 0 || IsAllDigit(bottom.text) == 0 || top.text[0] == '0' || bottom.text[0] == '0' ||
      top.power != 0 || bottom.power != 0 || top.length > 3 || bottom.length > 3) {
    return -1;
  }
  const int32_t a = std::atoi(top.text);
  const int32_t b = std::atoi(bottom.text);
  char first[kReadingSize];
  char second[kReadingSize];
  const char* between = nullptr;
  // The floor of 10 keeps pairs such as "3/3" or "5/95" out; they go on to Judge as possible
  // fractions.
  if ((a == b && a >= 10) || (a + b == 100 && a >= 10 && b >= 10)) {
    between = "";
    Convert2Cardinal(first, top.text, 1);
  } else {
    const PrevTokens before = GetPrevTokens(at_.text, at_.offset, 3, kScanGeneral);
    bool pressure = false;
    for (const EngTPPToken* word : {&before.prev, &before.prevprev, &before.prev3}) {
      pressure = pressure || TokenIsI(*word, "pressure") || TokenIsI(*word, "BP");
    }
    // The first number must be the larger one and both must lie in their ranges, so "80/120" is
    // refused even after the word "pressure".
    if (!pressure || a < 60 || a > 300 || b < 30 || b > 200 || a <= b) return -1;
    between = "over";
    Convert2AddressNum_USA(first, top.text);
  }
  Convert2Cardinal(second, bottom.text, 1);
  EngTPPSent* sentence = at_.sentence;
  if (InsertString2Sent(sentence, first, top.start, bottom.end, 'D', 'D', kCategoryFraction) == 0 ||
      (between[0] != '\0' && InsertWord2Sent(sentence, between, top.start, bottom.end, 'A', 'D', kCategoryFraction) == 0) ||
      InsertString2Sent(sentence, second, top.start, bottom.end, 'D', 'D', kCategoryFraction) == 0) {
    return 0;
  }
  return static_cast<int32_t>(consumed);
}

int32_t FractionReader::Read() {
  uint32_t pos = 0;
  while (count_ < kMaxElements) {
    const EngTPPToken token = at_.At(pos, kScanFraction);
    if (!IsToken(token)) break;
    FractionElement* last = count_ > 0 ? &items_[count_ - 1] : nullptr;
    int32_t row = -1;
    if (count_ > 0 && IsSign1(token, '/') && token.blanks == 0) {
      Fill(&items_[count_++], token, '/');
    } else if (IsFractionSign(token, &row)) {
      Fill(&items_[count_], token, 'F');
      CopyField(items_[count_++].spoken, ENGTPP_FRACTION_TBL[row].value);
    } else if (last != nullptr && last->cls == 'N' && last->power == 0 && token.blanks == 0 &&
               (token.type == kTokenSigns || token.type == kTokenHighChar) && token.length <= 2 &&
               (row = BinSearchStrMapTable(ENGTPP_MSR_SUPERSCRIPTION_TBL, token.text,
                                           ENGTPP_MSR_SUPERSCRIPTION_TBLLEN, 'S')) >= 0) {
      // One-based, so that 0 can mean no mark; the expression reader's elements use an offset of 2
      // instead.
      last->power = static_cast<uint16_t>(row + 1);
      last->end = token.end;
      // The longer length also shuts a marked number out of Judge's exemption for one-digit
      // fractions without a clue.
      last->length = last->end - last->start;
    } else if (token.type == kTokenDigits && IsArithmeticNum(token.text) != 0) {
      Fill(&items_[count_++], token, 'N');
    } else {
      break;
    }
    pos += token.consumed;
  }
  if (count_ == 0 || (items_[0].cls != 'F' && items_[0].cls != 'N')) return -1;
  // Tries the longest list first. "3/4 5" gives N/NN, which has the length of row 3 but not its
  // pattern, so the loop falls back to N/N.
  for (int32_t length = count_; length >= 1; --length) {
    int32_t row = -1;
    if (items_[0].cls == 'F') {
      row = length == 1 ? 0 : -1;
    } else {
      row = length == 4 ? 3 : length == 3 ? 2 : length == 2 ? 1 : -1;
    }
    if (row < 0) continue;
    char pattern[kMaxElements + 1] = {};
    for (int32_t i = 0; i < length; ++i) pattern[i] = items_[i].cls;
    if (std::strcmp(pattern, ENGTPP_FRACTION_PTN_TBL[row]) != 0) continue;
    const uint32_t consumed = items_[length - 1].end - at_.offset;
    EngTPPToken next{};
    bool clue = false;
    if (row >= 1) {
      // Both sides are searched, and next comes back filled whatever the answer. In Judge the clue
      // decides just the N/N row; mixed numbers do without it.
      clue = EngTPP_IsFraction_CLUE(at_.sentence, at_.text, at_.offset, 'B', consumed, &next) == 1;
    } else {
      next = at_.At(consumed, kScanGeneral);
    }
    count_ = length;
    if (row == 2) {
      // This must come before Judge, which would refuse "50/50" for want of a clue. A 0 for a full
      // record is returned as well; only -1 goes on to Judge.
      const int32_t pair = ReadPair(consumed);
      if (pair >= 0) return pair;
    }
    if (!Judge(row, clue, next)) return -1;
    return Write(row, length) == 0 ? 0 : static_cast<int32_t>(consumed);
  }
  return -1;
}

bool FractionReader::Judge(int32_t row, bool clue, const EngTPPToken& next) {
  // A further slash means a longer chain, so "1/2/3" is not read as one half.
  if (IsToken(next) && IsSign1(next, '/') && next.blanks < 2) return false;
  if (row == 0) return true;
  char words[kReadingSize];
  if (row == 1) {
    const FractionElement& sign = items_[1];
    if (sign.blanks > 1) return false;
    // After "1" with the sign attached, a following number is refused only if it touches the sign;
    // with a blank between the two, a following number at any distance is refused.
    if (next.type == kTokenDigits && (sign.blanks > 0 || next.blanks == 0)) return false;
    Convert2Cardinal(words, items_[0].text, 1);
    CopyField(items_[0].spoken, words);
    return true;
  }
  const int32_t n = row == 2 ? 0 : 1;  // the numerator's element
  FractionElement& numerator = items_[n];
  FractionElement& slash = items_[n + 1];
  FractionElement& denominator = items_[n + 2];
  if (slash.blanks != 0 || denominator.blanks != 0) return false;
  if (row == 2) {
    if (!clue) {
      // Without a clue only 1 to 3 over 2 to 4 is accepted: "3/4" passes, while "5/8" needs a
      // neighbour such as "about" before it or "of" after it.
      const bool small = numerator.length == 1 && numerator.text[0] >= '1' && numerator.text[0] <= '3' &&
                         denominator.length == 1 && denominator.text[0] >= '2' && denominator.text[0] <= '4';
      if (!small) return false;
    }
    // A letter or digit touching the denominator refuses the pair even when it counted as a clue,
    // as the x does in "3/4x".
    if ((next.type == kTokenLetters || next.type == kTokenDigits) && next.blanks == 0) return false;
  } else {
    if (numerator.blanks > 1) return false;
    if (next.type == kTokenDigits && next.blanks < 2) return false;
    Convert2Cardinal(words, items_[0].text, 1);
    CopyField(items_[0].spoken, words);
  }
  char top[kReadingSize];
  char bottom[kReadingSize];
  // Convert2Fraction overwrites its buffers, so it works on copies and the elements keep their
  // digits.
  CopyField(top, numerator.text);
  CopyField(bottom, denominator.text);
  int32_t plural = 0;
  int32_t ordinal = 0;
  if (Convert2Fraction(top, numerator.power, bottom, denominator.power, &plural, &ordinal) == 0) return false;
  CopyField(numerator.spoken, top);
  CopyField(denominator.spoken, bottom);
  slash.ordinal = ordinal != 0;
  // A mixed number is marked plural whatever its fraction part: "1 1/4" is, although "1/4" alone
  // is not.
  denominator.plural = row == 3 || plural != 0;
  for (int32_t i = n; i < n + 3; ++i) {
    // The three parts share one span, the whole fraction; a whole number before them keeps its
    // own.
    items_[i].start = numerator.start;
    items_[i].end = denominator.end;
  }
  return true;
}

int32_t FractionReader::Write(int32_t row, int32_t used) {
  EngTPPSent* sentence = at_.sentence;
  bool has_power = false;
  for (int32_t i = 0; i < used; ++i) has_power = has_power || items_[i].power != 0;
  for (int32_t i = 0; i < used; ++i) {
    const FractionElement& e = items_[i];
    if (e.cls == '/') {
      // An ordinal denominator replaces the slash: "3/4" gives "three quarters" with no "over"
      // between.
      if ((!e.ordinal || has_power) &&
          InsertWord2Sent(sentence, "over", e.start, e.end, 'S', 'D', kCategoryFraction) == 0) {
        return 0;
      }
      continue;
    }
    // The fraction of a mixed number takes "a" for "one": "one and a half",
    // "two and a quarter".
    const char* spoken = e.spoken;
    char with_a[kReadingSize];
    // Element 1 is the fraction sign or the numerator here. Requiring an end or a blank after
    // "one" leaves longer words that begin with those letters whole.
    if ((row == 1 || row == 3) && i == 1 && std::strncmp(spoken, "one", 3) == 0 &&
        (spoken[3] == '\0' || spoken[3] == ' ')) {
      // Room is kept for the leading 'a' and the final zero. "one half" copies the five characters
      // " half" behind the 'a' and gives "a half".
      const size_t rest = strnlen(spoken + 3, sizeof with_a - 2);
      with_a[0] = 'a';
      std::memcpy(with_a + 1, spoken + 3, rest);
      with_a[rest + 1] = '\0';
      spoken = with_a;
    }
    if (InsertString2Sent(sentence, spoken, e.start, e.end, 'D', 'D', kCategoryFraction) == 0) return 0;
    if (e.power != 0 && InsertWord2Sent(sentence, ENGTPP_MSR_SUPERSCRIPTION_TBL[e.power - 1].value, e.start, e.end,
                                        'S', 'D', kCategoryFraction) == 0) {
      return 0;
    }
    if ((row == 1 || row == 3) && i == 0 &&
        InsertWord2Sent(sentence, "and", e.start, e.end, 'A', 'D', kCategoryFraction) == 0) {
      return 0;
    }
  }
  if (items_[used - 1].plural && sentence->word_count > 0) {
    sentence->words[sentence->word_count - 1].address_mark = kAddressMarkPluralNumber;
  }
  return 1;
}

}  // namespace

int32_t EngTPP_IsFraction(EngTPPSent* sentence, EngTPPToken* /*token*/, const char* text, uint32_t offset) {
  FractionReader reader(sentence, text, offset);
  return reader.Read();
}

int32_t EngTPP_IsFraction_CLUE(EngTPPSent* sentence, const char* text, uint32_t offset, int32_t side,
                               uint32_t position, EngTPPToken* next) {
  const EntityCursor at{sentence, text, offset};
  EngTPPToken after[2] = {};
  int32_t after_count = 0;
  if (side == 'R' || side == 'B' || next != nullptr) {
    uint32_t pos = position;
    for (; after_count < 2; ++after_count) {
      const EngTPPToken token = at.At(pos, kScanGeneral);
      // A paragraph token counts as the end of the text, so no clue is taken from beyond it.
      if (!IsToken(token) || token.type == kTokenParagraph) break;
      after[after_count] = token;
      pos += token.consumed;
    }
    if (next != nullptr) *next = after_count > 0 ? after[0] : EngTPPToken{};
  }
  if (side == 'L' || side == 'B') {
    const EngTPPToken prev = GetPrevTokens(text, offset, 2, kScanGeneral).prev;
    if (IsSign1(prev, '-') || IsSign1(prev, '+') || TokenIsI(prev, "about")) return 1;
  }
  if ((side == 'R' || side == 'B') && after_count > 0) {
    const EngTPPToken& first = after[0];
    // These clues must stand within one blank; the word table further down is searched whatever
    // the blanks.
    if (first.blanks < 2) {
      if (first.length == 1 && std::strchr("-+*/=xX", first.text[0]) != nullptr &&
          (IsSignToken(first) || first.type == kTokenLetters)) {
        return 1;
      }
      if (TokenIsI(first, "of")) return 1;
      if (EngTPP_IsMeasureCandidate(&first) == 1) {
        char name[kReadingSize];
        if (IsMeasureUnitWord(name, first.text, 0, true)) return 1;
        // Only the yes or no of the unit tests counts; name and behind are scratch values.
        uint32_t behind = first.consumed;
        const uint32_t first_pos = position;
        if (EngTPP_IsFullMeasureUnit(name, first.text, text + first_pos, offset + first_pos, &behind,
                                     sentence->user_dict) == 1) {
          return 1;
        }
      }
    }
    if (first.type == kTokenLetters &&
        BinSearchStrTable(ENGTPP_FRACTION_CLUE_TBL, first.text, ENGTPP_FRACTION_CLUE_TBLLEN, 'I') >= 0) {
      return 1;
    }
  }
  return 0;
}

// The buffers are rewritten at the very end, after the checks, so when 0 is returned they still
// hold the digits and *plural and *ordinal are unchanged.
int32_t Convert2Fraction(char* numerator, int32_t numerator_power, char* denominator, int32_t denominator_power,
                         int32_t* plural, int32_t* ordinal) {
  if (numerator == nullptr || denominator == nullptr) return 0;
  if (IsAllDigit(numerator) == 0 || IsAllDigit(denominator) == 0) return 0;
  const int64_t top = DigitValue(numerator);
  const int64_t bottom = DigitValue(denominator);
  if (top == 0 || bottom == 0) return 0;
  const int64_t top_value = Raised(top, numerator_power);
  const int64_t bottom_value = Raised(bottom, denominator_power);
  // Compares the raised values: 3 over 4 gives 0, 4 over 4 gives 1, and 3 squared over 4 compares
  // 9 with 4 and gives 1. The ending of the denominator does not depend on this but on the bare
  // numerator, so "3/4" has "quarters" with plural 0.
  int32_t is_plural = top_value >= bottom_value ? 1 : 0;
  int32_t is_ordinal = 0;
  char top_words[kReadingSize];
  char bottom_words[kReadingSize];
  Convert2Cardinal(top_words, numerator, 0);
  const bool powered = denominator_power != 0;
  // 2 and 4 have words of their own. With a power mark they stay cardinals and is_ordinal stays 0,
  // which makes Write put "over" before them.
  if (bottom == 2 || bottom == 4) {
    const bool half = bottom == 2;
    if (powered) {
      std::strcpy(bottom_words, half ? "two" : "four");
    } else {
      is_ordinal = 1;
      const char* word = top == 1 ? (half ? "half" : "quarter") : (half ? "halves" : "quarters");
      std::strcpy(bottom_words, word);
    }
  } else if (powered) {
    Convert2Cardinal(bottom_words, denominator, 0);
  } else {
    Convert2Ordinal(bottom_words, denominator);
    is_ordinal = 1;
    const size_t length = std::strlen(bottom_words);
    // Copying two bytes brings the terminating zero along, so 5 over 8 turns "eighth" into
    // "eighths"; the length test keeps both bytes inside the buffer.
    if (top > 1 && length > 0 && length + 1 < sizeof bottom_words) std::memcpy(bottom_words + length, "s", 2);
  }
  if (top_words[0] == '\0' || bottom_words[0] == '\0') return 0;
  std::strcpy(numerator, top_words);
  std::strcpy(denominator, bottom_words);
  if (plural != nullptr) *plural = is_plural;
  if (ordinal != nullptr) *ordinal = is_ordinal;
  return 1;
}

}  // namespace qx::eng
