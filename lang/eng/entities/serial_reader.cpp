// Serial and identification numbers. Both readers collect their elements
// (groups and dashes) in the sentence's candidate list: class letter 'N'
// for a group, '-' for a dash, and on a group the mark 1 when a dash
// follows it.
#include "lang/eng/entities/serial_reader.h"

#include <cstring>

#include "lang/eng/analysis/word_tests.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/token_helpers.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/word_writers.h"

namespace qx::eng {
namespace {

// The longest serial pattern has 6 groups and 5 dashes, 11 elements; the longest identification
// pattern, 4-4-4-4, has 7. Collect stops at these limits.
constexpr int32_t kMaxSerialElements = 11;
constexpr int32_t kMaxIdElements = 7;

// What Collect gathers. The list belongs to the sentence; pattern holds one character an element,
// a group's length as a digit or '-', to be compared with the pattern tables. Its extra byte keeps
// it zero-ended at the maximum length.
struct Elements {
  EngTPPTppStrList* list;
  char pattern[kMaxSerialElements + 1];
};

// Wiping the list also wipes its capacity, which is therefore set again.
void ClearList(EngTPPTppStrList* list) {
  std::memset(list, 0, sizeof *list);
  list->capacity = kTppStrListCapacity;
}

bool IsLettersAndDigits(const char* text) {
  if (*text == '\0') return false;
  for (const char* p = text; *p != '\0'; ++p) {
    if (!TppIsLetter(*p) && !TppIsDigit(*p)) return false;
  }
  return true;
}

// Copies the token into the next free item and puts its pattern character at the same index, so
// list and pattern stay in step. There is no bounds check here; Collect's limit keeps the count
// within pattern.
void Add(Elements* e, const EngTPPToken& token, uint8_t class_letter, char pattern, const char* base) {
  EngTPPTppStr& item = e->list->items[e->list->count];
  item.blanks = token.blanks;
  item.start = token.start;
  item.end = token.end;
  item.length = token.length;
  item.token_type = static_cast<uint8_t>(token.type);
  item.class_letter = class_letter;
  item.input = base + token.end;
  const size_t n = strnlen(token.text, sizeof item.text - 1);
  std::memcpy(item.text, token.text, n);
  item.text[n] = '\0';
  e->pattern[e->list->count++] = pattern;
}

// Collects groups and dashes from `at` while `group` accepts the token as a
// group (returning its pattern digit, or 0).
template <typename GroupTest>
void Collect(EngTPPSent* sentence, Elements* e, const char* base, uint32_t at, int32_t mode, int32_t limit,
             const EngTPPToken* first, GroupTest group) {
  // A token the caller has already read takes the place of the first read; after it `at` moves to
  // that token's end as usual.
  bool use_first = first != nullptr;
  while (e->list->count < limit) {
    EngTPPToken token;
    if (use_first) {
      token = *first;
      use_first = false;
    } else {
      token = ReadToken(sentence, base + at, at, mode);
    }
    if (!TokenExists(token)) break;
    // This matters for the first element; later ones face the tighter blank rules below.
    if (token.blanks > 2 && token.newline == 0) break;
    const int32_t n = e->list->count;
    EngTPPTppStr* last = n > 0 ? &e->list->items[n - 1] : nullptr;
    const bool after_group = last != nullptr && last->class_letter == 'N';
    // A dash counts only straight after a group and without a blank, so a second dash in a row
    // ends the number.
    if (after_group && token.blanks == 0 && IsOneSign(token, '-')) {
      last->mark = 1;
      Add(e, token, '-', '-', base);
    } else if (const char digit = group(token); digit != 0) {
      // A group may open the number, touch the dash before it, or stand at most one blank after
      // another group, which gives patterns without dashes such as "4444".
      const bool placed = last == nullptr || (last->class_letter == '-' && token.blanks == 0) ||
                          (after_group && token.blanks <= 1);
      if (!placed) break;
      Add(e, token, 'N', digit, base);
    } else {
      break;
    }
    at = token.end;
  }
}

// Writes every element: "dash", or the group by `write`, with the span of
// the whole number, and the pause after a group that no dash follows.
template <typename GroupWriter>
int32_t WriteElements(EngTPPSent* sentence, int32_t category, GroupWriter write) {
  const EngTPPTppStrList* list = sentence->candidates.get();
  // An empty list is not a failure: 0 is kept for a full record.
  if (list == nullptr || list->count == 0) return 1;
  const uint32_t start = list->items[0].start;
  const uint32_t end = list->items[list->count - 1].end;
  for (int32_t i = 0; i < list->count; ++i) {
    const EngTPPTppStr& item = list->items[i];
    if (item.class_letter == '-') {
      if (InsertWord2Sent(sentence, "dash", start, end, 'D', 'D', category) == 0) return 0;
      continue;
    }
    const int32_t before = sentence->word_count;
    if (write(item, start, end) == 0) return 0;
    // The counts are compared so that a group that wrote nothing does not put its pause on an
    // earlier word. The last group has mark 0 as well, so the number ends with a pause.
    if (item.mark == 0 && sentence->word_count > before) {
      sentence->words[sentence->word_count - 1].boundary = kBoundaryGroupPause;
    }
  }
  return 1;
}

int32_t WriteSerialGroups(EngTPPSent* sentence) {
  return WriteElements(sentence, kCategorySerialNumber, [&](const EngTPPTppStr& item, uint32_t start, uint32_t end) {
    // Folds the writer's result into the 1 or 0 that WriteElements tests.
    return InsertSerialNumber2Sent(sentence, item.text, start, end) > 0 ? 1 : 0;
  });
}

}  // namespace

int32_t EngTPP_IsValidSerialNumber(const char* text) {
  const size_t n = std::strlen(text);
  return (n == 4 || n == 5) && IsLettersAndDigits(text) ? 1 : 0;
}

// Lets the recogniser refuse hyphenated words: "ABCD-EFGH-IJKL-MNOP" fits row 0 but gives 0 here,
// while one digit in a counted group gives 1. Only as many groups as the row has are looked at,
// and a row outside the table gives 1.
int32_t EngTPP_IsSerialNumberPattern(const EngTPPTppStrList* list, int32_t row) {
  static constexpr int32_t kGroups[] = {4, 5, 6, 5};
  if (row < 0 || row >= ENGTPP_SN_PTN_TBLLEN) return 1;
  int32_t groups = 0;
  for (int32_t i = 0; i < list->count && groups < kGroups[row]; ++i) {
    if (list->items[i].class_letter != 'N') continue;
    ++groups;
    if (IsAllAlpha(list->items[i].text) != 1) return 1;
  }
  return 0;
}

int32_t EngTPP_SerialNumber_Insert2Sent(EngTPPSent* sentence) { return WriteSerialGroups(sentence); }

int32_t EngTPP_SSN_Insert2Sent(EngTPPSent* sentence) {
  return WriteElements(sentence, kCategorySocialSecurity, [&](const EngTPPTppStr& item, uint32_t start, uint32_t end) {
    char words[kReadingSize] = {};
    Convert2Digit(words, item.text, 1, 0);
    return InsertString2Sent(sentence, words, start, end, 'D', 'D', kCategorySocialSecurity);
  });
}

int32_t EngTPP_IsSerialNumber(EngTPPSent* sentence, EngTPPToken* /*token*/, const char* text, uint32_t offset) {
  if (sentence->candidates == nullptr) return -1;
  // Both recognisers share the sentence's candidate list, so leftovers of an earlier try must go
  // first.
  ClearList(sentence->candidates.get());
  Elements e{sentence->candidates.get(), {}};
  const char* base = text - offset;
  Collect(sentence, &e, base, offset, kScanSerialNumber, kMaxSerialElements, nullptr,
          [](const EngTPPToken& token) -> char {
            if (token.type != kTokenLetters && token.type != kTokenDigits) return 0;
            return EngTPP_IsValidSerialNumber(token.text) == 1 ? static_cast<char>('0' + token.length) : 0;
          });
  // Groups of 4 make 7, 9 or 11 elements, groups of 5 make 9; a longer run
  // is cut from its end.
  int32_t n = e.list->count;
  int32_t row = -1;
  // A serial number has groups of one size, so the first group settles which lengths can match.
  // "A1B2-C3D4-E5F6-G7H8-" starts with n = 8, which has no row, and matches row 0 at 7.
  const bool fours = e.pattern[0] == '4';
  for (; n >= (fours ? 7 : 9) && (fours || e.pattern[0] == '5'); --n) {
    const int32_t candidate = !fours ? (n == 9 ? 3 : -1) : n == 7 ? 0 : n == 9 ? 1 : n == 11 ? 2 : -1;
    if (candidate >= 0 && std::strncmp(e.pattern, ENGTPP_SN_PTN_TBL[candidate], static_cast<size_t>(n)) == 0 &&
        ENGTPP_SN_PTN_TBL[candidate][n] == '\0') {
      row = candidate;
      break;
    }
  }
  if (row < 0) return -1;
  e.list->count = n;
  e.list->items[n - 1].mark = 0;  // a dash after the number is not its own
  if (EngTPP_IsSerialNumberPattern(e.list, row) == 0) return -1;
  const int32_t length = static_cast<int32_t>(e.list->items[n - 1].end - offset);
  if (WriteSerialGroups(sentence) == 0) return 0;
  return length;
}

int32_t EngTPP_IsSocialSecurity(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset) {
  if (sentence->candidates == nullptr || token == nullptr) return -1;
  ClearList(sentence->candidates.get());
  Elements e{sentence->candidates.get(), {}};
  const char* base = text - offset;
  // The caller's token is handed over as the first element, and reading goes on behind it.
  Collect(sentence, &e, base, offset + token->consumed, kScanSocialSecurity, kMaxIdElements, token,
          [](const EngTPPToken& t) -> char {
            if (t.type != kTokenDigits || IsAllDigit(t.text) != 1) return 0;
            // These are the group sizes the identification patterns use; a group of another size,
            // such as five digits, ends the collection.
            const uint32_t n = t.length;
            return n == 2 || n == 3 || n == 4 || n == 6 || n == 7 ? static_cast<char>('0' + n) : 0;
          });
  // Rows by family and length: first the length with dashes, then without.
  struct Family {
    char first;
    int32_t long_length;
    int32_t long_row;
    int32_t short_length;
    int32_t short_row;
  };
  static constexpr Family kFamilies[] = {{'2', 3, 1, 2, 0}, {'3', 5, 3, 3, 2}, {'4', 7, 5, 4, 4}, {'6', 3, 7, 2, 6}};
  const Family* family = nullptr;
  for (const Family& f : kFamilies) {
    if (e.pattern[0] == f.first) family = &f;
  }
  if (family == nullptr) return -1;
  // "123-45-6789" gives 3-2-4 and matches row 3 at n = 5. "1234 5678 9012 3456 78" gives 44442:
  // five elements have no row in this family, and the first four match row 4.
  for (int32_t n = e.list->count; n >= family->short_length; --n) {
    const int32_t row = n == family->long_length ? family->long_row : n == family->short_length ? family->short_row : -1;
    if (row < 0 || std::strncmp(e.pattern, ENGTPP_SSN_PTN_TBL[row], static_cast<size_t>(n)) != 0 ||
        ENGTPP_SSN_PTN_TBL[row][n] != '\0') {
      continue;
    }
    // The count is cut before writing, since EngTPP_SSN_Insert2Sent reads the number back from the
    // shared list.
    e.list->count = n;
    // A group that a dash no longer follows within the number ends it.
    e.list->items[n - 1].mark = 0;
    const int32_t length = static_cast<int32_t>(e.list->items[n - 1].end - offset);
    if (EngTPP_SSN_Insert2Sent(sentence) == 0) return 0;
    return length;
  }
  return -1;
}

}  // namespace qx::eng
