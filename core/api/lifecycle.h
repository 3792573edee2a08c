// The life of the engine's records: the common record and the voice records
// that the load and unload calls create and free, the call records of every
// running call with their call slots, and the process-wide state of the load.
//
// Locking (core/runtime/shared_state.h): the load lock `g_load_lock` is held
// for the whole of every load and unload, so they run one at a time. The
// engine lock `_tfb_lock` guards the call slots, the user-dictionary slots
// and the tables of records: a voice or common record is published and taken
// out of its table under both locks. A call reserves its call slot under the
// engine lock and reaches its voice only through that reservation; a voice
// with live calls is never freed: the unload refuses it (kUnloadVoiceBusy)
// until its calls have ended. Everything else that reads a record without a
// call (setters, getters) holds the engine lock while it does.
#pragma once

#include <cstdint>

#include "core/api/call_record.h"
#include "core/api/records.h"

// The process-wide state of the load (QX_gDBBuildDate, cMCommonTIBAlreadyDone,
// DBLoadFlag_Mcommon) is declared in core/runtime/shared_state.h.

// What the extended unload answers while the voice still has live calls
// (nothing is freed; the same result as a start on a busy channel).
constexpr int32_t kUnloadVoiceBusy = -7;

// Creates, fills and publishes the common record (first load): empties the
// user-dictionary slots, allocates the record, sets its defaults and path and
// runs load_CommonDB. Returns 1, or 0 with the error code set (no record
// remains).
int CreateMcommonTIB(uint32_t window, uint16_t* error);

// Creates and fills a voice record for `speaker` (already clamped) without
// publishing it. Returns the record, or null with the error code set.
FixedTIB* CreateFixedTIB(uint32_t window, uint16_t* error, int32_t speaker);

// Takes the record of voice `speaker` out of its table, unloads and frees it.
// Returns 1, 0 when the voice had no record, or kUnloadVoiceBusy (nothing
// freed) while calls of the voice are live. The caller holds the load lock.
int DestroyFixedTIB(int32_t speaker);

// Takes the common record out of TIB_Mcommon, unloads the common data and
// frees the record. Returns 1, or 0 when there was none. The caller holds the
// load lock.
int DestroyCommonTIB();

// Everything the last unload frees after the last voice: every user
// dictionary, the common record and its state; empties pcMainDBPath.
// Returns 1.
int UNLOADTTS_COMMON();

// Index of the voice whose key equals the text (case-insensitively); the
// default voice for null or no match.
int32_t get_proper_speakerID(const char* key);

namespace qx {

// The number of voices of the language (at most kMaxSpeakerCount).
int32_t SpeakerCount();

// The voice an index selects: itself when inside the voice table, else the
// language's default voice (negative indexes included).
int32_t ClampSpeaker(int32_t speaker);

// The voice record of a voice index (clamped) while the voice and the common
// data are loaded, else null. The caller holds the engine lock (or the load
// lock): the record stays while it does.
FixedTIB* LoadedVoiceLocked(int32_t speaker);

// Whether a voice index (clamped) is loaded with the common data, as the
// engine lock sees it at the moment.
bool VoiceLoaded(int32_t speaker);

// The voice record of a live call: the voice cannot be unloaded while the
// call holds its call slot, so the record stays until the call ends.
FixedTIB* CallVoice(const VariableTIB* call);

// Settles the byte-order flag G_isbigendian from "not yet" (negative) to 0;
// the first load and the engine-information call may do it at once.
void SettleByteOrder();

// Prepares the file layer once (the load and the engine-information call),
// and undoes that at the last unload.
void PrepareDBAccessOnce();
void UnprepareDBAccessOnce();

// Copies `text` into `buffer`, one of the interface's result texts of
// kResultTextSize bytes, and returns the buffer. The buffer is written (under
// the engine lock) only when its text changes, so a client that kept the
// pointer reads the same text as long as the answer stays the same, whichever
// thread asks again. The Locked form is for a caller that holds the lock.
inline constexpr int32_t kResultTextSize = 512;
const char* KeepResultText(char* buffer, const char* text);
const char* KeepResultTextLocked(char* buffer, const char* text);

// Reads the root's "db_build.date" (`root` ends in '/') into QX_gDBBuildDate:
// at most 1023 bytes and a NUL. False, leaving the text as it was, when the
// file cannot be opened or the path does not fit.
bool ReadBuildDate(const char* root);

}  // namespace qx
