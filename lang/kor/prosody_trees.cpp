// The Korean prosody trees and predictions.
#include "lang/kor/prosody_trees.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/prosody/duration_pitch.h"
#include "lang/kor/front_end.h"
#include "lang/kor/phone_codes.h"

namespace qx::kor {

namespace {

// A Korean tree: its file below the tree folder and its slot in the record.
struct KorTreeSlot {
  std::string_view file;
  ProsodyTreeFile slot;  // its name unused: the file above
};

// A duration tree in the slot of its Korean duration class, a tone tree
// (scalar) and an F0 tree (vector) in the pitch slot of its boundary type.
constexpr KorTreeSlot Duration(std::string_view file, int32_t duration_class) {
  // The class serves twice: it is the record's slot and also the position in kSlots, by which
  // get_pred_dur finds the tree.
  return {file, {nullptr, nullptr, duration_class, kDurationFeatures, kCartAnyLeafWidth}};
}
constexpr KorTreeSlot Tone(std::string_view file, CartTree ProsodyTrees::*slot, int32_t features) {
  return {file, PitchTreeFile(nullptr, slot, features, kCartAnyLeafWidth)};
}
// The leaf width of kF0Points is what makes load_trees use the vector reader for these trees.
constexpr KorTreeSlot F0(std::string_view file, CartTree ProsodyTrees::*slot) {
  return {file, PitchTreeFile(nullptr, slot, kF0Features, kF0Points)};
}

// The order is relied on by index: 0 to 6 follow the phone type, then come four tone trees and
// four F0 trees, each group in the order of boundary types 0 to 3. An entry moved here would send
// predictions to the wrong tree.
constexpr std::array<KorTreeSlot, kKorTreeCount> kSlots = {{
    Duration("duration/pahyul.tree2", 0),
    Duration("duration/pachal.tree2", 1),
    Duration("duration/machal.tree2", 2),
    Duration("duration/nasal.tree2", 3),
    Duration("duration/glide.tree2", 4),
    Duration("duration/mono.tree2", 5),
    Duration("duration/di.tree2", 6),
    Tone("pitch/b_tobi.tree2", &ProsodyTrees::bt, kToneFeatures),
    Tone("pitch/sb_tobi.tree2", &ProsodyTrees::sbt, kToneFeatures),
    Tone("pitch/qb_tobi.tree2", &ProsodyTrees::qbt, kToneFeatures),
    Tone("pitch/nb_tobi.tree2", &ProsodyTrees::nbt, kNbToneFeatures),
    F0("pitch/b_f0.tree2", &ProsodyTrees::bf),
    F0("pitch/sb_f0.tree2", &ProsodyTrees::sbf),
    F0("pitch/qb_f0.tree2", &ProsodyTrees::qbf),
    F0("pitch/nb_f0.tree2", &ProsodyTrees::nbf),
}};

// The boundary type is added to these bases. For a question, type 2, the tone tree is 7 + 2 = 9
// and the F0 tree 11 + 2 = 13.
constexpr int32_t kToneSlot = 7;  // b, sb, qb, nb
constexpr int32_t kF0Slot = 11;

// search_table gives 0 for an unlisted shape, so a syllable without a vowel gets the same type as
// "V".
constexpr std::array<LabelRow, 4> kSyllableTypes = {{{"V", "0"}, {"CV", "1"}, {"VC", "2"}, {"CVC", "3"}}};

// Brings back values stored as signed bytes: a tone of -1 is held as 255 and is read as -1 again.
int16_t Signed(uint8_t byte) { return static_cast<int8_t>(byte); }
int16_t Unsigned(uint8_t byte) { return byte; }

// A count or index as a feature byte (saturated).
uint8_t Byte(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// Position code of index i of n: 0 first, 1 second (of three or more), 2 later.
uint8_t PositionCode(int32_t i, int32_t n) {
  if (n >= 3) return static_cast<uint8_t>(i == 0 ? 0 : i == 1 ? 1 : 2);
  if (n == 2) return static_cast<uint8_t>(i == 0 ? 0 : 1);
  return 0;
}

// Rounded to the nearest whole number: index 2 of 3 gives 67. The index starts at 0, so a last
// syllable generally stays below 100. An empty span gives 0.
uint8_t Percent(int32_t i, int32_t n) {
  return n > 0 ? Byte(static_cast<int32_t>(100.0f * static_cast<float>(i) / static_cast<float>(n) + 0.5f)) : 0;
}

// Calls `f` for every syllable of the phrase with its word and index.
void ForPhraseSyllables(const SynthPhrase& phrase, const std::function<void(SynthWord&, int32_t, int32_t)>& f) {
  // This index runs on through the phrase, while `k` starts again at 0 in each word.
  int32_t i = 0;
  for (int w = 0; w < phrase.word_count; ++w) {
    SynthWord& word = phrase.words[w];
    for (int32_t k = 0; k < word.syllable_count; ++k) f(word, k, i++);
  }
}

}  // namespace

// A slot outside the table gives null, which the prediction functions answer with a default.
CartTree* KorTree(ProsodyTrees* trees, int32_t slot) {
  return slot >= 0 && slot < kKorTreeCount ? ::TreeSlot(trees, kSlots[static_cast<size_t>(slot)].slot) : nullptr;
}
const CartTree* KorTree(const ProsodyTrees* trees, int32_t slot) {
  // The const is cast away to share the lookup above; the result is const again, so nothing is
  // written through it.
  return KorTree(const_cast<ProsodyTrees*>(trees), slot);
}

std::string_view KorTreeFile(int32_t slot) {
  return slot >= 0 && slot < kKorTreeCount ? kSlots[static_cast<size_t>(slot)].file : std::string_view();
}

// Clears the record and then fills it in table order. One failed read ends the loading with -1,
// and the trees read before it stay in the record.
int32_t load_trees(const char* tree_folder, ProsodyTrees* trees, uint64_t voice_seal) {
  if (trees == nullptr) return -1;
  *trees = ProsodyTrees{};
  if (tree_folder == nullptr) return -1;
  for (const KorTreeSlot& slot : kSlots) {
    // The folder and the file are joined as they stand, so the folder must end with its own
    // separator.
    std::string path = std::string(tree_folder) + std::string(slot.file);
    CartTree* tree = ::TreeSlot(trees, slot.slot);
    const ProsodyTreeFile& shape = slot.slot;
    // The leaf width decides the reader: kCartAnyLeafWidth stands for scalar leaves, another width
    // for vectors of that size.
    const int32_t read = shape.leaf_width == kCartAnyLeafWidth
                             ? read_tbm(tree, path.data(), shape.feature_count, voice_seal)
                             : read_vec_tbm(tree, path.data(), shape.feature_count, shape.leaf_width, voice_seal);
    if (read == 0) return -1;
  }
  return 1;
}

int32_t unload_trees(ProsodyTrees* trees) { return ::unload_trees(trees); }

// `m` counts the phones the syllable really has, not the initial, vowel and final places: without
// an initial, the vowel is 0. GetCartInfo packs the feature bytes the same way. A missing tree
// gives 0.
int32_t get_pred_dur(const SynthSyllable* syllable, int32_t m, const ProsodyTrees* trees) {
  if (syllable == nullptr || m < 0 || m > 2) return 0;
  const uint8_t* f = syllable->feature;
  // Four bytes belong to a phone: left neighbour, the phone, right neighbour and type. For m = 1
  // they are bytes 30 to 33. A type outside 1 to 6 uses tree 0.
  const uint8_t type = f[29 + 4 * m];
  const CartTree* tree = KorTree(trees, type >= 1 && type <= 6 ? type : 0);
  if (tree == nullptr || tree->leaves == nullptr) return 0;
  const int16_t features[kDurationFeatures] = {Unsigned(f[26 + 4 * m]), Unsigned(f[27 + 4 * m]), Unsigned(f[28 + 4 * m]),
                                               Unsigned(f[kFeatPartSyllables]), Unsigned(f[kFeatWordPosition]),
                                               Unsigned(f[kFeatPhrasePlace])};
  return static_cast<int16_t>(tbm_output(tree, features));
}

// Reads the feature bytes that GetCartInfo has set by the time it calls this. The boundary type
// chooses both the tree and the set of features, and a missing tree gives 0.
int32_t get_pred_tone(const SynthSyllable* syllable, const ProsodyTrees* trees) {
  if (syllable == nullptr) return 0;
  const uint8_t* f = syllable->feature;
  const uint8_t type = f[kFeatBoundaryType];
  if (type == 3) {
    const CartTree* tree = KorTree(trees, kToneSlot + 3);
    if (tree == nullptr || tree->leaves == nullptr) return 0;
    int16_t features[kNbToneFeatures];
    // Bytes 10 and 13 are read as 0 to 255, the others as signed values. get_pred_vector_f0 makes
    // the same distinction.
    for (int i = 0; i < kNbToneFeatures; ++i) features[i] = i == 10 || i == 13 ? Unsigned(f[i]) : Signed(f[i]);
    return static_cast<int16_t>(tbm_output(tree, features));
  }
  const int32_t slot = kToneSlot + (type == 2 ? 2 : type == 1 ? 1 : 0);
  const CartTree* tree = KorTree(trees, slot);
  if (tree == nullptr || tree->leaves == nullptr) return 0;
  // The phrase-end trees take six features, bytes 0 to 3, 6 and 7, in this order.
  const int16_t features[kToneFeatures] = {Signed(f[0]), Signed(f[1]), Signed(f[2]),
                                           Signed(f[3]), Signed(f[6]), Signed(f[7])};
  return static_cast<int16_t>(tbm_output(tree, features));
}

// The result is 1 in any case, so it does not show whether a curve was predicted; without a tree
// `out` keeps its old contents.
int32_t get_pred_vector_f0(int16_t* out, const SynthSyllable* syllable, const ProsodyTrees* trees) {
  if (out == nullptr || syllable == nullptr) return 1;
  const uint8_t* f = syllable->feature;
  const uint8_t type = f[kFeatBoundaryType];
  const CartTree* tree = KorTree(trees, kF0Slot + (type <= 3 ? type : 3));
  if (tree == nullptr || tree->leaves == nullptr) return 1;
  int16_t features[kF0Features];
  int n = 0;
  // Appends feature bytes in the order the tree counts them: 0 to 5, then 14 to 21, then 6 to 13,
  // which makes 22 values. Changing the order of the loops would make the tree test the wrong
  // features.
  const auto add = [&](int byte) { features[n++] = byte == 10 || byte == 13 ? Unsigned(f[byte]) : Signed(f[byte]); };
  for (int b = 0; b <= 5; ++b) add(b);
  for (int b = 14; b <= 21; ++b) add(b);
  for (int b = 6; b <= 13; ++b) add(b);
  uint16_t values[kF0Points];
  vtbm_output(tree, features, values);
  for (int i = 0; i < kF0Points; ++i) out[i] = static_cast<int16_t>(values[i]);
  return 1;
}

int32_t search_table(std::string_view text, const LabelRow* rows, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (rows[i].label == text) return std::atoi(std::string(rows[i].value).c_str());
  }
  return 0;
}

// `pairs` is a flat run of key and value characters. An 'e' in a key place ends the list, so 'e'
// cannot be a key itself. With "a1b2e" the key 'b' gives the character '2', and an unlisted key
// gives 0.
uint8_t search_pos_map(char key, const char* pairs) {
  for (const char* p = pairs; p != nullptr && p[0] != '\0' && p[1] != '\0'; p += 2) {
    if (p[0] == 'e') return 0;
    if (p[0] == key) return static_cast<uint8_t>(p[1]);
  }
  return 0;
}

// A flag '1' at a syllable means that a compound part ends there. In a word of five syllables with
// flags "01000", index 3 lies in the part from 2 to 4, so `back` is 1 and `length` is 3.
int32_t FindSyllableInfoInWord(const SynthWord* word, int32_t index, int32_t* back, int32_t* length) {
  int32_t start = 0;
  for (int32_t k = 0; k < index; ++k) {
    if (word->compound_flags[k] == '1') start = k + 1;
  }
  int32_t end = index;
  while (end + 1 < word->syllable_count && word->compound_flags[end] != '1') ++end;
  *back = index - start;
  *length = end - start + 1;
  return 1;
}

int32_t int_subfunction(int32_t* a, int32_t* b) {
  std::swap(*a, *b);
  return 1;
}

int32_t int_median_point(const int32_t* values, int32_t n) {
  if (values == nullptr || n < 1) return 0;
  if (n == 1) return values[0];
  // Values past the twentieth are left out, as the copy has room for 20. Sorting the copy leaves
  // the caller's array alone.
  n = std::min(n, 20);
  int32_t copy[20];
  std::copy(values, values + n, copy);
  std::sort(copy, copy + n, std::greater<>());
  // The sort is descending, so for an even count this is the lower of the two middle values: 1, 2,
  // 3, 4 gives 2.
  return copy[n / 2];
}

// Fills the feature bytes that Predict_Duration and Predict_Pitch read, so it has to run before
// both. The steps build on one another: shapes give the types, places and boundary lead to the
// tone, and the window needs the tones of the whole phrase.
int32_t GetCartInfo(FixedTIB* voice, VariableTIB* call) {
  SynthSentence* sentence = KorSentence(call);
  if (sentence == nullptr) return 1;
  const ProsodyTrees* trees = voice != nullptr ? &voice->db.trees : nullptr;
  const auto& phones = kKorPhones;
  const int syllables = std::min<int>(sentence->syllable_count, kMaxSentenceSyllables);
  // 1. Phones and shape.
  for (int s = 0; s < syllables; ++s) {
    SynthSyllable& syllable = sentence->syllables[s];
    // Clears what an earlier prediction left; the later steps add to these bytes and must not come
    // before this.
    std::fill(std::begin(syllable.feature), std::end(syllable.feature), 0);
    syllable.feature[kFeatInitial] = phones.pcPhone[syllable.initial];
    syllable.feature[kFeatVowel] = syllable.vowel;
    syllable.feature[kFeatFinal] = syllable.final;
    int at = 0;
    // Tests the mapped phone and not the syllable's own code. An initial that maps to 0 adds no
    // 'C', so such a syllable with a vowel and a final has the shape "VC" and type 2.
    if (syllable.feature[kFeatInitial] > 0) syllable.shape[at++] = 'C';
    if (syllable.feature[kFeatVowel] > 0) syllable.shape[at++] = 'V';
    if (syllable.feature[kFeatFinal] > 0) syllable.shape[at++] = 'C';
    syllable.shape[at] = '\0';
  }
  for (int p = 0; p < sentence->phrase_count; ++p) {
    const SynthPhrase& phrase = sentence->phrases[p];
    const int32_t total = phrase.syllable_count;
    const SynthWord* last_word = phrase.word_count > 0 ? &phrase.words[phrase.word_count - 1] : nullptr;
    // 2. Places in the phrase, the word and the compound part; the tone.
    ForPhraseSyllables(phrase, [&](SynthWord& word, int32_t k, int32_t i) {
      uint8_t* f = word.syllables[k].feature;
      // Uses the shape from step 1, which wrote through the sentence's array; the words must refer
      // to those same syllables.
      f[kFeatType] = static_cast<uint8_t>(search_table(word.syllables[k].shape, kSyllableTypes.data(),
                                                       static_cast<int32_t>(kSyllableTypes.size())));
      f[kFeatPhraseSyllables] = Byte(total);
      f[kFeatIndexInPhrase] = Byte(i);
      f[kFeatAfterInPhrase] = Byte(total - 1 - i);
      f[kFeatPhrasePercent] = Percent(i, total);
      f[kFeatPhrasePosition] = PositionCode(i, total);
      int32_t back = 0;
      int32_t part = 1;
      FindSyllableInfoInWord(&word, k, &back, &part);
      f[kFeatPartSyllables] = Byte(part);
      f[kFeatIndexInPart] = Byte(back);
      f[kFeatAfterInPart] = Byte(part - 1 - back);
      f[kFeatPartPercent] = Percent(back, part);
      f[kFeatPartPosition] = PositionCode(back, part);
      // 3 stands for a syllable that does not end the phrase. The phrase's last syllable gets 2
      // for a question, 1 for a sentence end and 0 otherwise.
      uint8_t boundary = 3;
      if (&word == last_word && k == word.syllable_count - 1) {
        boundary = word.break_code == kBreakQuestion ? 2 : word.break_code == kBreakSentenceEnd ? 1 : 0;
      }
      f[kFeatBoundaryType] = boundary;
      // Must follow the boundary type, which picks the tone tree. The clamp keeps the value within
      // the signed byte it is stored in.
      f[kFeatTone] = static_cast<uint8_t>(static_cast<int8_t>(std::clamp(get_pred_tone(&word.syllables[k], trees), -128, 127)));
      // 0 is first, 2 last and 1 between. A word of one syllable counts as first, and so does a
      // phrase of one syllable on the next line.
      f[kFeatWordPosition] = static_cast<uint8_t>(k == 0 ? 0 : k == word.syllable_count - 1 ? 2 : 1);
      f[kFeatPhrasePlace] = static_cast<uint8_t>(i == 0 ? 0 : i == total - 1 ? 2 : 1);
    });
    // 3. Duration features of every phone.
    int32_t phrase_phone = 0;
    int32_t phrase_phones = 0;
    // The total is needed beforehand, so that the loop below can recognise the phrase's last phone
    // when it gets there.
    for (int w = 0; w < phrase.word_count; ++w) phrase_phones += WordPhones(phrase.words[w]);
    for (int w = 0; w < phrase.word_count; ++w) {
      SynthWord& word = phrase.words[w];
      const int word_index = phrase.first_word + w;
      // May look at a word of the phrase before, which does no harm: the phrase's first phone is
      // given silence before this is considered.
      const bool joined_before = word_index > 0 && sentence->words[word_index - 1].break_code == kBreakNone;
      const bool joined_after = word.break_code == kBreakNone;
      int32_t index = 0;
      for (int32_t k = 0; k < word.syllable_count; ++k) {
        SynthSyllable& syllable = word.syllables[k];
        int m = 0;
        for (const uint8_t code : {syllable.initial, syllable.vowel, syllable.final}) {
          // Places without a phone do not advance `m` or `index`, so `index` keeps step with the
          // word's context entries. Predict_Duration skips by the same test, and the two must stay
          // alike.
          if (code == 0 || index >= kMaxWordPhones) continue;
          const PhoneContextEntry& context = word.context[index];
          uint8_t* d = syllable.feature + kSyllableFeatureBytes + 4 * m;
          const bool first_of_word = index == 0;
          const bool last_of_word = index == WordPhones(word) - 1;
          // The phrase edge is tested first, then the word edge. A word's first phone has silence
          // on its left at the start of the phrase, a minor break after a word that is set apart,
          // and the neighbouring phone when the words are joined.
          d[0] = phrase_phone == 0 ? kSilence : first_of_word && !joined_before ? kBreakMinor : phones.pcPhone[context.L];
          d[1] = phones.pcPhone[code];
          d[2] = phrase_phone == phrase_phones - 1 ? kSilence
                 : last_of_word && !joined_after ? kBreakMinor
                                                 : phones.pcPhone[context.R];
          // get_pred_dur later picks its tree by this type.
          d[3] = get_PHONE_TYPE(d[1]);
          ++m;
          ++index;
          ++phrase_phone;
        }
      }
    }
    // 4, 5. The constant and the tone window.
    std::vector<uint8_t> tones;
    // Collected over the whole phrase first, because the window looks three syllables ahead.
    ForPhraseSyllables(phrase, [&](SynthWord& word, int32_t k, int32_t) {
      tones.push_back(word.syllables[k].feature[kFeatTone]);
    });
    ForPhraseSyllables(phrase, [&](SynthWord& word, int32_t k, int32_t i) {
      uint8_t* f = word.syllables[k].feature;
      f[kFeatConstant] = 7;
      for (int d = -3; d <= 3; ++d) {
        // Places beyond the phrase are filled with 7. In a phrase with the tones 1 and 2, the
        // first syllable's window is 7 7 7 1 2 7 7.
        const int32_t at = i + d;
        f[kFeatToneWindow + 3 + d] = at >= 0 && at < static_cast<int32_t>(tones.size()) ? tones[static_cast<size_t>(at)] : 7;
      }
    });
  }
  return 1;
}

// Takes a duration for each phone from the trees, then lengthens vowels that stand next to other
// vowels. It needs the features from GetCartInfo.
int32_t Predict_Duration(FixedTIB* voice, VariableTIB* call) {
  SynthSentence* sentence = KorSentence(call);
  if (sentence == nullptr) return 1;
  const ProsodyTrees* trees = voice != nullptr ? &voice->db.trees : nullptr;
  const int n = SentenceWords(*sentence);
  for (int w = 0; w < n; ++w) {
    SynthWord& word = sentence->words[w];
    int32_t index = 0;
    for (int32_t k = 0; k < word.syllable_count; ++k) {
      const SynthSyllable& syllable = word.syllables[k];
      int m = 0;
      for (const uint8_t code : {syllable.initial, syllable.vowel, syllable.final}) {
        // `index` runs through the word and `m` through the syllable, both past existing phones
        // only, which matches the layout GetCartInfo wrote.
        if (code == 0 || index >= kMaxWordPhones) continue;
        // The tree's 16 bits, as the duration array holds them.
        word.durations[index++] = static_cast<uint16_t>(get_pred_dur(&syllable, m, trees));
        ++m;
      }
    }
  }
  // Vowel sequences.
  const auto& phones = kKorPhones;
  for (int w = 0; w < n; ++w) {
    SynthWord& word = sentence->words[w];
    for (int i = 0; i < WordPhones(word); ++i) {
      const PhoneContextEntry& c = word.context[i];
      // A table value of 255 marks a phone that this rule leaves alone.
      if (phones.pcVowelCC[c.C] == 255) continue;
      if (!IsVowelCode(c.L) && !IsVowelCode(c.R)) continue;
      // Compares the earlier phone's LC value with the later one's CC value, on the left side and
      // then on the right. The tests for 255 keep two unset values from counting as equal.
      const bool same = (phones.pcVowelLC[c.L] == phones.pcVowelCC[c.C] && phones.pcVowelLC[c.L] != 255) ||
                        (phones.pcVowelLC[c.C] == phones.pcVowelCC[c.R] && phones.pcVowelCC[c.R] != 255);
      // A duration of 100 becomes 140 next to a matching vowel and 120 next to a different one.
      // The factor is applied once, even with vowels on both sides.
      const float lengthened = static_cast<float>(word.durations[i]) * (same ? 1.4f : 1.2f);
      // A lengthened duration stays within the 16 bits it is held in.
      word.durations[i] = static_cast<uint16_t>(std::min(lengthened, 65535.0f));
    }
  }
  return 1;
}

// Predicts a curve for each syllable by itself and then smooths the joins phrase by phrase. It
// needs the tone window from GetCartInfo to be complete.
int32_t Predict_Pitch(FixedTIB* voice, VariableTIB* call) {
  SynthSentence* sentence = KorSentence(call);
  if (sentence == nullptr) return 1;
  const ProsodyTrees* trees = voice != nullptr ? &voice->db.trees : nullptr;
  const int syllables = std::min<int>(sentence->syllable_count, kMaxSentenceSyllables);
  for (int s = 0; s < syllables; ++s) get_pred_vector_f0(sentence->syllables[s].f0, &sentence->syllables[s], trees);
  // The common smoothing across the joins of each phrase's syllables.
  std::vector<::SynthSyllable> points;
  // The smoothing is given one phrase at a time, so no curve is blended with that of the next
  // phrase.
  for (int p = 0; p < sentence->phrase_count; ++p) {
    SynthPhrase& phrase = sentence->phrases[p];
    // Resized before the view takes its pointer, because growing the vector may move the points.
    points.assign(phrase.syllable_count, ::SynthSyllable{});
    for (int k = 0; k < phrase.syllable_count; ++k) {
      // The common type holds unsigned points. The casts here and on the way back keep the 16
      // bits, so a negative value survives the round trip unless the smoothing changes it.
      for (int i = 0; i < kF0Points; ++i) points[k].pitch_points[i] = static_cast<uint16_t>(phrase.syllables[k].f0[i]);
    }
    ::SynthPhrase view{phrase.first_word, phrase.word_count, phrase.syllable_count, nullptr, points.data()};
    // Works on the temporary points, which is why they are copied back to the phrase afterwards.
    mean_smooth_F0(&view);
    for (int k = 0; k < phrase.syllable_count; ++k) {
      for (int i = 0; i < kF0Points; ++i) phrase.syllables[k].f0[i] = static_cast<int16_t>(points[k].pitch_points[i]);
    }
  }
  return 1;
}

}  // namespace qx::kor
