// The markup filter: offers every non-blank position of the text to the tag
// table, then pairs the opening and closing points of pitch, speed and volume.
#include <algorithm>
#include <array>
#include <cstring>

#include "core/markup/markup_parser.h"
#include "core/markup/text_filter.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/runtime/zr_clib.h"

namespace {

using IntBlock = qx::EngineMemory<int32_t[]>;

IntBlock NewInts(int32_t n) { return qx::AllocateZeroed<int32_t>(static_cast<uint32_t>(n)); }

// The bytes that can begin a tag of a table: those whose folded case is the
// folded first letter of a row's open string (the tag comparison ignores
// case). Every other position is passed over without trying the rows.
using TagStarts = std::array<bool, 256>;

TagStarts TagStartsOf(const QXMLTag* table) {
  const int16_t* fold = zr_buffer_tolower_table();
  TagStarts starts{};
  for (const QXMLTag* row = table; row->open_length != 0; ++row) {
    const int16_t first = fold[static_cast<uint8_t>(row->open[0]) + 128];
    for (int32_t byte = 0; byte < 256; ++byte) {
      if (fold[byte + 128] == first) starts[static_cast<size_t>(byte)] = true;
    }
  }
  return starts;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Pairs each opening point (value 0 or more), from the last to the first,
// with the first closing point (-1) after it that is still free; partner[i]
// is the other point of i's pair, or -1.
void PairPoints(const ProsodyPT& list, int32_t* partner, int32_t* pending) {
  int32_t depth = 0;  // pending closings; the top is the nearest one
  for (int32_t i = list.count - 1; i >= 0; --i) {
    partner[i] = -1;
    if (list.values[i] < 0) {
      pending[depth++] = i;
    } else if (depth > 0) {
      const int32_t closing = pending[--depth];
      partner[i] = closing;
      partner[closing] = i;
    }
  }
}

// Drops the points without a partner and makes every closing point restore
// the value in force before its region opened (-1: the sentence's own value).
void PairProsodyPoints(ProsodyPT* list) {
  if (list->count <= 0) return;
  IntBlock partner = NewInts(list->count);
  IntBlock pending = NewInts(list->count);
  PairPoints(*list, partner.get(), pending.get());
  int32_t kept = 0;
  for (int32_t i = 0; i < list->count; ++i) {
    if (partner[i] < 0) continue;
    list->positions[kept] = list->positions[i];
    list->values[kept] = list->values[i];
    ++kept;
  }
  list->count = kept;
  PairPoints(*list, partner.get(), pending.get());
  for (int32_t i = 0; i < list->count; ++i) {
    if (list->values[i] >= 0 || partner[i] < 0) continue;
    const int32_t opening = partner[i];
    list->values[i] = opening > 0 ? list->values[opening - 1] : -1;
  }
}

// Filling pass: allocate each list and the marks at the measured sizes.
void AllocateForFill(qx::FilterCall* call) {
  qx::MarkupState* state = call->markup;
  for (ProsodyPT& list : state->prosody_points) {
    const int32_t measured = list.count;
    AllocProsodyPT(&list, measured);
  }
  if (state->mark_array != nullptr) AllocMarkArray(call, state->mark_array->count);
}

void ResetPass(qx::FilterCall* call) {
  qx::MarkupState* state = call->markup;
  for (ProsodyPT& list : state->prosody_points) list.count = 0;
  if (state->mark_array != nullptr) state->mark_array->count = 0;
  state->open_container.fill(0);
  state->prosody_tag_stack.fill(255);
  state->prosody_tag_depth = 0;
  state->closing_searches.fill(qx::ClosingSearch{nullptr, nullptr, -1, -1});
  state->long_tag_tail = qx::TagTail{nullptr, -1, -1};
}

}  // namespace

char* qxml_filtering(qx::FilterCall* call, const char* input, char* output) {
  return qx::FilterMarkupWith(call, input, output, QXML_Tags);
}

char* qx::FilterMarkupWith(FilterCall* call, const char* input, char* output, const QXMLTag* table) {
  const bool fill = output != nullptr && call->maps->output_length >= 0;
  const int32_t f = fill ? 1 : 0;
  if (fill) AllocateForFill(call);
  ResetPass(call);
  call->maps->edits = 0;

  // The bytes that can begin a tag (blanks never do): the plain copying
  // stops there.
  const TagStarts starts = TagStartsOf(table);
  std::array<char, 257> stops{};
  size_t stop_count = 0;
  for (int32_t byte = 1; byte < 256; ++byte) {
    if (starts[static_cast<size_t>(byte)] && !IsBlank(static_cast<char>(byte))) {
      stops[stop_count++] = static_cast<char>(byte);
    }
  }
  // With one such byte (every table whose tags all begin with "<") the
  // search for it is a plain byte search up to the text's end.
  const auto length = static_cast<int32_t>(stop_count == 1 ? zr_strlen(input) : 0);
  const auto next_stop = [&](int32_t from) {
    if (stop_count != 1) return static_cast<int32_t>(from + std::strcspn(input + from, stops.data()));
    const void* found = std::memchr(input + from, stops[0], static_cast<size_t>(length - from));
    return found != nullptr ? static_cast<int32_t>(static_cast<const char*>(found) - input) : length;
  };
  int32_t in = 0;
  int32_t out = 0;
  while (input[in] != '\0' && out <= kMaxFilteredTextLength) {
    // Text up to the next byte that can begin a tag is copied as one piece.
    const int32_t plain = next_stop(in);
    if (plain > in) {
      qx::EmitClientText(call, output, &out, f, input, in, plain - in);
      in = plain;
      continue;
    }
    if (ProcessXML(table, input, &in, output, &out, f, call) != 0) {
      ++call->maps->edits;
      continue;
    }
    qx::EmitClientText(call, output, &out, f, input, in, 1);
    ++in;
  }

  if (fill) {
    output[std::min(out, call->maps->output_length)] = '\0';
    for (ProsodyPT& list : call->markup->prosody_points) list.count = std::min(list.count, list.capacity);
    MarkArray* marks = call->markup->mark_array;
    if (marks != nullptr) marks->count = std::min(marks->count, marks->capacity);
    for (int32_t kind : {kProsodyPitch, kProsodySpeed, kProsodyVolume}) {
      PairProsodyPoints(&call->markup->prosody_points[kind]);
    }
  }
  if (!fill && call->maps->edits == 0) {
    // No tag: when the caller keeps the input as the output, the lists and
    // marks are left as a filling pass would leave them (allocated empty).
    bool empty = call->markup->mark_array == nullptr || call->markup->mark_array->count == 0;
    for (const ProsodyPT& list : call->markup->prosody_points) empty = empty && list.count == 0;
    if (empty) {
      AllocateForFill(call);
    } else {
      call->maps->edits = -1;
    }
  }
  call->maps->output_length = out;
  return output;
}
