// The interface entries that only hand their arguments to a lower module: the
// CSV helpers of the dictionary editors (core/runtime/csv.h), a voice's
// registry-style key (core/runtime/data_paths.h) and the timing records of
// the extended buffer call (core/wave/sync_info.h).
#include "core/api/interface.h"
#include "core/runtime/csv.h"
#include "core/runtime/data_paths.h"
#include "core/wave/sync_info.h"

CsvParser* QX_CsvParser_Init() { return CsvParser_Init(); }

int QX_CsvParser_Parsing(CsvParser* parser, char* line, int mode) { return parse_csv_string(parser, line, mode); }

int QX_CsvParser_GetNfields(CsvParser* parser) { return CsvParser_GetNfields(parser); }

char* QX_CsvParser_GetField(CsvParser* parser, int index) { return CsvParser_GetField(parser, index); }

void QX_CsvParser_Exit(CsvParser* parser) { CsvParser_Exit(parser); }

int QX_CsvParser_IsCsv(char* buffer, int min_fields, int length) {
  return CsvParser_IsCsv(buffer, min_fields, length);
}

int QX_CsvParser_MakeCsv(char** fields, int count, char* out, int out_size) {
  return CsvParser_MakeCsv(fields, count, out, out_size);
}

char* QX_GetPathKey(int speaker) { return GetPathKey(speaker); }

SyncInfo* QX_AllocSyncInfo_New() { return AllocSyncInfo(); }

void QX_InitSyncInfo_New(SyncInfo* sync) { InitSyncInfo(sync); }

void QX_CopySyncInfo_New(SyncInfo* destination, const SyncInfo* source) { CopySyncInfo(destination, source); }

void QX_FreeSyncInfo_New(SyncInfo* sync) { FreeSyncInfo(sync); }
