#include "core/select/selection_records.h"

#include <algorithm>
#include <cstring>

#include "core/runtime/memory.h"
#include "core/runtime/shared_state.h"

namespace qx {

// Frees the thread's search areas when the thread ends.
struct SearchAreasOwner {
  SearchAreas* areas = nullptr;
  ~SearchAreasOwner() { ExternFree(areas); }
};

thread_local SearchAreasOwner g_search_areas;

namespace {

// The pointers set when the areas are made: one page of the table, enough
// for most lists (the others set theirs when they are listed).
constexpr int32_t kFirstPointed = 4096 / sizeof(UnitCandidate*);

// Sets the pointers from the first not set up to `count`, each at its own
// record.
void ExtendPointers(SearchAreas& areas, int32_t count) {
  const int32_t end = std::min(count, kMaxUnitCandidates);
  for (int32_t i = areas.pointed; i < end; ++i) areas.candidates[i] = &areas.candidate_records[i];
  areas.pointed = std::max(areas.pointed, end);
}

}  // namespace

SearchAreas& ThreadSearchAreas() {
  if (g_search_areas.areas == nullptr) {
    // The areas come cleared from fresh pages: the pointer table's are
    // written only as far as the lists reach.
    auto* areas = static_cast<SearchAreas*>(ExternCalloc(1, sizeof(SearchAreas)));
    ExtendPointers(*areas, kFirstPointed);
    areas->untouched = true;
    g_search_areas.areas = areas;
  }
  return *g_search_areas.areas;
}

void PointCandidates(UnitSelectionWork* work, int32_t count) {
  if (work == nullptr) return;
  SearchAreas& areas = ThreadSearchAreas();
  if (work->candidates != areas.candidates || count <= areas.pointed) return;
  ExtendPointers(areas, count);
}

void BindSearchAreas(UnitSelectionWork* work) {
  if (work == nullptr) return;
  SearchAreas& areas = ThreadSearchAreas();
  areas.untouched = false;
  work->candidates = areas.candidates;
  work->candidate_records = areas.candidate_records;
  work->class_ranks = areas.class_ranks;
  work->accumulated_cost = areas.accumulated_cost;
  work->back_pointer = areas.back_pointer;
}

namespace {

// The bytes of one target's entries in the record's closing arrays.
constexpr size_t kTargetBytes = sizeof(CandidateSet) + sizeof(UnitInfo) + sizeof(SynthTarget) + sizeof(int16_t);

// The bytes of a record with room for `targets` targets.
uint32_t RecordBytes(int32_t targets) {
  return static_cast<uint32_t>(offsetof(UnitSelectionWork, candidate_sets) + kTargetBytes * targets);
}

}  // namespace

void BindTargetArrays(UnitSelectionWork* work) {
  if (work == nullptr) return;
  const size_t room = static_cast<size_t>(TargetCapacity(*work));
  auto* const sets_end = reinterpret_cast<unsigned char*>(work->candidate_sets + room);
  work->selected = reinterpret_cast<UnitInfo*>(sets_end);
  work->targets = reinterpret_cast<SynthTarget*>(work->selected + room);
  work->best_path = reinterpret_cast<int16_t*>(work->targets + room);
}

UnitSelectionWork* ReserveTargets(UnitSelectionWork* work, int32_t targets, SynthSentence* sentence) {
  const int32_t wanted = std::clamp(targets, 1, kMaxPhraseTargets);
  const auto bytes = RecordBytes;
  if (work == nullptr) {
    work = static_cast<UnitSelectionWork*>(ExternCalloc(1, bytes(wanted)));
    work->target_capacity = wanted;
    InitUnitSelectionWork(work, sentence);
    return work;
  }
  const int32_t held = TargetCapacity(*work);
  if (held >= wanted) return work;
  // Every closing array moves with the room: a new record takes the fixed
  // part and each array's entries, the new room cleared.
  auto* grown = static_cast<UnitSelectionWork*>(ExternCalloc(1, bytes(wanted)));
  std::memcpy(static_cast<void*>(grown), work, offsetof(UnitSelectionWork, candidate_sets));
  grown->target_capacity = wanted;
  BindTargetArrays(grown);
  const auto count = static_cast<size_t>(held);
  std::memcpy(static_cast<void*>(grown->candidate_sets), work->candidate_sets, sizeof(CandidateSet) * count);
  std::memcpy(static_cast<void*>(grown->selected), work->selected, sizeof(UnitInfo) * count);
  std::memcpy(static_cast<void*>(grown->targets), work->targets, sizeof(SynthTarget) * count);
  std::memcpy(static_cast<void*>(grown->best_path), work->best_path, sizeof(int16_t) * count);
  ExternFree(work);
  return grown;
}

void InitUnitSelectionWork(UnitSelectionWork* work, SynthSentence* sentence) {
  if (work == nullptr) return;
  work->sentence = sentence;
  work->target_count = 0;
  work->class_count = 0;
  work->primary_count = 0;
  work->phrase_boundary_kind = kOrdinaryPhraseEnd;
  // The thread's areas as they were made, which no record has been bound to,
  // need no clearing: a fresh process's first call then writes no page of
  // them that its search does not use.
  const bool untouched = ThreadSearchAreas().untouched;
  BindTargetArrays(work);
  BindSearchAreas(work);
  if (untouched) return;
  // Past the pointers set, every pointer is null and every record clear:
  // a listing sets them as they were made.
  const int32_t pointed = ThreadSearchAreas().pointed;
  for (int32_t i = 0; i < pointed; ++i) {
    work->candidates[i] = &work->candidate_records[i];
    work->candidate_records[i] = UnitCandidate{};
  }
}

void ClearUnitSelectionWork(UnitSelectionWork* work, SynthSentence* sentence) {
  if (work == nullptr) return;
  const int32_t held = TargetCapacity(*work);
  std::memset(static_cast<void*>(work), 0, RecordBytes(held));
  work->target_capacity = held;
  BindTargetArrays(work);
  work->sentence = sentence;
  work->phrase_boundary_kind = kOrdinaryPhraseEnd;
}

}  // namespace qx
