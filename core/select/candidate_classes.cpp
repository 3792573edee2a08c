// Targets of a phrase and the relaxing search for their candidate classes.
#include "core/select/candidate_classes.h"

#include <algorithm>
#include <array>

#include "core/select/selection_tables.h"
#include "core/unitdb/phone_class.h"
#include "core/unitdb/phone_features.h"
#include "core/unitdb/unitdb_hooks.h"

namespace qx {
namespace {

constexpr uint8_t kEmotionSearchFlags = 0x80;  // flag bits kept for the ordinary-unit half search
constexpr int32_t kHalfPhoneKeptClasses = 10;  // the classes a half-phone lookup keeps

std::array<uint8_t, kUnitFeatureKeySize> KeyBytes(const PhoneContextEntry& e) {
  return {e.LL, e.L, e.C, e.R, e.RR, e.position, e.flags};
}

PhoneClassKey ClassKeyOf(const PhoneContextEntry& e) {
  PhoneClassKey key{};
  CurrentUnitDbHooks().get_feature_phone(e, key);
  return key;
}

SynthWord& TargetWord(UnitSelectionWork& call, int32_t t) {
  return call.sentence->words[call.targets[t].word];
}

// The class list and primary list of a target's search, emptied.
void ClearWorkLists(UnitSelectionWork& call) {
  call.class_count = 0;
  call.primary_count = 0;
}

// The primary classes first, then the other kept classes, within the
// target's 30 slots.
int32_t MergeClasses(CandidateSet& set, std::span<const int32_t> primary,
                     std::span<const int32_t> pruned) {
  int32_t n = 0;
  for (const int32_t c : primary) set.classes[n++] = c;
  for (const int32_t c : pruned) {
    if (n == kMaxTargetClasses) break;
    if (std::find(primary.begin(), primary.end(), c) == primary.end()) set.classes[n++] = c;
  }
  return n;
}

// Sorts and de-duplicates the work lists.
void TidyWorkLists(UnitSelectionWork& call) {
  call.class_count =
      static_cast<int16_t>(remove_redundant_classes(call.class_count, call.class_list));
  call.primary_count =
      static_cast<int16_t>(remove_redundant_classes(call.primary_count, call.primary_list));
}

std::span<const int32_t> PrimaryList(const UnitSelectionWork& call) {
  return {call.primary_list,
          static_cast<size_t>(std::clamp<int32_t>(call.primary_count, 0, kPrimaryListSize))};
}

std::span<const int32_t> ClassList(const UnitSelectionWork& call) {
  return {call.class_list,
          static_cast<size_t>(std::clamp<int32_t>(call.class_count, 0, kClassListSize))};
}

// The half-phone lookups of one relaxing search. The lookups with a phone's
// variant often give the class key of a lookup made before (the variant and
// the phone fall in one context class, or the same variant is tried again
// with every relaxed context), and a half-phone lookup's classes depend only
// on the class key, the half and the mode: such a lookup appends the classes
// found then, without searching and ranking again. The lookups of a relaxed
// context without a variant differ in their position code from every other,
// so they are only remembered, for the variants' lookups after them.
class HalfPhoneLookups {
 public:
  // GetClasses(key, t, call, voice, mode), with the same effect on the call;
  // `repeat` is whether a lookup of the same class key may have been made.
  int32_t Get(const PhoneContextEntry& key, int32_t t, UnitSelectionWork* call, const UnitDatabase* voice,
              int32_t mode, bool repeat) {
    const int32_t count = std::clamp<int32_t>(call->class_count, 0, kClassListSize);
    // A whole phone's lookup is one binary search, and a full list adds
    // nothing: both as GetClasses makes them.
    if (call->targets[t].half == kWholePhone || count >= kHalfPhoneClassListLimit)
      return GetClasses(key, t, call, voice, mode);
    PhoneClassKey class_key{};
    if (CurrentUnitDbHooks().get_feature_phone(key, class_key) != 1) return GetClasses(key, t, call, voice, mode);
    // The class key's bytes in one number.
    static_assert(std::tuple_size_v<PhoneClassKey> <= sizeof(uint64_t));
    uint64_t asked = 0;
    for (const uint8_t byte : class_key) asked = asked << 8 | byte;
    for (int32_t i = 0; repeat && i < count_; ++i) {
      if (asked_[i] != asked || done_[i].mode != mode) continue;
      const Lookup& done = done_[i];
      std::copy_n(done.classes.begin(), done.added, call->class_list + count);
      call->class_count = static_cast<int16_t>(count + done.added);
      return done.added;
    }
    const int32_t added = GetClasses(key, t, call, voice, mode);
    if (count_ < kLookups && added >= 0 && added <= kHalfPhoneKeptClasses) {
      asked_[count_] = asked;
      Lookup& done = done_[count_++];
      done.mode = mode;
      done.added = added;
      std::copy_n(call->class_list + count, added, done.classes.begin());
    }
    return added;
  }

 private:
  // A search makes a few dozen lookups.
  static constexpr int32_t kLookups = 64;
  struct Lookup {
    int32_t mode;
    int32_t added;
    std::array<int32_t, kHalfPhoneKeptClasses> classes;
  };
  std::array<uint64_t, kLookups> asked_;
  std::array<Lookup, kLookups> done_;
  int32_t count_ = 0;
};

}  // namespace
}  // namespace qx

int32_t GetMultipleCandidatesInIP(int32_t phrase, UnitSelectionWork* call,
                                  const UnitDatabase* voice) {
  using namespace qx;
  if (call == nullptr) return 0;
  call->target_count = 0;
  SynthSentence* sentence = call->sentence;
  if (sentence == nullptr || voice == nullptr || phrase < 0 || phrase >= sentence->phrase_count ||
      phrase >= kMaxSentencePhrases) {
    return 0;
  }
  const SelectionHooks& hooks = CurrentSelectionHooks();
  const SynthPhrase& p = sentence->phrases[phrase];
  const int first = p.first_word;
  const int end = std::min(first + p.word_count, SentenceWordCount(*sentence));

  int32_t n = 0;
  bool full = false;
  for (int w = first; w < end; ++w) {
    SynthWord& word = sentence->words[w];
    word.target_count = 0;
    word.first_target = call->targets + n;
    const int phones = WordPhoneCount(word);
    for (int k = 0; k < phones && !full; ++k) {
      if (word.durations[k] == 0) continue;
      // Room for the two halves the phone may need.
      if (n + 2 > TargetCapacity(*call)) {
        full = true;
        break;
      }
      SynthTarget& target = call->targets[n];
      target = SynthTarget{};
      target.word = static_cast<uint8_t>(w);
      target.phone = static_cast<uint8_t>(k);
      target.unvoiced = static_cast<uint8_t>(CheckUnVoiced(word.context[k]));
      for (int s = 0; s < word.syllable_count && word.syllables != nullptr; ++s) {
        const SynthSyllable& syllable = word.syllables[s];
        if (k >= syllable.first_phone && k < syllable.first_phone + syllable.phone_count) {
          target.syllable = static_cast<uint8_t>(s);
          break;
        }
      }
      call->target_count = n + 1;  // the target is visible to the class search
      int32_t c = 1;
      if (hooks.get_multiple_candidates_phone(n, call, voice) == 0) {
        call->target_count = n + 2;
        hooks.get_multiple_candidates_half_phone(n, call, voice);
        c = 2;
      }
      word.target_count = static_cast<int16_t>(word.target_count + c);
      n += c;
    }
  }
  call->target_count = n;
  return n;
}

int32_t GetMultipleCandidates_Phone(int32_t t, UnitSelectionWork* call, const UnitDatabase* voice) {
  using namespace qx;
  if (call == nullptr || call->sentence == nullptr || voice == nullptr || t < 0 || t >= TargetCapacity(*call))
    return 0;
  const SelectionTables* tables = CurrentSelectionTables();
  if (tables == nullptr) return 0;
  const SelectionHooks& hooks = CurrentSelectionHooks();
  SynthTarget& target = call->targets[t];
  SynthWord& word = TargetWord(*call, t);
  target.index = static_cast<uint8_t>(word.target_count);
  target.half = kWholePhone;
  ClearWorkLists(*call);

  const PhoneContextEntry key = word.context[target.phone];
  if (word.emotion_mark == kWordEmotionMark) {
    PhoneContextEntry ordinary = key;
    ordinary.flags = static_cast<uint8_t>(ordinary.flags & ~kPhoneContextEmotion);
    if (hooks.get_multiple_classes(ordinary, t, call, voice, 1) == 0) return 0;
    hooks.get_multiple_classes(key, t, call, voice, 2);
  } else {
    hooks.get_multiple_classes(key, t, call, voice, 1);
  }

  TidyWorkLists(*call);
  std::array<int32_t, kMaxTargetClasses> pruned{};
  const PhoneClassKey class_key = ClassKeyOf(key);
  // The ranking reads the tidied lists and leaves them as they are.
  const int32_t kept = PruningClasses_Phone(kMaxTargetClasses, kMaxRankedUnits, pruned,
                                            class_key.data(), call, voice);

  CandidateSet& set = call->candidate_sets[t];
  const std::span<const int32_t> primary = PrimaryList(*call);
  const auto primary_count = static_cast<int32_t>(primary.size());
  if (primary_count < kept) {
    set.class_count = static_cast<int16_t>(
        MergeClasses(set, primary, std::span<const int32_t>(pruned.data(), kept)));
  } else {
    std::copy(primary.begin(), primary.end(), set.classes);
    set.class_count = static_cast<int16_t>(kept);
  }
  set.primary_count = static_cast<int16_t>(primary_count);
  set.unit_count = 0;

  const int64_t units = FindClassCandidateNumber(set.classes, set.class_count, voice);
  // Emotion flag 8 is never set by the word-record builder (it marks 12 or
  // 0); the condition is kept for callers that set it.
  return units >= tables->min_class_units || (word.emotion_mark == 8 && units >= 1) ? 1 : 0;
}

int32_t GetMultipleCandidates_HalfPhone(int32_t t, UnitSelectionWork* call,
                                        const UnitDatabase* voice) {
  using namespace qx;
  if (call == nullptr || call->sentence == nullptr || voice == nullptr || t < 0 || t + 1 >= TargetCapacity(*call)) {
    return 2;
  }
  const SelectionHooks& hooks = CurrentSelectionHooks();
  SynthWord& word = TargetWord(*call, t);
  SynthTarget& left = call->targets[t];
  left.half = kLeftHalf;
  left.index = static_cast<uint8_t>(word.target_count);
  call->targets[t + 1] = left;
  call->targets[t + 1].half = kRightHalf;
  call->targets[t + 1].index = static_cast<uint8_t>(left.index + 1);

  const PhoneContextEntry key = word.context[left.phone];
  const PhoneClassKey class_key = ClassKeyOf(key);
  for (int32_t h = t; h <= t + 1; ++h) {
    ClearWorkLists(*call);
    if (word.emotion_mark == kWordEmotionMark) {
      PhoneContextEntry ordinary = key;
      ordinary.flags = static_cast<uint8_t>(ordinary.flags & kEmotionSearchFlags);
      hooks.get_multiple_classes(ordinary, h, call, voice, 1);
      hooks.get_multiple_classes(key, h, call, voice, 2);
    } else {
      hooks.get_multiple_classes(key, h, call, voice, 1);
    }
    TidyWorkLists(*call);
    std::array<int32_t, kMaxTargetClasses> pruned{};
    const int32_t kept =
        PruningClasses_HalfPhone(kMaxTargetClasses, kMaxRankedUnits, pruned, class_key.data(),
                                 call->targets[h].half, ClassList(*call), call, voice);

    CandidateSet& set = call->candidate_sets[h];
    const std::span<const int32_t> primary = PrimaryList(*call);
    set.class_count = static_cast<int16_t>(
        MergeClasses(set, primary, std::span<const int32_t>(pruned.data(), kept)));
    set.primary_count = static_cast<int16_t>(primary.size());
    set.unit_count = 0;
  }
  return 2;
}

int32_t GetMultipleClasses(const PhoneContextEntry& key, int32_t t, UnitSelectionWork* call,
                           const UnitDatabase* voice, int32_t mode) {
  using namespace qx;
  const SelectionTables* tables = CurrentSelectionTables();
  const PhoneTables* phones = CurrentLanguage().phone_tables;
  if (tables == nullptr || phones == nullptr || call == nullptr || call->sentence == nullptr ||
      voice == nullptr || t < 0 || t >= kMaxPhraseTargets) {
    return 0;
  }
  const SynthTarget& target = call->targets[t];
  const SynthWord& word = TargetWord(*call, t);

  const int lk = PositionLeftKind(key.position);
  const bool le = PositionLeftEdge(key.position) != 0;
  const int rk = PositionRightKind(key.position);
  const bool re = PositionRightEdge(key.position) != 0;
  // A left kind above 4 has no neighbours: only the kind itself is tried.
  const NeighborList own_left{1, {static_cast<uint8_t>(lk)}};
  const NeighborList& lefts = lk < kLeftKinds ? *pNeighborLP[le ? 1 : 0][lk] : own_left;
  const NeighborList& rights =
      rk == 6 && tables->question_end_relaxes ? WB_QEND_SEND : *pNeighborRP[rk];
  const int link = word.link_counts[target.phone];
  const int16_t saved = call->class_count;
  bool found = false;

  // Only a phone with variants makes lookups that can repeat one before.
  const bool variants = tables->pcPhoneConsonantMulti[key.C] != 0 || tables->pcPhoneConsonantMulti[key.L] != 0 ||
                        tables->pcPhoneConsonantMulti[key.R] != 0;
  HalfPhoneLookups lookups;
  const auto lookup = [&](const PhoneContextEntry& k, int32_t m, bool repeat = true) {
    return variants ? lookups.Get(k, t, call, voice, m, repeat) : GetClasses(k, t, call, voice, m);
  };

  for (int ai = 0; ai < lefts.count; ++ai) {
    const int a = lefts.kinds[ai];
    const bool same_left = (a <= 1) == (lk <= 1);
    if (!same_left && !(link < 10 || target.half == kRightHalf)) continue;
    for (int bi = 0; bi < rights.count; ++bi) {
      const int b = rights.kinds[bi];
      const bool same_right = (b <= 1) == (rk <= 1);
      if (!same_right && !(link % 10 == 0 || target.half == kLeftHalf)) continue;

      PhoneContextEntry k = key;
      int32_t r = 0;
      if (ai == 0 && bi == 0) {
        r = lookup(k, mode, false);
        if (r > 0 && mode == 1 && saved == 0) {
          const int32_t n = std::min<int32_t>(call->class_count, kPrimaryListSize);
          std::copy(call->class_list, call->class_list + n, call->primary_list);
          call->primary_count = static_cast<int16_t>(n);
        }
      } else {
        if (le && ai != 0 && a > 2) k.LL = k.L = tables->pcBoundary[a];
        if (re && bi != 0 && b >= 3) k.R = k.RR = tables->pcBoundary[b];
        k.position = MakePosition(a, b, le && a != 0, re && b != 0);
        r = lookup(k, 0, false);
      }

      if (r > 0 || le || re) {
        const uint8_t cm = tables->pcPhoneConsonantMulti[key.C];
        if (cm != 0) {
          const bool keep_t = !re && key.C == tables->phone_T && phones->pcVowelStress[key.R] > 0;
          const bool flapped = word.phone_flags[target.phone] == 1;
          if (!keep_t && !flapped) {
            PhoneContextEntry alt = k;
            alt.C = cm;
            r += lookup(alt, 0);
          }
        } else {
          const uint8_t l = tables->pcPhoneConsonantMulti[key.L];
          const uint8_t rr = tables->pcPhoneConsonantMulti[key.R];
          if (l != 0) {
            PhoneContextEntry alt = k;
            alt.L = l;
            r += lookup(alt, 0);
          }
          if (l != 0 && rr != 0) {
            PhoneContextEntry both = k;
            both.L = l;
            both.R = rr;
            r += lookup(both, 0);
          }
          if (rr != 0) {
            PhoneContextEntry alt = l != 0 ? key : k;
            alt.R = rr;
            r += lookup(alt, 0);
          }
        }
      }
      if (r > 0 && same_left && same_right) found = true;
    }
  }

  if (mode == 2 || found) {
    const uint8_t primary_vowel = tables->pcPhoneVowelMulti[key.C];
    if (mode != 0 && primary_vowel != 0) {
      PhoneContextEntry stressed = key;
      stressed.C = primary_vowel;
      CurrentSelectionHooks().get_multiple_classes(stressed, t, call, voice, 0);
    }
    return 1;
  }
  call->class_count = saved;
  return 0;
}

int32_t GetClasses(const PhoneContextEntry& key, int32_t t, UnitSelectionWork* call,
                   const UnitDatabase* voice, int32_t mode) {
  using namespace qx;
  if (call == nullptr || t < 0 || t >= kMaxPhraseTargets) return 0;
  const int32_t count = std::clamp<int32_t>(call->class_count, 0, kClassListSize);
  const std::span<int32_t> room(call->class_list + count,
                                static_cast<size_t>(kClassListSize - count));
  int32_t added = 0;
  if (call->targets[t].half == kWholePhone) {
    added = GetClasses_Phone(key, room, call, voice);
  } else if (count < kHalfPhoneClassListLimit) {
    added = GetClasses_HalfPhone(key, room, t, call, voice, mode);
  }
  call->class_count = static_cast<int16_t>(count + added);
  return added;
}

int32_t GetClasses_Phone(const PhoneContextEntry& key, std::span<int32_t> out,
                         UnitSelectionWork* /*call*/, const UnitDatabase* voice) {
  using namespace qx;
  if (voice == nullptr) return 0;
  PhoneClassKey class_key{};
  if (CurrentUnitDbHooks().get_feature_phone(key, class_key) != 1) return 0;
  int32_t first = 0;
  const int32_t n = bsearch_class_dim(&voice->classes, class_key, ClassKeyLength(), &first);
  const int32_t m = std::min<int32_t>(n, static_cast<int32_t>(out.size()));
  for (int32_t i = 0; i < m; ++i) out[i] = first + i;
  return m;
}

int32_t GetClasses_HalfPhone(const PhoneContextEntry& key, std::span<int32_t> out, int32_t t,
                             UnitSelectionWork* call, const UnitDatabase* voice, int32_t mode) {
  using namespace qx;
  const SelectionTables* tables = CurrentSelectionTables();
  if (tables == nullptr || call == nullptr || voice == nullptr || t < 0 || t >= kMaxPhraseTargets)
    return 0;
  const int half = call->targets[t].half;
  const auto bytes = KeyBytes(key);
  const PhoneClassKey class_key = ClassKeyOf(key);

  // The target's half-phone key, formed and placed in its half's order once
  // for every search below.
  HalfPhoneKey half_key{};
  const bool formed = TargetHalfPhoneKey(bytes, half, &half_key);
  HalfPhoneRuns runs(half_key, formed ? voice : nullptr);
  HalfPhoneClassRun run{};
  const auto search = [&](int32_t length) {
    run.compare_length = length;
    run.first = nullptr;
    run.count = 0;
    if (formed) runs.Find(&run);
    return run.count;
  };
  const auto found = [&] {
    return std::span<const int32_t>(reinterpret_cast<const int32_t*>(run.first), static_cast<size_t>(run.count));
  };
  int32_t kept = 0;
  bool ranked = false;  // `out` holds the classes kept from the current run
  const auto prune = [&] {
    kept = PruningClasses_HalfPhone(kHalfPhoneKeptClasses, kMaxRankedUnits, out, class_key.data(), half, found(), call, voice);
    ranked = true;
  };
  // Whether the classes kept from the run hold fewer units than the language
  // asks. The kept classes are some of the run's, so a run whose classes
  // hold fewer all together needs no ranking to tell.
  const auto short_of_units = [&] {
    ranked = false;
    const std::span<const int32_t> classes = found();
    if (!ClassesHoldUnits(classes.data(), static_cast<int32_t>(classes.size()), tables->min_class_units, voice)) {
      return true;
    }
    prune();
    return FindClassCandidateNumber(out.data(), kept, voice) < tables->min_class_units;
  };

  // The longest beginning of the key that finds classes: mode 1 goes down to
  // any length, other modes not below 5 bytes.
  const int32_t longest = formed ? runs.longest() : -1;
  if (longest < (mode == 1 ? 0 : 5)) return 0;
  int32_t n = std::min(HalfPhoneKeyLength(), longest);
  search(n);
  bool short_of = short_of_units();
  while (short_of) {
    if (n <= 0) break;
    if (mode != 1 && n < 6) return 0;
    const HalfPhoneClassRun longer = run;
    --n;
    search(n);
    // A shorter beginning that matches the same classes keeps the same ones.
    if (run.first != longer.first || run.count != longer.count) short_of = short_of_units();
  }
  if (!ranked) prune();
  return kept;
}
