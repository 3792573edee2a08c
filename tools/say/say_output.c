/* The clients' outputs: files written whole or not at all, standard output
 * as the speech comes, and the sound device. */
#define _DEFAULT_SOURCE /* mkstemp, fchmod, pwrite, realpath, lstat */

#include "say/say_output.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

/* Turns chunks of 16 kHz mono samples into a raw, WAVE or AU stream, or hands them to the sound
   device. An output goes through SayOutput_Open, then SayOutput_Write for each chunk, then
   SayOutput_Finish; SayOutput_Abandon cleans up when a write or the finish fails. Open writes a
   header with unknown sizes, Write counts what follows it, and Finish uses those counts to write
   the header again where the output can seek. A named regular file is built under a temporary
   name, which the signal handler also knows through two static variables. */
const SayFormat kSayFormats[] = {
    {"raw", 0, SAY_RAW, 0, 16},      {"alaw", 1, SAY_RAW, 0, 8},     {"ulaw", 2, SAY_RAW, 0, 8},
    {"wav", 0, SAY_WAVE, 1, 16},     {"wav8", 0, SAY_WAVE, 1, 8},    {"wav-alaw", 1, SAY_WAVE, 6, 8},
    {"wav-ulaw", 2, SAY_WAVE, 7, 8}, {"au", 2, SAY_AU, 0, 8},
};
/* The header declares the array without a size, so other files need this count to walk it. */
const size_t kSayFormatCount = sizeof kSayFormats / sizeof kSayFormats[0];

/* Matches the exact spelling, case included, and answers a pointer into the table that is not to
   be freed, or NULL for an unknown name. */
const SayFormat* SayFormat_Find(const char* name) {
  for (size_t i = 0; i < kSayFormatCount; ++i) {
    if (strcmp(kSayFormats[i].name, name) == 0) return &kSayFormats[i];
  }
  return NULL;
}

/* The temporary file being written, for the signal handler. */
static char g_temporary[4096];
/* Tells the handler that g_temporary holds a complete name of an existing file. There is room for
   one name, so only one file output can be open at a time. */
static volatile sig_atomic_t g_has_temporary = 0;

/* Uses only calls that are allowed inside a signal handler. The signal is blocked while its
   handler runs, so the raised one arrives on return, meets the default action and gives the parent
   the true cause of death. */
static void RemoveAndRaise(int signal_number) {
  if (g_has_temporary) unlink(g_temporary);
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void SayOutput_CatchSignals(void) {
  const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT};
  for (size_t i = 0; i < sizeof signals / sizeof signals[0]; ++i) {
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = RemoveAndRaise;
    sigemptyset(&action.sa_mask);
    sigaction(signals[i], &action, NULL);
  }
  signal(SIGXFSZ, SIG_IGN);
}

/* Low byte first, as RIFF wants its numbers: 16000 is 0x3E80 and is stored as 80 3E. */
static void Put16(uint8_t* at, uint32_t value) {
  at[0] = (uint8_t)value;
  at[1] = (uint8_t)(value >> 8);
}
static void Put32(uint8_t* at, uint32_t value) {
  Put16(at, value);
  Put16(at + 2, value >> 16);
}
/* High byte first, the order of the fields in an AU header. */
static void Put32Big(uint8_t* at, uint32_t value) {
  at[0] = (uint8_t)(value >> 24);
  at[1] = (uint8_t)(value >> 16);
  at[2] = (uint8_t)(value >> 8);
  at[3] = (uint8_t)value;
}
/* Saturates instead of wrapping: a count of 0x100000005 would otherwise be stored as 5. */
static uint32_t Clamp32(uint64_t value) { return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : (uint32_t)value; }

size_t SayOutput_Header(const SayFormat* format, uint64_t data_bytes, uint64_t samples, uint8_t header[64]) {
  memset(header, 0, 64);
  if (format->container == SAY_AU) {
    memcpy(header, ".snd", 4);
    /* The offset of the sound data: six 4-byte fields make 24 bytes, and 4 zero bytes of
       annotation follow them. */
    Put32Big(header + 4, 28);
    Put32Big(header + 8, Clamp32(data_bytes));
    Put32Big(header + 12, 1); /* 8-bit mu-law */
    Put32Big(header + 16, 16000);
    Put32Big(header + 20, 1);
    return 28;
  }
  if (format->container != SAY_WAVE) return 0;
  /* RIFF, fmt (16 bytes for PCM, 18 with the extra size for the G.711
   * codings, which add a fact chunk with the sample count), data. */
  const int pcm = format->wave_tag == 1;
  const uint32_t fmt_size = pcm ? 16 : 18;
  const uint32_t block = format->bits / 8;
  size_t at = 0;
  memcpy(header, "RIFF", 4);
  memcpy(header + 8, "WAVE", 4);
  memcpy(header + 12, "fmt ", 4);
  Put32(header + 16, fmt_size);
  Put16(header + 20, format->wave_tag);
  Put16(header + 22, 1);
  Put32(header + 24, 16000);
  Put32(header + 28, 16000 * block);
  Put16(header + 32, (uint16_t)block);
  Put16(header + 34, format->bits);
  /* For PCM this is 36, so the header is 44 bytes long. The G.711 codings get 38, then 12 for the
     fact chunk, which makes 58; their extra size field at byte 36 stays zero from the memset. */
  at = 20 + fmt_size;
  if (!pcm) {
    memcpy(header + at, "fact", 4);
    Put32(header + at + 4, 4);
    Put32(header + at + 8, Clamp32(samples));
    at += 12;
  }
  memcpy(header + at, "data", 4);
  Put32(header + at + 4, Clamp32(data_bytes));
  const uint64_t riff = data_bytes == 0xFFFFFFFFull ? data_bytes : data_bytes + at; /* all after its field */
  Put32(header + 4, Clamp32(riff));
  return at + 8;
}

/* One write may take only part of the bytes, so the loop goes on from where it stopped, and a call
   interrupted by a signal is repeated. On 0, errno still holds the reason for the caller's
   message. */
static int WriteAll(int fd, const void* bytes, size_t length) {
  const char* at = bytes;
  while (length > 0) {
    const ssize_t written = write(fd, at, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return 0;
    }
    at += written;
    length -= (size_t)written;
  }
  return 1;
}

/* The name the messages give the output. */
static const char* OutputName(const SayOutput* output) {
  return output->target != NULL ? output->target
         : output->device_name != NULL ? output->device_name
                                       : "standard output";
}

/* The error number is an argument because some callers name a reason that no call has set, such as
   EISDIR. */
static void Fail(SayOutput* output, const char* what, int error_number) {
  snprintf(output->error, sizeof output->error, "%s: %s: %s", OutputName(output), what, strerror(error_number));
}

/* Makes the temporary file ".NAME.XXXXXX" beside `target`. */
static int MakeTemporary(SayOutput* output, const char* target) {
  const char* slash = strrchr(target, '/');
  /* The length of the folder part with its slash: "out/a.wav" gives 4 and the temporary name
     "out/.a.wav.XXXXXX". Staying in that folder keeps both names on one file system, which rename
     requires. */
  const size_t folder = slash != NULL ? (size_t)(slash + 1 - target) : 0;
  const size_t size = strlen(target) + 16;
  output->temporary = malloc(size);
  output->target = malloc(strlen(target) + 1);
  if (output->temporary == NULL || output->target == NULL) {
    snprintf(output->error, sizeof output->error, "out of memory");
    return 0;
  }
  strcpy(output->target, target);
  snprintf(output->temporary, size, "%.*s.%s.XXXXXX", (int)folder, target, target + folder);
  /* The name must also fit the handler's fixed buffer, into which it is copied below without a
     further check. */
  if (strlen(output->temporary) >= sizeof g_temporary) {
    Fail(output, "cannot make a file beside it", ENAMETOOLONG);
    return 0;
  }
  struct stat info;
  /* Found here, a folder is refused before any speech is made; otherwise only the rename at the
     very end would fail. */
  if (stat(target, &info) == 0 && S_ISDIR(info.st_mode)) {
    Fail(output, "cannot write it", EISDIR);
    return 0;
  }
  /* A file the user may not write is not replaced either, although the
   * folder would let the rename through. */
  if (access(target, W_OK) != 0 && errno != ENOENT) {
    Fail(output, "cannot write it", errno);
    return 0;
  }
  output->fd = mkstemp(output->temporary);
  if (output->fd < 0) {
    const int error_number = errno;
    snprintf(output->error, sizeof output->error, "%s: cannot write a file in %s%.*s: %s", target,
             folder == 0 ? "the current folder" : "", (int)folder, target, strerror(error_number));
    return 0;
  }
  /* The name is copied before the flag is set, so a signal between the two lines never makes the
     handler use a half-written name. */
  strcpy(g_temporary, output->temporary);
  g_has_temporary = 1;
  /* The file gets the mode a new file would get, or the target's own. */
  mode_t mode = 0666;
  if (stat(target, &info) == 0) {
    mode = info.st_mode & 07777;
  } else {
    /* The mask can only be read by setting it, so it is put back at once. With a mask of 022 a new
       file gets 0644, where mkstemp alone would leave 0600. */
    const mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }
  fchmod(output->fd, mode);
  output->seekable = 1;
  return 1;
}

int SayOutput_Open(SayOutput* output, const char* target, const SayFormat* format, uint64_t limit) {
  memset(output, 0, sizeof *output);
  output->format = format;
  /* Zero is a valid descriptor, so after the memset "none open" has to be set explicitly. */
  output->fd = -1;
  output->limit = format->container == SAY_RAW ? UINT64_MAX : limit;
  if (target == NULL) {
    output->sound = SaySound_Open(output->error, sizeof output->error);
    return output->sound != NULL;
  }
  struct stat info;
  /* Folders are left out here so that they reach MakeTemporary, which names the error. */
  const int special = strcmp(target, "-") != 0 && stat(target, &info) == 0 && !S_ISREG(info.st_mode) &&
                      !S_ISDIR(info.st_mode);
  char* resolved = NULL;
  if (strcmp(target, "-") == 0) {
    output->fd = STDOUT_FILENO;
  } else if (special) {
    /* A device or a pipe (/dev/null, a FIFO) is written as it stands, like
     * standard output: there is no file to replace. */
    output->fd = open(target, O_WRONLY);
    if (output->fd < 0) {
      snprintf(output->error, sizeof output->error, "%s: cannot open it: %s", target, strerror(errno));
      return 0;
    }
    output->device = 1;
    /* The pointer is kept, not a copy: the caller's string must outlive the output, since later
       messages print it. */
    output->device_name = target;
  } else {
    /* A link to a file: the file it leads to is replaced, the link kept. */
    struct stat link;
    if (lstat(target, &link) == 0 && S_ISLNK(link.st_mode)) resolved = realpath(target, NULL);
    const int made = MakeTemporary(output, resolved != NULL ? resolved : target);
    free(resolved);
    if (!made) {
      SayOutput_Abandon(output);
      return 0;
    }
  }
  if (output->target == NULL) {
    /* MakeTemporary has already settled this for a named file. Standard output qualifies when the
       shell has redirected it to a regular file; a pipe or a terminal keeps the unknown sizes. */
    output->seekable = fstat(output->fd, &info) == 0 && S_ISREG(info.st_mode) && lseek(output->fd, 0, SEEK_CUR) >= 0;
  }
  uint8_t header[64];
  /* The sizes are not known yet: a stream that is never completed says so. */
  output->header_bytes = SayOutput_Header(format, 0xFFFFFFFFull, 0xFFFFFFFFull, header);
  if (!WriteAll(output->fd, header, output->header_bytes)) {
    Fail(output, "cannot write", errno);
    SayOutput_Abandon(output);
    return 0;
  }
  return 1;
}

int SayOutput_Write(SayOutput* output, const void* bytes, size_t length, size_t samples) {
  if (output->sound != NULL) {
    return SaySound_Play(output->sound, bytes, samples, output->error, sizeof output->error);
  }
  uint8_t eight[60000];
  const int to_eight = output->format->buffer_format == 0 && output->format->bits == 8;
  if (to_eight) {
    /* 8-bit unsigned PCM from the 16-bit samples, as the engine codes it. */
    const int16_t* pcm = bytes;
    /* Maps the signed range onto 0 to 255 with silence at 128: -32768 gives 0, 0 gives 128 and
       32767 gives 255. */
    for (size_t i = 0; i < samples && i < sizeof eight; ++i) eight[i] = (uint8_t)(pcm[i] / 256 + 128);
    bytes = eight;
    length = samples;
  }
  /* Checked before the chunk is written, with the header counted in: a 44-byte WAVE header and a
     limit of 2147483647 leave 2147483603 bytes for the samples. */
  if (output->header_bytes + output->data_bytes + length > output->limit) {
    snprintf(output->error, sizeof output->error,
             "%s: the speech is longer than a %s file can hold (%llu bytes): nothing was written; write raw "
             "samples (--format raw) or split the text",
             OutputName(output), output->format->container == SAY_AU ? "AU" : "WAVE",
             (unsigned long long)output->limit);
    return 0;
  }
  if (!WriteAll(output->fd, bytes, length)) {
    Fail(output, "cannot write", errno);
    return 0;
  }
  output->data_bytes += length;
  output->samples += samples;
  return 1;
}

int SayOutput_Finish(SayOutput* output) {
  if (output->sound != NULL) {
    const int drained = SaySound_Drain(output->sound, output->error, sizeof output->error);
    SaySound_Close(output->sound);
    output->sound = NULL;
    return drained;
  }
  if (output->seekable && output->header_bytes > 0) {
    uint8_t header[64];
    SayOutput_Header(output->format, output->data_bytes, output->samples, header);
    /* The stream need not begin at offset 0, as standard output may already hold earlier data. At
       position 1144, after a 44-byte header and 1000 data bytes, the header belongs at 100.
       Writing it with pwrite leaves the position at the end. */
    const off_t start = lseek(output->fd, 0, SEEK_CUR) - (off_t)(output->header_bytes + output->data_bytes);
    if (start < 0 || pwrite(output->fd, header, output->header_bytes, start) != (ssize_t)output->header_bytes) {
      Fail(output, "cannot write", errno);
      return 0;
    }
  }
  if (output->target == NULL) {
    if (output->device) close(output->fd);
    output->fd = -1;
    return 1;
  }
  /* The bytes go to disk before the name changes hands, and a late write error shows up here,
     while the old target is still in place. */
  if (fsync(output->fd) != 0 || close(output->fd) != 0) {
    output->fd = -1;
    Fail(output, "cannot write", errno);
    return 0;
  }
  output->fd = -1;
  if (rename(output->temporary, output->target) != 0) {
    Fail(output, "cannot replace", errno);
    return 0;
  }
  /* Cleared only after the rename, so a signal before it still removes the temporary file. When a
     step above fails, the flag and both names stay set for SayOutput_Abandon. */
  g_has_temporary = 0;
  free(output->temporary);
  free(output->target);
  output->temporary = output->target = NULL;
  return 1;
}

/* Every field is reset once released, so a second call does nothing. Standard output is never
   closed here, as it has neither the device flag nor a target. */
void SayOutput_Abandon(SayOutput* output) {
  if (output->device && output->fd >= 0) close(output->fd);
  output->device = 0;
  if (output->sound != NULL) SaySound_Close(output->sound);
  output->sound = NULL;
  if (output->target != NULL && output->fd >= 0) close(output->fd);
  /* The flag is unset when mkstemp never made the file, and then there is nothing to remove. */
  if (output->temporary != NULL && g_has_temporary) unlink(output->temporary);
  g_has_temporary = 0;
  free(output->temporary);
  free(output->target);
  output->temporary = output->target = NULL;
  output->fd = -1;
}
