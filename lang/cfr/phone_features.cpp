// French phone context, features and duration.
#include "lang/cfr/phone_features.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "lang/cfr/analysis/phone_set.h"

namespace qx::cfr {

namespace {

// Turns the phones of a sentence into the numbers that the voice's trees and unit classes are
// looked up with. Predict_Duration walks words, syllables and phones, has GetDurationFeature fill
// a vector for each phone, and runs the tree that DurationTreeOf picks by phone class.
// GetPitchFeature does the same kind of work per syllable, and GetFeature_Phone packs one context
// record into a class key. ChangePhonemeByContext rewrites phones in place, so features taken
// before it still see the plain T.
constexpr uint8_t kPhoneT = Ph("T");
constexpr uint8_t kPhoneTS = Ph("TS");
constexpr uint8_t kFirstEnglishCode = kEnglishCodeOffset + 1;
// Neighbour values of the duration features at a word's edges.
constexpr int16_t kEdgePhrase = 65;
constexpr int16_t kEdgeWord = 67;

bool EndsPhraseSymbol(uint8_t symbol) {
  return symbol == kSymbolSentenceEnd || symbol == kSymbolComma || symbol == kSymbolQuestionEnd ||
         symbol == kSymbolExclamation;
}

// Guards the feature methods: it must pass before words[w] or syllables[s] is read, and it also
// rejects a word whose syllable array is null.
bool ValidSyllable(const SynthSentence& sentence, int32_t w, int32_t s) {
  if (w < 0 || w >= SentenceWordCount(sentence)) return false;
  const SynthWord& word = sentence.words[w];
  return word.syllables != nullptr && s >= 0 && s < word.syllable_count;
}

// The base-number tables read with a base number as the index, the base
// number read as a signed byte (as the trees were trained). A negative index
// (the English bases from 128 on) reads 0 rather than before the table.
int16_t BaseIndexed(const PerPhoneTable& table, uint8_t code) {
  // A base of 130, for example, becomes -126 as a signed byte and gives 0, while a base of 40
  // reads table[40].
  const auto base = static_cast<int8_t>(pcPhone[code]);
  return base >= 0 ? table[static_cast<size_t>(base)] : int16_t{0};
}

// Syllable place: 1 first of a phrase, 3 last before a phrase end, else 2.
int16_t PhrasePlace(const SynthSentence& sentence, int32_t w, int32_t s) {
  const SynthWord& word = sentence.words[w];
  // This test comes first, so a one-syllable word that both opens and closes a phrase gets 1, not
  // 3. Only a comma before the word, or the sentence start, opens a phrase here.
  if (s == 0 && (w == 0 || sentence.words[w - 1].symbol == kSymbolComma)) return 1;
  if (s == word.syllable_count - 1 && EndsPhraseSymbol(word.symbol)) return 3;
  return 2;
}

// Copying stops at 29 bytes and the row starts zeroed, so the last byte of each 30-byte field
// stays a terminator for strcmp.
constexpr ContextRow Row(const char* word, const char* next) {
  ContextRow row{};
  for (int i = 0; word[i] != '\0' && i < 29; ++i) row.word[i] = word[i];
  for (int i = 0; next[i] != '\0' && i < 29; ++i) row.next[i] = next[i];
  return row;
}

}  // namespace

// Windows-1252 texts: "\xE8" is è.
const ContextRow CfrContextTable_T2TX[kT2TXRows] = {
    Row("vingt", "deux"),         Row("vingt", "deuxi\xE8me"),         Row("vingt", "deuxi\xE8mement"),
    Row("trente", "deux"),        Row("trente", "deuxi\xE8me"),        Row("trente", "deuxi\xE8mement"),
    Row("quarante", "deux"),      Row("quarante", "deuxi\xE8me"),      Row("quarante", "deuxi\xE8mement"),
    Row("cinquante", "deux"),     Row("cinquante", "deuxi\xE8me"),     Row("cinquante", "deuxi\xE8mement"),
    Row("soixante", "deux"),      Row("soixante", "deuxi\xE8me"),      Row("soixante", "deuxi\xE8mement"),
    Row("soixante", "dix"),       Row("soixante", "dixi\xE8me"),       Row("soixante", "dixi\xE8mement"),
    Row("soixante", "douze"),     Row("soixante", "douzi\xE8me"),      Row("soixante", "douzi\xE8mement"),
};
const ContextRow CfrContextTable_T2TS[kT2TSRows] = {
    Row("vingt", "huit"),     Row("vingt", "huiti\xE8me"),     Row("vingt", "huiti\xE8mement"),
    Row("trente", "huit"),    Row("trente", "huiti\xE8me"),    Row("trente", "huiti\xE8mement"),
    Row("quarante", "huit"),  Row("quarante", "huiti\xE8me"),  Row("quarante", "huiti\xE8mement"),
    Row("cinquante", "huit"), Row("cinquante", "huiti\xE8me"), Row("cinquante", "huiti\xE8mement"),
    Row("soixante", "huit"),  Row("soixante", "huiti\xE8me"),  Row("soixante", "huiti\xE8mement"),
};

// The match is byte for byte, so case and Windows-1252 accents must agree with the table: "Vingt"
// does not match "vingt".
int32_t SearchContextTable(const ContextRow* table, int32_t rows, const char* word, const char* next) {
  if (table == nullptr || word == nullptr || next == nullptr) return 0;
  for (int32_t i = 0; i < rows; ++i) {
    if (std::strcmp(table[i].word, word) == 0 && std::strcmp(table[i].next, next) == 0) return 1;
  }
  return 0;
}

// Looks at each word with a successor and changes its last phone alone. The last word of the
// sentence is never changed, having no next word to compare.
int32_t ChangePhonemeByContext(SynthSentence* sentence) {
  if (sentence == nullptr) return 1;
  const int n = SentenceWordCount(*sentence);
  for (int w = 0; w + 1 < n; ++w) {
    SynthWord& word = sentence->words[w];
    const int count = WordPhoneCount(word);
    // The empty-word test must stand before the phone test, which would otherwise read phones[-1].
    if (word.symbol != kSymbolNoBreak || count == 0 || word.phones[count - 1] != kPhoneT) continue;
    const char* next = sentence->words[w + 1].text;
    // "vingt" before "deux" ends in TX, and before "huit" in TS. The two tables share no pair, so
    // the order of the searches does not affect the result.
    if (SearchContextTable(CfrContextTable_T2TX, kT2TXRows, word.text, next) != 0) {
      word.phones[count - 1] = kPhoneTX;
    } else if (SearchContextTable(CfrContextTable_T2TS, kT2TSRows, word.text, next) != 0) {
      word.phones[count - 1] = kPhoneTS;
    }
  }
  return 1;
}

int GetFeature_Phone(const PhoneContextEntry& entry, std::span<uint8_t, kMaxClassKeyLength> key) {
  const bool english = entry.C >= kFirstEnglishCode;
  const int left_kind = PositionLeftKind(entry.position);
  const int right_kind = PositionRightKind(entry.position);
  // Neighbours go through two tables, first from code to centre class and then to the left or
  // right class, whereas the phone itself keeps its centre class.
  key[0] = pcPhoneLC[pcPhoneCC[entry.L]];
  // For an English phone with its left edge set and a left kind of 2 or more, the neighbour is
  // dropped from the key, so units that differ only there share a class. The right side follows
  // the same rule below.
  if (english && PositionLeftEdge(entry.position) != 0 && left_kind >= 2) key[0] = 0;
  key[1] = pcPhoneCC[entry.C];
  key[2] = pcPhoneRC[pcPhoneCC[entry.R]];
  if (english && PositionRightEdge(entry.position) != 0 && right_kind >= 2) key[2] = 0;
  key[3] = entry.position;
  key[4] = static_cast<uint8_t>(entry.flags & kPhoneContextEmotion);
  return 1;
}

// Phone p is checked against the word, not against syllable s, so the caller must pass a p that
// lies in s. On a 0 return f is left as it was.
int32_t GetDurationFeature(std::span<int16_t, kDurationFeatureCount> f, const SynthSentence& sentence, int32_t w,
                           int32_t s, int32_t p) {
  if (!ValidSyllable(sentence, w, s)) return 0;
  const SynthWord& word = sentence.words[w];
  const int n = WordPhoneCount(word);
  if (p < 0 || p >= n) return 0;
  const uint8_t c = word.phones[p];
  // This looks pcPhone up twice, code to base and then base as an index again, while the
  // neighbours in f[1] and f[2] are looked up once and keep bases above 127.
  f[0] = BaseIndexed(pcPhone, c);
  f[3] = BaseIndexed(pcPhoneAccent, c);
  if (p > 0) {
    f[1] = pcPhone[word.phones[p - 1]];
  } else {
    // At a word's edge the adjoining word's phone is not read; a fixed value says whether a phrase
    // or merely a word ends there.
    f[1] = w == 0 || sentence.words[w - 1].symbol == kSymbolComma ? kEdgePhrase : kEdgeWord;
  }
  if (p + 1 < n) {
    f[2] = pcPhone[word.phones[p + 1]];
  } else {
    f[2] = EndsPhraseSymbol(word.symbol) ? kEdgePhrase : kEdgeWord;
  }
  const SynthSyllable& syllable = word.syllables[s];
  f[4] = syllable.shape;
  f[5] = syllable.position;
  f[6] = PhrasePlace(sentence, w, s);
  f[7] = word.syllable_count;
  f[8] = word.roles[p];
  return 1;
}

int32_t GetPitchFeature(std::span<int16_t, kPitchFeatureCount> f, const SynthSentence& sentence, int32_t w,
                        int32_t s) {
  if (!ValidSyllable(sentence, w, s)) return 0;
  // Clearing first matters: an empty syllable leaves f[0] to f[2] at 0, and entries past f[8] are
  // not written below.
  std::fill(f.begin(), f.end(), int16_t{0});
  const SynthWord& word = sentence.words[w];
  const SynthSyllable& syllable = word.syllables[s];
  const int n = WordPhoneCount(word);
  // Both ends are held within the word's phones. With 3 phones, a syllable starting at 1 and
  // claiming 4 covers phones 1 and 2; one starting at 5 is empty.
  const int begin = std::min<int>(syllable.first_phone, n);
  const int end = std::min<int>(begin + syllable.phone_count, n);
  if (end > begin) {
    f[0] = static_cast<int8_t>(pcPhoneClass[word.phones[begin]]);
    // The last phone stands in when no phone has the nucleus role; otherwise the first one that
    // has it wins.
    int nucleus = end - 1;
    for (int i = begin; i < end; ++i) {
      if (word.roles[i] == kRoleNucleus) {
        nucleus = i;
        break;
      }
    }
    f[1] = pcPhone[word.phones[nucleus]];
    f[2] = pcPhoneAccent[word.phones[nucleus]];
  }
  f[3] = syllable.position;
  f[4] = s > 0 ? word.syllables[s - 1].position : 0;
  // With no next syllable the value is 4, unlike the 0 used above when there is no previous one.
  f[5] = s + 1 < word.syllable_count ? word.syllables[s + 1].position : 4;
  f[6] = PhrasePlace(sentence, w, s);
  f[7] = syllable.shape;
  f[8] = word.syllable_count;
  return 1;
}

// The range check keeps a class without a tree from indexing past the array.
const CartTree* DurationTreeOf(const ProsodyTrees& trees, int d) {
  return d >= 0 && d < kDurationClassCount ? &trees.duration[d] : nullptr;
}

int32_t Predict_Duration(const ProsodyTrees& trees, SynthSentence* sentence) {
  if (sentence == nullptr) return 1;
  const int words = SentenceWordCount(*sentence);
  for (int w = 0; w < words; ++w) {
    SynthWord& word = sentence->words[w];
    const int n = WordPhoneCount(word);
    for (int s = 0; s < word.syllable_count && word.syllables != nullptr; ++s) {
      const SynthSyllable& syllable = word.syllables[s];
      const int begin = std::min<int>(syllable.first_phone, n);
      const int end = std::min<int>(begin + syllable.phone_count, n);
      // Phones that belong to no syllable are not visited and keep whatever duration they had.
      for (int p = begin; p < end; ++p) {
        std::array<int16_t, kDurationFeatureCount> f{};
        GetDurationFeature(f, *sentence, w, s, p);
        const CartTree* tree = DurationTreeOf(trees, pcPhoneClass[word.phones[p]]);
        // A class with no tree, or a tree without leaves, gives a duration of 0 instead of
        // stopping the sentence.
        word.durations[p] =
            tree != nullptr && tree->leaves != nullptr ? static_cast<uint16_t>(tbm_output(tree, f.data())) : 0;
      }
    }
  }
  return 1;
}

}  // namespace qx::cfr
