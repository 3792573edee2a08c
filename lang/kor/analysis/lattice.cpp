// The lattice of a sentence: one node per morpheme candidate of each Hangul
// run (as the morpheme search left them) and one per other run of
// characters, between a start node and an end node.
#include <algorithm>
#include <cstring>

#include "lang/kor/analysis/hangul_code.h"
#include "lang/kor/analysis/tag_set.h"
#include "lang/kor/analysis/tagger.h"

namespace qx::kor {

namespace {

void SetText(LatticeNode& node, const char* text, size_t length) {
  length = std::min(length, sizeof node.text - 1);
  std::memcpy(node.text, text, length);
  node.text[length] = '\0';
}

void SetRight(LatticeNode& node, const int16_t* right, int32_t count) {
  count = std::min(count, kMaxNeighbours);
  for (int32_t i = 0; i < count; ++i) node.right[i] = right[i];
  node.right[count] = -1;
}

// The tokens of the text the lattice is built over: runs of one class,
// blanks and digit separators ('S', 'D') between them, up to the end or the
// closing '#'.
int32_t TokenCount(const KorTaggerStruct& record) {
  int32_t tokens = 0;
  int32_t i = 0;
  while (true) {
    while (i < record.length && (record.classes[i] == 'D' || record.classes[i] == 'S')) ++i;
    if (i >= record.length || record.classes[i] == '#') return tokens;
    const char cls = record.classes[i];
    while (i < record.length && record.classes[i] == cls) ++i;
    ++tokens;
  }
}

// The leading tokens of the kept lattice that the record's text shares: those
// whose bytes, classes and class after them are the same, with the
// dictionary it was built with.
int32_t SharedTokens(const KorTaggerStruct& record, uint32_t generation) {
  const int32_t kept = std::clamp(record.kept_tokens, 0, kMaxPath);
  if (kept == 0 || record.kept_generation != generation) return 0;
  const int32_t length = std::min(record.length, record.kept_length);
  int32_t same = 0;
  while (same < length && record.text[same] == record.kept_text[same] &&
         record.classes[same] == record.kept_classes[same]) {
    ++same;
  }
  int32_t shared = 0;
  while (shared < kept && record.kept[shared].end < same) ++shared;
  return shared;
}

LatticeNode& NewNode(KorTaggerStruct& record) {
  LatticeNode& node = record.nodes[record.node_count];
  node = LatticeNode{};
  node.kind = 'x';
  node.best = -1;
  node.right[0] = -1;
  node.left[0] = -1;
  node.run_class = '*';
  ++record.node_count;
  return node;
}

// Points every earlier node whose first right neighbour is the new run's
// first node at all of the run's first morphemes. Only the nodes of the last
// token that made nodes, from `open_from` on, point past themselves to the
// next node: the nodes before them are not looked at.
void JoinRun(KorTaggerStruct& record, int32_t open_from, int32_t first_node, const int16_t* firsts, int32_t count) {
  for (int32_t n = std::max(open_from, 0); n < first_node; ++n) {
    if (record.nodes[n].right[0] == first_node) SetRight(record.nodes[n], firsts, count);
  }
}

// A Hangul run of the sentence already analysed: where its text and its
// nodes lie, and which of its nodes begin it.
struct RunNodes {
  int32_t text_start = 0;
  int32_t length = 0;  // 0: an empty slot
  int32_t first_node = 0;
  int32_t count = 0;
  int16_t firsts[kMaxNeighbours + 1];  // less first_node
  int32_t first_count = 0;
  // The readings its analysis pushed: `reading_count` from `first_reading` on.
  int32_t first_reading = 0;
  int32_t reading_count = 0;
};

// The nodes of a Hangul run [start, end) of the text, the last token that
// made nodes having begun at node `open_from`, described in `made`; false on
// a limit.
bool AddHangulRun(KorTaggerStruct& record, int32_t start, int32_t end, bool ends_eojeol, int32_t open_from,
                  RunNodes* made) {
  if (end - start > kMaxRunBytes) return false;
  char bytes[kMaxRunBytes + 1];
  std::memcpy(bytes, record.text + start, static_cast<size_t>(end - start));
  bytes[end - start] = '\0';
  char kimmo[kHanTextSize * 2];
  if (InputConvert(bytes, kimmo, sizeof kimmo) == 0) return false;
  if (std::strlen(kimmo) > static_cast<size_t>(kMaxRunLetters) || kimmo[0] == '\0') return false;
  const int32_t readings_before = record.reading_top;
  if (PreMorphAn(kimmo, &record) != 1) return false;

  // Every candidate reachable from the start candidate, once, left to right.
  const int32_t start_cand = record.cand_count - 1;
  bool seen[kMaxCandidates] = {};
  int16_t order[kMaxCandidates];
  int32_t count = 0;
  int16_t stack[kMaxCandidates];
  int32_t top = 0;
  for (int32_t k = 0; record.cands[start_cand].right[k] >= 0; ++k) stack[top++] = record.cands[start_cand].right[k];
  while (top > 0) {
    const int16_t c = stack[--top];
    if (c <= 0 || seen[c]) continue;
    seen[c] = true;
    order[count++] = c;
    for (int32_t k = 0; record.cands[c].right[k] >= 0 && top < kMaxCandidates; ++k) {
      if (!seen[record.cands[c].right[k]]) stack[top++] = record.cands[c].right[k];
    }
  }
  std::sort(order, order + count, [](int16_t a, int16_t b) { return a > b; });
  // A run without a morpheme would be left out of every path.
  if (count == 0) return false;
  const int32_t first_node = record.node_count;
  if (first_node + count >= kMaxNodes - 1) return false;
  const int32_t next_node = first_node + count;
  int16_t node_of[kMaxCandidates];
  for (int32_t k = 0; k < count; ++k) node_of[order[k]] = static_cast<int16_t>(first_node + k);

  for (int32_t k = 0; k < count; ++k) {
    const MorphCand& cand = record.cands[order[k]];
    LatticeNode& node = NewNode(record);
    node.run_start = start;
    node.run_end = end;
    node.cand_start = cand.start;
    node.cand_end = cand.end;
    node.prob = cand.prob;
    SetText(node, cand.text, std::strlen(cand.text));
    node.tag = cand.tag;
    std::memcpy(node.compound, cand.compound, sizeof node.compound);
    node.first_syllable = cand.first_syllable;
    node.last_syllable = cand.last_syllable;
    node.run_class = 'H';
    int16_t right[kMaxNeighbours + 1];
    int32_t n = 0;
    bool ends_run = false;
    for (int32_t i = 0; cand.right[i] >= 0; ++i) {
      if (cand.right[i] == 0) {
        ends_run = true;
      } else if (seen[cand.right[i]]) {
        right[n++] = node_of[cand.right[i]];
      }
    }
    if (ends_run) {
      right[0] = static_cast<int16_t>(next_node);
      n = 1;
      if (ends_eojeol) node.kind = 'o';
    }
    SetRight(node, right, n);
  }
  int16_t firsts[kMaxNeighbours + 1];
  int32_t first_count = 0;
  for (int32_t k = 0; record.cands[start_cand].right[k] >= 0; ++k) {
    const int16_t c = record.cands[start_cand].right[k];
    if (c > 0 && seen[c]) firsts[first_count++] = node_of[c];
  }
  if (first_count > 0) JoinRun(record, open_from, first_node, firsts, first_count);
  made->text_start = start;
  made->length = end - start;
  made->first_node = first_node;
  made->count = count;
  made->first_count = first_count;
  made->first_reading = readings_before + 1;
  made->reading_count = record.reading_top - readings_before;
  for (int32_t k = 0; k < first_count; ++k) made->firsts[k] = static_cast<int16_t>(firsts[k] - first_node);
  return true;
}

// The runs analysed so far in a sentence, one slot per hash of their bytes: a
// run met again (a word repeated, or the same syllable between symbols) takes
// the nodes of its first analysis rather than being analysed again.
class RunCache {
 public:
  RunNodes* Find(const KorTaggerStruct& record, int32_t start, int32_t end) {
    RunNodes& slot = Slot(record, start, end);
    if (slot.length != end - start || std::memcmp(record.text + slot.text_start, record.text + start, slot.length) != 0) {
      return nullptr;
    }
    return &slot;
  }
  RunNodes& Slot(const KorTaggerStruct& record, int32_t start, int32_t end) {
    uint32_t hash = 2166136261u;
    for (int32_t i = start; i < end; ++i) hash = (hash ^ static_cast<uint8_t>(record.text[i])) * 16777619u;
    return slots_[hash % kSlots];
  }

 private:
  static constexpr uint32_t kSlots = 64;
  RunNodes slots_[kSlots];
};

// Where a node of the run points next, its bit set when it ends the run: the
// nodes that end a run point past it (the next run's first nodes may have
// replaced the node after it), the others into the run.
bool EndsRun(const LatticeNode& node, const RunNodes& run) { return node.right[0] >= run.first_node + run.count; }

// The nodes of Hangul run [start, end) as a copy of those of `run`, the same
// bytes analysed earlier in the sentence: the same morphemes, their links
// moved to the new place, and the readings the analysis pushes pushed again
// (the sentence's limit of readings counts every analysis); false on a limit.
bool CopyHangulRun(KorTaggerStruct& record, const RunNodes& run, int32_t start, int32_t end, bool ends_eojeol,
                   int32_t open_from) {
  for (int32_t k = 0; k < run.reading_count; ++k) {
    if (record.reading_top + 1 >= kMaxReadings) return false;
    const ReadingEntry entry = record.readings[run.first_reading + k];
    record.readings[++record.reading_top] = entry;
  }
  const int32_t first_node = record.node_count;
  if (first_node + run.count >= kMaxNodes - 1) return false;
  const int32_t next_node = first_node + run.count;
  for (int32_t k = 0; k < run.count; ++k) {
    const LatticeNode& from = record.nodes[run.first_node + k];
    LatticeNode& node = NewNode(record);
    node.run_start = start;
    node.run_end = end;
    node.cand_start = from.cand_start;
    node.cand_end = from.cand_end;
    node.prob = from.prob;
    std::memcpy(node.text, from.text, sizeof node.text);
    node.tag = from.tag;
    std::memcpy(node.compound, from.compound, sizeof node.compound);
    node.first_syllable = from.first_syllable;
    node.last_syllable = from.last_syllable;
    node.run_class = from.run_class;
    if (EndsRun(from, run)) {
      node.right[0] = static_cast<int16_t>(next_node);
      node.right[1] = -1;
      if (ends_eojeol) node.kind = 'o';
    } else {
      int32_t i = 0;
      for (; from.right[i] >= 0; ++i) node.right[i] = static_cast<int16_t>(from.right[i] - run.first_node + first_node);
      node.right[i] = -1;
    }
  }
  int16_t firsts[kMaxNeighbours + 1];
  for (int32_t k = 0; k < run.first_count; ++k) firsts[k] = static_cast<int16_t>(run.firsts[k] + first_node);
  if (run.first_count > 0) JoinRun(record, open_from, first_node, firsts, run.first_count);
  return true;
}

}  // namespace

int32_t GetLattice(KorTaggerStruct* record) {
  KorTaggerStruct& r = *record;
  // Every token puts at least one node on every path (a Hangul run at least
  // one morpheme, any other token one node), so a text of more tokens than a
  // path holds can never be read out: refused before any run is analysed,
  // and the lattice kept from the last tagging stays. (The preprocessor tags
  // ahead of every sign and number: over a long text without blanks, a
  // syllable between signs or digits, such texts come at every one.)
  if (TokenCount(r) > kMaxPath) return -1;
  const uint32_t generation = TaggerGeneration();
  const int32_t shared = SharedTokens(r, generation);
  r.kept_tokens = 0;
  r.built_tokens = 0;
  r.first_new_node = 0;
  int32_t i = 0;
  // The first node of the last token that made nodes (the start node first).
  int32_t open_from = 0;
  if (shared > 0) {
    // The shared tokens keep their nodes and the readings their analyses
    // pushed; the nodes of the last of them that ended it point again at
    // the node after it, as before the next token joined them.
    const LatticeToken& last = r.kept[shared - 1];
    const int32_t first_new = r.kept[shared].first_node;
    r.node_count = first_new;
    r.reading_top = r.kept[shared].readings_before;
    for (int32_t n = last.first_node; n < first_new; ++n) {
      if (r.nodes[n].right[0] >= first_new) {
        r.nodes[n].right[0] = static_cast<int16_t>(first_new);
        r.nodes[n].right[1] = -1;
      }
    }
    r.first_new_node = first_new;
    r.built_tokens = shared;
    i = last.end;
    open_from = last.first_node;
  } else {
    r.node_count = 0;
    LatticeNode& start = NewNode(r);
    SetText(start, "INI", 3);
    start.tag = Tag("INI");
    start.right[0] = 1;
    start.right[1] = -1;
  }
  RunCache runs;
  while (true) {
    while (i < r.length && (r.classes[i] == 'D' || r.classes[i] == 'S')) ++i;
    if (i >= r.length || r.classes[i] == '#') break;
    const int32_t token_first = r.node_count;
    const auto readings_before = static_cast<int16_t>(r.reading_top);
    const char cls = r.classes[i];
    int32_t j = i;
    while (j < r.length && r.classes[j] == cls) ++j;
    const char after = j < r.length ? r.classes[j] : '#';
    const bool ends_eojeol = after == 'S' || after == '#';
    if (cls == 'H') {
      if (const RunNodes* seen = runs.Find(r, i, j)) {
        if (!CopyHangulRun(r, *seen, i, j, ends_eojeol, open_from)) return -1;
      } else {
        if (!AddHangulRun(r, i, j, ends_eojeol, open_from, &runs.Slot(r, i, j))) return -1;
      }
    } else {
      if (j - i > kMaxRunBytes || r.node_count >= kMaxNodes - 1) return -1;
      LatticeNode& node = NewNode(r);
      node.run_start = i;
      node.run_end = j;
      SetText(node, r.text + i, static_cast<size_t>(j - i));
      node.tag = GetPos(cls);
      std::memset(node.compound, '0', static_cast<size_t>(j - i));
      node.compound[j - i] = '\0';
      node.kind = ends_eojeol ? 'o' : 'x';
      node.run_class = cls;
      node.right[0] = static_cast<int16_t>(r.node_count);
      node.right[1] = -1;
    }
    if (r.node_count > token_first) open_from = token_first;
    r.kept[r.built_tokens++] = {static_cast<int16_t>(i), static_cast<int16_t>(j), static_cast<int16_t>(token_first),
                                readings_before};
    i = j;
  }
  r.kept[r.built_tokens] = {static_cast<int16_t>(i), static_cast<int16_t>(i), static_cast<int16_t>(r.node_count),
                            static_cast<int16_t>(r.reading_top)};
  LatticeNode& end = NewNode(r);
  SetText(end, "FIN", 3);
  end.tag = Tag("FIN");
  end.kind = 'o';
  end.run_start = end.run_end = i;
  // The left neighbours of the new nodes (the kept ones have theirs).
  for (int32_t n = 0; n < r.node_count; ++n) {
    for (int32_t k = 0; r.nodes[n].right[k] >= 0; ++k) {
      const int32_t c = r.nodes[n].right[k];
      if (c <= n || c >= r.node_count || c < r.first_new_node) continue;
      int16_t* const left = r.nodes[c].left;
      int32_t used = 0;
      while (left[used] >= 0) ++used;
      if (used < kMaxNeighbours) {
        left[used] = static_cast<int16_t>(n);
        left[used + 1] = -1;
      }
    }
  }
  std::memcpy(r.kept_text, r.text, static_cast<size_t>(r.length));
  std::memcpy(r.kept_classes, r.classes, static_cast<size_t>(r.length));
  r.kept_length = r.length;
  r.kept_generation = generation;
  return 1;
}

int32_t GetBestPath(int32_t* path, int32_t* count, const KorTaggerStruct* record) {
  *count = 0;
  if (record->node_count < 2) return -1;
  int32_t n = record->nodes[record->node_count - 1].best;
  int32_t length = 0;
  while (n != 0) {
    if (n < 0 || n >= record->node_count || length >= kMaxPath) {
      *count = 0;
      return -1;
    }
    path[length++] = n;
    n = record->nodes[n].best;
  }
  *count = length;
  return 1;
}

}  // namespace qx::kor
