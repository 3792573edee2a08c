#include "lang/common/text_dict.h"

#include <algorithm>
#include <array>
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
// ends before a field starts. `field_end(start, end)` gives the first byte
// from `start` on that ends a field, or `end`.
template <typename FieldEndOf>
char* ReadFieldWith(char** cursor, char* end, bool skip_lines, char* terminator, FieldEndOf field_end) {
  if (cursor == nullptr || *cursor == nullptr || end == nullptr || *cursor > end) return nullptr;
  char* start = *cursor;
  while (start < end && (skip_lines ? IsFieldSpace(*start) : (*start == ' ' || *start == '\t'))) ++start;
  if (start >= end && skip_lines) return nullptr;
  char* const stop = field_end(start, end);
  *terminator = stop < end ? *stop : '\0';
  char* trim = stop;
  while (trim > start && (trim[-1] == ' ' || trim[-1] == '\t')) --trim;
  *trim = '\0';
  *stop = '\0';
  *cursor = stop < end ? stop + 1 : end;
  return start;
}

char* ReadField(char** cursor, char* end, bool skip_lines, char* terminator) {
  return ReadFieldWith(cursor, end, skip_lines, terminator, FieldEnd);
}

int32_t Compare(const TextDic* dictionary, const char* a, const char* b) {
  return dictionary->compare == 'I' ? zr_strcasecmp(a, b) : zr_strcmp(a, b);
}

// Where a text file's text lies and how it is read: the counted container
// (a tag, the text shifted by a key byte, the key byte, the count field and
// the tag again) or plain text.
struct TextLayout {
  uint32_t at = 0;
  uint32_t size = 0;
  uint8_t key = 0;
  int32_t count = -1;  // the container's entry count; -1 for plain text
};

// The entry count of a container's count field: its leading digits (each
// stored shifted by the key), at most INT32_MAX.
int32_t CountField(const uint8_t* digits, uint8_t key) {
  int64_t value = 0;
  for (int i = 0; i < kCountedContainerCountSize; ++i) {
    const auto digit = static_cast<char>(static_cast<uint8_t>(digits[i] - key));
    if (digit < '0' || digit > '9') break;
    value = value * 10 + (digit - '0');
  }
  return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

// The layout of a whole file's bytes (its check trailer taken off).
TextLayout LayoutOf(const uint8_t* bytes, uint32_t size) {
  TextLayout layout;
  layout.size = size;
  if (size < kCountedContainerOverhead || std::memcmp(bytes, bytes + size - kTagLength, kTagLength) != 0) {
    return layout;
  }
  layout.at = kTagLength;
  layout.size = size - kCountedContainerOverhead;
  layout.key = bytes[kTagLength + layout.size];
  layout.count = CountField(bytes + kTagLength + layout.size + 1, layout.key);
  return layout;
}

// The positions of the bytes that end a field (NUL, line feed, carriage
// return, '|') in text[0 .. size), one bit a byte, 64 to a word: the index
// finds each field's end in the map instead of reading the field again (the
// 30,000-word list is indexed at the first sentence end of a text). Writing
// NULs into the text while indexing changes no later field: every byte
// written lies before the field that is read next.
class FieldEnds {
 public:
  FieldEnds(const char* text, uint32_t size)
      : size_(size), words_((size + 63) / 64), bits_(AllocateZeroed<uint64_t>(std::max<uint32_t>(words_, 1))) {
    if (bits_ == nullptr) return;
    uint64_t* const bits = bits_.get();
    uint32_t i = 0;
#if defined(__SSE2__)
    const __m128i nul = _mm_setzero_si128();
    const __m128i line_feed = _mm_set1_epi8('\n');
    const __m128i carriage_return = _mm_set1_epi8('\r');
    const __m128i bar = _mm_set1_epi8('|');
    for (; size - i >= 16; i += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
      const __m128i ends =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, nul), _mm_cmpeq_epi8(bytes, line_feed)),
                       _mm_or_si128(_mm_cmpeq_epi8(bytes, carriage_return), _mm_cmpeq_epi8(bytes, bar)));
      bits[i / 64] |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(ends))) << (i % 64);
    }
#endif
    for (; i < size; ++i) {
      if (EndsField(text[i])) bits[i / 64] |= uint64_t{1} << (i % 64);
    }
  }
  bool usable() const { return bits_ != nullptr; }

  // The first position from `at` on whose byte ends a field, or the size.
  uint32_t From(uint32_t at) const {
    if (at >= size_) return size_;
    uint32_t word = at / 64;
    uint64_t bits = bits_[word] & (~uint64_t{0} << (at % 64));
    while (bits == 0) {
      if (++word == words_) return size_;
      bits = bits_[word];
    }
    return word * 64 + static_cast<uint32_t>(std::countr_zero(bits));
  }

 private:
  uint32_t size_;
  uint32_t words_;
  EngineMemory<uint64_t[]> bits_;
};

// Indexes `count` entries of the text buffer[0 .. size) (buffer[size] is
// a NUL) into offsets: NULs over the entries' terminators, and per entry the
// offsets of its key and its value. False when the text ends first.
template <typename Read>
bool IndexEntriesWith(char* buffer, uint32_t size, int32_t count, char kind, uint32_t* offsets, Read read) {
  char* cursor = buffer;
  char* const end = buffer + size;
  for (int32_t i = 0; i < count; ++i) {
    char terminator = 0;
    char* key = read(&cursor, end, true, &terminator);
    if (key == nullptr) return false;
    char* value = key;
    if (kind == 'M') {
      // The value stays on the key's line: without a '|' it is empty.
      if (terminator == '|') {
        value = read(&cursor, end, false, &terminator);
      } else {
        value = key + std::strlen(key);
      }
    }
    offsets[2 * static_cast<size_t>(i)] = static_cast<uint32_t>(key - buffer);
    offsets[2 * static_cast<size_t>(i) + 1] = static_cast<uint32_t>(value - buffer);
  }
  return true;
}

bool IndexEntries(char* buffer, uint32_t size, int32_t count, char kind, uint32_t* offsets) {
  const FieldEnds ends(buffer, size);
  if (!ends.usable()) return IndexEntriesWith(buffer, size, count, kind, offsets, ReadField);
  auto mapped_end = [buffer, &ends](char* start, char*) {
    return buffer + ends.From(static_cast<uint32_t>(start - buffer));
  };
  return IndexEntriesWith(buffer, size, count, kind, offsets,
                          [&mapped_end](char** cursor, char* end, bool skip_lines, char* terminator) {
                            return ReadFieldWith(cursor, end, skip_lines, terminator, mapped_end);
                          });
}

// The classes of the bytes of a text stored shifted by `key`: white space
// between entries, a field's terminator, the '|' between a key and its value.
enum : uint8_t { kSpace = 1, kEnd = 2, kBar = 4 };
std::array<uint8_t, 256> ShiftedClasses(uint8_t key) {
  std::array<uint8_t, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    const auto plain = static_cast<char>(c);
    classes[static_cast<uint8_t>(c + key)] = static_cast<uint8_t>((IsFieldSpace(plain) ? kSpace : 0) |
                                                                   (EndsField(plain) ? kEnd : 0) |
                                                                   (plain == '|' ? kBar : 0));
  }
  return classes;
}

// The entries IndexEntries finds in a text stored shifted by `key`, counted
// without copying or writing it, up to `wanted`: an entry starts wherever a
// key starts (the first byte after white space that is not white space),
// and ends at the next terminator; in kind 'M' a key ended by '|' is
// followed by its value, which runs to the next terminator.
int32_t CountEntries(const uint8_t* text, uint32_t size, uint8_t key, char kind, int32_t wanted) {
  const std::array<uint8_t, 256> classes = ShiftedClasses(key);
  int32_t entries = 0;
  uint32_t i = 0;
  while (entries < wanted) {
    while (i < size && (classes[text[i]] & kSpace) != 0) ++i;
    if (i == size) break;
    ++entries;
    while (i < size && (classes[text[i]] & kEnd) == 0) ++i;
    if (i == size) break;
    const bool value_follows = kind == 'M' && (classes[text[i]] & kBar) != 0;
    ++i;
    if (value_follows) {
      while (i < size && (classes[text[i]] & kEnd) == 0) ++i;
      if (i == size) break;
      ++i;
    }
  }
  return entries;
}

// The set bits of a 17-bit mask, without a branch (the count instruction is
// not in the baseline instruction set, and its library routine is a call).
int32_t BitCount(uint32_t mask) {
  mask = mask - ((mask >> 1) & 0x55555555u);
  mask = (mask & 0x33333333u) + ((mask >> 2) & 0x33333333u);
  mask = (mask + (mask >> 4)) & 0x0F0F0F0Fu;
  return static_cast<int32_t>((mask * 0x01010101u) >> 24);
}

// A lower bound of CountEntries, sixteen bytes at a time: the bytes that
// are neither white space nor a terminator followed at once by a line's end
// ('\n', '\r', NUL; in kind 'L' also '|'), and a last byte that is neither.
// Each such end closes the last field of a different entry: a byte of that
// kind lies in a key or a value, and the end that follows it closes the
// field; a key closed by anything but '|' ends its entry, and so does a value.
int32_t EntryEndsAtLeast(const uint8_t* text, uint32_t size, uint8_t key, char kind) {
  auto field_byte = [key](uint8_t b) {
    const auto c = static_cast<char>(static_cast<uint8_t>(b - key));
    return !IsFieldSpace(c) && !EndsField(c);
  };
  auto line_end = [key, kind](uint8_t b) {
    const auto c = static_cast<char>(static_cast<uint8_t>(b - key));
    return c == '\n' || c == '\r' || c == '\0' || (kind == 'L' && c == '|');
  };
  int64_t ends = 0;
  uint32_t i = 0;
#if defined(__SSE2__)
  auto shifted = [key](char c) { return _mm_set1_epi8(static_cast<char>(static_cast<uint8_t>(c) + key)); };
  const __m128i controls = shifted('\t');  // '\t' .. '\r' are five bytes in a row
  const __m128i four = _mm_set1_epi8(4);
  const __m128i blank = shifted(' ');
  const __m128i nul = shifted('\0');
  const __m128i bar = shifted('|');
  const __m128i line_feed = shifted('\n');
  const __m128i carriage_return = shifted('\r');
  const __m128i bar_ends = kind == 'L' ? bar : nul;
  // A field byte at the last place of the block before: its end may open this one.
  uint32_t carry = 0;
  while (size - i >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    const __m128i from_tab = _mm_sub_epi8(bytes, controls);
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(from_tab, four), from_tab);
    const __m128i is_nul = _mm_cmpeq_epi8(bytes, nul);
    const __m128i is_bar = _mm_cmpeq_epi8(bytes, bar);
    const __m128i other =
        _mm_or_si128(_mm_or_si128(control, _mm_cmpeq_epi8(bytes, blank)), _mm_or_si128(is_nul, is_bar));
    const auto field = static_cast<uint32_t>(~_mm_movemask_epi8(other)) & 0xFFFFu;
    const auto ends_here = static_cast<uint32_t>(_mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, line_feed), _mm_cmpeq_epi8(bytes, carriage_return)),
                     _mm_or_si128(is_nul, _mm_cmpeq_epi8(bytes, bar_ends)))));
    ends += BitCount(((field << 1) | carry) & ends_here);
    carry = field >> 15;
    i += 16;
  }
  // The pair across the last block's edge, or a field byte that ends the text.
  if (carry != 0 && (i == size || line_end(text[i]))) ++ends;
#endif
  for (; i < size; ++i) {
    if (i + 1 < size ? field_byte(text[i]) && line_end(text[i + 1]) : field_byte(text[i])) ++ends;
  }
  return static_cast<int32_t>(std::min<int64_t>(ends, std::numeric_limits<int32_t>::max()));
}

// to[i] = from[i] - key for i < size: the text of a counted container as
// written. Sixteen bytes at a time; the locals keep the stores from being
// taken as writes to the source or the key, which left the loop a byte at a
// time (the 30,000-word list is copied at its first search).
void Unshift(char* to, const uint8_t* from, uint32_t size, uint8_t key) {
  uint32_t i = 0;
#if defined(__SSE2__)
  const __m128i shift = _mm_set1_epi8(static_cast<char>(key));
  for (; size - i >= 16; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_sub_epi8(bytes, shift));
  }
#endif
  for (; i < size; ++i) to[i] = static_cast<char>(static_cast<uint8_t>(from[i] - key));
}

// The first byte from `i` on of a text stored shifted by `key` that ends a
// field, or `size`: sixteen bytes at a time while that many remain.
uint32_t ShiftedFieldEnd(const uint8_t* text, uint32_t i, uint32_t size, uint8_t key,
                         const std::array<uint8_t, 256>& classes, uint8_t end_class) {
#if defined(__SSE2__)
  auto shifted = [key](char c) { return _mm_set1_epi8(static_cast<char>(static_cast<uint8_t>(c) + key)); };
  const __m128i nul = shifted('\0');
  const __m128i line_feed = shifted('\n');
  const __m128i carriage_return = shifted('\r');
  const __m128i bar = shifted('|');
  while (size - i >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    const __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, nul), _mm_cmpeq_epi8(bytes, line_feed)),
                                      _mm_or_si128(_mm_cmpeq_epi8(bytes, carriage_return), _mm_cmpeq_epi8(bytes, bar)));
    const auto found = static_cast<uint32_t>(_mm_movemask_epi8(ends));
    if (found != 0) return i + static_cast<uint32_t>(std::countr_zero(found));
    i += 16;
  }
#else
  (void)key;
#endif
  while (i < size && (classes[text[i]] & end_class) == 0) ++i;
  return i;
}

// Where IndexEntries would start reading entries 0, kPartEntries,
// 2 x kPartEntries ... of a text stored shifted by `key`, read in place and
// without writing: the place after the previous entry's last terminator,
// which is where a part's copy starts, so that a part indexed alone gives
// its entries as the whole text indexed at once does (every field of an
// entry ends at a terminator before the next entry's start). False when the
// text holds fewer than `count` entries.
bool PartStarts(const uint8_t* text, uint32_t size, uint8_t key, char kind, int32_t count, uint32_t* starts) {
  const std::array<uint8_t, 256> classes = ShiftedClasses(key);
  uint32_t cursor = 0;
  for (int32_t entry = 0; entry < count; ++entry) {
    if (entry % TextDic::kPartEntries == 0) starts[entry / TextDic::kPartEntries] = cursor;
    // The key: white space skipped, then up to its terminator.
    uint32_t i = cursor;
    while (i < size && (classes[text[i]] & kSpace) != 0) ++i;
    if (i >= size) return false;
    i = ShiftedFieldEnd(text, i, size, key, classes, kEnd);
    const bool value_follows = kind == 'M' && i < size && (classes[text[i]] & kBar) != 0;
    cursor = i < size ? i + 1 : size;
    if (value_follows) {
      // The value, on the key's line: up to its terminator (the blanks
      // skipped before it end nothing).
      i = ShiftedFieldEnd(text, cursor, size, key, classes, kEnd);
      cursor = i < size ? i + 1 : size;
    }
  }
  return true;
}

}  // namespace

namespace {

// The block of a part the file no longer gives, or whose copy found no
// memory: an empty text for each of its entries. Shared, never freed.
constexpr uint32_t kEmptyPart[2 * TextDic::kPartEntries + 1] = {};

}  // namespace

TextDic::~TextDic() {
  for (int32_t p = 0; p < part_count; ++p) {
    uint32_t* const block = parts[static_cast<size_t>(p)].load(std::memory_order_relaxed);
    if (block != kEmptyPart) ExternFree(block);
  }
}

void TextDic::Index() const {
  // A loaded dictionary's first use finds where each part's text starts;
  // every thread that searches meanwhile waits for that once.
  std::call_once(indexed, [this] {
    if (source.get() == nullptr) return;
    const int32_t part_total = (count + kPartEntries - 1) / kPartEntries;
    EngineMemory<uint32_t[]> starts = AllocateZeroed<uint32_t>(static_cast<uint32_t>(part_total) + 1);
    EngineMemory<std::atomic<uint32_t*>[]> blocks = AllocateZeroed<std::atomic<uint32_t*>>(static_cast<uint32_t>(part_total));
    if (starts == nullptr || blocks == nullptr ||
        !PartStarts(source.get() + text_at, text_size, text_key, kind, count, starts.get())) {
      // The file changed since the load checked it: every entry is empty.
      unusable = true;
    } else {
      starts[static_cast<size_t>(part_total)] = text_size;
      part_starts = std::move(starts);
      parts = std::move(blocks);
      part_count = part_total;
    }
    source = FileMap();
  });
}

namespace {

// The block of part p of a dictionary in parts: the offsets of its entries'
// keys and values (two per entry) into its text, which follows them. Null
// when the file no longer gives the part (read short, or its entries not
// found): its entries are then empty.
uint32_t* ReadPart(const TextDic& dictionary, int32_t p) {
  const int32_t first = p * TextDic::kPartEntries;
  const int32_t entries = std::min(TextDic::kPartEntries, dictionary.count - first);
  const uint32_t from = dictionary.part_starts[static_cast<size_t>(p)];
  const uint32_t to = dictionary.part_starts[static_cast<size_t>(p) + 1];
  const uint32_t size = to - from;
  const size_t offset_bytes = sizeof(uint32_t) * 2 * static_cast<size_t>(entries);
  auto* block = static_cast<uint32_t*>(ExternCalloc(static_cast<uint32_t>(offset_bytes) + size + 2, 1));
  if (block == nullptr) return nullptr;
  char* const text = reinterpret_cast<char*>(block) + offset_bytes;
  if (!ReadAt(dictionary.file.get(), dictionary.text_at + from, text, size)) {
    ExternFree(block);
    return nullptr;
  }
  Unshift(text, reinterpret_cast<const uint8_t*>(text), size, dictionary.text_key);
  if (!IndexEntries(text, size, entries, dictionary.kind, block)) {
    ExternFree(block);
    return nullptr;
  }
  return block;
}

}  // namespace

const char* TextDic::Field(int32_t entry, int which) const {
  Index();
  if (offsets != nullptr) return buffer.get() + offsets[2 * static_cast<size_t>(entry) + static_cast<size_t>(which)];
  return PartField(entry, which);
}

const uint32_t* TextDic::PartBlock(int32_t p) const {
  std::atomic<uint32_t*>& slot = parts[static_cast<size_t>(p)];
  uint32_t* block = slot.load(std::memory_order_acquire);
  if (block != nullptr) return block;
  const std::lock_guard lock(part_lock);
  block = slot.load(std::memory_order_relaxed);
  if (block == nullptr) {
    block = ReadPart(*this, p);
    // A part the file no longer gives (or no memory to copy it into) holds
    // one empty text for each entry.
    if (block == nullptr) block = const_cast<uint32_t*>(kEmptyPart);
    slot.store(block, std::memory_order_release);
  }
  return block;
}

const char* TextDic::PartField(int32_t entry, int which) const {
  if (part_count == 0) return "";
  const int32_t p = entry / kPartEntries;
  const uint32_t* const block = PartBlock(p);
  const int32_t entries = std::min(kPartEntries, count - p * kPartEntries);
  const char* const text = reinterpret_cast<const char*>(block + 2 * static_cast<size_t>(entries));
  return text + block[2 * static_cast<size_t>(entry - p * kPartEntries) + static_cast<size_t>(which)];
}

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
    if (count != nullptr) *count = CountField(reinterpret_cast<const uint8_t*>(digits), key);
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
  if (!IndexEntries(buffer, size, count, kind, dictionary->offsets.get())) return nullptr;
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
  // The file is checked and its entries counted in its mapping; the text is
  // read in parts and indexed when the dictionary is first searched.
  {
    EngineFile file = OpenDataFile(path);
    if (!file) return nullptr;
    if (file->size == 0 || file->size >= static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return nullptr;
    FileMap map(file.get());
    if (map.get() != nullptr) {
      const TextLayout layout = LayoutOf(map.get(), map.size());
      const uint8_t* const text = map.get() + layout.at;
      int32_t count = layout.count;
      if (count < 0) count = GetLineNumber(reinterpret_cast<const char*>(text), layout.size);
      // As MakeTextDic refuses a text: no entry, more than the text could
      // end, or fewer entries than counted.
      if (count < 1 || static_cast<uint32_t>(count) > layout.size + 1 ||
          (EntryEndsAtLeast(text, layout.size, layout.key, kind) < count &&
           CountEntries(text, layout.size, layout.key, kind, count) < count)) {
        return nullptr;
      }
      EngineMemory<TextDic> dictionary = AllocateRecord<TextDic>();
      if (dictionary == nullptr) return nullptr;
      dictionary->count = count;
      dictionary->compare = static_cast<uint8_t>(compare);
      dictionary->kind = kind;
      dictionary->text_at = layout.at;
      dictionary->text_size = layout.size;
      dictionary->text_key = layout.key;
      dictionary->source = std::move(map);
      dictionary->file = std::move(file);
      return dictionary.release();
    }
  }
  // A file that cannot be mapped is read and indexed at once.
  uint32_t size = 0;
  int32_t count = -1;
  char* buffer = ETA_GetAsciiDBBuffer(path, &size, 1, &count);
  if (buffer == nullptr) return nullptr;
  return MakeTextDic(buffer, size, count, kind, compare);
}

void FreeTextDic(TextDic* dictionary) { FreeEngineRecord(dictionary); }

int32_t BinSearchTextDic(const TextDic* dictionary, const char* key) {
  if (dictionary == nullptr || key == nullptr || dictionary->count < 1) return -1;
  dictionary->Index();
  if (dictionary->unusable) return -1;
  // A dictionary indexed whole is read through its index directly: through
  // Key() every probe would pass the first-use guard again. One in parts
  // keeps the part of the last probe: the last probes of a search fall in
  // one part.
  const uint32_t* offsets = dictionary->offsets.get();
  const char* text = dictionary->buffer.get();
  const bool in_parts = offsets == nullptr;
  if (in_parts && dictionary->part_count == 0) return -1;
  int32_t part = -1;
  int32_t first = 0;  // the first entry of the part held
  int32_t lo = 0;
  int32_t hi = dictionary->count - 1;
  while (lo <= hi) {
    const int32_t mid = (lo + hi) / 2;
    if (in_parts && mid / TextDic::kPartEntries != part) {
      part = mid / TextDic::kPartEntries;
      first = part * TextDic::kPartEntries;
      offsets = dictionary->PartBlock(part);
      const int32_t entries = std::min(TextDic::kPartEntries, dictionary->count - first);
      text = reinterpret_cast<const char*>(offsets + 2 * static_cast<size_t>(entries));
    }
    const int32_t diff = Compare(dictionary, text + offsets[2 * static_cast<size_t>(mid - first)], key);
    if (diff == 0) return mid;
    if (diff < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return -1;
}

namespace {

// Indexes a dictionary in parts whole, as one text: sorting moves entries
// from one part to another.
void IndexWhole(TextDic& dictionary) {
  dictionary.Index();
  if (dictionary.offsets != nullptr) return;
  EngineMemory<char[]> text = AllocateZeroed<char>(dictionary.text_size + 2);
  EngineMemory<uint32_t[]> offsets = AllocateZeroed<uint32_t>(2 * static_cast<uint32_t>(dictionary.count));
  bool indexed = !dictionary.unusable && dictionary.part_count > 0 &&
                 ReadAt(dictionary.file.get(), dictionary.text_at, text.get(), dictionary.text_size);
  if (indexed) {
    Unshift(text.get(), reinterpret_cast<const uint8_t*>(text.get()), dictionary.text_size, dictionary.text_key);
    indexed = IndexEntries(text.get(), dictionary.text_size, dictionary.count, dictionary.kind, offsets.get());
  }
  if (!indexed) {
    // The file no longer gives the text: every entry is empty.
    dictionary.unusable = true;
    text = AllocateZeroed<char>(1);
    std::fill_n(offsets.get(), 2 * static_cast<size_t>(dictionary.count), 0u);
  }
  dictionary.buffer = std::move(text);
  dictionary.offsets = std::move(offsets);
}

}  // namespace

int32_t SortTextDic(TextDic* dictionary) {
  if (dictionary == nullptr) return 1;
  IndexWhole(*dictionary);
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
