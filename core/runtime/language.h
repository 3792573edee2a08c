// The core's plug for a language front end: one table of entry points and
// constants per language library. The core never asks which language it is
// built into; it reads what it needs from this table.
#pragma once

#include <cstdint>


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
struct SelectionHooks;          // core/select/selection_hooks.h

// The markup converters of a language front end (the say-as, substitution,
// part-of-speech and pronunciation tags hand their contents to them). Every
// converter writes its replacement text into `out` (capacity bytes, NUL
// terminated) and answers 1; a converter that declines answers -1 with the
// content copied unchanged into out. The texts are writable: converters trim
// their arguments in place.
using SayAsConverter = int32_t (*)(char* content, char* out, int32_t capacity, char* interpretAs,
                                   char* format, char* detail, char* pausetime, void* sentence);
using SubstitutionConverter = int32_t (*)(char* content, char* out, int32_t capacity, char* alias,
                                          char* pos);
using PartOfSpeechConverter = int32_t (*)(char* part, char* content, char* out, int32_t capacity);
using PronunciationConverter = int32_t (*)(char* ph, char* content, char* out, int32_t capacity);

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
  const char* DefUserDictName;

  // The two hashed dictionary databases in the dictionary folder: [0] the
  // pronunciation dictionary, [1] the preprocessing dictionary (null names
  // where the language has none).
  HashDbFileNames hash_dbs[2];

  // The per-code phone tables of the unit database and the phone features;
  // null for a language that does not supply them yet (the routines that
  // read them then refuse).
  const PhoneTables* phone_tables = nullptr;

  // Phone entries of each word of a call's timing ring (SyncInfo): 65, or 42
  // in the Korean library.
  int32_t sync_phones_per_word = 65;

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

  // Markup converters; null where the language has none yet (the markup then
  // speaks the tag's content as written, as when a converter declines).
  SayAsConverter qxml_sayas = nullptr;
  SubstitutionConverter qxml_sub = nullptr;
  PartOfSpeechConverter sapi5_partofsp = nullptr;
  PronunciationConverter qxml_pron = nullptr;           // "x-cmu"
  PronunciationConverter qxml_sampa_pron = nullptr;     // "x-ntsampa", "x-tasampa"
  PronunciationConverter qxml_worldbet_pron = nullptr;  // "x-worldbet", "x-sampa"
  PronunciationConverter qxml_ipa_pron = nullptr;       // "ipa" and no alphabet
  PronunciationConverter sapi5_pron = nullptr;          // "x-sapi"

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
  // The preprocessor's per-call record, created and freed with every call
  // record. While create_tpp_sent is null the language keeps no per-call
  // record (the call's preprocessor stays null) and the other hooks of this
  // group are not called. A null setter means the record has nothing to set.
  // A new record, or null when it could not be built (CreateEngTPPSent).
  void* (*create_tpp_sent)() = nullptr;
  // Frees a record; the attached user dictionary is not touched (FreeEngTPPSent).
  void (*free_tpp_sent)(void* sentence) = nullptr;
  // Attaches the call's user dictionary, which may be null.
  void (*attach_user_dict)(void* sentence, void* dictionary) = nullptr;
  // Hands the record the process-wide parenthesis character number
  // (EngTPP_SetParenthesisProcessCharNumber).
  void (*set_parenthesis_char_number)(void* sentence, int32_t number) = nullptr;
  // Hands the record the process-wide English reading rule (the Korean
  // preprocessor's KorTPP_SetEngPronCharNumber).
  void (*set_english_reading_rule)(void* sentence, int32_t rule) = nullptr;
  // Marks the attached dictionary loaded, so that the call's sentences run
  // through the full recogniser chain (EngTPP_SetLoadUserDic).
  void (*set_load_user_dic)(void* sentence) = nullptr;

  // The user-dictionary entry checks offered to the dictionary editors. Each
  // answers 0 or more for a valid entry and a negative fault code otherwise;
  // while a check is null every entry is refused with -1.
  // Target pronunciation, trimmed in place, "[CI]" cut off (CheckPronString).
  int32_t (*check_pron_string)(char* text) = nullptr;
  // Target alias text, trimmed in place, "[CI]" cut off (CheckTargetString).
  int32_t (*check_target_string)(char* text) = nullptr;
  // Source text; the trimmed source goes to `out`, 50 bytes (CheckSource).
  int32_t (*check_source)(char* out, const char* text) = nullptr;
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

  // Unit selection: the language's boundary codes, allophone alternatives and
  // cost tables; null for a language that does not supply them yet (the
  // selection routines then find nothing and choose nothing).
  const SelectionTables* selection = nullptr;
  // The unit-selection routines the language replaces with its own of the
  // same contract; null: the core routines.
  const SelectionHooks* selection_hooks = nullptr;
};

// The entry limits of the user-dictionary editors shared by the US English,
// British English and French libraries.
inline constexpr int32_t kStandardUserDictLimits[] = {30, 10, 50, 65, 65};

// The table of the language this library is built for (each language library
// defines it once).
const LanguageTable& BuiltInLanguage();

// The table in force: the built-in one unless a test replaced it.
const LanguageTable& CurrentLanguage();

// Replaces the table in force (null restores the built-in one). For tests
// that put doubles in the table; not thread-safe against running calls.
void SetLanguageForTesting(const LanguageTable* table);

}  // namespace qx
