// Every variable of the engine that lives for the whole process and can
// change, with what keeps its readers and writers apart. Each is defined in
// the module that owns it (named below); this header only declares them, with
// the record types forward-declared, so that any module may name them without
// depending on a module to its right.
//
// What the guards below mean:
//   engine lock    `_tfb_lock` is held (qx::EngineLock) for every read and
//                  write, except where a note says otherwise.
//   load lock      `g_load_lock` is held (qx::LoadLock) for every read and
//                  write: the load and unload calls hold it throughout, and
//                  the few other calls that read such a variable wait for a
//                  load or unload that is running. Lock order: the load lock
//                  first, then the engine lock.
//   atomic         a std::atomic; any thread reads and writes it.
//   one thread     no guard: the calls that use it must not run in two
//                  threads at once (they say so in their own headers).
//   tests only     set by a test hook before the engine runs; the engine
//                  only reads it.
//
// Everything else a voice or a call holds lives in its record: a voice record
// is written by its load (before it is published) and by the voice setters
// (its settings are atomics, read by the running calls where they use them)
// and read by every call of the voice while the call holds a call slot; a
// call record belongs to the one thread that drives its call at a time.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "core/runtime/data_paths.h"

struct CommonTIB;    // core/api/records.h
struct FixedTIB;     // core/api/records.h
struct VariableTIB;  // core/api/records.h
struct HashDB;       // core/dict/hash_db.h

namespace qx {
struct LanguageTable;    // core/runtime/language.h
struct SystemAllocator;  // core/runtime/memory.h

// Receives the progress a load reports (host window, percent).
using LoadProgressObserver = void (*)(uint32_t host, int32_t percent);
}  // namespace qx

// ---------------------------------------------------------------------------
// Sizes of the tables below.

// The largest voice count of any language library (Korean: 21). The voice
// tables are sized by it; a library uses the first
// qx::CurrentLanguage().speaker_count entries.
constexpr int32_t kMaxSpeakerCount = 21;
// Call slots per voice, and user-dictionary slots.
constexpr int32_t kChannelLimit = 1024;
// Call records each voice keeps for its next calls after their calls ended.
constexpr int32_t kSpareCallRecords = 16;
constexpr int32_t kUserDictSlotCount = 1024;
// Banks of call records kept between the calls of the chunked buffer
// interface: one per buffer format (0 to 3; 4 and 5 unused) and bank 6 for
// the extended buffer call.
constexpr int32_t kBufferBankCount = 7;
// Open hashed dictionaries: 0 pronunciation, 1 preprocessing.
constexpr int kHashDBInstanceCount = 2;
// Distinct file sizes the database-size accounting remembers.
constexpr int kDbFileSizeCapacity = 128;
// The build-date text read from the root's "db_build.date".
constexpr int32_t kBuildDateSize = 1024;
// The texts that QX_GetPathKey, QX_GetDefVersion and the default dictionary's
// name are built in.
constexpr int32_t kPathKeySize = 512;
constexpr int32_t kVersionInfoSize = 512;
constexpr int32_t kDefUserDictNameSize = 512;

// ---------------------------------------------------------------------------
// core/runtime

// The engine's one mutex: call slots, user-dictionary slots, the tables of
// records, and each positioned transfer of the file layer (TTS_fseek_fread
// and the writes) with the file position it caches in the file handle; the
// appends to a call's own output file (TTS_fappend_own) take no lock. Reads
// at an offset (TTS_fread_at, with which synthesis reads voice data) take no
// lock: they leave the descriptor and the cached position alone. Statically
// initialised; not recursive.
extern pthread_mutex_t _tfb_lock;

// The load lock: held for the whole of every load and unload of a voice, so
// that they run one at a time (a load reads many files; holding the engine
// lock that long would stop every call). Statically initialised; not
// recursive.
extern pthread_mutex_t g_load_lock;

// Byte order of the host: 0 little-endian, else big-endian; set at static
// initialisation from the host. A negative value (not settled, which tests
// may set) is settled to 0 under the engine lock (qx::SettleByteOrder) by
// every load and engine information call; read without a guard afterwards.
extern int32_t G_isbigendian;

// Database-size accounting of the files opened for reading (sizes seen, their
// count, the bytes of the load in progress, the bytes of the common data).
// Load lock: every file a load opens is counted.
extern uint32_t gDbFileSize[kDbFileSizeCapacity];
extern int32_t gDbFileIdx;
extern uint32_t gDbSizeLocal;
extern uint32_t gDbSizeCommon;

// The root of the data directory, ending in '/' once set. Load lock.
extern char pcMainDBPath[kDBPathSize];

// Result text of QX_GetPathKey, overwritten by the next call. One thread.
extern char PathKey[kPathKeySize];

// zr_rand's generator: seeded once on first use. One thread.
namespace qx {
extern bool g_rand_seeded;
extern int32_t g_rand_state;
}  // namespace qx

namespace qx {
namespace detail {
// The language table a test put in force, null for the library's built-in
// table (CurrentLanguage() reads it on every hook call). Atomic; tests only.
extern std::atomic<const LanguageTable*> language_for_testing;
}  // namespace detail
// The memory hooks behind ExternMalloc and the rest. Atomic; tests only.
extern std::atomic<const SystemAllocator*> g_allocator;
// Seeks the positioned family made (FileLayerSeekCountForTesting). Atomic.
extern std::atomic<uint64_t> g_positioned_seeks;
// File handles closed (FilesClosed). Atomic.
extern std::atomic<uint64_t> g_files_closed;
struct MapRegion;  // core/runtime/file_layer.cpp
// The reserved range the file mappings are placed in (TTS_map). Its own
// mutex.
extern MapRegion g_map_region;
}  // namespace qx

// ---------------------------------------------------------------------------
// core/dict

// The open hashed dictionaries. Load lock: opened by the common load and
// closed by the last unload (when no call runs); in between they are
// read-only, each read a positioned transfer under the engine lock.
extern HashDB gHashDB[kHashDBInstanceCount];

// ---------------------------------------------------------------------------
// core/unitdb

// The usage-history switch: 1 = voice loads read the usage counters, unit
// selection counts the units it uses (atomically, in the voice's columns) and
// unloads write the counters back. Load lock for the setter, which writes it
// only while no data is loaded, so it holds from the first load to the last
// unload and the calls in between read it without a lock.
extern uint8_t G_cUnitSelectHistoryMode;

namespace qx {
// Receives the progress of the loads. Tests only.
extern LoadProgressObserver g_progress_observer;
}  // namespace qx

// ---------------------------------------------------------------------------
// core/select

namespace qx {
struct SearchAreasOwner;  // core/select/selection_records.cpp
// The unit-selection search areas of the calling thread (candidate records,
// accumulated costs, back pointers), made on its first search and freed when
// it ends. One thread: each thread has its own; a call binds them for the
// search of one phrase, which runs in one thread.
extern thread_local SearchAreasOwner g_search_areas;
}  // namespace qx

// ---------------------------------------------------------------------------
// core/wave

namespace qx {
struct WaveAreasOwner;  // core/wave/unit_fetch.cpp
// The work areas of unit fetch and join smoothing of the calling thread (the
// parts of the data files read and the recordings decoded in the current
// phrase, the buffers smoothing blends), made on first use and freed when it
// ends.
// One thread: each thread has its own, and a call uses them only within one
// synthesis step, which runs in one thread.
extern thread_local WaveAreasOwner g_wave_areas;
class WindowTable;  // core/wave/windowing.cpp
// The window weights of each tabled length, made on the length's first use.
// Its own mutex for the making; a length's flag (an atomic) tells the
// readers its weights are made.
extern WindowTable g_window_table;
}  // namespace qx

// ---------------------------------------------------------------------------
// core/api

// The common record; null until the first successful load and after the last
// unload. Written with both locks held (published by the first load, taken
// out by the last unload before it is freed); read under either lock, and by
// a call through its voice record. Its text options are atomics, written by
// the process-wide setters under the engine lock.
extern CommonTIB* TIB_Mcommon;
// 1 while the common data is loaded, and 1 from the first successful common
// load to the last unload. Load lock.
extern uint8_t DBLoadFlag_Mcommon;
extern uint8_t cMCommonTIBAlreadyDone;
// Set by the process's first common load: until then the tables of records
// are as static initialisation left them, and that load does not clear them.
// Load lock.
namespace qx {
extern bool g_common_created_before;
}  // namespace qx
// Text of the root's "db_build.date": read by the first load, and again by
// the engine information call that asks for it. Load lock.
extern char QX_gDBBuildDate[kBuildDateSize];
// Set once the file layer is prepared (by the first load or information
// call), cleared by the last unload. Atomic.
extern std::atomic<bool> nPrepareDBFlag;
// Bytes of data each voice's load read. Load lock.
extern uint32_t gDbSizeSpeaker[kMaxSpeakerCount];

// One voice record per voice index, null while the voice is not loaded, and
// 1 while its data is loaded. Written with both locks held: a load publishes
// a finished record, an unload takes a record without live calls out of the
// table before it frees it. Read under either lock; a call reads its voice's
// entry without a lock (qx::CallVoice), which is safe because the entry was
// published before the call reserved its call slot and stays until the slot
// is free.
extern FixedTIB* TIB_Mfixed[kMaxSpeakerCount];
extern uint8_t DBLoadFlag_Mfixed[kMaxSpeakerCount];

// The user-dictionary slots: null, kUserDictLoading, or the language's loaded
// dictionary (slot 0: the default user dictionary). Engine lock; a load reads
// its dictionary outside the lock while its slot holds the reservation mark.
extern void* UserDict[kUserDictSlotCount];
// The mark a slot holds while a dictionary is being loaded into it.
inline void* const kUserDictLoading = reinterpret_cast<void*>(intptr_t{-255});

// Every call of one voice, by call slot: null for a free slot,
// kCallSlotReserved while a record is being built, else the live call record.
// Engine lock.
extern VariableTIB* TIB_Mvariable[kMaxSpeakerCount][kChannelLimit];
inline VariableTIB* const kCallSlotReserved = reinterpret_cast<VariableTIB*>(intptr_t{-255});

// Call records kept for reuse, by voice: when a call ends, its record with
// the parts it keeps from text to text (sentence, unit-selection work,
// timing ring, output buffers) waits here for the voice's next call, up to
// kSpareCallRecords of them; the unload of the voice frees them. Engine lock.
extern VariableTIB* g_spare_calls[kMaxSpeakerCount][kSpareCallRecords];
extern int32_t g_spare_call_count[kMaxSpeakerCount];

// The record of each buffer call between the client's calls, and the
// converted bytes it carries over (waiting at the start of the call's output
// node 1), by bank, voice and channel. Guarded by the claim below: only the
// thread that holds a slot's claim reads or writes the slot.
extern VariableTIB* TIB_Mvariable4BufferAPI[kBufferBankCount][kMaxSpeakerCount][kChannelLimit];
extern int32_t g_nOtherLen[kBufferBankCount][kMaxSpeakerCount][kChannelLimit];
// 1 while a thread answers a buffer call on the slot (bank, voice, channel):
// another thread's call on it meanwhile answers -7. Engine lock.
extern uint8_t g_buffer_slot_claimed[kBufferBankCount][kMaxSpeakerCount][kChannelLimit];

// Result texts of QX_GetDefVersion and of the default dictionary's relative
// and absolute names, one buffer each. Engine lock for the writes, which
// happen only when a text changes: a client reads the text it was handed
// while that stays the same answer (qx::KeepResultText).
extern char VersionInfo[kVersionInfoSize];
extern char DefUserDictRelativeName[kDefUserDictNameSize];
extern char DefUserDictAbsoluteName[kDefUserDictNameSize];

// Outside the core, each language library exports its version numbers as
// data (QX_gVersionFirst_<SUFFIX> and the three after it): constant values
// the engine never writes.
