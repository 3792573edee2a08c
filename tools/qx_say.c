/*
 * qx_say, qx_say_bre, qx_say_kor, qx_say_cfr: speak text with one language
 * library (US English, British English, Korean, Canadian French) through its
 * public C interface. One source, built once per library: QX_SAY_SUFFIX names
 * the library's suffix, QX_SAY_HEADER its header, QX_SAY_NAME the program,
 * QX_SAY_LANGUAGE the language, QX_SAY_DICT its folder below data-common and
 * QX_SAY_CHARSET the encoding the library reads.
 *
 *   qx_say [options] [TEXT ...]
 *
 * The text (UTF-8) is the arguments joined by blanks, else the file of
 * --file, else standard input; it is converted to the library's encoding
 * first. Run "qx_say --help" for the options.
 */
#define _POSIX_C_SOURCE 200809L /* readlink, mkstemp */

#include <ctype.h>
#include <errno.h>
#include <iconv.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include QX_SAY_HEADER

#ifndef QX_DEFAULT_DATA_DIR
#define QX_DEFAULT_DATA_DIR "data"
#endif
/* The installed data folder, from the folder of the installed program. */
#ifndef QX_INSTALLED_DATA_FROM_PROGRAM
#define QX_INSTALLED_DATA_FROM_PROGRAM "../share/qx"
#endif

/* The library's function NAME: NAME_ENG, NAME_BRE, NAME_KOR or NAME_CFR. */
#define QX_SAY_PASTE_(name, suffix) name##_##suffix
#define QX_SAY_PASTE(name, suffix) QX_SAY_PASTE_(name, suffix)
#define QX_SAY_FN(name) QX_SAY_PASTE(name, QX_SAY_SUFFIX)

static const char kUsage[] =
    "usage: " QX_SAY_NAME " [options] [TEXT ...]\n"
    "Speaks the UTF-8 TEXT (the arguments joined by blanks), the text of\n"
    "--file, or standard input, with the " QX_SAY_LANGUAGE " engine.\n"
    "  -d, --data DIR        engine data folder (data-common and the voices);\n"
    "                        default $QX_DATA, else the installed data\n"
    "                        folder, else " QX_DEFAULT_DATA_DIR "\n"
    "  -v, --voice VOICE     voice key (see --list) or number; default: the\n"
    "                        library's default voice\n"
    "  -o, --output FILE     output file, \"-\" for standard output;\n"
    "                        default " QX_SAY_NAME ".wav\n"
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
    "  -l, --list            list the voices built in the data folder\n"
    "  -h, --help            this text\n";

struct Format {
  const char* name;
  int code;
};

static const struct Format kFormats[] = {
    {"raw", 0},  {"alaw", 1},     {"ulaw", 2},     {"wav", 4},
    {"wav8", 5}, {"wav-alaw", 7}, {"wav-ulaw", 8}, {"au", 9},
};

/* The engine's load error codes in words. */
static const char* LoadError(int code) {
  switch (code) {
    case 1: return "the voice is already loaded from another data folder";
    case 2: return "memory for the engine's records was refused";
    case 3: return "the pronunciation dictionaries or letter-to-sound data (data-common/" QX_SAY_DICT ") are missing or damaged";
    case 4: return "the break-index tree (data-common/" QX_SAY_DICT ") is missing or damaged";
    case 5: return "the preprocessing dictionary or its lists (data-common/" QX_SAY_DICT ") are missing or damaged";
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
    case -9: return "the voice's audio is damaged";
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
    fprintf(stderr, QX_SAY_NAME ": cannot read %s: %s\n", name, strerror(errno));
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
    fprintf(stderr, QX_SAY_NAME ": %s must be %d to %d, not \"%s\"\n", what, lo, hi, text);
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
  int count = QX_SAY_FN(QX_SpeakersInfo)(0, key, folder);
  if (end != name && *end == '\0') {
    if (number < 0 || number >= count) return 0;
    *index = (int)number;
    return 1;
  }
  for (int row = 0; row < count; ++row) {
    if (QX_SAY_FN(QX_SpeakersInfo)(row, key, folder) < 0) continue;
    size_t i = 0;
    while (key[i] != '\0' && name[i] != '\0' && tolower((unsigned char)key[i]) == tolower((unsigned char)name[i])) ++i;
    if (key[i] == '\0' && name[i] == '\0') {
      *index = row;
      return 1;
    }
  }
  return 0;
}

/* The data folder when neither --data nor $QX_DATA names one: the installed
 * data folder beside an installed program, else the build's data folder. */
static const char* DefaultDataFolder(char* buffer, size_t size) {
  const ssize_t length = readlink("/proc/self/exe", buffer, size - 1);
  if (length > 0) {
    buffer[length] = '\0';
    char* slash = strrchr(buffer, '/');
    struct stat info;
    if (slash != NULL && (size_t)(slash - buffer) + sizeof "/" QX_INSTALLED_DATA_FROM_PROGRAM "/data-common" < size) {
      strcpy(slash, "/" QX_INSTALLED_DATA_FROM_PROGRAM "/data-common");
      if (stat(buffer, &info) == 0 && S_ISDIR(info.st_mode)) {
        buffer[strlen(buffer) - strlen("/data-common")] = '\0';
        return buffer;
      }
    }
  }
  return QX_DEFAULT_DATA_DIR;
}

/* Whether the voice's folder data-FOLDER is in the data folder. */
static int VoiceBuilt(const char* data, const char* folder) {
  char path[4096];
  struct stat info;
  if (snprintf(path, sizeof path, "%s/data-%s", data, folder) >= (int)sizeof path) return 0;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

/* The voices whose folders the data folder holds. */
static int ListVoices(const char* data) {
  char key[256];
  char folder[256];
  int def = -1;
  int listed = 0;
  QX_SAY_FN(QX_GetTTSInfo)(6, 0, &def, (int)sizeof def);
  const int count = QX_SAY_FN(QX_SpeakersInfo)(0, key, folder);
  for (int row = 0; row < count; ++row) {
    if (QX_SAY_FN(QX_SpeakersInfo)(row, key, folder) < 0 || !VoiceBuilt(data, folder)) continue;
    printf("%d %s (folder data-%s)%s\n", row, key, folder, row == def ? " default" : "");
    ++listed;
  }
  if (listed == 0) {
    fprintf(stderr, QX_SAY_NAME ": no voice of the " QX_SAY_LANGUAGE " engine is built in %s\n", data);
    return 1;
  }
  return 0;
}

/* One UTF-8 character at `at` as the program's user reads it: the
 * character itself (when it is valid UTF-8) and its code point. */
static void DescribeCharacter(const char* at, char* out, size_t size) {
  const unsigned char* c = (const unsigned char*)at;
  int length = 0;
  unsigned long code = 0;
  if (c[0] < 0x80) {
    length = 1, code = c[0];
  } else if ((c[0] & 0xE0) == 0xC0) {
    length = 2, code = c[0] & 0x1Fu;
  } else if ((c[0] & 0xF0) == 0xE0) {
    length = 3, code = c[0] & 0x0Fu;
  } else if ((c[0] & 0xF8) == 0xF0) {
    length = 4, code = c[0] & 0x07u;
  }
  for (int i = 1; i < length; ++i) {
    if ((c[i] & 0xC0) != 0x80) length = 0;
    if (length == 0) break;
    code = (code << 6) | (c[i] & 0x3Fu);
  }
  if (length == 0) {
    snprintf(out, size, "the byte 0x%02X, which is not UTF-8", c[0]);
  } else {
    snprintf(out, size, "\"%.*s\" (U+%04lX)", length, at, code);
  }
}

/* Characters that the library's encoding lacks but holds an equivalent of,
 * as UTF-8 pairs: the won sign U+20A9, which CP949 lacks, as the full-width
 * won sign U+FFE6, which it has. */
static const char* const kEquivalents[][2] = {
    {"\xE2\x82\xA9", "\xEF\xBF\xA6"},
};

/* The text with each character of kEquivalents replaced, where the
 * library's encoding lacks the character and holds its equivalent. */
static char* WithEquivalents(const char* utf8) {
  char* out = malloc(strlen(utf8) * 2 + 1);
  if (out == NULL) return NULL;
  char* to = out;
  for (const char* at = utf8; *at != '\0';) {
    size_t k = 0;
    const size_t count = sizeof kEquivalents / sizeof kEquivalents[0];
    for (; k < count; ++k) {
      if (strncmp(at, kEquivalents[k][0], strlen(kEquivalents[k][0])) == 0) break;
    }
    if (k < count && strcmp(QX_SAY_CHARSET, "CP949") == 0) {
      strcpy(to, kEquivalents[k][1]);
      to += strlen(kEquivalents[k][1]);
      at += strlen(kEquivalents[k][0]);
    } else {
      *to++ = *at++;
    }
  }
  *to = '\0';
  return out;
}

/* The text in the library's encoding, or NULL (with a message naming the
 * first character it cannot take) when it does not convert. */
static char* ToLibraryCharset(const char* utf8_text) {
  char* utf8 = WithEquivalents(utf8_text);
  if (utf8 == NULL) return NULL;
  iconv_t convert = iconv_open(QX_SAY_CHARSET, "UTF-8");
  if (convert == (iconv_t)-1) {
    fprintf(stderr, QX_SAY_NAME ": this system cannot convert to " QX_SAY_CHARSET "\n");
    free(utf8);
    return NULL;
  }
  size_t left = strlen(utf8);
  size_t room = 2 * left + 1;
  char* out = malloc(room);
  char* in = utf8;
  char* to = out;
  if (out != NULL && iconv(convert, &in, &left, &to, &room) != (size_t)-1 && room > 0) {
    *to = '\0';
  } else {
    if (out != NULL) {
      char what[64];
      DescribeCharacter(in, what, sizeof what);
      fprintf(stderr, QX_SAY_NAME ": the text holds %s, which " QX_SAY_CHARSET " (the " QX_SAY_LANGUAGE
                      " engine's encoding) cannot hold\n", what);
    }
    free(out);
    out = NULL;
  }
  iconv_close(convert);
  free(utf8);
  return out;
}

/* Copies the file at `path` to standard output. */
static int CopyToStdout(const char* path) {
  FILE* in = fopen(path, "rb");
  if (in == NULL) return 0;
  char block[16384];
  size_t got;
  int ok = 1;
  while ((got = fread(block, 1, sizeof block, in)) > 0) {
    if (fwrite(block, 1, got, stdout) != got) {
      ok = 0;
      break;
    }
  }
  if (ferror(in)) ok = 0;
  fclose(in);
  return fflush(stdout) == 0 && ok;
}

int main(int argc, char** argv) {
  const char* data = getenv("QX_DATA");
  const char* voice_name = NULL;
  const char* output = QX_SAY_NAME ".wav";
  const char* text_file = NULL;
  const char* user_dict = NULL;
  const struct Format* format = &kFormats[3];
  int pitch = -1, speed = -1, volume = -1, markup = 0, list = 0;
  size_t text_length = 0;
  int first_word = argc;
  char default_data[4096];
  if (data == NULL || data[0] == '\0') data = DefaultDataFolder(default_data, sizeof default_data);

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
      list = 1;
      continue;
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
      fprintf(stderr, QX_SAY_NAME ": %s needs a value\n%s", arg, kUsage);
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
        fprintf(stderr, QX_SAY_NAME ": unknown format \"%s\"; the formats are", value);
        for (size_t k = 0; k < sizeof kFormats / sizeof kFormats[0]; ++k) {
          fprintf(stderr, "%s %s", k == 0 ? "" : ",", kFormats[k].name);
        }
        fputs("\n", stderr);
        return 2;
      }
    } else if (QX_IS("-s", "--speed")) {
      if (!ParsePercent(value, 50, 400, "the speed", &speed)) return 2;
    } else if (QX_IS("-p", "--pitch")) {
      if (!ParsePercent(value, 50, 200, "the pitch", &pitch)) return 2;
    } else if (QX_IS("-a", "--volume")) {
      if (!ParsePercent(value, 0, 500, "the volume", &volume)) return 2;
    } else {
      fprintf(stderr, QX_SAY_NAME ": unknown option %s\n%s", arg, kUsage);
      return 2;
    }
#undef QX_IS
  }
  if (list) return ListVoices(data);
  if (first_word < argc && text_file != NULL) {
    fprintf(stderr, QX_SAY_NAME ": give the text either as arguments or with --file\n");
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
      fprintf(stderr, QX_SAY_NAME ": cannot open %s: %s\n", text_file, strerror(errno));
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
  char* converted = ToLibraryCharset(text);
  free(text);
  if (converted == NULL) return 1;
  text = converted;

  int voice = -1;
  if (voice_name != NULL && !FindVoice(voice_name, &voice)) {
    fprintf(stderr, QX_SAY_NAME ": no voice \"%s\" (" QX_SAY_NAME " --list names them)\n", voice_name);
    free(text);
    return 2;
  }
  if (voice < 0) QX_SAY_FN(QX_GetTTSInfo)(6, 0, &voice, (int)sizeof voice);

  const int loaded = QX_SAY_FN(QX_LOADTTS)(0, voice, data, 0);
  if (loaded != 0) {
    fprintf(stderr, QX_SAY_NAME ": cannot load voice %d from %s: error %d: %s\n", voice, data, loaded,
            LoadError(loaded));
    free(text);
    return 1;
  }
  /* Slot 0 (the default dictionary) unless the client's is loaded into 1. */
  int slot = 0;
  int status = 0;
  if (user_dict != NULL) {
    const int result = QX_SAY_FN(QX_LOAD_UserDict_EXT)(1, user_dict, NULL, -1);
    if (result != 1) {
      fprintf(stderr, QX_SAY_NAME ": cannot load the user dictionary %s: error %d: %s\n", user_dict, result,
              UserDictError(result));
      status = 1;
    }
    slot = 1;
  }
  if (status == 0) {
    /* Standard output: the whole file (its header included) is written to
     * a scratch file first, then copied. */
    const int to_stdout = strcmp(output, "-") == 0;
    char scratch[] = "/tmp/qx_say_XXXXXX";
    const char* path = output;
    if (to_stdout) {
      const int descriptor = mkstemp(scratch);
      if (descriptor < 0) {
        fprintf(stderr, QX_SAY_NAME ": cannot make a scratch file: %s\n", strerror(errno));
        status = 1;
      } else {
        close(descriptor);
        path = scratch;
      }
    }
    if (status == 0) {
      const int result = QX_SAY_FN(QX_TextToFile)(format->code, text, path, voice, pitch, speed, volume, -1, slot, 0);
      if (result != 1) {
        fprintf(stderr, QX_SAY_NAME ": error %d: %s\n", result, SynthesisError(result));
        status = 1;
      } else if (to_stdout && !CopyToStdout(path)) {
        fprintf(stderr, QX_SAY_NAME ": cannot write to standard output\n");
        status = 1;
      }
      if (to_stdout) remove(path);
    }
  }
  QX_SAY_FN(QX_UNLOADTTS)(voice);
  free(text);
  return status;
}
