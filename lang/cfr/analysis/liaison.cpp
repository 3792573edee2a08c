#include "lang/cfr/analysis/liaison.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/runtime/zr_clib.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/common/phone_set.h"
#include "lang/common/table_search.h"

namespace qx::cfr {
namespace {

constexpr uint8_t AN0 = Ph("AN0"), AO0 = Ph("AO0"), D = Ph("D"), EH0 = Ph("EH0"), EN0 = Ph("EN0"), F = Ph("F");
constexpr uint8_t N = Ph("N"), ON0 = Ph("ON0"), RH = Ph("RH"), S = Ph("S"), T = Ph("T"), UN0 = Ph("UN0"), V = Ph("V");
constexpr uint8_t L = Ph("L"), Z = Ph("Z"), AQ0 = Ph("AQ0");
constexpr uint8_t AN1 = Ph("AN1"), AO1 = Ph("AO1"), EH1 = Ph("EH1"), EN1 = Ph("EN1"), ON1 = Ph("ON1"), UN1 = Ph("UN1");

// A nasal vowel by its unstressed code, and whether it was the stressed one.
struct Nasal {
  uint8_t base = 0;  // 0: no nasal vowel
  bool stressed = false;
};
Nasal NasalOf(uint8_t code) {
  constexpr std::pair<uint8_t, uint8_t> kNasals[] = {{ON0, ON1}, {EN0, EN1}, {AN0, AN1}, {UN0, UN1}};
  for (const auto& [plain, stressed] : kNasals) {
    if (code == plain) return {plain, false};
    if (code == stressed) return {plain, true};
  }
  return {};
}

struct Pair {
  const char* first;
  const char* second;
};
struct Triple {
  const char* first;
  const char* second;
  const char* third;
};

// Expressions that take liaison between their first two words.
constexpr Pair kLinkedPairs[] = {
    {"accent", "aigu"},  {"avant", "hier"},    {"commun", "accord"}, {"les", "yeux"},      {"peut", "\xEAtre"},
    {"porc", "\xE9"},    {"premier", "avril"}, {"quant", "\xE0"},    {"vingt", "huit"},     {"moyen", "\xE2ge"},
    {"moyen", "\xC2ge"},  {"moyen", "anglais"},
};
constexpr Triple kLinkedTriples[] = {
    {"c'est", "\xE0", "dire"},   {"droit", "au", "bout"},      {"les", "\xE9tats", "unis"}, {"mot", "\xE0", "mot"},
    {"petit", "\xE0", "petit"},  {"pied", "\xE0", "terre"},    {"plus", "ou", "moins"},     {"tout", "\xE0", "coup"},
    {"tout", "\xE0", "fait"},    {"tout", "\xE0", "l'heure"},  {"un", "\xE0", "un"},         {"une", "\xE0", "une"},
};
// The word before, the word and the next one.
constexpr Triple kLinkedAfterPrevious[] = {{"les", "champs", "elys\xE9" "es"}, {"un", "sous", "entendu"}};
// After "de": the word, the next one and the one after.
constexpr Triple kLinkedAfterDe[] = {
    {"fond", "en", "comble"}, {"haut", "en", "bas"}, {"plus", "en", "plus"}, {"temps", "en", "temps"},
};

// Plural adjectives and indefinites said before their noun, which link to
// it ("d'autres outils", "certaines options", "les mÃªmes attributs", "de
// nouvelles installations"); the dictionary reads a plural through its
// singular, which links to nothing.
constexpr const char* kPrenominalPlurals[] = {
    "anciennes",  "anciens",    "autres",   "belles",     "bonnes",     "certaines", "certains",
    "derni\xE8res", "derniers", "diff\xE9rentes", "diff\xE9rents", "diverses", "grandes",
    "m\xEAmes",   "meilleures", "meilleurs", "multiples", "nombreuses", "nouvelles", "petites",
    "premi\xE8res", "premiers", "principales", "principaux", "seules",   "seuls",      "telles",
    "vieilles",
};

bool Is(const CFrTPPWord* word, const char* text) { return word != nullptr && zr_strcasecmp(word->text, text) == 0; }

bool IsAny(const CFrTPPWord* word, std::initializer_list<const char*> texts) {
  for (const char* text : texts) {
    if (Is(word, text)) return true;
  }
  return false;
}

size_t PronLength(const uint8_t* pron) { return strnlen(reinterpret_cast<const char*>(pron), kCfrMaxPronLength); }

// Whether the next word's pronunciation starts with a vowel: an English
// word's first code is an English one and is tested as such; an empty
// pronunciation starts with none.
bool StartsWithVowel(const CFrTPPWord& next) {
  const uint8_t first = next.pron[0];
  if (first == 0) return false;
  return next.english != 0 ? eng::IsUsVowelCode(first) : IsVowelPhone(first);
}

// The word and its tail (the part after a hyphen or an elision).
struct Forms {
  const CFrTPPWord* word;
  const char* tail;     // null when the tail is not looked up
  bool number = false;  // a compound number written in words ("vingt-deux")

  bool In(const char* const* table, int32_t count) const {
    return eng::BinSearchStrTable(table, word->text, count, 'I') >= 0 ||
           (tail != nullptr && eng::BinSearchStrTable(table, tail, count, 'I') >= 0);
  }
  bool Is(const char* text) const {
    return cfr::Is(word, text) || (tail != nullptr && zr_strcasecmp(tail, text) == 0);
  }
  bool IsAny(std::initializer_list<const char*> texts) const {
    for (const char* text : texts) {
      if (Is(text)) return true;
    }
    return false;
  }
  // A listed plural, or a plural ordinal ("troisi\xE8mes ann\xE9es").
  bool IsPrenominalPlural() const {
    const size_t n = std::strlen(word->text);
    return std::any_of(std::begin(kPrenominalPlurals), std::end(kPrenominalPlurals),
                       [this](const char* text) { return Is(text); }) ||
           (n > 5 && zr_strcasecmp(word->text + n - 5, "i\xE8mes") == 0);
  }
};

// The neighbours of a word.
struct Around {
  const CFrTPPWord* previous;
  const CFrTPPWord* next;
  const CFrTPPWord* after;
  const CFrTPPWord* beyond;  // the word after `after`, or null
  bool names = false;  // the word ends a number that names what is before it
};

// Whether the number whose words end at word `i` names the word before it,
// written glued to it ("x86"), after a code read letter by letter ("TP-1")
// or after a name in capitals inside the sentence ("Toga II",
// "Windows 10", "la Loi 21"): such a number quantifies nothing after it.
bool NumberNames(const CFrTPPSent& sent, int i) {
  const CFrTPPWord& w = sent.words[i];
  if (w.category != kCategoryNumber) return false;
  int first = i;
  while (first > 0 && sent.words[first - 1].category == kCategoryNumber && sent.words[first - 1].start == w.start) {
    --first;
  }
  if (first < 1) return false;
  const CFrTPPWord& before = sent.words[first - 1];
  // After a code read letter by letter, a blank or a hyphen between, it is
  // the code's number before a word in small letters ("le TP-1 avant lundi",
  // "un formulaire TP 1 en ligne"); letters after it may go on with the
  // model's name ("IC-7300 HF").
  const bool small_next = i + 1 < sent.word_count && i + 1 < kCfrMaxWords &&
                          sent.words[i + 1].text[0] >= 'a' && sent.words[i + 1].text[0] <= 'z';
  if (before.category != kCategoryNumber && before.class2 == 'S' && before.end != 0 && before.end + 1 == w.start &&
      small_next) {
    return true;
  }
  if (before.category == kCategoryNumber || before.boundary != kBoundaryNone) return false;
  if (before.end != 0 && before.end == w.start) return true;
  // A day of the week, capitalised by the date reader, is no name: the
  // clock time after it links ("samedi neuf heures", "dim. dix heures"),
  // the day's date does not ("lundi deux octobre").
  if (IsAny(&before, {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"})) {
    return i + 1 >= sent.word_count || i + 1 >= kCfrMaxWords || !IsAny(&sent.words[i + 1], {"heure", "heures"});
  }
  const auto c = static_cast<uint8_t>(before.text[0]);
  return first >= 2 && c >= 'A' && c <= 'Z';
}

// A pronoun written after its verb and a hyphen: an inverted subject
// ("sont-ils", "vont-elles") or an object of an imperative ("appelez-nous").
bool IsJoinedPronoun(const CFrTPPWord& word) {
  return word.hyphen_joined != 0 &&
         IsAny(&word, {"il", "ils", "elle", "elles", "on", "nous", "vous", "les", "leur", "lui", "eux", "moi", "toi",
                       "en", "y"});
}

// "moins" before a number in a vowel, the sign of a temperature or of a
// difference, says its z as "au moins un" does ("moins un degré", "-1 °C",
// "trois moins un"), whether the sign was written or read from a minus;
// "huit" and "onze" take no liaison, as everywhere ("moins huit").
bool MinusBeforeNumber(const CFrTPPWord& w, const CFrTPPWord& next) {
  return Is(&w, "moins") && w.boundary == kBoundaryNone && !IsAny(&next, {"huit", "onze"}) &&
         (next.category == kCategoryNumber || IsAny(&next, {"un", "une"})) && StartsWithVowel(next);
}

bool Blocked(const CFrTPPWord& w, const Around& around) {
  const CFrTPPWord* const next = around.next;
  if (w.english != 0) return true;
  if (MinusBeforeNumber(w, *next)) return false;
  // "un" before the verb "égale" is the number of a sum ("cinq moins un
  // égale quatre"): the verb is no noun it quantifies.
  if (Is(&w, "un") && IsAny(next, {"\xE9gale", "\xE9galent"})) return true;
  // Punctuation after the word ("chez nous, on"), and the word after an
  // inverted or imperative pronoun ("sont-ils arrivÃ©s", "allez-vous Ã "),
  // take no liaison.
  if (w.boundary != kBoundaryNone) return true;
  // Nor across a sign between the words that ends no phrase, a colon or a
  // parenthesis ("principaux : une", "deux (un"), but after a determiner,
  // which links across quotes ("des Â« imprimantes Â»").
  // A number written in digits is no such determiner: the section of a
  // manual page ("logger(1) avant").
  if (w.end != 0 && next->start > w.end + 1 &&
      ((w.category == kCategoryNumber && w.class1 == 'D') ||
       eng::BinSearchStrTable(CTA_LIAISON_1_TBL, w.text, CTA_LIAISON_1_TBLLEN, 'I') < 0)) {
    return true;
  }
  if (IsJoinedPronoun(w)) return true;
  // A pronoun after a preposition that takes no infinitive is stressed and
  // ends its phrase ("chez nous apr\xE8s", "avec vous aussi"); after "pour"
  // or "sans" it is the object of the verb that follows ("pour vous aider").
  // "nous autres" and "vous autres", the pronouns of speech, are one word
  // and always link ("avec nous autres", "chez vous autres").
  if (IsAny(&w, {"nous", "vous"}) && around.previous != nullptr && !Is(next, "autres") &&
      IsAny(around.previous, {"avec", "chez", "contre", "entre", "par", "sauf", "selon", "sur", "vers"})) {
    return true;
  }
  if (IsAny(&w, {"et", "mais", "depuis", "puis"})) return true;
  // "s'il vous pla\xEEt" closes its phrase: nothing links to it ("s'il vous
  // pla\xEEt avant le 10").
  if (Is(&w, "pla\xEEt") && IsAny(around.previous, {"vous", "te"})) return true;
  // A noun or adjective of a people or a language in "-ais" or "-ois" ("le
  // danois \xE9dit\xE9", "l'anglais utilis\xE9") follows its noun as an
  // adjective does and links to nothing after it; "mauvais" and "frais" go
  // before their noun ("mauvais usage").
  if (w.dict_class1 != 0 && w.category != kCategoryNumber && !IsAny(&w, {"mauvais", "frais", "trois"})) {
    const size_t n = std::strlen(w.text);
    if (n >= 5 && (zr_strcasecmp(w.text + n - 3, "ais") == 0 || zr_strcasecmp(w.text + n - 3, "ois") == 0)) return true;
  }
  // "t'es", the "tu es" of speech, links to nothing ("t'es où", "t'es
  // arrivé").
  if (Is(&w, "t'es")) return true;
  // A verb of duty or will before its infinitive is said without its
  // liaison consonant ("je dois aller", "il doit \xEAtre", "tu veux
  // essayer").
  if (IsAny(&w, {"dois", "doit", "doivent", "veux", "veut", "veulent"}) && next->hyphen_joined == 0) {
    const size_t n = std::strlen(next->text);
    if (n >= 3 && (zr_strcasecmp(next->text + n - 2, "er") == 0 || zr_strcasecmp(next->text + n - 2, "ir") == 0 ||
                   zr_strcasecmp(next->text + n - 2, "re") == 0)) {
      return true;
    }
  }
  // "plus" that sounds its s adds ("de plus avec le vent"): no liaison.
  if (Is(&w, "plus") && PronLength(w.pron) >= 1 && w.pron[PronLength(w.pron) - 1] == S) return true;
  // "bien" links to the adjective or participle it qualifies ("bien
  // aimable"), not to a preposition or an adverb ("bien avec", "bien apr\xE8s").
  if (Is(&w, "bien") && IsAny(next, {"avec", "apr\xE8s", "avant", "ainsi", "alors", "au", "aux", "ou"})) return true;
  // The point of "2.6.1" links nothing ("deux point six point un"), nor does
  // a number with the sign after it ("trois Ã©gal cinq").
  if (w.category == kCategoryNumber && Is(&w, "point")) return true;
  if (next->category == kCategoryOperator || w.category == kCategoryOperator) return true;
  // A number written inside a word ("e2fsck", "time2str") does not link to
  // the letters after it.
  // The h of a clock time glued to its hour is the word "heures", which
  // the hour links to as it does apart ("\xE0 9h", "\xE0 22h").
  if (w.category == kCategoryNumber && next->start == w.end && w.end != 0 && !IsAny(next, {"heure", "heures"})) {
    return true;
  }
  if (around.names) return true;
  // Digits read one by one ("neuf un un") do not link.
  if (w.category == kCategoryNumber && next->category == kCategoryNumber && !Is(&w, "vingt")) return true;
  if (Is(next, "et") && !Is(&w, "vingt")) return true;
  if (IsAny(next, {"onze", "oui"})) return true;
  // A saint's name links to "Saint" whatever its h ("Saint-Hubert",
  // "Saint-Henri").
  if (next->no_liaison != 0 && !IsAny(&w, {"dix", "vingt"}) && !(Is(&w, "saint") && next->hyphen_joined != 0)) {
    return true;
  }
  // A word in y or w, capitalised too ("les Yankees", "les Wildcats").
  // A subject pronoun or "en" links to the pronoun "y" ("on y va", "vous y
  // trouverez", "en y allant").
  if ((next->text[0] == 'y' || next->text[0] == 'Y') && !(Is(&w, "les") && Is(next, "yeux")) &&
      !(Is(next, "y") && IsAny(&w, {"on", "nous", "vous", "ils", "elles", "en"}))) {
    return true;
  }
  if (next->text[0] == 'w' || next->text[0] == 'W') return true;
  if (Is(&w, "vingt") && Is(around.previous, "quatre") && IsAny(next, {"un", "huit", "onze"})) return true;
  if (Is(&w, "cent") && Is(next, "un")) return true;
  if ((w.dict_class2 & 2) != 0 && (next->dict_class2 & 1) != 0) return true;
  // An adjective in a nasal vowel after its noun links to no adjective
  // after it ("un jeu ancien originaire"): it links where it stands before
  // a noun ("un ancien élève", "un diaporama plein écran"). Not after
  // "est", a noun of the compass but mostly the verb ("il est bien aimable").
  if (around.previous != nullptr && around.previous->dict_class1 == 1 && around.previous->boundary == kBoundaryNone &&
      !Is(around.previous, "est") &&
      around.previous->category != kCategoryNumber && w.dict_class1 == 2 && PronLength(w.pron) >= 1 &&
      std::strlen(w.text) >= 3 && w.text[std::strlen(w.text) - 1] == 'n' && around.next != nullptr &&
      around.next->dict_class1 != 1 && around.next->dict_class1 != 8) {
    const uint8_t last = w.pron[PronLength(w.pron) - 1];
    static constexpr uint8_t kNasals[] = {Ph("EN0"), Ph("EN1"), Ph("AN0"), Ph("AN1"),
                                          Ph("ON0"), Ph("ON1"), Ph("UN0"), Ph("UN1")};
    if (std::find(std::begin(kNasals), std::end(kNasals), last) != std::end(kNasals)) return true;
  }
  // A noun before an adjective that links before nouns ("un chat anglais"),
  // not a determiner that is a noun too ("un ancien Ã©lÃ¨ve").
  if ((w.dict_class1 & ~16) == 1 && (next->dict_class2 & 1) != 0 && w.category != kCategoryNumber &&
      eng::BinSearchStrTable(CTA_LIAISON_1_TBL, w.text, CTA_LIAISON_1_TBLLEN, 'I') < 0) {
    return true;
  }
  return false;
}

// The liaison group's verdict: whether liaison is made, and whether a final
// nasal vowel keeps its quality (the group's exemption).
struct Verdict {
  bool liaison = false;
  bool keeps_nasal = false;
  bool plural_before_noun = false;  // a plural in "es" after a said consonant links too
};

Verdict SelectGroup(const CFrTPPWord& w, const Forms& forms, const Around& around) {
  const CFrTPPWord* const next = around.next;
  const CFrTPPWord* const after = around.after;
  const CFrTPPWord* const previous = around.previous;
  if (MinusBeforeNumber(w, *next)) return {true, false};
  // A verb before its inverted subject says its liaison consonant ("ont-ils",
  // "fait-il", "a-t-il").
  if (next->hyphen_joined != 0 && IsAny(next, {"il", "ils", "elle", "elles", "on"})) return {true, true};
  // So does an imperative before its "en" or "y" ("prends-en", "parlez-en").
  if (next->hyphen_joined != 0 && IsAny(next, {"en", "y"})) return {true, true};
  // "Saint" in a place or a saint's name ("Saint-Eustache", "St-Augustin").
  if (next->hyphen_joined != 0 && Is(&w, "saint")) return {true, false};
  // The class bytes link a determiner, a number or an adjective to a noun;
  // "est" (a noun too, "l'est") is there the verb ("l'anglais est").
  // A word spelled out ("les URI", "deux IP") is a noun after a determiner
  // or a number.
  // A noun written with "en" and a hyphen ("les en-têtes", "des en-cas")
  // opens on that "en", which is no preposition there.
  const bool en_compound_next = Is(next, "en") && after != nullptr && after->hyphen_joined != 0 &&
                                after->dict_class1 != 0 && next->boundary == kBoundaryNone;
  const bool noun_next = (next->dict_class1 != 0 && !IsAny(next, {"est", "es", "a"})) || en_compound_next;
  // A lone capital before a hyphen is named too ("un L-syst\xE8me").
  const bool lone_capital = next->text[0] >= 'A' && next->text[0] <= 'Z' && next->text[1] == '\0' &&
                            after != nullptr && after->hyphen_joined != 0;
  const bool spelled_next = (next->class2 == 'S' || lone_capital) && next->class1 == 'A';
  // A word the dictionary lacks, read by the letter rules, is a noun after
  // a plural determiner ("les Escoumins", "des Abénakis").
  const bool unknown_next = next->category == kCategoryWord && next->dict_class1 == 0 &&
                            (next->pron_source & kPronSourceRules) != 0 &&
                            (next->pron_source & kPronSourceDictionary) == 0 && next->english == 0;
  if (unknown_next && forms.IsAny({"les", "des", "aux", "ces", "mes", "tes", "ses", "nos", "vos", "leurs"})) {
    return {true, false};
  }
  if (w.category == kCategoryNumber && forms.IsPrenominalPlural() && (noun_next || spelled_next)) {
    return {true, false, true};
  }
  if ((forms.In(CTA_LIAISON_1_TBL, CTA_LIAISON_1_TBLLEN) || w.category == kCategoryNumber || forms.number) &&
      (noun_next || spelled_next)) {
    return {true, forms.IsAny({"mon", "son", "ton"}), forms.IsPrenominalPlural()};
  }
  if (forms.IsPrenominalPlural() && (noun_next || spelled_next)) return {true, false, true};
  // "tout" links before any word in a vowel, adverb, pronoun or determiner
  // alike ("tout en utilisant", "tout est", "tout au long", "tout autre"),
  // but in "tout ou rien" and "tout ou partie"; the noun does not ("le tout
  // est", "pas du tout Ã ").
  if (forms.Is("tout") && !Is(next, "ou") && !IsAny(previous, {"le", "un", "du"})) return {true, false};
  if (forms.In(CTA_LIAISON_2_TBL, CTA_LIAISON_2_TBLLEN)) return {true, forms.Is("on")};
  if (forms.In(CTA_LIAISON_3_TBL, CTA_LIAISON_3_TBLLEN)) return {true, false};
  if (forms.In(CTA_LIAISON_4_TBL, CTA_LIAISON_4_TBLLEN)) return {true, false};
  if (forms.In(CTA_LIAISON_5_TBL, CTA_LIAISON_5_TBLLEN)) return {true, forms.IsAny({"bien", "rien"})};
  if (Is(&w, "quand") && Is(next, "voy")) return {true, false};
  if (after != nullptr &&
      ((Is(&w, "quand") && Is(next, "est-ce") && (Is(after, "que") || zr_strncasecmp(after->text, "qu'", 3) == 0)) ||
       (Is(&w, "comment") && Is(next, "allez") && Is(after, "vous")))) {
    return {true, false};
  }
  for (const Pair& pair : kLinkedPairs) {
    if (Is(&w, pair.first) && Is(next, pair.second)) return {true, false};
  }
  if (after != nullptr) {
    for (const Triple& triple : kLinkedTriples) {
      if (Is(&w, triple.first) && Is(next, triple.second) && Is(after, triple.third)) return {true, false};
    }
  }
  if (previous != nullptr) {
    for (const Triple& triple : kLinkedAfterPrevious) {
      if (Is(previous, triple.first) && Is(&w, triple.second) && Is(next, triple.third)) return {true, false};
    }
    if (after != nullptr && Is(previous, "de")) {
      for (const Triple& triple : kLinkedAfterDe) {
        if (Is(&w, triple.first) && Is(next, triple.second) && Is(after, triple.third)) return {true, false};
      }
    }
  }
  // A plural form of the auxiliary "avoir" links to its past participle,
  // "eu" and those in "\xE9" among them, which the dictionary holds as verbs
  // alone ("ils ont eu", "elles avaient opt\xE9").
  if (forms.IsAny({"ont", "avaient", "auront", "auraient"}) && next->hyphen_joined == 0) {
    const size_t n = std::strlen(next->text);
    if (Is(next, "eu") || (n >= 3 && (next->text[n - 1] == '\xE9' || next->text[n - 1] == '\xC9'))) return {true, false};
  }
  // An adjective after its noun ("à feu doux", "à feu moyen") links to
  // nothing: not to a word the dictionary holds as a noun too that is here
  // a determiner, a pronoun, a preposition or an adverb ("à feu doux une
  // heure", "à feu moyen environ vingt minutes"). A verb in t after its
  // subject still links there ("le système fait un"), and so does a
  // participle after its auxiliary ("être définies une à une").
  const bool after_noun = previous != nullptr && previous->dict_class1 != 0 && previous->category != kCategoryNumber &&
                          eng::BinSearchStrTable(CTA_LIAISON_1_TBL, previous->text, CTA_LIAISON_1_TBLLEN, 'I') < 0 &&
                          !IsAny(previous, {"le", "la", "une", "du", "de", "ce", "cet", "cette", "sa", "ma", "ta",
                                            "notre", "votre", "leur", "tr\xE8s", "si", "assez", "aussi", "\xEAtre", "avoir"});
  const bool function_next =
      IsAny(next, {"un", "une", "environ", "en", "ou", "o\xF9", "\xE0", "au", "aux", "avec", "apr\xE8s", "avant",
                   "ainsi", "alors", "aussi", "encore", "entre", "ici", "il", "ils", "elle", "elles", "on", "y"});
  const bool postnominal = w.dict_class1 != 0 && after_noun && function_next && CTA_GetLiaisonPhoneme(w.text) != T;
  // A noun, an adjective or a participle links to a noun, not to a name, which the
  // dictionary holds as a noun too: a word in capitals inside the sentence
  // ("les utilisateurs locaux Userinfo") or one spelled out ("données ASN");
  // "divers", said before its noun, links to a name as to a noun ("les divers
  // Emacs").
  const unsigned char initial = static_cast<unsigned char>(next->text[0]);
  // A verb of the second person plural does not link to a name either
  // ("consultez Info-Transports", "consultez Authen::SCRAM").
  const size_t letters = strnlen(w.text, kCfrTextSize - 1);
  const bool plural_verb = w.dict_class1 == 0 && letters >= 3 && w.text[letters - 2] == 'e' && w.text[letters - 1] == 'z';
  // A command or function named with its manual section after it is a
  // name too ("consultez init(8) et", "les fichiers stat(2) ou"): digits
  // with one sign before them and one after, where a count or a number
  // quantifying what follows stands a space apart ("utilisateurs 1 et",
  // "environ 12 km").
  const CFrTPPWord* const beyond = around.beyond;
  const bool section_next = after != nullptr && after->category == kCategoryNumber && after->class1 == 'D' &&
                            next->end != 0 && after->start == next->end + 1 && beyond != nullptr &&
                            after->end != 0 && beyond->start > after->end + 1;
  const bool name_next = (w.dict_class1 != 0 || plural_verb) && next->category == kCategoryWord && !forms.Is("divers") &&
                         ((initial >= 'A' && initial <= 'Z') || (initial >= 0xC0 && initial <= 0xDE && initial != 0xD7) ||
                          next->class2 == 'S' || section_next);
  // "avant", a noun too ("l'avant"), is the preposition after a noun that
  // a determiner opens ("pas de travers\xE9es avant six heures", "faites le
  // plein avant de partir").
  const bool noun_before_avant =
      Is(next, "avant") && previous != nullptr &&
      (IsAny(previous, {"de", "le", "la", "du", "au"}) ||
       eng::BinSearchStrTable(CTA_LIAISON_1_TBL, previous->text, CTA_LIAISON_1_TBLLEN, 'I') >= 0);
  // A noun or adjective in s or x does not link to a participle in the
  // masculine singular after it: a singular in s does not link ("un
  // discours enregistr\xE9", "cours annul\xE9"), and a plural's participle
  // agrees with another word. An adverb of degree does ("moins
  // encombr\xE9").
  const size_t next_letters = strnlen(next->text, kCfrTextSize - 1);
  const bool singular_participle_next =
      w.dict_class1 != 0 && letters >= 2 && std::strchr("sx", w.text[letters - 1]) != nullptr && next_letters >= 2 &&
      (next->text[next_letters - 1] == '\xE9' || next->text[next_letters - 1] == '\xC9') &&
      !IsAny(&w, {"moins", "plus", "tr\xE8s", "trop", "assez", "mieux", "jamais", "toujours", "tous"});
  if ((w.dict_class2 & 1) != 0 && noun_next && !postnominal && !name_next && !noun_before_avant &&
      !singular_participle_next) {
    return {true, false};
  }
  return {};
}

// The liaison itself. A change that would need a 65th code is not made.
void Link(CFrTPPWord& w, const CFrTPPWord& next, const Verdict& verdict) {
  const bool keeps_nasal = verdict.keeps_nasal;
  const size_t p = PronLength(w.pron);
  const uint8_t last = p >= 1 ? w.pron[p - 1] : 0;
  const bool vowel_next = StartsWithVowel(next);
  const size_t t = strnlen(w.text, kCfrTextSize - 1);
  const char last_letter = t >= 1 ? w.text[t - 1] : '\0';
  const bool room = p < static_cast<size_t>(kCfrMaxPronLength);
  const auto append = [&w, p](uint8_t phone) {
    w.pron[p] = phone;
    w.pron[p + 1] = 0;
  };

  // A final nasal vowel, stressed or not (the dictionary's words carry their
  // stress): its stress stays when it opens.
  const Nasal nasal = NasalOf(last);
  if (nasal.base != 0) {
    if (vowel_next && last_letter == 'n') {
      if (!room) return;
      if (!keeps_nasal && nasal.base == ON0) w.pron[p - 1] = nasal.stressed ? AO1 : AO0;  // bon ami
      if (!keeps_nasal && nasal.base == EN0) w.pron[p - 1] = nasal.stressed ? EH1 : EH0;
      append(N);
      return;
    }
  }
  uint16_t phone = w.liaison_phone;
  if (phone == 0) {
    phone = CTA_GetLiaisonPhoneme(w.text);
    w.liaison_phone = phone;
  }
  // An adjective in "er" whose dictionary entry says it links before a noun
  // sounds its r there ("premier Ã©tage", "dernier acte"); the dictionary
  // gives it without, as said before a consonant. An infinitive in "er"
  // never does ("stocker un fichier"), whatever its entry says: it is no
  // noun or adjective.
  if (phone == 0 && (w.dict_class2 & 1) != 0 && w.dict_class1 != 0 && t >= 2 && w.text[t - 2] == 'e' && last_letter == 'r' && p >= 1 &&
      IsVowelPhone(last)) {
    phone = RH;
  }
  if (phone == 0 || !vowel_next) return;
  // The t written between a verb and its inverted subject is said after a
  // said consonant too ("arrive-t-elle", "aime-t-il"), once after a t
  // ("coÃ»te-t-il").
  if (phone == T && last_letter == 'e' && p >= 1 && !IsVowelPhone(last) && next.hyphen_joined != 0 &&
      IsAny(&next, {"il", "elle", "on"})) {
    if (last != T && room) append(T);
    return;
  }
  // A final f becomes V only in "neuf ans", "neuf heures" ("neuf enfants"
  // keeps its F).
  if (phone == V && !IsAny(&next, {"ans", "heures", "heure", "hommes"})) return;
  const auto code = static_cast<uint8_t>(phone);
  if (p >= 1 && IsVowelPhone(last)) {
    if (room) append(code);
    return;
  }
  // A plural adjective in "es" before its noun says its z after its last
  // consonant ("certaines options", "bonnes idÃ©es"), after the mute e's
  // schwa when a consonant and r or l end it ("d'autres outils", "multiples
  // options"), but not after a hissing one ("diverses", "nombreuses").
  if (verdict.plural_before_noun && last_letter == 's' && t >= 2 && w.text[t - 2] == 'e') {
    if (p < 1 || last == S || last == Z || !room) return;
    if (p >= 2 && (last == RH || last == L) && !IsVowelPhone(w.pron[p - 2]) &&
        p + 1 < static_cast<size_t>(kCfrMaxPronLength)) {
      w.pron[p] = AQ0;
      w.pron[p + 1] = code;
      w.pron[p + 2] = 0;
      return;
    }
    append(code);
    return;
  }
  // A plural in "es" after a said consonant ("taxes") links by no consonant
  // of its own.
  // The pronoun "elles" and the determiners in "-es" link ("elles ont",
  // "quelles idÃ©es", "d'autres amis").
  if (last_letter == 's' && p >= 1 && t >= 2 && w.text[t - 2] == 'e' &&
      !IsAny(&w, {"elles", "quelles", "certaines", "toutes", "autres"})) {
    return;
  }
  uint8_t replaced = 0;
  switch (last_letter) {
    case 'd': replaced = D; break;
    case 'f': replaced = F; break;
    case 's':
    case 'x': replaced = S; break;
    default: return;
  }
  // After another said consonant than r or l ("cents" S EH N T; "corps"
  // K AO RH and "elles" EH L link) the letter stays silent.
  if (p >= 1 && last != replaced && last != RH && last != L) return;
  if (p >= 1 && last == replaced) {
    w.pron[p - 1] = code;
  } else if (room) {
    append(code);
  }
}

// The last number of a compound number written in words links as it does
// alone ("vingt-deux ans" with Z, "vingt-trois enfants", "quatre-vingt-dix-neuf
// ans" with V): the number after its last hyphen, when the first piece is a
// number too. Null for any other word.
const char* CompoundNumberLast(const char* text) {
  static constexpr const char* kFirsts[] = {"cent",   "cinquante", "dix",    "quarante",
                                            "quatre", "soixante",  "trente", "vingt"};
  static constexpr const char* kLasts[] = {"deux", "dix", "huit", "neuf", "six", "trois", "un"};
  const char* hyphen = std::strchr(text, '-');
  if (hyphen == nullptr) return nullptr;
  const char* last_hyphen = std::strrchr(text, '-');
  const auto first_length = static_cast<size_t>(hyphen - text);
  const bool number_first = std::any_of(std::begin(kFirsts), std::end(kFirsts), [text, first_length](const char* word) {
    return std::strlen(word) == first_length && zr_strncasecmp(text, word, first_length) == 0;
  });
  if (!number_first) return nullptr;
  for (const char* word : kLasts) {
    if (zr_strcasecmp(last_hyphen + 1, word) == 0) return word;
  }
  return nullptr;
}

}  // namespace

uint16_t CTA_GetLiaisonPhoneme(const char* text) {
  if (text == nullptr || text[0] == '\0') return 0;
  switch (text[std::strlen(text) - 1]) {
    case 'd':
    case 't': return T;
    case 'f': return V;
    case 's':
    case 'x':
    case 'z': return Z;
    default: return 0;
  }
}

int32_t CTA_LiaisonProcessing(CFrTPPSent* sent) {
  const int count = sent->word_count < 0 ? 0 : (sent->word_count > kCfrMaxWords ? kCfrMaxWords : sent->word_count);
  for (int i = 0; i < count; ++i) {
    sent->words[i].text[kCfrTextSize - 1] = '\0';
    sent->words[i].pron[kCfrMaxPronLength] = 0;
  }
  for (int i = 0; i < count; ++i) {
    CFrTPPWord& w = sent->words[i];
    const size_t t = std::strlen(w.text);
    // The tail of an elided word ("ils" of "qu'ils", "lorsqu'ils") links as
    // the word itself; that of a compound does not ("rendez-vous").
    char tail[kCfrTextSize] = {};
    bool has_tail = false;
    bool compound_number = false;
    if (w.elision != 0) {
      const char* apostrophe = std::strrchr(w.text, '\'');
      const size_t from = apostrophe != nullptr ? static_cast<size_t>(apostrophe - w.text) + 1 : t;
      if (from <= t) std::memcpy(tail, w.text + from, t - from);
      if (w.hyphen_position <= 0) w.hyphen_position = 1;
      has_tail = true;
    } else if (const char* last = CompoundNumberLast(w.text)) {
      std::strcpy(tail, last);
      has_tail = true;
      compound_number = true;
    }
    std::memcpy(w.pre_liaison_pron, w.pron, kCfrPronSize);
    if (i + 1 >= count) continue;
    const Around around{i > 0 ? &sent->words[i - 1] : nullptr, &sent->words[i + 1],
                        i + 2 < count ? &sent->words[i + 2] : nullptr, i + 3 < count ? &sent->words[i + 3] : nullptr,
                        NumberNames(*sent, i)};
    if (Blocked(w, around)) continue;
    const Verdict verdict = SelectGroup(w, Forms{&w, has_tail ? tail : nullptr, compound_number}, around);
    if (verdict.liaison) Link(w, *around.next, verdict);
  }
  return 1;
}

}  // namespace qx::cfr
