/*
 * Reads a telephone number, with a marker word before it and an extension after it, into spoken
 * words. PhoneReader::Read takes the marker, collects digit groups and separators into items_,
 * then shortens that run from its end until a pattern row fits and Judge accepts the group lengths
 * and the surroundings; Write then speaks it. PhoneReader writes words only once it has decided,
 * so a refusal with -1 adds none. A marker with no number after it is still taken and spoken
 * alone.
 */
#include "lang/eng/entities/telephone_reader.h"

#include <cstring>

#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/phone_inventory.h"
#include "lang/eng/entities/entity_tokens.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/telephone_clue.h"
#include "lang/eng/preprocess/token_helpers.h"
#include "lang/eng/preprocess/word_writers.h"
#include "lang/eng/preprocess/year_reading.h"

namespace qx::eng {

// Marker words and what is spoken for them; case-insensitive, in
// zr_strcasecmp order.
inline constexpr StrMapRec ENGTPP_TELEPHONE_MARKER_TBL[] = {
    {"FAX", "fax"},        {"PH", "telephone"},         {"TEL", "telephone"},
    {"\xA2\xCE", "telephone"}, {"\xA2\xCF", "telephone"}, {"\xA2\xE5", "telephone"},
};
// The table is searched by halves, so a new row has to go in its sorted place. The assertion below
// catches a wrong count, not a wrong order.
inline constexpr int32_t ENGTPP_TELEPHONE_MARKER_TBLLEN = 6;
static_assert(std::size(ENGTPP_TELEPHONE_MARKER_TBL) == ENGTPP_TELEPHONE_MARKER_TBLLEN);

// Digit groups and separators, tried in order.
inline constexpr const char* ENGTPP_TELEPHONE_PTN_TBL[] = {
    "N-(N)-N-N", "N(N)/N-N", "N(N)N-N", "N-N-N-N", "N.N.N.N", "N(N)NN", "NN-N-N", "NN.N.N", "NNNN", "(N)/N-N",
    "(N)N-N",    "(N)NN",    "N/N-N",   "N-N-N",   "N.N.N",   "NN-N",   "NNN",    "N/N",    "N-N",  "NN",
    "N",
};
// Read and Judge name the rows by number: 8, 16 and 19 are groups parted by blanks alone, and 17
// to 20 are short forms that mostly need a clue. Moving a row means changing both methods.
inline constexpr int32_t ENGTPP_TELEPHONE_PTN_TBLLEN = 21;
static_assert(std::size(ENGTPP_TELEPHONE_PTN_TBL) == ENGTPP_TELEPHONE_PTN_TBLLEN);

namespace {

// The longest row, N-(N)-N-N, has nine elements.
constexpr int32_t kMaxElements = 9;

// One scanned piece: a group, separator, marker, plus or extension. start and end are offsets in
// the whole text, and `present` tells a filled element from an empty one.
struct PhoneElement {
  uint32_t blanks;
  uint32_t start;
  uint32_t end;
  uint32_t length;
  char cls;  // 'N' a digit group, else the separator
  char text[kTppStrTextSize];
  char full[kReadingSize];
  bool present;
};

// `table` tells Marker whether the word is one of the table's forms, spoken as the table says, or
// "telephone" or "facsimile" written out, spoken as it stands. Marker is stricter with the table's
// forms.
bool IsMarkerWord(const EngTPPToken& token, char* spoken, bool* table) {
  if (token.type != kTokenLetters && token.type != kTokenSigns && token.type != kTokenHighChar) return false;
  const int32_t row =
      BinSearchStrMapTable(ENGTPP_TELEPHONE_MARKER_TBL, token.text, ENGTPP_TELEPHONE_MARKER_TBLLEN, 'I');
  if (row >= 0) {
    std::strcpy(spoken, ENGTPP_TELEPHONE_MARKER_TBL[row].value);
    *table = true;
    return true;
  }
  if (TokenIsI(token, "telephone") || TokenIsI(token, "facsimile")) {
    const size_t length = strnlen(token.text, kTokenMaxLength);
    std::memcpy(spoken, token.text, length);
    spoken[length] = '\0';
    *table = false;
    return true;
  }
  return false;
}

void Fill(PhoneElement* element, const EngTPPToken& token, char cls) {
  *element = PhoneElement{};
  element->blanks = token.blanks;
  element->start = token.start;
  element->end = token.end;
  element->length = token.length;
  element->cls = cls;
  element->present = true;
  CopyField(element->text, token.text);
}

size_t Digits(const PhoneElement& e) { return IsAllDigit(e.text) != 0 ? std::strlen(e.text) : 0; }

class PhoneReader {
 public:
  PhoneReader(EngTPPSent* sentence, const char* text, uint32_t offset) : at_{sentence, text, offset} {}
  int32_t Read();

 private:
  uint32_t Marker();
  uint32_t Extension(uint32_t pos);
  bool Judge(int32_t row, int32_t groups, bool clue, const EngTPPToken& prev, const EngTPPToken& next) const;
  bool TextMessageBefore() const;
  int32_t Write(int32_t used);
  bool Pause();

  EntityCursor at_;
  PhoneElement items_[kMaxElements]{};
  int32_t count_ = 0;
  PhoneElement marker_{};
  PhoneElement plus_{};
  PhoneElement ext_word_{};
  PhoneElement ext_number_{};
};

// Returns the bytes of the marker with its brackets, point or colon, counted from the offset, and
// fills marker_; 0 when there is none.
uint32_t PhoneReader::Marker() {
  const EngTPPToken first = at_.At(0, kScanTelephone);
  char spoken[kReadingSize] = {};
  bool table = false;
  if (IsSign1(first, '(')) {
    const EngTPPToken word = at_.At(first.consumed, kScanTelephone);
    if (word.blanks > 2 || !IsMarkerWord(word, spoken, &table)) return 0;
    Fill(&marker_, word, 'M');
    std::strcpy(marker_.full, spoken);
    uint32_t taken = first.consumed + word.consumed;
    const EngTPPToken close = at_.At(taken, kScanTelephone);
    if (IsSign1(close, ')') && close.blanks < 3) taken += close.consumed;
    return taken;
  }
  if (!IsMarkerWord(first, spoken, &table)) return 0;
  // Inside a sentence the marker needs a blank or a new line before it, or it may be the tail of
  // something longer.
  if (at_.sentence->word_count > 0 && first.blanks == 0 && first.newline == 0) return 0;
  Fill(&marker_, first, 'M');
  std::strcpy(marker_.full, spoken);
  const EngTPPToken after = at_.At(first.consumed, kScanTelephone);
  if ((IsSign1(after, ')') || IsSign1(after, '.') || IsSign1(after, ':')) && after.blanks < 3) {
    return first.consumed + after.consumed;
  }
  if (!table || !IsToken(after)) return first.consumed;
  // A form from the table is kept before a non-letter that follows a blank, as in "Tel 555". It is
  // dropped before a word, as in "fax machine", or before a digit that touches it.
  if (after.type != kTokenLetters &&
      (after.blanks > 0 || (IsSignToken(after) && after.text[0] == '.' && after.length < 3))) {
    return first.consumed;
  }
  marker_ = PhoneElement{};
  return 0;
}

// Reads "ext. 12" as the word, a point that touches it and a group of at most four digits, said
// "extension one two". The two fields are filled once both parts are found, so Write sees both or
// neither.
uint32_t PhoneReader::Extension(uint32_t pos) {
  const EngTPPToken word = at_.At(pos, kScanTelephone);
  if (word.type != kTokenLetters || word.blanks >= 3 ||
      BinSearchStrTable(ENGTPP_TELEPHONE_EXT_TBL, word.text, ENGTPP_TELEPHONE_EXT_TBLLEN, 'I') < 0) {
    return 0;
  }
  uint32_t taken = word.consumed;
  EngTPPToken group = at_.At(pos + taken, kScanTelephone);
  if (IsSign1(group, '.') && group.blanks == 0) {
    taken += group.consumed;
    group = at_.At(pos + taken, kScanTelephone);
  }
  if (group.type != kTokenDigits || IsAllDigit(group.text) == 0 || group.length > 4 || group.blanks > 2) {
    return 0;
  }
  Fill(&ext_word_, word, 'X');
  std::strcpy(ext_word_.full, "extension");
  Fill(&ext_number_, group, 'N');
  Convert2PhoneNum(ext_number_.full, group.text);
  return taken + group.consumed;
}

// A word of text messages among the words before the number.
bool PhoneReader::TextMessageBefore() const {
  char before[kPrevTokenListSize][kPrevTokenTextSize] = {};
  if (GetPrevTokenList(before, at_.text - at_.offset, at_.text, kScanTelephone) != 1) return false;
  for (const auto& word : before) {
    for (const char* text : {"text", "texting", "sms"}) {
      if (zr_strcasecmp(word, text) == 0) return true;
    }
  }
  return false;
}

// Decides on a run that already fits pattern `row`. It looks for groups among the first count_
// elements, so Read sets count_ to the length being tried before the call.
bool PhoneReader::Judge(int32_t row, int32_t groups, bool clue, const EngTPPToken& prev,
                        const EngTPPToken& next) const {
  const PhoneElement* g[4] = {};
  int32_t n = 0;
  const PhoneElement* first_separator = nullptr;
  for (int32_t i = 0; i < count_ && n < 4; ++i) {
    if (items_[i].cls == 'N') {
      g[n++] = &items_[i];
    } else if (first_separator == nullptr) {
      first_separator = &items_[i];
    }
  }
  // A number of the British plan: a first group opening with 0, of three to
  // five digits, and ten or eleven digits in all, its groups parted by
  // blanks ("020 7946 0018", "07700 900461", "0161 496 0000").
  if ((row == 16 || row == 19) && next.type != kTokenDigits) {
    size_t digits = 0;
    for (int32_t i = 0; i < n; ++i) digits += Digits(*g[i]);
    if (g[0]->text[0] == '0' && Digits(*g[0]) >= 3 && Digits(*g[0]) <= 5 && digits >= 10 && digits <= 11) {
      return true;
    }
  }
  // A short code that a text message is sent to: "text STOP to 80082".
  if (row == 20 && Digits(*g[0]) >= 5 && Digits(*g[0]) <= 6 && TokenIsI(prev, "to") && TextMessageBefore()) {
    return true;
  }
  if (row >= 17) {
    if (!clue) return false;
    // A short group before the slash and a long one after it: "030/123456789" has 3 and 9 digits.
    if (row == 17) return Digits(*g[0]) >= 1 && Digits(*g[0]) <= 3 && Digits(*g[1]) >= 9 && Digits(*g[1]) <= 12;
    if (row == 18) {
      // "555-1234" passes with a clue, "555 -1234" does not.
      return (Digits(*g[0]) == 3 || Digits(*g[0]) == 4) && first_separator->blanks == 0 && Digits(*g[1]) == 4;
    }
    if (row == 19) return (Digits(*g[0]) == 3 || Digits(*g[0]) == 4) && g[1]->blanks == 1 && Digits(*g[1]) == 4;
    return Digits(*g[0]) >= 10 && Digits(*g[0]) <= 14;
  }
  // Rows 0 to 16 hold area, exchange and subscriber, or these with a country code in front. In
  // "1-800-555-1234" the country is 1, so k is 1 and 800, 555 and 1234 are tested by the North
  // American lengths.
  int32_t k = 0;
  int32_t nanp = 0;
  if (groups == 4) {
    if (IsCountryCode(g[0]->text) == 0) return false;
    nanp = std::strcmp(g[0]->text, "1") == 0 ? 1 : 0;
    k = 1;
  }
  if (IsAreaCode(g[k]->text, nanp) == 0 || IsLocalExchangeNum(g[k + 1]->text, nanp) == 0 ||
      IsSubscriberNum(g[k + 2]->text) == 0) {
    return false;
  }
  // Separators make the other rows certain enough. Groups parted by blanks alone could be a list
  // of numbers, so they need a clue, a marker, an extension, or no digits on either side; a plus
  // helps only the row of four groups.
  if (row != 8 && row != 16) return true;
  if (row == 8 && (clue || marker_.present || plus_.present)) return true;
  if (row == 16 && (clue || marker_.present)) return true;
  if (ext_word_.present) return true;
  return prev.type != kTokenDigits && next.type != kTokenDigits;
}

bool PhoneReader::Pause() {
  if (at_.sentence->word_count > 0) at_.sentence->words[at_.sentence->word_count - 1].boundary = 7;
  return true;
}

// Writes in spoken order: marker, plus, groups, extension. Separators are not spoken. The words of
// the groups carry the span of the whole number, while marker, plus and extension keep their own.
int32_t PhoneReader::Write(int32_t used) {
  EngTPPSent* sentence = at_.sentence;
  if (marker_.present) {
    if (InsertString2Sent(sentence, marker_.full, marker_.start, marker_.end, 'A', 'D', kCategoryTelephone) == 0) {
      return 0;
    }
    Pause();
  }
  if (plus_.present && InsertWord2Sent(sentence, "plus", plus_.start, plus_.end, 'S', 'D', kCategoryTelephone) == 0) {
    return 0;
  }
  const uint32_t start = items_[0].start;
  const uint32_t end = items_[used - 1].end;
  // Pauses go between groups, so the last group must be known beforehand; after it a pause comes
  // only with an extension.
  int32_t last_group = -1;
  for (int32_t i = 0; i < used; ++i) {
    if (items_[i].cls == 'N') last_group = i;
  }
  for (int32_t i = 0; i < used; ++i) {
    if (items_[i].cls != 'N') continue;
    char words[kReadingSize];
    Convert2PhoneNum(words, items_[i].text);
    if (InsertString2Sent(sentence, words, start, end, 'D', 'D', kCategoryTelephone) == 0) return 0;
    if (i != last_group) Pause();
  }
  if (ext_word_.present && ext_number_.present) {
    Pause();
    if (InsertWord2Sent(sentence, "extension", ext_word_.start, ext_word_.end, 'A', 'D', kCategoryTelephone) == 0 ||
        InsertString2Sent(sentence, ext_number_.full, ext_number_.start, ext_number_.end, 'D', 'D',
                          kCategoryTelephone) == 0) {
      return 0;
    }
    Pause();
  }
  return 1;
}

int32_t PhoneReader::Read() {
  const uint32_t marker = Marker();
  bool clue = marker > 0;
  EngTPPToken prev{};
  // After a marker the word before it plays no part, and prev stays empty.
  if (marker == 0) prev = GetPrevTokens(at_.text, at_.offset, 2, kScanTelephone).prev;
  uint32_t pos = marker;
  bool plus_pending = false;
  while (count_ < kMaxElements) {
    const EngTPPToken token = at_.At(pos, kScanTelephone);
    if (!IsToken(token) || (token.blanks > 2 && token.newline == 0)) break;
    // A plus is taken only before the first element, and digits must touch it, or the collection
    // ends.
    if (count_ == 0 && !plus_.present && IsSign1(token, '+')) {
      Fill(&plus_, token, '+');
      plus_pending = true;
    } else if (plus_pending) {
      if (token.type != kTokenDigits || IsAllDigit(token.text) == 0 || token.blanks != 0) break;
      Fill(&items_[count_++], token, 'N');
      plus_pending = false;
    } else if (IsSignToken(token) && token.length == 1 && std::strchr("()/-.", token.text[0]) != nullptr) {
      Fill(&items_[count_++], token, token.text[0]);
    } else if (token.type == kTokenDigits && IsAllDigit(token.text) != 0) {
      Fill(&items_[count_++], token, 'N');
    } else {
      break;
    }
    pos += token.consumed;
  }
  // The longest run is tried first, then one element less each time: "555-1234 5" gives N-NN,
  // which no row has, and is cut to N-N, row 18.
  for (int32_t length = count_; length >= 1; --length) {
    char pattern[kMaxElements + 1] = {};
    int32_t groups = 0;
    for (int32_t i = 0; i < length; ++i) {
      pattern[i] = items_[i].cls;
      if (pattern[i] == 'N') ++groups;
    }
    int32_t first = 1;
    int32_t last = 0;
    // Group count and length together leave a few rows to compare. A pair not listed keeps first
    // above last, so the row loop does not run.
    const auto rows = [&](int32_t a, int32_t b) { first = a, last = b; };
    if (groups == 1 && length == 1) rows(20, 20);
    if (groups == 2 && length == 2) rows(19, 19);
    if (groups == 2 && length == 3) rows(17, 18);
    if (groups == 3 && length == 3) rows(16, 16);
    if (groups == 3 && length == 4) rows(15, 15);
    if (groups == 3 && length == 5) rows(11, 14);
    if (groups == 3 && length == 6) rows(10, 10);
    if (groups == 3 && length == 7) rows(9, 9);
    if (groups == 4 && length == 4) rows(8, 8);
    if (groups == 4 && length == 6) rows(5, 7);
    if (groups == 4 && length == 7) rows(2, 4);
    if (groups == 4 && length == 8) rows(1, 1);
    if (groups == 4 && length == 9) rows(0, 0);
    for (int32_t row = first; row <= last; ++row) {
      if (std::strcmp(ENGTPP_TELEPHONE_PTN_TBL[row], pattern) != 0) continue;
      const uint32_t consumed = items_[length - 1].end - at_.offset;
      EngTPPToken next{};
      bool row_clue = clue;
      // Rows that may need a clue and have no marker look for one around the number, and the call
      // receives next as well; the others read next directly.
      if ((row == 8 || row >= 16) && !row_clue) {
        row_clue = EngTPP_IsTelePhone_CLUE(at_.sentence, at_.text, at_.offset, kClueBoth, consumed, &next) == 1;
      } else {
        next = at_.At(consumed, kScanTelephone);
      }
      // Cleared for each length, because Extension leaves the fields as they were when it finds
      // nothing, and Judge takes an extension as proof.
      ext_word_ = PhoneElement{};
      ext_number_ = PhoneElement{};
      const uint32_t extension = Extension(consumed);
      const int32_t saved_count = count_;
      count_ = length;
      const bool accepted = Judge(row, groups, row_clue, prev, next);
      count_ = saved_count;
      // A refusal does not end the search; a shorter run may still pass.
      if (!accepted) break;
      return Write(length) == 0 ? 0 : static_cast<int32_t>(consumed + extension);
    }
  }
  // No number was accepted, so only the marker is spoken and only its own bytes are taken; what
  // was collected after it stays in the text.
  if (marker > 0) {
    ext_word_ = PhoneElement{};
    if (InsertString2Sent(at_.sentence, marker_.full, marker_.start, marker_.end, 'A', 'D', kCategoryTelephone) == 0) {
      return 0;
    }
    return static_cast<int32_t>(marker);
  }
  return -1;
}

}  // namespace

int32_t EngTPP_IsTelephone(EngTPPSent* sentence, EngTPPToken* /*token*/, const char* text, uint32_t offset) {
  PhoneReader reader(sentence, text, offset);
  return reader.Read();
}

void Convert2PhoneNum(char* out, const char* digits) {
  out[0] = '\0';
  if (digits == nullptr) return;
  const size_t length = std::strlen(digits);
  // A leading zero keeps a group digit by digit: "0100" goes to the last branch, whereas "1900"
  // and "500" take the first two.
  const bool leading = digits[0] >= '1' && digits[0] <= '9';
  if (IsAllDigit(digits) != 0 && leading && length == 4 && digits[2] == '0' && digits[3] == '0') {
    ConvertYear2SpeechNum(out, digits);
  } else if (IsAllDigit(digits) != 0 && leading && length == 3 && digits[1] == '0' && digits[2] == '0') {
    Convert2Cardinal(out, digits, 1);
  } else {
    Convert2Digit(out, digits, 1, EnglishPhones().oh_in_phone_numbers ? 0 : 1);
  }
}

int32_t IsCountryCode(const char* text) {
  const size_t length = text != nullptr ? std::strlen(text) : 0;
  return length >= 1 && length <= 3 && IsAllDigit(text) != 0 ? 1 : 0;
}

// Only digits and length are checked, so "000" passes as an area code too.
int32_t IsAreaCode(const char* text, int32_t nanp) {
  const size_t length = text != nullptr ? std::strlen(text) : 0;
  if (IsAllDigit(text) == 0) return 0;
  return (nanp == 1 ? length >= 2 && length <= 3 : length >= 1 && length <= 3) ? 1 : 0;
}

// Outside the North American plan four digits pass as well, which lets "020-7946-0018" through
// with its 7946.
int32_t IsLocalExchangeNum(const char* text, int32_t nanp) {
  const size_t length = text != nullptr ? std::strlen(text) : 0;
  if (IsAllDigit(text) == 0) return 0;
  return (nanp == 1 ? length == 3 : length == 3 || length == 4) ? 1 : 0;
}

int32_t IsSubscriberNum(const char* text) {
  return text != nullptr && std::strlen(text) == 4 && IsAllDigit(text) != 0 ? 1 : 0;
}

}  // namespace qx::eng
