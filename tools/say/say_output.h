/*
 * Where the command-line clients put the speech: a file, standard output or
 * the sound device. The samples come from the library's buffer call chunk by
 * chunk and leave as they come. A file is written to a temporary file beside
 * it and renamed only once the speech is whole: a failure, an interrupt or a
 * broken pipe leaves no file behind and the target as it was. WAVE and AU
 * files hold at most SAY_CONTAINER_LIMIT bytes: speech that would pass it is
 * refused and nothing is written.
 */
#ifndef QX_SAY_OUTPUT_H
#define QX_SAY_OUTPUT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The largest WAVE or AU file written: its size fields are 32-bit, and many
 * readers take them as signed. */
#define SAY_CONTAINER_LIMIT 2147483647ull

enum SayContainer { SAY_RAW, SAY_WAVE, SAY_AU };

/* An output format: its name on the command line, the buffer call's format
 * (0 16-bit PCM, 1 A-law, 2 mu-law), the container and, for WAVE, the
 * format tag and bits per sample (8-bit PCM is made from the 16-bit
 * samples). */
typedef struct SayFormat {
  const char* name;
  int buffer_format;
  enum SayContainer container;
  uint16_t wave_tag;
  uint16_t bits;
} SayFormat;

extern const SayFormat kSayFormats[];
extern const size_t kSayFormatCount;
const SayFormat* SayFormat_Find(const char* name);

typedef struct SaySound SaySound;

typedef struct SayOutput {
  const SayFormat* format;
  int fd;                /* the file or standard output; -1 for the sound device */
  int device;            /* fd is a device or a pipe named as the output, closed at the end */
  char* target;          /* the file named, NULL for standard output and sound */
  const char* device_name; /* the device or pipe named as the output */
  char* temporary;       /* the file written until it is whole */
  int seekable;          /* the header can be written again at the end */
  uint64_t data_bytes;   /* bytes after the header */
  uint64_t samples;
  uint64_t limit;        /* the most bytes the file may hold */
  size_t header_bytes;
  SaySound* sound;
  char error[512];       /* what went wrong, naming the file and the reason */
} SayOutput;

/* Opens the output: `target` a file name, "-" for standard output, or NULL
 * for the sound device. Answers 1, or 0 with the reason in `error`. */
int SayOutput_Open(SayOutput* output, const char* target, const SayFormat* format, uint64_t limit);

/* Writes one chunk of the buffer call (`bytes` in the call's format holding
 * `samples` samples). Answers 1, or 0 with the reason in `error`. */
int SayOutput_Write(SayOutput* output, const void* bytes, size_t length, size_t samples);

/* Completes the output (the header's sizes, the rename onto the target, the
 * device drained). Answers 1, or 0 with the reason in `error`. */
int SayOutput_Finish(SayOutput* output);

/* Gives the output up: the temporary file is removed, the target left as it
 * was. */
void SayOutput_Abandon(SayOutput* output);

/* The header of a WAVE or AU file with `data_bytes` of `samples` samples
 * (sizes of 0xFFFFFFFF stand for a length not known yet); its length. */
size_t SayOutput_Header(const SayFormat* format, uint64_t data_bytes, uint64_t samples, uint8_t header[64]);

/* Removes the temporary file of the output being written when the program is
 * interrupted, hung up, terminated or its pipe breaks, then ends as the
 * signal would. A file grown past the process's size limit fails its write
 * (EFBIG) instead of ending the program, so that the error is named and the
 * temporary file removed like any other. */
void SayOutput_CatchSignals(void);

/* The sound device (ALSA's "default"). */
SaySound* SaySound_Open(char* error, size_t size);
int SaySound_Play(SaySound* sound, const int16_t* samples, size_t count, char* error, size_t size);
int SaySound_Drain(SaySound* sound, char* error, size_t size);
void SaySound_Close(SaySound* sound);

#ifdef __cplusplus
}
#endif

#endif /* QX_SAY_OUTPUT_H */
