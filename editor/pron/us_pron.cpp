// The US English pronunciation scheme: the 58-button keyboard of the
// phonetic font and the converter of typed text into US phone names.
//
// In the US font every vowel exists as three characters, one per stress
// level; the converter reads the text in two passes. The first pass turns
// characters (and the pairs that form diphthongs, long vowels and r-coloured
// vowels) into items; the second rewrites items by their neighbours (final
// glides, AH before R, a vowel before ER, syllabic L, M and N).
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/pron/pron_scheme.h"

namespace qx::editor {
namespace {

// The first-pass result is read back from a copy of this many characters;
// a text whose first pass does not fit is refused.
constexpr size_t kFirstPassLimit = 259;

// A vowel character: its row of the vowel table and its stress digit.
struct VowelChar {
  int row = 0;  // 1..10, 0 when the character is not a vowel of the table
  char stress = '0';
};

VowelChar VowelOf(char c) {
  // Rows 1 to 10, columns stress 0, 1 and 2.
  static constexpr std::array<std::array<char, 3>, 10> kRows = {{
      {'!', '1', 'Q'},
      {'#', '3', 'S'},
      {'F', '6', 'V'},
      {'e', '9', 'Y'},
      {'o', ';', '['},
      {'i', ':', 'Z'},
      {'u', '<', '\\'},
      {'(', '8', 'X'},
      {'%', '5', 'U'},
      {'\'', '7', 'W'},
  }};
  for (size_t row = 0; row < kRows.size(); ++row) {
    for (size_t column = 0; column < 3; ++column) {
      if (kRows[row][column] == c) return {static_cast<int>(row) + 1, static_cast<char>('0' + column)};
    }
  }
  return {};
}

// The phone of a vowel row when it forms no pair.
std::string_view RowPhone(int row) {
  static constexpr std::array<std::string_view, 10> kPhones = {"AA", "AO", "EH", "EH", "AO",
                                                               "IH", "UH", "AE", "AH", "AH"};
  return kPhones[static_cast<size_t>(row - 1)];
}

// The phone of a consonant character, empty when the character is none.
std::string_view ConsonantOf(char c) {
  switch (c) {
    case 'b': return "B";
    case 'd': return "D";
    case 'f': return "F";
    case 'g': return "G";
    case 'h': return "HH";
    case 'j': return "Y";
    case 'k': return "K";
    case 'l': return "L";
    case 'm': return "M";
    case 'n': return "N";
    case 'p': return "P";
    case 'r': return "R";
    case 's': return "S";
    case 't': return "T";
    case 'v': return "V";
    case 'w': return "W";
    case 'A': return "CH";
    case 'B': return "JH";
    case '*': return "TH";
    case '+': return "DH";
    case ',': return "SH";
    case '-': return "ZH";
    case '.': return "NG";
    case 'z': return "Z";
    default: return {};
  }
}

// The characters that count as vowels for the schwa before "r": the thirty
// vowel characters, the schwa itself and the length mark.
bool InVowelSet(char c) { return VowelOf(c).row != 0 || c == '>' || c == '='; }

// First pass: characters into items. nullopt for a refused character or a
// length mark that no vowel takes.
std::optional<std::vector<std::string>> FirstPass(std::string_view text) {
  std::vector<std::string> items;
  size_t first_pass_size = 0;
  const auto at = [&text](size_t i) { return i < text.size() ? text[i] : '\0'; };
  const auto put = [&items, &first_pass_size](std::string item) {
    first_pass_size += item.size() + 1;
    items.push_back(std::move(item));
  };
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ') {
      put("#");
      while (i < text.size() && text[i] == ' ') ++i;
    } else if (const std::string_view consonant = ConsonantOf(c); !consonant.empty()) {
      put(std::string(consonant));
      ++i;
    } else if (c == ']' || c == '^') {
      ++i;
    } else if (const VowelChar vowel = VowelOf(c); vowel.row != 0) {
      const char next = at(i + 1);
      const char after = at(i + 2);
      const int row = vowel.row;
      std::string_view phone = RowPhone(row);
      size_t taken = 1;
      if (row <= 4 && next == 'i' && after != '=') {
        static constexpr std::array<std::string_view, 4> kWithI = {"AY", "OY", "EY", "EY"};
        phone = kWithI[static_cast<size_t>(row - 1)];
        taken = 2;
      } else if ((row == 1 || row == 5) && next == 'u' && after != '=') {
        phone = row == 1 ? "AW" : "OW";
        taken = 2;
      } else if (row == 6 || row == 7) {
        if (next == '=') {
          phone = row == 6 ? "IY" : "UW";
          taken = 2;
        }
      } else if (row == 9 || row == 10) {
        if (next == 'r') {
          phone = "ER";
          taken = 2;
        } else if (next == '=' && after == 'r') {
          phone = "ER";
          taken = 3;
        } else if (next == '=') {
          taken = 2;
        }
      } else if (next == '=') {
        // Rows 1 to 5 and 8 without a pair: the length mark changes nothing.
        taken = 2;
      }
      put(std::string(phone) + vowel.stress);
      i += taken;
    } else if (c == '>') {
      const char next = at(i + 1);
      const char after = at(i + 2);
      if (next == '=' && after == 'r') {
        put("ER0");
        i += 3;
      } else if (next == '=') {
        put("AH0");
        i += 2;
      } else if (next == 'r') {
        put(i > 0 && InVowelSet(text[i - 1]) ? "R" : "ER0");
        i += 2;
      } else {
        put("AH0");
        ++i;
      }
    } else {
      return std::nullopt;
    }
  }
  if (first_pass_size > kFirstPassLimit) return std::nullopt;
  return items;
}

bool IsVowelItem(std::string_view item) {
  return !item.empty() && item.back() >= '0' && item.back() <= '2';
}

// The item's name without its stress digit.
std::string_view NameOf(std::string_view item) {
  return IsVowelItem(item) ? item.substr(0, item.size() - 1) : item;
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  for (const std::string_view n : names) {
    if (name == n) return true;
  }
  return false;
}

// Second pass: items rewritten by their neighbours, each written with a
// blank after it.
std::string SecondPass(const std::vector<std::string>& items) {
  std::string out;
  const auto write = [&out](std::string_view item) {
    out += item;
    out += ' ';
  };
  const size_t n = items.size();
  for (size_t k = 0; k < n;) {
    const std::string& item = items[k];
    const std::string_view name = NameOf(item);
    const bool vowel = IsVowelItem(item);
    const char digit = vowel ? item.back() : '0';
    const bool word_end = k + 1 == n || items[k + 1] == "#";
    const std::string* next = k + 1 < n ? &items[k + 1] : nullptr;
    if (!vowel && name == "W" && word_end) {
      write("UW0");
    } else if (!vowel && name == "Y" && word_end) {
      write("IY0");
    } else if (vowel && name == "IH" && word_end) {
      write(std::string("IY") + digit);
    } else if (vowel && name == "UH" && word_end) {
      write(std::string("UW") + digit);
    } else if (vowel && name == "AH" && next != nullptr && *next == "R") {
      write(std::string("ER") + digit);
      k += 2;
      continue;
    } else if (vowel && IsOneOf(name, {"AO", "AE", "AA", "EH", "IH", "UH"}) && next != nullptr &&
               IsVowelItem(*next) && NameOf(*next) == "ER") {
      write(item);
      write("R");
      k += 2;
      continue;
    } else if (vowel && (name == "IH" || name == "UH") && next != nullptr && IsVowelItem(*next)) {
      write(std::string(name == "IH" ? "IY" : "UW") + digit);
    } else if (!vowel && IsOneOf(name, {"L", "M", "N"}) && k > 0 && !IsVowelItem(items[k - 1])) {
      bool vowel_follows = false;
      for (size_t j = k + 1; j < n && !vowel_follows; ++j) vowel_follows = IsVowelItem(items[j]);
      const bool after_vowel_liquid =
          k >= 2 && (items[k - 1] == "L" || items[k - 1] == "R") && IsVowelItem(items[k - 2]);
      if (!vowel_follows && !after_vowel_liquid) write("AH0");
      write(item);
    } else {
      write(item);
    }
    ++k;
  }
  return out;
}

std::optional<std::string> ConvertUs(std::string_view typed) {
  const std::optional<std::vector<std::string>> items = FirstPass(typed);
  if (!items) return std::nullopt;
  if (items->empty()) return std::string();
  return SecondPass(*items);
}

constexpr PronKey kUsKeys[] = {
    {1, "!", "ɑ", "AA0", "AA; AY with ɪ after it, AW with ʊ, unstressed"},
    {2, "#", "ɔ", "AO0", "AO; OY with ɪ after it, unstressed"},
    {3, "%", "ʌ", "AH0", "AH; ER with r after it, unstressed"},
    {4, "F", "ɛ", "EH0", "EH; EY with ɪ after it, unstressed"},
    {5, "'", "ɜ", "AH0", "AH; ER with r after it, unstressed"},
    {6, "(", "æ", "AE0", "AE, unstressed"},
    {7, "e", "e", "EH0", "EH; EY with ɪ after it, unstressed"},
    {8, "i", "ɪ", "IH0", "IH; IY with ː after it; the second part of AY, OY and EY, unstressed"},
    {9, "o", "o", "AO0", "AO; OW with ʊ after it, unstressed"},
    {10, "u", "ʊ", "UH0", "UH; UW with ː after it; the second part of AW and OW, unstressed"},
    {11, "1", "ɑ\u0301", "AA1", "AA; AY with ɪ after it, AW with ʊ, primary stress"},
    {12, "3", "ɔ\u0301", "AO1", "AO; OY with ɪ after it, primary stress"},
    {13, "5", "ʌ\u0301", "AH1", "AH; ER with r after it, primary stress"},
    {14, "6", "ɛ\u0301", "EH1", "EH; EY with ɪ after it, primary stress"},
    {15, "7", "ɜ\u0301", "AH1", "AH; ER with r after it, primary stress"},
    {16, "8", "æ\u0301", "AE1", "AE, primary stress"},
    {17, "9", "e\u0301", "EH1", "EH; EY with ɪ after it, primary stress"},
    {18, ":", "ɪ\u0301", "IH1", "IH; IY with ː after it, primary stress"},
    {19, ";", "o\u0301", "AO1", "AO; OW with ʊ after it, primary stress"},
    {20, "<", "ʊ\u0301", "UH1", "UH; UW with ː after it, primary stress"},
    {21, "Q", "ɑ\u0300", "AA2", "AA; AY with ɪ after it, AW with ʊ, secondary stress"},
    {22, "S", "ɔ\u0300", "AO2", "AO; OY with ɪ after it, secondary stress"},
    {23, "U", "ʌ\u0300", "AH2", "AH; ER with r after it, secondary stress"},
    {24, "V", "ɛ\u0300", "EH2", "EH; EY with ɪ after it, secondary stress"},
    {25, "W", "ɜ\u0300", "AH2", "AH; ER with r after it, secondary stress"},
    {26, "X", "æ\u0300", "AE2", "AE, secondary stress"},
    {27, "Y", "e\u0300", "EH2", "EH; EY with ɪ after it, secondary stress"},
    {28, "Z", "ɪ\u0300", "IH2", "IH; IY with ː after it, secondary stress"},
    {29, "[", "o\u0300", "AO2", "AO; OW with ʊ after it, secondary stress"},
    {30, "\\", "ʊ\u0300", "UH2", "UH; UW with ː after it, secondary stress"},
    {31, ">", "ə", "AH0", "schwa AH0; with r after it R after a vowel, else ER0"},
    {32, "=", "ː", "long", "length mark after a vowel: ɪː IY, ʊː UW"},
    {33, "b", "b", "B", "B"},
    {34, "d", "d", "D", "D"},
    {35, "f", "f", "F", "F"},
    {36, "g", "g", "G", "G"},
    {37, "h", "h", "HH", "HH"},
    {38, "k", "k", "K", "K"},
    {39, "l", "l", "L", "L"},
    {40, "m", "m", "M", "M"},
    {41, "n", "n", "N", "N"},
    {42, "p", "p", "P", "P"},
    {43, "r", "r", "R", "R; ER after ʌ or ɜ"},
    {44, "s", "s", "S", "S"},
    {45, "t", "t", "T", "T"},
    {46, "v", "v", "V", "V"},
    {47, "z", "z", "Z", "Z"},
    {48, "A", "ʧ", "CH", "CH"},
    {49, "B", "ʤ", "JH", "JH"},
    {50, "*", "θ", "TH", "TH"},
    {51, "+", "ð", "DH", "DH"},
    {52, ",", "ʃ", "SH", "SH"},
    {53, ".", "ŋ", "NG", "NG"},
    {54, "w", "w", "W", "W; UW0 at the end of a word"},
    {55, "]", "|", "none", "a mark that types no phone"},
    {56, "j", "j", "Y", "Y; IY0 at the end of a word"},
    {57, "^", "‿", "none", "a link that types no phone"},
    {58, "-", "ʒ", "ZH", "ZH"},
};

}  // namespace

const PronScheme& UsPronScheme() {
  // Ten keys a row: the ten vowels at each stress level one above the other.
  static const PronScheme scheme{"ENG", kUsKeys, &ConvertUs, {}, 10};
  return scheme;
}

}  // namespace qx::editor
