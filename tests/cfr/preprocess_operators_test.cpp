// The French operator reader over whole sentences: equals, plus, slashes
// between words, numbers and units, and the readings of a hyphen (minus,
// dash, range, or none with a boundary on the word before).
#include <gtest/gtest.h>

#include <string>

#include "cfr/preprocess_fixture.h"
#include "lang/cfr/preprocess/tpp_dict.h"

namespace qx::test::cfr::preprocess_operators_test {
namespace {

using FrenchOperators = AnalyserSuite;

struct Case {
  std::string text;
  std::string words;
};

TEST_F(FrenchOperators, SignsInSentences) {
  const Case cases[] = {
      {"a = b", "a|\xE9gal|b"},
      // Code's equality test, and a star between two short names or before
      // a number: a product; before a longer word the star is no product.
      {"si (a == -1)", "si|a|\xE9gal|\xE9gal|moins|un"},
      {"f(i * pi)", "f|i|fois|pi"},
      {"dict * 11", "dict|fois|onze"},
      {"les sockets, * pour les", "les|sockets|pour|les"},
      {"5 +- 3", "cinq|plus|moins|trois"},
      {"et/ou", "et|ou"},
      // A plural count over a span of time in the singular is a rate.
      {"par op\xE9rations/seconde", "par|op\xE9rations|par|seconde"},
      {"la date/heure", "la|date|heure"},
      // Hours or days out of the same count are said "sur", the days' j
      // written out; another count after the slash is no such span.
      {"ouvert 24 h/24", "ouvert|vingt|quatre|heures|sur|vingt|quatre"},
      {"ouvert 7j/7", "ouvert|sept|jours|sur|sept"},
      {"de 3 h/4", "de|trois|heures|barre|oblique|quatre"},
      {"et / ou", "et|barre|oblique|ou"},
      // A slash after a name ending in its number is not said, but in a
      // path it is, and a number before a plain word keeps it.
      {"POP3/IMAP", "POP|trois|IMAP"},
      {"H.265/HEVC", "H|deux|six|cinq|HEVC"},
      {"/etc/exim4/passwd", "barre|oblique|etc|barre|oblique|exim|quatre|barre|oblique|passwd"},
      {"av7110/boot.bin", "av|sept|mille|cent|dix|barre|oblique|boot|point|bin"},
      {"\xAB/usr/X11/lib", "barre|oblique|usr|barre|oblique|X|onze|barre|oblique|lib"},
      {"/etc/apt/sources.list", "barre|oblique|etc|barre|oblique|apt|barre|oblique|sources|point|list"},
      {"debian/rules.gen", "debian|barre|oblique|rules|point|gen"},
      // So it is in a path from a shell variable or one opening with a
      // directory's name, its first slash left out; not between other words.
      {"$GIT_DIR/info/exclude", "dollar|GIT|DIR|barre|oblique|info|barre|oblique|exclude"},
      {"debian/tmp/DEBIAN/control", "debian|barre|oblique|tmp|barre|oblique|DEBIAN|barre|oblique|control"},
      {"usr/share", "usr|barre|oblique|share"},
      {"cylindre/t\xEAte/secteur", "cylindre|t\xEAte|secteur"},
      {"debianx/rules", "debianx|rules"},
      // A piece joined by underscores names a file or a directory.
      {"dists/nom_de_code", "dists|barre|oblique|nom|de|code"},
      // The star and the period of a file pattern are said, after a blank,
      // a quote or a slash; a star in a product is not a pattern's.
      {"le motif *.deb", "le|motif|ast\xE9risque|point|deb"},
      {"-name '*.xz'", "tiret|name|ast\xE9risque|point|xz"},
      {"doc/*.txt", "doc|barre|oblique|ast\xE9risque|point|txt"},
      {"a*.b", "a|b"},
      // So is the star of a path's or a name's pattern glued to a slash, a
      // hyphen or an underscore, and of a C comment; not one in a product.
      {"/etc/terminfo/*/*", "barre|oblique|etc|barre|oblique|terminfo|barre|oblique|ast\xE9risque|barre|oblique|ast\xE9risque"},
      {"les outils lxc-* et RTA_*", "les|outils|lxc|ast\xE9risque|et|RTA|ast\xE9risque"},
      {"/* fin */", "barre|oblique|ast\xE9risque|fin|ast\xE9risque|barre|oblique"},
      {"3*4", "trois|fois|quatre"},
      // A backslash glued before what it escapes is said; one before a blank
      // (a shell line's continuation) is not.
      {"des caract\xE8res \\0", "des|caract\xE8res|barre|oblique|invers\xE9""e|z\xE9ro"},
      {"printf '%d\\n'", "printf|pour|cent|d|barre|oblique|invers\xE9""e|n"},
      {"grep a \\ | wc", "grep|a|wc"},
      // A caret: a power after a number, a control key before a capital
      // alone (its letter spelled, never a unit), the sign itself opening a
      // word; glued after letters it is left unsaid.
      {"2^64 octets", "deux|puissance|soixante|quatre|octets"},
      {"2^n", "deux|puissance|n"},
      {"par ^C", "par|contr\xF4le|C"},
      {"(^Q et ^S)", "contr\xF4le|Q|et|contr\xF4le|S"},
      {"les touches ^T^Z", "les|touches|contr\xF4le|T|contr\xF4le|Z"},
      {"entre ^ et $", "entre|accent|circonflexe|et|dollar"},
      // The tilde of a version glued after its digit, and the shell's
      // status after a lone dollar; not a question after an amount.
      {"version 1.1~1 fin", "version|un|point|un|tilde|un|fin"},
      {"echo $? fin", "echo|dollar|point|d'interrogation|fin"},
      {"de 20 $?", "de|vingt|dollars"},
      {"grep '^0x'", "grep|accent|circonflexe|z\xE9ro|x"},
      {"^JLe", "accent|circonflexe|JLe"},
      {"a^b", "a|b"},
      // Two hyphens alone, the end of the options, are said where they are
      // named or stand in code; between words they are a dash.
      {"apr\xE8s le -- sont", "apr\xE8s|le|tiret|tiret|sont"},
      {"-- Fin des options", "tiret|tiret|Fin|des|options"},
      {"\xAB -- \xBB", "tiret|tiret"},
      {"paquet -- \"$@\"", "paquet|tiret|tiret|dollar|arobase"},
      {"lshort-slovak -- Slovak", "lshort|slovak|Slovak"},
      {"le style \"giga\" -- chaque", "le|style|giga|chaque"},
      {"SSL/TLS", "SSL|TLS"},
      // A command line's options: each hyphen opening one is said.
      {"ls -l", "ls|tiret|l"},
      {"--verbose", "tiret|tiret|verbose"},
      {"gzip [-S suffixe]", "gzip|tiret|S|suffixe"},
      {"le \xAB\xA0-i\xA0\xBB force", "le|tiret|i|force"},
      {"l'option -o nfs", "l'option|tiret|o|nfs"},
      {"--prefix=/usr", "tiret|tiret|prefix|\xE9gal|barre|oblique|usr"},
      {"porte-cl\xE9s", "porte|cl\xE9s"},
      {"mot - mot", "mot|mot"},
      {"si f vaut -, lire", "si|f|vaut|tiret|lire"},
      {"le nom (ou -) lu", "le|nom|ou|tiret|lu"},
      {"12 -abc", "douze|tiret|abc"},
      // Two letters after one hyphen are two options, never a unit or a time.
      {"ls -la", "ls|tiret|la"},
      // A digit and a small letter after one hyphen are an option, never an
      // ordinal; a unit's letter keeps the number negative.
      {"xz -6e", "xz|tiret|six|e"},
      {"ls -1v", "ls|tiret|un|v"},
      {"de -5h", "de|moins|cinq|heures"},
      // Digits alone after one hyphen are an option after the word "option",
      // after a command taking such options and as a range's second bound;
      // elsewhere a minus.
      {"l'option -5 compresse", "l'option|tiret|cinq|compresse"},
      {"les options -1 \xE0 -9,", "les|options|tiret|un|\xE0|tiret|neuf"},
      {"comm -12 fichier", "comm|tiret|douze|fichier"},
      {"kill -9", "kill|tiret|neuf"},
      {"renvoie -1 si", "renvoie|moins|un|si"},
      {"de 1 \xE0 -9", "de|un|\xE0|moins|neuf"},
      {"l'option -1.5", "l'option|moins|un|point|cinq"},
      {"l'option -123", "l'option|moins|cent|vingt|trois"},
      {"xmodmap -pm", "xmodmap|tiret|pm"},
      {"-cm et -name", "tiret|cm|et|tiret|name"},
      // A path from the home, the current or the parent directory.
      {"lire ~/.bashrc", "lire|tilde|barre|oblique|point|bashrc"},
      {"lancer ./configure", "lancer|point|barre|oblique|configure"},
      {"dans ../lib", "dans|point|point|barre|oblique|lib"},
      {"environ ~5", "environ|cinq"},
      // A tilde opening a number is "environ".
      {"avait ~20 amis", "avait|environ|vingt|amis"},
      {"~3 km", "environ|trois|kilom\xE8tres"},
      // A range of letters from a or A; other pairs are names and keys.
      {"(a-z et A-Z)", "a|\xE0|z|et|A|\xE0|Z"},
      {"[a-f]", "a|\xE0|f"},
      {"(d-i)", "d|i"},
      {"C-x M-x", "C|x|M|x"},
      {"page 3/toutes", "page|trois|barre|oblique|toutes"},
      {"-5", "moins|cinq"},
      {"- 5", "tiret|cinq"},
      {"le -5", "le|moins|cinq"},
      {"10-20", "dix|\xE0|vingt"},
      {"20-10", "vingt|\xE0|dix"},
      {"3-3", "trois|\xE0|trois"},
      {"120-10", "cent|vingt|tiret|dix"},
      {"1.5-2", "un|point|cinq|tiret|deux"},
      {"5-3+2", "cinq|moins|trois|plus|deux"},
      // An x glued to a number is a name's letter, not "times".
      {"x86-64", "x|quatre|vingt|six|tiret|soixante|quatre"},
      {"x86-64-linux", "x|quatre|vingt|six|tiret|soixante|quatre|linux"},
      {"binutils-x86-64-linux-gnu", "binutils|x|quatre|vingt|six|tiret|soixante|quatre|linux|gnu"},
      {"gcc-x86-64", "gcc|x|quatre|vingt|six|tiret|soixante|quatre"},
      {"3 x 5-2", "trois|par|cinq|moins|deux"},
      {"5 - 3 + 2", "cinq|moins|trois|plus|deux"},
      {"2+5-3", "deux|plus|cinq|moins|trois"},
      {"-$5", "moins|cinq|dollars"},
      {"- $5", "tiret|cinq|dollars"},
      // A lone hyphen ending a sentence or the text after a word is the sign
      // itself, and so is one after a word that names it; one between other
      // words is a dash.
      {"si c'est -.", "si|c'est|tiret"},
      {"d'un -. Puis", "d'un|tiret"},
      {"crontab -l | crontab -", "crontab|tiret|l|barre|verticale|crontab|tiret"},
      {"autres que - sont", "autres|que|tiret|sont"},
      {"une ligne contenant -- est", "une|ligne|contenant|tiret|tiret|est"},
      {"nohup - lancer", "nohup|lancer"},
      {"fichiers - outils", "fichiers|outils"},
      {"C++ et Bio++", "C|plus|plus|et|Bio|plus|plus"},
      // A sharp after a language's letter or a binding's name in capitals;
      // not after other letters, nor before a digit or letters, nor as the
      // closing sharp of a placeholder.
      {"C#, F# et GTK# 2", "C|sharp|F|sharp|et|GTK|sharp|deux"},
      {"Gtk# et X#", "Gtk|et|X"},
      {"où #MINVER# est", "où|MINVER|est"},
      {"PKCS#11 et C#a", "PKCS|onze|et|C|a"},
      {"10\xD7" "1024", "dix|fois|mille|vingt|quatre"},
      {"3 \xD7 4", "trois|fois|quatre"},
      // An en dash glued between numbers is a range, versions' too; spaced,
      // or without a number before, it is not read.
      {"1000\x96" "59999", "mille|\xE0|cinquante|neuf|mille|neuf|cent|quatre|vingt|dix|neuf"},
      {"10 \x96 20", "dix|vingt"},
      {"3.0.7\x96" "3.0.15", "trois|point|z\xE9ro|point|sept|\xE0|trois|point|z\xE9ro|point|quinze"},
      {"\x96" "5", "cinq"},
      {"a\x96" "5", "a|cinq"},
      {"x ++ y", "x|y"},
      // Code's operators of two signs, each sign said; two pluses glued to
      // the variable or the option after them too.
      {"x -= 1", "x|moins|\xE9gal|un"},
      {"x *= 2", "x|fois|\xE9gal|deux"},
      {"si a != b", "si|a|point|d'exclamation|\xE9gal|b"},
      {"l'op\xE9rateur ?= assigne", "l'op\xE9rateur|point|d'interrogation|\xE9gal|assigne"},
      {"s =~ m", "s|\xE9gal|tilde|m"},
      {"++i et ++enc", "plus|plus|i|et|plus|plus|enc"},
      // Three or four small numbers joined by hyphens are a team's record,
      // each said in turn; a difference needs blanks or a longer number.
      {"une fiche de 12-5-3 cette", "une|fiche|de|douze|cinq|trois|cette"},
      {"(10-2-1-4)", "dix|deux|un|quatre"},
      {"12 - 5 - 3", "douze|moins|cinq|moins|trois"},
      {"12-5", "douze|\xE0|cinq"},
      // So are the wins and losses of a record named "fiche".
      {"une fiche de 21-20", "une|fiche|de|vingt|et|un|vingt"},
      {"sa fiche 50-40", "sa|fiche|cinquante|quarante"},
      {"une page de 21-20", "une|page|de|vingt|et|un|\xE0|vingt"},
      // Tennis sets in a list are each said game after game; a lone score,
      // a hockey score in a list, or a set with a game too many reads "\xE0".
      {"6-4, 7-5", "six|quatre|sept|cinq"},
      {"6-3, 4-6, 6-2", "six|trois|quatre|six|six|deux"},
      {"6-4", "six|\xE0|quatre"},
      {"3-2, 4-1", "trois|\xE0|deux|quatre|\xE0|un"},
      {"6-5, 7-5", "six|\xE0|cinq|sept|\xE0|cinq"},
      {"16-4, 7-5", "seize|\xE0|quatre|sept|\xE0|cinq"},
      // A tie-break's points after a set won seven games to six are said so
      // too; a list that follows a score is a list of its own.
      {"6-7 (5-7), 6-3, 6-4", "six|sept|cinq|sept|six|trois|six|quatre"},
      {"7-6 (7-4), 6-2", "sept|six|sept|quatre|six|deux"},
      {"3-2, 6-4, 7-5", "trois|\xE0|deux|six|quatre|sept|cinq"},
      {"12345678901234567890-12345678901234567891", ""},
  };
  for (const Case& c : cases) {
    const SentPtr sent = FirstSentence(c.text);
    if (c.words.empty()) {
      // A number too long for any integer still compares by its digits.
      bool range = false;
      for (int i = 0; i < sent->word_count; ++i) range = range || std::string(sent->words[i].text) == "\xE0";
      EXPECT_TRUE(range) << c.text << ": " << Words(*sent);
      continue;
    }
    EXPECT_EQ(Words(*sent), c.words) << c.text;
  }
}

// The words the operator reader wrote, joined by '|'.
std::string OperatorWords(const std::string& text) {
  const SentPtr sent = FirstSentence(text);
  std::string out;
  for (int i = 0; i < sent->word_count; ++i) {
    if (sent->words[i].category != kCategoryOperator) continue;
    if (!out.empty()) out += '|';
    out += sent->words[i].text;
  }
  return out;
}

TEST_F(FrenchOperators, HyphenReadingsByNeighbours) {
  const Case cases[] = {
      {"5 + -3", "plus|moins"},
      {"(-5)", "moins"},
      {"1,5 e-3", "moins"},
      {"1-800 555", "tiret"},
      {"2 - 5", "\xE0"},
      {"2  -  5", "tiret"},
      {"2 -5", "tiret"},
      {"2-3\xBD", "moins"},
      // The expression reader takes "2-5" as a difference before the operators see it.
      {"2-5-", ""},
      // Three groups of digits or more joined by hyphens alone are a
      // reference's number, its hyphens said; an operator after them makes
      // a computation.
      {"2025-11-0042", "tiret|tiret"},
      {"450-12-3 fin", "tiret|tiret"},
      {"450-12-3+1", ""},
      {"2-5 a", "\xE0"},
      {"2-5a", "tiret"},
      {"a, -5", "moins"},
      {"a , - 5", "tiret"},
      {"x = 2-5", "\xE9gal|tiret"},
  };
  for (const Case& c : cases) EXPECT_EQ(OperatorWords(c.text), c.words) << c.text;
}

TEST_F(FrenchOperators, OperatorWordsAndBoundaries) {
  const SentPtr sent = FirstSentence("10-20");
  ASSERT_EQ(sent->word_count, 3);
  EXPECT_EQ(sent->words[1].category, kCategoryOperator);
  EXPECT_EQ(sent->words[1].class1, 'S');
  EXPECT_EQ(sent->words[1].start, 2u);
  EXPECT_EQ(sent->words[1].end, 3u);
  struct Boundary {
    std::string text;
    uint32_t boundary;
  };
  const Boundary boundaries[] = {
      {"mot - mot", kBoundaryBreak},
      {"12-abc", kBoundaryOperator},
  };
  for (const Boundary& b : boundaries) {
    const SentPtr s = FirstSentence(b.text);
    ASSERT_GE(s->word_count, 2) << b.text;
    EXPECT_EQ(s->words[0].boundary, b.boundary) << b.text << ": " << Words(*s);
    for (int i = 0; i < s->word_count; ++i) EXPECT_NE(s->words[i].category, kCategoryOperator) << b.text;
  }
}

TEST_F(FrenchOperators, SlashBeforeAUnitReadsPar) {
  // A unit table of one row stands in for the loaded unit abbreviations.
  static const MsrMapRec kUnits[] = {{"km", "kilom\xE8tre", "-s", 0}};
  int32_t lengths[2] = {1, 0};
  int16_t cases[2] = {'I', 'S'};
  int16_t skip[2] = {0, 0};
  const MsrMapRec* tables[2] = {kUnits, nullptr};
  CFrTPPMultiTable set{2, lengths, cases, skip, tables};
  CFrTPPMultiTable* saved = CFrTppDic[0];
  CFrTppDic[0] = &set;
  const std::string words = Words(*FirstSentence("100/km"));
  const std::string other = Words(*FirstSentence("100/xyz"));
  CFrTppDic[0] = saved;
  EXPECT_EQ(words, "cent|par|kilom\xE8tre");
  // The built-in unit tables and full unit names.
  EXPECT_EQ(Words(*FirstSentence("100/mi")), "cent|par|mille");
  EXPECT_EQ(Words(*FirstSentence("100/heure")), "cent|par|heure");
  // Without a unit the expression reader reads a division.
  EXPECT_EQ(other, "cent|divis\xE9|par|xyz");
}

TEST_F(FrenchOperators, UntrustedTextNeverOverruns) {
  const std::string texts[] = {"-", "+", "=", "/", "5-", "-\xA2\xFE", "a-", std::string(300, '-'),
                               std::string(100, '9') + "-" + std::string(100, '9'), "1 e-3", "+-"};
  for (const std::string& text : texts) Sentences(text);
}

}  // namespace
}  // namespace qx::test::cfr::preprocess_operators_test
