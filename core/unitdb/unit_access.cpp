// A unit's fixed record, read on demand from its part file, and the load-time
// check of every record against the synthesis buffers and the data files.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/runtime/file_layer.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/unitdb/unit_index.h"

namespace {

// Copies the field into a local, so it may start at an unaligned offset, such as the 4-byte one at
// 10. The caller must have checked that the whole field lies inside the record.
template <typename T>
T Field(std::span<const uint8_t> record, size_t offset) {
  T value;
  swapdata(&value, record.data() + offset, sizeof(T), 1);
  return value;
}

// The part holding a unit id of the voice.
const UnitIndexFile* PartOf(const UnitDatabase* voice, int32_t unit_id) {
  const UnitIndexFile* parts = voice->parts;
  if (unit_id < parts[0].unit_count) return &parts[0];
  for (int32_t p = 1; p < voice->part_count; ++p) {
    if (unit_id >= parts[p].first_unit_id &&
        unit_id - parts[p].first_unit_id < parts[p].unit_count) {
      return &parts[p];
    }
  }
  return &parts[voice->part_count - 1];
}

// Both decoders clear the whole UnitInfo first and leave data_file at 0, since the record does not
// hold it. Callers therefore set data_file after this call, not before.
void Decode(const UnitDatabase* voice, UnitInfo* info, std::span<const uint8_t> record) {
  if (voice->new_layout) {
    GetUnitData_FileAccess_New(info, record);
  } else {
    GetUnitData_FileAccess_Old(info, record, voice->old_offset1, voice->old_offset2);
  }
}

// Tells whether a decoded record stays within the synthesis buffers and its data files. An empty
// list of file sizes skips the checks against that kind of file.
bool RecordFits(const UnitInfo& info, const qx::UnitRecordLimits& limits) {
  // With both counts at least 1 the subtraction below cannot wrap: 3 left and 4 right marks make
  // 6, and 1 with 1 makes 1.
  if (info.left_marks == 0 || info.right_marks == 0) return false;
  // The halves share the middle mark.
  const uint32_t marks = uint32_t{info.left_marks} + info.right_marks - 1;
  if (marks > limits.max_pitch_marks) return false;
  if (info.compressed_length == 0 || info.compressed_length > limits.max_compressed_length)
    return false;
  if (!limits.audio_file_sizes.empty()) {
    if (info.data_file >= limits.audio_file_sizes.size()) return false;
    // The sum is formed in 64 bits, so an offset near the top of the 32-bit range cannot wrap
    // round and pass. A unit ending exactly at the file's end fits: offset 100 with length 50 in a
    // file of 150.
    if (uint64_t{info.audio_offset} + info.compressed_length >
        limits.audio_file_sizes[info.data_file]) {
      return false;
    }
  }
  if (!limits.pitch_mark_file_sizes.empty()) {
    if (info.data_file >= limits.pitch_mark_file_sizes.size()) return false;
    if (uint64_t{info.pitch_mark_offset} + marks > limits.pitch_mark_file_sizes[info.data_file])
      return false;
  }
  return true;
}

}  // namespace

void GetUnitData_FileAccess_New(UnitInfo* info, std::span<const uint8_t> record) {
  *info = UnitInfo{};
  // A record that is too short leaves the info all zero, which RecordFits later refuses for its
  // zero mark counts.
  if (record.size() < static_cast<size_t>(qx::kNewUnitRecordFieldBytes)) return;
  info->audio_offset = Field<uint32_t>(record, 0);
  info->left_samples = Field<uint16_t>(record, 4);
  info->right_samples = Field<uint16_t>(record, 6);
  info->compressed_length = Field<uint16_t>(record, 8);
  info->pitch_mark_offset = Field<uint32_t>(record, 10);
  info->left_marks = record[14];
  info->right_marks = record[15];
  info->edge_value[0] = record[16];
  info->edge_value[1] = record[17];
  info->edge_value[2] = record[18];
}

void GetUnitData_FileAccess_Old(UnitInfo* info, std::span<const uint8_t> record, int16_t offset1,
                                int16_t offset2) {
  *info = UnitInfo{};
  const int32_t o1 = offset1;
  const int32_t o2 = offset2;
  // This is the highest offset read, so testing it alone covers every field. The edge values lie
  // o2 + 1 bytes apart: with o1 = 0 and o2 = 3 they are at 18, 22 and 26, and the record needs at
  // least 27 bytes.
  const int32_t last = o1 + 18 + 2 * (o2 + 1);  // the third edge value
  if (o1 < 0 || o2 < 0 || static_cast<size_t>(last) >= record.size()) return;
  info->audio_offset = Field<uint32_t>(record, o1 + 1);
  info->left_samples = Field<uint16_t>(record, o1 + 5);
  info->right_samples = Field<uint16_t>(record, o1 + 7);
  info->compressed_length = Field<uint16_t>(record, o1 + 9);
  info->pitch_mark_offset = Field<uint32_t>(record, o1 + 11);
  info->left_marks = record[o1 + 15];
  info->right_marks = record[o1 + 16];
  for (int k = 0; k < 3; ++k) info->edge_value[k] = record[o1 + 18 + k * (o2 + 1)];
}

// Returns 1 with the info filled, or 0. On each refusal here the info is left untouched, because
// decoding starts only after the full record has been read.
int GetUnitData_FileAccess(UnitInfo* info, int32_t unit_id,
                           std::span<uint8_t, qx::kMaxUnitRecordSize> record_buffer,
                           const UnitDatabase* voice) {
  if (info == nullptr || voice == nullptr || voice->parts == nullptr || voice->part_count < 1)
    return 0;
  if (unit_id < 0 || unit_id >= voice->unit_count) return 0;
  // Once KeepUnitRecords has succeeded, the answer is a copy from memory; neither the part file
  // nor record_buffer is used.
  if (voice->records != nullptr) {
    *info = voice->records[unit_id];
    return 1;
  }
  const UnitIndexFile* part = PartOf(voice, unit_id);
  // Each part is read with its own record size, so that a record is always
  // the one its columns were read from.
  const uint16_t size = part->record_size;
  if (part->file == nullptr || size == 0 || size > qx::kMaxUnitRecordSize) return 0;
  // Records follow the header without gaps, counted from the part's first id: header 16, first id
  // 100 and size 20 put unit 103 at 76. The 64-bit sum is tested against the file size before it
  // is narrowed for the read.
  const int64_t offset = int64_t{part->header_size} + int64_t{unit_id - part->first_unit_id} * size;
  if (offset + size > part->file->size) return 0;
  // A read at the offset, without the engine lock: every channel of the voice
  // reads the same part files.
  if (TTS_fread_at(part->file, static_cast<uint32_t>(offset), record_buffer.data(), 1, size) != size) {
    return 0;
  }
  Decode(voice, info, record_buffer.first(size));
  info->data_file = voice->units.data_file[unit_id];
  return 1;
}

namespace qx {

// Decodes every unit's record into one array indexed by unit id. A 0 leaves voice->records null
// and sets no failure, so GetUnitData_FileAccess goes on reading from the files.
int KeepUnitRecords(UnitDatabase* voice) {
  if (voice == nullptr || voice->records != nullptr || voice->parts == nullptr || voice->part_count < 1 ||
      voice->unit_count < 1) {
    return 0;
  }
  // The parts must hold the units in one run, so that the record read here
  // for an id is the one PartOf and its offset name.
  int32_t next = 0;
  // The running total must equal each part's first id: parts of 100 and 50 units start at 0 and
  // 100 and sum to 150. This also keeps every id written below inside the array.
  for (int32_t p = 0; p < voice->part_count; ++p) {
    const UnitIndexFile& part = voice->parts[p];
    if (part.unit_count < 0 || (p > 0 && part.first_unit_id != next) || (p == 0 && part.first_unit_id != 0)) {
      return 0;
    }
    if (part.unit_count > 0 && (part.file == nullptr || part.record_size == 0 ||
                                part.record_size > kMaxUnitRecordSize)) {
      return 0;
    }
    next += part.unit_count;
  }
  if (next != voice->unit_count) return 0;

  // Owned locally until the end, so a failed read below releases the partly filled array on
  // return.
  EngineMemory<UnitInfo[]> records(
      static_cast<UnitInfo*>(CallocToFill(static_cast<uint32_t>(voice->unit_count), sizeof(UnitInfo))));
  // The records are read a batch at a time: one reader call per batch.
  constexpr int32_t kBatch = 32;
  uint8_t batch[kBatch * kMaxUnitRecordSize];
  for (int32_t p = 0; p < voice->part_count; ++p) {
    const UnitIndexFile& part = voice->parts[p];
    if (part.unit_count == 0) continue;
    UnitFileReader reader{};
    bool ok = InitUnitFileReader(&reader, part.file, part.header_size, kUnitReaderCapacity) != 0;
    // The last batch may be smaller: 70 units are read as 32, 32 and 6.
    for (int32_t i = 0; ok && i < part.unit_count; i += kBatch) {
      const int32_t n = std::min(kBatch, part.unit_count - i);
      const int64_t end = int64_t{part.header_size} + int64_t{i + n} * part.record_size;
      // The batch's end is checked against the file size before loading, and a short load also
      // stops the part.
      ok = end <= part.file->size && BufferLoad(batch, &reader, part.record_size, n) == n * part.record_size;
      if (!ok) break;
      for (int32_t k = 0; k < n; ++k) {
        const int32_t id = part.first_unit_id + i + k;
        UnitInfo& info = records[static_cast<size_t>(id)];
        // Records sit in the batch at the part's own record size, not at the largest size the
        // buffer allows for.
        Decode(voice, &info, std::span<const uint8_t>(batch + k * part.record_size, part.record_size));
        info.data_file = voice->units.data_file[id];
      }
    }
    // Closed before the result is looked at, so the reader is released on failure too.
    CloseUnitFileReader(&reader);
    if (!ok) return 0;
  }
  // Handed to the voice only when every part has been read, so no reader of voice->records meets a
  // half-filled array.
  voice->records = records.release();
  return 1;
}

// Stops at the first record that cannot be read or does not fit and marks the voice with
// kUnitRecord. Unlike KeepUnitRecords, a 0 here therefore records a failure, except for a null
// voice.
int CheckUnitRecords(UnitDatabase* voice, const UnitRecordLimits& limits) {
  if (voice == nullptr) return 0;
  if (voice->records != nullptr) {
    // The kept records are what the part files hold, decoded the same way.
    for (int32_t id = 0; id < voice->unit_count; ++id) {
      if (!RecordFits(voice->records[id], limits)) {
        voice->failure = UnitDbFailure::kUnitRecord;
        return 0;
      }
    }
    return 1;
  }
  uint8_t record[kMaxUnitRecordSize];
  for (int32_t p = 0; p < voice->part_count; ++p) {
    const UnitIndexFile& part = voice->parts[p];
    UnitFileReader reader{};
    // An empty part counts as good without its file being opened.
    bool ok = part.unit_count == 0 ||
              InitUnitFileReader(&reader, part.file, part.header_size, kUnitReaderCapacity);
    for (int32_t i = 0; ok && i < part.unit_count; ++i) {
      ok = BufferLoad(record, &reader, part.record_size, 1) == part.record_size;
      if (!ok) break;
      UnitInfo info{};
      Decode(voice, &info, std::span<const uint8_t>(record, part.record_size));
      // The part's own column is indexed from 0 within the part, whereas the voice's column used
      // elsewhere takes the unit id.
      info.data_file = part.columns.data_file[i];
      ok = RecordFits(info, limits);
    }
    CloseUnitFileReader(&reader);
    if (!ok) {
      voice->failure = UnitDbFailure::kUnitRecord;
      return 0;
    }
  }
  return 1;
}

}  // namespace qx
