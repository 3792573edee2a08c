/*
 * Maps French abbreviations, signs and symbols to their spoken forms, and finds rows by bisection
 * in these tables and in unit, currency and word tables that callers pass in. The single-key
 * searches compare one string or byte with each probed row. The multi-word searches share
 * MultiSearch, which bisects with CompareMultiRow, and that function scans further tokens from the
 * sentence as long as the row has words left. BinMultiSearchTable goes the other way: it joins the
 * words into one key first, then hands that key to a single-key search. Each table must be sorted
 * by the same comparison the search uses, so the case letter and the row order belong together. No
 * state is kept between calls.
 */
#include "lang/cfr/preprocess/tpp_tables.h"

#include <algorithm>
#include <cstring>

#include "core/runtime/zr_clib.h"
#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/common/multi_key_join.h"
#include "lang/common/table_search_common.h"

namespace qx::cfr {

// The names of the ASCII signs.
const CharMapRec CFRTPP_SPECIAL_CHAR_TBL[] = {
    {'!', "point d'exclamation"},
    {'"', "guillemet droit"},
    {'#', "croisillon"},
    {'$', "dollar"},
    {'%', "pour cent"},
    {'&', "esperluette"},
    {'\'', "apostrophe"},
    {'(', "parenth\xE8""se ouvrante"},
    {')', "parenth\xE8""se fermante"},
    {'*', "ast\xE9""risque"},
    {'+', "plus"},
    {',', "virgule"},
    {'-', "tiret"},
    {'.', "point"},
    {'/', "barre oblique"},
    {':', "deux points"},
    {';', "point virgule"},
    {'<', "chevron gauche"},
    {'=', "\xE9""gal"},
    {'>', "chevron droit"},
    {'?', "point d'interrogation"},
    {'@', "arobase"},
    {'[', "crochet ouvrant"},
    {'\\', "barre oblique invers\xE9""e"},
    {']', "crochet fermant"},
    {'^', "accent circonflexe"},
    {'_', "tiret bas"},
    {'`', "accent grave"},
    {'{', "accolade ouvrante"},
    {'|', "barre verticale"},
    {'}', "accolade fermante"},
    {'~', "tilde"},
};
// The bisection trusts this count: too large a value lets it read past the last row, too small a
// one hides the rows at the end. Digits and letters have no row, so a row can't be computed from
// the character. 'A' (0x41), for example, falls between '@' in row 21 and '[' in row 22 and is not
// found.
const int32_t CFRTPP_SPECIAL_CHAR_TBLLEN = 32;

// The names of the Latin-1 symbols.
const CharMapRec CFRTPP_HIGH_SYM_TBL[] = {
    {0xA1, "point d'exclamation invers\xE9"""},
    {0xA2, "cent"},
    {0xA3, "livre sterling"},
    {0xA4, "mon\xE9""taire"},
    {0xA5, "yen"},
    {0xA6, "barre verticale bris\xE9""e"},
    {0xA7, "paragraphe"},
    {0xA8, "tr\xE9""ma"},
    {0xA9, "droit d'auteur"},
    {0xAA, "indicateur ordinal f\xE9""minin"},
    {0xAB, "guillemet gauche"},
    {0xAC, "n\xE9""gation"},
    {0xAD, "trait d'union conditionnel"},
    {0xAE, "marque"},
    {0xAF, "macron"},
    {0xB0, "degr\xE9"""},
    {0xB1, "plus ou moins"},
    {0xB2, "carr\xE9"""},
    {0xB3, "cube"},
    {0xB4, "accent aigu"},
    {0xB5, "micro"},
    {0xB6, "pied-de-mouche"},
    {0xB7, "point m\xE9""dian"},
    {0xB8, "c\xE9""dille"},
    {0xB9, "exposant un"},
    {0xBA, "indicateur ordinal masculin"},
    {0xBB, "guillemet droit"},
    {0xBC, "quart"},
    {0xBD, "demi"},
    {0xBE, "trois-quarts"},
    {0xBF, "point d'interrogation invers\xE9"""},
    {0xD7, "croix de multiplication"},
    {0xF7, "ob\xE9""lus"},
};
// 0xA1 to 0xBF run without a gap (31 rows), then 0xD7 and 0xF7 bring the total to 33. The names
// are split after an escape because a hex escape takes in every hex digit that follows: "\xE9e"
// would be read as one oversized escape, while "\xE9""e" gives the byte 0xE9 and then the letter
// e. Keep the split whenever the next letter is a to f.
const int32_t CFRTPP_HIGH_SYM_TBLLEN = 33;

// The digit-group patterns of social security numbers: the digit count of
// each group, '-' for a hyphen.
const char* const CFRTPP_SSN_PTN_TBL[] = {"27", "2-7", "324", "3-2-4", "4444", "4-4-4-4", "67", "6-7"};
// Counts rows, not groupings: there are four groupings, each given first without and then with
// hyphens. "324" and "3-2-4" both stand for groups of 3, 2 and 4 digits, nine digits in all.
const int32_t CFRTPP_SSN_PTN_TBLLEN = 8;

// These bytes also have rows in CFRTPP_HIGH_SYM_TBL, but the readings are kept apart: 0xBE is
// "trois quarts" here and "trois-quarts" there. A change to one table does not reach the other.
const CharMapRec CFRTPP_FRACTION_TBL[] = {
    {0xBC, "quart"},
    {0xBD, "demi"},
    {0xBE, "trois quarts"},
};
const int32_t CFRTPP_FRACTION_TBLLEN = 3;

// The row number carries meaning, so the order is fixed by more than sorting: 0xB2 in row 0 gives
// power 2 and 0xB3 in row 1 gives power 3. A row inserted before them would shift both powers.
const CharMapRec CFRTPP_MSR_SUPERSCRIPTION_TBL[] = {
    {0xB2, "carr\xE9"},
    {0xB3, "cube"},
};
const int32_t CFRTPP_MSR_SUPERSCRIPTION_TBLLEN = 2;

// Abbreviations. A key listed twice with two readings keeps both rows, the
// search returns the one it meets.
const StrMapRec CFRTPP_MULTIPLE_ABBREVIATION_CI_TBL[] = {
    {"ad lib.", "\xE0"" volont\xE9""", 0},
    {"ap. j-c", "apr\xE8""s j\xE9""sus-christ", 0},
    {"ap. j.-c.", "apr\xE8""s j\xE9""sus-christ", 0},
    {"apr. j-c", "apr\xE8""s j\xE9""sus-christ", 0},
    {"apr. j.-c.", "apr\xE8""s j\xE9""sus-christ", 0},
    {"av. j-c", "avant j\xE9""sus-christ", 0},
    {"av. j.-c.", "avant j\xE9""sus-christ", 0},
    {"c. \xE0"" caf\xE9", "cuill\xE8""re \xE0"" caf\xE9", 'F'},
    {"c. \xE0"" s.", "cuill\xE8""re \xE0"" soupe", 'F'},
    {"c. \xE0"" soupe", "cuill\xE8""re \xE0"" soupe", 'F'},
    {"c. \xE0"" t.", "cuill\xE8""re \xE0"" th\xE9", 'F'},
    {"c. \xE0"" table", "cuill\xE8""re \xE0"" table", 'F'},
    {"c. \xE0"" th\xE9", "cuill\xE8""re \xE0"" th\xE9", 'F'},
    {"ch. de f.", "chemin de fer", 0},
    {"comme d'hab", "comme d'habitude", 0},
    {"e. g.", "par exemple", 0},
    {"et al.", "et autres", 0},
    {"loc. cit.", "\xE0"" l'endroit cit\xE9""", 0},
    {"op. cit", "dans l'ouvrage cit\xE9""", 0},
    {"p. ex", "par exemple", 0},
    {"p. ex.", "par exemple", 0},
    {"par ex", "par exemple", 0},
    {"par ex.", "par exemple", 0},
    {"t. n.-o.", "territoires du nord-ouest", 0},
    {"t\xE9""l. cell.", "t\xE9""l\xE9""phone cellulaire", 0},
};
// "comme d'hab" has 11 characters and with its terminator fills the 12 bytes of StrMapRec::key, so
// a longer key does not compile. Words within a key are parted by exactly one blank, because
// CompareMultiRow splits rows at single blanks. Forms with and without the last period, such as
// "p. ex." and "p. ex", need a row each.
const int32_t CFRTPP_MULTIPLE_ABBREVIATION_CI_TBLLEN = 25;

// The acronyms a reader says letter by letter ("TPS", "PDG", "SMS") are not
// here: they are spelled, not expanded.
const StrMapRec CFRTPP_ABBREVIATION_CS_TBL[] = {
    {"Ajd", "aujourd'hui", 0},
    {"Auj", "aujourd'hui", 0},
    {"BAC", "baccalaur\xE9""at", 0},
    {"BAT", "bon \xE0"" tirer", 0},
    {"BT", "basse tension", 0},
    {"Bjr", "bonjour", 0},
    {"Bsr", "bonsoir", 0},
    {"Bsx", "bisous", 0},
    {"CAP", "certificat d'aptitude professionnelle", 0},
    {"CTRL", "contr\xF4""le", 0},
    {"Cie", "compagnie", 0},
    {"Ctrl", "contr\xF4""le", 0},
    {"Dr", "docteur", 0},
    {"Dre", "docteure", 0},
    {"Dres", "docteures", 0},
    {"EP", "en personne", 0},
    {"FAB", "franco \xE0"" bord", 0},
    {"Fds", "fin de semaine", 0},
    {"HT", "hors taxes", 0},
    {"Ir", "ing\xE9""nieur", 0},
    {"JF", "jeune femme", 0},
    {"JH", "jeune homme", 0},
    {"Jpp", "j'en peux plus", 0},
    {"Jr", "junior", 0},
    {"Jtm", "je t'aime", 0},
    {"Koi", "quoi", 0},
    {"Lb", "livre", 0},
    {"MHz", "m\xE9""gahertz", 0},
    {"Ma", "mardi", 0},
    {"Ma", "million d'ann\xE9""es", 0},
    {"Md", "milliard", 0},
    {"Mdr", "mort de rire", 0},
    {"Me", "ma\xEEtre", 0},
    {"Mgr", "Monseigneur", 0},
    {"Mlle", "mademoiselle", 0},
    {"Mlles", "mesdemoiselles", 0},
    {"Mme", "madame", 0},
    {"Mmes", "mesdames", 0},
    {"Msg", "message", 0},
    {"Mtl", "Montr\xE9""al", 0},
    {"Mtn", "maintenant", 0},
    {"NA", "non applicable", 0},
    {"NB", "\xE0"" noter", 0},
    {"NE", "nord-est", 0},
    {"NO", "nord-ouest", 0},
    {"OP", "opus", 0},
    {"Oz", "once", 0},
    {"Pck", "parce que", 0},
    {"Pcq", "parce que", 0},
    {"Pk", "pourquoi", 0},
    {"Pq", "pourquoi", 0},
    {"Pr", "professeur", 0},
    {"Pre", "professeure", 0},
    {"Ptdr", "p\xE9""t\xE9"" de rire", 0},
    {"Ptit", "petit", 0},
    {"Ptite", "petite", 0},
    {"QC", "Qu\xE9""bec", 0},
    {"Qc", "Qu\xE9""bec", 0},
    {"RDV", "rendez-vous", 0},
    {"RR", "route rurale", 0},
    {"Rdv", "rendez-vous", 0},
    {"SARL", "soci\xE9""t\xE9"" \xE0"" responsabilit\xE9"" limit\xE9""e", 0},
    {"SE", "sud-est", 0},
    {"SMIC", "salaire minimum de croissance", 0},
    {"SMIG", "salaire minimum garanti", 0},
    {"SO", "sud-ouest", 0},
    {"SVP", "s'il vous pla\xEE""t", 0},
    {"Sr", "senior", 0},
    {"St", "saint", 0},
    {"Ste", "sainte", 0},
    {"TSVP", "tournez s'il vous pla\xEE""t", 0},
    {"Tjrs", "toujours", 0},
    {"Vx", "vieux", 0},
    {"XIXe", "dix neuvi\xE8""me", 0},
    {"XVIIIe", "dix huiti\xE8""me", 0},
    {"ajd", "aujourd'hui", 0},
    {"auj", "aujourd'hui", 0},
    {"bjr", "bonjour", 0},
    {"bsr", "bonsoir", 0},
    {"bsx", "bisous", 0},
    {"fds", "fin de semaine", 0},
    {"jpp", "j'en peux plus", 0},
    {"jtm", "je t'aime", 0},
    {"kW", "kilowatt", 0},
    {"kWh", "kilowatt per heure", 0},
    {"koi", "quoi", 0},
    {"mdr", "mort de rire", 0},
    {"msg", "message", 0},
    {"mtn", "maintenant", 0},
    {"pck", "parce que", 0},
    {"pcq", "parce que", 0},
    {"pk", "pourquoi", 0},
    {"pq", "pourquoi", 0},
    {"ptdr", "p\xE9""t\xE9"" de rire", 0},
    {"ptit", "petit", 0},
    {"ptite", "petite", 0},
    {"rdv", "rendez-vous", 0},
    {"tjrs", "toujours", 0},
    {"ts", "tous", 0},
};
// In byte order capitals come before small letters, which puts "CTRL" ahead of "Cie" ('T' is 0x54,
// 'i' is 0x69). The comparison does not fold case, so "Ajd" and "ajd" are separate rows and a
// changed reading has to be entered in both.
const int32_t CFRTPP_ABBREVIATION_CS_TBLLEN = 99;

// Keys are written in small letters and matched in either case. Accented bytes sort after all
// ASCII letters, so "d\xE9p" stands after "dz" and the key that starts with 0xE9 comes last. A new
// row must follow that order, not the French alphabet.
const StrMapRec CFRTPP_ABBREVIATION_CI_TBL[] = {
    {"1er", "premier", 0},
    {"1ers", "premiers", 0},
    {"1re", "premi\xE8""re", 0},
    {"1res", "premi\xE8""res", 0},
    {"app", "appartement", 0},
    {"appt", "appartement", 0},
    {"ave", "avenue", 0},
    {"avk", "avec", 0},
    {"bcp", "beaucoup", 0},
    {"bd", "boulevard", 0},
    {"bdc", "bon de commande", 0},
    {"blvd", "boulevard", 0},
    {"b\xE2""t", "b\xE2""timent", 0},
    {"c-v", "c'est-\xE0""-dire", 0},
    {"c.-b.", "colombie-britannique", 0},
    {"ch.-l.", "chef-lieu", 0},
    {"cm", "centim\xE8""tre", 0},
    {"cpdt", "cependant", 0},
    {"dpdv", "du point de vue", 0},
    {"ds", "dans", 0},
    {"dsl", "d\xE9""sol\xE9""", 0},
    {"dvt", "devant", 0},
    {"dz", "douzaine", 0},
    {"d\xE9""p", "d\xE9""partement", 0},
    {"exp", "application", 0},
    {"exp", "exp\xE9""diteur", 0},
    {"fg", "faubourg", 0},
    {"g.-b.", "grande-bretagne", 0},
    {"gd", "grand", 0},
    {"ht", "hauteur", 0},
    {"jms", "jamais", 0},
    {"jsp", "je sais pas", 0},
    {"kg", "kilogramme", 0},
    {"km", "kilom\xE8""tre", 0},
    {"ll.aa.", "leurs altesses", 0},
    {"ll.ee.", "leurs excellences", 0},
    {"ll.mm.", "leurs majest\xE9""s", 0},
    {"loc", "locution", 0},
    {"lt\xE9""e", "limit\xE9""e", 0},
    {"m-\xE0""-j", "mise \xE0"" jour", 0},
    {"mg", "milligramme", 0},
    {"ml", "millilitre", 0},
    {"n.-b.", "nouveau-brunswick", 0},
    {"n.-\xE9"".", "nouvelle-\xE9""cosse", 0},
    {"n/r\xE9""f.", "notre r\xE9""f\xE9""rence", 0},
    {"ns", "nous", 0},
    {"opt", "option", 0},
    {"p.-s.", "post-scriptum", 0},
    {"pb", "probl\xE8""me", 0},
    {"pdt", "pendant", 0},
    {"pkoi", "pourquoi", 0},
    {"plrs", "plusieurs", 0},
    {"pm", "apr\xE8""s-midi", 0},
    {"pt", "point", 0},
    {"pts", "points", 0},
    {"pv", "proc\xE8""s-verbal", 0},
    {"qd", "quand", 0},
    {"qed", "ce qu'il fallait d\xE9""montrer", 0},
    {"qq", "quelques", 0},
    {"qqa", "quelqu'un", 0},
    {"qqch", "quelque chose", 0},
    {"qqf", "quelquefois", 0},
    {"qqn", "quelqu'un", 0},
    {"qsp", "quantit\xE9"" selon prescription", 0},
    {"qsp", "quantit\xE9"" suffisante pour", 0},
    {"qt\xE9""", "quantit\xE9""", 0},
    {"r.-de-ch.", "rez-de-chauss\xE9""e", 0},
    {"rd", "route", 0},
    {"rte", "route", 0},
    {"sgdg", "sans garantie du gouvernement", 0},
    {"slt", "salut", 0},
    {"ssi", "si et seulement si", 0},
    {"stp", "s'il te pla\xEE""t", 0},
    {"st\xE9""", "soci\xE9""t\xE9""", 0},
    {"svp", "s'il vous pla\xEE""t", 0},
    {"t.-n.", "terre-neuve", 0},
    {"tgv", "train \xE0"" grande vitesse", 0},
    {"tjr", "toujours", 0},
    {"tkt", "t'inqui\xE8""te", 0},
    {"tlm", "tout le monde", 0},
    {"tq", "tel que", 0},
    {"tt", "tout", 0},
    {"v/r\xE9""f.", "votre r\xE9""f\xE9""rence", 0},
    {"vs", "vous", 0},
    {"\xE9"".-u.", "\xE9""tats-unis", 0},
};
// "exp" and "qsp" are each listed twice with different readings. Which one a search meets depends
// on where its probes land, so adding or removing rows elsewhere in the table may switch the
// reading.
const int32_t CFRTPP_ABBREVIATION_CI_TBLLEN = 85;

// Keys are stored without their closing period but keep the inner ones: "A.M." is listed as "A.M".
// A lookup key has to be cut the same way. The period sorts before the letters, so "A.P.I"
// precedes "Alb" and "S.S" precedes "SS".
const StrMapRec CFRTPP_ABBREVIATION_WITH_PERIOD_CS_TBL[] = {
    {"A.C.N", "ante christum natum", 0},
    {"A.M", "avant midi", 0},
    {"A.P.I", "alphabet phon\xE9""tique international", 0},
    {"Alb", "alberta", 0},
    {"B.O.F", "beurre \x9C""ufs fromage", 0},
    {"B.P", "bo\xEE""te postale", 0},
    {"C.A", "chiffre d'affaires", 0},
    {"C.N", "canadien national", 0},
    {"C.N.S", "conseil national de s\xE9""curit\xE9""", 0},
    {"C.P", "case postale", 0},
    {"C.P.I", "cour p\xE9""nale internationale", 0},
    {"C.Q.F.D", "ce qu'il fallait d\xE9""montrer", 0},
    {"C.R", "compte rendu", 0},
    {"C.S", "cour sup\xE9""rieure", 0},
    {"E.V", "en ville", 0},
    {"F.G", "frais g\xE9""n\xE9""raux", 0},
    {"F.S.A", "facult\xE9"" des sciences de l'agriculture", 0},
    {"Ing", "ing\xE9""nieur", 0},
    {"J.O", "journal officiel", 0},
    {"Jr", "junior", 0},
    {"M.A", "Moyen \xC2""ge", 0},
    {"M.G", "mati\xE8res grasses", 0},
    {"MM", "messieurs", 0},
    {"Man", "Manitoba", 0},
    {"N.D", "notre-dame", 0},
    {"N.D.A", "note de l'auteur", 0},
    {"N.D.L.R", "note de la r\xE9""daction", 0},
    {"N.D.T", "note du traducteur", 0},
    {"N.P.A.I", "n'habite pas \xE0"" l'adresse indiqu\xE9""e", 0},
    {"N.S", "notre seigneur", 0},
    {"Ont", "Ontario", 0},
    {"R.A.S", "rien \xE0"" signaler", 0},
    {"R.I.P", "repose en paix", 0},
    {"R.P", "r\xE9""v\xE9""rend p\xE8""re", 0},
    {"S.A", "son altesse", 0},
    {"S.A.I", "son altesse imp\xE9""riale", 0},
    {"S.A.R", "son altesse royale", 0},
    {"S.E", "son excellence", 0},
    {"S.M", "sa majest\xE9""", 0},
    {"S.S", "sa saintet\xE9""", 0},
    {"SS", "sa saintet\xE9""", 0},
    {"Sask", "Saskatchewan", 0},
    {"T\xE9""l", "t\xE9""l\xE9""phone", 0},
    {"X.O", "extra old", 0},
    {"Z.A", "zone artisanale", 0},
    {"Z.A.C", "zone d'am\xE9""nagement concert\xE9""", 0},
    {"Z.I", "zone industrielle", 0},
};
const int32_t CFRTPP_ABBREVIATION_WITH_PERIOD_CS_TBLLEN = 47;

// As in the table above, the closing period is left off the key. Accents are not folded, so
// "c-a-d" and "c-\xE0-d" are separate rows, as are their variants with a period after the c.
const StrMapRec CFRTPP_ABBREVIATION_WITH_PERIOD_CI_TBL[] = {
    {"adr", "adresse", 0},
    {"al", "alin\xE9""a", 0},
    {"ann", "annexe", 0},
    {"approx", "approximativement", 0},
    {"apr", "apr\xE8""s", 0},
    {"art", "article", 0},
    {"auj", "aujourd'hui", 0},
    {"aut", "autoroute", 0},
    {"av", "avenue", 0},
    {"avr", "avril", 0},
    {"bibl", "biblioth\xE8""que", 0},
    {"blbliogr", "bibliographie", 0},
    {"boul", "boulevard", 0},
    {"bur", "bureau", 0},
    {"c-a-d", "c'est-\xE0""-dire", 0},
    {"c-\xE0""-d", "c'est-\xE0""-dire", 0},
    {"c.-a-d", "c'est-\xE0""-dire", 0},
    {"c.-\xE0""-d", "c'est-\xE0""-dire", 0},
    {"c.a", "courant alternatif", 0},
    {"c.a.d", "c'est-\xE0""-dire", 0},
    {"ca", "vers", 0},
    {"can", "canadien", 0},
    {"cap", "capitale", 0},
    {"cf", "confer", 0},
    {"ch", "chemin", 0},
    {"chap", "chapitre", 0},
    {"col", "colonne", 0},
    {"contr", "contraire", 0},
    {"dest", "destinataire", 0},
    {"dim", "dimanche", 0},
    {"dir", "directeur", 0},
    {"div", "division", 0},
    {"doc", "document", 0},
    {"d\xE9""c", "d\xE9""cembre", 0},
    {"enr", "enregistr\xE9""", 0},
    {"env", "environ", 0},
    {"esc", "escalier", 0},
    {"etc", "et c\xE9""t\xE9""ra", 0},
    {"ex", "exemple", 0},
    {"excl", "exclusivement", 0},
    {"exempl", "exemplaire", 0},
    {"fact", "facture", 0},
    {"fasc", "fascicule", 0},
    {"fig", "figure", 0},
    {"fr", "fran\xE7""ais", 0},
    {"f\xE9""d", "f\xE9""d\xE9""ral", 0},
    {"f\xE9""m", "f\xE9""minin", 0},
    {"f\xE9""vr", "f\xE9""vrier", 0},
    {"gouv", "gouvernement", 0},
    {"hab", "habitant", 0},
    {"haut", "hauteur", 0},
    {"hyp", "hypoth\xE8""se", 0},
    {"i.e", "c'est-\xE0""-dire", 0},
    {"inc", "incorpor\xE9""", 0},
    {"incl", "inclusivement", 0},
    {"ing", "ing\xE9""nieur", 0},
    {"int", "int\xE9""rieur", 0},
    {"introd", "introduction", 0},
    {"inv", "invariable", 0},
    {"janv", "janvier", 0},
    {"jeu", "jeudi", 0},
    {"juil", "juillet", 0},
    {"larg", "largeur", 0},
    {"lun", "lundi", 0},
    {"mar", "mardi", 0},
    {"masc", "masculin", 0},
    {"max", "maximum", 0},
    {"mer", "mercredi", 0},
    {"min", "minute", 0},
    {"ms", "manuscrit", 0},
    {"nov", "novembre", 0},
    {"n\xE9""g", "n\xE9""gociable", 0},
    {"oct", "octobre", 0},
    {"p.c", "pour cent", 0},
    {"p.c.c", "pour copie conforme", 0},
    {"p.cent", "pour cent", 0},
    {"p.ex", "par exemple", 0},
    {"p.i", "par int\xE9""rim", 0},
    {"p.j", "pi\xE8""ce jointe", 0},
    {"p.o", "par ordre", 0},
    {"p.p", "par procuration", 0},
    {"paragr", "paragraphe", 0},
    {"pers", "personne", 'F'},
    {"pl", "pluriel", 0},
    {"pp", "pages", 0},
    {"prov", "province", 0},
    {"pr\xE9""s", "pr\xE9""sident", 0},
    {"r\xE9""f", "r\xE9""f\xE9""rence", 0},
    {"s.d", "sans date", 0},
    {"s.d.b", "salle de bain", 'F'},
    {"s.l.n.d", "sans lieu ni date", 0},
    {"s.o", "sans objet", 0},
    {"sam", "samedi", 0},
    {"sec", "seconde", 0},
    {"sect", "section", 0},
    {"sept", "septembre", 0},
    {"sing", "singulier", 0},
    {"sq", "et suivant", 0},
    {"sqq", "et suivants", 0},
    {"succ", "succursale", 0},
    {"suppl", "suppl\xE9""ment", 0},
    {"t\xE9""l", "t\xE9""l\xE9""phone", 0},
    {"t\xE9""l\xE9""c", "t\xE9""l\xE9""copieur", 0},
    {"v.t", "voir texte", 0},
    {"vb", "verbe", 0},
    {"ven", "vendredi", 0},
    {"vol", "volume", 0},
    {"vs", "versus", 0},
    {"y.c", "y compris", 0},
    {"\xE9""d", "\xE9""dition", 0},
};
// Some keys also occur in CFRTPP_ABBREVIATION_CI_TBL with another meaning: "vs" is "versus" here
// and "vous" there. The two tables therefore can't be merged, and the choice of table decides the
// reading.
const int32_t CFRTPP_ABBREVIATION_WITH_PERIOD_CI_TBLLEN = 110;

// Here the period is part of the key, unlike in the two tables above, so a lookup has to pass "M."
// whole; "M" alone finds nothing.
const StrMapRec CFRTPP_ABBREVIATION_WITH_PERIOD_CS_EXT_TBL[] = {
    {"M.", "monsieur", 0},
};
const int32_t CFRTPP_ABBREVIATION_WITH_PERIOD_CS_EXT_TBLLEN = 1;

using eng::table_search::Bisect;

// The case letter must suit the order of the table. With 'I' on a case-sensitive table the
// bisection would go astray: "CTRL" precedes "Cie" by bytes, but once case is ignored 't' sorts
// after 'i'.
int32_t BinSearchStrMapTable(const StrMapRec* table, const char* key, int32_t count, int32_t case_letter) {
  if (table == nullptr || key == nullptr || key[0] == '\0' || count < 0) return -1;
  // The comparison gives the sign of row against key: below zero the row sorts before the key and
  // the search goes on in the higher rows, above zero in the lower ones, and zero ends it. The
  // other searches here keep to the same sign.
  return Bisect(count, [&](int32_t row) { return eng::table_search::Compare(table[row].key, key, case_letter); });
}

// Compares over the length of the abbreviation first, so that a key which is the abbreviation plus
// an ending can still be recognized. A row with abbreviation "gramme", an empty full name and
// plural "-s" takes both "gramme" and "grammes".
int32_t BinSearchMsrMapTable(const MsrMapRec* table, const char* key, int32_t count, int32_t case_letter) {
  if (table == nullptr || key == nullptr || key[0] == '\0' || count < 0) return -1;
  return Bisect(count, [&](int32_t row) {
    const MsrMapRec& rec = table[row];
    const size_t n = std::strlen(rec.abbreviation);
    const int32_t head = eng::table_search::CompareN(rec.abbreviation, key, n, case_letter);
    if (head != 0) return head;
    // Reading key[n] is within bounds, because the first n bytes have just matched an abbreviation
    // of n bytes and so the key is at least that long.
    if (key[n] == '\0') return 0;
    // The ending counts only for rows with an empty full name. A row that has a full name matches
    // its abbreviation exactly, so "kg" with a full name does not take "kgs".
    if (rec.full_name[0] == '\0' && eng::table_search::EndsWithPluralEnding(key, n, rec.plural)) return 0;
    return -1;  // a prefix of the key that does not match sorts before it
  });
}

// Unlike BinSearchMsrMapTable it ignores the plural field, so a key with an ending is not found
// under its abbreviation. The table must be in byte order.
int32_t BinSearchCSMsrMapTable(const MsrMapRec* table, const char* key, int32_t count) {
  if (table == nullptr || key == nullptr || key[0] == '\0' || count < 0) return -1;
  return Bisect(count, [&](int32_t row) { return zr_strcmp(table[row].abbreviation, key); });
}

int32_t BinSearchCharMapTable(const CharMapRec* table, uint8_t key, int32_t count) {
  if (table == nullptr || key == 0 || count < 0) return -1;
  // The difference is taken in signed 32 bits so that its sign stays right for high bytes: row
  // 0x21 against key 0xE9 gives 33 - 233 = -200, which a single byte could not hold.
  return Bisect(count, [&](int32_t row) { return static_cast<int32_t>(table[row].key) - static_cast<int32_t>(key); });
}

// Matches the whole currency code; the unit, plural and country fields play no part in the
// comparison.
int32_t BinSearchCurMapTable(const CurMapRec* table, const char* key, int32_t count, int32_t case_letter) {
  if (table == nullptr || key == nullptr || key[0] == '\0' || count < 0) return -1;
  return Bisect(count, [&](int32_t row) { return eng::table_search::Compare(table[row].code, key, case_letter); });
}

namespace {

// How a multi-word search compares a row name with the key and the words
// after it.
struct MultiRule {
  int32_t mode;            // scanner mode of the following words
  const char* plural;      // the row's plural field ("-s" ...), or null
  // When false, the key is compared over its own length and must equal the row's first word. When
  // true, the key may run past that word, which is what leaves room for a plural ending on the key
  // itself.
  bool over_row_word;      // compare the key over the row's first word (currency names)
  // Has an effect only when the key is that single byte and a letter follows at once. Other keys
  // still need a blank before the next word.
  bool degree_joins;       // the key "°" may run straight into the row's next word
};

// The cast to unsigned comes before the index is formed, since the class table is read here from
// entry 128 on. Byte 0xE9 gives 233 + 128 = 361; as a negative char it would give -23 + 128 = 105
// and read the entry of something else.
bool IsLetterByte(char c) {
  const auto u = static_cast<uint8_t>(c);
  return (zr_chartype_table[u + 128] & (ZR_CT_UPPER | ZR_CT_LOWER)) != 0;
}

// The token `word` (of `length` bytes) is the row word of `word_length`
// bytes followed by the row's plural ending.
bool IsPluralOf(const char* row_word, size_t word_length, const char* word, size_t length, const char* plural,
                int32_t case_letter) {
  // Only a plural written as "-ending" can match here; a plural given as a whole word, an empty
  // one or a bare "-" is turned down. The token must also be longer than the row word, so the
  // ending is looked for in bytes that exist: "dollars" (7) against "dollar" (6) leaves the "s".
  if (plural == nullptr || plural[0] != '-' || plural[1] == '\0' || length <= word_length) return false;
  return eng::table_search::CompareN(row_word, word, word_length, case_letter) == 0 &&
         eng::table_search::EndsWithPluralEnding(word, word_length, plural);
}

// Compares a row name of several words with the key and the tokens after
// it; 0 on a match with *matched_end just past the last word used and
// *plural_used 1 when a word matched with the plural ending.
int32_t CompareMultiRow(const char* row, const char* key, int32_t case_letter, const char* text, uint32_t offset,
                        const uint32_t* position, uint32_t* matched_end, int32_t* plural_used,
                        const MultiRule& rule) {
  // The length compared first decides who may be longer. Over the key's length, a longer first
  // word in the row shows up afterwards as a byte other than a blank; over the row word's length,
  // a longer key shows up as a byte other than the terminator.
  size_t head_length = std::strlen(key);
  if (rule.over_row_word) {
    const char* blank = std::strchr(row, ' ');
    head_length = blank != nullptr ? static_cast<size_t>(blank - row) : std::strlen(row);
  }
  const int32_t head = eng::table_search::CompareN(row, key, head_length, case_letter);
  if (head != 0) return head;
  // For the row "dollar" with plural "-s" and the key "dollars", head_length is 6 and key[6] is
  // 's', so this branch decides. The match uses the key token alone, which is why the end stays at
  // *position.
  if (rule.over_row_word && key[head_length] != '\0') {
    // The row's word is a prefix of the key: a match only as the row word
    // and its plural ending; otherwise the row sorts before the key.
    if (row[head_length] == '\0' && rule.plural != nullptr &&
        eng::table_search::EndsWithPluralEnding(key, head_length, rule.plural)) {
      *matched_end = *position;
      *plural_used = 1;
      return 0;
    }
    // A name of several words also ends up here when the key is longer than its first word, so the
    // first word of such a name has to appear without an ending.
    return -1;
  }
  // The row is a single word equal to the key. No further token is needed and the end stays just
  // after the key.
  if (row[head_length] == '\0') {
    *matched_end = *position;
    return 0;
  }
  // The key stops in the middle of the row's first word, as "com" does against "comme d'hab". The
  // row is the longer string and sorts after the key.
  if (row[head_length] != ' ') return 1;
  uint32_t at = *position;
  const char* rest = row + head_length + 1;
  // "°C": the degree sign runs straight into the unit's letter.
  bool joined = rule.degree_joins && std::strcmp(key, "\xB0") == 0 && IsLetterByte(text[at]);
  // Each pass takes one word from the text and one from the row. For the row "par ex" and the text
  // "par ex", *position is 3, the scan starts at the blank, "ex" matches the last row word and the
  // match ends at 6.
  for (;;) {
    // When the text does not go on with a blank while the row still has words, the row counts as
    // the longer string and sorts after the key. The search then moves to lower rows, where
    // shorter names with the same first word stand.
    if (!joined && text[at] != ' ') return 1;
    CFrTPPToken token{};
    const uint32_t used = GetEojeolSameType(&token, text + at, offset + at, rule.mode);
    // Exactly one blank must part the words, or none right after a joined degree sign. Two blanks,
    // the end of the text or an empty token end the comparison with the row sorted after.
    if (used == 0 || token.type == kTokenEnd || token.length == 0 || token.blanks != (joined ? 0U : 1U)) return 1;
    // Only the first word after the degree sign may touch it; the words after that need their
    // blank again.
    joined = false;
    const char* blank = std::strchr(rest, ' ');
    const size_t word_length = blank != nullptr ? static_cast<size_t>(blank - rest) : std::strlen(rest);
    // This test has to come before the plain comparison, which would see the longer token as
    // different and lose the plural. The end is put after the token including its ending.
    if (IsPluralOf(rest, word_length, token.text, token.length, rule.plural, case_letter)) {
      *matched_end = at + used;
      *plural_used = 1;
      return 0;
    }
    // Taking the longer of the two lengths prevents a match on a mere prefix. For the row word
    // "ex" and the token "exemple" it compares 7 bytes and finds a difference at the third; with 2
    // bytes the two would count as equal.
    const size_t compare_length = std::max(word_length, static_cast<size_t>(token.length));
    const int32_t diff = eng::table_search::CompareN(rest, token.text, compare_length, case_letter);
    if (diff != 0) return diff;
    at += used;
    // The last word of the row has matched, so the end is the offset after that token. Words that
    // follow in the text are left for the caller.
    if (blank == nullptr) {
      *matched_end = at;
      return 0;
    }
    rest = blank + 1;
  }
}

// Shared guard of the multi-word searches. A count of 0 passes, as there is then no row to probe.
// The plural output is not checked here because it may be null.
bool BadMultiArguments(const void* table, const char* key, int32_t count, const char* text,
                       const uint32_t* position) {
  return table == nullptr || key == nullptr || key[0] == '\0' || count < 0 || text == nullptr ||
         position == nullptr;
}

// The binary search of the multi-word searches; `name` gives a row's name,
// `rule` (a function of the row) its comparison.
template <typename Name, typename Rule>
int32_t MultiSearch(int32_t count, const char* key, int32_t case_letter, const char* text, uint32_t offset,
                    uint32_t* position, int32_t* plural, Name name, Rule rule) {
  // The result is gathered in locals and written out only after a match. Every probe therefore
  // starts from the same *position, and a search without a match leaves the caller's position and
  // plural flag as they were.
  uint32_t matched_end = *position;
  int32_t plural_used = 0;
  const int32_t row = Bisect(count, [&](int32_t r) {
    // Cleared for each probe, so that the flag speaks only of the row compared last.
    plural_used = 0;
    return CompareMultiRow(name(r), key, case_letter, text, offset, position, &matched_end, &plural_used, rule(r));
  });
  if (row >= 0) {
    *position = matched_end;
    // The flag is set to 1 but not cleared when no plural was used, so the caller has to set it to
    // 0 before the call.
    if (plural != nullptr && plural_used != 0) *plural = 1;
  }
  return row;
}

}  // namespace

int32_t BinSearchMultiStrMapTable(const StrMapRec* table, const char* key, int32_t count, int32_t case_letter,
                                  const char* text, uint32_t offset, uint32_t* position) {
  if (BadMultiArguments(table, key, count, text, position)) return -1;
  // No plural is given, so each word must match the row exactly apart from case. The rule is the
  // same for all rows and ignores the row number.
  return MultiSearch(
      count, key, case_letter, text, offset, position, nullptr, [&](int32_t r) { return table[r].key; },
      [](int32_t) { return MultiRule{kModeAbbreviation, nullptr, false, true}; });
}

int32_t BinSearchMultiStrTable(const char* const* table, const char* key, int32_t count, int32_t case_letter,
                               const char* text, uint32_t offset, uint32_t* position) {
  if (BadMultiArguments(table, key, count, text, position)) return -1;
  // A null entry is read as an empty name, which sorts before any key that gets this far. Null
  // entries therefore have to stand at the front of the list to keep it sorted.
  return MultiSearch(
      count, key, case_letter, text, offset, position, nullptr,
      [&](int32_t r) { return table[r] != nullptr ? table[r] : ""; },
      [](int32_t) { return MultiRule{kModeCurrency, nullptr, false, false}; });
}

int32_t BinSearchMultiCurMapTable(const CurNameRec* table, const char* key, int32_t count, int32_t case_letter,
                                  const char* text, uint32_t offset, uint32_t* position) {
  if (BadMultiArguments(table, key, count, text, position)) return -1;
  // The plural differs from row to row, so the rule is built anew for the row being compared. This
  // is the one search that compares over the row's word, and so the one where the key token itself
  // may carry the ending.
  return MultiSearch(
      count, key, case_letter, text, offset, position, nullptr, [&](int32_t r) { return table[r].name; },
      [&](int32_t r) { return MultiRule{kModeCurrency, table[r].plural, true, false}; });
}

int32_t BinSearchMultiMsrMapTable(const MsrMapRec* table, const char* key, int32_t count, int32_t case_letter,
                                  const char* text, uint32_t offset, uint32_t* position, int32_t* plural) {
  if (BadMultiArguments(table, key, count, text, position)) return -1;
  // The plural ending is accepted on the words after the key, not on the key: that one is compared
  // over its full length, so an extra "s" meets the row's blank and fails.
  return MultiSearch(
      count, key, case_letter, text, offset, position, plural, [&](int32_t r) { return table[r].abbreviation; },
      [&](int32_t r) { return MultiRule{kModeMeasure, table[r].plural, false, true}; });
}

// The table comes without a type, and `kind` alone decides how its rows are read. A letter that
// does not fit the real row type would make the search step through memory with the wrong row
// size.
int32_t BinMultiSearchTable(const void* table, const char* key, int32_t count, int32_t case_letter, char kind,
                            int32_t max_words, const char* text, uint32_t offset, uint32_t* position) {
  if (BadMultiArguments(table, key, count, text, position)) return -1;
  // Looks up one joined candidate with the rules of the single-key search for that kind. With 'M',
  // a joined key may thus also end in the row's plural ending, while the other kinds need the
  // whole key.
  auto search = [&](const char* joined) -> int32_t {
    switch (kind) {
      case 'M': return BinSearchMsrMapTable(static_cast<const MsrMapRec*>(table), joined, count, case_letter);
      case 'S': return BinSearchStrMapTable(static_cast<const StrMapRec*>(table), joined, count, case_letter);
      case 'C': return BinSearchCurMapTable(static_cast<const CurMapRec*>(table), joined, count, case_letter);
      case 'D': {
        const auto* rows = static_cast<const char* const*>(table);
        return Bisect(count, [&](int32_t r) {
          return eng::table_search::Compare(rows[r] != nullptr ? rows[r] : "", joined, case_letter);
        });
      }
      // An unknown kind matches nothing, whatever words are joined, so the result is -1.
      default: return -1;
    }
  };
  // One token serves all scans and is declared outside the lambda so that it outlives each call.
  // The next scan writes over it, so its text has to be used before then.
  CFrTPPToken token{};
  // `at` counts from `text`, as *position does, while the scanner is also given the offset within
  // the sentence, hence offset + at. Only tokens of the letters type are flagged as words that can
  // extend the key.
  auto scan = [&](uint32_t at) {
    const uint32_t taken = GetEojeolSameType(&token, text + at, offset + at, kModePlain);
    return eng::table_search::JoinToken{taken, token.blanks, token.type == kTokenLetters, token.text, token.length};
  };
  return eng::table_search::LongestJoinedMatch(key, max_words, {kCfrMaxTokenText, true}, position, scan, search);
}

}  // namespace qx::cfr
