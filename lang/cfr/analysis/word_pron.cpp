#include "lang/cfr/analysis/word_pron.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string_view>
#include <tuple>

#include "core/runtime/zr_clib.h"
#include "lang/cfr/analysis/accents.h"
#include "lang/cfr/analysis/acronym_readings.h"
#include "lang/cfr/analysis/english_letters.h"
#include "lang/cfr/analysis/english_shape.h"
#include "lang/cfr/analysis/english_words.h"
#include "lang/cfr/analysis/g2p.h"
#include "lang/cfr/analysis/letter_fold.h"
#include "lang/cfr/analysis/liaison.h"
#include "lang/cfr/analysis/name_pieces.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/cfr/analysis/tagger_dict.h"
#include "lang/common/phone_set.h"
#include "lang/common/table_search.h"
#include "lang/common/text_dict.h"

namespace qx::cfr {
namespace {

using std::string_view;

// The letters a to z read by name.
constexpr string_view kSpellings[26] = {
    "AA0",  "B E0",  "S E0",  "D E0", "AX0",      "EH0 F",           "ZH E0",     "A0 SH",  "I0",
    "ZH I0", "K AA0", "EH0 L", "EH0 M", "EH0 N",  "O0",              "P E0",      "K Y0",   "EHL0 RH",
    "EH0 S", "T E0",  "Y0",    "V E0",  "D U0 B L AX0 V E0", "I0 K S", "I0 G RH EH0 K", "Z EH0 D",
};

consteval std::array<AlphabetPhone, 26> BuildAlphabet() {
  std::array<AlphabetPhone, 26> table{};
  for (size_t letter = 0; letter < table.size(); ++letter) {
    string_view names = kSpellings[letter];
    while (!names.empty()) {
      const size_t blank = names.find(' ');
      table[letter].phones[table[letter].count++] = Ph(names.substr(0, blank));
      names = blank == string_view::npos ? string_view() : names.substr(blank + 1);
    }
  }
  return table;
}

// Text of a word folded for spelling: the word has at most 29 characters,
// and œ and æ become two letters each.
constexpr size_t kSpellBufferSize = 2 * kCfrTextSize;

bool IsLetter(uint8_t c) { return (zr_chartype_table[c + 128] & (ZR_CT_LOWER | ZR_CT_UPPER)) != 0; }

bool IsSpellJoiner(uint8_t c) { return c == '.' || c == '_' || c == '-' || c == '\''; }

// English phone codes of the plural ending after a last phone.
constexpr uint8_t kEngIH0 = eng::PhoneCodeOf("IH0");
constexpr uint8_t kEngS = eng::PhoneCodeOf("S");
constexpr uint8_t kEngZ = eng::PhoneCodeOf("Z");

void AppendEnglishPlural(uint8_t* pron) {
  size_t length = strnlen(reinterpret_cast<const char*>(pron), kCfrMaxPronLength);
  if (length == 0) return;
  const string_view last = pron[length - 1] >= 1 && pron[length - 1] <= eng::CMUPHONESETLEN
                               ? string_view(eng::CMUPHONESET[pron[length - 1] - 1])
                               : string_view();
  uint8_t ending[2] = {kEngZ, 0};
  size_t count = 1;
  if (last == "CH" || last == "JH" || last == "S" || last == "SH" || last == "Z" || last == "ZH") {
    ending[0] = kEngIH0;
    ending[1] = kEngZ;
    count = 2;
  } else if (last == "F" || last == "K" || last == "P" || last == "T" || last == "TH") {
    ending[0] = kEngS;
  }
  for (size_t i = 0; i < count && length < kCfrMaxPronLength; ++i) pron[length++] = ending[i];
  pron[length] = 0;
}

void CopyPron(uint8_t* destination, const uint8_t* source) {
  const size_t length = strnlen(reinterpret_cast<const char*>(source), kCfrMaxPronLength);
  std::memcpy(destination, source, length);
  destination[length] = 0;
}

// Copies what a dictionary entry gives a word: its marks, its non-zero class
// bytes and its pronunciation when it has one.
void TakeEntry(CFrTPPWord& word, const TaggerDicData& data) {
  if (data.no_liaison != 0) word.no_liaison = 1;
  if (data.rule != 0) word.rule_mark = 1;
  if (data.class1 != 0) word.dict_class1 = data.class1;
  if (data.class2 != 0) word.dict_class2 = data.class2;
  if (data.pron[0] != 0) CopyPron(word.pron, data.pron);
}

bool Lookup(const char* key, TaggerDicData* data) {
  DictString value{};
  if (SearchTaggerDic(key, &value, 0) != 1) return false;
  ParseTaggerDicData(data, value.text);
  return true;
}

// The marks and class bytes of a word the preprocessor found in the
// dictionary, which liaison reads; its pronunciation stays. A compound takes
// them all ("les États-Unis"); an elided word takes the liaison class of
// what follows its apostrophe ("l'ancien élève") but not the noun class that
// word may also have ("c'est").
void TakeClasses(CFrTPPWord& word) {
  const char* apostrophe = std::strrchr(word.text, '\'');
  char key[kCfrTextSize] = {};
  ToAllLower(key, sizeof key, apostrophe != nullptr ? apostrophe + 1 : word.text);
  TaggerDicData data{};
  if (!Lookup(key, &data)) return;
  data.pron[0] = 0;
  if (apostrophe != nullptr) data.class1 = 0;
  TakeEntry(word, data);
}

// Cuts a final "s" of a key of two characters or more.
bool CutPluralS(char* key) {
  const size_t length = std::strlen(key);
  if (length < 2 || key[length - 1] != 's') return false;
  key[length - 1] = '\0';
  return true;
}

// Whether a key is the plural in "s" of a word the dictionary holds with
// its plural mark ("jeunes" of "jeune"; not "tres" of the name "Tre").
bool PluralOfHeldWord(const char* key) {
  char singular[kCfrTextSize] = {};
  std::strncpy(singular, key, sizeof singular - 1);
  TaggerDicData data{};
  return CutPluralS(singular) && Lookup(singular, &data) && data.plural != 0;
}

// A word of two letters or more is read when it has a vowel letter; a
// one-letter word only when it is "à" or "y", or the verb "a" before an
// inverted subject ("a-t-il", whose t the verb says). A "y" cut from a name
// written with capitals inside ("yForth": the piece spans more of the text
// than its letter, and no hyphen joins it) is that name's letter, named.
bool ReadableAsWord(const CFrTPPWord& word, size_t length) {
  if (length >= 2) return GetVowelNumber(word.text) > 0;
  if (length == 1) {
    auto c = static_cast<uint8_t>(word.text[0]);
    if (c >= 'A' && c <= 'Z') c = static_cast<uint8_t>(c - 'A' + 'a');
    const bool name_piece = word.end > word.start + 1 && word.hyphen_joined == 0 && word.elision == 0;
    return c == 0xE0 || (c == 'y' && !name_piece) || (c == 'a' && word.liaison_phone == Ph("T"));
  }
  return false;
}

// Whether word `index` is the lone small e a mixed-case name was cut into
// before a capitalised word of small letters ("eSpeak", "eBook",
// "eCryptfs"): the English e- of "electronic", said i, not the French
// letter's schwa. An e before letters all in capitals ("eSATA") is left
// spelled.
bool ElectronicE(const CFrTPPSent& sent, int index, int count) {
  const CFrTPPWord& word = sent.words[index];
  if (std::strcmp(word.text, "e") != 0 || index + 1 >= count) return false;
  const CFrTPPWord& next = sent.words[index + 1];
  // The pieces of one mixed-case word share its source.
  if (next.start != word.start || next.end != word.end) return false;
  if (next.text[0] < 'A' || next.text[0] > 'Z') return false;
  const size_t length = strnlen(next.text, kCfrTextSize);
  return std::any_of(next.text + 1, next.text + length, [](char c) { return c >= 'a' && c <= 'z'; });
}

// The length of the capitals of an acronym in the plural, two or more
// capitals and a small s ("PDFs", "CDs"), whose s is silent as the French
// plural's is; 0 for any other word.
size_t CapitalsBeforePluralS(const char* text) {
  size_t capitals = 0;
  while (text[capitals] >= 'A' && text[capitals] <= 'Z') ++capitals;
  return capitals >= 2 && text[capitals] == 's' && text[capitals + 1] == '\0' ? capitals : 0;
}

void Spell(CFrTPPWord& word) {
  if (const size_t capitals = CapitalsBeforePluralS(word.text); capitals > 0) {
    char letters[kCfrTextSize] = {};
    std::memcpy(letters, word.text, capitals);
    GetPron4SpellOut(word.pron, letters);
  } else {
    GetPron4SpellOut(word.pron, word.text);
  }
  word.pron_source |= kPronSourceSpelled;
  // The letters are spelled with French phones: an English dictionary entry
  // read this way no longer carries English codes.
  word.english = 0;
  if (word.category == kCategoryEnglish) word.category = kCategoryWord;
}

// What an entry tells of the word's language; `plural` adds the English
// plural ending to an English reading.
void NoteLanguage(const TaggerDicData& data, bool plural, WordEnglish* english) {
  if (english == nullptr) return;
  if (data.english_word != 0 || data.english != 0) {
    english->language = WordLanguage::kEnglish;
  } else if (data.english_reading[0] != 0 && data.english_name == kEnglishSurname) {
    // An English surname's reading serves a person's name alone ("Joe
    // Biden"): the name stays French among English words ("Emacs Lisp").
    english->language = WordLanguage::kFrench;
    english->name = data.english_name;
    CopyPron(english->reading, data.english_reading);
  } else if (data.english_reading[0] != 0) {
    english->language = WordLanguage::kEither;
    english->name = data.english_name;
    CopyPron(english->reading, data.english_reading);
    if (plural) AppendEnglishPluralPhones(english->reading);
  } else if (data.pron[0] != 0) {
    english->language = WordLanguage::kFrench;
  }
}

// What the dictionary tells of the language of a word the preprocessor
// gave its pronunciation.
// A word of an elided article or pronoun ("d'Active") takes what the
// dictionary tells of the word after the apostrophe: a word of both
// languages keeps its English reading after the elided consonant, which
// the text's reading opens with ("d'Active Record").
void NoteLanguageOf(const CFrTPPWord& word, WordEnglish* english) {
  char key[kCfrTextSize] = {};
  ToAllLower(key, sizeof key, word.text);
  TaggerDicData data{};
  if (Lookup(key, &data)) {
    NoteLanguage(data, false, english);
    return;
  }
  const char* apostrophe = std::strchr(word.text, '\'');
  if (word.elision == 0 || apostrophe == nullptr || apostrophe - word.text > 2 || apostrophe[1] == '\0' ||
      word.pron[0] == 0 || IsVowelPhone(word.pron[0])) {
    return;
  }
  ToAllLower(key, sizeof key, apostrophe + 1);
  if (!Lookup(key, &data) || data.english != 0 || data.english_word != 0 || data.english_reading[0] == 0 ||
      data.english_name == kEnglishSurname) {
    return;
  }
  const size_t length = strnlen(reinterpret_cast<const char*>(data.english_reading), kCfrMaxPronLength);
  if (length + 1 > static_cast<size_t>(kCfrMaxPronLength)) return;
  english->language = WordLanguage::kEither;
  english->name = data.english_name;
  english->reading[0] = word.pron[0];
  std::memcpy(english->reading + 1, data.english_reading, length);
  english->reading[length + 1] = 0;
}

// Whether `text` is one of `words`, capitals or not.
template <size_t N>
bool AmongWords(const char* text, const char* const (&words)[N]) {
  return std::any_of(std::begin(words), std::end(words),
                     [text](const char* word) { return zr_strcasecmp(text, word) == 0; });
}

// Whether a word is a singular determiner ("le", "du", "un", "ce", "mon"):
// a word in capitals after it is no plural, its final s its own ("le BIOS").
bool IsSingularDeterminer(const char* text) {
  static constexpr const char* kSingular[] = {"au",  "ce",  "cet", "cette", "du",    "la",   "le",  "leur",
                                              "ma",  "mon", "notre", "sa",  "son",   "ta",   "ton", "un",
                                              "une", "votre"};
  return AmongWords(text, kSingular);
}

// Whether the dictionary's reading of a word said as one syllable ("RAM")
// has more vowels than one: it names the letters, and the rules read the
// word instead.
bool NamesLettersOfSyllable(const char* text, const TaggerDicData& data) {
  if (!SaidAsSyllable(text, strnlen(text, kCfrTextSize))) return false;
  const size_t length = strnlen(reinterpret_cast<const char*>(data.pron), sizeof data.pron);
  return std::count_if(data.pron, data.pron + length, [](uint8_t phone) {
           return IsVowelPhone(phone) && phone != Ph("J") && phone != Ph("W") && phone != Ph("WJ");
         }) > 1;
}

// Whether the `length` letters of a word are all capitals A to Z.
bool InCapitals(const char* text, size_t length) {
  return length > 0 && std::all_of(text, text + length, [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The letters from which a name in capitals no acronym table holds is too
// long to be an acronym and is read as its pieces ("EPOCHREALTIME").
constexpr size_t kLongCapitals = 8;

// The phones of a word said as one syllable ("RAM": RH A M; "TUN": T OE N,
// the u of the English words "run" and "bus" as French loans say it), the m
// or n sounded. False for any other word.
bool ReadSyllableInCapitals(const char* text, uint8_t* pron) {
  if (!SaidAsSyllable(text, strnlen(text, kCfrTextSize))) return false;
  static constexpr std::pair<char, uint8_t> kSounds[] = {
      {'B', Ph("B")}, {'C', Ph("K")},  {'D', Ph("D")}, {'F', Ph("F")},   {'G', Ph("G")},   {'J', Ph("JH")},
      {'K', Ph("K")}, {'L', Ph("L")},  {'M', Ph("M")}, {'N', Ph("N")},   {'P', Ph("P")},   {'R', Ph("RH")},
      {'S', Ph("S")}, {'T', Ph("T")},  {'V', Ph("V")}, {'W', Ph("W")},   {'Z', Ph("Z")},   {'A', Ph("A1")},
      {'I', Ph("IH1")}, {'O', Ph("AO1")}, {'U', Ph("OE1")}};
  for (size_t i = 0; i < 3; ++i) {
    const auto* sound = std::find_if(std::begin(kSounds), std::end(kSounds),
                                     [&](const auto& entry) { return entry.first == text[i]; });
    pron[i] = sound->second;
  }
  if (text[0] == 'C' && text[1] == 'I') pron[0] = Ph("S");  // "CIM" as "cible"
  pron[3] = 0;
  return true;
}

// The phones of a surname made of the article "des" and a French word, as
// many Québec surnames are ("Desrochers": des rochers; "Desbiens",
// "Descôteaux", "Desautels"): D E, then Z before a vowel, then the word as
// the dictionary reads it, its plural through its singular. The s of "des"
// is silent there, where the letter rules and the English lists' names
// sound it. Not a word the dictionary holds ("Despote", "Destrier", a name
// read by hand), which the data build leaves such surnames out of, nor one
// whose s the word after "des" keeps ("Dessureault") or whose h may be
// aspirated ("Desharnais"). False for any other word.
bool ReadDesSurname(const char* text, uint8_t* pron) {
  if (std::strncmp(text, "Des", 3) != 0) return false;
  const char* rest = text + 3;
  const size_t length = std::strlen(rest);
  if (length < 4 || rest[0] == 's' || rest[0] == 'h') return false;
  for (size_t i = 0; i < length; ++i) {
    if ((zr_chartype_table[static_cast<uint8_t>(rest[i]) + 128] & ZR_CT_LOWER) == 0) return false;
  }
  char key[kCfrTextSize] = {};
  ToAllLower(key, sizeof key, text);
  TaggerDicData whole{};
  if (Lookup(key, &whole)) return false;
  TaggerDicData word{};
  char singular[kCfrTextSize] = {};
  std::strncpy(singular, rest, sizeof singular - 1);
  const bool found = (Lookup(rest, &word) && word.pron[0] != 0) ||
                     (CutPluralS(singular) && Lookup(singular, &word) && word.plural != 0 && word.pron[0] != 0);
  if (!found || word.english != 0 || word.english_word != 0) return false;
  static constexpr char kVowels[] = "aeiouy\xE2\xE9\xE8\xEA\xEE\xF4";
  const bool vowel = std::strchr(kVowels, rest[0]) != nullptr;
  size_t count = 0;
  pron[count++] = Ph("D");
  pron[count++] = Ph("E0");
  if (vowel) pron[count++] = Ph("Z");
  const size_t phones = strnlen(reinterpret_cast<const char*>(word.pron), kCfrMaxPronLength);
  if (count + phones > static_cast<size_t>(kCfrMaxPronLength)) return false;
  std::memcpy(pron + count, word.pron, phones);
  pron[count + phones] = 0;
  return true;
}

// Whether a word is a form of "avoir" that makes a past tense, "été" or
// "déjà", with or without its accents: a participle may follow. Not "as",
// an English word as often ("such as file").
bool AfterAuxiliary(const char* before) {
  static constexpr const char* kAuxiliaries[] = {"ai",  "j'ai", "avons", "avez", "ont", "\xE9t\xE9",
                                                 "ete", "deja", "d\xE9j\xE0"};
  return before != nullptr && AmongWords(before, kAuxiliaries);
}

// Whether the word before is a form of "�tre" a participle follows ("on est
// occupe", "ils sont compiles"), written with or without its accents.
bool AfterBe(const char* before) {
  static constexpr const char* kForms[] = {"est",  "sont",   "suis",    "sommes",  "etes",  "\xEAtes",
                                           "etait", "\xE9tait", "etaient", "\xE9taient", "sera", "seront"};
  return before != nullptr && AmongWords(before, kForms);
}

// Whether a word that ends a clause follows a noun of a span of time: a
// participle said of it may stand there ("l'an passe.", "la semaine passe,"
// for "passé"), where before another word it is as often the verb ("l'hiver
// passe lentement").
bool EndsClauseAfterTimeNoun(const CFrTPPWord& word, const char* before) {
  static constexpr const char* kTimeNouns[] = {
      "an",   "l'an",     "ann\xE9\x65", "l'ann\xE9\x65", "annee",   "l'annee",  "semaine", "mois",
      "\xE9t\xE9", "l'\xE9t\xE9", "ete",       "l'ete",        "hiver",   "l'hiver",  "printemps", "automne",
      "l'automne", "siecle", "si\xE8\x63le"};
  return before != nullptr && AmongWords(before, kTimeNouns) &&
         (word.boundary == kBoundaryPeriod || word.boundary == kBoundaryComma ||
          word.boundary == kBoundaryQuestion || word.boundary == kBoundaryExclamation ||
          word.boundary == kBoundaryBreak);
}

// Whether a word is written with a capital and then small letters alone
// ("Etat", "Ete").
bool CapitalThenSmall(const char* text) {
  if (text[0] < 'A' || text[0] > 'Z' || text[1] == '\0') return false;
  for (const char* c = text + 1; *c != '\0'; ++c) {
    if (*c < 'a' || *c > 'z') return false;
  }
  return true;
}

// Whether the word is one a French noun or adjective written without its
// accents may stand for: after a determiner, or anywhere in a web or e-mail
// address, which French writes without accents.
bool AccentsCalledFor(const CFrTPPWord& word, const char* before) {
  return (word.category == kCategoryWord && CallsForNoun(before)) || word.category == kCategoryUrl;
}

// The word before that chooses among a noun's accented forms: an address
// names things, so its words choose as after a determiner ("reference":
// "r�f�rence", not "r�f�renc�").
const char* NounContext(const CFrTPPWord& word, const char* before) {
  return word.category == kCategoryUrl ? "le" : before;
}

// The dictionary steps of one word: fills what the entries give and reports
// whether a plural mark was met (then `key` is the key the rules read).
// `after_singular` tells that a singular determiner or a noun comes just
// before; `opens_sentence` that the word is the sentence's first, a word
// apart after it.
bool LookUpWord(CFrTPPWord& word, char* key, WordEnglish* english, bool after_singular, const char* before,
                bool after_subject_a, bool opens_sentence) {
  bool plural = false;
  TaggerDicData data{};
  bool found = Lookup(key, &data);
  // A word written without its accents whose plain spelling English has
  // too, but so seldom meant in a French sentence that the French word is
  // ("quand meme", "une entree"): the accented form, keeping the English
  // reading for an English sentence ("that meme").
  static constexpr const char* kFrenchTwins[][2] = {{"meme", "m\xEAme"}, {"entree", "entr\xE9\x65"}};
  for (const auto& twin : kFrenchTwins) {
    TaggerDicData french{};
    if (found && word.category == kCategoryWord && std::strcmp(key, twin[0]) == 0 && Lookup(twin[1], &french) &&
        french.english == 0) {
      if (french.english_reading[0] == 0 && data.english_reading[0] != 0) {
        CopyPron(french.english_reading, data.english_reading);
        french.english_name = data.english_name;
      }
      std::strcpy(key, twin[1]);
      data = french;
    }
  }
  // A word of the text or of a web address in small letters written without
  // its accents ("meteo", "deja", "meteo.gc.ca"): the one accented form the
  // dictionary holds, unless the word is a plural the dictionary reads
  // through its singular ("jeunes", not "jeûnes"). A capitalised word the
  // dictionary lacks is a name as often ("Epi"), and one in capitals an
  // acronym; but the sentence's first word, whose capital French often
  // writes without its accent, is the one form whose first letter takes
  // that accent ("Etat": "État", "Ete comme hiver": "Été"), or a form of no
  // number, an adverb, a preposition or a verb ("Apres le souper"), where a
  // program's name stands as often as a noun ("Spatialite", not
  // "spatialité").
  // The sentence's first word, capitalised, whose capital E or A alone lost
  // its accent ("Electricit\xE9", "Echange", "Etre"): the French word with
  // that accent the dictionary holds.
  if (!found && opens_sentence && word.category == kCategoryWord && (word.text[0] == 'E' || word.text[0] == 'A') &&
      std::none_of(word.text + 1, word.text + std::strlen(word.text), [](char c) { return c >= 'A' && c <= 'Z'; })) {
    const char* accents = word.text[0] == 'E' ? "\xE9\xE8\xEA" : "\xE0\xE2";
    char first_accented[kCfrTextSize] = {};
    std::memcpy(first_accented, key, kCfrTextSize);
    for (const char* accent = accents; *accent != '\0' && !found; ++accent) {
      first_accented[0] = *accent;
      TaggerDicData french{};
      if (Lookup(first_accented, &french) && french.english == 0 && french.english_word == 0) {
        std::memcpy(key, first_accented, kCfrTextSize);
        data = french;
        found = true;
      }
    }
  }
  char accented[kCfrTextSize] = {};
  const bool capital_unaccented = opens_sentence && CapitalThenSmall(word.text);
  if (!found && (word.category == kCategoryWord || word.category == kCategoryUrl) &&
      (std::strcmp(key, word.text) == 0 || capital_unaccented) && !PluralOfHeldWord(key)) {
    const bool accents_found = FindAccentedForm(key, accented, sizeof accented, before);
    TaggerDicData form{};
    const bool numberless = accents_found && Lookup(accented, &form) && form.plural == 0;
    if (accents_found && (!capital_unaccented || static_cast<uint8_t>(accented[0]) >= 0xC0 || numberless)) {
      std::memcpy(key, accented, sizeof accented);
      found = Lookup(key, &data);
    } else if (!accents_found && std::strlen(key) > 2 && CutPluralS(key)) {
      // A plural the dictionary reads through its singular has no entry of
      // its own ("etudiants": "étudiant", then its plural); the singular
      // found has the plural mark of a noun or an adjective ("delimiters"
      // is no plural of the verb "délimiter").
      TaggerDicData singular{};
      if (FindAccentedForm(key, accented, sizeof accented) && std::strlen(accented) + 1 < sizeof accented &&
          (!capital_unaccented || static_cast<uint8_t>(accented[0]) >= 0xC0) && Lookup(accented, &singular) &&
          singular.plural != 0) {
        std::memcpy(key, accented, sizeof accented);
      }
      std::strcat(key, "s");
    }
  }
  // A word in small letters the dictionary holds as written that French
  // writes with accents in two forms told apart by the word before ("la
  // fete": "fête", "il a fete": "fêté"; "fete" is an English word too):
  // the form the word before calls for, read as such. The word as written
  // keeps its English reading, which an English sentence takes ("reference
  // genome or annotations"). A French noun or adjective as written stays
  // itself ("il est jeune", "une cote"): not "je\xFBn\xE9", "c\xF4te".
  if (found && data.english == 0 && data.plural == 0 && word.category == kCategoryWord &&
      std::strcmp(key, word.text) == 0 && before != nullptr && !FindAccentedForm(key, accented, sizeof accented) &&
      FindAccentedForm(key, accented, sizeof accented, before)) {
    TaggerDicData chosen{};
    if (Lookup(accented, &chosen) && chosen.english == 0) {
      if (chosen.english_reading[0] == 0 && data.english_reading[0] != 0) {
        CopyPron(chosen.english_reading, data.english_reading);
        chosen.english_name = data.english_name;
      }
      std::memcpy(key, accented, sizeof accented);
      data = chosen;
    }
  }
  // A word in small letters the dictionary holds as an English word, with
  // no French noun's or adjective's number of its own, after a determiner,
  // that French writes with accents as a singular noun or adjective ("ma
  // mere": "mère", "la reunion": "réunion", "la meme": "même"; not the
  // plural participle "imagés" of "des images", nor a participle in "é"
  // after an object pronoun, "les compile"): the French word written without
  // its accents, as e-mails and texts write it. So is such a word of a web
  // or e-mail address, which never holds an accent ("reception@",
  // "cinema.ca").
  if (found && data.plural == 0 &&
      (data.english != 0 || data.english_word != 0 || data.english_reading[0] != 0) &&
      std::strcmp(key, word.text) == 0 && AccentsCalledFor(word, before) &&
      FindAccentedForm(key, accented, sizeof accented, NounContext(word, before))) {
    TaggerDicData chosen{};
    const auto last = static_cast<uint8_t>(accented[std::strlen(accented) - 1]);
    if (last != 0xE9 && Lookup(accented, &chosen) && chosen.plural != 0 && chosen.english == 0 &&
        chosen.english_word == 0) {
      std::memcpy(key, accented, sizeof accented);
      data = chosen;
    }
  }
  // Its plural, which the dictionary holds as an English word's ("les
  // rivieres", "des premieres", "les frontieres": "rivi�res", "premi�res",
  // "fronti�res"): the French plural, read through the accented singular
  // as any plural is. Not a participle's plural in "�s" ("des images").
  if (found && (data.english != 0 || data.english_word != 0 || data.english_reading[0] != 0) &&
      std::strcmp(key, word.text) == 0 && AccentsCalledFor(word, before)) {
    char singular[kCfrTextSize] = {};
    std::memcpy(singular, key, sizeof singular);
    TaggerDicData chosen{};
    if (std::strlen(singular) >= 4 && CutPluralS(singular) && FindAccentedForm(singular, accented, sizeof accented) &&
        static_cast<uint8_t>(accented[std::strlen(accented) - 1]) != 0xE9 && std::strlen(accented) + 1 < sizeof accented &&
        Lookup(accented, &chosen) && chosen.plural != 0 && chosen.english == 0 && chosen.english_word == 0) {
      std::memcpy(key, accented, sizeof accented);
      std::strcat(key, "s");
      found = false;
      data = TaggerDicData{};
    }
  }
  // A verb form in "e" the dictionary holds, in small letters after an
  // auxiliary or "déjà" written without their accents as the participle
  // is ("j'ai deja mange", "ils ont commence", "a ete embauche"): the
  // participle, the one accented form found. Not after "a" alone, which is
  // "à" written so as often ("a cause de"), but after "a" that follows a
  // subject pronoun (`after_subject_a`: "il a mange", "on a commence"),
  // and ending a clause after a noun of time ("l'an passe.").
  // After a form of "�tre", the participle, singular or plural ("on est
  // occupe", "sont compiles"), where the word as written is a verb form
  // alone: a noun or an adjective in "e" stays ("est ferme", "est vide").
  // So after "a", which "�" cannot be before a verb form alone ("le
  // spectacle a commence": commenc�; not "a cause de").
  bool verb_after_be = false;
  const bool after_a = before != nullptr && zr_strcasecmp(before, "a") == 0;
  if ((AfterBe(before) || after_a) && std::strlen(key) >= 5 && data.plural == 0) {
    // A plural is told by its singular ("pratiques", "prises": no).
    char singular[kCfrTextSize] = {};
    std::memcpy(singular, key, sizeof singular);
    TaggerDicData one{};
    verb_after_be = !CutPluralS(singular) || !Lookup(singular, &one) || one.plural == 0;
  }
  // The prepositions that spell a verb form too stay prepositions ("il est
  // entre deux chaises", "ils ont entre 20 et 30 ans").
  static constexpr const char* kPrepositions[] = {"entre", "contre", "outre"};
  if (found && word.category == kCategoryWord && std::strcmp(key, word.text) == 0 && !AmongWords(key, kPrepositions) &&
      (AfterAuxiliary(before) || after_subject_a || EndsClauseAfterTimeNoun(word, before) || verb_after_be)) {
    const size_t n = std::strlen(key);
    const bool plural_es = verb_after_be && n >= 4 && key[n - 2] == 'e' && key[n - 1] == 's';
    if (n >= 3 && (key[n - 1] == 'e' || plural_es) && FindAccentedForm(key, accented, sizeof accented, before) &&
        static_cast<uint8_t>(accented[std::strlen(accented) - (plural_es ? 2 : 1)]) == 0xE9) {
      TaggerDicData participle{};
      if (Lookup(accented, &participle)) {
        std::memcpy(key, accented, sizeof accented);
        data = participle;
      }
    }
  }
  if (found && !NamesLettersOfSyllable(word.text, data)) {
    TakeEntry(word, data);
    NoteLanguage(data, false, english);
    plural = data.plural != 0;
    if (data.english != 0) {
      bool french_singular = false;
      TaggerDicData singular{};
      if (CutPluralS(key) && Lookup(key, &singular) && singular.english == 0) {
        french_singular = true;
        if (singular.plural != 0) {
          word.pron[0] = 0;
          word.liaison_phone = Ph("Z");
          plural = true;
        }
        TakeEntry(word, singular);
        NoteLanguage(singular, true, english);
      }
      if (!french_singular) {
        word.english = 1;
        word.category = kCategoryEnglish;
      }
    }
    if (!plural && word.pron[0] == 0 && CutPluralS(key)) {
      TaggerDicData singular{};
      if (Lookup(key, &singular) && singular.english == 0) {
        if (singular.plural != 0) {
          word.liaison_phone = Ph("Z");
          plural = true;
        }
        TakeEntry(word, singular);
        NoteLanguage(singular, true, english);
      }
    }
    if (word.pron[0] != 0) word.pron_source |= kPronSourceDictionary;
    return plural;
  }
  // A short word in capitals whose singular would be no noun or adjective
  // ("FITS", not "AMIS"), or that follows a singular determiner ("le BIOS")
  // or a noun ("les tables BIOS"), is an acronym or a name whose s is its
  // own: the rules read it and say its last consonants.
  const size_t letters = strnlen(word.text, kCfrTextSize);
  const bool capitals = letters >= 3 && letters <= 4 && std::all_of(word.text, word.text + letters, [](char c) {
                          return c >= 'A' && c <= 'Z';
                        });
  TaggerDicData singular{};
  if (CutPluralS(key) && Lookup(key, &singular)) {
    if (capitals && (singular.plural == 0 || after_singular)) {
      std::strcat(key, "s");
      return false;
    }
    plural = singular.plural != 0;
    if (plural) word.liaison_phone = Ph("Z");
    TakeEntry(word, singular);
    NoteLanguage(singular, true, english);
    // The form in s of a French verb's infinitive in "-er" (no noun's or
    // adjective's class, its r silent) that English holds too: no French
    // form, but the English noun's plural ("pagers", "parsers", "les
    // Rangers").
    const size_t stem = std::strlen(key);
    if (!plural && english != nullptr && english->language == WordLanguage::kEither && singular.class1 == 0 &&
        singular.rule != 0 && stem >= 4 && std::strcmp(key + stem - 2, "er") == 0) {
      CopyPron(word.pron, english->reading);
      word.pron_source |= kPronSourceDictionary;
      word.liaison_phone = 0;
      word.dict_class2 = 0;
      english->language = WordLanguage::kEnglish;
      return false;
    }
    if (singular.pron[0] != 0) {
      word.pron_source |= kPronSourceDictionary;
      if (singular.english != 0) {
        word.english = 1;
        word.category = kCategoryEnglish;
        AppendEnglishPlural(word.pron);
      } else if (singular.english_word != 0) {
        // An English word's plural sounds its s ("bugs", "controls").
        word.liaison_phone = 0;
        AppendEnglishPluralPhones(word.pron);
      }
    }
  }
  return plural;
}

// Whether phones have a sound English lacks: a nasal vowel, a French u or
// eu.
bool FrenchSounds(const uint8_t* pron) {
  for (const uint8_t* p = pron; *p != 0; ++p) {
    const string_view name = *p >= 1 && *p <= CTA_PHONESETLEN ? CTA_PHONESET[*p - 1] : "";
    if (name.starts_with("AN") || name.starts_with("EN") || name.starts_with("ON") || name.starts_with("UN") ||
        name.starts_with("Y") || name.starts_with("EU")) {
      return true;
    }
  }
  return false;
}

// Whether phones hold a French nasal vowel.
bool HasNasalVowel(const uint8_t* pron) {
  for (const uint8_t* p = pron; *p != 0; ++p) {
    const string_view name = *p >= 1 && *p <= CTA_PHONESETLEN ? CTA_PHONESET[*p - 1] : "";
    if (name.starts_with("AN") || name.starts_with("EN") || name.starts_with("ON") || name.starts_with("UN")) {
      return true;
    }
  }
  return false;
}

// A part of a compound: a dictionary word of three letters or more with a
// French pronunciation, or a run of consonant letters (one to four at the
// head, three or four at the tail), spelled ("gstreamer": g, streamer;
// "netpbm": net, p b m). Tells which it was.
enum class Part { kNone, kWord, kSpelled };

// Whether two consonant letters end no French word, and so are letters
// named at the end of a name ("nodejs": node, j s; "opencv", "audiocd",
// "opengl"): not a consonant that closes a French syllable first ("nd",
// "rs"), nor an s or t after any but the letters of loans ("ps", "ct"), nor
// an English digraph ("ch", "ck").
bool EndsNoFrenchWord(const char* pair) {
  if (std::strchr("lmnrs", pair[0]) != nullptr || pair[1] == 'h' || pair[0] == pair[1] ||
      (pair[0] == 'c' && pair[1] == 'k')) {
    return false;
  }
  return (pair[1] != 's' && pair[1] != 't') || std::strchr("jkqvwxz", pair[0]) != nullptr;
}

Part CompoundPart(const char* part, size_t length, bool head, uint8_t* pron) {
  bool vowel = false;
  for (size_t i = 0; i < length; ++i) vowel = vowel || std::strchr("aeiouy", part[i]) != nullptr;
  if (!vowel) {
    // A run that ends a word has three letters at least and does not start
    // on a consonant that may close the syllable before it ("mountd" is no
    // "mou" n t d); but the rc of a program's start-up file ("vimrc",
    // "muttrc"), the db of a database ("userdb", "couchdb"), the gl of
    // OpenGL ("opengl", "libopengl") and two consonants no French word ends
    // in.
    static constexpr std::string_view kNamedPairs[] = {"rc", "db", "gl"};
    const bool named_pair =
        !head && length == 2 &&
        (std::find(std::begin(kNamedPairs), std::end(kNamedPairs), string_view(part, 2)) != std::end(kNamedPairs) ||
         EndsNoFrenchWord(part));
    if (length > 4 || (!head && !named_pair && (length < 3 || std::strchr("lmnrs", part[0]) != nullptr))) {
      return Part::kNone;
    }
    // Nor does a doubled letter belong to a run said letter by letter.
    for (size_t i = 1; i < length; ++i) {
      if (part[i] == part[i - 1]) return Part::kNone;
    }
    GetPron4SpellOut(pron, part);
    return pron[0] != 0 ? Part::kSpelled : Part::kNone;
  }
  TaggerDicData data{};
  if (length < 3 || !Lookup(part, &data) || data.english != 0 || data.pron[0] == 0) return Part::kNone;
  CopyPron(pron, data.pron);
  return Part::kWord;
}

bool IsConsonantLetter(char c) { return std::strchr("aeiouy", c) == nullptr; }

// Whether a word of two dictionary words cut at `cut` is spelled as no French
// word is: letters French writes in loans only (k, w), English groups (sh,
// th, ee, oo), or two consonants meeting at the cut ("notmuch",
// "cloudflare"). A French word the dictionary lacks ("gentilly",
// "superutilisateur") is left to the letter rules.
bool EnglishShaped(const char* key, size_t cut) {
  if (std::strpbrk(key, "kw") != nullptr) return true;
  for (const char* group : {"sh", "th", "ee", "oo"}) {
    if (std::strstr(key, group) != nullptr) return true;
  }
  return IsConsonantLetter(key[cut - 1]) && IsConsonantLetter(key[cut]);
}

const uint8_t* PieceReading(const TaggerDicData& data, std::string_view spelling = {}, bool last = false);

// Whether a dictionary word is one glued names of commands and packages end
// with as an English piece (the dictionary's mark: "client" of
// "novaclient", "type" of "filetype") that French says with other
// consonants; a loan French says alike but for its vowels keeps its French
// reading there too ("dmenu", "barcode", "multipages": the English plural's
// s, which French leaves silent, aside).
bool EndsGluedNames(const TaggerDicData& data) {
  if (data.name_ending == 0 || data.english_reading[0] == 0 || data.english != 0) return false;
  uint8_t english[kCfrPronSize] = {};
  CopyPron(english, data.english_reading);
  const size_t french_size = strnlen(reinterpret_cast<const char*>(data.pron), kCfrMaxPronLength);
  size_t size = strnlen(reinterpret_cast<const char*>(english), kCfrMaxPronLength);
  const auto sibilant = [](uint8_t phone) { return phone == Ph("S") || phone == Ph("Z"); };
  if (size > 0 && french_size > 0 && sibilant(english[size - 1]) && !sibilant(data.pron[french_size - 1])) {
    english[--size] = 0;
  }
  return !SaysEnglishConsonants(data.pron, english);
}

bool IsLibHead(const char* text, size_t head_length);

// Whether a dictionary word is said in English: an English word French
// lacks, or a word French says as English does ("mail", "web").
bool SaidInEnglish(const TaggerDicData& data) {
  return data.english_word != 0 ||
         (data.english_reading[0] != 0 && std::strcmp(reinterpret_cast<const char*>(data.pron),
                                                      reinterpret_cast<const char*>(data.english_reading)) == 0);
}

// Whether the dictionary holds `word` and says it in English
// (SaidInEnglish).
bool SaidInEnglishWord(const char* word) {
  TaggerDicData data{};
  return Lookup(word, &data) && data.english == 0 && SaidInEnglish(data);
}

// Whether the dictionary holds `word` as a French word that is English too,
// said otherwise in English ("coin", "info"; not "eras", an English word
// French lacks that spells a French ending).
bool EnglishTooWord(const char* word) {
  TaggerDicData data{};
  return Lookup(word, &data) && data.english == 0 && data.english_word == 0 && data.english_reading[0] != 0 &&
         !SaidInEnglish(data);
}

// The reading of `key` cut at `cut` into two parts, when both are parts and
// not both spelled, and the head is of the kind asked for. After letters
// spelled, a French word that is English too is a piece of an English name,
// said in English ("nftables", "dhclient"): `english` tells so.
bool ReadCut(const char* key, size_t length, size_t cut, Part want_head, uint8_t* pron, bool* english) {
  // Not between a doubled letter ("grammes", "chattr").
  if (key[cut - 1] == key[cut]) return false;
  char first[kCfrTextSize] = {};
  std::memcpy(first, key, cut);
  uint8_t first_pron[kCfrPronSize] = {};
  uint8_t second_pron[kCfrPronSize] = {};
  if (CompoundPart(first, cut, true, first_pron) != want_head) return false;
  const Part tail = CompoundPart(key + cut, length - cut, false, second_pron);
  if (tail == Part::kNone || (want_head == Part::kSpelled && tail == Part::kSpelled)) return false;
  // Two words only in a word spelled as English is, before a word of five
  // letters or more ("listadmin", "hydroquebec") or after a word said in
  // English before a French word that is English too ("Litecoin",
  // "buildinfo"): a French word the dictionary lacks
  // or misspelt ("aurevoir", "monomino") is left to the rules.
  if (want_head == Part::kWord && tail == Part::kWord && length - cut < 5 && !EnglishShaped(key, cut) &&
      !(SaidInEnglishWord(first) && EnglishTooWord(key + cut))) {
    return false;
  }
  // In a word shaped as English is, an English word is not glued to one
  // said with sounds English lacks: the English letter trees read the whole
  // ("hunspell": no "hun" said UN before "spell").
  if (want_head == Part::kWord && tail == Part::kWord && LooksEnglish(key)) {
    TaggerDicData first_data{};
    TaggerDicData second_data{};
    Lookup(first, &first_data);
    Lookup(key + cut, &second_data);
    if ((first_data.english_word != 0 && FrenchSounds(second_pron)) ||
        (second_data.english_word != 0 && FrenchSounds(first_pron))) {
      return false;
    }
  }
  // A word of three letters at the tail is more often a French ending
  // ("Senlin", "Agathe"), unless the word has a letter of loans
  // ("rhythmbox", "gtkpod", "mbox"); an ending of verbs and adjectives is
  // one there too ("kanatest": kana, test; no kanat, est).
  static constexpr std::string_view kVerbEndings[] = {"ais", "ait", "ant", "ent", "est", "eur", "ons", "ont"};
  if (tail == Part::kWord && length - cut < 4 &&
      (std::strpbrk(key, "kwx") == nullptr ||
       std::find(std::begin(kVerbEndings), std::end(kVerbEndings), string_view(key + cut, length - cut)) !=
           std::end(kVerbEndings))) {
    return false;
  }
  // A lone letter at the head comes before a consonant it does not start an
  // English cluster with ("gstreamer", "ncurses"; not "swiper", "doxygen",
  // "horigan"); letters at the head are no digraph ("chroot").
  if (want_head == Part::kSpelled && cut == 1 && (EnglishOnset(key) || !IsConsonantLetter(key[1]))) return false;
  if (want_head == Part::kSpelled && cut == 2 && std::strchr("cstpgw", key[0]) != nullptr && key[1] == 'h') {
    return false;
  }
  if (want_head == Part::kSpelled && tail == Part::kWord &&
      !NamePieceReading(string_view(key + cut, length - cut), second_pron)) {
    TaggerDicData tail_data{};
    Lookup(key + cut, &tail_data);
    const uint8_t* reading = PieceReading(tail_data, {}, true);
    *english = tail_data.english_word != 0 || reading != tail_data.pron;
    CopyPron(second_pron, reading);
  }
  // Beside a word said in English (an English word French lacks, or a
  // word French says as English does: "mail", "web"), a French word of four
  // letters or more that is English too is a piece of an English name
  // ("Mailagent": mail, agent; "Webfont"); not after the word lib, which
  // heads French words too ("libsecret"), nor a short word ("chiark": no
  // English chi).
  if (want_head == Part::kWord && tail == Part::kWord && !IsLibHead(key, cut)) {
    TaggerDicData first_data{};
    TaggerDicData second_data{};
    Lookup(first, &first_data);
    Lookup(key + cut, &second_data);
    if (SaidInEnglish(first_data) && !SaidInEnglish(second_data) && length - cut >= 4) {
      const uint8_t* reading = PieceReading(second_data, {}, true);
      *english = *english || reading != second_data.pron;
      CopyPron(second_pron, reading);
    } else if (EndsGluedNames(second_data) && length - cut >= 4) {
      // A word glued names end with makes the name English: the word before
      // is said in English too when it has an English reading of its own
      // and no French nasal vowel ("saharaclient": sahara, client).
      CopyPron(second_pron, second_data.english_reading);
      if (first_data.english_reading[0] != 0 && !HasNasalVowel(first_data.pron)) {
        CopyPron(first_pron, first_data.english_reading);
      }
      *english = true;
    } else if (SaidInEnglish(second_data) && !SaidInEnglish(first_data) && cut >= 4) {
      const uint8_t* reading = PieceReading(first_data);
      *english = *english || reading != first_data.pron;
      CopyPron(first_pron, reading);
    }
  }
  // So is a French word that is English too before letters spelled
  // ("userdb": user said in English, d, b).
  if (want_head == Part::kWord && tail == Part::kSpelled) {
    TaggerDicData head_data{};
    Lookup(first, &head_data);
    CopyPron(first_pron, PieceReading(head_data));
  }
  const size_t first_length = std::strlen(reinterpret_cast<const char*>(first_pron));
  const size_t second_length = std::strlen(reinterpret_cast<const char*>(second_pron));
  if (first_length + 1 + second_length > static_cast<size_t>(kCfrMaxPronLength)) return false;
  std::memcpy(pron, first_pron, first_length);
  pron[first_length] = kPronWordBreak;
  std::memcpy(pron + first_length + 1, second_pron, second_length);
  pron[first_length + 1 + second_length] = 0;
  return true;
}

bool PrependHead(const uint8_t* head, uint8_t* phones);

// The dictionary word that heads `key` (its first `head_length` letters),
// then `letters` spelled; the word's reading as a piece of a program's name
// when `as_piece` (its English one when it is English too). False when the
// dictionary lacks the word.
bool ReadWordAndLetters(const char* key, size_t head_length, const char* letters, bool as_piece, uint8_t* pron) {
  char head[kCfrTextSize] = {};
  std::memcpy(head, key, head_length);
  TaggerDicData data{};
  if (!Lookup(head, &data) || data.english != 0 || data.pron[0] == 0) return false;
  uint8_t spelled[kCfrPronSize] = {};
  GetPron4SpellOut(spelled, letters);
  if (spelled[0] == 0 || !PrependHead(as_piece ? PieceReading(data) : data.pron, spelled)) return false;
  CopyPron(pron, spelled);
  return true;
}

bool ReadAsEnglishCompound(const char* word_text, uint8_t* pron, uint8_t* english);
bool AppendPiece(const uint8_t* piece, uint8_t* phones, size_t* count);

// A daemon's name: a dictionary word of four letters or more, then the
// letter d after its last consonant or y, spelled ("systemd", "mountd",
// "jackd", "gatewayd"; not after r, n or l, where French words end in d); with
// `parts`, a name the dictionary lacks that is read as its parts before the
// d ("conntrack": conn, track; "cachefiles": cache, files), which
// `english` then tells said in English or not. False for any other word.
bool ReadDaemonName(const char* key, size_t length, bool parts, uint8_t* pron, bool* english) {
  if (length < 5 || key[length - 1] != 'd' || (!IsConsonantLetter(key[length - 2]) && key[length - 2] != 'y') ||
      std::strchr("rnl", key[length - 2]) != nullptr) {
    return false;
  }
  if (!parts) return ReadWordAndLetters(key, length - 1, "d", false, pron);
  char head[kCfrTextSize] = {};
  std::memcpy(head, key, length - 1);
  uint8_t phones[kCfrPronSize] = {};
  uint8_t english_phones[kCfrPronSize] = {};
  uint8_t letter[kCfrPronSize] = {};
  GetPron4SpellOut(letter, "d");
  if (letter[0] == 0) return false;
  // English pieces, or a dictionary word first and a second part (not
  // letters before a word: "kfreebsd" keeps the bsd it ends in).
  bool english_head = ReadAsEnglishCompound(head, phones, english_phones);
  bool cut_found = english_head;
  for (size_t cut = length - 3; !cut_found && cut >= 3; --cut) {
    cut_found = ReadCut(head, length - 1, cut, Part::kWord, phones, &english_head);
  }
  if (!cut_found) return false;
  size_t count = strnlen(reinterpret_cast<const char*>(phones), kCfrMaxPronLength);
  if (!AppendPiece(letter, phones, &count)) return false;
  CopyPron(pron, phones);
  *english = english_head;
  return true;
}

// Whether a word in small letters, or capitalised, ends in a daemon's d: a
// d after a consonant before which no French syllable closes on a d (not
// r, n or l: "-rd", "-nd", "-ld"), the rest holding a vowel letter
// ("isatapd", "bootparamd"; not "grand", "Bernard").
bool EndsInDaemonD(const char* text, size_t length) {
  if (length < 5 || text[length - 1] != 'd' || std::strchr("bcfgkmpstvxz", text[length - 2]) == nullptr) {
    return false;
  }
  bool vowel = false;
  for (size_t i = 0; i + 1 < length; ++i) {
    if ((text[i] < 'a' || text[i] > 'z') && (i > 0 || text[i] < 'A' || text[i] > 'Z')) return false;
    vowel = vowel || !IsConsonantLetter(static_cast<char>(text[i] | 0x20));
  }
  return vowel;
}

bool NamedByLetters(const char* letters, uint8_t* pron);

// The consonant letters after the last vowel letter that end French or
// English words often ("-nt", "-ct", "-rst", "-tch"), which a reader says
// as sounds at the end of a name too ("aconnect", "struct").
constexpr std::string_view kSaidEndings[] = {
    "bb", "bbs", "bs", "ch", "chs", "cht", "ck", "cks", "cs", "ct", "cts", "cz", "dd", "ds", "dt", "ff", "ffs",
    "fs", "ft", "fts", "gg", "ggs", "gh", "ghs", "ght", "ghts", "gn", "gs", "hl", "hm", "hms", "hn", "hr", "hs",
    "ks", "ld", "lds", "ldt", "lf", "lk", "lks", "ll", "lls", "lm", "lp", "ls", "lt", "lts", "ltz", "lz", "mb",
    "mbs", "mm", "mp", "mps", "ms", "nc", "nch", "nck", "nd", "nds", "ndt", "ng", "ngs", "nk", "nks", "nn", "ns",
    "nt", "nth", "nts", "ntz", "nx", "nz", "pf", "ph", "pp", "pps", "ps", "pt", "pts", "rb", "rc", "rch", "rd",
    "rds", "rdt", "rf", "rff", "rg", "rgh", "rk", "rks", "rl", "rls", "rm", "rms", "rn", "rns", "rp", "rr", "rs",
    "rsch", "rst", "rt", "rth", "rts", "rtz", "rz", "sch", "sh", "shs", "sk", "sm", "sms", "ss", "st", "sts", "sz",
    "tch", "th", "ths", "ts", "tsch", "tt", "tts", "tz", "wl", "wn", "wns", "ws"};

// The count of last letters of a name the dictionary lacks (small letters,
// the first maybe a capital, the named ones maybe capitals) that make a
// name said by its letters, 0 for
// none: the most consonant letters after its last vowel letter that the
// acronym table names ("gnupg": gnu, p g; "mumudvb": mumu, d v b; "icecc":
// ice, c c), after two letters or more; not an ending words have.
// `word_head` tells the letters before are a dictionary word of three
// letters or more (`head_data`), whose reading a name takes.
size_t NamedLastLetters(const char* text, size_t length, bool* word_head, TaggerDicData* head_data) {
  *word_head = false;
  if (length < 4 || length >= static_cast<size_t>(kCfrTextSize)) return 0;
  char key[kCfrTextSize] = {};
  size_t inner_capital = 0;  // the first capital past the first letter, 0 for none
  for (size_t i = 0; i < length; ++i) {
    const bool capital = text[i] >= 'A' && text[i] <= 'Z';
    if (!capital && (text[i] < 'a' || text[i] > 'z')) return 0;
    if (capital && i > 0 && inner_capital == 0) inner_capital = i;
    key[i] = capital ? static_cast<char>(text[i] | 0x20) : text[i];
  }
  size_t run = length;
  while (run > 0 && IsConsonantLetter(key[run - 1])) --run;
  if (run == 0) return 0;
  for (size_t start = std::max<size_t>(run, 2); start + 2 <= length; ++start) {
    uint8_t unused[kCfrPronSize] = {};
    // Capitals inside the name open the letters named ("PyQt": py, q t).
    if ((inner_capital != 0 && inner_capital != start) || !NamedByLetters(key + start, unused)) continue;
    if (std::find(std::begin(kSaidEndings), std::end(kSaidEndings), string_view(key + start, length - start)) !=
        std::end(kSaidEndings)) {
      return 0;
    }
    char head[kCfrTextSize] = {};
    std::memcpy(head, key, start);
    *word_head = start >= 3 && Lookup(head, head_data) && head_data->english == 0 && head_data->pron[0] != 0;
    return length - start;
  }
  return 0;
}

// A file system's name: a dictionary word of three letters or more, then
// the letters fs, spelled ("squashfs", "debugfs", "autofs"); the word says
// its English reading when it is English too ("convertfs": the t of
// convert said). Not the plural of a word in f ("pdiffs", "prefs", "atifs": a
// doubled f, or a head of three letters ending in a vowel). False for any
// other word.
bool ReadFileSystemName(const char* key, size_t length, uint8_t* pron) {
  if (length < 5 || key[length - 2] != 'f' || key[length - 1] != 's' || key[length - 3] == 'f' ||
      (length == 5 && std::strchr("aeiou", key[2]) != nullptr)) {
    return false;
  }
  return ReadWordAndLetters(key, length - 2, "fs", true, pron);
}

// A variant's name: a dictionary word of four letters or more, then a last
// letter g, v, w or x, named ("mailx", "cursesw" of ncurses' wide
// characters, "Berkeleyv", "LESSp" below): French words end in those letters only when
// the dictionary holds them. Not an x after a vowel, as French plurals end
// ("landaux"), nor a w after a vowel, which English spelling writes for
// the vowel's glide ("xview", "show"), nor a g after n ("thing"); nor a k, which ends English words
// the dictionary may lack. False for any other word.
bool ReadWordAndLastLetter(const char* key, size_t length, uint8_t* pron) {
  if (length < 5) return false;
  const char last = key[length - 1];
  const char before = key[length - 2];
  // Of the others, a b, c, f, m, p or z after a consonant it ends no word
  // with is a variant's letter too ("LESSp": less, p; not "Webb").
  const bool stray = std::strchr("bcfmpz", last) != nullptr && IsConsonantLetter(before) &&
                     std::find(std::begin(kSaidEndings), std::end(kSaidEndings), string_view(key + length - 2, 2)) ==
                         std::end(kSaidEndings);
  if ((std::strchr("gvwx", last) == nullptr && !stray) ||
      ((last == 'x' || last == 'w') && !IsConsonantLetter(before)) || (last == 'g' && before == 'n') ||
      before == last) {
    return false;
  }
  const char letter[2] = {last, '\0'};
  return ReadWordAndLetters(key, length - 1, letter, true, pron);
}

// A word of plain letters that the dictionary lacks, read as two parts of
// which at least one is a word it holds ("freedesktop": free desktop;
// "ghostview", "libxslt", "gstreamer", "dselect"), never between a doubled
// letter; two words only when the whole is spelled as English is or the
// second is long; `english` is set when the second was read in English
// after letters (ReadCut). False when no such split exists: the letter
// rules read it.
bool ReadAsCompound(const char* word_text, uint8_t* pron, bool* english) {
  char key[kCfrTextSize] = {};
  ToAllLower(key, sizeof key, word_text);
  const size_t length = std::strlen(key);
  for (size_t i = 0; i < length; ++i) {
    if (key[i] < 'a' || key[i] > 'z') return false;
  }
  if (ReadDaemonName(key, length, false, pron, english) || ReadFileSystemName(key, length, pron) ||
      ReadWordAndLastLetter(key, length, pron)) {
    return true;
  }
  if (length < 6) return false;
  // A word at the head, as long as it can be; else letters, as few as can
  // be ("dselect": d, select).
  for (size_t cut = length - 2; cut >= 3; --cut) {
    if (ReadCut(key, length, cut, Part::kWord, pron, english)) return true;
  }
  for (size_t cut = 1; cut <= 4 && cut + 2 <= length; ++cut) {
    if (ReadCut(key, length, cut, Part::kSpelled, pron, english)) return true;
  }
  // Parts, then a daemon's d, when the word makes no two parts itself.
  return ReadDaemonName(key, length, true, pron, english);
}

// Adds a piece's phones to a compound's, after a word break but for the
// first. False when they do not fit.
bool AppendPiece(const uint8_t* piece, uint8_t* phones, size_t* count) {
  const size_t size = strnlen(reinterpret_cast<const char*>(piece), kCfrMaxPronLength);
  if (*count + (*count > 0 ? 1 : 0) + size > static_cast<size_t>(kCfrMaxPronLength)) return false;
  if (*count > 0) phones[(*count)++] = kPronWordBreak;
  std::memcpy(phones + *count, piece, size);
  *count += size;
  phones[*count] = 0;
  return true;
}

// The reading of a dictionary word as a piece of a program's name: a French
// word that is English too says its English reading, but for a loan or a
// prefix French says as English does but for its vowels ("multi", "smart").
// A word whose `spelling` (when given) ends in a silent e (EndsInSilentE:
// "code", "mode", "future"; not "route") is English's own word there, not a
// loan: its English reading. A `last` piece that glued names end with
// (EndsGluedNames) says its English reading too.
const uint8_t* PieceReading(const TaggerDicData& data, std::string_view spelling, bool last) {
  if (last && EndsGluedNames(data)) return data.english_reading;
  // So is the plural of such a word ("faces" of "Xfaces", "codes").
  const bool plural = spelling.size() > 4 && spelling.back() == 's';
  if (data.english_reading[0] != 0 &&
      (EndsInSilentE(spelling) || (plural && EndsInSilentE(spelling.substr(0, spelling.size() - 1))))) {
    return data.english_reading;
  }
  // The long i of English (A J) closing the word where the French one
  // says no glide makes another word, not a loan: "file" of "filesystem",
  // "type" of "filetype", "mime" of "libgmime"; not the prefixes "micro"
  // and "cyber", which Qu�bec says the French way in names too.
  const auto long_i_last = [](const uint8_t* pron) {
    for (const uint8_t* p = pron; p[0] != 0; ++p) {
      if ((p[0] == Ph("A0") || p[0] == Ph("A1")) && p[1] == Ph("J")) {
        return std::none_of(p + 2, p + strnlen(reinterpret_cast<const char*>(p), kCfrMaxPronLength),
                            [](uint8_t code) { return IsVowelPhone(code); });
      }
    }
    return false;
  };
  const auto glide = [](const uint8_t* pron) {
    for (const uint8_t* p = pron; *p != 0; ++p) {
      if (*p == Ph("J")) return true;
    }
    return false;
  };
  const bool other_word = long_i_last(data.english_reading) && !glide(data.pron);
  if (data.english_word != 0 || data.english_reading[0] == 0 ||
      (SameConsonants(data.pron, data.english_reading) && !other_word)) {
    return data.pron;
  }
  return data.english_reading;
}

// Whether the first `head_length` letters of a name are the word lib
// (NameHead's head of a library), not letters spelled.
bool IsLibHead(const char* text, size_t head_length) { return head_length == 3 && zr_strncasecmp(text, "lib", 3) == 0; }

bool IsVowelLetter(char c);
bool StartsWords(const char* letters);
bool ReadCapitalsBeforeWord(const char* text, bool unheld_rest, uint8_t* pron);

// Whether small letters of two or more are a name the acronym table says
// by its letters ("cgi", "kde", "mpi", "ip"); their spelling in `pron`.
bool NamedByLetters(const char* letters, uint8_t* pron) {
  if (std::strlen(letters) < 2) return false;
  const AcronymReading* acronym = FindAcronymReading(letters);
  if (acronym == nullptr || acronym->pron[0] != 0) return false;
  GetPron4SpellOut(pron, letters);
  return pron[0] != 0;
}

// The phones of a reading as heard: their names without stress, word
// breaks left out.
std::string HeardPhones(const uint8_t* pron) {
  std::string heard;
  for (size_t i = 0; i < kCfrMaxPronLength && pron[i] != 0; ++i) {
    if (pron[i] == kPronWordBreak || pron[i] >= kPhonemeStrCount) continue;
    string_view name(pcPhonemeStr[pron[i]]);
    while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.remove_suffix(1);
    heard.append(name).push_back(' ');
  }
  return heard;
}

// Whether the dictionary reads small letters as their names ("dma", "usb").
// With `any_length`, the long vowel of a letter's name may be said short
// there ("url": the r of the dictionary's Y EH RH EH L).
bool SaidByItsLetters(const char* letters, bool any_length = false) {
  TaggerDicData data{};
  if (!Lookup(letters, &data) || data.pron[0] == 0) return false;
  uint8_t spelled[kCfrPronSize] = {};
  GetPron4SpellOut(spelled, letters);
  if (spelled[0] == 0) return false;
  std::string said = HeardPhones(data.pron);
  std::string named = HeardPhones(spelled);
  if (any_length) {
    for (std::string* phones : {&said, &named}) {
      for (size_t at = phones->find("EHL "); at != std::string::npos; at = phones->find("EHL ", at)) {
        phones->erase(at + 2, 1);
      }
    }
  }
  return said == named;
}

// What a piece of a program's name glued from words is: an English word
// French lacks, a French word that is English too, a piece programmers
// use that no dictionary holds as such (name_pieces.h), consonant
// letters without a vowel, spelled ("pw" of "getpwent"), or, as the `last`
// piece, a word both languages hold that glued names of commands and
// packages end with (the dictionary's mark), said in English ("ntpdate",
// "tcpreplay").
enum class PieceKind { kNone, kEnglish, kFrench, kListed, kLetters, kEnding };

// The kind of `length` letters of a name as a piece, with their reading
// there (`pron`) and their English reading (`english`).
PieceKind NamePiece(const char* letters, size_t length, uint8_t* pron, uint8_t* english, bool last = false) {
  char piece[kCfrTextSize] = {};
  std::memcpy(piece, letters, length);
  if (NamePieceReading(string_view(piece, length), pron)) {
    CopyPron(english, pron);
    return PieceKind::kListed;
  }
  // A program or format whose letters its users name ("cgi", "kde", "mpi",
  // "csv": the acronym table's names without a reading), spelled.
  if (NamedByLetters(piece, pron)) {
    CopyPron(english, pron);
    return PieceKind::kListed;
  }
  // A name the dictionary says by its letters ("dma" of "proxydma"), as the
  // acronym table's are: a consonant letter, then a vowel letter among the
  // others; not one opening on a vowel letter, which the consonant before
  // it may take ("pipefs": no pip, e f s), nor consonants alone, letters
  // the rules below name where a vowel follows ("shebang": no sheba, n g).
  if (length >= 2 && length <= 4 && IsConsonantLetter(piece[0]) &&
      !std::all_of(piece, piece + length, IsConsonantLetter) && SaidByItsLetters(piece)) {
    GetPron4SpellOut(pron, piece);
    CopyPron(english, pron);
    return PieceKind::kListed;
  }
  // Letters, but a digraph's h ("chroot", "mthread").
  if (length >= 2 && length <= 4 && std::strchr(piece, 'h') == nullptr &&
      std::all_of(piece, piece + length, [](char c) { return IsConsonantLetter(c); })) {
    for (size_t i = 1; i < length; ++i) {
      if (piece[i] == piece[i - 1]) return PieceKind::kNone;
    }
    GetPron4SpellOut(pron, piece);
    CopyPron(english, pron);
    return pron[0] != 0 ? PieceKind::kLetters : PieceKind::kNone;
  }
  // A word has a vowel letter: "hp", "sh" would be named letters.
  TaggerDicData data{};
  if (length < 2 || std::all_of(piece, piece + length, IsConsonantLetter) || !Lookup(piece, &data) ||
      data.english != 0) {
    return PieceKind::kNone;
  }
  if (last && EndsGluedNames(data)) {
    CopyPron(pron, data.english_reading);
    CopyPron(english, data.english_reading);
    return PieceKind::kEnding;
  }
  if (data.english_word != 0 && data.pron[0] != 0) {
    CopyPron(pron, data.pron);
    CopyPron(english, data.pron);
    return PieceKind::kEnglish;
  }
  if (length < 3) return PieceKind::kNone;
  // A French word of four letters or more that English has as well, said
  // alike ("macro", "echo": no English reading of their own), is a piece
  // before an English one ("macrocell"); not one with a nasal vowel, which
  // makes a French name ("Montcalm"), nor one in a mute e, which a French
  // word before a consonant says with a schwa ("localedef").
  if (data.english_reading[0] == 0) {
    if (length < 4 || HasNasalVowel(data.pron) || piece[length - 1] == 'e') return PieceKind::kNone;
    CopyPron(pron, data.pron);
    CopyPron(english, data.pron);
    return PieceKind::kFrench;
  }
  CopyPron(pron, PieceReading(data));
  CopyPron(english, data.english_reading);
  return PieceKind::kFrench;
}

// Whether a word in small letters, or capitalised, is a listed piece of
// program names of four letters or more (name_pieces.h); its reading in
// `pron`.
bool ReadListedPieceWord(const char* text, uint8_t* pron) {
  const size_t length = strnlen(text, kCfrTextSize);
  if (length < 4 || length >= static_cast<size_t>(kCfrTextSize)) return false;
  char key[kCfrTextSize] = {};
  for (size_t i = 0; i < length; ++i) {
    const char c = i == 0 && text[0] >= 'A' && text[0] <= 'Z' ? static_cast<char>(text[0] | 0x20) : text[i];
    if (c < 'a' || c > 'z') return false;
    key[i] = c;
  }
  return NamePieceReading(string_view(key, length), pron);
}

// The letter i, or a consonant letter that opens no English cluster with
// the letter after it, named, then an English word of five letters or more
// that French lacks ("irecovery": i, recovery; "iamerican", "Jattach": j,
// attach), the way programmers prefix a word with a letter; not another
// vowel letter ("uboot", "epoll"), nor i before n or m, which opens French
// words ("inotify"). False for any other word.
bool ReadLetterAndEnglishWord(const char* key, size_t length, uint8_t* pron, uint8_t* english) {
  if (length < 6 || (key[0] == 'i' ? std::strchr("nm", key[1]) != nullptr
                                    : !IsConsonantLetter(key[0]) || key[0] == 'y' || EnglishOnset(key))) {
    return false;
  }
  uint8_t reading[kCfrPronSize] = {};
  uint8_t english_reading[kCfrPronSize] = {};
  const PieceKind kind = NamePiece(key + 1, length - 1, reading, english_reading, true);
  if (kind != PieceKind::kEnglish && kind != PieceKind::kEnding) return false;
  const char letter[2] = {key[0], '\0'};
  uint8_t phones[kCfrPronSize] = {};
  GetPron4SpellOut(phones, letter);
  size_t count = strnlen(reinterpret_cast<const char*>(phones), kCfrMaxPronLength);
  if (count == 0 || !AppendPiece(english_reading, phones, &count)) return false;
  CopyPron(pron, phones);
  CopyPron(english, phones);
  return true;
}

// A word in small letters, or capitalised or camel-cased, that the
// dictionary lacks and that is made wholly of pieces (NamePiece) is a
// program's name glued from words ("gethostname": get, host, name;
// "Changetrack": change, track; "getaddrinfo": get, addr, info;
// "getpwent": get, p w, ent): each piece is read in English. A word piece
// has three letters or more, or two for an English word French lacks
// before the last piece ("noexpandtab"). The pieces hold an English word
// French lacks or a listed piece, or end on a French word that is English
// too of five letters or more ("novaclient"). The last piece is no letters
// and no two-letter word, and a word has four letters or more there, three
// after a piece of five letters or more ("frontend", "noexpandtab"), so
// that a French word the dictionary lacks is not cut into an English stem
// and a French ending ("surferas": surf, eras; "charmant"); nor does a
// word piece end the word in less than a French ending it spells, but a
// listed piece ("getpwent"). The split has the fewest pieces, then the
// fewest French ones; a loan or a prefix keeps its French reading
// ("multitouch", "smarthost"). False when no such split exists. `english`
// (kCfrPronSize bytes) gets the reading with every piece in English, the
// word's reading where the words around it are English ("Extensible
// Stylesheet Language").
// Whether a last piece of a glued name is an English word of five letters
// or more that holds a French ending and two letters more at least: an
// English word French lacks, or one both hold that a name says in English
// (`reading`, its reading there, is `english`: "image"; not "multi").
bool LongEnglishLast(PieceKind kind, size_t size, size_t french_end, const uint8_t* reading, const uint8_t* english) {
  if (size < 5 || size < french_end + 2) return false;
  return kind == PieceKind::kEnglish ||
         (kind == PieceKind::kFrench && std::memcmp(reading, english, kCfrPronSize) == 0);
}

bool ReadAsEnglishCompound(const char* word_text, uint8_t* pron, uint8_t* english) {
  // Endings of French words, which an English word at the end may spell.
  static constexpr std::string_view kFrenchEnds[] = {
      "ant", "ants", "ent", "ents", "assent", "era", "eras", "ice", "ices", "ques", "ier", "iers", "ons", "ie", "ies",
      "ine", "ines", "one", "ones", "ure", "ures", "ore", "ores", "ate", "ates", "ise", "ises", "age", "ages", "able",
      "ables", "euse", "euses", "um"};
  // Endings of French words that a short English word spells whole, which
  // may end the name only inside a longer word ("uniparentale": no ale;
  // "freescale": scale).
  static constexpr std::string_view kFrenchEndsInside[] = {"ale", "ales", "isa",  "ite",  "ites",
                                                           "ait", "ire",  "ires", "asse", "asses"};
  const size_t length = strnlen(word_text, kCfrTextSize);
  if (length < 5 || length >= static_cast<size_t>(kCfrTextSize)) return false;
  bool capitals = true;
  for (size_t i = 0; i < length; ++i) capitals = capitals && word_text[i] >= 'A' && word_text[i] <= 'Z';
  if (capitals) return false;
  char key[kCfrTextSize] = {};
  ToAllLower(key, sizeof key, word_text);
  for (size_t i = 0; i < length; ++i) {
    if (key[i] < 'a' || key[i] > 'z') return false;
  }
  const std::string_view text(key, length);
  if (SpelledAsFrench(text)) return false;
  // A library's name keeps the French reading of the French word after lib
  // ("libbase", "libsecret"): no word there is taken as one glued names end
  // with.
  const bool ends_as_names = !IsLibHead(key, std::min<size_t>(length, 3));
  // The longest French ending the word ends in; 0 for none.
  size_t french_end = 0;
  for (const std::string_view end : kFrenchEnds) {
    if (text.ends_with(end)) french_end = std::max(french_end, end.size());
  }
  size_t french_end_inside = 0;
  for (const std::string_view end : kFrenchEndsInside) {
    if (text.ends_with(end)) french_end_inside = std::max(french_end_inside, end.size());
  }
  // The best split of the letters from each position to the end: its
  // pieces, its French pieces, whether it holds an English word French
  // lacks or a listed piece, and where its first piece ends (0: none).
  struct Split {
    int pieces = 0;
    int french = 0;
    bool english = false;
    int plurals = 0;      // its word pieces in s before the last
    int vowel_starts = 0;  // its pieces opening on a vowel after a consonant
    size_t shortest = 0;  // the letters of its shortest word piece
    size_t next = 0;
  };
  Split best[kCfrTextSize + 1] = {};
  uint8_t unused[kCfrPronSize] = {};
  uint8_t unused_english[kCfrPronSize] = {};
  for (size_t start = length - 1; start-- > 0;) {
    for (size_t end = start + 2; end <= length; ++end) {
      if (end < length && best[end].next == 0) continue;
      const size_t size = end - start;
      const PieceKind kind = NamePiece(key + start, size, unused, unused_english, ends_as_names && end == length);
      if (kind == PieceKind::kNone) continue;
      const bool word = kind == PieceKind::kEnglish || kind == PieceKind::kFrench || kind == PieceKind::kEnding;
      if (end == length) {
        if (kind == PieceKind::kLetters || (word && size < 3)) continue;
        // A French word with no English reading of its own does not end the
        // name, where French endings are ("mappeur": no map, peur).
        if (kind == PieceKind::kFrench && std::memcmp(unused, unused_english, sizeof unused) == 0) {
          TaggerDicData data{};
          char piece[kCfrTextSize] = {};
          std::memcpy(piece, key + start, size);
          if (Lookup(piece, &data) && data.english_reading[0] == 0) continue;
        }
        // The word may end as French words do only in a listed piece after
        // letters, listed or not, which is checked once the split is known
        // ("getpwent"; not "filecontents": file, con, tents; not "pompent":
        // pomp, ent; not "concurrent": con, current).
        // But a word of four letters or more, longer than the ending, may end
        // it after the mute e that closes the word before ("modeline",
        // "nativeimage"): that e marks where the words meet.
        const bool after_mute_e = start >= 4 && key[start - 1] == 'e' && IsConsonantLetter(key[start - 2]) &&
                                  word && size >= 4 && size > french_end;
        // So may an English word of five letters or more that holds the
        // ending and more, after an English word French lacks, checked once
        // the split is known ("setrootimage": set, root, image).
        const bool english_word_last = LongEnglishLast(kind, size, french_end, unused, unused_english);
        // A word glued names end with ends it whatever it spells ("stardate").
        if (kind != PieceKind::kEnding &&
            ((french_end > 0 && kind != PieceKind::kListed && !after_mute_e && !english_word_last) ||
             size <= french_end_inside)) {
          continue;
        }
      }
      // Letters stand between two pieces, not before an h, which may make a
      // digraph with them, nor from a consonant that may close the syllable
      // before ("getpwent"; not "dclock": d c, lock; not "Meterbridge").
      if (kind == PieceKind::kLetters &&
          (start == 0 || key[end] == 'h' || std::strchr("lmnrs", key[start]) != nullptr)) {
        continue;
      }
      // Before a vowel they are two, which do not start words there, the
      // start of a syllable ("getpwent"; not "timbrent", "jonglent": no b r,
      // g l spelled; not "libxmlparse": no x m l p, arse).
      if (kind == PieceKind::kLetters && IsVowelLetter(key[end]) && (size > 2 || StartsWords(key + end - 2))) {
        continue;
      }
      // Listed letters without a vowel open no name ("gr" of "getgrent"; not
      // "Gromit").
      if (kind == PieceKind::kListed && start == 0 && std::all_of(key, key + end, IsConsonantLetter)) {
        continue;
      }
      // Two letters with a vowel only open the name, before an English word
      // French lacks or a listed piece of four letters or more
      // ("noexpandtab", "evview", "evtest"; not "burgenland": burg, en,
      // land); a name said by its letters opens it before any word
      // ("ipset": i p, set).
      char pair[3] = {key[start], key[start + 1], '\0'};
      if (size == 2 && kind == PieceKind::kListed && NamedByLetters(pair, unused)) {
        if (start != 0) continue;
      } else if (size == 2 && kind != PieceKind::kLetters &&
                 !std::all_of(key + start, key + end, IsConsonantLetter)) {
        const PieceKind after =
            end == length ? PieceKind::kNone
                          : NamePiece(key + end, best[end].next - end, unused, unused_english,
                                      ends_as_names && best[end].next == length);
        if (start != 0 || best[end].next - end < 4 ||
            (after != PieceKind::kEnglish && after != PieceKind::kListed && after != PieceKind::kEnding)) {
          continue;
        }
      }
      // Nor do letters spelled come before a piece of two letters ("fbdev":
      // no f b d, ev).
      if (kind == PieceKind::kLetters && end < length && best[end].next - end == 2) continue;
      const Split tail = end == length ? Split{} : best[end];
      const bool french = kind == PieceKind::kFrench;
      // The word lib that opens a library's name is glued to French words as
      // well ("libsecret", "libbase": French).
      const bool english_piece =
          (kind == PieceKind::kEnglish || kind == PieceKind::kListed || kind == PieceKind::kEnding) &&
          !(start == 0 && IsLibHead(key, size));
      const size_t shortest = word && (tail.shortest == 0 || size < tail.shortest) ? size : tail.shortest;
      const int plural = word && end < length && key[end - 1] == 's' ? 1 : 0;
      const int vowel_start = start > 0 && IsConsonantLetter(key[start - 1]) && IsVowelLetter(key[start]) ? 1 : 0;
      const Split candidate{tail.pieces + 1,
                            tail.french + (french ? 1 : 0),
                            english_piece || tail.english,
                            tail.plurals + plural,
                            tail.vowel_starts + vowel_start,
                            shortest,
                            end};
      // Of splits alike, the one with the fewest words in s inside the name,
      // then the fewest pieces opening on a vowel after a consonant, which
      // takes the mute e from the word before ("futuretime": future, time;
      // not futur, etime), then the one whose shortest word is longest
      // ("battlestar": battle, star; "tabstackengine": tab, stack, engine).
      const auto rank = [](const Split& split) {
        return std::make_tuple(split.pieces, split.french, split.plurals, split.vowel_starts,
                               -static_cast<int>(split.shortest));
      };
      Split& current = best[start];
      if (current.next == 0 || rank(candidate) < rank(current)) current = candidate;
    }
  }
  // Words French and English both hold, of four letters or more each, make
  // a name as English words do when no piece says a French nasal vowel and
  // each cut falls between two consonants ("usermode", "spamprobe") or
  // after the mute e that ends a word ("futuretime", "nativeimage"; not
  // "pseudocode", "imageindex", "elegantnote"): each is said in English
  // there.
  bool english_words_only = best[0].next != 0 && best[0].french == best[0].pieces && best[0].shortest >= 4;
  for (size_t start = 0; english_words_only && start < length; start = best[start].next) {
    const size_t end = best[start].next;
    if (end < length && key[end - 1] != 'e' && !(IsConsonantLetter(key[end - 1]) && IsConsonantLetter(key[end]))) {
      english_words_only = false;
    }
    TaggerDicData data{};
    char piece[kCfrTextSize] = {};
    std::memcpy(piece, key + start, end - start);
    if (!Lookup(piece, &data) || data.english_reading[0] == 0 || HasNasalVowel(data.pron)) {
      english_words_only = false;
    }
  }
  if (best[0].next == 0 || best[0].pieces < 2 || !(best[0].english || english_words_only)) {
    return ReadLetterAndEnglishWord(key, length, pron, english);
  }
  uint8_t phones[kCfrPronSize] = {};
  uint8_t english_phones[kCfrPronSize] = {};
  size_t count = 0;
  size_t english_count = 0;
  size_t before = 0;  // the letters of the piece before
  PieceKind before_kind = PieceKind::kNone;
  bool said_english_whole = true;
  for (size_t start = 0; start < length; start = best[start].next) {
    const size_t size = best[start].next - start;
    uint8_t reading[kCfrPronSize] = {};
    uint8_t english_reading[kCfrPronSize] = {};
    const bool last = best[start].next == length;
    const PieceKind kind = NamePiece(key + start, size, reading, english_reading, ends_as_names && last);
    const bool word = kind == PieceKind::kEnglish || kind == PieceKind::kFrench || kind == PieceKind::kEnding;
    // A last word of three letters follows a piece of five letters or more
    // not in s ("frontend"; not "Singstar": sings, tar), or a name said by
    // its letters ("mpirun": m p i, run), and so does a last French word
    // said in French ("gamemode"; not "Freescale": frees, cale). An English
    // word French lacks of four letters not in s may come before a last
    // English one too, where the cut splits no pair of consonants that
    // opens words ("heatmap", "nailgun", "Overgod"; not "pangram": pang,
    // ram; not "diffmon", whose mon is French).
    char previous[kCfrTextSize] = {};
    if (before > 0) std::memcpy(previous, key + start - before, before);
    uint8_t unused_letters[kCfrPronSize] = {};
    if (word && size == 3 && last && (before < 5 || key[start - 1] == 's') &&
        !(before_kind == PieceKind::kListed && NamedByLetters(previous, unused_letters)) &&
        !(before_kind == PieceKind::kEnglish && before >= 4 && key[start - 1] != 's' &&
          !StartsWords(key + start - 1) && kind != PieceKind::kFrench)) {
      return false;
    }
    // A last word that spells a French ending, neither a word glued names
    // end with nor a listed piece nor after a mute e, ends the name only
    // after an English word French lacks ("setrootimage"), so that a French
    // word the dictionary lacks keeps its reading.
    if (last && french_end > 0 && kind != PieceKind::kEnding && kind != PieceKind::kListed &&
        !(start >= 4 && key[start - 1] == 'e' && IsConsonantLetter(key[start - 2]) && size > french_end) &&
        before_kind != PieceKind::kEnglish) {
      return false;
    }
    if (kind == PieceKind::kFrench && last && key[start - 1] == 's' &&
        std::strcmp(reinterpret_cast<const char*>(reading), reinterpret_cast<const char*>(english_reading)) != 0) {
      return false;
    }
    // Listed letters without a vowel come before a vowel ("getgrent"; not
    // "Frogr").
    if (kind == PieceKind::kListed && std::all_of(key + start, key + start + size, IsConsonantLetter) &&
        (last || !IsVowelLetter(key[start + size]))) {
      return false;
    }
    if (french_end > 0 && last && kind == PieceKind::kListed && before_kind != PieceKind::kLetters &&
        !(before_kind == PieceKind::kListed && std::all_of(key + start - before, key + start, IsConsonantLetter))) {
      return false;
    }
    if (kind == PieceKind::kFrench) {
      TaggerDicData data{};
      char piece[kCfrTextSize] = {};
      std::memcpy(piece, key + start, size);
      if (!Lookup(piece, &data) || data.english_reading[0] == 0 ||
          PieceReading(data, string_view(piece, size)) != data.english_reading) {
        said_english_whole = false;
      }
    }
    before_kind = kind;
    if (!AppendPiece(reading, phones, &count) || !AppendPiece(english_reading, english_phones, &english_count)) {
      return false;
    }
    before = size;
  }
  // A name whose every word is English, none of them a loan or a prefix
  // French says its own way nor a word French alone holds, is said in
  // English whole ("FutureTime", "timecode": no French future, code).
  CopyPron(pron, said_english_whole ? english_phones : phones);
  CopyPron(english, english_phones);
  return true;
}

bool PlainLetters(const char* text) {
  for (; *text != '\0'; ++text) {
    if (!((*text >= 'a' && *text <= 'z') || (*text >= 'A' && *text <= 'Z'))) return false;
  }
  return true;
}

// Replaces a tense i, y or u by the vowel `kinds` pairs it with, at its
// stress; another phone is left as it is.
void ReplaceTenseVowel(uint8_t* vowel, const std::pair<uint8_t, uint8_t> (&kinds)[6]) {
  for (const auto& [tense, other] : kinds) {
    if (*vowel == tense) *vowel = other;
  }
}

// The long i, u or ou of a last syllable closed by r, v, z or zh ("ils
// n�gligent" as "il n�glige").
void MakeLong(uint8_t* vowel) {
  static constexpr std::pair<uint8_t, uint8_t> kLong[] = {{Ph("I0"), Ph("IL0")}, {Ph("I1"), Ph("IL1")},
                                                          {Ph("Y0"), Ph("YL0")}, {Ph("Y1"), Ph("YL1")},
                                                          {Ph("U0"), Ph("UL0")}, {Ph("U1"), Ph("UL1")}};
  ReplaceTenseVowel(vowel, kLong);
}

// A tense i, y or u made lax, as a consonant closing its syllable makes it
// ("vite", "jupe", "poule").
void MakeLax(uint8_t* vowel) {
  static constexpr std::pair<uint8_t, uint8_t> kLax[] = {{Ph("I0"), Ph("IH0")}, {Ph("I1"), Ph("IH1")},
                                                         {Ph("Y0"), Ph("YH0")}, {Ph("Y1"), Ph("YH1")},
                                                         {Ph("U0"), Ph("UH0")}, {Ph("U1"), Ph("UH1")}};
  ReplaceTenseVowel(vowel, kLax);
}

// Adds to the rules' phones the consonants of the capitals after the last
// vowel letter of `text` that they do not already end with; a last m or n
// after a vowel is then not nasal ("ICOM"). For a `foreign` name in small
// letters, a last e or o they close is open, as in a French closed syllable
// ("grep": EH, "chmod": AO), and phones that end in a consonant the letters
// do not say are left as they are ("gerbs"). True when it changed them.
bool SoundLetters(const char* text, size_t length, bool foreign, uint8_t* pron) {
  size_t first = length;
  while (first > 0 && std::strchr("AEIOUY", text[first - 1]) == nullptr) --first;
  if (first == 0 || first == length) return false;
  // The consonants the letters say.
  uint8_t said[8] = {};
  size_t count = 0;
  for (size_t i = first; i < length && count + 2 <= sizeof said; ++i) {
    if (text[i] == text[i - 1]) continue;  // a doubled letter says one consonant ("SPASS")
    switch (text[i]) {
      case 'B': said[count++] = Ph("B"); break;
      case 'C': case 'K': case 'Q': said[count++] = Ph("K"); break;
      case 'D': said[count++] = Ph("D"); break;
      case 'F': said[count++] = Ph("F"); break;
      case 'G': said[count++] = Ph("G"); break;
      case 'L': said[count++] = Ph("L"); break;
      case 'M': said[count++] = Ph("M"); break;
      case 'N': said[count++] = Ph("N"); break;
      case 'P': said[count++] = Ph("P"); break;
      case 'R': said[count++] = Ph("RH"); break;
      case 'S': said[count++] = Ph("S"); break;
      case 'T': said[count++] = Ph("T"); break;
      case 'V': said[count++] = Ph("V"); break;
      case 'X': said[count++] = Ph("K"); said[count++] = Ph("S"); break;
      case 'Z': said[count++] = Ph("Z"); break;
      default: return false;  // h, j, w: left as the rules read them
    }
  }
  size_t n = strnlen(reinterpret_cast<const char*>(pron), kCfrMaxPronLength);
  if (n == 0) return false;
  // A nasal vowel made of the last m or n: its oral vowel and the consonant.
  static constexpr std::pair<uint8_t, uint8_t> kNasals[] = {
      {Ph("AN0"), Ph("A0")}, {Ph("AN1"), Ph("A1")}, {Ph("ON0"), Ph("AO0")}, {Ph("ON1"), Ph("AO1")},
      {Ph("EN0"), Ph("EH0")}, {Ph("EN1"), Ph("EH1")}, {Ph("UN0"), Ph("OE0")}, {Ph("UN1"), Ph("OE1")}};
  // The nasal of a lone i or y says the i ("DOLFIN": D AO L F IH N), not
  // the e of "ain", "ein".
  const bool lone_i = std::strchr("IY", text[first - 1]) != nullptr &&
                      (first < 2 || std::strchr("AEIOUY", text[first - 2]) == nullptr);
  // That of a lone e says the e ("ELEM": EH L EH M), not the a of "temps".
  const bool lone_e = text[first - 1] == 'E' && (first < 2 || std::strchr("AEIOUY", text[first - 2]) == nullptr);
  if (count >= 1 && (said[0] == Ph("M") || said[0] == Ph("N"))) {
    for (const auto& [nasal, oral] : kNasals) {
      if (pron[n - 1] == nasal) {
        pron[n - 1] = oral;
        if (lone_i && oral == Ph("EH0")) pron[n - 1] = Ph("IH0");
        if (lone_i && oral == Ph("EH1")) pron[n - 1] = Ph("IH1");
        if (lone_e && oral == Ph("A0")) pron[n - 1] = Ph("EH0");
        if (lone_e && oral == Ph("A1")) pron[n - 1] = Ph("EH1");
        break;
      }
    }
  }
  // The longest run of the consonants the phones already end with.
  size_t kept = std::min(count, n);
  while (kept > 0 && std::memcmp(pron + n - kept, said, kept) != 0) --kept;
  if (kept == count || n + (count - kept) > static_cast<size_t>(kCfrMaxPronLength)) return false;
  if (foreign && kept == 0 && !IsVowelPhone(pron[n - 1])) return false;
  // The consonants now close the last syllable: its i, y or u is lax, as
  // the post-rules make it in a closed syllable ("IRIX": I RH IH K S), and
  // its a the front a of "cap" where an open syllable had the back one
  // ("ISATAP"), but before r, v and z.
  const uint8_t next = said[kept];
  if (kept == 0 && next != Ph("RH") && next != Ph("V") && next != Ph("Z")) {
    MakeLax(&pron[n - 1]);
    if (pron[n - 1] == Ph("AA0")) pron[n - 1] = Ph("A0");
    if (pron[n - 1] == Ph("AA1")) pron[n - 1] = Ph("A1");
  }
  static constexpr std::pair<uint8_t, uint8_t> kOpen[] = {
      {Ph("E0"), Ph("EH0")}, {Ph("E1"), Ph("EH1")}, {Ph("O0"), Ph("AO0")}, {Ph("O1"), Ph("AO1")}};
  if (foreign && kept == 0) {
    for (const auto& [closed, open] : kOpen) {
      if (pron[n - 1] == closed) pron[n - 1] = open;
    }
  }
  // An r the phones end with no longer ends the word: the e before it is
  // the short one of a closed syllable ("interp": EH RH P).
  if (foreign && kept == 1 && said[0] == Ph("RH") && n >= 2) {
    if (pron[n - 2] == Ph("EHL0")) pron[n - 2] = Ph("EH0");
    if (pron[n - 2] == Ph("EHL1")) pron[n - 2] = Ph("EH1");
  }
  for (size_t i = kept; i < count; ++i) pron[n++] = said[i];
  pron[n] = 0;
  return true;
}

bool IsCapitalVowel(char c) { return c != '\0' && std::strchr("AEIOUY", c) != nullptr; }

}  // namespace

bool EndsInSyllabicL(const char* text, size_t length) {
  if (length < 4 || text[length - 2] != 'M' || text[length - 1] != 'L') return false;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] < 'A' || text[i] > 'Z') return false;
  }
  // The letter before the vowel is a consonant, y too ("YAML").
  const char before = text[length - 4];
  return IsCapitalVowel(text[length - 3]) && (!IsCapitalVowel(before) || before == 'Y');
}

bool SaidAsSyllable(const char* text, size_t length) {
  if (length != 3 || (text[2] != 'M' && text[2] != 'N')) return false;
  return text[0] >= 'A' && text[0] <= 'Z' && std::strchr("AEIOUYHQX", text[0]) == nullptr &&
         std::strchr("AIOU", text[1]) != nullptr;
}

bool AcronymWithSmallConsonants(const char* text) {
  size_t capitals = 0;
  while (text[capitals] >= 'A' && text[capitals] <= 'Z') ++capitals;
  size_t small = 0;
  while (text[capitals + small] >= 'a' && text[capitals + small] <= 'z') {
    if (std::strchr("aeiouy", text[capitals + small]) != nullptr) return false;
    ++small;
  }
  // Capitals may close the word after them ("RAxML").
  size_t closing = 0;
  while (text[capitals + small + closing] >= 'A' && text[capitals + small + closing] <= 'Z') ++closing;
  // A lone s is a plural's ("PDFs"); capitals with a doubled letter are a
  // word's or a name's, said as one ("LESSp", "AArch").
  if (small == 1 && text[capitals] == 's') return false;
  for (size_t i = 1; i < capitals; ++i) {
    if (text[i] == text[i - 1]) return false;
  }
  return capitals >= 2 && small >= 1 && small <= 3 && text[capitals + small + closing] == '\0';
}


namespace {

// A word in capitals is a name or an acronym, not an inflected French word:
// its last consonant letters are said ("BIOS", "MIPS", "IRIX", "FITS"), and
// a last m or n after a vowel is not nasal ("ICOM"). Adds to the rules'
// phones the consonants of the letters after the last vowel letter that
// they do not already end with; after an elided article or preposition
// too ("d'ISATAP"). True when it changed them.
size_t ElidedConsonant(const char* text, uint8_t* consonant);

bool SoundFinalConsonants(const char* text, uint8_t* pron) {
  uint8_t elided = 0;
  text += ElidedConsonant(text, &elided);
  const size_t length = std::strlen(text);
  if (length < 3) return false;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] < 'A' || text[i] > 'Z') return false;
  }
  return SoundLetters(text, length, false, pron);
}

bool IsVowelLetter(char c) { return c != '\0' && std::strchr("aeiouy", c) != nullptr; }

// A word in small letters, or capitalised, that the dictionary lacks is a
// foreign name when it ends in consonant letters French spelling leaves
// silent only in its own words, which the dictionary holds: a p ("grep",
// "gzip"), a g, d or x after a lone vowel ("sed", "chmod", "Tilix"; not
// "-aud", "-oux"), an s after b, d, g, k, p or t ("Erbs", "xargs"; not
// "-ns", "-rs"), a t after s, p, c or k ("minitest"), a z after t or a
// lone a, i, o or u ("frotz", "Graphviz"; not "-ez"), an s after a lone i,
// o, u or y past the word's first two letters, or in a capitalised name
// after an o or u after an i, as Latin, Greek and program names end
// ("Vorbis", "Scribus", "Nagios"; not "-ais", "-ous", nor the plural
// "bios"), an m after a lone a, e, i or o and an mp after a lone vowel,
// which French spelling makes a nasal vowel only in its own words ("mem",
// "evim", "param", "Fomp", "objdump"; not "-aim"); and a last "um" is said
// as in "forum".
// A reader says them, and the vowel they close is open. True when it
// changed the phones.
bool SoundForeignFinal(const char* text, uint8_t* pron) {
  const size_t length = std::strlen(text);
  // A compound of "bus" says its s whatever letters open it ("M\xE9trobus").
  const bool bus = length >= 5 && zr_strcasecmp(text + length - 3, "bus") == 0;
  if (length < 3 || length >= kCfrTextSize || !(PlainLetters(text) || bus)) return false;
  char key[kCfrTextSize] = {};
  ToAllLower(key, sizeof key, text);
  size_t vowel = length;
  while (vowel > 0 && !IsVowelLetter(key[vowel - 1])) --vowel;
  if (vowel == 0 || vowel == length) return false;
  const std::string_view tail(key + vowel, length - vowel);
  const bool lone_vowel = vowel < 2 || !IsVowelLetter(key[vowel - 2]);
  // A last "um" is Latin's, an o and an m ("Apertium", "Metrum", as
  // "forum"), not the nasal of "parfum"; not "-aum", "-oum".
  const size_t said = strnlen(reinterpret_cast<const char*>(pron), kCfrMaxPronLength);
  if (tail == "m" && key[vowel - 1] == 'u' && (vowel < 2 || std::strchr("ao", key[vowel - 2]) == nullptr) &&
      said >= 2 && said < static_cast<size_t>(kCfrMaxPronLength) &&
      (pron[said - 1] == Ph("UN0") || pron[said - 1] == Ph("UN1"))) {
    pron[said - 1] = pron[said - 1] == Ph("UN1") ? Ph("AO1") : Ph("AO0");
    pron[said] = Ph("M");
    pron[said + 1] = 0;
    return true;
  }
  const char last = tail.back();
  const char before = tail.size() >= 2 ? tail[tail.size() - 2] : '\0';
  // A p after r, l or s, and in small letters a t after r, end no French
  // word the dictionary lacks ("interp", "ert"; not the surnames "H�bert",
  // "Lambert").
  const bool small = text[0] >= 'a' && text[0] <= 'z';
  const bool foreign = tail == "p" || (lone_vowel && (tail == "g" || tail == "d" || tail == "x")) ||
                       (tail.size() == 2 && last == 'p' && std::strchr("rls", before) != nullptr) ||
                       (small && tail == "rt") ||
                       (lone_vowel && tail == "m" && std::strchr("aeio", key[vowel - 1]) != nullptr) ||
                       (lone_vowel && tail == "mp" && std::strchr("aeiou", key[vowel - 1]) != nullptr) ||
                       (last == 's' && before != '\0' && std::strchr("bdgkpt", before) != nullptr) ||
                       (last == 't' && before != '\0' && std::strchr("spck", before) != nullptr) ||
                       (last == 'z' && before == 't') ||
                       (tail == "z" && lone_vowel && std::strchr("aiou", key[vowel - 1]) != nullptr) ||
                       (tail == "s" && vowel >= 3 && std::strchr("iouy", key[vowel - 1]) != nullptr &&
                        (lone_vowel || (text[0] >= 'A' && text[0] <= 'Z' && key[vowel - 2] == 'i' &&
                                        std::strchr("ou", key[vowel - 1]) != nullptr)));
  if (!foreign) return false;
  char upper[kCfrTextSize] = {};
  for (size_t i = 0; i < length; ++i) upper[i] = static_cast<char>(key[i] - 'a' + 'A');
  return SoundLetters(upper, length, true, pron);
}

// A capitalised name that the dictionary lacks ending in "ach" is German
// ("Dach", "Auerbach", "Rorschach"): its ch is said K, as a reader says
// "Bach", where the rules give the SH of French ch. No French word ends so
// but those the dictionary holds ("almanach"), and in small letters the
// word is left to the rules. True when it changed the phones.
bool SayGermanFinalAch(const char* text, uint8_t* pron) {
  const size_t length = std::strlen(text);
  if (length < 4 || text[0] < 'A' || text[0] > 'Z') return false;
  for (size_t i = 1; i < length; ++i) {
    if (text[i] < 'a' || text[i] > 'z') return false;
  }
  if (std::strcmp(text + length - 3, "ach") != 0) return false;
  const size_t said = strnlen(reinterpret_cast<const char*>(pron), kCfrMaxPronLength);
  if (said < 2 || pron[said - 1] != Ph("SH")) return false;
  pron[said - 1] = Ph("K");
  return true;
}

// A capitalised name that the dictionary lacks with a "sch" past its head
// at its end, before a consonant or before a last "er" is German ("Bosch",
// "Kirschner", "Hirscher"): its sch is the SH the rules give only at a
// word's head, not their S K, and a last "er" is the e and r of "heure", not
// the silent r of "boucher". Before a vowel the sch may be Italian's S K
// ("Boschetti"), which is left as it is. True when it changed the phones.
bool SayGermanSch(const char* text, uint8_t* pron) {
  const size_t length = std::strlen(text);
  if (length < 4 || length >= kCfrTextSize || text[0] < 'A' || text[0] > 'Z') return false;
  for (size_t i = 1; i < length; ++i) {
    if (text[i] < 'a' || text[i] > 'z') return false;
  }
  const char* sch = std::strstr(text + 1, "sch");
  if (sch == nullptr || std::strstr(sch + 1, "sch") != nullptr) return false;
  const char* after = sch + 3;
  const bool last_er = std::strcmp(after, "er") == 0;
  if (!(*after == '\0' || IsConsonantLetter(static_cast<uint8_t>(*after)) || last_er)) return false;
  // The one S K of the phones is that of the sch.
  size_t n = strnlen(reinterpret_cast<const char*>(pron), kCfrMaxPronLength);
  size_t at = n;
  for (size_t i = 0; i + 1 < n; ++i) {
    if (pron[i] != Ph("S") || pron[i + 1] != Ph("K")) continue;
    if (at != n) return false;
    at = i;
  }
  if (at == n) return false;
  pron[at] = Ph("SH");
  std::memmove(pron + at + 1, pron + at + 2, n - at - 1);
  --n;
  if (last_er && n + 1 < static_cast<size_t>(kCfrMaxPronLength) && n >= 2 && pron[n - 2] == Ph("SH") &&
      (pron[n - 1] == Ph("E0") || pron[n - 1] == Ph("E1"))) {
    pron[n - 1] = pron[n - 1] == Ph("E1") ? Ph("OE1") : Ph("OE0");
    pron[n] = Ph("RH");
    pron[n + 1] = 0;
  }
  return true;
}

// A capitalised name that the dictionary lacks, whose last "er" the rules
// say as the open e and r of a foreign word ("Jabber", "Poppler"), is an
// English agent noun: its ending is the r-coloured vowel, OE RH. In small
// letters such a word may as well be a French verb the dictionary lacks
// ("blobuler"), whose E the rules do not know either. True when it changed
// the phones.
bool SayEnglishAgentEnding(const char* text, uint8_t* pron) {
  const size_t length = std::strlen(text);
  if (length < 4 || !PlainLetters(text) || text[0] < 'A' || text[0] > 'Z' || text[length - 2] != 'e' ||
      text[length - 1] != 'r') {
    return false;
  }
  const size_t said = strnlen(reinterpret_cast<const char*>(pron), kCfrMaxPronLength);
  if (said < 3 || pron[said - 1] != Ph("RH") || (pron[said - 2] != Ph("EHL0") && pron[said - 2] != Ph("EHL1"))) {
    return false;
  }
  pron[said - 2] = Ph("OE0");
  return true;
}

// A word the dictionary lacks made of one vowel letter, or two that make
// no vowel group of French or English ("io", "iu"; not "au", "ou", "ea"),
// then three consonant letters or more that no syllable holds ("udpkg",
// "Apvlv", "isql", "iusql", "ioctl"), or of three letters, a vowel and
// two consonants that end no French or English word ("ocp" of
// "ocp-indent", "usb"; not "opt", "arc", "elf", nor a consonant and r,
// said as the end of "libre" ("usr", "ifr"), nor an x and a consonant, as
// in "ext" and "exp"): letters, spelled. Not when the run starts on l, m,
// n or r, which may close the vowel's syllable ("Ernst"), nor with a
// doubled letter.
bool SpelledLetterRun(const char* text) {
  static constexpr std::string_view kVowelPairs[] = {"ia", "ie", "io", "iu", "ua", "uo"};
  // Two consonant letters that end words ("act", "ask", "ext", "etc").
  static constexpr std::string_view kWordEnds[] = {"bs", "ch", "ck", "ct", "ds", "ft", "gh", "gs", "ks", "ph",
                                                   "ps", "pt", "sh", "sk", "sp", "st", "tc", "th", "ts", "tz"};
  char key[kCfrTextSize] = {};
  ToAllLower(key, sizeof key, text);
  const size_t length = std::strlen(key);
  if (length == 3 && PlainLetters(key) && IsVowelLetter(key[0]) && !IsVowelLetter(key[1]) && !IsVowelLetter(key[2]) &&
      key[1] != key[2] && std::strchr("lmnrwx", key[1]) == nullptr && key[2] != 'r') {
    return std::find(std::begin(kWordEnds), std::end(kWordEnds), string_view(key + 1, 2)) == std::end(kWordEnds);
  }
  if (length < 4 || !PlainLetters(key) || !IsVowelLetter(key[0])) return false;
  const string_view pair(key, 2);
  const size_t run = IsVowelLetter(key[1]) && std::find(std::begin(kVowelPairs), std::end(kVowelPairs), pair) !=
                                                  std::end(kVowelPairs)
                         ? 2
                         : 1;
  if (length < run + 3 || std::strchr("lmnr", key[run]) != nullptr) return false;
  for (size_t i = run; i < length; ++i) {
    if (IsVowelLetter(key[i]) || key[i] == key[i - 1]) return false;
  }
  return true;
}

// Whether two consonant letters start words of French, English or the
// names of other European languages ("bl", "str", "vl" of "Vladimir", "dm"
// of "Dmitri"), which a reader says as they are.
bool StartsWords(const char* letters) {
  static constexpr const char* kStarts[] = {"bl", "br", "ch", "cl", "cr", "cz", "dj", "dm", "dr", "dv", "fl",
                                            "fr", "gd", "gl", "gn", "gr", "kh", "kl", "kn", "kr", "pf", "ph",
                                            "pl", "pn", "pr", "ps", "pt", "sc", "sh", "sk", "sl", "sm", "sn",
                                            "sp", "sq", "st", "sv", "sw", "sz", "th", "tr", "ts", "tw", "vl",
                                            "vr", "wh", "wr", "zb"};
  return std::any_of(std::begin(kStarts), std::end(kStarts),
                     [letters](const char* start) { return letters[0] == start[0] && letters[1] == start[1]; });
}

// Whether two consonant letters open a syllable before a vowel ("gr",
// "sn", "b" and a vowel): they start words (StartsWords), but the letters
// that start only the names of other languages' people ("dm" of "Dmitri",
// "vl", "pt") in a program's name in small letters (`small_name`), where the
// letters are named ("dmenu", "ptrace"); and no consonant follows them but
// after an s and a stop, a digraph in h, or "ps" and "ts", which take one
// ("str", "chr", "psql"): "sngrep" opens with no syllable, said s, n, grep.
bool OpensSyllable(const char* letters, bool small_name) {
  static constexpr std::string_view kNamesOnly[] = {"cz", "dm", "dv", "gd", "pf", "pn", "pt", "sz", "vl", "zb"};
  static constexpr std::string_view kTakeThird[] = {"ch", "kh", "ph", "ps", "sc", "sh", "sk", "sp", "st", "th",
                                                    "ts", "wh"};
  const std::string_view pair(letters, 2);
  if (!StartsWords(letters) ||
      (small_name && std::find(std::begin(kNamesOnly), std::end(kNamesOnly), pair) != std::end(kNamesOnly))) {
    return false;
  }
  return letters[2] == '\0' || IsVowelLetter(letters[2]) ||
         std::find(std::begin(kTakeThird), std::end(kTakeThird), pair) != std::end(kTakeThird);
}

// A name of three letters that the dictionary lacks, in small letters or
// capitalised, that opens on two consonants no syllable opens with ("qma",
// "rle", "sda", "nfo", "Xmu" of the X libraries): its letters, named; the
// rules would read one syllable ("qma": K M A).
bool ShortNameOfLetters(const char* text) {
  if (std::strlen(text) != 3 || !PlainLetters(text)) return false;
  char lower[4] = {};
  for (int i = 0; i < 3; ++i) {
    lower[i] = i == 0 && text[0] >= 'A' && text[0] <= 'Z' ? static_cast<char>(text[0] | 0x20) : text[i];
    if (lower[i] < 'a' || lower[i] > 'z') return false;
  }
  return !IsVowelLetter(lower[0]) && !IsVowelLetter(lower[1]) && GetVowelNumber(lower) > 0 &&
         !OpensSyllable(lower, true);
}

// Whether small letters are a name said by its letters: the acronym
// table's, or the dictionary's, its long vowels said short or not.
bool LettersNamed(const char* letters) {
  uint8_t unused[kCfrPronSize] = {};
  return SaidByItsLetters(letters, true) || NamedByLetters(letters, unused);
}

// Whether the dictionary holds a word of four letters or more with a
// reading.
bool HeldWord(const char* letters) {
  TaggerDicData data{};
  return std::strlen(letters) >= 4 && Lookup(letters, &data) && data.pron[0] != 0;
}

// The letters that open a name before a word of four letters or more that
// the dictionary holds, when they open on a vowel letter and make no
// syllable a word opens with: a vowel, then one or two consonants that
// are, or open on, a name said by its letters ("iptstate": i, p, t, state),
// which developers name. Not letters the dictionary or the name pieces
// hold as a word (but one said by its letters: "ip") before the word
// ("ifconfig",
// "upower", "extract"), nor an h, which makes a syllable's digraph
// ("ethtool"), nor an n or m, which makes a French nasal vowel with the
// vowel ("intrack"), nor before a word the vowel alone heads ("icanon": i,
// canon). Their count, 0 for none; their phones in `head`.
size_t VowelHead(const char* lower, size_t length, uint8_t* head) {
  if (lower[0] == '\0' || std::strchr("aeiou", lower[0]) == nullptr || std::strchr("nm", lower[1]) != nullptr ||
      HeldWord(lower + 1)) {
    return 0;
  }
  for (size_t size = 2; size <= 3 && size + 4 <= length; ++size) {
    if (lower[size - 1] == 'h' || !IsConsonantLetter(lower[size - 1])) return 0;
    char letters[4] = {};
    std::memcpy(letters, lower, size);
    TaggerDicData data{};
    uint8_t unused[kCfrPronSize] = {};
    const auto named = LettersNamed;
    const bool held_head = (Lookup(letters, &data) && data.pron[0] != 0 && !named(letters)) ||
                           NamePieceReading(string_view(letters, size), unused);
    if (!HeldWord(lower + size)) continue;
    if (held_head) return 0;
    // The letters, or all but their last, make a name said by its letters
    // ("url", "ip" of "iptstate"); others may be the syllable of a short
    // form ("objdump": obj, dump; "argparse": arg, parse).
    const char shorter[3] = {lower[0], lower[1], '\0'};
    if (!named(letters) && !(size == 3 && named(shorter))) return 0;
    // Letters the dictionary says are said as it says them ("url").
    if (Lookup(letters, &data) && data.pron[0] != 0 && SaidByItsLetters(letters, true)) {
      CopyPron(head, data.pron);
      return size;
    }
    GetPron4SpellOut(head, letters);
    return head[0] != 0 ? size : 0;
  }
  return 0;
}

// The head of a name the dictionary lacks that is read apart from the rest:
// the x of the X Window System's names ("xorg", "Xlib", the letter x), the
// "lib" of libraries ("libxmuu", "Libopts", the word lib); at least three
// letters follow it ("xyz" is spelled by the rules), or one or two without
// a vowel after lib ("libsm", "libm"; not the plural "libs"); consonants no
// word starts with, spelled. Its length,
// 0 for none; its phones in `head`.
size_t NameHead(const char* text, uint8_t* head) {
  const size_t length = std::strlen(text);
  if (!PlainLetters(text)) return 0;
  if (length >= 4 && (text[0] == 'x' || text[0] == 'X')) {
    const char letter[2] = {text[0], '\0'};
    GetPron4SpellOut(head, letter);
    return head[0] != 0 ? 1 : 0;
  }
  char lower[kCfrTextSize] = {};
  ToAllLower(lower, sizeof lower, text);
  TaggerDicData data{};
  // The py of a Python module's name, said as English says it, before a
  // word the dictionary holds, the plural of one in a silent e, a name said
  // by its letters,
  // letters without a vowel or English pieces ("pyserial", "pyvisa",
  // "pyflakes", "pyqt", "pytz", "pycodestyle"); not the word python.
  if (length >= 5 && std::strncmp(lower, "py", 2) == 0 && std::strncmp(lower, "python", 6) != 0) {
    const char* rest = lower + 2;
    char singular[kCfrTextSize] = {};
    std::memcpy(singular, rest, std::strlen(rest));
    uint8_t reading[kCfrPronSize] = {};
    uint8_t english[kCfrPronSize] = {};
    const auto held = [&data](const char* word) { return Lookup(word, &data) && data.english == 0 && data.pron[0] != 0; };
    // A rest that opens on consonants no syllable opens with keeps them with
    // the y ("Pympress": pym, press).
    const bool opens = IsVowelLetter(rest[0]) || IsVowelLetter(rest[1]) || OpensSyllable(rest, true);
    if (NamedByLetters(rest, reading) || GetVowelNumber(rest) == 0 ||
        (opens && (held(rest) ||
                   (CutPluralS(singular) && held(singular) && data.plural != 0 && EndsInSilentE(singular)) ||
                   ReadAsEnglishCompound(rest, reading, english)))) {
      head[0] = Ph("P");
      head[1] = Ph("A1");
      head[2] = Ph("J");
      head[3] = 0;
      return 2;
    }
  }
  // The g of the GNOME libraries' names before a word of four letters or
  // more that opens on a vowel ("gobject", "goffice", "gapplication"): the
  // letter, named; a shorter rest makes a word ("gaim", "gimp").
  if (length >= 5 && text[0] == 'g' && IsVowelLetter(lower[1]) && Lookup(lower + 1, &data) && data.english == 0 &&
      data.pron[0] != 0) {
    GetPron4SpellOut(head, "g");
    return head[0] != 0 ? 1 : 0;
  }
  // "libsm", "libm"; not the plural "libs".
  const bool long_enough =
      length >= 6 || (length >= 4 && GetVowelNumber(lower + 3) == 0 && std::strcmp(lower + 3, "s") != 0);
  if (long_enough && std::strncmp(lower, "lib", 3) == 0 && Lookup("lib", &data) && data.english == 0 &&
      data.pron[0] != 0) {
    CopyPron(head, data.pron);
    return 3;
  }
  // Capitals before a capitalised word the dictionary holds or that English
  // pieces make are named apart from it by ReadCapitalsBeforeWord ("MFLua":
  // M, F, Lua), not cut where their consonants would open a syllable with
  // the word's capital (no "m" and "flua").
  // A lone capital before the word is a head as any other ("GConf": g,
  // conf).
  size_t capitals = 0;
  while (capitals < length && text[capitals] >= 'A' && text[capitals] <= 'Z') ++capitals;
  uint8_t capitals_before_word[kCfrPronSize] = {};
  if (capitals >= 3 && ReadCapitalsBeforeWord(text, false, capitals_before_word)) return 0;
  // Two names said by their letters glued, opening on consonants no
  // syllable opens with ("cpuid": c p u, i d; not "vips"): the first is the
  // head, the second named after it.
  const bool small_name = text[0] >= 'a' && text[0] <= 'z';
  const bool no_syllable = length >= 2 && !IsVowelLetter(lower[0]) && !IsVowelLetter(lower[1]) &&
                           !OpensSyllable(lower, small_name);
  for (size_t size = 2; no_syllable && size <= 4 && size + 2 <= length && length - size <= 4; ++size) {
    char first[5] = {};
    std::memcpy(first, lower, size);
    if (LettersNamed(first) && LettersNamed(lower + size)) {
      GetPron4SpellOut(head, first);
      return head[0] != 0 ? size : 0;
    }
  }
  // Consonant letters no word starts with ("gzip", "mpeg", "lzless"):
  // spelled, as few as leave letters that open a syllable before the first
  // vowel ("sngrep": s, n, grep; "dmenu": d, menu), before three letters at
  // least.
  size_t run = 0;
  while (run + 2 < length && !IsVowelLetter(lower[run]) && !IsVowelLetter(lower[run + 1]) &&
         !OpensSyllable(lower + run, small_name)) {
    ++run;
  }
  if (run == 0) return VowelHead(lower, length, head);
  if (length - run < 3) return 0;
  // One more consonant spelled when the letters after it are a word of four
  // letters or more that the dictionary holds and those after the head are
  // none ("ttfutils": t, t, f, utils; "ccodes": c, codes).
  TaggerDicData rest{};
  if (run + 5 <= length && !IsVowelLetter(lower[run]) && IsVowelLetter(lower[run + 1]) &&
      !(Lookup(lower + run, &rest) && rest.pron[0] != 0) && Lookup(lower + run + 1, &data) && data.pron[0] != 0) {
    ++run;
  } else if (!HeldWord(lower + run) && !IsVowelLetter(lower[run]) && lower[run] != 'h') {
    // Letters that open a syllable there, but one the word after them does
    // not take: one more consonant before a word the dictionary holds
    // ("ddrescue": d, d, rescue), or a consonant and a vowel said as its
    // letter's name after the letters ("hcidump": h, c, i, dump); not an e,
    // which opens prefixes ("cdebootstrap": c, debootstrap), nor letters
    // that open pieces of a name ("rsyslog": r, sys, log).
    uint8_t unused[kCfrPronSize] = {};
    uint8_t unused_english[kCfrPronSize] = {};
    if (!IsVowelLetter(lower[run + 1]) && HeldWord(lower + run + 1)) {
      ++run;
    } else if (lower[run + 1] != '\0' && std::strchr("aiou", lower[run + 1]) != nullptr && run + 6 <= length &&
               HeldWord(lower + run + 2) && !ReadAsEnglishCompound(lower + run, unused, unused_english)) {
      run += 2;
    }
  }
  char letters[kCfrTextSize] = {};
  std::memcpy(letters, lower, run);
  GetPron4SpellOut(head, letters);
  return head[0] != 0 ? run : 0;
}

// Puts a head's phones and a word break before phones. False when they do
// not fit.
bool PrependHead(const uint8_t* head, uint8_t* phones) {
  const size_t first = strnlen(reinterpret_cast<const char*>(head), kCfrMaxPronLength);
  const size_t rest = strnlen(reinterpret_cast<const char*>(phones), kCfrMaxPronLength);
  if (first == 0 || first + 1 + rest > static_cast<size_t>(kCfrMaxPronLength)) return false;
  std::memmove(phones + first + 1, phones, rest + 1);
  std::memcpy(phones, head, first);
  phones[first] = kPronWordBreak;
  return true;
}

// The head, then the rest as the dictionary reads it or as a compound it
// makes ("Xlib": x, lib; "libhandy": lib, handy); letters without a vowel
// are spelled ("libsm"); `spelled_head` tells that the head is letters
// spelled. `english` tells whether the rest was read in
// English: an English word, a French word that is English too
// ("nftables"), English pieces ("xgethostname"). In a piece of a
// constant's name in capitals (`constant`), a word in a silent e is
// English's own word ("FMODE": f, mode; "PTRACE"), where a command's name
// in small letters keeps the French word ("ddate", "tcode"). False when the
// rules are to read the rest.
bool ReadAfterHead(const char* rest, const uint8_t* head, bool spelled_head, uint8_t* pron, bool* english,
                   bool constant = false) {
  char key[kCfrTextSize] = {};
  ToAllLower(key, sizeof key, rest);
  TaggerDicData data{};
  uint8_t english_pieces[kCfrPronSize] = {};
  uint8_t inner_head[kCfrPronSize] = {};
  *english = false;
  // The plural of a word the dictionary holds through its singular that
  // says its English reading after letters spelled, as a word in a silent e
  // does ("xfaces", "XFaces": x, faces).
  char singular[kCfrTextSize] = {};
  std::memcpy(singular, key, sizeof singular);
  TaggerDicData singular_data{};
  const bool english_plural = spelled_head && std::strlen(key) >= 5 && CutPluralS(singular) &&
                              Lookup(singular, &singular_data) && singular_data.english == 0 &&
                              singular_data.plural != 0 && singular_data.english_reading[0] != 0 &&
                              PieceReading(singular_data, singular) == singular_data.english_reading;
  if (NamedByLetters(key, pron)) {
    // A name said by its letters ("libcgi": lib, c g i).
  } else if (ShortNameOfLetters(key) && !Lookup(key, &data)) {
    // Three letters no syllable opens, named as they are alone ("libgda":
    // lib, g d a).
    GetPron4SpellOut(pron, key);
  } else if (Lookup(key, &data) && data.english == 0 && data.pron[0] != 0) {
    // After letters spelled, a French word that is English too is a piece
    // of an English name, said in English ("nftables", "dhclient",
    // "libxtables"); after the word lib it keeps its French reading
    // ("libsecret", "libbase").
    const uint8_t* reading = spelled_head ? PieceReading(data, constant ? key : "", true) : data.pron;
    if (!spelled_head || !NamePieceReading(key, pron)) {
      *english = data.english_word != 0 || reading != data.pron;
      CopyPron(pron, reading);
    }
  } else if (english_plural) {
    CopyPron(pron, singular_data.english_reading);
    AppendEnglishPluralPhones(pron);
    *english = true;
  } else if (GetVowelNumber(key) == 0) {
    GetPron4SpellOut(pron, key);
  } else if (ReadAsEnglishCompound(key, pron, english_pieces)) {
    *english = true;
  } else if (!ReadAsCompound(key, pron, english)) {
    // A head after the head ("libpcap": lib, p, cap; "xxdiff"); a short
    // rest that starts with consonants no word starts with is letters
    // ("Xfce": x, f, c, e).
    const size_t inner = NameHead(key, inner_head);
    if (inner == 0 && std::strlen(key) <= 4 && !IsVowelLetter(key[0]) && !IsVowelLetter(key[1]) &&
        !StartsWords(key)) {
      GetPron4SpellOut(pron, key);
    } else if (inner == 0 || !ReadAfterHead(key + inner, inner_head, !IsLibHead(key, inner), pron, english, constant)) {
      return false;
    }
  }
  return PrependHead(head, pron);
}

// Reads `length` letters of a word the dictionary lacks by the English
// letter trees when they are shaped as English is or their letter groups
// score as English spelling's ("doxygen", "Dovecot"). False otherwise.
bool ReadEnglishShaped(const char* letters, size_t length, uint8_t* pron) {
  char text[kCfrTextSize];
  if (length >= sizeof text) return false;
  std::memcpy(text, letters, length);
  text[length] = '\0';
  return (LooksEnglish(text) || ScoresAsEnglish(text)) && ReadByEnglishLetters(text, pron);
}

// Whether a word is one to three capitals, then a capital that opens a
// word on a vowel letter and small letters ("KAtomic", "KImage").
bool CapitalsBeforeVowel(const char* text) {
  size_t capitals = 0;
  while (text[capitals] >= 'A' && text[capitals] <= 'Z') ++capitals;
  return capitals >= 2 && capitals <= 4 && std::strchr("AEIOU", text[capitals - 1]) != nullptr &&
         text[capitals] >= 'a' && text[capitals] <= 'z';
}

// Reads a piece of a name in letters a to z that no dictionary holds into
// `reading`: by the English letter trees when it is shaped as English is,
// else by the letter rules, its last consonants said as a name's are.
bool ReadUnheldPiece(const char* piece, size_t size, uint8_t* reading) {
  char key[kCfrTextSize] = {};
  ToAllLower(key, sizeof key, piece);
  if (ReadEnglishShaped(key, size, reading)) return true;
  CtaG2PWord g2p{};
  if (CTA_Split_Syllable(&g2p, piece, static_cast<int32_t>(size)) < 0 || CTA_Grapheme2Phoneme(&g2p, nullptr) < 0 ||
      CTA_PostGrapheme2Phoneme(&g2p, nullptr) < 0 || g2p.phones[0] == 0) {
    return false;
  }
  CopyPron(reading, g2p.phones);
  if (!SoundFinalConsonants(piece, reading)) SoundForeignFinal(piece, reading);
  return true;
}

// Reads a word of one to three capitals, then a capital and small letters
// that make a word the dictionary holds ("EDTSurf", "GObject", "KRunner")
// or a name glued from English pieces ("KNavalbattle": K, naval, battle),
// or, with `unheld_rest`, a word no dictionary holds that opens on the
// vowel of the last capital, read as a name's piece is ("JOrbis": J,
// orbis), when that vowel closes on a consonant (not "IPAex", IPA and ex),
// into `pron`: the capitals spelled, then the word, in English when it is
// English too, as a piece of a name after letters is ("KPatience"). False
// otherwise.
bool ReadCapitalsBeforeWord(const char* text, bool unheld_rest, uint8_t* pron) {
  const size_t length = strnlen(text, kCfrTextSize);
  size_t capitals = 0;
  while (capitals < length && text[capitals] >= 'A' && text[capitals] <= 'Z') ++capitals;
  // The last capital starts the word.
  if (capitals < 2 || capitals > 4 || length - capitals + 1 < 3 || !PlainLetters(text)) return false;
  for (size_t i = capitals; i < length; ++i) {
    if (text[i] < 'a' || text[i] > 'z') return false;
  }
  char letters[kCfrTextSize] = {};
  std::memcpy(letters, text, capitals - 1);
  char key[kCfrTextSize] = {};
  ToAllLower(key, sizeof key, text + capitals - 1);
  TaggerDicData data{};
  uint8_t phones[kCfrPronSize] = {};
  uint8_t english_phones[kCfrPronSize] = {};
  const bool held = Lookup(key, &data) && data.pron[0] != 0;
  if (held && data.english == 0) {
    CopyPron(phones, PieceReading(data));
  } else if (!ReadAsEnglishCompound(key, phones, english_phones) &&
             (held || !unheld_rest || IsVowelLetter(key[1]) || !ReadUnheldPiece(text + capitals - 1, length - capitals + 1, phones))) {
    return false;
  }
  uint8_t head[kCfrPronSize] = {};
  GetPron4SpellOut(head, letters);
  if (!PrependHead(head, phones)) return false;
  CopyPron(pron, phones);
  return true;
}

// Whether a word of `length` letters ends on two capitals or more after a
// small letter ("OpenNI").
bool EndsInCapitalsAfterSmall(const char* text, size_t length) {
  size_t capitals = 0;
  while (capitals < length && text[length - 1 - capitals] >= 'A' && text[length - 1 - capitals] <= 'Z') ++capitals;
  return capitals >= 2 && capitals < length && text[length - 1 - capitals] >= 'a' && text[length - 1 - capitals] <= 'z';
}

// Reads a word in capitals of a letter and an English word French lacks,
// of five letters or more, when the dictionary does not hold the whole
// ("USEARCH": U, search), into `pron`: the letter named, then the word.
bool ReadLetterBeforeEnglishWord(const char* text, size_t length, uint8_t* pron) {
  if (length < 6 || length >= kCfrTextSize || !InCapitals(text, length)) return false;
  char key[kCfrTextSize] = {};
  ToAllLower(key, sizeof key, text);
  TaggerDicData data{};
  if (Lookup(key, &data) || !Lookup(key + 1, &data) || data.english_word == 0 || data.pron[0] == 0) return false;
  uint8_t phones[kCfrPronSize] = {};
  CopyPron(phones, data.pron);
  const char letter[2] = {text[0], '\0'};
  uint8_t head[kCfrPronSize] = {};
  GetPron4SpellOut(head, letter);
  if (head[0] == 0 || !PrependHead(head, phones)) return false;
  CopyPron(pron, phones);
  return true;
}

// The number of capitals a to z a word opens with.
size_t CapitalsAtHead(const char* text) {
  size_t capitals = 0;
  while (capitals < kCfrTextSize && text[capitals] >= 'A' && text[capitals] <= 'Z') ++capitals;
  return capitals;
}

// Reads a word in capitals that opens on consonants no syllable opens with
// and ends on a word of three letters or more the dictionary holds, closed
// by a consonant, that opens on the last of those consonants or the last two
// ("DNSSEC": D, N, S, sec; "PKZIP": P, K, zip; "WCSLIB": W, C, S, lib), into
// `pron`: the consonants before the word named, then the word, as a piece
// of a name after letters reads. The longest such word is taken. False
// otherwise, and for a name the acronym table holds.
bool ReadConsonantsBeforeWord(const char* text, uint8_t* pron) {
  const size_t length = strnlen(text, kCfrTextSize);
  if (length < 5 || !InCapitals(text, length) || FindAcronymReading(text) != nullptr) return false;
  char key[kCfrTextSize] = {};
  ToAllLower(key, sizeof key, text);
  size_t run = 0;
  while (run < length && !IsVowelLetter(key[run])) ++run;
  // A word closed by a consonant: one that ends on a vowel after them is
  // letters named ("VDPAU", not V, D, Pau).
  if (run == length || IsVowelLetter(key[length - 1])) return false;
  for (size_t head = 2; head < run; ++head) {
    if (run - head > 2 || length - head < 3) continue;
    TaggerDicData data{};
    if (!Lookup(key + head, &data) || data.pron[0] == 0) continue;
    uint8_t phones[kCfrPronSize] = {};
    CopyPron(phones, PieceReading(data));
    char letters[kCfrTextSize] = {};
    std::memcpy(letters, text, head);
    uint8_t spelled[kCfrPronSize] = {};
    GetPron4SpellOut(spelled, letters);
    if (spelled[0] == 0 || !PrependHead(spelled, phones)) return false;
    CopyPron(pron, phones);
    return true;
  }
  return false;
}

// The consonant of an elided article, pronoun or conjunction that opens a
// word ("d'", "l'", "qu'") and the length of that opening; 0 for none.
size_t ElidedConsonant(const char* text, uint8_t* consonant) {
  static constexpr struct {
    const char* opening;
    uint8_t phone;
  } kElided[] = {{"c'", Ph("S")}, {"d'", Ph("D")}, {"j'", Ph("ZH")}, {"l'", Ph("L")}, {"m'", Ph("M")},
                 {"n'", Ph("N")}, {"s'", Ph("S")}, {"t'", Ph("T")}, {"qu'", Ph("K")}};
  for (const auto& elided : kElided) {
    const size_t length = std::strlen(elided.opening);
    if (zr_strncasecmp(text, elided.opening, static_cast<uint32_t>(length)) == 0) {
      *consonant = elided.phone;
      return length;
    }
  }
  return 0;
}

// Reads a name with a capital past its first letter into `pron` in the
// pieces its capitals cut it into when it stands alone ("OpenStreetMap":
// Open, Street, Map; "OpenGL": Open, GL; "AppArmor"), each as it reads
// there: capitals are named, but four or more the dictionary holds as a
// word ("EYES") and three that make one syllable ("ZIP"); a piece in small
// letters takes the dictionary's reading, the English letter trees' when it
// is shaped as English is, else the letter rules'. False when a piece is a lone letter ("eSpeak") or holds a
// sign.
bool ReadPiecesAtCapitals(const char* name, size_t length, uint8_t* pron) {
  const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  size_t count = 0;
  pron[0] = 0;
  for (size_t i = 0; i < length;) {
    const size_t start = i;
    bool in_capitals = upper(name[i++]);
    while (i < length && (in_capitals || lower(name[i]))) {
      in_capitals = in_capitals && upper(name[i]);
      ++i;
    }
    const size_t size = i - start;
    if (size < 2 || size >= kCfrTextSize) return false;
    char piece[kCfrTextSize] = {};
    std::memcpy(piece, name + start, size);
    char key[kCfrTextSize] = {};
    ToAllLower(key, sizeof key, piece);
    uint8_t reading[kCfrPronSize] = {};
    TaggerDicData data{};
    const bool held = Lookup(key, &data) && data.pron[0] != 0;
    // Three capitals, a vowel between two consonants, that the dictionary
    // holds are the word they spell ("InfoZIP": info, zip).
    const bool syllable = size == 3 && !IsVowelLetter(key[0]) && IsVowelLetter(key[1]) && !IsVowelLetter(key[2]);
    if (std::all_of(piece, piece + size, upper) && ((size < 4 && !syllable) || !held)) {
      GetPron4SpellOut(reading, piece);
    } else if (held) {
      CopyPron(reading, data.pron);
    } else if (!std::all_of(piece, piece + size, [&](char c) { return upper(c) || lower(c); })) {
      return false;
    } else if (!ReadUnheldPiece(piece, size, reading)) {
      return false;
    }
    if (reading[0] == 0 || !AppendPiece(reading, pron, &count)) return false;
  }
  return count > 0;
}

// Reads a word of an elided opening and a name the dictionary lacks, glued
// from English words or shaped as English is, into `pron`: the opening's
// consonant, then the name as it reads alone; not a word the dictionary
// holds. The trees read no name with a capital past its first letter, whose
// pieces they would run together: a camel-cased one is read in the pieces
// its capitals cut ("d'OpenStreetMap"), one wholly in capitals is left to
// the rules ("d'ALSA"). False otherwise.
bool IsCloseFrontOrGlide(uint8_t code);

// Reads a word of an elided opening and a word the dictionary holds and
// says in English (SaidInEnglish) that reaches the analyser whole
// ("d'input" of "d'input-remapper", which its hyphen keeps from the
// preprocessor's reading of elided words; French words there keep the
// readings of the passes after this one: "t'as-tu", "l'�le-d'Orl�ans") into
// `pron`: the opening's consonant, with the affricate of "d'" and "t'"
// before i and u, then the word's reading. False otherwise.
bool ReadElidedWord(const char* text, uint8_t* pron) {
  uint8_t consonant = 0;
  const size_t opening = ElidedConsonant(text, &consonant);
  if (opening == 0) return false;
  char key[kCfrTextSize] = {};
  ToAllLower(key, sizeof key, text + opening);
  TaggerDicData data{};
  if (!Lookup(key, &data) || data.english != 0 || data.pron[0] == 0 || !SaidInEnglish(data)) return false;
  const size_t said = strnlen(reinterpret_cast<const char*>(data.pron), kCfrMaxPronLength);
  if (said + 1 > static_cast<size_t>(kCfrMaxPronLength)) return false;
  pron[0] = consonant;
  if (IsCloseFrontOrGlide(data.pron[0])) {
    pron[0] = consonant == Ph("D") ? Ph("DZ") : consonant == Ph("T") ? Ph("TS") : consonant;
  }
  std::memcpy(pron + 1, data.pron, said);
  pron[said + 1] = 0;
  return true;
}

bool ReadElidedEnglishName(const char* text, uint8_t* pron) {
  uint8_t consonant = 0;
  const size_t opening = ElidedConsonant(text, &consonant);
  if (opening == 0) return false;
  const char* name = text + opening;
  const size_t length = strnlen(name, kCfrTextSize);
  // A word the dictionary holds, or the plural of one, is French; but a
  // camel-cased name that it lists without a reading is read as alone.
  const bool inner_capital = std::any_of(name + std::min<size_t>(length, 1), name + length,
                                         [](char c) { return c >= 'A' && c <= 'Z'; });
  const bool camel = inner_capital && std::any_of(name, name + length, [](char c) { return c >= 'a' && c <= 'z'; });
  char key[kCfrTextSize] = {};
  ToAllLower(key, sizeof key, name);
  TaggerDicData data{};
  if ((Lookup(key, &data) || (CutPluralS(key) && Lookup(key, &data))) && (!camel || data.pron[0] != 0)) {
    return false;
  }
  uint8_t phones[kCfrPronSize] = {};
  uint8_t english[kCfrPronSize] = {};
  // A name of the X Window System's is read as alone too, its x named as
  // the French letter, whose i takes the affricate of "d'" ("d'XTerm",
  // "l'XFree").
  uint8_t head[kCfrPronSize] = {};
  const size_t head_length = (name[0] == 'x' || name[0] == 'X') ? NameHead(name, head) : 0;
  bool english_rest = false;
  if (head_length > 0 && ReadAfterHead(name + head_length, head, true, phones, &english_rest)) {
    const size_t said = strnlen(reinterpret_cast<const char*>(phones), kCfrMaxPronLength);
    if (said + 1 > static_cast<size_t>(kCfrMaxPronLength)) return false;
    const bool front = phones[0] == Ph("I0") || phones[0] == Ph("I1") || phones[0] == Ph("IH0") || phones[0] == Ph("IH1");
    pron[0] = front && consonant == Ph("D") ? Ph("DZ") : front && consonant == Ph("T") ? Ph("TS") : consonant;
    std::memcpy(pron + 1, phones, said);
    pron[said + 1] = 0;
    return true;
  }
  phones[0] = 0;
  // A name made of a word and letters or parts, as it reads alone
  // ("d'opengl": open, g, l; "l'automonteur"): a d or t before its i or u
  // takes the affricate, as before the French word.
  bool english_parts = false;
  bool parts = false;
  if (!ReadAsEnglishCompound(name, phones, english)) {
    parts = !inner_capital && ReadAsCompound(name, phones, &english_parts);
    if (!parts && (inner_capital ? !camel || !ReadPiecesAtCapitals(name, length, phones)
                                 : !ReadEnglishShaped(name, length, phones))) {
      return false;
    }
  }
  const size_t said = strnlen(reinterpret_cast<const char*>(phones), kCfrMaxPronLength);
  if (said + 1 > static_cast<size_t>(kCfrMaxPronLength)) return false;
  const bool front = phones[0] == Ph("I0") || phones[0] == Ph("I1") || phones[0] == Ph("IH0") ||
                     phones[0] == Ph("IH1") || phones[0] == Ph("Y0") || phones[0] == Ph("Y1") ||
                     phones[0] == Ph("YH0") || phones[0] == Ph("YH1");
  pron[0] = consonant;
  if (parts && !english_parts && front && consonant == Ph("D")) pron[0] = Ph("DZ");
  if (parts && !english_parts && front && consonant == Ph("T")) pron[0] = Ph("TS");
  std::memcpy(pron + 1, phones, said);
  pron[said + 1] = 0;
  return true;
}

// Whether word i follows a plural noun, and the adjectives before it,
// that a plural determiner opens ("les grands magasins").
bool AfterPluralNoun(const CFrTPPSent& sent, int i) {
  // A capitalised word there is a name or a title ("les en-têtes Content Type").
  if (sent.words[i].text[0] >= 'A' && sent.words[i].text[0] <= 'Z') return false;
  static constexpr const char* kPluralDeterminers[] = {
      "les",     "des",       "ces",      "mes",      "tes",        "ses",        "nos",
      "vos",     "leurs",     "plusieurs", "quelques", "certaines", "certains",   "d'autres",
      "diverses", "nombreuses", "nombreux", "diff\xE9rentes", "diff\xE9rents"};
  // The noun and the adjectives before it, written in the plural.
  int k = i - 1;
  for (int nominal = 0; k >= 0 && nominal < 3; --k, ++nominal) {
    const CFrTPPWord& word = sent.words[k];
    const size_t letters = std::strlen(word.text);
    if (AmongWords(word.text, kPluralDeterminers)) break;
    if (word.boundary != kBoundaryNone || word.dict_class1 == 0 || letters < 2 ||
        std::strchr("sx", word.text[letters - 1]) == nullptr) {
      return false;
    }
  }
  return k >= 0 && k < i - 1 && sent.words[k].boundary == kBoundaryNone &&
         AmongWords(sent.words[k].text, kPluralDeterminers);
}

// A word that is a noun or an adjective and a verb of the third person
// plural in "ent" ("ferment", "président", "content") is the verb after a
// subject, object or relative pronoun ("les portes se ferment", "ils
// président", "celles qui ferment"), and after a plural noun subject that a
// plural determiner opens ("les écoles ferment", "certaines écoles
// ferment", "les grands magasins ferment"), which an adjective in
// the singular cannot follow: its "ent" is silent. The dictionary gives the
// noun's reading.
void ReadVerbsAfterPronouns(CFrTPPSent* sent, int count) {
  static constexpr const char* kPronouns[] = {"se", "s'", "ils", "elles", "me", "te", "nous", "vous", "qui",
                                              "les", "leur", "lui", "en", "y", "ne"};
  for (int i = 1; i < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    const CFrTPPWord& before = sent->words[i - 1];
    if ((word.dict_class2 & kSilentFinalEnt) == 0 || (word.pron_source & kPronSourceDictionary) == 0 ||
        before.boundary != kBoundaryNone) {
      continue;
    }
    bool pronoun = AfterPluralNoun(*sent, i);
    for (const char* p : kPronouns) pronoun = pronoun || zr_strcasecmp(before.text, p) == 0;
    // "leur" is the object pronoun after a subject ("ils leur pr�sident",
    // "qui leur ferment") and the determiner elsewhere ("par leur
    // �quivalent", "de leur pr�sident"): the noun then.
    if (zr_strcasecmp(before.text, "leur") == 0 && !AfterPluralNoun(*sent, i)) {
      static constexpr const char* kSubjects[] = {"ils", "elles", "il", "elle", "on", "qui", "ne", "n'", "je", "tu"};
      const char* subject = i >= 2 ? sent->words[i - 2].text : "";
      pronoun = i >= 2 && sent->words[i - 2].boundary == kBoundaryNone &&
                std::any_of(std::begin(kSubjects), std::end(kSubjects),
                            [subject](const char* s) { return zr_strcasecmp(subject, s) == 0; });
    }
    // The subject elided into a conjunction ("qu'ils ferment", "lorsqu'elles
    // couvent").
    const char* apostrophe = std::strrchr(before.text, '\'');
    if (apostrophe != nullptr) {
      pronoun = pronoun || zr_strcasecmp(apostrophe + 1, "ils") == 0 || zr_strcasecmp(apostrophe + 1, "elles") == 0;
    }
    // After "les" or "leur", determiners too, a capitalised word is a
    // family's name ("les Parent", "les Laurent"), no verb.
    const bool capitalised = word.text[0] >= 'A' && word.text[0] <= 'Z' && word.text[1] >= 'a' && word.text[1] <= 'z';
    if (capitalised && (zr_strcasecmp(before.text, "les") == 0 || zr_strcasecmp(before.text, "leur") == 0)) continue;
    const size_t length = strnlen(reinterpret_cast<const char*>(word.pron), kCfrMaxPronLength);
    const size_t letters = std::strlen(word.text);
    if (!pronoun || length < 2 || letters < 4 || zr_strcasecmp(word.text + letters - 3, "ent") != 0) continue;
    const uint8_t last = word.pron[length - 1];
    if (last != Ph("AN0") && last != Ph("AN1")) continue;
    word.pron[length - 1] = 0;
    word.liaison_phone = Ph("T");
    // The consonant before the "ent" now closes the last syllable ("ils
    // président": I lax; "ils n�gligent": I long before zh).
    const uint8_t closing = word.pron[length - 2];
    const bool lengthens = closing == Ph("RH") || closing == Ph("V") || closing == Ph("Z") || closing == Ph("ZH");
    if (length >= 3) {
      if (lengthens) {
        MakeLong(&word.pron[length - 3]);
      } else {
        MakeLax(&word.pron[length - 3]);
      }
    }
  }
}

// Whether the dictionary holds the word itself, in small letters.
bool InDictionary(const char* text) {
  char key[kCfrTextSize] = {};
  ToAllLower(key, sizeof key, text);
  TaggerDicData data{};
  return Lookup(key, &data);
}

// Whether the dictionary holds the English verb a word in "-er" is made of:
// the word without its ending ("check" of "checker", "download" of
// "downloader"), or without the second of a doubled consonant too
// ("cancel" of "canceller", "ship" of "shipper").
bool StemInDictionary(const char* text, size_t letters) {
  char stem[kCfrTextSize] = {};
  if (letters < 3 || letters - 2 >= sizeof stem) return false;
  std::memcpy(stem, text, letters - 2);
  if (InDictionary(stem)) return true;
  const size_t n = letters - 2;
  if (n < 3 || stem[n - 1] != stem[n - 2] || std::strchr("aeiouy", stem[n - 1]) != nullptr) return false;
  stem[n - 1] = 0;
  return InDictionary(stem);
}

// An English verb made French with "-er" ("checker", "downloader",
// "forwarder") where French puts an infinitive: after a preposition that
// takes one ("pour checker", "sans booker"; not "de", as often before a
// noun: "équipe de soccer") or a verb that does ("je vais downloader", "il
// faut forwarder"), or its subject put after it ("peux-tu booker"), an
// object pronoun between ("peux-tu me forwarder"; not "le", "la", "les",
// "leur", which are determiners too: "pour le soccer"). Its
// stem stays English and its ending is the French "-er", E, where the
// English reading ends on the r-coloured vowel of an English agent noun, or
// the letter rules, which take an unknown word for a foreign one, on
// "-ère" ("canceller"); so is a verb the dictionary lacks written with a
// French accent, after any word ("à préformater"). French words in "-er"
// read in French, and capitalised words, names ("pour Docker"), are left
// alone, and so is a word whose English verb the dictionary lacks, a
// program's name ("pour blender", "pour rapper").
void ReadFranglaisInfinitives(CFrTPPSent* sent, int count) {
  static constexpr const char* kBefore[] = {
      "aille", "ailles", "aillent", "aller", "allez", "allons", "devez", "devoir", "devons", "devrais", "devrait",
      "dois", "doit", "doivent", "essaie", "essaye", "essayer", "faudra", "faudrait", "faut", "oublie", "oubliez",
      "peut", "peuvent", "peux", "pour", "pourrais", "pourrait", "pouvez", "pouvons", "puis", "puisse", "puisses",
      "sans", "va", "vais", "vas", "veut", "veux", "vont", "voudrais", "voulez"};
  static constexpr const char* kInverted[] = {"elle", "il", "nous", "on", "tu", "vous"};
  static constexpr const char* kObjects[] = {"me", "te", "se", "lui", "nous", "vous"};
  for (int i = 1; i < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    if (sent->words[i - 1].boundary != kBoundaryNone) continue;
    // The word that takes the infinitive, past an object pronoun.
    const int b = i >= 2 && AmongWords(sent->words[i - 1].text, kObjects) ? i - 2 : i - 1;
    const CFrTPPWord& before = sent->words[b];
    const bool inverted = b >= 1 && before.hyphen_joined != 0 && AmongWords(before.text, kInverted) &&
                          AmongWords(sent->words[b - 1].text, kBefore);
    const size_t letters = std::strlen(word.text);
    const size_t length = strnlen(reinterpret_cast<const char*>(word.pron), kCfrMaxPronLength);
    // A word after an elided article is a noun ("pour l'hiver").
    uint8_t elided = 0;
    if (word.english != 0 || before.boundary != kBoundaryNone || letters < 5 || length < 3 ||
        (word.text[0] >= 'A' && word.text[0] <= 'Z') || ElidedConsonant(word.text, &elided) != 0 ||
        zr_strcasecmp(word.text + letters - 2, "er") != 0) {
      continue;
    }
    const bool accented =
        std::any_of(word.text, word.text + letters, [](char c) { return static_cast<uint8_t>(c) >= 0xC0; });
    if (!inverted && !accented && !AmongWords(before.text, kBefore)) continue;
    if (!accented && !StemInDictionary(word.text, letters)) continue;
    const uint8_t vowel = word.pron[length - 2];
    const bool agent_ending =
        vowel == Ph("OE0") || vowel == Ph("OE1") || vowel == Ph("AX0") || vowel == Ph("AX1");
    // The open e of the letter rules, or of a compound the dictionary lacks
    // whole ("luncher" as "lun" and "cher"); not that of a word it holds
    // ("super").
    const bool open_ending = vowel == Ph("EH0") || vowel == Ph("EH1") || vowel == Ph("EHL0") || vowel == Ph("EHL1");
    const bool rules_ending = open_ending && ((word.pron_source & kPronSourceRules) != 0 || !InDictionary(word.text));
    if (word.pron[length - 1] != Ph("RH") || !(agent_ending || rules_ending)) continue;
    word.pron[length - 2] = Ph("E1");
    word.pron[length - 1] = 0;
    word.liaison_phone = 0;
  }
}

// The English reading the dictionary gives `key`: an English word's own,
// or the English one of a word French has too; false for none.
bool EnglishReading(const char* key, uint8_t* pron) {
  TaggerDicData data{};
  if (!Lookup(key, &data) || data.english != 0) return false;
  const uint8_t* reading = data.english_word != 0 ? data.pron : data.english_reading;
  if (reading[0] == 0) return false;
  CopyPron(pron, reading);
  return true;
}

// An English verb made French as a past participle that no dictionary
// holds ("j'ai checké", "il a liké", "downloadées", "shippé"): its
// stem is the English verb, said in English, and its ending the French E.
// The stem is the word without its ending, with the silent e of the verb
// ("lik-é": "like") or without the second of a doubled consonant
// ("shipp-é": "ship"). Names and words after an elided article are left
// alone.
void ReadFranglaisParticiples(CFrTPPSent* sent, int count) {
  for (int i = 0; i < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    if ((word.pron_source & kPronSourceRules) == 0 || word.english != 0 || word.elision != 0 ||
        (word.text[0] >= 'A' && word.text[0] <= 'Z')) {
      continue;
    }
    char key[kCfrTextSize] = {};
    ToAllLower(key, sizeof key, word.text);
    size_t n = std::strlen(key);
    if (n >= 2 && key[n - 1] == 's') --n;
    if (n >= 2 && key[n - 1] == 'e' && key[n - 2] == '\xE9') --n;
    if (n < 4 || key[n - 1] != '\xE9') continue;
    key[n - 1] = 0;
    uint8_t pron[kCfrPronSize] = {};
    bool found = EnglishReading(key, pron);
    if (!found) {  // n is at most the text's length, so key[n] lies in the key
      key[n - 1] = 'e';
      key[n] = 0;
      found = EnglishReading(key, pron);
      key[n - 1] = 0;
    }
    if (!found && n >= 5 && key[n - 2] == key[n - 3]) {
      key[n - 2] = 0;
      found = EnglishReading(key, pron);
    }
    const size_t length = strnlen(reinterpret_cast<const char*>(pron), kCfrMaxPronLength);
    if (!found || length + 1 > static_cast<size_t>(kCfrMaxPronLength)) continue;
    pron[length] = Ph("E1");
    pron[length + 1] = 0;
    CopyPron(word.pron, pron);
    word.liaison_phone = 0;
  }
}

// "est" the point of the compass, which the dictionary reads as the verb:
// after "d'" ("vents d'est") and after a noun of a side or a way where it
// ends its phrase or names the place after it ("en direction est", "la rive
// est du fleuve"); before anything else it is the verb ("cette partie est
// mise en", "la zone est analysée"). After "en direction", which is no
// subject, it is the point whatever follows ("en direction est pendant
// trois heures"). Before the verb "est" it is the point too ("le c\xF4t\xE9
// est est ferm\xE9"), and so after a road's or an exit's number where it
// ends its phrase or comes before the verb ("sortie 45 est", "la 40 est
// est ferm\xE9e"; "la 40 est ferm\xE9e" is the verb), or before the
// "entre" of a stretch of the road the text is on, as traffic notices
// give it ("sur la 40 est entre Anjou et Repentigny"). Its s and t are said.
void ReadCompassEast(CFrTPPSent* sent, int count) {
  static constexpr const char* kSides[] = {"direction", "rive",   "c\xF4t\xE9",   "secteur", "versant",
                                           "flanc",     "fa\347ade", "aile",   "partie",  "zone",
                                           "banlieue",  "mur",    "pointe", "fronti\xE8re", ("extr\xE9" "mit\xE9")};
  static constexpr const char* kOfPlace[] = {"de", "du", "des", "et", "ou"};
  for (int i = 0; i < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    bool east = zr_strcasecmp(word.text, "d'est") == 0;
    const bool phrase_end = i + 1 >= count || word.boundary != kBoundaryNone;
    const bool of_place = !phrase_end && (AmongWords(sent->words[i + 1].text, kOfPlace) ||
                                          zr_strncasecmp(sent->words[i + 1].text, "d'", 2) == 0);
    const bool heading = i > 1 && zr_strcasecmp(sent->words[i - 2].text, "en") == 0 &&
                         zr_strcasecmp(sent->words[i - 1].text, "direction") == 0;
    const bool verb_next = !phrase_end && zr_strcasecmp(sent->words[i + 1].text, "est") == 0;
    // Only on a road the text is on ("sur la 40 est entre"): "la 40 est
    // entre Anjou et Laval" says where the road runs.
    const bool on_road = (i > 1 && zr_strcasecmp(sent->words[i - 2].text, "sur") == 0) ||
                         (i > 2 && zr_strcasecmp(sent->words[i - 3].text, "sur") == 0);
    const bool stretch_next = !phrase_end && on_road && sent->words[i - 1].category == kCategoryNumber &&
                              zr_strcasecmp(sent->words[i + 1].text, "entre") == 0;
    if (!east && zr_strcasecmp(word.text, "est") == 0 && i > 0 && sent->words[i - 1].boundary == kBoundaryNone &&
        (phrase_end || of_place || heading || verb_next || stretch_next)) {
      for (const char* side : kSides) east = east || zr_strcasecmp(sent->words[i - 1].text, side) == 0;
      east = east || verb_next ||
             stretch_next || (sent->words[i - 1].category == kCategoryNumber && (phrase_end || heading));
    }
    if (!east) continue;
    size_t length = strnlen(reinterpret_cast<const char*>(word.pron), kCfrMaxPronLength);
    if (length == 0 || length + 2 > static_cast<size_t>(kCfrMaxPronLength) || word.pron[length - 1] == Ph("T")) {
      continue;
    }
    word.pron[length++] = Ph("S");
    word.pron[length++] = Ph("T");
    word.pron[length] = 0;
    word.liaison_phone = 0;
    word.dict_class2 = 0;
  }
}

// "plus" that adds sounds its s: before an amount's taxes, fees or deposit
// ("120 $ plus taxes", "19,99 $ plus consigne") or a number ("plus 5 $"),
// after "et" and a count or an amount ("les 65 ans et plus", "50 $ et
// plus"), and at the end of a phrase after "en", "de", "le", "au" or "et"
// ("en plus", "c'est lui qui mange le plus"); not after a negation ("non
// plus", "rien de plus"), nor before the "de" or "que" of a comparison
// ("5 $ et plus de choix"). So does the "de plus" that opens a clause, at
// the sentence's start or after a pause, "et" or "mais" before a function
// word ("de plus avec le vent"), which makes no liaison; not "de plus en plus", nor the "de plus" of a comparison ("de
// plus amples détails").
void ReadAddingPlus(CFrTPPSent* sent, int count) {
  static constexpr const char* kAdded[] = {"taxes",     "tx",       "TPS",          "TVQ",       "TVH",
                                           "frais",     "pourboire", "livraison",   "consigne", "d\xE9p\xF4t",
                                           "transport", "installation"};
  static constexpr const char* kBefore[] = {"en", "de", "le", "au", "et"};
  for (int i = 0; i < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    if (zr_strcasecmp(word.text, "plus") != 0 || word.category != kCategoryWord) continue;
    const CFrTPPWord* next = i + 1 < count && word.boundary == kBoundaryNone ? &sent->words[i + 1] : nullptr;
    // "plus un seul", "plus une seule" deny ("il reste plus une seule
    // place"): the "plus" of negation, which links by its z.
    const auto is = [](const CFrTPPWord& w, const char* a, const char* b) {
      return zr_strcasecmp(w.text, a) == 0 || zr_strcasecmp(w.text, b) == 0;
    };
    const bool denies = next != nullptr && i + 2 < count && is(*next, "un", "une") && is(sent->words[i + 2], "seul", "seule");
    bool adds = next != nullptr && next->category == kCategoryNumber && !denies;
    for (const char* added : kAdded) adds = adds || (next != nullptr && zr_strcasecmp(next->text, added) == 0);
    // "et plus" after a count, an age or an amount adds whatever follows
    // ("les 65 ans et plus paient moins").
    const bool compares = next != nullptr && (zr_strcasecmp(next->text, "de") == 0 ||
                                              zr_strncasecmp(next->text, "d'", 2) == 0 ||
                                              zr_strcasecmp(next->text, "que") == 0 ||
                                              zr_strncasecmp(next->text, "qu'", 3) == 0);
    if (i > 1 && !compares && zr_strcasecmp(sent->words[i - 1].text, "et") == 0) {
      for (int k = std::max(0, i - 3); k < i - 1; ++k) {
        const uint32_t category = sent->words[k].category;
        adds = adds || category == kCategoryNumber || category == kCategoryCurrency || category == kCategoryMeasure;
      }
    }
    if (next == nullptr && i > 0) {
      for (const char* before : kBefore) adds = adds || zr_strcasecmp(sent->words[i - 1].text, before) == 0;
      for (int k = std::max(0, i - 4); k < i; ++k) {
        for (const char* negation : {"rien", "ne", "n'", "pas", "jamais", "personne", "non"}) {
          if (zr_strcasecmp(sent->words[k].text, negation) == 0) adds = false;
        }
      }
    }
    if (!adds && i > 0 && zr_strcasecmp(sent->words[i - 1].text, "de") == 0 &&
        sent->words[i - 1].boundary == kBoundaryNone &&
        (i == 1 || sent->words[i - 2].boundary != kBoundaryNone || zr_strcasecmp(sent->words[i - 2].text, "et") == 0 ||
         zr_strcasecmp(sent->words[i - 2].text, "mais") == 0)) {
      adds = next != nullptr && eng::BinSearchTextDic(CtaTextDic, next->text) >= 0 &&
             !(zr_strcasecmp(next->text, "en") == 0 && i + 2 < count &&
               zr_strcasecmp(sent->words[i + 2].text, "plus") == 0);
    }
    const size_t length = strnlen(reinterpret_cast<const char*>(word.pron), kCfrMaxPronLength);
    if (!adds || length == 0 || length >= static_cast<size_t>(kCfrMaxPronLength) || word.pron[length - 1] == Ph("S")) {
      continue;
    }
    word.pron[length] = Ph("S");
    word.pron[length + 1] = 0;
    word.liaison_phone = 0;
  }
}

// i, u and their glides, stressed or not: the vowels before which t and d
// are affricated.
bool IsCloseFrontOrGlide(uint8_t code) {
  static constexpr uint8_t kCodes[] = {Ph("I0"),  Ph("I1"),  Ph("IH0"), Ph("IH1"), Ph("IL0"), Ph("IL1"), Ph("Y0"),
                                       Ph("Y1"),  Ph("YH0"), Ph("YH1"), Ph("YL0"), Ph("YL1"), Ph("J"),   Ph("WJ")};
  return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

// The t of an elided "t'" and the d of "d'" before i, u or their glides
// take the Québec affricates as inside a word ("d'une" DZ YH N, "d'hier",
// "t'y"): the elided word and the next are said as one. A word read in
// English keeps its consonants.
void AffricateAfterElision(CFrTPPSent* sent, int count) {
  for (int i = 0; i < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    if (word.english != 0 || word.english_word != 0 || word.text[0] == '\0' || word.text[1] != '\'') continue;
    const char letter = static_cast<char>(word.text[0] | 0x20);
    const uint8_t plain = letter == 'd' ? Ph("D") : letter == 't' ? Ph("T") : 0;
    if (plain == 0 || word.pron[0] != plain || !IsCloseFrontOrGlide(word.pron[1])) continue;
    word.pron[0] = plain == Ph("D") ? Ph("DZ") : Ph("TS");
  }
}

// A word that an English "'s" follows ("Hannah's", "Let's") ends in the s
// English says there: Z, S after a voiceless consonant, IH Z after a
// hissing one; it then makes no liaison.
void ReadPossessives(CFrTPPSent* sent, int count) {
  for (int i = 0; i < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    if (word.possessive == 0 || word.pron[0] == 0) continue;
    if (word.english != 0) {
      AppendEnglishPlural(word.pron);
    } else {
      AppendEnglishPluralPhones(word.pron);
    }
    word.liaison_phone = 0;
  }
}

// Loans written in small letters whose one dictionary entry, shared with a
// capitalised name, reads the name: said as Qu�bec says the loan, the name
// keeping its reading ("un jean", "des jeans", "Jean Charest"; "c'�tait
// nice", "� Nice"). Each with its plural's liaison, if any.
void ReadLoansInSmallLetters(CFrTPPSent* sent, int count) {
  struct Loan {
    const char* text;
    uint8_t pron[5];
    uint8_t liaison;
  };
  static constexpr Loan kLoans[] = {
      {"jean", {Ph("JH"), Ph("I1"), Ph("N"), 0, 0}, 0},
      {"jeans", {Ph("JH"), Ph("I1"), Ph("N"), 0, 0}, Ph("Z")},
      {"nice", {Ph("N"), Ph("A1"), Ph("J"), Ph("S"), 0}, 0},
  };
  for (int i = 0; i < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    if (word.category != kCategoryWord) continue;
    for (const Loan& loan : kLoans) {
      if (std::strcmp(word.text, loan.text) != 0) continue;
      std::memcpy(word.pron, loan.pron, sizeof loan.pron);
      word.liaison_phone = loan.liaison;
      break;
    }
  }
}

// "Las", the Spanish article, before a capitalised name it opens with a
// blank ("Las Vegas", "Las Palmas", "Las Cruces"): said with its s (L A S),
// where the dictionary's "las" is the French adjective, its s silent.
void ReadSpanishLas(CFrTPPSent* sent, int count) {
  static constexpr uint8_t kLas[] = {Ph("L"), Ph("A1"), Ph("S"), 0};
  for (int i = 0; i + 1 < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    const CFrTPPWord& next = sent->words[i + 1];
    if (word.category != kCategoryWord || std::strcmp(word.text, "Las") != 0 || next.category != kCategoryWord ||
        next.start != word.end + 1 || next.text[0] < 'A' || next.text[0] > 'Z' || next.text[1] < 'a' ||
        next.text[1] > 'z') {
      continue;
    }
    std::memcpy(word.pron, kLas, sizeof kLas);
    word.liaison_phone = 0;
  }
}

// "fils" of "fils d'exécution", "fils de discussion", "fils RSS" (threads)
// and "fils électriques" (wires) is the plural of "fil", said without its s
// (F IH L), where the dictionary's "fils" is the son.
void ReadFilsOfThreads(CFrTPPSent* sent, int count) {
  static constexpr uint8_t kFil[] = {Ph("F"), Ph("IH1"), Ph("L"), 0};
  static constexpr const char* kAfter[] = {("d'ex\xE9""cution"), "\xE9lectriques", "RSS",      "Atom",
                                           "conducteurs",      "barbel\xE9s",     "d\xE9nud\xE9s"};
  static constexpr const char* kOf[] = {"discussion", "discussions", "syndication", "messages", "cuivre", "fer"};
  for (int i = 0; i + 1 < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    if (word.category != kCategoryWord || zr_strcasecmp(word.text, "fils") != 0) continue;
    const CFrTPPWord& next = sent->words[i + 1];
    const bool threads = AmongWords(next.text, kAfter) || (zr_strcasecmp(next.text, "de") == 0 && i + 2 < count &&
                                                           AmongWords(sent->words[i + 2].text, kOf));
    if (!threads) continue;
    std::memcpy(word.pron, kFil, sizeof kFil);
    word.liaison_phone = 0;
  }
}

// Words the dictionary reads in one sense that the word before shows to be
// the other: the noun "as" after "un" and in "l'as" but after a pronoun
// ("un as du volant", "l'as de pique"; "tu l'as", "l'as-tu vu"), said with
// its s; "os" after a plural determiner or a number, said without it ("des
// os", "deux os"); the noun "vis" after a determiner but in "je la vis",
// said with it ("la vis", "une vis"); and the verb "fier" after its
// reflexive pronoun ("se fier", "vous fier"), said F J E; the noun
// "scanner" after a determiner, said as its plural is ("le scanner", "au
// scanner"; not the pronoun before the verb: "pour le scanner"). A word
// glued to the next ("l'as86") is a name.
void ReadHomographsByWordBefore(CFrTPPSent* sent, int count) {
  static constexpr const char* kPronounsBeforeVerbAs[] = {"tu", "me", "te", "nous", "vous", "lui", "leur", "ne"};
  static constexpr const char* kPluralCounts[] = {"des",  "les",   "ces",  "mes",  "tes",  "ses",       "nos",
                                                  "vos",  "leurs", "deux", "trois", "quatre", "plusieurs", "quelques"};
  static constexpr const char* kBeforeVis[] = {"la",   "une",    "cette",  "ma",     "ta",    "sa",
                                               "des",  "les",    "chaque", "petite", "grosse", "longue"};
  static constexpr const char* kSubjects[] = {"je", "tu", "il", "elle", "on", "nous", "vous", "ils", "elles"};
  static constexpr const char* kReflexives[] = {"se", "me", "te", "nous", "vous"};
  static constexpr const char* kBeforeScanner[] = {"un",  "le",  "au",   "du",   "ce",    "cet",    "son",
                                                   "mon", "ton", "leur", "votre", "notre", "chaque", "quel"};
  static constexpr const char* kBeforeObjectPronoun[] = {"pour", "de",  "pas", "ne",  "\xE0",  "sans",
                                                         "peut", "faut", "va",  "doit", "veut", "pouvez"};
  for (int i = 1; i < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    const CFrTPPWord& before = sent->words[i - 1];
    if (word.category != kCategoryWord || word.english != 0 || before.boundary != kBoundaryNone ||
        (word.pron_source & kPronSourceUserDict) != 0) {
      continue;
    }
    if (i + 1 < count && sent->words[i + 1].start == word.end) continue;
    const bool verb_follows = i + 1 < count && sent->words[i + 1].hyphen_joined != 0;
    std::array<uint8_t, 7> pron{};
    if (zr_strcasecmp(word.text, "as") == 0 && zr_strcasecmp(before.text, "un") == 0) {
      pron = {Ph("A1"), Ph("S"), 0};
    } else if (zr_strcasecmp(word.text, "l'as") == 0 && !verb_follows &&
               !AmongWords(before.text, kPronounsBeforeVerbAs)) {
      pron = {Ph("L"), Ph("A1"), Ph("S"), 0};
    } else if (zr_strcasecmp(word.text, "os") == 0 && AmongWords(before.text, kPluralCounts)) {
      pron = {Ph("O1"), 0};
    } else if (zr_strcasecmp(word.text, "vis") == 0 && AmongWords(before.text, kBeforeVis) &&
               !(i >= 2 && AmongWords(sent->words[i - 2].text, kSubjects))) {
      pron = {Ph("V"), Ph("IH1"), Ph("S"), 0};
    } else if (zr_strcasecmp(word.text, "fier") == 0 && AmongWords(before.text, kReflexives)) {
      pron = {Ph("F"), Ph("J"), Ph("E1"), 0};
    } else if (zr_strcasecmp(word.text, "scanner") == 0 && AmongWords(before.text, kBeforeScanner) &&
               !(zr_strcasecmp(before.text, "le") == 0 && i >= 2 &&
                 AmongWords(sent->words[i - 2].text, kBeforeObjectPronoun))) {
      pron = {Ph("S"), Ph("K"), Ph("A0"), Ph("N"), Ph("OE1"), Ph("RH"), 0};
    } else {
      continue;
    }
    std::memcpy(word.pron, pron.data(), pron.size());
    word.liaison_phone = 0;
  }
}

// A form in "-tions" after the subject "nous" is the verb of a stem in t
// ("nous portions", "que nous éditions"; "porter", "éditer"), whose t the
// dictionary's noun says as s: it is said TS, the Québec t before its
// glide. Not a form whose "-tions" follows s or x ("questions").
void ReadVerbsInTionsAfterNous(CFrTPPSent* sent, int count) {
  for (int i = 1; i < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    const size_t letters = std::strlen(word.text);
    if (word.category != kCategoryWord || word.english != 0 || sent->words[i - 1].boundary != kBoundaryNone ||
        zr_strcasecmp(sent->words[i - 1].text, "nous") != 0 || letters < 7 || letters + 2 >= kCfrTextSize ||
        std::strcmp(word.text + letters - 5, "tions") != 0 || std::strchr("sx", word.text[letters - 6]) != nullptr) {
      continue;
    }
    char infinitive[kCfrTextSize] = {};
    std::memcpy(infinitive, word.text, letters - 4);
    std::strcat(infinitive, "er");
    bool verb = InDictionary(infinitive);
    infinitive[letters - 4] = 'i';
    infinitive[letters - 3] = 'r';
    verb = verb || InDictionary(infinitive);
    const size_t length = strnlen(reinterpret_cast<const char*>(word.pron), kCfrMaxPronLength);
    if (!verb || length < 3 || word.pron[length - 3] != Ph("S") || word.pron[length - 2] != Ph("J") ||
        (word.pron[length - 1] != Ph("ON0") && word.pron[length - 1] != Ph("ON1"))) {
      continue;
    }
    word.pron[length - 3] = Ph("TS");
  }
}

// "ben", the "bien" of speech, said B EN: in small letters between words,
// or opening the sentence before a pause or a word it leads in speech ("Ben
// voyons donc", "Ben, c'est correct"), where the dictionary reads the name
// ("Ben Affleck", "la biblioth\xE8que de Ben").
void ReadBenOfSpeech(CFrTPPSent* sent, int count) {
  static constexpr uint8_t kBen[] = {Ph("B"), Ph("EN1"), 0};
  static constexpr const char* kLedWords[] = {"voyons", "oui", "non", "l\xE0", "coudonc", "s\xFBr", "correct",
                                              "pis", ("\xE7""a"), "c'est", "moi", "toi", "merci"};
  for (int i = 0; i < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    if (word.category != kCategoryWord || word.english != 0 || zr_strcasecmp(word.text, "ben") != 0) continue;
    // Between two words, not as a quoted program name ("\xAB ben \xBB").
    // So is one in small letters after a word and before a pause ("Bon ben,
    // on se reparle", "Ah ben!").
    const bool after_word = std::strcmp(word.text, "ben") == 0 && i > 0 && word.start == sent->words[i - 1].end + 1;
    bool speech = after_word && ((i + 1 < count && sent->words[i + 1].start == word.end + 1) ||
                                 word.boundary != kBoundaryNone || i + 1 == count);
    // Opening the sentence, or in small letters after a pause ("Mdr, ben
    // voyons"), before a pause or a word it leads.
    const bool after_pause = std::strcmp(word.text, "ben") == 0 && i > 0 &&
                             sent->words[i - 1].boundary != kBoundaryNone;
    // Alone in small letters, a whole answer ("ben"), it is the word of speech.
    if (!speech && count == 1 && std::strcmp(word.text, "ben") == 0) speech = true;
    if (!speech && (i == 0 || after_pause)) {
      speech = word.boundary == kBoundaryComma ||
               (i + 1 < count && std::any_of(std::begin(kLedWords), std::end(kLedWords), [&](const char* led) {
                  return zr_strcasecmp(sent->words[i + 1].text, led) == 0;
                }));
    }
    if (!speech) continue;
    std::memcpy(word.pron, kBen, sizeof kBen);
    word.liaison_phone = 0;
  }
}

// "chat" the online conversation, said as the English "tchat" (CH A), where
// the dictionary reads the animal: before "en direct", "en ligne" and the
// like, after "par", "via" or a noun of the service ("service de chat",
// "fen\xEAtre de chat"), and after an article where the sentence speaks of
// a site, an agent, a click or a message ("Ouvrez le chat en bas de
// l'\xE9cran", "un agent vous r\xE9pondra dans le chat") but one's own pet
// ("mon chat a march\xE9 sur le site"); a screen alone tells nothing ("le
// chat dort devant l'\xE9cran").
void ReadChatOfConversation(CFrTPPSent* sent, int count) {
  static constexpr uint8_t kTchat[] = {Ph("CH"), Ph("A1"), 0};
  static constexpr const char* kBefore[] = {"par", "via"};
  static constexpr const char* kServices[] = {"service", "fen\xEAtre", "bo\xEEte", "bouton", "session", "agent",
                                              "agente",  "outil",       "module",    "salon",  "soutien"};
  static constexpr const char* kAfter[] = {"direct", "ligne",     "vid\xE9o", "textuel",      "web",
                                           "Messenger", "Teams", "d'aide",  "d'assistance"};
  static constexpr const char* kAfterOf[] = {"site", "l'application", "l'appli", "soutien", "service", "l'\xE9quipe"};
  static constexpr const char* kCues[] = {"site",       "agent",      "agente",   "conseiller", ("conseill\xE8re"),
                                          "cliquez",    "cliquer",    "ouvrez",   "message",    "messages",
                                          "r\xE9pondra", "clavardage", "application", "internet", "courriel"};
  static constexpr const char* kOwners[] = {"mon", "ton", "son", "notre", "votre", "leur", "ce", "un", "gros", "petit"};
  const auto stem = [](const char* text) {
    const char* apostrophe = std::strchr(text, '\'');
    return apostrophe != nullptr && apostrophe[1] != '\0' ? apostrophe + 1 : text;
  };
  bool cue = false;
  for (int k = 0; k < count && !cue; ++k) cue = AmongWords(stem(sent->words[k].text), kCues);
  for (int i = 0; i < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    if (word.category != kCategoryWord || zr_strcasecmp(word.text, "chat") != 0 || word.english_word != 0 ||
        (word.pron_source & kPronSourceUserDict) != 0) {
      continue;
    }
    const char* before = i > 0 ? sent->words[i - 1].text : "";
    const char* next = i + 1 < count ? sent->words[i + 1].text : "";
    const char* after_next = i + 2 < count ? sent->words[i + 2].text : "";
    const bool led = (zr_strcasecmp(next, "en") == 0 && AmongWords(after_next, kAfter)) || AmongWords(next, kAfter) ||
                     (zr_strcasecmp(next, "du") == 0 && AmongWords(after_next, kAfterOf)) ||
                     (zr_strcasecmp(next, "de") == 0 && AmongWords(after_next, kAfterOf));
    const bool service = AmongWords(before, kBefore) ||
                         (i >= 2 && zr_strcasecmp(before, "de") == 0 && AmongWords(sent->words[i - 2].text, kServices));
    const bool by_cue = cue && !AmongWords(before, kOwners);
    if (!led && !service && !by_cue) continue;
    std::memcpy(word.pron, kTchat, sizeof kTchat);
    word.liaison_phone = 0;
  }
}

// "t'es", the "tu es" of speech, and "n'es" of a negated question keep the
// open e of "es" when "-tu" follows ("t'es-tu s�r?", "n'es-tu pas venu?"),
// where the letter rules read the joined form with the closed e of "les"
// and "tes".
void ReadTesBeforeTu(CFrTPPSent* sent, int count) {
  for (int i = 0; i + 1 < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    if (word.english != 0 || sent->words[i + 1].hyphen_joined == 0) continue;
    const bool tes = zr_strcasecmp(word.text, "t'es") == 0;
    if (!tes && zr_strcasecmp(word.text, "n'es") != 0) continue;
    if (word.pron[0] != (tes ? Ph("T") : Ph("N")) || (word.pron[1] != Ph("E0") && word.pron[1] != Ph("E1")) ||
        word.pron[2] != 0) {
      continue;
    }
    word.pron[1] = word.pron[1] == Ph("E0") ? Ph("EH0") : Ph("EH1");
  }
}

// Takes the reading the rules made of a name's pieces or letters as the
// dictionary's own, with no liaison after it.
void TakeNameReading(CFrTPPWord& word) {
  word.pron_source |= kPronSourceDictionary;
  word.liaison_phone = 0;
}

}  // namespace

constexpr std::array<AlphabetPhone, 26> AlphabetPhoneTbl = BuildAlphabet();

void GetPron4SpellOut(uint8_t* destination, const char* word) {
  // The letter \xE9 alone is named by its closed e, not the e's schwa: the
  // letter itself ("la lettre \xE9") and the "est" of speech ("y'\xE9 l\xE0").
  const auto first = word != nullptr ? static_cast<uint8_t>(word[0]) : 0;
  if ((first == 0xE9 || first == 0xC9) && word[1] == '\0') {
    destination[0] = Ph("E1");
    destination[1] = 0;
    return;
  }
  char folded[kSpellBufferSize];
  const size_t size = ConvertHighAlpha2Alpha(folded, sizeof folded, word);
  const auto at = [&folded, size](size_t i) -> uint8_t { return i < size ? static_cast<uint8_t>(folded[i]) : 0; };
  size_t count = 0;
  size_t pos = 0;
  while (pos < size && !IsLetter(at(pos))) ++pos;
  // Whether the letters since the last word break gave phones: a letter
  // without a spelling adds nothing, not even a break.
  bool spelled = false;
  while (pos < size) {
    const uint8_t letter = at(pos);
    if (letter >= 'a' && letter <= 'z') {
      const AlphabetPhone& phones = AlphabetPhoneTbl[letter - 'a'];
      for (uint16_t k = 0; k < phones.count && count < kCfrMaxPronLength; ++k) {
        destination[count++] = phones.phones[k];
        spelled = true;
      }
    }
    if (count >= kCfrMaxPronLength || pos + 1 >= size) break;
    size_t next = 0;
    if (IsLetter(at(pos + 1))) {
      next = pos + 1;
    } else if (IsSpellJoiner(at(pos + 1)) && IsLetter(at(pos + 2))) {
      next = pos + 2;
    } else {
      break;
    }
    if (spelled) {
      if (count > kCfrMaxPronLength - 2) break;
      destination[count++] = kPronWordBreak;
      spelled = false;
    }
    pos = next;
  }
  destination[count] = 0;
}

int32_t CTA_G2P(CFrTPPSent* sent) {
  const int count = sent->word_count < 0 ? 0 : (sent->word_count > kCfrMaxWords ? kCfrMaxWords : sent->word_count);
  WordEnglish english[kCfrMaxWords];
  for (int index = 0; index < count; ++index) {
    CFrTPPWord& word = sent->words[index];
    word.text[kCfrTextSize - 1] = '\0';
    word.pron[kCfrMaxPronLength] = 0;
    if (word.class1 != 'S' && eng::BinSearchStrTable(CTA_NUMBER_TBL, word.text, CTA_NUMBER_TBLLEN, 'I') >= 0) {
      word.category = kCategoryNumber;
    }
    if (word.pron[0] != 0) {
      word.pron_source |= word.category == kCategoryUserDict ? kPronSourceUserDict : kPronSourceDictionary;
      if (word.category == kCategoryEnglish) word.english = 1;
      if (word.class1 == 'A' && word.class2 == 'U') TakeClasses(word);
      if (word.category == kCategoryWord) NoteLanguageOf(word, &english[index]);
      continue;
    }
    if (ElectronicE(*sent, index, count)) {
      word.pron[0] = Ph("I1");
      word.pron[1] = 0;
      word.pron_source |= kPronSourceRules;
      word.liaison_phone = 0;
      continue;
    }
    if (word.class2 == 'S') {
      // A piece in capitals of a constant's name, joined to another in
      // capitals, that the preprocessor marks to be spelled is read as in
      // small letters when consonants no word starts with head a word
      // there: the consonants spelled, the word said ("LC_CTYPE": c, type;
      // "KEY_RFKILL": r, f, kill), a word of four letters or more; a
      // shorter one is an acronym's tail ("KEY_WLAN"). A module's name in
      // capitals between capitalised ones stays spelled
      // ("App::CPANTS::Lint").
      const size_t letters = strnlen(word.text, kCfrTextSize);
      const auto in_capitals = [](const CFrTPPWord& other) {
        return InCapitals(other.text, strnlen(other.text, kCfrTextSize));
      };
      const bool piece =
          (word.identifier_joined != 0 && index > 0 && in_capitals(sent->words[index - 1])) ||
          (index + 1 < count && sent->words[index + 1].identifier_joined != 0 && in_capitals(sent->words[index + 1]));
      char lower[kCfrTextSize] = {};
      ToAllLower(lower, sizeof lower, word.text);
      uint8_t head[kCfrPronSize] = {};
      // So is a name of the X Window System's extensions and tools in
      // capitals, its x before a word of four letters or more the
      // dictionary holds ("XTEST": x, test; "XKEYBOARD", "XFIXES"); not one
      // whose rest is letters named ("XHTML").
      TaggerDicData rest{};
      const bool x_name = !piece && letters >= 5 && lower[0] == 'x' && InCapitals(word.text, letters) &&
                          GetVowelNumber(lower + 1) > 0 &&
                          FindAcronymReading(word.text + 1) == nullptr && Lookup(lower + 1, &rest) &&
                          rest.english == 0 && rest.pron[0] != 0;
      const size_t head_length =
          (piece || x_name) && letters >= 4 && InCapitals(word.text, letters) ? NameHead(lower, head) : 0;
      bool english_rest = false;
      if (head_length > 0 && head_length + 4 <= letters && GetVowelNumber(lower + head_length) > 0 &&
          ReadAfterHead(lower + head_length, head, !IsLibHead(lower, head_length), word.pron, &english_rest, true)) {
        TakeNameReading(word);
        continue;
      }
      if (!piece && ReadConsonantsBeforeWord(word.text, word.pron)) {
        TakeNameReading(word);
        continue;
      }
      Spell(word);
      continue;
    }
    const size_t length = std::min<size_t>(word.text_length, std::strlen(word.text));
    // The letters of a postal code are named ("H2Y": ache, deux, i grec).
    if (!ReadableAsWord(word, length) || (word.category == kCategoryPostalCode && length == 1) ||
        AcronymWithSmallConsonants(word.text)) {
      Spell(word);
      continue;
    }
    char key[kCfrTextSize] = {};
    ToAllLower(key, sizeof key, word.text);
    // Only the words of the text itself are told English or French, not
    // those the preprocessor made of signs and numbers ("point").
    // A name in capitals after a noun in small letters stands beside it
    // ("les tables BIOS"): no plural either.
    const CFrTPPWord* before = index > 0 && sent->words[index - 1].boundary == kBoundaryNone ? &sent->words[index - 1]
                                                                                               : nullptr;
    const bool after_singular =
        before != nullptr && (IsSingularDeterminer(before->text) ||
                              (before->dict_class1 != 0 && before->text[0] >= 'a' && before->text[0] <= 'z'));
    // "a" after a subject pronoun is the auxiliary ("il a mange"), where
    // alone it may be "à" written without its accent ("a cause de").
    const CFrTPPWord* subject =
        before != nullptr && index > 1 && sent->words[index - 2].boundary == kBoundaryNone ? &sent->words[index - 2]
                                                                                           : nullptr;
    static constexpr const char* kSubjects[] = {"il", "elle", "on", "qui", ("\xE7""a"), "ca", "j'", "tout"};
    const bool after_subject_a = subject != nullptr && zr_strcasecmp(before->text, "a") == 0 &&
                                 AmongWords(subject->text, kSubjects);
    // The acronym table's names said as words ("MATE", "DOS") are so said
    // here too, for words that come without the preprocessor's reading.
    if (const AcronymReading* acronym = FindAcronymReading(word.text); acronym != nullptr && acronym->pron[0] != 0) {
      const size_t n = strnlen(reinterpret_cast<const char*>(acronym->pron.data()), acronym->pron.size());
      std::memcpy(word.pron, acronym->pron.data(), n);
      word.pron[n] = 0;
      TakeNameReading(word);
      continue;
    }
    if (ReadDesSurname(word.text, word.pron)) {
      TakeNameReading(word);
      if (word.category == kCategoryWord) english[index].language = WordLanguage::kFrench;
      continue;
    }
    const bool plural =
        LookUpWord(word, key, word.category == kCategoryWord ? &english[index] : nullptr, after_singular,
                   before != nullptr ? before->text : nullptr, after_subject_a,
                   index == 0 && count > 1 && sent->words[1].start > word.end);
    if (word.class2 == 'E') {
      Spell(word);
      continue;
    }
    if (word.pron[0] != 0) continue;
    if (!plural && ReadSyllableInCapitals(word.text, word.pron)) {
      word.pron_source |= kPronSourceRules;
      word.liaison_phone = 0;
      continue;
    }
    if (!plural && (SpelledLetterRun(word.text) || ShortNameOfLetters(word.text))) {
      Spell(word);
      continue;
    }
    // Capitals before a capitalised word that opens on a vowel are letters
    // ("KAtomic": K, atomic; "KImage"), before any split of the whole into
    // pieces, which would join the last capital to that vowel ("kat").
    if (!plural && CapitalsBeforeVowel(word.text) && ReadCapitalsBeforeWord(word.text, true, word.pron)) {
      TakeNameReading(word);
      continue;
    }
    // A listed piece of program names of four letters or more that the
    // dictionary lacks says its reading alone too, or set apart by a capital
    // ("Async" of "AsyncQt", "demux").
    if (!plural && ReadListedPieceWord(word.text, word.pron)) {
      TakeNameReading(word);
      if (word.category == kCategoryWord) english[index] = {WordLanguage::kEnglish, true, {}};
      continue;
    }
    // A name in capitals is read as the same name in small letters is when
    // no acronym nor dictionary holds it and it is long for an acronym or
    // a piece of an identifier underscores join, as constants and
    // environment variables are written ("HISTFILESIZE": hist, file, size;
    // "PIPESTATUS"; "CONFIG_PREEMPT_RT").
    const bool identifier_piece =
        word.identifier_joined != 0 || (index + 1 < count && sent->words[index + 1].identifier_joined != 0);
    const bool long_capitals = InCapitals(word.text, length) && (length >= kLongCapitals || identifier_piece);
    char lower[kCfrTextSize] = {};
    ToAllLower(lower, sizeof lower, word.text);
    uint8_t english_reading[kCfrPronSize] = {};
    if (!plural && ReadAsEnglishCompound(long_capitals ? lower : word.text, word.pron, english_reading)) {
      TakeNameReading(word);
      // A constant's name is a programmer's English: its pieces French has
      // too are said in English, and a last piece in s a French plural
      // leaves mute sounds it ("WORDBREAKS": word, breaks).
      if (long_capitals) {
        const size_t phones = strnlen(reinterpret_cast<const char*>(english_reading), kCfrMaxPronLength);
        const uint8_t last = phones > 0 ? english_reading[phones - 1] : 0;
        if (lower[length - 1] == 's' && lower[length - 2] != 's' && last != Ph("S") && last != Ph("Z")) {
          AppendEnglishPluralPhones(english_reading);
        }
        CopyPron(word.pron, english_reading);
      }
      if (word.category == kCategoryWord) {
        // A compound with a piece said the French way turns wholly English
        // among English words, as a French word that is English too does.
        if (std::memcmp(word.pron, english_reading, sizeof english_reading) != 0) {
          english[index] = {WordLanguage::kEither, false, {}};
          CopyPron(english[index].reading, english_reading);
        } else {
          english[index] = {WordLanguage::kEnglish, true, {}};
        }
      }
      continue;
    }
    bool english_compound = false;
    if (!plural && ReadAsCompound(word.text, word.pron, &english_compound)) {
      word.pron_source |= kPronSourceDictionary;
      if (english_compound) {
        word.liaison_phone = 0;
        if (word.category == kCategoryWord) english[index] = {WordLanguage::kEnglish, true, {}};
      }
      continue;
    }
    // A name in capitals no dictionary holds of a letter and an English word
    // French lacks, of five letters or more, is that letter named and the
    // word ("USEARCH": U, search).
    if (!plural && ReadLetterBeforeEnglishWord(word.text, length, word.pron)) {
      TakeNameReading(word);
      continue;
    }
    // A name that closes on capitals after small letters, an acronym glued
    // to a word ("OpenNI": open, N, I), reads in the pieces its capitals cut.
    if (!plural && EndsInCapitalsAfterSmall(word.text, length) && ReadPiecesAtCapitals(word.text, length, word.pron)) {
      TakeNameReading(word);
      continue;
    }

    CtaG2PWord g2p_word{};
    g2p_word.number_word = word.category == kCategoryNumber ? 1 : 0;
    g2p_word.silent_ending = static_cast<uint8_t>((word.rule_mark != 0 ? kSilentFinalR : 0) |
                                                  ((word.dict_class2 & kSilentFinalEnt) != 0 ? kSilentFinalEnt : 0));
    const char* letters = plural ? key : word.text;
    auto letter_count = static_cast<int32_t>(plural ? std::strlen(key) : length);
    // A name in capitals ending in the "ML" of a markup language: the rules
    // read the letters before the l, which then follows a schwa ("YAML":
    // J A M OE L).
    char stem[kCfrTextSize] = {};
    const bool syllabic_l = !plural && EndsInSyllabicL(word.text, length);
    if (syllabic_l) {
      --letter_count;
      std::memcpy(stem, word.text, static_cast<size_t>(letter_count));
    }
    // A name of the X Window System's or a library's: its head, then the
    // rest, read by the dictionary or the rules.
    uint8_t head[kCfrPronSize] = {};
    const size_t head_length = plural ? 0 : NameHead(word.text, head);
    // Capitals before a capitalised word the dictionary holds cut the name
    // there, not a head of letters that ends elsewhere ("GSSLib": G, S, S,
    // lib; not G, S, slib).
    if (head_length > 0 && head_length + 1 != CapitalsAtHead(word.text) &&
        ReadCapitalsBeforeWord(word.text, false, word.pron)) {
      TakeNameReading(word);
      continue;
    }
    if (head_length > 0) {
      letters += head_length;
      letter_count -= static_cast<int32_t>(head_length);
      bool english_rest = false;
      if (ReadAfterHead(letters, head, !IsLibHead(word.text, head_length), word.pron, &english_rest)) {
        word.pron_source |= kPronSourceDictionary;
        if (english_rest) {
          word.liaison_phone = 0;
          if (word.category == kCategoryWord) english[index] = {WordLanguage::kEnglish, true, {}};
        }
        continue;
      }
    }
    // Capitals before a capitalised word are letters ("EDTSurf": E, D, T,
    // surf; "GObject").
    if (!plural && head_length == 0 && ReadCapitalsBeforeWord(word.text, false, word.pron)) {
      TakeNameReading(word);
      continue;
    }
    // After an elided article or pronoun, a name glued from English words
    // or shaped as English is ("d'OpenStack", "l'Objective") is read as
    // it is alone, the elided consonant before it.
    if (!plural && head_length == 0 && ReadElidedWord(word.text, word.pron)) {
      word.pron_source |= kPronSourceDictionary;
      continue;
    }
    if (!plural && head_length == 0 && ReadElidedEnglishName(word.text, word.pron)) {
      word.pron_source |= kPronSourceRules;
      word.liaison_phone = 0;
      if (word.category == kCategoryWord) english[index] = {WordLanguage::kEnglish, true, {}};
      continue;
    }
    // A word shaped as English words are and French ones are not is read by
    // the English letter trees ("Jython", "Clojure", "hunspell"; after a
    // head, "xscreensaver"); it makes no liaison.
    // Last letters nobody can say are named after the rest ("kissnp",
    // "patscc", "icecc"), which the dictionary, the English letter trees or
    // the rules read.
    bool word_head = false;
    TaggerDicData head_data{};
    size_t named = plural || syllabic_l ? 0
                                        : NamedLastLetters(letters, static_cast<size_t>(letter_count), &word_head,
                                                           &head_data);
    uint8_t named_letters[kCfrPronSize] = {};
    char named_stem[kCfrTextSize] = {};
    if (named > 0) {
      char tail[kCfrTextSize] = {};
      std::memcpy(tail, letters + letter_count - static_cast<int32_t>(named), named);
      GetPron4SpellOut(named_letters, tail);
      if (named_letters[0] == 0) named = 0;
    }
    if (named > 0) {
      letter_count -= static_cast<int32_t>(named);
      std::memcpy(named_stem, word.text, length - named);
    }
    const auto append_named = [&named_letters](uint8_t* pron) {
      size_t said = strnlen(reinterpret_cast<const char*>(pron), kCfrMaxPronLength);
      if (named_letters[0] != 0) AppendPiece(named_letters, pron, &said);
    };
    if (named > 0 && word_head) {
      CopyPron(word.pron, PieceReading(head_data));
      if (head_length > 0) PrependHead(head, word.pron);
      append_named(word.pron);
      TakeNameReading(word);
      continue;
    }
    // A daemon's name the dictionary lacks ("isatapd", "bootparamd", and
    // "shibd" shaped as English): read without its last d, which is named
    // after it.
    const bool daemon_d = !plural && !syllabic_l && named == 0 && EndsInDaemonD(word.text, length);
    const auto append_daemon_d = [](uint8_t* pron) {
      uint8_t letter[kCfrPronSize] = {};
      GetPron4SpellOut(letter, "d");
      size_t said = strnlen(reinterpret_cast<const char*>(pron), kCfrMaxPronLength);
      AppendPiece(letter, pron, &said);
    };
    if (!plural &&
        ReadEnglishShaped(letters, static_cast<size_t>(letter_count) - (daemon_d ? size_t{1} : size_t{0}), word.pron)) {
      if (head_length > 0) PrependHead(head, word.pron);
      append_named(word.pron);
      if (daemon_d) append_daemon_d(word.pron);
      word.pron_source |= kPronSourceRules;
      word.liaison_phone = 0;
      if (word.category == kCategoryWord) english[index] = {WordLanguage::kEnglish, true, {}};
      continue;
    }
    char daemon_stem[kCfrTextSize] = {};
    if (daemon_d) {
      --letter_count;
      std::memcpy(daemon_stem, word.text, length - 1);
    }
    if (CTA_Split_Syllable(&g2p_word, letters, letter_count) < 0 || CTA_Grapheme2Phoneme(&g2p_word, nullptr) < 0 ||
        CTA_PostGrapheme2Phoneme(&g2p_word, nullptr) < 0) {
      sent->word_count = static_cast<int16_t>(index);
      return -1;
    }
    if (g2p_word.phones[0] == 0) {
      Spell(word);
      continue;
    }
    if (head_length > 0) PrependHead(head, g2p_word.phones);
    CopyPron(word.pron, g2p_word.phones);
    if (g2p_word.liaison_phone != 0) word.liaison_phone = g2p_word.liaison_phone;
    // A final consonant said is no liaison consonant.
    const char* read_text = daemon_d ? daemon_stem : named > 0 ? named_stem : word.text;
    // The German sch is said before the last consonants are looked at, which
    // it may end on ("Bosch").
    if (!plural && SayGermanSch(read_text, word.pron)) word.liaison_phone = 0;
    if (SoundFinalConsonants(syllabic_l ? stem : read_text, word.pron) ||
        (!plural && SoundForeignFinal(read_text, word.pron)) ||
        (!plural && SayEnglishAgentEnding(read_text, word.pron)) ||
        (!plural && SayGermanFinalAch(read_text, word.pron))) {
      word.liaison_phone = 0;
    }
    if (daemon_d) {
      append_daemon_d(word.pron);
      word.liaison_phone = 0;
    }
    if (named > 0) {
      append_named(word.pron);
      word.liaison_phone = 0;
    }
    if (syllabic_l) {
      const uint8_t syllable[] = {Ph("OE0"), Ph("L"), 0};
      const size_t n = strnlen(reinterpret_cast<const char*>(word.pron), kCfrMaxPronLength);
      if (n + 2 <= static_cast<size_t>(kCfrMaxPronLength)) std::memcpy(word.pron + n, syllable, sizeof syllable);
    }
    word.pron_source |= kPronSourceRules;
    if (word.category == kCategoryWord && head_length == 0 && !plural) english[index].language = WordLanguage::kUnknown;
  }
  ReadUnknownBesideEnglish(sent, english, count);
  ReadEnglishByContext(sent, english, count);
  ReadIdentifierPieces(sent, english, count);
  for (int index = 0; index < count; ++index) {
    CFrTPPWord& word = sent->words[index];
    const bool spelled = (word.pron_source & kPronSourceSpelled) != 0;
    word.english_word = !spelled && (word.english != 0 || english[index].language == WordLanguage::kEnglish) ? 1 : 0;
  }
  ReadVerbsAfterPronouns(sent, count);
  ReadFranglaisInfinitives(sent, count);
  ReadFranglaisParticiples(sent, count);
  ReadCompassEast(sent, count);
  ReadAddingPlus(sent, count);
  AffricateAfterElision(sent, count);
  ReadPossessives(sent, count);
  ReadLoansInSmallLetters(sent, count);
  ReadSpanishLas(sent, count);
  ReadFilsOfThreads(sent, count);
  ReadChatOfConversation(sent, count);
  ReadHomographsByWordBefore(sent, count);
  ReadVerbsInTionsAfterNous(sent, count);
  ReadTesBeforeTu(sent, count);
  ReadBenOfSpeech(sent, count);
  if (count >= 2) CTA_LiaisonProcessing(sent);
  return 1;
}

}  // namespace qx::cfr
