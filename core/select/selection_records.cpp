#include "core/select/selection_records.h"

namespace qx {

void InitUnitSelectionWork(UnitSelectionWork* work, SynthSentence* sentence) {
  if (work == nullptr) return;
  work->sentence = sentence;
  work->target_count = 0;
  work->class_count = 0;
  work->primary_count = 0;
  work->phrase_boundary_kind = kOrdinaryPhraseEnd;
  for (int32_t i = 0; i < kMaxUnitCandidates; ++i) {
    work->candidates[i] = &work->candidate_records[i];
    work->candidate_records[i] = UnitCandidate{};
  }
}

}  // namespace qx
