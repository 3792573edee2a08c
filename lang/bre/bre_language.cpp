// The British English library's language table: the US English front end's
// table with the British voices, data names, phone set and routines.
#include "lang/bre/bre_language.h"

#include <iterator>

#include "core/api/front_end_hooks.h"
#include "core/markup/markup_hooks.h"
#include "core/select/selection_hooks.h"
#include "lang/bre/allophones.h"
#include "lang/bre/phone_set.h"
#include "lang/bre/phonetic_alphabets.h"
#include "lang/bre/pron_strings.h"
#include "lang/eng/preprocess/user_dict_checks.h"
#include "lang/bre/prosody_tables.h"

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

// The phoneme tag's choice of converter by alphabet.
constexpr qx::MarkupHooks kBreMarkupHooks{
    .qxml_phoneme_convert = &qx::bre::qxml_phoneme_convert,
};

// The editors' entry checks: the British check of a typed pronunciation,
// the English checks of alias texts and sources.
constexpr qx::FrontEndHooks kBreFrontEnd{
    .check_pron_string = &qx::bre::CheckPronString,
    .check_target_string = &qx::eng::CheckTargetString,
    .check_source = &qx::eng::CheckSource,
};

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
    .phone_tables = &qx::bre::kBrePhoneTables,
    .prosody = &qx::bre::kBreProsody,
    .selection = &qx::bre::kBreSelectionTables,
    .markup_hooks = &kBreMarkupHooks,
    .selection_hooks = &kBreSelectionHooks,
    .front_end_hooks = &kBreFrontEnd,
};

}  // namespace

namespace qx::bre {
const LanguageTable& BritishLanguage() { return kBreLanguage; }
}  // namespace qx::bre
