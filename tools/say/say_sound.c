/* The clients' sound device: ALSA's "default" PCM, 16-bit mono at 16 kHz.
 * A build without ALSA has no device and says so. */
#include <stdio.h>
#include <stdlib.h>

#include "say/say_output.h"

#ifdef QX_SAY_ALSA
#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <string.h>

/* ALSA is loaded when the speech goes to the sound device, not with the
 * program: a client that writes a file, the common case of a script, does
 * not pay for binding the library's symbols at its start (most of the
 * dynamic linker's work in a fresh process). */
struct Alsa {
  __typeof__(&snd_lib_error_set_handler) error_set_handler;
  __typeof__(&snd_pcm_open) open;
  __typeof__(&snd_pcm_set_params) set_params;
  __typeof__(&snd_pcm_writei) writei;
  __typeof__(&snd_pcm_recover) recover;
  __typeof__(&snd_pcm_drain) drain;
  __typeof__(&snd_pcm_close) close;
  __typeof__(&snd_strerror) strerror;
};
static struct Alsa alsa;

/* Loads the library and its functions once; 0 when it or one of them is
 * missing. */
static int LoadAlsa(void) {
  if (alsa.close != NULL) return 1;
  void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library == NULL) return 0;
  struct Alsa found;
  /* POSIX guarantees that a function's address survives the round trip
   * through void*. */
#define QX_SAY_ALSA_FUNCTION(field, name)       \
  do {                                          \
    void* symbol = dlsym(library, name);        \
    memcpy(&found.field, &symbol, sizeof symbol); \
  } while (0)
  QX_SAY_ALSA_FUNCTION(error_set_handler, "snd_lib_error_set_handler");
  QX_SAY_ALSA_FUNCTION(open, "snd_pcm_open");
  QX_SAY_ALSA_FUNCTION(set_params, "snd_pcm_set_params");
  QX_SAY_ALSA_FUNCTION(writei, "snd_pcm_writei");
  QX_SAY_ALSA_FUNCTION(recover, "snd_pcm_recover");
  QX_SAY_ALSA_FUNCTION(drain, "snd_pcm_drain");
  QX_SAY_ALSA_FUNCTION(close, "snd_pcm_close");
  QX_SAY_ALSA_FUNCTION(strerror, "snd_strerror");
#undef QX_SAY_ALSA_FUNCTION
  if (found.error_set_handler == NULL || found.open == NULL || found.set_params == NULL || found.writei == NULL ||
      found.recover == NULL || found.drain == NULL || found.close == NULL || found.strerror == NULL) {
    dlclose(library);
    return 0;
  }
  alsa = found;
  return 1;
}

struct SaySound {
  snd_pcm_t* pcm;
};

static void SoundError(char* error, size_t size, const char* what, int code) {
  snprintf(error, size, "%s the sound device \"default\" (ALSA: %s); write the speech to a file with -o FILE", what,
           alsa.strerror(code));
}

/* ALSA's own messages stay off the terminal: the program tells what failed. */
static void Quiet(const char* file, int line, const char* function, int code, const char* format, ...) {
  (void)file, (void)line, (void)function, (void)code, (void)format;
}

SaySound* SaySound_Open(char* error, size_t size) {
  if (!LoadAlsa()) {
    snprintf(error, size,
             "no sound device to play on: cannot load ALSA (libasound.so.2); write the speech to a file with -o FILE");
    return NULL;
  }
  alsa.error_set_handler(Quiet);
  snd_pcm_t* pcm = NULL;
  int code = alsa.open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0);
  if (code < 0) {
    SoundError(error, size, "no sound device to play on: cannot open", code);
    return NULL;
  }
  code = alsa.set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, 16000, 1, 200000);
  SaySound* sound = malloc(sizeof *sound);
  if (code < 0 || sound == NULL) {
    SoundError(error, size, "cannot play 16 kHz mono on", code < 0 ? code : -ENOMEM);
    alsa.close(pcm);
    free(sound);
    return NULL;
  }
  sound->pcm = pcm;
  return sound;
}

int SaySound_Play(SaySound* sound, const int16_t* samples, size_t count, char* error, size_t size) {
  while (count > 0) {
    snd_pcm_sframes_t played = alsa.writei(sound->pcm, samples, count);
    if (played < 0) played = alsa.recover(sound->pcm, (int)played, 1);
    if (played < 0) {
      SoundError(error, size, "cannot play on", (int)played);
      return 0;
    }
    samples += played;
    count -= (size_t)played;
  }
  return 1;
}

int SaySound_Drain(SaySound* sound, char* error, size_t size) {
  const int code = alsa.drain(sound->pcm);
  if (code < 0) {
    SoundError(error, size, "cannot play on", code);
    return 0;
  }
  return 1;
}

void SaySound_Close(SaySound* sound) {
  alsa.close(sound->pcm);
  free(sound);
}

#else

struct SaySound {
  int unused;
};

SaySound* SaySound_Open(char* error, size_t size) {
  snprintf(error, size, "this program was built without sound (no ALSA); write the speech to a file with -o FILE");
  return NULL;
}
int SaySound_Play(SaySound* sound, const int16_t* samples, size_t count, char* error, size_t size) {
  (void)sound, (void)samples, (void)count, (void)error, (void)size;
  return 0;
}
int SaySound_Drain(SaySound* sound, char* error, size_t size) {
  (void)sound, (void)error, (void)size;
  return 0;
}
void SaySound_Close(SaySound* sound) { (void)sound; }

#endif
