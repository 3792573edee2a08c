// Timing of the extended buffer call: after each chunk handed to the client,
// the call's SyncInfo cursors are moved over the chunk's samples and the
// markup's marks that fall into the chunk get their output sample positions.
//
// The extended buffer driver, after every data chunk of `length` bytes in
// buffer format `format` (0 16-bit PCM, 1 A-law, 2 mu-law) delivered with the
// buffer call's flag `flag` (0 first chunk, 1 later ones):
//   UpdateBufferSyncInfo(wave->sync_info, length, format);
//   UpdateMarkArray(marks, wave->sync_info, flag);
//   if (marks->last >= 0) wave->last_mark = marks->last;
//   AccumulateOutputLength(wave, length, format);
// with `wave` the call's waveform part and `marks` its mark list, and once the
// text has ended with no data left, ProcessLastMark(marks, wave): 1 means the
// marks after the last word are this (empty) chunk's marks.
#pragma once

#include <cstdint>

#include "core/markup/markup_state.h"
#include "core/wave/sync_info.h"
#include "core/wave/synthesis_work.h"

// Samples in a chunk of `length` bytes: half the length for format 0 (16-bit
// PCM), the length for the one-byte formats.
int32_t BufferChunkSamples(int32_t length, int32_t format);

// Moves the cursors over a chunk of `length` bytes in buffer format `format`:
// the start cursor to the sample after the previous end, the end cursor to
// the chunk's last sample. 1, or -1 for a null record. The walk over the ring
// covers at most one turn of it; when the ring holds fewer samples than the
// chunk, the end cursor stops at the last sample the ring accounts for while
// its sample position still counts every sample delivered.
int32_t UpdateBufferSyncInfo(SyncInfo* sync, int32_t length, int32_t format);

// Moves the start cursor to the sample after the end cursor (the first step
// of UpdateBufferSyncInfo); 1, or -1 for a null record.
int32_t ResetStartBufferSync(SyncInfo* sync);

// Sets the marks' first and last index to the marks of the chunk the cursors
// locate and gives each its output sample position and its offset in the
// chunk. `flag` is the buffer call's flag: 0 for the text's first chunk, 1
// for later ones. 1, or -1 when no mark falls into the chunk or a mark of the
// chunk cannot be placed between two of its words (first and last then -1).
int32_t UpdateMarkArray(MarkArray* marks, const SyncInfo* sync, int32_t flag);

// End of the text: the marks after the last one reported become the current
// chunk's marks, at the call's output sample count. 1 when there were such
// marks, else 0.
int32_t ProcessLastMark(MarkArray* marks, SynthesisWork* wave);

// Adds the samples of a chunk of `length` bytes in buffer format `format` to
// the call's output sample count; 1.
int32_t AccumulateOutputLength(SynthesisWork* wave, int32_t length, int32_t format);
