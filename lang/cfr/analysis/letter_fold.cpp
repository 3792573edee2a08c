/*
 * Turns Windows-1252 French text into lower-case, folded or packed forms, one byte at a time. The
 * three word converters first pass each byte through LowerFrenchByte, so the fold tables and key
 * rows are looked up with French capitals already made small. The class and fold tables are built
 * at compile time from the literals below and stay constant, so no call leaves state behind for
 * another. Callers supply the output buffers, and each writer keeps one byte back for the closing
 * NUL.
 */
#include "lang/cfr/analysis/letter_fold.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/runtime/zr_clib.h"

namespace qx::cfr {
namespace {

using std::string_view;

// Capitals that LowerFrenchByte moves to a small letter. Except for 0x8C and 0x9F, each must have
// its small form exactly 0x20 higher, because that is how it is computed.
constexpr string_view kCapitals = "\x8C\x9F\xC0\xC2\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCE\xCF\xD1\xD4\xD6\xD9\xDB\xDC";
constexpr string_view kSmalls = "\x9C\xE0\xE2\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEE\xEF\xF1\xF4\xF6\xF9\xFB\xFC\xFF";
constexpr string_view kSymbols = "\x80\x83\x89\x92\x96\x97\xA2\xA3\xA5\xA9\xAB\xAE\xB0\xB1\xB2\xB3\xB5\xB7\xBB\xBC\xBD\xBE\xD7\xF7";

// Bytes in none of the three lists keep class 0, for example 0xC1. The cast matters where char is
// signed: 0xC0 would otherwise give a negative index. A listed byte below 0x80 would index outside
// the table and stop the build.
consteval std::array<uint8_t, 128> BuildHighAscii() {
  std::array<uint8_t, 128> table{};
  for (const char c : kCapitals) table[static_cast<uint8_t>(c) - 0x80U] = kHighCapital;
  for (const char c : kSmalls) table[static_cast<uint8_t>(c) - 0x80U] = kHighSmall;
  for (const char c : kSymbols) table[static_cast<uint8_t>(c) - 0x80U] = kHighSymbol;
  return table;
}

constexpr uint8_t kSmallOE = 0x9C;   // œ
constexpr uint8_t kSmallAE = 0xE6;   // æ
constexpr uint8_t kSmallEAcute = 0xE9;  // é

// Base letters of the accented letters (0 for none), for HighAlpha2Alpha;
// French-only letters excluded for HighAlpha2French.
struct Fold {
  uint8_t from;
  char to;
  bool french;  // a letter French uses (HighAlpha2French leaves it)
};
// Œ, œ, Æ and æ have no row because one byte cannot hold their two letters; ConvertHighAlpha2Alpha
// spells out the small ones itself. Row order does not matter, as BuildFolds places each row by
// its `from` byte.
constexpr Fold kFolds[] = {
    {0x8A, 'S', false}, {0x8E, 'Z', false}, {0x9A, 's', false}, {0x9E, 'z', false},
    {0xC0, 'A', true},  {0xC1, 'A', false}, {0xC2, 'A', true},  {0xC3, 'A', false}, {0xC4, 'A', true},
    {0xC5, 'A', true},  {0xC7, 'C', true},  {0xC8, 'E', true},  {0xC9, 'E', true},  {0xCA, 'E', true},
    {0xCB, 'E', true},  {0xCC, 'I', false}, {0xCD, 'I', false}, {0xCE, 'I', true},  {0xCF, 'I', true},
    {0xD1, 'N', true},  {0xD2, 'O', false}, {0xD3, 'O', false}, {0xD4, 'O', true},  {0xD5, 'O', false},
    {0xD6, 'O', true},  {0xD8, 'O', false}, {0xD9, 'U', true},  {0xDA, 'U', false}, {0xDB, 'U', true},
    {0xDC, 'U', true},  {0x9F, 'Y', true},  {0xDD, 'Y', false}, {0xE0, 'a', true},  {0xE1, 'a', false},
    {0xE2, 'a', true},  {0xE3, 'a', false}, {0xE4, 'a', true},  {0xE5, 'a', true},  {0xE7, 'c', true},
    {0xE8, 'e', true},  {0xE9, 'e', true},  {0xEA, 'e', true},  {0xEB, 'e', true},  {0xEC, 'i', false},
    {0xED, 'i', false}, {0xEE, 'i', true},  {0xEF, 'i', true},  {0xF1, 'n', true},  {0xF2, 'o', false},
    {0xF3, 'o', false}, {0xF4, 'o', true},  {0xF5, 'o', false}, {0xF6, 'o', true},  {0xF8, 'o', false},
    {0xF9, 'u', true},  {0xFA, 'u', false}, {0xFB, 'u', true},  {0xFC, 'u', true},  {0xFD, 'y', false},
    {0xFF, 'y', true},
};

struct FoldTables {
  std::array<uint8_t, 256> any{};     // HighAlpha2Alpha
  std::array<uint8_t, 256> french{};  // HighAlpha2French
};
consteval FoldTables BuildFolds() {
  FoldTables tables{};
  // Every byte first maps to itself, then the rows with `french` false overwrite theirs. So 0xEC
  // becomes 'i' in both tables, while 0xE9 becomes 'e' in `any` but stays 0xE9 in `french`.
  for (int c = 0; c < 256; ++c) tables.french[static_cast<size_t>(c)] = static_cast<uint8_t>(c);
  for (const Fold& fold : kFolds) {
    tables.any[fold.from] = static_cast<uint8_t>(fold.to);
    if (!fold.french) tables.french[fold.from] = static_cast<uint8_t>(fold.to);
  }
  return tables;
}
constexpr FoldTables kFoldTables = BuildFolds();

// The key byte of a packed row.
constexpr char KeyByte(int row) { return static_cast<char>((row + 1) | 0x80); }

// The row of a letter pair among rows 0 to 104, or -1.
int PairRow(uint8_t first, uint8_t second) {
  const char pair[3] = {static_cast<char>(first), static_cast<char>(second), '\0'};
  const auto* const begin = CONVERTKEY_TBL;
  const auto* const end = CONVERTKEY_TBL + kConvertKeyPairRows;
  // The binary search needs the pair rows in strcmp order, which compares bytes as unsigned:
  // "t\xE9" therefore comes after "tr". A pair out of order could be missed, and its letters would
  // then be packed differently.
  const auto* const found = std::lower_bound(begin, end, pair, [](const char(&row)[3], const char* key) {
    return std::strcmp(row, key) < 0;
  });
  return found != end && std::strcmp(*found, pair) == 0 ? static_cast<int>(found - begin) : -1;
}

// The row of a single accented letter among rows 105 to 126, or -1.
int SingleRow(uint8_t letter) {
  for (int row = kConvertKeyPairRows; row < CONVERTKEY_TBLLEN; ++row) {
    // The test for a one-letter row passes over rows 114 and 115, which also begin with é, so a
    // lone é gives row 113.
    if (static_cast<uint8_t>(CONVERTKEY_TBL[row][0]) == letter && CONVERTKEY_TBL[row][1] == '\0') return row;
  }
  return -1;
}

}  // namespace

// The header's extern declaration gives this constant external linkage, which constexpr alone
// would not.
constexpr std::array<uint8_t, 128> ValidHighAscii = BuildHighAscii();

// A row's position is its key byte, so inserting, removing or moving a row changes the keys of
// words that use the later ones. The row counts and kConvertKeyRowER in the header must agree with
// this layout.
const char CONVERTKEY_TBL[CONVERTKEY_TBLLEN][3] = {
    "ab", "ac", "ag", "ai", "al", "am", "an", "ap", "ar", "as", "at", "au", "ba", "bi", "bl", "ca",
    "ce", "ch", "ci", "co", "ct", "de", "di", "d\xE9", "el", "em", "en", "er", "es", "et", "eu", "ge",
    "gi", "gr", "ha", "he", "hi", "ho", "ia", "ic", "id", "ie", "il", "in", "io", "iq", "ir", "is",
    "it", "la", "le", "li", "ll", "lo", "ma", "me", "mi", "mo", "na", "nc", "nd", "ne", "ni", "nn",
    "no", "nt", "oc", "og", "ol", "om", "on", "op", "or", "os", "ot", "ou", "pa", "pe", "ph", "pi",
    "po", "pr", "qu", "ra", "re", "ri", "ro", "r\xE9", "sa", "se", "si", "so", "ss", "st", "ta", "te",
    "th", "ti", "to", "tr", "t\xE9", "ue", "ul", "ur", "us",
    "\x9C", "\xE0", "\xE2", "\xE4", "\xE5", "\xE6", "\xE7", "\xE8", "\xE9", "\xE9r", "\xE9t",
    "\xEA", "\xEB", "\xEE", "\xEF", "\xF1", "\xF4", "\xF6", "\xF9", "\xFB", "\xFC", "\xFF",
};

uint8_t HighAsciiClass(uint8_t byte) { return byte >= 0x80 ? ValidHighAscii[byte - 0x80U] : 0; }

uint8_t LowerFrenchByte(uint8_t byte) {
  if (HighAsciiClass(byte) == kHighCapital) {
    if (byte == 0x8C) return kSmallOE;  // Œ
    if (byte == 0x9F) return 0xFF;      // Ÿ
    // For example É, 0xC9, becomes 0xE9. The multiplication sign 0xD7 lies among the capitals but
    // has the symbol class, so it does not get here.
    return static_cast<uint8_t>(byte + 0x20);
  }
  // The table is offset by 128, so the entry for byte 'A' is at 65 + 128 = 193.
  if (byte >= 'A' && byte <= 'Z') return static_cast<uint8_t>(zr_buffer_tolower[byte + 128]);
  return byte;
}

char* ToAllLower(char* out, size_t capacity, const char* text) {
  if (text == nullptr || text[0] == '\0' || out == nullptr || capacity == 0) return nullptr;
  size_t i = 0;
  // Each byte is read before the same position is written, so `out` may be `text` itself. With a
  // capacity of 1 the loop does not run and the result is an empty string, not null.
  for (; text[i] != '\0' && i + 1 < capacity; ++i) {
    out[i] = static_cast<char>(LowerFrenchByte(static_cast<uint8_t>(text[i])));
  }
  out[i] = '\0';
  return out;
}

int32_t IsAllUpper(const char* text) {
  if (text == nullptr || text[0] == '\0') return 0;
  for (const char* c = text; *c != '\0'; ++c) {
    // The second test rejects accented capitals such as 0xC9 whatever the character table says
    // about them.
    if ((zr_chartype_table[static_cast<uint8_t>(*c) + 128] & ZR_CT_UPPER) == 0 || static_cast<uint8_t>(*c) >= 0x80) {
      return 0;
    }
  }
  return 1;
}

uint8_t HighAlpha2French(uint8_t ch) { return kFoldTables.french[ch]; }

uint8_t HighAlpha2Alpha(int32_t ch) { return kFoldTables.any[static_cast<uint8_t>(ch & 0xFF)]; }

int32_t Alpha2AlphaTableIndex(int32_t ch, int32_t flag) {
  const auto letter = static_cast<uint8_t>(ch & 0xFF);
  // Both arguments count by their low byte alone: a flag of 0x100 passes as 0, and a `ch` of 0x161
  // is read as 'a' and gives 0.
  if ((flag & 0xFF) != 0 || letter < 'a' || letter > 'z') return -1;
  return letter - 'a';
}

size_t ConvertHighAlpha2Alpha(char* out, size_t capacity, const char* word) {
  if (out == nullptr || capacity == 0) return 0;
  size_t length = 0;
  // Refuses a character once only the NUL's place is left, so `length` stays below `capacity` and
  // the terminator after the loop fits.
  const auto put = [&](char c) {
    if (length + 1 >= capacity) return false;
    out[length++] = c;
    return true;
  };
  for (const char* c = word; c != nullptr && *c != '\0'; ++c) {
    const uint8_t lower = LowerFrenchByte(static_cast<uint8_t>(*c));
    bool fits = true;
    if (HighAsciiClass(lower) != kHighSmall) {
      fits = put(static_cast<char>(lower));
    } else if (lower == kSmallOE) {
      // The two letters are stored separately, so a full buffer can split them: "cœur" with
      // capacity 3 gives "co" and length 2. This branch and the one for æ must come before the
      // table lookup, whose 0 for these letters would end the string early.
      fits = put('o') && put('e');
    } else if (lower == kSmallAE) {
      fits = put('a') && put('e');
    } else {
      fits = put(static_cast<char>(HighAlpha2Alpha(lower)));
    }
    if (!fits) break;
  }
  out[length] = '\0';
  return length;
}

size_t ConvertHighAlpha2French(char* out, size_t capacity, const char* word) {
  if (out == nullptr || capacity == 0) return 0;
  size_t length = 0;
  // One byte in gives one byte out, so œ and æ stay single here and the result is no longer than
  // the word. A word too long for the buffer is cut without a sign in the return value.
  for (const char* c = word; c != nullptr && *c != '\0' && length + 1 < capacity; ++c) {
    out[length++] = static_cast<char>(HighAlpha2French(LowerFrenchByte(static_cast<uint8_t>(*c))));
  }
  out[length] = '\0';
  return length;
}

// Packs greedily from left to right: a listed pair first, then é before r, then a single accented
// letter, else the lowered byte itself. "série" gives 's', 0xF3 for "ér", 0xD6 for "ri" and 'e',
// so it returns 4. A null or empty word gives an empty key and 0.
int32_t ConvertKeyWord(const char* word, char* key, size_t capacity) {
  if (key == nullptr || capacity == 0) return -1;
  key[0] = '\0';
  if (word == nullptr) return 0;
  size_t length = 0;
  const size_t size = std::strlen(word);
  for (size_t at = 0; at < size;) {
    const uint8_t c = LowerFrenchByte(static_cast<uint8_t>(word[at]));
    // The 0 after the last letter marks that no pair can start there.
    const uint8_t d = at + 1 < size ? LowerFrenchByte(static_cast<uint8_t>(word[at + 1])) : 0;
    char out = static_cast<char>(c);
    size_t step = 1;
    if (const int pair = d != 0 ? PairRow(c, d) : -1; pair >= 0) {
      out = KeyByte(pair);
      step = 2;
    } else if (c == kSmallEAcute && d == 'r') {
      // The r is read again at the next position.
      out = KeyByte(kConvertKeyRowER);
    } else if (const int single = SingleRow(c); single >= 0) {
      out = KeyByte(single);
    }
    if (length + 1 >= capacity) {
      // The key is emptied rather than left cut short, since a shortened key could match that of
      // another word.
      key[0] = '\0';
      return -1;
    }
    key[length++] = out;
    // Only a listed pair moves on by two. After "ér" the step stays 1, which lets the r open the
    // next pair, as in "ri" of "série".
    at += step;
  }
  key[length] = '\0';
  return static_cast<int32_t>(length);
}

}  // namespace qx::cfr
