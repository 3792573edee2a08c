// The SAPI say-as converters of postal codes (kind 'R'), fractions (kind
// 'P') and e-mail and web addresses (kind 'Q'), and the adapters through
// which the "sapi:" keys reach the converters.
#include "core/runtime/zr_clib.h"
#include "lang/eng/entities/city_state_reader.h"
#include "lang/eng/entities/url_reader.h"
#include "lang/eng/entities/url_tables.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/sayas/sayas_converters.h"
#include "lang/eng/sayas/sayas_scan.h"
#include "lang/eng/sayas/sayas_tag.h"

namespace qx::eng {

namespace {

using namespace sayas_scan;

// Seven is the length of the longest shape NetShapeAllowed compares, so an eighth token can be
// refused before it is read; the marks array adds one byte for the terminator.
constexpr int32_t kMaxNetTokens = 7;

bool IsNumberToken(const EngTPPToken& token) { return token.type == kTokenDigits && IsAllNumber(token.text) > 0; }

// The class mark of the net address token at position k (0-based) after the
// marks before it; '\0' when the token has none there.
char NetMark(const EngTPPToken& token, int32_t k, const char* marks) {
  // Words stand at even positions and separators at odd ones. An '@' counts only as the second
  // token and only after a first mark 'H', so no other first mark can open an e-mail address. At k
  // = 0 both separators fall through to the letter test below.
  if (k > 0 && token.length == 1 && token.text[0] == '@') return k == 1 && marks[0] == 'H' ? '@' : '\0';
  if (k > 0 && token.length == 1 && token.text[0] == '.') return k % 2 == 1 ? '.' : '\0';
  if (token.type != kTokenLetters) return '\0';
  if (zr_strcasecmp(token.text, "www") == 0) return 'W';
  // The order of the look-ups decides the mark of a word found in more than one table: N wins over
  // U, and U over u. ReadNet asks the same tables in the same order, so keep the two in step.
  if (BinSearchStrTable(ENGTPP_DOMAIN_NAME_NATIONAL_TBL, token.text, ENGTPP_DOMAIN_NAME_NATIONAL_TBLLEN, 'I') >= 0) {
    return 'N';
  }
  if (BinSearchStrTable(ENGTPP_DOMAIN_NAME_UNIVERSAL_TBL, token.text, ENGTPP_DOMAIN_NAME_UNIVERSAL_TBLLEN, 'I') >=
      0) {
    return 'U';
  }
  if (BinSearchStrTable(ENGTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBL, token.text, ENGTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBLLEN,
                        'I') >= 0) {
    return 'u';
  }
  if (token.length < 2) return '\0';
  // A word found in no table passes as 'H' only if it has two or more characters and TppIsLetter
  // accepts each of them; otherwise the whole address is refused.
  for (const char* p = token.text; *p != '\0'; ++p) {
    if (!TppIsLetter(*p)) return '\0';
  }
  return 'H';
}

// True when the marks equal one of the address pattern rows allowed for
// their shape and the format.
bool NetShapeAllowed(const char* marks, const char* format) {
  const int32_t n = static_cast<int32_t>(zr_strlen(marks));
  const auto row = [&](int32_t r) { return zr_strcmp(marks, ENGTPP_URL_PTN_TBL[r]) == 0; };
  const bool url = zr_strcmp(format, "url") == 0;
  const bool email = zr_strcmp(format, "email") == 0;
  if (marks[0] == 'W' && url) return (n == 5 && row(3)) || (n == 7 && (row(1) || row(2)));
  if (marks[0] == 'H' && marks[1] == '@' && email) return (n == 5 && row(6)) || (n == 7 && (row(4) || row(5)));
  if (marks[0] == 'H' && marks[1] == '.' && url) {
    return (n == 3 && row(10)) || (n == 5 && (row(8) || row(9))) || (n == 7 && row(7));
  }
  return false;
}

}  // namespace

int32_t sapi_sayas_address(char* content, char* out, int32_t outSize, char* format, char* detail,
                           char* pausetime) {
  // This test comes first because the copy below relies on it: content of 20 bytes needs an
  // outSize of at least 31.
  if (static_cast<int64_t>(zr_strlen(content)) + 10 >= outSize) return -1;
  if (format[0] == '\0') {
    // Without a format the content stays as written.
    zr_strcpy(out, content);
    return -1;
  }
  if (zr_strcmp(format, "postal") != 0 || detail[0] != '\0') return -1;
  if (!SayAsContentValid(content, outSize, pausetime)) return -1;
  char body[kSayAsBodySize] = {};
  bool first_half = false;  // a Canadian code waits for its second half
  bool refused = false;
  const char* at = content;
  EngTPPToken token;
  while (NextToken(&at, &token, kScanSapiAddress, &refused)) {
    if (refused) return -1;
    const auto length = static_cast<int32_t>(token.length);
    // After a first half nothing but a second half is accepted, and a hyphen joins the two. When
    // the check answers 1 for "K1A" and 2 for "0B1", the body becomes "K1A-0B1".
    if (first_half) {
      if (EngTPP_IsZipCode_CAN(token.text, length) != 2 || !AppendChar(body, '-') || !Append(body, token.text)) {
        return -1;
      }
      first_half = false;
    } else if (token.type == kTokenDigits && EngTPP_IsZipCode_USA(token.text, length) > 0) {
      if (!Append(body, token.text)) return -1;
    } else if (EngTPP_IsZipCode_CAN(token.text, length) == 1) {
      if (!Append(body, token.text)) return -1;
      first_half = true;
      // Skips the pause point below, which would otherwise split the two halves of one code.
      continue;
    } else {
      return -1;
    }
    if (!AtEnd(at) && !AppendPausePoint(body)) return -1;
  }
  // The loop can end without a token or after a lone first half; both are refused here.
  if (body[0] == '\0' || first_half) return -1;
  return WriteSayAsTag(out, outSize, 'R', pausetime, body) ? 1 : -1;
}

int32_t sapi_sayas_number(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime) {
  if (!NoFormatNoDetail(content, outSize, format, detail)) return -1;
  if (!SayAsContentValid(content, outSize, pausetime)) return -1;
  char body[kSayAsBodySize] = {};
  char pattern[5] = {};  // "NN/N" at most
  int32_t marks = 0;
  bool refused = false;
  const char* at = content;
  EngTPPToken token;
  const auto item_valid = [&]() {
    // marks restarts at 0 for each item but the old characters stay, so the terminator must be set
    // before comparing. After "NN/N" a following "N/N" would otherwise still carry the last N.
    pattern[marks] = '\0';
    return zr_strcmp(pattern, "N/N") == 0 || zr_strcmp(pattern, "NN/N") == 0;
  };
  // Trace of the tokens 1, 1, /, 2, 3, /, 4: the pattern grows to "NN/N" while the body becomes
  // 1+1/2, then a pause point is added and marks returns to 0; 3/4 follows as "N/N" and is checked
  // after the loop.
  while (NextToken(&at, &token, kScanFraction, &refused)) {
    if (refused || marks >= 4) return -1;
    const char previous = marks > 0 ? pattern[marks - 1] : '\0';
    // A slash counts only right after a number; a leading or doubled slash falls through to the
    // number test and ends the conversion.
    if (token.length == 1 && token.text[0] == '/' && previous == 'N') {
      pattern[marks++] = '/';
      if (!Append(body, token.text)) return -1;
      continue;
    }
    if (!IsNumberToken(token)) return -1;
    if (previous == 'N' && !AppendChar(body, '+')) return -1;  // a whole number before the fraction
    pattern[marks++] = 'N';
    if (!Append(body, token.text)) return -1;
    // The number after a slash completes an item. With more content to come it is checked now and
    // the pattern restarts; the last item is left to the check after the loop, so no pause point
    // trails the body.
    if (previous == '/' && !AtEnd(at)) {
      if (!item_valid() || !AppendPausePoint(body)) return -1;
      marks = 0;
    }
  }
  if (marks == 0 || !item_valid()) return -1;
  return WriteSayAsTag(out, outSize, 'P', pausetime, body) ? 1 : -1;
}

int32_t sapi_sayas_net(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime) {
  if (static_cast<int64_t>(zr_strlen(content)) + 10 >= outSize) return -1;
  if (detail[0] != '\0') return -1;
  if (format[0] != '\0' && zr_strcmp(format, "url") != 0 && zr_strcmp(format, "email") != 0) return -1;
  if (!SayAsContentValid(content, outSize, pausetime)) return -1;
  char body[kSayAsBodySize] = {};
  // Zeroed so that the marks form a terminated string at every step; NetShapeAllowed takes its
  // length.
  char marks[kMaxNetTokens + 1] = {};
  int32_t count = 0;
  const char* at = content;
  while (!AtEnd(at)) {
    if (count == kMaxNetTokens) return -1;
    EngTPPToken token;
    const uint32_t consumed = EngTPP_GetURL(&token, at, 0, count);
    // A step of zero bytes would leave `at` in place and the loop without an end. The span test
    // refuses a token whose text differs in length from the source it covers.
    if (consumed == 0 || token.type == kTokenEnd || token.length == 0 ||
        token.end - token.start != token.length) {
      return -1;
    }
    at += consumed;
    const char mark = NetMark(token, count, marks);
    if (mark == '\0' || !Append(body, token.text)) return -1;
    marks[count++] = mark;
  }
  if (count == 0 || !NetShapeAllowed(marks, format)) return -1;
  return WriteSayAsTag(out, outSize, 'Q', pausetime, body) ? 1 : -1;
}

int32_t sapi5_context_address(char* content, char* out, int32_t outSize, char* format, char* detail,
                              char* pausetime) {
  if (detail[0] != '\0') return -1;
  if (format[0] != '\0' && zr_strcasecmp(format, "postal") != 0) return -1;
  // The converter compares the format case-sensitively and answers -1 for an empty one, so both
  // "POSTAL" and an empty format are replaced by the exact word. It is an array because the
  // parameter is a non-const char*.
  char postal[] = "postal";
  return sapi_sayas_address(content, out, outSize, postal, detail, pausetime);
}

int32_t sapi5_context_currency(char* content, char* out, int32_t outSize, char* format, char* detail,
                               char* pausetime) {
  if (format[0] != '\0' || detail[0] != '\0') return -1;
  return sapi_sayas_currency(content, out, outSize, format, detail, pausetime);
}

int32_t sapi5_context_email(char* content, char* out, int32_t outSize, char* format, char* detail,
                            char* pausetime) {
  // Unlike the web adapter, this one refuses a format that names the type: even "email" gives -1.
  if (format[0] != '\0' || detail[0] != '\0') return -1;
  char email[] = "email";
  return sapi_sayas_net(content, out, outSize, email, detail, pausetime);
}

int32_t sapi5_context_web(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime) {
  if (detail[0] != '\0') return -1;
  if (format[0] != '\0' && zr_strcasecmp(format, "url") != 0) return -1;
  // Fixing the format to "url" limits NetShapeAllowed to the web rows, so content with an '@' is
  // refused.
  char url[] = "url";
  return sapi_sayas_net(content, out, outSize, url, detail, pausetime);
}

}  // namespace qx::eng
