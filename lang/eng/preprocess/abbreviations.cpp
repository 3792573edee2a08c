#include "lang/eng/preprocess/abbreviations.h"

#include <cstring>
#include <string>

#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/word_tests.h"
#include "lang/eng/preprocess/measure_units.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/entities/measure_names.h"
#include "lang/eng/preprocess/preprocessor.h"
#include "lang/eng/preprocess/sentence_boundary.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/titles.h"
#include "lang/eng/preprocess/token_helpers.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/tpp_dict.h"
#include "lang/eng/preprocess/word_writers.h"

namespace qx::eng {
namespace {

constexpr int32_t kNotMine = -1;
// A rule that does not apply passes on to the next one.
constexpr int32_t kPass = -2;

bool IsAnyOf(const EngTPPToken& token, std::initializer_list<const char*> words) {
  for (const char* word : words) {
    if (TokenIsI(token, word)) return true;
  }
  return false;
}

// A token a rule reads that stops the rule at once: none, the end of the
// text, or a token of the user dictionary.
bool Unreadable(const EngTPPToken& token) {
  return token.consumed == 0 || token.type == kTokenEnd || token.type == kTokenNone || token.userdict_mark != 0;
}

bool IsIntegerToken(const EngTPPToken& token) {
  return token.type == kTokenDigits && token.length > 0 && IsIntNumber(token.text) != 0;
}

// The reading of the common abbreviations: the token at the position and the
// tokens around it.
class CommonReader {
 public:
  CommonReader(EngTPPSent* sentence, const char* text, uint32_t offset)
      : sentence_(sentence), text_(text), offset_(offset) {
    tok_ = ReadToken(sentence, text, offset, kScanGeneral);
    const PrevTokens before = GetPrevTokens(text, offset, 3, kScanGeneral);
    prev3_ = before.prev3;
    prevprev_ = before.prevprev;
    prev_ = before.prev;
  }

  // A release number after its "v" only, before the brand names' letters
  // and numbers ("V8") are read.
  int32_t ReadRelease() {
    if (tok_.type != kTokenLetters || tok_.userdict_mark != 0) return kNotMine;
    const int32_t result = Release();
    return result == kPass ? kNotMine : result;
  }

  int32_t Read() {
    if (tok_.type != kTokenLetters) return kNotMine;
    if (tok_.userdict_mark != 0) return kNotMine;
    int32_t result = NumberedItems();
    if (result != kPass) return result;
    result = DottedWords();
    if (result != kPass) return result;
    if (!IsAnyOf(tok_, {"Mr", "Mrs", "Ms"})) {
      for (auto rule : {&CommonReader::Company, &CommonReader::Doctor, &CommonReader::Sainte,
                        &CommonReader::CenterParkway, &CommonReader::With, &CommonReader::Saint,
                        &CommonReader::Versus, &CommonReader::RightHonourable, &CommonReader::LetterGrades, &CommonReader::StreetWord,
                        &CommonReader::DottedBeforeWord, &CommonReader::CareOf}) {
        result = (this->*rule)();
        if (result != kPass) return result;
      }
    } else {
      result = Titles();
      if (result != kPass) return result;
    }
    return Table();
  }

 private:
  // The token behind one read `position` bytes after the position.
  EngTPPToken At(uint32_t position, int32_t mode = kScanGeneral) const {
    return ReadToken(sentence_, text_ + position, offset_ + position, mode);
  }
  uint32_t Behind(const EngTPPToken& token) const { return token.end - offset_; }
  // The dot attached to tok, when there is one: its token, else a zeroed one.
  EngTPPToken AttachedDot() const {
    const EngTPPToken dot = At(tok_.consumed);
    return IsOneSign(dot, '.') && TokenAttached(dot) ? dot : EngTPPToken{};
  }

  int32_t Word(const char* text, uint32_t start, uint32_t end, uint8_t class2 = 'D') {
    return InsertString2Sent(sentence_, text, start, end, 'A', class2, kCategoryAbbreviation);
  }
  int32_t Number(const char* digits, const EngTPPToken& token) {
    char reading[kReadingSize];
    Convert2Cardinal(reading, digits, 1);
    return InsertString2Sent(sentence_, reading, token.start, token.end, 'D', 'D', kCategoryAbbreviation);
  }
  int32_t Taken(uint32_t bytes) const { return static_cast<int32_t>(bytes); }

  // Abbreviations of numbered parts of a text, said before their number
  // when a period follows them: "Fig. 3", "Ch. 2", "Art. 8", "para. 12",
  // "cl. 4.2". Those marked `bare` are said so without their period too,
  // before a number one blank away ("Art 8", "para 4", "cl 12"); "Art" then
  // in its capital only, as "art" is a word.
  struct NumberedPart {
    const char* abbreviation;
    const char* name;
    bool bare;
  };
  static constexpr NumberedPart kNumberedParts[] = {
      {"Art", "Article", true},      {"Arts", "Articles", true},    {"Ch", "Chapter", true},
      {"Cl", "clause", true},        {"Cls", "clauses", true},      {"Eq", "Equation", false},
      {"Eqs", "Equations", false},   {"Fig", "Figure", true},       {"Figs", "Figures", true},
      {"Para", "paragraph", true},   {"Paras", "paragraphs", true}, {"S", "section", false},
      {"Sch", "Schedule", false},    {"SS", "sections", false},     {"Sec", "Section", true},
  };

  // "Vol. 3", "No. 5", "p. 12", "pp. 12-15", "Fig. 3", "ext. 4021".
  int32_t NumberedItems() {
    const NumberedPart* part = nullptr;
    for (const NumberedPart& p : kNumberedParts) {
      if (TokenIsI(tok_, p.abbreviation)) part = &p;
    }
    if (part != nullptr && AttachedDot().consumed == 0) {
      const EngTPPToken next = At(tok_.consumed);
      // "s 21 of the Act", "under s 8": a section without its period only
      // in small letters, after "under" or before "of".
      const bool section = (TokenIs(tok_, "s") || TokenIs(tok_, "ss")) &&
                           (IsAnyOf(prev_, {"under", "see", "by"}) || TokenIsI(At(tok_.consumed + next.consumed), "of"));
      const bool bare = (part->bare || section) && next.type == kTokenDigits && next.blanks == 1 &&
                        (std::strcmp(part->abbreviation, "Art") != 0 || TokenIs(tok_, "Art")) &&
                        (std::strcmp(part->abbreviation, "Arts") != 0 || TokenIs(tok_, "Arts"));
      if (!bare) return kPass;
    }
    // "s." and "ss." are sections in small letters only ("Paul S. 12").
    if (part != nullptr && part->name[0] == 's' && TppIsUpper(tok_.text[0])) return kPass;
    if (TokenIsI(tok_, "ext")) return Extension();
    if (TokenIs(tok_, "ISBN")) return BookNumber();
    if (!(offset_ == 0 || tok_.blanks > 0) || (part == nullptr && !IsAnyOf(tok_, {"Vol", "No", "P", "PP"}))) {
      return kPass;
    }
    const EngTPPToken dot = AttachedDot();
    uint32_t position = tok_.consumed;
    if (dot.consumed > 0) {
      position += dot.consumed;
    } else if (part == nullptr && !(tok_.length == 2 && (tok_.text[0] | 0x20) == 'p') &&
               !(TokenIsI(tok_, "vol") && At(position).blanks == 1)) {
      // Without its period only "pp" and "vol" ("vol 2"); "No" and "p" are
      // words and letters too.
      return kPass;
    }
    const EngTPPToken next = At(position);
    if (Unreadable(next)) return kNotMine;
    if (next.type != kTokenDigits || next.blanks > 1) return kPass;
    const EngTPPToken next2 = At(position + next.consumed);
    // A part numbered with points ("cl. 4.2", "sec. 3.1.4"): its name here,
    // the number read as numbers are.
    if (part != nullptr && (!IsIntegerToken(next) || (IsOneSign(next2, '.') && TokenAttached(next2) &&
                                                      At(position + next.consumed + next2.consumed).type ==
                                                          kTokenDigits))) {
      const uint32_t end = dot.consumed > 0 ? dot.end : tok_.end;
      if (Word(part->name, tok_.start, end) == 0) return 0;
      return Taken(position);
    }
    if (!IsIntegerToken(next)) return kPass;
    const EngTPPToken next3 = At(position + next.consumed + next2.consumed);
    const bool range = (IsOneSign(next2, '-') || IsOneSign(next2, '~')) && next2.blanks <= 2 &&
                       IsIntegerToken(next3) && next3.blanks <= 1;
    // "p." is one page, "pp." and "p." before a range pages.
    const char first = static_cast<char>(tok_.text[0] | 0x20);
    const char* name = part != nullptr             ? part->name
                       : first == 'n'               ? "Number"
                       : first == 'v'               ? "Volume"
                       : tok_.length == 1 && !range ? "page"
                                                    : "pages";
    if (Word(name, tok_.start, tok_.end) == 0 || Number(next.text, next) == 0) return 0;
    position += next.consumed;
    if (range) {
      if (InsertString2Sent(sentence_, "to", next2.start, next2.end, 'A', 'D', kCategoryAbbreviation) == 0 ||
          Number(next3.text, next3) == 0) {
        return 0;
      }
      position += next2.consumed + next3.consumed;
    }
    return Taken(position);
  }

  // "ISBN 0-201-61633-5", "ISBN: 978-0-13-110362-7": a book's number, said
  // digit by digit without its hyphens (X as the letter).
  int32_t BookNumber() {
    uint32_t position = tok_.consumed;
    EngTPPToken next = At(position);
    if (IsOneSign(next, ':') && TokenAttached(next)) {
      position += next.consumed;
      next = At(position);
    }
    if (Unreadable(next) || next.type != kTokenDigits || next.blanks != 1) return kPass;
    const uint32_t start = next.start;
    uint32_t end = next.end;
    std::string digits;
    for (bool first = true;; first = false) {
      if (!first && next.blanks != 0) break;
      if (next.type == kTokenDigits && IsAllDigit(next.text) != 0) {
        digits += next.text;
      } else if (IsOneSign(next, '-') && !digits.empty()) {
        // a hyphen between groups is not said
      } else if (!digits.empty() && (TokenIs(next, "X") || TokenIs(next, "x")) && digits.size() == 9) {
        digits += 'X';
      } else {
        break;
      }
      end = next.end;
      position += next.consumed;
      next = At(position);
      if (Unreadable(next)) break;
    }
    if (digits.size() != 10 && digits.size() != 13) return kPass;
    if (InsertString2Sent(sentence_, "ISBN", tok_.start, tok_.end, 'A', 'S', kCategoryAbbreviation) == 0) return 0;
    for (const char c : digits) {
      const char one[2] = {c, '\0'};
      char word[kReadingSize] = {};
      if (c == 'X') {
        std::strcpy(word, "X");
      } else {
        Convert2Digit(word, one, 1, 1);
      }
      if (InsertString2Sent(sentence_, word, start, end, c == 'X' ? 'A' : 'D', c == 'X' ? 'S' : 'D',
                            kCategoryAbbreviation) == 0) {
        return 0;
      }
    }
    return Taken(end - offset_);
  }

  // "ext. 4021", "Ext 12": a telephone extension, its number said digit by
  // digit.
  int32_t Extension() {
    const EngTPPToken dot = AttachedDot();
    const uint32_t position = tok_.consumed + dot.consumed;
    const EngTPPToken next = At(position);
    if (Unreadable(next)) return kNotMine;
    if (!(offset_ == 0 || tok_.blanks > 0) || next.type != kTokenDigits || IsAllDigit(next.text) == 0 ||
        next.blanks != 1 || next.length > 6) {
      return kPass;
    }
    char digits[kReadingSize] = {};
    Convert2Digit(digits, next.text, 1, 0);
    if (Word("extension", tok_.start, dot.consumed > 0 ? dot.end : tok_.end) == 0 ||
        InsertString2Sent(sentence_, digits, next.start, next.end, 'D', 'D', kCategoryAbbreviation) == 0) {
      return 0;
    }
    return Taken(position + next.consumed);
  }

  // Abbreviations read only with their period, which they keep from
  // ending the sentence: the parts of speech of a dictionary's entry
  // ("adj.", "adv.", "pl. n." plural noun) and "ie.", "eg." written without
  // their inner period.
  int32_t DottedWords() {
    struct Dotted {
      const char* abbreviation;
      const char* words;
    };
    static constexpr Dotted kDotted[] = {
        {"adj", "adjective"}, {"adv", "adverb"}, {"eg", "for example"}, {"ie", "that is"}, {"pl", "plural"},
    };
    const Dotted* found = nullptr;
    for (const Dotted& d : kDotted) {
      if (TokenIs(tok_, d.abbreviation)) found = &d;
    }
    const EngTPPToken dot = AttachedDot();
    if (found == nullptr || dot.consumed == 0) return kPass;
    uint32_t position = tok_.consumed + dot.consumed;
    uint32_t end = dot.end;
    bool noun = false;
    if (std::strcmp(found->abbreviation, "pl") == 0) {
      const EngTPPToken n = At(position);
      const EngTPPToken n_dot = At(position + n.consumed);
      if (TokenIs(n, "n") && n.blanks == 1 && IsOneSign(n_dot, '.') && TokenAttached(n_dot)) {
        noun = true;
        position += n.consumed + n_dot.consumed;
        end = n_dot.end;
      }
    }
    if (Word(found->words, tok_.start, end) == 0 || (noun && Word("noun", tok_.start, end) == 0)) return 0;
    return Taken(position);
  }

  // "Smith & Co.": Company; "Pty" Proprietary.
  int32_t Company() {
    if (!IsAnyOf(tok_, {"Co", "Pty"}) || !TppIsUpper(tok_.text[0])) return kPass;
    auto capital = [](const EngTPPToken& t) { return t.type == kTokenLetters && TppIsUpper(t.text[0]); };
    const bool after_name =
        capital(prev_) || capital(prevprev_) ||
        (capital(prev3_) && IsOneSign(prevprev_, '.') && TokenAttached(prevprev_));
    if (!after_name) return kPass;
    const EngTPPToken after = At(tok_.consumed);
    if (tok_.text[0] == 'C' && IsOneSign(after, '-') && TokenAttached(after)) return kNotMine;
    uint32_t taken = tok_.consumed;
    uint32_t end = tok_.end;
    if (IsOneSign(after, '.') && TokenAttached(after)) {
      EngTPPToken dot;
      const char* at = text_ + tok_.consumed;
      GetEojeolSameType(&dot, at, offset_ + tok_.consumed, kScanSentenceEnd, sentence_->user_dict, text_ - offset_);
      if (EngTPP_IsSBD(sentence_, &dot, at, offset_ + tok_.consumed) != kSbdBoundary) {
        taken += after.consumed;
        end = after.end;
      }
    }
    if (Word(tok_.text[0] == 'C' ? "Company" : "Proprietary", tok_.start, end) == 0) return 0;
    return Taken(taken);
  }

  // "Dr. Smith" Doctor; "Elm Dr." Drive.
  int32_t Doctor() {
    if (!TokenIsI(tok_, "Dr")) return kPass;
    const EngTPPToken dot = AttachedDot();
    const EngTPPToken next = At(tok_.consumed + dot.consumed);
    const bool word_follows = next.type == kTokenLetters && next.blanks <= 1;
    if ((prev_.type == kTokenLetters || prev_.type == kTokenDigits) && tok_.blanks <= 1 &&
        (!word_follows || TppIsLower(next.text[0]))) {
      if (Word("Drive", tok_.start, tok_.end) == 0) return 0;
      return Taken(tok_.consumed);
    }
    const bool name_follows = dot.consumed > 0 && word_follows && TppIsUpper(next.text[0]);
    const uint32_t end = name_follows ? dot.end : tok_.end;
    if (Word("Doctor", tok_.start, end) == 0) return 0;
    return Taken(name_follows ? tok_.consumed + dot.consumed : tok_.consumed);
  }

  // "Ste. Marie": Sainte.
  int32_t Sainte() {
    if (!TokenIsI(tok_, "Ste") || !TppIsUpper(tok_.text[0])) return kPass;
    const EngTPPToken dot = AttachedDot();
    if (dot.consumed == 0 && Unreadable(At(tok_.consumed))) return kNotMine;
    const EngTPPToken next = At(tok_.consumed + dot.consumed);
    if (Unreadable(next)) return kNotMine;
    if (next.type != kTokenLetters || IsNamedEntityForm(next.text) == 0) return kPass;
    const uint32_t end = dot.consumed > 0 ? dot.end : tok_.end;
    if (Word("Sainte", tok_.start, end) == 0) return 0;
    return Taken(tok_.consumed + dot.consumed);
  }

  // "Main Ctr" Center, "Park Pkwy" Parkway.
  int32_t CenterParkway() {
    if (!IsAnyOf(tok_, {"Ctr", "Pkwy"}) || tok_.blanks > 2) return kPass;
    if (prev_.type != kTokenLetters || !TppIsUpper(prev_.text[0])) return kPass;
    if (Word(tok_.length == 3 ? "Center" : "Parkway", tok_.start, tok_.end) == 0) return 0;
    return Taken(tok_.consumed);
  }

  // "w/ sugar": with, unless a unit follows ("w/kg").
  int32_t With() {
    if (!TokenIsI(tok_, "w") || tok_.blanks > 2) return kPass;
    const EngTPPToken slash = At(tok_.consumed);
    if (Unreadable(slash)) return kNotMine;
    if (!IsOneSign(slash, '/') || !TokenAttached(slash)) return kPass;
    const uint32_t behind = tok_.consumed + slash.consumed;
    EngTPPToken unit = At(behind);
    if (Unreadable(unit)) return kNotMine;
    uint32_t unit_position = behind;
    if (!(unit.type == kTokenLetters && TokenAttached(unit))) {
      unit_position += unit.consumed;
      unit = At(unit_position);
      if (Unreadable(unit)) return kNotMine;
    }
    if (IsUnit(unit, unit_position)) return kPass;
    if (Word("with", tok_.start, slash.end) == 0) return 0;
    return Taken(behind);
  }
  bool IsUnit(const EngTPPToken& word, uint32_t position) const {
    if (word.type != kTokenLetters) return false;
    char name[kReadingSize];
    if (IsMeasureUnitWord(name, word.text, 0, true)) return true;
    // The name search's position is relative to the word's own text.
    uint32_t after = word.consumed;
    return EngTPP_IsFullMeasureUnit(name, word.text, text_ + position, offset_ + position, &after,
                                    sentence_->user_dict) == 1;
  }

  // "St. Louis" Saint; "Main St." Street.
  int32_t Saint() {
    if (!TokenIsI(tok_, "St")) return kPass;
    const EngTPPToken after = At(tok_.consumed);
    if (Unreadable(after)) return kNotMine;
    const EngTPPToken dot = IsOneSign(after, '.') && TokenAttached(after) ? after : EngTPPToken{};
    const EngTPPToken next = dot.consumed > 0 ? At(tok_.consumed + dot.consumed) : after;
    if (TppIsUpper(tok_.text[0]) && next.type == kTokenLetters && TppIsUpper(next.text[0]) && next.blanks <= 1) {
      if (Word("Saint", tok_.start, dot.consumed > 0 ? dot.end : tok_.end) == 0) return 0;
      return Taken(tok_.consumed + dot.consumed);
    }
    if (TppIsLower(tok_.text[0]) && !(dot.consumed > 0 && next.type == kTokenLetters)) return kPass;
    if (Word("Street", tok_.start, tok_.end) == 0) return 0;
    return Taken(tok_.consumed);
  }

  // "Roe v. Wade": the v of a case's name with its period between two
  // names is versus, and its period ends no sentence.
  // A letter written two or three times as a size or a grade: "AAA"
  // triple A wherever it stands ("AAA batteries", "a AAA game"), "AA"
  // double A before a battery's word or after a rating's ("AA batteries",
  // "rated AA"); elsewhere "AA" is spelled (an AA meeting).
  int32_t LetterGrades() {
    const bool triple = TokenIs(tok_, "AAA");
    if (!triple && !TokenIs(tok_, "AA")) return kPass;
    if (!triple) {
      const EngTPPToken next = At(tok_.consumed);
      const bool battery = next.type == kTokenLetters && next.blanks > 0 &&
                           IsAnyOf(next, {"battery", "batteries", "cell", "cells", "size"});
      const bool rating = (prev_.type == kTokenLetters && IsAnyOf(prev_, {"rated", "rating"})) ||
                          (TokenIsI(prev_, "to") && IsAnyOf(prevprev_, {"downgraded", "upgraded", "cut", "raised"}));
      if (!battery && !rating) return kPass;
    }
    if (Word(triple ? "triple" : "double", tok_.start, tok_.end) == 0 ||
        InsertString2Sent(sentence_, "A", tok_.start, tok_.end, 'A', 'S', kCategoryAbbreviation) == 0) {
      return 0;
    }
    return Taken(tok_.consumed);
  }

  // A street type's abbreviation between a name and a street type written
  // out is a word of the street's name: "Tottenham Ct Road" Tottenham Court
  // Road.
  int32_t StreetWord() {
    if (!TppIsUpper(tok_.text[0]) || prev_.type != kTokenLetters || !TppIsUpper(prev_.text[0]) ||
        tok_.blanks == 0 || BinSearchTextDic(EngTppDic.street_full, tok_.text) >= 0) {
      return kPass;
    }
    const int32_t row = BinSearchTextDic(EngTppDic.street_abbr, tok_.text);
    const EngTPPToken next = At(tok_.consumed);
    if (row < 0 || next.type != kTokenLetters || next.blanks != 1 || !TppIsUpper(next.text[0]) ||
        BinSearchTextDic(EngTppDic.street_full, next.text) < 0) {
      return kPass;
    }
    std::string name = EngTppDic.street_abbr->Value(row);
    if (!name.empty()) name[0] = static_cast<char>(name[0] & ~0x20);
    if (Word(name.c_str(), tok_.start, tok_.end) == 0) return 0;
    return Taken(tok_.consumed);
  }

  // Abbreviations with their period before what they qualify: "est. cost"
  // estimated, "Est. 1985" established, "max. load" maximum, "min. order"
  // minimum. Without the period, or before a capital, they are words and
  // names ("Max Jones").
  // "c/o Jane Doe": care of.
  int32_t CareOf() {
    if (!TokenIsI(tok_, "c")) return kPass;
    const EngTPPToken slash = At(tok_.consumed);
    const EngTPPToken o = At(tok_.consumed + slash.consumed);
    if (!IsOneSign(slash, '/') || !TokenAttached(slash) || !TokenIsI(o, "o") || !TokenAttached(o)) return kPass;
    const EngTPPToken after = At(tok_.consumed + slash.consumed + o.consumed);
    if ((after.type == kTokenLetters || after.type == kTokenDigits) && after.blanks == 0) return kPass;
    if (Word("care of", tok_.start, o.end) == 0) return 0;
    return Taken(tok_.consumed + slash.consumed + o.consumed);
  }

  int32_t DottedBeforeWord() {
    const EngTPPToken dot = AttachedDot();
    if (dot.consumed == 0) return kPass;
    const EngTPPToken next = At(tok_.consumed + dot.consumed);
    if (next.blanks == 0 || Unreadable(next)) return kPass;
    const bool word = next.type == kTokenLetters && TppIsLower(next.text[0]);
    const char* said = nullptr;
    if (TokenIsI(tok_, "est")) {
      said = next.type == kTokenDigits ? "established" : word ? "estimated" : nullptr;
    } else if (TokenIsI(tok_, "max") && word) {
      said = "maximum";
    } else if (TokenIsI(tok_, "min") && word) {
      said = "minimum";
    }
    if (said == nullptr) return kPass;
    if (Word(said, tok_.start, dot.end) == 0) return 0;
    if (next.type == kTokenDigits && next.length == 4 && IsAllDigit(next.text) != 0) {
      // The year of the founding: "Est. 1985" nineteen eighty five.
      char year[kReadingSize];
      Convert2Cardinal(year, next.text, 0);
      if (InsertString2Sent(sentence_, year, next.start, next.end, 'D', 'D', kCategoryAbbreviation) == 0) return 0;
      return Taken(tok_.consumed + dot.consumed + next.consumed);
    }
    return Taken(tok_.consumed + dot.consumed);
  }

  int32_t Versus() {
    if (!TokenIs(tok_, "v") || tok_.blanks == 0) return kPass;
    const EngTPPToken dot = AttachedDot();
    if (dot.consumed == 0) return kPass;
    const EngTPPToken next = At(tok_.consumed + dot.consumed);
    if (Unreadable(next)) return kNotMine;
    if (prev_.type != kTokenLetters || !TppIsUpper(prev_.text[0]) || next.type != kTokenLetters ||
        !TppIsUpper(next.text[0]) || next.blanks != 1) {
      return kPass;
    }
    if (Word("versus", tok_.start, dot.end) == 0) return 0;
    return Taken(tok_.consumed + dot.consumed);
  }

  // The style of a privy counsellor: "the Rt Hon member", "Rt. Hon. Jane
  // Smith" Right Honorable.
  int32_t RightHonourable() {
    if (!TokenIs(tok_, "Rt")) return kPass;
    const EngTPPToken dot = AttachedDot();
    const EngTPPToken hon = At(tok_.consumed + dot.consumed);
    if (!TokenIs(hon, "Hon") || hon.blanks != 1) return kPass;
    uint32_t behind = tok_.consumed + dot.consumed + hon.consumed;
    const EngTPPToken dot2 = At(behind);
    const bool second_dot = IsOneSign(dot2, '.') && TokenAttached(dot2);
    if (second_dot) behind += dot2.consumed;
    if (Word("right", tok_.start, dot.consumed > 0 ? dot.end : tok_.end) == 0 ||
        Word("honorable", hon.start, second_dot ? dot2.end : hon.end) == 0) {
      return 0;
    }
    return Taken(behind);
  }

  // A "v" joined to a release number is "version", each part of the number
  // a whole number: "v20.10" version twenty point ten. Not inside a file's
  // name ("node-v20.11.0.tar.gz"), nor without a point ("a V8 engine").
  int32_t Release() {
    if (!TokenIsI(tok_, "v") || (TokenExists(prev_) && tok_.blanks == 0)) return kPass;
    const EngTPPToken number = At(tok_.consumed, kScanNumber);
    if (number.type != kTokenDigits || !TokenAttached(number) || std::strchr(number.text, '.') == nullptr) {
      return kPass;
    }
    for (const char* p = number.text; *p != '\0'; ++p) {
      if (!TppIsDigit(*p) && *p != '.') return kPass;
    }
    // Not joined to more letters or digits: "v1.2a".
    const EngTPPToken after = At(tok_.consumed + number.consumed);
    if (TokenAttached(after) && (after.type == kTokenLetters || after.type == kTokenDigits)) return kPass;
    if (number.text[number.length - 1] == '.') return kPass;
    char reading[kReadingSize];
    Convert2VersionNum(reading, number.text, 1, 0);
    if (Word("version", tok_.start, tok_.end) == 0 ||
        InsertString2Sent(sentence_, reading, number.start, number.end, 'D', 'D', kCategoryAbbreviation) == 0) {
      return 0;
    }
    return Taken(tok_.consumed + number.consumed);
  }

  // "Mr. & Mrs." Mister and Misses; "Ms Jones" Miz.
  int32_t Titles() {
    const EngTPPToken after = At(tok_.consumed);
    if (after.userdict_mark != 0) return kNotMine;
    const EngTPPToken dot = IsOneSign(after, '.') && TokenAttached(after) ? after : EngTPPToken{};
    const uint32_t behind = tok_.consumed + dot.consumed;
    const EngTPPToken next = dot.consumed > 0 ? At(behind) : after;
    // Without a token after it the title is left to the tables ("Mrs.").
    if (!TokenExists(next)) return kPass;
    if (next.userdict_mark != 0) return kNotMine;
    if (IsAnyOf(next, {"&", "and", "or"}) && next.blanks <= 2) {
      const EngTPPToken next2 = At(behind + next.consumed);
      if (Unreadable(next2)) return kNotMine;
      if (IsAnyOf(next2, {"Mr", "Mrs", "Ms"})) {
        const uint32_t up_to = behind + next.consumed + next2.consumed;
        const EngTPPToken dot2 = At(up_to);
        const bool second_dot = IsOneSign(dot2, '.') && TokenAttached(dot2);
        if (Word(TitleWord(tok_), tok_.start, dot.consumed > 0 ? dot.end : tok_.end) == 0 ||
            Word((next.text[0] | 0x20) == 'o' ? "or" : "and", next.start, next.end) == 0 ||
            Word(TitleWord(next2), next2.start, second_dot ? dot2.end : next2.end) == 0) {
          return 0;
        }
        return Taken(up_to + (second_dot ? dot2.consumed : 0));
      }
    }
    const bool exact = TokenIs(tok_, "Mr") || TokenIs(tok_, "Mrs") || TokenIs(tok_, "Ms");
    if ((dot.consumed > 0 || exact) && next.type == kTokenLetters && TppIsUpper(next.text[0]) && next.blanks <= 1) {
      if (Word(TitleWord(tok_), tok_.start, dot.consumed > 0 ? dot.end : tok_.end) == 0) return 0;
      return Taken(behind);
    }
    return kPass;
  }
  static const char* TitleWord(const EngTPPToken& title) {
    if (title.length == 3) return "Misses";
    return (title.text[1] | 0x20) == 'r' ? "Mister" : "Miz";
  }

  // The abbreviation tables.
  int32_t Table() {
    const EngTPPToken word = At(0, kScanCommonAbbr);
    if (word.length == 0 || word.userdict_mark != 0) return kNotMine;
    // "MS" in capitals is the title only with its period ("MS. JONES"):
    // without it, the initials ("MS Word", "a patient with MS").
    if (std::strcmp(word.text, "MS") == 0) return kNotMine;
    const char* value = nullptr;
    int32_t row = BinSearchStrMapTable(ENGTPP_COMMON_ABBR_TBL, word.text, ENGTPP_COMMON_ABBR_TBLLEN, 'I');
    if (row >= 0) {
      value = ENGTPP_COMMON_ABBR_TBL[row].value;
    } else {
      row = BinSearchStrMapTable(ENGTPP_COMMON_ABBR_CS_TBL, word.text, ENGTPP_COMMON_ABBR_CS_TBLLEN, 'S');
      if (row < 0) return CapitalsAndCapitals(word);
      value = ENGTPP_COMMON_ABBR_CS_TBL[row].value;
    }
    if (Word(value, word.start, word.end) == 0) return 0;
    if (zr_strcasecmp(word.text, "q&a") == 0) sentence_->words[sentence_->word_count - 1].class2 = 'S';
    return Taken(word.consumed);
  }

  // Capitals joined by "&" ("AT&T", "R&D", "P&G"): the letters spelled on
  // both sides of "and".
  int32_t CapitalsAndCapitals(const EngTPPToken& word) {
    const char* amp = std::strchr(word.text, '&');
    if (amp == nullptr || amp == word.text || amp[1] == '\0' || amp - word.text > 3 || std::strlen(amp + 1) > 3) {
      return kNotMine;
    }
    for (const char* p = word.text; *p != '\0'; ++p) {
      if (p != amp && !TppIsUpper(*p)) return kNotMine;
    }
    const std::string left(word.text, amp);
    if (Word(left.c_str(), word.start, word.end, 'S') == 0 || Word("and", word.start, word.end) == 0 ||
        Word(amp + 1, word.start, word.end, 'S') == 0) {
      return 0;
    }
    return Taken(word.consumed);
  }

  EngTPPSent* sentence_;
  const char* text_;
  uint32_t offset_;
  EngTPPToken tok_{};
  EngTPPToken prev3_{};
  EngTPPToken prevprev_{};
  EngTPPToken prev_{};
};

// Whether a letter token is spelled: one letter, or capitals without a
// vowel, or fewer than three capitals.
bool SpelledBrand(const char* letters) {
  const size_t length = std::strlen(letters);
  if (length == 1) return true;
  const bool capitals = IsAllAlphaUpper(letters) != 0;
  return capitals && (IsVowelInWord(letters) == 0 || length < 3);
}

}  // namespace

int32_t EngTPP_IsBrandAbbr(EngTPPSent* sentence, const char* text, uint32_t offset) {
  const EngTPPToken tok = ReadToken(sentence, text, offset, kScanBrand);
  if (tok.type != kTokenLetters || IsAllAlpha(tok.text) == 0) return kNotMine;
  const EngTPPToken num = ReadToken(sentence, text + tok.consumed, offset + tok.consumed, kScanBrand);
  if (num.type != kTokenDigits || !TokenAttached(num) || num.length == 0) return kNotMine;
  const uint32_t behind = tok.consumed + num.consumed;
  if (InsertWord2Sent(sentence, tok.text, tok.start, tok.end, 'A', SpelledBrand(tok.text) ? 'S' : 'D',
                      kCategoryAbbreviation) == 0) {
    return 0;
  }
  char reading[kReadingSize];
  if (IsOrdinalNumber(num.text) != 0) {
    const std::string_view suffix(num.text + num.length - 2, 2);
    if (suffix != "ST" && suffix != "ND" && suffix != "RD" && suffix != "TH") {
      Convert2Ordinal(reading, num.text);
      if (InsertString2Sent(sentence, reading, num.start, num.end, 'D', 'D', kCategoryAbbreviation) == 0) return 0;
    } else {
      const std::string digits(num.text, num.length - 2);
      Convert2BrandNum(reading, digits.c_str());
      if (InsertString2Sent(sentence, reading, num.start, num.end - 2, 'D', 'D', kCategoryAbbreviation) == 0 ||
          InsertWord2Sent(sentence, std::string(suffix).c_str(), num.end - 2, num.end, 'A', 'S',
                          kCategoryAbbreviation) == 0) {
        return 0;
      }
    }
    return static_cast<int32_t>(behind);
  }
  const EngTPPToken apostrophe = ReadToken(sentence, text + behind, offset + behind, kScanBrand);
  if (IsOneSign(apostrophe, '\'') && TokenAttached(apostrophe)) {
    const uint32_t at = behind + apostrophe.consumed;
    const EngTPPToken suffix = ReadToken(sentence, text + at, offset + at, kScanInitials);
    if (suffix.type == kTokenLetters && TokenAttached(suffix) &&
        (TokenIsI(suffix, "s") || TokenIsI(suffix, "er") || TokenIsI(suffix, "ers"))) {
      return static_cast<int32_t>(tok.consumed);  // the number and its ending are the number reader's
    }
  }
  Convert2BrandNum(reading, num.text);
  if (InsertString2Sent(sentence, reading, num.start, num.end, 'D', 'D', kCategoryAbbreviation) == 0) return 0;
  return static_cast<int32_t>(behind);
}

int32_t EngTPP_IsCommonAbbr(EngTPPSent* sentence, const char* text, uint32_t offset) {
  const int32_t result = CommonReader(sentence, text, offset).Read();
  return result == kPass ? kNotMine : result;
}

int32_t EngTPP_IsAbbreviation(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset) {
  const int32_t n = sentence->word_count;
  int32_t result = EngTPP_IsTitleNPersonAbbr(sentence, token, text, offset);
  if (result >= 0) return result;
  RestoreSent(sentence, n, sentence->word_count);
  result = CommonReader(sentence, text, offset).ReadRelease();
  if (result >= 0) return result;
  RestoreSent(sentence, n, sentence->word_count);
  result = EngTPP_IsBrandAbbr(sentence, text, offset);
  if (result >= 0) return result;
  RestoreSent(sentence, n, sentence->word_count);
  return EngTPP_IsCommonAbbr(sentence, text, offset);
}

}  // namespace qx::eng
