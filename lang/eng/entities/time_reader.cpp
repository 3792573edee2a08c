/*
 * Reads a time of day or a race's time into spoken words. EngTPP_IsTime first turns ratios away;
 * TimeReader::Read then collects numbers, colons, units, day-half markers and zones into items_,
 * shortens the run from its end until a pattern row fits, and asks Judge, and Write speaks what
 * Judge accepts. The row number carries the shape between these methods: 0 to 3 have seconds, 4 to
 * 11 hours and minutes, 12 to 17 no colon. Bare hours and minutes need support from the text
 * around them, which EngTPP_IsTime_CLUE and the range and dotted tests look for.
 */
#include "lang/eng/entities/time_reader.h"

#include <cstdlib>
#include <cstring>

#include "core/runtime/zr_clib.h"
#include "lang/eng/entities/entity_tokens.h"
#include "lang/eng/entities/time_tables.h"
#include "lang/eng/preprocess/measure_units.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/number_recogniser.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/tpp_dict.h"
#include "lang/eng/preprocess/tpp_word.h"
#include "lang/eng/preprocess/word_writers.h"

namespace qx::eng {
namespace {

constexpr int32_t kMaxElements = 7;

// cls is the letter compared with the pattern table, where 'H' is shown as 'N'. Small m is a
// day-half marker and capital M the minutes, so case matters. full holds the spoken form of a
// marker or zone.
struct TimeElement {
  uint32_t blanks;
  uint32_t start;
  uint32_t end;
  uint32_t length;
  char cls;  // H N : U m D, the numbers renamed M and S when judged
  char text[kTppStrTextSize];
  char full[32];
};

// The length is tested before atoi, so the value is at most 99 and cannot overflow.
bool OneOrTwoDigits(const EngTPPToken& token, int32_t max) {
  return token.type == kTokenDigits && token.length >= 1 && token.length <= 2 && IsAllDigit(token.text) != 0 &&
         std::atoi(token.text) <= max;
}

int32_t Value(const char* text) { return static_cast<int32_t>(std::strtol(text, nullptr, 10)); }

class TimeReader {
 public:
  TimeReader(EngTPPSent* sentence, const char* text, uint32_t offset) : at_{sentence, text, offset} {}

  int32_t Read();

 private:
  void Add(const EngTPPToken& token, char cls, const char* full = "");
  bool SplitDotted(const EngTPPToken& token);
  bool IsQuantityAfter(uint32_t position) const;
  bool DottedTimeClue(const EngTPPToken& prev, uint32_t position) const;
  bool RangeOfTimes(const EngTPPToken& prev, uint32_t position) const;
  bool Judge(int32_t row, int32_t clue, int32_t at);
  int32_t Write(int32_t row);

  EntityCursor at_;
  TimeElement items_[kMaxElements]{};
  int32_t count_ = 0;
  int32_t used_ = 0;
};

// No bounds check is made here. Read adds while count_ is below kMaxElements, and calls
// SplitDotted, which adds three elements, only with an empty list.
void TimeReader::Add(const EngTPPToken& token, char cls, const char* full) {
  TimeElement& item = items_[count_++];
  item = TimeElement{};
  item.blanks = token.blanks;
  item.start = token.start;
  item.end = token.end;
  item.length = token.length;
  item.cls = cls;
  CopyField(item.text, token.text);
  CopyField(item.full, full);
}

// "second", "minutes", "hour"...: the time clues that name a length of time.
bool IsDurationWord(const char* word) {
  for (const char* unit : {"hour", "hours", "minute", "minutes", "second", "seconds"}) {
    if (zr_strcasecmp(word, unit) == 0) return true;
  }
  return false;
}

// A unit or a share after the number: "per cent", "%", "kg".
bool TimeReader::IsQuantityAfter(uint32_t position) const {
  const EngTPPToken after = at_.At(position, kScanTime);
  if (!IsToken(after)) return false;
  for (const char* word : {"per", "percent", "%", "pc", "p", "pence", "points", "times"}) {
    if (zr_strcasecmp(after.text, word) == 0) return true;
  }
  char name[kReadingSize];
  return IsMeasureUnitWord(name, after.text, 0, false);
}

// Where a time written with a point is one without "at" or a time's word:
// a train's time, "the 10.15 to Paddington"; the second of two times, "at
// 6.45 or 7.15".
// A time of a range of two ("10:00-18:00", "10:00 to 18:00"): another
// time after a dash or "to", or one read just before this one's dash or
// "to".
bool TimeReader::RangeOfTimes(const EngTPPToken& prev, uint32_t position) const {
  const auto joins = [](const EngTPPToken& token) {
    // The cast matters where char is signed: the byte would then be negative and not equal to
    // 0x96.
    return IsChar1(token, '-') || (token.length == 1 && static_cast<uint8_t>(token.text[0]) == 0x96) ||
           TokenIsI(token, "to") || TokenIsI(token, "until") || TokenIsI(token, "till");
  };
  const EngTPPToken between = at_.At(position, kScanTime);
  if (joins(between)) {
    const EngTPPToken hour = at_.At(position + between.consumed, kScanTime);
    const EngTPPToken colon = at_.At(position + between.consumed + hour.consumed, kScanTime);
    const EngTPPToken minutes = at_.At(position + between.consumed + hour.consumed + colon.consumed, kScanTime);
    // In "10:00-18:00" the first time is followed by '-', 18, ':' and 00 with no blanks round the
    // colon, which proves the first one a time.
    if (hour.type == kTokenDigits && hour.length <= 2 && IsChar1(colon, ':') && colon.blanks == 0 &&
        minutes.type == kTokenDigits && minutes.length == 2 && minutes.blanks == 0) {
      return true;
    }
  }
  const EngTPPSent* sentence = at_.sentence;
  if (!joins(prev) || sentence->word_count == 0) return false;
  // The second time of a range looks back instead. The joining word may itself be the last word
  // written, so a time word counts one or two places back.
  for (int32_t k = sentence->word_count - 1; k >= 0 && k >= sentence->word_count - 2; --k) {
    if (sentence->words[k].category == kCategoryTime) return true;
  }
  return false;
}

bool TimeReader::DottedTimeClue(const EngTPPToken& prev, uint32_t position) const {
  const EngTPPToken after = at_.At(position, kScanTime);
  if (TokenIsI(prev, "the") && (TokenIsI(after, "to") || TokenIsI(after, "from"))) {
    // A capital letter marks the place: "the 10.15 to Paddington" passes, "the 10.15 to come" does
    // not.
    const EngTPPToken place = at_.At(position + after.consumed, kScanTime);
    if (place.type == kTokenLetters && TppIsUpper(place.text[0])) return true;
  }
  const EngTPPSent* sentence = at_.sentence;
  // The last word written is taken to be the joining word, so the earlier time has to stand second
  // from the end.
  if (sentence->word_count >= 2 && (TokenIsI(prev, "or") || TokenIsI(prev, "and") || TokenIsI(prev, "to"))) {
    return sentence->words[sentence->word_count - 2].category == kCategoryTime;
  }
  return false;
}

// The scanner keeps "7.15" as one number: an hour of one or two digits (at
// most 24), the point taken as the colon and minutes of one or two digits
// (at most 60) become three elements.
bool TimeReader::SplitDotted(const EngTPPToken& token) {
  if (token.type != kTokenDigits) return false;
  const char* point = std::strchr(token.text, '.');
  if (point == nullptr) return false;
  const auto hour = static_cast<uint32_t>(point - token.text);
  const auto minutes = static_cast<uint32_t>(std::strlen(point + 1));
  if (hour < 1 || hour > 2 || minutes < 1 || minutes > 2) return false;
  for (const char* p = token.text; *p != '\0'; ++p) {
    if (p != point && !TppIsDigit(*p)) return false;
  }
  // atoi stops at the point and so gives the hour. Both limits are inclusive: "24.60" is split,
  // "25.10" is not.
  if (std::atoi(token.text) > 24 || std::atoi(point + 1) > 60) return false;
  EngTPPToken part = token;
  // "7.15" is cut into 7 as 'H', the point as ':' and 15 as 'N', each with its own offsets. The
  // blanks stay with the hour, so the other two count as touching it.
  const auto cut = [&](uint32_t from, uint32_t length, char cls) {
    part.start = token.start + from;
    part.end = part.start + length;
    part.length = length;
    part.blanks = from == 0 ? token.blanks : 0;
    std::memcpy(part.text, token.text + from, length);
    part.text[length] = '\0';
    Add(part, cls);
  };
  cut(0, hour, 'H');
  cut(hour, 1, ':');
  cut(hour + 1, minutes, 'N');
  return true;
}

int32_t TimeReader::Read() {
  int32_t at_flag = 0;
  // Asked for its side effect: at_flag becomes 1 when the word just before is "at", which Judge
  // accepts in place of a clue.
  EngTPP_IsTime_CLUE(at_.sentence, at_.text, at_.offset, 'L', 0, &at_flag, nullptr);
  const EngTPPToken prev = GetPrevTokens(at_.text, at_.offset, 2, kScanTime).prev;
  uint32_t pos = 0;
  int32_t colons = 0;
  bool dot_colon = false;
  // Signs skipped after a marker or zone do not become elements. just_skipped holds for one token,
  // so a zone may follow a skipped sign at once but not later.
  bool skipped_period = false;
  bool skipped_comma = false;
  bool just_skipped = false;
  while (count_ < kMaxElements) {
    const EngTPPToken token = at_.At(pos, kScanTime);
    if (!IsToken(token)) break;
    const TimeElement* last = count_ > 0 ? &items_[count_ - 1] : nullptr;
    const bool after_number = last != nullptr && (last->cls == 'H' || last->cls == 'N');
    const bool skipped_before = just_skipped;
    just_skipped = false;
    int32_t row = -1;
    // A colon must touch the number before it. A run whose colon was a point takes no second one,
    // so "7.15:20" ends after 15.
    if (IsSign1(token, ':') && token.blanks == 0 && !dot_colon && colons < 3 && after_number) {
      Add(token, ':');
      ++colons;
    } else if (IsSign1(token, '.') && token.blanks == 0 && !dot_colon && colons == 0 && after_number) {
      Add(token, ':');
      ++colons;
      dot_colon = true;
    } else if (IsSignToken(token) && token.text[0] == '.' && token.length <= 2 && token.blanks == 0 &&
               last != nullptr && (last->cls == 'D' || last->cls == 'm') && !skipped_period) {
      // The point after a marker or zone is stepped over, once in a run.
      skipped_period = true;
      just_skipped = true;
    } else if (IsSign1(token, ',') && token.blanks <= 2 && last != nullptr && last->cls == 'm' && !skipped_comma) {
      skipped_comma = true;
      just_skipped = true;
    } else if (token.blanks <= 2 && token.type == kTokenLetters &&
               BinSearchStrTable(ENGTPP_TIME_UNIT_TBL, token.text, ENGTPP_TIME_UNIT_TBLLEN, 'I') >= 0) {
      // After a skipped comma only a zone may follow; a unit, marker or number ends the run.
      if (skipped_comma) break;
      Add(token, 'U');
    } else if (token.blanks <= 2 &&
               (row = BinSearchStrMapTable(ENGTPP_TIME_MARKER_TBL, token.text, ENGTPP_TIME_MARKER_TBLLEN, 'I')) >= 0) {
      if (skipped_comma) break;
      Add(token, 'm', ENGTPP_TIME_MARKER_TBL[row].value);
    } else if (token.blanks <= 2 &&
               (row = BinSearchStrMapTable(ENGTPP_TIME_STD_TBL, token.text, ENGTPP_TIME_STD_TBLLEN, 'S')) >= 0) {
      if ((skipped_period || skipped_comma) && !skipped_before) break;
      Add(token, 'D', ENGTPP_TIME_STD_TBL[row].value);
    } else if (count_ == 0 && !IsSign1(prev, ':') && SplitDotted(token)) {
      colons = 1;
      dot_colon = true;
    } else if (count_ == 0 && OneOrTwoDigits(token, 24) && !IsSign1(prev, ':')) {
      // A number behind a colon is the middle of something longer and does not open a time.
      Add(token, 'H');
    } else if (count_ > 0 && token.blanks == 0 && OneOrTwoDigits(token, 60)) {
      if (skipped_comma) break;
      Add(token, 'N');
    } else {
      break;
    }
    pos += token.consumed;
  }
  // A lone hour is no time; a second element has to support it.
  if (count_ < 2) return -1;
  for (int32_t length = count_; length >= 1; --length) {
    char pattern[kMaxElements + 1] = {};
    int32_t cut_colons = 0;
    for (int32_t i = 0; i < length; ++i) {
      pattern[i] = items_[i].cls == 'H' ? 'N' : items_[i].cls;
      if (pattern[i] == ':') ++cut_colons;
    }
    int32_t first = 1;
    int32_t last = 0;
    // Colons and length leave a few rows to compare: 3:45 with a marker has one colon and four
    // elements, so rows 8 to 10 are tried. A shape that fits no row loses its last element and is
    // tried again.
    if (cut_colons == 0) {
      if (length == 2) first = 16, last = 17;
      if (length == 3) first = 13, last = 15;
      if (length == 4) first = 12, last = 12;
    } else if (cut_colons == 1) {
      if (length == 3) first = 11, last = 11;
      if (length == 4) first = 8, last = 10;
      if (length == 5) first = 5, last = 7;
      if (length == 6) first = 4, last = 4;
    } else if (cut_colons == 2) {
      if (length == 5) first = 3, last = 3;
      if (length == 6) first = 1, last = 2;
      if (length == 7) first = 0, last = 0;
    }
    for (int32_t row = first; row <= last; ++row) {
      if (std::strcmp(ENGTPP_TIME_PTN_TBL[row], pattern) != 0) continue;
      used_ = length;
      // Measured to the last element kept, so a sign skipped after it is left in the text.
      const uint32_t consumed = items_[length - 1].end - at_.offset;
      int32_t clue = 0;
      // These two rows are numbers and colons with nothing after them. The call looks on both
      // sides and puts the token after the time into `after`.
      if (row == 3 || row == 11) {
        EngTPPToken after{};
        clue = EngTPP_IsTime_CLUE(at_.sentence, at_.text, at_.offset, 'B', consumed, nullptr, &after);
        // A point before a length of time is a decimal point: "9.58
        // seconds", "1.5 hours" are amounts, not the time of day.
        if (dot_colon && IsToken(after) && IsDurationWord(after.text)) clue = 0;
        if (dot_colon && row == 11) {
          // Nor is it one before a unit or a share ("at 5.25 per cent");
          // a train's time ("the 10.15 to Paddington") or the second of two
          // times ("at 6.45 or 7.15") is one.
          if (IsQuantityAfter(consumed)) return -1;
          if (clue == 0 && DottedTimeClue(prev, consumed)) clue = 1;
        }
        if (row == 11 && clue == 0 && !dot_colon && RangeOfTimes(prev, consumed)) clue = 1;
      }
      // Unlike a shape that fits no row, a refusal by Judge ends the search: no shorter run is
      // tried.
      if (!Judge(row, clue, at_flag)) return -1;
      return Write(row) == 0 ? 0 : static_cast<int32_t>(consumed);
    }
  }
  return -1;
}

// Checks what the pattern cannot show, the number of digits, and renames the numbers to H, M and
// S. Minutes and seconds need two digits, so "3:5" is refused while "3:05" goes on.
bool TimeReader::Judge(int32_t row, int32_t clue, int32_t at) {
  if (items_[0].length < 1 || items_[0].length > 2) return false;
  items_[0].cls = 'H';
  if (row <= 3) {
    items_[2].cls = 'M';
    items_[4].cls = 'S';
    return items_[2].length == 2 && items_[4].length == 2;
  }
  if (row <= 11) {
    items_[2].cls = 'M';
    // The bit 0x20 folds capitals to small letters, so a fourth element opening in m or M is
    // refused.
    if (row == 8 && (items_[3].text[0] | 0x20) == 'm') return false;
    // Hours and minutes alone could be a score as well, so they pass only with a clue or after
    // "at".
    if (row == 11 && clue == 0 && at == 0) return false;
    return items_[2].length == 2;
  }
  return true;
}

int32_t TimeReader::Write(int32_t row) {
  EngTPPSent* sentence = at_.sentence;
  const TimeElement& hour = items_[0];
  const uint32_t start = hour.start;
  // The spoken numbers carry the span of the digits; units, markers and zones below keep their
  // own.
  const uint32_t end = row <= 3 ? items_[4].end : row <= 11 ? items_[2].end : hour.end;
  char words[kReadingSize];
  // Hours, minutes and seconds with no day-half marker, zone or word of the
  // clock before them are a duration, a race's time: "her time was 2:03:45"
  // two hours three minutes and forty five seconds ("at 3:15:20" stays the
  // clock's, and so do hours of ten or more and a time on the minute).
  const char* before = sentence->word_count > 0 ? sentence->words[sentence->word_count - 1].text : "";
  bool clock_word = false;
  for (const char* word : {"at", "by", "until", "till", "from", "before", "after", "around", "since", "past", "to",
                           "about"}) {
    clock_word = clock_word || zr_strcasecmp(before, word) == 0;
  }
  const TimeElement* parts[] = {&hour, &items_[2], &items_[4]};
  if (row == 3 && !clock_word && Value(hour.text) < 10 && Value(items_[4].text) > 0) {
    static constexpr const char* kUnits[3][2] = {{"hour", "hours"}, {"minute", "minutes"}, {"second", "seconds"}};
    bool first = true;
    for (int32_t k = 0; k < 3; ++k) {
      const int32_t value = Value(parts[k]->text);
      // Parts of zero are left unsaid: "0:00:45" is "forty five seconds", with no "and" because
      // nothing was said before it.
      if (value == 0) continue;
      if (k == 2 && !first && InsertWord2Sent(sentence, "and", start, end, 'A', 'D', kCategoryTime) == 0) return 0;
      Convert2Cardinal(words, parts[k]->text, 1);
      if (InsertString2Sent(sentence, words, start, end, 'D', 'D', kCategoryTime) == 0 ||
          InsertWord2Sent(sentence, kUnits[k][value == 1 ? 0 : 1], start, end, 'A', 'D', kCategoryTime) == 0) {
        return 0;
      }
      first = false;
    }
    return 1;
  }
  Convert2Cardinal(words, hour.text, 1);
  if (InsertString2Sent(sentence, words, start, end, 'D', 'D', kCategoryTime) == 0) return 0;
  if (row <= 11) {
    const TimeElement& minutes = items_[2];
    // On the hour: "ten o'clock", but an hour of the afternoon's clock of
    // twenty-four hours with "hundred" ("18:00" eighteen hundred).
    if ((row == 3 || row == 11) && Value(minutes.text) == 0 &&
        InsertWord2Sent(sentence, Value(hour.text) > 12 ? "hundred" : "o'clock", start, end, 'A', 'D',
                        kCategoryTime) == 0) {
      return 0;
    }
    // Minutes of zero get no number. In the rows with a unit, marker or zone they get no "o'clock"
    // either, so the hour is followed directly by that word.
    if (Value(minutes.text) > 0) {
      Convert2AddressNum_USA(words, minutes.text);
      if (InsertString2Sent(sentence, words, start, end, 'D', 'D', kCategoryTime) == 0) return 0;
    }
  }
  // Reached when the race's form above did not apply: "at 3:15:20" adds "and twenty seconds" here.
  if (row <= 3 && Value(items_[4].text) > 0) {
    const int32_t seconds = Value(items_[4].text);
    Convert2Cardinal(words, items_[4].text, 1);
    if (InsertWord2Sent(sentence, "and", start, end, 'A', 'D', kCategoryTime) == 0 ||
        InsertString2Sent(sentence, words, start, end, 'D', 'D', kCategoryTime) == 0 ||
        InsertWord2Sent(sentence, seconds < 2 ? "second" : "seconds", start, end, 'A', 'D', kCategoryTime) == 0) {
      return 0;
    }
  }
  // The hour's number decides the form for minutes too, since without a colon it is the number the
  // unit belongs to; 0 and 1 both give the singular.
  const bool singular = Value(hour.text) < 2;
  // Numbers and colons match no branch here and write nothing; the numbers were spoken above.
  for (int32_t i = 1; i < used_; ++i) {
    const TimeElement& item = items_[i];
    int32_t written = 1;
    if (item.cls == 'U') {
      const bool hours = (item.text[0] | 0x20) == 'h';
      const char* unit = hours ? (singular ? "hour" : "hours") : (singular ? "minute" : "minutes");
      written = InsertWord2Sent(sentence, unit, item.start, item.end, 'A', 'D', kCategoryTime);
    } else if (item.cls == 'm') {
      written = InsertWord2Sent(sentence, item.full, item.start, item.end, 'A', 'S', kCategoryTime);
    } else if (item.cls == 'D') {
      written = InsertString2Sent(sentence, item.full, item.start, item.end, 'A', 'D', kCategoryTime);
    }
    if (written == 0) return 0;
  }
  return 1;
}

}  // namespace

int32_t EngTPP_IsTime(EngTPPSent* sentence, EngTPPToken* /*token*/, const char* text, uint32_t offset) {
  // A ratio is read by the number reader ("a 1:10 dilution" one to ten).
  const EntityCursor cursor{sentence, text, offset};
  const EngTPPToken first = cursor.At(0, kScanTime);
  const EngTPPToken colon = cursor.At(first.consumed, kScanTime);
  const EngTPPToken second = cursor.At(first.consumed + colon.consumed, kScanTime);
  const EngTPPToken after = cursor.At(first.consumed + colon.consumed + second.consumed, kScanTime);
  const PrevTokens before = GetPrevTokens(text, offset, 2, kScanTime);
  // Nothing has been written yet, so a ratio leaves the sentence as it was.
  if (IsRatio(before.prevprev, before.prev, first, colon, second, after)) return -1;
  TimeReader reader(sentence, text, offset);
  return reader.Read();
}

// Returns 1 when a word that points to a time stands before offset or after position; side 'L',
// 'R' or 'B' says where to look.
int32_t EngTPP_IsTime_CLUE(EngTPPSent* sentence, const char* text, uint32_t offset, int32_t side, uint32_t position,
                           int32_t* at, EngTPPToken* next) {
  const EntityCursor cursor{sentence, text, offset};
  const PrevTokens before = GetPrevTokens(text, offset, 2, kScanTime);
  // This return comes before `next` is filled, so a caller that passes both must not count on next
  // after "at".
  if (at != nullptr && TokenIsI(before.prev, "at")) {
    *at = 1;
    return 1;
  }
  char right[2][kTokenTextSize] = {};
  const char* right_words[2] = {};
  int32_t right_count = 0;
  // A caller that wants next has the following tokens read even for side 'L', but the search on
  // the right below still depends on side.
  if (side == 'R' || side == 'B' || next != nullptr) {
    uint32_t pos = position;
    for (; right_count < 2; ++right_count) {
      const EngTPPToken token = cursor.At(pos, kScanTime);
      if (!IsToken(token) || token.type == kTokenParagraph) break;
      if (right_count == 0 && next != nullptr) *next = token;
      CopyField(right[right_count], token.text);
      right_words[right_count] = right[right_count];
      pos += token.consumed;
    }
  }
  if (side == 'L' || side == 'B') {
    // Both word lists begin with the word nearest the time.
    const char* left_words[2] = {before.prev.text, before.prevprev.text};
    if (BinSearchClueTable(ENGTPP_TIME_CLUE_TBL, left_words, ENGTPP_TIME_CLUE_TBLLEN, 'I', 2) >= 0) return 1;
  }
  if ((side == 'R' || side == 'B') && right_count > 0 &&
      BinSearchClueTable(ENGTPP_TIME_CLUE_TBL, right_words, ENGTPP_TIME_CLUE_TBLLEN, 'I', right_count) >= 0) {
    return 1;
  }
  return 0;
}

// Checks one field of a time. One digit passes for each field; "60" fails for M but passes for S.
// The highest hour is 12 in mode 0, 24 in mode 2 and 23 otherwise, except that mode 3 takes two
// digits whatever their value.
int32_t IsAllTimeNum4SayAs(const char* text, int32_t field, int32_t mode) {
  if (text == nullptr || (field != 'H' && field != 'M' && field != 'S')) return 0;
  const size_t length = std::strlen(text);
  if (IsAllDigit(text) != 0 && length == 1) return 1;
  if (IsAllDigit(text) != 0 && length == 2) {
    const int32_t value = Value(text);
    if (mode == 3) return value < 100 ? 1 : 0;
    if (field == 'H') return value < (mode == 0 ? 13 : mode == 2 ? 25 : 24) ? 1 : 0;
    return value < (field == 'M' ? 60 : 61) ? 1 : 0;
  }
  if (field != 'S' || IsAllNumber(text) == 0) return 0;
  // Seconds may also come in the other number forms that IsAllNumber accepts, from 0 up to 60, or
  // up to 100 in mode 3, both ends included.
  const double value = std::strtod(text, nullptr);
  return value >= 0 && value <= (mode == 3 ? 100 : 60) ? 1 : 0;
}

// One digit passes at once. Two digits may reach 99 with wide, else 24 for an hour and 60 for the
// rest; wide wins over hour when both are set.
int32_t IsAllTimeNum(const char* text, int32_t hour, int32_t wide) {
  if (text == nullptr || IsAllDigit(text) == 0) return 0;
  const size_t length = std::strlen(text);
  if (length == 1) return 1;
  if (length != 2) return 0;
  const int32_t value = Value(text);
  return value < (wide != 0 ? 100 : hour != 0 ? 25 : 61) ? 1 : 0;
}

}  // namespace qx::eng
