// The Korean user dictionary: source strings of the input text and the
// Hangul readings that replace them. Loaded from a CSV file (source, target a
// line) or the legacy form of four-line groups, plain or in the tagged
// container, into one of the process-wide slots; read-only after loading, so
// any number of calls search it at once.
#pragma once

#include <array>
#include <cstdint>

#include "core/runtime/owners.h"

namespace qx::kor {

struct KorTppUserDictEntry {
  const char* source;  // as written
  int32_t source_length;
  const char* target;  // checked and normalised
  int32_t target_length;
};

struct KorTppUserDict {
  int32_t count;
  int32_t longest;                // the greatest source length
  EngineMemory<int32_t[]> first;  // per source length 1..longest (index length - 1): first entry, -1 none
  EngineMemory<int32_t[]> last;   // last entry of that length, -1 none
  // The first two bytes (first x 256 + second) a source can begin a text
  // with, a bit each (bit i % 64 of word i / 64); a one-byte source sets
  // every pair it begins. A text that begins with no such pair matches no
  // entry.
  std::array<uint64_t, 1024> first_pairs;

  // False when no source can begin `at` (NUL-terminated).
  bool MayBegin(const char* at) const {
    const auto lead = static_cast<uint8_t>(at[0]);
    const uint32_t pair = uint32_t{lead} << 8 | (lead != 0 ? static_cast<uint8_t>(at[1]) : 0u);
    return (first_pairs[pair / 64] >> (pair % 64) & 1) != 0;
  }
  int32_t form;                   // 1 CSV, 2 legacy
  EngineMemory<KorTppUserDictEntry[]> entries;
  int32_t text_size;
  EngineMemory<char[]> text;  // sources and targets point into it
};

inline constexpr int32_t kUserDictFormCsv = 1;
inline constexpr int32_t kUserDictFormLegacy = 2;
// The target limits: bytes of a target, words, bytes of a word.
inline constexpr int32_t kUserTargetBytes = 497;
inline constexpr int32_t kUserTargetWords = 99;
inline constexpr int32_t kUserWordBytes = 28;

// Loads from the buffer when one is given with a length above 0, else from
// the file. The dictionary, or null when nothing can be read or no entry is
// valid.
KorTppUserDict* KorTPP_Load_UserDict(const char* path, const char* buffer, int32_t length, int32_t ignored);
void KorTPP_Unload_UserDict(KorTppUserDict* dictionary);
int32_t KorTPP_sort_UserDict(KorTppUserDict* dictionary);
// The entry with the longest source that starts the text, or -1.
int32_t KorTPP_search_userdict(const char* text, const KorTppUserDict* dictionary);
// Checks a target and normalises it in place: 1, or a negative code.
int32_t QX_CheckUserDictEntry_KOR(char* target);
int32_t ISVALIDSTRING(char* text, int32_t length);
int32_t KorTPP_ISVALIDSTRING(char* text, int32_t length);

// The deletion targets.
inline constexpr const char* kSkipTarget = "[skip]";
inline constexpr const char* kWideSkipTarget = "\xA3\xDB\xA3\xF3\xA3\xEB\xA3\xE9\xA3\xF0\xA3\xDD";  // ［ｓｋｉｐ］
bool IsSkipTarget(const char* target);

}  // namespace qx::kor
