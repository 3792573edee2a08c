#include "core/prosody/sentence_extraction.h"

#include <algorithm>

#include "core/prosody/front_end.h"

namespace {

using qx::MarkupPoints;
using qx::SentenceCall;

int32_t Clamp(int32_t value, int32_t low, int32_t high) { return std::clamp(value, low, high); }

bool HasPoints(const MarkupPoints& list) {
  return list.count > 0 && list.positions != nullptr && list.values != nullptr;
}

int32_t* WordArray(qx::WordProsodyArrays* words, int kind) {
  switch (kind) {
    case qx::kProsodyPitch: return words->pitch;
    case qx::kProsodySpeed: return words->speed;
    case qx::kProsodyVolume: return words->volume;
    case qx::kProsodyPause: return words->pause;
    case qx::kProsodyBreak: return words->breaks;
    case qx::kProsodyEmotion: return words->emotion;
    default: return nullptr;
  }
}

// Region kinds: every point opens a region that the next point closes; the
// words between take the value of the opening point.
void SpreadRegions(SentenceCall* call, int kind) {
  const MarkupPoints& list = call->points[kind];
  int32_t* values = WordArray(call->words, kind);
  if (!HasPoints(list) || values == nullptr) return;
  const SynthSentence& sentence = *call->sentence;
  const int n = qx::SentenceWordCount(sentence);
  const int32_t low = qx::Prosody_MinValue[kind];
  const int32_t high = qx::Prosody_MaxValue[kind];

  int first = 0;           // first word at or behind the current point
  int previous_first = 0;  // the same for the point before
  int remembered = 0;      // first word of point 0
  for (int32_t i = 0; i < list.count; ++i) {
    while (first < n && sentence.words[first].start < list.positions[i]) ++first;
    if (i == 0) {
      remembered = first;
    } else {
      const int32_t value = list.values[i - 1];
      for (int w = std::max(remembered, previous_first); w < first; ++w) {
        if (value >= 0) {
          values[w] = Clamp(value, low, high);
        } else if (kind != qx::kProsodyEmotion) {
          values[w] = Clamp(values[w], low, high);
        }
      }
    }
    previous_first = first;
  }
}

// Point kinds: each point applies to the word whose window holds it. Finds
// the next point from the cursor inside [low, high]; -1 when none is left
// there (the cursor stays), else its index with the cursor moved past it.
int32_t NextPointIn(MarkupPoints& list, int32_t low, int32_t high) {
  for (int32_t i = std::max(list.cursor, 0); i < list.count; ++i) {
    if (list.positions[i] >= low && list.positions[i] <= high) {
      list.cursor = i + 1;
      return i;
    }
  }
  return -1;
}

// Sums the pauses found in the window into *pause: the first replaces it,
// the others add; clamped after each step.
void SumPauses(MarkupPoints& list, int32_t low, int32_t high, int32_t* pause) {
  bool first = true;
  for (int32_t i; (i = NextPointIn(list, low, high)) >= 0; first = false) {
    const int64_t sum = first ? list.values[i] : static_cast<int64_t>(*pause) + list.values[i];
    *pause = static_cast<int32_t>(std::clamp<int64_t>(sum, qx::Prosody_MinValue[qx::kProsodyPause],
                                                      qx::Prosody_MaxValue[qx::kProsodyPause]));
  }
}

void ApplyPauses(SentenceCall* call, int32_t sentence_end) {
  MarkupPoints& list = call->points[qx::kProsodyPause];
  if (!HasPoints(list)) return;
  const SynthSentence& sentence = *call->sentence;
  const int n = qx::SentenceWordCount(sentence);
  for (int w = 0; w < n; ++w) {
    const int32_t low = w == 0 ? 0 : sentence.words[w - 1].end;
    SumPauses(list, low, sentence.words[w].start, &call->words->pause[w]);
  }
  call->final_pause = -1;
  if (n > 0 && sentence_end == call->text_length) {
    SumPauses(list, sentence.words[n - 1].end, call->text_length, &call->final_pause);
  }
}

void ApplyBreaks(SentenceCall* call, int32_t sentence_end) {
  MarkupPoints& list = call->points[qx::kProsodyBreak];
  if (!HasPoints(list)) return;
  const SynthSentence& sentence = *call->sentence;
  const int n = qx::SentenceWordCount(sentence);
  for (int w = 0; w < n; ++w) {
    const int32_t high = w + 1 < n ? sentence.words[w + 1].start : sentence_end;
    for (int32_t i; (i = NextPointIn(list, sentence.words[w].end, high)) >= 0;) {
      call->words->breaks[w] = list.values[i];
    }
  }
}

// Index into a map of `length` entries, kept inside it.
int32_t MapAt(const int32_t* map, int32_t length, int32_t index) {
  return map[Clamp(index, 0, length - 1)];
}

// Word spans from the filtered text to the client's text. Every position is
// kept inside the text it indexes: the filtered text for the start and end
// maps, the client's text for the character map and for the byte offsets
// reported (a map entry may stand one past the client's last byte, for a
// position behind the end of the text).
void TranslateSpans(SentenceCall* call) {
  const qx::PositionMaps& maps = call->maps;
  if (maps.start_map == nullptr || maps.end_map == nullptr || call->text_length < 1) return;
  const bool client_known = maps.client_length > 0;
  const bool characters = call->highlight_type == 1 && maps.char_map != nullptr && client_known;
  const int n = qx::SentenceWordCount(*call->sentence);
  for (int w = 0; w < n; ++w) {
    SynthWord& word = call->sentence->words[w];
    int32_t start = MapAt(maps.start_map, call->text_length, word.start);
    int32_t end = MapAt(maps.end_map, call->text_length, word.end);
    if (characters) {
      start = MapAt(maps.char_map, maps.client_length, start);
      end = MapAt(maps.char_map, maps.client_length, end);
    } else if (client_known) {
      start = Clamp(start, 0, maps.client_length - 1);
      end = Clamp(end, 0, maps.client_length - 1);
    }
    word.start = start;
    word.end = end;
  }
}

void ResetWords(SentenceCall* call, int n) {
  qx::WordProsodyArrays* words = call->words;
  for (int w = 0; w < n; ++w) {
    words->pitch[w] = call->base_pitch;
    words->speed[w] = call->base_speed;
    words->volume[w] = call->base_volume;
    words->pause[w] = -1;
    words->breaks[w] = -1;
    words->emotion[w] = -1;
  }
}

}  // namespace

int32_t initialize_Sentence_Prosody(SentenceCall* call) {
  call->base_pitch = Clamp(call->pitch.given ? call->pitch.value : call->voice_pitch, qx::kMinBasePitch,
                           qx::kMaxBasePitch);
  call->base_speed = Clamp(call->speed.given ? call->speed.value : call->voice_speed, qx::kMinBaseSpeed,
                           qx::kMaxBaseSpeed);
  call->base_volume = Clamp(call->volume.given ? call->volume.value : call->voice_volume, qx::kMinBaseVolume,
                            qx::kMaxBaseVolume);
  return 1;
}

int32_t prosody_modify_by_QXML(SentenceCall* call, int32_t sentence_end) {
  if (call->points == nullptr || call->words == nullptr) return 1;
  for (const int kind : {qx::kProsodyPitch, qx::kProsodySpeed, qx::kProsodyVolume, qx::kProsodyEmotion}) {
    SpreadRegions(call, kind);
  }
  ApplyPauses(call, sentence_end);
  ApplyBreaks(call, sentence_end);
  return 1;
}

int32_t ExtractOneSentence(SentenceCall* call) {
  if (call->text == nullptr) return 0;
  SynthSentence* sentence = call->sentence;
  int32_t offset = Clamp(call->text_position, 0, std::max(call->text_length, 0));
  qx::PreprocessedSentence words;
  for (;;) {
    initialize_Sentence_Prosody(call);
    qx::RunTextPreprocessing(call->text + offset, call->preprocessor);
    qx::ReadPreprocessedSentence(call->preprocessor, &words);

    const int n = words.word_count;  // at most 100
    for (int w = 0; w < n; ++w) {
      const qx::PreprocessedWord& from = words.words[w];
      SynthWord& word = sentence->words[w];
      word.start = static_cast<int32_t>(offset + from.start);
      word.end = from.start < from.end ? static_cast<int32_t>(offset + from.end - 1) : word.start;
    }
    sentence->word_count = static_cast<uint16_t>(n);
    ResetWords(call, n);

    if (words.consumed == 0) {
      call->end_of_text = 1;
      return offset;
    }
    // The sentence's end, kept inside the text.
    const int32_t next =
        static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(offset) + words.consumed, call->text_length));
    if (n > 0) {
      prosody_modify_by_QXML(call, next);
      TranslateSpans(call);
      return next;
    }
    offset = next;
    if (offset == call->text_length) {
      // A sentence without words took the rest: nothing is left to read.
      call->end_of_text = 1;
      return offset;
    }
  }
}
