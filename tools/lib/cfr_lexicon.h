// The French lexicon of the data build: the word forms of a Hunspell
// dictionary (".dic" stems with morphological fields such as "po:nom is:fem
// is:sg", expanded through the suffix rules of its ".aff" file), the mapping
// of espeak-ng's French phoneme mnemonics ("espeak-ng -v fr -x") to the
// French phone codes, and the dictionary entry a form gets from both.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "lang/cfr/analysis/english_letters.h"
#include "lib/cfr_dict_writer.h"

namespace qx::tools {

// Properties of a word form, from the stem's and the suffix rule's fields.
enum CfrFormTag : uint32_t {
  kCfrNoun = 1u << 0,
  kCfrAdjective = 1u << 1,
  kCfrVerb = 1u << 2,
  kCfrAdverb = 1u << 3,
  kCfrFunctionWord = 1u << 4,  // determiners, pronouns, prepositions, conjunctions
  kCfrProperName = 1u << 5,
  kCfrMasculine = 1u << 6,
  kCfrFeminine = 1u << 7,
  kCfrSingular = 1u << 8,
  kCfrPlural = 1u << 9,
  kCfrInvariable = 1u << 10,
  kCfrInfinitive = 1u << 11,
  kCfrThirdPlural = 1u << 12,
  kCfrParticiple = 1u << 13,
  // A plural in "s" whose singular noun or adjective is a form too.
  kCfrRegularPlural = 1u << 14,
  // A person's first name (kCfrProperName too).
  kCfrFirstName = 1u << 15,
  // A surname (kCfrProperName too).
  kCfrSurname = 1u << 16,
  // An entry of a noun of one gender ("photo", "victime", "personne" are
  // feminine nouns beside an adjective or a pronoun of the same spelling).
  kCfrFeminineNoun = 1u << 17,
  kCfrMasculineNoun = 1u << 18,
};

struct CfrForm {
  std::string word;  // Windows-1252
  uint32_t tags = 0;
};

// The word forms of a Hunspell dictionary: each stem that may stand alone
// and the forms its suffix rules make, with the words its prefix rules make
// ("kilowatt", "millilitres"; not the elided "l'" or "d'"), kept when they are words of letters
// (with inner hyphens and apostrophes) of at most `max_length` bytes in
// Windows-1252, every tense of the verbs among them (the future "pourra", the
// conditional "pourraient", the subjunctive "fassent" and the simple past
// "firent" are no endings the letter-to-sound rules read right). A plural
// noun or adjective in "s" whose singular is a form too carries
// kCfrRegularPlural, unless it is also an invariable noun ("fils", "os": not
// read as "fil", "o"). A form made from several stems carries the tags of
// all. Sorted by word, each word once.
// False with a message when the affix file has no suffix rules.
bool ExpandFrenchHunspell(std::string_view dic, std::string_view aff, size_t max_length, std::vector<CfrForm>* forms,
                          std::string* error);

// UTF-8 text as Windows-1252; false when a character has no Windows-1252 byte
// or the text is not UTF-8.
bool Utf8ToWindows1252(std::string_view utf8, std::string* out);
std::string Windows1252ToUtf8(std::string_view text);

// A word as espeak-ng writes it with "-x" ("mEz'O~", "gr'A~t2"): the French
// phone codes with the stress digit 1 on the vowel after a primary-stress
// mark and 0 elsewhere, and whether the word ends in a liaison consonant
// ("z2", "t2", "n2", ...), which is left out of the phones (a liaison
// consonant inside a compound, "et'az2yn'i", is said). False for a
// mnemonic without a French phone or a word without phones.
bool EspeakToCfrPhones(std::string_view mnemonics, std::vector<uint8_t>* phones, bool* liaison);

// A word espeak-ng reads as English, whole ("(en)f'eIsbUk(fr)"), in the
// French phones a Québec speaker says it with (F E1 J S B UH0 K). False for
// anything else: a French reading, a word switched to English in part
// ("bw'a(en)d'A@si(fr)"), a mnemonic without a phone here.
bool EspeakEnglishToCfrPhones(std::string_view mnemonics, std::vector<uint8_t>* phones);

// A name read in French with English stretches, each between "(en)" and
// "(fr)" ("peEs(en)tu:'EdIt(fr)": P E EH S T U EH1 D IH T): each French
// stretch in its French phones with the Québec affricates, each English one
// as EspeakEnglishToCfrPhones reads it, one after the other. False for a
// reading with no French stretch or no English one, or a stretch either
// reader refuses.
bool EspeakMixedToCfrPhones(std::string_view mnemonics, std::vector<uint8_t>* phones);

// A CMU dictionary pronunciation (ARPAbet names with their stress digits,
// "F EY1 S B UH2 K") in the French phones a Québec speaker says the English
// word with, as espeak-ng's English readings are mapped (F E1 J S B UH0 K):
// the vowel of "lot" as AO (AA before r: "mark"), that of "cup" as OE, the
// diphthongs as a vowel and a glide, r said. False for a name it does not
// know or no phones.
bool CmuToCfrPhones(std::string_view arpabet, std::vector<uint8_t>* phones);
// CmuToCfrPhones for the reading of `word` (in small letters), not for the
// English letter trees, which learn the conversion as it is: the last
// unstressed vowel before l is OE before the plural and past endings too
// ("enables" EH N E J B OE L Z), and a first unstressed vowel before n is
// OE for the prefix "un" only ("analysis" AX N A L AX S AX S).
bool CmuWordToCfrPhones(std::string_view word, std::string_view arpabet, std::vector<uint8_t>* phones);
// The CMU dictionary's phones of a word with the schwa it writes in the
// endings "-es" after a hissing consonant and "-ed" after t or d as the lax
// i said there ("hashes": HH AE1 SH IH0 Z, "wanted"), for the words' own
// readings; the English letter trees learn the dictionary as it is.
std::string WithLaxEndings(std::string_view arpabet);
// The ARPAbet names of the CMU dictionary reader's phone codes (US phone
// set), blank-separated, as CmuToCfrPhones reads them.
std::string CmuPhoneNames(const std::vector<uint8_t>& codes);

// Whether a word of the English dictionary is spelled as a French word or a
// Québec name is: "gagnon", "nadeau" and "connection" (in French text, the
// French word misspelt) keep espeak-ng's French reading, "calendar",
// "devil", "launcher" take their English one.
using cfr::SpelledAsFrench;

// Whether two pronunciations are the same phones, their stress digits
// apart.
bool SameCfrBases(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

// Whether a name of the English word lists in small letters is a people's
// or a language's in "-ese" ("cantonese", "portuguese", "taiwanese"),
// which French writes otherwise ("cantonais", "portugais"): not a person's
// or a place's name ("reese", "therese", "scorsese", "varese").
bool PeopleOrLanguageInEse(std::string_view key);

// Whether two pronunciations say the same consonants in the same order, an
// affricate as its stop, a nasal vowel as the n it stands for and a glide
// as a consonant: a hand reading that says an English word the French way
// ("daemon" D I M ON, "control" K ON T RH AO L) rather than another word
// ("glib" read G lib, "Grey" G RH EH).
bool SameConsonantSkeleton(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

// The Québec reading of a French word's phones: t and d before i, y and
// their glides become the affricates TS and DZ, and the i, y or u of the
// last syllable becomes lax (IH, YH, UH) when a consonant closes it and long
// (IL, YL, UL) before r, v, z or zh, as the letter-to-sound post-rules say
// the words they read; an o before a last z is closed, before a last r
// open, and an eu open before a last v (and long), r, or stop and l. An English reading (`french` false) keeps its own
// consonants and vowels: "dealer", "different" have no affricate.
void QuebecReading(std::vector<uint8_t>* phones, bool french);

// The affricates alone, for a loan French has taken with its English
// vowels ("meeting", "marketing"): a French word, said with French
// consonants.
void QuebecAffricates(std::vector<uint8_t>* phones);

// A word in "-ente" or "-entes" sounds its t ("déficientes", "efficiente"),
// which espeak-ng leaves out after "ci"; adds it to phones that end on the
// nasal. `word` is in Windows-1252 or ASCII.
void SoundFinalEnte(std::string_view word, std::vector<uint8_t>* phones);

// A form that is only a verb of the third person plural in "ent" says
// nothing of that ending ("redémarrent", "s'exécutent"), where espeak-ng may
// say it as the nasal of the nouns and adverbs in "-ent"; cuts that nasal.
// A form that is a noun, an adjective or an adverb too ("ferment",
// "président", "parent") keeps it: the pronunciation pass silences it after
// a subject.
void SilenceVerbEnding(const CfrForm& form, std::vector<uint8_t>* phones);

// espeak-ng reads some nouns, adjectives and adverbs in "-ent" as the verb
// forms they are spelled like, with nothing of the ending ("testament",
// "tempérament", "dûment", "détergent", "négligent"): a form that is a
// noun, an adjective or an adverb ending in "ent" or "ents" whose phones
// end on a consonant says the nasal after it, stressed. `word` is in
// Windows-1252 or ASCII.
void SayNominalEnt(const CfrForm& form, std::vector<uint8_t>* phones);

// espeak-ng reads the "hu" opening "huissier", "huilerie", "huileux" as the
// vowel u before the next vowel, where French says the glide of "huit"
// (which it gives where it stresses that vowel, "huile"): a word in "hu"
// whose phones open on Y before a vowel opens on WJ. `word` is in
// Windows-1252 or ASCII.
void GlideOfOpeningHu(std::string_view word, std::vector<uint8_t>* phones);

// espeak-ng closes the o of "codes", "notes", "écoles", "codent" that it
// leaves open in "code", "note", "école": the phones of a form in -es or
// -ent take the open o of the last syllable of `base`, its form in -e, when
// they are otherwise the same.
void TakeBaseO(const std::vector<uint8_t>& base, std::vector<uint8_t>* phones);

// The future and conditional of a verb in "-ouer" keep the vowel ou before
// the r of their silent e ("jouera", "avouerait", "louerons"), where
// espeak-ng makes it the glide of "jouer": a W before RH becomes U in a
// word with letters after its "ouer". `word` is in Windows-1252 or ASCII.
void SayOuBeforeSilentE(std::string_view word, std::vector<uint8_t>* phones);

// A learned prefix ending in a vowel ("nano", "micro", "mono", "multi")
// before a word that opens with an s and a vowel keeps that s voiceless:
// "nanoseconde", "microsillon", "monosyllabe", "multisession" are the
// prefix and the word as said alone, where espeak-ng voices the s as one
// between two vowels ("nanozgonde"). PrefixBeforeS gives the number of
// letters of such a prefix that opens `word` (0 when none does);
// SayAfterPrefix then puts `rest`, the reading of the word after it, in
// place of what follows the prefix's phones, when those voice its s.
size_t PrefixBeforeS(std::string_view word);
bool SayAfterPrefix(std::string_view word, const std::vector<uint8_t>& rest, std::vector<uint8_t>* phones);

// The vowels espeak-ng closes where the spelling says open: the eu of
// "jeune", "déjeunent" ("jeûne", with its circumflex, keeps the closed one)
// and the o of "époque", "bloquent", "dialogue" ("rauque" keeps its closed
// o). `word` is in Windows-1252 or ASCII.
void OpenBySpelling(std::string_view word, std::vector<uint8_t>* phones);

// espeak-ng's English gives "one" and the words made with it the vowel of
// "on" (W AO N); North American English says them with the vowel of "sun"
// (W OE N: "one", "once", "someone", "everyone"). "on", "gone" and "wonder"
// are not spelt with "one" or "once" and keep theirs. `word` is in
// Windows-1252 or ASCII.
void StrutOfOne(std::string_view word, std::vector<uint8_t>* phones);

// Whether a reading has more vowels than its word (in small letters) has
// vowel letters: it names letters ("glib": G, lib; "ioctl"), no word said
// whole.
bool NamesLetters(std::string_view word, const std::vector<uint8_t>& phones);

// Whether the English reading of a short form says the words it shortens:
// two vowels or more beyond its vowel letters, one at least ("etc" E T S
// EH T OE RH AX, et cetera). French text says such a form the French way
// among English words too.
bool SaysWhatItShortens(std::string_view word, const std::vector<uint8_t>& phones);

// Whether a word in small letters is a common English word of `common`
// with an English suffix of ability or an English prefix of size or degree
// ("scalable" of "scale", "microsystems" of "systems", "multiprocessor").
bool EnglishDerivedWord(const std::string& word, const std::unordered_set<std::string>& common);

// Whether a word in small letters is a common English word of `common` with
// an English agent, participle or gerund ending ("emitter" of "emit",
// "resellers" of "resell", "parsing" of "parse"), the stem's last
// consonant doubled or its silent e dropped.
// Not a word in "-ier" or "-yer", the endings of French trades, verbs and
// surnames ("Messier", "Pelletier", "Boyer").
bool EnglishInflectedWord(const std::string& word, const std::unordered_set<std::string>& common);

// What espeak-ng said of a form: its pronunciation said before a consonant
// (the first word of its "WORD papa" rendering), whether it sounds a liaison
// consonant before a vowel (its "WORD ami" rendering), and whether the
// article before it made none ("les haricots": an aspirated h).
struct CfrSpoken {
  std::vector<uint8_t> phones;
  bool liaison = false;
  bool blocks_liaison = false;
  bool english = false;  // espeak-ng read it as English
};

// The pronunciation and liaison of a form from its two renderings (each the
// mnemonics of the form's own word, empty when espeak-ng gave none). The
// pronunciation is the one before a consonant: the liaison consonant, which
// espeak-ng marks as optional ("gr'A~t2") or not at all ("mO~n", "d'iz",
// "pr@mj'er"), stays out of it; the word liaises when the reading before a
// vowel has a consonant more at its end. A form said only before a vowel
// takes that reading without its marked consonant. A form espeak-ng reads
// as English, whole, takes that reading, `english` set. False when neither
// reading gives phones.
bool ReadCfrSpoken(std::string_view before_consonant, std::string_view before_vowel, CfrSpoken* spoken);

// The dictionary entry of a form: its phones, and the flags and class bytes
// the liaison, letter-to-sound and number readers read:
//   flag 2   no liaison before the word (an aspirated h);
//   flag 4   the final r is silent (a word in "er" said without its r);
//   flag 64  the plural mark (a singular noun or adjective);
//   class 1  1 a masculine singular noun, 2 any other masculine or epicene
//            noun, adjective or name, 8 a feminine one (the number reader's
//            feminine bits); 0 for every other word;
//   class 2  bit 1: a word that sounds its liaison consonant before a noun
//            or an adjective (not a noun alone); bit 8: a third person
//            plural verb form in "ent" whose ending is silent.
CfrDictEntry MakeCfrEntry(const CfrForm& form, const CfrSpoken& spoken);

}  // namespace qx::tools
