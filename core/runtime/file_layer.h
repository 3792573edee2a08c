// The engine's file layer over POSIX descriptors. Data files are read with
// explicit offsets through the positioned family, which keeps a cached file
// position so that reading on from where the last read ended costs no seek;
// one process-wide mutex makes each positioned transfer indivisible because
// all channels of a voice share its open files. Synthesis reads voice data
// with TTS_fread_at instead: a read at an offset that leaves the descriptor
// and the cached position alone, so it needs no lock and channels reading
// the same file never wait for each other. A call appends to its own output
// file with TTS_fappend_own, also without the lock.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/runtime/shared_state.h"

struct TtsFile {
  FILE* stream;       // set only by ASCII_fopen
  int32_t fd;
  uint32_t position;  // cached offset of the next positioned transfer
  uint32_t size;      // file length when opened
  char mode[8];
  uint8_t write_failed;  // set once a write fell short or failed; kept until the close
  // The check-value trailer a file opened for reading ended in, taken off
  // its size (core/runtime/data_check.h): its scope (kNoCheckTrailer: none),
  // check value, and the seed its name gives.
  uint8_t check_scope;
  uint32_t check;
  uint64_t name_seed;
};

inline constexpr uint8_t kNoCheckTrailer = 0xFF;

// The byte-order flag, the engine's mutex and the database-size accounting
// are declared in core/runtime/shared_state.h.

// Positioned family (binary modes only).
TtsFile* TTS_fopen(const char* path, const char* mode);
int32_t TTS_fseek_fread(TtsFile* file, int32_t offset, int whence, void* destination,
                        uint32_t element_size, uint32_t count);
int32_t TTS_fseek_fwrite(TtsFile* file, int32_t offset, int whence, const void* source,
                         uint32_t element_size, uint32_t count);
int32_t TTS_FSEEK_FWRITE(TtsFile* file, int32_t offset, int whence, const void* source,
                         uint32_t element_size, uint32_t count);
// Appends `count` bytes at the end of a file of the positioned family that
// only the calling thread uses, such as a call's own output file: as
// TTS_fseek_fwrite(file, 0, SEEK_END, source, 1, count), without the engine
// lock, which keeps apart the files that channels share; the chunks of calls
// writing their files on several threads then never wait for each other.
int32_t TTS_fappend_own(TtsFile* file, const void* source, uint32_t count);
int TTS_fclose(TtsFile* file);
// Reads `count` elements of `element_size` bytes at byte `offset` of a file
// of the positioned family, as TTS_fseek_fread does at SEEK_SET (whole
// elements read; -1 for a failed read of single bytes, 0 for larger elements;
// converted on a big-endian host), without moving the descriptor or the
// cached position and without the engine lock. For files that are only read
// while it is in use (voice data after the load).
int32_t TTS_fread_at(const TtsFile* file, uint32_t offset, void* destination, uint32_t element_size,
                     uint32_t count);

// Plain family: the descriptor's current offset, no lock, no accounting.
TtsFile* TTS_Lopen(const char* path, const char* mode);
int32_t TTS_Lread(void* destination, uint32_t element_size, uint32_t count, TtsFile* file);
int32_t TTS_Lwrite(const void* source, uint32_t element_size, uint32_t count, TtsFile* file);
int32_t TTS_LWRITE(const void* source, uint32_t element_size, uint32_t count, TtsFile* file);
int32_t TTS_Lseek(TtsFile* file, int32_t offset, int whence);
int32_t TTS_Ltell(TtsFile* file);
int TTS_Lclose(TtsFile* file);

// Plain-text report files through stdio.
TtsFile* ASCII_fopen(const char* path, const char* mode);
int ASCII_fprintf(TtsFile* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
int ASCII_fclose(TtsFile* file);

// Which file an open handle reads or writes, and its length and last change
// as it stands, so that a failed output can be removed by its path once
// closed: only while the path still names that same regular file as it was
// left, never a device, a pipe or a file put at the path meanwhile.
struct TtsFileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t changed_ns = 0;
  bool regular = false;
};

// Closes a file that the caller wrote, of any family: 0 when every write
// reached the file (for a stdio stream, its buffer flushed as well) and the
// close succeeded, -1 when a write fell short or failed, or the close did.
// The handle is freed either way; null answers -1. `identity`, when given,
// receives the file's identity as it was left (TTS_Identity after the last
// write, before the close), or is left as it is when that cannot be told.
int TTS_CloseWritten(TtsFile* file, TtsFileIdentity* identity = nullptr);

// The identity of an open file as it stands (regular false when it cannot
// be told), and the removal of the file at `path` while it is still that
// file.
TtsFileIdentity TTS_Identity(const TtsFile* file);
void TTS_RemoveIdentified(const char* path, const TtsFileIdentity& identity);

// Copies count elements, reversing each one's bytes on a big-endian host.
// The copy without reversal is inline: the readers of data files call it for
// every field.
int SwapDataReversing(void* destination, const void* source, int32_t element_size, int32_t count);
inline int swapdata(void* destination, const void* source, int32_t element_size, int32_t count) {
  if (G_isbigendian == 0 && count >= 1 && element_size >= 1 && destination != nullptr && source != nullptr) {
    if (destination != source) {
      std::memmove(destination, source, static_cast<size_t>(element_size) * static_cast<size_t>(count));
    }
    return 1;
  }
  return SwapDataReversing(destination, source, element_size, count);
}

// Maps the `size` bytes a file of the positioned family had when it was
// opened, private to the process (writes stay in the process) and read from
// the page cache as they are touched, instead of reading them into a block.
// Null when the file is empty, has become shorter since it was opened, or
// cannot be mapped; the caller then reads it. Unmapped with TTS_unmap. The
// mappings lie together in one reserved range while it has room, which goes
// back to the system when the last of them is unmapped (one system call for
// the lot instead of one each).
uint8_t* TTS_map(const TtsFile* file);
void TTS_unmap(uint8_t* bytes, uint32_t size);

int PrepareDBAccess();
void UnprepareDBAccess();
int is_duplicate_file(const TtsFile* file);
const char* get_core_filename(const char* path);

namespace qx {

// Counts lseek calls made by the positioned family (tests check the cache).
uint64_t FileLayerSeekCountForTesting();

// The number of file handles closed so far. A handle's address can be taken
// by a new handle only after a close, so what was read through a handle while
// this count stayed the same was read from the same open file.
uint64_t FilesClosed();

}  // namespace qx
