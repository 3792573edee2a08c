#include "lang/eng/preprocess/unit_agreement.h"

#include <cstring>
#include <initializer_list>

#include "core/runtime/zr_clib.h"
#include "lang/eng/preprocess/tpp_dict_search.h"

namespace qx::eng {
namespace {

bool IsAnyOf(const char* word, std::initializer_list<const char*> words) {
  for (const char* w : words) {
    if (zr_strcasecmp(word, w) == 0) return true;
  }
  return false;
}

// The words of a cardinal number as the readers write them.
bool IsNumberWord(const char* word) {
  static constexpr const char* kWords[] = {
      "zero",    "oh",      "one",      "two",       "three",    "four",    "five",     "six",      "seven",
      "eight",   "nine",    "ten",      "eleven",    "twelve",   "thirteen", "fourteen", "fifteen", "sixteen",
      "seventeen", "eighteen", "nineteen", "twenty", "thirty",   "forty",   "fifty",    "sixty",    "seventy",
      "eighty",  "ninety",  "hundred",  "thousand",  "million",  "billion", "trillion", "point",
  };
  for (const char* w : kWords) {
    if (zr_strcasecmp(word, w) == 0) return true;
  }
  return false;
}

// The words before an amount that make the amount an adjective of the noun
// after it: "the $5 bill", "his 10 km run", "two $20 bills".
bool IsDeterminer(const char* word) {
  return IsAnyOf(word, {"the", "this", "that", "these", "those", "his", "her", "my", "our", "their", "your", "its",
                        "each", "every", "another", "any", "no", "some"}) ||
         IsNumberWord(word);
}

// Whether the word is a noun: its most frequent part of speech in the
// preprocessing dictionary is one, or it is unknown there and begins with a
// capital ("PDF"). Words of time and degree that follow amounts as adverbs
// are not taken.
bool IsNoun(EngTPPSent* sentence, const char* word) {
  if (!((word[0] >= 'a' && word[0] <= 'z') || (word[0] >= 'A' && word[0] <= 'Z'))) return false;
  if (IsAnyOf(word, {"today", "tonight", "tomorrow", "yesterday", "now", "then", "here", "there", "each", "apiece",
                     "total", "more", "less", "extra", "cash", "back", "instead", "tops", "max", "min", "net",
                     "gross", "flat", "ago", "away", "long", "wide", "high", "deep", "tall", "old"})) {
    return false;
  }
  const int32_t word_class = WordClassOf(word, &sentence->cache);
  if (word_class == 0) return word[0] >= 'A' && word[0] <= 'Z';
  return word_class == kWordClassNoun || word_class == kWordClassProperNoun;
}

bool EndsWith(const char* word, const char* ending) {
  const size_t n = std::strlen(word);
  const size_t m = std::strlen(ending);
  return n > m && std::strcmp(word + n - m, ending) == 0;
}

bool IsAmountCategory(int32_t category) {
  return category == kCategoryCurrency || category == kCategoryMeasure || category == kCategoryNumber ||
         category == kCategoryTime;
}

}  // namespace

bool SingularUnit(const char* plural, char* out) {
  const size_t n = std::strlen(plural);
  if (n < 4 || n >= static_cast<size_t>(kTppTextSize)) return false;
  if (zr_strcasecmp(plural, "feet") == 0) {
    zr_strcpy(out, "foot");
    return true;
  }
  // Not "-ss", "-us" nor "-is" ("basis points" keeps its first word).
  if (plural[n - 1] != 's' || plural[n - 2] == 's' || plural[n - 2] == 'u' || plural[n - 2] == 'i') return false;
  size_t keep = n - 1;
  if (n > 4 && std::strcmp(plural + n - 4, "ches") == 0) keep = n - 2;
  std::memcpy(out, plural, keep);
  out[keep] = '\0';
  return true;
}

void SingularUnitsBeforeNouns(EngTPPSent* sentence) {
  const int32_t count = sentence->word_count;
  for (int32_t j = 1; j + 1 < count; ++j) {
    // A unit's name of two words has its plural on the last ("milliamp
    // hours", "kilowatt hours"): that word changes, before the word after.
    int32_t last = j;
    if (!EndsWith(sentence->words[j].text, "s")) {
      while (last + 2 < count && sentence->words[last + 1].start == sentence->words[j].start &&
             sentence->words[last + 1].end == sentence->words[j].end &&
             IsAmountCategory(sentence->words[last + 1].category)) {
        ++last;
      }
    }
    EngTPPWord& unit = sentence->words[last];
    const EngTPPWord& after = sentence->words[last + 1];
    if (!IsAmountCategory(sentence->words[j].category) || IsNumberWord(sentence->words[j].text)) continue;
    if (unit.boundary != kBoundaryNoMark && unit.boundary != kBoundaryHyphen) continue;
    // The number's words: those right before the unit that share the
    // first one's span.
    int32_t first = j - 1;
    if (!IsNumberWord(sentence->words[first].text) || !IsAmountCategory(sentence->words[first].category)) continue;
    const uint32_t number_start = sentence->words[first].start;
    // British numbers hold "and" inside ("five hundred and twelve").
    while (first > 0 && sentence->words[first - 1].start == number_start &&
           (IsNumberWord(sentence->words[first - 1].text) || zr_strcasecmp(sentence->words[first - 1].text, "and") == 0)) {
      --first;
    }
    if (first == 0) continue;
    const char* before = sentence->words[first - 1].text;
    bool adjective = false;
    const bool word_after =
        !IsAnyOf(after.text, {"of", "per", "each", "apiece", "a", "an", "and", "or", "to", "more", "less", "in", "on",
                              "at", "for", "from", "with", "by", "than", "until", "till", "before", "after", "since",
                              "when", "while", "if", "unless", "because", "but"}) &&
        ((after.text[0] >= 'a' && after.text[0] <= 'z') || (after.text[0] >= 'A' && after.text[0] <= 'Z'));
    // A word after the amount that names what it measures: not a verb of
    // the amount itself ("the 5 kg is enough") nor an adverb of it.
    const bool names_it =
        word_after && after.text[0] >= 'a' && after.text[0] <= 'z' && !EndsWith(after.text, "ly") &&
        !IsAnyOf(after.text, {"is", "are", "was", "were", "will", "would", "can", "could", "should", "must", "may",
                              "might", "has", "have", "had", "does", "do", "did", "today", "tonight", "now", "then",
                              "here", "there", "total", "extra", "ago", "away", "long", "wide", "high", "deep",
                              "tall", "old", "south", "north", "east", "west", "up", "down", "off", "out", "over",
                              "under", "twice", "once", "again", "each"});
    // A word after the amount that "of" follows is the noun it measures:
    // "one 8 oz can of tomatoes".
    const bool of_after = word_after && last + 2 < count && zr_strcasecmp(sentence->words[last + 2].text, "of") == 0;
    if (of_after) {
      adjective = true;
    } else if (IsAnyOf(before, {"a", "an"})) {
      adjective = word_after;
    } else if (IsDeterminer(before)) {
      // After "the" or a possessive the amount names the thing of the word
      // after it whatever that word's commonest part of speech ("the 20mg
      // tablet", "his 10 km run").
      adjective = IsNoun(sentence, after.text) || (!IsNumberWord(before) && names_it);
    } else if (IsAnyOf(before, {"times"})) {
      adjective = IsNoun(sentence, after.text) || names_it;  // a count of packs: "2 x 20mg tablets"
    } else {
      // Before a plural noun the amount is its adjective whatever comes
      // before it ("uses 256KB chunks"), a duration aside ("5 minutes walk").
      adjective = IsNoun(sentence, after.text) && EndsWith(after.text, "s") && !EndsWith(after.text, "ss") &&
                  !IsAnyOf(unit.text, {"seconds", "minutes", "hours", "days", "weeks", "months", "years"});
    }
    char singular[kTppTextSize];
    if (adjective && SingularUnit(unit.text, singular)) {
      zr_strcpy(unit.text, singular);
      unit.text_length = static_cast<uint32_t>(std::strlen(singular));
    }
  }
}

}  // namespace qx::eng
