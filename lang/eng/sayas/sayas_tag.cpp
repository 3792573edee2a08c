/*
 * Looks up a say-as request by its key, runs the converter in the same row, and returns 1 with
 * tagged text or -1 with the content copied through as it came. Converters call back into the
 * helpers here: they check and trim the content first, and write the finished body as a tag last.
 * Writer and reader of the pause prefix pick the bar from the kind by the same rule, so the two
 * must change together.
 */
#include "lang/eng/sayas/sayas_tag.h"

#include "core/markup/markup_state.h"
#include "core/runtime/zr_clib.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/sayas/sayas_converters.h"

namespace qx::eng {

namespace {

using Converter = int32_t (*)(char*, char*, int32_t, char*, char*, char*);

// The say-as keys in ascending order of their lower-case bytes, and their
// converters.
constexpr const char* AttributeTBL[] = {
    "qxml:duration", "sapi:address",    "sapi:currency", "sapi:date",      "sapi:email",     "sapi:number",
    "sapi:phone",    "sapi:time",       "sapi:web",      "ssml:cardinal",  "ssml:characters", "ssml:date",
    "ssml:ordinal",  "ssml:telephone",  "ssml:time",     "vxml:boolean",   "vxml:currency",  "vxml:date",
    "vxml:digits",   "vxml:number",     "vxml:phone",    "vxml:time",
};
constexpr int32_t ENGTPP_ATTRIBUTE_TBLLEN = 22;
static_assert(sizeof AttributeTBL / sizeof AttributeTBL[0] == ENGTPP_ATTRIBUTE_TBLLEN);

// Row n serves key n of the table above. The assertion counts only the keys, so a converter left
// out here would shift the pairing and leave a null entry at the end.
constexpr Converter QXMLfunctionTBL[ENGTPP_ATTRIBUTE_TBLLEN] = {
    qxml_sayas_duration,     // qxml:duration
    sapi5_context_address,   // sapi:address
    sapi5_context_currency,  // sapi:currency
    sapi5_context_date,      // sapi:date
    sapi5_context_email,     // sapi:email
    sapi5_context_number,    // sapi:number
    sapi5_context_phone,     // sapi:phone
    sapi5_context_time,      // sapi:time
    sapi5_context_web,       // sapi:web
    ssml_sayas_cardinal,     // ssml:cardinal
    ssml_sayas_characters,   // ssml:characters
    ssml_sayas_date,         // ssml:date
    ssml_sayas_ordinal,      // ssml:ordinal
    ssml_sayas_telephone,    // ssml:telephone
    ssml_sayas_time,         // ssml:time
    vxml_sayas_boolean,      // vxml:boolean
    vxml_sayas_currency,     // vxml:currency
    vxml_sayas_date,         // vxml:date
    vxml_sayas_digits,       // vxml:digits
    vxml_sayas_number,       // vxml:number
    vxml_sayas_phone,        // vxml:phone
    vxml_sayas_time,         // vxml:time
};

void CopyContent(const char* content, char* out, int32_t outSize) {
  if (outSize <= 0) return;
  const uint32_t length = zr_strlen(content);
  // Keeps at most outSize - 1 bytes: "hello" into 4 bytes gives "hel" and its terminator.
  const uint32_t kept = length < static_cast<uint32_t>(outSize - 1) ? length : static_cast<uint32_t>(outSize - 1);
  zr_memmove(out, content, kept);
  out[kept] = '\0';
}

int32_t Decline(const char* content, char* out, int32_t outSize) {
  CopyContent(content, out, outSize);
  return -1;
}

}  // namespace

int32_t qxml_sayas(char* content, char* out, int32_t outSize, char* interpretAs, char* format, char* detail,
                   char* pausetime, void* /*sentence*/) {
  if (interpretAs == nullptr || interpretAs[0] == '\0') return Decline(content, out, outSize);
  const int32_t row = BinSearchStrTable(AttributeTBL, interpretAs, ENGTPP_ATTRIBUTE_TBLLEN, 'I');
  if (row < 0) return Decline(content, out, outSize);
  // The converter trims content in place; keep the request as given for a decline.
  char original[kSayAsBodySize * 3];
  // Refused before the copy, since 1536 bytes or more would overrun the buffer.
  if (zr_strlen(content) >= sizeof original) return Decline(content, out, outSize);
  zr_strcpy(original, content);
  if (QXMLfunctionTBL[row](content, out, outSize, format, detail, pausetime) >= 0) return 1;
  // A converter may already have written some tags into out when it fails; copying the original
  // over them removes that partial result.
  return Decline(original, out, outSize);
}

bool SayAsPauseTimeValid(const char* pausetime) {
  if (pausetime == nullptr || pausetime[0] == '\0') return true;
  int32_t value = 0;
  for (const char* p = pausetime; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + (*p - '0');
    // Tested after each digit, so value never passes 655359 and a long digit string cannot
    // overflow it.
    if (value > kSayAsMaxPause) return false;
  }
  return true;
}

bool SayAsContentValid(char* content, int32_t outSize, const char* pausetime) {
  // Measured before trimming, so outer blanks count towards the length.
  if (static_cast<int64_t>(zr_strlen(content)) + 10 >= outSize) return false;
  if (!SayAsPauseTimeValid(pausetime)) return false;
  if (HasSayAsMarker(content)) return false;
  StrTrimming(content);
  return content[0] != '\0';
}

bool AppendSayAsTag(char* out, int32_t outSize, char kind, const char* pausetime, const char* body) {
  const int64_t used = zr_strlen(out);
  const int64_t body_length = zr_strlen(body);
  const bool prefix = pausetime != nullptr && pausetime[0] != '\0';
  const int64_t prefix_length = prefix ? static_cast<int64_t>(zr_strlen(pausetime)) + 2 : 0;
  if (body_length + 10 >= outSize) return false;
  // The strict bound leaves a byte for the terminator. Body "5" with pause "200" in an empty out
  // takes 5 + 5 + 1 + 5 = 16 bytes, so outSize must be at least 17.
  if (used + kSayAsOpenLength + prefix_length + body_length + kSayAsCloseLength >= outSize) return false;
  char* at = out + used;
  *at++ = '<';
  *at++ = SayAsMarker[0];
  *at++ = SayAsMarker[1];
  *at++ = kind;
  *at++ = '>';
  if (prefix) {
    // Spelled characters may include '|' itself, so kind 'D' needs a bar that its body cannot
    // hold.
    const char bar = kind == 'D' ? kSayAsPauseBarD : kSayAsPauseBar;
    *at++ = bar;
    for (const char* p = pausetime; *p != '\0'; ++p) *at++ = *p;
    *at++ = bar;
  }
  for (const char* p = body; *p != '\0'; ++p) *at++ = *p;
  *at++ = '<';
  *at++ = '/';
  *at++ = SayAsMarker[0];
  *at++ = SayAsMarker[1];
  *at++ = '>';
  *at = '\0';
  return true;
}

bool WriteSayAsTag(char* out, int32_t outSize, char kind, const char* pausetime, const char* body) {
  if (outSize <= 0) return false;
  const char keep = out[0];
  out[0] = '\0';
  // The append writes nothing until its size checks pass, so putting back the first byte restores
  // out completely.
  if (AppendSayAsTag(out, outSize, kind, pausetime, body)) return true;
  out[0] = keep;
  return false;
}

int32_t ReadSayAsPausePrefix(const char* text, char kind, int32_t* pause) {
  const char bar = kind == 'D' ? kSayAsPauseBarD : kSayAsPauseBar;
  *pause = 0;
  if (text[0] != bar) return 0;
  int32_t digits = 0;
  int32_t value = 0;
  while (text[1 + digits] >= '0' && text[1 + digits] <= '9') {
    // A sixth digit is malformed, which also keeps value at 99999 or less.
    if (digits == kSayAsMaxPauseDigits) return -1;
    value = value * 10 + (text[1 + digits] - '0');
    ++digits;
  }
  if (digits == 0 || text[1 + digits] != bar || value > kSayAsMaxPause) return -1;
  *pause = value;
  // The digits and both bars: "|250|" gives 5, with 250 in *pause.
  return digits + 2;
}

}  // namespace qx::eng
