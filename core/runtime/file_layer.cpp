#include "core/runtime/file_layer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>

#include "core/runtime/data_check.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"

// Settled at static initialisation from the host's byte order, so that a
// program that reads data files without a load call first (the object
// modules' clients) reads them right.
int32_t G_isbigendian = std::endian::native == std::endian::big ? 1 : 0;
pthread_mutex_t _tfb_lock = PTHREAD_MUTEX_INITIALIZER;

uint32_t gDbFileSize[kDbFileSizeCapacity];
int32_t gDbFileIdx = 0;
uint32_t gDbSizeLocal = 0;
uint32_t gDbSizeCommon = 0;

namespace qx {

std::atomic<uint64_t> g_positioned_seeks{0};
std::atomic<uint64_t> g_files_closed{0};

// The reserved address range that TTS_map places file mappings in, one
// after another, and that is given back whole, with one system call, when
// the last mapping placed in it is released. Every unmapping flushes the
// process's address translations, and under a hypervisor that costs about
// half a millisecond: an unload that unmapped each of its dictionaries, and
// a load that unmapped each index file it had read, paid that each time.
// A mapping released while others remain stays in place until then (its
// pages are the file's, clean, and the range bounds them); one that does
// not fit in what is left is made outside the range and unmapped alone.
struct MapRegion {
  std::mutex mutex;
  uint8_t* base = nullptr;  // null until the first placement after a reset
  size_t used = 0;          // bytes from `base` that placements took
  int32_t live = 0;         // placed and not yet released
  // A placement that failed may have left its range unreserved, and
  // another mapping may then take it: no placement after that one, and the
  // reset spares the range.
  uint8_t* hole = nullptr;
  size_t hole_size = 0;
};
constinit MapRegion g_map_region;

namespace {

// Positions and lengths are 32-bit and files stay below 2^31 bytes; a single
// transfer is limited the same way so that its element count fits the result.
constexpr uint64_t kMaxOffset = INT32_MAX;
// A cached position that no SEEK_SET offset can equal: the next positioned
// transfer seeks.
constexpr uint32_t kUnknownPosition = UINT32_MAX;
constexpr mode_t kCreateMode = 0644;
constexpr size_t kModeCapacity = sizeof(TtsFile::mode);

struct ModeFlags {
  std::string_view text;
  int flags;
};

constexpr int kCreateWrite = O_CREAT | O_TRUNC;
constexpr int kCreateAppend = O_CREAT | O_APPEND;

constexpr std::array kBinaryModes{
    ModeFlags{"rb", O_RDONLY},
    ModeFlags{"rb+", O_RDWR},
    ModeFlags{"wb", O_WRONLY | kCreateWrite},
    ModeFlags{"wb+", O_RDWR | kCreateWrite},
    ModeFlags{"ab", O_WRONLY | kCreateAppend},
    ModeFlags{"ab+", O_RDWR | kCreateAppend},
};

constexpr std::array kPlainModes{
    ModeFlags{"r", O_RDONLY},
    ModeFlags{"rt", O_RDONLY},
    ModeFlags{"rb", O_RDONLY},
    ModeFlags{"r+", O_RDWR},
    ModeFlags{"rt+", O_RDWR},
    ModeFlags{"rb+", O_RDWR},
    ModeFlags{"w", O_WRONLY | kCreateWrite},
    ModeFlags{"wt", O_WRONLY | kCreateWrite},
    ModeFlags{"wb", O_WRONLY | kCreateWrite},
    ModeFlags{"w+", O_RDWR | kCreateWrite},
    ModeFlags{"wt+", O_RDWR | kCreateWrite},
    ModeFlags{"wb+", O_RDWR | kCreateWrite},
    ModeFlags{"a", O_WRONLY | kCreateAppend},
    ModeFlags{"at", O_WRONLY | kCreateAppend},
    ModeFlags{"ab", O_WRONLY | kCreateAppend},
    ModeFlags{"a+", O_RDWR | kCreateAppend},
    ModeFlags{"at+", O_RDWR | kCreateAppend},
    ModeFlags{"ab+", O_RDWR | kCreateAppend},
};

// The open flags of a mode text, or -1 when the table does not accept it.
template <size_t N>
int FlagsOf(const std::array<ModeFlags, N>& table, const char* mode) {
  if (mode == nullptr) return -1;
  const auto found = std::find_if(
      table.begin(), table.end(),
      [text = std::string_view(mode)](const ModeFlags& entry) { return entry.text == text; });
  return found == table.end() ? -1 : found->flags;
}

TtsFile* NewHandle() {
  auto* file = static_cast<TtsFile*>(ExternMalloc(sizeof(TtsFile)));
  *file = TtsFile{};
  file->fd = -1;
  file->check_scope = kNoCheckTrailer;
  return file;
}

// A file opened only for reading that ends in a check-value trailer: the
// trailer is taken off the size every reader sees, and kept for the loaders
// that verify it.
void TakeCheckTrailer(TtsFile* file, const char* path, int flags) {
  if ((flags & O_ACCMODE) != O_RDONLY || file->size < kCheckTrailerSize) return;
  std::array<uint8_t, kCheckTrailerSize> tail{};
  const auto at = static_cast<off_t>(file->size - kCheckTrailerSize);
  if (pread(file->fd, tail.data(), tail.size(), at) != static_cast<ssize_t>(tail.size())) return;
  DataTrailer trailer{};
  if (!ParseDataTrailer(tail, file->size, &trailer)) return;
  file->size = trailer.length;
  file->check_scope = static_cast<uint8_t>(trailer.scope);
  file->check = trailer.check;
  file->name_seed = DataNameSeed(path);
}

// Opens the descriptor and measures the file, leaving the descriptor at 0.
// A file whose end cannot be found or lies beyond the 32-bit positions is
// refused. The open does not wait (a FIFO would hold it until its other end
// is opened); a mode that opens an existing file without creating it takes
// regular files only, so a FIFO, folder or device among the data files is
// refused at once.
TtsFile* OpenDescriptor(const char* path, int flags) {
  if (path == nullptr || path[0] == '\0' || flags < 0) return nullptr;
  const bool creates = (flags & O_CREAT) != 0;
  const int fd = creates ? open(path, flags | O_NONBLOCK, kCreateMode) : open(path, flags | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat status {};
  if (fstat(fd, &status) != 0 || (!creates && !S_ISREG(status.st_mode))) {
    close(fd);
    return nullptr;
  }
  // A regular file (every data file) ignores the non-blocking flag, its size
  // is the one measured and a new descriptor stands at 0: two system calls.
  // Anything else a creating mode opened is measured by seeking.
  off_t end = status.st_size;
  if (!S_ISREG(status.st_mode)) {
    const int status_flags = fcntl(fd, F_GETFL);
    end = status_flags < 0 || fcntl(fd, F_SETFL, status_flags & ~O_NONBLOCK) != 0 ? -1 : lseek(fd, 0, SEEK_END);
    if (end >= 0 && lseek(fd, 0, SEEK_SET) != 0) end = -1;
  }
  if (end < 0 || static_cast<uint64_t>(end) > kMaxOffset) {
    close(fd);
    return nullptr;
  }
  TtsFile* file = NewHandle();
  file->fd = fd;
  file->size = static_cast<uint32_t>(end);
  if (S_ISREG(status.st_mode)) TakeCheckTrailer(file, path, flags);
  return file;
}

// Counts a data file's size once per distinct size, up to the table's capacity.
bool CountSize(uint32_t size) {
  if (gDbFileIdx < 0) return false;
  const auto used = gDbFileSize + std::min(gDbFileIdx, kDbFileSizeCapacity);
  if (gDbFileIdx >= kDbFileSizeCapacity || std::find(gDbFileSize, used, size) != used) {
    return false;
  }
  gDbFileSize[gDbFileIdx++] = size;
  return true;
}

// The byte count of a transfer, or 0 when the element size is 0 or the run
// passes the 32-bit limit (such a transfer moves nothing).
size_t TransferBytes(uint32_t element_size, uint32_t count) {
  const uint64_t bytes = uint64_t{element_size} * count;
  return element_size == 0 || bytes > kMaxOffset ? 0 : static_cast<size_t>(bytes);
}

// Whole elements of a transfer that moved `moved` bytes; a failed transfer
// (-1) gives -1 for single bytes and 0 for larger elements.
int32_t WholeElements(ssize_t moved, uint32_t element_size) {
  return static_cast<int32_t>(moved / static_cast<ssize_t>(element_size));
}

// Reads until `bytes` are in, the file ends or an error comes; -1 when the
// first read fails. The destination is backed first: a large read lands in a
// block just allocated.
ssize_t ReadFully(int fd, void* destination, size_t bytes) {
  PrepareToFill(destination, bytes);
  auto* out = static_cast<char*>(destination);
  size_t done = 0;
  while (done < bytes) {
    const ssize_t got = read(fd, out + done, bytes - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

// As ReadFully, at an offset, leaving the descriptor's offset alone.
ssize_t ReadFullyAt(int fd, void* destination, size_t bytes, uint64_t offset) {
  PrepareToFill(destination, bytes);
  auto* out = static_cast<char*>(destination);
  size_t done = 0;
  while (done < bytes) {
    const ssize_t got = pread(fd, out + done, bytes - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

ssize_t WriteFully(int fd, const void* source, size_t bytes) {
  const auto* in = static_cast<const char*>(source);
  size_t done = 0;
  while (done < bytes) {
    const ssize_t put = write(fd, in + done, bytes - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
    if (put == 0) break;
    done += static_cast<size_t>(put);
  }
  return static_cast<ssize_t>(done);
}

// Writes each element with its bytes reversed, one write per element.
ssize_t WriteReversed(int fd, const void* source, uint32_t element_size, uint32_t count) {
  const auto* in = static_cast<const unsigned char*>(source);
  std::array<unsigned char, 16> scratch{};
  size_t done = 0;
  for (uint32_t i = 0; i < count; ++i, in += element_size) {
    std::reverse_copy(in, in + element_size, scratch.begin());
    const ssize_t put = WriteFully(fd, scratch.data(), element_size);
    if (put < 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
    done += static_cast<size_t>(put);
    if (put < static_cast<ssize_t>(element_size)) break;
  }
  return static_cast<ssize_t>(done);
}

bool IsReversedSize(uint32_t element_size) { return element_size >= 2 && element_size <= 8; }

off_t CountedSeek(int fd, off_t offset, int whence) {
  g_positioned_seeks.fetch_add(1, std::memory_order_relaxed);
  return lseek(fd, offset, whence);
}

// Brings the descriptor to the transfer's start, skipping the seek when a
// SEEK_SET offset equals the cached position. False when the seek fails or
// lands beyond the 32-bit positions; the cache then holds the real offset or
// a value that forces the next seek.
bool SeekForTransfer(TtsFile* file, int32_t offset, int whence) {
  if (whence == SEEK_SET && offset >= 0 && static_cast<uint32_t>(offset) == file->position) {
    return true;
  }
  // A seek answers the offset it reached; only a failed one leaves the
  // offset to be asked for.
  const off_t reached = CountedSeek(file->fd, offset, whence);
  const bool moved = reached >= 0;
  const off_t real = moved ? reached : CountedSeek(file->fd, 0, SEEK_CUR);
  const bool representable = real >= 0 && static_cast<uint64_t>(real) <= kMaxOffset;
  file->position = representable ? static_cast<uint32_t>(real) : kUnknownPosition;
  return moved && representable;
}

// Advances the cached position past a transfer. In append mode every write
// lands at the end whatever the offset, so the real offset is read back.
void AdvanceAfterTransfer(TtsFile* file, ssize_t moved, bool wrote) {
  if (wrote && file->mode[0] == 'a') {
    const off_t real = CountedSeek(file->fd, 0, SEEK_CUR);
    file->position = real >= 0 && static_cast<uint64_t>(real) <= kMaxOffset
                         ? static_cast<uint32_t>(real)
                         : kUnknownPosition;
    return;
  }
  if (moved > 0) file->position += static_cast<uint32_t>(moved);
}

// Which files a positioned transfer may meet in other threads.
enum class Sharing {
  kShared,   // voice data and the like: every channel of a voice has them
  kOwnFile,  // a call's own output, used by that call's thread alone
};

// The bytes of a read of `bytes` at `offset` that lie in the file's content:
// a file that ended in a check-value trailer is read only up to it.
size_t ContentBytes(const TtsFile* file, uint64_t offset, size_t bytes) {
  if (file->check_scope == kNoCheckTrailer) return bytes;
  return offset >= file->size ? 0 : std::min<size_t>(bytes, file->size - offset);
}

template <typename Transfer>
int32_t PositionedTransfer(TtsFile* file, int32_t offset, int whence, uint32_t element_size,
                           uint32_t count, bool writes, Transfer transfer, Sharing sharing = Sharing::kShared) {
  if (file == nullptr) return 0;
  const size_t bytes = TransferBytes(element_size, count);
  if (element_size == 0 || (bytes == 0 && count != 0)) return 0;
  std::optional<EngineLock> lock;
  if (sharing == Sharing::kShared) lock.emplace();
  if (!SeekForTransfer(file, offset, whence)) return WholeElements(-1, element_size);
  const ssize_t moved = transfer(writes ? bytes : ContentBytes(file, file->position, bytes));
  if (writes && moved != static_cast<ssize_t>(bytes)) file->write_failed = 1;
  AdvanceAfterTransfer(file, moved, writes);
  return WholeElements(moved, element_size);
}


// The size of the reserved range, and the page size placements round to.
constexpr size_t kMapRegionBytes = size_t{64} << 20;

size_t PageRounded(size_t bytes) {
  static const auto kPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return (bytes + kPage - 1) / kPage * kPage;
}

bool InRegion(const MapRegion& region, const uint8_t* bytes) {
  const auto at = reinterpret_cast<uintptr_t>(bytes);
  const auto base = reinterpret_cast<uintptr_t>(region.base);
  return region.base != nullptr && at >= base && at - base < kMapRegionBytes;
}

// Gives the whole range back (all but a failed placement's range) and
// starts afresh. The caller holds the region's mutex.
void ResetRegionLocked(MapRegion& region) {
  if (region.base == nullptr) return;
  if (region.hole == nullptr) {
    munmap(region.base, kMapRegionBytes);
  } else {
    uint8_t* const after_hole = region.hole + region.hole_size;
    if (region.hole > region.base) munmap(region.base, static_cast<size_t>(region.hole - region.base));
    const size_t rest = kMapRegionBytes - static_cast<size_t>(after_hole - region.base);
    if (rest > 0) munmap(after_hole, rest);
  }
  region.base = nullptr;
  region.used = 0;
  region.live = 0;
  region.hole = nullptr;
  region.hole_size = 0;
}

// Maps `size` bytes of the file at the next free place of the range; null
// when it does not fit or cannot be placed there.
uint8_t* PlaceInRegion(int fd, size_t size) {
  MapRegion& region = g_map_region;
  const size_t span = PageRounded(size);
  const std::lock_guard lock(region.mutex);
  if (region.hole != nullptr || span > kMapRegionBytes - region.used) return nullptr;
  if (region.base == nullptr) {
    void* reserved = mmap(nullptr, kMapRegionBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED) return nullptr;
    region.base = static_cast<uint8_t*>(reserved);
  }
  uint8_t* const at = region.base + region.used;
  if (mmap(at, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, fd, 0) == MAP_FAILED) {
    region.hole = at;
    region.hole_size = span;
    if (region.live == 0) ResetRegionLocked(region);
    return nullptr;
  }
  region.used += span;
  ++region.live;
  return at;
}

// Releases a mapping placed in the range: the range goes back with the last
// one. False when `bytes` is not in the range.
bool ReleaseFromRegion(const uint8_t* bytes) {
  MapRegion& region = g_map_region;
  const std::lock_guard lock(region.mutex);
  if (!InRegion(region, bytes)) return false;
  if (--region.live == 0) ResetRegionLocked(region);
  return true;
}

}  // namespace

uint64_t FileLayerSeekCountForTesting() {
  return g_positioned_seeks.load(std::memory_order_relaxed);
}

uint64_t FilesClosed() { return g_files_closed.load(std::memory_order_seq_cst); }

}  // namespace qx

TtsFile* TTS_fopen(const char* path, const char* mode) {
  TtsFile* file = qx::OpenDescriptor(path, qx::FlagsOf(qx::kBinaryModes, mode));
  if (file == nullptr) return nullptr;
  std::strncpy(file->mode, mode, sizeof(file->mode) - 1);
  if (mode[0] == 'r' && qx::CountSize(file->size)) gDbSizeLocal += file->size;
  return file;
}

int32_t TTS_fseek_fread(TtsFile* file, int32_t offset, int whence, void* destination,
                        uint32_t element_size, uint32_t count) {
  return qx::PositionedTransfer(
      file, offset, whence, element_size, count, false, [&](size_t bytes) {
        const ssize_t got = qx::ReadFully(file->fd, destination, bytes);
        if (G_isbigendian != 0 && bytes > 0) {
          swapdata(destination, destination, static_cast<int32_t>(element_size),
                   static_cast<int32_t>(count));
        }
        return got;
      });
}

int32_t TTS_fread_at(const TtsFile* file, uint32_t offset, void* destination, uint32_t element_size,
                     uint32_t count) {
  if (file == nullptr) return 0;
  const size_t bytes = qx::TransferBytes(element_size, count);
  if (element_size == 0 || (bytes == 0 && count != 0)) return 0;
  if (offset > qx::kMaxOffset) return qx::WholeElements(-1, element_size);
  const ssize_t got = qx::ReadFullyAt(file->fd, destination, qx::ContentBytes(file, offset, bytes), offset);
  if (G_isbigendian != 0 && bytes > 0) {
    swapdata(destination, destination, static_cast<int32_t>(element_size), static_cast<int32_t>(count));
  }
  return qx::WholeElements(got, element_size);
}

uint8_t* TTS_map(const TtsFile* file) {
  if (file == nullptr || file->size == 0) return nullptr;
  struct stat now {};
  if (fstat(file->fd, &now) != 0 || now.st_size < static_cast<off_t>(file->size)) return nullptr;
  if (uint8_t* placed = qx::PlaceInRegion(file->fd, file->size)) return placed;
  void* bytes = mmap(nullptr, file->size, PROT_READ | PROT_WRITE, MAP_PRIVATE, file->fd, 0);
  return bytes != MAP_FAILED ? static_cast<uint8_t*>(bytes) : nullptr;
}

void TTS_unmap(uint8_t* bytes, uint32_t size) {
  if (bytes == nullptr || size == 0 || qx::ReleaseFromRegion(bytes)) return;
  munmap(bytes, size);
}

int32_t TTS_fseek_fwrite(TtsFile* file, int32_t offset, int whence, const void* source,
                         uint32_t element_size, uint32_t count) {
  return qx::PositionedTransfer(file, offset, whence, element_size, count, true, [&](size_t bytes) {
    return qx::WriteFully(file->fd, source, bytes);
  });
}

int32_t TTS_fappend_own(TtsFile* file, const void* source, uint32_t count) {
  return qx::PositionedTransfer(
      file, 0, SEEK_END, 1, count, true, [&](size_t bytes) { return qx::WriteFully(file->fd, source, bytes); },
      qx::Sharing::kOwnFile);
}

int32_t TTS_FSEEK_FWRITE(TtsFile* file, int32_t offset, int whence, const void* source,
                         uint32_t element_size, uint32_t count) {
  return qx::PositionedTransfer(file, offset, whence, element_size, count, true, [&](size_t bytes) {
    return qx::IsReversedSize(element_size)
               ? qx::WriteReversed(file->fd, source, element_size, count)
               : qx::WriteFully(file->fd, source, bytes);
  });
}

int TTS_fclose(TtsFile* file) {
  if (file == nullptr) return -1;
  const int result = close(file->fd);
  ExternFree(file);
  qx::g_files_closed.fetch_add(1, std::memory_order_seq_cst);
  return result;
}

TtsFile* TTS_Lopen(const char* path, const char* mode) {
  return qx::OpenDescriptor(path, qx::FlagsOf(qx::kPlainModes, mode));
}

int32_t TTS_Lread(void* destination, uint32_t element_size, uint32_t count, TtsFile* file) {
  const size_t bytes = qx::TransferBytes(element_size, count);
  if (file == nullptr || bytes == 0) return 0;
  const ssize_t got = qx::ReadFully(file->fd, destination, bytes);
  if (G_isbigendian != 0) {
    swapdata(destination, destination, static_cast<int32_t>(element_size),
             static_cast<int32_t>(count));
  }
  return qx::WholeElements(got, element_size);
}

int32_t TTS_Lwrite(const void* source, uint32_t element_size, uint32_t count, TtsFile* file) {
  const size_t bytes = qx::TransferBytes(element_size, count);
  if (file == nullptr || bytes == 0) return 0;
  const ssize_t put = qx::WriteFully(file->fd, source, bytes);
  if (put != static_cast<ssize_t>(bytes)) file->write_failed = 1;
  return qx::WholeElements(put, element_size);
}

int32_t TTS_LWRITE(const void* source, uint32_t element_size, uint32_t count, TtsFile* file) {
  const size_t bytes = qx::TransferBytes(element_size, count);
  if (file == nullptr || bytes == 0) return 0;
  const ssize_t put = qx::IsReversedSize(element_size)
                          ? qx::WriteReversed(file->fd, source, element_size, count)
                          : qx::WriteFully(file->fd, source, bytes);
  if (put != static_cast<ssize_t>(bytes)) file->write_failed = 1;
  return qx::WholeElements(put, element_size);
}

int32_t TTS_Lseek(TtsFile* file, int32_t offset, int whence) {
  if (file == nullptr) return -1;
  return lseek(file->fd, offset, whence) < 0 ? -1 : 0;
}

int32_t TTS_Ltell(TtsFile* file) {
  if (file == nullptr) return -1;
  return static_cast<int32_t>(lseek(file->fd, 0, SEEK_CUR));
}

int TTS_Lclose(TtsFile* file) { return TTS_fclose(file); }

TtsFile* ASCII_fopen(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr || std::strlen(mode) >= qx::kModeCapacity) {
    return nullptr;
  }
  FILE* stream = std::fopen(path, mode);
  if (stream == nullptr) return nullptr;
  TtsFile* file = qx::NewHandle();
  file->stream = stream;
  std::strncpy(file->mode, mode, sizeof(file->mode) - 1);
  return file;
}

int ASCII_fprintf(TtsFile* file, const char* format, ...) {
  if (file == nullptr || file->stream == nullptr) return -1;
  va_list arguments;
  va_start(arguments, format);
  const int result = std::vfprintf(file->stream, format, arguments);
  va_end(arguments);
  if (result < 0) file->write_failed = 1;
  return result;
}

int ASCII_fclose(TtsFile* file) {
  if (file == nullptr) return 1;
  if (file->stream != nullptr) std::fclose(file->stream);
  ExternFree(file);
  qx::g_files_closed.fetch_add(1, std::memory_order_seq_cst);
  return 1;
}

int TTS_CloseWritten(TtsFile* file, TtsFileIdentity* identity) {
  if (file == nullptr) return -1;
  bool written = file->write_failed == 0;
  if (file->stream != nullptr) {
    // The stream holds what it has not written yet: a full disk shows when
    // it is flushed at the latest.
    written = std::fflush(file->stream) == 0 && std::ferror(file->stream) == 0 && written;
    if (identity != nullptr) {
      const TtsFileIdentity left = TTS_Identity(file);
      if (left.regular) *identity = left;
    }
    written = std::fclose(file->stream) == 0 && written;
    ExternFree(file);
    qx::g_files_closed.fetch_add(1, std::memory_order_seq_cst);
    return written ? 0 : -1;
  }
  if (identity != nullptr) {
    const TtsFileIdentity left = TTS_Identity(file);
    if (left.regular) *identity = left;
  }
  return TTS_fclose(file) == 0 && written ? 0 : -1;
}

TtsFileIdentity TTS_Identity(const TtsFile* file) {
  TtsFileIdentity identity;
  if (file == nullptr) return identity;
  const int fd = file->stream != nullptr ? fileno(file->stream) : file->fd;
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0) return identity;
  identity.device = static_cast<uint64_t>(status.st_dev);
  identity.inode = static_cast<uint64_t>(status.st_ino);
  identity.size = static_cast<int64_t>(status.st_size);
  identity.changed_ns = int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec;
  identity.regular = S_ISREG(status.st_mode);
  return identity;
}

void TTS_RemoveIdentified(const char* path, const TtsFileIdentity& identity) {
  if (path == nullptr || !identity.regular) return;
  struct stat named {};
  if (lstat(path, &named) != 0 || !S_ISREG(named.st_mode)) return;
  // A file made at the path since may reuse the number of the one removed:
  // its length and last change tell them apart.
  const int64_t changed = int64_t{named.st_mtim.tv_sec} * 1000000000 + named.st_mtim.tv_nsec;
  if (static_cast<uint64_t>(named.st_dev) != identity.device || static_cast<uint64_t>(named.st_ino) != identity.inode ||
      static_cast<int64_t>(named.st_size) != identity.size || changed != identity.changed_ns) {
    return;
  }
  unlink(path);
}

int SwapDataReversing(void* destination, const void* source, int32_t element_size, int32_t count) {
  if (count < 1 || element_size < 1 || destination == nullptr || source == nullptr) return 1;
  const size_t bytes = static_cast<size_t>(element_size) * static_cast<size_t>(count);
  const bool reverse = G_isbigendian != 0 && element_size % 2 == 0 && element_size <= 8;
  if (!reverse) {
    if (destination != source) std::memmove(destination, source, bytes);
    return 1;
  }
  const auto* in = static_cast<const unsigned char*>(source);
  auto* out = static_cast<unsigned char*>(destination);
  std::array<unsigned char, 8> scratch{};
  for (int32_t i = 0; i < count; ++i) {
    const size_t at = static_cast<size_t>(i) * static_cast<size_t>(element_size);
    std::reverse_copy(in + at, in + at + element_size, scratch.begin());
    std::memcpy(out + at, scratch.data(), static_cast<size_t>(element_size));
  }
  return 1;
}

int PrepareDBAccess() { return 1; }

void UnprepareDBAccess() {}

int is_duplicate_file(const TtsFile* file) {
  if (file == nullptr) return 1;
  return qx::CountSize(file->size) ? 0 : 1;
}

const char* get_core_filename(const char* path) {
  if (path == nullptr) return "";
  const char* name = nullptr;
  for (const char* at = path; *at != '\0'; ++at) {
    if (*at == '/' || *at == '\\') name = at + 1;
  }
  return name == nullptr ? "" : name;
}
