// The voice loader: prosody trees, distance tables, unit index with its
// classes, usage counters, and the open unit-audio and pitch-mark files of one
// voice, loaded into its database.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/dict/prosody_trees.h"
#include "core/runtime/file_layer.h"
#include "core/runtime/language.h"
#include "core/runtime/memory.h"
#include "core/unitdb/loader_paths.h"
#include "core/unitdb/loaders.h"
#include "core/unitdb/phone_class.h"
#include "core/unitdb/unit_history.h"
#include "core/unitdb/unit_index.h"
#include "core/unitdb/unitdb_hooks.h"
#include "core/runtime/data_check.h"
#include "qx/qx_debug.h"

namespace {

void Fail(uint16_t* error, uint16_t code) {
  if (error != nullptr) *error = code;
}

// Closes the first `count` files of a table and frees it.
void CloseFileTable(TtsFile**& table, int32_t count) {
  if (table == nullptr) return;
  for (int32_t i = 0; i < count; ++i) {
    if (table[i] != nullptr) TTS_fclose(table[i]);
  }
  ExternFree(table);
  table = nullptr;
}

// Opens "<folder><name><extension>" for every data file into a new table,
// each file verified against its check value in `scope` and the voice's seal. Returns false,
// with every file of the table closed and the table freed, when one cannot
// be opened or fails its check.
bool OpenFileTable(TtsFile**& table, const UnitDatabase& units, const char* folder, const char* extension,
                   qx::CheckScope scope, uint64_t voice_seal) {
  const int32_t count = units.data_file_count;
  table = static_cast<TtsFile**>(
      ExternCalloc(static_cast<uint32_t>(count > 0 ? count : 1), sizeof(TtsFile*)));
  std::array<char, kDBPathSize> path{};
  for (int32_t i = 0; i < count; ++i) {
    if (units.data_file_names == nullptr ||
        !qx::JoinPath(path, {folder, units.data_file_names[i], extension}) ||
        (table[i] = TTS_fopen(path.data(), "rb")) == nullptr) {
      CloseFileTable(table, i);
      return false;
    }
    if (!qx::VerifyDataFile(table[i], scope, voice_seal)) {
      CloseFileTable(table, i + 1);
      return false;
    }
  }
  return true;
}

// Everything LoadVoiceDatabase fills, released; the usage counters are not
// written back. Safe on a database that is partly filled or empty.
void ReleaseVoiceData(VoiceDatabase* db) {
  unload_pitch_duration_trees(db);
  unload_dist_table(db);
  unload_phone_idx(db);
  unload_main_db(db);
}

bool InHistoryMode() { return G_cUnitSelectHistoryMode != 0; }

// A file bound to the voice's seal that failed before the unit list was
// read: when the unit index that gave the seal fails its own check, the
// fault is the unit index's (error 7), not the file's.
void BlameUnitIndex(const VoiceDatabase& db, const char* list_path, uint16_t* error) {
  if (qx::ReadVoiceSeal(list_path, db.paths.unit_index_path, true) != db.voice_seal) Fail(error, kLoadErrorUnitIndex);
}

bool IsFolder(const char* path) {
  struct stat status {};
  return path != nullptr && stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

// The sizes of the open files of a table, by data-file number.
std::vector<uint32_t> FileSizes(TtsFile* const* table, int32_t count) {
  std::vector<uint32_t> sizes;
  for (int32_t i = 0; i < count; ++i) sizes.push_back(table[i]->size);
  return sizes;
}

// Every unit record must describe a unit synthesis can fetch: pitch marks on
// both halves and no more than the period buffers hold, compressed audio, and
// both lying inside the unit's ".dat" and ".upm" files. A record that fails
// on its own fails with error 7; one that points past the end of its ".dat"
// file with error 9, past its ".upm" file with error 10. The records are
// read once and kept for the synthesis, and the checks run over the kept
// records (over the part files when they cannot be kept).
bool CheckUnitRecordsFit(VoiceDatabase& db, uint16_t* error) {
  qx::KeepUnitRecords(&db.units);
  const int32_t count = db.open_file_table_size;
  const std::vector<uint32_t> audio_sizes = FileSizes(db.unit_audio_files, count);
  const std::vector<uint32_t> mark_sizes = FileSizes(db.pitch_mark_files, count);
  qx::UnitRecordLimits limits{};
  limits.max_pitch_marks = kMaxUnitPitchMarks;
  limits.max_compressed_length = UINT16_MAX;
  // A sound voice passes one pass with every limit; one that fails it is
  // checked again limit by limit, so that its error names the first kind of
  // fault in that order.
  qx::UnitRecordLimits every_limit = limits;
  every_limit.audio_file_sizes = audio_sizes;
  every_limit.pitch_mark_file_sizes = mark_sizes;
  if (qx::CheckUnitRecords(&db.units, every_limit) == 1) return true;
  if (qx::CheckUnitRecords(&db.units, limits) != 1) {
    Fail(error, kLoadErrorUnitIndex);
    return false;
  }
  limits.audio_file_sizes = audio_sizes;
  if (qx::CheckUnitRecords(&db.units, limits) != 1) {
    Fail(error, kLoadErrorUnitAudio);
    return false;
  }
  limits.audio_file_sizes = {};
  limits.pitch_mark_file_sizes = mark_sizes;
  if (qx::CheckUnitRecords(&db.units, limits) != 1) {
    Fail(error, kLoadErrorPitchMarks);
    return false;
  }
  return true;
}

// Pitch-mark files of all data files together up to this size are kept in
// memory for the synthesis; larger ones are read at each request.
constexpr uint64_t kKeptPitchMarkLimit = uint64_t{64} << 20;

void FreePitchMarkBytes(VoiceDatabase& db) {
  if (db.pitch_mark_bytes != nullptr) {
    for (int32_t i = 0; i < db.open_file_table_size; ++i) ExternFree(db.pitch_mark_bytes[i].bytes);
  }
  ExternFree(db.pitch_mark_bytes);
  db.pitch_mark_bytes = nullptr;
}

// Keeps every pitch-mark file whole in memory (all of them or none), copied
// out of the mapping the load's check has just read it through (a file that
// cannot be mapped is read). A mapping kept for the synthesis would stop the
// process with a bus error at the first mark read past the end of a file cut
// under the loaded voice.
void KeepPitchMarkBytes(VoiceDatabase& db) {
  const int32_t count = db.open_file_table_size;
  if (db.pitch_mark_bytes != nullptr || count <= 0 || db.pitch_mark_files == nullptr) return;
  uint64_t total = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (db.pitch_mark_files[i] == nullptr) return;
    total += db.pitch_mark_files[i]->size;
  }
  if (total > kKeptPitchMarkLimit) return;
  db.pitch_mark_bytes = static_cast<KeptFileBytes*>(ExternCalloc(static_cast<uint32_t>(count), sizeof(KeptFileBytes)));
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t size = db.pitch_mark_files[i]->size;
    KeptFileBytes& kept = db.pitch_mark_bytes[i];
    kept.size = size;
    // Filled whole below (or freed): no clearing first.
    kept.bytes = static_cast<uint8_t*>(ExternMalloc(static_cast<int32_t>(std::max<uint32_t>(size, 1))));
    if (kept.bytes == nullptr) {
      FreePitchMarkBytes(db);
      return;
    }
    qx::PrepareToFill(kept.bytes, size);
    if (uint8_t* const mapped = TTS_map(db.pitch_mark_files[i])) {
      std::memcpy(kept.bytes, mapped, size);
      TTS_unmap(mapped, size);
      continue;
    }
    if (size > 0 && TTS_fread_at(db.pitch_mark_files[i], 0, kept.bytes, 1, size) != static_cast<int32_t>(size)) {
      FreePitchMarkBytes(db);
      return;
    }
  }
}

}  // namespace

int32_t load_pitch_duration_trees(VoiceDatabase* db, uint16_t* error) {
  const qx::UnitDbHooks& hooks = qx::CurrentUnitDbHooks();
  if (db != nullptr && hooks.load_trees(db->paths.tree_path, &db->trees, db->voice_seal) == 1) return 1;
  // The trees read before the one that failed are freed again.
  if (db != nullptr) hooks.unload_trees(&db->trees);
  Fail(error, kLoadErrorProsodyTrees);
  return -1;
}

int32_t unload_pitch_duration_trees(VoiceDatabase* db) {
  if (db == nullptr) return -1;
  return qx::CurrentUnitDbHooks().unload_trees(&db->trees);
}

int32_t load_dist_table(VoiceDatabase* db, uint16_t* error) {
  if (db != nullptr) {
    std::array<char, kDBPathSize> path{};
    if (qx::JoinPath(path, {db->paths.dist_table_path, "dist_tbl/cepdist.tbl"}) &&
        Read_Dist_Table(&db->units.cepstral_table, path.data(), db->voice_seal) == 1 && Make_Dist_Table(&db->units) == 1) {
      return 1;
    }
    unload_dist_table(db);
  }
  Fail(error, kLoadErrorDistTable);
  return -1;
}

int32_t unload_dist_table(VoiceDatabase* db) {
  if (db == nullptr) return -1;
  Close_Dist_Table(&db->units.cepstral_table);
  Close_Dist_Table(&db->units.computed_table);
  return 1;
}

int32_t load_phone_idx(VoiceDatabase* db, uint16_t* error) {
  if (db != nullptr) {
    const VoicePaths& paths = db->paths;
    UnitDatabase* units = &db->units;
    std::array<char, kDBPathSize> path{};
    if (qx::JoinPath(path, {paths.voice_path, "dblist.idx"}) &&
        qx::CurrentUnitDbHooks().read_total_unit_list(units, path.data(), paths.unit_index_path) == 1 &&
        qx::JoinPath(path, {paths.voice_path, "class.idx"}) &&
        Make_PhoneClass(units, path.data(), db->voice_seal) == 1 &&
        qx::JoinPath(path, {paths.voice_path, "classhp.idx"}) &&
        Make_HalfPhoneClass(units, path.data(), db->voice_seal) == 1) {
      return 1;
    }
    unload_phone_idx(db);
  }
  Fail(error, kLoadErrorUnitIndex);
  return -1;
}

int32_t unload_phone_idx(VoiceDatabase* db) {
  if (db == nullptr) return -1;
  Close_UnitIndex(&db->units);
  return 1;
}

int32_t load_unit_history(VoiceDatabase* db) {
  if (db == nullptr) return -1;
  UnitDatabase& units = db->units;
  std::array<char, kDBPathSize> path{};
  for (int32_t p = 0; p < units.part_count; ++p) {
    if (units.parts == nullptr ||
        !qx::JoinPath(path, {db->paths.unit_index_path, units.part_names[p], ".his"}) ||
        Read_Units_History(&units.parts[p], path.data()) != 1) {
      return -1;
    }
  }
  return 1;
}

int32_t unload_unit_history(VoiceDatabase* db) {
  if (db == nullptr) return -1;
  const UnitDatabase& units = db->units;
  int32_t result = 1;
  std::array<char, kDBPathSize> path{};
  for (int32_t p = 0; p < units.part_count && units.parts != nullptr; ++p) {
    if (!qx::JoinPath(path, {db->paths.unit_index_path, units.part_names[p], ".his"}) ||
        Write_Units_History(&units.parts[p], path.data()) != 1) {
      result = -1;
    }
  }
  return result;
}

int32_t load_main_db(VoiceDatabase* db_pointer, uint16_t* error) {
  if (db_pointer == nullptr) {
    Fail(error, kLoadErrorUnitAudio);
    return -1;
  }
  VoiceDatabase& db = *db_pointer;
  unload_main_db(db_pointer);
  // The unit audio is read unit by unit during synthesis: its check binds
  // the name and length (a file cut short or put in another's place); the
  // pitch marks are read whole.
  if (!OpenFileTable(db.unit_audio_files, db.units, db.paths.unit_audio_path, ".dat",
                     qx::CheckScope::kNameAndLength, db.voice_seal)) {
    Fail(error, kLoadErrorUnitAudio);
    return -1;
  }
  if (!OpenFileTable(db.pitch_mark_files, db.units, db.paths.pitch_mark_path, ".upm", qx::CheckScope::kContent,
                     db.voice_seal)) {
    CloseFileTable(db.unit_audio_files, db.units.data_file_count);
    Fail(error, kLoadErrorPitchMarks);
    return -1;
  }
  db.open_file_table_size = db.units.data_file_count;
  return 1;
}

int32_t unload_main_db(VoiceDatabase* db_pointer) {
  if (db_pointer == nullptr) return -1;
  VoiceDatabase& db = *db_pointer;
  FreePitchMarkBytes(db);
  CloseFileTable(db.unit_audio_files, db.open_file_table_size);
  CloseFileTable(db.pitch_mark_files, db.open_file_table_size);
  db.open_file_table_size = 0;
  return 1;
}

int32_t LoadVoiceDatabase(VoiceDatabase* db, uint16_t* error, uint32_t host) {
  if (db == nullptr) return -1;
  gDbSizeLocal = 0;
  gDbFileIdx = 0;
  do_OS_dependent_process(1, host, kProgressVoiceStart);

  // Start from empty data so that a failure releases only what this load
  // filled.
  db->unit_audio_files = nullptr;
  db->pitch_mark_files = nullptr;
  db->pitch_mark_bytes = nullptr;
  db->open_file_table_size = 0;
  std::memset(static_cast<void*>(&db->trees), 0, sizeof db->trees);
  std::memset(static_cast<void*>(&db->units), 0, sizeof db->units);

  // Every file of the voice but its unit index is bound to the seal its unit
  // index gives, so that a file of another voice is refused like a damaged
  // one. A voice whose unit index cannot give it has no unit list; a voice
  // that is not there at all fails, as ever, at the first of its files the
  // load reads, its prosody trees.
  std::array<char, kDBPathSize> list_path{};
  db->voice_seal = qx::JoinPath(list_path, {db->paths.voice_path, "dblist.idx"})
                       ? qx::ReadVoiceSeal(list_path.data(), db->paths.unit_index_path)
                       : 0;
  if (db->voice_seal == 0) {
    Fail(error, IsFolder(db->paths.voice_path) ? kLoadErrorUnitIndex : kLoadErrorProsodyTrees);
    return -1;
  }

  QX_ResetTimer();
  if (load_pitch_duration_trees(db, error) != 1) {
    BlameUnitIndex(*db, list_path.data(), error);
    return -1;
  }
  QX_PrintElaspedTime("load_FixedDB[ Trees ]");
  do_OS_dependent_process(1, host, kProgressProsodyTrees);

  if (load_dist_table(db, error) != 1) {
    BlameUnitIndex(*db, list_path.data(), error);
    ReleaseVoiceData(db);
    return -1;
  }
  QX_PrintElaspedTime("load_FixedDB[ DistTable ]");
  do_OS_dependent_process(1, host, kProgressDistTable);

  if (load_phone_idx(db, error) != 1) {
    ReleaseVoiceData(db);
    return -1;
  }
  QX_PrintElaspedTime("load_FixedDB[ PhoneIdx ]");
  heap_control("load_FixedDB[ PhoneIdx ]");

  if (InHistoryMode() && load_unit_history(db) != 1) {
    Fail(error, kLoadErrorUnitIndex);
    ReleaseVoiceData(db);
    return -1;
  }
  do_OS_dependent_process(1, host, kProgressUnitIndex);

  if (load_main_db(db, error) != 1 || !CheckUnitRecordsFit(*db, error)) {
    ReleaseVoiceData(db);
    return -1;
  }
  KeepPitchMarkBytes(*db);
  QX_PrintElaspedTime("load_FixedDB[ MainDB ]");
  QX_PrintMemInfo("load_FixedDB");
  do_OS_dependent_process(1, host, kProgressVoiceDone);
  return 1;
}

int32_t UnloadVoiceDatabase(VoiceDatabase* db) {
  if (db == nullptr) return -1;
  unload_pitch_duration_trees(db);
  unload_dist_table(db);
  if (InHistoryMode()) unload_unit_history(db);
  unload_phone_idx(db);
  unload_main_db(db);
  return 1;
}
