// The US English library's language table.
#include <iterator>

#include "core/api/front_end_hooks.h"
#include "core/markup/markup_hooks.h"
#include "core/prosody/prosody_hooks.h"
#include "core/runtime/language.h"
#include "lang/eng/analysis/phone_inventory.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "lang/eng/preprocess/front_end_entries.h"
#include "lang/eng/preprocess/preprocessor.h"
#include "lang/eng/preprocess/tpp_dict.h"
#include "lang/eng/preprocess/tpp_records.h"
#include "lang/eng/preprocess/user_dict.h"
#include "lang/eng/preprocess/user_dict_checks.h"
#include "lang/eng/phone_set.h"
#include "lang/eng/prosody_tables.h"
#include "lang/eng/sayas/pron_tags.h"
#include "lang/eng/sayas/sayas_converters.h"
#include "lang/eng/sayas/sayas_tag.h"
#include "lang/eng/selection_tables.h"

namespace {

// The voice table. Each voice's data lies in the folder "data-" + key.
constexpr SpeakerInfo G_SpeakerInfo[] = {
    {0, "eng", "ashley", "ashley", "Ashley", "Ashley-1.0"},
    {1, "eng", "brian", "brian", "Brian", "Brian-1.0"},
    {2, "eng", "clara", "clara", "Clara", "Clara-1.0"},
    {3, "eng", "daniel", "daniel", "Daniel", "Daniel-1.0"},
    {4, "eng", "emily", "emily", "Emily", "Emily-1.0"},
    {5, "eng", "frank", "frank", "Frank", "Frank-1.0"},
};

namespace front_end = qx::eng::front_end;

constexpr qx::FrontEndHooks kEngFrontEnd{
    .create_tpp_sent = &front_end::Create,
    .free_tpp_sent = &front_end::Free,
    .attach_user_dict = &front_end::Attach,
    .set_parenthesis_char_number = &front_end::SetParenthesis,
    .set_load_user_dic = &front_end::SetLoaded,
    .tagger_init = &qx::eng::Eng_Tagger_Init,
    .tagger_close = &qx::eng::Eng_Tagger_Close,
    .load_tpp_dict = &qx::eng::EngTPP_Load_TppDict,
    .unload_tpp_dict = &qx::eng::EngTPP_Unload_TppDict,
    .load_user_dict = &front_end::LoadUserDict,
    .unload_user_dict = &front_end::UnloadUserDict,
    .check_pron_string = &qx::eng::CheckPronString,
    .check_target_string = &qx::eng::CheckTargetString,
    .check_source = &qx::eng::CheckSource,
};

// The say-as, substitution and part-of-speech converters, and the phoneme
// tag's converters of the phonetic alphabets.
constexpr qx::MarkupHooks kEngMarkupHooks{
    .qxml_sayas = &qx::eng::qxml_sayas,
    .qxml_sub = &qx::eng::qxml_sub,
    .sapi5_partofsp = &qx::eng::sapi5_partofsp,
    .qxml_pron = &qx::eng::qxml_pron,
    .qxml_sampa_pron = &qx::eng::qxml_sampa_pron,
    .qxml_worldbet_pron = &qx::eng::qxml_worldbet_pron,
    .qxml_ipa_pron = &qx::eng::qxml_ipa_pron,
    .sapi5_pron = &qx::eng::sapi5_pron,
};

// The preprocessor's entry and the pipeline's view of its sentence.
constexpr qx::ProsodyHooks kEngProsodyHooks{
    .text_preprocessing = &qx::eng::EngTPP_TextPreprocessingHook,
    .read_sentence = &qx::eng::EngTPP_ReadSentence,
};

constexpr qx::LanguageTable kEngLanguage{
    .code = "eng",
    .suffix = "ENG",
    .speakers = G_SpeakerInfo,
    .speaker_count = static_cast<int32_t>(sizeof G_SpeakerInfo / sizeof G_SpeakerInfo[0]),
    .default_speaker = 4,
    .dict_folder = "dict-eng",
    .DefUserDictName = "userdict/userdict_eng.csv",
    .hash_dbs = {{"engttsdict_emb", "hashidx_emb", "hashcont_emb", "hashparams_emb"},
                 {"tppdict_eng", "hashidx_eng_tpp", "hashcont_eng_tpp", "hashparams_eng_tpp"}},
    .user_dict_limits = qx::kStandardUserDictLimits,
    .user_dict_limit_count = static_cast<int32_t>(std::size(qx::kStandardUserDictLimits)),
    .build_date = "Feb  3 2014",
    .phone_tables = &qx::eng::kUsPhoneTables,
    .prosody = &qx::eng::kUsProsody,
    .selection = &qx::eng::kUsSelectionTables,
    .english_phones = &qx::eng::kUsPhoneInventory,
    .markup_hooks = &kEngMarkupHooks,
    .prosody_hooks = &kEngProsodyHooks,
    .front_end_hooks = &kEngFrontEnd,
};

}  // namespace

namespace qx {
const LanguageTable& BuiltInLanguage() { return kEngLanguage; }
}  // namespace qx
