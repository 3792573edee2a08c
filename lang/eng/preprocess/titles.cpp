/*
 * Recognises runs of capitalised words made of titles, names, initials, name endings and numerals,
 * and writes them out with their abbreviations expanded. Collector fills the candidate list kept
 * in the sentence and gives each candidate a class. EngTPP_IsTitleNPersonAbbr turns the classes
 * into a pattern string and looks for the longest beginning that stands in the pattern table and
 * passes EngTPP_IsAbbreviationPattern. The list is cut to that length before
 * EngTPP_Abbreviation_Insert2Sent runs, because the insert writes every candidate still counted.
 */
#include "lang/eng/preprocess/titles.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "lang/eng/analysis/word_tests.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/number_recogniser.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/token_helpers.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/word_writers.h"

namespace qx::eng {
namespace {

// Collecting stops at five, so no pattern longer than five letters is ever tried.
constexpr int32_t kMaxCandidates = 5;

// Copies as much of the text as the field holds, NUL-terminated.
template <size_t N>
void CopyField(char (&field)[N], std::string_view text) {
  // One place is kept for the NUL; a longer text is cut without notice.
  const size_t n = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

// Folds the finer classes into the letters used by the pattern table. "Ex" counts as a title here,
// and code that must tell an abbreviation from a full word has to look at class_letter itself.
char PatternLetter(uint8_t letter) {
  switch (letter) {
    case kCandTitleAbbr:
    case kCandTitleWord:
    case kCandEx:
      return 'T';
    case kCandNameAbbr:
    case kCandKnownName:
    case kCandOtherName:
      return 'N';
    case kCandTailAbbr:
    case kCandTailWord:
      return 'Q';
    default:
      return static_cast<char>(letter);  // 'I', 'R', 's'
  }
}

// Uses only the first `count` candidates: a title, an initial and a name give "TIN", and with a
// count of 2 just "TI".
std::string PatternOf(const EngTPPTppStrList& list, int32_t count) {
  std::string pattern;
  for (int32_t i = 0; i < count; ++i) pattern += PatternLetter(list.items[i].class_letter);
  return pattern;
}

// A token that ends the collecting of candidates by its place: more than two
// blanks before it on the same line.
bool FarAway(const EngTPPToken& token) { return token.blanks > 2 && token.newline == 0; }

// One or two periods directly behind the word, so "." and ".." pass and "..." does not.
bool IsPeriodToken(const EngTPPToken& token) {
  return TokenAttached(token) && token.length >= 1 && token.length <= 2 &&
         std::string_view(token.text, token.length).find_first_not_of('.') == std::string_view::npos;
}

// The title's own text, without a possessive appended to it.
std::string BaseTitle(const EngTPPTppStr& title) {
  // Without an apostrophe find gives npos and the whole text is returned; "Ms's" gives "Ms".
  const std::string text(title.text);
  return text.substr(0, text.find('\''));
}

// "MS" and "JUN" are read as titles only with their period: without it they
// are as likely another abbreviation (a manuscript, June).
bool DoubtfulTitleWithoutPeriod(const EngTPPTppStr& title) {
  const std::string base = BaseTitle(title);
  return (zr_strcasecmp(base.c_str(), "MS") == 0 || zr_strcasecmp(base.c_str(), "JUN") == 0) &&
         title.period_flag == 0;
}

// Binds the sentence's candidate list by reference, so the caller must have checked that the list
// exists.
class Collector {
 public:
  Collector(EngTPPSent* sentence, const char* text, uint32_t offset)
      : sentence_(sentence), list_(*sentence->candidates), text_(text), offset_(offset) {}

  void Collect() {
    // The list is shared between calls and still holds the candidates of the last one.
    list_.count = 0;
    uint32_t position = 0;
    bool comma_taken = false;
    while (list_.count < kMaxCandidates) {
      EngTPPToken t;
      const uint32_t taken = GetEojeolSameType(&t, text_ + position, offset_ + position, kScanInitials,
                                               sentence_->user_dict, text_ - offset_);
      if (taken == 0 || t.type == kTokenEnd || FarAway(t)) return;
      // A small first letter ends the run, so "ex" becomes a candidate only when written with a
      // capital.
      if (t.type == kTokenLetters && !TppIsUpper(t.text[0])) return;
      // A word marked by the user dictionary can only open a run, not continue one.
      if (t.userdict_mark != 0 && list_.count > 0) return;
      EngTPPTppStr* last = list_.count > 0 ? &list_.items[list_.count - 1] : nullptr;
      // The period is merged into the abbreviation before it and makes no candidate of its own.
      // The flag lets this happen once, so a second period token ends the run.
      if (last != nullptr && IsPeriodToken(t) && last->period_flag == 0 &&
          (last->class_letter == kCandNameAbbr || last->class_letter == kCandInitial ||
           last->class_letter == kCandTailAbbr || last->class_letter == kCandTitleAbbr)) {
        last->period_flag = 1;
        last->end = t.end;
        last->length += t.length;
        position += taken;
        continue;
      }
      if (last != nullptr && last->class_letter == kCandEx && last->mark == 0 && IsOneSign(t, '-') &&
          TokenAttached(t)) {
        last->mark = kCandHyphenMark;
        position += taken;
        continue;
      }
      // A single comma is allowed in the whole run, and only directly behind a name. It is kept as
      // a mark and becomes a boundary when the words are written.
      if (last != nullptr && !comma_taken && IsOneSign(t, ',') && TokenAttached(t) &&
          PatternLetter(last->class_letter) == 'N') {
        last->mark = kCandCommaMark;
        comma_taken = true;
        position += taken;
        continue;
      }
      // A possessive counts only directly behind a title that stands alone in the list. "'s" must
      // not run on into more letters, and a bare apostrophe needs a blank or the end of the text
      // behind it.
      if (list_.count == 1 && PatternLetter(last->class_letter) == 'T' && t.type == kTokenSigns) {
        const char after = text_[position + taken];
        const bool clitic = zr_strcasecmp(t.text, "'s") == 0 && !TppIsLetter(after);
        const bool bare = std::strcmp(t.text, "'") == 0 && (TppIsWhite(after) || after == '\0');
        if (clitic || bare) {
          Possessive(t);
          return;
        }
      }
      if (t.type != kTokenLetters || !Classify(t, text_ + position + taken, offset_ + position + taken)) return;
      position += taken;
    }
  }

 private:
  EngTPPTppStr& Add(const EngTPPToken& t, uint8_t letter, const char* expansion) {
    // There is no check for room here: Collect calls this only while fewer than kMaxCandidates are
    // listed.
    EngTPPTppStr& c = list_.items[list_.count++];
    // Clears what an earlier run left in the slot; an old period flag or mark would change how
    // this candidate is read.
    std::memset(&c, 0, sizeof c);
    c.blanks = t.blanks;
    c.start = t.start;
    c.end = t.end;
    c.length = t.length;
    c.token_type = static_cast<uint8_t>(t.type);
    c.class_letter = letter;
    c.input = text_ + (t.start - offset_);
    CopyField(c.text, t.text);
    CopyField(c.expansion, expansion);
    return c;
  }

  void Possessive(const EngTPPToken& t) {
    EngTPPTppStr& title = list_.items[0];
    title.end = t.end;
    title.length += t.consumed + (title.period_flag != 0 ? 1 : 0);
    // The ending is added to both the text and the expansion of the title, so the title alone
    // carries it when written. The candidate added below only puts the "s" into the pattern.
    const std::string text = std::string(title.text) + t.text;
    const std::string expansion = std::string(title.expansion) + t.text;
    CopyField(title.text, text);
    CopyField(title.expansion, expansion);
    Add(t, kCandPossessive, t.text);
  }

  // Classifies a letter token into a candidate; false when it is none.
  bool Classify(const EngTPPToken& t, const char* after, uint32_t after_offset) {
    // The tests run in a fixed order and the first match decides, so a word that is both an
    // abbreviation and a possible name becomes the abbreviation.
    if (t.length == 2 && zr_strcasecmp(t.text, "ex") == 0) {
      Add(t, kCandEx, t.text);
      return true;
    }
    int32_t row = BinSearchStrMapTable(ENGTPP_PN_ABBR_TBL, t.text, ENGTPP_PN_ABBR_TBLLEN, 'I');
    if (row >= 0) {
      Add(t, kCandNameAbbr, ENGTPP_PN_ABBR_TBL[row].value);
      return true;
    }
    if (t.length == 1) {
      const std::string pattern = PatternOf(list_, list_.count);
      // As the third part of a name a single letter may be a numeral. After two names, "V" without
      // a period fails EngTPP_IsValidInitName and goes on to the numeral test below; with fewer
      // than two candidates before it, it is simply an initial.
      if (list_.count < 2 || !(pattern.starts_with("NN") || pattern.starts_with("TN")) ||
          EngTPP_IsValidInitName(sentence_, &t, after, after_offset) == 1) {
        Add(t, kCandInitial, t.text);
        return true;
      }
    }
    // Name endings and numerals need something before them, so neither can open a run.
    if (list_.count > 0) {
      row = BinSearchStrMapTable(ENGTPP_TITLE_TAIL_ABBR_TBL, t.text, ENGTPP_TITLE_TAIL_ABBR_TBLLEN, 'I');
      if (row >= 0) {
        Add(t, kCandTailAbbr, ENGTPP_TITLE_TAIL_ABBR_TBL[row].value);
        return true;
      }
      if (BinSearchStrTable(ENGTPP_TITLE_TAIL_FULL_TBL, t.text, ENGTPP_TITLE_TAIL_FULL_TBLLEN, 'I') >= 0) {
        Add(t, kCandTailWord, t.text);
        return true;
      }
      const int32_t roman = GetExactRomanNumeral(t.text);
      if (roman > 0) {
        char reading[kReadingSize] = {};
        // The reading depends on the word before the numeral, hence the text of the last
        // candidate.
        ReadNumeralAfterWord(reading, list_.items[list_.count - 1].text, t.text, roman, &sentence_->cache);
        Add(t, kCandRoman, reading);
        return true;
      }
    }
    row = BinSearchStrMapTable(ENGTPP_TITLE_ABBR_TBL, t.text, ENGTPP_TITLE_ABBR_TBLLEN, 'I');
    if (row >= 0) {
      Add(t, kCandTitleAbbr, ENGTPP_TITLE_ABBR_TBL[row].value);
      return true;
    }
    if (BinSearchStrTable(ENGTPP_TITLE_FULL_TBL, t.text, ENGTPP_TITLE_FULL_TBLLEN, 'I') >= 0) {
      Add(t, kCandTitleWord, t.text);
      return true;
    }
    if (IsNamedEntityForm(t.text) != 0) {
      // Needs the sentence's tagger to be set. Known and other names share a pattern letter, but
      // some patterns are refused when their names are unknown.
      const bool known = IsDeterministicNE(t.text, 0, &sentence_->tagger->cache) == 1;
      Add(t, known ? kCandKnownName : kCandOtherName, t.text);
      return true;
    }
    return false;
  }

  EngTPPSent* sentence_;
  EngTPPTppStrList& list_;
  const char* text_;
  uint32_t offset_;
};

}  // namespace

int32_t EngTPP_IsTitleNPersonAbbr(EngTPPSent* sentence, EngTPPToken* /*token*/, const char* text, uint32_t offset) {
  if (sentence->candidates == nullptr) return -1;
  EngTPPTppStrList& list = *sentence->candidates;
  Collector(sentence, text, offset).Collect();
  if (list.count == 0) return -1;
  const char family = PatternLetter(list.items[0].class_letter);
  if (family != 'T' && family != 'N' && family != 'I') return -1;
  int32_t accepted = 0;
  // Goes from the longest beginning to the shortest: for "TNN" it tries "TNN", then "TN", then
  // "T", and stops at the first one accepted.
  for (int32_t n = list.count; n >= 1 && accepted == 0; --n) {
    const std::string pattern = PatternOf(list, n);
    for (int32_t row = 0; row < ENGTPP_ABBREVIATION_PTN_TBLLEN; ++row) {
      if (pattern != ENGTPP_ABBREVIATION_PTN_TBL[row]) continue;
      const int32_t saved = list.count;
      // The check sees only the candidates of this beginning. If it accepts, the shorter count
      // stays for the insert; if not, the old one is put back.
      list.count = n;
      if (EngTPP_IsAbbreviationPattern(&list, ENGTPP_ABBREVIATION_PTN_TBL[row]) == 1) {
        accepted = n;
      } else {
        list.count = saved;
      }
      break;
    }
  }
  if (accepted == 0) return -1;
  if (EngTPP_Abbreviation_Insert2Sent(sentence) == 0) return 0;
  // Measured to the end of the last accepted candidate, merged period included. Candidates cut off
  // behind it are not taken and will be read again.
  return static_cast<int32_t>(list.items[accepted - 1].end - offset);
}

int32_t EngTPP_IsAbbreviationPattern(EngTPPTppStrList* list, const char* pattern) {
  if (list == nullptr || pattern == nullptr) return 0;
  const std::string_view p(pattern);
  const EngTPPTppStr* c = list->items;
  // Positions outside the list give 0 and so match no class.
  auto letter = [&](int i) { return i < list->count ? c[i].class_letter : 0; };
  // Only an abbreviated title qualifies; with a full title word the pattern is refused.
  if (p == "TNNN" || p == "TN" || p == "TNN") {
    if (letter(0) != kCandTitleAbbr || DoubtfulTitleWithoutPeriod(c[0])) return 0;
    if (p == "TNN" && zr_strcasecmp(c[2].text, "CO") == 0) return 0;
    return 1;
  }
  if (p == "Ts") {
    if (list->count < 2 || DoubtfulTitleWithoutPeriod(c[0])) return 0;
    EngTPPTppStr& title = list->items[0];
    EngTPPTppStr& possessive = list->items[1];
    const uint32_t start = title.start;
    title.end = possessive.end;
    // Title and possessive now cover the same stretch of input, from the start of the title to the
    // end of the ending.
    possessive.start = start;
    return 1;
  }
  // Four names in a row are accepted only if at least one of them is an abbreviation that can be
  // expanded.
  if (p == "NNNN") {
    for (int i = 0; i < 4; ++i) {
      if (letter(i) == kCandNameAbbr) return 1;
    }
    return 0;
  }
  // Refused only when both outer names are unknown; one known or abbreviated name is enough. With
  // a numeral, two lines below, both names must be better than unknown.
  if (p == "NIN") return letter(0) == kCandOtherName && letter(2) == kCandOtherName ? 0 : 1;
  if (p == "NNQ") return letter(2) == kCandTailAbbr ? 1 : 0;
  if (p == "NNR") return letter(0) == kCandOtherName || letter(1) == kCandOtherName ? 0 : 1;
  // A title inside a name ("Elm Dr. Smith"); "MS" without its period is
  // not one ("Use MS Word").
  if (p == "NTN") return letter(1) == kCandTitleAbbr && !DoubtfulTitleWithoutPeriod(c[1]) ? 1 : 0;
  // Other patterns need no more than their place in the table.
  return 1;
}

int32_t EngTPP_Abbreviation_Insert2Sent(EngTPPSent* sentence) {
  const EngTPPTppStrList& list = *sentence->candidates;
  for (int32_t i = 0; i < list.count; ++i) {
    const EngTPPTppStr& c = list.items[i];
    int32_t written = 1;
    switch (c.class_letter) {
      // Nothing to write: the ending is already part of the title's expansion.
      case kCandPossessive:
        break;
      case kCandEx:
      case kCandKnownName:
      case kCandOtherName:
        written = InsertString2Sent(sentence, c.text, c.start, c.end, 'A', 'D', kCategoryAbbreviation);
        break;
      // An initial is written as it stands, but with 'S' as its second class where the other
      // candidates get 'D'.
      case kCandInitial:
        written = InsertString2Sent(sentence, c.text, c.start, c.end, 'A', 'S', kCategoryAbbreviation);
        break;
      default:
        written = InsertString2Sent(sentence, c.expansion, c.start, c.end, 'A', 'D', kCategoryAbbreviation);
        break;
    }
    if (written == 0) return 0;
    // Done after the insert, so the comma falls on the last word written for this candidate.
    if (c.mark == kCandCommaMark && sentence->word_count > 0) {
      sentence->words[sentence->word_count - 1].boundary = kBoundaryComma;
    }
  }
  return 1;
}

// Decides whether a single letter is an initial (1) or may be a numeral (0). Letters other than
// capital I, V and X are accepted at once; those three need a period and then a word in the form
// of a name, so "V. Hill" passes and "V said" does not.
int32_t EngTPP_IsValidInitName(EngTPPSent* sentence, const EngTPPToken* token, const char* text, uint32_t offset) {
  const char letter = token->text[0];
  if (letter != 'I' && letter != 'V' && letter != 'X') return 1;
  EngTPPToken period;
  const uint32_t taken =
      GetEojeolSameType(&period, text, offset, kScanInitials, sentence->user_dict, text - offset);
  if (taken == 0 || !IsPeriodToken(period)) return 0;
  EngTPPToken name;
  GetEojeolSameType(&name, text + taken, offset + taken, kScanInitials, sentence->user_dict, text - offset);
  // The word after the period must be close by and must not begin with a small letter, which would
  // point to ordinary text.
  if (name.length == 0 || FarAway(name) || (name.type == kTokenLetters && TppIsLower(name.text[0]))) return 0;
  return IsNamedEntityForm(name.text) != 0 ? 1 : 0;
}

// Expects `text` to begin at the apostrophe. A blank behind it, or a small "s" that no letter
// follows, gives 1; "'st" gives 0.
int32_t IsShortForm4Abbrevition(const char* text) {
  if (text == nullptr || text[0] != '\'') return 0;
  if (TppIsWhite(text[1])) return 1;
  return text[1] == 's' && !TppIsLetter(text[2]) ? 1 : 0;
}

}  // namespace qx::eng
