// The English front end's hook groups as the US and British language tables
// both give them: the say-as, substitution and part-of-speech converters and
// pronunciation tags (which read the phone inventory in force), the
// preprocessor's entry, and the front end's records and dictionaries. Each
// table builds its own constant from these, changing what its language does
// differently.
#pragma once

#include "core/api/front_end_hooks.h"
#include "core/markup/markup_hooks.h"
#include "core/prosody/prosody_hooks.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "lang/eng/preprocess/front_end_entries.h"
#include "lang/eng/preprocess/preprocessor.h"
#include "lang/eng/preprocess/tpp_dict.h"
#include "lang/eng/preprocess/user_dict_checks.h"
#include "lang/eng/sayas/pron_tags.h"
#include "lang/eng/sayas/sayas_converters.h"
#include "lang/eng/sayas/sayas_tag.h"

namespace qx::eng {

// The say-as, substitution and part-of-speech converters, and the phoneme
// tag's converters of the phonetic alphabets; the core's choice of converter
// by alphabet.
constexpr MarkupHooks EnglishMarkupHooks() {
  return MarkupHooks{
      .qxml_sayas = &qxml_sayas,
      .qxml_sub = &qxml_sub,
      .sapi5_partofsp = &sapi5_partofsp,
      .qxml_pron = &qxml_pron,
      .qxml_sampa_pron = &qxml_sampa_pron,
      .qxml_worldbet_pron = &qxml_worldbet_pron,
      .qxml_ipa_pron = &qxml_ipa_pron,
      .sapi5_pron = &sapi5_pron,
  };
}

// The preprocessor's entry and the pipeline's view of its sentence.
constexpr ProsodyHooks EnglishProsodyHooks() {
  return ProsodyHooks{
      .text_preprocessing = &EngTPP_TextPreprocessingHook,
      .read_sentence = &EngTPP_ReadSentence,
  };
}

// The front end's records and dictionaries, the language's check of a typed
// pronunciation (its phone names differ), the checks of alias texts and
// sources.
constexpr FrontEndHooks EnglishFrontEndHooks(int32_t (*check_pron_string)(char* text)) {
  return FrontEndHooks{
      .create_tpp_sent = &front_end::Create,
      .free_tpp_sent = &front_end::Free,
      .attach_user_dict = &front_end::Attach,
      .set_parenthesis_char_number = &front_end::SetParenthesis,
      .set_load_user_dic = &front_end::SetLoaded,
      .tagger_init = &Eng_Tagger_Init,
      .tagger_close = &Eng_Tagger_Close,
      .load_tpp_dict = &EngTPP_Load_TppDict,
      .unload_tpp_dict = &EngTPP_Unload_TppDict,
      .load_user_dict = &front_end::LoadUserDict,
      .unload_user_dict = &front_end::UnloadUserDict,
      .check_pron_string = check_pron_string,
      .check_target_string = &CheckTargetString,
      .check_source = &CheckSource,
  };
}

}  // namespace qx::eng
