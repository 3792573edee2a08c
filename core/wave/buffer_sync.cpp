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

// A mark lies between two words when it comes after the first word's text
// and before the second word's.
bool Between(const SyncInfo& sync, int32_t position, int32_t first_word, int32_t second_word) {
  return position > sync.words[first_word].text_end && position < sync.words[second_word].text_start;
}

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

  const MarkEntry* entries = marks->entries;
  int32_t first = -1;
  int32_t last = -1;
  auto select = [&](int32_t mark) {
    if (first < 0) first = mark;
    last = mark;
  };
  const int32_t word_start = s.words[first_word].text_start;
  int32_t next = 0;  // first mark not yet examined
  if (at_word_start && flag == 0) {
    // The text's first chunk: the marks before its first word.
    while (next < count && entries[next].text_position < word_start) select(next++);
  } else if (at_word_start) {
    // A later chunk that opens a word: the marks since the previous word.
    const int32_t before = PreviousSyncWord(s, first_word);
    for (int32_t m = 0; m < count; ++m) {
      if (Between(s, entries[m].text_position, before, first_word)) select(m);
    }
    next = last + 1;
  }
  // Every chunk reports the marks between its own words. (A later chunk that
  // opens a word reports them as well: were they left to the end of the text,
  // the next chunk's marks would move the last reported mark past them and
  // they would never be reported.)
  for (int32_t m = next; m < count; ++m) {
    if (Between(s, entries[m].text_position, first_word, last_word)) select(m);
  }
  if (first < 0) return -1;

  for (int32_t m = first; m <= last; ++m) {
    MarkEntry& entry = marks->entries[m];
    if (at_word_start && entry.text_position < word_start) {
      entry.chunk_offset = 0;
      entry.sample_position = flag == 0 ? 0 : static_cast<uint32_t>(start.sample);
      continue;
    }
    // The mark follows word w of the chunk: its offset is the chunk's
    // samples up to the end of w.
    int64_t offset = 0;
    bool placed = false;
    for (int32_t w = first_word; w != last_word && !placed; w = NextSyncWord(s, w)) {
      const int64_t skipped = w == first_word ? start.word_offset : 0;
      offset += std::max<int64_t>(static_cast<int64_t>(WordSamples(s, w)) - skipped, 0);
      placed = Between(s, entry.text_position, w, NextSyncWord(s, w));
    }
    if (!placed) return -1;  // first and last stay -1
    entry.chunk_offset = static_cast<uint32_t>(offset);
    entry.sample_position = static_cast<uint32_t>(start.sample) + static_cast<uint32_t>(offset);
  }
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
