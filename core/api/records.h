// The engine's three records and the process-wide tables that hold them: the
// common record (one per process, the language's shared data), one voice
// record per loaded voice, and one call record per running call.
#pragma once

#include <atomic>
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
  // The root path followed by "data-common/" (get_CommonDBPath).
  char common_path[kDBPathSize];
  // The break-index tree (load_CommonDB).
  CartTree bi_tree;
  // G.711 tables: mu-law code to linear sample, and linear sample + 32768 to
  // mu-law and to A-law code (views of the library's constant tables).
  G711Tables g711;
  // The process-wide text options, written by their setters while calls may
  // read them (atomics). Parenthesis character number handed to every new
  // call's preprocessor.
  std::atomic<int32_t> parenthesis_char_number;
  // English reading rule (read only by the Korean preprocessor).
  std::atomic<int32_t> english_reading_rule;
  // How text positions are counted: 0 in bytes, 1 in characters.
  std::atomic<uint8_t> highlight_type;
  // The compiled markup attribute patterns (load_CommonDB).
  RegexSet* attribute_patterns;
  // The language's own common data (its trees beyond the break-index tree,
  // such as a schwa tree): filled by a language's own load of the common data
  // and freed by its unload; null for a language that keeps none.
  void* language_common;
};

// ---------------------------------------------------------------------------
// Voice record: one per loaded voice.
struct FixedTIB {
  // The voice's data: unit index and audio files, classes, distance tables,
  // prosody trees and folders.
  VoiceDatabase db;
  // The defaults of every call of the voice: prosody, pauses, emphasis.
  qx::VoiceSettings settings;
  // The common record (set by the load).
  CommonTIB* common;
  // Number of call slots (1024 for every voice): slots 0 .. channel_limit - 1.
  int32_t channel_limit;
};

// ---------------------------------------------------------------------------
// Call record: one per running call. The records of the modules that fill its
// parts are declared by those modules.
struct OutputQueueNode;
struct UnitSelectionWork;

struct VariableTIB {
  // The way through the filtered text: the text and the position reached in
  // it, the end-of-text and first-sentence flags, the prosody the call gave
  // and the current sentence's base prosody, the final pause.
  qx::SentenceCursor cursor;
  // Report files: the four of report mode 4, and the analysis report file of
  // the other modes (null when the call writes no report).
  TtsFile* report_files[4];
  TtsFile* analysis_file;
  // How far each sentence goes and what it reports (kRun... in
  // core/api/call_stages.h, kReport... in core/prosody/analysis_dumps.h);
  // full synthesis and no report unless a report call sets them.
  uint8_t run_mode;
  uint8_t report_mode;
  // The waveform part: the output chunk being filled, the phrase's synthesis
  // list and work areas, the timing record with the lip-sync log and the mark
  // counters, the unit-information files.
  SynthesisWork wave;
  // The two output buffers: node 0 receives each chunk, node 1 holds coded
  // output (its buffer is made on first use: qx::OutputScratch).
  OutputQueueNode* output_nodes[2];
  // The bytes a buffer call carries over to the client's next call (their
  // count in g_nOtherLen) begin here: they stay in the node the piece they
  // belong to was converted into, which nothing writes before that call.
  const uint8_t* carried_bytes;
  // The sentence being synthesised, and the language's own sentence record
  // of the size its table gives (null when it keeps none); both allocated
  // with the call record, outside the engine lock, and freed with it.
  SynthSentence* sentence;
  void* language_sentence;
  // The bytes of the language's sentence record (the size in force when it
  // was allocated).
  uint32_t language_sentence_size;
  // The call's voice index.
  uint8_t speaker;
  // The input filter's maps between the client's text and the filtered text.
  qx::TextFilterMaps filter_maps;
  // Unit selection work areas: targets, classes, candidates, the search and
  // the units chosen for the current phrase (null until the call's first
  // phrase is selected; freed with the call).
  UnitSelectionWork* selection;
  // The output coder of a buffer call, kept between the client's calls (file
  // drivers keep theirs, and the WAVE header image, for the length of their
  // interface call).
  qx::OutputCoder output_coder;
  // The WAVE format tag of a file call (0 for raw and AU files); the call's
  // slot in its voice.
  uint16_t format_tag;
  uint32_t channel;
  // The emphasis filter's state carried from chunk to chunk (0 at the start).
  int16_t emphasis_state;
  // The call mode as given (its low byte; 0 for a negative mode).
  uint8_t call_mode;
  // The six per-word arrays the sentence record points at.
  qx::WordProsodyArrays word_prosody;
  // The markup's state: its eight point lists, the mark list, the parser's
  // open-container flags and tag stack. `marks` points at the mark list for
  // the timing code and the extended buffer call.
  qx::MarkupState markup;
  MarkArray* marks;
  // The language preprocessor's per-call record.
  void* preprocessor;
  // The user dictionary attached at the start (null: none).
  void* user_dict;
  // The pause argument of the call in milliseconds, -1 when not given.
  int32_t call_pause;
  // The client's text of the interface call that is running (valid only
  // during it; the analysis reports print from it), and the audio file of a
  // file call.
  const char* source_text;
  TtsFile* output_file;
};

// The process-wide tables that hold the records (one copy per language
// library) are declared, with what guards each, in
// core/runtime/shared_state.h.
