// How English a word no dictionary holds is by its letters: a table learnt at
// data build from the French dictionary's forms and the English dictionary's
// words French lacks gives letter groups of one to four letters ("^" before
// the first letter, "$" after the last) the log of how much likelier English
// spelling makes each group's last letter, after the letters before it, than
// French spelling does. A word scores the mean over its letters and its end
// of the longest group the table holds. The table is the file "engshape.txt"
// of the French dictionary folder, lines "group score" (score in hundredths);
// without it no word is decided by it.
#pragma once

#include <cstdint>

namespace qx::cfr {

inline constexpr const char* kEnglishShapeFile = "engshape.txt";
// The longest letter group of the table.
inline constexpr int kEnglishShapeOrder = 4;
// The mean score (hundredths of the natural log) from which a word is taken
// as English: about one French form in eight hundred the table was not
// learnt from scores this high, and a tenth of such English words.
inline constexpr int32_t kEnglishShapeThreshold = 200;

// Loads the table from the dictionary folder: 1, also when the folder has
// none; -1 when the file is refused (no check value, a line that is no
// group and score).
int32_t LoadEnglishShape(const char* dir);
void FreeEnglishShape();

// The mean score of a word of small letters a to z (hundredths); 0 when the
// table is not loaded or the word is empty or holds another byte.
int32_t EnglishShapeScore(const char* word);

// Whether a word no dictionary holds, of four letters or more (at most 29),
// plain letters, not all capitals and not spelled as French words are
// (SpelledAsFrench), scores as English from the threshold on.
bool ScoresAsEnglish(const char* word);

}  // namespace qx::cfr
