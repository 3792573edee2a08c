#include "lang/cfr/cfr_language.h"

#include <iterator>

#include "core/api/api_hooks.h"
#include "core/api/front_end_hooks.h"
#include "core/markup/markup_hooks.h"
#include "core/prosody/prosody_hooks.h"
#include "core/runtime/memory.h"
#include "core/select/selection_hooks.h"
#include "core/unitdb/unitdb_hooks.h"
#include "lang/cfr/analysis/tagger_dict.h"
#include "lang/cfr/analysis_logs.h"
#include "lang/cfr/break_index.h"
#include "lang/cfr/case_folding.h"
#include "lang/cfr/cfr_tables.h"
#include "lang/cfr/data_loading.h"
#include "lang/cfr/phone_features.h"
#include "lang/cfr/preprocess/markup_sayas.h"
#include "lang/cfr/preprocess/preprocessor.h"
#include "lang/cfr/preprocess/pron_tags.h"
#include "lang/cfr/preprocess/tpp_dict.h"
#include "lang/cfr/preprocess/tpp_record.h"
#include "lang/cfr/preprocess/user_dict.h"
#include "lang/cfr/selection.h"
#include "lang/cfr/sentence.h"
#include "lang/cfr/text_filter.h"

namespace qx::cfr {

namespace {

// The voice table. Each voice's data lies in the folder "data-" + key.
constexpr SpeakerInfo G_SpeakerInfo[] = {
    {0, "cfr", "chantal", "chantal", "Chantal", "Chantal-1.0"},
    {1, "cfr", "genevieve", "genevieve", "Genevieve", "Genevieve-1.0"},
};

void* NewPreprocessor() { return CreateCFrTPPSent(); }
void FreePreprocessor(void* record) { FreeCFrTPPSent(static_cast<CFrTPPSent*>(record)); }
void AttachUserDict(void* record, void* dictionary) {
  static_cast<CFrTPPSent*>(record)->user_dict = static_cast<CFrTPPUserDict*>(dictionary);
}
// The call's record reads with the full recogniser chain.
void SetLoadUserDic(void* record) { CFrTPP_SetLoadUserDic(static_cast<CFrTPPSent*>(record)); }
void SetParenthesisCharNumber(void* record, int32_t number) {
  CFrTPP_SetParenthesisProcessCharNumber(static_cast<CFrTPPSent*>(record), number);
}

void* LoadUserDict(const char* path, const char* buffer, int32_t size) {
  return CFrTPP_Load_UserDict(path, buffer, size);
}
void UnloadUserDict(void* dictionary) { CFrTPP_Unload_UserDict(static_cast<CFrTPPUserDict*>(dictionary)); }

// The front end's entries: the analyser's dictionary and word list load with
// the common data; every call keeps a preprocessor sentence record; user
// dictionaries are the preprocessor's, with its entry checks.
constexpr FrontEndHooks kCfrFrontEnd{
    .create_tpp_sent = &NewPreprocessor,
    .free_tpp_sent = &FreePreprocessor,
    .attach_user_dict = &AttachUserDict,
    .set_parenthesis_char_number = &SetParenthesisCharNumber,
    .set_load_user_dic = &SetLoadUserDic,
    .tagger_init = &CFr_Tagger_Init,
    .tagger_close = &CFr_Tagger_Close,
    .load_tpp_dict = &CFrTPP_Load_TppDict,
    .unload_tpp_dict = &CFrTPP_Unload_TppDict,
    .load_user_dict = &LoadUserDict,
    .unload_user_dict = &UnloadUserDict,
    .check_pron_string = &CheckPronString,
    .check_target_string = &CheckTargetString,
    .check_source = &CheckSource,
};

constexpr UnitDbHooks kCfrUnitDb{
    .get_feature_phone = &cfr::GetFeature_Phone,
    .load_trees = &cfr::load_trees,
};

constexpr MarkupHooks kCfrMarkup{
    .special_code_filtering = &cfr::special_code_filtering,
    .is_2bytes_code = &cfr::Is2BytesCode,
    .qxml_phoneme_convert = &cfr::qxml_phoneme_convert,
    .qxml_sayas = &cfr::qxml_sayas,
    .qxml_sub = &cfr::qxml_sub,
    .sapi5_partofsp = &cfr::sapi5_partofsp,
    .qxml_pron = &cfr::qxml_pron,
    .qxml_sampa_pron = &cfr::qxml_sampa_pron,
    .qxml_worldbet_pron = &cfr::qxml_worldbet_pron,
    .qxml_ipa_pron = &cfr::qxml_ipa_pron,
    .sapi5_pron = &cfr::sapi5_pron,
};

constexpr ProsodyHooks kCfrProsodyHooks{
    .text_preprocessing = &CFrTPP_TextPreprocessing,
    .read_sentence = &ReadCfrSentence,
    .get_duration_feature = &cfr::GetDurationFeature,
    .get_pitch_feature = &cfr::GetPitchFeature,
};

constexpr SelectionHooks kCfrSelection{
    .change_phoneme_by_context = &cfr::ChangePhonemeByContext,
    .compute_target_cost = &cfr::Compute_TargetCost,
    .core_target_cost = false,
    .get_multiple_classes = &cfr::GetMultipleClasses,
    .beam_pruning = &cfr::Beam_Pruning,
    .get_join_target_rule = &cfr::GetJoinTargetRule,
};

constexpr ApiHooks kCfrApi{
    .load_language_data = &cfr::load_schwa,
    .unload_language_data = &cfr::unload_schwa,
    .extract_one_sentence = &cfr::ExtractSentence,
    .get_pos_tag_from_tp = &WordRecordsStage<&cfr::GetPOSTagFromTP_ZR>,
    .predict_break_index = &cfr::Predict_BreakIndex,
    .print_reports = &cfr::PrintReports,
    .predict_duration = &PredictionStage<&cfr::Predict_Duration>,
};

constexpr LanguageTable kCfrLanguage{
    .code = "cfr",
    .suffix = "CFR",
    .speakers = G_SpeakerInfo,
    .speaker_count = static_cast<int32_t>(std::size(G_SpeakerInfo)),
    .default_speaker = 0,
    .dict_folder = "dict-cfr",
    .DefUserDictName = "userdict/userdict_cfr.csv",
    .hash_dbs = {{"cfrttsdict", "hashidx", "hashcont", "hashparams"}, {nullptr, nullptr, nullptr, nullptr}},
    .break_index_tree = "cfrbi.tree2",
    .user_dict_limits = kStandardUserDictLimits,
    .user_dict_limit_count = static_cast<int32_t>(std::size(kStandardUserDictLimits)),
    .build_date = "Nov  1 2013",
    .break_index_features = 11,
    .sentence_record_size = kCfrSentenceRecordSize,
    // The common data and the voice come from one data root.
    .single_data_root = true,
    // The analysis dump's audio goes beside the dump.
    .report_audio_beside_dump = true,
    // The phone information (in four files by sentence type in mode 4), the
    // transcription and the analysis logs.
    .report_modes = (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6) | (1u << 7),
    // A yes/no question ends on a rise of nine semitones over its last
    // syllable: the recordings hold too few rising question ends to select.
    .question_end_pitch = 168,
    // Any other sentence's last syllable comes down three semitones below
    // the rest of its phrase: units chosen for their sounds may come from
    // the middle of a recorded phrase, or from a question, and end high.
    .statement_end_pitch = 84,
    .case_folding = &kCaseFolding,
    .phone_tables = &kCfrPhoneTables,
    .prosody = &kCfrProsody,
    .selection = &kCfrSelectionTables,
    .unitdb_hooks = &kCfrUnitDb,
    .markup_hooks = &kCfrMarkup,
    .prosody_hooks = &kCfrProsodyHooks,
    .selection_hooks = &kCfrSelection,
    .front_end_hooks = &kCfrFrontEnd,
    .api_hooks = &kCfrApi,
};

}  // namespace

const LanguageTable& FrenchLanguage() { return kCfrLanguage; }

}  // namespace qx::cfr
