// Read-ahead over an open data file: positioned reads into one buffer, and
// elements delivered from it through the byte-order converter.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/runtime/file_layer.h"
#include "core/runtime/memory.h"
#include "core/unitdb/unit_index.h"

namespace {

// Ranges of at least this many bytes are mapped rather than read.
constexpr int64_t kMappedReaderRange = 64 * 1024;

}  // namespace

int InitUnitFileReader(UnitFileReader* reader, TtsFile* file, int32_t start, int32_t capacity) {
  *reader = UnitFileReader{};
  if (file == nullptr || start < 0 || capacity < 0) return 0;
  const int64_t end = file->size > static_cast<uint32_t>(INT32_MAX) ? INT32_MAX : file->size;
  if (start > end) return 0;
  // A buffer larger than the range to read would never fill.
  const auto size = static_cast<int32_t>(std::min<int64_t>(capacity, end - start));
  reader->file = file;
  reader->offset = start;
  reader->end = static_cast<int32_t>(end);
  // A range read in large transfers is mapped instead: the whole file is then
  // in the buffer, and nothing is copied or allocated for it.
  if (size >= kMappedReaderRange && end == file->size) reader->buffer = TTS_map(file);
  if (reader->buffer != nullptr) {
    reader->mapped = 1;
    reader->capacity = static_cast<int32_t>(end);
    reader->buffer_offset = 0;
    reader->valid = static_cast<int32_t>(end);
    return 1;
  }
  reader->buffer = static_cast<uint8_t*>(ExternMalloc(size));
  reader->capacity = size;
  reader->buffer_offset = start;
  return 1;
}

void CloseUnitFileReader(UnitFileReader* reader) {
  if (reader == nullptr) return;
  if (reader->mapped != 0) {
    TTS_unmap(reader->buffer, static_cast<uint32_t>(reader->capacity));  // the whole file
  } else {
    ExternFree(reader->buffer);
  }
  *reader = UnitFileReader{};
}

int32_t BufferRead(UnitFileReader* reader) {
  if (reader == nullptr || reader->file == nullptr || reader->buffer == nullptr) return 0;
  // A mapped file is in the buffer whole: nothing more can be read.
  if (reader->mapped != 0) return 0;
  reader->buffer_offset = reader->offset;
  reader->valid = 0;
  const int32_t want = std::min(reader->capacity, reader->end - reader->offset);
  if (want <= 0) return 0;
  const int32_t got = TTS_fseek_fread(reader->file, reader->offset, SEEK_SET, reader->buffer, 1,
                                      static_cast<uint32_t>(want));
  reader->valid = got > 0 ? got : 0;
  return reader->valid;
}

int32_t BufferLoad(void* destination, UnitFileReader* reader, int32_t size, int32_t count) {
  if (reader == nullptr || destination == nullptr || size < 1 || count < 1) return 0;
  const int64_t total = int64_t{size} * count;
  if (reader->offset + total > reader->end || size > reader->capacity) return 0;

  auto* out = static_cast<uint8_t*>(destination);
  int32_t remaining = count;
  while (remaining > 0) {
    const int64_t buffered_end = int64_t{reader->buffer_offset} + reader->valid;
    if (reader->offset < reader->buffer_offset || reader->offset + size > buffered_end) {
      // The next element is not whole in the buffer: refill from it on.
      if (BufferRead(reader) < size) return 0;
      continue;
    }
    const auto whole = static_cast<int32_t>((buffered_end - reader->offset) / size);
    const int32_t n = std::min(whole, remaining);
    swapdata(out, reader->buffer + (reader->offset - reader->buffer_offset), size, n);
    out += int64_t{n} * size;
    reader->offset += n * size;
    remaining -= n;
  }
  return static_cast<int32_t>(total);
}

namespace qx {

int32_t UnitDbLoadErrorCode(UnitDbFailure failure) {
  switch (failure) {
    case UnitDbFailure::kNone:
      return 0;
    case UnitDbFailure::kDistTable:
      return 6;
    default:
      return 7;
  }
}

const char* UnitDbFailureText(UnitDbFailure failure) {
  switch (failure) {
    case UnitDbFailure::kNone:
      return "no failure";
    case UnitDbFailure::kListMissing:
      return "the part list is missing, unreadable or does not match its check value";
    case UnitDbFailure::kListWord:
      return "the part list lacks a word or names too many parts";
    case UnitDbFailure::kPartMissing:
      return "a part file cannot be opened";
    case UnitDbFailure::kVersion:
      return "a part file has an unknown version";
    case UnitDbFailure::kLayoutMismatch:
      return "the parts are of different layouts";
    case UnitDbFailure::kTruncated:
      return "a file ends before its data";
    case UnitDbFailure::kUnitCount:
      return "a unit count is out of range, or the voice has no unit";
    case UnitDbFailure::kRecordSize:
      return "a unit record size is out of range";
    case UnitDbFailure::kDataFileList:
      return "a data-file list is malformed";
    case UnitDbFailure::kDataFileNumber:
      return "a unit's data-file number is out of range";
    case UnitDbFailure::kCepstralRow:
      return "a unit's cepstral row lies outside the distance table";
    case UnitDbFailure::kPartChanged:
      return "a part file changed while it was read";
    case UnitDbFailure::kUnitRecord:
      return "a unit record is out of range";
    case UnitDbFailure::kClasses:
      return "the phone classes cannot be built, or their file is damaged";
    case UnitDbFailure::kDistTable:
      return "the distance table is missing or short";
    case UnitDbFailure::kCheckValue:
      return "a part file does not match its check value";
  }
  return "unknown failure";
}

}  // namespace qx
