/*
 * Turns the sign or run of signs at one offset into spoken words, a phrase break on the word
 * before, a longer last word, or nothing at all. EngTPP_IsSymbol scans the token and gives it to a
 * SymbolReader, which looks up the neighbouring tokens once and then branches on the token's
 * length: two bytes, three or more, or one. The handlers all work on the same sentence record,
 * where Say appends, MarkLastWord changes the last boundary and Rewrite replaces the last word.
 * Their result is the number of bytes to move on, so a handler that uses up the next token must
 * add its bytes too.
 */
#include "lang/eng/preprocess/symbols.h"

#include <cstring>
#include <string>

#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/word_lists.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/token_helpers.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/word_writers.h"
#include "lang/eng/preprocess/year_reading.h"

namespace qx::eng {
namespace {

// Longest text a joined word may have: the two parts and the apostrophe
// within the 29 characters of a word.
constexpr size_t kMaxJoinedParts = 27;
// A text of 26 characters still takes the apostrophe and becomes 27; a longer one is left as it
// is.
constexpr size_t kMaxTextBeforeBareApostrophe = 26;
// Upper limit for the sum of GetAlphaPhoneLen4Word over the joined parts; above it the join is
// given up.
constexpr int32_t kMaxJoinedSpelledLength = 63;

bool IsWh(const EngTPPToken& token) {
  return token.length > 0 && BinSearchStrTable(ETA_WH_4_INTERRO_TBL, token.text, ETA_WH_4_INTERRO_TBLLEN, 'I') >= 0;
}
bool IsConjunction(const EngTPPToken& token) {
  return token.length > 0 && BinSearchStrTable(ETA_WC_CONJ_TBL, token.text, ETA_WC_CONJ_TBLLEN, 'I') >= 0;
}
bool IsWordAfterApostrophe(const EngTPPToken& token) {
  return token.type == kTokenLetters &&
         BinSearchStrTable(ENGTPP_CONJ_WITH_APOS_TBL, token.text, ENGTPP_CONJ_WITH_APOS_TBLLEN, 'I') >= 0;
}
bool IsLettersOrDigits(const EngTPPToken& token) {
  return token.type == kTokenLetters || token.type == kTokenDigits;
}
// Digits may be of any number but a letter must stand alone: "x" and "1234" pass, "ab" does not.
bool IsOneLetterOrDigits(const EngTPPToken& token) {
  return (token.type == kTokenLetters && token.length == 1) ||
         (token.type == kTokenDigits && IsAllDigit(token.text) != 0);
}
// The length test comes first because the comparison starts n characters before the end: "goin"
// with "in" compares from index 2, while a text shorter than the ending would start before its own
// beginning.
bool EndsWithI(const EngTPPToken& token, const char* ending) {
  const size_t n = std::strlen(ending);
  return token.length >= n && zr_strcasecmp(token.text + token.length - n, ending) == 0;
}

// One reader serves one token. It keeps a reference to the caller's token, which has to outlive
// it.
class SymbolReader {
 public:
  // The text before the token is reached by going back from `text`, so `text` must point `offset`
  // bytes into the whole input and not at a separate copy.
  SymbolReader(EngTPPSent* sentence, const EngTPPToken& tok, const char* text, uint32_t offset, int32_t sentence_end)
      : sentence_(sentence), tok_(tok), text_(text), offset_(offset), sentence_end_(sentence_end) {
    const PrevTokens before = GetPrevTokens(text, offset, 2, kScanSymbol);
    prevprev_ = before.prevprev;
    prev_ = before.prev;
    // After reads sentence_, text_ and offset_, which the initialiser list has already set at this
    // point.
    next_ = After(tok_, kScanSymbol);
  }

  // The tests run from the special to the general: joined marks, the symbol tables, the letter
  // codes, then "++" and "--". What matches none of them is taken without a word.
  int32_t TwoBytes() {
    // The registered and trade mark signs joined to a name are not read, as
    // their bracketed forms are not: "PacBio\xA2\xE7", "Microsoft(R)".
    const bool mark = TokenIs(tok_, "\xA2\xE7") || TokenIs(tok_, "\xA2\xE2");
    if (mark && tok_.blanks == 0 && (prev_.type == kTokenLetters || prev_.type == kTokenDigits)) return Taken();
    static constexpr struct {
      const StrMapRec* table;
      int32_t count;
    } kTables[] = {
        {ENGTPP_MSR_SUPERSCRIPTION_TBL, ENGTPP_MSR_SUPERSCRIPTION_TBLLEN},
        {ENGTPP_SUBSCRIPTION_TBL, ENGTPP_SUBSCRIPTION_TBLLEN},
        {ENGTPP_DBL_NUM_INDEX_TBL, ENGTPP_DBL_NUM_INDEX_TBLLEN},
        {ENGTPP_DBL_SYMBOL_TBL, ENGTPP_DBL_SYMBOL_TBLLEN},
    };
    // The first table that holds the symbol decides, so the order of kTables matters if a symbol
    // stands in two of them.
    for (const auto& [table, count] : kTables) {
      const int32_t row = BinSearchStrMapTable(table, tok_.text, count, 'S');
      if (row >= 0) return Say(table[row].value);
    }
    // The bytes are made unsigned first; as a signed char a value such as 0xA8 would be negative
    // and fail the range tests below.
    const auto first = static_cast<uint8_t>(tok_.text[0]);
    const auto second = static_cast<uint8_t>(tok_.text[1]);
    // The 26 second bytes from 0xCD to 0xE6 stand for A to Z under either first byte: 0xCD gives
    // 'A' and 0xCF, two further on, gives 'C'.
    if ((first == 0xA8 || first == 0xA9) && second >= 0xCD && second <= 0xE6) {
      if (first == 0xA8 && second == 0xCF) {
        const int32_t year = Copyright();
        // Only -1 means that no year follows and the letter is to be read; 0 has to be passed on,
        // as it reports a full record.
        if (year != -1) return year;
      }
      const char letter[2] = {static_cast<char>('A' + (second - 0xCD)), '\0'};
      return Say(letter, 'S', 'S');
    }
    if (TokenIs(tok_, "++")) return Say("plus plus");
    if (TokenIs(tok_, "--")) return Pause();
    return Taken();
  }

  // Runs of three or more bytes. The run must consist of one sign throughout: "++++" is still read
  // as three pluses, "..." becomes a break, and a mixed run such as "+-+" is dropped.
  int32_t Run() {
    const std::string_view run(tok_.text, tok_.length);
    if (run.find_first_not_of('+') == std::string_view::npos) return Say("plus plus plus");
    if (run.find_first_not_of('.') == std::string_view::npos) return Pause();
    return Taken();
  }

  int32_t OneSign() {
    const char sign = tok_.text[0];
    switch (sign) {
      case ',':
        return Comma();
      case '`':
      case '\'':
      case '"':
        // A quote after a blank, or before any word was written, is an opening one. The attached
        // handlers can therefore count on a last word being there.
        if (tok_.blanks > 0 || sentence_->word_count == 0) return OpeningQuote(sign);
        if (sign == '\'') return AttachedApostrophe();
        return AttachedQuote(sign);
      case '<':
      case '>':
        return Comparison(sign);
      case ']':
        // A break is set only for a single letter or a number inside the bracket, as in "[1]
        // text"; after a longer word the sign is dropped.
        if (!IsOneLetterOrDigits(prev_)) return Taken();
        return next_.blanks <= 1 && IsLetterDigitOrSign(next_) ? Pause() : Taken();
      case '(':
      case '[':
        return Bracket();
      case ')':
        // The token before is looked at only when at most one blank separates it from the bracket;
        // with more blanks the next token alone decides.
        if (tok_.blanks <= 1 && !(prev_.type == kTokenLetters || IsAllDigit(prev_.text) != 0)) return Taken();
        return IsLetterDigitOrSign(next_) ? Pause() : Taken();
      case '.':
        if (TokenAttached(next_) && TokenIsI(next_, "NET")) {
          // The offsets and the bytes taken cover both the period and "NET", so the word is not
          // read a second time.
          return Say("dot net", 'S', 'D', tok_.start, next_.end, tok_.consumed + next_.consumed);
        }
        return Taken();
      case ':':
        return Colon();
      case '~':
        // The blanks on both sides must be equal: "1~5" and "1 ~ 5" are read as a range, "1 ~5" is
        // not.
        if (tok_.blanks <= 1 && IsOneLetterOrDigits(prev_) && IsOneLetterOrDigits(next_) &&
            next_.blanks == tok_.blanks) {
          return Say("to");
        }
        return Taken();
      case '@':
        return Say("at");
      case '\\':
        return Say("back slash");
      case '&':
        return Say("and");
      case '#':
        if (next_.type == kTokenDigits && IsAllDigit(next_.text) != 0 && next_.blanks <= 2) return Say("number");
        // A hashtag: the sign joined to a word that opens with a letter, after
        // a blank or at the start ("use #TTSday").
        if (next_.type == kTokenLetters && TokenAttached(next_) && (tok_.blanks > 0 || !TokenExists(prev_))) {
          // Only the sign is taken here; the word behind it is left for the next call.
          return Say("hashtag", 'A', 'D');
        }
        return Taken();
      default:
        return Taken();
    }
  }

 private:
  // Token offsets count from the start of the whole input, while text_ begins at offset_: with
  // offset_ 10 and a token ending at 12, reading goes on at text_ + 2. Behind an empty token or
  // the end of the text the result is a zeroed token, so calls can be chained without a test in
  // between.
  EngTPPToken After(const EngTPPToken& token, int32_t mode) const {
    const uint32_t at = token.end - offset_;  // behind the token, relative to text_
    EngTPPToken next{};
    if (token.consumed == 0 || token.type == kTokenEnd) return next;
    GetEojeolSameType(&next, text_ + at, offset_ + at, mode, sentence_->user_dict, text_ - offset_);
    return next;
  }
  bool IsLetterDigitOrSign(const EngTPPToken& token) const {
    return token.type == kTokenLetters || token.type == kTokenDigits || token.type == kTokenSigns;
  }
  // The result for a sign that is passed over: its bytes are used up and the sentence stays as it
  // is.
  int32_t Taken() const { return static_cast<int32_t>(tok_.consumed); }
  // Sets the boundary of the word before. A sentence mark on it stays (the
  // sign may stand after the end of the sentence that word closes), and so
  // does a comma under a mere break.
  void MarkLastWord(int32_t boundary) const {
    // Without a word there is nothing to mark, and the index below would be -1.
    if (sentence_->word_count == 0) return;
    int32_t& mark = sentence_->words[sentence_->word_count - 1].boundary;
    const bool sentence_mark =
        mark == kBoundaryPeriod || mark == kBoundaryQuestionMark || mark == kBoundaryExclamation;
    if (sentence_mark || (mark == kBoundaryComma && boundary == kBoundaryLineBreak)) return;
    mark = boundary;
  }
  // A phrase break on the word before.
  int32_t Pause() const {
    MarkLastWord(kBoundaryLineBreak);
    return Taken();
  }
  int32_t Say(const char* words, uint8_t class1 = 'S', uint8_t class2 = 'D') {
    return Say(words, class1, class2, tok_.start, tok_.end, tok_.consumed);
  }
  // `taken` may cover more input than `start` to `end`, as with a quoted sign, where the quotes
  // are used up but the word points at the sign only. A result of 0 from the insert is handed up
  // unchanged.
  int32_t Say(const char* words, uint8_t class1, uint8_t class2, uint32_t start, uint32_t end, uint32_t taken) {
    if (InsertString2Sent(sentence_, words, start, end, class1, class2, kCategorySymbol) == 0) return 0;
    return static_cast<int32_t>(taken);
  }

  // The circled c before a year: "copyright" and the year; -1 otherwise.
  int32_t Copyright() {
    // The digits may stand up to two blanks away, but they must be plain digits that
    // GetDeterministicDateYear accepts; otherwise the caller falls back to the letter.
    if (next_.type != kTokenDigits || next_.blanks > 2 || IsAllDigit(next_.text) == 0 ||
        GetDeterministicDateYear(next_.text) < 0) {
      return -1;
    }
    if (InsertString2Sent(sentence_, "copyright", tok_.start, tok_.end, 'S', 'D', kCategorySymbol) == 0) return 0;
    char year[kReadingSize];
    ConvertYear2SpeechNum(year, next_.text);
    if (InsertString2Sent(sentence_, year, next_.start, next_.end, 'D', 'D', kCategorySymbol) == 0) return 0;
    return static_cast<int32_t>(tok_.consumed + next_.consumed);
  }

  int32_t Comma() {
    // A comma with nothing behind it leaves the word before without a mark.
    if (TokenExists(next_)) {
      // "too" and "either" get a boundary of their own, so that "me, too" can be told from an
      // ordinary comma.
      const bool too = next_.blanks <= 1 && (TokenIsI(next_, "too") || TokenIsI(next_, "either"));
      MarkLastWord(too ? kBoundaryCommaBeforeToo : kBoundaryComma);
    }
    return Taken();
  }

  // Tries a quoted single sign first, then a break before a question word or conjunction, and last
  // a word that begins with an apostrophe. Because of this order a question word behind the quote
  // never reaches ApostropheWord.
  int32_t OpeningQuote(char quote) {
    if (!TokenExists(next_)) return Taken();
    const EngTPPToken next2 = After(next_, kScanSymbol);
    // The closing quote must be the same character with the same spacing: "&" between tight quotes
    // or with a blank on each side is named, with a blank on one side only it is not.
    if (next_.length == 1 && (next_.type == kTokenSigns || next_.type == kTokenMark) && IsOneSign(next2, quote) &&
        next2.blanks == next_.blanks) {
      const int32_t row = BinSearchStrMapTable(ENGTPP_SPECIAL_CHAR_TBL, next_.text, ENGTPP_SPECIAL_CHAR_TBLLEN, 'I');
      if (row >= 0) return SayName(ENGTPP_SPECIAL_CHAR_TBL[row].value, next2);
    }
    // For a high character only the closing quote itself is compared; the blanks around it play no
    // part.
    if (next_.type == kTokenHighChar && next2.type == kTokenSigns && next2.text[0] == quote) {
      const int32_t row = BinSearchStrMapTable(ENGTPP_HIGH_SYM_TBL, next_.text, ENGTPP_HIGH_SYM_TBLLEN, 'S');
      if (row >= 0) return SayName(ENGTPP_HIGH_SYM_TBL[row].value, next2);
    }
    if (next_.blanks <= 1 && IsWh(next_)) return Pause();
    if (quote == '"' && next_.blanks <= 1 && IsConjunction(next_)) return Pause();
    if (quote == '\'' && TokenAttached(next_) && IsWordAfterApostrophe(next_)) return ApostropheWord();
    return Taken();
  }
  // The name of the sign between two quotes, with the sign's offsets.
  int32_t SayName(const char* name, const EngTPPToken& closing) {
    // Both quotes are taken along with the sign, so the closing one is not met again as an opening
    // quote.
    return Say(name, 'S', 'D', next_.start, next_.end, tok_.consumed + next_.consumed + closing.consumed);
  }
  // "'cause": the apostrophe and the word as one word.
  int32_t ApostropheWord() {
    std::string word = "'";
    word += next_.text;
    // The word starts at the apostrophe and ends with the letters, and both tokens are taken.
    if (InsertWord2Sent(sentence_, word.c_str(), tok_.start, next_.end, 'A', 'D', kCategoryUserDictAlias) == 0) {
      return 0;
    }
    return static_cast<int32_t>(tok_.consumed + next_.consumed);
  }

  // Joins the apostrophe to the last word in three cases: letters follow directly ("Company's"),
  // the word ends in "in" ("goin'"), or it ends in "s" ("boss'"). In any other case the sign is
  // taken, at most with a break before a question word.
  int32_t AttachedApostrophe() {
    const EngTPPWord* last = sentence_->word_count > 0 ? &sentence_->words[sentence_->word_count - 1] : nullptr;
    const bool after_word = prev_.type == kTokenLetters;
    // The case of an abbreviation with its period: prev_ is the period and prevprev_ the letters.
    // Equal end offsets show that the last word in the record really came from those letters.
    const bool after_abbreviation =
        last != nullptr && TokenExists(prevprev_) && last->end == prevprev_.end &&
        (last->category == kCategoryAbbreviation || last->category == kCategoryPlainWord) && IsOneSign(prev_, '.') &&
        TokenAttached(prev_);
    if (!after_word && !after_abbreviation) {
      if (prev_.type == kTokenDigits) return Taken();
      if (TokenAttached(next_) && IsWordAfterApostrophe(next_)) return ApostropheWord();
      if (next_.blanks > 1) return Taken();
      return IsWh(next_) ? Pause() : Taken();
    }
    // Scanned again in the test mode; the joins below go by this token and not by next_.
    const EngTPPToken next = After(tok_, kScanSymbolTest);
    if (last == nullptr) return Taken();
    const std::string last_text(last->text);
    enum class Join { kClitic, kIn, kS } join;
    std::string joined;
    // True when nothing is joined to the apostrophe from behind: a blank, a mark, or the end of
    // the paragraph or text.
    const bool separated = next.blanks > 0 || next.type == kTokenMark || next.type == kTokenParagraph ||
                           next.type == kTokenEnd || next.type == kTokenNone;
    if (next.type == kTokenLetters && TokenAttached(next)) {
      join = Join::kClitic;
      // Parts of 20 and 7 characters are joined, 20 and 8 are not. Then only the apostrophe is
      // taken and the letters behind it are read as a separate word.
      if (last_text.size() + next.length > kMaxJoinedParts ||
          GetAlphaPhoneLen4Word(last->text) + GetAlphaPhoneLen4Word(next.text) > kMaxJoinedSpelledLength) {
        return Taken();
      }
      joined = last_text;
      joined += '\'';
      joined += next.text;
    } else if (prev_.length >= 3 && EndsWithI(prev_, "in") && (separated || next.type == kTokenSigns)) {
      // Here another sign may follow the apostrophe directly, which the "s" case below does not
      // allow.
      join = Join::kIn;
      if (last_text.size() + 1 > kMaxJoinedParts ||
          GetAlphaPhoneLen4Word(last->text) > kMaxJoinedSpelledLength) {
        return Taken();
      }
      joined = last_text;
      joined += '\'';
    } else if (prev_.type == kTokenLetters && prev_.length >= 3 && EndsWithI(prev_, "s") && separated &&
               last_text.size() <= kMaxTextBeforeBareApostrophe) {
      join = Join::kS;
      joined = last_text;
      joined += '\'';
    } else {
      return Taken();
    }

    // The "s" case is exempt: its apostrophe is joined even after a sentence end was seen.
    if (join != Join::kS && sentence_end_ >= 1) {
      // The sentence ended before the apostrophe: one more word than the
      // sentence holds makes the dispatcher end it here. A full record ends
      // it the same way.
      if (sentence_->word_count >= kTppMaxWords) return 0;
      ++sentence_->word_count;
      return Taken();
    }
    // Only a clitic brings its letters along; the other two joins end at the apostrophe itself.
    const uint32_t end = join == Join::kClitic ? next.end : tok_.end;
    const uint32_t taken = join == Join::kClitic ? tok_.consumed + next.consumed : tok_.consumed;
    Rewrite(joined, end, join == Join::kS);
    return static_cast<int32_t>(taken);
  }

  // The last word written again with the joined text and its new end.
  void Rewrite(const std::string& joined, uint32_t end, bool keep_class2) {
    // The sentence must hold at least one word; AttachedApostrophe returns earlier when there is
    // none.
    const int32_t index = sentence_->word_count - 1;
    EngTPPWord& word = sentence_->words[index];
    // The number of new characters: "Company" with 7 growing to "Company's" with 9 gives 2.
    const uint32_t appended = static_cast<uint32_t>(joined.size()) - word.text_length;
    if (word.category == kCategoryUserDict) {
      // The entry keeps its pronunciation; the analyser reads the clitic.
      if (word.clitic_offset == 0 && word.clitic_length == 0) word.clitic_offset = static_cast<int32_t>(word.text_length);
      // Added up rather than set, so a further join extends the clitic that is already there.
      word.clitic_length += static_cast<int32_t>(appended);
      std::memcpy(word.text, joined.c_str(), joined.size() + 1);
      word.text_length = static_cast<uint32_t>(joined.size());
      word.end = end;
      // No insert runs on this path, so the sentence's own end position has to be moved here.
      sentence_->consumed = end;
      // Entries with the same start were written for the same piece of input. They get the new end
      // too, going back until the first entry with another start.
      for (int32_t i = index - 1; i >= 0 && sentence_->words[i].start == sentence_->words[i + 1].start; --i) {
        sentence_->words[i].end = end;
      }
      return;
    }
    // Start, class and category are saved first because ClearWordEntry empties the entry they are
    // read from.
    const uint32_t start = word.start;
    const uint8_t class2 = keep_class2 ? word.class2 : 'D';
    const int32_t category = word.category;
    ClearWordEntry(&word);
    // Stepping the count back makes the insert below write into the slot just cleared instead of
    // adding a second word.
    sentence_->word_count = static_cast<int16_t>(index);
    InsertWord2Sent(sentence_, joined.c_str(), start, end, 'A', class2, category);
  }

  int32_t AttachedQuote(char quote) {
    if (!TokenExists(next_)) return Taken();
    if (next_.blanks <= 1 && IsWh(next_)) return Pause();
    if (quote == '"' && next_.blanks <= 1 && IsConjunction(next_)) return Pause();
    return Taken();
  }

  // Says the comparison only when a number follows. Between other short operands it sets a break,
  // and elsewhere, as in markup, the sign is dropped.
  int32_t Comparison(char sign) {
    const bool less = sign == '<';
    EngTPPToken examined = next_;
    uint32_t end = tok_.end;
    uint32_t taken = tok_.consumed;
    const char* words = less ? "less than" : "greater than";
    // With "<=" or ">=" the token to examine is the one behind the equals sign, and the end and
    // the bytes taken grow to match.
    if (IsOneSign(next_, '=') && TokenAttached(next_)) {
      words = less ? "less than or equal to" : "greater than or equal to";
      end = next_.end;
      taken += next_.consumed;
      examined = After(next_, kScanSymbol);
    }
    const bool has_prev = TokenExists(prev_);
    const EngTPPWord* last = sentence_->word_count > 0 ? &sentence_->words[sentence_->word_count - 1] : nullptr;
    // False when the token before was skipped or read as part of something longer, so the sign is
    // not tied to a word that is missing from the record.
    const bool prev_is_last = has_prev && last != nullptr && last->end == prev_.end;
    bool say = false;
    // A signed or priced number such as "< $5" or "> -3", also at the very start. The length test
    // also matters for strchr, which would find the terminating NUL of an empty text.
    if (examined.length == 1 && std::strchr("$+-", examined.text[0]) != nullptr && examined.blanks <= 2 &&
        (!has_prev || IsLettersOrDigits(prev_))) {
      const EngTPPToken digits = After(examined, kScanSymbol);
      say = digits.type == kTokenDigits && digits.blanks <= 2;
    }
    // A plain number needs a word or number before it: "x < 10" and "5<=10" are said.
    if (!say && prev_is_last && IsLettersOrDigits(prev_) && tok_.blanks <= 1 && examined.type == kTokenDigits &&
        examined.blanks <= 1) {
      say = true;
    }
    if (say) return Say(words, 'S', 'D', tok_.start, end, taken);
    // This test uses next_ and takes only the sign itself, so an equals sign behind it is left for
    // the next call.
    if (prev_is_last && IsOneLetterOrDigits(prev_) && tok_.blanks <= 1 && next_.blanks <= 1 &&
        IsLetterDigitOrSign(next_)) {
      return Pause();
    }
    return Taken();
  }

  // Marks written in round brackets: a plural ending on its word
  // ("file(s)") and the registered and trade marks ("Microsoft(R)"), which
  // are not read; "(C)" before a year, "by" or a name is the copyright sign.
  // -1 when the bracket holds none of these.
  int32_t BracketedMark() {
    if (tok_.text[0] != '(') return -1;
    const char* inside = text_ + (tok_.end - offset_);
    const char* close = std::strchr(inside, ')');
    // Only one or two characters may stand between the brackets. The test also turns away "()" and
    // a bracket that is never closed.
    if (close == nullptr || close - inside > 2 || close == inside) return -1;
    const std::string mark(inside, close);
    // The token, the characters inside and the closing bracket: for "(es)" that is the opening
    // bracket's bytes plus 2 plus 1.
    const auto taken = static_cast<int32_t>(tok_.consumed + mark.size() + 1);
    const bool attached = tok_.blanks == 0 && prev_.type == kTokenLetters;
    if (attached && (mark == "s" || mark == "es" || mark == "R" || mark == "r" || mark == "TM" || mark == "tm")) {
      return taken;
    }
    if (mark == "C" || mark == "c") {
      const char* after = close + 1;
      while (*after == ' ') ++after;
      // Two characters are enough to take it for a year: a 1 or 2 and one more digit.
      const bool year = after[0] >= '1' && after[0] <= '2' && after[1] >= '0' && after[1] <= '9';
      // The third character must not be a letter, so "by" counts and "bytes" does not.
      const bool by = (after[0] == 'b' || after[0] == 'B') && (after[1] == 'y' || after[1] == 'Y') &&
                      !((after[2] >= 'a' && after[2] <= 'z') || (after[2] >= 'A' && after[2] <= 'Z'));
      if (after != close + 1 && (year || by)) {
        if (TokenIsI(prev_, "copyright")) return taken;
        return Say("copyright", 'S', 'D', tok_.start, static_cast<uint32_t>(tok_.end + mark.size() + 1), taken);
      }
    }
    return -1;
  }

  int32_t Bracket() {
    // Must come before the length test below, which could otherwise leave out "(C)" as short
    // bracketed text.
    const int32_t mark = BracketedMark();
    if (mark >= 0) return mark;
    const int32_t d = GetCloseParenthesis(text_ + (tok_.end - offset_));
    // Zero means that no closing bracket was found; then only the opening one is taken and the
    // text behind it is read.
    if (d == 0) return Taken();
    const uint32_t limit = sentence_->parenthesis_chars;
    // A limit of 0 leaves out every closed bracket. With a limit of 10, a distance of 9 is skipped
    // as a whole, while at 10 a break is set and the content is read.
    if (limit == 0 || limit > static_cast<uint32_t>(d)) return static_cast<int32_t>(tok_.consumed) + d;
    return Pause();
  }

  int32_t Colon() {
    if (tok_.blanks > 1) return Taken();
    // In a chain such as "1:2:3" the second colon finds the first one two tokens back and sets no
    // break.
    if (IsOneSign(prevprev_, ':')) return Taken();
    if (prev_.type == kTokenDigits && IsAllDigit(prev_.text) != 0) {
      // Two numbers with equal spacing around the colon, as in "3:2", belong together and get no
      // break.
      if (next_.type == kTokenDigits && IsAllDigit(next_.text) != 0 && next_.blanks == tok_.blanks) return Taken();
      if (!TokenExists(next_)) return Taken();
      return Pause();
    }
    if (prev_.type == kTokenLetters) return Pause();
    return Taken();
  }

  EngTPPSent* sentence_;
  const EngTPPToken& tok_;
  const char* text_;
  uint32_t offset_;
  int32_t sentence_end_;
  EngTPPToken prevprev_{};
  EngTPPToken prev_{};
  EngTPPToken next_{};
};

}  // namespace

// Scans into the caller's token even when the result is -1. Say-as tags and high characters are
// taken without a word; a high character gets its name only between quotes, where OpeningQuote
// reads it.
int32_t EngTPP_IsSymbol(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset,
                        int32_t sentence_end) {
  GetEojeolSameType(token, text, offset, kScanSymbol, sentence->user_dict, text - offset);
  if (token->type == kTokenSayAsOpen || token->type == kTokenSayAsClose) return static_cast<int32_t>(token->consumed);
  if (token->length == 0 || (token->type != kTokenSigns && token->type != kTokenHighChar)) return -1;
  if (token->type == kTokenHighChar) return static_cast<int32_t>(token->consumed);
  SymbolReader reader(sentence, *token, text, offset, sentence_end);
  if (token->length == 2) return reader.TwoBytes();
  if (token->length >= 3) return reader.Run();
  return reader.OneSign();
}

}  // namespace qx::eng
