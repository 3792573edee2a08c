// The engine's three records and the process-wide tables that hold them: the
// common record (one per process, the language's shared data), one voice
// record per loaded voice, and one call record per running call.
#pragma once

#include <cstdint>

#include "core/dict/cart_tree.h"
#include "core/dict/prosody_trees.h"
#include "core/markup/markup_state.h"
#include "core/prosody/synth_sentence.h"
#include "core/runtime/data_paths.h"
#include "core/runtime/file_layer.h"
#include "core/runtime/shared_state.h"
#include "core/unitdb/unit_index.h"
#include "core/wave/codecs.h"
#include "core/wave/synthesis_work.h"

struct RegexSet;  // core/dict/regex.h

// ---------------------------------------------------------------------------
// Common record: created at the first load of the process.
struct CommonTIB {
  // 1. Root path followed by "data-common/" (get_CommonDBPath).
  char common_path[kDBPathSize];
  // 2. The break-index tree (load_CommonDB).
  CartTree bi_tree;
  // 3. G.711 tables: mu-law code to linear sample, and linear sample + 32768
  //    to mu-law and to A-law code (filled at the first load).
  G711Tables g711;
  // 4. Parenthesis character number handed to every new call's preprocessor.
  int32_t parenthesis_char_number;
  // 5. English reading rule (read only by the Korean preprocessor).
  int32_t english_reading_rule;
  // 6. Highlight type: 0 = text positions in bytes, 1 = in characters.
  uint8_t highlight_type;
  // 7. The compiled markup attribute patterns (load_CommonDB).
  RegexSet* attribute_patterns;
};

// ---------------------------------------------------------------------------
// The data a voice load fills (load_FixedDB) and a voice unload frees.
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

// ---------------------------------------------------------------------------
// Voice record: one per loaded voice.
struct FixedTIB {
  // 1. The voice database.
  VoiceDatabase db;
  // 2-7. Voice settings: the defaults of every call of the voice.
  int32_t speed;           // percent, default 100
  int32_t pitch;           // percent, default 100
  int32_t volume;          // percent, default 100
  int32_t emphasis;        // factor -95..95, default 0 (off)
  int32_t sentence_pause;  // milliseconds, default 687
  int32_t comma_pause;     // milliseconds, default 200
  // 8. The common record (set by the load).
  CommonTIB* common;
  // 9. Call slots 0 .. channel_limit - 1 (1024 for every voice).
  int32_t channel_limit;
};

// ---------------------------------------------------------------------------
// Call record: one per running call. The records of the modules that fill its
// parts are declared by those modules.
struct LipSyncLog;
struct OutputQueueNode;
struct UnitSelectionWork;

struct VariableTIB {
  // 1. The filtered text.
  int32_t text_length;
  int32_t text_position;
  char* text;
  // 2. Report files of analysis mode 4, and the analysis report file.
  TtsFile* report_files[4];
  TtsFile* analysis_file;
  // 3. Run mode (default 4) and report mode (default 0).
  uint8_t run_mode;
  uint8_t report_mode;
  // 4. Lip-sync log of the call, null by default.
  LipSyncLog* lip_sync_log;
  // 5. The current output chunk.
  int32_t chunk_bytes;
  uint8_t* chunk_destination;
  // 6. Output nodes: 0 receives each chunk, 1 holds converted output.
  OutputQueueNode* output_nodes[2];
  // 7. Chunk-full and end-of-text flags.
  int16_t chunk_full;
  int32_t end_of_text;
  // 8. The sentence record (allocated with the call record, outside the
  // engine lock, and freed with it).
  SynthSentence* sentence;
  // 9. Timing: the SyncInfo and the lip-sync ring counters.
  SyncInfo* sync_info;
  int32_t lip_sync_next_word;
  int32_t lip_sync_counters[2];
  // 10. Voice index of the call.
  uint8_t speaker;
  // 11. Position maps of the input filter.
  qx::TextFilterMaps filter_maps;
  // 12. Unit selection work areas: targets, classes, candidates, the search
  //     and the units chosen for the current phrase (null until the call's
  //     first phrase is selected; freed with the call).
  UnitSelectionWork* selection;
  // 13. The output coder of a buffer call, kept between the client's calls
  // (file drivers keep theirs, and the WAVE header image, for the length of
  // their interface call).
  qx::OutputCoder output_coder;
  // 14. The phrase's synthesis list and the waveform work areas.
  SynthesisWork wave;
  // 15. Output format tag; call slot index.
  uint16_t format_tag;
  uint32_t channel;
  // 16. Emphasis filter state; call mode; prosody given by the call.
  int16_t emphasis_state;
  uint8_t call_mode;
  uint8_t call_gave_pitch;
  uint8_t call_gave_speed;
  uint8_t call_gave_volume;
  int32_t call_pitch;
  int32_t call_speed;
  int32_t call_volume;
  // The sentence's base prosody (sentence extraction).
  int32_t base_pitch;
  int32_t base_speed;
  int32_t base_volume;
  // 17. The six per-word arrays the sentence record points at.
  qx::WordProsodyArrays word_prosody;
  // 18. The markup's state: the eight ProsodyPT lists, the mark list and the
  // parser's open-container flags and tag stack. Final pause; the mark list
  // (the markup state's, which the timing code reads through this pointer).
  qx::MarkupState markup;
  int32_t final_pause;
  MarkArray* marks;
  // 19. First-sentence flag; unit-information mode and files.
  uint8_t first_sentence;
  uint8_t unit_info_mode;
  TtsFile* unit_info_binary_file;
  TtsFile* unit_info_text_file;
  // 20. (The emphasis filter works in place on the chunk: no buffer.)
  // 21. The language preprocessor's per-call record.
  void* preprocessor;
  // 22. The attached user dictionary.
  void* user_dict;
  // 23. Call pause argument, -1 until stored.
  int32_t call_pause;
  // 24. Last mark reported; output samples counted.
  int32_t last_mark;
  int32_t output_samples;
  // 25. The open-container flags of the markup handlers are part of the
  // markup state (18).
  // 26. Driver state: the client's text of the interface call that is
  // running (valid only during it; the analysis reports print from it) and
  // the audio file of a file call.
  const char* source_text;
  TtsFile* output_file;
};

// The process-wide tables that hold the records (one copy per language
// library) are declared, with what guards each, in
// core/runtime/shared_state.h.
