#include "lib/cfr_analysis_fixture.h"

#include <vector>

#include "lib/cfr_dict_writer.h"

namespace qx::tools {
namespace {

// Words in Windows-1252.
constexpr char kDictionary[] =
    "# word\t[flags=N] [class1=N] [class2=N] [en] PHONES [ending] [english|firstname|surname|wordsurname|spelling PHONES]\n"
    // Nouns with their plural mark, and class bytes liaison reads.
    "ami\tflags=64 class1=2 A0 M I1\n"
    "an\tflags=64 class1=2 AN1\n"
    "arbre\tflags=64 class1=2 AA1 RH B RH\n"
    "fille\tflags=64 class1=8 F I1 J\n"
    "yeux\tclass1=2 J EU1\n"
    "\xE9t\xE9\tclass1=2 E0 T E1\n"
    "haricot\tflags=66 class1=2 AA0 RH I0 K O1\n"
    "car\tflags=64 class1=2 K AA1 RH\n"
    "tiret\tflags=64 class1=2 TS I0 RH EH0\n"
    // Forms a word written without its accents may stand for: one ("s\x9Cur"
    // of "soeur"), two ("\xE9l\xE8ve", "\xE9lev\xE9" of "eleve"), or one in a
    // final "\xE8" of an inverted subject only ("aim\xE8").
    "s\x9Cur\tflags=64 class1=2 S OE1 RH\n"
    "\xE9l\xE8ve\tclass1=2 E0 L EH1 V\n"
    "\xE9lev\xE9\tE0 L AX0 V E1\n"
    "aim\xE8\tEH0 M EH1\n"
    "\xE2mis\tAA1 M I0\n"  // never found for "amis", the plural of "ami"
    "apr\xE8s\tA0 P RH EH1\n"  // "apres": no noun, no plural mark
    "\xE9\x63oute\tE0 K UH1 T\n"     // "ecoute": the noun and present, or the
    "\xE9\x63out\xE9\tE0 K U0 T E1\n"  // participle
    "f\xEAte\tF EH1 T\n"     // "fete": the noun, or the participle the word
    "f\xEAt\xE9\tF EH0 T E1\n"  // before calls for
    // "jeune", a word as written, beside "je\xFBne" and "je\xFBn\xE9".
    "jeune\tflags=64 class1=2 ZH OE1 N\n"
    "je\xFBne\tflags=64 class1=2 ZH EUL1 N\n"
    "je\xFBn\xE9\tZH EU0 N E1\n"
    // English words the dictionary holds that French writes with accents:
    // "mere" ("m\xE8re"), "meme" ("m\xEAme", "m\xE8me" said alike, "m\xE9m\xE9"),
    // "compile" (the participle "compil\xE9" only); "meres", the plural of
    // "m\xE8re" written so, which an English list holds too.
    "mere\tclass1=2 M AX1 RH english M IH1 RH\n"
    "meres\tclass1=2 M AX1 RH english M IH1 RH Z\n"
    "m\xE8re\tflags=64 class1=8 M EH1 RH\n"
    "meme\tclass1=2 M AX1 M english M I1 M\n"
    "m\xEAme\tflags=64 class1=2 M EH1 M\n"
    "m\xE8me\tflags=64 class1=2 M EH1 M\n"
    "m\xE9m\xE9\tflags=64 class1=8 M E0 M E1\n"
    "compile\tK ON0 P IH1 L english K AX0 M P A1 J L\n"
    // A verb's form English writes too, no noun ("tu bats").
    "bats\tB A1 english B A1 T S\n"
    "compil\xE9\tflags=64 class1=2 K ON0 P I0 L E1\n"
    // "resume": the verb "r\xE9sume", the noun "r\xE9sum\xE9".
    "resume\tclass1=2 RH E0 Z Y1 M english RH IH0 Z U1 M\n"
    "r\xE9sume\tRH E0 Z Y1 M\n"
    "r\xE9sum\xE9\tflags=64 class1=2 RH E0 Z Y0 M E1\n"
    // "portions", the noun, and "porter", whose verb form it is too.
    "portions\tflags=64 class1=2 P AO0 RH S J ON1\n"
    "porter\tP AO0 RH T E1\n"
    // "passe" and its participle.
    "passe\tflags=64 class1=8 P A1 S\n"
    "pass\xE9\tflags=64 class1=2 P A0 S E1\n"
    // Determiners, pronouns, adjectives, adverbs, conjunctions.
    "mon\tM ON0\n"
    "on\tON0 english AO1 N\n"
    "il\tIH1 L\n"
    "en\tAN0\n"
    "un\tUN0\n"
    "une\tY0 N\n"
    "bon\tclass2=1 B ON0\n"
    "bien\tB J EN0\n"
    "oui\tW I1\n"
    "et\tE0\n"
    "mais\tM EH0\n"
    "ont\tON0\n"
    // "dans", also the plural of the noun "dan", as the dictionary holds it.
    "dans\tclass1=2 D AN0\n"
    "grand\tclass1=16 class2=1 G RH AN1\n"
    "locaux\tclass1=2 class2=1 L O0 K O1\n"
    // Number words.
    "deux\tD EU1\n"
    "trois\tT RH W AA1\n"
    "quatre\tK AA1 T RH\n"
    "six\tS I1 S\n"
    "sept\tclass1=16 S EH1 T\n"
    "huit\tWJ I1 T\n"
    "neuf\tN OE1 F\n"
    "dix\tD I1 S\n"
    "dix-huit\tD I0 Z WJ I1 T\n"
    "onze\tON1 Z\n"
    "vingt\tV EN1\n"
    "cent\tS AN1\n"
    "cents\tS AN1\n"
    "mille\tM I1 L\n"
    "million\tflags=64 class1=2 M I0 L J ON1\n"
    // Values without a pronunciation: the rules read the word.
    "parler\tflags=4\n"
    "parlent\tclass2=8\n"
    "gens\tclass1=4\n"
    "tout\tclass1=3 class2=2\n"
    // Words that make compounds of the words the dictionary lacks, in the
    // French phones of their English reading.
    "free\tF RH I1\n"
    "desktop\tD EH1 S K T AO0 P\n"
    "net\tN EH1 T\n"
    "tool\tT U1 L\n"
    "box\tB AO1 K S\n"
    "streamer\tS T RH I1 M OE0 RH\n"
    "select\tS AX0 L EH1 K T\n"
    "elect\tIH0 L EH1 K T\n"
    "wiper\tW A1 J P OE0 RH\n"
    "atm\tclass1=1 A1 T M\n"
    "multi\tM YL0 L T I1\n"
    "touch\tT OE1 CH\n"
    "mono\tM AO1 N O0\n"
    "mino\tM I1 N O0\n"
    "mount\tM A1 W N T\n"
    "mou\tM U1\n"
    "line\tL A1 J N\n"
    "lib\tL IH1 B\n"
    "sen\tS EH1 N\n"
    "lin\tL EN1\n"
    // English pronunciations.
    "job\tclass1=2 en JH AA1 B\n"
    "email\tclass1=2 en IY1 M EY2 L\n"
    "match\tclass1=2 en M AE1 CH\n"
    "test\ten T EH1 S T\n"
    "cars\ten K AA1 R Z\n"
    "hotdog\ten HH AA1 T # D AO1 G\n"
    "week-end\ten W IY1 K - EH1 N D\n"
    // Common English words in the French phones: English words French lacks
    // (flag 128), and French words with their English reading.
    "loop\tflags=128 class1=2 L U1 P\n"
    "availability\tflags=128 class1=2 AX0 V E0 J L AX0 B IH1 L AX0 TS I0\n"
    "bug\tflags=128 class1=2 B OE1 G\n"
    "get\tflags=128 class1=1 G EH1 T\n"
    "host\tflags=128 class1=2 HH O1 S T\n"
    "name\tflags=128 class1=2 N E1 J M\n"
    "track\tflags=128 class1=2 T RH A1 K\n"
    "surf\tflags=128 class1=2 S OE1 RH F\n"
    "eras\tflags=128 class1=2 IH1 RH AX0 Z\n"
    "ale\tflags=128 class1=2 E1 J L\n"
    "scale\tflags=128 class1=2 S K E1 J L\n"
    // English verbs whose infinitives made French in "-er" Quebec says
    // ("checker", "forwarder", "luncher", "canceller").
    "check\tflags=128 class1=1 CH EH1 K\n"
    "forward\tflags=128 class1=1 F AO1 RH W AX0 RH D\n"
    "lunch\tflags=128 class1=2 L OE1 N CH\n"
    "cancel\tflags=128 class1=1 K A1 N S AX0 L\n"
    "change\tclass1=2 SH AN1 ZH english CH E1 J N JH\n"
    "main\tflags=64 class1=8 M EN1 english M E1 J N\n"
    "simple\tclass1=2 S EN1 P L english S IH1 M P OE0 L\n"
    "manager\tclass1=2 M A0 N A0 ZH E1 english M A1 N AX0 JH OE0 RH\n"
    "pager\tflags=4 P A0 ZH E1 english P E1 J JH OE0 RH\n"  // a verb, its r silent
    // A French verb English lacks, and Debian's package tool.
    "cacher\tflags=4 K A0 SH E1\n"
    // A name the dictionary says by its letters.
    "dma\tD E0 EH0 M AA1\n"
    "apt\tA1 P T\n"
    "font\tF ON1 english F AO1 N T\n"
    "ace\tclass1=2 A1 S english E1 J S\n"
    "notation\tclass1=2 N O0 T A0 S J ON1 english N O0 T E1 J SH AX0 N\n"
    "info\tclass1=2 EN0 F O1 english IH1 N F O0\n"
    // Words glued names of commands end with: an English piece there, and a
    // loan French says alike but for its vowels.
    "client\tclass1=2 K L I0 AN1 ending english K L A1 J AX0 N T\n"
    "menu\tclass1=2 M AX0 N Y1 ending english M EH1 N J U0\n"
    "pulse\tP Y1 L S english P OE1 L S\n"
    // An English function word French writes too and says alike; a French
    // function word English writes otherwise.
    "for\tF AO1 RH\n"
    "nos\tN O1 english N O1 Z\n"
    // French words that are English too: one French says as English does,
    // one said otherwise, a loan said otherwise but for its vowels.
    "lily\tclass1=2 L IH1 L I0 english L IH1 L I0\n"
    // A French word English writes too, and the two words its lower-case
    // letters split into after a capital ("KImage": no "kim" and "age").
    "image\tclass1=2 I0 M A1 ZH english IH1 M AX0 JH\n"
    "kim\tclass1=2 K IH1 M\n"
    "age\tclass1=2 A1 ZH\n"
    "pond\tP ON1 english P AO1 N D\n"
    // French nouns in a silent e that are English's own words in names
    // ("xfaces", "FMODE").
    "face\tflags=64 class1=1 F A1 S english F E1 J S\n"
    "mode\tflags=64 class1=1 M AO1 D english M O1 D\n"
    // A French word whose English reading ends in the long i, another word,
    // and a prefix French says as English does but for its vowels.
    "file\tclass1=2 F IH1 L english F A1 J L\n"
    "micro\tclass1=2 M I0 K RH O1 english M A1 J K RH O0\n"
    // A loan in "-ing" French says with the English ng.
    "camping\tclass1=2 K A1 M P IH0 NG\n"
    // A name of three letters read in English by hand that French spells
    // too, said alike, and a word of both languages that heads a title.
    "cod\tclass1=2 K AO1 D english K AO1 D\n"
    "cape\tclass1=2 K A1 P english K E1 J P\n"
    "route\tclass1=2 RH UH1 T english RH U1 T\n"
    "futur\tclass1=2 F Y0 TS YL1 RH\n"
    "future\tclass1=2 F Y0 TS YL1 RH english F J U1 CH OE0 RH\n"
    "time\tflags=128 class1=2 T A1 J M\n"
    "etime\tflags=128 class1=2 IH0 T A1 J M\n"
    "piano\tclass1=2 P J A0 N O1 english P I0 A1 N O0\n"
    // A French adjective that stands before its noun and a noun, both English too.
    "petite\tclass1=16 P AX0 TS IH1 T english P AX0 T I1 T\n"
    "orange\tclass1=1 AO0 RH AN1 ZH english AO1 RH AX0 N JH\n"
    // A first name with its English reading; surnames read by the
    // dictionary, one shaped as English names are, one as French ones.
    "brendan\tclass1=2 B RH AN0 D AN1 english B RH EH1 N D AX0 N\n"
    "gallagher\tclass1=2 G A1 L AX0 G OE0 RH\n"
    "tremblay\tclass1=2 T RH AN0 B L EH1\n"
    // A surname of both languages whose given reading is the English one.
    "hunter\tclass1=2 HH OE1 N T OE0 RH english HH OE1 N T OE0 RH\n"
    // A noun that begins as a surname of "des" and a word does.
    "despote\tflags=64 class1=1 D EH0 S P AO1 T\n"
    // A noun alone in a vowel, which "tous" determines without an article.
    "usage\tflags=64 class1=1 Y0 Z A1 ZH\n"
    // A French title before a name, which English writes too.
    "monsieur\tclass1=2 M AX0 S J EU1 english M AX0 S J OE1 RH\n"
    // An English first name, a first name French says too, and an English
    // surname, each with its English reading marked as whose it is.
    "bill\tclass1=2 B IH1 L firstname B IH1 L\n"
    "michel\tclass1=2 M I0 SH EH1 L english M IH1 SH EH0 L\n"
    "milton\tclass1=2 M I0 L T ON1 surname M IH1 L T AX0 N\n"
    // A first name French says otherwise, a common English word that is an
    // English surname too, and an English word French lacks.
    "tim\tclass1=2 TS IH1 M firstname T IH1 M\n"
    "gates\tclass1=2 G A1 T wordsurname G E1 J T S\n"
    // English words in "-tion" French does not write so, one of them a
    // French word written without the accent of its capital.
    "encryption\tclass1=2 AN0 K RH I0 P S J ON1 spelling EH0 N K RH IH1 P SH AX0 N\n"
    "edition\tclass1=2 E0 D I0 S J ON1 spelling IH0 D IH1 SH AX0 N\n"
    "\xE9\x64ition\tclass1=8 E0 D I0 S J ON1\n"
    "cook\tflags=128 class1=2 K UH1 K\n"
    // A name in "-ard" of a French stem, a French noun that heads a place's
    // name and a French noun that is a Québec surname, each English too.
    "savard\tclass1=2 S A0 V A1 RH english S AX0 V AA1 RH D\n"
    "centre\tclass1=1 S AN1 T RH english S EH1 N T OE0 RH\n"
    "parent\tclass1=1 P A0 RH AN1 english P EH1 RH AX0 N T\n"
    // A noun that is also a verb of the third person plural; a verb that is
    // also a noun.
    "ferment\tclass1=1 class2=8 F EH0 RH M AN1\n"
    "resident\tclass1=1 class2=8 RH E0 Z I0 D AN1\n"
    "negligent\tclass1=2 class2=8 N E0 G L I0 ZH AN1\n"
    "ci\tS I1\n"
    "super\tS Y0 P EH1 RH\n"
    "ac\tA0 S E1\n"
    "cpu\tS E0 P E0 Y1\n"
    "est\tEH1 english EH1 S T\n"  // the English dictionary's abbreviation
    "plus\tP L Y1\n";

constexpr char kWordList[] =
    "ami\n"
    "arbre\n"
    "bien\n"
    "maison\n"
    "neuf\n"
    "nos\n"
    "se\n"
    "une\n";

}  // namespace

const CfrAnalysisData& FixtureCfrAnalysisData() {
  static const CfrAnalysisData data{kDictionary, kWordList};
  return data;
}

bool WriteCfrAnalysisData(const std::string& folder, const CfrAnalysisData& data, std::string* error) {
  std::vector<CfrDictEntry> entries;
  return ParseCfrDictText(data.dictionary, &entries, error) && WriteCfrPronDict(folder, entries, error) &&
         WriteCfrWordList(folder, data.word_list, error);
}

}  // namespace qx::tools
