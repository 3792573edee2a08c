// Korean unit-selection costs and candidates.
#include "lang/kor/selection.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "core/select/candidate_classes.h"
#include "core/select/unit_view.h"
#include "core/select/viterbi.h"
#include "core/unitdb/phone_class.h"
#include "core/unitdb/unitdb_hooks.h"
#include "lang/kor/front_end.h"
#include "lang/kor/kor_words.h"
#include "lang/kor/phone_codes.h"
#include "lang/kor/unit_keys.h"

namespace qx::kor {

namespace {

// The position byte packs four fields: bit 7 the left edge, bit 6 the right edge, bits 3-5 the
// left class and bits 0-2 the right class. So 0x9A is a left edge with left class 3 and right
// class 2.
constexpr uint8_t kEdgeRight = 0x40;
constexpr uint8_t kEdgeLeft = 0x80;
// Units a whole-phone target's classes need (more than 9).
constexpr int64_t kMinPhoneUnits = 10;

int LeftClass(uint8_t position) { return position >> 3 & 7; }
int RightClass(uint8_t position) { return position & 7; }
bool LeftEdge(uint8_t position) { return (position & kEdgeLeft) != 0; }
bool RightEdge(uint8_t position) { return (position & kEdgeRight) != 0; }
// True when one class is 0 or 1 and the other is 2 or more. GetMultipleClasses treats such a
// change as leaving the target's own group of boundary classes.
bool Crosses(int a, int b) { return (a < 2) != (b < 2); }

// The plain and word-medial variants of ㄱ ㄷ ㄹ ㅂ ㅈ ㅎ.
constexpr uint8_t Multi(uint8_t code) {
  // The order must match the codes counted up from kExpandedG, since index i links the two forms
  // in both directions: 5 gives kExpandedG + 1, and kExpandedG + 1 gives 5. A code with no partner
  // gives 0, which callers test before they substitute.
  constexpr uint8_t kPlain[] = {2, 5, 7, 9, 14, 20};
  for (int i = 0; i < 6; ++i) {
    if (code == kPlain[i]) return static_cast<uint8_t>(kExpandedG + i);
    if (code == kExpandedG + i) return kPlain[i];
  }
  return 0;
}

constexpr PhoneCodeTable<uint8_t> MakeMulti() {
  PhoneCodeTable<uint8_t> table{};
  for (unsigned c = 0; c < kPhoneTableSize; ++c) table.values[c] = Multi(static_cast<uint8_t>(c));
  return table;
}

// Neighbour lists of a boundary class, the class itself first.
struct Neighbours {
  int count;
  std::array<uint8_t, 3> classes;
};
// At a left edge, classes 3 and 4 only stand in for each other; away from an edge, class 2 is
// tried as well. Classes 5 and up keep to themselves. The order is the order of the lookups.
Neighbours LeftList(int left, bool edge) {
  switch (left) {
    case 0: return {1, {0}};
    case 1: return {3, {1, 0, 2}};
    case 2: return {3, {2, 1, 3}};
    case 3: return edge ? Neighbours{2, {3, 4}} : Neighbours{3, {3, 4, 2}};
    case 4: return edge ? Neighbours{2, {4, 3}} : Neighbours{3, {4, 3, 2}};
    default: return {1, {static_cast<uint8_t>(left)}};
  }
}
Neighbours RightList(int right, uint8_t phone) {
  // An initial consonant with a nonzero right class is tried with 1 and 0 only. With right class 0
  // it falls through to the default and keeps that single class.
  if (IsInitialCode(phone) && right != 0) return {2, {1, 0}};
  switch (right) {
    case 1: return {3, {1, 0, 2}};
    case 2: return {3, {2, 1, 3}};
    case 3: return {3, {3, 4, 5}};
    case 4: return {3, {4, 3, 5}};
    default: return {1, {static_cast<uint8_t>(right)}};
  }
}

// The break code that stands for a relaxed boundary class.
uint8_t Substitute(int cls) {
  // The mapping for classes 3 to 5 is the one pcBoundary holds in MakeTables, so the two must
  // change together.
  switch (cls) {
    case 3: return kBreakException;
    case 4: return kBreakMajor;
    case 5: return kBreakNoEnding;
    default: return 0;
  }
}

const SynthSentence* Korean(const UnitSelectionWork& call) {
  // The cast checks nothing: language_sentence must point to a Korean SynthSentence. A null
  // pointer stays null, and the callers test for it.
  return static_cast<const SynthSentence*>(call.language_sentence);
}

// The Korean word of a target, or null.
const SynthWord* TargetWord(const UnitSelectionWork& call, int32_t t) {
  const SynthSentence* sentence = Korean(call);
  // The range of t is tested before targets[t] is read. The word number is then checked against
  // the sentence, so a stale or unset word yields null rather than a pointer past the words.
  if (sentence == nullptr || t < 0 || t >= kMaxPhraseTargets) return nullptr;
  const int w = call.targets[t].word;
  return w < SentenceWords(*sentence) ? &sentence->words[w] : nullptr;
}

// The syllable of a target and the one after it in the sentence, or null.
const SynthSyllable* TargetSyllable(const UnitSelectionWork& call, int32_t t, int offset) {
  const SynthSentence* sentence = Korean(call);
  const SynthWord* word = TargetWord(call, t);
  if (sentence == nullptr || word == nullptr || word->syllables == nullptr) return nullptr;
  // The word's syllable pointer points into the sentence's array, so the difference is the index
  // of its first syllable. If that is 5, the target's syllable is 1 and the offset 1, the result
  // is syllable 7, which may belong to the next word. Outside the sentence the result is null.
  const ptrdiff_t index = word->syllables - sentence->syllables + call.targets[t].syllable + offset;
  return index >= 0 && index < sentence->syllable_count ? &sentence->syllables[index] : nullptr;
}

// Adds the classes of a key (with ㅎ in place of ~ㅎ as well); their number.
int32_t AddClasses(const PhoneContextEntry& key, int32_t t, UnitSelectionWork* call, const UnitDatabase* voice,
                   int32_t mode) {
  int32_t found = GetClasses(key, t, call, voice, mode);
  // The second lookup uses mode 0 whatever the caller's mode was. The sum may count a class that
  // both lookups find, so it only tells whether something was found; Tidy removes repeats later.
  if (key.C == kExpandedH || key.R == kExpandedH || key.L == kExpandedH) {
    PhoneContextEntry plain = key;
    if (plain.C == kExpandedH) plain.C = 20;
    if (plain.R == kExpandedH) plain.R = 20;
    if (plain.L == kExpandedH) plain.L = 20;
    found += GetClasses(plain, t, call, voice, 0);
  }
  return found;
}

std::span<const int32_t> List(const int32_t* list, int32_t count, int32_t capacity) {
  // The clamp turns a negative count into an empty span and cuts a count above the capacity, so
  // the span stays inside the array.
  return {list, static_cast<size_t>(std::clamp(count, 0, capacity))};
}

void Tidy(UnitSelectionWork& call) {
  // Both counts are written back because pruning and StoreClasses take the lists' lengths from
  // them.
  call.class_count = static_cast<int16_t>(remove_redundant_classes(call.class_count, call.class_list));
  call.primary_count = static_cast<int16_t>(remove_redundant_classes(call.primary_count, call.primary_list));
}

// The target's class list: its primary classes first, then the pruned ones
// not among them.
void StoreClasses(UnitSelectionWork& call, int32_t t, std::span<const int32_t> pruned) {
  CandidateSet& set = call.candidate_sets[t];
  const std::span<const int32_t> primary = List(call.primary_list, call.primary_count, kPrimaryListSize);
  int32_t n = 0;
  for (const int32_t c : primary) {
    // Primary classes take the slots first, so a full set loses pruned classes, not primary ones.
    // With primary {7, 3} and pruned {3, 9} the set becomes {7, 3, 9}, with class_count 3 and
    // primary_count 2.
    if (n < kMaxTargetClasses) set.classes[n++] = c;
  }
  for (const int32_t c : pruned) {
    if (n == kMaxTargetClasses) break;
    if (std::find(primary.begin(), primary.end(), c) == primary.end()) set.classes[n++] = c;
  }
  set.class_count = static_cast<int16_t>(n);
  // Capped like the list itself, so the primary count never exceeds the classes stored.
  set.primary_count = static_cast<int16_t>(std::min<size_t>(primary.size(), kMaxTargetClasses));
  set.unit_count = 0;
}

PhoneClassKey ClassKey(const PhoneContextEntry& entry) {
  PhoneClassKey key{};
  kor::GetFeature_Phone(entry, key);
  return key;
}

// The table is not symmetric (0 against 3 costs 50, 3 against 0 costs 10), so the order of the
// arguments to TableCost matters. Compute_TargetCost passes the target's class first, then the
// unit's.
constexpr std::array<std::array<int32_t, kLeftKinds>, kLeftKinds> kSyl1Cost = {{
    {0, 20, 20, 50, 50}, {20, 0, 2, 20, 50}, {10, 2, 0, 5, 50}, {10, 10, 2, 0, 5}, {10, 10, 10, 2, 0}}};
// Right classes 0-6; class 7 does not occur and costs the most.
constexpr std::array<std::array<int32_t, kRightKinds>, kRightKinds> kSyllCost = {{
    {0, 20, 20, 100, 500, 500, 1000, 1000},
    {20, 0, 5, 100, 500, 500, 1000, 1000},
    {20, 5, 0, 5, 500, 500, 1000, 1000},
    {100, 100, 100, 0, 20, 50, 1000, 1000},
    {100, 100, 100, 5, 0, 20, 1000, 1000},
    {100, 100, 100, 50, 20, 0, 1000, 1000},
    {100, 100, 100, 100, 100, 500, 0, 1000},
    {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000},
}};
// Classes 0 and 1 join each other for 20, but joining either to a class from 2 up costs at least
// 500. Class 6 costs 5000 against every class but itself. Like the tables above it is not
// symmetric: 3 then 5 is 100, 5 then 3 is 500.
constexpr std::array<std::array<int32_t, kRightKinds>, kRightKinds> kConnectCost = {{
    {0, 20, 500, 1000, 1000, 1000, 5000, 5000},
    {20, 0, 500, 1000, 1000, 1000, 5000, 5000},
    {500, 500, 0, 50, 500, 1000, 5000, 5000},
    {1000, 1000, 50, 0, 10, 100, 5000, 5000},
    {1000, 1000, 500, 10, 0, 100, 5000, 5000},
    {1000, 1000, 1000, 500, 100, 0, 5000, 5000},
    {5000, 5000, 5000, 5000, 5000, 5000, 0, 5000},
    {5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000},
}};

constexpr SelectionTables MakeTables() {
  SelectionTables t{};
  // The codes are given by position, so their order must follow the fields of
  // ContextBoundaryCodes.
  t.boundaries = ContextBoundaryCodes{kBreakSentenceEnd, kBreakMajor, kBreakNone, kBreakQuestion, kBreakMinor};
  t.spread_min_kind = 1;
  // The same threshold decides in GetMultipleCandidates_Phone whether a whole phone has enough
  // units.
  t.min_class_units = static_cast<int32_t>(kMinPhoneUnits);
  t.pcBoundary = {0, 0, 0, kBreakException, kBreakMajor, kBreakNoEnding, 0, 0};
  t.pcPhoneConsonantMulti = MakeMulti();
  t.pnSyl1Cost = kSyl1Cost;
  t.pnSyllCost = kSyllCost;
  t.pnConnectCost = kConnectCost;
  t.pnVUTCost = {{{0, 100, 0}, {100, 0, 0}, {0, 0, 0}}};
  t.pfConnectWeight = {{{10, 10, 4}, {10, 4, 2}, {10, 4, 2}, {10, 2, 2}, {10, 4, 2}}};
  t.fInvWeightT = 1.0f;
  // Half-phone joins are priced by the units' boundary classes and flags,
  // and the word-medial variants by the targets' phones.
  t.half_joins_by_boundaries = true;
  t.variant_joins_by_targets = true;
  // 12 of 30 candidates: the joins cost a fifth of what 30 cost, and the
  // voice tests' measures of the Korean voices keep.
  t.kept_units = 12;
  return t;
}

}  // namespace

const SelectionTables kKorSelectionTables = MakeTables();

int32_t ChangeContextNumSplit(PhoneContextEntry* key) {
  if (key == nullptr) return 0;
  int32_t changed = 0;
  // Both classes are read before the key changes, so the left step cannot influence the right one.
  // The position is rewritten even when no neighbour is replaced and 0 is returned, so callers use
  // the relaxed key only after a nonzero result.
  const int left = LeftClass(key->position);
  const int right = RightClass(key->position);
  if (left >= 2) {
    // The first test asks whether a syllable ends right before C: L is a vowel and C no final
    // consonant, or L is a code from 65 up, which IsSyllBound also takes as a syllable end. Then
    // both left neighbours lie outside the syllable and become the break code. Otherwise only LL
    // can lie outside.
    if ((IsVowelCode(key->L) && !IsFinalCode(key->C)) || key->L >= 65) {
      key->L = key->LL = kBreakException;
      changed = 1;
    } else if (IsVowelCode(key->LL) || key->LL >= 65) {
      key->LL = kBreakException;
      changed = 1;
    }
    // 0xC7 keeps the edge bits and the right class while the left class becomes 3. Position 0x12
    // (left 2, right 2) becomes 0x1A here and 0x1B after the right step.
    key->position = static_cast<uint8_t>((key->position & 0xC7) | 3 << 3);
  }
  if (right == 2) {
    // The mirror of the left test: the syllable ends at C itself, so R and RR both belong to what
    // follows and are replaced.
    if ((IsVowelCode(key->C) && !IsFinalCode(key->R)) || key->C >= 65) {
      key->R = key->RR = kBreakException;
      changed = 1;
    } else if (key->R >= 65 || (IsVowelCode(key->R) && IsFinalCode(key->RR))) {
      key->RR = kBreakException;
      changed = 1;
    }
    key->position = static_cast<uint8_t>((key->position & 0xF8) | 3);
  }
  return changed;
}

int32_t GetMultipleClasses(const PhoneContextEntry& key, int32_t t, UnitSelectionWork* call, const UnitDatabase* voice,
                           int32_t mode) {
  if (call == nullptr || voice == nullptr || t < 0 || t >= kMaxPhraseTargets) return 0;
  const SynthTarget& target = call->targets[t];
  const SynthWord* word = TargetWord(*call, t);
  // The mark is read as two decimal digits: a value of 10 or more bars a crossing on the left, a
  // nonzero last digit one on the right. So 10 bars the left, 1 the right and 11 both.
  const uint8_t mark = word != nullptr && target.phone < kMaxWordPhones ? word->joint_marks[target.phone] : 0;
  const SynthSyllable* syllable = TargetSyllable(*call, t, 0);
  const SynthSyllable* next_syllable = TargetSyllable(*call, t, 1);
  const bool expanded = syllable != nullptr && syllable->expanded != 0;
  const bool next_expanded = next_syllable != nullptr && next_syllable->expanded != 0;

  const int left = LeftClass(key.position);
  const int right = RightClass(key.position);
  const bool left_edge = LeftEdge(key.position);
  const bool right_edge = RightEdge(key.position);
  const Neighbours lefts = LeftList(left, left_edge);
  const Neighbours rights = RightList(right, key.C);
  // Kept so that a failed search can drop what it added while classes from earlier lookups stay in
  // the list.
  const int16_t saved = call->class_count;
  bool found = false;
  for (int a = 0; a < lefts.count; ++a) {
    const int h = lefts.classes[static_cast<size_t>(a)];
    // A right half does not touch the phone's left boundary, so the mark does not restrict it
    // there. The right-hand test below spares the left half in the same way.
    if (Crosses(h, left) && mark >= 10 && target.half != kRightHalf) continue;
    for (int b = 0; b < rights.count; ++b) {
      const int l = rights.classes[static_cast<size_t>(b)];
      if (Crosses(l, right) && mark % 10 != 0 && target.half != kLeftHalf) continue;
      int32_t added = 0;
      if (a == 0 && b == 0) {
        // The first pair looks up the key unchanged, and it alone passes on the caller's mode; the
        // relaxed keys use mode 0.
        added = AddClasses(key, t, call, voice, mode);
        // In mode 1 the classes of the exact key become the primary list. They are copied before
        // relaxed classes are appended, and only while the list is empty, so later searches for
        // the same target leave it alone.
        if (added > 0 && mode == 1 && call->primary_count == 0) {
          const int32_t n = std::min<int32_t>(call->class_count, kPrimaryListSize);
          std::copy(call->class_list, call->class_list + n, call->primary_list);
          call->primary_count = static_cast<int16_t>(n);
        }
      } else {
        PhoneContextEntry k = key;
        // At an edge the neighbours are break codes, so a relaxed class must also change them or
        // the key would contradict its position byte.
        if (left_edge && h > 2 && a != 0) k.LL = k.L = Substitute(h);
        if (right_edge && l > 2) k.R = k.RR = Substitute(l);
        // In an expanded syllable, moving between classes 1 and 2 also swaps the consonants for
        // their other form, for example code 2 for kExpandedG, because the two forms belong to
        // different sides of that boundary. The right side looks at the next syllable, where R
        // belongs.
        if (Crosses(h, left) && (h == 1 || h == 2) && expanded) {
          if (Multi(k.L) != 0) k.L = Multi(k.L);
          if (Multi(k.C) != 0) k.C = Multi(k.C);
        }
        if (next_expanded && Crosses(l, right) && (l == 1 || l == 2) && Multi(k.R) != 0) k.R = Multi(k.R);
        // The edge bits are kept and the classes replaced: position 0x89 with h = 2 and l = 0
        // becomes 0x80 + 16 + 0 = 0x90.
        k.position = static_cast<uint8_t>((key.position & (kEdgeLeft | kEdgeRight)) + 8 * h + l);
        added = AddClasses(k, t, call, voice, 0);
      }
      // Classes found only by crossing the boundary group do not count as success. Unless the mode
      // is 2, they are dropped below by restoring the count.
      if (added > 0 && !Crosses(h, left) && !Crosses(l, right)) found = true;
    }
  }
  if (mode == 2 || found) return 1;
  call->class_count = saved;
  return 0;
}

int32_t GetMultipleCandidates_Phone(int32_t t, UnitSelectionWork* call, const UnitDatabase* voice) {
  if (call == nullptr || call->sentence == nullptr || voice == nullptr || t < 0 || t >= kMaxPhraseTargets) return 0;
  const SynthWord* word = TargetWord(*call, t);
  SynthTarget& target = call->targets[t];
  if (word == nullptr || target.phone >= kMaxWordPhones) return 0;
  // The target takes the next free index of its word; target_count itself is not raised here.
  target.index = static_cast<uint8_t>(call->sentence->words[target.word].target_count);
  target.half = kWholePhone;
  call->class_count = 0;
  call->primary_count = 0;
  const PhoneContextEntry key = word->context[target.phone];
  // For class 12 the search without the expressive flag must succeed first, and it supplies the
  // primary classes. The expressive key then only adds: mode 2 neither fails nor rolls back.
  if (word->exception_class == 12) {
    PhoneContextEntry ordinary = key;
    ordinary.flags = static_cast<uint8_t>(ordinary.flags & ~kKindExpressive);
    if (kor::GetMultipleClasses(ordinary, t, call, voice, 1) == 0) return 0;
    kor::GetMultipleClasses(key, t, call, voice, 2);
  } else if (word->exception_class == 8) {
    // For class 8 the key relaxed at the syllable bounds is looked up first, then the key as it
    // stands. Only if both find nothing is the number-split flag dropped and the full search with
    // neighbouring classes run.
    PhoneContextEntry relaxed = key;
    if (ChangeContextNumSplit(&relaxed) != 0) {
      GetClasses(relaxed, t, call, voice, 0);
      // A major break directly after the phone, or after its final consonant, is also looked up as
      // silence, which adds units recorded before a pause.
      const bool boundary = relaxed.R == kBreakMajor || (IsFinalCode(relaxed.R) && relaxed.RR == kBreakMajor);
      if (boundary) {
        if (relaxed.R == kBreakMajor) relaxed.R = kSilence;
        if (relaxed.RR == kBreakMajor) relaxed.RR = kSilence;
        GetClasses(relaxed, t, call, voice, 0);
      }
    }
    GetClasses(key, t, call, voice, 0);
    if (call->class_count == 0) {
      PhoneContextEntry plain = key;
      plain.flags = static_cast<uint8_t>(plain.flags & ~kKindNumberSplit);
      kor::GetMultipleClasses(plain, t, call, voice, 1);
    }
  } else {
    kor::GetMultipleClasses(key, t, call, voice, 1);
  }
  // Returning here leaves the target's candidate set as it was.
  if (call->class_count == 0) return 0;
  Tidy(*call);
  std::array<int32_t, kMaxTargetClasses> pruned{};
  const PhoneClassKey class_key = ClassKey(key);
  // Pruning ranks against the target's own key, not the relaxed keys that found the classes. It
  // may touch the lists in the call, so they are tidied again before they are stored.
  const int32_t kept = PruningClasses_Phone(kMaxTargetClasses, kMaxRankedUnits, pruned, class_key.data(), call, voice);
  Tidy(*call);
  StoreClasses(*call, t, std::span<const int32_t>(pruned.data(), static_cast<size_t>(kept)));
  const CandidateSet& set = call->candidate_sets[t];
  const int64_t units = FindClassCandidateNumber(set.classes, set.class_count, voice);
  // Class 8 is content with a single unit; other words need 10, so 9 units give 0.
  return units >= (word->exception_class == 8 ? 1 : kMinPhoneUnits) ? 1 : 0;
}

int32_t GetMultipleCandidates_HalfPhone(int32_t t, UnitSelectionWork* call, const UnitDatabase* voice) {
  // Two target slots are needed, so t + 1 must be in range too. The result is 2, the number of
  // half-phone targets, on every path.
  if (call == nullptr || call->sentence == nullptr || voice == nullptr || t < 0 || t + 1 >= kMaxPhraseTargets) {
    return 2;
  }
  const SynthWord* word = TargetWord(*call, t);
  SynthTarget& left = call->targets[t];
  const int16_t count = call->sentence->words[left.word].target_count;
  left.half = kLeftHalf;
  left.index = static_cast<uint8_t>(count);
  // The right half starts as a copy of the left, so the word, syllable and phone must already be
  // set in targets[t]. With target_count 4 the halves get indices 4 and 5.
  call->targets[t + 1] = left;
  call->targets[t + 1].half = kRightHalf;
  call->targets[t + 1].index = static_cast<uint8_t>(count + 1);
  if (word == nullptr || left.phone >= kMaxWordPhones) return 2;
  const PhoneContextEntry key = word->context[left.phone];
  const PhoneClassKey class_key = ClassKey(key);
  // Each half is searched on its own, because the joint marks and the pruning depend on which half
  // it is. The shared counts are reset first so that the left half's classes do not leak into the
  // right.
  for (int32_t h = t; h <= t + 1; ++h) {
    call->class_count = 0;
    call->primary_count = 0;
    if (word->exception_class == 8 || word->exception_class == 12) {
      PhoneContextEntry ordinary = key;
      // Only the succession flag survives in the ordinary key. Unlike the whole-phone search, the
      // flagged key is looked up even when the ordinary one finds nothing.
      ordinary.flags = static_cast<uint8_t>(ordinary.flags & kUnitSuccessionFlag);
      kor::GetMultipleClasses(ordinary, h, call, voice, 1);
      kor::GetMultipleClasses(key, h, call, voice, 2);
    } else {
      kor::GetMultipleClasses(key, h, call, voice, 1);
    }
    Tidy(*call);
    std::array<int32_t, kMaxTargetClasses> pruned{};
    const int32_t kept = PruningClasses_HalfPhone(kMaxTargetClasses, kMaxRankedUnits, pruned, class_key.data(),
                                                  call->targets[h].half,
                                                  List(call->class_list, call->class_count, kClassListSize), call, voice);
    Tidy(*call);
    StoreClasses(*call, h, std::span<const int32_t>(pruned.data(), static_cast<size_t>(kept)));
  }
  return 2;
}

float Compute_TargetCost(float weight, int32_t unit, const UnitSelectionWork* call, const SynthTarget* target,
                         const uint8_t* quantities, const UnitDatabase* voice) {
  // Missing input, a unit outside the voice, or a word or phone outside the sentence costs 0.
  if (call == nullptr || target == nullptr || quantities == nullptr || voice == nullptr || !IsVoiceUnit(*voice, unit)) {
    return 0.0f;
  }
  const SynthSentence* sentence = Korean(*call);
  if (sentence == nullptr || target->word >= SentenceWords(*sentence)) return 0.0f;
  const SynthWord& word = sentence->words[target->word];
  if (target->phone >= WordPhones(word)) return 0.0f;
  const PhoneContextEntry& t = word.context[target->phone];
  const PhoneContextEntry u = UnitKey(*voice, unit);
  const auto& phones = kKorPhones;
  const bool relax = false;  // no target of this engine asks for the relaxed cost

  // p gathers the symbolic penalties. A different phone costs 1 within the same pcPhone group and
  // 100 otherwise; a different left neighbour costs 1 if the unit sits at a left edge with class 3
  // or more, else 10.
  int32_t p = 0;
  if (u.C != t.C) p = phones.pcPhone[u.C] == phones.pcPhone[t.C] ? 1 : 100;
  if (u.L != t.L) p += LeftEdge(u.position) && LeftClass(u.position) >= 3 ? 1 : 10;
  if (u.R != t.R) {
    // Break codes are not interchangeable: for a sentence end, a kBreakNoEnding unit costs 5 and
    // other codes 100, while the reverse pairing costs 100. The order of the tests matters, since
    // the general edge rule further down would charge just 1.
    if (t.R == kBreakSentenceEnd) {
      p += u.R == kBreakNoEnding ? 5 : 100;
    } else if (t.R == kBreakNoEnding && u.R == kBreakSentenceEnd) {
      p += 100;
    } else if (t.R == kBreakMajor) {
      p += u.R == kBreakException ? 1 : u.R == kBreakNoEnding ? 5 : 100;
    } else if (RightEdge(u.position) && RightClass(u.position) > 2) {
      p += 1;
    } else {
      p += relax && IsInitialCode(t.C) ? 100 : 10;
    }
  }
  // After an initial consonant the left class is ignored: both sides are read as class 0, which
  // costs nothing.
  const bool initial_left = IsInitialCode(t.L);
  p += TableCost(kSyl1Cost, initial_left ? 0 : LeftClass(t.position), initial_left ? 0 : LeftClass(u.position));
  p += TableCost(kSyllCost, RightClass(t.position), RightClass(u.position));

  const uint8_t kind = UnitFileKind(*voice, unit);
  const uint8_t exception = word.exception_class;
  const uint8_t text_class = word.text_class;
  // The first matching branch alone applies. Words of class 7 or 8 practically demand units of
  // their own kind (1000), while elsewhere a mismatch costs 5 to 50.
  if (exception == 7 || exception == 8) {
    if (kind != exception) p += 1000;
  } else if (text_class == 10) {
    if (kind != 2) p += 5;
  } else if (kind == 100) {
    p += 20;
  } else if (kind == 7 || kind == 8 || ((kind == 2 || kind == 3) && kind != text_class)) {
    p += 50;
  } else if (kind == kPartName && kind != text_class) {
    p += 20;
  }
  // Added on top of the chain above, so expressive units stay out of ordinary words unless little
  // else is available.
  if (kind == kPartExpressive && exception != 12) p += 1000;

  const DistTable& dist = voice->computed_table;
  float d = CheckedDistance(dist, quantities[0], voice->units.c_value[unit]);
  if (relax) {
    d *= 0.2f;
  } else if (exception == 8 && kind == kPartNumberSplit) {
    d = 0.0f;
  } else {
    // A whole phone compares the values at points 0 and 2, a left half at 0 and 1, a right half at
    // 1 and 2, so the halves meet at the middle point.
    int first = 0;
    int second = 2;
    if (target->half == kLeftHalf) second = 1;
    if (target->half == kRightHalf) first = 1;
    const float h = CheckedDistance(dist, quantities[1], voice->units.b_value[first][unit]);
    const float m = CheckedDistance(dist, quantities[2], voice->units.b_value[second][unit]);
    const auto phrase_end = [](uint8_t code) {
      return code == kBreakSentenceEnd || code == kBreakMajor || code == kBreakQuestion || code == kBreakNoEnding;
    };
    // A final ㄱ, ㄷ or ㄹ-free stop coda before a phrase end counts as phrase-final too, since the
    // break then stands in RR rather than R.
    const bool closing = (t.R == kFinalG || t.R == kFinalD || t.R == kFinalB) && phrase_end(t.RR);
    if (phrase_end(t.R) || closing) {
      // Before a phrase end the distances count for much less. With d = 8 and h = m = 4 the result
      // is 1 + 1 = 2 here, against 8 + 4 = 12 elsewhere.
      d = d / 8.0f + (h + m) / 8.0f;
    } else {
      d = d + (h + m) / 2.0f;
    }
  }
  if (exception == 12 && kind == kPartExpressive) d *= 0.0625f;
  // The weight scales only the distance, not the penalties: p = 11, d = 12 and weight 0.5 give 17.
  return static_cast<float>(p) + d * weight;
}

void GetJoinTargetRule(const UnitSelectionWork& call, int32_t t, JoinTargetRule* rule) {
  *rule = JoinTargetRule{};
  // The first target has nothing before it and keeps the default rule.
  if (t < 1) return;
  const SynthTarget& target = call.targets[t];
  const SynthTarget& before = call.targets[t - 1];
  const SynthSentence* sentence = Korean(call);
  // The join kind: by the voicing of an unvoiced target, else across a
  // minor break between words.
  if (target.unvoiced != 0) {
    // Kind 3 means both targets are unvoiced, 2 only the current one. Voicing is tested first, so
    // an unvoiced target after a minor break never gets kind 4.
    rule->kind = before.unvoiced != 0 ? 3 : 2;
  } else if (before.word != target.word && sentence != nullptr && before.word < SentenceWords(*sentence) &&
             sentence->words[before.word].break_code == kBreakMinor) {
    rule->kind = 4;
  }
  const auto phone_of = [&](const SynthTarget& x) -> uint8_t {
    if (sentence == nullptr || x.word >= SentenceWords(*sentence)) return 0;
    const SynthWord& w = sentence->words[x.word];
    return x.phone < WordPhones(w) ? w.context[x.phone].C : uint8_t{0};
  };
  // A plain consonant joined to a unit recorded after its word-medial
  // variant, or the other way round, is priced by these
  // (SelectionTables::variant_joins_by_targets).
  rule->before_variant = Multi(phone_of(before)) != 0;
  // Multi is nonzero for both forms, so the flag says that the phone belongs to such a pair, not
  // which form it has.
  rule->target_variant = Multi(phone_of(target)) != 0;
}

float KorJoinCost(const UnitSelectionWork& call, const UnitDatabase& voice, int32_t t, int32_t unit, int32_t previous) {
  // A first target or a unit outside the voice joins at no cost, so JoinCost sees only valid
  // pairs.
  if (!IsVoiceUnit(voice, unit) || !IsVoiceUnit(voice, previous) || t < 1) return 0.0f;
  return JoinCost(call, voice, t, unit, previous);
}

int32_t CheckNumberSplitText(const char* text) {
  if (text == nullptr) return 0;
  // At most two bytes are compared, and strnlen stops at the terminator of a shorter text. A table
  // entry longer than two bytes could therefore never match.
  const std::string_view head(text, strnlen(text, 2));
  for (const std::string_view digit : words::kDigitSyllables) {
    if (head == digit) return 1;
  }
  if (head == words::kGong) return 1;
  return head == words::kJjeom ? 2 : 0;
}

int32_t Change_ExceptionFlag(SynthSentence* sentence) {
  if (sentence == nullptr) return 1;
  for (int p = 0; p < sentence->phrase_count; ++p) {
    const SynthPhrase& phrase = sentence->phrases[p];
    // A phrase of a single word is skipped, so a number standing alone does not become class 8
    // here.
    if (phrase.word_count <= 1) continue;
    for (int i = 0; i < phrase.word_count; ++i) {
      SynthWord& word = phrase.words[i];
      const bool split = (word.text_class == 3 && word.syllable_count == 1 && CheckNumberSplitText(word.text) != 0) ||
                         word.exception_class == 8;
      if (split) word.exception_class = 8;
    }
  }
  const int n = SentenceWords(*sentence);
  for (int w = 0; w + 1 < n; ++w) {
    SynthWord& word = sentence->words[w];
    // Only a minor break or none is considered; stronger breaks stay. The last word is left out
    // because the test needs a following word.
    if (word.break_code != kBreakMinor && word.break_code != kBreakNone) continue;
    // The test reads the class in the words' first and last codes, not the exception_class set
    // above. One side with class 8 is enough to turn no break into a minor one.
    if (FlagClass(word.last_code) == 8 || FlagClass(sentence->words[w + 1].first_code) == 8) {
      word.break_code = kBreakMinor;
    }
  }
  return 1;
}

int32_t IsSyllBound(uint8_t phone, uint8_t next) {
  // A vowel closes its syllable unless a final consonant follows; codes from 65 up close it
  // whatever comes next.
  if (IsVowelCode(phone) && !IsFinalCode(next)) return 1;
  return phone >= 65 ? 1 : 0;
}

}  // namespace qx::kor
