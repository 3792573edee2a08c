#include "lang/cfr/preprocess/sentence_end.h"

#include <algorithm>
#include <cstring>

#include "lang/cfr/preprocess/entity_context.h"
#include "lang/cfr/preprocess/lookback.h"
#include "lang/cfr/preprocess/number_reading.h"
#include "lang/cfr/preprocess/telephone_reader.h"
#include "lang/cfr/preprocess/tpp_record.h"
#include "lang/cfr/preprocess/tpp_tables.h"
#include "lang/cfr/preprocess/tpp_utils.h"

namespace qx::cfr {

namespace {

constexpr int32_t kBoundaryYes = 'P';
constexpr int32_t kBoundaryNo = 'N';
constexpr int32_t kBoundaryUndecided = 'A';

bool AsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool AsciiLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsAlnum(char c) { return AsciiUpper(c) || AsciiLower(c) || (c >= '0' && c <= '9'); }

bool IsSingle(const CFrTPPToken& token, char sign) { return token.length == 1 && token.text[0] == sign; }

// A word past its elided article or preposition ("AT" of "d'AT").
const char* AfterElision(const char* text) {
  const char* apostrophe = std::strrchr(text, '\'');
  return apostrophe != nullptr ? apostrophe + 1 : text;
}

// Whether a word is one to three capital letters ("H", "AT").
bool ShortCapitals(const char* text, size_t length) {
  return length >= 1 && length <= 3 && std::all_of(text, text + length, [](char c) { return c >= 'A' && c <= 'Z'; });
}

CFrTPPWord* LastWord(CFrTPPSent* record) {
  return record->word_count > 0 ? &record->words[record->word_count - 1] : nullptr;
}

uint32_t BoundaryOfSign(char sign) {
  switch (sign) {
    case '?': return kBoundaryQuestion;
    case '!': return kBoundaryExclamation;
    default: return kBoundaryPeriod;
  }
}

void SetBoundaryOnce(CFrTPPWord* word, uint32_t boundary) {
  if (word != nullptr && word->boundary == kBoundaryNone) word->boundary = boundary;
}

// The end of the input a token covers (its text may be shorter).
uint32_t InputEnd(const CFrTPPToken& token) { return token.start + (token.consumed - token.blanks); }

// 1 for four digits starting with 1 to 9: certainly a year.
bool IsCertainYear(const char* text) {
  return std::strlen(text) == 4 && text[0] >= '1' && text[0] <= '9' && IsAsciiDigit(static_cast<uint8_t>(text[1])) &&
         IsAsciiDigit(static_cast<uint8_t>(text[2])) && IsAsciiDigit(static_cast<uint8_t>(text[3]));
}

bool IsAllDigits(const char* text) {
  if (text == nullptr || text[0] == '\0') return false;
  for (const char* p = text; *p != '\0'; ++p) {
    if (!IsAsciiDigit(static_cast<uint8_t>(*p))) return false;
  }
  return true;
}

// Whether the word glued after a period is in lower case or in capitals
// ("gz", "NET"), not a capitalised word that starts a sentence.
bool ExtensionWord(const CFrTPPToken& next) {
  if (next.blanks != 0 || next.length == 0) return false;
  if (AsciiLower(next.text[0])) return true;
  if (next.length < 2) return false;
  for (uint32_t i = 0; i < next.length; ++i) {
    if (!AsciiUpper(next.text[i])) return false;
  }
  return true;
}

// A period after a blank, the text's start or an opening bracket or quote
// that starts a word in lower case or in capitals: the period of a file's
// extension or of a name (".gz", ".bashrc", "(.deb)", ".NET").
bool ExtensionPeriod(const CFrTPPToken& token, const char* text, uint32_t offset) {
  if (!IsSingle(token, '.')) return false;
  if (token.blanks == 0 && token.start != 0 && !OpensWordAfter(static_cast<uint8_t>((text - offset)[token.start - 1]))) {
    return false;
  }
  CFrTPPToken next{};
  GetEojeolSameType(&next, text + token.consumed, offset + token.consumed, kModeBoundary);
  return ExtensionWord(next);
}

// Whether the period or two start a path from the current or the parent
// directory ("./configure", "../lib"): glued to the slash after them, after
// a blank, the text's start, an opening bracket or a quote.
bool PathStartPeriods(const CFrTPPToken& token, const char* text, uint32_t offset) {
  if (std::strcmp(token.text, ".") != 0 && std::strcmp(token.text, "..") != 0) return false;
  if (text[token.consumed] != '/') return false;
  return token.start == 0 || OpensWordAfter(static_cast<uint8_t>((text - offset)[token.start - 1]));
}

// The endings written in parentheses after a word for its feminine or its
// plural ("le(s)", "module(s)", "inscrit(e)s", "ancien(ne)",
// "conseiller(ère)", "préposé(e)s"): not said.
// Returns the bytes they take after the '(' (with the ')' and a glued "s"),
// or 0 when no such ending follows.
int32_t InclusiveEnding(const char* text, uint32_t offset) {
  static constexpr const char* kEndings[] = {"s", "e", "es", "ne", "le", "te", "ve", "se", "euse", "rice", "\xE8re"};
  CFrTPPToken ending{};
  const uint32_t ending_used = GetEojeolSameType(&ending, text, offset, kModeSymbol);
  bool known = false;
  for (const char* e : kEndings) known = known || std::strcmp(ending.text, e) == 0;
  if (!known || ending.blanks != 0) return 0;
  CFrTPPToken close{};
  const uint32_t close_used = GetEojeolSameType(&close, text + ending_used, offset + ending_used, kModeSymbol);
  if (!IsSingle(close, ')') || close.blanks != 0) return 0;
  uint32_t used = ending_used + close_used;
  CFrTPPToken plural{};
  const uint32_t plural_used = GetEojeolSameType(&plural, text + used, offset + used, kModeSymbol);
  if (plural.blanks == 0 && std::strcmp(plural.text, "s") == 0) used += plural_used;
  return static_cast<int32_t>(used);
}

// A sign standing alone between blanks after a determiner or a noun that
// names signs is the sign itself, named ("le ! n'a pas", "le caractère #
// débute"); so is one after a verb, a conjunction or a preposition that
// lists it ("si l'indice est @ ou *,", "indicés par @ et *", "sauf @ et"),
// and one after a sign so named and a comma, in a list of signs ("les
// caractères @, |, /"). A comma or the end of the text may follow it.
// Quotes, brackets and the signs that end or cut phrases are not named. 1
// when written, 0 when the record is full, -1 otherwise.
int32_t WriteLoneSign(CFrTPPSent* record, const CFrTPPToken& token, const char* text) {
  static constexpr const char* kBefore[] = {"caract\xE8re", "caract\xE8res", "de", "des", "du", "est", "et", "la", "le", "les",
                                            "op\xE9rateur", "op\xE9rateurs", "ou", "par", "sauf", "si", "signe", "symbole",
                                            "un", "une"};
  const CFrTPPWord* last = LastWord(record);
  // One sign, or a shell operator of two or three ("&&", "||", ";;", ";&",
  // ";;&"), each of its signs named.
  const bool one = token.length == 1 && std::strchr("!#$%&*+/<=>?@\\^_|~;`", token.text[0]) != nullptr;
  // A colon or a double quote is one more of a list of signs only between
  // its commas ("\\, |, /, :, ?, \", *").
  const bool list_only = token.length == 1 && (token.text[0] == ':' || token.text[0] == '"');
  const bool shell_operator = token.length >= 2 && token.length <= 3 &&
                              std::all_of(token.text, token.text + token.length,
                                          [](char c) { return c == ';' || c == '&' || c == '|'; });
  const auto operator_sign = [](uint8_t c) { return c == ';' || c == '&' || c == '|'; };
  if ((!one && !shell_operator && !list_only) || last == nullptr) return -1;
  // The rest of an operator whose first signs were named ("&" of ";;&").
  const bool glued = token.blanks == 0 && token.start > 0 && last->category == kCategorySymbol &&
                     last->end == token.start && operator_sign(static_cast<uint8_t>(text[-1])) &&
                     std::all_of(token.text, token.text + token.length,
                                 [&operator_sign](char c) { return operator_sign(static_cast<uint8_t>(c)); });
  if (!glued && (token.blanks == 0 || last->end >= token.start)) return -1;
  // A sign after a sign so named (the dollar of "$" and the backslash the
  // operator reader names among them) and a comma is one more of a list.
  const bool listed = (last->category == kCategorySymbol || last->category == kCategoryCurrency ||
                       last->category == kCategoryOperator) &&
                      last->boundary == kBoundaryComma;
  if (last->category != kCategoryWord && !listed && !glued) return -1;
  const auto after = static_cast<uint8_t>(text[token.consumed]);
  if (list_only && (!listed || after != ',')) return -1;
  const bool operator_follows = operator_sign(after) && operator_sign(static_cast<uint8_t>(token.text[0]));
  if (after != ' ' && after != '\t' && after != 0xA0 && after != ',' && after != 0 && !operator_follows) return -1;
  // A semicolon alone before a blank or the end is the text's own ("les
  // caractères ; importer"); one of a list of signs touches its comma.
  if (IsSingle(token, ';') && after != ',' && !operator_follows) return -1;
  if (!listed && !glued && std::none_of(std::begin(kBefore), std::end(kBefore),
                              [last](const char* word) { return zr_strcasecmp(AfterElision(last->text), word) == 0; })) {
    return -1;
  }
  for (uint32_t i = 0; i < token.length; ++i) {
    const int32_t row =
        BinSearchCharMapTable(CFRTPP_SPECIAL_CHAR_TBL, static_cast<uint8_t>(token.text[i]), CFRTPP_SPECIAL_CHAR_TBLLEN);
    if (row < 0) return -1;
    if (InsertString2Sent(record, CFRTPP_SPECIAL_CHAR_TBL[row].name, token.start + i, token.start + i + 1, 'S', 'D',
                          kCategorySymbol) == 0) {
      return 0;
    }
  }
  return 1;
}

// Whether `at` lies inside a bracket or a brace the text opened before it
// and has not closed yet: there a bar parts alternatives ("[-h|--help]",
// "{start | stop}").
bool InsideAlternatives(const char* sentence, uint32_t at) {
  bool bracket = false;
  bool brace = false;
  for (uint32_t i = 0; i < at; ++i) {
    const char c = sentence[i];
    if (c == '[') bracket = true;
    if (c == ']') bracket = false;
    if (c == '{') brace = true;
    if (c == '}') brace = false;
  }
  return bracket || brace;
}

// The bar of a command line's pipe, or the two of its "or" ("dpkg -L
// paquet|grep man", "lscpu | less", "\xAB || true \xBB"), before a word and
// after a word, a number or an opening quote: "barre verticale" for each;
// the two ampersands of its "and" likewise, "esperluette" each.
// Inside brackets or braces, or before an option, the bar parts alternatives
// and is not said.
// The filters a command's output is most often piped to.
bool IsPipedCommand(const char* word) {
  static constexpr const char* kCommands[] = {
      "awk",  "bash",   "bzip", "cat",   "column", "crontab", "cut",   "dd",    "debconf", "diff",   "dpkg",
      "egrep", "fgrep", "find", "grep",  "gunzip", "gzip",   "head",  "iconv", "less",    "lpr",    "more",
      "numfmt", "perl", "python", "script", "sed",  "sh",     "sort",  "stdbuf", "su",     "sudo",   "tac",
      "tail", "tee",    "tr",   "uniq",  "wc",     "xargs",  "xxd",   "xz",    "zcat"};
  return std::any_of(std::begin(kCommands), std::end(kCommands),
                     [word](const char* command) { return std::strcmp(word, command) == 0; });
}

int32_t WritePipe(CFrTPPSent* record, const CFrTPPToken& token, const char* text, uint32_t offset) {
  const bool bars = std::all_of(token.text, token.text + token.length, [](char c) { return c == '|'; });
  const bool ampersands = token.length == 2 && token.text[0] == '&' && token.text[1] == '&';
  if (token.type != kTokenSigns || (token.length != 1 && token.length != 2) || (!bars && !ampersands)) return -1;
  CFrTPPToken next{};
  GetEojeolSameType(&next, text + token.consumed, offset + token.consumed, kModeSymbol);
  if (next.type != kTokenLetters || next.blanks > 1) return -1;
  // One bar is a pipe before a command that reads its input; between other
  // words it parts alternatives ("yes|no", "identifiant|uid").
  if (token.length == 1 && !IsPipedCommand(next.text)) return -1;
  const char* sentence = text - offset;
  const CFrTPPWord* last = LastWord(record);
  CFrTPPToken previous{};
  const bool has_previous = GetPrevWordTokens(&previous, nullptr, sentence, token.start, kModeSymbol) > 0;
  if (!has_previous || token.blanks > 1) return -1;
  const bool after_word = (previous.type == kTokenLetters || previous.type == kTokenNumber) && last != nullptr &&
                          last->end == TokenInputEnd(previous);
  const bool after_quote =
      previous.length == 1 && (static_cast<uint8_t>(previous.text[0]) == 0xAB || previous.text[0] == '"');
  if (!after_word && !after_quote) return -1;
  if (InsideAlternatives(sentence, token.start)) return -1;
  for (uint32_t i = 0; i < token.length; ++i) {
    if (InsertString2Sent(record, bars ? "barre verticale" : "esperluette", token.start + i, token.start + i + 1, 'S',
                          'D', kCategorySymbol) == 0) {
      return 0;
    }
  }
  return 1;
}

}  // namespace

int32_t AdjustSBDRule(const CFrTPPToken* previous, const CFrTPPToken& sign, const CFrTPPToken& next) {
  const bool touching_sign = sign.blanks == 0;
  // A semicolon set apart from the word before and doubled, or followed by
  // a sign it touches, is a shell operator named in a list of signs
  // ("les opérateurs ;, &, && ou ||", "l'opérateur ;; est utilisé", "Si ;&
  // est"): it ends no sentence.
  if (!touching_sign && previous != nullptr && sign.length >= 1 && sign.text[0] == ';' &&
      (sign.length > 1 || (next.length > 0 && next.blanks == 0 && (next.text[0] == ',' || next.text[0] == ';' || next.text[0] == '&')))) {
    return kBoundaryNo;
  }
  if (sign.length == 1 && (sign.text[0] == '?' || sign.text[0] == '!' || sign.text[0] == ';') && touching_sign &&
      previous != nullptr) {
    return kBoundaryYes;
  }
  if (next.length == 0) return kBoundaryYes;
  if (next.blanks < 3 && next.type == kTokenBreak) return kBoundaryNo;
  if (next.blanks >= 2) return kBoundaryYes;
  const bool touching_period = IsSingle(sign, '.') && touching_sign;
  // A period between two words it touches is inside a name ("R.java",
  // "libm.so.6", "AX.25", "e.g"); one that starts a word in lower case or
  // in capitals after a blank starts a file's extension or a name (".gz",
  // ".NET").
  if (IsSingle(sign, '.') && next.blanks == 0 && IsAlnum(next.text[0]) &&
      ((previous != nullptr && touching_sign) || (!touching_sign && ExtensionWord(next)))) {
    return kBoundaryNo;
  }
  if (previous != nullptr && touching_period) {
    const char p = previous->text[0];
    const char n = next.text[0];
    if (AsciiUpper(p) && AsciiUpper(n) && next.blanks == 0) return kBoundaryNo;
    // A word in lower case after the period, accented or not, does not
    // start a sentence: the period is an abbreviation's ("1er dec. a 10 h"
    // with the a's grave accent).
    if (AsciiLower(p) && IsFrenchLower(static_cast<uint8_t>(n)) && next.blanks <= 1) return kBoundaryNo;
    if (IsAllAlpha(previous->text) != 0 && IsAllDigits(next.text) && next.blanks == 0) return kBoundaryNo;
  }
  if (previous != nullptr && previous->length == 1 && AsciiUpper(previous->text[0]) && touching_period &&
      next.length == 1 && next.blanks <= 1) {
    return AsciiUpper(next.text[0]) ? kBoundaryNo : kBoundaryUndecided;
  }
  return kBoundaryUndecided;
}

// The number of a standard named by a capital letter ("H.264", "X.509",
// "G.711", "X.25") is said without its period: three digits one by one ("H
// deux six quatre"), unless they are whole hundreds ("X.400", "X quatre
// cents"), and two as a number ("X vingt-cinq"). Returns the bytes used
// (the period and the number), 0 when the sentence is full, -1 for another
// kind of number.
int32_t ReadStandardNumber(CFrTPPSent* record, const CFrTPPToken& period, const CFrTPPToken& number,
                           const char* text) {
  if (number.type != kTokenNumber || number.length < 2 || number.length > 3 || number.text[0] == '0') return -1;
  if (IsAllNumber(number.text) == 0) return -1;
  const char* after = text + period.consumed + number.consumed;
  if (IsAlnum(after[0]) || ((after[0] == '.' || after[0] == ',') && IsAsciiDigit(static_cast<uint8_t>(after[1])))) {
    return -1;
  }
  char words[96] = {};
  if (number.length == 3 && std::strcmp(number.text + 1, "00") != 0) {
    for (uint32_t i = 0; i < number.length; ++i) {
      const char digit[2] = {number.text[i], '\0'};
      char word[16] = {};
      Convert2Cardinal(word, sizeof(word), digit, kGenderNone);
      AppendWord(words, sizeof(words), word);
    }
  } else {
    Convert2Cardinal(words, sizeof(words), number.text, kGenderNone);
  }
  if (words[0] == '\0') return -1;
  if (InsertString2Sent(record, words, number.start, number.end, 'S', 'D', kCategoryNumber) == 0) return 0;
  return static_cast<int32_t>(period.consumed + number.consumed);
}

int32_t CFrTPP_IsSBD(CFrTPPToken* token, const char* text, uint32_t offset) {
  const char* sentence = text - offset;
  CFrTPPToken previous{};
  const int32_t found = GetPrevWordTokens(&previous, nullptr, sentence, token->start, kModeBoundary);
  // The word before ends where the sign starts, or a blank lies between.
  CFrTPPToken next{};
  GetEojeolSameType(&next, text + token->consumed, offset + token->consumed, kModeBoundary);
  const int32_t rule = AdjustSBDRule(found > 0 ? &previous : nullptr, *token, next);
  return rule == kBoundaryNo ? kBoundaryNo : kBoundaryYes;
}

int32_t CFrTPP_IsSentEnd(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset) {
  CFrTPPWord* last = LastWord(record);
  const auto consumed = static_cast<int32_t>(token->consumed);
  if ((token->type == kTokenSentenceSign || token->type == kTokenBreak) && PathStartPeriods(*token, text, offset)) {
    const char* words = token->length == 2 ? "point point" : "point";
    return InsertString2Sent(record, words, token->start, token->start + token->length, 'S', 'D', kCategorySymbol) ==
                   0
               ? 0
               : -consumed;
  }
  // A question or exclamation mark glued after a lone dollar is a shell's
  // variable ("echo $?", "$!"): named, no sentence's end; not after an
  // amount's dollar sign ("20 $?").
  if (token->type == kTokenSentenceSign && token->length == 1 && (token->text[0] == '?' || token->text[0] == '!') &&
      token->blanks == 0 && token->start >= 1 && (text - offset)[token->start - 1] == '$' &&
      (token->start == 1 || !IsAlnum((text - offset)[token->start - 2])) &&
      !(token->start >= 3 && IsAsciiDigit(static_cast<uint8_t>((text - offset)[token->start - 3])))) {
    const char* name = token->text[0] == '?' ? "point d'interrogation" : "point d'exclamation";
    return InsertString2Sent(record, name, token->start, token->start + 1, 'S', 'D', kCategorySymbol) == 0 ? 0
                                                                                                        : -consumed;
  }
  // Two periods glued between numbers are a range, said "à" ("[0..3]",
  // "{1..10}"), not the end of a sentence.
  if (token->type == kTokenBreak && token->length == 2 && token->text[0] == '.' && token->text[1] == '.' &&
      token->blanks == 0 && token->start > 0 && IsAsciiDigit(static_cast<uint8_t>((text - offset)[token->start - 1])) &&
      IsAsciiDigit(static_cast<uint8_t>(text[consumed]))) {
    return InsertWord2Sent(record, "\xE0", token->start, token->start + 2, 'S', 'D', kCategorySymbol) == 0 ? 0
                                                                                                        : -consumed;
  }
  // A doubled semicolon is a shell operator when it stands as one (";;").
  if (token->type == kTokenBreak && token->text[0] == ';') {
    if (const int32_t lone = WriteLoneSign(record, *token, text); lone >= 0) return lone == 0 ? 0 : -consumed;
  }
  if (token->type == kTokenSentenceSign || (token->type == kTokenBreak && std::strcmp(token->text, "...") == 0)) {
    if (const int32_t lone = WriteLoneSign(record, *token, text); lone >= 0) return lone == 0 ? 0 : -consumed;
    if (CFrTPP_IsSBD(token, text, offset) == kBoundaryYes) {
      if (last == nullptr) {
        // Opening the text before a word in capitals or small letters, the
        // period is a name's or a typesetter's macro's (".BR", ".gz").
        if (ExtensionPeriod(*token, text, offset) &&
            InsertWord2Sent(record, "point", token->start, token->start + 1, 'S', 'D', kCategorySymbol) == 0) {
          return 0;
        }
        return -consumed;
      }
      SetBoundaryOnce(last, BoundaryOfSign(token->text[0]));
      return consumed;
    }
    if (last != nullptr && last->end == token->start && last->category != kCategorySayAsCharacters) {
      // A period inside a name is said ("R point java", "AX point vingt-cinq"),
      // but between single letters ("e.g", "U.S.A") and after a letter in
      // lower case before a number ("p.30", a page).
      CFrTPPToken next{};
      GetEojeolSameType(&next, text + token->consumed, offset + token->consumed, kModeBoundary);
      const bool letter = std::strlen(last->text) == 1;
      const bool inside = IsSingle(*token, '.') && token->blanks == 0 && next.blanks == 0 && next.length > 0 &&
                          IsAlnum(next.text[0]) && !(letter && next.length == 1) &&
                          !(letter && AsciiLower(last->text[0]) && IsAsciiDigit(static_cast<uint8_t>(next.text[0])));
      if (inside && letter && AsciiUpper(last->text[0])) {
        if (const int32_t name = ReadStandardNumber(record, *token, next, text); name >= 0) return -name;
      }
      if (inside && InsertWord2Sent(record, "point", token->start, token->start + 1, 'S', 'D', kCategorySymbol) == 0) {
        return 0;
      }
      return -consumed;
    }
    if (ExtensionPeriod(*token, text, offset)) {
      return InsertWord2Sent(record, "point", token->start, token->start + 1, 'S', 'D', kCategorySymbol) == 0 ? 0
                                                                                                        : -consumed;
    }
    if (token->blanks > 0 || token->length > 2 || token->text[0] != '.') return 0;
    return -consumed;
  }
  if (token->type == kTokenBreak) {
    if (last != nullptr) {
      const size_t length = std::strlen(last->text);
      const char end = length > 0 ? last->text[length - 1] : '\0';
      if (end == '\0' || std::strchr(".?!;", end) == nullptr) {
        SetBoundaryOnce(last, token->length > 0 ? BoundaryOfSign(token->text[0]) : kBoundaryPeriod);
      }
      return consumed;
    }
    return -consumed;
  }
  // The markup's sentence break ends the sentence like an end sign.
  if (token->type == kTokenSigns && token->length == 2 && static_cast<uint8_t>(token->text[0]) == 0xA2 &&
      static_cast<uint8_t>(token->text[1]) == 0xFD) {
    return consumed;
  }
  if (token->type == kTokenEnd) return consumed > 0 ? consumed : 1;
  return 0;
}

int32_t CFrTPP_SSN_Insert2Sent(CFrTPPSent* record) {
  CFrTPPTppStrList* list = record->candidates.get();
  if (list == nullptr || list->count <= 0) return 1;
  const uint32_t first = list->items[0].start;
  const uint32_t last = list->items[list->count - 1].end;
  for (int32_t i = 0; i < list->count; ++i) {
    const CFrTPPTppStr& item = list->items[i];
    if (item.kind == '-') {
      if (InsertWord2Sent(record, "tiret", first, last, 'D', 'D', kCategorySocialSecurity) == 0) return 0;
      continue;
    }
    char reading[256] = {};
    Convert2PhoneNum(reading, sizeof(reading), item.text);
    if (InsertString2Sent(record, reading, item.start, item.end, 'D', 'D', kCategorySocialSecurity) == 0) return 0;
    if (item.mark1 == 0 && record->word_count > 0) {
      record->words[record->word_count - 1].boundary = kBoundarySocialSecurityGroup;
    }
  }
  return 1;
}

int32_t CFrTPP_IsSocialSecurity(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset) {
  CFrTPPTppStrList* list = record->candidates.get();
  if (list == nullptr || token->length == 0) return -1;
  ResetCandidates(list);
  char pattern[8] = {};
  CFrTPPToken current = *token;
  uint32_t at = 0;
  for (int32_t n = 0; n < 7; ++n) {
    if (n > 0) {
      current = CFrTPPToken{};
      if (GetEojeolSameType(&current, text + at, offset + at, kModeSocialSecurity) == 0) break;
    }
    if (current.type == kTokenEnd || current.length == 0) break;
    if (current.blanks > 2 && current.newline == 0) break;
    CFrTPPTppStr& item = list->items[n];
    const bool hyphen = n > 0 && IsSingle(current, '-') && current.blanks == 0 && list->items[n - 1].kind == 'N';
    if (hyphen) {
      item.kind = '-';
      pattern[n] = '-';
      list->items[n - 1].mark1 = 1;
    } else {
      const size_t digits = current.length;
      if (!IsAllDigits(current.text) || (digits != 2 && digits != 3 && digits != 4 && digits != 6 && digits != 7)) {
        break;
      }
      if (n > 0) {
        const bool after_hyphen = list->items[n - 1].kind == '-' && current.blanks == 0;
        const bool after_group = list->items[n - 1].kind == 'N' && current.blanks <= 1;
        if (!after_hyphen && !after_group) break;
      }
      item.kind = 'N';
      pattern[n] = static_cast<char>('0' + digits);
    }
    item.blanks = static_cast<int32_t>(current.blanks);
    item.start = current.start;
    item.end = InputEnd(current);
    item.text_length = static_cast<int32_t>(current.length);
    item.type = static_cast<uint8_t>(current.type);
    std::memcpy(item.text, current.text, kCfrTextSize - 1);
    item.text[kCfrTextSize - 1] = '\0';
    at += current.consumed;
    item.next = text + at;
    list->count = n + 1;
  }
  for (int32_t n = list->count; n >= 1; --n) {
    for (int32_t row = 0; row < CFRTPP_SSN_PTN_TBLLEN; ++row) {
      const char* candidate = CFRTPP_SSN_PTN_TBL[row];
      if (candidate[0] != pattern[0] || std::strlen(candidate) != static_cast<size_t>(n)) continue;
      if (std::strncmp(candidate, pattern, static_cast<size_t>(n)) != 0) continue;
      list->count = n;
      list->items[n - 1].mark1 = 0;
      if (CFrTPP_SSN_Insert2Sent(record) == 0) return 0;
      return static_cast<int32_t>(list->items[n - 1].end - offset);
    }
  }
  return -1;
}

namespace {

// Whether the word holding `at` opens with a hyphen after a blank or the
// start: a command line's option ("-Wl,-z,relro").
bool InOptionWord(const char* sentence, uint32_t at) {
  while (at > 0 && sentence[at - 1] != ' ' && sentence[at - 1] != '\t') --at;
  return sentence[at] == '-';
}

// Two or three ASCII signs standing alone between a quote and its closing
// one, blanks alike on both sides: each sign named, as a reader spells out
// a pattern ("« .* »": point, astérisque). The bytes read from
// `text` with the closing quote, 0 when the record is full, -1 when the
// quote holds no such signs.
int32_t WriteQuotedSigns(CFrTPPSent* record, const CFrTPPToken& quote, const char* text, uint32_t offset) {
  const char* sentence = text - offset;
  const auto opening = static_cast<uint8_t>(sentence[quote.start]);
  const auto closing = opening == 0xAB ? uint8_t{0xBB} : opening;
  const auto blank = [](uint8_t c) { return c == ' ' || c == 0xA0; };
  const auto named = [](uint8_t c) {
    return c != '"' && c != '\'' && c != '`' &&
           BinSearchCharMapTable(CFRTPP_SPECIAL_CHAR_TBL, c, CFRTPP_SPECIAL_CHAR_TBLLEN) >= 0;
  };
  const char* at = text + quote.consumed;
  size_t before = 0;
  while (blank(static_cast<uint8_t>(at[before]))) ++before;
  const char* signs = at + before;
  size_t count = 0;
  while (count < 4 && named(static_cast<uint8_t>(signs[count]))) ++count;
  if (count < 2 || count > 3) return -1;
  // A doubled chevron and the comparisons that hold an equal sign ("<<",
  // ">=", "==") have readings of their own.
  if (count == 2 && signs[0] == signs[1] && (signs[0] == '<' || signs[0] == '>')) return -1;
  if (std::memchr(signs, '=', count) != nullptr) return -1;
  size_t after = 0;
  while (blank(static_cast<uint8_t>(signs[count + after]))) ++after;
  if (after != before || static_cast<uint8_t>(signs[count + after]) != closing) return -1;
  const auto first = static_cast<uint32_t>(offset + (signs - text));
  for (size_t i = 0; i < count; ++i) {
    const int32_t row =
        BinSearchCharMapTable(CFRTPP_SPECIAL_CHAR_TBL, static_cast<uint8_t>(signs[i]), CFRTPP_SPECIAL_CHAR_TBLLEN);
    const auto position = static_cast<uint32_t>(first + i);
    if (InsertString2Sent(record, CFRTPP_SPECIAL_CHAR_TBL[row].name, position, position + 1, 'S', 'D',
                          kCategorySymbol) == 0) {
      return 0;
    }
  }
  return static_cast<int32_t>(signs + count + after + 1 - text);
}

}  // namespace

int32_t CFrTPP_IsSymbol(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset) {
  const auto consumed = static_cast<int32_t>(token->consumed);
  if (token->type == kTokenSayAsOpen || token->type == kTokenSayAsClose) return consumed;
  if (token->length == 0) return -1;
  CFrTPPWord* last = LastWord(record);
  const char* sentence = text - offset;
  if (token->type == kTokenSigns && IsSingle(*token, ',')) {
    // Glued between letters inside a command line's option, before the
    // hyphen of the next or a value, the comma parts the options a
    // compiler passes on ("-Wl,-z,relro"): said.
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const bool next_option = text[consumed] == '-' && letter(text[consumed + 1]);
    if (token->blanks == 0 && token->start > 0 && letter(sentence[token->start - 1]) &&
        (next_option || letter(text[consumed])) && InOptionWord(sentence, token->start)) {
      return InsertString2Sent(record, "virgule", token->start, InputEnd(*token), 'S', 'D', kCategorySymbol) == 0
                 ? 0
                 : consumed;
    }
    if (last != nullptr) last->boundary = kBoundaryComma;
    return consumed;
  }
  // A bar opening the text before a blank goes on a command line from the
  // one before ("| awk '{ print $3 }'"): the pipe, named.
  if (IsSingle(*token, '|') && last == nullptr && token->start == token->blanks && text[consumed] == ' ') {
    return InsertString2Sent(record, "barre verticale", token->start, InputEnd(*token), 'S', 'D', kCategorySymbol) == 0
               ? 0
               : consumed;
  }
  if (token->type == kTokenSigns || token->type == kTokenSymbol) {
    if (const int32_t lone = WriteLoneSign(record, *token, text); lone >= 0) return lone == 0 ? 0 : consumed;
    if (const int32_t pipe = WritePipe(record, *token, text, offset); pipe >= 0) return pipe == 0 ? 0 : consumed;
  }
  // An ampersand between two words, blanks around it, is said "et"
  // ("Donjons & Dragons", "Kernighan & Ritchie"); after "de" or "si" it is
  // the sign itself ("les occurrences de & dans", "Si & apparaît"), and
  // between signs it is code and stays unsaid.
  if (IsSingle(*token, '&') && token->blanks > 0 && last != nullptr && last->category == kCategoryWord &&
      last->end < token->start && zr_strcasecmp(last->text, "de") != 0 && zr_strcasecmp(last->text, "si") != 0) {
    CFrTPPToken next{};
    GetEojeolSameType(&next, text + consumed, offset + consumed, kModeSymbol);
    const size_t length = std::strlen(last->text);
    if (next.type == kTokenLetters && next.blanks > 0 && length > 0 &&
        IsFrenchLetter(static_cast<uint8_t>(last->text[length - 1]))) {
      return InsertWord2Sent(record, "et", token->start, token->start + 1, 'S', 'D', kCategorySymbol) == 0 ? 0
                                                                                                       : consumed;
    }
  }
  // Set apart between two numbers it joins them too, as a list of models
  // does ("MOS 6502 & 6507"); glued ("1&2") it stays code.
  if (IsSingle(*token, '&') && token->blanks > 0 && last != nullptr && last->category == kCategoryNumber &&
      last->end < token->start) {
    CFrTPPToken next{};
    GetEojeolSameType(&next, text + consumed, offset + consumed, kModeSymbol);
    if (next.type == kTokenNumber && next.blanks > 0) {
      return InsertWord2Sent(record, "et", token->start, token->start + 1, 'S', 'D', kCategorySymbol) == 0 ? 0
                                                                                                       : consumed;
    }
  }
  // Glued between capitals, as in a firm's letters ("H&M", "d'AT&T", "R&D"),
  // it is said "et" too; between small letters or longer words it is code.
  if (IsSingle(*token, '&') && token->blanks == 0 && last != nullptr && last->category == kCategoryWord &&
      last->end == token->start && ShortCapitals(AfterElision(last->text), std::strlen(AfterElision(last->text)))) {
    CFrTPPToken next{};
    GetEojeolSameType(&next, text + consumed, offset + consumed, kModeSymbol);
    if (next.type == kTokenLetters && next.blanks == 0 && ShortCapitals(next.text, next.length)) {
      return InsertWord2Sent(record, "et", token->start, token->start + 1, 'S', 'D', kCategorySymbol) == 0 ? 0
                                                                                                       : consumed;
    }
  }
  // An at sign glued before a word or a number is named, in an address the
  // URL reader leaves ("zoo@123", "user@host") as before a name ("@hourly",
  // "@ARGV"), where dropped it would join the words around it.
  if (IsSingle(*token, '@') &&
      (IsAlnum(text[consumed]) || IsFrenchLetter(static_cast<uint8_t>(text[consumed])))) {
    return InsertString2Sent(record, "arobase", token->start, InputEnd(*token), 'S', 'D', kCategorySymbol) == 0
               ? 0
               : consumed;
  }
  if (token->type == kTokenSigns && IsSingle(*token, '(') && token->blanks == 0 && last != nullptr &&
      last->end == token->start) {
    const int32_t marks = InclusiveEnding(text + consumed, offset + consumed);
    if (marks > 0) return consumed + marks;
  }
  // A sign alone in parentheses after a blank is named ("des tirets (-)",
  // "des points (.)"), but for the marks of a tone ("(!)", "(?)").
  if (token->type == kTokenSigns && IsSingle(*token, '(') && (token->blanks > 0 || token->start == 0)) {
    CFrTPPToken x{};
    const uint32_t x_used = GetEojeolSameType(&x, text + consumed, offset + consumed, kModeSymbol);
    CFrTPPToken y{};
    const uint32_t y_used = GetEojeolSameType(&y, text + consumed + x_used, offset + consumed + x_used, kModeSymbol);
    int32_t row = -1;
    if (x.length == 1 && x.blanks == 0 && IsSingle(y, ')') && y.blanks == 0 &&
        (x.type == kTokenSigns || x.type == kTokenSentenceSign) && x.text[0] != '!' && x.text[0] != '?' &&
        (row = BinSearchCharMapTable(CFRTPP_SPECIAL_CHAR_TBL, static_cast<uint8_t>(x.text[0]),
                                     CFRTPP_SPECIAL_CHAR_TBLLEN)) >= 0) {
      if (InsertString2Sent(record, CFRTPP_SPECIAL_CHAR_TBL[row].name, x.start, InputEnd(x), 'S', 'D',
                            kCategorySymbol) == 0) {
        return 0;
      }
      return consumed + static_cast<int32_t>(x_used + y_used);
    }
  }
  if (token->type == kTokenSigns && token->length == 1 &&
      (token->text[0] == '`' || token->text[0] == '\'' || token->text[0] == '"')) {
    CFrTPPToken x{};
    const uint32_t x_used = GetEojeolSameType(&x, text + consumed, offset + consumed, kModeSymbol);
    CFrTPPToken y{};
    const uint32_t y_used = GetEojeolSameType(&y, text + consumed + x_used, offset + consumed + x_used, kModeSymbol);
    // Two or three signs alone between the quotes are named one by one
    // ("« .* »", "« .. »", "'[['"); a doubled chevron keeps its own
    // reading below.
    if (const int32_t signs = WriteQuotedSigns(record, *token, text, offset); signs >= 0) {
      return signs == 0 ? 0 : signs;
    }
    if (x.length == 1 && IsSingle(y, token->text[0])) {
      const auto key = static_cast<uint8_t>(x.text[0]);
      int32_t row = -1;
      const char* name = nullptr;
      // A sign alone between quotes, guillemets too, is named ("« . »",
      // "'-'"), an end sign as well.
      if ((x.type == kTokenSigns || x.type == kTokenSentenceSign) && x.blanks == y.blanks &&
          (row = BinSearchCharMapTable(CFRTPP_SPECIAL_CHAR_TBL, key, CFRTPP_SPECIAL_CHAR_TBLLEN)) >= 0) {
        name = CFRTPP_SPECIAL_CHAR_TBL[row].name;
      } else if (x.type == kTokenSymbol &&
                 (row = BinSearchCharMapTable(CFRTPP_HIGH_SYM_TBL, key, CFRTPP_HIGH_SYM_TBLLEN)) >= 0) {
        name = CFRTPP_HIGH_SYM_TBL[row].name;
      }
      if (name != nullptr) {
        if (InsertString2Sent(record, name, x.start, InputEnd(x), 'S', 'D', kCategorySymbol) == 0) return 0;
        return consumed + static_cast<int32_t>(x_used + y_used);
      }
    }
    return consumed;
  }
  // A doubled chevron standing before a blank is a shell's redirection or a
  // relation between versions, its signs named ("cat << EOF", "echo a >>
  // fichier", "\xAB >> \xBB"); glued to a number it is a comparison.
  if (token->type == kTokenSigns && token->length == 2 && token->text[0] == token->text[1] &&
      (token->text[0] == '<' || token->text[0] == '>')) {
    const auto after = static_cast<uint8_t>(text[consumed]);
    if (after == '\0' || after == ' ' || after == '\t' || after == 0xA0 || after == 0xBB || after == '"' ||
        after == '\'' || after == ')') {
      const char* name = token->text[0] == '>' ? "double chevron droit" : "double chevron gauche";
      return InsertString2Sent(record, name, token->start, InputEnd(*token), 'S', 'D', kCategorySymbol) == 0 ? 0
                                                                                                          : consumed;
    }
  }
  if (token->type == kTokenSigns && (IsSingle(*token, '<') || IsSingle(*token, '>'))) {
    // Glued between a file descriptor's digit and a path, it redirects that
    // descriptor ("2>/dev/null", "9>/var/lock/verrou"): named.
    const uint32_t at = token->start;
    if (token->blanks == 0 && at >= 1 && IsAsciiDigit(static_cast<uint8_t>(sentence[at - 1])) &&
        (at == 1 || sentence[at - 2] == ' ' || sentence[at - 2] == '(') && text[consumed] == '/') {
      const char* name = token->text[0] == '>' ? "chevron droit" : "chevron gauche";
      return InsertString2Sent(record, name, token->start, InputEnd(*token), 'S', 'D', kCategorySymbol) == 0 ? 0
                                                                                                          : consumed;
    }
    CFrTPPToken previous{};
    const bool has_previous = GetPrevWordTokens(&previous, nullptr, sentence, token->start, kModeSymbol) > 0;
    CFrTPPToken x{};
    const uint32_t x_used = GetEojeolSameType(&x, text + consumed, offset + consumed, kModeSymbol);
    if (x.type == kTokenEnd || x.length == 0) return consumed;
    const bool with_equal = IsSingle(x, '=') && x.blanks == 0;
    CFrTPPToken y = x;
    uint32_t y_end = consumed + x_used;
    if (with_equal) GetEojeolSameType(&y, text + y_end, offset + y_end, kModeSymbol);
    const bool previous_made_last = has_previous && last != nullptr && last->end == InputEnd(previous);
    bool compare = false;
    // A sign holding its '=' is a comparison wherever it stands, before a
    // version too ("(>= 1.2)", "\xAB <= \xBB"): no redirection is written so.
    if (with_equal && (y.blanks > 0 || y.type == kTokenNumber || y.type == kTokenLetters)) {
      compare = true;
    } else if ((IsSingle(y, '$') || IsSingle(y, '+') || IsSingle(y, '-')) && y.blanks < 3 && previous_made_last &&
        (previous.type == kTokenLetters || previous.type == kTokenNumber)) {
      CFrTPPToken z{};
      const uint32_t z_at = y_end + (with_equal ? y.consumed : 0);
      GetEojeolSameType(&z, text + z_at, offset + z_at, kModeSymbol);
      compare = z.type == kTokenNumber && z.blanks <= 2;
    } else if (previous_made_last && previous.type == kTokenNumber && token->blanks <= 1 && y.type == kTokenNumber &&
               y.blanks <= 1) {
      compare = true;
    } else if (previous_made_last && token->blanks == 1 && y.blanks == 1 &&
               ((previous.type == kTokenLetters && y.type == kTokenNumber) ||
                (previous.type == kTokenNumber && y.type == kTokenLetters && (with_equal || y.length == 1)))) {
      // A name compared with a number, a blank on each side ("si dict > 32",
      // "500 <= P", "0 < P"). After a number a word is a file a command's
      // output goes to or comes from ("gzip -c fichier1 > toto.gz"), unless
      // the sign holds its '=' or the word is one letter.
      compare = true;
    } else if (previous_made_last && previous.type == kTokenLetters && previous.length == 1 && token->blanks == 1 &&
               y.blanks == 1 && y.type == kTokenLetters &&
               !(previous.start > 0 && sentence[previous.start - 1] == '-')) {
      // A loop's one-letter variable compared with a name, a blank on each
      // side ("i < argc", "j < n"): no menu's path has a one-letter step.
      // An option's letter before it is a command's, whose output the sign
      // redirects ("gzip -c > xxx.gz").
      compare = true;
    } else if (previous_made_last && previous.type == kTokenLetters && token->blanks <= 1 && y.blanks <= 1 &&
               y.type == kTokenLetters) {
      last->boundary = kBoundaryComma;
      return consumed;
    }
    if (!compare) return consumed;
    const char* words = ComparisonReading(token->text[0], with_equal);
    const uint32_t end = with_equal ? InputEnd(x) : InputEnd(*token);
    if (InsertString2Sent(record, words, token->start, end, 'S', 'D', kCategorySymbol) == 0) return 0;
    return with_equal ? static_cast<int32_t>(consumed + x_used) : consumed;
  }
  if (token->type == kTokenSigns && IsSingle(*token, ':')) {
    CFrTPPToken before_previous{};
    CFrTPPToken previous{};
    GetPrevWordTokens(&previous, &before_previous, sentence, token->start, kModeSymbol);
    CFrTPPToken after{};
    const uint32_t after_used = GetEojeolSameType(&after, text + consumed, offset + consumed, kModeSymbol);
    CFrTPPToken beyond{};
    GetEojeolSameType(&beyond, text + consumed + after_used, offset + consumed + after_used, kModeSymbol);
    // A ratio or a score between numbers ("3 : 1"); after a word the colon
    // introduces what follows ("les suivantes : 1 à 9"). Glued between a
    // standard's number of three digits or more and a year it only parts
    // them, unsaid ("ISO 8601:2004").
    const bool glued = token->blanks == 0 && after.blanks == 0;
    const bool year_after = after.length == 4 && (after.text[0] == '1' || after.text[0] == '2');
    // Glued after a number that a hyphen opens ("9945-1:1990", "0-10:2"),
    // or before a version's period ("1:2.3-4", an epoch), the colon is
    // code's: said, but before a year, which it only parts as above.
    const bool code = glued && previous.start > 0 && !IsSingle(before_previous, ':') && !IsSingle(beyond, ':') &&
                      (sentence[previous.start - 1] == '-' || std::strchr(after.text, '.') != nullptr ||
                       (IsSingle(beyond, '.') && beyond.blanks == 0));
    const bool standard_year = glued && year_after && (previous.length >= 3 || code);
    // Set apart after a year, the colon ends a label ("Taxes 2025 : 3 870
    // $"): no score runs to the thousands.
    const bool year_label = !glued && previous.length == 4 && (previous.text[0] == '1' || previous.text[0] == '2');
    if (IsAllNumber(after.text) != 0 && IsAllNumber(previous.text) != 0 && code && !standard_year) {
      if (InsertString2Sent(record, "deux points", token->start, InputEnd(*token), 'S', 'D', kCategorySymbol) == 0) {
        return 0;
      }
    } else if (IsAllNumber(after.text) != 0 && IsAllNumber(previous.text) != 0 && after.blanks == token->blanks &&
               after.blanks <= 1 && !IsSingle(before_previous, ':') && !IsSingle(beyond, ':') && !standard_year &&
               !year_label) {
      if (InsertWord2Sent(record, "\xE0", token->start, InputEnd(*token), 'S', 'D', kCategorySymbol) == 0) return 0;
    }
    // Opening a word at the sentence's start or after a quote, a guillemet
    // or a parenthesis, the colon is an editor's command's and is said
    // (":help", "\xAB :s \xBB", ":n Passer"); after a word and a blank it is
    // a colon misplaced ("le fichier :la somme").
    uint32_t at = token->start;
    while (at > 0 && (sentence[at - 1] == ' ' || static_cast<uint8_t>(sentence[at - 1]) == 0xA0)) --at;
    const auto before = static_cast<uint8_t>(at > 0 ? sentence[at - 1] : 0);
    if (after.type == kTokenLetters && after.blanks == 0 &&
        (at == 0 || before == '"' || before == '\'' || before == 0xAB || before == '(')) {
      if (InsertString2Sent(record, "deux points", token->start, InputEnd(*token), 'S', 'D', kCategorySymbol) == 0) {
        return 0;
      }
      return consumed;
    }
    // Glued between two words the colon joins a name's parts and is said:
    // a user and a group, a field of a package ("root:root",
    // "source:Version"); not the label before an address ("URL:http://").
    const char* past = text + consumed + after_used;
    if (previous.type == kTokenLetters && token->blanks == 0 && after.type == kTokenLetters && after.blanks == 0 &&
        last != nullptr && last->end == token->start && std::strncmp(past, "://", 3) != 0) {
      if (InsertString2Sent(record, "deux points", token->start, InputEnd(*token), 'S', 'D', kCategorySymbol) == 0) {
        return 0;
      }
    }
    return consumed;
  }
  if (token->type == kTokenSymbol && token->length == 1) {
    const auto symbol = static_cast<uint8_t>(token->text[0]);
    if (symbol == 0xA9) {
      CFrTPPToken year{};
      GetEojeolSameType(&year, text + consumed, offset + consumed, kModeDate);
      if (year.type == kTokenNumber && IsAllDigits(year.text) && IsCertainYear(year.text)) {
        if (InsertWord2Sent(record, "copyright", token->start, InputEnd(*token), 'S', 'D', kCategorySymbol) == 0) {
          return 0;
        }
      }
      return consumed;
    }
    if (symbol == 0xAE) {
      if (InsertString2Sent(record, "marque d\xE9pos\xE9""e", token->start, InputEnd(*token), 'S', 'D',
                            kCategorySymbol) == 0) {
        return 0;
      }
      return consumed;
    }
  }
  return -1;
}

}  // namespace qx::cfr
