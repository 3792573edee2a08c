// Web addresses, e-mail addresses and dotted numbers read part by part:
// every part between separators as an English word or digit by digit, the
// separators spoken (쩜, 슬래시, 앳 ...). A URL longer than a sentence record
// holds sets the record's URL-continues flag, and the next sentence goes on
// reading it.
#include <cstring>
#include <strings.h>

#include "lang/kor/preprocess/inserters.h"
#include "lang/kor/preprocess/recognisers.h"
#include "lang/kor/preprocess/token_scanner.h"
#include "lang/kor/preprocess/urls.h"

namespace qx::kor {

// clang-format off
const char* const URL_SKIP[] = {"http://", "mailto:", "ftp://", "gopher://", "news://", "nntp://", "telnet://",
                                "wais://", "file://", "prospero://", kStringListEnd};
// A last host part found here is enough after one dot, so "abc.com" can be taken as an address
// without a '/' or an '@'.
const char* const URL_Domain[] = {"arts", "com", "edu", "firm", "gov", "info", "int", "mil", "net", "nom", "org",
                                  "rec", "shop", "web", kStringListEnd};
// These short endings count only when the host has two dots or more: "abc.co.kr" passes on "kr",
// while "abc.kr" has one dot and is declined.
const char* const URL_Nation_Domain[] = {
    "ac", "ad", "ae", "af", "ag", "ai", "al", "am", "an", "ao", "aq", "ar", "as", "at", "au", "aw", "az",
    "ba", "bb", "bd", "be", "bf", "bg", "bh", "bi", "bj", "bm", "bn", "bo", "br", "bs", "bt", "bv", "bw",
    "by", "bz", "ca", "cc", "cd", "cf", "cg", "ch", "ci", "ck", "cl", "cm", "cn", "co", "cr", "cs", "cu",
    "cv", "cx", "cy", "cz", "de", "dj", "dk", "dm", "do", "dz", "ec", "ee", "eg", "eh", "er", "es", "et",
    "eu", "fi", "fj", "fk", "fm", "fo", "fr", "fx", "ga", "gb", "gd", "ge", "gf", "gh", "gi", "gl", "gm",
    "gn", "gp", "gq", "gr", "gs", "gt", "gu", "gw", "gy", "hk", "hm", "hn", "hr", "ht", "hu", "id", "ie",
    "il", "in", "io", "iq", "ir", "is", "it", "jm", "jo", "jp", "ke", "kg", "kh", "ki", "km", "kn", "kp",
    "kr", "kw", "ky", "kz", "la", "lb", "lc", "li", "lk", "lr", "ls", "lt", "lu", "lv", "ly", "ma", "mc",
    "md", "mg", "mh", "mk", "ml", "mm", "mn", "mo", "mp", "mq", "mr", "ms", "mt", "mu", "mv", "mw", "mx",
    "my", "mz", "na", "nc", "ne", "nf", "ng", "ni", "nl", "no", "np", "nr", "nt", "nu", "nz", "om", "pa",
    "pe", "pf", "pg", "ph", "pk", "pl", "pm", "pn", "pr", "ps", "pt", "pw", "py", "qa", "re", "ro", "ru",
    "rw", "sa", "sb", "sc", "sd", "se", "sg", "sh", "si", "sj", "sk", "sl", "sm", "sn", "so", "sr", "st",
    "su", "sv", "sy", "sz", "tc", "td", "tf", "tg", "th", "tj", "tk", "tl", "tm", "tn", "to", "tp", "tr",
    "tt", "tv", "tw", "tz", "ua", "ug", "uk", "um", "us", "uy", "uz", "va", "vc", "ve", "vg", "vi", "vn",
    "vu", "wf", "ws", "ye", "yt", "yu", "za", "zm", "zw", kStringListEnd};
// clang-format on

namespace {

// A part ends at one of these. Those that SeparatorReading has no word for, such as ':', '-' and
// '?', still split the text but are passed over in silence.
const char szUrlSym[] = {'/', ':', '@', '-', '_', '?', '&', '.', '~', '\xFF', '\0'};

// Digits take this code and letters the one above it, so a part before '@' uses 23 and 24 and
// other parts use 26 and 27.
constexpr uint16_t kCodeDigitsBeforeAt = 23;
constexpr uint16_t kCodeDigits = 26;
constexpr uint16_t kCodeSeparator = 29;
constexpr int32_t kMaxHostParts = 5;
constexpr int32_t kPartSize = 32;

// One part of the token and the separator after it (0 at the end).
struct Part {
  char text[kPartSize] = {};
  char separator = 0;
  // Nonzero for a part of digits; KorTPP_IsUrl uses it to tell dotted numbers from names.
  int32_t all_digits = 0;
  int32_t bytes = 0;  // covered in the token, the separator included
};

Part NextPart(const char* p) {
  Part part;
  char stop = 0;
  part.bytes = KorTPP_GetURL(p, part.text, szUrlSym, &stop, &part.all_digits);
  part.separator = stop;
  // The reading loops move on by `bytes`, so a result of zero or less before the end of the text
  // would leave them on the same spot for ever.
  if (part.bytes <= 0 && *p != '\0') {
    // A part longer than a part holds: cut it there.
    part.bytes = 1;
  }
  return part;
}

// A two-byte character of another type is refused outright. A negative type falls through to the
// one-byte test, where 'E' and 'N' are accepted.
bool IsLetterOrDigit(const char* text) {
  const int32_t type = CodeTypeAt(text);
  if (type == kCodeWideLetter || type == kCodeWideDigit) return true;
  if (type >= 0) return false;
  const char c = GetPrepCode(text[0]);
  return c == 'E' || c == 'N';
}

// Null means that the separator has no spoken form, which InsertURL treats as success and not as a
// failure.
const char* SeparatorReading(char separator) {
  switch (separator) {
    case '.': return "\xC2\xC0" /* 쩜 */;
    case '/': return "\xBD\xBD\xB7\xA1\xBD\xC3" /* 슬래시 */;
    case '@': return "\xBE\xDC" /* 앳 */;
    case '&': return "\xBE\xD8\xB5\xE5" /* 앤드 */;
    case '~': return "\xC6\xBF\xB5\xE5" /* 틸드 */;
    case '_': return "\xBE\xF0\xB4\xF5\xB9\xD9" /* 언더바 */;
    default: return nullptr;
  }
}

// The search gives an index, so 0 is a hit on the first entry and a negative value is a miss.
bool EndsWithCi(const char* const* list, const char* text) { return IsStr_i(list, text) >= 0; }

// Reads the token's parts from `p` up to `end`.
int32_t ReadParts(const char* p, const char* end, int32_t offset, KortppStruct* record, bool before_at) {
  while (p < end && *p != '\0') {
    const Part part = NextPart(p);
    if (InsertURL(part.text, part.separator, offset, record, kReadUrl, before_at && part.separator != 0) == 0) {
      return 0;
    }
    // Cleared after the write, because the part that ends in '@' still belongs to the side before
    // it.
    if (part.separator == '@') before_at = false;
    p += part.bytes;
  }
  return 1;
}

}  // namespace

// Works through the part run by run: a user dictionary entry first, then a run of digits, then a
// run of letters, and other bytes are stepped over unread. The separator comes last.
int32_t InsertURL(const char* part, char separator, int32_t offset, KortppStruct* record, int32_t reading_type,
                  bool before_at) {
  if (CloseWord(record, -1) == 0) return 0;
  const uint16_t code = before_at ? kCodeDigitsBeforeAt : kCodeDigits;
  for (const char* p = part; *p != '\0';) {
    // A positive result is the number of bytes the entry covers, a negative one means no entry,
    // and 0 stops the reading. The lookup is made where a run starts, so in "abc12" it is tried at
    // "abc12" and at "12" but not at "bc12".
    const int16_t user = KorTPP_IsUserDict(p, offset, record, 1, 1, -1, 0);
    if (user == 0) return 0;
    if (user > 0) {
      p += user;
      continue;
    }
    char run[kTokenOutSize];
    if (*p >= '0' && *p <= '9') {
      const int32_t n = GetEojeolSameType(p, run, kScanDigits, nullptr, nullptr);
      if (n <= 0 || InsertSplitNum(run, offset, record, reading_type, code, 0, 0) == 0) return 0;
      p += n;
      continue;
    }
    if (GetPrepCode(*p) == 'E') {
      const int32_t n = GetEojeolSameType(p, run, kScanEnglish, nullptr, nullptr);
      if (n <= 0) return 0;
      // The run alone, for the English-word reader.
      char letters[kTokenOutSize];
      int32_t k = 0;
      // Copies letters up to the first byte of another kind. Since `p` then moves by `k` and not
      // by `n`, whatever else the scan took is left for the next round.
      while (k < n && k < kTokenOutSize - 1 && GetPrepCode(p[k]) == 'E') {
        letters[k] = p[k];
        ++k;
      }
      letters[k] = '\0';
      const int16_t read = KorTPP_IsEngDict(letters, offset, record, reading_type, code + 1, 0);
      if (read == 0) return 0;
      // A negative result means that the word reader has no entry, and the letters go to
      // InsertSplitEng instead.
      if (read < 0 && InsertSplitEng(letters, record, offset, 'E', reading_type, code + 1) == 0) return 0;
      p += k > 0 ? k : 1;
      continue;
    }
    ++p;
  }
  // A comma is written as a mark, whereas the separators below are spoken as words.
  if (separator == ',') return Insert1Syllable(",", offset, record, ',', reading_type, kCodeMark) == 0 ? 0 : 1;
  const char* reading = SeparatorReading(separator);
  if (reading == nullptr) return 1;
  if (CloseWord(record, -1) == 0) return 0;
  return InsertEojeol(reading, offset, record, '*', reading_type, kCodeSeparator) > 0 ? 1 : 0;
}

// Returns the bytes taken from `text`, kDecline when the text is not read as an address, or 0 when
// a write was refused or `after_end` is set. A scheme or a continued URL is read straight through;
// anything else must first pass the host tests.
int16_t KorTPP_IsUrl(const char* text, int32_t offset, KortppStruct* record, int32_t continuing, int32_t after_end) {
  // A continued URL may resume at a symbol such as '/', so the test of its first character is left
  // out.
  if (continuing == 0 && !IsLetterOrDigit(text)) return kDecline;
  if (after_end != 0) return 0;
  char token[kTokenUrlOutSize];
  // `length` counts bytes of `text` and is used for the span and the result; `end` below bounds
  // the copy in `token`.
  const int32_t length = GetEojeolSameType(text, token, kScanUrl, nullptr, nullptr);
  if (length <= 0 || token[0] == '\0') return kDecline;
  // Taken before anything is written, so that CompleteSpan can cover the words this call adds.
  const int32_t w = record->word_count;
  const char* end = token + std::strlen(token);
  const bool address = std::strchr(token, '@') != nullptr;
  const char* scheme_end = nullptr;
  for (const char* const* scheme = URL_SKIP; std::strcmp(*scheme, kStringListEnd) != 0; ++scheme) {
    const size_t n = std::strlen(*scheme);
    if (strncasecmp(token, *scheme, n) == 0) scheme_end = token + n;
  }
  if (scheme_end != nullptr || continuing != 0) {
    const char* from = scheme_end != nullptr ? scheme_end : token;
    if (ReadParts(from, end, offset, record, address) == 0) return 0;
  } else {
    // The host: at most five parts, up to a '/' after two dots.
    Part parts[kMaxHostParts];
    int32_t count = 0;
    int32_t dots = 0;
    // Set by an '@', or by a '/' that passes the test below. It lets a host through without a
    // known ending, as in "kim@abc".
    bool marked = false;
    bool at = false;
    const char* host_end = token;
    for (const char* p = token; count < kMaxHostParts && p < end;) {
      parts[count] = NextPart(p);
      const Part& part = parts[count];
      ++count;
      p += part.bytes;
      host_end = p;
      if (part.separator == '.') ++dots;
      if (part.separator == '@') {
        at = true;
        marked = true;
      }
      if (part.separator == '/') {
        if (dots <= 1 && !at) return kDecline;
        marked = true;
        break;
      }
      if (part.separator == 0) break;
    }
    bool digits = count > 2 && std::strlen(parts[0].text) > 2;
    bool all_dots = true;
    for (int32_t k = 0; k < count; ++k) {
      digits = digits && parts[k].all_digits != 0 && parts[k].text[0] != '\0';
      // The last part's separator is left out, as it is the end of the token or the '/' that
      // closed the host.
      if (k + 1 < count) all_dots = all_dots && parts[k].separator == '.';
    }
    bool dotted = false;
    if (digits) {
      if (all_dots) {
        dotted = true;
      } else {
        // Digits joined by something other than dots, as in "123-456-7890", lose the mark and so
        // find no ground for acceptance below.
        marked = false;
      }
    } else if (std::strlen(parts[count - 1].text) < 2 && !marked) {
      return kDecline;
    }
    const char* last = parts[count - 1].text;
    const bool accepted = count >= 2 && ((dots >= 2 && EndsWithCi(URL_Nation_Domain, last)) ||
                                         (dots >= 1 && EndsWithCi(URL_Domain, last)) || marked || dotted);
    // Nothing has been written to the record up to here, so declining leaves it as it was.
    if (!accepted) return kDecline;
    // Read the host, with the user dictionary offered the rest of it first.
    const int32_t host_length = static_cast<int32_t>(host_end - token);
    char host[kTokenUrlOutSize];
    // The copy ends with the host, which keeps a dictionary entry from matching on into the path.
    std::memcpy(host, token, static_cast<size_t>(host_length));
    host[host_length] = '\0';
    bool before_at = address;
    const char* p = token;
    for (int32_t k = 0; k < count; ++k) {
      if (CloseWord(record, -1) == 0) return 0;
      // The lookup sees the whole rest of the host, so an entry may span separators, such as
      // "abc.com". InsertURL is given one part at a time and cannot match across them.
      const int16_t user = KorTPP_IsUserDict(host + (p - token), offset, record, 8, 1, -1, 0);
      if (user == 0) return 0;
      if (user > 0) {
        // Skip the parts the entry covers; read what it leaves of the last.
        const char* covered_end = p + user;
        while (k < count) {
          const char* text_end = p + std::strlen(parts[k].text);
          const char* part_end = p + parts[k].bytes;
          const char separator = parts[k].separator;
          if (separator == '@') before_at = false;
          p = part_end;
          ++k;
          if (part_end <= covered_end) continue;
          char rest[kPartSize] = {};
          // When the entry ends exactly where the part's text does, `rest` stays empty and
          // InsertURL speaks just the separator.
          if (covered_end < text_end) {
            const auto n = static_cast<size_t>(text_end - covered_end);
            std::memcpy(rest, host + (covered_end - token), n < sizeof rest ? n : sizeof rest - 1);
          }
          if (InsertURL(rest, separator, offset, record, kReadUrl, before_at) == 0) return 0;
          break;
        }
        // The inner loop has already moved `k` to the next unread part, so this offsets the step
        // of the outer loop.
        --k;
        continue;
      }
      if (InsertURL(parts[k].text, parts[k].separator, offset, record, kReadUrl, before_at) == 0) return 0;
      if (parts[k].separator == '@') before_at = false;
      p += parts[k].bytes;
    }
    // Goes on after the host with the path or the parts beyond the fifth; when the host was the
    // whole token there is nothing to do.
    if (ReadParts(host_end, end, offset, record, before_at) == 0) return 0;
  }
  CompleteSpan(record, w, length);
  const char* next = text + length;
  // The character after the token could still belong to the URL, so the next call is to resume
  // there with `continuing` set.
  if (IsLetterOrDigit(next) || IsUrlStartSymbol(next) != 0) record->url_continues = 1;
  return static_cast<int16_t>(length);
}

}  // namespace qx::kor
