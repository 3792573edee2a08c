#include "core/markup/markup_state.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/markup/text_filter.h"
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

namespace {

constexpr int32_t kWordBits = 64;
constexpr int32_t kWordsPerBlock = kWideBlockBytes / kWordBits;

// The run that holds output byte `at` (at inside the covered bytes).
const MapRun* RunAt(const PositionMap& map, int32_t at) {
  const MapRun* first = map.runs;
  const MapRun* after = std::upper_bound(first, first + map.count, at, [](int32_t x, const MapRun& run) { return x < run.out; });
  return after - 1;
}

// Drops what the map holds from output byte `at` on (at inside the covered
// bytes); a group that `at` cuts keeps its bytes before `at`.
void CutMap(PositionMap* map, int32_t at) {
  const MapRun* run = RunAt(*map, at);
  auto index = static_cast<int32_t>(run - map->runs);
  MapRun& cut = map->runs[index];
  const int32_t whole = (at - cut.out) / cut.group;
  const int32_t rest = (at - cut.out) % cut.group;
  cut.count = whole;
  map->count = whole > 0 ? index + 1 : index;
  if (rest > 0) {
    const MapRun part{cut.out + whole * cut.group, cut.start + whole * cut.group, cut.end + whole * cut.group, rest,
                      1};
    map->runs[map->count++] = part;
  }
  map->length = at;
}

void AppendRun(PositionMap* map, const MapRun& run) {
  if (map->count > 0) {
    MapRun& last = map->runs[map->count - 1];
    const int32_t past = last.count * last.group;
    if (last.group == run.group && last.out + past == run.out && last.start + past == run.start &&
        last.end + past == run.end) {
      last.count += run.count;
      map->length = run.out + run.count * run.group;
      return;
    }
  }
  if (map->count == map->capacity) {
    const int32_t capacity = std::max(16, map->capacity * 2);
    auto* runs = static_cast<MapRun*>(ExternRealloc(map->runs, static_cast<uint32_t>(capacity) * sizeof(MapRun)));
    if (runs == nullptr) return;
    map->runs = runs;
    map->capacity = capacity;
  }
  map->runs[map->count++] = run;
  map->length = run.out + run.count * run.group;
}

// The starts of word `w` of a text of `length` bytes read from the text.
uint64_t LeadStartsOfWord(const char* text, int32_t length, int32_t w, LeadCarry* carry) {
  const int32_t at = w * kWordBits;
  uint64_t starts = LeadStarts(BytesBetween(text + at, std::min(length - at, kWordBits), 0x80, 0xFF), carry);
  // A lead on the last byte has no byte after it.
  if (length - 1 - at >= 0 && length - 1 - at < kWordBits) starts &= ~(uint64_t{1} << (length - 1 - at));
  return starts;
}

// Wide starts before client byte `byte` (0 <= byte < source_length).
int32_t WideRank(const TextFilterMaps& maps, int32_t byte) {
  if (maps.wide_ranks == nullptr) return 0;
  const int32_t word = byte / kWordBits;
  const int32_t entry = maps.wide_ranks[byte / kWideBlockBytes];
  int32_t rank = entry >> 1;
  const uint64_t below = (uint64_t{1} << (byte % kWordBits)) - 1;
  if (maps.wide_starts != nullptr) {
    for (int32_t w = word - word % kWordsPerBlock; w < word; ++w) rank += std::popcount(maps.wide_starts[w]);
    return rank + std::popcount(maps.wide_starts[word] & below);
  }
  // The block's starts found again from the text, from its first byte on.
  LeadCarry carry{(entry & 1) != 0, (entry & 1) != 0};
  for (int32_t w = word - word % kWordsPerBlock; w < word; ++w) {
    rank += std::popcount(LeadStartsOfWord(maps.wide_source, maps.source_length, w, &carry));
  }
  return rank + std::popcount(LeadStartsOfWord(maps.wide_source, maps.source_length, word, &carry) & below);
}

}  // namespace

void WriteMapGroups(PositionMap* map, int32_t at, int32_t group, int32_t count, SourceSpan span) {
  if (group <= 0 || count <= 0 || at < 0) return;
  if (at < map->length) CutMap(map, at);
  // Bytes never written lead to 0.
  if (at > map->length) AppendRun(map, MapRun{map->length, 0, 0, at - map->length, 1});
  AppendRun(map, MapRun{at, span.start, span.end, group, count});
}

SourceSpan MapSpanAt(const PositionMap& map, int32_t at) {
  if (at < 0 || at >= map.length || map.count == 0) return {0, 0};
  const MapRun& run = *RunAt(map, at);
  const int32_t step = (at - run.out) / run.group * run.group;
  return {run.start + step, run.end + step};
}

void CopyMapRange(PositionMap* to, int32_t at, const PositionMap& from, int32_t first, int32_t count) {
  count = std::min(count, from.length - first);
  while (count > 0 && first >= 0) {
    const MapRun& run = *RunAt(from, first);
    const int32_t g = run.group;
    const int32_t offset = first - run.out;
    const int32_t shift = offset / g * g;
    const SourceSpan span{run.start + shift, run.end + shift};
    int32_t take = 0;
    if (offset % g != 0) {
      // The rest of a group cut at its start.
      take = std::min(g - offset % g, count);
      WriteMapGroups(to, at, take, 1, span);
    } else if (const int32_t groups = std::min(run.count - offset / g, count / g); groups > 0) {
      take = groups * g;
      WriteMapGroups(to, at, g, groups, span);
    } else {
      // The start of a group cut at its end.
      take = count;
      WriteMapGroups(to, at, take, 1, span);
    }
    at += take;
    first += take;
    count -= take;
  }
}

void FreePositionMap(PositionMap* map) {
  ExternFree(map->runs);
  *map = PositionMap{nullptr, 0, 0, 0};
}

void SetIdentityMap(PositionMap* map, int32_t length) {
  FreePositionMap(map);
  WriteMapGroups(map, 0, 1, length, SourceSpan{0, 0});
}

uint64_t BytesBetween(const char* bytes, int32_t count, uint8_t low, uint8_t high) {
  char padded[kWordBits] = {};
  if (count < kWordBits) {
    std::memcpy(padded, bytes, static_cast<size_t>(std::clamp(count, 0, kWordBits)));
    bytes = padded;
  }
  uint64_t mask = 0;
#if defined(__SSE2__)
  // Unsigned order as signed order of the bytes with their high bit flipped.
  const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
  const __m128i below = _mm_set1_epi8(static_cast<char>((low ^ 0x80) - 1));
  const __m128i above = _mm_set1_epi8(static_cast<char>((high ^ 0x80) + 1));
  for (int i = 0; i < kWordBits; i += 16) {
    const __m128i v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i)), flip);
    const __m128i inside = low == 0 ? _mm_cmplt_epi8(v, above)
                           : high == 0xFF ? _mm_cmpgt_epi8(v, below)
                                          : _mm_and_si128(_mm_cmpgt_epi8(v, below), _mm_cmplt_epi8(v, above));
    mask |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(inside))) << i;
  }
#else
  for (int i = 0; i < kWordBits; ++i) {
    const auto byte = static_cast<uint8_t>(bytes[i]);
    mask |= uint64_t{byte >= low && byte <= high} << i;
  }
#endif
  if (count < kWordBits) mask &= count <= 0 ? 0 : ~uint64_t{0} >> (kWordBits - count);
  return mask;
}

uint64_t LeadStarts(uint64_t high, LeadCarry* carry) {
  constexpr uint64_t kEven = 0x5555555555555555u;
  const uint64_t before = carry->high ? 1 : 0;
  const uint64_t edges = high & ~((high << 1) | before);
  uint64_t even_edges = edges & kEven;
  uint64_t odd_edges = edges & ~kEven;
  if ((high & before) != 0) {
    // The run goes on: its first byte here is a lead again unless the last
    // one began a character (a virtual start at bit 0, even or odd).
    if (carry->begins) {
      odd_edges |= 1;
    } else {
      even_edges |= 1;
    }
  }
  // Adding a run's first bit clears the run; the bits cleared are its own.
  const uint64_t even_runs = high & ~(high + even_edges);
  const uint64_t odd_runs = high & ~(high + odd_edges);
  const uint64_t starts = (even_runs & kEven) | (odd_runs & ~kEven);
  carry->high = (high >> 63) != 0;
  carry->begins = (starts >> 63) != 0;
  return starts;
}

void FreeCharacterMap(TextFilterMaps* maps) {
  ExternFree(maps->wide_starts);
  ExternFree(maps->wide_ranks);
  maps->wide_starts = nullptr;
  maps->wide_ranks = nullptr;
  maps->wide_source = nullptr;
}

void KeepCharacterMapBySource(TextFilterMaps* maps, const char* text) {
  if (maps->wide_source == nullptr || maps->wide_source != text || maps->wide_starts == nullptr) {
    maps->wide_source = nullptr;
    return;
  }
  ExternFree(maps->wide_starts);
  maps->wide_starts = nullptr;
}

int32_t NextTwoByteCandidate(const char* text, int32_t from, int32_t length, uint8_t lowest) {
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  int32_t at = std::max(from, 0);
  // In a text of two-byte characters the next one mostly begins at once, or
  // after a blank or a sign: the first bytes are looked at one by one.
  for (const int32_t near = std::min(length, at + 8); at < near; ++at) {
    if (static_cast<uint8_t>(text[at]) >= lowest) return at;
  }
  if (lowest >= 0x80) {
    // Thirty-two bytes, then eight, at a time while none has its high bit set.
    for (uint64_t words[4] = {}; at + 32 <= length; at += 32) {
      std::memcpy(words, text + at, sizeof words);
      if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) != 0) break;
    }
    for (uint64_t word = 0; at + 8 <= length; at += 8) {
      std::memcpy(&word, text + at, sizeof word);
      if ((word & kHighBits) != 0) break;
    }
  }
  while (at < length && static_cast<uint8_t>(text[at]) < lowest) ++at;
  return std::min(at, std::max(length, from));
}

void BuildCharacterMap(TextFilterMaps* maps, const char* text, int32_t length, int32_t (*two_bytes)(const char*),
                       uint8_t lowest, bool by_lead) {
  FreeCharacterMap(maps);
  maps->source_length = length;
  const int32_t words = length / kWordBits + 1;
  uint64_t* bits = nullptr;
  if (by_lead && lowest == 0x80) {
    // Every high byte may lead: the starts of 64 bytes at a time.
    LeadCarry carry;
    for (int32_t w = 0; w * kWordBits < length; ++w) {
      const uint64_t starts = LeadStartsOfWord(text, length, w, &carry);
      if (starts == 0) continue;
      if (bits == nullptr) bits = static_cast<uint64_t*>(ExternCalloc(static_cast<uint32_t>(words), sizeof(uint64_t)));
      if (bits == nullptr) return;
      bits[w] = starts;
    }
    if (bits != nullptr) maps->wide_source = text;
    lowest = 0;  // the scan below finds nothing more to do
    length = 0;
  }
  // Bytes that cannot begin a two-byte character are passed over without
  // asking the rule.
  for (int32_t i = 0; i < length;) {
    if (lowest != 0 && static_cast<uint8_t>(text[i]) < lowest) {
      i = NextTwoByteCandidate(text, i, length, lowest);
      if (i >= length) break;
    }
    const bool pair = by_lead ? static_cast<uint8_t>(text[i]) >= lowest && i + 1 < length && text[i + 1] != '\0'
                              : two_bytes(text + i) != 0 && i + 1 < length;
    if (pair) {
      if (bits == nullptr) bits = static_cast<uint64_t*>(ExternCalloc(static_cast<uint32_t>(words), sizeof(uint64_t)));
      if (bits == nullptr) return;
      bits[i / kWordBits] |= uint64_t{1} << (i % kWordBits);
      i += 2;
    } else {
      ++i;
    }
  }
  if (bits == nullptr) return;
  const int32_t blocks = maps->source_length / kWideBlockBytes + 1;
  auto* ranks = static_cast<int32_t*>(ExternCalloc(static_cast<uint32_t>(blocks), sizeof(int32_t)));
  if (ranks == nullptr) {
    ExternFree(bits);
    maps->wide_source = nullptr;
    return;
  }
  int32_t rank = 0;
  for (int32_t w = 0; w < words; ++w) {
    // A block whose first byte ends a character begun before it (the last
    // byte of the word before begins one) notes it in its low bit.
    const bool inside = w > 0 && (bits[w - 1] >> 63) != 0;
    if (w % kWordsPerBlock == 0) ranks[w / kWordsPerBlock] = 2 * rank + (inside ? 1 : 0);
    rank += std::popcount(bits[w]);
  }
  maps->wide_starts = bits;
  maps->wide_ranks = ranks;
}

int32_t CharacterIndex(const TextFilterMaps& maps, int32_t byte) {
  if (maps.source_length <= 0) return 0;
  byte = std::clamp(byte, 0, maps.source_length - 1);
  return byte - WideRank(maps, byte);
}

int32_t FirstByteOfCharacter(const TextFilterMaps& maps, int64_t character) {
  int32_t low = 0;
  int32_t high = std::max(maps.source_length, 0);
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (CharacterIndex(maps, middle) < character) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

void FreeTextFilterMaps(TextFilterMaps* maps) {
  FreePositionMap(&maps->map);
  FreePositionMap(&maps->prev_map);
  FreeCharacterMap(maps);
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
