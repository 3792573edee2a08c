#include "lang/cfr/preprocess/url_reader.h"

#include <cstring>
#include <iterator>

#include "core/markup/markup_state.h"
#include "core/runtime/zr_clib.h"
#include "lang/cfr/analysis/tagger.h"
#include "lang/cfr/preprocess/lookback.h"
#include "lang/cfr/preprocess/number_reading.h"
#include "lang/cfr/preprocess/tpp_record.h"
#include "lang/cfr/preprocess/url_writer.h"

namespace qx::cfr {

const char* const CFRTPP_PROTOCOL_TBL[] = {"FILE",  "FTP",  "GIT",  "GOPHER", "HTTP", "HTTPS",  "IRC",
                                           "MAILTO", "NEWS", "NNTP", "PROSPERO", "RSYNC", "SFTP", "SMB",
                                           "SSH",   "SVN",  "TELNET", "WAIS", "WWW"};
const int32_t CFRTPP_PROTOCOL_TBLLEN = 19;

const char* const CFRTPP_DOMAIN_NAME_UNIVERSAL_TBL[] = {"arts", "com", "edu", "firm", "gov", "info", "int",
                                                        "mil",  "net", "nom", "org",  "rec", "shop", "web"};
const int32_t CFRTPP_DOMAIN_NAME_UNIVERSAL_TBLLEN = 14;

const char* const CFRTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBL[] = {"ac", "co", "go", "ne", "or", "re"};
const int32_t CFRTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBLLEN = 6;

const char* const CFRTPP_DOMAIN_NAME_NATIONAL_TBL[] = {
    "ac", "ad", "ae", "af", "ag", "ai", "al", "am", "an", "ao", "aq", "ar", "as", "at", "au", "aw", "az", "ba",
    "bb", "bd", "be", "bf", "bg", "bh", "bi", "bj", "bm", "bn", "bo", "br", "bs", "bt", "bv", "bw", "by", "bz",
    "ca", "cc", "cd", "cf", "cg", "ch", "ci", "ck", "cl", "cm", "cn", "co", "cr", "cs", "cu", "cv", "cx", "cy",
    "cz", "de", "dj", "dk", "dm", "do", "dz", "ec", "ee", "eg", "eh", "er", "es", "et", "fi", "fj", "fk", "fm",
    "fo", "fr", "fx", "ga", "gd", "ge", "gf", "gg", "gh", "gi", "gl", "gm", "gn", "gp", "gq", "gr", "gs", "gt",
    "gu", "gw", "gy", "hk", "hm", "hn", "hr", "ht", "hu", "id", "ie", "il", "im", "in", "io", "iq", "ir", "is",
    "it", "je", "jm", "jo", "jp", "ke", "kg", "kh", "ki", "km", "kn", "kp", "kr", "kw", "ky", "kz", "la", "lb",
    "lc", "li", "lk", "lr", "ls", "lt", "lu", "lv", "ly", "ma", "mc", "md", "mg", "mh", "mk", "ml", "mm", "mn",
    "mo", "mp", "mq", "mr", "ms", "mt", "mu", "mv", "mw", "mx", "my", "mz", "na", "nc", "ne", "nf", "ng", "ni",
    "nl", "no", "np", "nr", "nt", "nu", "nz", "om", "pa", "pe", "pf", "pg", "ph", "pk", "pl", "pm", "pn", "pr",
    "pt", "pw", "py", "qa", "re", "ro", "ru", "rw", "sa", "sb", "sc", "sd", "se", "sg", "sh", "si", "sj", "sk",
    "sl", "sm", "sn", "so", "sr", "st", "su", "sv", "sy", "sz", "tc", "td", "tf", "tg", "th", "tj", "tk", "tm",
    "tn", "to", "tp", "tr", "tt", "tv", "tw", "tz", "ua", "ug", "uk", "um", "us", "uy", "uz", "va", "vc", "ve",
    "vg", "vi", "vn", "vu", "wf", "ws", "ye", "yt", "yu", "za", "zm", "zr", "zw"};
const int32_t CFRTPP_DOMAIN_NAME_NATIONAL_TBLLEN = 247;

// "H@H.N" is an address at a country-code domain ("jean@exemple.fr");
// "H@H.H" and "H@H.H.H" at any other top-level domain ("jean@exemple.quebec"):
// after an '@' the last word is a domain whatever it is. An address's user
// part may have two words ("marie.tremblay@videotron.ca"), and a site a
// country-code domain straight after its name ("www.lapresse.ca",
// "radio-canada.ca"). A government's address has a name more before its
// province's and its country's codes ("info@ville.quebec.qc.ca",
// "www.ville.quebec.qc.ca"), and is written without its "www" as often
// ("ville.quebec.qc.ca", "mamairie.gouv.qc.ca").
const char* const CFRTPP_URL_PTN_TBL[] = {"D.D.D.D", "W.H.H.N", "W.H.U.N", "W.H.U",   "H@H.H.N", "H@H.U.N", "H@H.H.H",
                                          "H@H.U",   "H@H.N",   "H@H.H",   "H.H.U.N", "H.H.U",   "H.U.N",   "H.U",
                                          "W.H.N",   "H.H@H.N", "H.H@H.U", "H.H@H.H", "H.H.N",   "H.N",     "H.H.H",
                                          "H.H",     "H@H.H.H.N", "W.H.H.H.N", "H.H.H.N"};
const int32_t CFRTPP_URL_PTN_TBLLEN = static_cast<int32_t>(std::size(CFRTPP_URL_PTN_TBL));

namespace {

// The signs a URL path may hold.
constexpr const char kPathSigns[] = ";/?:@&=+$,-_.!~*#\\%";

bool IsAsciiAlnum(uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsWhite(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsPointCode(const char* text) {
  return static_cast<uint8_t>(text[0]) == static_cast<uint8_t>(MarkupPointCode[0]) &&
         static_cast<uint8_t>(text[1]) == static_cast<uint8_t>(MarkupPointCode[1]);
}
// White space, the end of the text or the markup point code.
bool EndsUrl(const char* text) { return text[0] == '\0' || IsWhite(static_cast<uint8_t>(text[0])) || IsPointCode(text); }

bool IsOneByte(const CFrTPPToken& token, char c) { return token.length == 1 && token.text[0] == c; }

// The protocols spelled out rather than read as words.
bool IsSpelledProtocol(const char* name) {
  for (const char* spelled : {"FTP", "HTTP", "HTTPS", "IRC", "NNTP", "SFTP", "SMB", "SSH", "SVN", "WWW"}) {
    if (std::strcmp(name, spelled) == 0) return true;
  }
  return false;
}

void CopyText(char* out, size_t size, const char* text) {
  const size_t n = strnlen(text, size - 1);
  std::memcpy(out, text, n);
  out[n] = '\0';
}

// A candidate from a URL token.
CFrTPPTppStr Candidate(const CFrTPPToken& token, char kind, char letter, const char* reading) {
  CFrTPPTppStr item{};
  item.blanks = static_cast<int32_t>(token.blanks);
  item.start = token.start;
  item.end = token.end;
  item.text_length = static_cast<int32_t>(token.length);
  item.type = static_cast<uint8_t>(token.type);
  item.kind = static_cast<uint8_t>(kind);
  item.second_letter = static_cast<uint8_t>(letter);
  CopyText(item.text, sizeof item.text, token.text);
  if (reading != nullptr) CopyText(item.reading, sizeof item.reading, reading);
  return item;
}

// The protocol pair: the protocol (its table form as text) and its
// separator. Returns the bytes of both (blanks before the protocol
// included), or 0.
uint32_t CFrTPP_IsURL_Protocol(CFrTPPTppStr pair[2], const char* text, uint32_t offset) {
  CFrTPPToken name{};
  const uint32_t used = CFrTPP_GetURL(&name, text, offset, 0);
  if (used == 0 || name.type != kTokenLetters) return 0;
  const int32_t row = BinSearchStrTable_CFR(CFRTPP_PROTOCOL_TBL, name.text, CFRTPP_PROTOCOL_TBLLEN, 'I');
  if (row < 0) return 0;
  CFrTPPToken separator{};
  const uint32_t more = GetEojeolSameType(&separator, text + used, offset + used, kModeUrl);
  if (more == 0 || separator.blanks != 0) return 0;
  const char* protocol = CFRTPP_PROTOCOL_TBL[row];
  const bool colon_only = std::strcmp(protocol, "MAILTO") == 0 || std::strcmp(protocol, "NEWS") == 0;
  if (std::strcmp(separator.text, "://") != 0 && !(colon_only && std::strcmp(separator.text, ":") == 0)) return 0;
  pair[0] = Candidate(name, 'P', IsSpelledProtocol(protocol) ? 'S' : 'D', protocol);
  CopyText(pair[0].text, sizeof pair[0].text, protocol);
  pair[1] = Candidate(separator, ':', 'D', nullptr);
  return used + more;
}

// The port pair after a URL that ends at `text`: a glued ':', said, and a
// glued digit run, read as a cardinal. Returns their bytes, or 0 (the pair cleared).
uint32_t CFrTPP_IsURL_PortNum(CFrTPPTppStr pair[2], const char* text, uint32_t offset) {
  pair[0] = CFrTPPTppStr{};
  pair[1] = CFrTPPTppStr{};
  CFrTPPToken colon{};
  const uint32_t used = CFrTPP_GetURL(&colon, text, offset, 1);
  if (used == 0 || !IsOneByte(colon, ':')) return 0;
  CFrTPPToken digits{};
  const uint32_t more = CFrTPP_GetURL(&digits, text + used, offset + used, 1);
  if (more == 0 || digits.type != kTokenNumber) return 0;
  pair[0] = Candidate(colon, ':', 'S', nullptr);
  pair[1] = Candidate(digits, 'D', 'D', nullptr);
  Convert2Cardinal(pair[1].reading, sizeof pair[1].reading, digits.text, kGenderNone);
  return used + more;
}

// Writes the host candidates and the port. 1, 0 when the record filled up.
int32_t CFrTPP_URL_Insert2Sent(CFrTPPSent* record, const CFrTPPTppStrList& list, const CFrTPPTppStr port[2]) {
  if (list.count < 1) return 1;
  uint32_t start = list.items[list.count - 1].end;
  for (int32_t i = 0; i < list.count; ++i) {
    if (list.items[i].second_letter != 'a') {
      start = list.items[i].start;
      break;
    }
  }
  const uint32_t end = list.items[list.count - 1].end;
  for (int32_t i = 0; i < list.count; ++i) {
    const CFrTPPTppStr& item = list.items[i];
    if (item.second_letter == 'a') continue;
    const char letter = item.kind == 'N' || item.kind == 'W' || item.second_letter == 'u' ? 'S' : 'D';
    const char* words = item.reading[0] != '\0' ? item.reading : item.text;
    if (InsertURL2Sent(record, words, start, end, 0, letter) == 0) return 0;
  }
  // The port's colon is said before its number, as after a protocol's host
  // ("localhost:631", "10.0.0.1:8080").
  if (port[1].text_length > 0 &&
      (InsertString2Sent(record, "deux points", port[0].start, port[0].end, 'S', 'D', kCategoryUrl) == 0 ||
       InsertString2Sent(record, port[1].reading, port[1].start, port[1].end, 'D', 'D', kCategoryUrl) == 0)) {
    return 0;
  }
  return 1;
}

// The pattern lengths of a family: the family is set by the first kinds.
struct Family {
  int32_t lengths[3];
};

bool FamilyOf(const CFrTPPTppStrList& list, Family* family, bool* ip) {
  *ip = false;
  if (list.count < 1) return false;
  const uint8_t first = list.items[0].kind;
  const uint8_t second = list.count >= 2 ? list.items[1].kind : 0;
  if (first == 'D') {
    *ip = true;
    *family = Family{{7, 0, 0}};
  } else if (first == 'W') {
    *family = Family{{9, 7, 5}};
  } else if (first == 'H' && second == '@') {
    *family = Family{{9, 7, 5}};
  } else if (first == 'H' && second == '.') {
    *family = Family{{7, 5, 3}};
  } else {
    return false;
  }
  return true;
}

// Whether the candidate's text is letters only.
bool AllLetters(const CFrTPPTppStr& item) {
  if (item.text[0] == '\0') return false;
  for (const char* c = item.text; *c != '\0'; ++c) {
    if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z'))) return false;
  }
  return true;
}

bool KindsMatch(const CFrTPPTppStrList& list, int32_t n) {
  char kinds[kMaxUrlHostCandidates + 1] = {};
  for (int32_t i = 0; i < n; ++i) kinds[i] = static_cast<char>(list.items[i].kind);
  // Names joined by points with no domain at their end ("media.types",
  // "Mono.Addins.Gui"): words of letters only, whose points are said.
  if (n >= 3 && kinds[0] == 'H' && kinds[n - 1] == 'H' && std::strchr(kinds, '@') == nullptr) {
    for (int32_t i = 0; i < n; i += 2) {
      if (!AllLetters(list.items[i])) return false;
    }
  }
  for (int32_t row = 0; row < CFRTPP_URL_PTN_TBLLEN; ++row) {
    if (std::strcmp(CFRTPP_URL_PTN_TBL[row], kinds) == 0) return true;
  }
  return false;
}

// The host candidates' texts joined, each of at most three characters.
bool JoinedIsIPAddress(const CFrTPPTppStrList& list, int32_t n) {
  char joined[64] = {};
  size_t used = 0;
  for (int32_t i = 0; i < n; ++i) {
    const size_t length = std::strlen(list.items[i].text);
    if (length > 3) return false;
    std::memcpy(joined + used, list.items[i].text, length);
    used += length;
  }
  joined[used] = '\0';
  return CFrTPP_IsIPAddress(joined) != 0;
}

// Takes over the user-dictionary word that ends right before the position
// (and a '.' after it) as the first candidates. Returns how many it took.
int32_t TakeOverDictionaryWord(CFrTPPSent* record, CFrTPPTppStrList* list, const char* text, uint32_t offset) {
  if (record->word_count < 1 || offset == 0) return 0;
  const CFrTPPWord& last_word = record->words[record->word_count - 1];
  if (last_word.category != kCategoryUserDict) return 0;
  CFrTPPToken last{};
  CFrTPPToken before{};
  const char* sentence = text - offset;
  const int32_t found = GetPrevWordTokens(&last, &before, sentence, offset, kModeUrl);
  if (found < 1 || last.end != offset) return 0;
  const auto word_token = [&](const CFrTPPToken& t) {
    return (t.type == kTokenLetters || t.type == kTokenNumber) && t.end == last_word.end;
  };
  if (found == 2 && IsOneByte(last, '.') && word_token(before)) {
    list->items[0] = Candidate(before, 'H', 'a', nullptr);
    list->items[1] = Candidate(last, '.', 'S', nullptr);
    return 2;
  }
  if (word_token(last)) {
    list->items[0] = Candidate(last, 'H', 'a', nullptr);
    return 1;
  }
  return 0;
}

// Gathers the host candidates from `text` (the place after the protocol or
// the position), starting at candidate `list->count`.
void GatherHost(CFrTPPTppStrList* list, const char* text, uint32_t offset) {
  uint32_t at = 0;
  int32_t digit_runs = 0;
  while (list->count < kMaxUrlHostCandidates) {
    const int32_t index = list->count;
    CFrTPPToken token{};
    const uint32_t used = CFrTPP_GetURL(&token, text + at, offset + at, index);
    if (used == 0 || token.type == kTokenBreak || token.type == kTokenEnd) return;
    const char* after = text + at + used;
    const CFrTPPTppStr* previous = index > 0 ? &list->items[index - 1] : nullptr;
    CFrTPPTppStr item{};
    if (token.type == kTokenSigns) {
      if (index == 0 || token.length != 1) return;
      const char sign = token.text[0];
      if (sign == '.') {
        if (index % 2 == 0) return;
        const uint8_t letter = previous->second_letter;
        if (letter != 'A' && letter != 'D' && letter != 'u') return;
        if (previous->kind == 'N' && EndsUrl(after)) return;
        item = Candidate(token, '.', 'S', nullptr);
      } else if (sign == '@') {
        const bool user = index == 1 || (index == 3 && list->items[1].kind == '.' && list->items[0].kind == 'H');
        if (!user || previous->kind != 'H') return;
        item = Candidate(token, '@', 'S', nullptr);
      } else {
        return;  // ':' and '/' end the host part, any other sign the URL
      }
    } else if (token.type == kTokenNumber) {
      if (digit_runs >= 4) return;
      ++digit_runs;
      item = Candidate(token, 'D', 'D', nullptr);
    } else if (token.type == kTokenLetters) {
      int32_t row = -1;
      if ((index == 0 || index == 2) && *after == '@') {
        // The user part of an e-mail address is a name, even one that is
        // also a domain ("info@exemple.ca").
        item = Candidate(token, 'H', 'A', token.text);
      } else if (zr_strcasecmp(token.text, "www") == 0) {
        item = Candidate(token, 'W', 'A', nullptr);
      } else if (CFrTPP_IsURL_NationalBNDDetection(after) != 0 &&
                 (row = BinSearchStrTable_CFR(CFRTPP_DOMAIN_NAME_NATIONAL_TBL, token.text,
                                              CFRTPP_DOMAIN_NAME_NATIONAL_TBLLEN, 'I')) >= 0) {
        item = Candidate(token, 'N', 'A', CFRTPP_DOMAIN_NAME_NATIONAL_TBL[row]);
      } else if ((row = BinSearchStrTable_CFR(CFRTPP_DOMAIN_NAME_UNIVERSAL_TBL, token.text,
                                              CFRTPP_DOMAIN_NAME_UNIVERSAL_TBLLEN, 'I')) >= 0) {
        item = Candidate(token, 'U', 'A', CFRTPP_DOMAIN_NAME_UNIVERSAL_TBL[row]);
      } else if ((row = BinSearchStrTable_CFR(CFRTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBL, token.text,
                                              CFRTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBLLEN, 'I')) >= 0) {
        item = Candidate(token, 'U', 'u', CFRTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBL[row]);
      } else if (token.length >= 2) {
        item = Candidate(token, 'H', 'A', token.text);
      } else {
        return;
      }
    } else {
      return;
    }
    list->items[list->count++] = item;
    at += used;
  }
}

// Reads URL tokens from `text` + `at` up to white space, a token that is no
// URL text, the end or the next '/' (written, setting the URL-continues
// flag), at most kMaxUrlStepBytes bytes. Returns the position reached.
//
// A token whose words do not fit is taken back whole. When tokens before it
// were read in this step, the step ends before it, so that the next sentence
// goes on from there: failing the whole step would only make the next
// sentence, which starts with this same step, fail again. *full is set only
// when the first token of the step did not fit.
uint32_t ReadUrlPath(CFrTPPSent* record, const char* text, uint32_t offset, uint32_t at, bool slash_only, bool* full) {
  const uint32_t from = at;
  while (at - from < kMaxUrlStepBytes) {
    if (EndsUrl(text + at)) break;
    CFrTPPToken token{};
    const uint32_t used = CFrTPP_GetURL(&token, text + at, offset + at, 1);
    if (used == 0 || token.type == kTokenEnd) break;
    const bool slash = IsOneByte(token, '/');
    if (!slash && slash_only) break;
    // A '.' before white space or the end closes the sentence, not the URL:
    // it is left to the sentence end, as after a country code.
    if (IsOneByte(token, '.') && EndsUrl(text + at + used)) break;
    // So does a comma or a semicolon before white space: the sentence's own
    // ("http://weitz.de/cl-ppcre/, ce qui").
    if ((IsOneByte(token, ',') || IsOneByte(token, ';')) && EndsUrl(text + at + used)) break;
    if (token.type == kTokenSigns && std::strchr(kPathSigns, token.text[0]) == nullptr) break;
    const int16_t words_before = record->word_count;
    if (InsertURL2Sent(record, token.text, token.start, token.end, 0, 'D') == 0) {
      for (int32_t w = words_before; w < record->word_count && w < kCfrMaxWords; ++w) ClearWord(record, w);
      record->word_count = words_before;
      if (words_before > 0) record->consumed = record->words[words_before - 1].end;
      *full = at == from;
      return at;
    }
    at += used;
    if (slash) {
      record->url_continues = 1;
      break;
    }
  }
  return at;
}

}  // namespace

uint32_t CFrTPP_GetURL(CFrTPPToken* token, const char* text, uint32_t offset, int32_t index) {
  if (token == nullptr) return 0;
  *token = CFrTPPToken{};
  token->start = offset;
  token->end = offset;
  if (text == nullptr) {
    token->type = kTokenEnd;
    return 0;
  }
  const auto* s = reinterpret_cast<const uint8_t*>(text);
  size_t i = 0;
  if (index == 0) {
    uint32_t line_feeds = 0;
    while (IsWhite(s[i])) {
      if (s[i] == '\n') ++line_feeds;
      ++i;
    }
    token->blanks = static_cast<uint32_t>(i);
    token->start = offset + token->blanks;
    token->end = token->start;
    token->consumed = static_cast<uint32_t>(i);
    if (line_feeds >= 2) {
      token->type = kTokenBreak;
      return token->consumed;
    }
    if (line_feeds == 1) token->newline = 1;
    if (s[i] == 0) {
      token->type = kTokenEnd;
      return token->consumed;
    }
  } else if (EndsUrl(text)) {
    return 0;
  }
  size_t n = 0;
  bool digits_only = true;
  while (n < static_cast<size_t>(kCfrMaxTokenText)) {
    const uint8_t c = s[i];
    if (IsAsciiAlnum(c)) {
      if (c > '9') digits_only = false;
    } else if ((c == '-' || c == '_') && n > 0 && (IsAsciiAlnum(s[i + 1]) || s[i + 1] == 0)) {
      digits_only = false;
    } else {
      break;
    }
    token->text[n++] = static_cast<char>(c);
    ++i;
  }
  if (n == 0) {
    token->text[n++] = static_cast<char>(s[i]);
    ++i;
    token->type = kTokenSigns;
  } else {
    token->type = digits_only ? kTokenNumber : kTokenLetters;
  }
  token->text[n] = '\0';
  token->length = static_cast<uint32_t>(n);
  token->end = token->start + token->length;
  token->consumed = static_cast<uint32_t>(i);
  return token->consumed;
}

int32_t CFrTPP_IsURL_NationalBNDDetection(const char* text) {
  if (text == nullptr) return 1;
  if (text[0] == '/' || text[0] == ':' || EndsUrl(text)) return 1;
  return text[0] == '.' && EndsUrl(text + 1) ? 1 : 0;
}

int32_t CFrTPP_IsIPAddress(const char* text) {
  if (text == nullptr) return 0;
  int32_t groups = 0;
  const char* p = text;
  for (;;) {
    int32_t digits = 0;
    int32_t value = 0;
    while (*p >= '0' && *p <= '9') {
      if (++digits > 3) return 0;
      value = value * 10 + (*p - '0');
      ++p;
    }
    if (digits == 0 || value > 255) return 0;
    ++groups;
    if (*p == '\0') return groups == 4 ? 1 : 0;
    if (*p != '.' || groups == 4) return 0;
    ++p;
  }
}

int32_t CFrTPP_IsURLPattern(const CFrTPPTppStrList* list, int32_t has_pattern, int32_t ip_allowed) {
  if (has_pattern != 0) return 1;
  if (ip_allowed == 0 || list == nullptr) return 0;
  const int32_t count = list->count < 0 ? 0 : (list->count > kCfrCandidateCapacity ? kCfrCandidateCapacity : list->count);
  char joined[kCfrCandidateCapacity * 3 + 1] = {};
  size_t used = 0;
  for (int32_t i = 0; i < count; ++i) {
    const size_t length = strnlen(list->items[i].text, sizeof list->items[i].text);
    if (length > 3) return 0;
    std::memcpy(joined + used, list->items[i].text, length);
    used += length;
  }
  joined[used] = '\0';
  return CFrTPP_IsIPAddress(joined);
}

int32_t CFrTPP_IsURL_Protocol_Insert2Sent(CFrTPPSent* record, const char* text, uint32_t offset, uint32_t consumed,
                                          int32_t slash_only) {
  if (record == nullptr || text == nullptr) return 0;
  bool full = false;
  const uint32_t at = ReadUrlPath(record, text, offset, consumed, slash_only != 0, &full);
  return full ? 0 : static_cast<int32_t>(at);
}

int32_t CFrTPP_IsURLContinue(CFrTPPSent* record, const char* text, uint32_t offset) {
  if (record == nullptr) return -1;
  record->url_continues = 0;
  if (text == nullptr) return -1;
  bool full = false;
  const uint32_t read = ReadUrlPath(record, text, offset, 0, false, &full);
  if (full) return 0;
  return read > 0 ? static_cast<int32_t>(read) : -1;
}

int32_t CFrTPP_IsURL(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset) {
  if (record == nullptr || text == nullptr || record->candidates == nullptr) return -1;
  CFrTPPTppStrList* list = record->candidates.get();
  ResetCandidates(list);

  CFrTPPTppStr protocol[2] = {};
  const uint32_t protocol_bytes = CFrTPP_IsURL_Protocol(protocol, text, offset);
  uint32_t host_at = protocol_bytes;
  if (protocol_bytes == 0) {
    const uint32_t blanks = token != nullptr ? token->blanks : 1;
    if (blanks == 0) list->count = TakeOverDictionaryWord(record, list, text, offset);
  }
  GatherHost(list, text + host_at, offset + host_at);

  if (protocol_bytes > 0) {
    if (InsertWord2Sent(record, protocol[0].text, protocol[0].start, protocol[0].end, 'A',
                        static_cast<char>(protocol[0].second_letter), kCategoryUrl) == 0 ||
        InsertURL2Sent(record, protocol[1].text, protocol[1].start, protocol[1].end, 0, 'D') == 0) {
      return 0;
    }
  }

  Family family{};
  bool ip = false;
  if (FamilyOf(*list, &family, &ip)) {
    const int32_t shortest = family.lengths[2] != 0 ? family.lengths[2] : (family.lengths[1] != 0 ? family.lengths[1] : family.lengths[0]);
    for (int32_t n = list->count; n >= shortest; --n) {
      if (n != family.lengths[0] && n != family.lengths[1] && n != family.lengths[2]) continue;
      if (!KindsMatch(*list, n)) continue;
      const CFrTPPTppStr& last = list->items[n - 1];
      const uint32_t url_end = last.end - offset;
      CFrTPPTppStr port[2] = {};
      const uint32_t port_bytes = CFrTPP_IsURL_PortNum(port, text + url_end, last.end);
      if (ip && !((protocol_bytes > 0 || port_bytes > 0) && JoinedIsIPAddress(*list, n))) continue;
      list->count = n;
      if (CFrTPP_URL_Insert2Sent(record, *list, port) == 0) return 0;
      return CFrTPP_IsURL_Protocol_Insert2Sent(record, text, offset, url_end + port_bytes, 1);
    }
  }
  if (protocol_bytes == 0) return -1;
  return CFrTPP_IsURL_Protocol_Insert2Sent(record, text, offset, protocol_bytes, 0);
}

}  // namespace qx::cfr
