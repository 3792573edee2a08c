#include "core/markup/markup_state.h"

#include "core/runtime/memory.h"

namespace {

int32_t* NewInts(int32_t n) {
  return static_cast<int32_t*>(ExternCalloc(static_cast<uint32_t>(n), sizeof(int32_t)));
}

void FreeEntries(MarkArray* marks) {
  ExternFree(marks->entries);
  marks->entries = nullptr;
  marks->capacity = 0;
}

}  // namespace

int32_t InitProsodyPT(ProsodyPT* list) {
  list->count = 0;
  list->cursor = 0;
  list->positions = nullptr;
  list->values = nullptr;
  list->capacity = 0;
  return 1;
}

int32_t AllocProsodyPT(ProsodyPT* list, int32_t n) {
  FreeProsodyPT(list);
  list->count = n;
  if (n >= 1) {
    list->positions = NewInts(n);
    list->values = NewInts(n);
    list->capacity = n;
  }
  return 1;
}

int32_t FreeProsodyPT(ProsodyPT* list) {
  ExternFree(list->positions);
  ExternFree(list->values);
  list->positions = nullptr;
  list->values = nullptr;
  list->capacity = 0;
  list->count = 0;  // no points without their arrays
  list->cursor = 0;
  return 1;
}

int32_t InitMarkArray(qx::FilterCall* call) {
  auto* marks = static_cast<MarkArray*>(ExternCalloc(1, sizeof(MarkArray)));
  marks->count = 0;
  marks->entries = nullptr;
  marks->first = -1;
  marks->last = -1;
  marks->capacity = 0;
  call->markup->mark_array = marks;
  return 1;
}

int32_t AllocMarkArray(qx::FilterCall* call, int32_t n) {
  MarkArray* marks = call->markup->mark_array;
  FreeEntries(marks);
  marks->count = n;
  if (n >= 1) {
    marks->entries = static_cast<MarkEntry*>(ExternCalloc(static_cast<uint32_t>(n), sizeof(MarkEntry)));
    for (int32_t i = 0; i < n; ++i) marks->entries[i].text_position = -1;
    marks->capacity = n;
  }
  return 1;
}

int32_t FreeMarkArray(qx::FilterCall* call) {
  MarkArray* marks = call->markup->mark_array;
  if (marks != nullptr) {
    FreeEntries(marks);
    ExternFree(marks);
  }
  call->markup->mark_array = nullptr;
  return 1;
}

namespace qx {

void InitMarkupState(FilterCall* call) {
  MarkupState* state = call->markup;
  for (ProsodyPT& list : state->prosody_points) InitProsodyPT(&list);
  state->open_container.fill(0);
  state->prosody_tag_stack.fill(255);
  state->prosody_tag_depth = 0;
  state->closing_searches.fill(ClosingSearch{nullptr, nullptr, -1, -1});
  state->long_tag_tail = TagTail{nullptr, -1, -1};
  InitMarkArray(call);
}

void FreeTextFilterMaps(TextFilterMaps* maps) {
  for (int32_t** map : {&maps->character_map, &maps->start_map, &maps->end_map, &maps->prev_start_map,
                        &maps->prev_end_map}) {
    ExternFree(*map);
    *map = nullptr;
  }
  maps->source_length = 0;
  maps->input_length = 0;
  maps->output_length = -1;
}

void FreeMarkupState(FilterCall* call) {
  for (ProsodyPT& list : call->markup->prosody_points) FreeProsodyPT(&list);
  FreeMarkArray(call);
  if (call->maps != nullptr) FreeTextFilterMaps(call->maps);
}

}  // namespace qx
