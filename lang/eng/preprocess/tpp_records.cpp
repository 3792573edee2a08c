/*
 * Builds, resets and frees the record that carries a sentence through the preprocessor. Creation
 * allocates the outer record, hangs the analyser record and the candidate list on its owning
 * pointers, and then runs the same InitSent that clears the record between sentences. The setters
 * write single fields that InitSent leaves alone, so their values hold from one sentence to the
 * next.
 */
#include "lang/eng/preprocess/tpp_records.h"

#include <cstring>

#include "core/runtime/owners.h"
#include "lang/eng/preprocess/user_dict.h"

namespace qx::eng {

void ClearWordEntry(EngTPPWord* word) {
  std::memset(word, 0, sizeof *word);
  // Has to follow the memset, which leaves 0 here: a pause of no length instead of no pause.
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
  EngineMemory<EngTPPTppStrList> list = AllocateRecord<EngTPPTppStrList>();
  if (list == nullptr) return nullptr;
  list->count = 0;
  list->capacity = kTppStrListCapacity;
  return list.release();
}

// The records' free routines: what their fields own goes with them.
void FreeEngTPPTppStrList(EngTPPTppStrList* list) { FreeEngineRecord(list); }

EngTPPSent* CreateEngTPPSent() {
  EngineMemory<EngTPPSent> sentence = AllocateRecord<EngTPPSent>();
  if (sentence == nullptr) return nullptr;
  sentence->tagger.reset(CreateTaggerStruct());
  sentence->candidates.reset(CreateEngTPPTppStrList());
  InitSent(sentence.get());
  init_bcache_node(&sentence->cache);
  return sentence.release();
}

void FreeEngTPPSent(EngTPPSent* sentence) { FreeEngineRecord(sentence); }

void EngTPP_SetParenthesisProcessCharNumber(EngTPPSent* sentence, uint32_t number) {
  sentence->parenthesis_chars = number;
}

void EngTPP_SetLoadUserDic(EngTPPSent* sentence) {
  sentence->reads_alias_targets = 0;
}

void EngTPP_AttachUserDict(EngTPPSent* sentence, EngTPPUserDict* dictionary) { sentence->user_dict = dictionary; }

}  // namespace qx::eng
