// The Korean library's language table.
#include <iterator>

#include "core/api/front_end_hooks.h"
#include "core/runtime/language.h"
#include "lang/kor/analysis/tagger_dict.h"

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

// The front end's entries: the tagger's dictionary and model load with the
// common data.
constexpr qx::FrontEndHooks kKorFrontEnd{
    .tagger_init = &qx::kor::Kor_Tagger_Init,
    .tagger_close = &qx::kor::Kor_Tagger_Close,
};

constexpr qx::LanguageTable kKorLanguage{
    .code = "kor",
    .suffix = "KOR",
    .speakers = G_SpeakerInfo,
    .speaker_count = static_cast<int32_t>(sizeof G_SpeakerInfo / sizeof G_SpeakerInfo[0]),
    .default_speaker = 10,
    .dict_folder = "dict-kor",
    .DefUserDictName = "userdict/userdict_kor.csv",
    .hash_dbs = {{"ttsdict_enc", "hashidx_enc", "hashcont_enc", "hashparams_enc"},
                 {"tppdict_kor", "hashidx_tpp", "hashcont_tpp", "hashparams_tpp"}},
    .user_dict_limits = kKorUserDictLimits,
    .user_dict_limit_count = static_cast<int32_t>(std::size(kKorUserDictLimits)),
    .parenthesis_default = 0,
    .build_date = "Jan 21 2014",
    // Korean class keys, phrase lists and timing words.
    .class_key_length = 7,
    .half_phone_key_length = 11,
    .phrase_unit_limit = 940,
    .sync_phones_per_word = 42,
    .front_end_hooks = &kKorFrontEnd,
};

}  // namespace

namespace qx {
const LanguageTable& BuiltInLanguage() { return kKorLanguage; }
}  // namespace qx
