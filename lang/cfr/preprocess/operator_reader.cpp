#include "lang/cfr/preprocess/operator_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/runtime/zr_clib.h"
#include "lang/cfr/analysis/letter_fold.h"
#include "lang/cfr/analysis/tagger_dict.h"
#include "lang/cfr/preprocess/entity_context.h"
#include "lang/cfr/preprocess/measure_reader.h"
#include "lang/cfr/preprocess/number_reading.h"
#include "lang/cfr/preprocess/tpp_dict.h"
#include "lang/cfr/preprocess/tpp_record.h"
#include "lang/cfr/preprocess/tpp_tables.h"
#include "lang/cfr/preprocess/tpp_utils.h"

namespace qx::cfr {

namespace {

constexpr char kArithmeticOperators[] = "-+*/=xX";
constexpr char kLeadingOperators[] = "+-*/=";

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsOneChar(const CFrTPPToken& t, char c) { return t.length == 1 && t.text[0] == c; }
bool Present(const CFrTPPToken& t) { return t.length > 0; }
bool IsDigitsToken(const CFrTPPToken& t) { return Present(t) && t.type == kTokenNumber; }
bool IsLettersToken(const CFrTPPToken& t) { return Present(t) && t.type == kTokenLetters; }
bool IsNumber(const CFrTPPToken& t) {
  return Present(t) && (IsArithmeticNum(t.text) != 0 || IsArithmeticNum_ENG(t.text) != 0);
}
bool OneOf(const CFrTPPToken& t, const char* set) {
  return t.length == 1 && t.text[0] != '\0' && std::strchr(set, t.text[0]) != nullptr;
}

bool IsCurrencySign(const CFrTPPToken& t) {
  if (t.length != 1) return false;
  const auto c = static_cast<uint8_t>(t.text[0]);
  return c == '$' || c == 0x80 || c == 0x83 || c == 0xA3 || c == 0xA5;  // $ € ƒ £ ¥
}

bool IsFractionChar(const CFrTPPToken& t) {
  if (t.length != 1 || t.type != kTokenSymbol) return false;
  const auto c = static_cast<uint8_t>(t.text[0]);
  return c == 0xBC || c == 0xBD || c == 0xBE;  // ¼ ½ ¾
}

// A neighbour of a number that leaves a hyphen its minus or range reading.
bool AcceptedNeighbour(const CFrTPPToken& t, uint32_t blanks) {
  if (t.type == kTokenNumber) return false;
  if (std::strchr(kLeadingOperators, t.text[0]) != nullptr) return false;
  const bool punctuation =
      (t.type == kTokenSigns || t.type == kTokenBreak || t.type == kTokenSentenceSign) && IsPunctuationToken(t);
  return punctuation || blanks >= 1;
}

struct Context {
  CFrTPPSent* sent;
  const char* text;
  uint32_t offset;
  CFrTPPToken s;   // the sign
  CFrTPPToken p;   // the token before it
  CFrTPPToken pp;  // the one before that
  CFrTPPToken n;   // the token after it
  CFrTPPToken nn;  // the one after that
  uint32_t after_n;
  uint32_t after_nn;
  uint32_t b;      // blanks before the sign
};

// The reading of a unit word after a slash, for "par" (*100/km* reads "par
// kilomètre"): an abbreviation of the three unit tables in the singular, or
// a full unit name as written, whose words after the first move *after on.
// `at` is where the scan of the word began, *after where it ended.
bool UnitName(const Context& c, const CFrTPPToken& word, uint32_t at, uint32_t* after, char* out) {
  for (int32_t index = 0; index < 3; ++index) {
    if (CFrTPP_IsAllMeasureUnit(out, MeasureUnitSet(index), word.text, 0, nullptr) == 1) return true;
  }
  uint32_t length = *after - at;
  if (CFrTPP_IsFullMeasureUnit(out, word.text, c.text + at, c.offset + at, &length, nullptr) != 1) return false;
  *after = at + length;
  return true;
}

CFrTPPWord* LastWord(CFrTPPSent* sent) { return sent->word_count > 0 ? &sent->words[sent->word_count - 1] : nullptr; }

// Writes `words` over the sign and returns `consumed`, or 0 when full.
int32_t Emit(Context& c, const char* words, uint32_t consumed) {
  if (words != nullptr &&
      InsertString2Sent(c.sent, words, c.s.start, c.offset + consumed, 'S', 'D', kCategoryOperator) == 0) {
    return 0;
  }
  return static_cast<int32_t>(consumed);
}

// Whether the sign lies in a path: the run of text without blanks it is in
// begins with '/', '~' or '.' (after opening quotes, brackets or a roff font
// change), or names a file with an extension after the sign.
bool InPath(const Context& c) {
  const char* sentence = c.text - c.offset;
  const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\0'; };
  uint32_t at = c.s.start;
  while (at > 0 && !blank(sentence[at - 1])) --at;
  while (at < c.s.start) {
    const auto ch = static_cast<uint8_t>(sentence[at]);
    if (ch == '\\' && at + 2 < c.s.start && sentence[at + 1] == 'f') {
      at += 3;
    } else if (ch == '"' || ch == '\'' || ch == '(' || ch == '[' || ch == 0xAB) {
      ++at;
    } else {
      break;
    }
  }
  if (sentence[at] == '/' || sentence[at] == '~' || sentence[at] == '.') return true;
  // A path from a shell variable ("$GIT_DIR/info/exclude").
  if (sentence[at] == '$' && (IsAsciiLetter(static_cast<uint8_t>(sentence[at + 1])) || sentence[at + 1] == '_')) {
    return true;
  }
  // A path relative to a package's source tree or to the root, written
  // without its first slash, opens with the name of a directory such text
  // names ("debian/tmp/DEBIAN/control", "usr/share/doc").
  static constexpr const char* kDirectories[] = {"bin", "boot", "debian", "dev", "etc", "home", "lib", "opt",
                                                 "proc", "sbin", "srv", "sys", "tmp", "usr", "var"};
  uint32_t first_piece = 0;
  while (at + first_piece < c.s.start && sentence[at + first_piece] != '/') ++first_piece;
  for (const char* name : kDirectories) {
    if (std::strlen(name) == first_piece && std::strncmp(sentence + at, name, first_piece) == 0) return true;
  }
  for (const char* p = sentence + c.s.start + 1; !blank(*p); ++p) {
    if (p[0] == '.' && IsAsciiLetter(static_cast<uint8_t>(p[1]))) return true;
  }
  // A piece joined by underscores is a file's or a directory's name, no
  // word of an alternative as "et/ou" ("dists/nom_de_code", "src/main_window").
  for (const char* p = sentence + at; !blank(*p); ++p) {
    if (*p == '_') return true;
  }
  return false;
}

// Whether the slash stands between a count of hours or days and the same
// count ("24 h/24", "7j/7", "7 jours/7"): the hours or days out of all of
// them, said "sur". A lone j is the days' short form, written out.
bool CountOutOfCount(Context& c) {
  if (c.b != 0 || c.n.blanks != 0 || !IsDigitsToken(c.n) || !IsDigitsToken(c.pp) || !IsLettersToken(c.p) ||
      std::strcmp(c.pp.text, c.n.text) != 0) {
    return false;
  }
  CFrTPPWord* last = LastWord(c.sent);
  if (last == nullptr || last->end != c.s.start) return false;
  if (std::strcmp(last->text, "j") == 0 || std::strcmp(last->text, "J") == 0) {
    std::memcpy(last->text, "jours", sizeof "jours");
    last->text_length = static_cast<uint32_t>(sizeof "jours" - 1);
    last->class1 = 'A';
    last->class2 = 'D';
    last->pron[0] = 0;
    return true;
  }
  static constexpr const char* kUnits[] = {"heure", "heures", "jour", "jours"};
  return std::any_of(std::begin(kUnits), std::end(kUnits),
                     [last](const char* unit) { return std::strcmp(last->text, unit) == 0; });
}

int32_t ReadSlash(Context& c) {
  const uint32_t used = c.s.consumed;
  if (CountOutOfCount(c)) return Emit(c, "sur", used);
  // Between words ("et/ou", "SSL/TLS") the slash is not said; in a path it is.
  // Between a plural count and a span of time in the singular it is a
  // rate, said "par" ("op\xE9rations/seconde", "tours/minute"; not
  // "date/heure").
  if (IsLettersToken(c.p) && IsLettersToken(c.n) && c.b == 0 && c.n.blanks == 0 && !InPath(c)) {
    static constexpr const char* kSpans[] = {"an", ("ann\xE9" "e"), "heure", "jour", "minute", "mois", "seconde", "semaine"};
    const char end = c.p.length > 1 ? c.p.text[c.p.length - 1] : '\0';
    const bool span = std::any_of(std::begin(kSpans), std::end(kSpans),
                                  [&](const char* word) { return zr_strcasecmp(c.n.text, word) == 0; });
    if (span && (end == 's' || end == 'x') && c.p.length >= 4) return Emit(c, "par", used);
    return Emit(c, nullptr, used);
  }
  if (IsDigitsToken(c.p) && c.b <= 1 && IsLettersToken(c.n) && c.n.blanks <= 1) {
    char unit[kReadingSize] = {};
    uint32_t after = c.after_n;
    if (UnitName(c, c.n, c.s.consumed, &after, unit)) {
      char words[kReadingSize + 4] = {};
      std::snprintf(words, sizeof(words), "par %s", unit);
      return Emit(c, words, after);
    }
    // Between two names, the first ending in its number ("POP3/IMAP",
    // "ext2/ext3", "H.265/HEVC"), the slash is not said, as between words;
    // in a path ("/etc/exim4/passwd") it is.
    const bool named = c.p.blanks == 0 && (IsLettersToken(c.pp) || IsOneChar(c.pp, '.'));
    if (named && c.b == 0 && c.n.blanks == 0 && !InPath(c)) return Emit(c, nullptr, used);
    return Emit(c, "barre oblique", used);
  }
  const CFrTPPWord* last = LastWord(c.sent);
  // Set apart between a measure and a number, the slash parts one value
  // written in two units ("1 560 kJ / 373 kcal"): unsaid.
  if (last != nullptr && last->category == kCategoryMeasure && c.b >= 1 && Present(c.n) && c.n.blanks >= 1 &&
      IsDigitsToken(c.n)) {
    return Emit(c, nullptr, used);
  }
  if (last != nullptr && last->end == c.s.start && last->category == kCategoryMeasure && c.b == 0 && Present(c.n) &&
      c.n.blanks == 0) {
    if (!IsNumber(c.n)) return Emit(c, "barre oblique", used);
    char unit[kReadingSize] = {};
    uint32_t after_nn = c.after_nn;
    if (Present(c.nn) && IsLettersToken(c.nn) && UnitName(c, c.nn, c.after_n, &after_nn, unit)) {
      return Emit(c, "par", used);
    }
    return Emit(c, "barre oblique", used);
  }
  return Emit(c, "barre oblique", used);
}

// Marks the boundary of the word before a hyphen that gets no word.
void MarkBoundary(Context& c, bool letters_only) {
  CFrTPPWord* last = LastWord(c.sent);
  if (last == nullptr || last->end != c.p.end) return;
  const bool spaced_before = c.b == 1 || c.b == 2;
  const bool spaced_after = c.n.blanks == 1 || c.n.blanks == 2;
  const bool n_fits = letters_only ? IsLettersToken(c.n) : (IsLettersToken(c.n) || IsDigitsToken(c.n));
  const bool p_fits = letters_only || IsLettersToken(c.p);
  if (p_fits && spaced_before && n_fits && spaced_after) {
    last->boundary = kBoundaryBreak;
  } else if (c.b == 0 && c.n.blanks == 0) {
    last->boundary = kBoundaryOperator;
  }
}

// Whether the list that goes on at `at` (", -6, -5e et -6e") holds an
// option of digits and a letter after its hyphen: the items of digits alone
// before it are options too, not negative numbers ("-5, -6, -5e et -6e").
bool ListHoldsOptionOfDigitsAndLetters(const char* at) {
  for (int items = 0; items < 8; ++items) {
    if (at[0] == ',' && at[1] == ' ') {
      at += 2;
    } else if (std::strncmp(at, " et ", 4) == 0 || std::strncmp(at, " ou ", 4) == 0) {
      at += 4;
    } else {
      return false;
    }
    if (at[0] != '-' || !IsAsciiDigit(static_cast<uint8_t>(at[1]))) return false;
    ++at;
    while (IsAsciiDigit(static_cast<uint8_t>(*at))) ++at;
    if (IsAsciiLetter(static_cast<uint8_t>(*at))) return true;
  }
  return false;
}

// Whether the token after a hyphen written after a blank is an option of
// digits ("comm -12", "xargs -0", "l'option -5", "les options -1 \xE0 -9"):
// one or two digits standing alone, after the word "option", after the name
// of a command that takes such options, or after "\xE0" that closes a range
// opened by such an option.
bool OptionDigits(const Context& c) {
  if (!IsDigitsToken(c.n) || c.n.length > 2 || c.p.length >= kCfrTextSize) return false;
  const char after = (c.text - c.offset)[c.n.end];
  if (!(after == '\0' || after == ' ' || after == '\t' || after == ',' || after == ')' ||
        (after == '.' && !IsAsciiDigit(static_cast<uint8_t>((c.text - c.offset)[c.n.end + 1]))))) {
    return false;
  }
  if (ListHoldsOptionOfDigitsAndLetters(c.text - c.offset + c.n.end)) return true;
  if (!IsLettersToken(c.p)) return false;
  char lower[kCfrTextSize] = {};
  ToAllLower(lower, sizeof lower, c.p.text);
  const char* word = lower;
  if ((word[0] == 'l' || word[0] == 'd') && word[1] == '\'') word += 2;
  if (std::strcmp(word, "option") == 0 || std::strcmp(word, "options") == 0) return true;
  // The second bound of a range of options: "tiret", its digits, then "\xE0".
  if (std::strcmp(word, "\xE0") == 0) {
    const CFrTPPSent& sent = *c.sent;
    return sent.word_count >= 3 && std::strcmp(sent.words[sent.word_count - 3].text, "tiret") == 0 &&
           sent.words[sent.word_count - 2].class1 == 'D';
  }
  // Commands whose options of digits the manuals write alone ("kill -9",
  // "gzip -9", "ls -1"): after other words a hyphen before digits stays a
  // minus ("renvoie -1", "is -1").
  static constexpr const char* kCommands[] = {"comm", "gzip", "kill", "ls", "nfsstat",
                                              "perl", "ping", "xargs", "xz", "zstd"};
  return std::any_of(std::begin(kCommands), std::end(kCommands),
                     [&](const char* name) { return std::strcmp(c.p.text, name) == 0; });
}

// Whether the words before the sign name a team's record ("une fiche de
// 50-40", "sa fiche: 12-5"): its wins and losses are said one after the
// other, as the three numbers of a record are, not as a range.
bool AfterRecord(const Context& c) {
  const CFrTPPSent& sent = *c.sent;
  const CFrTPPWord* last = LastWord(c.sent);
  if (last == nullptr || last->end != c.p.end) return false;
  // The words before those the first number was written as.
  int32_t k = sent.word_count - 1;
  while (k >= 0 && sent.words[k].start >= c.p.start) --k;
  const auto record = [](const CFrTPPWord& word) { return zr_strcasecmp(word.text, "fiche") == 0; };
  return k >= 0 && (record(sent.words[k]) ||
                    (k >= 1 && zr_strcasecmp(sent.words[k].text, "de") == 0 && record(sent.words[k - 1])));
}

// Whether a word before a lone hyphen, one or two, cannot end the phrase a
// dash would close: a determiner, a preposition or a conjunction that names
// the sign ("le --", "un -", "autres que - sont", "après --"), the
// participle or the negation an object follows ("contenant --", "ne
// traitent pas --").
bool NamesLoneHyphen(const CFrTPPToken& word) {
  static constexpr const char* kNamers[] = {"apr\xE8s",   "avant", "contenant", "de",  "des", "du",  "le",
                                            "les",        "notation", "par",   "pas", "que", "set", "un"};
  if (!IsLettersToken(word)) return false;
  return std::any_of(std::begin(kNamers), std::end(kNamers),
                     [&](const char* namer) { return zr_strcasecmp(word.text, namer) == 0; });
}

int32_t ReadHyphen(Context& c) {
  const uint32_t used = c.s.consumed;
  if (c.b == 0 && c.n.blanks == 0 &&
      (InTeamRecord(c.text - c.offset, c.s.start) || InTennisSets(c.text - c.offset, c.s.start) ||
       (IsDigitsToken(c.p) && IsDigitsToken(c.n) && c.p.length <= 3 && c.n.length <= 3 && AfterRecord(c)))) {
    MarkBoundary(c, false);
    return Emit(c, nullptr, used);
  }
  // A sign before money.
  if (IsCurrencySign(c.n) && c.n.blanks <= 2) {
    if (IsDigitsToken(c.nn) && c.nn.blanks <= 2) return Emit(c, c.n.blanks > 0 ? "tiret" : "moins", used);
    return Emit(c, nullptr, used);
  }
  if (!Present(c.p)) {
    if (IsDigitsToken(c.n) && IsNumber(c.n) && c.n.blanks <= 2) {
      return Emit(c, c.n.blanks > 0 ? "tiret" : "moins", used);
    }
    return Emit(c, nullptr, used);
  }
  if (IsDigitsToken(c.p) && IsDigitsToken(c.n)) {
    if (!IsNumber(c.p) || !IsNumber(c.n)) return Emit(c, "tiret", used);
    // An x glued to the first number is a name's letter, not "times"
    // ("x86-64", the processors' family; "x86-64-linux-gnu").
    const bool name_letter = IsLettersToken(c.pp) && c.p.blanks == 0;
    // Groups of digits joined by hyphens with no blank are a reference's
    // ("dossier 2025-11-0042", "450-12-3"), which the expressions leave
    // here: no difference, its hyphens said "tiret".
    const bool reference = IsOneChar(c.nn, '-') && c.b == 0 && c.n.blanks == 0 && c.nn.blanks == 0 &&
                           IsAsciiDigit(static_cast<uint8_t>((c.text - c.offset)[c.nn.start + 1]));
    if (c.nn.length == 1 && !name_letter && !reference && c.b == c.n.blanks &&
        ((OneOf(c.nn, kArithmeticOperators) && c.nn.blanks == c.b && c.nn.blanks <= 1) ||
         (IsFractionChar(c.nn) && c.nn.blanks <= 1))) {
      return Emit(c, "moins", used);
    }
    if (IsNumber(c.nn) && IsDigitsToken(c.nn) && c.b == c.n.blanks && c.nn.blanks <= 1) {
      CFrTPPToken slash{};
      const uint32_t after_nn = ScanAfter(&slash, c.text, c.offset, c.after_n, kModePlain);
      const uint32_t at = ScanAfter(&slash, c.text, c.offset, after_nn, kModePlain);
      CFrTPPToken denominator{};
      ScanAfter(&denominator, c.text, c.offset, at, kModePlain);
      const bool mixed = IsOneChar(slash, '/') && slash.blanks == 0 && IsNumber(denominator) &&
                         denominator.blanks == 0;
      return Emit(c, mixed ? "moins" : "tiret", used);
    }
    if (OneOf(c.pp, kArithmeticOperators) && !name_letter && c.b == c.p.blanks && c.b == c.n.blanks && c.b <= 1 &&
        (!Present(c.nn) || !IsDigitsToken(c.nn))) {
      return Emit(c, IsOneChar(c.pp, '-') && c.b == 0 ? "tiret" : "moins", used);
    }
    if (c.b > 1) return Emit(c, "tiret", used);
    if (c.n.blanks != c.b || c.n.blanks > 1) return Emit(c, "tiret", used);
    if ((Present(c.pp) && !AcceptedNeighbour(c.pp, c.p.blanks)) ||
        (Present(c.nn) && !AcceptedNeighbour(c.nn, c.nn.blanks))) {
      return Emit(c, "tiret", used);
    }
    // Two years in a row are one season or fiscal year ("2023-2024"): the
    // hyphen is a pause, not "\xE0".
    const auto year = [](const CFrTPPToken& t) {
      return t.length == 4 && (t.text[0] == '1' || t.text[0] == '2') &&
             std::all_of(t.text, t.text + 4, [](char d) { return IsAsciiDigit(static_cast<uint8_t>(d)); });
    };
    // The year of a standard's edition after its part number ("POSIX.1-2001",
    // "POSIX.1-1996") is said after a pause, not as a range from the part.
    const bool part_number = IsOneChar(c.pp, '.') && c.p.blanks == 0 && c.p.length <= 2;
    if ((year(c.p) && year(c.n) && DigitValue(c.n.text) == DigitValue(c.p.text) + 1) ||
        (part_number && year(c.n) && c.b == 0 && c.n.blanks == 0)) {
      MarkBoundary(c, false);
      return Emit(c, nullptr, used);
    }
    // A range (10-20) and a score (3-0, 1-1) both read "à"; only a hyphen between longer numbers that
    // do not rise is a dash.
    if (std::strchr(c.p.text, '.') == nullptr && std::strchr(c.n.text, '.') == nullptr &&
        (CompareDigitValues(c.p.text, c.n.text) < 0 || (c.b == 0 && c.p.length <= 2 && c.n.length <= 2))) {
      // Numbers that do not rise, or rise from zero, are a score ("1-1",
      // "4-1", "0-1"), whose second number counts goals, not the noun after
      // it: "un" before "face \xE0 la Su\xE8de" too. A range counts the noun
      // after it with both numbers: "une \xE0 deux tasses" ("1-2 tasses").
      const bool score = CompareDigitValues(c.p.text, c.n.text) >= 0 || std::strcmp(c.p.text, "0") == 0;
      CFrTPPWord* first = c.sent->word_count > 0 ? &c.sent->words[c.sent->word_count - 1] : nullptr;
      if (!score && first != nullptr && first->end == c.p.end && std::strcmp(first->text, "un") == 0 &&
          WhatGenderIs(c.text + c.after_n, c.offset + c.after_n) == kGenderFeminine) {
        std::strcpy(first->text, "une");
        first->text_length = 3;
      }
      if (score && IsAllNumber(c.n.text) != 0) {
        char reading[kReadingSize] = {};
        Convert2Cardinal(reading, sizeof reading, c.n.text, kGenderMasculine);
        if (Emit(c, "\xE0", used) == 0) return 0;
        if (reading[0] != '\0' && InsertString2Sent(c.sent, reading, c.n.start, c.offset + c.after_n, 'D', 'D',
                                                    kCategoryNumber) == 0) {
          return 0;
        }
        return static_cast<int32_t>(c.after_n);
      }
      return Emit(c, "\xE0", used);
    }
    return Emit(c, "tiret", used);
  }
  if (IsDigitsToken(c.p)) {
    MarkBoundary(c, true);
    return Emit(c, nullptr, used);
  }
  // A lone hyphen after a word that ends the sentence is the sign itself, the
  // name of the standard input or a sign spoken of ("crontab -", "si FICHIER
  // est -", "d'un -."): no dash ends a sentence, nor stands before a comma,
  // a semicolon or a closing parenthesis ("si un fichier vaut -, l'entr\xE9e",
  // "(ou -)").
  if (c.s.length == 1 && c.b > 0 && IsLettersToken(c.p) &&
      (!Present(c.n) || (IsOneChar(c.n, '.') && c.n.blanks == 0 && (!Present(c.nn) || c.nn.blanks > 0)) ||
       ((IsOneChar(c.n, ',') || IsOneChar(c.n, ';') || IsOneChar(c.n, ')')) && c.n.blanks == 0))) {
    return Emit(c, "tiret", used);
  }
  // Between blanks after a word that names it, it is the sign too.
  if (c.s.length == 1 && c.b > 0 && c.n.blanks > 0 && NamesLoneHyphen(c.p)) return Emit(c, "tiret", used);
  const CFrTPPWord* last = LastWord(c.sent);
  if (c.b > 0 && c.n.blanks == 0 && OptionDigits(c)) return Emit(c, "tiret", used);
  if (c.b > 0 && IsNumber(c.n) && c.n.blanks == 0) return Emit(c, "moins", used);
  if (last != nullptr && last->end == c.p.end && last->category == kCategoryMeasure && c.b <= 2 && IsNumber(c.n) &&
      c.n.blanks <= 2) {
    return Emit(c, "tiret", used);
  }
  if (IsNumber(c.pp) && (IsOneChar(c.p, 'e') || IsOneChar(c.p, 'E')) && c.b <= 1 && IsNumber(c.n) &&
      c.n.blanks <= 1) {
    return Emit(c, "moins", used);
  }
  if (!IsLettersToken(c.p) && IsNumber(c.n) && c.n.blanks == 0) return Emit(c, "moins", used);
  if (OneOf(c.p, ",;%$#~") && (c.b == 1 || c.b == 2) && IsNumber(c.n) && (c.n.blanks == 1 || c.n.blanks == 2)) {
    return Emit(c, "tiret", used);
  }
  MarkBoundary(c, false);
  return Emit(c, nullptr, used);
}

// Whether the hyphens of the sign open a command line's option: one or two
// hyphens right before a word of letters, after a blank, the sentence's
// start, an opening bracket or a quote ("-r", "--verbose", "[-S suffixe]",
// "« -i »"). A hyphen after a word is the word's ("porte-clés").
bool OpensOption(const Context& c) {
  if (c.s.type != kTokenSigns || c.s.length > 2 || !IsLettersToken(c.n) || c.n.blanks != 0) return false;
  for (uint32_t i = 0; i < c.s.length; ++i) {
    if (c.s.text[i] != '-') return false;
  }
  if (c.s.start == 0) return true;
  // A bar glued between two options' names ("-f|--file", "-S|--since") is
  // unsaid, as between the other alternatives of a synopsis, and the
  // hyphens after it open the second.
  const char* sentence = c.text - c.offset;
  const auto before = static_cast<uint8_t>(sentence[c.s.start - 1]);
  const auto letter = [](uint8_t ch) { return IsAsciiLetter(ch) || (ch >= '0' && ch <= '9'); };
  // So does an equal sign giving an option as a variable's value
  // ("CFLAGS=-g", "--opts=-v").
  // And so does a comma passing options on ("-Wl,-z,relro").
  return OpensWordAfter(before) ||
         ((before == '|' || before == '=' || before == ',') && c.s.start >= 2 &&
          letter(static_cast<uint8_t>(sentence[c.s.start - 2])));
}

// The letters of a French word the dictionary holds that follow an option's
// letter, up to the hyphen of a placeholder's next word ("-cfichier-de-
// contr\xF4le", "-Wdate-time"): their count, or 0. English words are left
// whole: a long option of one hyphen often is one ("-links").
uint32_t WordAfterOptionLetter(const char* at) {
  const auto letter = [](uint8_t ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= 0xC0 && ch != 0xD7 && ch != 0xF7);
  };
  uint32_t length = 0;
  while (length < kCfrTextSize - 1 && letter(static_cast<uint8_t>(at[length]))) ++length;
  if (length < 3 || length >= kCfrTextSize - 1 || at[length] != '-' || !letter(static_cast<uint8_t>(at[length + 1]))) {
    return 0;
  }
  char key[kCfrTextSize] = {};
  std::memcpy(key, at, length);
  char lower[kCfrTextSize] = {};
  ToAllLower(lower, sizeof lower, key);
  DictString value{};
  if (SearchTaggerDic(lower, &value, 0) != 1) return 0;
  TaggerDicData data{};
  ParseTaggerDicData(&data, value.text);
  return data.pron[0] != 0 && data.english == 0 && data.english_word == 0 ? length : 0;
}

}  // namespace

// Whether two hyphens standing alone are the end of a command's options,
// said, not a dash between words ("lshort-slovak -- Slovak introduction"):
// opening the sentence or a quote, before its end, a period, a comma or a
// closing sign, before code (an option, a quote, a parameter), or after a
// word that names it (NamesLoneHyphen).
bool LoneDoubleHyphenSaid(const Context& c) {
  const char* sentence = c.text - c.offset;
  const auto IsBlank = [](uint8_t ch) { return ch == ' ' || ch == '\t' || ch == 0xA0; };
  uint32_t at = c.s.start;
  while (at > 0 && IsBlank(static_cast<uint8_t>(sentence[at - 1]))) --at;
  const auto before = static_cast<uint8_t>(at > 0 ? sentence[at - 1] : 0);
  // A straight quote opens only after a blank or the start ("\"giga\" --"
  // closes one).
  const bool quote = (before == '"' || before == '\'') && (at < 2 || IsBlank(static_cast<uint8_t>(sentence[at - 2])));
  const bool opened = at == 0 || quote || before == 0xAB || before == '(' || (before == '.' && at < c.s.start);
  if (at == c.s.start && at > 0 && !opened) return false;
  const char* end = sentence + c.s.start + 2;
  const auto glued = static_cast<uint8_t>(*end);
  if (glued != 0 && !IsBlank(glued) && std::strchr(".,;)\"'", glued) == nullptr && glued != 0xBB) return false;
  if (opened) return true;
  const char* next = end;
  while (IsBlank(static_cast<uint8_t>(*next))) ++next;
  const auto ahead = static_cast<uint8_t>(*next);
  if (ahead == 0 || std::strchr(".,;)\"'-$", ahead) != nullptr || ahead == 0xBB) return true;
  return NamesLoneHyphen(c.p);
}

int32_t CFrTPP_IsOperator(CFrTPPSent* sent, CFrTPPToken* /*token*/, const char* text, uint32_t offset) {
  if (sent == nullptr || text == nullptr) return -1;
  Context c{};
  c.sent = sent;
  c.text = text;
  c.offset = offset;
  GetEojeolSameType(&c.s, text, offset, kModePlain);
  // An arrow is named ("1 -> 0", "gsfonts -> fonts-urw-base35", "$c->uri",
  // "RVB<->YCbCr"), but for the key ">" after a modifier's letter and its
  // hyphen ("M->", "C-> ").
  if (const char* at = text + c.s.blanks; c.s.type == kTokenSigns) {
    if (at[0] == '<' && at[1] == '-' && at[2] == '>') return Emit(c, "double fl\xE8""che", c.s.blanks + 3);
    if (at[0] == '-' && at[1] == '>' && at[2] != '>') {
      const char* sentence = text - offset;
      const uint32_t sign_start = offset + c.s.blanks;
      const bool key = c.s.blanks == 0 && sign_start >= 1 &&
                       IsAsciiLetter(static_cast<uint8_t>(sentence[sign_start - 1])) &&
                       (sign_start < 2 || !IsAsciiLetter(static_cast<uint8_t>(sentence[sign_start - 2]))) &&
                       !IsAsciiLetter(static_cast<uint8_t>(at[2])) && !IsAsciiDigit(static_cast<uint8_t>(at[2]));
      if (!key) return Emit(c, "fl\xE8""che", c.s.blanks + 2);
    }
  }
  // Two pluses glued to letters: a language's name ("C++", "Bio++"), code's
  // increment before or after its variable ("i++", "++i"), or the "++" that
  // opens vim's options of a command ("++enc"); between blanks they are no
  // name's.
  if (c.s.type == kTokenSigns && std::strcmp(c.s.text, "++") == 0) {
    CFrTPPToken before{};
    GetPrevTwoTokens(&c.pp, &before, text - offset, offset, kModePlain);
    if ((c.s.blanks == 0 && IsLettersToken(before)) || IsAsciiLetter(static_cast<uint8_t>(text[c.s.consumed]))) {
      return Emit(c, "plus plus", c.s.consumed);
    }
  }
  // A sign glued before one equals sign is code's operator that assigns or
  // compares, each sign said ("x -= 1", "*=", "a != b", "?=", "=~"); the
  // equals sign is read after it.
  const char* sign_at = text - offset + c.s.start;
  if (c.s.type == kTokenSigns && c.s.length == 1 && c.s.start >= offset && sign_at[1] == '=' && sign_at[2] != '=') {
    switch (sign_at[0]) {
      case '-':
        return Emit(c, "moins", c.s.consumed);
      case '*':
        return Emit(c, "fois", c.s.consumed);
      case '!':
        return Emit(c, "point d'exclamation", c.s.consumed);
      case '?':
        return Emit(c, "point d'interrogation", c.s.consumed);
      default:
        break;
    }
  }
  if (c.s.type == kTokenSigns && c.s.length == 1 && c.s.start >= offset && sign_at[0] == '=' && sign_at[1] == '~') {
    return Emit(c, "\xE9gal tilde", c.s.consumed + 1);
  }
  // A language's name written with a sharp after its one capital letter
  // ("C#", "F#"), and the bindings named after it ("GTK#", "GNOME#"), said
  // "sharp" as their makers say it; not the closing sharp of a placeholder
  // a sharp opens ("#MINVER#").
  if (c.s.type == kTokenSigns && c.s.blanks == 0 && std::strcmp(c.s.text, "#") == 0 &&
      !IsAsciiLetter(static_cast<uint8_t>(text[c.s.consumed])) &&
      !IsAsciiDigit(static_cast<uint8_t>(text[c.s.consumed]))) {
    CFrTPPToken before{};
    GetPrevTwoTokens(&c.pp, &before, text - offset, offset, kModePlain);
    const bool capitals = std::all_of(before.text, before.text + before.length, [](char ch) { return ch >= 'A' && ch <= 'Z'; });
    const bool opened = before.start > 0 && (text - offset)[before.start - 1] == '#';
    if (IsLettersToken(before) && before.end == c.s.start && capitals && !opened &&
        (before.length >= 3 || (before.length == 1 && (before.text[0] == 'C' || before.text[0] == 'F')))) {
      return Emit(c, "sharp", c.s.consumed);
    }
  }
  // The tilde of a path from the home directory ("~/.bashrc").
  if (c.s.type == kTokenSigns && c.s.length == 1 && c.s.text[0] == '~' && text[c.s.consumed] == '/' &&
      (c.s.start == 0 || OpensWordAfter(static_cast<uint8_t>((text - offset)[c.s.start - 1])))) {
    return Emit(c, "tilde", c.s.consumed);
  }
  // A tilde opening a number after a blank is "environ" ("il y avait ~20
  // personnes"), unsaid after a word that says so already ("environ ~5").
  if (c.s.type == kTokenSigns && c.s.length == 1 && c.s.text[0] == '~' &&
      IsAsciiDigit(static_cast<uint8_t>(text[c.s.consumed])) &&
      (c.s.start == 0 || OpensWordAfter(static_cast<uint8_t>((text - offset)[c.s.start - 1])))) {
    CFrTPPToken before{};
    GetPrevTwoTokens(&c.pp, &before, text - offset, offset, kModePlain);
    const std::string_view word(before.text, before.length);
    if (word != "environ" && word != "env" && word != "approx" && word != "approximativement") {
      return Emit(c, "environ", c.s.consumed);
    }
  }
  // The tilde of a Debian version, glued after a digit before what sorts
  // before the release ("1.1~1", "2.0~rc1").
  if (c.s.type == kTokenSigns && c.s.length == 1 && c.s.text[0] == '~' && c.s.blanks == 0 && c.s.start > 0 &&
      IsAsciiDigit(static_cast<uint8_t>((text - offset)[c.s.start - 1])) &&
      (IsAsciiDigit(static_cast<uint8_t>(text[c.s.consumed])) || IsAsciiLetter(static_cast<uint8_t>(text[c.s.consumed])))) {
    return Emit(c, "tilde", c.s.consumed);
  }
  // The star of a file pattern and the period of its extension ("*.deb",
  // "/doc/*.txt", "'*.xz'").
  const char* star = text - offset + c.s.start;
  if (c.s.start >= offset && star[0] == '*' && star[1] == '.' && IsAsciiLetter(static_cast<uint8_t>(star[2])) &&
      (c.s.start == 0 || OpensWordAfter(static_cast<uint8_t>(star[-1])) || star[-1] == '/')) {
    return Emit(c, "ast\xE9risque point", c.s.start - offset + 2);
  }
  // The star of a path's or a name's pattern, glued to a slash, or after a
  // hyphen or an underscore ("/etc/terminfo/*/*", "linux-doc-*", "RTA_*"),
  // and of a C comment ("/* ... */").
  if (c.s.start >= offset && star[0] == '*' && c.s.length == 1 && c.s.type == kTokenSigns &&
      ((c.s.start > 0 && (star[-1] == '/' || star[-1] == '-' || star[-1] == '_')) || star[1] == '/')) {
    return Emit(c, "ast\xE9risque", c.s.consumed);
  }
  // A star between blanks after a term, before a number, is a product
  // ("dict * 11.5": dict fois onze point cinq).
  if (c.s.start >= offset + 1 && star[0] == '*' && c.s.length == 1 && c.s.type == kTokenSigns && star[-1] == ' ' &&
      star[1] == ' ') {
    const char* before = star - 1;
    while (before > text - offset && *before == ' ') --before;
    const auto term = static_cast<uint8_t>(*before);
    ScanAfter(&c.n, text, offset, c.s.consumed, kModePlain);
    if ((IsAsciiLetter(term) || (term >= '0' && term <= '9') || term == ')') && IsDigitsToken(c.n) &&
        c.n.blanks <= 1) {
      return Emit(c, "fois", c.s.consumed);
    }
    // So is one between two names of a letter or two, as code writes its
    // variables ("i * pi", "a * b"); a longer word after it is the sign
    // spoken of ("* pour les fichiers").
    const char* sentence = text - offset;
    const char* term_start = before;
    while (term_start > sentence && IsAsciiLetter(static_cast<uint8_t>(term_start[-1]))) --term_start;
    const bool short_term = IsAsciiLetter(term) && before - term_start < 2 &&
                            (term_start == sentence || !IsAsciiDigit(static_cast<uint8_t>(term_start[-1])));
    if (short_term && IsLettersToken(c.n) && c.n.length <= 2 && c.n.blanks == 1 &&
        std::all_of(c.n.text, c.n.text + c.n.length, [](char ch) { return IsAsciiLetter(static_cast<uint8_t>(ch)); })) {
      return Emit(c, "fois", c.s.consumed);
    }
  }
  // A backslash glued before what it escapes is said ("\0", "\n", "'\$'").
  if (c.s.start >= offset && star[0] == '\\' && c.s.length == 1 && c.s.type == kTokenSigns &&
      static_cast<uint8_t>(star[1]) > ' ' && static_cast<uint8_t>(star[1]) != 0xA0) {
    return Emit(c, "barre oblique invers\xE9""e", c.s.consumed);
  }
  // A caret: between a number and its exponent, a power ("2^64", "2^n");
  // opening a word before one capital letter alone, a control key ("^C",
  // "« ^Z »"); opening a word otherwise, or alone, the sign said ("^ et $",
  // "^0x"). One glued after letters is left as it was.
  if (c.s.start >= offset && star[0] == '^' && c.s.length == 1 && c.s.type == kTokenSigns) {
    const auto next = static_cast<uint8_t>(star[1]);
    const auto after_next = next == 0 ? 0 : static_cast<uint8_t>(star[2]);
    const bool digit_before = c.s.start > 0 && IsAsciiDigit(static_cast<uint8_t>(star[-1]));
    const bool exponent =
        IsAsciiDigit(next) || next == '(' || (next == 'n' && !IsAsciiLetter(static_cast<char>(after_next)));
    if (digit_before && exponent) return Emit(c, "puissance", c.s.consumed);
    // A key after a key ("^T^Z") is read as the first.
    const bool after_key = c.s.start >= 2 && star[-1] >= 'A' && star[-1] <= 'Z' && star[-2] == '^';
    if (c.s.start == 0 || OpensWordAfter(static_cast<uint8_t>(star[-1])) || after_key) {
      if (next >= 'A' && next <= 'Z' && !IsAsciiLetter(static_cast<char>(after_next)) && !IsAsciiDigit(after_next)) {
        // The key's letter is spelled, never a unit ("^Q": no quintal).
        const char letter[2] = {static_cast<char>(next), '\0'};
        const uint32_t key = c.s.start + 1;
        if (Emit(c, "contr\xF4le", c.s.consumed) == 0 ||
            InsertWord2Sent(sent, letter, key, key + 1, 'A', 'S', kCategoryWord) == 0) {
          return 0;
        }
        return static_cast<int32_t>(key + 1 - offset);
      }
      if (!after_key) return Emit(c, "accent circonflexe", c.s.consumed);
    }
  }
  // One hyphen before a digit and a letter against it opens a command line's
  // option, the digit and the letters spelled ("-6e", "-1v", "[-1bCcdM"),
  // never a negative ordinal.
  const char* option = text - offset + c.s.start;
  if (c.s.start >= offset && option[0] == '-' && option[1] >= '0' && option[1] <= '9' &&
      IsAsciiLetter(static_cast<uint8_t>(option[2])) &&
      (c.s.start == 0 || OpensWordAfter(static_cast<uint8_t>(option[-1])))) {
    uint32_t letters = 0;
    while (letters < 16 && IsAsciiLetter(static_cast<uint8_t>(option[2 + letters]))) ++letters;
    const auto next = static_cast<uint8_t>(option[2 + letters]);
    // One small letter that is no unit's ("-5m", "-6dB" are measures), or a
    // cluster of options' letters.
    const bool option_letters = (letters == 1 && option[2] >= 'a' && option[2] <= 'z' &&
                                 std::strchr("ghklmstw", option[2]) == nullptr) ||
                                (letters >= 4 && letters < 16);
    if (option_letters && !(next >= '0' && next <= '9') && next < 0x80) {
      static constexpr const char* kDigits[] = {"z\xE9ro", "un",  "deux", "trois", "quatre",
                                                "cinq",     "six", "sept", "huit",  "neuf"};
      char spelled[20] = {};
      std::memcpy(spelled, option + 2, letters);
      const uint32_t digit = c.s.start + 1;
      if (InsertString2Sent(sent, "tiret", c.s.start, digit, 'S', 'D', kCategoryOperator) == 0 ||
          InsertWord2Sent(sent, kDigits[option[1] - '0'], digit, digit + 1, 'A', 'D', kCategoryWord) == 0 ||
          InsertWord2Sent(sent, spelled, digit + 1, digit + 1 + letters, 'A', 'S', kCategoryWord) == 0) {
        return 0;
      }
      return static_cast<int32_t>(c.s.start - offset + 2 + letters);
    }
  }
  if (c.s.length >= 1 && c.s.text[0] == '-') {
    const uint32_t after_option = ScanAfter(&c.n, text, offset, c.s.consumed, kModePlain);
    if (OpensOption(c)) {
      // Two letters after one hyphen are two options of a letter each, spelled
      // ("-la", "-rf"), never a word, a unit or a time ("-cm", "-pm").
      if (c.s.length == 1 && c.n.length == 2 && IsAsciiLetter(c.n.text[0]) && IsAsciiLetter(c.n.text[1])) {
        if (Emit(c, "tiret", c.s.consumed) == 0 ||
            InsertWord2Sent(sent, c.n.text, c.n.start, c.n.end, 'A', 'S', kCategoryWord) == 0) {
          return 0;
        }
        return static_cast<int32_t>(after_option);
      }
      // An option's letter written against its placeholder, a word of the
      // dictionary and its hyphens ("-cfichier-de-contr\xF4le"): the letter is
      // spelled apart.
      const char* word = text - offset + c.n.start;
      if (c.s.length == 1 && c.n.start >= offset && WordAfterOptionLetter(word + 1) > 0) {
        const char letter[2] = {word[0], '\0'};
        if (Emit(c, "tiret", c.s.consumed) == 0 ||
            InsertWord2Sent(sent, letter, c.n.start, c.n.start + 1, 'A', 'S', kCategoryWord) == 0) {
          return 0;
        }
        return static_cast<int32_t>(c.n.start + 1 - offset);
      }
      return Emit(c, c.s.length == 2 ? "tiret tiret" : "tiret", c.s.consumed);
    }
  }
  if (c.s.type == kTokenSigns && c.s.length == 2 && std::strcmp(c.s.text, "--") == 0 && c.s.start >= offset) {
    GetPrevTwoTokens(&c.pp, &c.p, text - offset, offset, kModePlain);
    if (LoneDoubleHyphenSaid(c)) return Emit(c, "tiret tiret", c.s.consumed);
  }
  const bool times = c.s.type == kTokenSymbol && c.s.length == 1 && static_cast<uint8_t>(c.s.text[0]) == 0xD7;
  const bool dash = c.s.type == kTokenSymbol && c.s.length == 1 && static_cast<uint8_t>(c.s.text[0]) == 0x96;
  // An en dash glued between two numbers is a range ("1000\x9659999":
  // "mille \xE0 cinquante-neuf mille...", "3.0.7\x963.0.15" between versions).
  if (dash && c.s.blanks == 0) {
    CFrTPPToken before{};
    GetPrevTwoTokens(&c.pp, &before, text - offset, offset, kModePlain);
    ScanAfter(&c.n, text, offset, c.s.consumed, kModePlain);
    if (IsDigitsToken(before) && IsDigitsToken(c.n) && c.n.blanks == 0) {
      return Emit(c, "\xE0", c.s.consumed);
    }
    return -1;
  }
  // The equality test of code ("if (wd[i] == -1)", "x == y"): both signs
  // said, as a programmer reads them.
  if (c.s.type == kTokenSigns && std::strcmp(c.s.text, "==") == 0) return Emit(c, "\xE9gal \xE9gal", c.s.consumed);
  if ((c.s.type != kTokenSigns || c.s.length != 1) && !times) return -1;
  const char sign = c.s.text[0];
  if (sign != '=' && sign != '+' && sign != '/' && sign != '-' && !times) return -1;
  c.b = c.s.blanks;
  c.after_n = ScanAfter(&c.n, text, offset, c.s.consumed, kModePlain);
  c.after_nn = ScanAfter(&c.nn, text, offset, c.after_n, kModePlain);
  // The multiplication sign between numbers ("10×1024", "3 × 4").
  if (times) {
    CFrTPPToken before{};
    GetPrevTwoTokens(&c.pp, &before, text - offset, offset, kModePlain);
    if (IsDigitsToken(before) && IsDigitsToken(c.n)) return Emit(c, "fois", c.s.consumed);
    return -1;
  }
  if (sign == '=') return Emit(c, "\xE9gal", c.s.consumed);
  if (sign == '+') {
    if (IsOneChar(c.n, '-') && c.n.type == kTokenSigns && c.n.blanks == 0) {
      // A plus ending a name before the hyphen that joins the next piece or
      // a version ("ncbi-blast+-legacy", "GTK+-2.0") is that name's plus,
      // the hyphen unsaid.
      if ((c.nn.type == kTokenLetters || c.nn.type == kTokenNumber) && c.nn.blanks == 0 && c.s.blanks == 0 &&
          c.s.start > 0) {
        const char before = (c.text - c.offset)[c.s.start - 1];
        if ((before >= 'a' && before <= 'z') || (before >= 'A' && before <= 'Z')) {
          return Emit(c, "plus", c.after_n);
        }
      }
      return Emit(c, "plus moins", c.after_n);
    }
    return Emit(c, "plus", c.s.consumed);
  }
  GetPrevTwoTokens(&c.pp, &c.p, text - offset, offset, kModePlain);
  if (sign == '/') return ReadSlash(c);
  // A lone hyphen after a word at the text's end is the sign, the name of
  // the standard input ("crontab -"): no dash ends a text.
  if (!Present(c.n) && sign == '-' && c.b > 0 && IsLettersToken(c.p)) return Emit(c, "tiret", c.s.consumed);
  if (!Present(c.n)) return -1;
  return ReadHyphen(c);
}

}  // namespace qx::cfr
