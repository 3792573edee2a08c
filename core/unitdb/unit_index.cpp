// Reading the unit list: "dblist.idx", every part's ".idx" file (both
// layouts) and the voice-wide columns and data-file tables; releasing them.
#include "core/unitdb/unit_index.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "core/runtime/ascii_db.h"
#include "core/runtime/file_layer.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/runtime/zr_clib.h"
#include "core/unitdb/unit_history.h"
#include "core/unitdb/unitdb_hooks.h"
#include "core/runtime/data_check.h"

namespace {

using qx::UnitDbFailure;

// The buffer of the first pass over a part, which reads its head only.
constexpr int32_t kHeadReaderCapacity = 4096;

template <typename T>
bool LoadValue(UnitFileReader* reader, T* value) {
  return BufferLoad(value, reader, sizeof(T), 1) == static_cast<int32_t>(sizeof(T));
}

// count elements of `size` bytes; an empty run always succeeds.
bool LoadArray(void* destination, UnitFileReader* reader, int32_t size, int32_t count) {
  return count == 0 || BufferLoad(destination, reader, size, count) == size * count;
}

// A multi-byte field of a record, through the byte-order converter.
template <typename T>
T Field(const uint8_t* bytes) {
  T value;
  swapdata(&value, bytes, sizeof(T), 1);
  return value;
}

class ScopedReader {
 public:
  ScopedReader() = default;
  ~ScopedReader() { CloseUnitFileReader(&reader_); }
  ScopedReader(const ScopedReader&) = delete;
  ScopedReader& operator=(const ScopedReader&) = delete;
  UnitFileReader* get() { return &reader_; }

 private:
  UnitFileReader reader_{};
};

// Copies at most size - 1 bytes of the text and terminates it.
void CopyWord(char* destination, size_t size, const char* word) {
  const size_t n = std::min(std::strlen(word), size - 1);
  std::memcpy(destination, word, n);
  destination[n] = '\0';
}

// Reads the whole list file into a NUL-terminated block, verified when
// `verified` is set; null when missing, unreadable or failing its check.
qx::EngineMemory<char[]> ReadListFile(const char* path, int32_t* length, bool verified) {
  const qx::EngineFile file = verified ? qx::OpenDataFile(path) : qx::OpenPositionedFile(path, "rb");
  if (file == nullptr || file->size >= static_cast<uint32_t>(INT32_MAX)) return nullptr;
  const uint32_t size = file->size;
  qx::EngineMemory<char[]> text = qx::AllocateBytes<char>(static_cast<int32_t>(size) + 1);
  const int32_t got = size == 0 ? 0 : TTS_fseek_fread(file.get(), 0, SEEK_SET, text.get(), 1, size);
  if (got != static_cast<int32_t>(size)) return nullptr;
  text[got] = '\0';
  *length = got;
  return text;
}

bool PartPath(char (&path)[2 * qx::kUnitPartNameSize + 8], const char* folder, const char* name) {
  const int n = std::snprintf(path, sizeof(path), "%s%s.idx", folder, name);
  return n > 0 && static_cast<size_t>(n) < sizeof(path);
}

void ClosePartFiles(UnitDatabase* voice) {
  if (voice->parts == nullptr) return;
  for (int32_t p = 0; p < voice->part_count; ++p) {
    if (voice->parts[p].file != nullptr) {
      TTS_fclose(voice->parts[p].file);
      voice->parts[p].file = nullptr;
    }
  }
}

// The data-file list with the reason of a failure.
int32_t ReadFileInfo(UnitIndexFile* part, UnitFileReader* reader, int32_t mode,
                     UnitDbFailure* why) {
  *why = UnitDbFailure::kTruncated;
  uint16_t count = 0;
  if (!LoadValue(reader, &count)) return -1;
  if (count > INT16_MAX) {
    *why = UnitDbFailure::kDataFileList;
    return -1;
  }
  if (mode == 0) {
    Close_FileInfo(part);
    part->data_file_count = static_cast<int16_t>(count);
    part->data_file_names = static_cast<char**>(ExternCalloc(count, sizeof(char*)));
    part->data_file_kinds = static_cast<uint8_t*>(ExternCalloc(count, 1));
    part->owns_file_info = 1;
  } else if (!part->owns_file_info || count != static_cast<uint16_t>(part->data_file_count)) {
    *why = UnitDbFailure::kPartChanged;
    return -1;
  }
  int64_t consumed = sizeof(count);
  for (uint16_t i = 0; i < count; ++i) {
    uint16_t length = 0;
    if (!LoadValue(reader, &length)) return -1;
    char* name = part->data_file_names[i];
    if (mode == 0) {
      name = static_cast<char*>(ExternMalloc(length + 1));
      name[0] = '\0';
      part->data_file_names[i] = name;
    } else if (std::strlen(name) != length) {
      *why = UnitDbFailure::kPartChanged;
      return -1;
    }
    if (!LoadArray(name, reader, 1, length)) return -1;
    name[length] = '\0';
    // A NUL inside a name would cut it: the list would name another file.
    if (std::memchr(name, '\0', length) != nullptr) {
      *why = mode == 0 ? UnitDbFailure::kDataFileList : UnitDbFailure::kPartChanged;
      return -1;
    }
    if (!LoadValue(reader, &part->data_file_kinds[i])) return -1;
    consumed += 2 + int64_t{length} + 1;
  }
  *why = UnitDbFailure::kNone;
  return static_cast<int32_t>(consumed);
}

// Reads "dblist.idx" into the voice's part names (".idx" ending removed),
// kinds and count (verified when `verified` is set).
UnitDbFailure ReadPartList(const char* dblist_path, UnitDatabase* voice, bool verified) {
  int32_t length = 0;
  const qx::EngineMemory<char[]> text = ReadListFile(dblist_path, &length, verified);
  if (text == nullptr) return UnitDbFailure::kListMissing;
  char* cursor = text.get();
  char* const end = text.get() + length;
  const char* word = MakeWordString(&cursor, end);
  // A list of no part would leave the voice without a layout and a record size.
  const int32_t count = word == nullptr ? 0 : zr_atoi(word);
  if (count < 1 || count > qx::kMaxUnitIndexParts) return UnitDbFailure::kListWord;
  for (int32_t p = 0; p < count; ++p) {
    const char* name = MakeWordString(&cursor, end);
    const char* kind = name == nullptr ? nullptr : MakeWordString(&cursor, end);
    if (kind == nullptr) return UnitDbFailure::kListWord;
    char* part_name = voice->part_names[p];
    CopyWord(part_name, qx::kUnitPartNameSize, name);
    const size_t name_length = std::strlen(part_name);
    if (name_length >= 4 && std::strcmp(part_name + name_length - 4, ".idx") == 0) {
      part_name[name_length - 4] = '\0';
    }
    CopyWord(voice->part_kinds[p], qx::kUnitPartKindSize, kind);
  }
  voice->part_count = static_cast<int16_t>(count);
  return UnitDbFailure::kNone;
}

// Releases everything of the unit list, records the reason and answers 0.
int FailUnitList(UnitDatabase* voice, UnitDbFailure why) {
  Close_Total_Unit(voice);
  voice->failure = why;
  return 0;
}

// First pass over one part: its version, data-file list and unit count; the
// file is closed again. The part's unit and data-file counts are bounded by
// what the file can hold before anything is allocated for them.
UnitDbFailure ScanPart(UnitDatabase* voice, int32_t p, const char* folder) {
  UnitIndexFile& part = voice->parts[p];
  char path[2 * qx::kUnitPartNameSize + 8];
  if (!PartPath(path, folder, voice->part_names[p])) return UnitDbFailure::kPartMissing;
  qx::EngineFile file = qx::OpenPositionedFile(path, "rb");
  if (file == nullptr) return UnitDbFailure::kPartMissing;
  if (!qx::VerifyDataFile(file.get())) return UnitDbFailure::kCheckValue;
  if (CheckVersion(file.get(), &part) == 0) return UnitDbFailure::kVersion;
  if (p > 0 && part.new_layout != voice->parts[0].new_layout) return UnitDbFailure::kLayoutMismatch;

  // Only the head is read here: a small buffer, refilled for a long list.
  ScopedReader reader;
  if (!InitUnitFileReader(reader.get(), file.get(), part.version_head_length, kHeadReaderCapacity)) {
    return UnitDbFailure::kTruncated;
  }
  UnitDbFailure why = UnitDbFailure::kNone;
  if (ReadFileInfo(&part, reader.get(), 0, &why) < 0) return why;
  uint32_t units = 0;
  if (!LoadValue(reader.get(), &units)) return UnitDbFailure::kTruncated;
  int64_t unit_bytes = qx::kOldUnitRecordSize;
  if (part.new_layout) {
    uint16_t record_size = 0;
    if (!LoadValue(reader.get(), &record_size)) return UnitDbFailure::kTruncated;
    if (record_size < qx::kNewUnitRecordFieldBytes || record_size > qx::kMaxUnitRecordSize) {
      return UnitDbFailure::kRecordSize;
    }
    part.record_size = record_size;
    unit_bytes = int64_t{record_size} + qx::kNewUnitColumnBytes;
  }
  const int64_t left = int64_t{reader.get()->end} - reader.get()->offset;
  if (units > left / unit_bytes) return UnitDbFailure::kUnitCount;
  if (int64_t{voice->unit_count} + units > qx::kMaxUnitTotal) return UnitDbFailure::kUnitCount;
  if (int64_t{voice->data_file_count} + part.data_file_count > INT16_MAX) {
    return UnitDbFailure::kDataFileList;
  }

  part.unit_count = static_cast<int32_t>(units);
  part.first_unit_id = voice->unit_count;
  voice->unit_count += part.unit_count;
  voice->data_file_count = static_cast<int16_t>(voice->data_file_count + part.data_file_count);
  // The checked file stays open for the second pass: the part is not
  // opened and checked again.
  part.file = file.release();
  return UnitDbFailure::kNone;
}

// Second pass over one part: the file is opened for good, its header checked
// against the first pass and its columns read into the voice columns.
UnitDbFailure ReadPart(UnitDatabase* voice, int32_t p, const char* folder,
                       int32_t first_data_file) {
  UnitIndexFile& part = voice->parts[p];
  if (part.file == nullptr) {
    char path[2 * qx::kUnitPartNameSize + 8];
    if (!PartPath(path, folder, voice->part_names[p])) return UnitDbFailure::kPartMissing;
    part.file = TTS_fopen(path, "rb");
  }
  if (part.file == nullptr) return UnitDbFailure::kPartMissing;
  UnitIndexFile head{};
  if (CheckVersion(part.file, &head) == 0) return UnitDbFailure::kVersion;
  if (head.new_layout != part.new_layout || head.version_head_length != part.version_head_length) {
    return UnitDbFailure::kPartChanged;
  }

  ScopedReader reader;
  if (!InitUnitFileReader(reader.get(), part.file, part.version_head_length,
                          qx::kUnitReaderCapacity)) {
    return UnitDbFailure::kTruncated;
  }
  UnitDbFailure why = UnitDbFailure::kNone;
  const int32_t list_bytes = ReadFileInfo(&part, reader.get(), 1, &why);
  if (list_bytes < 0) return why;
  uint32_t units = 0;
  if (!LoadValue(reader.get(), &units)) return UnitDbFailure::kTruncated;
  if (units != static_cast<uint32_t>(part.unit_count)) return UnitDbFailure::kPartChanged;
  int64_t header = int64_t{part.version_head_length} + list_bytes + sizeof(units);
  if (part.new_layout) {
    uint16_t record_size = 0;
    if (!LoadValue(reader.get(), &record_size)) return UnitDbFailure::kTruncated;
    if (record_size != part.record_size) return UnitDbFailure::kPartChanged;
    header += sizeof(record_size);
  } else {
    // The record size follows from the file size. A part without units has
    // no records to measure; it keeps the layout's record size.
    const int64_t record_size = part.unit_count == 0
                                    ? qx::kOldUnitRecordSize
                                    : (int64_t{part.file->size} - header) / part.unit_count;
    if (record_size < qx::kOldUnitRecordSize) return UnitDbFailure::kTruncated;
    if (record_size > qx::kMaxUnitRecordSize) return UnitDbFailure::kRecordSize;
    part.record_size = static_cast<uint16_t>(record_size);
  }
  part.header_size = static_cast<int32_t>(header);

  Pointing_UnitData(&part.columns, &voice->units, part.first_unit_id);
  if (GetUnitData_Array(&part, reader.get()) == 0) return UnitDbFailure::kTruncated;

  // Data-file indexes of the part become voice-wide numbers. A number must
  // name one of the voice's data files and fit the one-byte column.
  for (int32_t i = 0; i < part.unit_count; ++i) {
    const int32_t number = part.columns.data_file[i] + first_data_file;
    if (number >= voice->data_file_count || number > qx::kMaxDataFileNumber) {
      return UnitDbFailure::kDataFileNumber;
    }
    part.columns.data_file[i] = static_cast<uint8_t>(number);
  }
  part.first_data_file = static_cast<uint16_t>(first_data_file);
  return UnitDbFailure::kNone;
}

// The voice's data-file name and kind tables; every part then points at its
// first entries in them.
void BuildDataFileTables(UnitDatabase* voice) {
  const int32_t count = voice->data_file_count;
  voice->data_file_names =
      static_cast<char**>(ExternCalloc(static_cast<uint32_t>(count), sizeof(char*)));
  voice->data_file_kinds = static_cast<uint8_t*>(ExternCalloc(static_cast<uint32_t>(count), 1));
  for (int32_t p = 0; p < voice->part_count; ++p) {
    UnitIndexFile& part = voice->parts[p];
    const uint8_t kind = qx::CurrentUnitDbHooks().get_file_flag(voice->part_kinds[p]);
    for (int32_t i = 0; i < part.data_file_count; ++i) {
      // The names move to the voice table.
      voice->data_file_names[part.first_data_file + i] = part.data_file_names[i];
      part.data_file_names[i] = nullptr;
      voice->data_file_kinds[part.first_data_file + i] = kind;
    }
    Close_FileInfo(&part);
    part.data_file_names = voice->data_file_names + part.first_data_file;
    part.data_file_kinds = voice->data_file_kinds + part.first_data_file;
    part.owns_file_info = 0;
  }
}

}  // namespace

uint8_t GetFileFlag(const char* kind) {
  struct KindWord {
    const char* word;
    uint8_t code;
  };
  static constexpr KindWord kKinds[] = {
      {"GEN", 0},
      {"DOMAIN", 1},
      {"ABC", 2},
      {"NUM", 3},
      {"SYL", 7},
      {"NUM_SPLIT", 8},
      {"EXP", qx::kDataFileKindExp},
  };
  if (kind == nullptr) return qx::kDataFileKindOther;
  for (const KindWord& k : kKinds) {
    if (zr_strcmp(kind, k.word) == 0) return k.code;
  }
  return qx::kDataFileKindOther;
}

int CheckVersion(TtsFile* file, UnitIndexFile* part) {
  part->new_layout = 0;
  part->version_head_length = 0;
  uint8_t length = 0;
  if (TTS_fseek_fread(file, 0, SEEK_SET, &length, 1, 1) != 1) return 1;
  char text[256];
  const int32_t got = length == 0 ? 0 : TTS_fseek_fread(file, 1, SEEK_SET, text, 1, length);
  if (got < 4 || std::memcmp(text, "ver.", 4) != 0) return 1;
  part->new_layout = 1;
  part->version_head_length = static_cast<int16_t>(length + 1);
  const size_t version_length = sizeof(qx::kUnitIndexVersion) - 1;
  return got == length && length == version_length &&
                 std::memcmp(text, qx::kUnitIndexVersion, version_length) == 0
             ? 1
             : 0;
}

int32_t GetFileInfo(UnitIndexFile* part, UnitFileReader* reader, int32_t mode) {
  if (part == nullptr || reader == nullptr || (mode != 0 && mode != 1)) return -1;
  UnitDbFailure why = UnitDbFailure::kNone;
  return ReadFileInfo(part, reader, mode, &why);
}

void Close_FileInfo(UnitIndexFile* part) {
  if (part == nullptr || !part->owns_file_info) return;
  if (part->data_file_names != nullptr) {
    for (int32_t i = 0; i < part->data_file_count; ++i) ExternFree(part->data_file_names[i]);
  }
  ExternFree(part->data_file_names);
  ExternFree(part->data_file_kinds);
  part->data_file_names = nullptr;
  part->data_file_kinds = nullptr;
  part->owns_file_info = 0;
}

int GetUnitData_Array_New(UnitIndexFile* part, UnitFileReader* reader) {
  const int32_t n = part->unit_count;
  // The fixed records stay on disk: skip them.
  const int64_t columns = int64_t{reader->offset} + int64_t{n} * part->record_size;
  if (columns > reader->end) return 0;
  reader->offset = static_cast<int32_t>(columns);
  UnitData& c = part->columns;
  if (!LoadArray(c.data_file, reader, 1, n) ||
      !LoadArray(c.feature_key, reader, 1, n * qx::kUnitFeatureKeySize) ||
      !LoadArray(c.c_value, reader, 1, n)) {
    return 0;
  }
  for (int k = 0; k < 3; ++k) {
    if (!LoadArray(c.edge_code[k], reader, 2, n) || !LoadArray(c.a_value[k], reader, 1, n) ||
        !LoadArray(c.b_value[k], reader, 1, n)) {
      return 0;
    }
  }
  return 1;
}

int GetUnitData_Array_Old(UnitIndexFile* part, UnitFileReader* reader) {
  // Offsets of the column fields in an old-layout record.
  constexpr int kDataFileIndex = 7;
  constexpr int kCValue = 24;
  constexpr int kEdgeCode[3] = {26, 31, 36};
  const int32_t size = part->record_size;
  if (size < qx::kOldUnitRecordSize || size > qx::kMaxUnitRecordSize) return 0;
  uint8_t record[qx::kMaxUnitRecordSize];
  UnitData& c = part->columns;
  for (int32_t i = 0; i < part->unit_count; ++i) {
    if (BufferLoad(record, reader, size, 1) != size) return 0;
    std::memcpy(c.feature_key + int64_t{i} * qx::kUnitFeatureKeySize, record,
                qx::kUnitFeatureKeySize);
    c.data_file[i] = record[kDataFileIndex];
    c.c_value[i] = record[kCValue];
    for (int k = 0; k < 3; ++k) {
      c.edge_code[k][i] = Field<uint16_t>(record + kEdgeCode[k]);
      c.a_value[k][i] = record[kEdgeCode[k] + 2];
      c.b_value[k][i] = record[kEdgeCode[k] + 3];
    }
  }
  return 1;
}

int GetUnitData_Array(UnitIndexFile* part, UnitFileReader* reader) {
  return part->new_layout ? GetUnitData_Array_New(part, reader)
                          : GetUnitData_Array_Old(part, reader);
}

int Malloc_UnitData(UnitData* columns, int32_t count) {
  *columns = UnitData{};
  if (count < 0 || count > qx::kMaxUnitTotal) return 0;
  const auto n = static_cast<uint32_t>(count);
  // Every column is filled whole at the load: the class indexes from the
  // classes, the others from the part files.
  columns->class_index = static_cast<uint32_t*>(qx::CallocToFill(n, sizeof(uint32_t)));
  if (G_cUnitSelectHistoryMode != 0) {
    columns->usage_first = static_cast<uint32_t*>(ExternCalloc(n, sizeof(uint32_t)));
    columns->usage_second = static_cast<uint32_t*>(ExternCalloc(n, sizeof(uint32_t)));
  }
  for (int k = 0; k < 3; ++k) {
    columns->edge_code[k] = static_cast<uint16_t*>(qx::CallocToFill(n, sizeof(uint16_t)));
    columns->a_value[k] = static_cast<uint8_t*>(qx::CallocToFill(n, 1));
    columns->b_value[k] = static_cast<uint8_t*>(qx::CallocToFill(n, 1));
  }
  columns->c_value = static_cast<uint8_t*>(qx::CallocToFill(n, 1));
  columns->feature_key = static_cast<uint8_t*>(qx::CallocToFill(n, qx::kUnitFeatureKeySize));
  columns->data_file = static_cast<uint8_t*>(qx::CallocToFill(n, 1));
  return 1;
}

void Pointing_UnitData(UnitData* part_columns, const UnitData* voice_columns,
                       int32_t first_unit_id) {
  const auto at = [first_unit_id](auto* column, int32_t width = 1) {
    return column == nullptr ? nullptr : column + int64_t{first_unit_id} * width;
  };
  part_columns->class_index = at(voice_columns->class_index);
  part_columns->usage_first = at(voice_columns->usage_first);
  part_columns->usage_second = at(voice_columns->usage_second);
  for (int k = 0; k < 3; ++k) {
    part_columns->edge_code[k] = at(voice_columns->edge_code[k]);
    part_columns->a_value[k] = at(voice_columns->a_value[k]);
    part_columns->b_value[k] = at(voice_columns->b_value[k]);
  }
  part_columns->c_value = at(voice_columns->c_value);
  part_columns->feature_key = at(voice_columns->feature_key, qx::kUnitFeatureKeySize);
  part_columns->data_file = at(voice_columns->data_file);
}

void Close_UnitData(UnitData* columns) {
  if (columns == nullptr) return;
  ExternFree(columns->class_index);
  ExternFree(columns->usage_first);
  ExternFree(columns->usage_second);
  for (int k = 0; k < 3; ++k) {
    ExternFree(columns->edge_code[k]);
    ExternFree(columns->a_value[k]);
    ExternFree(columns->b_value[k]);
  }
  ExternFree(columns->c_value);
  ExternFree(columns->feature_key);
  ExternFree(columns->data_file);
  *columns = UnitData{};
}

int Read_Total_Unit_List(UnitDatabase* voice, const char* dblist_path,
                         const char* unit_index_folder) {
  if (voice == nullptr) return 0;
  Close_Total_Unit(voice);
  voice->failure = UnitDbFailure::kNone;
  if (dblist_path == nullptr || unit_index_folder == nullptr) {
    return FailUnitList(voice, UnitDbFailure::kListMissing);
  }

  // The part list.
  const UnitDbFailure listed = ReadPartList(dblist_path, voice, true);
  if (listed != UnitDbFailure::kNone) return FailUnitList(voice, listed);
  const int32_t count = voice->part_count;
  voice->parts = static_cast<UnitIndexFile*>(
      ExternCalloc(static_cast<uint32_t>(count), sizeof(UnitIndexFile)));

  // First pass: versions, data-file lists and unit counts.
  for (int32_t p = 0; p < count; ++p) {
    const UnitDbFailure why = ScanPart(voice, p, unit_index_folder);
    if (why != UnitDbFailure::kNone) return FailUnitList(voice, why);
  }

  // A voice of no unit has nothing to speak with.
  if (voice->unit_count == 0) return FailUnitList(voice, UnitDbFailure::kUnitCount);

  // The columns for the voice's units.
  if (Malloc_UnitData(&voice->units, voice->unit_count) == 0) {
    return FailUnitList(voice, UnitDbFailure::kUnitCount);
  }

  // Second pass: the part files stay open; columns and data-file numbers.
  int32_t data_files = 0;
  for (int32_t p = 0; p < count; ++p) {
    const UnitDbFailure why = ReadPart(voice, p, unit_index_folder, data_files);
    if (why != UnitDbFailure::kNone) return FailUnitList(voice, why);
    data_files += voice->parts[p].data_file_count;
  }

  // The voice's data-file tables.
  BuildDataFileTables(voice);

  // Layout and record size are the first part's.
  voice->new_layout = voice->parts[0].new_layout;
  voice->record_size = voice->parts[0].record_size;
  voice->old_offset1 = voice->new_layout ? 0 : qx::kOldRecordOffset1;
  voice->old_offset2 = voice->new_layout ? 0 : qx::kOldRecordOffset2;

  // Every unit's cepstral rows must lie in the cepstral distance table,
  // which the join cost indexes with them.
  for (int k = 0; k < 3; ++k) {
    const uint16_t* codes = voice->units.edge_code[k];
    for (int32_t u = 0; u < voice->unit_count; ++u) {
      if ((codes[u] & qx::kEdgeCodeRowMask) >= voice->cepstral_table.n) {
        return FailUnitList(voice, UnitDbFailure::kCepstralRow);
      }
    }
  }

  // Units of expressive data files carry the flag in key byte 6.
  for (int32_t u = 0; u < voice->unit_count; ++u) {
    if (voice->data_file_kinds[voice->units.data_file[u]] == qx::kDataFileKindExp) {
      voice->units.feature_key[int64_t{u} * qx::kUnitFeatureKeySize + 6] |= qx::kFeatureKeyExpFlag;
    }
  }
  return 1;
}

void Close_Total_Unit(UnitDatabase* voice) {
  if (voice == nullptr) return;
  ClosePartFiles(voice);
  if (voice->data_file_names != nullptr) {
    for (int32_t i = 0; i < voice->data_file_count; ++i) ExternFree(voice->data_file_names[i]);
  }
  ExternFree(voice->data_file_names);
  ExternFree(voice->data_file_kinds);
  voice->data_file_names = nullptr;
  voice->data_file_kinds = nullptr;
  if (voice->parts != nullptr) {
    for (int32_t p = 0; p < voice->part_count; ++p) Close_FileInfo(&voice->parts[p]);
  }
  ExternFree(voice->parts);
  voice->parts = nullptr;
  voice->part_count = 0;
  voice->data_file_count = 0;
  voice->unit_count = 0;
  voice->record_size = 0;
  voice->old_offset1 = 0;
  voice->old_offset2 = 0;
  voice->new_layout = 0;
  ExternFree(voice->records);
  voice->records = nullptr;
  Close_UnitData(&voice->units);
}

void Close_UnitIndex(UnitDatabase* voice) {
  if (voice == nullptr) return;
  ClosePartFiles(voice);
  Close_Total_Unit(voice);
  Close_Class_Info(&voice->classes);
  Close_HalfPhoneClass(&voice->half_classes);
}

namespace qx {

uint64_t ReadVoiceSeal(const char* dblist_path, const char* unit_index_folder, bool verified) {
  if (dblist_path == nullptr || unit_index_folder == nullptr) return 0;
  // The list is read into a scratch voice: its names are all the seal needs.
  // Unverified, it is read without mapping it; the unit list's load verifies it.
  const auto listed = std::make_unique<UnitDatabase>();
  if (ReadPartList(dblist_path, listed.get(), verified) != UnitDbFailure::kNone) return 0;
  std::vector<uint32_t> checks;
  for (int32_t p = 0; p < listed->part_count; ++p) {
    char path[2 * kUnitPartNameSize + 8];
    if (!PartPath(path, unit_index_folder, listed->part_names[p])) return 0;
    const EngineFile file = verified ? OpenDataFile(path) : OpenPositionedFile(path, "rb");
    if (file == nullptr || file->check_scope != static_cast<uint8_t>(CheckScope::kContent)) return 0;
    checks.push_back(file->check);
  }
  return VoiceSealOf(checks);
}

}  // namespace qx
