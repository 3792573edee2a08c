// The Korean say-as converters of the markup: the say-as tag's content,
// checked and normalised, rewritten as in-text say-as elements
//   "<say-as type=" KIND ">" content "</say-as>"
// that the preprocessor reads later. Every converter answers 1 with the
// replacement text in out (possibly empty, possibly several elements), or -1
// with the content (less its leading blanks) copied unchanged into out; what
// it writes, the terminating NUL included, stays within `capacity` bytes, and
// a content whose replacement does not fit is refused.
#pragma once

#include <cstdint>

namespace qx::kor {

// The language table's say-as hook: `interpretAs` looked up without regard to
// case among the converter keys; `record` is the call's preprocessor record
// (not used by any conversion). Absent attributes are empty strings.
int32_t qxml_sayas(char* content, char* out, int32_t capacity, char* interpretAs, char* format, char* detail,
                   char* pausetime, void* record);

// The converters behind the keys ("ssml:...", "qxml:...", "vxml:...").
int32_t qxml_new_sayas_date(char* content, char* out, int32_t capacity, char* format, char* detail);
int32_t qxml_new_sayas_time(char* content, char* out, int32_t capacity, char* format, char* detail);
int32_t qxml_new_sayas_duration(char* content, char* out, int32_t capacity, char* format, char* detail);
int32_t qxml_new_sayas_telephone(char* content, char* out, int32_t capacity, char* format, char* detail);
int32_t qxml_new_sayas_characters(char* content, char* out, int32_t capacity, char* format, char* detail);
int32_t qxml_new_sayas_cardinal(char* content, char* out, int32_t capacity, char* format, char* detail);
int32_t qxml_new_sayas_ordinal(char* content, char* out, int32_t capacity, char* format, char* detail);
int32_t qxml_new_sayas_qxml_number(char* content, char* out, int32_t capacity, char* format, char* detail,
                                   char* pausetime);
int32_t qxml_new_sayas_qxml_number_phone(char* content, char* out, int32_t capacity, char* format, char* detail,
                                         char* pausetime);
int32_t qxml_new_sayas_qxml_letter(char* content, char* out, int32_t capacity, char* format, char* detail,
                                   char* pausetime);
int32_t qxml_new_sayas_qxml_carnum(char* content, char* out, int32_t capacity, char* format, char* detail);
int32_t qxml_new_sayas_vxml_boolean(char* content, char* out, int32_t capacity, char* format, char* detail);
int32_t qxml_new_sayas_vxml_date(char* content, char* out, int32_t capacity, char* format, char* detail);
int32_t qxml_new_sayas_vxml_digits(char* content, char* out, int32_t capacity, char* format, char* detail);
int32_t qxml_new_sayas_vxml_currency(char* content, char* out, int32_t capacity, char* format, char* detail);
int32_t qxml_new_sayas_vxml_number(char* content, char* out, int32_t capacity, char* format, char* detail);
int32_t qxml_new_sayas_vxml_phone(char* content, char* out, int32_t capacity, char* format, char* detail);
int32_t qxml_new_sayas_vxml_time(char* content, char* out, int32_t capacity, char* format, char* detail);

// The SAPI keys: the format turned into the name of the converter behind.
int32_t sapi5_context_date(char* content, char* out, int32_t capacity, char* format);
int32_t sapi5_context_time(char* content, char* out, int32_t capacity, char* format);
int32_t sapi5_context_number(char* content, char* out, int32_t capacity, char* format);
int32_t sapi5_context_phone(char* content, char* out, int32_t capacity, char* format);
int32_t sapi5_context_currency(char* content, char* out, int32_t capacity, char* format);
int32_t sapi5_context_address(char* content, char* out, int32_t capacity, char* format);
int32_t sapi5_context_web(char* content, char* out, int32_t capacity, char* format);
int32_t sapi5_context_email(char* content, char* out, int32_t capacity, char* format);

int32_t vxml_sayas_date(char* content, char* out, int32_t capacity, const char* name);
int32_t vxml_sayas_time(char* content, char* out, int32_t capacity, const char* name);
int32_t vxml_sayas_number(char* content, char* out, int32_t capacity, const char* name);
int32_t vxml_sayas_telephone(char* content, char* out, int32_t capacity);
int32_t vxml_sayas_currency(char* content, char* out, int32_t capacity);
int32_t vxml_sayas_address(char* content, char* out, int32_t capacity);
int32_t vxml_sayas_net(char* content, char* out, int32_t capacity);

// Older converters kept beside the others (no key leads to them).
int32_t vxml_sayas_sub(char* content, char* out, int32_t capacity);
int32_t vxml_sayas_name(char* content, char* out, int32_t capacity);
int32_t vxml_sayas_measure(char* content, char* out, int32_t capacity);
int32_t vxml_sayas_duration(char* content, char* out, int32_t capacity, const char* format);

// Skips non-digits, then copies at most `width` digits into `digits` (NUL
// terminated; room for width + 1 bytes) and stores their value (saturating
// at 999999); the bytes skipped and copied.
int32_t GetNum(const char* text, int32_t* value, char* digits, int32_t width);
// The telephone-keypad digit of a Latin letter, '0' for anything else.
char GetEngToTelNum(char letter);

}  // namespace qx::kor
