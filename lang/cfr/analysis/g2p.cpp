// The splitter, the first letter-to-sound pass and the one-word reading.
#include "lang/cfr/analysis/g2p.h"

#include <cstring>

#include "core/runtime/zr_clib.h"
#include "lang/cfr/analysis/g2p_rules.h"
#include "lang/cfr/analysis/letter_fold.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/cfr/analysis/tagger_dict.h"
#include "lang/cfr/analysis/word_pron.h"
#include "lang/common/table_search.h"

namespace qx::cfr {
namespace {

using g2p::IsConsonantLetter;
using g2p::IsVowelLetter;

// Turns one written word into phone codes, or has it spelled when the rules are not to read it.
// G2PAutomata drives the work on one zeroed CtaG2PWord: it sets the number-word and silent-ending
// marks, then runs the splitter, the first pass and CTA_PostGrapheme2Phoneme in that order. The
// rules read those marks and the splitter's counts, so both must be in place before a pass starts.
// A negative result from a step ends the reading with 0 and an empty destination.
constexpr uint8_t kApostrophe = '\'';

// A letter the splitter keeps, after lower-casing.
bool IsSplitLetter(uint8_t c) { return (c >= 'a' && c <= 'z') || HighAsciiClass(c) == kHighSmall; }

// The consonant an elided prefix stands for; 0 when the collected letters are
// not one.
uint8_t ElidedConsonant(const char* letters, int count) {
  if (count == 2 && letters[0] == 'q' && letters[1] == 'u') return Ph("K");
  if (count != 1) return 0;
  switch (letters[0]) {
    case 'c':
    case 's': return Ph("S");
    case 'd': return Ph("D");
    case 'j': return Ph("ZH");
    case 'l': return Ph("L");
    case 'm': return Ph("M");
    case 'n': return Ph("N");
    case 't': return Ph("T");
    default: return 0;
  }
}

// Consonants kept once when doubled.
bool ReducedWhenDoubled(uint8_t c) { return c != 0 && std::strchr("bdhjkmnpqrtvwxz\xE7\xF1", c) != nullptr; }

}  // namespace

int32_t CTA_Split_Syllable(CtaG2PWord* word, const char* text, int32_t length) {
  if (text == nullptr || text[0] == '\0') return -1;
  std::memset(word->letters, 0, sizeof word->letters);
  word->letter_count = 0;
  word->vowel_letter_count = 0;
  word->elided_consonant = 0;
  // A length of zero or less leaves no letters, yet the split still returns 1.
  const int n = length <= 0 ? 0 : static_cast<int>(strnlen(text, static_cast<size_t>(length)));
  // The lower-cased character at j; 0 outside the text.
  const auto at = [text, n](int j) -> uint8_t {
    return j >= 0 && j < n ? LowerFrenchByte(static_cast<uint8_t>(text[j])) : 0;
  };
  int count = 0;
  const auto keep = [word, &count](uint8_t c) {
    // Letters past the limit are dropped, so the last byte keeps its NUL.
    if (count < kG2PMaxLetters) word->letters[count++] = static_cast<char>(c);
  };
  for (int j = 0; j < n; ++j) {
    const uint8_t c = at(j);
    if (!IsSplitLetter(c)) {
      if (c == kApostrophe && IsSplitLetter(at(j + 1))) {
        // "l'ami" restarts as "ami" with L set aside; "aujourd'hui" has seven letters collected by
        // then, matches no prefix and runs on as one word.
        if (const uint8_t elided = ElidedConsonant(word->letters, count); elided != 0) {
          word->elided_consonant = elided;
          std::memset(word->letters, 0, sizeof word->letters);
          count = 0;
        }
      }
      continue;
    }
    if (ReducedWhenDoubled(c) && at(j + 1) == c) {
      // Some rules need the pair whole: "femme" must keep "emme" for its first e to read A0, and
      // "ennui" its opening "enn" for AN0 N. The second letter is then kept on the next turn.
      const bool stays_double = (c == 'm' || c == 'n') &&
                                ((at(j - 1) == 'e' && at(j + 2) == 'e') || (j == 1 && at(0) == 'e' && j + 2 < n));
      if (!stays_double) {
        keep(c);
        ++j;
        continue;
      }
    } else if (c == 'h') {
      const uint8_t before = at(j - 1);
      // After c, p or s the rules look for the h in their pairs. Between vowels it is silent but
      // parts them, so the a and i of "cahier" do not match as "ai".
      const bool kept = before == 'c' || before == 'e' || before == 'p' || before == 's' ||
                        !(j == 0 || IsConsonantLetter(before) || IsConsonantLetter(at(j + 1)));
      if (!kept) continue;
    }
    keep(c);
  }
  word->letter_count = count;
  for (int k = 0; k < count; ++k) {
    if (IsVowelLetter(static_cast<uint8_t>(word->letters[k]))) ++word->vowel_letter_count;
  }
  return 1;
}

int32_t CTA_Grapheme2Phoneme(CtaG2PWord* word, char* names) {
  std::memset(word->phones, 0, sizeof word->phones);
  if (names != nullptr) names[0] = '\0';
  const g2p::Letters letters = g2p::LettersOf(*word);
  int count = 0;
  for (int i = 0; i < letters.n;) {
    const g2p::Match match = g2p::MatchRule(letters, i);
    if (!match.valid) return -1;
    // Codes past kCfrMaxPronLength are dropped, which leaves room for the closing zero. "nation"
    // gives N, AA0, S J and ON0 from n, a, ti and on.
    for (int k = 0; k < match.count && count < kCfrMaxPronLength; ++k) word->phones[count++] = match.phones[k];
    // Not cleared at the start of the pass, so "none" relies on the record coming in zeroed.
    if (match.liaison != 0) word->liaison_phone = match.liaison;
    i += match.used > 0 ? match.used : 1;
  }
  word->phones[count] = 0;
  if (names != nullptr) DecodePhoneSet(names, word->phones);
  return 1;
}

int32_t G2PAutomata(uint8_t* destination, const char* word, char class_letter) {
  destination[0] = 0;
  if (word == nullptr || word[0] == '\0') return 0;
  const auto spell = [destination, word] {
    GetPron4SpellOut(destination, word);
    return 2;
  };
  if (class_letter == 'S') return spell();
  const size_t length = std::strlen(word);
  if (length >= 2 && GetVowelNumber(word) == 0) return spell();
  if (length == 1) {
    // Only an ASCII capital is folded.
    auto c = static_cast<uint8_t>(word[0]);
    if (c >= 'A' && c <= 'Z') c = static_cast<uint8_t>(c - 'A' + 'a');
    // Of single letters, only à and y (or Y, folded above) go on to the rules.
    if (c != 0xE0 && c != 'y') return spell();
  }
  CtaG2PWord g2p_word{};
  g2p_word.number_word = eng::BinSearchStrTable(CTA_NUMBER_TBL, word, CTA_NUMBER_TBLLEN, 'I') >= 0 ? 1 : 0;
  DictString value{};
  if (SearchTaggerDic(word, &value, 0) == 1) {
    TaggerDicData data{};
    ParseTaggerDicData(&data, value.text);
    g2p_word.silent_ending = static_cast<uint8_t>((data.rule != 0 ? kSilentFinalR : 0) |
                                                  ((data.class2 & kSilentFinalEnt) != 0 ? kSilentFinalEnt : 0));
  }
  const auto limited = static_cast<int32_t>(length > 0x7FFFFFFF ? 0x7FFFFFFF : length);
  if (CTA_Split_Syllable(&g2p_word, word, limited) < 0 || CTA_Grapheme2Phoneme(&g2p_word, nullptr) < 0 ||
      CTA_PostGrapheme2Phoneme(&g2p_word, nullptr) < 0) {
    return 0;
  }
  if (g2p_word.phones[0] == 0) return spell();
  // The rules say the p and silence the last t, so P comes third and is replaced by T. The whole
  // word must match, which leaves "septième" alone.
  if (zr_strcasecmp(word, "sept") == 0 && g2p_word.phones[0] != 0 && g2p_word.phones[1] != 0 &&
      g2p_word.phones[2] == Ph("P")) {
    g2p_word.phones[2] = Ph("T");
  }
  std::memcpy(destination, g2p_word.phones, kCfrPronSize);
  destination[kCfrMaxPronLength] = 0;
  return 1;
}

}  // namespace qx::cfr
