/*
 * qx_say_kor, qx_say_bre, qx_say_cfr: speak text with the Korean, British
 * English or Canadian French library through its public C interface, to a
 * 16 kHz WAVE file. One source, built once per library: QX_SAY_SUFFIX names
 * the library's suffix, QX_SAY_HEADER its header, QX_SAY_NAME the program
 * and QX_SAY_CHARSET the encoding the library reads.
 *
 *   qx_say_<lang> [-d DIR] [-v VOICE] [-o FILE] TEXT ...
 *
 * The text (the arguments joined by blanks) is UTF-8, converted first to the
 * library's encoding (CP949 for Korean, Windows-1252 for the others). VOICE
 * is a voice key of the library's voice table or its number; DIR the data
 * folder (default $QX_DATA, else the project's build/data).
 */
#include <iconv.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include QX_SAY_HEADER

#ifndef QX_DEFAULT_DATA_DIR
#define QX_DEFAULT_DATA_DIR "data"
#endif

/* The library's function NAME: NAME_KOR, NAME_BRE or NAME_CFR. */
#define QX_SAY_PASTE_(name, suffix) name##_##suffix
#define QX_SAY_PASTE(name, suffix) QX_SAY_PASTE_(name, suffix)
#define QX_SAY_FN(name) QX_SAY_PASTE(name, QX_SAY_SUFFIX)

static const char kUsage[] =
    "usage: " QX_SAY_NAME " [-d DIR] [-v VOICE] [-o FILE] TEXT ...\n"
    "Speaks the UTF-8 TEXT to a WAVE file (default " QX_SAY_NAME ".wav)\n"
    "with the voice VOICE (a key or number; default the library's default\n"
    "voice) of the data folder DIR (default $QX_DATA, else " QX_DEFAULT_DATA_DIR ").\n";

/* The voice row of a key or number; -1 when there is none. */
static int FindVoice(const char* name) {
  char* end = NULL;
  const long number = strtol(name, &end, 10);
  char key[256];
  char folder[256];
  const int count = QX_SAY_FN(QX_SpeakersInfo)(0, key, folder);
  if (end != name && *end == '\0') return number >= 0 && number < count ? (int)number : -1;
  for (int row = 0; row < count; ++row) {
    if (QX_SAY_FN(QX_SpeakersInfo)(row, key, folder) >= 0 && strcmp(key, name) == 0) return row;
  }
  return -1;
}

/* The text in the library's encoding, or NULL (with a message) when it does not convert. */
static char* ToLibraryCharset(const char* utf8) {
  iconv_t convert = iconv_open(QX_SAY_CHARSET, "UTF-8");
  if (convert == (iconv_t)-1) {
    fprintf(stderr, QX_SAY_NAME ": this system cannot convert to " QX_SAY_CHARSET "\n");
    return NULL;
  }
  size_t left = strlen(utf8);
  size_t room = 2 * left + 1;
  char* out = malloc(room);
  char* in = (char*)utf8;
  char* to = out;
  if (out != NULL && iconv(convert, &in, &left, &to, &room) != (size_t)-1 && room > 0) {
    *to = '\0';
  } else {
    fprintf(stderr, QX_SAY_NAME ": the text is not UTF-8 that " QX_SAY_CHARSET " can hold\n");
    free(out);
    out = NULL;
  }
  iconv_close(convert);
  return out;
}

int main(int argc, char** argv) {
  const char* data = getenv("QX_DATA");
  const char* voice_name = NULL;
  const char* output = QX_SAY_NAME ".wav";
  if (data == NULL || data[0] == '\0') data = QX_DEFAULT_DATA_DIR;
  int first = 1;
  for (; first + 1 < argc && argv[first][0] == '-'; first += 2) {
    if (strcmp(argv[first], "-d") == 0) {
      data = argv[first + 1];
    } else if (strcmp(argv[first], "-v") == 0) {
      voice_name = argv[first + 1];
    } else if (strcmp(argv[first], "-o") == 0) {
      output = argv[first + 1];
    } else {
      break;
    }
  }
  if (first >= argc || argv[first][0] == '-') {
    fputs(kUsage, stderr);
    return 2;
  }
  size_t length = 1;
  for (int i = first; i < argc; ++i) length += strlen(argv[i]) + 1;
  char* utf8 = malloc(length);
  if (utf8 == NULL) return 1;
  utf8[0] = '\0';
  for (int i = first; i < argc; ++i) {
    if (i > first) strcat(utf8, " ");
    strcat(utf8, argv[i]);
  }
  char* text = ToLibraryCharset(utf8);
  free(utf8);
  if (text == NULL) return 1;

  int voice = -1;
  if (voice_name != NULL && (voice = FindVoice(voice_name)) < 0) {
    fprintf(stderr, QX_SAY_NAME ": no voice \"%s\"\n", voice_name);
    free(text);
    return 2;
  }
  if (voice < 0) QX_SAY_FN(QX_GetTTSInfo)(6, 0, &voice, (int)sizeof voice);
  const int loaded = QX_SAY_FN(QX_LOADTTS_EXT)(0, voice, data, 0, -1, 0, 0, -1);
  if (loaded != 0) {
    fprintf(stderr, QX_SAY_NAME ": cannot load voice %d from %s: error %d\n", voice, data, loaded);
    free(text);
    return 1;
  }
  const int result = QX_SAY_FN(QX_TextToFile)(4, text, output, voice, -1, -1, -1, -1, 0, 0);
  if (result != 1) fprintf(stderr, QX_SAY_NAME ": error %d\n", result);
  QX_SAY_FN(QX_UNLOADTTS_EXT)(voice);
  free(text);
  return result == 1 ? 0 : 1;
}
