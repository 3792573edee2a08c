// Placeholder until the CSV parser lands.
#include "core/api/interface.h"

CsvParser* QX_CsvParser_Init() { return nullptr; }
int QX_CsvParser_Parsing(CsvParser*, char*, int) { return -1; }
int QX_CsvParser_GetNfields(CsvParser*) { return 0; }
char* QX_CsvParser_GetField(CsvParser*, int) { return nullptr; }
void QX_CsvParser_Exit(CsvParser*) {}
int QX_CsvParser_IsCsv(char*, int, int) { return 0; }
int QX_CsvParser_MakeCsv(char**, int, char*, int) { return -1; }
