#include "core/prosody/sentence_extraction.h"

#include <algorithm>

#include "core/prosody/front_end.h"

namespace {

using qx::SentenceCursor;

int32_t Clamp(int32_t value, int32_t low, int32_t high) { return std::clamp(value, low, high); }

bool HasPoints(const ProsodyPT& list) { return qx::HeldPoints(list) > 0; }

// The words of the sentence being prepared and the markup point lists spread
// over them: the parts of the call record prosody_modify_by_QXML works on.
struct Spread {
  const SynthSentence& sentence;
  qx::WordProsodyArrays* words;
  std::array<ProsodyPT, kProsodyKindCount>& points;
};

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
void SpreadRegions(const Spread& call, int kind) {
  const ProsodyPT& list = call.points[static_cast<size_t>(kind)];
  int32_t* values = WordArray(call.words, kind);
  if (!HasPoints(list) || values == nullptr) return;
  const int32_t count = qx::HeldPoints(list);
  const SynthSentence& sentence = call.sentence;
  const int n = qx::SentenceWordCount(sentence);
  const int32_t low = qx::Prosody_MinValue[kind];
  const int32_t high = qx::Prosody_MaxValue[kind];

  int first = 0;           // first word at or behind the current point
  int previous_first = 0;  // the same for the point before
  int remembered = 0;      // first word of point 0
  for (int32_t i = 0; i < count; ++i) {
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

// A point sits at most this many bytes past the output position of the tag
// that made it (inside the codes the tag leaves), and output positions only
// grow: a point more than this past a window ends the search for it, since
// no later point can come back into the window.
constexpr int32_t kPointLead = 4;

// Point kinds: each point applies to the word whose window holds it. Finds
// the next point from the cursor inside [low, high]; -1 when none is left
// there (the cursor stays), else its index with the cursor moved past it.
int32_t NextPointIn(ProsodyPT& list, int32_t low, int32_t high) {
  const int32_t count = qx::HeldPoints(list);
  for (int32_t i = std::max(list.cursor, 0); i < count; ++i) {
    if (list.positions[i] > high && list.positions[i] - high > kPointLead) return -1;
    if (list.positions[i] >= low && list.positions[i] <= high) {
      list.cursor = i + 1;
      return i;
    }
  }
  return -1;
}

// Sums the pauses found in the window into *pause: the first replaces it,
// the others add; clamped after each step.
void SumPauses(ProsodyPT& list, int32_t low, int32_t high, int32_t* pause) {
  bool first = true;
  for (int32_t i; (i = NextPointIn(list, low, high)) >= 0; first = false) {
    const int64_t sum = first ? list.values[i] : static_cast<int64_t>(*pause) + list.values[i];
    *pause = static_cast<int32_t>(std::clamp<int64_t>(sum, qx::Prosody_MinValue[qx::kProsodyPause],
                                                      qx::Prosody_MaxValue[qx::kProsodyPause]));
  }
}

void ApplyPauses(SentenceCursor* cursor, const Spread& call, int32_t sentence_end) {
  ProsodyPT& list = call.points[qx::kProsodyPause];
  if (!HasPoints(list)) return;
  const SynthSentence& sentence = call.sentence;
  const int n = qx::SentenceWordCount(sentence);
  for (int w = 0; w < n; ++w) {
    const int32_t low = w == 0 ? 0 : sentence.words[w - 1].end;
    SumPauses(list, low, sentence.words[w].start, &call.words->pause[w]);
  }
  cursor->final_pause = -1;
  if (n > 0 && sentence_end == cursor->text_length) {
    SumPauses(list, sentence.words[n - 1].end, cursor->text_length, &cursor->final_pause);
  }
}

void ApplyBreaks(const Spread& call, int32_t sentence_end) {
  ProsodyPT& list = call.points[qx::kProsodyBreak];
  if (!HasPoints(list)) return;
  const SynthSentence& sentence = call.sentence;
  const int n = qx::SentenceWordCount(sentence);
  for (int w = 0; w < n; ++w) {
    const int32_t high = w + 1 < n ? sentence.words[w + 1].start : sentence_end;
    for (int32_t i; (i = NextPointIn(list, sentence.words[w].end, high)) >= 0;) {
      call.words->breaks[w] = list.values[i];
    }
  }
}

// Word spans from the filtered text to the client's text. Every position is
// kept inside the text it indexes: the filtered text for the position map,
// the client's text for the character indexes and for the byte offsets
// reported (a map entry may stand one past the client's last byte, for a
// position behind the end of the text).
void TranslateSpans(SynthSentence* sentence, int32_t text_length, const qx::TextFilterMaps& maps,
                    uint8_t highlight_type) {
  if (maps.map.runs == nullptr || text_length < 1) return;
  const int32_t client_length = maps.source_length;
  const bool client_known = client_length > 0;
  const bool characters = highlight_type == 1 && client_known;
  const int n = qx::SentenceWordCount(*sentence);
  for (int w = 0; w < n; ++w) {
    SynthWord& word = sentence->words[w];
    int32_t start = qx::MapSpanAt(maps.map, Clamp(word.start, 0, text_length - 1)).start;
    int32_t end = qx::MapSpanAt(maps.map, Clamp(word.end, 0, text_length - 1)).end;
    if (characters) {
      start = qx::CharacterIndex(maps, start);
      end = qx::CharacterIndex(maps, end);
    } else if (client_known) {
      start = Clamp(start, 0, client_length - 1);
      end = Clamp(end, 0, client_length - 1);
    }
    word.start = start;
    word.end = end;
  }
}

}  // namespace

namespace qx {

void ResetWordProsody(const SentenceCursor& cursor, WordProsodyArrays* words, int n) {
  for (int w = 0; w < n; ++w) {
    words->pitch[w] = cursor.base_pitch;
    words->speed[w] = cursor.base_speed;
    words->volume[w] = cursor.base_volume;
    words->pause[w] = -1;
    words->breaks[w] = -1;
    words->emotion[w] = -1;
  }
}

int32_t HeldPoints(const ProsodyPT& list) {
  if (list.positions == nullptr || list.values == nullptr) return 0;
  return std::clamp(list.count, 0, list.capacity);
}

}  // namespace qx

int32_t initialize_Sentence_Prosody(SentenceCursor* cursor, const qx::VoiceSettings& voice) {
  cursor->base_pitch = Clamp(cursor->pitch.given ? cursor->pitch.value : voice.pitch.load(), qx::kMinBasePitch,
                             qx::kMaxBasePitch);
  cursor->base_speed = Clamp(cursor->speed.given ? cursor->speed.value : voice.speed.load(), qx::kMinBaseSpeed,
                             qx::kMaxBaseSpeed);
  cursor->base_volume =
      Clamp(cursor->volume.given ? cursor->volume.value : voice.volume.load(), qx::kMinBaseVolume, qx::kMaxBaseVolume);
  return 1;
}

int32_t prosody_modify_by_QXML(SentenceCursor* cursor, const SynthSentence& sentence, qx::WordProsodyArrays* words,
                               qx::MarkupState* markup, int32_t sentence_end) {
  if (markup == nullptr || words == nullptr) return 1;
  const Spread call{sentence, words, markup->prosody_points};
  for (const int kind : {qx::kProsodyPitch, qx::kProsodySpeed, qx::kProsodyVolume, qx::kProsodyEmotion}) {
    SpreadRegions(call, kind);
  }
  ApplyPauses(cursor, call, sentence_end);
  ApplyBreaks(call, sentence_end);
  return 1;
}

int32_t ExtractOneSentence(SentenceCursor* cursor, SynthSentence* sentence, qx::WordProsodyArrays* words,
                           qx::MarkupState* markup, const qx::TextFilterMaps& maps, uint8_t highlight_type,
                           const qx::VoiceSettings& voice, void* preprocessor) {
  if (cursor->text == nullptr) return 0;
  const int32_t text_length = cursor->text_length;
  int32_t offset = Clamp(cursor->text_position, 0, std::max(text_length, 0));
  qx::PreprocessedSentence found;
  for (;;) {
    initialize_Sentence_Prosody(cursor, voice);
    qx::RunTextPreprocessing(cursor->text + offset, preprocessor);
    qx::ReadPreprocessedSentence(preprocessor, &found);

    const int n = found.word_count;  // at most 100
    qx::ReserveSentenceWords(sentence, n);
    for (int w = 0; w < n; ++w) {
      const qx::PreprocessedWord& from = found.words[w];
      SynthWord& word = sentence->words[w];
      word.start = static_cast<int32_t>(offset + from.start);
      word.end = from.start < from.end ? static_cast<int32_t>(offset + from.end - 1) : word.start;
    }
    sentence->word_count = static_cast<uint16_t>(n);
    qx::ResetWordProsody(*cursor, words, n);

    if (found.consumed == 0) {
      cursor->end_of_text = 1;
      return offset;
    }
    // The sentence's end, kept inside the text.
    const int32_t next =
        static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(offset) + found.consumed, text_length));
    if (n > 0) {
      prosody_modify_by_QXML(cursor, *sentence, words, markup, next);
      TranslateSpans(sentence, text_length, maps, highlight_type);
      return next;
    }
    offset = next;
    if (offset == text_length) {
      // A sentence without words took the rest: nothing is left to read.
      cursor->end_of_text = 1;
      return offset;
    }
  }
}
