#include "lang/cfr/preprocess/tpp_dict.h"

#include "core/runtime/memory.h"
#include "lang/cfr/preprocess/measure_tables.h"

namespace qx::cfr {

CFrTPPMultiTable* CFrTppDic[kCfrTppDicCount] = {};

namespace {

constexpr int32_t kTablesPerDescriptor = 2;

void FreeDescriptor(CFrTPPMultiTable* descriptor) {
  if (descriptor == nullptr) return;
  ExternFree(descriptor->lengths);
  ExternFree(descriptor->case_letters);
  ExternFree(descriptor->skip);
  ExternFree(descriptor->tables);
  ExternFree(descriptor);
}

// The descriptor over tables 2d (case-insensitive) and 2d + 1 (case-sensitive).
CFrTPPMultiTable* MakeDescriptor(int32_t d) {
  auto* descriptor = static_cast<CFrTPPMultiTable*>(ExternCalloc(1, sizeof(CFrTPPMultiTable)));
  if (descriptor == nullptr) return nullptr;
  descriptor->table_count = kTablesPerDescriptor;
  descriptor->lengths = static_cast<int32_t*>(ExternCalloc(kTablesPerDescriptor, sizeof(int32_t)));
  descriptor->case_letters = static_cast<int16_t*>(ExternCalloc(kTablesPerDescriptor, sizeof(int16_t)));
  descriptor->skip = static_cast<int16_t*>(ExternCalloc(kTablesPerDescriptor, sizeof(int16_t)));
  descriptor->tables = static_cast<const MsrMapRec**>(ExternCalloc(kTablesPerDescriptor, sizeof(MsrMapRec*)));
  if (descriptor->lengths == nullptr || descriptor->case_letters == nullptr || descriptor->skip == nullptr ||
      descriptor->tables == nullptr) {
    FreeDescriptor(descriptor);
    return nullptr;
  }
  for (int32_t t = 0; t < kTablesPerDescriptor; ++t) {
    const MsrTable table = MeasureAbbreviationTable(d * kTablesPerDescriptor + t);
    descriptor->tables[t] = table.rows;
    descriptor->lengths[t] = table.rows != nullptr ? table.count : 0;
    descriptor->case_letters[t] = t == 0 ? 'I' : 'S';
  }
  return descriptor;
}

}  // namespace

int32_t CFrTPP_Load_TppDict(const char* /*folder*/) {
  for (int32_t d = 0; d < kCfrTppDicCount; ++d) {
    if (CFrTppDic[d] != nullptr) continue;
    CFrTppDic[d] = MakeDescriptor(d);
    if (CFrTppDic[d] == nullptr) return 0;
  }
  return 1;
}

void CFrTPP_Unload_TppDict() {
  // Every descriptor is freed, also after one that a failed load left absent.
  for (CFrTPPMultiTable*& descriptor : CFrTppDic) {
    FreeDescriptor(descriptor);
    descriptor = nullptr;
  }
}

}  // namespace qx::cfr
