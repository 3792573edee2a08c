// A voice's database: what a voice load fills and a voice unload frees. The
// voice record of the programming interface embeds one; every channel reads it
// without a lock while the voice is loaded.
#pragma once

#include <cstdint>

#include "core/dict/prosody_trees.h"
#include "core/runtime/data_paths.h"
#include "core/runtime/file_layer.h"
#include "core/unitdb/unit_index.h"

// A data file's bytes whole in memory, in a block of their own (freed with
// ExternFree): what synthesis reads of them stays as the load checked it.
struct KeptFileBytes {
  uint8_t* bytes;
  uint32_t size;
};

struct VoiceDatabase {
  // Open unit-audio (".dat") and pitch-mark (".upm") files, one per data
  // file, indexed by data-file number (load_main_db). The count is the
  // number of entries allocated in each table.
  TtsFile** unit_audio_files;
  TtsFile** pitch_mark_files;
  int32_t open_file_table_size;
  // The pitch-mark files' bytes kept whole when the voice was loaded, by
  // data-file number (as many as the tables above); null when the marks are
  // read from the files.
  KeptFileBytes* pitch_mark_bytes;
  // Unit index files, data-file names and kinds, unit columns, phone and
  // half-phone classes, distance tables.
  UnitDatabase units;
  // The 17 prosody trees.
  ProsodyTrees trees;
  // The voice's folders (get_DBPath).
  VoicePaths paths;
  // The seal its files' check values are bound to (qx::ReadVoiceSeal), read
  // first by the loader.
  uint64_t voice_seal;
};
