// The Canadian French library's language table.
#include <iterator>

#include "core/api/front_end_hooks.h"
#include "core/runtime/language.h"
#include "lang/cfr/analysis/tagger_dict.h"
#include "lang/cfr/case_folding.h"

namespace {

// The voice table. Each voice's data lies in the folder "data-" + key.
constexpr SpeakerInfo G_SpeakerInfo[] = {
    {0, "cfr", "chantal", "chantal", "Chantal", "Chantal-1.0"},
};

// The front end's entries: the analyser's dictionary and word list load with
// the common data.
constexpr qx::FrontEndHooks kCfrFrontEnd{
    .tagger_init = &qx::cfr::CFr_Tagger_Init,
    .tagger_close = &qx::cfr::CFr_Tagger_Close,
};

constexpr qx::LanguageTable kCfrLanguage{
    .code = "cfr",
    .suffix = "CFR",
    .speakers = G_SpeakerInfo,
    .speaker_count = static_cast<int32_t>(sizeof G_SpeakerInfo / sizeof G_SpeakerInfo[0]),
    .default_speaker = 0,
    .dict_folder = "dict-cfr",
    .DefUserDictName = "userdict/userdict_cfr.csv",
    .hash_dbs = {{"cfrttsdict", "hashidx", "hashcont", "hashparams"},
                 {nullptr, nullptr, nullptr, nullptr}},
    .user_dict_limits = qx::kStandardUserDictLimits,
    .user_dict_limit_count = static_cast<int32_t>(std::size(qx::kStandardUserDictLimits)),
    .build_date = "Nov  1 2013",
    .case_folding = &qx::cfr::kCaseFolding,
    .front_end_hooks = &kCfrFrontEnd,
};

}  // namespace

namespace qx {
const LanguageTable& BuiltInLanguage() { return kCfrLanguage; }
}  // namespace qx
