// The join cost's distance tables: lower triangles with diagonal, the
// cepstral one read from "cepdist.tbl" and the computed one over byte values.
#include <array>
#include <cstdio>

#include "core/runtime/file_layer.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/unitdb/phone_class.h"
#include "core/unitdb/unit_index.h"
#include "core/runtime/data_check.h"

namespace {

constexpr int64_t TriangleSize(int64_t n) { return n * (n + 1) / 2; }

// The computed table's values, row after row. Made by the compiler, they
// are pages of the library, read from the page cache, where made at each
// load they were a fresh block written in full.
constexpr auto kComputedValues = [] {
  std::array<float, static_cast<size_t>(TriangleSize(qx::kComputedDistRows))> values{};
  size_t k = 0;
  for (int i = 0; i < qx::kComputedDistRows; ++i) {
    for (int j = 0; j <= i; ++j) values[k++] = ComputedDistance(i, j);
  }
  return values;
}();

// Points every row of a table of n rows at its first value.
void SetRows(DistTable* table, uint16_t n) {
  table->rows = static_cast<float**>(ExternCalloc(n, sizeof(float*)));
  for (int64_t i = 0; i < n; ++i) table->rows[i] = table->values + TriangleSize(i);
}

// Allocates the values (which the file fills whole) and points every row at
// its first value.
void AllocateTable(DistTable* table, uint16_t n) {
  const int64_t values = TriangleSize(n);
  table->n = n;
  if (n == 0) return;
  table->values = static_cast<float*>(qx::CallocToFill(static_cast<uint32_t>(values), sizeof(float)));
  SetRows(table, n);
}

}  // namespace

void Close_Dist_Table(DistTable* table) {
  if (table == nullptr) return;
  ExternFree(table->rows);
  if (table->values != kComputedValues.data()) ExternFree(table->values);
  *table = DistTable{};
}

int Read_Dist_Table(DistTable* table, const char* path, uint64_t voice_seal) {
  if (table == nullptr) return -1;
  Close_Dist_Table(table);
  const qx::EngineFile file = qx::OpenDataFile(path, qx::CheckScope::kContent, voice_seal);
  if (file == nullptr) return -1;
  int result = -1;
  uint16_t n = 0;
  if (TTS_fseek_fread(file.get(), 0, SEEK_SET, &n, sizeof(n), 1) == 1) {
    const int64_t values = TriangleSize(n);
    const int64_t bytes = int64_t{sizeof(n)} + 4 * values;
    // The file layer addresses files below 2^31 bytes.
    if (bytes <= int64_t{file->size} && bytes <= INT32_MAX) {
      AllocateTable(table, n);
      // Element size 4: the file layer converts each value's byte order.
      if (values == 0 || TTS_fseek_fread(file.get(), sizeof(n), SEEK_SET, table->values, sizeof(float),
                                         static_cast<uint32_t>(values)) == values) {
        result = 1;
      } else {
        Close_Dist_Table(table);
      }
    }
  }
  return result;
}

int Make_Dist_Table(UnitDatabase* voice) {
  if (voice == nullptr) return 0;
  DistTable* table = &voice->computed_table;
  Close_Dist_Table(table);
  table->n = qx::kComputedDistRows;
  // Read only: no reader writes a distance table's values.
  table->values = const_cast<float*>(kComputedValues.data());
  SetRows(table, qx::kComputedDistRows);
  return 1;
}

float find_normalized_dist(float a, float b) {
  const float mean = (a + b) / 2.0f;
  if (mean == 0.0f) return 0.0f;
  return (a - b) * (a - b) / mean;
}

float find_mean_normalized_dist(float a, float b) {
  const float mean = (a + b) / 2.0f;
  if (mean == 0.0f) return 0.0f;
  const float ratio = (a - b) / mean;
  return ratio * ratio;
}
