#include "core/wave/sync_info.h"

#include <algorithm>
#include <cstring>

#include "core/runtime/language.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"

namespace {

// Phone entries of each word in this library. The phone count of a word is
// an int16, so no word can use more entries than that.
int32_t LanguagePhonesPerWord() {
  return std::clamp<int32_t>(qx::CurrentLanguage().sync_phones_per_word, 1, INT16_MAX);
}

// A cursor that lies just before the first sample: the next chunk starts at
// sample 0 of phone 0 of word 0.
constexpr SyncCursor kCursorBeforeStart = {-1, 0, -1, 0, -1};

// The list every word entry of a call's record points at until its first
// phone is written: zero entries, never written (a language with longer
// lists gets its records' lists allocated up front).
constexpr int32_t kSharedPhoneEntries = 128;
const SyncPhoneEntry kUnwrittenPhones[kSharedPhoneEntries] = {};

bool IsUnwritten(const SyncPhoneEntry* list) { return list == kUnwrittenPhones; }

// A word entry's own list: as long as the record's lists, and never shorter
// than the language's (the readers bound themselves by both).
SyncPhoneEntry* NewPhoneList(const SyncInfo& sync) {
  const int32_t length = std::clamp<int32_t>(std::max(sync.phones_per_word, LanguagePhonesPerWord()), 1, INT16_MAX);
  return static_cast<SyncPhoneEntry*>(ExternCalloc(static_cast<uint32_t>(length), sizeof(SyncPhoneEntry)));
}

}  // namespace

namespace qx {

int32_t SyncWordsHeld(const SyncInfo& sync) { return sync.words != nullptr ? std::max(sync.word_count, 0) : 0; }

int32_t SyncPhonesHeld(const SyncInfo& sync, int32_t word) {
  if (word < 0 || word >= SyncWordsHeld(sync)) return 0;
  const SyncWordEntry& entry = sync.words[word];
  if (entry.phones == nullptr) return 0;
  return std::clamp<int32_t>(entry.phone_count, 0, std::max(sync.phones_per_word, 0));
}

SyncPhoneEntry* WritableSyncPhones(SyncInfo& sync, int32_t word) {
  if (word < 0 || word >= SyncWordsHeld(sync)) return nullptr;
  SyncWordEntry& entry = sync.words[word];
  if (IsUnwritten(entry.phones)) entry.phones = NewPhoneList(sync);
  return entry.phones;
}

uint32_t SyncPhoneSamples(const SyncInfo& sync, int32_t word, int32_t phone) {
  if (phone < 0 || phone >= SyncPhonesHeld(sync, word)) return 0;
  return sync.words[word].phones[phone].samples;
}

int32_t WrapSyncWord(const SyncInfo& sync, int32_t word) {
  const int32_t held = SyncWordsHeld(sync);
  if (held == 0) return 0;
  const int32_t rest = word % held;
  return rest < 0 ? rest + held : rest;
}

int32_t NextSyncWord(const SyncInfo& sync, int32_t word) {
  const int32_t held = SyncWordsHeld(sync);
  if (held == 0) return 0;
  const int32_t at = WrapSyncWord(sync, word);
  return at + 1 == held ? 0 : at + 1;
}

int32_t PreviousSyncWord(const SyncInfo& sync, int32_t word) {
  const int32_t held = SyncWordsHeld(sync);
  if (held == 0) return 0;
  const int32_t at = WrapSyncWord(sync, word);
  return at == 0 ? held - 1 : at - 1;
}

}  // namespace qx

SyncInfo* AllocSyncInfo() {
  // The memory hooks never refuse a block, so the record is whole once built.
  qx::EngineMemory<SyncInfo> sync = qx::AllocateRecord<SyncInfo>();
  qx::EngineMemory<SyncWordEntry[]> words = qx::AllocateZeroed<SyncWordEntry>(kSyncWordCount);
  const int32_t phones = LanguagePhonesPerWord();
  for (int32_t i = 0; i < kSyncWordCount; ++i) {
    words[i].phones = static_cast<SyncPhoneEntry*>(ExternCalloc(static_cast<uint32_t>(phones), sizeof(SyncPhoneEntry)));
  }
  sync->words = words.release();
  sync->word_count = kSyncWordCount;
  InitSyncInfo(sync.get());
  return sync.release();
}

SyncInfo* AllocCallSyncInfo() {
  if (LanguagePhonesPerWord() > kSharedPhoneEntries) return AllocSyncInfo();
  qx::EngineMemory<SyncInfo> sync = qx::AllocateRecord<SyncInfo>();
  qx::EngineMemory<SyncWordEntry[]> words = qx::AllocateZeroed<SyncWordEntry>(kSyncWordCount);
  // Only read through this pointer until WritableSyncPhones replaces it.
  auto* const shared = const_cast<SyncPhoneEntry*>(kUnwrittenPhones);
  for (int32_t i = 0; i < kSyncWordCount; ++i) words[i].phones = shared;
  sync->words = words.release();
  sync->word_count = kSyncWordCount;
  InitSyncInfo(sync.get());
  return sync.release();
}

void InitSyncInfo(SyncInfo* sync) {
  if (sync == nullptr) return;
  sync->write_index = 0;
  sync->word_count = kSyncWordCount;
  sync->phones_per_word = LanguagePhonesPerWord();
  if (sync->words != nullptr) {
    for (int32_t i = 0; i < sync->word_count; ++i) {
      SyncWordEntry& entry = sync->words[i];
      SyncPhoneEntry* phones = entry.phones;
      entry = SyncWordEntry{};
      entry.phones = phones;
      if (phones != nullptr && !IsUnwritten(phones)) {
        std::memset(phones, 0, static_cast<size_t>(sync->phones_per_word) * sizeof(SyncPhoneEntry));
      }
    }
  }
  sync->start = kCursorBeforeStart;
  sync->end = kCursorBeforeStart;
}

SyncInfo* RenewSyncInfo(SyncInfo* sync) {
  if (sync == nullptr || sync->phones_per_word != LanguagePhonesPerWord() || sync->words == nullptr ||
      sync->word_count != kSyncWordCount) {
    FreeSyncInfo(sync);
    return AllocCallSyncInfo();
  }
  InitSyncInfo(sync);
  return sync;
}

// Both records come from AllocSyncInfo of one library and so have the
// same ring. The destination keeps the ring it was allocated with: only the
// entries and phone entries both rings hold are copied, so a source with a
// larger ring can never write past the destination's lists.
void CopySyncInfo(SyncInfo* destination, const SyncInfo* source) {
  if (destination == nullptr || source == nullptr) return;
  destination->write_index = source->write_index;
  const int32_t words = std::min(qx::SyncWordsHeld(*destination), qx::SyncWordsHeld(*source));
  const int32_t phones = std::min(std::max(destination->phones_per_word, 0), std::max(source->phones_per_word, 0));
  for (int32_t i = 0; i < words; ++i) {
    const SyncWordEntry& from = source->words[i];
    SyncWordEntry& to = destination->words[i];
    SyncPhoneEntry* list = to.phones;
    // An entry on the shared list gets its own one only for a source entry
    // with a list of its own: zeros over the shared zeros change nothing.
    if (IsUnwritten(list) && from.phones != nullptr && !IsUnwritten(from.phones)) list = NewPhoneList(*destination);
    to = from;
    to.phones = list;
    to.phone_count = static_cast<int16_t>(std::clamp<int32_t>(from.phone_count, 0, phones));
    if (IsUnwritten(list)) {
      if (from.phones == nullptr) to.phone_count = 0;
    } else if (list != nullptr && IsUnwritten(from.phones)) {
      std::memset(list, 0, static_cast<size_t>(phones) * sizeof(SyncPhoneEntry));
    } else if (list != nullptr && from.phones != nullptr) {
      std::memcpy(list, from.phones, static_cast<size_t>(phones) * sizeof(SyncPhoneEntry));
    } else {
      to.phone_count = 0;
    }
  }
  destination->start = source->start;
  destination->end = source->end;
}

void FreeSyncInfo(SyncInfo* sync) {
  if (sync == nullptr) return;
  if (sync->words != nullptr) {
    for (int32_t i = 0; i < sync->word_count; ++i) {
      if (!IsUnwritten(sync->words[i].phones)) ExternFree(sync->words[i].phones);
    }
    ExternFree(sync->words);
  }
  ExternFree(sync);
}
