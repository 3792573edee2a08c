/*
 * qx_say, qx_say_bre, qx_say_kor, qx_say_cfr: speak text with one language
 * library (US English, British English, Korean, Canadian French) through its
 * public C interface. One source, built once per library: QX_SAY_SUFFIX names
 * the library's suffix, QX_SAY_HEADER its header, QX_SAY_NAME the program,
 * QX_SAY_LANGUAGE the language, QX_SAY_DICT its folder below data-common,
 * QX_SAY_CHARSET the encoding the library reads and QX_SAY_IPA_CODES whether
 * its phoneme tag reads IPA as decimal code points.
 *
 *   qx_say [options] [TEXT ...]
 *
 * The text (UTF-8) is the arguments joined by blanks, else the file of
 * --file, else standard input; it is converted to the library's encoding
 * first. The speech plays on the sound device unless --output names a file
 * or standard output. Run "qx_say --help" for the options.
 */
#define _POSIX_C_SOURCE 200809L /* readlink */

#include <ctype.h>
#include <errno.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include QX_SAY_HEADER
#include "say/say_markup.h"
#include "say/say_output.h"
#include "say/say_text.h"

/* The installed data folder, from the folder of the installed program. */
#ifndef QX_INSTALLED_DATA_FROM_PROGRAM
#define QX_INSTALLED_DATA_FROM_PROGRAM "../share/qx"
#endif
#ifndef QX_SAY_IPA_CODES
#define QX_SAY_IPA_CODES 1
#endif
#ifndef QX_SAY_VERSION
#define QX_SAY_VERSION "0"
#endif

/* The file beside a program of the build tree that names the data the build
 * made (an installed program has none). */
#define QX_SAY_BUILD_DATA_FILE "qx_say-data.txt"

/* The library's function NAME: NAME_ENG, NAME_BRE, NAME_KOR or NAME_CFR. */
#define QX_SAY_PASTE_(name, suffix) name##_##suffix
#define QX_SAY_PASTE(name, suffix) QX_SAY_PASTE_(name, suffix)
#define QX_SAY_FN(name) QX_SAY_PASTE(name, QX_SAY_SUFFIX)

static const char kUsage[] =
    "usage: " QX_SAY_NAME " [options] [TEXT ...]\n"
    "Speaks the TEXT (the arguments joined by blanks), the text of --file, or\n"
    "standard input, with the " QX_SAY_LANGUAGE " engine, on the sound device unless\n"
    "--output names a file. Options may stand anywhere; \"--\" ends them.\n"
    "  -o, --output FILE     write the speech to FILE (\"-\": standard output, sent\n"
    "                        as it is made) instead of playing it\n"
    "      --format NAME     the output file's format: wav (default), raw, alaw,\n"
    "                        ulaw, wav8, wav-alaw, wav-ulaw or au\n"
    "  -r, --raw             raw 16-bit PCM, 16000 Hz mono (same as --format raw)\n"
    "  -v, --voice VOICE     voice key (see --list) or number; default: the\n"
    "                        library's default voice\n"
    "  -f, --file FILE       read the text from FILE (\"-\": standard input)\n"
    "  -s, --speed N         speed in percent, 50 to 400\n"
    "  -p, --pitch N         pitch in percent, 50 to 200\n"
    "  -a, --volume N        volume in percent, 0 to 500\n"
    "  -u, --user-dict FILE  user dictionary, CSV lines source,target,type, in\n"
    "                        UTF-8 (converted like the text) or in " QX_SAY_CHARSET "\n"
    "  -m, --markup          read the engine's <qxml_...> tags and SSML (speak,\n"
    "                        break, prosody, say-as, phoneme, sub, mark); without\n"
    "                        it every '<' is text\n"
    "  -d, --data DIR        engine data folder (data-common and the voices);\n"
    "                        default $QX_DATA, else the installed data folder\n"
    "                        (PREFIX/share/qx)\n"
    "  -l, --list            list the voices built in the data folder\n"
    "  -h, --help            this text\n"
    "      --version         the program's and the library's versions\n"
    "The text is UTF-8; a leading byte-order mark is skipped, a NUL byte read as a\n"
    "blank. The library reads " QX_SAY_CHARSET ": a character it lacks is read as the\n"
    "nearest it has (\" for a curved quote, e for e with an accent) or skipped, and\n"
    "named once on standard error. A text with nothing to speak is an error.\n"
    "Exit status: 0 spoken, 1 failed (nothing written), 2 wrong usage.\n";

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

/* The buffer call's results in words (-3 and -4, nothing to speak, are told
 * apart from these). */
static const char* SynthesisError(int code) {
  switch (code) {
    case -1: return "the output format is not accepted";
    case -2: return "no free call slot";
    case -5: return "no buffer for the speech";
    case -6: return "the voice is not loaded";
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
    case -3: return "it holds no valid entry (lines \"source,target,type\")";
    default: return "unknown user-dictionary error";
  }
}

/* The whole of `in`, its length in `length`; NULL (named) on a read error. */
static char* ReadAll(FILE* in, const char* name, size_t* length) {
  SayBuffer text = {0};
  char block[16384];
  size_t got;
  SayBuffer_Append(&text, "", 0);
  while ((got = fread(block, 1, sizeof block, in)) > 0) SayBuffer_Append(&text, block, got);
  if (ferror(in) || text.failed) {
    fprintf(stderr, QX_SAY_NAME ": cannot read %s: %s\n", name, text.failed ? "out of memory" : strerror(errno));
    SayBuffer_Free(&text);
    return NULL;
  }
  *length = text.length;
  return text.data;
}

static char* ReadFile(const char* path, size_t* length) {
  FILE* in = fopen(path, "rb");
  if (in == NULL) {
    fprintf(stderr, QX_SAY_NAME ": cannot open %s: %s\n", path, strerror(errno));
    return NULL;
  }
  char* text = ReadAll(in, path, length);
  fclose(in);
  return text;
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

static int IsFolder(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

/* The data folder when neither --data nor $QX_DATA names one: the installed
 * data folder beside an installed program, else the data of the build that
 * made the program (named by a file beside it in the build tree only). NULL
 * when there is none; `installed` gets the folder looked for. */
static const char* DefaultDataFolder(char* buffer, size_t size, char* installed, size_t installed_size) {
  installed[0] = '\0';
  const ssize_t length = readlink("/proc/self/exe", buffer, size - 1);
  if (length <= 0) return NULL;
  buffer[length] = '\0';
  char* slash = strrchr(buffer, '/');
  if (slash == NULL) return NULL;
  *slash = '\0';
  char path[4096];
  if (snprintf(installed, installed_size, "%s/" QX_INSTALLED_DATA_FROM_PROGRAM, buffer) >= (int)installed_size) {
    return NULL;
  }
  if (snprintf(path, sizeof path, "%s/data-common", installed) < (int)sizeof path && IsFolder(path)) {
    snprintf(buffer, size, "%s", installed);
    return buffer;
  }
  if (snprintf(path, sizeof path, "%s/" QX_SAY_BUILD_DATA_FILE, buffer) >= (int)sizeof path) return NULL;
  FILE* named = fopen(path, "r");
  if (named == NULL) return NULL;
  const int read = fgets(buffer, (int)size, named) != NULL;
  fclose(named);
  if (!read) return NULL;
  buffer[strcspn(buffer, "\r\n")] = '\0';
  return buffer;
}

/* Whether the voice's folder data-FOLDER is in the data folder. */
static int VoiceBuilt(const char* data, const char* folder) {
  char path[4096];
  if (snprintf(path, sizeof path, "%s/data-%s", data, folder) >= (int)sizeof path) return 0;
  return IsFolder(path);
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

/* The command line. */
typedef struct Options {
  const char* data;
  const char* voice;
  const char* output;
  const char* text_file;
  const char* user_dict;
  const SayFormat* format;
  int format_named;
  int pitch, speed, volume;
  int markup, list, help, version;
  char** words;
  int word_count;
} Options;

/* The options, each with its one-letter name ('\0': none), its long name,
 * what it takes and the member of Options it sets; a percent also with its
 * bounds and its name in a message. */
typedef enum OptionKind {
  kOptionText,    /* a value kept as given */
  kOptionPercent, /* a value read as a percent */
  kOptionFlag,    /* no value; sets the member to 1 */
  kOptionFormat,  /* a format's name */
  kOptionRaw      /* no value; the raw format */
} OptionKind;

typedef struct OptionSpec {
  char letter;
  const char* name;
  OptionKind kind;
  size_t member;
  int lo, hi;
  const char* what;
} OptionSpec;

static const OptionSpec kOptionSpecs[] = {
    {'d', "data", kOptionText, offsetof(Options, data), 0, 0, NULL},
    {'v', "voice", kOptionText, offsetof(Options, voice), 0, 0, NULL},
    {'o', "output", kOptionText, offsetof(Options, output), 0, 0, NULL},
    {'f', "file", kOptionText, offsetof(Options, text_file), 0, 0, NULL},
    {'u', "user-dict", kOptionText, offsetof(Options, user_dict), 0, 0, NULL},
    {'\0', "format", kOptionFormat, 0, 0, 0, NULL},
    {'s', "speed", kOptionPercent, offsetof(Options, speed), 50, 400, "the speed"},
    {'p', "pitch", kOptionPercent, offsetof(Options, pitch), 50, 200, "the pitch"},
    {'a', "volume", kOptionPercent, offsetof(Options, volume), 0, 500, "the volume"},
    {'r', "raw", kOptionRaw, 0, 0, 0, NULL},
    {'m', "markup", kOptionFlag, offsetof(Options, markup), 0, 0, NULL},
    {'l', "list", kOptionFlag, offsetof(Options, list), 0, 0, NULL},
    {'h', "help", kOptionFlag, offsetof(Options, help), 0, 0, NULL},
    {'\0', "version", kOptionFlag, offsetof(Options, version), 0, 0, NULL},
};

/* The option of a long NAME, or of a one-letter name when `letter` is set;
 * NULL when there is no such option. */
static const OptionSpec* FindOption(const char* name, char letter) {
  for (size_t i = 0; i < sizeof kOptionSpecs / sizeof kOptionSpecs[0]; ++i) {
    const OptionSpec* spec = &kOptionSpecs[i];
    if (letter != '\0' ? spec->letter == letter : strcmp(name, spec->name) == 0) return spec;
  }
  return NULL;
}

static int TakesValue(const OptionSpec* spec) { return spec->kind != kOptionFlag && spec->kind != kOptionRaw; }

/* The option with its value; answers 0 (after a message) when the value is
 * wrong. `value` is NULL for a flag. */
static int TakeOption(Options* o, const OptionSpec* spec, const char* value) {
  char* member = (char*)o + spec->member;
  switch (spec->kind) {
    case kOptionText:
      *(const char**)(void*)member = value;
      break;
    case kOptionPercent:
      return ParsePercent(value, spec->lo, spec->hi, spec->what, (int*)(void*)member);
    case kOptionFlag:
      *(int*)(void*)member = 1;
      break;
    case kOptionFormat:
      o->format = SayFormat_Find(value);
      o->format_named = 1;
      if (o->format == NULL) {
        fprintf(stderr, QX_SAY_NAME ": unknown format \"%s\"; the formats are", value);
        for (size_t k = 0; k < kSayFormatCount; ++k) fprintf(stderr, "%s %s", k == 0 ? "" : ",", kSayFormats[k].name);
        fputs("\n", stderr);
        return 0;
      }
      break;
    case kOptionRaw:
      o->format = SayFormat_Find("raw");
      o->format_named = 1;
      break;
  }
  return 1;
}

/* Names a wrong argument ("unknown option --loud") and shows the usage. */
static int UsageError(const char* before, const char* argument, const char* after) {
  fprintf(stderr, QX_SAY_NAME ": %s%s%s (" QX_SAY_NAME " --help lists the options)\n", before, argument, after);
  return 0;
}

/* Reads the command line: options anywhere ("--name value", "--name=value",
 * "-x value", "-xvalue", flags combined as "-rm"), "--" ends them; every other
 * argument is a word of the text. Answers 0 on a usage error. */
static int ParseArguments(int argc, char** argv, Options* o) {
  o->words = malloc(sizeof(char*) * (size_t)(argc + 1));
  if (o->words == NULL) return 0;
  int options_end = 0;
  for (int i = 1; i < argc; ++i) {
    char* arg = argv[i];
    if (options_end || arg[0] != '-' || arg[1] == '\0') {
      o->words[o->word_count++] = arg;
      continue;
    }
    if (strcmp(arg, "--") == 0) {
      options_end = 1;
      continue;
    }
    if (arg[1] == '-') {
      char name[32];
      const char* equals = strchr(arg + 2, '=');
      const size_t length = equals != NULL ? (size_t)(equals - arg - 2) : strlen(arg + 2);
      snprintf(name, sizeof name, "%.*s", (int)(length < sizeof name ? length : sizeof name - 1), arg + 2);
      const OptionSpec* spec = length < sizeof name && length > 1 ? FindOption(name, '\0') : NULL;
      if (spec == NULL) return UsageError("unknown option ", arg, "");
      if (!TakesValue(spec) && equals != NULL) return UsageError("", arg, " takes no value");
      const char* value = equals != NULL ? equals + 1 : NULL;
      if (TakesValue(spec) && value == NULL) {
        if (i + 1 >= argc) return UsageError("", arg, " needs a value");
        value = argv[++i];
      }
      if (!TakeOption(o, spec, value)) return 0;
      continue;
    }
    for (const char* letter = arg + 1; *letter != '\0'; ++letter) {
      const OptionSpec* spec = FindOption(NULL, *letter);
      if (spec == NULL) {
        char shown[3] = {'-', *letter, '\0'};
        return UsageError("unknown option ", shown, "");
      }
      if (!TakesValue(spec)) {
        TakeOption(o, spec, NULL);
        continue;
      }
      const char* value = letter[1] != '\0' ? letter + 1 : (i + 1 < argc ? argv[++i] : NULL);
      if (value == NULL) {
        char shown[3] = {'-', *letter, '\0'};
        return UsageError("", shown, " needs a value");
      }
      if (!TakeOption(o, spec, value)) return 0;
      break;
    }
  }
  return 1;
}

/* The text to speak, in UTF-8 as given: the words, the file or standard
 * input, without a leading byte-order mark, NUL bytes read as blanks. */
static char* ReadText(const Options* o) {
  size_t length = 0;
  char* text = NULL;
  if (o->word_count > 0) {
    SayBuffer joined = {0};
    SayBuffer_Append(&joined, "", 0);
    for (int i = 0; i < o->word_count; ++i) {
      if (i > 0) SayBuffer_Append(&joined, " ", 1);
      SayBuffer_AppendText(&joined, o->words[i]);
    }
    if (joined.failed) {
      SayBuffer_Free(&joined);
      return NULL;
    }
    text = joined.data;
    length = joined.length;
  } else if (o->text_file == NULL || strcmp(o->text_file, "-") == 0) {
    text = ReadAll(stdin, "standard input", &length);
  } else {
    text = ReadFile(o->text_file, &length);
  }
  if (text == NULL) return NULL;
  size_t left = length;
  const char* start = SayText_SkipByteOrderMark(text, &left);
  memmove(text, start, left);
  text[left] = '\0';
  if (SayText_BlankNulBytes(text, left) > 0) {
    fprintf(stderr, QX_SAY_NAME ": warning: the text holds NUL bytes (U+0000): each is read as a blank\n");
  }
  return text;
}

/* The text as the library reads it: its markup made the engine's (or kept
 * from being read as markup), in the library's encoding. */
static char* LibraryText(const char* utf8, int markup) {
  SayBuffer marked = {0};
  if (markup) {
    if (!SayMarkup_ToEngine(utf8, QX_SAY_IPA_CODES, QX_SAY_NAME, &marked)) marked.failed = 1;
  } else {
    SayMarkup_Unmarked(utf8, &marked);
  }
  SayBuffer converted = {0};
  const int ok = !marked.failed && SayText_ToCharset(marked.data, QX_SAY_CHARSET, QX_SAY_NAME, "the text", &converted);
  SayBuffer_Free(&marked);
  if (!ok) {
    SayBuffer_Free(&converted);
    return NULL;
  }
  return converted.data;
}

/* Loads the user dictionary at `path` into `slot`: a UTF-8 file is
 * converted like the text, any other is taken as in the library's encoding. */
static int LoadUserDict(const char* path, int slot) {
  size_t length = 0;
  char* bytes = ReadFile(path, &length);
  if (bytes == NULL) return 0;
  size_t left = length;
  const char* start = SayText_SkipByteOrderMark(bytes, &left);
  SayBuffer converted = {0};
  int ok = 1;
  if (SayText_IsUtf8(start, left) && memchr(start, '\0', left) == NULL) {
    char what[4200];
    snprintf(what, sizeof what, "the user dictionary %s", path);
    ok = SayText_ToCharset(start, QX_SAY_CHARSET, QX_SAY_NAME, what, &converted);
  } else {
    SayBuffer_Append(&converted, start, left);
    ok = !converted.failed;
  }
  free(bytes);
  if (ok) {
    if (converted.length == 0 || converted.length > 0x7FFFFFFF) {
      fprintf(stderr, QX_SAY_NAME ": cannot load the user dictionary %s: it is empty\n", path);
      ok = 0;
    } else {
      const int result = QX_SAY_FN(QX_LOAD_UserDict_EXT)(slot, NULL, converted.data, (int)converted.length);
      if (result != 1) {
        fprintf(stderr, QX_SAY_NAME ": cannot load the user dictionary %s: error %d: %s\n", path, result,
                UserDictError(result));
        ok = 0;
      }
    }
  }
  SayBuffer_Free(&converted);
  return ok;
}

static void NothingToSpeak(void) {
  fprintf(stderr, QX_SAY_NAME ": nothing to speak: the text is blank or holds nothing the engine reads aloud\n");
}

/* Speaks the text through the buffer call into the output, chunk by chunk.
 * Answers the exit status. */
static int Speak(const char* text, int voice, int slot, const Options* o, SayOutput* output) {
  const int format = output->sound != NULL ? 0 : o->format->buffer_format;
  int chunk_size = 0;
  QX_SAY_FN(QX_TextToBuffer)(format, NULL, NULL, &chunk_size, -1, 0, voice, -1, -1, -1, -1, slot, 0);
  char* chunk = chunk_size > 0 ? malloc((size_t)chunk_size) : NULL;
  if (chunk == NULL) {
    fprintf(stderr, QX_SAY_NAME ": out of memory\n");
    return 1;
  }
  int status = 0;
  uint64_t samples = 0;
  for (int flag = 0;; flag = 1) {
    int length = 0;
    const int result = QX_SAY_FN(QX_TextToBuffer)(format, text, chunk, &length, flag, 0, voice, o->pitch, o->speed,
                                                 o->volume, -1, slot, 0);
    if (result < 0) {
      if (result == -3 || result == -4) {
        NothingToSpeak();
      } else {
        fprintf(stderr, QX_SAY_NAME ": error %d: %s\n", result, SynthesisError(result));
      }
      status = 1;
      break;
    }
    const size_t count = format == 0 ? (size_t)length / 2 : (size_t)length;
    if (count > 0 && !SayOutput_Write(output, chunk, (size_t)length, count)) {
      fprintf(stderr, QX_SAY_NAME ": %s\n", output->error);
      QX_SAY_FN(QX_TextToBuffer)(format, text, chunk, &length, 2, 0, voice, -1, -1, -1, -1, slot, 0);
      status = 1;
      break;
    }
    samples += count;
    if (result == 1) break;
  }
  free(chunk);
  if (status == 0 && samples == 0) {
    NothingToSpeak();
    status = 1;
  }
  if (status == 0 && !SayOutput_Finish(output)) {
    fprintf(stderr, QX_SAY_NAME ": %s\n", output->error);
    status = 1;
  }
  if (status != 0) SayOutput_Abandon(output);
  return status;
}

int main(int argc, char** argv) {
  Options o = {0};
  o.data = getenv("QX_DATA");
  o.format = SayFormat_Find("wav");
  o.pitch = o.speed = o.volume = -1;
  if (!ParseArguments(argc, argv, &o)) {
    free(o.words);
    return 2;
  }
  int status = 0;
  if (o.help) {
    fputs(kUsage, stdout);
  } else if (o.version) {
    printf(QX_SAY_NAME " " QX_SAY_VERSION " (the " QX_SAY_LANGUAGE " engine, library %d.%d.%d.%d)\n",
           QX_SAY_FN(QX_gVersionFirst), QX_SAY_FN(QX_gVersionSecond), QX_SAY_FN(QX_gVersionThird),
           QX_SAY_FN(QX_gVersionFourth));
  } else if (o.word_count > 0 && o.text_file != NULL) {
    fprintf(stderr, QX_SAY_NAME ": give the text either as arguments or with --file\n");
    status = 2;
  } else if (o.format_named && o.output == NULL) {
    fprintf(stderr, QX_SAY_NAME ": --format and --raw choose a file's format: name the file with -o FILE (\"-o -\" "
                    "for standard output)\n");
    status = 2;
  }
  if (o.help || o.version || status != 0) {
    free(o.words);
    return status;
  }

  char default_data[4096];
  char installed[4096];
  if (o.data == NULL || o.data[0] == '\0') {
    o.data = DefaultDataFolder(default_data, sizeof default_data, installed, sizeof installed);
    if (o.data == NULL) {
      fprintf(stderr, QX_SAY_NAME ": no data folder: the installed one (%s) has no data-common; name one with -d DIR "
                      "or QX_DATA\n", installed[0] != '\0' ? installed : QX_INSTALLED_DATA_FROM_PROGRAM);
      free(o.words);
      return 1;
    }
  }
  if (o.list) {
    free(o.words);
    return ListVoices(o.data);
  }
  int voice = -1;
  if (o.voice != NULL && !FindVoice(o.voice, &voice)) {
    fprintf(stderr, QX_SAY_NAME ": no voice \"%s\" (" QX_SAY_NAME " --list names them)\n", o.voice);
    free(o.words);
    return 2;
  }
  if (voice < 0) QX_SAY_FN(QX_GetTTSInfo)(6, 0, &voice, (int)sizeof voice);

  char* utf8 = ReadText(&o);
  char* text = utf8 != NULL ? LibraryText(utf8, o.markup) : NULL;
  free(utf8);
  free(o.words);
  if (text == NULL) return 1;
  if (!SayText_HasWords(text)) {
    NothingToSpeak();
    free(text);
    return 1;
  }

  /* The output first: a file that cannot be written or a missing sound
   * device is told before the voice loads. */
  SayOutput_CatchSignals();
  SayOutput output;
  if (!SayOutput_Open(&output, o.output, o.format, SAY_CONTAINER_LIMIT)) {
    fprintf(stderr, QX_SAY_NAME ": %s\n", output.error);
    free(text);
    return 1;
  }
  const int loaded = QX_SAY_FN(QX_LOADTTS)(0, voice, o.data, 0);
  if (loaded != 0) {
    fprintf(stderr, QX_SAY_NAME ": cannot load voice %d from %s: error %d: %s\n", voice, o.data, loaded,
            LoadError(loaded));
    SayOutput_Abandon(&output);
    free(text);
    return 1;
  }
  /* Slot 0 (the default dictionary) unless the client's is loaded into 1. */
  int slot = 0;
  if (o.user_dict != NULL) {
    slot = 1;
    if (!LoadUserDict(o.user_dict, slot)) status = 1;
  }
  if (status == 0) {
    status = Speak(text, voice, slot, &o, &output);
  } else {
    SayOutput_Abandon(&output);
  }
  QX_SAY_FN(QX_UNLOADTTS)(voice);
  free(text);
  return status;
}
