#include "core/runtime/ascii_db.h"

#include <cstdio>

#include <cstdint>
#include <cstring>
#include <limits>

#include "core/runtime/data_check.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/runtime/zr_clib.h"

namespace {

constexpr char kDefaultTag[] = "tts";
constexpr uint32_t kLargestBuffer = static_cast<uint32_t>(std::numeric_limits<int32_t>::max());

// The two families of the file layer a reader or writer goes through.
using Family = qx::FileFamily;

qx::EngineFile Open(const char* path, const char* mode, Family family) {
  return family == Family::kPositioned ? qx::OpenPositionedFile(path, mode) : qx::OpenPlainFile(path, mode);
}

// Reads count bytes at the offset; true when all of them arrived.
bool ReadAt(TtsFile* file, Family family, uint32_t offset, void* destination, uint32_t count) {
  if (count == 0) return true;
  const auto start = static_cast<int32_t>(offset);
  if (family == Family::kPositioned) {
    return TTS_fseek_fread(file, start, SEEK_SET, destination, 1, count) ==
           static_cast<int32_t>(count);
  }
  return TTS_Lseek(file, start, SEEK_SET) == 0 &&
         TTS_Lread(destination, 1, count, file) == static_cast<int32_t>(count);
}

// Writes count bytes at the offset; true when all of them were written.
bool WriteAt(TtsFile* file, Family family, uint32_t offset, const void* source, uint32_t count) {
  if (count == 0) return true;
  const auto start = static_cast<int32_t>(offset);
  if (family == Family::kPositioned) {
    return TTS_fseek_fwrite(file, start, SEEK_SET, source, 1, count) ==
           static_cast<int32_t>(count);
  }
  return TTS_Lseek(file, start, SEEK_SET) == 0 &&
         TTS_Lwrite(source, 1, count, file) == static_cast<int32_t>(count);
}

// A file is a container when its first three bytes equal its last three,
// compared as texts (each copy NUL-terminated). Files shorter than a container
// with an empty payload are always plain.
bool FileIsContainer(TtsFile* file, Family family) {
  if (file->size < kAsciiDBOverhead) return false;
  char head[kAsciiDBTagLength + 1] = {};
  char tail[kAsciiDBTagLength + 1] = {};
  if (!ReadAt(file, family, 0, head, kAsciiDBTagLength) ||
      !ReadAt(file, family, file->size - kAsciiDBTagLength, tail, kAsciiDBTagLength)) {
    return false;
  }
  return std::strcmp(head, tail) == 0;
}

void ShiftDown(char* payload, uint32_t length, uint8_t key) {
  for (uint32_t i = 0; i < length; ++i) {
    payload[i] = static_cast<char>(static_cast<uint8_t>(payload[i]) - key);
  }
}

void ShiftUp(char* payload, uint32_t length, uint8_t key) {
  for (uint32_t i = 0; i < length; ++i) {
    payload[i] = static_cast<char>(static_cast<uint8_t>(payload[i]) + key);
  }
}

// A zeroed buffer for the data plus the spare byte that flag 1 asks for; the
// caller has checked that the total fits a single allocation.
char* NewTextBuffer(uint32_t length, int32_t flag) {
  const uint32_t total = length + (flag == 1 ? 1 : 0);
  auto* buffer = static_cast<char*>(ExternMalloc(static_cast<int32_t>(total)));
  std::memset(buffer, 0, total == 0 ? 2 : total);
  return buffer;
}

char* ReadTextFile(const char* path, uint32_t* length, int32_t flag, Family family, bool checked = false) {
  qx::EngineFile file = Open(path, "rb", family);
  if (!file || (checked && !qx::VerifyDataFile(file.get()))) return nullptr;
  const uint32_t size = file->size;
  // The data and its spare byte must fit one allocation.
  if (size == 0 || size >= kLargestBuffer) return nullptr;

  const bool container = FileIsContainer(file.get(), family);
  const uint32_t payload_length = container ? size - kAsciiDBOverhead : size;
  char* buffer = NewTextBuffer(payload_length, flag);
  // Read errors are not reported: whatever did not arrive stays zero.
  ReadAt(file.get(), family, container ? kAsciiDBTagLength : 0, buffer, payload_length);
  if (container) {
    uint8_t key = 0;
    ReadAt(file.get(), family, payload_length + kAsciiDBTagLength, &key, 1);
    ShiftDown(buffer, payload_length, key);
  }
  if (length != nullptr) *length = payload_length;
  return buffer;
}

// The tag a writer puts around the payload: the given one when it has exactly
// three characters, else the default.
const char* ContainerTag(const char* tag) {
  return tag != nullptr && std::strlen(tag) == kAsciiDBTagLength ? tag : kDefaultTag;
}

// Writes the file: [tag] payload [key byte] [tag]. The payload is shifted in
// the caller's buffer once the file exists.
int WriteTextFile(char* buffer, uint32_t length, const char* path, const char* tag,
                  bool key_byte, uint8_t key, Family family) {
  qx::EngineFile file = Open(path, "wb", family);
  if (!file) return -1;
  if (buffer == nullptr) length = 0;
  if (key_byte) ShiftUp(buffer, length, key);

  const uint32_t tag_length = tag != nullptr ? kAsciiDBTagLength : 0;
  uint32_t offset = 0;
  bool written = WriteAt(file.get(), family, offset, tag, tag_length);
  offset += tag_length;
  written = written && WriteAt(file.get(), family, offset, buffer, length);
  offset += length;
  if (key_byte) {
    written = written && WriteAt(file.get(), family, offset, &key, 1);
    ++offset;
  }
  written = written && WriteAt(file.get(), family, offset, tag, tag_length);
  // A file that could not be written whole is a failure, not a success.
  return written ? 1 : -1;
}

// The blank class of the character table: tab to carriage return and space.
bool IsBlank(char c) {
  return (zr_chartype_table[static_cast<unsigned char>(c) + 128] & (ZR_CT_SPACE | ZR_CT_BLANK)) !=
         0;
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Skips blanks and NUL bytes, then cuts the text at the first byte that ends
// the piece (or a NUL). The end points at the text's terminating NUL, which
// stops every scan.
template <typename EndsPiece>
char* CutNext(char** cursor, char* end, EndsPiece ends_piece) {
  if (cursor == nullptr || *cursor == nullptr || end == nullptr || *cursor > end) return nullptr;
  char* start = *cursor;
  while (start < end && (*start == '\0' || IsBlank(*start))) ++start;
  if (start >= end) return nullptr;
  char* stop = start;
  while (stop <= end && *stop != '\0' && !ends_piece(*stop)) ++stop;
  if (stop > end) return nullptr;
  *stop = '\0';
  *cursor = stop + 1;
  return start;
}

}  // namespace

char* GetAsciiDBBuffer(const char* path, uint32_t* length, int32_t flag) {
  return ReadTextFile(path, length, flag, Family::kPositioned);
}

char* GetAsciiDBBufferEX(const char* path, uint32_t* length, int32_t flag) {
  return ReadTextFile(path, length, flag, Family::kPlain);
}

char* GetCheckedAsciiDBBuffer(const char* path, uint32_t* length, int32_t flag) {
  return ReadTextFile(path, length, flag, Family::kPositioned, true);
}

char* GetAsciiDBBufferFromBuffer(const char* buffer, uint32_t length, int32_t* out_length,
                                 int32_t flag) {
  // The data and its spare byte must fit one allocation.
  if (buffer == nullptr || length >= kLargestBuffer) return nullptr;
  const bool container = length > kAsciiDBOverhead - 1 &&
                         std::memcmp(buffer, buffer + length - kAsciiDBTagLength,
                                     kAsciiDBTagLength) == 0;
  const uint32_t payload_length = container ? length - kAsciiDBOverhead : length;
  char* copy = NewTextBuffer(payload_length, flag);
  if (container) {
    std::memcpy(copy, buffer + kAsciiDBTagLength, payload_length);
    ShiftDown(copy, payload_length,
              static_cast<uint8_t>(buffer[kAsciiDBTagLength + payload_length]));
  } else if (payload_length > 0) {
    std::memcpy(copy, buffer, payload_length);
  }
  if (out_length != nullptr) *out_length = static_cast<int32_t>(payload_length);
  return copy;
}

char* GetAsciiDBText(const char* path, const char* buffer, int32_t size, uint32_t* length) {
  *length = 0;
  if (buffer == nullptr || size < 1) {
    if (path == nullptr) return nullptr;
    char* text = GetAsciiDBBuffer(path, length, 1);
    if (text != nullptr) text[*length] = '\0';
    return text;
  }
  int32_t read = 0;
  char* text = GetAsciiDBBufferFromBuffer(buffer, static_cast<uint32_t>(size), &read, 1);
  if (text == nullptr) return nullptr;
  if (read < 0) {
    ExternFree(text);
    return nullptr;
  }
  *length = static_cast<uint32_t>(read);
  text[*length] = '\0';
  return text;
}

TtsFile* GetAsciiDBFile(const char* path, uint32_t* length, int32_t /*unused*/, uint8_t* key) {
  qx::EngineFile file = Open(path, "rb", Family::kPositioned);
  if (!file || file->size == 0) return nullptr;
  const bool container = FileIsContainer(file.get(), Family::kPositioned);
  const uint32_t payload_length = container ? file->size - kAsciiDBOverhead : file->size;
  uint8_t key_byte = 0;
  if (container) {
    ReadAt(file.get(), Family::kPositioned, payload_length + kAsciiDBTagLength, &key_byte, 1);
  }
  if (length != nullptr) *length = payload_length;
  if (key != nullptr) *key = key_byte;
  return file.release();
}

int PutAsciiDB(char* buffer, uint32_t length, const char* path, const char* tag, int32_t key) {
  return WriteTextFile(buffer, length, path, ContainerTag(tag), true, static_cast<uint8_t>(key),
                       Family::kPositioned);
}

int PutAsciiDBEX(char* buffer, int32_t length, const char* path, const char* tag, int32_t key) {
  if (length < 0) return -1;
  const bool tagged = tag != nullptr && tag[0] != '\0';
  // The tags and the key byte go together: readers take the byte before the
  // closing tag as the key, and a file without tags as plain text. A key
  // without tags would leave a shifted payload that no reader unshifts.
  if (!tagged && key != 0) return -1;
  return WriteTextFile(buffer, static_cast<uint32_t>(length), path,
                       tagged ? ContainerTag(tag) : nullptr, tagged, static_cast<uint8_t>(key),
                       Family::kPlain);
}

char* MakeWordString(char** cursor, char* end) { return CutNext(cursor, end, IsBlank); }

char* MakeWordString_LineEnd(char** cursor, char* end) {
  return CutNext(cursor, end, IsLineEnd);
}
