/*
 * Turns pieces of input text into word entries of the sentence record. The functions differ in how
 * they cut the text and choose the class letters, but every word passes through Append, which
 * alone advances the word count and the consumed position. Words cut from one text share its start
 * and end, and later steps such as SingularUnitsBeforeNouns group words by that shared span. A
 * full table gives 0, which is handed up at once; words written before it stay in the sentence.
 * Serial numbers and URLs try the user dictionary at each position before they read a token.
 */
#include "lang/eng/preprocess/word_writers.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/plain_words.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/user_dict.h"

namespace qx::eng {
namespace {

constexpr size_t kMaxText = kTppTextSize - 1;
constexpr size_t kMaxPron = kTppPronSize - 1;

// Appends one word; 0 when the table is full. The text is cut to 29
// characters and the pronunciation to 65 codes.
int32_t Append(EngTPPSent* sentence, std::string_view text, uint32_t start, uint32_t end, uint8_t class1,
               uint8_t class2, int32_t category, std::string_view pron = {}, int32_t pos = -1) {
  // Refused before any field is touched, so a full sentence stays as it was.
  if (sentence->word_count >= kTppMaxWords) return 0;
  EngTPPWord& word = sentence->words[sentence->word_count];
  word.start = start;
  word.end = end;
  const size_t length = std::min(text.size(), kMaxText);
  std::memcpy(word.text, text.data(), length);
  word.text[length] = '\0';
  word.text_length = static_cast<uint32_t>(length);
  word.class1 = class1;
  word.class2 = class2;
  word.category = category;
  if (pos >= 0) {
    word.pos_list[0] = static_cast<uint8_t>(pos);
    word.pos_list[1] = kTppNoPos;
  } else {
    // The list ends at this mark, so a list that begins with it holds no part of speech.
    word.pos_list[0] = kTppNoPos;
  }
  // Without a pronunciation the field is left as it stands, and so is the word's boundary, which
  // this function does not set.
  if (!pron.empty()) {
    const size_t codes = std::min(pron.size(), kMaxPron);
    std::memcpy(word.pron, pron.data(), codes);
    word.pron[codes] = 0;
  }
  sentence->consumed = end;
  ++sentence->word_count;
  return 1;
}

// The view ends at the first 0 byte, which is why no phone code may be 0. A null pointer gives an
// empty view, which Append takes as no pronunciation.
std::string_view View(const uint8_t* pron) {
  return pron != nullptr ? std::string_view(reinterpret_cast<const char*>(pron)) : std::string_view();
}

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

// Calls `part` for every non-empty piece of the text between separators;
// stops at the first result of 0.
template <typename Part>
int32_t ForEachPart(std::string_view text, bool (*separator)(char), Part part) {
  size_t at = 0;
  // A text of nothing but separators calls `part` for no piece and still gives 1: having nothing
  // to write is no failure.
  while (at <= text.size()) {
    size_t to = at;
    while (to < text.size() && !separator(text[to])) ++to;
    if (to > at && part(text.substr(at, to - at)) == 0) return 0;
    at = to + 1;
  }
  return 1;
}

bool AllLettersOrApostrophes(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!TppIsLetter(c) && c != '\'') return false;
  }
  return true;
}
bool NoSmallLetter(std::string_view text) {
  for (const char c : text) {
    if (TppIsLower(c)) return false;
  }
  return true;
}
int32_t Capitals(std::string_view text) {
  int32_t n = 0;
  for (const char c : text) n += TppIsUpper(c) ? 1 : 0;
  return n;
}

// An abbreviation with an English ending written as the abbreviation and a
// clitic; the part itself when no rule applies.
std::string LinkedPartText(std::string_view part) {
  // The endings are tried from the longest, and a part that ends in "ers" but fails its rule does
  // not fall through to the "s" rule. "workers" has small letters in its stem and stays whole,
  // while "PCers" becomes "PC'ers". The limit of 28 leaves room for the added apostrophe in the 29
  // characters of a word.
  const size_t n = part.size();
  auto ends = [&](std::string_view suffix) { return n >= suffix.size() && part.substr(n - suffix.size()) == suffix; };
  if (ends("ers")) {
    const std::string_view stem = part.substr(0, n - 3);
    if (n >= 5 && n <= 28 && AllLettersOrApostrophes(stem) && NoSmallLetter(stem)) return std::string(stem) + "'ers";
  } else if (ends("er")) {
    const std::string_view stem = part.substr(0, n - 2);
    if (n >= 4 && n <= 28 && AllLettersOrApostrophes(stem) && NoSmallLetter(stem)) return std::string(stem) + "'er";
  } else if (ends("s")) {
    const std::string_view stem = part.substr(0, n - 1);
    // Small letters are allowed inside this stem if it has two capitals and ends in one: "PhDs"
    // becomes "PhD's", but "Cats" stays whole.
    if (n >= 3 && n <= 28 && AllLettersOrApostrophes(stem) && Capitals(stem) >= 2 && TppIsUpper(stem.back())) {
      return std::string(stem) + "'s";
    }
  }
  return std::string(part);
}

}  // namespace

int32_t InsertWord2Sent(EngTPPSent* sentence, const char* text, uint32_t start, uint32_t end, uint8_t class1,
                        uint8_t class2, int32_t category) {
  // An empty text counts as done, since 0 would tell the caller that the table is full.
  if (text == nullptr || text[0] == '\0') return 1;
  return Append(sentence, text, start, end, class1, class2, category);
}

int32_t InsertPOS2Sent(EngTPPSent* sentence, const char* text, uint8_t pos, uint32_t start, uint32_t end,
                       uint8_t class1, uint8_t class2, int32_t category) {
  if (text == nullptr || text[0] == '\0') return 1;
  return Append(sentence, text, start, end, class1, class2, category, {}, pos);
}

int32_t InsertPron2Sent(EngTPPSent* sentence, const char* text, const uint8_t* pron, uint32_t start, uint32_t end,
                        uint8_t class1, uint8_t class2, int32_t category) {
  if (text == nullptr || text[0] == '\0') return 1;
  return Append(sentence, text, start, end, class1, class2, category, View(pron));
}

// Splits at the same separator that joined the pronunciations when the alias target was loaded.
// Each part becomes a word with the same text and span, so a target of three pronunciations writes
// three words. An empty or null `prons` still writes one word, without a pronunciation.
int32_t InsertMultiPron2Sent(EngTPPSent* sentence, const char* text, const uint8_t* prons, uint32_t start,
                             uint32_t end, uint8_t class1, uint8_t class2, int32_t category) {
  if (text == nullptr || text[0] == '\0') return 1;
  const std::string_view all = View(prons);
  const char separator = static_cast<char>(EnglishPhones().alias_separator);
  size_t at = 0;
  for (;;) {
    const size_t to = std::min(all.find(separator, at), all.size());
    if (Append(sentence, text, start, end, class1, class2, category, all.substr(at, to - at)) == 0) return 0;
    if (to == all.size()) return 1;
    at = to + 1;
  }
}

int32_t InsertString2Sent(EngTPPSent* sentence, const char* text, uint32_t start, uint32_t end, uint8_t class1,
                          uint8_t class2, int32_t category) {
  if (text == nullptr || text[0] == '\0') return 1;
  return ForEachPart(text, IsSeparator, [&](std::string_view part) {
    return Append(sentence, part, start, end, class1, class2, category);
  });
}

int32_t InsertCANZipCode2Sent(EngTPPSent* sentence, const char* text, uint32_t start, uint32_t end, uint8_t class1,
                              uint8_t /*unused*/, int32_t category) {
  if (text == nullptr || text[0] == '\0') return 1;
  return ForEachPart(text, IsSeparator, [&](std::string_view part) {
    // The class depends on the length of the part: "K one A" gets 'S', 'D' and 'S'.
    return Append(sentence, part, start, end, class1, part.size() == 1 ? 'S' : 'D', category);
  });
}

int32_t InsertLinkedWord2Sent(EngTPPSent* sentence, const char* text, uint32_t start, uint32_t end, uint8_t class1,
                              uint8_t class2, int32_t category, int32_t hyphen_mode) {
  if (text == nullptr || text[0] == '\0') return 1;
  const std::string_view all(text);
  size_t at = 0;
  for (;;) {
    const size_t to = std::min(all.find('-', at), all.size());
    const std::string_view part = all.substr(at, to - at);
    if (part.size() == 1) {
      // A small "a" alone is taken as the word and keeps the caller's class; other single
      // characters, a capital "A" included, get 'S'. In "x-ray" the "x" gets 'S' and "ray" the
      // caller's class.
      const uint8_t spell = part == "a" ? class2 : 'S';
      if (Append(sentence, part, start, end, class1, spell, category) == 0) return 0;
    } else if (!part.empty()) {
      if (Append(sentence, LinkedPartText(part), start, end, class1, class2, category) == 0) return 0;
    }
    if (to == all.size()) return 1;
    // The mark goes on the last word in the sentence, which is the part before this hyphen if that
    // part was not empty. The count is tested because a text that begins with a hyphen may come
    // when no word has been written yet.
    if (hyphen_mode == kHyphenMarksBoundary && sentence->word_count > 0) {
      sentence->words[sentence->word_count - 1].boundary = kBoundaryHyphen;
    }
    at = to + 1;
  }
}

int32_t InsertMixedWord2Sent(EngTPPSent* sentence, const char* text, uint32_t start, uint32_t end, uint8_t class1,
                             uint8_t class2, int32_t category) {
  if (text == nullptr || text[0] == '\0') return 1;
  const auto limit = static_cast<int32_t>(std::strlen(text)) - 1;
  int32_t position = 0;
  // As large as the whole text and its NUL, so a piece that is the entire text fits.
  std::string piece(std::strlen(text) + 1, '\0');
  while (position <= limit) {
    const int32_t before = position;
    const int32_t length = ENGTPP_SplitWord4MixedWord(piece.data(), text, &position, limit);
    if (length > 0 && Append(sentence, piece.c_str(), start, end, class1, class2, category) == 0) return 0;
    // A split that does not move the position forward would repeat forever, so the rest is left
    // unread.
    if (position <= before) break;
  }
  return 1;
}

int32_t InsertUserdic2Sent(EngTPPSent* sentence, const char* text, uint32_t start, uint32_t end, uint8_t class1,
                           uint8_t class2, int32_t category) {
  if (text == nullptr || text[0] == '\0') return 1;
  // Without brackets or blanks the text is one word and needs no cutting.
  if (std::strpbrk(text, "<>[] \t") == nullptr) return Append(sentence, text, start, end, class1, class2, category);
  const std::string_view all(text);
  size_t at = 0;
  while (at < all.size()) {
    if (IsSeparator(all[at])) {
      ++at;
      continue;
    }
    if (all[at] == '<' || all[at] == '[') ++at;  // an opening bracket is dropped
    size_t to = at;
    while (to < all.size() && !IsSeparator(all[to]) && std::strchr("<>[]", all[to]) == nullptr) ++to;
    const std::string_view part = all.substr(at, to - at);
    const char closer = to < all.size() ? all[to] : '\0';
    // The sign that ends a part decides its fate: ">" writes it with class 'S', "]" drops it, and
    // anything else writes it with the caller's class. "<US> army [CI]" gives "US" with 'S', then
    // "army", and nothing for the option.
    if (closer == '>') {
      if (!part.empty() && Append(sentence, part, start, end, class1, 'S', category) == 0) return 0;
    } else if (closer != ']' && !part.empty()) {
      if (Append(sentence, part, start, end, class1, class2, category) == 0) return 0;
    }
    // A closing bracket is stepped over here. A blank or an opening bracket is left for the next
    // round, which skips it at its top.
    at = (closer == '>' || closer == ']') ? to + 1 : to;
  }
  return 1;
}

int32_t InsertSerialNumber2Sent(EngTPPSent* sentence, const char* text, uint32_t start, uint32_t end) {
  if (text == nullptr) return 1;
  uint32_t position = 0;
  for (;;) {
    // 0 means that the table is full, a negative result that no entry stands here. A positive one
    // is the number of bytes read, which may have written no word if the entry is read as nothing.
    const int32_t user = EngTPP_IsUserDic(sentence, text + position, start, end);
    if (user == 0) return 0;
    if (user > 0) {
      position += static_cast<uint32_t>(user);
      continue;
    }
    EngTPPToken token;
    const uint32_t taken = GetEojeolSameType(&token, text + position, start + position, kScanGeneral,
                                             sentence->user_dict);
    if (taken == 0 || token.type == kTokenEnd) break;
    position += taken;
    if (token.type == kTokenLetters) {
      if (InsertWord2Sent(sentence, token.text, start, end, 'A', 'S', kCategorySerialNumber) == 0) return 0;
    } else if (token.type == kTokenDigits) {
      char reading[kReadingSize] = {};
      Convert2Digit(reading, token.text, 1, 0);
      if (InsertString2Sent(sentence, reading, start, end, 'D', 'D', kCategorySerialNumber) == 0) return 0;
    } else {
      // A token of neither letters nor digits ends the reading with 0, the same result as a full
      // table.
      return 0;
    }
  }
  return static_cast<int32_t>(std::strlen(text));
}

int32_t InsertURL2Sent(EngTPPSent* sentence, const char* text, uint32_t start, uint32_t end, uint8_t /*unused*/,
                       uint8_t class2) {
  if (text == nullptr) return 1;
  static constexpr char kUrlSigns[] = ";/?:@&=+$,-_.!~*#\\%";
  uint32_t position = 0;
  for (;;) {
    // Unlike the serial number, the entry's words begin at their own place in the input, while
    // words made from tokens below span the whole address.
    const int32_t user = EngTPP_IsUserDic(sentence, text + position, start + position, end);
    if (user == 0) return 0;
    if (user > 0) {
      position += static_cast<uint32_t>(user);
      continue;
    }
    EngTPPToken token;
    const uint32_t taken = GetEojeolSameType(&token, text + position, start + position, kScanUrl, sentence->user_dict);
    if (taken == 0 || token.type == kTokenEnd) break;
    position += taken;
    int32_t written = 1;
    if (token.type == kTokenLetters) {
      // Runs of one or two letters get 'S', so "uk" does but "com" keeps the caller's class.
      written = InsertWord2Sent(sentence, token.text, start, end, 'A', token.length < 3 ? 'S' : class2,
                                kCategoryUrl);
    } else if (token.type == kTokenDigits) {
      // A year in a file name or address ("budget_2024.xlsx", "/2024/05/")
      // is read as a year; other numbers digit by digit.
      char reading[kReadingSize] = {};
      // Other lengths give 0 and so fall outside the range: "2024" is read as a year, "1234" and
      // "02024" digit by digit.
      const int32_t value = token.length == 4 ? std::atoi(token.text) : 0;
      Convert2Digit(reading, token.text, value >= 1900 && value <= 2099 ? 0 : 1, 0);
      written = InsertString2Sent(sentence, reading, start, end, 'D', 'D', kCategoryUrl);
    } else if (std::strcmp(token.text, "://") == 0) {
      // This token mixes two signs, so the rule for runs of one sign would not take it and it
      // would go unread.
      written = InsertString2Sent(sentence, "colon slash slash", start, end, 'S', 'D', kCategoryUrl);
    } else if (token.length >= 1 && std::strchr(kUrlSigns, token.text[0]) != nullptr &&
               std::string_view(token.text).find_first_not_of(token.text[0]) == std::string_view::npos) {
      // One sign, or a run of one sign read once.
      const char sign[2] = {token.text[0], '\0'};
      const int32_t row = BinSearchStrMapTable(ENGTPP_SPECIAL_CHAR_TBL, sign, ENGTPP_SPECIAL_CHAR_TBLLEN, 'I');
      // A query's "=" is said "equals" ("?id=42").
      const char* name = sign[0] == '=' ? "equals" : row >= 0 ? ENGTPP_SPECIAL_CHAR_TBL[row].value : nullptr;
      // A sign without a row in the table is passed over in silence, as are tokens that no rule
      // here takes. `written` stays 1, so the rest of the address is still read.
      if (name != nullptr) {
        written = InsertString2Sent(sentence, name, start, end, 'S', 'D', kCategoryUrl);
      }
    }
    if (written == 0) return 0;
  }
  return static_cast<int32_t>(std::strlen(text));
}

}  // namespace qx::eng
