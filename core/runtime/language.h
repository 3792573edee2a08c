// The core's plug for a language front end: one table of entry points and
// constants per language library. The core never asks which language it is
// built into; it reads what it needs from this table.
#pragma once

#include <cstdint>

#include "core/select/selection_routines.h"

// A row of a language's voice table.
struct SpeakerInfo {
  uint64_t index;          // row number, equal to the speaker index
  const char* language;    // "eng", "bre", "kor", "cfr"
  const char* key;         // voice key; the voice folder is "data-" + key
  const char* db_folder;   // database folder text
  const char* name;        // display name
  const char* version;     // version text
};

namespace qx {

struct PhoneTables;             // core/unitdb/phone_tables.h
struct ProsodyLanguage;         // core/prosody/prosody_language.h
struct PreprocessedSentence;    // core/prosody/front_end.h
struct SelectionTables;         // core/select/selection_tables.h

// Which case tables zr_strcasecmp and its kin fold through.
enum class CaseFolding : uint8_t {
  kStandard,  // only A-Z and a-z fold
  kFrench,    // also the seven accented Windows-1252 letters the French engine folds
};

// File names of one hashed dictionary database inside the dictionary folder.
struct HashDbFileNames {
  const char* dictionary;  // the records: key, NUL, value, NUL
  const char* index;       // longest record length, then a record offset per hash value
  const char* key_check;   // key length and first key byte per hash value
  const char* parameters;  // the hash parameters
};

struct LanguageTable {
  const char* code;    // "eng", "bre", "kor", "cfr"
  const char* suffix;  // "ENG", "BRE", "KOR", "CFR"
  CaseFolding case_folding;

  // The voice table (G_SpeakerInfo) and the voice an out-of-range index selects.
  const SpeakerInfo* speakers;
  int32_t speaker_count;
  int32_t default_speaker;

  // Folder of the language's dictionaries below "data-common/" ("dict-eng").
  const char* dict_folder;
  // The default user dictionary below "data-common/" ("userdict/userdict_eng.csv").
  const char* default_user_dict;

  // The two hashed dictionary databases in the dictionary folder: [0] the
  // pronunciation dictionary, [1] the preprocessing dictionary (null names
  // where the language has none).
  HashDbFileNames hash_dbs[2];

  // The per-code phone tables of the unit database and the phone features;
  // null for a language that does not supply them yet (the routines that
  // read them then refuse).
  const PhoneTables* phone_tables = nullptr;

  // The front end's data of the common load and their unloaders. A null
  // entry means the language has nothing of that kind to load: the load step
  // succeeds and the unload step does nothing.
  // Tagger dictionaries from the dictionary folder (Eng_Tagger_Init): 1, or -1.
  int32_t (*tagger_init)(const char* dict_folder) = nullptr;
  // Releases them, also after a failed tagger_init (Eng_Tagger_Close).
  int32_t (*tagger_close)() = nullptr;
  // Preprocessing dictionary from the dictionary folder (EngTPP_Load_TppDict): 1, or 0.
  int32_t (*load_tpp_dict)(const char* dict_folder) = nullptr;
  // Releases it, also after a failed load_tpp_dict (EngTPP_Unload_TppDict).
  void (*unload_tpp_dict)() = nullptr;
  // A user dictionary from the file at `path` when `buffer` is null or `size`
  // below 1, else from the buffer (EngTPP_Load_UserDict): the dictionary, or null.
  void* (*load_user_dict)(const char* path, const char* buffer, int32_t size) = nullptr;
  // Frees a user dictionary; null is accepted (EngTPP_Unload_UserDict).
  void (*unload_user_dict)(void* dictionary) = nullptr;

  // The constants of the prosody stages (boundary symbols, phone features,
  // onsets, allophone codes); null for a language that does not supply them
  // yet (the stages that read them then refuse).
  const ProsodyLanguage* prosody = nullptr;

  // The preprocessor's per-sentence entry (EngTPP_TextPreprocessing): reads
  // one sentence of the NUL-terminated `text` into the per-call record.
  // Returns 1.
  int32_t (*text_preprocessing)(const char* text, void* preprocessor) = nullptr;
  // Reads the per-call record's sentence into the pipeline's view of it: word
  // count, bytes consumed, WH-question flag and the words. Returns 1.
  int32_t (*read_sentence)(const void* preprocessor, PreprocessedSentence* sentence) = nullptr;

  // Unit selection: the language's boundary codes, allophone alternatives and
  // cost tables; null for a language that does not supply them yet (the
  // selection routines then find nothing and choose nothing).
  const SelectionTables* selection = nullptr;
  // The unit-selection routines a language replaces with its own of the same
  // contract; the core routines unless the language sets them.
  decltype(&::GetPhonemeContext) get_phoneme_context = &::GetPhonemeContext;
  decltype(&::Compute_TargetCost) compute_target_cost = &::Compute_TargetCost;
  decltype(&::GetMultipleCandidates_Phone) get_multiple_candidates_phone = &::GetMultipleCandidates_Phone;
  decltype(&::GetMultipleCandidates_HalfPhone) get_multiple_candidates_half_phone =
      &::GetMultipleCandidates_HalfPhone;
  decltype(&::GetMultipleClasses) get_multiple_classes = &::GetMultipleClasses;
  decltype(&::GetClassTargetValue) get_class_target_value = &::GetClassTargetValue;
  decltype(&::UnitSelection_WeightedViterbi) unit_selection = &::UnitSelection_WeightedViterbi;
  decltype(&::ComputeAccumulatedCost) compute_accumulated_cost = &::ComputeAccumulatedCost;
  decltype(&::Beam_Pruning) beam_pruning = &::Beam_Pruning;
};

// The table of the language this library is built for (each language library
// defines it once).
const LanguageTable& BuiltInLanguage();

// The table in force: the built-in one unless a test replaced it.
const LanguageTable& CurrentLanguage();

// Replaces the table in force (null restores the built-in one). For tests
// that put doubles in the table; not thread-safe against running calls.
void SetLanguageForTesting(const LanguageTable* table);

}  // namespace qx
