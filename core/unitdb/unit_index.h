// The unit index of a voice: the list of database parts ("dblist.idx"), each
// part's ".idx" file, the per-unit columns that unit selection works on, and
// the on-demand reader of one unit's fixed record.
//
// At load time every part is read into one set of voice-wide columns
// (`UnitData`), the units of all parts numbered in one sequence in the order
// of "dblist.idx". The fixed records stay on disk: each part's ".idx" file
// stays open until the voice is unloaded and a unit's record is read when the
// unit is chosen. A loaded voice is shared read-only by every channel; only
// the usage counters (usage-history mode) are written afterwards, atomically
// (core/unitdb/unit_history.h).
//
// Data files are untrusted: every count, index and length read from them is
// checked, and a file that breaks a limit fails the load (load error 7)
// without keeping anything it had loaded or opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/runtime/file_layer.h"
#include "core/unitdb/phone_class.h"

namespace qx {

inline constexpr int32_t kMaxUnitIndexParts = 30;
inline constexpr int32_t kUnitPartNameSize = 512;  // a part name and its NUL
inline constexpr int32_t kUnitPartKindSize = 20;   // a kind word and its NUL
inline constexpr int32_t kMaxUnitRecordSize = 200;
// A new-layout record carries its fields in its first 19 bytes.
inline constexpr int32_t kNewUnitRecordFieldBytes = 19;
inline constexpr int32_t kOldUnitRecordSize = 40;
// Column bytes per unit at the end of a new-layout file: data-file index 1,
// feature key 7, C 1, and per edge a 2-byte code and the A and B bytes.
inline constexpr int32_t kNewUnitColumnBytes = 21;
inline constexpr int32_t kUnitFeatureKeySize = 7;
inline constexpr int32_t kUnitReaderCapacity = 1'000'000;
// Offsets of the old-layout on-demand reader.
inline constexpr int16_t kOldRecordOffset1 = 8;
inline constexpr int16_t kOldRecordOffset2 = 4;
// The version text of the column layout.
inline constexpr char kUnitIndexVersion[] = "ver.2013";
// Low 14 bits of an edge code: a row of the cepstral distance table; the top
// two bits are a flag read by the join cost.
inline constexpr uint16_t kEdgeCodeRowMask = 0x3FFF;
// Kind codes of "dblist.idx" kind words.
inline constexpr uint8_t kDataFileKindExp = 12;
inline constexpr uint8_t kDataFileKindOther = 100;
// Feature-key byte 6 bit set for units of EXP data files.
inline constexpr uint8_t kFeatureKeyExpFlag = 0x20;
// Data-file numbers are one byte per unit.
inline constexpr int32_t kMaxDataFileNumber = 255;
// The voice's unit total is limited so that every column (the feature keys
// take 7 bytes a unit) stays addressable by the 32-bit sizes of the memory
// hooks.
inline constexpr int32_t kMaxUnitTotal = INT32_MAX / kUnitFeatureKeySize;

// Why a unit-database load step failed. Every failure maps onto one load
// error code (`UnitDbLoadErrorCode`).
enum class UnitDbFailure : uint8_t {
  kNone,
  kListMissing,     // "dblist.idx" missing, unreadable or failing its check value
  kListWord,        // a word of "dblist.idx" missing, or the part count out of range
  kPartMissing,     // a part file cannot be opened
  kVersion,         // a "ver." head other than "ver.2013"
  kLayoutMismatch,  // parts of different layouts
  kTruncated,       // a file ends before the data it announces
  kUnitCount,       // a unit count the file cannot hold, a voice total too large, or no unit at all
  kRecordSize,      // a record size out of range
  kDataFileList,    // a data-file list too long, or a name holding a NUL byte
  kDataFileNumber,  // a unit's data-file number at or above the data-file count
  kCepstralRow,     // a unit's cepstral row outside the cepstral distance table
  kPartChanged,     // a part file differs between the two reading passes
  kUnitRecord,      // a unit record's marks, compressed audio or data file out of range
  kClasses,         // the phone classes cannot be built, or their file is damaged
  kDistTable,       // "cepdist.tbl" missing or short
  kCheckValue,      // a part file without its check value, or one that does not match
};

// The voice load error of a failure: 6 for the distance table, 7 for the
// unit list, classes and unit records, 0 for none.
int32_t UnitDbLoadErrorCode(UnitDbFailure failure);

// A short description of a failure for messages.
const char* UnitDbFailureText(UnitDbFailure failure);

}  // namespace qx

// The per-unit columns, one entry per unit, indexed by unit id (in a part's
// `UnitIndexFile` the same pointers start at the part's first unit).
struct UnitData {
  uint32_t* class_index;   // the unit's phone class (filled by Make_PhoneClass)
  uint32_t* usage_first;   // usage-history mode only: times kept as a candidate
  uint32_t* usage_second;  // usage-history mode only: times chosen
  uint16_t* edge_code[3];  // left edge, middle, right edge: cepstral row | flag << 14
  uint8_t* a_value[3];     // group A, per edge: rows of the computed distance table
  uint8_t* b_value[3];     // group B, per edge: rows of the computed distance table
  uint8_t* c_value;        // compared with the target by the target cost
  uint8_t* feature_key;    // 7 bytes per unit (the phone context layout)
  uint8_t* data_file;      // the voice-wide data-file number
};

// The fields of one unit's fixed record, read on demand.
struct UnitInfo {
  uint32_t audio_offset;       // compressed audio in the ".dat" file
  uint32_t pitch_mark_offset;  // pitch marks in the ".upm" file
  uint8_t edge_value[3];       // left edge, middle, right edge
  uint16_t left_samples;       // samples of the left half
  uint16_t right_samples;      // samples of the right half
  uint16_t compressed_length;  // bytes of compressed audio
  uint8_t left_marks;          // pitch marks of the left half
  uint8_t right_marks;         // pitch marks of the right half
  uint8_t data_file;           // voice-wide data-file number
};
static_assert(sizeof(UnitInfo) == 24);

// The read-ahead state of the part and class file readers. A range longer
// than the buffer would be at most is not read but mapped: the buffer is then
// the whole file, and `mapped` says so.
struct UnitFileReader {
  TtsFile* file;
  uint8_t* buffer;
  int32_t valid;          // bytes of the buffer holding file data
  int32_t capacity;       // size of the buffer
  int32_t buffer_offset;  // file offset of the buffer's first byte
  int32_t offset;         // current file offset
  int32_t end;            // end offset (the file size)
  uint8_t mapped;         // the buffer is the file mapped (TTS_map), not a block
};

// One database part: its ".idx" file and its share of the voice tables.
struct UnitIndexFile {
  int16_t data_file_count;
  // The part's data-file names and flags while its file is read; afterwards
  // pointers to its first entries in the voice's name and kind tables.
  char** data_file_names;
  uint8_t* data_file_kinds;
  uint16_t first_data_file;  // voice-wide number of the part's first data file
  UnitData columns;          // pointers to the part's first entries of each column
  int32_t unit_count;
  // File offset of the first unit record. Kept 32 bits wide: the data-file
  // list before the records can pass 32767 bytes.
  int32_t header_size;
  uint16_t record_size;
  TtsFile* file;  // open until the voice is unloaded
  int32_t first_unit_id;
  int16_t version_head_length;  // length byte plus text; 0 in the old layout
  uint8_t new_layout;
  uint8_t owns_file_info;  // the name and kind lists are the part's own
};

// The unit database of one voice (part of the voice record): the unit list
// with its parts, data-file tables and columns, the phone classes, the
// half-phone class orders and the two distance tables. It starts
// zero-initialised; the loading routines replace what they fill and the
// closing routines return it to that state.
struct UnitDatabase {
  UnitData units;
  int16_t part_count;
  char part_names[qx::kMaxUnitIndexParts][qx::kUnitPartNameSize];  // ".idx" ending removed
  char part_kinds[qx::kMaxUnitIndexParts][qx::kUnitPartKindSize];
  UnitIndexFile* parts;
  int16_t data_file_count;
  char** data_file_names;
  uint8_t* data_file_kinds;
  int32_t unit_count;
  uint16_t record_size;  // the first part's
  int16_t old_offset1;   // old layout only: 8
  int16_t old_offset2;   // old layout only: 4
  uint8_t new_layout;
  PhoneClassTable classes;
  HalfPhoneClassIndex half_classes;
  DistTable cepstral_table;   // from "cepdist.tbl"
  DistTable computed_table;   // 256 rows, built
  qx::UnitDbFailure failure;  // why the last load step failed
  // Every unit's record as GetUnitData_FileAccess decodes it, read once when
  // the voice is loaded (qx::KeepUnitRecords); null: read from the part
  // files at each request.
  UnitInfo* records;
};

// The kind code of a "dblist.idx" kind word: "GEN" 0, "DOMAIN" 1, "ABC" 2,
// "NUM" 3, "SYL" 7, "NUM_SPLIT" 8, "EXP" 12, any other word 100.
uint8_t GetFileFlag(const char* kind);

// Reads "dblist.idx" and every part file "<unit_index_folder><part>.idx" into
// the voice, keeping every part file open. The cepstral distance table must
// already be read (every unit's cepstral rows are checked against it). Returns
// 1, or 0 on any failure with `voice->failure` set and nothing of the unit
// list kept (no block, no open file).
int Read_Total_Unit_List(UnitDatabase* voice, const char* dblist_path,
                         const char* unit_index_folder);

// Reads the version head of an open part file into the part (layout flag and
// head length). 1 for the old layout or "ver.2013", 0 for any other "ver.".
int CheckVersion(TtsFile* file, UnitIndexFile* part);

// Reads the part's data-file list at the reader's position. Mode 0 allocates
// the name list and flag array; mode 1 reads into the ones already allocated
// and requires the same list shape. Returns the bytes consumed, or -1 when the
// file ends early or the list is malformed.
int32_t GetFileInfo(UnitIndexFile* part, UnitFileReader* reader, int32_t mode);

// Frees a part's own data-file lists.
void Close_FileInfo(UnitIndexFile* part);

// Read-ahead. A reader covers [start, file size) of an open file with a buffer
// of at most `capacity` bytes (no larger than the range). Init returns 0 when
// the start lies beyond the file.
int InitUnitFileReader(UnitFileReader* reader, TtsFile* file, int32_t start, int32_t capacity);
void CloseUnitFileReader(UnitFileReader* reader);

// Delivers count elements of `size` bytes from the reader's current offset,
// each through swapdata, refilling the buffer at the current offset as needed
// (an element never straddles a refill). Returns size x count, or 0 when the
// end offset comes first.
int32_t BufferLoad(void* destination, UnitFileReader* reader, int32_t size, int32_t count);

// Refills the buffer at the current offset; returns the bytes read.
int32_t BufferRead(UnitFileReader* reader);

// Column readers of one part (the part's column pointers already set): 1, or
// 0 when the file ends early.
int GetUnitData_Array_New(UnitIndexFile* part, UnitFileReader* reader);
int GetUnitData_Array_Old(UnitIndexFile* part, UnitFileReader* reader);
int GetUnitData_Array(UnitIndexFile* part, UnitFileReader* reader);

// Allocates the columns for `count` units (the usage counters only in
// usage-history mode). Returns 1, or 0 for a count outside 0..kMaxUnitTotal.
int Malloc_UnitData(UnitData* columns, int32_t count);
// Points a part's column pointers at the voice columns from `first_unit_id`.
void Pointing_UnitData(UnitData* part_columns, const UnitData* voice_columns,
                       int32_t first_unit_id);
void Close_UnitData(UnitData* columns);

// Reads unit `unit_id`'s fixed record into the call's record buffer and
// decodes it by the voice's layout. Returns 1, or 0 for a unit id outside the
// voice or a record that does not lie whole inside its part file.
int GetUnitData_FileAccess(UnitInfo* info, int32_t unit_id,
                           std::span<uint8_t, qx::kMaxUnitRecordSize> record_buffer,
                           const UnitDatabase* voice);
// Decoders of one record's bytes (the data-file number is not in the record).
void GetUnitData_FileAccess_New(UnitInfo* info, std::span<const uint8_t> record);
void GetUnitData_FileAccess_Old(UnitInfo* info, std::span<const uint8_t> record, int16_t offset1,
                                int16_t offset2);

// Releasing: Close_Total_Unit frees the data-file tables, the columns and the
// part array; Close_UnitIndex also closes every part file and frees the class
// tables. Both accept a partly filled or empty voice.
void Close_Total_Unit(UnitDatabase* voice);
void Close_UnitIndex(UnitDatabase* voice);

namespace qx {

// What the synthesis buffers and the voice's data files allow a unit record.
struct UnitRecordLimits {
  // Sizes of the ".dat" and ".upm" files by data-file number; when a span is
  // empty those offsets are not checked.
  std::span<const uint32_t> audio_file_sizes;
  std::span<const uint32_t> pitch_mark_file_sizes;
  // Pitch marks of a whole unit (left + right - 1: the halves share the
  // middle mark) that the synthesis list's one-byte mark count can hold.
  uint32_t max_pitch_marks = UINT8_MAX;
  // Bytes of compressed audio the fetch buffer holds.
  uint32_t max_compressed_length = UINT16_MAX;
};

// Checks every unit's fixed record, the kept ones (voice->records) when the
// voice has them, else read once streaming through the part files: each half
// has at least one pitch mark, a whole unit's marks fit `max_pitch_marks` and
// its ".upm" file, the compressed audio is not empty,
// fits `max_compressed_length` and its ".dat" file. Returns 1, or 0 with
// `voice->failure` = kUnitRecord (load error 7).
int CheckUnitRecords(UnitDatabase* voice, const UnitRecordLimits& limits);

// The seal that binds the files of the voice whose part list is at
// `dblist_path` (core/runtime/data_check.h): from the check values its part
// index files in `unit_index_folder` carry. The list and the parts are
// verified when `verified` is set, else only read (the unit list's load
// verifies them: a load reads each part once). 0 when the
// list or a part is missing, carries no check value or fails its check.
uint64_t ReadVoiceSeal(const char* dblist_path, const char* unit_index_folder, bool verified = false);

// Reads every unit's record into voice->records, in unit-id order, so that
// GetUnitData_FileAccess answers from memory what it would read from the
// part files. 1 when kept; 0 when the records stay on file (parts that do not
// number the units in one run, or a record that cannot be read).
int KeepUnitRecords(UnitDatabase* voice);

}  // namespace qx
