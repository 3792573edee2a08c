// The French preprocessor's chain over whole sentences, with the analyser's
// fixture dictionary: sentence cutting, full records, line breaks, French
// words, numbers with gender, abbreviations, social security numbers,
// symbols, and the word writers' bounds.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "cfr/preprocess_fixture.h"
#include "lang/cfr/preprocess/french_words.h"

namespace qx::test::cfr::preprocess_sentence_test {
namespace {

using FrenchPreprocessor = AnalyserSuite;

TEST_F(FrenchPreprocessor, SentencesAndTheirEnds) {
  struct Case {
    std::string text;
    std::string sentences;
  };
  const Case cases[] = {
      {"Bonjour. Au revoir.", "Bonjour / Au|revoir"},
      {"Il part. Elle reste.", "Il|part / Elle|reste"},
      {"Quoi?! Non.", "Quoi / Non"},
      {"Il dit \xAB oui. \xBB Puis rien.", "Il|dit|oui / Puis|rien"},
      {"p. ex un mot", "par|exemple|un|mot"},
      {"J. F. Dupont part.", "J|F / Dupont|part"},
      // Capitals each followed by a period are one acronym's letters; its
      // last period ends the sentence only before a capital.
      {"Le jeu M.A.R.S. est beau.", "Le|jeu|M|A|R|S|est|beau"},
      {"Le F.B.I, puis rien.", "Le|F|B|I|puis|rien"},
      {"Aux U.S.A. Il part.", "Aux|U|S|A / Il|part"},
      {"la S.A. part", "la|son|altesse|part"},
      {"le A.D.Foo suit", "le|A|point|D|point|Foo|suit"},
      {"la page p.3 suit", "la|page|p|trois|suit"},
      {"la page p.30 suit", "la|page|p|trente|suit"},
      // A period inside a name or before an extension is said.
      {"un R.java suit", "un|R|point|java|suit"},
      {"la version 3.x suit", "la|version|trois|point|x|suit"},
      // The number of a standard named by a capital letter: three digits
      // one by one, whole hundreds and two digits as a number; a longer
      // name keeps its period.
      {"le codec H.264 suit", "le|codec|H|deux|six|quatre|suit"},
      {"un X.509, puis", "un|X|cinq|z\xE9ro|neuf|puis"},
      {"un X.400 suit", "un|X|quatre|cents|suit"},
      {"un X.25 suit", "un|X|vingt|cinq|suit"},
      {"un AX.25 suit", "un|AX|point|vingt|cinq|suit"},
      {"un fichier .gz suit", "un|fichier|point|gz|suit"},
      // So does one glued to a word in capitals, or after an opening
      // bracket; not one before a capitalised word, which starts a sentence.
      {"pour .NET suit", "pour|point|NET|suit"},
      {"CLI (.NET) et (.deb) suit", "CLI|point|NET|et|point|deb|suit"},
      {"il dit .Bonjour", "il|dit / Bonjour"},
      // Opening the text too, as a typesetter's macro does.
      {".BR Gras", "point|BR|Gras"},
      {".Bonjour", "Bonjour"},
      {"un\ndeux", "un|deux"},
      {"un\n\ndeux", "un / deux"},
      {"fin... puis", "fin / puis"},
      {"", ""},
      {"  . ; ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Sentences(c.text), c.sentences) << c.text;
}

TEST_F(FrenchPreprocessor, TheFirstSentenceEndsBeforeTheNextWord) {
  const SentPtr sent = FirstSentence("Bonjour. Au revoir.");
  ASSERT_EQ(sent->word_count, 1);
  EXPECT_EQ(sent->words[0].boundary, kBoundaryPeriod);
  EXPECT_EQ(sent->consumed, 9u);  // the offset of "Au"
  const SentPtr question = FirstSentence("Vraiment? Oui!");
  EXPECT_EQ(question->words[0].boundary, kBoundaryQuestion);
}

TEST_F(FrenchPreprocessor, ALineBreakGivesABreakWithoutEndingTheSentence) {
  const SentPtr sent = FirstSentence("un\ndeux trois");
  ASSERT_EQ(sent->word_count, 3);
  EXPECT_EQ(sent->words[0].boundary, kBoundaryBreak);
  EXPECT_EQ(sent->words[1].boundary, kBoundaryNone);
  const SentPtr paragraph = FirstSentence("un\n\ndeux");
  ASSERT_EQ(paragraph->word_count, 1);
  EXPECT_EQ(paragraph->words[0].boundary, kBoundaryPeriod);
}

TEST_F(FrenchPreprocessor, AFullRecordEndsTheSentenceAtTheLastWord) {
  std::string text;
  for (int i = 0; i < 101; ++i) text += "mot ";
  const SentPtr sent = FirstSentence(text);
  ASSERT_EQ(sent->word_count, 100);
  EXPECT_EQ(sent->consumed, sent->words[99].end);
  EXPECT_EQ(sent->consumed, 399u);
  const SentPtr next = FirstSentence(text.substr(sent->consumed));
  EXPECT_EQ(next->word_count, 1);
  // A reading of three words with 99 words written: none of them, and the
  // number starts the next sentence.
  std::string almost;
  for (int i = 0; i < 99; ++i) almost += "mot ";
  almost += "1234 fin";
  const SentPtr cut = FirstSentence(almost);
  ASSERT_EQ(cut->word_count, 99);
  EXPECT_EQ(cut->consumed, cut->words[98].end);
  EXPECT_EQ(Sentences(almost.substr(cut->consumed)), "mille|deux|cent|trente|quatre|fin");
}

TEST_F(FrenchPreprocessor, FrenchWords) {
  const SentPtr sent = FirstSentence("l'arbre l'xyzzy arc-en-ciel b \xE0 bcd MacLean MACLEAN");
  EXPECT_EQ(Words(*sent), "l'arbre|l'xyzzy|arc|en|ciel|b|\xE0|bcd|Mac|Lean|MACLEAN");
  const CFrTPPWord& elided = sent->words[0];
  EXPECT_EQ(elided.class1, 'A');
  EXPECT_EQ(elided.class2, 'U');
  EXPECT_EQ(elided.elision, 1);
  EXPECT_EQ(Names(elided.pron), "L AA1 RH B RH");
  EXPECT_EQ(sent->words[1].class2, 'D');
  EXPECT_EQ(sent->words[5].class2, 'S');  // spelled
  // After an elided article, a word in small letters written without its
  // accents that the dictionary lacks is its one accented form; a
  // capitalised one is left to the rules.
  const SentPtr unaccented = FirstSentence("l'ete l'Ete");
  EXPECT_EQ(unaccented->words[0].class2, 'U');
  EXPECT_EQ(Names(unaccented->words[0].pron), "L E0 T E1");
  EXPECT_EQ(unaccented->words[1].class2, 'D');
  // A capitalised word the dictionary holds is read whole there, but the
  // sentence's first, which the analysis reads as it reads any word, in its
  // context ("Meme si": "m\xEAme").
  const SentPtr capitalised = FirstSentence("Arbre ami Arbre");
  EXPECT_EQ(capitalised->words[0].class2, 'D');
  EXPECT_EQ(capitalised->words[2].class2, 'U');
  // An elided verb before an inverted subject is read as it is alone, so
  // that it links with the subject; before another word it is left to the
  // rules ("t'as-tu").
  const SentPtr inverted = FirstSentence("n'est-il l'arbre-ami");
  EXPECT_EQ(Words(*inverted), "n'est|il|l'arbre|ami");
  EXPECT_EQ(inverted->words[0].class2, 'U');
  EXPECT_EQ(inverted->words[0].elision, 1);
  EXPECT_EQ(Names(inverted->words[0].pron), "N EH1 T");
  EXPECT_EQ(inverted->words[1].hyphen_joined, 1);
  // A j texted against a verb or pronoun of those so texted, without its
  // apostrophe, is the elided "je" ("jpasse" as "j'passe"); not before
  // another word ("jami", "jzip", names as often), nor in capitals, nor
  // before a word of two letters ("jni", a library).
  const SentPtr texted = FirstSentence("jpasse Jpasse jami JPASSE jzip jni");
  EXPECT_EQ(Words(*texted), "jpasse|Jpasse|jami|JPASSE|jzip|jni");
  for (const int i : {0, 1}) {
    EXPECT_EQ(texted->words[i].elision, 1) << i;
    EXPECT_EQ(Names(texted->words[i].pron), "ZH P A1 S") << i;
  }
  for (const int i : {2, 3, 4, 5}) EXPECT_EQ(texted->words[i].elision, 0) << i;
  // An elided pronoun and "en" texted as one word is that pair after a
  // subject pronoun, or opening the sentence, before a word in small letters
  // ("tu men dois", "Ten veux-tu"); "jen" in small letters always. Before a capital,
  // an apostrophe or nothing, after another word, capitalised inside the
  // sentence, with no subject before a word French lacks, or before an
  // object pronoun, which never follows "en", it is a word or a name
  // ("Men's", "Jen Psaki", "Amartya Sen", "Men in Black", "Jen m'a dit").
  for (const auto& [text, words, en_at] :
       {std::tuple{"il men fille", "il|m'en|fille", 1}, std::tuple{"Ten fille", "T'en|fille", 0},
        std::tuple{"on sen fille", "on|s'en|fille", 1}, std::tuple{"ami jen fille", "ami|j'en|fille", 1},
        std::tuple{"ami men fille", "ami|men|fille", -1}, std::tuple{"il men Fille", "il|men|Fille", -1},
        std::tuple{"il Sen fille", "il|Sen|fille", -1}, std::tuple{"Jen a", "Jen|a", -1},
        std::tuple{"il men", "il|men", -1}, std::tuple{"Men xyz fille", "Men|xyz|fille", -1},
        std::tuple{"Jen m'a dit", "Jen|m'a|dit", -1}, std::tuple{"il sen le dit", "il|sen|le|dit", -1}}) {
    const SentPtr pair = FirstSentence(text);
    EXPECT_EQ(Words(*pair), words) << text;
    if (en_at >= 0) {
      EXPECT_EQ(pair->words[en_at].elision, 1) << text;
      EXPECT_TRUE(Names(pair->words[en_at].pron).ends_with(" AN0")) << text;
    }
  }
  // Two elided pronouns of speech before a word take both consonants.
  const SentPtr doubly = FirstSentence("j'l'arbre s'l'arbre");
  EXPECT_EQ(Names(doubly->words[0].pron), "ZH L AA1 RH B RH");
  EXPECT_EQ(Names(doubly->words[1].pron), "S L AA1 RH B RH");
  // A word texted without the apostrophe of its elision is the elided pair:
  // an article before a noun, a pronoun or "ne" only before a word that is
  // no noun or name (the fixture's "onze" has no class, "arbre" is a noun).
  const SentPtr unglued = FirstSentence("larbre marbre monze");
  EXPECT_EQ(Words(*unglued), "l'arbre|marbre|m'onze");
  EXPECT_EQ(inverted->words[2].class2, 'D');
  EXPECT_EQ(sent->words[6].class2, 'D');
  EXPECT_EQ(sent->words[7].class2, 'S');
  // Capitals the dictionary does not know: spelled when short or not
  // sayable as a word, read when they are ("UQAM") or long.
  const struct {
    const char* text;
    char class2;
  } kCapitals[] = {{"PID", 'S'}, {"KDE", 'S'}, {"LDAP", 'S'}, {"ATK", 'S'}, {"UQAM", 'D'},
                   {"CEGEP", 'D'}, {"SPASS", 'D'}, {"HISTFILESIZE", 'D'}, {"Pid", 'D'},
                   // two consonants that close a word: a final s, or a pair
                   // that closes English and French syllables
                   {"LAPACK", 'D'}, {"GIMP", 'D'}, {"CLISP", 'S'}, {"HTML", 'S'},
                   // the "ML" of a markup language after a consonant and a
                   // lone vowel letter
                   {"YAML", 'D'}, {"TOML", 'D'}, {"AIML", 'S'}, {"SASL", 'S'},
                   // a short word of the dictionary no French word is said like
                   {"ATM", 'S'}, {"MON", 'D'},
                   // a consonant, an a, i, o or u and a last m or n: a syllable
                   {"WAN", 'D'}, {"SIM", 'D'}, {"XIM", 'S'}, {"SEM", 'S'},
                   // a doubled vowel letter no word has
                   {"SAAQ", 'S'}, {"UUID", 'S'}, {"AAIP", 'S'}, {"ZOOM", 'D'},
                   // two stops together between vowels, but a c or p
                   // before a t
                   {"ACPI", 'S'}, {"OBDA", 'S'}, {"ACTA", 'D'},
                   // named though it could be said as a word, a command's
                   // name in small letters too
                   {"UKUI", 'S'}, {"ISBN", 'S'}, {"ui", 'S'}};
  for (const auto& c : kCapitals) {
    const SentPtr capitals = FirstSentence(c.text);
    ASSERT_EQ(capitals->word_count, 1) << c.text;
    EXPECT_EQ(capitals->words[0].class2, c.class2) << c.text;
  }
  // A conjunction in capitals between guillemets or quotes is the word
  // spoken of; another pair there, or one outside them, is an acronym.
  const struct {
    const char* text;
    char class2;
  } kQuoted[] = {{"un \xAB OU \xBB", 'D'}, {("un \xAB\xA0" "ET\xA0\xBB"), 'D'}, {"le \"NI\"", 'D'},
                 {"le \xAB CI \xBB", 'S'}, {"un OU", 'S'},           {"un \xAB OU", 'S'}};
  for (const auto& c : kQuoted) {
    const SentPtr quoted = FirstSentence(c.text);
    ASSERT_EQ(quoted->word_count, 2) << c.text;
    EXPECT_EQ(quoted->words[1].class2, c.class2) << c.text;
  }
  // Québec institutions, a program and a format said as words where the
  // rules would spell them; a name said with the last consonant a French
  // word leaves silent, alone, as a piece of a hyphenated word or before
  // digits.
  for (const auto& [text, pron] :
       {std::pair{"la CAQ", "K A1 K"}, std::pair{"la FIQ", "F IH1 K"}, std::pair{"par ANTLR", "A1 N T L OE0 RH"},
        std::pair{"le DOS", "D AO1 S"}, std::pair{"MS-DOS", "D AO1 S"}, std::pair{"le WAV", "W A1 V"},
        std::pair{"de ROS2", "RH AO1 S"}, std::pair{"un PIN", "P IH1 N"}, std::pair{"Apache AXIS", "A0 K S IH1 S"},
        std::pair{"format INI", "I0 N I1"}, std::pair{"archives RAR", "RH AL1 RH"},
        // A key named as a word ("la touche TAB").
        std::pair{"touche TAB", "T A1 B"},
        // Unix signals: "sig", then a word, the word the rest shortens or
        // its letters.
        std::pair{"le SIGTERM", "S I0 G T OE1 RH M"}, std::pair{"le SIGUSR1", "S I0 G J U1 Z OE0 RH"},
        std::pair{"le SIGXCPU", "S I0 G I0 K S S E0 P E0 Y1"}}) {
    EXPECT_EQ(Names(FirstSentence(text)->words[1].pron), pron) << text;
  }
  EXPECT_EQ(FirstSentence("licence MIT")->words[1].class2, 'S');
  // Programs whose letters their users name, in small letters or
  // capitalised as the texts write them, and the user and group numbers.
  // So are the acronyms a dictionary word or the rules would say ("la TAO",
  // not the word tao).
  for (const char* text : {"avec tty", "avec lspci", "avec Fcitx", "avec nvi", "son uid", "son gid", "urn ietf",
                           "la TAO", "avec QGIS", "avec ftdi"}) {
    EXPECT_EQ(FirstSentence(text)->words[1].class2, 'S') << text;
  }
  // Two capitals the dictionary reads as a word of one syllable are spelled
  // after a word in small letters; in capitals, or read by the dictionary
  // as their letters, they are kept.
  const struct {
    const char* text;
    int word;
    char class2;
  } kPairs[] = {{"serveur de CI", 2, 'S'}, {"SERVEUR DE CI", 2, 'D'}, {"CI", 0, 'D'}, {"vol AC", 1, 'D'}};
  for (const auto& c : kPairs) {
    const SentPtr pair = FirstSentence(c.text);
    ASSERT_GT(pair->word_count, c.word) << c.text;
    EXPECT_EQ(pair->words[c.word].class2, c.class2) << c.text;
  }
  // The negation in capitals for emphasis is the words, not letters; "PAS"
  // with no "ne" before it stays an acronym.
  const SentPtr negation = FirstSentence("il ne fait PAS ce n'est PAS");
  EXPECT_EQ(Words(*negation), "il|ne|fait|PAS|ce|n'est|PAS");
  for (const int k : {3, 6}) EXPECT_EQ(negation->words[k].class2, 'D') << k;
  EXPECT_EQ(FirstSentence("le PAS")->words[1].class2, 'S');
  // Two small letters no dictionary holds are named, but a consonant and a
  // y ("py"); the dictionary's are read.
  const SentPtr two = FirstSentence("xa od py on");
  EXPECT_EQ(Words(*two), "xa|od|py|on");
  EXPECT_EQ(std::string({two->words[0].class2, two->words[1].class2, two->words[2].class2}), "SSD");
  EXPECT_NE(two->words[3].class2, 'S');
  // A capital letter alone is named, but for the verb and the pronoun that
  // open a sentence.
  const SentPtr letters = FirstSentence("la lettre R, Y ou A");
  EXPECT_EQ(Words(*letters), "la|lettre|R|Y|ou|A");
  for (const int k : {2, 3, 5}) EXPECT_EQ(letters->words[k].class2, 'S') << k;
  const SentPtr pronoun = FirstSentence("Y a");
  EXPECT_NE(pronoun->words[0].class2, 'S');
  // The plural of an acronym named is its letters, whatever word the
  // dictionary holds of its spelling ("bats"); one of a word is read.
  const SentPtr plural_acronym = FirstSentence("les BATs et AMIs");
  EXPECT_EQ(Words(*plural_acronym), "les|BATs|et|AMIs");
  EXPECT_EQ(Names(plural_acronym->words[1].pron), "B E0 # AA0 # T E0");
  EXPECT_EQ(Names(plural_acronym->words[3].pron).find('#'), std::string::npos);
  // One said as a word is said as alone, without its s.
  EXPECT_EQ(Names(FirstSentence("les WAVs")->words[1].pron), "W A1 V");
  // An acronym after an elided article is named as it is alone, one with
  // small consonants too; a word the rules read is not.
  const SentPtr elided_acronym = FirstSentence("l'UUID d'ONG l'UQAM d'ARNtm");
  EXPECT_EQ(Words(*elided_acronym), "l'UUID|d'ONG|l'UQAM|d'ARNtm");
  EXPECT_EQ(Names(elided_acronym->words[3].pron), "D AA0 # EHL0 RH # EH0 N # T E0 # EH0 M");
  EXPECT_EQ(Names(elided_acronym->words[0].pron), "L Y0 # Y0 # I0 # D E0");
  EXPECT_EQ(elided_acronym->words[0].elision, 1);
  EXPECT_EQ(Names(elided_acronym->words[1].pron), "D O0 # EH0 N # ZH E0");
  EXPECT_EQ(Names(elided_acronym->words[2].pron).find('#'), std::string::npos);
  // The lone small e that opens a hyphenated word is the English e- of
  // "electronic", said i, after an elided article too; before a number it
  // stays the letter.
  const SentPtr electronic = FirstSentence("les e-books d'e-books e-1");
  EXPECT_EQ(Words(*electronic), "les|e|books|d'e|books|e|un");
  EXPECT_EQ(Names(electronic->words[1].pron), "I1");
  EXPECT_EQ(Names(electronic->words[3].pron), "DZ I1");
  EXPECT_EQ(electronic->words[3].elision, 1);
  EXPECT_NE(Names(electronic->words[5].pron), "I1");
  // One the table reads is read so after an elided article too.
  const SentPtr elided_table = FirstSentence("l'ISBN d'ANTLR");
  EXPECT_EQ(Words(*elided_table), "l'ISBN|d'ANTLR");
  EXPECT_EQ(Names(elided_table->words[0].pron), "L I0 # EH0 S # B E0 # EH0 N");
  EXPECT_EQ(Names(elided_table->words[1].pron), "D A1 N T L OE0 RH");
  // The pieces in capitals of hyphenated and mixed-case words: spelled
  // without a vowel letter, or of three letters not said as a word; a
  // consonant, a vowel and a consonant are said, and so are two letters
  // but two different vowels; longer pieces are spelled when they cannot be
  // said as a word, and those the acronym table names. The typesetter's
  // name that ends a name stays whole.
  const struct {
    const char* text;
    const char* words;
    const char* class2;
  } kPieces[] = {{"OAI-PMH", "OAI|PMH", "SS"}, {"CatDVI", "Cat|DVI", "DS"}, {"NAT-PMP", "NAT|PMP", "US"},
                 {"macOS", "mac|OS", "DS"}, {"uWSGI", "u|WSGI", "DS"}, {"libLDAP", "lib|LDAP", "DS"},
                 {"StringIO", "String|IO", "DS"}, {"CryptUI", "Crypt|UI", "DS"}, {"OBD-II", "OBD|deux", "SU"},
                 {"OpenAL", "Open|AL", "DS"},
                 // two capitals ending a mixed-case word: spelled, though a
                 // French word; a hyphen between the pieces makes no such word
                 {"ProDA", "Pro|DA", "DS"}, {"de-DE", "de|DE", "DD"},
                 {"BibTeX", "Bib|TeX", "DD"}, {"PDFTeX", "PDF|TeX", "SD"}, {"XeLaTeX", "Xe|LaTeX", "DD"},
                 // two capitals a hyphen joins to an acronym spelled: letters
                 // too, though a French word; beside a word said they stay it
                 {"CE-MS", "CE|MS", "SS"}, {"PCM-LA", "PCM|LA", "SS"}, {"LA-NAT", "LA|NAT", "DU"}};
  for (const auto& c : kPieces) {
    const SentPtr pieces = FirstSentence(c.text);
    EXPECT_EQ(Words(*pieces), c.words) << c.text;
    std::string class2;
    for (int i = 0; i < pieces->word_count; ++i) class2 += pieces->words[i].class2;
    EXPECT_EQ(class2, c.class2) << c.text;
  }
  // Capitals with a version's v before its number: one word, the capitals
  // as they are read alone, then the v spelled.
  const SentPtr version = FirstSentence("IPv4 IPv");
  EXPECT_EQ(Words(*version), "IPv|quatre|IPv");
  EXPECT_EQ(Names(version->words[0].pron), "I0 # P E0 # V E0");
  EXPECT_EQ(Names(version->words[2].pron), "I0 # P E0 # V E0");
  // A dictionary word with an English pronunciation.
  const SentPtr english = FirstSentence("job");
  EXPECT_EQ(english->words[0].category, kCategoryEnglish);
  // Digits and signs reaching the last recogniser give no word.
  CFrTPPToken token{};
  const SentPtr empty = NewSent();
  EXPECT_EQ(CFrTPP_IsFrench(empty.get(), &token, "#", 0), 1);
  EXPECT_EQ(empty->word_count, 0);
}

// An s glued by an apostrophe to a word is English's "'s", said with that
// word; an s after a blank, a sign or an elided article is a letter.
TEST_F(FrenchPreprocessor, AnEnglishApostropheSJoinsTheWordBefore) {
  const struct {
    const char* text;
    const char* words;
    const char* possessive;
  } cases[] = {{"Hannah's Horse", "Hannah|Horse", "10"},
               {"Let\x92s go", "Let|go", "10"},
               {"le 's' seul", "le|s|seul", "000"},
               {"l's", "l's", "0"}};
  for (const auto& c : cases) {
    const SentPtr sent = FirstSentence(c.text);
    EXPECT_EQ(Words(*sent), c.words) << c.text;
    std::string possessive;
    for (int i = 0; i < sent->word_count; ++i) possessive += static_cast<char>('0' + sent->words[i].possessive);
    EXPECT_EQ(possessive, c.possessive) << c.text;
  }
}

// A word written just after the underscores or the "::" that join it to
// the word before is marked, so that the analyser reads an identifier's
// pieces together; a blank or a sign between words, an underscore opening
// or closing the identifier, or one alone, and a single or a triple colon,
// join nothing.
TEST_F(FrenchPreprocessor, UnderscoresAndModulePathsMarkThePiecesOfAnIdentifier) {
  const struct {
    const char* text;
    const char* words;
    const char* joined;
  } cases[] = {{"le user_name ici", "le|user|name|ici", "0010"},
               {"nom_de_fichier", "nom|de|fichier", "011"},
               {"SCHED__RR", "SCHED|RR", "01"},
               {"_POSIX_SOURCE_ est", "POSIX|SOURCE|est", "010"},
               {"MAP_32BIT", "MAP|trente|deux|BIT", "0100"},
               {"ami _ bon", "ami|bon", "00"},
               {"ami_ bon", "ami|bon", "00"},
               {"ami -_bon", "ami|bon", "00"},
               {"le module File::Temp ici", "le|module|File|Temp|ici", "00010"},
               {"Alien::Gnuplot::load_gnuplot", "Alien|Gnuplot|load|gnuplot", "0111"},
               {"ami :: bon", "ami|bon", "00"},
               {"ami:::bon", "ami|bon", "00"}};
  for (const auto& c : cases) {
    const SentPtr sent = FirstSentence(c.text);
    EXPECT_EQ(Words(*sent), c.words) << c.text;
    std::string joined;
    for (int i = 0; i < sent->word_count; ++i) joined += static_cast<char>('0' + sent->words[i].identifier_joined);
    EXPECT_EQ(joined, c.joined) << c.text;
  }
}

TEST_F(FrenchPreprocessor, WordTests) {
  EXPECT_EQ(CFRTPP_IsElisionWord("l'arbre"), 54);
  EXPECT_EQ(CFRTPP_IsElisionWord("Qu'il"), 53);
  EXPECT_EQ(CFRTPP_IsElisionWord("j'ai"), 99);
  EXPECT_EQ(CFRTPP_IsElisionWord("x'y"), 0);
  EXPECT_EQ(CFRTPP_IsElisionWord("'a"), 0);
  EXPECT_EQ(CFRTPP_IsElisionWord("l'"), 0);
  EXPECT_EQ(CFRTPP_IsMixedWord("MacLean", 7), 1);
  EXPECT_EQ(CFRTPP_IsMixedWord("maclean", 7), 0);
  EXPECT_EQ(CFRTPP_IsMixedWord("\xC9" "colebus", 8), 0);
  EXPECT_EQ(CFRTPP_IsLinkedWord("arc-en-ciel"), 6);
  EXPECT_EQ(CFRTPP_IsLinkedWord("-x"), 0);
  char piece[kCfrTextSize];
  int32_t position = 0;
  CFRTPP_SplitWord4MixedWord(piece, "lePetit", &position, 7);
  EXPECT_STREQ(piece, "le");
  CFRTPP_SplitWord4MixedWord(piece, "lePetit", &position, 7);
  EXPECT_STREQ(piece, "Petit");
  EXPECT_EQ(position, 7);
}

TEST_F(FrenchPreprocessor, NumbersInSentences) {
  struct Case {
    std::string text;
    std::string words;
  };
  const Case cases[] = {
      {"la 21", "la|vingt|et|une"},
      {"1 fille", "une|fille"},
      // "de" elides before the one that counts a measure or a time, not
      // before a bare or a decimal number.
      {"moins de 1 kg fin", "moins|d'un|kilogramme|fin"},
      {"de 1 m2 fin", "d'un|m\xE8tre|carr\xE9|fin"},
      {"de 1 \xE0 5", "de|un|\xE0|cinq"},
      {"de 1,5 kg", "de|un|virgule|cinq|kilogrammes"},
      // Single digits joined by commas against capitals and a hyphen are a
      // name's versions, in no gender; against a word, a decimal.
      {"le MPEG-1,2 fin", "le|MPEG|un|deux|fin"},
      {"le MPEG-1,2,4, fin", "le|MPEG|un|deux|quatre|fin"},
      {"la bib-1,2 fin", "la|bib|un|virgule|deux|fin"},
      {"la 1", "la|une"},
      {"21 ami", "vingt|et|un|ami"},
      {"1 000 000", "un|million"},
      {"le 1er", "le|premier"},
      {"la 2e", "la|deuxi\xE8me"},
      // A plural ordinal: its word in the plural.
      {("les 2es ann\xE9" "es"), ("les|deuxi\xE8mes|ann\xE9" "es")},
      {"les 1res places", "les|premi\xE8res|places"},
      {("Gagnon lt\xE9" "e fin"), ("Gagnon|limit\xE9" "e|fin")},
      {"les 1ers venus", "les|premiers|venus"},
      {"les 2es et 3\xE8mes", "les|deuxi\xE8mes|et|troisi\xE8mes"},
      {"Tome IV", "Tome|quatri\xE8me"},
      {"Acte I", "Acte|premier"},
      {"page VI", "page|six"},
      {"V", "V"},
      // A plural noun gives its gender through its singular.
      {"21 filles", "vingt|et|une|filles"},
      // A score's numbers (not rising, or from zero) count goals whatever
      // noun follows ("1-1 face \xE0 la Su\xE8de"); a range counts the noun
      // with both its numbers.
      {"1-1 fille", "un|\xE0|un|fille"},
      {"4-1 filles", "quatre|\xE0|un|filles"},
      {"0-1 fille", "z\xE9ro|\xE0|un|fille"},
      {"1-2 filles", "une|\xE0|deux|filles"},
      {"21-25 filles", "vingt|et|une|\xE0|vingt|cinq|filles"},
      // Before "ou", "\xE0" or "et" and a second number, the noun after it.
      {"1 ou 2 filles", "une|ou|deux|filles"},
      {"21 \xE0 30 filles", "vingt|et|une|\xE0|trente|filles"},
      {"1 ou 2 amis", "un|ou|deux|amis"},
      // A day before a clock time is no range of hours: its number stays
      // masculine ("le 31 \xE0 18 h"); a range going up takes the unit's.
      {"le 31 \xE0 18 h", "le|trente|et|un|\xE0|dix|huit|heures"},
      {"de 21 \xE0 23 h", "de|vingt|et|une|\xE0|vingt|trois|heures"},
      // Past X, a Roman numeral is read where one is likely: after a name
      // (a cardinal, the first "premier"), after a division noun, before
      // "siècle", or with an ordinal ending.
      {"Louis XIV", "Louis|quatorze"},
      {"Henri IV", "Henri|quatre"},
      {"Fran\xE7ois Ier", "Fran\xE7ois|premier"},
      {"Tome XII", "Tome|douzi\xE8me"},
      {"au chapitre XIV", "au|chapitre|quatorze"},
      {"le XXe si\xE8" "cle", "le|vingti\xE8me|si\xE8" "cle"},
      {"le XX si\xE8" "cle", "le|vingti\xE8me|si\xE8" "cle"},
      {"MMXXIV", "MMXXIV"},
      {"le DIX", "le|DIX"},
      // Capitals written against digits, or joined to them by a hyphen, are
      // no numeral.
      {"le Quartier DIX30", "le|Quartier|DIX|trente"},
      {"Kerberos V5", "Kerberos|V|cinq"},
      {"une Mazda CX-5", "une|Mazda|CX|cinq"},
      // Nor is a letter joined by a hyphen to a letter or a word: a key or a
      // name's piece, even after a name ("Tapez C-x", "Avec M-Z", "Select
      // X-Face").
      {"Tapez C-x", "Tapez|C|x"},
      {"Avec M-Z", "Avec|M|Z"},
      {"Appuyez C-M-x", "Appuyez|C|M|x"},
      // One letter worth fifty or more after a name is an initial, an
      // elided article too; smaller ones stay a sovereign's number.
      {"par Henk D.", "par|Henk|D"},
      {"Architecture L'architecture", "Architecture|L'architecture"},
      {"Objective C", "Objective|C"},
      {"Charles V est", "Charles|cinq|est"},
      // Past thirty-nine, capitals after a name are its letters: no
      // sovereign, pope or sequel counts so far.
      {"Standard ML est", "Standard|ML|est"},
      {"Jean XXIII est", "Jean|vingt|trois|est"},
      // "I", "V" and "X" after a word in capitals are letters; after a
      // determiner opening the sentence, capitals are no numeral.
      {"GOLD V Effacer", "GOLD|V|Effacer"},
      {"le jeu JIS X", "le|jeu|JIS|X"},
      // One letter before a point and digits names a standard; capitals
      // between small letters and capitals are a name's.
      {"Pour X.509, cela", "Pour|X|cinq|z\xE9ro|neuf|cela"},
      {"du style VI UNIX", "du|style|VI|UNIX"},
      {"au chapitre VI ANNEXE", "au|chapitre|six|ANNEXE"},
      // Other numerals after a word in capitals, or joined by a hyphen to a
      // name, are its version: a cardinal. One letter after a hyphen stays
      // a key's.
      {"port OBD II", "port|OBD|deux"},
      {"format MPEG III", "format|MPEG|trois"},
      {"le courant AC DC", "le|courant|AC|DC"},
      {"port OBD-II", "port|OBD|deux"},
      {"le pgpool-II", "le|pgpool|deux"},
      {"un P-III", "un|P|trois"},
      {"la DocuCentre-IV", "la|DocuCentre|quatre"},
      {"Tapez Ctrl-V", "Tapez|contr\xF4le|V"},
      {"Le CV", "Le|CV"},
      {"La CLI", "La|CLI"},
      {"Ce soir", "Ce|soir"},
      {"0123", "z\xE9ro|un|deux|trois"},
      // Six digits or more glued inside a file name are a time stamp or a
      // serial, said digit by digit; apart, they are a quantity.
      {"INFO.201203 fin", "INFO|point|deux|z\xE9ro|un|deux|z\xE9ro|trois|fin"},
      {"de 201203.log", "de|deux|z\xE9ro|un|deux|z\xE9ro|trois|point|log"},
      {"de 201203 fin", "de|deux|cent|un|mille|deux|cent|trois|fin"},
      {"de 20120 fin", "de|vingt|mille|cent|vingt|fin"},
      // Three groups or more apart by points that are no thousands: a
      // version, a section, an address, read group by group.
      {"la version 2.6.32", "la|version|deux|point|six|point|trente|deux"},
      {"192.168.0.1", "cent|quatre|vingt|douze|point|cent|soixante|huit|point|z\xE9ro|point|un"},
      {"1.02.3", "un|point|z\xE9ro|deux|point|trois"},
      {"1.000.000", "un|million"},
      // After an acronym or "version", a point before three digits is a
      // decimal or version point; elsewhere it parts thousands.
      {"TS 26.073 fin", "TS|vingt|six|point|z\xE9ro|soixante|treize|fin"},
      {"la version 1.100", "la|version|un|point|cent"},
      {"les 26.073 votes", "les|vingt|six|mille|soixante|treize|votes"},
      // Two years joined by a comma are a list, no decimal.
      {"c 1970,2070 fin", "c|mille|neuf|cent|soixante|dix|deux|mille|soixante|dix|fin"},
      {"3,2070", "trois|virgule|deux|mille|soixante|dix"},
      // The year of a standard's edition after its part number.
      {"POSIX.1-2001 fin", "POSIX|point|un|deux|mille|un|fin"},
      {"de 10-20", "de|dix|\xE0|vingt"},
      // The three-digit service lines digit by digit, not an address.
      {"le 911", "le|neuf|un|un"},
      {"au 811 demain", "au|huit|un|un|demain"},
      {"le 311 fin", "le|trois|un|un|fin"},
      {"au 911, rue Roy", "au|neuf|cent|onze|rue|Roy"},
      {"le 811, option 1", "le|huit|un|un|option|un"},
      {"le 912", "le|neuf|cent|douze"},
      // Three groups of three digits after "num\xE9ro" or "NAS" are an
      // identifier, each group a number; elsewhere one count.
      {"votre num\xE9ro de client est le 123 456 789",
       "votre|num\xE9ro|de|client|est|le|cent|vingt|trois|quatre|cent|cinquante|six|sept|cent|quatre|vingt|neuf"},
      {"NAS 046 454 286", "NAS|z\xE9ro|quarante|six|quatre|cent|cinquante|quatre|deux|cent|quatre|vingt|six"},
      {"il y a 123 456 789 fourmis", "il|y|a|cent|vingt|trois|millions|quatre|cent|cinquante|six|mille|sept|cent|quatre|vingt|neuf|fourmis"},
      {"le 111", "le|cent|onze"},
      {"le 1911", "le|mille|neuf|cent|onze"},
      // A line whose name ends in its number; a count after a place is none.
      {"Info-Sant\xE9 811 fin", "Info|Sant\xE9|huit|un|un|fin"},
      {"Qu\xE9" "bec 511 : fin", "Qu\xE9" "bec|cinq|un|un|fin"},
      {"Qu\xE9" "bec 211 personnes", "Qu\xE9" "bec|deux|cent|onze|personnes"},
      // A measure of a fraction below one, alone or after one, is singular,
      // and "de" before its "un" elides.
      {"cubes de 1/2 po", "cubes|d'un|demi|pouce"},
      {"ajouter 3/4 po", "ajouter|trois|quarts|de|pouce"},
      {"ajouter 1 1/2 lb", "ajouter|une|livre|et|demie"},
      {"ajouter 2 1/2 lb", "ajouter|deux|livres|et|demie"},
      // A colon between numbers is a score; set apart after a year, it ends
      // a label.
      {"score 3 : 2 fin", "score|trois|\xE0|deux|fin"},
      {"taxes 2025 : 3 870 $", "taxes|deux|mille|vingt|cinq|trois|mille|huit|cent|soixante|dix|dollars"},
      // A count and a price parted by a slash in a flyer.
      {"tomates 2/5 $ fin", "tomates|deux|pour|cinq|dollars|fin"},
      // "max" and "min" without their period before a temperature; after a
      // number "min" is the minutes.
      {"couvert, max 18 fin", "couvert|maximum|dix|huit|fin"},
      {"soir, min -5 fin", "soir|minimum|moins|cinq|fin"},
      {"pendant 10 min fin", "pendant|dix|minutes|fin"},
      // A feminine ending in parentheses is not said; a slash set apart
      // between two units of one value neither.
      {"conseiller(\xE8re) aux ventes", "conseiller|aux|ventes"},
      {"1 560 kJ / 373 kcal fin", "mille|cinq|cent|soixante|kilojoules|trois|cent|soixante|treize|kilocalories|fin"},
      // The week's short form after "par".
      {"35 h par sem. fin", "trente|cinq|heures|par|semaine|fin"},
      // A fraction and its noun opened by a parenthesis are a quantity; a
      // fraction closed by it stays an expression.
      {"60 ml (1/4 tasse) de", "soixante|millilitres|un|quart|de|tasse|de"},
      {"note (1/2)", "note|parenth\xE8se|ouvrante|un|divis\xE9|par|deux|parenth\xE8se|fermante"},
  };
  for (const Case& c : cases) EXPECT_EQ(Words(*FirstSentence(c.text)), c.words) << c.text;
  const SentPtr sent = FirstSentence("la 21");
  EXPECT_EQ(sent->words[1].category, kCategoryNumber);
  EXPECT_EQ(sent->words[1].class1, 'D');
  EXPECT_EQ(sent->words[1].start, 3u);
  EXPECT_EQ(sent->words[3].end, 5u);
}

TEST_F(FrenchPreprocessor, Abbreviations) {
  struct Case {
    std::string text;
    std::string words;
  };
  const Case cases[] = {
      {"Mme Dupont", "madame|Dupont"},
      {"M. Dupont", "monsieur|Dupont"},
      {"etc.", "et|c\xE9t\xE9ra"},
      {"c-\xE0-d. fin", "c'est-\xE0-dire|fin"},
      {"Debian Jr. est", "Debian|junior|est"},
      // After a number above one, the first word of the reading is plural.
      {"2 c. \xE0 soupe", "deux|cuill\xE8res|\xE0|soupe"},
      {"1 c. \xE0 soupe", "une|cuill\xE8re|\xE0|soupe"},
      // The spoon of Qu\xE9bec recipes and the short forms of the others.
      {"2 c. \xE0 table", "deux|cuill\xE8res|\xE0|table"},
      {"1 c. \xE0 t. de sel", "une|cuill\xE8re|\xE0|th\xE9|de|sel"},
      {"av. j.-c. fin", "avant|j\xE9sus-christ|fin"},
      {"p.ex. un", "par|exemple|un"},
      // A small p and its period before a number is the page.
      {"voir la p. 45 du", "voir|la|page|quarante|cinq|du"},
      {("Dubois et fils lt\xE9" "e fin"), ("Dubois|et|fils|limit\xE9" "e|fin")},
      {"prenez l'aut. 40 vers", "prenez|l'autoroute|quarante|vers"},
      {"Pierre Roy Jr fin", "Pierre|Roy|junior|fin"},
      {"Sylvie Roy ing. fin", "Sylvie|Roy|ing\xE9nieur|fin"},
      {"de Mtl fin", ("de|Montr\xE9" "al|fin")},
      // "vs" after a name is versus, the "vous" of texting elsewhere; "min."
      // after no number the minimum; a province's short form after a place
      // and a comma, at the end too.
      {"le Canadien vs les Leafs", "le|Canadien|versus|les|Leafs"},
      {"merci vs deux", "merci|vous|deux"},
      {"la temp\xE9rature min. sera", "la|temp\xE9rature|minimum|sera"},
      {"vit \xE0 Ottawa, Ont.", "vit|\xE0|Ottawa|Ontario"},
      // "ex." before an example is "par exemple", before a number one.
      {"des fruits, ex. des pommes", "des|fruits|par|exemple|des|pommes"},
      {"voir ex. 3 fin", "voir|exemple|trois|fin"},
      {"arriv\xE9, approx. 3 jours", "arriv\xE9|approximativement|trois|jours"},
      // "C.A." is a board but before an amount or an adjective of accounts,
      // after "un" or before a verb of growth: the turnover.
      {"le C.A. a vot\xE9", "le|conseil|d'administration|a|vot\xE9"},
      {"membre du C.A. fin", "membre|du|conseil|d'administration|fin"},
      {"le C.A. de 3 fin", "le|chiffre|d'affaires|de|trois|fin"},
      {"le C.A. annuel fin", "le|chiffre|d'affaires|annuel|fin"},
      {"le C.A. a doubl\xE9", "le|chiffre|d'affaires|a|doubl\xE9"},
      {"un C.A. fin", "un|chiffre|d'affaires|fin"},
      // "incl." after a noun agrees with it, masculine after two nouns not
      // both feminine; after a date or a number it closes a span; before a
      // determiner it is "y compris".
      {"fille incl. fin", "fille|incluse|fin"},
      {"filles incl. fin", "filles|incluses|fin"},
      {"arbre incl. fin", "arbre|inclus|fin"},
      {"fille et arbre incl. fin", "fille|et|arbre|inclus|fin"},
      {"TPS et TVQ incl. fin", "TPS|et|TVQ|incluses|fin"},
      {"du 3 au 7 incl. fin", "du|trois|au|sept|inclusivement|fin"},
      {"de 5 $ incl. fin", "de|cinq|dollars|inclus|fin"},
      {"ami, incl. la fille", "ami|y|compris|la|fille"},
      // "poss." before "de" is the possibility, elsewhere "possible"; "n\xE9g."
      // of an ad is "n\xE9gociable", of a test or a blood group "n\xE9gatif".
      {"arbre poss. fin", "arbre|possible|fin"},
      {"poss. de louer", "possibilit\xE9|de|louer"},
      {"prix n\xE9g. fin", "prix|n\xE9gociable|fin"},
      {"test de la fille n\xE9g. fin", "test|de|la|fille|n\xE9gatif|fin"},
      {"groupe O n\xE9g. fin", "groupe|O|n\xE9gatif|fin"},
      // "i.e." after a word that is no French word of the dictionary (here
      // none is loaded) names its letters, as an English sentence says them.
      {"the space (i.e. the", "the|space|i|e|the"},
      {"N.D.L.R. fin", "note|de|la|r\xE9" "daction|fin"},
      {"2 % M.G. fin", "deux|pour|cent|mati\xE8res|grasses|fin"},
      // A counted noun's short form agrees with its count; "c.c." is the
      // bedrooms only after one.
      {"pour 2 \xE0 4 pers. fin", "pour|deux|\xE0|quatre|personnes|fin"},
      {"une pers. fin", "une|personne|fin"},
      {"avec 2 s.d.b. fin", "avec|deux|salles|de|bain|fin"},
      {"de 3 c.c. fin", "de|trois|chambres|\xE0|coucher|fin"},
      {"de 1 c.c. fin", "de|une|chambre|\xE0|coucher|fin"},
      // "ch." after a count of one digit: the bedrooms; after a comma, the
      // road; after a larger number without a period, the horsepower.
      {"maison 3 ch., fin", "maison|trois|chambres|fin"},
      {"condo 1 ch. \xE0 louer", "condo|une|chambre|\xE0|louer"},
      {"au 12, ch. Sainte-Foy", "au|douze|chemin|Sainte|Foy"},
      {"moteur de 150 ch fin", "moteur|de|cent|cinquante|chevaux-vapeur|fin"},
      // A whole number and a half before a room's short form: the half
      // follows the room.
      {"avec 1 1/2 s.d.b. fin", "avec|une|salle|de|bain|et|demie|fin"},
      {"SMIC", "salaire|minimum|de|croissance"},
      // A piece of a constant's name joined by underscores is not expanded,
      // nor a piece of a format after a colon.
      {"NB fin", "\xE0|noter|fin"},
      {"le pape SS. Paul", "le|pape|sa|saintet\xE9|Paul"},
      {"format H:MM:SS.", "format|H|deux|points|MM|deux|points|SS"},
      {"NB_ESP fin", "NB|ESP|fin"},
      {"SCHED_RR fin", "SCHED|RR|fin"},
      {"pt_BR fin", "pt|BR|fin"},
      // Nor are capitals glued after an acronym's slash or a call sign's
      // digit, their period ending the sentence.
      {"HPLC/MS. Fin", "HPLC|MS / Fin"},
      {"par DL4MM. Fin", "par|DL|quatre|MM / Fin"},
      {"les MM. Dupont", "les|messieurs|Dupont"},
      // An acronym said letter by letter is not expanded.
      {"la TPS fin", "la|TPS|fin"},
      {"un PDG fin", "un|PDG|fin"},
      // The texting "ts" is said "tous" in small letters only; in capitals
      // it is the acronym of a 3GPP document.
      {"merci ts fin", "merci|tous|fin"},
      {"3GPP TS fin", "trois|GPP|TS|fin"},
      // A name and its number are no hash in hexadecimal.
      {"deb822 fin", "deb|huit|cent|vingt|deux|fin"},
      {"bd Laurier", "boulevard|Laurier"},
      // A street's short form is the street before a name, its particle or
      // a number only: the command "bd" before a verb is itself.
      {"bd de Maisonneuve", "boulevard|de|Maisonneuve"},
      {"1200 bd des Galeries", "mille|deux|cents|boulevard|des|Galeries"},
      {"et bd compl\xE8te", "et|bd|compl\xE8te"},
      {"au 1200 bd rosemont", "au|mille|deux|cents|boulevard|rosemont"},
      // "av." is a word too, but before a street's name it is the avenue.
      {"au 12, av. Laurier", "au|douze|avenue|Laurier"},
      {"av. du Parc", "avenue|du|Parc"},
      {"au 5600, ch. de la C\xF4te", "au|cinq|mille|six|cents|chemin|de|la|C\xF4te"},
      {"du lun. au ven. fin", "du|lundi|au|vendredi|fin"},
      // A weekday's or month's short form ending the sentence, its period
      // then both its own and the sentence's; "jeu." and "mer." only where
      // a day is named before them or a masculine determiner stands before
      // the feminine "mer".
      {("ferm\xE9" " le dim."), ("ferm\xE9" "|le|dimanche")},
      {"vacances en juil.", "vacances|en|juillet"},
      {("d\xE9" "part en f\xE9vr."), ("d\xE9" "part|en|f\xE9vrier")},
      {"du lun. au jeu.", "du|lundi|au|jeudi"},
      {"lun. et mer.", "lundi|et|mercredi"},
      {"un jeu.", "un|jeu"},
      {"la mer.", "la|mer"},
      {"Merci Sam.", "Merci|Sam"},
      // In a text in capitals, no name; "ET" after the period goes on, where
      // "Et" starts the next sentence.
      {("FERM\xC9" " LE DIM."), ("FERM\xC9" "|LE|dimanche")},
      {"OUVERT LUN. ET JEU.", "OUVERT|lundi|ET|jeudi"},
      {"un jeu. Et puis", "un|jeu / Et|puis"},
      // A preposition of time takes a day with no article.
      {"avant jeu.", "avant|jeudi"},
      {"avant le jeu.", "avant|le|jeu"},
      // "sept." is the month where the sentence goes on after its period.
      {"en sept.?", "en|septembre"},
      {"j'en veux sept.", "j'en|veux|sept"},
      // Weekdays in short forms joined by a hyphen are a span.
      {"ouvert lun-ven fin", "ouvert|lundi|au|vendredi|fin"},
      {"ouvert lun. - ven. fin", "ouvert|lundi|au|vendredi|fin"},
      {"ouvert lun. \x96 jeu. fin", "ouvert|lundi|au|jeudi|fin"},
      // Short forms joined by "au" or "\xE0", with their periods or not.
      {"lun au ven fin", "lundi|au|vendredi|fin"},
      {"de mar. \xE0 jeu", "de|mardi|\xE0|jeudi"},
      {"le jeu au complet", "le|jeu|au|complet"},
      {"Sam.-Dim. fin", "samedi|au|dimanche|fin"},
      {"lun-lun fin", "lun|lun|fin"},
      {"lun-vendu fin", "lun|vendu|fin"},
      // A side of the city after a street's name; a capital with its period
      // elsewhere is an initial.
      {"rue Sherbrooke E. fin", "rue|Sherbrooke|Est|fin"},
      {"boulevard Ren\xE9-L\xE9vesque O. fin", "boulevard|Ren\xE9|L\xE9vesque|Ouest|fin"},
      {"rue Principale N. fin", "rue|Principale|Nord|fin"},
      // The small words of the street's name and the "saint" of "St-".
      {"boul. St-Joseph E. fin", "boulevard|saint|Joseph|Est|fin"},
      {"chemin de la C\xF4te-des-Neiges O. fin", "chemin|de|la|C\xF4te|des|Neiges|Ouest|fin"},
      {"la rue E. fin", "la|rue|E / fin"},
      {"Jean E. Tremblay", "Jean|E / Tremblay"},
      // A civic address's road, post office and province.
      {"450, rte 132", "quatre|cent|cinquante|route|cent|trente|deux"},
      {"C.P. 12, succ. Centre", "case|postale|douze|succursale|Centre"},
      {"Montr\xE9" "al (Qc) H2Y", "Montr\xE9" "al|Qu\xE9" "bec|H|deux|Y"},
      {"le pr\xE9s. du comit\xE9", "le|pr\xE9sident|du|comit\xE9"},
      // "p." before a number is the page, and its period ends no sentence.
      {"voir p. 12 du guide", "voir|page|douze|du|guide"},
      {"voir p. ex. fin", "voir|par|exemple|fin"},
      {"voir par ex. fin", "voir|par|exemple|fin"},
      {"(par ex. le fichier)", "par|exemple|le|fichier"},
      // "par." before a number after a determiner is a law's paragraph.
      {"au par. 3 de l'al. 2", ("au|paragraphe|trois|de|l'alin\xE9" "a|deux")},
      // "no" with no number after it: the noun after a determiner only.
      {"votre no d'assurance", "votre|num\xE9ro|d'assurance"},
      {"le no de dossier", "le|num\xE9ro|de|dossier"},
      {"il dit no de suite", "il|dit|no|de|suite"},
      // Opening a form's label before "de" or "d'", and before a code of
      // capitals joined to its digits, the noun too.
      {"No de client : 12", "num\xE9ro|de|client|douze"},
      {"no d'assurance sociale", "num\xE9ro|d'assurance|sociale"},
      {"le colis no CA123456789CA fin",
       "le|colis|num\xE9ro|CA|un|deux|trois|quatre|cinq|six|sept|huit|neuf|CA|fin"},
      {"il dit no CA fin", "il|dit|no|CA|fin"},
      // "co." after a count is a tablet, in one sentence with what follows.
      {"prendre 1 co. 3 fois", "prendre|un|comprim\xE9|trois|fois"},
      {"2 co. au coucher", "deux|comprim\xE9s|au|coucher"},
      // In capitals after a word in small letters, an acronym, also before
      // the sentence's period; in a text in capitals, the short form.
      {"une BD fin", "une|BD|fin"},
      {"la BDC.", "la|BDC"},
      {"12 BD LAURIER", "douze|boulevard|LAURIER"},
      {"PAR BDC", "PAR|bon|de|commande"},
      // After capitals in a text in small letters too ("MATLAB, ML, Perl":
      // no millilitre).
      {"le MATLAB, ML, fin", "le|MATLAB|ML|fin"},
      {"AJOUTER 2 ML DE LAIT", "AJOUTER|deux|millilitres|DE|LAIT"},
      // A rural route before its number only.
      {"au RR 2 fin", "au|route|rurale|deux|fin"},
      {"le RR (fin)", "le|RR|fin"},
      {"vs", "vous"},
      {"vs. eux", "versus|eux"},
      {"\xE9" "d. trois", "\xE9" "dition|trois"},
      {"v.t. fin", "voir|texte|fin"},
      {"dpdv fin", "du|point|de|vue|fin"},
      {"A380 vole", "A|trois|cent|quatre|vingts|vole"},
      {"Ab380 vole", "Ab|trois|cent|quatre|vingts|vole"},
      // A version's e against a name is the letter named, not an ordinal
      // ending, which a number alone keeps.
      {"LaTeX2e fin", "LaTeX|deux|e|fin"},
      {"Mu4e fin", "Mu|quatre|e|fin"},
      {"le 4e fin", "le|quatri\xE8me|fin"},
      // "2nd" and "2nde" are "second" and "seconde", plurals too; letters
      // going on after them make no such short form.
      {"en 2nd lieu", "en|second|lieu"},
      {"les 2ndes ann\xE9""es", "les|secondes|ann\xE9""es"},
      {"le 2ndfoo fin", "le|deux|ndfoo|fin"},
      // Digits and a capital E before a word in capitals are an ordinal of
      // a text in capitals; before other words the E is a hexadecimal digit.
      {"LA 2E \xC9" "DITION", "LA|deuxi\xE8me|\xC9" "DITION"},
      {"le code 7E fin", "le|code|sept|E|fin"},
      {"la 2E \xC9" "dition", "la|deux|E|\xC9" "dition"},
      // The key, alone, before a sign or as a piece of a hyphenated word.
      {"la touche Ctrl fin", "la|touche|contr\xF4le|fin"},
      {"CTRL-X fin", "contr\xF4le|X|fin"},
      {"Ctrl-Alt fin", "contr\xF4le|Alt|fin"},
      // The texting short forms alone; a piece in small letters of a
      // hyphenated name is that name's.
      {"tkt je viens", "t'inqui\xE8te|je|viens"},
      {"mdr fin", "mort|de|rire|fin"},
      {"Pk tu ris", "pourquoi|tu|ris"},
      {"pcq jtm mtn", "parce|que|je|t'aime|maintenant"},
      {"la cl\xE9 PK fin", "la|cl\xE9|PK|fin"},
      {"mod-auth-tkt fin", "mod|auth|tkt|fin"},
      // Joined by a hyphen to a number, letters name a program or a model.
      {"Ns-2 est fin", "Ns|deux|est|fin"},
      {"ns sommes l\xE0", "nous|sommes|l\xE0"},
      {"pk tu viens", "pourquoi|tu|viens"},
      {"Pcq je veux", "parce|que|je|veux"},
      {"jsuis l\xE0", "jsuis|l\xE0"},
      {"on se voit ajd", "on|se|voit|aujourd'hui"},
      {"en fds fin", "en|fin|de|semaine|fin"},
      // The "je" of speech without its e before a verb's form or an object
      // pronoun is read as elided, the word kept whole; not before a noun
      // or a name, nor a capital J inside the sentence before a form not
      // listed.
      {"jte rappelle", "jte|rappelle"},
      {"Jcrois pas", "Jcrois|pas"},
      {"jtag fin", "jtag|fin"},
      {"dit Jcrois", "dit|Jcrois"},
      // In capitals after a word in small letters they are acronyms.
      {"le PQ fin", "le|PQ|fin"},
      // But "SVP", which names nothing else.
      {"merci de r\xE9pondre SVP", "merci|de|r\xE9pondre|s'il|vous|pla\xEEt"},
      // A small "cv" opening the sentence or after a greeting is the texted
      // "\xE7a va"; after other words, a number among them, it is the
      // curriculum vitae or the horsepower.
      {"slt cv toi", "salut|\xE7" "a|va|toi"},
      {"cv toi", "\xE7" "a|va|toi"},
      {"envoie ton cv fin", "envoie|ton|cv|fin"},
      {"avec un cv", "avec|un|cv"},
      {"un moteur de 5 cv", "un|moteur|de|cinq|cv"},
      // Named letters, not expanded.
      {"le CHU fin", "le|CHU|fin"},
      {"un CV fin", "un|CV|fin"},
      {"les JO fin", "les|JO|fin"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sentences(c.text), c.words) << c.text;
  const SentPtr brand = FirstSentence("A380 vole");
  EXPECT_EQ(brand->words[0].class2, 'S');
  EXPECT_EQ(brand->words[0].category, kCategoryBrandAbbreviation);
  EXPECT_EQ(FirstSentence("Ab380 vole")->words[0].class2, 'D');
  // Capitals written against digits are named as they are alone: two
  // capitals always, more when the rules would spell them; a dictionary
  // word or a sayable name is read. A program whose letters its users name
  // is named before its version too, in small letters as in capitals.
  const struct {
    const char* text;
    char class2;
  } kBeforeDigits[] = {{"MP3", 'S'},    {"LDAP3", 'S'}, {"DIX30", 'D'}, {"UQAM2", 'D'},
                       {"UKUI2", 'S'},  {"Fcitx5", 'S'}, {"tty1", 'S'}, {"Lzma2", 'D'}};
  for (const auto& c : kBeforeDigits) {
    const SentPtr capitals = FirstSentence(c.text);
    ASSERT_GE(capitals->word_count, 2) << c.text;
    EXPECT_EQ(capitals->words[0].class2, c.class2) << c.text;
  }
  const SentPtr span = FirstSentence("av. j.-c. fin");
  EXPECT_EQ(span->words[1].end, 9u);
  EXPECT_EQ(span->words[0].category, kCategoryAbbreviation);
  // Not a brand name at the end of the text; "smic" is not in a
  // case-insensitive table.
  EXPECT_NE(FirstSentence("A380 ")->words[0].category, kCategoryBrandAbbreviation);
  EXPECT_EQ(Words(*FirstSentence("smic")), "smic");
  // An elided pronoun of an abbreviation's reading is read as the same word
  // of the text: its consonant, then the dictionary's word ("s'il" of "svp").
  for (const char* text : {"svp fin", "s'il fin"}) {
    const SentPtr polite = FirstSentence(text);
    EXPECT_EQ(polite->words[0].elision, 1) << text;
    EXPECT_EQ(Names(polite->words[0].pron), "S IH1 L") << text;
  }
}

TEST_F(FrenchPreprocessor, SocialSecurityNumbersAndSymbols) {
  struct Case {
    std::string text;
    std::string words;
  };
  const Case cases[] = {
      {"123-45-6789", "un|deux|trois|tiret|quarante|cinq|tiret|soixante|sept|quatre|vingt|neuf"},
      {"123 45 6789", "un|deux|trois|quarante|cinq|soixante|sept|quatre|vingt|neuf"},
      {"12-3456789", "douze|tiret|trois|quatre|cinq|six|sept|huit|neuf"},
      {"12345", "douze|mille|trois|cent|quarante|cinq"},
      {"a, b", "a|b"},
      {"3 < 5", "trois|inf\xE9rieur|\xE0|cinq"},
      {"3 <= 5", "trois|inf\xE9rieur|ou|\xE9gal|\xE0|cinq"},
      // Between words a chevron parts the steps of a menu's path, unsaid;
      // after a loop's one-letter variable, blanks around it, it compares.
      {"Fichier > Ouvrir", "Fichier|Ouvrir"},
      {"ab < cd", "ab|cd"},
      {"i < argc", "i|inf\xE9rieur|\xE0|argc"},
      {"i<argc", "i|argc"},
      {"gzip -c > xxx", "gzip|tiret|c|xxx"},
      // Glued between a descriptor's digit and a path it is named.
      {"cmd 2>/dev/null", "cmd|deux|chevron|droit|barre|oblique|dev|null"},
      // A bar opening the text goes on a command line.
      {"| awk fin", "barre|verticale|awk|fin"},
      // Commas inside an option that passes options on are said; between
      // words they part them.
      {"ajoute -Wl,-z,relro fin", "ajoute|tiret|Wl|virgule|tiret|z|virgule|relro|fin"},
      {"rouge,vert fin", "rouge|vert|fin"},
      // A name and a number compared, a blank on each side; after a number
      // a word is the file of a redirection, unless the sign holds its '='
      // or the word is one letter.
      {"si dict > 32", "si|dict|sup\xE9rieur|\xE0|trente|deux"},
      {"P >= 1000", "P|sup\xE9rieur|ou|\xE9gal|\xE0|mille"},
      {"0 < P", "z\xE9ro|inf\xE9rieur|\xE0|P"},
      {"500 <= P", "cinq|cents|inf\xE9rieur|ou|\xE9gal|\xE0|P"},
      {"gzip -c fichier1 > toto", "gzip|tiret|c|fichier|un|toto"},
      {"cmd 2>fichier", "cmd|deux|fichier"},
      // A sign holding its '=' compares wherever it stands, before a version
      // too and between words; a doubled chevron before a blank is named.
      {"libc6 (>= 2.0)", "libc|six|sup\xE9rieur|ou|\xE9gal|\xE0|deux|point|z\xE9ro"},
      {"\xAB <= \xBB pour", "inf\xE9rieur|ou|\xE9gal|\xE0|pour"},
      {"si a >= b", "si|a|sup\xE9rieur|ou|\xE9gal|\xE0|b"},
      {"echo a >> toto", "echo|a|double|chevron|droit|toto"},
      {"cat << EOF", "cat|double|chevron|gauche|EOF"},
      {"\xAB >> \xBB pour", "double|chevron|droit|pour"},
      {"a <> b", "a|b"},
      // An arrow is named, but for the key ">" after a modifier ("M->"); a
      // plus and minus stands before a number or between blanks, where a
      // plus ending a name before the hyphen of its next piece is the name's.
      {"bit 1 -> 0", "bit|un|fl\xE8""che|z\xE9ro"},
      {"$c->uri", "dollar|c|fl\xE8""che|uri"},
      {"RVB<->YCbCr", "RVB|double|fl\xE8""che|YCb|Cr"},
      {"touche M-> puis", "touche|M|puis"},
      {"ncbi-blast+-legacy", "ncbi|blast|plus|legacy"},
      {"GTK+-2.0", "GTK|plus|deux|point|z\xE9ro"},
      {"erreur +-5", "erreur|plus|moins|cinq"},
      {"a +- b", "a|plus|moins|b"},
      // The bar of a pipe before a command that reads its input, and both
      // of "||"; between other words or in brackets it parts alternatives.
      {"lscpu | less", "lscpu|barre|verticale|less"},
      {"exim4-base|grep man", "exim|quatre|base|barre|verticale|grep|man"},
      {"\xAB || true \xBB", "barre|verticale|barre|verticale|true"},
      {"flock -n 9 || exit 1", "flock|tiret|n|neuf|barre|verticale|barre|verticale|exit|un"},
      {"cd dir && make", "cd|dir|esperluette|esperluette|make"},
      {"Donjons & Dragons", "Donjons|et|Dragons"},
      // Glued between short capitals (a firm's letters) it is said too;
      // between small letters or longer words it is code's.
      {"chez H&M", "chez|H|et|M"},
      {"Plan 9 d'AT&T", "Plan|neuf|d'AT|et|T"},
      {"a&b", "a|b"},
      {"ABCD&EF", "ABCD|EF"},
      // An at sign glued before a word or a number is named, in an address
      // as before a name; alone between blanks or at the end it is unsaid.
      {"zoo@123", "zoo|arobase|cent|vingt|trois"},
      {"la partie @chiffres", "la|partie|arobase|chiffres"},
      {"user@host", "user|arobase|host"},
      {"a @ b", "a|b"},
      {"fin@", "fin"},
      {"yes|no", "yes|no"},
      {"identifiant|uid", "identifiant|uid"},
      {"[fichier | grep]", "fichier|grep"},
      {"{start | less}", "start|less"},
      {"ls | -l", "ls|tiret|l"},
      {"||", ""},
      {"le signe | seul", "le|signe|barre|verticale|seul"},
      {"3 : 2", "trois|\xE0|deux"},
      // Glued after a number a hyphen opens, or before a version, the colon
      // is code's and said, but before a year, which it only parts.
      {"--cpu-list 0-10:2", "tiret|tiret|cpu|list|z\xE9ro|\xE0|dix|deux|points|deux"},
      {"la version 1:2.3", "la|version|un|deux|points|deux|point|trois"},
      {"ISO/IEC 9945-1:1990", "ISO|IEC|neuf|mille|neuf|cent|quarante|cinq|tiret|un|mille|neuf|cent|quatre|vingt|dix"},
      {"YUV 4:2:0", "YUV|quatre|deux|z\xE9ro"},
      {"Mp4h a 4 h", "Mp|quatre|h|a|quatre|heures"},  // digits after letters: a name's, no time
      // Endings in parentheses for the feminine or the plural are not said.
      {"le(s) module(s) inscrit(e)s", "le|module|inscrit"},
      {"f(x) et (s)", "f|x|et|s"},
      {"suivantes : 1 \xE0 9", "suivantes|un|\xE0|neuf"},  // the colon after a word introduces
      // Glued between two words it joins a name's parts and is said; not
      // the label before an address, nor a colon with a blank.
      {"chown root:root f", "chown|root|deux|points|root|f"},
      {"source:Version", "source|deux|points|Version"},
      {"URL:http://a.org", "URL|HTTP|deux|points|barre|oblique|barre|oblique|a|point|org"},
      {"Note: lire", "Note|lire"},
      // Opening a word at the start or after a quote, a guillemet or a
      // parenthesis it is an editor's command's; after a word and a blank it
      // is misplaced.
      {":n Passer", "deux|points|n|Passer"},
      {"la commande \":help\".", "la|commande|deux|points|help"},
      {"avec \xAB :s \xBB", "avec|deux|points|s"},
      {"le fichier :la somme", "le|fichier|la|somme"},
      // A sign alone in parentheses after a blank is named, but for the
      // marks of a tone; glued to a word it is a note's mark.
      {"des points (.) et (+)", "des|points|point|et|plus"},
      {"les touches (^) Alt", "les|touches|accent|circonflexe|Alt"},
      {"vrai (?)", "vrai"},
      {"downgrade(*) fin", "downgrade|fin"},
      {"'+'", "plus"},
      // Two periods glued between numbers are a range.
      {"dans [0..3] fin", "dans|z\xE9ro|\xE0|trois|fin"},
      {"{1..5} fin", "un|\xE0|cinq|fin"},
      // An end sign alone between quotes or guillemets is named too.
      {"\xAB . \xBB pour", "point|pour"},
      {"\"?\" fin", "point|d'interrogation|fin"},
      // Two or three signs alone between them are named one by one, but for
      // a doubled chevron and a comparison; blanks unlike on the two sides
      // are no such pattern.
      {"\xAB .* \xBB et \xAB .. \xBB", "point|ast\xE9risque|et|point|point"},
      {"\"*/\" fin", "ast\xE9risque|barre|oblique|fin"},
      {"\xAB >> \xBB pour", "double|chevron|droit|pour"},
      {"\xAB >= \xBB pour", "sup\xE9rieur|ou|\xE9gal|\xE0|pour"},
      // A sign alone after a determiner or a noun naming signs is named;
      // not after a number, nor a quote.
      {"le ! n'a", "le|point|d'exclamation|n'a"},
      {"un caract\xE8re # fin", "un|caract\xE8re|croisillon|fin"},
      {"un & fin", "un|esperluette|fin"},
      // After a verb or a conjunction that lists signs, or after a sign so
      // named and a comma, before a comma too; not between other words.
      {"si l'indice est @ ou *, le mot", "si|l'indice|est|arobase|ou|ast\xE9risque|le|mot"},
      {"les caract\xE8res @, |, / et", "les|caract\xE8res|arobase|barre|verticale|barre|oblique|et"},
      // A colon or a double quote only between the commas of such a list.
      {"les caract\xE8res |, :, \", * et",
       "les|caract\xE8res|barre|verticale|deux|points|guillemet|droit|ast\xE9risque|et"},
      {"les signes : un, deux", "les|signes|un|deux"},
      {"sauf ~ et", "sauf|tilde|et"},
      {"indic\xE9s par @ et * fin", "indic\xE9s|par|arobase|et|ast\xE9risque|fin"},
      {"vite ~ et", "vite|et"},
      {"Ruby 2.1 | fin", "Ruby|deux|point|un|fin"},
      {"la \xAB cl\xE9 \xBB", "la|cl\xE9"},
      // An ampersand between words is "et", but the sign after "de".
      {"Val & Rick", "Val|et|Rick"},
      {"de & dans", "de|esperluette|dans"},
      // A shell operator in a list of signs, a semicolon among them: named
      // sign by sign, and no sentence ends at its semicolon.
      {"les op\xE9rateurs ;, &, && ou || et", "les|op\xE9rateurs|point|virgule|esperluette|esperluette|esperluette|ou|barre|verticale|barre|verticale|et"},
      {"les caract\xE8res ; la suite", "les|caract\xE8res / la|suite"},  // the text's own semicolon ends the sentence
      {"l'op\xE9rateur ;; est", "l'op\xE9rateur|point|virgule|point|virgule|est"},
      {"Si ;;& est", "Si|point|virgule|point|virgule|esperluette|est"},
      {"les caract\xE8res \\, |, / et", "les|caract\xE8res|barre|oblique|invers\xE9""e|barre|verticale|barre|oblique|et"},
      {"sauf $, `, \\ et", "sauf|dollar|accent|grave|barre|oblique|invers\xE9""e|et"},
      // Set apart between numbers the ampersand joins them; glued it is code.
      {"2 & 3", "deux|et|trois"},
      {"1&2", "un|deux"},
      {"\"", ""},
      {"\xA9 2013", "copyright|deux|mille|treize"},
      {"\xAE", "marque|d\xE9pos\xE9" "e"},
      {"x </\xA1\xDD> y", "x|y"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sentences(c.text), c.words) << c.text;
  const SentPtr ssn = FirstSentence("123-45-6789");
  EXPECT_EQ(ssn->words[ssn->word_count - 1].boundary, kBoundarySocialSecurityGroup);
  EXPECT_EQ(ssn->words[3].category, kCategorySocialSecurity);  // "tiret"
  EXPECT_EQ(ssn->words[0].class1, 'D');
  EXPECT_EQ(FirstSentence("a, b")->words[0].boundary, kBoundaryComma);
  EXPECT_EQ(FirstSentence("ab < cd")->words[0].boundary, kBoundaryComma);
}

TEST_F(FrenchPreprocessor, WritersBoundTheirFields) {
  const SentPtr sent = NewSent();
  const std::string long_text(60, 'a');
  uint8_t long_pron[200];
  std::memset(long_pron, 54, sizeof(long_pron) - 1);
  long_pron[sizeof(long_pron) - 1] = 0;
  ASSERT_EQ(InsertPron2Sent(sent.get(), long_text.c_str(), long_pron, 0, 60, 'A', 'U', kCategoryWord), 1);
  EXPECT_EQ(std::strlen(sent->words[0].text), 29u);
  EXPECT_EQ(sent->words[0].text_length, 29u);
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(sent->words[0].pron)), 64u);
  ASSERT_EQ(InsertElisionPron2Sent(sent.get(), "l'x", long_pron, 54, 0, 3, 'A', 'U', kCategoryWord), 1);
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(sent->words[1].pron)), 64u);
  // A word written where an abandoned one stood keeps nothing of it.
  sent->word_count = 0;
  ASSERT_EQ(InsertWord2Sent(sent.get(), "mot", 0, 3, 'A', 'D', kCategoryWord), 1);
  EXPECT_EQ(sent->words[0].pron[0], 0);
  EXPECT_EQ(sent->words[0].elision, 0);
  // Multi-word writers and the full record.
  const SentPtr parts = NewSent();
  EXPECT_EQ(InsertString2Sent(parts.get(), " un  deux\ttrois ", 0, 9, 'D', 'D', kCategoryNumber), 1);
  EXPECT_EQ(Words(*parts), "un|deux|trois");
  EXPECT_EQ(InsertLinkedWord2Sent(parts.get(), "-a--b-", 0, 6, 'A', 'D', kCategoryWord), 1);
  EXPECT_EQ(Words(*parts), "un|deux|trois|a|b");
  const uint8_t multi[] = {54, 'h', 55, 56, 'h', 0};
  EXPECT_EQ(InsertMultiPron2Sent(parts.get(), "src", multi, 0, 3, 'U', 'U', kCategoryUserDict), 1);
  EXPECT_EQ(parts->word_count, 8);
  EXPECT_EQ(parts->words[6].pron[1], 56);
  parts->word_count = 99;
  EXPECT_EQ(InsertString2Sent(parts.get(), "un deux", 0, 1, 'D', 'D', kCategoryNumber), 0);
  EXPECT_EQ(parts->word_count, 100);
}

}  // namespace
}  // namespace qx::test::cfr::preprocess_sentence_test
