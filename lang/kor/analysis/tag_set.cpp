#include "lang/kor/analysis/tag_set.h"

#include <cmath>
#include <cstring>

namespace qx::kor {

constinit const std::array<const char*, kTagCount> posTagsName = {
    "\xbd\xc3\xc0\xdb",  // INI 시작
    "\xbd\xb0\xc7\xa5",  // sc 쉼표
    "\xc1\xbe\xb0\xe1",  // se 종결
    "\xbf\xa9\xb4\xc2\xb5\xfb\xbf\xc8\xc7\xa5",  // sl 여는따옴표
    "\xb4\xdd\xb4\xc2\xb5\xfb\xbf\xc8\xc7\xa5",  // sr 닫는따옴표
    "\xc0\xcc\xc0\xbd\xc7\xa5",  // sd 이음표
    "\xb4\xdc\xc0\xa7",  // su 단위
    "\xc8\xad\xc6\xf3\xb4\xdc\xc0\xa7",  // sy 화폐단위
    "\xb1\xe2\xc5\xb8\xb1\xe2\xc8\xa3",  // so 기타기호
    "\xbf\xdc\xb1\xb9\xbe\xee",  // fw 외국어
    "\xbc\xfd\xc0\xda",  // nb 숫자
    "\xba\xb8\xc5\xeb\xb8\xed\xbb\xe7",  // nc 보통명사
    "\xb5\xbf\xc0\xdb\xbc\xba\xba\xb8\xc5\xeb\xb8\xed\xbb\xe7",  // na 동작성보통명사
    "\xbb\xf3\xc5\xc2\xbc\xba\xba\xb8\xc5\xeb\xb8\xed\xbb\xe7",  // ns 상태성보통명사
    "\xb0\xed\xc0\xaf\xb8\xed\xbb\xe7",  // nr 고유명사
    "\xb4\xdc\xc0\xa7\xbc\xba\xc0\xc7\xc1\xb8\xb8\xed\xbb\xe7",  // nu 단위성의존명사
    "\xc0\xc7\xc1\xb8\xb8\xed\xbb\xe7",  // nd 의존명사
    "\xc0\xce\xc4\xaa\xb4\xeb\xb8\xed\xbb\xe7",  // np 인칭대명사
    "\xc1\xf6\xbd\xc3\xb4\xeb\xb8\xed\xbb\xe7",  // nm 지시대명사
    "\xc0\xc7\xb9\xae\xb4\xeb\xb8\xed\xbb\xe7",  // ni 의문대명사
    "\xbc\xf6\xbb\xe7",  // nn 수사
    "\xb5\xbf\xbb\xe7",  // vb 동사
    "\xc7\xfc\xbf\xeb\xbb\xe7",  // vj 형용사
    "\xc0\xc7\xb9\xae\xc7\xfc\xbf\xeb\xbb\xe7",  // vi 의문형용사
    "\xba\xb8\xc1\xb6\xbf\xeb\xbe\xf0",  // vx 보조용언
    "\xb0\xfc\xc7\xfc\xbb\xe7",  // dn 관형사
    "\xc1\xf6\xbd\xc3\xb0\xfc\xc7\xfc\xbb\xe7",  // dm 지시관형사
    "\xc0\xc7\xb9\xae\xb0\xfc\xc7\xfc\xbb\xe7",  // di 의문관형사
    "\xbc\xf6\xb0\xfc\xc7\xfc\xbb\xe7",  // du 수관형사
    "\xba\xce\xbb\xe7",  // ad 부사
    "\xc1\xf6\xbd\xc3\xba\xce\xbb\xe7",  // am 지시부사
    "\xc0\xc7\xb9\xae\xba\xce\xbb\xe7",  // ai 의문부사
    "\xc1\xa2\xbc\xd3\xba\xce\xbb\xe7",  // ac 접속부사
    "\xb0\xa8\xc5\xba\xbb\xe7",  // it 감탄사
    "\xc1\xd6\xb0\xdd\xc1\xb6\xbb\xe7",  // ps 주격조사
    "\xb8\xf1\xc0\xfb\xb0\xdd\xc1\xb6\xbb\xe7",  // po 목적격조사
    "\xb0\xfc\xc7\xfc\xb0\xdd\xc1\xb6\xbb\xe7",  // pd 관형격조사
    "\xc8\xa3\xb0\xdd\xc1\xb6\xbb\xe7",  // pv 호격조사
    "\xba\xce\xbb\xe7\xb0\xdd\xc1\xb6\xbb\xe7",  // pa 부사격조사
    "\xbc\xad\xbc\xfa\xb0\xdd\xc1\xb6\xbb\xe7",  // pp 서술격조사
    "\xc1\xd6\xc1\xa6\xb0\xdd\xc1\xb6\xbb\xe7",  // pt 주제격조사
    "\xba\xb8\xc1\xb6\xbb\xe7",  // px 보조사
    "\xc1\xa2\xbc\xd3\xc1\xb6\xbb\xe7",  // pc 접속조사
    "\xbf\xac\xb0\xe1\xbe\xee\xb9\xcc",  // ec 연결어미
    "\xba\xb8\xc1\xb6\xc0\xfb\xbf\xac\xb0\xe1\xbe\xee\xb9\xcc",  // ex 보조적연결어미
    "\xb0\xfc\xc7\xfc\xbb\xe7\xc7\xfc\xc0\xfc\xbc\xba\xbe\xee\xb9\xcc",  // ed 관형사형전성어미
    "\xb8\xed\xbb\xe7\xc7\xfc\xc0\xfc\xbc\xba\xbe\xee\xb9\xcc",  // en 명사형전성어미
    "\xbc\xb1\xbe\xee\xb8\xbb\xbe\xee\xb9\xcc",  // ep 선어말어미
    "\xc1\xbe\xb0\xe1\xbe\xee\xb9\xcc",  // ef 종결어미
    "\xb8\xed\xbb\xe7\xc1\xa2\xb9\xcc\xbb\xe7",  // xn 명사접미사
    "\xb5\xbf\xbb\xe7\xc6\xc4\xbb\xfd\xc1\xa2\xb9\xcc\xbb\xe7",  // xv 동사파생접미사
    "\xc7\xfc\xbf\xeb\xbb\xe7\xc6\xc4\xbb\xfd\xc1\xa2\xb9\xcc\xbb\xe7",  // xj 형용사파생접미사
    "\xba\xce\xbb\xe7\xc6\xc4\xbb\xfd\xc1\xa2\xb9\xcc\xbb\xe7",  // xa 부사파생접미사
    "\xb3\xa1",  // FIN 끝
    "\xb8\xc5\xb0\xb3\xb8\xf0\xc0\xbd",  // int 매개모음
    "\xc0\xc7\xb9\xae",  // sq 의문
    "NULL",  // NULL NULL
};

namespace {
constexpr std::array<int32_t, kTagCount> kTagFreqValues = {
    5136, 1315, 5030, 47,   692,  124,  215,  0,    13,   151,   2919, 63589, 29623, 2292, 41975,
    2847, 3143, 1129, 779,  52,   885,  15069, 4795, 5,   3315,  680,  876,   5,     445,  6653,
    0,    0,    635,  112,  4446, 5559, 3271, 22,   7112, 2636,  4289, 2132,  1041,  6854, 3123,
    8437, 654,  3938, 5660, 3447, 4312, 898,  56,   0,    1,     90,   0};
}  // namespace

constinit const std::array<int32_t, kTagCount> tagfreq = kTagFreqValues;

namespace {

// The connection rows: each left tag with the right tags it allows.
struct ConnectionRow {
  std::string_view left;
  std::string_view rights;
};
constexpr ConnectionRow kConnections[] = {
    {"INI", "sc se sd so fw nb nc na ns nr nu nd np nm ni nn vb vj vi vx dn dm di du ad am ai ac it ps po pd pa pp pt px pc xn sq"},
    {"sc", "nb FIN"},
    {"se", "FIN"},
    {"sr", "pp"},
    {"sd", "fw nb nc na nr nn vj pa"},
    {"su", "sc sd nc na nd np ps po pd pa pp pt px pc xn FIN"},
    {"so", "fw nb ns FIN"},
    {"fw", "sc sd so fw nb nc na ns nr nu nd vb vj ac ps po pd pa pp pt px pc ed xn FIN"},
    {"nb", "sc se sd su fw nc na ns nr nu nd nn am ps po pd pa pp pt px pc ed xn FIN sq"},
    {"nc", "sc se sd so fw nb nc na ns nr nd nn vb vj vx dn du ac ps po pd pv pa pp pt px pc xn xv xj FIN sq"},
    {"na", "sc se sd fw nb nc na ns nr nd nn vb vj vx ac ps po pd pa pp pt px pc xn xv xj FIN sq"},
    {"ns", "sc se sd nb nc na ns nr nd vb vj ps po pd pa pp pt px pc xn xv xj xa FIN sq"},
    {"nr", "sc sd fw nb nc na ns nr nd nn vb vj dn ad ac ps po pd pv pa pp pt px pc ep xn xv xj FIN"},
    {"nu", "sc se sd fw nb nc na ns nr nu nd nn vb vj ad ac ps po pd pa pp pt px pc ec xn xv FIN sq"},
    {"nd", "sc se nb nc nr nd vb vj vx ad ps po pd pa pp pt px pc xn xv xj FIN sq"},
    {"np", "sc nc na nd vj ad ac ps po pd pa pp pt px pc xn xj FIN"},
    {"nm", "nd vj ps po pd pa pp pt px xn xj FIN"},
    {"ni", "nc nd vj ps po pa pp px xn FIN"},
    {"nn", "sc sd fw nb nc na nr nu nd nn vb du ad ps po pd pa pp pt px pc xn FIN"},
    {"vb", "pt ec ex ed en ep ef int"},
    {"vj", "pt ec ex ed en ep ef xa int"},
    {"vi", "ec ed ep ef xa"},
    {"vx", "ec ex ed en ep ef int"},
    {"dn", "fw nb nc na nr nu nd nn dn ad FIN"},
    {"dm", "fw nb nc FIN"},
    {"di", "nc FIN"},
    {"du", "nc na nu nd du FIN"},
    {"ad", "sc sd nb nc na ns nr np vb vj vx ad pd pp pt px xn xv FIN"},
    {"am", "vj FIN"},
    {"ai", "FIN"},
    {"ac", "nc na nn vb vj po pp pt px FIN"},
    {"it", "sc FIN"},
    {"ps", "sc ad pt FIN"},
    {"po", "sc se nc na px FIN sq"},
    {"pd", "sc nc nr nn FIN"},
    {"pv", "sc fw nd pt FIN"},
    {"pa", "sc se nc na ns vx ad ps po pd pa pp pt px ec FIN sq"},
    {"pp", "ec ex ed en ep ef"},
    {"pt", "nb nd vx ad pp px FIN"},
    {"px", "sc se nb na ps po pd pa pp pt px ec xv FIN sq"},
    {"pc", "sc na nr pt FIN"},
    {"ec", "sc se vb vj ps po pd pa pt px pc xv FIN sq"},
    {"ex", "vx ps po pt px FIN"},
    {"ed", "sc se sd nb nc na ns nr nu nd np vx FIN sq"},
    {"en", "sc nc na nr nd np vb vj vx ps po pd pa pp pt px pc ed xn FIN"},
    {"ep", "na ec ex ed en ep ef int"},
    {"ef", "sc se sr vb ps po pd pa pt px pc en FIN sq"},
    {"xn", "sc se fw nb nc na ns nr nu nd nn vb vj dn ac ps po pd pa pp pt px pc xn FIN sq"},
    {"xv", "pp ec ex ed en ep ef int"},
    {"xj", "ec ex ed en ep ef xa int"},
    {"xa", "sd vb po pa pt px xv FIN"},
    {"int", "ec ex ed en ep ef"},
    {"sq", "FIN"},
};

// A tag name of up to four characters as one number, so that names compare
// in one step (the compilers limit the work of a constant evaluation).
constexpr uint32_t NameKey(std::string_view name) {
  uint32_t key = 0;
  for (const char c : name) key = key << 8 | static_cast<uint8_t>(c);
  return key;
}

constexpr std::array<uint32_t, kTagCount> kTagKeys = [] {
  std::array<uint32_t, kTagCount> keys{};
  for (size_t i = 0; i < kTagCount; ++i) keys[i] = NameKey(posTags[i]);
  return keys;
}();

// A tag name's index; a name that is no tag stops the compilation.
constexpr size_t IndexOf(std::string_view name) {
  const uint32_t key = NameKey(name);
  for (size_t i = 0; i < kTagCount; ++i) {
    if (kTagKeys[i] == key) return i;
  }
  throw "not a tag name";
}

consteval TagMatrix BuildConnections() {
  TagMatrix table{};
  for (auto& row : table) row.fill('0');
  for (const ConnectionRow& row : kConnections) {
    std::string_view rights = row.rights;
    while (!rights.empty()) {
      const size_t blank = rights.find(' ');
      table[IndexOf(row.left)][IndexOf(rights.substr(0, blank))] = '1';
      rights = blank == std::string_view::npos ? std::string_view{} : rights.substr(blank + 1);
    }
  }
  return table;
}

// The tag-bigram counts. No tagged Korean corpus of our own exists yet, so
// the counts are estimated from the grammar: each row's unigram count is
// spread over the tags that may follow it inside a word (the connection
// table) and, for a tag that may end a word, over the tags that may begin the
// next word, in proportion to their unigram counts. Rows and columns the
// model keeps empty stay 0 ("sy", "am", "ai", the end, the linking vowel,
// "NULL", and the start and end columns); the question-mark row holds "sr" 21
// and "px" 1; and the counts known from the corpus replace the estimates.
constexpr size_t kZeroRows[] = {7, 30, 31, 53, 54, 55, 56};
struct KnownCount {
  std::string_view left;
  std::string_view right;
  int32_t count;
};
constexpr KnownCount kKnownCounts[] = {
    {"INI", "nc", 1516}, {"nc", "nc", 4923}, {"nc", "ps", 2436}, {"vb", "ec", 2775}, {"ef", "se", 4872},
    {"se", "FIN", 0},    {"sc", "nc", 507},  {"sq", "sr", 21},   {"sq", "px", 1},
};

constexpr size_t kIni = 0;
constexpr size_t kFin = 53;
constexpr size_t kQuestionColumn = 55;
constexpr size_t kLogRows = 55;  // rows and columns 0-54 are log probabilities

constexpr TagMatrix kConnectionTable = BuildConnections();

consteval CountMatrix EstimateCounts() {
  const TagMatrix& connects = kConnectionTable;
  CountMatrix counts{};
  for (size_t r = 0; r < kTagCount; ++r) {
    bool empty = false;
    for (const size_t z : kZeroRows) empty = empty || z == r;
    if (empty) continue;
    const auto& row = connects[r];
    const bool ends_word = row[kFin] == '1';
    std::array<int64_t, kTagCount> weights{};
    int64_t total = 0;
    for (size_t c = 1; c < kLogRows; ++c) {
      if (c == kFin) continue;
      int64_t weight = 0;
      if (row[c] == '1') weight += kTagFreqValues[c];
      if (ends_word && connects[kIni][c] == '1') weight += kTagFreqValues[c];
      weights[c] = weight;
      total += weight;
    }
    if (total == 0) continue;
    for (size_t c = 0; c < kLogRows; ++c) {
      counts[r][c] = static_cast<int32_t>((kTagFreqValues[r] * weights[c] + total / 2) / total);
    }
  }
  for (const KnownCount& known : kKnownCounts) counts[IndexOf(known.left)][IndexOf(known.right)] = known.count;
  return counts;
}

bool OneOf(char tag, std::initializer_list<char> tags) {
  for (const char t : tags) {
    if (t == tag) return true;
  }
  return false;
}

}  // namespace

constinit const TagMatrix tranTable = kConnectionTable;
constinit const CountMatrix kTagBigramCounts = EstimateCounts();

bool Connects(char left, char right) {
  const int l = TagIndex(left);
  const int r = TagIndex(right);
  return l >= 0 && r >= 0 && tranTable[static_cast<size_t>(l)][static_cast<size_t>(r)] == '1';
}

void LoadTranFreq(const CountMatrix& counts, ProbMatrix& out) {
  for (size_t r = 0; r < kTagCount; ++r) {
    for (size_t c = 0; c < kTagCount; ++c) out[r][c] = counts[r][c];
  }
  for (size_t r = 0; r < kLogRows; ++r) {
    double sum = 0;
    for (size_t c = 0; c < kLogRows; ++c) sum += counts[r][c];
    for (size_t c = 0; c < kLogRows; ++c) {
      out[r][c] = counts[r][c] > 0 ? std::log(counts[r][c] / sum) : kZeroCountLogProb;
    }
    out[r][kQuestionColumn] = 1.0;
  }
}

const ProbMatrix& tranprob() {
  static const ProbMatrix model = [] {
    ProbMatrix built{};
    LoadTranFreq(kTagBigramCounts, built);
    return built;
  }();
  return model;
}

int32_t InitKTS() {
  tranprob();
  return 1;
}

char TagIdx(std::string_view name) {
  const int index = TagNameIndex(name);
  return index < 0 ? 'i' : static_cast<char>('0' + index);
}

bool IsNumber(char tag) { return OneOf(tag, {Tag("nb"), Tag("nn")}); }
bool IsSymbol(char tag) { return OneOf(tag, {Tag("sd"), Tag("su"), Tag("sy"), Tag("so")}); }
bool IsNoun(char tag) {
  return OneOf(tag, {Tag("fw"), Tag("nc"), Tag("na"), Tag("ns"), Tag("nr"), Tag("nu"), Tag("nd"), Tag("np"),
                     Tag("nm"), Tag("ni"), Tag("ad"), Tag("en"), Tag("xn")});
}
bool IsDet(char tag) { return OneOf(tag, {Tag("dn"), Tag("dm"), Tag("di"), Tag("du"), Tag("pd"), Tag("ed")}); }

char CharTag(uint8_t byte) {
  if ((byte & 0x80) != 0) return 'H';
  if (byte == '\n') return '#';
  if (byte >= '0' && byte <= '9') return 'N';
  if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')) return 'E';
  switch (byte) {
    case ' ': case '\t': case '\r': case '\v': case '\f': return 'S';
    case ',': case ':': case '/': return ',';
    case '?': case '!': case '.': case ';': return '.';
    case '`': case '<': case '(': case '{': case '[': return 'O';
    case '\'': case '"': case '>': case ')': case '}': case ']': return 'C';
    case '-': case '~': return '-';
    case '$': return '!';
    case '%': return '@';
    default: return '*';
  }
}

char GetPos(char cls) {
  switch (cls) {
    case '!': return Tag("sy");
    case '$': return Tag("INI");
    case '*': return Tag("so");
    case ',': return Tag("sc");
    case '-': return Tag("sd");
    case '.': return Tag("se");
    case '?': return Tag("sq");
    case '@': return Tag("su");
    case 'C': return Tag("sr");
    case 'E': return Tag("fw");
    case 'M': return Tag("nr");
    case 'N': return Tag("nb");
    case 'O': return Tag("sl");
    case 'Z': return Tag("nc");
    default: return Tag("FIN");
  }
}

bool IsFUnit(std::string_view text) {
  static constexpr std::string_view kUnits[] = {"cm", "km", "m", "mm", "ml", "l", "g", "kg", "mg", "ha"};
  for (const std::string_view unit : kUnits) {
    if (unit.size() != text.size()) continue;
    bool same = true;
    for (size_t i = 0; i < unit.size() && same; ++i) {
      const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
      same = c == unit[i];
    }
    if (same) return true;
  }
  return false;
}

void AdjustClasses(const char* text, char* classes, int32_t length) {
  if (length < 2) return;
  for (int32_t i = 1; i < length; ++i) {
    const char before = classes[i - 1];
    const char after = i + 1 < length ? classes[i + 1] : '\0';
    if (classes[i] == ',' && before == 'N' && after == 'N') {
      classes[i] = 'N';
    } else if (classes[i] == '.') {
      if (before == 'N' && after == 'N') {
        classes[i] = 'N';
      } else if (before == '*') {
        classes[i] = '*';
      } else if (before == '.') {
        classes[i - 1] = '*';
        classes[i] = '*';
      }
    } else if (classes[i] == 'E' && before == 'N') {
      int32_t end = i;
      while (end < length && classes[end] == 'E') ++end;
      if (IsFUnit(std::string_view(text + i, static_cast<size_t>(end - i)))) {
        for (int32_t k = i; k < end; ++k) classes[k] = '@';
      }
      i = end - 1;
    }
  }
}

}  // namespace qx::kor
