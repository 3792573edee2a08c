// The irregular conjugations: the trigger n-grams that mark the letters of a
// run at which a rule may apply, and the 20 rules, each of which restores a
// stem (and sometimes the ending) in letters of its own and looks the
// restored spans up.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "lang/kor/analysis/hangul_code.h"
#include "lang/kor/analysis/morph_internal.h"
#include "lang/kor/analysis/tag_set.h"

namespace qx::kor {

namespace detail {
// Called here with 'R' for endings and 'L' for stems. RunIrregular goes on after a result of 1 and
// takes a negative one as failure.
int32_t SubMorA(KorTaggerStruct& record, char direction, int32_t fixed, int32_t from, FieldFilter filter,
                char irr_class);
}  // namespace detail

using detail::FieldFilter;
using detail::IrrRow;
using detail::IrrTable;
using detail::irrShift;
using detail::irrTable;

namespace {

// Rows of each table must stay in ascending byte order of the key, with digits before capitals,
// then the underscore, then small letters, because FindRow searches by halving. Unused rule places
// hold -1.
constexpr IrrRow irr_tbl1[] = {
    {"_", {1, -1, -1}},
    {"a", {1, -1, -1}},
    {"e", {1, -1, -1}},
    {"i", {1, -1, -1}},
    {"u", {1, -1, -1}},
};
// A pair may name several rules, which GetIrr tests one by one. Before n, ga passes the tests of
// rules 0, 1 and 17 together: 0 and 17 mark the g, 1 marks the a.
constexpr IrrRow irr_tbl2[] = {
    {"Bn", {19, -1, -1}},
    {"S8", {13, -1, -1}},
    {"b8", {13, -1, -1}},
    {"b9", {13, -1, -1}},
    {"be", {1, -1, -1}},
    {"bi", {1, -1, -1}},
    {"bu", {1, -1, -1}},
    {"c8", {13, -1, -1}},
    {"ca", {17, -1, -1}},
    {"ci", {1, -1, -1}},
    {"d8", {12, 13, -1}},
    {"d9", {13, 19, -1}},
    {"d_", {1, 19, -1}},
    {"da", {1, 19, -1}},
    {"de", {1, 19, -1}},
    {"di", {19, -1, -1}},
    {"do", {1, 19, -1}},
    {"du", {1, -1, -1}},
    {"dw", {19, -1, -1}},
    {"eu", {4, -1, -1}},
    {"ew", {4, -1, -1}},
    {"f8", {12, 13, -1}},
    {"f9", {13, -1, -1}},
    {"f_", {1, -1, -1}},
    {"fa", {1, 17, -1}},
    {"fe", {0, 1, -1}},
    {"fu", {1, -1, -1}},
    {"g8", {12, 13, -1}},
    {"g9", {13, 19, -1}},
    {"g_", {1, -1, -1}},
    {"ga", {0, 1, 17}},
    {"ge", {0, 1, 19}},
    {"gi", {1, 19, -1}},
    {"go", {1, 19, -1}},
    {"gu", {1, 19, -1}},
    {"gw", {19, -1, -1}},
    {"h8", {14, -1, -1}},
    {"h9", {13, -1, -1}},
    {"he", {1, -1, -1}},
    {"i_", {2, -1, -1}},
    {"ie", {2, -1, -1}},
    {"j8", {13, -1, -1}},
    {"ja", {1, 17, 19}},
    {"je", {1, -1, -1}},
    {"ji", {1, 19, -1}},
    {"jo", {1, -1, -1}},
    {"ju", {1, -1, -1}},
    {"jy", {19, -1, -1}},
    {"k_", {1, -1, -1}},
    {"ke", {0, -1, -1}},
    {"l8", {12, 13, -1}},
    {"l9", {13, -1, -1}},
    {"l_", {19, -1, -1}},
    {"la", {0, 17, 19}},
    {"le", {0, 19, -1}},
    {"li", {19, -1, -1}},
    {"lo", {19, -1, -1}},
    {"ly", {19, -1, -1}},
    {"m8", {12, 13, 19}},
    {"m9", {13, -1, -1}},
    {"ma", {1, 17, 19}},
    {"me", {1, -1, -1}},
    {"mi", {1, -1, -1}},
    {"mo", {1, -1, -1}},
    {"mu", {1, -1, -1}},
    {"my", {19, -1, -1}},
    {"n8", {13, -1, -1}},
    {"n9", {19, -1, -1}},
    {"n_", {1, 19, -1}},
    {"na", {1, 17, 19}},
    {"ne", {0, 1, 17}},
    {"ni", {1, 19, -1}},
    {"no", {1, 19, -1}},
    {"ny", {19, -1, -1}},
    {"oa", {0, -1, -1}},
    {"ou", {4, -1, -1}},
    {"ow", {4, -1, -1}},
    {"p8", {13, -1, -1}},
    {"pa", {0, 1, 17}},
    {"pe", {0, 7, -1}},
    {"pu", {1, -1, -1}},
    {"q8", {13, -1, -1}},
    {"q_", {1, -1, -1}},
    {"qa", {1, 17, -1}},
    {"qe", {0, -1, -1}},
    {"qo", {1, -1, -1}},
    {"r8", {13, -1, -1}},
    {"ra", {0, 1, -1}},
    {"re", {0, -1, -1}},
    {"s8", {13, -1, -1}},
    {"s9", {13, 19, -1}},
    {"s_", {1, 19, -1}},
    {"sa", {1, 17, 19}},
    {"se", {1, 17, -1}},
    {"si", {19, -1, -1}},
    {"so", {1, 19, -1}},
    {"sw", {19, -1, -1}},
    {"sy", {19, -1, -1}},
    {"t8", {13, -1, -1}},
    {"t_", {1, -1, -1}},
    {"ta", {17, -1, -1}},
    {"te", {0, 1, -1}},
    {"tu", {1, -1, -1}},
    {"v8", {13, -1, -1}},
    {"v_", {1, -1, -1}},
    {"va", {17, -1, -1}},
    {"ve", {0, 1, 17}},
    {"wa", {16, -1, -1}},
    {"we", {16, -1, -1}},
    {"y8", {12, -1, -1}},
    {"y9", {15, -1, -1}},
    {"ya", {19, -1, -1}},
    {"ye", {1, 15, -1}},
    {"z8", {13, -1, -1}},
    {"za", {17, -1, -1}},
};
// GetIrr drops the bare pairs ye, wa and we after a consonant, so rules 15 and 16 apply there only
// for the consonants listed in this table.
constexpr IrrRow irr_tbl3[] = {
    {"8ye", {15, -1, -1}},
    {"9ye", {15, -1, -1}},
    {"Lla", {5, -1, -1}},
    {"Lle", {5, -1, -1}},
    {"_ye", {15, -1, -1}},
    {"aye", {15, -1, -1}},
    {"bu_", {2, -1, -1}},
    {"bue", {2, -1, -1}},
    {"bw8", {18, -1, -1}},
    {"bwa", {16, -1, -1}},
    {"bye", {15, -1, -1}},
    {"cuu", {4, -1, -1}},
    {"cuw", {4, -1, -1}},
    {"cwe", {16, -1, -1}},
    {"cye", {15, -1, -1}},
    {"daB", {11, -1, -1}},
    {"daL", {11, -1, -1}},
    {"daM", {11, -1, -1}},
    {"daN", {11, -1, -1}},
    {"dau", {4, -1, -1}},
    {"daw", {4, -1, -1}},
    {"deu", {4, -1, -1}},
    {"dew", {4, -1, -1}},
    {"dou", {4, -1, -1}},
    {"dow", {4, -1, -1}},
    {"duu", {4, -1, -1}},
    {"duw", {4, -1, -1}},
    {"dw8", {18, -1, -1}},
    {"dwe", {16, -1, -1}},
    {"dye", {15, -1, -1}},
    {"eye", {15, -1, -1}},
    {"fau", {4, -1, -1}},
    {"faw", {4, -1, -1}},
    {"feB", {11, -1, -1}},
    {"feL", {11, -1, -1}},
    {"feM", {11, -1, -1}},
    {"feN", {11, -1, -1}},
    {"fen", {11, -1, -1}},
    {"fes", {11, -1, -1}},
    {"feu", {4, -1, -1}},
    {"few", {4, -1, -1}},
    {"fw8", {18, -1, -1}},
    {"fye", {15, -1, -1}},
    {"g__", {2, -1, -1}},
    {"g_e", {2, -1, -1}},
    {"gaB", {11, -1, -1}},
    {"gaL", {11, -1, -1}},
    {"gaM", {11, -1, -1}},
    {"gaN", {11, -1, -1}},
    {"gan", {11, -1, -1}},
    {"gau", {4, -1, -1}},
    {"gaw", {4, -1, -1}},
    {"geB", {11, -1, -1}},
    {"geL", {11, -1, -1}},
    {"geM", {11, -1, -1}},
    {"geN", {11, -1, -1}},
    {"geu", {4, -1, -1}},
    {"gew", {4, -1, -1}},
    {"giu", {4, -1, -1}},
    {"giw", {4, -1, -1}},
    {"gou", {4, -1, -1}},
    {"gow", {4, -1, -1}},
    {"guu", {4, -1, -1}},
    {"guw", {4, -1, -1}},
    {"gw8", {1, 18, -1}},
    {"gwa", {1, 16, -1}},
    {"gwe", {16, -1, -1}},
    {"gye", {15, -1, -1}},
    {"heu", {4, -1, -1}},
    {"hew", {4, -1, -1}},
    {"hwa", {16, -1, -1}},
    {"hye", {15, -1, -1}},
    {"iye", {15, -1, -1}},
    {"ja_", {2, -1, -1}},
    {"jaa", {2, -1, -1}},
    {"jau", {4, -1, -1}},
    {"jaw", {4, -1, -1}},
    {"je_", {2, -1, -1}},
    {"jee", {2, -1, -1}},
    {"jeu", {4, -1, -1}},
    {"jew", {4, -1, -1}},
    {"ji_", {2, -1, -1}},
    {"jie", {2, -1, -1}},
    {"juu", {4, -1, -1}},
    {"juw", {4, -1, -1}},
    {"jw8", {18, -1, -1}},
    {"jwa", {16, -1, -1}},
    {"jwe", {16, -1, -1}},
    {"jye", {15, -1, -1}},
    {"kwe", {16, -1, -1}},
    {"kye", {15, 17, -1}},
    {"laB", {11, -1, -1}},
    {"laL", {11, -1, -1}},
    {"laM", {11, -1, -1}},
    {"laN", {11, -1, -1}},
    {"lan", {11, -1, -1}},
    {"lau", {4, -1, -1}},
    {"law", {4, -1, -1}},
    {"leB", {11, -1, -1}},
    {"leL", {11, -1, -1}},
    {"leM", {11, -1, -1}},
    {"leN", {11, -1, -1}},
    {"led", {11, -1, -1}},
    {"leg", {11, -1, -1}},
    {"lej", {11, -1, -1}},
    {"len", {11, -1, -1}},
    {"les", {11, -1, -1}},
    {"leu", {4, -1, -1}},
    {"lew", {4, -1, -1}},
    {"liu", {4, -1, -1}},
    {"liw", {4, -1, -1}},
    {"lou", {4, -1, -1}},
    {"low", {4, -1, -1}},
    {"lw8", {18, -1, -1}},
    {"lwe", {16, -1, -1}},
    {"lye", {15, -1, -1}},
    {"m8u", {4, -1, -1}},
    {"m8w", {4, -1, -1}},
    {"maB", {11, -1, -1}},
    {"maL", {11, -1, -1}},
    {"maM", {11, -1, -1}},
    {"maN", {11, -1, -1}},
    {"man", {11, -1, -1}},
    {"mau", {4, -1, -1}},
    {"maw", {4, -1, -1}},
    {"meB", {11, -1, -1}},
    {"meL", {11, -1, -1}},
    {"meM", {11, -1, -1}},
    {"meN", {11, -1, -1}},
    {"miu", {4, -1, -1}},
    {"miw", {4, -1, -1}},
    {"mu_", {2, -1, -1}},
    {"mue", {2, -1, -1}},
    {"mwa", {16, -1, -1}},
    {"mye", {1, 15, -1}},
    {"n8u", {4, -1, -1}},
    {"n8w", {4, -1, -1}},
    {"na_", {2, -1, -1}},
    {"naa", {2, -1, -1}},
    {"nau", {4, -1, -1}},
    {"naw", {4, -1, -1}},
    {"noa", {11, -1, -1}},
    {"nuu", {4, -1, -1}},
    {"nuw", {4, -1, -1}},
    {"nwe", {16, -1, -1}},
    {"nye", {15, -1, -1}},
    {"oye", {15, -1, -1}},
    {"pwe", {16, -1, -1}},
    {"pye", {15, -1, -1}},
    {"q__", {2, -1, -1}},
    {"q_e", {2, -1, -1}},
    {"qau", {4, -1, -1}},
    {"qaw", {4, -1, -1}},
    {"qeu", {4, -1, -1}},
    {"qew", {4, -1, -1}},
    {"qwa", {16, -1, -1}},
    {"qwe", {16, -1, -1}},
    {"qye", {15, -1, -1}},
    {"rye", {15, -1, -1}},
    {"s_u", {4, -1, -1}},
    {"s_w", {4, -1, -1}},
    {"seu", {4, -1, -1}},
    {"sew", {4, -1, -1}},
    {"sw8", {18, -1, -1}},
    {"swe", {16, -1, -1}},
    {"sye", {15, -1, -1}},
    {"tau", {4, -1, -1}},
    {"taw", {4, -1, -1}},
    {"teu", {4, -1, -1}},
    {"tew", {4, -1, -1}},
    {"twe", {16, -1, -1}},
    {"tye", {15, -1, -1}},
    {"uye", {15, -1, -1}},
    {"vuu", {4, -1, -1}},
    {"vuw", {4, -1, -1}},
    {"vw8", {18, -1, -1}},
    {"vwa", {16, -1, -1}},
    {"vwe", {16, -1, -1}},
    {"yaB", {11, -1, -1}},
    {"yaL", {11, -1, -1}},
    {"yaM", {11, -1, -1}},
    {"yaN", {11, -1, -1}},
    {"yan", {11, -1, -1}},
    {"yeB", {11, -1, -1}},
    {"yeL", {11, -1, -1}},
    {"yeM", {11, -1, -1}},
    {"yeN", {11, -1, -1}},
    {"yeu", {4, -1, -1}},
    {"yew", {4, -1, -1}},
    {"zau", {4, -1, -1}},
    {"zaw", {4, -1, -1}},
    {"zeu", {4, -1, -1}},
    {"zew", {4, -1, -1}},
    {"zou", {4, -1, -1}},
    {"zow", {4, -1, -1}},
    {"zuu", {4, -1, -1}},
    {"zuw", {4, -1, -1}},
    {"zw8", {18, -1, -1}},
    {"zwa", {16, -1, -1}},
    {"zwe", {16, -1, -1}},
    {"zye", {15, -1, -1}},
};
// The leading letters tie a rule to particular stems: muL_ marks its L for rule 3, so that muD can
// be tried as the stem before the ending.
constexpr IrrRow irr_tbl4[] = {
    {"buL_", {3, -1, -1}},
    {"buLe", {3, -1, -1}},
    {"byeu", {4, -1, -1}},
    {"byew", {4, -1, -1}},
    {"d_L_", {3, -1, -1}},
    {"d_Le", {3, -1, -1}},
    {"daL_", {3, -1, -1}},
    {"daLa", {3, -1, -1}},
    {"geL_", {3, -1, -1}},
    {"geLe", {3, -1, -1}},
    {"giL_", {3, -1, -1}},
    {"giLe", {3, -1, -1}},
    {"gyeu", {4, -1, -1}},
    {"gyew", {4, -1, -1}},
    {"haye", {8, -1, -1}},
    {"keL_", {3, -1, -1}},
    {"keLe", {3, -1, -1}},
    {"lyeu", {4, -1, -1}},
    {"lyew", {4, -1, -1}},
    {"muL_", {3, -1, -1}},
    {"muLe", {3, -1, -1}},
    {"nuL_", {3, -1, -1}},
    {"nuLe", {3, -1, -1}},
    {"seLu", {4, -1, -1}},
    {"seLw", {4, -1, -1}},
    {"siL_", {3, -1, -1}},
    {"siLe", {3, -1, -1}},
    {"swuu", {4, -1, -1}},
    {"swuw", {4, -1, -1}},
};
// In onela rule 10 steps back four letters from the last one, so the mark falls on the o that
// opens the key.
constexpr IrrRow irr_tbl5[] = {
    {"bogel", {9, -1, -1}},
    {"gagel", {9, -1, -1}},
    {"gyeL_", {3, -1, -1}},
    {"gyeLe", {3, -1, -1}},
    {"iVgel", {9, -1, -1}},
    {"il_le", {6, -1, -1}},
    {"jagel", {9, -1, -1}},
    {"nagel", {9, -1, -1}},
    {"onela", {10, -1, -1}},
    {"ul_le", {6, -1, -1}},
};

}  // namespace

namespace detail {
// Indexed by n-gram length less one, so the order of the five entries is fixed.
constinit const std::array<IrrTable, 5> irrTable = {{
    {irr_tbl1, static_cast<int32_t>(std::size(irr_tbl1))}, {irr_tbl2, static_cast<int32_t>(std::size(irr_tbl2))},
    {irr_tbl3, static_cast<int32_t>(std::size(irr_tbl3))}, {irr_tbl4, static_cast<int32_t>(std::size(irr_tbl4))},
    {irr_tbl5, static_cast<int32_t>(std::size(irr_tbl5))}}};

// The letter to mark: the n-gram's last letter plus the rule's shift.
constinit const std::array<int32_t, kIrrRuleCount> irrShift = {{-1, 0, -1, -1, 0, -2, -2, -1, -2, -2,
                                             -4, -1, 0, 0,  0, -1, -1, -1, 0,  -1}};
}  // namespace detail

namespace {

enum Rule : int32_t {
  // The values are the rule numbers written in the tables, and they also index irrShift and a
  // letter's irr marks. Reordering the names would detach them from all three.
  kEu, kL, kS, kD, kB, kLeu, kLeo, kU, kYeo, kGeola, kNeola, kH1, kH2, kAe, kHae, kIeo, kWaWe, kAE, kW8, kI
};

const IrrRow* FindRow(const IrrTable& table, std::string_view key) {
  const IrrRow* const end = table.rows + table.count;
  const IrrRow* const at = std::lower_bound(table.rows, end, key, [](const IrrRow& row, std::string_view k) {
    return row.key < k;
  });
  // lower_bound returns the first row that is not below the key, which may be a larger key or the
  // end, so both cases are ruled out here.
  return at != end && at->key == key ? at : nullptr;
}

// The set holds the initial consonants, w, y, i, o and the single final V. Other finals are
// absent, so a vowel followed by N does not pass as contracted.
bool Follows(char c) { return c != '\0' && std::strchr("wioghqndlmbrsvfjzcktpVy", c) != nullptr; }

}  // namespace

// 1 when the letter at the index ends the run or may follow a contracted
// vowel.
int32_t irrCheck_E(int32_t index, const KorTaggerStruct* record) {
  // The bound is tested first, so an index just past the run counts as its end and no letter is
  // read there.
  return index >= record->letter_count || Follows(record->letters[index].letter) ? 1 : 0;
}

// Only marks candidates, which RunIrregular can then work out. Each window of 1 to 5 letters is
// looked up, and a rule whose context holds puts 'o' in its own column of the letter it would
// start from. For haye at index 0, rule 8 gives 0 + 4 - 1 - 2 = 1, the a.
void GetIrr(KorTaggerStruct* record) {
  KorTaggerStruct& r = *record;
  const int32_t count = r.letter_count;
  // Old marks have to be wiped first, because the loops below set marks and never clear one.
  for (int32_t i = 0; i < count; ++i) std::memset(r.letters[i].irr, ' ', sizeof r.letters[i].irr);
  char key[6];
  for (int32_t n = 1; n <= 5; ++n) {
    for (int32_t i = 0; i + n <= count; ++i) {
      for (int32_t k = 0; k < n; ++k) key[k] = r.letters[i + k].letter;
      // The key carries no terminator, so its length has to travel in the string_view.
      const IrrRow* const row = FindRow(irrTable[static_cast<size_t>(n - 1)], std::string_view(key, static_cast<size_t>(n)));
      if (row == nullptr) continue;
      // NUL stands for the edge of the run; Is_cho and Is_jung both answer false for it.
      const char before = i > 0 ? r.letters[i - 1].letter : '\0';
      const char after = i + n < count ? r.letters[i + n].letter : '\0';
      for (const int32_t rule : row->rule) {
        if (rule < 0) continue;
        bool holds = true;
        switch (rule) {
          case kEu:
          case kAE:
          case kIeo:
          case kWaWe:
            // These rules undo a merged vowel, so the n-gram must end the run or be followed by a
            // letter that Follows accepts.
            holds = irrCheck_E(i + n, record) == 1;
            // After a consonant the bare pair ye is not enough. A longer key such as gye starts
            // with the consonant itself, passes this test and decides instead.
            if (rule == kIeo && (key[0] == 'y' || key[0] == 'w') && Is_cho(before)) holds = false;
            if (rule == kWaWe && key[0] == 'w' && Is_cho(before)) holds = false;
            break;
          case kL: {
            const char after2 = i + n + 1 < count ? r.letters[i + n + 1].letter : '\0';
            // A dropped L is assumed only before N, n, B, o or L, or before s with 9, i or y
            // behind it. So ga followed by n gets the mark on its a, and ga followed by g gets
            // none.
            holds = (after != '\0' && std::strchr("NnBoL", after) != nullptr) ||
                    (after == 's' && after2 != '\0' && std::strchr("9iy", after2) != nullptr);
            // With a consonant in front the longer key decides: in gan the key a fails here, while
            // ga, which starts at the g, sets the mark.
            if (i > 0 && Is_cho(before)) holds = false;
            break;
          }
          case kI:
            // Rule 19 restores a dropped copula, which is looked for only after a vowel or at the
            // very start of the run.
            holds = i == 0 || Is_jung(before);
            break;
          default:
            break;
        }
        // i + n - 1 is the last letter of the n-gram, and the shift steps back from there. Lle
        // found at index 3 gives 3 + 2 - 2 = 3, the L.
        const int32_t mark = i + n - 1 + irrShift[static_cast<size_t>(rule)];
        // Keys of different length can reach the same letter and rule, as ye and aye do; the
        // second hit leaves the mark unchanged.
        if (holds && mark >= 0 && mark < count) r.letters[mark].irr[rule] = 'o';
      }
    }
  }
}

namespace detail {

namespace {

// The letters a rule builds, after the run's own.
class RuleLetters {
 public:
  // letter_count is not raised, so the built letters are scratch space behind the run and a later
  // rule writes over them. The array needs room for three letters past the run, the most a rule
  // adds.
  explicit RuleLetters(KorTaggerStruct& record) : record_(record), base_(record.letter_count) {}

  void Add(char letter, int32_t start, int32_t end, int16_t syllable) {
    KorLetter& made = record_.letters[base_ + count_++];
    // The positions are those of the letters being replaced, so a stem found in built letters ends
    // exactly where the run's own letters, or a built ending, go on.
    made.start = static_cast<int16_t>(start);
    made.end = static_cast<int16_t>(end);
    made.letter = letter;
    LetterMarks(letter, '\0', &made.start_mark, &made.end_mark);
    std::memset(made.irr, ' ', sizeof made.irr);
    made.syllable = syllable;
  }

  // Pushes the segment of the letters standing for [replaced_start, replaced_end).
  int32_t Push(int32_t replaced_start, int32_t replaced_end) {
    WordSegment segment{};
    segment.start = segment.end = static_cast<int16_t>(replaced_start);
    segment.first_letter = static_cast<int16_t>(base_);
    // The index is inclusive, so at least one Add must come before Push.
    segment.last_letter = static_cast<int16_t>(base_ + count_ - 1);
    segment.low = 0;
    segment.high = static_cast<int16_t>(record_.end_position);
    segment.direction = 'L';
    segment.replaced_start = static_cast<int16_t>(replaced_start);
    segment.replaced_end = static_cast<int16_t>(replaced_end);
    return MakeOneWSM(record_, segment);
  }

 private:
  KorTaggerStruct& record_;
  int32_t base_;
  int32_t count_ = 0;
};

// The largest int16_t value, passed as the from argument of the stem lookup by rules that set no
// starting letter.
constexpr int32_t kAnyStart = 0x7FFF;

}  // namespace

// Undoes one rule at letter a: the restored letters are built behind the run, pushed as a segment
// in place of the originals, and used to look up the stem and, for some rules, the ending first.
// Returns -1 when a push or lookup fails; 1 also covers a rule that lacks the neighbouring letters
// it needs.
int32_t RunIrregular(KorTaggerStruct& record, int32_t rule, int32_t a) {
  const KorLetter* const letters = record.letters;
  const int32_t count = record.letter_count;
  // The reference stays good while letters are built, as RuleLetters writes from letter_count on
  // and not over the run.
  const KorLetter& at = letters[a];
  const int32_t s = at.start;
  const int32_t e = at.end;
  // A letter spans several positions, so two or three restored letters can share it. With s = 12
  // and e = 18, mid is 15.
  const int32_t mid = s + (e - s) / 2;
  const int16_t syllable = at.syllable;
  const bool has_next = a + 1 < count;
  RuleLetters built(record);
  int32_t replaced_start = s;
  int32_t replaced_end = e;
  int32_t stem_end = e;
  int32_t stem_from = kAnyStart;
  char stem_class = '0';
  FieldFilter stem_filter = FieldFilter::kStems;
  // Stays negative when the ending is spelled by the run's own letters; then only the stem is
  // looked up here.
  int32_t endings_from = -1;  // the start of an ending looked up first
  FieldFilter ending_filter = FieldFilter::kEndings;
  switch (rule) {
    case kEu:
    case kL:
    case kS:
    case kU:
      // The marked letter keeps the first half of its span and the lost one takes the second. For
      // ke under kEu, k and _ share the place of k, so the stem k_ ends where e begins.
      built.Add(at.letter, s, mid, syllable);
      built.Add(rule == kEu ? '_' : rule == kL ? 'L' : rule == kS ? 'S' : 'u', mid, e, syllable);
      stem_class = rule == kS ? 's' : '0';
      break;
    case kD:
    case kB:
      // One letter replaces one over the same span: L turns back into D, and u or w into B, so
      // muL_ reads as muD followed by _.
      built.Add(rule == kD ? 'D' : 'B', s, e, syllable);
      stem_class = rule == kD ? 'd' : 'b';
      break;
    case kLeu:
      if (!has_next) return 1;
      // For Lle the L becomes l and the l becomes _, so the stem closes with l_ and the e is left
      // for the ending.
      built.Add('l', s, e, syllable);
      built.Add('_', letters[a + 1].start, letters[a + 1].end, letters[a + 1].syllable);
      replaced_end = stem_end = letters[a + 1].end;
      stem_class = 'l';
      break;
    case kLeo:
    case kYeo:
    case kNeola:
      if (!has_next) return 1;
      replaced_end = stem_end = letters[a + 1].end;
      // One letter covers the span of two. In haye the a swallows the y, leaving ha before e; in
      // onela the o swallows the n, leaving o before ela.
      built.Add(rule == kLeo ? '_' : rule == kYeo ? 'a' : 'o', s, replaced_end, syllable);
      stem_class = rule == kLeo ? 'L' : '0';
      break;
    case kGeola:
      if (a < 2) return 1;
      // In gagel the mark is on the second g. The a before it is widened to cover that g, giving
      // ga before el, and the start of the first g becomes stem_from; hence the need for two
      // letters in front.
      replaced_start = letters[a - 1].start;
      built.Add(letters[a - 1].letter, replaced_start, e, letters[a - 1].syllable);
      stem_from = letters[a - 2].start;
      break;
    case kH1:
      if (a < 1) return 1;
      // For gaN the span of a is split into a and H, so gaH can be looked up as the stem before N.
      built.Add(at.letter, s, mid, syllable);
      built.Add('H', mid, e, syllable);
      stem_from = letters[a - 1].start;
      stem_class = 'h';
      break;
    case kH2: {
      if (a < 1) return 1;
      char vowel = 'e';
      // The marked vowel no longer shows what the stem had, so the nearest earlier vowel decides:
      // a or o gives a, another one or none gives e. The letter at a - 1 is skipped, being a
      // consonant or y in the keys of rule 12.
      for (int32_t i = a - 2; i >= 0; --i) {
        if (Is_jung(letters[i].letter)) {
          vowel = letters[i].letter == 'a' || letters[i].letter == 'o' ? 'a' : 'e';
          break;
        }
      }
      // The vowel is built twice, for stem and ending, with H between. From 12 to 18 a third is 2:
      // the stem closes with H at 16, and the ending opens there with the second vowel.
      const int32_t third = (e - s) / 3;
      built.Add(vowel, s, s + third, syllable);
      built.Add('H', s + third, s + 2 * third, syllable);
      built.Add(vowel, s + 2 * third, e, syllable);
      endings_from = s + 2 * third;
      stem_end = s + 2 * third;
      stem_class = 'h';
      break;
    }
    case kAe:
    case kHae:
    case kW8:
      // The marked vowel merges the stem's last vowel with the e of an ending: g8 parts into g8
      // and e, h8 into ha and e, dw8 into dwi and e. Both lookups therefore meet at mid.
      built.Add(rule == kAe ? at.letter : rule == kHae ? 'a' : 'i', s, mid, syllable);
      built.Add('e', mid, e, syllable);
      endings_from = mid;
      stem_end = mid;
      break;
    case kIeo:
      // The y gives way to i while the e behind it stays with the ending, so gye reads as gi and
      // e. This is the one rule that changes the stem filter.
      built.Add('i', s, e, syllable);
      stem_filter = FieldFilter::kStemsIeo;
      break;
    case kWaWe:
      // The vowel after w tells what was merged: gwa goes back to go and a, gwe to gu and e.
      built.Add(has_next && letters[a + 1].letter == 'a' ? 'o' : 'u', s, e, syllable);
      break;
    case kAE:
      if (!has_next) return 1;
      // One vowel serves both stem and ending, so a copy of it is squeezed into the consonant's
      // span. For ga the built g and a end where the run's own a starts, which reads as ga and a.
      built.Add(at.letter, s, mid, syllable);
      built.Add(letters[a + 1].letter, mid, e, syllable);
      break;
    case kI: {
      // Position s to s + 1 stays free for the copula, so the letter is rebuilt from s + 1 and the
      // endings are looked up from there.
      built.Add(at.letter, s + 1, e, syllable);
      if (built.Push(s, e) < 0) return -1;
      if (SubMorA(record, 'R', s + 1, 0, FieldFilter::kEndingsNoEn, '0') < 0) return -1;
      // The dropped copula over the first sixth of the letter.
      int16_t right[kMaxNeighbours + 1];
      int16_t reach;
      int16_t last = 0;
      ConTest(record, &reach, right, s + 1, Tag("pp"), &last);
      // A negative first entry means that ConTest found no neighbour, and then no copula is made.
      // MakeMor is given segment_top, so the segment must still be on the stack at this point.
      if (right[0] >= 0 &&
          MakeMor(record, static_cast<int16_t>(record.segment_top), static_cast<int16_t>(s),
                  static_cast<int16_t>(s + 1), reach, right, "i", jcpProb, jcpInfo[1], '0', "", 0, 0) < 0) {
        WSMPop(record);
        return -1;
      }
      WSMPop(record);
      return 1;
    }
    default:
      return 1;
  }
  if (built.Push(replaced_start, replaced_end) < 0) return -1;
  int32_t result = 1;
  // This ending begins inside the built letters, so it can be found only while their segment is
  // pushed. Unless the lookup returns 1, the stem is not tried.
  if (endings_from >= 0) result = SubMorA(record, 'R', endings_from, 0, ending_filter, '0');
  if (result == 1) {
    result = SubMorA(record, 'L', stem_end, stem_from, stem_filter, stem_class);
  }
  // Matches the push above whatever the lookups returned, so the segment does not outlive the
  // rule.
  WSMPop(record);
  return result;
}

}  // namespace detail

}  // namespace qx::kor
