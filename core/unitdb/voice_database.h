// A voice's database: what a voice load fills and a voice unload frees. The
// voice record of the programming interface embeds one; every channel reads it
// without a lock while the voice is loaded.
#pragma once

#include <cstdint>

#include "core/dict/prosody_trees.h"
#include "core/runtime/data_paths.h"
#include "core/runtime/file_layer.h"
#include "core/unitdb/unit_index.h"

struct VoiceDatabase {
  // Open unit-audio (".dat") and pitch-mark (".upm") files, one per data
  // file, indexed by data-file number (load_main_db). The count is the
  // number of entries allocated in each table.
  TtsFile** unit_audio_files;
  TtsFile** pitch_mark_files;
  int32_t open_file_table_size;
  // Unit index files, data-file names and kinds, unit columns, phone and
  // half-phone classes, distance tables.
  UnitDatabase units;
  // The 17 prosody trees.
  ProsodyTrees trees;
  // The voice's folders (get_DBPath).
  VoicePaths paths;
};
