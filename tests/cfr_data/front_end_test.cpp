// The French front end on the built French data of build/data
// (scripts/build_data_cfr.sh): words and phrases through the preprocessor
// and the analyser with the real dictionary, and a sentence spoken through
// libqx_cfr with the real common data beside a synthetic voice.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <sstream>
#include <string>

#include "cfr/cfr_fixture.h"
#include "cfr/cfr_voice_fixture.h"
#include "cfr/preprocess_fixture.h"
#include "lang/cfr/preprocess/tpp_dict.h"
#include "lang/cfr/preprocess/user_dict.h"

namespace qx::test::cfr::front_end_test {
namespace {

namespace fs = std::filesystem;

const std::string kDictFolder = std::string(QX_DATA_ROOT) + "data-common/dict-cfr";

bool FrenchDataBuilt() { return fs::exists(kDictFolder + "/cfrttsdict"); }

class FrenchData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!FrenchDataBuilt()) return;
    SettleByteOrder();
    language_ = new ScopedLanguage(qx::cfr::FrenchLanguage());
    if (CFr_Tagger_Init(kDictFolder.c_str()) != 1 || CFrTPP_Load_TppDict(kDictFolder.c_str()) != 1) return;
    record_ = CreateCFrTPPSent();
    const std::string user_dict = std::string(QX_DATA_ROOT) + "data-common/userdict/userdict_cfr.csv";
    record_->user_dict = CFrTPP_Load_UserDict(user_dict.c_str(), nullptr, 0);
    CFrTPP_SetLoadUserDic(record_);
  }
  static void TearDownTestSuite() {
    if (record_ != nullptr) {
      CFrTPP_Unload_UserDict(record_->user_dict);
      FreeCFrTPPSent(record_);
    }
    record_ = nullptr;
    if (language_ != nullptr) {
      CFrTPP_Unload_TppDict();
      CFr_Tagger_Close();
    }
    delete language_;
    language_ = nullptr;
  }
  void SetUp() override {
    if (!FrenchDataBuilt()) GTEST_SKIP() << kDictFolder << " is not built (scripts/setup.sh builds it)";
    ASSERT_NE(record_, nullptr) << "the French data of " << kDictFolder << " does not load";
  }

  // The words' pronunciations of the first sentence of a Windows-1252 text.
  static std::string Phones(const std::string& text) {
    SentPtr sent = FirstSentence(text, record_->user_dict);
    return Prons(*sent);
  }

  // What a listener hears of those pronunciations: the phones without their
  // stress digits ("M ON N | A M I").
  static std::string Heard(const std::string& text) {
    std::string heard;
    for (const char c : Phones(text)) {
      if (c < '0' || c > '9') heard += c;
    }
    return heard;
  }

  // A Windows-1252 text and what a listener hears of it.
  struct HeardCase {
    const char* text;
    const char* heard;
  };
  static void ExpectHeard(std::span<const HeardCase> cases) {
    for (const HeardCase& c : cases) EXPECT_EQ(Heard(c.text), c.heard) << c.text;
  }

  static inline ScopedLanguage* language_ = nullptr;
  static inline CFrTPPSent* record_ = nullptr;
};

TEST_F(FrenchData, WordsAndPhrasesGetTheirPhones) {
  const struct {
    const char* text;
    const char* phones;
  } kCases[] = {
      {"maison", "M EH0 Z ON1"},
      {"femme", "F A1 M"},
      {"oiseau", "W A0 Z O1"},
      // A plural in s is read through its singular, which lends it its
      // liaison Z.
      {"les amis", "L E0 Z | A0 M I1"},
      {"les maisons", "L E0 | M EH0 Z ON1"},
      // No liaison before an aspirated h; one before a silent h.
      {"les haricots", "L E0 | A0 RH I0 K O1"},
      {"les hommes", "L E0 Z | AO1 M"},
      // An adjective before a noun sounds its final consonant.
      {"un grand homme", "UN0 | G RH AN1 T | AO1 M"},
      {"est-ce que", "EH1 S | K AX0"},
      {"deux enfants", "D EU1 Z | AN0 F AN1"},
      // The silent endings: a verb in "ent", an infinitive in "er".
      {"ils parlent", "IH0 L | P A1 RH L"},
      {"parler", "P A0 RH L E1"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Phones(c.text), c.phones) << c.text;
}

// Everyday phrases (Windows-1252) and what a French speaker says: a word
// before a consonant is said as alone, without its liaison consonant; the
// liaison comes only before a vowel, not before an aspirated h; numbers
// agree with the noun and sound their final consonants by what follows.
TEST_F(FrenchData, EverydayPhrasesReadAsAFrenchSpeakerExpects) {
  const HeardCase kCases[] = {
      // Liaison before a vowel, none before a consonant.
      {"les amis", "L E Z | A M I"},
      {"les enfants", "L E Z | AN F AN"},
      {"mon ami", "M ON N | A M I"},
      {"mon fr\xE8re", "M ON | F RH EH RH"},
      {"un grand homme", "UN | G RH AN T | AO M"},
      {"un grand chat", "UN | G RH AN | SH A"},
      {"en voyage", "AN | V W A J A ZH"},
      {"en avion", "AN N | A V J ON"},
      {"bien entendu", "B J EN N | AN T AN DZ Y"},
      {"bien s\xFBr", "B J EN | S YL RH"},
      {"rien de plus", "RH J EN | D AX | P L Y"},
      {"aucun homme", "O K UN N | AO M"},
      {"aucun doute", "O K UN | D UH T"},
      {"son enfant", "S ON N | AN F AN"},
      {"son p\xE8re", "S ON | P EH RH"},
      {"bon anniversaire", "B AO N | A N I V EH RH S EH RH"},
      {"bon courage", "B ON | K U RH A ZH"},
      {"un certain temps", "UN | S EH RH T EN | T AN"},
      {"prochain train", "P RH O SH EN | T RH EN"},
      {"premier jour", "P RH AX M J E | ZH UL RH"},
      {"premier \xE9tage", "P RH AX M J E RH | E T A ZH"},
      {"dernier jour", "D EH RH N J E | ZH UL RH"},
      {"petit ami", "P AX TS I T | A M I"},
      {"petit gar\xE7on", "P AX TS I | G A RH S ON"},
      {"nous avons", "N U Z | A V ON"},
      {"nous parlons", "N U | P A RH L ON"},
      {"vous \xEAtes", "V U Z | EH T"},
      {"ils ont", "IH L Z | ON"},
      {"ils sont", "IH L | S ON"},
      {"chez eux", "SH E Z | EU"},
      {"chez nous", "SH E | N U"},
      {"tr\xE8s important", "T RH EH Z | EN P AO RH T AN"},
      {"tr\xE8s bien", "T RH EH | B J EN"},
      {"tous les matins", "T U | L E | M A T EN"},
      // An aspirated h takes no liaison; a silent one does.
      {"les h\xE9ros", "L E | E RH O"},
      {"les hommes", "L E Z | AO M"},
      {"les haricots", "L E | A RH I K O"},
      {"des h\xF4tels", "D E Z | O T EH L"},
      // Numbers before a vowel link, before a consonant drop their liaison
      // consonant (and six, dix, huit their final one); said alone they
      // keep it.
      {"deux ans", "D EU Z | AN"},
      {"trois ans", "T RH W A Z | AN"},
      {"neuf ans", "N OE V | AN"},
      {"neuf heures", "N OE V | OE RH"},
      {"80 ans", "K A T RH | V EN Z | AN"},
      {"quatre-vingts ans", "K A T RH V EN Z | AN"},
      {"premier ami", "P RH AX M J E RH | A M I"},
      {"vingt ans", "V EN T | AN"},
      {"cent ans", "S AN T | AN"},
      {"dix ans", "DZ IH Z | AN"},
      {"deux euros", "D EU Z | EU RH O"},
      {"trois heures", "T RH W A Z | OE RH"},
      {"dix chats", "DZ I | SH A"},
      {"six personnes", "S I | P EH RH S AO N"},
      {"huit jours", "WJ I | ZH UL RH"},
      {"huit ans", "WJ IH T | AN"},
      {"vingt chats", "V EN | SH A"},
      {"cent personnes", "S AN | P EH RH S AO N"},
      {"neuf chats", "N OE F | SH A"},
      {"sept jours", "S EH T | ZH UL RH"},
      {"dix", "DZ IH S"},
      {"six", "S IH S"},
      {"dix-huit", "DZ I Z WJ IH T"},
      {"dix-huit jours", "DZ I Z WJ I | ZH UL RH"},
      // Numbers take the gender of the noun, a plural one too.
      {"21 filles", "V EN T | E | YH N | F I J"},
      {"1 fille", "YH N | F I J"},
      {"21 ans", "V EN T | E | UN N | AN"},
      // Final consonants always said, and irregular verb forms.
      {"mon fils", "M ON | F IH S"},
      // A verb in e written without its accent after "a" that follows a
      // subject pronoun is the participle; "a" alone may be "à".
      {"il a mange", "IH L | A | M AN ZH E"},
      {"on a commence", "ON N | A | K AO M AN S E"},
      {"le chat mange a cause du bruit", "L AX | SH A | M AN ZH | A | K O Z | DZ Y | B RH WJ I"},
      // Of two accented forms, the word before chooses: the noun after a
      // determiner, the present after a subject pronoun, the participle
      // after an auxiliary.
      {"la fete", "L A | F EH T"},
      {"on fete", "ON | F EH T"},
      {"il a fete", "IH L | A | F EH T E"},
      // A subject pronoun or "en" links to the pronoun "y".
      {"vous y allez", "V U Z | I | A L E"},
      {"en y allant", "AN N | I | A L AN"},
      // The threads of a program are the plural of "fil".
      {"les fils d'ex\xE9""cution", "L E | F IH L | D EH G Z E K Y S J ON"},
      {"les fils de discussion", "L E | F IH L | D AX | DZ I S K Y S J ON"},
      // Units of screens, type and length after a number.
      {"12 pt", "D UL Z | P W EN"},
      {"800 px", "WJ I | S AN | P I K S EH L"},
      {"jadis", "ZH A DZ IH S"},
      {"un os", "UN N | AO S"},
      {"tu viens", "TS Y | V J EN"},
      {"je peux", "ZH AX | P EU"},
  };
  ExpectHeard(kCases);
}

// "Ms" before a capitalised name is a woman's title, before an English word
// the letters of a brand; in neither place the English title or a unit.
TEST_F(FrenchData, MsBeforeANameIsATitleAndBeforeAnEnglishWordABrand) {
  const HeardCase kCases[] = {
      {"Ms Tremblay", "M A D A M | T RH AN B L EH"},
      {"Ms Word", "EH M # EH S | W OE RH D"},
  };
  ExpectHeard(kCases);
}

// A word of both languages quoted alone as a setting's value is said in
// English; quoted with nothing that makes it a value it stays French, and
// "auto" stays French in both.
TEST_F(FrenchData, AQuotedSettingsValueIsSaidInEnglish) {
  const HeardCase kCases[] = {
      {"vaut \xAB on \xBB", "V O | AO N"},
      {"r\xE9gl\xE9 \xE0 \xAB none \xBB", "RH E G L E | A | N OE N"},
      {"le pronom \xAB on \xBB", "L AX | P RH O N ON | ON"},
      {"r\xE9gl\xE9 \xE0 \xAB auto \xBB", "RH E G L E | A | O T O"},
  };
  ExpectHeard(kCases);
}

// The number after a name's period is its part and agrees with no noun
// after it; after a blank it does.
TEST_F(FrenchData, ANamesPartNumberAgreesWithNothingAfterIt) {
  const HeardCase kCases[] = {
      {("POSIX.1 utilis\xE9" "es"), "P O Z IH K S | P W EN | UN | Y TS I L I Z E"},
      {"1 voiture", "YH N | V W A TS YL RH"},
  };
  ExpectHeard(kCases);
}

// A name in capitals before the v of its version is read as it is alone
// after an elided article or preposition too.
TEST_F(FrenchData, AVersionedNameInCapitalsAfterAnElisionKeepsItsLetters) {
  EXPECT_EQ(Heard("d'IPv6"), "DZ I # P E # V E | S IH S");
}

// Digits after a cluster of options' letters are options, each said
// alone; after one letter they are its value. Digits alone after a hyphen
// are options in a list that holds one of digits and a letter, else
// negative numbers.
TEST_F(FrenchData, DigitsEndingAClusterOfOptionsAreSaidOneByOne) {
  const HeardCase kCases[] = {
      {"[-cdfV19]", "TS I RH EH | S E # D E # EH F # V E | UN | N OE F"},
      {"-j16", "TS I RH EH | ZH I | S EH Z"},
      {": -5, -5e", "TS I RH EH | S EN K | TS I RH EH | S EN K | AX"},
      {": -5, -6", "M W EN | S EN K | M W EN | S IH S"},
  };
  ExpectHeard(kCases);
}

// A star between blanks is a product after a term and before a number;
// before a name it is no product.
TEST_F(FrenchData, AStarBetweenATermAndANumberIsAProduct) {
  const HeardCase kCases[] = {
      {"dict * 2", "D IH K T | F W A | D EU"},
      {"n * 10", "EH N | F W A | DZ IH S"},
      {"taille * n", "T A J | EH N"},
  };
  ExpectHeard(kCases);
}

// A bar glued between an option's two names is unsaid, and the hyphens
// after it open the long name as they do after a blank; so do those after an
// equal sign, but before a number.
TEST_F(FrenchData, TheLongNameOfAnOptionAfterABarKeepsItsHyphens) {
  const HeardCase kCases[] = {
      {"-f|--file", "TS I RH EH | EH F | TS I RH EH | TS I RH EH | F A J L"},
      {"-a|-b", "TS I RH EH | A | TS I RH EH | B E"},
      // After an equal sign too, the option being a variable's value.
      {"CFLAGS=-g", "S E F L A G Z | E G A L | TS I RH EH | ZH E"},
      {"x=-1", "IH K S | E G A L | M W EN Z | UN"},
  };
  ExpectHeard(kCases);
}

// The pieces in capitals of a constant's name are English words cut short,
// said as written where English could say them, while the same capitals
// alone are a French acronym and named; letters the acronym table names stay
// named inside a constant too.
TEST_F(FrenchData, CapitalPiecesOfAConstantAreSaidWhereEnglishCouldSayThem) {
  const HeardCase kCases[] = {
      {"CMD_ENV", "S E # EH M # D E | EH N V"},
      {"MAP_SHARED", "M A P | SH EH RH D"},
      {"MSG_TRUNC", "EH M # EH S # ZH E | T RH OE NG K"},
      {"AF_UNSPEC", "AA # EH F | OE N S P EH K"},
      {"AF_INET", "AA # EH F | I N EH T"},
      // Two capitals that are an English function word are that word.
      {"IN_MODIFY", "IH N | M AO D IH F A J"},
      {"SOCK_BY", "S AO K | B A J"},
      {"ENV", "AX # EH N # V E"},
      {"MAP", "EH M # AA # P E"},
      {"IP_TOS", "I # P E | T E # O # EH S"},
      {"MAX_PID", "M A K S | P E # I # D E"},
      {"FIRST_GID", "F OE RH S T | ZH E # I # D E"},
      // Letters without a vowel are named, not the dictionary's word.
      {"time_ms", "T A J M | EH M # EH S"},
      {"st_mode", "EH S # T E | M O D"},
      // So are vowel letters alone no dictionary holds.
      {"aio_read", "AA # I # O | RH I D"},
  };
  ExpectHeard(kCases);
}

// The present tense of about two hundred of the most frequent verbs, one
// row a verb (Windows-1252): every form is in the dictionary, with
// espeak-ng's reading, not left to the letter-to-sound rules, which read
// "viens" or "peux" wrongly. A form of one letter ("a") is spelled, which
// says it right.
TEST_F(FrenchData, AnOptionsLetterAgainstItsPlaceholderIsSpelledApart) {
  // The letter, then the placeholder's words the dictionary holds.
  const HeardCase kCases[] = {
      {"-cfichier-de-contr\xF4le", "TS I RH EH | S E | F I SH J E | D AX | K ON T RH OL L"},
      {"-Inom-de-fichier", "TS I RH EH | I | N ON | D AX | F I SH J E"},
  };
  ExpectHeard(kCases);
}

TEST_F(FrenchData, PresentTenseOfFrequentVerbsComesFromTheDictionary) {
  const char* const kVerbs[] = {
      "suis es est sommes \xEAtes sont",
      "ai as a avons avez ont",
      "vais vas va allons allez vont",
      "fais fais fait faisons faites font",
      "dis dis dit disons dites disent",
      "peux peux peut pouvons pouvez peuvent",
      "veux veux veut voulons voulez veulent",
      "sais sais sait savons savez savent",
      "viens viens vient venons venez viennent",
      "vois vois voit voyons voyez voient",
      "prends prends prend prenons prenez prennent",
      "dois dois doit devons devez doivent",
      "mets mets met mettons mettez mettent",
      "crois crois croit croyons croyez croient",
      "tiens tiens tient tenons tenez tiennent",
      "pars pars part partons partez partent",
      "sors sors sort sortons sortez sortent",
      "connais connais conna\xEEt connaissons connaissez connaissent",
      "vis vis vit vivons vivez vivent",
      "\xE9" "cris \xE9" "cris \xE9" "crit \xE9" "crivons \xE9" "crivez \xE9" "crivent",
      "lis lis lit lisons lisez lisent",
      "bois bois boit buvons buvez boivent",
      "re\xE7ois re\xE7ois re\xE7oit recevons recevez re\xE7oivent",
      "suis suis suit suivons suivez suivent",
      "ouvre ouvres ouvre ouvrons ouvrez ouvrent",
      "offre offres offre offrons offrez offrent",
      "dors dors dort dormons dormez dorment",
      "cours cours court courons courez courent",
      "meurs meurs meurt mourons mourez meurent",
      "sers sers sert servons servez servent",
      "sens sens sent sentons sentez sentent",
      "comprends comprends comprend comprenons comprenez comprennent",
      "apprends apprends apprend apprenons apprenez apprennent",
      "deviens deviens devient devenons devenez deviennent",
      "reviens reviens revient revenons revenez reviennent",
      "obtiens obtiens obtient obtenons obtenez obtiennent",
      "parais parais para\xEEt paraissons paraissez paraissent",
      "attends attends attend attendons attendez attendent",
      "entends entends entend entendons entendez entendent",
      "r\xE9ponds r\xE9ponds r\xE9pond r\xE9pondons r\xE9pondez r\xE9pondent",
      "perds perds perd perdons perdez perdent",
      "vends vends vend vendons vendez vendent",
      "rends rends rend rendons rendez rendent",
      "descends descends descend descendons descendez descendent",
      "crains crains craint craignons craignez craignent",
      "peins peins peint peignons peignez peignent",
      "ris ris rit rions riez rient",
      "conduis conduis conduit conduisons conduisez conduisent",
      "produis produis produit produisons produisez produisent",
      "construis construis construit construisons construisez construisent",
      "plais plais pla\xEEt plaisons plaisez plaisent",
      "nais nais na\xEEt naissons naissez naissent",
      "bats bats bat battons battez battent",
      "envoie envoies envoie envoyons envoyez envoient",
      "paie paies paie payons payez paient",
      "appelle appelles appelle appelons appelez appellent",
      "jette jettes jette jetons jetez jettent",
      "ach\xE8te ach\xE8tes ach\xE8te achetons achetez ach\xE8tent",
      "l\xE8ve l\xE8ves l\xE8ve levons levez l\xE8vent",
      "m\xE8ne m\xE8nes m\xE8ne menons menez m\xE8nent",
      "pr\xE9" "f\xE8re pr\xE9" "f\xE8res pr\xE9" "f\xE8re pr\xE9" "f\xE9rons pr\xE9" "f\xE9rez pr\xE9" "f\xE8rent",
      "esp\xE8re esp\xE8res esp\xE8re esp\xE9rons esp\xE9rez esp\xE8rent",
      "r\xE9p\xE8te r\xE9p\xE8tes r\xE9p\xE8te r\xE9p\xE9tons r\xE9p\xE9tez r\xE9p\xE8tent",
      "mange manges mange mangeons mangez mangent",
      "change changes change changeons changez changent",
      "commence commences commence commen\xE7ons commencez commencent",
      "lance lances lance lan\xE7ons lancez lancent",
      "essaie essaies essaie essayons essayez essaient",
      "nettoie nettoies nettoie nettoyons nettoyez nettoient",
      "d\xE9" "couvre d\xE9" "couvres d\xE9" "couvre d\xE9" "couvrons d\xE9" "couvrez d\xE9" "couvrent",
      "permets permets permet permettons permettez permettent",
      "promets promets promet promettons promettez promettent",
      "reconnais reconnais reconna\xEEt reconnaissons reconnaissez reconnaissent",
      "interdis interdis interdit interdisons interdisez interdisent",
      "vaux vaux vaut valons valez valent",
      "faut",
      "pleut",
      "parle parles parle parlons parlez parlent",
      "aime aimes aime aimons aimez aiment",
      "donne donnes donne donnons donnez donnent",
      "trouve trouves trouve trouvons trouvez trouvent",
      "passe passes passe passons passez passent",
      "pense penses pense pensons pensez pensent",
      "demande demandes demande demandons demandez demandent",
      "reste restes reste restons restez restent",
      "arrive arrives arrive arrivons arrivez arrivent",
      "porte portes porte portons portez portent",
      "montre montres montre montrons montrez montrent",
      "continue continues continue continuons continuez continuent",
      "semble sembles semble semblons semblez semblent",
      "tombe tombes tombe tombons tombez tombent",
      "entre entres entre entrons entrez entrent",
      "joue joues joue jouons jouez jouent",
      "cherche cherches cherche cherchons cherchez cherchent",
      "rentre rentres rentre rentrons rentrez rentrent",
      "regarde regardes regarde regardons regardez regardent",
      "laisse laisses laisse laissons laissez laissent",
      "\xE9" "coute \xE9" "coutes \xE9" "coute \xE9" "coutons \xE9" "coutez \xE9" "coutent",
      "travaille travailles travaille travaillons travaillez travaillent",
      "marche marches marche marchons marchez marchent",
      "tourne tournes tourne tournons tournez tournent",
      "garde gardes garde gardons gardez gardent",
      "habite habites habite habitons habitez habitent",
      "d\xE9" "cide d\xE9" "cides d\xE9" "cide d\xE9" "cidons d\xE9" "cidez d\xE9" "cident",
      "arr\xEAte arr\xEAtes arr\xEAte arr\xEAtons arr\xEAtez arr\xEAtent",
      "raconte racontes raconte racontons racontez racontent",
      "accepte acceptes accepte acceptons acceptez acceptent",
      "ajoute ajoutes ajoute ajoutons ajoutez ajoutent",
      "pr\xE9sente pr\xE9sentes pr\xE9sente pr\xE9sentons pr\xE9sentez pr\xE9sentent",
      "rencontre rencontres rencontre rencontrons rencontrez rencontrent",
      "explique expliques explique expliquons expliquez expliquent",
      "existe existes existe existons existez existent",
      "oublie oublies oublie oublions oubliez oublient",
      "quitte quittes quitte quittons quittez quittent",
      "compte comptes compte comptons comptez comptent",
      "gagne gagnes gagne gagnons gagnez gagnent",
      "utilise utilises utilise utilisons utilisez utilisent",
      "imagine imagines imagine imaginons imaginez imaginent",
      "pose poses pose posons posez posent",
      "monte montes monte montons montez montent",
      "retrouve retrouves retrouve retrouvons retrouvez retrouvent",
      "occupe occupes occupe occupons occupez occupent",
      "touche touches touche touchons touchez touchent",
      "cr\xE9" "e cr\xE9" "es cr\xE9" "e cr\xE9ons cr\xE9" "ez cr\xE9" "ent",
      "refuse refuses refuse refusons refusez refusent",
      "installe installes installe installons installez installent",
      "aide aides aide aidons aidez aident",
      "ferme fermes ferme fermons fermez ferment",
      "forme formes forme formons formez forment",
      "pr\xE9pare pr\xE9pares pr\xE9pare pr\xE9parons pr\xE9parez pr\xE9parent",
      "propose proposes propose proposons proposez proposent",
      "sauve sauves sauve sauvons sauvez sauvent",
      "dessine dessines dessine dessinons dessinez dessinent",
      "chante chantes chante chantons chantez chantent",
      "danse danses danse dansons dansez dansent",
      "visite visites visite visitons visitez visitent",
      "vole voles vole volons volez volent",
      "fume fumes fume fumons fumez fument",
      "cache caches cache cachons cachez cachent",
      "tire tires tire tirons tirez tirent",
      "pousse pousses pousse poussons poussez poussent",
      "tue tues tue tuons tuez tuent",
      "pleure pleures pleure pleurons pleurez pleurent",
      "crie cries crie crions criez crient",
      "\xE9tudie \xE9tudies \xE9tudie \xE9tudions \xE9tudiez \xE9tudient",
      "remarque remarques remarque remarquons remarquez remarquent",
      "co\xFBte co\xFBtes co\xFBte co\xFBtons co\xFBtez co\xFBtent",
      "dure dures dure durons durez durent",
      "signe signes signe signons signez signent",
      "r\xEAve r\xEAves r\xEAve r\xEAvons r\xEAvez r\xEAvent",
      "go\xFBte go\xFBtes go\xFBte go\xFBtons go\xFBtez go\xFBtent",
      "adore adores adore adorons adorez adorent",
      "d\xE9teste d\xE9testes d\xE9teste d\xE9testons d\xE9testez d\xE9testent",
      "allume allumes allume allumons allumez allument",
      "apporte apportes apporte apportons apportez apportent",
      "arrose arroses arrose arrosons arrosez arrosent",
      "bavarde bavardes bavarde bavardons bavardez bavardent",
      "brille brilles brille brillons brillez brillent",
      "br\xFBle br\xFBles br\xFBle br\xFBlons br\xFBlez br\xFBlent",
      "calme calmes calme calmons calmez calment",
      "casse casses casse cassons cassez cassent",
      "cause causes cause causons causez causent",
      "chauffe chauffes chauffe chauffons chauffez chauffent",
      "colle colles colle collons collez collent",
      "coupe coupes coupe coupons coupez coupent",
      "cuisine cuisines cuisine cuisinons cuisinez cuisinent",
      "d\xE9jeune d\xE9jeunes d\xE9jeune d\xE9jeunons d\xE9jeunez d\xE9jeunent",
      "d\xEEne d\xEEnes d\xEEne d\xEEnons d\xEEnez d\xEEnent",
      "doute doutes doute doutons doutez doutent",
      "embrasse embrasses embrasse embrassons embrassez embrassent",
      "emprunte empruntes emprunte empruntons empruntez empruntent",
      "enseigne enseignes enseigne enseignons enseignez enseignent",
      "\xE9vite \xE9vites \xE9vite \xE9vitons \xE9vitez \xE9vitent",
      "f\xEAte f\xEAtes f\xEAte f\xEAtons f\xEAtez f\xEAtent",
      "frappe frappes frappe frappons frappez frappent",
      "g\xEAne g\xEAnes g\xEAne g\xEAnons g\xEAnez g\xEAnent",
      "glisse glisses glisse glissons glissez glissent",
      "gronde grondes gronde grondons grondez grondent",
      "h\xE9site h\xE9sites h\xE9site h\xE9sitons h\xE9sitez h\xE9sitent",
      "invite invites invite invitons invitez invitent",
      "lave laves lave lavons lavez lavent",
      "loue loues loue louons louez louent",
      "m\xE9rite m\xE9rites m\xE9rite m\xE9ritons m\xE9ritez m\xE9ritent",
      "nage nages nage nageons nagez nagent",
      "note notes note notons notez notent",
      "organise organises organise organisons organisez organisent",
      "pardonne pardonnes pardonne pardonnons pardonnez pardonnent",
      "partage partages partage partageons partagez partagent",
      "pique piques pique piquons piquez piquent",
      "pr\xEAte pr\xEAtes pr\xEAte pr\xEAtons pr\xEAtez pr\xEAtent",
      "profite profites profite profitons profitez profitent",
      "r\xE9pare r\xE9pares r\xE9pare r\xE9parons r\xE9parez r\xE9parent",
      "r\xE9serve r\xE9serves r\xE9serve r\xE9servons r\xE9servez r\xE9servent",
      "respire respires respire respirons respirez respirent",
      "retourne retournes retourne retournons retournez retournent",
      "salue salues salue saluons saluez saluent",
      "saute sautes saute sautons sautez sautent",
      "sonne sonnes sonne sonnons sonnez sonnent",
      "souhaite souhaites souhaite souhaitons souhaitez souhaitent",
      "supporte supportes supporte supportons supportez supportent",
      "t\xE9l\xE9phone t\xE9l\xE9phones t\xE9l\xE9phone t\xE9l\xE9phonons t\xE9l\xE9phonez t\xE9l\xE9phonent",
      "termine termines termine terminons terminez terminent",
      "trompe trompes trompe trompons trompez trompent",
      "voyage voyages voyage voyageons voyagez voyagent",
      "finis finis finit finissons finissez finissent",
      "choisis choisis choisit choisissons choisissez choisissent",
      "r\xE9ussis r\xE9ussis r\xE9ussit r\xE9ussissons r\xE9ussissez r\xE9ussissent",
      "remplis remplis remplit remplissons remplissez remplissent",
      "r\xE9" "fl\xE9" "chis r\xE9" "fl\xE9" "chis r\xE9" "fl\xE9" "chit r\xE9" "fl\xE9" "chissons "
      "r\xE9" "fl\xE9" "chissez r\xE9" "fl\xE9" "chissent",
      "grandis grandis grandit grandissons grandissez grandissent",
      "agis agis agit agissons agissez agissent",
      "ob\xE9is ob\xE9is ob\xE9it ob\xE9issons ob\xE9issez ob\xE9issent",
      "r\xE9" "agis r\xE9" "agis r\xE9" "agit r\xE9" "agissons r\xE9" "agissez r\xE9" "agissent",
      "punis punis punit punissons punissez punissent",
  };
  for (const char* row : kVerbs) {
    std::istringstream forms(row);
    for (std::string form; forms >> form;) {
      SentPtr sent = FirstSentence(form, record_->user_dict);
      ASSERT_GE(sent->word_count, 1) << form;
      const uint16_t source = sent->words[0].pron_source;
      const bool from_dictionary = (source & qx::cfr::kPronSourceDictionary) != 0;
      const bool spelled_letter = form.size() == 1 && (source & qx::cfr::kPronSourceSpelled) != 0;
      EXPECT_TRUE(from_dictionary || spelled_letter) << form << " (" << row << "): source " << source;
    }
  }
}

TEST_F(FrenchData, TheDefaultUserDictionaryIsRead) {
  ASSERT_NE(record_->user_dict, nullptr);
  // "TTS" stands for "synthèse de la parole" there.
  EXPECT_EQ(Phones("TTS"), "S EN0 T EH1 Z | D AX0 | L A0 | P A0 RH AO1 L");
}

TEST(FrenchDataSpoken, ASentenceWithTheRealCommonData) {
  if (!FrenchDataBuilt()) GTEST_SKIP() << kDictFolder << " is not built (scripts/setup.sh builds it)";
  TempDir dir;
  const std::string root = dir.path() + "/";
  WriteFrenchData(root, 900);
  // The real dictionary, word list, trees and user dictionary replace the
  // fixture's.
  for (const char* folder : {"data-common/dict-cfr", "data-common/userdict"}) {
    fs::remove_all(root + folder);
    fs::copy(std::string(QX_DATA_ROOT) + folder, root + folder, fs::copy_options::recursive);
  }
  ASSERT_EQ(LoadFrench(root), 0);
  const std::string wave = dir.File("phrase.wav");
  EXPECT_EQ(QX_TextToFile_CFR(4, "Les enfants jouent dans le jardin de la maison.", wave.c_str(), kChantal, -1, -1, -1,
                              -1, 0, 0),
            1);
  EXPECT_GT(fs::file_size(wave), 44u + 16000u);
  QX_UNLOADTTS_EXT_CFR(kChantal);
}

}  // namespace
}  // namespace qx::test::cfr::front_end_test
