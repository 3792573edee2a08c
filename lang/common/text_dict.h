// Sorted text dictionaries: entries one a line, "key" (kind 'L') or
// "key|value" (kind 'M'), read from plain text or from the counted container
// (the tagged container with a 10-byte entry count before its closing tag,
// the ".txt2" files). Loaded once and then searched without locks.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "core/runtime/owners.h"

namespace qx::eng {

struct TextDic {
  int32_t count;
  uint8_t compare;            // 'I' compares with zr_strcasecmp, else as unsigned bytes
  // A dictionary indexed whole: the text, with NULs written over the
  // entries' terminators, and per entry the offsets into it of its key and
  // of its value (for kind 'L' the key's).
  EngineMemory<char[]> buffer;
  EngineMemory<uint32_t[]> offsets;

  // A dictionary loaded from a file is checked whole at the load (its check
  // value and its entries) and indexed on first use: until then it keeps the
  // file's mapping and where its text lies in it, so that a load pays
  // nothing for a list that a text never consults.
  mutable FileMap source;
  uint32_t text_at = 0;    // the text's first byte in the file
  uint32_t text_size = 0;  // its length
  uint8_t text_key = 0;    // the counted container's key byte, 0 for plain text
  char kind = 'L';
  mutable std::once_flag indexed;
  // Set when the text no longer gave its entries at indexing (its file
  // changed under the mapping): every search then misses.
  mutable bool unusable = false;

  // A loaded dictionary is indexed in parts of kPartEntries entries: its
  // first use finds where each part's text starts (a pass over the mapping
  // that writes nothing), and a part is read from the file, copied and
  // indexed when an entry of it is first asked for. A search reads a few
  // parts only, so that the 30,000-word list no longer writes a copy of its
  // whole text and index into fresh pages at the first sentence end.
  static constexpr int32_t kPartEntries = 64;
  EngineFile file;                                      // open while parts are to be read
  mutable EngineMemory<uint32_t[]> part_starts;         // per part, then the text's end
  mutable EngineMemory<std::atomic<uint32_t*>[]> parts;  // each part's block, null until read
  mutable std::mutex part_lock;                         // held while a part is read
  mutable int32_t part_count = 0;

  TextDic() = default;
  TextDic(const TextDic&) = delete;
  TextDic& operator=(const TextDic&) = delete;
  ~TextDic();

  const char* Key(int32_t entry) const { return Field(entry, 0); }
  const char* Value(int32_t entry) const { return Field(entry, 1); }
  // The key (0) or the value (1) of an entry, indexing its part first if
  // this is its first use; "" in a dictionary whose text no longer gave it.
  const char* Field(int32_t entry, int which) const;
  // The same for a dictionary indexed (Index() called) in parts.
  const char* PartField(int32_t entry, int which) const;
  // The block of part p of a dictionary in parts, read first if this is its
  // first use: the offsets of its entries' keys and values (two an entry)
  // into its text, which follows them.
  const uint32_t* PartBlock(int32_t p) const;
  // Indexes the dictionary on its first use (see above).
  void Index() const;
};

// Bytes the counted container adds: two tags, the key byte, the count field.
inline constexpr uint32_t kCountedContainerOverhead = 17;
inline constexpr int kCountedContainerCountSize = 10;

// Reads a text dictionary "<folder>/<name>". Null when the file is missing,
// empty or fails its check, its entry count is 0, or the text holds fewer
// entries than its count. Indexed on first use.
TextDic* LoadTextDic(const char* folder, const char* name, char kind, char compare);
void FreeTextDic(TextDic* dictionary);
// A dictionary over a text read by ETA_GetAsciiDBBuffer (size bytes and a
// spare one), which it takes over (freed with it, or at once on failure);
// a count below 0 counts the lines.
TextDic* MakeTextDic(char* buffer, uint32_t size, int32_t count, char kind, char compare);

// The entry index of the key, or -1 (also for a null or empty dictionary).
int32_t BinSearchTextDic(const TextDic* dictionary, const char* key);

// Exchange sort of the entries by the compare flag, and its check (every key
// not greater than the next).
int32_t SortTextDic(TextDic* dictionary);
int32_t IsSortedTextDic(const TextDic* dictionary);

// The next field of an entry between *cursor and end (entry syntax: leading
// white space skipped, the field ends at NUL, line feed, carriage return or
// '|', trailing blanks and tabs dropped). Writes a NUL over the field's
// terminator, moves the cursor past it and returns the field; null past the
// end.
char* GetFieldFromTextDic(char** cursor, char* end);
char* MakeWordString_NewTPP(char** cursor, char* end);

// The number of line feeds, plus 1 when the text does not end with one.
int32_t GetLineNumber(const char* text, uint32_t length);

// Reads a text data file in either form into a new engine block: the
// text and its length, one spare byte when `terminator` is 1. *count is the
// container's entry count, or -1 for plain text. Null for a missing or empty
// file.
char* ETA_GetAsciiDBBuffer(const char* path, uint32_t* size, int32_t terminator, int32_t* count);

// Writes the counted container: the tag ("nlp" unless exactly three
// characters are given), the text shifted by the key byte (in the caller's
// buffer), the key byte, the count field and the tag. Returns 1 or -1.
int32_t ETA_PutAsciiDB(char* buffer, uint32_t size, const char* path, const char* tag, int32_t key,
                       int32_t count);

}  // namespace qx::eng
