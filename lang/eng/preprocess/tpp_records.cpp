#include "lang/eng/preprocess/tpp_records.h"

#include <cstring>

#include "core/runtime/memory.h"
#include "lang/eng/preprocess/user_dict.h"

namespace qx::eng {

void ClearWordEntry(EngTPPWord* word) {
  std::memset(word, 0, sizeof *word);
  word->sayas_pause = -1;
}

void InitSent(EngTPPSent* sentence) {
  sentence->word_count = 0;
  sentence->wh_flag = 0;
  sentence->consumed = 0;
  if (sentence->url_continue != 1) sentence->url_continue = 0;
  for (EngTPPWord& word : sentence->words) ClearWordEntry(&word);
}

EngTPPTppStrList* CreateEngTPPTppStrList() {
  auto* list = static_cast<EngTPPTppStrList*>(ExternCalloc(1, sizeof(EngTPPTppStrList)));
  list->count = 0;
  list->capacity = kTppStrListCapacity;
  return list;
}

// The records' free routines.
void FreeEngTPPTppStrList(EngTPPTppStrList* list) { ExternFree(list); }

EngTPPSent* CreateEngTPPSent() {
  auto* sentence = static_cast<EngTPPSent*>(ExternCalloc(1, sizeof(EngTPPSent)));
  sentence->tagger = CreateTaggerStruct();
  sentence->candidates = CreateEngTPPTppStrList();
  InitSent(sentence);
  init_bcache_node(&sentence->cache);
  return sentence;
}

void FreeEngTPPSent(EngTPPSent* sentence) {
  if (sentence == nullptr) return;
  FreeTaggerStruct(sentence->tagger);
  FreeEngTPPTppStrList(sentence->candidates);
  ExternFree(sentence);  // the record's free routine
}

void EngTPP_SetParenthesisProcessCharNumber(EngTPPSent* sentence, uint32_t number) {
  sentence->parenthesis_chars = number;
}

void EngTPP_SetLoadUserDic(EngTPPSent* sentence) {
  sentence->reads_alias_targets = 0;
}

void EngTPP_AttachUserDict(EngTPPSent* sentence, EngTPPUserDict* dictionary) { sentence->user_dict = dictionary; }

}  // namespace qx::eng
