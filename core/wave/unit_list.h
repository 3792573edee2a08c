// The synthesis list of a phrase. After unit selection has chosen one unit per
// target, the phrase becomes an ordered list of `IPUnit` records: pauses
// (markup pauses, punctuation pauses, sentence gaps and the final pause of the
// text) and database units with the pitch, speed and volume of their words.
// The list's units then open the word and phone timing entries that their
// samples will be counted into.
#pragma once

#include <cstdint>
#include <span>

#include "core/prosody/sentence_cursor.h"
#include "core/prosody/synth_sentence.h"
#include "core/prosody/voice_settings.h"
#include "core/wave/ip_unit.h"
#include "core/wave/synthesis_work.h"

struct UnitSelectionWork;  // core/select/selection_records.h

namespace qx {

// Pause after a sentence-end or question boundary, and before the first word
// of a sentence that has no pause of its own (samples).
inline constexpr int32_t kSentenceGapSamples = 11000;
// Comma pause of a voice that is not loaded (samples).
inline constexpr int32_t kDefaultCommaPauseSamples = 3200;

}  // namespace qx

// The pause in samples to put before word w of the sentence, stored in the
// waveform part's word pause and returned: the word's markup pause when it
// has one (16 samples a millisecond); otherwise nothing before the text's
// first word (the cursor's first-sentence flag, which the first word's pause
// clears), the sentence gap before a sentence's first word, and after the
// previous word's boundary symbol: the sentence gap after a sentence end or
// question, the comma pause of the call's voice (null: not loaded, the
// default comma pause) after a major break, nothing after any other.
int32_t GetWordPause(SynthesisWork* wave, qx::SentenceCursor* cursor, const SynthSentence* sentence, int32_t w,
                     const qx::VoiceSettings* voice);

// Builds the list of the current phrase (whose first word is `first_word`)
// from the phrase's targets and chosen units into `list` (the waveform
// part's list), with a pause before each word that has one and the text's
// final pause after the sentence's last phrase; pauses take the pitch and
// volume of the call's voice. In unit-information mode the list is written to
// the dump files. The pause before each word comes from the language's
// GetWordPause (core/wave/wave_hooks.h). Returns 1, or 0 when the list ran
// full (it then keeps its first PhraseUnitLimit() units and nothing is
// written). The word count is not used.
int32_t Get_IP_Info(std::span<IPUnit> list, SynthesisWork* wave, qx::SentenceCursor* cursor,
                    const SynthSentence* sentence, const UnitSelectionWork* selection, int32_t first_word,
                    int32_t word_count, const qx::VoiceSettings* voice);

// Opens the timing entries of the list's units in the call's SyncInfo: a word
// entry for each run of units of one word and kind, a phone entry for each
// run of one phone (the halves of a phone share one). Returns 1.
int32_t mapping_sync_info(SynthesisWork* wave, const SynthSentence* sentence, std::span<IPUnit> list);

namespace qx {

// Units a phrase's synthesis list holds at most: the language's limit, kept
// within 1 and kMaxIPUnits.
int32_t PhraseUnitLimit();

// Adds `samples` to the word and phone timing entries of a list unit.
void CountUnitSamples(SynthesisWork* wave, const IPUnit& unit, uint32_t samples);

}  // namespace qx
