// The British English library's language table: the English front end with
// the British voices, data names, phone set, phone inventory and routines.
#include "lang/bre/bre_language.h"

#include <iterator>

#include "core/api/api_hooks.h"
#include "core/select/selection_hooks.h"
#include "lang/bre/allophones.h"
#include "lang/bre/front_end_phones.h"
#include "lang/bre/phone_set.h"
#include "lang/bre/phonetic_alphabets.h"
#include "lang/bre/pron_strings.h"
#include "lang/bre/prosody_tables.h"
#include "lang/eng/english_hooks.h"

namespace {

// The voice table. Each voice's data lies in the folder "data-" + key.
constexpr SpeakerInfo G_SpeakerInfo[] = {
    {0, "bre", "harriet", "harriet", "Harriet", "Harriet-1.0"},
    {1, "bre", "oliver", "oliver", "Oliver", "Oliver-1.0"},
};

// The British allophone rules in place of the US ones.
constexpr qx::SelectionHooks kBreSelectionHooks{
    .change_phoneme_by_context = &qx::bre::ChangePhonemeByContext,
};

// The English say-as, substitution and part-of-speech converters and
// pronunciation tags (which read the British phone inventory), and the
// British choice of converter by alphabet.
constexpr qx::MarkupHooks kBreMarkupHooks = [] {
  qx::MarkupHooks hooks = qx::eng::EnglishMarkupHooks();
  hooks.qxml_phoneme_convert = &qx::bre::qxml_phoneme_convert;
  return hooks;
}();

// The English preprocessor's entry and the pipeline's view of its sentence.
constexpr qx::ProsodyHooks kBreProsodyHooks = qx::eng::EnglishProsodyHooks();

// The British reports: the phone information of a sentence holding a word
// read as a text alias alone lists no items, and there is no plain-text
// writer (report mode 10 writes nothing).
int32_t PrintBritishReports(FixedTIB* voice, VariableTIB* call) {
  return qx::PrintReportsWith(voice, call, {.alias_sentence_items = false, .plain_text = false});
}

constexpr qx::ApiHooks kBreApi{
    .print_reports = &PrintBritishReports,
};

// The English front end's records and dictionaries, the British check of a
// typed pronunciation, the English checks of alias texts and sources.
constexpr qx::FrontEndHooks kBreFrontEnd = qx::eng::EnglishFrontEndHooks(&qx::bre::CheckPronString);

constexpr qx::LanguageTable kBreLanguage{
    .code = "bre",
    .suffix = "BRE",
    .speakers = G_SpeakerInfo,
    .speaker_count = static_cast<int32_t>(sizeof G_SpeakerInfo / sizeof G_SpeakerInfo[0]),
    .default_speaker = 0,
    .dict_folder = "dict-bre",
    .DefUserDictName = "userdict/userdict_bre.csv",
    .hash_dbs = {{"brettsdict_emb", "hashidx_emb", "hashcont_emb", "hashparams_emb"},
                 {"tppdict_bre", "hashidx_bre_tpp", "hashcont_bre_tpp", "hashparams_bre_tpp"}},
    .user_dict_limits = qx::kStandardUserDictLimits,
    .user_dict_limit_count = static_cast<int32_t>(std::size(qx::kStandardUserDictLimits)),
    .build_date = "Jan 21 2014",
    // The break-index tree asks 13 features per word joint.
    .break_index_features = 13,
    // The phone information, the transcription and the analysis logs; the
    // plain-text report is the US library's alone.
    .report_modes = (1u << 3) | (1u << 5) | (1u << 6) | (1u << 7),
    // A yes/no question ends on a rise of nine semitones over its last
    // syllable: espeak-ng's English questions barely rise, so the
    // recordings hold no rising question ends to select.
    .question_end_pitch = 168,
    // Any other sentence's last syllable comes down three semitones below
    // the rest of its phrase: units chosen for their sounds may come from
    // the middle of a recorded phrase, or from a question, and end high.
    .statement_end_pitch = 84,
    // Over the last word: English puts the sentence accent on its stressed
    // syllable, which the rise or fall starts from.
    .end_pitch_over_last_word = true,
    .phone_tables = &qx::bre::kBrePhoneTables,
    .prosody = &qx::bre::kBreProsody,
    .selection = &qx::bre::kBreSelectionTables,
    .english_phones = &qx::bre::kBrePhoneInventory,
    .markup_hooks = &kBreMarkupHooks,
    .prosody_hooks = &kBreProsodyHooks,
    .selection_hooks = &kBreSelectionHooks,
    .front_end_hooks = &kBreFrontEnd,
    .api_hooks = &kBreApi,
};

}  // namespace

namespace qx::bre {
const LanguageTable& BritishLanguage() { return kBreLanguage; }
}  // namespace qx::bre
