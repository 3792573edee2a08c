/*
 * Resolves a word to a unit name by walking the tables of one descriptor until a search hits, with
 * a wrapper that tries several descriptors in a fixed order.
 */
#include "lang/eng/preprocess/measure_units.h"

#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/table_search.h"

namespace qx::eng {

int32_t EngTPP_IsAllMeasureUnit(char* out, const EngTPPMultiTable* descriptor, const char* word, int32_t plural) {
  // Emptied before the null checks, so a missing descriptor also leaves an empty name; `out`
  // itself must not be null.
  out[0] = '\0';
  if (descriptor == nullptr || word == nullptr) return 0;
  for (uint32_t i = 0; i < descriptor->count; ++i) {
    const uint16_t case_flag = descriptor->case_flags[i];
    if (descriptor->skip_flags[i] != 0 || (case_flag != 'I' && case_flag != 'S')) continue;
    const auto* table = static_cast<const MsrMapRec*>(descriptor->tables[i]);
    const auto count = static_cast<int32_t>(descriptor->row_counts[i]);
    const int32_t row = case_flag == 'S' ? BinSearchCSMsrMapTable(table, word, count)
                                         : BinSearchMsrMapTable(table, word, count, 'I');
    if (row < 0) continue;
    if (plural != 0) {
      MakePluralWord(out, table[row].name, table[row].plural);
    } else {
      MakePluralWord(out, table[row].name, "");
    }
    return 1;
  }
  return 0;
}

bool IsMeasureUnitWord(char* out, const char* word, int32_t plural, bool with_context) {
  // The order decides which name wins when a word stands in more than one descriptor. A miss
  // empties `out` again, so nothing carries over between tries.
  for (const EngTPPMultiTable* descriptor : {EngTppDic.msr_exact, EngTppDic.msr_pattern}) {
    if (EngTPP_IsAllMeasureUnit(out, descriptor, word, plural) == 1) return true;
  }
  return with_context && EngTPP_IsAllMeasureUnit(out, EngTppDic.msr_context, word, plural) == 1;
}

}  // namespace qx::eng
