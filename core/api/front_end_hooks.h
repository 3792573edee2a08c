// The entries of a language's front end that the programming interface calls:
// its per-call preprocessor record, its dictionaries of the common data, its
// user dictionaries and the checks of user-dictionary entries. The core has
// none of its own: a null entry means the language has nothing of that kind
// (each caller says what it does then). The language table points at the
// language's FrontEndHooks.
#pragma once

#include <cstdint>

#include "core/runtime/language.h"

namespace qx {

struct FrontEndHooks {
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
  // Makes the record read the call's sentences through the full recogniser
  // chain (EngTPP_SetLoadUserDic); the record's own setting, the attached
  // dictionary is shared and left untouched.
  void (*set_load_user_dic)(void* sentence) = nullptr;
  // Frees the storage the language's own sentence record (of the language
  // table's sentence record size) points to, before the core frees the
  // record or clears it for another call; the record itself stays. Null: the
  // record points to nothing it owns.
  void (*free_sentence_storage)(void* record) = nullptr;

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

  // The user-dictionary entry checks offered to the dictionary editors. Each
  // answers 0 or more for a valid entry and a negative fault code otherwise;
  // while a check is null every entry is refused with -1.
  // Target pronunciation, trimmed in place, "[CI]" cut off (CheckPronString).
  int32_t (*check_pron_string)(char* text) = nullptr;
  // Target alias text, trimmed in place, "[CI]" cut off (CheckTargetString).
  int32_t (*check_target_string)(char* text) = nullptr;
  // Source text; the trimmed source goes to `out`, 50 bytes (CheckSource).
  int32_t (*check_source)(char* out, const char* text) = nullptr;
};

// A language without a front end: every entry null.
inline constexpr FrontEndHooks kNoFrontEnd{};

// The language's front-end entries; a language without any gives a group of
// null entries.
inline const FrontEndHooks& CurrentFrontEndHooks() {
  const FrontEndHooks* hooks = CurrentLanguage().front_end_hooks;
  return hooks != nullptr ? *hooks : kNoFrontEnd;
}

}  // namespace qx
