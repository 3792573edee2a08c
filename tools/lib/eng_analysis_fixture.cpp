/*
 * Holds a small set of English analysis data as text and writes such a set into a folder as files.
 * FixtureEngAnalysisData joins the constant texts and the letter trees made by FixtureAtmtTreeText
 * in one shared object. WriteEngAnalysisData takes any data of that shape: it parses the two
 * dictionaries into entries, sorts the two lists and hands the tree texts to the tree writer. It
 * stops at the first failure and does not remove files already written.
 */
#include "lib/eng_analysis_fixture.h"

#include <filesystem>

#include "lib/eng_dict_writer.h"
#include "lib/text_files.h"
#include "lib/tree_writer.h"

namespace qx::tools {
namespace {

// Readings of one word are parted by ';', each led by the tags that choose it: "house" ends in S
// as NN and in Z as VB or VBP. A line without tags has a single reading, and a line may hold flags
// and no phones, as "zork" does.
constexpr char kDictionary[] = R"(# word	[flags=N] [TAGS :] PHONES [; ...]
a	DT : AH0 ; NN : EY1
an	AE1 N
the	DT : DH AH0
apple	AE1 P AH0 L
yard	Y AA1 R D
house	NN : HH AW1 S ; VB VBP : HH AW1 Z
close	JJ RB : K L OW1 S ; VB VBP : K L OW1 Z
lives	NNS : L AY1 V Z ; VBZ : L IH1 V Z
live	JJ : L AY1 V ; VB VBP : L IH1 V
read	VB VBP : R IY1 D ; VBD VBN : R EH1 D
record	NN : R EH1 K ER0 D ; VB VBP : R IH0 K AO1 R D
minute	NN : M IH1 N AH0 T ; JJ : M AY0 N UW1 T
use	NN : Y UW1 S ; VB VBP : Y UW1 Z
bow	NN : B OW1 ; VB VBP : B AW1
lead	VB VBP : L IY1 D ; NN : L EH1 D
mouth	NN : M AW1 TH ; VB VBP : M AW1 DH
august	JJ : AO0 G AH1 S T ; NNP : AO1 G AH0 S T
dogged	JJ : D AO1 G IH0 D ; VBD VBN : D AO1 G D
laden	JJ : L EY1 D AH0 N ; NNP : L AA1 D AH0 N
clean	VB VBP : K L IY1 N ; JJ : K L IY2 N
do	D UW1
could	K UH1 D
it	IH1 T
he	HH IY1
she	SH IY1
i	AY1
you	Y UW1
we	W IY1
they	DH EY1
is	IH1 Z
are	AA1 R
what	W AH1 T
time	T AY1 M
why	W AY1
where	W EH1 R
who	HH UW1
did	D IH1 D
go	G OW1
knows	N OW1 Z
see	S IY1
new	N UW1
york	Y AO1 R K
happy	HH AE1 P IY0
need	VB : N IY1 D
walk	VB : W AO1 K
play	VB : P L EY1
carry	VB : K AE1 R IY0
stop	VB : S T AA1 P
run	VB : R AH1 N
make	VB : M EY1 K
eat	IY1 T
quick	K W IH1 K
box	B AA1 K S
big	B IH1 G
glas	G L AA1 S
hero	HH IH1 R OW0
game	G EY1 M
book	B UH1 K
city	S IH1 T IY0
horse	HH AO1 R S
going	G OW1 IH0 NG
loving	L AH1 V IH0 NG
rock	R AA1 K
pa	P AA1
wife	W AY1 F
end	EH1 N D
day	D EY1
well	W EH1 L
known	N OW1 N
organization	AO2 R G AH0 N AH0 Z EY1 SH AH0 N
friendly	F R EH1 N D L IY0
Mr.	M IH1 S T ER0
NASA	flags=8 N AE1 S AH0
OK	flags=8 OW2 K EY1
IBM	flags=4
zork	flags=128
yesterday	Y EH1 S T ER0 D EY2
violin	V AY2 AH0 L IH1 N
paint	P EY1 N T
to	T UW1
got	G AA1 T
not	N AA1 T
has	HH AE1 Z
have	HH AE1 V
been	B IH1 N
very	V EH1 R IY0
of	AH1 V
this	DH IH1 S
take	T EY1 K
tale	T EY1 L
letter	L EH1 T ER0
hill	HH IH1 L
up	AH1 P
words	W ER1 D Z
will	W IH1 L
launch	L AO1 N CH
grand	G R AE1 N D
stand	S T AE1 N D
five	F AY1 V
and	AE1 N D
)";

// Here '#' parts the phones of the hyphenated pieces and starts no comment: "a-b-c" has three
// pieces and so three groups.
constexpr char kExceptions[] = R"(new-york	N UW2 # Y AO1 R K
a-b	EY1 # B IY1
a-b-c	EY1 # B IY1 # S IY1
mother-in-law	M AH1 DH ER0 # IH0 N # L AO1
)";

// Consonant clusters and where they may stand: whole word, start, inside, end.
constexpr char kClusters[] = R"(bl|0110
br|0110
ch|0111
ck|0011
cl|0110
cr|0110
ct|0011
dr|0110
fl|0110
fr|0110
gh|0011
gl|0110
gr|0110
kn|0100
ld|0011
lk|0011
ll|0011
mc|0100
lv|0010
mb|0011
mm|0010
mp|0011
nd|0011
ng|0011
ngth|0001
nk|0011
nt|0011
pl|0110
pp|0010
pr|0110
rh|0100
rk|0011
rr|0010
rt|0011
sh|0111
sk|0111
sl|0110
sm|0110
sn|0110
sp|0111
ss|0011
st|0111
str|0110
th|0111
thm|0001
tr|0110
tt|0010
wh|0100
wn|0001
)";

constexpr char kWordList[] = R"(a
apple
the
time
what
)";

// Under a question the first branch is for yes, the second for no. A feature 5 of 2 fails the
// outer test, passes the inner one and gives leaf 9; a value in neither set gives -1.
constexpr char kPolyTree[] = R"(# The homograph vote: after a determiner or a possessive a noun, after a
# modal or a pronoun a verb, else no group (the first reading stays).
tree features 15
feature 5 in {7 12}
  leaf 4
  feature 5 in {2 8}
    leaf 9
    leaf -1
)";

// The leaf of each letter's one-leaf tree (A to Z, then the apostrophe);
// 0 marks the letters whose trees ask a question.
constexpr int kLetterLeaves[27] = {
    6,  24, 0,  26, 0,  37, 38, 41, 44, 49, 50, 53, 54,  // A-M
    55, 3,  63, 50, 64, 65, 67, 13, 76, 77, 51, 0,  88,  // N-Z
    1,                                                   // apostrophe
};

}  // namespace

std::string FixtureAtmtTreeText() {
  std::string text = "multiple\n";
  // The trees do not name their letter, so their order alone ties them to A to Z and then the
  // apostrophe.
  for (int letter = 0; letter < 27; ++letter) {
    text += "tree features 10\n";
    // The three letters with a question never read their 0 in kLetterLeaves. Letters count from 1
    // in the features, K being 11, so the C of "quick" answers yes and takes leaf 1, the silent
    // one.
    switch (letter) {
      case 'C' - 'A':  // silent before K
        text += "  feature 4 in {11}\n    leaf 1\n    leaf 50\n";
        break;
      case 'E' - 'A':  // silent at the end of a word
        text += "  feature 4 > 0\n    leaf 29\n    leaf 1\n";
        break;
      case 'Y' - 'A':  // a consonant only at the start
        text += "  feature 2 > 0\n    leaf 46\n    leaf 80\n";
        break;
      default:
        text += "  leaf " + std::to_string(kLetterLeaves[letter]) + "\n";
        break;
    }
  }
  return text;
}

const EngAnalysisData& FixtureEngAnalysisData() {
  // Built on the first call and kept for the program's life, so the reference stays valid. All six
  // members are strings, so the texts must keep the order of the struct's fields: the compiler
  // would not notice two swapped.
  static const EngAnalysisData data{kDictionary, kExceptions, kClusters, kWordList, FixtureAtmtTreeText(), kPolyTree};
  return data;
}

bool WriteEngAnalysisData(const std::string& folder, const EngAnalysisData& data, std::string* error) {
  std::vector<EngDictEntry> entries;
  std::vector<EngExceptionEntry> exceptions;
  // The chain stops at the first step that fails, so `error` holds that step's message and no
  // later file is written.
  if (!ParseEngDictText(data.dictionary, &entries, error) || !WriteEngPronDict(folder, entries, error) ||
      !ParseExceptionText(data.exceptions, &exceptions, error) || !WriteExceptDict(folder, exceptions, error)) {
    return false;
  }
  const std::filesystem::path base(folder);
  const TextFileOptions counted = CountedListOptions();
  std::string message = WriteTextFile((base / "chc_sort.txt2").string(), SortDictLinesCaseInsensitive(data.clusters), counted);
  if (message.empty()) {
    // The default options here, unlike `counted` above, write the list as plain text.
    message = WriteTextFile((base / "wab.txt2").string(), SortDictLinesCaseInsensitive(data.word_list), {});
  }
  if (!message.empty()) {
    *error = message;
    return false;
  }
  return WriteTreeFile(data.atmt_trees, (base / "atmt.tree3").string(), error) &&
         WriteTreeFile(data.poly_tree, (base / "poly.tree3").string(), error);
}

}  // namespace qx::tools
