#include "core/api/synthesis_loop.h"

#include <algorithm>
#include <cstring>

#include "core/api/api_hooks.h"
#include "core/api/call_record.h"
#include "core/api/call_stages.h"
#include "core/markup/markup_state.h"
#include "core/runtime/memory.h"
#include "core/wave/emphasis.h"

namespace {

using qx::CallStage;
using qx::CurrentApiHooks;

// Runs a stage; a stage that is not there counts as done.
int32_t Run(CallStage stage, FixedTIB* voice, VariableTIB* call) {
  return stage != nullptr ? stage(voice, call) : 1;
}

// A new phrase starts at its first unit. (Phrase synthesis keeps its
// pending-smoothing marker in its own part of the call and clears it when a
// phrase starts afresh: chunk-full flag 0 and current unit 0.)
void StartPhrase(VariableTIB* call) { call->sentence->current_unit = 0; }

// Prepares sentences until one with words is ready or the text has ended.
// The result of the last preparation.
int32_t PrepareNextSentence(FixedTIB* voice, VariableTIB* call) {
  int32_t result = 0;
  do {
    result = PreprocessSentence(voice, call);
    if (call->cursor.end_of_text != 0) break;
  } while (result < 0 || call->sentence->word_count == 0);
  return result;
}

// Runs the current phrase and moves on to the next phrase or sentence unless
// the chunk is full. The result of the last sentence preparation, else 0.
int32_t RunPhrases(FixedTIB* voice, VariableTIB* call) {
  int32_t prepared = 0;
  while (call->cursor.end_of_text == 0) {
    PhraseToSpeech(voice, call);
    // A stage never counts more than the chunk holds.
    call->wave.chunk_bytes = std::clamp(call->wave.chunk_bytes, 0, kOutputBufferSize);
    if (call->wave.chunk_full == 1) break;

    SynthSentence& sentence = *call->sentence;
    ++sentence.current_phrase;
    StartPhrase(call);
    if (sentence.word_count > 0 && sentence.current_phrase < sentence.phrase_count) continue;
    prepared = PrepareNextSentence(voice, call);
  }
  return prepared;
}

}  // namespace

void SetSentencePause(const FixedTIB* voice, VariableTIB* call) {
  int32_t& pause = call->word_prosody.pause[0];
  if (pause < 0) {
    if (call->cursor.first_sentence != 0) {
      pause = 0;
    } else if (call->call_pause >= 0) {
      pause = call->call_pause;
    } else {
      pause = voice->settings.sentence_pause;
    }
  }
  pause = std::clamp(pause, 0, kMaxSentencePause);
}

int32_t InitTts4FileWrite(FixedTIB* voice, VariableTIB* call, char* text) {
  return InitTts4FileWrite(voice, call, qx::FilteredText{text, text});
}

int32_t InitTts4FileWrite(FixedTIB* voice, VariableTIB* call, qx::FilteredText text) {
  if (call->cursor.owned_text != text.owned) ExternFree(call->cursor.owned_text);
  call->cursor.owned_text = text.owned;
  call->cursor.text = text.text;
  // The call keeps its text from now on: a character map built from these
  // very bytes reads them rather than keep a bit per byte.
  qx::KeepCharacterMapBySource(&call->filter_maps, text.text);
  call->cursor.text_length = text.text != nullptr ? static_cast<int32_t>(std::strlen(text.text)) : 0;
  call->cursor.text_position = 0;
  call->cursor.end_of_text = 0;
  call->cursor.sentences_with_words = 0;
  for (;;) {
    const int32_t result = PreprocessSentence(voice, call);
    if (call->cursor.end_of_text != 0) return -1;
    if (result >= 0 && call->sentence->word_count > 0) return 0;
  }
}

int32_t PreprocessSentence(FixedTIB* voice, VariableTIB* call) {
  const qx::ApiHooks& hooks = CurrentApiHooks();
  SynthSentence& sentence = *call->sentence;
  call->wave.chunk_full = 0;
  sentence.current_phrase = 0;
  StartPhrase(call);
  // The phrase list of the sentence before is not this sentence's.
  call->wave.unit_count = 0;

  do {
    const int32_t position = hooks.extract_one_sentence != nullptr ? hooks.extract_one_sentence(voice, call) : -1;
    // An extraction that cannot say where the text goes on ends it: the
    // sentence before must not be spoken again.
    if (position < 0) call->cursor.end_of_text = 1;
    if (call->cursor.end_of_text != 0) return 0;
    call->cursor.text_position = std::min(position, call->cursor.text_length);
    if (sentence.word_count > 0) ++call->cursor.sentences_with_words;
    SetSentencePause(voice, call);
  } while (call->run_mode == qx::kRunPreprocessOnly);

  if (Run(hooks.get_pos_tag_from_tp, voice, call) == 0) return -1;
  if (call->run_mode == qx::kRunStopAfterTagging) return 0;
  if (Run(hooks.predict_break_index, voice, call) == 0) return -1;
  if (Run(hooks.get_phoneme_context, voice, call) == 0) return -1;
  if (call->analysis_file != nullptr || call->report_files[0] != nullptr) Run(hooks.print_reports, voice, call);
  for (const CallStage stage : {hooks.get_cart_info, hooks.predict_duration, hooks.predict_pitch,
                                hooks.finish_sentence}) {
    if (Run(stage, voice, call) == 0) return -1;
  }
  return 0;
}

int32_t PhraseToSpeech(FixedTIB* voice, VariableTIB* call) {
  if (call == nullptr || voice == nullptr || call->run_mode == qx::kRunStopAfterTagging) return 0;
  const qx::ApiHooks& hooks = CurrentApiHooks();
  if (call->wave.chunk_full == 0) {
    // A phrase is selected when it starts; one resumed in a new chunk is not.
    if (call->run_mode == qx::kRunNoSelection) return 0;
    if (Run(hooks.select_phrase_units, voice, call) == 0) return 0;
  }
  if (call->run_mode == qx::kRunSelectionOnly) return 0;
  Run(hooks.synthesize_phrase, voice, call);
  return 0;
}

int32_t GetTts(FixedTIB* voice, VariableTIB* call, uint8_t* destination) {
  call->wave.chunk_destination = destination;
  call->wave.chunk_bytes = 0;
  RunPhrases(voice, call);
  if (destination != nullptr) {
    qx::EmphasisFilterChunk(destination, call->wave.chunk_bytes, voice->settings.emphasis, call->emphasis_state);
  }
  return call->wave.chunk_bytes;
}

int32_t SentenceToSpeech(FixedTIB* voice, VariableTIB* call) {
  call->wave.chunk_bytes = 0;
  return RunPhrases(voice, call);
}
