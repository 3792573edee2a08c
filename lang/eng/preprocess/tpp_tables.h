// The English preprocessor's built-in tables: word lists, sign and symbol
// names, abbreviations, titles, clue words, byte tables. Each searchable
// table is sorted in the order of the comparison that searches it (byte
// order for case-sensitive searches, zr_strcasecmp order for
// case-insensitive ones, noted at each table) and has its row count in a
// twin named with LEN. Pattern tables (PTN) are walked in their order, most
// specific first, and are not sorted.
//
// The entity readers' own tables (month and day names, currencies, units,
// states, domains and the rest) come with those readers.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>

#include "lang/common/table_records.h"

namespace qx::eng {

// ---------------------------------------------------------------------------
// Byte tables.

// ENGTPP_CONVERTKEY_TBL, the letter pairs of the preprocessing dictionary's
// keys, is in tpp_dict_search.h.

namespace tables_detail {
// Each entry must be 0x80 or higher, since the builder below subtracts 0x80 to get the table
// index. Adding a byte here makes the scanner skip it; removing one makes it a token character.
inline constexpr uint8_t kInvalidHighBytes[] = {0x81, 0x86, 0x87, 0x88, 0x8D, 0x8E, 0x8F, 0x90, 0x95, 0x98, 0x9D, 0x9E,
                                                0xA1, 0xA8, 0xAA, 0xAC, 0xAD, 0xAF, 0xB4, 0xB7, 0xB8, 0xBA, 0xBF};
// Runs only at compile time, so a byte below 0x80 in the list fails the build instead of writing
// outside the table. Flags start at 1 and the listed bytes are cleared: 0x80 keeps 1 at index 0,
// while 0x81 gets 0 at index 1.
consteval std::array<uint16_t, 128> BuildValidHighAscii() {
  std::array<uint16_t, 128> table{};
  for (uint16_t& flag : table) flag = 1;
  // Has to follow the fill, which would set these flags back to 1.
  for (const uint8_t byte : kInvalidHighBytes) table[byte - 0x80] = 0;
  return table;
}
// The empty braces zero the table first, so 0 stands for a byte that takes no letter names. The
// values 4, 2 and 1 then go in by groups that do not overlap, which lets the calls stand in any
// order.
consteval std::array<uint16_t, 128> BuildHighAsciiAlphaPhoneLen() {
  std::array<uint16_t, 128> table{};
  // Fills the range with both ends included: from 0xC0 to 0xC5 it writes indices 64 to 69.
  auto set = [&table](int from, int to, uint16_t value) {
    // The counter is an int because one range ends at 0xFF: a uint8_t would wrap to 0 there and
    // the loop would never end.
    for (int byte = from; byte <= to; ++byte) table[static_cast<size_t>(byte - 0x80)] = value;
  };
  for (const int byte : {0x8A, 0x9A, 0xD0, 0xDF, 0xF0}) set(byte, byte, 4);
  // 0xC6 and 0xC7 lie between two runs of one-name letters, as do 0xE6 and 0xE7. That is why the
  // ranges of value 1 below stop at 0xC5 and 0xE5 and start again at 0xC8 and 0xE8.
  for (const int byte : {0x8C, 0x9C, 0x9F, 0xC6, 0xC7, 0xD1, 0xE6, 0xE7, 0xF1}) set(byte, byte, 2);
  set(0xD9, 0xDE, 2);
  set(0xF9, 0xFF, 2);
  set(0xC0, 0xC5, 1);
  set(0xC8, 0xCF, 1);
  set(0xD2, 0xD6, 1);
  set(0xD8, 0xD8, 1);
  set(0xE0, 0xE5, 1);
  set(0xE8, 0xEF, 1);
  set(0xF2, 0xF6, 1);
  set(0xF8, 0xF8, 1);
  // 0xD7 and 0xF7 are still 0 here: the ranges stop on either side of them, and
  // ENGTPP_HIGH_SYM_TBL names them as the multiplication and division signs.
  return table;
}
}  // namespace tables_detail

// 1 for the bytes 0x80 to 0xFF (index byte - 0x80) that the token scanner
// takes as a high character; the others are skipped like control bytes.
inline constexpr std::array<uint16_t, 128> ValidHighAscii = tables_detail::BuildValidHighAscii();
// How many letter names spelling a high Latin letter takes (index byte - 0x80).
inline constexpr std::array<uint16_t, 128> HighAsciiAlphaPhoneLen = tables_detail::BuildHighAsciiAlphaPhoneLen();

// The vowel symbols of the editors' one-letter pronunciation notation.
inline constexpr char ENGTPP_USERDICT_PRON_VOWEL_TBL[] = "!#%F'(eiou1356789:;<QSUVWXYZ[\\>=";
// The escaped backslash counts as one symbol. The symbols are not in byte order ('F' comes between
// '%' and the apostrophe), so a search has to walk them one by one.
inline constexpr int32_t ENGTPP_USERDICT_PRON_VOWEL_TBLLEN = 32;
// The array also holds the closing NUL, 33 characters in all, so 1 is taken off; a search over the
// full array size would accept the NUL as a vowel.
static_assert(std::size(ENGTPP_USERDICT_PRON_VOWEL_TBL) - 1 == ENGTPP_USERDICT_PRON_VOWEL_TBLLEN);

// ---------------------------------------------------------------------------
// Pattern tables (walked in order).

// Class-letter patterns of initials and titles, most specific first.
inline constexpr const char* ENGTPP_ABBREVIATION_PTN_TBL[] = {
    "TNINQ", "TTINN", "TTNIN", "TNIN", "TNNN", "TNNQ", "TTNN", "TIN", "TNN",  "TNR", "TTN", "TI",   "TN", "Ts",
    "NINQN", "NINQ",  "NINR",  "NIRQ", "NNNN", "NIN",  "NNQ",  "NNR", "NTN", "NR",  "ININ", "INNQ", "INQ",
};
// No pattern stands ahead of a longer one that begins with it: "TNINQ" comes before "TNIN" and
// "TN", and "NINQN" before "NINQ" and "NIN". With "TN" moved to the front, a walk that takes the
// first fit would end there and leave the rest of a longer form unread. Length alone is not the
// order, as "INNQ" follows "NR".
inline constexpr int32_t ENGTPP_ABBREVIATION_PTN_TBLLEN = 27;
// The length is written by hand, so the build stops when a row is added or removed without it. A
// smaller value would hide the last rows from a search, and a larger one would send it past the
// end of the array.
static_assert(std::size(ENGTPP_ABBREVIATION_PTN_TBL) == ENGTPP_ABBREVIATION_PTN_TBLLEN);

// ---------------------------------------------------------------------------
// Signs and symbols.

// Names of the ASCII signs; searched case-insensitively.
inline constexpr StrMapRec ENGTPP_SPECIAL_CHAR_TBL[] = {
    {"!", "exclamation mark"},
    {"\"", "double quotation mark"},
    {"#", "pound"},
    {"$", "dollar"},
    {"%", "percent"},
    {"&", "ampersand"},
    {"'", "apostrophe"},
    {"(", "opening round bracket"},
    {")", "closing round bracket"},
    {"*", "asterisk"},
    {"+", "plus"},
    {",", "comma"},
    {"-", "dash"},
    {".", "dot"},
    {"/", "slash"},
    {":", "colon"},
    {";", "semi-colon"},
    {"<", "opening angle bracket"},
    {"=", "equal"},
    {">", "closing angle bracket"},
    {"?", "question mark"},
    {"@", "at"},
    {"[", "opening square bracket"},
    {"\\", "back slash"},
    {"]", "closing square bracket"},
    {"^", "hat"},
    {"_", "underscore"},
    {"`", "opening quotation mark"},
    {"{", "opening curly bracket"},
    {"|", "vertical bar"},
    {"}", "closing curly bracket"},
    {"~", "tilde"},
};
// There is one row for each ASCII punctuation character, in code order from 0x21 to 0x7E. No key
// holds a letter, so folding case leaves this order as it is. The keys are one character long: a
// run such as "--" matches no row as a whole.
inline constexpr int32_t ENGTPP_SPECIAL_CHAR_TBLLEN = 32;
// Only the number of rows is checked. A row put in the wrong place still compiles, and a search
// that relies on the order may then miss it or its neighbours.
static_assert(std::size(ENGTPP_SPECIAL_CHAR_TBL) == ENGTPP_SPECIAL_CHAR_TBLLEN);

// Superscripts read after a number; searched in byte order (and
// case-insensitively by the expression reader, the same order).
inline constexpr StrMapRec ENGTPP_MSR_SUPERSCRIPTION_TBL[] = {
    {"\xA9\xF6", "to the first"}, {"\xA9\xF7", "squared"}, {"\xA9\xF8", "cubed"}, {"\xA9\xF9", "to the fourth"},
    {"\xA9\xFA", "to the N TH"},  {"\xB2", "squared"},     {"\xB3", "cubed"},
};
// Keys of one and two bytes share this table; the first byte decides their order, so the 0xA9 rows
// precede 0xB2 and 0xB3. A power can have both forms: the pair 0xA9 0xF7 and the single byte 0xB2
// both give "squared".
inline constexpr int32_t ENGTPP_MSR_SUPERSCRIPTION_TBLLEN = 7;
static_assert(std::size(ENGTPP_MSR_SUPERSCRIPTION_TBL) == ENGTPP_MSR_SUPERSCRIPTION_TBLLEN);

// Subscripts; byte order.
inline constexpr StrMapRec ENGTPP_SUBSCRIPTION_TBL[] = {
    {"\xA9\xFB", "sub one"}, {"\xA9\xFC", "sub two"}, {"\xA9\xFD", "sub three"}, {"\xA9\xFE", "sub four"},
};
// Under the lead byte 0xA9 the second bytes are split among three tables without overlap: 0xE7 to
// 0xF5 are in ENGTPP_DBL_NUM_INDEX_TBL, 0xF6 to 0xFA are the superscripts, and 0xFB to 0xFE are
// these. The order in which the three are searched therefore does not change the result.
inline constexpr int32_t ENGTPP_SUBSCRIPTION_TBLLEN = 4;
static_assert(std::size(ENGTPP_SUBSCRIPTION_TBL) == ENGTPP_SUBSCRIPTION_TBLLEN);

// Two-byte Roman, circled and parenthesised numbers read as cardinals; byte order.
inline constexpr StrMapRec ENGTPP_DBL_NUM_INDEX_TBL[] = {
    {"\xA5\xA1", "one"},      {"\xA5\xA2", "two"},      {"\xA5\xA3", "three"},    {"\xA5\xA4", "four"},
    {"\xA5\xA5", "five"},     {"\xA5\xA6", "six"},      {"\xA5\xA7", "seven"},    {"\xA5\xA8", "eight"},
    {"\xA5\xA9", "nine"},     {"\xA5\xAA", "ten"},      {"\xA5\xB0", "one"},      {"\xA5\xB1", "two"},
    {"\xA5\xB2", "three"},    {"\xA5\xB3", "four"},     {"\xA5\xB4", "five"},     {"\xA5\xB5", "six"},
    {"\xA5\xB6", "seven"},    {"\xA5\xB7", "eight"},    {"\xA5\xB8", "nine"},     {"\xA5\xB9", "ten"},
    {"\xA8\xE7", "one"},      {"\xA8\xE8", "two"},      {"\xA8\xE9", "three"},    {"\xA8\xEA", "four"},
    {"\xA8\xEB", "five"},     {"\xA8\xEC", "six"},      {"\xA8\xED", "seven"},    {"\xA8\xEE", "eight"},
    {"\xA8\xEF", "nine"},     {"\xA8\xF0", "ten"},      {"\xA8\xF1", "eleven"},   {"\xA8\xF2", "twelve"},
    {"\xA8\xF3", "thirteen"}, {"\xA8\xF4", "fourteen"}, {"\xA8\xF5", "fifteen"},  {"\xA9\xE7", "one"},
    {"\xA9\xE8", "two"},      {"\xA9\xE9", "three"},    {"\xA9\xEA", "four"},     {"\xA9\xEB", "five"},
    {"\xA9\xEC", "six"},      {"\xA9\xED", "seven"},    {"\xA9\xEE", "eight"},    {"\xA9\xEF", "nine"},
    {"\xA9\xF0", "ten"},      {"\xA9\xF1", "eleven"},   {"\xA9\xF2", "twelve"},   {"\xA9\xF3", "thirteen"},
    {"\xA9\xF4", "fourteen"}, {"\xA9\xF5", "fifteen"},
};
// The rows form four unbroken runs, each starting again at "one", so the number follows from the
// second byte: 0xA5 0xB3 is 0xB3 - 0xB0 + 1 = 4, "four". The two runs under 0xA5 end at ten, those
// under 0xA8 and 0xA9 at fifteen. Under 0xA5 the second bytes 0xAB to 0xAF have no row.
inline constexpr int32_t ENGTPP_DBL_NUM_INDEX_TBLLEN = 50;
static_assert(std::size(ENGTPP_DBL_NUM_INDEX_TBL) == ENGTPP_DBL_NUM_INDEX_TBLLEN);

// Two-byte symbols and Greek letters read by name; byte order.
inline constexpr StrMapRec ENGTPP_DBL_SYMBOL_TBL[] = {
    {"\xA1\xBE", "plus or minus"},
    {"\xA1\xC0", "divided by"},
    {"\xA1\xC1", "not equal"},
    {"\xA1\xC2", "equal or less than"},
    {"\xA1\xC3", "equal or more than"},
    {"\xA1\xC4", "infinite"},
    {"\xA1\xC5", "so"},
    {"\xA1\xCE", "male"},
    {"\xA1\xCF", "female"},
    {"\xA1\xD7", "section"},
    {"\xA1\xFA", "union"},
    {"\xA1\xFB", "intersection"},
    {"\xA1\xFC", "and"},
    {"\xA1\xFD", "or"},
    {"\xA1\xFE", "not"},
    {"\xA2\xA3", "all"},
    {"\xA2\xA4", "some"},
    {"\xA2\xCE", "telephone"},
    {"\xA2\xCF", "telephone"},
    {"\xA2\xE0", "number"},
    {"\xA2\xE1", "corporation"},
    {"\xA2\xE2", "trademark"},
    {"\xA2\xE3", "A M"},
    {"\xA2\xE4", "P M"},
    {"\xA2\xE5", "telephone"},
    {"\xA2\xE7", "Registered Trademark"},
    {"\xA5\xC1", "alpha"},
    {"\xA5\xC2", "beta"},
    {"\xA5\xC3", "gamma"},
    {"\xA5\xC4", "delta"},
    {"\xA5\xC5", "epsilon"},
    {"\xA5\xC6", "zeta"},
    {"\xA5\xC7", "eta"},
    {"\xA5\xC8", "theta"},
    {"\xA5\xC9", "iota"},
    {"\xA5\xCA", "kappa"},
    {"\xA5\xCB", "lambda"},
    {"\xA5\xCC", "mu"},
    {"\xA5\xCD", "nu"},
    {"\xA5\xCE", "xi"},
    {"\xA5\xCF", "omicron"},
    {"\xA5\xD0", "pi"},
    {"\xA5\xD1", "rho"},
    {"\xA5\xD2", "sigma"},
    {"\xA5\xD3", "tau"},
    {"\xA5\xD4", "upsilon"},
    {"\xA5\xD5", "phi"},
    {"\xA5\xD6", "chi"},
    {"\xA5\xD7", "psi"},
    {"\xA5\xD8", "omega"},
    {"\xA5\xE1", "alpha"},
    {"\xA5\xE2", "beta"},
    {"\xA5\xE3", "gamma"},
    {"\xA5\xE4", "delta"},
    {"\xA5\xE5", "epsilon"},
    {"\xA5\xE6", "zeta"},
    {"\xA5\xE7", "eta"},
    {"\xA5\xE8", "theta"},
    {"\xA5\xE9", "iota"},
    {"\xA5\xEA", "kappa"},
    {"\xA5\xEB", "lambda"},
    {"\xA5\xEC", "mu"},
    {"\xA5\xED", "nu"},
    {"\xA5\xEE", "xi"},
    {"\xA5\xEF", "omicron"},
    {"\xA5\xF0", "pi"},
    {"\xA5\xF1", "rho"},
    {"\xA5\xF2", "sigma"},
    {"\xA5\xF3", "tau"},
    {"\xA5\xF4", "upsilon"},
    {"\xA5\xF5", "phi"},
    {"\xA5\xF6", "chi"},
    {"\xA5\xF7", "psi"},
    {"\xA5\xF8", "omega"},
};
// The two Greek alphabets lie 0x20 apart in the second byte and share their names: 0xA5 0xC1 and
// 0xA5 0xE1 are both "alpha". They also share the lead byte 0xA5 with ENGTPP_DBL_NUM_INDEX_TBL,
// whose second bytes end at 0xB9, below the 0xC1 where the letters start.
inline constexpr int32_t ENGTPP_DBL_SYMBOL_TBLLEN = 74;
static_assert(std::size(ENGTPP_DBL_SYMBOL_TBL) == ENGTPP_DBL_SYMBOL_TBLLEN);

// Single Windows-1252 symbols read by name; byte order.
inline constexpr StrMapRec ENGTPP_HIGH_SYM_TBL[] = {
    {"\xA1", "exclamation mark"}, {"\xA9", "copyright"}, {"\xAD", "dash"},
    {"\xAE", "registered trademark"}, {"\xB0", "degree"}, {"\xB1", "plus-minus"},
    {"\xB5", "micro"}, {"\xD7", "multiplication"}, {"\xF7", "division"},
};
inline constexpr int32_t ENGTPP_HIGH_SYM_TBLLEN = 9;
static_assert(std::size(ENGTPP_HIGH_SYM_TBL) == ENGTPP_HIGH_SYM_TBLLEN);

// Fraction signs; byte order.
inline constexpr StrMapRec ENGTPP_FRACTION_TBL[] = {
    {"\xA8\xF6", "one half"},      {"\xA8\xF7", "one third"},     {"\xA8\xF8", "two thirds"},
    {"\xA8\xF9", "one quarter"},   {"\xA8\xFA", "three quarters"}, {"\xA8\xFB", "one eighth"},
    {"\xA8\xFC", "three eighths"}, {"\xA8\xFD", "five eighths"},  {"\xA8\xFE", "seven eighths"},
    {"\xBC", "one quarter"},       {"\xBD", "one half"},          {"\xBE", "three quarters"},
};
// The two-byte rows go on where the numbers under 0xA8 end: 0xF5 is "fifteen" there, 0xF6 is "one
// half" here. The halves and quarters have a single-byte key as well (0xBD is also "one half"), so
// a change of wording needs both rows.
inline constexpr int32_t ENGTPP_FRACTION_TBLLEN = 12;
static_assert(std::size(ENGTPP_FRACTION_TBL) == ENGTPP_FRACTION_TBLLEN);

// Powers written before a unit; case-insensitive.
inline constexpr StrMapRec ENGTPP_SUPERSCRIPTION_TBL[] = {
    {"cu", "cubic"}, {"cubic", "cubic"}, {"sq", "square"}, {"square", "square"},
};
// The full words map to themselves, so one look-up serves both spellings: "sq" and "square" both
// give "square". A key sorts before a longer one that begins with it, hence "cu" ahead of "cubic".
inline constexpr int32_t ENGTPP_SUPERSCRIPTION_TBLLEN = 4;
static_assert(std::size(ENGTPP_SUPERSCRIPTION_TBL) == ENGTPP_SUPERSCRIPTION_TBLLEN);

// ---------------------------------------------------------------------------
// Abbreviations.

// Common abbreviations; case-insensitive.
inline constexpr StrMapRec ENGTPP_COMMON_ABBR_TBL[] = {
    {"401(K)", "four oh one K"},
    {"401K", "four oh one K"},
    {"acctg", "accounting"},
    {"aka", "also known as"},
    {"approx", "approximately"},
    {"appt", "appointment"},
    {"avg", "average"},
    {"bbq", "barbeque"},
    {"bdrm", "bedroom"},
    {"bldg", "building"},
    {"blvd", "Boulevard"},
    {"bros", "brothers"},
    {"c.f", "compare"},
    {"cond", "condition"},
    {"corp", "corporation"},
    {"ctrl", "control"},
    {"cyl", "cylinder"},
    {"dept", "department"},
    {"e.a", "each"},
    {"e.g", "for example"},
    {"etc", "etcetera"},
    {"guar", "guarantee"},
    {"h.q", "headquarters"},
    {"hdqrs", "headquarters"},
    {"hq", "headquarters"},
    {"i.e", "that is"},
    {"inc", "incorporated"},
    {"int'l", "international"},
    {"jr", "junior"},
    {"ltd", "limited"},
    {"maint", "maintenance"},
    {"mgmt", "management"},
    {"mktg", "marketing"},
    {"p.a", "per annum"},
    {"pkg", "package"},
    {"pts", "points"},
    {"q&a", "Q and A"},
    {"qoq", "quarter over quarter"},
    {"qty", "quantity"},
    {"rebs", "rebounds"},
    {"rte", "Route"},
    {"tsp", "teaspoon"},
    {"univ", "university"},
    {"utd", "United"},
    {"v.s", "versus"},
    {"vs", "versus"},
    {"xmas", "Christmas"},
    {"yld", "yield"},
    {"yoy", "year over year"},
};
// No key ends in a period, though inner ones stay: "e.g." is stored as "e.g", so the final period
// has to be off the text before the search. Signs sort below letters, which puts "h.q" before
// "hdqrs" and "401(K)" before "401K".
inline constexpr int32_t ENGTPP_COMMON_ABBR_TBLLEN = 49;
static_assert(std::size(ENGTPP_COMMON_ABBR_TBL) == ENGTPP_COMMON_ABBR_TBLLEN);

// Abbreviations read only as written; case-sensitive.
inline constexpr StrMapRec ENGTPP_COMMON_ABBR_CS_TBL[] = {
    {"Btw", "by the way"}, {"EADS", "E.A.D.S"},  {"ING", "I.N.G"},          {"Mrs.", "Misses"},
    {"NYSE", "New York Stock Exchange"},          {"S&P", "S and P"},        {"S.&P.", "S and P"},
    {"Sec.", "secretary"}, {"WWI", "World War One"}, {"WWII", "World War Two"}, {"btw", "by the way"},
    {"ca.", "circa"},      {"pcm", "per calendar month"}, {"pp", "per person"},
};
// A final period is part of the key here: "Sec." matches, "Sec" does not. Capitals come before
// small letters in byte order, so "Btw" is the first row while "btw" follows "WWII"; sorting the
// rows without regard to case would break the search.
inline constexpr int32_t ENGTPP_COMMON_ABBR_CS_TBLLEN = 14;
static_assert(std::size(ENGTPP_COMMON_ABBR_CS_TBL) == ENGTPP_COMMON_ABBR_CS_TBLLEN);

// ---------------------------------------------------------------------------
// Titles and names.

// Title abbreviations; case-insensitive.
inline constexpr StrMapRec ENGTPP_TITLE_ABBR_TBL[] = {
    {"adm", "admiral"},        {"ald", "alderman"},     {"amb", "ambassador"},  {"atty", "attorney"},
    {"brig", "brigadier"},     {"capt", "captain"},     {"cmd", "commander"},   {"col", "colonel"},
    {"cpl", "corporal"},       {"dr", "doctor"},        {"ens", "ensign"},      {"gen", "general"},
    {"gov", "governor"},       {"hon", "honorable"},    {"jr", "junior"},       {"jun", "junior"},
    {"lieut", "lieutenant"},   {"lt", "lieutenant"},    {"maj", "major"},       {"mgmt", "management"},
    {"mgr", "manager"},        {"mngr", "monsignor"},   {"monsig", "monsignor"}, {"mr", "mister"},
    {"mrs", "misses"},         {"ms", "miz"},           {"msgr", "monsignor"},  {"pfc", "PFC"},
    {"pres", "president"},     {"prof", "professor"},   {"pvt", "private"},     {"rep", "representative"},
    {"repub", "republican"},   {"rev", "reverend"},     {"sec", "secretary"},   {"secy", "secretary"},
    {"sen", "senator"},        {"sergt", "sergeant"},   {"sgt", "sergeant"},    {"sgts", "sergeants"},
    {"sr", "senior"},          {"st", "saint"},
};
// The keys carry no period, so "Dr." is found only once its period is off. "jr" and "mgmt" also
// have rows in ENGTPP_COMMON_ABBR_TBL with the same expansions; a change belongs in both, or the
// reading depends on which table is searched.
inline constexpr int32_t ENGTPP_TITLE_ABBR_TBLLEN = 42;
static_assert(std::size(ENGTPP_TITLE_ABBR_TBL) == ENGTPP_TITLE_ABBR_TBLLEN);

// Written titles; case-insensitive.
inline constexpr const char* ENGTPP_TITLE_FULL_TBL[] = {
    "administrator", "admiral",  "ambassador", "attorney",  "brigadier",  "captain",   "colonel",
    "commander",     "corporal", "doctor",     "ensign",    "general",    "governor",  "honorable",
    "king",          "lieutenant", "major",    "management", "manager",   "misses",    "mister",
    "miz",           "monsignor", "president", "private",   "professor",  "republican", "reverend",
    "saint",         "secretary", "senator",   "senior",    "sergeant",
};
// These rows have no replacement text, so a hit only tells that the word is a title. The list is
// not simply the expansions of ENGTPP_TITLE_ABBR_TBL: "king" has no abbreviation there, and
// "alderman" and "representative" are missing here.
inline constexpr int32_t ENGTPP_TITLE_FULL_TBLLEN = 33;
static_assert(std::size(ENGTPP_TITLE_FULL_TBL) == ENGTPP_TITLE_FULL_TBLLEN);

// Abbreviations after a name; case-insensitive ("Jnr" before "Jr").
inline constexpr StrMapRec ENGTPP_TITLE_TAIL_ABBR_TBL[] = {
    {"Esq", "Esquire"}, {"Esqr", "Esquire"}, {"Jnr", "Junior"}, {"Jr", "Junior"}, {"Snr", "Senior"}, {"Sr", "Senior"},
};
// The expansions are capitalised, "Junior" for "Jr", while ENGTPP_TITLE_ABBR_TBL gives "junior"
// for the same key; a case-sensitive comparison of the two results fails.
inline constexpr int32_t ENGTPP_TITLE_TAIL_ABBR_TBLLEN = 6;
static_assert(std::size(ENGTPP_TITLE_TAIL_ABBR_TBL) == ENGTPP_TITLE_TAIL_ABBR_TBLLEN);

// Holds the distinct expansions of the abbreviation table above, whose six rows come down to these
// three words. A new expansion there needs a row here if the written-out form is to be found too.
inline constexpr const char* ENGTPP_TITLE_TAIL_FULL_TBL[] = {"Esquire", "Junior", "Senior"};
inline constexpr int32_t ENGTPP_TITLE_TAIL_FULL_TBLLEN = 3;
static_assert(std::size(ENGTPP_TITLE_TAIL_FULL_TBL) == ENGTPP_TITLE_TAIL_FULL_TBLLEN);

// Abbreviated given names; case-insensitive.
inline constexpr StrMapRec ENGTPP_PN_ABBR_TBL[] = {
    {"Chas", "Charles"}, {"Danl", "Daniel"},    {"Edw", "Edward"}, {"Fred", "Frederick"},
    {"Fredk", "Frederick"}, {"Geo", "George"}, {"Gil", "Gilbert"}, {"Jas", "James"},
    {"Jos", "Joseph"},   {"Robt", "Robert"},    {"Thos", "Thomas"}, {"Wm", "William"},
};
// "Fred" sorts before "Fredk" because it is the beginning of it, and both lead to "Frederick". As
// with the titles, the keys are stored without a period.
inline constexpr int32_t ENGTPP_PN_ABBR_TBLLEN = 12;
static_assert(std::size(ENGTPP_PN_ABBR_TBL) == ENGTPP_PN_ABBR_TBLLEN);

// ---------------------------------------------------------------------------
// Word lists; case-insensitive.

// Words written after an apostrophe ("'cause").
inline constexpr const char* ENGTPP_CONJ_WITH_APOS_TBL[] = {"ave", "cause", "cos", "em", "tis"};
// The apostrophe is not part of the key: for "'tis" the text to search is "tis".
inline constexpr int32_t ENGTPP_CONJ_WITH_APOS_TBLLEN = 5;
static_assert(std::size(ENGTPP_CONJ_WITH_APOS_TBL) == ENGTPP_CONJ_WITH_APOS_TBLLEN);

// Words around a game score.
inline constexpr const char* ENGTPP_SCORE_CLUE_TBL[] = {"game", "odds", "point", "ratio", "run", "score"};
// Singular forms only: a whole-word comparison finds "point" but not "points", so a plural has to
// lose its ending first or get a row of its own.
inline constexpr int32_t ENGTPP_SCORE_CLUE_TBLLEN = 6;
static_assert(std::size(ENGTPP_SCORE_CLUE_TBL) == ENGTPP_SCORE_CLUE_TBLLEN);

// Words before a telephone number ("call 911"), and the extension words
// after one.
inline constexpr const char* ENGTPP_TELEPHONE_CLUE_TBL[] = {
    "call", "called", "calls", "cell", "dial", "dialed", "dials", "fax", "mobile", "number", "phone", "ring",
    "telephone",
};
// Inflected forms have rows of their own, such as "dial", "dialed" and "dials". A form that is not
// listed, such as "phones", does not match by itself.
inline constexpr int32_t ENGTPP_TELEPHONE_CLUE_TBLLEN = 13;
static_assert(std::size(ENGTPP_TELEPHONE_CLUE_TBL) == ENGTPP_TELEPHONE_CLUE_TBLLEN);
inline constexpr const char* ENGTPP_TELEPHONE_EXT_TBL[] = {"ex", "ext", "x", "xt"};
// "ex" is the beginning of "ext" and "x" of "xt", so a match has to cover the whole word;
// comparing only the key's length would take "ext" for "ex".
inline constexpr int32_t ENGTPP_TELEPHONE_EXT_TBLLEN = 4;
static_assert(std::size(ENGTPP_TELEPHONE_EXT_TBL) == ENGTPP_TELEPHONE_EXT_TBLLEN);

// Words around a fraction in a recipe.
inline constexpr const char* ENGTPP_FRACTION_CLUE_TBL[] = {"cup",      "cups",      "tablespoon",
                                                           "tablespoons", "teaspoon", "teaspoons"};
// Singular and plural are both listed, so the word can be searched as written, with no ending
// removed.
inline constexpr int32_t ENGTPP_FRACTION_CLUE_TBLLEN = 6;
static_assert(std::size(ENGTPP_FRACTION_CLUE_TBL) == ENGTPP_FRACTION_CLUE_TBLLEN);

// Street-name prefixes; case-insensitive.
inline constexpr StrMapRec ENGTPP_STREET_PREFIX_ABBR_TBL[] = {{"FT", "Fort"}, {"MT", "Mount"}, {"ST", "Saint"}};
// "ST" gives "Saint" here because it stands before the name; this table has no reading as
// "street".
inline constexpr int32_t ENGTPP_STREET_PREFIX_ABBR_TBLLEN = 3;
static_assert(std::size(ENGTPP_STREET_PREFIX_ABBR_TBL) == ENGTPP_STREET_PREFIX_ABBR_TBLLEN);

// Post-office box phrases; case-insensitive.
inline constexpr const char* ENGTPP_POB_TBL[] = {"Post Office Box", "Postoffice Box"};
// The keys are whole phrases with single blanks, so the words have to be joined in that way before
// the search. The blank sorts below letters, which puts "Post Office Box" before "Postoffice Box":
// they differ first at the fifth character, a blank against an "o".
inline constexpr int32_t ENGTPP_POB_TBLLEN = 2;
static_assert(std::size(ENGTPP_POB_TBL) == ENGTPP_POB_TBLLEN);

}  // namespace qx::eng
