// The French say-as converters of the markup. A say-as tag's content is
// checked against the syntax of its interpret-as key, normalised (decimal
// comma, day/month/year dates, hours:minutes:seconds) and rewritten as one
// in-text say-as tag
//   "<" 0xA1 0xDD kind ">" [ "|" pause "|" ] text "</" 0xA1 0xDD ">"
// that the French preprocessor reads later; inside the text a double quote
// separates groups. Every converter answers 1 with the tag in out, or -1
// (out then holds nothing meaningful); what it writes, the terminating NUL
// included, stays within `capacity` bytes, and a text that would not fit is
// refused rather than cut. Content, format and detail are writable: the
// converters trim them in place. A null attribute counts as empty.
#pragma once

#include <cstdint>

namespace qx::cfr {

// The language table's say-as hook: `interpretAs` looked up without regard to
// case among the converter keys. 1 with the tag in out; otherwise (empty or
// unknown key, or a refusal) the content as it was given copied into out
// (cut to the capacity) and -1. `sentence` is not used.
int32_t qxml_sayas(char* content, char* out, int32_t capacity, char* interpretAs, char* format, char* detail,
                   char* pausetime, void* sentence);

// "ssml:cardinal", kind 'E': format the decimal-point character, detail the
// grouping character; the decimal point is written as ','.
int32_t ssml_sayas_cardinal(char* content, char* out, int32_t capacity, char* format, char* detail,
                            char* pausetime);
// "ssml:characters", kind 'D': letters, digits and ASCII punctuation in
// chunks of at most 98 weight, each chunk a tag of its own; detail the group
// sizes (pause points between the groups).
int32_t ssml_sayas_characters(char* content, char* out, int32_t capacity, char* format, char* detail,
                              char* pausetime);
// "ssml:date", kind 'A': format the field order (empty: "DMY"), detail empty
// or "SAPI" (two- or four-digit years only); written day/month/year, "N"
// for a missing field.
int32_t ssml_sayas_date(char* content, char* out, int32_t capacity, char* format, char* detail, char* pausetime);
// "ssml:ordinal", kind 'F': numbers.
int32_t ssml_sayas_ordinal(char* content, char* out, int32_t capacity, char* format, char* detail,
                           char* pausetime);
// "ssml:telephone", kind 'C': groups joined with '-', letters as keypad
// digits; format a country code.
int32_t ssml_sayas_telephone(char* content, char* out, int32_t capacity, char* format, char* detail,
                             char* pausetime);
// "ssml:time", kind 'B': format empty, "hms12" or "hms24".
int32_t ssml_sayas_time(char* content, char* out, int32_t capacity, char* format, char* detail, char* pausetime);
// "qxml:duration", kind 'U': format the field order (empty: "HMS"); written
// hours:minutes:seconds, "N" for a missing field.
int32_t qxml_sayas_duration(char* content, char* out, int32_t capacity, char* format, char* detail,
                            char* pausetime);

// The VoiceXML converters: booleans ('G'), currency code and amount ('J'),
// dates of digit groups and '?' ('H'), digit runs ('I'), signed numbers
// ('K'), telephone numbers with extensions ('L'), hhmm times with markers
// ('M').
int32_t vxml_sayas_boolean(char* content, char* out, int32_t capacity, char* format, char* detail,
                           char* pausetime);
int32_t vxml_sayas_currency(char* content, char* out, int32_t capacity, char* format, char* detail,
                            char* pausetime);
int32_t vxml_sayas_date(char* content, char* out, int32_t capacity, char* format, char* detail, char* pausetime);
int32_t vxml_sayas_digits(char* content, char* out, int32_t capacity, char* format, char* detail,
                          char* pausetime);
int32_t vxml_sayas_number(char* content, char* out, int32_t capacity, char* format, char* detail,
                          char* pausetime);
int32_t vxml_sayas_phone(char* content, char* out, int32_t capacity, char* format, char* detail, char* pausetime);
int32_t vxml_sayas_time(char* content, char* out, int32_t capacity, char* format, char* detail, char* pausetime);

// The SAPI converters: postal codes ('R', format empty or "postal"),
// fractions ('P'), currency with codes or signs ('O'), times of ':' or '|'
// groups ('N'), e-mail and web addresses ('Q', format "email" or "url").
int32_t sapi_sayas_address(char* content, char* out, int32_t capacity, char* format, char* detail,
                           char* pausetime);
int32_t sapi_sayas_number(char* content, char* out, int32_t capacity, char* format, char* detail,
                          char* pausetime);
int32_t sapi_sayas_currency(char* content, char* out, int32_t capacity, char* format, char* detail,
                            char* pausetime);
int32_t sapi_sayas_time(char* content, char* out, int32_t capacity, char* format, char* detail, char* pausetime);
int32_t sapi_sayas_net(char* content, char* out, int32_t capacity, char* format, char* detail, char* pausetime);

// The SAPI keys: the SAPI format and detail checked, then the converter
// behind them called.
int32_t sapi5_context_address(char* content, char* out, int32_t capacity, char* format, char* detail,
                              char* pausetime);
int32_t sapi5_context_currency(char* content, char* out, int32_t capacity, char* format, char* detail,
                               char* pausetime);
int32_t sapi5_context_date(char* content, char* out, int32_t capacity, char* format, char* detail,
                           char* pausetime);
int32_t sapi5_context_email(char* content, char* out, int32_t capacity, char* format, char* detail,
                            char* pausetime);
int32_t sapi5_context_number(char* content, char* out, int32_t capacity, char* format, char* detail,
                             char* pausetime);
int32_t sapi5_context_phone(char* content, char* out, int32_t capacity, char* format, char* detail,
                            char* pausetime);
// SAPI's minute and second marks (5' 30") become the vertical-bar form
// (00|05| 30) first.
int32_t sapi5_context_time(char* content, char* out, int32_t capacity, char* format, char* detail,
                           char* pausetime);
int32_t sapi5_context_web(char* content, char* out, int32_t capacity, char* format, char* detail,
                          char* pausetime);

}  // namespace qx::cfr
