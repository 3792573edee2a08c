// English words read in Hangul by rule. The word is first tested for an
// English shape; its letters then go through context rules of the NRL kind
// (left context, match, right context, output), each letter choosing its own
// rule list; the phone names become numeric codes, and the codes are spelled
// in Hangul after the usual conventions of Korean loanword spelling.
//
// The rule lists are written one string per list: rules end with ';', a
// rule reads "left[match]right=output", and '_' stands for the blank that
// wraps the word.
#include "lang/kor/preprocess/eng_letter_sound.h"

#include <array>
#include <cstring>
#include <string_view>

namespace qx::kor {

namespace {

// clang-format off
// punct: 10 rules
constexpr std::string_view kPunctRules =
    "[_]=_;[-]=;.['S]=z;#:.E['S]=z;#['S]=z;[']=;[,]=_;[.]=_;[?]=_;[!]=_;";
// A: 56 rules (a final a is ㅏ, as Korean writes names in -a: Mozilla 모질라)
constexpr std::string_view kARules =
    "[A]_=AA;_[ARE]_=AAr;[ARE]_=EHAH;_[AR]O=AXr;[AR]#=EHr;^[AS]#=EYs;[A]WA=AX;[AW]=AO;_:[ANY]=EHnIY;"
    "_[AX]=AEks;_[AUTO]=OWtOW;_[AR]=AAr;_[AM]B=AEm;_[AM]P=AEm;_[AC]T=AEk;_[AC]CI=AEk;_[AC]CE=AEk;_[AC]C=AH;"
    "_[AF]T=AEf;_[A]ERO=EH;_[A]DV=AE;_[A]N=AE;_[A]^=AH;RI[AL]I=AXl;[A]^+#=EY;#:[ALLY]=AXlIY;_[AL]#=AXl;"
    "[AGAIN]=AXgEHn;[AYE]=EYAH;[AY]=EY;#:[AG]E=IHJH;[A]^+:#=AE;_:[A]^+_=EY;[A]^%=EY;[ARR]=AEr;_:[AR]_=AAr;"
    "[AR]_=ER;[ARY]_=EHrIY;[AR]=AAr;[AIR]=EHr;^T[AIN]_=IHn;[AI]=EY;[AU]=AO;#:[AL]_=AXl;#:[ALS]_=AXlz;[ALK]=AOk;[AL]^=AOl;"
    "_:[ABLE]=EYbAXl;[ABLE]=AXbAXl;[ANG]+=EYnJH;[ANY]_=AHnIY;[ANT]_=AHnt;[ANTS]_=AHnts;[ANCE]_=AHns;"
    "[ANCES]_=AHnsIYz;[A]=AE;";
// B: 15 rules (box is 박스, in every word it ends: Dropbox, toolbox)
constexpr std::string_view kBRules =
    "[BOX]=bAAks;_[BE]^#=bIH;[BEING]=bIYIHNG;[BREAK]=brEHIYk;[BERRY]_=bEHrIY;[BROW]=brAW;_[BOTH]_=bOWTH;_[BUS]#=bIHz;"
    "_[BULL]=bUWl;_[BUL]=bAHl;[BUL]=bl;[BUIL]=bIHl;_[BLUE]=blUW;[BB]=b;[B]=b;";
// C: 16 rules
constexpr std::string_view kCRules =
    "_[CH]^=k;_[COMM]#=kAHm;_[COM]=kAHm;_[CON]=kAHn;_[CROSS]=krOWs;^E[CH]=k;[CH]=CH;_S[CI]#=sAY;[CIA]=SHAH;"
    "[CI]O=SH;[CI]EN=SH;[C]+=s;[CK]=k;[COM]%=kAHm;_[CANT]_=kAEnt;[C]=k;";
// D: 22 rules (doctor is 닥터)
constexpr std::string_view kDRules =
    "_[DOCTOR]=dAAktER;#:[DED]_=dIHd;.E[D]_=d;#:^E[D]_=t;_[DENT]=dEHnt;_[DE]P=dIH;_[DE]^#=dIH;[DANT]_=dAHnt;_[DANCE]_=dAEns;"
    "[DANCE]_=dAHns;[DRESS]_=drEHs;_[DO]_=dUW;_[DOES]=dAHz;_[DOING]=dUWIHNG;[DOWN]_=dAWn;[DOUBT]=dAWt;"
    "_[DOW]=dAW;[DLE]R=dlAH;[DLE]=dl;[DU]A=JHUW;[DY]N=dAY;[D]=d;";
// E: 70 rules
constexpr std::string_view kERules =
    "#:[E]_=;':^[E]_=;_:[E]_=IY;#[ED]_=d;M[E]NT=AH;D[E]NT=AH;#:[E]D=;WHIT[E]^=;_[EVERY]=EHvrIY;[EV]ER=EHv;"
    "_[EV]#=IYv;F[E]R#=AH;^[ENT]_=AHnt;^[ENCE]_=AHns;[ERY]_=AHrIY;_[ELECT]=IYlrEHkt;_[EYE]=AAIY;[E]^+=EH;"
    "[E]^%=IY;[ERI]#=IYrIY;[ERI]=EHrIH;#:[ER]#=ERr;[ER]#=EHr;[ER]=ER;_[EVEN]=IYvEHn;#:[E]W=;T[EW]=UW;S[EW]=UW;"
    "R[EW]=UW;D[EW]=UW;L[EW]=UW;Z[EW]=UW;N[EW]=yUW;J[EW]=UW;TH[EW]=UW;CH[EW]=UW;SH[EW]=UW;[EW]=yUW;[E]O=IY;"
    ".[ESS]_=IHs;#:S[ES]_=IHz;#:C[ES]_=IHz;#:G[ES]_=IHz;#:Z[ES]_=IHz;#:X[ES]_=IHz;#:J[ES]_=IHz;#:CH[ES]_=IHz;"
    "#:SH[ES]_=IHz;#:[E]S_=;#:[ELY]_=lIY;#:[EMENT]=mEHnt;[EFUL]=fUHl;[EE]=IY;[EARN]=ERn;_[EAR]^=ER;[EAD]=EHd;"
    "[EABLE]_=AHbl;#:[EA]_=IYAX;[EA]SU=EH;[EA]=IY;[EIGH]=EY;[EI]=IY;[EY]=IY;[EU]=yUW;_[EXA]=IHgzAE;"
    "_[EXC]EL=EHks;_[EXCA]V=EHkskAH;_[EX]C=IHks;_[EXTEN]=IHkstEHn;[E]=EH;";
// F: 9 rules
constexpr std::string_view kFRules =
    "[FUL]=fUHl;[FIELD]=fIYld;_[FLY]=fllAY;_[FORE]=fOWr;_[FOO]T#=fUH;_[FOOT]=fUHt;[FOOT]_=fUHt;[FF]=f;[F]=f;";
// G: 14 rules
constexpr std::string_view kGRules =
    "[GIV]=gIHv;_[G]I^=g;_[GAL]L=gAEl;[GLE]=gl;[GE]T=gEH;SU[GGES]=gJHEHs;A[GG]ERA=JH;[GG]=g;_B#[G]=g;[G]+=JH;"
    "[GREAT]=grEYt;[GUARD]_=gAAd;#[GH]=;[G]=g;";
// H: 18 rules (the whole word HEAVEN is read as the usual loanword, hh eh v n,
// and hot alone or before a consonant as 핫: hotdog, hotline; not hotel)
constexpr std::string_view kHRules =
    "_[HOT]_=HHAAt;_[HOT]^=HHAAt;_[HAV]=HHAEv;_[HERE]=HHIYr;_[HEAVEN]_=HHEHvn;_[HOME]=HHOWm;_[HOMO]^=HHOWmOW;"
    "_[HOM]O=HHOWm;[HOUSER]_=HHAWzAH;[HOUSE]=HHAWs;"
    "_[HYPO]^=HHAYpAH;_[HY]PN=HHIY;_[HY]M^=HHIY;_[HY]=HHAY;_[HOUR]=AWER;[HOW]=HHAW;[H]#=HH;[H]=;";
// I: 47 rules
constexpr std::string_view kIRules =
    "_[INN]=IHn;_[IN]=IHn;_[I]_=AY;B[IN]D#=AYn;K[IN]D#=AYn;M[IN]D#=AYn;F[IN]D#=AYn;F[INE]=AYn;BL[IN]D#=AYn;"
    "L[IN]E=AYn;[IN]D#=IHn;[IN]D=AYn;[IER]=IYER;#:R[IED]=IYd;F[IED]_=AYd;LL[IED]_=IYd;L[IED]_=AYd;[IED]_=IYd;"
    "[IEN]=IYEHn;[IE]T=AYEH;^[IAN]_=IHAHn;[IDE]_=AYd;_:[I]%=AY;[I]%=IY;[IE]=IY;_[IRR]#=IHr;^[IRE]_=AYAH;"
    "[IR]#=AYr;[IZ]%=AYz;[IS]%=AYz;_[ID]_=IYd;[IBLE]_=AHbl;_[I]DI=IY;_[I]D=AY;[I]T%=AY;[I]^+:#=IH;+^[I]^+=IH;"
    "#:^[I]^+=IH;[I]^+=AY;[IR]=ER;[IGH]=AY;[ILD]=AYld;[IGN]_=AYn;[IGN]^=AYn;[IGN]%=AYn;[IQUE]=IYk;[I]=IH;";
// J: 1 rules
constexpr std::string_view kJRules =
    "[J]=JH;";
// K: 2 rules
constexpr std::string_view kKRules =
    "_[K]N=;[K]=k;";
// L: 13 rules
constexpr std::string_view kLRules =
    "[LO]C#=lOW;[LOO]D=lAH;_[LI]CE=lAY;[LIKE]_=lAYk;_[LIFE]=lAYf;[LIFE]_=lAYf;_[LIN]EN=lIHn;_[LIN]E#=lIHn;"
    "_[LIN]E=lAYn;L[L]=;#:^[L]%=AXl;[LEAD]=lIYd;[L]=l;";
// M: 9 rules
constexpr std::string_view kMRules =
    "[MENTAL]=mEHntAHl;[MOV]=mUWv;[MM]=m;_[MATE]^=mAHtIY;_[MERR]=mEHr;_[MICRO]=mAYkrOW;_[MONEY]=mAHnIY;"
    "[MOTOR]=mOWtAHr;[M]=m;";
// N: 12 rules
constexpr std::string_view kNRules =
    "E[NG]+=nJH;[NG]R=NGg;[NG]#=NGg;[NGL]%=NGgl;[NG]=NG;[NK]=NGk;_[NOW]_=nAW;_[NINE]=nAYn;^[NINE]_=nAYn;"
    "[NA]TIVE=nEY;[NN]=n;[N]=n;";
// O: 56 rules; a short o is AO, which Korean writes ㅗ (Kotlin 코틀린, Conspy 콘스파이);
// of is said with v only as the word itself, a name's final -of keeps its f
// (prof 프로프, Lenhof 렌호프)
constexpr std::string_view kORules =
    "_[OF]_=AXv;[OROUGH]=AHrOW;#:[OR]_=ER;#:[ORS]_=ERz;[OR]=AOr;_[ONE]=wAHn;[OW]=OW;_[OVER]=OWvER;"
    "[OVER]_=OWvER;[OV]=AHv;_[OPEN]=OWpn;_[O]S=OW;[O]^%=OW;[O]^EN=OW;[O]^I#=OW;[OL]D=OWl;[OUGHT]=AOt;"
    "[OUGH]=AHf;_[OU]=AW;H[OU]S#=AW;[OUS]=AXs;[OUR]=AOr;[OULD]=UHd;^[OU]^L=AH;[OUP]=UWp;[OU]=AW;[OY]=OY;"
    "[OING]=OWIHNG;[OI]=OY;[OOR]=AOr;[OOK]=UHk;[OOD]=UHd;[OO]=UW;[O]E=OW;[O]_=OW;[OA]=OW;_[ONLY]=OWnlIY;"
    "_[ONCE]=wAHns;[ON'T]=OWnt;C[O]N=AO;[O]NG=AO;_:^[O]N=AH;I[ON]=AXn;#:[ON]_=AXn;#^[ON]=AXn;[O]ST_=OW;"
    "[OFF]=AOf;[OF]^=AOf;[OTHER]=AHDHER;[OSS]_=AOs;#:^[OM]=AHm;[O]LOR_=AH;[O]P=AO;[O]B=AO;[O]G=AO;[O]=AO;";
// P: 7 rules
constexpr std::string_view kPRules =
    "[PH]=f;[PEOP]=pIYp;[POW]=pAW;[PUT]_=pUHt;^[PLE]^=pllIH;[PP]=p;[P]=p;";
// Q: 3 rules
constexpr std::string_view kQRules =
    "[QUAR]=kwAOr;[QU]=kw;[Q]=k;";
// R: 5 rules
constexpr std::string_view kRRules =
    "_[RE]^#=rIY;_[RH]=r;[REV]I=rIYv;[RENT]_=rAHnt;[R]=r;";
// S: 26 rules (a final s after a voiced consonant is 스, as Korean writes
// names in -s: utils 유틸스)
constexpr std::string_view kSRules =
    "[SH]=SH;[SADDLE]=sAEdl;#[SION]=ZHAXn;[SOME]=sAHm;#[SUR]#=ZHER;[SUR]#=SHER;#[SU]#=ZHUW;#[SSU]#=SHUW;"
    "[SEX]=sEHks;#[SED]_=zd;#[S]#=z;[SAID]=sEHd;^[SION]=SHAXn;[S]S=;.[S]_=s;#:.E[S]_=z;#:^##[S]_=z;#:^#[S]_=s;"
    "U[S]_=s;_:#[S]_=z;_[SCH]=sk;[S]C+=;#[SM]=zm;#[SN]'=zAXn;#[S]N=z;[S]=s;";
// T: 35 rules
constexpr std::string_view kTRules =
    "_[THE]_=DHAX;_[TO]_=tUW;[TO]_=tOW;[TOWN]_=tAWn;[THAT]_=DHAEt;_[THIS]_=DHIHs;_[THEY]=DHEY;_[THERE]=DHEHr;"
    "[THER]=DHER;[THEIR]=DHEHr;_[THAN]_=DHAEn;_[THEM]_=DHEHm;[THESE]_=DHIYz;_[THEN]=DHEHn;[THROUGH]=THrUW;"
    "[THOSE]=DHOWz;[THOUGH]_=DHOW;_[THUS]=DHAHs;[TH]=TH;#:[TED]_=tIHd;#:[TEST]_=tIHst;[TIME]_=tAYm;"
    "[TYPE]_=tAYp;S[TI]#N=CH;[TI]O=SH;[TI]A=SH;[TIEN]=SHAXn;_[TU]R#=tER;[TUR]#=CHER;[TU]A=CHUW;_[TUB]=tyUWb;"
    "_[TWO]=tUW;[TT]=t;[T]CH=;[T]=t;";
// U: 38 rules
constexpr std::string_view kURules =
    "_[UN]IM=AHn;_[UN]IN=AHn;_[UN]ID=AHn;_[UNI]=yUWnIH;_[UN]=AHn;_[UPON]=AXpAOn;T[UR]#=UHr;S[UR]#=UHr;"
    "R[UR]#=UHr;D[UR]#=UHr;L[UR]#=UHr;Z[UR]#=UHr;N[UR]#=UHr;J[UR]#=UHr;TH[UR]#=UHr;CH[UR]#=UHr;SH[UR]#=UHr;"
    "[UR]#=yUHr;[UR]=ER;[U]^_=AH;[U]^^=AH;[UY]=AY;_G[U]#=;G[U]%=;G[U]#=w;#N[U]=yUW;T[U]=UW;S[U]=UW;R[U]=UW;"
    "D[U]=UW;L[U]=UW;Z[U]=UW;N[U]=UW;J[U]=UW;TH[U]=UW;CH[U]=UW;SH[U]=UW;[U]=yUW;";
// V: 2 rules
constexpr std::string_view kVRules =
    "[VIEW]=vyUW;[V]=v;";
// W: 17 rules
constexpr std::string_view kWRules =
    "_[WERE]=wER;[WIRE]=wAYER;:[WIND]:=wIYnd;[WATER]=wERtER;[WA]S=wAA;[WA]T=wAA;[WHERE]=WHEHr;[WHAT]=WHAAt;"
    "[WHOL]=HHOWl;[WHO]=HHUW;[WH]=WH;[WEAR]_=wEHAH;[WARE]_=wEHAH;[WAR]=wAOr;[WOR]^=wER;[WR]=r;[W]=w;";
// X: 2 rules (an x that begins a word before a vowel is z, as Korean
// writes the names: Xen 젠, Xine 자인, Xiph 지프)
constexpr std::string_view kXRules =
    "_[X]#=z;[X]=ks;";
// Y: 11 rules
constexpr std::string_view kYRules =
    "[YOUNG]=yAHNG;_[YOU]=yUW;_[YES]=yEHs;_[Y]=y;#:^[Y]_=IY;#:^[Y]I=IY;_:[Y]_=AY;_:[Y]#=AY;_:[Y]^+:#=IH;"
    "_:[Y]^#=AY;[Y]=IH;";
// Z: 1 rules
constexpr std::string_view kZRules =
    "[Z]=z;";
// clang-format on

constexpr std::array<std::string_view, 26> kLetterRules = {
    kARules, kBRules, kCRules, kDRules, kERules, kFRules, kGRules, kHRules, kIRules,
    kJRules, kKRules, kLRules, kMRules, kNRules, kORules, kPRules, kQRules, kRRules,
    kSRules, kTRules, kURules, kVRules, kWRules, kXRules, kYRules, kZRules,
};

std::string_view RulesFor(char c) {
  if (c >= 'A' && c <= 'Z') return kLetterRules[static_cast<size_t>(c - 'A')];
  return kPunctRules;
}

struct Rule {
  std::string_view left;
  std::string_view match;
  std::string_view right;
  std::string_view output;
};

// Cuts the rule that starts at `at` of the list; the position after it, or
// npos at the end of the list.
size_t NextRule(std::string_view list, size_t at, Rule* rule) {
  if (at >= list.size()) return std::string_view::npos;
  const size_t end = list.find(';', at);
  const std::string_view text = list.substr(at, end == std::string_view::npos ? list.size() - at : end - at);
  const size_t open = text.find('[');
  const size_t close = text.find(']', open == std::string_view::npos ? 0 : open + 1);
  const size_t equals = text.find('=', close == std::string_view::npos ? 0 : close + 1);
  if (open == std::string_view::npos || close == std::string_view::npos || equals == std::string_view::npos) {
    *rule = Rule{};
  } else {
    *rule = Rule{text.substr(0, open), text.substr(open + 1, close - open - 1),
                 text.substr(close + 1, equals - close - 1), text.substr(equals + 1)};
  }
  return end == std::string_view::npos ? list.size() : end + 1;
}

bool IsRuleVowel(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; }
bool IsRuleConsonant(char c) { return c >= 'A' && c <= 'Z' && !IsRuleVowel(c); }
bool IsVoiced(char c) { return c != '\0' && std::strchr("BDVGJLMNRWZ", c) != nullptr; }
bool IsFront(char c) { return c == 'E' || c == 'I' || c == 'Y'; }

// The wrapped word the rules read: " WORD ".
struct RuleText {
  const char* text;
  int32_t length;
  char At(int32_t i) const { return i >= 0 && i < length ? text[i] : '\0'; }
};

// Literal characters of a context or a match: '_' is the blank.
bool SameLiteral(char pattern, char c) {
  if (pattern == '_') return c == ' ';
  if (pattern == '\'' || (pattern >= 'A' && pattern <= 'Z')) return c == pattern;
  return false;
}

bool MatchLeft(std::string_view pattern, const RuleText& t, int32_t position) {
  int32_t i = position - 1;
  for (auto p = static_cast<int32_t>(pattern.size()) - 1; p >= 0; --p) {
    const char symbol = pattern[static_cast<size_t>(p)];
    switch (symbol) {
      case '#':
        if (!IsRuleVowel(t.At(i))) return false;
        while (IsRuleVowel(t.At(i))) --i;
        break;
      case ':':
        while (IsRuleConsonant(t.At(i))) --i;
        break;
      case '^':
        if (!IsRuleConsonant(t.At(i))) return false;
        --i;
        break;
      case '.':
        if (!IsVoiced(t.At(i))) return false;
        --i;
        break;
      case '+':
        if (!IsFront(t.At(i))) return false;
        --i;
        break;
      default:
        if (!SameLiteral(symbol, t.At(i))) return false;
        --i;
        break;
    }
  }
  return true;
}

bool MatchRight(std::string_view pattern, const RuleText& t, int32_t position) {
  int32_t i = position;
  for (const char symbol : pattern) {
    switch (symbol) {
      case '#':
        if (!IsRuleVowel(t.At(i))) return false;
        while (IsRuleVowel(t.At(i))) ++i;
        break;
      case ':':
        while (IsRuleConsonant(t.At(i))) ++i;
        break;
      case '^':
        if (!IsRuleConsonant(t.At(i))) return false;
        ++i;
        break;
      case '.':
        if (!IsVoiced(t.At(i))) return false;
        ++i;
        break;
      case '+':
        if (!IsFront(t.At(i))) return false;
        ++i;
        break;
      case '%':
        // The endings ER, E, ES, ED, ING and ELY.
        if (t.At(i) == 'E') {
          ++i;
          if (t.At(i) == 'L' && t.At(i + 1) == 'Y') {
            i += 2;
          } else if (t.At(i) == 'R' || t.At(i) == 'S' || t.At(i) == 'D') {
            ++i;
          }
        } else if (t.At(i) == 'I' && t.At(i + 1) == 'N' && t.At(i + 2) == 'G') {
          i += 3;
        } else {
          return false;
        }
        break;
      default:
        if (!SameLiteral(symbol, t.At(i))) return false;
        ++i;
        break;
    }
  }
  return true;
}

bool MatchAt(std::string_view match, const RuleText& t, int32_t position) {
  if (match.empty()) return false;
  for (size_t k = 0; k < match.size(); ++k) {
    const char c = t.At(position + static_cast<int32_t>(k));
    if (match[k] == '_' ? c != ' ' : c != match[k]) return false;
  }
  return true;
}

// The rule-alphabet names in the order they are tried (the first whose name
// begins the rest of the output wins).
struct NrlName {
  std::string_view name;
  std::string_view phone;
};
constexpr std::array<NrlName, 47> NRL_nrl = {{
    {" ", ""},      {"IY", "iy"}, {"EY", "ey"}, {"AE", "ae"}, {"AO", "ao"}, {"UH", "uh"}, {"ER", "er"},
    {"AH", "ah"},   {"AW", "aw"}, {"IH", "ih"}, {"EH", "eh"}, {"AA", "aa"}, {"OW", "ow"}, {"UW", "uw"},
    {"AX", "ax"},   {"AY", "ay"}, {"OY", "oy"}, {"OH", "oh"}, {"IA", "ia"}, {"EA", "ea"}, {"UA", "ua"},
    {"p", "p"},     {"t", "t"},   {"k", "k"},   {"f", "f"},   {"TH", "th"}, {"s", "s"},   {"SH", "sh"},
    {"HH", "hh"},   {"n", "n"},   {"l", "l"},   {"y", "y"},   {"CH", "ch"}, {"WH", "wh"}, {"b", "b"},
    {"d", "d"},     {"g", "g"},   {"v", "v"},   {"DH", "dh"}, {"z", "z"},   {"ZH", "zh"}, {"m", "m"},
    {"NG", "ng"},   {"w", "w"},   {"r", "r"},   {"JH", "jh"}, {"j", "jh"},
}};

// A bounded writer of the phone-name string.
struct NameWriter {
  char* out;
  int32_t length = 0;
  bool full = false;
  void Add(std::string_view text) {
    if (length + static_cast<int32_t>(text.size()) + 1 > kNrlOutSize) {
      full = true;
      return;
    }
    std::memcpy(out + length, text.data(), text.size());
    length += static_cast<int32_t>(text.size());
    out[length] = '\0';
  }
};

void EmitOutput(std::string_view output, NameWriter& writer) {
  for (size_t at = 0; at < output.size();) {
    const std::string_view rest = output.substr(at);
    if (rest[0] == '_') {
      ++at;
      continue;
    }
    const NrlName* found = nullptr;
    for (const NrlName& entry : NRL_nrl) {
      if (rest.substr(0, entry.name.size()) == entry.name) {
        found = &entry;
        break;
      }
    }
    if (found == nullptr) {
      ++at;
      continue;
    }
    if (!found->phone.empty()) {
      writer.Add(found->phone);
      writer.Add(" ");
    }
    at += found->name.size();
  }
}

// Translates one wrapped word.
void TranslateWord(const RuleText& t, NameWriter& writer) {
  int32_t position = 1;
  while (position < t.length - 1 && !writer.full) {
    const std::string_view list = RulesFor(t.At(position));
    int32_t advance = 1;
    Rule rule;
    for (size_t at = NextRule(list, 0, &rule); at != std::string_view::npos; at = NextRule(list, at, &rule)) {
      if (!MatchAt(rule.match, t, position)) continue;
      const auto after = position + static_cast<int32_t>(rule.match.size());
      if (!MatchLeft(rule.left, t, position) || !MatchRight(rule.right, t, after)) continue;
      EmitOutput(rule.output, writer);
      advance = static_cast<int32_t>(rule.match.size());
      break;
    }
    position += advance;
  }
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsVowelLetter(char c) { return std::strchr("aeiouy", Lower(c)) != nullptr && c != '\0'; }

// Phone names and their codes.
struct CmuName {
  std::string_view name;
  int32_t code;
};
constexpr std::array<CmuName, 47> CMU_num = {{
    {" ", 0},     {"aa", 1},    {"ae", 2},    {"ah", 3},    {"ao", 4},    {"aw", 5},    {"ay", 6},
    {"b", 7},     {"ch", 8},    {"d", 9},     {"dh", 10},   {"eh", 11},   {"er", 12},   {"ey", 13},
    {"f", 14},    {"g", 15},    {"hh", 16},   {"ih", 17},   {"iy", 18},   {"jh", 19},   {"k", 20},
    {"l", 21},    {"m", 22},    {"n", 23},    {"ng", 24},   {"ow", 25},   {"oy", 26},   {"p", 27},
    {"r", 28},    {"s", 29},    {"sh", 30},   {"t", 31},    {"th", 32},   {"uh", 33},   {"uw", 34},
    {"v", 35},    {"w", 36},    {"y", 37},    {"z", 38},    {"zh", 39},   {"ax", 40},   {"wh", 41},
    {"oh", 4},    {"ia", 100},  {"ea", 101},  {"ua", 102},  {"sil", 103},
}};
constexpr int32_t kCodeIa = 100;
constexpr int32_t kCodeUa = 102;
constexpr int32_t kCodeSil = 103;

int32_t CmuCode(std::string_view name) {
  for (const CmuName& entry : CMU_num) {
    if (entry.name == name) return entry.code;
  }
  return -1;
}

// Johab indices.
enum : int32_t {
  kIniG = 2, kIniN = 4, kIniD = 5, kIniR = 7, kIniM = 8, kIniB = 9, kIniS = 11, kIniNone = 13, kIniJ = 14,
  kIniCh = 16, kIniK = 17, kIniT = 18, kIniP = 19, kIniH = 20,
};
enum : int32_t {
  kMedNone = 2, kMedA = 3, kMedAe = 4, kMedYa = 5, kMedYae = 6, kMedEo = 7, kMedE = 10, kMedYeo = 11,
  kMedYe = 12, kMedO = 13, kMedWa = 14, kMedWae = 15, kMedYo = 19, kMedU = 20, kMedWo = 21, kMedWe = 22,
  kMedWi = 23, kMedYu = 26, kMedEu = 27, kMedI = 29,
};
enum : int32_t {
  kFinNone = 1, kFinG = 2, kFinN = 5, kFinL = 9, kFinM = 17, kFinB = 19, kFinS = 21, kFinNg = 23,
};

bool IsConsonantCode(int32_t code) {
  switch (code) {
    case kPhB: case kPhCh: case kPhD: case kPhDh: case kPhF: case kPhG: case kPhHh: case kPhJh: case kPhK:
    case kPhL: case kPhM: case kPhN: case kPhNg: case kPhP: case kPhR: case kPhS: case kPhSh: case kPhT:
    case kPhTh: case kPhV: case kPhW: case kPhZ: case kPhZh: case kPhWh: case kPhTs: case kPhDz:
      return true;
    default:
      return false;
  }
}

// The short vowels, after which a final voiceless stop is written as a
// final consonant (cap 캡, box 박스, stop 스톱).
bool IsShortVowelCode(int32_t code) {
  return code == kPhAe || code == kPhAh || code == kPhAo || code == kPhEh || code == kPhIh || code == kPhUh ||
         code == kPhAx || code == kPhAa;
}

bool IsVowelCode(int32_t code) {
  switch (code) {
    case kPhAa: case kPhAe: case kPhAh: case kPhAo: case kPhAw: case kPhAy: case kPhEh: case kPhEr: case kPhEy:
    case kPhIh: case kPhIy: case kPhOw: case kPhOy: case kPhUh: case kPhUw: case kPhAx:
      return true;
    default:
      return false;
  }
}

int32_t get_phone_type(int32_t code) {
  switch (code) {
    case kPhK: case kPhP: case kPhT: return 1;
    case kPhB: case kPhD: case kPhG: return 2;
    case kPhDh: case kPhF: case kPhS: case kPhSh: case kPhTh: case kPhV: case kPhZ: case kPhZh: return 3;
    case kPhTs: case kPhDz: return 4;
    case kPhCh: case kPhJh: return 5;
    case kPhM: case kPhN: case kPhNg: return 6;
    case kPhL: case kPhR: return 7;
    case kPhAa: case kPhAe: case kPhAh: case kPhAo: case kPhEh: case kPhEr: case kPhIh: case kPhIy: case kPhUh:
    case kPhUw: case kPhAx: return 8;
    case kPhAw: case kPhAy: case kPhEy: case kPhOw: case kPhOy: return 9;
    case kPhHh: return 10;
    case kPhW: case kPhWh: return 11;
    case kPhY: return 12;
    default: return 0;
  }
}

int32_t SimpleVowelMedial(int32_t code) {
  switch (code) {
    case kPhAa: return kMedA;
    case kPhAe: return kMedAe;
    case kPhAo: return kMedO;
    case kPhEh: return kMedE;
    case kPhIh: case kPhIy: return kMedI;
    case kPhUh: case kPhUw: return kMedU;
    default: return kMedEo;  // ah, er, ax
  }
}

// The syllables being written: the slots and the completed count.
class Speller {
 public:
  Speller(HanSlot* slots, const int32_t* codes, int32_t count) : slots_(slots), codes_(codes), count_(count) {
    for (int32_t s = 0; s < kAutoeSlots; ++s) slots_[s] = HanSlot{kIniNone, kMedNone, kFinNone};
  }

  int32_t Run();
  int32_t Completed() const { return c_; }

 private:
  int32_t Code(int32_t i) const { return i >= 0 && i < count_ ? codes_[i] : -1; }
  bool Last() const { return i_ == count_ - 1; }
  bool ConsonantNext() const { return IsConsonantCode(Code(i_ + 1)); }
  bool VowelNext() const { return IsVowelCode(Code(i_ + 1)); }
  bool ShortBefore() const { return IsShortVowelCode(Code(i_ - 1)); }
  HanSlot& Current() { return slots_[c_]; }
  HanSlot& Previous() { return slots_[c_ - 1]; }
  // Sets the current slot's medial and completes it.
  void Complete(int32_t medial) {
    slots_[c_].medial = medial;
    ++c_;
  }
  // A whole syllable of its own.
  void Syllable(int32_t initial, int32_t medial) {
    slots_[c_].initial = initial;
    Complete(medial);
  }
  void SetFinal(int32_t final) {
    if (c_ > 0) Previous().final = final;
  }
  void Diphthong(int32_t code, int32_t first_medial);
  void Stop(int32_t code);
  void Fricative(int32_t code);
  void Nasal(int32_t code);
  void Liquid(int32_t code);
  void Glide();
  void Palatal();

  HanSlot* slots_;
  const int32_t* codes_;
  int32_t count_;
  int32_t c_ = 0;
  int32_t i_ = 0;
};

// The second half of a diphthong: 우 after aw and ow, 이 after ay, ey, oy.
void Speller::Diphthong(int32_t code, int32_t first_medial) {
  Complete(first_medial);
  if (code == kPhAw || code == kPhOw) {
    Syllable(kIniNone, kMedU);
  } else {
    Syllable(kIniNone, kMedI);
  }
}

void Speller::Stop(int32_t code) {
  const int32_t initial = code == kPhK ? kIniK : code == kPhP ? kIniP : kIniT;
  if (Last()) {
    if (ShortBefore() && c_ > 0) {
      Previous().final = code == kPhK ? kFinG : code == kPhP ? kFinB : kFinS;
    } else {
      Syllable(initial, kMedEu);
    }
    return;
  }
  if (ConsonantNext()) {
    const int32_t next = Code(i_ + 1);
    const bool liquid_or_nasal = next == kPhL || next == kPhM || next == kPhN || next == kPhR;
    // Written as the final ㄱ, ㅂ or ㅅ of loanword spelling (captain 캡틴,
    // hotdog 핫도그), as at the word's end.
    if (i_ > 0 && ShortBefore() && !liquid_or_nasal && c_ > 0) {
      Previous().final = code == kPhK ? kFinG : code == kPhP ? kFinB : kFinS;
      return;
    }
    Current().initial = initial;
    if (code == kPhK && (next == kPhW || next == kPhWh)) return;
    Complete(kMedEu);
    return;
  }
  Current().initial = initial;
}

void Speller::Fricative(int32_t code) {
  if (code == kPhSh) {
    // ʃ at the end and before i is 시 (English 잉글리시, sheet 시트), as
    // the loanword rules write it, not 쉬.
    Current().initial = kIniS;
    if (Last()) {
      Complete(kMedI);
    } else if (ConsonantNext()) {
      Complete(Code(i_ + 1) == kPhN ? kMedYeo : kMedYu);
    } else if (VowelNext()) {
      const int32_t vowel = Code(++i_);
      switch (vowel) {
        case kPhAa: Complete(kMedYa); break;
        case kPhAe: Complete(kMedYae); break;
        case kPhAo: case kPhOw: Complete(kMedYo); break;
        case kPhEh: Complete(kMedYe); break;
        case kPhIh: case kPhIy: Complete(kMedI); break;
        case kPhUh: case kPhUw: Complete(kMedYu); break;
        case kPhAw: Complete(kMedYa); Syllable(kIniNone, kMedU); break;
        case kPhAy: Complete(kMedYa); Syllable(kIniNone, kMedI); break;
        case kPhEy: Complete(kMedYe); Syllable(kIniNone, kMedI); break;
        case kPhOy: Complete(kMedYo); Syllable(kIniNone, kMedI); break;
        default: Complete(kMedYeo); break;  // ah, er, ax
      }
    }
    return;
  }
  if (code == kPhZh) {
    Current().initial = kIniJ;
    if (Last() || ConsonantNext()) Complete(kMedI);  // ʒ: 지 (mirage 미라지)
    return;
  }
  switch (code) {
    case kPhDh: Current().initial = kIniD; break;
    case kPhF: Current().initial = kIniP; break;
    case kPhV: Current().initial = kIniB; break;
    case kPhZ: Current().initial = kIniJ; break;
    default: Current().initial = kIniS; break;  // s, th
  }
  if (Last() || ConsonantNext()) Complete(kMedEu);
}

void Speller::Nasal(int32_t code) {
  const int32_t initial = code == kPhM ? kIniM : code == kPhN ? kIniN : kIniNone;
  if (i_ == 0 && c_ == 0 && ConsonantNext()) {
    Syllable(initial, kMedEu);
    return;
  }
  if (Last() || ConsonantNext()) {
    SetFinal(code == kPhM ? kFinM : code == kPhN ? kFinN : kFinNg);
    return;
  }
  // Before a vowel (or a y gliding into one) m and n begin the syllable; ng
  // closes the one before.
  if (code == kPhNg) {
    SetFinal(kFinNg);
  } else {
    Current().initial = initial;
  }
}

void Speller::Liquid(int32_t code) {
  if (code == kPhR) {
    // Without a vowel after it the next consonant overwrites it, or the word
    // ends: a silent r.
    Current().initial = kIniR;
    return;
  }
  if (i_ == 0 && c_ == 0 && ConsonantNext()) {
    Syllable(kIniR, kMedEu);
    return;
  }
  if (Last()) {
    SetFinal(kFinL);
    return;
  }
  if (ConsonantNext()) {
    SetFinal(kFinL);
    const int32_t next = Code(i_ + 1);
    if ((next == kPhM || next == kPhN || next == kPhNg) && !IsVowelCode(Code(i_ + 2))) Syllable(kIniR, kMedEu);
    return;
  }
  const int32_t before = Code(i_ - 1);
  if (before != kPhM && before != kPhN && before != kPhNg) SetFinal(kFinL);
  Current().initial = kIniR;
}

void Speller::Glide() {
  if (Code(i_ + 1) == kPhY) return;
  // An r after a vowel before w is silent, as before any consonant: w
  // begins its own syllable (forward 포워드, firewall 파이어월).
  if (i_ > 0 && Code(i_ - 1) == kPhR && Current().initial == kIniR) Current().initial = kIniNone;
  if (Last()) {
    Complete(kMedU);
    return;
  }
  if (ConsonantNext()) {
    Complete(kMedWo);
    return;
  }
  if (!VowelNext()) return;
  const int32_t vowel = Code(++i_);
  switch (vowel) {
    case kPhAa: Complete(kMedWa); break;
    case kPhAe: Complete(kMedWae); break;
    case kPhEh: Complete(kMedWe); break;
    case kPhIh: case kPhIy: Complete(kMedWi); break;
    case kPhUh: case kPhUw: Complete(kMedU); break;
    case kPhAw: Complete(kMedWa); Syllable(kIniNone, kMedU); break;
    case kPhAy: Complete(kMedWa); Syllable(kIniNone, kMedI); break;
    case kPhEy: Complete(kMedWe); Syllable(kIniNone, kMedI); break;
    case kPhOy: Complete(kMedWo); Syllable(kIniNone, kMedI); break;
    default: Complete(kMedWo); break;  // ah, ao, er, ow, ax
  }
}

void Speller::Palatal() {
  if (Last() || ConsonantNext() || !VowelNext()) {
    if (Last() || ConsonantNext()) Complete(kMedI);
    return;
  }
  const int32_t before = Code(i_ - 1);
  const int32_t vowel = Code(++i_);
  switch (vowel) {
    case kPhAa: Complete(kMedYa); break;
    case kPhAe: Complete(kMedYae); break;
    case kPhAo: Complete(kMedYo); break;
    case kPhEh: Complete(kMedYe); break;
    case kPhIh: case kPhIy: Complete(kMedI); break;
    case kPhUh: case kPhUw: Complete(kMedYu); break;
    case kPhAw: Complete(kMedYa); Syllable(kIniNone, kMedU); break;
    case kPhAy: Complete(kMedYa); Syllable(kIniNone, kMedI); break;
    case kPhEy: Complete(kMedYe); Syllable(kIniNone, kMedI); break;
    case kPhOw: Complete(kMedYo); Syllable(kIniNone, kMedU); break;
    case kPhOy: Complete(kMedYo); Syllable(kIniNone, kMedI); break;
    default:  // ah, er, ax
      if (before == kPhD || before == kPhL || before == kPhN || before == kPhR) {
        Complete(kMedI);
        Syllable(kIniNone, kMedEo);
      } else {
        Complete(kMedYeo);
      }
      break;
  }
}

int32_t Speller::Run() {
  for (i_ = 0; i_ < count_; ++i_) {
    if (c_ > kAutoeMaxSyllables) return -1;
    const int32_t code = codes_[i_];
    switch (get_phone_type(code)) {
      case 1: Stop(code); break;
      case 2:
        Current().initial = code == kPhB ? kIniB : code == kPhD ? kIniD : kIniG;
        // g before w and a vowel makes one syllable with them, as k does
        // (penguin 펭귄, language 랭귀지).
        if (code == kPhG && Code(i_ + 1) == kPhW && IsVowelCode(Code(i_ + 2))) break;
        if (Last() || ConsonantNext()) Complete(kMedEu);
        break;
      case 3: Fricative(code); break;
      case 4:
        Current().initial = code == kPhTs ? kIniCh : kIniJ;
        if (Last() || ConsonantNext()) Complete(kMedEu);
        break;
      case 5:
        Current().initial = code == kPhCh ? kIniCh : kIniJ;
        if (Last() || ConsonantNext()) Complete(kMedI);
        break;
      case 6: Nasal(code); break;
      case 7: Liquid(code); break;
      case 8: Complete(SimpleVowelMedial(code)); break;
      case 9:
        switch (code) {
          case kPhAw: case kPhAy: Diphthong(code, kMedA); break;
          case kPhEy: Diphthong(code, kMedE); break;
          case kPhOy: Diphthong(code, kMedO); break;
          default: Complete(kMedO); break;  // ow
        }
        break;
      case 10:
        Current().initial = kIniH;
        if (!Last() && ConsonantNext()) Complete(kMedEu);
        break;
      case 11: Glide(); break;
      case 12: Palatal(); break;
      default: break;
    }
  }
  return c_ > kAutoeMaxSyllables ? -1 : c_;
}

}  // namespace

int32_t NrlRuleCount(char list) {
  const std::string_view rules = RulesFor(list);
  int32_t count = 0;
  Rule rule;
  for (size_t at = NextRule(rules, 0, &rule); at != std::string_view::npos; at = NextRule(rules, at, &rule)) {
    if (!rule.match.empty()) ++count;
  }
  return count;
}

int32_t IsInvalidEnglish(const char* word, int32_t length, int32_t limit) {
  if (limit > 0 && length >= limit) return 0;
  int32_t vowels = 0;
  for (int32_t i = 0; i < length; ++i) vowels += IsVowelLetter(word[i]) ? 1 : 0;
  if (vowels == 0 || vowels == length) return 1;
  for (int32_t i = 0; i + 2 < length; ++i) {
    if (Lower(word[i]) == Lower(word[i + 1]) && Lower(word[i]) == Lower(word[i + 2])) return 1;
  }
  for (int32_t i = 0; i + 1 < length; ++i) {
    const bool capital = word[i] >= 'A' && word[i] <= 'Z';
    if (capital && word[i + 1] >= 'A' && word[i + 1] <= 'Z') return 1;
  }
  return 0;
}

int32_t nrl_rules(const char* word, char* out) {
  NameWriter writer{out};
  out[0] = '\0';
  // The longest run translated at once, and room for the blanks around it.
  constexpr int32_t kRunLimit = 126;
  char wrapped[kRunLimit + 3];
  const char* p = word;
  while (*p != '\0' && !writer.full) {
    if (!IsLetter(*p) && *p != '\'') {
      ++p;
      continue;
    }
    int32_t n = 0;
    wrapped[n++] = ' ';
    while ((IsLetter(*p) || *p == '\'') && n <= kRunLimit) wrapped[n++] = Upper(*p++);
    wrapped[n++] = ' ';
    wrapped[n] = '\0';
    RuleText text{wrapped, n};
    if (*p == '.') {
      static constexpr std::array<std::array<const char*, 2>, 3> kAbbreviations = {{
          {" DR ", " DOCTOR "}, {" MR ", " MISTER "}, {" MRS ", " MISSUS "}}};
      for (const auto& [short_form, long_form] : kAbbreviations) {
        if (std::strcmp(wrapped, short_form) == 0) {
          text = RuleText{long_form, static_cast<int32_t>(std::strlen(long_form))};
          break;
        }
      }
    }
    TranslateWord(text, writer);
  }
  return writer.full ? 0 : 1;
}

int32_t arrange_phone(const char* phones, int32_t* codes) {
  int32_t count = 0;
  auto append = [&](int32_t code) {
    if (count >= kAutoeMaxPhones) return false;
    codes[count++] = code;
    return true;
  };
  const char* p = phones;
  while (*p != '\0') {
    while (*p == ' ') ++p;
    if (*p == '\0') break;
    const char* start = p;
    while (*p != '\0' && *p != ' ') ++p;
    const int32_t code = CmuCode(std::string_view(start, static_cast<size_t>(p - start)));
    if (code <= 0 || code == kCodeSil) continue;
    const int32_t before = count > 0 ? codes[count - 1] : -1;
    if (before == kPhT && code == kPhS) {
      codes[count - 1] = kPhTs;
    } else if (before == kPhD && code == kPhZ) {
      codes[count - 1] = kPhDz;
    } else if (before == kPhD && code == kPhJh) {
      codes[count - 1] = kPhJh;
    } else if ((before == kPhZ && code == kPhZ) || (before == kPhY && code == kPhY) ||
               (before == kPhD && code == kPhD)) {
      continue;
    } else if (code >= kCodeIa && code <= kCodeUa) {
      const int32_t first = code == kCodeIa ? kPhIh : code == kCodeUa ? kPhUh : kPhEh;
      if (!append(first) || !append(kPhEr)) return -1;
    } else if (!append(code)) {
      return -1;
    }
  }
  return count;
}

int32_t english_phone_to_korean(char* out, int32_t count, HanSlot* slots, const int32_t* codes) {
  out[0] = '\0';
  if (count < 0) return -1;
  Speller speller(slots, codes, count);
  const int32_t syllables = speller.Run();
  if (syllables < 0) return -1;
  for (int32_t s = 0; s < syllables; ++s) {
    const HanSlot& slot = slots[s];
    out[2 * s] = static_cast<char>(0x80 + slot.initial * 4 + slot.medial / 8);
    out[2 * s + 1] = static_cast<char>((slot.medial % 8) * 32 + slot.final);
  }
  out[2 * syllables] = '\0';
  return syllables;
}

namespace {

// A word the pronouncing dictionary lacks that ends in a, i, o or u (or in
// one of them and s) is mostly a name of no English origin, whose short a
// Korean writes ㅏ as the letter is said (Pango 팡고, Namazu 나마주, Quadro
// 콰드로, Keras 케라스), not the ㅐ of English; so is its reduced a.
// So is its short o (ㅗ: Conda 콘다). In any word the dictionary lacks,
// mostly a name, the reduced o is ㅗ as the letter is said (genmon 젠몬,
// platon 플래톤, Zamenhof 자멘호프), not the ㅓ of English, and so is the ʌ
// the rules give an o in the last syllable (Tryton 트라이톤, eeprom 이프롬);
// not an ʌ before it (color 컬러, money 머니), nor the o of a final -dom
// (urandom 유랜덤). Each run of vowel letters must give one vowel.
void NameVowels(const char* word, int32_t length, int32_t* codes, int32_t count) {
  const bool s_end = length > 1 && (word[length - 1] == 's' || word[length - 1] == 'S');
  const int32_t last = length - (s_end ? 2 : 1);
  const bool vowel_end = last >= 0 && std::strchr("aiouAIOU", word[last]) != nullptr;
  if (vowel_end) {
    for (int32_t i = 0; i < count; ++i) {
      if (codes[i] == kPhAe) codes[i] = kPhAa;
    }
  }
  // Per run of vowel letters its letter, or 0 for a run of several; the o
  // of -dom is 0 too.
  std::array<char, kAutoeMaxPhones + 1> runs{};
  size_t run_count = 0;
  const auto at = [&](int32_t i) { return i >= 0 && i < length ? Lower(word[i]) : '\0'; };
  for (int32_t i = 0; i < length; ++i) {
    const char c = Lower(word[i]);
    const bool vowel = std::strchr("aeiou", c) != nullptr || (c == 'y' && i > 0 && !IsVowelLetter(word[i - 1]));
    if (!vowel) continue;
    if (i > 0 && IsVowelLetter(word[i - 1]) && run_count > 0) {
      runs[run_count - 1] = 0;
    } else if (run_count == runs.size()) {
      return;
    } else {
      const bool dom = c == 'o' && at(i - 1) == 'd' && at(i + 1) == 'm' && i + 2 == length;
      runs[run_count++] = dom ? 0 : c;
    }
  }
  size_t vowel_count = 0;
  for (int32_t i = 0; i < count; ++i) vowel_count += IsVowelCode(codes[i]) ? 1 : 0;
  if (vowel_count != run_count) return;
  size_t k = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (!IsVowelCode(codes[i])) continue;
    const bool reduced = codes[i] == kPhAh || codes[i] == kPhAx;
    if (runs[k] == 'a' && reduced && vowel_end) codes[i] = kPhAa;
    const bool o_as_spelled = vowel_end || codes[i] == kPhAx || (codes[i] == kPhAh && k + 1 == run_count && k > 0);
    if (runs[k] == 'o' && ((reduced && o_as_spelled) || (codes[i] == kPhAa && vowel_end))) codes[i] = kPhAo;
    ++k;
  }
}

}  // namespace

int32_t autoe_main(const char* word, char* out, int32_t limit) {
  out[0] = '\0';
  const auto length = static_cast<int32_t>(strnlen(word, 4096));
  if (IsInvalidEnglish(word, length, limit) != 0) return 0;
  char phones[kNrlOutSize];
  if (nrl_rules(word, phones) == 0) return 0;
  int32_t codes[kAutoeMaxPhones + 1];
  const int32_t count = arrange_phone(phones, codes);
  if (count < 0) return 0;
  NameVowels(word, length, codes, count);
  HanSlot slots[kAutoeSlots];
  const int32_t syllables = english_phone_to_korean(out, count, slots, codes);
  if (syllables <= 0) {
    out[0] = '\0';
    return 0;
  }
  return syllables;
}

int32_t autoe_advanced(const char* word, char* out, int32_t limit) { return autoe_main(word, out, limit); }

}  // namespace qx::kor
