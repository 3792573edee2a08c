// Helpers shared by the say-as converters that read their content token by
// token: the next token, bounded appends to a body, and the checks that open
// a converter which takes neither format nor detail.
#pragma once

#include <cstdint>

#include "core/runtime/zr_clib.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/tpp_records.h"
#include "lang/eng/sayas/sayas_tag.h"

namespace qx::eng::sayas_scan {

// The next token of the content; false at its end. A token that is not the
// whole run it consumed (cut at the token length, or normalised) is refused:
// a converter copies token texts.
inline bool NextToken(const char** at, EngTPPToken* token, int32_t mode, bool* refused) {
  const uint32_t consumed = GetEojeolSameType(token, *at, 0, mode, nullptr);
  if (consumed == 0 || token->type == kTokenEnd) return false;
  *at += consumed;
  if (token->end - token->start != token->length || token->length >= static_cast<uint32_t>(kTokenMaxLength)) {
    *refused = true;
  }
  return true;
}

// True when only blanks are left at `at`.
inline bool AtEnd(const char* at) {
  while (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r') ++at;
  return *at == '\0';
}

// Appends text to a body of kSayAsBodySize bytes; false when it would not fit.
inline bool Append(char* body, const char* text) {
  const uint32_t used = zr_strlen(body);
  if (used + zr_strlen(text) >= static_cast<uint32_t>(kSayAsBodySize)) return false;
  zr_strcpy(body + used, text);
  return true;
}

inline bool AppendChar(char* body, char c) {
  const char text[2] = {c, '\0'};
  return Append(body, text);
}

inline bool AppendPausePoint(char* body) { return AppendChar(body, kSayAsPausePoint); }

// The content leaves room for a tag, and neither format nor detail is given.
inline bool NoFormatNoDetail(const char* content, int32_t outSize, const char* format, const char* detail) {
  return static_cast<int64_t>(zr_strlen(content)) + 10 < outSize && format[0] == '\0' && detail[0] == '\0';
}

}  // namespace qx::eng::sayas_scan
