#include "lang/common/text_dict.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/runtime/data_check.h"
#include "core/runtime/file_layer.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/runtime/zr_clib.h"

namespace qx::eng {
namespace {

constexpr int kTagLength = 3;
constexpr char kDefaultTag[] = "nlp";
constexpr int kPathSize = 1024;

bool ReadAt(TtsFile* file, uint32_t offset, void* destination, uint32_t count) {
  if (count == 0) return true;
  return TTS_fseek_fread(file, static_cast<int32_t>(offset), SEEK_SET, destination, 1, count) ==
         static_cast<int32_t>(count);
}

bool IsFieldSpace(char c) { return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' '; }
bool EndsField(char c) { return c == '\0' || c == '\n' || c == '\r' || c == '|'; }

// The first byte from `p` on that ends a field, or `end` when none does
// before it. Sixteen bytes at a time while that many remain before `end`
// (a dictionary of 30,000 short entries is cut at load), then byte by byte.
char* FieldEnd(char* p, char* end) {
#if defined(__SSE2__)
  const __m128i nul = _mm_setzero_si128();
  const __m128i line_feed = _mm_set1_epi8('\n');
  const __m128i carriage_return = _mm_set1_epi8('\r');
  const __m128i bar = _mm_set1_epi8('|');
  while (end - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, nul), _mm_cmpeq_epi8(bytes, line_feed)),
                                      _mm_or_si128(_mm_cmpeq_epi8(bytes, carriage_return), _mm_cmpeq_epi8(bytes, bar)));
    const auto found = static_cast<uint32_t>(_mm_movemask_epi8(ends));
    if (found != 0) return p + std::countr_zero(found);
    p += 16;
  }
#endif
  while (p < end && !EndsField(*p)) ++p;
  return p;
}

// Reads one field from *cursor (not past `end`, the text's terminating NUL):
// leading white space skipped when `skip_lines`, else only blanks and tabs.
// Ends the field with a NUL, drops its trailing blanks and tabs, and moves the
// cursor past its terminator, which *terminator receives. Null when the text
// ends before a field starts.
char* ReadField(char** cursor, char* end, bool skip_lines, char* terminator) {
  if (cursor == nullptr || *cursor == nullptr || end == nullptr || *cursor > end) return nullptr;
  char* start = *cursor;
  while (start < end && (skip_lines ? IsFieldSpace(*start) : (*start == ' ' || *start == '\t'))) ++start;
  if (start >= end && skip_lines) return nullptr;
  char* const stop = FieldEnd(start, end);
  *terminator = stop < end ? *stop : '\0';
  char* trim = stop;
  while (trim > start && (trim[-1] == ' ' || trim[-1] == '\t')) --trim;
  *trim = '\0';
  *stop = '\0';
  *cursor = stop < end ? stop + 1 : end;
  return start;
}

int32_t Compare(const TextDic* dictionary, const char* a, const char* b) {
  return dictionary->compare == 'I' ? zr_strcasecmp(a, b) : zr_strcmp(a, b);
}

}  // namespace

int32_t GetLineNumber(const char* text, uint32_t length) {
  if (text == nullptr || length == 0) return 0;
  int32_t lines = 0;
  for (uint32_t i = 0; i < length; ++i) lines += text[i] == '\n' ? 1 : 0;
  return text[length - 1] != '\n' ? lines + 1 : lines;
}

char* GetFieldFromTextDic(char** cursor, char* end) {
  char terminator = 0;
  return ReadField(cursor, end, true, &terminator);
}

char* MakeWordString_NewTPP(char** cursor, char* end) { return GetFieldFromTextDic(cursor, end); }

char* ETA_GetAsciiDBBuffer(const char* path, uint32_t* size, int32_t terminator, int32_t* count) {
  if (count != nullptr) *count = -1;
  const EngineFile file = OpenDataFile(path);
  if (!file) return nullptr;
  const uint32_t file_size = file->size;
  if (file_size == 0 || file_size >= static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return nullptr;

  bool counted = false;
  if (file_size >= kCountedContainerOverhead) {
    char head[kTagLength + 1] = {};
    char tail[kTagLength + 1] = {};
    if (!ReadAt(file.get(), 0, head, kTagLength) || !ReadAt(file.get(), file_size - kTagLength, tail, kTagLength)) {
      return nullptr;
    }
    counted = std::strcmp(head, tail) == 0;
  }
  const uint32_t payload = counted ? file_size - kCountedContainerOverhead : file_size;
  EngineMemory<char[]> text = AllocateZeroed<char>(payload + (terminator == 1 ? 1 : 0) + 1);
  char* const buffer = text.get();
  if (buffer == nullptr || !ReadAt(file.get(), counted ? kTagLength : 0, buffer, payload)) return nullptr;
  if (counted) {
    uint8_t key = 0;
    char digits[kCountedContainerCountSize + 1] = {};
    if (!ReadAt(file.get(), kTagLength + payload, &key, 1) ||
        !ReadAt(file.get(), kTagLength + payload + 1, digits, kCountedContainerCountSize)) {
      return nullptr;
    }
    for (uint32_t i = 0; i < payload; ++i) buffer[i] = static_cast<char>(static_cast<uint8_t>(buffer[i]) - key);
    int64_t value = 0;
    for (int i = 0; i < kCountedContainerCountSize; ++i) {
      const auto digit = static_cast<char>(static_cast<uint8_t>(digits[i]) - key);
      if (digit < '0' || digit > '9') break;
      value = value * 10 + (digit - '0');
    }
    if (count != nullptr) *count = static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
  }
  if (size != nullptr) *size = payload;
  return text.release();
}

int32_t ETA_PutAsciiDB(char* buffer, uint32_t size, const char* path, const char* tag, int32_t key, int32_t count) {
  const char* const used_tag = tag != nullptr && std::strlen(tag) == kTagLength ? tag : kDefaultTag;
  const auto key_byte = static_cast<uint8_t>(key);
  char digits[kCountedContainerCountSize + 1] = {};
  std::snprintf(digits, sizeof digits, "%d", count < 0 ? 0 : count);
  for (char& digit : digits) digit = static_cast<char>(static_cast<uint8_t>(digit) + key_byte);
  if (buffer == nullptr) size = 0;
  for (uint32_t i = 0; i < size; ++i) buffer[i] = static_cast<char>(static_cast<uint8_t>(buffer[i]) + key_byte);

  EngineFile owner = OpenPlainFile(path, "wb");
  TtsFile* const file = owner.get();
  if (file == nullptr) return -1;
  const bool written = TTS_Lwrite(used_tag, 1, kTagLength, file) == kTagLength &&
                       (size == 0 || TTS_Lwrite(buffer, 1, size, file) == static_cast<int32_t>(size)) &&
                       TTS_Lwrite(&key_byte, 1, 1, file) == 1 &&
                       TTS_Lwrite(digits, 1, kCountedContainerCountSize, file) == kCountedContainerCountSize &&
                       TTS_Lwrite(used_tag, 1, kTagLength, file) == kTagLength;
  // The engine reads a text dictionary only with its check value.
  return written && TTS_CloseWritten(owner.release()) == 0 && SealDataFile(path) ? 1 : -1;
}

TextDic* MakeTextDic(char* buffer, uint32_t size, int32_t count, char kind, char compare) {
  if (buffer == nullptr) return nullptr;
  EngineMemory<char[]> text(buffer);
  buffer[size] = '\0';
  if (count < 0) count = GetLineNumber(buffer, size);
  // Every entry but the last ends at a terminator byte of the text.
  if (count < 1 || static_cast<uint32_t>(count) > size + 1) return nullptr;
  EngineMemory<TextDic> dictionary = AllocateRecord<TextDic>();
  if (dictionary == nullptr) return nullptr;
  dictionary->offsets = AllocateZeroed<uint32_t>(2 * static_cast<uint32_t>(count));
  if (dictionary->offsets == nullptr) return nullptr;
  uint32_t* const offsets = dictionary->offsets.get();
  char* cursor = buffer;
  char* const end = buffer + size;
  for (int32_t i = 0; i < count; ++i) {
    char terminator = 0;
    char* key = ReadField(&cursor, end, true, &terminator);
    if (key == nullptr) return nullptr;
    char* value = key;
    if (kind == 'M') {
      // The value stays on the key's line: without a '|' it is empty.
      if (terminator == '|') {
        value = ReadField(&cursor, end, false, &terminator);
      } else {
        value = key + std::strlen(key);
      }
    }
    offsets[2 * static_cast<size_t>(i)] = static_cast<uint32_t>(key - buffer);
    offsets[2 * static_cast<size_t>(i) + 1] = static_cast<uint32_t>(value - buffer);
  }
  dictionary->buffer = std::move(text);
  dictionary->compare = static_cast<uint8_t>(compare);
  dictionary->count = count;
  return dictionary.release();
}

TextDic* LoadTextDic(const char* folder, const char* name, char kind, char compare) {
  char path[kPathSize];
  if (folder == nullptr || name == nullptr ||
      std::snprintf(path, sizeof path, "%s/%s", folder, name) >= static_cast<int>(sizeof path)) {
    return nullptr;
  }
  uint32_t size = 0;
  int32_t count = -1;
  char* buffer = ETA_GetAsciiDBBuffer(path, &size, 1, &count);
  if (buffer == nullptr) return nullptr;
  return MakeTextDic(buffer, size, count, kind, compare);
}

void FreeTextDic(TextDic* dictionary) { FreeEngineRecord(dictionary); }

int32_t BinSearchTextDic(const TextDic* dictionary, const char* key) {
  if (dictionary == nullptr || key == nullptr || dictionary->count < 1) return -1;
  int32_t lo = 0;
  int32_t hi = dictionary->count - 1;
  while (lo <= hi) {
    const int32_t mid = (lo + hi) / 2;
    const int32_t diff = Compare(dictionary, dictionary->Key(mid), key);
    if (diff == 0) return mid;
    if (diff < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return -1;
}

int32_t SortTextDic(TextDic* dictionary) {
  if (dictionary == nullptr) return 1;
  for (int32_t i = 0; i + 1 < dictionary->count; ++i) {
    for (int32_t j = i + 1; j < dictionary->count; ++j) {
      if (Compare(dictionary, dictionary->Key(i), dictionary->Key(j)) > 0) {
        uint32_t* const offsets = dictionary->offsets.get();
        std::swap(offsets[2 * static_cast<size_t>(i)], offsets[2 * static_cast<size_t>(j)]);
        std::swap(offsets[2 * static_cast<size_t>(i) + 1], offsets[2 * static_cast<size_t>(j) + 1]);
      }
    }
  }
  return 1;
}

int32_t IsSortedTextDic(const TextDic* dictionary) {
  if (dictionary == nullptr) return 1;
  for (int32_t i = 0; i + 1 < dictionary->count; ++i) {
    if (Compare(dictionary, dictionary->Key(i), dictionary->Key(i + 1)) > 0) return 0;
  }
  return 1;
}

}  // namespace qx::eng
