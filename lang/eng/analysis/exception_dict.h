// The exception dictionary "exceptdict": fixed pronunciations of words and
// word groups, in groups numbered by the number of words of their keys.
#pragma once

#include <cstdint>

#include "core/runtime/owners.h"

namespace qx::eng {

struct ExceptionGroup {
  int32_t count;
  EngineMemory<char*[]> keys;    // key forms, sorted in unsigned byte order
  EngineMemory<char*[]> values;  // PhoneCode strings, one pronunciation a word, 'd' between
  EngineMemory<char[]> block;    // the keys' and values' bytes
};

// The largest group number a file may declare: keys are built from at most
// 150 bytes of words joined by "-", so no key has more words.
inline constexpr uint32_t kMaxExceptionGroup = 150;

struct ExceptionDic {
  uint32_t first;
  uint32_t last;
  // By number; the groups above `last` and the absent ones are empty.
  ExceptionGroup groups[kMaxExceptionGroup + 1];
};

// Reads a dictionary from the bytes of an "exceptdict" file. Null when the
// bytes do not hold a well-formed dictionary: a group number above the last
// or above kMaxExceptionGroup, a group given twice, or a count or length
// that runs past the end, or a file that ends before its last group.
ExceptionDic* ParseExceptionDic(const uint8_t* bytes, uint32_t size);
void FreeExceptionDicRecord(ExceptionDic* dictionary);

// Loads "<folder>/exceptdict" into the analyser's dictionaries. Returns 1, or -1 when the file cannot be
// opened or does not hold a well-formed dictionary (nothing stays loaded).
int32_t LoadExceptionDic(const char* folder);
// The value of the text's key form in the group, or null when the group lies
// outside first..last, is empty or lacks the key.
const char* SearchExceptionDic(const char* text, int32_t group);
// The same in a given dictionary.
const char* SearchExceptionDicIn(const ExceptionDic* dictionary, const char* text, int32_t group);
void FreeExceptionDic();

}  // namespace qx::eng
