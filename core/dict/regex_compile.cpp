// Pattern compiler: two passes over the pattern, the first only measuring the
// program, the second writing it into a block of exactly that size.

#include <cstring>
#include <new>

#include "core/dict/regex.h"
#include "core/dict/regex_nodes.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"

namespace qx::rx {
namespace {

// What a parsed item may do, passed upward while parsing.
enum Flags : int {
  kWorst = 0,      // none of the below
  kHasWidth = 1,   // never matches the empty text
  kSimple = 2,     // one byte wide, fit for STAR and PLUS
  kSpStart = 4,    // starts with a repetition
};

constexpr const char* kMeta = "^$.[()|?+*\\";

inline bool IsRepeat(uint8_t c) { return c == '*' || c == '+' || c == '?'; }

class RegexCompiler {
 public:
  explicit RegexCompiler(const char* pattern) : pattern_(pattern) {}

  RegexProgram* Compile();

 private:
  void Start(uint8_t* code);
  uint32_t reg(bool paren, int* flagp);
  uint32_t regbranch(int* flagp);
  uint32_t regpiece(int* flagp);
  uint32_t regatom(int* flagp);
  uint32_t regnode(uint8_t op);
  void regc(uint8_t byte);
  void reginsert(uint8_t op, uint32_t operand);
  void regtail(uint32_t node, uint32_t target);
  void regoptail(uint32_t node, uint32_t target);

  uint8_t Peek() const { return static_cast<uint8_t>(*parse_); }
  bool Measuring() const { return code_ == nullptr; }
  uint32_t Fail() {
    failed_ = true;
    return kNoNode;
  }

  const char* const pattern_;
  const char* parse_ = nullptr;  // next pattern character
  int npar_ = 1;                 // next group number
  uint8_t* code_ = nullptr;      // program being written; null while measuring
  uint32_t size_ = 0;            // bytes emitted (or measured) so far
  bool failed_ = false;
};

void RegexCompiler::Start(uint8_t* code) {
  parse_ = pattern_;
  npar_ = 1;
  code_ = code;
  size_ = 0;
  regc(kRegexMagic);
}

RegexProgram* RegexCompiler::Compile() {
  int flags = 0;
  Start(nullptr);
  if (reg(false, &flags) == kNoNode || failed_) return nullptr;
  if (size_ >= static_cast<uint32_t>(kRegexMaxProgramSize)) return nullptr;

  const uint32_t size = size_;
  qx::EngineMemory<uint8_t[]> block = qx::AllocateBytes<uint8_t>(static_cast<int32_t>(sizeof(RegexProgram) + size));
  auto* prog = new (block.get()) RegexProgram{};
  prog->program = block.get() + sizeof(RegexProgram);

  Start(prog->program);
  if (reg(false, &flags) == kNoNode || failed_ || size_ != size) return nullptr;

  // Hints for the search. Only a pattern with one outer alternative has a
  // single chain of nodes that every match walks.
  const uint8_t* program = prog->program;
  uint32_t scan = 1;  // the outer BRANCH
  if (OpAt(program, NextNode(program, scan)) == kEnd) {
    scan = OperandAt(scan);
    if (OpAt(program, scan) == kExactly) {
      prog->first_char = program[OperandAt(scan)];
    } else if (OpAt(program, scan) == kBol) {
      prog->anchored = 1;
    }
    // A pattern that starts with a repetition is tried at many positions:
    // the longest literal on the outer chain rules most of them out at once.
    if (flags & kSpStart) {
      const char* longest = nullptr;
      size_t length = 0;
      for (; scan != kNoNode; scan = NextNode(program, scan)) {
        if (OpAt(program, scan) != kExactly) continue;
        const char* text = reinterpret_cast<const char*>(program + OperandAt(scan));
        const size_t text_length = std::strlen(text);
        if (text_length >= length) {
          longest = text;
          length = text_length;
        }
      }
      prog->required = longest;
      prog->required_length = static_cast<int32_t>(length);
    }
  }
  block.release();  // program and code are one block, freed through the program
  return prog;
}

// Body of the pattern or of a group: alternatives joined by "|". Each
// alternative is a BRANCH; all of them continue at the END or CLOSE node.
uint32_t RegexCompiler::reg(bool paren, int* flagp) {
  *flagp = kHasWidth;
  int parno = 0;
  uint32_t ret = kNoNode;
  if (paren) {
    if (npar_ >= kRegexMaxGroups) return Fail();  // more than 29 groups
    parno = npar_++;
    ret = regnode(static_cast<uint8_t>(kOpen + parno));
  }

  int flags = 0;
  uint32_t br = regbranch(&flags);
  if (br == kNoNode) return kNoNode;
  if (ret != kNoNode) {
    regtail(ret, br);
  } else {
    ret = br;
  }
  if (!(flags & kHasWidth)) *flagp &= ~kHasWidth;
  *flagp |= flags & kSpStart;
  while (Peek() == '|') {
    ++parse_;
    br = regbranch(&flags);
    if (br == kNoNode) return kNoNode;
    regtail(ret, br);
    if (!(flags & kHasWidth)) *flagp &= ~kHasWidth;
    *flagp |= flags & kSpStart;
  }

  const uint32_t ender = regnode(static_cast<uint8_t>(paren ? kClose + parno : kEnd));
  regtail(ret, ender);
  if (!Measuring()) {
    for (uint32_t node = ret; node != kNoNode; node = NextNode(code_, node)) {
      regoptail(node, ender);
    }
  }

  if (paren) {
    if (Peek() != ')') return Fail();  // unmatched "("
    ++parse_;
  } else if (Peek() != '\0') {
    return Fail();  // unmatched ")" or text left after the pattern
  }
  return ret;
}

// One alternative: a BRANCH node and a chain of pieces.
uint32_t RegexCompiler::regbranch(int* flagp) {
  *flagp = kWorst;
  const uint32_t ret = regnode(kBranch);
  uint32_t chain = kNoNode;
  while (Peek() != '\0' && Peek() != '|' && Peek() != ')') {
    int flags = 0;
    const uint32_t latest = regpiece(&flags);
    if (latest == kNoNode) return kNoNode;
    *flagp |= flags & kHasWidth;
    if (chain == kNoNode) {
      *flagp |= flags & kSpStart;
    } else {
      regtail(chain, latest);
    }
    chain = latest;
  }
  if (chain == kNoNode) regnode(kNothing);  // empty alternative
  return ret;
}

// An atom and its repetition sign. A simple atom under "*" or "+" becomes a
// STAR or PLUS node; any other atom becomes a loop of BRANCH and BACK nodes:
//   x*  ->  BRANCH(x BACK->this) BRANCH(NOTHING)
//   x+  ->  x BRANCH(BACK->x) BRANCH(NOTHING)
//   x?  ->  BRANCH(x) BRANCH(NOTHING)
uint32_t RegexCompiler::regpiece(int* flagp) {
  int flags = 0;
  const uint32_t ret = regatom(&flags);
  if (ret == kNoNode) return kNoNode;

  const uint8_t op = Peek();
  if (!IsRepeat(op)) {
    *flagp = flags;
    return ret;
  }
  // A repeated operand that can match the empty text would loop for ever.
  if (!(flags & kHasWidth) && op != '?') return Fail();
  *flagp = op != '+' ? (kWorst | kSpStart) : (kWorst | kHasWidth);

  if (op == '*' && (flags & kSimple)) {
    reginsert(kStar, ret);
  } else if (op == '*') {
    reginsert(kBranch, ret);
    regoptail(ret, regnode(kBack));
    regoptail(ret, ret);
    regtail(ret, regnode(kBranch));
    regtail(ret, regnode(kNothing));
  } else if (op == '+' && (flags & kSimple)) {
    reginsert(kPlus, ret);
  } else if (op == '+') {
    const uint32_t next = regnode(kBranch);
    regtail(ret, next);
    regtail(regnode(kBack), ret);
    regtail(next, regnode(kBranch));
    regtail(ret, regnode(kNothing));
  } else {  // '?'
    reginsert(kBranch, ret);
    regtail(ret, regnode(kBranch));
    const uint32_t next = regnode(kNothing);
    regtail(ret, next);
    regoptail(ret, next);
  }
  ++parse_;
  if (IsRepeat(Peek())) return Fail();  // a repetition sign after another
  return ret;
}

uint32_t RegexCompiler::regatom(int* flagp) {
  *flagp = kWorst;
  const uint8_t c = Peek();
  ++parse_;
  switch (c) {
    case '^':
      return regnode(kBol);
    case '$':
      return regnode(kEol);
    case '.':
      *flagp |= kHasWidth | kSimple;
      return regnode(kAny);
    case '[': {
      uint32_t ret;
      if (Peek() == '^') {
        ret = regnode(kAnyBut);
        ++parse_;
      } else {
        ret = regnode(kAnyOf);
      }
      // "]" or "-" first stands for itself.
      if (Peek() == ']' || Peek() == '-') regc(static_cast<uint8_t>(*parse_++));
      while (Peek() != '\0' && Peek() != ']') {
        if (Peek() != '-') {
          regc(static_cast<uint8_t>(*parse_++));
          continue;
        }
        ++parse_;
        if (Peek() == ']' || Peek() == '\0') {
          regc('-');  // "-" before the closing bracket is literal
          continue;
        }
        // The range's first byte is already in the set; add the rest.
        const int first = static_cast<uint8_t>(parse_[-2]) + 1;
        const int last = Peek();
        if (first > last + 1) return Fail();  // range start above its end
        for (int b = first; b <= last; ++b) regc(static_cast<uint8_t>(b));
        ++parse_;
      }
      regc('\0');
      if (Peek() != ']') return Fail();  // unmatched "["
      ++parse_;
      *flagp |= kHasWidth | kSimple;
      return ret;
    }
    case '(': {
      int flags = 0;
      const uint32_t ret = reg(true, &flags);
      if (ret == kNoNode) return kNoNode;
      *flagp |= flags & (kHasWidth | kSpStart);
      return ret;
    }
    case '\0':
    case '|':
    case ')':
      return Fail();  // regbranch stops before these
    case '?':
    case '+':
    case '*':
      return Fail();  // repetition sign with nothing to repeat
    case '\\': {
      if (Peek() == '\0') return Fail();  // final "\"
      const uint32_t ret = regnode(kExactly);
      regc(static_cast<uint8_t>(*parse_++));
      regc('\0');
      *flagp |= kHasWidth | kSimple;
      return ret;
    }
    default: {
      // A run of ordinary characters. When a repetition sign follows, its
      // last character is left as an atom of its own for the sign to take.
      --parse_;
      size_t length = std::strcspn(parse_, kMeta);
      if (length > 1 && IsRepeat(static_cast<uint8_t>(parse_[length]))) --length;
      *flagp |= kHasWidth;
      if (length == 1) *flagp |= kSimple;
      const uint32_t ret = regnode(kExactly);
      for (; length > 0; --length) regc(static_cast<uint8_t>(*parse_++));
      regc('\0');
      return ret;
    }
  }
}

// Emits a node with no next node yet; returns its offset.
uint32_t RegexCompiler::regnode(uint8_t op) {
  const uint32_t ret = size_;
  regc(op);
  regc(0);
  regc(0);
  return ret;
}

void RegexCompiler::regc(uint8_t byte) {
  if (!Measuring()) {
    code_[size_] = byte;
  } else if (size_ >= static_cast<uint32_t>(kRegexMaxProgramSize)) {
    failed_ = true;  // too big; stop counting before the size could wrap
    return;
  }
  ++size_;
}

// Inserts a node in front of the already emitted `operand`, moving it up.
void RegexCompiler::reginsert(uint8_t op, uint32_t operand) {
  if (!Measuring()) {
    std::memmove(code_ + operand + kNodeHeader, code_ + operand, size_ - operand);
    code_[operand] = op;
    code_[operand + 1] = 0;
    code_[operand + 2] = 0;
  }
  size_ += kNodeHeader;
}

// Sets the next node of the last node of the chain starting at `node`.
void RegexCompiler::regtail(uint32_t node, uint32_t target) {
  if (Measuring()) return;
  uint32_t scan = node;
  for (uint32_t next = NextNode(code_, scan); next != kNoNode; next = NextNode(code_, scan)) {
    scan = next;
  }
  const uint32_t offset = OpAt(code_, scan) == kBack ? scan - target : target - scan;
  code_[scan + 1] = static_cast<uint8_t>((offset >> 8) & 0x7f);
  code_[scan + 2] = static_cast<uint8_t>(offset & 0xff);
}

// regtail on the operand of a BRANCH; nothing for other nodes.
void RegexCompiler::regoptail(uint32_t node, uint32_t target) {
  if (Measuring() || node == kNoNode || OpAt(code_, node) != kBranch) return;
  regtail(OperandAt(node), target);
}

}  // namespace
}  // namespace qx::rx

RegexProgram* qx::regcomp(const char* pattern) {
  if (pattern == nullptr) return nullptr;
  return rx::RegexCompiler(pattern).Compile();
}

RegexSet* CompileRegex(const char* const* patterns) {
  if (patterns == nullptr || patterns[0] == nullptr || patterns[0][0] == '\0') return nullptr;
  int32_t count = 0;
  while (patterns[count] != nullptr && patterns[count][0] != '\0') ++count;

  auto* set = static_cast<RegexSet*>(ExternMalloc(sizeof(RegexSet)));
  set->count = count;
  set->programs = static_cast<RegexProgram**>(
      ExternCalloc(static_cast<uint32_t>(count), sizeof(RegexProgram*)));
  for (int32_t i = 0; i < count; ++i) set->programs[i] = qx::regcomp(patterns[i]);
  return set;
}

void FreeRegex(RegexSet* set) {
  if (set == nullptr) return;
  for (int32_t i = 0; i < set->count; ++i) ExternFree(set->programs[i]);
  ExternFree(set->programs);
  ExternFree(set);
}
