// The French front end on the built French data of build/data
// (scripts/build_data_cfr.sh): words and phrases through the preprocessor
// and the analyser with the real dictionary, and a sentence spoken through
// libqx_cfr with the real common data beside a synthetic voice.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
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
      {"est-ce que", "EH0 | S AX0 | K AX0"},
      {"deux enfants", "D EU1 Z | AN0 F AN1"},
      // The silent endings: a verb in "ent", an infinitive in "er".
      {"ils parlent", "I0 L | P A1 RH L"},
      {"parler", "P A0 RH L E1"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Phones(c.text), c.phones) << c.text;
}

// Everyday phrases (Windows-1252) and what a French speaker says: a word
// before a consonant is said as alone, without its liaison consonant; the
// liaison comes only before a vowel, not before an aspirated h; numbers
// agree with the noun and sound their final consonants by what follows.
TEST_F(FrenchData, EverydayPhrasesReadAsAFrenchSpeakerExpects) {
  const struct {
    const char* text;
    const char* heard;
  } kCases[] = {
      // Liaison before a vowel, none before a consonant.
      {"les amis", "L E Z | A M I"},
      {"les enfants", "L E Z | AN F AN"},
      {"mon ami", "M ON N | A M I"},
      {"mon fr\xE8re", "M ON | F RH EH RH"},
      {"un grand homme", "UN | G RH AN T | AO M"},
      {"un grand chat", "UN | G RH AN | SH A"},
      {"en voyage", "AN | V W A J A ZH"},
      {"en avion", "AN N | A V J ON"},
      {"bien entendu", "B J EN N | AN T AN D Y"},
      {"bien s\xFBr", "B J EN | S YL RH"},
      {"rien de plus", "RH I EN | D AX | P L Y"},
      {"aucun homme", "O K UN N | AO M"},
      {"aucun doute", "O K UN | D U T"},
      {"son enfant", "S ON N | AN F AN"},
      {"son p\xE8re", "S ON | P EH RH"},
      {"bon anniversaire", "B AO N | A N I V EH RH S EH RH"},
      {"bon courage", "B ON | K U RH A ZH"},
      {"un certain temps", "UN | S EH RH T EN | T AN"},
      {"prochain train", "P RH O SH EN | T RH EN"},
      {"premier jour", "P RH AX M J E | ZH U RH"},
      {"premier \xE9tage", "P RH AX M J E RH | E T A ZH"},
      {"dernier jour", "D EH RH N J E | ZH U RH"},
      {"petit ami", "P AX T I T | A M I"},
      {"petit gar\xE7on", "P AX T I | G A RH S ON"},
      {"nous avons", "N U Z | A V ON"},
      {"nous parlons", "N U | P A RH L ON"},
      {"vous \xEAtes", "V U Z | EH T"},
      {"ils ont", "I L Z | ON"},
      {"ils sont", "I L | S ON"},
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
      {"dix ans", "D I Z | AN"},
      {"deux euros", "D EU Z | EU RH O"},
      {"trois heures", "T RH W A Z | OE RH"},
      {"dix chats", "D I | SH A"},
      {"six personnes", "S I | P EH RH S AO N"},
      {"huit jours", "WJ I | ZH U RH"},
      {"huit ans", "WJ I T | AN"},
      {"vingt chats", "V EN | SH A"},
      {"cent personnes", "S AN | P EH RH S AO N"},
      {"neuf chats", "N OE F | SH A"},
      {"sept jours", "S EH T | ZH U RH"},
      {"dix", "D I S"},
      {"six", "S I S"},
      {"dix-huit", "D I Z WJ I T"},
      {"dix-huit jours", "D I Z WJ I | ZH U RH"},
      // Numbers take the gender of the noun, a plural one too.
      {"21 filles", "V EN T | E | Y N | F I J"},
      {"1 fille", "Y N | F I J"},
      {"21 ans", "V EN T | E | UN N | AN"},
      // Final consonants always said, and irregular verb forms.
      {"mon fils", "M ON | F I S"},
      {"jadis", "ZH A D I S"},
      {"un os", "UN N | AO S"},
      {"tu viens", "T Y | V J EN"},
      {"je peux", "ZH AX | P EU"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Heard(c.text), c.heard) << c.text;
}

// The present tense of about two hundred of the most frequent verbs, one
// row a verb (Windows-1252): every form is in the dictionary, with
// espeak-ng's reading, not left to the letter-to-sound rules, which read
// "viens" or "peux" wrongly. A form of one letter ("a") is spelled, which
// says it right.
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

// Sentences of the kinds a new user tries (Windows-1252), ordinary ones and
// hard cases (numbers, Roman numerals, e-mail, aspirated h, liaison after
// numbers), each with what a French speaker says. The share read right is
// reported and must stay at 90% or more; the misses are listed.
TEST_F(FrenchData, SentencesReadRightInNineOfTenOrMore) {
  const struct {
    const char* text;
    const char* heard;
  } kSentences[] = {
      // Ordinary sentences.
      {"Bonjour, comment allez-vous?", "B ON ZH U RH | K AO M AN T | A L E | V U"},
      {"Il fait tr\xE8s beau aujourd'hui.", "I L | F EH | T RH EH | B O | O ZH U RH D WJ I"},
      {"Les enfants jouent dans le jardin.", "L E Z | AN F AN | ZH U | D AN | L AX | ZH A RH D EN"},
      {"Nous allons au march\xE9 demain matin.", "N U Z | A L ON | O | M A RH SH E | D AX M EN | M A T EN"},
      {"Mon fr\xE8re habite \xE0 Montr\xE9" "al depuis deux ans.",
       "M ON | F RH EH RH | A B I T | A | M ON RH E A L | D AX P WJ I | D EU Z | AN"},
      {"Elle a trois enfants et deux chats.", "EH L | A | T RH W A Z | AN F AN | E | D EU | SH A"},
      {"Je voudrais un caf\xE9, s'il vous pla\xEEt.", "ZH AX | V U D RH EH | UN | K A F E | S I L | V U | P L EH"},
      {"Le train part \xE0 huit heures.", "L AX | T RH EN | P A RH | A | WJ I T | OE RH"},
      {"Ils ont achet\xE9 une grande maison.", "I L Z | ON T | A SH T E | Y N | G RH AN D | M EH Z ON"},
      {"Tu viens avec nous ce soir?", "T Y | V J EN | A V EH K | N U | S AX | S W A RH"},
      {"C'est un petit village tranquille.", "S EH T | UN | P AX T I | V I L A ZH | T RH AN K I L"},
      {"Mes amis arrivent dans dix minutes.", "M E Z | A M I | A RH I V | D AN | D I | M I N Y T"},
      {"On a mang\xE9 chez eux hier soir.", "ON N | A | M AN ZH E | SH E Z | EU | J EH RH | S W A RH"},
      {"Le prochain arr\xEAt est la gare centrale.",
       "L AX | P RH O SH EH N | A RH EH | EH | L A | G A RH | S AN T RH A L"},
      {"Vous \xEAtes tr\xE8s aimable.", "V U Z | EH T | T RH EH Z | EH M A B L"},
      {"Louis XIV a r\xE9gn\xE9 soixante-douze ans.",
       "L W I | K A T AO RH Z | A | RH E N J E | S W A S AN T D U Z | AN"},
      {"Au XXe si\xE8" "cle, la ville a beaucoup chang\xE9.",
       "O | V EN T J EH M | S J EH K L | L A | V I L | A | B O K U | SH AN ZH E"},
      {"\xC9" "crivez \xE0 info@exemple.ca pour en savoir plus.",
       "E K RH I V E | A | EN F O | A RH O B A Z | EH G Z AN P L | P W EN | S E # AA | P U RH | AN | S A V W A RH | "
       "P L Y"},
      {"La classe compte 21 filles.", "L A | K L A S | K ON T | V EN T | E | Y N | F I J"},
      {"J'ai six livres et dix cahiers.", "ZH E | S I | L I V RH | E | D I | K A J E"},
      {"Il est huit heures et quart.", "I L | EH | WJ I T | OE RH | E | K A RH"},
      {"Les h\xE9ros sont fatigu\xE9s.", "L E | E RH O | S ON | F A T I G E"},
      {"Elle a neuf ans.", "EH L | A | N OE V | AN"},
      {"Il a 80 ans.", "I L | A | K A T RH | V EN Z | AN"},
      {"Tous les matins, je prends le bus.", "T U | L E | M A T EN | ZH AX | P RH AN | L AX | B Y S"},
      {"\xC7" "a co\xFBte vingt euros.", "S A | K U T | V EN T | EU RH O"},
      {"Le premier \xE9tage est ferm\xE9.", "L AX | P RH AX M J E RH | E T A ZH | EH | F EH RH M E"},
      {"Ils sont all\xE9s en Italie.", "I L | S ON T | A L E | AN N | I T A L I"},
      {"Un grand homme est mort.", "UN | G RH AN T | AO M | EH | M AO RH"},
      {"Lisez le chapitre XII.", "L I Z E | L AX | SH A P I T RH | D U Z"},
      {"Nous avons deux heures de retard.", "N U Z | A V ON | D EU Z | OE RH | D AX | RH AX T A RH"},
      {"Il reste cent euros.", "I L | RH EH S T | S AN T | EU RH O"},
      {"Mon fils a dix-huit ans.", "M ON | F I S | A | D I Z WJ I T | AN"},
      {"Les hiboux chantent la nuit.", "L E | I B U | SH AN T | L A | N WJ I"},
      {"Ses parents vivent en Europe.", "S E | P A RH AN | V I V | AN N | EU RH AO P"},
      {"Je peux venir demain.", "ZH AX | P EU | V AX N I RH | D AX M EN"},
      {"Elles aiment les fleurs.", "EH L Z | EH M | L E | F L OE RH"},
      {"Il y a quatre personnes.", "I L | I | A | K A T RH | P EH RH S AO N"},
      {"Trois amis sont venus.", "T RH W A Z | A M I | S ON | V AX N Y"},
      {"Son ami est arriv\xE9.", "S ON N | A M I | EH T | A RH I V E"},
      // Hard cases.
      {"Il a 91 ans.", "I L | A | K A T RH | V EN | ON Z | AN"},
      {"Il est six heures.", "I L | EH | S I Z | OE RH"},
      {"Mes huit enfants sont l\xE0.", "M E | WJ I T | AN F AN | S ON | L A"},
      {"Les onze joueurs sont pr\xEAts.", "L E | ON Z | ZH W OE RH | S ON | P RH EH"},
      {"Henri IV est n\xE9 \xE0 Pau.", "AN RH I | K A T RH | EH | N E | A | P O"},
      {"Elle a cent ans.", "EH L | A | S AN T | AN"},
      {"Ils ont six enfants.", "I L Z | ON | S I Z | AN F AN"},
      {"Ils sont partis il y a dix jours.", "I L | S ON | P A RH T I | I L | I | A | D I | ZH U RH"},
      {"C'est un tr\xE8s bon ami.", "S EH T | UN | T RH EH | B AO N | A M I"},
      {"Il a dix-neuf ans.", "I L | A | D I Z N OE V | AN"},
      {"Vingt-huit jours plus tard.", "V EN T WJ I | ZH U RH | P L Y | T A RH"},
      {"\xC9" "crivez-moi \xE0 jean@exemple.quebec.",
       "E K RH I V E | M W A | A | ZH AN | A RH O B A Z | EH G Z AN P L | P W EN | K AX B EH K"},
      {"Un petit enfant joue.", "UN | P AX T I T | AN F AN | ZH U"},
      {"Elle est en haut.", "EH L | EH | AN | O"},
      {"\xC7" "a co\xFBte neuf euros.", "S A | K U T | N OE V | EU RH O"},
      {"\xC7" "a co\xFBte 200 euros.", "S A | K U T | D EU | S AN Z | EU RH O"},
      {"Le prochain train part \xE0 21 heures.",
       "L AX | P RH O SH EN | T RH EN | P A RH | A | V EN T | E | Y N | OE RH"},
      {"J'ai vingt et un ans.", "ZH E | V EN T | E | UN N | AN"},
      {"Il est arriv\xE9 le 21 mars avec vingt et une filles.",
       "I L | EH T | A RH I V E | L AX | V EN T | E | UN | M A RH S | A V EH K | V EN T | E | Y N | F I J"},
      {"Il y a trois h\xF4tels en ville.", "I L | I | A | T RH W A Z | O T EH L | AN | V I L"},
      {"Les gros arbres tombent.", "L E | G RH O Z | A RH B RH | T ON B"},
  };
  std::string misses;
  size_t right = 0;
  for (const auto& c : kSentences) {
    const std::string heard = Heard(c.text);
    if (heard == c.heard) {
      ++right;
    } else {
      misses += std::string("\n  ") + c.text + "\n    heard:    " + heard + "\n    expected: " + c.heard;
    }
  }
  const double share = static_cast<double>(right) / static_cast<double>(std::size(kSentences));
  std::printf("French sentences read right: %zu of %zu (%.0f%%)%s\n", right, std::size(kSentences), share * 100,
              misses.c_str());
  EXPECT_GE(share, 0.9) << misses;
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
