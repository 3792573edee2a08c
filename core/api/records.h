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
#include "core/unitdb/voice_database.h"
#include "core/wave/adpcm.h"
#include "core/wave/g711.h"
#include "core/wave/synthesis_work.h"

struct RegexSet;  // core/dict/regex.h

// The largest voice count of any language library (Korean: 21). The voice
// tables below are sized by it; a library uses the first
// qx::CurrentLanguage().speaker_count entries.
constexpr int32_t kMaxSpeakerCount = 21;

// Call slots per voice, and user-dictionary slots.
constexpr int32_t kChannelLimit = 1024;
constexpr int32_t kUserDictSlotCount = 1024;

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
  // 8. The language's own common data (its trees beyond the break-index
  // tree, such as a schwa tree): filled by a language's own load of the
  // common data and freed by its unload; null for a language that keeps none.
  void* language_common;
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
  // 6. The sentence record, and the language's own sentence record of the
  // size its table gives (null when it keeps none); both allocated with the
  // call record, outside the engine lock, and freed with it.
  SynthSentence* sentence;
  void* language_sentence;
  // 7. Voice index of the call.
  uint8_t speaker;
  // 8. Position maps of the input filter.
  qx::TextFilterMaps filter_maps;
  // 9. Unit selection work areas: targets, classes, candidates, the search
  //    and the units chosen for the current phrase (null until the call's
  //    first phrase is selected; freed with the call).
  UnitSelectionWork* selection;
  // 10. Codec state of the ADPCM outputs (the WAVE header image lives with
  // the file driver for the length of its interface call).
  AdpcmState codec;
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
  // running (valid only during it; the analysis reports print from it), the
  // audio file of a file call, and the pieces of audio converted so far (the
  // Dialogic coder starts afresh with piece 0).
  const char* source_text;
  TtsFile* output_file;
  int32_t piece_count;
};

// ---------------------------------------------------------------------------
// Process-wide tables (one copy per language library).

// The common record; null until the first successful load and after the last
// unload.
extern CommonTIB* TIB_Mcommon;
// One voice record per voice index; null while the voice is not loaded.
extern FixedTIB* TIB_Mfixed[kMaxSpeakerCount];
// 1 while the voice's data is loaded.
extern uint8_t DBLoadFlag_Mfixed[kMaxSpeakerCount];
// The user-dictionary slots: null, the reservation mark, or the language's
// loaded dictionary (slot 0: the default user dictionary).
extern void* UserDict[kUserDictSlotCount];
// The mark a slot holds while a dictionary is being loaded into it.
inline void* const kUserDictLoading = reinterpret_cast<void*>(intptr_t{-255});
// Bytes of data each voice's load read (the file layer's accounting).
extern uint32_t gDbSizeSpeaker[kMaxSpeakerCount];
