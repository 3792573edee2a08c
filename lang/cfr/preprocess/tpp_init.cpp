/*
 * Brings up the stand-alone front end in dependency order: analyser data, built-in tables, a
 * sentence record, then its user dictionary. A step that fails undoes the earlier ones in reverse.
 * Closing releases only the record and its dictionary.
 */
#include "lang/cfr/preprocess/tpp_init.h"

#include <cstdio>

#include "lang/cfr/analysis/tagger_dict.h"
#include "lang/cfr/preprocess/preprocessor.h"
#include "lang/cfr/preprocess/tpp_dict.h"
#include "lang/cfr/preprocess/tpp_record.h"
#include "lang/cfr/preprocess/user_dict.h"

namespace qx::cfr {

CFrTPPSent* CFRTPP_Init(const char* folder) {
  if (folder == nullptr) return nullptr;
  if (CFr_Tagger_Init(folder) != 1) {
    CFr_Tagger_Close();
    return nullptr;
  }
  if (CFrTPP_Load_TppDict(folder) != 1) {
    CFrTPP_Unload_TppDict();
    CFr_Tagger_Close();
    return nullptr;
  }
  CFrTPPSent* record = CreateCFrTPPSent();
  char path[1024];
  // snprintf returns the length the whole path needs, so 1024 or more means it was cut, and a cut
  // path is not opened.
  const int n = std::snprintf(path, sizeof path, "%s/userdict_cfr.csv", folder);
  CFrTPPUserDict* dictionary =
      (record == nullptr || n < 0 || static_cast<size_t>(n) >= sizeof path) ? nullptr
                                                                              : CFrTPP_Load_UserDict(path, nullptr, 0);
  if (dictionary == nullptr) {
    FreeCFrTPPSent(record);
    CFrTPP_Unload_TppDict();
    CFr_Tagger_Close();
    return nullptr;
  }
  record->user_dict = dictionary;
  CFrTPP_SetLoadUserDic(record);
  return record;
}

void CFRTPP_Close(CFrTPPSent* record) {
  if (record == nullptr) return;
  // Freeing the record does not free the dictionary, so it goes first, while the pointer is
  // readable.
  CFrTPP_Unload_UserDict(record->user_dict);
  record->user_dict = nullptr;
  FreeCFrTPPSent(record);
}

}  // namespace qx::cfr
