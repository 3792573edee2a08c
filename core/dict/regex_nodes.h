// Node layout of a compiled pattern program, shared by the compiler and the
// matcher. A node is addressed by its byte offset in the program; offset 0 is
// the magic byte, so 0 also stands for "no node".
#pragma once

#include <cstdint>

#include "core/dict/regex.h"

namespace qx::rx {

// Node codes.
enum Op : uint8_t {
  kEnd = 0,       // success
  kBol = 1,       // at the start of the text
  kEol = 2,       // at the end of the text
  kAny = 3,       // any one byte
  kAnyOf = 4,     // one byte of the operand set
  kAnyBut = 5,    // one byte not in the operand set
  kBranch = 6,    // the operand, else the next BRANCH of the alternation
  kBack = 7,      // nothing; its next offset points backward (loops)
  kExactly = 8,   // the operand text
  kNothing = 9,   // the empty text
  kStar = 10,     // the operand simple node, 0 or more times, greedily
  kPlus = 11,     // the operand simple node, 1 or more times, greedily
  kOpen = 20,     // kOpen + n: start of group n (1..29)
  kClose = 50,    // kClose + n: end of group n (1..29)
};

// Opening and closing codes need ranges of their own: with 29 groups,
// kOpen + n runs up to 49.
static_assert(kOpen + kRegexMaxGroups <= kClose);
static_assert(kClose + kRegexMaxGroups <= kRegexMagic);

inline constexpr uint32_t kNoNode = 0;
inline constexpr uint32_t kNodeHeader = 3;  // code and two offset bytes

inline bool IsOpen(uint8_t op) { return op > kOpen && op < kOpen + kRegexMaxGroups; }
inline bool IsClose(uint8_t op) { return op > kClose && op < kClose + kRegexMaxGroups; }

inline uint8_t OpAt(const uint8_t* program, uint32_t node) { return program[node]; }
inline uint32_t OperandAt(uint32_t node) { return node + kNodeHeader; }

// The node after `node`, or kNoNode.
inline uint32_t NextNode(const uint8_t* program, uint32_t node) {
  const uint32_t offset = (uint32_t{program[node + 1]} << 8) | program[node + 2];
  if (offset == 0) return kNoNode;
  return OpAt(program, node) == kBack ? node - offset : node + offset;
}

}  // namespace qx::rx
