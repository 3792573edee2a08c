// The URL, e-mail and IP address reader. Its elements (at most 9) are kept
// in the sentence's candidate list: class_letter is the element's kind ('H'
// host word, 'W' www, 'U' generic domain, 'u' second-level form, 'N' country
// code, 'D' digits, 'S' a sign, 'a' a word written before the reader
// started), reader_flag the letter mode it is written with ('S' spelled,
// 'D' as it reads), `expansion` its spoken text.
#include "lang/eng/entities/url_reader.h"

#include <cstring>

#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/word_tests.h"
#include "lang/eng/entities/url_tables.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/preprocessor.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/token_helpers.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/word_writers.h"

namespace qx::eng {
namespace {

// Room for a mail address of a dotted user name and a host of several
// words ("first.last@lists.example.debian.org").
constexpr int32_t kMaxUrlElements = kTppStrListCapacity - 1;
constexpr const char* kUrlSigns = ";/?:@&=+$,-_.!~*#\\%";

bool IsAsciiAlnum(uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsUrlWhite(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsPointCode(const char* p) { return static_cast<uint8_t>(p[0]) == 0xA2 && static_cast<uint8_t>(p[1]) == 0xFE; }
// White space, the end of the text or the markup point code.
bool EndsHere(const char* p) { return *p == '\0' || IsUrlWhite(static_cast<uint8_t>(*p)) || IsPointCode(p); }

void ClearList(EngTPPTppStrList* list) {
  std::memset(list, 0, sizeof *list);
  list->capacity = kTppStrListCapacity;
}

void CopyText(char* out, size_t size, const char* text) {
  const size_t n = strnlen(text, size - 1);
  std::memcpy(out, text, n);
  out[n] = '\0';
}

bool IsSign(const EngTPPToken& token, char sign) {
  return token.type == kTokenSigns && token.length == 1 && token.text[0] == sign;
}

// One element or side record made from a token.
void Fill(EngTPPTppStr* item, const EngTPPToken& token, uint8_t kind, uint8_t letter_mode, const char* spoken) {
  item->blanks = token.blanks;
  item->start = token.start;
  item->end = token.end;
  item->length = token.length;
  item->token_type = static_cast<uint8_t>(token.type);
  item->class_letter = kind;
  item->reader_flag = letter_mode;
  CopyText(item->text, sizeof item->text, token.text);
  CopyText(item->expansion, sizeof item->expansion, spoken != nullptr ? spoken : "");
}

// The elements with their pattern letters and classes.
struct Elements {
  EngTPPTppStrList* list;
  char pattern[kMaxUrlElements + 1];
  char classes[kMaxUrlElements + 1];
  int32_t digits;

  int32_t count() const { return list->count; }
  EngTPPTppStr* Add(const EngTPPToken& token, uint8_t kind, char pattern_letter, char class_letter,
                    uint8_t letter_mode, const char* spoken) {
    EngTPPTppStr* item = &list->items[list->count];
    Fill(item, token, kind, letter_mode, spoken);
    pattern[list->count] = pattern_letter;
    classes[list->count] = class_letter;
    ++list->count;
    return item;
  }
};

// The port after a host: ':' and digits at once.
struct Port {
  bool read;
  EngTPPTppStr colon;
  EngTPPTppStr number;
};

uint32_t ReadPort(const char* text, uint32_t offset, Port* port) {
  *port = Port{};
  EngTPPToken colon;
  if (EngTPP_GetURL(&colon, text, offset, 1) == 0 || !IsSign(colon, ':')) return 0;
  EngTPPToken number;
  const uint32_t got = EngTPP_GetURL(&number, text + 1, offset + 1, 1);
  if (got == 0 || number.type != kTokenDigits) return 0;
  Fill(&port->colon, colon, 'S', 'S', "colon");
  // A port as it is said: two digits as a number ("80"), three digit by
  // digit ("443" four four three), four in pairs ("8080" eighty eighty,
  // "3000" three thousand), longer ones digit by digit.
  char words[kReadingSize] = {};
  const size_t digits = std::strlen(number.text);
  if (IsAllDigit(number.text) == 0 || digits <= 2) {
    Convert2Cardinal(words, number.text, 1);
  } else if (digits == 4 && number.text[0] != '0') {
    Convert2AddressNum_USA(words, number.text);
  } else {
    Convert2Digit(words, number.text, 1, 0);
  }
  Fill(&port->number, number, 'D', 'D', words);
  port->read = true;
  return 1 + got;
}

// Raw URL tokens (scan mode 9) from the position, written one by one, until
// white space, a '/', a sign outside URLs or the byte cap; in path-only mode
// only a '/'. The bytes read; *full is set when the record filled up before
// anything was read. A record that fills after some tokens ends the reading
// there with the URL-continues flag set, so that the next sentence record
// reads on.
uint32_t ReadRawTokens(EngTPPSent* sentence, const char* text, uint32_t offset, bool path_only, bool* full) {
  *full = false;
  const char* base = text - offset;
  uint32_t read = 0;
  while (!EndsHere(text + read)) {
    EngTPPToken token;
    const uint32_t at = offset + read;
    const uint32_t got = GetEojeolSameType(&token, base + at, at, kScanUrl, sentence->user_dict, base);
    if (got == 0 || token.type == kTokenEnd || token.length == 0 || token.blanks > 0) break;
    if (read + got > kMaxUrlPathBytes) break;
    const bool sign = token.type == kTokenSigns || token.type == kTokenMark || token.type == kTokenParagraph;
    const bool slash = sign && std::strcmp(token.text, "/") == 0;
    if (path_only && !slash) break;
    if (sign && !slash && std::strchr(kUrlSigns, token.text[0]) == nullptr) break;
    // A period or comma before white space or the end closes the sentence or
    // clause, not the path: "see example.com/help."
    if (sign && token.length == 1 && (token.text[0] == '.' || token.text[0] == ',') && EndsHere(text + read + got)) {
      break;
    }
    if (!sign && token.type != kTokenLetters && token.type != kTokenDigits) break;
    const int32_t before = sentence->word_count;
    if (InsertURL2Sent(sentence, token.text, token.start, token.end, 0, 'D') == 0) {
      RestoreSent(sentence, before, sentence->word_count);
      if (read == 0) {
        *full = true;
      } else {
        sentence->url_continue = 1;
      }
      return read;
    }
    read += got;
    if (slash) {
      sentence->url_continue = 1;
      break;
    }
  }
  return read;
}

// The word already written right before the token, when the token follows
// it at once: one element, or two with a '.' between them.
void TakeWrittenWord(EngTPPSent* sentence, const EngTPPToken& token, const char* text, uint32_t offset,
                     Elements* e) {
  if (token.blanks != 0 || sentence->word_count < 1) return;
  const EngTPPWord& last = sentence->words[sentence->word_count - 1];
  if (last.category != kCategoryPlainWord && last.category != kCategoryUserDict) return;
  char words[2 * kPrevTokenTextSize];
  const uint32_t distance = GetMultiPrevEojeol(words, text - offset, text, 2);
  if (distance == 0 || distance > offset) return;
  EngTPPToken prevprev;
  EngTPPToken prev;
  if (GetPrevPrevToken(&prevprev, &prev, words, offset - distance, kScanUrl) != 1) return;
  const auto word_token = [](const EngTPPToken& t) { return t.type == kTokenLetters || t.type == kTokenDigits; };
  if (prev.end != token.start) return;
  if (IsSign(prev, '.') && word_token(prevprev) && prevprev.end == prev.start && last.end == prevprev.end) {
    e->Add(prevprev, 'a', 'H', 'a', 'D', nullptr);
    e->Add(prev, 'S', '.', 'S', 'D', nullptr);
  } else if (word_token(prev) && last.end == prev.end) {
    e->Add(prev, 'a', 'H', 'a', 'D', nullptr);
  }
}

// The rows allowed for a URL kind and an element count, first to last.
struct RowRange {
  int32_t first;
  int32_t last;
};
RowRange RowsFor(char kind, int32_t count) {
  switch (kind) {
    case 'I': return count == 7 ? RowRange{0, 0} : RowRange{-1, -1};
    case 'W': return count == 5 ? RowRange{3, 3} : count == 7 ? RowRange{1, 2} : RowRange{-1, -1};
    case 'E': return count == 5 ? RowRange{6, 6} : count == 7 ? RowRange{4, 5} : RowRange{-1, -1};
    case 'H':
      return count == 3 ? RowRange{10, 10} : count == 5 ? RowRange{8, 9} : count == 7 ? RowRange{7, 7} : RowRange{-1, -1};
    default: return {-1, -1};
  }
}

int32_t SmallestCount(char kind) { return kind == 'I' ? 7 : kind == 'H' ? 3 : 5; }

// Hosts of more words than the pattern table's rows: host words joined by
// dots and ended by a generic domain, or by a country code after a generic
// domain or second-level form ("lists.alioth.debian.org", "a.b.co.uk"); in
// a mail address also by a country code alone ("uni-x.de").
bool IsLongHost(const char* pattern, int32_t length, bool mail) {
  if (length < 3 || length % 2 == 0) return false;
  const int32_t labels = (length + 1) / 2;
  for (int32_t i = 0; i < length; ++i) {
    const char c = pattern[i];
    if (i % 2 == 1 ? c != '.' : (c != 'H' && c != 'U' && (c != 'N' || i != length - 1))) return false;
  }
  const char last = pattern[length - 1];
  if (last == 'U') return true;
  if (last != 'N') return false;
  return mail || (labels >= 3 && pattern[length - 3] == 'U');
}

// Writes the elements and the port (category 16).
int32_t WriteElements(EngTPPSent* sentence, const Port& port) {
  const EngTPPTppStrList* list = sentence->candidates.get();
  if (list->count > 0) {
    const bool first_written = list->items[0].class_letter == 'a';
    const uint32_t start = list->items[first_written && list->count > 1 ? 1 : 0].start;
    const uint32_t end = list->items[list->count - 1].end;
    for (int32_t i = 0; i < list->count; ++i) {
      const EngTPPTppStr& item = list->items[i];
      if (item.class_letter == 'a') continue;
      const char* spoken = item.expansion[0] != '\0' ? item.expansion : item.text;
      // A second-level form said as a word is one word, short as it is.
      const bool said = item.class_letter == 'u' && item.reader_flag == 'D';
      if ((said ? InsertWord2Sent(sentence, spoken, start, end, 'A', 'D', kCategoryUrl)
                : InsertURL2Sent(sentence, spoken, start, end, 0, item.reader_flag)) == 0) {
        return 0;
      }
    }
  }
  if (port.read) {
    const uint32_t start = port.colon.start;
    const uint32_t end = port.number.end;
    if (InsertWord2Sent(sentence, "colon", start, end, 'S', 'D', kCategoryUrl) == 0) return 0;
    if (InsertString2Sent(sentence, port.number.expansion, start, end, 'D', 'D', kCategoryUrl) == 0) return 0;
  }
  return 1;
}

}  // namespace

uint32_t EngTPP_GetURL(EngTPPToken* token, const char* text, uint32_t offset, int32_t index) {
  std::memset(token, 0, sizeof *token);
  const auto* p = reinterpret_cast<const uint8_t*>(text);
  uint32_t i = 0;
  if (index == 0) {
    uint32_t lines = 0;
    while (IsUrlWhite(p[i])) {
      if (p[i] == '\n') ++lines;
      ++i;
    }
    token->blanks = i;
    token->newline = lines == 1 ? 1 : 0;
    token->start = offset + i;
    token->end = offset + i;
    token->consumed = i;
    if (lines >= 2) {
      token->type = kTokenParagraph;
      return i;
    }
    if (p[i] == '\0') {
      token->type = kTokenEnd;
      return i;
    }
  } else if (EndsHere(text)) {
    return 0;
  }
  token->start = offset + i;
  uint32_t n = 0;
  if (IsAsciiAlnum(p[i])) {
    bool digits = true;
    while (n < static_cast<uint32_t>(kTokenMaxLength)) {
      const uint8_t c = p[i + n];
      const bool inner = (c == '-' || c == '_') && n > 0 && (IsAsciiAlnum(p[i + n + 1]) || p[i + n + 1] == '\0');
      if (!IsAsciiAlnum(c) && !inner) break;
      if (c < '0' || c > '9') digits = false;
      token->text[n++] = static_cast<char>(c);
    }
    token->type = digits ? kTokenDigits : kTokenLetters;
  } else {
    token->text[n++] = static_cast<char>(p[i]);
    token->type = kTokenSigns;
  }
  token->length = n;
  token->end = token->start + n;
  token->consumed = i + n;
  return token->consumed;
}

int32_t IsIPAddress(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  for (int32_t group = 0; group < 4; ++group) {
    if (group > 0 && *p++ != '.') return 0;
    int32_t value = 0;
    int32_t digits = 0;
    while (TppIsDigit(*p) && digits < 4) {
      value = value * 10 + (*p++ - '0');
      ++digits;
    }
    if (digits < 1 || digits > 3 || value > 255) return 0;
  }
  return *p == '\0' ? 1 : 0;
}

int32_t EngTPP_IsURL_NationalBNDDetection(const char* text) {
  if (*text == '/' || *text == ':' || EndsHere(text)) return 1;
  return *text == '.' && EndsHere(text + 1) ? 1 : 0;
}

int32_t EngTPP_IsURL_Protocol_Insert2Sent(EngTPPSent* sentence, const char* text, uint32_t offset, uint32_t consumed,
                                          int32_t path_only) {
  bool full = false;
  const uint32_t read = ReadRawTokens(sentence, text, offset, path_only != 0, &full);
  return full ? 0 : static_cast<int32_t>(consumed + read);
}

int32_t EngTPP_IsURLContinue(EngTPPSent* sentence, const char* text, uint32_t offset) {
  if (sentence->url_continue == 0) return -1;
  sentence->url_continue = 0;
  bool full = false;
  const uint32_t read = ReadRawTokens(sentence, text, offset, false, &full);
  if (full) {
    sentence->url_continue = 1;  // nothing was read: the next record reads it
    return 0;
  }
  return read > 0 ? static_cast<int32_t>(read) : -1;
}

int32_t EngTPP_IsURL(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset) {
  if (sentence->candidates == nullptr || token == nullptr) return -1;
  ClearList(sentence->candidates.get());
  Elements e{sentence->candidates.get(), {}, {}, 0};
  const char* base = text - offset;

  // A protocol word and "://".
  bool protocol = false;
  EngTPPToken protocol_word{};
  EngTPPToken separator{};
  uint32_t at = offset;
  if (token->type == kTokenLetters &&
      BinSearchStrTable(ENGTPP_PROTOCOL_TBL, token->text, ENGTPP_PROTOCOL_TBLLEN, 'I') >= 0) {
    const uint32_t next_at = offset + token->consumed;
    separator = ReadToken(sentence, base + next_at, next_at, kScanUrl);
    if (separator.type == kTokenSigns && separator.blanks == 0 && std::strcmp(separator.text, "://") == 0) {
      protocol = true;
      protocol_word = *token;
      at = separator.end;
    }
  }
  if (!protocol) TakeWrittenWord(sentence, *token, text, offset, &e);
  // A mail address follows when an '@' comes before the next white space,
  // '/' or ':': every part of its user name is a host word, however short
  // ("j.doe_99@").
  bool user_part = false;
  if (!protocol) {
    for (const char* q = base + token->start; !EndsHere(q) && *q != '/' && *q != ':'; ++q) {
      if (*q == '@') {
        user_part = IsAsciiAlnum(static_cast<uint8_t>(q[1]));
        break;
      }
    }
  }

  // The host part.
  while (e.count() < kMaxUrlElements) {
    EngTPPToken t;
    const int32_t index = e.count() == 0 && !protocol ? 0 : 1;
    const uint32_t got = EngTPP_GetURL(&t, base + at, at, index);
    if (got == 0 || t.type == kTokenParagraph || t.type == kTokenEnd) break;
    const int32_t n = e.count();
    const char* after = base + at + got;
    if (n >= 1 && (IsSign(t, ':') || IsSign(t, '/'))) break;
    if (IsSign(t, '.')) {
      const char before = e.classes[n - 1 >= 0 ? n - 1 : 0];
      const bool after_word = n >= 1 && n % 2 == 1 && (before == 'A' || before == 'D' || before == 'u');
      const bool after_country = n >= 1 && e.list->items[n - 1].class_letter == 'N';
      if (!after_word || (after_country && EndsHere(after))) break;
      e.Add(t, 'S', '.', 'S', 'D', nullptr);
    } else if (user_part && (t.type == kTokenLetters || t.type == kTokenDigits)) {
      if (n % 2 == 1) break;
      e.Add(t, 'H', 'H', 'A', 'D', t.text);
    } else if (IsSign(t, '@')) {
      user_part = false;
      // The user name before it: one element, or elements joined by dots
      // ("john.smith"), each dot spoken.
      bool user = n % 2 == 1;
      for (int32_t i = 0; i < n && user; ++i) user = e.pattern[i] == (i % 2 == 0 ? 'H' : '.');
      if (!user || e.list->items[0].class_letter != 'H') break;
      e.Add(t, 'S', '@', 'S', 'D', nullptr);
    } else if (t.type == kTokenDigits && e.digits < 4) {
      e.Add(t, 'D', 'D', 'D', 'D', nullptr);
      ++e.digits;
    } else if (t.type == kTokenLetters && zr_strcasecmp(t.text, "www") == 0) {
      e.Add(t, 'W', 'W', 'A', 'S', nullptr);
    } else if (int32_t row = -1;
               t.type == kTokenLetters && EngTPP_IsURL_NationalBNDDetection(after) == 1 &&
               (row = BinSearchStrTable(ENGTPP_DOMAIN_NAME_NATIONAL_TBL, t.text, ENGTPP_DOMAIN_NAME_NATIONAL_TBLLEN,
                                        'I')) >= 0) {
      e.Add(t, 'N', 'N', 'A', 'S', ENGTPP_DOMAIN_NAME_NATIONAL_TBL[row]);
    } else if (row = BinSearchStrTable(ENGTPP_DOMAIN_NAME_UNIVERSAL_TBL, t.text, ENGTPP_DOMAIN_NAME_UNIVERSAL_TBLLEN,
                                       'I');
               t.type == kTokenLetters && row >= 0 && !(after[0] == '.' && IsAsciiAlnum(static_cast<uint8_t>(after[1])))) {
      // A generic domain ends the host; before a further word ("web.net")
      // it is a host word.
      e.Add(t, 'U', 'U', 'A', 'D', ENGTPP_DOMAIN_NAME_UNIVERSAL_TBL[row]);
    } else if (row = BinSearchStrTable(ENGTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBL, t.text,
                                       ENGTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBLLEN, 'I');
               t.type == kTokenLetters && row >= 0) {
      // Spelled, but for "co", which is said as a word ("co dot uk").
      const char* form = ENGTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBL[row];
      e.Add(t, 'u', 'U', 'u', std::strcmp(form, "co") == 0 ? 'D' : 'S', form);
    } else if (t.type == kTokenLetters && t.length >= 2) {
      e.Add(t, 'H', 'H', 'A', 'D', t.text);
    } else {
      break;
    }
    at += got;
  }

  // The protocol is spoken first, whatever follows it.
  if (protocol) {
    const bool spelled = zr_strcasecmp(protocol_word.text, "FTP") == 0 || zr_strcasecmp(protocol_word.text, "HTTP") == 0 ||
                         zr_strcasecmp(protocol_word.text, "NNTP") == 0 || zr_strcasecmp(protocol_word.text, "WWW") == 0;
    char word[kTppTextSize];
    MakeUpperCase(word, protocol_word.text);
    if (InsertWord2Sent(sentence, word, protocol_word.start, protocol_word.end, 'A', spelled ? 'S' : 'D',
                        kCategoryUrl) == 0 ||
        InsertURL2Sent(sentence, "://", separator.start, separator.end, 0, 'D') == 0) {
      return 0;
    }
  }

  // A dotted user name matches the patterns as one element: `view` is the
  // pattern with the user name's dots and later parts left out.
  const int32_t scanned = e.count();
  int32_t shift = 0;
  while (shift + 1 < scanned && e.pattern[shift + 1] == '.' && std::strchr(e.pattern, '@') != nullptr &&
         std::strchr(e.pattern, '@') > e.pattern + shift + 1) {
    shift += 2;
  }
  char view[kMaxUrlElements + 1] = {};
  view[0] = e.pattern[0];
  if (scanned > shift + 1) std::memcpy(view + 1, e.pattern + shift + 1, static_cast<size_t>(scanned - shift - 1));
  char kind = 0;
  if (view[0] == 'D') kind = 'I';
  if (view[0] == 'W') kind = 'W';
  if (view[0] == 'H' && view[1] == '@') kind = 'E';
  if (view[0] == 'H' && view[1] == '.') kind = 'H';
  for (int32_t n = scanned; kind != 0 && n - shift >= SmallestCount(kind); --n) {
    const int32_t m = n - shift;
    const RowRange rows = RowsFor(kind, m);
    const bool long_host = (kind == 'H' && IsLongHost(view, m, false)) ||
                           (kind == 'E' && IsLongHost(view + 2, m - 2, true));
    // The table's rows for the count, then the long host as one row more.
    constexpr int32_t kLongHostRow = ENGTPP_URL_PTN_TBLLEN;
    const int32_t first = rows.first >= 0 ? rows.first : long_host ? kLongHostRow : -1;
    for (int32_t row = first; row >= 0; row = row < rows.last ? row + 1 : long_host && row < kLongHostRow ? kLongHostRow : -1) {
      if (row != kLongHostRow && (std::strncmp(view, ENGTPP_URL_PTN_TBL[row], static_cast<size_t>(m)) != 0 ||
                                  ENGTPP_URL_PTN_TBL[row][m] != '\0')) {
        continue;
      }
      const uint32_t end = e.list->items[n - 1].end;
      Port port;
      const uint32_t port_bytes = ReadPort(base + end, end, &port);
      if (row == 0) {
        char joined[kMaxUrlElements * kTppStrTextSize] = {};
        bool short_groups = true;
        for (int32_t i = 0; i < n; ++i) {
          short_groups = short_groups && std::strlen(e.list->items[i].text) <= 3;
          MyStr_T(joined, e.list->items[i].text);
        }
        if (!(protocol || port.read) || !short_groups || IsIPAddress(joined) != 1) break;
      }
      e.list->count = n;
      if (WriteElements(sentence, port) == 0) return 0;
      const uint32_t host_end = end + port_bytes;
      return EngTPP_IsURL_Protocol_Insert2Sent(sentence, base + host_end, host_end, host_end - offset, 1);
    }
  }
  // The local host with its port: "localhost:8080".
  if (scanned >= 1 && e.pattern[0] == 'H' && zr_strcasecmp(e.list->items[0].text, "localhost") == 0) {
    const uint32_t end = e.list->items[0].end;
    Port port;
    const uint32_t port_bytes = ReadPort(base + end, end, &port);
    if (port.read) {
      e.list->count = 1;
      if (WriteElements(sentence, port) == 0) return 0;
      const uint32_t host_end = end + port_bytes;
      return EngTPP_IsURL_Protocol_Insert2Sent(sentence, base + host_end, host_end, host_end - offset, 1);
    }
  }
  if (!protocol) return -1;
  return EngTPP_IsURL_Protocol_Insert2Sent(sentence, base + separator.end, separator.end, separator.end - offset, 0);
}

}  // namespace qx::eng
