// French break index, schwa and syllables.
#include "lang/cfr/break_index.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "core/prosody/break_index.h"
#include "core/prosody/syllabification.h"
#include "lang/cfr/analysis/phone_set.h"

namespace qx::cfr {

namespace {

constexpr uint8_t kSchwa = Ph("AQ0");
constexpr int16_t kScoreThreshold = 501;
constexpr int32_t kPhraseLengthCap = 1000;
constexpr int32_t kDefaultPauseMs = 100;

bool Usable(const CartTree* tree) { return tree != nullptr && tree->leaves != nullptr; }

int Words(const SynthSentence& sentence) { return SentenceWordCount(sentence); }

bool IsVowelCode(uint8_t code) { return pcPhoneVowel[code] != 0; }

bool EndsSegment(uint8_t symbol) {
  return symbol == kSymbolSentenceEnd || symbol == kSymbolComma || symbol == kSymbolQuestionEnd ||
         symbol == kSymbolExclamation;
}

// The tens word of a number written with "et" ("vingt et un", "soixante et
// onze"): its "et" joins one number, so no break falls before it.
bool JoinsNumberByEt(const SynthSentence& sentence, int w) {
  static constexpr const char* kTens[] = {"cinquante", "quarante", "soixante", "trente", "vingt"};
  static constexpr const char* kUnits[] = {"onze", "un", "une", "uni\xE8me"};
  const auto among = [](const char* word, const auto& list) {
    return word != nullptr &&
           std::any_of(std::begin(list), std::end(list), [&](const char* x) { return std::strcmp(word, x) == 0; });
  };
  return w + 2 < Words(sentence) && among(sentence.words[w].text, kTens) &&
         among(sentence.words[w + 2].text, kUnits);
}

// Shifts the words after `w` (and the call's per-word arrays) one place down.
void RemoveWord(SynthSentence* sentence, CfrSentence* french, int w) {
  const int n = Words(*sentence);
  for (int k = w; k + 1 < n; ++k) {
    sentence->words[k] = sentence->words[k + 1];
    french->words[k] = french->words[k + 1];
  }
  for (int32_t* array : {sentence->pause, sentence->speed, sentence->volume, sentence->pitch, sentence->emotion}) {
    if (array == nullptr) continue;
    for (int k = w; k + 1 < n && k + 1 < kWordProsodySlots; ++k) array[k] = array[k + 1];
  }
  sentence->word_count = static_cast<uint16_t>(n - 1);
}

}  // namespace

const CartTree* SchwaTree(const CommonTIB* common) {
  return common != nullptr ? static_cast<const CartTree*>(common->language_common) : nullptr;
}

int32_t PreBuild_PhraseStructure(const SynthSentence& sentence, CfrSentence* french) {
  const int n = Words(sentence);
  french->group_count = 0;
  if (n == 0) return 1;
  french->groups[0] = CfrPhraseGroup{0, 1};
  int count = 1;
  for (int w = 1; w < n; ++w) {
    const uint8_t before = sentence.words[w - 1].symbol;
    if (before != kSymbolMinorBreak && before != kSymbolNoBreak) {
      french->groups[count++] = CfrPhraseGroup{static_cast<uint16_t>(w), 0};
    }
    ++french->groups[count - 1].word_count;
  }
  french->group_count = count;
  return 1;
}

int32_t FindBreakIndex_CART(const CartTree* tree, const SynthSentence& sentence, CfrSentence* french) {
  for (int g = 0; g < french->group_count; ++g) {
    const CfrPhraseGroup& group = french->groups[g];
    const int count = group.word_count;
    const auto at = [&](int k) -> const CfrWordInfo& { return french->words[group.first_word + k]; };
    const auto list_class = [&](int k) -> int16_t {
      return sentence.words[group.first_word + k].word_list_index;
    };
    french->words[group.first_word + count - 1].break_score = 0;
    for (int k = 0; k + 1 < count; ++k) {
      std::array<int16_t, kBreakIndexFeatureCount> f{};
      if (k > 0) {
        f[0] = list_class(k - 1);
        f[1] = static_cast<int8_t>(at(k - 1).capital);
      }
      f[2] = list_class(k);
      f[3] = static_cast<int8_t>(at(k).capital);
      f[4] = list_class(k + 1);
      f[5] = static_cast<int8_t>(at(k + 1).capital);
      if (k + 2 < count) {
        f[6] = list_class(k + 2);
        f[7] = static_cast<int8_t>(at(k + 2).capital);
      }
      f[8] = static_cast<int16_t>(k + 1);
      f[9] = static_cast<int16_t>(count - k - 1);
      f[10] = static_cast<int16_t>(count);
      french->words[group.first_word + k].break_score =
          Usable(tree) ? static_cast<int16_t>(tbm_output(tree, f.data())) : int16_t{0};
    }
  }
  return 1;
}

int32_t PostProcessBreakIndex(SynthSentence* sentence, const CfrSentence& french) {
  for (int g = 0; g < french.group_count; ++g) {
    const CfrPhraseGroup& group = french.groups[g];
    for (int k = 0; k + 1 < group.word_count; ++k) {
      const int w = group.first_word + k;
      SynthWord& word = sentence->words[w];
      if (word.symbol == kSymbolSentenceEnd || word.symbol == kSymbolComma || word.break_flag != 0) continue;
      if (french.words[w].liaison_phone > 0) {
        word.symbol = kSymbolNoBreak;
        word.break_flag = 1;
      } else if (french.words[w].break_score >= kScoreThreshold && sentence->words[w + 1].text != nullptr &&
                 std::strcmp(sentence->words[w + 1].text, "et") == 0 && !JoinsNumberByEt(*sentence, w)) {
        word.symbol = kSymbolMinorBreak;
        word.break_flag = 1;
      }
    }
  }
  return 1;
}

int32_t GetWordPronFromTP(SynthSentence* sentence, CfrSentence* french) {
  for (int w = 0; w < Words(*sentence);) {
    SynthWord& word = sentence->words[w];
    const CfrWordInfo& info = french->words[w];
    const uint8_t* source = word.pronunciation;
    if (word.symbol == kSymbolMinorBreak && info.pre_liaison != nullptr && info.pre_liaison[0] != 0) {
      source = info.pre_liaison;
    }
    int n = 0;
    for (int i = 0; source != nullptr && i < kMaxWordPhones && source[i] != 0; ++i) {
      const uint8_t code = source[i];
      if (code == kPronHyphenLink || code == kPronWordBreak) {
        if (n > 0) word.link_marks[n - 1] = code == kPronHyphenLink ? kLinkJoin : kLinkWordBreak;
        continue;
      }
      // English codes are raised in the word record only: the source keeps
      // its codes, so a second pass over the same words reads them again.
      const auto phone = static_cast<uint8_t>(info.english != 0 ? (code + kEnglishCodeOffset) & 0xFF : code);
      if (phone == 0 || phone > kLastEnglishAllophone) break;
      word.phones[n] = phone;
      word.link_marks[n] = kLinkNone;
      ++n;
    }
    word.phone_count = static_cast<uint8_t>(n);
    if (n > 0) {
      ++w;
      continue;
    }
    // A word without a phone is not spoken; the sentence around it is.
    if (w > 0 && EndsSegment(word.symbol)) sentence->words[w - 1].symbol = word.symbol;
    RemoveWord(sentence, french, w);
  }
  return Words(*sentence) > 0 ? 1 : 0;
}

int32_t IsSchwaContext(const char* word, const char* next) {
  if (word == nullptr || next == nullptr) return 0;
  if (std::strcmp(word, "quatre") == 0) return std::strcmp(next, "vingts") == 0 || std::strcmp(next, "vingt") == 0;
  return std::strcmp(word, "notre") == 0 && std::strcmp(next, "dame") == 0 ? 1 : 0;
}

namespace {

// Whether a word is written with a final mute e ("porte", "textes",
// "existent"): the only words whose final consonants a schwa may follow
// before the next word's consonant. A word that ends on a sounded
// consonant without one ("parc", "l'est", "Linux") or an English word
// ("make", "Microsoft") is said without it, as is a name whose "-ent" is
// said, its n a consonant before its t ("Kent", "Trent": N T), where the
// verb's "-ent" is silent ("chantent", "existent").
bool EndsOnMuteE(const SynthWord& word) {
  const char* text = word.text;
  if (text == nullptr) return false;
  const size_t n = std::strlen(text);
  const auto lower = [&](size_t from_end) {
    const char c = text[n - from_end];
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  const int phones = word.phone_count;
  if (n >= 2 && lower(1) == 'e') return true;
  // An "-es" whose s is said is no mute e's plural: a name read with its s
  // ("iptables" I P E T E J B OE L Z, "Mercedes"). A hissing sound after a
  // letter that spells one is that letter's ("diverses", "ressources").
  if (n >= 3 && lower(2) == 'e' && lower(1) == 's') {
    const bool hissing_letter = n >= 4 && std::strchr("szcx\xE7", lower(3)) != nullptr;
    return hissing_letter || phones < 1 ||
           (word.phones[phones - 1] != Ph("Z") && word.phones[phones - 1] != Ph("S"));
  }
  const bool said_ent = phones >= 2 && word.phones[phones - 2] == Ph("N") && word.phones[phones - 1] == Ph("T");
  return n >= 4 && lower(3) == 'e' && lower(2) == 'n' && lower(1) == 't' && !said_ent;
}

// Whether a word ends on the affricate of "George", "badge" or "bridge",
// which no French word ends on: English names and loans, whose final e is
// silent as in English, whatever the words around say of their language.
bool EndsOnEnglishAffricate(const SynthWord& word) {
  return word.phone_count >= 1 && word.phones[word.phone_count - 1] == Ph("JH");
}

// Whether a word's last consonants follow a vowel and a glide, the long
// vowel of an English reading ("Nike" N A J K, "make", "Coyne"): its final
// e is silent as in English. French words put a vowel after their glides.
bool EndsOnGlideAndConsonant(const SynthWord& word) {
  int k = word.phone_count - 1;
  while (k >= 0 && !IsVowelCode(word.phones[k]) && pcPhoneSemiCons[word.phones[k]] == 0) --k;
  return k >= 1 && k < word.phone_count - 1 && pcPhoneSemiCons[word.phones[k]] != 0 && IsVowelCode(word.phones[k - 1]);
}

}  // namespace

int32_t GetSchwaInsertion(const CartTree* tree, SynthSentence* sentence, const CfrSentence& french) {
  const int words = Words(*sentence);
  for (int w = 0; w + 1 < words; ++w) {
    SynthWord& word = sentence->words[w];
    const SynthWord& next = sentence->words[w + 1];
    const int n = word.phone_count;
    if (word.symbol != kSymbolNoBreak || n < 1 || n > kMaxWordPhones - 2 || IsVowelCode(word.phones[n - 1]) ||
        (next.phone_count > 0 && IsVowelCode(next.phones[0])) || french.words[w].english != 0 ||
        french.words[w].english_word != 0 || !EndsOnMuteE(word) || EndsOnGlideAndConsonant(word) ||
        EndsOnEnglishAffricate(word)) {
      continue;
    }
    bool insert = IsSchwaContext(word.text, next.text) != 0;
    if (!insert) {
      std::array<int16_t, 5> f{};
      f[0] = n >= 3 ? pcPhone[word.phones[n - 3]] : 0;
      f[1] = n >= 2 ? pcPhone[word.phones[n - 2]] : 0;
      f[2] = pcPhone[word.phones[n - 1]];
      f[3] = next.phone_count >= 1 ? pcPhone[next.phones[0]] : 0;
      f[4] = next.phone_count >= 2 ? pcPhone[next.phones[1]] : 0;
      insert = Usable(tree) && tbm_output(tree, f.data()) >= kScoreThreshold;
    }
    if (insert) {
      word.phones[n] = kSchwa;
      word.link_marks[n] = kLinkNone;
      word.phone_count = static_cast<uint8_t>(n + 1);
    }
  }
  return 1;
}

int32_t GetSyllableMap(const uint8_t* phones, int32_t n, int32_t vowels, uint8_t* map, int32_t base) {
  int end = n - 1;  // last phone not yet assigned
  for (int s = vowels - 1; s >= 1 && end >= 0; --s) {
    int i = end;
    // The vowel and the consonants after it.
    while (i >= 0 && !IsVowelCode(phones[i])) map[i--] = static_cast<uint8_t>(s);
    if (i < 0) break;
    map[i] = static_cast<uint8_t>(s);
    int j = i - 1;
    if (j >= 0 && !IsVowelCode(phones[j])) {
      // The onset, taken backwards.
      while (j >= 0 && !IsVowelCode(phones[j])) {
        if (pcPhoneSemiCons[phones[j]] != 0) {
          map[j--] = static_cast<uint8_t>(s);
          continue;
        }
        map[j] = static_cast<uint8_t>(s);
        if (pcPhoneLiquidCons[phones[j]] != 0 && j >= 1 && pcPhoneConnect2LiquidCons[phones[j - 1]] != 0) {
          --j;
          map[j] = static_cast<uint8_t>(s);
        }
        --j;
        break;
      }
    }
    end = j;
  }
  for (int i = 0; i <= end; ++i) map[i] = 0;
  for (int i = 0; i < n; ++i) map[i] = static_cast<uint8_t>(map[i] + base);
  return 1;
}

int32_t GetWordSyllableInfo(const SynthWord& word, uint8_t* map) {
  const int n = WordPhoneCount(word);
  if (n == 0) return 1;
  int base = 0;
  int start = 0;
  for (int i = 0; i < n; ++i) {
    const bool cut = i == n - 1 || word.link_marks[i] == kLinkWordBreak || word.link_marks[i] == kLinkJoin;
    if (!cut) continue;
    const int length = i - start + 1;
    int vowels = 0;
    for (int k = start; k <= i; ++k) vowels += IsVowelCode(word.phones[k]) ? 1 : 0;
    if (vowels >= 2) {
      GetSyllableMap(word.phones + start, length, vowels, map + start, base);
      base += vowels;
    } else {
      for (int k = start; k <= i; ++k) map[k] = static_cast<uint8_t>(base);
      base += 1;
    }
    start = i + 1;
  }
  return base;
}

namespace {

// An English part of a word: syllables by the shared syllabifier on the
// base numbers. Returns the records written.
int32_t SyllabifyEnglishPart(const SynthWord& word, int first, int n, SynthSyllable* out, int room) {
  std::array<uint8_t, kMaxWordPhones> rows{};
  std::array<uint8_t, kMaxWordPhones> accents{};
  for (int i = 0; i < n; ++i) {
    rows[i] = pcPhone[word.phones[first + i]];
    accents[i] = pcPhoneAccent[word.phones[first + i]];
  }
  SyllableWork work{};
  if (room < 1) return 0;
  if (make_basic_pron3(&work, rows.data(), accents.data(), n) == 0 || work.count == 0) {
    out[0].first_phone = static_cast<uint8_t>(first);
    out[0].phone_count = static_cast<uint8_t>(n);
    return 1;
  }
  const int count = std::min({work.count, kMaxWordSyllables, room});
  // A syllable's span starts at its onset (its nucleus without one; both
  // 1-based) and runs to the phone before the next syllable's span.
  const auto start_of = [&work](int s) {
    const auto& syl = work.syllables[s];
    return (syl.onset_start != 0 ? syl.onset_start : syl.nucleus) - 1;
  };
  int next = 0;  // phones of the records before
  for (int s = 0; s < count; ++s) {
    const int begin = next;
    const int last = s + 1 < count ? std::clamp(start_of(s + 1) - 1, begin - 1, n - 1) : n - 1;
    out[s].first_phone = static_cast<uint8_t>(first + begin);
    out[s].phone_count = static_cast<uint8_t>(std::max(0, last - begin + 1));
    next = last + 1;
  }
  return count;
}

}  // namespace

int32_t SentenceSyllableAnalysis(SynthSentence* sentence, const CfrSentence& french) {
  sentence->syllable_count = 0;
  const int words = Words(*sentence);
  for (int w = 0; w < words; ++w) {
    SynthWord& word = sentence->words[w];
    const int n = WordPhoneCount(word);
    const int room = kMaxSentenceSyllables - sentence->syllable_count;
    ReserveSentenceSyllables(sentence, sentence->syllable_count + std::min(room, kMaxWordSyllables));
    SynthSyllable* first = sentence->syllables + sentence->syllable_count;
    word.syllables = first;
    int count = 0;
    if (french.words[w].english != 0) {
      int start = 0;
      for (int i = 0; i < n; ++i) {
        if (word.link_marks[i] == kLinkNone && i != n - 1) continue;
        count += SyllabifyEnglishPart(word, start, i - start + 1, first + count,
                                      std::min(room, kMaxWordSyllables) - count);
        start = i + 1;
      }
    } else if (room > 0) {
      std::array<uint8_t, kMaxWordPhones> map{};
      count = std::min({GetWordSyllableInfo(word, map.data()), kMaxWordSyllables, room});
      for (int s = 0; s < count; ++s) first[s] = SynthSyllable{};
      if (count == 1) {
        first[0].phone_count = static_cast<uint8_t>(n);
      } else {
        for (int i = 0; i < n; ++i) {
          if (map[i] < count) ++first[map[i]].phone_count;
        }
      }
      int at = 0;
      for (int s = 0; s < count; ++s) {
        first[s].first_phone = static_cast<uint8_t>(at);
        at += first[s].phone_count;
      }
    }
    word.syllable_count = static_cast<uint8_t>(count);
    sentence->syllable_count = static_cast<uint16_t>(sentence->syllable_count + count);

    // Position codes, stress, shape and position in the word.
    for (int s = 0; s < count; ++s) {
      SynthSyllable& syl = first[s];
      const int begin = std::min<int>(syl.first_phone, n);
      const int end = std::min<int>(begin + syl.phone_count, n);
      bool vowel_seen = false;
      syl.stress = 0;
      for (int i = begin; i < end; ++i) {
        if (IsVowelCode(word.phones[i])) {
          word.roles[i] = kRoleNucleus;
          vowel_seen = true;
          syl.stress = pcPhoneAccent[word.phones[i]];
        } else {
          word.roles[i] = vowel_seen ? kRoleCoda : kRoleOnset;
        }
      }
      const bool starts_with_vowel = end > begin && IsVowelCode(word.phones[begin]);
      const bool ends_with_vowel = end > begin && IsVowelCode(word.phones[end - 1]);
      syl.shape = static_cast<uint8_t>((starts_with_vowel ? 0 : 1) + (ends_with_vowel ? 0 : 2));
      syl.position = s == 0 ? kPositionFirst : s == count - 1 ? kPositionLast : kPositionInside;
    }
  }
  return 1;
}

int32_t GuardPhraseLength(SynthSentence* sentence) {
  const int n = Words(*sentence);
  int32_t sum = 0;
  int segment_start = 0;
  for (int w = 0; w < n; ++w) {
    const int32_t add = 2 * WordPhoneCount(sentence->words[w]);
    if (sum + add > kPhraseLengthCap) {
      if (w == segment_start) return 0;
      sentence->words[w - 1].symbol = kSymbolComma;
      segment_start = w;
      sum = 0;
    }
    sum += add;
    const uint8_t symbol = sentence->words[w].symbol;
    if (symbol == kSymbolSentenceEnd || symbol == kSymbolComma || symbol == kSymbolQuestionEnd ||
        symbol == kSymbolExclamation) {
      sum = 0;
      segment_start = w + 1;
    }
  }
  return 1;
}

int32_t Predict_BreakIndex(FixedTIB* voice, VariableTIB* call) {
  if (call == nullptr || call->sentence == nullptr) return 0;
  SynthSentence* sentence = call->sentence;
  CfrSentence* french = CfrSentenceOf(call);
  const int n = Words(*sentence);
  if (n == 0 || french == nullptr) return 0;
  FillWordInfo(call);
  const CommonTIB* common = voice != nullptr ? voice->common : nullptr;

  for (int w = 0; w < n; ++w) {
    const uint16_t b = sentence->words[w].boundary;
    sentence->words[w].symbol =
        b < pcBoundaryMapLEN ? static_cast<uint8_t>(pcBoundaryMap[b]) : static_cast<uint8_t>(kSymbolNoBreak);
  }
  // Only a yes/no question ends on the question's symbol (and its pitch
  // trees); a WH question ends as a statement does.
  if (sentence->words[n - 1].symbol != kSymbolQuestionEnd || sentence->type != kSentenceYesNoQuestion) {
    sentence->words[n - 1].symbol = kSymbolSentenceEnd;
  }

  PreBuild_PhraseStructure(*sentence, french);
  FindBreakIndex_CART(common != nullptr ? &common->bi_tree : nullptr, *sentence, french);
  for (int w = 0; w < n; ++w) sentence->words[w].break_flag = 0;

  int32_t* pause = call->word_prosody.pause;
  int32_t* breaks = call->word_prosody.breaks;
  for (int w = 0; w + 1 < n && w + 1 < kWordProsodySlots; ++w) {
    const int32_t p = french->words[w].pause;
    if (p == -2) {
      pause[w + 1] = kDefaultPauseMs;
    } else if (p >= 0) {
      pause[w + 1] = p;
    }
  }
  for (int w = 0; w + 1 < n && w + 1 < kWordProsodySlots; ++w) {
    if (pause[w + 1] >= 0) breaks[w] = 2;
  }
  for (int w = 0; w < n && w < kWordProsodySlots; ++w) {
    SynthWord& word = sentence->words[w];
    const int32_t level = breaks[w];
    if (w + 1 < n) {
      switch (level) {
        case 0: word.symbol = kSymbolNoBreak; word.break_flag = 1; break;
        case 1: word.symbol = kSymbolMinorBreak; word.break_flag = 1; break;
        case 2: word.symbol = kSymbolComma; break;
        case 3: word.symbol = kSymbolSentenceEnd; break;
        default: break;
      }
    } else if (level >= 0 && level <= 2) {
      word.symbol = kSymbolComma;
    }
  }
  PostProcessBreakIndex(sentence, *french);
  if (GetWordPronFromTP(sentence, french) == 0) return 0;
  GetSchwaInsertion(SchwaTree(common), sentence, *french);
  SentenceSyllableAnalysis(sentence, *french);
  if (GuardPhraseLength(sentence) == 0) return 0;
  Build_PhraseStructure(sentence);
  return 1;
}

}  // namespace qx::cfr
