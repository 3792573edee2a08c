/*
 * Binds the voice and call records to the prosody, selection and waveform routines, so each stage
 * mostly picks out the parts its routine needs. The sentence stages and the phrase stages share
 * `call->sentence`, and its `current_phrase` tells selection which phrase to work on. Selection
 * leaves its result in `call->selection`, which waveform generation then reads, so it must run
 * first for a phrase. Language-specific steps are looked up in the current selection hooks at the
 * time of the call.
 */
#include "core/api/call_stages.h"

#include <algorithm>
#include <string_view>

#include "core/api/call_record.h"
#include "core/prosody/analysis_dumps.h"
#include "core/prosody/break_index.h"
#include "core/prosody/front_end.h"
#include "core/prosody/sentence_extraction.h"
#include "core/runtime/memory.h"
#include "core/select/selection_hooks.h"
#include "core/select/selection_records.h"
#include "core/wave/phrase_synthesis.h"

namespace qx {

namespace {

const CommonTIB* CommonOf(const FixedTIB* voice) { return voice != nullptr ? voice->common : nullptr; }

// The pronunciation-type flags of a word read as a text alias alone.
constexpr uint16_t kAliasOnlyFlags = 16;
// The mask drops the higher flag bits before the comparison: 0x90 gives 16 and counts as alias
// only, while 0x11 gives 17 and does not.
constexpr uint16_t kPronTypeFlags = 0x7F;

// Whether the phone-information report lists the items of the sentence: not
// for a sentence holding an alias word when the report leaves those out.
bool ListsPhoneItems(const VariableTIB* call, const ReportChoices& choices) {
  if (choices.alias_sentence_items) return true;
  PreprocessedSentence words;
  ReadPreprocessedSentence(call->preprocessor, &words);
  // The count is clamped to the array's size, so a negative or oversized count cannot take the
  // loop outside `words.words`.
  const int32_t count = std::clamp<int32_t>(words.word_count, 0, kMaxPreprocessedWords);
  for (int32_t w = 0; w < count; ++w) {
    if ((words.words[w].analyser_flags & kPronTypeFlags) == kAliasOnlyFlags) return false;
  }
  return true;
}

}  // namespace

int32_t ExtractSentenceStage(FixedTIB* voice, VariableTIB* call) {
  const CommonTIB* common = CommonOf(voice);
  // The highlight type is loaded once per sentence; without a common record it is 0.
  return ExtractOneSentence(&call->cursor, call->sentence, &call->word_prosody, &call->markup, call->filter_maps,
                            common != nullptr ? common->highlight_type.load() : uint8_t{0}, voice->settings,
                            call->preprocessor);
}

int32_t PredictBreakIndexStage(FixedTIB* voice, VariableTIB* call) {
  const CommonTIB* common = CommonOf(voice);
  return Predict_BreakIndex(common != nullptr ? &common->bi_tree : nullptr, call->sentence, call->preprocessor,
                            call->word_prosody.breaks);
}

int32_t PhoneContextStage(FixedTIB* /*voice*/, VariableTIB* call) {
  const auto phoneme_context = CurrentSelectionHooks().get_phoneme_context;
  // A language without this hook counts as success, so the stage does not stop the sentence.
  return phoneme_context != nullptr ? phoneme_context(call->sentence) : 1;
}

int32_t PrintReports(FixedTIB* voice, VariableTIB* call) { return PrintReportsWith(voice, call, ReportChoices{}); }

int32_t PrintReportsWith(FixedTIB* /*voice*/, VariableTIB* call, const ReportChoices& choices) {
  TtsFile* file = call->analysis_file;
  // Needs a sentence record in every mode, even those that print nothing.
  const SynthSentence& sentence = *call->sentence;
  switch (call->report_mode) {
    case kReportPhoneInfo: {
      // A `string_view` must not be built from a null pointer, so a missing source text becomes an
      // empty view.
      const std::string_view text = call->source_text != nullptr ? std::string_view(call->source_text)
                                                                 : std::string_view();
      const FilterCall filter = CallFilter(call);
      // The character map is passed on only when it covers the text exactly: with 12 bytes of
      // text, a map of length 12 is used and one of 11 is not. An empty text never uses it.
      const bool characters = filter.highlight_type == 1 && call->filter_maps.source_length > 0 &&
                              call->filter_maps.source_length == static_cast<int32_t>(text.size());
      Print_Preprocess_Phone_Info(file, sentence, text, characters ? &call->filter_maps : nullptr,
                                  ListsPhoneItems(call, choices));
      break;
    }
    case kReportTranscription:
      Print_Preprocess_Transcription(file, sentence);
      break;
    case kReportAnalysisLog:
    case kReportAnalysisLogWithText:
      Print_Preprocess_AnalysisLog(file, sentence, call->preprocessor, call->cursor.text, call->report_mode);
      break;
    default:
      break;
  }
  if (call->report_mode == kReportPlainText && choices.plain_text) {
    Print_Preprocess_PreText(file, sentence);
  }
  return 1;
}

namespace {

// The targets the current phrase can need: two for each of its phones (the
// halves), all kMaxPhraseTargets when the language's search makes targets of
// its own.
int32_t PhraseTargetBound(const SynthSentence& sentence) {
  if (!CurrentSelectionHooks().two_targets_per_phone) return kMaxPhraseTargets;
  const int32_t p = sentence.current_phrase;
  // A phrase index that names no phrase yields the smallest bound without reading `phrases`.
  if (p < 0 || p >= sentence.phrase_count || p >= kMaxSentencePhrases) return 1;
  const SynthPhrase& phrase = sentence.phrases[p];
  // The phrase's end is cut to the sentence: first word 3 with 4 words in a 6-word sentence covers
  // words 3 to 5.
  const int32_t end = std::min<int32_t>(phrase.first_word + phrase.word_count, SentenceWordCount(sentence));
  int64_t phones = 0;
  for (int32_t w = phrase.first_word; w < end; ++w) phones += WordPhoneCount(sentence.words[w]);
  // Words of 3, 5 and 2 phones give 20 targets. The cap is applied in 64 bits, before narrowing.
  return static_cast<int32_t>(std::min<int64_t>(2 * phones, kMaxPhraseTargets));
}

}  // namespace

int32_t SelectPhraseUnits(FixedTIB* voice, VariableTIB* call) {
  if (call->sentence == nullptr) return 0;
  // The returned pointer replaces the call's old one, so take references into the selection record
  // only after this line.
  call->selection = ReserveTargets(call->selection, PhraseTargetBound(*call->sentence), call->sentence);
  UnitSelectionWork& selection = *call->selection;
  // The search areas are this thread's: a call's phrases may be selected in
  // different threads, one phrase at a time.
  BindSearchAreas(&selection);
  selection.sentence = call->sentence;
  selection.language_sentence = call->language_sentence;
  // Cleared so that a search that finds nothing is not mistaken for success through the previous
  // phrase's count.
  selection.target_count = 0;
  const auto select = CurrentSelectionHooks().unit_selection;
  if (select == nullptr) return 0;
  select(call->sentence->current_phrase, &selection, &voice->db.units);
  return selection.target_count > 0 ? 1 : 0;
}

// After a 0, call this again without rerunning selection, which would reset the targets still
// being spoken.
int32_t SynthesizePhraseStage(FixedTIB* voice, VariableTIB* call) {
  return SynthesizePhrase(&call->wave, &call->cursor, call->sentence, call->selection, &voice->db,
                          &voice->settings);
}

}  // namespace qx
