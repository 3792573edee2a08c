#include "lang/cfr/preprocess/tpp_dict.h"

#include <cstddef>

#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "lang/cfr/preprocess/measure_tables.h"

namespace qx::cfr {

CFrTPPMultiTable* CFrTppDic[kCfrTppDicCount] = {};

namespace {

constexpr int32_t kTablesPerDescriptor = 2;

// A descriptor and the arrays it points at (read-only once it is made), in
// one block of engine memory.
struct DescriptorBlock {
  CFrTPPMultiTable descriptor;
  int32_t lengths[kTablesPerDescriptor];
  int16_t case_letters[kTablesPerDescriptor];
  int16_t skip[kTablesPerDescriptor];
  const MsrMapRec* tables[kTablesPerDescriptor];
};
static_assert(offsetof(DescriptorBlock, descriptor) == 0, "a descriptor is freed as its block");

// The descriptor over tables 2d (case-insensitive) and 2d + 1 (case-sensitive).
CFrTPPMultiTable* MakeDescriptor(int32_t d) {
  EngineMemory<DescriptorBlock> block = AllocateRecord<DescriptorBlock>();
  if (block == nullptr) return nullptr;
  for (int32_t t = 0; t < kTablesPerDescriptor; ++t) {
    const MsrTable table = MeasureAbbreviationTable(d * kTablesPerDescriptor + t);
    block->tables[t] = table.rows;
    block->lengths[t] = table.rows != nullptr ? table.count : 0;
    block->case_letters[t] = t == 0 ? 'I' : 'S';
  }
  block->descriptor = {kTablesPerDescriptor, block->lengths, block->case_letters, block->skip, block->tables};
  return &block.release()->descriptor;
}

void FreeDescriptor(CFrTPPMultiTable* descriptor) {
  const EngineMemory<DescriptorBlock> block(reinterpret_cast<DescriptorBlock*>(descriptor));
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
