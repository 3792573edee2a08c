// Phrase synthesis: fills the call's output chunk (at most 60000 bytes of
// 16-bit, 16 kHz PCM) with the current phrase of its sentence, whose units
// unit selection has chosen. When a phrase starts it becomes its synthesis
// list; the list is then turned into samples unit by unit until it is done
// or the chunk cannot take the next unit, and the phrase resumes in the next
// chunk. Every sample written is counted into the call's word and phone
// timing.
#pragma once

#include <cstdint>

#include "core/prosody/sentence_cursor.h"
#include "core/prosody/synth_sentence.h"
#include "core/prosody/voice_settings.h"
#include "core/unitdb/voice_database.h"
#include "core/wave/synthesis_work.h"

struct UnitSelectionWork;  // core/select/selection_records.h

// Turns the current phrase's synthesis list into samples from the current
// unit on, building the list when the phrase is fresh (current unit 0 and
// chunk-full flag 0) from the units `selection` chose in the voice's
// database, with the pauses the cursor and the voice's settings give. Returns
// 1 when the list was worked through (chunk-full flag 0), 0 when it stopped
// early: the chunk is full (flag 1; the current unit resumes in the next
// chunk) or the call is in unit-information mode.
int32_t SynthesizePhrase(SynthesisWork* wave, qx::SentenceCursor* cursor, SynthSentence* sentence,
                         const UnitSelectionWork* selection, const VoiceDatabase* voice,
                         const qx::VoiceSettings* settings);
