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

SearchAreas& ThreadSearchAreas() {
  if (g_search_areas.areas == nullptr) {
    auto* areas = static_cast<SearchAreas*>(ExternCalloc(1, sizeof(SearchAreas)));
    for (int32_t i = 0; i < kMaxUnitCandidates; ++i) areas->candidates[i] = &areas->candidate_records[i];
    g_search_areas.areas = areas;
  }
  return *g_search_areas.areas;
}

void BindSearchAreas(UnitSelectionWork* work) {
  if (work == nullptr) return;
  SearchAreas& areas = ThreadSearchAreas();
  work->candidates = areas.candidates;
  work->candidate_records = areas.candidate_records;
  work->accumulated_cost = areas.accumulated_cost;
  work->back_pointer = areas.back_pointer;
}

namespace {

// The bytes of a record with room for `sets` candidate sets.
uint32_t RecordBytes(int32_t sets) {
  return static_cast<uint32_t>(offsetof(UnitSelectionWork, candidate_sets) + sizeof(CandidateSet) * sets);
}

}  // namespace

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
  work = static_cast<UnitSelectionWork*>(ExternRealloc(work, bytes(wanted)));
  std::memset(static_cast<void*>(work->candidate_sets + held), 0, sizeof(CandidateSet) * (wanted - held));
  work->target_capacity = wanted;
  return work;
}

void InitUnitSelectionWork(UnitSelectionWork* work, SynthSentence* sentence) {
  if (work == nullptr) return;
  work->sentence = sentence;
  work->target_count = 0;
  work->class_count = 0;
  work->primary_count = 0;
  work->phrase_boundary_kind = kOrdinaryPhraseEnd;
  BindSearchAreas(work);
  for (int32_t i = 0; i < kMaxUnitCandidates; ++i) {
    work->candidates[i] = &work->candidate_records[i];
    work->candidate_records[i] = UnitCandidate{};
  }
}

void ClearUnitSelectionWork(UnitSelectionWork* work, SynthSentence* sentence) {
  if (work == nullptr) return;
  const int32_t held = TargetCapacity(*work);
  std::memset(static_cast<void*>(work), 0, RecordBytes(held));
  work->target_capacity = held;
  work->sentence = sentence;
  work->phrase_boundary_kind = kOrdinaryPhraseEnd;
}

}  // namespace qx
