#include "lang/cfr/preprocess/abbreviations.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/dict/hash_db.h"
#include "lang/cfr/analysis/letter_fold.h"
#include "lang/cfr/analysis/tagger_dict.h"
#include "lang/cfr/preprocess/french_words.h"
#include "lang/cfr/preprocess/number_reading.h"
#include "lang/cfr/preprocess/tpp_record.h"
#include "lang/cfr/preprocess/tpp_tables.h"
#include "lang/cfr/preprocess/tpp_utils.h"

namespace qx::cfr {

namespace {

// The words of an abbreviation's reading written since word `first` that
// open with an elided pronoun or article ("s'il" of "svp", "t'aime" of
// "jtm") are said as the same words of the text are: the elided consonant,
// then the dictionary's reading of the word after the apostrophe.
void ReadElidedWordsOfReading(CFrTPPSent* record, int32_t first) {
  for (int32_t k = std::max(first, int32_t{0}); k < record->word_count; ++k) {
    CFrTPPWord& word = record->words[k];
    const uint8_t consonant = CFRTPP_IsElisionWord(word.text);
    const char* apostrophe = std::strchr(word.text, '\'');
    if (consonant == 0 || word.pron[0] != 0 || apostrophe == nullptr || apostrophe[1] == '\0') continue;
    TaggerDicData data{};
    if (!CFRTPP_FindWord(apostrophe + 1, &data) || data.pron[0] == 0 || data.english != 0) continue;
    CFRTPP_SetElidedPron(&word, consonant, data.pron, sizeof data.pron);
  }
}

struct TableRef {
  const StrMapRec* table;
  int32_t count;
  int32_t case_letter;
};

const TableRef kCs{CFRTPP_ABBREVIATION_CS_TBL, CFRTPP_ABBREVIATION_CS_TBLLEN, 'S'};
const TableRef kCi{CFRTPP_ABBREVIATION_CI_TBL, CFRTPP_ABBREVIATION_CI_TBLLEN, 'I'};
const TableRef kPeriodCs{CFRTPP_ABBREVIATION_WITH_PERIOD_CS_TBL, CFRTPP_ABBREVIATION_WITH_PERIOD_CS_TBLLEN, 'S'};
const TableRef kPeriodCi{CFRTPP_ABBREVIATION_WITH_PERIOD_CI_TBL, CFRTPP_ABBREVIATION_WITH_PERIOD_CI_TBLLEN, 'I'};
const TableRef kPeriodExt{CFRTPP_ABBREVIATION_WITH_PERIOD_CS_EXT_TBL, CFRTPP_ABBREVIATION_WITH_PERIOD_CS_EXT_TBLLEN,
                          'S'};

const StrMapRec* Search(const TableRef& ref, const char* key) {
  const int32_t row = BinSearchStrMapTable(ref.table, key, ref.count, ref.case_letter);
  return row >= 0 ? &ref.table[row] : nullptr;
}

bool EndsWithPeriod(const CFrTPPToken& token) { return token.length > 0 && token.text[token.length - 1] == '.'; }

// Whether a key is also an ordinary word of the dictionary ("haut", "col",
// "vol", "sec", "art", "Ma", "Me").
bool IsOrdinaryWord(const char* key) {
  if (GetVowelNumber(key) == 0) return false;  // "mm", "St": read as abbreviations only
  char folded[kCfrTextSize];
  ToAllLower(folded, sizeof folded, key);
  DictString value{};
  return SearchTaggerDic(folded, &value, 0) == 1;
}

bool IsStreetType(const char* reading) {
  static constexpr const char* kTypes[] = {"avenue", "boulevard", "chemin", "faubourg", "route"};
  return std::any_of(std::begin(kTypes), std::end(kTypes),
                     [reading](const char* type) { return std::strcmp(reading, type) == 0; });
}

bool StartsWithCapital(const CFrTPPToken& token) {
  const auto c = static_cast<uint8_t>(token.text[0]);
  return (c >= 'A' && c <= 'Z') || IsFrenchUpper(c);
}

// Whether a street's name may start at B: a number, a capital or the
// particle that opens a name ("bd Laurier", "bd de Maisonneuve", "ave des
// Pins", "bd l'Assomption"). A street's short form before anything else is
// no street ("le programme bd complète"), but after a civic number.
bool StreetNameMayFollow(const CFrTPPToken& b) {
  if (b.type == kTokenNumber) return true;
  if (b.type != kTokenLetters || b.length == 0) return false;
  if (StartsWithCapital(b)) return true;
  static constexpr const char* kParticles[] = {"de", "des", "du", "la", "le", "les"};
  if (b.length >= 2 && (b.text[0] == 'd' || b.text[0] == 'l') && b.text[1] == '\'') return true;
  return std::any_of(std::begin(kParticles), std::end(kParticles),
                     [&b](const char* word) { return std::strcmp(b.text, word) == 0; });
}

// What follows an abbreviation that is also a word decides: a number or a
// name after a title ("Me Tremblay", "Ma 14 h") for a key written without
// its period; for one written with it, anything but the end of the text or
// a capital that may start the next sentence ("vol. 3", not "son vol. Il").
bool TakenAsAbbreviation(const char* key, bool with_period, const CFrTPPToken& b) {
  if (!IsOrdinaryWord(key)) return true;
  if (b.type == kTokenNumber) return true;
  if (!with_period) return b.type == kTokenLetters && StartsWithCapital(b);
  return b.length > 0 && !(b.type == kTokenLetters && StartsWithCapital(b));
}

// Whether the dictionary holds the word as French: neither English nor a
// word it lacks ("photo", "formats"; not "space").
// A plural in "s" is looked up through its singular ("remboursables").
bool IsFrenchDictionaryWord(const char* text) {
  char key[kCfrTextSize];
  ToAllLower(key, sizeof(key), text);
  for (size_t length = std::strlen(key); length > 0; --length) {
    DictString value{};
    if (SearchTaggerDic(key, &value, 0) == 1) {
      TaggerDicData data{};
      ParseTaggerDicData(&data, value.text);
      return data.pron[0] != 0 && data.english == 0 && data.english_word == 0;
    }
    if (key[length - 1] != 's' || length < 3) return false;
    key[length - 1] = '\0';
  }
  return false;
}

// Whether a token is two capitals or more, a final period aside.
bool CapitalsBeforeAPeriod(const CFrTPPToken& token) {
  const size_t letters = EndsWithPeriod(token) ? token.length - 1 : token.length;
  return letters >= 2 && std::all_of(token.text, token.text + letters, [](char c) { return c >= 'A' && c <= 'Z'; });
}

uint32_t InputEnd(const CFrTPPToken& token) { return token.start + (token.consumed - token.blanks); }

// Whether the word read last is a determiner: "no" after one is the noun
// numéro with no number after it ("votre no d'assurance sociale", "le no de
// dossier"), which no French word written "no" could be.
bool AfterDeterminer(const CFrTPPSent& record) {
  static constexpr const char* kDeterminers[] = {"au",  "ce",    "du",    "le",  "leur", "ma",  "mon",
                                                 "nos", "notre", "sa",    "son", "ta",   "ton", "votre"};
  if (record.word_count == 0) return false;
  const CFrTPPWord& last = record.words[record.word_count - 1];
  if (last.category != kCategoryWord) return false;
  return std::any_of(std::begin(kDeterminers), std::end(kDeterminers),
                     [&last](const char* word) { return zr_strcasecmp(last.text, word) == 0; });
}

// Whether a word is the whole name of a weekday or a month.
bool IsDayOrMonthName(const char* word) {
  static constexpr const char* kNames[] = {
      "lundi",   "mardi",  "mercredi", "jeudi", "vendredi", "samedi",       "dimanche", "janvier",
      ("f\xE9vrier"), "mars", "avril",    "mai",   "juin",     "juillet",      "ao\xFBt",    "septembre",
      "octobre", "novembre", ("d\xE9" "cembre")};
  return std::any_of(std::begin(kNames), std::end(kNames),
                     [word](const char* name) { return zr_strcasecmp(word, name) == 0; });
}

// Whether the dictionary holds the word as a feminine noun ("mer").
bool IsFeminineWord(const char* word) {
  TaggerDicData data{};
  return CFRTPP_FindWord(word, &data) && (data.class1 & (8 | 16 | 32)) != 0;
}

// Whether the words read before A tell that a weekday's or month's short
// form written with its period is one where it is also a word ("jeu.",
// "mer."): a day or month named among the last four words ("de lun. \xE0
// jeu.", "lun. et jeu."), or a masculine determiner before a feminine noun's
// spelling ("le mer.": mercredi, since the sea is "la mer").
bool DayContext(const CFrTPPSent& record, const char* key) {
  const int32_t count = std::min<int32_t>(record.word_count, kCfrMaxWords);
  for (int32_t k = count - 1; k >= 0 && k >= count - 4; --k) {
    if (IsDayOrMonthName(record.words[k].text)) return true;
  }
  if (count == 0) return false;
  static constexpr const char* kMasculine[] = {"au", "ce", "chaque", "du", "le"};
  // A preposition of time takes a day with no article ("avant jeu.", "d\xE8s
  // mer."), where the nouns take one ("avant le jeu").
  static constexpr const char* kOfTime[] = {"avant", "apr\xE8s", "d\xE8s", "depuis", "jusqu'\xE0", "d'ici"};
  const CFrTPPWord& last = record.words[count - 1];
  const auto among = [&last](const auto& words) {
    return std::any_of(std::begin(words), std::end(words),
                       [&last](const char* word) { return zr_strcasecmp(last.text, word) == 0; });
  };
  return among(kOfTime) || (IsFeminineWord(key) && among(kMasculine));
}

// Whether a weekday's or month's short form written with its period is
// taken as one: before a number (a date, a clock time), where the words
// before name a day, and else when it is none of the three that are common
// words ("jeu", "mer", the number "sept"): "dim.", "juil." at a sentence's
// end too, its period then ending both. Those three, and a capitalised one
// after other words, which may be a name ("Merci, Sam."), are taken only
// where something other than a capital follows the period ("en sept.?",
// "lun. et mer., pas le jeudi"). (The dictionary holds most of these short
// forms as entries of their own, so it cannot tell.)
bool DayOrMonthTaken(const char* key, const CFrTPPToken& a, const CFrTPPToken& b, const CFrTPPSent* record) {
  if (b.type == kTokenNumber) return true;
  if (record == nullptr) return TakenAsAbbreviation(key, true, b);
  if (DayContext(*record, key)) return true;
  // A text in capitals ("FERM\xC9 LE DIM.") writes no name so; there "AU",
  // "ET" or "OU" after the period goes on with the sentence.
  const bool capitals = std::none_of(key, key + std::strlen(key), [](char c) { return c >= 'a' && c <= 'z'; });
  const bool name_like = StartsWithCapital(a) && !capitals && record->word_count > 0;
  const bool word_too =
      zr_strcasecmp(key, "jeu") == 0 || zr_strcasecmp(key, "mer") == 0 || zr_strcasecmp(key, "sept") == 0;
  if (!name_like && !word_too) return true;
  const bool joint_next = capitals && b.type == kTokenLetters &&
                          (std::strcmp(b.text, "AU") == 0 || std::strcmp(b.text, "ET") == 0 ||
                           std::strcmp(b.text, "OU") == 0);
  return b.length > 0 && (joint_next || !(b.type == kTokenLetters && StartsWithCapital(b)));
}

// Whether "cv" at this point is the texted "\xE7a va": opening the sentence,
// after a pause ("Pis, cv?") or after a greeting, written out or texted
// ("slt cv", "allo cv"). After anything else, a number or a determiner
// among them, it is the curriculum vitae or the horsepower ("envoie ton
// cv", "5 cv").
bool TextedCaVa(const CFrTPPSent& record) {
  static constexpr const char* kGreetings[] = {"salut", "allo", "all\xF4", "bonjour", "bonsoir", "coucou",
                                               "hey",   "yo",   "pis",      "et",      "toi",     "vous"};
  if (record.word_count == 0) return true;
  const CFrTPPWord& last = record.words[record.word_count - 1];
  if (last.boundary != kBoundaryNone) return true;
  return std::any_of(std::begin(kGreetings), std::end(kGreetings),
                     [&last](const char* word) { return zr_strcasecmp(last.text, word) == 0; });
}

// Whether the word read last is a number above one right before A ("2 c.
// à soupe", "3 c.c."): the noun an abbreviation stands for is then plural.
bool AfterCountAboveOne(const CFrTPPSent& record, const CFrTPPToken& a) {
  const CFrTPPWord* last = record.word_count > 0 ? &record.words[record.word_count - 1] : nullptr;
  return last != nullptr && last->category == kCategoryNumber && last->end <= a.start &&
         zr_strcasecmp(last->text, "un") != 0 && zr_strcasecmp(last->text, "une") != 0;
}

// Puts the first word of a reading in the plural, an "s" after it but for a
// word that ends in s, x or z. `reading` has room for one more byte.
void PluralFirstWord(char* reading) {
  const size_t first = std::strcspn(reading, " ");
  if (first > 0 && std::strchr("sxz", reading[first - 1]) == nullptr) {
    std::memmove(reading + first + 1, reading + first, std::strlen(reading + first) + 1);
    reading[first] = 's';
  }
}

// The single-token searches for A (steps 5 and 6 of the reader; the
// extension table only when `letters_follow`). The tables of abbreviations
// written with a period are searched only when A has its period: "haut",
// "col" or "ca" without one are the words. An abbreviation that is also a
// word is taken only where TakenAsAbbreviation says.
// `acronym` tells that A, in capitals, is an acronym, not a short form of
// the case-blind table ("la BDC", not "bdc").
// `after_number`: A follows a number, a civic address's ("1200 bd rosemont");
// `after_name`: A follows a capitalised word ("le Canadien vs les Leafs").
// `record`, when given, holds the words read before A, which tell a
// weekday's short form from the word it also is.
const StrMapRec* SearchSingle(const CFrTPPToken& a, const CFrTPPToken& b, bool with_extension, bool acronym,
                              bool after_number = false, bool after_name = false,
                              const CFrTPPSent* record = nullptr) {
  const bool letters_follow = b.type == kTokenLetters;
  if (!EndsWithPeriod(a)) {
    // "vs" before a capitalised name or a number, or "vs" after a name,
    // sets two things against each other ("Canadiens vs Bruins", "UUID= vs
    // PARTUUID=", "le Canadien vs les Leafs"): versus, as written with its
    // period, not the texting "vous".
    if (zr_strcasecmp(a.text, "vs") == 0 && !acronym &&
        (b.type == kTokenNumber || (letters_follow && StartsWithCapital(b)) ||
         (after_name && b.length > 0 && std::strcmp(a.text, "vs") == 0))) {
      if (const StrMapRec* row = Search(kPeriodCi, a.text)) return row;
    }
    for (const TableRef* ref : {&kCs, &kCi}) {
      if (acronym && ref == &kCi) break;
      const StrMapRec* row = Search(*ref, a.text);
      if (row == nullptr) continue;
      // A short form of a common noun that is a word too stands before its
      // number ("app 4"); before a name it is the word ("l'App Store"), but
      // for a street's type, which stands before the street's name ("ave
      // Papineau").
      if (ref == &kCi && IsOrdinaryWord(a.text) && b.type != kTokenNumber && !IsStreetType(row->value)) {
        return nullptr;
      }
      if (IsStreetType(row->value) && !after_number && !StreetNameMayFollow(b)) return nullptr;
      // A rural route is named by its number ("RR 2", "RR #1"); before
      // anything else the capitals are a name's ("RR (Double Ruby)").
      if (std::strcmp(row->value, "route rurale") == 0 && b.type != kTokenNumber &&
          !(b.length == 1 && b.text[0] == '#')) {
        return nullptr;
      }
      return TakenAsAbbreviation(a.text, false, b) ? row : nullptr;
    }
    return nullptr;
  }
  if (const StrMapRec* row = Search(kCs, a.text)) return row;
  if (const StrMapRec* row = acronym ? nullptr : Search(kCi, a.text)) return row;
  if (with_extension && letters_follow) {
    if (const StrMapRec* row = Search(kPeriodExt, a.text)) return row;
  }
  char key[kCfrTextSize];
  std::memcpy(key, a.text, a.length - 1);
  key[a.length - 1] = '\0';
  for (const TableRef* ref : {&kPeriodCs, &kPeriodCi, &kCs, &kCi}) {
    if (acronym && (ref == &kPeriodCi || ref == &kCi)) continue;
    const StrMapRec* row = Search(*ref, key);
    if (row == nullptr) continue;
    // A street's type stands before the street's name, which starts with
    // a capital ("av. Laurier"), though its short form is a word too.
    if (IsStreetType(row->value) && letters_follow) return row;
    if (IsDayOrMonthName(row->value)) return DayOrMonthTaken(key, a, b, record) ? row : nullptr;
    return TakenAsAbbreviation(key, true, b) ? row : nullptr;
  }
  return nullptr;
}

// The word of the sentence after `at`, in small letters, blanks skipped:
// letters (Windows-1252) and an apostrophe, at most `size` - 1 bytes; empty
// before a sign, a digit or the end.
void NextWord(const char* sentence, uint32_t at, char* word, size_t size) {
  const auto letter = [](uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0; };
  while (sentence[at] == ' ' || sentence[at] == '\t') ++at;
  size_t n = 0;
  while (n + 1 < size && (letter(static_cast<uint8_t>(sentence[at])) || (n > 0 && sentence[at] == '\''))) {
    const auto c = static_cast<uint8_t>(sentence[at++]);
    word[n++] = static_cast<char>((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 32 : c);
    if (word[n - 1] == '\'') break;
  }
  word[n] = '\0';
}

// Whether a digit, blanks and an optional "de" or "d'" aside, comes after
// `at` ("de 3 M$", "d'1 M$", "12 M$").
bool AmountFollows(const char* sentence, uint32_t at) {
  while (sentence[at] == ' ' || sentence[at] == '\t') ++at;
  if ((sentence[at] == 'd' || sentence[at] == 'D') && sentence[at + 1] == 'e' && sentence[at + 2] == ' ') at += 3;
  if ((sentence[at] == 'd' || sentence[at] == 'D') && sentence[at + 1] == '\'') at += 2;
  while (sentence[at] == ' ' || sentence[at] == '\t') ++at;
  return sentence[at] >= '0' && sentence[at] <= '9';
}

// "n\xE9g." is a test's negative result after a word of a test or its
// result earlier in the sentence, or after a blood group ("r\xE9sultat
// n\xE9g.", "test de d\xE9pistage : n\xE9g.", "groupe O n\xE9g."); elsewhere it is
// an ad's price that can be discussed ("prix n\xE9g.").
const char* NegReading(const CFrTPPSent& record) {
  static constexpr const char* kTests[] = {"test",     "tests",     ("r\xE9sultat"), ("r\xE9sultats"), ("d\xE9pistage"),
                                           "analyse",  "analyses",  "Rh",            ("rh\xE9sus"),     "sanguin",
                                           "COVID",    "PCR"};
  static constexpr const char* kGroups[] = {"A", "B", "AB", "O"};
  const int32_t count = std::clamp<int32_t>(record.word_count, 0, kCfrMaxWords);
  for (int32_t i = 0; i < count; ++i) {
    const char* text = record.words[i].text;
    if (std::any_of(std::begin(kTests), std::end(kTests),
                    [text](const char* entry) { return zr_strcasecmp(text, entry) == 0; })) {
      return "n\xE9gatif";
    }
  }
  const char* last = count > 0 ? record.words[count - 1].text : "";
  if (std::any_of(std::begin(kGroups), std::end(kGroups),
                  [last](const char* group) { return std::strcmp(last, group) == 0; })) {
    return "n\xE9gatif";
  }
  return "n\xE9gociable";
}

// "C.A." names a board, the "conseil d'administration" of a company, a
// school or a union ("le C.A. a vot\xE9", "membre du C.A."), or a turnover,
// the "chiffre d'affaires": before an amount ("un C.A. de 3 M$"), after
// "un", before an adjective of accounts ("C.A. annuel") or before "a" and a
// verb of growth ("le C.A. a doubl\xE9").
const char* CaReading(const CFrTPPSent& record, const char* sentence, uint32_t end) {
  static constexpr const char* kAccounts[] = {"annuel", "annuels", "brut", "consolid\xE9", "global", "mondial",
                                              "net", "record", "total", "trimestriel"};
  static constexpr const char* kGrowth[] = {"atteint", "augment\xE9", "baiss\xE9", "bondi", "chut\xE9", "doubl\xE9",
                                            "d\xE9pass\xE9", "diminu\xE9", "progress\xE9", "recul\xE9", "tripl\xE9"};
  const auto among = [](const char* word, const auto& words) {
    return std::any_of(std::begin(words), std::end(words), [word](const char* w) { return std::strcmp(word, w) == 0; });
  };
  char next[kCfrTextSize] = {};
  NextWord(sentence, end, next, sizeof next);
  bool turnover = AmountFollows(sentence, end) || among(next, kAccounts);
  if (!turnover && std::strcmp(next, "a") == 0) {
    uint32_t at = end;
    while (sentence[at] == ' ') ++at;
    char verb[kCfrTextSize] = {};
    NextWord(sentence, at + 1, verb, sizeof verb);
    turnover = among(verb, kGrowth);
  }
  if (!turnover && record.word_count > 0) turnover = zr_strcasecmp(record.words[record.word_count - 1].text, "un") == 0;
  return turnover ? "chiffre d'affaires" : "conseil d'administration";
}

// Whether the dictionary holds the noun, or the singular of a plural in s,
// as feminine ("taxes", "\xE9lectricit\xE9"), or it is a tax's letters.
bool FeminineNoun(const char* word) {
  // The sales taxes named by their letters are feminine ("TPS et TVQ incl.").
  static constexpr const char* kTaxes[] = {"TPS", "TVA", "TVH", "TVQ"};
  if (std::any_of(std::begin(kTaxes), std::end(kTaxes), [word](const char* tax) { return std::strcmp(word, tax) == 0; })) {
    return true;
  }
  if (IsFeminineWord(word)) return true;
  const size_t n = std::strlen(word);
  if (n < 4 || n >= kCfrTextSize || word[n - 1] != 's') return false;
  char singular[kCfrTextSize] = {};
  std::memcpy(singular, word, n - 1);
  return IsFeminineWord(singular);
}

// "incl." before what it takes in is "y compris" ("incl. le lave-vaisselle");
// after a date, a day or a number closing a span, "inclusivement" ("du 3
// au 7 juillet incl."); after a noun or an amount, the participle agreeing
// with it
// ("taxes incl.": incluses, "\xE9lectricit\xE9 incl.": incluse, "d\xE9jeuner
// incl.": inclus), masculine after two nouns one of which is ("taxes et
// frais incl.").
const char* InclReading(const CFrTPPSent& record, const char* sentence, uint32_t end) {
  static constexpr const char* kDeterminers[] = {"des", "du",  "la",   "le",    "les",   "leur", "leurs", "ma",
                                                 "mes", "mon", "nos",  "notre", "sa",    "ses",  "son",   "ta",
                                                 "tes", "ton", "tous", "tout",  "toute", "toutes", "un",  "une",
                                                 "vos", "votre"};
  char next[kCfrTextSize] = {};
  NextWord(sentence, end, next, sizeof next);
  if (std::strcmp(next, "l'") == 0 ||
      std::any_of(std::begin(kDeterminers), std::end(kDeterminers),
                  [&next](const char* w) { return std::strcmp(next, w) == 0; })) {
    return "y compris";
  }
  const int32_t count = std::min<int32_t>(record.word_count, kCfrMaxWords);
  if (count == 0) return "inclusivement";
  const CFrTPPWord& noun = record.words[count - 1];
  // An amount or a measure is included, no span closed ("frais de 5 $
  // incl.").
  if (noun.category == kCategoryCurrency || noun.category == kCategoryMeasure) return "inclus";
  if (noun.category != kCategoryWord || IsDayOrMonthName(noun.text)) return "inclusivement";
  const size_t n = std::strlen(noun.text);
  const bool plural = n > 1 && (noun.text[n - 1] == 's' || noun.text[n - 1] == 'x');
  bool feminine = FeminineNoun(noun.text);
  if (count >= 3 && zr_strcasecmp(record.words[count - 2].text, "et") == 0) {
    return feminine && FeminineNoun(record.words[count - 3].text) ? "incluses" : "inclus";
  }
  if (feminine) return plural ? "incluses" : "incluse";
  return "inclus";
}

// The weekday a three-letter short form names ("lun" "lundi"), or null.
const char* WeekdayOf(const char* letters, size_t n) {
  static constexpr const char* kDays[][2] = {{"lun", "lundi"},    {"mar", "mardi"},  {"mer", "mercredi"},
                                             {"jeu", "jeudi"},    {"ven", "vendredi"}, {"sam", "samedi"},
                                             {"dim", "dimanche"}};
  if (n != 3) return nullptr;
  for (const auto& day : kDays) {
    if (zr_strncasecmp(letters, day[0], 3) == 0) return day[1];
  }
  return nullptr;
}

// Two weekdays in short forms, with their periods or not, joined by "au"
// or "\xE0" ("lun au ven", "Mar. \xE0 Jeu"): the days and the word
// between, written from `at`; the bytes read, 0 when the record is full,
// -1 when there are none.
int32_t WeekdayRange(CFrTPPSent* record, const char* sentence, uint32_t at, uint32_t offset) {
  const auto letter = [](uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0; };
  const auto short_day = [&](uint32_t from, uint32_t* end) -> const char* {
    uint32_t i = from;
    while (i < from + 4 && letter(static_cast<uint8_t>(sentence[i]))) ++i;
    if (i - from != 3 || letter(static_cast<uint8_t>(sentence[i]))) return nullptr;
    const char* day = WeekdayOf(sentence + from, 3);
    if (day != nullptr && sentence[i] == '.') ++i;
    *end = i;
    return day;
  };
  uint32_t i = 0;
  const char* first = short_day(at, &i);
  if (first == nullptr || sentence[i] != ' ') return -1;
  ++i;
  const char* joint = nullptr;
  if ((sentence[i] == 'a' || sentence[i] == 'A') && (sentence[i + 1] == 'u' || sentence[i + 1] == 'U') &&
      sentence[i + 2] == ' ') {
    joint = "au";
    i += 3;
  } else if ((static_cast<uint8_t>(sentence[i]) == 0xE0 || static_cast<uint8_t>(sentence[i]) == 0xC0) &&
             sentence[i + 1] == ' ') {
    joint = "\xE0";
    i += 2;
  } else {
    return -1;
  }
  uint32_t end = 0;
  const char* second = short_day(i, &end);
  if (second == nullptr || second == first) return -1;
  // The period of the second short form, unless it ends the sentence.
  if (end > i + 3 && !(sentence[end] == ' ' && !(sentence[end + 1] >= 'A' && sentence[end + 1] <= 'Z'))) --end;
  char reading[kReadingSize] = {};
  std::snprintf(reading, sizeof reading, "%s %s %s", first, joint, second);
  if (InsertString2Sent(record, reading, at, end, 'A', 'D', kCategoryAbbreviation) == 0) return 0;
  return static_cast<int32_t>(end - offset);
}

// A span of weekdays in short forms joined by a hyphen ("lun-ven",
// "sam.-dim.") is said "lundi au vendredi": writes it and gives the bytes
// read from `at`, 0 when the record is full, -1 when there is none.
int32_t WeekdaySpan(CFrTPPSent* record, const char* sentence, uint32_t at, uint32_t offset) {
  const auto letter = [](uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0; };
  uint32_t i = at;
  while (i < at + 4 && letter(static_cast<uint8_t>(sentence[i]))) ++i;
  const char* first = WeekdayOf(sentence + at, i - at);
  if (first == nullptr) return -1;
  if (sentence[i] == '.') ++i;
  // The hyphen or the dash may stand between blanks ("lun. - ven.").
  uint32_t dash = i;
  while (dash < i + 2 && sentence[dash] == ' ') ++dash;
  if (sentence[dash] != '-' && static_cast<uint8_t>(sentence[dash]) != 0x96) return -1;
  const bool spaced = dash > i;
  i = dash + 1;
  if (spaced) {
    if (sentence[i] != ' ') return -1;
    ++i;
  }
  const uint32_t second_at = i;
  while (i < second_at + 4 && letter(static_cast<uint8_t>(sentence[i]))) ++i;
  const char* second = WeekdayOf(sentence + second_at, i - second_at);
  if (second == nullptr || second == first || letter(static_cast<uint8_t>(sentence[i])) || sentence[i] == '-') {
    return -1;
  }
  // The period of the second short form, unless it ends the sentence.
  if (sentence[i] == '.' && sentence[i + 1] == ' ' && !(sentence[i + 2] >= 'A' && sentence[i + 2] <= 'Z')) ++i;
  char reading[kReadingSize] = {};
  std::snprintf(reading, sizeof reading, "%s au %s", first, second);
  if (InsertString2Sent(record, reading, at, i, 'A', 'D', kCategoryAbbreviation) == 0) return 0;
  return static_cast<int32_t>(i - offset);
}

// A capital E, O, N or S with its period after a street's name ("rue
// Sherbrooke E.", "boulevard Ren\xE9-L\xE9vesque O.") is the street's side
// of the city: the reading, or null. The street's type stands at most four
// words back and the words after it are its name, in capitals.
const char* StreetSide(const CFrTPPSent& record, const CFrTPPToken& a) {
  if (a.length != 2 || a.text[1] != '.') return nullptr;
  const char* side = a.text[0] == 'E' ? "Est" : a.text[0] == 'O' ? "Ouest" : a.text[0] == 'N' ? "Nord"
                     : a.text[0] == 'S' ? "Sud" : nullptr;
  if (side == nullptr) return nullptr;
  static constexpr const char* kStreets[] = {"rue",   "boulevard", "avenue", "chemin", "route",
                                             "rang",  ("mont\xE9" "e"), "c\xF4te", "place", "autoroute"};
  // The street's name may hold the small words of names and the "saint"
  // its short form is read as ("boul. St-Joseph E.", "chemin de la
  // C\xF4te-des-Neiges O.").
  static constexpr const char* kInNames[] = {"saint", "sainte", "de", "du", "des", "la", "le", "les"};
  const int32_t count = record.word_count < kCfrMaxWords ? record.word_count : kCfrMaxWords;
  for (int32_t k = count - 1; k >= 0 && k >= count - 7; --k) {
    const CFrTPPWord& word = record.words[k];
    const bool street = std::any_of(std::begin(kStreets), std::end(kStreets),
                                    [&word](const char* type) { return zr_strcasecmp(word.text, type) == 0; });
    if (street) return k < count - 1 ? side : nullptr;
    const auto c = static_cast<uint8_t>(word.text[0]);
    const bool small_word = std::any_of(std::begin(kInNames), std::end(kInNames),
                                        [&word](const char* name) { return std::strcmp(word.text, name) == 0; });
    if (!((c >= 'A' && c <= 'Z') || IsFrenchUpper(c) || (c >= '0' && c <= '9') || small_word)) return nullptr;
  }
  return nullptr;
}

// Whether the letters starting at `start` of `sentence` follow the one
// hyphen of a command line's options, itself after a blank or an opening
// bracket ("[-cdfhklLnNrtvV19]", "-a1").
bool OptionsLetters(const char* sentence, uint32_t start) {
  if (start == 0 || sentence[start - 1] != '-') return false;
  if (start == 1) return true;
  const char before = sentence[start - 2];
  return before == ' ' || before == '[' || before == '(' || before == '\t';
}

}  // namespace

int32_t CFrTPP_IsBrandAbbr(CFrTPPSent* record, const char* text, uint32_t offset) {
  CFrTPPToken a{};
  const uint32_t a_used = GetEojeolSameType(&a, text, offset, kModePlain);
  if (a.type != kTokenLetters || IsAllAlpha(a.text) == 0) return -1;
  CFrTPPToken b{};
  const uint32_t b_used = GetEojeolSameType(&b, text + a_used, offset + a_used, kModePlain);
  if (b.type != kTokenNumber || b.blanks != 0) return -1;
  const uint32_t after = a_used + b_used;
  CFrTPPToken c{};
  const uint32_t c_used = GetEojeolSameType(&c, text + after, offset + after, kModePlain);
  if (c_used > 0 && (c.length == 0 || (c.type == kTokenLetters && c.blanks == 0))) return -1;
  char reading[kReadingSize] = {};
  const int32_t kind = IsOrdinalNumber(b.text);
  // Digits and an e against a name are its version, the number then the
  // letter named ("LaTeX2e", "Mu4e", "pict2e"), not an ordinal.
  if (kind == 5) {
    char digits[kCfrTextSize] = {};
    std::memcpy(digits, b.text, b.length - 1);
    Convert2Cardinal(reading, sizeof(reading), digits, kGenderMasculine);
    AppendWord(reading, sizeof(reading), "e");
  } else if (kind != 0) {
    Convert2Ordinal(reading, sizeof(reading), b.text, kind, WhatGenderIs(text + after, offset + after));
  } else if ((b.text[0] == '0' || (a.length >= 2 && OptionsLetters(text - offset, a.start))) && std::strchr(b.text, ',') == nullptr &&
             std::strchr(b.text, '.') == nullptr) {
    // Digits after a cluster of options' letters are options too, each
    // said alone ("gzip [-cdfhklLnNrtvV19]"); after one letter they are its
    // value ("-j16").
    Convert2Digit(reading, sizeof(reading), b.text);
  } else {
    Convert2Cardinal(reading, sizeof(reading), b.text, WhatGenderIs(text + after, offset + after));
  }
  const size_t letters = std::strlen(a.text);
  // A name whose letters are named is so before its version too ("Fcitx5").
  const char spell =
      (IsAllUpper(a.text) != 0 && CFRTPP_NamesCapitalsBeforeDigits(a.text, letters)) || CFRTPP_TableNamesLetters(a.text)
          ? 'S'
          : 'D';
  uint8_t pron[kCfrPronSize] = {};
  if (CFRTPP_ReadCapitalsAndVersion(a.text, letters, pron) || CFRTPP_ReadTableAcronym(a.text, pron)
          ? InsertPron2Sent(record, a.text, pron, a.start, InputEnd(a), 'A', 'U', kCategoryBrandAbbreviation) == 0
          : InsertWord2Sent(record, a.text, a.start, InputEnd(a), 'A', spell, kCategoryBrandAbbreviation) == 0) {
    return 0;
  }
  if (InsertString2Sent(record, reading, b.start, InputEnd(b), 'D', 'D', kCategoryBrandAbbreviation) == 0) return 0;
  return static_cast<int32_t>(after);
}

int32_t CFrTPP_IsAbbreviation(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset) {
  (void)token;
  CFrTPPToken a{};
  a.user_dict = record->user_dict;
  const uint32_t a_used = GetEojeolSameType(&a, text, offset, kModeAbbreviation);
  if (a.length == 0) return -1;
  // A piece of a constant's name joined by underscores ("SCHED_RR",
  // "MAX_PID_NS_LEVEL", "NB_ESP") is no abbreviation, nor is a piece of a
  // format written after a colon ("H:MM:SS.", "APT::Cache").
  const char* sentence = text - offset;
  if ((a.start > 0 && (sentence[a.start - 1] == '_' || sentence[a.start - 1] == ':')) || sentence[a.end] == '_') {
    return -1;
  }
  // Nor are capitals glued after another acronym's slash or after the digit
  // of a call sign ("HPLC/MS.", "DL4MM."), whose letters are named, though
  // a period after them ends the sentence.
  const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  size_t capitals = a.length;
  if (capitals > 0 && a.text[capitals - 1] == '.') --capitals;
  if (capitals >= 2 && a.start >= 2 && std::all_of(a.text, a.text + capitals, capital) &&
      capital(sentence[a.start - 2]) &&
      (sentence[a.start - 1] == '/' || (sentence[a.start - 1] >= '0' && sentence[a.start - 1] <= '9'))) {
    return -1;
  }
  CFrTPPToken b{};
  b.user_dict = record->user_dict;
  GetEojeolSameType(&b, text + a_used, offset + a_used, kModeAbbreviation);
  const int32_t days = WeekdaySpan(record, sentence, a.start, offset);
  if (days >= 0) return days;
  const int32_t range = WeekdayRange(record, sentence, a.start, offset);
  if (range >= 0) return range;
  if (const char* side = StreetSide(*record, a)) {
    if (InsertWord2Sent(record, side, a.start, InputEnd(a), 'A', 'D', kCategoryAbbreviation) == 0) return 0;
    return static_cast<int32_t>(a_used);
  }
  // The number sign before a number: "no 45", "No 45", "n° 45", "nº 45".
  if (a.text[0] == 'n' || a.text[0] == 'N') {
    // The sign may be a symbol of its own after the letter.
    const uint32_t lead = a.start - offset;
    const auto sign = static_cast<uint8_t>(a.length == 2 ? a.text[1] : a.length == 1 ? text[lead + 1] : 0);
    const uint32_t sign_used = a.length == 2 ? a_used : lead + 2;
    const bool signed_number =
        (sign == 'o' || sign == 0xB0 || sign == 0xBA) && (a.length == 1 || b.type == kTokenNumber);
    CFrTPPToken number{};
    if (signed_number) GetEojeolSameType(&number, text + sign_used, offset + sign_used, kModePlain);
    if (signed_number && number.type == kTokenNumber) {
      if (InsertWord2Sent(record, "num\xE9ro", a.start, offset + sign_used, 'A', 'D', kCategoryAbbreviation) == 0) {
        return 0;
      }
      return static_cast<int32_t>(sign_used);
    }
    // Nor, opening a form's label, before "de" or "d'" and a noun ("No de
    // client :", "No d'assurance sociale"; not "il dit no de suite"), nor
    // before a code of capitals joined to its digits ("no CA123456789CA").
    const auto after_b = static_cast<uint8_t>(b.length > 0 && InputEnd(b) > b.start ? sentence[b.start + 1] : '\0');
    const bool opens_label = record->word_count == 0 || a.text[0] == 'N';
    const bool before_de =
        opens_label && b.type == kTokenLetters &&
        (zr_strcasecmp(b.text, "de") == 0 || zr_strcasecmp(b.text, "du") == 0 ||
         ((b.text[0] == 'd' || b.text[0] == 'D') && (after_b == '\'' || after_b == 0x92)));
    const bool before_code = b.type == kTokenLetters && b.length >= 1 &&
                             std::all_of(b.text, b.text + b.length, [](char c) { return c >= 'A' && c <= 'Z'; }) &&
                             sentence[InputEnd(b)] >= '0' && sentence[InputEnd(b)] <= '9';
    if (a.length == 2 && sign == 'o' && b.type == kTokenLetters && b.blanks > 0 &&
        (AfterDeterminer(*record) || before_de || before_code)) {
      if (InsertWord2Sent(record, "num\xE9ro", a.start, InputEnd(a), 'A', 'D', kCategoryAbbreviation) == 0) return 0;
      return static_cast<int32_t>(a_used);
    }
  }
  // "cv" in small letters, first, after a pause or a greeting, is texted
  // for "\xE7a va" ("slt cv?", "cv toi?"); "CV" in capitals and "cv" after
  // other words are the curriculum vitae or the horsepower.
  if ((std::strcmp(a.text, "cv") == 0 || std::strcmp(a.text, "Cv") == 0) && TextedCaVa(*record)) {
    if (InsertString2Sent(record, "\xE7" "a va", a.start, InputEnd(a), 'A', 'D', kCategoryAbbreviation) == 0) {
      return 0;
    }
    return static_cast<int32_t>(a_used);
  }
  // "p." before a number is the page ("voir p. 12", "\xE0 la p. 3"); its
  // period ends no sentence.
  if (std::strcmp(a.text, "p.") == 0 && b.type == kTokenNumber && b.blanks >= 1) {
    if (InsertWord2Sent(record, "page", a.start, InputEnd(a), 'A', 'D', kCategoryAbbreviation) == 0) return 0;
    return static_cast<int32_t>(a_used);
  }
  // "par." before a number after a determiner is a law's paragraph ("au
  // par. 3 de l'al. 2", "le par. 1"); its period ends no sentence.
  if (std::strcmp(a.text, "par.") == 0 && b.type == kTokenNumber && b.blanks >= 1 && AfterDeterminer(*record)) {
    if (InsertWord2Sent(record, "paragraphe", a.start, InputEnd(a), 'A', 'D', kCategoryAbbreviation) == 0) return 0;
    return static_cast<int32_t>(a_used);
  }
  const bool b_letters = b.type == kTokenLetters;
  if (b_letters && b.blanks == 0) {
    const int32_t brand = CFrTPP_IsBrandAbbr(record, text, offset);
    return brand >= 0 ? brand : -1;
  }
  // Letters with a number right after them are a model name ("rd2"), not
  // the abbreviation the letters alone may be.
  if (b.type == kTokenNumber && b.blanks == 0 && !EndsWithPeriod(a)) {
    const int32_t brand = CFrTPP_IsBrandAbbr(record, text, offset);
    if (brand >= 0) return brand;
  }
  if (b_letters) {
    uint32_t position = a_used;
    const int32_t row = BinSearchMultiStrMapTable(CFRTPP_MULTIPLE_ABBREVIATION_CI_TBL, a.text,
                                                  CFRTPP_MULTIPLE_ABBREVIATION_CI_TBLLEN, 'I', text, offset, &position);
    if (row >= 0) {
      // After a number above one the first word is plural ("2 c. à soupe":
      // deux cuillères à soupe).
      char reading[kReadingSize] = {};
      std::strncpy(reading, CFRTPP_MULTIPLE_ABBREVIATION_CI_TBL[row].value, sizeof(reading) - 2);
      if (AfterCountAboveOne(*record, a)) PluralFirstWord(reading);
      if (InsertString2Sent(record, reading, a.start, offset + position, 'A', 'D', kCategoryAbbreviation) == 0) {
        return 0;
      }
      return static_cast<int32_t>(position);
    }
  }
  // Capitals after a word of a text in small letters are an acronym ("la
  // BDC", "une BD", "la console DS", "MATLAB, ML, Perl"), the word before
  // in capitals too; in a text in capitals, an address keeps its short
  // forms ("1234 BD ST-LAURENT").
  const CFrTPPWord* before = record->word_count > 0 ? &record->words[record->word_count - 1] : nullptr;
  // The text around is looked at within a bounded span, so that a long
  // text of capitals costs no more per word.
  const auto small = [](char c) { return c >= 'a' && c <= 'z'; };
  constexpr uint32_t kSpan = 160;
  const char* const around_from = sentence + (a.start > kSpan ? a.start - kSpan : 0);
  const char* const around_to = sentence + a.start + strnlen(sentence + a.start, kSpan);
  const bool acronym = CapitalsBeforeAPeriod(a) && before != nullptr && before->category == kCategoryWord &&
                       (std::any_of(before->text, before->text + std::strlen(before->text), small) ||
                        std::any_of(around_from, around_to, small));
  // "min." after no number is the minimum ("la temp\xE9rature min."), not
  // minutes.
  const auto first = before != nullptr ? static_cast<uint8_t>(before->text[0]) : 0;
  const bool after_name = before != nullptr && before->category == kCategoryWord &&
                          ((first >= 'A' && first <= 'Z') || IsFrenchUpper(first));
  // A province's short form after a place and a comma ("Ottawa, Ont.",
  // "Regina, Sask."), at the text's end too, where the word it also is
  // ("ont") would be read.
  if (after_name && EndsWithPeriod(a) && a.length >= 3 && a.start >= 2 && sentence[a.start - 1] == ' ' &&
      sentence[a.start - 2] == ',') {
    char key[kCfrTextSize] = {};
    std::memcpy(key, a.text, std::min<size_t>(a.length - 1, sizeof key - 1));
    if (const StrMapRec* row = Search(kPeriodCs, key)) {
      if (InsertString2Sent(record, row->value, a.start, InputEnd(a), 'A', 'D', kCategoryAbbreviation) == 0) return 0;
      return static_cast<int32_t>(a_used);
    }
  }
  // "ex." in small letters before an example is "par exemple"; before a
  // number it names one ("ex. 3": exemple trois).
  if (std::strcmp(a.text, "ex.") == 0 && b.type != kTokenNumber && b.length > 0 &&
      (before == nullptr || (zr_strcasecmp(before->text, "par") != 0 && zr_strcasecmp(before->text, "p") != 0))) {
    if (InsertString2Sent(record, "par exemple", a.start, InputEnd(a), 'A', 'D', kCategoryAbbreviation) == 0) return 0;
    return static_cast<int32_t>(a_used);
  }
  // "max" and "min" without their period before a temperature are the
  // forecast's maximum and minimum ("max 18", "min -5").
  const bool signed_number_follows =
      b.type == kTokenNumber ||
      (b.length == 1 && b.text[0] == '-' && sentence[InputEnd(b)] >= '0' && sentence[InputEnd(b)] <= '9');
  if ((zr_strcasecmp(a.text, "max") == 0 || zr_strcasecmp(a.text, "min") == 0) && b.blanks >= 1 &&
      signed_number_follows && (before == nullptr || before->category != kCategoryNumber)) {
    const char* word = zr_strcasecmp(a.text, "max") == 0 ? "maximum" : "minimum";
    if (InsertWord2Sent(record, word, a.start, InputEnd(a), 'A', 'D', kCategoryAbbreviation) == 0) return 0;
    return static_cast<int32_t>(a_used);
  }
  if (zr_strcasecmp(a.text, "min.") == 0 && b.type != kTokenNumber &&
      (before == nullptr || before->category != kCategoryNumber)) {
    if (InsertWord2Sent(record, "minimum", a.start, InputEnd(a), 'A', 'D', kCategoryAbbreviation) == 0) return 0;
    return static_cast<int32_t>(a_used);
  }
  const bool after_number = before != nullptr && before->category == kCategoryNumber;
  // "c.c." and "ch." after a count are the bedrooms of a dwelling ("3 c.c.",
  // "3 ch."); elsewhere "c.c." is a letter's copy, left to the letters, and
  // "ch." a road ("ch. Sainte-Foy").
  const bool bedrooms = zr_strcasecmp(a.text, "c.c.") == 0;
  if ((bedrooms || zr_strcasecmp(a.text, "ch.") == 0) && after_number && before->boundary == kBoundaryNone) {
    char reading[kReadingSize] = {};
    std::strncpy(reading, bedrooms ? "chambre \xE0 coucher" : "chambre", sizeof(reading) - 2);
    if (AfterCountAboveOne(*record, a)) PluralFirstWord(reading);
    if (InsertString2Sent(record, reading, a.start, InputEnd(a), 'A', 'D', kCategoryAbbreviation) == 0) return 0;
    return static_cast<int32_t>(a_used);
  }
  // Short forms whose reading the words around decide.
  const char* decided = nullptr;
  if (std::strcmp(a.text, "C.A.") == 0 || std::strcmp(a.text, "C.A") == 0) {
    decided = CaReading(*record, sentence, InputEnd(a));
  } else if (zr_strcasecmp(a.text, "incl.") == 0 || std::strcmp(a.text, "incl") == 0) {
    decided = InclReading(*record, sentence, InputEnd(a));
  } else if (std::strcmp(a.text, "n\xE9g.") == 0 || std::strcmp(a.text, "N\xE9g.") == 0) {
    decided = NegReading(*record);
  } else if (zr_strcasecmp(a.text, "poss.") == 0) {
    // "poss. de louer": the possibility; "livraison poss.": possible.
    char next[kCfrTextSize] = {};
    NextWord(sentence, InputEnd(a), next, sizeof next);
    decided = std::strcmp(next, "de") == 0 || std::strcmp(next, "d'") == 0 ? "possibilit\xE9" : "possible";
  }
  if (decided != nullptr) {
    // The "y" of "y compris" is the pronoun, given its reading: a letter
    // alone of an abbreviation's reading would be named.
    TaggerDicData y{};
    if (std::strncmp(decided, "y ", 2) == 0 && CFRTPP_FindWord("y", &y) && y.pron[0] != 0) {
      if (InsertPron2Sent(record, "y", y.pron, a.start, InputEnd(a), 'A', 'U', kCategoryAbbreviation) == 0) return 0;
      decided += 2;
    }
    if (InsertString2Sent(record, decided, a.start, InputEnd(a), 'A', 'D', kCategoryAbbreviation) == 0) return 0;
    ReadElidedWordsOfReading(record, record->word_count - 1);
    return static_cast<int32_t>(a_used);
  }
  // "co." after a count is a pharmacy label's tablet ("prendre 1 co. 3
  // fois par jour", "2 co. au coucher"); elsewhere "Co." is a company's.
  if (zr_strcasecmp(a.text, "co.") == 0 && after_number && before->boundary == kBoundaryNone) {
    char reading[kReadingSize] = "comprim\xE9";
    if (AfterCountAboveOne(*record, a)) PluralFirstWord(reading);
    if (InsertString2Sent(record, reading, a.start, InputEnd(a), 'A', 'D', kCategoryAbbreviation) == 0) return 0;
    return static_cast<int32_t>(a_used);
  }
  // Letters joined by a hyphen to a number name a program or a model
  // ("Ns-2", "ns-3"), never a texted short form ("ns" for "nous").
  const char after_hyphen = sentence[InputEnd(b)];
  if (!EndsWithPeriod(a) && b.blanks == 0 && b.length == 1 && b.text[0] == '-' && after_hyphen >= '0' &&
      after_hyphen <= '9') {
    return -1;
  }
  if (const StrMapRec* row = SearchSingle(a, b, true, acronym, after_number, after_name, record)) {
    // "i.e." is said "c'est-à-dire" after a French word; at a sentence's
    // start or after an English word it stands in English, which names its
    // letters.
    if (zr_strcasecmp(a.text, "i.e.") == 0 && (before == nullptr || !IsFrenchDictionaryWord(before->text))) return -1;
    const int32_t reading_first = record->word_count;
    // A noun given its gender is counted: plural after a number above one
    // ("2 à 4 pers.", "2 s.d.b.").
    char reading[kReadingSize] = {};
    std::strncpy(reading, row->value, sizeof(reading) - 2);
    if (row->gender != 0 && AfterCountAboveOne(*record, a)) PluralFirstWord(reading);
    if (InsertString2Sent(record, reading, a.start, InputEnd(a), 'A', 'D', kCategoryAbbreviation) == 0) return 0;
    ReadElidedWordsOfReading(record, reading_first);
    return static_cast<int32_t>(a_used);
  }
  // An abbreviation after an elided article ("l'art. 12"): the article
  // stays on the first word of the reading.
  const char* apostrophe = std::strchr(a.text, '\'');
  if (apostrophe != nullptr && apostrophe != a.text && apostrophe[1] != '\0' && CFRTPP_IsElisionWord(a.text) != 0) {
    CFrTPPToken rest = a;
    const size_t prefix = static_cast<size_t>(apostrophe - a.text) + 1;
    std::memmove(rest.text, a.text + prefix, a.length - prefix + 1);
    rest.length = a.length - static_cast<uint32_t>(prefix);
    if (const StrMapRec* row = SearchSingle(rest, b, false, false)) {
      char reading[kReadingSize] = {};
      std::memcpy(reading, a.text, prefix);
      std::strncat(reading, row->value, sizeof(reading) - prefix - 1);
      // A one-word reading the dictionary holds is said as it reads it, after
      // the elided consonant ("l'aut." as "l'autoroute").
      DictString value{};
      char key[kCfrTextSize] = {};
      ToAllLower(key, sizeof key, row->value);
      const uint8_t consonant = CFRTPP_IsElisionWord(a.text);
      if (consonant != 0 && std::strchr(row->value, ' ') == nullptr && SearchTaggerDic(key, &value, 0) == 1) {
        TaggerDicData data{};
        ParseTaggerDicData(&data, value.text);
        if (data.pron[0] != 0 && data.english == 0) {
          if (InsertElisionPron2Sent(record, reading, data.pron, consonant, a.start, InputEnd(a), 'A', 'U',
                                     kCategoryAbbreviation) == 0) {
            return 0;
          }
          return static_cast<int32_t>(a_used);
        }
      }
      if (InsertString2Sent(record, reading, a.start, InputEnd(a), 'A', 'D', kCategoryAbbreviation) == 0) return 0;
      return static_cast<int32_t>(a_used);
    }
  }
  if (b.length > 0) {
    const int32_t brand = CFrTPP_IsBrandAbbr(record, text, offset);
    if (brand >= 0) return brand;
  }
  return -1;
}

int32_t CFrTPP_IsDottedCapitals(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset) {
  if (record == nullptr || token == nullptr || text == nullptr) return -1;
  const char* at = text + token->blanks;
  const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto word_char = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<uint8_t>(c) >= 0xC0;
  };
  // The text before the token is no letter, digit or period ("X.Org.A.B").
  const char* sentence = text - offset;
  const uint32_t first = token->start;
  if (first > 0 && (word_char(sentence[first - 1]) || sentence[first - 1] == '.')) return -1;
  // Capitals, each alone and followed by a period but perhaps the last.
  size_t length = 0;
  size_t letters = 0;
  while (capital(at[length]) && !word_char(at[length + 1])) {
    ++letters;
    if (at[length + 1] != '.') {
      ++length;
      break;
    }
    length += 2;
  }
  if (letters < 2) return -1;
  // A name going on after the run ("J.R.Rowling", "A.B.-C") is not one.
  if (word_char(at[length]) || at[length] == '-') return -1;
  // The abbreviations the tables hold keep their readings ("S.A", "N.B").
  char key[kCfrTextSize] = {};
  const size_t key_length = std::min(length, sizeof(key) - 1);
  std::memcpy(key, at, key_length);
  const auto held = [](const char* abbreviation) {
    for (const TableRef* ref : {&kCs, &kCi, &kPeriodCs, &kPeriodCi, &kPeriodExt}) {
      if (Search(*ref, abbreviation) != nullptr) return true;
    }
    return false;
  };
  if (held(key)) return -1;
  if (key_length > 0 && key[key_length - 1] == '.') {
    key[key_length - 1] = '\0';
    if (held(key)) return -1;
  }
  // The last period ends the sentence only before a capital or the end of
  // the text; before a word in small letters or a comma it is the
  // acronym's ("M.A.R.S. est un jeu").
  size_t used = length;
  if (at[length - 1] == '.') {
    size_t next = length;
    while (at[next] == ' ' || at[next] == '\t') ++next;
    const char after = at[next];
    const bool goes_on = (after >= 'a' && after <= 'z') || (static_cast<uint8_t>(after) >= 0xDF &&
                                                              static_cast<uint8_t>(after) != 0xF7) ||
                         after == ',' || after == ';' || after == ')';
    if (!goes_on) --used;
  }
  for (size_t i = 0; i < used; ++i) {
    if (!capital(at[i])) continue;
    const char letter[2] = {at[i], '\0'};
    const auto from = static_cast<uint32_t>(first + i);
    if (InsertWord2Sent(record, letter, from, from + 1, 'A', 'S', kCategoryAbbreviation) == 0) return 0;
  }
  return static_cast<int32_t>(token->blanks + used);
}

int32_t CFrTPP_GetGenderTypeInAbbrTbl(const char* text, uint32_t offset, char* gender) {
  if (text == nullptr) return 0;
  CFrTPPToken a{};
  const uint32_t a_used = GetEojeolSameType(&a, text, offset, kModeAbbreviation);
  if (a.length == 0) return 0;
  CFrTPPToken b{};
  GetEojeolSameType(&b, text + a_used, offset + a_used, kModePlain);
  if (b.type == kTokenLetters && b.blanks == 0) return 0;
  // The bedrooms of "3 c.c." and "3 ch." are feminine: "une chambre".
  if (zr_strcasecmp(a.text, "c.c.") == 0 || zr_strcasecmp(a.text, "ch.") == 0) {
    if (gender != nullptr) *gender = 'F';
    return 1;
  }
  const StrMapRec* row = nullptr;
  if (b.type == kTokenLetters) {
    uint32_t position = a_used;
    const int32_t found = BinSearchMultiStrMapTable(CFRTPP_MULTIPLE_ABBREVIATION_CI_TBL, a.text,
                                                    CFRTPP_MULTIPLE_ABBREVIATION_CI_TBLLEN, 'I', text, offset,
                                                    &position);
    if (found >= 0) row = &CFRTPP_MULTIPLE_ABBREVIATION_CI_TBL[found];
  }
  if (row == nullptr) row = SearchSingle(a, b, false, false);
  if (row == nullptr) return 0;
  if (gender != nullptr && row->gender == 'F') *gender = 'F';
  return 1;
}

int32_t CFrTPP_IsCommonAbbreviation(CFrTPPSent* record, const char* text, uint32_t offset) {
  CFrTPPToken a{};
  const uint32_t a_used = GetEojeolSameType(&a, text, offset, kModePlain);
  if (a.type != kTokenLetters) return -1;
  CFrTPPToken b{};
  const uint32_t b_used = GetEojeolSameType(&b, text + a_used, offset + a_used, kModePlain);
  CFrTPPToken c{};
  GetEojeolSameType(&c, text + a_used + b_used, offset + a_used + b_used, kModePlain);
  const char first = static_cast<char>(a.text[0] >= 'a' && a.text[0] <= 'z' ? a.text[0] - 'a' + 'A' : a.text[0]);
  const char* word = nullptr;
  if ((first == 'C' || first == 'P') && b.length == 1 && b.text[0] == '/' &&
      !(c.type == kTokenLetters && c.blanks == 0)) {
    word = first == 'C' ? "con" : "para";
  } else if (first == 'T' && b.length == 1 && b.text[0] == '.' && b.blanks == 0 && c.type == kTokenNumber &&
             c.blanks <= 1 && IsAllNumber(c.text) != 0) {
    word = "tomo";
  }
  if (word == nullptr) return -1;
  if (InsertWord2Sent(record, word, a.start, InputEnd(b), 'A', 'D', kCategoryCommonAbbreviation) == 0) return 0;
  return static_cast<int32_t>(a_used + b_used);
}

}  // namespace qx::cfr
