/* The clients' sound device: ALSA's "default" PCM, 16-bit mono at 16 kHz.
 * A build without ALSA has no device and says so. */
#include <stdio.h>
#include <stdlib.h>

#include "say/say_output.h"

#ifdef QX_SAY_ALSA
#include <alsa/asoundlib.h>

struct SaySound {
  snd_pcm_t* pcm;
};

static void SoundError(char* error, size_t size, const char* what, int code) {
  snprintf(error, size, "%s the sound device \"default\" (ALSA: %s); write the speech to a file with -o FILE", what,
           snd_strerror(code));
}

/* ALSA's own messages stay off the terminal: the program tells what failed. */
static void Quiet(const char* file, int line, const char* function, int code, const char* format, ...) {
  (void)file, (void)line, (void)function, (void)code, (void)format;
}

SaySound* SaySound_Open(char* error, size_t size) {
  snd_lib_error_set_handler(Quiet);
  snd_pcm_t* pcm = NULL;
  int code = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0);
  if (code < 0) {
    SoundError(error, size, "no sound device to play on: cannot open", code);
    return NULL;
  }
  code = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, 16000, 1, 200000);
  SaySound* sound = malloc(sizeof *sound);
  if (code < 0 || sound == NULL) {
    SoundError(error, size, "cannot play 16 kHz mono on", code < 0 ? code : -ENOMEM);
    snd_pcm_close(pcm);
    free(sound);
    return NULL;
  }
  sound->pcm = pcm;
  return sound;
}

int SaySound_Play(SaySound* sound, const int16_t* samples, size_t count, char* error, size_t size) {
  while (count > 0) {
    snd_pcm_sframes_t played = snd_pcm_writei(sound->pcm, samples, count);
    if (played < 0) played = snd_pcm_recover(sound->pcm, (int)played, 1);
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
  const int code = snd_pcm_drain(sound->pcm);
  if (code < 0) {
    SoundError(error, size, "cannot play on", code);
    return 0;
  }
  return 1;
}

void SaySound_Close(SaySound* sound) {
  snd_pcm_close(sound->pcm);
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
