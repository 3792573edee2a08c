// A call's word and phone timing (SyncInfo, declared in qx/qx_api.h because
// the extended buffer call hands it to the client): its life (allocate, clear,
// copy, free) and bounded access to its ring for the code that fills and
// reads it.
#pragma once

#include <cstdint>

#include "qx/qx_api.h"

// Word entries of the ring.
inline constexpr int32_t kSyncWordCount = 600;

// The records keep the layout the interface documents.
static_assert(sizeof(SyncPhoneEntry) == 8);
static_assert(sizeof(void*) != 8 || sizeof(SyncWordEntry) == 48);
static_assert(sizeof(void*) != 8 || sizeof(SyncInfo) == 64);
static_assert(sizeof(SyncCursor) == 20);

// A new record with a ring of kSyncWordCount word entries, each with the
// language's phone entries per word, cleared.
SyncInfo* AllocSyncInfo();
// Clears the ring's entries and the cursors (the lists stay, the shared list
// of an entry not yet written included); null is accepted.
void InitSyncInfo(SyncInfo* sync);
// A call's own record: the same ring, but a word entry gets its own phone
// list only when the synthesis first writes to it. Until then the entry
// points at one shared, read-only list of zero entries, so every reader still
// finds phones_per_word cleared entries while a call that has timed a few
// dozen words holds a few dozen lists instead of 600.
SyncInfo* AllocCallSyncInfo();
// A call's record (AllocCallSyncInfo) made ready for a new call: cleared by
// InitSyncInfo when its phone lists have the length the language in force
// gives, else freed and replaced by a new one (null: a new one).
SyncInfo* RenewSyncInfo(SyncInfo* sync);
// Copies the source's entries and cursors into the destination, as far as
// both rings hold them (the destination keeps its own lists, and an entry of
// a call's record that still shares the read-only list gets its own one when
// the source entry has one); null does nothing.
void CopySyncInfo(SyncInfo* destination, const SyncInfo* source);
// Frees the record with its lists; null is accepted.
void FreeSyncInfo(SyncInfo* sync);

namespace qx {

// The ring entries a record really holds: its word count when it has a ring,
// else 0 (never negative).
int32_t SyncWordsHeld(const SyncInfo& sync);

// Phone entries of word entry `word` that hold data: its phone count, bounded
// by the phone entries each word has (0 for an entry outside the ring or a
// word without a phone list).
int32_t SyncPhonesHeld(const SyncInfo& sync, int32_t word);

// The phone list of word entry `word` for writing: an entry that still
// shares the read-only list of a call's record first gets its own cleared
// list. Null for an entry outside the ring or one without a phone list.
SyncPhoneEntry* WritableSyncPhones(SyncInfo& sync, int32_t word);

// Samples of phone `phone` of word entry `word`; 0 for an entry that does not
// exist.
uint32_t SyncPhoneSamples(const SyncInfo& sync, int32_t word, int32_t phone);

// The entry after `word` in the ring (599 is followed by 0) and the one
// before it (0 is preceded by 599).
int32_t NextSyncWord(const SyncInfo& sync, int32_t word);
int32_t PreviousSyncWord(const SyncInfo& sync, int32_t word);

// `word` brought into the ring (entries are counted modulo the ring).
int32_t WrapSyncWord(const SyncInfo& sync, int32_t word);

}  // namespace qx
