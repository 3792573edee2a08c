/*
 * Decides whether a mark in the text ends the sentence. EngTPP_IsSentEnd classifies the token at
 * the reading position and, for marks and runs of periods, asks EngTPP_IsSBD. That function
 * gathers up to three tokens before the mark and two after it and applies the ordered rules of
 * AdjustSBDRule. If no rule decides, the tokens become sixteen numeric features for a decision
 * tree, using word classes, abbreviation lists, letter case and punctuation. The reader gets back
 * a signed byte count: positive ends the sentence, negative passes the mark over, and zero leaves
 * the token to the recognisers.
 */
#include "lang/eng/preprocess/sentence_boundary.h"

#include <cstring>
#include <string>
#include <string_view>

#include "core/dict/cart_tree.h"
#include "core/runtime/zr_clib.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/token_helpers.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/tpp_dict.h"

namespace qx::eng {
namespace {

// Missing neighbours are zeroed tokens, so this test relies on kTokenNone being zero.
bool Exists(const EngTPPToken& token) { return token.type != kTokenNone; }
// Also true for a zeroed token, so where a missing neighbour matters the rules test Exists as
// well.
bool Attached(const EngTPPToken& token) { return token.blanks == 0; }
bool IsText(const EngTPPToken& token, const char* text) { return std::strcmp(token.text, text) == 0; }
bool IsTextI(const EngTPPToken& token, const char* text) { return zr_strcasecmp(token.text, text) == 0; }
bool SinglePeriod(const EngTPPToken& token) { return IsText(token, "."); }
bool AllLetters(const EngTPPToken& token) {
  if (token.length == 0) return false;
  for (uint32_t i = 0; i < token.length; ++i) {
    if (!TppIsLetter(token.text[i])) return false;
  }
  return true;
}
bool OneCapital(const EngTPPToken& token) { return token.length == 1 && TppIsUpper(token.text[0]); }

// Scans the token behind `from` (mode 1); a token that does not exist is zeroed.
EngTPPToken ScanAfter(const EngTPPSent* sentence, const char* text, uint32_t offset, const char* text_begin) {
  EngTPPToken token;
  const uint32_t taken = GetEojeolSameType(&token, text, offset, kScanSentenceEnd, sentence->user_dict, text_begin);
  // The end of the text is turned into a missing token, so the rules have one case to test instead
  // of two.
  if (taken == 0 || token.type == kTokenEnd) std::memset(&token, 0, sizeof token);
  return token;
}

bool EndsWithI(std::string_view word, std::string_view suffix) {
  return word.size() >= suffix.size() && zr_strncasecmp(word.data() + word.size() - suffix.size(), suffix.data(),
                                                         static_cast<uint32_t>(suffix.size())) == 0;
}

// The value of an entry begins with a decimal index into the class table. An unknown word, a value
// without a leading digit and an index outside the table give -2, which sends SbdClass on to its
// spelling rules.
int32_t ClassByDictionary(const char* word) {
  const int32_t entry = BinSearchTextDic(EngTppDic.sbd_classes, word);
  if (entry < 0) return -2;
  const char* value = EngTppDic.sbd_classes->Value(entry);
  int32_t index = 0;
  if (value == nullptr || !TppIsDigit(value[0])) return -2;
  // Stopping once the index reaches the table length keeps a long run of digits from overflowing
  // it.
  for (const char* p = value; TppIsDigit(*p) && index < POS2SBDCLASS_TBLLEN; ++p) index = index * 10 + (*p - '0');
  return index < POS2SBDCLASS_TBLLEN ? POS2SBDCLASS_TBL[index] : -2;
}

int32_t SbdClass(std::string_view word, int depth);

// The class of the stem of a word with an apostrophe, or -2 when the word has no clitic ending.
int32_t ApostropheClass(std::string_view word, int depth) {
  const size_t apostrophe = word.rfind('\'');
  if (apostrophe == std::string_view::npos) return -2;
  // Tested before the other endings because the stem stops before the "n", not at the apostrophe:
  // "don't" gives "do", while "she'll" below gives "she".
  if (word.size() >= 4 && EndsWithI(word, "n't") && word.size() - 3 >= 1) {
    return SbdClass(word.substr(0, word.size() - 3), depth + 1);
  }
  const std::string_view after = word.substr(apostrophe + 1);
  static constexpr std::string_view kClitics[] = {"s", "d", "m", "em", "ve", "re", "ll"};
  for (const std::string_view clitic : kClitics) {
    if (after.size() == clitic.size() && EndsWithI(after, clitic)) {
      return apostrophe == 0 ? 0 : SbdClass(word.substr(0, apostrophe), depth + 1);
    }
  }
  return -2;
}

// The tests run from specific to general and the first match wins, so their order is part of the
// result. An unlisted "B2B" is class 9 for its digit, although its two capitals alone would give
// 3.
int32_t SbdClass(std::string_view word, int depth) {
  const std::string text(word);
  const int32_t listed = ClassByDictionary(text.c_str());
  if (listed != -2) return listed;
  bool digit = false;
  bool all_letters = !word.empty();
  int32_t capitals = 0;
  for (const char c : word) {
    digit = digit || TppIsDigit(c);
    capitals += TppIsUpper(c) ? 1 : 0;
    all_letters = all_letters && TppIsLetter(c);
  }
  if (digit) return 9;
  if (capitals >= 2) return 3;
  const char first = word.empty() ? '\0' : word[0];
  // strchr also finds the terminator of its string, so an empty word has to be kept out of these
  // tests.
  if (first != '\0') {
    if (std::strchr(".?!;", first) != nullptr) return 17;
    if (first == ',') return 11;
    if (std::strchr("'`\"", first) != nullptr) return 15;
    if (first == ':' || first == '-') return 12;
    if (std::strchr("([{<", first) != nullptr) return 13;
    if (std::strchr(")]}>", first) != nullptr) return 14;
  }
  if (all_letters) {
    // The length limits keep short words from matching as a bare ending. The two-letter ending
    // needs three letters: "fly" gives 5, but "ly" by itself gives 0.
    const size_t n = word.size();
    if (n >= 7 && EndsWithI(word, "liness")) return 1;
    if (n >= 5) {
      for (const char* ending : {"ance", "tion", "ness", "ment", "sion", "ship", "dity"}) {
        if (EndsWithI(word, ending)) return 1;
      }
    }
    if (n >= 4 && EndsWithI(word, "ist")) return 1;
    if (n >= 5 && EndsWithI(word, "less")) return 5;
    if (n >= 4 && (EndsWithI(word, "ing") || EndsWithI(word, "ful"))) return 5;
    if (n < 3) return 0;
    return EndsWithI(word, "ly") ? 5 : 0;
  }
  // Limits the mutual recursion with ApostropheClass for words with many clitic endings; at the
  // limit the first character decides.
  if (depth < 8) {
    const int32_t stem = ApostropheClass(word, depth);
    if (stem != -2) return stem;
  }
  return TppIsLetter(first) ? 0 : 16;
}

int16_t Feature(int32_t value) { return static_cast<int16_t>(value); }

// The first mark stays: for a word already marked as a question, a later period changes nothing.
// Without words there is nothing to mark.
void SetBoundary(EngTPPSent* sentence, int32_t boundary) {
  if (sentence->word_count <= 0) return;
  EngTPPWord& last = sentence->words[sentence->word_count - 1];
  if (last.boundary == kBoundaryNoMark) last.boundary = boundary;
}

int32_t MarkBoundary(char mark) {
  if (mark == '?') return kBoundaryQuestionMark;
  if (mark == '!') return kBoundaryExclamation;
  // Semicolons and paragraph tokens fall here too and count as a period.
  return kBoundaryPeriod;
}

}  // namespace

int32_t GetSBDClass(const char* word) { return SbdClass(word != nullptr ? word : "", 0); }

// "USA" gives 1, "usa" 2, "Usa" 3 and "iPhone" 5. A single capital such as "A" gives 1, not 3,
// because it has no small letter. The numbers are feature values for the tree, so changing them
// changes its decisions.
int32_t GetCaseType(const EngTPPToken* token) {
  if (token->length == 0) return -1;
  if (token->type == kTokenDigits) return 4;
  if (token->type != kTokenLetters) return 5;
  bool capital = false;
  bool small = false;
  for (uint32_t i = 0; i < token->length; ++i) {
    capital = capital || TppIsUpper(token->text[i]);
    small = small || TppIsLower(token->text[i]);
  }
  if (capital && !small) return 1;
  if (small && !capital) return 2;
  if (TppIsUpper(token->text[0]) && small) return 3;
  return 5;
}

int32_t GetPuncType(const EngTPPToken* token) {
  // Only single characters have a type, so a run such as "..." gives -1.
  if (token->length != 1) return -1;
  switch (token->text[0]) {
    case '.': return 1;
    case '?': return 2;
    case '!': return 3;
    case ';': return 4;
    case ',':
    case ':': return 5;
    case '"':
    case '`': return 6;
    case '-': return 7;
    default: return -1;
  }
}

// Keys equal but for case may occur several times, side by side. A value starting with '1' asks
// for the exact case, and one starting with '2' accepts any case.
int32_t SearchAbbrDic(const TextDic* dictionary, const char* word) {
  const int32_t found = BinSearchTextDic(dictionary, word);
  if (found < 0) return -1;
  auto qualifies = [&](int32_t entry) {
    const char* value = dictionary->Value(entry);
    if (value == nullptr) return false;
    if (value[0] == '1') return std::strcmp(dictionary->Key(entry), word) == 0;
    return value[0] == '2';
  };
  auto same_key = [&](int32_t entry) { return zr_strcasecmp(dictionary->Key(entry), word) == 0; };
  if (qualifies(found)) return found;
  // The binary search may land on any of the equal keys, so neighbours on both sides are checked.
  // The returned index is still the one first found, not the one that qualified, so callers may
  // only test whether it is negative.
  for (int32_t entry = found - 1; entry >= 0 && same_key(entry); --entry) {
    if (qualifies(entry)) return found;
  }
  for (int32_t entry = found + 1; entry < dictionary->count && same_key(entry); ++entry) {
    if (qualifies(entry)) return found;
  }
  return -1;
}

// One bit for each list, so a word in the first and third lists gives 5.
int32_t GetAbbrType(const char* word) {
  int32_t type = 0;
  if (SearchAbbrDic(EngTppDic.abbr_first, word) >= 0) type |= 1;
  if (SearchAbbrDic(EngTppDic.abbr_second, word) >= 0) type |= 2;
  if (SearchAbbrDic(EngTppDic.abbr_third, word) >= 0) type |= 4;
  return type;
}

int32_t IsIncludePeriod(const char* word) {
  const size_t length = std::strlen(word);
  // Looks only at inner characters: "U.S." gives 1 for its first period, "etc." gives 0. Writing i
  // + 1 < length avoids the unsigned wrap that length - 1 would have for an empty word.
  for (size_t i = 1; i + 1 < length; ++i) {
    if (word[i] == '.') return 1;
  }
  return 0;
}

int32_t GetDigitCnt(const char* word) {
  int32_t count = 0;
  for (; *word != '\0'; ++word) count += TppIsDigit(*word) ? 1 : 0;
  return count;
}

// The position of each value is fixed by the tree that reads it. For a missing neighbour the
// length is 0 and its other features stay -1, which keeps "no token" apart from "no match".
void GetFeature4SBD(const SbdContext* context, int16_t* features) {
  const EngTPPToken& prev = context->prev;
  const EngTPPToken& next = context->next;
  for (int i = 0; i < 16; ++i) features[i] = -1;
  features[0] = Feature(static_cast<int32_t>(prev.length));
  if (Exists(prev)) {
    const int32_t abbr = GetAbbrType(prev.text);
    features[1] = Feature(GetCaseType(&prev));
    features[2] = Feature((abbr & 1) != 0 ? 1 : 0);
    features[3] = Feature((abbr & 2) != 0 ? 1 : 0);
    // The third list has no feature of its own and shows only here, where membership in any list
    // counts.
    features[4] = Feature(abbr != 0 ? 1 : 0);
    features[5] = Feature(IsIncludePeriod(prev.text));
    features[6] = Feature(GetPuncType(&prev));
  }
  features[7] = Feature(static_cast<int32_t>(next.length));
  if (Exists(next)) {
    const int32_t abbr = GetAbbrType(next.text);
    features[8] = Feature(GetCaseType(&next));
    features[9] = Feature((abbr & 1) != 0 ? 1 : 0);
    features[10] = Feature((abbr & 2) != 0 ? 1 : 0);
    features[11] = Feature(abbr != 0 ? 1 : 0);
    features[12] = Feature(IsIncludePeriod(next.text));
    features[13] = Feature(GetPuncType(&next));
    features[14] = Feature(GetSBDClass(next.text));
  }
  features[15] = Feature(GetPuncType(&context->cur));
}

// The rules are tried in order and the first match decides, so moving one can change the outcome
// of those after it. kSbdUndecided hands the case to the tree.
int32_t AdjustSBDRule(const SbdContext* context, const char* /*after*/) {
  const EngTPPToken& prev3 = context->prev3;
  const EngTPPToken& prev2 = context->prev2;
  const EngTPPToken& prev = context->prev;
  const EngTPPToken& cur = context->cur;
  const EngTPPToken& next = context->next;
  const EngTPPToken& next2 = context->next2;
  const bool cur_period = SinglePeriod(cur) && Attached(cur);

  // A question mark inside a web address opens its query ("search?q=cats").
  if (IsText(cur, "?") && Attached(cur) && Exists(next) && Attached(next) && Exists(prev) &&
      (TppIsLetter(next.text[0]) || TppIsDigit(next.text[0]))) {
    // Has to come before the next rule, which takes an attached question mark as an end.
    return kSbdNoBoundary;
  }
  if ((IsText(cur, "?") || IsText(cur, "!") || IsText(cur, ";")) && Attached(cur)) return kSbdBoundary;
  // From here on the following token exists, and the later rules use it without testing.
  if (!Exists(next)) return kSbdBoundary;
  // The mark need not end the sentence here, because the paragraph token behind it will do so in
  // EngTPP_IsSentEnd.
  if (next.blanks < 3 && next.type == kTokenParagraph) return kSbdNoBoundary;
  if (next.blanks >= 2) return kSbdBoundary;
  // A small letter before and a capital directly after the period, as in "end.Next", is an end
  // with its blank left out. The next rule would otherwise refuse it, since it rejects any letter
  // directly after a period.
  if (Exists(prev) && TppIsLower(prev.text[0]) && cur_period && Attached(next) && TppIsUpper(next.text[0])) {
    return kSbdBoundary;
  }
  if (SinglePeriod(cur) && Attached(next) && TppIsLetter(next.text[0])) return kSbdNoBoundary;
  // Keeps a number joined to its word, as in "No.5".
  if (Exists(prev) && AllLetters(prev) && cur_period && Attached(next) && IsAllDigit(next.text) != 0) {
    return kSbdNoBoundary;
  }
  // Initials, as in "J. K": one capital on each side of the period.
  if (OneCapital(prev) && cur_period && next.blanks <= 1 && OneCapital(next)) return kSbdNoBoundary;
  if (Exists(prev) && Attached(cur) && cur.length < 3 && cur.text[0] == '.' && next.blanks <= 1 &&
      IsText(next, "and")) {
    return kSbdNoBoundary;
  }
  // The word before the period is the tail of an unspaced group, such as "-" and "4" in a range,
  // so it is not read as an abbreviation when a capital follows after a blank.
  if (Exists(prev2) && Attached(prev2) && Attached(prev) && cur_period && next.blanks >= 1 &&
      TppIsUpper(next.text[0])) {
    return kSbdBoundary;
  }
  // A quotation opening after the period, as in: end. "The. The quote must follow a blank and the
  // capitalised word must touch the quote.
  if (cur_period && next.type == kTokenSigns && next.length == 1 && next.blanks >= 1 &&
      std::strchr("`'\"", next.text[0]) != nullptr && Exists(next2) && Attached(next2) &&
      next2.type == kTokenLetters && TppIsUpper(next2.text[0])) {
    return kSbdBoundary;
  }
  // In "Neither do I." the capital before the period would look like an initial, so these phrases
  // are settled by a rule.
  if ((IsTextI(prev3, "neither") || IsTextI(prev3, "nor") || IsTextI(prev3, "so")) &&
      (IsTextI(prev2, "do") || IsTextI(prev2, "am")) && IsTextI(prev, "I") && Attached(cur) && cur.length <= 2) {
    return cur.text[0] == '.' ? kSbdBoundary : kSbdUndecided;
  }
  return kSbdUndecided;
}

int32_t EngTPP_IsSBD(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset) {
  const char* text_begin = text - offset;
  SbdContext context{};
  char words[90];
  // The distance says how far before the mark the copied text starts, which gives those tokens
  // their offsets. When it is 0 the three previous tokens stay zeroed and the rules treat them as
  // missing.
  const uint32_t distance = GetMultiPrevEojeol(words, text_begin, text, 3);
  if (distance > 0 &&
      GetPrevPrevPrevToken(&context.prev3, &context.prev2, &context.prev, words, offset - distance,
                           kScanSentenceEnd) == 0) {
    return kSbdNoBoundary;
  }
  context.cur = *token;
  context.next = ScanAfter(sentence, text + token->consumed, offset + token->consumed, text_begin);
  if (Exists(context.next)) {
    const uint32_t behind = token->consumed + context.next.consumed;
    // Scanned only when a next token exists, since its offset is counted from the end of that
    // token.
    context.next2 = ScanAfter(sentence, text + behind, offset + behind, text_begin);
  }
  const int32_t decision = AdjustSBDRule(&context, text + token->consumed);
  if (decision != kSbdUndecided) return decision;
  // Without a tree an undecided mark ends the sentence, so the reader still works on the rules
  // alone.
  if (EngTppDic.sbd_tree.leaves == nullptr) return kSbdBoundary;  // no tree loaded
  int16_t features[kSbdFeatureCount];
  GetFeature4SBD(&context, features);
  return (tbm_output(&EngTppDic.sbd_tree, features) & 0xFF) != 0 ? kSbdBoundary : kSbdNoBoundary;
}

// Overwrites the caller's token with the reading made in the sentence-end mode. The result counts
// bytes from the offset, blanks included.
int32_t EngTPP_IsSentEnd(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset) {
  GetEojeolSameType(token, text, offset, kScanSentenceEnd, sentence->user_dict, text - offset);
  const auto consumed = static_cast<int32_t>(token->consumed);
  const bool has_words = sentence->word_count > 0;
  if (token->type == kTokenParagraph) {
    if (has_words) {
      const EngTPPWord& last = sentence->words[sentence->word_count - 1];
      const size_t length = strnlen(last.text, kTppTextSize - 1);
      // A last word whose text already ends in a mark gets no boundary from the paragraph. The
      // length test protects the index for an empty text.
      if (length == 0 || std::strchr(".?!;", last.text[length - 1]) == nullptr) {
        SetBoundary(sentence, MarkBoundary(token->text[0]));
      }
      return consumed;
    }
    // Paragraph tokens before the first word are passed over and cannot produce an empty sentence.
    return -consumed;
  }
  const bool period_run = token->type == kTokenSigns && token->text[0] == '.' &&
                          std::string_view(token->text).find_first_not_of('.') == std::string_view::npos;
  if (token->type == kTokenMark || period_run) {
    if (EngTPP_IsSBD(sentence, token, text, offset) == kSbdBoundary) {
      // Marks before the first word end nothing and are passed over.
      if (!has_words) return -consumed;
      SetBoundary(sentence, MarkBoundary(token->text[0]));
      return consumed;
    }
    if (has_words) {
      const EngTPPWord& last = sentence->words[sentence->word_count - 1];
      // The mark directly follows the last word, as the period of an abbreviation does, and is
      // dropped without being spoken. Say-as characters are excepted, so a mark behind them can
      // still be read below.
      if (last.end == offset + token->blanks && last.category != kCategorySayAsChars) return -consumed;
    }
    // One or two periods without a blank before them are dropped; other marks go back as 0 and the
    // recogniser chain may read them by name.
    if (token->blanks > 0 || token->length > 2 || token->text[0] != '.') return 0;
    return -consumed;
  }
  if (token->type == kTokenSigns && token->length == 2 && static_cast<uint8_t>(token->text[0]) == 0xA2 &&
      static_cast<uint8_t>(token->text[1]) == 0xFD) {
    // Ends the sentence without giving the last word a boundary.
    return consumed;
  }
  // At least 1, since 0 would mean "no end" to the reader, which cuts the count back at the
  // terminator.
  if (token->type == kTokenEnd) return consumed != 0 ? consumed : 1;
  return 0;
}

}  // namespace qx::eng
