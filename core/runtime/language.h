// The core's plug for a language: one table per language library. Its first
// half says what the language is (codes, voices, dictionary files, limits,
// the sizes it changes, its case tables and its data tables); its second half
// points at the groups of routines the language replaces. Each group is
// declared by the module that calls its routines, every member defaulting to
// the core routine, and each module reads its group through an accessor that
// gives the core routines when the table points at none. The core never asks
// which language it is built into; it reads what it needs from this table.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "core/runtime/shared_state.h"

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

struct PhoneTables;      // core/unitdb/phone_tables.h
struct ProsodyLanguage;  // core/prosody/prosody_language.h
struct SelectionTables;  // core/select/selection_tables.h
// The phone inventory of the English text front end, defined and read by
// that front end alone (lang/eng/analysis/phone_inventory.h).
struct EnglishPhoneInventory;

// The hook groups, one per calling module.
struct UnitDbHooks;     // core/unitdb/unitdb_hooks.h
struct MarkupHooks;     // core/markup/markup_hooks.h
struct ProsodyHooks;    // core/prosody/prosody_hooks.h
struct SelectionHooks;  // core/select/selection_hooks.h
struct WaveHooks;       // core/wave/wave_hooks.h
struct FrontEndHooks;   // core/api/front_end_hooks.h
struct ApiHooks;        // core/api/api_hooks.h

// The case tables zr_strcasecmp and its kin fold through (see
// core/runtime/zr_clib.h): 384 entries each, entry byte + 128 holding the
// byte's folded value.
struct CaseFolding {
  const int16_t* to_lower;
  const int16_t* to_upper;
};

// File names of one hashed dictionary database inside the dictionary folder.
struct HashDbFileNames {
  const char* dictionary;  // the records: key, NUL, value, NUL
  const char* index;       // longest record length, then a record offset per hash value
  const char* key_check;   // key length and first key byte per hash value
  const char* parameters;  // the hash parameters
};

struct LanguageTable {
  // ---------------------------------------------------------------------------
  // What the language is.

  const char* code;    // "eng", "bre", "kor", "cfr"
  const char* suffix;  // "ENG", "BRE", "KOR", "CFR"

  // The voice table (G_SpeakerInfo) and the voice an out-of-range index selects.
  const SpeakerInfo* speakers;
  int32_t speaker_count;
  int32_t default_speaker;

  // Folder of the language's dictionaries below "data-common/" ("dict-eng").
  const char* dict_folder;
  // The default user dictionary below "data-common/" ("userdict/userdict_eng.csv").
  const char* DefUserDictName;
  // The two hashed dictionary databases in the dictionary folder: [0] the
  // pronunciation dictionary, [1] the preprocessing dictionary (null names
  // where the language has none).
  HashDbFileNames hash_dbs[2];
  // The break-index tree in the dictionary folder.
  const char* break_index_tree = "engbi.tree3";

  // The entry limits the dictionary editors enforce, by limit index (longest
  // word, most words, longest source, longest spelled-out target, longest
  // pronunciation); an index past the table has no limit.
  const int32_t* user_dict_limits = nullptr;
  int32_t user_dict_limit_count = 0;
  // Parenthesis character number of a new common record.
  int32_t parenthesis_default = 1;
  // The library's build date as the engine-information call reports it,
  // 11 characters ("Feb  3 2014").
  const char* build_date = "";

  // The sizes the language sets. Each stays within the capacity the core
  // allocates for it (given in parentheses).
  // Bytes of a phone class key (at most 7) and of a half-phone key (at most 11).
  int32_t class_key_length = 5;
  int32_t half_phone_key_length = 10;
  // Units of a phrase's synthesis list (at most 1100).
  int32_t phrase_unit_limit = 1100;
  // Phone entries of each word of a call's timing ring, SyncInfo (at most 65).
  int32_t sync_phones_per_word = 65;
  // Features the break-index tree is read with (at most 15).
  int32_t break_index_features = 15;
  // Bytes of the language's own sentence record, which every call record
  // keeps beside the core's sentence record (0: none).
  size_t sentence_record_size = 0;
  // The common data and every voice come from one data root: while the
  // common data is loaded, a load naming another root is refused (1) even
  // for a voice not loaded yet, rather than read that voice from the other
  // root.
  bool single_data_root = false;
  // Where the analysis dump of report mode 6 writes its audio, "test.pcm":
  // in the working folder (false), or in the folder of the dump's own path
  // (true), so that a client's dump never lands in whatever folder the
  // process happens to run in.
  bool report_audio_beside_dump = false;
  // The report modes of the analysis-report call that write a report in this
  // language, bit n for mode n (mode 0, which does nothing, aside); the call
  // refuses every other mode as an argument error. The core writes the phone
  // information (3), the transcription (5), the analysis log (6 and 7) and
  // the plain text (10).
  uint32_t report_modes = (1u << 3) | (1u << 5) | (1u << 6) | (1u << 7) | (1u << 10);
  // The pitch a yes/no question ends on, in percent of the median pitch of
  // the rest of its phrase: the voiced units of its last syllable glide up
  // to it (0: every unit keeps the pitch it was selected with). The
  // recordings hold too few rising question ends to select.
  int32_t question_end_pitch = 0;
  // The pitch any other sentence (a statement, a WH question, an
  // exclamation) ends on, in percent of the pitch of the lowest quarter of
  // the rest of its phrase: its last syllable's voiced units glide down to
  // it, never raised (0: they keep their pitch). Units chosen for their
  // sounds may come from a phrase's middle, or from a question, and end high.
  int32_t statement_end_pitch = 0;
  // Whether those end pitches are reached over the sentence's whole last
  // word rather than its last syllable (a language whose sentence accent
  // falls on the last word's stressed syllable, which need not be its last).
  bool end_pitch_over_last_word = false;

  // The case tables; null: only A-Z and a-z fold.
  const CaseFolding* case_folding = nullptr;

  // The language's data tables; null for a language that does not supply
  // them yet (the routines that read them then refuse, find or choose
  // nothing). The per-code phone tables of the unit database and the phone
  // features:
  const PhoneTables* phone_tables = nullptr;
  // The constants of the prosody stages (boundary symbols, phone features,
  // onsets, allophone codes):
  const ProsodyLanguage* prosody = nullptr;
  // Unit selection's boundary codes, allophone alternatives and cost tables:
  const SelectionTables* selection = nullptr;
  // The phone codes, names, classes and tables the English text front end
  // reads (US English when null); the core never reads it.
  const EnglishPhoneInventory* english_phones = nullptr;

  // ---------------------------------------------------------------------------
  // What the language replaces: one group per calling module; null keeps the
  // core routines of the whole group.

  const UnitDbHooks* unitdb_hooks = nullptr;
  const MarkupHooks* markup_hooks = nullptr;
  const ProsodyHooks* prosody_hooks = nullptr;
  const SelectionHooks* selection_hooks = nullptr;
  const WaveHooks* wave_hooks = nullptr;
  const FrontEndHooks* front_end_hooks = nullptr;
  const ApiHooks* api_hooks = nullptr;
};

// The entry limits of the user-dictionary editors shared by the US English,
// British English and French libraries.
inline constexpr int32_t kStandardUserDictLimits[] = {30, 10, 50, 65, 65};

// The table of the language this library is built for (each language library
// defines it once).
const LanguageTable& BuiltInLanguage();

// The table a test put in force, detail::language_for_testing, is declared
// in core/runtime/shared_state.h.

// The table in force: the built-in one unless a test replaced it. (Read on
// every hook call: kept inline.)
inline const LanguageTable& CurrentLanguage() {
  const LanguageTable* table = detail::language_for_testing.load(std::memory_order_acquire);
  return table != nullptr ? *table : BuiltInLanguage();
}

// Replaces the table in force (null restores the built-in one). For tests
// that put doubles in the table; not thread-safe against running calls.
void SetLanguageForTesting(const LanguageTable* table);

}  // namespace qx
