/* A plain C client of one language library: the public header compiles as C
 * and the library links and answers through its exported names. */
#include <stdio.h>
#include <string.h>

#if defined(QX_C_CLIENT_ENG)
#include "qx/qx_eng.h"
/* Pastes the language suffix onto a name, so QX_CALL(TextToFile) becomes QX_TextToFile_ENG. It
   yields the name alone, which is why it also serves for the version variables read in main. */
#define QX_CALL(name) QX_##name##_ENG
#define QXDTTS_CALL(name) QXDTTS_##name##_ENG
/* Serves twice: as the expected size of the voice table, and as the first index past it, which the
   calls below pass to reach the default voice. */
#define QX_VOICES 6
#define QX_DEFAULT_VOICE 4
/* Compared byte for byte, so the two spaces before a one-digit day matter. The eleven characters
   and the terminator make the 12 bytes main asks for. */
#define QX_BUILD_DATE "Feb  3 2014"
#elif defined(QX_C_CLIENT_BRE)
#include "qx/qx_bre.h"
#define QX_CALL(name) QX_##name##_BRE
#define QXDTTS_CALL(name) QXDTTS_##name##_BRE
#define QX_VOICES 2
#define QX_DEFAULT_VOICE 0
#define QX_BUILD_DATE "Jan 21 2014"
#elif defined(QX_C_CLIENT_KOR)
#include "qx/qx_kor.h"
#define QX_CALL(name) QX_##name##_KOR
#define QXDTTS_CALL(name) QXDTTS_##name##_KOR
#define QX_VOICES 21
#define QX_DEFAULT_VOICE 10
#define QX_BUILD_DATE "Jan 21 2014"
/* Korean text in CP949: "나라.", "학교 사람이.", "학교 사람이. 좋아?". */
#define QX_TEXT_SHORT "\xB3\xAA\xB6\xF3."
#define QX_TEXT "\xC7\xD0\xB1\xB3 \xBB\xE7\xB6\xF7\xC0\xCC."
#define QX_TEXT_TWO "\xC7\xD0\xB1\xB3 \xBB\xE7\xB6\xF7\xC0\xCC. \xC1\xC1\xBE\xC6?"
/* The mark stands between the two words and must be named "m", which check_synthesis compares. */
#define QX_TEXT_MARK "\xC7\xD0\xB1\xB3 <qxml_mark name=\"m\"/>\xBB\xE7\xB6\xF7\xC0\xCC."
#else
#include "qx/qx_cfr.h"
#define QX_CALL(name) QX_##name##_CFR
#define QXDTTS_CALL(name) QXDTTS_##name##_CFR
#define QX_VOICES 2
#define QX_DEFAULT_VOICE 0
#define QX_BUILD_DATE "Nov  1 2013"
/* French text in Windows-1252. */
#define QX_TEXT_SHORT "Bonjour."
#define QX_TEXT "Bonjour Chantal."
#define QX_TEXT_TWO "Bonjour Chantal. Comment allez-vous?"
#define QX_TEXT_MARK "Bonjour <qxml_mark name=\"m\"/>Chantal."
#endif

/* The texts of the synthesis checks: English unless the language has its own. */
#ifndef QX_TEXT
#define QX_TEXT_SHORT "Hello."
/* Only QX_TEXT is tested above, so a language that defines it must define the other three texts as
   well. */
#define QX_TEXT "Hello there."
#define QX_TEXT_TWO "Hello there. How are you?"
#define QX_TEXT_MARK "Hello <qxml_mark name=\"m\"/>there."
#endif

/* Every language header may be included together with another one. */
#include "qx/qx_eng.h"
#include "qx/qx_kor.h"
#include "qx/qx_heap.h"
#include "qx/qx_debug.h"
#include "qx/qx_shared.h"

/* Failed checks so far; main turns any count above zero into exit status 1. */
static int failures = 0;

/* Reports a failed check and goes on, so one run shows all failures. It doesn't stop the caller:
   code after a failed pointer check must test the pointer again before using it. */
static void expect(int condition, const char* what) {
  if (!condition) {
    fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

/* Synthesis on the loaded default voice: a WAVE file, a text in chunks with
 * and without its timing, and the unit-information files. */
static void check_synthesis(const char* root) {
  char path[1024];
  /* The root is joined to the name without a separator, so it must end with one: "data/" gives
     "data/c_client.wav", but "data" gives "datac_client.wav". */
  snprintf(path, sizeof path, "%sc_client.wav", root);
  expect(QX_CALL(TextToFile)(4, QX_TEXT, path, QX_VOICES, -1, -1, -1, -1, 0, 0) == 1, "text to a WAVE file");
  FILE* file = fopen(path, "rb");
  char head[4] = {0};
  /* The order of the tests matters: a file that did not open is never read, and a short read is
     never compared. The four bytes have no terminator, hence memcmp. */
  expect(file != NULL && fread(head, 1, 4, file) == 4 && memcmp(head, "RIFF", 4) == 0, "the file is a WAVE file");
  if (file != NULL) fclose(file);
  remove(path);
  expect(QX_CALL(TextToFile)(6, QX_TEXT_SHORT, path, QX_VOICES, -1, -1, -1, -1, 0, 0) == -1, "format 6 refused");

  /* 30000 samples of 16 bits are 60000 bytes, the chunk size main expects for format 0. Static
     storage keeps the block off the stack. */
  static short chunk[30000];
  int length = 0;
  int result = 0;
  int flag = 0;
  /* Flag 0 starts the text and the loop's step sets 1 for each later call, which fetches the next
     chunk. The limit of 1000 calls ends a text that never finishes; result is then still 0 and the
     check below fails. */
  for (int calls = 0; calls < 1000; ++calls, flag = 1) {
    result = QX_CALL(TextToBuffer)(0, QX_TEXT_TWO, chunk, &length, flag, 5, QX_VOICES, -1, -1, -1, -1, 0, 0);
    if (result != 0) break;
  }
  expect(result == 1, "a text in chunks ends with 1");
  SyncInfo* sync = NULL;
  MarkArray* marks = NULL;
  flag = 0;
  for (int calls = 0; calls < 1000; ++calls, flag = 1) {
    result = QX_CALL(TextToBufferEX)(1, QX_TEXT_MARK, chunk, &length, flag, 5, QX_VOICES, &sync, &marks, -1, -1, -1,
                                     -1, 0, 0);
    /* Leaves before the pointer check, because the final call answers 1 and must hand back NULL
       for both timing and marks. */
    if (result != 0) break;
    expect(sync != NULL && marks != NULL && marks->count == 1 && strcmp(marks->entries[0].name, "m") == 0,
           "timing and marks of each chunk");
  }
  expect(result == 1 && sync == NULL && marks == NULL, "the extended call ends with 1");

  snprintf(path, sizeof path, "%sc_client", root);
  /* The path is a base name: the call adds ".bin.dtt" and ".asc.dtt" itself, and both files are
     removed below. */
  expect(QXDTTS_CALL(MakeInfo)(QX_TEXT_SHORT, path, QX_VOICES, -1, -1, -1, -1, 0, 0) == 1, "unit-information files");
  snprintf(path, sizeof path, "%sc_client.bin.dtt", root);
  file = fopen(path, "rb");
  char magic[14] = {0};
  /* "QXDTTS BINARY" has 13 characters; comparing 14 bytes includes the zero that must follow it in
     the file. */
  expect(file != NULL && fread(magic, 1, 14, file) == 14 && memcmp(magic, "QXDTTS BINARY", 14) == 0,
         "unit-information header");
  if (file != NULL) fclose(file);
  remove(path);
  snprintf(path, sizeof path, "%sc_client.asc.dtt", root);
  remove(path);
}

/* With a data directory: load the default voice (an index past the voice
 * table selects it), check the clamping of its settings and unload it. */
static void check_voice(const char* root) {
  int pitch = 0, speed = 0, volume = 0, pause = 0, comma = 0;
  unsigned int bytes = 0;
  expect(QX_CALL(LOADTTS)(0, QX_VOICES, root, 0) == 0, "default voice loaded");
  /* Every value lies outside its range, to show both ends: pitch 300 becomes 200, speed 20 rises
     to 50, volume 600 becomes 500 and pause 70000 becomes 65535. */
  QX_CALL(SetPitchSpeedVolumePause)(300, 20, 600, 70000, QX_DEFAULT_VOICE);
  expect(QX_CALL(GetPitchSpeedVolumePause)(&pitch, &speed, &volume, &pause, -1) == 1,
         "settings of the default voice");
  expect(pitch == 200 && speed == 50 && volume == 500 && pause == 65535, "settings clamped");
  /* Index 99 is past every voice table here, so the default voice is set. Only the speed changes;
     the pitch of 200 checked next is left from the clamping above, so the two calls must keep
     their order. */
  QX_CALL(SetPitchSpeedVolumePause)(-1, 120, -1, -1, 99);
  expect(QX_CALL(GetPitchSpeedVolumePause)(&pitch, &speed, NULL, NULL, QX_DEFAULT_VOICE) == 1 &&
             pitch == 200 && speed == 120,
         "negative arguments keep settings");
  QX_CALL(SetCommaPause)(70000, QX_DEFAULT_VOICE);
  expect(QX_CALL(GetCommaPause)(&comma, QX_DEFAULT_VOICE) == 1 && comma == 65535, "comma pause capped");
  expect(QX_CALL(GetDBSize)(&bytes, QX_DEFAULT_VOICE) == 1 && bytes > 0, "database size");
  expect(QX_CALL(GetDefUserDictAbsoluteName)() != NULL, "absolute dictionary name after a load");
  /* Must stay between the load and the unload, since it speaks with the default voice. */
  check_synthesis(root);
  expect(QX_CALL(UNLOADTTS)(QX_DEFAULT_VOICE) == QX_VOICES, "last voice unloaded");
  expect(QX_CALL(GetCommaPause)(&comma, QX_DEFAULT_VOICE) == -1, "no settings after the unload");
}

int main(int argc, char** argv) {
  const char* key = QX_CALL(GetPathKey)(0);
  expect(key != NULL && strncmp(key, "SOFTWARE\\ZR\\QX\\", 15) == 0, "path key of voice 0");
  expect(key != NULL && strcmp(key + strlen(key) - 4, "\\M16") == 0, "path key ends in \\M16");
  expect(QX_CALL(GetPathKey)(-1) == NULL, "path key of a negative index");
  expect(QX_CALL(GetPathKey)(1000) == NULL, "path key past the voice table");

  CsvParser* parser = QX_CALL(CsvParser_Init)();
  expect(parser != NULL, "parser created");
  /* An array, so that the parser gets a writable copy of the text. The quoted fields lose their
     quotes and the doubled quote becomes one, leaving th"ree as the third field. */
  char line[] = "\"one\", two ,\"th\"\"ree\"";
  expect(QX_CALL(CsvParser_Parsing)(parser, line, 0) == 1, "line parsed");
  expect(QX_CALL(CsvParser_GetNfields)(parser) == 3, "three fields");
  const char* third = QX_CALL(CsvParser_GetField)(parser, 2);
  expect(third != NULL && strcmp(third, "th\"ree") == 0, "quoted field with a doubled quote");
  QX_CALL(CsvParser_Exit)(parser);

  char* fields[] = {"ab", "c\"d"};
  /* Exactly large enough: "ab" with quotes takes 4 bytes, the comma 1, "c""d" with quotes 6 and
     the terminator 1. */
  char out[12];
  expect(QX_CALL(CsvParser_MakeCsv)(fields, 2, out, (int)sizeof out) == 1, "line written");
  expect(strcmp(out, "\"ab\",\"c\"\"d\"") == 0, "written line");

  /* The region heap hands out blocks from the caller's region only. */
  static union { void* align; char bytes[64 * 1024]; } region;
  /* The union's pointer member gives the byte array the alignment of a pointer. */
  UmallocHeap* heap = zr_makeheap(region.bytes, (int32_t)sizeof region.bytes);
  expect(heap != NULL, "heap built");
  char* block = heap != NULL ? zr_umalloc(heap, 100) : NULL;
  /* All 100 bytes must lie in the region, so the end of the block is checked as well as its start. */
  expect(block != NULL && block >= region.bytes && block + 100 <= region.bytes + sizeof region.bytes,
         "block inside the region");
  expect(heap != NULL && zr_getusedsize(heap) > 0, "used size counts the block");
  if (heap != NULL) zr_ufree(heap, block);

  /* A client keeps a call's timing in a record of its own. */
#if defined(QX_C_CLIENT_KOR)
  const int phones_per_word = 42;
#else
  const int phones_per_word = 65;
#endif
  /* The sizes hold for 8-byte pointers only; with any other pointer size the check passes
     unexamined. */
  expect(sizeof(void*) != 8 || (sizeof(SyncInfo) == 64 && sizeof(SyncWordEntry) == 48), "timing record layout");
  SyncInfo* timing = QX_CALL(AllocSyncInfo_New)();
  SyncInfo* kept = QX_CALL(AllocSyncInfo_New)();
  expect(timing != NULL && kept != NULL, "timing records allocated");
  if (timing != NULL && kept != NULL) {
    expect(timing->word_count == 600 && timing->phones_per_word == phones_per_word, "ring of 600 words");
    expect(timing->end.sample == -1 && timing->write_index == 0, "timing record cleared");
    /* Entry 599 is the last of the 600, so the copy and the clearing are shown to reach the end of
       the ring. */
    timing->words[599].phones[0].samples = 1600;
    timing->words[599].phone_count = 1;
    /* The destination comes first. The copy is checked before the source is cleared. */
    QX_CALL(CopySyncInfo_New)(kept, timing);
    expect(kept->words[599].phones[0].samples == 1600, "timing copied");
    QX_CALL(InitSyncInfo_New)(timing);
    expect(timing->words[599].phone_count == 0, "timing cleared again");
  }
  QX_CALL(FreeSyncInfo_New)(timing);
  QX_CALL(FreeSyncInfo_New)(kept);

  /* The debug hooks link and return. */
  QX_InitMemChecker();
  QX_InitTimer();
  QX_ResetTimer();
  QX_PrintElaspedTime("c client");
  QX_PrintMemInfo("c client");
  QX_FreeMemChecker();

  /* Engine information without a voice: the voice table, limits and dates. */
  {
    int value = -1;
    char date[12];
    char voice_key[64];
    char folder[64];
    expect(QX_CALL(GetTTSInfo)(5, 0, &value, (int)sizeof value) == 0 && value == QX_VOICES,
           "voice count");
    expect(QX_CALL(GetTTSInfo)(6, 0, &value, (int)sizeof value) == 0 && value == QX_DEFAULT_VOICE,
           "default voice");
    expect(QX_CALL(GetTTSInfo)(14, 0, &value, (int)sizeof value) == 0 && value == 400,
           "highest speed");
    /* One byte too few must be refused with 4 rather than cut the date short. */
    expect(QX_CALL(GetTTSInfo)(0, 0, date, 11) == 4, "build date needs 12 bytes");
    expect(QX_CALL(GetTTSInfo)(0, 0, date, 12) == 0 && strcmp(date, QX_BUILD_DATE) == 0,
           "build date");
    expect(QX_CALL(GetTTSInfo)(27, 0, &value, (int)sizeof value) == 2, "unknown item");
    expect(QX_CALL(GetTTSInfo)(5, 0, NULL, 4) == 3, "null output");
    expect(QX_CALL(SpeakersInfo)(QX_VOICES - 1, voice_key, folder) == QX_VOICES, "last voice row");
    /* Unlike the calls that take a speaker, the table lookup does not fall back to the default
       voice. */
    expect(QX_CALL(SpeakersInfo)(QX_VOICES, voice_key, folder) == -1, "row past the voice table");
    expect(strcmp(QX_CALL(GetSpeakerName)(QX_VOICES), QX_CALL(GetSpeakerName)(QX_DEFAULT_VOICE)) == 0,
           "out-of-range speaker names the default voice");
    expect(QX_CALL(GetUserDictLimit)(5) == -1, "no sixth dictionary limit");
    expect(QX_CALL(gVersionFirst) == 3 && QX_CALL(gVersionSecond) == 11 &&
               QX_CALL(gVersionThird) == 7 && QX_CALL(gVersionFourth) == 1,
           "version 3.11.7.1");
    /* Holds only until a voice is loaded, so this must run before check_voice, which expects a
       name. */
    expect(QX_CALL(GetDefUserDictAbsoluteName)() == NULL, "no absolute dictionary name before a load");
  }

  /* Synthesis calls that need no voice. */
  {
    int length = 0;
    /* Flag -1 only asks for the chunk size, so text and buffer may be NULL and no voice is needed. */
    expect(QX_CALL(TextToBuffer)(0, NULL, NULL, &length, -1, 0, 0, -1, -1, -1, -1, 0, 0) == 60000 &&
               length == 60000,
           "chunk size of 16-bit PCM");
    expect(QX_CALL(TextToBuffer)(3, NULL, NULL, &length, -1, 0, 0, -1, -1, -1, -1, 0, 0) == 15000,
           "chunk size of Dialogic ADPCM");
    /* The format is checked even when only the size is asked: the extended call refuses format 3. */
    expect(QX_CALL(TextToBufferEX)(3, "a.", NULL, &length, -1, 0, 0, NULL, NULL, -1, -1, -1, -1, 0, 0) == -1,
           "no Dialogic output with timing");
    expect(QX_CALL(TextToFile)(4, "Hello.", "never.wav", 0, -1, -1, -1, -1, 0, 0) == -5, "no voice loaded");
    expect(QX_CALL(VerifyTTS)("Hello.", 0, 0, 0) == -4, "nothing to verify without a voice");
    expect(QX_CALL(TextToPreprocessInfoFile)(NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0) == 1, "report mode 0");
    expect(sizeof(MarkEntry) == 528 && (sizeof(void*) != 8 || sizeof(MarkArray) == 32), "mark record layout");
  }

  /* Settings of a voice that is not loaded change nothing and report -1. */
  {
    /* A value the call would have to overwrite, so that finding -9 again shows the output was left
       alone. */
    int pitch = -9;
    QX_CALL(SetPitchSpeedVolumePause)(300, 20, 600, 70000, 0);
    expect(QX_CALL(GetPitchSpeedVolumePause)(&pitch, NULL, NULL, NULL, 0) == -1 && pitch == -9,
           "no settings without a voice");
    expect(QX_CALL(UNLOAD_UserDict_EXT)(1024) == -2, "dictionary slot out of range");
    expect(QX_CALL(LOAD_UserDict)(-1, "none.csv") == -1, "negative dictionary slot");
#ifdef QX_C_CLIENT_KOR
    QX_SetEnglishReadingRule_KOR(3);
    {
      char target[] = "\xb0\xa1 \xb3\xaa"; /* "가 나" in CP949 */
      /* The literal is split because a hex escape takes every hex digit that follows: unsplit, the
         letter a would join \xa1. */
      char refused[] = "\xb0\xa1" "a";     /* Hangul and a Latin letter */
      expect(QX_CheckUserDict_Target_KOR(target) == 1 && QX_CheckUserDictEntry_KOR(refused) < 0,
             "the Korean entry checks");
    }
#endif
    expect(QX_SndLockOperation() == 0, "sound lock");
  }

  /* Runs last, as the checks above expect no loaded voice. Without an argument only those are
     made. */
  if (argc > 1) check_voice(argv[1]);

  if (failures == 0) printf("c client: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
