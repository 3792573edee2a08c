// The ".his" usage files of the unit index parts.
#include "core/unitdb/unit_history.h"

#include <cstdio>
#include <cstring>

#include "core/runtime/file_layer.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"

// Loads and saves the two usage counters of a part's units as one run of 32-bit words. The reader
// fills the part's counter columns in place and the writer gathers them back into the same order.
// Both refuse a part with a null counter column; Malloc_UnitData allocates those columns only
// while this switch is nonzero, so it must be set before a voice loads.
uint8_t G_cUnitSelectHistoryMode = 0;

int Read_Units_History(UnitIndexFile* part, const char* path) {
  if (part == nullptr || part->columns.usage_first == nullptr ||
      part->columns.usage_second == nullptr) {
    return 0;
  }
  const int32_t units = part->unit_count;
  const qx::EngineFile file = qx::OpenPositionedFile(path, "rb");
  if (file == nullptr) {
    std::memset(part->columns.usage_first, 0, sizeof(uint32_t) * static_cast<size_t>(units));
    std::memset(part->columns.usage_second, 0, sizeof(uint32_t) * static_cast<size_t>(units));
    return 1;
  }
  int ok = 0;
  UnitFileReader reader{};
  if (InitUnitFileReader(&reader, file.get(), 0, qx::kUnitReaderCapacity)) {
    uint32_t stored = 0;
    ok = BufferLoad(&stored, &reader, sizeof(stored), 1) == sizeof(stored) ? 1 : 0;
    // Pairs go straight into the columns, so a short file leaves the units before the break
    // overwritten and the later ones untouched.
    for (int32_t i = 0; ok && i < units; ++i) {
      uint32_t pair[2];
      if (BufferLoad(pair, &reader, sizeof(uint32_t), 2) != sizeof(pair)) {
        ok = 0;
        break;
      }
      part->columns.usage_first[i] = pair[0];
      part->columns.usage_second[i] = pair[1];
    }
    // A file of 3 units read into a part of 2 fills both units and fails only here.
    if (ok && stored != static_cast<uint32_t>(units)) ok = 0;
  }
  CloseUnitFileReader(&reader);
  return ok;
}

int Write_Units_History(const UnitIndexFile* part, const char* path) {
  if (part == nullptr || path == nullptr || part->columns.usage_first == nullptr ||
      part->columns.usage_second == nullptr || part->unit_count < 0) {
    return 0;
  }
  const int32_t units = part->unit_count;
  // One block in the file's order: the count at 0, then the pair of unit i at
  // 4 + 8i and 8 + 8i.
  const int64_t words = 1 + 2 * int64_t{units};
  // The byte size must fit the int32_t passed to AllocateBytes, which caps a part at 268435455
  // units.
  if (words * 4 > INT32_MAX) return 0;
  const qx::EngineMemory<uint32_t[]> block = qx::AllocateBytes<uint32_t>(static_cast<int32_t>(words * 4));
  block[0] = static_cast<uint32_t>(units);
  // Unit 2 lands in words 5 and 6, bytes 20 and 24.
  for (int32_t i = 0; i < units; ++i) {
    block[1 + 2 * int64_t{i}] = part->columns.usage_first[i];
    block[2 + 2 * int64_t{i}] = part->columns.usage_second[i];
  }
  qx::EngineFile file = qx::OpenPositionedFile(path, "wb");
  if (file == nullptr) return 0;
  int ok = TTS_fseek_fwrite(file.get(), 0, SEEK_SET, block.get(), sizeof(uint32_t), static_cast<uint32_t>(words)) ==
                   static_cast<int32_t>(words)
               ? 1
               : 0;
  // The counters are in the file only once it is closed without an error.
  if (qx::CloseFile(file) != 0) ok = 0;
  return ok;
}
