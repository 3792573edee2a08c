/*
 * Loads the exception dictionary into memory and looks words up in it. LoadExceptionDic reads the
 * whole file and passes its bytes to ParseExceptionDic, which copies each group into its own block
 * through the bounds-checked Reader. The result hangs on the shared EtaTextAnalDic.exception,
 * which stays null after a failed load, so that searches find nothing. A search packs the text
 * into its key form and bisects the keys of one group.
 */
#include "lang/eng/analysis/exception_dict.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "core/runtime/data_check.h"
#include "core/runtime/file_layer.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/dict_key.h"
#include "lang/eng/analysis/tagger_dict.h"

namespace qx::eng {
namespace {

constexpr int kPathSize = 1024;
constexpr uint32_t kEntryHeader = 8;  // key length and value length
// The longest text SearchExceptionDic packs (the exception walk's key).
constexpr size_t kSearchTextMax = 150;

// A little-endian reader over the file's bytes that refuses to read past them.
class Reader {
 public:
  // position_ never exceeds size_, so size_ - position_ cannot wrap. The reads compare against
  // that remainder, as position_ + count could overflow on a damaged length.
  Reader(const uint8_t* bytes, uint32_t size) : bytes_(bytes), size_(size) {}
  bool Word(uint32_t* value) {
    if (size_ - position_ < 4) return false;
    const uint8_t* p = bytes_ + position_;
    *value = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
             static_cast<uint32_t>(p[3]) << 24;
    position_ += 4;
    return true;
  }
  // Hands out a pointer into the file's bytes, not a copy; it is good only as long as that buffer.
  bool Bytes(uint32_t count, const uint8_t** at) {
    if (size_ - position_ < count) return false;
    *at = bytes_ + position_;
    position_ += count;
    return true;
  }
  uint32_t Remaining() const { return size_ - position_; }

 private:
  const uint8_t* bytes_;
  uint32_t size_;
  uint32_t position_ = 0;
};

// Reads one group's entries into `group`; false when they run past the end.
bool ReadGroup(Reader& reader, uint32_t count, ExceptionGroup* group) {
  // Every entry takes at least its two lengths: a count beyond that is damage.
  if (count > reader.Remaining() / kEntryHeader) return false;
  // A first pass finds the block size without copying.
  Reader probe = reader;
  // Summed in 64 bits because damaged 32-bit lengths could wrap a smaller total. Each entry adds
  // its two lengths and two NULs: a key of 3 bytes and a value of 5 take 10.
  uint64_t block_size = 0;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t key_length = 0;
    uint32_t value_length = 0;
    const uint8_t* skipped = nullptr;
    if (!probe.Word(&key_length) || !probe.Word(&value_length) || !probe.Bytes(key_length, &skipped) ||
        !probe.Bytes(value_length, &skipped)) {
      return false;
    }
    block_size += static_cast<uint64_t>(key_length) + value_length + 2;
  }
  if (block_size > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
  group->count = static_cast<int32_t>(count);
  // Both arrays hold pointers into the block, so the three must be kept and freed together.
  // Entries stay in file order, and SearchExceptionDicIn relies on that order being sorted.
  group->keys = AllocateZeroed<char*>(count);
  group->values = AllocateZeroed<char*>(count);
  group->block = AllocateBytes<char>(static_cast<int32_t>(block_size));
  char* cursor = group->block.get();
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t key_length = 0;
    uint32_t value_length = 0;
    const uint8_t* key = nullptr;
    const uint8_t* value = nullptr;
    // The results need no check, since the first pass made the same reads on a copy of the reader.
    // This pass moves the caller's reader on to the next group.
    reader.Word(&key_length);
    reader.Word(&value_length);
    reader.Bytes(key_length, &key);
    reader.Bytes(value_length, &value);
    group->keys[i] = cursor;
    std::memcpy(cursor, key, key_length);
    cursor[key_length] = '\0';
    cursor += key_length + 1;
    group->values[i] = cursor;
    std::memcpy(cursor, value, value_length);
    cursor[value_length] = '\0';
    cursor += value_length + 1;
  }
  return true;
}

}  // namespace

// The caller owns the returned record and frees it with FreeExceptionDicRecord. Keys and values
// are copied, so the bytes may be released afterwards.
ExceptionDic* ParseExceptionDic(const uint8_t* bytes, uint32_t size) {
  if (bytes == nullptr) return nullptr;
  Reader reader(bytes, size);
  uint32_t first = 0;
  uint32_t last = 0;
  // The bound on last comes before last sizes the seen table and before group numbers index the
  // groups array.
  if (!reader.Word(&first) || !reader.Word(&last) || last > kMaxExceptionGroup) return nullptr;
  EngineMemory<ExceptionDic> owner = AllocateRecord<ExceptionDic>();
  ExceptionDic* const dictionary = owner.get();
  if (dictionary == nullptr) return nullptr;
  dictionary->first = first;
  dictionary->last = last;
  const EngineMemory<uint8_t[]> seen = AllocateZeroed<uint8_t>(last + 1);
  if (seen == nullptr) return nullptr;
  bool ok = false;
  // Groups may come in any order, but reading stops with success at the group numbered last. That
  // group must therefore be present and come at the end; bytes after it are ignored.
  for (;;) {
    uint32_t number = 0;
    uint32_t count = 0;
    if (!reader.Word(&number) || !reader.Word(&count) || number > last || seen[number] != 0) break;
    seen[number] = 1;
    if (!ReadGroup(reader, count, &dictionary->groups[number])) break;
    if (number == last) {
      ok = true;
      break;
    }
  }
  return ok ? owner.release() : nullptr;
}

void FreeExceptionDicRecord(ExceptionDic* dictionary) { FreeEngineRecord(dictionary); }

int32_t LoadExceptionDic(const char* folder) {
  // The old dictionary goes first, so a failed load leaves none rather than the previous one.
  FreeExceptionDic();
  char path[kPathSize];
  // snprintf returns the length it wanted to write, so a path of 1024 characters or more is
  // refused instead of being opened cut short.
  if (folder == nullptr || std::snprintf(path, sizeof path, "%s/exceptdict", folder) >= static_cast<int>(sizeof path)) {
    return -1;
  }
  EngineFile file = OpenDataFile(path);
  if (file == nullptr) return -1;
  const uint32_t size = file->size;
  if (size >= static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return -1;
  const EngineMemory<uint8_t[]> bytes = AllocateBytes<uint8_t>(static_cast<int32_t>(size));
  // An empty file skips the read and then fails in ParseExceptionDic, which finds no header.
  const bool read =
      size == 0 || TTS_fseek_fread(file.get(), 0, SEEK_SET, bytes.get(), 1, size) == static_cast<int32_t>(size);
  file.reset();
  EtaTextAnalDic.exception = read ? ParseExceptionDic(bytes.get(), size) : nullptr;
  return EtaTextAnalDic.exception != nullptr ? 1 : -1;
}

const char* SearchExceptionDicIn(const ExceptionDic* dictionary, const char* text, int32_t group) {
  if (dictionary == nullptr || text == nullptr || group < 0) return nullptr;
  const auto number = static_cast<uint32_t>(group);
  if (number < dictionary->first || number > dictionary->last) return nullptr;
  const ExceptionGroup& entries = dictionary->groups[number];
  if (entries.count < 1) return nullptr;
  // Packing never lengthens a text, so 150 bytes and a NUL suffice. Longer text is cut and looked
  // up by its first 150 bytes.
  char key[kSearchTextMax + 1];
  PackDictKey(std::string_view(text, strnlen(text, kSearchTextMax)), key);
  int32_t lo = 0;
  int32_t hi = entries.count - 1;
  while (lo <= hi) {
    // The sum cannot overflow: each entry takes at least 2 bytes of a block below 2^31, so there
    // are fewer than 2^30 entries.
    const int32_t mid = (lo + hi) / 2;
    // Packed pairs are bytes above 0x7F, so the file's sort order and this comparison must agree
    // on how such bytes rank.
    const int32_t diff = zr_strcmp(entries.keys[mid], key);
    // The value belongs to the dictionary and is valid until it is freed or another is loaded.
    if (diff == 0) return entries.values[mid];
    if (diff < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return nullptr;
}

const char* SearchExceptionDic(const char* text, int32_t group) {
  return SearchExceptionDicIn(EtaTextAnalDic.exception, text, group);
}

void FreeExceptionDic() {
  FreeExceptionDicRecord(EtaTextAnalDic.exception);
  EtaTextAnalDic.exception = nullptr;
}

}  // namespace qx::eng
