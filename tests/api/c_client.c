/* A plain C client of one language library: the public header compiles as C
 * and the library links and answers through its exported names. */
#include <stdio.h>
#include <string.h>

#if defined(QX_C_CLIENT_ENG)
#include "qx/qx_eng.h"
#define QX_CALL(name) QX_##name##_ENG
#elif defined(QX_C_CLIENT_BRE)
#include "qx/qx_bre.h"
#define QX_CALL(name) QX_##name##_BRE
#elif defined(QX_C_CLIENT_KOR)
#include "qx/qx_kor.h"
#define QX_CALL(name) QX_##name##_KOR
#else
#include "qx/qx_cfr.h"
#define QX_CALL(name) QX_##name##_CFR
#endif

/* Every language header may be included together with another one. */
#include "qx/qx_eng.h"
#include "qx/qx_kor.h"
#include "qx/qx_heap.h"
#include "qx/qx_debug.h"

static int failures = 0;

static void expect(int condition, const char* what) {
  if (!condition) {
    fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

int main(void) {
  const char* key = QX_CALL(GetPathKey)(0);
  expect(key != NULL && strncmp(key, "SOFTWARE\\ZR\\QX\\", 15) == 0, "path key of voice 0");
  expect(key != NULL && strcmp(key + strlen(key) - 4, "\\M16") == 0, "path key ends in \\M16");
  expect(QX_CALL(GetPathKey)(-1) == NULL, "path key of a negative index");
  expect(QX_CALL(GetPathKey)(1000) == NULL, "path key past the voice table");

  CsvParser* parser = QX_CALL(CsvParser_Init)();
  expect(parser != NULL, "parser created");
  char line[] = "\"one\", two ,\"th\"\"ree\"";
  expect(QX_CALL(CsvParser_Parsing)(parser, line, 0) == 1, "line parsed");
  expect(QX_CALL(CsvParser_GetNfields)(parser) == 3, "three fields");
  const char* third = QX_CALL(CsvParser_GetField)(parser, 2);
  expect(third != NULL && strcmp(third, "th\"ree") == 0, "quoted field with a doubled quote");
  QX_CALL(CsvParser_Exit)(parser);

  char* fields[] = {"ab", "c\"d"};
  char out[12];
  expect(QX_CALL(CsvParser_MakeCsv)(fields, 2, out, (int)sizeof out) == 1, "line written");
  expect(strcmp(out, "\"ab\",\"c\"\"d\"") == 0, "written line");

  /* The region heap hands out blocks from the caller's region only. */
  static union { void* align; char bytes[64 * 1024]; } region;
  UmallocHeap* heap = zr_makeheap(region.bytes, (int32_t)sizeof region.bytes);
  expect(heap != NULL, "heap built");
  char* block = heap != NULL ? zr_umalloc(heap, 100) : NULL;
  expect(block != NULL && block >= region.bytes && block + 100 <= region.bytes + sizeof region.bytes,
         "block inside the region");
  expect(heap != NULL && zr_getusedsize(heap) > 0, "used size counts the block");
  if (heap != NULL) zr_ufree(heap, block);

  /* The debug hooks link and return. */
  QX_InitMemChecker();
  QX_InitTimer();
  QX_ResetTimer();
  QX_PrintElaspedTime("c client");
  QX_PrintMemInfo("c client");
  QX_FreeMemChecker();

  if (failures == 0) printf("c client: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
