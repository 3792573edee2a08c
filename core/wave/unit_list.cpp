// A phrase's synthesis list, its word pauses and its timing entries.
#include "core/wave/unit_list.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/prosody/prosody_language.h"
#include "core/runtime/language.h"
#include "core/runtime/memory.h"
#include "core/select/selection_tables.h"
#include "core/unitdb/phone_tables.h"
#include "core/wave/selected_units.h"
#include "core/wave/sync_info.h"
#include "core/wave/unit_info_dump.h"
#include "core/wave/wave_hooks.h"

namespace {

// Milliseconds to samples, within the int32 range.
int32_t MillisecondsToSamples(int64_t milliseconds) {
  return static_cast<int32_t>(std::clamp<int64_t>(milliseconds * qx::kSamplesPerMillisecond, INT32_MIN, INT32_MAX));
}

// A per-word value of the sentence's prosody arrays; `fallback` when the
// sentence has no such array or the word lies outside it.
int32_t WordValue(const int32_t* values, int32_t w, int32_t fallback) {
  if (values == nullptr || w < 0 || w >= qx::kWordProsodySlots) return fallback;
  return values[w];
}

// The phone code list pauses carry: the language's major-boundary code.
uint8_t PausePhoneCode() {
  const qx::SelectionTables* tables = qx::CurrentSelectionTables();
  return tables != nullptr ? tables->boundaries.major : uint8_t{0};
}

IPUnit MakePause(int32_t samples, int32_t speed, uint16_t word, const qx::VoiceSettings* voice) {
  IPUnit pause{};
  pause.kind = qx::kPauseUnit;
  pause.length = qx::ScaledLength(qx::DurationRate(speed), samples);
  pause.word = word;
  pause.phone = qx::kNoIndex;
  pause.target = qx::kNoIndex;
  pause.phone_code = PausePhoneCode();
  pause.pitch = voice != nullptr ? voice->pitch.load() : 100;
  pause.speed = 100;
  pause.volume = voice != nullptr ? voice->volume.load() : 100;
  return pause;
}

// The phone entries each timing word entry holds: the record's own count, and
// never more than the language allocates.
int32_t PhonesPerWord(const SyncInfo& sync) {
  return std::clamp<int32_t>(std::min(sync.phones_per_word, qx::CurrentLanguage().sync_phones_per_word), 0, INT16_MAX);
}

// The voiced speech a sentence's end glide spans at the least (200 ms).
constexpr int64_t kShortestGlide = 200 * qx::kSamplesPerMillisecond;

// Whether target i is one of the targets that carry the sentence's end
// pitch: those of its last syllable, or of its whole last word.
bool AtSentenceEnd(const UnitSelectionWork& selection, const SynthSentence& sentence, int32_t i) {
  const int32_t words = qx::SentenceWordCount(sentence);
  const SynthTarget& target = selection.targets[i];
  return words > 0 && target.word == words - 1 &&
         (qx::CurrentLanguage().end_pitch_over_last_word ||
          target.syllable + 1 >= sentence.words[target.word].syllable_count);
}

// The pitch (percent of the rest of the phrase's) the sentence ends on: a
// yes/no question climbs to the language's question-end pitch, any other
// sentence comes down to its statement-end pitch; 0 when the language
// leaves the units' own pitch.
int32_t SentenceEndPitch(const SynthSentence& sentence) {
  const qx::LanguageTable& language = qx::CurrentLanguage();
  if (sentence.type == qx::kSentenceYesNoQuestion) {
    return language.question_end_pitch > 100 ? language.question_end_pitch : 0;
  }
  return language.statement_end_pitch > 0 && language.statement_end_pitch < 100 ? language.statement_end_pitch : 0;
}

}  // namespace

int32_t GetWordPause(SynthesisWork* wave, qx::SentenceCursor* cursor, const SynthSentence* sentence, int32_t w,
                     const qx::VoiceSettings* voice) {
  if (wave == nullptr || cursor == nullptr) return 0;
  SynthesisWork& work = *wave;
  const int32_t words = sentence != nullptr ? qx::SentenceWordCount(*sentence) : 0;
  int32_t result = 0;
  const int32_t markup = WordValue(sentence != nullptr ? sentence->pause : nullptr, w, -1);
  if (markup >= 0) {
    if (w == 0 && cursor->first_sentence != 0) {
      // A pause before the text's first word counts as time of no word: its
      // timing entry gets an empty span at that word's start.
      if (markup > 0 && words > 0) {
        work.last_word_start = sentence->words[0].start;
        work.last_word_end = sentence->words[0].start;
      }
      cursor->first_sentence = 0;
    }
    result = MillisecondsToSamples(markup);
  } else if (w == 0) {
    if (cursor->first_sentence != 0) {
      cursor->first_sentence = 0;
    } else {
      result = qx::kSentenceGapSamples;
    }
  } else if (w > 0 && w <= words) {
    const uint8_t symbol = sentence->words[w - 1].symbol;
    const qx::ProsodyLanguage* prosody = qx::CurrentProsody();
    if (prosody != nullptr && (symbol == prosody->symbols.sentence_end || symbol == prosody->symbols.question)) {
      result = qx::kSentenceGapSamples;
    } else if (prosody != nullptr && symbol == prosody->symbols.major) {
      result = voice != nullptr ? MillisecondsToSamples(voice->comma_pause) : qx::kDefaultCommaPauseSamples;
    }
  }
  work.word_pause = result;
  return result;
}

int32_t Get_IP_Info(std::span<IPUnit> list, SynthesisWork* wave, qx::SentenceCursor* cursor,
                    const SynthSentence* sentence_record, const UnitSelectionWork* selection_work, int32_t first_word,
                    int32_t /*word_count*/, const qx::VoiceSettings* voice) {
  if (wave == nullptr || cursor == nullptr || sentence_record == nullptr || selection_work == nullptr) return 0;
  const SynthSentence& sentence = *sentence_record;
  const UnitSelectionWork& selection = *selection_work;
  SynthesisWork& work = *wave;
  const auto capacity = std::min(static_cast<int32_t>(std::min<size_t>(list.size(), qx::kMaxIPUnits)),
                                 qx::PhraseUnitLimit());
  const int32_t targets = qx::PhraseTargetCount(selection);
  const int32_t words = qx::SentenceWordCount(sentence);
  int32_t n = 0;
  if (capacity == 0) return 0;
  const auto full = [&] {
    work.unit_count = static_cast<uint16_t>(n);
    return 0;
  };

  // The sentence's last syllable (or word) ends above the rest of its phrase
  // (a yes/no question) or below it (any other sentence): its voiced units
  // glide one after the other from the phrase's pitch to the language's end
  // pitch, reached two thirds of the way and then held, whatever pitch they
  // were recorded with (units from a statement's end fall within
  // themselves, units from a phrase's middle or from a question may end
  // high).
  const int32_t end_pitch = SentenceEndPitch(sentence);
  // The first target that glides: the sentence end's first, or an earlier
  // one, so that the glide spans at least kShortestGlide samples of voiced
  // speech (a short last syllable would otherwise take its whole rise or fall
  // in a few periods, which no ear hears as a tune and no tracker follows).
  int32_t first_moving = targets;
  int32_t moving = 0;  // the voiced targets that move
  // The period of the phrase's other voiced units that the end pitch is
  // reckoned from: their median for a rise, their lowest quarter's pitch for
  // a fall (a statement ends at the bottom of the voice's range, below
  // where the phrase dips, not just below its middle).
  int32_t base_period = 0;
  // Sentences whose language leaves the pitch alone skip the median's work
  // and its allocation.
  if (end_pitch > 0) {
    // Each voiced target's samples and the sum of its first and last
    // periods (0: unvoiced, or nothing chosen).
    std::vector<std::pair<int32_t, int32_t>> voiced(static_cast<size_t>(std::max(targets, 0)));
    for (int32_t i = 0; i < targets; ++i) {
      if (AtSentenceEnd(selection, sentence, i)) first_moving = std::min(first_moving, i);
      if (selection.targets[i].unvoiced != 0 || qx::ChosenUnit(selection, i) < 0) continue;
      IPUnit other{};
      other.half = selection.targets[i].half;
      Get_UnitData_Info(&other, &selection.selected[i]);
      if (other.first_pitch > 0 && other.last_pitch > 0) voiced[i] = {other.length, other.first_pitch + other.last_pitch};
    }
    // The glide reaches back no further than the middle of the phrase's
    // voiced targets, whose pitch it is reckoned from.
    int64_t gliding = 0;
    int32_t before = 0;  // voiced targets before the glide
    int32_t within = 0;  // and in it
    for (int32_t i = 0; i < targets; ++i) {
      if (voiced[i].second == 0) continue;
      if (i < first_moving) {
        ++before;
      } else {
        ++within;
        gliding += voiced[i].first;
      }
    }
    while (first_moving > 0 && first_moving < targets && gliding < kShortestGlide && before > within) {
      const std::pair<int32_t, int32_t>& v = voiced[--first_moving];
      if (v.second == 0) continue;
      --before;
      ++within;
      gliding += v.first;
    }
    std::vector<int32_t> periods;
    for (int32_t i = 0; i < targets; ++i) {
      if (i >= first_moving) {
        moving += selection.targets[i].unvoiced == 0 ? 1 : 0;
      } else if (voiced[i].second > 0) {
        periods.push_back(voiced[i].second);
      }
    }
    if (moving > 0 && !periods.empty()) {
      const size_t place = end_pitch > 100 ? periods.size() / 2 : 3 * periods.size() / 4;
      const auto base = periods.begin() + static_cast<std::ptrdiff_t>(place);
      std::nth_element(periods.begin(), base, periods.end());
      base_period = *base / 2;
    }
  }
  int32_t moved = 0;
  const int32_t reach = std::max(1, (2 * moving + 2) / 3);  // the units that take it to the goal
  const auto goal = [&](int32_t k) { return 100 + (end_pitch - 100) * std::min(k, reach) / reach; };

  for (int32_t i = 0; i < targets; ++i) {
    const SynthTarget& target = selection.targets[i];
    const int32_t w = target.word;
    const bool moves = base_period > 0 && i >= first_moving && target.unvoiced == 0;
    if (moves) ++moved;
    if ((i == 0 && w == first_word) || (i > 0 && w != selection.targets[i - 1].word)) {
      const int32_t pause = qx::CurrentWaveHooks().get_word_pause(wave, cursor, sentence_record, w, voice);
      if (pause > 0 && n + 2 <= capacity) {
        const int32_t speed = WordValue(sentence.speed, w, 100);
        list[n++] = MakePause(pause, speed, static_cast<uint16_t>(first_word), voice);
      }
    }
    // A target for which nothing was chosen has no unit to speak.
    if (qx::ChosenUnit(selection, i) < 0 || w >= words) continue;
    IPUnit& unit = list[n];
    unit = IPUnit{};
    unit.kind = qx::kDatabaseUnit;
    unit.half = target.half;
    unit.target = static_cast<uint16_t>(i);
    Get_UnitData_Info(&unit, &selection.selected[i]);
    unit.word = static_cast<uint16_t>(w);
    unit.phone = target.phone;
    const SynthWord& word = sentence.words[w];
    unit.phone_code = target.phone < qx::kMaxWordPhones ? word.context[target.phone].C : uint8_t{0};
    unit.pitch = WordValue(sentence.pitch, w, 100);
    // An unvoiced unit has no pitch to move.
    if (moves) {
      unit.base_period = static_cast<uint16_t>(std::min(base_period, int32_t{UINT16_MAX}));
      unit.goal_first = static_cast<int16_t>(goal(moved - 1));
      unit.goal_last = static_cast<int16_t>(goal(moved));
    }
    unit.speed = WordValue(sentence.speed, w, 100);
    unit.volume = WordValue(sentence.volume, w, 100);
    if (++n == capacity) return full();
  }

  // The pause the markup put after the text's last word ends the sentence's
  // last phrase.
  if (cursor->final_pause > 0 && sentence.current_phrase + 1 == sentence.phrase_count) {
    cursor->final_pause = MillisecondsToSamples(cursor->final_pause);
    const uint16_t word = n > 0 ? list[n - 1].word : static_cast<uint16_t>(first_word);
    const int32_t speed = n > 0 ? list[n - 1].speed : WordValue(sentence.speed, first_word, 100);
    IPUnit pause = MakePause(cursor->final_pause, speed, word, voice);
    pause.speed = speed;
    list[n++] = pause;
    if (n == capacity) return full();
  }

  work.unit_count = static_cast<uint16_t>(n);
  if (work.unit_info_mode != 0) WriteInfo4DTTS(wave);
  return 1;
}

int32_t mapping_sync_info(SynthesisWork* wave, const SynthSentence* sentence, std::span<IPUnit> list) {
  if (wave == nullptr || wave->sync_info == nullptr || qx::SyncWordsHeld(*wave->sync_info) == 0) return 1;
  SyncInfo& sync = *wave->sync_info;
  const int32_t words = sentence != nullptr ? qx::SentenceWordCount(*sentence) : 0;
  const qx::PhoneTables* phones = qx::CurrentLanguage().phone_tables;
  const int32_t phones_per_word = PhonesPerWord(sync);
  SynthesisWork& work = *wave;
  int32_t e = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    IPUnit& unit = list[i];
    const IPUnit* previous = i > 0 ? &list[i - 1] : nullptr;
    if (previous == nullptr || unit.word != previous->word || unit.kind != previous->kind) {
      e = qx::WrapSyncWord(sync, sync.write_index);
      SyncWordEntry& entry = sync.words[e];
      entry.samples = 0;
      entry.phone_count = 0;
      if (unit.kind == qx::kDatabaseUnit && unit.word < words) {
        const SynthWord& word = sentence->words[unit.word];
        entry.text_start = word.start;
        entry.text_end = word.end;
        work.last_word_start = word.start;
        work.last_word_end = word.end;
        entry.sentence_start = sentence->words[0].start;
        entry.sentence_end = sentence->words[words - 1].end;
        entry.sentence_words = words;
        entry.word_in_sentence = unit.word;
      } else {
        const SyncWordEntry& before = sync.words[qx::PreviousSyncWord(sync, e)];
        entry.text_start = work.last_word_start;
        entry.text_end = work.last_word_end;
        entry.sentence_start = before.sentence_start;
        entry.sentence_end = before.sentence_end;
        entry.sentence_words = before.sentence_words;
        entry.word_in_sentence = before.word_in_sentence;
      }
      sync.write_index = qx::NextSyncWord(sync, e);
    }
    SyncWordEntry& entry = sync.words[e];
    unit.sync_word = static_cast<int16_t>(e);
    const bool new_phone = previous == nullptr || unit.word != previous->word || unit.phone != previous->phone ||
                           unit.kind != previous->kind;
    const int32_t held = entry.phones != nullptr ? std::clamp<int32_t>(entry.phone_count, 0, phones_per_word) : 0;
    if (new_phone && entry.phones != nullptr && held < phones_per_word) {
      SyncPhoneEntry* const entry_phones = qx::WritableSyncPhones(sync, e);
      entry_phones[held].samples = 0;
      entry_phones[held].sync_code = phones != nullptr ? phones->pcPhoneSync[unit.phone_code] : uint16_t{0};
      entry.phone_count = static_cast<int16_t>(held + 1);
      unit.sync_phone = static_cast<int16_t>(held);
    } else {
      // The run continues, or (never for a word of at most 65 phones) the
      // entry is full: the samples go to its last phone.
      unit.sync_phone = static_cast<int16_t>(held - 1);
    }
  }
  return 1;
}

namespace qx {

void ReserveSynthesisUnits(SynthesisWork* work, int32_t count) {
  if (work == nullptr) return;
  const int32_t held = work->units != nullptr ? std::clamp<int32_t>(work->unit_capacity, 0, kMaxIPUnits) : 0;
  const int32_t wanted = std::clamp<int32_t>(count, 0, kMaxIPUnits);
  if (wanted <= held) return;
  // A phrase of a few words needs a few dozen units.
  constexpr int32_t kFirstUnits = 64;
  const int32_t capacity = std::min(std::max({wanted, 2 * held, kFirstUnits}), kMaxIPUnits);
  work->units = static_cast<IPUnit*>(
      ExternRealloc(work->units, static_cast<uint32_t>(static_cast<size_t>(capacity) * sizeof(IPUnit))));
  work->unit_capacity = capacity;
}

void FreeSynthesisUnits(SynthesisWork* work) {
  if (work == nullptr) return;
  ExternFree(work->units);
  work->units = nullptr;
  work->unit_capacity = 0;
  work->unit_count = 0;
  work->pending_smoothing = nullptr;
  ExternFree(work->held_samples);
  work->held_samples = nullptr;
  work->held_capacity = 0;
}

int32_t PhraseUnitLimit() {
  return std::clamp<int32_t>(CurrentLanguage().phrase_unit_limit, 1, kMaxIPUnits);
}

void CountUnitSamples(SynthesisWork* wave, const IPUnit& unit, uint32_t samples) {
  if (wave == nullptr || wave->sync_info == nullptr) return;
  SyncInfo& sync = *wave->sync_info;
  if (unit.sync_word < 0 || unit.sync_word >= SyncWordsHeld(sync)) return;
  SyncWordEntry& entry = sync.words[unit.sync_word];
  entry.samples += samples;
  const int32_t held = entry.phones != nullptr ? std::clamp<int32_t>(entry.phone_count, 0, PhonesPerWord(sync)) : 0;
  if (unit.sync_phone >= 0 && unit.sync_phone < held) {
    WritableSyncPhones(sync, unit.sync_word)[unit.sync_phone].samples += samples;
  }
}

}  // namespace qx
