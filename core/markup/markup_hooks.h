// What a language brings to the input filter and the markup: the
// special-code table of the filter's first step and the routines it may
// replace with its own of the same contract (that step, the phoneme,
// substitution and part-of-speech tag handlers, the phoneme tag's alphabet
// dispatch), and the converters of its front end that the content tags hand
// their contents to. The language table points at a MarkupHooks whose members
// the language sets; every other member keeps the core's.
#pragma once

#include <cstdint>

#include "core/markup/markup_handlers.h"
#include "core/markup/text_filter.h"
#include "core/runtime/language.h"

namespace qx {

// The converters of a language front end (the say-as, substitution,
// part-of-speech and pronunciation tags hand their contents to them). Every
// converter writes its replacement text into `out` (capacity bytes, NUL
// terminated) and answers 1; a converter that declines answers -1 with the
// content copied unchanged into out. The texts are writable: converters trim
// their arguments in place.
using SayAsConverter = int32_t (*)(char* content, char* out, int32_t capacity, char* interpretAs,
                                   char* format, char* detail, char* pausetime, void* sentence);
using SubstitutionConverter = int32_t (*)(char* content, char* out, int32_t capacity, char* alias,
                                          char* pos);
using PartOfSpeechConverter = int32_t (*)(char* part, char* content, char* out, int32_t capacity);
using PronunciationConverter = int32_t (*)(char* ph, char* content, char* out, int32_t capacity);

struct MarkupHooks {
  // The special-code table the filter's first step replaces symbols by:
  // rows sorted by code.
  const Sp2BCodeEntry* special_codes = Sp2BCode;
  int32_t special_code_count = kSp2BCodeRows;
  // The filter's first step (special_code_filtering).
  TextFilter special_code_filtering = &::special_code_filtering;
  // Whether two bytes form one character, for the character positions the
  // input filter counts and for its first step (Is2BytesCode).
  decltype(&::Is2BytesCode) is_2bytes_code = &::Is2BytesCode;
  // No byte below this one begins a two-byte character under is_2bytes_code,
  // so the filter and the character map pass over runs of lower bytes
  // without asking it (0: it is asked at every byte). The core's rule
  // starts a character only at 0xA1 or more.
  uint8_t lowest_two_byte_lead = 0xA1;
  // is_2bytes_code holds exactly where the byte is lowest_two_byte_lead or
  // more and a byte other than NUL follows it, so that the character map is
  // built without asking it.
  bool two_bytes_by_lead = false;
  // The tag handlers of the phoneme tag, of both substitution tags (pattern
  // 17, or 21 for the old say-as substitution) and of the part-of-speech tag.
  QXMLHandler process_qxml_phoneme_tags = &::process_qxml_phoneme_tags;
  decltype(&::process_qxml_sub_tags_common) process_qxml_sub_tags_common = &::process_qxml_sub_tags_common;
  QXMLHandler process_qxml_partofsp_tags = &::process_qxml_partofsp_tags;
  // The phoneme tag's converter by alphabet (qxml_phoneme_convert).
  decltype(&::qxml_phoneme_convert) qxml_phoneme_convert = &::qxml_phoneme_convert;

  // The front end's converters; null where the language has none yet (the
  // markup then speaks the tag's content as written, as when a converter
  // declines).
  SayAsConverter qxml_sayas = nullptr;
  SubstitutionConverter qxml_sub = nullptr;
  PartOfSpeechConverter sapi5_partofsp = nullptr;
  PronunciationConverter qxml_pron = nullptr;           // "x-cmu"
  PronunciationConverter qxml_sampa_pron = nullptr;     // "x-ntsampa", "x-tasampa"
  PronunciationConverter qxml_worldbet_pron = nullptr;  // "x-worldbet", "x-sampa"
  PronunciationConverter qxml_ipa_pron = nullptr;       // "ipa" and no alphabet
  PronunciationConverter sapi5_pron = nullptr;          // "x-sapi"
};

// The core's own routines.
inline constexpr MarkupHooks kCoreMarkupHooks{};

// The language's markup hooks, or the core's when it has none.
inline const MarkupHooks& CurrentMarkupHooks() {
  const MarkupHooks* hooks = CurrentLanguage().markup_hooks;
  return hooks != nullptr ? *hooks : kCoreMarkupHooks;
}

}  // namespace qx
