// The lip-sync log: a plain-text report of how many samples (16000 a second)
// each phone and each word of a text lasts in the synthesised audio, for
// driving lip animation. A call that logs owns one LipSyncLog; every driver
// prints after each chunk, which does nothing for a call without a log.
//
// Per word, in spoken order:
//   " 2 ( AH) : 1600 \n"                 one line per phone: sync code, name, samples
//   "40 (sil) : 3200 \n"                 the silence code prints as "sil"
//   "-------------------------------\n"
//   "0 - 4 hello : 4800 \n"              text start - end, the word's text, samples
//   "===============================\n\n"
// and at the end the two total lines.
#pragma once

#include <cstdint>

#include "core/runtime/file_layer.h"
#include "core/wave/synthesis_work.h"

struct LipSyncLog {
  int32_t total_word_samples;
  int32_t total_phone_samples;
  int32_t previous_write_index;  // the SyncInfo write index at the previous print
  TtsFile* file;                 // the open report (ASCII_fopen)
};
static_assert(sizeof(void*) != 8 || sizeof(LipSyncLog) == 24);

// Bytes of the buffer a word's text is copied through; a longer word is cut
// to its first kLipSyncWordTextSize - 1 bytes.
inline constexpr int32_t kLipSyncWordTextSize = 1536;

// Opens the log at `path` in text mode "wt" and returns a new record with
// zero totals; null when the path is null or empty or the file cannot be
// opened. The voice is not used.
LipSyncLog* PrepareLipSyncLog(const char* path, int32_t voice);

// Prints the word entries of the call's SyncInfo completed since the last
// print: while the text goes on (end_of_text 0), the words opened up to the
// previous print (once the write index has moved on since then); once the
// text has ended, every word up to the write index. `text` is the client's
// text (NUL terminated) the word spans point into. Nothing for a call without
// a log; returns 1.
int32_t PrintLipSyncLog(SynthesisWork* wave, int32_t end_of_text, const char* text);

// Writes the two total lines, closes the file and frees the record: 1 (also
// for null), or -1 when not everything printed reached the file.
int32_t UnPrepareLipSyncLog(LipSyncLog* log);

namespace qx {

// UnPrepareLipSyncLog that also gives the log file's identity as it was
// left (TTS_CloseWritten), for the caller to remove a log not written whole.
int32_t FinishLipSyncLog(LipSyncLog* log, TtsFileIdentity* identity);

}  // namespace qx

namespace qx {

// Copies the word text of the span start..end (inclusive) of `text`, whose
// length is `text_length`, into `buffer` (kLipSyncWordTextSize bytes) and
// NUL-terminates it. Only the part of the span inside the text is copied,
// and at most kLipSyncWordTextSize - 1 bytes of it; a span wholly outside
// the text gives an empty word.
void CopyLipSyncWordText(const char* text, int32_t text_length, int32_t start, int32_t end, char* buffer);

}  // namespace qx
