// The loaders of the engine's records. `load_CommonDB` fills the process-wide
// common record once, at the first load of the process: the front end's
// dictionaries, the break-index tree, the default user dictionary, the G.711
// tables and the markup attribute patterns. `load_FixedDB` fills one voice
// record each time a voice is loaded (its database through the voice loader
// of core/unitdb/loaders.h, whose error codes and progress points both
// share). `unload_CommonDB` and `unload_FixedDB` release what the loaders
// filled; the load and unload calls create and free the records themselves.
#pragma once

#include <cstdint>

#include "core/api/records.h"
#include "core/unitdb/loaders.h"

// Fills the common record (its path already set). Returns 1, or -1 with the
// error code written through `error`; a step that fails releases what the
// steps before it loaded. `host` is the load call's first argument, handed
// to the progress hook.
int32_t load_CommonDB(CommonTIB* common, uint16_t* error, uint32_t host);

// Releases what load_CommonDB filled. Returns 1 (-1 for a null record).
int32_t unload_CommonDB(CommonTIB* common);

// Fills the voice record (its folders already set by get_DBPath) and the
// size figure of voice `speaker` (gDbSizeSpeaker). Returns 1, or -1 with the
// error code written through `error` (see LoadVoiceDatabase).
int32_t load_FixedDB(FixedTIB* voice, uint16_t* error, int32_t speaker, uint32_t host);

// Releases what load_FixedDB filled in the voice record `record` (a FixedTIB;
// null: the record of voice `speaker` in TIB_Mfixed); in usage-history mode
// the counters are written back first. The unload call hands over the record
// it has already taken out of the table. Returns 1, or -1 when there is no
// record.
int32_t unload_FixedDB(void* record, int32_t speaker);

// ---------------------------------------------------------------------------
// The steps of the common loader, each with the same behaviour and error code
// as in the loader. A step that fails leaves nothing of its own behind.

// Tagger dictionaries of the dictionary folder below the common path: 1, or
// -1 with error 3.
int32_t load_tagger(const char* common_path, uint16_t* error);
int32_t unload_tagger();

// Break-index tree, the language's file in its dictionary folder: 1, or -1
// with error 4.
int32_t load_bi(CommonTIB* common, uint16_t* error);
int32_t unload_bi(CommonTIB* common);

// The default user dictionary into user-dictionary slot 0: 1 when the slot is
// already filled or the dictionary loaded, -1 when it did not load (the slot
// stays empty; no error code: synthesis runs without it).
int32_t load_user_dict(const CommonTIB* common);
// Frees the dictionary of slot 0 and empties the slot: 1, or -1 when the slot
// was empty.
int32_t unload_user_dict();
