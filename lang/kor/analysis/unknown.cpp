// The unknown-word model: when no chain of dictionary morphemes covers a
// Hangul run, the letters from the run's start to an analysed right part
// become one unknown word of each open class whose ending syllable fits.
#include <algorithm>
#include <cstring>

#include "lang/kor/analysis/hangul_code.h"
#include "lang/kor/analysis/morph_internal.h"
#include "lang/kor/analysis/tag_set.h"
#include "lang/kor/analysis/unknown_syllables.h"

namespace qx::kor {

using namespace detail;

// The search is binary, so a list's syllables must stand in ascending order of their 16-bit codes.
bool InList(const SyllableList& list, uint16_t syllable) {
  return std::binary_search(list.syllables, list.syllables + list.count, syllable);
}

// The unknown word from the run's start to `position` (in sixths): its
// syllable count with its last syllable's KS bytes and its Kimmo form, or 0.
int32_t GetUnknownWord(uint8_t* lead, uint8_t* trail, char* kimmo, int32_t position, const KorTaggerStruct* record) {
  // Written first, so that a position too short for a word still leaves an empty form.
  kimmo[0] = '\0';
  if (position < 6) return 0;
  // The count is capped so that the closing NUL still fits a buffer of kMaxMorphText + 1. A
  // position of 18 gives three letters.
  const int32_t count = std::min({position / 6, kMaxMorphText, record->letter_count});
  for (int32_t i = 0; i < count; ++i) kimmo[i] = record->letters[i].letter;
  kimmo[count] = '\0';
  char& last = kimmo[count - 1];
  // A form ending in an initial consonant would cut a syllable open, so it is no word.
  if (Is_cho(last)) return 0;
  const char next = count < record->letter_count ? record->letters[count].letter : '\0';
  // A contracted vowel is split back: the ending takes the 'e' or 'a'.
  if (last == 'y') {
    // The following letter is only looked at, not taken: letters ending in 'gy' before 'e' give a
    // word ending in 'gi', and the 'e' stays with the right part.
    if (next != 'e') return 0;
    last = 'i';
  } else if (last == 'w') {
    if (next == 'e') {
      last = 'u';
    } else if (next == 'a') {
      last = 'o';
    } else {
      return 0;
    }
  }
  char ks_text[kHanTextSize];
  if (kimmo2ks(kimmo, ks_text, sizeof ks_text) == 0) return 0;
  const size_t length = std::strlen(ks_text);
  // A KS syllable takes two bytes: six bytes make three syllables, and the last two bytes are the
  // ending syllable.
  if (length < 2 || length % 2 != 0) return 0;
  *lead = static_cast<uint8_t>(ks_text[length - 2]);
  *trail = static_cast<uint8_t>(ks_text[length - 1]);
  return static_cast<int32_t>(length / 2);
}

// Class indexes are places in openClass, so its order must match these bounds: 0 to 3 take any
// ending syllable outside notmorphTbl, 4 and 5 need yongeonTbl, 6 to 8 busaTbl, the rest exclTbl.
int32_t LingFltr(int32_t syllables, uint8_t lead, uint8_t trail, int32_t class_index) {
  const auto code = static_cast<uint16_t>(lead << 8 | trail);
  if (InList(notmorphTbl, code)) return 0;
  if (class_index <= 3) return 1;
  // Words longer than the last list share it: five syllables are looked up at index 2 here.
  if (class_index <= 5) return InList(yongeonTbl[static_cast<size_t>(std::clamp(syllables, 1, 3) - 1)], code) ? 1 : 0;
  if (class_index <= 8) return InList(busaTbl[static_cast<size_t>(std::clamp(syllables, 1, 5) - 1)], code) ? 1 : 0;
  return InList(exclTbl, code) ? 1 : 0;
}

namespace {

// A candidate starting at 0 leaves no letters for an unknown word before it, and one with an empty
// right list leads nowhere.
bool Usable(const MorphCand& cand) { return cand.right[0] >= 0 && cand.start > 0; }

// Tags after which the whole run is not also tried as one unknown word.
bool BlocksWholeRun(char tag) {
  // The last test relies on the numeric order of the tags.
  return tag == Tag("pd") || tag == Tag("pa") || tag == Tag("pc") || tag == Tag("ep") || tag > Tag("ef");
}

}  // namespace

// Works from the last candidate back to the first, making words that end where a group of right
// parts starts, then tries the whole run, and falls back to a plain noun when neither gave a word.
// Returns 1, or -1 as soon as a candidate cannot be made.
int32_t PredictUnknown(KorTaggerStruct* record) {
  KorTaggerStruct& r = *record;
  const int32_t e = r.end_position;
  // Only the tail is cut, so the indexes held in right lists stay valid for what remains;
  // candidate 0 is kept.
  while (r.cand_count > 1 && (r.cands[r.cand_count - 1].right[0] < 0 || r.cands[r.cand_count - 1].start == 0)) {
    --r.cand_count;
  }
  const int32_t analysed = r.cand_count;
  bool made_any = false;
  bool whole_run_blocked = false;
  char kimmo[kMaxMorphText + 1];
  uint8_t lead = 0;
  uint8_t trail = 0;
  int32_t i = analysed - 1;
  bool stop = false;
  while (i >= 1 && !stop) {
    if (!Usable(r.cands[i])) {
      --i;
      continue;
    }
    // A group of candidates with the same level, kind, start and end.
    const MorphCand& head = r.cands[i];
    int32_t group_end = i;
    while (group_end - 1 >= 1 && r.cands[group_end - 1].level == head.level && r.cands[group_end - 1].kind == head.kind &&
           r.cands[group_end - 1].start == head.start && r.cands[group_end - 1].end == head.end) {
      --group_end;
    }
    const int32_t s = head.start;
    const int32_t syllables = GetUnknownWord(&lead, &trail, kimmo, s, record);
    if (syllables > 0) {
      int16_t group_reach = -1;
      // Every word made for the group gets its farthest reach, even when the member giving it does
      // not connect to the word's class.
      for (int32_t g = group_end; g <= i; ++g) group_reach = std::max(group_reach, r.cands[g].reach);
      const char before = LetterBefore(r, s);
      const int32_t before_index = std::min(s / 6, r.letter_count) - 1;
      const int16_t syllable_before = before_index >= 0 ? r.letters[before_index].syllable : 1;
      for (int32_t c = 0; c < static_cast<int32_t>(openClass.size()); ++c) {
        const char cls = openClass[static_cast<size_t>(c)];
        int16_t right[kMaxNeighbours + 1];
        int32_t n = 0;
        int16_t last = syllable_before;
        for (int32_t g = i; g >= group_end; --g) {
          const MorphCand& cand = r.cands[g];
          if (!Connects(cls, cand.tag) || !AllomorphFits(before, cand.tag, cand.text)) continue;
          if (cand.tag == Tag("int")) {
            // An 'int' candidate is passed over: after a final consonant the word links straight
            // to that candidate's own right neighbours and takes over its last syllable.
            if (!Is_jong(before)) continue;
            for (int32_t k = 0; cand.right[k] >= 0 && n < kMaxNeighbours; ++k) right[n++] = cand.right[k];
            last = cand.last_syllable;
          } else if (n < kMaxNeighbours) {
            right[n++] = static_cast<int16_t>(g);
          }
        }
        // The array has one slot beyond kMaxNeighbours for this end mark.
        right[n] = -1;
        for (int32_t k = 0; k < n; ++k) {
          const char tag = r.cands[right[k]].tag;
          // Both flags are set before the syllable filter, so a class rejected below still counts.
          // The scan ends only after the whole group is done.
          if (tag >= Tag("xn")) stop = true;
          if (BlocksWholeRun(tag)) whole_run_blocked = true;
        }
        if (LingFltr(syllables, lead, trail, c) == 0 || n == 0) continue;
        if (MakeMor(r, head.level, 0, static_cast<int16_t>(s), group_reach, right, kimmo, 0.0, cls, '0', "", 1, last) < 0) {
          return -1;
        }
        made_any = true;
      }
    }
    i = group_end - 1;
  }
  if (!whole_run_blocked) {
    const int32_t syllables = GetUnknownWord(&lead, &trail, kimmo, e, record);
    if (syllables > 0) {
      // Candidate 0 is the sole right neighbour, which is why the class is tested against FIN
      // below.
      const int16_t only_end[2] = {0, -1};
      const int16_t last = r.letters[std::min(e / 6, kMaxMorphText) - 1].syllable;
      for (int32_t c = 0; c < static_cast<int32_t>(openClass.size()); ++c) {
        const char cls = openClass[static_cast<size_t>(c)];
        if (!Connects(cls, Tag("FIN")) || LingFltr(syllables, lead, trail, c) == 0) continue;
        if (MakeMor(r, 0, 0, static_cast<int16_t>(e), static_cast<int16_t>(e), only_end, kimmo, 0.0, cls, '0', "", 1,
                    last) < 0) {
          return -1;
        }
        made_any = true;
      }
    }
  }
  // The fallback takes the raw letters, with no vowel split and no syllable test, so a run that
  // GetUnknownWord refuses still gets a candidate.
  if (!made_any) {
    const int32_t count = std::min({e / 6, kMaxMorphText, r.letter_count});
    for (int32_t k = 0; k < count; ++k) kimmo[k] = r.letters[k].letter;
    kimmo[count] = '\0';
    const int16_t only_end[2] = {0, -1};
    if (MakeMor(r, 0, 0, static_cast<int16_t>(e), static_cast<int16_t>(e), only_end, kimmo, 0.0, Tag("nc"), '0', "", 1,
                r.letters[count - 1].syllable) < 0) {
      return -1;
    }
  }
  int16_t right[kMaxNeighbours + 1];
  int16_t reach;
  int16_t last = 0;
  // The opening node comes last, once the words it may link to exist.
  ConTest(r, &reach, right, 0, Tag("INI"), &last);
  return MakeMor(r, 0, 0, 0, reach, right, "", 1.0, Tag("INI"), '0', "", 0, 0) < 0 ? -1 : 1;
}

}  // namespace qx::kor
