// Cross-word pronunciation and the phone context.
#include "lang/kor/phone_context.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "lang/kor/analysis/jamo.h"
#include "lang/kor/analysis/tag_set.h"
#include "lang/kor/front_end.h"
#include "lang/kor/kor_words.h"
#include "lang/kor/phone_codes.h"

namespace qx::kor {

namespace {

constexpr uint8_t kInitialN = 4, kInitialL = 7, kInitialM = 8, kInitialH = 20;

bool IsYVowelCode(uint8_t code) {
  return code == 37 || code == 38 || code == 43 || code == 44 || code == 51 || code == 58;
}

constexpr uint8_t kVowelI = 61;

// ㄴ (ㄹ after ㄹ) is inserted before 이 or a y-vowel at a joint without a
// break only where the two words are read as one: a noun or number before a
// noun (색 연필), a number before a number or counter (서른 여섯), a word
// before a predicate (옷 입다; an adverb in ㄴ ㄹ or ㄷ: 잘 입다, 못 잊어),
// and an adnominal ending or a determiner before a one-syllable noun (할 일,
// 한 일, 먹은 엿); never after an adnominal ending before a longer noun (좋은
// 영화, 큰 역할).
bool InsertsN(const SynthWord& word, const SynthWord& next, uint8_t vowel, uint8_t final) {
  const bool y_vowel = IsYVowelCode(vowel);
  if (!y_vowel && vowel != kVowelI) return false;
  if (word.morpheme_count == 0 || next.morpheme_count == 0) return false;
  const char before = word.tags[word.morpheme_count - 1];
  const char after = next.tags[0];
  const bool number_before = before == Tag("nb") || before == Tag("nn");
  const bool noun_after = after >= Tag("nc") && after <= Tag("ni");
  if (after == Tag("vb") || after == Tag("vj")) {
    const bool adverb = before == Tag("ad") && (final == kFinalN || final == kFinalL || final == kFinalD);
    return IsNoun(before) || number_before || adverb;
  }
  if (before == Tag("ed") || IsDet(before)) {
    const char* noun = next.morphemes[0];
    return noun_after && noun != nullptr && std::strlen(noun) == 2;
  }
  if (!y_vowel) return false;
  if (number_before) return noun_after || after == Tag("nn") || after == Tag("nb");
  return IsNoun(before) && noun_after;
}

// Plain initials ㄱ ㄷ ㅂ ㅅ ㅈ, whose tense partners have the next code.
bool IsPlainInitialCode(uint8_t code) { return code == 2 || code == 5 || code == 9 || code == 11 || code == 14; }

SynthSyllable& LastSyllableOf(SynthWord& word) { return word.syllables[word.syllable_count - 1]; }

// Writes a changed syllable back into the word's jamo, Johab and CP949 forms.
void Rewrite(SynthWord& word, int32_t k, uint8_t initial_index, uint8_t medial_index, uint8_t final_index) {
  auto* jamo = const_cast<char*>(word.jamo);
  auto* johab = const_cast<char*>(word.johab);
  if (jamo == nullptr || johab == nullptr) return;
  if (initial_index != 0) jamo[3 * k] = static_cast<char>(initial_index);
  if (medial_index != 0) jamo[3 * k + 1] = static_cast<char>(medial_index);
  if (final_index != 0) jamo[3 * k + 2] = static_cast<char>(final_index);
  ReconSyl(jamo + 3 * k, 3, johab + 2 * k);
  KorTPP_Johab2Wan(word.johab, word.pronunciation, 2 * word.syllable_count);
}

// The jamo index of an initial code (the codes of initials are their indexes).
uint8_t InitialIndex(uint8_t code) { return code; }

// Adds a phone to the first syllable of `word` (an inserted initial); false
// when the word's phone slots are full.
bool AddPhone(SynthWord& word) {
  if (word.phone_count >= kMaxWordPhones) return false;
  ++word.phone_count;
  ++word.syllables[0].phone_count;
  return true;
}

// Takes the final off the last syllable of `word` (moved to the next word
// or merged into its initial).
void RemoveFinal(SynthWord& word) {
  SynthSyllable& last = LastSyllableOf(word);
  if (last.final == 0 || word.phone_count == 0 || last.phone_count == 0) return;
  last.final = 0;
  --word.phone_count;
  --last.phone_count;
  Rewrite(word, word.syllable_count - 1, 0, 0, jamo::kNoFinal);
}

// ㅏ ㅓ ㅗ ㅜ ㅟ, before which a word-final consonant moves over in its
// neutralised form (꽃 위 [꼬뒤], 밭 아래 [바다래]).
bool TakesNeutralLink(uint8_t vowel) {
  const uint8_t medial = static_cast<uint8_t>(vowel - kVowelBase);
  return medial == jamo::A || medial == jamo::EO || medial == jamo::O || medial == jamo::U || medial == jamo::WI;
}

// The initial a stop final becomes when it moves over, or 0: a final ㄴ ㄹ
// ㅁ sounds the same kept, and ㅇ never moves.
uint8_t LinkedInitial(uint8_t final) {
  switch (final) {
    case kFinalG: return jamo::G;
    case kFinalD: return jamo::D;
    case kFinalB: return jamo::B;
    default: return 0;
  }
}

// One phone of a phrase.
struct PhrasePhone {
  uint8_t code;
  uint8_t position;  // boundary classes: bits 3-5 left, bits 0-2 right
  uint8_t flags;     // bit 7 left edge, bit 6 right edge
  int16_t word;
  int16_t syllable;  // in the word
  int16_t index;     // in the word
};

int LeftClass(uint8_t position) { return position >> 3 & 7; }
int RightClass(uint8_t position) { return position & 7; }
void SetLeft(uint8_t& position, int value) { position = static_cast<uint8_t>((position & 0xC7) | (value & 7) << 3); }
void SetRight(uint8_t& position, int value) { position = static_cast<uint8_t>((position & 0xF8) | (value & 7)); }

int RightClassOf(uint8_t code) {
  switch (code) {
    case kBreakSentenceEnd:
    case kBreakNoEnding:
      return 5;
    case kBreakQuestion:
      return 6;
    case kBreakMajor:
      return 4;
    case kBreakException:
      return 3;
    case kBreakNone:
      return 1;
    default:
      return 2;
  }
}

bool CompoundAfter(const SynthWord& word, int k) {
  return k >= 0 && k + 1 < word.syllable_count && word.compound_flags[k] == '1';
}

}  // namespace

int32_t GetDigitId(const char* text) {
  if (text == nullptr) return 10;
  const std::string_view head(text, strnlen(text, 2));
  for (size_t i = 0; i < words::kDigitSyllables.size(); ++i) {
    if (head == words::kDigitSyllables[i]) return static_cast<int32_t>(i);
  }
  return 10;
}

int32_t PostprocessPron(FixedTIB* /*voice*/, VariableTIB* call) {
  SynthSentence* sentence = KorSentence(call);
  if (sentence == nullptr) return 1;
  const int n = SentenceWords(*sentence);

  // 1. Joints without a break.
  for (int w = 0; w + 1 < n; ++w) {
    SynthWord& word = sentence->words[w];
    SynthWord& next = sentence->words[w + 1];
    if (word.syllable_count == 0 || next.syllable_count == 0) continue;
    SynthSyllable& last = LastSyllableOf(word);
    SynthSyllable& first = next.syllables[0];
    // A plain initial after a stop final is tensed inside a phrase (여섯 시
    // [여섣 씨], 책 가방).
    if (!EndsPhrase(word.break_code) && (last.final == kFinalG || last.final == kFinalD || last.final == kFinalB) &&
        IsPlainInitialCode(first.initial)) {
      first.initial = static_cast<uint8_t>(first.initial + 1);
      Rewrite(next, 0, InitialIndex(first.initial), 0, 0);
    }
    // Inside a phrase a stop final before a content word that begins with ㅏ
    // ㅓ ㅗ ㅜ ㅟ moves over (꽃 위 [꼬뒤]), and a stop final and ㅎ make one
    // aspirated initial (옷 한 벌 [오탄벌]).
    if (!EndsPhrase(word.break_code) && next.morpheme_count > 0 && !(next.tags[0] >= Tag("ps") && next.tags[0] <= Tag("pc"))) {
      const uint8_t linked = LinkedInitial(last.final);
      if (first.initial == 0 && linked != 0 && TakesNeutralLink(first.vowel) && AddPhone(next)) {
        first.initial = linked;
        Rewrite(next, 0, InitialIndex(linked), 0, 0);
        RemoveFinal(word);
      } else if (first.initial == kInitialH && (last.final == kFinalG || last.final == kFinalD || last.final == kFinalB)) {
        const uint8_t aspirated = last.final == kFinalG ? jamo::K : last.final == kFinalD ? jamo::T : jamo::P;
        first.initial = aspirated;
        Rewrite(next, 0, InitialIndex(aspirated), 0, 0);
        RemoveFinal(word);
      }
    }
    if (word.break_code != kBreakNone) continue;
    const uint8_t i = first.initial;
    const uint8_t v = first.vowel;
    const int32_t k = word.syllable_count - 1;
    const bool inserted = i == 0 && last.final != 0 && InsertsN(word, next, v, last.final);
    if (i == kInitialN || i == kInitialL || i == kInitialM || i == kExpandedL || inserted) {
      uint8_t nasal = 0;
      if (last.final == kFinalB) nasal = kFinalM;
      if (last.final == kFinalD) nasal = kFinalN;
      if (last.final == kFinalG) nasal = kFinalNG;
      if (nasal != 0) {
        last.final = nasal;
        Rewrite(word, k, 0, 0, static_cast<uint8_t>(nasal - kFinalBase));
        if (i == kInitialL) {
          first.initial = kInitialN;
          Rewrite(next, 0, InitialIndex(kInitialN), 0, 0);
        }
      }
      if (inserted && AddPhone(next)) {
        first.initial = last.final == kFinalL ? kInitialL : kInitialN;
        Rewrite(next, 0, InitialIndex(first.initial), 0, 0);
      }
    }
    const bool digits = (word.text_class == 9 && next.text_class == 9) ||
                        (word.syllable_count == 1 && word.morpheme_count > 0 && next.morpheme_count > 0 &&
                         word.tags[0] == ':' && next.tags[0] == ':');
    if (digits && first.initial == 0) {
      const int32_t j = GetDigitId(word.text);
      const int32_t d = GetDigitId(next.text);
      if (((j == 1 && (d == 1 || d == 2)) || (d == 6 && (j == 2 || j == 4 || j == 5 || j == 9))) && AddPhone(next)) {
        first.initial = kInitialL;
        Rewrite(next, 0, InitialIndex(kInitialL), 0, 0);
      }
    }
  }

  // 2. A word-final ㅢ before a major break or the sentence's end is read ㅣ.
  for (int w = 0; w < n; ++w) {
    SynthWord& word = sentence->words[w];
    if (!(word.break_code == kBreakMajor || w == n - 1) || word.syllable_count < 2) continue;
    SynthSyllable& last = LastSyllableOf(word);
    if (last.final == 0 && last.vowel == 60) {
      last.vowel = 61;
      Rewrite(word, word.syllable_count - 1, 0, 29, 0);
    }
  }

  // 3. Word-medial forms of initials.
  for (int w = 0; w < n; ++w) {
    SynthWord& word = sentence->words[w];
    for (int j = 0; j < word.syllable_count; ++j) {
      SynthSyllable& syllable = word.syllables[j];
      syllable.expanded = 0;
      if (w == 0 && j == 0) continue;
      const SynthSyllable& before = j > 0 ? word.syllables[j - 1] : LastSyllableOf(sentence->words[w - 1]);
      const uint8_t p = before.final;
      const uint8_t expanded = kKorPhones.pcChosungExpand[syllable.initial];
      if (expanded == 0) continue;
      if ((p == kFinalG || p == kFinalD || p == kFinalB) && syllable.initial == kInitialH) continue;
      if (IsFinalCode(p) && syllable.initial == kInitialL) continue;
      if (j > 0 || sentence->words[w - 1].break_code == kBreakNone) syllable.initial = expanded;
      syllable.expanded = 1;
    }
  }
  return 1;
}

int32_t GetPhonemeContext(FixedTIB* voice, VariableTIB* call) {
  PostprocessPron(voice, call);
  SynthSentence* sentence = KorSentence(call);
  if (sentence == nullptr) return 1;
  std::array<PhrasePhone, kMaxWords * kMaxWordPhones> phones;
  for (int p = 0; p < sentence->phrase_count; ++p) {
    const SynthPhrase& phrase = sentence->phrases[p];
    const int first_word = phrase.first_word;
    const int end_word = std::min<int>(first_word + phrase.word_count, SentenceWords(*sentence));
    // 1. The phrase's phones.
    int count = 0;
    for (int w = first_word; w < end_word; ++w) {
      SynthWord& word = sentence->words[w];
      int index = 0;
      const int first_of_word = count;
      for (int k = 0; k < word.syllable_count; ++k) {
        const SynthSyllable& syllable = word.syllables[k];
        const int first_of_syllable = count;
        for (const uint8_t code : {syllable.initial, syllable.vowel, syllable.final}) {
          if (code == 0 || index >= kMaxWordPhones) continue;
          phones[count++] = PhrasePhone{code, 0, 0, static_cast<int16_t>(w), static_cast<int16_t>(k),
                                        static_cast<int16_t>(index++)};
        }
        // 2. Compound boundaries inside the word.
        if (count > first_of_syllable) {
          if (CompoundAfter(word, k - 1)) phones[first_of_syllable].position += 8;
          if (CompoundAfter(word, k)) phones[count - 1].position += 1;
        }
      }
      if (count == first_of_word) continue;
      // 2. Word edges.
      uint8_t left = 2;
      if (w == first_word) {
        left = 4;
      } else if (sentence->words[w - 1].break_code == kBreakNone) {
        left = 1;
      } else if (sentence->words[w - 1].break_code == kBreakException) {
        left = 3;
      }
      phones[first_of_word].position = static_cast<uint8_t>(phones[first_of_word].position + 8 * left);
      phones[count - 1].position = static_cast<uint8_t>(phones[count - 1].position + RightClassOf(word.break_code));
    }
    if (count == 0) continue;
    // 3. Edge flags.
    for (int i = 0; i < count; ++i) {
      phones[i].flags = static_cast<uint8_t>((LeftClass(phones[i].position) != 0 ? 0x80 : 0) |
                                             (RightClass(phones[i].position) != 0 ? 0x40 : 0));
    }
    // 4. Spreading over the consonants up to the vowel.
    // (The phrase's first phone has no predecessor: its class spreads too.)
    for (int i = 0; i < count; ++i) {
      const int left = LeftClass(phones[i].position);
      if (left == 0 || (i > 0 && IsVowelCode(phones[i - 1].code))) continue;
      if (IsVowelCode(phones[i].code)) continue;
      for (int k = i + 1; k < count; ++k) {
        SetLeft(phones[k].position, left);
        if (IsVowelCode(phones[k].code)) break;
      }
    }
    for (int i = count - 1; i >= 0; --i) {
      const int right = RightClass(phones[i].position);
      if (right == 0 || IsVowelCode(phones[i].code)) continue;
      for (int k = i - 1; k >= 0; --k) {
        if (RightClass(phones[k].position) == 0) SetRight(phones[k].position, right);
        if (IsVowelCode(phones[k].code)) break;
      }
    }
    // 5. Inner plain initials at a word's or part's last syllable.
    for (int i = 1; i + 1 < count; ++i) {
      PhrasePhone& phone = phones[i];
      if ((phone.position & 0x3F) != 0 || !IsInitialCode(phone.code)) continue;
      if (phone.code == kInitialN || phone.code == kInitialL || phone.code == kInitialM || phone.code == kExpandedL ||
          phone.code == kExpandedH) {
        continue;
      }
      const SynthWord& word = sentence->words[phone.word];
      if (phone.syllable == word.syllable_count - 1 || CompoundAfter(word, phone.syllable)) phone.position = 1;
    }
    // 6. Joint marks.
    for (int w = first_word; w < end_word; ++w) {
      std::memset(sentence->words[w].joint_marks, 0, sizeof sentence->words[w].joint_marks);
    }
    for (int i = 0; i < count; ++i) {
      SynthWord& word = sentence->words[phones[i].word];
      if (word.first_code != 42) continue;
      if (RightClass(phones[i].position) == 1) word.joint_marks[phones[i].index] += 1;
      if (LeftClass(phones[i].position) == 1) word.joint_marks[phones[i].index] += 10;
    }
    for (int w = first_word; w + 1 < end_word; ++w) {
      if (sentence->words[w].forced_joint == 0) continue;
      int last = -1;
      int next_first = -1;
      for (int i = 0; i < count; ++i) {
        if (phones[i].word == w) last = i;
        if (phones[i].word == w + 1 && next_first < 0) next_first = i;
      }
      for (int i = last; i >= 0 && phones[i].word == w; --i) {
        const int right = RightClass(phones[i].position);
        if (right == 1 || right == 2) sentence->words[w].joint_marks[phones[i].index] += 1;
        if (IsVowelCode(phones[i].code)) break;
      }
      for (int i = next_first; i >= 0 && i < count && phones[i].word == w + 1; ++i) {
        const int left = LeftClass(phones[i].position);
        if (left == 1 || left == 2) sentence->words[w + 1].joint_marks[phones[i].index] += 10;
        if (IsVowelCode(phones[i].code)) break;
      }
    }
    // 7. The context records.
    const uint8_t end_code = sentence->words[end_word - 1].break_code;
    for (int i = 0; i < count; ++i) {
      SynthWord& word = sentence->words[phones[i].word];
      PhoneContextEntry& entry = word.context[phones[i].index];
      entry.LL = i < 2 ? kSilence : phones[i - 2].code;
      entry.L = i < 1 ? kSilence : phones[i - 1].code;
      entry.C = phones[i].code;
      entry.R = i + 1 < count ? phones[i + 1].code : end_code;
      entry.RR = i + 2 < count ? phones[i + 2].code : end_code;
      entry.position = static_cast<uint8_t>(phones[i].position | phones[i].flags);
      entry.flags = word.exception_class == 8 ? 0x40 : word.exception_class == 12 ? 0x20 : 0;
    }
  }
  return 1;
}

}  // namespace qx::kor
