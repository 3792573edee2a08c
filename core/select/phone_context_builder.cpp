// The phone context of a sentence: for every phone of every phrase its two
// neighbours on each side within the phrase, the boundary kinds at its edges
// and the emotion flag of its word, in the layout of the units' feature keys.
#include <array>
#include <cstring>
#include <new>
#include <type_traits>

#include "core/prosody/allophones.h"
#include "core/prosody/synth_sentence.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/select/selection_hooks.h"
#include "core/select/selection_tables.h"

namespace qx {
namespace {

// Every phone of a sentence fits one phrase: 100 words of 65 phones.
inline constexpr int kMaxPhrasePhones = kMaxSentenceWords * kMaxWordPhones;

// Left boundary kind of a word's first phone by the symbol after the word
// before it, and right kind of its last phone by the symbol after it.
int LeftKindAfter(const ContextBoundaryCodes& codes, uint8_t symbol) {
  if (symbol == codes.joint) return 3;
  if (symbol == codes.none) return 1;
  return 2;
}

int RightKindBefore(const ContextBoundaryCodes& codes, uint8_t symbol) {
  if (symbol == codes.major) return 5;
  if (symbol == codes.question) return 6;
  if (symbol == codes.comma) return 4;
  if (symbol == codes.joint) return 3;
  if (symbol == codes.none) return 1;
  return 2;
}

// One phrase laid out phone after phone. Sized for the whole sentence, so
// that no phrase is ever cut.
struct PhraseLayout {
  int count;
  std::array<uint8_t, kMaxPhrasePhones> word;   // sentence word index
  std::array<uint8_t, kMaxPhrasePhones> index;  // phone index in the word
  std::array<uint8_t, kMaxPhrasePhones> left;   // left boundary kind
  std::array<uint8_t, kMaxPhrasePhones> right;  // right boundary kind
  std::array<uint8_t, kMaxPhrasePhones> left_edge;
  std::array<uint8_t, kMaxPhrasePhones> right_edge;
};
static_assert(std::is_trivially_default_constructible_v<PhraseLayout>);

class PhraseContextBuilder {
 public:
  PhraseContextBuilder(SynthSentence& sentence, const SelectionTables& selection,
                       const PhoneTables& phones, PhraseLayout& layout)
      : sentence_(sentence), selection_(selection), phones_(phones), layout_(layout) {}

  void Build(int first_word, int end_word) {
    first_word_ = first_word;
    end_word_ = end_word;
    LayOut();
    for (int i = 0; i < layout_.count; ++i) {
      layout_.left_edge[i] = layout_.left[i] != 0;
      layout_.right_edge[i] = layout_.right[i] != 0;
    }
    SpreadKinds();
    LinkAcrossWords();
    LinkInsideWords();
    WriteEntries();
  }

 private:
  uint8_t Phone(int i) const { return sentence_.words[layout_.word[i]].phones[layout_.index[i]]; }
  bool Vowel(int i) const { return phones_.pcPhoneVowel[Phone(i)] != 0; }
  bool Spreads(int kind) const { return kind != 0 && kind >= selection_.spread_min_kind; }

  // The phrase's phones in order, with the raw boundary kinds of word edges
  // and in-word link marks.
  void LayOut() {
    const ContextBoundaryCodes& codes = selection_.boundaries;
    layout_.count = 0;
    for (int w = first_word_; w < end_word_; ++w) {
      const SynthWord& word = sentence_.words[w];
      const int n = WordPhoneCount(word);
      if (n == 0) continue;
      const int first = layout_.count;
      for (int k = 0; k < n; ++k) {
        layout_.word[first + k] = static_cast<uint8_t>(w);
        layout_.index[first + k] = static_cast<uint8_t>(k);
        layout_.left[first + k] = 0;
        layout_.right[first + k] = 0;
      }
      layout_.count += n;
      layout_.left[first] = static_cast<uint8_t>(
          w == first_word_ ? 4 : LeftKindAfter(codes, sentence_.words[w - 1].symbol));
      for (int k = 0; k + 1 < n; ++k) {
        if (word.link_marks[k] != kLinkNone) {
          layout_.right[first + k] += 1;
          layout_.left[first + k + 1] += 1;
        }
      }
      layout_.right[first + n - 1] += static_cast<uint8_t>(RightKindBefore(codes, word.symbol));
    }
  }

  // A left kind on a consonant carries forward to the next vowel, replacing
  // the kinds on the way; a right kind on a consonant carries back to the
  // previous vowel, onto the phones without a right kind. A phone reached by
  // a spread spreads the same kind no further, so each scan resumes past the
  // vowel that ended the spread.
  void SpreadKinds() {
    const int n = layout_.count;
    for (int i = 0; i < n; ++i) {
      const uint8_t kind = layout_.left[i];
      if (!Spreads(kind) || Vowel(i)) continue;
      int j = i + 1;
      for (; j < n; ++j) {
        layout_.left[j] = kind;
        if (Vowel(j)) break;
      }
      i = j;
    }
    for (int i = n - 1; i >= 0; --i) {
      const uint8_t kind = layout_.right[i];
      if (!Spreads(kind) || Vowel(i)) continue;
      int j = i - 1;
      for (; j >= 0; --j) {
        if (layout_.right[j] == 0) layout_.right[j] = kind;
        if (Vowel(j)) break;
      }
      i = j;
    }
  }

  // Position in the layout of each word's first phone (-1 for a word
  // without phones).
  int FirstOf(int w) const {
    for (int i = 0; i < layout_.count; ++i) {
      if (layout_.word[i] == w) return i;
    }
    return -1;
  }

  // A word bound closely to the next: the phones at the joint up to the
  // nearest vowel on each side count the link when they lie at a weak
  // boundary (kind 1 or 2).
  void LinkAcrossWords() {
    for (int w = first_word_; w + 1 < end_word_; ++w) {
      if (sentence_.words[w].break_flag != 1) continue;
      const int first = FirstOf(w);
      if (first >= 0) {
        const int n = WordPhoneCount(sentence_.words[w]);
        for (int i = first + n - 1; i >= first; --i) {
          if (layout_.right[i] == 1 || layout_.right[i] == 2)
            sentence_.words[w].link_counts[layout_.index[i]] += 1;
          if (Vowel(i)) break;
        }
      }
      const int next = FirstOf(w + 1);
      if (next >= 0) {
        const int n = WordPhoneCount(sentence_.words[w + 1]);
        for (int i = next; i < next + n; ++i) {
          if (layout_.left[i] == 1 || layout_.left[i] == 2)
            sentence_.words[w + 1].link_counts[layout_.index[i]] += 10;
          if (Vowel(i)) break;
        }
      }
    }
  }

  // A link mark '2' after phone k: the tens digit of phone k + 1 and the
  // units digit of phone k record it, each once.
  void LinkInsideWords() {
    for (int w = first_word_; w < end_word_; ++w) {
      SynthWord& word = sentence_.words[w];
      const int n = WordPhoneCount(word);
      for (int k = 0; k < n; ++k) {
        if (word.link_marks[k] != kLinkJoin) continue;
        if (k + 1 < n && word.link_counts[k + 1] < 10) word.link_counts[k + 1] += 10;
        if (word.link_counts[k] % 10 == 0) word.link_counts[k] += 1;
      }
    }
  }

  void WriteEntries() {
    const int n = layout_.count;
    const uint8_t major = selection_.boundaries.major;
    const uint8_t final_symbol = sentence_.words[end_word_ - 1].symbol;
    for (int i = 0; i < n; ++i) {
      SynthWord& word = sentence_.words[layout_.word[i]];
      PhoneContextEntry& e = word.context[layout_.index[i]];
      e.LL = i < 2 ? major : Phone(i - 2);
      e.L = i == 0 ? major : Phone(i - 1);
      e.C = Phone(i);
      e.R = i + 1 < n ? Phone(i + 1) : final_symbol;
      e.RR = i + 2 < n ? Phone(i + 2) : final_symbol;
      e.position = MakePosition(layout_.left[i], layout_.right[i], layout_.left_edge[i] != 0,
                                layout_.right_edge[i] != 0);
      e.flags = word.emotion_mark == kWordEmotionMark ? kPhoneContextEmotion : 0;
    }
  }

  SynthSentence& sentence_;
  const SelectionTables& selection_;
  const PhoneTables& phones_;
  int first_word_ = 0;
  int end_word_ = 0;
  PhraseLayout& layout_;
};

}  // namespace
}  // namespace qx

int32_t GetPhonemeContext(SynthSentence* sentence) {
  const qx::SelectionTables* selection = qx::CurrentSelectionTables();
  const qx::PhoneTables* phones = qx::CurrentLanguage().phone_tables;
  if (sentence == nullptr || selection == nullptr || phones == nullptr) return 0;

  const int words = qx::SentenceWordCount(*sentence);
  for (int w = 0; w < words; ++w)
    std::memset(sentence->words[w].link_counts, 0, sizeof sentence->words[w].link_counts);
  qx::CurrentSelectionHooks().change_phoneme_by_context(sentence);

  // The layout is too large for a small thread stack.
  const qx::EngineMemory<uint8_t[]> block = qx::AllocateBytes<uint8_t>(static_cast<int32_t>(sizeof(qx::PhraseLayout)));
  auto* layout = new (block.get()) qx::PhraseLayout;
  qx::PhraseContextBuilder builder(*sentence, *selection, *phones, *layout);
  const int phrases = sentence->phrase_count < qx::kMaxSentencePhrases ? sentence->phrase_count
                                                                       : qx::kMaxSentencePhrases;
  for (int p = 0; p < phrases; ++p) {
    const SynthPhrase& phrase = sentence->phrases[p];
    const int first = phrase.first_word;
    const int end = first + phrase.word_count < words ? first + phrase.word_count : words;
    if (first >= end) continue;
    builder.Build(first, end);
  }
  return 1;
}
