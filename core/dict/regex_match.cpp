// Pattern search: walks a compiled program over a text with backtracking.
//
// The walk keeps its choice points on a stack of its own on the heap instead
// of the C stack, so a long text cannot exhaust the C stack however often a
// loop repeats. Everything a search records (the stack, the group positions,
// the facts below) belongs to the search; the compiled program is only read.
//
// Facts: whether the rest of the program matches from a node at a position
// depends on nothing else, so a search may remember failures. For each STAR
// and PLUS node it remembers the last run of repetitions it measured and the
// counts within that run after which the rest of the program already failed.
// Later visits of the node in the same run (the next try one byte further, or
// the same node reached again while an earlier repetition gives back) skip
// them instead of measuring the run and retrying every count again, which
// would take time quadratic in the length of a long run.

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "core/dict/regex.h"
#include "core/dict/regex_nodes.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"

namespace qx::rx {
namespace {

// A growing array of trivially copyable items: a few inline, the rest from
// the engine's heap. Refuses to grow past what one allocation can hold.
template <typename T, size_t kInline>
class ScratchArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  ScratchArray() = default;
  ScratchArray(const ScratchArray&) = delete;
  ScratchArray& operator=(const ScratchArray&) = delete;

  T* data() { return heap_ != nullptr ? heap_.get() : inline_.data(); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return data()[i]; }
  T& back() { return data()[size_ - 1]; }
  void pop_back() { --size_; }
  void clear() { size_ = 0; }

  bool push_back(const T& item) {
    if (size_ == capacity_ && !Grow()) return false;
    data()[size_++] = item;
    return true;
  }

 private:
  bool Grow() {
    constexpr size_t kMaxItems = INT32_MAX / sizeof(T);
    if (capacity_ >= kMaxItems) return false;
    const size_t capacity = std::min(capacity_ * 2, kMaxItems);
    const auto bytes = static_cast<uint32_t>(capacity * sizeof(T));
    if (heap_ == nullptr) {
      heap_ = AllocateBytes<T>(static_cast<int32_t>(bytes));
      std::memcpy(heap_.get(), inline_.data(), size_ * sizeof(T));
    } else {
      heap_.reset(static_cast<T*>(ExternRealloc(heap_.release(), bytes)));
    }
    capacity_ = capacity;
    return true;
  }

  std::array<T, kInline> inline_{};
  EngineMemory<T[]> heap_;
  size_t size_ = 0;
  size_t capacity_ = kInline;
};

// A choice point or a group boundary passed on the way.
struct Frame {
  enum Kind : uint8_t { kAlternative, kRepeat, kGroupMark };
  uint32_t node;   // alternative: the BRANCH to try next; repeat: the STAR or
                   // PLUS node; mark: the OPEN or CLOSE node
  Kind kind;
  size_t pos;      // alternative, mark: input position; repeat: end of the
                   // count being tried
  size_t low;      // repeat: lowest count end to try
  size_t run_end;  // repeat: end of the longest run of repetitions
};

// What a search knows about one STAR or PLUS node.
struct RepeatFacts {
  uint32_t node;
  bool known;       // a run has been measured
  size_t run_lo;    // every byte in [run_lo, run_hi) repeats; the byte at
  size_t run_hi;    // run_hi does not (or is the end of the text)
  size_t fail_lo;   // the rest fails after every count ending in [fail_lo, run_hi]
};

constexpr int kNoChar = -1;

class Matcher {
 public:
  Matcher(const RegexProgram& prog, const char* text)
      : program_(prog.program),
        base_(text),
        text_(reinterpret_cast<const uint8_t*>(text)),
        length_(std::strlen(text)) {}

  size_t length() const { return length_; }
  bool out_of_room() const { return out_of_room_; }

  bool Prepare();
  bool regtry(size_t start, RegexMatch* match);

 private:
  bool regmatch(size_t start, size_t* end);
  bool Backtrack(uint32_t* scan, size_t* pos);
  bool Push(const Frame& frame);

  bool StartRepeat(uint32_t node, size_t* pos);
  bool NextCount(Frame& frame);
  bool FindCount(uint32_t node, size_t from, size_t low, size_t* count_end) const;
  void RecordFailure(const Frame& frame);
  RepeatFacts& FactsFor(uint32_t node);
  size_t RunEnd(RepeatFacts& facts, uint32_t simple, size_t pos) const;

  bool MatchesOne(uint32_t node, uint8_t c) const;
  bool MatchesText(uint32_t node, size_t* pos) const;
  void RecordGroups(RegexMatch* match, size_t start, size_t end);

  static size_t MinCount(uint8_t op) { return op == kPlus ? 1 : 0; }

  const uint8_t* const program_;
  const char* const base_;
  const uint8_t* const text_;
  const size_t length_;
  ScratchArray<Frame, 32> stack_;
  ScratchArray<RepeatFacts, 16> facts_;  // sorted by node
  bool out_of_room_ = false;
};

// Lists the STAR and PLUS nodes, in program order. END is the last node.
bool Matcher::Prepare() {
  uint32_t at = 1;
  for (;;) {
    const uint8_t op = OpAt(program_, at);
    if (op == kStar || op == kPlus) {
      if (!facts_.push_back(RepeatFacts{at, false, 0, 0, 0})) {
        out_of_room_ = true;
        return false;
      }
    }
    if (op == kEnd) return true;
    at = OperandAt(at);
    if (op == kExactly || op == kAnyOf || op == kAnyBut) {
      at += static_cast<uint32_t>(std::strlen(reinterpret_cast<const char*>(program_ + at))) + 1;
    }
  }
}

bool Matcher::regtry(size_t start, RegexMatch* match) {
  *match = RegexMatch{};
  size_t end = 0;
  if (!regmatch(start, &end)) return false;
  RecordGroups(match, start, end);
  return true;
}

bool Matcher::Push(const Frame& frame) {
  if (stack_.push_back(frame)) return true;
  out_of_room_ = true;
  return false;
}

// One try from `start`: true with the end of the match in `end`.
bool Matcher::regmatch(size_t start, size_t* end) {
  stack_.clear();
  uint32_t scan = 1;
  size_t pos = start;
  for (;;) {
    bool ok = scan != kNoNode;  // a chain that stops short of END fails
    if (ok) {
      const uint8_t op = OpAt(program_, scan);
      uint32_t next = NextNode(program_, scan);
      switch (op) {
        case kEnd:
          *end = pos;
          return true;
        case kBol:
          ok = pos == 0;
          break;
        case kEol:
          ok = pos == length_;
          break;
        case kAny:
        case kAnyOf:
        case kAnyBut:
          ok = pos < length_ && MatchesOne(scan, text_[pos]);
          if (ok) ++pos;
          break;
        case kExactly:
          ok = MatchesText(scan, &pos);
          break;
        case kNothing:
        case kBack:
          break;
        case kBranch:
          // Alternatives after this one are a choice point; a lone one is not.
          if (next != kNoNode && OpAt(program_, next) == kBranch) {
            ok = Push(Frame{next, Frame::kAlternative, pos, 0, 0});
          }
          next = OperandAt(scan);
          break;
        case kStar:
        case kPlus:
          ok = StartRepeat(scan, &pos);
          break;
        default:
          // Group boundaries are recorded once the whole try has matched.
          ok = (IsOpen(op) || IsClose(op)) && Push(Frame{scan, Frame::kGroupMark, pos, 0, 0});
          break;
      }
      scan = next;
    }
    if (!ok && (out_of_room_ || !Backtrack(&scan, &pos))) return false;
  }
}

// Resumes at the newest choice point left; false when none is.
bool Matcher::Backtrack(uint32_t* scan, size_t* pos) {
  while (!stack_.empty()) {
    Frame& frame = stack_.back();
    switch (frame.kind) {
      case Frame::kGroupMark:
        stack_.pop_back();
        break;
      case Frame::kAlternative: {
        const uint32_t branch = frame.node;
        *pos = frame.pos;
        const uint32_t next = NextNode(program_, branch);
        if (next != kNoNode && OpAt(program_, next) == kBranch) {
          frame.node = next;
        } else {
          stack_.pop_back();  // the last alternative
        }
        *scan = OperandAt(branch);
        return true;
      }
      case Frame::kRepeat:
        if (NextCount(frame)) {
          *pos = frame.pos;
          *scan = NextNode(program_, frame.node);
          return true;
        }
        stack_.pop_back();
        break;
    }
  }
  return false;
}

// Enters a STAR or PLUS node at `pos`: takes the longest run of repetitions
// and moves `pos` to the end of the first count worth trying.
bool Matcher::StartRepeat(uint32_t node, size_t* pos) {
  RepeatFacts& facts = FactsFor(node);
  const size_t low = *pos + MinCount(OpAt(program_, node));
  const size_t run_end = RunEnd(facts, OperandAt(node), *pos);
  if (run_end < low) return false;  // PLUS without a first repetition

  size_t from = run_end;
  if (facts.fail_lo <= run_end) {  // counts known to fail: skip them
    if (facts.fail_lo <= low) return false;
    from = facts.fail_lo - 1;
  }
  size_t count_end = 0;
  if (!FindCount(node, from, low, &count_end)) {
    facts.fail_lo = low;
    return false;
  }
  *pos = count_end;
  return Push(Frame{node, Frame::kRepeat, count_end, low, run_end});
}

// Gives back one more repetition; false (and the failure noted) when none is
// left to give.
bool Matcher::NextCount(Frame& frame) {
  if (frame.pos > frame.low && FindCount(frame.node, frame.pos - 1, frame.low, &frame.pos)) {
    return true;
  }
  RecordFailure(frame);
  return false;
}

// The highest count end in [low, from] worth trying: when the next node is
// EXACTLY, only one followed by its first byte.
bool Matcher::FindCount(uint32_t node, size_t from, size_t low, size_t* count_end) const {
  const uint32_t next = NextNode(program_, node);
  const int next_char = next != kNoNode && OpAt(program_, next) == kExactly
                            ? program_[OperandAt(next)]
                            : kNoChar;
  for (size_t i = from + 1; i-- > low;) {
    if (next_char == kNoChar || (i < length_ && text_[i] == next_char)) {
      *count_end = i;
      return true;
    }
  }
  return false;
}

// Every count of the frame failed: the rest fails after [low, run_end].
void Matcher::RecordFailure(const Frame& frame) {
  RepeatFacts& facts = FactsFor(frame.node);
  if (facts.known && facts.run_hi == frame.run_end) {
    facts.fail_lo = std::min(facts.fail_lo, frame.low);
  } else {
    const size_t start = frame.low - MinCount(OpAt(program_, frame.node));
    facts = RepeatFacts{frame.node, true, start, frame.run_end, frame.low};
  }
}

RepeatFacts& Matcher::FactsFor(uint32_t node) {
  RepeatFacts* first = facts_.data();
  RepeatFacts* last = first + facts_.size();
  return *std::lower_bound(first, last, node,
                           [](const RepeatFacts& f, uint32_t n) { return f.node < n; });
}

// End of the longest run of repetitions of `simple` from `pos`. Runs that end
// at the same byte are one run, so what is known about it carries over.
size_t Matcher::RunEnd(RepeatFacts& facts, uint32_t simple, size_t pos) const {
  if (facts.known && facts.run_lo <= pos && pos <= facts.run_hi) return facts.run_hi;
  for (size_t i = pos;; ++i) {
    if (facts.known && i == facts.run_lo) {
      facts.run_lo = pos;
      return facts.run_hi;
    }
    if (i >= length_ || !MatchesOne(simple, text_[i])) {
      facts = RepeatFacts{facts.node, true, pos, i, i + 1};
      return i;
    }
  }
}

// One byte (never the terminating NUL) against a one-byte node.
bool Matcher::MatchesOne(uint32_t node, uint8_t c) const {
  const uint8_t* operand = program_ + OperandAt(node);
  switch (OpAt(program_, node)) {
    case kAny:
      return true;
    case kExactly:
      return operand[0] == c;
    case kAnyOf:
    case kAnyBut: {
      const bool in_set =
          std::memchr(operand, c, std::strlen(reinterpret_cast<const char*>(operand))) != nullptr;
      return in_set == (OpAt(program_, node) == kAnyOf);
    }
    default:
      return false;
  }
}

bool Matcher::MatchesText(uint32_t node, size_t* pos) const {
  const uint8_t* operand = program_ + OperandAt(node);
  if (*pos >= length_ || text_[*pos] != operand[0]) return false;
  const size_t length = std::strlen(reinterpret_cast<const char*>(operand));
  if (length > length_ - *pos || std::memcmp(text_ + *pos, operand, length) != 0) return false;
  *pos += length;
  return true;
}

// The stack holds the boundaries passed on the way to END, newest on top. A
// group passed more than once keeps the boundaries of its last pass.
void Matcher::RecordGroups(RegexMatch* match, size_t start, size_t end) {
  match->start[0] = base_ + start;
  match->end[0] = base_ + end;
  for (size_t i = stack_.size(); i-- > 0;) {
    const Frame& frame = stack_[i];
    if (frame.kind != Frame::kGroupMark) continue;
    const uint8_t op = OpAt(program_, frame.node);
    if (IsOpen(op)) {
      const char*& slot = match->start[op - kOpen];
      if (slot == nullptr) slot = base_ + frame.pos;
    } else {
      const char*& slot = match->end[op - kClose];
      if (slot == nullptr) slot = base_ + frame.pos;
    }
  }
}

}  // namespace
}  // namespace qx::rx

int qx::regexec(const RegexProgram* prog, const char* text, RegexMatch* match) {
  using rx::Matcher;
  if (prog == nullptr || text == nullptr || prog->program[0] != kRegexMagic) return 0;
  RegexMatch scratch;
  if (match == nullptr) match = &scratch;
  *match = RegexMatch{};

  const std::string_view view(text);
  if (prog->required != nullptr &&
      view.find(std::string_view(prog->required, static_cast<size_t>(prog->required_length))) ==
          std::string_view::npos) {
    return 0;
  }

  Matcher matcher(*prog, text);
  if (!matcher.Prepare()) return 0;
  const size_t length = matcher.length();
  if (prog->anchored) return matcher.regtry(0, match) ? 1 : 0;
  if (prog->first_char != 0) {
    for (size_t pos = view.find(static_cast<char>(prog->first_char)); pos != std::string_view::npos;
         pos = view.find(static_cast<char>(prog->first_char), pos + 1)) {
      if (matcher.regtry(pos, match)) return 1;
      if (matcher.out_of_room()) return 0;
    }
    return 0;
  }
  for (size_t pos = 0; pos <= length; ++pos) {
    if (matcher.regtry(pos, match)) return 1;
    if (matcher.out_of_room()) return 0;
  }
  return 0;
}

int32_t IsMatchRegex(const char* text, const RegexSet* set, int32_t index) {
  if (text == nullptr) return -4;
  if (text[0] == '\0') return -5;
  if (set == nullptr) return -1;
  if (index < 0 || index >= set->count) return -2;
  const RegexProgram* prog = set->programs[index];
  if (prog == nullptr) return -3;
  return qx::regexec(prog, text, nullptr);
}
