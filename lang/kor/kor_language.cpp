#include "lang/kor/kor_language.h"

#include <iterator>

#include "core/api/api_hooks.h"
#include "core/api/front_end_hooks.h"
#include "core/markup/markup_hooks.h"
#include "core/prosody/prosody_hooks.h"
#include "core/select/selection_hooks.h"
#include "core/unitdb/unitdb_hooks.h"
#include "core/wave/wave_hooks.h"
#include "lang/kor/analysis/tagger_dict.h"
#include "lang/kor/break_index.h"
#include "lang/kor/front_end.h"
#include "lang/kor/phone_codes.h"
#include "lang/kor/phone_context.h"
#include "lang/kor/preprocess/kortpp.h"
#include "lang/kor/preprocess/markup_sayas.h"
#include "lang/kor/prosody_trees.h"
#include "lang/kor/selection.h"
#include "lang/kor/text_filter.h"
#include "lang/kor/unit_keys.h"

namespace qx::kor {

namespace {

// The voice table. Each voice's data lies in the folder "data-" + key.
constexpr SpeakerInfo G_SpeakerInfo[] = {
    {0, "kor", "minji", "minji", "Minji", "Minji-1.0"},
    {1, "kor", "jisu", "jisu", "Jisu", "Jisu-1.0"},
    {2, "kor", "seoyeon", "seoyeon", "Seoyeon", "Seoyeon-1.0"},
    {3, "kor", "hayun", "hayun", "Hayun", "Hayun-1.0"},
    {4, "kor", "jiwoo", "jiwoo", "Jiwoo", "Jiwoo-1.0"},
    {5, "kor", "suah", "suah", "Suah", "Suah-1.0"},
    {6, "kor", "yuna", "yuna", "Yuna", "Yuna-1.0"},
    {7, "kor", "dahye", "dahye", "Dahye", "Dahye-1.0"},
    {8, "kor", "eunbi", "eunbi", "Eunbi", "Eunbi-1.0"},
    {9, "kor", "nari", "nari", "Nari", "Nari-1.0"},
    {10, "kor", "yujin", "yujin", "Yujin", "Yujin-1.0"},
    {11, "kor", "hyunwoo", "hyunwoo", "Hyunwoo", "Hyunwoo-1.0"},
    {12, "kor", "jimin", "jimin", "Jimin", "Jimin-1.0"},
    {13, "kor", "minho", "minho", "Minho", "Minho-1.0"},
    {14, "kor", "seojun", "seojun", "Seojun", "Seojun-1.0"},
    {15, "kor", "dohyun", "dohyun", "Dohyun", "Dohyun-1.0"},
    {16, "kor", "jihoon", "jihoon", "Jihoon", "Jihoon-1.0"},
    {17, "kor", "taeyang", "taeyang", "Taeyang", "Taeyang-1.0"},
    {18, "kor", "woojin", "woojin", "Woojin", "Woojin-1.0"},
    {19, "kor", "sungmin", "sungmin", "Sungmin", "Sungmin-1.0"},
    {20, "kor", "kyungsoo", "kyungsoo", "Kyungsoo", "Kyungsoo-1.0"},
};

// The entry limits of the Korean dictionary editor: bytes per word, words,
// bytes of the source and of the target.
constexpr int32_t kKorUserDictLimits[] = {28, 99, 497, 497};

void* NewPreprocessor() { return CreateKortppStruct(); }
void FreePreprocessor(void* record) { FreeKortppStruct(static_cast<KortppStruct*>(record)); }
void AttachUserDict(void* record, void* dictionary) {
  static_cast<KortppStruct*>(record)->user_dict = static_cast<const KorTppUserDict*>(dictionary);
}
void SetParenthesisLimit(void* record, int32_t n) {
  KorTPP_SetParenthesisProcessCharNumber(static_cast<KortppStruct*>(record), n);
}
void SetEnglishReadingRule(void* record, int32_t rule) {
  KorTPP_SetEngPronCharNumber(static_cast<KortppStruct*>(record), rule);
}
int32_t LoadPrepDict(const char* folder) { return Load_PrepDict(folder) == 1 ? 1 : 0; }
void* LoadUserDict(const char* path, const char* buffer, int32_t size) {
  return KorTPP_Load_UserDict(path, buffer, size, 0);
}
void UnloadUserDict(void* dictionary) { KorTPP_Unload_UserDict(static_cast<KorTppUserDict*>(dictionary)); }

// The front end's entries: the tagger's dictionary and model, the
// preprocessing dictionary and the default user dictionary load with the
// common data; every call keeps a preprocessor record with its tagger
// records, and a sentence record whose word and syllable blocks grow with
// its longest sentence; the editors' target checks are the user
// dictionary's.
constexpr FrontEndHooks kKorFrontEnd{
    .create_tpp_sent = &NewPreprocessor,
    .free_tpp_sent = &FreePreprocessor,
    .attach_user_dict = &AttachUserDict,
    .set_parenthesis_char_number = &SetParenthesisLimit,
    .set_english_reading_rule = &SetEnglishReadingRule,
    .free_sentence_storage = &kor::FreeKorSentenceStorage,
    .tagger_init = &Kor_Tagger_Init,
    .tagger_close = &Kor_Tagger_Close,
    .load_tpp_dict = &LoadPrepDict,
    .unload_tpp_dict = &Unload_PrepDict,
    .load_user_dict = &LoadUserDict,
    .unload_user_dict = &UnloadUserDict,
    .check_pron_string = &QX_CheckUserDictEntry_KOR,
    .check_target_string = &QX_CheckUserDictEntry_KOR,
};

constexpr UnitDbHooks kKorUnitDb{
    .get_feature_phone = &kor::GetFeature_Phone,
    .get_feature_ph2_half_phone = &kor::GetFeature_Ph2HalfPhone,
    .get_file_flag = &kor::GetFileFlag,
    .read_total_unit_list = &kor::Read_Total_Unit_List,
    .load_trees = &kor::load_trees,
    .unload_trees = &kor::unload_trees,
};

constexpr MarkupHooks kKorMarkup{
    .special_codes = kKorSp2BCode,
    .special_code_count = kKorSp2BCodeRows,
    .special_code_filtering = &kor::special_code_filtering,
    .is_2bytes_code = &kor::Is2BytesCode,
    .lowest_two_byte_lead = 0x80,
    .two_bytes_by_lead = true,
    .process_qxml_phoneme_tags = &kor::process_qxml_phoneme_tags,
    .qxml_phoneme_convert = &kor::qxml_phoneme_convert,
    .qxml_sayas = &kor::qxml_sayas,
};

constexpr ProsodyHooks kKorProsody{
    .text_preprocessing = &KorTextPreprocessingEntry,
};

constexpr SelectionHooks kKorSelection{
    .compute_target_cost = &kor::Compute_TargetCost,
    .core_target_cost = false,
    .get_multiple_candidates_phone = &kor::GetMultipleCandidates_Phone,
    .get_multiple_candidates_half_phone = &kor::GetMultipleCandidates_HalfPhone,
    .get_multiple_classes = &kor::GetMultipleClasses,
    .get_class_target_value = &kor::GetClassTargetValue,
    .core_class_distance = false,
    .class_key_weights = kor::FeatureCostPh,
    .half_key_weights = kor::FeatureCostHp,
    .get_join_target_rule = &kor::GetJoinTargetRule,
};

constexpr WaveHooks kKorWave{
    .get_word_pause = &kor::GetWordPause,
};

// The Korean sentence stages work on the Korean record, which the
// finishing step mirrors into the core's record for the phrase stages.
constexpr ApiHooks kKorApi{
    .extract_one_sentence = &kor::ExtractSentenceStage,
    .get_pos_tag_from_tp = &kor::TagSentenceStage,
    .predict_break_index = &kor::Predict_BreakIndex,
    .get_phoneme_context = &kor::GetPhonemeContext,
    .print_reports = &kor::PrintReportsStage,
    .get_cart_info = &kor::GetCartInfo,
    .predict_duration = &kor::Predict_Duration,
    .predict_pitch = &kor::Predict_Pitch,
    .finish_sentence = &kor::FinishSentenceStage,
};

constexpr LanguageTable kKorLanguage{
    .code = "kor",
    .suffix = "KOR",
    .speakers = G_SpeakerInfo,
    .speaker_count = static_cast<int32_t>(std::size(G_SpeakerInfo)),
    .default_speaker = 10,
    .dict_folder = "dict-kor",
    .DefUserDictName = "userdict/userdict_kor.csv",
    .hash_dbs = {{"ttsdict_enc", "hashidx_enc", "hashcont_enc", "hashparams_enc"},
                 {"tppdict_kor", "hashidx_tpp", "hashcont_tpp", "hashparams_tpp"}},
    .break_index_tree = "korbi_comp.tree2",
    .user_dict_limits = kKorUserDictLimits,
    .user_dict_limit_count = static_cast<int32_t>(std::size(kKorUserDictLimits)),
    .parenthesis_default = 0,
    .build_date = "Jan 21 2014",
    // Korean class keys, phrase lists and timing words.
    .class_key_length = 7,
    .half_phone_key_length = 11,
    .phrase_unit_limit = 940,
    .sync_phones_per_word = 42,
    .break_index_features = 12,
    .sentence_record_size = sizeof(SynthSentence),
    // The common data and every voice come from one data root.
    .single_data_root = true,
    // The morphemes (1), the sentence ends (2), the phone information (3, 8,
    // and in four files by sentence type in mode 4), the transcription (5) and
    // the analysis logs (6, 7).
    .report_modes = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6) | (1u << 7) | (1u << 8),
    // A yes/no question ends on a rise of eight semitones over its last
    // syllable: the recordings hold too few rising question ends to select.
    .question_end_pitch = 159,
    // Statements and WH questions keep the pitch of their units: the
    // recordings end every statement with a fall of four to five
    // semitones, which the phrase-final units carry.
    .phone_tables = &kKorPhoneTables,
    .selection = &kKorSelectionTables,
    .unitdb_hooks = &kKorUnitDb,
    .markup_hooks = &kKorMarkup,
    .prosody_hooks = &kKorProsody,
    .selection_hooks = &kKorSelection,
    .wave_hooks = &kKorWave,
    .front_end_hooks = &kKorFrontEnd,
    .api_hooks = &kKorApi,
};

}  // namespace

const LanguageTable& KoreanLanguage() { return kKorLanguage; }

}  // namespace qx::kor
