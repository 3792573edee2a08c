#include "core/wave/buffer_sync.h"

#include <algorithm>

namespace {

using qx::NextSyncWord;
using qx::PreviousSyncWord;
using qx::SyncPhoneSamples;
using qx::SyncPhonesHeld;
using qx::SyncWordsHeld;
using qx::WrapSyncWord;

// Sample positions count modulo 2^32, like the client's unsigned positions.
int32_t AddSamples(int32_t position, int64_t samples) {
  return static_cast<int32_t>(static_cast<uint32_t>(position) + static_cast<uint32_t>(samples));
}

uint32_t WordSamples(const SyncInfo& sync, int32_t word) {
  return word >= 0 && word < SyncWordsHeld(sync) ? sync.words[word].samples : 0;
}

// Marks the record really holds.
int32_t MarksHeld(const MarkArray& marks) {
  return marks.entries != nullptr ? std::clamp(marks.count, 0, std::max(marks.capacity, 0)) : 0;
}

// A mark follows the last word whose text starts before it: a mark between
// two words follows the first, and so does one that lies inside a word's span
// (a word whose span runs over the mark's tag to the punctuation after it),
// which is placed at that word's end.
int32_t WordStart(const SyncInfo& sync, int32_t word) { return sync.words[word].text_start; }

}  // namespace

int32_t BufferChunkSamples(int32_t length, int32_t format) { return format == 0 ? length / 2 : length; }

int32_t ResetStartBufferSync(SyncInfo* sync) {
  if (sync == nullptr) return -1;
  SyncCursor at = sync->end;
  at.sample = AddSamples(at.sample, 1);
  at.word = WrapSyncWord(*sync, at.word);
  at.phone = std::max(at.phone, 0);
  at.word_offset = AddSamples(at.word_offset, 1);
  at.phone_offset = AddSamples(at.phone_offset, 1);
  if (static_cast<int64_t>(at.phone_offset) >= SyncPhoneSamples(*sync, at.word, at.phone)) {
    at.phone_offset = 0;
    if (at.phone >= SyncPhonesHeld(*sync, at.word) - 1) {  // past the word's last phone
      at.word = NextSyncWord(*sync, at.word);
      at.phone = 0;
      at.word_offset = 0;
    } else {
      ++at.phone;
    }
  }
  sync->start = at;
  return 1;
}

int32_t UpdateBufferSyncInfo(SyncInfo* sync, int32_t length, int32_t format) {
  if (sync == nullptr) return -1;
  const int32_t samples = BufferChunkSamples(length, format);
  if (samples <= 0) return 1;  // nothing delivered: the cursors stay
  // The last sample the ring accounts for so far: before the walk, the one
  // before the chunk.
  SyncCursor held = sync->end;
  held.word = WrapSyncWord(*sync, held.word);
  ResetStartBufferSync(sync);
  const SyncInfo& s = *sync;
  const SyncCursor& start = s.start;

  // Walk the phones from the chunk's first sample on, word after word, until
  // they hold the chunk's samples; at most one turn of the ring.
  int64_t remaining = samples;
  int32_t word = start.word;
  int32_t phone = start.phone;
  int64_t offset = std::max(start.phone_offset, 0);
  int64_t phone_start_in_word = static_cast<int64_t>(start.word_offset) - offset;
  const int32_t turn = std::max(SyncWordsHeld(s), 1);
  for (int32_t visited = 0; visited < turn; ++visited) {
    const int32_t phones = SyncPhonesHeld(s, word);
    for (; phone < phones; ++phone) {
      const int64_t phone_samples = SyncPhoneSamples(s, word, phone);
      const int64_t available = std::max<int64_t>(phone_samples - offset, 0);
      const int64_t taken = std::min(available, remaining);
      if (taken > 0) {
        const int64_t last = offset + taken - 1;
        held = {0, word, static_cast<int32_t>(phone_start_in_word + last), phone, static_cast<int32_t>(last)};
      }
      if (available >= remaining) {
        remaining = 0;
        break;
      }
      remaining -= available;
      phone_start_in_word += phone_samples;
      offset = 0;
    }
    if (remaining == 0) break;
    word = NextSyncWord(s, word);
    phone = 0;
    phone_start_in_word = 0;
  }
  // When the ring ran out of samples, the end stays at the last sample it
  // holds; the sample position counts every sample delivered.
  held.sample = AddSamples(start.sample, samples - 1);
  sync->end = held;
  return 1;
}

int32_t UpdateMarkArray(MarkArray* marks, const SyncInfo* sync, int32_t flag) {
  if (marks == nullptr) return -1;
  marks->first = -1;
  marks->last = -1;
  const int32_t count = MarksHeld(*marks);
  if (count == 0 || sync == nullptr || SyncWordsHeld(*sync) == 0) return -1;
  const SyncInfo& s = *sync;
  const SyncCursor& start = s.start;
  const int32_t first_word = WrapSyncWord(s, start.word);
  const int32_t last_word = WrapSyncWord(s, s.end.word);
  const bool at_word_start = start.word_offset == 0;
  // A chunk inside one word that began earlier reports no marks. The words of
  // a chunk follow each other around the ring: after the last entry comes the
  // first.
  if (last_word == first_word && !at_word_start) return -1;

  // Marks and words are both in text order: one walk over the marks moves
  // the word they follow forward through the chunk's words.
  const int32_t chunk_start = WordStart(s, first_word);
  const int32_t before = PreviousSyncWord(s, first_word);
  int32_t first = -1;
  int32_t last = -1;
  int32_t word = first_word;
  // Samples of the chunk up to the end of `word`.
  int64_t offset = std::max<int64_t>(static_cast<int64_t>(WordSamples(s, first_word)) - start.word_offset, 0);
  for (int32_t m = 0; m < count; ++m) {
    MarkEntry& entry = marks->entries[m];
    const int32_t position = entry.text_position;
    if (position <= chunk_start) {
      // Before the chunk's first word: the chunk's mark when the chunk opens
      // that word, the text's first chunk for every mark before it and a
      // later one for those since the word before.
      if (!at_word_start || (flag != 0 && position <= WordStart(s, before))) continue;
      entry.chunk_offset = 0;
      entry.sample_position = flag == 0 ? 0 : static_cast<uint32_t>(start.sample);
    } else {
      while (word != last_word && position > WordStart(s, NextSyncWord(s, word))) {
        word = NextSyncWord(s, word);
        offset += WordSamples(s, word);
      }
      // After the chunk's last word: a later chunk's, as are the marks after it.
      if (word == last_word) break;
      entry.chunk_offset = static_cast<uint32_t>(offset);
      entry.sample_position = static_cast<uint32_t>(start.sample) + static_cast<uint32_t>(offset);
    }
    if (first < 0) first = m;
    last = m;
  }
  if (first < 0) return -1;
  marks->first = first;
  marks->last = last;
  return 1;
}

int32_t ProcessLastMark(MarkArray* mark_array, SynthesisWork* wave) {
  if (mark_array == nullptr || wave == nullptr) return 0;
  MarkArray& marks = *mark_array;
  const int32_t count = MarksHeld(marks);
  const int32_t reported = std::max(wave->last_mark, -1);
  if (reported >= count - 1) return 0;
  marks.first = reported + 1;
  marks.last = count - 1;
  for (int32_t m = marks.first; m <= marks.last; ++m) {
    marks.entries[m].sample_position = static_cast<uint32_t>(wave->output_samples);
    marks.entries[m].chunk_offset = 0;
  }
  wave->last_mark = count - 1;
  return 1;
}

int32_t AccumulateOutputLength(SynthesisWork* wave, int32_t length, int32_t format) {
  if (wave != nullptr) wave->output_samples = AddSamples(wave->output_samples, BufferChunkSamples(length, format));
  return 1;
}
