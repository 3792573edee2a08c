#include "lang/cfr/analysis/english_words.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string_view>

#include "core/runtime/zr_clib.h"
#include "lang/cfr/analysis/accents.h"
#include "lang/cfr/analysis/english_letters.h"
#include "lang/cfr/analysis/letter_fold.h"
#include "lang/cfr/analysis/name_pieces.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/cfr/analysis/tagger_dict.h"
#include "lang/common/text_dict.h"

namespace qx::cfr {
namespace {

// The base name of a phone, its stress digit cut.
std::string_view Base(uint8_t code) {
  if (code < 1 || code > CTA_PHONESETLEN) return {};
  std::string_view name = CTA_PHONESET[code - 1];
  if (!name.empty() && name.back() >= '0' && name.back() <= '9') name.remove_suffix(1);
  return name;
}

// Whether a reading ends in a nasal vowel ("Dylan" D I L AN).
bool EndsInNasalVowel(const uint8_t* pron) {
  const size_t length = strnlen(reinterpret_cast<const char*>(pron), kCfrMaxPronLength);
  if (length == 0) return false;
  const std::string_view last = Base(pron[length - 1]);
  return last.size() >= 2 && last[1] == 'N' && (last[0] == 'A' || last[0] == 'E' || last[0] == 'O' || last[0] == 'U');
}

// Whether a reading holds a French nasal vowel.
bool HoldsNasalVowel(const uint8_t* pron) {
  for (const uint8_t* p = pron; *p != 0; ++p) {
    const std::string_view name = Base(*p);
    if (name.starts_with("AN") || name.starts_with("EN") || name.starts_with("ON") || name.starts_with("UN")) {
      return true;
    }
  }
  return false;
}

// An English word a dictionary holds.
bool IsEnglish(const WordEnglish& word, const CFrTPPWord& record) {
  return (word.language == WordLanguage::kEnglish && !word.guessed) || record.category == kCategoryEnglish;
}

// A word of both languages whose spelling French does not write, an
// English word in "-tion" or "-sion" ("Encryption", "functions"): read in
// French in a French phrase, but a sign of English where the words of a
// phrase are counted.
bool EnglishSpelling(const WordEnglish& word) {
  return word.language == WordLanguage::kEither && word.name == kEnglishSpelling;
}

bool IsFunctionWord(const CFrTPPWord& record) { return eng::BinSearchTextDic(CtaTextDic, record.text) >= 0; }

// An English function word French spells too, as a rare word or one said
// alike ("for", "more", "if", "to", "are"), or "on", French's pronoun: in a
// run of words between two signs it tells an English phrase ("music on
// console"), for a French one has a French word beside it.
bool EnglishFunctionWord(const CFrTPPWord& record) {
  static constexpr const char* kWords[] = {"all", "are",  "be",   "by",   "can", "for",  "from", "if",
                                           "in",  "into", "is",   "more", "not", "on",   "or",   "than",
                                           "that", "the", "this", "to",   "with", "you", "your"};
  return std::any_of(std::begin(kWords), std::end(kWords),
                     [&record](const char* word) { return zr_strcasecmp(record.text, word) == 0; });
}

// A short French function word English writes too ("on", "a", "par",
// "me"), beside the English function words above.
bool ShortWordOfBoth(const CFrTPPWord& record) {
  static constexpr const char* kWords[] = {"a", "an", "as", "at", "but", "me", "on", "par", "son", "ton"};
  return EnglishFunctionWord(record) ||
         std::any_of(std::begin(kWords), std::end(kWords),
                     [&record](const char* word) { return zr_strcasecmp(record.text, word) == 0; });
}

// A French function word the dictionary gives no English reading ("un",
// "les"), or one English does not use as one ("pour", "dans"): it tells a
// French sentence, where the short ones that are English words too ("on",
// "a", "par") tell nothing. So does "est", the verb, whose spelling English
// writes only as an abbreviation.
bool FrenchFunctionWord(const WordEnglish& word, const CFrTPPWord& record) {
  if (std::strcmp(record.text, "est") == 0) return word.language != WordLanguage::kEnglish;
  if (!IsFunctionWord(record)) return false;
  return word.language == WordLanguage::kOther ||
         (word.language == WordLanguage::kEither && (std::strlen(record.text) >= 4 || !ShortWordOfBoth(record)));
}

// The letters of a word past the elided article or pronoun it opens with
// ("Active" of "d'Active").
const char* PastElision(const CFrTPPWord& record) {
  if (record.elision == 0) return record.text;
  const char* apostrophe = std::strchr(record.text, '\'');
  return apostrophe != nullptr && apostrophe - record.text <= 2 && apostrophe[1] != '\0' ? apostrophe + 1
                                                                                         : record.text;
}

bool Capitalised(const CFrTPPWord& record) {
  const auto c = static_cast<uint8_t>(PastElision(record)[0]);
  if (c < 0x80) return (zr_chartype_table[c + 128] & ZR_CT_UPPER) != 0;
  return (HighAsciiClass(c) & kHighCapital) != 0;
}

// Whether a word has letters and all in capitals: "GNU", not "Gnu", "3D".
bool InCapitals(const CFrTPPWord& record) {
  const std::string_view text(record.text);
  return text.size() >= 2 && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Whether a small letter follows the first: "Apache", not "MATE".
bool SmallLettersAfterFirst(const CFrTPPWord& record) {
  const char* text = PastElision(record);
  return std::any_of(text + 1, text + std::strlen(text), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Whether nothing but a blank or a hyphen stands between two neighbours
// (not a parenthesis or a quote: "read (lecture)"). Words the preprocessor
// made of signs have no place in the text and are taken as joined.
bool Joined(const CFrTPPWord& first, const CFrTPPWord& second) {
  if (first.boundary != kBoundaryNone) return false;
  return first.end == 0 || second.start == 0 || second.start <= first.end + 1;
}

// Whether two words are pieces of one written word ("Pipe" and "Wire" of
// "PipeWire"): they span the same source bytes.
bool OneWrittenWord(const CFrTPPWord& first, const CFrTPPWord& second) {
  return first.end != 0 && first.start == second.start && first.end == second.end;
}

// Whether a word is a French title said before a person's name
// ("Monsieur", "Madame"), which English writes too.
bool TitleOfAddress(const CFrTPPWord& record) {
  static constexpr const char* kTitles[] = {"monsieur", "madame", "mademoiselle", "messieurs", "mesdames"};
  return std::any_of(std::begin(kTitles), std::end(kTitles),
                     [&record](const char* title) { return zr_strcasecmp(record.text, title) == 0; });
}

// Whether a word is a French noun that heads a place's name before the
// name ("Centre Bell", "Place Ville Marie", "Station Berri").
bool PlaceHead(const CFrTPPWord& record) {
  static constexpr const char* kPlaceHeads[] = {"centre", "place", "avenue", "boulevard", "route", "station", "port"};
  return std::any_of(std::begin(kPlaceHeads), std::end(kPlaceHeads),
                     [&record](const char* head) { return zr_strcasecmp(record.text, head) == 0; });
}

// Whether two capitalised words, each French and English, joined, are an
// English title: written apart (not the pieces of one name), neither of
// three letters or fewer ("King Est"), the first no noun that heads a
// French place's name nor a French title before a name ("Monsieur
// Williams").
// `second_letters`: the fewest letters of the second, three for a name said
// in English as in French ("Cape Cod"); `first_letters`: the fewest of the
// first, three for an English first name ("Tim Houston").
bool TwoWordTitle(const CFrTPPWord& first, const CFrTPPWord& second, size_t second_letters = 4,
                  size_t first_letters = 4) {
  if (first.end == 0 || OneWrittenWord(first, second) || std::strlen(first.text) < first_letters ||
      std::strlen(second.text) < second_letters ||
      TitleOfAddress(first)) {
    return false;
  }
  return !PlaceHead(first);
}

// Whether a capitalised word is a French adjective that stands before the
// noun it qualifies ("Grand", "Petite", "Vieux"), which English writes too.
bool FrenchAdjectiveBeforeNoun(const CFrTPPWord& record) {
  static constexpr const char* kWords[] = {"grand", "grande", "petit", "petite", "vieux", "vieille",
                                           "nouveau", "nouvelle", "beau", "belle", "haut", "haute"};
  return std::any_of(std::begin(kWords), std::end(kWords),
                     [&record](const char* word) { return zr_strcasecmp(record.text, word) == 0; });
}

// Whether a name in small letters ending in "-ard" ends as English names do
// and the French stems of Québec surnames never do: "-ard" after w, "ck",
// "tch", "yn" or a doubled b, d, g or p ("Howard", "Packard", "Pritchard",
// "Maynard", "Stoddard", "Hubbard"; not "Bernard", "Richard", "Girard", "Godard",
// "Picard", nor the doubled l and s French writes too: "Allard",
// "Lessard").
bool EnglishArdEnding(std::string_view text) {
  const size_t n = text.size();
  if (n < 5 || !text.ends_with("ard")) return false;
  const char before = text[n - 4];
  const char earlier = text[n - 5];
  if (before == 'w' || (before == 'k' && earlier == 'c') || (before == 'n' && earlier == 'y')) return true;
  if (before == 'h' && earlier == 'c' && n >= 6 && text[n - 6] == 't') return true;
  return before == earlier && std::strchr("bdgp", before) != nullptr;
}

// Whether a word ends in the "-ard" of a French stem, any case: "-ard"
// but not EnglishArdEnding's ("Bernard", "Girard"; not "Howard").
bool EndsInFrenchArd(const CFrTPPWord& record) {
  char key[kCfrTextSize] = {};
  ToAllLower(key, sizeof key, record.text);
  const std::string_view text(key);
  return text.ends_with("ard") && !EnglishArdEnding(text);
}

// Whether a capitalised name of the dictionary ends in the "-ard" of a
// French stem ("Bernard", "Richard", "Ménard"), which a Québec surname or
// first name is, beside English names too ("Steve Bernard").
bool FrenchNameInArd(const CFrTPPWord& record) {
  return Capitalised(record) && (record.dict_class1 & ~16) == 2 && EndsInFrenchArd(record);
}

// Whether a word is a count said before a noun: a number read from digits
// or a cardinal written out ("deux archives", "3 fichiers"), which opens a
// French phrase as a determiner does.
bool CountBeforeNoun(const CFrTPPWord& record) {
  static constexpr const char* kCardinals[] = {
      "un",      "une",      "deux",     "trois",  "quatre", "cinq",      "six",     "sept",  "huit",
      "neuf",    "dix",      "onze",     "douze",  "treize", "quatorze",  "quinze",  "seize", "vingt",
      "vingts",  "trente",   "quarante", "cinquante", "soixante", "cent", "cents", "mille"};
  if (record.category == kCategoryNumber) return true;
  return std::any_of(std::begin(kCardinals), std::end(kCardinals),
                     [&record](const char* cardinal) { return zr_strcasecmp(record.text, cardinal) == 0; });
}

// Whether word `k` ends a long option's name, written after two hyphens
// and its pieces joined by hyphens ("--until", "--print-format").
bool EndsLongOption(const CFrTPPSent& sent, int k) {
  int head = k;
  while (head > 0 && sent.words[head].hyphen_joined != 0) --head;
  if (head < 2) return false;
  const CFrTPPWord& first = sent.words[head - 2];
  const CFrTPPWord& second = sent.words[head - 1];
  return first.category == kCategoryOperator && second.category == kCategoryOperator &&
         std::strcmp(first.text, "tiret") == 0 && std::strcmp(second.text, "tiret") == 0 &&
         second.end == second.start + 2 && second.end == sent.words[head].start;
}

// Whether word `i` turns English beside word `other`, an English one
// joined to it. A capitalised word, not the sentence's first unless a
// hyphen joins them, beside a capitalised one ("Common Gateway Interface",
// "Simple Availability Manager"); a noun or an adjective in lower case
// beside a word in lower case ("main loop", "partial command strings",
// "fonts-font-awesome"), unless a French determiner, preposition or count
// opens its phrase ("les archives unstable", "la mode-line", "deux archives
// tar"). Function words and
// words of three letters or fewer stay French ("par", "est"), as do verbs
// ("oblige start-stop-daemon"), but in a name in small letters whose pieces
// a hyphen joins, a package's or an option's name that is English as a
// whole ("fonts-font-awesome", "ace-window"). A French title before a name
// stays French too ("Monsieur Kowalski", "Madame Wong").
bool TurnsEnglish(const CFrTPPSent& sent, int i, int other) {
  const CFrTPPWord& word = sent.words[i];
  const bool hyphenated = sent.words[std::max(i, other)].hyphen_joined != 0;
  if (IsFunctionWord(word) || (std::strlen(word.text) < 4 && (!hyphenated || Capitalised(word)))) return false;
  if (other == i + 1 && TitleOfAddress(word)) return false;
  if (FrenchNameInArd(word)) return false;
  // The word in small letters after a long option's name is its argument,
  // which a French manual page names in French ("--until date", "--format
  // format-de-sortie"): the English option turns it not.
  if (other == i - 1 && word.hyphen_joined == 0 && !Capitalised(word) && EndsLongOption(sent, other)) return false;
  // A French noun heading a place's name stays French before an English
  // name ("au Centre Rogers"); after one, or before English words in small
  // letters, it is English ("Rogers Centre", "Centre of Language").
  if (other == i + 1 && Capitalised(word) && Capitalised(sent.words[other]) && PlaceHead(word)) return false;
  if (!Joined(sent.words[std::min(i, other)], sent.words[std::max(i, other)])) return false;
  // An elided article or pronoun opens a French phrase: no English word
  // before it turns the word it opens, nor is turned by it ("Library
  // d'Intel"); the words after it may ("d'Active Directory").
  if (sent.words[std::max(i, other)].elision != 0) return false;
  // The last of two words in capitals or more, an identifier's pieces or a
  // heading, makes no capitalised word in small letters after it English
  // ("DEB_HOST_ARCH Architecture Debian").
  if (other == i - 1 && i >= 2 && InCapitals(sent.words[other]) && InCapitals(sent.words[i - 2]) &&
      Capitalised(word) && SmallLettersAfterFirst(word)) {
    return false;
  }
  // A capitalised word, not one in capitals ("MATE"), before an English one
  // in small letters opens an English title written as a sentence is
  // ("Robot operating system", "Radio frequency"), but the sentence's first.
  if (Capitalised(word) && !Capitalised(sent.words[other])) {
    return other == i + 1 && i > 0 && SmallLettersAfterFirst(word);
  }
  if (Capitalised(word) != Capitalised(sent.words[other])) return false;
  // The first word of a sentence is capitalised anyway: it turns when a
  // hyphen joins it to the English word ("Build-Conflicts"), when both are
  // pieces of one word written with capitals inside ("PipeWire"), or when
  // the two are a name written apart, an English first name and surname
  // ("Brendan Gallagher a marquÃ©"), as two such words are a title further on.
  if (Capitalised(word)) {
    return i > 0 || hyphenated || OneWrittenWord(word, sent.words[other]) ||
           (other == 1 && SmallLettersAfterFirst(word) && SmallLettersAfterFirst(sent.words[other]) &&
            TwoWordTitle(word, sent.words[other]));
  }
  if (word.dict_class1 == 0 && !hyphenated) return false;
  if (i == 0 || !Joined(sent.words[i - 1], word)) return true;
  // A conjunction opens no French phrase before a name whose pieces a
  // hyphen joins ("sensible-editor et sensible-pager"); a count opens one
  // as a determiner does ("deux archives tar").
  const CFrTPPWord& before = sent.words[i - 1];
  if (!hyphenated && CountBeforeNoun(before)) return false;
  return !IsFunctionWord(before) ||
         (hyphenated && (zr_strcasecmp(before.text, "et") == 0 || zr_strcasecmp(before.text, "ou") == 0));
}

// Whether a capitalised surname ends as English surnames do and French
// ones do not: an English place word last ("-ford", "-field", "-wood",
// "-worth"), "-ton" after l, p, g, k, r, w or y ("Clapton", "Hamilton",
// "Layton"; not "Danton"), after x ("Paxton") or after an s that no a comes
// before ("Houston", "Aniston", "Johnston"; not "Gaston"), "-son" after a
// consonant other than m, n or s ("Jackson", "Wilson"; not "Samson",
// "Masson"), "-gan" after a vowel ("Flanagan"), "-more" after a consonant
// ("Gilmore"), "-er" after b, k, l, n, p or t but a doubled t ("Costner",
// "Bieber", "Sandler"; not "Boucher", "Roger", "Pelletier"). After a word
// marked as an English first name (`after_first_name`), so are "-mer"
// ("Starmer", "Schumer"), "-ey" after l, n, r, s or v ("Stapley", "Kearney",
// "Furey", "Harvey"; French writes "-et" and "-ay": "Ouellet", "Tremblay"),
// "-ing" and "-man" after a consonant ("Harding", "Goldman"; not "Roman")
// and the "-ard" of EnglishArdEnding ("Howard", "Stoddard"); a French noun
// may stand before a name in those ("la Coupe Stanley"). A French verb or noun of the dictionary in
// "-er" said without its r is no such name ("Porter", "Souper"); a name the
// dictionary reads so is ("Costner", class 2: a name's).
bool EndsAsEnglishSurname(const CFrTPPWord& record, bool after_first_name = false) {
  const size_t n = std::strlen(record.text);
  if (n < 5 || (record.rule_mark != 0 && (record.dict_class1 & ~16) != 2)) return false;
  char lower[kCfrTextSize] = {};
  for (size_t i = 0; i < n && i + 1 < sizeof lower; ++i) {
    const char c = record.text[i];
    if (!((c >= 'a' && c <= 'z') || (i == 0 && c >= 'A' && c <= 'Z'))) return false;
    lower[i] = static_cast<char>(c | 0x20);
  }
  const std::string_view text(lower, n);
  if (SpelledAsFrench(text)) return false;
  const char before = text[n - 4];
  const auto consonant = [](char c) { return std::strchr("aeiouy", c) == nullptr; };
  // An English place word ending the name, which ends no French name
  // ("Stanford", "Whitfield", "Atwood", "Wentworth").
  for (const std::string_view place : {"ford", "field", "wood", "worth"}) {
    if (n >= place.size() + 3 && text.ends_with(place)) return true;
  }
  if (text.ends_with("ton")) return std::strchr("lpgkrwyx", before) != nullptr || (before == 's' && text[n - 5] != 'a');
  if (text.ends_with("son")) return std::strchr("aeiouymns", before) == nullptr;
  // The Irish "-gan" after a vowel ("Flanagan", "Finnegan", "Carrigan")
  // and "-more" after a consonant ("Gilmore", "Dunmore"); French spells no
  // name so.
  if (text.ends_with("gan")) return !consonant(before);
  if (text.ends_with("more")) return consonant(text[n - 5]);
  const char last = text[n - 3];
  if (text.ends_with("er") && std::strchr("bklnpt", last) != nullptr && !(last == 't' && text[n - 4] == 't')) return true;
  if (!after_first_name) return false;
  if (text.ends_with("ing") || text.ends_with("man")) return consonant(before);
  if (text.ends_with("ard")) return EnglishArdEnding(text);
  if (text.ends_with("ey")) return std::strchr("lnrsv", last) != nullptr;
  return text.ends_with("mer");
}

// Whether a capitalised name opens as Irish and Scottish surnames do and
// French ones never do: "O'", "Mc" or "Mac" before a capital and small
// letters ("O'Brien", "McKenna", "MacLeod").
bool IrishOrScottishSurname(const CFrTPPWord& record) {
  const std::string_view text(record.text);
  for (const std::string_view prefix : {"O'", "Mc", "Mac"}) {
    if (text.size() < prefix.size() + 3 || !text.starts_with(prefix)) continue;
    const std::string_view rest = text.substr(prefix.size());
    if (rest[0] >= 'A' && rest[0] <= 'Z' &&
        std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
      return true;
    }
  }
  return false;
}

// Weakens the last syllable of a name the English letter trees read, which
// they may give a full vowel, where English names keep it weak: the vowel
// before the last n of "-ton", "-son", "-man" and "-gan" becomes a schwa
// ("Clapton", "Goldman"), and of any vowel letter and n in a first name
// (`first_name`: "Declan") when an earlier syllable takes the stress. The
// vowel before the g of "-gan" is weak too but the name's first, a lax i
// for an i ("Flanagan", "Carrigan"; not "Keegan").
void WeakenNameEnding(const char* text, bool first_name, uint8_t* pron) {
  const std::string_view name(text);
  const size_t phones = std::strlen(reinterpret_cast<const char*>(pron));
  const bool gan = name.ends_with("gan");
  const bool ending = name.ends_with("on") || name.ends_with("man") || gan ||
                      (first_name && name.size() > 2 && std::strchr("aeo", name[name.size() - 2]) != nullptr &&
                       name.back() == 'n');
  if (phones < 3 || name.size() <= 3 || !ending || Base(pron[phones - 1]) != "N" ||
      !IsVowelPhone(pron[phones - 2])) {
    return;
  }
  const auto vowel_before = [&](size_t end) {
    return std::any_of(pron, pron + end, [](uint8_t phone) { return IsVowelPhone(phone); });
  };
  if (first_name && !vowel_before(phones - 2)) return;
  pron[phones - 2] = Ph("AX0");
  if (gan && phones >= 5 && Base(pron[phones - 3]) == "G" && IsVowelPhone(pron[phones - 4]) &&
      vowel_before(phones - 4)) {
    pron[phones - 4] = name[name.size() - 4] == 'i' ? Ph("IH0") : Ph("AX0");
  }
}

// A French verb's infinitive in "-er", its r silent: no noun's or
// adjective's class, the dictionary's mark of a silent final r.
bool FrenchInfinitiveInEr(const CFrTPPWord& record) {
  const size_t n = std::strlen(record.text);
  return n >= 5 && record.dict_class1 == 0 && record.rule_mark != 0 && std::strcmp(record.text + n - 2, "er") == 0;
}

void SayInEnglish(CFrTPPWord& record, WordEnglish& word) {
  const size_t length = strnlen(reinterpret_cast<const char*>(word.reading), kCfrMaxPronLength);
  std::memcpy(record.pron, word.reading, length);
  record.pron[length] = 0;
  record.liaison_phone = 0;
  record.dict_class2 = 0;
  word.language = WordLanguage::kEnglish;
}

// A word in small letters that no dictionary holds, read by the French
// letter rules, read by the English letter trees instead: one with two
// vowel letters or more ("unbootable", "sudo"). A name in capitals or
// capitalised stays as the rules read it (a brand or an acronym need not be
// English: "Edirol", "ALSA"), but a capitalised word of an English title in
// a French sentence when `capitalised_too` ("Â« Information for Maintainers
// of GNU Software Â»"); so does a short piece of a program's name with one
// vowel letter ("usr", "vimrc").
void ReadUnknownInEnglish(CFrTPPWord& record, WordEnglish& word, bool capitalised_too) {
  char lower[kCfrTextSize] = {};
  std::memcpy(lower, record.text, strnlen(record.text, sizeof lower - 1));
  if (capitalised_too && lower[0] >= 'A' && lower[0] <= 'Z') lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
  const std::string_view text(lower);
  if (text.size() < 4 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; }) ||
      std::count_if(text.begin(), text.end(), [](char c) { return std::strchr("aeiouy", c) != nullptr; }) < 2) {
    return;
  }
  uint8_t pron[kCfrPronSize] = {};
  if (!ReadByEnglishLetters(lower, pron, false)) return;
  std::memcpy(record.pron, pron, sizeof pron);
  record.liaison_phone = 0;
  record.dict_class2 = 0;
  word = {WordLanguage::kEnglish, true, {}};
}

// Whether a word in small letters, or capitalised, is a French form written
// without the accents the dictionary writes it with ("nucleotide":
// "nucléotide", "Genomes": "génomes").
bool WrittenWithoutAccents(const CFrTPPWord& record) {
  char key[kCfrTextSize] = {};
  ToAllLower(key, sizeof key, record.text);
  if (!std::all_of(key, key + std::strlen(key), [](char c) { return c >= 'a' && c <= 'z'; })) return false;
  char accented[kCfrTextSize] = {};
  if (FindAccentedForm(key, accented, sizeof accented)) return std::strcmp(key, accented) != 0;
  // A plural is read through its singular ("genomes").
  const size_t length = std::strlen(key);
  if (length < 4 || key[length - 1] != 's') return false;
  key[length - 1] = '\0';
  return FindAccentedForm(key, accented, sizeof accented) && std::strcmp(key, accented) != 0;
}

// "a", "an" and "as" of English words, which French writes too (the verb
// "as", "tu as"): the articles' weak forms AX, AX N, and A Z; "A" and "An"
// too, which open a sentence or a title ("A New Method of Interpolation").
void SayEnglishArticle(CFrTPPWord& record, WordEnglish& word) {
  static constexpr std::pair<const char*, std::array<uint8_t, 2>> kForms[] = {
      {"a", {Ph("AX0"), 0}}, {"A", {Ph("AX0"), 0}}, {"an", {Ph("AX0"), Ph("N")}}, {"An", {Ph("AX0"), Ph("N")}},
      {"as", {Ph("A1"), Ph("Z")}}};
  const auto* form = std::find_if(std::begin(kForms), std::end(kForms),
                                  [&record](const auto& entry) { return std::strcmp(record.text, entry.first) == 0; });
  if (form == std::end(kForms)) return;
  // A capital "A" cut from a code ("WA3001A", "900AP") is a letter.
  if (record.text[0] == 'A' && record.end != record.start + std::strlen(record.text)) return;
  record.pron[0] = form->second[0];
  record.pron[1] = form->second[1];
  record.pron[2] = 0;
  record.liaison_phone = 0;
  record.dict_class2 = 0;
  word.language = WordLanguage::kEnglish;
}

// A letter written alone in a sentence of no French word ("the particle,
// D, and", "larger q values", "e.g."), which French names otherwise: its
// English name. "a" is the article there and keeps its reading. A letter cut
// from a longer written word ("3D", "WA3001A") keeps the French name, as
// does one in a French sentence full of English names.
void SayEnglishLetterName(CFrTPPWord& record, WordEnglish& word) {
  static constexpr std::array<std::array<uint8_t, 7>, 26> kNames = {{
      {Ph("E1"), Ph("J")},
      {Ph("B"), Ph("I1")},
      {Ph("S"), Ph("I1")},
      {Ph("D"), Ph("I1")},
      {Ph("I1")},
      {Ph("EH1"), Ph("F")},
      {Ph("JH"), Ph("I1")},
      {Ph("E1"), Ph("J"), Ph("CH")},
      {Ph("A1"), Ph("J")},
      {Ph("JH"), Ph("E1"), Ph("J")},
      {Ph("K"), Ph("E1"), Ph("J")},
      {Ph("EH1"), Ph("L")},
      {Ph("EH1"), Ph("M")},
      {Ph("EH1"), Ph("N")},
      {Ph("O1")},
      {Ph("P"), Ph("I1")},
      {Ph("K"), Ph("J"), Ph("U1")},
      {Ph("AA1"), Ph("RH")},
      {Ph("EH1"), Ph("S")},
      {Ph("T"), Ph("I1")},
      {Ph("J"), Ph("U1")},
      {Ph("V"), Ph("I1")},
      {Ph("D"), Ph("OE1"), Ph("B"), Ph("AX0"), Ph("L"), Ph("J"), Ph("U0")},
      {Ph("EH1"), Ph("K"), Ph("S")},
      {Ph("W"), Ph("A1"), Ph("J")},
      {Ph("Z"), Ph("I1")},
  }};
  const char c = record.text[0];
  if (c == 0 || record.text[1] != 0) return;
  const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  if (lower < 'a' || lower > 'z' || lower == 'a' || record.end != record.start + 1) return;
  const auto& name = kNames[static_cast<size_t>(lower - 'a')];
  size_t length = 0;
  while (length < name.size() && name[length] != 0) {
    record.pron[length] = name[length];
    ++length;
  }
  record.pron[length] = 0;
  record.liaison_phone = 0;
  record.dict_class2 = 0;
  word.language = WordLanguage::kEnglish;
}

}  // namespace

namespace {

// Whether two readings say the same consonants, an affricate taken as its
// stop; with `loose`, a nasal vowel as the n it stands for and the English
// j as the French one too.
bool ConsonantsAlike(const uint8_t* first, const uint8_t* second, bool loose) {
  const auto next = [loose](const uint8_t*& p) -> uint8_t {
    for (; *p != 0; ++p) {
      const std::string_view name = Base(*p);
      if (loose && (name.starts_with("AN") || name.starts_with("EN") || name.starts_with("ON") ||
                    name.starts_with("UN"))) {
        ++p;
        return Ph("N");
      }
      if (!IsVowelPhone(*p) && *p != kPronWordBreak) break;
    }
    if (*p == 0) return 0;
    const uint8_t code = *p++;
    if (code == Ph("TS")) return Ph("T");
    if (code == Ph("DZ")) return Ph("D");
    if (loose && code == Ph("JH")) return Ph("ZH");
    return code;
  };
  for (;;) {
    const uint8_t a = next(first);
    const uint8_t b = next(second);
    if (a != b) return false;
    if (a == 0) return true;
  }
}

}  // namespace

bool SameConsonants(const uint8_t* first, const uint8_t* second) { return ConsonantsAlike(first, second, false); }

bool SaysEnglishConsonants(const uint8_t* french, const uint8_t* english) {
  return ConsonantsAlike(french, english, true);
}

bool EndsInSilentE(std::string_view letters) {
  const size_t size = letters.size();
  if (size < 4) return false;
  const auto consonant = [&letters, size](size_t back) {
    const char c = static_cast<char>(letters[size - back] | 0x20);
    return c >= 'a' && c <= 'z' && std::strchr("aeiouy", c) == nullptr;
  };
  // Not the -le English says as a syllable of its own ("double", "noble").
  if ((letters[size - 2] | 0x20) == 'l' && consonant(3)) return false;
  return (letters[size - 1] | 0x20) == 'e' && consonant(2) && (consonant(3) || consonant(4));
}

void AppendEnglishPluralPhones(uint8_t* pron) {
  size_t length = strnlen(reinterpret_cast<const char*>(pron), kCfrMaxPronLength);
  if (length == 0) return;
  const std::string_view last = Base(pron[length - 1]);
  uint8_t ending[2] = {Ph("Z"), 0};
  size_t count = 1;
  if (last == "S" || last == "Z" || last == "SH" || last == "ZH" || last == "CH" || last == "JH") {
    ending[0] = Ph("IH0");
    ending[1] = Ph("Z");
    count = 2;
  } else if (last == "P" || last == "T" || last == "K" || last == "F" || last == "TH") {
    ending[0] = Ph("S");
  }
  if (length + count > static_cast<size_t>(kCfrMaxPronLength)) return;
  for (size_t i = 0; i < count; ++i) pron[length++] = ending[i];
  pron[length] = 0;
}

// Whether a word is a French noun that names a field, key or option of a
// file format or a program ("le champ Description", "l'option
// Date-Max-Future", "les champs Section et Priority"): the capitalised
// name after it is the format's own word.
static bool NamesAField(const CFrTPPWord& record) {
  static constexpr const char* kHeads[] = {
      "champ", "champs", "cl\xe9", "cl\xe9s", "option", "options", "directive", "directives", "variable",
      "variables", "param\xe8tre", "param\xe8tres", "attribut", "attributs", "balise", "balises"};
  const char* text = PastElision(record);
  return std::any_of(std::begin(kHeads), std::end(kHeads),
                     [text](const char* head) { return zr_strcasecmp(text, head) == 0; });
}

// Whether a word is an English function word written with a capital, which
// inside a run of capitalised words only an English title writes ("Video
// For Linux", "Blocks Of Code").
static bool CapitalisedEnglishFunctionWord(const CFrTPPWord& record) {
  static constexpr const char* kWords[] = {"For", "Of", "The", "And", "With", "From", "Into", "To", "By"};
  return std::any_of(std::begin(kWords), std::end(kWords),
                     [&record](const char* word) { return std::strcmp(record.text, word) == 0; });
}

// Whether a word is written with a capital and small letters after it, as a
// field's or a title's word is ("Description", not "GNU" or "source").
static bool TitleCased(const CFrTPPWord& record) { return Capitalised(record) && SmallLettersAfterFirst(record); }

// The bytes between two words of the source; 0 when either has no place.
static uint32_t Gap(const CFrTPPWord& first, const CFrTPPWord& second) {
  if (first.end == 0 || second.start < first.end) return 0;
  return second.start - first.end;
}

// Says in English a word of both languages that has an English reading.
static void SayEitherInEnglish(CFrTPPWord& record, WordEnglish& word) {
  if (word.language == WordLanguage::kEither && word.reading[0] != 0) SayInEnglish(record, word);
}

// Says in English the words of both languages that name a field, an option
// or a variable of a program's or a file format's code, as the code writes
// them, and the words of an English title a French text quotes by its
// acronym:
// - a capitalised name after a French noun naming a field or an option, in
//   quotes or not, or after the "tel que" of a sentence that names a field
//   ("une étiquette, telle que Source ou Binary"), its hyphenated pieces and the capitalised names a comma,
//   "et" or "ou" adds to it ("le champ Description", "les champs « Section »
//   et « Priority »", "les champs Version, Distribution, Urgency"); a list
//   of capitalised names with no such noun is one of names as often
//   ("Monkey Island, Day of the Tentacle").
// - a name that heads its entry, glued to a colon and followed by its value
//   in small letters ("Section: section", "Standards-Version:
//   chaîne-de-la-version"), first in the sentence or after the value of the
//   entry before;
// - a name in braces after a dollar sign or after a "#" ("${Description}",
//   "#include"), one glued to an "=" and its value ("Version=1.0") and one
//   glued after its namespace and a colon ("${binary:Package}");
// - the capitalised words around a capitalised English function word
//   ("Video For Linux");
// - the capitalised words after a program's name written with a capital
//   inside ("JUnit Platform", "MicroArray Gene Expression");
// - the capitalised words before an acronym in capitals whose letters their
//   initials give ("Performance Co-Pilot (PCP)"), none a French word but a
//   short piece; a French title has a French word ("Foire Aux Questions
//   (FAQ)").
static void ReadCodeNames(CFrTPPSent* sent, WordEnglish* language, int count) {
  CFrTPPWord* words = sent->words;
  // The last piece of the name whose first piece is word `k`.
  const auto name_end = [&](int k) {
    int end = k + 1;
    while (end < count && words[end].hyphen_joined != 0) ++end;
    return end;
  };
  // A capitalised French infinitive in "-er" among a name's pieces is an
  // English agent noun ("Installer-Menu-Item"), read by the English letter
  // trees.
  const auto say_name = [&](int first, int end) {
    for (int k = first; k < end; ++k) {
      SayEitherInEnglish(words[k], language[k]);
      uint8_t pron[kCfrPronSize] = {};
      if (language[k].language == WordLanguage::kFrench && TitleCased(words[k]) && FrenchInfinitiveInEr(words[k]) &&
          ReadByEnglishLetters(words[k].text, pron, false)) {
        std::memcpy(words[k].pron, pron, sizeof pron);
        words[k].liaison_phone = 0;
        words[k].dict_class2 = 0;
        language[k] = {WordLanguage::kEnglish, true, {}};
      }
    }
  };
  const auto is_word = [&](int k, const char* text) { return std::strcmp(words[k].text, text) == 0; };
  // The first word of the next name of a list after the name ending at
  // `end`: after a comma, "et" or "ou"; -1 when the list ends.
  const auto next_in_list = [&](int end) {
    if (end >= count) return -1;
    if (words[end - 1].boundary == kBoundaryComma && TitleCased(words[end])) return end;
    if (words[end - 1].boundary == kBoundaryNone && (is_word(end, "et") || is_word(end, "ou")) && end + 1 < count &&
        words[end].boundary == kBoundaryNone && Gap(words[end - 1], words[end]) <= 3 &&
        Gap(words[end], words[end + 1]) <= 3 && TitleCased(words[end + 1])) {
      return end + 1;
    }
    return -1;
  };
  // Whether the four words before word `k` name a field ("une étiquette,
  // telle que Source ou Binary", "les champs multivaleurs comme
  // Architectures").
  const auto field_named_before = [&](int k) {
    for (int j = std::max(0, k - 4); j < k; ++j) {
      const char* noun = PastElision(words[j]);
      if (NamesAField(words[j]) || zr_strncasecmp(noun, "\xe9tiquette", 9) == 0) return true;
    }
    return false;
  };
  for (int i = 0; i + 1 < count; ++i) {
    const CFrTPPWord& head = words[i];
    if (words[i + 1].hyphen_joined != 0) continue;
    // The examples "tel que" or "comme" gives after a field's noun are
    // fields' names.
    const bool examples = (i >= 2 && is_word(i, "que") &&
                           (is_word(i - 1, "tel") || is_word(i - 1, "telle") || is_word(i - 1, "tels") ||
                            is_word(i - 1, "telles")) &&
                           field_named_before(i - 1)) ||
                          (i >= 1 && is_word(i, "comme") && field_named_before(i));
    // A field's noun before its name, a quote between them at most.
    if (head.category == kCategoryWord && !Capitalised(head) && (NamesAField(head) || examples) &&
        head.boundary == kBoundaryNone && Gap(head, words[i + 1]) <= 3 && TitleCased(words[i + 1])) {
      // An option of a program's menu is named in the words of its
      // interface, French ones in a French one ("les options Format et
      // Source du menu Affichage"): only a name shaped as code's, its pieces
      // joined by hyphens ("Date-Max-Future"), or an English word of the
      // dictionary among them makes the list English.
      const char* noun = PastElision(head);
      bool code = examples || zr_strncasecmp(noun, "option", 6) != 0;
      for (int k = i + 1; k >= 0 && !code;) {
        const int end = name_end(k);
        for (int piece = k; piece < end; ++piece) code = code || IsEnglish(language[piece], words[piece]);
        code = code || end - k >= 2;
        k = next_in_list(end);
      }
      for (int k = i + 1; k >= 0 && code;) {
        const int end = name_end(k);
        say_name(k, end);
        k = next_in_list(end);
      }
    }
  }
  // An entry's name glued to its colon: two bytes, the colon and a blank,
  // before its value in small letters, which no function word opens. The
  // first entry opens the sentence; the next follows its value ("valeur
  // Kernel-Version: valeur"). A name inside a sentence before a
  // parenthesis is no entry ("du langage Python (version"). A label of
  // French prose is written so too ("Date: lundi", "Format: poche"): the
  // entries are a format's when two follow each other, or when a value is a
  // placeholder whose pieces hyphens join ("nom-du-paquet"), the name
  // itself in small letters ("Section: section") or a word of code French
  // has not ("arch|all|any", "yes").
  int entries[kCfrMaxWords][2] = {};
  int entry_count = 0;
  bool code_value = false;
  for (int i = 0; i + 1 < count;) {
    if (!TitleCased(words[i])) break;
    const int end = name_end(i);
    if (end >= count) break;
    const CFrTPPWord& last = words[end - 1];
    const CFrTPPWord& value = words[end];
    if (last.boundary != kBoundaryNone || Gap(last, value) != 2 || value.category != kCategoryWord ||
        Capitalised(value) || IsFunctionWord(value) || value.hyphen_joined != 0) {
      break;
    }
    entries[entry_count][0] = i;
    entries[entry_count][1] = end;
    ++entry_count;
    const WordLanguage said = language[end].language;
    code_value = code_value || (end + 1 < count && words[end + 1].hyphen_joined != 0) ||
                 (end == i + 1 && zr_strcasecmp(value.text, words[i].text) == 0) ||
                 said == WordLanguage::kEnglish || said == WordLanguage::kUnknown || said == WordLanguage::kOther;
    // The value's pieces, then the next entry's name.
    i = name_end(end);
    if (i < count && Gap(words[i - 1], words[i]) != 1) break;
  }
  if (entry_count >= 2 || code_value) {
    for (int e = 0; e < entry_count; ++e) say_name(entries[e][0], entries[e][1]);
  }
  // A name glued to an "=" and its value, a setting ("Version=1.0"), or
  // glued after a colon that a word in small letters opens, a field named
  // with its namespace ("${binary:Package}", "db:Status").
  for (int i = 0; i < count; ++i) {
    if (!TitleCased(words[i]) || words[i].hyphen_joined != 0) continue;
    const int end = name_end(i);
    const CFrTPPWord& last = words[end - 1];
    const bool setting = end + 1 < count && words[end].category == kCategoryOperator &&
                         words[end].end == words[end].start + 1 && Gap(last, words[end]) == 0 && last.end != 0 &&
                         Gap(words[end], words[end + 1]) == 0 && words[end + 1].start == words[end].end;
    const bool namespaced = i >= 3 && std::strcmp(words[i - 1].text, "points") == 0 &&
                            std::strcmp(words[i - 2].text, "deux") == 0 && words[i - 1].start == words[i - 2].start &&
                            words[i - 1].end == words[i - 1].start + 1 && words[i - 1].end == words[i].start &&
                            words[i - 3].category == kCategoryWord && !Capitalised(words[i - 3]) &&
                            words[i - 3].end == words[i - 1].start && words[i - 3].end != 0;
    if (setting || namespaced) say_name(i, end);
  }
  // A name after "${" or "#".
  for (int i = 1; i < count; ++i) {
    const CFrTPPWord& sign = words[i - 1];
    const CFrTPPWord& word = words[i];
    const bool dollar = sign.category == kCategoryCurrency && sign.end == sign.start + 1 && Gap(sign, word) == 1 &&
                        TitleCased(word) && (i < 2 || words[i - 2].category != kCategoryNumber);
    const bool hash = sign.category == kCategorySymbol && std::strcmp(sign.text, "croisillon") == 0 &&
                      sign.end == sign.start + 1 && Gap(sign, word) <= 1 &&
                      (TitleCased(word) || (Gap(sign, word) == 0 && !Capitalised(word)));
    if (dollar || hash) say_name(i, name_end(i));
  }
  // The run of capitalised words around a capitalised English function word.
  for (int i = 1; i + 1 < count; ++i) {
    if (!CapitalisedEnglishFunctionWord(words[i]) || !Joined(words[i - 1], words[i]) ||
        !Joined(words[i], words[i + 1]) || !TitleCased(words[i - 1]) || !TitleCased(words[i + 1])) {
      continue;
    }
    int first = i;
    while (first > 0 && Joined(words[first - 1], words[first]) && TitleCased(words[first - 1])) --first;
    int end = i + 1;
    while (end < count && Joined(words[end - 1], words[end]) && TitleCased(words[end])) ++end;
    // The sentence's first word is capitalised anyway: it opens the title
    // only when the run holds no French word.
    if (first == 0 && language[0].language == WordLanguage::kFrench) ++first;
    say_name(first, end);
  }
  // A capitalised word after a program's name written with a capital inside
  // ("JUnit Platform", "LibreOffice Base"), alone or first of the words of
  // the program's part: the name's English word. Surnames written so
  // ("McGill", "LaSalle", "DeBlois") are no program's.
  const auto program_name = [&](const CFrTPPWord& word) {
    const std::string_view text(PastElision(word));
    if (word.category != kCategoryWord || text.size() < 4 ||
        !std::all_of(text.begin(), text.end(), [](char c) {
          return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        })) {
      return false;
    }
    for (const std::string_view prefix : {"Mc", "Mac", "La", "Le", "Les", "De", "Des", "Du", "Di", "Da", "Van", "Von"}) {
      if (text.size() > prefix.size() && text.starts_with(prefix) && text[prefix.size()] >= 'A' &&
          text[prefix.size()] <= 'Z') {
        return false;
      }
    }
    bool small = false;
    for (size_t k = 1; k < text.size(); ++k) {
      const bool upper = text[k] >= 'A' && text[k] <= 'Z';
      if (upper && k + 1 < text.size() && text[k + 1] >= 'a' && text[k + 1] <= 'z' && (small || k == 1)) return true;
      small = small || (text[k] >= 'a' && text[k] <= 'z');
    }
    return false;
  };
  for (int i = 1; i < count; ++i) {
    const CFrTPPWord& word = words[i];
    if (program_name(words[i - 1]) && Joined(words[i - 1], word) && words[i - 1].end != 0 &&
        !OneWrittenWord(words[i - 1], word) && TitleCased(word) && std::strlen(word.text) >= 4 &&
        !IsFunctionWord(word) && word.hyphen_joined == 0 && word.elision == 0 &&
        (i + 1 >= count || words[i + 1].hyphen_joined == 0)) {
      // The capitalised words joined after it are the part's name too
      // ("MicroArray Gene Expression Tabular").
      int end = i + 1;
      while (end < count && Joined(words[end - 1], words[end]) && TitleCased(words[end]) &&
             !IsFunctionWord(words[end]) && words[end].hyphen_joined == 0 && words[end].elision == 0) {
        ++end;
      }
      say_name(i, end);
    }
  }
  // The words whose initials an acronym after them gives.
  for (int a = 2; a < count; ++a) {
    const CFrTPPWord& acronym = words[a];
    const size_t letters = std::strlen(acronym.text);
    if (!InCapitals(acronym) || letters < 2 || letters > 6 || acronym.hyphen_joined != 0 ||
        Gap(words[a - 1], acronym) > 3 || words[a - 1].boundary != kBoundaryNone) {
      continue;
    }
    const int first = a - static_cast<int>(letters);
    if (first < 0) continue;
    bool title = true;
    bool either = false;
    for (int k = first; k < a && title; ++k) {
      const CFrTPPWord& word = words[k];
      const bool french = language[k].language == WordLanguage::kFrench &&
                          !(word.hyphen_joined != 0 || (k + 1 < a && words[k + 1].hyphen_joined != 0)) ;
      title = word.text[0] == acronym.text[k - first] && TitleCased(word) && !IsFunctionWord(word) && !french &&
              (k == first || Joined(words[k - 1], word));
      either = either || language[k].language == WordLanguage::kEither;
    }
    // The title starts where the acronym's letters do: a capitalised word
    // joined before it would be a longer name's.
    if (!title || !either || (first > 0 && Joined(words[first - 1], words[first]) && TitleCased(words[first - 1]))) {
      continue;
    }
    say_name(first, a);
  }
}

static void SayAmpersandAsAnd(CFrTPPSent* sent, WordEnglish* language, int count) {
  // An ampersand said "et" between two capitalised English words, or names
  // of the English name lists, is the "and" of an English firm or brand
  // ("Procter & Gamble", "Johnson & Johnson"), and so is one between a
  // capitalised word and such a name with an English "'s" ("Ben &
  // Jerry's"); beside a French word or a word of both languages that is no
  // such name it stays "et" ("Donjons & Dragons", "Kernighan & Ritchie",
  // "Roy & Fils"). A word of both languages whose reading is its English
  // one, a name read in English by hand that French spells too ("Marks &
  // Spencer"), counts as such a name.
  for (int i = 1; i + 1 < count; ++i) {
    CFrTPPWord& sign = sent->words[i];
    const auto english_name = [&](int k) {
      const bool said_in_english =
          language[k].language == WordLanguage::kEither &&
          std::strcmp(reinterpret_cast<const char*>(sent->words[k].pron),
                      reinterpret_cast<const char*>(language[k].reading)) == 0;
      return Capitalised(sent->words[k]) && SmallLettersAfterFirst(sent->words[k]) &&
             (IsEnglish(language[k], sent->words[k]) || sent->words[k].english != 0 ||
              (language[k].name != 0 && language[k].name != kEnglishSpelling) ||
              said_in_english);
    };
    const auto possessive_name = [&](int k) {
      return sent->words[k].possessive != 0 && english_name(k) && Capitalised(sent->words[2 * i - k]) &&
             SmallLettersAfterFirst(sent->words[2 * i - k]);
    };
    if (sign.category != kCategorySymbol || std::strcmp(sign.text, "et") != 0 || sign.end != sign.start + 1 ||
        !((english_name(i - 1) && english_name(i + 1)) || possessive_name(i - 1) || possessive_name(i + 1))) {
      continue;
    }
    const uint8_t said[] = {Ph("EH1"), Ph("N"), Ph("D"), 0};
    std::memcpy(sign.pron, said, sizeof said);
    std::strcpy(sign.text, "and");
    sign.text_length = 3;
    sign.liaison_phone = 0;
    sign.dict_class2 = 0;
    language[i].language = WordLanguage::kEnglish;
  }
}

static void ReadEnglishByWordsAround(CFrTPPSent* sent, WordEnglish* language, int count) {
  // A name in capitals written just after a dollar sign is a shell
  // variable's ("$HOME", "$PAGER", "$TAPE"): English, as its program is.
  for (int i = 1; i < count; ++i) {
    const CFrTPPWord& sign = sent->words[i - 1];
    const CFrTPPWord& word = sent->words[i];
    if (language[i].language == WordLanguage::kEither && sign.category == kCategoryCurrency &&
        sign.end == sign.start + 1 && sign.end == word.start &&
        std::all_of(word.text, word.text + std::strlen(word.text), [](char c) { return c >= 'A' && c <= 'Z'; })) {
      SayInEnglish(sent->words[i], language[i]);
    }
  }
  // The name of a long option glued after its two hyphens ("--values",
  // "--user", "--force"): the program's English word, as its program is.
  for (int i = 2; i < count; ++i) {
    const CFrTPPWord& first = sent->words[i - 2];
    const CFrTPPWord& second = sent->words[i - 1];
    const CFrTPPWord& word = sent->words[i];
    if (language[i].language == WordLanguage::kEither && first.category == kCategoryOperator &&
        second.category == kCategoryOperator && std::strcmp(first.text, "tiret") == 0 &&
        std::strcmp(second.text, "tiret") == 0 && second.end == second.start + 2 && second.end == word.start &&
        std::all_of(word.text, word.text + std::strlen(word.text), [](char c) { return c >= 'a' && c <= 'z'; })) {
      SayInEnglish(sent->words[i], language[i]);
    }
  }
  // "as" between English words of a French sentence ("using wayland as a
  // client", "Storage-as-a-Service"): the word before English, the one after
  // English or an English article, which takes its weak form too.
  for (int i = 1; i + 1 < count; ++i) {
    const auto english_word = [&](int k) {
      return language[k].language == WordLanguage::kEnglish || sent->words[k].category == kCategoryEnglish;
    };
    const char* next = sent->words[i + 1].text;
    if (std::strcmp(sent->words[i].text, "as") == 0 && english_word(i - 1) &&
        (english_word(i + 1) || std::strcmp(next, "a") == 0 || std::strcmp(next, "the") == 0) &&
        Joined(sent->words[i - 1], sent->words[i]) && Joined(sent->words[i], sent->words[i + 1])) {
      SayEnglishArticle(sent->words[i], language[i]);
      SayEnglishArticle(sent->words[i + 1], language[i + 1]);
    }
  }
  // The English and the French words of the words from `first` to `end`;
  // `shared_function_words`: the English function words French writes too
  // count as the dictionary reads them, else as English words, and a name
  // in capitals as no word ("Â« Information for Maintainers of GNU Software
  // Â»"). They do in a whole sentence, where the "for" of a quoted title
  // beside French words keeps it French ("ANTLR est l'acronyme de Â« ANother
  // Tool for Language Recognition Â»").
  const auto tally = [&](int first, int end, bool shared_function_words, int* english, int* french) {
    *english = 0;
    *french = 0;
    for (int i = first; i < end; ++i) {
      if (IsEnglish(language[i], sent->words[i]) || EnglishSpelling(language[i]) ||
          (!shared_function_words && EnglishFunctionWord(sent->words[i]))) {
        ++*english;
      } else if ((shared_function_words || !InCapitals(sent->words[i])) &&
                 (language[i].language == WordLanguage::kFrench || FrenchFunctionWord(language[i], sent->words[i]))) {
        ++*french;
      }
    }
  };
  // Words in English: every word that can be English is, but the French
  // function words English does not use as such ("pour", "est"), and its articles
  // "a" and "an", which French has too, take their weak forms; a word no
  // dictionary holds is read by the English letter trees
  // ("initialization", "unbootable").
  const auto say_in_english = [&](int first, int end, bool names_in_capitals_too) {
    for (int i = first; i < end; ++i) {
      // A word an elided article or pronoun opens is French syntax
      // ("Library d'Intel"): it keeps its reading.
      if (sent->words[i].elision != 0) continue;
      if (language[i].language == WordLanguage::kEither && !FrenchFunctionWord(language[i], sent->words[i]) &&
          (names_in_capitals_too || SmallLettersAfterFirst(sent->words[i]))) {
        SayInEnglish(sent->words[i], language[i]);
      }
      if (language[i].language == WordLanguage::kUnknown) {
        ReadUnknownInEnglish(sent->words[i], language[i], !names_in_capitals_too);
      }
      // In a sentence in English, a word the dictionary knows only as a
      // French one written with accents the text leaves out ("The
      // nucleotide sequences", "genomes") is the English word: the English
      // letter trees read it.
      if (names_in_capitals_too && language[i].language == WordLanguage::kFrench && !InCapitals(sent->words[i]) &&
          WrittenWithoutAccents(sent->words[i])) {
        ReadUnknownInEnglish(sent->words[i], language[i], true);
      }
      // A capital "A" or "An" is an article before a word only ("A New
      // Method"), a letter last ("WA3001A").
      if (i + 1 < end || sent->words[i].text[0] != 'A') SayEnglishArticle(sent->words[i], language[i]);
    }
  };
  int english = 0;
  int french = 0;
  tally(0, count, true, &english, &french);
  // A sentence in English, or a title of no French word that an English
  // word opens ("Mouse operations", "Browser extension"). Beside a French
  // word written in small letters (not a number's), an English sentence
  // has an English one, or a short word of both languages joined to an
  // English one or to a capitalised word English has too ("Place on a
  // Cruise Ship"): names and title words, capitalised, make none
  // ("documentation pour Shorewall (Shoreline Firewall)", "CRUD est
  // devenu obsolète"). A title is one run of words: after a dash, a colon
  // or a comma a French label follows a name ("Apache Commons -
  // documentation").
  const bool one_run = std::all_of(sent->words + 1, sent->words + count, [&](const CFrTPPWord& word) {
    return Joined(*(&word - 1), word);
  });
  const bool english_title =
      english >= 1 && french == 0 && count >= 2 && IsEnglish(language[0], sent->words[0]) && one_run;
  const auto english_neighbour = [&](int i, int other) {
    if (other < 0 || other >= count) return false;
    const CFrTPPWord& word = sent->words[std::min(i, other)];
    const CFrTPPWord& next = sent->words[std::max(i, other)];
    return Joined(word, next) && (IsEnglish(language[other], sent->words[other]) ||
                                  (language[other].language == WordLanguage::kEither && Capitalised(sent->words[other])));
  };
  bool english_in_small_letters = false;
  bool french_in_small_letters = false;
  for (int i = 0; i < count; ++i) {
    // An elided article or pronoun is French whatever the word after it
    // ("BeanUtils d'Apache Commons - documentation").
    if (sent->words[i].elision != 0 && sent->words[i].category == kCategoryWord && sent->words[i].text[0] >= 'a' &&
        sent->words[i].text[0] <= 'z') {
      french_in_small_letters = true;
    }
    if (Capitalised(sent->words[i])) continue;
    english_in_small_letters = english_in_small_letters || IsEnglish(language[i], sent->words[i]) ||
                               EnglishSpelling(language[i]) ||
                               (ShortWordOfBoth(sent->words[i]) && (english_neighbour(i, i - 1) || english_neighbour(i, i + 1)));
    french_in_small_letters = french_in_small_letters ||
                              (sent->words[i].category == kCategoryWord &&
                               (language[i].language == WordLanguage::kFrench ||
                                FrenchFunctionWord(language[i], sent->words[i])));
  }
  // A word of both languages in small letters opening a run after a
  // comma, a dash or a parenthesis, when every English word is a
  // capitalised name's, is a French label after that name ("GRand Unified
  // Bootloader (GRUB), version 2").
  bool label_after_names = false;
  for (int i = 1; i < count && !english_in_small_letters; ++i) {
    const CFrTPPWord& word = sent->words[i];
    label_after_names = label_after_names || (!Capitalised(word) && word.category == kCategoryWord &&
                                              language[i].language == WordLanguage::kEither &&
                                              !Joined(sent->words[i - 1], word));
  }
  if ((english >= 2 && english > french && (!french_in_small_letters || english_in_small_letters) &&
       !label_after_names) ||
      english_title) {
    say_in_english(0, count, true);
    // The French forms written without their accents are English words now,
    // and a letter standing alone between words is no French word ("larger q
    // values"; not one of a path or an abbreviation, "s/d/b", "e.g.").
    tally(0, count, true, &english, &french);
    const auto letter_or_sign = [&](int k) {
      if (k < 0 || k >= count) return false;
      const CFrTPPWord& word = sent->words[k];
      return word.category == kCategoryOperator || word.category == kCategorySymbol ||
             (word.text[0] != 0 && word.text[1] == 0);
    };
    for (int i = 0; i < count; ++i) {
      if (language[i].language == WordLanguage::kFrench && sent->words[i].text[0] != 0 &&
          sent->words[i].text[1] == 0 && !letter_or_sign(i - 1) && !letter_or_sign(i + 1)) {
        --french;
      }
    }
    for (int i = 0; french == 0 && i < count; ++i) SayEnglishLetterName(sent->words[i], language[i]);
    SayAmpersandAsAnd(sent, language, count);
    return;
  }
  // The rules below turn words of both languages, a name with an English
  // surname's reading that may stand first before another, and a surname
  // after a capitalised English word, a first name ("Lane Hutson").
  bool either = false;
  for (int i = 0; i < count && !either; ++i) {
    either = language[i].language == WordLanguage::kEither ||
             (language[i].language == WordLanguage::kFrench && language[i].name == kEnglishSurname) ||
             (language[i].language == WordLanguage::kEnglish && Capitalised(sent->words[i]));
  }
  // A run of words that no sign parts, in quotes, in parentheses or between
  // commas, with two English words or more and no French one: an English
  // title or phrase in a French sentence ("« The Art of Computer
  // Programming »", "(Coin-or branch and cut)"). A name in capitals keeps
  // its reading there ("Eye of GNOME"). The capitalised French words of
  // such a run are names or words of its title ("Trip on the Funny Boat",
  // "« Nucleus for European Modelling of the Ocean »"): they keep their
  // reading and make it no French run while its English words outnumber them.
  for (int first = 0; first < count;) {
    int end = first + 1;
    while (end < count && Joined(sent->words[end - 1], sent->words[end])) ++end;
    tally(first, end, false, &english, &french);
    const int names = static_cast<int>(std::count_if(sent->words + first, sent->words + end, [&](const CFrTPPWord& word) {
      const auto k = static_cast<size_t>(&word - sent->words);
      return language[k].language == WordLanguage::kFrench && Capitalised(word) && SmallLettersAfterFirst(word) &&
             !IsFunctionWord(word);
    }));
    // Inside the sentence, a run of English words and words of both
    // languages only, three words or more, one a dictionary's English word
    // at least, is one too ("« high dynamic range »", "« Glorious Glasgow
    // Haskell Compiler »"), when those words are two or more and no fewer
    // than its names; a sentence's first words are a title or a French
    // clause as often ("Search Bar", "on part").
    int dictionary_english = 0;
    int shared = 0;
    for (int k = first; k < end; ++k) {
      const bool listed = IsEnglish(language[k], sent->words[k]) || EnglishSpelling(language[k]);
      dictionary_english += listed ? 1 : 0;
      shared += (listed || (language[k].language == WordLanguage::kEither &&
                            !FrenchFunctionWord(language[k], sent->words[k])))
                    ? 1
                    : 0;
    }
    if ((english >= 2 && (french == 0 || (french == names && english > names))) ||
        (first > 0 && end - first >= 3 && dictionary_english >= 1 && french == names && shared >= 2 &&
         shared >= names)) {
      // A word in small letters that opens the run before capitalised words
      // only is the French noun that heads a name or a title ("module Open
      // Data Spaces"): it keeps its reading.
      int from = first;
      if (end - first >= 2 && language[first].language == WordLanguage::kEither &&
          !Capitalised(sent->words[first]) &&
          std::all_of(sent->words + first + 1, sent->words + end,
                      [](const CFrTPPWord& word) { return Capitalised(word); })) {
        ++from;
      }
      say_in_english(from, end, false);
    }
    first = end;
  }
  if (!either) {
    SayAmpersandAsAnd(sent, language, count);
    return;
  }
  // Three capitalised words or more in a row, each English too, but not the
  // sentence's first: an English title ("les fichiers Portable Document
  // Format"); a French name has a word French alone has ("Place Ville
  // Marie"). Two such words written apart, each of four letters or more,
  // are one too ("du Secure Shell", "Speech Dispatcher"), but for a French
  // place's name ("au Centre Bell") and a French name in "-ard" ("le joueur
  // Steve Bernard").
  for (int i = 1; i < count;) {
    int end = i;
    while (end < count && language[end].language == WordLanguage::kEither && Capitalised(sent->words[end]) &&
           SmallLettersAfterFirst(sent->words[end]) && !FrenchNameInArd(sent->words[end]) &&
           (end == i || (Joined(sent->words[end - 1], sent->words[end]) && sent->words[end].elision == 0))) {
      ++end;
    }
    // A last word of three letters said in French as in English, a name
    // read in English ("Cape Cod"), makes such a title with a longer first.
    const auto short_english_end = [&]() {
      const CFrTPPWord& last = sent->words[i + 1];
      return std::strlen(last.text) == 3 &&
             std::strcmp(reinterpret_cast<const char*>(last.pron),
                         reinterpret_cast<const char*>(language[i + 1].reading)) == 0 &&
             TwoWordTitle(sent->words[i], last, 3);
    };
    // An English first name and a word that is no English name are a
    // person's name, which the rules of names below read ("le joueur Kevin
    // Parent": a Québec surname); before an English name they are a title
    // too ("Daniel Bruce").
    const bool person = end - i == 2 && language[i].name == kEnglishFirstName && language[i + 1].name == 0;
    // A French adjective that stands before its noun opens a French name of
    // two words ("le Grand Orange", "la Petite Patrie"), not an English title.
    const bool french_adjective = end - i == 2 && FrenchAdjectiveBeforeNoun(sent->words[i]);
    if (end - i >= 3 || (end - i == 2 && !person && !french_adjective &&
                         (TwoWordTitle(sent->words[i], sent->words[i + 1]) || short_english_end()))) {
      for (int k = i; k < end; ++k) SayInEnglish(sent->words[k], language[k]);
    }
    i = end > i ? end : i + 1;
  }
  // Two capitalised words, each English too and of four letters or more,
  // with "on" between, English's preposition: an English title ("Ruby on
  // Rails", "Dance on Ice"); French writes its pronoun before a verb.
  for (int i = 1; i + 1 < count; ++i) {
    const auto title_word = [&](int k) {
      const CFrTPPWord& word = sent->words[k];
      return (language[k].language == WordLanguage::kEither || IsEnglish(language[k], word)) && Capitalised(word) &&
             SmallLettersAfterFirst(word) && std::strlen(word.text) >= 4 && !IsFunctionWord(word);
    };
    if (std::strcmp(sent->words[i].text, "on") != 0 || language[i].language != WordLanguage::kEither ||
        !title_word(i - 1) || !title_word(i + 1) || !Joined(sent->words[i - 1], sent->words[i]) ||
        !Joined(sent->words[i], sent->words[i + 1])) {
      continue;
    }
    for (int k = i - 1; k <= i + 1; ++k) {
      if (language[k].language == WordLanguage::kEither) SayInEnglish(sent->words[k], language[k]);
    }
  }
  // A capitalised word after a capitalised name with the English "'s", an
  // English title's noun ("Chip's Challenge", "Rubik's Cube"); one written
  // with an accent English spelling lacks keeps its French reading
  // ("Hannah's Café").
  for (int i = 1; i < count; ++i) {
    const CFrTPPWord& owner = sent->words[i - 1];
    const CFrTPPWord& word = sent->words[i];
    const size_t letters = std::strlen(word.text);
    if (owner.possessive == 0 || !Capitalised(owner) || !SmallLettersAfterFirst(owner) || !Joined(owner, word) ||
        language[i].language != WordLanguage::kEither || !Capitalised(word) || !SmallLettersAfterFirst(word) ||
        IsFunctionWord(word) || word.elision != 0 ||
        std::any_of(word.text, word.text + letters, [](char c) { return static_cast<uint8_t>(c) >= 0x80; })) {
      continue;
    }
    SayInEnglish(sent->words[i], language[i]);
  }
  // A plural noun heading a package's name in small letters, joined by a
  // hyphen to a piece that is no French word alone nor a function word
  // ("fonts-noto", "fonts-dejavu-core", "fonts-hack", "fortunes-min"); a
  // French compound joins French words ("pare-feu", "points-virgules",
  // "est-ce"), and a name's head in the singular may be a French prefix
  // ("mini-inetd") or a name said in French ("python-numpy").
  for (int i = 0; i + 1 < count; ++i) {
    const CFrTPPWord& next = sent->words[i + 1];
    const size_t letters = std::strlen(sent->words[i].text);
    if (language[i].language == WordLanguage::kEither && !Capitalised(sent->words[i]) &&
        !IsFunctionWord(sent->words[i]) && letters >= 4 && sent->words[i].text[letters - 1] == 's' &&
        next.hyphen_joined != 0 && language[i + 1].language != WordLanguage::kFrench && !IsFunctionWord(next) &&
        !Capitalised(next)) {
      SayInEnglish(sent->words[i], language[i]);
    }
  }
  // A first name with an English reading before a surname shaped as
  // English names are, written apart and joined to it ("Brendan Gallagher",
  // "Ryan Reynolds", "Dylan Larkin"; "Tim Houston", an English first name
  // of three letters too): a person's English name, the first name said in
  // English, first in the sentence too. The surname, which
  // the dictionary reads in English already, counts as no English word
  // elsewhere: package names ("fichiers ogg audio") keep their neighbours.
  for (int i = 0; i + 1 < count; ++i) {
    const CFrTPPWord& first = sent->words[i];
    const CFrTPPWord& surname = sent->words[i + 1];
    const bool english_first = IsEnglish(language[i], first);
    if ((language[i].language != WordLanguage::kEither && !english_first) || !Capitalised(first) ||
        !Capitalised(surname) ||
        !SmallLettersAfterFirst(first) || !SmallLettersAfterFirst(surname) || !Joined(first, surname) ||
        !TwoWordTitle(first, surname, 4, language[i].name == kEnglishFirstName ? 3 : 4) || IsFunctionWord(first)) {
      continue;
    }
    // A sentence's first word that is a French common noun, one masculine
    // and singular or one feminine, and that no name list gives as a first
    // name, heads a French phrase before a name the dictionary reads in
    // French ("Interface Perl pour...", "Module Perl"): no person's name.
    const bool common_noun = i == 0 && language[i].name != kEnglishFirstName &&
                             ((first.dict_class1 & ~16) == 1 || first.dict_class1 == 8);
    const bool marked_first_name = english_first || language[i].name == kEnglishFirstName;
    if (language[i + 1].language == WordLanguage::kFrench && LooksEnglish(surname.text) &&
        !EndsAsEnglishSurname(surname, marked_first_name)) {
      if (!english_first && !common_noun) SayInEnglish(sent->words[i], language[i]);
      continue;
    }
    // A surname ending as English ones do that the dictionary reads in
    // French or does not hold ("Eric Clapton", "Kevin Costner", "Lane
    // Hutson", shaped as English words or not): both names in English, the
    // surname by the English letter trees. A French surname keeps the first
    // name French ("Kevin Parent", "Eric Lapointe").
    uint8_t pron[kCfrPronSize] = {};
    if ((language[i + 1].language == WordLanguage::kFrench || language[i + 1].language == WordLanguage::kUnknown) &&
        EndsAsEnglishSurname(surname, marked_first_name) && ReadByEnglishLetters(surname.text, pron, false)) {
      if (!english_first) SayInEnglish(sent->words[i], language[i]);
      WeakenNameEnding(surname.text, false, pron);
      CFrTPPWord& said = sent->words[i + 1];
      std::memcpy(said.pron, pron, sizeof pron);
      said.liaison_phone = 0;
      said.dict_class2 = 0;
      language[i + 1] = {WordLanguage::kEnglish, true, {}};
    }
  }
  // A first name with an English reading before an English surname the
  // dictionary reads in French too ("Joe Biden", "Sidney Crosby", "Trevor
  // Chan"): a person's English name, both said in English, the surname's
  // i and ou lax as English says them ("Milton") but an i before r
  // ("Pearson"). A French word
  // that is English too is no surname ("Kevin Parent"), nor is a first name
  // ("Kevin Martin"), but for one the English word lists hold as a surname
  // too ("Bill Gates", "Stephen Harper"). Before an English word, the first
  // name alone turns English ("Tim Cook", "Tom Hanks"). An English name the
  // dictionary gives a surname's reading, which no French first name is
  // given, stands as a first name before such a surname ("Gordon Ramsay",
  // "Burt Reynolds"): both said in English; not after a capitalised word,
  // which opens the name then ("Martin Luther King").
  for (int i = 0; i + 1 < count; ++i) {
    const CFrTPPWord& first = sent->words[i];
    const CFrTPPWord& surname = sent->words[i + 1];
    const bool english_word = IsEnglish(language[i + 1], surname);
    // An English first name whose French reading ends in a nasal vowel, the
    // English shape of a name French says so ("Dylan", "Damon"), is a
    // surname after another English first name ("Bob Dylan", "Matt Damon"),
    // and so is one ending as English surnames do ("Dylan Whitney", "Hannah
    // Bradley");
    // Québec surnames that are first names too stay French ("Patrick Roy",
    // "Sylvie Roy").
    const bool first_name_surname = language[i].name == kEnglishFirstName &&
                                    language[i + 1].language == WordLanguage::kEither &&
                                    language[i + 1].name == kEnglishFirstName &&
                                    (EndsInNasalVowel(surname.pron) || EndsAsEnglishSurname(surname, true));
    // A name of four letters or more that the dictionary reads as English
    // already, shaped as English words are, with no reading of its own
    // beside it ("Powell", "Winfrey"; not "Wei" of "Chen Wei"), or whose
    // reading holds a sound only English words have, an h or a th
    // ("Doherty"), is a surname too; it keeps its reading.
    const auto english_sound = [](const uint8_t* pron) {
      for (const uint8_t* p = pron; *p != 0; ++p) {
        if (Base(*p) == "HH" || Base(*p) == "TH" || Base(*p) == "DH") return true;
      }
      return false;
    };
    const bool read_surname = language[i + 1].language == WordLanguage::kFrench && language[i + 1].reading[0] == 0 &&
                              std::strlen(surname.text) >= 4 &&
                              (LooksEnglish(surname.text) || english_sound(surname.pron));
    // A surname in "-ard" of a French stem stays French after an English
    // first name too, though the English word lists hold it ("Steve
    // Bernard", "Kevin Richard"; a Québec surname); not an English one ("Ron
    // Howard").
    const bool french_ard = EndsInFrenchArd(surname);
    // A surname no dictionary holds, shaped as English words are, that the
    // English letter trees read ("Karen Dunwell", "Gary Pembrook"): an
    // English first name before it is said in English too; it keeps its
    // reading.
    const bool guessed_surname = language[i].name == kEnglishFirstName &&
                                 language[i + 1].language == WordLanguage::kEnglish && language[i + 1].guessed &&
                                 std::strlen(surname.text) >= 4 && LooksEnglish(surname.text);
    // A word of both languages the dictionary already says in English, an
    // English reading given it with a sound no French word has, an h or a
    // th ("Hunter"), is an English surname too; it keeps its reading.
    const bool said_surname = language[i + 1].language == WordLanguage::kEither && language[i + 1].name == 0 &&
                              std::strlen(surname.text) >= 4 && english_sound(surname.pron);
    const bool english_surname =
        english_word || first_name_surname || read_surname || guessed_surname || said_surname ||
        (language[i + 1].language == WordLanguage::kFrench && language[i + 1].name == kEnglishSurname &&
         !french_ard) ||
        (language[i + 1].language == WordLanguage::kEither && language[i + 1].name == kEnglishWordSurname);
    const bool surname_first = language[i].language == WordLanguage::kFrench &&
                               language[i].name == kEnglishSurname &&
                               (i == 0 || !Capitalised(sent->words[i - 1]) || !Joined(sent->words[i - 1], first));
    if ((language[i].name != kEnglishFirstName && !surname_first) || !english_surname || !Capitalised(first) ||
        !Capitalised(surname) || !SmallLettersAfterFirst(first) || !SmallLettersAfterFirst(surname) ||
        !Joined(first, surname) || OneWrittenWord(first, surname)) {
      continue;
    }
    if (language[i].language == WordLanguage::kEither || surname_first) SayInEnglish(sent->words[i], language[i]);
    if (english_word || read_surname || guessed_surname || said_surname) continue;
    TenseIBeforeR(language[i + 1].reading);
    SayInEnglish(sent->words[i + 1], language[i + 1]);
  }
  // An English first name that French reads with a last nasal vowel before
  // a surname of the Irish or Scottish shapes ("Erin O'Toole", "Declan
  // McKenna"; "Kevin O'Leary" reads alike in both), or a first name no
  // dictionary holds before such a surname or an English surname shaped as
  // English ones are ("Declan Flanagan"): a person's English name, said in
  // English, the first name by the English letter trees when no dictionary
  // holds it. A French title of address stays French ("Madame O'Brien"), and
  // so does a surname in "-ard" of a French stem.
  for (int i = 0; i + 1 < count; ++i) {
    CFrTPPWord& first = sent->words[i];
    const CFrTPPWord& surname = sent->words[i + 1];
    const bool shaped = IrishOrScottishSurname(surname);
    const bool listed = language[i + 1].language == WordLanguage::kFrench &&
                        language[i + 1].name == kEnglishSurname && EndsAsEnglishSurname(surname, true);
    if ((!shaped && !listed) || !Capitalised(first) ||
        !SmallLettersAfterFirst(first) || !Joined(first, surname) || OneWrittenWord(first, surname) ||
        IsFunctionWord(first) || TitleOfAddress(first)) {
      continue;
    }
    if (language[i].language == WordLanguage::kEither && language[i].name == kEnglishFirstName && shaped &&
        EndsInNasalVowel(first.pron)) {
      SayInEnglish(first, language[i]);
    } else if (language[i].language == WordLanguage::kUnknown && std::strlen(first.text) >= 4) {
      uint8_t pron[kCfrPronSize] = {};
      if (!ReadByEnglishLetters(first.text, pron, false)) continue;
      WeakenNameEnding(first.text, true, pron);
      std::memcpy(first.pron, pron, sizeof pron);
      first.liaison_phone = 0;
      first.dict_class2 = 0;
      language[i] = {WordLanguage::kEnglish, true, {}};
      if (listed) {
        TenseIBeforeR(language[i + 1].reading);
        SayInEnglish(sent->words[i + 1], language[i + 1]);
      }
    }
  }
  // A capitalised piece of a word written with capitals inside, French and
  // English too, beside one that French says as English does ("LilyPond",
  // "OpenRaster"), that only English has ("WestJet") or that is English's
  // own word in a silent e ("NoteBase"), or before letters in capitals it
  // names ("ChatGPT"): a program's name glued from English words, said in
  // English; but a loan French says as English does but for its vowels
  // ("PianoBooster"), which a word in a silent e is not ("CodeLite"). The
  // piece in small letters that opens such a name counts as capitalised
  // ("imageSize", "modeCode").
  bool said_alike[kCfrMaxWords] = {};
  for (int i = 0; i < count; ++i) {
    said_alike[i] = language[i].language == WordLanguage::kEither &&
                    std::strcmp(reinterpret_cast<const char*>(sent->words[i].pron),
                                reinterpret_cast<const char*>(language[i].reading)) == 0;
  }
  const auto camel_piece = [&](int k) {
    if (Capitalised(sent->words[k])) return true;
    const std::string_view text(sent->words[k].text);
    return k + 1 < count && Capitalised(sent->words[k + 1]) && OneWrittenWord(sent->words[k], sent->words[k + 1]) &&
           sent->words[k + 1].hyphen_joined == 0 && !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  };
  const auto silent_e = [&](int k) {
    return language[k].language == WordLanguage::kEither && EndsInSilentE(sent->words[k].text);
  };
  for (int i = 0; i < count; ++i) {
    const bool loan = SameConsonants(sent->words[i].pron, language[i].reading);
    if (language[i].language != WordLanguage::kEither || !camel_piece(i) || !SmallLettersAfterFirst(sent->words[i]) ||
        (loan && !silent_e(i))) {
      continue;
    }
    // Beside a word in a silent e, a word with a French nasal vowel keeps
    // it ("FontForge").
    const bool nasal = HoldsNasalVowel(sent->words[i].pron);
    const auto glued_alike = [&](int other) {
      return other >= 0 && other < count &&
             (said_alike[other] || language[other].language == WordLanguage::kEnglish ||
              (silent_e(other) && !nasal)) &&
             camel_piece(other) && OneWrittenWord(sent->words[i], sent->words[other]) &&
             sent->words[std::max(i, other)].hyphen_joined == 0;
    };
    // Letters named after it make no English name of a loan ("MicrobeGPS").
    const bool before_letters = !loan && i + 1 < count && InCapitals(sent->words[i + 1]) &&
                                (sent->words[i + 1].pron_source & kPronSourceSpelled) != 0 &&
                                OneWrittenWord(sent->words[i], sent->words[i + 1]) &&
                                sent->words[i + 1].hyphen_joined == 0;
    if (glued_alike(i - 1) || glued_alike(i + 1) || before_letters) SayInEnglish(sent->words[i], language[i]);
  }
  // A capitalised piece of a word written with capitals inside that is a
  // listed piece of program names takes its reading there ("PulseAudio":
  // the pulse of English, though French has the word too).
  for (int i = 0; i < count; ++i) {
    const bool glued = (i > 0 && OneWrittenWord(sent->words[i], sent->words[i - 1]) &&
                        sent->words[i].hyphen_joined == 0) ||
                       (i + 1 < count && OneWrittenWord(sent->words[i], sent->words[i + 1]) &&
                        sent->words[i + 1].hyphen_joined == 0);
    char key[kCfrTextSize] = {};
    ToAllLower(key, sizeof key, sent->words[i].text);
    uint8_t listed[kCfrPronSize] = {};
    if (glued && language[i].language == WordLanguage::kEither && Capitalised(sent->words[i]) &&
        SmallLettersAfterFirst(sent->words[i]) && NamePieceReading(key, listed)) {
      std::memcpy(sent->words[i].pron, listed, sizeof listed);
      sent->words[i].liaison_phone = 0;
    }
  }
  // A French infinitive in "-er" that English has too, a later piece of a
  // program's name joined by a hyphen or glued with a capital
  // ("font-manager", "apt-cacher", "dbus-user-session", "ModemManager"):
  // the English agent noun or verb the name is made of, said in English, and
  // the pieces beside it turn as they do beside any English word. After a
  // French word alone or a function word the compound is French
  // ("laissez-passer").
  for (int i = 1; i < count; ++i) {
    const CFrTPPWord& word = sent->words[i];
    const CFrTPPWord& before = sent->words[i - 1];
    const size_t letters = std::strlen(word.text);
    const bool piece = word.hyphen_joined != 0 || (OneWrittenWord(before, word) && Capitalised(word));
    if (language[i].language != WordLanguage::kEither || !piece || letters < 4 || word.rule_mark == 0 ||
        std::strcmp(word.text + letters - 2, "er") != 0 || IsFunctionWord(before) ||
        FrenchFunctionWord(language[i - 1], before)) {
      continue;
    }
    SayInEnglish(sent->words[i], language[i]);
  }
  // A capitalised word in "-als" of both languages whose French singular
  // makes its plural in "-aux", past the sentence's first word ("les Royals
  // de Kansas City", "les Cardinals"): no French plural, but English's, a
  // team's or a firm's name, said in English.
  for (int i = 1; i < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    const size_t letters = std::strlen(word.text);
    if (language[i].language != WordLanguage::kEither || !Capitalised(word) || !SmallLettersAfterFirst(word) ||
        word.elision != 0 || letters < 6 || letters >= kCfrTextSize || std::strcmp(word.text + letters - 3, "als") != 0) {
      continue;
    }
    char key[kCfrTextSize] = {};
    ToAllLower(key, sizeof key, word.text);
    std::memcpy(key + letters - 2, "ux", 2);
    DictString entry{};
    if (SearchTaggerDic(key, &entry, 0) == 1) SayInEnglish(word, language[i]);
  }
  // A capitalised word in "-ers" of both languages that French reads as an
  // infinitive in "-er" with its r silent, past the sentence's first word
  // ("les Rangers de New York"): an infinitive takes no plural s, so it is
  // the plural of the English agent noun, a team's or a firm's name, said in
  // English. French's own nouns in "-iers" stay French ("les Cavaliers de
  // Cleveland", "Dossiers").
  for (int i = 1; i < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    const size_t letters = std::strlen(word.text);
    if (language[i].language == WordLanguage::kEither && Capitalised(word) && SmallLettersAfterFirst(word) &&
        word.elision == 0 && letters >= 6 && std::strcmp(word.text + letters - 3, "ers") == 0 &&
        word.text[letters - 4] != 'i' && word.rule_mark != 0) {
      SayInEnglish(word, language[i]);
    }
  }
  // A capitalised word of English spelling that French does not write,
  // past the sentence's first word: a word of an English name or title
  // ("BitLocker Drive Encryption", "Emacs Regression Test", "GNOME
  // Connections", "AnyEvent::Connection"); French writes "Connexion",
  // "Régression".
  // A capital E or A that French writes without its accent leaves the
  // French word ("Edition": "Édition").
  const auto french_capital = [](const char* text) {
    if (text[0] != 'E' && text[0] != 'A') return false;
    char key[kCfrTextSize] = {};
    ToAllLower(key, sizeof key, text);
    for (const char accent : std::string_view(text[0] == 'E' ? "\xE9\xE8\xEA" : "\xE0\xE2")) {
      key[0] = accent;
      DictString entry{};
      if (SearchTaggerDic(key, &entry, 0) == 1) return true;
    }
    return false;
  };
  for (int i = 1; i < count; ++i) {
    if (EnglishSpelling(language[i]) && Capitalised(sent->words[i]) && SmallLettersAfterFirst(sent->words[i]) &&
        sent->words[i].elision == 0 && !french_capital(sent->words[i].text)) {
      SayInEnglish(sent->words[i], language[i]);
    }
  }
  // An English noun that ends a place's name after the name, as English
  // orders them ("Kansas City", "Indian Wells", "Tampa Bay", "Palm Beach"),
  // capitalised after a capitalised word: said in English. French puts its
  // own heads first ("baie James", "square Victoria").
  static constexpr const char* kEnglishPlaceTails[] = {"bay",   "beach", "city",    "falls",  "hills",
                                                       "island", "lake", "springs", "valley", "wells"};
  for (int i = 1; i < count; ++i) {
    const CFrTPPWord& name = sent->words[i - 1];
    const CFrTPPWord& tail = sent->words[i];
    if (language[i].language == WordLanguage::kEither && Capitalised(tail) && SmallLettersAfterFirst(tail) &&
        Capitalised(name) && SmallLettersAfterFirst(name) && Joined(name, tail) && !OneWrittenWord(name, tail) &&
        tail.elision == 0 && !IsFunctionWord(name) &&
        std::any_of(std::begin(kEnglishPlaceTails), std::end(kEnglishPlaceTails),
                    [&tail](const char* place) { return zr_strcasecmp(tail.text, place) == 0; })) {
      SayInEnglish(sent->words[i], language[i]);
    }
  }
  // A capitalised word of both languages after the English "New" of a
  // place's name ("New Jersey"): the place's English name, said in English,
  // not the French word ("jersey"). French names its own
  // ("Nouveau-Brunswick").
  for (int i = 1; i < count; ++i) {
    const CFrTPPWord& name = sent->words[i - 1];
    const CFrTPPWord& place = sent->words[i];
    if (std::strcmp(name.text, "New") == 0 && language[i].language == WordLanguage::kEither && Capitalised(place) &&
        SmallLettersAfterFirst(place) && Joined(name, place) && !OneWrittenWord(name, place) && place.elision == 0) {
      SayInEnglish(sent->words[i], language[i]);
    }
  }
  // "file" and "files" are French's queue, or the verb "filer", only after
  // a determiner, a preposition or a subject pronoun, or before what the
  // queue holds or a word the verb takes ("la file d'attente", "en file
  // indienne", "chef de file", "une file de voitures", "je file", "la
  // circulation file bien", "le temps file quand"): elsewhere in a French sentence they are the
  // English noun naming a thing of a program, written after a noun or a
  // sign ("la méthode files", "la ligne file", "les greffons file",
  // "debian/files", "large_file", "pour Files").
  static constexpr const char* kBeforeQueue[] = {
      "la",  "une", "les",  "des", "ces",  "cette", "sa",   "ma",  "ta",  "leur", "leurs", "notre", "votre",
      "nos", "vos", "mes",  "tes", "ses",  "aux",   "en",   "de",  "du",  "d'une", "chaque",
      "je",  "tu",  "il",   "elle", "on",  "ils",   "elles", "qui", ("\xE7""a"), ("\xC7""a"), "ne", "se"};
  // What follows the queue, or the verb "filer" after a noun its subject:
  // an adverb or a conjunction, which follow a verb and no English noun
  // ("la circulation file bien", "le temps file vite", "le temps file quand
  // on s'amuse").
  static constexpr const char* kAfterQueue[] = {
      "d'attente", "indienne", "de",      "des",     "du",       "bien",     "vite", "mal",  "droit", "doux",
      "vers",      "\xE0",     "au",      "aux",     "quand",    "lorsque",  "comme", "trop", "tellement",
      "toujours",  "encore",   "souvent", "si",      "tout"};
  // Adjectives French puts before the noun ("une longue file", "la première file").
  static constexpr const char* kBeforeNoun[] = {"grosse", "grosses", "petite", "petites", "longue", "longues",
                                                ("premi\xE8re"), ("derni\xE8re"), "seule", "bonne", "autre",
                                                "immense", ("\xE9norme"), "nouvelle", "double", "simple"};
  const auto among_words = [](const char* text, const auto& list) {
    return std::any_of(std::begin(list), std::end(list), [text](const char* entry) { return zr_strcasecmp(text, entry) == 0; });
  };
  for (int i = 0; i < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    if (language[i].language != WordLanguage::kEither || word.elision != 0 ||
        (zr_strcasecmp(word.text, "file") != 0 && zr_strcasecmp(word.text, "files") != 0) ||
        (Capitalised(word) && i == 0)) {
      continue;
    }
    const bool queue = (i > 0 && (among_words(sent->words[i - 1].text, kBeforeQueue) ||
                                  among_words(sent->words[i - 1].text, kBeforeNoun))) ||
                       (i + 1 < count && among_words(sent->words[i + 1].text, kAfterQueue)) ||
                       (i + 1 < count && std::strncmp(sent->words[i + 1].text, "d'", 2) == 0);
    if (!queue) SayInEnglish(word, language[i]);
  }
  // Beside an English word, with no pause between: outwards from each
  // English word, as far as the words turn English. A capitalised loan in
  // "-ing" the dictionary gives its English "ng" counts as one ("Messaging
  // Menu", "Keyring Manager").
  const auto english_at = [&](int k) {
    const CFrTPPWord& word = sent->words[k];
    const size_t letters = std::strlen(word.text);
    const size_t phones = strnlen(reinterpret_cast<const char*>(word.pron), kCfrPronSize);
    const bool loan_in_ing = language[k].language == WordLanguage::kFrench && Capitalised(word) &&
                             SmallLettersAfterFirst(word) && letters > 5 &&
                             std::strcmp(word.text + letters - 3, "ing") == 0 && phones > 0 &&
                             word.pron[phones - 1] == Ph("NG");
    return IsEnglish(language[k], word) || loan_in_ing;
  };
  // A French noun in "-tion" that French writes as English does (not
  // "Encryption") in small letters keeps its reading beside an English
  // piece a hyphen joins after it: it names what the program handles
  // ("notification-daemon", "ukui-notification-daemon"). An English piece
  // before it makes it English ("data-connection", "adjust-extension").
  const auto french_before_english = [&](int k) {
    const CFrTPPWord& word = sent->words[k];
    const std::string_view text(word.text);
    return k + 1 < count && sent->words[k + 1].hyphen_joined != 0 && !Capitalised(word) &&
           !EnglishSpelling(language[k]) && (text.ends_with("tion") || text.ends_with("tions"));
  };
  // A word of both languages in small letters before a French word in small
  // letters that no English reading has, a blank between them, opens the
  // French phrase of that word: the English word before it turns it not
  // ("une pizza all-dressed extra fromage").
  const auto opens_french_phrase = [&](int k) {
    if (k + 1 >= count || language[k + 1].language != WordLanguage::kFrench) return false;
    const CFrTPPWord& word = sent->words[k];
    const CFrTPPWord& next = sent->words[k + 1];
    return !Capitalised(word) && !Capitalised(next) && word.hyphen_joined == 0 && next.hyphen_joined == 0 &&
           Joined(word, next) && !IsFunctionWord(next) && next.elision == 0 && std::strlen(next.text) > 3;
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < count; ++i) {
      if (language[i].language != WordLanguage::kEither) continue;
      const bool before =
          i > 0 && english_at(i - 1) && !opens_french_phrase(i) && TurnsEnglish(*sent, i, i - 1);
      const bool after = i + 1 < count && english_at(i + 1) && !french_before_english(i) &&
                         TurnsEnglish(*sent, i, i + 1);
      if (before || after) {
        SayInEnglish(sent->words[i], language[i]);
        changed = true;
      }
    }
  }
  // A French verb's infinitive in "-er" that French holds as no noun
  // ("router", "parser", "pager") after an article or a determiner and before
  // no object is a noun, and French lacking that noun, the English one ("le
  // router", "un parser"). French's nouns of the same spelling keep their
  // reading ("le souper", "le coucher"). "le", "la", "les" and "leur" are
  // object pronouns before the infinitive after a word that takes one
  // ("pour le router", "il faut les router") and after a conjunction that
  // joins a second verb ("et le transformer en image"); a word before a
  // determiner is a verb with its object ("le router le paquet"). A piece
  // joined by a hyphen ("une-pager") and a pair of infinitives ("des
  // copier/coller") are left as they are.
  static constexpr const char* kDeterminers[] = {"au", "aux", "ce", "cet", "chaque", "des", "du", "la", "le",
                                                 "les", "leur", "leurs", "ma", "mes", "mon", "nos", "notre", "sa",
                                                 "ses", "son", "ta", "tes", "ton", "un", "une", "vos", "votre"};
  static constexpr const char* kPronouns[] = {"la", "le", "les", "leur"};
  static constexpr const char* kTakesInfinitive[] = {
      "\xE0", "aller", "allez", "allons", "de", "devez", "devoir", "doit", "doivent", "faire", "faut", "on", "peut",
      "peuvent", "peux", "pour", "pouvez", "sans", "va", "vais", "vas", "veut", "veux", "vont", "vous", "nous",
      "et", "ou", "puis", "mais", "ni"};
  const auto among = [](const CFrTPPWord& word, const auto& list) {
    return std::any_of(std::begin(list), std::end(list),
                       [&word](const char* entry) { return zr_strcasecmp(word.text, entry) == 0; });
  };
  for (int i = 1; i < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    const CFrTPPWord& determiner = sent->words[i - 1];
    if (language[i].language != WordLanguage::kEither || !FrenchInfinitiveInEr(word) || Capitalised(word) ||
        word.hyphen_joined != 0 || !Joined(determiner, word) || !among(determiner, kDeterminers) ||
        (i + 1 < count && ((Joined(word, sent->words[i + 1]) && among(sent->words[i + 1], kDeterminers)) ||
                           FrenchInfinitiveInEr(sent->words[i + 1])))) {
      continue;
    }
    if (among(determiner, kPronouns) && i >= 2 && among(sent->words[i - 2], kTakesInfinitive)) continue;
    SayInEnglish(word, language[i]);
  }
  // Such an infinitive that opens the sentence in small letters before "est"
  // is a program's name as written, its subject ("parser est un analyseur
  // Ruby"): a French sentence opens on a capital, and French's nouns keep
  // their reading.
  if (count >= 2 && language[0].language == WordLanguage::kEither && FrenchInfinitiveInEr(sent->words[0]) &&
      sent->words[0].text[0] >= 'a' && sent->words[0].text[0] <= 'z' && sent->words[0].hyphen_joined == 0 &&
      Joined(sent->words[0], sent->words[1]) && std::strcmp(sent->words[1].text, "est") == 0) {
    SayInEnglish(sent->words[0], language[0]);
  }
  // A verb's form in its present ending, s, t, x or d, that English has
  // too, no noun, adjective or infinitive, opening the sentence before
  // "est" is no subject French writes: a program's name, English ("Bats
  // est un environnement de test", "Facedetect est"; not "Lire est un
  // plaisir", nor the name a simple past writes too, "Maria est").
  const auto not_present = [](const char* text) {
    const size_t n = std::strlen(text);
    return n < 3 || std::strchr("stxd", text[n - 1]) == nullptr;
  };
  if (count >= 2 && language[0].language == WordLanguage::kEither && language[0].name == 0 &&
      sent->words[0].dict_class1 == 0 && !IsFunctionWord(sent->words[0]) && std::strlen(sent->words[0].text) >= 4 &&
      Capitalised(sent->words[0]) && SmallLettersAfterFirst(sent->words[0]) && !not_present(sent->words[0].text) &&
      sent->words[0].hyphen_joined == 0 && sent->words[0].category == kCategoryWord &&
      Joined(sent->words[0], sent->words[1]) && std::strcmp(sent->words[1].text, "est") == 0) {
    SayInEnglish(sent->words[0], language[0]);
  }
  SayAmpersandAsAnd(sent, language, count);
}

// Says in English a word of both languages quoted alone as the value of a
// setting: after a word that gives a value ("la valeur « none »", "vaut
// « none »", "à « on »", "sur « on »"), or near another quoted value
// that only English writes ("« on » ou « yes »"). A French word quoted
// with nothing that makes it a value stays French ("le pronom « on »").
static void ReadQuotedValues(CFrTPPSent* sent, WordEnglish* language, int count) {
  static constexpr const char* kGivers[] = {"valeur", "valeurs", "vaut", "valent", "valoir", "\xe0",
                                            "sur", "param\xe8tre", "option", "variable"};
  const CFrTPPWord* words = sent->words;
  // A word alone between quotes: a blank and a quote or more on each side.
  const auto quoted = [&](int k) {
    if (k <= 0 || k >= count || words[k].category != kCategoryWord || words[k].hyphen_joined != 0) return false;
    if (words[k - 1].end == 0 || words[k].end == 0 || Gap(words[k - 1], words[k]) < 3) return false;
    return k + 1 >= count || Gap(words[k], words[k + 1]) >= 3;
  };
  // Whether quoted words `i` and `k` are neighbours in a list: a comma
  // between them, or an "ou" or "et".
  const auto in_list = [&](int i, int k) {
    const int first = std::min(i, k);
    const int last = std::max(i, k);
    if (first == last || !quoted(first) || !quoted(last)) return false;
    if (last == first + 1) return words[first].boundary == kBoundaryComma;
    const char* middle = words[first + 1].text;
    return last == first + 2 && words[first].boundary == kBoundaryNone &&
           (std::strcmp(middle, "ou") == 0 || std::strcmp(middle, "et") == 0);
  };
  const auto either = [&](int k) {
    return language[k].language == WordLanguage::kEither && language[k].reading[0] != 0;
  };
  bool value[kCfrMaxWords] = {};
  for (int i = 1; i < count && i < kCfrMaxWords; ++i) {
    if (!quoted(i)) continue;
    const char* before = PastElision(words[i - 1]);
    bool marked = words[i - 1].boundary == kBoundaryNone &&
                  std::any_of(std::begin(kGivers), std::end(kGivers),
                              [before](const char* giver) { return zr_strcasecmp(before, giver) == 0; });
    for (int k = std::max(1, i - 2); k <= std::min(count - 1, i + 2) && !marked; ++k) {
      marked = in_list(i, k) && IsEnglish(language[k], words[k]);
    }
    value[i] = marked;
  }
  // The other values of a list one of which is a value.
  for (int i = 1; i < count && i < kCfrMaxWords; ++i) {
    for (int k = std::max(1, i - 2); k <= std::min(count - 1, i + 2) && !value[i]; ++k) {
      value[i] = quoted(i) && in_list(i, k) && value[k];
    }
  }
  // Only the short words of settings turn ("on", "none", "off"); "auto" a
  // Québec reader says as the French word it is in either language.
  for (int i = 1; i < count && i < kCfrMaxWords; ++i) {
    if (value[i] && either(i) && std::strlen(words[i].text) <= 4 && zr_strcasecmp(words[i].text, "auto") != 0) {
      SayInEnglish(sent->words[i], language[i]);
    }
  }
}

void ReadEnglishByContext(CFrTPPSent* sent, WordEnglish* language, int count) {
  ReadEnglishByWordsAround(sent, language, count);
  // The names of fields and options turn after the sentence's language is
  // weighed: they are the code's words, no sign that the French sentence
  // around them is English ("Par défaut le champ Build-Kernel-Version").
  ReadCodeNames(sent, language, count);
  ReadQuotedValues(sent, language, count);
}

namespace {

// Whether a word's reading has more vowels than the word has vowel letters:
// it names its letters, an abbreviation ("cpu": S E P E Y), no French word.
bool NamesItsLetters(const CFrTPPWord& record) {
  const size_t letters = std::count_if(record.text, record.text + strnlen(record.text, kCfrTextSize), [](char c) {
    const auto code = static_cast<uint8_t>(c);
    return code >= 0xC0 || (code != 0 && std::strchr("aeiouyAEIOUY", c) != nullptr);
  });
  const uint8_t* pron = record.pron;
  const size_t vowels = std::count_if(pron, pron + strnlen(reinterpret_cast<const char*>(pron), kCfrPronSize),
                                      [](uint8_t phone) {
                                        return IsVowelPhone(phone) && phone != Ph("J") && phone != Ph("W") &&
                                               phone != Ph("WJ");
                                      });
  return vowels > letters;
}

}  // namespace

void ReadIdentifierPieces(CFrTPPSent* sent, WordEnglish* language, int count) {
  // A word continues the identifier of the word before when an underscore
  // or the "::" of a module's path joins them, or when it is a later piece
  // of the same written piece ("32" and "BIT" of "MAP_32BIT", each number
  // word of "32"). The words said for a sign ("barre oblique" of a path's
  // slash) join nothing: the pieces of "/var/lib/apt/extended_states" are
  // names of their own.
  const auto sign = [](const CFrTPPWord& word) {
    return word.category == kCategoryOperator || word.category == kCategorySymbol;
  };
  const auto continues = [&](int k) {
    const CFrTPPWord& before = sent->words[k - 1];
    const CFrTPPWord& word = sent->words[k];
    return word.identifier_joined != 0 ||
           (before.boundary == kBoundaryNone && before.end != 0 && !sign(before) && !sign(word) &&
            word.start >= before.start && word.start <= before.end && word.start < word.end);
  };
  for (int first = 0; first < count;) {
    int end = first + 1;
    bool joined = false;
    while (end < count && continues(end)) {
      joined = joined || sent->words[end].identifier_joined != 0;
      ++end;
    }
    bool english = false;     // a piece said in English by itself
    bool french = false;      // a word of four letters or more French alone has
    bool code_piece = false;  // digits, letters no dictionary holds, or an abbreviation
    for (int k = first; joined && k < end; ++k) {
      const CFrTPPWord& word = sent->words[k];
      // Digits are a code's ("user_21"), as letters no dictionary holds are.
      code_piece = code_piece || word.category == kCategoryNumber;
      if (word.category != kCategoryWord) continue;
      const size_t letters = std::strlen(word.text);
      const bool short_piece = (letters <= 2 && !IsFunctionWord(word)) || NamesItsLetters(word);
      // A French word of three letters or fewer in small letters cut from an
      // identifier is an abbreviation there ("sin_port", "cciss_vol_status",
      // "si_value"), not the French word; but a function word between two
      // pieces joins a French phrase ("nom_de_variable", "suite_de_touches").
      // One in capitals keeps the loans of a constant's name French
      // ("SOL_SOCKET").
      const bool inner_function_word = k > first && k + 1 < end && IsFunctionWord(word);
      const bool abbreviation =
          language[k].language == WordLanguage::kFrench &&
          (short_piece || (letters <= 3 && !inner_function_word && !InCapitals(word) && !Capitalised(word)));
      english = english || language[k].language == WordLanguage::kEnglish || EnglishSpelling(language[k]);
      french = french || (language[k].language == WordLanguage::kFrench && !abbreviation);
      code_piece = code_piece || language[k].language == WordLanguage::kUnknown ||
                   language[k].language == WordLanguage::kOther || abbreviation;
    }
    // Beside an English piece (one the English trees read too: "namespaces"
    // of "user_namespaces"), the pieces English has too are English, the
    // function words among them ("SCHED_RESET_ON_FORK"), and a piece no
    // dictionary holds is read by the English letter trees when it is
    // shaped as English words are. Among code pieces (letters no dictionary
    // holds, abbreviations of two letters but French function words, and
    // those said by their letters: "rta_type", "st_mode", "tp_status",
    // "cpu_exclusive"), a dictionary's word of four letters or more that
    // English has too and that is no function word is the English one, but
    // a noun opening a name in small letters, that of a placeholder a French
    // text writes ("type_sf", "option_sf", "clef_msg"; not the verb of
    // "user_xattr"); a compound
    // French says as English does but for its vowels keeps its French
    // reading there ("imr_multiaddr"). A word of four letters or more that
    // French alone has keeps the whole French ("fichier_image",
    // "clef_msg"), as does a function word between two pieces
    // ("nom_de_variable").
    if (joined && !french && (english || code_piece)) {
      for (int k = first; k < end; ++k) {
        CFrTPPWord& word = sent->words[k];
        // A piece in capitals the rules spelled that the dictionary holds as
        // an English word of three letters or more is that word ("LC_ALL",
        // "INADDR_ANY", "MAP_32BIT"), as the other pieces are.
        if ((word.pron_source & kPronSourceSpelled) != 0 && InCapitals(word) && std::strlen(word.text) >= 3) {
          char key[kCfrTextSize] = {};
          ToAllLower(key, sizeof key, word.text);
          DictString entry{};
          TaggerDicData data{};
          if (SearchTaggerDic(key, &entry, 0) == 1 && ParseTaggerDicData(&data, entry.text) == 1 && data.english == 0) {
            const uint8_t* reading = data.english_word != 0 ? data.pron : data.english_reading;
            if (reading[0] != 0) {
              std::memcpy(language[k].reading, reading, sizeof language[k].reading);
              SayInEnglish(word, language[k]);
            }
          }
          continue;
        }
        if (language[k].language == WordLanguage::kEither) {
          char key[kCfrTextSize] = {};
          ToAllLower(key, sizeof key, word.text);
          DictString entry{};
          const bool placeholder_noun = k == first && !Capitalised(word) && word.dict_class1 != 0;
          // A plural the dictionary holds by its singular counts as held
          // ("LC_MESSAGES", "apt_preferences").
          char singular[kCfrTextSize] = {};
          std::memcpy(singular, key, sizeof singular);
          const size_t length = std::strlen(singular);
          const bool plural = length >= 5 && singular[length - 1] == 's';
          if (plural) singular[length - 1] = '\0';
          const bool held = SearchTaggerDic(key, &entry, 0) == 1 || (plural && SearchTaggerDic(singular, &entry, 0) == 1);
          if (english || (!placeholder_noun && std::strlen(word.text) >= 4 && !IsFunctionWord(word) && held)) {
            SayInEnglish(word, language[k]);
          }
        } else if (english && language[k].language == WordLanguage::kUnknown && LooksEnglish(word.text)) {
          ReadUnknownInEnglish(word, language[k], false);
        }
      }
    }
    first = end;
  }
}

namespace {

// Whether a word of four letters or more in small letters is written in open
// syllables: a vowel letter or none, then each consonant letter alone before
// one vowel letter, as names of other languages French reads as written are
// ("avahi", "amule", "kamoso"); not "guake", "elpa", "semver".
bool InOpenSyllables(std::string_view text) {
  const auto vowel = [](char c) { return std::strchr("aeiou", c) != nullptr; };
  if (text.size() < 4) return false;
  size_t at = vowel(text[0]) ? 1 : 0;
  for (; at < text.size(); at += 2) {
    const char consonant = text[at];
    if (consonant < 'a' || consonant > 'z' || vowel(consonant) || consonant == 'y' || consonant == 'w' ||
        at + 1 >= text.size() || !vowel(text[at + 1])) {
      return false;
    }
  }
  return true;
}

}  // namespace

void ReadUnknownBesideEnglish(CFrTPPSent* sent, WordEnglish* words, int count) {
  // The English words the dictionary gave, before any word turns.
  bool english[kCfrMaxWords] = {};
  for (int i = 0; i < count; ++i) english[i] = IsEnglish(words[i], sent->words[i]);
  for (int i = 0; i < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    // A capitalised French word (not one in capitals) between two
    // capitalised English ones is a word of an English title ("The
    // Extensible Markup Language", "Human Microbiome Project").
    const bool inside_title = words[i].language == WordLanguage::kFrench && i > 0 && i + 1 < count &&
                              Capitalised(word) && SmallLettersAfterFirst(word) &&
                              english[i - 1] && english[i + 1] &&
                              Capitalised(sent->words[i - 1]) && Capitalised(sent->words[i + 1]) &&
                              Joined(sent->words[i - 1], word) && Joined(word, sent->words[i + 1]);
    // A capitalised French infinitive in "-er" beside a capitalised English
    // word is an English agent noun in a name ("Network Disk Archiver",
    // "Sonic Visualiser", "Scaling Limiter").
    const bool agent_noun = words[i].language == WordLanguage::kFrench && Capitalised(word) &&
                            SmallLettersAfterFirst(word) && FrenchInfinitiveInEr(word);
    // So is one in small letters that ends a package tool's name after
    // "apt" or an English word ("apt-cacher", "apt-dater"): a French
    // compound joins no verb after such a piece.
    const bool tool_agent = words[i].language == WordLanguage::kFrench && !Capitalised(word) && i > 0 &&
                            word.hyphen_joined != 0 && FrenchInfinitiveInEr(word) &&
                            (i + 1 >= count || sent->words[i + 1].hyphen_joined == 0) &&
                            (english[i - 1] || zr_strcasecmp(sent->words[i - 1].text, "apt") == 0);
    if (words[i].language != WordLanguage::kUnknown && !inside_title && !agent_noun && !tool_agent) continue;
    bool beside = inside_title || tool_agent;
    for (const int other : {i - 1, i + 1}) {
      if (other < 0 || other >= count) continue;
      const CFrTPPWord& neighbour = sent->words[other];
      // A capitalised name the English letter trees read stands for an
      // English one beside a capitalised word ("OpenStack Compute").
      const bool guessed_name = words[other].language == WordLanguage::kEnglish && words[other].guessed &&
                                Capitalised(word) && Capitalised(neighbour) && SmallLettersAfterFirst(word) &&
                                SmallLettersAfterFirst(neighbour);
      if (!english[other] && !guessed_name) continue;
      // A word in capitals is no word of a name beside the infinitive, but
      // an argument's placeholder before the description it opens
      // ("--crypt-method METHOD Utiliser la méthode").
      if (agent_noun && InCapitals(neighbour)) continue;
      // A piece in small letters written in open syllables that a hyphen
      // joins to the English one is a name of its own the French rules read
      // as written ("amule-daemon", "avahi-daemon").
      if (words[i].language == WordLanguage::kUnknown && sent->words[std::max(i, other)].hyphen_joined != 0 &&
          InOpenSyllables(word.text)) {
        continue;
      }
      // After "the", English's article, a capitalised word is English too
      // ("Blocks of the Undead").
      const bool after_article = other == i - 1 && zr_strcasecmp(neighbour.text, "the") == 0;
      beside = beside || (Joined(sent->words[std::min(i, other)], sent->words[std::max(i, other)]) &&
                          (Capitalised(word) == Capitalised(neighbour) || after_article));
    }
    uint8_t pron[kCfrPronSize] = {};
    if (!beside || !ReadByEnglishLetters(word.text, pron, false)) continue;
    std::memcpy(word.pron, pron, sizeof pron);
    word.liaison_phone = 0;
    words[i].language = WordLanguage::kEnglish;
    words[i].guessed = true;
  }
}

}  // namespace qx::cfr
