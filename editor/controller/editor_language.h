// What one editor adds to the shared controller: its names and texts, the
// entry points of the engine it links (CSV helpers, limits, entry checks) and
// its pronunciation scheme.
#pragma once

#include <string_view>

#include "editor/controller/check_words.h"
#include "editor/platform/codec.h"
#include "editor/pron/pron_scheme.h"
#include "qx/qx_api.h"

namespace qx::editor {

// The linked engine's calls, under the editor's language suffix.
struct LinkedEngine {
  int (*get_user_dict_limit)(int index);
  int (*check_target_phon)(char* text);
  int (*check_target_norm)(char* text);
  int (*check_source)(const char* text);
  CsvParser* (*csv_init)();
  int (*csv_parsing)(CsvParser* parser, char* line, int mode);
  int (*csv_get_nfields)(CsvParser* parser);
  char* (*csv_get_field)(CsvParser* parser, int index);
  void (*csv_exit)(CsvParser* parser);
  int (*csv_is_csv)(char* buffer, int min_fields, int length);
  int (*csv_make_csv)(char** fields, int count, char* out, int out_size);
};

// Fills a LinkedEngine from the functions QX_<name>_<SUFFIX> of a language
// header (qx/qx_eng.h, qx/qx_bre.h, ...).
#define QX_EDITOR_LINKED_ENGINE(SUFFIX)                                                                      \
  ::qx::editor::LinkedEngine {                                                                               \
    QX_GetUserDictLimit_##SUFFIX, QX_CheckUserDict_TargetPhon_##SUFFIX, QX_CheckUserDict_TargetNorm_##SUFFIX, \
        QX_CheckUserDict_SourceNorm_##SUFFIX, QX_CsvParser_Init_##SUFFIX, QX_CsvParser_Parsing_##SUFFIX,     \
        QX_CsvParser_GetNfields_##SUFFIX, QX_CsvParser_GetField_##SUFFIX, QX_CsvParser_Exit_##SUFFIX,        \
        QX_CsvParser_IsCsv_##SUFFIX, QX_CsvParser_MakeCsv_##SUFFIX                                           \
  }

struct EditorLanguage {
  std::string_view suffix;         // "ENG"
  std::string_view program;        // "WordbookEng"
  std::string_view title;          // alert title
  std::string_view short_title;    // title of a few sheet messages; the full title when empty
  std::string_view default_file;   // "userdict_eng.csv"
  std::string_view library_file;   // "libqx_eng.so"
  TextEncoding encoding;           // of files and engine calls
  bool logs_load;                  // writes "QX_Load_<SUFFIX> %d" and its paths at Open
  LinkedEngine engine;
  const PronScheme* scheme;

  // Text-only dictionaries (the Korean editor): two fields per line, source
  // and target, with neither type letter nor case marker; no pronunciation
  // entries and no case flag. A line that cannot be a row is passed over and
  // the load goes on. The target check is the engine's text check.
  bool text_only = false;
  // The engine's start at Open written to the log as this text followed by
  // the loader's result ("QX_LOADTTS_KOR " gives "QX_LOADTTS_KOR 0"); no line
  // when null. Independent of `logs_load`.
  const char* load_log = nullptr;
  // Writes the result of the CSV test at Open ("QX_CsvParser_IsCsv_<SUFFIX>
  // %d") and of the sheet's check at Read ("<check_log> ret : %d").
  bool logs_checks = false;
  std::string_view check_log = {};
  // Close also stops the engine's voice, so that the next Open starts it
  // again.
  bool unloads_on_close = false;
  // What the linked engine's checks answer, in words.
  const CheckWords* check_words = &LatinCheckWords();
};

}  // namespace qx::editor
