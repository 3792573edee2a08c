// The US English library's language table.
#include <iterator>

#include "core/runtime/language.h"
#include "lang/eng/analysis/phone_inventory.h"
#include "lang/eng/english_hooks.h"
#include "lang/common/phone_set.h"
#include "lang/eng/prosody_tables.h"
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

// The English front end's hooks with the US check of a typed pronunciation.
constexpr qx::FrontEndHooks kEngFrontEnd = qx::eng::EnglishFrontEndHooks(&qx::eng::CheckPronString);
constexpr qx::MarkupHooks kEngMarkupHooks = qx::eng::EnglishMarkupHooks();
constexpr qx::ProsodyHooks kEngProsodyHooks = qx::eng::EnglishProsodyHooks();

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
    // A yes/no question ends on a rise of nine semitones over its last
    // syllable: the recordings (flite's statements, telephone prompts) hold
    // too few rising question ends to select.
    .question_end_pitch = 168,
    // Any other sentence's last syllable comes down three semitones below
    // the rest of its phrase: units chosen for their sounds may come from
    // the middle of a recorded phrase, or from a question, and end high.
    .statement_end_pitch = 84,
    // Over the last word: English puts the sentence accent on its stressed
    // syllable, which the rise or fall starts from.
    .end_pitch_over_last_word = true,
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
