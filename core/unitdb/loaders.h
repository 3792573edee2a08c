// The voice loader: fills a voice's database (its folders already set) in a
// fixed sequence of steps, reports the first step that fails as one error
// code per kind of data, and calls the progress hook between steps; the
// unloader releases what it filled. The error codes and progress points are
// shared with the common-data loader of the programming interface
// (core/api/loaders.h), which loads the language's shared data once per
// process before the first voice.
//
// Data files are untrusted: a missing or damaged file fails its step with the
// step's code, and a loader that fails releases everything it had loaded and
// opened before it returns. A loaded voice is shared read-only by every
// channel (only the usage counters of the usage-history mode change,
// atomically).
#pragma once

#include <cstdint>

#include "core/unitdb/voice_database.h"

// Error codes the loaders write through the caller's pointer (the load call
// returns them to the client; 1 and 2 belong to the load call itself).
enum LoadErrorCode : uint16_t {
  kLoadErrorTagger = 3,           // tagger dictionaries
  kLoadErrorBreakIndexTree = 4,   // "dict-eng/engbi.tree3"
  kLoadErrorTppDict = 5,          // preprocessing dictionary
  kLoadErrorDistTable = 6,        // "cepdist.tbl"
  kLoadErrorUnitIndex = 7,        // unit list, classes, usage-history files
  kLoadErrorProsodyTrees = 8,     // the 17 prosody trees
  kLoadErrorUnitAudio = 9,        // a ".dat" file
  kLoadErrorPitchMarks = 10,      // a ".upm" file
  kLoadErrorSchwaTree = 11,       // the schwa tree a language loads with its common data
};

// Progress points of a whole load (common data, then the voice), in percent.
enum LoadProgress : int32_t {
  kProgressCommonStart = 0,
  kProgressBreakIndexTree = 10,
  kProgressTppDict = 20,
  kProgressUserDict = 30,
  kProgressUserDictDone = 35,
  kProgressCommonDone = 40,
  kProgressVoiceStart = 50,
  kProgressProsodyTrees = 60,
  kProgressDistTable = 70,
  kProgressUnitIndex = 80,
  kProgressVoiceDone = 100,
};

// Pitch marks of a whole unit that synthesis can hold (its pitch-period
// arrays); a voice whose unit records ask for more does not load (error 7).
inline constexpr uint32_t kMaxUnitPitchMarks = 300;

// Fills a voice's database (its folders already set by get_DBPath; the rest
// is cleared first). Returns 1, or -1 with the error code written through
// `error`. The voice's seal is read first from its unit index (7 when it
// cannot be; 8, the code of the trees the load reads next, when the voice's
// folder is not there at all), and every other file of the voice must carry
// a check value bound to it (core/runtime/data_check.h): a file of another
// voice fails its step as a damaged one does. Once the files are open every
// unit record is checked against them:
// a record synthesis could not fetch fails the load with 7, one whose audio
// lies past the end of its ".dat" file with 9, one whose pitch marks lie past
// its ".upm" file with 10. `host` is the load call's first argument, handed
// to the progress hook.
int32_t LoadVoiceDatabase(VoiceDatabase* db, uint16_t* error, uint32_t host);

// Releases what LoadVoiceDatabase filled; in usage-history mode the counters
// are written back first. Returns 1 (-1 for null).
int32_t UnloadVoiceDatabase(VoiceDatabase* db);

// Progress hook: called by the loaders with 1, the host argument and the
// percent of the whole load done. Does nothing on this platform.
void do_OS_dependent_process(int32_t one, uint32_t host, int32_t percent);

// ---------------------------------------------------------------------------
// The steps of the loaders, each with the same behaviour and error code as in
// its loader. A step that fails leaves nothing of its own behind.

// The 17 prosody trees: 1, or -1 with error 8.
int32_t load_pitch_duration_trees(VoiceDatabase* db, uint16_t* error);
int32_t unload_pitch_duration_trees(VoiceDatabase* db);

// The cepstral distance table ("dist_tbl/cepdist.tbl") and the computed one:
// 1, or -1 with error 6.
int32_t load_dist_table(VoiceDatabase* db, uint16_t* error);
int32_t unload_dist_table(VoiceDatabase* db);

// Unit list ("dblist.idx" and the part files), phone classes ("class.idx")
// and half-phone classes ("classhp.idx"): 1, or -1 with error 7.
int32_t load_phone_idx(VoiceDatabase* db, uint16_t* error);
// Closes the unit index (Close_UnitIndex).
int32_t unload_phone_idx(VoiceDatabase* db);

// Usage counters of every part from its ".his" file: 1, or -1 when a file is
// short or its unit count differs from the part's (a missing file starts the
// part's counters at 0).
int32_t load_unit_history(VoiceDatabase* db);
// Writes every part's counters to its ".his" file: 1, or -1 when one could
// not be written.
int32_t unload_unit_history(VoiceDatabase* db);

// Opens every data file's ".dat" and then every ".upm" file: 1, or -1 with
// error 9 or 10 (the files opened before are closed again).
int32_t load_main_db(VoiceDatabase* db, uint16_t* error);
// Closes every file and frees both tables.
int32_t unload_main_db(VoiceDatabase* db);

namespace qx {

// Observes the progress hook's calls (tests). Null removes the observer.
void SetLoadProgressObserverForTesting(LoadProgressObserver observer);

}  // namespace qx
