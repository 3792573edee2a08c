#include "core/select/candidate_units.h"

#include <algorithm>
#include <array>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/dict/sort.h"
#include "core/select/candidate_classes.h"
#include "core/select/selection_tables.h"
#include "core/select/target_cost.h"
#include "core/select/unit_view.h"

namespace qx {
namespace {

// Primary classes a target must keep represented: among the first candidates
// before the final cut, and among the kept ones.
constexpr int32_t kPrimaryCandidates = 10;
constexpr int32_t kPrimaryKept = 5;

// Run weight of a target: 2 for a whole phone, 1 for a half.
int RunWeight(const SynthTarget& target) { return target.half == kWholePhone ? 2 : 1; }

int32_t ClassCount(const CandidateSet& set) {
  return std::clamp<int32_t>(set.class_count, 0, kMaxTargetClasses);
}
int32_t PrimaryCount(const CandidateSet& set) {
  return std::clamp<int32_t>(set.primary_count, 0, kMaxTargetClasses);
}
int32_t KeptCount(const CandidateSet& set) {
  return std::clamp<int32_t>(set.unit_count, 0, kMaxTargetUnits);
}

static_assert(SelectionTables{}.kept_units == kMaxTargetUnits, "a language keeps every unit a set holds unless it says");

// The units a target keeps for the search: the language's number, within
// the room of a candidate set.
int32_t KeptUnitLimit() {
  const SelectionTables* tables = CurrentSelectionTables();
  return std::clamp<int32_t>(tables != nullptr ? tables->kept_units : kMaxTargetUnits, 1, kMaxTargetUnits);
}

// Whether the first `count` (at most 30) values hold `value`: every one is
// compared, without a branch, four at a time where the processor can. The
// runs of well-matched candidates ask this at every step they go on.
bool Holds(const int32_t* values, int32_t count, int32_t value) {
#if defined(__SSE2__)
  if (count >= 4) {
    const __m128i wanted = _mm_set1_epi32(value);
    const auto four = [&](int32_t i) {
      return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(values + i)), wanted);
    };
    // The last four, which may overlap the fours before them.
    __m128i equal = four(count - 4);
    for (int32_t i = 0; i + 4 < count; i += 4) equal = _mm_or_si128(equal, four(i));
    return _mm_movemask_epi8(equal) != 0;
  }
#endif
  int32_t found = 0;
  for (int32_t i = 0; i < count; ++i) found |= values[i] == value ? 1 : 0;
  return found != 0;
}

bool IsKeptUnit(const CandidateSet& set, int32_t unit) { return Holds(set.units, KeptCount(set), unit); }

bool ListsClass(const int32_t* classes, int32_t count, int64_t c) {
  return c >= 0 && Holds(classes, count, static_cast<int32_t>(c));
}

// A bit per value modulo 1024 of a short list: a value whose bit is clear is
// not in the list, so most values are ruled out without reading it.
class ListFilter {
 public:
  void Add(const int32_t* values, int32_t count) {
    for (int32_t i = 0; i < count; ++i) bits_[Word(values[i])] |= Bit(values[i]);
  }
  bool MayHold(int64_t value) const { return (bits_[Word(value)] & Bit(value)) != 0; }

 private:
  static size_t Word(int64_t value) { return static_cast<size_t>(value) >> 6 & 15; }
  static uint64_t Bit(int64_t value) { return uint64_t{1} << (static_cast<uint64_t>(value) & 63); }
  std::array<uint64_t, 16> bits_{};
};

// What the run of every candidate of target t reads of the targets next to
// it, taken once for them all: whether a run steps to the unit before or
// after at each, their run weights, the kept units of the one before and the
// classes of the one after, and filters of those lists.
struct NeighbourFilters {
  ListFilter kept_before;
  ListFilter classes_after;
  const int32_t* kept = nullptr;  // of t - 1; null at the phrase's start
  int32_t kept_count = 0;
  const int32_t* classes = nullptr;  // of t + 1; null at the phrase's end
  int32_t class_count = 0;
  bool back_step = false;  // t - 1 is served by the unit before (not a left half)
  bool ahead_step = false;  // t + 1 is served by the unit after (not a right half)
  int32_t back_weight = 0;
  int32_t ahead_weight = 0;
};

// The run of one candidate unit of target t.
struct Run {
  int32_t steps = 0;  // earlier targets continued
  int32_t ahead = 0;  // later targets continued
  int32_t back = 0;   // run weight of the earlier ones
  int32_t fwd = 0;    // run weight of the later ones
};

// Continues a run back from unit v, which serves target `from` + 1, over
// targets `from` and before.
void RunBack(const UnitSelectionWork& call, const UnitDatabase& voice, int32_t from, int64_t v, Run& run) {
  for (int32_t tt = from; tt >= 0; --tt) {
    // A left half is served by the unit of the right half after it.
    const bool step = call.targets[tt].half != kLeftHalf;
    if (step && --v < 0) break;
    if (!IsKeptUnit(call.candidate_sets[tt], static_cast<int32_t>(v))) break;
    if (step && !HasSuccessor(voice, static_cast<int32_t>(v))) break;
    run.back += RunWeight(call.targets[tt]);
    ++run.steps;
  }
}

// Continues a run forward from unit v, which serves target `from` - 1, over
// targets `from` and after.
void RunAhead(const UnitSelectionWork& call, const UnitDatabase& voice, int32_t from, int64_t v, Run& run) {
  for (int32_t tt = from; tt < call.target_count; ++tt) {
    // A right half is served by the unit of the left half before it.
    const bool step = call.targets[tt].half != kRightHalf;
    if (step && !IsVoiceUnit(voice, v + 1)) break;
    const int64_t next = step ? v + 1 : v;
    const CandidateSet& set = call.candidate_sets[tt];
    if (!ListsClass(set.classes, ClassCount(set), UnitClass(voice, static_cast<int32_t>(next)))) break;
    if (step && (!IsVoiceUnit(voice, v) || !HasSuccessor(voice, static_cast<int32_t>(v)))) break;
    v = next;
    run.fwd += RunWeight(call.targets[tt]);
    ++run.ahead;
  }
}

// The first step either way is taken with what the filters hold; most
// candidates go no further. The kept units are tested before the unit's
// flags, and the class before the earlier unit's succession flag: most units
// are not kept and never reach it, and the flags lie far apart in the
// voice's columns.
Run RunOf(const UnitSelectionWork& call, const UnitDatabase& voice, int32_t t, int32_t unit,
          const NeighbourFilters& filters) {
  Run run;
  if (filters.kept != nullptr) {
    const bool step = filters.back_step;
    const int64_t v = step ? int64_t{unit} - 1 : unit;
    if (v >= 0 && filters.kept_before.MayHold(v) && Holds(filters.kept, filters.kept_count, static_cast<int32_t>(v)) &&
        (!step || HasSuccessor(voice, static_cast<int32_t>(v)))) {
      run.back = filters.back_weight;
      run.steps = 1;
      RunBack(call, voice, t - 2, v, run);
    }
  }
  if (filters.classes != nullptr) {
    const bool step = filters.ahead_step;
    const int64_t v = unit;
    if (step && !IsVoiceUnit(voice, v + 1)) return run;
    const int64_t next = step ? v + 1 : v;
    const int64_t next_class = UnitClass(voice, static_cast<int32_t>(next));
    if (next_class < 0 || !filters.classes_after.MayHold(next_class) ||
        !Holds(filters.classes, filters.class_count, static_cast<int32_t>(next_class)))
      return run;
    if (step && (!IsVoiceUnit(voice, v) || !HasSuccessor(voice, unit))) return run;
    run.fwd = filters.ahead_weight;
    run.ahead = 1;
    RunAhead(call, voice, t + 2, next, run);
  }
  return run;
}

// Sets the run fields and sort keys of the first n candidate records of target t.
// Asks the memory for what the forward run of `unit` reads first: the class
// of the unit after it and its own succession flag. The candidates' units lie
// scattered over the voice.
void PrefetchRun(const UnitDatabase& voice, int32_t unit) {
  if (!IsVoiceUnit(voice, int64_t{unit} + 1)) return;
  if (voice.units.class_index != nullptr) __builtin_prefetch(voice.units.class_index + unit + 1);
  if (voice.units.feature_key != nullptr)
    __builtin_prefetch(voice.units.feature_key + static_cast<int64_t>(unit) * kUnitFeatureKeySize + 6);
}

void SetRuns(int32_t t, UnitSelectionWork& call, const UnitDatabase& voice, int32_t n) {
  const int32_t last = call.target_count - 1;
  NeighbourFilters filters;
  if (t > 0) {
    const CandidateSet& before = call.candidate_sets[t - 1];
    filters.kept = before.units;
    filters.kept_count = KeptCount(before);
    filters.kept_before.Add(filters.kept, filters.kept_count);
    filters.back_step = call.targets[t - 1].half != kLeftHalf;
    filters.back_weight = RunWeight(call.targets[t - 1]);
  }
  if (t < last) {
    const CandidateSet& after = call.candidate_sets[t + 1];
    filters.classes = after.classes;
    filters.class_count = ClassCount(after);
    filters.classes_after.Add(filters.classes, filters.class_count);
    filters.ahead_step = call.targets[t + 1].half != kRightHalf;
    filters.ahead_weight = RunWeight(call.targets[t + 1]);
  }
  constexpr int32_t kAhead = 16;
  for (int32_t c = 0; c < std::min(n, kAhead); ++c) PrefetchRun(voice, call.candidates[c]->unit);
  for (int32_t c = 0; c < n; ++c) {
    if (c + kAhead < n) PrefetchRun(voice, call.candidates[c + kAhead]->unit);
    UnitCandidate& record = *call.candidates[c];
    const Run run = RunOf(call, voice, t, record.unit, filters);
    const int32_t length = 1 + run.steps + run.ahead;
    const int32_t b = run.back / 2;
    const int32_t f = run.fwd / 2;
    const bool from_first = run.steps == t;
    const bool to_last = run.ahead == last - t;
    int32_t score = std::min(b, f);
    if (from_first && to_last) {
      score = b + 1 + f;
    } else if (from_first) {
      score = f;
    } else if (to_last) {
      score = b;
    }
    record.run_length = static_cast<int16_t>(length);
    record.forward_run = static_cast<int16_t>(run.ahead);
    record.run_score = static_cast<int16_t>(score);
    record.sort_key = -static_cast<float>(score * 100 + length);
  }
}

}  // namespace
}  // namespace qx

int32_t GetConnectionLength(int32_t t, UnitSelectionWork* call, const UnitDatabase* voice) {
  using namespace qx;
  if (call == nullptr || voice == nullptr || t < 0 || t >= call->target_count) return 1;
  const int32_t n = std::clamp<int32_t>(call->candidate_sets[t].unit_count, 0, kMaxUnitCandidates);
  SetRuns(t, *call, *voice, n);
  combosort_MC(n, reinterpret_cast<void**>(call->candidates));
  return 1;
}

void PruningCandidate_TargetCost(int32_t t, UnitSelectionWork* call, const UnitDatabase* voice) {
  using namespace qx;
  if (call == nullptr || call->sentence == nullptr || voice == nullptr || t < 0 ||
      t >= call->target_count)
    return;
  const SynthTarget& target = call->targets[t];
  SynthWord& word = call->sentence->words[target.word];
  CandidateSet& set = call->candidate_sets[t];
  UnitCandidate** candidates = call->candidates;
  const int32_t targets = call->target_count;

  // Target quantities.
  const TargetQuantities quantities = GetTargetQuantities(*call, t);

  // The core's own cost reads what is fixed for the target once; the cut
  // below may clear the word's emotion mark, and the prepared target with it.
  const SelectionHooks& hooks = CurrentSelectionHooks();
  const auto target_cost = hooks.compute_target_cost;
  const int32_t keep = KeptUnitLimit();
  const bool core_cost = hooks.core_target_cost;

  // Every member of every class, class by class, up to the record count.
  // The classes' lists lie scattered over the voice: where each starts is
  // asked for at once, and each list one class before it is read. So do the
  // units: what the runs and the target costs of the first ones read is asked
  // for as they are listed, well before it is read (where a unit's target-
  // cost data lie does not depend on the emotion mark).
  constexpr int32_t kListedAhead = 48;
  TargetCostTarget prepared =
      core_cost ? PrepareTargetCost(call, &target, quantities.data(), voice) : TargetCostTarget{};
  int32_t n = 0;
  const PhoneClassTable& classes = voice->classes;
  const auto is_class = [&](int32_t c) { return c >= 0 && static_cast<uint32_t>(c) < classes.class_count; };
  int64_t members_listed = 0;
  for (int32_t i = 0; i < ClassCount(set); ++i) {
    if (!is_class(set.classes[i])) continue;
    __builtin_prefetch(classes.class_members + set.classes[i]);
    members_listed += classes.member_counts[set.classes[i]];
  }
  // The list takes at most every member of its classes.
  PointCandidates(call, static_cast<int32_t>(std::min<int64_t>(members_listed, kMaxUnitCandidates)));
  for (int32_t i = 0; i < ClassCount(set) && n < kMaxUnitCandidates; ++i) {
    const int32_t c = set.classes[i];
    if (i + 1 < ClassCount(set) && is_class(set.classes[i + 1]))
      __builtin_prefetch(classes.class_members[set.classes[i + 1]]);
    if (!is_class(c)) continue;
    const uint32_t* members = classes.class_members[c];
    for (uint32_t j = 0; j < classes.member_counts[c] && n < kMaxUnitCandidates; ++j) {
      if (!IsVoiceUnit(*voice, members[j])) continue;
      if (n < kListedAhead) {
        PrefetchRun(*voice, static_cast<int32_t>(members[j]));
        if (core_cost) PrefetchUnitTargetCost(prepared, static_cast<int32_t>(members[j]));
      }
      *candidates[n++] = UnitCandidate{0.0f, 0.0f, static_cast<int32_t>(members[j]), 0, 0, 0, 0};
    }
  }
  set.unit_count = static_cast<int16_t>(n);

  // Rank by run: only as much of the order as the cut reads is sorted, the
  // first kept places and one more at once and the others when read, each
  // place holding what the whole sort leaves there.
  SetRuns(t, *call, *voice, n);
  PartialCandidateSort order;
  order.Start(n, reinterpret_cast<void**>(candidates), keep + 1);
  const auto at = [&](int32_t position) {
    order.Through(position);
    return candidates[position];
  };

  // The cut: the candidates of a run over the whole phrase, or as many as the
  // target keeps with the group of equal keys the last of them belongs to.
  int32_t m = 0;
  int32_t s = 0;
  if (n > 0 && candidates[0]->run_length == targets) {
    while (m < n && at(m)->run_length >= targets) ++m;
  } else {
    if (word.emotion_mark == kWordEmotionMark) {
      word.emotion_mark = 0;
      prepared.emotion = false;
    }
    if (n <= keep) {
      m = n;
    } else {
      m = keep;
      while (m < n && at(m)->sort_key == candidates[m - 1]->sort_key) ++m;
      s = keep - 1;
      while (s > 0 && candidates[s]->sort_key == candidates[s - 1]->sort_key) --s;
    }
  }

  // Units of the primary classes among the first candidates.
  const int32_t primary_classes = PrimaryCount(set);
  const auto is_primary = [&](int32_t unit) {
    return ListsClass(set.classes, primary_classes, UnitClass(*voice, unit));
  };
  if (m > keep) {
    int32_t p = 0;
    for (int32_t i = 0; i < m; ++i) {
      candidates[i]->primary = is_primary(candidates[i]->unit) ? 1 : 0;
      p += candidates[i]->primary;
    }
    if (p < kPrimaryCandidates &&
        FindClassCandidateNumber(set.classes, primary_classes, voice) >= kPrimaryCandidates) {
      bool tenth_seen = false;
      float tenth_key = 0.0f;
      for (int32_t j = m; j < n; ++j) {
        if (tenth_seen && at(j)->sort_key != tenth_key) break;
        if (!is_primary(at(j)->unit)) continue;
        std::swap(candidates[m], candidates[j]);
        candidates[m]->primary = 1;
        ++m;
        ++p;
        if (p == kPrimaryCandidates && !tenth_seen) {
          tenth_seen = true;
          tenth_key = candidates[m - 1]->sort_key;
        }
      }
    }
  }

  // Target costs, the distance part weighted down for long runs.
  constexpr int32_t kAhead = 8;
  if (core_cost) {
    for (int32_t i = 0; i < std::min(m, kAhead); ++i) PrefetchUnitTargetCost(prepared, candidates[i]->unit);
  }
  for (int32_t i = 0; i < m; ++i) {
    if (core_cost && i + kAhead < m) PrefetchUnitTargetCost(prepared, candidates[i + kAhead]->unit);
    UnitCandidate& record = *candidates[i];
    const double run = std::max(1.0, record.run_length * 0.5);
    const auto weight = static_cast<float>(1.0 / (record.run_score + run));
    record.target_cost = core_cost ? UnitTargetCost(prepared, weight, record.unit)
                                   : target_cost(weight, record.unit, call, &target, quantities.data(), voice);
  }

  // The kept units: all of them, or the cheapest of the tied group after
  // the candidates before it.
  if (m <= keep) {
    for (int32_t i = 0; i < m; ++i) set.units[i] = candidates[i]->unit;
    set.unit_count = static_cast<int16_t>(m);
    return;
  }
  const bool emotion = word.emotion_mark == kWordEmotionMark;
  for (int32_t i = s; i < m; ++i) {
    UnitCandidate& record = *candidates[i];
    const uint8_t kind = UnitFileKind(*voice, record.unit);
    float factor = 1.0f;
    if (kind == kDataFileKindExp && !emotion) {
      factor = 10.0f;
    } else if (kind == kDataFileKindOther) {
      factor = 5.0f;
    }
    record.sort_key = record.target_cost * factor;
  }
  // Only the kept places are read, unless primary candidates are brought
  // back from the cut below, which reads the cut ones in order.
  PartialCandidateSort kept_order;
  kept_order.Start(m - s, reinterpret_cast<void**>(candidates + s), keep - s);
  for (int32_t i = 0; i < keep; ++i) set.units[i] = candidates[i]->unit;
  set.unit_count = static_cast<int16_t>(keep);

  // At least 5 kept units of primary classes when the cut dropped some: a
  // dropped primary candidate takes the place of the last kept one that is
  // not primary, with its own record (target cost and run).
  int32_t kept_primary = 0;
  int32_t cut_primary = 0;
  for (int32_t i = 0; i < m; ++i)
    (i < keep ? kept_primary : cut_primary) += candidates[i]->primary;
  if (kept_primary >= kPrimaryKept || cut_primary == 0) return;
  kept_order.Through(m - s - 1);
  int32_t position = keep - 1;
  for (int32_t j = keep; j < m && kept_primary < kPrimaryKept; ++j) {
    if (candidates[j]->primary == 0) continue;
    while (position >= 0 && candidates[position]->primary != 0) --position;
    if (position < 0) break;
    std::swap(candidates[position], candidates[j]);
    set.units[position] = candidates[position]->unit;
    ++kept_primary;
    --position;
  }
}
