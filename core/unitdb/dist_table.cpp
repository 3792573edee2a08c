// The join cost's distance tables: lower triangles with diagonal, the
// cepstral one read from "cepdist.tbl" and the computed one over byte values.
#include <cstdio>

#include "core/runtime/file_layer.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/unitdb/phone_class.h"
#include "core/unitdb/unit_index.h"

namespace {

int64_t TriangleSize(int64_t n) { return n * (n + 1) / 2; }

// Allocates the values (which both tables fill whole) and points every row
// at its first value.
void AllocateTable(DistTable* table, uint16_t n) {
  const int64_t values = TriangleSize(n);
  table->n = n;
  if (n == 0) return;
  table->values = static_cast<float*>(qx::CallocToFill(static_cast<uint32_t>(values), sizeof(float)));
  table->rows = static_cast<float**>(ExternCalloc(n, sizeof(float*)));
  for (int64_t i = 0; i < n; ++i) table->rows[i] = table->values + TriangleSize(i);
}

}  // namespace

void Close_Dist_Table(DistTable* table) {
  if (table == nullptr) return;
  ExternFree(table->rows);
  ExternFree(table->values);
  *table = DistTable{};
}

int Read_Dist_Table(DistTable* table, const char* path) {
  if (table == nullptr) return -1;
  Close_Dist_Table(table);
  const qx::EngineFile file = qx::OpenPositionedFile(path, "rb");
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
  AllocateTable(table, qx::kComputedDistRows);
  for (int i = 0; i < qx::kComputedDistRows; ++i) {
    for (int j = 0; j <= i; ++j) table->rows[i][j] = ComputedDistance(i, j);
  }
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
