// The engine's three records and the process-wide tables that hold them: the
// common record (one per process, the language's shared data), one voice
// record per loaded voice, and one call record per running call.
#pragma once

#include <cstdint>

#include "core/dict/cart_tree.h"
#include "core/markup/markup_state.h"
#include "core/prosody/sentence_cursor.h"
#include "core/prosody/synth_sentence.h"
#include "core/prosody/voice_settings.h"
#include "core/runtime/data_paths.h"
#include "core/runtime/file_layer.h"
#include "core/runtime/shared_state.h"
#include "core/unitdb/voice_database.h"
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
// Voice record: one per loaded voice.
struct FixedTIB {
  // 1. The voice database.
  VoiceDatabase db;
  // 2-7. Voice settings: the defaults of every call of the voice.
  qx::VoiceSettings settings;
  // 8. The common record (set by the load).
  CommonTIB* common;
  // 9. Call slots 0 .. channel_limit - 1 (1024 for every voice).
  int32_t channel_limit;
};

// ---------------------------------------------------------------------------
// Call record: one per running call. The records of the modules that fill its
// parts are declared by those modules.
struct OutputQueueNode;
struct UnitSelectionWork;

struct VariableTIB {
  // 1. The sentence cursor: the filtered text and the position reached in it,
  // the end-of-text and first-sentence flags, the prosody the call gave and
  // the current sentence's base prosody, the final pause.
  qx::SentenceCursor cursor;
  // 2. Report files of analysis mode 4, and the analysis report file.
  TtsFile* report_files[4];
  TtsFile* analysis_file;
  // 3. Run mode (default 4) and report mode (default 0).
  uint8_t run_mode;
  uint8_t report_mode;
  // 4. The waveform part: the output chunk being filled, the phrase's
  // synthesis list and work areas, the timing record with the lip-sync log
  // and the mark counters, the unit-information files.
  SynthesisWork wave;
  // 5. Output nodes: 0 receives each chunk, 1 holds converted output.
  OutputQueueNode* output_nodes[2];
  // 6. The sentence record (allocated with the call record, outside the
  // engine lock, and freed with it).
  SynthSentence* sentence;
  // 7. Voice index of the call.
  uint8_t speaker;
  // 8. Position maps of the input filter.
  qx::TextFilterMaps filter_maps;
  // 9. Unit selection work areas: targets, classes, candidates, the search
  //    and the units chosen for the current phrase (null until the call's
  //    first phrase is selected; freed with the call).
  UnitSelectionWork* selection;
  // 10. The output coder of a buffer call, kept between the client's calls
  // (file drivers keep theirs, and the WAVE header image, for the length of
  // their interface call).
  qx::OutputCoder output_coder;
  // 11. Output format tag; call slot index.
  uint16_t format_tag;
  uint32_t channel;
  // 12. Emphasis filter state; call mode.
  int16_t emphasis_state;
  uint8_t call_mode;
  // 13. The six per-word arrays the sentence record points at.
  qx::WordProsodyArrays word_prosody;
  // 14. The markup's state: the eight ProsodyPT lists, the mark list and the
  // parser's open-container flags and tag stack; the mark list (the markup
  // state's, which the timing code reads through this pointer).
  qx::MarkupState markup;
  MarkArray* marks;
  // 15. The language preprocessor's per-call record.
  void* preprocessor;
  // 16. The attached user dictionary.
  void* user_dict;
  // 17. Call pause argument, -1 until stored.
  int32_t call_pause;
  // 18. Driver state: the client's text of the interface call that is
  // running (valid only during it; the analysis reports print from it) and
  // the audio file of a file call.
  const char* source_text;
  TtsFile* output_file;
};

// The process-wide tables that hold the records (one copy per language
// library) are declared, with what guards each, in
// core/runtime/shared_state.h.
