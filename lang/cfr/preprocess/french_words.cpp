#include "lang/cfr/preprocess/french_words.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "core/dict/hash_db.h"
#include "core/runtime/zr_clib.h"
#include "lang/cfr/analysis/accents.h"
#include "lang/cfr/analysis/acronym_readings.h"
#include "lang/cfr/analysis/english_letters.h"
#include "lang/cfr/analysis/letter_fold.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/cfr/analysis/tagger_dict.h"
#include "lang/cfr/analysis/word_pron.h"
#include "lang/cfr/preprocess/tpp_record.h"
#include "lang/cfr/preprocess/tpp_tables.h"
#include "lang/cfr/preprocess/tpp_utils.h"

namespace qx::cfr {

namespace {

// Phone codes of the elided consonants.
constexpr uint8_t kElidedS = 74;
constexpr uint8_t kElidedD = 23;
constexpr uint8_t kElidedZh = 99;
constexpr uint8_t kElidedL = 54;
constexpr uint8_t kElidedM = 55;
constexpr uint8_t kElidedN = 56;
constexpr uint8_t kElidedT = 76;
constexpr uint8_t kElidedK = 53;

uint8_t AsciiLower(uint8_t c) { return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c - 'A' + 'a') : c; }

bool AsciiUpper(uint8_t c) { return c >= 'A' && c <= 'Z'; }

// Whether a word is a capital and small letters a to z ("Meme").
bool CapitalisedOnly(const char* text) {
  if (!AsciiUpper(static_cast<uint8_t>(text[0])) || text[1] == '\0') return false;
  for (const char* c = text + 1; *c != '\0'; ++c) {
    if (*c < 'a' || *c > 'z') return false;
  }
  return true;
}
bool AsciiLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Looks the folded text up; true with `data` when the entry has a pronunciation.
bool LookUp(const char* text, TaggerDicData* data) {
  return CFRTPP_FindWord(text, data) && data->pron[0] != 0;
}

// LookUp, and for a plural in "s" the singular it is read through ("d'outils").
bool LookUpOrSingular(const char* text, TaggerDicData* data) {
  if (LookUp(text, data)) return true;
  const size_t length = std::strlen(text);
  if (length < 3 || length >= kCfrTextSize || (text[length - 1] != 's' && text[length - 1] != 'S')) return false;
  char singular[kCfrTextSize] = {};
  std::memcpy(singular, text, length - 1);
  return LookUp(singular, data) && data->english == 0;
}

// LookUpOrSingular for the word after an elided article or pronoun, and for
// one in small letters written without its accents that the dictionary
// lacks, its one accented form ("l'hopital": l'hôpital).
// After the article "l'" or the preposition "d'" a noun stands: of a noun
// and a participle written alike without accents, the noun ("d'equipe":
// "équipe", not "équipé").
bool LookUpElided(const char* text, TaggerDicData* data, bool noun_follows) {
  if (LookUpOrSingular(text, data)) return true;
  char key[kCfrTextSize] = {};
  char accented[kCfrTextSize] = {};
  ToAllLower(key, sizeof key, text);
  return std::strcmp(key, text) == 0 && FindAccentedForm(key, accented, sizeof accented, noun_follows ? "la" : nullptr) &&
         LookUp(accented, data) && data->english == 0;
}

uint32_t CategoryOf(const TaggerDicData& data) { return data.english != 0 ? kCategoryEnglish : kCategoryWord; }

// A one-letter word other than "à" and "y", or a word of letters without a
// vowel letter: read from the dictionary, else spelled.
bool IsSpellingCandidate(const CFrTPPToken& token) {
  if (token.length == 1) {
    const uint8_t c = AsciiLower(static_cast<uint8_t>(token.text[0]));
    return c != 0xE0 && c != 'y';
  }
  return IsAllAlpha(token.text) != 0 && GetVowelNumber(token.text) == 0;
}

bool IsAsciiVowelLetter(uint8_t c) { return std::strchr("AEIOUY", c) != nullptr && c != 0; }

// Whether two consonant letters can close a word said aloud: a final s
// after any ("ACTS"), or a pair that closes English and French syllables
// alike ("LAPACK", "GIMP", "FIRST").
bool ClosesWord(const char* pair) {
  if (pair[1] == 'S') return true;
  static constexpr const char* kPairs[] = {"CK", "ST", "SK", "FT", "PT", "NT", "ND", "NK",
                                           "MP", "LT", "LD", "LK", "RT", "RD", "RK", "RM", "RN"};
  return std::any_of(std::begin(kPairs), std::end(kPairs),
                     [pair](const char* closing) { return pair[0] == closing[0] && pair[1] == closing[1]; });
}

// Whether a word of four capitals is a vowel, two stops and a vowel that
// no French or English syllable break holds ("OCDE", "ACPI", "OGDI"): its
// letters are named, whatever reading a dictionary gives it. "CT" and "PT"
// are said ("ACTA"), and so is a doubled stop ("ABBA"); longer names join
// syllables ("GEDCOM", "NETGEN").
bool HoldsStopsApart(const char* text, size_t length) {
  static constexpr const char* kStops = "BCDGKPQT";
  const auto stop = [](char c) { return std::strchr(kStops, c) != nullptr; };
  if (length != 4 || !IsAsciiVowelLetter(static_cast<uint8_t>(text[0])) ||
      !IsAsciiVowelLetter(static_cast<uint8_t>(text[3])) || !stop(text[1]) || !stop(text[2])) {
    return false;
  }
  const bool said = (text[1] == 'C' || text[1] == 'P') && text[2] == 'T';
  return !said && text[1] != text[2];
}

// Whether a word in capitals can be said as a French word: its consonants
// come one by one or in pairs that open a syllable ("CEGEP", "UNESCO",
// "FIFA") or close one before the next ("OPEP", "ALENA"); "LDAP", "ATK" and
// "KDE" cannot.
bool SayableInCapitals(const char* text, size_t length) {
  if (EndsInSyllabicL(text, length)) return SayableInCapitals(text, length - 1);
  size_t run = 0;
  for (size_t i = 0; i <= length; ++i) {
    const auto c = i < length ? static_cast<uint8_t>(text[i]) : uint8_t{0};
    if (c != 0 && !IsAsciiVowelLetter(c)) {
      ++run;
      continue;
    }
    const size_t first = i - run;
    const bool opens = run == 2 && ((std::strchr("LR", text[i - 1]) != nullptr &&
                                     std::strchr("BCDFGKPTV", text[i - 2]) != nullptr) ||
                                    (text[i - 2] == 'S' && std::strchr("CKPT", text[i - 1]) != nullptr));
    if (run > 2 || (run == 2 && first == 0 && !opens) || (run == 2 && c == 0 && !ClosesWord(text + i - 2))) {
      return false;
    }
    run = 0;
  }
  return true;
}

// Whether a word in capitals doubles a vowel letter no French or English
// word doubles ("SAAQ", "AAIP", "UUID"): its letters are named.
bool DoublesAVowel(const char* text, size_t length) {
  for (size_t i = 1; i < length; ++i) {
    if (text[i] == text[i - 1] && std::strchr("AIU", text[i]) != nullptr) return true;
  }
  return false;
}

// A word of two or more capital letters the dictionary does not know, read
// letter by letter when it is short ("PID", "ESR"), cannot be said as a
// word ("LDAP") or doubles a vowel letter ("SAAQ"); "UQAM" and "NASA" are
// said as words, and so are longer names in capitals ("HISTFILESIZE"),
// which are words run together. Of
// three letters or fewer, one the dictionary holds only as a name read in
// French (class 2 alone, no singular mark: "AVR", "SPI") is spelled too, and
// so is one no word could be said like ("ATM", not the unit "atm"); a
// French word ("BAC") or an English name ("JOE") is read. A consonant, a
// vowel and a last m or n are said as a word ("RAM", "SIM", "WAN"). Two
// stops together between vowels are letters, known or not ("OCDE").
bool IsAcronymToSpell(const char* text, size_t length, TaggerDicData* data) {
  if (length < 2) return false;
  for (size_t i = 0; i < length; ++i) {
    if (!AsciiUpper(static_cast<uint8_t>(text[i]))) return false;
  }
  if (SaidAsSyllable(text, length)) return false;
  // Capitals without a vowel letter are letters, whatever word the
  // dictionary spells so ("HMM", not the interjection).
  if (std::none_of(text, text + length, [](char c) { return IsAsciiVowelLetter(static_cast<uint8_t>(c)); })) {
    return true;
  }
  if (LookUp(text, data)) {
    return (length <= 3 && data->plural == 0 && data->english == 0 &&
            (((data->class1 & ~16) == 2 && data->class2 == 0) || !SayableInCapitals(text, length))) ||
           HoldsStopsApart(text, length);
  }
  return length <= 3 || (length <= 6 && (!SayableInCapitals(text, length) || DoublesAVowel(text, length))) ||
         HoldsStopsApart(text, length);
}

// Whether a word is two capitals or more and a small s, an acronym's
// plural ("GPUs"); its capitals in `capitals` (kCfrTextSize bytes).
bool AcronymPlural(const char* text, char* capitals) {
  size_t count = 0;
  while (count + 1 < kCfrTextSize && AsciiUpper(static_cast<uint8_t>(text[count]))) ++count;
  if (count < 2 || text[count] != 's' || text[count + 1] != '\0') return false;
  std::memcpy(capitals, text, count);
  capitals[count] = '\0';
  return true;
}

bool IsAcronymToSpell(const CFrTPPToken& token, TaggerDicData* data) {
  return IsAcronymToSpell(token.text, token.length, data);
}

// Whether a piece in capitals of a constant's name joined by underscores is
// said as a word: such pieces are English words cut short ("SCHED" of
// "SCHED_FIFO", "UNSPEC", "INADDR", "TRUNC", "ENV", "MAP"), said as written
// wherever English spelling could say them, where a French acronym of the
// same letters is named. Three letters or more with a vowel letter; the
// consonants run as an English word's do: at the head one, a pair that opens
// a syllable or a consonant and its h ("SCHED", "THREAD"), inside up to
// three when the last one or two open the next syllable ("UNSPEC",
// "INADDR"), at the tail one or a pair that closes a word ("TRUNC", "ENV").
// Of three letters, a vowel between two consonants, a vowel after a
// consonant and a consonant, or a vowel before a closing pair; a vowel
// before a doubled vowel ("OOB") or letters the dictionary names ("PID")
// are named, as are the pieces with stops apart ("OCDE").
bool SaidInConstantName(const char* text, size_t length) {
  if (length < 3 || length >= kCfrTextSize) return false;
  const auto vowel = [](char c) { return IsAsciiVowelLetter(static_cast<uint8_t>(c)); };
  if (std::any_of(text, text + length, [](char c) { return !AsciiUpper(static_cast<uint8_t>(c)); }) ||
      std::none_of(text, text + length, vowel) || DoublesAVowel(text, length) || HoldsStopsApart(text, length)) {
    return false;
  }
  const auto in = [](const char* set, char c) { return c != '\0' && std::strchr(set, c) != nullptr; };
  // A pair that opens a syllable: a stop or f before l or r, s before a
  // stop, a consonant before its h.
  const auto opens = [&in](char first, char second) {
    return (in("LR", second) && in("BCDFGKPTV", first)) || (first == 'S' && in("CKPTLMNW", second)) ||
           (second == 'H' && in("CSTPW", first));
  };
  const auto closes = [&in](char first, char second) {
    const char pair[2] = {first, second};
    return ClosesWord(pair) || (first == 'N' && in("CVG", second)) || (first == 'C' && second == 'H') ||
           (first == second && in("LS", first));
  };
  if (length == 3) {
    const bool shaped = (!vowel(text[0]) && vowel(text[1]) && !vowel(text[2])) ||
                        (!vowel(text[0]) && vowel(text[1]) && vowel(text[2])) ||
                        (vowel(text[0]) && !vowel(text[1]) && vowel(text[2])) ||
                        (vowel(text[0]) && !vowel(text[1]) && !vowel(text[2]) && closes(text[1], text[2]));
    if (!shaped) return false;
    TaggerDicData data{};
    if (LookUp(text, &data)) {
      const size_t n = strnlen(reinterpret_cast<const char*>(data.pron), sizeof data.pron);
      const auto said_vowels = std::count_if(data.pron, data.pron + n, [](uint8_t phone) {
        return IsVowelPhone(phone) && phone != Ph("J") && phone != Ph("W") && phone != Ph("WJ");
      });
      if (said_vowels > std::count_if(text, text + length, vowel)) return false;
    }
    return true;
  }
  size_t i = 0;
  while (i < length) {
    if (vowel(text[i])) {
      ++i;
      continue;
    }
    const size_t first = i;
    while (i < length && !vowel(text[i])) ++i;
    const size_t run = i - first;
    const char* c = text + first;
    if (first == 0) {
      const bool ok = run == 1 || (run == 2 && opens(c[0], c[1])) ||
                      (run == 3 && c[0] == 'S' && opens(c[1], c[2]) && in("CPT", c[1]));
      if (!ok || i == length) return false;
    } else if (i == length) {
      if (run > 2 || (run == 2 && !closes(c[0], c[1]))) return false;
    } else if (run == 3) {
      if (!opens(c[1], c[2]) && !closes(c[0], c[1])) return false;
    } else if (run > 3) {
      return false;
    }
  }
  return true;
}

// "Ms" before a capitalised word: the letters of Microsoft before an English
// word the dictionary holds ("Ms Word": M S), else the title of a woman
// ("Ms Tremblay": madame); nullptr before anything else.
const char* ReadMsBeforeName(const char* next) {
  char word[kCfrTextSize] = {};
  size_t length = 0;
  while (length + 1 < sizeof word && AsciiLetter(static_cast<uint8_t>(next[length]))) {
    word[length] = next[length];
    ++length;
  }
  if (length < 2 || !AsciiUpper(static_cast<uint8_t>(word[0])) ||
      std::any_of(word + 1, word + length, [](char c) { return AsciiUpper(static_cast<uint8_t>(c)); })) {
    return nullptr;
  }
  TaggerDicData data{};
  return LookUp(word, &data) && (data.english != 0 || data.english_word != 0) ? "Ms" : "madame";
}

// The English function word a piece of two capitals of a constant's name
// is ("IN_MODIFY", "SOCK_DIAG_BY_FAMILY", "NO_NEW_PRIVS"), said as English
// says it, or nullptr.
const uint8_t* ConstantFunctionWord(const char* text) {
  static constexpr struct {
    const char* text;
    uint8_t pron[4];
  } kWords[] = {
      {"AT", {Ph("A1"), Ph("T"), 0, 0}},  {"BY", {Ph("B"), Ph("A1"), Ph("J"), 0}}, {"IN", {Ph("IH1"), Ph("N"), 0, 0}},
      {"NO", {Ph("N"), Ph("O1"), 0, 0}},  {"OF", {Ph("AO1"), Ph("F"), 0, 0}},     {"ON", {Ph("AO1"), Ph("N"), 0, 0}},
      {"TO", {Ph("T"), Ph("U1"), 0, 0}}, {"UP", {Ph("OE1"), Ph("P"), 0, 0}},
  };
  for (const auto& word : kWords) {
    if (std::strcmp(word.text, text) == 0) return word.pron;
  }
  return nullptr;
}

// Whether a token of two letters or more is a piece of an identifier: an
// underscore joins it to the letters or digits before or after it
// ("SCHED_FIFO", "AF_UNSPEC", "time_ms").
bool InConstantName(const CFrTPPToken& token, const char* sentence, uint32_t start, uint32_t end) {
  const auto alnum = [](uint8_t c) { return AsciiLetter(c) || (c >= '0' && c <= '9'); };
  const auto* bytes = reinterpret_cast<const uint8_t*>(sentence);
  const bool before = start >= 2 && bytes[start - 1] == '_' && alnum(bytes[start - 2]);
  const bool after = bytes[end] == '_' && alnum(bytes[end + 1]);
  return token.length >= 2 && (before || after);
}

// Whether an entry's reading says more vowels than its text writes vowel
// letters: it names letters ("ok": o, ké), as no word read from its spelling
// does.
bool NamesMoreVowels(const char* text, const TaggerDicData& data) {
  const size_t n = strnlen(reinterpret_cast<const char*>(data.pron), sizeof data.pron);
  const auto said = std::count_if(data.pron, data.pron + n, [](uint8_t phone) {
    return IsVowelPhone(phone) && phone != Ph("J") && phone != Ph("W") && phone != Ph("WJ");
  });
  const auto written = std::count_if(text, text + std::strlen(text),
                                     [](char c) { return IsAsciiVowelLetter(static_cast<uint8_t>(c)); });
  return said > written;
}

// Whether word `k` is the last piece of a mixed-case word cut at its
// capitals, after a piece that ends in a small letter with no hyphen
// between them: the pieces of one such word share its source, and no piece
// of it follows.
bool EndsMixedCaseWord(const CFrTPPSent& record, int32_t k) {
  const CFrTPPWord& word = record.words[k];
  const CFrTPPWord& before = record.words[k - 1];
  const size_t length = strnlen(before.text, kCfrTextSize);
  if (before.start != word.start || before.end != word.end || word.hyphen_joined != 0 || length == 0 ||
      before.text[length - 1] < 'a' || before.text[length - 1] > 'z') {
    return false;
  }
  return k + 1 >= record.word_count || record.words[k + 1].start != word.start;
}

// The pieces in capitals of a hyphenated or mixed-case word written since
// word `first` that are acronyms: spelled when the dictionary does not read
// them as written, have no vowel letter ("PMH"), have three letters that
// are not a consonant, a vowel and a consonant ("OAI-PMH", "CatDVI"; "NAT"
// of "NAT-PMP" is said as a word) or more letters that cannot be said as a
// word ("uWSGI"), or that the acronym table names ("AL" of "OpenAL", "OS"
// of "macOS"). Two different vowel letters are
// named whatever word the dictionary spells so ("IO" of "StringIO", "UI" of
// "CryptUI"); "II" is left to be read as the numeral it is.
void SpellAcronymPieces(CFrTPPSent* record, int32_t first) {
  const auto vowel = [](char c) { return IsAsciiVowelLetter(static_cast<uint8_t>(c)); };
  for (int32_t k = std::max(first, int32_t{0}); k < record->word_count; ++k) {
    CFrTPPWord& word = record->words[k];
    const char* text = word.text;
    const size_t length = strnlen(text, kCfrTextSize);
    if (word.class2 == 'D' && length == 2 && vowel(text[0]) && vowel(text[1]) && text[0] != text[1]) {
      word.class2 = 'S';
      continue;
    }
    // A piece the acronym table names ("AL" of "OpenAL") is named here too.
    if (const AcronymReading* acronym = FindAcronymReading(text);
        word.class2 == 'D' && acronym != nullptr && acronym->pron[0] == 0) {
      word.class2 = 'S';
      continue;
    }
    // Two capitals ending a mixed-case word after its small letters are an
    // acronym glued to a name ("ProDA", "GnuPG"), whatever French word the
    // dictionary spells so ("da"); an English word is said, and so is an
    // entry that already names letters, saying more vowels than are written
    // ("KaraOK": o, ké).
    TaggerDicData data{};
    if (word.class2 == 'D' && length == 2 && k > first && k >= 1 && AsciiUpper(static_cast<uint8_t>(text[0])) &&
        AsciiUpper(static_cast<uint8_t>(text[1])) && EndsMixedCaseWord(*record, k) &&
        !(LookUp(text, &data) && (data.english != 0 || data.english_word != 0 || NamesMoreVowels(text, data)))) {
      word.class2 = 'S';
      continue;
    }
    if (word.class2 != 'D' || !IsAcronymToSpell(text, length, &data)) continue;
    const bool said_as_word = length == 3 && !vowel(text[0]) && vowel(text[1]) && !vowel(text[2]);
    if (std::none_of(text, text + length, vowel) || (length == 3 && !said_as_word) ||
        (length > 3 && !SayableInCapitals(text, length))) {
      word.class2 = 'S';
    }
  }
  // Two capitals a hyphen joins to an acronym spelled are letters of a
  // code too ("CE-MS", "LA-PCM", "AES-NI"), whatever French word the
  // dictionary spells so ("ce", "la", "ni"); not an English function word
  // of a constant's name.
  const auto spelled_acronym = [](const CFrTPPWord& other) {
    return other.class2 == 'S' && std::all_of(other.text, other.text + strnlen(other.text, kCfrTextSize),
                                              [](char c) { return AsciiUpper(static_cast<uint8_t>(c)); });
  };
  for (int32_t k = std::max(first, int32_t{0}); k < record->word_count; ++k) {
    CFrTPPWord& word = record->words[k];
    const char* text = word.text;
    if (word.class2 != 'D' || strnlen(text, kCfrTextSize) != 2 || !AsciiUpper(static_cast<uint8_t>(text[0])) ||
        !AsciiUpper(static_cast<uint8_t>(text[1])) || ConstantFunctionWord(text) != nullptr) {
      continue;
    }
    const bool after = k > first && word.hyphen_joined != 0 && spelled_acronym(record->words[k - 1]);
    const bool before = k + 1 < record->word_count && record->words[k + 1].hyphen_joined != 0 &&
                        spelled_acronym(record->words[k + 1]);
    if (after || before) word.class2 = 'S';
  }
}

// A conjunction elided before a vowel ("lorsqu'il", "puisqu'on",
// "jusqu'à"): the word in "que" said without its final e, then the rest.
// Writes one word when the rest is in the dictionary, else the conjunction's
// word and the rest's; 1 when the token is such a word and is written, 0
// when the record is full, -1 otherwise.
int32_t WriteElidedConjunction(CFrTPPSent* record, const char* text, uint32_t start, uint32_t end) {
  const char* apostrophe = std::strchr(text, '\'');
  if (apostrophe == nullptr || apostrophe[1] == '\0') return -1;
  const size_t before = static_cast<size_t>(apostrophe - text);
  if (before < 3 || before + 2 > kCfrTextSize || AsciiLower(static_cast<uint8_t>(text[before - 2])) != 'q' ||
      AsciiLower(static_cast<uint8_t>(text[before - 1])) != 'u') {
    return -1;
  }
  char whole[kCfrTextSize] = {};
  std::memcpy(whole, text, before);
  whole[before] = 'e';
  TaggerDicData conjunction{};
  if (!LookUp(whole, &conjunction)) return -1;
  size_t n = std::strlen(reinterpret_cast<const char*>(conjunction.pron));
  if (n > 0 && (conjunction.pron[n - 1] == Ph("AX0") || conjunction.pron[n - 1] == Ph("AQ0"))) {
    conjunction.pron[--n] = 0;
  }
  TaggerDicData rest{};
  if (LookUpOrSingular(apostrophe + 1, &rest)) {
    uint8_t pron[kCfrPronSize] = {};
    std::memcpy(pron, conjunction.pron, n);
    const size_t m = std::min(std::strlen(reinterpret_cast<const char*>(rest.pron)), kCfrMaxPronLength - n);
    std::memcpy(pron + n, rest.pron, m);
    if (InsertPron2Sent(record, text, pron, start, end, 'A', 'U', kCategoryWord) == 0) return 0;
    record->words[record->word_count - 1].elision = 1;
    return 1;
  }
  whole[before] = '\0';
  if (InsertPron2Sent(record, whole, conjunction.pron, start, end, 'A', 'U', kCategoryWord) == 0) return 0;
  return InsertWord2Sent(record, apostrophe + 1, start, end, 'A', 'D', kCategoryWord) == 0 ? 0 : 1;
}

}  // namespace

bool CFRTPP_ReadCapitalsAndVersion(const char* text, size_t length, uint8_t* pron) {
  if (length < 3 || length + 1 > kCfrTextSize || text[length - 1] != 'v') return false;
  char capitals[kCfrTextSize] = {};
  std::memcpy(capitals, text, length - 1);
  TaggerDicData data{};
  if (!std::all_of(capitals, capitals + length - 1, [](char c) { return AsciiUpper(static_cast<uint8_t>(c)); })) {
    return false;
  }
  uint8_t head[kCfrPronSize] = {};
  if (IsAcronymToSpell(capitals, length - 1, &data)) {
    GetPron4SpellOut(head, capitals);
  } else if (LookUp(capitals, &data)) {
    std::memcpy(head, data.pron, strnlen(reinterpret_cast<const char*>(data.pron), kCfrMaxPronLength));
  } else {
    return false;
  }
  const char letter[2] = {text[length - 1], '\0'};
  uint8_t tail[kCfrPronSize] = {};
  GetPron4SpellOut(tail, letter);
  const size_t first = strnlen(reinterpret_cast<const char*>(head), kCfrMaxPronLength);
  const size_t second = strnlen(reinterpret_cast<const char*>(tail), kCfrMaxPronLength);
  if (first == 0 || second == 0 || first + 1 + second > static_cast<size_t>(kCfrMaxPronLength)) return false;
  std::memcpy(pron, head, first);
  pron[first] = kPronWordBreak;
  std::memcpy(pron + first + 1, tail, second);
  pron[first + 1 + second] = 0;
  return true;
}

bool CFRTPP_ReadTableAcronym(const char* text, uint8_t* pron) {
  const AcronymReading* acronym = FindAcronymReading(text);
  if (acronym == nullptr || acronym->pron[0] == 0) return false;
  const size_t n = strnlen(reinterpret_cast<const char*>(acronym->pron.data()), acronym->pron.size());
  std::memcpy(pron, acronym->pron.data(), n);
  pron[n] = 0;
  return true;
}

bool CFRTPP_TableNamesLetters(const char* text) {
  const AcronymReading* acronym = FindAcronymReading(text);
  return acronym != nullptr && acronym->pron[0] == 0;
}

bool CFRTPP_NamesCapitalsBeforeDigits(const char* text, size_t length) {
  if (length < 3 || length + 1 > kCfrTextSize) return true;
  char capitals[kCfrTextSize] = {};
  std::memcpy(capitals, text, length);
  if (const AcronymReading* acronym = FindAcronymReading(capitals); acronym != nullptr) return acronym->pron[0] == 0;
  TaggerDicData data{};
  return IsAcronymToSpell(capitals, length, &data);
}

namespace {

// Whether a word is the elided "je" texted without its apostrophe against
// the verb or pronoun after it ("jvais", "Jsuis", "jpense", "jte"): a j,
// then in small letters one of the words most often so texted or an object
// pronoun; or a j in small letters, or a capital J opening the sentence,
// then a French verb's form of the dictionary that is no noun, adjective or
// name, where no dictionary holds the whole word. Other words after a j
// are names as often ("jzip", "jdupes", "jtag"). `rest` gets that word's
// entry.
bool TextedElidedJe(const char* text, bool opens_sentence, TaggerDicData* rest) {
  static constexpr const char* kTexted[] = {
      "comprends", "connais", "crois", "dis",  "dois", "fais", "la",  "le",  "les",  "lui",
      "me",        "mets",    "parle", "pars", "passe", "pense", "peux", "prends", "sais", "sors",
      "suis",      "te",      "trouve", "vais", "veux", "viens", "vois"};
  static constexpr const char* kObjectPronouns[] = {"leur", "ne", "se"};
  if (text[0] != 'j' && text[0] != 'J') return false;
  const char* word = text + 1;
  const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  if (word[0] == '\0' || std::strchr("aeiouyh", word[0]) != nullptr || !std::all_of(word, word + std::strlen(word), lower)) {
    return false;
  }
  const auto is = [word](const char* listed) { return std::strcmp(word, listed) == 0; };
  if (std::any_of(std::begin(kTexted), std::end(kTexted), is) ||
      std::any_of(std::begin(kObjectPronouns), std::end(kObjectPronouns), is)) {
    return LookUp(word, rest) && rest->english == 0;
  }
  // Words of two letters and the function words that take no class are no
  // verb's form ("jni" is a library's name, not "j'ni").
  static constexpr const char* kFunctionWords[] = {"car",  "ces",  "dans", "des", "donc", "mais", "mes", "mon",
                                                   "nos",  "par",  "pas",  "pour", "que", "qui",  "sans", "ses",
                                                   "son",  "sur",  "tes",  "ton",  "tous", "tout", "vos"};
  TaggerDicData whole{};
  if (std::strlen(word) < 3 || std::any_of(std::begin(kFunctionWords), std::end(kFunctionWords), is) ||
      (text[0] == 'J' && !opens_sentence) || LookUp(text, &whole)) {
    return false;
  }
  return LookUp(word, rest) && rest->english == 0 && rest->english_word == 0 && rest->english_reading[0] == 0 &&
         rest->class1 == 0;
}

// The elided pronoun and "en" texted as one word without the apostrophe
// ("tu men dois", "il sen va", "Ten veux-tu", "jen ai"): "men", "ten", "sen"
// or "jen" in small letters after a subject pronoun or "ne", or opening the
// sentence, capitalised too, before a word in small letters. Elsewhere they
// are words or names ("Nine Men's Morris", "Amartya Sen", "Jen Psaki");
// "jen" in small letters, no word, is the pronouns after any word too. With
// no subject before, the word after must be a French one ("Men in Black").
// Returns the elided consonant, else 0.
uint8_t TextedElidedEn(const CFrTPPSent& record, const CFrTPPToken& token, const char* text) {
  if (token.length != 3 || token.text[1] != 'e' || token.text[2] != 'n') return 0;
  uint8_t consonant = 0;
  switch (token.text[0] | 0x20) {
    case 'm': consonant = kElidedM; break;
    case 't': consonant = kElidedT; break;
    case 's': consonant = kElidedS; break;
    case 'j': consonant = kElidedZh; break;
    default: return 0;
  }
  const bool capital = AsciiUpper(static_cast<uint8_t>(token.text[0]));
  const bool opens = record.word_count == 0;
  if (capital && !opens) return 0;
  // The word after, in small letters: a verb or the pronoun "y".
  const size_t span = strnlen(text, 80);
  size_t i = std::min<size_t>(token.consumed, span);
  while (i < span && (text[i] == ' ' || text[i] == '\t')) ++i;
  const auto next = static_cast<uint8_t>(text[i]);
  if (!((next >= 'a' && next <= 'z') || (next >= 0xE0 && next != 0xF7))) return 0;
  // "j'en a" is no French: "Jen a dit" names someone.
  if (consonant == kElidedZh && next == 'a' && !AsciiLetter(static_cast<uint8_t>(text[i + 1]))) return 0;
  char after[kCfrTextSize] = {};
  size_t n = 0;
  while (n + 1 < sizeof after && i + n < span && static_cast<uint8_t>(text[i + n]) >= 'a' &&
         (AsciiLetter(static_cast<uint8_t>(text[i + n])) || static_cast<uint8_t>(text[i + n]) >= 0xE0)) {
    after[n] = text[i + n];
    ++n;
  }
  // "en" is the last of the object pronouns before the verb: an object
  // pronoun after it, elided or whole, shows a name or word ("Jen m'a
  // appel�", "Jen le sait").
  static constexpr const char* kObjects[] = {"me", "te", "se", "le", "la", "les", "lui", "leur", "nous", "vous"};
  const auto after_char = i + n < span ? static_cast<uint8_t>(text[i + n]) : 0;
  if ((n == 1 && (after_char == '\'' || after_char == 0x92)) ||
      std::any_of(std::begin(kObjects), std::end(kObjects),
                  [&after](const char* word) { return std::strcmp(after, word) == 0; })) {
    return 0;
  }
  // Without a subject before, the word after must be French, no English
  // word ("Men in Black").
  if (opens || (consonant == kElidedZh && !capital)) {
    TaggerDicData data{};
    const bool french = LookUp(after, &data) && data.english == 0 && data.english_word == 0 &&
                        data.english_reading[0] == 0;
    return french ? consonant : 0;
  }
  const CFrTPPWord& before = record.words[record.word_count - 1];
  static constexpr const char* kSubjects[] = {"je",   "tu",   "il", "elle", "on",            "ils", "elles",
                                              "nous", "vous", "ca", "qui",  ("\xE7" "a"), "ne"};
  const bool subject = std::any_of(std::begin(kSubjects), std::end(kSubjects),
                                   [&before](const char* word) { return zr_strcasecmp(before.text, word) == 0; });
  return subject && before.end + 1 >= token.start && before.end <= token.start ? consonant : 0;
}

}  // namespace

bool CFRTPP_FindWord(const char* text, TaggerDicData* data) {
  char key[kCfrTextSize];
  ToAllLower(key, sizeof(key), text);
  DictString value{};
  if (SearchTaggerDic(key, &value, 0) != 1) return false;
  *data = TaggerDicData{};
  ParseTaggerDicData(data, value.text);
  return true;
}

void CFRTPP_SetElidedPron(CFrTPPWord* word, uint8_t consonant, const uint8_t* pron, size_t pron_size) {
  const size_t n = std::min(strnlen(reinterpret_cast<const char*>(pron), pron_size),
                            static_cast<size_t>(kCfrMaxPronLength - 1));
  word->pron[0] = consonant;
  std::memcpy(word->pron + 1, pron, n);
  word->pron[n + 1] = 0;
  word->class2 = 'U';
  word->elision = 1;
}

uint8_t CFRTPP_IsElisionWord(const char* text) {
  if (text == nullptr) return 0;
  const char* apostrophe = std::strchr(text, '\'');
  if (apostrophe == nullptr || apostrophe == text || apostrophe[1] == '\0') return 0;
  const size_t before = static_cast<size_t>(apostrophe - text);
  if (before == 2 && AsciiLower(static_cast<uint8_t>(text[0])) == 'q' &&
      AsciiLower(static_cast<uint8_t>(text[1])) == 'u') {
    return kElidedK;
  }
  if (before != 1) return 0;
  switch (AsciiLower(static_cast<uint8_t>(text[0]))) {
    case 'c':
    case 's': return kElidedS;
    case 'd': return kElidedD;
    case 'j': return kElidedZh;
    case 'l': return kElidedL;
    case 'm': return kElidedM;
    case 'n': return kElidedN;
    case 't': return kElidedT;
    default: return 0;
  }
}

namespace {

// Where the "TeX" or "LaTeX" that ends a longer name starts, else `length`.
int32_t TypesetterSuffix(const char* text, int32_t length) {
  const auto ends_with = [&](const char* suffix) {
    const auto n = static_cast<int32_t>(std::strlen(suffix));
    return length > n && std::strncmp(text + length - n, suffix, static_cast<size_t>(n)) == 0;
  };
  if (ends_with("LaTeX")) return length - 5;
  return ends_with("TeX") ? length - 3 : length;
}

}  // namespace

int32_t CFRTPP_IsMixedWord(const char* text, int32_t length) {
  if (text == nullptr || length <= 0) return 0;
  const auto* s = reinterpret_cast<const uint8_t*>(text);
  bool mixed = false;
  int previous = 0;  // 1 upper, 2 lower
  for (int32_t i = 0; i < length && s[i] != 0; ++i) {
    int current = 0;
    if (IsFrenchUpper(s[i])) current = 1;
    if (IsFrenchLower(s[i])) current = 2;
    if (current == 0) continue;
    if (previous != 0 && current != previous) mixed = true;
    previous = current;
  }
  if (!mixed) return 0;
  for (int32_t i = 0; i < length && s[i] != 0; ++i) {
    if (AsciiLetter(s[i])) continue;
    if (s[i] == '\'') {
      const bool before_s = i + 2 < length && s[i + 1] == 's' && AsciiUpper(s[i + 2]);
      const bool after_s = i > 0 && s[i - 1] == 's' && i + 1 < length && AsciiUpper(s[i + 1]);
      if (before_s || after_s) continue;
    }
    return 0;
  }
  return 1;
}

void CFRTPP_SplitWord4MixedWord(char* piece, const char* text, int32_t* position, int32_t length) {
  piece[0] = '\0';
  if (text == nullptr || position == nullptr || *position >= length) return;
  const auto* s = reinterpret_cast<const uint8_t*>(text);
  int32_t i = *position;
  size_t n = 0;
  const auto put = [&](uint8_t c) {
    if (n + 1 < kCfrTextSize) piece[n++] = static_cast<char>(c);
  };
  // The typesetter's name that ends a name built on it ("BibTeX", "pdfTeX",
  // "XeLaTeX", "BibLaTeX") is one piece, said as it is alone, not cut at
  // its capitals into "Te" and "X".
  const int32_t tex = TypesetterSuffix(text, length);
  if (i >= tex) {
    while (i < length && s[i] != 0) put(s[i++]);
    piece[n] = '\0';
    *position = i;
    return;
  }
  bool upper = AsciiUpper(s[i]);
  put(s[i++]);
  while (i < length && s[i] != 0 && i != tex) {
    const uint8_t c = s[i];
    if (upper) {
      put(c);
      upper = AsciiUpper(c);
      ++i;
      continue;
    }
    if (AsciiLetter(c) && !AsciiUpper(c)) {
      put(c);
      ++i;
      continue;
    }
    if (c == '\'' && i + 2 < length && s[i + 1] == 's' && AsciiUpper(s[i + 2])) {
      put(c);
      put('s');
      i += 2;
      break;
    }
    if (c == '\'' && i > 0 && s[i - 1] == 's' && i + 1 < length && AsciiUpper(s[i + 1])) {
      ++i;
      break;
    }
    break;
  }
  piece[n] = '\0';
  *position = i;
}

namespace {

// An elided verb before an inverted subject ("n'est-il", "n'ont-elles")
// takes the elided consonant and the dictionary's reading of the rest, as
// it does alone, so that it keeps its liaison with the subject.
// A lone small e that opens a hyphenated word before a piece of small
// letters is the English e- of "electronic", said i ("e-books", "les
// e-books", "d'e-books"), not the French letter.
void ReadElectronicHead(CFrTPPSent* record, int32_t first) {
  if (first < 0 || first + 1 >= record->word_count) return;
  CFrTPPWord& word = record->words[first];
  const CFrTPPWord& next = record->words[first + 1];
  const char* apostrophe = std::strchr(word.text, '\'');
  const char* letter = apostrophe != nullptr ? apostrophe + 1 : word.text;
  if (std::strcmp(letter, "e") != 0 || word.pron[0] != 0) return;
  if (next.text[0] < 'a' || next.text[0] > 'z' || strnlen(next.text, kCfrTextSize) < 2 || GetVowelNumber(next.text) == 0) {
    return;
  }
  const uint8_t consonant = apostrophe != nullptr ? CFRTPP_IsElisionWord(word.text) : 0;
  if (apostrophe != nullptr && consonant == 0) return;
  int n = 0;
  if (consonant != 0) word.pron[n++] = consonant;
  word.pron[n++] = Ph("I1");
  word.pron[n] = 0;
  word.class2 = 'U';
  word.elision = consonant != 0 ? 1 : 0;
}

void ReadElidedHead(CFrTPPSent* record, int32_t first) {
  if (first < 0 || first + 1 >= record->word_count) return;
  const char* subject = record->words[first + 1].text;
  bool inverted = false;
  for (const char* pronoun : {"il", "ils", "elle", "elles", "on"}) {
    inverted = inverted || zr_strcasecmp(subject, pronoun) == 0;
  }
  CFrTPPWord& word = record->words[first];
  const uint8_t consonant = inverted ? CFRTPP_IsElisionWord(word.text) : 0;
  TaggerDicData data{};
  if (consonant == 0 || word.pron[0] != 0 || !LookUpOrSingular(std::strchr(word.text, '\'') + 1, &data)) return;
  CFRTPP_SetElidedPron(&word, consonant, data.pron, sizeof data.pron);
  word.category = CategoryOf(data);
}

// The pieces of a hyphenated word written since word `first` that the
// acronym table reads are so read ("MS-DOS"), and those without a vowel
// letter that stand in the case-sensitive abbreviation table for one word
// are that word ("Ctrl-D", "CTRL-X": contrôle). A piece in small letters is
// a name's ("libapache2-mod-auth-tkt"), not the texting "tkt".
void ReadTablePieces(CFrTPPSent* record, int32_t first) {
  for (int32_t k = std::max(first, int32_t{0}); k < record->word_count; ++k) {
    CFrTPPWord& word = record->words[k];
    if (word.pron[0] != 0) continue;
    if (const AcronymReading* acronym = FindAcronymReading(word.text); acronym != nullptr) {
      const size_t n = strnlen(reinterpret_cast<const char*>(acronym->pron.data()), acronym->pron.size());
      std::memcpy(word.pron, acronym->pron.data(), n);
      word.pron[n] = 0;
      word.class2 = n > 0 ? 'U' : 'S';
      continue;
    }
    if (GetVowelNumber(word.text) != 0) continue;
    if (std::all_of(word.text, word.text + word.text_length, [](char c) { return c >= 'a' && c <= 'z'; })) continue;
    const int32_t row =
        BinSearchStrMapTable(CFRTPP_ABBREVIATION_CS_TBL, word.text, CFRTPP_ABBREVIATION_CS_TBLLEN, 'S');
    if (row < 0) continue;
    const char* reading = CFRTPP_ABBREVIATION_CS_TBL[row].value;
    const size_t length = std::strlen(reading);
    if (std::strchr(reading, ' ') != nullptr || length + 1 > sizeof word.text) continue;
    std::memcpy(word.text, reading, length + 1);
    word.text_length = static_cast<uint32_t>(length);
  }
}

// A Roman numeral of two letters or more in capitals joined by a hyphen
// after a name is its model or version, said as the cardinal ("OBD-II",
// "pgpool-II": deux, "DocuCentre-IV": quatre). One letter after a hyphen
// is a key's ("Ctrl-V") and is left alone.
void ReadRomanPieces(CFrTPPSent* record, int32_t first) {
  static constexpr struct {
    const char* numeral;
    const char* word;
  } kVersions[] = {{"II", "deux"}, {"III", "trois"}, {"IV", "quatre"}, {"VI", "six"},
                   {"VII", "sept"}, {"VIII", "huit"}, {"IX", "neuf"}};
  for (int32_t k = std::max(first, int32_t{0}) + 1; k < record->word_count; ++k) {
    CFrTPPWord& word = record->words[k];
    if (word.pron[0] != 0 || word.hyphen_joined == 0) continue;
    for (const auto& version : kVersions) {
      if (std::strcmp(word.text, version.numeral) != 0) continue;
      TaggerDicData data{};
      if (!LookUp(version.word, &data)) break;
      const size_t length = std::strlen(version.word);
      std::memcpy(word.text, version.word, length + 1);
      word.text_length = static_cast<uint32_t>(length);
      const size_t n = std::min(strnlen(reinterpret_cast<const char*>(data.pron), sizeof data.pron),
                                static_cast<size_t>(kCfrMaxPronLength - 1));
      std::memcpy(word.pron, data.pron, n);
      word.pron[n] = 0;
      word.class2 = 'U';
      word.category = kCategoryNumber;
      break;
    }
  }
}

// Whether `word` appears as a whole word, in any case, in the `span` bytes
// of `text`.
bool HoldsWord(const char* text, size_t span, const char* word) {
  const size_t length = std::strlen(word);
  for (size_t i = 0; i + length <= span && text[i] != '\0'; ++i) {
    const bool starts = i == 0 || !AsciiLetter(static_cast<uint8_t>(text[i - 1]));
    if (starts && zr_strncasecmp(text + i, word, static_cast<uint32_t>(length)) == 0 &&
        !AsciiLetter(static_cast<uint8_t>(text[i + length]))) {
      return true;
    }
  }
  return false;
}

// Whether the word after the token at `text` is `word` (Windows-1252, any
// case).
bool NextWordIs(const char* text, const CFrTPPToken& token, const char* word) {
  const size_t span = strnlen(text, 80);
  size_t i = std::min<size_t>(token.consumed, span);
  while (i < span && (text[i] == ' ' || text[i] == '\t')) ++i;
  const size_t length = std::strlen(word);
  if (i + length > span || zr_strncasecmp(text + i, word, static_cast<uint32_t>(length)) != 0) return false;
  const auto after = static_cast<uint8_t>(text[i + length]);
  return !AsciiLetter(after) && after < 0xC0;
}

// Whether the token is a coordinating conjunction in capitals alone
// between guillemets or straight quotes ("\xAB OU \xBB", "\xAB ET \xBB"), the
// conjunction or the logical operator spoken of, no acronym. `start` and
// `end` are its bytes in `sentence`.
bool ConjunctionInGuillemets(const CFrTPPToken& token, const uint8_t* sentence, uint32_t start, uint32_t end) {
  if (std::strcmp(token.text, "OU") != 0 && std::strcmp(token.text, "ET") != 0 && std::strcmp(token.text, "NI") != 0) {
    return false;
  }
  const auto blank = [](uint8_t c) { return c == ' ' || c == 0xA0; };
  uint32_t before = start;
  while (before > 0 && blank(sentence[before - 1])) --before;
  if (before == 0 || (sentence[before - 1] != 0xAB && sentence[before - 1] != '"')) return false;
  uint32_t after = end;
  while (blank(sentence[after])) ++after;
  return sentence[after] == 0xBB || sentence[after] == '"';
}

// The "ne" and "pas" of a negation written in capitals for emphasis are
// the words ("ce n'est PAS", "il NE fait PAS"), not acronyms: "PAS" after
// a "ne" or an elided "n'" of the sentence, "NE" before a "pas", "plus",
// "jamais", "rien" or "aucun" in the next words.
bool IsNegationInCapitals(const CFrTPPSent& record, const CFrTPPToken& token, const char* text) {
  if (std::strcmp(token.text, "PAS") == 0) {
    return std::any_of(record.words, record.words + std::max<int32_t>(record.word_count, 0),
                       [](const CFrTPPWord& word) {
                         return zr_strcasecmp(word.text, "ne") == 0 || zr_strncasecmp(word.text, "n'", 2) == 0;
                       });
  }
  if (std::strcmp(token.text, "NE") != 0) return false;
  static constexpr const char* kSecondParts[] = {"pas", "plus", "jamais", "rien", "aucun", "aucune"};
  const size_t span = strnlen(text, 80);
  const char* after = text + std::min<size_t>(token.consumed, span);
  const size_t rest = span - static_cast<size_t>(after - text);
  return std::any_of(std::begin(kSecondParts), std::end(kSecondParts),
                     [after, rest](const char* word) { return HoldsWord(after, rest, word); });
}

// A range of letters: a or A, a hyphen and a later letter of the same case,
// with nothing glued after ("a-z", "[a-f]", "A-Z"). Other pairs are names
// and keys ("d-i" the Debian installer, "M-x", "C-u").
bool IsLetterRange(const CFrTPPToken& token, const char* text) {
  if (token.length != 3 || token.text[1] != '-') return false;
  const char first = token.text[0];
  const char last = token.text[2];
  const bool lower = first == 'a' && last > 'a' && last <= 'z';
  const bool upper = first == 'A' && last > 'A' && last <= 'Z';
  if (!lower && !upper) return false;
  const char after = text[token.consumed];
  return !((after >= 'a' && after <= 'z') || (after >= 'A' && after <= 'Z') || (after >= '0' && after <= '9') ||
           after == '-' || after == '\'' || static_cast<uint8_t>(after) >= 0x80);
}

// The length of the "Mc" or "Mac" of a word that is one of them, a capital
// and two small letters or more, the shape of Irish and Scottish names
// ("McKenna", "MacTavish"); else 0.
size_t IrishOrScottishPrefix(const char* text, size_t length) {
  const std::string_view word(text, length);
  const auto small = [](char c) { return c >= 'a' && c <= 'z'; };
  for (const std::string_view prefix : {"Mc", "Mac"}) {
    const size_t n = prefix.size();
    if (word.size() >= n + 3 && word.starts_with(prefix) && word[n] >= 'A' && word[n] <= 'Z' &&
        std::all_of(word.begin() + static_cast<std::ptrdiff_t>(n) + 1, word.end(), small)) {
      return n;
    }
  }
  return 0;
}

}  // namespace

// Two capitals after a word written in small letters are an acronym, also
// where the dictionary holds them as a word of one syllable ("serveur de
// CI", "l'outil ID", "en IA"); in a text in capitals they are words ("IL
// FAIT BEAU"), and the dictionary's reading of two syllables already names
// the letters ("AC").
bool IsPairOfCapitalsAmongSmall(const CFrTPPSent& record, const CFrTPPToken& token) {
  if (token.length != 2 || !AsciiUpper(static_cast<uint8_t>(token.text[0])) ||
      !AsciiUpper(static_cast<uint8_t>(token.text[1])) || record.word_count == 0) {
    return false;
  }
  const char* before = record.words[record.word_count - 1].text;
  if (std::none_of(before, before + std::strlen(before), [](char c) { return c >= 'a' && c <= 'z'; })) return false;
  TaggerDicData data{};
  if (!LookUp(token.text, &data)) return false;
  const size_t length = strnlen(reinterpret_cast<const char*>(data.pron), sizeof data.pron);
  const auto vowel = [](uint8_t phone) {
    return IsVowelPhone(phone) && phone != Ph("J") && phone != Ph("W") && phone != Ph("WJ");
  };
  return std::count_if(data.pron, data.pron + length, vowel) == 1;
}

int32_t CFRTPP_IsLinkedWord(const char* text) {
  if (text == nullptr) return 0;
  const char* first = std::strchr(text, '-');
  if (first == nullptr || first == text || first[1] == '\0') return 0;
  return static_cast<int32_t>(std::strrchr(text, '-') - text);
}

int32_t CFrTPP_IsFrench(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset) {
  if (record == nullptr || token == nullptr || text == nullptr) return -1;
  token->user_dict = record->user_dict;
  GetEojeolSameType(token, text, offset, kModeFrenchWord);
  if (token->length == 0) return -1;
  const auto consumed = static_cast<int32_t>(token->consumed);
  if (token->type != kTokenLetters) return consumed;
  const uint32_t start = token->start;
  const uint32_t end = token->start + (token->consumed - token->blanks);
  // An s glued by an apostrophe to the word before is English's possessive
  // or "is" ("Hannah's Horse", "Let's"): said with that word, not named.
  const auto* sentence = reinterpret_cast<const uint8_t*>(text - offset);
  if (token->length == 1 && token->text[0] == 's' && start >= 2 && record->word_count > 0 &&
      (sentence[start - 1] == '\'' || sentence[start - 1] == 0x92) && AsciiLetter(sentence[start - 2])) {
    CFrTPPWord& word = record->words[record->word_count - 1];
    if (word.end == start - 1 && word.class1 == 'A' && word.possessive == 0) {
      word.possessive = 1;
      word.end = end;
      return consumed;
    }
  }
  TaggerDicData data{};
  if (const AcronymReading* acronym = FindAcronymReading(token->text); acronym != nullptr) {
    const int32_t written = acronym->pron[0] != 0 ? InsertPron2Sent(record, token->text, acronym->pron.data(), start,
                                                                    end, 'A', 'U', kCategoryWord)
                                                  : InsertWord2Sent(record, token->text, start, end, 'A', 'S',
                                                                    kCategoryWord);
    return written == 0 ? 0 : consumed;
  }
  const auto blank = [](uint8_t c) { return c == ' ' || c == 0xA0; };
  if (std::strcmp(token->text, "Ms") == 0 && blank(sentence[end])) {
    const auto* next = sentence + end;
    while (blank(*next)) ++next;
    if (const char* reading = ReadMsBeforeName(reinterpret_cast<const char*>(next))) {
      uint8_t spelled[kCfrPronSize] = {};
      if (reading[0] == 'M') GetPron4SpellOut(spelled, reading);
      const int32_t written = spelled[0] != 0
                                  ? InsertPron2Sent(record, reading, spelled, start, end, 'A', 'U', kCategoryWord)
                                  : InsertWord2Sent(record, reading, start, end, 'A', 'D', kCategoryWord);
      return written == 0 ? 0 : consumed;
    }
  }
  if (IsNegationInCapitals(*record, *token, text)) {
    return InsertWord2Sent(record, token->text, start, end, 'A', 'D', kCategoryWord) == 0 ? 0 : consumed;
  }
  const bool in_constant_name = InConstantName(*token, reinterpret_cast<const char*>(sentence), start, end);
  if (in_constant_name) {
    if (const uint8_t* word = ConstantFunctionWord(token->text)) {
      return InsertPron2Sent(record, token->text, word, start, end, 'A', 'U', kCategoryWord) == 0 ? 0 : consumed;
    }
    // Vowel letters alone that no dictionary holds are named ("aio" of
    // "aio_fsync", asynchronous input and output).
    const auto vowel = [](char ch) { return ch != '\0' && std::strchr("aeiouyAEIOUY", ch) != nullptr; };
    if (token->length >= 2 && std::all_of(token->text, token->text + token->length, vowel) &&
        !LookUp(token->text, &data)) {
      return InsertWord2Sent(record, token->text, start, end, 'A', 'S', kCategoryWord) == 0 ? 0 : consumed;
    }
  }
  if (in_constant_name && SaidInConstantName(token->text, token->length)) {
    // Four letters or more that French spelling could not say and no
    // dictionary holds are read by the English letter trees ("TRUNC",
    // "UNSPEC"); the others go to the dictionary and the letter rules
    // ("ENV", "INET").
    char lower[kCfrTextSize] = {};
    ToAllLower(lower, sizeof lower, token->text);
    uint8_t pron[kCfrPronSize] = {};
    if (token->length >= 4 && !SayableInCapitals(token->text, token->length) && !LookUp(token->text, &data) &&
        ReadByEnglishLetters(lower, pron, false)) {
      return InsertPron2Sent(record, token->text, pron, start, end, 'A', 'U', kCategoryWord) == 0 ? 0 : consumed;
    }
    return InsertWord2Sent(record, token->text, start, end, 'A', 'D', kCategoryWord) == 0 ? 0 : consumed;
  }
  // A conjunction in capitals between guillemets is the word spoken of
  // ("lue comme un \xAB OU \xBB").
  if (ConjunctionInGuillemets(*token, sentence, start, end)) {
    return InsertWord2Sent(record, token->text, start, end, 'A', 'D', kCategoryWord) == 0 ? 0 : consumed;
  }
  if (IsAcronymToSpell(*token, &data) || IsPairOfCapitalsAmongSmall(*record, *token)) {
    return InsertWord2Sent(record, token->text, start, end, 'A', 'S', kCategoryWord) == 0 ? 0 : consumed;
  }
  // A capital letter alone is named as it is in a spelled word ("la lettre
  // R", "R, O, Y"), but for the verb "A" and the pronoun "Y" that open a
  // sentence ("Y a-t-il").
  const auto capital = static_cast<uint8_t>(token->text[0]);
  // A capital A before "été" is the verb after a heading too ("DESCRIPTION
  // A été ajouté").
  const bool verb_a = capital == 'A' && NextWordIs(text, *token, "\xE9t\xE9");
  if (token->length == 1 && AsciiUpper(capital) && !verb_a &&
      (record->word_count > 0 || (capital != 'A' && capital != 'Y'))) {
    return InsertWord2Sent(record, token->text, start, end, 'A', 'S', kCategoryWord) == 0 ? 0 : consumed;
  }
  // Letters without a vowel inside an identifier are named, whatever word
  // the dictionary spells so ("ms" of "base_reachable_time_ms").
  if (IsSpellingCandidate(*token)) {
    const int32_t written = !in_constant_name && LookUp(token->text, &data)
                                ? InsertPron2Sent(record, token->text, data.pron, start, end, 'A', 'U', CategoryOf(data))
                                : InsertWord2Sent(record, token->text, start, end, 'A', 'S', kCategoryWord);
    return written == 0 ? 0 : consumed;
  }
  if (IsLetterRange(*token, text)) {
    const char first[2] = {token->text[0], '\0'};
    const char last[2] = {token->text[2], '\0'};
    if (InsertWord2Sent(record, first, start, start + 1, 'A', 'S', kCategoryWord) == 0 ||
        InsertWord2Sent(record, "\xE0", start + 1, start + 2, 'A', 'D', kCategoryWord) == 0 ||
        InsertWord2Sent(record, last, start + 2, end, 'A', 'S', kCategoryWord) == 0) {
      return 0;
    }
    return consumed;
  }
  const char* hyphen = std::strchr(token->text, '-');
  if (hyphen != nullptr && hyphen != token->text && hyphen[1] != '\0') {
    if (LookUp(token->text, &data)) {
      if (InsertPron2Sent(record, token->text, data.pron, start, end, 'A', 'U', CategoryOf(data)) == 0) return 0;
      if (data.english == 0) {
        record->words[record->word_count - 1].hyphen_position =
            static_cast<int16_t>(std::strrchr(token->text, '-') - token->text);
      }
      return consumed;
    }
    const int32_t first = record->word_count;
    if (InsertLinkedWord2Sent(record, token->text, start, end, 'A', 'D', kCategoryWord) == 0) return 0;
    ReadElectronicHead(record, first);
    ReadElidedHead(record, first);
    ReadTablePieces(record, first);
    SpellAcronymPieces(record, first);
    ReadRomanPieces(record, first);
    return consumed;
  }
  const int32_t conjunction = WriteElidedConjunction(record, token->text, start, end);
  if (conjunction >= 0) return conjunction == 0 ? 0 : consumed;
  const uint8_t consonant = CFRTPP_IsElisionWord(token->text);
  if (const uint8_t texted = consonant == 0 ? TextedElidedEn(*record, *token, text) : 0; texted != 0) {
    const char joined[] = {token->text[0], '\'', 'e', 'n', '\0'};
    if (LookUp("en", &data)) {
      return InsertElisionPron2Sent(record, joined, data.pron, texted, start, end, 'A', 'U', kCategoryWord) == 0
                 ? 0
                 : consumed;
    }
  }
  if (consonant == 0 && TextedElidedJe(token->text, record->word_count == 0, &data)) {
    return InsertElisionPron2Sent(record, token->text, data.pron, kElidedZh, start, end, 'A', 'U',
                                  CategoryOf(data)) == 0
               ? 0
               : consumed;
  }
  // An acronym after an elided article or preposition is named as it is
  // alone ("l'UUID", "d'AGG", "d'ARNr").
  const char* elided = consonant != 0 ? std::strchr(token->text, '\'') + 1 : nullptr;
  const AcronymReading* elided_acronym = elided != nullptr ? FindAcronymReading(elided) : nullptr;
  if (elided_acronym != nullptr && elided_acronym->pron[0] != 0) {
    return InsertElisionPron2Sent(record, token->text, elided_acronym->pron.data(), consonant, start, end, 'A', 'U',
                                  kCategoryWord) == 0
               ? 0
               : consumed;
  }
  // So is a name in capitals before the v of its version ("d'IPv4").
  if (uint8_t version[kCfrPronSize] = {};
      elided != nullptr && CFRTPP_ReadCapitalsAndVersion(elided, std::strlen(elided), version)) {
    return InsertElisionPron2Sent(record, token->text, version, consonant, start, end, 'A', 'U', kCategoryWord) == 0
               ? 0
               : consumed;
  }
  if (elided != nullptr && (elided_acronym != nullptr || IsAcronymToSpell(elided, std::strlen(elided), &data) ||
                            AcronymWithSmallConsonants(elided))) {
    uint8_t spelled[kCfrPronSize] = {};
    GetPron4SpellOut(spelled, elided);
    if (spelled[0] != 0) {
      return InsertElisionPron2Sent(record, token->text, spelled, consonant, start, end, 'A', 'U', kCategoryWord) == 0
                 ? 0
                 : consumed;
    }
  }
  // Two elided pronouns of speech before the word ("j't'ai", "j'l'ai",
  // "s'l'est"): both consonants, then the word as the dictionary reads it.
  if (const uint8_t second = consonant != 0 ? CFRTPP_IsElisionWord(elided) : 0; second != 0) {
    TaggerDicData word{};
    if (LookUp(std::strchr(elided, '\'') + 1, &word) && word.english == 0) {
      uint8_t pron[kCfrPronSize] = {second};
      const size_t n = std::min(strnlen(reinterpret_cast<const char*>(word.pron), sizeof word.pron),
                                static_cast<size_t>(kCfrMaxPronLength - 2));
      std::memcpy(pron + 1, word.pron, n);
      return InsertElisionPron2Sent(record, token->text, pron, consonant, start, end, 'A', 'U', CategoryOf(word)) == 0
                 ? 0
                 : consumed;
    }
  }
  const bool noun_follows = token->text[0] == 'd' || token->text[0] == 'D' || token->text[0] == 'l' || token->text[0] == 'L';
  if (consonant != 0 && LookUpElided(elided, &data, noun_follows)) {
    return InsertElisionPron2Sent(record, token->text, data.pron, consonant, start, end, 'A', 'U',
                                  CategoryOf(data)) == 0
               ? 0
               : consumed;
  }
  // "Cest" opening the sentence is the texted "c'est" below, no name.
  const bool opening_capital = record->word_count == 0 && token->length == 4 &&
                               AsciiUpper(static_cast<uint8_t>(token->text[0])) &&
                               std::strcmp(token->text + 1, "est") == 0;
  if (consonant == 0 && !opening_capital && CFRTPP_IsMixedWord(token->text, static_cast<int32_t>(token->length)) == 1) {
    // A name the dictionary knows whole (McGill, YouTube) is read whole; others split at their capitals.
    // The sentence's first word, capitalised, is read as any word is, in
    // the context of the words after it ("Meme si": "même").
    // The plural of an acronym whose letters are named is those letters,
    // its s silent as a French plural's is ("GPUs", "SDKs"), whatever word
    // the dictionary reads it as.
    // One said as a word is said as alone, the table's reading or the
    // dictionary's ("WAVs", "TIFFs"), its s silent too.
    if (char capitals[kCfrTextSize] = {}; AcronymPlural(token->text, capitals)) {
      uint8_t said[kCfrPronSize] = {};
      const AcronymReading* acronym = FindAcronymReading(capitals);
      if (acronym != nullptr && acronym->pron[0] != 0) {
        std::memcpy(said, acronym->pron.data(), strnlen(reinterpret_cast<const char*>(acronym->pron.data()),
                                                        std::min(acronym->pron.size(), sizeof said - 1)));
      } else if (acronym != nullptr || IsAcronymToSpell(capitals, std::strlen(capitals), &data)) {
        GetPron4SpellOut(said, capitals);
      } else if (LookUp(capitals, &data) && data.english == 0) {
        std::memcpy(said, data.pron, strnlen(reinterpret_cast<const char*>(data.pron), sizeof said - 1));
      }
      if (said[0] != 0) {
        return InsertPron2Sent(record, token->text, said, start, end, 'A', 'U', kCategoryWord) == 0 ? 0 : consumed;
      }
    }
    // An acronym with small consonants is letters, whatever word the
    // dictionary reads it as ("ARNm").
    if (!(record->word_count == 0 && CapitalisedOnly(token->text)) && !AcronymWithSmallConsonants(token->text) &&
        LookUp(token->text, &data)) {
      return InsertPron2Sent(record, token->text, data.pron, start, end, 'A', 'U', CategoryOf(data)) == 0 ? 0
                                                                                                        : consumed;
    }
    uint8_t pron[kCfrPronSize] = {};
    const size_t letters = strnlen(token->text, sizeof token->text);
    if (CFRTPP_ReadCapitalsAndVersion(token->text, letters, pron)) {
      return InsertPron2Sent(record, token->text, pron, start, end, 'A', 'U', kCategoryWord) == 0 ? 0 : consumed;
    }
    // An Irish or Scottish name, "Mc" or "Mac" before a capital and small
    // letters, that no dictionary holds ("McKenna"): one English name, not
    // split at its capital, its prefix said M AX K, its k one with a k or g
    // after it ("McKenna", "McGowan"), and the rest read by the English
    // letter trees, a last a unstressed a schwa.
    // A "Mac" before a word the dictionary holds is the computer's name
    // glued to that word ("MacBinary"), read in its pieces.
    size_t prefix = IrishOrScottishPrefix(token->text, letters);
    TaggerDicData piece{};
    if (prefix == 3 && LookUp(token->text + prefix, &piece)) prefix = 0;
    uint8_t rest[kCfrPronSize] = {};
    if (prefix != 0 && ReadByEnglishLetters(token->text + prefix, rest, false)) {
      const size_t said = strnlen(reinterpret_cast<const char*>(rest), sizeof rest);
      const bool velar = rest[0] == Ph("K") || rest[0] == Ph("G");
      const size_t head = velar ? 2 : 3;
      if (said > 0 && head + said < sizeof pron) {
        if (token->text[letters - 1] == 'a' && rest[said - 1] == Ph("A0")) rest[said - 1] = Ph("AX0");
        pron[0] = Ph("M");
        pron[1] = Ph("AX0");
        pron[2] = Ph("K");
        std::memcpy(pron + head, rest, said);
        return InsertPron2Sent(record, token->text, pron, start, end, 'A', 'U', kCategoryWord) == 0 ? 0 : consumed;
      }
    }
    const int32_t first = record->word_count;
    if (InsertMixedWord2Sent(record, token->text, start, end, 'A', 'D', kCategoryWord) == 0) return 0;
    SpellAcronymPieces(record, first);
    return consumed;
  }
  // A word of texts written without the apostrophe of its elided article,
  // pronoun or "de" ("lecole", "lhopital", "cetait", "jetais"): when no
  // dictionary holds the word and the French dictionary holds what follows
  // its first letter, itself a letter that elides, it is that elided pair
  // (an h after the l or the d of an article or "de" only: "lhopital",
  // "dhiver"); a word English reads too stays whole ("doxygen"), and so does
  // a function's or a command's name, glued to its parenthesis ("malloc(3)",
  // "malloc()"). After the m, n, s or t of an elided pronoun or "ne" comes a
  // verb ("mappelle", "taime"), no noun or name: "mansi" is a language, not
  // "m'ANSI". Of four letters, only "est" after the consonant ("cest",
  // "sest"), where shorter words are too often words or names; that one may
  // be capitalised opening the sentence ("Cest pas grave"), where longer ones
  // are names as often ("Lamine").
  const auto small = [](char c) { return c >= 'a' && c <= 'z'; };
  const char initial = opening_capital ? static_cast<char>(token->text[0] - 'A' + 'a') : token->text[0];
  if (consonant == 0 && (token->length >= 5 || (token->length == 4 && std::strcmp(token->text + 1, "est") == 0)) &&
      token->length + 2 < sizeof token->text && sentence[end] != '(' &&
      std::all_of(token->text + (opening_capital ? 1 : 0), token->text + token->length, small) &&
      std::strchr("cdjlmnst", initial) != nullptr &&
      (std::strchr("aeiou", token->text[1]) != nullptr || (token->text[1] == 'h' && std::strchr("dl", initial))) &&
      !LookUpElided(token->text, &data, false)) {
    char joined[sizeof token->text] = {};
    joined[0] = token->text[0];
    joined[1] = '\'';
    std::memcpy(joined + 2, token->text + 1, token->length - 1);
    const uint8_t elided_consonant = CFRTPP_IsElisionWord(joined);
    const bool after_article = std::strchr("dl", initial) != nullptr;
    const bool after_pronoun = std::strchr("mnst", initial) != nullptr;
    // "est" has an English reading of its own, which is no English word here.
    const bool est = token->length == 4;
    if (elided_consonant != 0 && LookUpElided(joined + 2, &data, after_article) && data.english == 0 &&
        data.english_word == 0 && (data.english_reading[0] == 0 || est) && data.pron[0] != 0 &&
        !(after_pronoun && data.class1 != 0 && !est)) {
      return InsertElisionPron2Sent(record, joined, data.pron, elided_consonant, start, end, 'A', 'U',
                                    kCategoryWord) == 0
                 ? 0
                 : consumed;
    }
  }
  // Two small letters no dictionary holds are named ("les transactions
  // xa", "od", "iv"), but a consonant and a y, said as in "my" ("py").
  const char* two = token->text;
  const bool short_unknown = token->length == 2 &&
                             std::all_of(two, two + 2, [](char c) { return c >= 'a' && c <= 'z'; }) &&
                             !(two[1] == 'y' && std::strchr("aeiouxy", two[0]) == nullptr) && !LookUp(two, &data);
  return InsertWord2Sent(record, token->text, start, end, 'A', short_unknown ? 'S' : 'D', kCategoryWord) == 0
             ? 0
             : consumed;
}

}  // namespace qx::cfr
