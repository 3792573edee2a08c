/*
 * Reads a quantity with its units, such as "60 km/h" or "5-10 kg", and appends the spoken words to
 * the sentence. A unit right after a spoken "per" is tried first; otherwise a reader object finds
 * the quantity, collects units and signs into a list, and tries the longest run of that list that
 * fits a known pattern, then shorter ones. The quantity must be known before units are looked up,
 * because it decides their plural. Acceptance weighs spacing, letter case and nearby clue words,
 * and may still correct a unit's name before anything is written. Results are the bytes consumed,
 * 0 when a word could not be written, and -1 when there is no measure.
 */
#include "lang/eng/entities/measure_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/runtime/zr_clib.h"
#include "lang/eng/entities/entity_tokens.h"
#include "lang/eng/entities/measure_names.h"
#include "lang/eng/entities/measure_tables.h"
#include "lang/eng/entities/time_tables.h"
#include "lang/eng/preprocess/measure_units.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/sentence_boundary.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/word_writers.h"

namespace qx::eng {
namespace {

// Pattern letters held at most: five units and signs, and the money amount
// before them.
constexpr int32_t kMaxLetters = 5;
constexpr int32_t kMaxElements = kMaxLetters + 1;

// Power index values: 1 to 9 a power mark (row + 1), 10 and up a power word
// (row + 10).
constexpr uint16_t kPowerWordBase = 10;
// These are rows 1 and 3 of the power word table plus the base of 10. Moving rows in that table
// would make AcceptPattern test for other words.
constexpr uint16_t kPowerCubic = 11;
constexpr uint16_t kPowerSquare = 13;

// One item of a measure: a unit, a sign, the quantity or the money before it. `start` and `end`
// are offsets in the same count as the cursor's offset, `blanks` is the space before the item,
// `text` is what was written and `full` what will be said. Besides the classes listed below, '-'
// marks the hyphen after a number and 'W' a power word still waiting for its unit.
struct MeasureElement {
  uint32_t blanks;
  uint32_t start;
  uint32_t end;
  uint32_t length;
  uint32_t type;
  char cls;  // E P C a / O $ N
  uint16_t power_word;  // row of a power word + 10, 0 none
  uint16_t power_mark;  // row of a power mark + 1, 0 none
  // A full stop joined to the unit. `end` is not moved over it, so a measure ending on this unit
  // leaves the stop to be read next.
  bool period;
  bool plural;
  // Nearby words support this reading of the unit; Accept asks for it where a context abbreviation
  // stands alone.
  bool clue;
  char text[kTppStrTextSize];
  char full[kReadingSize];
};

// Folds the unit classes and the word after a money slash into 'A', so that one row such as "A/A"
// covers "km/h" whichever table each unit came from.
char PatternLetter(char cls) {
  switch (cls) {
    case 'E':
    case 'P':
    case 'C':
    case 'a':
      return 'A';
    default:
      return cls;
  }
}

// The class 'a' is left out: a plain word after a money slash takes no joined period or power mark
// in Collect.
bool IsUnitClass(char cls) { return cls == 'E' || cls == 'P' || cls == 'C'; }

bool IsDash(const EngTPPToken& token) {
  if (token.length != 1) return false;
  // The cast matters where char is signed: a byte such as 0x96 would be negative and never equal
  // the constant.
  const auto c = static_cast<uint8_t>(token.text[0]);
  return c == '-' || c == '~' || c == 0x96 || c == 0x97;
}

// "square" or "cubic" for a length unit with a mark of two or three
// ("m²", "cm³", "ft²"), else none.
const char* AreaOrVolumeWord(const MeasureElement& e) {
  // The caller must have checked that power_mark is not 0, since the row is power_mark - 1.
  const char* mark = ENGTPP_MSR_SUPERSCRIPTION_TBL[e.power_mark - 1].value;
  const bool square = std::strcmp(mark, "squared") == 0;
  if (!square && std::strcmp(mark, "cubed") != 0) return nullptr;
  static constexpr const char* kLengths[] = {"meter", "metre", "foot", "feet", "inch", "mile", "yard"};
  for (const char* length : kLengths) {
    // Searching inside the name lets "meter" cover "centimeters" and "kilometer"; "feet" needs its
    // own entry because it does not contain "foot". A name that already holds " per " is a rate,
    // so its mark is left to be said after it.
    if (std::strstr(e.full, length) != nullptr && std::strstr(e.full, " per ") == nullptr) {
      return square ? "square" : "cubic";
    }
  }
  return nullptr;
}

// The micro sign joined to a unit's letter or to mol is one unit, said as
// one word: "50 µg" fifty micrograms, "µmol/L" micromoles per liter.
bool JoinMicro(MeasureElement* micro, const MeasureElement& unit) {
  // Clearing bit 0x20 compares the letter as a capital, which would let in a small a or f too; the
  // two tests after it keep those out.
  const bool letter = unit.cls == 'C' && unit.length == 1 && std::strchr("LMGSVAWF", unit.text[0] & ~0x20) != nullptr &&
                      unit.text[0] != 'a' && unit.text[0] != 'f';
  const bool mole = unit.cls == 'P' && zr_strcasecmp(unit.text, "mol") == 0;
  // The unit must touch the sign, and a sign that already carries a power mark is closed to
  // joining.
  if (micro->cls != 'E' || std::strcmp(micro->text, "\xA5\xEC") != 0 || micro->power_mark != 0 || unit.blanks != 0 ||
      (!letter && !mole)) {
    return false;
  }
  const char* name = unit.full;
  // A and F are named here because Lookup may have named them from clue words, and F could then
  // come as "degree fahrenheit", which makes no sense after "micro".
  if (unit.text[0] == 'A') name = "ampere";
  if (unit.text[0] == 'F') name = "farad";
  const bool plural = micro->plural || unit.plural;
  std::string joined = std::string("micro") + name;
  // In "50 µg" the sign holds the plural and the unit was looked up in the singular, so
  // "microgram" gets its s here. A name already ending in s is left alone.
  if (plural && joined.back() != 's') joined += 's';
  CopyField(micro->full, joined.c_str());
  micro->plural = plural;
  // The sign's element grows over the unit and the unit itself is not added to the list, so the
  // pair counts as one 'A' in the pattern.
  micro->end = unit.end;
  micro->length = micro->end - micro->start;
  return true;
}

// A word of a cardinal number above one, the last a pair of readings said
// with "over" ends on.
bool EndsOnCount(const char* word) {
  static constexpr const char* kCounts[] = {"two",     "three",   "four",     "five",    "six",     "seven",
                                            "eight",   "nine",    "ten",      "eleven",  "twelve",  "teen",
                                            "twenty",  "thirty",  "forty",    "fifty",   "sixty",   "seventy",
                                            "eighty",  "ninety",  "hundred",  "thousand"};
  const size_t length = std::strlen(word);
  for (const char* count : kCounts) {
    const size_t n = std::strlen(count);
    // The ends of the words are compared, so "teen" covers thirteen to nineteen and "four" covers
    // "twenty-four". "one" is not in the list, which leaves the unit in the singular.
    if (length >= n && zr_strcasecmp(word + length - n, count) == 0) return true;
  }
  return false;
}

bool IsArticle(const char* text) { return zr_strcasecmp(text, "a") == 0 || zr_strcasecmp(text, "an") == 0; }

// Holds the state of one reading. Read runs Quantity, Collect, Accept and Write in that order,
// each using what the earlier ones left in the fields. Collect appends to items_ without clearing
// them, so an object is good for one Read.
class MeasureReader {
 public:
  MeasureReader(EngTPPSent* sentence, const char* text, uint32_t offset) : at_{sentence, text, offset} {}
  int32_t Read();

 private:
  // Gives the bytes taken by a number at the cursor, 0 when no quantity is settled, or -1 when the
  // quantity or money amount stands before the cursor and is already in the sentence.
  int32_t Quantity();
  bool Collect(uint32_t pos);
  // Fills `element` when the token is a unit. `advance` is changed only for a full name, which may
  // run over several tokens; otherwise the caller's value stands.
  bool Lookup(const EngTPPToken& token, uint32_t pos, uint32_t* advance, MeasureElement* element);
  bool Accept(const char* row, int32_t used);
  bool AcceptPattern(const MeasureElement& unit);
  bool AcceptPair();
  int32_t Write(int32_t used);
  bool ClockHours(char* out) const;
  int32_t WriteNumbers();
  bool HasQuantity() const { return number_.cls == 'N'; }
  // A quantity in digits has yet to be written by Write; an article or fraction before the cursor
  // has already been said and serves just to judge the units.
  bool DigitQuantity() const { return HasQuantity() && number_.type == kTokenDigits; }
  // Where the clue words around the measure are looked for from.
  uint32_t NumberStart() const {
    return HasQuantity() ? number_.start : money_.cls == '$' ? money_.start : at_.offset;
  }

  EntityCursor at_;
  MeasureElement number_{};  // the quantity, class 'N' when there is one
  MeasureElement money_{};   // an amount of money just before, class '$'
  MeasureElement hyphen_{};  // a hyphen after the number, class '-'
  MeasureElement items_[kMaxElements]{};
  int32_t count_ = 0;
  bool run_ = false;  // the quantity is a list or range
};

// Starts from an empty element, so flags, powers and `full` of an earlier use are gone. Callers
// set `full`, `plural` and the like after this call.
void Fill(MeasureElement* element, const EngTPPToken& token, char cls) {
  *element = MeasureElement{};
  element->blanks = token.blanks;
  element->start = token.start;
  element->end = token.end;
  element->length = token.length;
  element->type = token.type;
  element->cls = cls;
  CopyField(element->text, token.text);
}

int32_t MeasureReader::Quantity() {
  EngTPPToken token = at_.At(0, kScanMeasure);
  if (token.type == kTokenDigits && IsArithmeticNum(token.text) != 0) {
    // The list is tried before the range, and both give -1 when they do not fit. "5, 10 and 20 km"
    // is a list, "5-10 km" a range.
    int32_t length = EngTPP_Measure_IsContinuousNums(at_.sentence, &token, at_.text, at_.offset);
    if (length < 0) length = EngTPP_Measure_IsRangeNums(at_.sentence, &token, at_.text, at_.offset);
    Fill(&number_, token, 'N');
    if (length > 0) {
      run_ = true;
      number_.end = at_.offset + static_cast<uint32_t>(length);
      number_.length = number_.end - number_.start;
      number_.plural = true;
      CopyField(number_.text, "NUMS");
      return length;
    }
    const EngTPPToken next = at_.At(token.consumed, kScanMeasure);
    if (!IsToken(next)) return 0;
    if ((next.type == kTokenSigns || next.type == kTokenMark) && IsChar1(next, '-') && next.blanks < 2) {
      // The number's plural stays false here, so "10-km run" says "ten kilometer". The hyphen is
      // consumed with the number and kept for the spacing tests in Accept.
      Fill(&hyphen_, next, '-');
      return static_cast<int32_t>(token.consumed + next.consumed);
    }
    number_.plural = IsPluralNum(token.text) != 0;
    return static_cast<int32_t>(token.consumed);
  }
  const PrevTokens before = GetPrevTokens(at_.text, at_.offset, 2, kScanMeasure);
  const EngTPPToken& prevprev = before.prevprev;
  const EngTPPToken& prev = before.prev;
  const EngTPPSent* sentence = at_.sentence;
  // The cases below read the last word of the sentence, so an empty sentence has to leave here.
  if (sentence->word_count == 0 || !IsToken(prev)) return 0;
  // A unit named without a quantity after "in" is the plural of the units
  // something is given in: "speed in mph" miles per hour, "in km".
  if (prev.type == kTokenLetters && zr_strcasecmp(prev.text, "in") == 0 && prev.blanks > 0 &&
      token.type == kTokenLetters) {
    // The plural is set without the class 'N', so HasQuantity stays false and the stricter tests
    // for a unit without a number still apply.
    number_.plural = true;
  }
  const EngTPPWord& last = sentence->words[sentence->word_count - 1];
  const bool fraction = last.category == kCategoryFraction || last.category == kCategoryExpression;
  const bool close = token.start >= prev.end && token.start - prev.end <= 1;
  // A fraction joined by a hyphen, as in "1/2-mile": the last word said ends where the token
  // before the hyphen ends, and the unit follows with at most one byte between.
  if (fraction && IsToken(prevprev) && last.end == prevprev.end && IsChar1(prev, '-') && prev.blanks <= 1 && close) {
    Fill(&number_, prevprev, 'N');
    // The token before may be digits, the "2" of "1/2". Marking it as letters makes DigitQuantity
    // false, so Write does not say it a second time.
    number_.type = kTokenLetters;
    number_.plural = last.address_mark == kAddressMarkPluralNumber;
    return -1;
  }
  // The end offsets must agree, which shows that the article is the last thing said and that
  // nothing was written after it.
  if (prev.type == kTokenLetters && IsArticle(prev.text) && last.end == prev.end) {
    Fill(&number_, prev, 'N');
    return -1;
  }
  if (fraction && last.end == prev.end && prev.blanks <= 1 && close) {
    Fill(&number_, prev, 'N');
    number_.type = kTokenLetters;
    // A pair of readings ("120/80 mmHg": one twenty over eighty) ends on a
    // count, which makes its unit plural as the count would.
    number_.plural = last.address_mark == kAddressMarkPluralNumber || EndsOnCount(last.text);
    return -1;
  }
  if (last.category == kCategoryCurrency && last.end == prev.end && token.start >= prev.end &&
      token.start - prev.end <= 2) {
    // The amount is already in the sentence; keeping it here lets Collect open the pattern with
    // '$' for prices such as "$5/kg".
    Fill(&money_, prev, '$');
    return -1;
  }
  return 0;
}

bool MeasureReader::Lookup(const EngTPPToken& token, uint32_t pos, uint32_t* advance, MeasureElement* element) {
  const bool letters = token.type == kTokenLetters;
  // The quantity's plural goes to the first unit alone: "60 km/h" is sixty kilometers per hour, so
  // h is looked up in the singular once km is in the list.
  const bool plural = number_.plural && !std::any_of(items_, items_ + count_, [](const MeasureElement& e) {
    return IsUnitClass(e.cls) || e.cls == 'a';
  });
  char name[kReadingSize];
  const auto found = [&](char cls) {
    Fill(element, token, cls);
    CopyField(element->full, name);
    element->plural = plural;
    return true;
  };
  // The tables are tried from exact to pattern to context abbreviations, then full names, and the
  // first match sets the class by which Accept judges the unit. Signs and high characters can
  // match in the exact tables alone.
  if ((letters || token.type == kTokenSigns || token.type == kTokenHighChar || token.type == kTokenMark) &&
      EngTPP_IsAllMeasureUnit(name, EngTppDic.msr_exact, token.text, plural) == 1) {
    return found('E');
  }
  if (letters && EngTPP_IsAllMeasureUnit(name, EngTppDic.msr_pattern, token.text, plural) == 1) {
    // A rate's change of a few hundred at most is in basis points ("rates
    // rose 25 bps"); a line's speed is in bits per second ("9600 bps").
    if (zr_strcasecmp(token.text, "bps") == 0 && DigitQuantity() &&
        IsAllDigit(number_.text) != 0 && std::strlen(number_.text) <= 3 && std::atoi(number_.text) <= 500) {
      CopyField(name, plural ? "basis points" : "basis point");
    }
    return found('P');
  }
  if (letters && EngTPP_IsAllMeasureUnit(name, EngTppDic.msr_context, token.text, plural) == 1) {
    // The element is filled before any clue is sought, because a context unit is returned either
    // way; without a clue Accept decides whether it may stand.
    found('C');
    // An m right after a count of hours is minutes: "11h 30m".
    const EngTPPSent* sentence = at_.sentence;
    if ((token.text[0] == 'm' || token.text[0] == 'M') && token.length == 1 && DigitQuantity() &&
        sentence->word_count > 0 &&
        (zr_strcasecmp(sentence->words[sentence->word_count - 1].text, "hours") == 0 ||
         zr_strcasecmp(sentence->words[sentence->word_count - 1].text, "hour") == 0)) {
      CopyField(element->full, plural ? "minutes" : "minute");
      element->clue = true;
      return true;
    }
    char clue_name[kReadingSize];
    // Clue words are sought before the quantity, not between it and the unit, so the text pointer
    // is moved back to `base` and the position recounted from there. With an article at 15 and the
    // cursor at 20, the pointer goes back 5 bytes. Taking the smaller offset keeps the unsigned
    // difference from wrapping.
    const uint32_t base = std::min(NumberStart(), at_.offset);
    if (EngTPP_IsMeasure_CLUE(at_.sentence, clue_name, plural, token.text, at_.text - (at_.offset - base), base, 'B',
                              at_.offset + pos + token.consumed - base) == 1) {
      element->clue = true;
      // A name chosen by the clue replaces the table's. An empty one means the clue only confirms
      // the unit, and the table's name stays.
      if (clue_name[0] != '\0') CopyField(element->full, clue_name);
    }
    return true;
  }
  uint32_t behind = token.consumed;
  if (letters && EngTPP_IsFullMeasureUnit(name, token.text, at_.text + pos, at_.offset + pos, &behind,
                                          at_.sentence->user_dict) == 1) {
    found('E');
    // A word written exactly as its name is left as the writer had it. Otherwise the name is
    // searched as a key, and the plural is built from its row if there is one.
    if (plural && std::strcmp(name, token.text) != 0) {
      // A full name read in the singular takes the quantity's plural.
      const int32_t row = BinSearchMsrMapTable(ENGTPP_MSR_FULL_TBL, name, ENGTPP_MSR_FULL_TBLLEN, 'I');
      if (row >= 0) {
        EngTPP_Measure_MakeFullMeasure(element->full, 1, ENGTPP_MSR_FULL_TBL[row].key, ENGTPP_MSR_FULL_TBL[row].name,
                                       ENGTPP_MSR_FULL_TBL[row].plural);
      }
    }
    // Fill took the first token's end; a name of several words has to reach behind the last of
    // them, or the rest would be read again.
    element->end = at_.offset + pos + behind;
    element->length = element->end - element->start;
    *advance = behind;
    return true;
  }
  return false;
}

// Appends units and signs to items_ from `pos` on until a token fits no case. The order of the
// cases matters: signs and marks are settled before the table lookup, so an "x" between two sizes
// is read as a sign. It gives false when nothing was found or when a star shows that this is a
// grade.
bool MeasureReader::Collect(uint32_t pos) {
  MeasureElement power{};  // a pending power word
  bool power_pending = false;
  if (money_.cls == '$') {
    // This placeholder for the amount has length 0, by which Write knows to say nothing for it.
    items_[count_] = MeasureElement{};
    items_[count_++].cls = '$';
  }
  int32_t letters = count_;
  while (letters < kMaxLetters && count_ < kMaxElements) {
    const EngTPPToken token = at_.At(pos, kScanMeasure);
    // Up to two blanks may stand before an item; a wider gap ends the measure unless the token
    // follows a line break.
    if (!IsToken(token) || (token.blanks > 2 && token.newline == 0)) break;
    MeasureElement* last = count_ > 0 ? &items_[count_ - 1] : nullptr;
    const bool sign = token.type == kTokenSigns || token.type == kTokenMark;
    const auto c = static_cast<uint8_t>(token.text[0]);
    const auto c2 = static_cast<uint8_t>(token.text[1]);
    uint32_t advance = token.consumed;
    // A slash is taken even as the first item; Read then turns down a list that opens with it.
    if (sign && IsChar1(token, '/')) {
      Fill(&items_[count_], token, '/');
      CopyField(items_[count_++].full, "per");
      ++letters;
    } else if (sign && c == '.' && token.length <= 2 && token.blanks == 0 && last != nullptr &&
               IsUnitClass(last->cls) && !last->period && !power_pending) {
      last->period = true;
    } else if (sign && c == '.' && token.length <= 2 && token.blanks == 0 && power_pending && !power.period) {
      power.period = true;
    } else if (c == '*' && token.length == 1 && token.blanks == 0 && last != nullptr && last->length == 1 &&
               TppIsUpper(last->text[0])) {
      // A star joined to a capital letter is a grade's ("3 A*s"), no sign of
      // times.
      return false;
    } else if (count_ > 0 && token.blanks < 2 &&
               ((token.length == 1 && (c == '*' || c == 'x' || c == 0xD7 || c == 0xB7)) ||
                (token.length == 2 && c == 0xA1 && c2 == 0xBF))) {
      // The sign needs an item before it, so a leading "x" is not taken here. 0xD7 and 0xB7 are
      // the times sign and the middle dot in Latin-1.
      Fill(&items_[count_], token, 'O');
      // Measures joined by a sign of times are sizes: "10 ft x 12 ft".
      CopyField(items_[count_++].full, "by");
      ++letters;
    } else if (count_ > 0 && token.blanks < 2 &&
               ((token.length == 2 && c == 0xA1 && c2 == 0xC0) || (token.length == 1 && c == 0xF7))) {
      // A division sign shares the class 'O' with the signs of times, so it goes through the row
      // "AOA" and differs by its spoken word alone.
      Fill(&items_[count_], token, 'O');
      CopyField(items_[count_++].full, "per");
      ++letters;
    } else if (last != nullptr && IsUnitClass(last->cls) && token.blanks == 0 && token.length <= 2 &&
               token.type != kTokenLetters &&
               BinSearchStrMapTable(ENGTPP_MSR_SUPERSCRIPTION_TBL, token.text, ENGTPP_MSR_SUPERSCRIPTION_TBLLEN,
                                    'I') >= 0) {
      // One power mark per unit: a second one ends the measure, so that a
      // run of marks never grows the pattern or the element list.
      if (last->power_mark != 0) break;
      // Row + 1 keeps 0 free to mean no mark. The unit's end then moves over the mark, so the
      // consumed length covers it.
      last->power_mark = static_cast<uint16_t>(
          BinSearchStrMapTable(ENGTPP_MSR_SUPERSCRIPTION_TBL, token.text, ENGTPP_MSR_SUPERSCRIPTION_TBLLEN, 'I') + 1);
      last->end = token.end;
      last->length = last->end - last->start;
    } else if (!power_pending && token.type == kTokenLetters &&
               BinSearchStrMapTable(ENGTPP_SUPERSCRIPTION_TBL, token.text, ENGTPP_SUPERSCRIPTION_TBLLEN, 'I') >= 0) {
      // A power word comes before its unit, so it is held back until Lookup finds one. It is no
      // item by itself, and if no unit follows it adds nothing to the list.
      Fill(&power, token, 'W');
      power.power_word = static_cast<uint16_t>(
          BinSearchStrMapTable(ENGTPP_SUPERSCRIPTION_TBL, token.text, ENGTPP_SUPERSCRIPTION_TBLLEN, 'I') +
          kPowerWordBase);
      power_pending = true;
    } else {
      MeasureElement unit{};
      if (Lookup(token, pos, &advance, &unit)) {
        if (last != nullptr && !power_pending && JoinMicro(last, unit)) {
          pos += advance;
          continue;
        }
        if (power_pending) {
          // The unit takes over the start and blanks of its power word. In "5 square km" the gap
          // that Accept measures is then the one between the number and "square".
          unit.blanks = power.blanks;
          unit.start = power.start;
          unit.length = unit.end - unit.start;
          unit.power_word = power.power_word;
          power_pending = false;
        }
        items_[count_++] = unit;
        ++letters;
      } else if (count_ == 2 && items_[0].cls == '$' && items_[1].cls == '/' && items_[1].blanks == 0 &&
                 token.type == kTokenLetters && !power_pending) {
        // After an amount and a joined slash any word may follow, as in "$5/person". `full` stays
        // empty, and Write says the text as written.
        Fill(&items_[count_++], token, 'a');
        ++letters;
      } else {
        break;
      }
    }
    pos += advance;
  }
  return count_ > 0;
}

// Abbreviations that are also spelled like ordinary words; AcceptPattern asks for more evidence
// before it takes them as units.
bool Ambiguous(const char* unit) {
  return zr_strcasecmp(unit, "in") == 0 || zr_strcasecmp(unit, "dam") == 0 || zr_strcasecmp(unit, "fur") == 0 ||
         zr_strcasecmp(unit, "ha") == 0;
}

// Decides on a lone unit from the pattern tables. Without a power it needs a quantity, and an
// ambiguous one also needs a clue, a telling period or a joined hyphen: "a 5-in pipe" passes by
// its hyphen.
bool MeasureReader::AcceptPattern(const MeasureElement& unit) {
  const bool ambiguous = Ambiguous(unit.text);
  EngTPPToken after{};
  bool period_test = false;
  bool final_test = false;
  if (ambiguous) {
    const uint32_t behind = unit.end - at_.offset;
    after = at_.At(behind, kScanMeasure);
    const bool dot = (after.type == kTokenSigns || after.type == kTokenMark) && after.text[0] == '.' &&
                     after.blanks == 0;
    if (dot && after.length <= 2) {
      // The boundary test gets a copy, so that `after` still holds the token as read for the
      // length test below.
      EngTPPToken mark = after;
      period_test = EngTPP_IsSBD(at_.sentence, &mark, at_.text + behind, at_.offset + behind) != 'P';
    }
    final_test = dot && after.length == 2;
  }
  bool clue = unit.clue;
  if (!clue && HasQuantity() && zr_strcasecmp(unit.text, "in") == 0) {
    // Lookup seeks clues for context units only, so "in", which comes from the pattern tables, has
    // its clue words looked for here.
    const uint32_t base = std::min(number_.start, at_.offset);
    clue = EngTPP_IsMeasure_CLUE(at_.sentence, nullptr, 0, unit.text, at_.text - (at_.offset - base), base, 'B',
                                 unit.end - base) == 1;
  }
  const uint16_t power = unit.power_word != 0 ? unit.power_word : unit.power_mark;
  // Powers other than the words for cubic and square settle the matter at once, whatever the unit.
  // Those two words are also used in plain text, so an ambiguous unit behind them needs a clue, a
  // period or a quantity.
  if (power != 0 && power != kPowerCubic && power != kPowerSquare) return true;
  if (power != 0) {
    if (!ambiguous) return true;
    if (clue || period_test || HasQuantity()) return true;
    return final_test;
  }
  if (!HasQuantity()) return false;
  if (IsArticle(number_.text)) {
    // A digit joined to the unit's letters makes a model's name: "a PS5",
    // "an MG5".
    const char next_byte = at_.ByteAt(unit.end);
    // After an article, "MS" and "ATM" are turned down in either case, but "HR", "HP" and "CT" in
    // capitals only, so "a hp" can still be a unit.
    if (zr_strcasecmp(unit.text, "MS") == 0 || zr_strcasecmp(unit.text, "ATM") == 0 ||
        std::strcmp(unit.text, "HR") == 0 || std::strcmp(unit.text, "HP") == 0 || std::strcmp(unit.text, "CT") == 0 ||
        (next_byte >= '0' && next_byte <= '9')) {
      return false;
    }
  }
  if (!ambiguous) return true;
  // "a 1-in-100-year flood": an "in" between hyphens is the word.
  if (hyphen_.cls == '-' && zr_strcasecmp(unit.text, "in") == 0) {
    const EngTPPToken after_in = at_.At(unit.end - at_.offset, kScanMeasure);
    if (IsChar1(after_in, '-') && after_in.blanks == 0) return false;
  }
  if (clue || period_test || (hyphen_.cls == '-' && unit.blanks == 0)) return true;
  if (!unit.period) return false;
  return final_test;
}

// Accepts two units side by side in two cases: a degree with its scale, and fluid or troy ounces.
// It also settles their names, since the second letter or the first abbreviation gets its meaning
// from its neighbor.
bool MeasureReader::AcceptPair() {
  MeasureElement& first = items_[0];
  MeasureElement& second = items_[1];
  const bool degree = (std::strcmp(first.text, "\xA1\xC6") == 0 || zr_strcasecmp(first.text, "degree") == 0 ||
                       zr_strcasecmp(first.text, "degrees") == 0);
  if (first.cls == 'E' && second.cls == 'C' && degree) {
    if (second.length == 1) {
      const char letter = static_cast<char>(second.text[0] | 0x20);
      // Lookup may have named this letter as some other unit; behind a degree it is the scale, so
      // the name is replaced before Write uses it.
      if (letter == 'c') return CopyField(second.full, "celsius"), true;
      if (letter == 'f') return CopyField(second.full, "fahrenheit"), true;
      if (letter == 'r') return CopyField(second.full, "reaumur"), true;
      return false;
    }
    return zr_strcasecmp(second.text, "Re") == 0;
  }
  if (first.cls == 'C' && second.cls == 'P' &&
      (zr_strcasecmp(first.text, "fl") == 0 || zr_strcasecmp(first.text, "t") == 0) &&
      (zr_strcasecmp(second.text, "oz") == 0 || zr_strcasecmp(second.text, "ozs") == 0)) {
    if (first.length == 1) CopyField(first.full, "troy");
    if (zr_strcasecmp(first.text, "fl") == 0) CopyField(first.full, "fluid");
    // "five fluid ounces": the quantity's plural goes to the ounce.
    if (first.plural && !second.plural) {
      // Lookup gave the plural to the first unit. For "5 fl oz" the ounce is looked up again in
      // the plural and the flags change places, so Write marks the ounce as plural.
      EngTPP_IsAllMeasureUnit(second.full, EngTppDic.msr_pattern, second.text, 1);
      second.plural = true;
      first.plural = false;
    }
    return true;
  }
  return false;
}

// Judges the first `used` items, whose letters already equal `row`. The gap between the quantity
// and the first unit is checked first, then the tests of the row. A refusal sends Read on to a
// shorter run.
bool MeasureReader::Accept(const char* row, int32_t used) {
  const MeasureElement* first_unit = nullptr;
  for (int32_t i = 0; i < used && first_unit == nullptr; ++i) {
    if (PatternLetter(items_[i].cls) == 'A') first_unit = &items_[i];
  }
  if (std::strcmp(row, "$/A") != 0 && HasQuantity() && first_unit != nullptr) {
    if (DigitQuantity()) {
      // A number in digits allows one blank before the unit, and a hyphen must have equal blanks
      // on both sides: "10-km" and "10 - km" pass, "10 -km" does not. A quantity already said in
      // words allows two.
      if (first_unit->blanks > 1) return false;
      if (hyphen_.cls == '-' && first_unit->blanks != hyphen_.blanks) return false;
    } else if (first_unit->blanks >= 3) {
      return false;
    }
  }
  if (std::strcmp(row, "$/A") == 0) return true;
  if (std::strcmp(row, "A") == 0) {
    const MeasureElement& unit = items_[0];
    if (unit.cls == 'C') {
      // The clue of a lone unit is looked for only after a quantity.
      if ((unit.clue && HasQuantity()) || unit.power_word != 0 || unit.power_mark != 0) return true;
      if (!HasQuantity()) return false;
      // Grams in the small letter only: "5G" is a network's generation.
      return std::strcmp(unit.text, "g") == 0 && std::strcmp(number_.text, "9.8") != 0;
    }
    if (unit.cls == 'P') return AcceptPattern(unit);
    // A unit's abbreviation in capitals with no quantity is an initialism:
    // "the RPM package", "CC the team" (not revolutions per minute).
    if (!HasQuantity() && unit.length >= 2 && unit.text[0] >= 'A' && unit.text[0] <= 'Z' &&
        std::all_of(unit.text, unit.text + unit.length, [](char c) { return c >= 'A' && c <= 'Z'; })) {
      return false;
    }
    return true;
  }
  if (std::strcmp(row, "AA") == 0) return AcceptPair();
  if (std::strcmp(row, "A/A") == 0 || std::strcmp(row, "AOA") == 0) {
    const MeasureElement& a = items_[0];
    const MeasureElement& sign = items_[1];
    const MeasureElement& b = items_[2];
    // The sign must be evenly spaced: "km/h" and "km / h" pass, "km/ h" fails and may still be
    // read as the lone unit "km".
    if (sign.blanks != b.blanks) return false;
    // One unit from the exact or pattern tables is evidence enough for the pair. Two context
    // units, often single letters, have to pass the tests that follow.
    if (a.cls != 'C' || b.cls != 'C') return true;
    if (a.power_word != 0 || a.power_mark != 0 || b.power_word != 0 || b.power_mark != 0) return true;
    if (!a.clue && !b.clue && !HasQuantity()) return false;
    if (HasQuantity() && IsArticle(number_.text)) return false;
    if (sign.blanks != 0) return false;
    if (row[1] == '/') {
      if (a.length == 1 && b.length == 1 &&
          ((a.text[0] == 'C' && b.text[0] == 'C') || (a.text[0] == 'M' && b.text[0] == 'V'))) {
        return false;
      }
      return true;
    }
    return a.blanks > 0 || !HasQuantity() || hyphen_.cls == '-';
  }
  // items_[3] is the slash and items_[4] the unit behind it, held to the same even spacing as in
  // "A/A".
  if (std::strcmp(row, "AOA/A") == 0) return items_[3].blanks == items_[4].blanks;
  return false;
}

// Goes over the text of a list or range again and says it token by token: "5-10" becomes five to
// ten. A comma matches no case, so it is passed over without a word.
int32_t MeasureReader::WriteNumbers() {
  EngTPPSent* sentence = at_.sentence;
  // Element offsets count from the start of the text while the cursor counts from its own offset,
  // hence the subtraction.
  uint32_t pos = number_.start - at_.offset;
  const uint32_t stop = number_.end - at_.offset;
  while (pos < stop) {
    const EngTPPToken token = at_.At(pos, kScanMeasure);
    if (!IsToken(token)) break;
    pos += token.consumed;
    const auto c = static_cast<uint8_t>(token.text[0]);
    char words[kReadingSize];
    int32_t written = 1;
    if (token.type == kTokenDigits) {
      Convert2Cardinal(words, token.text, 1);
      written = InsertString2Sent(sentence, words, token.start, token.end, 'D', 'D', kCategoryMeasure);
    } else if (token.type == kTokenLetters) {
      written = InsertWord2Sent(sentence, token.text, token.start, token.end, 'A', 'D', kCategoryMeasure);
    } else if (token.length == 1 && (c == '-' || c == '~' || c == 0x96 || c == 0x97)) {
      written = InsertWord2Sent(sentence, "to", token.start, token.end, 'A', 'D', kCategoryMeasure);
    } else if (token.length == 1 && c == '&') {
      written = InsertWord2Sent(sentence, "and", token.start, token.end, 'A', 'D', kCategoryMeasure);
    }
    if (written == 0) return 0;
  }
  return 1;
}

// Four digits of a twenty-four-hour clock before "hrs" or "hours" after a
// word of time, said as the clock is ("at 1400 hrs" fourteen hundred hours,
// "0930 hours" oh nine thirty hours); into `out`, false when they are not.
bool MeasureReader::ClockHours(char* out) const {
  if (count_ < 1 || std::strlen(number_.text) != 4 || IsAllDigit(number_.text) == 0) return false;
  const MeasureElement& unit = items_[0];
  if (zr_strcasecmp(unit.text, "hrs") != 0 && zr_strcasecmp(unit.text, "hours") != 0 &&
      zr_strcasecmp(unit.text, "hr") != 0) {
    return false;
  }
  const EngTPPToken prev = GetPrevTokens(at_.text, at_.offset, 1, kScanMeasure).prev;
  bool timed = false;
  for (const char* word : {"at", "from", "until", "till", "by", "before", "after", "to", "since"}) {
    timed = timed || (prev.type == kTokenLetters && zr_strcasecmp(prev.text, word) == 0);
  }
  const int hours = (number_.text[0] - '0') * 10 + (number_.text[1] - '0');
  const int minutes = (number_.text[2] - '0') * 10 + (number_.text[3] - '0');
  // Hours above 23 or minutes above 59 are no clock time: "at 2400 hrs" falls back to the plain
  // cardinal. Nothing has been put into `out` by then.
  if (!timed || hours > 23 || minutes > 59) return false;
  // Each pair as a number, a pair opening with a nought as "oh" and its
  // digit; whole hours with "hundred".
  const char hour[3] = {number_.text[0], number_.text[1], '\0'};
  out[0] = '\0';
  ReadAddrNum(out, hour);
  if (minutes == 0) {
    const size_t length = std::strlen(out);
    // sizeof counts the terminator, so the copy also ends the string; if the word would not fit,
    // it is left out.
    if (length + sizeof " hundred" <= kReadingSize) std::memcpy(out + length, " hundred", sizeof " hundred");
  } else {
    ReadAddrNum(out, number_.text + 2);
  }
  return true;
}

// Says the quantity if it is in digits, then the first `used` items in order. For each unit the
// power word or "square" and "cubic" come first, then the name, then a mark not yet said: "m/s²"
// gives meters per second squared. 0 means that an insertion failed.
int32_t MeasureReader::Write(int32_t used) {
  EngTPPSent* sentence = at_.sentence;
  if (DigitQuantity()) {
    if (run_) {
      if (WriteNumbers() == 0) return 0;
    } else {
      char words[kReadingSize] = {};
      // ClockHours leaves `words` alone when it gives false, and the number is then said as a
      // cardinal.
      if (!ClockHours(words)) Convert2Cardinal(words, number_.text, 1);
      if (InsertString2Sent(sentence, words, number_.start, number_.end, 'D', 'D', kCategoryMeasure) == 0) return 0;
    }
    if (number_.plural && sentence->word_count > 0) {
      sentence->words[sentence->word_count - 1].address_mark = kAddressMarkPluralNumber;
    }
  }
  for (int32_t i = 0; i < used; ++i) {
    const MeasureElement& e = items_[i];
    if (e.length == 0) continue;
    if (e.power_word != 0 &&
        InsertWord2Sent(sentence, ENGTPP_SUPERSCRIPTION_TBL[e.power_word - kPowerWordBase].value, e.start, e.end, 'D',
                        'D', kCategoryMeasure) == 0) {
      return 0;
    }
    // A length raised to two or three is an area or a volume, said before
    // it: "85 m²" eighty five square meters, "g/cm³" grams per cubic
    // centimeter; other units keep the mark after them (m/s²).
    const char* area = e.power_mark != 0 ? AreaOrVolumeWord(e) : nullptr;
    if (area != nullptr && InsertWord2Sent(sentence, area, e.start, e.end, 'D', 'D', kCategoryMeasure) == 0) return 0;
    int32_t written = 1;
    if (e.cls == '/' || e.cls == 'O') {
      written = InsertString2Sent(sentence, e.full, e.start, e.end, 'S', 'D', kCategoryMeasure);
    } else if (e.cls == 'a') {
      written = InsertWord2Sent(sentence, e.text, e.start, e.end, 'A', 'D', kCategoryMeasure);
    } else {
      written = InsertString2Sent(sentence, e.full, e.start, e.end, 'A', 'D', kCategoryMeasure);
      if (written != 0 && e.plural && sentence->word_count > 0) {
        sentence->words[sentence->word_count - 1].address_mark = kAddressMarkPluralNumber;
      }
    }
    if (written == 0) return 0;
    // A mark already said as "square" or "cubic" must not be said again after the unit.
    if (e.power_mark != 0 && area == nullptr &&
        InsertString2Sent(sentence, ENGTPP_MSR_SUPERSCRIPTION_TBL[e.power_mark - 1].value, e.start, e.end, 'D', 'D',
                          kCategoryMeasure) == 0) {
      return 0;
    }
  }
  return 1;
}

int32_t MeasureReader::Read() {
  const int32_t taken = Quantity();
  // Both 0 and -1 start the collecting at the cursor, since nothing after it belongs to the
  // quantity yet.
  const uint32_t pos = taken > 0 ? static_cast<uint32_t>(taken) : 0;
  if (!Collect(pos)) return -1;
  const char first = PatternLetter(items_[0].cls);
  if (first != '$' && first != 'A') return -1;
  char pattern[kMaxElements + 1] = {};
  for (int32_t i = 0; i < count_; ++i) pattern[i] = PatternLetter(items_[i].cls);
  // Each pass cuts the last letter off the pattern. For "10 km/" the run "A/" fits no row, and "A"
  // then gives ten kilometers with the slash left unread.
  for (int32_t length = count_; length >= 1; --length) {
    pattern[length] = '\0';
    const char* rows[2] = {};
    if (first == '$') {
      if (length == 3) rows[0] = "$/A";
    } else if (length == 1) {
      rows[0] = "A";
    } else if (length == 2) {
      rows[0] = "AA";
    } else if (length == 3) {
      rows[0] = "A/A";
      rows[1] = "AOA";
    } else if (length == 5) {
      rows[0] = "AOA/A";
    }
    for (const char* row : rows) {
      if (row == nullptr || std::strcmp(row, pattern) != 0) continue;
      if (!Accept(row, length)) continue;
      // Counted to the end of the last item used, so items dropped from the run stay in the text
      // for the next reading.
      const uint32_t consumed = items_[length - 1].end - at_.offset;
      return Write(length) == 0 ? 0 : static_cast<int32_t>(consumed);
    }
  }
  return -1;
}

// The numbers of a list: all digits, at most one blank before.
bool ListNumber(const EngTPPToken& token) {
  return token.type == kTokenDigits && IsAllDigit(token.text) != 0 && token.blanks <= 1;
}

}  // namespace

namespace {

// A unit's abbreviation after the word "per", read by its name in the
// singular: "0.5 mg per kg" per kilogram, "10 ml per kg".
int32_t UnitAfterPer(EngTPPSent* sentence, const char* text, uint32_t offset) {
  const EntityCursor at{sentence, text, offset};
  const EngTPPToken unit = at.At(0, kScanMeasure);
  if (unit.type != kTokenLetters || unit.blanks == 0) return -1;
  const PrevTokens before = GetPrevTokens(text, offset, 2, kScanMeasure);
  // Both the text before and the last word of the sentence must be "per", so the unit follows one
  // that has already been said.
  if (!TokenIsI(before.prev, "per") || sentence->word_count == 0 ||
      zr_strcasecmp(sentence->words[sentence->word_count - 1].text, "per") != 0) {
    return -1;
  }
  char name[kReadingSize];
  if (!IsMeasureUnitWord(name, unit.text, 0, false)) return -1;
  if (InsertString2Sent(sentence, name, unit.start, unit.end, 'A', 'D', kCategoryMeasure) == 0) return 0;
  return static_cast<int32_t>(unit.consumed);
}

}  // namespace

int32_t EngTPP_IsMeasure(EngTPPSent* sentence, EngTPPToken* /*token*/, const char* text, uint32_t offset) {
  // Tried first because the reader would turn down many units here for want of a quantity, such as
  // a lone pattern unit. A failed write, 0, is passed on like a match.
  const int32_t after_per = UnitAfterPer(sentence, text, offset);
  if (after_per >= 0) return after_per;
  MeasureReader reader(sentence, text, offset);
  return reader.Read();
}

// Gives the length of a list of numbers from `offset`, or -1. The list needs a comma after its
// first number and must close with "and" or "&" and one more number: "5, 10 and 20" ends behind
// 20, while "5, 10, 20" gives -1. The first number may be any arithmetic number; the later ones
// must be plain digits.
int32_t EngTPP_Measure_IsContinuousNums(EngTPPSent* sentence, EngTPPToken* /*token*/, const char* text,
                                        uint32_t offset) {
  const EntityCursor at{sentence, text, offset};
  EngTPPToken token = at.At(0, kScanMeasure);
  if (token.type != kTokenDigits || IsArithmeticNum(token.text) == 0) return -1;
  uint32_t pos = token.consumed;
  token = at.At(pos, kScanMeasure);
  if (!IsChar1(token, ',') || token.blanks > 1) return -1;
  pos += token.consumed;
  bool expect_number = true;
  bool last = false;
  for (;;) {
    token = at.At(pos, kScanMeasure);
    if (!IsToken(token) || token.blanks > 1) return -1;
    pos += token.consumed;
    // Accepted after a number or after a comma, so "5, 10, and 20" works as well. A second "and"
    // ends the attempt.
    if (IsChar1(token, '&') || TokenIsI(token, "and")) {
      if (last) return -1;
      last = true;
      expect_number = true;
      continue;
    }
    if (expect_number) {
      if (!ListNumber(token)) return -1;
      if (last) return static_cast<int32_t>(token.end - offset);
      expect_number = false;
      continue;
    }
    if (!IsChar1(token, ',')) return -1;
    expect_number = true;
  }
}

// Gives the length of a pair of numbers from `offset`, or -1. A pair joined by "or", "and" or "&"
// stands by itself, but a dash has many other uses, so it also needs even blanks and something
// like a unit behind: "5-10 km" gives 4, the length of "5-10".
int32_t EngTPP_Measure_IsRangeNums(EngTPPSent* sentence, EngTPPToken* /*token*/, const char* text, uint32_t offset) {
  const EntityCursor at{sentence, text, offset};
  const EngTPPToken first = at.At(0, kScanMeasure);
  if (first.type != kTokenDigits || IsArithmeticNum(first.text) == 0) return -1;
  const EngTPPToken connector = at.At(first.consumed, kScanMeasure);
  const uint32_t after_connector = first.consumed + connector.consumed;
  const EngTPPToken second = at.At(after_connector, kScanMeasure);
  if (TokenIsI(connector, "or") || TokenIsI(connector, "and") || IsChar1(connector, '&')) {
    if (connector.blanks < 2 && ListNumber(second)) return static_cast<int32_t>(second.end - offset);
    return -1;
  }
  if (!IsDash(connector) || connector.blanks > 1 || !ListNumber(second) || second.blanks != connector.blanks) {
    return -1;
  }
  const EngTPPToken unit = at.At(after_connector + second.consumed, kScanMeasure);
  // 0xB0 is the degree sign in Latin-1.
  const bool unit_like = unit.type == kTokenLetters || IsChar1(unit, '%') ||
                         (unit.type == kTokenHighChar && unit.length == 1 &&
                          static_cast<uint8_t>(unit.text[0]) == 0xB0);
  return unit_like ? static_cast<int32_t>(second.end - offset) : -1;
}

namespace {

// Nouns a number labels ("plan 5", "part 2"): a letter after such a number is
// part of the label, not a unit.
bool LabelNoun(const char* word) {
  for (const char* noun : {"act", "annex", "appendix", "chapter", "class", "grade", "level", "model", "page", "part",
                           "phase", "plan", "room", "scene", "section", "stage", "step", "type", "version"}) {
    if (zr_strcasecmp(word, noun) == 0) return true;
  }
  return false;
}

}  // namespace

// Tells whether the words around a measure support reading `unit` as a unit. `side` picks the
// words before ('L'), after ('R') or both ('B'); `position`, relative to `text`, is where the
// words after begin. On 1, `out` holds the name, or "" when the caller's own name should stand;
// `out` may be null if no name is wanted.
int32_t EngTPP_IsMeasure_CLUE(EngTPPSent* sentence, char* out, int32_t plural, const char* unit, const char* text,
                              uint32_t offset, int32_t side, uint32_t position) {
  if (out != nullptr) out[0] = '\0';
  if (unit == nullptr) return 0;
  const EntityCursor at{sentence, text, offset};
  char before[kPrevTokenListSize][kPrevTokenTextSize] = {};
  const char* before_words[kPrevTokenListSize] = {};
  int32_t before_count = 0;
  // text - offset is the start of the whole text, so `offset` must be the true distance of `text`
  // from it.
  if ((side == 'B' || side == 'L') && GetPrevTokenList(before, text - offset, text, kScanMeasure) == 1) {
    while (before_count < kPrevTokenListSize && before[before_count][0] != '\0') {
      before_words[before_count] = before[before_count];
      ++before_count;
    }
  }
  char after[kPrevTokenListSize][kTokenTextSize] = {};
  const char* after_words[kPrevTokenListSize] = {};
  int32_t after_count = 0;
  EngTPPToken first_after{};
  if (side == 'B' || side == 'R') {
    uint32_t pos = position;
    for (; after_count < kPrevTokenListSize; ++after_count) {
      const EngTPPToken token = at.At(pos, kScanMeasure);
      // A paragraph break stops the scan, so words of the next paragraph are no clues.
      if (!IsToken(token) || token.type == kTokenParagraph) break;
      if (after_count == 0) first_after = token;
      CopyField(after[after_count], token.text);
      after_words[after_count] = after[after_count];
      pos += token.consumed;
    }
  }
  // Either side alone is enough. The counts are tested first, so a side without words is not
  // searched.
  const auto found = [&](const char* const* table, int32_t count) {
    return (before_count > 0 && BinSearchClueTable(table, before_words, count, 'I', before_count) >= 0) ||
           (after_count > 0 && BinSearchClueTable(table, after_words, count, 'I', after_count) >= 0);
  };
  const auto named = [&](const char* name, const char* plural_field = "-s") {
    // The empty full name makes the name maker fall back on its key, which is `name`. The plural
    // field is either a suffix, "-s", or the whole plural, as in "degrees celsius".
    if (out != nullptr) EngTPP_Measure_MakeFullMeasure(out, plural, name, "", plural_field);
    return 1;
  };
  const size_t length = std::strlen(unit);
  if (length == 1) {
    // Clearing bit 0x20 brings both cases of a letter together; branches where the case matters
    // test unit[0] again.
    switch (unit[0] & ~0x20) {
      case 'W':
        if (found(ENGTPP_CLUE_ELECTRIC_POWER_TBL, ENGTPP_CLUE_ELECTRIC_POWER_TBLLEN)) return named("watt");
        break;
      case 'M':
        if (found(ENGTPP_CLUE_LENGTH_TBL, ENGTPP_CLUE_LENGTH_TBLLEN) ||
            found(ENGTPP_CLUE_DISTANCE_VERB_TBL, ENGTPP_CLUE_DISTANCE_VERB_TBLLEN)) {
          return named("meter");
        }
        // A race named by its distance: "a record in the 200 m".
        if (unit[0] == 'm' && before_count >= 1 && zr_strcasecmp(before_words[0], "the") == 0) {
          return named("meter");
        }
        break;
      case 'N':
        if (found(ENGTPP_CLUE_POWER_TBL, ENGTPP_CLUE_POWER_TBLLEN)) return named("newton");
        break;
      case 'C':
      case 'F':
      case 'K':
      case 'R':
        // A capital C or F after a number below nought is a temperature too:
        // "it was -5C".
        if (found(ENGTPP_CLUE_TEMPERATURE_TBL, ENGTPP_CLUE_TEMPERATURE_TBLLEN) ||
            ((unit[0] == 'C' || unit[0] == 'F') && unit[1] == '\0' && sentence->word_count > 0 &&
             std::strcmp(sentence->words[sentence->word_count - 1].text, "minus") == 0)) {
          // Degrees of a scale, the plural on "degree": "minus three degrees
          // Celsius", "300 kelvins".
          const char letter = static_cast<char>(unit[0] & ~0x20);
          if (letter == 'K') return named("kelvin");
          return letter == 'C'   ? named("degree celsius", "degrees celsius")
                 : letter == 'F' ? named("degree fahrenheit", "degrees fahrenheit")
                                 : named("degree rankine", "degrees rankine");
        }
        break;
      case 'S':
        if (found(ENGTPP_TIME_CLUE_TBL, ENGTPP_TIME_CLUE_TBLLEN)) return named("second");
        break;
      case 'V':
        // A capital V after a number is a volt with or without a word of
        // supply near ("sockets give 230 V"), unless the number labels a
        // noun before it ("plan 5 V") or a number follows as in a score
        // ("won 3 V 1").
        if (found(ENGTPP_CLUE_VOLTAGE_TBL, ENGTPP_CLUE_VOLTAGE_TBLLEN) ||
            (unit[0] == 'V' && first_after.type != kTokenDigits &&
             (before_count == 0 || !LabelNoun(before_words[0])))) {
          return named("volt");
        }
        break;
      case 'A':
        // A lone A is a grade or a letter ("got a 5 A") unless a word of
        // wiring is near: "a 5 A fuse", "a 32 A circuit".
        if (unit[0] == 'A' && found(ENGTPP_CLUE_CURRENT_TBL, ENGTPP_CLUE_CURRENT_TBLLEN)) return named("amp");
        break;
      case 'L':
        if (found(ENGTPP_CLUE_VOLUME_TBL, ENGTPP_CLUE_VOLUME_TBLLEN)) return named("liter");
        break;
      case 'G':
      case 'T':
        if (found(ENGTPP_CLUE_WEIGHT_TBL, ENGTPP_CLUE_WEIGHT_TBLLEN)) return named((unit[0] & ~0x20) == 'G' ? "gram" : "ton");
        break;
      default:
        break;
    }
  } else if (length == 2) {
    // No name is written for these two-letter units, so a caller that passed a buffer gets "" and
    // keeps the name it had.
    if (zr_strcasecmp(unit, "in") == 0 && found(ENGTPP_CLUE_LENGTH_TBL, ENGTPP_CLUE_LENGTH_TBLLEN)) return 1;
    if ((std::strcmp(unit, "Ra") == 0 || std::strcmp(unit, "Re") == 0) &&
        found(ENGTPP_CLUE_TEMPERATURE_TBL, ENGTPP_CLUE_TEMPERATURE_TBLLEN)) {
      return 1;
    }
  }
  // Reached when no clue word matched: an equals sign right after the unit, with at most one
  // blank, still counts as support, but brings no name.
  return IsChar1(first_after, '=') && first_after.blanks < 2 ? 1 : 0;
}

}  // namespace qx::eng
