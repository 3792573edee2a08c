/*
 * qx_say: speaks English text with the US English library (libqx_eng)
 * through its public C interface.
 *
 *   qx_say [options] [TEXT ...]
 *
 * The text is the arguments joined by blanks, else the file of --file, else
 * standard input. Run "qx_say --help" for the options.
 */
#include <ctype.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "qx/qx_eng.h"

#ifndef QX_DEFAULT_DATA_DIR
#define QX_DEFAULT_DATA_DIR "data"
#endif

static const char kUsage[] =
    "usage: qx_say [options] [TEXT ...]\n"
    "Speaks TEXT (the arguments joined by blanks), the text of --file, or\n"
    "standard input, with the US English engine.\n"
    "  -d, --data DIR        engine data folder (data-common and the voices);\n"
    "                        default $QX_DATA, else " QX_DEFAULT_DATA_DIR "\n"
    "  -v, --voice VOICE     voice key (see --list) or number; default: the\n"
    "                        library's default voice\n"
    "  -o, --output FILE     output file, \"-\" for standard output (raw formats\n"
    "                        only); default qx_say.wav\n"
    "  -f, --file FILE       read the text from FILE (\"-\": standard input)\n"
    "  -r, --raw             raw 16-bit PCM, 16000 Hz mono (same as --format raw)\n"
    "      --format NAME     wav (default), raw, alaw, ulaw, wav8, wav-alaw,\n"
    "                        wav-ulaw or au\n"
    "  -s, --speed N         speed in percent, 50 to 400\n"
    "  -p, --pitch N         pitch in percent, 50 to 200\n"
    "  -a, --volume N        volume in percent, 0 to 500\n"
    "  -u, --user-dict FILE  user dictionary (CSV: source,target,type)\n"
    "  -m, --markup          the text holds the engine's <qxml_...> markup;\n"
    "                        without it such tags are read as plain text\n"
    "  -l, --list            list the voices and their keys\n"
    "  -h, --help            this text\n";

struct Format {
  const char* name;
  int code;
  int raw; /* can go to standard output through the buffer call */
};

static const struct Format kFormats[] = {
    {"raw", 0, 1},  {"alaw", 1, 1},     {"ulaw", 2, 1},     {"wav", 4, 0},
    {"wav8", 5, 0}, {"wav-alaw", 7, 0}, {"wav-ulaw", 8, 0}, {"au", 9, 0},
};

/* The engine's load error codes in words. */
static const char* LoadError(int code) {
  switch (code) {
    case 1: return "the voice is already loaded from another data folder";
    case 2: return "memory for the engine's records was refused";
    case 3: return "the pronunciation dictionaries or letter-to-sound trees (data-common/dict-eng) are missing or damaged";
    case 4: return "the break-index tree (data-common/dict-eng/engbi.tree3) is missing or damaged";
    case 5: return "the preprocessing dictionary or its lists (data-common/dict-eng) are missing or damaged";
    case 6: return "the voice's distance table is missing or damaged (is the voice installed?)";
    case 7: return "the voice's unit list or phone classes are missing or damaged (is the voice installed?)";
    case 8: return "the voice's prosody trees are missing or damaged (is the voice installed?)";
    case 9: return "a unit-audio file of the voice is missing";
    case 10: return "a pitch-mark file of the voice is missing";
    default: return "unknown load error";
  }
}

/* The synthesis calls' results in words. */
static const char* SynthesisError(int code) {
  switch (code) {
    case -1: return "the output format is not accepted";
    case -2: return "no free call slot";
    case -3: return "there is no text or nothing in it to speak";
    case -4: return "the text is empty";
    case -5: return "the voice is not loaded";
    case -6: return "the output file cannot be opened or written";
    case -7: return "the channel is busy with another text";
    case -8: return "internal overrun";
    default: return "unknown synthesis error";
  }
}

static const char* UserDictError(int code) {
  switch (code) {
    case -1: return "dictionary slot out of range";
    case -2: return "dictionary slot in use";
    case -3: return "it cannot be read or holds no valid entry (lines \"source,target,type\")";
    default: return "unknown user-dictionary error";
  }
}

static char* ReadAll(FILE* in, const char* name) {
  size_t size = 0;
  size_t capacity = 4096;
  char* text = malloc(capacity);
  if (text == NULL) return NULL;
  for (;;) {
    if (size + 1024 + 1 > capacity) {
      capacity *= 2;
      char* bigger = realloc(text, capacity);
      if (bigger == NULL) {
        free(text);
        return NULL;
      }
      text = bigger;
    }
    const size_t got = fread(text + size, 1, 1024, in);
    size += got;
    if (got < 1024) break;
  }
  if (ferror(in)) {
    fprintf(stderr, "qx_say: cannot read %s: %s\n", name, strerror(errno));
    free(text);
    return NULL;
  }
  text[size] = '\0';
  return text;
}

/* Without --markup, "<qxml" and "</qxml" are not taken for tags: a blank
 * goes after the '<'. */
static char* Unmarked(const char* text) {
  size_t extra = 0;
  for (const char* at = text; (at = strchr(at, '<')) != NULL; ++at) ++extra;
  char* out = malloc(strlen(text) + extra + 1);
  if (out == NULL) return NULL;
  char* to = out;
  for (const char* at = text; *at != '\0'; ++at) {
    *to++ = *at;
    if (*at == '<' && (strncmp(at + 1, "qxml", 4) == 0 || strncmp(at + 1, "/qxml", 5) == 0)) *to++ = ' ';
  }
  *to = '\0';
  return out;
}

static int ParsePercent(const char* text, int lo, int hi, const char* what, int* value) {
  char* end = NULL;
  const long number = strtol(text, &end, 10);
  if (end == text || *end != '\0' || number < lo || number > hi) {
    fprintf(stderr, "qx_say: %s must be %d to %d, not \"%s\"\n", what, lo, hi, text);
    return 0;
  }
  *value = (int)number;
  return 1;
}

/* The voice's index: a number, or a key of the voice table (any case). */
static int FindVoice(const char* name, int* index) {
  char* end = NULL;
  const long number = strtol(name, &end, 10);
  char key[256];
  char folder[256];
  int count = QX_SpeakersInfo_ENG(0, key, folder);
  if (end != name && *end == '\0') {
    if (number < 0 || number >= count) return 0;
    *index = (int)number;
    return 1;
  }
  for (int row = 0; row < count; ++row) {
    if (QX_SpeakersInfo_ENG(row, key, folder) < 0) continue;
    size_t i = 0;
    while (key[i] != '\0' && name[i] != '\0' && tolower((unsigned char)key[i]) == tolower((unsigned char)name[i])) ++i;
    if (key[i] == '\0' && name[i] == '\0') {
      *index = row;
      return 1;
    }
  }
  return 0;
}

static void ListVoices(void) {
  char key[256];
  char folder[256];
  int def = -1;
  QX_GetTTSInfo_ENG(6, 0, &def, (int)sizeof def);
  const int count = QX_SpeakersInfo_ENG(0, key, folder);
  for (int row = 0; row < count; ++row) {
    if (QX_SpeakersInfo_ENG(row, key, folder) < 0) continue;
    printf("%d %s (folder data-%s)%s\n", row, key, folder, row == def ? " default" : "");
  }
}

/* Raw output to standard output through the buffer call. */
static int SpeakToStdout(int format, const char* text, int voice, int pitch, int speed, int volume, int slot) {
  int length = 0;
  const int chunk = QX_TextToBuffer_ENG(format, NULL, NULL, &length, -1, 0, voice, -1, -1, -1, -1, 0, 0);
  char* buffer = malloc((size_t)(chunk > 0 ? chunk : 60000));
  if (buffer == NULL) return -2;
  int result = 0;
  for (int flag = 0;; flag = 1) {
    length = 0;
    result = QX_TextToBuffer_ENG(format, text, buffer, &length, flag, 0, voice, pitch, speed, volume, -1, slot, 0);
    if (result < 0) break;
    if (length > 0 && fwrite(buffer, 1, (size_t)length, stdout) != (size_t)length) {
      result = -6;
      break;
    }
    if (result == 1) break;
  }
  free(buffer);
  fflush(stdout);
  return result < 0 ? result : 1;
}

int main(int argc, char** argv) {
  const char* data = getenv("QX_DATA");
  const char* voice_name = NULL;
  const char* output = "qx_say.wav";
  const char* text_file = NULL;
  const char* user_dict = NULL;
  const struct Format* format = &kFormats[3];
  int pitch = -1, speed = -1, volume = -1, markup = 0;
  size_t text_length = 0;
  int first_word = argc;
  if (data == NULL || data[0] == '\0') data = QX_DEFAULT_DATA_DIR;

  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : NULL;
#define QX_IS(short_name, long_name) (strcmp(arg, short_name) == 0 || strcmp(arg, long_name) == 0)
    if (strcmp(arg, "--") == 0) {
      first_word = i + 1;
      break;
    }
    if (arg[0] != '-' || arg[1] == '\0') {
      first_word = i;
      break;
    }
    if (QX_IS("-h", "--help")) {
      fputs(kUsage, stdout);
      return 0;
    }
    if (QX_IS("-l", "--list")) {
      ListVoices();
      return 0;
    }
    if (QX_IS("-r", "--raw")) {
      format = &kFormats[0];
      continue;
    }
    if (QX_IS("-m", "--markup")) {
      markup = 1;
      continue;
    }
    if (value == NULL) {
      fprintf(stderr, "qx_say: %s needs a value\n%s", arg, kUsage);
      return 2;
    }
    ++i;
    if (QX_IS("-d", "--data")) {
      data = value;
    } else if (QX_IS("-v", "--voice")) {
      voice_name = value;
    } else if (QX_IS("-o", "--output")) {
      output = value;
    } else if (QX_IS("-f", "--file")) {
      text_file = value;
    } else if (QX_IS("-u", "--user-dict")) {
      user_dict = value;
    } else if (strcmp(arg, "--format") == 0) {
      format = NULL;
      for (size_t k = 0; k < sizeof kFormats / sizeof kFormats[0]; ++k) {
        if (strcmp(kFormats[k].name, value) == 0) format = &kFormats[k];
      }
      if (format == NULL) {
        fprintf(stderr, "qx_say: unknown format \"%s\"\n", value);
        return 2;
      }
    } else if (QX_IS("-s", "--speed")) {
      if (!ParsePercent(value, 50, 400, "the speed", &speed)) return 2;
    } else if (QX_IS("-p", "--pitch")) {
      if (!ParsePercent(value, 50, 200, "the pitch", &pitch)) return 2;
    } else if (QX_IS("-a", "--volume")) {
      if (!ParsePercent(value, 0, 500, "the volume", &volume)) return 2;
    } else {
      fprintf(stderr, "qx_say: unknown option %s\n%s", arg, kUsage);
      return 2;
    }
#undef QX_IS
  }
  if (first_word < argc && text_file != NULL) {
    fprintf(stderr, "qx_say: give the text either as arguments or with --file\n");
    return 2;
  }
  if (strcmp(output, "-") == 0 && !format->raw) {
    fprintf(stderr, "qx_say: standard output takes the raw formats only (--raw, --format alaw or ulaw)\n");
    return 2;
  }

  char* text = NULL;
  if (first_word < argc) {
    for (int i = first_word; i < argc; ++i) text_length += strlen(argv[i]) + 1;
    text = malloc(text_length + 1);
    if (text == NULL) return 1;
    text[0] = '\0';
    for (int i = first_word; i < argc; ++i) {
      if (i > first_word) strcat(text, " ");
      strcat(text, argv[i]);
    }
  } else if (text_file == NULL || strcmp(text_file, "-") == 0) {
    text = ReadAll(stdin, "standard input");
  } else {
    FILE* in = fopen(text_file, "rb");
    if (in == NULL) {
      fprintf(stderr, "qx_say: cannot open %s: %s\n", text_file, strerror(errno));
      return 1;
    }
    text = ReadAll(in, text_file);
    fclose(in);
  }
  if (text == NULL) return 1;
  if (!markup) {
    char* plain = Unmarked(text);
    free(text);
    if (plain == NULL) return 1;
    text = plain;
  }

  int voice = -1;
  if (voice_name != NULL && !FindVoice(voice_name, &voice)) {
    fprintf(stderr, "qx_say: no voice \"%s\" (qx_say --list names them)\n", voice_name);
    free(text);
    return 2;
  }
  if (voice < 0) QX_GetTTSInfo_ENG(6, 0, &voice, (int)sizeof voice);

  const int loaded = QX_LOADTTS_ENG(0, voice, data, 0);
  if (loaded != 0) {
    fprintf(stderr, "qx_say: cannot load voice %d from %s: error %d: %s\n", voice, data, loaded, LoadError(loaded));
    free(text);
    return 1;
  }
  int slot = -1;
  int status = 0;
  if (user_dict != NULL) {
    const int result = QX_LOAD_UserDict_EXT_ENG(1, user_dict, NULL, -1);
    if (result != 1) {
      fprintf(stderr, "qx_say: cannot load the user dictionary %s: error %d: %s\n", user_dict, result,
              UserDictError(result));
      status = 1;
    }
    slot = 1;
  }
  if (status == 0) {
    int result;
    if (strcmp(output, "-") == 0) {
      result = SpeakToStdout(format->code, text, voice, pitch, speed, volume, slot);
    } else {
      result = QX_TextToFile_ENG(format->code, text, output, voice, pitch, speed, volume, -1, slot, 0);
    }
    if (result != 1) {
      fprintf(stderr, "qx_say: error %d: %s\n", result, SynthesisError(result));
      status = 1;
    }
  }
  QX_UNLOADTTS_ENG(voice);
  free(text);
  return status;
}
