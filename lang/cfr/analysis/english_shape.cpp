/*
 * Judges how English a word's spelling is from a table of scored letter groups. LoadEnglishShape
 * parses, checks and sorts the file into the shared english_shape, where the scoring finds groups
 * by binary search on a packed key. ScoresAsEnglish screens a word and lowers its case, then holds
 * its EnglishShapeScore against the threshold. With no table loaded, scores are 0 and no word
 * counts as English.
 */
#include "lang/cfr/analysis/english_shape.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/runtime/ascii_db.h"
#include "core/runtime/memory.h"
#include "lang/cfr/analysis/english_letters.h"

namespace qx::cfr {
namespace {

constexpr int kShapePathSize = 1024;
constexpr size_t kMaxShapeLetters = 29;
// Scores outside this range are no score the builder writes.
constexpr int32_t kLargestShapeScore = 5000;

struct ShapeGroup {
  uint32_t key;  // the group's bytes, first in the high byte
  int16_t score;
};

std::vector<ShapeGroup> english_shape;

// Packs one to four bytes with the length in the top three bits: "ab" gives 0x40006162. For four
// bytes the length sets only bit 31, which ASCII leaves clear in the first byte, so no two groups
// share a key.
uint32_t ShapeKeyOf(std::string_view group) {
  uint32_t key = 0;
  for (const char c : group) key = (key << 8) | static_cast<uint8_t>(c);
  return key | (static_cast<uint32_t>(group.size()) << 29);
}

bool IsShapeGroupByte(char c) { return (c >= 'a' && c <= 'z') || c == '^' || c == '$'; }

// Reads "group score" lines into `groups`; false at a line that is not one.
bool ParseShapeTable(const char* text, uint32_t length, std::vector<ShapeGroup>* groups) {
  const char* p = text;
  const char* const end = text + length;
  while (p < end) {
    const char* const line_end = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    // The last line needs its newline too; without it the whole table is refused.
    if (line_end == nullptr) return false;
    const char* space = p;
    while (space < line_end && *space != ' ') ++space;
    const auto size = static_cast<size_t>(space - p);
    if (size == 0 || size > static_cast<size_t>(kEnglishShapeOrder) || space == line_end) return false;
    for (const char* c = p; c < space; ++c) {
      if (!IsShapeGroupByte(*c)) return false;
    }
    const char* digit = space + 1;
    const bool negative = digit < line_end && *digit == '-';
    if (negative) ++digit;
    // One to four digits keep the sum small, and the limit of 5000 below makes it fit int16_t; a
    // lone "-" is refused.
    if (digit == line_end || line_end - digit > 4) return false;
    int32_t score = 0;
    for (; digit < line_end; ++digit) {
      if (*digit < '0' || *digit > '9') return false;
      score = score * 10 + (*digit - '0');
    }
    if (score > kLargestShapeScore) return false;
    groups->push_back({ShapeKeyOf(std::string_view(p, size)), static_cast<int16_t>(negative ? -score : score)});
    p = line_end + 1;
  }
  // FindShapeGroup's binary search needs this order, which also puts equal keys side by side for
  // the duplicate check.
  std::sort(groups->begin(), groups->end(), [](const ShapeGroup& a, const ShapeGroup& b) { return a.key < b.key; });
  // A group listed twice is no table the builder writes.
  return std::adjacent_find(groups->begin(), groups->end(),
                            [](const ShapeGroup& a, const ShapeGroup& b) { return a.key == b.key; }) == groups->end();
}

const ShapeGroup* FindShapeGroup(std::string_view group) {
  const uint32_t key = ShapeKeyOf(group);
  const auto at = std::lower_bound(english_shape.begin(), english_shape.end(), key,
                                   [](const ShapeGroup& g, uint32_t k) { return g.key < k; });
  return at != english_shape.end() && at->key == key ? &*at : nullptr;
}

}  // namespace

int32_t LoadEnglishShape(const char* dir) {
  // Emptied first, so a missing or refused file leaves no earlier table in use.
  FreeEnglishShape();
  char path[kShapePathSize];
  const int32_t found = OptionalDataFile(dir, kEnglishShapeFile, path, sizeof path);
  if (found <= 0) return found < 0 ? -1 : 1;
  uint32_t length = 0;
  char* const text = GetCheckedAsciiDBBuffer(path, &length, 1);
  if (text == nullptr) return -1;
  std::vector<ShapeGroup> groups;
  const bool parsed = ParseShapeTable(text, length, &groups);
  ExternFree(text);
  // Text without lines parses as valid, so an empty table is refused here.
  if (!parsed || groups.empty()) return -1;
  english_shape = std::move(groups);
  heap_control("CFr_Tagger_Init[ English shape ]");
  return 1;
}

// Swapping with an empty vector gives up the storage, which clear() would keep.
void FreeEnglishShape() { std::vector<ShapeGroup>().swap(english_shape); }

int32_t EnglishShapeScore(const char* word) {
  if (english_shape.empty() || word == nullptr) return 0;
  const size_t length = strnlen(word, kMaxShapeLetters + 1);
  if (length == 0 || length > kMaxShapeLetters) return 0;
  char edged[kMaxShapeLetters + 3];
  edged[0] = '^';
  for (size_t i = 0; i < length; ++i) {
    if (word[i] < 'a' || word[i] > 'z') return 0;
    edged[i + 1] = word[i];
  }
  edged[length + 1] = '$';
  const std::string_view text(edged, length + 2);
  // Each letter and the end, after as many letters before it as the table
  // holds a group of.
  int32_t total = 0;
  // Starts past "^", which serves only as context. In "the", the step at "h" tries "^th", "th",
  // then "h" and takes the first one held; a letter with none adds 0.
  for (size_t i = 1; i < text.size(); ++i) {
    for (size_t size = std::min<size_t>(kEnglishShapeOrder, i + 1); size > 0; --size) {
      if (const ShapeGroup* group = FindShapeGroup(text.substr(i + 1 - size, size))) {
        total += group->score;
        break;
      }
    }
  }
  // The divisor leaves out "^", so "the" divides by 4. The fraction is dropped: a total of 799
  // gives 199, below the threshold of 200.
  return total / static_cast<int32_t>(text.size() - 1);
}

bool ScoresAsEnglish(const char* word) {
  if (english_shape.empty() || word == nullptr) return false;
  const size_t length = strnlen(word, kMaxShapeLetters + 1);
  if (length < 4 || length > kMaxShapeLetters) return false;
  char lower[kMaxShapeLetters + 1];
  bool capitals = true;
  for (size_t i = 0; i < length; ++i) {
    const char c = word[i];
    const bool capital = c >= 'A' && c <= 'Z';
    if (!capital && (c < 'a' || c > 'z')) return false;
    capitals = capitals && capital;
    lower[i] = capital ? static_cast<char>(c - 'A' + 'a') : c;
  }
  // EnglishShapeScore reads a terminated string and gives 0 for any capital, hence the lowered
  // copy.
  lower[length] = '\0';
  // A name in capitals is an acronym as often as a word.
  if (capitals || SpelledAsFrench(std::string_view(lower, length))) return false;
  return EnglishShapeScore(lower) >= kEnglishShapeThreshold;
}

}  // namespace qx::cfr
