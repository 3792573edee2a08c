// The say-as converters: each checks a request's content and rewrites it as
// say-as tags (sayas_tag.h). Result 1 with the tags in out, or -1 (the driver
// then copies the content unchanged).
#pragma once

#include <cstdint>

namespace qx::eng {

// "ssml:cardinal", kind 'E': format the decimal-point character, detail the
// grouping character.
int32_t ssml_sayas_cardinal(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime);
// "ssml:characters", kind 'D', in chunks of at most 98 weight; detail the
// group sizes.
int32_t ssml_sayas_characters(char* content, char* out, int32_t outSize, char* format, char* detail,
                              char* pausetime);

// "ssml:ordinal", kind 'F': numbers, one ordinal each.
int32_t ssml_sayas_ordinal(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime);
// "ssml:telephone", kind 'C': format empty or a country code (checked, not
// written); letters become their keypad digits.
int32_t ssml_sayas_telephone(char* content, char* out, int32_t outSize, char* format, char* detail,
                             char* pausetime);
// "ssml:date" (and "sapi:date" with detail "SAPI"), kind 'A': format the
// field order; the body is always month "/" day "/" year.
int32_t ssml_sayas_date(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime);
// "ssml:time", kind 'B': format empty, "hms12" or "hms24".
int32_t ssml_sayas_time(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime);

// "vxml:boolean", kind 'G': the words TRUE and FALSE.
int32_t vxml_sayas_boolean(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime);
// "vxml:digits", kind 'I': digit runs.
int32_t vxml_sayas_digits(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime);
// "vxml:number", kind 'K': numbers, each with an optional sign.
int32_t vxml_sayas_number(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime);
// "vxml:date", kind 'H': digit groups of 2, 4, 6 or 8 and '?' groups.
int32_t vxml_sayas_date(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime);
// "vxml:phone", kind 'L': digit groups, each optionally with "x" and an
// extension.
int32_t vxml_sayas_phone(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime);
// "vxml:currency", kind 'J': a three-letter currency code, then its amount.
int32_t vxml_sayas_currency(char* content, char* out, int32_t outSize, char* format, char* detail,
                            char* pausetime);
// "vxml:time", kind 'M': four digits hhmm, each optionally marked a, p, h
// (24-hour) or ?.
int32_t vxml_sayas_time(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime);
// "qxml:duration", kind 'V': format the field order ("H" to "HMS"); the body
// is always hours ":" minutes ":" seconds.
int32_t qxml_sayas_duration(char* content, char* out, int32_t outSize, char* format, char* detail,
                            char* pausetime);

// SAPI converters: times (kind 'N': h:m, h:m:s or h|m|s), currency (kind
// 'O': a code or a currency sign, then the amount), postal codes (kind 'R':
// format "postal"), fractions (kind 'P') and net addresses (kind 'Q': format
// "url" or "email").
int32_t sapi_sayas_time(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime);
int32_t sapi_sayas_currency(char* content, char* out, int32_t outSize, char* format, char* detail,
                            char* pausetime);
int32_t sapi_sayas_address(char* content, char* out, int32_t outSize, char* format, char* detail,
                           char* pausetime);
int32_t sapi_sayas_number(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime);
int32_t sapi_sayas_net(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime);

// The SAPI adapters: check format and detail and call a converter.
int32_t sapi5_context_address(char* content, char* out, int32_t outSize, char* format, char* detail,
                              char* pausetime);
int32_t sapi5_context_currency(char* content, char* out, int32_t outSize, char* format, char* detail,
                               char* pausetime);
int32_t sapi5_context_date(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime);
int32_t sapi5_context_email(char* content, char* out, int32_t outSize, char* format, char* detail,
                            char* pausetime);
int32_t sapi5_context_number(char* content, char* out, int32_t outSize, char* format, char* detail,
                             char* pausetime);
int32_t sapi5_context_phone(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime);
// SAPI's minute and second marks (5' 30") become the vertical-bar style.
int32_t sapi5_context_time(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime);
int32_t sapi5_context_web(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime);

// The substitution tag, kind 'S': the alias in place of the content.
int32_t qxml_sub(char* content, char* out, int32_t outSize, char* alias, char* pos);

}  // namespace qx::eng
