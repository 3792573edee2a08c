/*
 * Adapts a sentence's phones in place, in two passes. The first settles the r of each word,
 * looking one word ahead, and may shorten a word together with its last syllable. The second marks
 * plosives by their neighbours. The r pass must be finished first, because the plosive rules test
 * for R and read the shortened phone counts.
 */
#include "lang/bre/allophones.h"

#include "lang/bre/phone_set.h"

namespace qx::bre {
namespace {

constexpr uint8_t R = PhoneCodeOf("R");
constexpr uint8_t RX = PhoneCodeOf("RX");
constexpr uint8_t S = PhoneCodeOf("S");
constexpr uint8_t SH = PhoneCodeOf("SH");
constexpr uint8_t T = PhoneCodeOf("T");
constexpr uint8_t K = PhoneCodeOf("K");
constexpr uint8_t P = PhoneCodeOf("P");
constexpr uint8_t M = PhoneCodeOf("M");
constexpr uint8_t N = PhoneCodeOf("N");
constexpr uint8_t Y = PhoneCodeOf("Y");

// Drops the word's last phone, from the word and from its last syllable.
void DropLastPhone(SynthWord& word) {
  if (word.phone_count == 0) return;
  --word.phone_count;
  if (word.syllables != nullptr && word.syllable_count > 0) {
    SynthSyllable& last = word.syllables[word.syllable_count - 1];
    if (last.phone_count > 0) --last.phone_count;
  }
}

void Plosives(SynthWord& word) {
  const int n = WordPhoneCount(word);
  uint8_t* ph = word.phones;
  // The plosive stands at j + 1 between its neighbours at j and j + 2, so a word's first and last
  // phones keep their codes here. S T Y UU1 gives S TV Y UU1, because Y before a vowel counts as a
  // vowel on the right.
  for (int j = 0; j + 2 < n; ++j) {
    if (word.link_marks[j] != kLinkNone) continue;
    const bool left = IsVowelCode(ph[j]) || (ph[j] == R && j > 0 && IsVowelCode(ph[j - 1]));
    const bool right = IsVowelCode(ph[j + 2]) || (ph[j + 2] == Y && j + 3 < n && IsVowelCode(ph[j + 3]));
    uint8_t& target = ph[j + 1];
    if (target == T) {
      if (right && (ph[j] == S || ph[j] == SH)) {
        target = kPhoneTV;
      } else if (left && (ph[j + 2] == M || ph[j + 2] == N)) {
        target = kPhoneTQ;
      }
    } else if (target == K && right && ph[j] == S) {
      target = kPhoneKV;
    } else if (target == P && right && ph[j] == S) {
      target = kPhonePV;
    }
  }
}

}  // namespace

int32_t ChangePhonemeByContext(SynthSentence* sentence) {
  if (sentence == nullptr) return 1;
  const int words = SentenceWordCount(*sentence);
  for (int w = 0; w < words; ++w) {
    SynthWord& word = sentence->words[w];
    const int n = WordPhoneCount(word);
    for (int i = 0; i + 1 < n; ++i) {
      if (word.phones[i] == RX) word.phones[i] = R;
    }
    if (n == 0 || word.phones[n - 1] != RX) continue;
    const SynthWord* next = w + 1 < words ? &sentence->words[w + 1] : nullptr;
    // Only the directly following word counts: if it has no phones, or the sentence ends here, the
    // r is dropped.
    if (word.symbol == kBoundaryNone && next != nullptr && WordPhoneCount(*next) > 0 &&
        IsVowelCode(next->phones[0])) {
      word.phones[n - 1] = R;
    } else {
      DropLastPhone(word);
    }
  }
  for (int w = 0; w < words; ++w) Plosives(sentence->words[w]);
  return 1;
}

}  // namespace qx::bre
