// The British English library's language table.
#include <iterator>

#include "core/runtime/language.h"

namespace {

// The voice table. Each voice's data lies in the folder "data-" + key.
constexpr SpeakerInfo G_SpeakerInfo[] = {
    {0, "bre", "harriet", "harriet", "Harriet", "Harriet-1.0"},
    {1, "bre", "oliver", "oliver", "Oliver", "Oliver-1.0"},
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
};

}  // namespace

namespace qx {
const LanguageTable& BuiltInLanguage() { return kBreLanguage; }
}  // namespace qx
