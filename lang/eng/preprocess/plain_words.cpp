/*
 * Writes plain words of the text into the sentence: capitals with a plural or agent ending, lone
 * vowels that must be spelled, hyphenated words and ordinary words. The two rule functions read a
 * token at the given offset, pick one of the sentence's word writers and answer with the bytes
 * consumed, -1 when nothing here applies, or 0 when a writer fails. Both take text - offset as the
 * start of the whole text, so text must point into that buffer at exactly offset. The remaining
 * functions test and cut words of mixed case, and check and write short variable names.
 */
#include "lang/eng/preprocess/plain_words.h"

#include <cstring>
#include <string>
#include <string_view>

#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/eta_common.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "lang/eng/analysis/word_tests.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/token_helpers.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/word_writers.h"

namespace qx::eng {
namespace {

// The length is tested first, so an empty token matches nothing, whatever its text holds.
bool Is(const EngTPPToken& token, const char* text) { return token.length > 0 && std::strcmp(token.text, text) == 0; }
bool IsI(const EngTPPToken& token, const char* text) {
  return token.length > 0 && zr_strcasecmp(token.text, text) == 0;
}
bool Exists(const EngTPPToken& token) { return token.type != kTokenNone && token.type != kTokenEnd; }
bool Attached(const EngTPPToken& token) { return token.blanks == 0; }
bool IsSignToken(const EngTPPToken& token) { return token.type == kTokenSigns || token.type == kTokenMark; }

// The token at `text` read in mode 0.
EngTPPToken Next(const EngTPPSent* sentence, const char* text, uint32_t offset, const char* text_begin) {
  EngTPPToken token;
  GetEojeolSameType(&token, text, offset, kScanGeneral, sentence->user_dict, text_begin);
  return token;
}

// The hyphenated word of a plain-word token, and the hyphen mode of its
// writer: 2 after a known prefix, 1 otherwise; 0 for no such word.
int32_t LinkedWordKind(const char* word) {
  // Only the first hyphen is looked at: it needs something on both sides, so "-like" and "pre-"
  // give 0. The part before it decides between the two modes.
  const char* hyphen = std::strchr(word, '-');
  if (hyphen == nullptr || hyphen == word || hyphen[1] == '\0') return 0;
  if (zr_strcasecmp(word, "can't-miss") == 0) return 0;
  const std::string prefix(word, static_cast<size_t>(hyphen - word));
  return IsPREFIX(prefix.c_str()) != 0 ? kHyphenMarksBoundary : kHyphenKeepBoundaries;
}

// Writes the single vowel of the word rule spelled.
int32_t Spell(EngTPPSent* sentence, const EngTPPToken& vowel) {
  // The result keeps three outcomes apart: 0 is a failed insert, a positive number is the bytes
  // consumed, and -1 replaces a zero length so that it can't be read as a failure.
  if (InsertWord2Sent(sentence, vowel.text, vowel.start, vowel.end, 'A', 'S', kCategoryPlainWord) == 0) return 0;
  return vowel.consumed > 0 ? static_cast<int32_t>(vowel.consumed) : -1;
}

// The rules for a lone vowel letter V at `text`.
int32_t VowelRule(EngTPPSent* sentence, const EngTPPToken& v, const char* text, uint32_t offset) {
  // The rules run in order and the first that decides returns, so moving one changes the reading.
  // A letter that no rule claims gives -1 and nothing is written for it.
  const char* text_begin = text - offset;
  EngTPPToken prevprev{};
  EngTPPToken prev{};
  char words[60];
  // Fetches up to two preceding tokens. The distance back from the letter gives the offset at
  // which they are read again; when it is 0, both tokens stay in their zeroed state.
  const uint32_t distance = GetMultiPrevEojeol(words, text_begin, text, 2);
  if (distance > 0) GetPrevPrevToken(&prevprev, &prev, words, offset - distance, kScanGeneral);
  const bool capital = TppIsUpper(v.text[0]);
  const char* after = text + v.consumed;
  const uint32_t after_offset = offset + v.consumed;

  // 1. A letter in brackets, quotes or between hyphens.
  static constexpr const char* kOpeners = "<([{-'\"";
  // The length test also keeps strchr from matching the terminating NUL of an empty token, which
  // it would otherwise find in the list.
  if (Exists(prev) && prev.length == 1 && std::strchr(kOpeners, prev.text[0]) != nullptr && Attached(v)) {
    const char opener = prev.text[0];
    const char closer = opener == '<' ? '>' : opener == '(' ? ')' : opener == '[' ? ']' : opener == '{' ? '}' : opener;
    const EngTPPToken next = Next(sentence, after, after_offset, text_begin);
    const bool closed = Attached(next) && next.length == 1 && next.text[0] == closer;
    if (closed && closer != '-') return Spell(sentence, v);
    if (closed) {
      // A letter between hyphens is left alone when the word before the first hyphen has already
      // been written as a currency or measure. Equal end offsets show that the last written word
      // came from that very token. A number there also refuses it, so "5-A-" gives -1 here and
      // never reaches rule 3.
      if (Exists(prevprev) && Attached(prev) && sentence->word_count > 0) {
        const EngTPPWord& last = sentence->words[sentence->word_count - 1];
        if ((last.category == kCategoryCurrency || last.category == kCategoryMeasure) && last.end == prevprev.end) {
          return -1;
        }
      }
      return prevprev.type == kTokenDigits ? -1 : Spell(sentence, v);
    }
    // A letter after a hyphen without a closing one goes on to the rules
    // below ("5-A"); any other opener needs its closer.
    if (opener != '-') return -1;
  }
  // 2. "vitamin A", "4 E".
  if (capital && v.blanks <= 1 && Exists(prev) && (prev.type == kTokenDigits || IsAllLower(prev.text) != 0)) {
    return Spell(sentence, v);
  }
  // 3. "5-A".
  if (prevprev.type == kTokenDigits && Is(prev, "-") && IsSignToken(prev) && Attached(prev) && Attached(v)) {
    return Spell(sentence, v);
  }
  // 4. "A4".
  const EngTPPToken next = Next(sentence, after, after_offset, text_begin);
  if (next.type == kTokenDigits && Attached(next)) return Spell(sentence, v);
  // 5. "Type A blood".
  if (capital && v.blanks <= 1 && prev.type == kTokenLetters && TppIsUpper(prev.text[0]) &&
      next.type == kTokenLetters && next.blanks <= 1 && IsAllLower(next.text) != 0) {
    return Spell(sentence, v);
  }
  // 6. A sign attached after the letter.
  if (!IsSignToken(next) || !Attached(next)) return -1;
  // The token after the sign separates cases such as "e-mail" from "E-flat". For a sign outside
  // the list below it must be a number attached to the sign: "A/4" is spelled, "a/b" is not.
  const EngTPPToken next2 = Next(sentence, after + next.consumed, after_offset + next.consumed, text_begin);
  if (next.length == 1 && std::strchr("-+*$&~#_=|\\;:.)>)]}", next.text[0]) != nullptr) {
    if (next.text[0] == '-' && Attached(next2)) {
      // With an attached hyphen, "e-mail" and "e-commerce" are refused in either case, and so is
      // "a" before a part of two or more characters, as in "a-ha". "E-flat" passes both tests and
      // its letter is spelled.
      if ((v.text[0] == 'e' || v.text[0] == 'E') && (IsI(next2, "mail") || IsI(next2, "commerce"))) return -1;
      if ((v.text[0] == 'a' || v.text[0] == 'A') && next2.length >= 2) return -1;
    }
    return Spell(sentence, v);
  }
  return next2.type == kTokenDigits && Attached(next2) ? Spell(sentence, v) : -1;
}

}  // namespace

// Reads its own token and leaves the caller's untouched. Anything other than a letter token gives
// -1, as does a word that is neither capitals with an ending nor a single vowel letter.
int32_t EngTPP_IsWordRule(EngTPPSent* sentence, EngTPPToken* /*token*/, const char* text, uint32_t offset) {
  EngTPPToken tok;
  if (GetEojeolSameType(&tok, text, offset, kScanGeneral, sentence->user_dict, text - offset) == 0 ||
      tok.type != kTokenLetters) {
    return -1;
  }
  const std::string_view word(tok.text, tok.length);
  // Plural and agent forms of capitals.
  struct Ending {
    std::string_view suffix;
    size_t min_length;
    const char* clitic;
  };
  // Longest ending first, so "ABCers" becomes "ABC'ers" and isn't cut at its final "s". Each
  // minimum length leaves a stem of at least two characters, which keeps "As", "Is" and "Her" out.
  // The endings match in lower case only, while the stem must be upper case: "CDs" is written as
  // "CD's", but "Others" fails for each ending.
  static constexpr Ending kEndings[] = {{"ers", 5, "'ers"}, {"er", 4, "'er"}, {"s", 3, "'s"}};
  for (const Ending& ending : kEndings) {
    if (word.size() < ending.min_length || !word.ends_with(ending.suffix)) continue;
    const std::string stem(word.substr(0, word.size() - ending.suffix.size()));
    if (IsAllAlpha4ConcatApos(stem.c_str()) == 0 || IsAllUpperCase(stem.c_str()) == 0) continue;
    const std::string written = stem + ending.clitic;
    if (InsertWord2Sent(sentence, written.c_str(), tok.start, tok.end, 'A', 'D', kCategoryPlainWord) == 0) return 0;
    return static_cast<int32_t>(tok.consumed);
  }
  if (word.size() != 1 || !EtaIsVowelLetter(tok.text[0])) return -1;
  return VowelRule(sentence, tok, text, offset);
}

// Fills the caller's token, which stays filled on return. Only an empty token gives -1. A token
// that isn't letters is consumed with no word written, so the caller still moves forward.
int32_t EngTPP_IsEnglish(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset) {
  GetEojeolSameType(token, text, offset, kScanPlainWord, sentence->user_dict, text - offset);
  if (token->length == 0) return -1;
  const auto taken = static_cast<int32_t>(token->consumed);
  if (token->type != kTokenLetters) return taken;  // taken without a word

  int32_t written = 1;
  const int32_t hyphen_mode = LinkedWordKind(token->text);
  if (hyphen_mode != 0) {
    TaggerDicData entry;
    // The dictionary is asked for the whole hyphenated word before it is split. A stored
    // pronunciation comes first, then the flag that has the word written in one piece; an entry
    // with neither is written as linked parts, like an unlisted word.
    if (LookupTaggerDic(token->text, &entry, &sentence->tagger->cache) == 1) {
      if (entry.count > 0) {
        written = InsertPron2Sent(sentence, token->text, entry.prons[0], token->start, token->end, 'A', 'Y',
                                  kCategoryPlainWord);
      } else if (entry.flags[kDictFlag128] != 0) {
        written = InsertWord2Sent(sentence, token->text, token->start, token->end, 'A', 'A', kCategoryPlainWord);
      } else {
        written = InsertLinkedWord2Sent(sentence, token->text, token->start, token->end, 'A', 'D',
                                        kCategoryPlainWord, hyphen_mode);
      }
    } else {
      EngTPPToken next;
      GetEojeolSameType(&next, text + token->consumed, offset + token->consumed, kScanPlainWord, sentence->user_dict,
                        text - offset);
      // An unlisted hyphenated word directly followed by "@" is taken as the start of an address
      // and goes to the URL writer. With a blank before the "@" it is written as linked parts.
      if (next.length == 1 && next.text[0] == '@' && next.blanks == 0) {
        written = InsertURL2Sent(sentence, token->text, token->start, token->end, 'A', 'D');
      } else {
        written = InsertLinkedWord2Sent(sentence, token->text, token->start, token->end, 'A', 'D',
                                        kCategoryPlainWord, hyphen_mode);
      }
    }
  } else {
    written = InsertWord2Sent(sentence, token->text, token->start, token->end, 'A',
                              token->converted_mark > 0 ? 'X' : 'D', kCategoryPlainWord);
  }
  return written == 0 ? 0 : taken;
}

// Cuts the next piece from word at *position, advances the position and returns the piece's
// length, 0 at the end or for a position outside 0 to limit. A piece is a run of capitals followed
// by small letters: "NewYork" gives "New", then "York", while "USAToday" stays whole because no
// small letter comes before the "T". The limit checks only the starting position, so out needs
// room for the longest piece and its NUL.
int32_t ENGTPP_SplitWord4MixedWord(char* out, const char* word, int32_t* position, int32_t limit) {
  out[0] = '\0';
  int32_t at = *position;
  if (at < 0 || at > limit || word[at] == '\0') return 0;
  int32_t n = 0;
  bool small = !TppIsUpper(word[at]);
  // The first character is taken whatever it is, so each successful call advances and a loop over
  // the pieces ends even at a digit or a stray apostrophe.
  out[n++] = word[at++];
  for (;;) {
    const char c = word[at];
    if (c == '\0') break;
    if (!small && TppIsLetter(c)) {
      if (TppIsLower(c)) small = true;
      out[n++] = c;
      ++at;
      continue;
    }
    if (small && TppIsLower(c)) {
      out[n++] = c;
      ++at;
      continue;
    }
    if (small && c == '\'') {
      // A possessive stays with its piece when a capital follows: "Bob'sBurgers" gives "Bob's" and
      // "Burgers". In "Boys'Club" the apostrophe belongs to neither piece, so the position steps
      // over it. Any other apostrophe ends the piece and begins the next one.
      if (word[at + 1] == 's' && TppIsUpper(word[at + 2])) {
        out[n++] = '\'';
        out[n++] = 's';
        at += 2;
      } else if (word[at - 1] == 's' && TppIsUpper(word[at + 1])) {
        ++at;  // the apostrophe is passed over
      }
    }
    break;
  }
  out[n] = '\0';
  *position = at;
  return n;
}

// Writes a variable or short expression token by token, each word carrying the same start and end,
// those of the whole. For "x2" the letter is spelled and the number read as a cardinal. Words
// already written stay in the sentence when a later token fails.
int32_t InsertVariable2Sent(EngTPPSent* sentence, const char* text, uint32_t start, uint32_t end) {
  uint32_t position = 0;
  for (;;) {
    EngTPPToken token;
    const uint32_t taken = GetEojeolSameType(&token, text + position, start + position, kScanGeneral,
                                             sentence->user_dict);
    if (taken == 0 || token.type == kTokenEnd) break;
    position += taken;
    int32_t written = -1;
    if (token.type == kTokenLetters && IsAllAlpha(token.text) != 0) {
      written = InsertWord2Sent(sentence, token.text, start, end, 'A', 'S', kCategoryExpression);
    } else if (token.type == kTokenDigits && IsAllNumber(token.text) != 0) {
      char reading[256];
      Convert2Cardinal(reading, token.text, 0);
      written = InsertString2Sent(sentence, reading, start, end, 'D', 'D', kCategoryExpression);
    } else {
      // Anything but pure letters or digits must be found in the superscript table. Without a row,
      // written is still -1 and the function stops with that value.
      const int32_t row = BinSearchStrMapTable(ENGTPP_MSR_SUPERSCRIPTION_TBL, token.text,
                                               ENGTPP_MSR_SUPERSCRIPTION_TBLLEN, 'I');
      if (row >= 0) {
        written = InsertString2Sent(sentence, ENGTPP_MSR_SUPERSCRIPTION_TBL[row].value, start, end, 'S', 'D',
                                    kCategoryExpression);
      }
    }
    if (written <= 0) return written;
  }
  return static_cast<int32_t>(std::strlen(text));
}

// The answer is more than yes or no: a non-zero value is the hyphen mode that the linked-word
// writer takes.
int32_t ENGTPP_IsLinkedWord(const char* word) { return LinkedWordKind(word); }

// Looks for a capital followed by a small letter, and later a small letter followed by a capital.
// "NewYork" passes at "wY"; "iPhone" fails because its only step up to a capital comes before the
// first such pair. Names in "Mac" or "Mc" are refused in any case, and so is "Machine".
int32_t ENGTPP_IsMixedWord(const char* word, int32_t length) {
  if (zr_strncasecmp(word, "Mac", 3) == 0 || zr_strncasecmp(word, "Mc", 2) == 0) return 0;
  const int32_t n = std::min<int32_t>(length, static_cast<int32_t>(std::strlen(word)));
  bool counted = false;
  for (int32_t i = 1; i < n; ++i) {
    const char before = word[i - 1];
    const char c = word[i];
    if (TppIsUpper(before) && TppIsLower(c)) {
      // A second capital-small pair reached without a small letter directly before its capital
      // means something else separates the parts, as in "Ab-Cd".
      if (counted) return 0;
      counted = true;
    } else if (TppIsLower(before) && TppIsUpper(c) && counted) {
      for (int32_t k = 0; k < n; ++k) {
        if (TppIsLetter(word[k])) continue;
        // Apart from letters, only the two apostrophe forms that the splitter handles are
        // accepted, so "NewYork2" is refused. The checks run left to right and stop at the first
        // mismatch, which keeps the look-ahead from passing the NUL.
        const bool clitic = word[k] == '\'' && word[k + 1] == 's' && TppIsUpper(word[k + 2]);
        const bool after_s = word[k] == '\'' && k > 0 && word[k - 1] == 's' && TppIsUpper(word[k + 1]);
        if (!clitic && !after_s) return 0;
      }
      return 1;
    }
  }
  return 0;
}

// Accepts an x of either case followed by nothing but digits: "x" and "X12" pass, "x1a" does not.
// Null gives 0.
int32_t IsValid_X_Variable(const char* text) {
  if (text == nullptr || (text[0] != 'x' && text[0] != 'X')) return 0;
  for (const char* p = text + 1; *p != '\0'; ++p) {
    if (!TppIsDigit(*p)) return 0;
  }
  return 1;
}

// Accepts one to five characters, each a digit or one of the six small letters, so "2ab" passes
// and so does a bare number such as "12". Capitals fail. Unlike the x test above, text must not be
// null.
int32_t IsValidVariable(const char* text) {
  const size_t length = std::strlen(text);
  if (length < 1 || length > 5) return 0;
  for (size_t i = 0; i < length; ++i) {
    if (std::strchr("abcxyz", text[i]) == nullptr && !TppIsDigit(text[i])) return 0;
  }
  return 1;
}

}  // namespace qx::eng
