// The language table core tests run with: a small English-like table.
#include "support/test_language.h"

#include "lang/common/phone_set.h"
#include "lang/eng/prosody_tables.h"
#include "lang/eng/selection_tables.h"

namespace {

constexpr SpeakerInfo kTestSpeakers[] = {
    {0, "eng", "alpha", "alpha", "Alpha", "Alpha-1.0"},
    {1, "eng", "beta", "beta", "Beta", "Beta-1.0"},
    {2, "eng", "gamma", "gamma", "", "Gamma-1.0"},  // a row without a display name
};

// The speaker count is written by hand and has to follow the rows of kTestSpeakers. Hooks are not
// named here, so they keep their defaults; a test that needs some sets them on a copy.
constexpr qx::LanguageTable kTestLanguage{
    .code = "eng",
    .suffix = "ENG",
    .speakers = kTestSpeakers,
    .speaker_count = 3,
    .default_speaker = 1,
    .dict_folder = "dict-eng",
    .DefUserDictName = "userdict/userdict_eng.csv",
    .hash_dbs = {{"engttsdict_emb", "hashidx_emb", "hashcont_emb", "hashparams_emb"},
                 {"tppdict_eng", "hashidx_eng_tpp", "hashcont_eng_tpp", "hashparams_eng_tpp"}},
    .user_dict_limits = qx::kStandardUserDictLimits,
    .user_dict_limit_count = 5,
    .build_date = "Feb  3 2014",
    .phone_tables = &qx::eng::kUsPhoneTables,  // the US English phone tables
    .prosody = &qx::eng::kUsProsody,
    .selection = &qx::eng::kUsSelectionTables,
};

}  // namespace

namespace qx {
// Outside the unnamed namespace, so that other files of the program link to it; a second
// definition in the same program would clash.
const LanguageTable& BuiltInLanguage() { return kTestLanguage; }
}  // namespace qx

namespace qx::test {

// The initializer notes the table in force before the body replaces it.
ScopedLanguage::ScopedLanguage(const LanguageTable& table) : previous_(&CurrentLanguage()) {
  SetLanguageForTesting(&table);
}
// Nested guards have to go in reverse order: the inner one puts back the outer one's table, then
// the outer one the first.
ScopedLanguage::~ScopedLanguage() { SetLanguageForTesting(previous_); }

}  // namespace qx::test
