/*
 * Gives runs of words their fixed pronunciation from the exception dictionary. ProcExceptivePron
 * joins the texts of consecutive results into a growing key, using Convert2ExceptiveWord to fold
 * each text and count its pieces, and looks each key up in the group of its piece count. The
 * longest hit goes to PutPron2MultiWord, which deals the value's segments out to the results
 * covered.
 */
#include "lang/eng/analysis/exception_words.h"

#include <cstring>
#include <string_view>

#include "lang/eng/analysis/exception_dict.h"
#include "lang/eng/analysis/split_words.h"
#include "lang/eng/analysis/tagger.h"
#include "lang/eng/analysis/tagger_dict.h"

namespace qx::eng {

// With the switch on, "x-ray" gives 2 and "don't" gives 1; with it off, "x-ray" gives 0. An empty
// text gives 1 and an empty destination.
uint16_t Convert2ExceptiveWord(char* destination, const char* text, int32_t hyphen) {
  destination[0] = '\0';
  if (text == nullptr) return 0;
  uint16_t pieces = 1;
  size_t i = 0;
  for (; text[i] != '\0'; ++i) {
    const char c = text[i];
    if (c == '-' && hyphen != 0) {
      ++pieces;
    } else if (!EtaIsLetter(c) && c != '\'') {
      destination[0] = '\0';
      return 0;
    }
    destination[i] = EtaLower(c);
  }
  destination[i] = '\0';
  return hyphen != 0 ? pieces : 1;
}

int32_t ProcExceptivePron(EtaPronResult* results, int32_t first, int32_t count, int32_t* used) {
  *used = 0;
  const ExceptionDic* dictionary = EtaTextAnalDic.exception;
  if (dictionary == nullptr) return 0;
  char key[kExceptionKeySize] = {};
  int32_t key_length = 0;
  int32_t total = 0;
  int32_t taken = 0;
  const char* found = nullptr;
  int32_t found_used = 0;
  for (int32_t j = first; j < count; ++j) {
    ++taken;
    char word[kEtaTextSize];
    const int32_t pieces = Convert2ExceptiveWord(word, results[j].text, 1);
    if (pieces == 0) break;
    // Groups go by pieces, not results: "well-known" followed by "man" is looked up in group 3.
    total += pieces;
    // The key must fit its buffer; a longer run ends the walk.
    const auto word_length = static_cast<int32_t>(std::strlen(word));
    const int32_t needed = key_length + (j > first ? 1 : 0) + word_length;
    // Equality is refused too, since the NUL needs the last byte of the buffer.
    if (needed >= kExceptionKeySize) break;
    if (j > first) key[key_length++] = '-';
    std::memcpy(key + key_length, word, static_cast<size_t>(word_length));
    key_length += word_length;
    key[key_length] = '\0';
    // A run still too short for the first group may grow into one, while a total past the last
    // group can only grow further.
    if (static_cast<uint32_t>(total) < dictionary->first) continue;
    if (static_cast<uint32_t>(total) > dictionary->last) break;
    const char* value = SearchExceptionDicIn(dictionary, key, total);
    if (value == nullptr && results[j].spell_mark == 'X') {
      // This second key is built from the current result's text alone, not from the joined run:
      // "em" is tried as "h'em". Two characters, 29 of text and a NUL fill the buffer exactly.
      char marked[kEtaTextSize + 2] = "h'";
      std::strncat(marked, results[j].text, kEtaTextSize - 1);
      value = SearchExceptionDicIn(dictionary, marked, total);
    }
    if (value != nullptr) {
      // The walk goes on after a hit, so a longer run replaces a shorter one.
      found = value;
      found_used = taken;
    }
  }
  if (found == nullptr) return 0;
  PutPron2MultiWord(results, first, reinterpret_cast<const uint8_t*>(found), found_used);
  *used = found_used;
  return 1;
}

void PutPron2MultiWord(EtaPronResult* results, int32_t first, const uint8_t* value, int32_t covered) {
  // If the value runs out early, the results not yet reached keep their old pronunciation and
  // flags.
  const uint8_t* cursor = value;
  // Only the covered results are written: a value with more segments than
  // they have pieces leaves the rest unused.
  for (int32_t k = first; k < first + covered && *cursor != 0; ++k) {
    EtaPronResult& result = results[k];
    const int32_t pieces = GetWordSplitCnt(result.text);
    uint8_t pron[kEtaPronSize];
    int32_t length = 0;
    for (int32_t piece = 0; piece < pieces && *cursor != 0; ++piece) {
      if (piece > 0 && length < kEtaMaxPronLength) pron[length++] = EnglishPhones().word_break;
      while (*cursor != 0 && *cursor != EnglishPhones().word_break) {
        // Phones beyond 65 are dropped, but the cursor still moves, so the next result starts at
        // its own segment.
        if (length < kEtaMaxPronLength) pron[length++] = *cursor;
        ++cursor;
      }
      // Stepping over the break keeps the next piece from reading as empty.
      if (*cursor == EnglishPhones().word_break) ++cursor;
    }
    pron[length] = 0;
    std::memcpy(result.pron, pron, static_cast<size_t>(length) + 1);
    result.flags = kPronFromException;
  }
}

}  // namespace qx::eng
