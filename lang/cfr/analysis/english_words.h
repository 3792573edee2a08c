// English words inside French text: a word French also has ("main",
// "simple", "command") is said in English where the words around it are
// English ("main loop", "Simple Availability Manager", a sentence in
// English) and in French elsewhere ("la main").
#pragma once

#include <cstdint>
#include <string_view>

#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// What the dictionary says of a word's language.
enum class WordLanguage : uint8_t {
  kOther,    // not a dictionary word, or one given its reading otherwise
  kFrench,   // a French word only
  kEnglish,  // an English word French lacks, read in English
  kEither,   // a French word that is an English word too, read in French
  kUnknown,  // a word no dictionary holds, read by the French letter rules
};

struct WordEnglish {
  WordLanguage language = WordLanguage::kOther;
  // A kEnglish word that no dictionary holds, read by the English letter
  // trees: English itself, but no sign that the words around it are.
  bool guessed = false;
  uint8_t reading[kCfrPronSize] = {};  // the English reading of a kEither word
  // Whose English reading it is: 0, kEnglishSurname ("Biden", a kFrench
  // word with an English reading for a person's name), kEnglishFirstName
  // ("Bill") or kEnglishWordSurname ("Gates", a kEither word that is an
  // English surname too).
  uint8_t name = 0;
};

// Whether two readings say the same consonants, an affricated T or D
// taken as the plain one: a French word that is English too said as the
// English word is but for its vowels is a loan or a shared prefix
// ("smart", "multi"), not a French word of its own ("change").
bool SameConsonants(const uint8_t* first, const uint8_t* second);

// Whether a French reading says the consonants of an English one, a nasal
// vowel taken as the n it stands for, an affricate as its stop and the
// English j as the French one ("info", "index", "page", "menu"): the word
// is a loan French says as English does but for its vowels.
bool SaysEnglishConsonants(const uint8_t* french, const uint8_t* english);

// Whether a word's letters end in an e after a consonant, which English
// writes silent as French does ("code", "Mode", "future", "source"): a word
// French and English both hold spelt so is English's own among English
// words, not a loan said the French way; not after two vowel letters before
// one consonant, French spellings English borrowed with their sounds
// ("route", "suite").
bool EndsInSilentE(std::string_view letters);

// Adds the English plural ending (S after a voiceless consonant, IH Z after
// a hissing one, else Z) to phones in the French phone set. Nothing when it
// does not fit.
void AppendEnglishPluralPhones(uint8_t* pron);

// Says in English the kEither words of the sentence's first `count` words
// that stand among English ones: beside an English word with no sign
// between, the two written alike in capitals or in lower case (a word of
// four letters or more that is no function word, and no verb in lower case:
// "main loop", "Common Gateway Interface"), and every one of them in a
// sentence with more English words than French ones ("Binaries from these
// sites may include...") or with no French word that opens on an English
// one ("Mouse operations"), and three capitalised ones in a row or more but
// the sentence's first, an English title ("Portable Document Format"); a
// capitalised one before a capitalised surname the dictionary holds that is
// shaped as English names are, a first name ("Brendan Gallagher"), and one
// with an English reading before an English surname ("Joe Biden"). Then,
// once the sentence's language is weighed, the names of a file format's
// fields and of a program's options, which the code writes in English:
// after a French noun naming a field ("le champ Description"), heading an
// entry with its colon ("Standards-Version: chaîne-de-la-version"), glued
// to an "=" ("Version=1.0"), after "${" or "#", and the words of an English
// title around a capitalised English function word, after a program's name
// written with a capital inside or before the acronym of their initials
// ("Video For Linux", "JUnit Platform", "Performance Co-Pilot (PCP)"). Such
// a word makes no liaison; its entry in `words` becomes kEnglish.
void ReadEnglishByContext(CFrTPPSent* sent, WordEnglish* words, int count);

// Reads by the English letter trees the kUnknown words of the sentence's
// first `count` words that stand beside a dictionary's English word with no
// sign between, the two written alike in capitals or in small letters
// ("Pulse Audio", "le serveur Samba Winbind"), and so the capitalised
// French words between two capitalised English ones, words of an English
// title ("The Extensible Markup Language"), and a capitalised French
// infinitive in "-er" beside a capitalised English word, an English agent
// noun ("Network Disk Archiver"). Such a word makes no liaison;
// its entry in `words` becomes kEnglish.
void ReadUnknownBesideEnglish(CFrTPPSent* sent, WordEnglish* words, int count);
// Reads together the pieces of each identifier whose words underscores or
// the "::" of a module's path join ("user_name", "rta_type",
// "TP_STATUS_USER", "File::Temp"): with no piece French
// alone has, the words English has too are said in English when a piece is
// an English word French lacks or a piece no dictionary holds, and with an
// English piece the pieces no dictionary holds that are shaped as English
// words are read by the English letter trees. A French identifier keeps
// its French reading ("nom_monit", "fichier_image"). Such a word makes no
// liaison; its entry in `words` becomes kEnglish.
void ReadIdentifierPieces(CFrTPPSent* sent, WordEnglish* words, int count);


}  // namespace qx::cfr
