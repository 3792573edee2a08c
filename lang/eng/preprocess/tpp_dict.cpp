/*
 * Builds and tears down the preprocessor's shared data in EngTppDic. A load unloads first, then
 * makes the three unit-table descriptors, opens the hashed database, reads the text dictionaries
 * and finally the decision tree. EngTPP_Init wraps that load between the start of the tagger and
 * the making of a sentence record, and EngTPP_Close takes down the tagger and the shared data. No
 * lock is taken here, so a load or unload must not overlap with readers of the slots.
 */
#include "lang/eng/preprocess/tpp_dict.h"

#include <cstdio>
#include <cstring>
#include <span>

#include "core/dict/hash_db.h"
#include "core/runtime/owners.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "lang/eng/entities/measure_names.h"
#include "lang/eng/preprocess/user_dict.h"
#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// Zero-initialised, so the unload at the start of the first load finds null slots.
EngTppDicSlots EngTppDic{};

namespace {

constexpr int kPathSize = 1024;

EngTPPMultiTable* MakeDescriptor(std::span<const MultiTableSource> sources) {
  return CreateEngTPPMultiTable(sources.data(), static_cast<uint32_t>(sources.size()));
}

}  // namespace

// Index i of all four arrays describes sources[i]. Only the address of each table is stored, so
// the tables must outlive the descriptor, while the sources array may go after the return.
EngTPPMultiTable* CreateEngTPPMultiTable(const MultiTableSource* sources, uint32_t count) {
  EngineMemory<EngTPPMultiTable> table = AllocateRecord<EngTPPMultiTable>();
  if (table == nullptr) return nullptr;
  table->count = count;
  table->row_counts = AllocateZeroed<uint32_t>(count);
  table->case_flags = AllocateZeroed<uint16_t>(count);
  table->skip_flags = AllocateZeroed<uint16_t>(count);
  table->tables = AllocateZeroed<const void*>(count);
  for (uint32_t i = 0; i < count; ++i) {
    // A negative count cast to unsigned would become huge; -1 gives 0 rows instead.
    table->row_counts[i] = sources[i].row_count > 0 ? static_cast<uint32_t>(sources[i].row_count) : 0;
    table->case_flags[i] = sources[i].case_flag;
    table->skip_flags[i] = 0;
    table->tables[i] = sources[i].table;
  }
  return table.release();
}

void FreeEngTPPMultiTable(EngTPPMultiTable* table) { FreeEngineRecord(table); }

int32_t EngTPP_Load_TppDict(const char* folder) {
  // A load over a loaded set would leak it.
  EngTPP_Unload_TppDict();
  EngTppDic.msr_exact = MakeDescriptor(MeasureExactTables());
  EngTppDic.msr_pattern = MakeDescriptor(MeasurePatternTables());
  EngTppDic.msr_context = MakeDescriptor(MeasureContextTables());
  if (db_open(folder, kPreprocessingHashDB) != 1) return 0;
  struct TextFile {
    TextDic** slot;
    const char* name;
    char kind;
  };
  const TextFile files[] = {
      {&EngTppDic.street_abbr, "streeta_sort.txt2", 'M'}, {&EngTppDic.street_full, "streetf_sort.txt2", 'L'},
      {&EngTppDic.city_names, "citya_sort.txt2", 'M'},    {&EngTppDic.abbr_first, "abbrh_sort.txt2", 'M'},
      {&EngTppDic.abbr_second, "abbrt_sort.txt2", 'M'},   {&EngTppDic.abbr_third, "abbrc_sort.txt2", 'M'},
      {&EngTppDic.sbd_classes, "sbdw_sort.txt2", 'M'},
  };
  for (const TextFile& file : files) {
    *file.slot = LoadTextDic(folder, file.name, file.kind, 'I');
    // The failed slot and those after it are null, so the unload can run over the whole set.
    if (*file.slot == nullptr) return 0;
  }
  char path[kPathSize];
  // snprintf returns the length it needed, so a cut path is refused: a folder of 1013 bytes plus
  // "/sbd.tree3" makes 1023 and fits, one of 1014 does not.
  if (folder == nullptr || std::snprintf(path, sizeof path, "%s/%s", folder, "sbd.tree3") >= kPathSize) return 0;
  return read_tbm(&EngTppDic.sbd_tree, path, kSbdFeatureCount) == 1 ? 1 : 0;
}

void EngTPP_Unload_TppDict() {
  // Every slot is emptied as it is freed, so that a later partial load and
  // unload frees nothing twice.
  for (EngTPPMultiTable** slot : {&EngTppDic.msr_exact, &EngTppDic.msr_pattern, &EngTppDic.msr_context}) {
    FreeEngTPPMultiTable(*slot);
    *slot = nullptr;
  }
  db_close(kPreprocessingHashDB);
  for (TextDic** slot : {&EngTppDic.street_abbr, &EngTppDic.street_full, &EngTppDic.city_names,
                         &EngTppDic.abbr_first, &EngTppDic.abbr_second, &EngTppDic.abbr_third,
                         &EngTppDic.sbd_classes}) {
    FreeTextDic(*slot);
    *slot = nullptr;
  }
  // The tree is held by value, so there is no pointer to reset here.
  free_tree(&EngTppDic.sbd_tree);
}

EngTPPSent* EngTPP_Init(const char* folder) {
  constexpr size_t kFolderSize = 256;
  if (folder == nullptr || strnlen(folder, kFolderSize) >= kFolderSize) return nullptr;
  char copy[kFolderSize];
  std::snprintf(copy, sizeof copy, "%s", folder);
  if (Eng_Tagger_Init(copy) != 1) {
    Eng_Tagger_Close();
    return nullptr;
  }
  if (EngTPP_Load_TppDict(copy) != 1) {
    // By now the tagger is up as well, so both are closed, along with any partly loaded data.
    EngTPP_Close();
    return nullptr;
  }
  EngTPPSent* sentence = CreateEngTPPSent();
  char path[kPathSize];
  std::snprintf(path, sizeof path, "%s/userdict_eng.csv", copy);
  EngTPP_AttachUserDict(sentence, EngTPP_Load_UserDict(path, nullptr, -1));
  return sentence;
}

void EngTPP_Close() {
  Eng_Tagger_Close();
  EngTPP_Unload_TppDict();
}

}  // namespace qx::eng
