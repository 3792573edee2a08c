// The owners of the engine's resources, one type per kind: the engine lock
// and the load lock held for a scope, engine files and engine memory. Files
// and memory owners are move-only: what one owns is closed or freed exactly
// once, on every path out of the scope that holds it, unless it is released
// into a record.
//
// Records keep what they own in EngineMemory fields, so that their free
// routine is FreeEngineRecord; records laid out for the engine's tables keep raw
// pointers, and the routines that create and free them build with these
// owners and hand the result over with release() once everything is in place.
#pragma once

#include <pthread.h>

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

#include "core/runtime/file_layer.h"
#include "core/runtime/memory.h"
#include "core/runtime/shared_state.h"

namespace qx {

// Holds the engine's one mutex, `_tfb_lock`, for a scope. The lock is not
// recursive: code that holds it calls nothing that takes it again.
class EngineLock {
 public:
  EngineLock() { pthread_mutex_lock(&_tfb_lock); }
  ~EngineLock() { pthread_mutex_unlock(&_tfb_lock); }
  EngineLock(const EngineLock&) = delete;
  EngineLock& operator=(const EngineLock&) = delete;
};

// Holds the load lock, `g_load_lock`, for a scope: the loads and unloads of
// voices run one at a time under it, and the few calls that read what a load
// writes outside the voice records wait for a running load. Taken before the
// engine lock, never while holding it; not recursive.
class LoadLock {
 public:
  LoadLock() { pthread_mutex_lock(&g_load_lock); }
  ~LoadLock() { pthread_mutex_unlock(&g_load_lock); }
  LoadLock(const LoadLock&) = delete;
  LoadLock& operator=(const LoadLock&) = delete;
};

// The family that opened a file, which is the family that closes it.
enum class FileFamily : uint8_t {
  kPositioned,  // TTS_fopen, TTS_fclose
  kPlain,       // TTS_Lopen, TTS_Lclose
  kText,        // ASCII_fopen, ASCII_fclose
};

struct FileCloser {
  FileFamily family = FileFamily::kPositioned;
  void operator()(TtsFile* file) const;
};

// An open engine file, closed by its family when the owner goes.
using EngineFile = std::unique_ptr<TtsFile, FileCloser>;

// Opens through one family; the owner holds null when the open failed.
EngineFile OpenPositionedFile(const char* path, const char* mode);
EngineFile OpenPlainFile(const char* path, const char* mode);
EngineFile OpenTextFile(const char* path, const char* mode);

// Takes over a file already open in `family` (null: nothing).
inline EngineFile AdoptFile(TtsFile* file, FileFamily family) { return EngineFile(file, FileCloser{family}); }

// Closes the file now and answers its family's close result (a writer that
// must know its data reached the file reads it); -1 when none was open.
int CloseFile(EngineFile& file);

// Frees a block of the memory hooks. A record whose fields own memory in
// turn is destroyed first, so that its owner fields free what they hold.
template <typename T>
struct MemoryFreer {
  void operator()(T* block) const {
    if constexpr (!std::is_trivially_destructible_v<T>) block->~T();
    ExternFree(block);
  }
};
// An array is freed as one block: its elements own nothing.
template <typename T>
struct MemoryFreer<T[]> {
  static_assert(std::is_trivially_destructible_v<T>, "the elements of an engine array own nothing");
  void operator()(T* block) const { ExternFree(block); }
};

// A block from the memory hooks, freed with ExternFree when the owner goes.
// A record's owning fields are of this type too: freeing the record frees
// what they hold.
template <typename T>
using EngineMemory = std::unique_ptr<T, MemoryFreer<T>>;

// `count` zeroed elements (ExternCalloc).
template <typename T>
EngineMemory<T[]> AllocateZeroed(uint32_t count) {
  return EngineMemory<T[]>(static_cast<T*>(ExternCalloc(count, sizeof(T))));
}

// One zeroed record (ExternCalloc); a record with owner fields is
// constructed in the block, with every field zero or empty.
template <typename T>
EngineMemory<T> AllocateRecord() {
  void* const block = ExternCalloc(1, sizeof(T));
  if constexpr (std::is_trivially_destructible_v<T>) {
    return EngineMemory<T>(static_cast<T*>(block));
  } else {
    return EngineMemory<T>(block != nullptr ? new (block) T() : nullptr);
  }
}

// Frees a record made by AllocateRecord, with what its owner fields hold;
// null is accepted. The free routine of a record whose fields are owners.
template <typename T>
void FreeEngineRecord(T* record) {
  const EngineMemory<T> owner(record);
}

// `bytes` bytes, not initialised (ExternMalloc, so 0 still gives a block).
template <typename T>
EngineMemory<T[]> AllocateBytes(int32_t bytes) {
  return EngineMemory<T[]>(static_cast<T*>(ExternMalloc(bytes)));
}

// A file's bytes mapped by TTS_map, unmapped when the owner goes.
class FileMap {
 public:
  FileMap() = default;
  // Maps the file (see TTS_map); empty when it cannot be mapped.
  explicit FileMap(const TtsFile* file)
      : bytes_(TTS_map(file)), size_(bytes_ != nullptr ? file->size : 0) {}
  ~FileMap() { TTS_unmap(bytes_, size_); }
  FileMap(FileMap&& other) noexcept : bytes_(other.bytes_), size_(other.size_) { other.bytes_ = nullptr; }
  FileMap& operator=(FileMap&& other) noexcept {
    if (this != &other) {
      TTS_unmap(bytes_, size_);
      bytes_ = other.bytes_;
      size_ = other.size_;
      other.bytes_ = nullptr;
    }
    return *this;
  }
  FileMap(const FileMap&) = delete;
  FileMap& operator=(const FileMap&) = delete;

  uint8_t* get() const { return bytes_; }
  uint32_t size() const { return size_; }
  // Hands the mapping over to a record, which unmaps it with TTS_unmap.
  uint8_t* release() {
    uint8_t* bytes = bytes_;
    bytes_ = nullptr;
    return bytes;
  }

 private:
  uint8_t* bytes_ = nullptr;
  uint32_t size_ = 0;
};

// A record released by its own free routine (which frees what the record
// points at, then the record), when the owner goes.
template <auto Free>
struct FreedBy {
  template <typename T>
  void operator()(T* record) const {
    Free(record);
  }
};
template <typename T, auto Free>
using RecordOwner = std::unique_ptr<T, FreedBy<Free>>;

}  // namespace qx
