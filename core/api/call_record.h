// Call records: one `VariableTIB` per running call, held in a call slot of
// its voice from the start of a text to its end.
//
// Under `_tfb_lock` a new call takes the first free slot of its voice, gets
// its record and its user dictionary, all in one step; the record is freed
// and its slot cleared in one step too. So an unload of a user dictionary or
// of a voice, which scans the slots under the same lock, sees every call that
// could still read them.
#pragma once

#include <cstdint>
#include <span>

#include "core/api/records.h"

// Bytes of each of a call's two output buffers (one chunk of 16-bit PCM).
constexpr int32_t kOutputBufferSize = 60000;

// One of the two nodes of a call's output ring. The two nodes of a call point
// at each other: node 0 receives each chunk, node 1 holds converted output.
struct OutputQueueNode {
  uint32_t number;        // 0 or 1
  uint8_t* buffer;        // kOutputBufferSize bytes (node 1's null until used)
  OutputQueueNode* next;  // the other node
};

// The call slots (TIB_Mvariable) and the buffer calls' records between calls
// (TIB_Mvariable4BufferAPI) are declared in core/runtime/shared_state.h.

// Starts a call of voice `speaker` (already clamped): reserves the first free
// call slot of the voice, builds the record and attaches the user dictionary
// of slot `user_dict_slot` (slot 0's when that slot is out of range, empty or
// still loading). `success` becomes 1; it becomes 0 and the result null when
// every call slot of the voice is taken, when the voice is not loaded (or is
// being unloaded), or when the language could not build its per-call
// preprocessor record. `voice_loaded`, when given, tells whether the voice
// was loaded when the slot was sought: a failure is told apart by that, not by
// a second look that a load or unload in another thread may have changed.
VariableTIB* CreateVariableTIB(uint16_t* success, int32_t user_dict_slot, int32_t speaker,
                               bool* voice_loaded = nullptr);

// Ends a call record: frees what it owns for its text and clears its call
// slot; the record with the parts it keeps from text to text is kept for the
// voice's next call (core/runtime/shared_state.h: g_spare_calls), or freed
// when the voice keeps enough. Returns 1, or 0 for null.
int DestroyVariableTIB(VariableTIB* call);

namespace qx {

// What the input filters and markup handlers work on in a call: its maps and
// markup state, with the attribute patterns and the highlight type of the
// common record of the call's voice (none when the voice is not loaded).
FilterCall CallFilter(VariableTIB* call);

// Node 1's buffer, the call's scratch for converted output: made on first
// use (16-bit PCM in the host's layout is handed out from node 0 as it is,
// so a call that codes nothing never needs it) and kept with the record.
std::span<uint8_t> OutputScratch(VariableTIB& call);

// True while any call slot of the voice holds a live or reserved record.
// The caller holds `_tfb_lock`.
bool VoiceHasCallsLocked(int32_t speaker);

// True while a live call record has this dictionary attached. The caller
// holds `_tfb_lock`.
bool UserDictAttachedLocked(const void* dictionary);

// Takes every record voice `speaker` keeps for its next calls out of its list
// into `out` and returns how many (the unload of the voice frees them). The
// caller holds `_tfb_lock`.
int32_t TakeSpareCallsLocked(int32_t speaker, std::span<VariableTIB*, kSpareCallRecords> out);

// Frees records taken from a voice's list, with their parts (null entries
// are passed over).
void FreeSpareCalls(std::span<VariableTIB* const> records);

// Frees every record voice `speaker` keeps for its next calls (takes the
// lock): for a voice record taken out of its table other than by the unload.
void DropSpareCalls(int32_t speaker);

}  // namespace qx
