#include "lang/cfr/preprocess/url_writer.h"

#include <algorithm>
#include <cstring>

#include "lang/cfr/preprocess/french_words.h"
#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_record.h"
#include "lang/cfr/preprocess/tpp_tables.h"
#include "lang/cfr/preprocess/tpp_utils.h"
#include "lang/cfr/preprocess/user_dict.h"

namespace qx::cfr {

namespace {

// The signs whose names a URL reading speaks.
constexpr const char kUrlSigns[] = ";/?:@&=+$,-_.!~*#";

const char* UrlSignName(char sign) {
  if (sign == '\0' || std::strchr(kUrlSigns, sign) == nullptr) return nullptr;
  const int32_t row =
      BinSearchCharMapTable(CFRTPP_SPECIAL_CHAR_TBL, static_cast<uint8_t>(sign), CFRTPP_SPECIAL_CHAR_TBLLEN);
  return row >= 0 ? CFRTPP_SPECIAL_CHAR_TBL[row].name : nullptr;
}

}  // namespace

int32_t InsertURL2Sent(CFrTPPSent* record, const char* text, uint32_t start, uint32_t end, int32_t /*ignored*/,
                       char letter) {
  if (record == nullptr) return 0;
  if (text == nullptr) return 0;
  const auto length = static_cast<int32_t>(std::strlen(text));
  // The user-dictionary recogniser carries the end in 16 bits; a span that
  // does not fit there keeps the entry's own end.
  const int16_t user_end = end <= 0x7FFF ? static_cast<int16_t>(end) : 0;
  uint32_t at = 0;
  while (text[at] != '\0') {
    const int32_t taken = CFrTPP_IsUserDic(record, text + at, start, user_end);
    if (taken == 0) return 0;
    if (taken > 0) {
      at += static_cast<uint32_t>(taken);
      continue;
    }
    CFrTPPToken token{};
    const uint32_t used = GetEojeolSameType(&token, text + at, start + at, kModeUrl);
    if (used == 0) break;
    int32_t written = 1;
    if (token.length == 0) {
      // blanks alone: nothing to say
    } else if (token.type == kTokenLetters) {
      // A short word is spelled, and so are capitals the same word alone
      // has spelled ("CGI" of "CGI.pm"; not "README" of "README.Debian");
      // each other one is read with the letter given, whatever came before
      // it.
      const bool capitals =
          std::all_of(token.text, token.text + token.length, [](char c) { return c >= 'A' && c <= 'Z'; });
      const bool named = capitals && CFRTPP_NamesCapitalsBeforeDigits(token.text, static_cast<size_t>(token.length));
      // The article or preposition inside a place's name joined by hyphens
      // is said as a word ("riviere-du-loup", "ile-de-la-madeleine"), not
      // spelled as a code of two letters is ("qc").
      const bool hyphened = (at > 0 && text[at - 1] == '-') || text[at + used] == '-';
      const bool linking = hyphened && token.length == 2 &&
                           (std::strcmp(token.text, "de") == 0 || std::strcmp(token.text, "du") == 0 ||
                            std::strcmp(token.text, "la") == 0 || std::strcmp(token.text, "le") == 0 ||
                            std::strcmp(token.text, "en") == 0 || std::strcmp(token.text, "au") == 0);
      const char second = (token.length < 3 && !linking) || named ? 'S' : letter;
      written = InsertWord2Sent(record, token.text, start, end, 'A', second, kCategoryUrl);
    } else if (token.type == kTokenNumber) {
      char digits[256] = {};
      Convert2Digit(digits, sizeof digits, token.text);
      written = InsertString2Sent(record, digits, start, end, 'D', 'D', kCategoryUrl);
    } else if (std::strcmp(token.text, "://") == 0) {
      written = InsertString2Sent(record, "deux points barre oblique barre oblique", start, end, 'S', 'D',
                                  kCategoryUrl);
    } else if (const char* name = UrlSignName(token.text[0])) {
      written = InsertString2Sent(record, name, start, end, 'S', 'D', kCategoryUrl);
    }
    if (written == 0) return 0;
    at += used;
  }
  return length;
}

}  // namespace qx::cfr
