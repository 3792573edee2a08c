// Attribute patterns: a small backtracking regular-expression engine in the
// classic design. A pattern compiles into a program of nodes (an opening magic
// byte, then nodes of a one-byte code, a two-byte offset to the next node and
// an operand); a search walks the program with backtracking.
//
// Syntax: alternatives "a|b", groups "(...)", pieces "x*", "x+", "x?", atoms
// "." "^" "$", sets "[...]" and "[^...]" with byte ranges "a-z", "\c" for a
// literal character, and runs of ordinary characters. Matching is
// case-sensitive and works on bytes.
//
// A compiled set is read-only: any number of threads may search it at once.
// A search keeps its match positions in its own RegexMatch.
#pragma once

#include <array>
#include <cstdint>

namespace qx {

// Group numbers run from 1 to kRegexMaxGroups - 1; entry 0 is the whole match.
inline constexpr int kRegexMaxGroups = 30;
// A program must stay below this many bytes.
inline constexpr int32_t kRegexMaxProgramSize = 32767;
// First byte of every program.
inline constexpr uint8_t kRegexMagic = 0234;

// The positions of one search: start[0]/end[0] span the whole match and
// start[n]/end[n] group n of it (null when the group took no part).
struct RegexMatch {
  std::array<const char*, kRegexMaxGroups> start{};
  std::array<const char*, kRegexMaxGroups> end{};
};

}  // namespace qx

struct RegexProgram {
  uint8_t first_char;       // when non-zero, every match starts with this byte
  uint8_t anchored;         // the pattern begins with "^"
  const char* required;     // literal every match contains (into program), or null
  int32_t required_length;  // its length
  uint8_t* program;         // magic byte, then the nodes (same block as the record)
};

struct RegexSet {
  int32_t count;             // number of patterns
  RegexProgram** programs;   // one per pattern, null where a pattern did not compile
};

// Compiles every pattern of `patterns` before the first empty (or null) one.
// Null when the list is missing or its first pattern is empty. A pattern that
// does not compile leaves a null slot. Free the result with FreeRegex.
RegexSet* CompileRegex(const char* const* patterns);

// 1 when pattern `index` of `set` matches somewhere in `text`, else 0.
// Errors: -4 text null, -5 text empty, -1 set null, -2 index out of range,
// -3 the pattern did not compile.
int32_t IsMatchRegex(const char* text, const RegexSet* set, int32_t index);

// Frees the set and its programs; null is ignored.
void FreeRegex(RegexSet* set);

namespace qx {

// Compiles one pattern; null when it does not compile. Free with ExternFree.
RegexProgram* regcomp(const char* pattern);

// Searches `text` (NUL-terminated) for the leftmost match of `prog` and
// records its positions in `match` (which may be null). 1 on a match, 0
// otherwise (also for a program without its magic byte, and for a text so
// long that the search cannot get the memory to walk it).
int regexec(const RegexProgram* prog, const char* text, RegexMatch* match);

}  // namespace qx
